#include "cooking/ui/window_events/event_region_congrats_window.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/city_config.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"

void Event_Region_Congrats_Window::CheckEvent() {
  // The lobby pays a finished region its own way, as the player comes back from the kitchen.
  const auto& starter = MapStarter::Instance();
  if (!starter || starter->IsInLobby()) {
    HaveToShow = false;
    return;
  }
  Helper_Window& queue = Helper_Window::Instance();
  // A region the lobby has already paid leaves its cafe ready to open, and nothing to celebrate: raised for it, the
  // flag would take every pass from the popups that wait for no other to be due.
  if (const RegionId ready = Map_Windows::ReadyToCongratsRegion();
      ready.IsExists() && !Controller_Progress::Instance()->IsRewardedForRegion(ready)) {
    queue.CongratsRegionId = ready;
    HaveToShow = true;
    return;
  }
  const std::string city = CityHelper::CurCityName();
  const CityInfo* info = Controller_City::Instance()->GetCityByName(city);
  if (!info || info->Regions.empty() || !Controller_Progress::Instance()->IsCityCompleted(city)) {
    HaveToShow = false;
    return;
  }
  queue.CongratsRegionId = {city, static_cast<int>(info->Regions.size()) - 1};
  HaveToShow = !Controller_Progress::Instance()->IsRewardedForRegion(queue.CongratsRegionId);
}

bool Event_Region_Congrats_Window::TryShow() {
  if (Manager_Window::Instance().HasActiveWindowType(WindowType::CongratsWindow) ||
      !ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Restaurant_Complete>()) ||
      !MapStarter::Instance())
    return false;
  HaveToShow = false;
  return MapStarter::Instance()->TryOpenCongratsWindow(Helper_Window::Instance().CongratsRegionId);
}
