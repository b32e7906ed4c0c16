/*
 * Plays one long seeded game on the board, stack, inventory and sale controllers and audits it
 * after each step. A step snapshots the records held anywhere, rolls a number that picks an
 * operation, notes what that operation may remove or add, runs a frame and snapshots again. The
 * two set differences are then held against those notes. Records are told apart by address, so an
 * item that merely changes place must keep its object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/random.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_sale_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/rows/item_rows.h"
#include "support/board_test.h"

namespace {

using enum ItemType;
using Records = std::set<const MergeItemLocal*>;

/// Thousands of seeded operations of every kind. After each, every item is in exactly one place, and only what the
/// operation made, merged away, used up or sold has come or gone.
class RandomOperationsTest : public BoardTest {
 protected:
  /// The board, the stack and the inventory.
  static Records Held() {
    Records held;
    const auto note = [&](const std::shared_ptr<MergeItemLocal>& item) {
      // The set refuses a second insert of the same address, which is how an item standing in two
      // places is caught. Null entries are skipped.
      if (item) EXPECT_TRUE(held.insert(item.get()).second) << "in two places: " << static_cast<int>(item->ItemType);
    };
    auto& board = *User().Board(MergeBoardIdent::Main);
    for (const auto& column : board.BoardItems.StoredValue()) std::ranges::for_each(column, note);
    std::ranges::for_each(board.Stack, note);
    std::ranges::for_each(User().Inventory, note);
    return held;
  }
  static Records Minus(const Records& a, const Records& b) {
    Records rest;
    // set_difference needs both ranges sorted the same way, which std::set guarantees. Swapping
    // the arguments turns what went into what came.
    std::ranges::set_difference(a, b, std::inserter(rest, rest.begin()));
    return rest;
  }

  /// One on the board, not one kept in the inventory.
  static Ref<ItemContent> AnyItem() {
    const auto& items = Items().ItemContents();
    if (items.empty()) return nullptr;
    const auto& item = items[Random::Index(items.size())];
    return item && item->Coord() ? item : nullptr;
  }
};

TEST_F(RandomOperationsTest, TenThousandOperationsNeitherLoseNorDoubleAnItem) {
  OpenEmptyBoard(R"({"Jewel": 100000, "Gold": 100000, "Energy": 100000, "MainBoardForceExpand": 1})");
  // A fixed seed makes a failing step number repeatable from run to run.
  Random::Seed(20270104);
  Put(huayuan_gongjuxiang_10, {3, 3});
  Put(zongsede_xiongbu_01, {0, 0});
  for (int i = 0; i < 12; ++i) Put(i % 2 ? Tile_01 : Brick_01, *Board().SlotManager.GetEmptyAny());

  const auto inventory = Resolve<ItemInventoryController>();
  const auto stack = Resolve<ItemStackController>();
  const auto sales = Resolve<ItemSaleController>();
  int fullBoards = 0;
  int merges = 0;
  for (int step = 0; step < 10000; ++step) {
    const Records before = Held();
    // What may leave, whether something may come, and whether what comes must match what went.
    Records mayGo;
    bool mayCome = false;
    bool swapsOnly = false;
    const MergeItemLocal* mustReturn = nullptr;
    const int roll = Random::Range(0, 100);
    if (roll < 30) {
      // Rolls below 18 aim at the cell where the toolbox was put, the other 12 at a random item;
      // either may yield null.
      const auto item = roll < 18 ? Items().Get(Coord{3, 3}) : AnyItem();
      if (const auto tap = item ? item->TryResolve<IItemTap>() : nullptr) {
        // Noted before the tap, since the item may be gone afterwards. The address is only
        // compared later, never dereferenced.
        mayGo.insert(item->ItemLocal().get());  // used up, or turned into its next form
        mayCome = true;
        tap->Tap();
      }
    } else if (roll < 58) {
      const auto from = AnyItem();
      Ref<ItemContent> partner;
      for (const auto& other : Items().ItemContents()) {
        // There is no break, so the last item that can merge with the picked one becomes its
        // partner.
        if (from && other && other != from && Board().MergeController.PossibleMerge(from, other)) partner = other;
      }
      if (partner) {
        mayGo = {from->ItemLocal().get(), partner->ItemLocal().get()};
        mayCome = true;
        ++merges;
        Board().MergeController.Merge(from, partner);
      }
    } else if (roll < 66) {
      // Neither mayGo nor mayCome is set here: the record has to turn up in the inventory as the
      // same object.
      if (const auto item = AnyItem(); item && inventory->CheakToPush(item)) inventory->Push(item->ItemLocal());
    } else if (roll < 72) {
      if (inventory->Inventory().Count() > 0) inventory->Pop(inventory->Inventory()[0], false);
    } else if (roll < 78) {
      if (const auto item = AnyItem(); item && item->ItemLocal()->IsUsable() && item->Data().SaleGold > 0) {
        mayGo.insert(item->ItemLocal().get());
        sales->Sale(item);
      }
    } else if (roll < 82) {
      // Read before the undo, so the check does not depend on what LastSale holds afterwards.
      const auto sold = sales->LastSale().Value();
      if (sales->UndoSale()) mustReturn = sold.get();
    } else if (roll < 88) {
      stack->Pop();
    } else if (roll < 94) {
      const auto item = AnyItem();
      const auto cell = Board().SlotManager.GetEmptyAnyRandom(Board().Data->Chance());
      if (item && cell && item->PossibleMove()) Items().Move(item->ItemLocal(), *cell);
    } else if (roll < 96) {
      // A full board: whatever is made now waits on the stack.
      while (const auto cell = Board().SlotManager.GetEmptyAny()) Put(Random::Range(0, 2) ? Tile_01 : Brick_01, *cell);
      // Only arrivals are allowed; filling the last cells must not push out an item already held.
      mayCome = true;
    } else {
      // Time passes; a bubble may burst into something else.
      Skip(Random::Range(1, 4000));
      // A burst replaces one record by another, so only the two counts can be compared.
      swapsOnly = true;
    }
    RunFrames(1);
    fullBoards += !Board().SlotManager.GetEmptyAny();

    const Records after = Held();
    const Records went = Minus(before, after);
    const Records came = Minus(after, before);
    const auto where = testing::Message() << "operation " << step << " (" << roll << ")";
    if (swapsOnly) {
      ASSERT_EQ(went.size(), came.size()) << where;
      continue;
    }
    // One way only: an item in mayGo may also stay, as a tapped producer does while it has
    // something left.
    for (const auto* record : went) ASSERT_TRUE(mayGo.contains(record)) << where << ": an item was lost";
    if (mustReturn) {
      ASSERT_EQ(came, Records{mustReturn}) << where << ": the sold item did not come back";
    } else if (!mayCome) {
      ASSERT_TRUE(came.empty()) << where << ": an item came from nowhere";
    }
  }
  // These two floors keep the run from passing idly, say with a board that never fills or merges
  // that never find a partner.
  EXPECT_GT(fullBoards, 100) << "the board was full often enough to matter";
  EXPECT_GT(merges, 1000);
}

}  // namespace
