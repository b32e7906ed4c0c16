/*
 * Drives the statistics singleton through its report calls and checks what it recorded: the
 * event's name, its three details, the JSON sent along and the counters it keeps. Two table tests
 * run many builders in turn and sort each payload into a group set by the sub-tables it holds. The
 * other tests follow state through wins and losses, passing time, a restart, a load from XML,
 * cheating and placements held back. A check on the last event holds only if nothing else is
 * emitted between the report and the check.
 */
#include "cooking/state/messaging/controller_statistics.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "cooking/state/config/task_info.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "ids/product_id.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"
#include "ids/sub_level_id.h"
#include "support/campaign_test.h"

namespace {

// Each test calls StartCampaign before its first use of Stats(). The first one also adds a config
// file ahead of that.
class StatisticsTest : public CampaignTest {
 protected:
  // Looks the instance up on every call and dereferences it unchecked, so the instance must exist
  // by then. Being static, it can also be used from a lambda that captures nothing.
  static Controller_Statistics& Stats() { return *Controller_Statistics::Instance(); }

  /// The group set an event carried, told apart by the sub-tables that only that set has, then the entries a
  /// builder adds of its own. The level set shows itself by its kitchen table, so a level must be running.
  static std::string SetOf(const std::string& json) {
    // A payload that parses to null gives "none". No row expects that, so such an event fails its
    // set check.
    const JsonValue data = ParseJson(json);
    if (data.is_null()) return "none";
    // The first condition that matches decides, so the order matters. Absence counts as a sign
    // twice: no location means the A/B set, and no quest, once the hud and crew tables are ruled
    // out, means the context offer. A payload with location and quest but no kitchen is "economy"
    // if it has a transaction and "common" if not.
    std::string set = !data.contains("location")         ? "ab"
                      : data.contains("hud")             ? "hud"
                      : data.contains("crew_tournament") ? "clantournament"
                      : data.contains("crew")            ? "clans"
                      : !data.contains("quest")          ? "contextoffer"
                      : data.contains("kitchen")         ? "level"
                      : data.contains("transaction")     ? "economy"
                                                         : "common";
    // The suffixes come on top of whichever set was found and in this fixed order, so rows must
    // spell them as "common+reward" or "ab+abtest". The concluded tournament with an empty
    // RewardInfo expects plain "common", while the one that pays four spoons expects
    // "common+reward".
    for (const char* own : {"reward", "abtest"}) {
      if (data.contains(own)) set += std::string("+") + own;
    }
    return set;
  }
};

// Each report names what happened in its own words: its name and three details, with the group set of its family
// and, for the economy, what was spent, what was collected and whether a store was paid.
TEST_F(StatisticsTest, EachReportNamesWhatHappenedInItsOwnWords) {
  // The PurchaseReal row fetches p5 by name and passes on its product id, and the event is
  // expected under the purchase's name p5, not under spoons_5. The file is added before the
  // campaign starts so that the config is there to be read.
  AddFile("Configs/Purchases/PurchasesConfig.xml", R"(<root>
    <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true"><reward real="5"/></purchase></root>)");
  // Intro has two steps, counted from zero in the call: Step_Tutorial with index 1 means the
  // second step and is reported as Intro_step2.
  StartCampaign("<tutorials><tutorial name='Intro'><step event='tap'/><step event='done'/></tutorial></tutorials>", {},
                "offers='false'");
  // Puts a sub-level in play so that level events carry the kitchen table SetOf looks for. Without
  // that table the progression rows that expect "level" would fall through to a later branch.
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  Controller_Statistics& stats = Stats();
  // One reward shared by reference among the rows that hand one out. Only the premium price is
  // set, so a reward told kind by kind comes down to a single event that collects spoons.
  RewardInfo spoons;
  spoons.Price.Real = 4;
  // The level passed in lies in Rome while the one in play lies in Paris, so a third detail of
  // Rome shows that the place comes from the argument. The second argument, which marks an
  // abandoned level, stays false, so win alone decides between "win" and "fail". The type decides
  // the name: ExtraMap gives "foodtruck", and the cast value 7 is expected as "normal".
  const auto finished = [&](LevelType type, bool win) {
    stats.SubLevelFinish(win, false, 0, {{"Rome", 0, 0, type}, 0}, 30, false);
  };
  // Each row stores its call as a function, so nothing is emitted while the table is built and the
  // loop decides when a report runs. Where something changes, the new value is the name and the
  // old one the third detail: TournamentMovePlayer(true, "1", "2") expects 2, league_promotion and
  // 1. Places given from zero are told from one, so LevelProgress on Paris(0, 1) expects
  // Level_2_complete.
  const struct {
    std::function<void()> report;
    const char *name, *details1, *details2, *details3, *set;
    // The defaults let a row end after its group set. They are compared for economy sets only; the
    // battle pass reward row relies on them and expects a transaction with both texts empty.
    const char *spend = "", *collect = "";
    bool iap = false;
  } cases[] = {
      // Spoons spent: each was bought in the game's own shop.
      {[&] { stats.BuyOneBooster("Freeze", 5); }, "Freeze", "economy", "premium_currency_spend", "boosts", "economy",
       "spoons", "Freeze", true},
      {[&] { stats.BuyBoosterPack("big", "Freeze", 9); }, "big", "economy", "premium_currency_spend", "boosts",
       "economy", "spoons", "Freeze", true},
      {[&] { stats.RestoreAllLives(6); }, "lives_restore", "economy", "premium_currency_spend", "lives_restore",
       "economy", "spoons", "", true},
      {[&] { stats.UpgradeFactory("Paris", 2, 10); }, "Paris", "economy", "premium_currency_spend", "factory_upgrade",
       "economy", "spoons", "", true},
      {[&] { stats.GrindLevelSpeedup("Paris", 5); }, "Paris", "economy", "premium_currency_spend",
       "grind_level_speedup", "economy", "spoons", "", true},
      {[&] { stats.KitchenUpgradeForReal("Grill", {"Paris", 0}, 7); }, "Grill", "economy", "premium_currency_spend",
       "kitchen_upgrade", "economy", "spoons", "", true},
      {[&] { stats.CakesSpeedup(3); }, "cakes_speedup", "economy", "premium_currency_spend", "cakes_speedup", "economy",
       "spoons", "", true},
      {[&] { stats.BuyBattlePass(); }, "buy_battle_pass", "economy", "", "", "economy", "spoons", "", true},
      // Currency collected.
      {[&] { stats.RewardVideoWinSoft({Paris(0, 0), 0}, 10); }, "success", "economy", "soft_currency_collect",
       "rewarded_video", "economy", "", "money"},
      {[&] { stats.PurchaseReal(Controller_Purchases::Instance()->GetPurchaseByName("p5", true)->ProductId); }, "p5",
       "economy", "premium_currency_collect", "store", "economy", "", "spoons", true},
      {[&] { stats.StoreSpoonCollect(2); }, "Premium", "economy", "premium_currency_collect", "rv_store_spoon",
       "economy", "", "spoons"},
      {[&] { stats.BillboardRewardReal(Paris(0, 1), 2); }, "billboard", "economy", "premium_currency_collect",
       "billboard_gifts", "economy", "", "spoons"},
      {[&] { stats.LevelRewardReal({Paris(0, 1), 0}, 3); }, "success", "economy", "premium_currency_collect",
       "level_reward", "economy", "", "spoons"},
      {[&] { stats.EventWinReal("Truck", 3); }, "collect", "economy", "premium_currency_collect", "Truck", "economy",
       "", "spoons"},
      {[&] { stats.CharityEventReal("Charity", 3); }, "collect", "economy", "premium_currency_collect", "Charity",
       "economy", "", "spoons"},
      {[&] { stats.UpgradableMapEventTokenReceived("Renovate", 4); }, "collect", "economy", "upgrade_token_received",
       "Renovate", "economy", "", "spoons"},
      {[&] { stats.UpgradableMapEventRenovation("Renovate", "Fountain", 4); }, "Fountain", "economy",
       "upgrade_token_spent", "Renovate", "economy", "", "spoons"},
      {[&] { stats.UpgradableMapEventRenovationPremium("Renovate", "Fountain", 4); }, "Fountain", "economy",
       "upgrade_spoon_spent", "Renovate", "economy", "", "spoons"},
      // Items spent and collected.
      {[&] { stats.UseCake(); }, "cupcakes", "economy", "items_spend", "cupcakes", "economy", "Cakes", ""},
      {[&] { stats.UseBooster(BoosterName::Freeze); }, "Freeze", "economy", "items_spend", "boosts", "economy",
       "Freeze", ""},
      {[&] { stats.ActivateTimedBooster(BoosterName::EcoFood, 60); }, "EcoFood", "economy", "items_spend_timed",
       "boosts", "economy", "EcoFood", ""},
      {[&] { stats.RvSecondChanceSpend({Paris(0, 0), 0}); }, "SecondChance", "economy", "items_spend", "rv_dier_jihui",
       "economy", "dier_jihui", "", true},
      {[&] { stats.RvSecondChancePossibleCollect({Paris(0, 0), 0}); }, "SecondChance", "economy", "items_collect",
       "rv_dier_jihui", "economy", "", "dier_jihui"},
      {[&] { stats.GetCakes("Paris", 1, 2); }, "cupcakes", "economy", "items_collect", "factory_Paris", "economy", "",
       "Cakes"},
      {[&] { stats.GetTutorialBoosts(BoosterName::Freeze, 1); }, "Freeze", "economy", "items_collect", "tutorial",
       "economy", "", "Freeze"},
      {[&] { stats.GetNewBoosts(BoosterName::Freeze, 3); }, "Freeze", "economy", "items_collect", "new_boosts",
       "economy", "", "Freeze"},
      {[&] { stats.GetStoreBoosts("Freeze", 3); }, "Freeze", "economy", "items_collect", "store", "economy", "spoons",
       "Freeze"},
      {[&] { stats.GetSinglePackBoosts("Freeze", 1); }, "Freeze", "economy", "items_collect", "single_boost_pack",
       "economy", "spoons", "Freeze"},
      {[&] { stats.GetOneBoost("Freeze"); }, "Freeze", "economy", "items_collect", "one_boost", "economy", "spoons",
       "Freeze"},
      {[&] { stats.RewardVideoLiveCollect(1); }, "life", "economy", "items_collect", "rewarded_video", "economy", "",
       "live"},
      {[&] { stats.PurchaseBoosts("Freeze", 2, "p5"); }, "Freeze", "economy", "items_collect", "p5", "economy", "",
       "Freeze"},
      {[&] { stats.EventWinBooster("Truck", BoosterName::Freeze, 2); }, "Freeze", "economy", "items_collect", "Truck",
       "economy", "", "Freeze"},
      {[&] { stats.CharityEventBooster("Charity", BoosterName::Freeze, 1); }, "Freeze", "economy", "items_collect",
       "Charity", "economy", "", "Freeze"},
      {[&] { stats.ObtainReward_Battle_Pass(spoons); }, "battle_pass_get_reward", "economy", "items_collect", "",
       "economy+reward"},
      // A reward told kind by kind, at the place it was applied.
      {[&] { stats.TaskReward(spoons); }, "premium_currency", "economy", "premium_currency_collect", "daily_quest",
       "economy", "", "spoons"},
      {[&] { stats.DailyReward(spoons); }, "premium_currency", "economy", "premium_currency_collect", "daily_reward",
       "economy", "", "spoons"},
      {[&] { stats.QuarnetReward(spoons); }, "premium_currency", "economy", "premium_currency_collect", "quarnet",
       "economy", "", "spoons"},
      {[&] { stats.WelcomeBackReward(spoons); }, "premium_currency", "economy", "premium_currency_collect",
       "welcome_back_reward", "economy", "", "spoons"},
      {[&] { stats.AdventCalendarReward(spoons); }, "premium_currency", "economy", "premium_currency_collect",
       "advent_calendar_reward", "economy", "", "spoons"},
      {[&] { stats.InGameSaleBoostersPackReward(spoons); }, "premium_currency", "economy", "premium_currency_collect",
       "in_game_sale_pack", "economy", "", "spoons"},
      {[&] { stats.ChestsSpendReward(ChestName::Golden, spoons); }, "premium_currency", "economy",
       "premium_currency_collect", "Golden", "economy", "", "spoons"},
      {[&] { stats.AchievementReward("TipJar", 2, spoons); }, "TipJar", "economy", "premium_currency_collect",
       "achievement_reward", "economy", "", "spoons"},
      // Progression: a sub-level's end is named after the level's kind.
      {[&] { finished(LevelType::Normal, true); }, "normal", "progression", "win", "Rome", "level"},
      {[&] { finished(LevelType::Grind, false); }, "grinding", "progression", "fail", "Rome", "level"},
      {[&] { finished(LevelType::ExtraContent, true); }, "event", "progression", "win", "Rome", "level"},
      {[&] { finished(LevelType::FoodCourt, true); }, "foodcourt", "progression", "win", "Rome", "level"},
      {[&] { finished(LevelType::Diner, true); }, "diner", "progression", "win", "Rome", "level"},
      {[&] { finished(LevelType::ExtraMap, true); }, "foodtruck", "progression", "win", "Rome", "level"},
      {[&] { finished(static_cast<LevelType>(7), true); }, "normal", "progression", "win", "Rome", "level"},
      {[&] { stats.LevelProgress({Paris(0, 1), 0}); }, "gameplay", "progression", "Level_2_complete", "Paris", "level"},
      {[&] { stats.Step_Tutorial("Intro", 1); }, "Intro_step2", "tutorial", "tutorial", "tutorial", "common"},
      {[&] { stats.DailyTaskWin(TaskInfo(TaskInfo::Types::WinStreak, 3), 0, spoons); }, "daily_task_win", "progression",
       "daily_task_win", "win_in_row", "common+reward"},
      {[&] { stats.DailyRewardProgression(3, {spoons}); }, "daily_reward", "progression", "daily_reward", "3",
       "common+reward"},
      {[&] { stats.AdventCalendarRewardProgression(5, spoons); }, "advent_calendar_reward", "progression",
       "advent_calendar_reward", "5", "common+reward"},
      {[&] { stats.AchievementProgression("TipJar", 3, 1); }, "achievement_complete", "progression",
       "achievement_complete", "TipJar", "common"},
      {[&] { stats.UnlockReward_Battle_Passs(); }, "battle_pass_step_unlock", "progression", "step_unlock", "",
       "common"},
      // Tournaments.
      {[&] { stats.ConcludeTournament("Weekly", "g1", "top10", 3, 100, spoons); }, "top10", "tournament", "Weekly",
       "g1", "common+reward"},
      {[&] { stats.ConcludeTournament("Weekly", "g1", "rest", 30, 10, RewardInfo()); }, "rest", "tournament", "Weekly",
       "g1", "common"},
      {[&] { stats.TournamentMovePlayer(true, "1", "2"); }, "2", "tournament", "league_promotion", "1", "common"},
      {[&] { stats.TournamentMovePlayer(false, "2", "1"); }, "1", "tournament", "league_demotion", "2", "common"},
      {[&] { stats.TournamentChangeSubleague(true, "0", "1"); }, "1", "tournament", "subleague_promotion", "0",
       "common"},
      {[&] { stats.TournamentChangeSubleague(false, "3", "2"); }, "2", "tournament", "subleague_demotion", "3",
       "common"},
      {[&] { stats.TournamentChangeAvatar("chef_1", "chef_2"); }, "chef_2", "tournament", "avatar_change", "chef_1",
       "common"},
      // Screens, shop, offers and system.
      {[&] { stats.LoseSelectBooster("lose_offer", "video", "Freeze", "Waiter"); }, "video", "lose_offer", "Freeze",
       "Waiter", "common"},
      {[&] { stats.ContextOfferWindowHide("boosters", Controller_Statistics::ContextOfferDeclinedEventName); },
       "context_offer_declined", "contextoffer", "", "boosters", "contextoffer"},
      {[&] { stats.ContextOfferNotEnoughSpoons("boosters", "p5"); }, "not_enough_spoons", "contextoffer", "p5",
       "boosters", "contextoffer"},
      {[&] { stats.ShopWindowCloseEvent("bank", "map", "p5"); }, "p5", "store", "bank", "map", "common"},
      {[&] { stats.CloseShopWindow(false); }, "visit_shop_page", "screens", "bundles_shop_bank", "shop", "common"},
      {[&] { stats.CloseBankWindow(false); }, "visit_bank_page", "screens", "bundles_shop_bank", "bank", "common"},
      {[&] { stats.CloseBundlesWindow(false); }, "visit_bundles_page", "screens", "bundles_shop_bank", "bundles",
       "common"},
      {[&] { stats.CloseWindow_Pause(); }, "pause_window", "screens", "pause", "pause", "common"},
      {[&] { stats.ScreenshotOpen(); }, "screenshot", "UI", "screenshot_open", "", "common"},
      {[&] { stats.HudRefreshConfig(); }, "hud", "hudevents", "", "", "hud"},
      {[&] { stats.SwitchBundles("switch_to_hd", true); }, "switch_to_hd", "system", "settings", "", "common"},
      {[&] { stats.RequireUpdate(true, true); }, "retention", "require_update", "force_update", "with_notice",
       "common"},
      {[&] { stats.RequireUpdate(false, false); }, "retention", "require_update", "from_future", "without_notice",
       "common"},
      // Lives, rewarded videos and social.
      {[&] { stats.CollectLive(true); }, "collect", "lives", "", "friend", "common"},
      {[&] { stats.SendLive(false); }, "send", "lives", "", "chef", "common"},
      {[&] { stats.RequestLive(true, 2); }, "request", "lives", "", "friend", "common"},
      {[&] { stats.RewardVideoLivesSelectVideo(); }, "video_life", "rewarded_video", "video_life", "buy_life",
       "common"},
      {[&] { stats.RewardVideoLivesSelectBuy(); }, "buy_life", "rewarded_video", "video_life", "buy_life", "common"},
      {[&] { stats.RewardVideoLivesSelectClose(); }, "close", "rewarded_video", "video_life", "buy_life", "common"},
      {[&] { stats.RewardVideoWinSelectVideo(); }, "video_doublecoins", "rewarded_video", "video_doublecoins",
       "continue", "common"},
      {[&] { stats.RewardVideoWinSelectContinue(); }, "continue", "rewarded_video", "video_doublecoins", "continue",
       "common"},
      {[&] { stats.RewardVideoSpeedUpCake(5); }, "video_cake", "rewarded_video", "speed_up", "", "common"},
      {[&] { stats.RewardVideoForceRestoreCake(5); }, "video_cake", "rewarded_video", "force_restore", "", "common"},
      {[&] { stats.SocialRequestLive(); }, "send", "social", "share", "request_live", "common"},
      {[&] { stats.SocialSendLive(); }, "send", "social", "share", "send_live", "common"},
      {[&] { stats.SocialReceiveLive(); }, "receive", "social", "share", "receive_live", "common"},
      // A/B tests carry the player's group in the test.
      {[&] { stats.AddToABTest("menu", "b"); }, "", "abtest", "add", "menu", "ab+abtest"},
      {[&] { stats.RemoveFromABTest("menu", "b"); }, "", "abtest", "remove", "menu", "ab+abtest"},
  };
  for (const auto& c : cases) {
    // Names repeat between rows, as with premium_currency for several kinds of reward, so the
    // second and third details are needed to tell which row failed.
    SCOPED_TRACE(std::string(c.name) + " " + c.details2 + " " + c.details3);
    // A known event goes in ahead of each report. If the report emits nothing, the marker is still
    // the last event and the assertion below stops the test, instead of the row being compared
    // with what an earlier one left behind.
    stats.EmitEvent("marker", 0, 0, "", "", "");
    c.report();
    ASSERT_NE(stats.LastEvent().Name, "marker");
    // Refers into the recorder's own list, so it is read in full before the next pass emits again.
    // For a report that emits several events this is the last of them.
    const auto& event = stats.RecentEvents().back();
    EXPECT_EQ(event.Name, c.name);
    EXPECT_EQ(event.Details1, c.details1);
    EXPECT_EQ(event.Details2, c.details2);
    EXPECT_EQ(event.Details3, c.details3);
    EXPECT_EQ(SetOf(event.Json), c.set);
    // Matching the start of the text brings "economy+reward" into the transaction check as well.
    if (std::string_view(c.set).starts_with("economy")) {
      // Held by value because the parsed document is a temporary that is gone once this statement
      // ends.
      const JsonValue transaction = ParseJson(event.Json)["transaction"];
      EXPECT_EQ(transaction["spend"], c.spend);
      EXPECT_EQ(transaction["collect"], c.collect);
      // The flag travels as text and not as a JSON boolean. A row that leaves iap out expects "0".
      EXPECT_EQ(transaction["isIap"], c.iap ? "1" : "0");
    }
  }
  // The table ends with RemoveFromABTest, so this looks at that event: leaving a test still tells
  // which group the player was in. Comparing parsed values keeps spacing out of the check.
  EXPECT_EQ(ParseJson(stats.LastEventJson())["abtest"], JsonValue::parse(R"({"menu":"b"})"));

  // A sale pack is one pack report for each of its boosters; a product no purchase describes reports nothing.
  RewardInfo sale;
  // Two boosters must give two events, in the order of this list. The amounts 2 and 1 do not
  // multiply the reports.
  sale.Boosters = {{"Freeze", 2}, {"Waiter", 1}};
  stats.EmitEvent("marker", 0, 0, "", "", "");
  stats.BuyBoosterSalePack("sale", 9, sale);
  const auto& sent = stats.RecentEvents();
  // The marker in third place from the end proves that exactly two events followed it. This is an
  // assertion because the positions read next mean nothing if that count is off.
  ASSERT_EQ(sent[sent.size() - 3].Name, "marker");
  EXPECT_EQ(sent[sent.size() - 2].Name, "sale");
  EXPECT_EQ(ParseJson(sent[sent.size() - 2].Json)["transaction"]["collect"], "Freeze");
  EXPECT_EQ(sent.back().Name, "sale");
  EXPECT_EQ(ParseJson(sent.back().Json)["transaction"]["collect"], "Waiter");
  stats.EmitEvent("marker", 0, 0, "", "", "");
  // Both calls run after the same marker, so one check covers them: an event from either would
  // have taken its place as the last.
  stats.PurchaseReal({"spoons_unknown"});
  stats.Step_Tutorial("Nobody", 0);
  EXPECT_EQ(stats.LastEvent().Name, "marker") << "nothing for an unknown product or tutorial";
}

// Two counts move apart here: attempts kept under each sub-level's string id, and a running total.
// Starting and winning the first leaves no entry and a total of 1. Starting and losing the next
// leaves an entry of 1 and a total of 2, so a win never lowers the total.
TEST_F(StatisticsTest, AWonSubLevelForgetsItsAttemptsAndALostOneKeepsThem) {
  StartCampaign();
  const SubLevelId first{Paris(0, 0), 0};
  // Keeps the sub-level in play in step with the one reported, as Finish below names only the
  // level.
  Level().SetDebugCurSubLevelId(first);
  Stats().SubLevelStart(first);
  // Find gives null for a sub-level without an entry. Reading that as 0 makes a missing attempt
  // fail with a number instead of dereferencing null.
  EXPECT_EQ(Stats().LevelAttempts().Find(first.ToString()) ? *Stats().LevelAttempts().Find(first.ToString()) : 0, 1);
  Finish(Paris(0, 0), true);
  EXPECT_EQ(Stats().TotalAttempts(), 1);
  EXPECT_FALSE(Stats().LevelAttempts().Find(first.ToString())) << "a won sub-level has no entry";

  const SubLevelId next{Paris(0, 1), 0};
  Level().SetDebugCurSubLevelId(next);
  Stats().SubLevelStart(next);
  Finish(Paris(0, 1), false);
  // Stops the test when the entry is missing, because the next line dereferences it.
  ASSERT_TRUE(Stats().LevelAttempts().Find(next.ToString()));
  EXPECT_EQ(*Stats().LevelAttempts().Find(next.ToString()), 1);
  EXPECT_EQ(Stats().TotalAttempts(), 2);
}

// Seconds are gathered and added ten at a time, with the rest carried over. Running 25 adds 20 and
// keeps 5; 4 more make 9, which adds nothing; 2 more make 11, which adds 10 and keeps 1.
TEST_F(StatisticsTest, TimeInGameGrowsInWholeStepsOfTenSeconds) {
  StartCampaign();
  // Differences are compared, so time already counted at the start does not matter. A remainder
  // carried in would: with one second or more left over, the second check would see 30 and not 20.
  const uint64_t before = Stats().SecondsInGame();
  RunSeconds(25);
  EXPECT_EQ(Stats().SecondsInGame() - before, 20u) << "the last five wait for more";
  RunSeconds(4);
  EXPECT_EQ(Stats().SecondsInGame() - before, 20u);
  RunSeconds(2);
  EXPECT_EQ(Stats().SecondsInGame() - before, 30u);
}

// The test makes no save call and lets no time run before the restart, so the counters have to
// reach the saved state without help from the caller.
TEST_F(StatisticsTest, ABoosterUsedAndSpendingOnUpgradesOutlastAQuitStraightAfter) {
  StartCampaign();
  Stats().UseBooster(BoosterName::EcoFood);
  Stats().UseBooster(BoosterName::Friend);
  // Spending is kept by region and by currency. These 7 spoons go to the premium sum of region 0
  // in Paris and the 30 coins of the next line to its soft sum, and neither shows up in the other.
  Stats().KitchenUpgradeForReal("Grill", {"Paris", 0}, 7);
  Stats().UpgradeItem("Patty", 1, 30, {"Paris", 0});
  RestartCooking();
  // Stats() is asked again after the restart, so no reference to the instance is held across it.
  // One EcoFood and one Friend make the total of 2.
  EXPECT_EQ(Stats().BoostUsage(BoosterName::EcoFood), 1);
  EXPECT_EQ(Stats().GetTotalBoostUsage(), 2) << "the friend's booster counts though it reports nothing";
  EXPECT_EQ(Stats().PremiumSpentOnUpgrades({"Paris", 0}), 7);
  EXPECT_EQ(Stats().SoftSpentOnUpgrades({"Paris", 0}), 30);
}

// Load on an object already in use replaces its record and does not merge into it. The level start
// of 12 and the failed purchase spoons_1 are set first so that their return to -1 and to empty
// shows that values absent from the XML go back to defaults.
TEST_F(StatisticsTest, ASavedRecordLoadsWithItsDefaultsAndAnUnreadableCountAsZero) {
  StartCampaign();
  Stats().SetMostRecentLevelStart(12);
  Stats().AddLastFailedPurchase("");
  EXPECT_TRUE(Stats().LastFailedPurchase().empty()) << "an empty product changes nothing";
  Stats().AddLastFailedPurchase("spoons_1");
  EXPECT_EQ(Stats().LastFailedPurchase(), "spoons_1");
  // Recording a product also stamps a date. It is only compared with a default DateTime, so the
  // test depends on no particular time.
  EXPECT_NE(Stats().LastFailedPurchaseDate(), DateTime());

  const XmlDocument saved = XmlDocument::Parse(R"(<statistics time_in_game="70" total_attempts="x">
    <boost_usage name="EcoFood" value="3"/><boost_usage name="Freeze" value="many"/></statistics>)");
  // Load is given the statistics element itself, not the document node above it.
  Stats().Load(saved.Node().SelectFirstNode("statistics"));
  EXPECT_EQ(Stats().MostRecentLevelStart(), -1);
  EXPECT_EQ(Stats().SecondsInGame(), 70u);
  EXPECT_EQ(Stats().TotalAttempts(), 0) << "an unreadable count keeps what was there";
  // EcoFood brings 3, and Freeze, whose value cannot be read as a number, brings 0. One bad entry
  // does not spoil the one beside it.
  EXPECT_EQ(Stats().GetTotalBoostUsage(), 3);
  EXPECT_TRUE(Stats().LastFailedPurchase().empty());
}

TEST_F(StatisticsTest, EventsGoThroughWithSpacesAndAreDroppedWhileCheating) {
  StartCampaign();
  // The result tells whether the event was taken. A space in the name does not stop it, even
  // though ValidateParams on the next line refuses a set of texts in which one has a space.
  EXPECT_TRUE(Stats().EmitEvent("a name", 0, 0, "1.5", "", ""));
  EXPECT_FALSE(Controller_Statistics::ValidateParams("ok", "a b", "c", "d"));
  // Dots become underscores, which keeps the parts of an id apart. The social share row further
  // down expects the same change, from Truck.2 to Truck_2.
  EXPECT_EQ(Controller_Statistics::ConvertParam("Paris.0.1"), "Paris_0_1");
  // The returned object is kept until the test ends, and everything below expects cheating to be
  // on.
  const auto cheats = State().BeginCheatGroup();
  EXPECT_FALSE(Stats().EmitEvent("level", 0, 0, "", "", ""));
  // Cheating still counts what the segments read, but a finish returns before it clears the attempts.
  const SubLevelId played{Paris(0, 0), 0};
  // The start adds an attempt even now. The finish is a win, which would otherwise erase the
  // entry, so finding it afterwards shows that the clearing step was not reached.
  Stats().SubLevelStart(played);
  Stats().SubLevelFinish(true, false, 0, played, 30, false);
  EXPECT_TRUE(Stats().LevelAttempts().Find(played.ToString()));
  Stats().UseBooster(BoosterName::Freeze);
  Stats().KitchenUpgradeForReal("Grill", {"Paris", 0}, 7);
  Stats().UpgradeItem("Patty", 1, 30, {"Paris", 0});
  EXPECT_EQ(Stats().BoostUsage(BoosterName::Freeze), 1);
  EXPECT_EQ(Stats().PremiumSpentOnUpgrades({"Paris", 0}), 7);
  EXPECT_EQ(Stats().SoftSpentOnUpgrades({"Paris", 0}), 30);
  // This is the event from the top of the test, sent before cheating began. The booster, both
  // upgrades and the finish would each have replaced it had they been told.
  EXPECT_EQ(Stats().LastEvent().Name, "a name") << "and nothing is told";
}

TEST_F(StatisticsTest, AReplacementServesOnceAndASpecificPlacementHoldsTheCommonOnesBack) {
  StartCampaign();
  // One replacement is kept for each placement name, and a later one overwrites an earlier one, so
  // level_failed is never served. Reading it uses it up, and the second read gives back the name
  // that was asked for.
  Stats().ReplacePlacementNextTime("city_map", "level_failed");
  Stats().ReplacePlacementNextTime("city_map", "level_win");
  // Registered last to show that an empty name leaves the replacement waiting for city_map as it
  // was.
  Stats().ReplacePlacementNextTime("", "nothing");
  EXPECT_EQ(Stats().TryReplacePlacement("city_map"), "level_win");
  EXPECT_EQ(Stats().TryReplacePlacement("city_map"), "city_map");

  // Scheduling returns a function that lets the placement go later. Common placements are ignored
  // from this moment on, before that function is called.
  const auto release = Stats().ScheduleSpecificPlacement("Level_5-1_win");
  EXPECT_TRUE(Stats().IgnoreCommonPlacements());
  Stats().SetSuppressPlacement(true);
  // Called while placements are suppressed, this sends nothing and loses nothing: the placement
  // stays next and goes on holding back the common ones. Lifting the suppression below sends it
  // without a second call.
  release();
  EXPECT_EQ(Stats().NextSpecificPlacement(), "Level_5-1_win");
  EXPECT_TRUE(Stats().IgnoreCommonPlacements());
  EXPECT_TRUE(Stats().RecentPlacements().empty()) << "held back";
  Stats().SetSuppressPlacement(false);
  EXPECT_TRUE(Stats().NextSpecificPlacement().empty());
  EXPECT_FALSE(Stats().IgnoreCommonPlacements());
  // Comparing the whole list shows that the placement was sent once and that the city_map lookups
  // above recorded nothing.
  EXPECT_EQ(Stats().RecentPlacements(), std::vector<std::string>{"Level_5-1_win"}) << "let go";
}

// The balances report counts the levels behind the player's furthest whose recommended tier is passed.
TEST_F(StatisticsTest, TheCardsCountTheLevelsBehindTheFurthestPastTheirRecommendedTier) {
  StartCampaign();
  EXPECT_EQ(Stats().CardsNumber(), "0") << "nothing is behind the first level";
  Win(Paris(0, 0), 2);  // past the recommended second tier
  Win(Paris(0, 1));
  // The counts below rest on this: Paris(0, 0) and Paris(0, 1) are behind the furthest level, and
  // Paris(0, 2) is the furthest itself and is not counted. Paris(0, 1) has been won just once and
  // is not yet past its tier, which leaves 1.
  ASSERT_EQ(Campaign().MaxLevelId(), Paris(0, 2));
  EXPECT_EQ(Stats().CardsNumber(), "1");
  // A second win takes Paris(0, 1) past its recommended tier without moving the furthest level, so
  // the count goes from 1 to 2.
  Win(Paris(0, 1));
  EXPECT_EQ(Stats().CardsNumber(), "2");
  // Winning the furthest level both takes it past its tier and puts it behind a new furthest one.
  // Both are needed for the count to reach 3.
  Win(Paris(0, 2), 2);
  EXPECT_EQ(Stats().CardsNumber(), "3") << "the old furthest counts once it is behind";
}

// A reward is told kind by kind: coins, then each booster that gives at least one; an achievement's names its coins
// after itself.
TEST_F(StatisticsTest, ARewardIsToldKindByKindAndABoosterOfNoneIsLeftOut) {
  StartCampaign();
  RewardInfo reward;
  reward.Price.Gold = 50;
  // Sweets comes last with an amount of 0. Had it been told, it would be the newest event and push
  // the coins out of the last two, so the comparisons below would fail.
  reward.Boosters = {{"Freeze", 2}, {"Sweets", 0}};
  // The last two events told.
  const auto lastTwo = [] {
    const auto& events = Stats().RecentEvents();
    std::vector<std::string> names;
    // The size is unsigned, so subtracting 2 from a shorter list would wrap round to a huge index.
    // Fewer than two events are therefore read from the start.
    for (size_t i = events.size() < 2 ? 0 : events.size() - 2; i < events.size(); ++i)
      names.push_back(events[i].Name + "/" + events[i].Details3);
    return names;
  };
  Stats().TaskReward(reward);
  EXPECT_EQ(lastTwo(), (std::vector<std::string>{"soft_currency/daily_quest", "Freeze/daily_quest"}));
  // Only the coins event takes the achievement's name. The booster keeps its own, and the
  // achievement shows there just through the third detail.
  Stats().AchievementReward("TipJar", 1, reward);
  EXPECT_EQ(lastTwo(), (std::vector<std::string>{"TipJar/achievement_reward", "Freeze/achievement_reward"}));
}

TEST_F(StatisticsTest, EachBuilderNamesItsEventItsFamilyAndItsTransaction) {
  StartCampaign();
  // The abandoned level among the rows expects the "level" set, which SetOf recognises by the
  // kitchen table of a level in play.
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  // Unlike the first table, this one tells an event without a transaction from one whose texts are
  // empty: null means there must be no transaction at all, "" means the text must be there and
  // empty.
  struct Case {
    std::function<void()> report;
    const char* name;
    const char* details1;
    const char* details2;
    const char* details3;
    const char* set;
    // The transaction's "spend" and "collect"; null for an event without one.
    const char* spend = nullptr;
    const char* collect = nullptr;
  };
  Controller_Statistics& stats = Stats();
  // Region indices are told in two ways: a region's completion keeps the index as given, so
  // {"Paris", 1} ends in Paris_1, while the restaurant window tells the same region as 2. A lost
  // level names its coins "fail", and its kind picks between grind_level and level_reward. LargeFT
  // is expected as foodtruck, and a marathon passed false gets the ending _Consolation.
  const Case cases[] = {
      {[&] { stats.UseFriendBooster(true); }, "Friend_time", "economy", "items_spend", "boosts", "economy",
       "Friend_time", ""},
      {[&] { stats.UseFriendBooster(false); }, "Friend_customer", "economy", "items_spend", "boosts", "economy",
       "Friend_customer", ""},
      {[&] { stats.OfferwallRewardReal(5); }, "Offerwall", "economy", "premium_currency_collect", "store", "economy",
       "", "spoons"},
      {[&] { stats.RegionCompleteReal({"Paris", 0}, 5); }, "collect", "economy", "premium_currency_collect",
       "region_complete_Paris_0", "economy", "", "spoons"},
      {[&] { stats.RegionCompleteBooster({"Paris", 1}, "Freeze", 2); }, "Freeze", "economy", "items_collect",
       "region_complete_Paris_1", "economy", "", "Freeze"},
      {[&] { stats.ObtainBattlePassToken(BattlePass::ScoringEventType::FoodTruck, 10); }, "battle_pass_get_tokens",
       "economy", "items_collect", "FoodTruck", "economy", "", "battle_pass_token"},
      {[&] { stats.ChefCardReal("Soup", 2, "Leek"); }, "collect", "economy", "premium_currency_collect",
       "ChefCard_Soup_Leek", "economy", "", "spoons"},
      {[&] { stats.ChefCardBooster("Soup", "Freeze", 1, "Leek"); }, "Freeze", "economy", "items_collect",
       "ChefCard_Soup_Leek", "economy", "", "Freeze"},
      {[&] { stats.ChefCardScoreCollect({"Leek", 2, "AnyLevel"}); }, "AnyLevel", "signaturedish", "ingredient_collect",
       "Leek", "common"},
      {[&] { stats.ChefCardPrizeUnlock(5, "Leek"); }, "unlock", "signaturedish", "prize_unlock", "Leek", "common"},
      {[&] { stats.SocialShareCafe("Paris", 0); }, "send", "social", "share", "share_cafe_Paris_1", "common"},
      {[&] { stats.SocialShareEvent("F", "Truck.2"); }, "send", "social", "share", "share_F_Truck_2", "common"},
      {[&] { stats.FbLikeButtonEvent(); }, "fb_like", "social", "", "", "ab"},
      {[&] { stats.ScreenshotSave(); }, "screenshot", "UI", "screenshot_save", "", "common"},
      // Places in the details count from one.
      {[&] { stats.OpenWindow_Restaurant(3, 10, {"Paris", 1}); }, "new_restaurant", "screens", "new_cafe_check", "2",
       "common"},
      {[&] { stats.OpenWindow_Billboard(3, 10, Paris(0, 2)); }, "next_billboard", "screens", "next_billboard_check",
       "3", "common"},
      {[&] { stats.UpgradeItem("Stove", 1, 40, {"Paris", 1}); }, "Stove", "economy", "soft_currency_spend", "2",
       "economy", "money", ""},
      {[&] { stats.OpenBranch("LarkHollow", 4, 60); }, "LarkHollow", "economy", "soft_currency_spend", "5", "economy",
       "money", ""},
      {[&] { stats.LevelRewardSoft(false, false, {{"Paris", 0, 0, LevelType::Grind}, 0}, 20, 30); }, "fail", "economy",
       "soft_currency_collect", "grind_level", "economy", "", "money"},
      {[&] { stats.LevelRewardSoft(true, false, {Paris(0, 0), 0}, 20, 30); }, "success", "economy",
       "soft_currency_collect", "level_reward", "economy", "", "money"},
      {[&] { stats.SubLevelFinish(false, true, 0, {{"Paris", 0, 0, LevelType::LargeFT}, 0}, 30, false); }, "foodtruck",
       "progression", "abandon", "Paris", "level"},
      {[&] { stats.MarathonReal("Streak", false, 3); }, "collect", "economy", "premium_currency_collect",
       "Serve_Streak_Streak_Consolation", "economy", "", "spoons"},
      {[&] { stats.MarathonBooster("Streak", true, BoosterName::Freeze, 1); }, "Freeze", "economy", "items_collect",
       "Serve_Streak_Streak", "economy", "", "Freeze"},
      {[&] { stats.ChestsApplyShards(ChestName::Silver, "Truck", 2); }, "Silver", "economy", "shard_collect", "Truck",
       "economy", "Silver", ""},
      {[&] { stats.ChestsSpendShards(ChestName::Golden, 5); }, "Golden", "economy", "shard_spend", "shards", "economy",
       "Golden", ""},
  };
  for (const Case& c : cases) {
    c.report();
    const auto& sent = Stats().LastEvent();
    EXPECT_EQ(sent.Name, c.name);
    EXPECT_EQ(sent.Details1, c.details1) << c.name;
    EXPECT_EQ(sent.Details2, c.details2) << c.name;
    EXPECT_EQ(sent.Details3, c.details3) << c.name;
    const JsonValue data = ParseJson(sent.Json);
    // Even the A/B set, which has no location, must carry this table.
    EXPECT_TRUE(data.contains("standard")) << c.name;
    EXPECT_EQ(SetOf(sent.Json), c.set) << c.name;
    // The row ends here because a const lookup in nlohmann's JSON needs the key to exist. Only
    // spend is tested for null, so a row that gives spend has to give collect too.
    if (!c.spend) {
      EXPECT_FALSE(data.contains("transaction")) << c.name;
      continue;
    }
    EXPECT_EQ(data["transaction"]["spend"], c.spend) << c.name;
    EXPECT_EQ(data["transaction"]["collect"], c.collect) << c.name;
    // None of these rows stands for a store payment, so the flag is fixed here; the first table
    // covers the rows that expect "1".
    EXPECT_EQ(data["transaction"]["isIap"], "0") << c.name;
  }
  // Golden is the name left by the last row, so its staying there shows that this call emitted
  // nothing. UseFriendBooster is what tells the friend's booster, as Friend_time or
  // Friend_customer.
  stats.UseBooster(BoosterName::Friend);
  EXPECT_EQ(stats.LastEvent().Name, "Golden") << "the friend's booster is told by its own event";
  stats.FbLikeButtonEvent();
  EXPECT_FALSE(ParseJson(stats.LastEventJson()).contains("location")) << "the like carries the A/B set";
}

}  // namespace
