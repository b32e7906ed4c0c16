/*
 * Builds small kitchens from markup, runs them through simulated time and checks the cookers that
 * work by a machine's clock: brewers, place sweepers, dish simmers, ovens that reserve spots and
 * dish stations. A test spawns its objects first, as Get looks them up by path, then drives them
 * with calls, taps, placed foods or booster events and moves time on with RunSeconds or RunFrames.
 * Results are read from two sides: Holds tells what stands on a place, StageSpy what a cooker has
 * reported. The waits are cut to the Fryer's two-second cooking time, so 1.9 s falls just short of
 * done and 2.1 s just past it. Two lesson fixtures add a tutorial whose step index shows that an
 * event arrived.
 */
#include <gtest/gtest.h>

#include "base/strings.h"

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timed_cookers.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Writes down the stages that a source reports, as "Cooking Off ...".
class StageSpy final : public Listener_I_Cooking {
 public:
  // Empty because the spy has no markup fields: Spy adds it from code.
  void Describe(Fields&) override {}
  // Each stage ends with a space and repeats are kept, so one brew reads "Cooking Off " and a
  // cooker that reports every frame reads "Off Off Off ".
  void OnFoodChangedState(CookingStage stage) override { Stages += std::string(EnumName(stage)) + " "; }
  // Grows for the whole test; clear it to look at the reports of one phase alone.
  std::string Stages;
};

// The inherited constructors let the lesson fixtures further down pass a region and a tutorial,
// while the plain tests use the default one.
class TimedCookersTest : public KitchenStationsTest {
 protected:
  using KitchenStationsTest::KitchenStationsTest;
  // Names what stands on a place: a food by its type, a dish as "dish " and its alias, nothing as
  // an empty string. The empty string lets tests join places when it does not matter which one
  // stayed empty: "Glaze", "" and "Glaze" make "GlazeGlaze" in any order. The path must lead to a
  // FoodPlace, since the result is used unchecked.
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : place->Dish() ? "dish " + place->Dish()->Alias() : "";
  }
  // Puts the spy on the source's own object and registers it as a listener. What the source
  // reported before this call is lost, so spy first and start the cooker afterwards.
  static Ref<StageSpy> Spy(ICooking& source) {
    const Ref<StageSpy> spy = source.GetObject().AddComponent<StageSpy>();
    source.AddListener(*spy);
    return spy;
  }
  // Makes a dish of the "Ring" form that stands on no place yet. Its recipe is detected from the
  // foods: {"Donut"} gives the alias Plain, {"Donut", "Glaze"} gives Glazed, and the simmer tests
  // rely on that difference.
  static Ref<Dish> MakeDish(const std::vector<std::string>& foods) {
    const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
    dish->SetupDishInfo(Cooking().DetectDish(foods), foods, foods);
    return dish;
  }
  // Switches the booster and announces it. Tests that need the booster changed without the
  // announcement call the level directly instead.
  static void ChefHelps(bool helps) {
    helps ? Level().AddTransientBooster(BoosterName::ChefHelping)
          : Level().RemoveTransientBooster(BoosterName::ChefHelping);
    // Fired after the level has changed, so a handler that asks the level for its boosters finds
    // the new state.
    EventManager::Fire(Booster_StateChange{BoosterName::ChefHelping, helps});
  }
};

// Three cups wait for two portions, so the joined "GlazeGlaze" shows that the pot poured neither
// just once nor until the cups were full.
TEST_F(TimedCookersTest, ATappedBrewerCooksForItsMachineTimeAndThenTapsItsSourceForEachPortion) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Pot'><Emitt_Fry_Food_And Machine_Food='@Fryer' TapSrc='@Spout' EmitAmount='2'/></Object>
    <Object name='Spout'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection CustomPlaces='@Cup1 @Cup2 @Cup3'/></Object>
    <Object name='Cup1'><FoodPlace/><Place_Food_Dst FoodType='Glaze' TgPlace='@.'/><Dst_Tap_Selection/></Object><Object name='Cup2'><FoodPlace/><Place_Food_Dst FoodType='Glaze' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='Cup3'><FoodPlace/><Place_Food_Dst FoodType='Glaze' TgPlace='@.'/><Dst_Tap_Selection/></Object>)");
  const Ref<Emitt_Fry_Food_And> pot = Get<Emitt_Fry_Food_And>("Pot");
  const Ref<StageSpy> spy = Spy(*pot);
  pot->TryStart();
  pot->TryStart();
  EXPECT_EQ(spy->Stages, "Cooking ") << "a second tap while it brews changes nothing";
  RunSeconds(1);
  // One second of two is half. The tolerance of 0.02 is 0.04 s of the brew, room for time that
  // moves in whole frames.
  EXPECT_NEAR(pot->NormalizedCookingTime(), 0.5f, 0.02f);
  EXPECT_EQ(Holds("Cup1"), "");
  // 1 s and 1.1 s make 2.1 s, just past the end of the brew.
  RunSeconds(1.1);
  EXPECT_EQ(Holds("Cup1") + Holds("Cup2") + Holds("Cup3"), "GlazeGlaze") << "two portions";
  EXPECT_EQ(spy->Stages, "Cooking Off ");
  EXPECT_FALSE(pot->IsCooking());

  // The chef's help pours at once, also from a pot that stands idle.
  Get<FoodPlace>("Cup1")->FreePlace();
  // With Cup1 freed, two of the three cups are empty again, enough for both portions. No tap is
  // given: the booster's event alone makes the pot pour.
  ChefHelps(true);
  EXPECT_EQ(Holds("Cup1") + Holds("Cup3"), "GlazeGlaze");
  EXPECT_FALSE(pot->IsCooking());
  ChefHelps(false);
}

