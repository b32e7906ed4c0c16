#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/utils/pool.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/kitchen_stations.h"

namespace {

/// The spice wheel, the best stove's boiling pots and a tap on the stove, in the soup kitchen as a player meets them.
class SoupKettleExtrasTest : public CookingTest {
 protected:
  void StartLevel(int level) {
    OpenGameScene(R"({"Jewel":100})");
    RunScript(Format("wait-for GameScene 60\nlevel NewYork 3 {0}\nwait 3", level));
    ASSERT_TRUE(Scenes::Find("Kitchen_NewYork_3"));
  }
  static Ref<Transform> Stations(std::string_view below) { return KitchenStations::Find(below); }
  static std::string Holding(std::initializer_list<const char*> places) { return KitchenStations::Holding(places); }
};

TEST_F(SoupKettleExtrasTest, TheSpiceWheelStandsOnlyOnDaysWithEveryTopping) {
  StartLevel(0);
  const Ref<Transform> wheel = Stations("Sources/WheelKit/SpiceWheel");
  ASSERT_TRUE(wheel);
  EXPECT_FALSE(wheel->IsActiveInHierarchy()) << "the first day has tomatoes alone";
}

// Its arrows turn the wheel and what it gives together, round past either end.
TEST_F(SoupKettleExtrasTest, TheSpiceWheelsArrowsTurnItAndWhatItGives) {
  StartLevel(14);
  RunScript("tap Tutorial/Mask\nwait 1");
  const Ref<Transform> wheel = Stations("Sources/WheelKit/SpiceWheel");
  ASSERT_TRUE(wheel && wheel->IsActiveInHierarchy());
  const Ref<Emitter_Food> emitter = wheel->Find("Disk")->GetComponent<Emitter_Food>();
  const Ref<VectorClip> clip = wheel->Find("Disk")->GetComponent<VectorClip>();
  const auto press = [&](const char* arrow) {
    wheel->Find(arrow)->GetComponent<Button>()->Click();
    RunSeconds(0.5);
  };
  EXPECT_EQ(emitter->FoodType, "Tomato");
  press("Right");
  EXPECT_EQ(std::pair(emitter->FoodType, clip->Sequence()), std::pair(std::string("Mushroom"), std::string("cw_1")));
  press("Left");
  press("Left");
  EXPECT_EQ(std::pair(emitter->FoodType, clip->Sequence()), std::pair(std::string("Herbs"), std::string("ccw_2")));
  EXPECT_FLOAT_EQ(wheel->Find("Disk")->LocalAngles().z, 120) << "the herbs, a third of the way round, at the top";
}

// Each of the best stove's pots shows what its broth does as it changes: stock simmers, ready broth boils.
TEST_F(SoupKettleExtrasTest, TheBestStovesPotsSimmerThenBoil) {
  StartLevel(14);
  const Ref<Transform> pot = Stations("Stove/Stove2/Pot1");
  ASSERT_TRUE(pot && pot->IsActiveInHierarchy());
  const Ref<VectorClip> boil = pot->Find("Boil")->GetComponent<VectorClip>();
  EXPECT_FALSE(boil->IsPlaying());
  RunScript("tap Tutorial/Mask\nwait 1\ntap Stock\nwait 0.3\ntap Stove2\nwait 0.5");
  EXPECT_EQ(boil->Sequence(), "simmer");
  RunSeconds(5.5);
  EXPECT_EQ(boil->Sequence(), "boil");
}

// The stove ladles its pots in order into the bowls that are free and leaves the rest simmering, and a pot ladles only
// into a free bowl; with every bowl taken, one tap on the stove sends burnt broth to the bin.
TEST_F(SoupKettleExtrasTest, TheStoveAndItsPotsLadleOnlyIntoFreeBowls) {
  StartLevel(14);
  RunScript("tap Tutorial/Mask\nwait 1\ntap Stock\ntap Stock\nwait 6\ntap Stove2\nwait 1");
  RunScript("tap Stock\ntap Stock\ntap Stock\ntap Stock\nwait 6\ntap Stove2\nwait 1");
  EXPECT_EQ(Holding({"Bowls/Bowl1", "Bowls/Bowl2", "Bowls/Bowl3", "Bowls/Bowl4"}), "Soup Soup Soup Soup ");
  const auto broth = {"Stove/Stove2/Pot1/Broth", "Stove/Stove2/Pot2/Broth", "Stove/Stove2/Pot3/Broth",
                      "Stove/Stove2/Pot4/Broth"};
  EXPECT_EQ(Holding(broth), "- - BrothReady BrothReady ");

  // A pot keeps its broth while every bowl holds a soup, and ladles it once one is free.
  RunScript("tap Stove2/Pot3\nwait 0.3");
  EXPECT_EQ(Holding({"Stove/Stove2/Pot3/Broth", "Stove/Stove2/Pot3/Ladle"}), "BrothReady SoupPot ");
  Stations("Bowls/Bowl1")->GetComponent<FoodPlace>()->FreePlace();
  RunScript("tap Stove2/Pot3\nwait 1");
  EXPECT_EQ(Holding({"Stove/Stove2/Pot3/Broth", "Bowls/Bowl1"}), "- Soup ");

  RunScript("wait-for Tutorial/Mask 40\nwait 1\ntap Tutorial/Mask\nwait 1");
  ASSERT_EQ(Holding(broth), "- - - BrothBurnt ");
  RunScript("tap Stove2\nwait 0.3");
  EXPECT_EQ(Holding(broth), "- - - - ");
}

}  // namespace

