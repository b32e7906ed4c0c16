#pragma once

#include <memory>

#include "base/grid.h"
#include "base/reactive_collection.h"
#include "lobby/board/records/merge_board_ident.h"
#include "lobby/board/records/merge_item_local.h"

/// One saved merge board.
struct MergeBoardLocal {
  MergeBoardLocal() = default;
  /// An empty board.
  MergeBoardLocal(MergeBoardIdent board, int rows, int columns) : BoardIdent(board), BoardItems(columns, rows) {}
  /// The first layout of an event board; none for any other.
  static std::shared_ptr<MergeBoardLocal> CreateBoard(MergeBoardIdent board);

  void Describe(Fields& f);

  /// The stack is emptied from its end, so the first of these queues and the second jumps the queue.
  void InsertStack(std::shared_ptr<MergeItemLocal> item) { Stack.Insert(0, std::move(item)); }
  void InsertStackLast(std::shared_ptr<MergeItemLocal> item) { Stack.Add(std::move(item)); }

  MergeBoardIdent BoardIdent = MergeBoardIdent::None;
  Grid<std::shared_ptr<MergeItemLocal>> BoardItems;
  DateTime CreateTime = Clock::Now();
  DateTime LastProcessingTime = Clock::Now();
  ReactiveCollection<std::shared_ptr<MergeItemLocal>> Stack;

 private:
  UnknownMembers _unknown;
};
