/*
 * Moves the player between town maps, levels, upgrades, the world map and the start scenes. A town
 * map is tracked by the current town's name and the world map by a flag. Each move checks that its
 * starting place is open, gives that state up and then starts the destination, an order that
 * matters because StartMap and StartWorldMap refuse to run over a place that is still open. Scene
 * changes go through Controller_Scenes, while levels and upgrades are handed to their own
 * controllers.
 */
#include "cooking/state/flow/controller_map.h"

#include "cooking/map/handlers/map_handler_interfaces.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "events/map_events.h"
#include "framework/collections.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

namespace {

/// A town without a loading look of its own borrows the first town's.
LoadingTypes LoadingTypeOf(std::string_view cityName) {
  return EnumFactory<LoadingTypes>::TryParse(cityName, true).value_or(LoadingTypes::NewYork);
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Map);
REGISTER_STATE_CONTROLLER(Controller_World_Map);

// On false the caller returns at once, having changed nothing but the log.
bool Controller_Map::RequireOpenMap(const char* operation) const {
  if (IsMapActive()) return true;
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Controller_Map.{0}: Map isn't started!", operation);
  return false;
}

// The tutorial event goes out while the town is still current, and only then is the map given up.
// Callers validate their ids first, so a bad id throws with the map still open.
void Controller_Map::LeaveFor(const char* tutorialEvent, const std::string& destination) {
  Controller_Tutorial::Instance()->EmitEvent(tutorialEvent, destination);
  ClearMapScene();
}

// A second start is logged and dropped, while an unknown town throws before anything is saved or
// changed. Use TryGoToCity for a name that may not be valid.
void Controller_Map::StartMap(std::string cityName, bool forceSceneRestart) {
  if (IsMapActive()) {
    return Log::TraceError(Tag_Cooking_Log::Navigation, "Controller_Map.StartMap: Map is already started!");
  }
  const CityInfo* city = Controller_City::Instance()->GetCityByName(cityName);
  if (!city) throw ArgumentException("Controller_Map. StartMap. Incorrect city name!");
  // Set only once the town is known to exist, and taken from its record, not from the argument.
  _curCityName = city->Name;
  Owner->SaveAndUploadIfAllowedByTime();
  Controller_Social::Instance()->TryUpdateCurrentUser();
  // A town may have no map scene of its own: in the lobby its map is a popup.
  const std::optional<SceneTypes> scene = EnumFactory<SceneTypes>::TryParse("Map_" + cityName, true);
  // For a town called "Town" the scene sought is "Map_Town". If there is none, the visit ends here
  // with no scene change and no Map_StartLoading, though the save above has already been
  // requested.
  if (!scene) return ClearMapScene();
  EventManager::Fire(Map_StartLoading{cityName});
  Controller_Scenes::Instance()->GoToScene(*scene, LoadingTypeOf(cityName), forceSceneRestart);
}

void Controller_Map::StartFirstMap() {
  StartMap(MemberOrEmpty(Controller_City::Instance()->FirstCity(), &CityInfo::Name));
}

// The name is moved out before the call, since StartMap turns down a map that is already open; the
// forced restart is passed on to the scene change.
void Controller_Map::RestartMapScene() { StartMap(std::exchange(_curCityName, {}), true); }

// Sets the town and nothing more: no scene, save or event. A map that is already open keeps its
// town.
void Controller_Map::SumulatorEnterMap(std::string cityName) {
  if (!IsMapActive()) _curCityName = std::move(cityName);
}

// Only closes the town map; the caller has to open the extra one. False means no event is active
// and the map stays as it was.
bool Controller_Map::GotoExtraMap() {
  if (!Controller_Extra_Map::Instance()->IsEventActive()) return false;
  ClearMapScene();
  return true;
}

void Controller_Map::GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  if (!RequireOpenMap("GoToLevel")) return;
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  LeaveFor(TutorialEvents::GoToLevel, levelId.ToString());
  // A replayable level is started with the same flag that GoToSubLevel calls extraShift.
  Controller_Level::Instance()->StartLevel(levelId, Controller_Replay::Instance()->IsReplayableLevel(levelId),
                                           boosters);
}

void Controller_Map::GoToSubLevel(const LevelId& levelId, int subLevelIndex, const std::vector<BoosterName>& boosters) {
  if (!RequireOpenMap("GoToSubLevel")) return;
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  // The level is checked before the sub-level id is built from it, and both checks come before the
  // map is left, so a wrong index throws with the map still open.
  const SubLevelId subLevelId(levelId, subLevelIndex);
  if (!subLevelId.IsExists()) throw IncorrectSubLevelIdException(subLevelId);
  LeaveFor(TutorialEvents::GoToLevel, levelId.ToString());
  const bool extraShift = Controller_Replay::Instance()->IsReplayableLevel(levelId);
  Controller_Level::Instance()->StartSubLevel(levelId, subLevelId, extraShift, boosters);
}

