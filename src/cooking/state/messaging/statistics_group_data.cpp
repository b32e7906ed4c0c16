// The group data of statistics events: which sub-tables a set selects, and the sub-tables that are routines of
// the controller rather than group classes.

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/math.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/config/tournament_configs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "ids/chest_name.h"
#include "ids/reward_info.h"

namespace {

// Counts go into most tables as decimal text rather than JSON numbers, so 5 is sent as "5".
// ConvertRewardToJsonData is an exception and stores its amounts unconverted.
std::string Text(int value) { return std::to_string(value); }
// Booleans are sent as the texts "1" and "0". The literals have static storage, so the returned
// pointer stays valid.
const char* Flag(bool value) { return value ? "1" : "0"; }

// DateTime::MinValue() stands for an unset date. Each end is tested by itself, so a table may
// carry a start date without an end date, or neither, and a missing key means the date is unknown.
void AddDates(JsonValue& table, DateTime start, DateTime end) {
  if (start > DateTime::MinValue()) table["start_date"] = start.ToString("yyyy-MM-dd");
  if (end > DateTime::MinValue()) table["end_date"] = end.ToString("yyyy-MM-dd");
}

// Folds two cases into one null result: no level controller, and a controller whose level is not
// active. Callers need a single test before reading level data. The pointer is borrowed from the
// singleton, so use it at once and do not keep it.
const Controller_Level* ActiveLevel() {
  const auto& level = Controller_Level::Instance();
  return level && level->IsLevelActive() ? level.Get() : nullptr;
}

// Pairs a bit of the group set with the routine that writes its sub-table. Add is a plain function
// pointer, so a row can hold an AddGroup instantiation or a static member of
// Controller_Statistics, but not a member that needs an object. For the overloaded AddKitchenData
// this type picks the version that takes only the data.
struct GroupRow {
  uint32_t Flag;
  void (*Add)(JsonValue&);
};

// Gives a group class the plain signature GroupRow needs. Each instantiation has its own static
// object, built the first time its group is selected, so whatever the object holds carries over to
// the next event.
template <class Group>
void AddGroup(JsonValue& data) {
  // One object each, shared by every event: the user stats keep their texts between events.
  static Group group;
  group.AddTableToData(data);
}

/// The sub-tables in the order the reports list them. Collect, LunchRush and ContextOffer select nothing.
const GroupRow GroupTable[] = {
    {StatisticsGroups::Standard, &AddGroup<Group_Statistic_Standard>},
    {StatisticsGroups::Location, &AddGroup<Group_Statistic_Location>},
    {StatisticsGroups::UserStats, &AddGroup<Group_Statistic_User_Stats>},
    {StatisticsGroups::Balances, &Controller_Statistics::AddBalancesData},
    {StatisticsGroups::Spend, &AddGroup<Group_Statistic_Spend>},
    {StatisticsGroups::Kitchen, &Controller_Statistics::AddKitchenData},
    {StatisticsGroups::Flags, &Controller_Statistics::AddFlagsData},
    {StatisticsGroups::Closeness, &AddGroup<Group_Statistic_Closeness>},
    {StatisticsGroups::FoodTruck, &AddGroup<Group_Statistic_Food_Truck>},
    {StatisticsGroups::Quest, &Controller_Statistics::AddQuestData},
    {StatisticsGroups::FoodCourt, &Controller_Statistics::AddFoodCourtData},
    {StatisticsGroups::ExtraContentEvent, &Controller_Statistics::AddExtraContentEventData},
    {StatisticsGroups::Marathon, &Controller_Statistics::AddMarathonData},
    {StatisticsGroups::Tournament, &Controller_Statistics::AddTournamentData},
    {StatisticsGroups::ChefCard, &AddGroup<Group_Statistic_Chef_Card>},
    {StatisticsGroups::Diner, &AddGroup<Group_Statistic_Diner>},
    {StatisticsGroups::HappyChef, &AddGroup<Group_Statistic_Happy_Chef>},
    {StatisticsGroups::BattlePass, &Controller_Statistics::AddBattlePassData},
    {StatisticsGroups::Hud, &AddGroup<Group_Statistic_Hud>},
    {StatisticsGroups::Clans, &AddGroup<Group_Statistic_Clan>},
    {StatisticsGroups::ClansTournaments, &AddGroup<Group_Statistic_Clans_Tournaments>},
};

}  // namespace

