// The event maps with a map of their own (the large food truck, the food court and the diner) in the lobby's event
// column while they run: a tap goes to their map as the city map's entry does.

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_map.h"
#include "lobby/ui/hud/event_column.h"

namespace {

template <LevelType Type>
bool IsLive() {
  return Controller_Progress::Instance() && MapHandler::IsCustomMapAvailable(Type);
}

template <LevelType Type>
std::optional<DateTime> EndsAt() {
  const Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(Type);
  return handler ? std::optional(handler->CurEventEndTime()) : std::nullopt;
}

template <LevelType Type>
void Open() {
  // A second tap while its map loads goes nowhere.
  if (const Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(Type);
      !handler || handler->IsMapActive())
    return;
  Controller_Map& map = *Controller_Map::Instance();
  // Entered as from the player's own town, to which the map's way back leads.
  map.SumulatorEnterMap(Controller_Progress::Instance()->CurrentCityName());
  if (!MapHandler::TryGoToCustomMap(Type)) map.ClearMapScene();
}

const EventColumnEntry LargeFTEntry{
    "LargeFT",
    {.IsLive = &IsLive<LevelType::LargeFT>, .EndsAt = &EndsAt<LevelType::LargeFT>, .Open = &Open<LevelType::LargeFT>}};
const EventColumnEntry FoodCourtEntry{"FoodCourt",
                                      {.IsLive = &IsLive<LevelType::FoodCourt>,
                                       .EndsAt = &EndsAt<LevelType::FoodCourt>,
                                       .Open = &Open<LevelType::FoodCourt>}};
const EventColumnEntry DinerEntry{
    "Diner",
    {.IsLive = &IsLive<LevelType::Diner>, .EndsAt = &EndsAt<LevelType::Diner>, .Open = &Open<LevelType::Diner>}};

}  // namespace
