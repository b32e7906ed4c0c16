/*
 * Plays one lesson from its opening to the serving of the pie, driving the game by script and
 * reading the live scene after each tap. The helpers turn oven places and customers' open orders
 * into plain strings to compare. The stages share one running level, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"

namespace {

/// The pie oven's lesson in The Crust & Crown as shipped: the lesson finds the shelf only by its food type, so a
/// shelf renamed or retyped in the content would leave the first step pointing at nothing.
class PieShopLessonTest : public CookingTest {
 protected:
  // An empty place gives "-", while a missing root, child or component gives "(no place)", so a
  // wrong path can't pass for an empty shelf.
  static std::string Holding(std::string_view below) {
    const Ref<SceneObject> root = SceneObject::Find("Region/Stations/PieKit/Ovens");
    const Ref<Transform> at = root ? root->GetTransform().Find(below) : nullptr;
    const Ref<FoodPlace> place = at ? at->GetComponent<FoodPlace>() : nullptr;
    if (!place) return "(no place)";
    return place->Food() ? place->Food()->Type : "-";
  }
  static std::vector<std::string> WantedOrders() {
    std::vector<std::string> orders;
    for (const Ref<Place_Visitor>& seat : Starter_Kitchen::Instance()->Place_Visitors()) {
      // A seat may have no visitor, or a visitor no bubble; both are skipped before the bubble is
      // read.
      if (!seat->CurrentVisitor || !seat->CurrentVisitor->Bubble) continue;
      for (const std::string& order : seat->CurrentVisitor->Bubble->OpenOrders()) orders.push_back(order);
    }
    return orders;
  }
};

TEST_F(PieShopLessonTest, TheOvensOpeningLaysOnePieOnTheShelfAndCallsACustomerForIt) {
  OpenGameScene(R"({"Jewel":100})");
  RunScript("wait-for GameScene 60\nlevel London 1 4\nwait-for Tutorial/Bubble 30");
  ASSERT_TRUE(Scenes::Find("Kitchen_London_1"));
  // Bound once and read again after each script, so the lesson controller must outlive every step
  // below.
  const Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_EQ(lessons.CurTutorialName(), "KitchenPie");
  ASSERT_EQ(lessons.CurStepIndex(), 0);
  EXPECT_EQ(Holding("Oven0/Shelf/Warm1"), "SteakAlePieReady");
  EXPECT_EQ(Holding("Oven0/Shelf/Warm2"), "-") << "the shelf's first place only";
  EXPECT_EQ(Holding("Oven1/Shelf/Warm1"), "-") << "the bigger oven is not installed yet";
  EXPECT_TRUE(WantedOrders().empty()) << "no customer before the pie is shown";

  RunScript("tap Tutorial/Mask\nwait 1");
  ASSERT_EQ(lessons.CurStepIndex(), 1);
  // Comparing the whole list also fails on a second order, even for the same pie.
  EXPECT_EQ(WantedOrders(), std::vector<std::string>{"SteakAlePieReady"}) << "one customer, at once, for the pie";

  RunScript("tap Warm1\nwait 1");
  EXPECT_EQ(lessons.CurStepIndex(), 2) << "serving the pie ends the step";
  // Getting "-" shows that the pie is gone but its place remains.
  EXPECT_EQ(Holding("Oven0/Shelf/Warm1"), "-");
}

}  // namespace
