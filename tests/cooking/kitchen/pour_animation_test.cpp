/*
 * Checks the effects that accompany frying: a pot and a jug that travel to places where dough has
 * begun to cook, play their clip sequences there and go home, and the cups, drawing orders and
 * spoon that follow the same cooking. Scenes with a clip first register PourClips under the file
 * name that their markup refers to. Putting Dough on a place starts the action, and frames or
 * seconds are then run to reach the moment to inspect. Expected times and rates follow from the
 * clip lengths and the two-second frying, so those numbers have to change together.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/customers/table_glaze_spoon_on.h"
#include "cooking/kitchen/effects/animation_pour.h"
#include "cooking/kitchen/effects/controller_pour_animation.h"
#include "cooking/kitchen/effects/cup_dependent_anim.h"
#include "cooking/kitchen/effects/pour_commands.h"
#include "cooking/kitchen/effects/sequence_sorting_order_changer.h"
#include "cooking/kitchen/effects/watcher_cooking.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

// Lengths are in seconds, and the tests calculate with them: Pour and Tip make a pour of 0.6, and
// the Intro brings the first one to 0.8. Idle has to stay longer than 5 frames, since the jug's
// return test names frame 5 of it.
constexpr const char* PourClips = R"(<Clips>
  <Clip name="Intro" length=".2"><Track move="0 0; 0 5"/></Clip>
  <Clip name="Pour" length=".3"><Track angle="0: 0; .3: 40"/></Clip>
  <Clip name="Tip" length=".3"><Track angle="0: 40; .3: 0"/></Clip>
  <Clip name="Idle" length=".5"><Track move="0 0; 0 2"/></Clip>
</Clips>)";

/// A coffee pot over three fryer places, 200 units apart; dough fries in 2 s. Each place has a cup.
class AnimationPourTest : public KitchenStationsTest {
 protected:
  // Builds the scene from strings so that a test can drop the idle sequence or change the pour
  // list. The clip file is added before the spawn because the VectorClip names it, and _pour and
  // _clip are set only once the objects exist.
  void Spawn(const std::string& idle = "IdleSequence='Idle'", const std::string& pour = "Pour Tip") {
    AddFile("pour_test.clips.xml", PourClips);
    std::string places, targets, cups;
    // Places stand at x = 200, 400 and 600, each with a spout target 100 above it that the pot
    // aims for.
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i), x = std::to_string(200 * (i + 1));
      // The middle place is drawn above the others, as a fryer's front slot is.
      const std::string canvas = i == 1 ? "<Canvas SortingOrder='5'/>" : "";
      places += "<Object name='Slot" + n + "' at='" + x + " 0'><FoodPlace/><PlaceFry/>" + canvas +
                "<Object name='Spout" + n + "' at='0 100'/></Object>";
      targets += "<Item PlaceFry='@Slot" + n + ":PlaceFry' PourDestination='@Spout" + n + "'/>";
      cups += " @Slot" + n;
    }
    // The pot's own spout hangs 50 below the clip, and that point is what has to meet the target.
    // The clip itself therefore comes to rest 50 above it.
    SpawnKitchen("<Object name='Machine'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>" + places +
                 "</Object><Object name='Pot'><Object name='Clip'><VectorClip Clips='pour_test' AutoPlay='false'/>"
                 "<Object name='Spout' at='0 -50'/></Object><Object name='Still' active='false'/>"
                 "<Animation_Pour PourAnchor='@Clip/Spout' PourClipController='@Clip:VectorClip' "
                 "PrePourSequences='Intro' PourSequences='" +
                 pour + "' IdleObject='@Still' " + idle + "><PourTargets>" + targets +
                 "</PourTargets></Animation_Pour></Object>");
    _pour = Get<Animation_Pour>("Pot");
    _clip = Get<VectorClip>("Clip");
  }
  // Raw dough starts frying at once in its slot, and that start is what the pot answers to.
  void Cook(int slot) { Get<FoodPlace>("Slot" + std::to_string(slot))->PlaceFood("Dough"); }
  float ClipX() const { return _clip->GetTransform().Position().x; }

  Ref<Animation_Pour> _pour;
  Ref<VectorClip> _clip;
};

TEST_F(AnimationPourTest, PlaysItsIntroOnceThenGoesFromPlaceToPlaceAndHome) {
  Spawn();
  EXPECT_TRUE(_pour->CheckSequences());
  // The resting position has to be read before anything cooks, as the later checks compare the
  // return trip with it.
  const float home = ClipX();
  EXPECT_EQ(_clip->Sequence(), "Idle");
  Cook(0);
  RunFrames(1);
  EXPECT_EQ(_clip->Sequence(), "Intro") << "the intro plays at home first";
  EXPECT_NEAR(ClipX(), home, 1);
  Cook(2);  // queued while the intro plays: move, pour, move, pour
  RunFrames(1);
  // Both places are still waiting in full, so neither trip begins before the intro is over.
  EXPECT_EQ(_pour->QueuedCommands(), 4u);
  RunSeconds(0.5);
  EXPECT_EQ(_pour->PlaceId(), 0);
  EXPECT_NEAR(ClipX(), 200, 1) << "the pot stands where its spout reaches the place";
  EXPECT_EQ(_clip->GetTransform().Position().y, Get<Transform>("Spout0")->Position().y + 50);
  RunSeconds(0.8);
  EXPECT_EQ(_pour->PlaceId(), 2) << "straight on to the next place";
  EXPECT_NEAR(ClipX(), 600, 1);
  RunSeconds(1.2);
  // PlaceId is -1 when the pot has no place to serve, so 0 remains an ordinary place number.
  EXPECT_EQ(_pour->PlaceId(), -1);
  EXPECT_NEAR(ClipX(), home, 1);
  EXPECT_EQ(_clip->Sequence(), "Idle");
  // The rate was changed to keep pace with the food, and it has to be back at normal for the idle
  // sequence.
  EXPECT_EQ(_clip->RateScale(), 1);

  // The pot is at home and idle again, just as at the start, so a repeated intro would show within
  // this frame. Instead the trip begins at once and PlaceId is already 1.
  Cook(1);
  RunFrames(1);
  EXPECT_NE(_clip->Sequence(), "Intro") << "the intro plays once in the pourer's life";
  EXPECT_EQ(_pour->PlaceId(), 1);
}

// Half way to a place the pot is drawn just above that place; half way home, at its own order again.
TEST_F(AnimationPourTest, HalfWayToAPlaceThePotIsDrawnJustAboveIt) {
  Spawn();
  // Read before the trip, because the clip's order is changed on the way and has to be restored to
  // this value.
  const int home = _clip->SortingOrder();
  Cook(1);
  // PlaceId takes the new number as the trip sets out, not on arrival. The limit of 600 frames
  // turns a pot that never leaves into a failed ASSERT instead of an endless loop.
  for (int frame = 0; frame < 600 && _pour->PlaceId() != 1; ++frame) RunFrames(1);
  ASSERT_EQ(_pour->PlaceId(), 1);
  RunFrames(30);
  // Slot1's canvas has order 5, so the pot is drawn at 5 + 1 = 6, in front of the place it pours
  // into.
  EXPECT_EQ(_clip->SortingOrder(), 6) << "at the place: its order and one";
  for (int frame = 0; frame < 600 && _pour->PlaceId() != -1; ++frame) RunFrames(1);
  // Leaves time for the flight home, since the order changes back only after half of it.
  RunSeconds(1);
  EXPECT_EQ(_clip->SortingOrder(), home);
}

TEST_F(AnimationPourTest, WithoutAnIdleSequenceShowsItsStillPictureAtHome) {
  // With no IdleSequence the pot swaps two objects: Still is shown at rest and Clip while working,
  // never both.
  Spawn("");
  EXPECT_TRUE(Get<SceneObject>("Still")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Clip")->IsActiveSelf());
  Cook(0);
  RunFrames(1);
  EXPECT_FALSE(Get<SceneObject>("Still")->IsActiveSelf());
  EXPECT_TRUE(Get<SceneObject>("Clip")->IsActiveSelf());
  RunSeconds(4);
  EXPECT_TRUE(Get<SceneObject>("Still")->IsActiveSelf());
}

// A pour sequence that the clip lacks is named at set-up; the pot still serves its places with the others.
TEST_F(AnimationPourTest, APourSequenceMissingFromTheClipIsLoggedAndSkipped) {
  Spawn("IdleSequence='Idle'", "Pour Spill Tip");
  // Comparing the whole list proves that set-up logs this one error and nothing about the valid
  // Pour and Tip.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{
                "Kitchen: PourSequences: 'Spill' is not a sequence of Clip (Animation_Pour on Stations/Pot)"});
  EXPECT_FALSE(_pour->CheckSequences());
  // CheckSequences has just logged the missing name again. Dropping that leaves the list further
  // down with only what playing the clip adds.
  TakeErrors();
  Cook(0);
  RunSeconds(0.5);
  EXPECT_EQ(_pour->PlaceId(), 0);
  RunSeconds(4);
  EXPECT_EQ(_pour->PlaceId(), -1) << "the pour ends without the missing sequence";
  EXPECT_EQ(_clip->Sequence(), "Idle");
  // The clip names it again when asked to play it.
  const std::vector<std::string> played = TakeErrors();
  // The size is asserted first because the next line reads the first entry.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NE(played[0].find("\"Spill\""), std::string::npos) << played[0];
}

TEST_F(AnimationPourTest, TheChefsHelpDropsWhatWaitsAndSendsThePotHome) {
  Spawn();
  Cook(0);
  Cook(1);
  // By now the intro is over and the pot is serving place 0, while the trip and pour for place 1
  // still wait in the queue. The booster thus meets both a pour under way and work to drop.
  RunSeconds(0.5);
  ASSERT_EQ(_pour->PlaceId(), 0);
  // The booster is made active in the level before its event is sent, so that whoever reacts to
  // the event already finds it in force.
  Level().AddTransientBooster(BoosterName::ChefHelping);
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::ChefHelping));
  EXPECT_EQ(_pour->QueuedCommands(), 0u);
  // Tip is the last name in the pour list. The pour in progress is shortened to its ending and not
  // cut off, and the pot then needs the next second to finish and fly home.
  EXPECT_EQ(_clip->Sequence(), "Tip") << "the pour jumps to its last sequence";
  RunSeconds(1);
  EXPECT_EQ(_pour->PlaceId(), -1);
  Cook(2);
  RunSeconds(0.5);
  EXPECT_EQ(_pour->PlaceId(), -1) << "nothing is queued while the help lasts";
}

TEST_F(AnimationPourTest, KeepsPaceWithTheCookingItStillHasToVisit) {
  Spawn();
  Cook(0);
  RunFrames(1);
  // The intro and the pour (0.8 s) and a move must fit in the 2 s that the food cooks.
  const float rate = _pour->ComputeRateScale();
  // The sequences take 0.8 seconds, and the 2 seconds of cooking less a trip of 0.2 leave 1.8 for
  // them: 0.8 / 1.8 is about 0.44. A rate below 1 means that the clip is slowed to fill the time.
  EXPECT_GT(rate, 0.3f);
  EXPECT_LT(rate, 0.6f);
  // The fixture serves as the key of the pause, so the same pointer has to be given to UnpauseBy
  // to lift it.
  Controller_Pause::Instance()->PauseBy(this);
  RunSeconds(0.5);
  EXPECT_EQ(_clip->RateScale(), 0) << "a rate found during the pause waits for its end";
  Controller_Pause::Instance()->UnpauseBy(this);
  // The rate is applied again in the course of a frame, so one has to run before it is read.
  RunFrames(1);
  EXPECT_GT(_clip->RateScale(), 0);
}

// The pace counts the trips still to make and the pours they lead to, and what must be done before the place that
// is soonest ready: here the pour at place 0 alone, not the trip and pour at place 2 behind it.
TEST_F(AnimationPourTest, ThePaceWeighsTheTripsAheadAndThePourDueFirst) {
  Spawn();
  Cook(0);
  for (int frame = 0; frame < 120 && _pour->PlaceId() != 0; ++frame) RunFrames(1);
  ASSERT_EQ(_pour->PlaceId(), 0) << "on its way to place 0";
  // Place 2 is queued only when the pot is already on its way to place 0, so the trips ahead are
  // one in progress and one not yet begun.
  Cook(2);
  RunFrames(1);
  const float first = Get<Watcher_Cooking>("Slot0")->RemainingTime();
  const float last = Get<Watcher_Cooking>("Slot2")->RemainingTime();
  ASSERT_LT(first, last);
  // Half the trip under way and the trip to place 2, 0.2 s each; two pours of 0.6 s; before place 0 is ready, its pour.
  const float travel = 0.1f + 0.2f;
  // Trips keep their own duration whatever the rate, so they are taken from the time available and
  // not from the work. With 1.5 seconds left at place 0 and 2 at place 2, the terms are 1.2 / 1.7
  // = 0.71 and 0.6 / 1.5 = 0.4, and the larger, more urgent one sets the pace.
  EXPECT_NEAR(_pour->ComputeRateScale(), std::max(1.2f / (last - travel), 0.6f / first), 0.001f);
}

/// A batter jug over two places; its pour is two sequences, and the place's picture shows after the first.
class ControllerPourTest : public KitchenStationsTest {
 protected:
  /// `returning`: more settings of the jug, such as its way home.
  void Spawn(const std::string& returning = "") {
    // The text in `returning` is pasted in as further attributes of the jug, so it has to be
    // written as markup.
    AddFile("pour_test.clips.xml", PourClips);
    // Places, TargetPoints and Replacers are matched by position. Poured2 is left active here,
    // unlike the other two pictures, so that the test can see the jug hide it. ReplacerAfterSeq
    // counts from 0 and so names Pour, the first of the two sequences.
    SpawnKitchen(R"(<Object name='Machine'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Object name='S0' at='200 0'><FoodPlace/><PlaceFry/><Watcher_Cooking Id='0'/></Object>
        <Object name='S1' at='400 0'><FoodPlace/><PlaceFry/><Watcher_Cooking Id='1'/></Object>
        <Object name='S2' at='600 0'><FoodPlace/><PlaceFry/><Watcher_Cooking Id='2'/></Object>
        <Object name='Poured0' active='false'/><Object name='Poured1' active='false'/><Object name='Poured2'/>
      </Object>
      <Object name='Jug'><Controller_Pour_Animation Places='@S0 @S1 @S2' TargetPoints='@S0 @S1 @S2'
          Replacers='@Poured0 @Poured1 @Poured2' PourSequence='Pour Tip' ReplacerAfterSeq='0' AnimatedObject='@Flying'
          IdleObject='@Resting' FlyTime='0.2' SmallDelayTime='0.05' BaseAnimSpeed='1' SpeedupMul='0.5' )" +
                 returning + R"(/>
        <Object name='Flying' active='false'><VectorClip Clips='pour_test' AutoPlay='false'/></Object>
        <Object name='Resting'/>
      </Object>)");
    _jug = Get<Controller_Pour_Animation>("Jug");
  }
  void Cook(const char* slot) { Get<FoodPlace>(slot)->PlaceFood("Dough"); }

  Ref<Controller_Pour_Animation> _jug;
};

TEST_F(ControllerPourTest, PoursInArrivalOrderFasterTheMoreWaitAndSkipsWhatStoppedCooking) {
  Spawn();
  EXPECT_FALSE(Get<SceneObject>("Poured2")->IsActiveSelf()) << "pictures start hidden";
  Cook("S0");
  RunFrames(1);
  EXPECT_EQ(_jug->Clip()->RateScale(), 1);
  EXPECT_TRUE(_jug->IsBusy());
  EXPECT_TRUE(Get<SceneObject>("Flying")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Resting")->IsActiveSelf());
  Cook("S1");
  RunFrames(1);
  // One place waits behind the one being served. The rise is not even: the first in waiting adds
  // 0.25 and the second another 0.5, giving 1.75.
  EXPECT_FLOAT_EQ(_jug->Clip()->RateScale(), 1.25f);
  Cook("S2");
  RunFrames(1);
  EXPECT_FLOAT_EQ(_jug->Clip()->RateScale(), 1.75f);
  // S1 is freed while it waits for its turn, so its number has to leave the queue without a visit.
  Get<FoodPlace>("S1")->FreePlace();
  RunFrames(1);
  // Place 0 is being served and no longer counts as queued, so only 2 remains.
  EXPECT_EQ(_jug->Queue(), std::list<int>{2}) << "a place that stopped cooking is skipped";

  RunSeconds(0.5);
  EXPECT_EQ(_jug->CurrentPourPlace(), 0);
  EXPECT_NEAR(Get<Transform>("Flying")->Position().x, 200, 1);
  EXPECT_TRUE(Get<SceneObject>("Poured0")->IsActiveSelf()) << "shown once the first sequence ended";
  RunSeconds(0.8);
  EXPECT_TRUE(Get<SceneObject>("Poured2")->IsActiveSelf());
  // A visit to S1 would have shown its picture, so this confirms that the jug flew past it.
  EXPECT_FALSE(Get<SceneObject>("Poured1")->IsActiveSelf());
  // Brings the total to more than 2.3 seconds, past the two-second frying of S2, whose finished
  // food takes the picture away.
  RunSeconds(1);
  EXPECT_FALSE(Get<SceneObject>("Poured2")->IsActiveSelf()) << "the picture goes once the food is done";
  EXPECT_FALSE(_jug->IsBusy());
  EXPECT_TRUE(Get<SceneObject>("Resting")->IsActiveSelf());
  EXPECT_NEAR(Get<Transform>("Flying")->Position().x, 0, 1) << "home again";
}

// On the way home the jug holds one frame of its return sequence: the last for a negative frame, else the first,
// whichever frame is named.
TEST_F(ControllerPourTest, TheWayHomeHoldsTheFirstFrameOfTheReturnUnlessTheFrameIsNegative) {
  // Pairs each ReturnFrame setting with whether the first frame is expected. The setting 5 is the
  // telling case, as it is neither negative nor 0 and still gives frame 0.
  for (const auto& [frame, first] : {std::pair{"-1", false}, {"0", true}, {"5", true}}) {
    Spawn(Format("ReturnSequence='Idle' ReturnFrame='{0}'", frame));
    Cook("S0");
    VectorClip& clip = *_jug->Clip();
    // Waits for the return sequence to appear, for 120 frames at most, so that a jug which never
    // turns home fails the ASSERT below.
    for (int i = 0; i < 120 && clip.Sequence() != "Idle"; ++i) RunFrames(1);
    ASSERT_EQ(clip.Sequence(), "Idle") << frame;
    EXPECT_EQ(clip.CurrentFrame(), first ? 0 : clip.FrameCount() - 1) << frame;
    // Proves that frame 5 exists in the clip, so the result for that setting is not merely a
    // missing frame replaced by another.
    EXPECT_GT(clip.FrameCount(), 5);
    // The next round spawns objects with the same names and finds them by name, so the old jug and
    // machine have to be gone at once.
    Get<SceneObject>("Jug")->DestroyNow();
    Get<SceneObject>("Machine")->DestroyNow();
  }
}

TEST(PourSupportTest, QueueCupsAndSortingOrders) {
  // The queue still counts as playing after it has handed out its last sequence, because that one
  // has yet to run. Only the request that finds nothing ends it.
  Playing_Animation_Queue queue({"A"});
  EXPECT_EQ(queue.GetNextSequence(), "A");
  EXPECT_TRUE(queue.IsPlaying());
  EXPECT_EQ(queue.GetNextSequence(), "");
  EXPECT_FALSE(queue.IsPlaying());
}

class PourViewsTest : public KitchenStationsTest {};

TEST_F(PourViewsTest, CupsFollowTheirOwnWatcherAndOrdersFollowTheFrame) {
  AddFile("pour_test.clips.xml", PourClips);
  // The cup listens to watcher 4 on its own object, Lone has none to listen to, and the pot's
  // entry for frames 3 to 5 is placed before the general one for Pour. That order matters, as the
  // first matching entry is used.
  SpawnKitchen(R"(<Object name='Machine'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Object name='Cup'><FoodPlace/><PlaceFry/><Watcher_Cooking Id='4'/>
        <Cup_Dependent_Anim IdleObj='@Idle' AnimObj='@Anim' ResultObj='@Full' ResetIfFreePlaceFood='true' Place='@Cup'/>
        <Object name='Idle'/><Object name='Anim'/><Object name='Full'/></Object></Object>
      <Object name='Lone'><Cup_Dependent_Anim IdleObj='@LoneIdle'/><Object name='LoneIdle'/></Object>
      <Object name='Pot'><VectorClip Clips='pour_test' AutoPlay='false'/>
        <Sequence_Sorting_Order_Changer_Dependent_Clip Clip='@Pot:VectorClip'><Dependences>
          <Item Sequence='Pour' CheckFrame='true' MinFrame='3' MaxFrame='5' SortingLayer='7'/>
          <Item Sequence='Pour' SortingLayer='2'/></Dependences></Sequence_Sorting_Order_Changer_Dependent_Clip></Object>)");
  // Writes the three pictures as digits, 1 for shown, so one comparison proves both that the right
  // one is on and that the others are off.
  const auto shown = [&](const char* a, const char* b, const char* c) {
    return std::string(Get<SceneObject>(a)->IsActiveSelf() ? "1" : "0") +
           (Get<SceneObject>(b)->IsActiveSelf() ? "1" : "0") + (Get<SceneObject>(c)->IsActiveSelf() ? "1" : "0");
  };
  const Ref<Cup_Dependent_Anim> cup = Get<Cup_Dependent_Anim>("Cup");
  EXPECT_EQ(shown("Idle", "Anim", "Full"), "100");
  cup->StartAnim(3);
  EXPECT_EQ(shown("Idle", "Anim", "Full"), "100") << "another cup's id";
  cup->StartAnim(4);
  EXPECT_EQ(shown("Idle", "Anim", "Full"), "010");
  cup->StopAnim(4);
  EXPECT_EQ(shown("Idle", "Anim", "Full"), "001");
  // The place has to be filled before it can be emptied. Freeing it is what brings the cup back
  // from its full picture to the idle one.
  Get<FoodPlace>("Cup")->PlaceFood("Donut");
  Get<FoodPlace>("Cup")->FreePlace();
  EXPECT_EQ(shown("Idle", "Anim", "Full"), "100") << "an emptied place resets its cup";
  EXPECT_EQ(Get<Cup_Dependent_Anim>("Lone")->GetIdWatcher(), Cup_Dependent_Anim::NoWatcher);
  // Any id other than the cup's own has to be ignored, and for a cup without a watcher that
  // includes the very next number.
  Get<Cup_Dependent_Anim>("Lone")->StartAnim(Cup_Dependent_Anim::NoWatcher + 1);
  EXPECT_TRUE(Get<SceneObject>("LoneIdle")->IsActiveSelf());

  const Ref<Sequence_Sorting_Order_Changer_Dependent_Clip> changer =
      Get<Sequence_Sorting_Order_Changer_Dependent_Clip>("Pot");
  // Frames 3 and 5 are both inside the range, so its limits are inclusive, and frame 6 is the
  // first to fall through.
  EXPECT_EQ(changer->GetSortingOrder("Pour", 3), 7);
  EXPECT_EQ(changer->GetSortingOrder("Pour", 5), 7);
  EXPECT_EQ(changer->GetSortingOrder("Pour", 6), 2) << "the next matching entry";
  EXPECT_EQ(changer->GetSortingOrder("Tip", 4), 0) << "the clip's own order";

  // Every frame the clip is drawn at the order of where it is in its sequence.
  const Ref<VectorClip> pot = Get<VectorClip>("Pot");
  // Stops on a frame within the range of the first entry. The order is applied as a frame runs, so
  // one is needed before the check.
  pot->GoToAndStop("Pour", 4);
  RunFrames(1);
  EXPECT_EQ(pot->SortingOrder(), 7);
  pot->GoToAndStop("Tip", 4);
  RunFrames(1);
  // Tip has no entry, so the clip goes back to its own order and does not keep the 7 from before.
  EXPECT_EQ(pot->SortingOrder(), 0);
}

// The spoon is ruled by one counter that cooking machines and a swipe share. Here it goes to 2
// with both machines, 3 with the swipe, 1 when the machines are emptied, and 0 when the swipe
// ends, which shows the spoon.
TEST_F(PourViewsTest, TheSpoonShowsOnlyWhileNoMachineCooksAndNoSwipeIsUnderWay) {
  SpawnKitchen(R"(<Object name='Machine'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Object name='A'><FoodPlace/><PlaceFry/></Object><Object name='B'><FoodPlace/><PlaceFry/></Object></Object>
      <Object name='Table'><Table_Glaze_Spoon_On ICookings='@A:PlaceFry @B:PlaceFry' Spoon='@Spoon'/>
        <Object name='Spoon'/></Object>)");
  const Ref<Table_Glaze_Spoon_On> table = Get<Table_Glaze_Spoon_On>("Table");
  const auto spoon = [&] { return Get<SceneObject>("Spoon")->IsActiveSelf(); };
  Get<FoodPlace>("A")->PlaceFood("Dough");
  Get<FoodPlace>("B")->PlaceFood("Dough");
  RunFrames(1);
  EXPECT_FALSE(spoon());
  // Reports a change of state by hand. Overcooked must not lower the counter, because the food is
  // still in the machine.
  table->OnFoodChangedState(CookingStage::Overcooked);
  EXPECT_EQ(table->UseCounter(), 2) << "burning is still cooking";
  table->OnSwipeStart();
  Get<FoodPlace>("A")->FreePlace();
  RunFrames(1);
  Get<FoodPlace>("B")->FreePlace();
  RunFrames(1);
  EXPECT_FALSE(spoon()) << "the swipe still holds it";
  table->OnSwipeComplete(false);
  EXPECT_TRUE(spoon());
  // Ends a swipe that was never begun, so the counter drops below zero while the spoon stays as it
  // was.
  table->OnSwipeComplete(true);
  EXPECT_EQ(table->UseCounter(), -1);
  // Takes the counter from -1 up to 0. The spoon is already visible and remains so, as this start
  // does not bring the count to 1.
  table->OnSwipeStart();
  EXPECT_TRUE(spoon()) << "shown again only when the count comes back from 1 to 0";
}

}  // namespace
