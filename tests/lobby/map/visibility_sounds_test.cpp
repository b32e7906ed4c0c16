/*
 * Checks the components that tie a sound to an object being in the camera's view. The tests put a
 * small collider at the centre of the view or far outside it, run a frame so that the change is
 * noticed, and ask Audio what is playing. The variants differ in their rule: one plays on entry
 * and stops on exit, one plays only when cued while seen, and one decides when it is enabled.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/map/visible_objects.h"
#include "lobby/scene/camera_controller.h"
#include "support/lobby_test.h"

namespace {

/// Sound triggers on the lobby map, moved into the camera's view and out of it.
class VisibilitySoundsTest : public LobbyTest {
 protected:
  // Everything is silenced after the opening, so that no sound left from the scene's start can
  // pass for a trigger's.
  VisibilitySoundsTest() {
    OpenGameScene("{}");
    RunSeconds(1);
    Audio::StopAll();
  }

  // The object is moved out before the first frame is run, so it starts unseen and a later MoveIn
  // is a real entry.
  Ref<SceneObject> Trigger(const std::string& component) {
    const Ref<SceneObject> object =
        Spawn("<Object name='Falls'><BoxCollider2D Size='0.5 0.5'/>" + component + "</Object>");
    MoveOut(object);
    RunFrames(1);
    return object;
  }
  static void MoveIn(const Ref<SceneObject>& object) {
    const Vector2 centre = CameraController::Main()->GetCamera().WorldRect().Center();
    object->GetTransform().SetPosition({centre.x, centre.y, 0});
  }
  // Three view widths on from view.x, far more than the collider's size of 0.5 can bridge.
  static void MoveOut(const Ref<SceneObject>& object) {
    const Rect view = CameraController::Main()->GetCamera().WorldRect();
    object->GetTransform().SetPosition({view.x + view.width * 3, view.y, 0});
  }
};

TEST_F(VisibilitySoundsTest, EachEntryIntoTheViewPlaysTheFirstSoundSetAndEachExitStopsIt) {
  const Ref<SceneObject> falls = Trigger("<PlaySoundOnObjVisible playSFX='xu_pubu' playLobbySFX='xu_zhiwu'/>");
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << "out of view";
  // The second round shows that leaving the view arms the trigger again.
  for (int round = 0; round < 2; ++round) {
    MoveIn(falls);
    RunFrames(1);
    EXPECT_TRUE(Audio::IsPlaying("xu_pubu")) << round;
    EXPECT_FALSE(Audio::IsPlaying("xu_zhiwu")) << "only the first identifier set is used";
    MoveOut(falls);
    RunFrames(1);
    EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << round;
  }
  MoveIn(falls);
  RunFrames(1);
  falls->SetActive(false);
  // No frame runs in between: disabling stops the sound within the call.
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << "disabled while seen";
}

TEST_F(VisibilitySoundsTest, AMusicTriggerOutOfViewGivesBackTheLobbysOwnMusic) {
  const Ref<SceneObject> garden = Trigger("<PlaySoundOnObjVisible playBGM='xu_hua_keneng_bgm'/>");
  MoveIn(garden);
  RunFrames(1);
  EXPECT_TRUE(Audio::IsPlaying("xu_hua_keneng_bgm"));
  MoveOut(garden);
  RunFrames(1);
  EXPECT_FALSE(Audio::IsPlaying("xu_hua_keneng_bgm"));
  EXPECT_TRUE(Audio::IsPlaying("xu_datang_huanjing")) << "not silence";
}

TEST_F(VisibilitySoundsTest, AnAnimatedTriggerPlaysOnItsCueOnlyWhileSeen) {
  const Ref<SceneObject> bird = Trigger("<PlaySoundOnAnimVisObjible playSFX='xu_pubu'/>");
  const auto trigger = bird->GetComponent<PlaySoundOnAnimVisObjible>();
  trigger->TriggerPlaySound();
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << "a cue out of view";
  MoveIn(bird);
  RunFrames(1);
  // The earlier cue was dropped, not kept: entering the view does not play it late.
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << "coming into view only allows the cue";
  trigger->TriggerPlaySound();
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu"));
  MoveOut(bird);
  RunFrames(1);
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu")) << "a cued sound plays out";
}

TEST_F(VisibilitySoundsTest, AnEnablingTriggerKeepsItsSoundWhenDisabledAndStopsItWhenEnabledUnseen) {
  const Ref<SceneObject> falls = Spawn(
      "<Object name='Falls' active='false'><BoxCollider2D Size='0.5 0.5'/>"
      "<PlaySoundOnObjEnableVisible playSFX='xu_pubu'/></Object>");
  // Moved while still inactive, so that enabling finds it already in view; below it is moved out
  // the same way before the second enabling.
  MoveIn(falls);
  falls->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu")) << "enabled in view";
  falls->SetActive(false);
  RunFrames(1);
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu")) << "disabling stops nothing";
  MoveOut(falls);
  falls->SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu")) << "enabled out of view";
}

// In view from the start, a trigger plays in its first frame; one with no sound set stays quiet; an enabling trigger
// plays its second effect with its first and stops both.
TEST_F(VisibilitySoundsTest, ATriggerSeenFromTheStartPlaysAtOnceAndOneWithNoSoundStaysQuiet) {
  const Vector2 centre = CameraController::Main()->GetCamera().WorldRect().Center();
  const std::string at = std::to_string(centre.x) + " " + std::to_string(centre.y);
  // Spawned at the centre directly, since Trigger would move it out before running a frame.
  Spawn("<Object name='Seen' at='" + at +
        "'><BoxCollider2D Size='0.5 0.5'/><PlaySoundOnObjVisible playSFX='xu_pubu'/></Object>");
  RunFrames(1);
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu"));
  // The sound just started has to be cleared, or the checks on the silent trigger below would hear
  // it.
  Audio::StopAll();

  const Ref<SceneObject> quiet = Trigger("<PlaySoundOnObjVisible/>");
  MoveIn(quiet);
  RunFrames(1);
  for (const char* sound : {"xu_pubu", "xu_zhiwu", "xu_qingqiao"}) EXPECT_FALSE(Audio::IsPlaying(sound)) << sound;

  const Ref<SceneObject> pair = Spawn(
      "<Object name='Pair' active='false'><BoxCollider2D Size='0.5 0.5'/>"
      "<PlaySoundOnObjEnableVisible playSFX='xu_pubu' playSubSFX='xu_qingqiao'/></Object>");
  MoveIn(pair);
  pair->SetActive(true);
  RunFrames(1);
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu"));
  EXPECT_TRUE(Audio::IsPlaying("xu_qingqiao")) << "the second effect with it";
  // Disabling leaves a sound running, as the test above shows; it is enabling out of view that
  // stops both.
  pair->SetActive(false);
  MoveOut(pair);
  pair->SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu"));
  EXPECT_FALSE(Audio::IsPlaying("xu_qingqiao"));
}

}  // namespace