// Without an Owner the answer is false, so statistics are then collected as in normal play.
bool Controller_Statistics::IsCheatMode() const { return Owner && Owner->IsCheatMode(); }

// Builds the shared part of an event by walking GroupTable and running each row whose bit is set
// in groups. An empty optional means cheat mode and nothing else: a set that matches no row still
// returns an empty object. Callers must test the result before adding their own tables.
std::optional<JsonValue> Controller_Statistics::CreateJsonData(uint32_t groups) {
  if (IsCheatMode()) return std::nullopt;
  JsonValue data = JsonValue::object();
  for (const GroupRow& row : GroupTable) {
    if (groups & row.Flag) row.Add(data);
  }
  return data;
}

// Takes the common set and puts the transaction table on top. In cheat mode the empty optional is
// passed through untouched, so the caller has one test for "send nothing".
std::optional<JsonValue> Controller_Statistics::CreateEconomyGroupsData(std::string_view spend,
                                                                        std::string_view collect, bool iap) {
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::CommonSet);
  if (data) AddTransactionData(*data, spend, collect, iap);
  return data;
}

std::optional<JsonValue> Controller_Statistics::CreateAbTestGroupsData(std::string_view test, std::string_view group) {
  std::optional<JsonValue> data = CreateJsonData(StatisticsGroups::AbTestSet);
  if (data) AddAbTestData(*data, test, group);
  return data;
}

// A transaction counts as free only when nothing was spent and it is not an in-app purchase. An
// empty spend with iap set gives isIap "1" and isFree "0"; an empty spend without iap gives "0"
// and "1".
void Controller_Statistics::AddTransactionData(JsonValue& data, std::string_view spend, std::string_view collect,
                                               bool iap) {
  data["transaction"] = {
      {"spend", spend}, {"collect", collect}, {"isIap", Flag(iap)}, {"isFree", Flag(spend.empty() && !iap)}};
}

// The test name becomes the key and the group its value, so test "shop" with group "b" gives
// {"shop": "b"}. An empty test name leaves the abtest key out altogether.
void Controller_Statistics::AddAbTestData(JsonValue& data, std::string_view test, std::string_view group) {
  if (test.empty()) return;
  data["abtest"] = {{std::string(test), group}};
}

// Keeps only what the reward really grants: zero amounts and empty sections get no key. 50 gold
// and two of one booster give soft.money 50 and a powerup table with that booster at 2, without a
// premium section. A reward with nothing to report comes back as an empty object, not null.
JsonValue Controller_Statistics::ConvertRewardToJsonData(const RewardInfo& reward) {
  JsonValue table = JsonValue::object();
  if (reward.Price.Gold > 0) table["soft"] = {{"money", reward.Price.Gold}};
  if (reward.Price.Real > 0) table["premium"] = {{"spoons", reward.Price.Real}};
  JsonValue boosters = JsonValue::object();
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    // Immortality is left out here as in the other booster tables of this class. The name is
    // compared as text because the reward stores booster names rather than enum values. If a name
    // occurs twice, the later value replaces the earlier one.
    if (booster.Value >= 1 && booster.Name != EnumName(BoosterName::Immortality))
      boosters[booster.Name] = booster.Value;
  }
  if (!boosters.empty()) table["powerup"] = std::move(boosters);
  return table;
}

// The same converted reward is reported under both keys. Both are written even when the conversion
// is empty, whereas AddSubLevelFinishData drops empty sections.
void Controller_Statistics::AddRewardToData(JsonValue& data, const RewardInfo& reward) {
  const JsonValue converted = ConvertRewardToJsonData(reward);
  data["collect"] = converted;
  data["reward"] = converted;
}

