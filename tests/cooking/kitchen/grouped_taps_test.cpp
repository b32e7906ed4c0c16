/*
 * Builds small kitchens from markup and checks where portions end up after grouped taps,
 * conditional placers and food movers have run. A test spawns objects, puts foods or dishes on
 * named places, drives a component through a click, a release or a direct call, and then reads the
 * places back, often as one string of food types. Much of the markup shares one station of four
 * sources and two sugar bowls, so a portion that was tapped shows up as a source going empty and a
 * bowl filling. State carries over between the steps of a test, and many expected values depend on
 * what an earlier step left behind.
 */
#include <gmock/gmock.h>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/placers/place_movers.h"
#include "cooking/kitchen/taps/grouped_taps.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/rules/controller_cooking.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Four portions of a station as sources, two bowls that take sugar, and a bin.
constexpr const char* Station = R"(
  <Object name='P1'><FoodPlace/><Src_Tap_Selection/></Object><Object name='P2'><FoodPlace/><Src_Tap_Selection/></Object>
  <Object name='P3'><FoodPlace/><Src_Tap_Selection/></Object><Object name='P4'><FoodPlace/><Src_Tap_Selection/></Object>
  <Object name='Pot'><Group_Tap_Selection_Src TapSelectionSources='@P1 @P2 @P3 @P4'/></Object>
  <Object name='Bowls'><Group_Food_Place Places='@B1 @B2'/>
    <Object name='B1'><FoodPlace PlacePriority='2'/><Place_Food_Dst FoodType='Sugar' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='B2'><FoodPlace PlacePriority='1'/><Place_Food_Dst FoodType='Sugar' TgPlace='@.'/><Dst_Tap_Selection/></Object></Object>
  <Object name='Ladle'><Tap_Conditional_Place_Or FoodPlacesGroup='@Bowls' TapSelectionGroup='@Pot' CheckType='AnyEmptyPlace'/></Object>
  <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)";

// Fixture whose station already stands when a test body starts. Tests that need more objects call
// SpawnKitchen again with Station plus their own markup, or with markup that leaves Station out.
// In the expected rows B1 takes the first portion and B2 the next; B1 is both listed first and
// given the higher PlacePriority, so changing either may shift the rows.
class GroupedTapsTest : public KitchenStationsTest {
 protected:
  GroupedTapsTest() { SpawnKitchen(Station); }

  // Looks at Food() alone and never at Dish(), so a dash means no single food was found and does
  // not by itself prove the place is free. Tests that care about dishes ask the place directly.
  // The path must lead to a FoodPlace, as the result is used at once.
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : "-";
  }
  // Adds a space after each entry, the last one included, so an expected string must end in a
  // space too: P2 empty and P4 with sugar reads "- Sugar ".
  static std::string Row(std::initializer_list<const char*> paths) {
    std::string row;
    for (const char* path : paths) row += Holds(path) + " ";
    return row;
  }
  // Puts the same food on each listed place in the order given. The outcome of PlaceFood is not
  // checked here, so a portion that failed to land would only show in a later expectation.
  static void Fill(std::initializer_list<const char*> paths, std::string_view type) {
    for (const char* path : paths) Get<FoodPlace>(path)->PlaceFood(type);
  }
};

TEST_F(GroupedTapsTest, ACountedGroupTapTapsOnlyBusySourcesAndAtLeastOne) {
  // P1 and P3 stay empty on purpose: a count of 2 that still reaches P2 and P4 shows that empty
  // sources do not use up the count.
  Fill({"P2", "P4"}, "Sugar");
  Get<Group_Tap_Selection_Src>("Pot")->OnTap(2);
  EXPECT_EQ(Row({"P2", "P4", "B1", "B2"}), "- - Sugar Sugar ");

  Get<Group_Food_Place>("Bowls")->FreeAll();
  Fill({"P2", "P4"}, "Sugar");
  Get<Group_Tap_Selection_Src>("Pot")->OnTap(0);
  EXPECT_EQ(Row({"P2", "P4", "B1", "B2"}), "- Sugar Sugar - ") << "a count of 0 still taps the first busy one";

  Get<Group_Food_Place>("Bowls")->FreeAll();
  Fill({"P2"}, "Sugar");  // the fourth still holds its own
  // Two sources are busy here, P2 just filled and P4 left over from the tap before, so the count
  // and not a lack of portions is what ends the tapping.
  Get<Group_Tap_Selection_Src>("Pot")->OnTap(1);
  EXPECT_EQ(Row({"P2", "P4", "B1", "B2"}), "- Sugar Sugar - ") << "a count of 1 stops after one";
}

