/*
 * Turns the game's current state into the JSON tables that statistics reports carry, one table per
 * group. Control enters through AddTableToData, which runs the group's CreateTable on a fresh
 * object and stores it under the group's table name if the call returns true. The groups hold no
 * game data of their own: they read it from controller singletons, test each for presence first,
 * and fall back to a placeholder, a missing key or no table at all. The user stats group also
 * keeps the last texts it made for level ids. The location group nests the user skill table inside
 * its own and borrows the streak helpers of the happy chef group, so changes there show up in both
 * tables.
 */
#include "cooking/state/messaging/statistics_groups.h"

#include <nlohmann/json.hpp>

#include "base/enum.h"
#include "base/format.h"
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/chef_card_config.h"
#include "cooking/state/config/happy_chef_config.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/state/config/sub_level_balance_info.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_offer_segments.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/clans/clan_records.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "framework/context/build_info_data.h"

namespace StatisticsGroups {

std::string ToString(uint32_t flag) {
  const auto group = static_cast<StatisticsGroup>(flag);
  return IsDefined(group) ? Factory_Statistics_Controller_Groups::ConvertToString(group) : "None";
}

uint32_t Parse(std::string_view text) {
  // Text that names no group falls back to StatisticsGroup::None before Bit is applied, so a
  // caller gets a value back and no error.
  return Bit(Factory_Statistics_Controller_Groups::TryParse(text, /*silent=*/true).value_or(StatisticsGroup::None));
}

}  // namespace StatisticsGroups

namespace {

std::string Text(int value) { return std::to_string(value); }

std::string DateText(DateTime date) { return date.ToString("yyyy-MM-dd"); }

/// Dates at the minimum mean "unknown" and are left out.
void AddDates(JsonValue& table, DateTime start, DateTime end) {
  if (start > DateTime::MinValue()) table["start_date"] = DateText(start);
  if (end > DateTime::MinValue()) table["end_date"] = DateText(end);
}

// Null stands both for no level controller and for a controller with no level running, so callers
// need a single test. The pointer is borrowed from the singleton.
const Controller_Level* ActiveLevel() {
  const auto& level = Controller_Level::Instance();
  return level && level->IsLevelActive() ? level.Get() : nullptr;
}

/// The level statistics of the running kitchen, if a kitchen runs.
const LevelStats* KitchenStats() {
  const auto& kitchen = Starter_Kitchen::Instance();
  return kitchen ? kitchen->CurStats().get() : nullptr;
}

/// The round of `value` to `digits` decimals, halves to even.
double Round(double value, int digits) {
  // Scales up, rounds to a whole number and scales back: 2.34567 to 4 digits goes through 23456.7
  // and 23457 to 2.3457. With 0 digits the scale is 1. nearbyint follows the current rounding
  // mode, whose default sends 2.5 to 2 and 3.5 to 4.
  const double scale = std::pow(10.0, digits);
  return std::nearbyint(value * scale) / scale;
}

/// A rounded figure as the reports write it: the shortest decimal text.
std::string DecimalText(double value) { return JsonValue(value).dump(); }

/// How the auto-balance set the running sub-level up, while it balances it.
void AddAutoBalance(JsonValue& table, const Controller_Level& level) {
  const auto& kitchen = Starter_Kitchen::Instance();
  const auto& balance = Controller_Auto_Balance::Instance();
  const SubLevelId& sub = level.CurSubLevelId();
  // Leaving here adds no key at all, so a report without "difficulty" means the sub-level was not
  // being auto-balanced.
  if (!kitchen || !balance || !balance->IsEnabledForSubLevel(sub)) return;
  const SubLevelBalanceInfo* info = level.CurSubLevelBalanceInfo();
  // The balance can be enabled while the level has no balance info. The difficulty is then
  // Unknown, and spawn, wait and combo are left out below.
  table["difficulty"] = EnumName(info ? info->BalanceType : SubLevelBalanceInfo::Type::Unknown);
  const double base = Controller_Auto_Balance::DiffValueBase, offset = Controller_Auto_Balance::DiffValueOffset;
  // Maps the difficulty value onto a falling scale: 100 when it equals the offset, 0 when it
  // equals base plus offset. With a base of 50 and an offset of 10, a value of 35 gives 100 / 50 *
  // 25 = 50. Holding base as a double keeps 100 / base from being an integer division. DecimalText
  // writes a double, so the text reads "50.0".
  table["design"] = DecimalText(std::nearbyint(100 / base * (base + offset - balance->GetDifficultyValue(sub))));
  const Generator_Level_Info& generator = kitchen->LevelInfoGenerator();
  table["density"] = DecimalText(Round(generator.Info().Density, 4));
  if (info) {
    table["spawn"] = DecimalText(Round(info->RegularSpawn.Sec(), 4));
    table["wait"] = DecimalText(Round(info->Wait.Sec(), 0));
    table["combo"] = std::to_string(info->Combo);
  }
  table["goal"] = std::to_string(generator.Info().Goal);
  table["tips"] = std::to_string(generator.CurTips());
  table["plus_goal"] = std::to_string(generator.Info().PlusGoal);
  table["customers"] = std::to_string(generator.CurVisitors());
  table["dishes"] = std::to_string(generator.CurFoods());
  // Not while the debug switch holds the adaptive values back: the kitchen then plays the classic ones.
  if (Distributor_Auto_Balance_Data::IsAdaptiveAutoBalanceEnabled(sub)) {
    const auto& adaptive = Controller_Adaptive_Auto_Balance::Instance();
    // Without the adaptive controller, or before it has a settled value for this sub-level, the
    // optional is empty and "densec" is left out rather than sent as zero.
    if (const auto denSec = adaptive ? adaptive->SettledDenSec(sub) : std::nullopt)
      table["densec"] = DecimalText(Round(*denSec, 4));
  }
  if (kitchen->MaxLevelTimer() > 0) table["level_time"] = DecimalText(Round(kitchen->MaxLevelTimer(), 2));
}

std::string LevelText(const LevelId& level) {
  // A level in a city that this build cannot show is reported as the last one it can.
  LevelId reported = level;
  const auto& city = Controller_City::Instance();
  if (city && !city->IsCityValid(level.RegionId().CityName())) {
    const LevelInfo* last = city->GetLastValidLevel();
    // The swap happens when the last valid level comes before the given one, so the reported
    // progress can be lowered but not raised.
    if (last && last->Id.IsLess(level)) reported = last->Id;
  }
  // GlobalIndex counts from zero and reports count from one: index 41 is written as "42".
  return Text(reported.GlobalIndex() + 1);
}

}  // namespace

