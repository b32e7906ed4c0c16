/*
 * Checks a repeating timer against a fake clock, together with the bounded intervals and the timed
 * reward that are read from XML. `CheckAndRewind` returns how many periods have ended and moves
 * the start forward by that many, so a second call returns 0. Which time a timer uses depends on
 * the state of the clock, so those tests set the clock's flags before asking.
 */
#include "cooking/state/model/off_timer.h"

#include <gtest/gtest.h>

#include "cooking/state/model/intervals.h"
#include "cooking/state/model/time_reward.h"
#include "support/fake_cooking_clock.h"
#include "support/xml_samples.h"

TEST(OffTimer, RewindsByThePeriodsThatHaveEnded) {
  const FakeCookingClock clock;
  // A period has ended only once its end has passed: at exactly 10 minutes none has, and at 30
  // only two. A start in the future, -5, gives none. The last case exceeds 32 bits when counted in
  // milliseconds.
  const std::pair<int, int> minutesAndPeriods[] = {{-5, 0}, {10, 0}, {11, 1}, {30, 2}, {35, 3}, {5'000'005, 500'000}};
  for (const auto& [minutes, periods] : minutesAndPeriods) {
    OffTimer timer(clock.Now.AddMinutes(-minutes), TimeDelta::FromMin(10));
    EXPECT_EQ(timer.Ended(), periods > 0) << minutes;
    EXPECT_EQ(timer.CheckAndRewind(), periods) << minutes;
    // The rest counts to the end of the current period: after 11 minutes it is 20 - 11 = 9, and
    // after 30 it is 0.
    EXPECT_EQ(timer.NextTickDelta(), TimeDelta::FromMin(10 * (periods + 1) - minutes)) << minutes;
    EXPECT_EQ(timer.CheckAndRewind(), 0) << minutes;
  }
  // A period of zero never yields ticks, however old the start is.
  EXPECT_EQ(OffTimer(clock.Now.AddDays(-1), {}).CheckAndRewind(), 0);
}

TEST(OffTimer, WaitsUntilTheClockHasSettled) {
  Clock::Set(DateTime(2030, 1, 1));
  const OffTimer timer(DateTime(2029, 1, 1), TimeDelta::FromHours(1));
  // The hour was over long ago by the device's clock, but no cooking clock has settled yet, so the
  // timer waits.
  EXPECT_FALSE(timer.Ended());

  FakeCookingClock clock;
  clock.Available = false;
  EXPECT_FALSE(timer.Ended());
  clock.Unavailable = true;
  EXPECT_TRUE(timer.Ended()) << "on the device's time";
  clock.Available = true;
  EXPECT_FALSE(timer.Ended()) << "on the server's time";
}

TEST(OffTimer, ALocalTimerRunsOnTheTimeZone) {
  FakeCookingClock clock;
  // The zone is 3 hours ahead and the period only 2, so a local timer started at `Now` has already
  // ended.
  clock.ZoneHours = 3;
  OffTimer timer;
  timer.PostInit(clock.Now, TimeDelta::FromHours(2), true);
  EXPECT_TRUE(timer.Ended());
  timer.ResetToCurrent();
  EXPECT_EQ(timer.NextTickDelta(), TimeDelta::FromHours(2));
}

TEST(OffTimer, ALoadedTimerKeepsItsStart) {
  const FakeCookingClock clock;
  auto timer = LoadedXml<OffTimer>(SavedXml(OffTimer(DateTime(2026, 5, 1, 12, 0, 0, 900), TimeDelta::FromSec(90))));
  EXPECT_EQ(timer.DeltaTime, TimeDelta::FromSec(90));
  timer.PostInit(TimeDelta::FromHours(1));
  // The 900 milliseconds are lost in saving, and `PostInit` leaves a start alone when the timer
  // was loaded with its period.
  EXPECT_EQ(timer.StartTime, DateTime(2026, 5, 1, 12));

  auto unset = LoadedXml<OffTimer>("<a start_time='2026-05-01 10-30'/>");
  EXPECT_EQ(unset.StartTime, DateTime(2026, 5, 1, 10, 30));
  unset.PostInit(TimeDelta::FromHours(1));
  // Without a saved period the timer counts as not set up, so `PostInit` starts it now and
  // discards the loaded start.
  EXPECT_EQ(unset.StartTime, clock.Now);
}

TEST(Intervals, StepsStopAtTheBounds) {
  const auto numbers = ParsedXml<IntInterval>("<a min='1' max='10' step='3'/>");
  EXPECT_EQ(numbers.IncreaseValue(5), 8);
  EXPECT_EQ(numbers.IncreaseValue(9), 10);
  EXPECT_EQ(numbers.DecreaseValue(2), 1);

  const auto times = ParsedXml<TimeInterval>("<a min='2' max='6' step='1.5'/>");
  // Bounds and step are given in seconds, fractions allowed: 5 - 1.5 is 3.5 seconds.
  EXPECT_EQ(times.DecreaseValue(TimeDelta::FromSec(5)).MsLong(), 3500);
  EXPECT_EQ(times.IncreaseValue(TimeDelta::FromSec(5)).MsLong(), 6000);
  EXPECT_EQ(times.LimitValue({}).MsLong(), 2000);
  EXPECT_EQ(ParsedXml<TimeInterval>("<a min='6' max='2'/>").LimitValue({}).MsLong(), 2000) << "the top bound wins";
}

TEST(TimeReward, ReadsWholeSecondsAndKeepsTheRewardBeside) {
  const auto reward = LoadedXml<TimeReward>("<a time='90' gold='5' city='Rome'><booster name='Freeze' value='1'/></a>");
  EXPECT_EQ(reward.Time, TimeDelta::FromSec(90));
  EXPECT_EQ(reward.Reward.Price.Gold, 5);
  EXPECT_EQ(reward.Reward.Boosters.size(), 1u);
  EXPECT_EQ(LoadedXml<TimeReward>(SavedXml(reward)).Time, TimeDelta::FromSec(90));
  // A fraction, a word and a missing attribute all give zero time without throwing.
  for (const char* xml : {"<a time='1.5'/>", "<a time='soon'/>", "<a/>"})
    EXPECT_EQ(LoadedXml<TimeReward>(xml).Time, TimeDelta()) << xml;
}