// A box sends its dish on only once it holds more than the count; a smaller one takes the double-tap road to the bin.
TEST_F(KitchenStationsTest, ACandyBoxSendsOnlyAFullEnoughDishAndOtherwiseThrowsItAwayAtASecondTap) {
  SpawnKitchen(
      R"(<Object name='Box'><FoodPlace/><Tap_Check_Dish_Food_Count_And CandyBoxPlace='@.' MinFoodCount='1'/></Object>
    <Object name='Plate'><FoodPlace DishFilter='Ring' CloneDish='true'/><Dst_Tap_Selection/></Object>
    <Object name='Bin'><PlaceTrash OpenedSpr='kitchen/newyork_0/trash_open' ClosedSpr='kitchen/newyork_0/trash_closed'/></Object>)",
      "<Src_Tap_Selection AllowTrashGood='true'/>");
  const Ref<FoodPlace> box = Get<FoodPlace>("Box");
  const Ref<FoodPlace> plate = Get<FoodPlace>("Plate");
  // A tap is a click followed by two frames, and results are read only after those frames. Two
  // frames are also short enough for two calls in a row to count as a double tap, which the
  // throwing-away step depends on.
  const auto tapBox = [&] {
    Get<Tap_Check_Dish_Food_Count_And>("Box")->OnPointerClick({});
    RunFrames(2);
  };

  // MinFoodCount is 1 and the comparison is strict: Glazed has two foods and 2 > 1 passes, while
  // Plain has one and 1 > 1 does not.
  box->PlaceDish(Cooking().TryCreateDishByAlias("Glazed"));
  tapBox();
  ASSERT_TRUE(plate->Dish()) << "two foods are more than one: the dish goes on";
  EXPECT_EQ(plate->Dish()->Alias(), "Glazed");
  EXPECT_TRUE(box->IsFree());

  box->PlaceDish(Cooking().TryCreateDishByAlias("Plain"));
  // The plate is freed before the small dish is tapped. Otherwise the dish could stay in the box
  // merely because the plate was occupied, and the count would not be tested.
  plate->FreePlace();
  tapBox();
  EXPECT_TRUE(box->Dish()) << "one food is not more than one: the free plate does not get it";
  EXPECT_TRUE(plate->IsFree());
  tapBox();
  EXPECT_TRUE(box->IsFree()) << "the second tap throws it away";
  EXPECT_TRUE(plate->IsFree());

  box->PlaceDish(Cooking().TryCreateDishByAlias("Plain"));
  // Lets the double-tap time run out after the tap that emptied the box, so the next tap counts as
  // a first one and leaves the new dish where it is.
  RunSeconds(0.6);
  tapBox();
  EXPECT_TRUE(box->Dish()) << "a tap after the double-tap time starts over";
}

TEST_F(GroupedTapsTest, AConditionalLadleServesAsManyPortionsAsBowlsAreFreeAndEmptiesTheRest) {
  Fill({"P1", "P2", "P3"}, "Sugar");
  const Ref<Tap_Conditional_Place_Or> ladle = Get<Tap_Conditional_Place_Or>("Ladle");
  EXPECT_EQ(ladle->FreePlacesCount(), 2);
  // Three portions meet two free bowls: P1 and P2 are served, which uses up the count of 2, and P3
  // is emptied although its sugar is not burnt.
  ladle->Tap();
  EXPECT_EQ(Row({"P1", "P2", "P3", "B1", "B2"}), "- - - Sugar Sugar ") << "the third portion is poured away";

  // With every bowl full, all portions are offered to the bin at once; only burnt ones go.
  Fill({"P1", "P2"}, "Burnt");
  Fill({"P3"}, "Sugar");
  // Both bowls still hold sugar from the first tap, so nothing can be served. Unlike the surplus
  // portion before, the good sugar on P3 survives this time, because no portion was served and the
  // whole group went to the bin instead.
  ladle->Tap();
  EXPECT_EQ(Row({"P1", "P2", "P3"}), "- - Sugar ");

  // The condition is changed on the live component and the next count follows it. Both bowls hold
  // sugar, which is a food and not a dish, so the count is 2 although neither bowl is empty.
  ladle->CheckType = CheckType::AnyNotDish;
  EXPECT_EQ(ladle->FreePlacesCount(), 2) << "bowls that hold a food still count";
}

