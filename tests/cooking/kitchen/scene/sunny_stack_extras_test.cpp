#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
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

// The skillet of the last level: buttered by itself, it cooks the apple slices laid on its butter and spoons the
// cinnamon apples onto the first plate whose bare pancake takes them.
class SunnyStackSkilletTest : public SunnyStackExtrasTest {
 protected:
  static constexpr const char* Pan = "SkilletKit/Skillet/Pan";
  static std::string PanAndPlates() {
    return Holding({Pan, "Plates/Plate1", "Plates/Plate2", "Plates/Plate3", "Plates/Plate4"});
  }
  void TapApples() { RunScript("tap Apples\nwait 0.1"); }
  // The last level is the first one of coins for a fresh profile, so its goal lesson is tapped away first.
  void StartLastLevel() {
    StartLevel(39);
    RunScript("tap Tutorial/Mask\nwait 0.5");
  }
};

TEST_F(SunnyStackSkilletTest, TheSkilletComesWithTheApplesLevelOnly) {
  StartLevel(38, false);
  EXPECT_FALSE(Stations("SkilletKit/Skillet")->IsActiveInHierarchy());
}

// Apples on the butter make the pan's dish, which cooks for the skillet's six seconds whatever else is tapped; done,
// they skip the plate whose pancake has syrup and go onto the bare one, and the pan is buttered again.
TEST_F(SunnyStackSkilletTest, ApplesCookOnTheButterAndGoOntoTheBarePancake) {
  StartLastLevel();
  EXPECT_EQ(PanAndPlates(), "Butter - - - - ");
  Stations("Plates/Plate1")->GetComponent<FoodPlace>()->PlaceFood("PancakeReady");
  Stations("Plates/Plate3")->GetComponent<FoodPlace>()->PlaceFood("PancakeReady");
  RunScript("tap Sources/Syrup\nwait 0.1");
  ASSERT_EQ(PanAndPlates(), "Butter PancakesCombine - PancakeReady - ");
  TapApples();
  EXPECT_EQ(Holding({Pan}), "ApplePan ");
  RunSeconds(3);
  TapApples();
  EXPECT_EQ(PanAndPlates(), "ApplePan PancakesCombine - PancakeReady - ") << "one panful at a time";
  RunSeconds(3.2);
  EXPECT_EQ(PanAndPlates(), "Butter PancakesCombine - ApplePancakes - ");
  EXPECT_EQ(Stations("Plates/Plate3")->GetComponent<FoodPlace>()->Dish()->Alias(), "ApplePancakes00");
}

// Apples go to the pan only while a plate holds a bare pancake for them: with none, or only one under syrup, the
// crate and the pan refuse with the crate's pulse, and the pan keeps its butter.
TEST_F(SunnyStackSkilletTest, TheCrateSendsApplesOnlyWhileABarePancakeWaits) {
  StartLastLevel();
  TapApples();
  EXPECT_EQ(Holding({Pan}), "Butter ");
  const Ref<Src_Tap_Selection> crate = Stations("SkilletKit/Apples/Crate")->GetComponent<Src_Tap_Selection>();
  EXPECT_TRUE(Tween::IsPlayingOn(crate.Get())) << "the refusal is seen";
  RunSeconds(1);
  RunScript("tap Skillet/Pan\nwait 0.1");
  EXPECT_EQ(Holding({Pan}), "Butter ");
  EXPECT_TRUE(Tween::IsPlayingOn(crate.Get())) << "a tap on the pan is a tap on the crate";
  Stations("Plates/Plate1")->GetComponent<FoodPlace>()->PlaceFood("PancakeReady");
  RunScript("tap Sources/Syrup\nwait 1");
  TapApples();
  EXPECT_EQ(PanAndPlates(), "Butter PancakesCombine - - - ") << "a pancake under syrup takes no apples";
  Stations("Plates/Plate2")->GetComponent<FoodPlace>()->PlaceFood("PancakeReady");
  RunSeconds(1);
  TapApples();
  EXPECT_EQ(Holding({Pan}), "ApplePan ");
  EXPECT_FALSE(Tween::IsPlayingOn(crate.Get()));
}

// Apples sent while a pancake waited are still lost if it leaves before they are done: the pan is emptied and
// buttered again. A tap on the pan itself sends apples as the crate does.
TEST_F(SunnyStackSkilletTest, ApplesWhosePancakeLeftAreLostAndThePanIsButteredAgain) {
  StartLastLevel();
  Stations("Plates/Plate1")->GetComponent<FoodPlace>()->PlaceFood("PancakeReady");
  RunScript("tap Skillet/Pan\nwait 0.1");
  EXPECT_EQ(Holding({Pan}), "ApplePan ");
  RunScript("tap Sources/Syrup\nwait 0.1");
  RunSeconds(6.5);
  EXPECT_EQ(PanAndPlates(), "Butter PancakesCombine - - - ");
}

// The level's first customer asks for apple pancakes, which only the skillet tops: the script's cook lays a pancake,
// feeds the skillet and serves them.
TEST_F(SunnyStackSkilletTest, TheCookServesApplePancakes) {
  StartLastLevel();
  int sold = 0;
  const ListenerToken token = EventManager::Subscribe<Kitchen_SellDish>(
      this, [&](const Kitchen_SellDish& e) { sold += e.Alias == "ApplePancakes00"; });
  RunScript("cook 39");
  EventManager::Unsubscribe<Kitchen_SellDish>(token);
  EXPECT_GE(sold, 1);
}

}  // namespace
