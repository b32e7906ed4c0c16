// The clans in the lobby's event column: a tap opens the clans' window over the lobby, which stays behind it.

#include "cooking/map/map_starter.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/clans/clan_windows.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"

namespace {

bool IsLive() {
  const Ref<Controller_Clans>& clans = Controller_Clans::Instance();
  return clans && clans->IsAvailable() && clans->IsFeatureAvailableByLevel();
}

void Open() {
  // The windows are the map starter's, which the lobby holds too; a trip to the town would meet its arrival windows
  // first, and leave the player there once the clans close.
  const ScreenController* screens = ScreenController::Instance();
  if (!IsLive() || !MapStarter::Instance() || !screens || screens->ScreenState().Value() != ScreenState::Lobby ||
      screens->IsInTransition())
    return;
  LobbyClicks::PlaySound();
  Button_Clans::OnClickButton();
}

const EventColumnEntry ClansEntry{"Clans", {.IsLive = &IsLive, .Open = &Open}};

}  // namespace