void Group_I_Statistic::AddTableToData(JsonValue& data) {
  // The table is filled apart from data, so a CreateTable that gives up with false leaves nothing
  // half-written in the report. A table that is empty but returned with true is still stored, and
  // it replaces one already under the same name.
  JsonValue table = JsonValue::object();
  if (CreateTable(table)) data[TableName()] = std::move(table);
}

bool Group_Statistic_Standard::CreateTable(JsonValue& table) {
  table["client_version"] = Builder::BuildInfo::AppVersion();
  const auto& version = Controller_Version::Instance();
  table["content_version"] = version ? version->ContentVersion() : std::string();
  return true;
}

bool Group_Statistic_Location::CreateTable(JsonValue& table) {
  const Controller_Level* level = ActiveLevel();
  // With no running level this is a default id, so the map tests below can ask it without checking
  // for a level first.
  const SubLevelId sub = level ? level->CurSubLevelId() : SubLevelId();
  const auto& map = Controller_Map::Instance();
  const std::string city = map ? map->CurCityName() : std::string();
  // The location is settled by overwriting: first the city, then the extra map's event name, then
  // the food court. When more than one applies, the last one stands.
  std::string location = city;
  const auto& extraMap = Controller_Extra_Map::Instance();
  // Either the map being active or the running sub-level belonging to it is enough, so a level
  // played from the map still reports the event's location. The food court test below works the
  // same way.
  if (extraMap && (extraMap->IsMapActive() || sub.IsExtraMapSubLevel())) {
    location = extraMap->GetCurrentEventName(city);
  }
  const auto& foodCourt = Controller_Food_Court::Instance();
  if (foodCourt && (foodCourt->IsMapActive() || sub.IsFoodCourtSubLevel())) {
    location = foodCourt->CurEventName().empty() ? city : foodCourt->CurEventName();
  }
  table["location"] = location;

  if (level) {
    const LevelId& id = sub.LevelId();
    int number = id.LevelNumber();
    std::string levelText = Text(number);
    if (id.IsBranchLevel()) {
      // A branch level is written as city number, dot, place in the branch: city index 2 and
      // branch index 0 give "3.1". The number alone, here 3, goes into "overall_game_level" below.
      number = id.CityIndex() + 1;
      levelText = Format("{0}.{1}", number, id.IndexInBranch() + 1);
    } else if (id.IsFoodCourtLevel() && foodCourt) {
      // Food court levels are numbered on across regions: level number 3 in the region with index
      // 2 becomes 3 + 5 * 2 = 13.
      number = id.LevelNumber() + 5 * foodCourt->GetRegionIndex(id.RegionId());
      levelText = Text(number);
    }
    table["level"] = levelText;
    // Custom and branch levels use the number worked out above; the others use their one-based
    // place in the global order.
    table["overall_game_level"] = Text(id.IsCustomLevel() || id.IsBranchLevel() ? number : id.GlobalIndex() + 1);
    table["tier"] = Text(sub.SubLevelIndex() + 1);
    // The order of these tests matters: a grind level counts as "grinding" even during an extra
    // shift, and an extra shift on a branch level is not reported as "side".
    table["class"] = id.IsGrindLevel()            ? "grinding"
                     : level->IsLevelExtraShift() ? "extrashift"
                     : id.IsBranchLevel()         ? "side"
                                                  : "main";
    std::string type = "optional";
    if (sub.IsCustomSubLevel()) {
      type = id.IsBranchLevel() ? "optional" : "objective";
    } else if (const LevelInfo* info = level->CurLevelInfo()) {
      // A sub-level is an objective if it or a later one of the same level has a recommendation.
      // With three sub-levels and a recommendation on index 1, indexes 0 and 1 are "objective" and
      // index 2 stays "optional". Without level info the type also stays "optional".
      for (int index = info->SubLevelsCount() - 1; index >= sub.SubLevelIndex(); --index) {
        if (info->IsSubLevelHasRecommendation(index)) {
          type = "objective";
          break;
        }
      }
    }
    table["type"] = type;
    const auto& statistics = Controller_Statistics::Instance();
    if (statistics) {
      // Attempts are looked up by the text form of the sub-level id, so that form has to match the
      // one used when they were counted. With no entry the key is left out.
      if (const int* attempts = statistics->LevelAttempts().Find(sub.ToString())) table["attempts"] = Text(*attempts);
    }
    AddAutoBalance(table, *level);
    const auto& happyChef = Controller_Happy_Chef::Instance();
    if (happyChef && happyChef->IsEventActive() && happyChef->IsEnabledForLevelId(id)) {
      const int streak = Group_Statistic_Happy_Chef::Level();
      table["chefsweep_streak"] = Text(streak);
      const std::string effects = Group_Statistic_Happy_Chef::StepBonusNames(streak);
      if (!effects.empty()) table["chefsweep_effects"] = effects;
    }
  }
  // Adds a nested table to this one, not to the report's top level. It stands outside the level
  // block and its CreateTable returns true on each path, so the nested table is there even when no
  // level runs.
  Group_Statistic_Location_User_Skill().AddTableToData(table);
  return true;
}

