/*
 * Drives a two-place grill through simulated time and checks which food and stage each place has,
 * how many overcooks are counted and which timers show. The fixture spawns the grill in a kitchen
 * scene and works out the burn time that the tests add to or subtract from. A test places food,
 * runs seconds or frames, fires booster or second-chance events, and then reads the result through
 * the small query helpers. Since time moves forward between checks, the order of the steps
 * matters: each wait counts from wherever the previous one left the clocks.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/grill.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A grill of two places: dough for the fryer's 2 s, a donut until it would burn, then burnt at once.
class GrillTest : public KitchenStationsTest {
 protected:
  /// `defs` are further elements of the definitions.
  explicit GrillTest(const std::string& defs = {}) : KitchenStationsTest(Region(2, Menu), defs) {
    // The references starting with @ name objects declared further down in the same markup, so a
    // renamed child must be renamed in the Grill element too. The timers sit beneath their places,
    // T1 under P1 and T2 under P2.
    SpawnKitchen(R"(<Object name='Grill'>
        <Grill FoodPlaces='@P1 @P2' GrillChefHelpImage='@Help'>
          <GrillStages>
            <Item FoodResultType='Dough' MachineType='Fryer'/>
            <Item FoodResultType='Donut' MachineType='Fryer' UseOvercookingTime='true' PlusPrevMachineTime='Fryer'/>
            <Item FoodResultType='Burnt' MachineType='Fryer' IsZeroTime='true'/>
          </GrillStages>
        </Grill>
        <Object name='P1'><FoodPlace/><Object name='T1'><Timer_Multi_State_Cooking/></Object></Object>
        <Object name='P2'><FoodPlace/><Object name='T2'><Timer_Multi_State_Cooking/></Object></Object>
        <Object name='Help'/>
      </Object>)");
    _grill = Get<Grill>("Grill");
    // The donut stage lasts for what is left of the overcook base after the cooking time. With a
    // base of 6 s and a cooking time of 2 s, that would be 4 s.
    _burnTime = Level().GetCurOvercookBaseTime("Fryer").Sec() - Level().GetCookingTimeWithoutBooster("Fryer").Sec();
  }

  // An empty place gives an empty string, so results can be joined and compared at once:
  // "DonutDonut" is either food plus stage of one place, or the food of both places.
  std::string Holds(std::string_view place) {
    const Ref<Food>& food = Get<FoodPlace>(place)->Food();
    return food ? food->Type : "";
  }
  // Differs from the food on the place once the stages have run out: the stage name is then empty
  // while the food remains.
  std::string StageOf(std::string_view place) { return _grill->CurrentStage(*Get<FoodPlace>(place)).FoodResultType; }
  // The count belongs to the whole kitchen, so two places burning together raise it by two.
  static int Overcooks() { return Starter_Kitchen::Instance()->CurrentState().OvercookCount; }
  // Tests for a scale of exactly 1, so a timer that is still growing or shrinking counts as not
  // shown.
  static bool TimerShown(std::string_view timer) { return Get<Transform>(timer)->LocalScale().x == 1; }

  Ref<Grill> _grill;
  float _burnTime = 0;
};

TEST_F(GrillTest, AFoodGoesThroughEveryStageAndBurnsOnceTheLastTimeRunsOut) {
  EXPECT_GT(_burnTime, 0) << "the overcook base minus the cooking time";
  EXPECT_EQ(_grill->GrillStages[1].CookingTime(), _burnTime);
  EXPECT_EQ(_grill->GrillStages[2].CookingTime(), 0);

  const Ref<Food> dough = Cooking().TryCreateFoodByType("Dough");
  Get<FoodPlace>("P1")->PlaceFood(dough);
  EXPECT_EQ(Get<FoodPlace>("P1")->Food(), dough) << "the first stage's own food stays on the place";
  Get<FoodPlace>("P2")->PlaceFood("Sugar");
  EXPECT_EQ(Holds("P2"), "Dough") << "any other food is swapped for the first stage's";

  // The waits straddle the 2 s boundary: 1.9 s is still dough, 2.1 s is donut. The next two end at
  // 1.9 s and 2.2 s plus the burn time, either side of the moment of burning.
  RunSeconds(1.9);
  EXPECT_EQ(Holds("P1"), "Dough");
  RunSeconds(0.2);
  EXPECT_EQ(Holds("P1") + StageOf("P1"), "DonutDonut");
  RunSeconds(_burnTime - 0.2f);
  EXPECT_EQ(Holds("P1"), "Donut");
  EXPECT_EQ(Overcooks(), 0);
  RunSeconds(0.3);
  EXPECT_EQ(Holds("P1"), "Burnt");
  EXPECT_EQ(Overcooks(), 2) << "both places burnt and were counted";
  RunFrames(1);
  EXPECT_EQ(StageOf("P1"), "") << "the zero-time stage ends in the next frame";
  EXPECT_EQ(Holds("P1"), "Burnt") << "the food stays once the stages are over";

  Get<FoodPlace>("P1")->FreePlace();
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  EXPECT_EQ(StageOf("P1"), "Dough") << "a new cooking begins";
}

TEST_F(GrillTest, PauseStopsTheClocksAndTheDebugSpeedDoesNot) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  Controller_Pause::Instance()->PauseBy(this);
  // Far longer than the 2 s of cooking, so a clock that ran during the pause would have changed
  // the dough.
  RunSeconds(5);
  EXPECT_EQ(Holds("P1"), "Dough");
  Controller_Pause::Instance()->UnpauseBy(this);
  Controller_Pause::Instance()->TimeScale();
  // At ten times the speed this second would count as 10 s and finish the dough. The grill counts
  // 1 s, and the 1.1 s that follow bring it to 2.1 s.
  RunSeconds(1);
  EXPECT_EQ(Holds("P1"), "Dough") << "ten times the speed elsewhere, the grill's own here";
  RunSeconds(1.1);
  EXPECT_EQ(Holds("P1"), "Donut");
}

TEST_F(GrillTest, BoostersJumpRestartAndHoldStages) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  // Halfway through the 2 s, so the donut seen next comes from the booster and not from the clock.
  RunSeconds(1);
  // The chef's help moves what is in the first stage on to the second, and starts new food there.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::ChefHelping));
  EXPECT_EQ(Holds("P1") + StageOf("P1"), "DonutDonut");
  // No second event is fired: while the booster is current, placing the food is enough to make it
  // jump.
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EXPECT_EQ(Holds("P2"), "Donut");

  // A second chance restarts every clock: the donuts burn a whole burn time later.
  RunSeconds(_burnTime - 0.5f);
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  // Were the burn time 4 s, the two waits would total 7 s and burn the donuts, but the restarted
  // clocks stand at 3.5 s.
  RunSeconds(_burnTime - 0.5f);
  EXPECT_EQ(Holds("P1") + Holds("P2"), "DonutDonut");

  // Not-overcook holds both places, even after the booster ends, until new food starts on them.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::NotOvercook));
  EXPECT_TRUE(_grill->IsHeld(*Get<FoodPlace>("P1")));
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::NotOvercook));
  RunSeconds(_burnTime * 2);
  EXPECT_EQ(Holds("P1") + Holds("P2"), "DonutDonut");
  EXPECT_EQ(Overcooks(), 0);
}

TEST_F(GrillTest, UnderNotOvercookRawFoodStillCooksAndThenWaits) {
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  // Fired before any food is placed, so the hold has to take effect later, when the place enters
  // its second stage.
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::NotOvercook));
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  EXPECT_FALSE(_grill->IsHeld(*Get<FoodPlace>("P1"))) << "nothing burns in the first stage";
  RunSeconds(2.1);
  EXPECT_EQ(Holds("P1"), "Donut") << "cooked, and held before it can burn";
  EXPECT_TRUE(_grill->IsHeld(*Get<FoodPlace>("P1")));
  RunSeconds(_burnTime * 2);
  EXPECT_EQ(Holds("P1"), "Donut");
  EXPECT_EQ(Overcooks(), 0);
}

TEST_F(GrillTest, TheFreezeHoldsOnlyTheThirdStage) {
  // Without the zero-time flag this stage takes the fryer's 2 s, which gives the freeze something
  // to hold. The stage appended after it shows when the third has ended.
  _grill->GrillStages[2] = {.FoodResultType = "Burnt", .MachineType = "Fryer"};
  _grill->GrillStages.push_back({.FoodResultType = "Sugar", .MachineType = "Fryer", .IsZeroTime = true});
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  // Ends 0.1 s into the third stage, since the first two take 2 s plus the burn time.
  RunSeconds(2.1f + _burnTime);
  ASSERT_EQ(StageOf("P1"), "Burnt");
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::Freeze));
  // Long enough for both places to move on: P1 has 1.9 s left and P2 needs 2 s. Only P2 advances,
  // as P1 is in the third stage.
  RunSeconds(2.2);
  EXPECT_EQ(StageOf("P1") + StageOf("P2"), "BurntDonut") << "the second place went on";
  EventManager::Fire(Booster_StateChange::Deactivate(BoosterName::Freeze));
  RunSeconds(2.2);
  EXPECT_EQ(Holds("P1"), "Sugar");
}

TEST_F(GrillTest, SwitchedOffItStillStartsFoodOnItsPlacesButItsClocksWait) {
  _grill->SetEnabled(false);
  Get<FoodPlace>("P1")->PlaceFood("Sugar");
  EXPECT_EQ(Holds("P1") + StageOf("P1"), "DoughDough") << "placements are heard until the grill is destroyed";
  RunSeconds(3);
  EXPECT_EQ(Holds("P1"), "Dough");
  _grill->SetEnabled(true);
  RunSeconds(2.1);
  EXPECT_EQ(Holds("P1"), "Donut");
}

// A place's timer shows from the moment food starts on it; once the stages are over it keeps what it showed, even
// when the food is taken off, until new food starts.
TEST_F(GrillTest, APlacesTimerShowsWhileItCooksAndStaysAsItWasOnceTheStagesAreOver) {
  EXPECT_FALSE(TimerShown("T1") || TimerShown("T2")) << "hidden as the scene starts";
  EXPECT_EQ(Get<Transform>("Help")->LocalScale().x, 0);
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  EXPECT_TRUE(TimerShown("T1"));
  EXPECT_FALSE(TimerShown("T2"));
  RunSeconds(2.1f + _burnTime);
  RunFrames(1);
  ASSERT_EQ(Holds("P1") + StageOf("P1"), "Burnt");
  Get<FoodPlace>("P1")->FreePlace();
  // These frames give the grill the chance to notice the empty place. It has no running stage, so
  // its timer is left alone, unlike P2 below, which is emptied halfway through cooking.
  RunFrames(2);
  EXPECT_TRUE(TimerShown("T1")) << "a place in the empty stage is passed over";

  // Food taken off in mid-stage ends the cooking and hides the timer.
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  RunSeconds(1);
  Get<FoodPlace>("P2")->FreePlace();
  RunFrames(1);
  EXPECT_FALSE(TimerShown("T2"));
  EXPECT_EQ(StageOf("P2"), "");
}

// A held place is let go by new food; the chef's help flies its picture to the place and shrinks it away again.
TEST_F(GrillTest, NewFoodLetsAHeldPlaceGoAndTheChefsHelpFliesToItsPlace) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  RunSeconds(2.1);
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::NotOvercook));
  ASSERT_TRUE(_grill->IsHeld(*Get<FoodPlace>("P1")));
  EXPECT_FALSE(TimerShown("T1")) << "a held place hides its timer";
  Get<FoodPlace>("P1")->FreePlace();
  RunFrames(1);
  // The booster is still active here. The place is released because new food puts it back in the
  // first stage, which is not held.
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  EXPECT_FALSE(_grill->IsHeld(*Get<FoodPlace>("P1")));
  EXPECT_TRUE(TimerShown("T1"));

  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EXPECT_EQ(StageOf("P2"), "Donut");
  // Checked before any frame has run, so the picture is already at the place when the placement
  // returns.
  EXPECT_EQ(Get<Transform>("Help")->Position(), Get<Transform>("P2")->Position());
  RunSeconds(0.3);
  // A loose bound, because the shaking keeps the scale from settling on one value.
  EXPECT_GT(Get<Transform>("Help")->LocalScale().x, 0.5f) << "grown and shaking";
  RunSeconds(0.7);
  EXPECT_EQ(Get<Transform>("Help")->LocalScale().x, 0) << "gone after a second";
}

// A second chance restarts the first stage too; a grill of one stage has no second to jump to, and one of two
// stages nothing for the freeze to hold.
TEST_F(GrillTest, ASecondChanceRestartsTheFirstStageAndShortListsJumpAndHoldNothing) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  RunSeconds(1.5);
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  // Three seconds have passed in all, but the clock reads 1.5 s since the restart. Another 0.6 s
  // takes it to 2.1 s and past the boundary.
  RunSeconds(1.5);
  EXPECT_EQ(Holds("P1"), "Dough") << "its clock began again";
  RunSeconds(0.6);
  EXPECT_EQ(Holds("P1"), "Donut");

  // P1 is in the second stage, which survives the cut. With no third stage to follow, it ends with
  // the donut still in place.
  _grill->GrillStages.resize(2);
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::Freeze));
  RunSeconds(_burnTime + 0.1f);
  EXPECT_EQ(StageOf("P1"), "") << "the freeze held nothing and the list ran out";
  EXPECT_EQ(Holds("P1"), "Donut");

  // Cut down only after P1 has run out of stages, so no place is in a stage that gets removed.
  _grill->GrillStages.resize(1);
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EXPECT_EQ(StageOf("P2"), "Dough") << "no second stage to jump to";
  EXPECT_EQ(Overcooks(), 0);
}

TEST_F(GrillTest, AGrillMissingItsStagesPlacesOrPictureSaysSoBehindTheDebugGate) {
  _grill->Validate();
  EXPECT_TRUE(TakeErrors().empty());
  // The reference stays cleared for the rest of the test, so the same fault is silent with the
  // gate closed and reported once it is open.
  _grill->GrillChefHelpImage = {};
  _grill->Validate();
  EXPECT_TRUE(TakeErrors().empty()) << "only behind the debug gate";
  Configs::Current().EnableDebugGUI = true;
  _grill->Validate();
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Kitchen: Grill. Wrong description! (Grill on Stations/Grill)"});
  // Reached even if the check above fails, since EXPECT does not end the test, so the shared
  // setting is put back either way.
  Configs::Current().EnableDebugGUI = false;
}

/// The grill during a lesson about it.
class GrillLessonTest : public GrillTest {
 protected:
  // The lesson waits for the donut at step 0 and the burnt food at step 1. The closing step gives
  // the index a value of 2 to rest on.
  GrillLessonTest()
      : GrillTest(R"(<tutorials><tutorial name='Grilling' region='(Paris,0)'><step event='fry_food' param='Donut'/>
          <step event='fry_food' param='Burnt'/><step event='done'/></tutorial></tutorials>)") {}
};

// Each stage that begins tells the lesson its food; the chef's help waits while a lesson runs.
TEST_F(GrillLessonTest, EachStageTellsTheLessonItsFoodAndTheChefsHelpWaitsForTheLesson) {
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("Grilling"));
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  EXPECT_EQ(StageOf("P1"), "Dough") << "no help during a lesson";
  // The dough stage has already begun by now, but it matches no step, so the index moves by one
  // for the donut alone.
  RunSeconds(2.1);
  EXPECT_EQ(tutorial.CurStepIndex(), 1) << "the donut was told";
  RunSeconds(_burnTime);
  EXPECT_EQ(tutorial.CurStepIndex(), 2) << "and then the burnt one";
}
}  // namespace
