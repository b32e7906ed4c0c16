#pragma once

#include <string>
#include <vector>

#include "cooking/state/core/controller_state.h"
#include "ids/booster_name.h"
#include "ids/level_id.h"
#include "ids/scene_types.h"

class ICustomMapHandler;

/// Which city's map is open, and every move that starts from there. In the lobby the map is a popup, not a scene.
/// Each move closes the map first; without an open one it logs an error and does nothing.
class Controller_Map final : public Controller_State<Controller_Map> {
 public:
  using Controller_State::Controller_State;

  const std::string& CurCityName() const { return _curCityName; }
  void SetCurCityName(std::string cityName) { _curCityName = std::move(cityName); }
  bool IsMapActive() const { return !_curCityName.empty(); }

  /// Opens the map and goes to its scene. Throws for an unknown city.
  void StartMap(std::string cityName, bool forceSceneRestart = false);
  void StartFirstMap();
  void RestartMapScene();
  /// Opens the map where the player is, unless one is open.
  void SumulatorEnterMap(std::string cityName);
  void ClearMapScene() { _curCityName.clear(); }
  /// Makes way for the food truck, if it is in town.
  bool GotoExtraMap();

  // These throw for an id that does not exist, and leave the map open.
  void GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters = {});
  void GoToSubLevel(const LevelId& levelId, int subLevelIndex, const std::vector<BoosterName>& boosters = {});
  void GoToUpgrade(const RegionId& regionId);
  void GoToUpgrade(const LevelId& levelId);

  void GoToWorldMap();
  void GoToMap(std::string cityName);
  bool TryGoToCity(std::string cityName);
  bool TryGoToNextCity();
  void GoToStart(bool reset);
  void GoToStartUp();
  bool TryGoToCustomMap(ICustomMapHandler* handler);

 private:
  bool RequireOpenMap(const char* operation) const;
  void LeaveFor(const char* tutorialEvent, const std::string& destination);

  std::string _curCityName;
};

/// The same for the world map.
class Controller_World_Map final : public Controller_State<Controller_World_Map> {
 public:
  using Controller_State::Controller_State;

  bool IsWorldMapActive() const { return _worldMapActive; }
  void StartWorldMap(LoadingTypes loadingType);
  void GoToStart();
  /// The cooking mode's way out to the lobby.
  void GoToLobby();
  void GoToCityMap(std::string cityName);
  void GoToStartUp();
  bool TryGoToCustomMap(ICustomMapHandler* handler);

 private:
  bool TryLeave(const char* operation);

  bool _worldMapActive = false;
};
