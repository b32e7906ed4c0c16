// An arrow on the terrace that leads to the flower garden's board, or tells what the garden is while it is locked.

#include "boot/profile/user_data.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/interaction_objects.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Reads the saved profile instead of the quest controller, so a tap gets its answer even where
// OnStart found no controller.
bool IsGardenOpen() { return UserData::Instance()->Quest->Completed.Contains(QuestController::FlowerBoardQuest); }

class FlowerArrow final : public InteractionObj {
 public:
  void Describe(Fields& f) override { f("order", order); }
  InteractionType interactionType() const override { return InteractionType::FlowerTips; }

  void OnClicked() override {
    if (!IsGardenOpen()) {
      UIViewController::ShowView(ViewDB::TutorialFlowerGarden);
      return;
    }
    // The garden's board is opened from the callback handed to the transition, and the controller
    // is looked up there, when the callback runs, not at the tap. Without a controller the screen
    // changes and no board is chosen.
    ScreenController::Instance()->Transition(ScreenState::MissionGame,
                                             {this, [] {
                                                if (const auto boards = MergeBoardController::Instance()) {
                                                  boards->Init(MergeBoardIdent::FlowerGarden);
                                                }
                                              }});
  }

 private:
  void OnWake() override { AlwaysAvailable(); }

  void OnStart() override {
    // It bobs for attention until the garden opens, and then rests for good.
    Tween::LocalMoveY(&GetTransform(), GetTransform().LocalPosition().y + 0.15f, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, TweenLoop::Yoyo)
        .SetOwner(this);
    // The bob is already running here, so without a quest controller the arrow just keeps bobbing.
    const auto quests = QuestController::Instance();
    if (!quests) return;
    // The blank first value makes the check run at once, so a garden opened in an earlier session
    // settles the arrow without waiting for another quest. The values themselves are ignored, and
    // First ends the watch after one pass.
    quests->ObservableQuestOpenComplete()
        .StartWith()
        .Where([](const auto&) { return IsGardenOpen(); })
        .First()
        .Subscribe(this, [this](const auto&) {
          Tween::KillOn(this);
          GetTransform().SetLocalScale(1);
        });
  }
};

}  // namespace

REGISTER_COMPONENT(FlowerArrow);