TEST_F(GroupedTapsTest, APlaceOrTapPlacesWhileItHasRoomAndOtherwiseTapsItsGroupOnlyWhenItCan) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='Refill'><FoodPlacer FoodType='Sugar' Places='@P1'/></Object>
    <Object name='Lid'><Possible_Place_Or_Tap_Group_If FoodPlacer='@Refill' TapSrcGroup='@Pot' FoodPlaces='@B1 @B2'
      CheckType='AnyEmptyPlace'/></Object>)");
  const Ref<Possible_Place_Or_Tap_Group_If> lid = Get<Possible_Place_Or_Tap_Group_If>("Lid");
  // P1 is empty, so the Refill placer has room and the click ends with placing. Were the group
  // tapped in the same click, the new sugar would already be in B1.
  lid->OnPointerClick({});
  EXPECT_EQ(Row({"P1", "B1"}), "Sugar - ") << "placed, and nothing tapped";
  // Glaze in both bowls makes the AnyEmptyPlace check fail, and P1 is still full from the first
  // click. With no room to place and no leave to tap, the second click must change nothing.
  Fill({"B1", "B2"}, "Glaze");
  lid->OnPointerClick({});
  EXPECT_EQ(Holds("P1"), "Sugar") << "no bowl is free";
  Get<FoodPlace>("P1")->PlaceFood("Burnt");
  // The bowls are still full of glaze at this point, so a true result cannot come from an empty
  // bowl and has to come from the burnt food on P1.
  EXPECT_TRUE(lid->CheckPlaces()) << "something burnt on its placer's place lets the group be tapped";
}

TEST_F(GroupedTapsTest, AnImitatedTapActsOnReleaseWithEachRecordsSourcesBeforeItsGroupCountTimes) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='Sack'><Emitter_Food FoodType='Sugar'/><Src_Tap_Selection/></Object>
    <Object name='Twice'><Imitation_Multiple_Tap><Amount_Tap_Selection_Srcs_Ands>
      <Item Src_Tap_Selections='@Sack' Count='2'/></Amount_Tap_Selection_Srcs_Ands></Imitation_Multiple_Tap></Object>
    <Object name='Once'><Imitation_Multiple_Tap><Amount_Tap_Selection_Srcs_Ands>
      <Item Src_Tap_Selections='@P3' Group_Tap_Selection_Src='@Pot'/></Amount_Tap_Selection_Srcs_Ands></Imitation_Multiple_Tap></Object>)");
  // The sack is a Src_Tap_Selection on an emitter, with no place to run empty, so one source can
  // be tapped Count times and fill both bowls.
  const Ref<Imitation_Multiple_Tap> twice = Get<Imitation_Multiple_Tap>("Twice");
  twice->OnPointerClick({});
  EXPECT_EQ(Row({"B1", "B2"}), "- - ") << "a click does nothing";
  twice->OnPointerUp({});
  EXPECT_EQ(Row({"B1", "B2"}), "Sugar Sugar ") << "one release, two taps of the sack";

  // The record's own source goes first, so the group's last portion finds no bowl left.
  Get<Group_Food_Place>("Bowls")->FreeAll();
  Fill({"P1", "P2", "P3"}, "Sugar");
  // P3 goes to B1, then the group sends P1 to B2 and P2 is left over. In the opposite order P1 and
  // P2 would take the bowls and P3 would keep its sugar, so the row tells the two orders apart.
  Get<Imitation_Multiple_Tap>("Once")->OnPointerUp({});
  EXPECT_EQ(Row({"P1", "P2", "P3"}), "- Sugar - ");
}

TEST_F(GroupedTapsTest, AMachineTappedAsAWholeFillsItsFreePlacesFirstAndOnlyThenSendsWhatItHolds) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='Cup'><FoodPlacer FoodType='Sugar' Type='AllByStep' Places='@P1'/><PlaceOrTap FoodPlacer='@Cup' TapSrc='@P1'/></Object>
    <Object name='Urn'><FoodPlacer FoodType='Sugar' Type='AllByStep' Places='@P2 @P3'/>
      <Group_Place_Or_Tap FoodPlacer='@Urn' TapSrcGroup='@Urn/Serve'/>
      <Object name='Serve'><Group_Tap_Selection_Src TapSelectionSources='@P2 @P3'/></Object></Object>)");
  Get<PlaceOrTap>("Cup")->OnPointerClick({});
  EXPECT_EQ(Row({"P1", "B1"}), "Sugar - ");
  Get<PlaceOrTap>("Cup")->OnPointerClick({});
  EXPECT_EQ(Row({"P1", "B1"}), "- Sugar ");

  // P3 is filled beforehand so that the urn is only half full: P2 is free and P3 already has
  // something to send. B1 still holds the portion from the cup, which leaves B2 as the one bowl
  // that could take it.
  Get<FoodPlace>("P3")->PlaceFood("Sugar");
  Get<Group_Place_Or_Tap>("Urn")->OnPointerClick({});
  EXPECT_EQ(Row({"P2", "P3", "B2"}), "Sugar Sugar - ") << "a free place is filled; nothing is sent meanwhile";
  Get<Group_Place_Or_Tap>("Urn")->OnPointerClick({});
  EXPECT_EQ(Row({"P2", "P3", "B2"}), "- Sugar Sugar ") << "one bowl was left for the two portions";
}

