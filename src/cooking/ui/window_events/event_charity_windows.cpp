#include "cooking/ui/window_events/event_charity_windows.h"

#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "views/view_db.h"

namespace {

Controller_Charity_Event* Drive() { return Controller_Charity_Event::Instance().Get(); }

}  // namespace

void Event_Charity_Event_Start_Window::CheckEvent() {
  const auto* charity = Drive();
  HaveToShow = EventPopupViews::MayOpenByThemselves() && charity && charity->IsEventActive() &&
               !charity->NoticeShown() && charity->IsEventIsNotInFinalState() && !charity->ParticipatedInEvent();
}

bool Event_Charity_Event_Start_Window::TryShow() {
  // The start-up queue or a popup may have answered it since the last check.
  CheckEvent();
  if (!HaveToShow) return false;
  if (!EventPopupViews::ShowOnce(ViewDB::CharityStart)) return false;
  HaveToShow = false;
  return true;
}

DateTime Event_Charity_Event_Start_Window::GetStartTime() {
  return Drive() ? Drive()->GetCurrentEventStartTime() : DateTime();
}

void Event_Charity_Event_Start_Window::ApplyAppear() {
  if (auto* charity = Drive()) charity->ApplyEventAppear();
}

void Event_Charity_Event_End_Window::CheckEvent() {
  HaveToShow = EventPopupViews::MayOpenByThemselves() && Drive() && Drive()->CanEndWindowShow();
}

bool Event_Charity_Event_End_Window::TryShow() {
  // The start-up queue or a popup may have answered it since the last check.
  CheckEvent();
  if (!HaveToShow) return false;
  if (!EventPopupViews::ShowOnce(ViewDB::CharityEnd)) return false;
  HaveToShow = false;
  return true;
}
