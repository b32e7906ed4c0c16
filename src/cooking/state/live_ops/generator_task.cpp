/*
 * Makes the content of daily tasks: the rule to follow, the target, the city, region, customer or
 * dish, and the reward. A new task goes from the available rules to a weighted draw that favours
 * kinds not under way, and the chosen rule is then built into a task info; replacing a task reuses
 * the later steps and leaves its id and reward alone. The existing task list is read throughout,
 * for free ids, intervals and repeats, but is not changed here. A caller making several tasks must
 * therefore add each one to the list before asking for the next, or they may share an id and
 * repeat content.
 */
#include "cooking/state/live_ops/generator_task.h"

#include <algorithm>
#include <chrono>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_social.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

namespace {

using Types = TaskInfo::Types;

// Unknown text becomes None, which IsRuleAvailable turns down, so a rule of an unknown kind drops
// out of the draw.
Types ParseType(std::string_view text) { return EnumFactory<Types>::Parse(text, Types::None); }

bool IsCustomVisitorsOverride() {
  const auto& content = Controller_Custom_Content::Instance();
  return content && content->IsCustomVisitorsOverrideDefault();
}

}  // namespace

// Null until the definitions are loaded. Callers here each have a fallback for that: no rules, no
// chance of another city, or an empty reward.
const TaskParams* Generator_Task::Params() const {
  const auto& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() ? defs->TaskParams() : nullptr;
}

// Both ends are included, so 2 and 4 can give 2, 3 or 4.
int Generator_Task::RandomInt(int min, int max) {
  // The distribution requires min <= max and its behaviour is undefined otherwise, so a reversed
  // range is caught before it is built.
  if (max < min) {
    Log::TraceError(Tag_Cooking_Log::Task, "RandUtils. GetRandom. Wrong diapason!");
    return min;
  }
  return std::uniform_int_distribution<int>(min, max)(_random);
}

// The range is half open, from 0 up to but not including 1; the weighted draws compare strictly
// because of it.
float Generator_Task::Random01() { return std::uniform_real_distribution<float>(0, 1)(_random); }

// Finds the count range that applies to a rule at this task level, or null when the rule has none
// for the player yet. Null makes the rule unavailable.
const TaskCondition* Generator_Task::GetCurLevelCondition(int level, const TaskRule& rule) const {
  if (rule.Levels.empty()) return nullptr;
  // Levels past the end use the last entry and negative ones the first: with three entries, level
  // 5 reads index 2 and level -1 reads index 0. The empty check above matters, as size() - 1 would
  // wrap around on an empty list.
  const auto& entry = rule.Levels[std::clamp<size_t>(std::max(level, 0), 0, rule.Levels.size() - 1)];
  const auto& progress = Controller_Progress::Instance();
  const LevelId maxLevel = progress ? progress->MaxLevelId() : LevelId();
  const TaskCondition* found = nullptr;
  for (const TaskCondition& condition : entry.Conditions) {
    // There is no break, so the last matching condition wins. Conditions must be listed from the
    // earliest start level to the latest, with one that has no start level first as the default.
    if (!condition.StartLevel.IsExists() || condition.StartLevel.IsLessOrEquals(maxLevel)) found = &condition;
  }
  return found;
}

// Looks at tasks in any state, rewarded and failed ones too. Those without info or without a real
// start date are passed over, so they cannot hold up an interval.
const DailyTasks::TaskState* Generator_Task::GetLatestTask(Types type) const {
  const DailyTasks::TaskState* latest = nullptr;
  for (const auto& task : _state.Tasks) {
    if (!task->HasInfo() || task->Info->Type != type || task->StartDate <= DateTime::MinValue()) continue;
    if (!latest || task->StartDate > latest->StartDate) latest = task.get();
  }
  return latest;
}

// Counts what is still in the list, whatever its state; a task removed from the list no longer
// counts towards a rule's MaxRepeats.
int Generator_Task::GetTaskCountByType(Types type) const {
  return static_cast<int>(std::ranges::count_if(
      _state.Tasks, [type](const auto& task) { return task->HasInfo() && task->Info->Type == type; }));
}

