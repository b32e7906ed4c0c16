#include "lobby/story/characters/custom_brown.h"

#include <gtest/gtest.h>

#include "base/message_broker.h"
#include "engine/scene/scene_object.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/lobby_test.h"

namespace {

class CustomBrownTest : public LobbyTest {
 protected:
  CustomBrownTest() {
    OpenGameScene();
    RunSeconds(1);
  }
};

TEST_F(CustomBrownTest, WithoutTheCatsWayTheLobbyIsGivenBackAtOnce) {
  int completed = 0;
  Object receiver;
  MessageBroker::Receive<FortressCutSceneCompleted>().Subscribe(&receiver,
                                                                [&](const FortressCutSceneCompleted&) { ++completed; });
  // No cat and no way to walk: what the cutscene locked must not stay locked.
  const Ref<SceneObject> object = SceneObject::Create("NoCat");
  object->AddComponent<CustomBrown>()->TriggerStart();
  const auto top = TopHudController::Instance();
  ASSERT_TRUE(top);
  EXPECT_FALSE(top->ContainsKey(CustomBrown::CutsceneKey));
  ASSERT_TRUE(CameraController::Main());
  EXPECT_FALSE(CameraController::Main()->HasPanStack(CustomBrown::CutsceneKey));
  EXPECT_TRUE(CameraController::Main()->IsQuestArrowOn());
  EXPECT_EQ(completed, 1);
}

}  // namespace
