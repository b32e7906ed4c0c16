/*
 * Drives a frying pan with two slots through its heat zones and checks what its slots, output
 * places and marker objects show at each point. The fixture's constructor builds the kitchen and
 * finds the pan, so each test starts with a cold, empty pan and turns the heat with
 * HighTemperature or LowTemperature. Game time advances only through RunFrames and RunSeconds, and
 * results are read after it has passed. Tests about burning first call FillEverything, because
 * cooked food burns only when it has nowhere to go. PanLessonTest adds a tutorial to the same
 * kitchen and follows its step index.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/placer_timer_cooking.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A pan of two slots on the fryer's record, whose heat scale is the default 0 to 12 with green from 3 to 8. Dough
/// fries into donuts in 2 s; donuts go out to four places, and a burnt pan shows a scraper when tapped.
class TemperaturePanTest : public KitchenStationsTest {
 protected:
  /// `defs` are further elements of the definitions, such as a lesson.
  explicit TemperaturePanTest(const std::string& defs = {}) : KitchenStationsTest(Region(2, Menu), defs) {
    // The input and burn placers share the slots S1 and S2, so burnt food takes the place of what
    // was frying there. Out has four places for two slots: two batches can leave, and the third
    // stays in the pan.
    SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer'/>
        <Object name='Pan'><Placer_Timer_Cooking InputPlacers='@In' FryPlaces='@S1 @S2' EndPlacers='@Out'
          BurnPlacers='@Burn' Action='@Scraper.SetActive(true)' YellowObject='@Cold' GreenObject='@Good'
          RedObject='@Hot' BlackObject='@Black' FoodNorm='@Fine' FoodBurn='@Charred'/>
          <Object name='S1'><FoodPlace/><PlaceFry/></Object><Object name='S2'><FoodPlace/><PlaceFry/></Object>
          <Object name='In'><FoodPlacer FoodType='Dough' Type='AllByStep' Places='@S1 @S2'/></Object>
          <Object name='Burn'><FoodPlacer FoodType='Burnt' Type='AllByStep' Places='@S1 @S2'/></Object>
          <Object name='Out'><FoodPlacer FoodType='Donut' Places='@O1 @O2 @O3 @O4'/></Object>
          <Object name='Cold'/><Object name='Good'/><Object name='Hot'/><Object name='Black'/>
          <Object name='Fine'/><Object name='Charred'/>
          <Object name='Scraper' active='false'/>
        </Object>
        <Object name='O1'><FoodPlace/></Object><Object name='O2'><FoodPlace/></Object>
        <Object name='O3'><FoodPlace/></Object><Object name='O4'><FoodPlace/></Object>
      </Object>)");
    _pan = Get<Placer_Timer_Cooking>("Pan");
  }

  // An empty place gives an empty string, so comparing with "" checks that nothing lies there.
  std::string Holds(std::string_view place) {
    const Ref<Food>& food = Get<FoodPlace>(place)->Food();
    return food ? food->Type : "";
  }
  // The count belongs to the whole kitchen's state, not to this pan.
  static int Overcooks() { return Starter_Kitchen::Instance()->CurrentState().OvercookCount; }
  // Reads the object's own active flag, whatever the state of its parents.
  bool Shown(std::string_view name) { return Get<Transform>(name)->GetObject().IsActiveSelf(); }

  /// Heats until the output is full and both slots hold donuts that cannot leave.
  void FillEverything() {
    // Waiting for O4 alone would stop too early, since the third batch must also be cooked before
    // it can burn. The limit of 1200 frames turns a pan that never fills into a failed assertion
    // instead of an endless loop.
    _pan->HighTemperature();
    const auto stuck = [this] { return Get<FoodPlace>("O4")->IsBusy() && _pan->HasReadyFood(); };
    for (int frame = 0; frame < 1200 && !stuck(); ++frame) RunFrames(1);
    ASSERT_EQ(Holds("O4"), "Donut") << "two batches went out before the third had to stay";
    ASSERT_TRUE(_pan->HasReadyFood());
  }

  Ref<Placer_Timer_Cooking> _pan;
};

TEST_F(TemperaturePanTest, AColdPanWaitsAndAWarmOneBakesBatchAfterBatch) {
  EXPECT_TRUE(_pan->CheckDescription());
  EXPECT_EQ(_pan->Temperature(), 0);
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Yellow);
  EXPECT_TRUE(_pan->IsCooking());
  // These two seconds pass without heat, as long as a batch takes to fry, so the empty slot shows
  // that cold slots aren't filled.
  RunSeconds(2);
  EXPECT_EQ(Holds("S1"), "") << "nothing is placed while cold";
  EXPECT_TRUE(Shown("Cold"));

  _pan->HighTemperature();
  // Green begins at 3, so 3.2 s of heating ends just inside it, with the first dough newly placed.
  RunSeconds(3.2);
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Green);
  EXPECT_TRUE(Shown("Good"));
  EXPECT_FALSE(Shown("Cold"));
  EXPECT_EQ(Holds("S1"), "Dough");
  EXPECT_EQ(Holds("S2"), "Dough");

  // This makes 8.1 s of heating. With the first dough in at about 3 s, batches finish near 5 s and
  // 7 s, and the third would need until about 9 s.
  RunSeconds(4.9);
  EXPECT_FLOAT_EQ(_pan->Temperature(), _pan->MaxGreen() - 0.1f) << "without cooked food the heat stays in the band";
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Green);
  EXPECT_EQ(Holds("O3"), "Donut") << "two batches went out, a donut for each slot";
  EXPECT_EQ(Holds("O4"), "Donut");
  EXPECT_EQ(Holds("S1"), "Dough") << "and the third bakes";
}

TEST_F(TemperaturePanTest, CookedFoodThatCannotLeaveHoldsOnceThenBurnsAndIsReportedOnce) {
  FillEverything();
  // The heat is set to exactly MaxGreen on its first pass, so comparing floats with == and != is
  // sound here.
  for (int frame = 0; frame < 60 && _pan->Temperature() != _pan->MaxGreen(); ++frame) RunFrames(1);
  EXPECT_EQ(_pan->Temperature(), _pan->MaxGreen()) << "the first pass over the band snaps back";
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Green);
  RunFrames(1);
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Red);
  EXPECT_TRUE(Shown("Hot"));
  EXPECT_TRUE(Shown("Fine") && !Shown("Charred")) << "the full pan's food still looks fine";

  // Long enough to climb from the green limit of 8 to the point where the food burns.
  RunSeconds(4.5);
  EXPECT_EQ(Holds("S1"), "Burnt");
  EXPECT_EQ(Holds("S2"), "Burnt");
  EXPECT_EQ(Overcooks(), 1);
  EXPECT_FALSE(_pan->IsCooking());
  EXPECT_TRUE(Shown("Black") && !Shown("Hot"));
  EXPECT_TRUE(Shown("Charred") && !Shown("Fine"));
  RunSeconds(2);
  EXPECT_EQ(Overcooks(), 1) << "burnt food that stays is not counted again";

  _pan->HighTemperature();
  EXPECT_FALSE(_pan->IsCooking()) << "a burnt pan refuses heat";
  // A tap on the burnt pan runs its Action, which shows the scraper, and drops the heat to zero.
  _pan->Tap();
  EXPECT_TRUE(Shown("Scraper"));
  EXPECT_EQ(_pan->Temperature(), 0);
}

TEST_F(TemperaturePanTest, TheNoOvercookBoosterStopsAtRed) {
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  FillEverything();
  // Six seconds is more than the 4.5 s that burn the same full pan without the booster.
  RunSeconds(6);
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Red);
  EXPECT_EQ(Holds("S1"), "Donut");
  EXPECT_EQ(Overcooks(), 0);
}

TEST_F(TemperaturePanTest, ACoolingPanLosesItsFoodOnceCold) {
  _pan->HighTemperature();
  // Heating stops just above the green limit of 3, so one second of cooling is enough to fall back
  // to yellow. The dough hasn't had its 2 s by then, and the empty O1 shows that it didn't leave
  // as a donut.
  RunSeconds(3.5);
  ASSERT_EQ(Holds("S1"), "Dough");
  _pan->LowTemperature();
  RunSeconds(1);
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Yellow);
  EXPECT_EQ(Holds("S1"), "") << "food on a cold pan is lost";
  EXPECT_EQ(Holds("O1"), "");
}

TEST_F(TemperaturePanTest, ASecondChanceEmptiesThePanWhichWaitsForHeat) {
  FillEverything();
  RunSeconds(5);
  ASSERT_EQ(Holds("S1"), "Burnt");
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  EXPECT_EQ(Holds("S1"), "");
  EXPECT_EQ(_pan->Temperature(), 0);
  // The pan stays idle after the reset: a second passes without cooking, and only StartCooking
  // sets it going again.
  RunSeconds(1);
  EXPECT_FALSE(_pan->IsCooking());
  _pan->StartCooking();
  RunFrames(2);
  EXPECT_TRUE(_pan->IsCooking());
  EXPECT_EQ(_pan->Zone(), ZoneCooking::Yellow);
}

// A burnt pan tapped without a scraper to show keeps its heat and stays stopped.
TEST_F(TemperaturePanTest, WithoutAnActionATapOnABurntPanDoesNothing) {
  FillEverything();
  RunSeconds(5);
  ASSERT_EQ(Holds("S1"), "Burnt");
  // Emptying the call list leaves the pan with no action to run, and then the tap must not reset
  // the heat either.
  _pan->Action.StoredValue().Calls.clear();
  const float hot = _pan->Temperature();
  // Without heat left, the comparison after the tap would also hold for a pan that had been reset
  // to zero.
  ASSERT_GT(hot, 0);
  _pan->Tap();
  EXPECT_EQ(_pan->Temperature(), hot);
  EXPECT_FALSE(_pan->IsCooking());
  EXPECT_FALSE(Shown("Scraper"));
}

/// A lesson that follows the pan: heat asked for, food coming out, food about to burn, heat lowered.
class PanLessonTest : public TemperaturePanTest {
 protected:
  // The steps are counted from 0 and advance in this order. Heat is asked for twice, first on a
  // working pan and last on a burnt one.
  PanLessonTest()
      : TemperaturePanTest(R"xml(<tutorials><tutorial name="Pan" region="(Paris,0)">
          <step event="pan_higher_temp"/><step event="pan_start_spawn_food"/><step event="pan_start_burn_food"/>
          <step event="pan_lower_temp"/><step event="pan_higher_temp"/></tutorial></tutorials>)xml") {}
};

// The lessons of a pan step on what the player does to its heat and on the moments its food comes and is about to
// burn; a burnt pan that refuses heat still tells the lesson it was asked.
TEST_F(PanLessonTest, ThePansMomentsAreItsLessonsEvents) {
  Controller_Tutorial& lesson = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lesson.TryBeginTutorial("Pan"));
  FillEverything();
  EXPECT_EQ(lesson.CurStepIndex(), 2) << "heat asked for, food on its way";
  // The warning of burning comes as the pan turns red, before the food is burnt, and moves the
  // lesson from step 2 to 3.
  for (int frame = 0; frame < 120 && _pan->Zone() != ZoneCooking::Red; ++frame) RunFrames(1);
  EXPECT_EQ(lesson.CurStepIndex(), 3);
  RunSeconds(5);
  ASSERT_EQ(Holds("S1"), "Burnt");
  _pan->LowTemperature();
  EXPECT_EQ(lesson.CurStepIndex(), 4);
  _pan->HighTemperature();
  EXPECT_FALSE(_pan->IsCooking());
  EXPECT_TRUE(lesson.IsTutorialFinished("Pan"));
}

TEST_F(TemperaturePanTest, UnevenListsAreAWrongDescription) {
  // The pan keeps its input and end placers but has no burn placer to match them.
  _pan->BurnPlacers.clear();
  EXPECT_FALSE(_pan->CheckDescription());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Placer_Timer_Cooking: Wrong description"), std::string::npos);
}

}  // namespace
