/*
 * Shows the current social id with buttons that set or clear an override of it, and draws nothing
 * unless the services setting is "local" and the social controller exists.
 */
#include "debug/gui/gui_override_user_debug.h"

#include <string>

#include "cooking/state/model/user_info.h"
#include "cooking/state/social/controller_social.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/scene/application.h"
#include "framework/context/service_settings.h"

using namespace Styles_Debug_GUI;

bool GUI_Override_User_Debug::IsAllowed() { return Application::Settings().Services == "local"; }

void GUI_Override_User_Debug::Draw() {
  const auto& social = Controller_Social::Instance();
  if (!IsAllowed() || !social) return;
  Gui::BeginVertical();
  DebugSmallGUIButton("Current RaveID: " + social->CurrentUser().RaveId);
  const std::string id = ServiceSettings::Current().GetString("debug_override_user_id");
  // An empty setting stops the test before the button call, so no override button appears.
  if (!id.empty() && DebugSmallGUIButton("Override: " + id)) social->OverrideUserId(id);
  if (DebugSmallGUIButton("Clear")) social->OverrideUserId({});
  Gui::EndVertical();
}
