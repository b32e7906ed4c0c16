/*
 * Checks how a player's metrics pick a segment from a config, and how that segment's list of
 * placements and day limits decides which adverts may be shown. Most fixtures register a segments
 * file, start the game and read back the limit of "store_tab"; since the segments give it
 * different limits, the number tells which one was chosen. The tests then move the clock, the
 * balance, the purchases or the country and read the limit again. The last fixture leaves the
 * adverts aside and puts single conditions straight to the code that evaluates segment attributes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "backend/braincloud/braincloud_records.h"
#include "base/format.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/segment_attributes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_social_boost.h"
#include "economy/adverts/ads_controller.h"
#include "events/advert_events.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/advert_kit.h"
#include "support/campaign_test.h"
#include "support/cooking_test.h"
#include "support/xml_samples.h"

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

// The base of the advert fixtures. Those that need another segments file override SetUp without
// calling this one, because it would register the ordinary file; those that only change the
// surroundings make their change first and then call it.
class SegmentsTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Configs/PlayerSegmentsConfig.xml", Segments);
    StartCooking();
  }
  // Refreshes before it reads, so each call measures the player anew; a test that wants the
  // segment as it stood must not go through here. The -100 for an absent placement matches no
  // limit in the configs, so a missing placement fails the comparison instead of passing as a real
  // limit.
  static int Limit() {
    auto& ads = *Controller_Advertisement::Instance();
    ads.TryRefreshConfig();
    const auto info = ads.TryGetPlacementInfo("store_tab");
    return info ? info->Limit : -100;
  }
};

TEST_F(SegmentsTest, ThePlayersMetricsChooseTheLastSegmentThatMatches) {
  // The segment "old" comes last and its one condition, an age of 0 or more, fits a new player,
  // yet the answer is 1 and not 4: a segment without cfg_ver and the booster list is passed over.
  EXPECT_EQ(Limit(), 1);
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(300), "Cheat", false);
  EXPECT_EQ(Limit(), 1);  // a new install, not three days old
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  // Now every condition of "rich" holds: 300 spoons against 200, age 3 against the inclusive 3 and
  // the exclusive 10, and no Freeze booster held. "everybody" still matches too, but the later
  // segment wins.
  EXPECT_EQ(Limit(), 2);
  Skip(TimeSpan::FromDays(7));
  RunFrames(2);
  EXPECT_EQ(Limit(), 1);  // ten days is past the range
}

// A player whose metrics change stays in the segment until it is measured again.
TEST_F(SegmentsTest, TheSegmentMovesOnlyWhenThePlayerIsMeasuredAgain) {
  // This call also measures the player once, which fixes "everybody" as the current segment for
  // the checks below.
  EXPECT_EQ(Limit(), 1);
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(300), "Cheat", false);
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  auto& ads = *Controller_Advertisement::Instance();
  EXPECT_EQ(ads.GetCurSegmentInfo()->Name, "everybody");
  // Called for its effect alone: it measures the player again, and the list it returns is dropped.
  ads.GetSegmentsInfo();
  EXPECT_EQ(ads.GetCurSegmentInfo()->Name, "rich");
}

// CheckLimit takes its limit as an argument, so the placement "x" needs no entry in any segment. A
// limit passes while today's count is below it: with two adverts counted, 2 is refused and -1
// still passes.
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
  // One advert counted on the new day passes a limit of 2 and fails a limit of 1, so the count
  // began again from zero and did not go on from yesterday's two.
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
  // The count reaches the restarted game through this save. The hour that passes must stay within
  // the same day, or the count would lapse and the placement would be allowed again.
  State().Save();
  RestartCooking(TimeSpan::FromHours(1));
  RunFrames(2);
  // The controller is fetched anew after the restart, as the reference taken above belongs to the
  // game before it.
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
  // The placement is read directly here. Limit() would refresh first and so hide whether the login
  // alone moved the player.
  auto& ads = *Controller_Advertisement::Instance();
  const auto info = ads.TryGetPlacementInfo("store_tab");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Limit, 3) << "the abroad segment, without a refresh";

  ads.PlayVideoAd(Controller_Advertisement::RestoreLiveAd, {});
  ads.PlayInterstitialAd(Controller_Advertisement::InterstitialEoL, {});
  // Attempts are noted by placement name, in the order they were asked for.
  EXPECT_EQ(ads.AdShowAttemptsInCurrentSession(),
            (std::vector<std::string>{"restore_life", "Interstitial_end_of_level"}));
  EXPECT_TRUE(Controller_Pause::Instance()->IsPaused());
  // The pause is held under the controller's pointer, so the same pointer lifts it.
  Controller_Pause::Instance()->UnpauseBy(&ads);
}

// No advert network of ours announces itself, but the controller hears one from its start until it is replaced.
TEST_F(SegmentsTest, TheControllerHearsTheAdvertNetworkUntilItIsReset) {
  EXPECT_TRUE(EventManager::HasWatchers<IronSourceInitialize>());
  EventManager::Fire(IronSourceInitialize{});
  EXPECT_EQ(Limit(), 1);
  const Ref<Controller_Advertisement> ads = Controller_Advertisement::Instance();
  // The watcher is looked for only after both steps, the reset first and the clean-up second.
  ads->Reset();
  EventManager::CleanUp();
  EXPECT_FALSE(EventManager::HasWatchers<IronSourceInitialize>());
}

/// The time service does not answer at first.
class SegmentsNoTimeTest : public SegmentsTest {
 protected:
  void SetUp() override {
    // The failing answer has to be in place before the game starts, so that the first request for
    // the time already meets it.
    _http.Answer("/time", {.Status = 500});
    SegmentsTest::SetUp();
  }
};

// Until the server's time is known no day can be counted, so only an unlimited placement is allowed.
TEST_F(SegmentsNoTimeTest, ALimitedPlacementWaitsForTheServersTime) {
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  auto& ads = *Controller_Advertisement::Instance();
  ads.TryRefreshConfig();
  // The segment and its limit are known even without the time; what is missing is the day to count
  // against, so the refusals below do not come from the config.
  ASSERT_EQ(Limit(), 1);
  EXPECT_FALSE(ads.CheckPlacement("store_tab"));
  EXPECT_FALSE(ads.CanShowOfferwall("store_tab"));
  EXPECT_TRUE(ads.CheckLimit("x", -1));
  EXPECT_FALSE(ads.CheckLimit("x", 2));
  // With the failing answer gone, 70 seconds are enough for the time to be asked for again and to
  // arrive.
  _http.ClearAnswers();
  RunSeconds(70);
  ASSERT_TRUE(Controller_Time::Instance()->IsAvailable());
  EXPECT_TRUE(ads.CheckPlacement("store_tab"));
}

/// A segments file that cannot be read.
class SegmentsUnreadableTest : public SegmentsTest {
 protected:
  void SetUp() override {
    // An opening tag that never closes, so the parser has no document to give.
    AddFile("Configs/Configs/PlayerSegmentsConfig.xml", "<root");
    StartCooking();
  }
};

// The loss is told, and then no placement is allowed.
TEST_F(SegmentsUnreadableTest, TheLossIsToldAndNoPlacementIsAllowed) {
  auto& ads = *Controller_Advertisement::Instance();
  ads.TryRefreshConfig();
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "Sales: Loading embedded config fail!") != errors.end())
      << ::testing::PrintToString(errors);
  // With no segment chosen there is no list of placements, and a placement that is not listed is
  // refused.
  EXPECT_FALSE(ads.GetCurSegmentInfo());
  EXPECT_FALSE(ads.CheckPlacement("store_tab"));
}

/// No advert network has an advert to give.
class SegmentsNoAdvertsTest : public SegmentsTest {
 protected:
  void SetUp() override {
    // Set before the start, so the game never sees a network with an advert ready.
    AdvertKit::Current().Configure(false, false);
    SegmentsTest::SetUp();
  }
};

// The kitchens' windows offer a rewarded advert only while the lobby's advert network has one loaded.
TEST_F(SegmentsTest, ARewardedAdvertIsOfferedWhileOneIsLoaded) {
  AdsController::CheckInit();
  EXPECT_TRUE(Controller_Advertisement::Instance()->CanShowRewardAd());
}

TEST_F(SegmentsNoAdvertsTest, NoRewardedAdvertIsOfferedWhileNoneIsLoaded) {
  AdsController::CheckInit();
  EXPECT_FALSE(Controller_Advertisement::Instance()->CanShowRewardAd());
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

// The threshold of 700000 days is over 1,900 years, which only the earliest date can exceed. A
// failed purchase adds "cart", which is listed later and so wins with 3. It still holds after 23
// hours and is gone after 25, which brings back 2. A purchase dated now makes the days since it 0,
// and only "everybody" is left.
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
  // Sets the last playing day by loading a saved record, without moving the clock. If today is day
  // 100, a daysAgo of 7 stores 93.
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
  // The player is still away for 7 days, so both segments match, and "cakes" wins by coming later.
  // Its condition looks at this one kind of booster: 100 is more than 50.
  Controller_Boosters::Instance()->AddBooster(BoosterName::Cakes, 100);
  EXPECT_EQ(Limit(), 3);
}

/// Each metric read from the record that segments measure it by; the conditions themselves are tested with the configs.
class SegmentMeasuresTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Purchases/PurchasesConfig.xml", R"(<root>
      <purchase cfg_ver="4" name="big" product_id="big" price_tier="9.99"><reward real="90"/></purchase>
      <purchase cfg_ver="4" name="small" product_id="small" price_tier="1.99"><reward real="10"/></purchase>
    </root>)");
    StartCampaign();
  }
  // Conditions joined in one string must all hold. The country passed in plays no part, as no case
  // here asks for one.
  static bool Matches(const std::string& conditions) {
    const auto segment =
        ParsedXml<OfferSegmentsConfig::SegmentAttributes>("<attributes cfg_ver='2'>" + conditions + "</attributes>");
    return SegmentAttributes::IsValidAttributes(segment, "IT");
  }
  static void LoadStatistics(const std::string& attributes) {
    const XmlDocument saved = XmlDocument::Parse("<root " + attributes + "/>");
    Controller_Statistics::Instance()->Load(saved.Root());
  }
  // Sums every kind of booster, so the test can build its range around whatever a new campaign
  // starts with.
  static int BoostersHeld() {
    int held = 0;
    for (const BoosterName booster : EnumValues<BoosterName>()) held += Boosters().GetBoosterCount(booster);
    return held;
  }
};

// Each case must fail before its change and pass after it, so a metric read from the wrong record
// is caught. All cases share one campaign, so a change stays in force for those after it, except
// for purchases, which are emptied after each case.
TEST_F(SegmentMeasuresTest, EachMetricIsMeasuredFromItsOwnRecord) {
  // Taken before any case runs; the last case relies on the earlier ones leaving this total as it
  // is.
  const int held = BoostersHeld();
  struct Case {
    const char* name;
    std::string conditions;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"highest level", R"xml(<player_max_level condition="GreaterEquals" value="((Paris,0),1)"/>)xml",
       [] { Win(Paris(0, 0)); }},
      {"money spent", R"xml(<player_bookings condition="Greater" value="11.9"/>)xml",
       [] {
         // Both purchases are needed: 9.99 + 1.99 = 11.98 passes 11.9, while neither price does
         // alone.
         Controller_Purchases::Instance()->AddPurchase("big");
         Controller_Purchases::Instance()->AddPurchase("small");
       }},
      {"no purchase is an average of nothing",
       R"xml(<avg_price condition="Greater" value="5.9"/><avg_price condition="Less" value="6"/>)xml",
       [] {
         // The average is 11.98 / 2 = 5.99, between 5.9 and 6. The previous case buys the same two
         // items, so without the emptying in the loop this range would already match before the
         // change.
         Controller_Purchases::Instance()->AddPurchase("big");
         Controller_Purchases::Instance()->AddPurchase("small");
       }},
      {"a video never watched", R"xml(<days_since_last_video_view condition="LessEquals" value="1"/>)xml",
       [] {
         // A view exactly one day old still meets the inclusive limit of 1; with no view at all
         // the condition fails.
         Controller_Statistics::Instance()->SetLastRewardedVideoView(Controller_Time::Instance()->InterpolatedTime() -
                                                                     TimeSpan::FromDays(1));
       }},
      {"spoons spent", R"xml(<spoon_usage condition="GreaterEquals" value="30"/>)xml",
       [] { Controller_Statistics::Instance()->AddSpoonUsage(30); }},
      {"boosters used, of every kind", R"xml(<boost_usage condition="GreaterEquals" value="2"/>)xml",
       [] {
         // One use each of two kinds, so the 2 is reached only if the kinds are added together.
         Controller_Statistics::Instance()->UseBooster(BoosterName::Freeze);
         Controller_Statistics::Instance()->UseBooster(BoosterName::Friend);
       }},
      {"whole days of play", R"xml(<days_played condition="GreaterEquals" value="1"/>)xml",
       [] { LoadStatistics("time_in_game='86400'"); }},
      {"boosters held, the friends among them",
       Format(R"xml(<boost_balance condition="Greater" value="{0}"/><boost_balance condition="Less" value="{1}"/>)xml",
              held, held + 2),
       [] {
         // The range is open at both ends, above held and below held + 2, so only held + 1 fits:
         // exactly one friend must be added to the boosters.
         Controller_Social::Instance()->TryLogin({});
         const XmlDocument saved = XmlDocument::Parse("<root last_update_day='0'/>");
         Controller_Social_Boost::Instance()->Load(saved.Root());  // the chef alone is left to call
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared as a string_view because two plain character pointers would be compared by address.
    // 86399 seconds round down to 0 days, while the 86400 loaded by the change make 1.
    if (c.name == std::string_view("whole days of play")) {
      LoadStatistics("time_in_game='86399'");
      EXPECT_FALSE(Matches(c.conditions)) << "a second short of a day";
    }
    EXPECT_FALSE(Matches(c.conditions));
    c.change();
    EXPECT_TRUE(Matches(c.conditions));
    // Undo what the next case measures afresh.
    Controller_Purchases::Instance()->Load(XmlDocument::Parse("<root/>").Root());
  }
  // The loop has just emptied the purchases, so the average of no purchases must come out as 0, as
  // the sum does.
  EXPECT_TRUE(Matches(
      R"xml(<avg_price condition="LessEquals" value="0"/><player_bookings condition="LessEquals" value="0"/>)xml"))
      << "without purchases both measure nothing";
}

}  // namespace
