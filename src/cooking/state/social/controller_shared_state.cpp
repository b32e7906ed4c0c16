#include "cooking/state/social/controller_shared_state.h"

REGISTER_STATE_CONTROLLER(Controller_Shared_State);

std::shared_ptr<Data_Player_Shared_State> Controller_Shared_State::TryGetSharedStateForRaveId(
    const std::string& /*raveId*/) const {
  UNBUILT("shared player state: the cache of the players' records");
  return nullptr;
}

std::shared_ptr<Data_Player_Shared_State> Controller_Shared_State::TryGetSharedStateForBrainCloudId(
    const std::string& /*brainCloudId*/) const {
  UNBUILT("shared player state: the cache of the players' records");
  return nullptr;
}
