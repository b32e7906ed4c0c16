/*
 * Tracks how far the player is in each achievement and hands out the reward of each level reached.
 * Game events arrive in the On... handlers, which pick the achievements of a matching type from
 * the definitions and pass steps to Progress or ProgressAtLevel; these raise the stored values,
 * and CheckProgress reports every level newly reached. A level is then shown, and later rewarded
 * through ApplyReward, each kept as a flag beside its value. Records are created on first lookup
 * by FindState, and daily achievements also depend on the day last counted, which Update and the
 * map's opening keep current.
 */
#include "cooking/state/live_ops/controller_achievements.h"

#include <algorithm>
#include <map>

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/achievements_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/ui/window_events/event_achievements_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "events/achievement_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/task_events.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Achievements);

using Achievements::State_Achievement;
using Achievements::State_Achievement_Level;

void Controller_Achievements::Init() {
  Listen(&Controller_Achievements::OnMapOpen);
  Listen(&Controller_Achievements::OnLevelEnd);
  Listen(&Controller_Achievements::OnSubLevelChanged);
  Listen(&Controller_Achievements::OnUpgradeComplete);
  Listen(&Controller_Achievements::OnTaskComplete);
}

// CurrentDay is neither read here nor written by Save, so after a load it is unset until Update
// takes the current day.
void Controller_Achievements::Load(XmlNode node) {
  _state = {};
  _state.IsWindowOpened = node.GetAttrValue("window_opened", false);
  for (const XmlNode child : node.Children("achievement")) {
    State_Achievement record;
    record.Name = child.GetAttrValue("name", "");
    // One broken record must not cost the rest of the cooking state.
    if (record.Name.empty()) {
      Log::TraceError(Tag_Cooking_Log::Achievement, "An achievement without a name was skipped");
      continue;
    }
    record.LastDay = child.GetAttrValue("last_day", 0);
    for (const XmlNode level : child.Children("level")) {
      record.Levels.push_back({.Value = level.GetAttrValue("value", 0),
                               .Shown = level.GetAttrValue("shown", false),
                               .Rewarded = level.GetAttrValue("rewarded", false)});
    }
    _state.Records.push_back(std::move(record));
  }
}

// Levels carry no index of their own: their order in the file is their number, so it must not
// change.
void Controller_Achievements::Save(XmlNode node) {
  node.AddAttrValue("window_opened", _state.IsWindowOpened);
  for (const State_Achievement& record : _state.Records) {
    const XmlNode child = node.AddChild("achievement");
    child.AddAttrValue("name", record.Name);
    child.AddAttrValue("last_day", record.LastDay);
    for (const State_Achievement_Level& level : record.Levels) {
      const XmlNode levelNode = child.AddChild("level");
      levelNode.AddAttrValue("value", level.Value);
      levelNode.AddAttrValue("shown", level.Shown);
      levelNode.AddAttrValue("rewarded", level.Rewarded);
    }
  }
}

void Controller_Achievements::PostLoad() {
  bool changed = false;
  // The |= still calls EnsureLevelExcess for each record after the first change, which || would
  // not. Without definitions nothing is found and the records stay as loaded.
  for (size_t i = 0; i < _state.Records.size(); ++i) changed |= EnsureLevelExcess(std::string(_state.Records[i].Name));
  if (changed) Owner->Save();
  Helper_Window::AddWindowEvent(MakeRef<Event_Achievements_Window>());
}

void Controller_Achievements::SetIsWindowOpened(bool opened) {
  _state.IsWindowOpened = opened;
  Owner->Save();
}

// Lookups

const AchievementInfo* Controller_Achievements::FindInfo(const std::string& name) const {
  const auto& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() ? defs->FindAchievementInfo(name) : nullptr;
}

int Controller_Achievements::FindMaxLevel(const std::string& name) const {
  const AchievementInfo* info = FindInfo(name);
  return info ? static_cast<int>(info->Levels.size()) : 0;
}