TEST_F(GroupedTapsTest, AConditionalTapStillTapsThePartnerOfItsConditionOnceInactiveOnesAreDropped) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='C1' active='false'><FoodPlace/></Object><Object name='C2'><FoodPlace/></Object>
    <Object name='Cond'><TapCond TypeCondition='Glaze' ConditionPlaces='@C1 @C2' Places='@P1 @P2'/></Object>)");
  Fill({"P1", "P2"}, "Sugar");
  Fill({"C2"}, "Glaze");
  // C1 is inactive and leaves the list, yet C2 has to stay paired with P2. If only the condition
  // list were shortened, C2 would slide to the first position and P1 would be tapped, giving "-
  // Sugar Sugar ".
  Get<TapCond>("Cond")->Tap();
  EXPECT_EQ(Row({"P1", "P2", "B1"}), "Sugar - Sugar ");
}

// Without stopping at the first, a conditional tap taps the partner of every condition met; one without its lists
// says so when it is made; a release on a group reaches each of its sources, a click none.
TEST_F(GroupedTapsTest, AConditionalTapThatGoesOnTapsEveryPartnerAndAGroupPassesReleasesOn) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='C1'><FoodPlace/></Object><Object name='C2'><FoodPlace/></Object>
    <Object name='Cond'><TapCond TypeCondition='Glaze' TapAndBreak='false' ConditionPlaces='@C1 @C2' Places='@P1 @P2'/></Object>
    <Object name='Empty'><TapCond/></Object>)");
  // ElementsAre with a single matcher asks for exactly one error, so it also proves that Cond,
  // which has both of its lists, reports nothing.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("TapCond: Wrong description!")));
  Fill({"P1", "P2"}, "Sugar");
  Fill({"C1", "C2"}, "Glaze");
  Get<TapCond>("Cond")->Tap();
  EXPECT_EQ(Row({"P1", "P2", "B1", "B2"}), "- - Sugar Sugar ");

  Get<Group_Food_Place>("Bowls")->FreeAll();
  Fill({"P3", "P4"}, "Sugar");
  const Ref<Group_Tap_Selection_Src> pot = Get<Group_Tap_Selection_Src>("Pot");
  pot->OnPointerClick({});
  EXPECT_EQ(Row({"P3", "P4", "B1", "B2"}), "Sugar Sugar - - ") << "a click routes nothing";
  pot->OnPointerUp({});
  EXPECT_EQ(Row({"P3", "P4", "B1", "B2"}), "- - Sugar Sugar ");
}

TEST_F(GroupedTapsTest, APlacerConditionKeepsItsPairsWhenAPlaceIsOutOfTheSceneAndStopsAtTheFirstPlacing) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='Hidden' active='false'><FoodPlace/></Object><Object name='C1'><FoodPlace/></Object>
    <Object name='C2'><FoodPlace/></Object><Object name='C3'><FoodPlace/></Object>
    <Object name='G1'><FoodPlace/></Object><Object name='G2'><FoodPlace/></Object><Object name='G3'><FoodPlace/></Object>
    <Object name='Glaze1'><FoodPlacer FoodType='Glaze' Places='@G1'/></Object>
    <Object name='Glaze2'><FoodPlacer FoodType='Glaze' Places='@G2'/></Object>
    <Object name='Glaze3'><FoodPlacer FoodType='Glaze' Places='@G3'/></Object>
    <Object name='Cond'><Cond_Food_Placers_Place TypeCondition='Donut' ConditionPlaces='@Hidden @C1 @C2 @C3'
      FoodPlacers='@Glaze1 @Glaze1 @Glaze2 @Glaze3'/></Object>
    <Object name='Uneven'><Cond_Food_Placers_Place TypeCondition='Donut' ConditionPlaces='@C2 @C3'
      FoodPlacers='@Glaze2'/></Object>)");
  // C2 and C3 both meet the Donut condition, so when Uneven places nothing the cause is its two
  // places against one placer and not a missing match.
  Fill({"C2", "C3"}, "Donut");
  Get<Cond_Food_Placers_Place>("Uneven")->Tap();
  EXPECT_EQ(Row({"G1", "G2", "G3"}), "- - - ") << "lists of unequal length place nothing";

  // The hidden place goes with its partner, so each place still asks its own placer.
  const Ref<Cond_Food_Placers_Place> cond = Get<Cond_Food_Placers_Place>("Cond");
  // Four pairs were given: Hidden and C1 with Glaze1, C2 with Glaze2, C3 with Glaze3. Dropping
  // Hidden and its placer leaves three. C1 is empty, C2 matches and fills G2, and the tap ends
  // before C3. Had Hidden gone without its placer, C2 would have asked Glaze1 and filled G1.
  cond->Tap();
  EXPECT_EQ(Row({"G1", "G2", "G3"}), "- Glaze - ") << "the first place that asks, and only that one";
  EXPECT_EQ(cond->FoodPlacers.size(), 3u);
  cond->Tap();
  EXPECT_EQ(Row({"G1", "G2", "G3"}), "- Glaze Glaze ") << "a placer without room lets the next place ask";
}

