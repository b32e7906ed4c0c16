/*
 * Offers the holiday's gift on a city map: the check refreshes the day's reward and sets the flag,
 * and the turn tests place and reward again before opening the window.
 */
#include "cooking/ui/window_events/event_holiday_reward_window.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/live_ops/controller_holiday_reward.h"
#include "cooking/ui/rewards/postcard_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"

namespace {

bool IsOnCityMap() {
  const auto& starter = MapStarter::Instance();
  return starter && !starter->IsInLobby() && MapStarter::IsAnyMapActive();
}

}  // namespace

void Event_Holiday_Reward_Window::CheckEvent() {
  const auto& holiday = Controller_Holiday_Reward::Instance();
  // Its place is the city map, not the lobby over it.
  if (!holiday || !IsOnCityMap()) return;
  // While the gift's window is open nothing is refreshed and the flag keeps its last value, as it
  // does off the city map.
  if (Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Holiday_Reward)) return;
  // Comes before the question below, so that the flag follows today's reward.
  holiday->CheckTodayReward();
  HaveToShow = holiday->CanShowWindow();
}

bool Event_Holiday_Reward_Window::TryShow() {
  if (!IsOnCityMap() || !Controller_Holiday_Reward::Instance()->CanShowWindow()) return false;
  MapStarter::Instance()->OpenWindow_Holiday_Reward();
  HaveToShow = false;
  return true;
}