// Leaves data untouched in cheat mode and when the kitchen or its current stats are missing. It
// tests cheat mode itself because it writes into a table handed in by the caller instead of going
// through CreateJsonData.
void Controller_Statistics::AddSubLevelFinishData(JsonValue& data) {
  const auto& kitchen = Starter_Kitchen::Instance();
  if (IsCheatMode() || !kitchen || !kitchen->CurStats()) return;
  const LevelStats& stats = *kitchen->CurStats();
  JsonValue collect = JsonValue::object();
  if (stats.CollectedReal > 0) collect["premium"] = {{"spoons", Text(stats.CollectedReal)}};
  // The sum decides for the three parts together, so if it is positive they are written side by
  // side, zeros included. With no base or combo money and 15 in tips, the section reads "0", "0"
  // and "15".
  if (stats.RewardMoney + stats.RewardComboMoney + stats.RewardTipsMoney > 0) {
    collect["soft"] = {{"money", Text(stats.RewardMoney)},
                       {"combomoney", Text(stats.RewardComboMoney)},
                       {"tipsmoney", Text(stats.RewardTipsMoney)}};
  }
  // Collected boosters are counted by the level controller, not by the kitchen stats, so this
  // section needs an active level. Without one the money and spoons are still reported.
  if (const Controller_Level* level = ActiveLevel()) {
    JsonValue boosters = JsonValue::object();
    for (const BoosterName booster : EnumValues<BoosterName>()) {
      if (booster == BoosterName::Immortality) continue;
      if (const int count = level->GetBoosterCollectedCount(booster); count > 0)
        boosters[EnumName(booster)] = Text(count);
    }
    if (!boosters.empty()) collect["powerup"] = std::move(boosters);
  }
  // The reward is narrower than collect: it has the base money without combo or tips, and
  // RewardReal in place of CollectedReal. Base 120 with combo 30 shows both amounts under collect
  // but only 120 under reward.
  JsonValue reward = JsonValue::object();
  if (stats.RewardReal > 0) reward["premium"] = {{"spoons", Text(stats.RewardReal)}};
  if (stats.RewardMoney > 0) reward["soft"] = {{"money", Text(stats.RewardMoney)}};
  if (!collect.empty()) data["collect"] = std::move(collect);
  if (!reward.empty()) data["reward"] = std::move(reward);
}

// A missing controller gives zeros or an empty sub-table instead of dropping the key, so the set
// of top-level keys in balances stays the same whatever is loaded.
void Controller_Statistics::AddBalancesData(JsonValue& data) {
  JsonValue balances = JsonValue::object();
  const auto& balance = Controller_Balance::Instance();
  balances["premium"] = {{"spoons", Text(balance ? balance->GetReal() : 0)}};
  balances["soft"] = {{"money", Text(balance ? balance->GetCurCityGold() : 0)}};
  JsonValue powerups = JsonValue::object();
  int total = 0;
  int cakes = 0;
  if (const auto& boosters = Controller_Boosters::Instance()) {
    for (const BoosterName booster : EnumValues<BoosterName>()) {
      if (booster == BoosterName::Immortality) continue;
      const int count = boosters->GetBoosterCount(booster);
      powerups[EnumName(booster)] = Text(count);
      // Cakes appear in the powerup table like the other boosters but are kept out of the total,
      // since they have their own cupcakes entry. With 3 cakes and 2 and 4 of two other boosters,
      // powerups is "6" and cupcakes is "3".
      if (booster == BoosterName::Cakes) {
        cakes = count;
      } else {
        total += count;
      }
    }
  }
  balances["powerup"] = std::move(powerups);
  balances["powerups"] = Text(total);
  balances["cupcakes"] = Text(cakes);
  // This routine is called through a plain function pointer and has no object of its own, so it
  // reaches the statistics controller through the singleton.
  const auto& statistics = Controller_Statistics::Instance();
  balances["cards"] = statistics ? statistics->CardsNumber() : std::string();
  const auto& lives = Controller_Lives::Instance();
  balances["lives"] = Text(lives ? lives->Lives() : 0);
  const auto& social = Controller_Social::Instance();
  balances["friends"] = Text(social ? static_cast<int>(social->UserFriends().size()) : 0);
  JsonValue shards = JsonValue::object();
  if (const auto& chests = Controller_Chests::Instance()) {
    for (const ChestName chest : EnumValues<ChestName>())
      shards[EnumName(chest)] = Format("{0}", chests->GetCurCount(chest));
  }
  balances["shards"] = std::move(shards);
  data["balances"] = std::move(balances);
}