bool Group_Statistic_Location_User_Skill::CreateTable(JsonValue& table) {
  const auto& kitchen = Starter_Kitchen::Instance();
  // Without a kitchen the table stays empty but is still reported.
  if (!kitchen) return true;
  const LevelStats* stats = kitchen->CurStats().get();
  for (int tier = 1; tier <= 3; ++tier) {
    // Tiers 1, 2 and 3 read the combo counts stored under 3, 4 and 5. A missing count, or missing
    // statistics, is written as "0", so the three keys are present whenever a kitchen exists.
    const int* count = stats ? stats->Combo.Find(tier + 2) : nullptr;
    table[Format("combo_tier{0}", tier)] = Text(count ? *count : 0);
  }
  table["combo_earned"] = Text(kitchen->ComboMoneyCount());
  const Generator_Level_Info& generator = kitchen->LevelInfoGenerator();
  table["combo_possible"] = Text(generator.GetMaxPossibleCombo(generator.CurFoods()));
  const Controller_Level* level = ActiveLevel();
  if (const RegionInfo* region = level ? level->CurRegionInfo() : nullptr) {
    // Written as a JSON number, unlike the text values beside it, and left out when no level runs
    // or its region has no info.
    table["combo_multiplier"] = Round(region->ComboRewardMultiplier, 2);
  }
  return true;
}

