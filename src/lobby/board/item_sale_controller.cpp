/*
 * Sells a board item for gold and remembers that one sale, with the cell it came from, so that it
 * can be taken back. Sale fills the memory, UndoSale spends it and Clear empties it. Selecting
 * another item or changing the board empties it as well. Whether an undo can be offered follows
 * from the remembered record alone.
 */
#include "lobby/board/item_sale_controller.h"

#include <algorithm>

#include "analytics/events/account_reports.h"
#include "analytics/events/board_reports.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/enum_assistant.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/local_events/event_data_local.h"

using namespace AnalyticsController;

ItemSaleController::ItemSaleController(Container& container) {
  container.Fill(_user, _fund, _boards);
  _possibleUndoSale = _lastSale.Select([](const std::shared_ptr<MergeItemLocal>& sold) { return sold != nullptr; })
                          .ToReadOnlyReactiveProperty(this);
  container.Resolve<ItemSelectController>()->Select().Subscribe(this, [this](const Ref<ItemContent>& item) {
    // An empty selection is passed over, so merely letting go of an item leaves the undo in place.
    if (item) Clear();
  });
  // Any change of board, or the undo would put the item on the wrong one.
  MessageBroker::Receive<BoardChanged>().Subscribe(this, [this] { Clear(); });
}

void ItemSaleController::Sale(Ref<ItemContent> item) {
  if (!item || item->IsLeaving()) return;
  const GameData::ItemData& data = item->Data();
  MergeBoardContent& board = item->Board();
  _fund->AddGold(data.SaleGold, CoinEarnedBy::Object_Sell);
  // Read before the removal, because Coord looks the record up on the board.
  _lastCoord = item->Coord();
  _lastSale = item->ItemLocal();
  board.ItemContentManager.Remove(item->ItemLocal());
  // A type is added at its first sale; an undo does not take it out again.
  if (!HasBeenSold(data.ItemType())) _user->ItemSold.push_back(data.ItemType());

  if (const auto effects = GetEffectController::Instance(); effects && board.Presenter && _lastCoord) {
    effects->ScaledOut(data.ItemType(), board.Presenter->CellPosition(*_lastCoord));
  }
  Invalidate::Publish(Invalidate::TargetType::Currency);
  LogEvent_MissionGame_Sale(data.Name);
  LogDBEvent(data.ReachingProduct ? AppEventType::sell_object_source : AppEventType::sell_object);
  if (EnumAssistant::IsEventBoard(board.BoardIdent())) {
    auto& counters = _user->EventDataLocal->AppEventData;
    ++(data.ReachingProduct ? counters.SellSourceObjCount : counters.SellObjCount);
  }
}

bool ItemSaleController::UndoSale() {
  const auto board = _boards->Content();
  const auto sold = _lastSale.Value();
  // Every check comes before the gold is taken, so a refusal changes nothing and the undo can be
  // tried again, for example once the player has enough gold.
  if (!board || !sold || !_lastCoord) return false;
  const GameData::ItemData& data = *DataItem::GetData(sold->ItemType);
  if (!_fund->EnoughGold(data.SaleGold)) return false;

  _fund->AddGold(-data.SaleGold, CoinEarnedBy::ETC);
  const MergeBoardSlotController& slots = board->SlotManager;
  // The old cell is preferred. If something has filled it since, an empty one is sought from
  // there, and on a full board the record goes to the stack.
  if (const auto cell = slots.IsEmpty(*_lastCoord) ? _lastCoord : slots.GetEmptyAnyCoord(*_lastCoord)) {
    board->ItemContentManager.CreateUndoSale(sold, *cell);
  } else {
    board->Stack->Push(sold);
  }
  Invalidate::Publish(Invalidate::TargetType::Currency);
  // Forgotten once the item is back, so a second call finds nothing to undo and takes no gold.
  Clear();
  LogEvent_MissionGame_UndoSale(data.Name);
  return true;
}

bool ItemSaleController::HasBeenSold(ItemType type) const { return std::ranges::count(_user->ItemSold, type) > 0; }

void ItemSaleController::Clear() {
  _lastCoord.reset();
  _lastSale.Set(nullptr);
}
