#include "cooking/map/handlers/map_handler.h"

#include "cooking/map/handlers/handler_city_map.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/flow/controller_level.h"

namespace {

struct Registry {
  Registry() {
    UNBUILT("event maps: their handlers");
    Maps.push_back(&City);
    Levels = {{LevelType::Normal, &City}, {LevelType::Grind, &City}};
  }

  Handler_City_Map City;
  /// When several are open, the first counts.
  std::vector<IMapHandler*> Maps;
  OrderedMap<LevelType, IHandler_Level*> Levels;
};

const Registry& Handlers() {
  static Registry registry;
  return registry;
}

}  // namespace

IMapHandler* Handler_Map_Level::GetActiveMapHandler() {
  for (IMapHandler* handler : Handlers().Maps) {
    if (handler->IsMapActive()) return handler;
  }
  return nullptr;
}

IMapHandler& Handler_Map_Level::GetForScene(std::string_view sceneName) {
  for (IMapHandler* handler : Handlers().Maps) {
    if (EnumName(handler->SceneType()) == sceneName) return *handler;
  }
  return *Handlers().Maps.front();
}

IHandler_Level* Handler_Map_Level::GetHandler_Level(LevelType levelType) { return Handlers().Levels.GetOr(levelType); }

void MapHandler::TryStartMap(std::string_view sceneName) {
  IMapHandler& handler = Handler_Map_Level::GetForScene(sceneName);
  if (!handler.IsMapActive()) handler.StartCurrentMap();
}

std::string CityHelper::CurCityName() {
  if (const IMapHandler* map = MapHandler::Active()) return map->CurCityName();
  const auto& upgrades = Controller_Upgrades::Instance();
  if (upgrades && upgrades->IsUpgradesActive()) return upgrades->CurUpgradesRegionId().CityName();
  return Controller_Level::Instance() ? Controller_Level::Instance()->CurCityName() : std::string();
}
