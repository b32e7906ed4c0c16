#include <gmock/gmock.h>

#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/combiner_taps.h"
#include "cooking/kitchen/taps/place_checks.h"
#include "cooking/state/core/configs.h"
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

namespace {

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
  const auto validateAll = [&] {
    for (const char* name : {"Bare", "Wired"}) {
      Get<Check_Limited_Combine>(name)->Validate();
      Get<Type_Food_Places_Checking>(name)->Validate();
    }
  };
  validateAll();
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  Configs::Current().EnableDebugGUI = true;
  validateAll();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Check_Limited_Combine: Wrong description!"),
                                                 testing::HasSubstr("Type_Food_Places_Checking: Wrong description!")));
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace
