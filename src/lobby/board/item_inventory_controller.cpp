/*
 * Moves items between the board and the stored list in the profile, and sells further slots. Push
 * and Pop mirror each other: both change the record's flags, the list and the live item, then
 * publish ItemStored. A dragged item leaves the list at once and waits in `_drop`; RestoreRefused,
 * run at the end of the frame and before the next Pop, pushes it back if it got no cell.
 */
#include "lobby/board/item_inventory_controller.h"

#include "analytics/events/account_reports.h"
#include "analytics/events/board_reports.h"
#include "base/message_broker.h"
#include "base/scheduler.h"
#include "boot/profile/user_data.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/fund_controller.h"

namespace {

// The row of the slot that would be bought next: an amount of 6 looks up row 7. Null when the
// table has no such row.
const GameData::InventoryData* SlotAfter(int amount) { return GameData::Find<GameData::InventoryData>(amount + 1); }

}  // namespace

ItemInventoryController::ItemInventoryController(Container& container) {
  container.Fill(_user, _fund, _boards, _selection);
  Global<Ref<ItemInventoryController>>() = this;

  const auto isOnMain = [](int level, const Ref<MergeBoardContent>& board) {
    return level > 0 && board && board->BoardIdent() == MergeBoardIdent::Main;
  };
  _enableInventory = _user->Level.CombineLatest(_boards->BoardContainer(), isOnMain).ToReadOnlyReactiveProperty(this);
  _totalAmount = Streams::CombineLatest([](int bought, int pass, int pack) { return bought + pass + pack; }, Amount(),
                                        _user->InventoryAmountPeriodicalEvent, _user->InventoryAmountStarterPack)
                     .ToReadOnlyReactiveProperty(this);
  const auto next = Amount().Select(SlotAfter);
  _possibleExpansion =
      next.Select([](const GameData::InventoryData* slot) { return slot != nullptr; }).ToReadOnlyReactiveProperty(this);
  // Without a next slot the price reads 0, so it means something only while `_possibleExpansion`
  // is true.
  _expansionGold = next.Select([](const GameData::InventoryData* slot) { return slot ? slot->Gold : 0; })
                       .ToReadOnlyReactiveProperty(this);
}

Ref<ItemInventoryController> ItemInventoryController::Instance() { return Global<Ref<ItemInventoryController>>(); }

const ReactiveCollection<ItemInventoryController::Record>& ItemInventoryController::Inventory() const {
  return _user->Inventory;
}

ReadOnlyReactiveProperty<int> ItemInventoryController::Amount() const { return _user->InventoryAmount; }

bool ItemInventoryController::CheakToPush(const Ref<ItemContent>& item) const {
  return item && PossiblePush() && item->InventoryCanBeAdded();
}

Ref<ItemContent> ItemInventoryController::ContentOf(const Record& item) const {
  const auto board = _boards->Content();
  // Answers only for records in the list, so Push asks after inserting and Pop before removing.
  return board && Inventory().Contains(item) ? board->ItemContentManager.CreateByWarehouse(item) : nullptr;
}

void ItemInventoryController::Push(Record item, int slot) {
  if (Inventory().Contains(item)) return;
  // A position outside the list becomes its end: with 4 stored, slot -1 or 6 turns into 4.
  // Capacity is not checked here, which lets RestoreRefused return an item to a full list.
  if (slot < 0 || slot > Inventory().Count()) slot = Inventory().Count();
  item->Stored = true;
  if (const auto board = _boards->Content()) board->ItemContentManager.RemoveBoardCoord(item);
  _user->Inventory.Insert(slot, item);
  if (const auto live = ContentOf(item); live && live->GetItemFacade()) live->GetItemFacade()->MoveToInventory(slot);
  MessageBroker::Publish(ItemStored{true});
  AnalyticsController::LogEvent_OBJ_INVENTORY(MergeBoardController::OpenBoard(), item->ItemType, true);
}

bool ItemInventoryController::Pop(Record item, bool isDrop) {
  // Settles an earlier drag first, since `_drop` holds one item and may be overwritten below.
  RestoreRefused();
  const auto live = ContentOf(item);
  if (!live) return false;
  const auto cell = live->Board().SlotManager.GetEmptyNearestFromStack();
  // A tap needs a free cell, and refusing here leaves this record and its slot untouched.
  if (!isDrop && !cell) {
    BoardFeedback::ToastNoSpace();
    return false;
  }

  // Read before the removal, after which the record has no index.
  const int slot = Inventory().IndexOf(item);
  item->Stored = false;
  item->FromStored = true;
  _user->Inventory.RemoveAt(slot);
  if (isDrop) {
    _drop = {live, slot};
    Scheduler::AtEndOfFrame({this, &ItemInventoryController::RestoreRefused});
  } else {
    live->SetCoord(*cell);
    if (live->GetItemFacade()) live->GetItemFacade()->JumpFromInventory(*cell);
  }
  MessageBroker::Publish(ItemStored{false});
  _selection->SetSelect(live);
  AnalyticsController::LogEvent_OBJ_INVENTORY(MergeBoardController::OpenBoard(), item->ItemType, false);
  return true;
}

void ItemInventoryController::RestoreRefused() {
  // Emptied before Push, so that a second call finds nothing left to restore.
  const Drop drop = std::exchange(_drop, {});
  if (drop.Item && !drop.Item->Coord()) Push(drop.Item->ItemLocal(), drop.Slot);
}

bool ItemInventoryController::TryExpansion() {
  if (!PossibleExpand() || !_possibleExpansion.Value()) return false;
  // Gold is taken before the slot is added, so a failed payment leaves the amount as it was. A
  // purchase at 31 gives 32, where PossibleExpand turns false.
  if (!_fund->UseGold(_expansionGold.Value(), AnalyticsController::CoinSpent::Inventory)) return false;
  _user->InventoryAmount = Amount().Value() + 1;
  AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::buy_inventory);
  return true;
}
