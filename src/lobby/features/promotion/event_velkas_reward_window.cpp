#include "lobby/features/promotion/event_velkas_reward_window.h"

#include "cooking/map/map_starter.h"
#include "cooking/ui/map_windows/window_velkas_reward.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/promotion/velkas_controller.h"
#include "views/ui_view_controller.h"

namespace {

bool CanLobbyPay() { return UIViewController::Instance() && RewardController::Instance(); }

bool IsOnTownMap() {
  const auto& starter = MapStarter::Instance();
  return starter && !starter->IsInLobby() && MapStarter::IsAnyMapActive();
}

bool ShowOnTownMap() {
  Manager_Window& windows = Manager_Window::Instance();
  if (windows.HasWindows() || !Window_Velkas_Reward::MapReward()) return false;
  if (!ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Velkas_Reward>())) return false;
  windows.ShowWindow<Window_Velkas_Reward>([](Window_Velkas_Reward& window) { window.Show(); });
  return true;
}

}  // namespace

// Not due where nothing can pay it: while it stood due, the queue would hold back every negative priority, "continue"
// among them.
void Event_Velkas_Reward_Window::CheckEvent() {
  HaveToShow = VelkasController::IsRewardWaiting() && (CanLobbyPay() || Window_Velkas_Reward::MapReward());
}

bool Event_Velkas_Reward_Window::TryShow() {
  if (!VelkasController::IsRewardWaiting()) {
    HaveToShow = false;
    return false;
  }
  // The lobby pays every kind of reward; a town's map has neither its popups nor its reward controller, and pays
  // only what it can itself, in its own window. Anything else waits for the lobby.
  if (CanLobbyPay()) {
    VelkasController::Instance()->CliamReward();
  } else if (!IsOnTownMap() || !ShowOnTownMap()) {
    return false;
  }
  HaveToShow = false;
  return true;
}