namespace {

class SoupKettlePrepBoardTest : public SoupKettleExtrasTest {
 protected:
  static void Press(const char* path) {
    Stations(path)->GetComponent<Button>()->Click();
    RunFrames(2);
  }
  static std::string Foods(const char* path) {
    const Ref<Dish>& dish = Stations(path)->GetComponent<FoodPlace>()->Dish();
    std::string foods;
    for (const std::string& food : dish ? dish->Foods() : std::vector<std::string>{}) foods += food + " ";
    return foods;
  }
};

TEST_F(SoupKettlePrepBoardTest, TheBoardComesWithTheCrostinisLevelOnly) {
  StartLevel(14);
  EXPECT_FALSE(Stations("PrepKit/Prep")->IsActiveInHierarchy());
}

// The board never serves: a plain slice slides to the first free plate, a slice under the grater goes to the last
// free one with its parmesan, and with every plate taken both leave the slice on the board as it is.
TEST_F(SoupKettlePrepBoardTest, TheBoardSendsItsSliceToAFreePlatePlainOrTopped) {
  StartLevel(15);
  ASSERT_TRUE(Stations("PrepKit/Prep")->IsActiveInHierarchy());
  Press("PrepKit/Prep/Grater");
  EXPECT_EQ(Holding({"PrepKit/Prep/Board", "PrepKit/Prep/Plate1", "PrepKit/Prep/Plate2"}), "- - - ")
      << "nothing to top";
  Press("PrepKit/Prep/Bread");
  EXPECT_EQ(Foods("PrepKit/Prep/Board"), "Toast ");
  Press("PrepKit/Prep/Grater");
  EXPECT_EQ(Holding({"PrepKit/Prep/Board", "PrepKit/Prep/Plate1", "PrepKit/Prep/Plate2"}), "- - Crostini ");
  EXPECT_EQ(Foods("PrepKit/Prep/Plate2"), "Toast Parmesan ");
  Press("PrepKit/Prep/Bread");
  Press("PrepKit/Prep/Board");
  EXPECT_EQ(Holding({"PrepKit/Prep/Board", "PrepKit/Prep/Plate1", "PrepKit/Prep/Plate2"}), "- Crostini Crostini ");
  EXPECT_EQ(Foods("PrepKit/Prep/Plate1"), "Toast ");

  Press("PrepKit/Prep/Bread");
  Press("PrepKit/Prep/Board");
  Press("PrepKit/Prep/Grater");
  EXPECT_EQ(Foods("PrepKit/Prep/Board"), "Toast ") << "no plate free: the slice stays bare on the board";
  EXPECT_EQ(Foods("PrepKit/Prep/Plate1") + Foods("PrepKit/Prep/Plate2"), "Toast Toast Parmesan ");
}

}  // namespace

