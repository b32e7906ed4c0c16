/*
 * Builds small kitchens from inline markup, puts foods and dishes on their places, and checks
 * where they end up and which events, lessons and counters hear of it. A test spawns its scene
 * first, then acts through components found by object path or through fired events, and reads the
 * places back. The scene, the dish pool and the level state are shared through the base fixture,
 * so steps within a test build on what the earlier ones left on the places. Cooking, shakes and
 * dials need frames or seconds to be run by hand before their results can be read. Two of the
 * fixtures replace the default setup with a region and a lesson of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/food/place_kinds.h"
#include "cooking/kitchen/food/place_trash.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

// Gives short access to places and to a ready glazed donut. Places are looked up afresh at each
// call, so a check reads the scene as it stands at that moment.
class PlaceKindsTest : public KitchenStationsTest {
 protected:
  static Ref<FoodPlace> Place(std::string_view path) { return Get<FoodPlace>(path); }
  // A food wins over a dish, and an empty string means the place holds neither. The result names
  // the dish by alias, not by name, so a Ring made of donut and glaze reads "dish Glazed". Tests
  // join several results with "|" to check a row of places at once.
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Place(path);
    return place->Food() ? place->Food()->Type : place->Dish() ? "dish " + place->Dish()->Alias() : "";
  }
  // The dish comes from the pool under the name Ring and then gets the info detected from donut
  // and glaze. Filters in the scenes match Ring, while Holds shows the alias Glazed, so the two
  // words mean one dish here.
  static Ref<Dish> Glazed() {
    const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
    dish->SetupDishInfo(Cooking().DetectDish({"Donut", "Glaze"}), {"Donut", "Glaze"}, {"Donut", "Glaze"});
    return dish;
  }
  // The counter is captured by reference, so the variable must outlive the last firing of the
  // event. The owner is the component the listener is registered under.
  static void Count(EventList<>& event, const Component& owner, int& count) {
    event.Add(&owner, [&count] { ++count; });
  }
};

// Covers three destinations: one for a food, one for a dish, and a dispenser that serves several
// cups. TryApply tells by its result whether the item was taken, and a refused item stays where it
// was, which later steps rely on.
TEST_F(PlaceKindsTest, FixedDestinationsTakeOnlyWhatTheyListOntoAFreeActiveTarget) {
  // Rack, Shelf and Tray name themselves as their target. Shelf differs from Rack just by being
  // inactive, so its refusal can come from nothing else. Stand has no place of its own and serves
  // the three cups.
  SpawnKitchen(R"(
    <Object name='Counter'><FoodPlace/></Object>
    <Object name='Rack'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@Rack'/></Object>
    <Object name='Shelf' active='false'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@Shelf'/></Object>
    <Object name='Tray'><FoodPlace/><Place_Dish_Dst DishNames='Ring' TgPlace='@Tray'/></Object>
    <Object name='Stand'><Dispenser_Food_Dst FoodTypes='Glaze' FoodPlacesToDispense='@Cup1 @Cup2 @Cup3'/></Object>
    <Object name='Cup1'><FoodPlace/></Object><Object name='Cup2'><FoodPlace/></Object>
    <Object name='Cup3'><FoodPlace/></Object>)");
  const Ref<Place_Food_Dst> rack = Get<Place_Food_Dst>("Rack");
  Place("Counter")->PlaceFood("Glaze");
  EXPECT_FALSE(rack->TryApply(Place("Counter")->Food())) << "a type it does not list";
  // The refused glaze is still on the counter. Placing on a busy place replaces what it held, so
  // no FreePlace is needed in between.
  Place("Counter")->PlaceFood("Donut");
  EXPECT_FALSE(Get<Place_Food_Dst>("Shelf")->TryApply(Place("Counter")->Food())) << "an inactive target";
  EXPECT_TRUE(rack->TryApply(Place("Counter")->Food()));
  EXPECT_EQ(Holds("Counter") + "|" + Holds("Rack"), "|Donut") << "the food moves; its old place is freed";
  // The type is listed and the target active, but Rack still holds the donut it took before. That
  // donut is the single reason for this refusal.
  Place("Counter")->PlaceFood("Donut");
  EXPECT_FALSE(rack->TryApply(Place("Counter")->Food())) << "a busy target";

  // A dish moves as the same object, freed from its place without going back to the pool.
  Place("Counter")->PlaceDish(Glazed());
  // The reference is taken before the move, since the counter has no dish to ask for afterwards.
  // Comparing it with the tray's dish tells a moved object from a copy.
  const Ref<Dish> dish = Place("Counter")->Dish();
  EXPECT_TRUE(Get<Place_Dish_Dst>("Tray")->TryApply(dish));
  EXPECT_EQ(Place("Tray")->Dish(), dish);
  EXPECT_TRUE(dish->IsInited());
  EXPECT_TRUE(Place("Counter")->IsFree());

  // One tapped glaze fills every free cup, and the counter it stood on is freed once; a cup's own glaze is refused.
  const Ref<Dispenser_Food_Dst> stand = Get<Dispenser_Food_Dst>("Stand");
  // Sugar keeps the middle cup busy, so the dispenser has to step over it and go on to Cup3
  // instead of stopping at the first busy cup.
  Place("Cup2")->PlaceFood("Sugar");
  Place("Counter")->PlaceFood("Glaze");
  EXPECT_TRUE(stand->TryApply(Place("Counter")->Food()));
  EXPECT_EQ(Holds("Cup1") + Holds("Cup2") + Holds("Cup3") + "|" + Holds("Counter"), "GlazeSugarGlaze|");
  // The type fits, yet the glaze already stands in a cup this dispenser serves. Taking it would
  // free one of its own cups to fill another.
  EXPECT_FALSE(stand->TryApply(Place("Cup1")->Food()));
  // By now the cups hold glaze, sugar and glaze. The tapped food is still taken and its place
  // freed, so a true result does not promise that a cup was filled.
  Place("Counter")->PlaceFood("Glaze");
  EXPECT_TRUE(stand->TryApply(Place("Counter")->Food())) << "taken even when no cup is free";
  EXPECT_TRUE(Place("Counter")->IsFree());
}

// A tap on the box sends its glaze to Cup1, which is both the tap's destination and one of the
// cups its dispenser fills. The risk is one glaze too many: the emitted one must not stay in play
// beside those put in the cups.
TEST_F(PlaceKindsTest, ATapOnABoxFillsEveryFreePlaceOfADispenserAndLeavesNoStrayFood) {
  SpawnKitchen(R"(<Object name='Box'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection/></Object>
    <Object name='Cup1'><FoodPlace PlacePriority='5'/><Dst_Tap_Selection/>
      <Dispenser_Food_Dst FoodTypes='Glaze' FoodPlacesToDispense='@Cup1 @Cup2 @Cup3'/></Object>
    <Object name='Cup2'><FoodPlace/></Object><Object name='Cup3'><FoodPlace/></Object>)");
  Place("Cup3")->PlaceFood("Sugar");
  // Counted after the sugar is placed, so the difference comes from the tap alone. Two cups are
  // free, hence plus 2; a leftover glaze from the box would make it plus 3.
  const int before = FoodsInPlay();
  Get<Src_Tap_Selection>("Box")->OnTap();
  EXPECT_EQ(Holds("Cup1") + Holds("Cup2") + Holds("Cup3"), "GlazeGlazeSugar");
  EXPECT_EQ(FoodsInPlay(), before + 2) << "the box's own glaze went back to the pool";
}

// Two rules are checked: placing is announced even when the food is already there, and a dish is
// accepted by its name as well as by the filter of the place it comes from.
TEST_F(PlaceKindsTest, APlaceTellsOfEveryPlacingAndTakesNoDishFromAPlaceOfItsOwnFilter) {
  SpawnKitchen(R"(<Object name='Plate1'><FoodPlace DishFilter='Ring'/></Object>
    <Object name='Plate2'><FoodPlace DishFilter='Ring'/></Object><Object name='Tray'><FoodPlace DishFilter='Ring' CloneDish='true'/></Object>
    <Object name='Counter'><FoodPlace/></Object>
    <Object name='Board'><FoodPlace DishFilter='Box' DishFilters='Plate Ring'/></Object>
    <Object name='Shelf'><FoodPlace DishFilter='Box' DishFilters='Plate'/></Object>)");
  int placed = 0, freed = 0;
  // Both go with the place, at the end of the test.
  EventManager::Subscribe<Kitchen_FoodPlace_SomethingPlaced>(Place("Plate1").Get(), [&placed] { ++placed; });
  EventManager::Subscribe<Kitchen_FoodPlace_PlaceFreed>(Place("Plate1").Get(), [&freed] { ++freed; });
  Place("Plate1")->PlaceFood("Donut");
  const Ref<Food> donut = Place("Plate1")->Food();
  // The place is given the very food it holds. If it cleared itself first, the donut would go back
  // to the pool and the place would keep a dead object. So the food must stay inited, with a
  // second placing told and no freeing.
  Place("Plate1")->PlaceFood(donut);
  EXPECT_EQ(Place("Plate1")->Food(), donut);
  EXPECT_TRUE(donut->IsInited());
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(freed, 0) << "placing what it holds frees nothing";

  // Plate2 and Tray both filter on Ring, and the dish is a Ring, so the name alone would let it
  // pass. The equal filters of the two places are what refuses it.
  Place("Plate2")->PlaceDish(Glazed());
  EXPECT_FALSE(Place("Tray")->ApplyDish(Place("Plate2")->Dish())) << "a dish never moves between two of one filter";
  // The same kind of dish now comes from a place without a filter and is taken. Tray clones, so
  // the glaze survives the move and the alias stays Glazed.
  Place("Counter")->PlaceDish(Glazed());
  EXPECT_TRUE(Place("Tray")->ApplyDish(Place("Counter")->Dish()));
  EXPECT_EQ(Holds("Tray"), "dish Glazed");
  EXPECT_TRUE(Place("Counter")->IsFree());

  // Further names a place takes beside its own filter.
  Place("Counter")->PlaceDish(Glazed());
  // Shelf knows Box and Plate, neither of which is Ring. The refusal leaves the dish on the
  // counter for Board, where Ring is the second entry of DishFilters.
  EXPECT_FALSE(Place("Shelf")->ApplyDish(Place("Counter")->Dish())) << "a name in no entry is refused";
  EXPECT_TRUE(Place("Board")->ApplyDish(Place("Counter")->Dish()));
  EXPECT_TRUE(Place("Board")->Dish());
  EXPECT_TRUE(Place("Counter")->IsFree());
}

// What a place shows: its empty mark exactly while empty, from the start; its own picture hidden while it holds
// something; its stand-in in place of a food, beside a dish. A food moved on from behind the stand-in shows again.
TEST_F(PlaceKindsTest, APlaceShowsItsEmptyMarkItsPictureAndItsStandInByWhatItHolds) {
  // Both marks start inactive in the markup, so seeing Empty shown proves that the place switched
  // it on itself. Plate also carries a tap source with AllowTrashGood, which matters for the dish
  // part at the end.
  SpawnKitchen(R"(<Object name='Plate'><FoodPlace HideOnPlace='true' OnEmpty='@Plate/Empty' Replacer='@Plate/Lid'/>
      <Image/><Src_Tap_Selection AllowTrashGood='true'/>
      <Object name='Empty' active='false'/><Object name='Lid' active='false'/></Object>
    <Object name='Counter'><FoodPlace/></Object>)");
  const Ref<FoodPlace> plate = Place("Plate");
  const auto shown = [](const char* path) { return Get(path)->IsActiveSelf(); };
  // The place hides its own picture through alpha, so the check reads alpha and not the active
  // flag.
  const auto alpha = [&plate] { return plate->GetComponent<Image>()->Alpha(); };
  EXPECT_TRUE(shown("Plate/Empty")) << "empty from the start";
  EXPECT_FALSE(shown("Plate/Lid"));
  EXPECT_FLOAT_EQ(alpha(), 1);

  plate->PlaceFood("Donut");
  const Ref<Food> donut = plate->Food();
  EXPECT_FALSE(shown("Plate/Empty"));
  EXPECT_TRUE(shown("Plate/Lid"));
  EXPECT_FALSE(donut->GetObject().IsActiveSelf()) << "behind the stand-in";
  EXPECT_TRUE(plate->IsHide());
  EXPECT_FLOAT_EQ(alpha(), 0);

  // The place lets go with false because this donut is placed again on the next line and must
  // still be in play.
  plate->FreePlace(false);
  Place("Counter")->PlaceFood(donut);
  EXPECT_TRUE(donut->GetObject().IsActiveSelf()) << "moved on, it shows again";
  EXPECT_TRUE(shown("Plate/Empty"));
  EXPECT_FALSE(shown("Plate/Lid"));
  EXPECT_FALSE(plate->IsHide());
  EXPECT_FLOAT_EQ(alpha(), 1);

  // A dish stays in sight beside the stand-in, and on a place that lets good food go to the bin, says so.
  std::vector<std::string> trashable;
  // The event carries the alias of the dish, so a dish created as Ring is reported as Glazed.
  EventManager::Subscribe<Kitchen_CanTrashDish>(
      plate.Get(), [&](const Kitchen_CanTrashDish& e) { trashable.push_back(e.DishAlias); });
  plate->PlaceDish(Glazed());
  EXPECT_TRUE(plate->Dish()->GetObject().IsActiveSelf());
  EXPECT_TRUE(shown("Plate/Lid"));
  EXPECT_EQ(trashable, std::vector<std::string>{"Glazed"});
  Place("Counter")->FreePlace();
  // Counter has no tap source with AllowTrashGood, so the list must stay at the one entry that
  // came from the plate.
  Place("Counter")->PlaceDish(Glazed());
  EXPECT_EQ(trashable.size(), 1u) << "a place without that leave tells nothing";
}

// A tapped dish that a place may take but whose foods make no known dish, or whose dish the pool lacks, is refused
// and named; a place for foods only takes none, one that ignores its filter takes any, and without cloning the new
// dish comes as the pool holds it.
TEST_F(PlaceKindsTest, ADishAPlaceCannotRemakeIsRefusedAndNamed) {
  // Any and Bowl both ignore their filter and differ just in IsFoodOnly. Plain filters on Ring and
  // does not clone.
  SpawnKitchen(R"(<Object name='Counter'><FoodPlace/></Object>
    <Object name='Any'><FoodPlace DishFilter='Box' IgnoreFilter='true'/></Object>
    <Object name='Bowl'><FoodPlace DishFilter='Box' IgnoreFilter='true' IsFoodOnly='true'/></Object>
    <Object name='Plain'><FoodPlace DishFilter='Ring'/></Object>)");
  Place("Counter")->PlaceDish(Glazed());
  // IsFoodOnly outweighs IgnoreFilter. The dish stays on the counter and is then offered to Plain.
  EXPECT_FALSE(Place("Bowl")->ApplyDish(Place("Counter")->Dish()));
  EXPECT_TRUE(Place("Plain")->ApplyDish(Place("Counter")->Dish()));
  EXPECT_TRUE(Place("Plain")->Dish()->Foods().empty()) << "not cloned: the pool's own dish";
  EXPECT_TRUE(Place("Counter")->IsFree());

  // The info says donut and glaze while the food lists say two sugars and a glaze. The dish can
  // therefore lie on a place, but a place that tries to detect it again from its foods finds no
  // match.
  const Ref<Dish> odd = Cooking().TryCreateDishByName("Ring");
  odd->SetupDishInfo(Cooking().DetectDish({"Donut", "Glaze"}), {"Sugar", "Sugar", "Glaze"},
                     {"Sugar", "Sugar", "Glaze"});
  Place("Counter")->PlaceDish(odd);
  // Drops whatever was logged so far, so the single error counted below belongs to the refused
  // ApplyDish.
  TakeErrors();
  EXPECT_FALSE(Place("Any")->ApplyDish(odd));
  std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("FoodPlace: DishInfo cannot be detected"), std::string::npos) << errors[0];
  // The refusal has to come before either place is touched; otherwise the dish would be lost from
  // the counter without arriving anywhere.
  EXPECT_EQ(Place("Counter")->Dish(), odd) << "both places as they were";
  EXPECT_TRUE(Place("Any")->IsFree());
}

// Maker builds the dish on Board and Mover passes it along its To list, which it also prunes on
// the way.
TEST_F(PlaceKindsTest, AFinishedDishMovesOnToTheFirstFreePlaceStillInTheScene) {
  SpawnKitchen(R"(
    <Object name='Maker'><CreateDish Foods='Donut Glaze' Places='@Board'/></Object>
    <Object name='Mover'><MoveDishTo From='@Board' To='@Gone @Full @Ready'/></Object>
    <Object name='Board'><FoodPlace/></Object><Object name='Gone' active='false'><FoodPlace/></Object>
    <Object name='Full'><FoodPlace/></Object><Object name='Ready'><FoodPlace/><Combine_Place/></Object>)");
  const Ref<MoveDishTo> mover = Get<MoveDishTo>("Mover");
  // Board is still empty, so the call ends before the list is looked through. The inactive Gone
  // therefore stays in it for now.
  mover->Move();
  EXPECT_EQ(mover->To.size(), 3u) << "nothing to move, so the list is left alone";

  Get<CreateDish>("Maker")->Create();
  ASSERT_EQ(Holds("Board"), "dish Glazed");
  Place("Full")->PlaceDish(Glazed());
  // The list is walked in order: Gone is inactive and is removed, Full is busy and is skipped but
  // kept, Ready is free and takes the dish. That leaves 3 - 1 = 2 entries.
  mover->Move();
  EXPECT_EQ(Holds("Board") + "|" + Holds("Ready"), "|dish Glazed");
  // The dish keeps the order in which its foods were added, and not just its alias, after the
  // move.
  EXPECT_EQ(Place("Ready")->Dish()->AdditionOrder(), (std::vector<std::string>{"Donut", "Glaze"}));
  EXPECT_EQ(mover->To.size(), 2u) << "the place gone from the scene is dropped for good";
}

// Both components report missing wiring while the scene is spawned, without a call from the test.
// The errors come in the order of the objects in the markup.
TEST_F(PlaceKindsTest, AMoverOrWatcherWiredToNothingIsNamed) {
  SpawnKitchen("<Object name='Loose'><MoveDishTo/></Object><Object name='Watcher'><FoodPlaceAction/></Object>");
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("MoveDishTo. Wrong description!"), std::string::npos);
  EXPECT_NE(errors[1].find("FoodPlaceAction. Wrong description!"), std::string::npos);
}

TEST_F(PlaceKindsTest, ATutorialStepPutsItsFoodOutOnceALevel) {
  SpawnKitchen(R"(<Object name='Lesson'><Place_Tutorial_Food TutorialName='first_donut' StepIndex='2' FoodType='Dough'
      Places='@A @B'/></Object><Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>)");
  // The first event has the right lesson but the wrong step, the second the right step but the
  // wrong lesson. Both parts must match before food is put out.
  EventManager::Fire(Tutorial_Change{"first_donut", 1});
  EventManager::Fire(Tutorial_Change{"other", 2});
  EXPECT_EQ(Holds("A") + Holds("B"), "");
  EventManager::Fire(Tutorial_Change{"first_donut", 2});
  EXPECT_EQ(Holds("A") + Holds("B"), "DoughDough");
  // Freeing A removes the other possible reason for it staying empty: the step could fill it
  // again, and it is the once-a-level rule that prevents it.
  Place("A")->FreePlace();
  EventManager::Fire(Tutorial_Change{"first_donut", 2});
  EXPECT_EQ(Holds("A"), "") << "once a level";
}

// Five watchers listen to the same sequence, and each differs in one or two options. The counts
// show which placings an option lets through.
TEST_F(PlaceKindsTest, APlacementActionAnswersItsFoodItsDishOrAnythingOnItsPlaces) {
  SpawnKitchen(R"(<Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='OnDonut'><FoodPlaceAction FoodType='Donut'/></Object>
    <Object name='InDish'><FoodPlaceAction FoodType='Glaze' SearchInDish='true'/></Object>
    <Object name='RingOnly'><FoodPlaceAction FoodType='Ring' DishOnly='true'/></Object>
    <Object name='AnyOnB'><FoodPlaceAction InvokeIfNullFoodType='true' CheckPlaces='true' Places='@B'/></Object>
    <Object name='Combined'><FoodPlaceAction FoodType='Glaze' DetectSomethingPlaced='false'
      DetectApplyToCombine='true'/></Object>)");
  int onDonut = 0, inDish = 0, ringOnly = 0, anyOnB = 0, combined = 0;
  Count(Get<FoodPlaceAction>("OnDonut")->Action, *Get<FoodPlaceAction>("OnDonut"), onDonut);
  Count(Get<FoodPlaceAction>("InDish")->Action, *Get<FoodPlaceAction>("InDish"), inDish);
  Count(Get<FoodPlaceAction>("RingOnly")->Action, *Get<FoodPlaceAction>("RingOnly"), ringOnly);
  Count(Get<FoodPlaceAction>("AnyOnB")->Action, *Get<FoodPlaceAction>("AnyOnB"), anyOnB);
  Count(Get<FoodPlaceAction>("Combined")->Action, *Get<FoodPlaceAction>("Combined"), combined);
  // The sequence is a donut and a glazed Ring on A, then sugar and a donut on B. OnDonut names no
  // places and counts the donuts on both, but not the donut inside the dish, as it lacks
  // SearchInDish. InDish counts the dish for its glaze, and RingOnly counts it by its name.
  Place("A")->PlaceFood("Donut");
  Place("A")->PlaceDish(Glazed());
  Place("B")->PlaceFood("Sugar");
  Place("B")->PlaceFood("Donut");
  // Applying to a combine is an event apart from placing. Combined has placing switched off, so
  // the glaze in the dish on A did not count and this one does. InDish stays at 1 because it does
  // not listen for combines.
  EventManager::Fire(Kitchen_ApplyToCombine{Cooking().CreateFoodByType("Glaze")});
  EXPECT_EQ(onDonut, 2);
  EXPECT_EQ(inDish, 1);
  EXPECT_EQ(ringOnly, 1);
  EXPECT_EQ(anyOnB, 2) << "both foods on B, nothing on A";
  EXPECT_EQ(combined, 1);
}

// Press asks Glazer to put glaze on what lies on Board, then sends the result to one of its ready
// places.
TEST_F(PlaceKindsTest, ACombineAndMoveSendsTheFinishedDishToTheLastFreeReadyPlace) {
  SpawnKitchen(R"(
    <Object name='Glazer'><FoodPlacer FoodType='Glaze' Places='@Board'/></Object>
    <Object name='Board'><FoodPlace/><Combine_Place/></Object>
    <Object name='Press'><Place_Combine_And Placer='@Glazer' Place='@Board' ReadyPlaces='@R1 @R2 @R3'/></Object>
    <Object name='R1'><FoodPlace DishFilter='Ring' CloneDish='true'/></Object>
    <Object name='R2'><FoodPlace DishFilter='Ring' CloneDish='true'/></Object>
    <Object name='R3'><FoodPlace DishFilter='Ring' CloneDish='true'/></Object>)");
  const Ref<Place_Combine_And> press = Get<Place_Combine_And>("Press");
  // With Board empty the press must not let the placer act, or a lone glaze would be left lying
  // there.
  press->TryCombine();
  EXPECT_EQ(Holds("Board"), "") << "nothing to combine onto";
  // Sugar blocks R3, so the last free place is R2. A search from the front would pick R1, which is
  // why R1 is checked to be empty. The ready places clone, so the dish arrives as Glazed.
  Place("R3")->PlaceFood("Sugar");
  Place("Board")->PlaceFood("Donut");
  press->TryCombine();
  EXPECT_EQ(Holds("Board") + "|" + Holds("R1") + "|" + Holds("R2"), "||dish Glazed");
}

// While the not-overcook booster runs, a cooked food waits on the fryer: no burnt result replaces it.
TEST_F(PlaceKindsTest, UnderTheNotOvercookBoosterADoneFoodNeverBurns) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
    <Object name='Slot'><FoodPlace/><PlaceFry/></Object></Object>)");
  // The level has to accept the booster before its activation is announced, and without it the
  // rest of the test would prove nothing.
  ASSERT_TRUE(Controller_Level::Instance()->TryAddCurBooster(BoosterName::NotOvercook));
  EventManager::Fire(Booster_StateChange::Activate(BoosterName::NotOvercook));
  const Ref<PlaceFry> fry = Get<PlaceFry>("Slot");
  Place("Slot")->PlaceFood("Dough");
  // The fryer notices the new food on a frame, not inside PlaceFood, so one frame is run before
  // its stage is read.
  RunFrames(1);
  EXPECT_EQ(fry->CurrentCookingStage(), CookingStage::Cooking) << "raw food still cooks";
  RunSeconds(2.1);
  EXPECT_EQ(Holds("Slot"), "Donut");
  EXPECT_EQ(fry->CurrentCookingStage(), CookingStage::Off);
  // The same wait turns a donut into a burnt one in FryLessonTest, where no booster runs. Here the
  // stage stays Off and no overcook is counted.
  RunSeconds(13);
  EXPECT_EQ(Holds("Slot"), "Donut");
  EXPECT_EQ(Starter_Kitchen::Instance()->CurrentState().OvercookCount, 0);
  Place("Slot")->FreePlace();
  RunFrames(1);
  EXPECT_EQ(fry->CurrentCookingStage(), CookingStage::Off);
}

}  // namespace

namespace {

// Sets up a lesson of two steps: the first waits for fry_food, the second for trash_food and is
// marked as the trash step.
class TrashLessonTest : public KitchenStationsTest {
 protected:
  TrashLessonTest()
      : KitchenStationsTest(Region(2, Menu), R"(<tutorials><tutorial name='KitchenBurnt' region='(Paris,0)'>
          <step event='fry_food'/><step event='trash_food' trash='true'/></tutorial></tutorials>)") {}
};

// While a lesson runs, only its trash step opens the bins.
TEST_F(TrashLessonTest, ALessonOpensTheBinsOnlyAtItsTrashStep) {
  SpawnKitchen(R"(<Object name='Slot'><FoodPlace/></Object>
    <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/>
    </Object>)");
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("KitchenBurnt"));
  const Ref<PlaceTrash> bin = Get<PlaceTrash>("Bin");
  Get<FoodPlace>("Slot")->PlaceFood("Burnt");
  const Ref<Food> burnt = Get<FoodPlace>("Slot")->Food();
  // The lesson stands at its first step, so even burnt food is kept from the bin, both in what the
  // food says of itself and in what the bin does.
  EXPECT_FALSE(burnt->IsTrashable());
  EXPECT_FALSE(bin->TryTrashFood(burnt, false));
  // Completes the first step by hand, without a fryer in the scene. The trash step becomes the
  // current one, and the same food and bin now give the opposite answers.
  tutorial.EmitEvent("fry_food");
  ASSERT_TRUE(tutorial.IsTutorialTrash());
  EXPECT_TRUE(burnt->IsTrashable());
  EXPECT_TRUE(bin->TryTrashFood(burnt, false));
  EXPECT_FALSE(tutorial.IsTutorialActive()) << "the throw tells the lesson, which ends on it";
}

}  // namespace

namespace {

// Sets up a lesson whose two steps wait for fry_food with different parameters, Dough and then
// Donut, so a step passes only when the fryer reports the matching type.
class FryLessonTest : public KitchenStationsTest {
 protected:
  FryLessonTest()
      : KitchenStationsTest(Region(2, Menu), R"(<tutorials><tutorial name='FirstFry' region='(Paris,0)'>
          <step event='fry_food' param='Dough'/><step event='fry_food' param='Donut'/></tutorial></tutorials>)") {}
};

// Each food a fryer cooks tells the lesson its own type, runs the placer's end-of-cooking once, and a burnt result
// counts as an overcook of the level.
TEST_F(FryLessonTest, AFryerTellsTheLessonWhatItCookedRunsThePlacersEndAndCountsTheBurnt) {
  // Slot and In refer to each other by relative paths: from Slot two levels up to In, and from In
  // through Fryer back to Slot. The test places the dough itself, and the link to the placer is
  // needed for OnEndCooking.
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
    <Object name='Slot'><FoodPlace Placer='@../../In'/><PlaceFry/></Object></Object>
    <Object name='In'><FoodPlacer FoodType='Dough' Places='@../Fryer/Slot'/></Object>)");
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("FirstFry"));
  int ended = 0;
  Get<FoodPlacer>("In")->OnEndCooking.Add({this, [&ended] { ++ended; }});
  std::vector<std::string> burnt;
  // This listener belongs to the fixture and not to an object of the scene, and it writes to a
  // local vector, so it is removed by its token before that vector goes away.
  const ListenerToken token =
      EventManager::Subscribe<Kitchen_Overcook>(this, [&](const Kitchen_Overcook& e) { burnt.push_back(e.FoodType); });
  const Ref<FoodPlace> slot = Get<FoodPlace>("Fryer/Slot");
  const auto holds = [&] { return slot->Food() ? slot->Food()->Type : ""; };
  slot->PlaceFood("Dough");
  RunSeconds(2.1);
  ASSERT_EQ(holds(), "Donut");
  // The step moves from 0 to 1 on Dough, the type that went in. Had the fryer reported the
  // resulting Donut, the first step would not have matched.
  EXPECT_EQ(tutorial.CurStepIndex(), 1) << "the lesson heard the dough";
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(burnt.empty());
  // The donut is left in the slot and cooks on until it burns. This is a second end of cooking, so
  // the placer is told again, and the overcook event names the result, Burnt.
  RunSeconds(13);
  EXPECT_EQ(holds(), "Burnt");
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(burnt, std::vector<std::string>{"Burnt"});
  EXPECT_EQ(Starter_Kitchen::Instance()->CurrentState().OvercookCount, 1);
  EventManager::Unsubscribe<Kitchen_Overcook>(token);
  TakeErrors();
}

// Once the level runs, an anchor puts a pooled dial where it stands, bound to its fryer, mirrored when asked, and
// goes out.
TEST_F(FryLessonTest, ATimerAnchorHandsOverToAPooledDialBoundToItsFryer) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
    <Object name='Slot'><FoodPlace/><PlaceFry/></Object>
    <Object name='Dial' at='30 40'><Place_Cooking_Timer Cooking='@../Slot:PlaceFry' ReverseFill='true'
      IgnoreChefHelping='true'/></Object></Object>)");
  // The handover happens while frames run and not at spawn, so the anchor is read after two of
  // them.
  RunFrames(2);
  const Ref<Place_Cooking_Timer> anchor = Get<Place_Cooking_Timer>("Fryer/Dial");
  EXPECT_FALSE(anchor->IsActiveSelf());
  const Ref<Timer_Cooking> timer = anchor->Timer();
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->IsActiveSelf());
  // The dial holds its fryer as an ICooking, so the PlaceFry pointer is converted to that type
  // before the two are compared.
  EXPECT_EQ(timer->Cooking().Get(), static_cast<ICooking*>(Get<PlaceFry>("Fryer/Slot").Get()));
  EXPECT_TRUE(timer->IgnoreChefHelping);
  // Mirroring is done with a negative x scale on the bar image.
  EXPECT_LT(timer->BarImage->GetTransform().LocalScale().x, 0) << "filled the other way";
  EXPECT_NEAR(timer->GetTransform().Position().x, anchor->GetTransform().Position().x, 0.01f);
  EXPECT_NEAR(timer->GetTransform().Position().y, anchor->GetTransform().Position().y, 0.01f);
}

// Uses the base kitchen unchanged, since shakes and pulses need no lesson.
class CombineShakeTest : public KitchenStationsTest {};

// A shake asked for while one plays is dropped, so quick combines never stack their shakes.
TEST_F(CombineShakeTest, ASecondShakeDuringTheFirstIsIgnored) {
  SpawnKitchen("<Object name='Plate'><FoodPlace/><Combine_Place/></Object>");
  const Ref<Combine_Place> plate = Get<Combine_Place>("Plate");
  const auto scale = [&] { return plate->GetTransform().LocalScale().x; };
  plate->PlayShakeAnim();
  RunSeconds(0.3);
  EXPECT_NE(scale(), 1) << "shaking";
  // Asked for at 0.3 seconds, while the first shake still runs. If it restarted or stacked, the
  // motion would last until 0.8 and the scale at 0.6 would not be back at exactly 1.
  plate->PlayShakeAnim();
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(scale(), 1) << "over at half a second from the first";
  plate->PlayShakeAnim();
  RunSeconds(0.2);
  EXPECT_NE(scale(), 1) << "a shake asked for after the first ended plays";
}

// A dish is sized by the place it lies on, not by the order bubble it woke in. A tap that goes nowhere pulses it
// back to that size, at rest or while the shake of a combine is still under way.
TEST_F(CombineShakeTest, AMissedTapOnADishSettlesAtTheSizeItLiesAt) {
  // The boxes start at scale 0.35, the size a dish has in an order bubble. Both have a tap source
  // but no destination in the scene, so a tap on them goes nowhere.
  SpawnKitchen(R"(<Object name='Boards'>
    <Object name='Still'><FoodPlace/><Combine_Place/></Object><Object name='Shaken'><FoodPlace/><Combine_Place/></Object>
    <Object name='Box1' scale='0.35'><Dish/><Src_Tap_Selection MissTapIgnore='true'/></Object>
    <Object name='Box2' scale='0.35'><Dish/><Src_Tap_Selection MissTapIgnore='true'/></Object></Object>)");
  // The first round taps a dish at rest, the second one that was given a shake 0.3 seconds
  // earlier.
  for (const auto& [board, box, shaken] : {std::tuple("Still", "Box1", false), std::tuple("Shaken", "Box2", true)}) {
    const Ref<Dish> dish = Get<Dish>(std::string("Boards/") + box);
    Transform& transform = dish->GetTransform();
    // From here on 1 is the size the dish lies at. The 0.35 it woke with must not come back when
    // the pulse ends.
    transform.SetLocalScale(1);
    Get<FoodPlace>(std::string("Boards/") + board)->PlaceDish(dish);
    RunFrames(1);
    // What every combine gives the dish it makes.
    if (shaken) ShakeKitchenObject(transform);
    RunSeconds(0.3);
    dish->GetComponent<Src_Tap_Selection>()->OnTap();
    RunSeconds(0.1);
    // The limit of 0.5 lies between the waking size of 0.35 and the lying size of 1, so it tells
    // which of the two the pulse works from.
    EXPECT_GT(transform.LocalScale().x, 0.5f) << box << " swells from the size it lies at";
    // Long enough for both the pulse and the shake to finish. Two motions on one scale could
    // otherwise leave it at a value caught midway.
    RunSeconds(1);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1) << box;
  }
}

}  // namespace
