#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/grid.h"
#include "base/reactive_collection.h"
#include "ids/merge_board_ident.h"
#include "lobby/board/records/board_chance.h"
#include "lobby/board/records/merge_item_local.h"

/// One saved merge board.
struct MergeBoardLocal {
  using Record = std::shared_ptr<MergeItemLocal>;

  MergeBoardLocal() = default;
  /// An empty board.
  MergeBoardLocal(MergeBoardIdent board, int rows, int columns) : BoardIdent(board), BoardItems(columns, rows) {}
  /// The main board of a new player.
  static std::shared_ptr<MergeBoardLocal> DefaultBoard();
  /// The first layout of any other board; none if it has no layout.
  static std::shared_ptr<MergeBoardLocal> CreateBoard(MergeBoardIdent board);
  /// The first layout of an event board that is opened by its story; none for the others.
  static std::shared_ptr<MergeBoardLocal> EventBoard(MergeBoardIdent board);
  /// The first layout of any board, or else an empty grid.
  static std::shared_ptr<MergeBoardLocal> CreateFirst(MergeBoardIdent board);

  void Describe(Fields& f);

  /// The stack is emptied from its end, so the first of these queues and the second jumps the queue.
  void InsertStack(Record item) { Stack.Insert(0, std::move(item)); }
  void InsertStackLast(Record item) { Stack.Add(std::move(item)); }

  // These see the grid's normal items, and know nothing of an open board's live ones.
  int GetNormalItemCount(ItemType type) const;
  std::vector<std::string> GetAllNormalItems() const;
  /// Up to that many of each type, row by row. Answers whether there were any.
  bool RemoveBoardNormalItem(const std::vector<std::pair<ItemType, int>>& items,
                             std::vector<Record>* removed = nullptr);

  /// Makes a damaged record playable without losing an item, and logs what was wrong with it.
  void Repair();
  /// Moves the items that have no row in the tables to `SetAside`, and logs each.
  void SetAsideUnknown(ReactiveCollection<Record>& items);

  /// The board's own chance, which starts from its kind the first time it is asked for.
  BoardChance Chance();
  /// Gives a record placed on the board its seed, unless it has one.
  void Seed(MergeItemLocal& item);

  MergeBoardIdent BoardIdent = MergeBoardIdent::None;
  Grid<Record> BoardItems;
  DateTime CreateTime = Clock::Now();
  DateTime LastProcessingTime = Clock::Now();
  ReactiveCollection<Record> Stack;
  std::vector<int> AreaLock;
  /// Items of unknown types. They return to the stack once the tables know them.
  std::vector<Record> SetAside;

 private:
  std::vector<Record> NormalItems(ItemType type) const;
  void RepairSize();
  bool TrySetAside(const Record& item);

  uint64_t _chance = 0;
  UnknownMembers _unknown;
};
