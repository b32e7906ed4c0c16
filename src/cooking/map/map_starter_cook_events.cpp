// The openers of the cooking events' windows on a town's map.

#include "cooking/map/map_starter.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/ui/achievements/window_achievements.h"
#include "cooking/ui/charity/charity_windows.h"

namespace {

bool IsCharityLive() {
  const auto& charity = Controller_Charity_Event::Instance();
  return charity && charity->IsEventActive();
}

}  // namespace

void MapStarter::OpenWindow_Charity_Event_Start() {
  if (!IsCharityLive()) return;
  SafeOpenWindow<Window_Charity_Event_Start>([](Window_Charity_Event_Start& window) { window.SetupUI(); });
}

void MapStarter::OpenWindow_Charity_Event() {
  if (!IsCharityLive()) return;
  SafeOpenWindow<Window_Charity_Event>([](Window_Charity_Event& window) { window.Show(); });
}

void MapStarter::ShowWindow_Achievements(const std::string& name) {
  Manager_Window::Instance().ShowWindow<Window_Achievements>(
      [name](Window_Achievements& window) { window.Show(name); });
}
