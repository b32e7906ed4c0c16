#include <gtest/gtest.h>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/timer_cooking.h"

#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/grouped_taps.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/planned_kitchen.h"

namespace {

/// The first kitchen of the campaign, its stations on a canvas, as its scene holds them.
class DotsDonutsTest : public CookingTest {
 protected:
  void Open(int level, int fryerUpgrade = 0) {
    StartCooking(R"({"Jewel":100})");
    const RegionId region{"NewYork", 0};
    ReachLevel({region, level});
    for (int i = 0; i < fryerUpgrade; ++i) Controller_Upgrades::Instance()->FreeUpgradeForTutorial(region, "DonutFry");
    Controller_Level::Instance()->SetDebugCurSubLevelId({{region, level}, 0});
    // The level loop stays off, since there are no customers.
    OpenScene(R"(<Scene><Object name='Level'><Handler_Audio/><Starter_Kitchen enabled='false'/></Object>
      <Object name='Canvas'><Canvas/><Object name='Pool'><Pool/></Object>
        <Object use='cooking/kitchen/newyork_0/stations'/></Object></Scene>)");
    Starter_Kitchen& kitchen = *Starter_Kitchen::Instance();
    kitchen.LevelStarted = true;
    Controller_Pause::Instance()->UnpauseBy(&kitchen);
    RunFrames(2);
  }
  static void Tap(std::string_view source) { Get<Src_Tap_Selection>(source)->OnTap(); }
  static std::string Holds(std::string_view path) {
    const Ref<FoodPlace> place = Get<FoodPlace>(path);
    return place->Food() ? place->Food()->Type : place->Dish() ? place->Dish()->Alias() : "";
  }
};

TEST_F(DotsDonutsTest, TheFirstLevelMakesGlazedDonutsAndShakes) {
  Open(0);
  EXPECT_TRUE(Get("Fryer0")->IsActiveSelf());
  EXPECT_FALSE(Get("Fryer1")->IsActiveSelf());
  EXPECT_FALSE(Get("ChocolateKit")->IsActiveSelf()) << "chocolate comes with the third level";
  EXPECT_TRUE(Get("Plate2")->IsActiveSelf());
  EXPECT_FALSE(Get("Plate3")->IsActiveSelf());

  Tap("Dough");
  Tap("Glasses");
  EXPECT_EQ(Holds("Fryer0/Slot1"), "DonutRaw");
  EXPECT_EQ(Holds("Shaker0/Cup1"), "ShakeEmpty");
  RunSeconds(3);
  RunSeconds(2.1);
  EXPECT_EQ(Holds("Fryer0/Slot1"), "DonutReady");
  EXPECT_EQ(Holds("Shaker0/Cup1"), "ShakeReady");
  const Ref<Timer_Cooking> timer = Get<Place_Cooking_Timer>("Fryer0/Slot1/Dial")->Timer();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->Stage(), CookingStage::Overcooked) << "the dial over the slot turns to burning";
  RunSeconds(0.5);
  Tap("Fryer0/Slot1");
  EXPECT_EQ(Holds("Plate1"), "DonutReady");
  Tap("Glaze");
  EXPECT_EQ(Holds("Plate1"), "Donut01");
  RunSeconds(0.5);
  Tap("Dough");
  RunSeconds(15.5);
  EXPECT_EQ(Holds("Fryer0/Slot1"), "DonutReady") << "a new cook has eleven seconds to take a donut off";
  RunSeconds(1);
  EXPECT_EQ(Holds("Fryer0/Slot1"), "DonutBurnt");
  Tap("Fryer0/Slot1");
  Tap("Fryer0/Slot1");
  EXPECT_EQ(Holds("Fryer0/Slot1"), "") << "a double tap throws burnt food away";
}