TEST_F(TimedCookersTest, ABrewerThatIgnoresTheBoosterKeepsTheFullTimeAndAHelpedTapPoursAtOnce) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Slow'><Emitt_Fry_Food_And Machine_Food='@Fryer' TapSrc='@Spout' UseTimeWithoutBooster='true'/></Object>
    <Object name='Quick'><Emitt_Fry_Food_And Machine_Food='@Fryer' TapSrc='@Spout'/></Object>
    <Object name='Spout'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection CustomPlaces='@Cup'/></Object>
    <Object name='Cup'><FoodPlace/><Place_Food_Dst FoodType='Glaze' TgPlace='@.'/><Dst_Tap_Selection/></Object>)");
  Level().AddTransientBooster(BoosterName::ChefHelping);
  // The booster was added without its event, so the fryer is made to take it up by hand before
  // Quick starts.
  Get<Machine_Food>("Fryer")->Reinit();
  const Ref<Emitt_Fry_Food_And> quick = Get<Emitt_Fry_Food_And>("Quick");
  const Ref<StageSpy> spy = Spy(*quick);
  quick->TryStart();
  // Both stages arrive inside the one TryStart call, as no frame has run since.
  EXPECT_EQ(spy->Stages, "Cooking Off ") << "no time is reported at all";
  EXPECT_EQ(Holds("Cup"), "Glaze");
  // Both pots pour through the same spout into this one cup. Left full, it would show Quick's
  // glaze in the checks on Slow.
  Get<FoodPlace>("Cup")->FreePlace();

  // Its time was read when the scene started, before the booster came.
  const Ref<Emitt_Fry_Food_And> slow = Get<Emitt_Fry_Food_And>("Slow");
  Level().RemoveTransientBooster(BoosterName::ChefHelping);
  slow->TryStart();
  // 1.9 s and then 0.2 s more close in on the full two seconds: a shortened brew would fill the
  // cup before the first check, a restarted one would miss the second.
  RunSeconds(1.9);
  EXPECT_EQ(Holds("Cup"), "");
  RunSeconds(0.2);
  EXPECT_EQ(Holds("Cup"), "Glaze");
}

// The brewer reads its time as the kitchen opens, while the chef helps; told to ignore the help, it keeps the
// machine's full time for the brews after the help has ended.
TEST_F(TimedCookersTest, ABrewerThatIgnoresTheBoosterKeepsTheFullTimeWhenTheChefHelpedAsItOpened) {
  // Added before the kitchen is spawned, where the test above adds it afterwards. If Slow took
  // over the helped time here, it would pour before the 1.9 s check.
  Level().AddTransientBooster(BoosterName::ChefHelping);
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Slow'><Emitt_Fry_Food_And Machine_Food='@Fryer' TapSrc='@Spout' UseTimeWithoutBooster='true'/></Object>
    <Object name='Spout'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection CustomPlaces='@Cup'/></Object>
    <Object name='Cup'><FoodPlace/><Place_Food_Dst FoodType='Glaze' TgPlace='@.'/><Dst_Tap_Selection/></Object>)");
  Level().RemoveTransientBooster(BoosterName::ChefHelping);
  Get<Emitt_Fry_Food_And>("Slow")->TryStart();
  RunSeconds(1.9);
  EXPECT_EQ(Holds("Cup"), "");
  RunSeconds(0.2);
  EXPECT_EQ(Holds("Cup"), "Glaze");
}

