#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cooking/map/handlers/handler_base_custom_map.h"

/// Keeps the handler of every kind of map.
namespace Handler_Map_Level {

/// Null while no map is open.
IMapHandler* GetActiveMapHandler();
/// The city map's when no handler claims the scene.
IMapHandler& GetForScene(std::string_view sceneName);
/// Null for a type without a handler.
IHandler_Level* GetHandler_Level(LevelType levelType);
/// Null for the campaign's types.
Handler_Base_Custom_Map* GetCustomMapHandler(LevelType levelType);
const std::vector<Handler_Base_Custom_Map*>& CustomMapHandlers();

}  // namespace Handler_Map_Level

/// Questions about the open map, and about the events behind the other maps.
namespace MapHandler {

inline IMapHandler* Active() { return Handler_Map_Level::GetActiveMapHandler(); }
inline bool IsCustomMap() { return Active() && Active()->IsCustomMap(); }
inline ::LevelType LevelType() { return Active() ? Active()->LevelType() : ::LevelType::Normal; }
void TryStartMap(std::string_view sceneName);

// One event. The campaign's level types have none, and get an idle answer.
using Handler_Map_Level::GetCustomMapHandler;
bool TryGoToCustomMap(::LevelType levelType);
bool IsCustomMapAvailable(::LevelType levelType);
/// 0 while the event is not available.
float GetCustomMapProgress(::LevelType levelType);
/// -1 without an event.
float GetEventProgress(::LevelType levelType);
/// None when the level type has no event handler; an event between runs has an empty name.
std::optional<std::string> GetCurEventName(::LevelType levelType);
std::string GetLastEventName(::LevelType levelType);
void ApplyEventAppear(::LevelType levelType);
void ApplyEventEnd(::LevelType levelType);
RewardInfo GetNextReward(::LevelType levelType);
int GetNextImmortality(::LevelType levelType);
bool IsConfigOutdated(::LevelType levelType);

// All events
void ApplyEventEnd();
bool CanShowAnyCustomNotice();
/// Of those that are still to be announced, the most urgent and then the latest.
Handler_Base_Custom_Map* GetNewestEventHandler();
DateTime GetNewestEventStartTime();
/// `Normal` for none.
::LevelType GetNeedEndEventLevelType();
::LevelType GetLastEventCompletedType();
inline bool IsAnyNeedToEndLastEvent() { return GetNeedEndEventLevelType() != ::LevelType::Normal; }

// The food truck
/// Null unless it is still to be announced.
Handler_Base_Custom_Map* GetExtraMapHandler();
inline bool ExtraMapNeedToEnd() { return GetCustomMapHandler(::LevelType::ExtraMap)->NeedToEndLastEvent(); }
inline bool ExtramapIsLastEventCompleted() {
  return GetCustomMapHandler(::LevelType::ExtraMap)->IsLastEventCompleted();
}

}  // namespace MapHandler

namespace MapHelper {

bool IsExtraMap();

}  // namespace MapHelper

namespace CityHelper {

/// The city of the open map, the upgrade screen or the running level; empty without any of them.
std::string CurCityName();

}  // namespace CityHelper
