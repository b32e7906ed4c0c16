// The ways into the flower garden, and the notices that tell of it.

#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/injection/service.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr int GardenQuest = 2250;
constexpr int WatchedQuest = 36010;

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

/// Shows the garden's notice when a quest first asks for it. Nothing binds it yet, so it stays unused.
class FlowerGardenSwitch final : public Service, public IInitializable {
 public:
  explicit FlowerGardenSwitch(Container& container) { container.Fill(_user); }

  void Show() { UIViewController::ShowView(ViewDB::TutorialFlowerGarden); }

  void Initialize() override {
    const auto& quests = *_user->Quest;
    if (quests.Completed.Contains(WatchedQuest) || quests.Opened.Contains(WatchedQuest)) return;
    quests.Opened.ObserveAdd()
        .First([](const CollectionEvent<int>& opened) { return opened.Value == WatchedQuest; })
        .Subscribe(this, [this] {
          const auto& now = *_user->Quest;
          if (now.Completed.Contains(WatchedQuest) || !now.Opened.Contains(WatchedQuest)) return;
          Show();
        });
  }

 private:
  std::shared_ptr<UserData> _user;
};