// The tray has no PlaceFry, so the food on it never changes by frying. The cooker just counts the
// machine's time over it and decides at the end of the round whether to free the place.
TEST_F(TimedCookersTest, APlaceCookerClearsOnlyItsOwnFoodAndStartsAgainOverAnythingElse) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Tray'><FoodPlace/><Free_Place_Fry_And Machine_Food='@Fryer' Food='Sugar'/></Object>)");
  const Ref<Free_Place_Fry_And> tray = Get<Free_Place_Fry_And>("Tray");
  const Ref<StageSpy> spy = Spy(*tray);
  const Ref<FoodPlace> place = Get<FoodPlace>("Tray");
  // No start call is needed: the tray begins its round by itself once a food stands on its place.
  place->PlaceFood("Sugar");
  RunSeconds(2.1);
  EXPECT_EQ(Holds("Tray"), "");
  EXPECT_FALSE(tray->IsCooking());

  // The spy still holds the round over the sugar; emptied, it shows the glaze's rounds alone.
  spy->Stages.clear();
  place->PlaceFood("Glaze");
  RunSeconds(2.1);
  EXPECT_EQ(Holds("Tray"), "Glaze");
  // The first round ends at 2 s with Off. The glaze is still there, so the next one has begun by
  // 2.1 s, which gives the second Cooking.
  EXPECT_EQ(spy->Stages, "Cooking Off Cooking ") << "another round over the food it does not take";
  place->FreePlace();
  // One frame is enough for the tray to notice the empty place, drop the round it was in and set
  // its progress back to 0.
  RunFrames(1);
  EXPECT_FALSE(tray->IsCooking());
  EXPECT_EQ(tray->NormalizedCookingTime(), 0);
}

// A sweeper on a fryer's slot lets a done food wait, and takes it away only once it has burnt, within one cooking
// time, so the burn still counts and the slot is free for the next batch.
TEST_F(TimedCookersTest, ASweeperOnAFryerSlotLeavesTheDoneFoodAndClearsItOnceBurnt) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
    <Object name='Slot'><FoodPlace/><PlaceFry/><Free_Place_Fry_And Machine_Food='@..' Food='Burnt'/></Object></Object>)");
  // PlaceFry works on this slot beside the sweeper: it makes the dough a donut at 2 s and burns it
  // at 8 s. The sweeper is told to take Burnt only.
  Get<FoodPlace>("Slot")->PlaceFood("Dough");
  RunSeconds(2.1);
  EXPECT_EQ(Holds("Slot"), "Donut");
  // 2.1 s and 5.8 s make 7.9 s, just before the burn. Several two-second rounds of the sweeper fit
  // into that time, and none of them may take the donut.
  RunSeconds(5.8);
  EXPECT_EQ(Holds("Slot"), "Donut") << "a done food is left for the player until it burns";
  // 7.9 s and 2.2 s make 10.1 s. That is 2.1 s after the burn, so a full round has passed wherever
  // in its count the sweeper was at that moment.
  RunSeconds(2.2);
  EXPECT_EQ(Holds("Slot"), "") << "burnt at 8 s, gone within the next cooking time";
  // A sweep that came before the burn would leave this count at 0.
  EXPECT_EQ(Starter_Kitchen::Instance()->CurrentState().OvercookCount, 1);
  EXPECT_FALSE(Get<Free_Place_Fry_And>("Slot")->IsCooking());
}

// The dish on Simmer is only spent. What reaches the plate is the glaze of the FoodPlacer on the
// same object, combined there with the donut that already waits.
TEST_F(TimedCookersTest, ASimmeredDishIsUsedUpAndItsPlacerToppingGoesOnTheServingPlates) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Simmer'><FoodPlace/><FoodPlacer FoodType='Glaze' Places='@Plate'/>
      <Dish_Cooking MachineType='Fryer' DishAlias='Plain' StopCookingEmptyPlace='true' OnEndCooking='@Done.SetActive(true)'/></Object>
    <Object name='Plate'><FoodPlace/><Combine_Place/></Object><Object name='Done' active='false'/>)");
  const Ref<Dish_Cooking> simmer = Get<Dish_Cooking>("Simmer");
  const Ref<StageSpy> spy = Spy(*simmer);
  // The simmer finds its machine by the type in MachineType, where the brewers above are linked to
  // the Fryer's object.
  EXPECT_FLOAT_EQ(simmer->CookingTime().Sec(), 2);
  Get<FoodPlace>("Plate")->PlaceFood("Donut");
  // This dish has the alias Plain, which is the cooker's DishAlias, so the simmer starts by itself
  // on the next frame.
  Get<FoodPlace>("Simmer")->PlaceDish(MakeDish({"Donut"}));
  RunFrames(1);
  EXPECT_TRUE(simmer->IsCooking());
  RunSeconds(2.1);
  EXPECT_EQ(Holds("Plate"), "dish Glazed") << "the placer's glaze went onto the plate's donut";
  EXPECT_EQ(Holds("Simmer"), "") << "the simmered dish is used up";
  // Done is spawned inactive, and the OnEndCooking action is what switches it on.
  EXPECT_TRUE(Get("Done")->IsActiveSelf());

  // Taken away halfway, the dish is not simmered, and the cooker keeps saying so.
  Get<FoodPlace>("Simmer")->PlaceDish(MakeDish({"Donut"}));
  RunSeconds(1);
  // With StopCookingEmptyPlace set, an emptied place breaks the simmer off, here after one of its
  // two seconds.
  Get<FoodPlace>("Simmer")->FreePlace();
  spy->Stages.clear();
  RunFrames(3);
  EXPECT_FALSE(simmer->IsCooking());
  // Three frames, three reports: over an empty place Off is sent every frame, not just once when
  // the simmer ends.
  EXPECT_EQ(spy->Stages, "Off Off Off ");
  EXPECT_EQ(Holds("Plate"), "dish Glazed");
}

