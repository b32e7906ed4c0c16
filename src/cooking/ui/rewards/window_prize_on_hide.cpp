/*
 * Turns the confirm button into a plain request to hide the window and leaves the payment to the
 * hide event, so every way of closing ends in the same PayOnHide call.
 */
#include "cooking/ui/rewards/window_prize_on_hide.h"

#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

void Window_Prize_On_Hide::Describe(Fields& f) {
  f("ConfirmButton", _confirm).Required();
  f("MessageText", _message).Required();
  f("Rewards", _rewards).Required();
}

void Window_Prize_On_Hide::OnStart() { _confirm->OnClick.Add(this, &Window_Prize_On_Hide::OnPressCollect); }

void Window_Prize_On_Hide::OnEnable() { EventManager::Subscribe(this, &Window_Prize_On_Hide::OnHide); }

void Window_Prize_On_Hide::OnDisable() { EventManager::Unsubscribe(this, &Window_Prize_On_Hide::OnHide); }

void Window_Prize_On_Hide::OnHide(const Window_Hide& e) {
  // The event carries the window it is about, and another window's hide must not pay this gift.
  if (IsOwn(e.Window)) PayOnHide();
}