// A lookup that can write: a defined achievement without a record gets an empty one. Adding it may
// move the other records, so a pointer or reference into the list must not be kept across a lookup
// of another name. Records whose achievement is no longer defined give null here but stay in the
// save.
State_Achievement* Controller_Achievements::FindState(const std::string& name) {
  if (!FindInfo(name)) return nullptr;
  const auto found = std::ranges::find(_state.Records, name, &State_Achievement::Name);
  if (found != _state.Records.end()) return &*found;
  return &_state.Records.emplace_back(State_Achievement{.Name = name});
}

// The pointers lead into the definitions and not into the records, so they, and the names read
// through them, stay good while records are added.
std::vector<const AchievementInfo*> Controller_Achievements::FindInfosByType(AchievementType type) const {
  std::vector<const AchievementInfo*> infos;
  const auto& defs = Controller_Defs::Instance();
  const ::AchievementsInfo* all = defs && defs->HasDefs() ? defs->AchievementsInfo() : nullptr;
  if (!all) return infos;
  for (const auto& [name, info] : all->Achievements) {
    if (EnumFactory<AchievementType>::Parse(info.Type, AchievementType::Unknown) == type) infos.push_back(&info);
  }
  return infos;
}

// Counts the levels reached without a gap from the first. With targets 10, 50 and 100, the values
// 10 and 30 give 1, and 10 and 50 give 2 because the third level has no state yet. The result is
// also the index of the first unreached level, or the number of levels when all are reached.
int Controller_Achievements::FindLevel(const std::string& name) {
  const AchievementInfo* info = FindInfo(name);
  const State_Achievement* record = FindState(name);
  if (!info || !record) return 0;
  const size_t k = info->Levels.size();
  for (size_t i = 0; i < k; ++i) {
    if (i >= record->Levels.size() || record->Levels[i].Value < info->Levels[i].MaxValue) return static_cast<int>(i);
  }
  return static_cast<int>(k);
}

// A zero-based index, with -1 for none: the flags true, true, false give 1. It stops at the first
// gap, so a rewarded level behind an unrewarded one is not counted.
int Controller_Achievements::FindLastRewardedLevel(const std::string& name) {
  const State_Achievement* record = FindState(name);
  if (!record || record->Levels.empty() || !record->Levels[0].Rewarded) return -1;
  for (size_t i = 0; i < record->Levels.size(); ++i) {
    if (!record->Levels[i].Rewarded) return static_cast<int>(i) - 1;
  }
  return static_cast<int>(record->Levels.size()) - 1;
}

// Only levels that FindLevel counts as reached are looked at, and the record created earliest
// wins. An empty name means there is nothing new to show.
std::string Controller_Achievements::FindNewAchievementName() {
  for (size_t r = 0; r < _state.Records.size(); ++r) {
    const std::string name = _state.Records[r].Name;
    const int reached = FindLevel(name);
    const auto& levels = _state.Records[r].Levels;
    for (int i = 0; i < reached && i < static_cast<int>(levels.size()); ++i) {
      if (!levels[i].Shown) return name;
    }
  }
  return {};
}

// Marks one level a call, the lowest not yet shown, so two levels reached together are shown one
// after the other. It does not test whether that level was reached, so it belongs after
// FindNewAchievementName has returned this name.
void Controller_Achievements::UpdateShownLevel(const std::string& name) {
  State_Achievement* record = FindState(name);
  if (!record) return;
  for (State_Achievement_Level& level : record->Levels) {
    if (level.Shown) continue;
    level.Shown = true;
    Owner->Save();
    return;
  }
}

std::string Controller_Achievements::FindUnrewardedAchievementName() {
  for (size_t r = 0; r < _state.Records.size(); ++r) {
    const std::string name = _state.Records[r].Name;
    const int reached = FindLevel(name);
    const auto& levels = _state.Records[r].Levels;
    for (int i = 0; i < reached && i < static_cast<int>(levels.size()); ++i) {
      if (!levels[i].Rewarded) return name;
    }
  }
  return {};
}