TEST_F(TimedCookersTest, AnOtherDishWaitsForAStartAndTheChefSpeedsASimmer) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Simmer'><FoodPlace/><FoodPlacer FoodType='Glaze' Places='@Plate'/>
      <Dish_Cooking MachineType='Fryer' DishAlias='Glazed'/></Object>
    <Object name='Plate'><FoodPlace/><Combine_Place/></Object>)");
  const Ref<Dish_Cooking> simmer = Get<Dish_Cooking>("Simmer");
  // {"Donut"} makes a Plain dish while this cooker waits for Glazed, so it does not start on its
  // own.
  Get<FoodPlace>("Simmer")->PlaceDish(MakeDish({"Donut"}));
  RunSeconds(0.5);
  EXPECT_FALSE(simmer->IsCooking()) << "a plain donut is not what it simmers";
  // A start by hand does not ask for the alias, so the plain dish simmers after all.
  simmer->TryStartCooking();
  ChefHelps(true);
  // Four fifths of the Fryer's two seconds. A helped simmer still takes time, unlike a helped
  // brewer, which pours at once.
  EXPECT_FLOAT_EQ(simmer->CookingTime().Sec(), 1.6f) << "reread at the booster's change";
  RunSeconds(1.7);
  EXPECT_FALSE(simmer->IsCooking());
  // The dish is spent even though its topping found nothing to go on.
  EXPECT_EQ(Holds("Simmer"), "");
  EXPECT_EQ(Holds("Plate"), "") << "the combine had no plate that holds anything";
  ChefHelps(false);
}

// Each TryCooking that succeeds does two things: the placer loads one dough into a free slot, and
// one free place of DscPlaces is reserved for the bread to come.
TEST_F(TimedCookersTest, AnOvenKeepsASpotForEachBatchAndMovesTheBreadThereWhenItIsDone) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object><Object name='S2'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='Loader'><FoodPlacer FoodType='Dough' Places='@S1 @S2'/></Object>
    <Object name='Oven'><Food_Cooking_And_Place Placer='@Loader' Places='@S1 @S2' Cookings='@S1 @S2'
      DscPlaces='@Out1 @Out2 @Out3'/></Object>
    <Object name='Out1'><FoodPlace/></Object><Object name='Out2'><FoodPlace/></Object><Object name='Out3'><FoodPlace/></Object>)");
  const Ref<Food_Cooking_And_Place> oven = Get<Food_Cooking_And_Place>("Oven");
  // Sugar blocks Out1, so the first reservation has to skip it and fall on Out2.
  Get<FoodPlace>("Out1")->PlaceFood("Sugar");
  oven->TryCooking();
  EXPECT_EQ(oven->Reserved().size(), 1u);
  EXPECT_EQ(oven->Reserved().front(), Get<FoodPlace>("Out2")) << "the first free one";
  oven->TryCooking();
  EXPECT_EQ(oven->Reserved().size(), 2u) << "a second call keeps one more while the first bakes";
  // Both slots are full by now, and Out2 and Out3 are both reserved, so the call must leave the
  // foods and the reservations as they are.
  oven->TryCooking();
  EXPECT_EQ(oven->Reserved().size(), 2u) << "the placer has no room left";
  EXPECT_EQ(Holds("S1") + Holds("S2"), "DoughDough");

  RunSeconds(2.1);
  EXPECT_EQ(Holds("Out2") + "|" + Holds("Out3"), "Donut|Donut");
  EXPECT_EQ(Holds("S1") + Holds("S2"), "");
  // A reservation ends when its bread arrives, so two moved donuts leave the list empty.
  EXPECT_TRUE(oven->Reserved().empty());

  // A ready food with no spot kept for it stays where it is.
  Get<FoodPlace>("S1")->PlaceFood("Donut");
  // The donut was put into the slot ready-made, past TryCooking, which is the step that reserves a
  // spot.
  oven->MoveFood();
  EXPECT_EQ(Holds("S1"), "Donut");
}

// An oven that loads itself keeps a spot and starts a batch every frame it can, and its bread moves there once done.
TEST_F(TimedCookersTest, AnOvenThatLoadsItselfKeepsItsSpotsFull) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='Loader'><FoodPlacer FoodType='Dough' Places='@S1'/></Object>
    <Object name='Oven'><Food_Cooking_And_Place Placer='@Loader' Places='@S1' Cookings='@S1' DscPlaces='@Out1 @Out2'
      AutoPlace='true'/></Object>
    <Object name='Out1'><FoodPlace/></Object><Object name='Out2'><FoodPlace/></Object>)");
  // AutoPlace replaces the TryCooking call: a single frame loads the dough and reserves Out1.
  RunFrames(1);
  EXPECT_EQ(Holds("S1"), "Dough") << "it loaded itself";
  EXPECT_EQ(Get<Food_Cooking_And_Place>("Oven")->Reserved().size(), 1u);
  // 2.2 s covers the two-second bake and leaves a few frames to move the bread and load again.
  // Out2 is there so that the second batch also has a spot to reserve.
  RunSeconds(2.2);
  EXPECT_EQ(Holds("Out1"), "Donut");
  EXPECT_EQ(Holds("S1"), "Dough") << "and the next batch went in";
}

