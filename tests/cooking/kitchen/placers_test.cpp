#include <gtest/gtest.h>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/placers/machine_placers.h"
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
