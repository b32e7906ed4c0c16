/*
 * Picks a level to send the player to by walking the levels of a city or region in order and
 * testing them against the campaign's progress. Small predicates say what makes a level fit, and
 * the finders pair one of them with a walk over a region, a walk over a city or a random draw.
 * Choosers such as FindLevel chain those finders through Best, so the order of their lists is the
 * order of preference. Nothing is cached here: the controllers are asked afresh on each call, and
 * the progress and city controllers have to exist by then.
 */
#include "cooking/map/helper_level.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "base/random.h"
#include "cooking/kitchen/ui/window_replay.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/windows/loader_window_content.h"

namespace Helper_Level {
namespace {

Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }

// Follows the chain of levels from index 0 of the region until GetNextLevel gives null. A region
// without a level 0 yields an empty list, and allowNextRegion decides whether the walk may run on
// past the region's last level.
std::vector<LevelId> LevelsFrom(const RegionId& regionId, bool allowNextRegion) {
  const Controller_City& cities = *Controller_City::Instance();
  std::vector<LevelId> levels;
  for (const LevelInfo* level = cities.GetLevel({regionId, 0}); level;
       level = cities.GetNextLevel(level->Id, allowNextRegion, false))
    levels.push_back(level->Id);
  return levels;
}

// Starts at the city's region 0 and may cross into the next regions, which makes the list cover
// more than one region.
std::vector<LevelId> LevelsOf(const std::string& cityName) { return LevelsFrom({cityName, 0}, true); }

LevelId FirstOf(const std::vector<LevelId>& levels, LevelTest test) {
  const auto found = std::ranges::find_if(levels, test);
  return found == levels.end() ? LevelId::Empty() : *found;
}

/// The first of the candidates, in order of preference, that exists. Each is looked for only when those before it
/// found nothing, so that a random one draws only when its turn comes.
LevelId Best(std::initializer_list<std::function<LevelId()>> candidates) {
  for (const std::function<LevelId()>& candidate : candidates) {
    if (LevelId level = candidate(); level.IsExists()) return level;
  }
  return LevelId::Empty();
}

// Both arguments are worked out before the call, so the condition does not guard the making of
// level: that expression must be fine to compute even when the condition is false.
LevelId OnlyIf(bool condition, const LevelId& level) { return condition ? level : LevelId::Empty(); }

bool HasUpgrades(const LevelId& level) { return Controller_Upgrades::Instance()->HasAllRecommendedUpgrades(level); }
// A level's key and its recommendation are one and the same here: the key is lacking as long as
// progress holds no recommendation for the level.
bool LacksKey(const LevelId& level) { return !Campaign().HasRecommendationForLevel(level); }
bool IsIn(const LevelId& level, const std::string& cityName) {
  return level.IsExists() && level.RegionId().CityName() == cityName;
}

// Without a map starter this gives the empty id, and the caller's chain moves on to its next
// candidate.
LevelId IfReachable(const LevelId& level) {
  return OnlyIf(MapStarter::Instance() && MapStarter::Instance()->IsLevelBillboardOpened(level), level);
}

// There is one furthest level for the whole campaign, so it may lie in another city; then this
// finds nothing.
LevelId FurthestLevelWithoutKey(const std::string& cityName) {
  const LevelId& furthest = Campaign().UnlockedMaxLevelId();
  return OnlyIf(IsIn(furthest, cityName) && LacksKey(furthest), furthest);
}

// Takes the level after the furthest one if it is still in this city and its state is exactly
// UnLocked; a locked or completed one is refused. The check at the top keeps an empty id away from
// TryFindNextLevelId.
LevelId OpenLevelAfterFurthest(const std::string& cityName) {
  if (!Campaign().UnlockedMaxLevelId().IsExists()) return {};
  const LevelId next = Controller_Level::TryFindNextLevelId(Campaign().UnlockedMaxLevelId());
  return OnlyIf(IsIn(next, cityName) && Campaign().GetLevelProgressState(next) == LevelProgressState::UnLocked, next);
}

}  // namespace

LevelId FindRegionLevel(const RegionId& regionId, LevelTest isWantedLevel) {
  return FirstOf(LevelsFrom(regionId, false), isWantedLevel);
}

