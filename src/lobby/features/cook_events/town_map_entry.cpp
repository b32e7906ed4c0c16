/*
 * Asks the map controller to go to the player's current city from an idle lobby, and reports
 * whether it did.
 */
#include "lobby/features/cook_events/town_map_entry.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_map.h"
#include "lobby/flow/screen_controller.h"

bool EnterPlayersTownMap() {
  const ScreenController* screens = ScreenController::Instance();
  if (!screens || screens->ScreenState().Value() != ScreenState::Lobby || screens->IsInTransition()) return false;
  const std::string city = Controller_Progress::Instance()->CurrentCityName();
  Controller_Map& map = *Controller_Map::Instance();
  // The lobby holds no city open of its own.
  if (!map.IsMapActive()) map.SumulatorEnterMap(city);
  // Runs either way; a map that is already active skips the entering step.
  map.TryGoToCity(city);
  return true;
}
