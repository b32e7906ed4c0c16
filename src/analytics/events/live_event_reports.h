#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "ids/merge_board_ident.h"

DECLARE_NAMED_ENUM(ItemType);

// Local events, seasonal events and the flower garden.
namespace AnalyticsController {

NAMED_ENUM(CityEventButton, CLOSE, ADS, Oneday, Threeday);
NAMED_ENUM(CityEventOncePopup, None, GREEN, RED);
NAMED_ENUM(EventPointEarnedCategory, Main_Task, Lemon_Task, Flower_Task, FlowerBoard_Task, FlowerPlanting, Get_Gift,
           MissionGame, Shop, CityMan_Task, Merge_Item, Fortress_Task, ETC = 99);
NAMED_ENUM(EventPointSpentCategory, Decorate_Lobby, Buy_Item, ETC);

std::string_view GetCityEventButtonStr(CityEventButton button);
std::string_view GetCityEventOncePopupStr(CityEventOncePopup answer);
std::string_view GetEventPointEarnedStr(EventPointEarnedCategory category);
std::string_view GetEventPointSpentStr(EventPointSpentCategory category);

/// Whole hours since the running local event opened; 0 when none runs.
int GetEventTime();
/// Hours too, which is what the service has always been given.
inline int GetEventDays() { return GetEventTime(); }
/// Calendar days, and whole hours, from then until the game time.
int GetEventStartDays(DateTime startTime);
int GetEventStartTime(DateTime startTime);

/// Only the lemon board has such quests; any other throws `ArgumentOutOfRangeException`.
void LogEvent_EVENT_TASK(MergeBoardIdent boardIdent, int questID);
void LogEvent_EVENT_EXP(ItemType itemType);
void LogEvent_EVENT_CURRENCY(std::string_view eventKey, int totalCount);
void LogEvent_CITYEVENT_PLAYTIME(std::string_view eventKey, std::string_view quest);
void LogEvent_CITYEVENT_ENDLOG(std::string_view eventKey);
void LogEvent_CITYEVENT_ENDPOPUP(std::string_view eventKey, CityEventButton cityEventButton);
void LogEvent_CITYEVEMT_ONCEPOPUP(std::string_view eventKey, CityEventOncePopup cityEventOncePopup);
void LogEvent_STORY_EVENT_QUEST_CLEAR(std::string_view eventKey, int questID);
/// A restaurant quest has opened, asking for these items; nothing is told of one that asks for none.
void LogEvent_RESTAURANT_STARTS(int questId, const std::vector<std::string>& neededItems);
/// Closes the activity in the profile, so that it is reported once.
void LogEvent_RESTAURANT_END(int level, int id);

void LogEvent_EVENT_POINT_EARNED(std::string_view eventKey, int value, int questID, EventPointEarnedCategory category);
void LogEvent_EVENT_POINT_EARNED(std::string_view eventKey, int value, std::string_view productID,
                                 EventPointEarnedCategory category);
void LogEvent_EVENT_POINT_SPENT(std::string_view eventKey, int value, std::string_view shopItem,
                                EventPointSpentCategory category);
void LogEvent_EVENT_FLOWER_BOOSTER(std::string_view eventKey);
void LogEvent_EVENT_FLOWER_BOARD_CLEAR(std::string_view item, int count, std::string_view eventKey,
                                       std::string_view periodicalKey);
void LogEvent_EVENT_FLOWER_PLANT(std::string_view areaName, int areaIndex, std::string_view item, int count,
                                 std::string_view eventKey, std::string_view periodicalKey);
void LogEvent_EVENT_FLOWER_GET_GIFT(std::string_view item, int count, std::string_view eventKey);

}  // namespace AnalyticsController