// The version used by GroupTable: it takes the region from the running level and hands over to the
// overload below. With no active level, or no existing sub-level, the event gets no kitchen table.
void Controller_Statistics::AddKitchenData(JsonValue& data) {
  const Controller_Level* level = ActiveLevel();
  if (!level || !level->CurSubLevelId().IsExists()) return;
  AddKitchenData(data, level->CurRegionId());
}

// Works for a given region without needing an active level. Region indexes start at zero, so index
// 0 is reported as "Restaurant1". Missing controllers turn the counts into "0".
void Controller_Statistics::AddKitchenData(JsonValue& data, const RegionId& region) {
  const auto& upgrades = Controller_Upgrades::Instance();
  const auto& statistics = Controller_Statistics::Instance();
  data["kitchen"] = {{"name", Format("Restaurant{0}", region.RegionIndex() + 1)},
                     {"upgrades", Text(upgrades ? upgrades->GetUpgradesCount(region) : 0)},
                     {"possible", Text(upgrades ? upgrades->GetMaxUpgradesCount(region) : 0)},
                     {"spoons", Text(statistics ? statistics->PremiumSpentOnUpgrades(region) : 0)},
                     {"money", Text(statistics ? statistics->SoftSpentOnUpgrades(region) : 0)}};
}

// The first eight flags are present in each flags table, and a missing controller reads as "0".
// The null test must stay on the left of each && because it guards the call after it.
void Controller_Statistics::AddFlagsData(JsonValue& data) {
  JsonValue flags = JsonValue::object();
  const auto& social = Controller_Social::Instance();
  flags["isbrenk"] = Flag(social && social->IsLoggedInAsBrenkUser());
  flags["isfb"] = Flag(social && social->IsLoggedInAsUser());
  const auto& purchases = Controller_Purchases::Instance();
  flags["ispaying"] = Flag(purchases && purchases->TotalPurchases() > 0);
  const auto& immortality = Controller_Immortality::Instance();
  flags["unlimited_lives"] = Flag(immortality && immortality->IsImmortal());
  const auto& progress = Controller_Progress::Instance();
  flags["endofcontent"] = Flag(progress && progress->IsEndOfContentPlayer());
  const auto& tournament = Controller_Tournament::Instance();
  flags["tournament"] = Flag(tournament && tournament->Available());
  const auto& chef = Controller_Chef_Card::Instance();
  flags["signaturedish"] = Flag(chef && chef->IsCardActive());
  const auto& clans = Controller_Clans::Instance();
  flags["iscrew"] = Flag(clans && clans->GetCurrentPlayerClan());
  // These flags describe the level being played and are left out when none is active. A missing
  // key therefore means "no level", while "0" means that the level lacks the property.
  if (const Controller_Level* level = ActiveLevel()) {
    const LevelId& id = level->CurLevelId();
    flags["is_jinde_piao"] = Flag(progress && progress->HasRecommendationForLevel(id));
    const auto& replay = Controller_Replay::Instance();
    flags["extra_shift"] = Flag(replay && replay->IsReplayableLevel(id));
    flags["eco_food"] = Flag(level->HasCurBooster(BoosterName::EcoFood));
    const auto& marathon = Controller_Marathon::Instance();
    flags["servestreak"] = Flag(marathon && marathon->IsLevelCorrect(id));
    const auto& city = Controller_City::Instance();
    // Difficulty is asked for the sub-level, while the neighbouring flags that take an id use the
    // level id.
    flags["hardlevel"] = Flag(city && city->IsSubLevelDifficult(level->CurSubLevelId()));
    const auto& happyChef = Controller_Happy_Chef::Instance();
    flags["chefsweep"] = Flag(happyChef && happyChef->IsEventActive() && happyChef->IsEnabledForLevelId(id));
  }
  data["flags"] = std::move(flags);
}

