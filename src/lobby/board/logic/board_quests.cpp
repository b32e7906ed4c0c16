#include "lobby/board/logic/board_quests.h"

#include "base/unbuilt.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"
#include "lobby/features/quests/quest_controller.h"

namespace BoardQuests {

void Initialize(MergeBoardIdent board) {
  if (const auto factories = FlowerGardenFactoryQuestViewController::Instance()) factories->Init(board);
  if (board != MergeBoardIdent::FlowerGarden) UNBUILT("quests: Init of the city and event quests");
}

bool IsQuestItem(MergeBoardIdent board, ItemType type) {
  if (board == MergeBoardIdent::FlowerGarden) {
    const auto factories = FlowerGardenFactoryQuestViewController::Instance();
    const auto orders = FlowerBoardQuestController::Instance();
    return (factories && factories->IsQuestItem(type)) || (orders && orders->IsQuestItem(type));
  }
  if (board == MergeBoardIdent::Main) {
    const auto quests = QuestController::Instance();
    return quests && quests->IsQuestItem(type);
  }
  UNBUILT("local events: IsQuestItem of the event board's quest controller");
  return false;
}

Observable<bool> ObservableIsQuestItem(MergeBoardIdent board, ItemType type) {
  if (board == MergeBoardIdent::FlowerGarden) {
    const auto factories = FlowerGardenFactoryQuestViewController::Instance();
    const auto orders = FlowerBoardQuestController::Instance();
    if (!factories || !orders) return Streams::Return(false);
    // Either kind of quest marks the item; both answer again on every change.
    return Streams::AnyOf(factories->ObservableIsQuestItem(type), orders->ObservableChanged())
        .StartWith()
        .Select([board, type](Unit) { return IsQuestItem(board, type); })
        .DistinctUntilChanged();
  }
  if (board == MergeBoardIdent::Main) {
    const auto quests = QuestController::Instance();
    return quests ? quests->ObservableIsQuestItem(type).StartWith(quests->IsQuestItem(type)).DistinctUntilChanged()
                  : Streams::Return(false);
  }
  UNBUILT("local events: ObservableIsQuestItem of the event board's quest controllers");
  return Streams::Return(false);
}

Observable<bool> ObservableIsBingoItem(ItemType) {
  UNBUILT("guild bingo: GuildBingoPopup::IsQuestItem on each of QuestController's checks");
  return Streams::Return(false);
}

}  // namespace BoardQuests
