// The clans in the lobby's event column: a tap goes to the player's town, whose map opens the clans' window.

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/clans/clan_windows.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/ui/hud/event_column.h"

namespace {

bool IsLive() {
  const Ref<Controller_Clans>& clans = Controller_Clans::Instance();
  return clans && clans->IsAvailable() && clans->IsFeatureAvailableByLevel();
}

void Open() {
  // A second tap while the town's map loads goes nowhere, nor one while the screen changes.
  if (!IsLive() || Button_Clans::IsOpenRequested()) return;
  const ScreenController* screens = ScreenController::Instance();
  if (!screens || screens->ScreenState().Value() != ScreenState::Lobby || screens->IsInTransition()) return;
  Button_Clans::RequestOnMapOpen();
  const std::string city = Controller_Progress::Instance()->CurrentCityName();
  Controller_Map& map = *Controller_Map::Instance();
  if (!map.IsMapActive()) map.SumulatorEnterMap(city);
  map.TryGoToCity(city);
}

const EventColumnEntry ClansEntry{"Clans", {.IsLive = &IsLive, .Open = &Open}};

}  // namespace
