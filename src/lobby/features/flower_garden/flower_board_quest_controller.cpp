/*
 * Keeps the flower board's orders filled and reports which items they need and how many can be
 * completed. Entering the flower board runs UpdateFlowerBoardQuests, which renews slots through
 * SetNewQuest. That publishes a FlowerBoardUpdate, which together with items spawned or removed
 * makes the observables work out their answers again from the user's record. The garden controller
 * beside it shares the same pattern of filled user data and a global instance, and gives access to
 * its own record.
 */
#include "lobby/features/flower_garden/flower_board_quest_controller.h"

#include <algorithm>

#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "events/board_events.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/flower_garden/flower_tables.h"
#include "lobby/flow/screen_controller.h"

namespace {

const LobbyController<FlowerBoardQuestController> Bound{LobbySlot::FlowerBoardQuestController};
const LobbyController<FlowerGardenController> BoundGarden{LobbySlot::FlowerGardenController};

// A completed order waiting for its successor is not open, so its item is no longer wanted.
bool IsOpen(const DataFlowerBoard& order) { return order.HasData() && !order.IsComplete; }

}  // namespace

FlowerBoardQuestController::FlowerBoardQuestController(Container& container) {
  // Record() reads through _user, so this must come before the subscription below can call for an
  // update.
  container.Fill(_user);
  Global<Ref<FlowerBoardQuestController>>() = this;
  _changed = Streams::AnyOf(MessageBroker::Receive<FlowerBoardUpdate>(), MessageBroker::Receive<ItemSpawn>(),
                            MessageBroker::Receive<ItemRemove>())
                 .Share();
  // Entering the flower board renews what has cooled down.
  Streams::AnyOf(ScreenController::Instance()->ScreenState(), MessageBroker::Receive<BoardChanged>())
      .Subscribe(this, [this] {
        // Both tests are needed: the screen says that a board is being played, the open board says
        // which. Either may change last, hence the two streams.
        if (ScreenController::Instance()->ScreenState().Value() == ScreenState::MissionGame &&
            MergeBoardController::OpenBoard() == MergeBoardIdent::FlowerGarden) {
          UpdateFlowerBoardQuests();
        }
      });
}

Ref<FlowerBoardQuestController> FlowerBoardQuestController::Instance() {
  return Global<Ref<FlowerBoardQuestController>>();
}

FlowerBoardQuestLocal& FlowerBoardQuestController::Record() const { return *_user->FlowerBoardQuestLocal; }

std::shared_ptr<DataFlowerBoard> FlowerBoardQuestController::SetNewQuest(int slot, int previousQuestId) {
  Record().SetOpenedQuest(slot, FlowerBoardTaskDataUtils::GetNewQuestID(slot, previousQuestId));
  // Published after the record is set, so listeners that recount at once see the new order.
  MessageBroker::Publish(FlowerBoardUpdate{FlowerBoardUpdate::UpdateType::Open});
  return Record().Opened.Get(slot);
}

void FlowerBoardQuestController::UpdateFlowerBoardQuests() {
  const int count = Record().Opened.Count();
  for (int slot = 0; slot < count; ++slot) {
    // An empty slot has no previous order and passes 0; the others pass the id they held. The time
    // test is strict: a completed order due at 12:00 stays at exactly 12:00 and is replaced at the
    // first update after it.
    const auto order = Record().Opened.Get(slot);
    if (!order) {
      SetNewQuest(slot, 0);
    } else if (!order->HasData() || (order->IsComplete && order->NextQuestTime < Clock::Now())) {
      SetNewQuest(slot, order->QuestID);
    }
  }
}

bool FlowerBoardQuestController::IsQuestItem(ItemType type) const {
  return std::ranges::any_of(Record().Opened._data, [type](const auto& order) {
    return order && IsOpen(*order) && order->NeedItemType() == type;
  });
}

Observable<bool> FlowerBoardQuestController::ObservableIsQuestItem(ItemType type) const {
  // Emits at each change, even when the answer is the same as before.
  return _changed.Select([this, type](Unit) { return IsQuestItem(type); });
}

int FlowerBoardQuestController::GetAvailableQuestCount() const {
  // Of four slots, one empty, one completed and two open with one of them ready, the count is 1.
  return static_cast<int>(std::ranges::count_if(
      Record().Opened._data, [](const auto& order) { return order && IsOpen(*order) && order->CanComplete(); }));
}

Observable<int> FlowerBoardQuestController::ObservableAvailableQuestCount() const {
  return _changed.Select([this](Unit) { return GetAvailableQuestCount(); });
}

FlowerGardenController::FlowerGardenController(Container& container) {
  container.Fill(_user);
  Global<Ref<FlowerGardenController>>() = this;
}

Ref<FlowerGardenController> FlowerGardenController::Instance() { return Global<Ref<FlowerGardenController>>(); }

FlowerGardenLocal& FlowerGardenController::Record() const { return *_user->FlowerGardenLocal; }