// Counts levels, not achievements: one with two uncollected levels and another with one give 3.
int Controller_Achievements::FindUnrewardedAchievementCount() {
  int count = 0;
  for (size_t r = 0; r < _state.Records.size(); ++r) {
    const std::string name = _state.Records[r].Name;
    const int reached = FindLevel(name);
    const auto& levels = _state.Records[r].Levels;
    for (int i = 0; i < reached && i < static_cast<int>(levels.size()); ++i) count += !levels[i].Rewarded;
  }
  return count;
}

// True means nothing is waiting to be collected, so it also holds for an unknown achievement and
// for one with no level reached.
bool Controller_Achievements::IsRewarded(const std::string& name) {
  const State_Achievement* record = FindState(name);
  if (!record) return true;
  const int reached = FindLevel(name);
  for (int i = 0; i < reached && i < static_cast<int>(record->Levels.size()); ++i) {
    if (!record->Levels[i].Rewarded) return false;
  }
  return true;
}

int Controller_Achievements::FindProgress(const std::string& name) {
  const AchievementInfo* info = FindInfo(name);
  State_Achievement* record = FindState(name);
  if (!info || !record || info->Levels.empty()) return 0;
  // Gives back() below something to point at when the record is new.
  if (record->Levels.empty()) record->Levels.emplace_back();
  const size_t limit = std::min(record->Levels.size(), info->Levels.size());
  // The value shown is that of the first unreached level, or of the last stored one when all
  // stored levels are reached. With targets 10, 50 and 100, the values 10 and 30 give 30, and a
  // lone 10 gives 10.
  const State_Achievement_Level* current = &record->Levels.back();
  for (size_t i = 0; i < limit; ++i) {
    if (record->Levels[i].Value < info->Levels[i].MaxValue) {
      current = &record->Levels[i];
      break;
    }
  }
  // Capped at the final target, since a stored value can exceed it if the definitions have been
  // lowered.
  return std::min(current->Value, info->Levels.back().MaxValue);
}

int Controller_Achievements::FindMaxProgress(const std::string& name, int level) const {
  const AchievementInfo* info = FindInfo(name);
  if (!info || info->Levels.empty()) return 0;
  // Clamping lets a caller pass the result of FindLevel even when every level is reached: with
  // three levels, 3 gives the last target.
  return info->Levels[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(info->Levels.size()) - 1))].MaxValue;
}

// Goes by rewards where FindLevel goes by values: with two levels reached and only the first
// rewarded, this gives 1 and FindLevel gives 2. It therefore stays on a level until its reward is
// collected.
int Controller_Achievements::FindCurrentLevel(const std::string& name) {
  const AchievementInfo* info = FindInfo(name);
  const State_Achievement* record = FindState(name);
  if (!info || !record) return 0;
  for (size_t i = 0; i < info->Levels.size(); ++i) {
    if (i >= record->Levels.size() || !record->Levels[i].Rewarded) return static_cast<int>(i);
  }
  return static_cast<int>(info->Levels.size());
}

std::optional<RewardInfo> Controller_Achievements::FindReward(const std::string& name, int level) const {
  const AchievementInfo* info = FindInfo(name);
  if (!info || level < 0) return std::nullopt;
  // A level's own reward comes first; the list shared by all achievements, indexed by the same
  // level number, fills in when that one is empty.
  if (level < static_cast<int>(info->Levels.size()) && !info->Levels[level].Reward.IsEmpty())
    return info->Levels[level].Reward;
  // No null test is needed: FindInfo found something, which it can only do with the controller and
  // its definitions present.
  const auto* all = Controller_Defs::Instance()->AchievementsInfo();
  if (all && level < static_cast<int>(all->Rewards.size())) return all->Rewards[level];
  return std::nullopt;
}

