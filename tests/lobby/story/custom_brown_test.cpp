/*
 * Drives the fortress cutscene in an opened lobby scene and checks what it holds while it runs and
 * what it gives back. The lock is observed from outside through CustomBrown::CutsceneKey on the
 * top HUD and the camera's pan stack, together with the button stack count and the quest arrow.
 * FortressCutSceneCompleted marks the end, and the tests count it to tell one completion from none
 * or several. The cutscene is started either by calling TriggerStart directly or by letting the
 * reward popup's clip run, so both ways in are covered.
 */
#include "lobby/story/characters/custom_brown.h"

#include <gtest/gtest.h>

#include "base/message_broker.h"
#include "engine/animation/animator.h"
#include "engine/camera_rig/camera_letterbox.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/characters/character_model.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class CustomBrownTest : public LobbyTest {
 protected:
  // GoogleTest builds a new fixture for each test, so each one opens the scene again and lets it
  // run for a second before its body starts.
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
  // No cat and no way to walk: what the cutscene locked must not stay locked, and the fort's reward goes.
  UIViewController::ShowView(ViewDB::EventFortressReward);
  RunSeconds(1);
  // The popup has to be up first, or the later check that it is gone would pass without the
  // cutscene closing anything.
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::EventFortressReward));
  const Ref<SceneObject> object = SceneObject::Create("NoCat");
  // No frames are run between this call and the checks below, so the release has to happen inside
  // TriggerStart itself.
  object->AddComponent<CustomBrown>()->TriggerStart();
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::EventFortressReward));
  const auto top = TopHudController::Instance();
  ASSERT_TRUE(top);
  EXPECT_FALSE(top->ContainsKey(CustomBrown::CutsceneKey));
  ASSERT_TRUE(CameraController::Main());
  EXPECT_FALSE(CameraController::Main()->HasPanStack(CustomBrown::CutsceneKey));
  EXPECT_TRUE(CameraController::Main()->IsQuestArrowOn());
  EXPECT_EQ(completed, 1);
}