bool Generator_Task::IsRuleAvailable(int level, const TaskRule& rule) const {
  const Types type = ParseType(rule.Type);
  // Dropping weights of zero or less keeps the sum in GetRandomRule positive.
  if (rule.Weight <= 0 || type == Types::None) return false;
  const TaskCondition* condition = GetCurLevelCondition(level, rule);
  // The cases below dereference the condition, so this check has to come first.
  if (!condition) return false;
  const auto& time = Controller_Time::Instance();
  const DateTime now = time ? time->TimeZoneTime() : DateTime();
  // MinInterval is in days, counted from the latest task's start date. With an interval of 2, a
  // task dated midnight on the 1st lets the rule back in at midnight on the 3rd. With no earlier
  // task of the kind, the interval counts as passed.
  const auto intervalPassed = [&](Types of) {
    const DailyTasks::TaskState* latest = GetLatestTask(of);
    return !latest || (now - latest->StartDate).TotalDays() >= rule.MinInterval;
  };
  switch (type) {
    // City customer tasks are held back while custom customers replace the default ones; other
    // customer rules are unaffected.
    case Types::Visitor:
      return EnumFactory<VisitorTaskInfo::VisitorTypes>::TryParse(rule.SubType, true) !=
                 VisitorTaskInfo::VisitorTypes::CityVisitor ||
             !IsCustomVisitorsOverride();
    // Pointless for a player who is already logged in. Otherwise it is limited both by the number
    // of such tasks in the list and by the interval.
    case Types::FacebookLogin: {
      const auto& social = Controller_Social::Instance();
      if (social && (social->IsFacebookLogged() || social->IsLoggedInAsBrenkUser())) return false;
      return GetTaskCountByType(type) < rule.MaxRepeats && intervalPassed(type);
    }
    // MinRequiredTime is in hours: the event must last at least that much longer, so that the
    // player has time for the task.
    case Types::BattlePass: {
      const auto& pass = Controller_Battle_Pass::Instance();
      return pass && pass->IsEventActive() &&
             (pass->GetCurrentEventEndTime() - OffTimer::CurrentTimeZoneTime()).TotalHours() >= rule.MinRequiredTime;
    }
    case Types::ChefCard: {
      const auto& chef = Controller_Chef_Card::Instance();
      const auto* card = chef ? chef->CurrentCardConfig() : nullptr;
      const auto* dish = card && chef->IsCardActive() ? chef->GetCardDishInfo(*card) : nullptr;
      if (!dish) return false;
      // Adds up what the card's dish still lacks. Needing 5 each of two ingredients and holding 3
      // and 1 gives 2 + 4 = 6, which allows a MaxCount of 6 but not 7. Comparing with MaxCount
      // rather than MinCount covers the highest target that RandomInt can draw.
      int missing = 0;
      for (const auto& ingredient : dish->Ingredients())
        missing += ingredient.Count - chef->GetIngredientCount(ingredient.Name);
      return missing >= condition->MaxCount &&
             (card->EndTime() - OffTimer::CurrentTimeZoneTime()).TotalHours() >= rule.MinRequiredTime;
    }
    case Types::ClanHelp: {
      const auto& clans = Controller_Clans::Instance();
      return clans && clans->IsAvailable() && clans->IsPlayerJoinedAnyClan();
    }
    // The reverse of the clan help case: joining makes sense only for a player outside a clan, and
    // is also spaced out by the interval.
    case Types::ClanJoin: {
      const auto& clans = Controller_Clans::Instance();
      return clans && clans->IsAvailable() && !clans->IsPlayerJoinedAnyClan() && intervalPassed(type);
    }
    // MaxCount is the highest target that can be drawn, so there must be at least that many event
    // levels left to win.
    case Types::EventLevel: return EventLevelsToWin(rule.MinRequiredTime) >= condition->MaxCount;
    case Types::ChestTicket: return !TicketLevels().empty();
    default: return true;
  }
}

// Gathers the playable levels whose highest sub-level is at least 1. Replayable levels are
// collected by the same call but are not part of the result.
std::vector<Ref<Level>> Generator_Task::TicketLevels() {
  std::vector<Ref<Level>> playable, replayable;
  Level::FindAccessibleLevels(playable, replayable);
  std::erase_if(playable, [](const Ref<Level>& level) {
    return Controller_Progress::Instance()->GetLevelMaxSubLevel(level->GetLevelId()) < 1;
  });
  return playable;
}

