/*
 * Shows a switch for each group of reminders and writes a change to Controller_Notifications as
 * soon as it is made. OnWake draws the stored states and binds the switches, while Init only shows
 * the window. There is no step of confirming or saving in between.
 */
#include "cooking/ui/settings/window_notifications.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/ui/windows/manager_window.h"
#include "utils/cooking/button_toggle.h"

REGISTER_COMPONENT(Window_Notifications);

void Window_Notifications::Toggle_Notification::Describe(Fields& f) {
  f("Type", Type);
  f("Control", Control);
}

bool Window_Notifications::Toggle_Notification::State() const { return Control && Control->State; }

void Window_Notifications::Describe(Fields& f) { f("Toggles", _toggles); }

// Once, as the window is made: a cached window keeps its switches and their subscriptions.
void Window_Notifications::OnWake() {
  const auto& notifications = Controller_Notifications::Instance();
  for (size_t i = 0; i < _toggles.size(); ++i) {
    const Toggle_Notification& toggle = _toggles[i];
    if (!toggle.Control) continue;
    // Without the controller a switch shows as on. The state is set before the handler is added,
    // so drawing it is not taken for a change.
    toggle.Control->ChangeState(!notifications || notifications->GetEnabledState(toggle.Type));
    // The handler keeps the index and looks the entry up when it runs.
    toggle.Control->OnChanged.Add(this, [this, i] { OnToggleChanged(i); });
  }
}

void Window_Notifications::Init() { Controller().Show(); }

void Window_Notifications::OnToggleChanged(size_t index) {
  const Toggle_Notification& toggle = _toggles[index];
  if (const auto& notifications = Controller_Notifications::Instance())
    notifications->SetEnabledState(toggle.Type, toggle.State());
}

void MapStarter::OpenWindow_Notifications() {
  Manager_Window::Instance().ShowWindow<Window_Notifications>([](Window_Notifications& window) { window.Init(); });
}