std::optional<RewardInfo> Controller_Achievements::FindReward(const std::string& name) {
  if (!FindState(name)) return std::nullopt;
  const int rewarded = FindLastRewardedLevel(name);
  // The level after the last rewarded one is due only if it has been reached. With the last
  // rewarded at 0, reaching two levels gives the reward of level 1, while reaching one gives
  // nothing; with none rewarded, -1 + 1 makes it level 0.
  return rewarded + 1 < FindLevel(name) ? FindReward(name, rewarded + 1) : std::nullopt;
}

// Pays one level a call, the lowest due; several waiting levels take several calls.
void Controller_Achievements::ApplyReward(const std::string& name) {
  const auto reward = FindReward(name);
  if (!reward) return;
  {
    // The level is marked rewarded in the same write as its reward, so that a kill neither repeats nor loses it.
    Group_Claim claim(Owner);
    for (State_Achievement_Level& level : FindState(name)->Levels) {
      if (level.Rewarded) continue;
      // Shown is set too, so that a level collected before it was announced is not announced
      // afterwards.
      level.Shown = level.Rewarded = true;
      break;
    }
    Controller_Progress::Instance()->ApplyReward(*reward, 0, "Achievements_" + name);
  }
  if (const auto& statistics = Controller_Statistics::Instance())
    statistics->AchievementReward(name, FindLastRewardedLevel(name) + 1, *reward);
  EventManager::Fire(Achievement_Rewarded{name});
}

void Controller_Achievements::Clear() {
  // The day is kept because a value of 0 would make Update take the next day it sees without
  // running the daily bookkeeping.
  const int day = _state.CurrentDay;
  _state = {};
  _state.CurrentDay = day;
  Owner->Save();
}

// Progress

void Controller_Achievements::Progress(const std::string& name, int step) {
  // Values are running totals, and what a level cannot hold spills into the next. With targets 10
  // and 50, a value of 8 and a step of 5, the first level fills to 10 and 3 are left; the second
  // is created at 10 and becomes 13. A level that is already full passes the whole step on.
  const AchievementInfo* info = FindInfo(name);
  State_Achievement* record = FindState(name);
  if (!info || !record) return;
  // Taken before any value changes, since CheckProgress reports the difference between this and
  // the level reached afterwards.
  const int previous = FindLevel(name);
  for (size_t i = 0; i < info->Levels.size(); ++i) {
    // A new level starts at the target before it, which keeps its value a total. Levels that
    // already exist, such as those ResetProgress zeroes, go on from their own value.
    if (i >= record->Levels.size()) record->Levels.push_back({.Value = i == 0 ? 0 : info->Levels[i - 1].MaxValue});
    const int value = record->Levels[i].Value;
    const int target = info->Levels[i].MaxValue;
    record->Levels[i].Value = std::min(value + step, target);
    const int rest = value + step - target;
    // An exact hit leaves 0 and ends the loop, so the next level is not created until there is
    // something to put in it.
    if (rest < 1) break;
    step = rest;
  }
  CheckProgress(name, previous);
  Owner->Save();
}

// Raises one chosen level and spills nothing into the next. Missing lower levels are added at 0,
// and a level outside the definitions changes no value.
void Controller_Achievements::ProgressAtLevel(const std::string& name, int level, int step) {
  const AchievementInfo* info = FindInfo(name);
  State_Achievement* record = FindState(name);
  if (!info || !record) return;
  if (level >= 0 && level < static_cast<int>(info->Levels.size())) {
    const int previous = FindLevel(name);
    while (static_cast<int>(record->Levels.size()) <= level) record->Levels.emplace_back();
    auto& value = record->Levels[level].Value;
    value = std::min(value + step, info->Levels[level].MaxValue);
    CheckProgress(name, previous);
  }
  Owner->Save();
}

// One report for each level crossed: going from 0 to 2 reports levels 1 and 2. Callers have
// already found the record, so it is not tested here.
void Controller_Achievements::CheckProgress(const std::string& name, int previous) {
  const int reached = FindLevel(name);
  const State_Achievement* record = FindState(name);
  for (int i = previous; i < reached; ++i) {
    const int value = i < static_cast<int>(record->Levels.size()) ? record->Levels[i].Value : 0;
    if (const auto& statistics = Controller_Statistics::Instance())
      statistics->AchievementProgression(name, value, i + 1);
    EventManager::Fire(Achievement_NewLevel{name});
  }
}

