/*
 * Offers a row for each language that has texts, marks the current one and passes a new choice to
 * Controller_Locale. Init hides the other rows, sets up the offered ones and only then shows the
 * window. Each row reports back through a handler that holds the window by reference.
 */
#include "cooking/ui/settings/window_languages.h"

#include <algorithm>

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/localization/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

REGISTER_COMPONENT(Item_Language);
REGISTER_COMPONENT(Window_Languages);

void Item_Language::Describe(Fields& f) {
  f("Language", Language);
  f("Toggle", Toggle).Required();
}

void Item_Language::Setup(Window_Languages& window, size_t index, size_t count) {
  const auto& locale = Controller_Locale::Instance();
  // Init may run again on the same rows; without the clearing each run would add one more handler.
  Toggle->OnValueChanged.Clear();
  if (locale && locale->CurrentLocale() == Language) {
    // Set silently, as this is no choice by the player. With five rows offered, index 1 scrolls to
    // 1 - 1/4 = 0.75.
    Toggle->SetOnSilently(true);
    // The chosen row in view; a list of one stays at its top.
    if (window.List() && count > 1)
      window.List()->SetVerticalPosition(1.0f - static_cast<float>(index) / static_cast<float>(count - 1));
  }
  Toggle->OnValueChanged.Add(
      {this, [&window, language = Language](bool on) { window.OnToggleValueChanged(language, on); }});
}

void Window_Languages::Describe(Fields& f) {
  f("ScrollRect", _scrollRect);
  f("Items", _items);
}

void Window_Languages::Init() {
  // Only the languages that have texts are offered; a file of terms adds its language here.
  const std::vector<std::string> known = Localization::Languages();
  // Setup gets the index among the offered rows, so hidden ones do not shift the scroll position.
  std::vector<Ref<Item_Language>> offered;
  for (const Ref<Item_Language>& item : _items) {
    const bool has = std::ranges::find(known, EnumName(item->Language)) != known.end();
    item->GetObject().SetActive(has);
    if (has) offered.push_back(item);
  }
  // Comes before Setup, which may move the list to the chosen row.
  if (_scrollRect) _scrollRect->SetVerticalPosition(1);
  for (size_t i = 0; i < offered.size(); ++i) offered[i]->Setup(*this, i, offered.size());
  Controller().Show();
}

void Window_Languages::OnToggleValueChanged(SystemLanguage language, bool on) {
  if (!on) return;
  if (const auto& locale = Controller_Locale::Instance()) locale->SetCurrentLocale(language);
}

void MapStarter::OpenWindow_Languages() {
  Manager_Window::Instance().ShowWindow<Window_Languages>([](Window_Languages& window) { window.Init(); });
}
