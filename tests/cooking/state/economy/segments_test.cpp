#include <gtest/gtest.h>

#include <string>

#include "backend/braincloud/braincloud_records.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "events/advert_events.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/cooking_test.h"

namespace {

/// The last segment that matches gives the limits: everybody, then players of 3 to 9 days with 200 gems or more,
/// then those from two countries (no player has a country yet), then one that an older format left without lists.
constexpr const char* Segments = R"xml(<root><segments>
  <segment name="everybody"><attributes cfg_ver="1"><boost_balance_separate/></attributes>
    <ad_units><placement name="store_tab" limit="1"/></ad_units></segment>
  <segment name="rich"><attributes cfg_ver="1">
      <spoon_balance condition="GreaterEquals" value="200"/>
      <player_age condition="greaterequals" value="3"/><player_age condition="Less" value="10"/>
      <boost_balance_separate><boost name="Freeze"><expression condition="LessEquals" value="0"/></boost></boost_balance_separate>
    </attributes>
    <ad_units><placement name="store_tab" limit="2"/></ad_units></segment>
  <segment name="abroad"><attributes cfg_ver="1"><country_code condition="Contains" value="DE,FR"/><boost_balance_separate/></attributes>
    <ad_units><placement name="store_tab" limit="3"/></ad_units></segment>
  <segment name="old"><attributes><player_age condition="GreaterEquals" value="0"/></attributes>
    <ad_units><placement name="store_tab" limit="4"/></ad_units></segment>
</segments></root>)xml";

class SegmentsTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Configs/PlayerSegmentsConfig.xml", Segments);
    StartCooking();
  }
  static int Limit() {
    auto& ads = *Controller_Advertisement::Instance();
    ads.TryRefreshConfig();
    const auto info = ads.TryGetPlacementInfo("store_tab");
    return info ? info->Limit : -100;
  }
};

TEST_F(SegmentsTest, ThePlayersMetricsChooseTheLastSegmentThatMatches) {
  EXPECT_EQ(Limit(), 1);
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(300), "Cheat", false);
  EXPECT_EQ(Limit(), 1);  // a new install, not three days old
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  EXPECT_EQ(Limit(), 2);
  Skip(TimeSpan::FromDays(7));
  RunFrames(2);
  EXPECT_EQ(Limit(), 1);  // ten days is past the range
}

TEST_F(SegmentsTest, APlacementsDayLimitCountsTodayOnlyAndBelowZeroIsUnlimited) {
  auto& ads = *Controller_Advertisement::Instance();
  EXPECT_TRUE(ads.CheckLimit("x", -1));
  EXPECT_FALSE(ads.CheckLimit("x", 0));
  EXPECT_TRUE(ads.CheckLimit("x", 2));  // nothing counted yet
  ads.UpdateLimits("x");
  EXPECT_TRUE(ads.CheckLimit("x", 2));
  ads.UpdateLimits("x");
  EXPECT_FALSE(ads.CheckLimit("x", 2));
  EXPECT_TRUE(ads.CheckLimit("x", -1));
  Skip(TimeSpan::FromDays(1));
  RunFrames(2);
  EXPECT_TRUE(ads.CheckLimit("x", 2));  // yesterday's count no longer holds
  EXPECT_FALSE(ads.CheckLimit("x", 0));
  ads.UpdateLimits("x");
  EXPECT_TRUE(ads.CheckLimit("x", 2));
  EXPECT_FALSE(ads.CheckLimit("x", 1));
}

// The day's counts outlast a restart; a placement the player's segment does not list is never allowed.
TEST_F(SegmentsTest, TheDaysCountsAreKeptAndAnUnlistedPlacementIsRefused) {
  auto& ads = *Controller_Advertisement::Instance();
  ads.TryRefreshConfig();
  EXPECT_TRUE(ads.CheckPlacement("store_tab"));
  EXPECT_FALSE(ads.CheckPlacement("spoons_for_video")) << "only the segment's own list counts";
  EXPECT_TRUE(ads.CanShowOfferwall("store_tab")) << "connected, and the placement allowed";
  EXPECT_FALSE(ads.CanShowOfferwall("spoons_for_video"));
  ads.UpdateLimits("store_tab");
  EXPECT_FALSE(ads.CheckPlacement("store_tab")) << "its one advert of the day is spent";
  State().Save();
  RestartCooking(TimeSpan::FromHours(1));
  RunFrames(2);
  Controller_Advertisement::Instance()->TryRefreshConfig();
  EXPECT_FALSE(Controller_Advertisement::Instance()->CheckPlacement("store_tab"));
  EXPECT_FALSE(Controller_Advertisement::Instance()->CanShowAd(Controller_Advertisement::RestoreLiveAd));
  EXPECT_FALSE(Controller_Advertisement::Instance()->CanShowInterstitial(Controller_Advertisement::InterstitialEoL));
}