// Adds up the levels of the available events that still run for at least minHours. Without a clock
// the answer is 0, which rules out event tasks with a positive MaxCount.
int Generator_Task::EventLevelsToWin(int minHours) {
  const auto& time = Controller_Time::Instance();
  if (!time) return 0;
  const DateTime until = time->InterpolatedTime().AddHours(minHours);
  int levels = 0;
  // The cast to int cuts the fraction: for an event of 10 levels, a progress of 0 adds 10, while a
  // progress of 0.1 leaves 0.9, cut to 0, and adds nothing.
  for (const Handler_Base_Custom_Map* event : Handler_Map_Level::CustomMapHandlers()) {
    // An event already begun counts for nothing: only an untouched one has all its levels to win.
    if (event->IsAvailable() && event->CurEventEndTime() >= until)
      levels += event->TotalLevels() * static_cast<int>(1 - event->Progress());
  }
  return levels;
}

// The returned pointers refer to rules inside the loaded definitions and must not outlive them.
std::vector<const TaskRule*> Generator_Task::GetAvailableRules(int level) const {
  std::vector<const TaskRule*> rules;
  const TaskParams* params = Params();
  if (!params) return rules;
  for (const TaskRule& rule : params->Rules) {
    if (!IsRuleAvailable(level, rule)) continue;
    // An available forced rule is returned alone and discards the rules gathered so far. If
    // several are forced, the first in config order wins.
    if (rule.Forced) return {&rule};
    rules.push_back(&rule);
  }
  return rules;
}

// Numbering restarts at 1 once the task with id 1 has left the list; otherwise it goes on from the
// largest. Ids 4 and 5 give 1, and then 1, 4 and 5 give 6. Either way the result is not yet in the
// list.
int Generator_Task::NextId() const {
  if (_state.Tasks.empty()) return 1;
  int smallest = std::numeric_limits<int>::max(), largest = 0;
  for (const auto& task : _state.Tasks) {
    smallest = std::min(smallest, task->Id.Id);
    largest = std::max(largest, task->Id.Id);
  }
  return smallest > 1 ? 1 : largest + 1;
}

// The reward is drawn here and becomes part of the id, so later changes to the task's info do not
// alter it. Nothing is reserved: until the task is in the list, another call gives the same
// number.
TaskId Generator_Task::GetNewId(int level) {
  TaskId id;
  id.Id = NextId();
  id.Level = level;
  id.Reward = CreateRewardInfo(level);
  return id;
}

// Narrows the rules to kinds that are not already under way and that are not blocked by one that
// is. When a task in the list is being replaced, its own kind counts too, which steers the draw to
// a different one.
std::vector<const TaskRule*> Generator_Task::GetSelectableRules(const std::vector<const TaskRule*>& rules) const {
  std::set<Types> busy;
  for (const auto& task : _state.Tasks) {
    const bool inProgress =
        task->HasInfo() && task->Progress < task->Target() && task->Ready && !task->Rewarded && !task->Failed;
    // A task that is not ready yet keeps its kind busy whatever its progress. Once ready, it frees
    // the kind when it is done, failed or rewarded.
    if (task->HasInfo() && (!task->Ready || inProgress)) busy.insert(task->Info->Type);
  }
  std::vector<const TaskRule*> selectable;
  for (const TaskRule* rule : rules) {
    if (busy.contains(ParseType(rule->Type))) continue;
    // Blocking works one way: a rule is skipped when a kind it names is busy. For two kinds to
    // exclude each other, both rules must name the other.
    if (std::ranges::any_of(rule->BlockedRules,
                            [&](const TaskBlockedRule& blocked) { return busy.contains(ParseType(blocked.Type)); }))
      continue;
    selectable.push_back(rule);
  }
  // If nothing is left, the full list is used, so a repeated kind is preferred to no task at all.
  return selectable.empty() ? rules : selectable;
}

// Picks in proportion to weight. With weights 1 and 3 the sum is 4; a draw of 0.5 gives 2, the
// running total goes 1, then 4, and the second rule is taken.
const TaskRule* Generator_Task::GetRandomRule(const std::vector<const TaskRule*>& rules) {
  if (rules.empty()) {
    Log::TraceError(Tag_Cooking_Log::Task, "Invalid argument: rules");
    return nullptr;
  }
  float sum = 0;
  for (const TaskRule* rule : rules) sum += rule->Weight;
  const float value = Random01() * sum;
  float running = 0;
  for (const TaskRule* rule : rules) {
    running += rule->Weight;
    if (running > value) return rule;
  }
  // Reached when no running total exceeds the drawn value. GenTaskInfoForRule accepts the null and
  // reports it.
  return nullptr;
}

