#include "cooking/ui/window_events/event_continue_window.h"

#include "cooking/map/map_starter.h"
#include "cooking/ui/windows/manager_window.h"

void Event_Continue_Window::CheckEvent() {
  HaveToShow = MapStarter::Instance() && MapStarter::Instance()->ContinueLevel().IsExists();
}

bool Event_Continue_Window::TryShow() {
  HaveToShow = false;
  const Ref<MapStarter>& starter = MapStarter::Instance();
  // Over an open level-start window the continue does nothing, and the pass goes on to the next event.
  if (!starter || !starter->ContinueLevel().IsExists() ||
      Manager_Window::Instance().HasActiveWindowType(WindowType::PlayWindow))
    return false;
  starter->TryContinueLevel();
  return true;
}
