/*
 * Plays the shared tap sound and passes tap counts to the player's event data. Each call looks its
 * singleton up afresh and does nothing when it is absent.
 */
#include "lobby/ui/lobby_clicks.h"

#include "boot/profile/user_data.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/sound/game_sound_controller.h"

namespace LobbyClicks {

void PlaySound() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
}

void Count(LobbyHUDButtonCategory button) {
  if (const auto& user = UserData::Instance()) user->AppEventData->AddLobbyDailyData(button);
}

void Count(MissiongameButtonCategory button) {
  if (const auto& user = UserData::Instance()) user->AppEventData->AddMissionGameDailyData(button);
}

void CountOnMap(LobbyHUDButtonCategory button) {
  if (IsMapOnScreen()) Count(button);
}

// Without a screen controller this is false, so CountOnMap drops the tap.
bool IsMapOnScreen() {
  const auto screen = ScreenController::Instance();
  return screen && screen->ScreenState().Value() == ScreenState::Lobby;
}

}  // namespace LobbyClicks
