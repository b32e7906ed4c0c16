/*
 * Turns a target level into a set of lessons and force-completes them. SkipTutorialsToLevel takes
 * its selection from GetTutorialsForSkip, which puts each defined lesson through IsCompleteBefore;
 * there each kind of condition is reduced to a level, region or town index and compared with the
 * target. Lessons, boosters and town order come from the definitions passed in, while regions come
 * from the live Controller_City. The script command only sets a flag in Cheats and skips nothing
 * itself.
 */
#include "cooking/tutorials/tutorial_skipper.h"

#include <algorithm>

#include "base/exception.h"
#include "cooking/map/cheats.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/driver/script.h"

namespace {

/// Every region of every town, towns in the map's order.
std::vector<const RegionInfo*> AllRegions() {
  // Holds pointers into the towns' own region lists, so it must not outlive them. Without a city
  // controller it stays empty: machine, limit and target conditions then never hold, and looking
  // up an Order throws.
  std::vector<const RegionInfo*> regions;
  const Ref<Controller_City>& cities = Controller_City::Instance();
  if (!cities) return regions;
  for (const CityInfo* city : cities->GetCities()) {
    for (const RegionInfo& region : city->Regions) regions.push_back(&region);
  }
  return regions;
}

/// The region's level of that index that is on the road, not on a branch.
std::optional<LevelId> NormalLevel(const RegionInfo& region, int levelIndex) {
  for (const LevelInfo& level : region.Levels) {
    if (!level.Id.IsBranchLevel() && level.Id.LevelIndex() == levelIndex) return level.Id;
  }
  return std::nullopt;
}

// A food that the region lacks, or one whose kit is not found, counts as available from level 0.
int KitMinLevel(const RegionInfo& region, const std::string& food) {
  const FoodInfo* info = region.Foods.Find(food);
  const KitInfo* kit = info ? region.Kits.Find(info->Kit) : nullptr;
  return kit ? kit->MinLevel : 0;
}

/// The first sub-level whose list holds an entry of the wanted kind. A sub-level without the list ends the search.
template <class Item, class Lists>
std::optional<LevelId> FirstLevelWith(const std::vector<const RegionInfo*>& regions, const Item& wanted,
                                      Lists listsOf) {
  for (const RegionInfo* region : regions) {
    for (const LevelInfo& level : region->Levels) {
      for (int i = 0; i < level.SubLevelsCount(); ++i) {
        const auto* list = listsOf(level, i);
        if (!list) return std::nullopt;
        // Only the type is compared, so the other fields of the wanted entry have no effect on the
        // match.
        if (std::ranges::any_of(*list, [&](const Item& item) { return item.Type == wanted.Type; })) {
          // The match is made on a sub-level, but the level that owns it is returned, so callers
          // compare whole levels.
          return level.GetSubLevelId(i).LevelId();
        }
      }
    }
  }
  return std::nullopt;
}

// Compares by the configured Index, not by position in the list. With a lesson's town at index 2,
// a target in town 3 selects it, while a target in town 2 does not.
int CityIndexOf(const DefsConfig& defs, std::string_view city) {
  const auto it = std::ranges::find(defs.Cities, city, &MetaCityInfo::Name);
  if (it == defs.Cities.end()) throw KeyNotFoundException("No city " + std::string(city));
  return it->Index;
}

// A level that was not found counts as not reached, so its condition adds nothing.
bool Before(const std::optional<LevelId>& level, const LevelId& id) { return level && level->IsLess(id); }

/// `skip-lessons on`: the road cheat then marks done the lessons met before the level it jumps to. Testers only.
const ScriptCommand SkipLessonsCommand{"skip-lessons", "on|off", [](Script& script) {
                                         if (!Cheats::IsEnabled()) script.Fail("the debug gate is closed");
                                         // Any word other than "on" switches the flag off.
                                         Cheats::SkipTutorialsOnLevelCheat() = script.Text(0) == "on";
                                       }};

}  // namespace

