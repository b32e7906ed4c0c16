/*
 * Answers which items the factories' quests want and whether they lie on the open board, and
 * settles a quest when it is completed. Init comes first: it notes the board and merges the
 * board's and the quests' signals into one stream. The observable queries derive from that stream
 * and run the matching plain query again at each signal, so no answer is cached. The presence
 * queries all end in BoardCount, which reads 0 unless the flower garden is open.
 */
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"

#include <algorithm>

#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "events/board_events.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/features/flower_garden/flower_garden_local.h"

namespace {

const LobbyController<FlowerGardenFactoryQuestViewController> Bound{LobbySlot::FlowerGardenFactoryQuestViewController};

// The count test is needed because all_of is true for an empty list: without it a factory with no
// posted quest would read as complete.
bool AllOnBoard(const FlowerGardenFactoryQuestViewController& checker, const FlowerGardenFactoryLocal& record) {
  return record.QuestItems.Count() > 0 &&
         std::ranges::all_of(record.QuestItems, [&](ItemType type) { return checker.HasQuestItem(type); });
}

}  // namespace

FlowerGardenFactoryQuestViewController::FlowerGardenFactoryQuestViewController(Container& container) {
  container.Fill(_user);
  Global<Ref<FlowerGardenFactoryQuestViewController>>() = this;
}

Ref<FlowerGardenFactoryQuestViewController> FlowerGardenFactoryQuestViewController::Instance() {
  return Global<Ref<FlowerGardenFactoryQuestViewController>>();
}

void FlowerGardenFactoryQuestViewController::Init(MergeBoardIdent board) {
  if (board != MergeBoardIdent::FlowerGarden) {
    // With None stored BoardCount answers 0, so HasQuestItem is false for every type.
    _board = MergeBoardIdent::None;
    return;
  }
  _board = board;
  std::vector<Observable<>> sources{MessageBroker::Receive<ItemSpawn>().AsUnit(),
                                    MessageBroker::Receive<ItemRemove>().AsUnit()};
  for (const auto& factory : _user->FlowerGardenLocal->Factories) {
    if (factory) sources.push_back(factory->QuestItems.ObserveCountChanged().AsUnit());
  }
  // Completing a quest of two items can raise several signals in one frame; BatchFrame turns them
  // into a single recheck. Share lets the subscribers use one subscription to the sources instead
  // of one each.
  _observableCheckQuest = Streams::Merge(sources).BatchFrame().Share();
}

int FlowerGardenFactoryQuestViewController::BoardCount(ItemType type) const {
  // The count below is asked for by type alone, without naming a board, so this test keeps another
  // board's items out of the answer.
  if (_board != MergeBoardIdent::FlowerGarden) return 0;
  return ItemDataUtils::GetBoardItemCount(type);
}

bool FlowerGardenFactoryQuestViewController::IsQuestItem(ItemType type) const {
  return std::ranges::any_of(_user->FlowerGardenLocal->Factories, [type](const auto& factory) {
    // A closed or working factory, or one with even a single uncollected product, asks for nothing
    // although its QuestItems may hold the type. One waiting factory is enough.
    return factory && factory->IsOpen.Value() && !factory->IsWorking() && factory->ProductAmount.Value() < 1 &&
           factory->QuestItems.Contains(type);
  });
}

Observable<bool> FlowerGardenFactoryQuestViewController::ObservableIsQuestItem(ItemType type) const {
  // There is no StartWith here, unlike in the presence streams: a subscriber hears nothing until
  // the next signal and reads IsQuestItem for the present answer.
  return _observableCheckQuest.Select([this, type](Unit) { return IsQuestItem(type); });
}

bool FlowerGardenFactoryQuestViewController::HasQuestItem(ItemType type) const { return BoardCount(type) > 0; }

Observable<bool> FlowerGardenFactoryQuestViewController::ObservableHasQuestItem(ItemType type) const {
  return _observableCheckQuest.StartWith().Select([this, type](Unit) { return HasQuestItem(type); });
}

Observable<std::string> FlowerGardenFactoryQuestViewController::ObservableHasQuestItemCount(ItemType type) const {
  return _observableCheckQuest.StartWith().Select([this, type](Unit) {
    const int count = BoardCount(type);
    // The count is not capped at the one that is needed: 0 gives a plain "0/1", 3 gives "3/1" with
    // the 3 in green.
    return count < 1 ? Format("{0}/1", count) : Format("<color=#00ff00>{0}</color>/1", count);
  });
}

Observable<bool> FlowerGardenFactoryQuestViewController::ObservableIsComplete(const GardenFactoryQuest& quest) const {
  // The stream keeps a bare pointer to the record, not to the quest, so the record must outlive
  // the subscription.
  const FlowerGardenFactoryLocal* record = &quest.Record();
  return Streams::AnyOf(_observableCheckQuest, record->QuestItems.ObserveCountChanged())
      .StartWith()
      .Select([this, record](Unit) { return AllOnBoard(*this, *record); });
}

std::vector<std::pair<ItemType, Vector3>> FlowerGardenFactoryQuestViewController::CompleteQuest(
    GardenFactoryQuest& quest) {
  BoardFeedback::Play(SFX::QuestSuccess);
  // The loop below reads the quest's items after this call, so Complete has to leave QuestItems in
  // place.
  quest.Complete();
  std::vector<std::pair<ItemType, Vector3>> removed;
  const auto boards = MergeBoardController::Instance();
  // Without an open board the positions keep their initial value, but the items are still taken.
  const auto board = boards ? boards->Content() : nullptr;
  for (const ItemType type : quest.Record().QuestItems) {
    Vector3 position;
    if (board) {
      for (const auto& item : board->ItemContentManager.ItemContents()) {
        // The first usable item of the type settles the position, and the search ends there even
        // if it has no cell. This has to happen before the removal, while the item can still be
        // found.
        if (!item || item->ItemType() != type || !item->ItemLocal()->IsUsable()) continue;
        if (const auto cell = item->Coord(); cell && board->Presenter) position = board->Presenter->CellPosition(*cell);
        break;
      }
    }
    // Only a removal that returns 0 is reported, so the result may be shorter than the quest's
    // list.
    if (ItemDataUtils::RemoveBoardItems(type, 1) == 0) removed.emplace_back(type, position);
  }
  return removed;
}

int FlowerGardenFactoryQuestViewController::GetQuestEventPoints(const GardenFactoryQuest* quest) const {
  if (!quest) return 0;
  int points = 0;
  for (const ItemType type : quest->Record().QuestItems) {
    // Types without a data row add nothing, and negative points count as 0: rows of 5 and -2 give
    // 5.
    if (const auto* item = DataItem::GetData(type)) points += std::max(0, item->LobbyEventPoint);
  }
  return points;
}
