#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/cook_stations.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "support/cooking_test.h"
#include "support/kitchen_stations.h"

namespace {

/// The Smokehouse's toppings, and Rosehip Garden's cake stand and pastry oven, as a player meets them.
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

class PastryOvenTest : public PragueExtrasTest {
 protected:
  static constexpr const char* Oven = "PastryKit/Pastry/Oven";
  static constexpr const char* Slot1 = "PastryKit/Pastry/Oven/Slot1";
  static constexpr const char* Slot2 = "PastryKit/Pastry/Oven/Slot2";
  static void PressOven() {
    KitchenStations::Find(Oven)->GetComponent<Button>()->Click();
    RunFrames(2);
  }
  static std::string Trays() {
    return KitchenStations::Holding({"PastryKit/Pastry/Tray1/1", "PastryKit/Pastry/Tray1/2", "PastryKit/Pastry/Tray2/1",
                                     "PastryKit/Pastry/Tray2/2"});
  }
};

TEST_F(PastryOvenTest, TheOvenComesWithItsLevelOnly) {
  StartLevel(2, 9);
  EXPECT_FALSE(KitchenStations::Find("PastryKit/Pastry")->IsActiveInHierarchy());
}

// A tap on the empty oven puts in a batch of one kind, and a tap while it bakes adds nothing; baked, the batch goes
// onto the first empty tray.
TEST_F(PastryOvenTest, ATapBakesOneKindAtATimeAndTheBatchGoesOntoAnEmptyTray) {
  StartLevel(2, 10);
  ASSERT_TRUE(KitchenStations::Find("PastryKit/Pastry")->IsActiveInHierarchy());
  PressOven();
  const std::string batch = KitchenStations::Holding({Slot1, Slot2});
  ASSERT_TRUE(batch == "ShortbreadRaw ShortbreadRaw " || batch == "CupcakeRaw CupcakeRaw ") << batch;
  PressOven();
  EXPECT_EQ(KitchenStations::Holding({Slot1, Slot2}), batch) << "one batch at a time";
  RunScript("wait 7");
  const std::string kind = batch.substr(0, batch.find("Raw"));
  EXPECT_EQ(KitchenStations::Holding({Slot1, Slot2}), "- - ");
  EXPECT_EQ(Trays(), kind + " " + kind + " - - ");
}

// A baked cake goes to the tray that holds its kind. While that tray is full the cake waits in the oven, even with
// the other tray empty, and a tap on the oven tries again. A new kind takes the empty tray. With no room on either
// tray the oven takes no new batch.
TEST_F(PastryOvenTest, ABakedCakeWaitsForTheTrayOfItsKind) {
  StartLevel(2, 10);
  Place("PastryKit/Pastry/Tray1/1")->PlaceFood("Shortbread");
  Place("PastryKit/Pastry/Tray1/2")->PlaceFood("Shortbread");
  Place(Slot1)->PlaceFood("Shortbread");
  RunFrames(2);
  EXPECT_EQ(KitchenStations::Holding({Slot1, Slot2}) + Trays(), "Shortbread - Shortbread Shortbread - - ");
  Place(Slot2)->PlaceFood("Cupcake");
  RunFrames(2);
  EXPECT_EQ(KitchenStations::Holding({Slot1, Slot2}) + Trays(), "Shortbread - Shortbread Shortbread Cupcake - ");
  Place("PastryKit/Pastry/Tray2/2")->PlaceFood("Cupcake");
  Place("PastryKit/Pastry/Tray1/1")->FreePlace();
  PressOven();
  EXPECT_EQ(KitchenStations::Holding({Slot1, Slot2}) + Trays(), "- - Shortbread Shortbread Cupcake Cupcake ")
      << "both trays full: the oven stays empty";
  Place("PastryKit/Pastry/Tray2/1")->FreePlace();
  PressOven();
  const std::string batch = KitchenStations::Holding({Slot1, Slot2});
  EXPECT_TRUE(batch == "ShortbreadRaw ShortbreadRaw " || batch == "CupcakeRaw CupcakeRaw ") << batch;
}

// With its kind's tray full and nobody wanting that kind, a baked cake would hold the oven for good. A double tap
// throws a tray cake away, and the next tap on the oven lets the waiting cake out; the script's cook picks the same
// cake to throw, and only then.
TEST_F(PastryOvenTest, ADoubleTapOnATrayCakeFreesAnOvenThatWaitsForItsTray) {
  StartLevel(2, 10);
  for (const char* path : {"PastryKit/Pastry/Tray1/1", "PastryKit/Pastry/Tray1/2", Slot1}) {
    Place(path)->PlaceFood("Cupcake");
  }
  RunFrames(2);
  ASSERT_EQ(KitchenStations::Holding({Slot1, Slot2}) + Trays(), "Cupcake - Cupcake Cupcake - - ");
  const Ref<FoodPlace> first = Place("PastryKit/Pastry/Tray1/1");
  EXPECT_EQ(CookStations::ClearBlockedTray({"Shortbread"}), Ref<Component>(first));
  EXPECT_FALSE(CookStations::ClearBlockedTray({"Shortbread", "Cupcake"})) << "someone will take a cupcake";

  const int binned = Starter_Kitchen::Instance()->CurrentState().UseTrashCount;
  for (int i = 0; i < 2; ++i) {
    first->GetComponent<Src_Tap_Selection>()->OnTap();
    RunFrames(2);
  }
  EXPECT_EQ(Starter_Kitchen::Instance()->CurrentState().UseTrashCount, binned + 1);
  EXPECT_EQ(Trays(), "- Cupcake - - ");
  PressOven();
  EXPECT_EQ(Trays(), "Cupcake Cupcake - - ") << "the waiting cake went out";
  EXPECT_NE(Place(Slot1)->Food() ? Place(Slot1)->Food()->Type : "", "Cupcake");
  EXPECT_FALSE(CookStations::ClearBlockedTray({"Shortbread"})) << "nothing waits any more";
}

}  // namespace
