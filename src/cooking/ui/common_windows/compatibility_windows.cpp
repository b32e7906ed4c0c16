/*
 * Two windows that stand in the way of play when the build or the save does not fit. Their buttons
 * hand the work to the current starter, which opens the store, quits or asks for confirmation.
 * Logging out goes through a dialog first, and only its agreement runs the routine that logs out,
 * gives up the stored save and returns to the start.
 */
#include "cooking/ui/common_windows/compatibility_windows.h"

#include "boot/profile/user_data.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/common_windows/support_page.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

namespace {

// Dereferences without a check: some starter must exist before a button of these windows is
// pressed.
Starter_Common& CurrentStarter() { return *Starter_Common::AbstractInstance(); }

void LogOutAndRestart() {
  Controller_Social::Instance()->Logout();
  // Outside the testers' files the state lives in the player's profile, which has to give it up as well, or the
  // same unreadable save would come back. The map's way to the start reloads the state too, so this comes first.
  if (const auto& profile = UserData::Instance(); profile && !Serializer_Game_State::UsesFiles()) {
    profile->CookSaveData.clear();
    profile->CookLocalSaveData.clear();
  }
  // An active map takes over the whole return, so the steps below run only without one. They reset
  // the profile before reloading, then go through the start-up starter if it exists, or else
  // through the current one.
  if (IMapHandler* map = MapHandler::Active()) return map->GoToStart(true);
  GameState::Instance()->ResetProfile();
  GameState::Instance()->Reload();
  if (Starter_Start_Up::Instance()) return Starter_Start_Up::ForceGoToStartUp();
  CurrentStarter().GoToStartUp();
}

}  // namespace

REGISTER_COMPONENT(Window_Force_Update);
REGISTER_COMPONENT(Window_Incompatible_Save);

void Window_Force_Update::Describe(Fields& f) { f("DebugText", _debugText).Required(); }

void Window_Force_Update::DescribeOperations(Operations& op) {
  op("OnButtonOk", &Window_Force_Update::OnButtonOk);
  op("OnButtonClose", &Window_Force_Update::OnButtonClose);
}

void Window_Force_Update::Show(const std::string& reason) {
  _debugText->SetActive(Configs::Current().EnableDebugGUI);
  // The text is set even when the label is hidden.
  _debugText->SetText("[DEBUG]Reason: " + reason);
  Controller().Show();
}

void Window_Force_Update::OnButtonOk() { CurrentStarter().OpenAppUrl(); }

void Window_Force_Update::OnButtonClose() { CurrentStarter().PerformQuit(); }

void Window_Incompatible_Save::Describe(Fields& f) {
  f("SupportButton", _supportButton).Required();
  f("LogoutButtonText", _logoutButtonText).Required();
  f("EnableLogout", _enableLogout);
}

void Window_Incompatible_Save::DescribeOperations(Operations& op) {
  op("OnButtonClose", &Window_Incompatible_Save::OnButtonClose);
  op("OnButtonLogout", &Window_Incompatible_Save::OnButtonLogout);
  op("OnClickSupport", &Window_Incompatible_Save::OnClickSupport);
}

// Both parts are decided anew on each enabling, so a reused window follows the login state of that
// moment. The one button reads as logout or as close, depending on whether there is a login to
// leave.
void Window_Incompatible_Save::OnEnable() {
  _supportButton->SetActive(SupportPage::Exists());
  _logoutButtonText->SetText(Controller_Locale::Trans(CanLogOut() ? "Common.Window_Incompatible_Save.ButtonLogout"
                                                                  : "Common.Window_Incompatible_Save.ButtonClose"));
}

bool Window_Incompatible_Save::CanLogOut() const {
  // All three must hold: the window's setting, an existing social controller and a login. The
  // controller is tested before it is asked.
  return _enableLogout && Controller_Social::Instance() && Controller_Social::Instance()->IsLoggedIn();
}

void Window_Incompatible_Save::OnButtonClose() { CurrentStarter().PerformQuit(); }

void Window_Incompatible_Save::OnClickSupport() { SupportPage::Open(); }

void Window_Incompatible_Save::OnButtonLogout() {
  // Asks again rather than relying on the caption, because the login can end while the window is
  // open. Without one the button simply quits.
  if (!CanLogOut()) return OnButtonClose();
  CurrentStarter().ShowDialog(Controller_Locale::Trans("Common.Window_Incompatible_Save.LogoutMessage"),
                              LogOutAndRestart);
}
