/*
 * Draws the deep linking page of the debug menu and acts on its buttons in the same pass. What
 * must last from one pass to the next, the scroll position and whether the codes are unfolded,
 * sits in static members, while the rest is read afresh from the controller and DeeplinkManager.
 */
#include "cooking/ui/debug/gui_deeplinking_debug.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/links/controller_deep_link.h"
#include "engine/gui/gui.h"

bool GUI_Deeplinking_Debug::_showReceived = false;
Vector2 GUI_Deeplinking_Debug::_scroll;

namespace {

constexpr GuiStyle Row{.FontSize = 40, .Height = 96};
constexpr GuiStyle Line{.FontSize = 40};

std::string YesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string GUI_Deeplinking_Debug::Plain(std::string_view text) {
  std::string plain(text);
  for (const std::string_view tag : {"<b>", "</b>"}) {
    // The search goes on from the place of the erased tag, because the text behind it has slid
    // there. So "<b><b>on" loses both tags.
    for (size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag, at)) plain.erase(at, tag.size());
  }
  return plain;
}

void GUI_Deeplinking_Debug::OnGUI(const std::function<void()>& goBack) {
  const auto& links = Controller_Deep_Link::Instance();
  // Leaves before BeginScrollView, which must be paired with the EndScrollView at the end.
  if (!links) return;
  _scroll = Gui::BeginScrollView(_scroll);
  if (Gui::Button("Deeplinking: Go back", Row) && goBack) goBack();
  const auto* info = Controller_Deep_Link::DeeplinkingInfo();
  // A missing config reads as disabled.
  const bool config = info && info->Enabled;
  Gui::Label(Plain(Format("Deeplinking status: <b>{0}</b>. Config <b>{1}</b>, force <b>{2}</b>",
                          YesNo(links->IsDeepLinkingEnable()), YesNo(config), YesNo(links->ForceEnableDeeplinking()))),
             Line);
  // The label names the value that a press will set, the opposite of the present one.
  if (Gui::Button(Plain(Format("Change force enable to <b>{0}</b>", YesNo(!links->ForceEnableDeeplinking()))), Row))
    links->SetForceEnableDeeplinking(!links->ForceEnableDeeplinking());
  Gui::Label("Rewards in queue: " + std::to_string(links->RewardsQueueCount()), Line);
  Gui::Label("Deeplink in queue: " + std::to_string(DeeplinkManager::DeeplinksInQueue()), Line);
  // As a deferred link comes: it counts only while deep linking is on.
  if (Gui::Button("Try Test deeplink promo code", Row) && links->IsDeepLinkingEnable())
    DeeplinkManager::OnPayloadDeepLink(TestPayload);
  if (Gui::Button(std::string(_showReceived ? "Hide" : "Show") + " received promo", Row))
    _showReceived = !_showReceived;
  if (_showReceived) {
    const std::vector<std::string>& codes = links->State.ProcessedDeeplinkPromoCodes;
    // Three codes to a row, the last one cut short by the min: 7 codes give rows of 3, 3 and 1.
    for (size_t row = 0; row < codes.size(); row += 3) {
      Gui::BeginHorizontal();
      // The codes are only shown as buttons; the result is dropped, so a press does nothing here.
      for (size_t i = row; i < std::min(row + 3, codes.size()); ++i) Gui::Button(codes[i], Row);
      Gui::EndHorizontal();
    }
  }
  Gui::EndScrollView();
}
