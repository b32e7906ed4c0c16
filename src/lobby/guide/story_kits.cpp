// The kits of the lobby's own lessons: the opening story and the flower garden's.

#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"

namespace {

void ShowHud(bool show) {
  if (const Ref<LobbyUIController> hud = LobbyUIController::Instance()) hud->EnableHubRootForTutorialStory(show);
  if (const Ref<TopHudController> top = TopHudController::Instance()) top->EnableHubRootForTutorialStory(show);
}

/// The opening tale is told over a bare map; the buttons come back for its last step, which points at the cook.
class TutorialStoryKit final : public ITutorialKit {
 public:
  static constexpr int HudStep = 5;

  void Start() override { ShowHud(false); }
  // A tale cut short must not leave the lobby without its buttons.
  void Finish() override { ShowHud(true); }

  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step == HudStep) ShowHud(true);
    co_return;
  }
};

}  // namespace

REGISTER_TUTORIAL_KIT(TutorialNames::Story, TutorialStoryKit);