TEST_F(TimedCookersTest, ATapOnAMachineThatCanStartNothingPulsesIt) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='Loader'><FoodPlacer FoodType='Dough' Places='@S1'/></Object>
    <Object name='Oven'><Food_Cooking_And_Place Placer='@Loader' Places='@S1' Cookings='@S1' DscPlaces='@Out'/></Object>
    <Object name='Out'><FoodPlace/></Object>
    <Object name='Pot'><Emitt_Fry_Food_And Machine_Food='@Fryer' TapSrc='@Spout'/></Object>
    <Object name='Spout'><Emitter_Food FoodType='Glaze'/><Src_Tap_Selection/></Object>)");
  // Taps the object through its press handler and tells whether its scale rose. The pulse is
  // sampled after 0.1 s and has to be over 0.6 s later, so that the next tap starts from rest.
  // Every call moves the kitchen on by 0.7 s, which the checks below count on.
  const auto tapPulses = [](std::string_view path) {
    IPressHandler& machine = *Get(path)->GetComponent<IPressHandler>();
    machine.OnPointerClick({});
    RunSeconds(0.1);
    const bool pulsed = Get<Transform>(path)->LocalScale().x > 1.01f;
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Get<Transform>(path)->LocalScale().x, 1) << path << " settles back";
    return pulsed;
  };
  EXPECT_FALSE(tapPulses("Oven")) << "it starts a batch";
  EXPECT_EQ(Holds("S1"), "Dough");
  // 0.7 s into a two-second bake the only slot is still full, so there is nothing to start and the
  // tap is answered with a pulse.
  EXPECT_TRUE(tapPulses("Oven")) << "while it bakes";
  EXPECT_FALSE(tapPulses("Pot")) << "it starts brewing";
  EXPECT_TRUE(Get<Emitt_Fry_Food_And>("Pot")->IsCooking());
  // This brew is 0.7 s old, well short of its two seconds.
  EXPECT_TRUE(tapPulses("Pot")) << "while it brews";
}

/// Two cook places on the fryer and a dish place in front of them.
constexpr const char* Station = R"(
  <Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
    <Object name='C1'><FoodPlace/><PlaceFry/></Object><Object name='C2'><FoodPlace/><PlaceFry/></Object></Object>
  <Object name='Pot'><Place_Cooking_Dish InputDish='Ring' CookPlaces='@C1 @C2' DishPlace='@Bowl'/><Src_Tap_Selection/></Object>
  <Object name='Bowl'><FoodPlace/></Object>
  <Object name='Plate'><FoodPlace/><Place_Dish_Dst DishNames='Ring' TgPlace='@.'/><Dst_Tap_Selection/></Object>
  <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)";

TEST_F(TimedCookersTest, ADishStationBuildsItsDishFromTheCookPlacesAndClearsThemOnceItIsServed) {
  SpawnKitchen(Station);
  const Ref<Place_Cooking_Dish> pot = Get<Place_Cooking_Dish>("Pot");
  EXPECT_FALSE(pot->CreateDish()) << "nothing cooked yet";
  Get<FoodPlace>("C1")->PlaceFood("Burnt");
  Get<FoodPlace>("C2")->PlaceFood("Dough");
  // The result is not looked at here; what counts is that the call leaves the raw dough alone
  // beside a burnt food.
  pot->CreateDish();
  EXPECT_EQ(Holds("C2"), "Dough") << "raw food is taken as cooked only beside a ready one";
  // Both places are still full: placing again puts the new food in the old one's stead.
  Get<FoodPlace>("C1")->PlaceFood("Glaze");
  Get<FoodPlace>("C2")->PlaceFood("Dough");
  // The call also changes the cook places. Beside the ready glaze the dough is turned into a
  // donut, the pair makes a Glazed dish, and that same dish is set on the Bowl.
  const Ref<Dish> dish = pot->CreateDish();
  ASSERT_TRUE(dish);
  EXPECT_EQ(dish->Alias(), "Glazed") << "the raw dough was taken as cooked, beside the ready glaze";
  EXPECT_EQ(Holds("C2"), "Donut");
  EXPECT_EQ(Get<FoodPlace>("Bowl")->Dish(), dish);

  // One tap moves the dish from the Bowl to the Plate; the cook places are emptied only when the
  // next frame runs.
  Get<Src_Tap_Selection>("Pot")->OnTap();
  EXPECT_EQ(Holds("Plate"), "dish Glazed");
  EXPECT_EQ(Holds("C1") + Holds("C2"), "GlazeDonut") << "cleared a frame later";
  RunFrames(1);
  EXPECT_EQ(Holds("C1") + Holds("C2"), "");
  EXPECT_EQ(FoodsInPlay(), 0);

  // The pool may hand back the very dish that was served: the next one must stay in play.
  Pool::Save(Get<FoodPlace>("Plate")->Dish());
  Get<FoodPlace>("C1")->PlaceFood("Glaze");
  Get<FoodPlace>("C2")->PlaceFood("Donut");
  const Ref<Dish> again = pot->CreateDish();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->IsInited());
  // Compared by address, so that some other free dish in the pool is not taken for this one.
  EXPECT_FALSE(Pool::Get<Dish>([&](const Dish& each) { return &each == again.Get(); }, true, true))
      << "not free in the pool";
  EXPECT_EQ(Get<FoodPlace>("Bowl")->Dish(), again);
}

