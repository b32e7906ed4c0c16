/*
 * Builds small kitchen scenes from markup, drives them with boosters, events, direct calls and
 * simulated time, and checks what the scene objects show or hold afterwards. The fixtures decide
 * the region and definitions in their constructors, a test body then spawns its objects with
 * `SpawnKitchen` and reaches them by path through `Get`. Tests share the game's singletons with
 * the components: the level's booster list, the event manager, the pause controller and the
 * running kitchen. Order matters, because some components look at the level as they start:
 * boosters meant to be there from the beginning are added before the scene is spawned. Changes
 * that come later are made on the level first and then announced by an event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/exception.h"
#include "base/format.h"
#include "base/strings.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/mechanics/booster_reactions.h"
#include "cooking/kitchen/mechanics/cooking_auto.h"
#include "cooking/kitchen/mechanics/free_food_places.h"
#include "cooking/kitchen/mechanics/kit_based_activator.h"
#include "cooking/kitchen/mechanics/processor_happy_chef_level.h"
#include "cooking/kitchen/mechanics/scene_boosters.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/scene_actions.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/scene/scenes.h"
#include "events/booster_events.h"
#include "events/happy_chef_events.h"
#include "events/kitchen_food_events.h"
#include "events/level_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/balance_test.h"
#include "support/kitchen_stations_test.h"

namespace {

using enum BoosterName;

// Region and definitions go to the base through the constructor, so they are settled before a test
// body runs. A test that needs a lesson or a locked kit therefore gets a small fixture of its own,
// derived from this one, instead of changing the definitions halfway.
class MechanicsTest : public KitchenStationsTest {
 protected:
  /// `defs` are further elements of the definitions.
  explicit MechanicsTest(const std::string& region = OrderedRegion(), const std::string& defs = {})
      : KitchenStationsTest(region, defs) {}

  /// The menu's region with orders: two plain donuts and a glazed one; and a juice machine and a meat spit for their
  /// lessons.
  static std::string OrderedRegion() {
    // `Menu` is copied because the machines are spliced into it. A `replace` of length 0 is an
    // insertion, here just before the first closing tag of the machines. The tag has to be there:
    // for a position of npos `replace` throws `std::out_of_range`.
    std::string menu = Menu;
    menu.replace(menu.find("</machines>"), 0,
                 "<machine name='JuiceMachine'><level portions='2'/><level portions='3'/></machine>"
                 "<machine name='MeatGrillMachine'><level time='8000' portions='1'/><level time='6000' portions='1'/>"
                 "</machine>");
    std::string region = Region(2, menu);
    // The string brings its own closing sublevel tag because the first such tag in the region is
    // replaced by it, not kept behind it. The orders thus end up as the last children of the first
    // sublevel. Their order matters to the auto cooking tests, which expect the names as Donut,
    // Donut, Glazed.
    const std::string orders =
        "<orders><order><food name='Donut'/></order><order><food name='Donut'/></order>"
        "<order><food name='Glazed'/></order></orders></sublevel>";
    return region.replace(region.find("</sublevel>"), std::string("</sublevel>").size(), orders);
  }

  // Describes a place in one string, so that several places can be compared at once: a food gives
  // its type, a dish gives "dish " and its alias, and an empty place gives "". A food is looked
  // for first. The prefix keeps a dish apart from a food, as in "dish Glazed" against "Donut". The
  // path must lead to an object with a `FoodPlace`, as the result is used unchecked.
  static std::string Holds(const char* path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : place->Dish() ? "dish " + place->Dish()->Alias() : "";
  }
  // Adds the booster to the level before announcing it, so a listener that asks the level while it
  // handles the event already finds the booster there. Tests that fire the event alone check
  // components for which the announcement is enough.
  static void SwitchOn(BoosterName booster) {
    Level().TryAddCurBooster(booster);
    EventManager::Fire(Booster_StateChange{booster, true});
  }
};

// ---- booster reactions ----

TEST_F(MechanicsTest, ActionsOnABoosterAnswerItsStartOrItsEnd) {
  // Both actions listen to the same booster and differ in `Type` alone. Each has a target that
  // starts switched off, so a target found active shows which of the two has run.
  SpawnKitchen(R"xml(<Object name='OnStart'><Action_On_Booster_Apply Name='Freeze' Type='OnActive_Booster'
      OnBoosterAction="@Started.SetActive(true)"/></Object>
    <Object name='OnEnd'><Action_On_Booster_Apply Name='Freeze' Type='OnBoosterComplete' OnBoosterAction="@Ended.SetActive(true)"/></Object>
    <Object name='Started' active='false'/><Object name='Ended' active='false'/>)xml");
  EventManager::Fire(Booster_StateChange{Waiter, true});
  EXPECT_FALSE(Get("Started")->IsActiveSelf()) << "another booster";
  EventManager::Fire(Booster_StateChange{Freeze, true});
  EXPECT_TRUE(Get("Started")->IsActiveSelf());
  // Checked between the two events: an action for the end that already ran at the start would
  // otherwise pass unnoticed, since the next event switches the same target on anyway.
  EXPECT_FALSE(Get("Ended")->IsActiveSelf());
  EventManager::Fire(Booster_StateChange{Freeze, false});
  EXPECT_TRUE(Get("Ended")->IsActiveSelf());
}

TEST_F(MechanicsTest, AnActionRunsOnceAtTheStartWhenTheLevelHoldsAListedBooster) {
  // The boosters are in the level before the scene exists, and no event is fired afterwards. What
  // hides the counter is thus the list in `BoostersOnStart`, not the `Name` of Freeze, which is
  // not in the level.
  Level().TryAddCurBooster(Waiter);
  Level().TryAddCurBooster(EcoFood);
  SpawnKitchen(R"xml(<Object name='Check'><Action_On_Booster_Apply Name='Freeze' BoostersOnStart='EcoFood Waiter'
      OnBoosterAction="@Counter.SetActive(false)"/></Object><Object name='Counter'/>)xml");
  EXPECT_FALSE(Get("Counter")->IsActiveSelf());
}

TEST_F(MechanicsTest, TheFrostShowsForTheFreezeAndAMutedOneStaysHidden) {
  // The first ice is authored at scale 2, so that growing back to its own size can be told from
  // growing to a plain 1. The second effect leaves `Mute` out and is expected to stay hidden, so
  // an effect has to be given `Mute='false'` to show.
  SpawnKitchen(
      R"(<Object name='Frost'><Item_Freeze_Boost Mute='false' Child='@Ice'/><Object name='Ice' scale='2'/></Object>
    <Object name='Quiet'><Item_Freeze_Boost Child='@Ice'/><Object name='Ice'/></Object>)");
  EXPECT_FLOAT_EQ(Get("Frost/Ice")->GetTransform().LocalScale().x, 0) << "hidden at first";
  EventManager::Fire(Booster_StateChange{Freeze, true});
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Get("Frost/Ice")->GetTransform().LocalScale().x, 2) << "back to its own size";
  EXPECT_FLOAT_EQ(Get("Quiet/Ice")->GetTransform().LocalScale().x, 0);
  EventManager::Fire(Booster_StateChange{Freeze, false});
  // Half of the half second, so the scale must lie strictly between 2 and 0. The 0.35 s that
  // follow bring the total to 0.6 s, past the end of the shrinking, where exactly 0 is expected.
  RunSeconds(0.25);
  const float shrinking = Get("Frost/Ice")->GetTransform().LocalScale().x;
  EXPECT_GT(shrinking, 0) << "it shrinks away over half a second";
  EXPECT_LT(shrinking, 2);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(Get("Frost/Ice")->GetTransform().LocalScale().x, 0);
}

TEST_F(MechanicsTest, TheMachineGlowsWhileTheChefHelpsAtTheStageThatCounts) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='Glow'><Effect_Machine_Booster Image='@Picture' Cookings='@Slot'/><Object name='Picture'><Image/></Object></Object>
    <Object name='Maybe'><Possible_Machine_Booster_Effect_If Image='@Picture' Cookings='@Slot' FoodPlaces='@Spare'/>
      <Object name='Picture'><Image/></Object></Object>
    <Object name='Spare'><FoodPlace/></Object>)");
  // The glow is read from the picture's scale: anything above 0 counts as glowing. The picture
  // object itself is not switched on or off by these checks.
  const auto glowing = [](const char* path) { return Get(path)->GetTransform().LocalScale().x > 0; };
  // The wait of 2.1 s lies just past the fryer's cooking time of 2 s at the player's upgrade, so
  // the dough has become a donut but has had little time to go further. The extra 0.1 s after each
  // call gives the glow time to grow from 0.
  const auto fryUntilDone = [] {
    Get<FoodPlace>("Slot")->PlaceFood("Dough");
    RunSeconds(2.1);
  };
  fryUntilDone();
  RunSeconds(0.1);
  EXPECT_FALSE(glowing("Glow/Picture")) << "no glow without the chef";

  // Both boosters are needed for the expected glow: the chef is the reason for it, and with
  // overcooking ruled out the finished food is the stage that counts. The spare place is filled
  // before the frying, so the second effect finds no room by the time the food is done.
  SwitchOn(ChefHelping);
  SwitchOn(NotOvercook);
  Get<FoodPlace>("Spare")->PlaceFood("Glaze");
  fryUntilDone();
  RunSeconds(0.1);
  EXPECT_TRUE(glowing("Glow/Picture")) << "with nothing burning it glows as the food is done";
  EXPECT_FALSE(glowing("Maybe/Picture")) << "nowhere to put the food";

  // The place is emptied before it is switched off. A missing glow then comes from the place being
  // inactive and not from its still holding the glaze.
  Get<FoodPlace>("Spare")->FreePlace();
  Get("Spare")->SetActive(false);
  fryUntilDone();
  RunSeconds(0.1);
  EXPECT_FALSE(glowing("Maybe/Picture")) << "a place switched off has gone for good";
}

// The chef lent for a while and gone again, the machine he watched glows no more.
TEST_F(MechanicsTest, TheMachineStopsGlowingOnceTheChefHasGone) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='Glow'><Effect_Machine_Booster Image='@Picture' Cookings='@Slot'/><Object name='Picture'><Image/></Object></Object>)");
  // Takes the reading 2.2 s after the dough went in, then empties the slot and lets 1.5 s pass
  // before returning it. That pause lets a glow from this round fade, so a second call does not
  // mistake what is left of it for a new one.
  const auto glowsAsTheFoodIsDone = [] {
    Get<FoodPlace>("Slot")->PlaceFood("Dough");
    RunSeconds(2.2);
    const bool glowing = Get("Glow/Picture")->GetTransform().LocalScale().x > 0;
    Get<FoodPlace>("Slot")->FreePlace();
    RunSeconds(1.5);
    return glowing;
  };
  SwitchOn(NotOvercook);
  // A transient booster is changed in two steps both ways: first in the level, then by the event.
  // Keeping that order means that a listener which asks the level during the event gets the new
  // state, on when the chef comes and off when he goes.
  Level().AddTransientBooster(ChefHelping);
  EventManager::Fire(Booster_StateChange{ChefHelping, true});
  ASSERT_TRUE(glowsAsTheFoodIsDone());
  Level().RemoveTransientBooster(ChefHelping);
  EventManager::Fire(Booster_StateChange{ChefHelping, false});
  EXPECT_FALSE(glowsAsTheFoodIsDone());
}

// A machine's clip takes its booster's sequence at the frame it has reached, once the booster runs, and not before.
TEST_F(MechanicsTest, AClipTakesItsBoostersSequenceWhereItStandsOnceTheBoosterRuns) {
  // The two sequences have the same length, so a frame reached in the first exists in the second
  // as well and can be carried over unchanged.
  AddFile("steam.clips.xml", R"xml(<Clips rate="10">
    <Clip name="Idle" length="2"/><Clip name="Steam" length="2"/>
  </Clips>)xml");
  SpawnKitchen(R"(<Object name='Pot'><VectorClip Clips='steam'/>
    <Scene_Anim_Booster_On BoosterName='NotOvercook' Clip='@Pot' BoosSeq='Steam'/></Object>
    <Object name='Unnamed'><Scene_Anim_Booster_On/></Object>)");
  // The component on `Unnamed` has neither a clip nor a sequence and is there to bring about this
  // one report. Its errors are taken and compared before the working component is tried, which
  // also shows that `Pot` reported nothing.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{
                "UI: Scene_Anim_Booster_On: Wrong description! (Scene_Anim_Booster_On on Stations/Unnamed)"})
      << "a clip told no sequence would never show the booster";
  const Ref<VectorClip> clip = Get<VectorClip>("Pot");
  // Starting at frame 5 and not at 0 gives the later comparison its meaning: a switch that
  // restarted the clip would put it back at 0 and the frames would differ.
  clip->GoToAndPlay("Idle", 5);
  EventManager::Fire(Booster_StateChange{EcoFood, true});
  EXPECT_EQ(clip->Sequence(), "Idle") << "another booster";
  // The frame is read directly before the booster starts and no frame is run in between, so the
  // two numbers must be equal and not merely close.
  const int frame = clip->CurrentFrame();
  SwitchOn(NotOvercook);
  EXPECT_EQ(clip->Sequence(), "Steam");
  EXPECT_EQ(clip->CurrentFrame(), frame);
  EXPECT_TRUE(clip->IsPlaying());
}

TEST_F(MechanicsTest, AnEcoMarkerIsPutAwayOnlyWhileEcoFoodRuns) {
  SpawnKitchen("<Object name='Marker'/>");
  // The effect is a static call on a given object and not a component that listens, so it has to
  // be called again after the booster is running. The first call shows that it does nothing
  // harmful to a marker while the booster is absent.
  Effect_Eco_Food::TryToShow(*Get("Marker"));
  EXPECT_TRUE(Get("Marker")->IsActiveSelf()) << "left as it was";
  SwitchOn(EcoFood);
  Effect_Eco_Food::TryToShow(*Get("Marker"));
  EXPECT_FALSE(Get("Marker")->IsActiveSelf());
}

TEST_F(MechanicsTest, TheWaitersBadgePopsAtTheStartAndEachOtherBoosterAtItsOwn) {
  // The waiter is added before the spawn, since the badge pops for it at the start with no event.
  // The component's own `boosterName` is SuperCombo, which answers to its event further down. One
  // badge thus serves two occasions.
  Level().TryAddCurBooster(Waiter);
  SpawnKitchen(R"(<Object name='Badge'><Active_Booster boosterName='SuperCombo' Image='@Picture'/>
    <Object name='Picture'><Image/></Object></Object>)");
  RunSeconds(0.3);
  EXPECT_GT(Get("Badge/Picture")->GetTransform().LocalScale().x, 0) << "the waiter was there from the start";
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(Get("Badge/Picture")->GetTransform().LocalScale().x, 0);
  EventManager::Fire(Booster_StateChange{SuperCombo, true});
  RunSeconds(0.3);
  EXPECT_GT(Get("Badge/Picture")->GetTransform().LocalScale().x, 0);
  RunSeconds(1.5);
  // The look comes 0.3 s after the event, the same delay at which both earlier pops were visible.
  // A pop wrongly started by the booster's end would be seen here and not missed for being over.
  EventManager::Fire(Booster_StateChange{SuperCombo, false});
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Get("Badge/Picture")->GetTransform().LocalScale().x, 0) << "its end pops nothing";
}

TEST_F(MechanicsTest, TheLevelsBoostersStandInTheSceneAndFlyInOnceLowestFirst) {
  // EcoFood is added first and `Eco` is also listed first in the scene, yet `Help` at height -50
  // is expected before `Eco` at height 100. That way the order of arrival can come from the
  // heights alone and not from either list.
  Level().TryAddCurBooster(EcoFood);
  Level().TryAddCurBooster(Waiter);
  SpawnKitchen(R"xml(<Object name='Eco' at='0 100'><Scene_Booster_On Booster='EcoFood' Offset='0 -300'/>
      <Object name='Badge'><CanvasGroup/><Object name='Leaf'/></Object></Object>
    <Object name='Help' at='0 -50'><Scene_Booster_On Booster='Waiter'/>
      <Object name='Badge'><CanvasGroup/><Object name='Tray'/></Object></Object>
    <Object name='Chef'><Scene_Booster_On Booster='ChefHelping'/><Object name='Badge'><CanvasGroup/></Object></Object>
    <Object name='Broken'><Scene_Booster_On Booster='Waiter'/><Object name='Badge'/></Object>
    <Object name='Bare' at='0 200'><Scene_Booster_On Booster='Waiter'/><Object name='Badge'><CanvasGroup/></Object></Object>
    <Object name='Late' at='0 300'><Scene_Booster_On Booster='Waiter' CheckOnEnable='true'/>
      <Object name='Badge' active='false'><CanvasGroup/></Object></Object>
    <Object name='Appear'><Appear_Scene_Boosters DelayBetweenBoosters='0.5'/></Object>
    <Object name='Branch'><Checker_Booster Name='Waiter' TrueActive="@Yes.SetActive(false)"
      FalseActive="@No.SetActive(false)"/></Object><Object name='Yes'/><Object name='No'/>)xml");
  // These two are checked before `Play`, so they show what waking alone does. The badge of `Chef`
  // is authored active and has been hidden, the one of `Late` is authored inactive and has been
  // shown.
  EXPECT_FALSE(Get("Chef/Badge")->IsActiveSelf()) << "a booster not in the level stays hidden";
  EXPECT_TRUE(Get("Late/Badge")->IsActiveSelf()) << "one told to look as it wakes shows what the level holds";
  const Ref<Appear_Scene_Boosters> appear = Get<Appear_Scene_Boosters>("Appear");
  appear->Play();
  // `Broken` has a badge without a `CanvasGroup`. The errors are taken once, after `Play`, so the
  // comparison covers the spawn and the call together and expects a single report from both.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{"Kitchen: Scene_Booster_On: Wrong setup! (Scene_Booster_On on Stations/Broken)"});
  EXPECT_TRUE(Get("Eco/Badge")->IsActiveSelf());
  EXPECT_FALSE(Get("Chef/Badge")->IsActiveSelf());
  EXPECT_FALSE(appear->IsCompleted());
  // At 0.2 s the first badge is already fading in, while `Eco` is still held back by the 0.5 s of
  // `DelayBetweenBoosters`. It waits with alpha 0 at its `Offset` of -300, invisible but already
  // in position.
  RunSeconds(0.2);
  EXPECT_GT(Get<CanvasGroup>("Help/Badge")->Alpha(), 0) << "the lower one comes first";
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Eco/Badge")->Alpha(), 0);
  EXPECT_FLOAT_EQ(Get("Eco/Badge")->GetTransform().LocalPosition().y, -300) << "it waits where it flies in from";
  // This brings the time since `Play` to 0.9 s, the moment at which `Help` is at its largest. The
  // tolerance of 0.02 is narrow, so a change to the animation's timing or to the waits above moves
  // this reading.
  RunSeconds(0.7);
  EXPECT_NEAR(Get("Help/Badge")->GetTransform().LocalScale().x, 1.2f, 0.02f) << "it swells as it lands";
  RunSeconds(1.3);
  EXPECT_TRUE(appear->IsCompleted());
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Eco/Badge")->Alpha(), 1);
  EXPECT_EQ(Get("Eco/Badge")->GetTransform().LocalPosition().y, 0) << "back where it stands";
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Bare/Badge")->Alpha(), 1) << "a badge without an item inside flies in too";

  // With the badges already flown in, a second call has nothing to start. It must report
  // completion at once, without a frame in between, or code that waits for it would wait again.
  appear->Play();
  EXPECT_TRUE(appear->IsCompleted()) << "each flies in once";
  // Only the event says that EcoFood has ended, while the level still lists it. The badge staying
  // up shows that the level's list decides, not the flag in the event. For `Chef` below, the
  // booster is really removed before the event, and the badge goes.
  EventManager::Fire(Booster_StateChange{EcoFood, false});
  EXPECT_TRUE(Get("Eco/Badge")->IsActiveSelf()) << "the level still holds it";
  // A booster for a while only shows while it lasts.
  Level().AddTransientBooster(ChefHelping);
  // Adding the transient booster fires no event here, so the component is asked directly. It must
  // return true, show its badge and later, once the booster has gone, clear its `Active` flag as
  // well as hide the badge.
  ASSERT_TRUE(Get<Scene_Booster_On>("Chef")->TryActivate());
  EXPECT_TRUE(Get("Chef/Badge")->IsActiveSelf());
  Level().RemoveTransientBooster(ChefHelping);
  EventManager::Fire(Booster_StateChange{ChefHelping, false});
  EXPECT_FALSE(Get("Chef/Badge")->IsActiveSelf());
  EXPECT_FALSE(Get<Scene_Booster_On>("Chef")->Active);

  // Both branches hide something, each a different object, so the pair of checks tells which one
  // ran. The waiter is in the level, so `Yes` is hidden, and `No` being untouched shows that the
  // other branch was left alone.
  Get<Checker_Booster>("Branch")->CheckActive_Booster();
  EXPECT_FALSE(Get("Yes")->IsActiveSelf());
  EXPECT_TRUE(Get("No")->IsActiveSelf());
}

/// A lesson whose step waits for the booster check.
class BoosterCheckLessonTest : public MechanicsTest {
 protected:
  // The second step waits for an event that these tests do not emit. It keeps the lesson running
  // after the first step is passed, so that the step index can be read as 1 and not be lost with
  // the end of the lesson.
  BoosterCheckLessonTest()
      : MechanicsTest(OrderedRegion(), R"x(<tutorials><tutorial name="Check" region="(Paris,0)">
          <step event="booster_check"/><step event="never"/></tutorial></tutorials>)x") {}
};

// Checking the booster tells the lesson, whichever way it goes.
TEST_F(BoosterCheckLessonTest, CheckingTheBoosterMovesTheLessonOn) {
  SpawnKitchen(R"xml(<Object name='Branch'><Checker_Booster Name='Waiter' TrueActive="@Yes.SetActive(false)"
      FalseActive="@No.SetActive(false)"/></Object><Object name='Yes'/><Object name='No'/>)xml");
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.ForceBeginTutorialForDebug("Check");
  ASSERT_EQ(lessons.CurStepIndex(), 0);
  // The waiter was not added to the level, so the false branch runs and hides `No`. The step index
  // then goes from 0 to 1, which shows that the check is reported to the lesson even when the
  // booster is absent.
  Get<Checker_Booster>("Branch")->CheckActive_Booster();
  EXPECT_FALSE(Get("No")->IsActiveSelf());
  EXPECT_EQ(lessons.CurStepIndex(), 1);
}

TEST_F(MechanicsTest, TheStagesFrostFramesTheCountOfAnUntimedLevelWhileTheFreezeLasts) {
  SpawnKitchen(R"(<Object name='Stage'><Apply_Stage_UI_Freeze_Booster TimerFrameObjects='@Clock'
      VisitorsFrameObjects='@Count'/><Object name='Clock'/><Object name='Count'/></Object>)");
  EXPECT_FALSE(Get("Stage/Count")->IsActiveSelf());
  EventManager::Fire(Booster_StateChange{Freeze, true});
  // The two frames are compared with the kitchen's own answer, so the test holds for a level with
  // a clock and for one without. Either way one frame shows and the other does not, because the
  // second expectation is the opposite of the first.
  EXPECT_EQ(Get("Stage/Count")->IsActiveSelf(), !Starter_Kitchen::Instance()->IsCurSubLevelWithTimer());
  EXPECT_EQ(Get("Stage/Clock")->IsActiveSelf(), Starter_Kitchen::Instance()->IsCurSubLevelWithTimer());
  EventManager::Fire(Booster_StateChange{Freeze, false});
  EXPECT_FALSE(Get("Stage/Count")->IsActiveSelf());
  EXPECT_FALSE(Get("Stage/Clock")->IsActiveSelf());
}

TEST_F(MechanicsTest, TheStagesFreezeBurstPlaysItsLevelsSequenceAndHoldsThroughAPause) {
  SpawnKitchen(R"(<Object name='Stage'><Action_Stage_UI_Booster_Apply BoosterName='Freeze' SwfSceneObject='@Burst'
      SequenceTimerName='Timer' SequenceVisitorsName='Visitors'/>
    <Object name='Burst' active='false'><VectorClip Clips='cooking/kitchen/ui/frost_burst' LoopMode='Once'
      AutoPlay='false'/><Object name='Ring'/><Object name='Flake'/></Object></Object>)");
  // The clip is reached while its object is still switched off and before an event was fired. The
  // sequence must therefore be chosen as the kitchen starts, by whether the current sublevel has a
  // timer, and not when the freeze comes.
  const Ref<VectorClip> clip = Get<VectorClip>("Stage/Burst");
  EXPECT_EQ(clip->Sequence(), Starter_Kitchen::Instance()->IsCurSubLevelWithTimer() ? "Timer" : "Visitors");
  EventManager::Fire(Booster_StateChange{Waiter, true});
  EXPECT_FALSE(Get("Stage/Burst")->IsActiveSelf()) << "another booster";
  EventManager::Fire(Booster_StateChange{Freeze, true});
  EXPECT_TRUE(Get("Stage/Burst")->IsActiveSelf());
  RunSeconds(0.5);
  // A pause stops the burst where it is and keeps it up; play goes on from there.
  Controller_Pause::Instance()->PauseBy(this);
  // The frame is read after the pause has begun, and the 3 s that follow are longer than the whole
  // burst. Had the burst gone on by real time, its object would be switched off and the frame
  // would have moved.
  const int frame = clip->CurrentFrame();
  RunSeconds(3);
  EXPECT_TRUE(Get("Stage/Burst")->IsActiveSelf());
  EXPECT_EQ(clip->CurrentFrame(), frame);
  // The pause is lifted by the same owner that asked for it. Counting unpaused time, the burst has
  // played 0.5 s, then 1.0 s, still short of 1.4 s, and after the last wait 1.6 s, when it must be
  // gone.
  Controller_Pause::Instance()->UnpauseBy(this);
  RunSeconds(0.5);
  EXPECT_TRUE(Get("Stage/Burst")->IsActiveSelf()) << "its 1.4 s are not over yet";
  RunSeconds(0.6);
  EXPECT_FALSE(Get("Stage/Burst")->IsActiveSelf()) << "it goes once played";
}

// ---- auto cooking ----

constexpr const char* AutoKitchen = R"(
  <Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
    <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@A @B' AutoPlace='true'/></Object>
    <Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object></Object>
  <Object name='Plate'><FoodPlace DishFilter='Ring'/></Object>)";

TEST_F(MechanicsTest, EachOrderedNameGetsAPlaceOfItsOwnTopFirst) {
  SpawnKitchen(AutoKitchen);
  EXPECT_EQ(Cooking_Auto::GetAvailableAliasesAndFoods(), (std::vector<std::string>{"Donut", "Donut", "Glazed"}));
  // The result maps places to names, so one place can serve one name. Its keys keep the order in
  // which the names were settled: the first Donut gets B, the second A and Glazed the plate with
  // its filter. A limit of -1 lets all three through, while a limit of 2 stops after two.
  const auto places = Cooking_Auto::FindUniquePlacesForAvailableFoods(-1);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places.Keys()[0], Get<FoodPlace>("B")) << "the last listed place is on top";
  EXPECT_EQ(places.Keys()[1], Get<FoodPlace>("A"));
  EXPECT_EQ(places.Keys()[2], Get<FoodPlace>("Plate")) << "a dish goes where its filter is";
  EXPECT_EQ(Cooking_Auto::FindUniquePlacesForAvailableFoods(2).size(), 2u);

  // The place is filled with burnt food after the map was made. The map is not rebuilt, so making
  // room is up to `CreateFoodsAndDishes`, which still reports all three as placed.
  Get<FoodPlace>("B")->PlaceFood("Burnt");
  EXPECT_EQ(Cooking_Auto::CreateFoodsAndDishes(places).size(), 3u);
  EXPECT_EQ(Holds("B"), "Donut") << "the burnt food made way";
  EXPECT_EQ(Holds("A"), "Donut");
  EXPECT_EQ(Holds("Plate"), "dish Glazed");
  // An empty type is refused with false and costs nothing. An unknown type is a different case: it
  // throws, and the pool reports the missing node on the way, which is why an error is taken at
  // the end.
  EXPECT_FALSE(Cooking_Auto::CreateFood("", Get<FoodPlace>("A")));
  EXPECT_EQ(Holds("A"), "Donut") << "a failed precondition leaves the place as it was";
  EXPECT_THAT(
      [&] { Cooking_Auto::CreateFood("Pebble", Get<FoodPlace>("A")); },
      testing::ThrowsMessage<ArgumentException>(testing::StrEq("Controller_Cooking. Food type is wrong!(Pebble)")));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Utils: No pool node for name = 'Pebble'"});
}

TEST_F(MechanicsTest, ADishWhoseFilterPlacesAreTakenFallsBackToItsBaseFoodsPlaces) {
  SpawnKitchen(AutoKitchen);
  // The first Glazed takes the plate through its Ring filter. The second finds that place taken
  // and falls back to the stack of donut places, where B, listed last, is on top. A is left
  // unused, since two names need two places.
  const auto places = Cooking_Auto::FindUniquePlacesForFoods({"Glazed", "Glazed"}, -1);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(*places.Find(Get<FoodPlace>("Plate")), "Glazed");
  EXPECT_EQ(places.Keys()[1], Get<FoodPlace>("B")) << "the top place of the fryer that makes the dish's base";
}

// Only placers that cook or place by themselves lend their places; a place with a list of dish filters stands under
// those alone, not under its single filter.
TEST_F(MechanicsTest, OnlyPlacersThatPlaceByThemselvesAndAPlacesListedFiltersCount) {
  SpawnKitchen(std::string(AutoKitchen) + R"(
    <Object name='Tray'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@C'/></Object><Object name='C'><FoodPlace/></Object></Object>
    <Object name='Board'><FoodPlace DishFilter='Ring' DishFilters='Square'/></Object>)");
  // Three donuts are asked for although two places are expected, so that C would turn up if its
  // placer counted. That placer differs from the fryer's in lacking `AutoPlace`. The third name is
  // simply left out of the result.
  const auto donuts = Cooking_Auto::FindUniquePlacesForFoods({"Donut", "Donut", "Donut"}, -1);
  EXPECT_EQ(donuts.Keys(), (std::vector<Ref<FoodPlace>>{Get<FoodPlace>("B"), Get<FoodPlace>("A")}));
  const auto filters = Cooking_Auto::FindFoodPlacesWithFilters();
  ASSERT_TRUE(filters.Find("Ring") && filters.Find("Square"));
  EXPECT_EQ(*filters.Find("Ring"), Cooking_Auto::PlaceStack{Get<FoodPlace>("Plate")});
  EXPECT_EQ(*filters.Find("Square"), Cooking_Auto::PlaceStack{Get<FoodPlace>("Board")});
}

// A food without a placer of its own borrows the places of its one ingredient; one of two ingredients has none.
TEST_F(MechanicsTest, AFoodOfOneIngredientWithoutPlacesTakesThatIngredientsPlace) {
  SpawnKitchen(std::string(AutoKitchen) + R"(
    <Object name='Pot'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Placer'><FoodPlacer FoodType='Glaze' Places='@G' AutoPlace='true'/></Object>
      <Object name='G'><FoodPlace/></Object></Object>)");
  // Burnt has no placer and takes B, the top of the donut stack. Icing gets no entry at all, so a
  // caller must expect a map smaller than the list of names it passed in.
  const auto places = Cooking_Auto::FindUniquePlacesForFoods({"Burnt", "Icing"}, -1);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(*places.Find(Get<FoodPlace>("B")), "Burnt");
}

TEST_F(MechanicsTest, APlaceTakenByOneNameBlocksItsStackForTheNext) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
    <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@A' AutoPlace='true'/></Object>
    <Object name='A'><FoodPlace/></Object></Object>)");
  // The names are Donut, Donut and Glazed, and A is the single place. The first donut takes it,
  // the second finds it taken, and Glazed has no plate with a filter here, so it falls back to the
  // donut stack and meets the same taken place.
  const auto places = Cooking_Auto::FindUniquePlacesForAvailableFoods(-1);
  ASSERT_EQ(places.size(), 1u) << "one place for the first name; the others find it taken";
  EXPECT_EQ(*places.Find(Get<FoodPlace>("A")), "Donut");
}

// A place that stands for a dish and for a food, taken by the dish, stays on the food's stack and keeps the places
// below it from every later donut.
TEST_F(MechanicsTest, APlaceTakenUnderAnotherNameStaysOnTopOfItsOtherStack) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
    <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@A @Plate' AutoPlace='true'/></Object>
    <Object name='A'><FoodPlace/></Object><Object name='Plate'><FoodPlace DishFilter='Ring'/></Object></Object>)");
  // The donut stack has A below and `Plate` on top. Glazed takes `Plate` through the Ring filter,
  // and both donuts then look at the top of their stack, find it taken and get nothing, although A
  // is free. Hence one entry and not two.
  const auto places = Cooking_Auto::FindUniquePlacesForFoods({"Glazed", "Donut", "Donut"}, -1);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(*places.Find(Get<FoodPlace>("Plate")), "Glazed");
}

/// A kitchen whose orders the level generator makes: a kettle of two places, an oven of one and a plate for pies.
class GeneratedKitchenTest : public BalanceTest {
 protected:
  // The level is started and its sublevel chosen before the scene is opened, so the kitchen finds
  // them in place. `Starter_Kitchen` stands disabled in the scene, and the test asks its generator
  // for the orders itself.
  void SetUp() override {
    BalanceTest::SetUp();
    Start(R"(<sublevel timer="60"><target type="dishes" count="14"/></sublevel>)");
    Controller_Level::Instance()->SetDebugCurSubLevelId(Tier(0));
    OpenScene(R"(<Scene><Object name='Level'><Handler_Audio/><Starter_Kitchen enabled='false'/></Object>
      <Object name='Pool'><Pool/></Object>
      <Object name='KitchenPool'><PoolPart/>
        <Object name='Foods'><Object name='Tea'><Food Type='Tea' Status='Ready'/></Object>
          <Object name='Baked'><Food Type='Baked' Status='Ready'/></Object>
          <Object name='Cream'><Food Type='Cream' Status='Ready'/></Object></Object>
        <Object name='Dishes'><Object name='Pie'><Dish ChildImages='@L0 @L1'/>
          <Object name='L0' active='false'><Image/></Object><Object name='L1' active='false'><Image/></Object></Object>
        </Object></Object>
      <Object name='Kettle'><Machine_Food Type='Kettle' KitType='Tea' ForAllUpgradeLevels='true'/>
        <Object name='Placer'><FoodPlacer FoodType='Tea' Places='@T1 @T2' AutoPlace='true'/></Object>
        <Object name='T1'><FoodPlace/></Object><Object name='T2'><FoodPlace/></Object></Object>
      <Object name='Oven'><Machine_Food Type='Oven' KitType='Pie' ForAllUpgradeLevels='true'/>
        <Object name='Placer'><FoodPlacer FoodType='Baked' Places='@O' AutoPlace='true'/></Object>
        <Object name='O'><FoodPlace/></Object></Object>
      <Object name='Plate'><FoodPlace DishFilter='Pie'/></Object></Scene>)");
    RunFrames(2);
  }
};

// A generated level offers each food and alias it can make once, whatever its orders repeat; the ready foods go by
// that list.
TEST_F(GeneratedKitchenTest, AGeneratedLevelsReadyFoodsComeFromWhatItCanMake) {
  // Orders do not exist until `TryGenerate` has run, so it comes before the lists are read. The
  // plain pie takes the plate through the Pie filter. The cream pie finds it taken and goes to the
  // oven, where the pies' base is baked.
  Generator_Level_Info& generator = Starter_Kitchen::Instance()->LevelInfoGenerator();
  generator.TryGenerate();
  ASSERT_TRUE(generator.IsValid());
  ASSERT_GT(Starter_Kitchen::Instance()->CurOrders().size(), 3u) << "orders that name the tea again and again";
  EXPECT_EQ(Cooking_Auto::GetAvailableAliasesAndFoods(), (std::vector<std::string>{"Tea", "PlainPie", "CreamPie"}));
  const auto places = Cooking_Auto::FindUniquePlacesForAvailableFoods(-1);
  ASSERT_EQ(places.size(), 3u) << "one tea; the plain pie on the plate, the cream pie in the oven";
  EXPECT_EQ(*places.Find(Get<FoodPlace>("T2")), "Tea");
  EXPECT_EQ(*places.Find(Get<FoodPlace>("Plate")), "PlainPie");
  EXPECT_EQ(*places.Find(Get<FoodPlace>("O")), "CreamPie");
  EXPECT_EQ(Cooking_Auto::CreateFoodsAndDishes(places).size(), 3u);
  ASSERT_TRUE(Get<FoodPlace>("Plate")->Dish());
  EXPECT_EQ(Get<FoodPlace>("Plate")->Dish()->Alias(), "PlainPie");
  EXPECT_FALSE(Get<FoodPlace>("T1")->Food()) << "a second tea is not asked for";
}

/// The sugar kit comes only with the next level.
class LockedKitTest : public MechanicsTest {
 protected:
  // The region is the usual one with a second kit put in behind the donut's. Its `min_level` of 1
  // is above the level these tests play, so Donut is unlocked and Sugar locked in each of them.
  LockedKitTest()
      : MechanicsTest(Strings::Replace(OrderedRegion(), "<kit name='Donut'/>",
                                       "<kit name='Donut'/><kit name='Sugar' min_level='1'/>")) {}
};

// What needs a locked kit stays hidden, and what stands in for it until the kit comes shows.
TEST_F(LockedKitTest, ALockedKitHidesWhatNeedsItAndShowsWhatWaitsForIt) {
  // With Donut unlocked and Sugar locked, the three conditions on the pair give true for any
  // unlocked, false for all unlocked and false for all locked. `Lock_Dish_Scene` follows its kit,
  // and `UnlockIfActive='false'` turns its answer round, which makes the sign for a locked kit.
  SpawnKitchen(
      R"(<Object name='AnyOfBoth'><KitBasedActivator Kits='Donut Sugar' EnableCondition='ANY_UNLOCKED'/></Object>
    <Object name='AllOfBoth'><KitBasedActivator Kits='Donut Sugar' EnableCondition='ALL_UNLOCKED'/></Object>
    <Object name='NoneOfBoth'><KitBasedActivator Kits='Donut Sugar' EnableCondition='ALL_LOCKED'/></Object>
    <Object name='SugarLocked'><KitBasedActivator Kits='Sugar' EnableCondition='ALL_LOCKED'/></Object>
    <Object name='SugarDish'><Lock_Dish_Scene KitType='Sugar'/></Object>
    <Object name='SugarSign'><Lock_Dish_Scene KitType='Sugar' UnlockIfActive='false'/></Object>
    <Object name='DonutDish'><Lock_Dish_Scene KitType='Donut'/></Object>)");
  const auto active = [](const char* path) { return Get(path)->IsActiveSelf(); };
  EXPECT_TRUE(active("AnyOfBoth"));
  EXPECT_FALSE(active("AllOfBoth"));
  EXPECT_FALSE(active("NoneOfBoth"));
  EXPECT_TRUE(active("SugarLocked"));
  EXPECT_FALSE(active("SugarDish"));
  EXPECT_TRUE(active("SugarSign"));
  EXPECT_TRUE(active("DonutDish"));
}

// A machine of a locked kit stays away even when it stands for every upgrade; a variant counts the portions of its
// own level, not the player's; and a machine without an appear effect never records that it was seen.
TEST_F(LockedKitTest, AMachineKeepsAwayForALockedKitAndCountsItsOwnLevelsPortions) {
  SpawnKitchen(R"(<Object name='Sifter'><Machine_Food Type='Fryer' KitType='Sugar' ForAllUpgradeLevels='true'/></Object>
    <Object name='Bigger'><Machine_Food Type='Fryer' UpgradeLevel='1'/></Object>
    <Object name='Quiet'><Machine_Food Type='Fryer' UpgradeLevel='0' AppearForEachLevel='true'/></Object>
    <Object name='Beyond'><Machine_Food Type='Fryer' UpgradeLevel='5'/></Object>)");
  EXPECT_FALSE(Get("Sifter")->IsActiveSelf());
  EXPECT_FALSE(Get("Bigger")->IsActiveSelf()) << "not the player's upgrade";
  // The bigger machine is switched off but can still be asked. It answers with the 3 portions of
  // its own level 1, while its cooking time comes from the player's level 0. The two values thus
  // have different sources in the same object.
  EXPECT_EQ(Get<Machine_Food>("Bigger")->Portions(), 3);
  EXPECT_EQ(Get<Machine_Food>("Quiet")->Portions(), 2);
  EXPECT_FLOAT_EQ(Get<Machine_Food>("Bigger")->CookingTime().Sec(), 2) << "the player's upgrade times it";
  // The second gives an appearance the time to take place and be recorded, so the missing record
  // afterwards means something. The record's key is the type and the upgrade level joined by a
  // comma.
  RunSeconds(1);
  EXPECT_TRUE(Get("Quiet")->IsActiveSelf());
  EXPECT_FALSE(Controller_Upgrades::Instance()->IsUpgradeAppeared(Level().CurRegionId(), "Fryer,0"));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Machine_Food. Wrong description! (Fryer, 5)")));
}

TEST_F(LockedKitTest, AMachineOfALockedKitLendsNoPlaceToTheReadyFoods) {
  // The two machines are alike down to `AutoPlace` and the food they place, and differ in the kit
  // alone. Place B missing from the result can then have no other cause than the locked Sugar kit.
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'/>
      <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@A' AutoPlace='true'/></Object>
      <Object name='A'><FoodPlace/></Object></Object>
    <Object name='Sifter'><Machine_Food Type='Fryer' KitType='Sugar' ForAllUpgradeLevels='true'/>
      <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@B' AutoPlace='true'/></Object>
      <Object name='B'><FoodPlace/></Object></Object>)");
  const auto places = Cooking_Auto::FindUniquePlacesForAvailableFoods(-1);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_TRUE(places.Contains(Get<FoodPlace>("A")));
}

TEST_F(MechanicsTest, ReadyDishesStandOnThePlacesAsPlayBegins) {
  SpawnKitchen(AutoKitchen);
  // The process is created and updated by hand, outside the level's own flow. One update is enough
  // here, because the level has begun and no lesson runs, so it fills the places and completes in
  // the same call.
  Process_Happy_Chef_Auto_Cooking process;
  process.Update();
  EXPECT_TRUE(process.IsComplete());
  EXPECT_EQ(Holds("B"), "Donut");
  EXPECT_EQ(Holds("A"), "Donut") << "the placer had put its own donuts out already";
  EXPECT_EQ(Holds("Plate"), "dish Glazed");
}

// The ready-dish pass leaves a ready food and a dish where they stand: a burnt donut makes way, a ready one does not,
// and a plate that holds a dish sends the glazed donut to the fryer's top place instead. Each filling sparkles with
// the first machine's appear effect.
TEST_F(MechanicsTest, TheReadyDishPassSkipsPlacesThatHoldWhatIsReady) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' KitType='Donut' ForAllUpgradeLevels='true'
        HasEffect_Appear='true' Effect_AppearAnim='@Sparks'/><Object name='Sparks' active='false'/>
      <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@A @B @C'/><Placer_Cooking/></Object>
      <Object name='A' at='-300 0'><FoodPlace/></Object><Object name='B' at='0 0'><FoodPlace/></Object>
      <Object name='C' at='300 0'><FoodPlace/></Object>
    </Object><Object name='Plate' at='0 400'><FoodPlace DishFilter='Ring'/></Object>)");
  RunSeconds(1);  // past the fryer's own first appearance
  Get<FoodPlace>("B")->PlaceFood("Donut");
  Get<FoodPlace>("C")->PlaceFood("Burnt");
  Get<FoodPlace>("Plate")->PlaceDish(Cooking().TryCreateDishByAlias("Plain"));
  // Places come from the top, so C first. Donut one replaces the burnt food on C, donut two passes
  // B and lands on A, and Glazed, kept off the plate by the plain dish, goes onto C over the new
  // donut. That makes three fillings, two of them on C.
  Process_Happy_Chef_Auto_Cooking process;
  process.Update();
  EXPECT_EQ(Holds("C"), "dish Glazed") << "the first donut took the burnt one's place, then the dish took it";
  EXPECT_EQ(Holds("B"), "Donut");
  EXPECT_EQ(Holds("A"), "Donut") << "the second donut passed the ready one by";
  EXPECT_EQ(Holds("Plate"), "dish Plain");
  std::vector<float> sparks;
  // The authored `Sparks` is an inactive child of the fryer. The effects looked for are active
  // objects at the root of the scene whose names begin the same way, so neither the original nor a
  // finished effect is counted.
  for (const Ref<Transform>& root : Scenes::Active().Roots()) {
    if (root->GetObject().Name().starts_with("Sparks") && root->IsActiveInHierarchy())
      sparks.push_back(root->Position().x);
  }
  // Sorting makes the comparison independent of the order of the roots. A stands at the left and C
  // at the right, so one spark at A and two at C come out as a, c, c.
  std::ranges::sort(sparks);
  const float a = Get("A")->GetTransform().Position().x, c = Get("C")->GetTransform().Position().x;
  EXPECT_THAT(sparks, testing::ElementsAre(testing::FloatEq(a), testing::FloatEq(c), testing::FloatEq(c)));
}

/// With a lesson of one step.
class LessonMechanicsTest : public MechanicsTest {
 protected:
  // The lesson has a single step, so emitting "skip" once ends it. The tests can thus have a
  // lesson running and then finished without passing through further steps.
  LessonMechanicsTest()
      : MechanicsTest(OrderedRegion(), R"xml(<tutorials><tutorial name="Hello" region="(Paris,0)"><step event="skip"/>
          </tutorial></tutorials>)xml") {}
};

TEST_F(LessonMechanicsTest, TheReadyDishesWaitForPlayToBeginAndForALessonToEnd) {
  SpawnKitchen(R"(<Object name='Plate'><FoodPlace DishFilter='Ring'/></Object>)");
  Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
  // One process is kept through all three updates. An update that comes too early must leave it
  // incomplete and the plate empty, so that the next one can try again, until the level has begun
  // and the lesson is over.
  Process_Happy_Chef_Auto_Cooking process;
  kitchen.LevelStarted = false;
  process.Update();
  EXPECT_FALSE(process.IsComplete()) << "before play begins";
  kitchen.LevelStarted = true;
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("Hello"));
  process.Update();
  EXPECT_FALSE(process.IsComplete()) << "while a lesson runs";
  EXPECT_EQ(Holds("Plate"), "");
  tutorial.EmitEvent("skip");
  process.Update();
  EXPECT_TRUE(process.IsComplete());
  EXPECT_EQ(Holds("Plate"), "dish Glazed");
}

// ---- places freed at special moments ----

TEST_F(MechanicsTest, ASecondChanceClearsTheChosenPlacesOnlyWhenOneHasRoom) {
  SpawnKitchen(R"(<Object name='Chance'><Chance_Free_Food_Place_On_Second Places='@A @B @C @Off'/></Object>
    <Object name='Only'><Chance_Free_Food_Place_On_Second TypeCondition='Glaze' Places='@D @E'/></Object>
    <Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object><Object name='C'><FoodPlace/></Object>
    <Object name='D'><FoodPlace/></Object><Object name='E'><FoodPlace/></Object>
    <Object name='Off' active='false'><FoodPlace/></Object>)");
  // A, B and C are all full, which is the case where nothing is cleared. D and E belong to the
  // second component, which looks for Glaze: D holds it inside a dish and E does not, so one event
  // empties D and leaves E.
  for (const char* place : {"A", "B", "C", "E"}) Get<FoodPlace>(place)->PlaceFood("Donut");
  Get<FoodPlace>("D")->PlaceDish(Cooking().TryCreateDishByAlias("Glazed"));
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  EXPECT_EQ(Holds("A") + Holds("B") + Holds("C"), "DonutDonutDonut") << "every place holds a food: no room is needed";
  EXPECT_EQ(Holds("D"), "") << "a dish leaves no room for a food, and this one holds the glaze";
  EXPECT_EQ(Holds("E"), "Donut");

  // `Off` was inactive during the first event and is switched on now. It is later filled and stays
  // filled through the third event, although the other places are free by then, so a place once
  // dropped does not come back when it becomes active.
  Get("Off")->SetActive(true);
  Get<FoodPlace>("B")->FreePlace();
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  EXPECT_EQ(Holds("A") + Holds("C"), "");
  Get<FoodPlace>("Off")->PlaceFood("Donut");
  Get<FoodPlace>("A")->FreePlace();
  EventManager::Fire(Kitchen_SecondChanceOvercook{});
  EXPECT_EQ(Holds("Off"), "Donut") << "switched off when it counted, it left the list";
}

TEST_F(MechanicsTest, TheBurntFoodLessonClearsReadyFoodOnlyWhenSomethingBurnt) {
  SpawnKitchen(
      R"(<Object name='Lesson'><Tutorial_Free_Food_On_Sudden_Burnt PlacesToCheck='@Fryer' ForceFreePlace='@Plates'/></Object>
    <Object name='Fryer'><Group_Food_Place Places='@F1'/><Object name='F1'><FoodPlace/></Object></Object>
    <Object name='Plates'><Group_Food_Place Places='@P1 @P2 @P3'/>
      <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
      <Object name='P3' active='false'><FoodPlace/></Object></Object>)");
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  EventManager::Fire(Tutorial_Change{"SuddenBurnt", 0});
  EXPECT_EQ(Holds("P1"), "Donut") << "nothing burnt yet";
  Get("P3")->SetActive(true);
  Get<FoodPlace>("P3")->PlaceFood("Donut");
  Get<FoodPlace>("F1")->PlaceFood("Burnt");
  EventManager::Fire(Tutorial_Change{"NewCombo", 0});
  EXPECT_EQ(Holds("P1"), "Donut") << "another lesson";
  // All conditions meet here: the right lesson and a burnt food among the places to check. The
  // places emptied are those of the other group, so F1 keeps its burnt food. That the step is 1
  // and not 0 does not matter.
  EventManager::Fire(Tutorial_Change{"SuddenBurnt", 1});
  EXPECT_EQ(Holds("P1"), "");
  EXPECT_EQ(Holds("P2"), "Dough") << "raw food stays";
  EXPECT_EQ(Holds("F1"), "Burnt");
  EXPECT_EQ(Holds("P3"), "Donut") << "switched off at the lesson's first step, it left the group";
}

// The burn lesson points at a food that is burnt now, in one look: none burnt, no target, and no waiting for one.
TEST_F(MechanicsTest, TheBurnLessonsKitKeysTheFirstBurntFoodItFinds) {
  SpawnKitchen(R"(<Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='C'><FoodPlace/></Object>)");
  Get<FoodPlace>("A")->PlaceFood("Donut");
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("SuddenBurnt");
  ASSERT_TRUE(kit);
  EXPECT_TRUE(kit->HandleStepChange({}, 0).IsCompleted());
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::kitchen_burn)) << "nothing burnt";
  Get<FoodPlace>("B")->PlaceFood("Burnt");
  Get<FoodPlace>("C")->PlaceFood("Burnt");
  // The kit looks afresh at each step it is told of: the look at step 0 found nothing and
  // completed, and this one finds food that burnt since. B comes before C in the scene and is the
  // one chosen.
  EXPECT_TRUE(kit->HandleStepChange({}, 1).IsCompleted());
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::kitchen_burn);
  ASSERT_TRUE(target);
  // The addresses are compared, so the target must sit on the food's own object and not on its
  // place. It thus belongs to that one food, not to whatever stands on B later.
  EXPECT_EQ(&target->GetObject(), &Get<FoodPlace>("B")->Food()->GetObject()) << "the first burnt food";
  EXPECT_EQ(target->PosType, TutorialUITarget::PositionType::BottomRight);
}

TEST_F(MechanicsTest, TheJuiceLessonSetsEveryInputOfTheJuiceMachineReadyAtItsStep) {
  SpawnKitchen(
      R"(<Object name='Juicer'><Machine_Food Type='JuiceMachine'/><Placer_Round_Robin_Cooking InputPlacers='@In'/>
      <Object name='In'><FoodPlacer FoodType='Dough' Places='@I1 @I2'/>
        <Object name='I1'><FoodPlace/></Object><Object name='I2'><FoodPlace/></Object></Object></Object>
    <Object name='Juicer1'><Machine_Food Type='JuiceMachine' UpgradeLevel='1'/>
      <Placer_Round_Robin_Cooking InputPlacers='@In1'/>
      <Object name='In1'><FoodPlacer FoodType='Dough' Places='@J1'/><Object name='J1'><FoodPlace/></Object></Object>
    </Object>)");
  // The processor has to exist before the events are fired. Without this check, the expectations
  // that a place stays empty would hold just as well with nobody listening.
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance());
  // One input is filled with raw dough and the other left empty, so the step is tried on both.
  // Each must end with a donut, the ready form of the dough that the placer puts out.
  Get<FoodPlace>("I2")->PlaceFood("Dough");
  EventManager::Fire(Tutorial_Change{"KitchenCuscus", 4});
  EXPECT_EQ(Holds("I1"), "") << "only at its step";
  EventManager::Fire(Tutorial_Change{"KitchenCuscus", 5});
  EXPECT_EQ(Holds("I1"), "Donut");
  EXPECT_EQ(Holds("I2"), "Donut") << "what stood there gives way";
  EXPECT_EQ(Holds("J1"), "") << "the juicer of another upgrade is not in use";
}

// The gyros lesson shows the roast done: only the spit of the installed upgrade, and only at its step.
TEST_F(MechanicsTest, TheGyrosLessonFinishesTheActiveSpitsRoastAtItsStep) {
  SpawnKitchen(
      R"(<Object name='Spit0'><Machine_Food Type='MeatGrillMachine' UpgradeLevel='0'/>
      <Object name='Roast'><FoodPlacer FoodType='Donut' Places='@S0'/><Placer_Cooking/></Object>
      <Object name='S0'><FoodPlace/></Object></Object>
    <Object name='Spit1'><Machine_Food Type='MeatGrillMachine' UpgradeLevel='1'/>
      <Object name='Roast'><FoodPlacer FoodType='Donut' Places='@S1'/><Placer_Cooking/></Object>
      <Object name='S1'><FoodPlace/></Object></Object>)");
  ASSERT_TRUE(Processor_Kitchen_Tutorial::Instance());
  const Ref<Placer_Cooking> active = Get<Placer_Cooking>("Spit0/Roast"), other = Get<Placer_Cooking>("Spit1/Roast");
  // Both roasts are started by hand, even the one on the spit that is not in use. Had the second
  // not been cooking, its being left alone by the lesson would prove nothing.
  active->TryStartCooking();
  other->TryStartCooking();
  EventManager::Fire(Tutorial_Change{"KitchenGyros", 2});
  EventManager::Fire(Tutorial_Change{"KitchenSushi", 3});
  EXPECT_TRUE(active->IsCooking()) << "neither another step nor another lesson";
  EventManager::Fire(Tutorial_Change{"KitchenGyros", 3});
  EXPECT_FALSE(active->IsCooking());
  EXPECT_EQ(Holds("S0"), "Donut") << "sliced at once";
  EXPECT_TRUE(other->IsCooking()) << "the spit of another upgrade is not in use";
  EXPECT_EQ(Holds("S1"), "");
}

// ---- happy chef ----

TEST_F(MechanicsTest, ATimedBonusEndsOnceAfterItsTimeAndAWholeLevelOneStays) {
  SpawnKitchen("");
  std::vector<std::string> seen;
  int ticks = 0;
  // The subscriptions come before `Start`, so the boosters it switches on are recorded too.
  // Booster changes and the stopped timer go into one list, which fixes their order: the waiter
  // goes off first and its timer is reported stopped after that.
  EventManager::Subscribe<Booster_StateChange>(this, [&](const Booster_StateChange& e) {
    seen.push_back(Format("{0} {1}", EnumName(e.BoosterName), e.Activated ? "on" : "off"));
  });
  EventManager::Subscribe<HappyChef_ChangeBoosterTimer>(this, [&](const HappyChef_ChangeBoosterTimer&) { ++ticks; });
  EventManager::Subscribe<HappyChef_StopBoosterTimer>(
      this, [&](const HappyChef_StopBoosterTimer& e) { seen.push_back(Format("{0} stopped", EnumName(e.Booster))); });
  Processor_Happy_Chef_Level processor;
  using HappyChef::BonusType;
  // The number beside each type is its time in seconds, with 0 for the whole level. The unknown
  // type is reported and gets no process, so three bonuses leave two processes.
  processor.Start({{BonusType::TimedWaiter, 1}, {BonusType::EcoFood, 0}, {BonusType::Unknown, 0}}, std::nullopt);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"HappyChefEvent: Unknown bonus type: Unknown"});
  ASSERT_EQ(processor.Processes().size(), 2u);
  // The processes do not run by themselves here: after every frame each one is updated by hand.
  // Leaving that out would let time pass without the bonus noticing, so waits in this test go
  // through `run`.
  const auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += FrameSeconds) {
      RunFrames(1);
      for (const auto& process : processor.Processes()) process->Update();
    }
  };
  // The waiter lasts 1 s. Here 0.5 s are used up, the 2 s under the pause do not count, and the
  // last 1 s brings the total to 1.5 s, past its end. Ticks stop with the timer, so about 60
  // frames are counted and not 90.
  run(0.5);
  Controller_Pause::Instance()->PauseBy(this);
  run(2);
  EXPECT_TRUE(Level().HasCurBooster(Waiter)) << "paused time does not count";
  Controller_Pause::Instance()->UnpauseBy(this);
  run(1);
  EXPECT_FALSE(Level().HasCurBooster(Waiter));
  EXPECT_TRUE(Level().HasCurBooster(EcoFood));
  EXPECT_EQ(seen, (std::vector<std::string>{"Waiter on", "EcoFood on", "Waiter off", "Waiter stopped"}));
  EXPECT_NEAR(ticks, 60, 2) << "a timer event for each unpaused frame";
}

// ---- small scene components ----

TEST_F(MechanicsTest, ActivatorsDecideByKitsAndUpgradesAsTheyStart) {
  SpawnKitchen(
      R"(<Object name='NoKitsAll'><KitBasedActivator EnableCondition='ALL_UNLOCKED' Action='@NoKitsAllRan.SetActive(true)'/></Object>
    <Object name='NoKitsAny'><KitBasedActivator EnableCondition='ANY_UNLOCKED'/></Object>
    <Object name='NoKitsLocked'><KitBasedActivator EnableCondition='ALL_LOCKED'/></Object>
    <Object name='DonutAll'><KitBasedActivator Kits='Donut' EnableCondition='ALL_UNLOCKED'/></Object>
    <Object name='DonutLocked'><KitBasedActivator Kits='Donut' EnableCondition='ALL_LOCKED' Action='@DonutLockedRan.SetActive(true)'/></Object>
    <Object name='NoKitsAllRan' active='false'/><Object name='DonutLockedRan' active='false'/>
    <Object name='Always'><Lock_Dish_Scene/></Object>
    <Object name='UntilNever'><Lock_Dish_Scene UnlockIfActive='false'/></Object>
    <Object name='Upgraded'><Lock_Dish_Scene Type='Fryer' UpgradeLevel='1'/></Object>
    <Object name='NotYet'><Lock_Dish_Scene Type='Fryer' UpgradeLevel='1' UnlockIfActive='false'/></Object>)");
  const auto active = [](const char* path) { return Get(path)->IsActiveSelf(); };
  // No kits at all: every one is unlocked and every one is locked, so only "any unlocked" fails.
  EXPECT_TRUE(active("NoKitsAll"));
  EXPECT_TRUE(active("NoKitsAllRan")) << "an activated one runs its action";
  EXPECT_FALSE(active("NoKitsAny"));
  EXPECT_TRUE(active("NoKitsLocked"));
  EXPECT_TRUE(active("DonutAll"));
  EXPECT_FALSE(active("DonutLocked"));
  EXPECT_FALSE(active("DonutLockedRan")) << "a deactivated one runs nothing";
  // Upgrade level 0 and no kit: always unlocked. The fryer has not been upgraded.
  EXPECT_TRUE(active("Always"));
  EXPECT_FALSE(active("UntilNever"));
  EXPECT_FALSE(active("Upgraded"));
  EXPECT_TRUE(active("NotYet"));
}

TEST_F(MechanicsTest, WiredActionsRunLaterAtTheLevelsEndAndOnDemand) {
  SpawnKitchen(R"(<Object name='Later'><Action_Wait_Frames FramesCount='2' Action='@Waited.SetActive(true)'/></Object>
    <Object name='End'><Action_On_Level_End Action='@Ended.SetActive(true)'/></Object>
    <Object name='Entry'><Handle_Action Action='@Handled.SetActive(true)'/></Object>
    <Object name='Waited' active='false'/><Object name='Ended' active='false'/><Object name='Handled' active='false'/>)");
  const auto active = [](const char* path) { return Get(path)->IsActiveSelf(); };
  EXPECT_FALSE(active("Waited")) << "not started: it waits to be asked";
  // The wait is two frames long, so the check after one frame must still fail and the one after
  // the second must pass. `Handle_Action` below has no wait: its target is active with no frame
  // run in between.
  Get<Action_Wait_Frames>("Later")->Invoke();
  RunFrames(1);
  EXPECT_FALSE(active("Waited"));
  RunFrames(1);
  EXPECT_TRUE(active("Waited")) << "two frame ends later";

  Get<Handle_Action>("Entry")->Invoke();
  EXPECT_TRUE(active("Handled"));

  EventManager::Fire(Level_End{{}, false, {}});
  EXPECT_TRUE(active("Ended")) << "a lost level ends too";
}

// Each call is a wait of its own, so two calls in one frame run the actions twice, both on the same later frame.
TEST_F(MechanicsTest, EachCallToAFrameWaitRunsOnItsOwnAndOneCanStartByItself) {
  SpawnKitchen(R"(<Object name='Twice'><Action_Wait_Frames FramesCount='2'/></Object>
    <Object name='Now'><Action_Wait_Frames FramesCount='0'/></Object>
    <Object name='AtStart'><Action_Wait_Frames InvokeOnStart='true' Action='@Started.SetActive(true)'/></Object>
    <Object name='Started' active='false'/>)");
  // The counters are added to `Action` from code, because a target switched on twice looks the
  // same as one switched on once. With no frames to wait, the action runs inside `Invoke` itself,
  // before another frame.
  int runs = 0, nowRuns = 0;
  Get<Action_Wait_Frames>("Twice")->Action.Add([&runs] { ++runs; });
  Get<Action_Wait_Frames>("Now")->Action.Add([&nowRuns] { ++nowRuns; });
  Get<Action_Wait_Frames>("Twice")->Invoke();
  Get<Action_Wait_Frames>("Twice")->Invoke();
  Get<Action_Wait_Frames>("Now")->Invoke();
  EXPECT_EQ(nowRuns, 1) << "no frames to wait";
  RunFrames(1);
  EXPECT_EQ(runs, 0);
  RunFrames(1);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(Get("Started")->IsActiveSelf()) << "asked by nobody";
}

// A placer tops what its places hold by its portion rule, and a group it may only fill whole is never filled in part.
TEST_F(MechanicsTest, APlacerTopsItsPlacesByItsRuleAndFillsAGroupOnlyWholeUnlessToldOtherwise) {
  SpawnKitchen(
      R"(<Object name='A'><FoodPlace/><Combine_Place/></Object><Object name='B'><FoodPlace/><Combine_Place/></Object>
    <Object name='C'><FoodPlace/><Combine_Place/></Object>
    <Object name='GlazePot'><FoodPlacer FoodType='Glaze' Places='@A @B @C'/></Object>
    <Object name='Group'><Group_Food_Place PlaceAll='false' Places='@G1 @G2'/>
      <Object name='G1'><FoodPlace/></Object><Object name='G2'><FoodPlace/></Object></Object>
    <Object name='DoughBin'><FoodPlacer FoodType='Dough' PlacesGroups='@Group'/></Object>)");
  for (const char* place : {"A", "B", "C"}) Get<FoodPlace>(place)->PlaceFood("Donut");
  const Ref<FoodPlacer> glaze = Get<FoodPlacer>("GlazePot");
  const auto held = [] { return Holds("A") + "|" + Holds("B") + "|" + Holds("C"); };
  glaze->TryCombineFood();
  EXPECT_EQ(held(), "dish Glazed|Donut|Donut") << "one step";
  // Glaze turns a donut into the dish Glazed, and a place already glazed is passed by. In the
  // first mode one call tops A alone. By count, with the count applied to combining, a call stops
  // after the portion, which here is the one on B.
  glaze->Type = FoodPlacer::Types::ByCount;
  glaze->AllowCountForCombine = true;
  glaze->TryCombineFood();
  EXPECT_EQ(held(), "dish Glazed|dish Glazed|Donut") << "as many as the portion";
  glaze->AllowCountForCombine = false;
  glaze->TryCombineFood();
  EXPECT_EQ(held(), "dish Glazed|dish Glazed|dish Glazed") << "a count that is not for combining lets it go on";

  const Ref<FoodPlacer> dough = Get<FoodPlacer>("DoughBin");
  // G1 is taken and G2 free, so the group counts as busy and not as free. `PlaceFood` then changes
  // nothing. With `PartialGroupPlace` the same group has room, and the dough goes into G2 while G1
  // keeps its donut.
  Get<FoodPlace>("G1")->PlaceFood("Donut");
  EXPECT_FALSE(dough->HasAnyFreePlaces());
  EXPECT_TRUE(dough->HasAnyBusyPlaces());
  dough->PlaceFood();
  EXPECT_EQ(Holds("G2"), "") << "the group is not free as a whole";
  dough->PartialGroupPlace = true;
  EXPECT_TRUE(dough->HasAnyFreePlaces());
  dough->PlaceFood();
  EXPECT_EQ(Holds("G2"), "Dough");
}

TEST_F(MechanicsTest, AReadyFoodSendsItselfOnAndABurntOneStays) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot'><FoodPlace/><PlaceFry/><Src_Tap_Selection/><Ready_Auto_Tap_On PlaceFry='@.' Src_Tap_Selection='@.'/></Object></Object>
    <Object name='Tray'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='Bin'><FoodPlace/><Place_Food_Dst FoodType='Burnt' TgPlace='@.'/><Dst_Tap_Selection/></Object>)");
  // The reading after 1 s falls within the 2 s of frying. At 2.2 s the donut is ready, and no tap
  // was made: the component on the slot has sent it to the tray, whose `Place_Food_Dst` accepts
  // that type.
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  RunSeconds(1);
  EXPECT_EQ(Holds("Slot"), "Dough") << "raw food is left to fry";
  RunSeconds(1.2);
  EXPECT_EQ(Holds("Tray"), "Donut");
  EXPECT_EQ(Holds("Slot"), "") << "the donut went on by itself";

  // With the tray full the donut stays and burns, and a burnt one is never sent.
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  // The tray still holds the first donut, so the second has nowhere to go and stays in the fryer.
  // The 9 s are long enough for it to become ready and then burn. The bin accepts burnt food,
  // which rules out a missing destination.
  RunSeconds(9);
  EXPECT_EQ(Holds("Slot"), "Burnt");
  EXPECT_EQ(Holds("Bin"), "") << "though a place would take it";
}

TEST_F(MechanicsTest, AReadyFoodNobodyTakesStaysWithoutArmingTheDoubleTap) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot'><FoodPlace/><PlaceFry/><Src_Tap_Selection AllowTrashGood='true'/>
        <Ready_Auto_Tap_On PlaceFry='@.' Src_Tap_Selection='@.'/></Object></Object>
    <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)");
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  // The loop stops at the first frame on which the donut is ready, so the tap below follows the
  // automatic one as closely as it can. A fixed longer wait might outlast the time in which two
  // taps count as a double. The limit of 300 frames ends the loop if the donut does not come.
  for (int frame = 0; frame < 300 && Holds("Slot") != "Donut"; ++frame) RunFrames(1);
  ASSERT_EQ(Holds("Slot"), "Donut") << "no destination: the donut waits";
  // The automatic tap is not the player's: their first tap right after it is a single tap, not a double.
  Get<Src_Tap_Selection>("Slot")->OnTap();
  EXPECT_EQ(Holds("Slot"), "Donut");
}

// A plain test without a kitchen is enough, as `BuildOrder` is static and works on the names it is
// given. With two names and a count of 6 it goes round three times. With no names there is nothing
// to go round, and the order comes back empty whatever the count.
TEST(HappyChefGoldVisitor, TheOrderWalksTheLevelsNamesInTurn) {
  EXPECT_EQ(Process_Happy_Chef_Visitor::BuildOrder({"A", "B"}, 6),
            (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
  EXPECT_TRUE(Process_Happy_Chef_Visitor::BuildOrder({}, 6).empty());
}

}  // namespace
