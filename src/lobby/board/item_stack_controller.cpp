/*
 * Keeps the items that wait for room on the open board and mirrors the board's own stack into two
 * watched values. Follow binds the mirror anew when the board changes; Push and Pop alter the
 * board's data, and the mirror picks that up. When no cell is free, Pop turns to SoltNoEnough,
 * which chooses what to show the player.
 */
#include "lobby/board/item_stack_controller.h"

#include "base/message_broker.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/shop/views/shop_popup.h"

ItemStackController::ItemStackController(Container& container) {
  container.Fill(_boards, _inventory, _hints);
  _boards->BoardContainer().Subscribe(this, &ItemStackController::Follow);
}

void ItemStackController::Follow(const Ref<MergeBoardContent>& board) {
  // The former board's watch ends first, or its later changes would overwrite the values of the
  // new one.
  _watch.Dispose();
  if (!board) return;
  _watch = board->Data->Stack.ObserveAnyChange().StartWith().Subscribe(this, [this, data = board->Data] {
    _stackCount = data->Stack.Count();
    // The end of the list is the next to come out; Pop takes from the same end.
    _stackItem = data->Stack.empty() ? nullptr : data->Stack.Items().back();
  });
}

void ItemStackController::Push(std::shared_ptr<MergeItemLocal> item) {
  const auto board = _boards->Content();
  if (!board) return;
  board->Data->InsertStack(item);
  MessageBroker::Publish(ItemStackPush{item->ItemType});
}

void ItemStackController::Pop() {
  const auto board = _boards->Content();
  if (!board) return;
  // The cell is found before the stack is touched, so a full board costs no waiting item.
  const auto cell = board->SlotManager.GetEmptyNearestFromStack();
  if (!cell) return SoltNoEnough(*board);

  auto& stack = board->Data->Stack;
  board->Data->SetAsideUnknown(stack);
  // Asked only now, since setting records aside may have emptied the stack.
  if (stack.empty()) return;
  const auto item = stack.Items().back();
  stack.RemoveAt(stack.Count() - 1);
  board->ItemContentManager.CreateByStack(item, *cell);
  MessageBroker::Publish(ItemStackPop{item->ItemType});
}

void ItemStackController::SoltNoEnough(const MergeBoardContent& board) {
  const MergeBoardIdent ident = board.BoardIdent();
  if (ident != MergeBoardIdent::Main && ident != MergeBoardIdent::LemonTree) return BoardFeedback::ToastNoSpace();

  const bool isBought = board.IsExpanded();
  if (!isBought) {
    const bool main = ident == MergeBoardIdent::Main;
    ShopPopup::Open(main ? "LimitedTimeSpecial" : "EventSale_Lemon",
                    main ? ShopFrom::Lobby : ShopFrom::MissionGameEvent);
    MessageBroker::Publish(GuideHand{true, GuideHandType::Shop_ExpandBoard, -1});
  }
  // The backpack is pointed at only once the row is bought; before, the shop's offer is the way to room.
  const bool canStore = isBought && _inventory->PossiblePush();
  const bool showsHand = canStore || (isBought && _inventory->PossibleExpand());
  MessageBroker::Publish(GuideHand{showsHand, GuideHandType::MainPlate_InventroyButton, canStore ? 1 : 0});
  // A hint is empty or a pair, so a count of 0 or 1 means there is no merge to point at either.
  if (isBought && !showsHand && _hints->ItemHint().Count() <= 1) BoardFeedback::ToastNoSpace();
}
