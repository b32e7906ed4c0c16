/*
 * Carries out a request to visit a city, region or level by asking whichever controller owns the
 * current place to leave it. The wish is stored first, then the current location is worked out and
 * decides the exit. While the game is still starting or loading, a transfer flag is raised
 * instead, and the two event handlers replay the stored wish later. Regions and levels add a
 * second step, centering the map on the target once the map scene has started.
 */
#include "cooking/state/flow/controller_navigation.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/model/nav_action.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/scene_events.h"
#include "framework/log/log.h"

namespace {

enum class Location { Nowhere, StartUp, Loading, Start, WorldMap, CityMap, Upgrades, Level, ExtraMap };

// The order matters: scene checks come before the controllers' flags, so a city already marked
// open while the loading scene is up still counts as Loading.
Location FindCurLocation() {
  if (Starter_Common::IsIn(SceneTypes::StartUp)) return Location::StartUp;
  if (Starter_Common::IsIn(SceneTypes::Loading)) return Location::Loading;
  if (Starter_Common::IsIn(SceneTypes::Start)) return Location::Start;
  if (Controller_World_Map::Instance()->IsWorldMapActive()) return Location::WorldMap;
  if (Controller_Map::Instance()->IsMapActive()) return Location::CityMap;
  if (Controller_Upgrades::Instance()->IsUpgradesActive()) return Location::Upgrades;
  if (Controller_Level::Instance()->IsLevelActive()) return Location::Level;
  return MapHandler::IsCustomMap() ? Location::ExtraMap : Location::Nowhere;
}

bool IsTutorialActive() { return Controller_Tutorial::Instance()->IsTutorialActive(); }

bool IsCityReachable(const std::string& cityName) {
  if (Controller_City::Instance()->IsCityValid(cityName))
    return Controller_Progress::Instance()->IsCityOpened(cityName);
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Invalid city: '{0}'.", cityName);
  return false;
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Navigation);

void Controller_Navigation::Init() {
  Listen(&Controller_Navigation::OnReadyToPlayChanged);
  Listen(&Controller_Navigation::OnPostStarted);
}

bool Controller_Navigation::TryGoTo(const NavAction& action) {
  if (action.HasLevelId()) return TryGoToLevel(action.LevelId);
  if (action.HasRegionId()) return TryGoToRegion(action.RegionId);
  // Checked before the fields below are cleared, so a city request refused during a tutorial
  // leaves the stored region and level as they were.
  if (!action.HasCity() || IsTutorialActive()) return false;
  // Or a wish that has to wait would be taken for the one before it.
  _nextRegion = {};
  _nextLevel = {};
  return TryGoToCity(action.CityName);
}

bool Controller_Navigation::TryGoToRegion(RegionId regionId) {
  if (IsTutorialActive()) return false;
  _nextRegion = regionId;
  _nextLevel = {};
  return TryLookAt(
      regionId, [=](bool force) { Map_Centering::CenterToCafe(regionId, Map_Centering::Reasons::Navigation, force); });
}

bool Controller_Navigation::TryGoToLevel(LevelId levelId) {
  if (IsTutorialActive()) return false;
  // ContinueTransfer looks at the region first, so a leftover one would win over this level.
  _nextRegion = {};
  _nextLevel = levelId;
  return TryLookAt(levelId.RegionId(), [=](bool force) {
    Map_Centering::CenterToLevel(levelId, Map_Centering::Reasons::Navigation, force);
  });
}

bool Controller_Navigation::TryLookAt(const RegionId& regionId, const Action<bool>& look) {
  // An open city may not have its scene yet, hence the extra scene check. With both in place the
  // look happens at once, unforced and without a scene change.
  if (FindCurLocation() == Location::CityMap && Controller_Map::Instance()->CurCityName() == regionId.CityName() &&
      Starter_Common::IsIn(SceneTypes::Map)) {
    look(false);
    return true;
  }
  if (!TryGoToCity(regionId.CityName())) return false;
  // Subscribed after the move was accepted, so a refused request leaves no listener behind.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, [look] {
    // A tutorial may have begun between the request and the start of the map.
    if (!IsTutorialActive()) look(true);
  });
  return true;
}

bool Controller_Navigation::TryGoToCity(std::string cityName) {
  if (IsTutorialActive()) return false;
  // Stored before the move is tried, because a parked transfer has nothing else to read the city
  // from.
  _nextCity = cityName;
  return IsCityReachable(cityName) && LeaveCurLocation(cityName);
}

bool Controller_Navigation::LeaveCurLocation(const std::string& cityName) {
  Controller_Map& map = *Controller_Map::Instance();
  switch (FindCurLocation()) {
    case Location::Nowhere: return false;
    // The assignment is also the result: the wish is parked, and the caller hears that it will be
    // carried out.
    case Location::StartUp: return _startTransfer = true;
    case Location::Loading: return _loadingTransfer = true;
    case Location::Start:
      if (!Starter_Start::IsReadyToPlay()) return _startTransfer = true;
      map.StartMap(cityName);
      return true;
    case Location::WorldMap: Controller_World_Map::Instance()->GoToCityMap(cityName); return true;
    // Being on that city's map already counts as success, with no move.
    case Location::CityMap: return map.CurCityName() == cityName || map.TryGoToCity(cityName);
    case Location::Upgrades: Controller_Upgrades::Instance()->GoToMap(cityName); return true;
    case Location::Level:
      // A level still being played refuses, and no flag is raised that would move the player
      // later.
      if (!Controller_Level::Instance()->IsLevelFinished()) return false;
      Controller_Level::Instance()->GoToMap(cityName);
      return true;
    case Location::ExtraMap: return MapHandler::Active()->TryGoToCity(cityName);
  }
  return false;
}

// The city comes last because region and level requests fill _nextCity too. For a region asked for
// during loading, both fields are set; taking the city first would reach the map but lose the
// centering.
void Controller_Navigation::ContinueTransfer() {
  if (_nextRegion.IsExists()) {
    TryGoToRegion(_nextRegion);
  } else if (_nextLevel.IsExists()) {
    TryGoToLevel(_nextLevel);
  } else if (!_nextCity.empty()) {
    TryGoToCity(_nextCity);
  }
}

void Controller_Navigation::OnReadyToPlayChanged(const Start_ReadyToPlayChanged& e) {
  // The flag is cleared before the replay, which may raise it again; clearing it afterwards would
  // lose that new wait. An event that is not ready leaves the flag alone.
  if (e.IsReady && std::exchange(_startTransfer, false)) ContinueTransfer();
}

void Controller_Navigation::OnPostStarted(const Scene_PostStarted&) {
  if (std::exchange(_loadingTransfer, false)) ContinueTransfer();
}