// The task-win event names a kind; the quest table also names where, what and whom, and calls likes a daily quest.
std::string Controller_Statistics::TaskTypeText(const TaskInfo& info, bool withDetails) {
  // Type alone decides which class info is cast to, without a runtime check, so a task's Type must
  // match its real class. A task type with no case here falls to the default and yields an empty
  // text.
  switch (info.Type) {
    case TaskInfo::Types::Visitor: {
      const auto& visitor = static_cast<const VisitorTaskInfo&>(info);
      // Any visitor task other than a city visitor is reported as serve_all, with or without
      // details, because it has no particular visitor to name.
      if (visitor.GetGenType() != VisitorTaskInfo::VisitorTypes::CityVisitor) return "serve_all";
      return withDetails ? Format("serve_customer,{0},{1}", visitor.CityName, visitor.VisitorName) : "serve_customer";
    }
    case TaskInfo::Types::Food:
      return withDetails ? Format("sell_dishes,{0}", static_cast<const FoodTaskInfo&>(info).Food) : "sell_dishes";
    case TaskInfo::Types::Like: return withDetails ? "daily_quest" : "likes";
    case TaskInfo::Types::Level: {
      const auto& level = static_cast<const LevelTaskInfo&>(info);
      if (level.GetGenType() != LevelTaskInfo::LevelTypes::City) return "shifts";
      return withDetails ? Format("shifts_city,{0}", level.CityName) : "shifts_city";
    }
    case TaskInfo::Types::WinStreak: return "win_in_row";
    case TaskInfo::Types::FacebookLogin: return "facebook_login";
    case TaskInfo::Types::BattlePass: return "battlepass";
    case TaskInfo::Types::ChefCard: return "chefcard";
    case TaskInfo::Types::ClanHelp: return "clan_help";
    case TaskInfo::Types::ClanJoin: return "clan_join";
    case TaskInfo::Types::EventLevel: return "event_level";
    case TaskInfo::Types::ChestTicket: return "chest_ticket";
    default: return {};
  }
}

// Lists the open tasks by tier. The quest key is written even when there are no tasks, as an empty
// object, unlike the event tables, which are left out when their event is absent.
void Controller_Statistics::AddQuestData(JsonValue& data) {
  JsonValue quest = JsonValue::object();
  if (const auto& tasks = Controller_Task::Instance()) {
    for (const auto& task : tasks->Tasks()) {
      // The null tests on task and Info come before the reads that depend on them. Tasks with an
      // empty id or of type None are skipped, so they do not take up a tier.
      if (!task || task->Id.IsEmpty() || !task->Info || task->Info->Type == TaskInfo::Types::None) continue;
      if (tasks->IsDoneAndNotRewardedAndTimeSpendTask(task->Id)) continue;
      // Levels count from zero and tiers from one, so level 0 becomes "tier1".
      const std::string key = Format("tier{0}", task->Id.Level + 1);
      // The first task that passes the filters holds the tier, and later ones of the same level
      // are dropped. The result therefore depends on the order of Tasks().
      if (quest.contains(key)) continue;
      JsonValue entry = JsonValue::object();
      // A type without a text leaves the name out, but progress and goal are still reported.
      if (std::string name = TaskTypeText(*task->Info, true); !name.empty()) entry["name"] = std::move(name);
      entry["progress"] = Text(task->Progress);
      entry["goal"] = Text(task->Target());
      quest[key] = std::move(entry);
    }
  }
  data["quest"] = std::move(quest);
}

