#include <gtest/gtest.h>

#include "base/singleton.h"
#include "lobby/flow/interactable_controller.h"

TEST(InteractableControllerTest, ALockThatOutlivesItsControllerReleasesNothing) {
  // Quitting in the middle of a presentation ends its task only after the globals, the locks among them, are gone.
  auto orphan = InteractableController::Instance()->LockUI();
  ResetGlobals();
  orphan.Dispose();
  EXPECT_TRUE(InteractableController::Instance()->IsInteractableUI());
}
