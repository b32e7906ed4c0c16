/*
 * Counts and removes the current profile's items by way of its saved records: the inventory, the
 * flower garden's own inventory, and a board's grid and stack. GetBoard ties an item to its board,
 * and that choice decides which records are read. Removal takes from the grid first and passes the
 * remainder on to the inventory; the stack counts towards totals but is never taken from.
 */
#include "lobby/economy/item_data_utils.h"

#include <algorithm>

#include "base/format.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "utils/lobby/app_utils.h"

namespace ItemDataUtils {
namespace {

using SavedItem = std::shared_ptr<MergeItemLocal>;
using SavedItems = std::vector<SavedItem>;

MergeBoardLocal* SavedBoard(ItemType type) { return UserData::Instance()->DictBoardLocals.GetOr(GetBoard(type)).get(); }

bool IsKeptWithFlowers(ItemType type) { return GetBoard(type) == MergeBoardIdent::FlowerGarden; }

SavedItems StackOf(ItemType type) {
  const MergeBoardLocal* board = SavedBoard(type);
  return board ? board->Stack.Items() : SavedItems();
}

/// Row by row.
std::vector<SavedItem*> UsableCells(ItemType onBoardOf) {
  // These point to the cells, not to the items, so that RemoveBoardItems can empty a cell in the
  // saved grid itself. They hold only as long as the grid keeps its storage.
  std::vector<SavedItem*> cells;
  MergeBoardLocal* board = SavedBoard(onBoardOf);
  if (!board) return cells;
  auto& grid = board->BoardItems;
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      if (grid.Contains(x, y) && grid.At(x, y) && grid.At(x, y)->IsUsable()) cells.push_back(&grid.At(x, y));
    }
  }
  return cells;
}

int CountOf(ItemType type, const SavedItems& items) {
  return std::ranges::count_if(items, [type](const SavedItem& item) { return item && item->ItemType == type; });
}

int64_t PointsOf(ItemCategory category, const SavedItems& items) {
  int64_t points = 0;
  for (const SavedItem& item : items) {
    if (item && DataItem::GetCategory(item->ItemType) == category)
      points += DataItem::GetItemLevelTextPoint(item->ItemType);
  }
  return points;
}

}  // namespace

// Items without an event key, and those whose key is not in the table, belong to Main. IsEventItem
// can therefore be true for an item of the main board.
MergeBoardIdent GetBoard(const GameData::ItemData& item) {
  using enum MergeBoardIdent;
  constexpr std::pair<std::string_view, MergeBoardIdent> Boards[] = {
      {"Lemon", LemonTree}, {"Flower", FlowerGarden}, {"CityMan", CityMan}, {"Season", Season}, {"Fortress", Fortress}};
  for (const auto& [eventKey, board] : Boards) {
    if (item.EventKey == eventKey) return board;
  }
  return Main;
}

MergeBoardIdent GetBoard(ItemType type) {
  const auto* item = DataItem::GetData(type);
  return item ? GetBoard(*item) : MergeBoardIdent::Main;
}

bool IsEventItem(const GameData::ItemData& item) { return !item.EventKey.empty(); }

int GetInventoryItemCount(ItemType type) {
  if (!IsKeptWithFlowers(type)) return CountOf(type, UserData::Instance()->Inventory.Items());
  const auto flowers = FlowerGardenInventoryController::Instance();
  return flowers ? flowers->GetCount(type) : 0;
}

int GetQueueItemCount(ItemType type) { return CountOf(type, StackOf(type)); }

int GetBoardItemCount(ItemType type) {
  return std::ranges::count_if(
      UsableCells(type), [type](const SavedItem* cell) { return (*cell)->ItemType == type && (*cell)->PossibleBoard; });
}

int GetTotalItemCount(ItemType type) { return GetTotalUsableItemCount(type) + GetQueueItemCount(type); }

int GetTotalUsableItemCount(ItemType type) { return GetInventoryItemCount(type) + GetBoardItemCount(type); }

int64_t GetInventoryItemPoint(ItemCategory category) {
  return PointsOf(category, UserData::Instance()->Inventory.Items());
}

// The category's first-level item stands for the whole category when the board is looked up, so
// only that one board's stack is counted.
int64_t GetQueueItemPoint(ItemCategory category) { return PointsOf(category, StackOf(DataItem::OfLevel(category, 1))); }

int64_t GetBoardItemPoint(ItemCategory category) {
  SavedItems items;
  for (const SavedItem* cell : UsableCells(DataItem::OfLevel(category, 1))) items.push_back(*cell);
  return PointsOf(category, items);
}

int64_t GetTotalItemPoint(ItemCategory category) {
  return GetInventoryItemPoint(category) + GetQueueItemPoint(category) + GetBoardItemPoint(category);
}

int RemoveBoardItems(ItemType type, int count) {
  if (type == ItemType::None) return count;
  // An open board loses its items through the content manager; for any other board the saved cell
  // is emptied directly.
  const bool isOpen = MergeBoardController::OpenBoard() == GetBoard(type);
  int left = count;
  for (SavedItem* cell : UsableCells(type)) {
    // The cells were gathered before the first removal, so each is checked again for an item
    // before it is used.
    if (left <= 0 || !*cell || (*cell)->ItemType != type) continue;
    if (isOpen) {
      MergeBoardController::Instance()->Content()->ItemContentManager.Remove(*cell);
    } else {
      cell->reset();
    }
    --left;
  }
  // Published once per call, however many were taken, and not at all when none were.
  if (left != count) MessageBroker::Publish(ItemRemove{});
  return left;
}

int RemoveInventoryItems(ItemType type, int count) {
  if (IsKeptWithFlowers(type)) {
    // Stops at the first refusal by RemoveItem or without a controller, and what is left of
    // `count` is the result.
    const auto flowers = FlowerGardenInventoryController::Instance();
    while (count > 0 && flowers && flowers->RemoveItem(type)) --count;
    return count;
  }
  // What counts as usable must be taken too, or it would pay for any number of things.
  auto& inventory = UserData::Instance()->Inventory;
  // Runs backwards so that RemoveAt does not shift an index still to be visited.
  for (int i = inventory.Count() - 1; i >= 0 && count > 0; --i) {
    if (!inventory[i] || inventory[i]->ItemType != type) continue;
    // The copied pointer keeps the item alive after RemoveAt, because the content manager is still
    // to be given it.
    const SavedItem item = inventory[i];
    inventory.RemoveAt(i);
    if (MergeBoardController::OpenBoard() != MergeBoardIdent::None) {
      MergeBoardController::Instance()->Content()->ItemContentManager.Remove(item);
    }
    --count;
  }
  return count;
}

// For 5 items with 3 on the board and 1 in the inventory, `afterBoard` is 2 and `missing` is 1:
// the error reports 3 and 1 consumed, and the result is false. A count of zero or less takes
// nothing and succeeds.
bool RemoveTotalUsableItems(ItemType type, int count) {
  const int afterBoard = RemoveBoardItems(type, count);
  if (afterBoard <= 0) return true;
  const int missing = RemoveInventoryItems(type, afterBoard);
  if (missing == 0) return true;
  AppUtils::Error(
      Format("Item not consumed properly! Item:{0} required:{1} / Board consumption:{2}, Inventory consumption:{3}",
             type, count, count - afterBoard, afterBoard - missing));
  return false;
}

}  // namespace ItemDataUtils
