#include <gtest/gtest.h>

#include <cmath>

#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "support/lobby_test.h"

namespace {

class FirstTaskCameraTest : public LobbyTest {};

// "The way in is clear" is about the hall's door: wherever the camera was, the line shows the whole door, with Maggie
// standing beside the doorway rather than under the arrows over it.
TEST_F(FirstTaskCameraTest, TheWordOnTheWayInFramesTheDoorWithMaggieBesideIt) {
  OpenGameScene(R"({"IsFirstPlay":1,"Quest":{"Completed":[1010],"Opened":[1020]}})");
  RunSeconds(3);
  MapController* map = MapController::Instance();
  CameraController* camera = CameraController::Main();
  ASSERT_TRUE(map && camera);
  const Ref<Transform> door = map->GetPlaceable("CH_Hall", 7);
  ASSERT_TRUE(door);
  camera->MoveTo(map->GetPlaceable("CH_Terrace", 3));
  RunSeconds(3);

  Controller_Tutorial::Instance()->TryBeginTutorial("FixTask", 4);
  RunSeconds(4);
  const Rect view = camera->GetCamera().WorldRect();
  const Vector3 at = door->Position();
  // The door's picture spans about a unit each way from its point.
  for (const Vector2 corner : {Vector2{at.x - 1, at.y - 1}, Vector2{at.x + 1, at.y + 1}}) {
    EXPECT_TRUE(view.Contains(corner)) << corner.x << " " << corner.y;
  }
  const auto maggie = CharacterManager::Instance()->GetMainChar();
  ASSERT_TRUE(maggie);
  EXPECT_GT(std::abs(maggie->GetTransform().Position().x - at.x), 0.9f);
}

// A first task that the player completed without the lesson leaves no row in the list to point at: begun after a
// win, the lesson goes on from the fixed doorway, as it does after a restart, instead of holding its mask up.
TEST_F(FirstTaskCameraTest, TheLessonBegunAfterTheTaskIsDoneGoesOnFromTheDoorway) {
  for (const bool done : {false, true}) {
    OpenGameScene(done ? R"({"IsFirstPlay":1,"Quest":{"Completed":[1010],"Opened":[1020]}})" : R"({"IsFirstPlay":1})");
    RunSeconds(3);
    const Task<> start = TutorialHelper::AsyncDelayStartTutorial("FixTask");
    RunFrames(2);
    Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
    EXPECT_EQ(tutorials.CurTutorialName(), "FixTask") << done;
    EXPECT_EQ(tutorials.CurStepIndex(), done ? 4 : 0) << done;
    tutorials.FinishTutorial("FixTask");
  }
}

}  // namespace
