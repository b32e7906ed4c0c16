// The kits of the kitchens' first levels: each keys the order that a step talks about.

#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"

namespace {

constexpr float OrderSizeRatio = 1.3f;

class TutorialKitchenDonutsKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    switch (step) {
      case 0:
      case 1:
        // The greeting shows the dough without letting it be tapped; the next step lets it.
        if (const Ref<TutorialUITarget> dough = TutorialUITarget::Find(TutorialTargetType::kitchenDonuts_1)) {
          dough->IsRaycastLocationValid = step == 1;
        }
        break;
      case 4:
        co_await TutorialHelper::SetupOderUITarget("Donut01", TutorialTargetType::KitchenDonuts_6, OrderSizeRatio);
        break;
      case 6:
        // The shake's customer is the level's third: the step waits for them rather than pointing nowhere.
        co_await TutorialHelper::SetupOderUITarget("ShakeReady", TutorialTargetType::KitchenDonuts_7, OrderSizeRatio);
        break;
      default: break;
    }
  }
};

REGISTER_TUTORIAL_KIT(TutorialNames::KitchenDonuts, TutorialKitchenDonutsKit);

}  // namespace
