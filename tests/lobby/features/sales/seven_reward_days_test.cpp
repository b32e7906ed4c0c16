#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Three days of one, two and five cookies: the cycle is shorter than the popup's seven tiles, and the last day has
/// more cookies than the tile has pictures.
constexpr const char* ThreeDays = R"xml(<daily_rewards min_level="(NewYork,0,0)">
  <cookies><day count="1"/><day count="2"/><day count="5"/></cookies>
  <reward_groups><reward_group type="Coins"><reward count="40"/></reward_group></reward_groups>
</daily_rewards>)xml";

class SevenRewardDaysTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    SetDefsSection("<daily_rewards", "</daily_rewards>", ThreeDays);
    OpenGameScene();
    RunFrames(30);
    ASSERT_TRUE(Daily().IsOpened());
    Daily().CheckNewReward();
  }
  static Controller_Daily_Rewards& Daily() { return *Controller_Daily_Rewards::Instance(); }
  static void ClaimAndWaitADay() {
    Daily().ApplyCombineReward();
    Skip(TimeSpan::FromHours(24));
    RunFrames(2);
    Daily().CheckNewReward();
  }
  static void Open() {
    UIViewController::ShowView(ViewDB::SevenReward);
    RunSeconds(1);
  }
  static bool Shown(int day, const char* part) { return Get(Format("Day{0}/{1}", day, part))->IsActiveSelf(); }
  /// Each tile's look: C to claim, D done, - ahead, ? none of these or more than one.
  static std::string Looks() {
    std::string looks;
    for (int day = 1; day <= 7; ++day) {
      const bool claim = Shown(day, "Glow") && Shown(day, "Claim"), done = Shown(day, "Done"),
                 ahead = Shown(day, "Ahead");
      looks += claim + done + ahead != 1 ? '?' : claim ? 'C' : done ? 'D' : '-';
    }
    return looks;
  }
  /// The cookie picture each tile shows.
  static std::string Cookies() {
    std::string cookies;
    for (int day = 1; day <= 7; ++day) {
      for (const auto& [name, count] : {std::pair{"One", '1'}, {"Two", '2'}, {"Three", '3'}}) {
        if (Shown(day, Format("Cookies/{0}", name).c_str())) cookies += count;
      }
    }
    return cookies;
  }
};

// On the third day the first two are done and the third waits; once it is claimed it is done too, and the days after
// stay ahead. Each tile shows its day's cookies, the last picture for more than there are, the last day's beyond the
// cycle.
TEST_F(SevenRewardDaysTest, TheDaysLookByTheLastRewardedDayAndWhetherItWaits) {
  ClaimAndWaitADay();
  ClaimAndWaitADay();
  ASSERT_EQ(Daily().LastRewardedDay(), 3);
  ASSERT_TRUE(Daily().IsAvailableRewards());
  Open();
  EXPECT_EQ(Looks(), "DDC----");
  EXPECT_EQ(Cookies(), "1233333");
  EXPECT_EQ(Get<Text>("Day3/Day")->GetText(), "Day 3");

  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Calls.clear();
  RunScript("tap Day3/Claim");
  ASSERT_FALSE(Daily().IsAvailableRewards());
  EXPECT_THAT(analytics.Take(), testing::HasSubstr("Claim_day3reward")) << "the third day's claim";
  // The claim put the popup away for the rewards' view.
  Open();
  EXPECT_EQ(Looks(), "DDD----");
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

}  // namespace
