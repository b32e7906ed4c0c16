#pragma once

#include <string>
#include <string_view>

#include "analytics/app_event_data_local.h"

// The merge boards and their energy.
namespace AnalyticsController {

// These three only count. `AppEventDataLocal` reports the totals, through the six that follow.
void LogEvent_MissionGame_Merged(ItemType itemType, bool isWeb);
void LogEvent_MissionGame_Moved(bool moveToEmpty);
void LogEvent_MissionGame_Product(ItemType type);

void LogEvent_MissionGame_MergedDay(const MissionGameObjectMergedData& mergedData, DateTime dateTime);
void LogEvent_MissionGame_MovedDay(const MissionGameObjectMovedData& movedData, DateTime dateTime);
void LogEvent_MissionGame_ProductDay(const MissionGameObjectGeneratedData& generatedData, DateTime dateTime);
void LogEvent_OBJ_MERGED_EARLY(const OrderedMap<std::string, int>& itemMerged, int webCount);
void LogEvent_OBJ_GENERATED_EARLY(const OrderedMap<std::string, int>& itemGenerated);
void LogEvent_ENERGY_CONSUME(MergeBoardIdent board, int amount);

/// A player's first three days, as long as they have completed no more than 30 quests.
bool IsInEarlyWindow();

void LogEvent_MissionGame_Sale(std::string_view itemName);
void LogEvent_MissionGame_UndoSale(std::string_view itemName);
void LogEvent_MissionGame_SaleConform(std::string_view itemName, bool yes);
void LogEvent_OBJ_INVENTORY(MergeBoardIdent boardIdent, ItemType itemType, bool isIn);
/// Only in the early window.
void LogEvent_OBJ_CHEST_INFO(ItemType itemType, bool isEnd, bool isTutorial);
void LogEvent_ItemRemoveByTap(ItemType itemType);
void LogEvent_CHARGE_ENERGY(MergeBoardIdent boardIdent, std::string_view key, int amount);
void LogEvent_ZERO_ENERGE(MergeBoardIdent boardIdent, ItemType itemType);
void LogEvent_LACK_BALANCE(bool isLackOfEnergy, ItemType itemType);

}  // namespace AnalyticsController