// Needs only an event name, not a running event. An event that still has a name but is no longer
// active is reported without its dishes count.
void Controller_Statistics::AddFoodCourtData(JsonValue& data) {
  const auto& foodCourt = Controller_Food_Court::Instance();
  if (!foodCourt || foodCourt->CurEventName().empty()) return;
  JsonValue table = {{"event", foodCourt->CurEventName()}};
  const Controller_Level* level = ActiveLevel();
  // City and restaurant are added only when the level being played belongs to the food court;
  // otherwise they would describe a place outside the event.
  if (level && level->CurLevelId().IsFoodCourtLevel()) {
    table["city"] = level->CurCityName();
    table["restaurant"] = Text(level->CurRegionId().RegionIndex() + 1);
  }
  AddDates(table, foodCourt->GetCurrentEventStartTime(), foodCourt->GetCurrentEventEndTime());
  if (foodCourt->IsEventActive()) table["dishes"] = Text(foodCourt->Progress());
  data["foodcourt"] = std::move(table);
}

void Controller_Statistics::AddExtraContentEventData(JsonValue& data) {
  const auto& event = Controller_Extra_Content_Event::Instance();
  if (!event || !event->IsEventActive()) return;
  JsonValue table = {{"city", event->CurCityName()}};
  AddDates(table, event->GetCurrentEventStartTime(), event->GetCurrentEventEndTime());
  // Turns a zero-based level into the number reported: 4 is sent as "5".
  table["max_level"] = Text(event->StartedMaxLevel() + 1);
  data["eventcity"] = std::move(table);
}

// Reports nothing unless the event is active. Steps are zero-based, so tier1_goal reads step 0 and
// tier2_goal step 1, while the overall goal comes from CurMaxLevelCount.
void Controller_Statistics::AddMarathonData(JsonValue& data) {
  const auto& marathon = Controller_Marathon::Instance();
  if (!marathon || !marathon->IsEventActive()) return;
  JsonValue table = {{"event", Format("Serve_Streak_{0}", marathon->CurEventName())}};
  AddDates(table, marathon->GetCurrentEventStartTime(), marathon->GetCurrentEventEndTime());
  table["completed"] = Text(marathon->CurProgress());
  table["tier1_goal"] = Text(marathon->GetCurEventLevelCountAtStep(0));
  table["tier2_goal"] = Text(marathon->GetCurEventLevelCountAtStep(1));
  table["goal"] = Text(marathon->CurMaxLevelCount());
  data["servestreak"] = std::move(table);
}

void Controller_Statistics::AddBattlePassData(JsonValue& data) {
  const auto& pass = Controller_Battle_Pass::Instance();
  if (!pass || !pass->IsEventActive()) return;
  JsonValue table = {{"event", pass->CurEventName()}};
  AddDates(table, pass->GetCurrentEventStartTime(), pass->GetCurrentEventEndTime());
  // The index is sent as the controller gives it, without the shift by one used for restaurants
  // and max_level.
  table["step"] = Text(pass->GetNextRewardPointIndex());
  table["tokens"] = Text(pass->GetCurrentProgress());
  table["gold_pass"] = Flag(pass->IsPremiumActive());
  data["battlepass"] = std::move(table);
}

// "srv07-eu" gives "7" and "a123b" gives "23", because only the last two digits count. "srv07"
// ends in a digit and comes back whole, as do "x5b", with a single digit, and a name without
// digits.
std::string Controller_Statistics::ServerNumber(std::string_view serverName) {
  // The two digits just before the name's last run of non-digits; else the whole name.
  size_t end = serverName.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(serverName[end - 1]))) --end;
  // The test end < 2 must come before the read at end - 2: the index is unsigned and would wrap
  // around for a short name.
  if (end == serverName.size() || end < 2 || !std::isdigit(static_cast<unsigned char>(serverName[end - 2]))) {
    return std::string(serverName);
  }
  // Both characters are known to be digits here, so stoi cannot throw. Going through a number
  // drops a leading zero.
  return Text(std::stoi(std::string(serverName.substr(end - 2, 2))));
}

