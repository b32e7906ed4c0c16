#include "lobby/board/logic/board_quests.h"

#include "boot/profile/user_data.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"
#include "lobby/features/guild/guild_bingo_popup.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/quests/on_board_quest_controller.h"
#include "lobby/features/quests/quest_controller.h"

namespace BoardQuests {

void Initialize(MergeBoardIdent board) {
  if (const auto factories = FlowerGardenFactoryQuestViewController::Instance()) factories->Init(board);
  // Each serves its own board and goes idle on the others.
  if (const auto events = EventQuestController::Instance()) events->Init(board);
  if (const auto cities = EventCityBoardQuestController::Instance()) cities->Init(board);
}

bool IsQuestItem(MergeBoardIdent board, ItemType type) {
  // Only the sheds hold their items back from a merge: an order's flower is often wanted one level up.
  if (board == MergeBoardIdent::FlowerGarden) {
    const auto factories = FlowerGardenFactoryQuestViewController::Instance();
    return factories && factories->IsQuestItem(type);
  }
  if (board == MergeBoardIdent::Main) {
    const auto quests = QuestController::Instance();
    return quests && quests->IsQuestItem(type);
  }
  if (board == MergeBoardIdent::LemonTree) {
    const auto events = EventQuestController::Instance();
    return events && events->IsQuestItem(type);
  }
  // The hint leaves the season board's items alone; its marks come from the pass.
  if (board == MergeBoardIdent::Season) return false;
  const auto cities = EventCityBoardQuestController::Instance();
  return cities && cities->IsQuestItem(type);
}

Observable<bool> ObservableIsQuestItem(MergeBoardIdent board, ItemType type) {
  if (board == MergeBoardIdent::FlowerGarden) {
    const auto factories = FlowerGardenFactoryQuestViewController::Instance();
    const auto orders = FlowerBoardQuestController::Instance();
    if (!factories || !orders) return Streams::Return(false);
    // Either kind of quest marks the item; both answer again on every change.
    return Streams::AnyOf(factories->ObservableIsQuestItem(type), orders->ObservableChanged())
        .StartWith()
        .Select([factories, orders, type](Unit) {
          return (factories && factories->IsQuestItem(type)) || (orders && orders->IsQuestItem(type));
        })
        .DistinctUntilChanged();
  }
  if (board == MergeBoardIdent::Main) {
    const auto quests = QuestController::Instance();
    return quests ? quests->ObservableIsQuestItem(type).StartWith(quests->IsQuestItem(type)).DistinctUntilChanged()
                  : Streams::Return(false);
  }
  if (board == MergeBoardIdent::LemonTree) {
    const auto events = EventQuestController::Instance();
    return events ? events->ObservableIsQuestItem(type).StartWith(events->IsQuestItem(type)).DistinctUntilChanged()
                  : Streams::Return(false);
  }
  if (board == MergeBoardIdent::Season) {
    const auto& user = UserData::Instance();
    return user ? SeasonPassQuests::ObservableIsMarked(*user, type) : Streams::Return(false);
  }
  // A test board has no quests of its own, so the city's orders mark nothing there.
  if (board != MergeBoardIdent::CityMan && board != MergeBoardIdent::Fortress) return Streams::Return(false);
  const auto cities = EventCityBoardQuestController::Instance();
  return cities ? cities->ObservableIsQuestItem(type).StartWith(cities->IsQuestItem(type)).DistinctUntilChanged()
                : Streams::Return(false);
}

Observable<bool> ObservableIsBingoItem(ItemType type) {
  // The bingo's goals are asked again whenever the main board's quests are checked.
  const auto quests = QuestController::Instance();
  if (!quests) return Streams::Return(GuildBingoPopup::IsQuestItem(type));
  return quests->CheckSignal()
      .StartWith()
      .Select([type](Unit) { return GuildBingoPopup::IsQuestItem(type); })
      .DistinctUntilChanged();
}

}  // namespace BoardQuests