std::string Group_Statistic_User_Stats::LevelIdToText(const LevelId& level) {
  return level.IsExists() ? LevelText(level) : "---";
}

std::string Group_Statistic_User_Stats::SubLevelIdToText(const SubLevelId& subLevel, bool extraShift) {
  // Follows the same fallback as LevelText, but has to choose a sub-level for the substitute level
  // as well.
  if (!subLevel.IsExists()) return "---";
  SubLevelId reported = subLevel;
  const auto& city = Controller_City::Instance();
  if (city && !city->IsCityValid(subLevel.LevelId().RegionId().CityName())) {
    const LevelInfo* last = city->GetLastValidLevel();
    if (last && last->Id.IsLess(subLevel.LevelId())) {
      const auto& progress = Controller_Progress::Instance();
      // The sub-level of the original id means nothing in the substitute level, so the highest one
      // recorded there is taken, or index 0 without a progress controller.
      reported = SubLevelId(last->Id, progress ? progress->GetLevelMaxSubLevel(last->Id) : 0);
    }
  }
  // Both indexes count from zero: global index 9 with sub-level index 2 gives "10.3". An extra
  // shift is shown as one tier further, "10.4".
  return Format("{0}.{1}", reported.LevelId().GlobalIndex() + 1, reported.SubLevelIndex() + 1 + (extraShift ? 1 : 0));
}

const std::string& Group_Statistic_User_Stats::MaxLevelIdToText(const LevelId& level) {
  // The text is rebuilt if none has been made yet or if either comparison sees a different level.
  // The returned reference points at the cached member, so the next call with another level
  // changes what it reads; copy it to keep it.
  if (_maxLevelIdStr.empty() || !(level == _maxLevelId) || !level.EqualsTo(_maxLevelId)) {
    _maxLevelId = level;
    _maxLevelIdStr = LevelIdToText(level);
  }
  return _maxLevelIdStr;
}

const std::string& Group_Statistic_User_Stats::UnlockedMaxLevelIdToText(const LevelId& level) {
  if (_unlockedMaxLevelStr.empty() || !level.EqualsTo(_unlockMaxLevelId)) {
    _unlockMaxLevelId = level;
    _unlockedMaxLevelStr = LevelIdToText(level);
  }
  return _unlockedMaxLevelStr;
}

const std::string& Group_Statistic_User_Stats::LastSubLevelIdToText(const SubLevelId& subLevel) {
  if (_lastSubLevelStr.empty() || !(subLevel == _lastSubLevelId)) {
    _lastSubLevelId = subLevel;
    _lastSubLevelStr = SubLevelIdToText(subLevel, false);
  }
  return _lastSubLevelStr;
}

const std::string& Group_Statistic_User_Stats::CurSubLevelIdToText(const SubLevelId& subLevel, bool extraShift) {
  // The extra shift flag is part of the cache key because it changes the tier number: the same
  // sub-level with and without it gives two texts.
  if (_curSubLevelIdStr.empty() || !(subLevel == _curSubLevelId) || extraShift != _curSubLevelExtra) {
    _curSubLevelId = subLevel;
    _curSubLevelExtra = extraShift;
    _curSubLevelIdStr = SubLevelIdToText(subLevel, extraShift);
  }
  return _curSubLevelIdStr;
}

bool Group_Statistic_User_Stats::CreateTable(JsonValue& table) {
  const auto& progress = Controller_Progress::Instance();
  // A missing controller gives a placeholder instead of dropping the key, so the key set stays the
  // same from report to report, apart from "userlvl". The clan id uses "-1" where the others use
  // "---".
  table["max_level"] = progress ? MaxLevelIdToText(progress->StartedMaxLevelId()) : std::string("---");
  table["max_level_unlocked"] = progress ? UnlockedMaxLevelIdToText(progress->UnlockedMaxLevelId()) : "---";
  table["lastlevel"] = progress ? LastSubLevelIdToText(progress->LastFinishSubLevelId()) : "---";
  const auto& statistics = Controller_Statistics::Instance();
  table["timeplayed"] = statistics ? std::to_string(statistics->SecondsInGame()) : "---";
  const auto& adverts = Controller_Advertisement::Instance();
  const auto* adSegment = adverts ? adverts->GetCurSegmentInfo() : nullptr;
  table["adsegment"] = adSegment ? adSegment->Name : "---";
  const auto& offers = Controller_Offer_Segments::Instance();
  const auto* offerSegment = offers ? offers->CurrentSegment() : nullptr;
  table["offer_segment"] = offerSegment ? offerSegment->Name : "---";
  const auto& clans = Controller_Clans::Instance();
  const Controller_Clans::Clan clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  table["crew_id"] = clan ? clan->GroupId : "-1";
  if (const Controller_Level* level = ActiveLevel()) {
    table["userlvl"] = CurSubLevelIdToText(level->CurSubLevelId(), level->IsLevelExtraShift());
  }
  return true;
}

