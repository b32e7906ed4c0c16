#include <gtest/gtest.h>

#include "cooking/map/event_maps/executors.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using ExecutorTest = EngineTest;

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
  RunSeconds(1.05);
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
  finale->Executors = {Get<Executor_Activate_Object>("StepA"), nullptr};
  bool done = false;
  finale->StartExecute({root.Get(), [&done] { done = true; }});
  RunSeconds(0.2);
  EXPECT_TRUE(Get("A")->IsActiveSelf());
  EXPECT_TRUE(done);
  finale->Executors.clear();
  done = false;
  finale->StartExecute({root.Get(), [&done] { done = true; }});
  EXPECT_TRUE(done);
}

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
  Get<Executor_Swf_Animation>("Bare")->Execute();
}

}  // namespace