TEST_F(GroupedTapsTest, APlacerConditionAsksForAFoodADishOfItsNameOrAnEmptiness) {
  // Makes a dish by name and then sets its contents, so the caller picks the foods and DetectDish
  // settles what they amount to. That allows a Ring with foods that match no known dish, such as
  // Donut with Sugar, which the alias cases need.
  const auto dish = [](std::vector<std::string> foods) {
    const Ref<Dish> ring = Controller_Cooking::Instance()->TryCreateDishByName("Ring");
    ring->SetupDishInfo(Controller_Cooking::Instance()->DetectDish(foods), foods, foods);
    return ring;
  };
  // One row of the table: attributes for the condition, what lies on the place it watches, and
  // whether the placer should act. A row sets either dishFoods or food, not both.
  struct Case {
    const char* attributes;
    std::vector<std::string> dishFoods;  // a dish on the place, when not empty
    const char* food;                    // else a food, when set
    bool places;
  };
  // The PlaceIfNo switches turn the question round. Donut with Glaze on a Ring matches by dish
  // name, but with PlaceIfNoAlias the same dish is refused, because it has an alias. Sugar fails a
  // plain Donut condition, yet passes with PlaceIfNoDish, since a food is not a dish.
  for (const auto& [attributes, dishFoods, food, places] : std::initializer_list<Case>{
           {"TypeCondition='Donut'", {}, "Donut", true},
           {"TypeCondition='Donut'", {}, "Sugar", false},
           {"TypeCondition='Ring'", {"Donut", "Glaze"}, nullptr, true},
           {"TypeCondition='Ring' PlaceIfNoAlias='true'", {"Donut", "Glaze"}, nullptr, false},
           {"PlaceIfNoAlias='true'", {"Donut", "Sugar"}, nullptr, true},
           {"TypeCondition='Donut' PlaceIfNoDish='true'", {}, "Sugar", true},
           {"TypeCondition='Donut' PlaceIfNoDish='true'", {"Donut", "Glaze"}, nullptr, false},
           {"TypeCondition='Donut' PlaceIfNoFood='true'", {"Donut", "Glaze"}, nullptr, true},
           {"TypeCondition='Donut' PlaceIfNoFood='true'", {}, "Sugar", false},
       }) {
    // Each row spawns its own kitchen, because C and G must start empty. The second row expects G
    // to be empty right after the first row has put glaze on it.
    SpawnKitchen(std::string(Station) + R"(<Object name='C'><FoodPlace/></Object><Object name='G'><FoodPlace/></Object>
      <Object name='Glaze'><FoodPlacer FoodType='Glaze' Places='@G'/></Object>
      <Object name='Cond'><Cond_Food_Placers_Place ConditionPlaces='@C' FoodPlacers='@Glaze' )" +
                 attributes + "/></Object>");
    if (!dishFoods.empty()) Get<FoodPlace>("C")->PlaceDish(dish(dishFoods));
    if (food) Fill({"C"}, food);
    Get<Cond_Food_Placers_Place>("Cond")->Tap();
    EXPECT_EQ(Holds("G"), places ? "Glaze" : "-") << attributes << " over " << (food ? food : "a dish");
  }
}

// A dish checked at the bin may go only when its alias is listed; the check sets its source's word for good.
TEST_F(KitchenStationsTest, ADishCheckedAtTheBinMayGoOnlyWhenItsAliasIsListed) {
  SpawnKitchen(R"(<Object name='Tray'><FoodPlace/></Object>
    <Object name='Gate'><Trash_Check_Dish_On Place='@Tray' FilterAlias='Glazed'/></Object>)",
               "<Src_Tap_Selection AllowTrashGood='true'/>");
  const Ref<Dish> ring = Cooking().TryCreateDishByName("Ring");
  ring->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {"Donut"});
  Get<FoodPlace>("Tray")->PlaceDish(ring);
  // The flag that the gate writes is read from the component on the dish itself, not from the
  // tray, whose markup has none.
  const Ref<Src_Tap_Selection> own = ring->GetComponent<Src_Tap_Selection>();
  const Ref<Trash_Check_Dish_On> gate = Get<Trash_Check_Dish_On>("Gate");
  gate->OnPointerClick({});
  EXPECT_FALSE(own->AllowTrashGood) << "a plain ring is not listed";
  gate->FilterAlias.clear();
  // The click before left the flag false, so it is set back to true. Without that the next
  // expectation would hold even if the gate had written nothing.
  own->AllowTrashGood = true;
  gate->OnPointerClick({});
  EXPECT_FALSE(own->AllowTrashGood) << "an empty list lets no dish go";
  gate->FilterAlias = {"Plain"};
  // The flag is false from the step before and the click has to raise it, so this shows that the
  // gate writes both answers and does not merely forbid.
  gate->OnPointerClick({});
  EXPECT_TRUE(own->AllowTrashGood);
}

