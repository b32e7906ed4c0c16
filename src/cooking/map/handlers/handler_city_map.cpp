/*
 * Serves the campaign's map by passing requests on to the controllers that hold the state: the map
 * controller for opening and moving, the progress controller for results, the city or grind
 * controller for whether a level exists. What the handler adds itself is the split between normal
 * and grind levels. That split decides where a level is looked up, which upgrades it expects and
 * whether it can cost a life.
 */
#include "cooking/map/handlers/handler_city_map.h"

#include <algorithm>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"

namespace {

Controller_Map& Map() { return *Controller_Map::Instance(); }

}  // namespace

// The instance is tested before Map() dereferences it, so this can be polled on screens that have
// no map controller.
bool Handler_City_Map::IsMapActive() const { return Controller_Map::Instance() && Map().IsMapActive(); }
std::string Handler_City_Map::CurCityName() const { return Map().CurCityName(); }
void Handler_City_Map::StartCurrentMap() { Map().StartMap(Controller_Progress::Instance()->LastFinishCityName()); }
void Handler_City_Map::ForceRestartCurrentMap() { Map().RestartMapScene(); }
bool Handler_City_Map::TryGoToCity(const std::string& cityName) { return Map().TryGoToCity(cityName); }
void Handler_City_Map::GoToStart(bool reset) { Map().GoToStart(reset); }
void Handler_City_Map::GoToStartUp() { Map().GoToStartUp(); }
void Handler_City_Map::GoToWorldMap() { Map().GoToWorldMap(); }
// Opens the city the level belongs to, whereas StartCurrentMap() opens the one finished last.
void Handler_City_Map::GoToMapFromLevel(const LevelId& levelId) { Map().StartMap(levelId.RegionId().CityName()); }
LoadingTypes Handler_City_Map::CustomLoadingType() const { return Controller_Scenes::DefaultLoadingTypes; }

void Handler_City_Map::GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  Map().GoToLevel(levelId, boosters);
}

// A controller that does not exist reads as "no such level". Grind levels are looked up by region
// alone, so the index of the level plays no part.
bool Handler_City_Map::HasLevel(const LevelId& levelId) const {
  if (!levelId.IsGrindLevel()) return Controller_City::Instance() && Controller_City::Instance()->HasLevel(levelId);
  return Controller_Grind::Instance() && Controller_Grind::Instance()->HasGrindLevel(levelId.RegionId());
}

bool Handler_City_Map::HasRecommendationForLevel(const LevelId& levelId) const {
  return Controller_Progress::Instance()->HasRecommendationForLevel(levelId);
}

LevelProgressState Handler_City_Map::GetLevelProgressState(const LevelId& levelId) const {
  return Controller_Progress::Instance()->GetLevelProgressState(levelId);
}

int Handler_City_Map::GetExpectedUpgradeLevel(const LevelId& levelId, std::string_view upgradeName) const {
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  if (levelId.IsGrindLevel()) return upgrades.GetMaxUpgradeLevel(levelId.RegionId(), upgradeName);
  // With step 2 recommended by this level and GetUpgradeLevel() reporting 3, the result is 3; if
  // it reports 1, the result is 2.
  return std::max(GetRecomUpgradeLevel(levelId, upgradeName),
                  upgrades.GetUpgradeLevel(levelId.RegionId(), upgradeName));
}

// Entry n of the list, counted from 1, is the level at which step n is recommended. With entries
// 2, 5 and 9, level 6 passes the first two and gives 2. A level before the first entry, or an
// empty list, gives 0.
int Handler_City_Map::GetRecomUpgradeLevel(const LevelId& levelId, std::string_view upgradeName) {
  const RegionId& region = levelId.RegionId();
  int step = 0, reached = 0;
  for (const int levelIndex : Controller_Upgrades::Instance()->GetAllUpgradeRecommendedLevels(region, upgradeName)) {
    ++step;
    // The loop has no early exit, so the last entry that passes sets the result. Entries 7 and 3
    // would give 2 for level 4, although step 1 is not reached.
    if (LevelId(region, levelIndex).IsLessOrEquals(levelId)) reached = step;
  }
  return reached;
}

bool Handler_City_Map::CanLoseLive(const LevelId& levelId) const {
  return !levelId.IsGrindLevel() && !Controller_Immortality::Instance()->IsActualImmortal();
}

// CanLoseLive() is asked at this moment, not when the level began, so a win during active
// immortality restores no life.
void Handler_City_Map::ResetLevelState(const LevelId& levelId, bool win) {
  if (win && CanLoseLive(levelId)) Controller_Lives::Instance()->RestoreDroppedLive();
}

void Handler_City_Map::ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters, bool win,
                                        bool abandon, int score, int levelTime, bool isExtraShift) {
  // The progress controller gets the level id only; the sub-level part goes no further.
  Controller_Progress::Instance()->ApplyFinishLevel(subLevelId.LevelId(), boosters, win, abandon, score, levelTime,
                                                    isExtraShift);
}
