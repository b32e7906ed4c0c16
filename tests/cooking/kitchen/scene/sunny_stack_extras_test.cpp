#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "support/cooking_test.h"
#include "support/kitchen_stations.h"

namespace {

/// The breakfast diner's lesson food and its finished waffles, as a player meets them.
class SunnyStackExtrasTest : public CookingTest {
 protected:
  void StartLevel(int level, bool lesson = true) {
    OpenGameScene(R"({"Jewel":100})");
    RunScript(Format("wait-for GameScene 60\nlevel NewYork 2 {0}\n{1}", level,
                     lesson ? "wait-for Tutorial/Bubble 30" : "wait 1"));
    ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_2"));
  }
  static Ref<Transform> Stations(std::string_view below) { return KitchenStations::Find(below); }
  static std::string Holding(std::initializer_list<const char*> places) { return KitchenStations::Holding(places); }
};

TEST_F(SunnyStackExtrasTest, TheGriddleLessonsLastStepPoursTwoPancakes) {
  StartLevel(0);
  RunScript(
      "tap Tutorial/Mask\nwait-for Tutorial/Finger 5\ntap Sources/Batter\nwait-for Tutorial/Finger 30\n"
      "tap Griddle0/Slot1\nwait-for Tutorial/Finger 5\ntap Sources/Syrup\nwait-for Tutorial/Finger 5\n"
      "tap Plates/Plate1\nwait-for Tutorial/Bubble 10");
  const char* slots[] = {"Griddles/Griddle0/Slot1", "Griddles/Griddle0/Slot2"};
  EXPECT_EQ(Holding({slots[0], slots[1]}), "Batter Batter ") << "the warning of burning comes with pancakes to watch";
}

TEST_F(SunnyStackExtrasTest, AWaffleWearsItsMintOnlyWithBothToppings) {
  StartLevel(30);
  RunScript("tap Tutorial/Mask\nwait 1\ntap WaffleMix\nwait 8\ntap Iron2/Slot1\nwait 0.5");
  const Ref<FoodPlace> tray = Stations("TraysKit/Trays/Tray1")->GetComponent<FoodPlace>();
  ASSERT_TRUE(tray->Food() && tray->Food()->Type == "WaffleReady");
  RunScript("tap Cream\nwait 0.5");
  ASSERT_TRUE(tray->Dish());
  const Ref<Transform> mint = tray->Dish()->GetTransform().Find("Mint");
  ASSERT_TRUE(mint);
  EXPECT_FALSE(mint->IsActiveInHierarchy()) << "cream alone is half made";
  RunScript("tap Strawberry\nwait 0.5");
  ASSERT_TRUE(tray->Dish());
  EXPECT_TRUE(tray->Dish()->GetTransform().Find("Mint")->IsActiveInHierarchy());
}

// The caddy pours only onto plates that wait for a topping, never twice onto one, and only as many as it has jugs.
TEST_F(SunnyStackExtrasTest, TheSyrupCaddyPoursAJugOntoEachBarePancake) {
  StartLevel(9, false);
  const Ref<Transform> caddy = Stations("Sources/SyrupTier/Caddy");
  ASSERT_TRUE(caddy && caddy->IsActiveInHierarchy()) << "the syrup's second tier brings it";
  for (const char* plate : {"Plates/Plate1", "Plates/Plate2", "Plates/Plate3"})
    Stations(plate)->GetComponent<FoodPlace>()->PlaceFood("PancakeReady");
  const auto toppings = [](const char* plate) {
    const Ref<FoodPlace> place = Stations(plate)->GetComponent<FoodPlace>();
    if (!place->Dish()) return std::string(place->Food() ? place->Food()->Type : "-");
    std::string foods;
    for (const std::string& food : place->Dish()->Foods()) foods += food + "+";
    return foods;
  };
  caddy->GetComponent<Button>()->Click();
  RunSeconds(0.2);
  EXPECT_EQ(toppings("Plates/Plate1") + " " + toppings("Plates/Plate2") + " " + toppings("Plates/Plate3"),
            "PancakeReady+Syrup+ PancakeReady+Syrup+ PancakeReady");
  caddy->GetComponent<Button>()->Click();
  RunSeconds(0.2);
  EXPECT_EQ(toppings("Plates/Plate1") + " " + toppings("Plates/Plate3"), "PancakeReady+Syrup+ PancakeReady+Syrup+")
      << "the jugs fill again, and a plate with syrup takes no more";
}

TEST_F(SunnyStackExtrasTest, TheFirstSyrupHasNoCaddy) {
  StartLevel(0);
  EXPECT_FALSE(Stations("Sources/SyrupTier/Caddy")->IsActiveInHierarchy());
}

}  // namespace
