#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "support/cooking_test.h"

namespace {

/// The Smokehouse's toppings and Rosehip Garden's cake stand, as a player meets them.
class PragueExtrasTest : public CookingTest {
 protected:
  void StartLevel(int kitchen, int level) {
    OpenGameScene(R"({"Jewel":100})");
    RunScript(Format("wait-for GameScene 60\nlevel Prague {0} {1}\nwait 3", kitchen, level));
    ASSERT_TRUE(Scenes::Find(Format("Kitchen_Prague_{0}", kitchen)));
  }
  static Ref<FoodPlace> Place(std::string_view below) {
    const Ref<SceneObject> root = SceneObject::Find("Region/Stations");
    const Ref<Transform> at = root ? root->GetTransform().Find(below) : nullptr;
    return at ? at->GetComponent<FoodPlace>() : nullptr;
  }
  static std::string Holding(std::initializer_list<const char*> places) {
    std::string row;
    for (const char* path : places) {
      const Ref<FoodPlace> place = Place(path);
      if (place->Dish()) {
        for (const std::string& food : place->Dish()->Foods()) row += food + "+";
      } else {
        row += place->Food() ? place->Food()->Type : "-";
      }
      row += " ";
    }
    return row;
  }
};

// A bowl alone is no goulash yet: the topping waits for the stew, then crowns it once.
TEST_F(PragueExtrasTest, ASmokehouseToppingCrownsAGoulashAndPassesOverABareBowl) {
  StartLevel(1, 6);
  Place("Boards/Board1")->PlaceFood("BreadBowl");
  RunScript("tap Paprika\nwait 0.5");
  EXPECT_EQ(Holding({"Boards/Board1"}), "BreadBowl ");
  ASSERT_TRUE(Place("Boards/Board1")->Combine_Place()->TryCombine("StewReady"));
  RunScript("tap Paprika\nwait 0.5\ntap Paprika\nwait 0.5");
  EXPECT_EQ(Holding({"Boards/Board1"}), "BreadBowl+StewReady+Paprika+ ");
}

// The bigger spit hands each done cake to the stand while the stand has room; the rest stay on the rod.
TEST_F(PragueExtrasTest, TheBiggerSpitSlidesDoneCakesOntoItsStandUntilTheStandIsFull) {
  StartLevel(2, 9);
  RunScript("tap Tutorial/Mask\nwait 0.5\ntap Dough\nwait 0.3\ntap Dough\nwait 0.3\ntap Dough\nwait 1");
  EXPECT_EQ(Holding({"Spits/Spit1/Spit1", "Spits/Spit1/Spit2", "Spits/Spit1/Spit3"}),
            "ChimneyRaw ChimneyRaw ChimneyRaw ");
  RunScript("wait 8");
  EXPECT_EQ(Holding({"Spits/Spit1/Stand/Stand1", "Spits/Spit1/Stand/Stand2"}), "ChimneyReady ChimneyReady ");
  const std::string rod = Holding({"Spits/Spit1/Spit1", "Spits/Spit1/Spit2", "Spits/Spit1/Spit3"});
  EXPECT_EQ(std::ranges::count(rod, '-'), 2) << rod;
  EXPECT_NE(rod.find("ChimneyReady"), std::string::npos) << "with the stand full, the last cake keeps its slot";
}

}  // namespace
