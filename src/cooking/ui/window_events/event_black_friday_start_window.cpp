/*
 * Opens the sale's popup unless it is already on screen, then drops both the queue's flag and the
 * first-show flag.
 */
#include "cooking/ui/window_events/event_black_friday_start_window.h"

#include "base/singleton.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

struct FirstShow {
  bool Value = true;
};

}  // namespace

// Handed out by reference, so that callers read and change the one shared flag.
bool& Event_BlackFriday_Event_Start_Window::IsFirstShow() { return Global<FirstShow>().Value; }

bool Event_BlackFriday_Event_Start_Window::TryShow() {
  if (const auto popup = UIViewController::CheckView<BasePopup>(ViewDB::BlackFriday); popup && popup->IsShown())
    return false;
  UIViewController::ShowView(ViewDB::BlackFriday);
  HaveToShow = false;
  IsFirstShow() = false;
  return true;
}