namespace {

using SoupKettleTeaShelfTest = SoupKettleExtrasTest;

TEST_F(SoupKettleTeaShelfTest, TheShelfComesWithTheLastLevelOnly) {
  StartLevel(14);
  EXPECT_FALSE(Stations("PrepKit/TeaShelf")->IsActiveInHierarchy());
}

// A tap on the shelf takes only as many cups off the tray as it has room for; a cup taken from the shelf is replaced
// from the tray while the tray has tea, and never from nothing.
TEST_F(SoupKettleTeaShelfTest, TheShelfTakesWhatItHasRoomForAndRefillsAsCupsAreTaken) {
  StartLevel(15);
  const char* teapot = Stations("Tea/Teapot1")->IsActiveInHierarchy() ? "Tea/Teapot1" : "Tea/Teapot0";
  std::vector<Ref<FoodPlace>> tray;
  for (const char* cup : {"/Cup1", "/Cup2", "/Cup3"}) {
    const Ref<Transform> place = Stations(std::string(teapot) + cup);
    if (place) tray.push_back(place->GetComponent<FoodPlace>());
  }
  ASSERT_GE(tray.size(), 2u);
  const auto onTray = [&] {
    return std::ranges::count_if(tray, [](const Ref<FoodPlace>& cup) { return cup->IsBusy(); });
  };
  const auto shelf = [] { return Holding({"PrepKit/TeaShelf/Saucer1", "PrepKit/TeaShelf/Saucer2"}); };
  // As a customer takes it: the cup goes back to the pool, which frees its place.
  const auto take = [](const char* saucer) {
    const Ref<FoodPlace> place = Stations(saucer)->GetComponent<FoodPlace>();
    if (place->Food()) Pool::Save(place->Food());
    RunFrames(2);
  };
  const auto shown = [](const char* saucer) {
    const Ref<FoodPlace> place = Stations(saucer)->GetComponent<FoodPlace>();
    return place->Food() && place->Food()->IsActiveInHierarchy() &&
           place->Food()->GetTransform().Parent() == &place->GetTransform();
  };

  Stations("PrepKit/TeaShelf/Shelf")->GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_EQ(shelf(), "- - ") << "an empty tray gives nothing";

  tray.front()->PlaceFood("TeaReady");
  take("PrepKit/TeaShelf/Saucer1");
  EXPECT_EQ(shelf(), "- - ") << "no cup moves up before the shelf has held one";
  EXPECT_EQ(onTray(), 1);

  for (const Ref<FoodPlace>& cup : tray) cup->PlaceFood("TeaReady");
  Stations("PrepKit/TeaShelf/Shelf")->GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_EQ(shelf(), "TeaReady TeaReady ");
  EXPECT_EQ(onTray(), static_cast<long>(tray.size()) - 2);

  Stations("PrepKit/TeaShelf/Shelf")->GetComponent<Button>()->Click();
  RunFrames(2);
  EXPECT_EQ(onTray(), static_cast<long>(tray.size()) - 2) << "a full shelf takes nothing more";

  for (const Ref<FoodPlace>& cup : tray) cup->FreePlace();
  tray.front()->PlaceFood("TeaReady");
  take("PrepKit/TeaShelf/Saucer1");
  EXPECT_EQ(shelf(), "TeaReady TeaReady ") << "the cup on the tray moved up";
  EXPECT_TRUE(shown("PrepKit/TeaShelf/Saucer1")) << "the cup that moved up is not the one the pool took back";
  EXPECT_EQ(onTray(), 0);
  take("PrepKit/TeaShelf/Saucer2");
  EXPECT_EQ(shelf(), "TeaReady - ") << "with the tray empty the shelf stays short";
}

}  // namespace

namespace {

// A loaf sold from the basket makes the next loaf on the rack move up, and the loaf that moves up stays in view.
TEST_F(SoupKettleExtrasTest, ALoafSoldFromTheBasketIsReplacedByOneFromTheRackThatStaysInView) {
  StartLevel(14);
  const auto place = [](const char* path) { return Stations(path)->GetComponent<FoodPlace>(); };
  place("BreadKit/Basket/Loaf1")->PlaceFood("BreadReady");
  place("BreadKit/Basket/Loaf2")->PlaceFood("BreadReady");
  place("BreadKit/Rack/R1")->PlaceFood("BreadReady");
  RunFrames(2);
  ASSERT_EQ(Holding({"BreadKit/Rack/R1", "BreadKit/Basket/Loaf1"}), "BreadReady BreadReady ");

  Pool::Save(place("BreadKit/Basket/Loaf1")->Food());
  RunFrames(2);
  EXPECT_EQ(Holding({"BreadKit/Rack/R1", "BreadKit/Basket/Loaf1"}), "- BreadReady ");
  const Ref<Food> moved = place("BreadKit/Basket/Loaf1")->Food();
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->IsActiveInHierarchy());
  EXPECT_EQ(moved->GetTransform().Parent(), &place("BreadKit/Basket/Loaf1")->GetTransform());
}

}  // namespace