TEST_F(DotsDonutsTest, TheFreezeKeepsAReadyDonutFromBurningWhileRawDoughStillFries) {
  Open(0);
  Tap("Dough");
  RunSeconds(5.1);
  ASSERT_EQ(Holds("Fryer0/Slot1"), "DonutReady");
  Controller_Boosters::Instance()->AddBooster(BoosterName::Freeze, 1);
  ASSERT_TRUE(Starter_Kitchen::Instance()->TryUseBooster(BoosterName::Freeze));
  Tap("Dough");
  RunSeconds(12);
  EXPECT_EQ(Holds("Fryer0/Slot1"), "DonutReady") << "burning waits for the freeze";
  EXPECT_EQ(Holds("Fryer0/Slot2"), "DonutReady") << "frying does not";
}

TEST_F(DotsDonutsTest, AnUpgradedFryerCooksFasterOnMoreSlots) {
  Open(3, 2);
  EXPECT_TRUE(Get("Fryer2")->IsActiveSelf());
  EXPECT_FALSE(Get("Fryer0")->IsActiveSelf());
  EXPECT_TRUE(Get("ChocolateKit")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<Machine_Food>("Fryer2")->CookingTime().Sec(), 4);
  EXPECT_FLOAT_EQ(Get<Machine_Food>("Fryer2")->OvercookingTime().Sec(), 12) << "burning is 16 s from the start";
  for (int i = 0; i < 5; ++i) Tap("Dough");
  for (const char* slot : {"Fryer2/Slot1", "Fryer2/Slot2", "Fryer2/Slot3", "Fryer2/Slot4"}) {
    EXPECT_EQ(Holds(slot), "DonutRaw");
  }
}

}  // namespace

// A box of holes must hold all three kinds before a tap sends it on: a tap on one still filling leaves it where it is,
// and a second tap straight after throws it away. Holes fall only into the box, never onto a donut plate.
TEST_F(DotsDonutsTest, AHoleBoxGoesOutOnlyOnceItHoldsAllThreeKinds) {
  Open(8);
  EXPECT_FALSE(Get("HolesKit")->IsActiveSelf()) << "the box comes with the last level";
  Open(9);
  ASSERT_TRUE(Get("HolesKit")->IsActiveSelf());
  const auto tapBox = [] { Get<Tap_Check_Dish_Food_Count_And>("HoleBox")->OnPointerClick({}); };

  Tap("Sugar");
  EXPECT_EQ(Holds("HoleBox"), "");
  EXPECT_EQ(Holds("Plate1"), "") << "a hole has nowhere to go without a box";
  Tap("Boxes");
  EXPECT_EQ(Holds("HoleBox"), "DonutBox");
  Tap("Sugar");
  Tap("Cocoa");
  const Ref<Dish> box = Get<FoodPlace>("HoleBox")->Dish();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Foods().size(), 3u);
  const float size = box->GetTransform().LocalScale().x;
  tapBox();
  RunSeconds(0.7);
  EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, size) << "its pulse settles at the size it lies at";
  EXPECT_EQ(Get<FoodPlace>("HoleBox")->Dish(), box) << "two kinds of three: the box stays";
  tapBox();
  tapBox();
  RunFrames(2);
  EXPECT_EQ(Holds("HoleBox"), "") << "a second tap straight after throws it away";

  RunSeconds(0.6);
  Tap("Boxes");
  Tap("Berry");
  Tap("Sugar");
  Tap("Cocoa");
  EXPECT_EQ(Holds("HoleBox"), "HoleBox00") << "the kinds go in any order";
  EXPECT_EQ(Holds("Plate1"), "");
}

// A box's source wakes at the size of the box it was copied from. When the pool's only box is out as a small picture in
// a customer's bubble, the box laid out next is such a copy, and a tap that goes nowhere must still leave it at the
// size it lies at on its mat.
TEST_F(DotsDonutsTest, ABoxCopiedFromABubblePictureKeepsItsSizeAfterATapThatGoesNowhere) {
  Open(9);
  const Ref<Dish> bubble = Controller_Prefabs::Instance()->GetDishByName("HoleBox", false);
  ASSERT_TRUE(bubble);
  bubble->GetTransform().SetLocalScale(0.35f);
  Tap("Boxes");
  Tap("Sugar");
  const Ref<Dish> box = Get<FoodPlace>("HoleBox")->Dish();
  ASSERT_TRUE(box);
  ASSERT_NE(box, bubble);
  const float size = box->GetTransform().LocalScale().x;
  ASSERT_GT(size, 0.5f);
  RunSeconds(1);
  Get<Tap_Check_Dish_Food_Count_And>("HoleBox")->OnPointerClick({});
  RunSeconds(0.7);
  EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, size);
}