// Cook places that share one state move on together when the cooking on the station ends.
TEST_F(TimedCookersTest, ADishStationOfOneStatePushesItsReadyFoodsOnAtTheEndOfCooking) {
  SpawnKitchen(Station);
  const Ref<Place_Cooking_Dish> pot = Get<Place_Cooking_Dish>("Pot");
  Get<FoodPlace>("C1")->PlaceFood("Donut");
  // The station hears stages as a listener, so the test calls the handler itself instead of
  // running a cooker.
  pot->OnFoodChangedState(CookingStage::Off);
  EXPECT_EQ(Holds("C1"), "Donut") << "cook places of their own state each go their own way";
  pot->DependentStates = true;
  pot->OnFoodChangedState(CookingStage::Cooking);
  EXPECT_EQ(Holds("C1"), "Donut");
  // Only Off pushes the foods on, and the state after a ready donut is Burnt.
  pot->OnFoodChangedState(CookingStage::Off);
  EXPECT_EQ(Holds("C1"), "Burnt");
}

TEST_F(TimedCookersTest, ADishStationTakesOnlyItsDishesWhileEmptyAndSpreadsTheirFoods) {
  SpawnKitchen(Station);
  const Ref<Place_Cooking_Dish> pot = Get<Place_Cooking_Dish>("Pot");
  // The foods go out in order, Donut to C1 and Glaze to C2. Sugar finds no cook place but stays in
  // the dish, which keeps all three.
  EXPECT_TRUE(pot->ApplyDish(MakeDish({"Donut", "Glaze", "Sugar"})));
  EXPECT_EQ(Holds("C1") + Holds("C2"), "DonutGlaze") << "the third food has no cook place";
  EXPECT_EQ(Get<FoodPlace>("Bowl")->Dish()->Foods().size(), 3u);
  EXPECT_FALSE(pot->ApplyDish(MakeDish({"Donut"}))) << "busy";

  pot->FreeAllPlaces();
  EXPECT_TRUE(pot->IsNoDish());
  EXPECT_TRUE(pot->IsCookingPlacesFree());
  // The pot has just been emptied, so the refusal can come only from the name: MakeDish builds a
  // "Ring".
  pot->InputDish = "Other";
  EXPECT_FALSE(pot->ApplyDish(MakeDish({"Donut"})));
  Get<FoodPlace>("C1")->PlaceFood("Donut");
  // InputDish is still "Other", so the result is refused, and the donut just put on C1 is cleared
  // away with it.
  EXPECT_FALSE(pot->ApplyCombineResult(MakeDish({"Donut", "Glaze"})));
  EXPECT_TRUE(pot->IsCookingPlacesFree()) << "a refused combine leaves the pot empty";
}

// A food put on a dish station's own place goes into the station's dish, which spreads it over the cook places.
TEST_F(TimedCookersTest, AFoodCombinedOnADishStationJoinsTheStationsDish) {
  // Gives the Pot a FoodPlace and a Combine_Place of its own. The searched text has to match
  // Station to the letter, line break and indent included, so a change of layout there must be
  // made here too.
  SpawnKitchen(Strings::Replace(Station, "<Src_Tap_Selection/></Object>\n  <Object name='Bowl'>",
                                "<Src_Tap_Selection/><FoodPlace/><Combine_Place/></Object>\n  <Object name='Bowl'>"));
  const Ref<Combine_Place> pot = Get<Combine_Place>("Pot");
  EXPECT_FALSE(pot->TryCombine("Glaze")) << "no dish on the station yet";
  ASSERT_TRUE(Get<Place_Cooking_Dish>("Pot")->ApplyDish(MakeDish({"Donut"})));
  // The glaze joins the dish on the Bowl, and the changed dish is then spread again, Donut on C1
  // and Glaze on C2.
  EXPECT_TRUE(pot->TryCombine("Glaze"));
  EXPECT_EQ(Holds("C1") + Holds("C2"), "DonutGlaze");
  EXPECT_EQ(Get<FoodPlace>("Bowl")->Dish()->Foods().size(), 2u);
  EXPECT_TRUE(Get<FoodPlace>("Pot")->IsFree()) << "the station's own place keeps nothing";
}

