/*
 * Rolls a list from its top, position 1, to its bottom, position 0, and starts again. The window
 * holds the list at the top while it appears and lets it go once it is shown. The hold is a flag
 * that the list's late update reads each frame, so the two events only set it and never move the
 * list over time.
 */
#include "cooking/ui/settings/window_credits.h"

#include "base/frame_time.h"
#include "cooking/map/map_starter.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/scroll_view.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Texts_Credits);
REGISTER_COMPONENT(Window_Credits);

void Texts_Credits::Describe(Fields& f) { f("Scroll", _scroll); }

void Texts_Credits::OnWake() {
  if (_scroll) return;
  Log::TraceError(Tag_Cooking_Log::UI, "Texts_Credits. Wrong description!");
  // OnLateUpdate uses _scroll without a test, so a list without one must not be updated.
  SetEnabled(false);
}

void Texts_Credits::SetToPosition(float position) {
  if (_scroll) _scroll->SetVerticalPosition(position);
}

void Texts_Credits::OnLateUpdate() {
  if (!std::exchange(_isStarted, true)) return SetToPosition(1);
  if (_isScrolling || _scroll->IsDragging()) return;
  // The step is a share of the list: at 0.015 a second a full pass takes about 67 seconds,
  // whatever the frame rate.
  const float next = _scroll->VerticalPosition() - Speed * FrameTime::Delta();
  SetToPosition(next <= 0 ? 1 : next);
}

void Window_Credits::Describe(Fields& f) { f("Texts", _texts); }

void Window_Credits::OnWake() {
  if (!_texts) Log::TraceError(Tag_Cooking_Log::UI, "Window_Credits: Wrong description!");
}

void Window_Credits::OnEnable() {
  EventManager::Subscribe(this, &Window_Credits::OnAppear);
  EventManager::Subscribe(this, &Window_Credits::OnShow);
}

void Window_Credits::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Credits::OnAppear);
  EventManager::Unsubscribe(this, &Window_Credits::OnShow);
}

void Window_Credits::OnAppear(const Window_Appear& event) {
  if (!IsOwn(event.Window) || !_texts) return;
  _texts->SetScroll(true);
  _texts->SetToPosition(1);
}

void Window_Credits::OnShow(const Window_Show& event) {
  if (IsOwn(event.Window) && _texts) _texts->SetScroll(false);
}

void MapStarter::OpenWindow_Credits() { Manager_Window::Instance().ShowWindow<Window_Credits>(); }
