// The statistics reports that the cooking mode's features call right after what they report. Each builds its
// group data, names itself and goes through the emit routine, which delivers nothing.

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/social/clans/clan_records.h"
#include "cooking/state/social/controller_clans.h"
#include "ids/level_id.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"
#include "ids/sub_level_id.h"

namespace {

std::string Text(int value) { return std::to_string(value); }

/// Where lives came from: a friend, or the built-in chef.
const char* Source(bool fromFriend) { return fromFriend ? "friend" : "chef"; }

/// Empty when the player is in no clan, and then the clans' reports stay silent.
std::string CurrentClanId() {
  // Without a clans controller the player counts as being in no clan, so callers need no check of
  // their own.
  const auto& clans = Controller_Clans::Instance();
  const Controller_Clans::Clan clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  return clan ? clan->GroupId : std::string();
}

/// One reward for a day's several: prices added, boosters counted by name in first-seen order.
RewardInfo SumRewards(const std::vector<RewardInfo>& rewards) {
  const auto& progress = Controller_Progress::Instance();
  RewardInfo sum;
  // The sum takes the last city's name first, and each price is given that name before it is
  // added, so both sides of the addition name one city.
  sum.Price.CityName = progress ? progress->GetLastCityName() : std::string();
  for (const RewardInfo& reward : rewards) {
    sum.Price = sum.Price + reward.Price.ReplaceCity(sum.Price.CityName);
    for (const RewardBoosterInfo& booster : reward.Boosters) {
      // Zero and negative amounts are passed over, so they neither open an entry nor lower one
      // that is there.
      if (booster.Value <= 0) continue;
      // Adds to the booster's entry if there is one, else opens it: two A on one reward, then one
      // B and three A on the next, end as A 5, B 1.
      auto found = std::find_if(sum.Boosters.begin(), sum.Boosters.end(),
                                [&](const RewardBoosterInfo& entry) { return entry.Name == booster.Name; });
      if (found == sum.Boosters.end()) {
        sum.Boosters.emplace_back(booster.Name, booster.Value);
      } else {
        found->Value += booster.Value;
      }
    }
  }
  return sum;
}

}  // namespace

// Premium and soft currency spent

void Controller_Statistics::BuyOneBooster(std::string_view booster, int spoons) {
  // The shape that the economy reports share: the name says what moved, the value how much, and
  // the three details give "economy", the kind of movement and its source or use. The group data
  // takes what was given up, then what was gained, then the `iap` flag. In cheat mode that data
  // comes back empty and EmitEvent then does nothing, so the builders can pass it on unchecked.
  EmitEvent(booster, spoons, 0, "economy", "premium_currency_spend", "boosts",
            CreateEconomyGroupsData("spoons", booster, true));
}

void Controller_Statistics::BuyBoosterPack(std::string_view pack, std::string_view booster, int spoons) {
  // The event is named after the pack, and the booster shows up just in the group data.
  EmitEvent(pack, spoons, 0, "economy", "premium_currency_spend", "boosts",
            CreateEconomyGroupsData("spoons", booster, true));
}

void Controller_Statistics::BuyBoosterSalePack(std::string_view pack, int spoons, const RewardInfo& reward) {
  // Sends one event for each booster entry, and each carries the price of the whole pack: two
  // kinds for 50 spoons give two events of 50. How many of each booster came is not reported, and
  // a reward without boosters sends nothing.
  for (const RewardBoosterInfo& booster : reward.Boosters) BuyBoosterPack(pack, booster.Name, spoons);
}

void Controller_Statistics::RestoreAllLives(int spoons) {
  EmitEvent("lives_restore", spoons, 0, "economy", "premium_currency_spend", "lives_restore",
            CreateEconomyGroupsData("spoons", "", true));
}

void Controller_Statistics::UpgradeFactory(std::string_view cityName, int level, int spoons) {
  EmitEvent(cityName, spoons, level, "economy", "premium_currency_spend", "factory_upgrade",
            CreateEconomyGroupsData("spoons", "", true));
}

