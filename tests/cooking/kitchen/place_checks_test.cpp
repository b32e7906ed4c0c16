/*
 * Tests the checks that ask what food places hold and answer with an event, a returned result or a
 * logged error. Kitchens are spawned from markup and then driven in the ways the checks are
 * triggered: direct calls, fired kitchen events, clicks, or reports from a cooking source followed
 * by a frame. Outcomes are read from counters, from strings that record the order of events, or
 * from an object that a check switches on. Logged errors pile up until TakeErrors collects them,
 * and the debug flag in Configs is shared, so tests that set it also put it back.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/combiner_taps.h"
#include "cooking/kitchen/taps/place_checks.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A cooking source whose stages the test reports by hand.
class ReportedCooking final : public ICooking {
 public:
  void Describe(Fields&) override {}
  // Time and level are constants, so a check can react only to the stage and progress calls a test
  // makes itself, through the inherited OnFoodStateChanged and OnCookingUpdate.
  float NormalizedCookingTime() const override { return 0; }
  int FoodUpgradeLevel() const override { return 0; }
};

// Registration is what lets the kitchens below name this type as a tag in their markup.
REGISTER_COMPONENT(ReportedCooking);

class PlaceChecksTest : public KitchenStationsTest {};

// Checks inside one block must all hold, while one block that holds is enough for the whole
// result. The second block looks at an inactive place and stays false to the end, yet the final
// check succeeds on the first block alone.
TEST_F(PlaceChecksTest, BlocksOfConditionsHoldWhenAllTheirChecksDo) {
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='Off' active='false'><FoodPlace/></Object>
    <Object name='Check'><Check_Food_Place OnCheckTrue='@Seen.SetActive(true)'><CheckBlocks>
      <Item><Container_Checks>
        <Item AnyPlace='true' FoodPlaces='@P1 @P2'><Conditions><Item Type='Food' Values='Glaze'/></Conditions></Item>
        <Item FoodPlaces='@P1 @P2'><Conditions><Item Type='FreePlace' Not='true'/></Conditions></Item>
      </Container_Checks></Item>
      <Item><Container_Checks>
        <Item FoodPlaces='@Off'><Conditions><Item Type='FreePlace'/></Conditions></Item>
      </Container_Checks></Item>
    </CheckBlocks></Check_Food_Place></Object>
    <Object name='Seen' active='false'/>)");
  const Ref<Check_Food_Place> check = Get<Check_Food_Place>("Check");
  EXPECT_FALSE(check->GetResult_Check()) << "places that are off make no check true";
  // The glaze on P1 settles the first check, which has AnyPlace and needs one match. The second
  // check lacks that flag and wants both places occupied, so P2 still holds the block back.
  Get<FoodPlace>("P1")->PlaceFood("Glaze");
  EXPECT_FALSE(check->GetResult_Check()) << "the second place is still free";
  Get<FoodPlace>("P2")->PlaceFood("Sugar");
  // Check raises OnCheckTrue, which switches Seen on; the calls above read the result through
  // GetResult_Check.
  check->Check();
  EXPECT_TRUE(Get("Seen")->IsActiveSelf());
}

TEST_F(PlaceChecksTest, EachConditionReadsWhatItsPlaceHoldsAndAnEmptyListMakesNoCheckTrue) {
  SpawnKitchen(R"(<Object name='Plate'><FoodPlace/><Combine_Place/></Object><Object name='Free'><FoodPlace/></Object>
    <Object name='Check'><Check_Food_Place/></Object>)");
  Get<FoodPlace>("Plate")->PlaceFood("Donut");
  // Combining turns the loose donut on Plate into a dish, so the table below has one place with a
  // dish and one with nothing.
  ASSERT_TRUE(Get<FoodPlace>("Plate")->Combine_Place()->TryCombine("Glaze"));
  ASSERT_TRUE(Get<FoodPlace>("Plate")->Dish());
  // The name is read from the dish that was made, so the table does not depend on what the recipe
  // calls it.
  const std::string dish = Get<FoodPlace>("Plate")->Dish()->Name();
  Check_Food_Place& check = *Get<Check_Food_Place>("Check");
  EXPECT_FALSE(check.GetResult_Check()) << "no blocks";
  check.CheckBlocks.emplace_back();
  EXPECT_FALSE(check.GetResult_Check()) << "a block without checks";

  using Type = Check_Food_Place::ConditionType;
  // `onDish` and `onFree` are the answers expected for Plate and for Free. A Dish condition
  // without values accepts any dish. The dish holds donut and glaze, so {"Sugar", "Glaze"} passes
  // as any component and {"Glaze", "Sugar"} fails as all components. An empty list for all
  // components is false, not trivially true, and Type::Food does not match a dish.
  const struct {
    Type type;
    std::vector<std::string> values;
    bool onDish, onFree;
  } cases[] = {{Type::Food, {}, false, false},
               {Type::Dish, {}, true, false},
               {Type::Dish, {dish}, true, false},
               {Type::Dish, {"Pie"}, false, false},
               {Type::DishAnyComponent, {"Sugar", "Glaze"}, true, false},
               {Type::DishAllComponents, {"Donut", "Glaze"}, true, false},
               {Type::DishAllComponents, {"Glaze", "Sugar"}, false, false},
               {Type::DishAllComponents, {}, false, false},
               {Type::FreePlace, {}, false, true},
               {Type::Unknown, {}, false, false}};
  for (const auto& [type, values, onDish, onFree] : cases) {
    for (const bool negated : {false, true}) {
      SCOPED_TRACE(Format("{0} {1}{2}", EnumName(type), Strings::Join(" ", values), negated ? " negated" : ""));
      for (const auto& [place, expected] : {std::pair("Plate", onDish), std::pair("Free", onFree)}) {
        // Replaces the whole list with one block, one check, one condition and one place, so
        // nothing carries over from the row before.
        check.CheckBlocks = {{{{.Conditions = {{negated, type, values}}, .FoodPlaces = {Get<FoodPlace>(place)}}}}};
        // The != flips the expected answer when the condition is negated: Dish on Plate is true
        // plain and false negated, while Unknown, false on both places, becomes true on both.
        EXPECT_EQ(check.GetResult_Check(), expected != negated) << place;
      }
    }
  }

  // The first entry is an empty reference. It logs an error but does not make the check fail, so
  // the free place after it decides.
  check.CheckBlocks = {{{{.Conditions = {{false, Type::FreePlace, {}}}, .FoodPlaces = {{}, Get<FoodPlace>("Free")}}}}};
  EXPECT_TRUE(check.GetResult_Check()) << "a missing place is passed over";
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Check_Food_Place.CheckPlaces() FoodPlace is null.")));
}

TEST_F(PlaceChecksTest, AFoodsPlacementWatcherHearsEveryPlacementAndTellsWhetherItsFoodIsListed) {
  SpawnKitchen(R"(<Object name='P'><FoodPlace/></Object>
    <Object name='HeldGlaze'><Food Type='Glaze'/><Cond_On_Food_Placed_Action ConditionTypes='Glaze Icing'/></Object>
    <Object name='HeldSugar'><Food Type='Sugar'/><Cond_On_Food_Placed_Action ConditionTypes='Glaze'/></Object>
    <Object name='HeldAny'><Food Type='Sugar'/><Cond_On_Food_Placed_Action/></Object>)");
  // One string collects the calls of all three watchers, so it also proves their order: OnPlace
  // comes before the verdict.
  std::string heard;
  for (const char* name : {"HeldGlaze", "HeldSugar", "HeldAny"}) {
    Cond_On_Food_Placed_Action& watcher = *Get<Cond_On_Food_Placed_Action>(name);
    const std::string who = name;
    watcher.OnPlace.Add(&watcher, [&heard, who] { heard += who + " "; });
    watcher.onPlaceTrue.Add(&watcher, [&heard] { heard += "yes "; });
    watcher.onPlaceFalse.Add(&watcher, [&heard] { heard += "no "; });
  }
  // Dough is on no list, yet HeldGlaze says yes: the verdict compares the list with the food on
  // the watcher's own object, not with the food just placed.
  Get<FoodPlace>("P")->PlaceFood("Dough");
  EXPECT_EQ(heard, "HeldGlaze yes HeldSugar no HeldAny ")
      << "any placement in the kitchen, and no verdict without a list";
  heard.clear();
  Get("HeldSugar")->SetActive(false);
  Get<FoodPlace>("P")->FreePlace();
  Get<FoodPlace>("P")->PlaceFood("Donut");
  EXPECT_EQ(heard, "HeldGlaze yes HeldAny ") << "a watcher that is off hears nothing";

  // Shows that nothing was logged so far, so the error below can come only from the watcher
  // spawned without a Food or Dish beside it.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  Spawn("<Object><Cond_On_Food_Placed_Action/></Object>");
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Cond_On_Food_Placed_Action: Requiring Food or Dish!")));
}

TEST_F(PlaceChecksTest, ADishCheckWithoutPlacesSaysSoAndForgetsAPlaceOnceItIsOff) {
  SpawnKitchen(R"(<Object name='P1'><FoodPlace/><Combine_Place/></Object>
    <Object name='Dish'><CheckPlace FoodType='Glaze' Places='@P1'/></Object>)");
  const Ref<CheckPlace> dish = Get<CheckPlace>("Dish");
  int fired = 0;
  dish->Action.Add(dish.Get(), [&fired] { ++fired; });
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  ASSERT_TRUE(Get<FoodPlace>("P1")->Combine_Place()->TryCombine("Glaze"));
  dish->Check();
  EXPECT_EQ(fired, 1);
  Get("P1")->SetActive(false);
  // This check, made while P1 is off, removes the place from the list. Switching P1 back on does
  // not return it, so the third check finds nothing to look at.
  dish->Check();
  Get("P1")->SetActive(true);
  dish->Check();
  EXPECT_EQ(fired, 1) << "a place that was off at a check is dropped for good";
  EXPECT_TRUE(dish->Places.empty());

  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  Spawn("<Object><CheckPlace FoodType='Glaze'/></Object>");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("CheckPlace. Wrong description!")));
}

}  // namespace

namespace {

// OnTap counts the buttons from zero, so 0 lights S1 and 1 is wrong as a first press. A wrong
// press makes Spoil put burnt food on Wrong, and presses are ignored while it lies there. Pressing
// 0 and then 1 runs CorrectSeqAction, which puts icing on O1.
TEST_F(PlaceChecksTest, ASequenceMustBePressedInOrderAndAWrongPressLocksIt) {
  SpawnKitchen(R"(<Object name='Pan'><Sequence_Tap StageButtons='@B1 @B2' StageObjs='@S1 @S2' CheckGroup='@Out'
        WrongPlace='@Wrong' WrongPlacer='@Spoil' IsTapWrongPlace='true' CorrectSeqAction='@Result.TryPlaceFood'/>
      <Object name='B1'><Button/></Object><Object name='B2'><Button/></Object>
      <Object name='S1'/><Object name='S2'/></Object>
    <Object name='Out'><Group_Food_Place Places='@O1'/><Object name='O1'><FoodPlace/></Object></Object>
    <Object name='Wrong'><FoodPlace/></Object>
    <Object name='Result'><FoodPlacer FoodType='Icing' Places='@O1'/></Object>
    <Object name='Spoil'><FoodPlacer FoodType='Burnt' Places='@Wrong'/></Object>)");
  const Ref<Sequence_Tap> pan = Get<Sequence_Tap>("Pan");
  pan->OnTap(1);
  EXPECT_TRUE(Get<FoodPlace>("Wrong")->IsBusy()) << "a wrong press spoils the pan";
  pan->OnTap(0);
  EXPECT_FALSE(Get("S1")->IsActiveSelf()) << "locked until the spoilt food is gone";
  Get<FoodPlace>("Wrong")->FreePlace();
  RunFrames(1);
  // The row starts again from its first button; the earlier press of 1 is not counted towards it.
  pan->OnTap(0);
  EXPECT_TRUE(Get("S1")->IsActiveSelf());
  pan->OnTap(1);
  EXPECT_TRUE(Get<FoodPlace>("O1")->IsBusy()) << "the whole row made the result";
  Get<FoodPlace>("O1")->FreePlace();
  RunFrames(1);
  EXPECT_FALSE(Get("S1")->IsActiveSelf()) << "taking the result resets the pan";
}

TEST_F(PlaceChecksTest, WiringChecksNameWhatLacksItsPlacesOnlyBehindTheDebugGate) {
  SpawnKitchen(R"(<Object name='P'><FoodPlace/></Object>
    <Object name='Bare'><Check_Limited_Combine/><Type_Food_Places_Checking/></Object>
    <Object name='Wired'><Check_Limited_Combine BurntFood='SauceBurnt' Places='@P'/>
      <Type_Food_Places_Checking FoodType='Sauce' Places='@P'/></Object>)");
  // Both objects go through the same calls, Bare first. The ordered match on the errors therefore
  // shows that the two messages are the only ones and that Wired adds none, even though it names
  // no Combine_Limited.
  const auto validateAll = [&] {
    for (const char* name : {"Bare", "Wired"}) {
      Get<Check_Limited_Combine>(name)->Validate();
      Get<Type_Food_Places_Checking>(name)->Validate();
    }
  };
  validateAll();
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  // The same calls on the same objects were silent a moment ago, so this flag alone makes the
  // difference.
  Configs::Current().EnableDebugGUI = true;
  validateAll();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Check_Limited_Combine: Wrong description!"),
                                                 testing::HasSubstr("Type_Food_Places_Checking: Wrong description!")));
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(PlaceChecksTest, AFreePlaceCheckFiresOnceForTheFirstPlaceItsFlagsAccept) {
  SpawnKitchen(R"(<Object name='Src'><FoodPlace/></Object><Object name='P1'><FoodPlace/></Object>
    <Object name='P2'><FoodPlace/></Object><Object name='Off' active='false'><FoodPlace/></Object>
    <Object name='Check'><Check_Any_Free_Place Places='@Off @P1 @P2'/></Object>)");
  const Ref<Check_Any_Free_Place> check = Get<Check_Any_Free_Place>("Check");
  int fired = 0;
  check->HasAnyPlaceAction.Add(check.Get(), [&fired] { ++fired; });
  // Clears the counter, runs one check and tells whether it fired. Firing more than once fails
  // here with `why` as the message, which matters when several places qualify, as P1 and P2 both
  // do under the defaults.
  const auto fires = [&](std::string_view why) {
    fired = 0;
    check->CheckPlaces();
    EXPECT_LE(fired, 1) << why;
    return fired == 1;
  };
  Get<FoodPlace>("P1")->PlaceFood("Glaze");
  Get<FoodPlace>("P2")->PlaceFood("Sugar");
  EXPECT_TRUE(fires("with its defaults any active place will do"));

  // While IgnoreFoodType is on, the kind of food plays no part. Off, the check needs its
  // CheckFood, here the sugar on P2.
  check->IgnoreFoodType = false;
  check->CheckFood = "Sugar";
  EXPECT_TRUE(fires("a place holding the food it looks for"));
  check->freePlaceTarget = true;
  EXPECT_FALSE(fires("only free places count once it wants a free one"));
  // CheckFood is still sugar, but a free place passes without holding it.
  Get<FoodPlace>("P2")->FreePlace();
  EXPECT_TRUE(fires("P2 is free now"));

  check->freePlaceTarget = false;
  check->SourcePlaces = {Get<FoodPlace>("Src")};
  check->BurnedFood = "Burnt";
  check->BurnedFoods = {"Glaze"};
  // No place holds a donut, so the ordinary match cannot fire and the next two answers depend on
  // the burnt-food rules for Src. First, glaze is on the list but not equal to BurnedFood, and the
  // list is not consulted. Then Src holds exactly BurnedFood, but the sugar filter has already
  // turned it away.
  check->CheckFood = "Donut";
  Get<FoodPlace>("Src")->PlaceFood("Glaze");
  EXPECT_FALSE(fires("a burnt food of its own shadows the list"));
  check->SourceFilters = {"Sugar"};
  Get<FoodPlace>("Src")->FreePlace();
  Get<FoodPlace>("Src")->PlaceFood("Burnt");
  EXPECT_FALSE(fires("a source that passes no filter stops the check before the burnt one is seen"));

  // Checks on dishes: a place without one, or a dish of one food but not another.
  check->SourcePlaces.clear();
  check->SourceFilters.clear();
  check->BurnedFood.clear();
  check->BurnedFoods.clear();
  // Every dish gets the description detected for donut and glaze, whatever `foods` holds, so two
  // rings can differ in their components alone.
  const auto ring = [](std::vector<std::string> foods) {
    const Ref<Dish> dish = Cooking().TryCreateDishByName("Ring");
    dish->SetupDishInfo(Cooking().DetectDish({"Donut", "Glaze"}), foods, foods);
    return dish;
  };
  Get<FoodPlace>("P1")->PlaceDish(ring({"Donut", "Glaze"}));
  Get<FoodPlace>("P2")->PlaceFood("Sugar");
  // CheckFood is still "Donut" here. The donut inside the dish on P1 does not count as a match,
  // and P2 has sugar.
  EXPECT_FALSE(fires("a dish on one, and a food that is not the one it looks for on the other"));
  check->IfNoDish = true;
  EXPECT_TRUE(fires("P2 holds no dish"));
  check->IfNoDish = false;
  // With OnlyDish, CheckFood changes its role: the dish must contain CheckComponentDish and must
  // not contain CheckFood. Donut with glaze passes, and adding sugar makes it fail. The loose
  // sugar on P2 is no dish and cannot pass either.
  check->OnlyDish = true;
  check->CheckComponentDish = "Donut";
  check->CheckFood = "Sugar";
  EXPECT_TRUE(fires("a dish with a donut and without sugar"));
  Get<FoodPlace>("P1")->PlaceDish(ring({"Donut", "Glaze", "Sugar"}));
  EXPECT_FALSE(fires("the dish has the sugar too"));
}

TEST_F(PlaceChecksTest, WatchersFireForWhatTheirPlacesHold) {
  SpawnKitchen(
      R"(<Object name='P1'><FoodPlace/><Combine_Place/></Object><Object name='P2'><FoodPlace/><Combine_Place/></Object>
    <Object name='Each'><Runtime_Check_Place Contains='Food' InvokeIfEmpty='true' Places='@P1 @P2'/></Object>
    <Object name='Kind'><Type_Food_Places_Checking FoodType='Glaze' Places='@P1 @P2'/></Object>
    <Object name='Dish'><CheckPlace FoodType='Sugar' Places='@P1 @P2'/></Object>)");
  const Ref<Runtime_Check_Place> each = Get<Runtime_Check_Place>("Each");
  int frames = 0;
  // This watcher needs no call or event: it looks at its places each frame, so the count equals
  // the number of frames in which its rule held.
  each->Action.Add(each.Get(), [&frames] { ++frames; });
  RunFrames(3);
  EXPECT_EQ(frames, 0) << "the rule for a free place needs both kinds, the rule for all empty its own flag";
  each->InvokeIfAllEmpty = true;
  RunFrames(2);
  EXPECT_EQ(frames, 2) << "again every frame while it lasts";
  // Glaze on P1 ends the all-empty state, so the one count in the next frame comes from the food
  // match. P2 is still free and adds nothing.
  each->Type = "Glaze";
  Get<FoodPlace>("P1")->PlaceFood("Glaze");
  frames = 0;
  RunFrames(1);
  EXPECT_EQ(frames, 1) << "no longer all empty, but a glaze lies there";

  const Ref<Type_Food_Places_Checking> kind = Get<Type_Food_Places_Checking>("Kind");
  std::string said;
  // Hooked after the glaze was placed, so the string starts empty. The first event finds the glaze
  // and adds T; freeing P1 adds no letter itself, and the next event finds none and adds F.
  // Switching the object off and on does not subscribe it again, so the last event adds nothing.
  kind->TrueAction.Add(kind.Get(), [&said] { said += "T"; });
  kind->FalseAction.Add(kind.Get(), [&said] { said += "F"; });
  EventManager::Fire(Kitchen_PlaceFood{});
  Get<FoodPlace>("P1")->FreePlace();
  EventManager::Fire(Kitchen_FoodStateChanged{});
  kind->GetObject().SetActive(false);
  kind->GetObject().SetActive(true);
  EventManager::Fire(Kitchen_PlaceFood{});
  EXPECT_EQ(said, "TF") << "once disabled it listens no more";

  const Ref<CheckPlace> dish = Get<CheckPlace>("Dish");
  int plates = 0;
  dish->Action.Add(dish.Get(), [&plates] { ++plates; });
  for (const char* plate : {"P1", "P2"}) {
    Get<FoodPlace>(plate)->PlaceFood("Donut");
    ASSERT_TRUE(Get<FoodPlace>(plate)->Combine_Place()->TryCombine("Glaze"));
  }
  dish->Check();
  EXPECT_EQ(plates, 0) << "no dish holds sugar";
  // The reversed check counts dishes that lack sugar. Both plates hold donut with glaze, so one
  // call fires twice, once per dish and not once per check.
  dish->ReverseCondition = true;
  dish->Check();
  EXPECT_EQ(plates, 2) << "once for each dish without it";
}

TEST_F(PlaceChecksTest, AStatusCheckLooksAtTheEndOfAFrameInWhichCookingChangedAndNeedsEveryPlace) {
  SpawnKitchen(R"(<Object name='Pot'><ReportedCooking/></Object>
    <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>
    <Object name='Tray'><Checking_Food_Status Places='@P1 @P2' Status='Ready' Cookings='@Pot'
      OnFoodStatusChanged='@Seen.SetActive(true)'/></Object>
    <Object name='Seen' active='false'/>)");
  // Seen is switched on and never off again, so each false below also covers the steps before it.
  const auto seen = [] { return Get("Seen")->IsActiveSelf(); };
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  Get<FoodPlace>("P2")->PlaceFood("Dough");
  // The reported stage is a trigger and not the value compared. Ready is looked for in the foods
  // on P1 and P2, which is why the report of Off further down leads to success.
  Get<ReportedCooking>("Pot")->OnFoodStateChanged(CookingStage::Cooking);
  RunFrames(1);
  EXPECT_FALSE(seen()) << "one of the two is not ready";
  Get<FoodPlace>("P2")->PlaceFood("Donut");
  RunFrames(2);
  EXPECT_FALSE(seen()) << "both are ready, but nothing cooked on since it last looked";
  // A progress report does not make the check look again, although both places would now pass.
  Get<ReportedCooking>("Pot")->OnCookingUpdate(1, 2);
  RunFrames(1);
  EXPECT_FALSE(seen()) << "progress is no change of stage";
  Get<ReportedCooking>("Pot")->OnFoodStateChanged(CookingStage::Off);
  EXPECT_FALSE(seen()) << "it looks only at the end of the frame";
  RunFrames(1);
  EXPECT_TRUE(seen());
}

}  // namespace

namespace {

class StatusLessonTest : public KitchenStationsTest {
 protected:
  // The first step waits for the status by the name "Ready". The second gives the step index
  // somewhere to move to, so hearing the status shows as a change from 0 to 1.
  StatusLessonTest()
      : KitchenStationsTest(Region(2, Menu), R"(<tutorials><tutorial name='AllReady' region='(Paris,0)'>
          <step event='food_status_changed' param='Ready'/><step event='serve'/></tutorial></tutorials>)") {}
};

// Once every place is ready the status check tells the lesson the status by its name; a free-place check answers a
// click only when it is asked to.
TEST_F(StatusLessonTest, AStatusCheckTellsTheLessonAndAClickCountsOnlyWhenAsked) {
  SpawnKitchen(R"(<Object name='Pot'><ReportedCooking/></Object><Object name='P1'><FoodPlace/></Object>
    <Object name='Tray'><Checking_Food_Status Places='@P1' Status='Ready' Cookings='@Pot'/></Object>
    <Object name='Free'><Check_Any_Free_Place Places='@P1'/></Object>)");
  Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  // The lesson must be running before the stage is reported, or the status would be told with no
  // step waiting for it.
  ASSERT_TRUE(tutorial.TryBeginTutorial("AllReady"));
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  Get<ReportedCooking>("Pot")->OnFoodStateChanged(CookingStage::Off);
  RunFrames(1);
  EXPECT_EQ(tutorial.CurStepIndex(), 1) << "\"Ready\" heard";

  const Ref<Check_Any_Free_Place> free = Get<Check_Any_Free_Place>("Free");
  int fired = 0;
  free->HasAnyPlaceAction.Add(free.Get(), [&fired] { ++fired; });
  // P1 is active and occupied, which the defaults accept, so only EnableClickHandler decides
  // whether this click counts.
  free->OnPointerClick({});
  EXPECT_EQ(fired, 0) << "clicks are not its trigger unless asked";
  free->EnableClickHandler = true;
  free->OnPointerClick({});
  EXPECT_EQ(fired, 1);
  // Collects whatever was logged without checking it; this test makes no statement about errors.
  TakeErrors();
}

TEST_F(PlaceChecksTest, ALimitedCondimentPassesATapOnWhileItServesAndIsRefilledOtherwise) {
  SpawnKitchen(R"(
    <Object name='Sauce'><Combine_Limited WatchType='Glaze' MachineType='Fryer'/>
      <Check_Limited_Combine Combine_Limited='@.' BurntFood='Burnt' Places='@P1 @P2'/></Object>
    <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>)");
  const Ref<Combine_Limited> sauce = Get<Combine_Limited>("Sauce");
  const Ref<Check_Limited_Combine> check = Get<Check_Limited_Combine>("Sauce");
  int fired = 0;
  check->Action.Add(check.Get(), [&fired] { ++fired; });
  // Uses up one portion: the event carries a glaze, which is the food the condiment watches.
  const auto use = [&] { EventManager::Fire(Kitchen_ApplyToCombine{Cooking().CreateFoodByType("Glaze")}); };
  // Returns how often the check fired for one tap. A refill raises nothing here, so it has to be
  // read from Remaining.
  const auto tap = [&] {
    fired = 0;
    check->CheckCombine();
    return fired;
  };

  // A full condiment holds 2, so one use leaves 1. The tap finds no occupied place, does not fire,
  // and brings it back to 2.
  use();
  EXPECT_EQ(tap(), 0) << "with every place free there is nothing to serve";
  EXPECT_EQ(sauce->Remaining(), 2) << "so the tap fills it up";

  Get<FoodPlace>("P2")->PlaceFood("Donut");
  EXPECT_EQ(tap(), 1) << "a portion is left and a place is in use";
  // Two uses empty the condiment. P2 is still occupied, so this time the refusal comes from the
  // missing portions.
  use();
  use();
  EXPECT_EQ(tap(), 0) << "dry";
  EXPECT_EQ(sauce->Remaining(), 2) << "and refilled by that tap";

  use();
  use();
  // Burnt food is looked at before the portions: with 0 left the check still fires, and since it
  // fired there is no refill.
  Get<FoodPlace>("P1")->PlaceFood("Burnt");
  EXPECT_EQ(tap(), 1) << "burnt food goes out through the usual route even when dry";
  EXPECT_EQ(sauce->Remaining(), 0);

  // P2 still holds its donut and the condiment is at 0, the same state that led to a refill
  // earlier. With the flag off the tap neither fires nor refills.
  check->RefillIfFreeOrNoUses = false;
  Get<FoodPlace>("P1")->FreePlace();
  RunFrames(1);
  EXPECT_EQ(tap(), 0);
  EXPECT_EQ(sauce->Remaining(), 0) << "this check may not refill";
}

}  // namespace
