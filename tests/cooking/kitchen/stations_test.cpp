/*
 * Checks how food and dishes move around a kitchen, from sources through cooking slots and plates
 * to the trash, and what dials, pictures, events, sounds and lessons make of it. Each test builds
 * its scene from XML, finds components by object path, drives them with direct calls or fired
 * events, and moves time on with RunFrames and RunSeconds. Steps within a test build on the state
 * left by earlier ones, so their order matters. So do the pauses: two taps within half a second
 * make a double tap, and a wait of 0.6 seconds makes the next tap a first one again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/strings.h"
#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/kitchen/effects/scale_place.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/food/place_trash.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/audio_link.h"
#include "engine/audio/audio.h"
#include "engine/input/raycast_switch.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Dough from a box onto a fryer of two slots; donuts onto two plates, where glaze goes on them.
constexpr const char* DonutCorner = R"(
  <Object name='Box'><Emitter_Food FoodType='Dough'/><Src_Tap_Selection/></Object>
  <Object name='Glazes'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection/></Object>
  <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
    <Object name='Slot1'><FoodPlace PlacePriority='30'/><PlaceFry/><Place_Food_Dst FoodType='Dough' TgPlace='@.'/>
      <Dst_Tap_Selection/><Src_Tap_Selection CustomPlaces='@Plate1 @Plate2' AllowPlace_Food_Dst='true'/>
      <Object name='Dial'><Place_Cooking_Timer Cooking='@Slot1'/></Object></Object>
    <Object name='Slot2'><FoodPlace PlacePriority='20'/><PlaceFry/><Place_Food_Dst FoodType='Dough' TgPlace='@.'/>
      <Dst_Tap_Selection/><Src_Tap_Selection AllowPlace_Food_Dst='true'/></Object>
  </Object>
  <Object name='Plate1'><FoodPlace PlacePriority='10'/><Combine_Place/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/>
    <Dst_Tap_Selection/><Src_Tap_Selection/></Object>
  <Object name='Plate2'><FoodPlace PlacePriority='15'/><Combine_Place/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/>
    <Dst_Tap_Selection/><Src_Tap_Selection/></Object>
  <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)";

// Gives each test a fresh donut corner. Slot1 outranks Slot2 (30 over 20) and Plate2 outranks
// Plate1 (15 over 10), and many expectations rest on this, so a changed PlacePriority or a changed
// list of Slot1's custom places moves food elsewhere. Objects that a test spawns later stand
// beside this corner and can send food to its plates.
class StationsTest : public KitchenStationsTest {
 protected:
  StationsTest() { SpawnKitchen(DonutCorner); }

  // Calls the source directly, without pointer input. The source still measures the time between
  // calls, so two calls with no pause between them can count as a double tap.
  static void Tap(std::string_view source) { Get<Src_Tap_Selection>(source)->OnTap(); }
  static Ref<FoodPlace> Place(std::string_view path) { return Get<FoodPlace>(path); }
  // Sums up a place as one string: the type of its food, else "dish " and the dish's alias, else
  // an empty string. A dish whose foods match no alias gives "dish " with nothing after it, which
  // still differs from a free place.
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Place(path);
    return place->Food() ? place->Food()->Type : place->Dish() ? "dish " + place->Dish()->Alias() : "";
  }
};

// The waits follow from a cooking time of two seconds and a base of four for burning: 4 * 2 - 2 =
// 6 seconds as a donut. After 1.9 + 0.2 seconds the donut is about 0.1 seconds old; 3.2 more leave
// about 2.7 of its six, inside the danger zone, and another 3 take it past the end.
TEST_F(StationsTest, DoughFriesIntoADonutAndThenBurnsOnTheMachinesTimes) {
  Tap("Box");
  EXPECT_EQ(Holds("Slot1"), "Dough") << "the free slot of highest priority";
  EXPECT_EQ(Holds("Slot2"), "");
  const Ref<PlaceFry> fry = Get<PlaceFry>("Slot1");
  RunFrames(1);
  EXPECT_EQ(fry->CurrentCookingStage(), CookingStage::Cooking);
  const Ref<Timer_Cooking> timer = Get<Place_Cooking_Timer>("Dial")->Timer();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->Stage(), CookingStage::Cooking);

  RunSeconds(1.9);
  EXPECT_EQ(Holds("Slot1"), "Dough");
  // 1.9 of 2 seconds is 0.95. The tolerance of 0.02 stands for 0.04 seconds, which leaves room for
  // the single frame run earlier and for the length of a frame.
  EXPECT_NEAR(fry->NormalizedCookingTime(), 0.95f, 0.02f);
  RunSeconds(0.2);
  EXPECT_EQ(Holds("Slot1"), "Donut");
  EXPECT_EQ(fry->CurrentCookingStage(), CookingStage::Overcooked);
  EXPECT_EQ(timer->Stage(), CookingStage::Overcooked);
  EXPECT_FLOAT_EQ(fry->GetTargetTime(), 6) << "twice the base, less the cooking time";

  RunSeconds(3.2);
  EXPECT_TRUE(timer->IsDanger()) << "in the last three seconds";
  RunSeconds(3);
  EXPECT_EQ(Holds("Slot1"), "Burnt");
  EXPECT_EQ(fry->CurrentCookingStage(), CookingStage::Off);
  EXPECT_EQ(timer->Stage(), CookingStage::Off);
}

// A place of a source's own list that holds a dish with a destination of its own is reached through the dish, though
// the place has none.
TEST_F(KitchenStationsTest, AListedPlaceIsReachedThroughTheDestinationOfTheDishItHolds) {
  // Tray declares no Dst_Tap_Selection; the second argument gives one to the dishes instead. The
  // shaker can therefore reach the tray only once the donut and glaze have become a dish.
  SpawnKitchen(R"(
    <Object name='Shaker'><Emitter_Food FoodType='Sugar'/><Src_Tap_Selection CustomPlaces='@Tray'/></Object>
    <Object name='Tray'><FoodPlace/><Combine_Place/></Object>)",
               "<Dst_Tap_Selection/>");
  const Ref<FoodPlace> tray = Get<FoodPlace>("Tray");
  tray->PlaceFood("Donut");
  ASSERT_TRUE(tray->Combine_Place()->TryCombine("Glaze"));
  ASSERT_TRUE(tray->Dish());
  int onDish = 0;
  // The listener belongs to the tray's object, so no token is kept. It tells a food applied to a
  // dish apart from one that merely lands on a place.
  EventManager::Subscribe<Kitchen_ApplyToDish>(&tray->GetObject(), [&] { ++onDish; });
  Get<Src_Tap_Selection>("Shaker")->OnTap();
  EXPECT_EQ(tray->Dish()->Foods().size(), 3u) << "the sugar went onto the glazed donut";
  EXPECT_EQ(onDish, 1) << "as a food applied to a dish";
}

// A source's own placers: with filters, any placer with room takes a food the filters name; without, only a placer of
// the food's type, unless told to skip that check. Offered to all, every placer that can takes it; else the first.
TEST_F(KitchenStationsTest, ASourcesPlacersTakeByFiltersOrTypeTheFirstOrAll) {
  SpawnKitchen(R"(
    <Object name='Tray'><FoodPlace/><Src_Tap_Selection CustomPlacers='@Left @Right'/></Object>
    <Object name='Left'><FoodPlacer FoodType='Glaze' Places='@L'/></Object>
    <Object name='Right'><FoodPlacer FoodType='Sugar' Places='@R'/></Object>
    <Object name='L'><FoodPlace/></Object><Object name='R'><FoodPlace/></Object>)");
  // One row is one setup and its outcome: filters, anyType and all go into CustomFilters,
  // NoCustomPlacerFoodCheck and PlaceAll, held is laid on the tray, and left and right are what L
  // and R must hold afterwards. A placer lays its own FoodType, not the food offered: in the first
  // row the filter admits the held Glaze, so Left lays Glaze and Right lays Sugar. In the last row
  // Left comes first and lays Glaze although the tray held Sugar.
  struct Case {
    std::vector<std::string> filters;
    bool anyType, all;
    std::string held, left, right;
  } cases[] = {
      {{"Glaze"}, false, true, "Glaze", "Glaze", "Sugar"},
      {{"Glaze"}, false, false, "Glaze", "Glaze", ""},
      {{"Sugar"}, false, true, "Glaze", "", ""},
      {{}, false, false, "Sugar", "", "Sugar"},
      {{}, true, false, "Sugar", "Glaze", ""},
  };
  const Ref<Src_Tap_Selection> tray = Get<Src_Tap_Selection>("Tray");
  const auto holds = [](std::string_view path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : std::string();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held + (c.all ? " to all" : " to the first") + (c.anyType ? ", any type" : ""));
    // The rows share one scene, so what the last row left on the three places must go before the
    // next one is set up.
    for (const char* place : {"Tray", "L", "R"}) Get<FoodPlace>(place)->FreePlace();
    tray->CustomFilters = c.filters;
    tray->NoCustomPlacerFoodCheck = c.anyType;
    tray->PlaceAll = c.all;
    Get<FoodPlace>("Tray")->PlaceFood(c.held);
    // The call reports whether at least one placer took the food. In the third row the filter
    // names Sugar but the tray holds Glaze, so it returns false and the Glaze stays.
    EXPECT_EQ(tray->TryAutoApply(), !c.left.empty() || !c.right.empty());
    EXPECT_EQ(holds("L"), c.left);
    EXPECT_EQ(holds("R"), c.right);
    EXPECT_EQ(holds("Tray"), c.left.empty() && c.right.empty() ? c.held : "") << "taken, it leaves the tray";
  }
}

// An emitted food that neither a destination nor the bin takes goes back to the pool each time: a missed tap and the
// double tap that the bin refuses leave nothing lying about.
TEST_F(StationsTest, AnEmittedFoodNobodyTakesGoesBackToThePoolEvenWhenTheBinRefusesIt) {
  // Both plates are empty, so the glaze has no destination. The count of foods in play shows that
  // the emitted Glaze was given back and not left without a place.
  Tap("Glazes");
  EXPECT_EQ(FoodsInPlay(), 0) << "missed: nothing to glaze";
  // 0.2 seconds keeps the next tap inside the double tap's half second, so this time the bin is
  // offered the food as well.
  RunSeconds(0.2);
  Tap("Glazes");
  EXPECT_EQ(FoodsInPlay(), 0) << "good glaze is not for the bin";
}

// A source that leaves its release to others only keeps the double tap's timer: a first release pulses, a second soon
// after clears the timer without a pulse.
TEST_F(KitchenStationsTest, ASourceWithoutItsOwnReleaseOnlyPulsesAndKeepsTheTimer) {
  // The Wok has no FoodPlace, so there is nothing to send or throw away. What remains to be seen
  // is the pulse and the timer behind it.
  SpawnKitchen(
      R"(<Object name='Wok'><Src_Tap_Selection DisableClickHandlers='true' AlwaysAnimClick='true'/></Object>)");
  const Ref<Src_Tap_Selection> wok = Get<Src_Tap_Selection>("Wok");
  const auto size = [&] { return wok->GetTransform().LocalScale().x; };
  wok->OnPointerUp({});
  // The size is read 0.1 seconds in, while the pulse is under way; at the moment of the release
  // itself nothing has grown yet.
  RunSeconds(0.1);
  EXPECT_GT(size(), 1.01f) << "it swells";
  // A new pulse would start again from the resting size.
  wok->OnPointerUp({});
  // No time runs between the release and this check. The size must still be that of the first
  // pulse, since a restarted one would stand at its resting size here.
  EXPECT_GT(size(), 1.01f) << "the second release within half a second starts none";
  // A full second gives the first pulse time to end, so the swelling measured next comes from the
  // new release.
  RunSeconds(1);
  wok->OnPointerUp({});
  RunSeconds(0.1);
  EXPECT_GT(size(), 1.01f) << "a first release again";
}

// A dial's setup shows in the scale of its bar: DialScale sets the size and ReverseFill turns x
// negative, so 0.7 with reverse gives (-0.7, 0.7). If a copy kept the setup of the dial it was
// made from, Plain would come out small or mirrored, and Mirrored would be turned twice and end at
// +1.
TEST_F(KitchenStationsTest, EachPlaceSizesItsOwnDialAndCopiesOfTheDialStartPlain) {
  // The pool holds one timer: the first place takes it, and the others get copies made from it while it is sized.
  SpawnKitchen(R"(
    <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot1'><FoodPlace/><PlaceFry/>
        <Object name='Small'><Place_Cooking_Timer Cooking='@Slot1' DialScale='0.7' ReverseFill='true'/></Object></Object>
      <Object name='Slot2'><FoodPlace/><PlaceFry/>
        <Object name='Plain'><Place_Cooking_Timer Cooking='@Slot2'/></Object></Object>
      <Object name='Slot3'><FoodPlace/><PlaceFry/>
        <Object name='Mirrored'><Place_Cooking_Timer Cooking='@Slot3' ReverseFill='true'/></Object></Object>
    </Object>)");
  const auto bar = [](std::string_view anchor) {
    const Ref<Timer_Cooking> timer = Get<Place_Cooking_Timer>(anchor)->Timer();
    // A place that got no timer yields (0, 0), which matches none of the expected scales, so the
    // check fails cleanly instead of following an empty reference.
    return timer ? timer->BarImage->GetTransform().LocalScale().XY() : Vector2(0, 0);
  };
  EXPECT_EQ(bar("Small"), Vector2(-0.7f, 0.7f));
  EXPECT_EQ(bar("Plain"), Vector2(1, 1));
  EXPECT_EQ(bar("Mirrored"), Vector2(-1, 1)) << "mirrored once, not back again";
}

// A skin replaces a state's pictures only when it gives both Back and Bar. RegularState has both
// and is worn; RedState gives just a Back, so the dial keeps its own pair there. Which pictures a
// dial wears is asked through Worn, and the dial's own states stay as they were.
TEST_F(KitchenStationsTest, ASkinDressesItsPlacesDialOnceInWholePairsAndWaitsForTheDial) {
  // One skin beside its anchor, put on as the dial is taken; one elsewhere, which finds the dial a frame later.
  SpawnKitchen(R"(
    <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Slot1'><FoodPlace/><PlaceFry/>
        <Object name='Dial'><Place_Cooking_Timer Cooking='@Slot1'/>
          <CustomTimer_Cooking Anchor='@.'>
            <RegularState Back='kitchen/prague_0/dial_back' Bar='kitchen/newyork_0/dial_bar_boosted'/>
            <RedState Back='kitchen/prague_0/dial_back'/>
          </CustomTimer_Cooking></Object></Object>
      <Object name='Slot2'><FoodPlace/><PlaceFry/>
        <Object name='Dial'><Place_Cooking_Timer Cooking='@Slot2'/></Object></Object>
    </Object>
    <Object name='Skin'><CustomTimer_Cooking Anchor='@Fryer/Slot2/Dial'>
      <RedDangerState Back='kitchen/prague_0/dial_back' Bar='kitchen/newyork_0/dial_bar'/></CustomTimer_Cooking></Object>)");
  // Two frames are needed for the skin that stands apart from its anchor, as it finds the dial a
  // frame after the scene starts. Checking at once would see the second dial undressed.
  RunFrames(2);
  const Ref<Timer_Cooking> first = Get<Place_Cooking_Timer>("Fryer/Slot1/Dial")->Timer();
  const Ref<Timer_Cooking> second = Get<Place_Cooking_Timer>("Fryer/Slot2/Dial")->Timer();
  ASSERT_TRUE(first && second);
  const Sprite skin = Sprite::Get("kitchen/prague_0/dial_back");
  EXPECT_EQ(first->Worn(first->RegularState).Back, skin);
  EXPECT_EQ(first->Worn(first->RegularState).Bar, Sprite::Get("kitchen/newyork_0/dial_bar_boosted"));
  EXPECT_NE(first->Worn(first->RedState).Back, skin) << "a half pair leaves the dial's own";
  EXPECT_NE(first->Worn(first->RedDangerState).Back, skin);
  EXPECT_EQ(second->Worn(second->RedDangerState).Back, skin);
  // The second dial is a copy of the first, made after the first was dressed: it wears only its own skin.
  EXPECT_NE(second->Worn(second->RegularState).Back, skin);
  EXPECT_FALSE(Get<CustomTimer_Cooking>("Skin")->IsEnabled()) << "done once, it stops looking";

  // The dressed dial shows the skin as soon as its food cooks.
  Get<FoodPlace>("Fryer/Slot1")->PlaceFood("Dough");
  // The stage changes as frames run, so the bar takes the skin's picture after this frame and not
  // at the placing of the dough.
  RunFrames(1);
  EXPECT_EQ(first->BarImage->GetSprite(), Sprite::Get("kitchen/newyork_0/dial_bar_boosted"));
  first->Deinit();
  // The addresses are compared, not the pictures: after Deinit, Worn must hand back the dial's own
  // state object. A skin kept here would show up at the next place that takes the dial from the
  // pool.
  EXPECT_EQ(&first->Worn(first->RegularState), &first->RegularState) << "back in the pool, it belongs to no place";
}

// Follows two doughs from the box to a glazed dish. The two slots fill in order of priority, 30
// and then 20, and a third dough finds no room. FoodsInPlay counts foods wherever they are, so it
// would also reveal an emitted food that is on no place.
TEST_F(StationsTest, ATapSendsTheItemToTheBestDestinationAndCombinesOnThePlate) {
  Tap("Box");
  Tap("Box");
  EXPECT_EQ(Holds("Slot2"), "Dough");
  Tap("Box");
  EXPECT_EQ(Holds("Slot2"), "Dough") << "nobody takes a third, and no dough is left over";
  EXPECT_EQ(FoodsInPlay(), 2);
  // 2.2 seconds are enough to fry both doughs, which need two, and well short of the six more
  // after which the donuts would burn.
  RunSeconds(2.2);
  // Slot2 names no places of its own, so its donut goes by priority to Plate2 (15 over 10).
  Tap("Slot2");
  EXPECT_EQ(Holds("Slot2"), "");
  EXPECT_EQ(Holds("Plate2"), "Donut") << "the plate of higher priority";
  RunFrames(1);
  EXPECT_EQ(Get<PlaceFry>("Slot2")->CurrentCookingStage(), CookingStage::Off);
  Tap("Slot1");
  EXPECT_EQ(Holds("Plate1"), "Donut") << "its own places come in their order";
  // Plate1 is emptied so that the glaze has a single donut to go to, and so that no food but the
  // one on Plate2 is in play for the count below.
  Place("Plate1")->FreePlace();

  Tap("Glazes");
  EXPECT_EQ(Holds("Plate2"), "dish Glazed");
  const Ref<Dish> dish = Place("Plate2")->Dish();
  // The dish lists its foods in the order they were added, the donut first and the glaze after it.
  EXPECT_EQ(dish->Foods(), (std::vector<std::string>{"Donut", "Glaze"}));
  EXPECT_EQ(FoodsInPlay(), 0) << "the donut and the glaze went back to the pool";

  Tap("Glazes");
  EXPECT_EQ(Holds("Plate2"), "dish Glazed") << "a dish never takes a food twice";
  EXPECT_EQ(Holds("Plate1"), "");
}

// A double tap throws burnt food away, while good food needs AllowTrashGood on its source. The
// waits pick the case: 0.6 seconds is past the half second and starts anew, 0.3 and 0.2 are within
// it.
TEST_F(StationsTest, ATapNobodyTakesPulsesAndASecondSoonAfterThrowsItAway) {
  Place("Slot2")->PlaceFood("Burnt");
  Tap("Slot2");
  EXPECT_EQ(Holds("Slot2"), "Burnt");
  RunSeconds(0.6);
  Tap("Slot2");
  EXPECT_EQ(Holds("Slot2"), "Burnt") << "too late for a double tap: a new first tap";
  RunSeconds(0.3);
  Tap("Slot2");
  EXPECT_EQ(Holds("Slot2"), "");

  Place("Plate1")->PlaceFood("Donut");
  Tap("Plate1");
  RunSeconds(0.2);
  Tap("Plate1");
  EXPECT_EQ(Holds("Plate1"), "Donut") << "good food stays unless its source allows";
  Get<Src_Tap_Selection>("Plate1")->AllowTrashGood = true;
  // The refused double tap on Plate1 must be out of reach before the next pair, so that the
  // following two taps count as a first and a second.
  RunSeconds(0.6);
  Tap("Plate1");
  RunSeconds(0.2);
  Tap("Plate1");
  EXPECT_EQ(Holds("Plate1"), "");

  // A dish without a source of its own follows its place's.
  const auto glazedOn = [&](std::string_view plate) {
    Place(plate)->PlaceFood("Donut");
    ASSERT_TRUE(Place(plate)->Combine_Place()->TryCombine("Glaze"));
    RunSeconds(0.6);
    Tap(plate);
    RunSeconds(0.2);
    Tap(plate);
  };
  // Plate2's source was left at its default and keeps the dish; Plate1's got AllowTrashGood
  // earlier in this test and lets the dish go.
  glazedOn("Plate2");
  EXPECT_EQ(Holds("Plate2"), "dish Glazed");
  glazedOn("Plate1");
  EXPECT_EQ(Holds("Plate1"), "") << "a dish nobody wants goes where its place allows good food";
}

// Writes each event into one string, so that a single comparison checks which events came, in what
// order and with which place and item. An event too many or two swapped ones make the strings
// differ.
TEST_F(StationsTest, ATapTellsOfItsMovesInTheOrderTheyHappen) {
  std::string told;
  const auto item = [](const Ref<Food>& food, const Ref<Dish>& dish) {
    return food ? food->Type : dish ? "dish " + dish->Alias() : std::string("-");
  };
  const auto place = [](const Ref<FoodPlace>& at) { return at ? at->GetObject().Name() : std::string("-"); };
  const SceneObject* owner = &Place("Plate1")->GetObject();
  EventManager::Subscribe<Kitchen_FoodPlace_PlaceFreed>(owner, [&](const Kitchen_FoodPlace_PlaceFreed& e) {
    told += "freed " + place(e.FoodPlace) + " " + item(e.Food, e.Dish) + "; ";
  });
  EventManager::Subscribe<Kitchen_FoodPlace_SomethingPlaced>(owner, [&](const Kitchen_FoodPlace_SomethingPlaced& e) {
    told += "placed " + place(e.FoodPlace) + " " + item(e.Food, e.Dish) + "; ";
  });
  EventManager::Subscribe<Kitchen_ApplyToDstPlace>(
      owner, [&](const Kitchen_ApplyToDstPlace& e) { told += "to place " + item(e.Food, e.Dish) + "; "; });
  EventManager::Subscribe<Kitchen_ApplyToCombine>(
      owner, [&](const Kitchen_ApplyToCombine& e) { told += "combined " + e.Food->Type + "; "; });
  EventManager::Subscribe<Kitchen_SomethingTrashed>(owner, [&](const Kitchen_SomethingTrashed& e) {
    told += "trashed " + place(e.FoodPlace) + " " + item(e.Food, e.Dish) + "; ";
  });
  // This entry has no separator because it is expected last. A second one, or anything after it,
  // would run on directly and break the match.
  EventManager::Subscribe<Kitchen_FoodReplace>(owner, [&] { told += "replaced"; });
  // Returns what was told so far and leaves the string empty, so each expectation covers the steps
  // since the last call. Calls whose result is dropped clear away the events of a setup step.
  const auto take = [&told] { return std::exchange(told, {}); };

  Place("Slot1")->PlaceFood("Donut");
  Place("Slot2")->PlaceFood("Burnt");
  // Slot2 still holds the Burnt food here. Placing onto a busy place is allowed and replaces what
  // lies there.
  Place("Slot2")->PlaceFood("Dough");
  EXPECT_EQ(take(), "placed Slot1 Donut; placed Slot2 Burnt; freed Slot2 Burnt; placed Slot2 Dough; ")
      << "a busy place lets its food go first";
  Place("Slot2")->FreePlace();
  take();
  Place("Slot2")->FreePlace();
  EXPECT_EQ(take(), "") << "a free place has nothing to let go";

  // A destination place frees the tapped source before it places, and says so only after both.
  Tap("Slot1");
  // The donut goes to Plate1 although Plate2 has the higher priority and is free too, because
  // Slot1's CustomPlaces names Plate1 first.
  EXPECT_EQ(take(), "freed Slot1 Donut; placed Plate1 Donut; to place Donut; replaced");
  // A combine puts its dish down before the applied food goes back to the pool.
  Tap("Glazes");
  // The combine's event comes after the dish is placed and still reads the glaze's type, so the
  // food must not have been given back by then.
  EXPECT_EQ(take(), "freed Plate1 Donut; placed Plate1 dish Glazed; combined Glaze; replaced");

  // A second tap soon after throws the food away: freed, then trashed, then replaced.
  Place("Slot2")->PlaceFood("Burnt");
  take();
  RunSeconds(0.6);
  Tap("Slot2");
  RunSeconds(0.2);
  Tap("Slot2");
  EXPECT_EQ(take(), "freed Slot2 Burnt; trashed Slot2 Burnt; replaced");
}

// What may be removed depends on the food and the source: a ready Glaze goes, a raw Dough stays.
// Kitchen_FoodReplace is counted alongside, since the plain source removes silently while the
// source with placers announces it.
TEST_F(StationsTest, ASourceThatRemovesWhatNobodyTakesLetsOnlyReadyFoodGo) {
  // No customer is seated, so the first source finds no destination; the second's placer takes only dough.
  Spawn(R"(<Object><Object name='Rack'><FoodPlace/><Src_Tap_Selection RemoveIfNoTarget='true' VisitorsOnly='true'/>
      </Object><Object name='Tray'><FoodPlace/><Src_Tap_Selection RemoveIfNoTarget='true' CustomPlacers='@Feeder'/>
      </Object><Object name='Feeder'><FoodPlacer FoodType='Dough' Places='@Spare'/></Object>
      <Object name='Spare'><FoodPlace/></Object></Object>)");
  // The count runs on through the test: it is still 0 after the Rack's removal and becomes 1 with
  // the Tray's.
  int replaced = 0;
  EventManager::Subscribe<Kitchen_FoodReplace>(&Place("Plate1")->GetObject(), [&] { ++replaced; });
  Place("Rack")->PlaceFood("Glaze");
  Tap("Rack");
  EXPECT_EQ(Holds("Rack"), "") << "a ready food goes";
  EXPECT_EQ(replaced, 0) << "nothing took it";
  Place("Rack")->PlaceFood("Dough");
  Tap("Rack");
  EXPECT_EQ(Holds("Rack"), "Dough") << "a raw one stays";
  Place("Tray")->PlaceFood("Glaze");
  Tap("Tray");
  EXPECT_EQ(Holds("Tray"), "");
  EXPECT_EQ(Holds("Spare"), "") << "the placer was not asked";
  EXPECT_EQ(replaced, 1) << "a source of placers tells of the removal";

  // A source of placers only: what none of them takes never goes on to the plates.
  const Ref<Src_Tap_Selection> tray = Get<Src_Tap_Selection>("Tray");
  // Removal is switched off so that a food nobody takes stays visible on the tray. The Feeder
  // takes Dough only, so with CustomPlacerOnly the Donut has nowhere to go.
  tray->RemoveIfNoTarget = false;
  tray->CustomPlacerOnly = true;
  Place("Tray")->PlaceFood("Donut");
  Tap("Tray");
  EXPECT_EQ(Holds("Tray"), "Donut");
  EXPECT_EQ(Holds("Plate2"), "");
  tray->CustomPlacerOnly = false;
  // This tap follows the last one at once, yet the donut lands on a plate: a destination that
  // takes the food comes before any thought of the bin.
  Tap("Tray");
  EXPECT_EQ(Holds("Plate2"), "Donut") << "otherwise the plates come next";

  // A pass that offers the warmer's food: a ready one nobody takes leaves the warmer, unless the pass itself still
  // holds a dish.
  Spawn(R"(<Object><Object name='Pass'><FoodPlace/><Combine_Place/><Places_Emitter_From Places='@Warmer'/>
      <Src_Tap_Selection RemoveIfNoTarget='true' VisitorsOnly='true'/></Object>
      <Object name='Warmer'><FoodPlace/></Object></Object>)");
  Place("Warmer")->PlaceFood("Glaze");
  Place("Pass")->PlaceFood("Donut");
  ASSERT_TRUE(Place("Pass")->Combine_Place()->TryCombine("Glaze"));
  Tap("Pass");
  EXPECT_EQ(Holds("Warmer"), "Glaze");
  EXPECT_EQ(Holds("Pass"), "dish Glazed");
  // Frees the Pass of its dish; the wait that follows keeps the next tap from counting as the
  // second of a double tap.
  Place("Pass")->FreePlace();
  RunSeconds(0.6);
  Tap("Pass");
  EXPECT_EQ(Holds("Warmer"), "");
}

TEST_F(StationsTest, EveryTapOnAPlaceThatHoldsWhatNobodyTakesPulses) {
  Place("Slot1")->PlaceFood("Dough");
  // Looks at the scale 0.1 seconds after the tap, while a pulse would show, then waits 0.6 more so
  // that the pulse is over and the next tap is a first one. Call it directly after a tap, or the
  // pulse is missed.
  const auto pulses = [&](std::string_view path) {
    RunSeconds(0.1);
    const bool moved = Place(path)->GetTransform().LocalScale().x > 1.01f;
    RunSeconds(0.6);
    return moved;
  };
  Tap("Slot1");
  EXPECT_TRUE(pulses("Slot1")) << "the slot has no food of its own, but holds one";
  Tap("Slot1");
  RunSeconds(0.1);
  // 0.1 seconds after the last tap this is a double tap. Dough is not burnt, so the bin refuses
  // it, and the place has to answer with a pulse instead.
  Tap("Slot1");
  EXPECT_TRUE(pulses("Slot1")) << "a second tap that throws nothing away";
  EXPECT_EQ(Holds("Slot1"), "Dough");
  Tap("Slot2");
  EXPECT_FALSE(pulses("Slot2")) << "an empty slot has nothing to show";
  Get<Src_Tap_Selection>("Slot2")->AlwaysAnimClick = true;
  Tap("Slot2");
  EXPECT_TRUE(pulses("Slot2")) << "unless it answers every tap, as the kitchens' places do";
}

// A condiment that starts empty passes taps only to burnt food, which a second tap throws away as from its own place;
// refilled, it passes a tap to the first of its places that holds food, or to every one when not set to one.
TEST_F(StationsTest, ALimitedCondimentPassesATapToOnePlaceOrOnceEmptyOnlyToBurntFood) {
  Spawn(R"(<Object name='Sauce'><Combine_Limited WatchType='Glaze' BurntType='Burnt' MachineType='Fryer'
      EmptyOnStart='true'/></Object>)");
  const Ref<Combine_Limited> sauce = Get<Combine_Limited>("Sauce");
  // The two lists describe the same slots in the same order, source by source and place by place.
  sauce->TargetSrcs = {Get<Src_Tap_Selection>("Slot1"), Get<Src_Tap_Selection>("Slot2")};
  sauce->TargetPlaces = {Place("Slot1"), Place("Slot2")};
  ASSERT_EQ(sauce->Remaining(), 0);
  // Shows the slots and plates in one string, as Slot1|Slot2|plates. "|Donut|Donut" means an empty
  // Slot1, a donut in Slot2 and one on a plate.
  const auto look = [] { return Holds("Slot1") + "|" + Holds("Slot2") + "|" + Holds("Plate1") + Holds("Plate2"); };
  Place("Slot1")->PlaceFood("Donut");
  Place("Slot2")->PlaceFood("Burnt");
  RunSeconds(0.6);
  sauce->TryCombine();
  RunSeconds(0.2);
  sauce->TryCombine();
  // While empty, the condiment passes over the donut in Slot1, though that place comes first, and
  // both taps reach the Burnt food in Slot2.
  EXPECT_EQ(look(), "Donut||");

  sauce->Refill();
  ASSERT_EQ(sauce->Remaining(), 2);
  Place("Slot2")->PlaceFood("Donut");
  sauce->TryCombine();
  // Slot1 is the first place with food, so its donut alone moves, and Slot2 keeps the other.
  EXPECT_EQ(look(), "|Donut|Donut") << "one place only";
  Place("Plate1")->FreePlace();
  Place("Plate2")->FreePlace();
  Place("Slot1")->PlaceFood("Donut");
  sauce->IsTapOne = false;
  sauce->TryCombine();
  EXPECT_EQ(look(), "||DonutDonut");
}

// Glaze and Sugar make the food Icing, so no dish is built. Donut and Glaze make a dish, which a
// place with IsFoodOnly refuses; a refused combine leaves the donut lying, so the same call
// succeeds once the flag is off.
TEST_F(StationsTest, CombiningPrefersAFoodAndRespectsFoodOnlyPlaces) {
  const Ref<FoodPlace> plate = Place("Plate1");
  const Ref<Combine_Place> combine = plate->Combine_Place();
  plate->PlaceFood("Glaze");
  EXPECT_TRUE(combine->TryCombine("Sugar"));
  EXPECT_EQ(Holds("Plate1"), "Icing") << "a food recipe comes before a dish";

  plate->IsFoodOnly = true;
  plate->PlaceFood("Donut");
  EXPECT_FALSE(combine->TryCombine("Glaze"));
  plate->IsFoodOnly = false;
  EXPECT_TRUE(combine->TryCombine("Glaze"));
  EXPECT_TRUE(combine->TryCombine("Sugar"));
  EXPECT_EQ(plate->Dish()->Foods().size(), 3u);
  EXPECT_EQ(plate->Dish()->Alias(), "") << "no alias holds these three";
}

// With ShowInPlace the bin holds a copy of what was thrown and takes nothing more until it closes,
// half a second later. The second argument of TryTrashFood says whether good food may go as well.
TEST_F(StationsTest, TheTrashTakesBurntFoodAndShowsItForAMoment) {
  const Ref<PlaceTrash> bin = Get<PlaceTrash>("Bin");
  bin->ShowInPlace = true;
  Place("Slot1")->PlaceFood("Burnt");
  Place("Slot2")->PlaceFood("Burnt");
  // Plate1 is free, so there is no food to pass; the bin answers such a call with false.
  EXPECT_FALSE(bin->TryTrashFood(Place("Plate1")->Food(), false));
  EXPECT_TRUE(bin->TryTrashFood(Place("Slot1")->Food(), false));
  EXPECT_EQ(Holds("Slot1"), "");
  EXPECT_FALSE(bin->TryTrashFood(Place("Slot2")->Food(), false)) << "busy showing the first";
  // Waiting past the half second is what makes the next throw succeed; the same call was refused
  // just before.
  RunSeconds(0.6);
  EXPECT_TRUE(bin->TryTrashFood(Place("Slot2")->Food(), false));

  Place("Plate1")->PlaceFood("Donut");
  RunSeconds(0.6);
  EXPECT_FALSE(bin->TryTrashFood(Place("Plate1")->Food(), false));
  EXPECT_TRUE(bin->TryTrashFood(Place("Plate1")->Food(), true));
}

// A tap on the bin takes every burnt food lying about, also from a place without a source of its own, through the
// source where there is one; good food stays, and with nothing burnt the tap throws nothing.
TEST_F(StationsTest, ATapOnTheBinThrowsAwayTheBurntFoodAndOnlyThat) {
  const Ref<PlaceTrash> bin = Get<PlaceTrash>("Bin");
  // This place has no Src_Tap_Selection, so its food must be thrown from the place directly.
  const Ref<FoodPlace> loose = SceneObject::Create("Loose")->AddComponent<FoodPlace>();
  int told = 0, replaced = 0;
  const ListenerToken token =
      EventManager::Subscribe<Kitchen_SomethingTrashed>(this, [&](const Kitchen_SomethingTrashed&) { ++told; });
  Get<Src_Tap_Selection>("Slot1")->FoodReplace.Add(this, [&] { ++replaced; });
  Place("Slot1")->PlaceFood("Burnt");
  Place("Slot2")->PlaceFood("Donut");
  loose->PlaceFood("Burnt");
  EXPECT_TRUE(bin->ThrowAwayBurnt());
  EXPECT_EQ(Holds("Slot1"), "");
  EXPECT_EQ(Holds("Slot2"), "Donut");
  EXPECT_TRUE(loose->IsFree());
  // Both burnt foods are announced as trashed, but the replace count stays at 1, since only Slot1
  // has a source to tell.
  EXPECT_EQ(told, 2);
  EXPECT_EQ(replaced, 1) << "the source hears that its food went";
  RunSeconds(0.6);
  EXPECT_FALSE(bin->ThrowAwayBurnt());
  EXPECT_EQ(Holds("Slot2"), "Donut");
  // The listener belongs to the fixture, which outlives this function, but refers to a local
  // counter. It has to be removed before that counter is gone.
  EventManager::Unsubscribe<Kitchen_SomethingTrashed>(token);
}

// A throw opens the can for half a second and tells the level where the can's effect point is; without a copy to
// show, a second throw goes in at once. A dish goes only where its source lets good food go, and its copy in the
// can is a dummy.
TEST_F(StationsTest, TheCanOpensForAMomentAndTakesADishOnlyWhereItsSourceAllows) {
  const Ref<PlaceTrash> can = Spawn(R"(<Object name="Can" at="40 60"><Image/>
      <PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)")
                                  ->GetComponent<PlaceTrash>();
  const auto picture = [&] { return can->GetComponent<Image>()->GetSprite().Name(); };
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  int drops = 0;
  // Counts the starts of the sound "trash" and nothing else, as the comparison adds 1 or 0.
  Audio::Started().Add([&drops](std::string_view id) { drops += id == "trash"; });
  RunFrames(2);
  Place("Slot1")->PlaceFood("Burnt");
  Place("Slot2")->PlaceFood("Burnt");
  ASSERT_TRUE(can->TryTrashFood(Place("Slot1")->Food(), false));
  EXPECT_EQ(picture(), can->OpenedSpr.Name());
  // The can's effect point lies 100 above its position. The newest entry is read, as the list may
  // hold earlier ones.
  EXPECT_EQ(Starter_Kitchen::Instance()->LimitEventPositions().back(),
            can->GetTransform().Position() + Vector3(0, 100, 0));
  EXPECT_TRUE(can->TryTrashFood(Place("Slot2")->Food(), false)) << "nothing shown, nothing in the way";
  RunSeconds(0.6);
  EXPECT_EQ(picture(), can->ClosedSpr.Name());
  EXPECT_GT(drops, 0) << "a throw drops with a clatter";
  // The list of listeners is shared by the whole program, while the lambda refers to a local
  // counter, so it must be emptied before the test ends.
  Audio::Started().Clear();

  const Ref<FoodPlace> plate = Place("Plate1");
  plate->PlaceFood("Donut");
  ASSERT_TRUE(plate->Combine_Place()->TryCombine("Glaze"));
  const Ref<Dish> dish = plate->Dish();
  ASSERT_TRUE(dish);
  // Plate1's source does not yet allow good food to be thrown, so the dish is refused. The same
  // call works once AllowTrashGood is set.
  EXPECT_FALSE(can->TryTrashDish(dish));
  Get<Src_Tap_Selection>("Plate1")->AllowTrashGood = true;
  can->ShowInPlace = true;
  ASSERT_TRUE(can->TryTrashDish(dish));
  EXPECT_TRUE(plate->IsFree());
  const Ref<Dish> shown = can->GetComponentInChildren<Dish>();
  ASSERT_TRUE(shown);
  const Ref<RaycastSwitch> hits = shown->GetComponent<RaycastSwitch>();
  ASSERT_TRUE(hits);
  EXPECT_FALSE(hits->IsOn()) << "a copy to look at, not to tap";
  EXPECT_FALSE(can->CanTrashFood(Place("Slot1")->Food(), true)) << "busy showing the dish";
  RunSeconds(0.6);
  EXPECT_FALSE(can->GetComponentInChildren<Dish>());
}

// With a show place the copy goes into it, scaled to fit; a place with no size keeps the copy's own scale.
TEST_F(StationsTest, TheTrashShowsItsCopyInItsShowPlace) {
  const Ref<PlaceTrash> bin = Get<PlaceTrash>("Bin");
  bin->ShowInPlace = true;
  // The place hangs under the bin and is given no size, so there is nothing to fit the copy to and
  // its scale stays at 1.
  bin->Place = SceneObject::Create("Shown", Ref<Transform>(&bin->GetTransform()))->AddComponent<ScalePlace>();
  Place("Slot1")->PlaceFood("Burnt");
  ASSERT_TRUE(bin->TryTrashFood(Place("Slot1")->Food(), false));
  const auto shown = bin->Place->GetTransform().Children();
  // An ASSERT, because the next line reads the first child and must not run when there is none.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->LocalScale().x, 1);
  RunSeconds(0.6);
  EXPECT_TRUE(bin->Place->GetTransform().Children().empty()) << "the copy goes back once the bin closes";
}

}  // namespace

namespace {

// Adds nothing to the base but a suite name. Unlike StationsTest it spawns no donut corner, so
// each test here sets up its own small kitchen.
class LimitedAndGroupedTest : public KitchenStationsTest {};

TEST_F(LimitedAndGroupedTest, ATrashCanWithoutBothPicturesIsNamed) {
  SpawnKitchen("<Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open'/></Object>");
  const std::vector<std::string> errors = TakeErrors();
  // Exactly one error is wanted, and this must hold before the first one is read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("PlaceTrash. Wrong description! (Bin)"), std::string::npos);
}

TEST_F(LimitedAndGroupedTest, ACombinePlaceWithoutAPlaceIsNamedAndTakesNothing) {
  SpawnKitchen("<Object name='Bare'><Combine_Place/></Object>");
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Combine_Place. Wrong description!"), std::string::npos) << errors[0];
  // Besides being reported, the incomplete component must stay callable: without a FoodPlace it
  // refuses the combine.
  EXPECT_FALSE(Get<Combine_Place>("Bare")->TryCombine("Glaze"));
}

// Tray's DishReplacers names a picture that starts inactive. When a dish of the picture's DishName
// arrives, the picture is switched on, and HideDishWithReplacer makes the dish itself disappear
// for as long as it lies there.
TEST_F(LimitedAndGroupedTest, ADishPictureStandsInForItsDishOnlyWhileThePlaceHoldsIt) {
  SpawnKitchen(R"(
    <Object name='Tray'><FoodPlace DishReplacers='@Picture'/></Object>
    <Object name='Picture' active='false'><Presenter_Simple_Dish DishName='Ring' FoodPresenters='@Ring'/>
      <Object name='Ring'><Presenter_Simple_Food Type='Donut' Places='@Tray' LevelObjectSets='@One'/>
        <Object name='One'/></Object></Object>)");
  const Ref<FoodPlace> tray = Get<FoodPlace>("Tray");
  const SceneObject& picture = Get<Presenter_Simple_Dish>("Picture")->GetObject();
  const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
  dish->SetupDishInfo(Cooking().DetectDish({"Donut", "Glaze"}), {"Donut", "Glaze"}, {"Donut", "Glaze"});
  dish->HideDishWithReplacer = true;
  tray->PlaceDish(dish);
  EXPECT_TRUE(picture.IsActiveSelf());
  EXPECT_FALSE(dish->IsActiveSelf()) << "the picture hides the dish";
  // Freed with false, the dish is released from the tray but can still be examined and moved to
  // another place, so it has to be visible again.
  tray->FreePlace(false);
  EXPECT_FALSE(picture.IsActiveSelf()) << "nothing is left to picture";
  EXPECT_TRUE(dish->IsActiveSelf()) << "the dish shows itself wherever it goes next";
}

// The picture shows the object set that matches the number of its foods: one donut shows One, two
// show Two. Placing the donuts directly does not redraw it; the Kitchen_PlaceFood event does, and
// only for a type that Replacer_Refresh lists.
TEST_F(LimitedAndGroupedTest, ACountingPictureIsRedrawnWhenAPlacerLaysOneOfItsListedFoods) {
  SpawnKitchen(R"(
    <Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='Stack'><Presenter_Simple_Food Type='Donut' Places='@A @B' LevelObjectSets='@One @Two'/>
      <Object name='One'/><Object name='Two' active='false'/></Object>
    <Object name='Refresh'><Replacer_Refresh FoodTypes='Glaze Donut' Presenters='@Stack'/></Object>)");
  Get<FoodPlace>("A")->PlaceFood("Donut");
  Get<FoodPlace>("B")->PlaceFood("Donut");
  const Ref<SceneObject> two = Get("Stack/Two");
  EventManager::Fire(Kitchen_PlaceFood{.Food = "Sugar", .Count = 1});
  EXPECT_FALSE(two->IsActiveSelf()) << "a food it does not list";
  EventManager::Fire(Kitchen_PlaceFood{.Food = "Donut", .Count = 1});
  EXPECT_TRUE(two->IsActiveSelf()) << "two donuts on its places";
  EXPECT_FALSE(Get("Stack/One")->IsActiveSelf());
}

// Each Kitchen_ApplyToCombine of the watched Glaze uses up a portion, without a real combine being
// needed. With two portions the count goes 2, 1, 0 and the picture goes full, min, empty: at 1
// both half and last are reached, and the picture for the last one wins.
TEST_F(LimitedAndGroupedTest, ALimitedCondimentShowsWhatIsLeftAndOnlyClearsBurntFoodOnceEmpty) {
  SpawnKitchen(R"(
    <Object name='Sauce'><Combine_Limited WatchType='Glaze' BurntType='Burnt' MachineType='Fryer' IsTapOne='true'
        TargetSrcs='@P1 @P2' TargetPlaces='@P1 @P2' InsideFullState='@Full' InsideHalfState='@Half'
        InsideMinState='@Min' InsideEmpty='@Empty'/>
      <Object name='Full'/><Object name='Half'/><Object name='Min'/><Object name='Empty'/></Object>
    <Object name='P1'><FoodPlace/><Src_Tap_Selection/></Object><Object name='P2'><FoodPlace/><Src_Tap_Selection/></Object>)");
  const Ref<Combine_Limited> sauce = Get<Combine_Limited>("Sauce");
  // Gives one character for each picture, its first letter when shown and a dash when not, so
  // "--M-" also proves that the other three are hidden.
  const auto shown = [] {
    std::string seen;
    for (const char* name : {"Full", "Half", "Min", "Empty"}) seen += Get(name)->IsActiveSelf() ? name[0] : '-';
    return seen;
  };
  EXPECT_EQ(sauce->Remaining(), 2) << "the portions of the machine's record";
  EXPECT_EQ(shown(), "F---");
  EventManager::Fire(Kitchen_ApplyToCombine{Cooking().CreateFoodByType("Glaze")});
  EXPECT_EQ(shown(), "--M-");
  EventManager::Fire(Kitchen_ApplyToCombine{Cooking().CreateFoodByType("Glaze")});
  EXPECT_FALSE(sauce->HasRemUseCount());
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  Get<FoodPlace>("P2")->PlaceFood("Burnt");
  // A frame runs before the pictures are read again, after the last portion is gone and the two
  // places are filled.
  RunFrames(1);
  EXPECT_EQ(shown(), "---E");

  sauce->Refill();
  EXPECT_EQ(sauce->Remaining(), 2);
}

/// A condiment with four portions, where every fill picture has its own count.
class FourPortionTest : public KitchenStationsTest {
 protected:
  // Adds the machine Jar to the shared menu by putting its record in front of the closing machines
  // tag. The condiment takes its four portions from this record through MachineType.
  FourPortionTest()
      : KitchenStationsTest(Region(
            2,
            Strings::Replace(Menu, "</machines>", "<machine name='Jar'><level portions='4'/></machine></machines>"))) {}
};

TEST_F(FourPortionTest, ACondimentShowsFullOnlyWhenFullAndNothingJustBelow) {
  SpawnKitchen(R"(<Object name='Sauce'><Combine_Limited WatchType='Glaze' MachineType='Jar' InsideFullState='@Full'
        InsideHalfState='@Half' InsideMinState='@Min'/><Object name='Full'/><Object name='Half'/><Object name='Min'/>
      </Object>)");
  const auto shown = [] {
    std::string seen;
    for (const char* name : {"Full", "Half", "Min"}) seen += Get(name)->IsActiveSelf() ? name[0] : '-';
    return seen;
  };
  // The rows stand for 4, 3, 2, 1 and 0 portions: each round checks the pictures and then uses one
  // up. Half is shown at exactly 2 of 4 and the minimum at 1, so 3 shows nothing, and neither does
  // 0, as no empty picture is set.
  for (const char* expected : {"F--", "---", "-H-", "--M", "---"}) {
    EXPECT_EQ(shown(), expected) << Get<Combine_Limited>("Sauce")->Remaining() << " left";
    EventManager::Fire(Kitchen_ApplyToCombine{Cooking().CreateFoodByType("Glaze")});
  }
}

/// A lesson that waits for a combine, then for a condiment's refill.
class CombineLessonTest : public KitchenStationsTest {
 protected:
  // The step index counts from 0: the combine moves it to 1 and the refill to 2, where the last
  // step stands.
  CombineLessonTest()
      : KitchenStationsTest(Region(2, Menu), R"(<tutorials><tutorial name='KitchenGlaze' region='(Paris,0)'>
          <step event='combine_food'/><step event='limited_combain_refill'/><step event='skip'/></tutorial>
          </tutorials>)") {}
};

// A combine and a refill each move the lesson on; a place set not to shake leaves what it made still, and a food
// lands with its own drop sound.
TEST_F(CombineLessonTest, ACombineAndARefillTellTheLessonAndACombineShakesAndSoundsAsItsPlaceAndFoodSay) {
  SpawnKitchen(R"(<Object name='Plate'><FoodPlace/><Combine_Place/></Object>
    <Object name='Still'><FoodPlace/><Combine_Place ScaleOnCombine='false'/></Object>
    <Object name='Sauce'><Combine_Limited WatchType='Glaze' MachineType='Fryer' EmptyOnStart='true'/></Object>)");
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  ASSERT_TRUE(tutorial.TryBeginTutorial("KitchenGlaze"));
  // Combines a donut with glaze on the given place and returns the dish's width 0.2 seconds later,
  // in the middle of a shake if there is one. A width of 1 means it lies still.
  const auto combined = [](const char* place) {
    Get<FoodPlace>(place)->PlaceFood("Donut");
    EXPECT_TRUE(Get<Combine_Place>(place)->TryCombine("Glaze")) << place;
    RunSeconds(0.2);
    return Get<FoodPlace>(place)->Dish()->GetTransform().LocalScale().x;
  };
  EXPECT_NE(combined("Plate"), 1);
  EXPECT_EQ(tutorial.CurStepIndex(), 1);
  // The lesson is by now at the step that waits for a refill, so this second combine serves to
  // check the scale alone.
  EXPECT_FLOAT_EQ(combined("Still"), 1);
  // The condiment starts empty, so the refill really changes something.
  Get<Combine_Limited>("Sauce")->Refill();
  EXPECT_EQ(tutorial.CurStepIndex(), 2);

  // A food that carries its handling lands with its drop sound; one without lands quietly.
  Spawn(R"(<Object use="cooking/sound/creator"/>)");
  int sounds = 0;
  Audio::Started().Add([&sounds](std::string_view) { ++sounds; });
  RunFrames(2);
  // Combines one glaze onto a fresh donut and returns how many sounds started. AudioInfo is what
  // gives the food its handling; without it the drop is silent.
  const auto dropped = [&](bool heard) {
    const Ref<Food> glaze = Cooking().CreateFoodByType("Glaze");
    if (heard) glaze->GetObject().AddComponent<AudioInfo>()->SourceType = Checker_Audio::SourceTypes::Syrup;
    Get<FoodPlace>("Plate")->PlaceFood("Donut");
    // Reset after the donut is laid and just before the combine, so that sounds from the setup are
    // not counted as the glaze's.
    sounds = 0;
    EXPECT_TRUE(Get<Combine_Place>("Plate")->TryCombine(glaze));
    RunFrames(2);
    return sounds;
  };
  EXPECT_EQ(dropped(false), 0);
  EXPECT_GT(dropped(true), 0);
  // Removes the listener from the shared list, because it refers to the local sound counter.
  Audio::Started().Clear();
}

}  // namespace
