/*
 * Checks what a player sees of the kitchen's dials: fill, sprite, scale, alpha and drawing order.
 * A dial is driven along two paths: a change of stage or state, which plays a short switch that
 * shrinks and regrows it, and a progress report, which sets the fill. Many tests call both by hand
 * and then run time, because a switch lasts some tenths of a second and a look at the scale in
 * between finds it below 1. Others bind dials to real cookers and places. The last one compares
 * the messages of the stations' checks with debugging off and on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/grill.h"
#include "cooking/kitchen/machines/small_machines.h"
#include "cooking/kitchen/machines/timed_cookers.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_boosters.h"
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
  // The pairs fit zones of unequal weight: 0 to 4 fills the first fifth, 4 to 9 the next three
  // fifths, and by 16 the bar is full and stays so. 6.5 lies midway between 4 and 9, so it gives
  // 0.2 + 0.5 * 0.6 = 0.5. The times jump back and forth, as the fill must depend on the time
  // given and not on the one before.
  for (const auto [time, fill] :
       {std::pair{4.f, 0.2f}, {9.f, 0.8f}, {2.f, 0.1f}, {6.5f, 0.5f}, {16.f, 1.f}, {30.f, 1.f}}) {
    // The second argument is 0 throughout: this scale fills by the time alone and needs no total.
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
  // 12 lies beyond 9, in the last zone, where a scale with three looks throbs.
  scale->OnTimerUpdate(12, 0);
  RunSeconds(0.2);
  ASSERT_NE(scale->GetTransform().LocalScale().x, 1) << "throbbing in the hot zone";
  // 5 is back in the middle zone. No time runs before the check, so the call itself has to stop
  // the throb and restore the size it interrupted.
  scale->OnTimerUpdate(5, 0);
  EXPECT_FLOAT_EQ(scale->GetTransform().LocalScale().x, 1);

  const Ref<Timer_Controllable_Cooking> dial = Get<Timer_Controllable_Cooking>("Dial");
  dial->StartChangeState(Timer_Controllable_Cooking::State::Red);
  // Long enough to be inside the switch, too short to finish it.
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
  // The dial starts in Off, so a report of 1 of 2 leaves the bar empty; the same report after the
  // change to Red fills half of it.
  dial->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(Get<Image>("Fill")->FillAmount(), 0) << "empty while off";
  dial->StartChangeState(Timer_Controllable_Cooking::State::Red);
  dial->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(Get<Image>("Fill")->FillAmount(), 0.5f);

  Get<FoodPlace>("Slot")->PlaceFood("Donut");
  // The state is taken over, but the ready donut on RefPlace keeps the dial hidden, so state and
  // visibility have to be checked apart.
  dial->StartChangeState(Timer_Controllable_Cooking::State::Regular);
  EXPECT_EQ(dial->CurrentState(), Timer_Controllable_Cooking::State::Regular);
  EXPECT_TRUE(dial->IsHidden());
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 0);
  // This shows the dial although the donut still stands on its place.
  dial->TryShowHidden();
  EXPECT_FALSE(dial->IsHidden());
}

TEST_F(TimersTest, AControllableTimerIsEmptyWhileOffWithoutWaitingForAnUpdate) {
  // The pan's source reports nothing while the pan is cold, so only the state changes can empty the dial.
  SpawnKitchen(R"(<Object name='Dial'><Timer_Controllable_Cooking BarImage='@Fill'/>
      <Object name='Fill'><Image/></Object></Object>)");
  const Ref<Timer_Controllable_Cooking> dial = Get<Timer_Controllable_Cooking>("Dial");
  const Ref<Image> bar = Get<Image>("Fill");
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0) << "a pan that starts cold";
  dial->StartChangeState(Timer_Controllable_Cooking::State::Regular);
  // 3 of 3 fills the bar, and it is the last report in this test. Whatever the bar shows later
  // comes from state changes alone.
  dial->OnCookingUpdate(3, 3);
  RunSeconds(0.5);
  ASSERT_FLOAT_EQ(bar->FillAmount(), 1);
  dial->StartChangeState(Timer_Controllable_Cooking::State::Off);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0) << "a pan that cooled down";
  // No new report has come, so the full bar shows that the dial kept the last one while it was
  // off.
  dial->StartChangeState(Timer_Controllable_Cooking::State::Green);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1) << "the last report shows again once the state is on";
}

TEST_F(TimersTest, AControllableTimerReplaysItsOwnStateOnlyWhenToldToShowItOrWhenHiddenAndOff) {
  SpawnKitchen("<Object name='Dial'><Timer_Controllable_Cooking Group='@.'/><CanvasGroup/></Object>");
  const Ref<Timer_Controllable_Cooking> dial = Get<Timer_Controllable_Cooking>("Dial");
  // Runs time and reads the scale: below 1 a switch is playing, 1 means the dial is at rest and
  // shown, 0 means it is hidden.
  const auto scaleAfter = [&](float seconds) {
    RunSeconds(seconds);
    return dial->GetTransform().LocalScale().x;
  };
  dial->StartChangeState(Timer_Controllable_Cooking::State::Green);
  ASSERT_FLOAT_EQ(scaleAfter(0.5f), 1);
  dial->StartChangeState(Timer_Controllable_Cooking::State::Green);
  EXPECT_FLOAT_EQ(scaleAfter(0.1f), 1) << "the same state, not asked to show: nothing plays";
  // The third check of the same state differs only in this flag, which makes the switch play even
  // though nothing has changed.
  dial->StartChangeState(Timer_Controllable_Cooking::State::Green, true);
  EXPECT_LT(scaleAfter(0.1f), 1) << "asked to show: the switch plays again";
  EXPECT_FLOAT_EQ(scaleAfter(0.5f), 1);

  dial->StartChangeState(Timer_Controllable_Cooking::State::Off);
  scaleAfter(0.5f);
  // Hides the dial without leaving the Off state, so the next call asks for the state it already
  // has.
  dial->StartOff();
  ASSERT_FLOAT_EQ(scaleAfter(0.3f), 0);
  // As a repeated state this would be passed over, as Green was above; being hidden is what makes
  // the dial play it.
  dial->StartChangeState(Timer_Controllable_Cooking::State::Off);
  EXPECT_FLOAT_EQ(scaleAfter(0.5f), 1) << "a hidden dial told to be off shows again";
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
  // 0 of 2 leaves two seconds, already inside the danger time, so danger begins before the switch
  // to red has ended.
  dial->OnCookingUpdate(0, 2);
  RunSeconds(0.5);
  EXPECT_TRUE(dial->IsDanger());
  EXPECT_EQ(bar->GetSprite(), dial->RedDangerState.Bar) << "the cut-short switch must not put its red back on";

  // A new cooking has to lead out of danger again, back to the regular look and full size.
  dial->OnFoodChangedState(CookingStage::Cooking);
  RunSeconds(0.5);
  EXPECT_EQ(bar->GetSprite(), dial->RegularState.Bar);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1);
}

// Markup of a dial with {0} standing for further attributes. The boosted look has another bar than
// the regular one, so a test can tell by the sprite which was chosen; it shares that bar with the
// danger look.
constexpr const char* Dial = R"(<Timer_Cooking BackImage='@Back' BarImage='@Bar' {0}>
      <RegularState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar'/>
      <RegularBoostedState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar_danger'/>
      <RedState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar_red'/>
      <RedDangerState Back='kitchen/newyork_0/dial_back' Bar='kitchen/newyork_0/dial_bar_danger'/>
    </Timer_Cooking><Object name='Back'><Image/></Object><Object name='Bar'><Image/></Object>)";

// Wraps the markup in an object of the given name and puts the fields in place of {0}; without
// fields the mark is simply removed. The mark has to stay in Dial, as the result of find is used
// unchecked.
std::string DialObject(const std::string& name, const std::string& fields = {}) {
  std::string dial = Dial;
  dial.replace(dial.find("{0}"), 3, fields);
  return "<Object name='" + name + "'>" + dial + "</Object>";
}

TEST_F(TimersTest, ADialFillsWhileCookingIsFullWhenOffAndLeavesDangerWhenTheBurnIsPutOff) {
  SpawnKitchen(DialObject("Dial"));
  const Ref<Timer_Cooking> dial = Get<Timer_Cooking>("Dial");
  const Ref<Image> bar = Get<Image>("Dial/Bar");
  // Brings the dial to its hidden state, so that the scale of 1 further on is due to the Cooking
  // stage.
  dial->Deinit();
  dial->OnFoodChangedState(CookingStage::Cooking);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1) << "appeared";
  dial->OnCookingUpdate(1, 4);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);

  dial->OnFoodChangedState(CookingStage::Overcooked);
  // 1 of 6 leaves 5 s, which is no danger yet; 4 of 6 below leaves 2 s, which is.
  dial->OnCookingUpdate(1, 6);
  RunSeconds(0.5);
  EXPECT_FALSE(dial->IsDanger());
  EXPECT_EQ(bar->GetSprite(), dial->RedState.Bar);
  dial->OnCookingUpdate(4, 6);
  EXPECT_TRUE(dial->IsDanger());
  EXPECT_EQ(bar->GetSprite(), dial->RedDangerState.Bar);
  // A second chance sets the clock back; still inside the danger time, the danger stays.
  dial->OnCookingUpdate(3.5f, 6);
  // 3.5 of 6 leaves 2.5 s.
  EXPECT_TRUE(dial->IsDanger());
  // 5.5 s are left now, so danger ends. The red bar returns by way of a switch, hence the wait
  // before the sprite is read.
  dial->OnCookingUpdate(0.5f, 6);
  RunSeconds(0.5);
  EXPECT_FALSE(dial->IsDanger());
  EXPECT_EQ(bar->GetSprite(), dial->RedState.Bar) << "back through the switch";

  dial->OnFoodChangedState(CookingStage::Off);
  // A report of 0.2 of 6 would nearly empty the bar. The dial is off, so it stays full while it
  // shrinks away.
  dial->OnCookingUpdate(0.2f, 6);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 0);
}

TEST_F(TimersTest, AnInstantChefLeavesTheDialHiddenUnlessItIgnoresHim) {
  SpawnKitchen(DialObject("Dial") + DialObject("Loyal", "IgnoreChefHelping='true'"));
  // The booster's settings are handed out read-only, so the cast lifts that to set the value to 0,
  // with which the chef's help makes cooking instant.
  const_cast<BoosterInfo*>(Controller_Boosters::FindBoosterInfo(BoosterName::ChefHelping))->Value = 0;
  Level().AddTransientBooster(BoosterName::ChefHelping);
  for (const char* name : {"Dial", "Loyal"}) {
    Get<Timer_Cooking>(name)->Deinit();
    Get<Timer_Cooking>(name)->OnFoodChangedState(CookingStage::Cooking);
    // An instant cooking has no length: 0 of 0 must neither show the plain dial nor upset the one
    // that ignores the chef.
    Get<Timer_Cooking>(name)->OnCookingUpdate(0, 0);
  }
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Get<Timer_Cooking>("Dial")->GetTransform().LocalScale().x, 0);
  const Ref<Timer_Cooking> loyal = Get<Timer_Cooking>("Loyal");
  EXPECT_FLOAT_EQ(loyal->GetTransform().LocalScale().x, 1);
  // Loyal stays visible, but the booster is still on, so it wears the boosted look instead of the
  // regular one.
  EXPECT_EQ(Get<Image>("Loyal/Bar")->GetSprite(), loyal->RegularBoostedState.Bar);

  // The dial whose cooking changed last is drawn over the others.
  const Transform& dial = Get<Timer_Cooking>("Dial")->GetTransform();
  // Loyal came second in the loop, so its change was the last. A higher sibling index is drawn
  // later and lies on top.
  EXPECT_GT(loyal->GetTransform().SiblingIndex(), dial.SiblingIndex());
  // A change to Off counts as well, and brings Dial to the front.
  Get<Timer_Cooking>("Dial")->OnFoodChangedState(CookingStage::Off);
  EXPECT_GT(dial.SiblingIndex(), loyal->GetTransform().SiblingIndex());
}

TEST_F(TimersTest, AChosenStageBarFollowsItsSourcesProgressAndShowsOnlyOnThatStage) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Pot'><Emitt_Fry_Food_And Machine_Food='@Fryer'/></Object>
    <Object name='Gauge'><Timer_Customizable_Cooking Cooking='@Pot' Group='@.' BarImage='@Fill' Reverse='true'/>
      <CanvasGroup/><Object name='Fill'><Image/></Object></Object>
    <Object name='Late'><Timer_Customizable_Cooking Cooking='@Pot' CookingStage='Overcooked'/></Object>)");
  const Ref<Timer_Customizable_Cooking> ring = Get<Timer_Customizable_Cooking>("Gauge");
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Gauge")->Alpha(), 0) << "unseen until its stage";
  Get<Emitt_Fry_Food_And>("Pot")->TryStart();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Gauge")->Alpha(), 1);
  // 0.5 s of 2 s is a quarter done, and Reverse shows what remains: 1 - 0.25 = 0.75.
  EXPECT_NEAR(Get<Image>("Gauge/Fill")->FillAmount(), 0.75f, 0.02f) << "half a second of two, counted down";
  // Late waits for Overcooked, which has not come, so its scale is left as it was spawned.
  EXPECT_FLOAT_EQ(Get<Timer_Customizable_Cooking>("Late")->GetTransform().LocalScale().x, 1) << "untouched";
  RunSeconds(2);
  EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().x, 0) << "hidden once the pot is done";
  // A value outside the stages is rejected with an exception rather than quietly ignored.
  EXPECT_THROW(ring->OnFoodChangedState(static_cast<CookingStage>(3)), std::out_of_range);
}

TEST_F(TimersTest, GrillAndHeaterDialsLeaveTheirLooksForNamesAndZonesTheyLack) {
  SpawnKitchen(R"(<Object name='Grill'><Timer_Multi_State_Cooking BarImage='@Fill'>
        <TimerStates><Item FoodName='Dough' BarSprite='kitchen/newyork_0/dial_bar'/>
          <Item FoodName='Donut' BarSprite='kitchen/newyork_0/dial_bar_red' HideTimer='true'/></TimerStates>
      </Timer_Multi_State_Cooking><Object name='Fill'><Image/></Object></Object>
    <Object name='Heater'><Timer_Heating BarImage='@Fill' ToOpen='@A @B'
        ZoneBars='kitchen/newyork_0/dial_bar kitchen/newyork_0/dial_bar_red'/>
      <Object name='Fill'><Image/></Object><Object name='A'/><Object name='B' active='false'/></Object>)");
  const Ref<Timer_Multi_State_Cooking> grill = Get<Timer_Multi_State_Cooking>("Grill");
  const Ref<Image> grillBar = Get<Image>("Grill/Fill");
  grill->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(grillBar->FillAmount(), 0) << "empty before a look is chosen";
  // Burnt is not among the TimerStates, so the dial still has no look and drops the report that
  // follows.
  grill->SetState("Burnt");
  grill->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(grillBar->FillAmount(), 0) << "a name without a look chooses none";
  grill->SetState("Dough");
  grill->OnCookingUpdate(1, 2);
  EXPECT_FLOAT_EQ(grillBar->FillAmount(), 0.5f);
  EXPECT_EQ(grillBar->GetSprite(), grill->TimerStates[0].BarSprite);
  // HideTimer works at once: the scale is 0 with no time run.
  grill->SetState("Donut");
  EXPECT_FLOAT_EQ(grill->GetTransform().LocalScale().x, 0) << "the ready look hides the dial";

  const Ref<Timer_Heating> heater = Get<Timer_Heating>("Heater");
  const Sprite before = Get<Image>("Heater/Fill")->GetSprite();
  // There are two bars and two marks, so 5 is past the end of both lists. The switch plays, but
  // the sprite and the marks stay as they were, A open and B closed.
  heater->StartChangeState(5);
  RunSeconds(0.1);
  EXPECT_LT(heater->GetTransform().LocalScale().x, 1) << "it still hides and shows";
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(heater->GetTransform().LocalScale().x, 1);
  EXPECT_EQ(Get<Image>("Heater/Fill")->GetSprite(), before);
  EXPECT_TRUE(Get("Heater/A")->IsActiveSelf());
  EXPECT_FALSE(Get("Heater/B")->IsActiveSelf());
}

// A dial bound to a new place hears only that place, and is counted among the dials only while enabled.
TEST_F(TimersTest, ADialHearsOnlyThePlaceItIsBoundToAndIsCountedWhileEnabled) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='A'><FoodPlace/><PlaceFry/></Object><Object name='B'><FoodPlace/><PlaceFry/></Object></Object>)" +
               DialObject("Dial"));
  const Ref<Timer_Cooking> dial = Get<Timer_Cooking>("Dial");
  dial->Deinit();
  dial->SetCooking(Get<PlaceFry>("Fryer/A"));
  // The second binding replaces the first. Had the dial kept both, the dough on A would make it
  // appear.
  dial->SetCooking(Get<PlaceFry>("Fryer/B"));
  Get<FoodPlace>("Fryer/A")->PlaceFood("Dough");
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 0) << "the first place no longer reaches it";
  Get<FoodPlace>("Fryer/B")->PlaceFood("Dough");
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(dial->GetTransform().LocalScale().x, 1);

  // The dial must be listed exactly once, so an entry left behind or added twice by switching the
  // object off and on would fail as well.
  const auto counted = [&] { return std::ranges::count(Timer_Cooking::Instances(), dial) == 1; };
  EXPECT_TRUE(counted());
  dial->GetObject().SetActive(false);
  EXPECT_FALSE(counted());
  dial->GetObject().SetActive(true);
  EXPECT_TRUE(counted());
}

// A boiler's dial hides once its cooking is off while a food still stands on its place.
TEST_F(TimersTest, AControllableDialHidesWhenItsCookingEndsOverAFood) {
  SpawnKitchen(R"(<Object name='Slot'><FoodPlace/></Object>
    <Object name='Dial'><Timer_Controllable_Cooking RefPlace='@Slot'/></Object>)");
  const Ref<Timer_Controllable_Cooking> dial = Get<Timer_Controllable_Cooking>("Dial");
  dial->StartChangeState(Timer_Controllable_Cooking::State::Regular);
  RunSeconds(0.5);
  // Off alone does not hide this dial: it takes a food on RefPlace too.
  dial->OnFoodChangedState(CookingStage::Off);
  EXPECT_FALSE(dial->IsHidden()) << "nothing on the place";
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  dial->OnFoodChangedState(CookingStage::Cooking);
  EXPECT_FALSE(dial->IsHidden());
  // Dough is no ready food, so it did not hide the dial while cooking; it is the end of the
  // cooking over it that does.
  dial->OnFoodChangedState(CookingStage::Off);
  EXPECT_TRUE(dial->IsHidden());
  EXPECT_EQ(dial->CurrentState(), Timer_Controllable_Cooking::State::Regular) << "hidden, not switched";
}

// A cold heater swells its third mark again and again until it heats; a zoned scale with two looks never pulses.
TEST_F(TimersTest, AColdHeaterThrobsItsThirdMarkAndAZonedScaleOfTwoLooksNeverPulses) {
  SpawnKitchen(R"(<Object name='Heater'><Timer_Heating ToOpen='@A @B @C' StartColdOpenScale='2'/>
      <Object name='A'/><Object name='B'/><Object name='C'/></Object>
    <Object name='Pan'><Timer_State_Machine BarImage='@Pan/Fill'
        ZoneBars='kitchen/newyork_0/dial_bar kitchen/newyork_0/dial_bar_red'/><Object name='Fill'><Image/></Object>
    </Object>)");
  const Ref<Timer_Heating> heater = Get<Timer_Heating>("Heater");
  const Transform& mark = *Get<Transform>("Heater/C");
  heater->StartCold();
  // StartColdOpenScale sets the resting size of the third mark to 2, so a swell by a fifth peaks
  // at 2 * 1.2 = 2.4.
  EXPECT_FLOAT_EQ(mark.LocalScale().x, 2);
  // Half a second's rest, then 0.4 s up and 0.4 s down: the second swell peaks 2.2 s in.
  float largest = 0;
  for (int frame = 0; frame < 150; ++frame) {
    RunFrames(1);
    // The first swell is over after 0.5 + 0.4 + 0.4 = 1.3 s. Skipping the first 100 frames leaves
    // it out, so the peak can only come from a repeat.
    if (frame >= 100) largest = std::max(largest, mark.LocalScale().x);
  }
  EXPECT_NEAR(largest, 2.4f, 0.05f) << "it swells by a fifth, again and again";
  heater->StartHeating();
  RunSeconds(1.5);
  const float after = mark.LocalScale().x;
  // The mark may rest at any size once heating has begun; what counts is that it stays the same
  // for a second.
  RunSeconds(1);
  EXPECT_FLOAT_EQ(mark.LocalScale().x, after) << "heating stops the throb";

  const Ref<Timer_State_Machine> scale = Get<Timer_State_Machine>("Pan");
  const Sprite look = Get<Image>("Pan/Fill")->GetSprite();
  // The middle and the last zone. At 12 a scale with three looks throbs, as tested above; with two
  // it keeps both its size and its sprite.
  for (const float time : {5.f, 12.f}) {
    scale->OnTimerUpdate(time, 0);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(scale->GetTransform().LocalScale().x, 1) << time;
    EXPECT_EQ(Get<Image>("Pan/Fill")->GetSprite(), look) << time;
  }
}

TEST_F(TimersTest, StationChecksNameWhatIsMissingOnlyBehindTheDebugGate) {
  SpawnKitchen(
      R"(<Object name='Dial'><Timer_Cooking><RegularState Bar='kitchen/newyork_0/dial_bar'/></Timer_Cooking></Object>
    <Object name='Boiler'><Timer_Controllable_Cooking/></Object>
    <Object name='Oven'><SimpleOven/></Object>
    <Object name='Spot'><FoodPlace/></Object>
    <Object name='Baker'><Food_Cooking_And_Place Places='@Spot'/></Object>
    <Object name='Grill'><Grill/></Object>)");
  // The order of these calls is the order of the messages expected below.
  const auto checkAll = [] {
    Get<Timer_Cooking>("Dial")->Validate();
    Get<Timer_Controllable_Cooking>("Boiler")->Validate();
    Get<SimpleOven>("Oven")->Validate();
    Get<Food_Cooking_And_Place>("Baker")->Validate();
    Get<Grill>("Grill")->Validate();
  };
  checkAll();
  // Also covers the spawning itself, which must not have logged anything about these incomplete
  // stations.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  // The same objects are checked again, so the flag alone accounts for the messages.
  Configs::Current().EnableDebugGUI = true;
  checkAll();
  using testing::HasSubstr;
  // ElementsAre fixes both number and order. State 0 is there but has a Bar and no Back, so its
  // members are reported; states 1 to 3 are absent from the markup and are reported as a whole.
  EXPECT_THAT(
      TakeErrors(),
      testing::ElementsAre(
          HasSubstr("Timer_Cooking: BackImage is null!"), HasSubstr("Timer_Cooking: BarImage is null!"),
          HasSubstr("Timer_Cooking: Group is null!"), HasSubstr("Timer_Cooking: State 0 members is null!"),
          HasSubstr("Timer_Cooking: State 1 is null!"), HasSubstr("Timer_Cooking: State 2 is null!"),
          HasSubstr("Timer_Cooking: State 3 is null!"), HasSubstr("Timer_Controllable_Cooking: BackImage is null!"),
          HasSubstr("Timer_Controllable_Cooking: BarImage is null!"),
          HasSubstr("Timer_Controllable_Cooking: Group is null!"), HasSubstr("SimpleOven. Wrong description! (Oven)"),
          HasSubstr("Food_Cooking_And_Place: Wrong description!"), HasSubstr("Grill. Wrong description!")));
}

}  // namespace