// The box is tapped when a pan holds burnt food, or when a plate in the scene has no dish on it yet.
TEST_F(GroupedTapsTest, ABurnCheckTapsItsSourceForBurntFoodOrAPlateWithoutADish) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='Pan'><FoodPlace/></Object>
    <Object name='Plates'><Group_Food_Place Places='@D1 @D2'/>
      <Object name='D1'><FoodPlace/></Object><Object name='D2'><FoodPlace/></Object></Object>
    <Object name='Check'><Burn_Tap_Dish_Any_Empty_Or Src_Tap_Selection='@P1' PlacesToCheckForBurn='@Pan'
      TargetPlaces='@Plates'/></Object>)");
  const Ref<Burn_Tap_Dish_Any_Empty_Or> check = Get<Burn_Tap_Dish_Any_Empty_Or>("Check");
  const auto dish = [] {
    const Ref<Dish> made = Cooking().TryCreateDishByName("Ring");
    made->SetupDishInfo(Cooking().DetectDish({"Donut", "Glaze"}), {"Donut", "Glaze"}, {"Donut", "Glaze"});
    return made;
  };
  Get<FoodPlace>("D1")->PlaceDish(dish());
  Get<FoodPlace>("D2")->PlaceDish(dish());
  Fill({"P1"}, "Sugar");
  check->CheckGroup();
  EXPECT_EQ(Row({"P1", "B1"}), "Sugar - ") << "every plate has its dish and nothing burnt";
  Fill({"Pan"}, "Burnt");
  check->CheckGroup();
  EXPECT_EQ(Row({"P1", "B1"}), "- Sugar ");

  // The pan is cleared first so that burnt food can no longer be the reason for a tap. What is
  // left is D2, where a plain food now lies in place of the dish. The portion lands in B2 because
  // B1 still holds the first one.
  Get<FoodPlace>("Pan")->FreePlace();
  Fill({"P1"}, "Sugar");
  Get<FoodPlace>("D2")->PlaceFood("Donut");
  check->CheckGroup();
  EXPECT_EQ(Row({"P1", "B2"}), "- Sugar ") << "a plate holding a food has no dish";
}

