#include <gtest/gtest.h>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/grouped_taps.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"
#include "support/kitchen_stations.h"

namespace {

/// The diner's grills tapped on their fronts, and its hot dogs tapped, as a player may.
class DinerStationTapsTest : public CookingTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"Jewel":100})");
    RunScript("wait-for GameScene 60\nlevel NewYork 1 20\nwait 3\ntap Tutorial/Mask\nwait 1");
    ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_1"));
  }
  static Ref<Transform> Stations(std::string_view below) { return KitchenStations::Find(below); }
  static std::string Holding(std::string_view grill, int places) {
    std::string row;
    for (int i = 1; i <= places; ++i) {
      const Ref<FoodPlace> place =
          Stations(std::string(grill) + "/Slot" + std::to_string(i))->GetComponent<FoodPlace>();
      row += place->Food() ? place->Food()->Type : "-";
      row += " ";
    }
    return row;
  }
  static void TapFront(std::string_view grill) {
    Stations(grill)->GetComponent<Cond_Food_Placers_Place>()->OnPointerClick({});
    RunFrames(1);
  }
};

// Each tap fills the first free place, whichever that is; a full grill takes nothing more.
TEST_F(DinerStationTapsTest, ATapOnAGrillsFrontLaysARawOneOnItsFirstFreePlace) {
  const std::string patties = "Grills/Grills2";
  Stations(patties + "/Slot2")->GetComponent<FoodPlace>()->PlaceFood("CutletRaw");
  TapFront(patties);
  EXPECT_EQ(Holding(patties, 4), "CutletRaw CutletRaw - - ");
  TapFront(patties);
  TapFront(patties);
  TapFront(patties);
  EXPECT_EQ(Holding(patties, 4), "CutletRaw CutletRaw CutletRaw CutletRaw ");

  TapFront("SausageGrills/SausageGrills2");
  EXPECT_EQ(Holding("SausageGrills/SausageGrills2", 3), "SausageRaw - - ");
}

// A double tap on a hot dog that nobody takes sends it to the bin, plain or with ketchup, so that a wrong one never
// holds its tray, whatever the dish allowed before.
TEST_F(DinerStationTapsTest, AHotDogNobodyTakesGoesToTheBinWithItsKetchupOrWithout) {
  const auto doubleTap = [](const Ref<Dish>& dish) {
    for (int i = 0; i < 2; ++i) {
      if (dish->IsInited()) dish->GetComponent<Trash_Check_Dish_On>()->OnPointerClick({});
      RunFrames(2);
    }
  };
  const Ref<FoodPlace> first = Stations("TraysKit/Trays/Tray1")->GetComponent<FoodPlace>();
  const Ref<Dish> withKetchup = Controller_Cooking::Instance()->TryCreateDishByAlias("Hotdog02");
  ASSERT_TRUE(withKetchup && withKetchup->GetComponent<Trash_Check_Dish_On>());
  withKetchup->GetComponent<Src_Tap_Selection>()->AllowTrashGood = false;
  const int before = Starter_Kitchen::Instance()->CurrentState().UseTrashCount;
  first->PlaceDish(withKetchup);
  doubleTap(withKetchup);
  const int binned = Starter_Kitchen::Instance()->CurrentState().UseTrashCount;
  EXPECT_FALSE(first->Dish());
  EXPECT_EQ(binned, before + 1) << "binned, not served";

  const Ref<FoodPlace> second = Stations("TraysKit/Trays/Tray2")->GetComponent<FoodPlace>();
  const Ref<Dish> plain = Controller_Cooking::Instance()->TryCreateDishByAlias("Hotdog00");
  second->PlaceDish(plain);
  doubleTap(plain);
  EXPECT_FALSE(second->Dish());
  EXPECT_EQ(Starter_Kitchen::Instance()->CurrentState().UseTrashCount, binned + 1) << "binned, not served";
}

}  // namespace