bool Group_Statistic_Spend::CreateTable(JsonValue& table) {
  const LevelStats* stats = KitchenStats();
  // No kitchen means no spend table at all. With a kitchen but nothing spent, the table is
  // reported empty.
  if (!Starter_Kitchen::Instance()) return false;
  if (stats && stats->SpentReal > 0) table["premium"] = {{"spoons", Text(stats->SpentReal)}};
  if (const Controller_Level* level = ActiveLevel()) {
    JsonValue used = JsonValue::object();
    JsonValue timed = JsonValue::object();
    for (const BoosterName booster : EnumValues<BoosterName>()) {
      // Immortality is kept out of both lists. Other boosters can appear in both: under "powerup"
      // with their use count, and under "powerup_timed" while their use is endless.
      if (booster == BoosterName::Immortality) continue;
      if (const int count = level->GetBoosterUseCount(booster); count > 0) used[EnumName(booster)] = Text(count);
      if (level->IsEndlessBoosterUse(booster)) timed[EnumName(booster)] = "1";
    }
    if (!used.empty()) table["powerup"] = std::move(used);
    if (!timed.empty()) table["powerup_timed"] = std::move(timed);
  }
  return true;
}

bool Group_Statistic_Closeness::CreateTable(JsonValue& table) {
  const Controller_Level* level = ActiveLevel();
  const auto& kitchen = Starter_Kitchen::Instance();
  // All four are needed before anything is written; if one is missing the whole table is dropped.
  if (!level || !kitchen || !kitchen->CurStats() || !level->CurSubLevelId().IsExists()) return false;
  const LevelStats& stats = *kitchen->CurStats();
  const SubLevelId& sub = level->CurSubLevelId();
  if (sub.IsGrindSubLevel()) {
    // Grind sub-levels are timed by their own timer, normal ones by the level timer, and other
    // kinds get no "timer" key. The value is cut down to whole units, 12.9 to 12, and written as a
    // number.
    table["timer"] = static_cast<int>(std::floor(kitchen->GrindTimer));
  } else if (sub.IsNormalSubLevel()) {
    table["timer"] = static_cast<int>(std::floor(kitchen->LevelTimer()));
  }
  if (!level->IsCurSubLevelInfoExist()) return true;
  for (const LevelTarget& target : level->CurSubLevelInfoTargets()) {
    // Each target is written as achieved and required amount: 30 tips out of 50 become "30,50".
    // The key depends on the type alone, so the later of two targets of one type would stand.
    const auto entry = [&](const char* key, int achieved) { table[key] = Format("{0},{1}", achieved, target.Count); };
    switch (target.Type) {
      case LevelTarget::Types::Tips: entry("tips", stats.Tips); break;
      case LevelTarget::Types::Money: entry("money", stats.TotalMoney); break;
      case LevelTarget::Types::Dishes: entry("dishes", stats.OrderCount); break;
      case LevelTarget::Types::Visitors: entry("customer_served", stats.VisitorCount); break;
      case LevelTarget::Types::Likes: entry("likes", stats.Likes); break;
      case LevelTarget::Types::Combo: entry("combo", stats.ComboMoney); break;
      default: entry("", 0); break;
    }
  }
  for (const LevelLimit& limit : level->CurSubLevelInfoLimits()) {
    // Limits reuse the pair format with a fixed 0 as the required amount, so two burnt dishes are
    // "2,0".
    const auto entry = [&](const char* key, int achieved) { table[key] = Format("{0},0", achieved); };
    switch (limit.Type) {
      case LevelLimit::Types::NotOvercook: entry("burnt", stats.OvercookCount); break;
      case LevelLimit::Types::DontUseTrash: entry("trash", stats.UseTrashCount); break;
      case LevelLimit::Types::DontUseBoosters: entry("booster", static_cast<int>(stats.UsedBoosters.size())); break;
      case LevelLimit::Types::NotAwayVisitors: entry("customer_lost", stats.AwayVisitorCount); break;
      // This entry is a flag, not a count of slips like its neighbours: "1,0" means no tap was out
      // of order, "0,0" means at least one was.
      case LevelLimit::Types::PerfectServing: entry("perfectserve", stats.TapNotInOrderCount == 0 ? 1 : 0); break;
      default: break;
    }
  }
  return true;
}

