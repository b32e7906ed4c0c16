#include "cooking/ui/window_events/event_extra_map_start_window.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "views/view_db.h"

void Event_Extra_Map_Start_Window::CheckEvent() {
  // Due only for the truck: another map's notice would win the start windows' turn and then open nothing, for ever.
  HaveToShow = EventPopupViews::MayOpenByThemselves() && MapHandler::CanShowAnyCustomNotice() &&
               MapHandler::GetExtraMapHandler();
}

bool Event_Extra_Map_Start_Window::TryShow() {
  if (EventPopupViews::IsShown(ViewDB::ExtraMapStart)) return false;
  // Only the food truck is announced in the lobby.
  const Handler_Base_Custom_Map* truck = MapHandler::GetExtraMapHandler();
  if (!truck || truck->LevelType() != LevelType::ExtraMap) {
    HaveToShow = false;
    return false;
  }
  if (Controller_Tutorial::Instance()->IsTutorialActive()) return false;
  if (!EventPopupViews::ShowOnce(ViewDB::ExtraMapStart)) return false;
  HaveToShow = false;
  return true;
}

DateTime Event_Extra_Map_Start_Window::GetStartTime() { return MapHandler::GetNewestEventStartTime(); }

void Event_Extra_Map_Start_Window::ApplyAppear() {
  for (Handler_Base_Custom_Map* event : Handler_Map_Level::CustomMapHandlers()) {
    if (event->CanShowNotice()) event->SetIsNoticeShown(true);
  }
}
