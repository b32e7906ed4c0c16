#pragma once

#include <string_view>

#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/extra_maps/controller_unbuilt_event_map.h"
#include "cooking/state/flow/scene_types.h"
#include "cooking/state/model/level_id.h"

struct CityBalanceInfo;

/// The renovation event.
class Controller_Extra_Content_Event final : public Controller_Unbuilt_Event_Map<Controller_Extra_Content_Event> {
 public:
  UNBUILT("extra content event");
  using Controller_Unbuilt_Event_Map::Controller_Unbuilt_Event_Map;

  bool IsEventActive() const { return false; }
  bool IsMapActive() const { return false; }
  bool IsEventRequireLives() const { return true; }
  LoadingTypes LoadingType() const { return LoadingTypes::ExtraMap_Basic; }
  SceneTypes GetCurEventKitchenScene() const { return SceneTypes::Kitchen; }
  std::string CurCityName() const { return {}; }
  LevelId CurLevelId() const { return {}; }
  LevelId ExtraShiftLevel() const { return {}; }
  bool IsCurLevelCheckpointStart() const { return false; }
  void GoBackToCity() {}
  const CityBalanceInfo* FindCityBalanceInfo(std::string_view /*city*/) const { return nullptr; }
  bool ExpectedRewardOnStepReceived() const { return false; }
  ExtraContentEventMode CurrEventMode() const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Extra_Content_Event);