void Controller_Statistics::GrindLevelSpeedup(std::string_view cityName, int spoons) {
  EmitEvent(cityName, spoons, 0, "economy", "premium_currency_spend", "grind_level_speedup",
            CreateEconomyGroupsData("spoons", "", true));
}

// Currency collected

void Controller_Statistics::LevelRewardReal(const SubLevelId&, int spoons) {
  EmitEvent("success", spoons, 0, "economy", "premium_currency_collect", "level_reward",
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::LevelRewardSoft(bool win, bool, const SubLevelId& subLevel, int gold, int) {
  // A loss is reported too, with the gold it still gave: a lost grind sub-level with 30 gold goes
  // out as "fail", 30, "grind_level". The group data calls gold "money" and the premium currency
  // "spoons". Whether the player gave up, and the time taken, are not read.
  EmitEvent(win ? "success" : "fail", gold, 0, "economy", "soft_currency_collect",
            subLevel.IsGrindSubLevel() ? "grind_level" : "level_reward", CreateEconomyGroupsData("", "money", false));
}

void Controller_Statistics::BillboardRewardReal(const LevelId&, int spoons) {
  EmitEvent("billboard", spoons, 0, "economy", "premium_currency_collect", "billboard_gifts",
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::EventWinReal(std::string_view eventName, int spoons) {
  // The live event's own name fills the last detail, so the name slot holds a plain "collect" and
  // the reports of one event can be gathered by that detail.
  EmitEvent("collect", spoons, 0, "economy", "premium_currency_collect", eventName,
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::EventWinBooster(std::string_view eventName, BoosterName booster, int amount) {
  EmitEvent(EnumName(booster), amount, 0, "economy", "items_collect", eventName,
            CreateEconomyGroupsData("", EnumName(booster), false));
}

void Controller_Statistics::UpgradableMapEventTokenReceived(std::string_view eventName, int points) {
  EmitEvent("collect", points, 0, "economy", "upgrade_token_received", eventName,
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::UpgradableMapEventRenovation(std::string_view eventName, std::string_view item,
                                                         int points) {
  EmitEvent(item, points, 0, "economy", "upgrade_token_spent", eventName, CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::UpgradableMapEventRenovationPremium(std::string_view eventName, std::string_view item,
                                                                int spoons) {
  EmitEvent(item, spoons, 0, "economy", "upgrade_spoon_spent", eventName, CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::OfferwallRewardReal(int spoons) {
  EmitEvent("Offerwall", spoons, 0, "economy", "premium_currency_collect", "store",
            CreateEconomyGroupsData("", "spoons", false));
}

void Controller_Statistics::ChefCardReal(std::string_view card, int spoons, std::string_view ingredient) {
  // Card "Pie" with ingredient "Apple" gives "ChefCard_Pie_Apple". ChefCardBooster builds the same
  // text, so a prize's spoons and boosters can be matched by it; change both together.
  EmitEvent("collect", spoons, 0, "economy", "premium_currency_collect", Format("ChefCard_{0}_{1}", card, ingredient),
            CreateEconomyGroupsData("", "spoons", false));
}

// The region's own index, unlike the cafe share's, which counts from one.
void Controller_Statistics::RegionCompleteReal(const RegionId& region, int spoons) {
  // Region index 0 of city "Rome" gives "region_complete_Rome_0". RegionCompleteBooster uses the
  // same format, and the two have to agree for one region's rewards to be read together.
  EmitEvent("collect", spoons, 0, "economy", "premium_currency_collect",
            Format("region_complete_{0}_{1}", region.CityName(), region.RegionIndex()),
            CreateEconomyGroupsData("", "spoons", false));
}

// Items collected and spent

void Controller_Statistics::UseCake() {
  // One call stands for one cake. The event says "cupcakes" and the group data "Cakes"; GetCakes
  // uses the same pair for the collecting side.
  EmitEvent("cupcakes", 1, 0, "economy", "items_spend", "cupcakes", CreateEconomyGroupsData("Cakes", "", false));
}

// Both sides name the chest on the spend side, as the reports have always read them.
void Controller_Statistics::ChestsApplyShards(ChestName chest, std::string_view eventName, float amount) {
  // The event's value is a whole number, so the cast drops the fraction: 2.75 is reported as 2,
  // and 0.5 as 0, which still sends an event.
  EmitEvent(EnumName(chest), static_cast<int>(amount), 0, "economy", "shard_collect", eventName,
            CreateEconomyGroupsData(EnumName(chest), "", false));
}

void Controller_Statistics::ChestsSpendShards(ChestName chest, int target) {
  EmitEvent(EnumName(chest), target, 0, "economy", "shard_spend", "shards",
            CreateEconomyGroupsData(EnumName(chest), "", false));
}

void Controller_Statistics::UseFriendBooster(bool hasTimer) {
  // The kind of help is part of the name, and the same text serves as the event's name and as the
  // item spent, so the two cannot drift apart.
  const std::string name = Format("{0}_{1}", EnumName(BoosterName::Friend), hasTimer ? "time" : "customer");
  EmitEvent(name, 1, 0, "economy", "items_spend", "boosts", CreateEconomyGroupsData(name, "", false));
}

void Controller_Statistics::ActivateTimedBooster(BoosterName booster, int seconds) {
  // The value is a length in seconds, not a number of boosters; "items_spend_timed" keeps it apart
  // from the counts that go out under "items_spend".
  EmitEvent(EnumName(booster), seconds, 0, "economy", "items_spend_timed", "boosts",
            CreateEconomyGroupsData(EnumName(booster), "", false));
}

void Controller_Statistics::GetCakes(std::string_view cityName, int, int cakes) {
  // The factory's level is not read; the city in the last detail is what tells one factory's cakes
  // from another's.
  EmitEvent("cupcakes", cakes, 0, "economy", "items_collect", Format("factory_{0}", cityName),
            CreateEconomyGroupsData("", "Cakes", false));
}

void Controller_Statistics::GetTutorialBoosts(BoosterName booster, int count) {
  EmitEvent(EnumName(booster), count, 0, "economy", "items_collect", "tutorial",
            CreateEconomyGroupsData("", EnumName(booster), false));
}

void Controller_Statistics::GetNewBoosts(BoosterName booster, int count) {
  EmitEvent(EnumName(booster), count, 0, "economy", "items_collect", "new_boosts",
            CreateEconomyGroupsData("", EnumName(booster), false));
}

void Controller_Statistics::GetStoreBoosts(std::string_view booster, int count) {
  // The first argument goes out both as the event's name and as the item gained. This report, the
  // single pack's and the one-booster one also name spoons as given up, which the tutorial's and
  // the new boosters' reports do not.
  EmitEvent(booster, count, 0, "economy", "items_collect", "store", CreateEconomyGroupsData("spoons", booster, false));
}

void Controller_Statistics::GetSinglePackBoosts(std::string_view booster, int count) {
  EmitEvent(booster, count, 0, "economy", "items_collect", "single_boost_pack",
            CreateEconomyGroupsData("spoons", booster, false));
}

void Controller_Statistics::GetOneBoost(std::string_view booster) {
  EmitEvent(booster, 1, 0, "economy", "items_collect", "one_boost", CreateEconomyGroupsData("spoons", booster, false));
}

void Controller_Statistics::RewardVideoLiveCollect(int lives) {
  EmitEvent("life", lives, 0, "economy", "items_collect", "rewarded_video", CreateEconomyGroupsData("", "live", false));
}

void Controller_Statistics::ChefCardBooster(std::string_view card, std::string_view booster, int amount,
                                            std::string_view ingredient) {
  EmitEvent(booster, amount, 0, "economy", "items_collect", Format("ChefCard_{0}_{1}", card, ingredient),
            CreateEconomyGroupsData("", booster, false));
}

void Controller_Statistics::RegionCompleteBooster(const RegionId& region, std::string_view booster, int count) {
  EmitEvent(booster, count, 0, "economy", "items_collect",
            Format("region_complete_{0}_{1}", region.CityName(), region.RegionIndex()),
            CreateEconomyGroupsData("", booster, false));
}

void Controller_Statistics::AchievementReward(std::string_view name, int level, const RewardInfo& reward) {
  // A reward is split into one event for each part it holds, all under the achievement's name and
  // level: 5 spoons, no gold, and boosters with counts 2 and 0 give two events. A reward with
  // nothing in it sends none.
  if (reward.Price.Real > 0) {
    EmitEvent(name, reward.Price.Real, level, "economy", "premium_currency_collect", "achievement_reward",
              CreateEconomyGroupsData("", "spoons", false));
  }
  if (reward.Price.Gold > 0) {
    EmitEvent(name, reward.Price.Gold, level, "economy", "soft_currency_collect", "achievement_reward",
              CreateEconomyGroupsData("", "money", false));
  }
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    if (booster.Value < 1) continue;
    EmitEvent(booster.Name, booster.Value, level, "economy", "items_collect", "achievement_reward",
              CreateEconomyGroupsData("", booster.Name, false));
  }
}

// The chef's pass

void Controller_Statistics::BuyBattlePass() {
  EmitEvent("buy_battle_pass", 0, 0, "economy", "", "", CreateEconomyGroupsData("spoons", "", true));
}

void Controller_Statistics::ObtainReward_Battle_Pass(const RewardInfo& reward) {
  // The reward goes out whole, as one event. Neither side is named when the data is made, as
  // AddRewardToData then writes the full table into it. The data is missing in cheat mode, so it
  // has to be tested before it is dereferenced.
  std::optional<JsonValue> data = CreateEconomyGroupsData("", "", false);
  if (data) AddRewardToData(*data, reward);
  EmitEvent("battle_pass_get_reward", 0, 0, "economy", "items_collect", "", data);
}

void Controller_Statistics::ObtainBattlePassToken(BattlePass::ScoringEventType type, int amount) {
  EmitEvent("battle_pass_get_tokens", amount, 0, "economy", "items_collect", EnumName(type),
            CreateEconomyGroupsData("", "battle_pass_token", false));
}

void Controller_Statistics::UnlockReward_Battle_Passs() {
  EmitEvent("battle_pass_step_unlock", 0, 0, "progression", "step_unlock", "",
            CreateJsonData(StatisticsGroups::CommonSet));
}

// Progression

void Controller_Statistics::LevelProgress(const SubLevelId& subLevel) {
  // Reports a level once, however many sub-levels it has: only the normal sub-level with index 0
  // gets past this line. The others return before any data is built.
  if (subLevel.SubLevelIndex() != 0 || !subLevel.IsNormalSubLevel()) return;
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::LevelSet);
  if (data) AddSubLevelFinishData(*data);
  // Levels are numbered from one in the reports, so global index 0 becomes "Level_1_complete".
  EmitEvent("gameplay", 0, 0, "progression", Format("Level_{0}_complete", subLevel.LevelId().GlobalIndex() + 1),
            subLevel.LevelId().RegionId().CityName(), data);
}

void Controller_Statistics::Step_Tutorial(std::string_view name, int step) {
  const auto& defs = Controller_Defs::Instance();
  // A tutorial that the definitions do not list is not reported, nor is any while the definitions
  // are absent. Steps count from zero here and from one in the report: step 0 of "Intro" is
  // "Intro_step1".
  if (!defs || !defs->FindTutorialInfo(name)) return;
  EmitEvent(Format("{0}_step{1}", name, step + 1), 0, 0, "tutorial", "tutorial", "tutorial",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::DailyTaskWin(const TaskInfo& task, int, const RewardInfo& reward) {
  // Leaving here spares the work on the reward and the task's text, which EmitEvent would drop in
  // cheat mode anyway.
  if (IsCheatMode()) return;
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::CommonSet);
  if (data) AddRewardToData(*data, reward);
  // Without details the text gives the task's kind alone, so tasks of one kind are counted
  // together whatever their city, visitor or food.
  EmitEvent("daily_task_win", 0, 0, "progression", "daily_task_win", TaskTypeText(task, false), data);
}

void Controller_Statistics::DailyRewardProgression(int cycleDay, const std::vector<RewardInfo>& rewards) {
  if (IsCheatMode()) return;
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::CommonSet);
  // AddRewardToData takes a single reward and writes it under fixed keys, so the day's list is
  // summed into one before it is added.
  if (data) AddRewardToData(*data, SumRewards(rewards));
  EmitEvent("daily_reward", 0, 0, "progression", "daily_reward", Text(cycleDay), data);
}

void Controller_Statistics::AchievementProgression(std::string_view name, int value, int level) {
  EmitEvent("achievement_complete", value, level, "progression", "achievement_complete", name,
            CreateJsonData(StatisticsGroups::CommonSet));
}

// The chef card

void Controller_Statistics::ChefCardScoreCollect(const ChefCard::IngredientRewardState& drop) {
  // The place where the ingredient dropped names the event, and the ingredient itself goes in the
  // last detail.
  EmitEvent(drop.Location, drop.Count, 0, "signaturedish", "ingredient_collect", drop.Name,
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::ChefCardPrizeUnlock(int number, std::string_view ingredient) {
  EmitEvent("unlock", number, 0, "signaturedish", "prize_unlock", ingredient,
            CreateJsonData(StatisticsGroups::CommonSet));
}

// Tournaments

void Controller_Statistics::ConcludeTournament(std::string_view eventName, std::string_view groupId,
                                               std::string_view rankGroup, int rank, int score,
                                               const RewardInfo& reward) {
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::CommonSet);
  // An empty reward adds no table, so a player who won nothing is still reported, with the common
  // data alone.
  if (data && !reward.IsEmpty()) AddRewardToData(*data, reward);
  // The score goes in as the value and the rank as the level, the reverse of this method's own
  // order: rank 3 with 1200 points is sent as 1200, 3. Both are ints, so a swap would compile
  // unnoticed.
  EmitEvent(rankGroup, score, rank, "tournament", eventName, groupId, data);
}

void Controller_Statistics::TournamentMovePlayer(bool promoted, std::string_view oldLeague,
                                                 std::string_view newLeague) {
  // The event is named after the league the player enters, and the last detail holds the one left
  // behind. The sub-league and avatar reports put new and old in the same places.
  EmitEvent(newLeague, 0, 0, "tournament", promoted ? "league_promotion" : "league_demotion", oldLeague,
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::TournamentChangeSubleague(bool promoted, std::string_view oldSubleague,
                                                      std::string_view newSubleague) {
  EmitEvent(newSubleague, 0, 0, "tournament", promoted ? "subleague_promotion" : "subleague_demotion", oldSubleague,
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::TournamentChangeAvatar(std::string_view from, std::string_view to) {
  EmitEvent(to, 0, 0, "tournament", "avatar_change", from, CreateJsonData(StatisticsGroups::CommonSet));
}

// Clans: each names the player's clan, and is silent outside one.

void Controller_Statistics::EmitClanEvent(std::string_view details1, std::string_view details2,
                                          std::string_view details3, uint32_t groups, std::string_view name) {
  const std::string clan = CurrentClanId();
  // Checked before the group data is built, so a player outside a clan costs nothing more than the
  // lookup.
  if (clan.empty()) return;
  // The clan's id stands in when no name is given. EmitEvent takes views, so `clan` has to stay a
  // local that outlives the call.
  EmitEvent(name.empty() ? std::string_view(clan) : name, 0, 0, details1, details2, details3, CreateJsonData(groups));
}

void Controller_Statistics::ClansCreateRemove(std::string_view) {
  // The id passed in is not read, here or in the clan reports below; EmitClanEvent looks up the
  // player's clan at the moment of the call. The order therefore matters: report a new clan once
  // the player is in it, and a disbanded one before the player is out, or nothing is sent.
  // ClansJoinLeave follows the same rule for joining and leaving.
  EmitClanEvent("crew", "create_disband", "create_disband", StatisticsGroups::ClansSet);
}
void Controller_Statistics::ClansJoinLeave(std::string_view) {
  EmitClanEvent("crew", "join_leave", "join_leave", StatisticsGroups::ClansSet);
}
void Controller_Statistics::ClansKickPlayer(std::string_view) {
  EmitClanEvent("crew", "kick", "kick", StatisticsGroups::ClansSet);
}
void Controller_Statistics::ClansHelpRequest(std::string_view) {
  // Asking for, giving and collecting help share the first two details, and just the last one
  // tells them apart.
  EmitClanEvent("crew", "help", "Request", StatisticsGroups::ClansSet);
}
void Controller_Statistics::ClansHelpFill(std::string_view) {
  EmitClanEvent("crew", "help", "Fill", StatisticsGroups::ClansSet);
}
void Controller_Statistics::ClansHelpCollect(std::string_view) {
  EmitClanEvent("crew", "help", "Collect", StatisticsGroups::ClansSet);
}
void Controller_Statistics::ClansTournamentPostScores() {
  EmitClanEvent("crew_tournament", "post_scores", "post_scores", StatisticsGroups::ClansTournamentSet);
}
// Named after the tournament, though still only for a player in a clan.
void Controller_Statistics::ClansTournamentEnd(std::string_view tournamentName) {
  // EmitClanEvent takes an empty name to mean the clan's id, so without this return a nameless
  // tournament would be reported under the clan.
  if (tournamentName.empty()) return;
  EmitClanEvent("crew_tournament", "crew_tournament_end", "crew_tournament_end", StatisticsGroups::ClansTournamentSet,
                tournamentName);
}

// Screens, shop, offers and system

void Controller_Statistics::ContextOfferNotEnoughSpoons(std::string_view context, std::string_view purchase) {
  // The purchase comes before the context in the details, though the arguments arrive the other
  // way round.
  EmitEvent("not_enough_spoons", 0, 0, "contextoffer", purchase, context,
            CreateJsonData(StatisticsGroups::ContextOfferSet));
}

void Controller_Statistics::ShopWindowCloseEvent(std::string_view tab, std::string_view from,
                                                 std::string_view purchase) {
  // What was bought names the event; the tab and the place the player came from are its details.
  EmitEvent(purchase, 0, 0, "store", tab, from, CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::CloseShopWindow(bool) {
  // The shop, bank and bundles pages share "bundles_shop_bank", so their visits can be compared;
  // the name and the last detail say which page it was. Whether something was bought is not read
  // in these three.
  EmitEvent("visit_shop_page", 0, 0, "screens", "bundles_shop_bank", "shop",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::CloseBankWindow(bool) {
  EmitEvent("visit_bank_page", 0, 0, "screens", "bundles_shop_bank", "bank",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::CloseBundlesWindow(bool) {
  EmitEvent("visit_bundles_page", 0, 0, "screens", "bundles_shop_bank", "bundles",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::OpenWindow_Billboard(int, int, const LevelId& level) {
  // The counts the window shows are not read; the report holds just the level, numbered from one.
  EmitEvent("next_billboard", 0, 0, "screens", "next_billboard_check", Text(level.GlobalIndex() + 1),
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::OpenWindow_Restaurant(int, int, const RegionId& region) {
  // Uses the region's index across the whole game, plus one, and not the index within its city
  // that the region's completion reports use.
  EmitEvent("new_restaurant", 0, 0, "screens", "new_cafe_check", Text(region.GlobalIndex() + 1),
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::ScreenshotOpen() {
  EmitEvent("screenshot", 0, 0, "UI", "screenshot_open", "", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::ScreenshotSave() {
  EmitEvent("screenshot", 0, 0, "UI", "screenshot_save", "", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::HudRefreshConfig() {
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::HudSet);
  const auto& testing = Controller_Testing::Instance();
  // The running tests are added on top of the HUD's own set. Without a testing controller the
  // event still goes out, just without this part.
  if (data && testing) AddAbTestData(*data, testing->ActiveTestNames(), testing->ActiveTestGroups());
  EmitEvent("hud", 0, 0, "hudevents", "", "", data);
}

void Controller_Statistics::SwitchBundles(std::string_view eventName, bool) {
  EmitEvent(eventName, 0, 0, "system", "settings", "", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RequireUpdate(bool isDeprecated, bool withNotice) {
  // The event's name stays the same; the two flags give four combinations, spelled out in the last
  // two details.
  EmitEvent("retention", 0, 0, "require_update", isDeprecated ? "force_update" : "from_future",
            withNotice ? "with_notice" : "without_notice", CreateJsonData(StatisticsGroups::CommonSet));
}

// Lives, rewarded video and social

void Controller_Statistics::CollectLive(bool fromFriend) {
  // The last detail says whose life it was, "friend" or "chef". Of these three reports only the
  // request carries a count; collecting and sending leave the value at 0.
  EmitEvent("collect", 0, 0, "lives", "", Source(fromFriend), CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::SendLive(bool fromFriend) {
  EmitEvent("send", 0, 0, "lives", "", Source(fromFriend), CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RequestLive(bool fromFriend, int count) {
  EmitEvent("request", count, 0, "lives", "", Source(fromFriend), CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoLivesSelectVideo() {
  // The player's choice in the lives window is told by the event's name: "video_life", "buy_life"
  // or "close". The details are the same for all three choices, so "buy_life" in the last one does
  // not mean that a life was bought.
  EmitEvent("video_life", 0, 0, "rewarded_video", "video_life", "buy_life",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoLivesSelectBuy() {
  EmitEvent("buy_life", 0, 0, "rewarded_video", "video_life", "buy_life", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoLivesSelectClose() {
  EmitEvent("close", 0, 0, "rewarded_video", "video_life", "buy_life", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoSpeedUpCake(int minutesLeft) {
  // The value is the minutes that were left, not a number of cakes. The forced restore has the
  // same name and value and differs in its second detail.
  EmitEvent("video_cake", minutesLeft, 0, "rewarded_video", "speed_up", "",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::RewardVideoForceRestoreCake(int minutesLeft) {
  EmitEvent("video_cake", minutesLeft, 0, "rewarded_video", "force_restore", "",
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::SocialRequestLive() {
  // Asking for a life is itself a message sent, so it is a "send" like SocialSendLive, and the
  // last detail tells the two apart.
  EmitEvent("send", 0, 0, "social", "share", "request_live", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::SocialSendLive() {
  EmitEvent("send", 0, 0, "social", "share", "send_live", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::SocialReceiveLive() {
  EmitEvent("receive", 0, 0, "social", "share", "receive_live", CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::SocialShareEvent(std::string_view type, std::string_view eventName) {
  // Type "x" with event "Fair" gives "share_x_Fair". The road's own levels have no type, which
  // leaves two underscores in a row: "share__Fair".
  EmitEvent("send", 0, 0, "social", "share", Format("share_{0}_{1}", type, eventName),
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::SocialShareCafe(std::string_view cityName, int regionIndex) {
  // Cafes count from one here: index 0 in "Rome" gives "share_cafe_Rome_1", while the same
  // region's completion reports end in 0.
  EmitEvent("send", 0, 0, "social", "share", Format("share_cafe_{0}_{1}", cityName, regionIndex + 1),
            CreateJsonData(StatisticsGroups::CommonSet));
}

void Controller_Statistics::FbLikeButtonEvent() {
  // Takes the A/B test set in place of the common set that the other social reports use.
  EmitEvent("fb_like", 0, 0, "social", "", "", CreateJsonData(StatisticsGroups::AbTestSet));
}

// A/B tests

void Controller_Statistics::AddToABTest(std::string_view test, std::string_view group) {
  // The test is named in the last detail, but the player's group is found just in the group data.
  // Joining and leaving differ only in "add" and "remove".
  EmitEvent("", 0, 0, "abtest", "add", test, CreateAbTestGroupsData(test, group));
}

void Controller_Statistics::RemoveFromABTest(std::string_view test, std::string_view group) {
  EmitEvent("", 0, 0, "abtest", "remove", test, CreateAbTestGroupsData(test, group));
}