namespace {

class SoupKettlePierogiTest : public SoupKettleExtrasTest {
 protected:
  static constexpr const char* Pot = "PierogiKit/Pierogi/Pot";
  static Ref<FoodPlace> Place(const char* path) { return Stations(path)->GetComponent<FoodPlace>(); }
  static void Press(const char* path) {
    Stations(path)->GetComponent<Button>()->Click();
    RunFrames(2);
  }
  // A finger on the strainer, which both tips it and lifts what waits in the pot.
  void TapStrainer() { RunScript("tap Pierogi/Strainer\nwait 0.1"); }
  static std::string Pots() { return Holding({"PierogiKit/Pierogi/Pot/Slot1", "PierogiKit/Pierogi/Pot/Slot2"}); }
  static std::string Strained() {
    return Holding({"PierogiKit/Pierogi/Strainer/S1", "PierogiKit/Pierogi/Strainer/S2"});
  }
  static std::string Plates() {
    return Holding({"PierogiKit/Pierogi/Plates/Plate1", "PierogiKit/Pierogi/Plates/Plate2"});
  }
};

TEST_F(SoupKettlePierogiTest, ThePotComesWithThePierogisLevelOnly) {
  StartLevel(15);
  EXPECT_FALSE(Stations("PierogiKit/Pierogi")->IsActiveInHierarchy());
}

// A tap on the empty pot drops a batch, a tap while it boils adds nothing; boiled, the batch is lifted into the
// strainer, and only a tap on the strainer puts it on the plates, where customers take it from.
TEST_F(SoupKettlePierogiTest, ABatchBoilsIntoTheStrainerAndATapTipsItOntoThePlates) {
  StartLevel(16);
  ASSERT_TRUE(Stations("PierogiKit/Pierogi")->IsActiveInHierarchy());
  Press(Pot);
  EXPECT_EQ(Pots(), "PierogiRaw PierogiRaw ");
  Press(Pot);
  EXPECT_EQ(Pots(), "PierogiRaw PierogiRaw ") << "one batch at a time";
  RunScript("wait 7");
  EXPECT_EQ(Pots() + Strained() + Plates(), "- - Pierogi Pierogi - - ");
  TapStrainer();
  EXPECT_EQ(Strained() + Plates(), "- - Pierogi Pierogi ");
}

// The strainer tips only as many as the plates have room for and keeps the rest; the pot takes no batch while the
// strainer is full, and a boiled pierogi that found no room waits in the pot until a tap on the strainer makes some.
TEST_F(SoupKettlePierogiTest, TheStrainerTipsWhatThePlatesTakeAndThenLiftsWhatWaitsInThePot) {
  StartLevel(16);
  Place("PierogiKit/Pierogi/Plates/Plate1")->PlaceFood("Pierogi");
  Place("PierogiKit/Pierogi/Strainer/S1")->PlaceFood("Pierogi");
  Place("PierogiKit/Pierogi/Strainer/S2")->PlaceFood("Pierogi");
  Press(Pot);
  EXPECT_EQ(Pots(), "- - ") << "no room in the strainer: no batch";
  Place("PierogiKit/Pierogi/Pot/Slot1")->PlaceFood("Pierogi");
  RunFrames(2);
  EXPECT_EQ(Pots() + Strained(), "Pierogi - Pierogi Pierogi ");
  TapStrainer();
  EXPECT_EQ(Plates(), "Pierogi Pierogi ");
  EXPECT_EQ(Pots() + Strained(), "- - Pierogi Pierogi ") << "one tipped, and the waiting one lifted into its room";
  TapStrainer();
  EXPECT_EQ(Strained() + Plates(), "Pierogi Pierogi Pierogi Pierogi ") << "full plates take nothing";
}

// The level's first customer asks for pierogi alone, which only the pot, the strainer and the plates make: the script's
// cook drops a batch, tips the strainer and serves one.
TEST_F(SoupKettlePierogiTest, TheCookBoilsStrainsAndServesPierogi) {
  StartLevel(16);
  int sold = 0;
  const ListenerToken token =
      EventManager::Subscribe<Kitchen_SellFood>(this, [&](const Kitchen_SellFood& e) { sold += e.Type == "Pierogi"; });
  RunScript("cook 25");
  EventManager::Unsubscribe<Kitchen_SellFood>(token);
  EXPECT_GE(sold, 1);
}

}  // namespace
