// After each opening story dialogue, a hand slides from the main-board button: the board is where the player goes
// next.

#include "backend/environment.h"
#include "base/message_broker.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/story/dialogue_controller.h"

namespace {

/// One hint per dialogue group and lobby start; nothing records it.
class GuideStepDialogueAfterOpenBoard final : public Object {
 public:
  GuideStepDialogueAfterOpenBoard(int dialogueGroup, Ref<Transform> mainBoardButton)
      : _dialogueGroup(dialogueGroup), _mainBoardButton(std::move(mainBoardButton)) {}

  void Initialize(Object& scene) {
    MessageBroker::Receive<DialogueFinish>()
        .First([group = _dialogueGroup](const DialogueFinish& finish) { return finish.Group == group; })
        .Subscribe(&scene, [this](const DialogueFinish&) { Run().Forget(); });
  }

 private:
  Task<> Run() {
    const Ref<Transform> button = _mainBoardButton;
    co_await Wait::Until([&] { return !button || button->GetObject().IsActiveInHierarchy(); });
    if (!button) co_return;
    // Turned to point up and right, it slides a tenth of the screen that way and starts again.
    GuideHandClick::Spawn(button, {}, 0, 0, 100, false, 0.1f, 0.15f, true);
  }

  int _dialogueGroup;
  Ref<Transform> _mainBoardButton;
};

}  // namespace

/// Starts the lobby's guide with the scene: the steps that point at the board after the opening dialogues.
class GuideStart final : public Component {
 public:
  static constexpr int DialogueGroups[] = {101, 102, 201, 202, 300, 102000, 103000, 104000};

  void Describe(Fields& f) override { f("MainBoardButton", _mainBoardButton).Required(); }

  void OnStart() override {
    // The board editor lays boards out; nobody there is led anywhere.
    if (GlobalVars::BoardEditor()) return;
    for (const int group : DialogueGroups) {
      _steps.push_back(MakeRef<GuideStepDialogueAfterOpenBoard>(group, _mainBoardButton));
      _steps.back()->Initialize(*this);
    }
  }

  void OnDestroy() override { GuideHandClick::Despawn(); }

 private:
  Ref<Transform> _mainBoardButton;
  std::vector<Ref<GuideStepDialogueAfterOpenBoard>> _steps;
};

REGISTER_COMPONENT(GuideStart);