// A login that tells the player's country moves the player into that country's segment at once; an advert asked
// for pauses the game and is noted, though none plays.
TEST_F(SegmentsTest, ALoginsCountryChoosesItsSegmentAndAnAskedAdvertIsNotedAndPauses) {
  EXPECT_EQ(Limit(), 1);
  auto user = std::make_shared<Dto::UserInfo>();
  user->countryCode = "FR";
  EventManager::Fire(BrainCloudLoginSuccess{user});
  auto& ads = *Controller_Advertisement::Instance();
  const auto info = ads.TryGetPlacementInfo("store_tab");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Limit, 3) << "the abroad segment, without a refresh";

  ads.PlayVideoAd(Controller_Advertisement::RestoreLiveAd, {});
  ads.PlayInterstitialAd(Controller_Advertisement::InterstitialEoL, {});
  EXPECT_EQ(ads.AdShowAttemptsInCurrentSession(),
            (std::vector<std::string>{"restore_life", "Interstitial_end_of_level"}));
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  Controller_Pause::Instance()->UnpauseBy(&ads);
}

// No advert network of ours announces itself, but the controller hears one from its start until it is replaced.
TEST_F(SegmentsTest, TheControllerHearsTheAdvertNetworkUntilItIsReset) {
  EXPECT_TRUE(EventManager::HasWatchers<IronSourceInitialize>());
  EventManager::Fire(IronSourceInitialize{});
  EXPECT_EQ(Limit(), 1);
  const Ref<Controller_Advertisement> ads = Controller_Advertisement::Instance();
  ads->Reset();
  EventManager::CleanUp();
  EXPECT_FALSE(EventManager::HasWatchers<IronSourceInitialize>());
}

/// A player who never bought counts the days since the earliest date of all; a failed purchase marks the cart as
/// abandoned for a day.
constexpr const char* MetricSegments = R"xml(<root><segments>
  <segment name="everybody"><attributes cfg_ver="1"><boost_balance_separate/></attributes>
    <ad_units><placement name="store_tab" limit="1"/></ad_units></segment>
  <segment name="never_bought"><attributes cfg_ver="1">
      <days_since_last_purchase condition="Greater" value="700000"/><boost_balance_separate/></attributes>
    <ad_units><placement name="store_tab" limit="2"/></ad_units></segment>
  <segment name="cart"><attributes cfg_ver="1"><cart_abandon condition="Greater" value="0"/><boost_balance_separate/>
    </attributes><ad_units><placement name="store_tab" limit="3"/></ad_units></segment>
</segments></root>)xml";

class SegmentMetricsTest : public SegmentsTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Configs/PlayerSegmentsConfig.xml", MetricSegments);
    StartCooking();
  }
};

TEST_F(SegmentMetricsTest, AFailedPurchaseCountsForADayAndABuyEndsTheNeverBoughtCount) {
  EXPECT_EQ(Limit(), 2);
  auto& statistics = *Controller_Statistics::Instance();
  statistics.AddLastFailedPurchase("spoons_1");
  EXPECT_EQ(Limit(), 3);
  Skip(TimeSpan::FromHours(23));
  RunFrames(2);
  EXPECT_EQ(Limit(), 3);
  Skip(TimeSpan::FromHours(2));
  RunFrames(2);
  EXPECT_EQ(Limit(), 2);
  statistics.SetLastPurchaseDate(Controller_Time::Instance()->InterpolatedTime());
  EXPECT_EQ(Limit(), 1);
}

/// Players away for a week or more, and players holding more than 50 cakes.
constexpr const char* HabitSegments = R"xml(<root><segments>
  <segment name="everybody"><attributes cfg_ver="1"><boost_balance_separate/></attributes>
    <ad_units><placement name="store_tab" limit="1"/></ad_units></segment>
  <segment name="away"><attributes cfg_ver="1">
      <days_since_last_played condition="GreaterEquals" value="7"/><boost_balance_separate/></attributes>
    <ad_units><placement name="store_tab" limit="2"/></ad_units></segment>
  <segment name="cakes"><attributes cfg_ver="1"><boost_balance_separate>
      <boost name="Cakes"><expression condition="Greater" value="50"/></boost></boost_balance_separate></attributes>
    <ad_units><placement name="store_tab" limit="3"/></ad_units></segment>
</segments></root>)xml";

class SegmentHabitsTest : public SegmentsTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Configs/PlayerSegmentsConfig.xml", HabitSegments);
    StartCooking();
  }
  static void LastPlayed(int daysAgo) {
    const int day = Controller_Time::Instance()->InterpolatedDay() - daysAgo;
    const XmlDocument saved = XmlDocument::Parse("<daily_rewards playing_day='" + std::to_string(day) + "'/>");
    Controller_Daily_Rewards::Instance()->Load(saved.Node().SelectFirstNode("daily_rewards"));
  }
};

TEST_F(SegmentHabitsTest, DaysAwayCountFromTheLastPlayingDayAndABoosterCountsOnItsOwn) {
  LastPlayed(6);
  EXPECT_EQ(Limit(), 1);
  LastPlayed(7);
  EXPECT_EQ(Limit(), 2);
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 100);
  EXPECT_EQ(Limit(), 3);
}

}  // namespace
