#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/kitchen_stations.h"

namespace {

/// The diner's coffee maker, whose fresh pot pours the mug by itself.
class DinerCoffeeTest : public CookingTest {
 protected:
  static constexpr const char* Maker = "CoffeeKit/Coffee/Maker";
  static constexpr const char* Warmer = "CoffeeKit/Coffee/Maker/Warmer";
  static constexpr const char* Mug = "CoffeeKit/Coffee/Mug";

  static constexpr int Last = 20;

  void StartLevel(int level, int tier = 0) {
    OpenGameScene(R"({"Jewel":100})");
    RunScript(Format("wait-for GameScene 60\nlevel NewYork 1 {0} {1}\nwait 3", level, tier));
    ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_1"));
    // The last level's coins goal is explained first, and the lesson holds the kitchen's clock.
    if (level == Last) RunScript("tap Tutorial/Mask\nwait 1");
  }
  static Ref<Transform> Stations(std::string_view below) { return KitchenStations::Find(below); }
  static Ref<FoodPlace> Place(const char* path) { return Stations(path)->GetComponent<FoodPlace>(); }
  static std::string Held() { return KitchenStations::Holding({Warmer, Mug}); }
  static bool Pouring() { return Stations("CoffeeKit/Coffee/CoffeePour")->GetComponent<FoodPlacer>()->AutoPlace; }
  static void TapMaker() {
    Stations(Maker)->GetComponent<Button>()->Click();
    RunFrames(2);
  }
  // As a customer does: the mug leaves its place.
  static void TakeMug() {
    Place(Mug)->FreePlace();
    RunFrames(2);
  }
};

TEST_F(DinerCoffeeTest, TheMakerComesWithTheCoffeesLevelOnly) {
  StartLevel(Last - 1);
  EXPECT_FALSE(Stations("CoffeeKit/Coffee")->IsActiveInHierarchy());
}

// A tap starts the maker, whose puff ends in a brew; the fresh pot pours the mug and pours it again each time it is
// taken, until the pot goes stale. A stale pot pours nothing, goes to the bin, and the next tap brews a fresh one,
// which pours again.
TEST_F(DinerCoffeeTest, AFreshPotPoursTheMugByItselfUntilItGoesStale) {
  StartLevel(Last);
  ASSERT_TRUE(Stations("CoffeeKit/Coffee")->IsActiveInHierarchy());
  EXPECT_EQ(Held(), "- - ");
  TapMaker();
  EXPECT_EQ(Held(), "- - ") << "the maker's start comes first";
  EXPECT_TRUE(Stations("CoffeeKit/Coffee/Maker/Start")->IsActiveInHierarchy());
  TapMaker();
  RunScript("wait 1");
  EXPECT_EQ(Held(), "CoffeeGrounds - ") << "brewing pours nothing";
  EXPECT_FALSE(Stations("CoffeeKit/Coffee/Maker/Start")->IsActiveInHierarchy());
  EXPECT_TRUE(Stations("CoffeeKit/Coffee/Maker/Idle")->IsActiveInHierarchy());
  TapMaker();
  RunScript("wait 1");
  EXPECT_EQ(Held(), "CoffeeGrounds - ") << "one pot at a time";
  RunScript("wait 5");
  EXPECT_EQ(Held(), "CoffeePot Coffee ");
  EXPECT_TRUE(Pouring());
  TakeMug();
  TakeMug();
  EXPECT_EQ(Held(), "CoffeePot Coffee ") << "a taken mug is poured again at once";

  RunScript("wait 20\nwait-for Tutorial/Mask 40\nwait 1\ntap Tutorial/Mask\nwait 1");
  ASSERT_EQ(Held(), "CoffeeStale Coffee ");
  EXPECT_FALSE(Pouring());
  TakeMug();
  EXPECT_EQ(Held(), "CoffeeStale - ") << "a stale pot pours nothing";

  RunScript("tap Coffee/Maker/Warmer\ntap Coffee/Maker/Warmer\nwait 1");
  EXPECT_EQ(Held(), "- - ");
  EXPECT_FALSE(Pouring());
  TapMaker();
  RunScript("wait 6");
  EXPECT_EQ(Held(), "CoffeePot Coffee ");
}

// A tap the maker cannot take, while it starts or while the warmer holds a pot, is answered as a missed tap is; one
// that starts it is not.
TEST_F(DinerCoffeeTest, ABusyMakerAnswersATapAsAMissedOne) {
  StartLevel(Last);
  const float still = Stations(Maker)->LocalScale().x;
  const auto pulses = [&] {
    RunScript("wait 0.1");
    const bool pulsed = Stations(Maker)->LocalScale().x > still * 1.01f;
    RunScript("wait 0.6");
    return pulsed;
  };
  TapMaker();
  EXPECT_FALSE(pulses()) << "the tap that starts it";
  TapMaker();
  EXPECT_TRUE(pulses()) << "a tap mid-start";
  RunScript("wait 0.5");
  ASSERT_EQ(Held(), "CoffeeGrounds - ");
  TapMaker();
  EXPECT_TRUE(pulses()) << "a tap while the warmer is busy";
  EXPECT_FLOAT_EQ(Stations(Maker)->LocalScale().x, still);
}

// The level's customers ask for coffee too, which only the maker makes: on every tier the script's cook brews and
// serves it, and still wins the level before the clock runs out.
class DinerCoffeeTierTest : public DinerCoffeeTest, public testing::WithParamInterface<int> {};

TEST_P(DinerCoffeeTierTest, TheCookBrewsAndServesCoffeeAndWins) {
  StartLevel(Last, GetParam());
  int sold = 0;
  const ListenerToken token =
      EventManager::Subscribe<Kitchen_SellFood>(this, [&](const Kitchen_SellFood& e) { sold += e.Type == "Coffee"; });
  RunScript("cook\nwait-for WinWindow 10");
  EventManager::Unsubscribe<Kitchen_SellFood>(token);
  EXPECT_GE(sold, 1);
}

INSTANTIATE_TEST_SUITE_P(Tiers, DinerCoffeeTierTest, testing::Values(0, 1, 2));

}  // namespace
