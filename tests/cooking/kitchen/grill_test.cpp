#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/grill.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A grill of two places: dough for the fryer's 2 s, a donut until it would burn, then burnt at once.
class GrillTest : public KitchenStationsTest {
 protected:
  GrillTest() {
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
    _burnTime = Level().GetCurOvercookBaseTime("Fryer").Sec() - Level().GetCookingTimeWithoutBooster("Fryer").Sec();
  }

  std::string Holds(std::string_view place) {
    const Ref<Food>& food = Get<FoodPlace>(place)->Food();
    return food ? food->Type : "";
  }
  std::string StageOf(std::string_view place) { return _grill->CurrentStage(*Get<FoodPlace>(place)).FoodResultType; }
  static int Overcooks() { return Starter_Kitchen::Instance()->CurrentState().OvercookCount; }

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
  RunSeconds(5);
  EXPECT_EQ(Holds("P1"), "Dough");
  Controller_Pause::Instance()->UnpauseBy(this);
  Controller_Pause::Instance()->TimeScale();
  RunSeconds(1);
  EXPECT_EQ(Holds("P1"), "Dough") << "ten times the speed elsewhere, the grill's own here";
  RunSeconds(1.1);
  EXPECT_EQ(Holds("P1"), "Donut");
}

TEST_F(GrillTest, BoostersJumpRestartAndHoldStages) {
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  RunSeconds(1);
  // The chef's help moves what is in the first stage on to the second, and starts new food there.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::ChefHelping));
  EXPECT_EQ(Holds("P1") + StageOf("P1"), "DonutDonut");
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EXPECT_EQ(Holds("P2"), "Donut");

  // A second chance restarts every clock: the donuts burn a whole burn time later.
  RunSeconds(_burnTime - 0.5f);
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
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
  _grill->GrillStages[2] = {.FoodResultType = "Burnt", .MachineType = "Fryer"};
  _grill->GrillStages.push_back({.FoodResultType = "Sugar", .MachineType = "Fryer", .IsZeroTime = true});
  Get<FoodPlace>("P1")->PlaceFood("Dough");
  RunSeconds(2.1f + _burnTime);
  ASSERT_EQ(StageOf("P1"), "Burnt");
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::Freeze));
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

}  // namespace