void Controller_Map::GoToUpgrade(const RegionId& regionId) {
  if (!RequireOpenMap("GoToUpgrade")) return;
  if (!regionId.IsExists()) throw IncorrectRegionIdException(regionId);
  LeaveFor(TutorialEvents::GoToUpgrade, regionId.ToString());
  // The lobby's store reads the upgrades through a visit of its own that it leaves open; on a map it is stale.
  Controller_Upgrades::Instance()->ReturnStore();
  Controller_Upgrades::Instance()->StartUpgrades(regionId);
}

void Controller_Map::GoToUpgrade(const LevelId& levelId) {
  if (!RequireOpenMap("GoToUpgrade")) return;
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  // The tutorial is told the level's region, so both overloads report the same kind of
  // destination.
  LeaveFor(TutorialEvents::GoToUpgrade, levelId.RegionId().ToString());
  // As in the region overload, a visit left open has to be returned before a new one starts.
  Controller_Upgrades::Instance()->ReturnStore();
  Controller_Upgrades::Instance()->StartUpgrades(levelId);
}

void Controller_Map::GoToWorldMap() {
  if (!RequireOpenMap("GoToWorldMap")) return;
  // Reads the town and clears it in one step, so the world map loads with the look of the town
  // being left. LoadingTypeOf only views the string, which lives until the full statement ends.
  Controller_World_Map::Instance()->StartWorldMap(LoadingTypeOf(std::exchange(_curCityName, {})));
}

// The name is held by value, so clearing the map cannot empty it under the call.
void Controller_Map::GoToMap(std::string cityName) {
  if (!RequireOpenMap("GoToMap")) return;
  ClearMapScene();
  StartMap(std::move(cityName));
}

bool Controller_Map::TryGoToCity(std::string cityName) {
  // Checked before GoToMap, which closes the current map first and would then meet StartMap's
  // exception on an unknown name.
  if (!Controller_City::Instance()->IsCityValid(cityName)) return false;
  GoToMap(std::move(cityName));
  return true;
}

bool Controller_Map::TryGoToNextCity() {
  const CityInfo* next = Controller_City::Instance()->GetNextCity(_curCityName);
  // Without a next town this gives false and the current map stays open.
  return next && TryGoToCity(next->Name);
}

void Controller_Map::GoToStart(bool reset) {
  if (!RequireOpenMap("GoToStart")) return;
  ClearMapScene();
  // The reset is requested before the start scene, so that the scene opens on the reset state.
  if (reset) Controller_Scenes::Instance()->ResetStateAtStart();
  Controller_Scenes::Instance()->GoToStartScene();
}

void Controller_Map::GoToStartUp() {
  if (!RequireOpenMap("GoToStartUp")) return;
  ClearMapScene();
  Controller_Scenes::Instance()->GoToStartUpScene();
}

bool Controller_Map::TryGoToCustomMap(ICustomMapHandler* handler) {
  // The handler receives the town being left, which is already cleared when GoFromMap runs. A null
  // handler leaves the map open and gives false.
  if (handler) handler->GoFromMap(std::exchange(_curCityName, {}));
  return handler;
}

void Controller_World_Map::StartWorldMap(LoadingTypes loadingType) {
  // Tests and sets the flag in one step; a repeated start is logged and leaves the flag set, so
  // the open world map can still be left.
  if (std::exchange(_worldMapActive, true)) {
    return Log::TraceError(Tag_Cooking_Log::Navigation,
                           "Controller_World_Map.StartWorldMap: WorldMap is already started!");
  }
  Controller_Scenes::Instance()->GoToScene(SceneTypes::WorldMap, loadingType);
}

// Clears the flag and tells whether it was set, so a second leave in a row fails with a log entry
// and starts no second scene change.
bool Controller_World_Map::TryLeave(const char* operation) {
  if (std::exchange(_worldMapActive, false)) return true;
  Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "Controller_World_Map.{0}: WorldMap isn't started!", operation);
  return false;
}

void Controller_World_Map::GoToStart() {
  if (TryLeave("GoToStart")) Controller_Scenes::Instance()->GoToStartScene();
}

void Controller_World_Map::GoToLobby() {
  if (TryLeave("GoToLobby")) Controller_Scenes::Instance()->GoToDorrluneGameScene();
}

void Controller_World_Map::GoToCityMap(std::string cityName) {
  // The flag is already down when the town map starts, so the two are not marked open together.
  if (TryLeave("GoToCityMap")) Controller_Map::Instance()->StartMap(std::move(cityName));
}

void Controller_World_Map::GoToStartUp() {
  if (TryLeave("GoToStartUp")) Controller_Scenes::Instance()->GoToStartUpScene();
}

bool Controller_World_Map::TryGoToCustomMap(ICustomMapHandler* handler) {
  if (!handler) return false;
  // Cleared directly, without TryLeave, so a handler is followed even when the world map was not
  // open, and nothing is logged.
  _worldMapActive = false;
  // The world map has no current town, so the last finished one is passed as the place the player
  // comes from.
  handler->GoFromMap(Controller_Progress::Instance()->LastFinishCityName());
  return true;
}
