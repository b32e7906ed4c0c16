#pragma once

#include <string>
#include <string_view>

#include "cooking/map/handlers/map_handler_interfaces.h"

/// Keeps the handler of every kind of map.
namespace Handler_Map_Level {

/// Null while no map is open.
IMapHandler* GetActiveMapHandler();
/// The city map's when no handler claims the scene.
IMapHandler& GetForScene(std::string_view sceneName);
/// Null for a type without a handler.
IHandler_Level* GetHandler_Level(LevelType levelType);

}  // namespace Handler_Map_Level

/// Questions about the open map.
namespace MapHandler {

UNBUILT("event maps: the questions about their events");
inline IMapHandler* Active() { return Handler_Map_Level::GetActiveMapHandler(); }
inline bool IsCustomMap() { return Active() && Active()->IsCustomMap(); }
inline ::LevelType LevelType() { return Active() ? Active()->LevelType() : ::LevelType::Normal; }
void TryStartMap(std::string_view sceneName);

}  // namespace MapHandler

namespace CityHelper {

/// The city of the open map, the upgrade screen or the running level; empty without any of them.
std::string CurCityName();

}  // namespace CityHelper
