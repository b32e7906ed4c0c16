/*
 * Drives the kitchen's cooking animators through small scenes written as XML and checks what they
 * show. A stub source stands in for a machine: a test reports a cooking stage on it by hand, or
 * moves its progress, then runs frames or seconds and reads back active flags, clip sequences and
 * positions. Checks made straight after a report show that a controller answers at once, while
 * those behind a run of time pin its delays. Scene attributes starting with '@' tie the
 * controllers to the named objects, so the object names in a scene and in its checks must agree.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/cooking_animators.h"
#include "cooking/kitchen/effects/food_motion.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A cooking source whose stages the test reports by hand.
class FakeCooking final : public ICooking {
 public:
  // Adds no field of its own, so an attribute that a scene sets on this source, such as
  // CokingListeners, has to be one that ICooking describes.
  void Describe(Fields& f) override { ICooking::Describe(f); }
  float NormalizedCookingTime() const override { return Progress; }
  int FoodUpgradeLevel() const override { return 0; }
  // Reporting a stage leaves this at 0. It matters to controllers that follow progress frame by
  // frame, which a test drives by writing here instead of calling Report.
  float Progress = 0;
};

// Lets the scene XML create the source by its tag name.
REGISTER_COMPONENT(FakeCooking);

class CookingAnimatorsTest : public KitchenStationsTest {
 protected:
  // Enters through the source's own handler, so the listeners are reached the way ICooking reaches
  // them. No time passes here; a look that changes after a delay needs a run afterwards.
  static void Report(std::string_view source, CookingStage stage) {
    Get<FakeCooking>(source)->OnFoodStateChanged(stage);
  }
  // Joins both flags into one word, so comparing with "idle" also proves that Cook is hidden: both
  // on would read "idlecook", and both off an empty string. The scene must hold objects named Idle
  // and Cook.
  static std::string Look() {
    return std::string(Get("Idle")->IsActiveSelf() ? "idle" : "") + (Get("Cook")->IsActiveSelf() ? "cook" : "");
  }
};

TEST_F(CookingAnimatorsTest, TheLookChangesAMomentAfterTheStageSoThatQuickChangesDoNotFlicker) {
  SpawnKitchen(R"(<Object name='Pot'><FakeCooking/></Object><Object name='Shine' active='false'/>
    <Object name='Look'><Controller_Cooking_Animator Cooking='@Pot' IdleItem='@Idle' CookItem='@Cook' Replacesrs='@Shine'/>
      <Object name='Idle'/><Object name='Cook'/></Object>)");
  // Both children are spawned active, so a plain "idle" here means the controller has already
  // hidden Cook.
  EXPECT_EQ(Look(), "idle") << "it starts idle";
  Report("Pot", CookingStage::Cooking);
  // Off arrives 0.05 s into the 0.1 s wait for the cooking look. The 0.5 s that follow outlast
  // both that wait and the 0.25 s wait for idle, so the look has settled when it is read.
  RunSeconds(0.05);
  Report("Pot", CookingStage::Off);
  RunSeconds(0.5);
  EXPECT_EQ(Look(), "idle") << "cooking that ended within 0.1 s never showed";

  Report("Pot", CookingStage::Cooking);
  RunSeconds(0.15);
  EXPECT_EQ(Look(), "cook");
  Report("Pot", CookingStage::Overcooked);
  RunSeconds(0.5);
  EXPECT_EQ(Look(), "cook") << "done food keeps the cooking look";
  Report("Pot", CookingStage::Off);
  RunSeconds(0.1);
  EXPECT_EQ(Look(), "cook") << "the idle look waits 0.25 s";
  // Cooking returns 0.1 s into the 0.25 s idle wait. Were the waiting idle switch not dropped, it
  // would land 0.15 s from now, after the 0.1 s wait for the cooking look, and the check would
  // find idle.
  Report("Pot", CookingStage::Cooking);
  RunSeconds(0.5);
  EXPECT_EQ(Look(), "cook") << "an off of less than 0.25 s never showed";

  // Shine is named in Replacesrs. While it is active, even an Off that has waited far longer than
  // 0.25 s does not bring the idle look.
  Get("Shine")->SetActive(true);
  Report("Pot", CookingStage::Off);
  RunSeconds(0.5);
  EXPECT_EQ(Look(), "cook") << "a replacer holds the cooking look";
  Get("Shine")->SetActive(false);
  // The same Overcooked stage kept the cooking look earlier in this test; with this flag set it
  // leads to the idle look instead.
  Get<Controller_Cooking_Animator>("Look")->IdleOnReady = true;
  Report("Pot", CookingStage::Overcooked);
  RunSeconds(0.5);
  EXPECT_EQ(Look(), "idle");
}

TEST_F(CookingAnimatorsTest, SharedSlotsStartTheirActionOnceAndStopItWithTheLastAndHoldStillForTheChef) {
  // Sources and items pair up by position: A with BubbleA, B with BubbleB. The start and stop
  // actions belong to the whole group and switch On.
  SpawnKitchen(R"(<Object name='A'><FakeCooking/></Object><Object name='B'><FakeCooking/></Object>
    <Object name='Steam'><Controller_Cooking_Multiple_Animator Cookings='@A @B' CookingItems='@BubbleA @BubbleB'
        CookingStartAction='@On.SetActive(true)' CookingStopAction='@On.SetActive(false)'/>
      <Object name='BubbleA' active='false'/><Object name='BubbleB' active='false'/></Object>
    <Object name='On' active='false'/>)");
  const Ref<Controller_Cooking_Multiple_Animator> steam = Get<Controller_Cooking_Multiple_Animator>("Steam");
  // The checks follow without running any time, so this controller answers a report at once,
  // unlike the delayed look of the test above.
  Report("A", CookingStage::Cooking);
  EXPECT_TRUE(Get("On")->IsActiveSelf());
  EXPECT_TRUE(Get("BubbleA")->IsActiveSelf()) << "each slot's item shows while it cooks";
  Report("B", CookingStage::Cooking);
  Report("A", CookingStage::Off);
  EXPECT_TRUE(Get("On")->IsActiveSelf()) << "B still cooks";
  EXPECT_FALSE(Get("BubbleA")->IsActiveSelf());
  // Brings the count back to two before the booster starts. With one slot cooking, taking off one
  // and taking off all would look the same.
  Report("A", CookingStage::Cooking);

  // The level learns of the booster before the event goes out, so a handler that asks the level
  // about it finds it there.
  Level().AddTransientBooster(BoosterName::ChefHelping);
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::ChefHelping));
  EXPECT_EQ(steam->CookingCount(), 1) << "the chef's help takes off one slot, not both";
  EXPECT_TRUE(Get("On")->IsActiveSelf());
  // Two stops arrive while the count is held at 1. Had either been counted, the count would have
  // dropped to 0 and the stop action would have hidden On.
  Report("A", CookingStage::Off);
  Report("B", CookingStage::Off);
  EXPECT_EQ(steam->CookingCount(), 1) << "it holds still while the chef helps";
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::ChefHelping));
  // The ignored stops are not made up for when the help ends: the count is still 1, and this
  // single stop takes it to 0 and runs the stop action.
  Report("B", CookingStage::Off);
  EXPECT_FALSE(Get("On")->IsActiveSelf());
  // Guards the lower bound: an unmatched stop must leave 0 rather than -1, or the next start would
  // bring the count only to 0.
  Report("B", CookingStage::Off);
  EXPECT_EQ(steam->CookingCount(), 0) << "a stop with nothing cooking does nothing";
}

TEST_F(CookingAnimatorsTest, ASharedSlotsItemGoesOnceItsFoodIsReady) {
  SpawnKitchen(R"(<Object name='A'><FakeCooking/></Object>
    <Object name='Steam'><Controller_Cooking_Multiple_Animator Cookings='@A' CookingItems='@BubbleA'
        CookingStopAction='@Off.SetActive(true)'/><Object name='BubbleA' active='false'/></Object>
    <Object name='Off' active='false'/>)");
  Report("A", CookingStage::Cooking);
  // Stops the test if the item never appeared, since the check that it has gone would then pass
  // without proving anything.
  ASSERT_TRUE(Get("BubbleA")->IsActiveSelf());
  // Overcooked counts as an end of cooking for a shared slot just as Off does: it hides the item
  // and, with no other source cooking, runs the stop action.
  Report("A", CookingStage::Overcooked);
  EXPECT_FALSE(Get("BubbleA")->IsActiveSelf()) << "ready food no longer bubbles";
  EXPECT_TRUE(Get("Off")->IsActiveSelf()) << "nothing cooks any more";
}

TEST_F(CookingAnimatorsTest, SharedSlotsWithoutAnItemForEachSourceSaySoAndDoNothing) {
  // One source and no CookingItems at all, so the lists cannot be paired by position.
  SpawnKitchen(R"(<Object name='A'><FakeCooking/></Object>
    <Object name='Steam'><Controller_Cooking_Multiple_Animator Cookings='@A' CookingStartAction='@On.SetActive(true)'/></Object>
    <Object name='On' active='false'/>)");
  // The mismatch is reported once, while the scene is set up and before any stage arrives. The
  // report that follows must then not even run the start action.
  EXPECT_EQ(TakeErrors().size(), 1u);
  Report("A", CookingStage::Cooking);
  EXPECT_FALSE(Get("On")->IsActiveSelf());
}

TEST_F(CookingAnimatorsTest, APlaceLookFollowsRawFoodAndAPositionMovesWhileFoodWaitsDone) {
  // Look and Lift share the same pot and the same slot, so one report drives both. Look reads what
  // lies in the slot, while Lift moves the lid towards Up and shows Ding.
  SpawnKitchen(R"(<Object name='Pot'><FakeCooking/></Object><Object name='Slot'><FoodPlace/></Object>
    <Object name='Look'><Controller_Cooking_Places Cookings='@Pot' Places='@Slot' IdleItem='@Idle' CookItem='@Cook'/>
      <Object name='Idle'/><Object name='Cook'/></Object>
    <Object name='Lid' at='0 0'/><Object name='Up' at='0 50'/><Object name='Ding' active='false'/>
    <Object name='Lift'><Controller_Cooking_Position Cooking='@Pot' Place='@Slot' Movable='@Lid' ReadyPosition='@Up' ReadyItem='@Ding'/></Object>)");
  Report("Pot", CookingStage::Cooking);
  EXPECT_EQ(Look(), "idle") << "nothing raw lies there";
  // Each change of food is followed by another report before the look is read, so the test makes
  // no claim about a food change with no report.
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  Report("Pot", CookingStage::Cooking);
  EXPECT_EQ(Look(), "cook");
  // The stage says Off but Dough still lies there, and the cooking look stays: here the food
  // decides, not the stage.
  Report("Pot", CookingStage::Off);
  EXPECT_EQ(Look(), "cook") << "the dough is still raw";
  Get<FoodPlace>("Slot")->PlaceFood("Donut");
  Report("Pot", CookingStage::Overcooked);
  EXPECT_EQ(Look(), "idle");

  // Read after the Overcooked report has already lifted the lid, so it holds the raised height,
  // near that of Up. The last check asks for a lid lower than this.
  const float rest = Get("Lid")->GetTransform().Position().y;
  EXPECT_TRUE(Get<Controller_Cooking_Position>("Lift")->IsReady());
  EXPECT_TRUE(Get("Ding")->IsActiveSelf());
  EXPECT_NEAR(Get("Lid")->GetTransform().Position().y, Get("Up")->GetTransform().Position().y, 0.01f);
  Get<FoodPlace>("Slot")->FreePlace();
  // No stage is reported after the slot is emptied. The controller notices the empty place by
  // itself within one frame, hides Ding and lowers the lid.
  RunFrames(1);
  EXPECT_FALSE(Get("Ding")->IsActiveSelf());
  EXPECT_LT(Get("Lid")->GetTransform().Position().y, rest) << "back where it started";
}

TEST_F(CookingAnimatorsTest, AClipCountStaysWithinItsSources) {
  SpawnKitchen(R"(<Object name='A'><FakeCooking/></Object><Object name='B'><FakeCooking/></Object>
    <Object name='Pour'><Controller_Swf_Clip_Animation Cookings='@A @B'/></Object>)");
  const Ref<Controller_Swf_Clip_Animation> pour = Get<Controller_Swf_Clip_Animation>("Pour");
  // A stop at a count of 0 leaves it at 0.
  Report("A", CookingStage::Off);
  EXPECT_EQ(pour->CountCooking(), 0);
  // The count follows reports, not distinct sources: three starts from A alone give 1, 2 and then
  // 2 again, capped at the two sources in Cookings.
  for (int i = 0; i < 3; ++i) Report("A", CookingStage::Cooking);
  EXPECT_EQ(pour->CountCooking(), 2);
  // B never reported a start, yet its end takes one off: 2 becomes 1.
  Report("B", CookingStage::Overcooked);
  EXPECT_EQ(pour->CountCooking(), 1);
}

TEST_F(CookingAnimatorsTest, ClipsFollowTheirSequencesTheMachineTimeAndTheUpgrade) {
  // At 10 frames a second each .5 s clip has 5 frames and "cook" has 48. AutoPlay is off on the
  // clips that use this file, so what plays was started by a controller.
  AddFile("pour.clips.xml", R"xml(<Clips rate="10">
    <Clip name="start" length=".5"/><Clip name="loop" length=".5"/><Clip name="stop" length=".5"/><Clip name="cook" length="4.8"/>
  </Clips>)xml");
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Jug'><VectorClip Clips='pour' AutoPlay='false'/>
      <Controller_Cooking_Swf_Sequence_Loop StartSequence='start' LoopSequence='loop' StopSequence='stop'/></Object>
    <Object name='Timed'><VectorClip Clips='pour' AutoPlay='false'/>
      <Time_Swf_Sequence_Player_By_Machine AnimationController='@Timed' Machine='@Fryer' Sequence='cook'/></Object>
    <Object name='Pot'><FakeCooking/></Object>
    <Object name='Level0'><VectorClip Clips='pour' AutoPlay='false'/>
      <Controller_Cooking_Food_Upgrade_Swf_Animator Cooking='@Pot' NullInterval='true' Clip='@Level0' Type='Fryer' Sequences='loop'/></Object>
    <Object name='Level1'><VectorClip Clips='pour' AutoPlay='false'/>
      <Controller_Cooking_Food_Upgrade_Swf_Animator Cooking='@Pot' NullInterval='true' Clip='@Level1' Type='Fryer'/></Object>)");
  const Ref<Controller_Cooking_Swf_Sequence_Loop> jug = Get<Controller_Cooking_Swf_Sequence_Loop>("Jug");
  const Ref<VectorClip> jugClip = Get<VectorClip>("Jug");
  jug->StartAnim();
  EXPECT_EQ(jugClip->Sequence(), "start");
  // The start sequence lasts 0.5 s, so after 0.7 s the jug is about 0.2 s into its loop.
  RunSeconds(0.7);
  EXPECT_TRUE(jug->LoopStarted);
  EXPECT_EQ(jugClip->Sequence(), "loop");
  EXPECT_TRUE(jugClip->IsPlaying());
  // The loop has about 0.3 s left here. Playing it out and then the 0.5 s stop sequence would take
  // 0.8 s, so a clip at rest after 0.7 s means the stop cuts the loop short.
  jug->StopAnim();
  RunSeconds(0.7);
  EXPECT_FALSE(jug->LoopStarted);
  EXPECT_EQ(jugClip->Sequence(), "stop") << "a stopped pour stays stopped";
  EXPECT_FALSE(jugClip->IsPlaying());
  jug->StartAnim();
  jug->StopAnim();
  // Long enough for start, loop and stop in a row, 0.5 s each, so a loop entered by mistake would
  // show in LoopStarted or in a clip still playing.
  RunSeconds(1.5);
  EXPECT_FALSE(jug->LoopStarted) << "a stop during the start sequence does not lead into the loop";
  EXPECT_FALSE(jugClip->IsPlaying());

  const Ref<VectorClip> timed = Get<VectorClip>("Timed");
  // Kept so that the end can be compared with it: the player borrows the clip and must give back
  // both its sequence and its rate.
  const std::string before = timed->Sequence();
  Get<Time_Swf_Sequence_Player_By_Machine>("Timed")->Play();
  // 48 frames at 10 a second last 4.8 s; fitting them into 2 s needs a rate of 4.8 / 2 = 2.4.
  EXPECT_FLOAT_EQ(timed->RateScale(), 2.4f) << "48 frames at 10 a second over the fryer's 2 s";
  RunSeconds(2.1);
  EXPECT_FALSE(timed->IsPlaying());
  EXPECT_EQ(timed->Sequence(), before) << "the clip is given back as it was";
  EXPECT_FLOAT_EQ(timed->RateScale(), 1);

  // Both level clips follow this one pot. They differ only in that Level0 lists a sequence for the
  // first level and Level1 lists none.
  Report("Pot", CookingStage::Cooking);
  RunFrames(2);
  EXPECT_EQ(Get<VectorClip>("Level0")->Sequence(), "loop") << "the sequence of the player's level 0";
  EXPECT_TRUE(Get<VectorClip>("Level0")->IsPlaying());
  EXPECT_FALSE(Get<VectorClip>("Level1")->IsPlaying()) << "no sequence for the player's level: nothing plays";
}

TEST_F(CookingAnimatorsTest, APourStartsLoopsWhileAnySourceCooksAndEndsOnceTheLastStops) {
  AddFile("pour.clips.xml", R"xml(<Clips rate="10" start="">
    <Clip name="start" length=".3"/><Clip name="loop" length=".5" loop="true"/><Clip name="stop" length=".3"/>
  </Clips>)xml");
  // The scene starts the wrong way round, with Idle hidden and Anim shown, so the first checks
  // prove that the controller sets the idle state itself.
  SpawnKitchen(R"(<Object name='A'><FakeCooking/></Object><Object name='B'><FakeCooking/></Object>
    <Object name='Keg'><Controller_Swf_Clip_Animation Cookings='@A @B' StartSequence='start' PourSequence='loop'
        EndSequence='stop' Idle='@Idle' Anim='@Anim' ClipController='@Anim'/>
      <Object name='Idle' active='false'/><Object name='Anim'><VectorClip Clips='pour' AutoPlay='false'/></Object></Object>)");
  const Ref<VectorClip> clip = Get<VectorClip>("Anim");
  RunFrames(2);
  EXPECT_TRUE(Get("Idle")->IsActiveSelf()) << "it is set idle as it is made, whatever the scene left on";
  EXPECT_FALSE(Get("Anim")->IsActiveSelf());

  Report("A", CookingStage::Cooking);
  RunFrames(1);
  EXPECT_TRUE(Get("Anim")->IsActiveSelf());
  EXPECT_FALSE(Get("Idle")->IsActiveSelf());
  EXPECT_EQ(clip->Sequence(), "start");
  // Past the 0.3 s start sequence, so the pour has moved on to its loop.
  RunSeconds(0.5);
  EXPECT_EQ(clip->Sequence(), "loop");
  // B starts before A stops, so the count goes 1, 2, 1 and never reaches 0. In the other order the
  // pour would end and start again.
  Report("B", CookingStage::Cooking);
  Report("A", CookingStage::Off);
  RunSeconds(1);
  EXPECT_EQ(clip->Sequence(), "loop") << "one source still pours";
  EXPECT_TRUE(clip->IsPlaying());

  // With the last source gone the end sequence takes over within a frame. Anim has to stay active
  // until that 0.3 s has played, because the clip sits on it.
  Report("B", CookingStage::Off);
  RunFrames(1);
  EXPECT_EQ(clip->Sequence(), "stop");
  EXPECT_TRUE(Get("Anim")->IsActiveSelf()) << "the end plays before the idle look returns";
  RunSeconds(0.5);
  EXPECT_FALSE(Get("Anim")->IsActiveSelf());
  EXPECT_TRUE(Get("Idle")->IsActiveSelf());

  Report("A", CookingStage::Cooking);
  RunFrames(1);
  EXPECT_EQ(clip->Sequence(), "start") << "a new pour starts from the beginning";
}

TEST_F(CookingAnimatorsTest, AMachineClipPlaysWithTheCookingLookAndStopsWithItWhenAsked) {
  AddFile("flare.clips.xml", R"xml(<Clips rate="10" start=""><Clip name="flare" length=".3"/></Clips>)xml");
  // The flame is set to loop and would burn on by itself; StopIfEndCooking is what ties its end to
  // the look.
  SpawnKitchen(R"(<Object name='Coals'><FakeCooking/></Object>
    <Object name='Look'><Controller_Cooking_Swf_Animator Cooking='@Coals' IdleItem='@Idle' CookItem='@Cook'
        Clip='@Flame' StopIfEndCooking='true'/></Object>
    <Object name='Idle'/><Object name='Cook'/>
    <Object name='Flame'><VectorClip Clips='flare' Sequence='flare' AutoPlay='false' LoopMode='Loop'/></Object>)");
  const Ref<VectorClip> flame = Get<VectorClip>("Flame");
  Report("Coals", CookingStage::Cooking);
  // The runs of 0.2 s and 0.4 s outlast the 0.1 s and 0.25 s waits that the first test measures
  // for the cooking and idle looks.
  RunSeconds(0.2);
  EXPECT_EQ(Look(), "cook");
  EXPECT_TRUE(flame->IsPlaying());
  Report("Coals", CookingStage::Off);
  RunSeconds(0.4);
  EXPECT_EQ(Look(), "idle");
  EXPECT_TRUE(flame->IsStopped()) << "a looping flame goes out with the cooking";
}

// Followed frame by frame, a clip of one source plays once a run, and one of several plays while any cooks.
TEST_F(CookingAnimatorsTest, AMachineClipOverItsSourcesPlaysOnceARunForOneAndOnWhileAnyOfSeveralCooks) {
  AddFile("flare.clips.xml", R"xml(<Clips rate="10" start=""><Clip name="flare" length=".3"/></Clips>)xml");
  // With MultipleCooking no stage is reported: progress above 0 on a listed source counts as
  // cooking. One and Both have separate idle and cook items, and Look reads those of One.
  SpawnKitchen(R"(<Object name='A'><FakeCooking/></Object><Object name='B'><FakeCooking/></Object>
    <Object name='One'><Controller_Cooking_Swf_Animator Cookings='@A' MultipleCooking='true' IdleItem='@Idle'
        CookItem='@Cook' Clip='@Flame1'/></Object>
    <Object name='Both'><Controller_Cooking_Swf_Animator Cookings='@A @B' MultipleCooking='true' IdleItem='@Idle2'
        CookItem='@Cook2' Clip='@Flame2'/></Object>
    <Object name='Idle'/><Object name='Cook'/><Object name='Idle2'/><Object name='Cook2'/>
    <Object name='Flame1'><VectorClip Clips='flare' Sequence='flare' AutoPlay='false' LoopMode='Once'/></Object>
    <Object name='Flame2'><VectorClip Clips='flare' Sequence='flare' AutoPlay='false' LoopMode='Once'/></Object>)");
  const Ref<VectorClip> one = Get<VectorClip>("Flame1");
  const Ref<VectorClip> both = Get<VectorClip>("Flame2");
  RunFrames(2);
  EXPECT_EQ(Look(), "idle");
  Get<FakeCooking>("A")->Progress = 0.5f;
  RunFrames(2);
  EXPECT_EQ(Look(), "cook");
  EXPECT_TRUE(Get("Cook2")->IsActiveSelf());
  EXPECT_TRUE(one->IsPlaying() && both->IsPlaying());
  // Twice the clip's 0.3 s. Both clips are set to play once, so Flame2 can still be playing only
  // because its controller started it again.
  RunSeconds(0.6);
  EXPECT_FALSE(one->IsPlaying()) << "once for the run";
  EXPECT_TRUE(both->IsPlaying()) << "again while any cooks";
  // Falling back to 0 ends the run. Without it the later rise to 0.1 would belong to the same run,
  // and the clip of the single source would not play again.
  Get<FakeCooking>("A")->Progress = 0;
  RunFrames(2);
  EXPECT_EQ(Look(), "idle");
  EXPECT_FALSE(Get("Cook2")->IsActiveSelf());
  Get<FakeCooking>("A")->Progress = 0.1f;
  RunFrames(2);
  EXPECT_TRUE(one->IsPlaying()) << "the next run plays it again";
}

TEST_F(CookingAnimatorsTest, EveryClipOfAMultipleAnimatorPlaysAgainEachTimeCookingStarts) {
  AddFile("flare.clips.xml", R"xml(<Clips rate="10" start=""><Clip name="flare" length=".3"/></Clips>)xml");
  // Clip takes a list here, and each clip in it is started by the same report.
  SpawnKitchen(R"(<Object name='Coals'><FakeCooking/></Object>
    <Object name='Look'><Controller_Cooking_Multiple_Swf_Animator Cooking='@Coals' NullInterval='true' Clip='@A @B'/></Object>
    <Object name='A'><VectorClip Clips='flare' Sequence='flare' AutoPlay='false' LoopMode='Once'/></Object>
    <Object name='B'><VectorClip Clips='flare' Sequence='flare' AutoPlay='false' LoopMode='Once'/></Object>)");
  const Ref<VectorClip> a = Get<VectorClip>("A");
  const Ref<VectorClip> b = Get<VectorClip>("B");
  RunFrames(2);
  EXPECT_FALSE(a->IsPlaying() || b->IsPlaying()) << "nothing plays before cooking";
  Report("Coals", CookingStage::Cooking);
  RunFrames(2);
  EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
  Report("Coals", CookingStage::Off);
  // Only a few frames into the 0.3 s clips, so A is still playing because the end of cooking did
  // not stop it, not because it was started again.
  RunFrames(2);
  EXPECT_TRUE(a->IsPlaying()) << "an end of cooking leaves the clips to finish";
  RunSeconds(0.5);
  EXPECT_FALSE(a->IsPlaying() || b->IsPlaying());
  Report("Coals", CookingStage::Cooking);
  RunFrames(2);
  EXPECT_TRUE(a->IsPlaying() && b->IsPlaying()) << "the next start plays them again";
}

TEST_F(CookingAnimatorsTest, APlaceAnimationBobsWhileItsSourceCooksAndComesBackToRest) {
  // The link runs from the source to its listener: the basket names Steam, while the animation
  // itself names no source.
  SpawnKitchen(R"(<Object name='Basket'><FakeCooking CokingListeners='@Steam'/></Object>
    <Object name='Steam' at='0 80'><Animation_Food_Place Height='12' Time='1'/></Object>)");
  Transform& steam = Get("Steam")->GetTransform();
  Report("Basket", CookingStage::Cooking);
  float highest = 80;
  // Samples the height over 30 × 0.02 = 0.6 s and keeps the highest, because a single reading of a
  // bobbing object could fall near its rest at 80.
  for (int i = 0; i < 30; ++i) {
    RunSeconds(0.02);
    highest = std::max(highest, steam.LocalPosition().y);
  }
  EXPECT_GT(highest, 85) << "it rises while the basket steams";
  Report("Basket", CookingStage::Overcooked);
  RunSeconds(1.5);
  EXPECT_NEAR(steam.LocalPosition().y, 80, 0.01) << "done: it is back where it rests";
  const float rest = steam.LocalPosition().y;
  // The exact comparison after this run needs the motion to have ended, not merely to be passing
  // close to its rest.
  RunSeconds(0.5);
  EXPECT_EQ(steam.LocalPosition().y, rest) << "and stays there";
}

TEST_F(CookingAnimatorsTest, AMachineTimedSequenceRateFitsOneCookingRun) {
  // 48 frames at 24 a second last 2 s; spread over a 4 s run they play at 2 / 4 = 0.5.
  EXPECT_FLOAT_EQ(Time_Swf_Sequence_Player_By_Machine::RateFor(48, 24, 4), 0.5f);
  using Failure = Time_Swf_Sequence_Player_By_Machine::Exception_Swf_Sequence_Player_By_Machine_Time;
  // Each call zeroes one input. No cooking time or no frame rate would mean dividing by zero, and
  // no frames would give a rate of 0 that never moves the clip.
  EXPECT_THROW(Time_Swf_Sequence_Player_By_Machine::RateFor(48, 24, 0), Failure);
  EXPECT_THROW(Time_Swf_Sequence_Player_By_Machine::RateFor(0, 24, 4), Failure);
  EXPECT_THROW(Time_Swf_Sequence_Player_By_Machine::RateFor(48, 0, 4), Failure);
}

}  // namespace
