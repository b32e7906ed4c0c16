#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine_test.h"

namespace {

class FingerAnimationTest : public EngineTest {};

// The hand presses down to its scale in its time, starts again from the top, and stands up straight once hidden.
TEST_F(FingerAnimationTest, TheHandPressesDownInItsTimeAgainAndAgainAndStandsUpWhenHidden) {
  const Ref<SceneObject> hand = Spawn(R"(<Object name="Hand"><FingerAnimation ScaleY="0.5" Time="1"/></Object>)");
  RunSeconds(0.5);
  EXPECT_NEAR(hand->GetTransform().LocalScale().y, 0.75f, 0.05f);
  EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().x, 1);
  RunSeconds(0.75);
  EXPECT_NEAR(hand->GetTransform().LocalScale().y, 0.875f, 0.05f) << "from the top again";
  hand->SetActive(false);
  RunFrames();
  EXPECT_FLOAT_EQ(hand->GetTransform().LocalScale().y, 1);
}

}  // namespace