LevelId FindCityLevel(const std::string& cityName, LevelTest isWantedLevel) {
  return FirstOf(LevelsOf(cityName), isWantedLevel);
}

// Filters first and draws from what is left, so a level that fails the test cannot use up the
// draw. With no match it returns before Random::Index, which would have no index to give for a
// size of 0.
LevelId FindCityRandLevel(const std::string& cityName, LevelTest isWantedLevel) {
  std::vector<LevelId> levels = LevelsOf(cityName);
  std::erase_if(levels, [&](const LevelId& level) { return !isWantedLevel(level); });
  return levels.empty() ? LevelId::Empty() : levels[Random::Index(levels.size())];
}

bool IsWantedIncompleteLevel(const LevelId& levelId) {
  return Campaign().GetLevelMaxSubLevel(levelId) == 0 &&
         Campaign().GetLevelProgressState(levelId) == LevelProgressState::UnLocked && HasUpgrades(levelId);
}

// For 0, 1, 2 and 3 tiers won the count test says no, yes, yes, no; a level with 0 is the business
// of IsWantedIncompleteLevel. Without withRecoms the upgrades are not looked at.
bool IsWantedRecommendedLevel(const LevelId& levelId, bool withRecoms) {
  const int tiersWon = Campaign().GetLevelMaxSubLevel(levelId);
  return (tiersWon == 1 || tiersWon == 2) && (!withRecoms || HasUpgrades(levelId));
}

bool IsWantedHighlightedLevel(const LevelId& levelId, bool checkRecommended) {
  return Controller_Replay::Instance()->IsReplayableLevel(levelId) && (!checkRecommended || HasUpgrades(levelId));
}

LevelId FindFirstIncompleteLevelId(const RegionId& regionId) {
  return FindRegionLevel(regionId, [](const LevelId& level) { return IsWantedIncompleteLevel(level); });
}

LevelId FindFirstIncompleteLevelId(const std::string& cityName) {
  return FindCityLevel(cityName, [](const LevelId& level) { return IsWantedIncompleteLevel(level); });
}

LevelId FindFirstRecommendedLevelId(const RegionId& regionId, bool withRecoms) {
  return FindRegionLevel(regionId, [=](const LevelId& level) { return IsWantedRecommendedLevel(level, withRecoms); });
}

LevelId FindFirstRecommendedLevelId(const std::string& cityName, bool withRecoms) {
  return FindCityLevel(cityName, [=](const LevelId& level) { return IsWantedRecommendedLevel(level, withRecoms); });
}

LevelId FindFirstHighlightedLevelId(const RegionId& regionId, bool checkRecommended) {
  return FindRegionLevel(regionId,
                         [=](const LevelId& level) { return IsWantedHighlightedLevel(level, checkRecommended); });
}

LevelId FindFirstHighlightedLevelId(const std::string& cityName, bool checkRecommended) {
  return FindCityLevel(cityName,
                       [=](const LevelId& level) { return IsWantedHighlightedLevel(level, checkRecommended); });
}

LevelId FindFirstWithoutRecomendationLevel(const std::string& cityName) {
  return FindCityLevel(cityName, [](const LevelId& level) { return LacksKey(level); });
}

LevelId FindRandIncompleteLevelId(const std::string& cityName) {
  return FindCityRandLevel(cityName, [](const LevelId& level) { return IsWantedIncompleteLevel(level); });
}

LevelId FindRandHighlightedLevelId(const std::string& cityName, bool checkRecommended) {
  return FindCityRandLevel(cityName,
                           [=](const LevelId& level) { return IsWantedHighlightedLevel(level, checkRecommended); });
}

// Tries the region's own grind level, then the first one of the city. The unlock test asks about
// the region of the candidate, not the one passed in, because the second candidate may belong to
// another region.
LevelId FindAvailableGrindLevelId(const RegionId& regionId) {
  const Controller_Grind& grind = *Controller_Grind::Instance();
  if (!grind.IsGrindCityReady(regionId.CityName())) return {};
  return FirstOf({grind.GetLevelId(regionId), grind.GetFirstLevelId(regionId.CityName())}, [&](const LevelId& level) {
    return level.IsExists() && grind.IsGrindLevelUnlocked(level.RegionId());
  });
}

