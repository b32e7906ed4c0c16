/*
 * Two windows around help and upgrades. The help window ties each of its buttons to a topic on
 * waking, and a tap opens that topic's page above the list. The upgrade notice fills its texts
 * from a level, shows itself and closes on its button.
 */
#include "cooking/ui/common_windows/help_windows.h"

#include "base/fields.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(HelpWindow);
REGISTER_COMPONENT(Window_Upgrade_Notice);

void HelpWindow::HelpButton::Describe(Fields& f) {
  f("Type", Type);
  f("Trigger", Trigger).Required();
}

void HelpWindow::Describe(Fields& f) { f("Buttons", Buttons); }

void HelpWindow::OnWake() {
  for (const HelpButton& button : Buttons) {
    // Copied out so that the handler holds the value and not a reference into Buttons, whose
    // elements may move.
    const HelpType type = button.Type;
    button.Trigger->OnClick.Add(this, [this, type] { ShowInfo(type); });
  }
}

void HelpWindow::ShowInfo(HelpType type) {
  // Two callbacks nest here: the outer one asks the manager for the page, and the inner one gives
  // that page its topic.
  Controller().OpenOver({this, [this, type] {
                           Manager_Window::Instance().ShowWindow<Window_Help_Info>(
                               {this, [type](Window_Help_Info& info) { info.Show(type); }});
                         }});
}

void Window_Upgrade_Notice::Describe(Fields& f) {
  f("Description", Description);
  f("ButtonText", ButtonText);
}

void Window_Upgrade_Notice::Show(const LevelId& level) {
  if (!Description || !ButtonText) {
    Log::TraceError(Tag_Cooking_Log::UI, "Window_Upgrade_Notice. Wrong description!");
  } else {
    // The index counts from zero, so index 0 is shown as 1.
    Description->SetText(
        Controller_Locale::TransFormat("UpgradesUI.Window_Upgrade_Notice.Text", level.CityIndex() + 1));
    ButtonText->SetText(Controller_Locale::Trans("Common.Window_Notice.ButtonOk"));
  }
  Controller().Show();
}

void Window_Upgrade_Notice::OnButtonOk() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}
