/*
 * Sets a fake clock to a known Wednesday afternoon and checks the lobby's calendar arithmetic,
 * countdown streams, stored dates and timers against it. Tests move time in two ways: setting or
 * advancing the clock for dates, and running seconds for streams. Streams are bound to an owner
 * object and written into one trace string, so values and their ending can be compared in order.
 */
#include <string>

#include "base/exception.h"
#include "platform/key_value_store.h"
#include "support/async_test.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/date.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/time_util.h"
#include "utils/lobby/timer.h"

namespace {

using namespace AppUtils;

class LobbyTimeTest : public AsyncTest {
 protected:
  // Members are initialised before the constructor's body runs, so Wednesday already has its value
  // here although it is declared further down.
  LobbyTimeTest() { Clock::Set(Wednesday); }

  // Values are appended without a separator and a bar marks completion, so a stream that gives 2
  // and 1 and then ends reads "21|".
  template <class T>
  void Record(const Observable<T>& stream) {
    stream.Subscribe(owner.Get(), [this](T value) { trace += ToText(value); }, [this] { trace += '|'; });
  }

  const DateTime Wednesday{2024, 1, 10, 15, 30};
  Ref<MortalObject> owner = MakeRef<MortalObject>();
  std::string trace;
};

TEST_F(LobbyTimeTest, TheTestersOffsetMovesGameTimeOnlyAndEndsWithItsOwner) {
  // 26 hours and half a minute: 15:30 on the 10th becomes 17:30:30 on the 11th.
  const GameTimeOffset offset{true, 26, 0.5};
  offset.ApplyWhileAlive(*owner);
  EXPECT_EQ(GetGameTime(), DateTime(2024, 1, 11, 17, 30, 30));
  EXPECT_EQ(TimeUtil::Now(), Wednesday);
  owner->Destroy();
  EXPECT_EQ(GetGameTime(), Wednesday);

  // The first owner is destroyed by now, so the second offset needs a living one.
  const Ref<MortalObject> scene = MakeRef<MortalObject>();
  const GameTimeOffset off{false, 26, 0.5};
  off.ApplyWhileAlive(*scene);
  EXPECT_EQ(GetGameTime(), Wednesday) << "an offset switched off moves nothing";
}

TEST_F(LobbyTimeTest, Calendar) {
  // Weeks are floored to Monday: the 14th is a Sunday and belongs to the 8th. The smallest date
  // has to stay as it is, because nothing lies before it.
  EXPECT_EQ(GetFlooredTime_Week({2024, 1, 14, 23}), DateTime(2024, 1, 8));
  EXPECT_EQ(GetFlooredTime_Week(DateTime::MinValue()), DateTime::MinValue());
  EXPECT_EQ(GetFlooredDiffWeeks({2024, 1, 8}), 0);
  // The difference is in days between week starts, not a number of weeks: one minute before this
  // Monday already counts 7.
  EXPECT_EQ(GetFlooredDiffWeeks({2024, 1, 7, 23, 59}), 7);
  EXPECT_EQ(GetFlooredDiffDays({2024, 1, 9, 23, 59}), 1);
  EXPECT_EQ(GetFlooredDiffDays({2024, 1, 10}), 0) << "midnight today";
  EXPECT_EQ(GetFlooredTime_Month({2024, 2, 29, 13}), DateTime(2024, 2, 1));
  // The week number goes up on Sundays, the 7th and the 14th, unlike the Monday floor above.
  for (const auto& [day, week] : {std::pair{6, 1}, {7, 2}, {13, 2}, {14, 3}}) {
    Clock::Set({2024, 1, day});
    EXPECT_EQ(GetGameTimeOfWeek(), week) << day;
  }
}

TEST_F(LobbyTimeTest, PeriodsAndDates) {
  // Dates are packed as yymmdd, so 99 is read as 1999. The last day counts up to its midnight and
  // no further, which is why one minute past it is outside.
  EXPECT_TRUE(CheckIsOnPeriod({2024, 1, 5}, 990101, 240105));
  EXPECT_TRUE(CheckIsOnPeriod({2029, 6, 1}, 290101, 291231)) << "29 is still this century, 30 the last";
  EXPECT_FALSE(CheckIsOnPeriod({2030, 6, 1}, 300101, 301231));
  EXPECT_FALSE(CheckIsOnPeriod({2024, 1, 5, 0, 1}, 240101, 240105));
  EXPECT_FALSE(CheckIsOnPeriod({240101}));
  // Five digits, as a year below 10 leaves when its zero is lost, are refused.
  EXPECT_THROW(CheckIsOnPeriod(90101, 240105), FormatException);
  EXPECT_THROW(GetDateParse(20241301), FormatException);
  // The same month 13 that makes GetDateParse throw gives the smallest date here, so callers must
  // test for that value.
  EXPECT_EQ(TimeUtil::ParseIntToDateTime(20241301), DateTime::MinValue());
  // Starts and ends are paired by position. The period from the 5th to the 9th touches the range
  // on the 5th, and touching is enough. The start on the 2nd has no end and is passed over;
  // otherwise the next check, whose range includes the 2nd, would be true.
  EXPECT_TRUE(TimeUtil::IsCollapsedAny({2024, 1, 1}, {2024, 1, 5}, {{2024, 1, 5}, {2024, 1, 2}}, {{2024, 1, 9}}));
  EXPECT_FALSE(TimeUtil::IsCollapsedAny({2024, 1, 1}, {2024, 1, 4}, {{2024, 1, 5}, {2024, 1, 2}}, {{2024, 1, 9}}));

  // 50 hours ahead are 2 days and 2 hours. For a past time the largest unit keeps its sign while
  // the smaller ones are held at 0, so -50 hours give -2 and 0.
  EXPECT_EQ(GetCompareTime(Wednesday.AddHours(50)), std::pair(2, 2));
  EXPECT_EQ(GetCompareTime(Wednesday.AddHours(-50)), std::pair(-2, 0));
  const DaysHoursMinutes past = GetCompareTimeTuple(Wednesday.AddMinutes(-3005).Ticks());
  EXPECT_EQ(std::tuple(past.Days, past.Hours, past.Minutes), std::tuple(-2, 0, 0)) << "the days keep their sign";
  const DaysHoursMinutes none = GetCompareTimeTuple(0);
  EXPECT_EQ(std::tuple(none.Days, none.Hours, none.Minutes), std::tuple(0, 0, 0));
  EXPECT_EQ(GetCompareBeforeTimeMinutes(Wednesday.AddMinutes(-1505)), std::pair(25, 5));
  EXPECT_EQ(GetCompareTimeMinutes(Wednesday.AddMinutes(-65)), std::pair(-1, 0)) << "whole hours keep their sign";
  // Just the seconds within the minute: 125 s are 2 minutes and 5 seconds.
  EXPECT_EQ(GetCompareTimeSeconds(Wednesday.AddSeconds(125)), 5);
  EXPECT_EQ(GetCompareBeforeTimeTotalSeconds(Wednesday.AddSeconds(90)), -90) << "not clamped";
}

TEST_F(LobbyTimeTest, UnixTimeRoundsHalvesToEvenAndKnowsTheZone) {
  using namespace DateTimeAssistant;
  Clock::SetUtcOffset(TimeSpan::FromHours(2));
  // 1.5 and 2.5 both go to 2, the even neighbour; 2.501 is past the half and goes to 3.
  for (const auto& [milliseconds, seconds] : {std::pair{1500, 2}, {2500, 2}, {2501, 3}, {-1500, -2}}) {
    EXPECT_EQ(ToUnixTime(DateTime::FromUnixMilliseconds(milliseconds), Zone::Utc), seconds);
  }
  EXPECT_EQ(ToUnixTimeMilliseconds(UnixTimeToDateTime(1'704'900'600'123)), 1'704'900'600'123);
  EXPECT_EQ(UnixTimeToDateTime(0), DateTime(1970, 1, 1, 2));
  EXPECT_EQ(GetNextWholeHour({2024, 1, 1, 23}), DateTime(2024, 1, 2));
  EXPECT_EQ(GetNextWholeMinute({2024, 1, 1, 23, 59, 30}), DateTime(2024, 1, 2));
  EXPECT_EQ(TimeUtil::ToEpochSeconds(DateTime::FromUnixMilliseconds(-1500)), -2) << "floored";
}

TEST_F(LobbyTimeTest, SharedTicks) {
  int days = 0, hours = 0, seconds = 0;
  TimeUtil::IntervalDay().Subscribe(owner.Get(), [&] { ++days; });
  TimeUtil::IntervalHour().Subscribe(owner.Get(), [&] { ++hours; });
  // An idle subscriber comes first, so the counting one joins a stream that is already in use. It
  // still gets a value at once and one after each of the two seconds.
  TimeUtil::IntervalRemainTime().Subscribe(owner.Get(), [] {});
  TimeUtil::IntervalRemainTime().Subscribe(owner.Get(), [&] { ++seconds; });
  RunSeconds(2);
  EXPECT_EQ(std::tuple(days, hours, seconds), std::tuple(0, 0, 3));
  // 15:30 moves to 16:30 and then to 00:30. The second jump crosses eight hours but counts as one
  // hour tick, and it brings the day tick.
  for (const int jump : {1, 8}) {
    Clock::Advance(TimeSpan::FromHours(jump));
    RunSeconds(2);
  }
  EXPECT_EQ(std::pair(days, hours), std::pair(1, 2));
}

TEST_F(LobbyTimeTest, Countdowns) {
  // Each countdown gets 5 s, more than it needs, so the traces do not mix. CountDown ends after 1,
  // while createCountDownObservable also gives the 0.
  Record(TimeUtil::CountDown(3));
  RunSeconds(5);
  Record(createCountDownObservable(2));
  RunSeconds(5);
  Record(createCountDownObservable(-4));
  Record(createCountDownObservable(1.f, 2.5f));
  RunSeconds(1);
  Record(TimeUtil::CountDown(0));
  EXPECT_EQ(trace, "321|210|0|0|");
  EXPECT_EQ(logged, std::vector<std::string>{"Timer contains less than 0 value!"});
}

// A board's countdown rounds its seconds up, reads a minute from sixty of them, and a second past the end reads 0.
TEST_F(LobbyTimeTest, ABoardsCountdownRoundsItsSecondsUpAndReadsMinutesFromSixty) {
  // The values fit a cut toward zero plus one: 59.5 gives 60, -0.4 gives 1 and -1.2 gives 0.
  const struct {
    double Seconds;
    std::string Text;
  } cases[] = {{65, AppUtils::GetTwoDuration_Min(1)}, {59.5, AppUtils::GetTwoDuration_Min(1)},
               {0.4, AppUtils::GetDuration_Sec(1)},   {-0.4, AppUtils::GetDuration_Sec(1)},
               {-1.2, AppUtils::GetDuration_Sec(0)},  {3 * 3600 + 600, AppUtils::GetTwoDuration_Min(190)}};
  for (const auto& c : cases)
    EXPECT_EQ(TimeUtil::ToDayTimeString(TimeSpan::FromSeconds(c.Seconds)), c.Text) << c.Seconds;
}

TEST_F(LobbyTimeTest, IsNextDayOncePerUtcDayWhateverIsStored) {
  // A stored number far out of range must not block the gift for good. A true answer also records
  // the day, so the next call at 23:30 is false and the one at 00:30 is true again.
  KeyValueStore::Preferences().SetString("gift", "9000000000000000000");
  EXPECT_TRUE(Date::IsNextDay("gift"));
  Clock::Advance(TimeSpan::FromHours(8));
  EXPECT_FALSE(Date::IsNextDay("gift"));
  Clock::Advance(TimeSpan::FromHours(1));
  EXPECT_TRUE(Date::IsNextDay("gift"));
}

TEST_F(LobbyTimeTest, TimerClampsOnlyWhenAskedAndRedrawsFromItsRange) {
  Timer timer(3);
  timer.Update(5, true);
  EXPECT_EQ(timer.TimeLeft(), 0);
  // Clamped at the full length of 3, so the unclamped step of 5 that follows ends at -2.
  timer.Update(-9, true);
  timer.Update(5);
  EXPECT_EQ(timer.TimeLeft(), -2);

  Timer ranged(10, 20);
  // 1 lies outside the range, so the check below passes just if Reset drew a new length.
  ranged.Set(1);
  ranged.Reset();
  EXPECT_TRUE((RangeF{10, 20}.Contains(ranged.TimeLeft())));

  EXPECT_EQ(Date::GetRemainingSecondsByStamp(Date::ServiceUtcStamp() - 5), -5);
  EXPECT_EQ(Timer::GetDisplayString(61, true, 4), "00:01:01");
  EXPECT_EQ(logged, std::vector<std::string>{
                        "Timer.GetDisplayString() only handles 1-3 significant sections. You are asking for: 4"});
}

// The countdown's own arithmetic: its lengths, cuts, turns and shares.
TEST_F(LobbyTimeTest, ATimerKeepsItsLengthAndItsTimeLeftApart) {
  Timer timer(0, 1, 30);
  EXPECT_EQ(std::pair(timer.OriginalTime(), timer.TimeLeft()), std::pair(90.f, 90.f));
  // 30 of 90 seconds remain, and Invert swaps the share left with the share gone, giving 60.
  timer.Update(60);
  EXPECT_FLOAT_EQ(timer.PercentLeft(), 1 / 3.f);
  EXPECT_FLOAT_EQ(timer.PercentElapsed(), 2 / 3.f);
  timer.Invert();
  EXPECT_EQ(timer.TimeLeft(), 60);
  timer.Update(-50, true);
  EXPECT_EQ(timer.TimeLeft(), 90) << "a step back stops at the full length";
  timer.SetOriginalTime(40);
  EXPECT_EQ(std::pair(timer.OriginalTime(), timer.TimeLeft()), std::pair(40.f, 40.f)) << "cut down to it";
  timer.SetOriginalTime(80);
  EXPECT_EQ(timer.TimeLeft(), 40) << "a longer length leaves the time left";
  // A quarter of the new length of 80, not of the 40 that were left.
  timer.ResetToPercent(0.25f);
  EXPECT_EQ(timer.TimeLeft(), 20);
  EXPECT_TRUE(timer.Going());
  timer.Update(20);
  EXPECT_TRUE(timer.Done());
  timer.Reset();
  EXPECT_EQ(timer.TimeLeft(), 80);

  const RangeF range{2, 6};
  EXPECT_EQ(range.Midpoint(), 4);
  EXPECT_EQ(range.GetPercentOfRangeAtValue(3), 0.25f);
  EXPECT_EQ(std::tuple(range.ClampF(1), range.ClampF(7), range.ClampF(5)), std::tuple(2.f, 6.f, 5.f));
  RangeF raised = range;
  raised.ClampMinAt(1);
  EXPECT_EQ(raised.Min, 2) << "only ever raised";
  raised.ClampMinAt(3);
  EXPECT_EQ(raised.Min, 3);
  // 2 + 0.5 * 5 is 4.5, and the result is 4.
  EXPECT_EQ((RangeI{2, 7}.GetValueAtPercentOfRange(0.5f)), 4) << "the share is cut off";
}

}  // namespace