// The cat walks the way up to the fort from its foot, points there once, runs back to its foot still facing the fort,
// and only then is the lobby given back.
TEST_F(CustomBrownTest, TheCatWalksUpPointsOnceRunsBackAndHandsTheLobbyBack) {
  int completed = 0;
  Object receiver;
  MessageBroker::Receive<FortressCutSceneCompleted>().Subscribe(&receiver,
                                                                [&](const FortressCutSceneCompleted&) { ++completed; });
  // The character arrives asynchronously, so a few frames run before the result is read.
  auto getting = CharacterManager::Instance()->GetCharacterAsync("Brown");
  RunFrames(3);
  const Ref<AICharacterFacade> brown = getting.Result();
  ASSERT_TRUE(brown);
  const auto area = MapController::Instance()->GetMapAreaFacade(CustomBrown::AreaKey);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->GetCharacterPos(CustomBrown::PointPos)->index, 51);
  EXPECT_EQ(area->GetCharacterPos(CustomBrown::BackPos)->index, 50);
  const Vector3 fort = area->GetCharacterPos(CustomBrown::PointPos)->GetPos();
  const Vector3 foot = area->GetCharacterPos(CustomBrown::BackPos)->GetPos();
  const auto cutscene = brown->GetCharacterModel()->GetObject().GetComponent<CustomBrown>();
  ASSERT_TRUE(cutscene);
  const auto top = TopHudController::Instance();
  const auto buttons = LobbyUIController::Instance();
  // The count is kept as a baseline because other entries may already be on the stack; the
  // cutscene must add exactly one and later remove it.
  const int stacked = buttons->GetCount();
  auto* camera = CameraController::Main();

  const Ref<CameraLetterbox> letterbox = Get<CameraLetterbox>("MapCamera");
  ASSERT_EQ(letterbox->Amount, 0);
  cutscene->TriggerStart();
  RunFrames(1);
  // The map position's z is replaced by 0, so the cat is expected on the z = 0 plane whatever
  // depth the marker has.
  EXPECT_NEAR(Distance(brown->GetTransform().Position(), Vector3(foot.x, foot.y, 0)), 0, 0.05f);
  ASSERT_TRUE(camera->GetTarget());
  EXPECT_EQ(camera->GetTarget()->Parent().Get(), &brown->GetCharacterModel()->GetTransform());
  std::vector<std::string> triggers;
  float nearest = 1e9f;
  // At most 1200 frames are run, so a cutscene that never completes ends the loop and fails the
  // count below instead of hanging.
  for (int frame = 0; frame < 60 * 20 && completed == 0; ++frame) {
    const std::string& last = brown->GetAnimationController()->LastTrigger();
    // A trigger that stays current over many frames is stored once: Idle, Idle, Point, Point would
    // become Idle, Point.
    if (triggers.empty() || triggers.back() != last) triggers.push_back(last);
    nearest = std::min(nearest, Distance(brown->GetTransform().Position(), Vector3(fort.x, fort.y, 0)));
    // Until it is back, the lobby stays the cutscene's, framed by the letterbox, without quest marks.
    ASSERT_TRUE(top->ContainsKey(CustomBrown::CutsceneKey));
    ASSERT_TRUE(camera->HasPanStack(CustomBrown::CutsceneKey));
    ASSERT_EQ(buttons->GetCount(), stacked + 1);
    ASSERT_FALSE(camera->IsQuestArrowOn());
    // The frame runs after the lock checks. When it brings completion, the loop condition ends the
    // loop before the released lobby can be checked as locked.
    RunFrames(1);
    // By now 92 frames have run since TriggerStart, one before the loop and 91 in it, which is
    // past the letterbox's one-second move at 60 frames a second.
    if (frame == 90) {
      EXPECT_NEAR(letterbox->Amount, 0.06f, 0.001f) << "drawn in over a second";
      EXPECT_NEAR(camera->CameraSize(), 3, 0.05f) << "zoomed in as close as the camera goes";
    }
  }
  EXPECT_EQ(completed, 1);
  EXPECT_LT(nearest, 0.01f);
  EXPECT_EQ(std::ranges::count(triggers, "Point"), 1);
  const auto point = std::ranges::find(triggers, "Point");
  // The search starts at Point, so a run back before it would not count. If Point is missing, the
  // range is empty and this fails too.
  EXPECT_NE(std::find(point, triggers.end(), "TriggerRunBack"), triggers.end()) << "runs back facing the fort";
  EXPECT_NEAR(Distance(brown->GetTransform().Position(), Vector3(foot.x, foot.y, 0)), 0, 0.01f);
  EXPECT_FALSE(top->ContainsKey(CustomBrown::CutsceneKey));
  EXPECT_EQ(buttons->GetCount(), stacked) << "the lobby's buttons come back";
  EXPECT_FALSE(camera->HasPanStack(CustomBrown::CutsceneKey));
  EXPECT_TRUE(camera->IsQuestArrowOn());
  // The target hung from the cat's model during the walk; it must be detached so the camera no
  // longer follows the cat.
  EXPECT_FALSE(camera->GetTarget()->Parent());
  EXPECT_FALSE(brown->CheckMoving());
  RunSeconds(1.5);
  EXPECT_EQ(letterbox->Amount, 0) << "drawn out over a second";
  EXPECT_NEAR(camera->CameraSize(), 4.5f, 0.05f) << "back at its usual zoom";
}

// The success popup's painting hands over to the cat once its clip has played: the lobby becomes the cutscene's.
TEST_F(CustomBrownTest, ThePaintingsClipStartsTheCatsWalk) {
  UIViewController::ShowView(ViewDB::EventFortressReward);
  RunSeconds(1);
  const Ref<SceneObject> cutscene = Get("EventFortressReward/Cutscene");
  cutscene->SetActive(true);
  cutscene->GetComponent<Animator>()->SetTrigger("FX_Fortress");
  const auto top = TopHudController::Instance();
  RunSeconds(2);
  // Together with the check a second later, this places the handover between two and three seconds
  // after the trigger, and shows the key was not there beforehand.
  ASSERT_FALSE(top->ContainsKey(CustomBrown::CutsceneKey)) << "the painting is still up";
  RunSeconds(1);
  EXPECT_TRUE(top->ContainsKey(CustomBrown::CutsceneKey));
}

}  // namespace