bool Group_Statistic_Food_Truck::CreateTable(JsonValue& table) {
  const Controller_Level* level = ActiveLevel();
  const auto& large = Controller_Large_FT::Instance();
  const bool largeActive = large && (large->IsMapActive() || (level && level->CurLevelId().IsLargeFTLevel()));
  if (largeActive) {
    const SteppedMapEventInfo* info = large->IsEventActive() ? large->CurEventInfo() : nullptr;
    // Once the large truck is chosen, missing event info drops the table; there is no fall back to
    // the small truck's event below.
    if (!info || info->Steps.empty()) return false;
    // The large truck's own run on the calendar; the small truck's could be running beside it.
    table["global_event"] = large->GetGlobalEventName();
    table["user_event"] = large->CurEventName();
    table["max_level"] = Text(large->StartedMaxLevel() + 1);
    // Starts at 1, so the first step gets no checkpoint. Three steps give checkpoint1 and
    // checkpoint2, and the last of these equals "total_levels".
    for (size_t step = 1; step < info->Steps.size(); ++step) {
      table[Format("checkpoint{0}", step)] = Text(info->Steps[step].LevelCount);
    }
    table["total_levels"] = Text(info->Steps.back().LevelCount);
    AddDates(table, large->GetCurrentEventStartTime(), large->GetCurrentEventEndTime());
    return true;
  }
  const auto& extraMap = Controller_Extra_Map::Instance();
  if (!extraMap || !extraMap->IsEventActive()) return false;
  table["global_event"] = extraMap->GetGlobalEventName();
  table["user_event"] = extraMap->CurEventName();
  AddDates(table, extraMap->GetCurrentEventStartTime(), extraMap->GetCurrentEventEndTime());
  return true;
}

bool Group_Statistic_Chef_Card::CreateTable(JsonValue& table) {
  const auto& chef = Controller_Chef_Card::Instance();
  if (!chef || !chef->IsCardActive()) return false;
  const ChefCardConfig::CardInfo* config = chef->CurrentCardConfig();
  const ChefCard::CardState* card = chef->GetCurrentCard();
  // Both are needed: the config supplies the dates and the card state supplies the name. A missing
  // dish further down just leaves the ingredient keys out.
  if (!config || !card) return false;
  table["event"] = card->Name;
  AddDates(table, config->Start, config->EndTime());
  if (const ChefCardConfig::DishInfo* dish = chef->CardDishInfo()) {
    // Ingredients are numbered from 1 in the dish's own order, and the number ties the name,
    // required and collected keys together.
    int number = 1;
    for (const ChefCardConfig::IngredientInfo& ingredient : dish->Ingredients()) {
      table[Format("ingredient{0}_name", number)] = ingredient.Name;
      table[Format("ingredient{0}_required", number)] = Text(ingredient.Count);
      table[Format("ingredient{0}_collected", number)] = Text(chef->GetIngredientCount(ingredient.Name));
      ++number;
    }
  }
  return true;
}

bool Group_Statistic_Diner::CreateTable(JsonValue& table) {
  const auto& diner = Controller_Diner::Instance();
  if (!diner || !diner->IsEventActive()) return false;
  std::string global;
  const auto& time = Controller_Time::Instance();
  // Server time decides which run is current; Clock::Now() stands in when there is no time
  // controller.
  const DateTime now = time ? time->ServerTime() : Clock::Now();
  if (const DinerConfig* config = diner->Config()) {
    // The later of two overlapping runs is the one a player meets.
    for (const SteppedMapEventInfo& event : config->Events) {
      // The start belongs to the run and the end does not, so of two runs that touch, one matches
      // at the boundary. The loop goes on after a match, which lets a later entry replace an
      // earlier one; with no match the name stays empty.
      if (event.Start <= now && now < event.EndTime()) global = event.Name;
    }
  }
  table["global_event"] = global;
  // Falls back to the last event's name when the current one is empty.
  table["user_event"] = !diner->CurEventName().empty() ? diner->CurEventName() : diner->LastEventName();
  const LevelId& current = diner->CurLevelId();
  if (current.IsExists()) {
    table["city"] = current.RegionId().CityName();
    table["restaurant"] = current.RegionId().RegionIndex();
  }
  AddDates(table, diner->GetCurrentEventStartTime(), diner->GetCurrentEventEndTime());
  table["max_level"] = diner->CurProgressLevel();
  const SteppedMapEventInfo* info = diner->CurEventInfo();
  table["total_levels"] = info && !info->Steps.empty() ? info->Steps.back().LevelCount : 0;
  return true;
}