// A food added to the pot's dish does not send back to the start what was already frying there.
TEST_F(TimedCookersTest, ADishStationKeepsTheFryingOfWhatComesBackFromACombine) {
  SpawnKitchen(Station);
  const Ref<Place_Cooking_Dish> pot = Get<Place_Cooking_Dish>("Pot");
  // A ring of raw dough, as a pot hands it on before its dough is done.
  const auto raw = [](std::vector<std::string> foods) {
    const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
    // The recipe is detected from a finished donut whatever foods are passed, so the dish counts
    // as a donut ring while its dough is still raw.
    dish->SetupDishInfo(Cooking().DetectDish({"Donut"}), foods, foods);
    return dish;
  };
  ASSERT_TRUE(pot->ApplyDish(raw({"Dough"})));
  RunSeconds(1.5);
  ASSERT_EQ(Holds("C1"), "Dough");
  // The pot is busy, which would make ApplyDish refuse. ApplyCombineResult takes the dish back
  // with its added food.
  ASSERT_TRUE(pot->ApplyCombineResult(raw({"Dough", "Glaze"})));
  EXPECT_EQ(Holds("C1") + Holds("C2"), "DoughGlaze");
  // 1.5 s and 0.7 s make 2.2 s of frying. Had the combine started the dough over, it would have
  // 0.7 s behind it and still be raw.
  RunSeconds(0.7);
  EXPECT_EQ(Holds("C1"), "Donut") << "two seconds of frying in all";
}

// Beside a burnt food a ready one is taken as burnt too; foods that make no dish leave the dish shown as it was.
TEST_F(TimedCookersTest, ADishStationTakesAReadyFoodAsBurntBesideABurntOneAndKeepsItsDishWhenNoneIsMade) {
  SpawnKitchen(Station);
  const Ref<Place_Cooking_Dish> pot = Get<Place_Cooking_Dish>("Pot");
  Get<FoodPlace>("C1")->PlaceFood("Glaze");
  Get<FoodPlace>("C2")->PlaceFood("Donut");
  // A good dish is made first, so that there is one on the Bowl for the failed call to leave
  // alone.
  const Ref<Dish> dish = pot->CreateDish();
  ASSERT_TRUE(dish);
  Get<FoodPlace>("C1")->PlaceFood("Burnt");
  // A call that makes no dish still changes the kitchen, so CreateDish cannot be used as a mere
  // question.
  EXPECT_FALSE(pot->CreateDish()) << "nothing is made of burnt food";
  EXPECT_EQ(Holds("C2"), "Burnt") << "the ready donut went on, beside the burnt one";
  EXPECT_EQ(Get<FoodPlace>("Bowl")->Dish(), dish) << "the dish shown stays";
}

// A dish that stands on a place the station ignores is never taken.
TEST_F(TimedCookersTest, ADishStationRefusesADishFromAPlaceItIgnores) {
  SpawnKitchen(Strings::Replace(Station, "DishPlace='@Bowl'", "DishPlace='@Bowl' IgnoredInputPlaces='@Plate'"));
  const Ref<Place_Cooking_Dish> pot = Get<Place_Cooking_Dish>("Pot");
  const Ref<Dish> dish = MakeDish({"Donut"});
  Get<FoodPlace>("Plate")->PlaceDish(dish);
  EXPECT_FALSE(pot->ApplyDish(dish));
  EXPECT_TRUE(pot->IsCookingPlacesFree());
  // The same dish, now on the Bowl instead of the Plate: only the place it stands on decides.
  Get<FoodPlace>("Bowl")->PlaceDish(dish);
  EXPECT_TRUE(pot->ApplyDish(dish)) << "from any other place";
}

TEST_F(TimedCookersTest, ADishStationWithoutADishPlaceSaysSoAtItsStartAndOnEveryBoosterChange) {
  SpawnKitchen("<Object name='Pot'><Place_Cooking_Dish InputDish='Ring'/></Object>");
  // TakeErrors hands the messages over, so each call counts just those logged since the last one.
  // The second 1 is therefore a new message, not the first seen again.
  const auto logged = [this] {
    return std::ranges::count_if(TakeErrors(), [](const std::string& e) {
      return e.find("Place_Cooking_Dish. Wrong description!") != std::string::npos;
    });
  };
  EXPECT_EQ(logged(), 1);
  EventManager::Fire(Booster_StateChange{BoosterName::Freeze, true});
  EXPECT_EQ(logged(), 1);
}

/// A lesson that waits for glaze to be put on a cook place.
class DishStationLessonTest : public TimedCookersTest {
 protected:
  // The first step waits for glaze on a place. The skip step behind it gives the index somewhere
  // to go, so 1 means that the event came.
  DishStationLessonTest()
      : TimedCookersTest(Region(2, Menu), R"x(<tutorials><tutorial name="Pot" region="(Paris,0)">
          <step event="place_food" param="Glaze"/><step event="skip"/></tutorial></tutorials>)x") {}
};