void Controller_Achievements::ResetProgress(const std::string& name) {
  const AchievementInfo* info = FindInfo(name);
  State_Achievement* record = FindState(name);
  if (!info || !record) return;
  while (record->Levels.size() < info->Levels.size()) record->Levels.emplace_back();
  // The levels were filled up at 0 just above, so Progress finds them later and does not start
  // them at the previous target. A streak therefore begins again from nothing: with targets 3 and
  // 5 and values 3 and 4, a reset gives 3 and 0, and the second level then needs five in a row.
  bool changed = false;
  for (size_t i = 0; i < info->Levels.size(); ++i) {
    auto& level = record->Levels[i];
    // A level once reached or rewarded keeps its value, so a reset never takes back an
    // achievement.
    if (level.Rewarded || level.Value >= info->Levels[i].MaxValue) continue;
    changed |= level.Value != 0;
    level.Value = 0;
  }
  if (changed) Owner->Save();
}

// Closes gaps below the highest level reached. With targets 5, 10 and 15 and values 5, 4 and 15,
// the first unreached level is 1 and the highest reached is 2, so all three are set to their
// targets. It only changes the record: saving is left to the caller, who is told by the result.
bool Controller_Achievements::EnsureLevelExcess(const std::string& name) {
  const AchievementInfo* info = FindInfo(name);
  State_Achievement* record = FindState(name);
  if (!info || !record) return false;
  const size_t limit = std::min(record->Levels.size(), info->Levels.size());
  int lowestUnreached = -1, highestReached = -1;
  for (size_t i = 0; i < limit; ++i) {
    const bool reached = record->Levels[i].Value >= info->Levels[i].MaxValue;
    if (!reached && lowestUnreached < 0) lowestUnreached = static_cast<int>(i);
    if (reached) highestReached = static_cast<int>(i);
  }
  // There is no gap when every stored level is reached, or when the highest reached lies below the
  // first unreached.
  if (lowestUnreached < 0 || highestReached < lowestUnreached) return false;
  for (int i = 0; i <= highestReached; ++i) record->Levels[i].Value = info->Levels[i].MaxValue;
  return true;
}

void Controller_Achievements::ProgressKind(AchievementType type, int step) {
  for (const AchievementInfo* info : FindInfosByType(type)) Progress(info->Name, step);
}

// Days

bool Controller_Achievements::IsTimeAvailable() const {
  const auto& time = Controller_Time::Instance();
  return time && time->IsAvailable();
}

// Reads the time controller without testing it, so callers must check IsTimeAvailable first.
int Controller_Achievements::Today() const { return Controller_Time::Instance()->TimeZoneInterpolatedDay(); }

void Controller_Achievements::Update() {
  if (!IsTimeAvailable()) return;
  const int today = Today();
  // 0 stands for a day not known yet: the first day seen is only noted, and the bookkeeping runs
  // when a later frame sees another one.
  if (_state.CurrentDay == 0) {
    _state.CurrentDay = today;
  } else if (today != _state.CurrentDay) {
    _state.CurrentDay = today;
    RunDailyBookkeeping();
  }
}

// May run several times a day, from Update and from each opening of the map: both steps compare
// the record's LastDay with today, so a repeat on the same day adds and resets nothing.
void Controller_Achievements::RunDailyBookkeeping() {
  if (!IsTimeAvailable()) return;
  // Held until the function ends, across all the saves that the steps below ask for.
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  DailyAccumulation(AchievementType::PlayAtDay, false, true, true);
  DailyReset(AchievementType::WinAtDay);
}

void Controller_Achievements::SetLastDay(State_Achievement& record, int today) {
  if (record.LastDay == today) return;
  record.LastDay = today;
  Owner->Save();
}

