// The ways into the flower garden, and the notices that tell of it.

#include "lobby/features/flower_garden/views/garden_entry.h"

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/injection/service.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr int GardenQuest = 2250;

/// On another board, switches to the flower garden. It asks for no quest: whoever shows it decides.
class InMoveToGameFlowerGardenButton final : public Component {
 public:
  void Inject(Container& container) override {
    container.Fill(_user);
    container.Resolve<MergeBoardController>()->BoardIdent().Subscribe(this, [this](MergeBoardIdent board) {
      // Shown where the lobby's own garden button would be, and once the garden's quest is done.
      const bool reachable = ButtonMoveToMissionGame::IsOpened(MergeBoardIdent::FlowerGarden) ||
                             _user->Quest->Completed.Contains(GardenQuest);
      SetActive(board == MergeBoardIdent::Main && reachable);
    });
  }

 private:
  void OnWake() override {
    GetComponent<Button>()->OnClick.Add(this, [] {
      LobbyClicks::PlaySound();
      ButtonMoveToMissionGame::OnClicked(MergeBoardIdent::FlowerGarden);
    });
  }

  std::shared_ptr<UserData> _user;
};
REGISTER_COMPONENT(InMoveToGameFlowerGardenButton);

/// The notice of the garden while it is still closed.
class Tutorial_FlowerGardenPopup final : public BasePopup {};
REGISTER_COMPONENT(Tutorial_FlowerGardenPopup);

/// The notice that the garden has opened.
class Tutorial_UnlockFlowerGardenView final : public BasePopup {};
REGISTER_COMPONENT(Tutorial_UnlockFlowerGardenView);

}  // namespace

FlowerGardenSwitch::FlowerGardenSwitch(Container& container) { container.Fill(_user); }

void FlowerGardenSwitch::Show() { UIViewController::ShowView(ViewDB::TutorialFlowerGarden); }

void FlowerGardenSwitch::Initialize() {
  const auto& quests = *_user->Quest;
  if (quests.Completed.Contains(WatchedQuest) || quests.Opened.Contains(WatchedQuest)) return;
  quests.Opened.ObserveAdd()
      .First([](const CollectionEvent<int>& opened) { return opened.Value == WatchedQuest; })
      .Subscribe(this, [this] {
        const auto& now = *_user->Quest;
        if (now.Completed.Contains(WatchedQuest) || !now.Opened.Contains(WatchedQuest)) return;
        ShowWhenFree().Forget();
      });
}

Task<> FlowerGardenSwitch::ShowWhenFree() {
  if (const auto scene = SceneGame::Exist() ? SceneGame::Instance() : nullptr; scene && scene->DoingQuest)
    co_await scene->WaitDoingQuestFinishedAsync();
  if (const auto dialogue = DialogueController::Instance(); dialogue && dialogue->isProgress) {
    co_await MessageBroker::Receive<UIViewPop>().First(
        [](const UIViewPop& pop) { return pop.UIView && pop.UIView->ViewName() == ViewDB::FullDialogue; });
  }
  Show();
}
