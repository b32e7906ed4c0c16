#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/placers/place_movers.h"
#include "support/kitchen_stations_test.h"

namespace {

class MachinePlacersTest : public KitchenStationsTest {};

TEST_F(MachinePlacersTest, ARoundRobinFeedsFreeSlotsInTurnAndWaitsForRawFood) {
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
  const auto holds = [](std::string_view path) {
    const Ref<Food>& food = Get<FoodPlace>(path)->Food();
    return food ? food->Type : "";
  };
  const Ref<Placer_Round_Robin_Cooking> feeder = Get<Placer_Round_Robin_Cooking>("Feeder");
  Get<FoodPlace>("S2")->PlaceFood("Donut");
  EXPECT_TRUE(feeder->PlaceFoods());
  EXPECT_EQ(holds("S1") + holds("S3"), "DoughDough") << "a ready food does not block; its slot is passed";
  EXPECT_FALSE(feeder->PlaceFoods()) << "raw food is still frying";

  Get<FoodPlace>("G1")->PlaceFood("Sugar");
  Get<FoodPlace>("G3")->PlaceFood("Sugar");
  Get<Placer_Place_Food_From_Group_To>("Mover")->Move();
  EXPECT_EQ(holds("O1"), "Glaze") << "the placer had room for one";
  EXPECT_EQ(holds("G1") + "|" + holds("G3"), "|Sugar") << "as many freed as were placed";
}

}  // namespace

namespace {

TEST_F(MachinePlacersTest, MoversPourIntoTheGroupThatHoldsTheFoodAndSayWhenEmpty) {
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
  Get<FoodPlace>("A2")->PlaceFood("Sugar");
  box->PlaceFood("Sugar");
  Get<Emmiter_Food_Place_To_Group_Type>("Pour")->TryMoveFood();
  EXPECT_TRUE(box->IsFree());
  EXPECT_TRUE(Get<FoodPlace>("A1")->IsBusy()) << "the group that holds sugar, though an empty one comes first";
  EXPECT_TRUE(Get<FoodPlace>("B1")->IsFree());

  Get<Places_Placer_From>("Shelf")->TryPlace();
  EXPECT_TRUE(Get<FoodPlace>("Out")->IsBusy());
  EXPECT_FALSE(Get("Done")->IsActiveSelf()) << "one is left: the only destination was taken";
  Get<FoodPlace>("Out")->FreePlace();
  Get<Places_Placer_From>("Shelf")->TryPlace();
  EXPECT_TRUE(Get("Done")->IsActiveSelf());
}

}  // namespace
