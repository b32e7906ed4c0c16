#include <gtest/gtest.h>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/place_checks.h"
#include "support/kitchen_stations_test.h"

namespace {

class PlaceChecksTest : public KitchenStationsTest {};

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
  Get<FoodPlace>("P1")->PlaceFood("Glaze");
  EXPECT_FALSE(check->GetResult_Check()) << "the second place is still free";
  Get<FoodPlace>("P2")->PlaceFood("Sugar");
  check->Check();
  EXPECT_TRUE(Get("Seen")->IsActiveSelf());
}

}  // namespace
