#include "cooking/state/core/controller_download.h"

#include "base/frame_time.h"
#include "cooking/state/flow/controller_level.h"
#include "events/app_events.h"

namespace {

constexpr float CheckConnectionSeconds = 1;

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Download);

bool Controller_Download::IsConnected() {
  if (_checkConnectionTimeout <= 0) IsConnectedRightNow();
  return _isConnected;
}

bool Controller_Download::IsConnectedRightNow() {
  _checkConnectionTimeout = CheckConnectionSeconds;
  if (!std::exchange(_isConnected, true)) EventManager::Fire(Connection_Change{.IsConnected = true});
  return true;
}

void Controller_Download::Update() {
  _checkConnectionTimeout -= FrameTime::Delta();
  if (const auto& level = Controller_Level::Instance(); level && level->IsLevelActive()) return;
  if (_checkConnectionTimeout < 0) IsConnectedRightNow();
}
