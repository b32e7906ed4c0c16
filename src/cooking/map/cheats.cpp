/*
 * Moves campaign and event progress by playing wins into the state controllers, and resets or tops
 * up what surrounds them: tasks, boosters, achievements, tutorials and upgrades. TryCompleteLevel
 * is the hub: it checks the gate, groups the saves, sends the level to the normal or the extra
 * walk, then has the replay and marathon levels generated. OpenCity, TryGoToBillboard and
 * TryCompleteNormalLevelAndOpenRoadLocker build on it and fire Cheats_ProgressCheat once their
 * wins are in. Functions that make no IsEnabled check of their own act for whoever calls them.
 */
#include "cooking/map/cheats.h"

#include <algorithm>

#include "base/exception.h"
#include "base/singleton.h"
#include "cooking/map/level.h"
#include "cooking/map/level_locks.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_skipper.h"
#include "economy/debug_gate.h"
#include "engine/scene/component_lookup.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"

namespace Cheats {

namespace {

struct Switches {
  bool AllowOpenCompletedLevels = false;
  bool CompleteUntilRecommendation = true;
  bool IsDebugVisitors = false;
  std::string VisitorName;
  bool SkipTutorialsOnLevelCheat = true;
};

// One shared instance backs the accessors below. They hand out references into it, so a caller
// changes a switch by assigning to the result.
Switches& Current() { return Global<Switches>(); }

/// Each won finish moves the controller's current level on, which ends these walks.
template <class Controller>
void FinishCurrentLevelsUpTo(Controller& controller, const LevelId& target) {
  // The local id steps beside the controller's own position and stays in the starting region. With
  // the current level at index 3 and the target at index 5, the walk wins 3, 4 and 5.
  for (LevelId level = controller.CurLevelId(); controller.HasLevel(level);
       level = LevelId(level.RegionId(), level.LevelIndex() + 1, target.LevelType())) {
    // The win goes to the controller's current sub-level, not to `level`, so the two agree only
    // while each win advances the controller by one level.
    controller.ApplyFinishLevel(controller.CurSubLevelId(), {}, true, false);
    // Compared after the win, so the target itself is won too.
    if (level == target) break;
  }
}

/// A grind level is never walked, so without this the walk would win the whole campaign for one.
bool IsPast(const LevelId& walked, const LevelId& target) { return target.RegionId().IsLess(walked.RegionId()); }

}  // namespace

bool IsEnabled() { return Configs::Current().EnableDebugGUI; }

// The rooms below the kitchens ask the same gate.
[[maybe_unused]] const bool GateRegistered = (DebugGate::Register(&IsEnabled), true);

bool& AllowOpenCompletedLevels() { return Current().AllowOpenCompletedLevels; }
bool& CompleteUntilRecommendation() { return Current().CompleteUntilRecommendation; }
bool& IsDebugVisitors() { return Current().IsDebugVisitors; }
std::string& VisitorName() { return Current().VisitorName; }
bool& SkipTutorialsOnLevelCheat() { return Current().SkipTutorialsOnLevelCheat; }

void TryCompleteLevel(const LevelId& levelId) {
  if (!IsEnabled() || !levelId.IsExists()) return;
  GameState& state = *GameState::Instance();
  // Held to the end of the function, so it also covers the level generation after the inner block.
  const Group_Unsave unsave = state.BeginGroup_Unsave();
  {
    // Lives only for the inner block: the cheat group has ended by the time the replay and
    // marathon levels are generated.
    const CheatGroup cheat = state.BeginCheatGroup();
    if (levelId.LevelType() == LevelType::Normal || levelId.LevelType() == LevelType::Grind) {
      TryCompleteNormalLevel(levelId);
    } else {
      TryCompleteExtraLevel(levelId);
    }
  }
  Controller_Replay::Instance()->TryGenerateLevels();
  Controller_Marathon::Instance()->CheatGenerateLevel();
}

// Walks the campaign from its very first level, bringing each level up to the wanted tier, then
// unlocks the tasks and boosters that a player at the target would have.
void TryCompleteNormalLevel(const LevelId& target) {
  if (SkipTutorialsOnLevelCheat()) Skiper::SkipTutorialsToLevel(target);
  const Controller_City& cities = *Controller_City::Instance();
  Controller_Progress& progress = *Controller_Progress::Instance();
  for (const LevelInfo* info = cities.FirstLevel(); info; info = cities.GetNextLevel(info->Id, true, true)) {
    const LevelId& level = info->Id;
    // For a grind target in region 2 of a city, the walk wins the levels through region 2 and
    // stops at the first level of a later region.
    if (!level.IsExists() || IsPast(level, target)) break;
    const int last = CompleteUntilRecommendation() ? progress.GetSubLevelIndexWithRecommendation(level)
                                                   : static_cast<int>(info->SubLevels.size()) - 1;
    // Read once before the loop, because the wins inside it move this value. It is the next tier
    // to win: with last 2 and reached 0 there are three passes, for tiers 0, 1 and 2; with reached
    // 3 there are none.
    const int reached = progress.GetLevelMaxSubLevel(level);
    for (int i = 0; i < last - reached + 1; ++i) {
      progress.ApplyStartLevel(level);
      progress.ApplyFinishLevel(level, {}, true, false, 1, 1, false);
      // The map build controller is told the exact tier, so it must be reached + i and not a fresh
      // read of progress, which the finish above has already changed.
      Controller_Map_Build::Instance()->ApplyFinishLevel({level, reached + i}, true);
    }
    if (level.EqualsTo(target)) break;
  }
  Controller_Task& tasks = *Controller_Task::Instance();
  const LevelId unlock = LevelId::FromGlobalIndex(tasks.UnlockLevelGlobalIndex());
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  if (unlock.IsLessOrEquals(target)) {
    if (!tasks.IsOpen()) {
      tasks.TryOpen();
      tasks.ForceUpdateTasks();
    }
    // This sits inside the unlock test, so a target before the task unlock level never grants
    // Freeze, whatever its region.
    if (target.CityIndex() >= LevelId("NewYork", 2, 0).CityIndex() && target.RegionId().RegionIndex() >= 3) {
      boosters.AddBooster(BoosterName::Freeze, Controller_Boosters::GetBoosterNpcCount(BoosterName::Freeze));
      boosters.TryOpenBooster(BoosterName::Freeze);
    }
  }
  const BoosterInfo* superCombo = Controller_Boosters::FindBoosterInfo(BoosterName::SuperCombo);
  // The booster is only opened here, with no stock added. A MinLevel of 10 needs a target with
  // global index 11 or more.
  if (superCombo && target.GlobalIndex() >= superCombo->MinLevel + 1) boosters.TryOpenBooster(BoosterName::SuperCombo);
}

void TryCompleteExtraLevel(const LevelId& target) {
  switch (target.LevelType()) {
    case LevelType::ExtraMap: {
      Controller_Extra_Map& map = *Controller_Extra_Map::Instance();
      if (map.IsMapActive()) FinishCurrentLevelsUpTo(map, target);
      return;
    }
    case LevelType::FoodCourt: {
      Controller_Food_Court& court = *Controller_Food_Court::Instance();
      if (!court.IsMapActive()) return;
      // The highest unlocked level is read again on each pass, so the loop relies on every win
      // unlocking the next level or completing the region.
      while (!court.IsRegionCompleted(target.RegionId())) {
        const LevelId level = court.GetUnlockedMaxLevel(target.RegionId());
        court.ApplyFinishLevel({level, 0}, {}, true, false);
        if (level == target) break;
      }
      return;
    }
    case LevelType::ExtraContent: {
      Controller_Extra_Content_Event& content = *Controller_Extra_Content_Event::Instance();
      if (!content.IsMapActive()) return;
      if (!target.IsBranchLevel()) return FinishCurrentLevelsUpTo(content, target);
      RoadBranch* branch = content.GetRoadBranch(target.Branch());
      if (!branch) return;
      // The branch is opened before anything on it is won, and even when the main road still has
      // to be walked.
      branch->Open();
      // The side road is reached once the main road's level it leaves from is won.
      const LevelId parent(target.RegionId(), branch->StartIndexOnParentBranch(), target.LevelType());
      // Skipped once the main road is past the parent, since the walk starts at the current level
      // and would never meet a target behind it. With the parent at 4, a current level of 4 still
      // needs the walk and 5 does not.
      if (content.CurLevelId().IsLessOrEquals(parent)) TryCompleteExtraLevel(parent);
      // Starts from the branch's own progress, not its first level, and keeps the target's branch
      // while the index rises.
      for (LevelId level = LevelId::ReplaceIndexInBranch(target, branch->CurrentLevelIndex()); content.HasLevel(level);
           level = LevelId::ReplaceIndexInBranch(level, level.IndexInBranch() + 1)) {
        content.ApplyFinishLevel({level, 0}, {}, true, false);
        if (level.EqualsTo(target)) break;
      }
      return;
    }
    case LevelType::LargeFT: {
      Controller_Large_FT& truck = *Controller_Large_FT::Instance();
      if (truck.IsMapActive()) FinishCurrentLevelsUpTo(truck, target);
      return;
    }
    // The diner's level is set directly, with no wins played on the way.
    case LevelType::Diner: Controller_Diner::Instance()->DebugSetLevel(target.LevelIndex()); return;
    default: throw NotSupportedException("No cheat completes a level of this type");
  }
}

void TryGoToBillboard(const LevelId& billboardLevel) {
  if (!IsEnabled() || !Controller_Map::Instance()->IsMapActive()) return;
  std::vector<Ref<Locker_Levels_Road>> lockers;
  // Also records the found locker as opened, before the next road is won.
  const int index = OpenRoadLockerForLevel(billboardLevel, lockers);
  if (index < 0) return;
  // The last locker has no successor, so the index is clamped: with 4 lockers, index 3 gives
  // min(4, 3) and stays on 3. A non-negative index means the list is not empty.
  const Ref<Locker_Levels_Road>& next = lockers[std::min<size_t>(index + 1, lockers.size() - 1)];
  if (next->Levels.empty() || !next->Levels.back()) return;
  TryCompleteLevel(next->Levels.back()->GetLevelId());
  EventManager::Fire(Cheats_ProgressCheat{});
}

int OpenRoadLockerForLevel(const LevelId& levelId, std::vector<Ref<Locker_Levels_Road>>& lockers) {
  lockers = FindComponents<Locker_Levels_Road>();
  std::ranges::stable_sort(lockers, [](const Ref<Locker_Levels_Road>& a, const Ref<Locker_Levels_Road>& b) {
    return SortByLevel(*a, *b) < 0;
  });
  for (size_t i = 0; i < lockers.size(); ++i) {
    for (const Ref<Level>& node : lockers[i]->Levels) {
      if (!node || node->GetLevelId() != levelId) continue;
      // Stored counting from one, while the returned index counts from zero: the first locker
      // records 1 and returns 0.
      Controller_Progress::Instance()->SetLastOpenedRoadLocker(static_cast<int>(i) + 1);
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Negative when `first` comes earlier. A locker with no levels, or with a null first node, counts
// as index 0 and so goes ahead of lockers with a positive index.
int SortByLevel(const Locker_Levels_Road& first, const Locker_Levels_Road& second) {
  const auto firstIndex = [](const Locker_Levels_Road& locker) {
    return locker.Levels.empty() || !locker.Levels.front() ? 0 : locker.Levels.front()->GetLevelId().GlobalIndex();
  };
  return firstIndex(first) - firstIndex(second);
}

void TryCompleteNormalLevelAndOpenRoadLocker(const LevelId& levelId) {
  if (!IsEnabled() || levelId.LevelType() != LevelType::Normal) return;
  TryCompleteLevel(levelId);
  EventManager::Fire(Cheats_ProgressCheat{});
  const CityInfo* city = Controller_City::Instance()->GetCityByName(levelId.RegionId().CityName());
  Controller_Progress& progress = *Controller_Progress::Instance();
  // Checked after the wins, so a city that they have just completed needs no lockers recorded.
  if (!city || progress.CompletedCityName() == city->Name) return;
  int opened = 0;
  for (const RegionInfo& region : city->Regions) {
    for (const BillboardInfo& billboard : region.Billboards) {
      if (billboard.CityLevelIdx >= levelId.CityIndex()) continue;
      // The maximum keeps a lower number from replacing progress already recorded.
      progress.SetLastOpenedRoadLocker(std::max(++opened, progress.LastOpenedRoadLocker()));
    }
    // The end of a region takes a number of its own, without being recorded here. If two
    // billboards lie before the level in one region and one in the next, they record 1, 2 and 4.
    ++opened;
  }
}

LevelId GetFistLevelForCity(const std::string& cityName) {
  const LevelInfo* next = Controller_City::Instance()->GetNextLevel(LevelId(cityName, 0, 0), true, false);
  return next ? next->Id : LevelId::Empty();
}

// Follows GetNextLevel until it gives nothing. A city with no further level yields its 0, 0 id,
// where GetFistLevelForCity yields the empty one.
LevelId GetLastLevelForCity(const std::string& cityName) {
  const Controller_City& cities = *Controller_City::Instance();
  LevelId last(cityName, 0, 0);
  for (const LevelInfo* next = cities.GetNextLevel(last, true, false); next;
       next = cities.GetNextLevel(next->Id, true, false))
    last = next->Id;
  return last;
}

void OpenCity(const std::string& cityName) {
  if (!IsEnabled()) return;
  // Spans the whole function, so the wins, the initial content and the avatars fall within one
  // group.
  const Group_Unsave unsave = GameState::Instance()->BeginGroup_Unsave();
  TryCompleteLevel(GetFistLevelForCity(cityName));
  Controller_Extra_Map::Instance()->CompleteOverridedEvent();
  TryOpenInitialContent();
  // Must follow the wins and unlocks, so that achievements they bring up are marked as shown as
  // well.
  SuppressAchievements();
  Controller_Avatars::Instance()->OpenAvatarsIfPossible();
  EventManager::Fire(Cheats_ProgressCheat{});
}

void TryOpenInitialContent() {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  for (const BoosterName booster : EnumValues<BoosterName>()) {
    const int count = Controller_Boosters::GetBoosterNpcCount(booster);
    // Boosters already open are passed over, so a second call does not add their starting stock
    // again.
    if (boosters.IsBoosterOpened(booster) || count < 1) continue;
    boosters.AddBooster(booster, count);
    boosters.TryOpenBooster(booster);
  }
  Controller_Task& tasks = *Controller_Task::Instance();
  if (!tasks.IsOpen()) {
    tasks.TryOpen();
    tasks.ForceUpdateTasks();
  }
  Controller_Progress::Instance()->SetFirstCityCompleted(true);
}

void SuppressAchievements() {
  // Each pass marks one new achievement as shown; the loop ends because that one is no longer
  // reported as new.
  Controller_Achievements& achievements = *Controller_Achievements::Instance();
  while (achievements.HasNewAchievements()) achievements.UpdateShownLevel(achievements.FindNewAchievementName());
}

void ResetToStart() {
  if (!IsEnabled()) return;
  const Controller_City& cities = *Controller_City::Instance();
  std::string city = Controller_Progress::Instance()->MaxCityName();
  if (!cities.IsCityValid(city)) {
    // Falls back to the city before an invalid one; if there is none, the original name is kept
    // for the resets below.
    if (const CityInfo* previous = cities.GetPrevCity(city)) city = previous->Name;
  }
  Controller_Factory::Instance()->TryResetState_Factory(city);
  Controller_Progress::Instance()->ResetProgressToStart(city);
  Controller_Replay::Instance()->ClearLevels(city);
  Controller_Achievements::Instance()->ResetCityProgress(city);
  Controller_Upgrades::Instance()->ResetUpgrades(city);
  Controller_Tutorial::Instance()->ResetTutorials(city);
  Controller_Balance& balance = *Controller_Balance::Instance();
  // Subtracting the full amount held brings this city's gold to zero.
  balance.SubBalance(PriceInfo::FromGold(city, balance.GetGold(city)), "");
  Controller_Marathon::Instance()->CheatGenerateLevel();
}

void CompleteAllTutorials() {
  const auto& defs = Controller_Defs::Instance();
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // Without loaded definitions there is no list of tutorials to go through, so nothing is
  // completed or saved.
  if (!defs || !defs->HasDefs()) return;
  for (const auto& [name, tutorial] : defs->Defs().Tutorials) tutorials.DebugForceCompleteTutorial(name);
  tutorials.DebugForceSave();
}

void ClearAllBoosters() {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters()) {
    // Stock is removed by adding its negative: a count of 7 becomes an addition of -7. Whether the
    // booster is open is left alone.
    if (const int count = boosters.GetBoosterCount(booster); count > 0) boosters.AddBooster(booster, -count);
  }
}

void SetUpgradeItem(const std::string& cityName, const std::string& itemName, int level) {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(cityName);
  if (!city) return;
  const Controller_City& cities = *Controller_City::Instance();
  for (const RegionInfo& region : city->Regions) {
    // The search does not stop at the first match, so an item offered in several regions is set in
    // each of them.
    if (cities.GetRegionUpgrades(region.Id).Contains(itemName))
      Controller_Upgrades::Instance()->DebugSetUpgrade(region.Id, itemName, level);
  }
}

void SetUpgradeItem(const std::string& targetCity) {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(targetCity);
  if (!city) return;
  for (const RegionInfo& region : city->Regions) {
    // Regions with nothing left to upgrade are skipped.
    if (MapStarter::CanUpgradeAny(region.Id)) MapStarter::UpgradeAll(region.Id);
  }
}

void ResetUpgradeItem(const std::string& targetCity) {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(targetCity);
  if (!city) return;
  for (const RegionInfo& region : city->Regions) {
    // Works region by region, leaving alone those without upgrades.
    if (MapStarter::IsUpgradeAny(region.Id)) Controller_Upgrades::Instance()->ResetUpgradesRegion(region.Id);
  }
}

}  // namespace Cheats
