/*
 * Checks the kitchen's placers and movers on small scenes written as markup. A test spawns its
 * objects, puts food on places directly, then triggers a placer by hand or lets frames run, and
 * reads the places back. References such as '@S1' join the objects, so names in the markup, in
 * other references and in the Get calls have to change together. Several outcomes rest on fryer
 * timing: dough is a Donut by 2.1 seconds and Burnt by 8.2. Errors logged on the way are drained
 * with TakeErrors where a test provokes them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/placers/place_movers.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

// Adds nothing to the base fixture but a suite name of its own. ThreeWayFryerTest derives from it,
// so set-up added here would also run for the three-way fryer scene.
class MachinePlacersTest : public KitchenStationsTest {};

// Covers two components in one scene: the feeder, which must pass a slot with done food but stop
// for raw food, and the group mover, whose work is limited by what its output can take.
TEST_F(MachinePlacersTest, ARoundRobinFeedsFreeSlotsInTurnAndWaitsForRawFood) {
  // The feeder's lists are matched by position: In1 can fill only S1, In2 only S2, In3 only S3.
  // Reordering InputPlacers without FryPlaces would point a turn at the wrong slot.
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object><Object name='S2'><FoodPlace/><PlaceFry/></Object>
      <Object name='S3'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='In1'><FoodPlacer FoodType='Dough' Places='@S1'/></Object>
    <Object name='In2'><FoodPlacer FoodType='Dough' Places='@S2'/></Object>
    <Object name='In3'><FoodPlacer FoodType='Dough' Places='@S3'/></Object>
    <Object name='Feeder'><Placer_Round_Robin_Cooking InputPlacers='@In1 @In2 @In3' FryPlaces='@S1 @S2 @S3'
      CountByOnePlace='2'/></Object>
    <Object name='Group'><Group_Food_Place Places='@G1 @G2 @G3'/>
      <Object name='G1'><FoodPlace/></Object><Object name='G2'><FoodPlace/></Object><Object name='G3'><FoodPlace/></Object></Object>
    <Object name='Out'><FoodPlacer FoodType='Glaze' Places='@O1'/><Object name='O1'><FoodPlace/></Object></Object>
    <Object name='Mover'><Placer_Place_Food_From_Group_To InGroup='@Group' OutPlacer='@Out' Count='3'/></Object>)");
  // A free place has no Food, so the pointer is tested before Type is read. This lets the checks
  // join the contents of free and busy places into one string.
  const auto holds = [](std::string_view path) {
    const Ref<Food>& food = Get<FoodPlace>(path)->Food();
    return food ? food->Type : "";
  };
  const Ref<Placer_Round_Robin_Cooking> feeder = Get<Placer_Round_Robin_Cooking>("Feeder");
  // A Donut is a finished food, so S2 is busy without being raw. With Dough here the feeder would
  // have a reason to wait, and the first call would test something else.
  Get<FoodPlace>("S2")->PlaceFood("Donut");
  EXPECT_TRUE(feeder->PlaceFoods());
  EXPECT_EQ(holds("S1") + holds("S3"), "DoughDough") << "a ready food does not block; its slot is passed";
  // No frame has run since the call above, so S1 and S3 still hold the dough it placed.
  EXPECT_FALSE(feeder->PlaceFoods()) << "raw food is still frying";

  // G2 stays free, so the group holds two foods with a gap between them, while the mover's Count
  // asks for three and Out has the single place O1. The smallest number wins: of 3 wanted, 2 held
  // and 1 place, one portion moves.
  Get<FoodPlace>("G1")->PlaceFood("Sugar");
  Get<FoodPlace>("G3")->PlaceFood("Sugar");
  Get<Placer_Place_Food_From_Group_To>("Mover")->Move();
  // Sugar leaves the group but Glaze arrives: the type comes from the output placer's FoodType,
  // not from the food that was freed.
  EXPECT_EQ(holds("O1"), "Glaze") << "the placer had room for one";
  // The bar keeps the two places apart in the joined string, so it shows which of them was
  // emptied: G1, the first in the group, while G3 keeps its sugar.
  EXPECT_EQ(holds("G1") + "|" + holds("G3"), "|Sugar") << "as many freed as were placed";
}

}  // namespace

namespace {

// The turn is kept between calls: a slot freed earlier in the row waits until the turn comes round to it.
TEST_F(MachinePlacersTest, ARoundRobinGoesOnFromWhereItsLastCallStopped) {
  // CountByOnePlace is not set here, and a call then feeds one slot. The three calls below feed
  // S1, S2 and S3 in that order.
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object><Object name='S2'><FoodPlace/><PlaceFry/></Object>
      <Object name='S3'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='In1'><FoodPlacer FoodType='Dough' Places='@S1'/></Object>
    <Object name='In2'><FoodPlacer FoodType='Dough' Places='@S2'/></Object>
    <Object name='In3'><FoodPlacer FoodType='Dough' Places='@S3'/></Object>
    <Object name='Feeder'><Placer_Round_Robin_Cooking InputPlacers='@In1 @In2 @In3' FryPlaces='@S1 @S2 @S3'/></Object>)");
  const auto holds = [](std::string_view path) {
    const Ref<Food>& food = Get<FoodPlace>(path)->Food();
    return food ? food->Type : "-";
  };
  // Swaps the dough in a slot for a finished food without waiting out the frying. The slot is
  // freed first because it is still occupied, and the swap is needed because raw food would make
  // the next PlaceFoods return false.
  const auto done = [](std::string_view path) {
    Get<FoodPlace>(path)->FreePlace();
    Get<FoodPlace>(path)->PlaceFood("Donut");
  };
  const Ref<Placer_Round_Robin_Cooking> feeder = Get<Placer_Round_Robin_Cooking>("Feeder");
  ASSERT_TRUE(feeder->PlaceFoods());
  done("S1");
  ASSERT_TRUE(feeder->PlaceFoods());
  done("S2");
  // Opens a tempting slot just before the third call. A feeder that searched from the start of its
  // list would refill S1 here and leave S3 empty.
  Get<FoodPlace>("S1")->FreePlace();
  ASSERT_TRUE(feeder->PlaceFoods());
  // Read slot by slot: S1 is free, S2 keeps the Donut that done put there, and S3 has the new
  // dough.
  EXPECT_EQ(holds("S1") + holds("S2") + holds("S3"), "-DonutDough") << "the third's turn, though the first is free";
}

// An oven that must wait until its places are all empty does not start while one holds food; one without its placer
// or its machine says so.
TEST_F(MachinePlacersTest, AnOvenThatWaitsForEmptyPlacesStartsOnlyWhenAllAreFree) {
  // Tray has both its placer and a machine above it, while Loose has neither and stands in the
  // scene only to provoke the error. Both cooking flags are off on Tray, which gives the strict
  // rule that every place must be free.
  SpawnKitchen(R"(<Object name='Oven'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='Tray'><FoodPlacer FoodType='Donut' Places='@O1 @O2'/>
        <Placer_Cooking CookingIgnoringPlaces='false' CookingAnyFreePlaces='false'/></Object></Object>
    <Object name='O1'><FoodPlace/></Object><Object name='O2'><FoodPlace/></Object>
    <Object name='Loose'><Placer_Cooking/></Object>)");
  // ElementsAre asks for exactly one error, so this also proves that Tray, set up properly, logged
  // none.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Placer_Cooking. Wrong description!")));
  const Ref<Placer_Cooking> tray = Get<Placer_Cooking>("Tray");
  // The second place is the one filled, so an oven that looked only at the first would start by
  // mistake.
  Get<FoodPlace>("O2")->PlaceFood("Sugar");
  tray->TryStartCooking();
  EXPECT_FALSE(tray->IsCooking()) << "one place still holds food";
  // Freeing O2 is the only change between the two attempts, so the different result can come from
  // nothing else.
  Get<FoodPlace>("O2")->FreePlace();
  tray->TryStartCooking();
  EXPECT_TRUE(tray->IsCooking());
}

// First a box pours into one of two groups, then a shelf mover empties that same group. The second
// half depends on the first: it needs the sugar in A1 as well as the one in A2.
TEST_F(MachinePlacersTest, MoversPourIntoTheGroupThatHoldsTheFoodAndSayWhenEmpty) {
  // Group B is listed before A in CheckGroups on purpose. B is empty and A will hold sugar, so the
  // choice shows that matching food outranks list order.
  SpawnKitchen(R"(<Object name='Box'><FoodPlace/></Object>
    <Object name='A'><Group_Food_Place PlaceAll='false' Places='@A1 @A2'/>
      <Object name='A1'><FoodPlace/></Object><Object name='A2'><FoodPlace/></Object></Object>
    <Object name='B'><Group_Food_Place PlaceAll='false' Places='@B1'/><Object name='B1'><FoodPlace/></Object></Object>
    <Object name='ToA'><FoodPlacer FoodType='Sugar' PlacesGroups='@A' PartialGroupPlace='true'/></Object>
    <Object name='ToB'><FoodPlacer FoodType='Sugar' PlacesGroups='@B' PartialGroupPlace='true'/></Object>
    <Object name='Pour'><Emmiter_Food_Place_To_Group_Type Place='@Box'>
      <CheckGroups><Item Group='@B' GroupPlacers='@ToB'/><Item Group='@A' GroupPlacers='@ToA'/></CheckGroups>
    </Emmiter_Food_Place_To_Group_Type></Object>
    <Object name='Shelf'><Places_Placer_From FoodType='Sugar' SourcePlaces='@A1 @A2' DstPlaces='@Out' OnEmpty='@Done.SetActive(true)'/></Object>
    <Object name='Out'><FoodPlace/></Object><Object name='Done' active='false'/>)");
  const Ref<FoodPlace> box = Get<FoodPlace>("Box");
  // The sugar goes to A2, which leaves A1 as the free place of the group. The poured portion can
  // then be recognised by where it lands.
  Get<FoodPlace>("A2")->PlaceFood("Sugar");
  box->PlaceFood("Sugar");
  Get<Emmiter_Food_Place_To_Group_Type>("Pour")->TryMoveFood();
  EXPECT_TRUE(box->IsFree());
  EXPECT_TRUE(Get<FoodPlace>("A1")->IsBusy()) << "the group that holds sugar, though an empty one comes first";
  EXPECT_TRUE(Get<FoodPlace>("B1")->IsFree());

  // Two sources hold sugar and there is one destination, so this call moves one portion and leaves
  // one behind. Freeing Out and calling again moves the last, and only then does OnEmpty run.
  Get<Places_Placer_From>("Shelf")->TryPlace();
  EXPECT_TRUE(Get<FoodPlace>("Out")->IsBusy());
  // Done starts inactive and is switched on by the shelf's OnEmpty action, so its active flag
  // records whether that action has run.
  EXPECT_FALSE(Get("Done")->IsActiveSelf()) << "one is left: the only destination was taken";
  Get<FoodPlace>("Out")->FreePlace();
  Get<Places_Placer_From>("Shelf")->TryPlace();
  EXPECT_TRUE(Get("Done")->IsActiveSelf());
}

// Moving every source at once is one placement as far as the kitchen is told: one portion, from no placer.
TEST_F(MachinePlacersTest, AMoverOfEverySourceTellsOfOnePortionOnly) {
  // Three sources and three destinations let PlaceAll move everything in one call, with no portion
  // held back for lack of room.
  SpawnKitchen(R"(<Object name='S1'><FoodPlace/></Object><Object name='S2'><FoodPlace/></Object>
    <Object name='S3'><FoodPlace/></Object>
    <Object name='D1'><FoodPlace/></Object><Object name='D2'><FoodPlace/></Object><Object name='D3'><FoodPlace/></Object>
    <Object name='Shelf'><Places_Placer_From FoodType='Sugar' PlaceAll='true' SourcePlaces='@S1 @S2 @S3'
      DstPlaces='@D1 @D2 @D3'/></Object>)");
  for (const char* source : {"S1", "S2", "S3"}) Get<FoodPlace>(source)->PlaceFood("Sugar");
  std::vector<int> told;
  // The handler is bound to D1's object and receives the events sent for it. It has to be in place
  // before TryPlace, which sends the event during the call.
  EventManager::Subscribe<Kitchen_PlaceFood>(&Get<FoodPlace>("D1")->GetObject(), [&told](const Kitchen_PlaceFood& e) {
    // One number carries both facts: an event that names a placer is noted as -1, which no portion
    // count would give, and any other by its Count.
    told.push_back(e.Placer ? -1 : e.Count);
  });
  Get<Places_Placer_From>("Shelf")->TryPlace();
  for (const char* target : {"D1", "D2", "D3"}) EXPECT_TRUE(Get<FoodPlace>(target)->IsBusy()) << target;
  // This is a list with the single element 1, not one of length 1 filled with zeros. It fails on a
  // second event as well as on a wrong count, although three portions were moved.
  EXPECT_EQ(told, std::vector{1});
}

}  // namespace

namespace {

/// A lesson that waits for sugar to be put out.
class MoverLessonTest : public KitchenStationsTest {
 protected:
  // The lesson has a second step so that there is an index to move on to: once the sugar is put
  // out, CurStepIndex reads 1 while the lesson is still there to be asked.
  MoverLessonTest()
      : KitchenStationsTest(Region(2, Menu), R"(<tutorials><tutorial name='Shelf' region='(Paris,0)'>
          <step event='place_food' param='Sugar'/><step event='skip'/></tutorial></tutorials>)") {}
  // Gives a dash for a free place, so that the contents of two places can be joined and still be
  // told apart: 'Glaze-' is a busy place followed by a free one.
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : "-";
  }
};

// A shelf that says when it is empty does so already as the level starts, and tells the lesson of what it moves; a
// filtered mover takes only its foods and moves again only when a done food is taken; a manual one that is off does
// nothing; a box pours into an empty group when none holds its food; an unknown condition is named.
TEST_F(MoverLessonTest, MoversTellTheLessonFilterTheirFoodsAndFallBackToAnEmptyGroup) {
  // Five independent set-ups share this scene. The automatic and the manual mover use the same
  // Rack and the same Basket placer, so what one leaves there is the starting point for checking
  // the other.
  SpawnKitchen(R"(<Object name='S1'><FoodPlace/></Object><Object name='D1'><FoodPlace/></Object>
    <Object name='Shelf'><Places_Placer_From FoodType='Sugar' SourcePlaces='@S1' DstPlaces='@D1' CheckOnStart='true'
      OnEmpty='@Done.SetActive(true)'/></Object><Object name='Done' active='false'/>
    <Object name='Rack'><Group_Food_Place Places='@R1 @R2'/><Object name='R1'><FoodPlace/></Object>
      <Object name='R2'><FoodPlace/></Object></Object>
    <Object name='Basket'><FoodPlace/></Object>
    <Object name='ToBasket'><FoodPlacer FoodType='Donut' Places='@Basket'/></Object>
    <Object name='Mover'><Emitter_Food_Place_To_Place_Auto InputPlaceGroup='@Rack' FoodPlacer='@ToBasket'
      FilterFoods='Donut'/></Object>
    <Object name='Idle' active='false'><Emitter_Food_Place_To_Place_Manual InputPlaceGroup='@Rack'
      FoodPlacer='@ToBasket'/></Object>
    <Object name='Box'><FoodPlace/></Object>
    <Object name='G'><Group_Food_Place Places='@G1'/><Object name='G1'><FoodPlace/></Object></Object>
    <Object name='ToG'><FoodPlacer FoodType='Glaze' PlacesGroups='@G'/></Object>
    <Object name='Pour'><Emmiter_Food_Place_To_Group_Type Place='@Box'>
      <CheckGroups><Item Group='@G' GroupPlacers='@ToG'/></CheckGroups></Emmiter_Food_Place_To_Group_Type></Object>
    <Object name='Cond'><Places_Additional_Check_Free Places='@S1' PlacesCondition='ALL_PLACES_EMPTY'/></Object>)");
  // The shelf makes its first check as the level starts, so frames have to run before Done is
  // read. S1 has held nothing yet, which makes the shelf empty from the outset.
  RunFrames(2);
  EXPECT_TRUE(Get("Done")->IsActiveSelf()) << "empty as the level starts";

  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  // The lesson has to be under way before the sugar moves, since its first step waits for that
  // event.
  lessons.ForceBeginTutorialForDebug("Shelf");
  Get<FoodPlace>("S1")->PlaceFood("Sugar");
  Get<Places_Placer_From>("Shelf")->TryPlace();
  EXPECT_EQ(Holds("D1"), "Sugar");
  // Steps are counted from 0, so 1 means that the step waiting for sugar is finished and the next
  // one is current.
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "the lesson heard the sugar put out";

  // The mover is never called in this part. It reacts to food arriving in the Rack, within the
  // PlaceFood call itself, so no frames are run before the checks.
  Get<FoodPlace>("R1")->PlaceFood("Glaze");
  EXPECT_EQ(Holds("R1") + Holds("Basket"), "Glaze-") << "not a food it moves";
  Get<FoodPlace>("R2")->PlaceFood("Donut");
  EXPECT_EQ(Holds("R2") + Holds("Basket"), "-Donut");
  // The Basket still holds the first Donut, so this second one has to wait in R2. Taking the first
  // away makes the mover fetch it.
  Get<FoodPlace>("R2")->PlaceFood("Donut");
  Get<FoodPlace>("Basket")->FreePlace();
  EXPECT_EQ(Holds("R2") + Holds("Basket"), "-Donut") << "a done food taken calls for the next";
  // Sets up the opposite case. The Basket is emptied while nothing suitable waits, then filled
  // with raw Dough, so the Donut put in R2 finds no room. Removing the Dough makes room, yet the
  // Donut stays, because only a done food taken away triggers the next move.
  Get<FoodPlace>("Basket")->FreePlace();
  Get<FoodPlace>("Basket")->PlaceFood("Dough");
  Get<FoodPlace>("R2")->PlaceFood("Donut");
  Get<FoodPlace>("Basket")->FreePlace();
  EXPECT_EQ(Holds("R2") + Holds("Basket"), "Donut-") << "a raw food taken away calls for none";
  // A Donut waits in R2 and the Basket is free, so a working mover would have something to do. The
  // inactive object is the only thing that stops it.
  Get<Emitter_Food_Place_To_Place_Manual>("Idle")->TryMoveFoodByPlacer();
  EXPECT_EQ(Holds("R2") + Holds("Basket"), "Donut-") << "a mover that is off moves nothing";

  // G1 is empty, so no group holds Glaze and the search for matching food finds nothing. The pour
  // then falls back to the empty group.
  Get<FoodPlace>("Box")->PlaceFood("Glaze");
  Get<Emmiter_Food_Place_To_Group_Type>("Pour")->TryMoveFood();
  EXPECT_EQ(Holds("Box") + Holds("G1"), "-Glaze") << "no group held glaze, so the empty one took it";

  const Ref<Places_Additional_Check_Free> cond = Get<Places_Additional_Check_Free>("Cond");
  // The cast makes a value that matches no named condition. The shelf has already emptied S1, so
  // ALL_PLACES_EMPTY would have passed, and the false below comes from the unknown value.
  cond->PlacesCondition = static_cast<Places_Additional_Check_Free::Condition>(7);
  EXPECT_FALSE(cond->Check());
  // Contains, unlike ElementsAre, accepts other errors beside this one, so the check does not
  // depend on what the rest of the long scene logs.
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("FreePlaceAction.CheckCondition: Unknown condition")));
}

/// A fryer of three slots, each fed by its own input, and three outputs of two places each.
constexpr const char* ThreeWayFryer = R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object><Object name='S2'><FoodPlace/><PlaceFry/></Object>
      <Object name='S3'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='In1'><FoodPlacer FoodType='Dough' Places='@S1'/></Object>
    <Object name='In2'><FoodPlacer FoodType='Dough' Places='@S2'/></Object>
    <Object name='In3'><FoodPlacer FoodType='Dough' Places='@S3'/></Object>
    <Object name='End1'><FoodPlacer FoodType='Donut' Places='@E1 @E2'/></Object>
    <Object name='End2'><FoodPlacer FoodType='Donut' Places='@E3 @E4'/></Object>
    <Object name='End3'><FoodPlacer FoodType='Donut' Places='@E5 @E6'/></Object>
    <Object name='Outs'><Object name='E1'><FoodPlace/></Object><Object name='E2'><FoodPlace/></Object>
      <Object name='E3'><FoodPlace/></Object><Object name='E4'><FoodPlace/></Object>
      <Object name='E5'><FoodPlace/></Object><Object name='E6'><FoodPlace/></Object></Object>
    <Object name='Dial'><Place_Cooking_Timer/></Object><Object name='Go'><Button/></Object>
    <Object name='Random'><Placer_Random_Cooking InputPlacers='@In1 @In2 @In3' FryPlaces='@S1 @S2 @S3'
      EndPlacers='@End1 @End2 @End3'/></Object>
    <Object name='All'><Placer_Multiple_Cooking InputPlacers='@In1 @In2 @In3' FryPlaces='@S1 @S2 @S3'
      EndPlacers='@End1 @End2 @End3' TimerPlace='@Dial'/></Object>)";

// Spawns the three-way scene anew for each test. The random and the all-at-once placer share the
// same slots and outputs, so food left by one counts as an obstacle for the other.
class ThreeWayFryerTest : public MachinePlacersTest {
 protected:
  ThreeWayFryerTest() { SpawnKitchen(ThreeWayFryer); }

  // Joins the names of the busy slots in a fixed order, so one string tells both how many slots
  // were filled and which: a single batch in S3 gives 'S3', a full fryer 'S1S2S3'.
  static std::string Busy() {
    std::string busy;
    for (const char* slot : {"S1", "S2", "S3"}) busy += Get<FoodPlace>(slot)->IsBusy() ? slot : "";
    return busy;
  }
  // Empties the fry slots but leaves the outputs alone, so the room counted there stays the same
  // from one attempt to the next.
  static void Clear() {
    for (const char* slot : {"S1", "S2", "S3"}) Get<FoodPlace>(slot)->FreePlace();
  }
};

TEST_F(ThreeWayFryerTest, ARandomBatchGoesToAnOutputWithTheMostRoom) {
  // Leaves the outputs with room for 2, 1 and 2. The first and third tie for the most, so the draw
  // should fall on S1 or S3 and never on S2.
  Get<FoodPlace>("E4")->PlaceFood("Sugar");
  const Ref<Placer_Random_Cooking> random = Get<Placer_Random_Cooking>("Random");
  // Collects each distinct result. A batch that filled two slots at once would show up as an entry
  // of its own, such as 'S1S3'.
  std::set<std::string> drawn;
  // Thirty draws make a chance failure negligible: with two equally likely outputs, the odds of
  // missing one of them every time are 2 in 2 to the power 30, about 1 in 500 million.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(random->TryPlaceFood());
    drawn.insert(Busy());
    EXPECT_FALSE(random->TryPlaceFood()) << "one batch at a time";
    // Without this the next round's TryPlaceFood would be refused, as the batch would still be in
    // its slot.
    Clear();
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"S1", "S3"})) << "the output with one place free is never drawn";

  // E4 was filled at the start and is left out here. Together these make six, so no output has
  // room left.
  for (const char* out : {"E1", "E2", "E3", "E5", "E6"}) Get<FoodPlace>(out)->PlaceFood("Sugar");
  EXPECT_FALSE(random->TryPlaceFood()) << "every output is full";
  random->SelectByCount = false;
  // Only End2 now has room, with one place, so the draw has a single candidate. Outputs are
  // matched to slots by position, which is why the second output leads to S2.
  Get<FoodPlace>("E3")->FreePlace();
  EXPECT_TRUE(random->TryPlaceFood());
  EXPECT_EQ(Busy(), "S2") << "any output with room, when counting is off";
}

TEST_F(ThreeWayFryerTest, AllInputsCookAtOnceWhileAnyOutputHasRoomAndTheDialFollowsTheFirst) {
  // Fills the first and third outputs and leaves the second with both places, so the one output
  // with room is not the first in the list.
  for (const char* out : {"E1", "E2", "E5", "E6"}) Get<FoodPlace>(out)->PlaceFood("Sugar");
  Get<Placer_Multiple_Cooking>("All")->TryPlaceFood();
  EXPECT_EQ(Busy(), "S1S2S3") << "the outputs without room cook all the same";
  // Compares the pointers themselves: the dial must follow the very PlaceFry on S1, the first of
  // FryPlaces, not just one in the same state.
  EXPECT_EQ(Get<Place_Cooking_Timer>("Dial")->Cooking.Get(), Get<PlaceFry>("S1").Get());

  // The slots are emptied first so that the refusal below can only come from the outputs, not from
  // a fryer still in use.
  Clear();
  for (const char* out : {"E3", "E4"}) Get<FoodPlace>(out)->PlaceFood("Sugar");
  Get<Placer_Multiple_Cooking>("All")->TryPlaceFood();
  EXPECT_EQ(Busy(), "") << "no output has room";
}

// CheckDescription logs an error each time it fails, and the test counts on that. Its failing
// calls are the batch fryer without a trigger, the random one with 2 outputs for 3 inputs, and the
// batch fryer with 2 slots.
TEST_F(ThreeWayFryerTest, AuthoringChecksWantAnOutputForEachInputAndTheBatchFryerATrigger) {
  const Ref<Placer_Random_Cooking> random = Get<Placer_Random_Cooking>("Random");
  const Ref<Placer_Multiple_Cooking> all = Get<Placer_Multiple_Cooking>("All");
  EXPECT_TRUE(random->CheckDescription());
  EXPECT_FALSE(all->CheckDescription()) << "no trigger";
  random->EndPlacers.pop_back();
  EXPECT_FALSE(random->CheckDescription());
  // The scene's button fills the one gap in the batch fryer's description. Its three lists are
  // still of equal length, so the next check passes.
  all->Trigger = Get<Button>("Go");
  EXPECT_TRUE(all->CheckDescription());
  all->FryPlaces.pop_back();
  EXPECT_FALSE(all->CheckDescription()) << "a slot short";
  const std::vector<std::string> errors = TakeErrors();
  // An ASSERT, because the entries are read by index below. The errors come in the order of the
  // failing calls, which puts the batch fryer's first.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Placer_Multiple_Cooking: Wrong description"), std::string::npos);
  EXPECT_NE(errors[1].find("Placer_Random_Cooking: Wrong description"), std::string::npos);
}

TEST_F(MachinePlacersTest, AFryerOutputTakesBurntFoodOffOnlyWhenItsPlacerHasRoom) {
  SpawnKitchen(R"(<Object name='Fryer'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='S1'><FoodPlace/><PlaceFry/></Object></Object>
    <Object name='Bin'><FoodPlacer FoodType='Sugar' Places='@B1'/><Object name='B1'><FoodPlace/></Object></Object>
    <Object name='Out'><Placer_Food_Fry FilterFood='Burnt' Inputs='@S1' Placer='@Bin' DontRemoveIfBusy='true'/></Object>)");
  // The Bin's only place is taken before frying starts, so its placer has no room during the whole
  // first run.
  Get<FoodPlace>("B1")->PlaceFood("Glaze");
  Get<FoodPlace>("S1")->PlaceFood("Dough");
  RunSeconds(8.2);
  EXPECT_EQ(Get<FoodPlace>("S1")->Food()->Type, "Burnt") << "the bin's placer is full";

  // Starts a second run from fresh dough with the Bin empty throughout. The Donut seen on the way
  // therefore stays because of the filter and not for lack of room.
  Get<FoodPlace>("B1")->FreePlace();
  Get<FoodPlace>("S1")->FreePlace();
  Get<FoodPlace>("S1")->PlaceFood("Dough");
  RunSeconds(2.1);
  EXPECT_EQ(Get<FoodPlace>("S1")->Food()->Type, "Donut") << "only burnt food is taken";
  // Together with the 2.1 seconds above this makes the same 8.2 seconds as the first run, when the
  // food was burnt.
  RunSeconds(6.1);
  EXPECT_TRUE(Get<FoodPlace>("S1")->IsFree());
  // The burnt food leaves the fryer, but the Bin receives the Sugar named by its own placer.
  EXPECT_EQ(Get<FoodPlace>("B1")->Food()->Type, "Sugar");
}

TEST_F(MachinePlacersTest, AServedRackItemIsRefilledFromTheOvenOnlyWithTheFilteredFoodAndWhileThereIsRoom) {
  // S1 and S2 play the oven, R1 is the rack and Bowl takes what is served. CheckTapSrs ties the
  // refill to R1, so serving from there is what sets it off.
  SpawnKitchen(R"(<Object name='S1'><FoodPlace/></Object><Object name='S2'><FoodPlace/></Object>
    <Object name='R1'><FoodPlace/><Src_Tap_Selection/></Object>
    <Object name='Rack'><FoodPlacer FoodType='Donut' Places='@R1'/></Object>
    <Object name='Bowl'><FoodPlace/><Place_Food_Dst FoodType='Donut' TgPlace='@.'/><Dst_Tap_Selection/></Object>
    <Object name='Refill'><Placer_On_Free_Food FoodFilter='Donut' SourcePlaces='@S1 @S2' CheckTapSrs='@R1'
      Placer='@Rack'/></Object>)");
  const auto holds = [](std::string_view path) {
    const Ref<Food>& food = Get<FoodPlace>(path)->Food();
    return food ? food->Type : "-";
  };
  // The Glaze stands in the first source, so the refill has to look past it to find the Donut in
  // S2.
  Get<FoodPlace>("S1")->PlaceFood("Glaze");
  Get<FoodPlace>("S2")->PlaceFood("Donut");
  Get<FoodPlace>("R1")->PlaceFood("Donut");
  // One tap leads to two moves: the rack's Donut goes to the Bowl, and the place it leaves is
  // filled from S2.
  Get<Src_Tap_Selection>("R1")->OnTap();
  EXPECT_EQ(holds("Bowl"), "Donut");
  EXPECT_EQ(holds("S1") + holds("S2") + holds("R1"), "Glaze-Donut") << "only the filtered food comes out";

  Get<FoodPlace>("S2")->PlaceFood("Donut");
  // Asks for the refill directly, without serving anything first, so R1 is still full when it
  // runs.
  Get<Src_Tap_Selection>("R1")->FoodReplace();
  EXPECT_EQ(holds("S2"), "Donut") << "the rack is full, so the oven keeps it";
  Get<FoodPlace>("R1")->FreePlace();
  Get<FoodPlace>("S2")->FreePlace();
  // R1 has room now and S1 still holds Glaze, so an unfiltered refill would have found something
  // to take.
  Get<Src_Tap_Selection>("R1")->FoodReplace();
  EXPECT_TRUE(Get<FoodPlace>("R1")->IsFree()) << "nothing to take";
}

// An oven that starts by itself lets its first frame pass, then starts as soon as it may.
TEST_F(MachinePlacersTest, AnOvenThatStartsByItselfWaitsOutItsFirstFrame) {
  // The oven's object starts inactive so that its first frame falls after the test switches it on,
  // not somewhere during the spawn.
  SpawnKitchen(R"(<Object name='Oven'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
      <Object name='A' active='false'><FoodPlacer FoodType='Donut' Places='@OutA'/><Placer_Cooking Cooking_Auto='true'/>
      </Object></Object>
    <Object name='OutA'><FoodPlace/></Object>)");
  const Ref<Placer_Cooking> oven = Get<Placer_Cooking>("A");
  oven->GetObject().SetActive(true);
  int frames = 0;
  // Counts the frames until cooking starts. The limit of 5 makes an oven that never starts fail
  // the check below instead of looping for ever.
  for (; frames < 5 && !oven->IsCooking(); ++frames) RunFrames(1);
  // The first frame passes without a start and the second one starts it, so the loop ends at 2.
  EXPECT_EQ(frames, 2);
}

TEST_F(MachinePlacersTest, OvensUnderOneHoodCookOneAtATimeAndFillTheirBar) {
  // Both ovens name Hood as their scope, which is what makes them exclude each other. The bar
  // watches A alone, and only B is told to mind whether its place is free.
  SpawnKitchen(R"(<Object name='Hood'>
      <Object name='Oven'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <Object name='A'><FoodPlacer FoodType='Donut' Places='@OutA'/><Placer_Cooking Placer_CookingScope='@Hood'/></Object>
        <Object name='B'><FoodPlacer FoodType='Glaze' Places='@OutB'/>
          <Placer_Cooking Placer_CookingScope='@Hood' CookingIgnoringPlaces='false'/></Object>
        <Object name='Bar'><Timer_Customizable_Cooking Cooking='@A' BarImage='@Bar/Fill'/>
          <Object name='Fill'><Image/></Object></Object></Object></Object>
    <Object name='OutA'><FoodPlace/></Object><Object name='OutB'><FoodPlace/></Object>)");
  const Ref<Placer_Cooking> a = Get<Placer_Cooking>("A");
  const Ref<Placer_Cooking> b = Get<Placer_Cooking>("B");
  a->TryStartCooking();
  b->TryStartCooking(true);
  EXPECT_TRUE(a->IsCooking());
  EXPECT_FALSE(b->IsCooking()) << "one oven under the hood cooks at a time, even when started by hand";
  RunSeconds(1);
  // One second of the two has passed, so the bar is half full. The tolerance of 0.02 stands for
  // 0.04 seconds of frame rounding.
  EXPECT_NEAR(Get<Image>("Bar/Fill")->FillAmount(), 0.5f, 0.02f);
  RunSeconds(1.1);
  EXPECT_FALSE(a->IsCooking());
  EXPECT_EQ(Get<FoodPlace>("OutA")->Food()->Type, "Donut") << "after the fryer's two seconds";

  // A has finished by now, so the hood no longer holds B back and the taken place is the only
  // reason left for a refusal.
  Get<FoodPlace>("OutB")->PlaceFood("Sugar");
  b->TryStartCooking();
  EXPECT_FALSE(b->IsCooking()) << "its place is taken";
  Get<FoodPlace>("OutB")->FreePlace();
  b->TryStartCooking();
  ASSERT_TRUE(b->IsCooking());
  // No time has passed since B started, yet its Glaze is delivered: a forced end completes the
  // cooking and does not cancel it.
  b->TryForceEndCooking();
  EXPECT_FALSE(b->IsCooking());
  EXPECT_EQ(Get<FoodPlace>("OutB")->Food()->Type, "Glaze") << "ended at once, with its product";
}

}  // namespace