TEST_F(GroupedTapsTest, TheStationsUpkeepAndChecksRunOnlyBehindTheDebugGate) {
  SpawnKitchen(std::string(Station) + R"(
    <Object name='Tray'><Group_Tap_Selection_Src/>
      <Object name='S1'><FoodPlace/><Src_Tap_Selection/></Object><Object name='S2'><FoodPlace/><Src_Tap_Selection/></Object></Object>
    <Object name='Box'><FoodPlace/><Src_Tap_Selection/>
      <Object name='Burn'><Burn_Tap_Dish_Any_Empty_Or/></Object><Object name='Side'><FoodPlace/></Object></Object>
    <Object name='Candy'><Tap_Check_Dish_Food_Count_And/></Object>
    <Object name='Gate'><Trash_Check_Dish_On/></Object>)");
  const Ref<Group_Tap_Selection_Src> tray = Get<Group_Tap_Selection_Src>("Tray");
  const Ref<Burn_Tap_Dish_Any_Empty_Or> burn = Get<Burn_Tap_Dish_Any_Empty_Or>("Burn");
  // The same four calls run once with the gate closed and once with it open, so any difference
  // between the two sets of expectations comes from EnableDebugGUI alone.
  const auto runAll = [&] {
    tray->GetFoodPlacesFromChilds();
    burn->SetConditionOrderAsDish();
    Get<Tap_Check_Dish_Food_Count_And>("Candy")->Validate();
    Get<Trash_Check_Dish_On>("Gate")->Validate();
  };

  runAll();
  EXPECT_TRUE(tray->TapSelectionSources.empty());
  EXPECT_FALSE(burn->Src_Tap_Selection);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  Configs::Current().EnableDebugGUI = true;
  runAll();
  EXPECT_EQ(tray->TapSelectionSources.size(), 2u);
  EXPECT_EQ(burn->Src_Tap_Selection, Get<Src_Tap_Selection>("Box"));
  EXPECT_EQ(burn->PlacesToCheckForBurn.size(), 2u) << "the box's own place and the one beside it";
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Tap_Check_Dish_Food_Count_And. Wrong description!"),
                                   testing::HasSubstr("Trash_Check_Dish_On. Wrong description!")));
  // Destroying S2 does not by itself shorten the tray's list in this test's terms;
  // RemoveEmptyReplacers is called to drop the dead entry, taking the size from 2 to 1, and it
  // runs before the gate is closed again.
  Get("S2")->DestroyNow();
  tray->RemoveEmptyReplacers();
  EXPECT_EQ(tray->TapSelectionSources.size(), 1u);
  // The setting is reached through Configs::Current() and not held by the kitchen, so it is put
  // back by hand. The checks above use EXPECT, which carries on after a failure, so this line is
  // still reached; an ASSERT would return before it.
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(GroupedTapsTest, AMoverRefillsAServingPlaceWhenItsReadyFoodIsTakenAndTakesNoDish) {
  SpawnKitchen(R"(
    <Object name='Rack'><Group_Food_Place Places='@R1 @R2'/><Object name='R1'><FoodPlace/></Object><Object name='R2'><FoodPlace/></Object></Object>
    <Object name='Basket'><FoodPlace/></Object>
    <Object name='ToBasket'><FoodPlacer FoodType='Donut' Places='@Basket'/></Object>
    <Object name='Mover'><Emitter_Food_Place_To_Place_Auto InputPlaceGroup='@Rack' FoodPlacer='@ToBasket'/></Object>)");
  // No frames are run in this test: the move has to happen within the call that changes a place,
  // either new food in the rack or the basket being freed.
  Fill({"R1"}, "Donut");
  EXPECT_EQ(Row({"R1", "Basket"}), "- Donut ") << "new input moves while the basket has room";
  Fill({"R1", "R2"}, "Donut");
  EXPECT_EQ(Row({"R1", "R2", "Basket"}), "Donut Donut Donut ");
  // Freeing the basket pulls in R1 and leaves R2 waiting, and the next freeing pulls in R2. The
  // third finds the rack empty, so the basket is free when the dish arrives and room is not what
  // holds the dish back.
  Get<FoodPlace>("Basket")->FreePlace();
  EXPECT_EQ(Row({"R1", "R2", "Basket"}), "- Donut Donut ") << "exactly one came to the emptied basket";
  Get<FoodPlace>("Basket")->FreePlace();
  EXPECT_EQ(Row({"R2", "Basket"}), "- Donut ");
  Get<FoodPlace>("Basket")->FreePlace();
  Get<FoodPlace>("R1")->PlaceDish(Cooking().TryCreateDishByAlias("Plain"));
  EXPECT_EQ(Holds("Basket"), "-") << "a dish in the rack moves nothing";
}

TEST_F(GroupedTapsTest, TheFinalCheckMoverEmptiesAsManyInputsAsTheFinalPlacesCanTake) {
  SpawnKitchen(R"(
    <Object name='In'><Group_Food_Place Places='@I1 @I2 @I3'/><Object name='I1'><FoodPlace/></Object>
      <Object name='I2'><FoodPlace/></Object><Object name='I3'><FoodPlace/></Object></Object>
    <Object name='Out'><Group_Food_Place Places='@O1'/><Object name='O1'><FoodPlace/></Object></Object>
    <Object name='F1'><FoodPlace/></Object><Object name='F2'><FoodPlace/></Object>
    <Object name='Mover'><Places_Move_Food_Between_Place_Group_And_Check_Final InputPlaces='@In' OutputPlaces='@Out' FoodType='Sugar'/></Object>
    <Object name='Check'><Places_Additional_Check_Free/></Object>)");
  const Ref<Places_Move_Food_Between_Place_Group_And_Check_Final> mover =
      Get<Places_Move_Food_Between_Place_Group_And_Check_Final>("Mover");
  Fill({"I1", "I2", "I3", "O1"}, "Glaze");
  // The markup gives the mover no final places, so both are added here. They are empty, and that
  // makes two inputs to clear: I1 and I2 go while I3 stays, even though O1 is full and receives
  // nothing.
  mover->AddPlace(Get<FoodPlace>("F1"));
  mover->AddPlace(Get<FoodPlace>("F2"));
  mover->Move();
  EXPECT_EQ(Row({"I1", "I2", "I3", "O1"}), "- - Glaze Glaze ") << "a full output takes nothing, yet two are emptied";

  const Ref<Places_Additional_Check_Free> check = Get<Places_Additional_Check_Free>("Check");
  using Condition = Places_Additional_Check_Free::Condition;
  EXPECT_TRUE(check->Check()) << "all of no places are empty";
  check->PlacesCondition = Condition::ANY_PLACE_EMPTY;
  EXPECT_FALSE(check->Check()) << "none of no places is";
  // I3 still holds glaze and I1 was emptied by the move, so this pair answers all three conditions
  // that follow: I1 makes "any empty" true, I3 makes "any contains Glaze" true, and I3 also makes
  // "all empty" false.
  check->Places = {Get<FoodPlace>("I3"), Get<FoodPlace>("I1")};
  EXPECT_TRUE(check->Check());
  check->PlacesCondition = Condition::ANY_FOOD_CONTAINS;
  check->CheckFoodType = "Glaze";
  EXPECT_TRUE(check->Check());
  check->PlacesCondition = Condition::ALL_PLACES_EMPTY;
  EXPECT_FALSE(check->Check());
}