// One tap gives one answer: on an empty mat the mat pulses, and on a box still filling only the box does, since the
// box's check answers for it. A mat that pulsed as well would sound the miss twice.
TEST_F(DotsDonutsTest, ATapOnTheMatIsAnsweredOnceWhetherOrNotItHoldsABox) {
  Open(9);
  // A pulse is a sequence owned by the source that plays it.
  const Ref<Src_Tap_Selection> mat = Get<Src_Tap_Selection>("Holes/HoleBox");
  RunScript("tap Holes/HoleBox\nwait 0.1");
  EXPECT_TRUE(Tween::IsPlayingOn(mat.Get())) << "an empty mat still answers";
  RunSeconds(1);
  Tap("Boxes");
  Tap("Sugar");
  RunSeconds(1);
  const Ref<Dish> box = Get<FoodPlace>("Holes/HoleBox")->Dish();
  ASSERT_TRUE(box);
  RunScript("tap Holes/HoleBox\nwait 0.1");
  EXPECT_TRUE(Tween::IsPlayingOn(box->SrcTap().Get())) << "the box answers";
  EXPECT_FALSE(Tween::IsPlayingOn(mat.Get())) << "and the mat under it keeps still";
  EXPECT_EQ(Get<FoodPlace>("Holes/HoleBox")->Dish(), box);
  RunSeconds(1);
  RunScript("tap Holes/HoleBox\nwait 0.1\ntap Holes/HoleBox\nwait 0.1");
  EXPECT_FALSE(Get<FoodPlace>("Holes/HoleBox")->Dish()) << "a double tap still throws it away";
  RunScript("tap Holes/HoleBox\nwait 0.1");
  EXPECT_TRUE(Tween::IsPlayingOn(mat.Get())) << "emptied, the mat answers again";
}

// The last level's first customer asks for a box of holes. Tapped half full it stays on its mat and goes to nobody,
// and no tap counts as one that went nowhere; full, it goes to her. The script's cook then fills and serves more.
TEST_F(CookingTest, TheLastLevelsFirstCustomerGetsHerHoleBoxOnlyOnceItIsFull) {
  OpenGameScene(R"({"Jewel":100})");
  RunScript("wait-for GameScene 60\nlevel NewYork 0 9\nwait-for Tutorial/Bubble 30\ntap Tutorial/Mask\nwait 1");
  ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_0"));
  int boxes = 0;
  const ListenerToken token = EventManager::Subscribe<Kitchen_SellDish>(
      this, [&](const Kitchen_SellDish& e) { boxes += e.Alias == "HoleBox00"; });
  RunScript("tap Holes/Boxes\nwait 0.5\ntap Tray/Sugar\nwait 0.5\ntap Tray/Cocoa\nwait 0.5\ntap Holes/HoleBox\nwait 1");
  EXPECT_EQ(boxes, 0);
  const Ref<FoodPlace> mat = Get<FoodPlace>("Holes/HoleBox");
  ASSERT_TRUE(mat->Dish());
  EXPECT_EQ(mat->Dish()->Foods().size(), 3u) << "held back, not binned";
  RunScript("tap Tray/Berry\nwait 0.5\ntap Holes/HoleBox\nwait 1.5");
  EXPECT_EQ(boxes, 1);
  EXPECT_FALSE(mat->Dish());
  RunScript("cook 25");
  EventManager::Unsubscribe<Kitchen_SellDish>(token);
  EXPECT_GE(boxes, 2);
  EXPECT_EQ(Starter_Kitchen::Instance()->CurrentState().TapNotInOrderCount, 0);
}
