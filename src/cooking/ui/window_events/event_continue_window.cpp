#include "cooking/ui/window_events/event_continue_window.h"

#include "cooking/map/map_starter.h"

void Event_Continue_Window::CheckEvent() {
  HaveToShow = MapStarter::Instance() && MapStarter::Instance()->ContinueLevel().IsExists();
}

bool Event_Continue_Window::TryShow() {
  HaveToShow = false;
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter || !starter->ContinueLevel().IsExists()) return false;
  starter->TryContinueLevel();
  return true;
}