// A replacing mover clears its outputs before each move, room or not; a shelf that empties all at once leaves no
// source behind once it has moved one; a group that holds the food but is full keeps it from an empty one.
TEST_F(GroupedTapsTest, MoversReplaceClearAndBlockAsTheirSwitchesSay) {
  SpawnKitchen(R"(
    <Object name='Rack'><Group_Food_Place Places='@R1'/><Object name='R1'><FoodPlace/></Object></Object>
    <Object name='T1'><FoodPlace/></Object><Object name='T2'><FoodPlace/></Object>
    <Object name='ToTray'><FoodPlacer FoodType='Donut' Places='@T1 @T2'/></Object>
    <Object name='Swap'><Emitter_Food_Place_To_Place_Manual InputPlaceGroup='@Rack' FoodPlacer='@ToTray'
      ReplaceIfNoEmptyPlaces='true'/></Object>
    <Object name='S1'><FoodPlace/></Object><Object name='S2'><FoodPlace/></Object><Object name='S3'><FoodPlace/></Object>
    <Object name='D1'><FoodPlace/></Object>
    <Object name='Shelf'><Places_Placer_From FoodType='Sugar' ClearIfPlaced='true' SourcePlaces='@S1 @S2 @S3'
      DstPlaces='@D1' OnEmpty='@Done.SetActive(true)'/></Object><Object name='Done' active='false'/>
    <Object name='Box'><FoodPlace/></Object>
    <Object name='Full'><Group_Food_Place Places='@F1'/><Object name='F1'><FoodPlace/></Object></Object>
    <Object name='Empty'><Group_Food_Place Places='@E1'/><Object name='E1'><FoodPlace/></Object></Object>
    <Object name='ToFull'><FoodPlacer FoodType='Sugar' PlacesGroups='@Full'/></Object>
    <Object name='ToEmpty'><FoodPlacer FoodType='Sugar' PlacesGroups='@Empty'/></Object>
    <Object name='Pour'><Emmiter_Food_Place_To_Group_Type Place='@Box'>
      <CheckGroups><Item Group='@Empty' GroupPlacers='@ToEmpty'/><Item Group='@Full' GroupPlacers='@ToFull'/></CheckGroups>
    </Emmiter_Food_Place_To_Group_Type></Object>)");
  Fill({"R1"}, "Glaze");
  Fill({"T1"}, "Sugar");
  // T1 loses its sugar although T2 was free, and then gets Donut. That is the FoodType of the
  // ToTray placer, not the glaze that R1 gave up, so the input is used up and the placer decides
  // what appears.
  Get<Emitter_Food_Place_To_Place_Manual>("Swap")->TryMoveFoodByPlacer();
  EXPECT_EQ(Row({"R1", "T1", "T2"}), "- Donut - ") << "the tray had room, yet was cleared first";

  Fill({"S1"}, "Glaze");
  Fill({"S2", "S3"}, "Sugar");
  // S1 holds glaze and cannot supply the sugar, so the portion in D1 comes from S2 or S3.
  // ClearIfPlaced then empties the rest, S1 included, and with the shelf bare OnEmpty switches
  // Done on.
  Get<Places_Placer_From>("Shelf")->TryPlace();
  EXPECT_EQ(Row({"S1", "S2", "S3", "D1"}), "- - - Sugar ") << "one moved, and every other source went, of any food";
  EXPECT_TRUE(Get("Done")->IsActiveSelf());

  Fill({"F1", "Box"}, "Sugar");
  // The empty group is listed first and has room, so taking the first group that fits would move
  // the sugar to E1. The sugar staying in the box shows that the group already holding that food
  // is given precedence even when it is full.
  Get<Emmiter_Food_Place_To_Group_Type>("Pour")->TryMoveFood();
  EXPECT_EQ(Row({"Box", "F1", "E1"}), "Sugar Sugar - ")
      << "the full group that holds sugar keeps it from the empty one";
}

}  // namespace