int Group_Statistic_Happy_Chef::Level() {
  const auto& happyChef = Controller_Happy_Chef::Instance();
  if (!happyChef) return 0;
  const Controller_Level* level = ActiveLevel();
  // While a kitchen runs on a level that counts for the event, the streak comes from
  // LastProgressValue; elsewhere it is CurrentProgress. Both the location table and this group's
  // "bonus_level" go through here, so they agree.
  if (Starter_Kitchen::Instance() && level && happyChef->IsEnabledForLevelId(level->CurLevelId())) {
    return happyChef->LastProgressValue();
  }
  return happyChef->CurrentProgress();
}

std::string Group_Statistic_Happy_Chef::BonusNames(const std::vector<HappyChefConfig::BonusInfo>& bonuses) {
  std::string names;
  for (const HappyChefConfig::BonusInfo& bonus : bonuses) {
    std::string name = EnumName(bonus.BonusType);
    // For timed bonuses the five letters of "Timed" are cut off and the duration put in front: a
    // type named TimedFoo with duration 300 becomes "300_sec_foo" after lowercasing. Two bonuses
    // are joined as "a_plus_b".
    if (name.starts_with("Timed")) name = Format("{0}_sec_{1}", bonus.Duration, name.substr(5));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!names.empty()) names += "_plus_";
    names += name;
  }
  return names;
}

std::string Group_Statistic_Happy_Chef::StepBonusNames(int progress) {
  const auto& happyChef = Controller_Happy_Chef::Instance();
  const HappyChefConfig::EventInfo* info = happyChef ? happyChef->FindCurrentEventInfo() : nullptr;
  if (!info) return {};
  const HappyChefConfig::StepInfo* reached = nullptr;
  for (const HappyChefConfig::StepInfo& step : info->Steps) {
    // The last step whose goal is met wins, which relies on steps being listed by rising progress.
    // With goals 3, 5 and 7, a progress of 6 picks the step at 5. Below the first goal the result
    // is empty, and the location table then leaves the effects out.
    if (step.Progress <= progress) reached = &step;
  }
  return reached ? BonusNames(reached->Bonuses) : std::string();
}

bool Group_Statistic_Happy_Chef::CreateTable(JsonValue& table) {
  const auto& happyChef = Controller_Happy_Chef::Instance();
  const HappyChefConfig::EventInfo* info =
      happyChef && happyChef->IsEventActive() ? happyChef->FindCurrentEventInfo() : nullptr;
  if (!info) return false;
  table["event"] = info->Name;
  AddDates(table, info->Start, info->EndTime());
  for (const HappyChefConfig::StepInfo& step : info->Steps) {
    // Keys are numbered from the step's own zero-based index, not from its place in the loop, so
    // index 0 fills "bonus1_desc" and "bonus1_goal".
    table[Format("bonus{0}_desc", step.Index + 1)] = BonusNames(step.Bonuses);
    table[Format("bonus{0}_goal", step.Index + 1)] = Text(step.Progress);
  }
  table["bonus_level"] = Text(Level());
  return true;
}