// Keeps a streak over days. For play days, LastDay 500 and today 501 add one, today 503 resets and
// starts again at 1, and a second call on 501 adds nothing. For win days neither day flag is set,
// so a new day only resets and countNow adds each win, which makes it a count within one day.
void Controller_Achievements::DailyAccumulation(AchievementType type, bool countNow, bool countOnFirstDay,
                                                bool countOnNextDay) {
  if (!IsTimeAvailable()) return;
  const int today = Today();
  for (const AchievementInfo* info : FindInfosByType(type)) {
    const std::string& name = info->Name;
    if (!FindState(name)) continue;
    // For a new record LastDay is 0, so with today at 500 the reset branch below runs as well: the
    // count goes 1, 0 and 1 again, ending at 1 when the first target is above 1.
    if (countOnFirstDay && FindState(name)->LastDay == 0) Progress(name, 1);
    // The record is looked up afresh after each Progress, because listeners to its events could
    // add records and move this one.
    const int lastDay = FindState(name)->LastDay;
    if (today != lastDay) {
      if (today - lastDay == 1 && countOnNextDay) {
        Progress(name, 1);
      } else {
        ResetProgress(name);
        if (countOnFirstDay) Progress(name, 1);
      }
    }
    if (countNow) Progress(name, 1);
    SetLastDay(*FindState(name), today);
  }
}

// Clears yesterday's unfinished count even if no level is played today. It also sets LastDay, so
// that the next DailyAccumulation of this type sees the same day and does not reset again.
void Controller_Achievements::DailyReset(AchievementType type) {
  if (!IsTimeAvailable()) return;
  const int today = Today();
  for (const AchievementInfo* info : FindInfosByType(type)) {
    if (!FindState(info->Name)) continue;
    if (today != FindState(info->Name)->LastDay) ResetProgress(info->Name);
    SetLastDay(*FindState(info->Name), today);
  }
}

// Events

void Controller_Achievements::OnMapOpen(const Map_Open&) { RunDailyBookkeeping(); }

void Controller_Achievements::OnLevelEnd(const Level_End& e) {
  if (!e.Stats) return;
  const LevelStats& stats = *e.Stats;
  // Visitors, likes, tips, money and combos count whether the level was won or lost; only the
  // block under Win depends on the result.
  ProgressKind(AchievementType::Customers, stats.TotalVisitorCount());
  ProgressKind(AchievementType::Likes, stats.Likes);
  ProgressKind(AchievementType::Tips, stats.Tips);
  ProgressKind(AchievementType::Money, stats.RewardMoney);
  ApplyCombos(stats);
  if (e.Win) {
    if (e.LevelId.IsGrindLevel()) ProgressKind(AchievementType::GrindLevelWin, 1);
    ApplyBoosters(AchievementType::BoosterWin, stats);
  }
  // Called after a loss too, so that a change of day still resets the count; only a win adds to
  // it.
  DailyAccumulation(AchievementType::WinAtDay, e.Win, false, false);
  ApplyBoosters(AchievementType::BoosterUse, stats);
  ApplyFoods(stats, e.LevelId);
  ApplyWinRows(stats, e.Win);
}

void Controller_Achievements::ApplyCombos(const LevelStats& stats) {
  for (const auto& [stage, times] : stats.Combo) {
    const std::string text = std::to_string(stage);
    for (const AchievementInfo* info : FindInfosByType(AchievementType::Combo)) {
      for (const AchievementParam& param : info->Params) {
        // The stage must match exactly: a parameter of "5" counts combos of stage 5 and not of
        // stage 6.
        if (param.Value == text) Progress(info->Name, times);
      }
    }
  }
}

void Controller_Achievements::ApplyBoosters(AchievementType type, const LevelStats& stats) {
  for (const BoosterName booster : stats.UsedBoosters) {
    const std::string text = EnumFactory<BoosterName>::ConvertToString(booster);
    for (const AchievementInfo* info : FindInfosByType(type)) {
      for (const AchievementParam& param : info->Params) {
        if (param.Value == text) Progress(info->Name, 1);
      }
    }
  }
}

