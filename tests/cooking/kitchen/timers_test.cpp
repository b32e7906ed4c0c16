#include <gtest/gtest.h>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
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

TEST_F(TimersTest, AStoppedDangerPulseLeavesTheDialAtItsOwnSize) {
  SpawnKitchen(R"(<Object name='Pan'><Timer_State_Machine BarImage='@Pan/Fill'
        ZoneBars='kitchen/newyork_0/dial_bar kitchen/newyork_0/dial_bar_red kitchen/newyork_0/dial_bar_danger'/>
      <Object name='Fill'><Image/></Object></Object>
    <Object name='Dial'><Timer_Controllable_Cooking Group='@.'/><CanvasGroup/></Object>)");
  const Ref<Timer_State_Machine> scale = Get<Timer_State_Machine>("Pan");
  scale->OnTimerUpdate(12, 0);
  RunSeconds(0.2);
  ASSERT_NE(scale->GetTransform().LocalScale().x, 1) << "throbbing in the hot zone";
  scale->OnTimerUpdate(5, 0);
  EXPECT_FLOAT_EQ(scale->GetTransform().LocalScale().x, 1);

  const Ref<Timer_Controllable_Cooking> dial = Get<Timer_Controllable_Cooking>("Dial");
  dial->StartChangeState(Timer_Controllable_Cooking::State::Red);
  RunSeconds(0.1);
  // The booster comes while the switch to red is still under way; the dial must not stay faded out.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::NotOvercook));
  RunSeconds(1);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Dial")->Alpha(), 1);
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

TEST_F(TimersTest, AShortBurnShowsTheDangerLookAtOnceAndKeepsIt) {
  SpawnKitchen(R"(<Object name='Dial'><Timer_Cooking BackImage='@Back' BarImage='@Bar'>
      <RegularState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar'/>
      <RedState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar_red'/>
      <RedDangerState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar_danger'/>
    </Timer_Cooking><Object name='Back'><Image/></Object><Object name='Bar'><Image/></Object></Object>)");
  const Ref<Timer_Cooking> dial = Get<Timer_Cooking>("Dial");
  const Ref<Image> bar = Get<Image>("Dial/Bar");
  // The red switch is still under way when the first update already finds less than the danger time left.
  dial->OnFoodChangedState(CookingStage::Overcooked);
  dial->OnCookingUpdate(0, 2);
  RunSeconds(0.5);
  EXPECT_TRUE(dial->IsDanger());
  EXPECT_EQ(bar->GetSprite(), dial->RedDangerState.Bar) << "the cut-short switch must not put its red back on";

  dial->OnFoodChangedState(CookingStage::Cooking);
  RunSeconds(0.5);
  EXPECT_EQ(bar->GetSprite(), dial->RegularState.Bar);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1);
}

}  // namespace