bool Group_Statistic_Hud::CreateTable(JsonValue& table) {
  const auto add = [&](const std::string& name, TimeDelta left) {
    // The event's name itself is the key and the minutes left are the value. An empty name means
    // nothing to show and is skipped. A repeated name overwrites the earlier timer.
    if (!name.empty()) table[name] = left.Minutes();
  };
  if (const auto& offer = Controller_Offer::Instance()) add(offer->CurrentOfferName(), offer->EventTimer());
  if (const auto& diner = Controller_Diner::Instance()) add(diner->CurEventName(), diner->EventTimer());
  if (const auto& extraMap = Controller_Extra_Map::Instance()) add(extraMap->CurEventName(), extraMap->EventTimer());
  if (const auto& large = Controller_Large_FT::Instance()) add(large->CurEventName(), large->EventTimer());
  if (const auto& marathon = Controller_Marathon::Instance()) add(marathon->CurEventName(), marathon->EventTimer());
  if (const auto& chef = Controller_Chef_Card::Instance()) {
    if (const ChefCard::CardState* card = chef->GetCurrentCard()) add(card->Name, chef->CardTimer());
  }
  if (const auto& happyChef = Controller_Happy_Chef::Instance()) {
    add(happyChef->CurrentEventName(), happyChef->EventTimer());
  }
  if (const auto& pass = Controller_Battle_Pass::Instance()) add(pass->CurEventName(), pass->EventTimer());
  if (const auto& sale = Controller_Sale::Instance()) {
    for (const std::string& bundle : sale->GetAvailableBundleSales()) {
      // Bundles come last and give way: if an event or an earlier bundle already holds that name,
      // its timer is kept.
      if (!table.contains(bundle)) add(bundle, sale->BundleSaleRemainingTime(bundle));
    }
  }
  return true;
}

bool Group_Statistic_Clan::CreateTable(JsonValue& table) {
  const auto& clans = Controller_Clans::Instance();
  const Controller_Clans::Clan clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  // In no clan the table is there and empty, so a report still says so.
  if (!clan) return true;
  table["id"] = clan->GroupId;
  table["name"] = clan->Name;
  table["isPublic"] = clan->IsOpenGroup ? "1" : "0";
  // Without summary data the minimum level counts as global index 0, so "min_city" is still
  // filled, with the city of the first level.
  const int minLevel = clan->SummaryData ? clan->SummaryData->minLevel : 0;
  table["min_city"] = LevelId::FromGlobalIndex(minLevel).RegionId().CityName();
  table["is_leader"] = clans->IsPlayerOwnClan(clan->GroupId);
  table["members"] = clan->MemberCount;
  table["weekly_score"] = clans->WeeklyScore();
  table["overall_score"] = clans->OverallScore();
  // The country code is optional within optional summary data; if either is missing the group is
  // an empty string.
  table["leaderboard_group"] =
      clan->SummaryData && clan->SummaryData->countryCode ? *clan->SummaryData->countryCode : std::string();
  return true;
}

bool Group_Statistic_Clans_Tournaments::CreateTable(JsonValue& table) {
  const auto& clans = Controller_Clans::Instance();
  const Controller_Clans::Clan clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  const auto& cups = Controller_Clans_Tournaments::Instance();
  if (!clan || !cups) return true;
  // An available tournament is preferred, then the last one. If there is neither, the name and the
  // two times are left out while the clan's own fields are still written.
  const ClansTournamentInfo* info = cups->FindAvailableEventInfo();
  if (!info) info = cups->GetLastTournamentInfo();
  if (info) table["name"] = info->Name;
  table["id"] = clan->GroupId;
  const Dto::StandardEventMetadata* metadata = cups->TryGetCurrentEventCloudData();
  table["league_id"] = metadata ? ToText(metadata->league) : "-1";
  table["group_size"] = clans->GetMaxMembersCount();
  const Dto::GroupEventData* current = cups->TryGetCurrentTournamentFromCloud();
  table["rank"] = current ? ToText(current->place) : "-1";
  // Stays -1 unless the cached country leaderboard ranks groups and lists this clan, so -1 means
  // the score is unknown, not zero.
  int64_t crewScore = -1;
  if (const Dto::GroupLeaderboard* board = clans->CachedLeaderboard(LeaderboardType::MyCountryClan);
      board && board->entryType == "GROUP") {
    for (const Dto::GroupLeaderboardScore& entry : board->leaderboard) {
      if (entry.groupId == clan->GroupId) crewScore = entry.score;
    }
  }
  table["crew_score"] = crewScore;
  table["player_score"] = cups->CurPlayerTournamentScore();
  if (info) {
    // Tournament times carry the time of day, unlike the day-only dates that AddDates writes, and
    // are not checked against the minimum date.
    table["start_time"] = info->Start.ToString("yyyy-MM-dd HH:mm:ss");
    table["end_time"] = info->EndTime().ToString("yyyy-MM-dd HH:mm:ss");
  }
  return true;
}
