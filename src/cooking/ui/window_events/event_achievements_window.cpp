/*
 * Turns newly reached achievement levels into map notices, one a turn: each turn shows one,
 * records it and stays due while more remain.
 */
#include "cooking/ui/window_events/event_achievements_window.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/live_ops/controller_achievements.h"

void Event_Achievements_Window::CheckEvent() {
  const auto& achievements = Controller_Achievements::Instance();
  HaveToShow = achievements && MapStarter::Instance() && achievements->HasNewAchievements();
}

bool Event_Achievements_Window::TryShow() {
  const auto& achievements = Controller_Achievements::Instance();
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!achievements || !starter) return false;
  // Waits for the notice on screen; the flag is left up.
  if (starter->IsAchievementNoticeShown()) return false;
  const std::string name = achievements->FindNewAchievementName();
  // With no name left the flag drops, yet the turn counts as used.
  if (name.empty()) {
    HaveToShow = false;
    return true;
  }
  starter->ShowNotification_Achievement(name);
  // Recorded before the flag is worked out again, so that the answer takes this notice into
  // account.
  achievements->UpdateShownLevel(name);
  HaveToShow = achievements->HasNewAchievements();
  return true;
}
