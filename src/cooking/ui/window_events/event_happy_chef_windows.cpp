/*
 * Three queue events share one way of showing: each check puts its own question to the controller,
 * and each turn hands its view to one helper, which repeats that check before opening anything.
 */
#include "cooking/ui/window_events/event_happy_chef_windows.h"

#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "views/view_db.h"

namespace {

// Null when there is no controller, so each check tests it before asking.
Controller_Happy_Chef* Chef() { return Controller_Happy_Chef::Instance().Get(); }

/// Each popup clears its own flag as it shows. The start-up queue may have shown it since the last check.
bool Show(Event_Base_Window& event, const char* view) {
  event.CheckEvent();
  // When the view is refused the flag stays up, and the popup remains due.
  if (!event.HaveToShow || !EventPopupViews::ShowOnce(view)) return false;
  event.HaveToShow = false;
  return true;
}

}  // namespace

void Event_Happy_Chef_Start_Window::CheckEvent() {
  HaveToShow = EventPopupViews::MayOpenByThemselves() && Chef() && Chef()->CanFirstWindowShow();
}
bool Event_Happy_Chef_Start_Window::TryShow() { return Show(*this, ViewDB::HappyChefStart); }

void Event_Happy_Chef_Window::CheckEvent() {
  HaveToShow = EventPopupViews::MayOpenByThemselves() && Chef() && Chef()->CanProgressWindowShow();
}
bool Event_Happy_Chef_Window::TryShow() { return Show(*this, ViewDB::HappyChef); }

// With priority 2 the end goes ahead of the start and the streak, which both have 1.
void Event_Happy_Chef_End_Window::CheckEvent() {
  HaveToShow = EventPopupViews::MayOpenByThemselves() && Chef() && Chef()->CanEndWindowShow();
}
bool Event_Happy_Chef_End_Window::TryShow() { return Show(*this, ViewDB::HappyChefEnd); }