// Returns a task with its id and info set and the rest at defaults; dating it and adding it to the
// list are left to the caller. Null means that no rule was available or that the chosen one could
// not be built.
std::shared_ptr<DailyTasks::TaskState> Generator_Task::CreateState(int level) {
  const auto rules = GetAvailableRules(level);
  if (rules.empty()) return nullptr;
  auto task = std::make_shared<DailyTasks::TaskState>();
  task->Id = GetNewId(level);
  task->Info = CreateTaskInfo(rules, level);
  return task->Info ? task : nullptr;
}

std::shared_ptr<TaskInfo> Generator_Task::CreateTaskInfo(const std::vector<const TaskRule*>& rules, int level) {
  return GenTaskInfoForRule(GetRandomRule(GetSelectableRules(rules)), level, {});
}

// Builds the info for one rule without checking that the rule is available. The param fixes the
// place, a city name for customer and level tasks or a region's text form for food; when empty,
// the place is drawn at random.
std::shared_ptr<TaskInfo> Generator_Task::GenTaskInfoForRule(const TaskRule* rule, int level,
                                                             const std::string& param) {
  if (!rule) {
    Log::TraceError(Tag_Cooking_Log::Task, "Null rule is passed!");
    return nullptr;
  }
  const TaskCondition* condition = GetCurLevelCondition(level, *rule);
  // Any whole number from MinCount to MaxCount, both included, or 0 when no condition applies.
  const int target = condition ? RandomInt(condition->MinCount, condition->MaxCount) : 0;
  const int npc = GetNpcIndex();
  const Types type = ParseType(rule->Type);
  switch (type) {
    case Types::Visitor: {
      const auto sub = EnumFactory<VisitorTaskInfo::VisitorTypes>::TryParse(rule->SubType);
      if (!sub) return nullptr;
      if (*sub == VisitorTaskInfo::VisitorTypes::Common) return std::make_shared<VisitorTaskInfo>(target, "", "", npc);
      const std::string city = param.empty() ? GetRandCityName() : param;
      // Customers are taken from the city's region 0, whichever regions the player has reached.
      const std::string visitor = city.empty() ? std::string() : GetRandVisitorName(city, 0);
      // Without a kind of customer it is the common task, which any level advances.
      return std::make_shared<VisitorTaskInfo>(target, visitor.empty() ? "" : city, visitor, npc);
    }
    case Types::Food: {
      const RegionId region = param.empty() ? GetRandRegionId() : RegionId::FromString(param);
      std::string food = SelectRandomFood(region);
      // No suitable dish means no task, unlike the customer case, which falls back to the common
      // task.
      if (food.empty()) return nullptr;
      return std::make_shared<FoodTaskInfo>(target, region, std::move(food), npc);
    }
    case Types::Level: {
      const auto sub = EnumFactory<LevelTaskInfo::LevelTypes>::TryParse(rule->SubType);
      if (!sub) return nullptr;
      // The other level kinds carry an empty city, and a param passed for them is ignored.
      const std::string city =
          *sub == LevelTaskInfo::LevelTypes::City ? (param.empty() ? GetRandCityName() : param) : std::string();
      return std::make_shared<LevelTaskInfo>(target, city, npc);
    }
    // Logging in happens once, so the target is 1 and the drawn one is unused.
    case Types::FacebookLogin: return std::make_shared<TaskInfo>(type, 1, npc);
    case Types::Like:
    case Types::WinStreak:
    case Types::BattlePass:
    case Types::ChefCard:
    case Types::ClanHelp:
    case Types::ClanJoin:
    case Types::EventLevel:
    case Types::ChestTicket: return std::make_shared<TaskInfo>(type, target, npc);
    default:
      Log::TraceErrorFormat(Tag_Cooking_Log::Task, "Unsupported or invalid task type: {0}", rule->Type);
      return nullptr;
  }
}

// Only the info changes; id, reward, progress and flags stay as they are. With no available rules
// the old info is kept, but when rules exist and the build fails, it becomes null.
void Generator_Task::ChangeTaskType(DailyTasks::TaskState& task) {
  const auto rules = GetAvailableRules(task.Id.Level);
  if (!rules.empty()) task.Info = CreateTaskInfo(rules, task.Id.Level);
}

void Generator_Task::ReplaceTask(DailyTasks::TaskState& task, const TaskRule& rule, const std::string& param) {
  task.Info = GenTaskInfoForRule(&rule, task.Id.Level, param);
}

