/*
 * Presses the stage buttons of a board through OnTap and checks when a press applies, waits, is
 * refused or locks the board. Right presses raise the tap count in stage order, and the last has
 * the Result placer fill the output; a wrong press that counts puts spoilt food in the Wrong
 * place. Freeing those places lets the board start over on a later frame, which is why the tests
 * follow FreePlace with RunFrames. The lesson fixture adds a tutorial that hears the same presses.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/combiner_taps.h"
#include "cooking/kitchen/taps/mover_state_path.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Three stages; each right press plays its mover and keeps the buttons off for half a second.
class TapSequenceTest : public KitchenStationsTest {
 protected:
  using KitchenStationsTest::KitchenStationsTest;

  // Builds the board and fetches _board. Result fills O1, which is also the one place in the
  // board's CheckGroup, so freeing O1 is what tells the board its result was taken. The hand's
  // path takes 0 + 0.2 + 0.2 = 0.4 seconds, within the LockTime of 0.5. Without anims the
  // StageAnims element is left out altogether.
  void Spawn(bool wrongCounts, bool anims = true) {
    const std::string animList = anims ? R"(<StageAnims><Item Anim='@Hand' LockTime='0.5'/></StageAnims>)" : "";
    SpawnKitchen(std::string(R"(<Object name='Board'><Sequence_Tap StageButtons='@B1 @B2 @B3' StageObjs='@S1 @S2 @S3'
          CheckGroup='@Out' WrongPlace='@Wrong' WrongPlacer='@Spoil' CorrectSeqAction='@Result.TryPlaceFood' )") +
                 (wrongCounts ? "IsTapWrongPlace='true'" : "") + ">" + animList + R"(</Sequence_Tap>
        <Object name='B1'><Button/></Object><Object name='B2'><Button/></Object><Object name='B3'><Button/></Object>
        <Object name='S1'/><Object name='S2'/><Object name='S3'/>
        <Object name='Up'/><Object name='Down' at='0 40'/>
        <Object name='Hand'><Mover_State_Path Waypoints='@../Up @../Down @../Up' WaypointDuration='0 0.2 0.2'
          MoveEase='OutQuad' Looped='false' PlayOnStart='false' Local='true' TeleportToStart='true'/></Object></Object>
      <Object name='Out'><Group_Food_Place Places='@O1'/><Object name='O1'><FoodPlace/></Object></Object>
      <Object name='Wrong'><FoodPlace/></Object>
      <Object name='Result'><FoodPlacer FoodType='Icing' Places='@O1'/></Object>
      <Object name='Spoil'><FoodPlacer FoodType='Burnt' Places='@Wrong'/></Object>)");
    _board = Get<Sequence_Tap>("Board");
  }

  // Set by Spawn and not by SetUp, so a test must call Spawn before using it.
  Ref<Sequence_Tap> _board;
};

TEST_F(TapSequenceTest, ARightPressAppliesOnceItsAnimationHasPlayed) {
  Spawn(false);
  _board->OnTap(0);
  EXPECT_EQ(_board->TapCount(), 0) << "waits for the animation";
  EXPECT_FALSE(Get<Button>("B2")->Interactable());
  // Halfway through the 0.2 second leg from Up to Down, whose local y is 40.
  RunSeconds(0.1);
  EXPECT_GT(Get<Transform>("Hand")->LocalPosition().y, 1) << "the hand moves";
  // Brings the total to 0.6 seconds, past the lock of 0.5, so the press has applied by now.
  RunSeconds(0.5);
  EXPECT_EQ(_board->TapCount(), 1);
  EXPECT_TRUE(Get<Button>("B2")->Interactable());
  EXPECT_TRUE(Get("S1")->IsActiveSelf());

  const Transform& third = Get<Button>("B3")->GetTransform();
  // One press has applied, so stage 1 is due and stage 2 is wrong. IsTapWrongPlace is not set
  // here, so the board stays as it was.
  _board->OnTap(2);
  RunSeconds(0.1);
  EXPECT_NE(third.LocalScale(), Vector3::All(1)) << "but its button wobbles";
  RunSeconds(0.5);
  EXPECT_EQ(third.LocalScale(), Vector3::All(1));
  EXPECT_EQ(_board->TapCount(), 1) << "a wrong press that does not count neither animates nor applies";
  EXPECT_FALSE(Get<FoodPlace>("Wrong")->IsBusy());

  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  // No time runs between these two presses, so each must apply inside its own call for the
  // sequence to finish.
  _board->OnTap(1);
  _board->OnTap(2);
  EXPECT_TRUE(Get<FoodPlace>("O1")->IsBusy()) << "with the chef's help presses apply at once";
  EXPECT_TRUE(_board->IsReady());
  // Stage 0 would be the right press on an empty board; only the result still lying on O1 holds it
  // back.
  _board->OnTap(0);
  EXPECT_EQ(_board->TapCount(), 0) << "presses wait while the result is on the board";
  RunSeconds(0.1);
  EXPECT_NE(Get<Button>("B1")->GetTransform().LocalScale(), Vector3::All(1)) << "and say so";
}

TEST_F(TapSequenceTest, WrongPressesAnimateWhenTheyCountAndApplyAtOnceWithoutAnimations) {
  Spawn(true);
  _board->OnTap(2);
  EXPECT_FALSE(Get<FoodPlace>("Wrong")->IsBusy());
  // Longer than the 0.5 second lock, after which the wrong press fills the Wrong place and locks
  // the board.
  RunSeconds(0.6);
  EXPECT_TRUE(Get<FoodPlace>("Wrong")->IsBusy() && _board->IsLocked());

  Spawn(true, false);
  _board->OnTap(1);
  EXPECT_TRUE(_board->IsLocked()) << "no animations: at once";
}

// The board starts over once its result is taken, or once the spoilt food of a wrong press is.
TEST_F(TapSequenceTest, TheBoardStartsOverOnceItsResultOrItsSpoiltFoodIsTaken) {
  Spawn(true, false);
  // Without animations each press applies inside OnTap, so all three stages pass without running a
  // frame.
  for (int i = 0; i < 3; ++i) _board->OnTap(i);
  ASSERT_TRUE(_board->IsReady());
  RunFrames(1);
  EXPECT_TRUE(Get("S3")->IsActiveSelf()) << "the result still lies there";
  Get<FoodPlace>("O1")->FreePlace();
  RunFrames(1);
  EXPECT_FALSE(_board->IsReady());
  EXPECT_FALSE(Get("S1")->IsActiveSelf() || Get("S3")->IsActiveSelf());

  _board->OnTap(0);
  // Stage 1 is due after the first press, so this one is wrong and locks the board with the count
  // still at 1.
  _board->OnTap(2);
  ASSERT_TRUE(_board->IsLocked());
  // This is the stage that was due, so only the lock can be what refuses it.
  _board->OnTap(1);
  EXPECT_EQ(_board->TapCount(), 1) << "a locked board takes no press";
  Get<FoodPlace>("Wrong")->FreePlace();
  RunFrames(1);
  EXPECT_FALSE(_board->IsLocked());
  EXPECT_EQ(_board->TapCount(), 0);
  EXPECT_FALSE(Get("Wrong")->IsActiveSelf()) << "the wrong place is put away";
}

// A board of two results shows its end state once one of them is taken, and starts over once both are.
TEST_F(TapSequenceTest, OneResultLeftShowsTheEndStateUntilItTooIsTaken) {
  SpawnKitchen(R"(<Object name='Board'><Sequence_Tap StageButtons='@B1 @B2' StageObjs='@S1 @S2' StageEndObjs='@End'
        CheckGroup='@Out' WrongPlace='@Wrong' WrongPlacer='@Spoil' CorrectSeqAction='@Result.TryPlaceFood'/>
      <Object name='B1'><Button/></Object><Object name='B2'><Button/></Object>
      <Object name='S1'/><Object name='S2'/><Object name='End'/></Object>
    <Object name='Out'><Group_Food_Place Places='@O1 @O2'/><Object name='O1'><FoodPlace/></Object>
      <Object name='O2'><FoodPlace/></Object></Object>
    <Object name='Wrong'><FoodPlace/></Object>
    <Object name='Result'><FoodPlacer FoodType='Icing' Type='AllByStep' Places='@O1 @O2'/></Object>
    <Object name='Spoil'><FoodPlacer FoodType='Burnt' Places='@Wrong'/></Object>)");
  const Ref<Sequence_Tap> board = Get<Sequence_Tap>("Board");
  // The markup does not make End inactive, so the board itself has to hide it.
  RunFrames(1);
  EXPECT_FALSE(Get("End")->IsActiveSelf());
  board->OnTap(0);
  board->OnTap(1);
  RunFrames(1);
  EXPECT_FALSE(Get("End")->IsActiveSelf()) << "both results still lie there";
  EXPECT_TRUE(Get("S2")->IsActiveSelf());
  // With O1 free and O2 still busy, End replaces the stage objects; freeing O2 as well hides End
  // again.
  Get<FoodPlace>("O1")->FreePlace();
  RunFrames(1);
  EXPECT_TRUE(Get("End")->IsActiveSelf());
  EXPECT_FALSE(Get("S1")->IsActiveSelf() || Get("S2")->IsActiveSelf());
  Get<FoodPlace>("O2")->FreePlace();
  RunFrames(1);
  EXPECT_FALSE(Get("End")->IsActiveSelf());
}

/// The same board, with a lesson that waits for three additions to the pan.
class TapSequenceLessonTest : public TapSequenceTest {
 protected:
  // The serve step comes after the three additions, so the lesson still has a step to rest on,
  // index 3, once they have been heard.
  TapSequenceLessonTest()
      : TapSequenceTest(Region(2, Menu), R"(<tutorials><tutorial name='Pan' region='(Paris,0)'>
          <step event='pan_add_food'/><step event='pan_add_food'/><step event='pan_add_food'/><step event='serve'/>
          </tutorial></tutorials>)") {}
};

// Each right press tells the lesson; the board's own events fire once each: done after the third press, failed at a
// wrong one.
TEST_F(TapSequenceLessonTest, EachRightPressTellsTheLessonAndTheBoardSaysDoneOnceOrFailed) {
  Spawn(true, false);
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("Pan"));
  int done = 0, failed = 0;
  // The markup already ties TryPlaceFood to this event; the counter is added beside it. Both
  // counters are captured by reference, so they count only while this test body runs.
  _board->CorrectSeqAction.Add({this, [&done] { ++done; }});
  _board->WrongSeqAction.Add({this, [&failed] { ++failed; }});
  _board->OnTap(0);
  _board->OnTap(1);
  EXPECT_EQ(done, 0);
  _board->OnTap(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tutorial.CurStepIndex(), 3) << "three additions heard";
  EXPECT_EQ(failed, 0);

  // The board takes no press while its result lies there, so O1 must be freed and a frame run
  // before the wrong press can register.
  Get<FoodPlace>("O1")->FreePlace();
  RunFrames(1);
  // The board has started over and expects stage 0, so stage 1 is wrong.
  _board->OnTap(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(tutorial.CurStepIndex(), 3) << "a wrong press adds nothing";
  TakeErrors();
}

TEST_F(TapSequenceTest, AMissingWiringIsNamed) {
  Spawn(true);
  EXPECT_TRUE(_board->CheckDescription());
  _board->WrongPlacer = nullptr;
  EXPECT_FALSE(_board->CheckDescription());
  // Taken after both checks, so a single error also shows that the first, passing check logged
  // none.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Sequence_Tap: Wrong description!"), std::string::npos);
}

}  // namespace