// The table is built locally and stored only by the last statement, so each early return leaves
// data as it was. A new required entry should follow the same pattern and return before that point
// when its value is missing.
void Controller_Statistics::AddTournamentData(JsonValue& data) {
  const auto& tournaments = Controller_Tournament::Instance();
  if (!tournaments || !tournaments->Available()) return;
  std::string name = tournaments->GetCurrentTournamentName();
  // With no current tournament, one that is ready to be completed is reported instead. The name
  // chosen here is the one passed to the later queries that take a name.
  if (name.empty()) name = tournaments->GetReadyToCompleteTournamentName();
  const TournamentInfo* info = name.empty() ? nullptr : tournaments->GetTournament(name);
  if (!info || info->Name.empty()) return;
  // Every entry or none: a half table would read as a different tournament.
  JsonValue table = {{"event", info->Name}};
  table["league_id"] = Text(tournaments->GetCurrentLeague(name));
  table["subleague_id"] = Text(tournaments->GetCurrentSubLeague());
  const std::string group = tournaments->GetGroupId(name);
  if (group.empty()) return;
  table["group_id"] = group;
  // The server number is optional: an empty server name omits this entry without giving up the
  // table.
  if (const std::string server = tournaments->GetServerName(name); !server.empty()) {
    table["server_number"] = ServerNumber(server);
  }
  table["group_size"] = Text(tournaments->GetTournamentGroupSize(name));
  // A rank of -1 means there is none and drops the whole table. The rank must be fetched before
  // the rank group, which is looked up from it.
  const int rank = tournaments->GetOrGenPlayerRank(name);
  if (rank == -1) return;
  table["rank"] = Text(rank);
  const std::string rankGroup = tournaments->GetPlayerRankGroup(rank, name);
  if (rankGroup.empty()) return;
  table["rank_group"] = rankGroup;
  table["score"] = Text(tournaments->GetPlayerLocalScore(name));
  const DateTime start = tournaments->GetTournamentStartTime(name);
  const DateTime end = tournaments->GetTournamentEndTime(name);
  // Both dates are required here, so AddDates, which skips an unset date and carries on, would not
  // do.
  if (start == DateTime::MinValue() || end == DateTime::MinValue()) return;
  table["start_date"] = start.ToString("yyyy-MM-dd");
  table["end_date"] = end.ToString("yyyy-MM-dd");
  if (tournaments->GetCurrentAvatar_Player().empty()) return;
  constexpr std::string_view Stamp = "yyyy-MM-dd HH:mm:ss";
  table["g_create_time"] = tournaments->GetTournamentGroupCreationTime(name).ToString(Stamp);
  table["g_rec_time"] = tournaments->GetTournamentGroupReceiveTime(name).ToString(Stamp);
  table["e_start_time"] = tournaments->GetTournamentActualStartTime(name).ToString(Stamp);
  // This flag is sent as "True" or "False", unlike the "1" and "0" that Flag gives elsewhere in
  // the same table.
  table["g_new_rec"] = tournaments->GetNewGroupReceiveFlag(name) ? "True" : "False";
  const AvatarId& avatar = tournaments->Avatar_Player();
  if (avatar.IsEmpty()) return;
  table["avatar"] = avatar.GetStringForStatistic();
  // Goals are an optional addition: when they are unavailable the table is still sent without
  // them. A missing goal is skipped and the others keep their numbers, so individual1_goal and
  // individual3_goal can appear without individual2_goal.
  if (tournaments->IsIndividualGoalsAvailable()) {
    // Each goal as the score it asks for and whether its prize is taken.
    const int max = tournaments->GetMaxIndividualScore(name);
    for (int index = 0; index < 3; ++index) {
      const auto goal = tournaments->GetIndividualRewardByIndex(name, index);
      if (!goal) continue;
      // The goal is a percentage of the maximum score, rounded up to a whole score. With 33
      // percent of 50 the product is 16.5 and the target 17; if that prize is already taken, the
      // entry reads "17,1".
      const int target = Math::CeilToInt(goal->RewardPercent * static_cast<float>(max) / 100);
      table[Format("individual{0}_goal", index + 1)] =
          Format("{0},{1}", target, Flag(tournaments->IsIndividualRewardPickedByIndex(name, index)));
    }
  }
  data["tournament"] = std::move(table);
}
