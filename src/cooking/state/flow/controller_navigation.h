#pragma once

#include <string>

#include "base/delegate.h"
#include "cooking/state/core/controller_state.h"
#include "ids/level_id.h"

struct NavAction;
struct Scene_PostStarted;
struct Start_ReadyToPlayChanged;

/// Takes the player to a city, region or level from wherever they are, as soon as that is possible. It interrupts
/// neither a tutorial nor a level.
class Controller_Navigation final : public Controller_State<Controller_Navigation> {
 public:
  using Controller_State::Controller_State;

  void Init() override;

  /// True when the move was made or will be.
  bool TryGoTo(const NavAction& action);
  bool TryGoToRegion(RegionId regionId);
  bool TryGoToLevel(LevelId levelId);

 private:
  bool TryLookAt(const RegionId& regionId, const Action<bool /*force*/>& look);
  bool TryGoToCity(std::string cityName);
  bool LeaveCurLocation(const std::string& cityName);
  void ContinueTransfer();
  void OnReadyToPlayChanged(const Start_ReadyToPlayChanged& e);
  void OnPostStarted(const Scene_PostStarted&);

  // The last wish, and what it waits for.
  std::string _nextCity;
  RegionId _nextRegion;
  LevelId _nextLevel;
  bool _startTransfer = false;
  bool _loadingTransfer = false;
};
