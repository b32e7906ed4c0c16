/*
 * Checks how food gets from sources to destinations: a shelf that offers what lies on its places,
 * a trigger that works through several tap sources, and an auto-completer that tops up dishes,
 * along with their authoring checks. The fixture's constructor spawns a default kitchen; a test
 * that needs another layout spawns its own before it looks anything up. Results are read back from
 * what the places hold and from the trigger's two actions, one for a serving and one for a miss.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/kitchen/placers/place_movers.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/scene_object.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Two counters of donuts, a tray that takes one, and a button that serves from both counters.
class EmittersTest : public KitchenStationsTest {
 protected:
  // Served and Missed start hidden and are switched on by the trigger's actions, so each records
  // that its action ran at least once. The tray holds a single donut, which leaves the second
  // counter with nowhere to serve.
  EmittersTest() {
    SpawnKitchen(R"(<Object name='A'><FoodPlace/><Src_Tap_Selection/></Object>
      <Object name='B'><FoodPlace/><Src_Tap_Selection/></Object>
      <Object name='Tray'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
      <Object name='Shelf'><Places_Emitter_From Places='@A @B'/></Object>
      <Object name='Serve'><Applier_Multiple_Food FoodAppliers='@A @B' Count='2'
        TrueAction='@Served.SetActive(true)' FalseAction='@Missed.SetActive(true)'/></Object>
      <Object name='Served' active='false'/><Object name='Missed' active='false'/>)");
  }
  // An empty place reads as "". The tests join two places with "|" to keep them apart: "|Donut"
  // means that the first is empty and the second still has its donut.
  static std::string Holds(std::string_view path) {
    const Ref<Food>& food = Get<FoodPlace>(path)->Food();
    return food ? food->Type : "";
  }
  // Tells that an action ran, not how often. The object stays on until a test hides it again, so
  // it must be reset between two triggers.
  static bool Shown(std::string_view path) { return Get(path)->IsActiveSelf(); }
};

TEST_F(EmittersTest, PlacesOfferTheirFirstFoodOfAnAllowedStatusAndType) {
  const Ref<Places_Emitter_From> shelf = Get<Places_Emitter_From>("Shelf");
  Get<FoodPlace>("A")->PlaceFood("Dough");
  Get<FoodPlace>("B")->PlaceFood("Donut");
  // A is listed first and holds the dough, so the donut from B shows that a food of a disallowed
  // status is skipped and the search goes on to the next place.
  EXPECT_EQ(shelf->EmittedFood()->Type, "Donut") << "raw food is passed over";
  shelf->AllowRawFood = true;
  EXPECT_EQ(shelf->EmittedFood()->Type, "Dough");
  // Neither Dough nor Donut matches, so nothing is offered although raw food is still allowed.
  shelf->Filters = {"Glaze"};
  EXPECT_FALSE(shelf->EmittedFood());
  Get<FoodPlace>("A")->FreePlace();
  Get<FoodPlace>("A")->PlaceFood("Burnt");
  // An empty filter list lets every type through, which leaves the status flags alone to decide.
  shelf->Filters = {};
  shelf->AllowRawFood = false;
  EXPECT_EQ(shelf->EmittedFood()->Type, "Donut") << "burnt food too, unless allowed";
  shelf->AllowBurnedFood = true;
  EXPECT_EQ(shelf->EmittedFood()->Type, "Burnt");
  EXPECT_TRUE(shelf->EmittedDishes().empty()) << "dishes only when allowed";

  // Dishes are filtered by their name, as foods are by their type.
  Get<FoodPlace>("A")->FreePlace();
  // The dish is created under the name Ring but contains a donut, so the filters below can tell a
  // match on the dish's name from one on its contents.
  const Ref<Dish> ring = Cooking().TryCreateDishByName("Ring");
  ring->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {"Donut"});
  Get<FoodPlace>("A")->PlaceDish(ring);
  shelf->AllowDish = true;
  EXPECT_EQ(shelf->EmittedDish(), ring);
  shelf->Filters = {"Box"};
  EXPECT_FALSE(shelf->EmittedDish());
  EXPECT_TRUE(shelf->EmittedDishes().empty());
  shelf->Filters = {"Ring"};
  // B still holds a loose donut, which does not appear in the list: foods and dishes are offered
  // separately.
  EXPECT_EQ(shelf->EmittedDishes(), std::vector<Ref<Dish>>{ring});
}

TEST_F(EmittersTest, OneTriggerServesFromEverySourceAndMissesWithTheRest) {
  Get<FoodPlace>("A")->PlaceFood("Donut");
  Get<FoodPlace>("B")->PlaceFood("Donut");
  // A is tried first and fills the tray, so B finds no room. A is empty by then and counts as
  // served only, while B, still holding its donut, counts as a miss: both actions run in one
  // trigger.
  Get<Applier_Multiple_Food>("Serve")->TryApply();
  EXPECT_EQ(Holds("Tray"), "Donut");
  EXPECT_EQ(Holds("A") + "|" + Holds("B"), "|Donut") << "the first source served; the tray had room for one";
  EXPECT_TRUE(Shown("Served"));
  EXPECT_TRUE(Shown("Missed")) << "the source still holding food missed";

  Get("Served")->SetActive(false);
  Get("Missed")->SetActive(false);
  // The tray has room again. A was emptied by the first trigger, so this time the donut can only
  // come from B.
  Get<FoodPlace>("Tray")->FreePlace();
  Get<Applier_Multiple_Food>("Serve")->TapAndBreak = true;
  Get<Applier_Multiple_Food>("Serve")->TryApply();
  EXPECT_EQ(Holds("Tray"), "Donut");
  EXPECT_TRUE(Shown("Served"));
  EXPECT_FALSE(Shown("Missed")) << "a success ends it at once";
}

TEST_F(EmittersTest, OneTriggerTriesEachSourceItsCountAndMissesOnlyWithSourcesStillHolding) {
  // A box never runs empty, so it gets its full count of tries; an empty counter is passed over in both passes.
  SpawnKitchen(R"(<Object name='Box'><Emitter_Food FoodType='Donut'/><Src_Tap_Selection/></Object>
    <Object name='A'><FoodPlace/><Src_Tap_Selection/></Object><Object name='Empty'><FoodPlace/><Src_Tap_Selection/></Object>
    <Object name='T1'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='T2'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='Serve'><Applier_Multiple_Food FoodAppliers='@Box @Empty @A' Count='2'/></Object>)");
  Get<FoodPlace>("A")->PlaceFood("Donut");
  const Ref<Applier_Multiple_Food> serve = Get<Applier_Multiple_Food>("Serve");
  // Counters instead of the Served and Missed objects, since an object switched on twice looks the
  // same as one switched on once.
  int served = 0;
  int missed = 0;
  const ListenerToken onServed = serve->TrueAction.Add([&] { ++served; });
  const ListenerToken onMissed = serve->FalseAction.Add([&] { ++missed; });
  // The box uses both of its tries before A gets a turn, filling T1 and then T2, so A finds no
  // room. If the sources took turns, A's donut would lie in T2 and the box would have served once.
  serve->TryApply();
  EXPECT_EQ(Holds("T1") + "|" + Holds("T2"), "Donut|Donut");
  EXPECT_EQ(served, 2) << "the box filled both trays";
  EXPECT_EQ(Holds("A"), "Donut");
  EXPECT_EQ(missed, 2) << "the box and the counter that kept its donut missed; the empty counter did not";
  // The listeners refer to local variables, so they are removed before those go out of scope.
  serve->TrueAction.Remove(onServed);
  serve->FalseAction.Remove(onMissed);
}

// With room for both, a trigger that breaks still serves from its first source alone.
TEST_F(EmittersTest, ATriggerThatBreaksServesOnceThoughEverySourceCouldServe) {
  // There are two trays so that lack of room cannot be what stops the second source; only
  // TapAndBreak can.
  SpawnKitchen(R"(<Object name='A'><FoodPlace/><Src_Tap_Selection/></Object>
    <Object name='B'><FoodPlace/><Src_Tap_Selection/></Object>
    <Object name='T1'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='T2'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='Serve'><Applier_Multiple_Food FoodAppliers='@A @B' TapAndBreak='true'/></Object>)");
  Get<FoodPlace>("A")->PlaceFood("Donut");
  Get<FoodPlace>("B")->PlaceFood("Donut");
  const Ref<Applier_Multiple_Food> serve = Get<Applier_Multiple_Food>("Serve");
  int served = 0;
  const ListenerToken onServed = serve->TrueAction.Add([&] { ++served; });
  serve->TryApply();
  EXPECT_EQ(served, 1);
  EXPECT_EQ(Holds("A") + "|" + Holds("B"), "|Donut");
  serve->TrueAction.Remove(onServed);
}

// With nowhere to go, a quick second trigger throws away the first source's food and stops there when it breaks.
TEST_F(EmittersTest, AQuickSecondTriggerWithNowhereToGoThrowsAwayOnlyTheFirstSourcesFoodWhenItBreaks) {
  // Nothing in this kitchen accepts food from a tap, and AllowTrashGood lets unburnt food be
  // thrown away, so the glaze can go only to the bin.
  SpawnKitchen(R"(<Object name='A'><FoodPlace/><Src_Tap_Selection AllowTrashGood='true'/></Object>
    <Object name='B'><FoodPlace/><Src_Tap_Selection AllowTrashGood='true'/></Object>
    <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>
    <Object name='Serve'><Applier_Multiple_Food FoodAppliers='@A @B' TapAndBreak='true'/></Object>)");
  Get<FoodPlace>("A")->PlaceFood("Glaze");
  Get<FoodPlace>("B")->PlaceFood("Glaze");
  const Ref<Applier_Multiple_Food> serve = Get<Applier_Multiple_Food>("Serve");
  serve->TryApply();
  EXPECT_EQ(Holds("A") + "|" + Holds("B"), "Glaze|Glaze") << "a first tap only misses";
  // Two frames part the triggers, yet they stay close enough for the second to count as a quick
  // repeat.
  RunFrames(2);
  serve->TryApply();
  // Throwing food away ends a breaking trigger just as a serving does, so B keeps its glaze.
  EXPECT_EQ(Holds("A") + "|" + Holds("B"), "|Glaze");
}

TEST_F(EmittersTest, AuthoringChecksWantPlacesSourcesAndAnAutoCompleterThatTakesTheTapItself) {
  // Each component breaks one rule: the completer's tap source still handles clicks itself, the
  // shelf has no places and the trigger has no sources.
  SpawnKitchen(R"(<Object name='Src'><FoodPlace/><Src_Tap_Selection/></Object>
    <Object name='Filler'><Emitter_Food_Auto_Complete FoodType='Sugar' TapSrc='@Src'/></Object>
    <Object name='Shelf'><Places_Emitter_From/></Object><Object name='Serve'><Applier_Multiple_Food/></Object>)");
  const Ref<Emitter_Food_Auto_Complete> filler = Get<Emitter_Food_Auto_Complete>("Filler");
  EXPECT_FALSE(filler->CheckDescription());
  EXPECT_FALSE(Get<Places_Emitter_From>("Shelf")->CheckDescription());
  EXPECT_FALSE(Get<Applier_Multiple_Food>("Serve")->CheckDescription());
  const std::vector<std::string> errors = TakeErrors();
  // The errors come in the order of the checks above, and the size is asserted first because the
  // lines below index into the list.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Emitter_Food_Auto_Complete: TapSrc click handlers should be disabled!"), std::string::npos);
  EXPECT_NE(errors[1].find("Places_Emitter_From. Wrong description!"), std::string::npos);
  EXPECT_NE(errors[2].find("Applier_Multiple_Food: Wrong description!"), std::string::npos);

  // With its click handlers off, the source leaves the tap to the completer, and the same check
  // now passes.
  Get<Src_Tap_Selection>("Src")->DisableClickHandlers = true;
  EXPECT_TRUE(filler->CheckDescription());
  Get<Places_Emitter_From>("Shelf")->Places = {Get<FoodPlace>("Src")};
  EXPECT_TRUE(Get<Places_Emitter_From>("Shelf")->CheckDescription());
}

TEST_F(EmittersTest, AuthoringMakesABoxTheStationOfItsFoodAndAMoverTakeItsPlacerOnlyBehindTheGate) {
  // The machine and the presenter start out with Fryer values that do not fit the box's Sugar, so
  // every field the authoring call rewrites shows up as a change.
  SpawnKitchen(R"(<Object name='Box'><Emitter_Food FoodType='Sugar'/>
      <Machine_Food Type='Fryer' KitType='Fryer' Produces='Dough Donut'/><Presenter_Upgrade_Depended Kit='Fryer'/></Object>
    <Object name='Tray'><FoodPlace/></Object><Object name='Mover'><Emitter_Food_Place_To_Place_Manual/><FoodPlacer FoodType='Sugar' Places='@Tray'/></Object>)");
  const Ref<Emitter_Food> box = Get<Emitter_Food>("Box");
  const Ref<Machine_Food> machine = Get<Machine_Food>("Box");
  const Ref<Emitter_Food_Place_To_Place_Manual> mover = Get<Emitter_Food_Place_To_Place_Manual>("Mover");
  // With EnableDebugGUI not yet turned on, both calls must leave the objects as they were
  // authored.
  box->SetupIngredient();
  mover->SetOnFreedPlaceGroupAndFoodPlace();
  EXPECT_EQ(machine->Type, "Fryer") << "players never reach the authoring tools";
  EXPECT_FALSE(mover->FoodPlacer);

  // The flag is all that changes before the same two calls are repeated, so the differences below
  // come from the gate.
  Configs::Current().EnableDebugGUI = true;
  box->SetupIngredient();
  mover->SetOnFreedPlaceGroupAndFoodPlace();
  EXPECT_EQ(machine->Type + "|" + machine->KitType, "Sugar|Sugar");
  // The list is replaced, not extended: Dough and Donut are gone.
  EXPECT_EQ(machine->Produces, std::vector<std::string>{"Sugar"});
  EXPECT_EQ(box->GetObject().Name(), "Sugar");
  // Reached through box, because the object now bears the name Sugar and no longer the one it was
  // spawned with.
  const Ref<Presenter_Upgrade_Depended> presenter = box->GetComponent<Presenter_Upgrade_Depended>();
  EXPECT_EQ(presenter->Kit + "|" + presenter->Upgrade, "Sugar|Sugar");
  // The mover takes the placer that sits on its own object.
  EXPECT_EQ(mover->FoodPlacer, Get<FoodPlacer>("Mover"));
}

TEST_F(EmittersTest, AnAutoCompleterTopsOnlyDishesOnItsOwnPlacesFirstAndThenAnyDestination) {
  // B1 and B2 belong to the completer under test, B3 and B4 do not. B4 is declared last but has
  // the higher priority, so the order in which the two are filled shows which rule decides.
  SpawnKitchen(R"(<Object name='Filler'><Emitter_Food_Auto_Complete FoodType='Glaze' TapSrc='@.' FoodPlaces='@B1 @B2'/>
      <Src_Tap_Selection DisableClickHandlers='true'/></Object>
    <Object name='Anywhere'><Emitter_Food_Auto_Complete FoodType='Sugar' TapSrc='@.'/><Src_Tap_Selection DisableClickHandlers='true'/></Object>
    <Object name='B1'><FoodPlace/><Combine_Place/><Dst_Tap_Selection/></Object>
    <Object name='B2'><FoodPlace/><Combine_Place/><Dst_Tap_Selection/></Object>
    <Object name='B3'><FoodPlace/><Combine_Place/><Dst_Tap_Selection/></Object>
    <Object name='B4'><FoodPlace PlacePriority='5'/><Combine_Place/><Dst_Tap_Selection/></Object>)");
  // Makes a new dish on each call. With only a donut in it its alias is "Plain", and once glaze is
  // added it is "Glazed", which is how the checks below see which ring was topped.
  const auto ring = [] {
    const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
    dish->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {"Donut"});
    return dish;
  };
  const Ref<Emitter_Food_Auto_Complete> filler = Get<Emitter_Food_Auto_Complete>("Filler");
  Get<FoodPlace>("B1")->PlaceFood("Donut");
  EXPECT_FALSE(filler->AutoComplete()) << "a lone food is no dish to complete";
  EXPECT_EQ(Get<FoodPlace>("B1")->Food()->Type, "Donut");

  Get<FoodPlace>("B2")->PlaceDish(ring());
  Get<FoodPlace>("B3")->PlaceDish(ring());
  Get<FoodPlace>("B4")->PlaceDish(ring());
  // B2 is topped before B4 in spite of B4's priority of 5: priority counts only among the other
  // destinations.
  EXPECT_TRUE(filler->AutoComplete());
  EXPECT_EQ(Get<FoodPlace>("B2")->Dish()->Alias(), "Glazed") << "its own places come first";
  EXPECT_EQ(Get<FoodPlace>("B3")->Dish()->Alias(), "Plain");

  // With its own places done, any destination that takes it, the place of the highest priority first.
  EXPECT_TRUE(filler->AutoComplete());
  EXPECT_EQ(Get<FoodPlace>("B4")->Dish()->Alias() + "|" + Get<FoodPlace>("B3")->Dish()->Alias(), "Glazed|Plain");
  EXPECT_TRUE(filler->AutoComplete());
  EXPECT_EQ(Get<FoodPlace>("B3")->Dish()->Alias(), "Glazed");
  // All three rings have their glaze and the food on B1 is still no dish, so there is nothing left
  // to complete.
  EXPECT_FALSE(filler->AutoComplete());
  // Two of the five calls found no dish to top. A glaze left over from either would raise this
  // number above 1.
  EXPECT_EQ(FoodsInPlay(), 1) << "only the lone donut is out of the pool: glaze that found no dish went back";
}

}  // namespace
