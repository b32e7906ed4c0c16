#pragma once

#include <cstdint>

#include "ids/item_type.h"
#include "ids/merge_board_ident.h"

namespace GameData {
struct ItemData;
}

/// Counts and takes the current profile's items, wherever they lie.
namespace ItemDataUtils {

MergeBoardIdent GetBoard(const GameData::ItemData& item);
MergeBoardIdent GetBoard(ItemType type);
inline bool IsLemonEventItem(const GameData::ItemData& item) { return GetBoard(item) == MergeBoardIdent::LemonTree; }
inline bool IsFlowerEventItem(const GameData::ItemData& item) {
  return GetBoard(item) == MergeBoardIdent::FlowerGarden;
}
inline bool IsCityManEventItem(const GameData::ItemData& item) { return GetBoard(item) == MergeBoardIdent::CityMan; }
inline bool IsSeasonEventItem(const GameData::ItemData& item) { return GetBoard(item) == MergeBoardIdent::Season; }
inline bool IsFortressEventItem(const GameData::ItemData& item) { return GetBoard(item) == MergeBoardIdent::Fortress; }
bool IsEventItem(const GameData::ItemData& item);

int GetInventoryItemCount(ItemType type);
/// Those that wait on the board's stack.
int GetQueueItemCount(ItemType type);
int GetBoardItemCount(ItemType type);
int GetTotalItemCount(ItemType type);
/// Without the stack.
int GetTotalUsableItemCount(ItemType type);

int64_t GetInventoryItemPoint(ItemCategory category);
int64_t GetQueueItemPoint(ItemCategory category);
int64_t GetBoardItemPoint(ItemCategory category);
int64_t GetTotalItemPoint(ItemCategory category);

/// These two give how many could not be taken.
int RemoveBoardItems(ItemType type, int count);
int RemoveInventoryItems(ItemType type, int count);
/// From the board first. When there are too few, those taken stay taken.
bool RemoveTotalUsableItems(ItemType type, int count);

}  // namespace ItemDataUtils
