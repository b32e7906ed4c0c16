#include <gtest/gtest.h>

#include "cooking/tutorials/tutorial_display.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

bool stepWaiting = false;
bool customerCame = false;
bool stepEnded = false;

/// Stands in for a kit's search for a customer's order, which ends on its own: the customer comes, or the kitchen
/// goes, or another kitchen brings one with the same order.
Task<> WaitForCustomer() {
  stepWaiting = true;
  co_await Wait::Until([] { return customerCame; });
  stepWaiting = false;
}

class WaitingKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int) override {
    co_await WaitForCustomer();
    stepEnded = true;
  }
};

REGISTER_TUTORIAL_KIT("Combo", WaitingKit);

class TutorialDisplayTest : public CookingTest {
 protected:
  TutorialDisplayTest() {
    StartCooking();
    stepWaiting = customerCame = stepEnded = false;
  }
};

TEST_F(TutorialDisplayTest, AKitsStepEndsWithTheDisplayItsStepWasForOrWithItsTutorial) {
  const char* display = R"(<Object name="Display"><Tutorial/></Object>)";
  Spawn(display);
  RunFrames();
  EventManager::Fire(Tutorial_Change{"Combo", 0});
  RunFrames(3);
  ASSERT_TRUE(stepWaiting);
  // The kitchen goes, and its display with it.
  Get<SceneObject>("Display")->DestroyNow();
  customerCame = true;
  RunFrames(3);
  EXPECT_FALSE(stepEnded) << "the kit, gone with its display, does not go on to key the customer";

  Spawn(display);
  RunFrames();
  EventManager::Fire(Tutorial_Change{"Combo", 0});
  customerCame = false;
  RunFrames();
  ASSERT_TRUE(stepWaiting);
  EventManager::Fire(Tutorial_Finish{"Combo"});
  customerCame = true;
  RunFrames(3);
  EXPECT_FALSE(stepEnded) << "nor does the kit of a finished tutorial";
}

}  // namespace
