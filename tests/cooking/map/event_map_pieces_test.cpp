/*
 * Covers the runner that plays a list of steps and then calls an action, along with single steps
 * executed on their own. StartExecute takes an object and a callback; it executes the first step
 * at once, waits ActionDelay between steps and LastDelay after the last one, and then makes the
 * call. The tests sample just before and just after those moments, so their times follow from the
 * delays in the XML. The runner is reached through Instance(), and a test may replace its
 * Executors list between runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "cooking/map/event_maps/executors.h"
#include "cooking/map/scroll_camera.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using ExecutorTest = EngineTest;

/// A step whose machinery jams.
class JammedStep final : public Executor_Base {
 public:
  // Throws out of Execute itself, so the runner has to catch it for the remaining steps and the
  // action to follow.
  void Execute() override { throw std::runtime_error("the curtain is stuck"); }
};

// With these delays A is switched on at 0 s, B at 0.5 s, and the action comes at 1.5 s. The
// samples fall at 0 s, 0.55 s, 1.15 s and 1.6 s.
TEST_F(ExecutorTest, StepsRunInTurnAndTheActionComesAfterTheLastDelay) {
  const auto root = Spawn(R"(<Object>
    <Object name="A" active="false"/><Object name="B" active="false"/>
    <Object name="StepA"><Executor_Activate_Object Objects="@A"/></Object>
    <Object name="StepB"><Executor_Activate_Object Objects="@B"/></Object>
    <Object name="Run"><Controller_Executor Executors="@StepA:Executor_Activate_Object @StepB:Executor_Activate_Object"
                                            ActionDelay="0.5" LastDelay="1"/></Object>
  </Object>)");
  bool done = false;
  Controller_Executor::Instance()->StartExecute({root.Get(), [&done] { done = true; }});
  EXPECT_TRUE(Get("A")->IsActiveSelf());
  EXPECT_FALSE(Get("B")->IsActiveSelf());
  RunSeconds(0.55);
  EXPECT_TRUE(Get("B")->IsActiveSelf());
  EXPECT_FALSE(done);
  // At 1.15 s a last step that waited ActionDelay would already have called the action, at 1.0 s;
  // LastDelay holds it until 1.5 s.
  RunSeconds(0.6);
  EXPECT_FALSE(done) << "the last step waits its own, longer delay";
  RunSeconds(0.45);
  EXPECT_TRUE(done);
}

// The diner ends its run only in the action, so a list that ends on an empty slot must still call it.
TEST_F(ExecutorTest, AListEndingOnAnEmptySlotStillEndsWithTheAction) {
  const auto root = Spawn(R"(<Object>
    <Object name="A" active="false"/>
    <Object name="StepA"><Executor_Activate_Object Objects="@A"/></Object>
    <Object name="Run"><Controller_Executor ActionDelay="0.1"/></Object>
  </Object>)");
  const Ref<Controller_Executor> finale = Controller_Executor::Instance();
  // The list is filled from code so that a null slot can stand last, after the one real step.
  finale->Executors = {Get<Executor_Activate_Object>("StepA"), nullptr};
  bool done = false;
  finale->StartExecute({root.Get(), [&done] { done = true; }});
  RunSeconds(0.2);
  EXPECT_TRUE(Get("A")->IsActiveSelf());
  EXPECT_TRUE(done);
  // With no steps there is nothing to wait for, so the action is called before StartExecute
  // returns; no frame runs before the check.
  finale->Executors.clear();
  done = false;
  finale->StartExecute({root.Get(), [&done] { done = true; }});
  EXPECT_TRUE(done);
}

// An empty slot in the middle is passed over without a wait, and a second controller in the scene is refused.
TEST_F(ExecutorTest, AnEmptySlotCostsNoTimeAndASecondControllerIsRefused) {
  const auto root = Spawn(R"(<Object>
    <Object name="A" active="false"/><Object name="B" active="false"/>
    <Object name="StepA"><Executor_Activate_Object Objects="@A"/></Object>
    <Object name="StepB"><Executor_Activate_Object Objects="@B"/></Object>
    <Object name="Run"><Controller_Executor ActionDelay="0.5" LastDelay="0.2"/></Object>
  </Object>)");
  const Ref<Controller_Executor> finale = Controller_Executor::Instance();
  // A runs at 0 s, the null slot costs nothing and B runs at 0.5 s. A wait for the null slot would
  // put B at 1.0 s, after the check at 0.55 s.
  finale->Executors = {Get<Executor_Activate_Object>("StepA"), nullptr, Get<Executor_Activate_Object>("StepB")};
  bool done = false;
  finale->StartExecute({root.Get(), [&done] { done = true; }});
  RunSeconds(0.55);
  EXPECT_TRUE(Get("B")->IsActiveSelf()) << "one wait, not two";
  // The action is due at 0.7 s, which is 0.5 s and then the LastDelay of 0.2 s; this samples at
  // 0.8 s.
  RunSeconds(0.25);
  EXPECT_TRUE(done);

  // A step that fails is told of, and the next follows in its time.
  Get("B")->SetActive(false);
  // B and the flag are both left on by the first run, so they are reset; otherwise the checks
  // below would pass without the second run doing anything.
  done = false;
  finale->Executors = {Get("StepA")->AddComponent<JammedStep>(), Get<Executor_Activate_Object>("StepB")};
  finale->StartExecute({root.Get(), [&done] { done = true; }});
  // The errors are read before any frame runs: the first step is executed inside StartExecute, and
  // its exception is reported there instead of reaching the caller.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("the curtain is stuck")));
  RunSeconds(0.55);
  EXPECT_TRUE(Get("B")->IsActiveSelf());
  RunSeconds(0.25);
  EXPECT_TRUE(done);

  // The first controller is still alive here, so Instance() must go on returning it and the
  // newcomer only reports an error.
  Spawn(R"(<Object name="Again"><Controller_Executor/></Object>)");
  EXPECT_EQ(Controller_Executor::Instance(), finale);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Controller_Executor already created!")));
}

// AutoPlay is off, so the clip can only be playing because the step started it. The frame is read
// with no time run in between, which is why it must be exactly the StartFrame of 6.
TEST_F(ExecutorTest, AClipStepPlaysFromItsFrameAndAStepWithoutAClipDoesNothing) {
  Spawn(R"(<Object>
    <Object name="Show"><VectorClip Clips="cooking/map/diner/finale" Sequence="cheer" AutoPlay="false"/>
      <Object name="Star"/><Object name="Balloon"/></Object>
    <Object name="Cheer"><Executor_Swf_Animation ClipController="@Show:VectorClip" StartFrame="6"/></Object>
    <Object name="Bare"><Executor_Swf_Animation/></Object>
  </Object>)");
  const Ref<VectorClip> clip = Get<VectorClip>("Show");
  EXPECT_FALSE(clip->IsPlaying());
  Get<Executor_Swf_Animation>("Cheer")->Execute();
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_EQ(clip->CurrentFrame(), 6);
  // This step has no ClipController. There is nothing to compare; the check is that Execute
  // returns without throwing.
  Get<Executor_Swf_Animation>("Bare")->Execute();
}

// The glide starts each frame from where the camera stands: a drag meanwhile is taken along, and a second glide takes
// over from the first wherever it is.
TEST_F(ExecutorTest, TheCameraGlideFollowsTheCameraItMoves) {
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/></Object>
    <Object name="Map" size="6000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/>
      <Object name="Diner" anchor="left" at="4000 0"><Executor_Camera_To_Point/></Object>
      <Object name="Sign" anchor="left" at="2000 0"><Executor_Camera_To_Point/></Object>
    </Object></Object>)");
  RunFrames(2);
  Scroll_Camera& camera = *Scroll_Camera::Instance();
  // The targets are passed through the camera's own clamp, since the glide is expected to end
  // where the camera may stand and not on the raw position of the object.
  const float diner = camera.ClampPositionX(Get("Diner")->GetTransform().Position().x);
  const float sign = camera.ClampPositionX(Get("Sign")->GetTransform().Position().x);
  const float start = camera.PositionX();
  // Wide gaps between start, sign and diner keep the later comparisons meaningful: a camera at one
  // of them cannot be taken for being at another.
  ASSERT_GT(diner, sign + 500);
  ASSERT_GT(sign, start + 500);

  Get<Executor_Camera_To_Point>("Diner")->Execute();
  RunSeconds(0.5);
  const float halfway = camera.PositionX();
  EXPECT_GT(halfway, start);
  EXPECT_LT(halfway, diner);
  // Stands in for a drag by putting the camera back at its start in the middle of the glide. A
  // glide working from its own remembered position would return to about halfway on the next
  // frame.
  camera.SetPosition({start, camera.PositionY()});
  RunFrames(1);
  EXPECT_LT(camera.PositionX(), (start + halfway) / 2) << "no jump back to where the glide had got to";
  RunSeconds(0.8);
  EXPECT_NEAR(camera.PositionX(), diner, 1) << "the drag is taken along, and the glide still ends on its point";

  const Ref<Executor_Camera_To_Point> toSign = Get<Executor_Camera_To_Point>("Sign");
  toSign->Execute();
  RunSeconds(0.4);
  // Executed again while the first glide is still under way, more than 100 units short of the
  // sign. If the first glide kept running beside the second, the camera would move at its
  // mid-glide speed in the next frame, not by less than one unit.
  toSign->Execute();
  const float stopped = camera.PositionX();
  EXPECT_GT(stopped, sign + 100);
  RunFrames(1);
  EXPECT_NEAR(camera.PositionX(), stopped, 1) << "the second glide begins where the first stopped, slowly";
  RunSeconds(1.3);
  EXPECT_NEAR(camera.PositionX(), sign, 1);
}

}  // namespace
