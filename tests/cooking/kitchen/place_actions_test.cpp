/*
 * Drives the components that watch food places and raise an action when those places reach a
 * wanted state. A test builds a small kitchen from markup, finds objects by name, hooks counters
 * to a component's events, then fills or frees places and compares the counts. Some components
 * answer a call or a click at once, some listen for kitchen events, and the status action puts its
 * decision off to the end of a frame, so its tests must run frames or seconds. Many expected
 * counts are running totals, so later steps build on earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/mechanics/action_food_machine_timed.h"
#include "cooking/kitchen/mechanics/place_actions.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

class PlaceActionsTest : public KitchenStationsTest {
 protected:
  /// Counts the calls of an event.
  static void Count(EventList<>& event, const Component& owner, int& count) {
    // The counter is captured by reference, so it must outlive whatever can still raise the event.
    event.Add(&owner, [&count] { ++count; });
  }
  void Place(std::string_view place, std::string_view food) { Get<FoodPlace>(place)->PlaceFood(food); }
  void Free(std::string_view place) { Get<FoodPlace>(place)->FreePlace(); }
};

// ---- food status ----

/// Two source places that must both hold ready food, a countdown whose reports start the test, and a glaze placer.
class FoodStatusTest : public PlaceActionsTest {
 protected:
  // `options` lands inside the still open tag of the status action, so it must be a run of
  // attributes, while `more` is whole objects set in front of the others. Call this before
  // anything that touches _status, and once per test, since nothing sets _actions back to zero.
  void Spawn(const std::string& options, const std::string& more = {}) {
    SpawnKitchen(more + R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
      <Object name='Q'><FoodPlace/></Object>
      <Object name='Glazer'><FoodPlacer FoodType='Glaze' Places='@Q'/></Object>
      <Object name='Countdown'><Action_Food_Machine_Timed MachineType='Fryer' ResetTimerOnStart='true'/></Object>
      <Object name='Status'><Action_Food_Status Status='Ready' SourcePlaces='@P1 @P2' Cookings='@Countdown' )" +
                 options + "/></Object>");
    _status = Get<Action_Food_Status>("Status");
    Count(_status->Action, *_status, _actions);
  }
  /// A stage report: the countdown starts.
  void Report() {
    // The 2.1 seconds carry the countdown past its end, which is a report of its own, so one call
    // can raise the action twice when the conditions hold throughout. Tests that want a single
    // report call StartOff themselves and run one frame.
    Get<Action_Food_Machine_Timed>("Countdown")->StartOff();
    RunSeconds(2.1);
  }

  Ref<Action_Food_Status> _status;
  int _actions = 0;
};

TEST_F(FoodStatusTest, ActsOnceAtTheEndOfAFrameWhenEverySourceHoldsTheStatus) {
  Spawn("");
  EXPECT_TRUE(_status->CheckDescription());
  Place("P1", "Donut");
  Report();
  EXPECT_EQ(_actions, 0) << "the second place is empty";
  Place("P2", "Donut");
  // Report would run on past the frame, so the countdown is started directly to catch the moment
  // between the report and the decision: pending, but not yet counted.
  Get<Action_Food_Machine_Timed>("Countdown")->StartOff();
  EXPECT_TRUE(_status->IsPending());
  EXPECT_EQ(_actions, 0) << "not before the end of the frame";
  RunFrames(1);
  EXPECT_EQ(_actions, 1);
  RunSeconds(2.1);
  EXPECT_EQ(_actions, 2) << "the end of the countdown reports again";
}

TEST_F(FoodStatusTest, WaitsForAWantedFoodUnlessTheSourcesChangeFirst) {
  Spawn("InvokeActionIfHasFoodOnPlaces='true' FoodType='Glaze' Places='@Q'");
  Place("P1", "Donut");
  Place("P2", "Donut");
  Report();
  EXPECT_EQ(_actions, 0);
  // No new report is made here. The earlier one found both sources ready and left the action
  // waiting for a glaze on Q, so placing it and running one frame is enough.
  Get<FoodPlacer>("Glazer")->PlaceFood();
  RunFrames(1);
  EXPECT_EQ(_actions, 1) << "the glaze came while it waited";

  // With Q empty again, the first report opens a new wait. Freeing P1 makes the next report fail
  // on the sources, so the glaze that then arrives on Q finds nothing waiting and the total stays
  // at 1.
  Free("Q");
  Report();
  Free("P1");
  Report();
  Get<FoodPlacer>("Glazer")->PlaceFood();
  RunFrames(1);
  EXPECT_EQ(_actions, 1) << "a failed source test ends the wait";
}

TEST_F(FoodStatusTest, WithoutTheFrameCheckOnlyAnInvocationByStatusActs) {
  Spawn("CheckEveryFrame='false'");
  Place("P1", "Donut");
  Place("P2", "Donut");
  Report();
  EXPECT_EQ(_actions, 0);
  // The count is read with no frame run in between, so this call acts at once instead of queueing
  // for the end of the frame.
  _status->InvokeByStatus();
  EXPECT_EQ(_actions, 1);
}

// A free place among its places, or a call by hand, raise the action as a stage report does; only active places and
// cookings count when asked, and a source place that holds a dish or belongs to a group is tested as well.
TEST_F(FoodStatusTest, FreePlacesACallByHandAndOnlyActivePlacesDecideToo) {
  Spawn("InvokeActionIfHasFreePlaces='true' Places='@Q' SourcePlacesGroups='@G' OnlyActivePlaces='true'",
        "<Object name='Gone' active='false'><FoodPlace/></Object>"
        "<Object name='G'><Group_Food_Place Places='@G1'/><Object name='G1'><FoodPlace/></Object></Object>");
  // The markup in Spawn fixes the sources at P1 and P2, so the inactive place is added by hand.
  // The list goes from 3 entries back to 2 during the next report.
  _status->SourcePlaces.push_back(Get<FoodPlace>("Gone"));
  Place("P1", "Donut");
  Place("P2", "Donut");
  Report();
  EXPECT_EQ(_status->SourcePlaces.size(), 2u) << "the inactive place is dropped for good";
  EXPECT_EQ(_actions, 0) << "the group's place is empty";
  Place("G1", "Donut");
  // From here the sources all hold ready food, G1 included, so the one thing that can still refuse
  // the action is Q being occupied.
  Place("Q", "Glaze");
  Report();
  EXPECT_EQ(_actions, 0) << "no free place among its places";
  Free("Q");
  // One frame, not the whole countdown, so its end adds no second action and the totals below can
  // be exact.
  Get<Action_Food_Machine_Timed>("Countdown")->StartOff();
  RunFrames(1);
  EXPECT_EQ(_actions, 1);

  _status->ManualInvoke();
  RunFrames(1);
  EXPECT_EQ(_actions, 2) << "by hand, at the end of the frame";
  // P2 stays occupied, now by a dish. The refusal therefore comes from what the place holds and
  // not from its being free.
  Get<FoodPlace>("P2")->FreePlace();
  Get<FoodPlace>("P2")->PlaceDish(Cooking().TryCreateDishByName("Ring"));
  _status->ManualInvoke();
  RunFrames(1);
  EXPECT_EQ(_actions, 2) << "a dish is no food of the status";
}

// A description that cannot work is named: no sources, no cookings, or a food option without its places or type, or
// with the free-place option beside it.
TEST_F(FoodStatusTest, ADescriptionThatCannotWorkIsNamed) {
  Spawn("");
  // Each entry changes one fresh, working description; `works` says whether CheckDescription
  // should still accept it. The last entry has the food option with both its type and its places,
  // and so passes where the entries lacking one of them fail.
  const struct {
    std::function<void(Action_Food_Status&)> change;
    bool works;
  } cases[] = {
      {[](Action_Food_Status&) {}, true},
      {[](Action_Food_Status& s) { s.SourcePlaces.clear(); }, false},
      {[](Action_Food_Status& s) { s.Cookings.clear(); }, false},
      {[](Action_Food_Status& s) { s.InvokeActionIfHasFoodOnPlaces = true, s.FoodType = "Glaze"; }, false},
      {[](Action_Food_Status& s) { s.InvokeActionIfHasFoodOnPlaces = true, s.Places = s.SourcePlaces; }, false},
      {[](Action_Food_Status& s) {
         s.InvokeActionIfHasFoodOnPlaces = s.InvokeActionIfHasFreePlaces = true;
         s.FoodType = "Glaze", s.Places = s.SourcePlaces;
       },
       false},
      {[](Action_Food_Status& s) {
         s.InvokeActionIfHasFoodOnPlaces = true, s.FoodType = "Glaze", s.Places = s.SourcePlaces;
       },
       true},
  };
  // These are copies, taken before any case runs, because the cases clear the component's own
  // lists. Restoring from them at the top of the loop makes each case independent of the order of
  // the table.
  const std::vector<Ref<FoodPlace>> sources = _status->SourcePlaces;
  const std::vector<Ref<ICooking>> cookings = _status->Cookings;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Action_Food_Status& status = *_status;
    status.SourcePlaces = sources, status.Cookings = cookings, status.Places.clear(), status.FoodType.clear();
    status.InvokeActionIfHasFoodOnPlaces = status.InvokeActionIfHasFreePlaces = false;
    cases[i].change(status);
    EXPECT_EQ(status.CheckDescription(), cases[i].works) << i;
    // Errors are taken inside the loop so that each case is judged on its own: a failing
    // description must log exactly one, a working one none.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(errors.size(), cases[i].works ? 0u : 1u) << i;
    if (!errors.empty()) EXPECT_NE(errors[0].find("Action_Food_Status: Wrong description!"), std::string::npos);
  }
}

// ---- tap conditions ----

TEST_F(FoodStatusTest, ItsListsFillFromBelowOnlyBehindTheDebugGate) {
  SpawnKitchen(
      R"(<Object name='Lid'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/><Action_Food_Status Status='Ready'/>
      <Object name='Pot'><FoodPlace/><PlaceFry/></Object><Object name='Bowl'><FoodPlace/></Object></Object>)");
  const Ref<Action_Food_Status> lid = Get<Action_Food_Status>("Lid");
  lid->SelfInit();
  EXPECT_TRUE(lid->SourcePlaces.empty() && lid->Cookings.empty()) << "shut gate, nothing changes";
  // SelfInit gathers places and cookings from the objects below Lid only while this flag is on.
  // Pot and Bowl give two places for both lists, and the PlaceFry on Pot gives the single cooking.
  // The flag goes back off before the checks, because a failing ASSERT would leave the test early.
  Configs::Current().EnableDebugGUI = true;
  lid->SelfInit();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(lid->SourcePlaces.size(), 2u);
  EXPECT_EQ(lid->Places.size(), 2u);
  ASSERT_EQ(lid->Cookings.size(), 1u);
  EXPECT_EQ(&lid->Cookings[0]->GetObject(), Get<SceneObject>("Pot").Get());
}

TEST_F(PlaceActionsTest, ConditionsOverPlacesAndGroups) {
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='G'><Group_Food_Place Places='@G1 @G2 @G3'/>
      <Object name='G1'><FoodPlace/></Object><Object name='G2'><FoodPlace/></Object><Object name='G3'><FoodPlace/></Object>
    </Object>
    <Object name='Tap'><Action_Place_State_Dependended Places='@P1 @P2' Groups='@G'/></Object>)");
  const Ref<Action_Place_State_Dependended> tap = Get<Action_Place_State_Dependended>("Tap");
  int yes = 0, no = 0;
  Count(tap->TrueAction, *tap, yes);
  Count(tap->FalseAction, *tap, no);
  using C = Action_Place_State_Dependended::PlaceCondition;
  // `busy` names the places to fill out of the five, and `holds` tells which of the two events
  // must fire. With P1, P2 and G2 busy ALLFILLED holds, as G2 alone fills the group; with P1 and
  // P2 it fails, as the group has nothing. ANYEMPTY looks inside the group: with G1 and G2 busy it
  // still holds because G3 is free.
  const struct {
    std::vector<std::string_view> busy;
    C condition;
    bool holds;
  } cases[] = {
      {{}, C::ALLEMPTY, true},
      {{"G2"}, C::ALLEMPTY, false},
      {{"P1", "P2", "G2"}, C::ALLFILLED, true},  // one busy place fills a group
      {{"P1", "P2"}, C::ALLFILLED, false},
      {{"P1", "P2", "G1", "G2", "G3"}, C::ANYFILLED, false},  // a full set is not partly filled
      {{"P1"}, C::ANYFILLED, true},
      {{"P1", "P2", "G1", "G2"}, C::ANYEMPTY, true},
      {{"P1", "P2", "G1", "G2", "G3"}, C::ANYEMPTY, false},
  };
  for (const auto& entry : cases) {
    // The cases share one kitchen, so all five places are emptied first, including those that are
    // already free.
    for (const char* place : {"P1", "P2", "G1", "G2", "G3"}) Free(place);
    for (std::string_view place : entry.busy) Place(place, "Sugar");
    tap->Condition = entry.condition;
    yes = no = 0;
    tap->Invoke();
    EXPECT_EQ(yes, entry.holds ? 1 : 0) << static_cast<int>(entry.condition) << " with " << entry.busy.size()
                                        << " busy";
    // Checking both counters proves that one Invoke raises exactly one of the two events.
    EXPECT_EQ(no, entry.holds ? 0 : 1) << static_cast<int>(entry.condition) << " with " << entry.busy.size() << " busy";
  }

  // A named dish counts on the places, not inside a group.
  for (const char* place : {"P1", "P2", "G1", "G2", "G3"}) Free(place);
  // Condition still has ANYEMPTY from the last case. The ring on G1 gives a no, and the same ring
  // on P2 turns the answer into a yes; the counters are not reset between the two calls.
  tap->TypeCondition = "Ring";
  Get<FoodPlace>("G1")->PlaceDish(Cooking().TryCreateDishByName("Ring"));
  yes = no = 0;
  tap->Invoke();
  EXPECT_EQ(no, 1);
  Get<FoodPlace>("P2")->PlaceDish(Cooking().TryCreateDishByName("Ring"));
  tap->Invoke();
  EXPECT_EQ(yes, 1);
}

// A tap on the object decides as a call does, and passes itself on to its sources on the side it is asked to; with
// only active places, one that is off is dropped for good.
TEST_F(PlaceActionsTest, ATapPassesOnToItsSourcesOnTheAskedSideAndOnlyActivePlacesCount) {
  // A passed tap shows up on Cup: Tap hands it to Box, whose emitter supplies a glaze, and Cup
  // accepts that food. Cup being filled or free therefore tells whether the tap went on.
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object><Object name='Off' active='false'><FoodPlace/></Object>
    <Object name='Box'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection/><Group_Tap_Selection_Src TapSelectionSources='@.'/></Object>
    <Object name='Cup'><FoodPlace/><Dst_Tap_Selection/><Place_Food_Dst FoodType='Glaze' TgPlace='@Cup'/></Object>
    <Object name='Tap'><Action_Place_State_Dependended Places='@P1 @Off' Condition='ALLFILLED' SrcGroups='@Box'
      PassClickIfFalse='true' OnlyActivePlaces='true'/></Object>)");
  const Ref<Action_Place_State_Dependended> tap = Get<Action_Place_State_Dependended>("Tap");
  int yes = 0, no = 0;
  Count(tap->TrueAction, *tap, yes);
  Count(tap->FalseAction, *tap, no);
  tap->OnPointerClick({});
  EXPECT_EQ(no, 1);
  EXPECT_EQ(tap->Places.size(), 1u) << "the place that is off is gone from the list";
  ASSERT_TRUE(Get<FoodPlace>("Cup")->Food()) << "the refused tap went on to the box";
  // Emptied so that a second passed tap would be visible; otherwise the old glaze would hide it.
  Free("Cup");

  Place("P1", "Sugar");
  tap->OnPointerClick({});
  EXPECT_EQ(yes, 1) << "the one active place is filled";
  EXPECT_TRUE(Get<FoodPlace>("Cup")->IsFree()) << "a yes is not passed on unless asked";
  tap->PassClickIfTrue = true;
  // A call from code passes the tap on just as a click does.
  tap->Invoke();
  EXPECT_TRUE(Get<FoodPlace>("Cup")->Food());
}

TEST_F(PlaceActionsTest, OnlyWhatIsThrownAwayFromItsOwnPlacesCounts) {
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='Splash'><Action_Trashed CheckFoodPlaces='@P1'/></Object>)");
  const Ref<Action_Trashed> splash = Get<Action_Trashed>("Splash");
  int splashes = 0;
  Count(splash->Action, *splash, splashes);
  EventManager::Fire(Kitchen_SomethingTrashed{.FoodPlace = Get<FoodPlace>("P2")});
  // An event may carry no place at all, and the listener has to take that as no match.
  EventManager::Fire(Kitchen_SomethingTrashed{});
  EXPECT_EQ(splashes, 0) << "another place, or no place at all";
  EventManager::Fire(Kitchen_SomethingTrashed{.FoodPlace = Get<FoodPlace>("P1")});
  EXPECT_EQ(splashes, 1);
  splash->SetEnabled(false);
  EventManager::Fire(Kitchen_SomethingTrashed{.FoodPlace = Get<FoodPlace>("P1")});
  EXPECT_EQ(splashes, 1) << "it listens only while enabled";
}

TEST_F(PlaceActionsTest, FilledPlacesCheckTheirFoods) {
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='Check'><Action_Place_State_Condition Places='@P1 @P2' TypeFood='Glaze' TypeFoods='Sugar Icing'/></Object>)");
  const Ref<Action_Place_State_Condition> check = Get<Action_Place_State_Condition>("Check");
  int yes = 0, no = 0;
  Count(check->TrueAction, *check, yes);
  Count(check->FalseAction, *check, no);
  Place("P1", "Glaze");
  check->CheckPlaces();
  EXPECT_EQ(yes + no, 0) << "nothing while a place is free";
  // The two checks differ on a free place: with P2 free, CheckPlaces raises neither event while
  // this one raises FalseAction.
  check->CheckPlacesOnAllType();
  EXPECT_EQ(no, 1) << "the other check says no instead";
  Place("P2", "Sugar");
  check->CheckPlaces();
  check->CheckPlacesOnAllType();
  // One yes from each check, with a glaze on P1 and sugar on P2.
  EXPECT_EQ(yes, 2);
  Get<FoodPlace>("P1")->FreePlace();
  check->CheckPlacesOnAllType();
  EXPECT_EQ(no, 2) << "a listed food beside a free place is still a no";
}

// ---- place events ----

TEST_F(PlaceActionsTest, FreeGroupsAreToldOnEveryPlaceEvent) {
  SpawnKitchen(R"(<Object name='Elsewhere'><FoodPlace/></Object>
    <Object name='G'><Group_Food_Place Places='@G1'/><Object name='G1'><FoodPlace/></Object></Object>
    <Object name='Watch'><Action_Any_Food_Place_Group_Free PlaceGroups='@G' OnAnyFree='@Free?.SetActive(true)'/></Object>
    <Object name='Free?' active='false'/>
    <Object name='Hint'><Activation_On_Free_Food_Places Group_Food_Place='@Free'/></Object>
    <Object name='Free'><Group_Food_Place Places='@F1 @Off'/><Object name='F1'><FoodPlace/></Object>
      <Object name='Off' active='false'><FoodPlace/></Object></Object>)");
  // The counters are hooked after the kitchen has started, so the first report, which switched
  // "Free?" on, is not in them.
  const Ref<Action_Any_Food_Place_Group_Free> watch = Get<Action_Any_Food_Place_Group_Free>("Watch");
  EXPECT_TRUE(Get("Free?")->IsActiveSelf()) << "told once it starts";
  int free = 0, busy = 0;
  Count(watch->OnAnyFree, *watch, free);
  Count(watch->OnAllBusy, *watch, busy);
  // G stays busy through the next three events, two of which happen on a place outside it, and
  // each one raises OnAllBusy again: 1, 2, 3.
  Place("G1", "Sugar");
  Place("Elsewhere", "Sugar");
  Free("Elsewhere");
  EXPECT_EQ(busy, 3) << "again on each event, wherever it happens";
  Free("G1");
  EXPECT_EQ(free, 1);

  EXPECT_EQ(Get<Group_Food_Place>("Free")->Places.size(), 1u) << "the place that was off is dropped";
  EXPECT_TRUE(Get("Hint")->IsActiveSelf());
  // The component switches the very object it sits on, so it must keep its subscriptions while
  // that object is inactive, or freeing F1 could never bring the hint back.
  Place("F1", "Sugar");
  EXPECT_FALSE(Get("Hint")->IsActiveSelf());
  Free("F1");
  EXPECT_TRUE(Get("Hint")->IsActiveSelf()) << "it listens while hidden";
}

}  // namespace
