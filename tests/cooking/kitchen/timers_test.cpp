#include <gtest/gtest.h>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "engine/render/image.h"
#include "engine/scene/transform.h"
#include "support/kitchen_stations_test.h"

namespace {

class TimersTest : public KitchenStationsTest {};

TEST_F(TimersTest, TheZonedScaleFillsByItsWeights) {
  SpawnKitchen(
      "<Object name='Pan'><Timer_State_Machine BarImage='@Fill'/><Object name='Fill'><Image/></Object></Object>");
  const Ref<Timer_State_Machine> scale = Get<Timer_State_Machine>("Pan");
  const Ref<Image> bar = Get<Image>("Fill");
  for (const auto [time, fill] :
       {std::pair{4.f, 0.2f}, {9.f, 0.8f}, {2.f, 0.1f}, {6.5f, 0.5f}, {16.f, 1.f}, {30.f, 1.f}}) {
    scale->OnTimerUpdate(time, 0);
    EXPECT_NEAR(bar->FillAmount(), fill, 1e-4f) << time;
  }
}

TEST_F(TimersTest, AControllableTimerStaysAwayFromAReadyFood) {
  SpawnKitchen(R"(<Object name='Slot'><FoodPlace/></Object>
    <Object name='Dial'><Timer_Controllable_Cooking RefPlace='@Slot' BarImage='@Fill'/>
      <Object name='Fill'><Image/></Object></Object>)");
  const Ref<Timer_Controllable_Cooking> dial = Get<Timer_Controllable_Cooking>("Dial");
  dial->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(Get<Image>("Fill")->FillAmount(), 0) << "empty while off";
  dial->StartChangeState(Timer_Controllable_Cooking::State::Red);
  dial->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(Get<Image>("Fill")->FillAmount(), 0.5f);

  Get<FoodPlace>("Slot")->PlaceFood("Donut");
  dial->StartChangeState(Timer_Controllable_Cooking::State::Regular);
  EXPECT_EQ(dial->CurrentState(), Timer_Controllable_Cooking::State::Regular);
  EXPECT_TRUE(dial->IsHidden());
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 0);
  dial->TryShowHidden();
  EXPECT_FALSE(dial->IsHidden());
}

}  // namespace
