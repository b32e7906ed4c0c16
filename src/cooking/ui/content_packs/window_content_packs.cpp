/*
 * Opens the window of content packs from the map and ties its button to Hide for as long as the
 * window is enabled.
 */
#include "cooking/ui/content_packs/window_content_packs.h"

#include "cooking/map/map_starter.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(Window_Content_Packs);

// Required, since OnEnable and OnDisable use the button without a check.
void Window_Content_Packs::Describe(Fields& f) { f("HideButton", _hideButton).Required(); }

void Window_Content_Packs::OnEnable() { _hideButton->OnClick.Add(this, &Window_Content_Packs::Hide); }

void Window_Content_Packs::OnDisable() { _hideButton->OnClick.Remove(this, &Window_Content_Packs::Hide); }

void MapStarter::OpenWindow_Content_Packs() {
  Manager_Window::Instance().ShowWindow<Window_Content_Packs>([](Window_Content_Packs& window) { window.Show(); });
}