TEST_F(DishStationLessonTest, EachFoodSpreadOverTheCookPlacesIsToldToTheLesson) {
  SpawnKitchen(Station);
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.ForceBeginTutorialForDebug("Pot");
  ASSERT_EQ(lessons.CurStepIndex(), 0);
  // The donut goes down first and does not match the step; the glaze after it does. A station that
  // told the lesson only about its first food would leave the index at 0.
  ASSERT_TRUE(Get<Place_Cooking_Dish>("Pot")->ApplyDish(MakeDish({"Donut", "Glaze"})));
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the glaze, second of the dish's foods";
}

/// A lesson that waits for a simmer of glaze to start.
class SimmerLessonTest : public TimedCookersTest {
 protected:
  // The event names the food of the FoodPlacer beside the cooker, not the dish that simmers.
  SimmerLessonTest()
      : TimedCookersTest(Region(2, Menu), R"x(<tutorials><tutorial name="Simmer" region="(Paris,0)">
          <step event="start_cooking" param="Glaze"/><step event="skip"/></tutorial></tutorials>)x") {}
};

// A simmer's start tells the lesson its placer's food; stopped by force it says Off and combines nothing; a simmer of
// a machine the region lacks says so and is done in its first counting frame.
TEST_F(SimmerLessonTest, ASimmerTellsTheLessonItsFoodStopsByForceAndWithoutItsMachineIsDoneAtOnce) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/></Object>
    <Object name='Simmer'><FoodPlace/><FoodPlacer FoodType='Glaze' Places='@Plate'/>
      <Dish_Cooking MachineType='Fryer' DishAlias='Plain'/></Object>
    <Object name='Odd'><FoodPlace/><FoodPlacer FoodType='Glaze' Places='@Plate'/>
      <Dish_Cooking MachineType='Kettle' DishAlias='Plain'/></Object>
    <Object name='Plate'><FoodPlace/><Combine_Place/></Object>)");
  // Read right after spawning. ElementsAre also demands that this is the only message, so the
  // Fryer's simmer must start up without one.
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Dish_Cooking. Wrong description! No machine Kettle")));
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.ForceBeginTutorialForDebug("Simmer");
  const Ref<Dish_Cooking> simmer = Get<Dish_Cooking>("Simmer");
  const Ref<StageSpy> spy = Spy(*simmer);
  Get<FoodPlace>("Plate")->PlaceFood("Donut");
  // No dish stands on Simmer. Started by hand, and without StopCookingEmptyPlace, it runs over an
  // empty place.
  simmer->TryStartCooking();
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the glaze's simmer began";
  RunSeconds(1);
  simmer->ForceStopCooking();
  // Stopped at 1 s, the simmer would have ended within these two seconds had it gone on, and the
  // plate would hold a glazed dish.
  RunSeconds(2);
  EXPECT_FALSE(simmer->IsCooking());
  EXPECT_EQ(spy->Stages, "Cooking Off ");
  EXPECT_EQ(Holds("Plate"), "Donut") << "nothing combined";

  const Ref<Dish_Cooking> odd = Get<Dish_Cooking>("Odd");
  EXPECT_FLOAT_EQ(odd->CookingTime().Sec(), 0);
  Get<FoodPlace>("Odd")->PlaceDish(MakeDish({"Donut"}));
  // With a cooking time of 0 s, two frames are enough to take up the dish and finish it.
  RunFrames(2);
  EXPECT_FALSE(odd->IsCooking());
  EXPECT_EQ(Holds("Plate"), "dish Glazed") << "done at once";
  EXPECT_EQ(Holds("Odd"), "");
}

TEST_F(TimedCookersTest, WhatBurntOnADishStationGoesToTheBinWithASecondTap) {
  SpawnKitchen(Station);
  Get<FoodPlace>("C1")->PlaceFood("Burnt");
  const Ref<Src_Tap_Selection> pot = Get<Src_Tap_Selection>("Pot");
  // There is no dish to serve here, so the tap concerns the burnt food: the first one only warns.
  pot->OnTap();
  EXPECT_EQ(Holds("C1"), "Burnt");
  RunSeconds(0.1);
  EXPECT_GT(pot->GetTransform().LocalScale().x, 1.01f) << "the first tap answers with a pulse";
  // The second tap follows 0.2 s after the first, soon enough to count as its pair.
  RunSeconds(0.1);
  pot->OnTap();
  EXPECT_EQ(Holds("C1"), "");

  // The dish that showed what cooked goes with it, rather than show a pot that will never cook.
  ASSERT_TRUE(Get<Place_Cooking_Dish>("Pot")->ApplyDish(MakeDish({"Donut"})));
  Get<FoodPlace>("C1")->PlaceFood("Burnt");
  // The pause sets the next two taps apart from the pair before.
  RunSeconds(0.6);
  pot->OnTap();
  RunSeconds(0.2);
  pot->OnTap();
  EXPECT_EQ(Holds("C1"), "");
  // The dish leaves the Bowl a frame after the burnt food is gone, much as the cook places are
  // cleared a frame after a serving.
  RunFrames(1);
  EXPECT_TRUE(Get<FoodPlace>("Bowl")->IsFree());
}

}  // namespace
