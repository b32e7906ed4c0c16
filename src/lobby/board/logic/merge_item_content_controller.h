#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "events/board_events.h"
#include "lobby/board/items/item_spawn_info.h"
#include "lobby/board/logic/mission_game_event_manager.h"

class MergeBoardContent;

/// The live items of one board, and the only place where they are made and destroyed. Each `Create` puts the record
/// in its cell, makes the item and its view, notes it in the book and publishes `ItemSpawn`.
class MergeItemContentController {
 public:
  using Record = std::shared_ptr<MergeItemLocal>;
  using Item = Ref<ItemContent>;

  explicit MergeItemContentController(MergeBoardContent& board) : _board(board) {}

  /// In the order of their making; stored ones too. Loop over a copy if the body may add or remove any.
  const std::vector<Item>& ItemContents() const { return _items; }
  Item Get(const Record& record) const;
  Item Get(Coord cell) const;
  bool Contains(const Record& record) const { return _byRecord.contains(record.get()); }
  bool Contains(const Item& item) const;

  /// Takes the cell, whatever it held.
  void Move(Record record, Coord cell);
  /// Clears the record's cell, and keeps the live item.
  void RemoveBoardCoord(const Record& record);
  void Remove(Record record);
  void Remove(Coord cell);

  /// For a record that is already on the grid.
  Item CreateExist(Record record);
  Item CreateReplace(ItemType type, Coord cell);
  Item CreateByBubble(ItemType type, Coord cell, bool isUnlock);
  Item CreateByMerge(Record record, Coord cell, Record from, Record to);
  Item CreateByUnhidden(ItemType type, Coord cell);
  Item CreateFromCoord(Record record, Coord cell, Coord from);
  Item CreateFromCoord(ItemType type, Coord cell, Coord from, bool isLock = false);
  Item CreateUndoSale(Record record, Coord cell);
  Item CreateByConsumed(ItemType type, Coord cell);
  Item CreateByUnlock(ItemType type, Coord cell);
  Item CreateByTimerChange(ItemType type, Coord cell, float progress);
  Item CreateByFlowerFactory(Record record, Coord cell, const Ref<Transform>& from);
  Item CreateByStack(Record record, Coord cell);
  Item CreateByInventory(Record record, Coord cell);
  /// For a stored record; it takes no cell. One that is already live is given as it is.
  Item CreateByWarehouse(Record record);
  void TryCreateEventItems(Coord from, MissionGameEventManager::CreateType kind, ItemType fromType,
                           ItemType newItemType = ItemType::None);
  /// The roll of the first event that can drop, alone; none without a drop or a free cell near `from`.
  Item TryCreateEventItem(Coord from, MissionGameEventManager::CreateType kind, ItemType fromType,
                          ItemType newItemType = ItemType::None);
  /// Turns the hidden items beside a cell into locked ones.
  void RevealAround(Coord cell);

  void ProcessAllItem(float seconds);
  void ProcessAllItemLate();
  /// Ends the live items, and leaves their records where they are.
  void Dispose();

 private:
  Item Create(const ItemSpawnInfo& info, ItemSpawn::SpawnedFrom origin, bool select = false);
  void NoteInBook(const ItemContent& item);

  MergeBoardContent& _board;
  std::vector<Item> _items;
  std::unordered_map<const MergeItemLocal*, Item> _byRecord;
};