void Controller_Achievements::ApplyFoods(const LevelStats& stats, const LevelId& levelId) {
  std::map<std::string, int> counts;
  for (const auto* served : {&stats.Foods, &stats.Dishes, &stats.Aliases}) {
    // The three lists are added up by name, so 3 under Foods and 2 under Dishes count as 5.
    for (const auto& [name, count] : *served) counts[name] += count;
  }
  for (const AchievementInfo* info : FindInfosByType(AchievementType::Food)) {
    for (const AchievementParam& param : info->Params) {
      // A parameter counts only in its own region; one without a region never matches.
      if (param.RegionId.IsEmpty() || !(param.RegionId == levelId.RegionId())) continue;
      if (const auto found = counts.find(param.Value); found != counts.end()) Progress(info->Name, found->second);
    }
  }
}

void Controller_Achievements::ApplyWinRows(const LevelStats& stats, bool win) {
  for (const AchievementInfo* info : FindInfosByType(AchievementType::WinRow)) {
    // Every condition must hold, and one that is not recognised counts as broken. With no
    // parameters all_of is true, so any win continues the row.
    const bool holds = std::ranges::all_of(info->Params, [&](const AchievementParam& param) {
      switch (EnumFactory<WinRowParamType>::Parse(param.Value, WinRowParamType::Unknown)) {
        case WinRowParamType::NotAwayVisitors: return stats.AwayVisitorCount == 0;
        case WinRowParamType::NotOvercook: return stats.OvercookCount == 0;
        case WinRowParamType::DontUseTrash: return stats.UseTrashCount == 0;
        default: return false;
      }
    });
    // A loss breaks the row just as a broken condition does; levels already reached survive the
    // reset.
    if (win && holds)
      Progress(info->Name, 1);
    else
      ResetProgress(info->Name);
  }
}

void Controller_Achievements::OnSubLevelChanged(const Progress_SubLevelChanged& e) {
  const std::string& city = e.LevelId.RegionId().CityName();
  for (const AchievementInfo* info : FindInfosByType(AchievementType::LevelTier)) {
    // A town named twice among the parameters still counts its tier once.
    if (std::ranges::none_of(info->Params, [&](const AchievementParam& param) { return param.Value == city; }))
      continue;
    // Sub-levels count from 1 here and achievement levels from 0, so reaching sub-level 2 raises
    // level 1. An index of 0 becomes -1, which ProgressAtLevel leaves without effect on the
    // values.
    ProgressAtLevel(info->Name, e.SubLevelIndex - 1, 1);
    // Tiers are raised separately, so a higher one can fill before a lower one; this brings the
    // lower ones up to their targets.
    if (EnsureLevelExcess(info->Name)) Owner->Save();
  }
}

void Controller_Achievements::OnUpgradeComplete(const Upgrade_Complete& e) {
  ProgressKind(AchievementType::MoneySpend, e.Price.Gold);
  const auto& upgrades = Controller_Upgrades::Instance();
  // Asked after the upgrade is complete, so the one that finishes a region is the one that counts.
  if (upgrades && upgrades->IsFullUpgraded(e.RegionId)) ProgressKind(AchievementType::CafeUpgrade, 1);
}

void Controller_Achievements::OnTaskComplete(const Task_Complete&) {
  const Group_Unsave group = Owner->BeginGroup_Unsave();
  ProgressKind(AchievementType::TaskComplete, 1);
}

// Works through ResetProgress, so tiers already reached or rewarded keep their values. A town
// named twice is harmless: the second reset finds only zeros.
void Controller_Achievements::ResetCityProgress(const std::string& cityName) {
  for (const AchievementInfo* info : FindInfosByType(AchievementType::LevelTier)) {
    for (const AchievementParam& param : info->Params) {
      if (param.Value == cityName) ResetProgress(info->Name);
    }
  }
  Owner->Save();
}