// The last candidate drops the upgrade check that the two before it make, so a finished level
// still serves a player whose upgrades are behind.
LevelId FindEarnMoreLevelId(const RegionId& regionId) {
  return Best({[&] { return FindAvailableGrindLevelId(regionId); },
               [&] { return FindFirstIncompleteLevelId(regionId); },
               [&] { return FindFirstRecommendedLevelId(regionId, true); },
               [&] { return FindFirstHighlightedLevelId(regionId, false); }});
}

// The reach test wraps the result of a search, not the search itself: if the first incomplete
// level is not open on the map, later incomplete ones are not tried and the chain goes on to the
// highlighted levels.
LevelId FindLevel(const std::string& cityName) {
  return Best({[&] { return IfReachable(FurthestLevelWithoutKey(cityName)); },
               [&] { return FindFirstRecommendedLevelId(cityName, false); },
               [&] { return IfReachable(FindFirstIncompleteLevelId(cityName)); },
               [&] { return FindFirstHighlightedLevelId(cityName, false); }});
}

// Unlike FindLevel, no candidate here asks the map starter, so the answer does not depend on which
// billboards are open.
LevelId FindMarathonLevel(const std::string& cityName) {
  return Best(
      {[&] { return FurthestLevelWithoutKey(cityName); }, [&] { return FindFirstWithoutRecomendationLevel(cityName); },
       [&] { return OpenLevelAfterFurthest(cityName); }, [&] { return FindFirstRecommendedLevelId(cityName, false); },
       [&] { return FindRandIncompleteLevelId(cityName); },
       [&] { return FindRandHighlightedLevelId(cityName, false); }});
}

// The random draws stand first, so repeated calls may differ while an incomplete or highlighted
// level matches; the candidates after them are fixed picks.
LevelId FindRandomMarathonLevel(const std::string& cityName) {
  return Best({[&] { return FindRandIncompleteLevelId(cityName); },
               [&] { return FindRandHighlightedLevelId(cityName, false); },
               [&] { return FindFirstRecommendedLevelId(cityName, false); },
               [&] { return OpenLevelAfterFurthest(cityName); }, [&] { return FurthestLevelWithoutKey(cityName); }});
}

bool CanReplayLevelInstant(const LevelId& levelId) {
  if (levelId.IsGrindLevel() || !ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Replay>()))
    return false;
  // Extra content levels are settled here, so one on a side road is refused and does not fall
  // through to the types below.
  if (levelId.IsExtraContentLevel()) return !levelId.IsBranchLevel();
  return levelId.IsNormalLevel() || levelId.IsDinerLevel() || levelId.IsFoodCourtLevel();
}

std::vector<LevelId> FindAllLevelsForCurrentMap() {
  const IMapHandler* map = MapHandler::Active();
  if (!map) return {};
  if (!map->IsCustomMap()) return LevelsOf(map->GetCurRegion(0).CityName());
  if (map->LevelType() == LevelType::FoodCourt) return FindLevelsForFoodCourt();

  const EventRegionInfo* region = MapHandler::GetCustomMapHandler(map->LevelType())->GetCurrentEventRegionInfo();
  if (!region) return {};
  // The region's own levels come first, then those of the side roads in the order of BranchesInfo.
  std::vector<LevelId> levels = EventLevelInfo::ToLevelId(region->Levels);
  for (const RoadBranchInfo& branch : region->BranchesInfo) {
    for (const EventLevelInfo& level : branch.Levels) levels.push_back(level.Id);
  }
  return levels;
}

// Reads the nodes on the scene instead of a config, so with no Level nodes the list is empty.
// Nodes with an equal GlobalIndex keep the order in which Instances gave them.
std::vector<LevelId> FindLevelsForFoodCourt() {
  std::vector<LevelId> levels;
  for (const Ref<Level>& node : Level::Instances()) levels.push_back(node->GetLevelId());
  std::ranges::stable_sort(levels, {}, &LevelId::GlobalIndex);
  return levels;
}

}  // namespace Helper_Level
