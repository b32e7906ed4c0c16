#include "cooking/ui/window_events/event_city_postcard_window.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/city_config.h"
#include "cooking/ui/map_windows/window_city_postcard.h"
#include "cooking/ui/windows/manager_window.h"

void Event_City_Postcard_Window::CheckEvent() {
  const std::string city = CityHelper::CurCityName();
  const Controller_City& cities = *Controller_City::Instance();
  const CityInfo* info = city.empty() ? nullptr : cities.GetCityByName(city);
  HaveToShow = info && info->Index > 0 && !cities.IsCityAppeared(city);
}

bool Event_City_Postcard_Window::TryShow() {
  Manager_Window& windows = Manager_Window::Instance();
  // The town counts as shown only once its card is put away, and the check may have run before that: one card at a
  // time, and none once the town is shown, or a second would follow the first.
  if (windows.HasActiveWindowType(WindowType::Window_City_Postcard) || MapHandler::IsCustomMap()) return false;
  CheckEvent();
  if (!HaveToShow) return false;
  const std::string city = CityHelper::CurCityName();
  windows.ShowWindow<Window_City_Postcard>([city](Window_City_Postcard& window) { window.Show(city); });
  HaveToShow = false;
  return true;
}
