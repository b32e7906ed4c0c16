// The clans in the lobby's event column: a tap goes to the player's town, whose map opens the clans' window.

#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/clans/clan_windows.h"
#include "lobby/features/cook_events/town_map_entry.h"
#include "lobby/ui/hud/event_column.h"

namespace {

bool IsLive() {
  const Ref<Controller_Clans>& clans = Controller_Clans::Instance();
  return clans && clans->IsAvailable() && clans->IsFeatureAvailableByLevel();
}

void Open() {
  // A second tap while the town's map loads goes nowhere, nor one while the screen changes.
  if (!IsLive() || Button_Clans::IsOpenRequested() || !EnterPlayersTownMap()) return;
  Button_Clans::RequestOnMapOpen();
}

const EventColumnEntry ClansEntry{"Clans", {.IsLive = &IsLive, .Open = &Open}};

}  // namespace