namespace Skiper {

void SkipTutorialsToLevel(const LevelId& skipToLevel) {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  const Ref<Controller_Tutorial>& tutorials = Controller_Tutorial::Instance();
  if (!defs || !tutorials) return;
  // The whole selection is made before any lesson is completed, so an exception thrown while
  // judging one leaves none of them marked.
  const std::vector<const TutorialInfo*> selected = GetTutorialsForSkip(defs->Defs(), skipToLevel);
  for (const TutorialInfo* tutorial : selected) tutorials->DebugForceCompleteTutorial(tutorial->Name);
}

std::vector<const TutorialInfo*> GetTutorialsForSkip(const DefsConfig& defs, const LevelId& skipToLevel) {
  std::vector<const TutorialInfo*> selected;
  for (const auto& [name, tutorial] : defs.Tutorials) {
    // The result points into the definitions and is valid only as long as they are.
    if (IsCompleteBefore(defs, tutorial, skipToLevel)) selected.push_back(&tutorial);
  }
  return selected;
}

bool IsCompleteBefore(const DefsConfig& defs, const TutorialInfo& tutorial, const LevelId& id) {
  const SkipBehaviorInfo& skip = tutorial.SkipBehavior;
  const std::vector<const RegionInfo*> regions = AllRegions();
  bool result = skip.JustSkip;
  if (!skip.LevelId.RegionId().IsEmpty()) result |= skip.LevelId.IsLess(id);
  if (!skip.RegionId.IsEmpty()) result |= skip.RegionId.IsLess(id.RegionId());
  // A town that the definitions lack fails only a lesson that nothing before has settled.
  if (!skip.City.empty() && !result)
    result |= CityIndexOf(defs, skip.City) < CityIndexOf(defs, id.RegionId().CityName());
  // The lookup runs even when an earlier condition already holds, so an unknown name here throws
  // regardless and ends the whole selection.
  if (!skip.Order.empty()) result |= FindAliasOrFoodFirstLevel(regions, skip.Order).IsLess(id);
  // A booster's MinLevel is a global level index and must be converted before it can be compared.
  if (!skip.Booster.empty()) result |= LevelId::FromGlobalIndex(defs.Boosters.At(skip.Booster).MinLevel).IsLess(id);
  if (!skip.Machine.empty()) {
    // A machine counts as met at normal level 0 of the first region that has it. Unlike an unknown
    // Order, a machine found nowhere is passed over without an exception.
    const auto region = std::ranges::find_if(
        regions, [&](const RegionInfo* candidate) { return candidate->Machines.Contains(skip.Machine); });
    if (region != regions.end()) result |= Before(NormalLevel(**region, 0), id);
  }
  if (skip.LevelLimit) {
    result |= Before(FirstLevelWith(regions, *skip.LevelLimit,
                                    [](const LevelInfo& level, int i) { return &level.GetSubLevelLimits(i); }),
                     id);
  }
  if (skip.LevelTarget) {
    result |= Before(FirstLevelWith(regions, *skip.LevelTarget,
                                    [](const LevelInfo& level, int i) { return &level.GetSubLevelTargets(i); }),
                     id);
  }
  return result;
}

LevelId FindAliasOrFoodFirstLevel(const std::vector<const RegionInfo*>& regions, std::string_view name) {
  // An alias wins over a food of the same name. An alias whose level is not among the region's
  // normal levels falls through to the food search.
  if (const auto level = FindAliasFirstLevel(regions, name)) return *level;
  if (const auto level = FindFoodFirstLevel(regions, name)) return *level;
  throw KeyNotFoundException("Food or Alias '" + std::string(name) + "' not found");
}

std::optional<LevelId> FindAliasFirstLevel(const std::vector<const RegionInfo*>& regions, std::string_view name) {
  for (const RegionInfo* region : regions) {
    for (const auto& [key, alias] : region->Aliases) {
      if (alias.Name != name) continue;
      int levelIndex = 0;
      // An alias is ready only when its latest food is: foods from levels 2, 5 and 3 give 5, and
      // an empty list gives 0.
      for (const std::string& food : alias.Foods) levelIndex = std::max(levelIndex, KitMinLevel(*region, food));
      // The first region with the alias decides, even when it has no such normal level; later
      // regions are not tried.
      return NormalLevel(*region, levelIndex);
    }
  }
  return std::nullopt;
}

std::optional<LevelId> FindFoodFirstLevel(const std::vector<const RegionInfo*>& regions, std::string_view name) {
  for (const RegionInfo* region : regions) {
    for (const auto& [key, food] : region->Foods) {
      // Here too the first region with the food settles the answer: a kit with MinLevel 4 gives
      // that region's normal level of index 4, or nothing if there is none.
      if (food.Name == name) return NormalLevel(*region, KitMinLevel(*region, food.Name));
    }
  }
  return std::nullopt;
}

}  // namespace Skiper
