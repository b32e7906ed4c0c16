/*
 * Settles an extra map run that needs its end: the check itself closes one neither completed nor
 * seen, and the turn opens the end popup for the others.
 */
#include "cooking/ui/window_events/event_extra_map_end_window.h"

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

void Event_Extra_Map_End_Window::CheckEvent() {
  HaveToShow = MapHandler::GetCustomMapHandler(LevelType::ExtraMap) && MapHandler::ExtraMapNeedToEnd();
  // A run that the player never looked at went by unseen: it is closed without a word.
  const auto& truck = Controller_Extra_Map::Instance();
  if (HaveToShow && truck && !truck->IsLastEventCompleted() && !truck->SavedState().Appeared) {
    MapHandler::ApplyEventEnd(LevelType::ExtraMap);
    HaveToShow = false;
  }
}

bool Event_Extra_Map_End_Window::TryShow() {
  // The run may have been settled since the last check, so the flag drops and the turn is passed
  // on.
  if (!MapHandler::ExtraMapNeedToEnd()) {
    HaveToShow = false;
    return false;
  }
  if (const auto popup = UIViewController::CheckView<BasePopup>(ViewDB::ExtraMapEnd); popup && popup->IsShown())
    return false;
  // A tutorial only delays the popup, as the flag stays up.
  if (Controller_Tutorial::Instance()->IsTutorialActive()) return false;
  UIViewController::ShowView(ViewDB::ExtraMapEnd);
  // Asked again rather than cleared: the event stays due for as long as the run still needs its
  // end.
  HaveToShow = MapHandler::ExtraMapNeedToEnd();
  return true;
}