// Lists the values that GenTaskInfoForRule accepts as its param for this kind: city names, or
// region texts for food. Kinds that take no param give an empty list.
std::vector<std::string> Generator_Task::GetTaskParams(Types type, const std::string& subType) const {
  const bool cityLevel = type == Types::Level && EnumFactory<LevelTaskInfo::LevelTypes>::TryParse(subType, true) ==
                                                     LevelTaskInfo::LevelTypes::City;
  const bool cityVisitor = type == Types::Visitor && EnumFactory<VisitorTaskInfo::VisitorTypes>::TryParse(
                                                         subType, true) == VisitorTaskInfo::VisitorTypes::CityVisitor;
  if (cityLevel || cityVisitor) return GetAvailableCities();
  std::vector<std::string> regions;
  if (type == Types::Food) {
    for (const std::string& city : GetAvailableCities())
      for (const RegionId& region : GetAvailableRegions(city)) regions.push_back(region.ToString());
  }
  return regions;
}

std::vector<std::string> Generator_Task::GetAvailableCities() const {
  std::vector<std::string> cities;
  const auto& cityController = Controller_City::Instance();
  const auto& progress = Controller_Progress::Instance();
  if (!cityController || !progress) return cities;
  for (const CityInfo* city = cityController->FirstCity(); city; city = cityController->GetNextCity(city->Name)) {
    // Stops at the first city that is invalid or not open instead of skipping it, so the result is
    // an unbroken run from the first city.
    if (!cityController->IsCityValid(city->Name) || !progress->IsCityOpened(city->Name)) break;
    cities.push_back(city->Name);
  }
  return cities;
}

std::vector<RegionId> Generator_Task::GetAvailableRegions(const std::string& city) const {
  std::vector<RegionId> regions;
  const auto& cityController = Controller_City::Instance();
  const auto& progress = Controller_Progress::Instance();
  if (!cityController || !progress || !cityController->HasCity(city)) return regions;
  for (const RegionInfo& region : cityController->GetCityRegions(city)) {
    if (region.Id.IsLessOrEquals(progress->MaxRegionId())) regions.push_back(region.Id);
  }
  return regions;
}

// Favours the newest unlocked city and sometimes picks an older one. The result can be empty, so
// callers must allow for that.
std::string Generator_Task::GetRandCityName() {
  const auto& progress = Controller_Progress::Instance();
  if (!progress) return {};
  const std::vector<std::string> cities = GetAvailableCities();
  const auto pick = [this](const std::vector<std::string>& from) {
    return from.empty() ? std::string() : from[static_cast<size_t>(RandomInt(0, static_cast<int>(from.size()) - 1))];
  };
  if (progress->MaxCityName() == "Dummy") return pick(cities);
  const std::string newest = progress->UnlockedMaxCityName();
  const TaskParams* params = Params();
  // With a chance of 0.3, a draw of 0.2 takes one of the other cities and a draw of 0.3 or more
  // takes the newest. Without params the chance is 0, and no draw is below it.
  if (Random01() < (params ? params->RandomCityChance : 0)) {
    std::vector<std::string> others;
    std::ranges::copy_if(cities, std::back_inserter(others), [&](const std::string& city) { return city != newest; });
    // Empty when the newest city is the only one open; a customer task then becomes the common
    // one.
    return pick(others);
  }
  return newest;
}

RegionId Generator_Task::GetRandRegionId() {
  const auto regions = GetAvailableRegions(GetRandCityName());
  // Falls through to the game's first region when the drawn city gives none, so a food task still
  // has a place to look for dishes.
  if (!regions.empty()) return regions[static_cast<size_t>(RandomInt(0, static_cast<int>(regions.size()) - 1))];
  const auto& city = Controller_City::Instance();
  const RegionInfo* first = city ? city->FirstRegion() : nullptr;
  return first ? first->Id : RegionId();
}

std::string Generator_Task::GetRandVisitorName(const std::string& city, int region) {
  const auto& library = Controller_Visitor_Library::Instance();
  if (!library) return {};
  std::vector<std::string> names = library->GetVisitorNamesForRegion(RegionId(city, region));
  // Leaves out customers already named by a city customer task in the list, finished or not. If
  // that removes them all, the name is empty.
  std::erase_if(names, [this](const std::string& name) {
    return std::ranges::any_of(_state.Tasks, [&](const auto& task) {
      // A dynamic_cast of a null pointer gives null, so tasks without info need no separate check.
      const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(task->Info.get());
      return visitor && visitor->GetGenType() == VisitorTaskInfo::VisitorTypes::CityVisitor &&
             visitor->VisitorName == name;
    });
  });
  return names.empty() ? std::string() : names[static_cast<size_t>(RandomInt(0, static_cast<int>(names.size()) - 1))];
}

