/*
 * Checks three kitchen mechanics that depend on time or on a count: a machine's countdown with an
 * optional delay phase inside it, a trigger that fires after a delay, and a box that gives out a
 * limited number of portions. Each test spawns its objects from markup, attaches counters to their
 * callbacks, then lets time pass and compares the counts just before and just after a deadline.
 * Boosters reach the objects in two ways: those already in the level are read at the start, and
 * later changes arrive as Booster_StateChange events. Tutorial lessons are loaded through the
 * fixture constructors, since they must be in the definitions before a test runs.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/customers/freeze_dazzler_timer.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/mechanics/action_food_machine_timed.h"
#include "cooking/kitchen/mechanics/trigger_delayed.h"
#include "cooking/kitchen/mechanics/trigger_limited_use.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A countdown on the fryer's record: 2 s at the first upgrade, and a delay phase of its 4 s overcook base.
class TimedActionTest : public KitchenStationsTest {
 protected:
  // May be called again within a test: the counters and recorded stages start from zero, and the
  // callbacks are attached to the new timer.
  void Spawn(const std::string& attributes) {
    SpawnKitchen("<Object name='Countdown'><Action_Food_Machine_Timed " + attributes + "/></Object>");
    _timer = Get<Action_Food_Machine_Timed>("Countdown");
    _begins = _ends = _delayStarts = _delayEnds = 0;
    _stages.clear();
    _timer->OnCountdownBeginAction.Add(_timer.Get(), [this] { ++_begins; });
    _timer->OnCountdownEndAction.Add(_timer.Get(), [this] { ++_ends; });
    _timer->OnDelayStartAction.Add(_timer.Get(), [this] { ++_delayStarts; });
    _timer->OnDelayEndAction.Add(_timer.Get(), [this] { ++_delayEnds; });
    // The handler doesn't look at the sender, so a second object reporting food stages in the same
    // kitchen would add to this list as well.
    EventManager::Subscribe<Kitchen_FoodStateChanged>(
        _timer.Get(), [this](const Kitchen_FoodStateChanged& e) { _stages.push_back(e.CookingStage); });
  }

  Ref<Action_Food_Machine_Timed> _timer;
  int _begins = 0, _ends = 0, _delayStarts = 0, _delayEnds = 0;
  std::vector<CookingStage> _stages;
};

TEST_F(TimedActionTest, RunsForTheMachineTimeAndEndsOnce) {
  Spawn("MachineType='Fryer'");
  EXPECT_TRUE(_timer->CheckDescription());
  _timer->StartOff();
  EXPECT_EQ(_begins, 1);
  EXPECT_EQ(_stages, std::vector{CookingStage::Cooking});
  EXPECT_FLOAT_EQ(_timer->Length(), 2);
  RunSeconds(1);
  EXPECT_NEAR(_timer->NormalizedCookingTime(), 0.5f, 0.02f);
  // Had this call restarted the run at 1 s, the end would come at 3 s. The checks at 1.9 s and 2.1
  // s therefore also show that it was ignored.
  _timer->StartOff();
  EXPECT_EQ(_begins, 1) << "a running countdown ignores another start";
  RunSeconds(0.9);
  EXPECT_EQ(_ends, 0) << "not before its whole length";
  RunSeconds(0.2);
  EXPECT_EQ(_ends, 1);
  EXPECT_FALSE(_timer->IsActive());
  EXPECT_EQ(_stages, (std::vector{CookingStage::Cooking, CookingStage::Off}));
  RunSeconds(1);
  EXPECT_EQ(_ends, 1);
}

// The run takes the machine's time at its upgrade, read on the first start.
TEST_F(TimedActionTest, AnUpgradedMachineRunsForItsUpgradesTime) {
  // The upgrade has to be set before StartOff, because the length is taken then. Index 1 is the
  // second upgrade, which runs for 1 s instead of 2.
  Controller_Upgrades::Instance()->DebugSetUpgrade(RegionId("Paris", 0), "Fryer", 1);
  Spawn("MachineType='Fryer'");
  _timer->StartOff();
  EXPECT_FLOAT_EQ(_timer->Length(), 1);
  RunSeconds(1.1);
  EXPECT_EQ(_ends, 1);
}

TEST_F(TimedActionTest, ARestartBeginsAgainWithoutAnotherBeginning) {
  Spawn("MachineType='Fryer' ResetTimerOnStart='true'");
  _timer->StartOff();
  RunSeconds(1.5);
  _timer->StartOff();
  EXPECT_EQ(_begins, 1);
  EXPECT_EQ(_timer->Elapsed(), 0);
  // By now 3 s have passed since the first start, more than the whole 2 s length, so an end here
  // would mean that the old count went on.
  RunSeconds(1.5);
  EXPECT_EQ(_ends, 0) << "the restart counts from zero";
  RunSeconds(0.6);
  EXPECT_EQ(_ends, 1);
  // The restart isn't reported as cooking again, just as it isn't counted as another beginning.
  EXPECT_EQ(std::ranges::count(_stages, CookingStage::Cooking), 1);
}

TEST_F(TimedActionTest, TheDelayRunsOnlyInsideARunThatAllowsIt) {
  Spawn("MachineType='Fryer' UseDelay='true'");
  _timer->StartDelay();
  EXPECT_EQ(_delayStarts, 0) << "not before the countdown";
  _timer->StartOff();
  _timer->StartDelay();
  // The second call falls into a delay that is already running and is ignored.
  _timer->StartDelay();
  EXPECT_EQ(_delayStarts, 1);
  EXPECT_TRUE(_timer->IsOnDelay());
  // The delay would last 4 s but the run only 2 s. The run's end drops the delay without calling
  // its end action.
  RunSeconds(2.1);
  EXPECT_EQ(_ends, 1);
  EXPECT_EQ(_delayEnds, 0) << "the end of the run ends the delay too";
  EXPECT_FALSE(_timer->IsOnDelay());

  Spawn("MachineType='Fryer'");
  _timer->StartOff();
  _timer->StartDelay();
  EXPECT_EQ(_delayStarts, 0) << "without UseDelay";
}

// The grill's record: a 3 s run, with a delay phase of 1 s that ends inside it.
TEST_F(TimedActionTest, ADelayShorterThanTheRunEndsOnItsOwnAndMayStartAgain) {
  Spawn("MachineType='Grill' UseDelay='true'");
  _timer->StartOff();
  _timer->StartDelay();
  // The delay lasts 1 s, so it is still on at 0.9 s and over at 1.1 s, while the run of 3 s goes
  // on.
  RunSeconds(0.9);
  EXPECT_EQ(_delayEnds, 0);
  RunSeconds(0.2);
  EXPECT_EQ(_delayEnds, 1);
  EXPECT_FALSE(_timer->IsOnDelay());
  EXPECT_TRUE(_timer->IsActive());
  _timer->StartDelay();
  EXPECT_EQ(_delayStarts, 2) << "an ended delay may begin again";
  // The second delay began at 1.1 s. It is still on at 1.6 s and over at 2.2 s, and the last
  // second takes the run to 3.2 s, past its end.
  RunSeconds(0.5);
  EXPECT_EQ(_delayEnds, 1) << "counted from its own start";
  RunSeconds(0.6);
  EXPECT_EQ(_delayEnds, 2);
  RunSeconds(1);
  EXPECT_EQ(_ends, 1);
  EXPECT_EQ(_delayEnds, 2);
}

TEST_F(TimedActionTest, TheNoOvercookBoosterHoldsAHeldCountdownForever) {
  // The booster joins the level before the countdown is spawned, so it is already there when the
  // run starts.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::NotOvercook));
  Spawn("MachineType='Fryer' NotOvercookNotCountdownEnd='true'");
  _timer->StartOff();
  EXPECT_EQ(_begins, 1);
  EXPECT_TRUE(_stages.empty()) << "no cooking report for a held countdown";
  RunSeconds(5);
  EXPECT_EQ(_ends, 0);
  EXPECT_TRUE(_timer->IsActive());
  EXPECT_EQ(_timer->Elapsed(), 0);
  // The count is only a lower bound, so the check doesn't depend on the exact number of frames in
  // five seconds.
  EXPECT_GT(std::ranges::count(_stages, CookingStage::Off), 100) << "Off in every frame";
}

TEST_F(TimedActionTest, ChefHelpingShortensTheRunAndAMissingRecordEndsAtOnce) {
  Spawn("MachineType='Fryer' AffectedByChefHelping='true'");
  RunFrames(1);
  _timer->StartOff();
  EXPECT_FLOAT_EQ(_timer->Length(), 2);
  // The booster that comes on later is read at its news.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  EventManager::Fire(Booster_StateChange{BoosterName::ChefHelping, true});
  // Only the direction is checked: the running countdown gets shorter but keeps some length.
  EXPECT_LT(_timer->Length(), 2);
  EXPECT_GT(_timer->Length(), 0);

  // No record is found for this machine type, so MachineInfo is null and the countdown is over
  // within one frame instead of waiting forever.
  Spawn("MachineType='Oven'");
  _timer->StartOff();
  RunFrames(1);
  EXPECT_EQ(_ends, 1);
  EXPECT_EQ(_timer->MachineInfo(), nullptr);
}

// ---- a trigger that fires after a delay ----

class DelayedTriggerTest : public KitchenStationsTest {
 protected:
  using KitchenStationsTest::KitchenStationsTest;
  // Builds a trigger with a delay of 2 s, two marks to switch and a shelf with a single place, so
  // one donut fills it. The given attributes go into the trigger's own tag.
  void Spawn(const std::string& attributes) {
    SpawnKitchen(
        "<Object name='Box'><Trigger_Delayed DelayTime='2' DelayOnObject='@On' DelayOffObject='@Off' "
        "checkGroup_Food_Place='@Shelf' " +
        attributes + R"(/>
        <Object name='On'/><Object name='Off'/>
        <Object name='Shelf'><Group_Food_Place Places='@S1'/><Object name='S1'><FoodPlace/></Object></Object>
      </Object>)");
    _trigger = Get<Trigger_Delayed>("Box");
    _starts = _fired = 0;
    _trigger->OnStartAction.Add(_trigger.Get(), [this] { ++_starts; });
    _trigger->Action.Add(_trigger.Get(), [this] { ++_fired; });
  }
  // The path starts below Box, so only the marks inside this trigger's object can be asked for.
  static bool Shown(const char* path) { return Get(std::string("Box/") + path)->IsActiveSelf(); }

  Ref<Trigger_Delayed> _trigger;
  int _starts = 0, _fired = 0;
};

TEST_F(DelayedTriggerTest, ATapFiresTheActionOnceAfterTheDelayAndAFullShelfHoldsIt) {
  Spawn("");
  _trigger->OnPointerClick(PointerEvent{});
  EXPECT_TRUE(_trigger->DelayActive());
  EXPECT_EQ(_starts, 1);
  EXPECT_TRUE(Shown("On"));
  EXPECT_FALSE(Shown("Off"));
  _trigger->OnPointerClick(PointerEvent{});
  EXPECT_EQ(_starts, 1) << "a running delay takes no second tap";
  RunSeconds(1);
  EXPECT_NEAR(_trigger->NormalizedCookingTime(), 0.5f, 0.05f);
  // The shelf fills in the middle of the delay, with one second still to go.
  Get<FoodPlace>("Box/Shelf/S1")->PlaceFood("Donut");
  RunSeconds(3);
  EXPECT_EQ(_fired, 0) << "nothing fires while there is no room for it";
  Get<FoodPlace>("Box/Shelf/S1")->FreePlace();
  // Enough for the second that was left when the shelf filled.
  RunSeconds(1.2);
  EXPECT_EQ(_fired, 1);
  EXPECT_FALSE(_trigger->DelayActive());
  EXPECT_FALSE(Shown("On"));
  EXPECT_TRUE(Shown("Off"));
  // Longer than a whole delay, so a trigger that started itself again would be caught here.
  RunSeconds(3);
  EXPECT_EQ(_fired, 1);

  Get<FoodPlace>("Box/Shelf/S1")->PlaceFood("Donut");
  _trigger->TryStartDelay();
  EXPECT_FALSE(_trigger->DelayActive()) << "a full shelf starts nothing";
}

TEST_F(DelayedTriggerTest, TheBoosterMakesTheDelayInstant) {
  // Chosen before the level, the booster is there as the trigger wakes.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  Spawn("ZeroDelayOnBoost='true'");
  int completed = 0;
  // This event holds one handler and is assigned, unlike the actions in Spawn, which are added to.
  _trigger->OnDelayCompleteEvent = {_trigger.Get(), [&completed] { ++completed; }};
  _trigger->TryStartDelay();
  // No frame has run since the call, so the action fires inside TryStartDelay itself.
  EXPECT_EQ(_fired, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(_trigger->DelayActive());

  // The booster stays in the level's list. The trigger goes by the flag in the event, so the event
  // alone brings the delay back.
  EventManager::Fire(Booster_StateChange{BoosterName::ChefHelping, false});
  _trigger->TryStartDelay();
  EXPECT_TRUE(_trigger->DelayActive()) << "once the booster ends the delay counts again";
  EXPECT_EQ(_fired, 1);
  EventManager::Fire(Booster_StateChange{BoosterName::ChefHelping, true});
  RunFrames(1);
  EXPECT_EQ(_fired, 2) << "and a booster given in play ends a running delay at once";
}

// The action before the delay runs first when forced, whether or not the shelf has room, and only once.
TEST_F(DelayedTriggerTest, AForcedStartActionRunsOnceEvenForAFullShelf) {
  Spawn("ForceOnStartActionInvoke='true'");
  Get<FoodPlace>("Box/Shelf/S1")->PlaceFood("Donut");
  _trigger->TryStartDelay();
  EXPECT_EQ(_starts, 1);
  EXPECT_FALSE(_trigger->DelayActive());
  Get<FoodPlace>("Box/Shelf/S1")->FreePlace();
  _trigger->TryStartDelay();
  // One more, not two: the forced start action isn't followed by an ordinary one when the delay
  // really begins.
  EXPECT_EQ(_starts, 2);
  EXPECT_TRUE(_trigger->DelayActive());
}

TEST_F(DelayedTriggerTest, ATriggerThatTakesNoTapsWaitsForItsCallAndPutsItsMarksBackAsItGoes) {
  // The marks stand beside the box, not inside it, so they outlive it and can still be checked
  // after it is destroyed. No shelf is given, so no check for room holds the delay back.
  SpawnKitchen(
      R"(<Object name='Box'><Trigger_Delayed HandleTaps='false' DelayOnObject='@On' DelayOffObject='@Off'/></Object>
    <Object name='On' active='false'/><Object name='Off'/>)");
  const Ref<Trigger_Delayed> trigger = Get<Trigger_Delayed>("Box");
  std::vector<CookingStage> stages;
  EventManager::Subscribe<Kitchen_FoodStateChanged>(
      trigger.Get(), [&stages](const Kitchen_FoodStateChanged& e) { stages.push_back(e.CookingStage); });
  trigger->OnPointerClick(PointerEvent{});
  EXPECT_FALSE(trigger->DelayActive());
  trigger->TryStartDelay();
  EXPECT_TRUE(trigger->DelayActive());
  EXPECT_TRUE(Get("On")->IsActiveSelf());
  // No DelayTime is set here, so this wait has to outlast the trigger's default delay.
  RunSeconds(3.2);
  EXPECT_EQ(stages, (std::vector{CookingStage::Cooking, CookingStage::Off})) << "the timer display hears both ends";
  // Starting again switches the marks over, and the box is then destroyed in the middle of the
  // delay. Without putting them back, On would stay lit with nothing left to turn it off.
  trigger->TryStartDelay();
  Get("Box")->Destroy();
  RunFrames(1);
  EXPECT_FALSE(Get("On")->IsActiveSelf());
  EXPECT_TRUE(Get("Off")->IsActiveSelf());
}

/// A lesson that waits for nothing the trigger does.
class DelayedTriggerLessonTest : public DelayedTriggerTest {
 protected:
  // The tests fire no event called "never", so the lesson stays on its only step and remains
  // active for as long as a test needs it.
  DelayedTriggerLessonTest()
      : DelayedTriggerTest(Region(2, Menu), R"x(<tutorials><tutorial name="Held" region="(Paris,0)">
          <step event="never"/></tutorial></tutorials>)x") {}
  static void BeginLesson() {
    Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Held");
    ASSERT_TRUE(Controller_Tutorial::Instance()->IsTutorialActive());
  }
};

/// A lesson that follows a trigger's delay from the tap to its end.
class DelayedTriggerStepsTest : public DelayedTriggerTest {
 protected:
  // The last step keeps the lesson open after the delay's end, so the step index can still be
  // read.
  DelayedTriggerStepsTest()
      : DelayedTriggerTest(Region(2, Menu), R"x(<tutorials><tutorial name="Steps" region="(Paris,0)">
          <step event="try_start_delayed_trigger"/><step event="refill_box"/><step event="delayed_trigger_complete"/>
          <step event="never"/></tutorial></tutorials>)x") {}
};

TEST_F(DelayedTriggerStepsTest, TheDelayTellsTheLessonOfItsTapItsStartAndItsEnd) {
  Spawn("");
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Steps");
  _trigger->TryStartDelay();
  // The one call passes two steps, the attempt to start and then the start itself, which the
  // lesson knows as refill_box. In the other order the lesson would stop at step 1.
  EXPECT_EQ(Controller_Tutorial::Instance()->CurStepIndex(), 2);
  RunSeconds(2.2);
  EXPECT_EQ(_fired, 1);
  EXPECT_EQ(Controller_Tutorial::Instance()->CurStepIndex(), 3);
}

TEST_F(DelayedTriggerLessonTest, DuringALessonTheDelayEndsAtOnceWhereItSaysSo) {
  Spawn("ZeroDelayOnTutor='true'");
  _trigger->TryStartDelay();
  RunFrames(2);
  EXPECT_EQ(_fired, 0) << "not without a lesson";
  // The delay has been running for two frames when the lesson begins, so the rule is also applied
  // to a delay already under way, not just at its start.
  BeginLesson();
  RunFrames(2);
  EXPECT_EQ(_fired, 1);
}

// Under the booster and in a lesson together, the delay takes the time set for them.
TEST_F(DelayedTriggerLessonTest, UnderTheBoosterDuringALessonTheDelayTakesItsOwnTime) {
  Spawn("CustomTimeOnBoostAndTutor='true' DelayTimeOnBoostAndTutor='0.5'");
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::ChefHelping));
  EventManager::Fire(Booster_StateChange{BoosterName::ChefHelping, true});
  _trigger->TryStartDelay();
  // Longer than the special 0.5 s but shorter than the usual 2 s, so this one wait tells the two
  // lengths apart, both here and in the lesson below.
  RunSeconds(0.7f);
  EXPECT_EQ(_fired, 0) << "the booster alone keeps the usual two seconds";
  RunSeconds(1.5f);
  ASSERT_EQ(_fired, 1);
  BeginLesson();
  _trigger->TryStartDelay();
  RunSeconds(0.7f);
  EXPECT_EQ(_fired, 2) << "half a second, not two";
}

TEST_F(DelayedTriggerTest, AFreezeHoldsARunningDelayAndStartsNoIdleOne) {
  Spawn("");
  // The timer sits on the same object as the trigger and passes the freeze on to it.
  Get("Box")->AddComponent<Freeze_Dazzler_Timer>();
  _trigger->TryStartDelay();
  RunSeconds(1);
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, true});
  RunSeconds(3);
  EXPECT_EQ(_fired, 0) << "the freeze holds the countdown";
  // Four seconds have passed, but only the one before the freeze is counted.
  EXPECT_NEAR(_trigger->Elapsed(), 1, 0.05f);
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, false});
  // The remaining second is enough. A delay that began anew after the freeze would need two.
  RunSeconds(1.2);
  EXPECT_EQ(_fired, 1);

  // With no delay running, there is nothing for the end of the freeze to resume.
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, true});
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, false});
  RunSeconds(3);
  EXPECT_FALSE(_trigger->DelayActive()) << "the end of a freeze starts no delay";
  EXPECT_EQ(_fired, 1);
}

// Made while a freeze already runs, the timer holds its delay from the first frame, with no word of the freeze.
TEST_F(DelayedTriggerTest, ATimerMadeDuringAFreezeHoldsTheDelayFromTheStart) {
  Spawn("");
  // No event says that the freeze is on, so the timer has to find the booster in the level when it
  // is added.
  ASSERT_TRUE(Level().TryAddCurBooster(BoosterName::Freeze));
  Get("Box")->AddComponent<Freeze_Dazzler_Timer>();
  _trigger->TryStartDelay();
  RunSeconds(3);
  EXPECT_EQ(_fired, 0);
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, false});
  // The whole 2 s are still due, because nothing was counted during the freeze.
  RunSeconds(2.2);
  EXPECT_EQ(_fired, 1);
}

// ---- a box of so many portions ----

TEST_F(DelayedTriggerTest, ABoxGivesItsMachinesPortionsAndShowsHowFullItIs) {
  // MinInsideCount is 0 so that one portion left shows as half full. By default a single portion
  // already shows the Min state.
  SpawnKitchen(R"(<Object name='Box'><Trigger_Limited_Use MachineType='Fryer' EmptyState='@Empty' FilledState='@Filled'
      InsideFullState='@Full' InsideHalfState='@Half' InsideMinState='@Min' MinInsideCount='0'/>
      <Object name='Empty'/><Object name='Filled'/><Object name='Full'/><Object name='Half'/><Object name='Min'/>
    </Object>)");
  const Ref<Trigger_Limited_Use> box = Get<Trigger_Limited_Use>("Box");
  int taken = 0;
  box->OnTrigger.Add(box.Get(), [&taken] { ++taken; });
  // Joins the names of the active states in a fixed order, so one string shows both what is on and
  // that nothing else is.
  const auto shown = [] {
    std::string names;
    for (const char* name : {"Empty", "Filled", "Full", "Half", "Min"}) {
      if (Get(std::string("Box/") + name)->IsActiveSelf()) names += std::string(names.empty() ? "" : " ") + name;
    }
    return names;
  };
  EXPECT_EQ(box->RemainingUses(), 2) << "the fryer's portions at the first upgrade";
  EXPECT_EQ(shown(), "Filled Full");
  box->TryTrigger();
  EXPECT_EQ(shown(), "Filled Half");
  box->TryTrigger();
  box->TryTrigger();
  EXPECT_EQ(taken, 2) << "an empty box gives nothing";
  EXPECT_EQ(shown(), "Empty");
  box->Refill();
  EXPECT_EQ(box->RemainingUses(), 2);
  EXPECT_EQ(shown(), "Filled Full");
}

// Boxes of the fryer's two portions, by how they are set: what shows after each step ("T" takes a portion, "R"
// refills, "F" runs a frame) and how many portions were taken in all. A placer takes one out only as it places.
TEST_F(DelayedTriggerTest, EachKindOfBoxTakesAndRefillsByItsSettings) {
  // Shown has one entry for each letter in Steps. Taken is the total after the last step.
  struct Case {
    const char* Attributes;
    const char* Steps;
    std::vector<std::string> Shown;
    int Taken;
  };
  // In the second case the portions go 2, 1, still 1 because a box that isn't empty refuses the
  // refill, 0, and back to 2. The AutoTrigger box takes one portion a frame by itself, so its
  // third frame finds nothing left.
  const std::vector<Case> cases = {
      {"", "TTR", {"Filled Min", "Empty", "Filled Full"}, 2},
      {"RefillOnlyEmpty='true'", "TRTR", {"Filled Min", "Filled Min", "Empty", "Filled Full"}, 2},
      {"EmptyOnStart='true'", "TR", {"Empty", "Filled Full"}, 0},
      {"AutoTrigger='true'", "FFF", {"Filled Min", "Empty", "Empty"}, 2},
      {"TargetPlacer='@Placer'", "T", {"Filled Min"}, 1},
      {"TargetPlacer='@Placer' MinInsideCount='0'", "T", {"Filled Half"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Attributes);
    SpawnKitchen(Format(R"(<Object name='Box'><Trigger_Limited_Use MachineType='Fryer' EmptyState='@Empty'
        FilledState='@Filled' InsideFullState='@Full' InsideHalfState='@Half' InsideMinState='@Min' {0}/>
        <Object name='Empty'/><Object name='Filled'/><Object name='Full'/><Object name='Half'/><Object name='Min'/>
        <Object name='Placer'><FoodPlacer FoodType='Donut' Places='@Taken'/></Object>
        <Object name='Taken'><FoodPlace/></Object></Object>)",
                        c.Attributes));
    const Ref<Trigger_Limited_Use> box = Get<Trigger_Limited_Use>("Box");
    int taken = 0;
    box->OnTrigger.Add(box.Get(), [&taken] { ++taken; });
    std::vector<std::string> shown;
    for (const char step : std::string_view(c.Steps)) {
      if (step == 'T') box->TryTrigger();
      if (step == 'R') box->Refill();
      if (step == 'F') RunFrames(1);
      std::string names;
      for (const char* name : {"Empty", "Filled", "Full", "Half", "Min"}) {
        if (Get(std::string("Box/") + name)->IsActiveSelf()) names += std::string(names.empty() ? "" : " ") + name;
      }
      shown.push_back(names);
    }
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(taken, c.Taken);
    // The first portion has filled the placer's only place while the box still holds another. The
    // refusal therefore comes from the lack of room, not from an empty box.
    if (box->TargetPlacer) {
      EXPECT_EQ(Get<FoodPlace>("Box/Taken")->Food()->Type, "Donut");
      box->TryTrigger();
      EXPECT_EQ(taken, c.Taken) << "a placer with no room takes nothing out";
    }
    // Each case uses the same object names, so the old box has to go before the next one is
    // spawned and looked up.
    Get("Box")->Destroy();
    RunFrames(1);
  }
}

class EmptyBoxLessonTest : public DelayedTriggerTest {
 protected:
  // The lesson has the name the box looks for but is set in Paris, where this kitchen is, so its
  // region doesn't keep it from beginning.
  EmptyBoxLessonTest()
      : DelayedTriggerTest(Region(2, Menu), R"x(<tutorials><tutorial name="CasablancaEmptyBox" region="(Paris,0)">
          <step event="never"/></tutorial></tutorials>)x") {}
};

// Casablanca's kitchens teach what an empty box means; an empty box anywhere else begins no lesson.
TEST_F(EmptyBoxLessonTest, AnEmptyBoxOutsideCasablancaBeginsNoLesson) {
  SpawnKitchen(R"(<Object name='Empty'><Trigger_Limited_Use MachineType='Fryer' EmptyOnStart='true'/></Object>)");
  const Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(Level().IsLevelActive());
  // Shows that the lesson could begin right now, so that its absence after the trigger is the
  // box's own decision.
  ASSERT_TRUE(lessons.CanBeginTutorial("CasablancaEmptyBox"));
  Get<Trigger_Limited_Use>("Empty")->TryTrigger();
  EXPECT_FALSE(lessons.IsTutorialActive());
}

/// A kitchen of Casablanca's, where the empty-box lesson belongs.
class CasablancaEmptyBoxTest : public DelayedTriggerTest {
 protected:
  // The last argument sets the kitchen's city, and the lesson's region names the same one.
  CasablancaEmptyBoxTest()
      : DelayedTriggerTest(Region(2, Menu), R"x(<tutorials><tutorial name="CasablancaEmptyBox" region="(Casablanca,0)">
          <step event="first"/><step event="never"/></tutorial></tutorials>)x",
                           {}, "Casablanca") {}
};

TEST_F(CasablancaEmptyBoxTest, AnEmptyBoxBeginsTheLessonFromItsFirstStep) {
  SpawnKitchen(R"(<Object name='Box'><Trigger_Limited_Use MachineType='Fryer'/></Object>)");
  ASSERT_EQ(Level().CurCityName(), "Casablanca");
  const Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  const Ref<Trigger_Limited_Use> box = Get<Trigger_Limited_Use>("Box");
  box->OnTrigger.Add(box.Get(), [] {});
  // Two calls use up the fryer's two portions. Only the third, made on an empty box, begins the
  // lesson.
  box->TryTrigger();
  box->TryTrigger();
  EXPECT_FALSE(lessons.IsTutorialActive()) << "a box with portions left teaches nothing";
  box->TryTrigger();
  EXPECT_EQ(lessons.CurTutorialName(), "CasablancaEmptyBox");
  EXPECT_EQ(lessons.CurStepIndex(), 0);
}

TEST_F(DelayedTriggerTest, ABellRungAgainWhileItRingsHangsBackWhereItWas) {
  SpawnKitchen(R"(<Object name='Box'><Trigger_Limited_Use MachineType='Fryer' Bell='@Bell' BellLight='@Light'/>
      <Object name='Bell' at='0 40'/><Object name='Light'/></Object>)");
  const Ref<Trigger_Limited_Use> box = Get<Trigger_Limited_Use>("Box");
  box->OnStartRefill();
  EXPECT_FALSE(Get("Box/Light")->IsActiveSelf()) << "the light goes out as the bell rings";
  RunSeconds(0.3);
  // The bell is still swinging from the first ring. If its position at this moment were taken as
  // its place of rest, it would end up away from 40.
  box->OnStartRefill();
  RunSeconds(3);
  EXPECT_NEAR(Get("Box/Bell")->GetTransform().LocalPosition().y, 40, 1e-3f);
}

TEST_F(DelayedTriggerTest, ABoxRunsTheActionThatContentWiresToIt) {
  SpawnKitchen(R"(<Object name='Box'><Trigger_Limited_Use MachineType='Fryer' OnTrigger='@Lit.SetActive(true)'/>
      <Object name='Lit' active='false'/></Object>
    <Object name='Unnamed'><Trigger_Limited_Use/></Object>)");
  // Nothing is attached in code here. The action comes from the OnTrigger attribute alone, and
  // running it still uses up a portion, leaving 1 of 2.
  Get<Trigger_Limited_Use>("Box")->TryTrigger();
  EXPECT_TRUE(Get("Lit")->IsActiveSelf());
  EXPECT_EQ(Get<Trigger_Limited_Use>("Box")->RemainingUses(), 1);
  // The whole list is compared, so it also shows that the box with a machine type reports no
  // error.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{
                "Kitchen: Trigger_Limited_Use. Wrong description! (Trigger_Limited_Use on Stations/Unnamed)"})
      << "a box of no machine would stay empty without a word";
}

}  // namespace
