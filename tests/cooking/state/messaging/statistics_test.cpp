#include "cooking/state/messaging/controller_statistics.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"
#include "ids/sub_level_id.h"
#include "support/campaign_test.h"

namespace {

class StatisticsTest : public CampaignTest {
 protected:
  static Controller_Statistics& Stats() { return *Controller_Statistics::Instance(); }
};

// Each report names what happened in its own words: its name and three details, as the reports' table fixes them.
TEST_F(StatisticsTest, EachReportNamesWhatHappenedInItsOwnWords) {
  StartCampaign();
  Controller_Statistics& stats = Stats();
  const struct {
    std::function<void()> report;
    const char *name, *details1, *details2, *details3;
  } cases[] = {
      {[&] { stats.UpgradeFactory("Paris", 2, 10); }, "Paris", "economy", "premium_currency_spend", "factory_upgrade"},
      {[&] { stats.GrindLevelSpeedup("Paris", 5); }, "Paris", "economy", "premium_currency_spend",
       "grind_level_speedup"},
      {[&] { stats.CakesSpeedup(3); }, "cakes_speedup", "economy", "premium_currency_spend", "cakes_speedup"},
      {[&] { stats.BuyBattlePass(); }, "buy_battle_pass", "economy", "", ""},
      {[&] { stats.StoreSpoonCollect(2); }, "Premium", "economy", "premium_currency_collect", "rv_store_spoon"},
      {[&] { stats.BillboardRewardReal(Paris(0, 1), 2); }, "billboard", "economy", "premium_currency_collect",
       "billboard_gifts"},
      {[&] { stats.LevelRewardReal({Paris(0, 1), 0}, 3); }, "success", "economy", "premium_currency_collect",
       "level_reward"},
      {[&] { stats.UseCake(); }, "cupcakes", "economy", "items_spend", "cupcakes"},
      {[&] { stats.GetCakes("Paris", 1, 2); }, "cupcakes", "economy", "items_collect", "factory_Paris"},
      {[&] { stats.CloseShopWindow(false); }, "visit_shop_page", "screens", "bundles_shop_bank", "shop"},
      {[&] { stats.CloseBankWindow(false); }, "visit_bank_page", "screens", "bundles_shop_bank", "bank"},
      {[&] { stats.CloseBundlesWindow(false); }, "visit_bundles_page", "screens", "bundles_shop_bank", "bundles"},
      {[&] { stats.ScreenshotOpen(); }, "screenshot", "UI", "screenshot_open", ""},
      {[&] { stats.SocialRequestLive(); }, "send", "social", "share", "request_live"},
      {[&] { stats.SocialSendLive(); }, "send", "social", "share", "send_live"},
      {[&] { stats.SocialReceiveLive(); }, "receive", "social", "share", "receive_live"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.details3);
    const size_t before = stats.RecentEvents().size();
    c.report();
    ASSERT_GT(stats.RecentEvents().size(), before);
    const auto& event = stats.RecentEvents().back();
    EXPECT_EQ(event.Name, c.name);
    EXPECT_EQ(event.Details1, c.details1);
    EXPECT_EQ(event.Details2, c.details2);
    EXPECT_EQ(event.Details3, c.details3);
  }
}

TEST_F(StatisticsTest, AWonSubLevelForgetsItsAttemptsAndALostOneKeepsThem) {
  StartCampaign();
  const SubLevelId first{Paris(0, 0), 0};
  Level().SetDebugCurSubLevelId(first);
  Stats().SubLevelStart(first);
  EXPECT_EQ(Stats().LevelAttempts().Find(first.ToString()) ? *Stats().LevelAttempts().Find(first.ToString()) : 0, 1);
  Finish(Paris(0, 0), true);
  EXPECT_EQ(Stats().TotalAttempts(), 1);
  EXPECT_FALSE(Stats().LevelAttempts().Find(first.ToString())) << "a won sub-level has no entry";

  const SubLevelId next{Paris(0, 1), 0};
  Level().SetDebugCurSubLevelId(next);
  Stats().SubLevelStart(next);
  Finish(Paris(0, 1), false);
  ASSERT_TRUE(Stats().LevelAttempts().Find(next.ToString()));
  EXPECT_EQ(*Stats().LevelAttempts().Find(next.ToString()), 1);
  EXPECT_EQ(Stats().TotalAttempts(), 2);
}

TEST_F(StatisticsTest, TimeInGameGrowsInWholeStepsOfTenSeconds) {
  StartCampaign();
  const uint64_t before = Stats().SecondsInGame();
  RunSeconds(25);
  EXPECT_EQ(Stats().SecondsInGame() - before, 20u) << "the last five wait for more";
  RunSeconds(4);
  EXPECT_EQ(Stats().SecondsInGame() - before, 20u);
  RunSeconds(2);
  EXPECT_EQ(Stats().SecondsInGame() - before, 30u);
}

TEST_F(StatisticsTest, ABoosterUsedAndSpendingOnUpgradesOutlastAQuitStraightAfter) {
  StartCampaign();
  Stats().UseBooster(BoosterName::EcoFood);
  Stats().UseBooster(BoosterName::Friend);
  Stats().KitchenUpgradeForReal("Grill", {"Paris", 0}, 7);
  Stats().UpgradeItem("Patty", 1, 30, {"Paris", 0});
  RestartCooking();
  EXPECT_EQ(Stats().BoostUsage(BoosterName::EcoFood), 1);
  EXPECT_EQ(Stats().GetTotalBoostUsage(), 2) << "the friend's booster counts though it reports nothing";
  EXPECT_EQ(Stats().PremiumSpentOnUpgrades({"Paris", 0}), 7);
  EXPECT_EQ(Stats().SoftSpentOnUpgrades({"Paris", 0}), 30);
}

TEST_F(StatisticsTest, ASavedRecordLoadsWithItsDefaultsAndAnUnreadableCountAsZero) {
  StartCampaign();
  Stats().SetMostRecentLevelStart(12);
  Stats().AddLastFailedPurchase("");
  EXPECT_TRUE(Stats().LastFailedPurchase().empty()) << "an empty product changes nothing";
  Stats().AddLastFailedPurchase("spoons_1");
  EXPECT_EQ(Stats().LastFailedPurchase(), "spoons_1");
  EXPECT_NE(Stats().LastFailedPurchaseDate(), DateTime());

  const XmlDocument saved = XmlDocument::Parse(R"(<statistics time_in_game="70" total_attempts="x">
    <boost_usage name="EcoFood" value="3"/><boost_usage name="Freeze" value="many"/></statistics>)");
  Stats().Load(saved.Node().SelectFirstNode("statistics"));
  EXPECT_EQ(Stats().MostRecentLevelStart(), -1);
  EXPECT_EQ(Stats().SecondsInGame(), 70u);
  EXPECT_EQ(Stats().TotalAttempts(), 0) << "an unreadable count keeps what was there";
  EXPECT_EQ(Stats().GetTotalBoostUsage(), 3);
  EXPECT_TRUE(Stats().LastFailedPurchase().empty());
}

TEST_F(StatisticsTest, EventsGoThroughWithSpacesAndAreDroppedWhileCheating) {
  StartCampaign();
  EXPECT_TRUE(Stats().EmitEvent("a name", 0, 0, "1.5", "", ""));
  EXPECT_FALSE(Controller_Statistics::ValidateParams("ok", "a b", "c", "d"));
  EXPECT_EQ(Controller_Statistics::ConvertParam("Paris.0.1"), "Paris_0_1");
  const auto cheats = State().BeginCheatGroup();
  EXPECT_FALSE(Stats().EmitEvent("level", 0, 0, "", "", ""));
}

TEST_F(StatisticsTest, AReplacementServesOnceAndASpecificPlacementHoldsTheCommonOnesBack) {
  StartCampaign();
  Stats().ReplacePlacementNextTime("city_map", "level_failed");
  Stats().ReplacePlacementNextTime("city_map", "level_win");
  Stats().ReplacePlacementNextTime("", "nothing");
  EXPECT_EQ(Stats().TryReplacePlacement("city_map"), "level_win");
  EXPECT_EQ(Stats().TryReplacePlacement("city_map"), "city_map");

  const auto release = Stats().ScheduleSpecificPlacement("Level_5-1_win");
  EXPECT_TRUE(Stats().IgnoreCommonPlacements());
  Stats().SetSuppressPlacement(true);
  release();
  EXPECT_EQ(Stats().NextSpecificPlacement(), "Level_5-1_win");
  EXPECT_TRUE(Stats().IgnoreCommonPlacements());
  Stats().SetSuppressPlacement(false);
  EXPECT_TRUE(Stats().NextSpecificPlacement().empty());
  EXPECT_FALSE(Stats().IgnoreCommonPlacements());
}

// The balances report counts the levels behind the player's furthest whose recommended tier is passed.
TEST_F(StatisticsTest, TheCardsCountTheLevelsBehindTheFurthestPastTheirRecommendedTier) {
  StartCampaign();
  EXPECT_EQ(Stats().CardsNumber(), "0") << "nothing is behind the first level";
  Win(Paris(0, 0), 2);  // past the recommended second tier
  Win(Paris(0, 1));
  ASSERT_EQ(Campaign().MaxLevelId(), Paris(0, 2));
  EXPECT_EQ(Stats().CardsNumber(), "1");
  Win(Paris(0, 1));
  EXPECT_EQ(Stats().CardsNumber(), "2");
  Win(Paris(0, 2), 2);
  EXPECT_EQ(Stats().CardsNumber(), "3") << "the old furthest counts once it is behind";
}

// A reward is told kind by kind: coins, then each booster that gives at least one; an achievement's names its coins
// after itself.
TEST_F(StatisticsTest, ARewardIsToldKindByKindAndABoosterOfNoneIsLeftOut) {
  StartCampaign();
  RewardInfo reward;
  reward.Price.Gold = 50;
  reward.Boosters = {{"Freeze", 2}, {"Sweets", 0}};
  // The last two events told.
  const auto lastTwo = [] {
    const auto& events = Stats().RecentEvents();
    std::vector<std::string> names;
    for (size_t i = events.size() < 2 ? 0 : events.size() - 2; i < events.size(); ++i)
      names.push_back(events[i].Name + "/" + events[i].Details3);
    return names;
  };
  Stats().TaskReward(reward);
  EXPECT_EQ(lastTwo(), (std::vector<std::string>{"soft_currency/daily_quest", "Freeze/daily_quest"}));
  Stats().AchievementReward("TipJar", 1, reward);
  EXPECT_EQ(lastTwo(), (std::vector<std::string>{"TipJar/achievement_reward", "Freeze/achievement_reward"}));
}

TEST_F(StatisticsTest, EachBuilderNamesItsEventItsFamilyAndItsTransaction) {
  StartCampaign();
  struct Case {
    std::function<void()> report;
    const char* name;
    const char* details1;
    const char* details2;
    const char* details3;
    // The transaction's "spend" and "collect"; null for an event without one.
    const char* spend = nullptr;
    const char* collect = nullptr;
  };
  Controller_Statistics& stats = Stats();
  const Case cases[] = {
      {[&] { stats.UseFriendBooster(true); }, "Friend_time", "economy", "items_spend", "boosts", "Friend_time", ""},
      {[&] { stats.UseFriendBooster(false); }, "Friend_customer", "economy", "items_spend", "boosts", "Friend_customer",
       ""},
      {[&] { stats.OfferwallRewardReal(5); }, "Offerwall", "economy", "premium_currency_collect", "store", "",
       "spoons"},
      {[&] { stats.RegionCompleteReal({"Paris", 0}, 5); }, "collect", "economy", "premium_currency_collect",
       "region_complete_Paris_0", "", "spoons"},
      {[&] { stats.RegionCompleteBooster({"Paris", 1}, "Freeze", 2); }, "Freeze", "economy", "items_collect",
       "region_complete_Paris_1", "", "Freeze"},
      {[&] { stats.ObtainBattlePassToken(BattlePass::ScoringEventType::FoodTruck, 10); }, "battle_pass_get_tokens",
       "economy", "items_collect", "FoodTruck", "", "battle_pass_token"},
      {[&] { stats.ChefCardReal("Soup", 2, "Leek"); }, "collect", "economy", "premium_currency_collect",
       "ChefCard_Soup_Leek", "", "spoons"},
      {[&] { stats.ChefCardBooster("Soup", "Freeze", 1, "Leek"); }, "Freeze", "economy", "items_collect",
       "ChefCard_Soup_Leek", "", "Freeze"},
      {[&] { stats.ChefCardScoreCollect({"Leek", 2, "AnyLevel"}); }, "AnyLevel", "signaturedish", "ingredient_collect",
       "Leek"},
      {[&] { stats.ChefCardPrizeUnlock(5, "Leek"); }, "unlock", "signaturedish", "prize_unlock", "Leek"},
      {[&] { stats.SocialShareCafe("Paris", 0); }, "send", "social", "share", "share_cafe_Paris_1"},
      {[&] { stats.SocialShareEvent("F", "Truck.2"); }, "send", "social", "share", "share_F_Truck_2"},
      {[&] { stats.FbLikeButtonEvent(); }, "fb_like", "social", "", ""},
      {[&] { stats.ScreenshotSave(); }, "screenshot", "UI", "screenshot_save", ""},
      // Places in the details count from one.
      {[&] { stats.OpenWindow_Restaurant(3, 10, {"Paris", 1}); }, "new_restaurant", "screens", "new_cafe_check", "2"},
      {[&] { stats.OpenWindow_Billboard(3, 10, Paris(0, 2)); }, "next_billboard", "screens", "next_billboard_check",
       "3"},
      {[&] { stats.UpgradeItem("Stove", 1, 40, {"Paris", 1}); }, "Stove", "economy", "soft_currency_spend", "2",
       "money", ""},
      {[&] { stats.OpenBranch("LarkHollow", 4, 60); }, "LarkHollow", "economy", "soft_currency_spend", "5", "money",
       ""},
      {[&] { stats.LevelRewardSoft(false, false, {{"Paris", 0, 0, LevelType::Grind}, 0}, 20, 30); }, "fail", "economy",
       "soft_currency_collect", "grind_level", "", "money"},
      {[&] { stats.LevelRewardSoft(true, false, {Paris(0, 0), 0}, 20, 30); }, "success", "economy",
       "soft_currency_collect", "level_reward", "", "money"},
      {[&] { stats.SubLevelFinish(false, true, 0, {{"Paris", 0, 0, LevelType::LargeFT}, 0}, 30, false); }, "foodtruck",
       "progression", "abandon", "Paris"},
      {[&] { stats.MarathonReal("Streak", false, 3); }, "collect", "economy", "premium_currency_collect",
       "Serve_Streak_Streak_Consolation", "", "spoons"},
      {[&] { stats.MarathonBooster("Streak", true, BoosterName::Freeze, 1); }, "Freeze", "economy", "items_collect",
       "Serve_Streak_Streak", "", "Freeze"},
      {[&] { stats.ChestsApplyShards(ChestName::Silver, "Truck", 2); }, "Silver", "economy", "shard_collect", "Truck",
       "Silver", ""},
      {[&] { stats.ChestsSpendShards(ChestName::Golden, 5); }, "Golden", "economy", "shard_spend", "shards", "Golden",
       ""},
  };
  for (const Case& c : cases) {
    c.report();
    const auto& sent = Stats().LastEvent();
    EXPECT_EQ(sent.Name, c.name);
    EXPECT_EQ(sent.Details1, c.details1) << c.name;
    EXPECT_EQ(sent.Details2, c.details2) << c.name;
    EXPECT_EQ(sent.Details3, c.details3) << c.name;
    const JsonValue data = ParseJson(sent.Json);
    EXPECT_TRUE(data.contains("standard")) << c.name;
    if (!c.spend) {
      EXPECT_FALSE(data.contains("transaction")) << c.name;
      continue;
    }
    EXPECT_EQ(data["transaction"]["spend"], c.spend) << c.name;
    EXPECT_EQ(data["transaction"]["collect"], c.collect) << c.name;
    EXPECT_EQ(data["transaction"]["isIap"], "0") << c.name;
  }
  stats.UseBooster(BoosterName::Friend);
  EXPECT_EQ(stats.LastEvent().Name, "Golden") << "the friend's booster is told by its own event";
  stats.FbLikeButtonEvent();
  EXPECT_FALSE(ParseJson(stats.LastEventJson()).contains("location")) << "the like carries the A/B set";
}

}  // namespace