// Draws evenly from the region's single foods and its aliases, which stand for a combination of
// foods.
std::string Generator_Task::SelectRandomFood(const RegionId& regionId) {
  const auto& city = Controller_City::Instance();
  const auto& upgrades = Controller_Upgrades::Instance();
  const RegionInfo* region = city ? city->GetRegion(regionId) : nullptr;
  if (!region || !upgrades) return {};
  const auto isUsed = [this](const std::string& name) {
    return std::ranges::any_of(_state.Tasks, [&](const auto& task) {
      const auto* food = dynamic_cast<const FoodTaskInfo*>(task->Info.get());
      return food && food->Food == name;
    });
  };
  // A food that the region does not list counts as locked, which also rules out an alias that
  // contains it.
  const auto unlocked = [&](const std::string& food) {
    const FoodInfo* info = region->Foods.Find(food);
    return info && !upgrades->IsKitLocked(regionId, info->Kit);
  };
  std::vector<std::string> candidates;
  // The first pass leaves out dishes that tasks in the list already use; the second allows them
  // and runs only if the first found nothing.
  for (const bool excludeUsed : {true, false}) {
    for (const auto& [name, food] : region->Foods) {
      if (food.InOrder && unlocked(name) && !(excludeUsed && isUsed(name))) candidates.push_back(name);
    }
    for (const auto& [name, alias] : region->Aliases) {
      if (excludeUsed && isUsed(name)) continue;
      // One locked ingredient is enough to drop the alias, as the player could not assemble it.
      if (!std::ranges::all_of(alias.Foods, unlocked)) continue;
      if (city->DetectDish(regionId, alias.Foods)) candidates.push_back(name);
    }
    if (!candidates.empty()) break;
  }
  return candidates.empty() ? std::string()
                            : candidates[static_cast<size_t>(RandomInt(0, static_cast<int>(candidates.size()) - 1))];
}

// A single booster that is unknown or not yet open rejects the whole reward. A reward without
// boosters passes.
bool Generator_Task::IsRewardAvailable(const RewardInfo& reward) const {
  const auto& boosters = Controller_Boosters::Instance();
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    const auto name = EnumFactory<BoosterName>::TryParse(booster.Name);
    if (!name) return false;
    // Cakes depend on the factory being unlocked, not on a booster being opened.
    if (*name == BoosterName::Cakes) {
      const auto& factory = Controller_Factory::Instance();
      if (!factory || factory->IsLocked()) return false;
    } else if (!boosters || !boosters->IsBoosterOpened(*name)) {
      return false;
    }
  }
  return true;
}

// Draws a reward from the tier for this level, then passes it to the chests and the chef card. The
// tier index is clamped as in GetCurLevelCondition.
RewardInfo Generator_Task::CreateRewardInfo(int level) {
  const TaskParams* params = Params();
  std::optional<RewardInfo> reward;
  if (params && !params->RewardLevels.empty()) {
    const auto& tier = params->RewardLevels[std::clamp<size_t>(std::max(level, 0), 0, params->RewardLevels.size() - 1)];
    std::vector<const TaskReward*> available;
    float sum = 0;
    for (const TaskReward& entry : tier.Rewards) {
      if (!IsRewardAvailable(entry.Reward)) continue;
      available.push_back(&entry);
      sum += entry.Chance;
    }
    // A fresh generator on the clock, as each reward is its own draw.
    std::mt19937 clockRandom(static_cast<uint32_t>(OffTimer::CurrentTime().Ticks() ^ (level * 0x9e3779b9u)));
    // The sum covers available rewards only, so the chances of the rest are shared out in
    // proportion. With 0.5 and 0.2 left, the sum is 0.7: a draw of 0.8 gives 0.56, which is not
    // below 0.5, and the remaining 0.06 is below 0.2, so the second is taken.
    float r = std::uniform_real_distribution<float>(0, 1)(clockRandom) * sum;
    for (const TaskReward* entry : available) {
      if (r < entry->Chance) {
        reward = entry->Reward;
        break;
      }
      r -= entry->Chance;
    }
  }
  if (!reward || reward->IsEmpty()) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Task, "CreateRewardInfo: empty reward (level: {0})!", level);
    // The code below dereferences the reward, so a missing one is replaced by an empty one after
    // the error is logged.
    if (!reward) reward.emplace();
  }
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(*reward, Chests::ScoringEventType::DailyTask, level, false);
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(*reward, std::to_string(level), ChefCard::ScoringEventType::DailyTask, level);
  return *reward;
}
