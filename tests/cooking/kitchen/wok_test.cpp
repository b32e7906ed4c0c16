/*
 * Runs a wok through frying, topping, burning and serving, and reads its state as short strings.
 * Food set on the Fry place is the base; food offered to Top1 or Top2 stays only if the wok
 * accepts it, and is thrown out otherwise. Accepted toppings build a dish on the Made place, which
 * ApplyDish moves to a free box. Waits are a tenth of a second longer than the 2 s of frying or
 * the 6 s until burning, so that each change has surely happened when it is checked.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/wok_cooking.h"
#include "engine/scene/scene_object.h"
#include "support/kitchen_stations_test.h"

namespace {

/// Dough fries into a donut on the wok in 2 s and burns 6 s later; glaze and sugar join it from two bowls, and a
/// ringed donut goes into one of two boxes.
class WokTest : public KitchenStationsTest {
 protected:
  // The extra text lands inside the WokCooking tag, after a space, so a test can pass further
  // attributes without repeating the scene.
  void Spawn(const std::string& extra = "") {
    SpawnKitchen(R"(<Object name='Wok'><Machine_Food Type='Fryer' ForAllUpgradeLevels='true'/>
        <WokCooking FoodPlaces='@Fry @Top1 @Top2' DishPlace='@Made' ResultPlaces='@Box1 @Box2'
          IngredientsPlacers='@GlazeBowl @SugarBowl' GlowForPlacers='@Glow1 @Glow2' PlusIngredientIndicator='@Plus' )" +
                 extra + R"(/>
        <Object name='Fry'><FoodPlace/><PlaceFry/></Object>
        <Object name='Top1'><FoodPlace/></Object><Object name='Top2'><FoodPlace/></Object>
        <Object name='Made'><FoodPlace/></Object>
        <Object name='GlazeBowl'><FoodPlacer FoodType='Glaze' Places='@Top1'/></Object>
        <Object name='SugarBowl'><FoodPlacer FoodType='Sugar' Places='@Top2'/></Object>
        <Object name='Glow1' active='false'/><Object name='Glow2' active='false'/><Object name='Plus' active='false'/>
      </Object>
      <Object name='Box1'><FoodPlace DishFilter='Ring'/></Object><Object name='Box2'><FoodPlace DishFilter='Ring'/></Object>)");
    _wok = Get<WokCooking>("Wok");
  }

  // A dish takes precedence over loose food and is named by its alias; an empty place gives a
  // dash.
  std::string Holds(std::string_view place) {
    const Ref<FoodPlace> spot = Get<FoodPlace>(place);
    if (spot->Dish()) return spot->Dish()->Alias();
    return spot->Food() ? spot->Food()->Type : "-";
  }
  // Always in the order base, first topping, second topping, so "Donut Glaze -" means a glazed
  // donut with Top2 free.
  std::string Wok() { return Holds("Fry") + " " + Holds("Top1") + " " + Holds("Top2"); }
  // One digit each for the plus sign, the glaze bowl's glow and the sugar bowl's glow: "110" is
  // the plus with the glaze lit.
  std::string Lights() {
    std::string lit;
    for (const char* name : {"Plus", "Glow1", "Glow2"}) lit += Get(name)->IsActiveSelf() ? '1' : '0';
    return lit;
  }

  Ref<WokCooking> _wok;
};

TEST_F(WokTest, IngredientsStayOnlyOnAReadyBaseThatTheyTurnIntoADish) {
  Spawn();
  Get<FoodPlacer>("GlazeBowl")->TryPlaceFood();
  EXPECT_EQ(Wok(), "- - -") << "nothing fries: the glaze is thrown out";
  Get<FoodPlace>("Fry")->PlaceFood("Dough");
  Get<FoodPlacer>("GlazeBowl")->TryPlaceFood();
  EXPECT_EQ(Wok(), "Dough - -") << "the base is still raw";
  EXPECT_EQ(_wok->RawFryFood(), "Dough");

  RunSeconds(2.1);
  EXPECT_EQ(Wok(), "Donut - -");
  Get<FoodPlacer>("GlazeBowl")->TryPlaceFood();
  EXPECT_EQ(Wok(), "Dough Glaze -") << "a dish is on its way: the base fries again from raw";
  // The glaze sent the base back to raw, so it needs the full two seconds again before it is a
  // donut.
  RunSeconds(2.1);
  Get<FoodPlace>("Top2")->PlaceFood("Donut");
  EXPECT_EQ(Wok(), "Donut Glaze -") << "a second donut makes no dish";

  _wok->ApplyDish();
  EXPECT_EQ(Wok(), "- - -") << "served, the wok is clear";
  EXPECT_EQ(Holds("Box1") + " " + Holds("Made"), "Glazed -");
  // Serving must also take the used foods out of play, not just empty the places.
  EXPECT_EQ(FoodsInPlay(), 0);
}

TEST_F(WokTest, OnlyTheListedFoodsRestartTheFryingAndABurntBaseBurnsTheRest) {
  // Two settings at once: only sugar sends a ready base back to raw, and dough may join a base
  // that is still raw.
  Spawn("FoodsRestartCooking='Sugar' IngredientsForCookingProcess='Dough'");
  Get<FoodPlace>("Fry")->PlaceFood("Dough");
  Get<FoodPlace>("Top2")->PlaceFood("Dough");
  EXPECT_EQ(Wok(), "Dough - Dough") << "a food of the cooking process may join a raw base";
  Get<FoodPlace>("Top2")->FreePlace();
  RunSeconds(2.1);
  Get<FoodPlacer>("GlazeBowl")->TryPlaceFood();
  EXPECT_EQ(Wok(), "Donut Glaze -") << "glaze is not listed: the donut fries on";
  Get<FoodPlacer>("SugarBowl")->TryPlaceFood();
  EXPECT_EQ(Wok(), "Dough Glaze Sugar");
  Get<FoodPlace>("Top2")->FreePlace();
  // The sugar has just restarted the base, so it is raw and dough is accepted on Top2 in the
  // sugar's stead.
  Get<FoodPlace>("Top2")->PlaceFood("Dough");

  // 8.2 s in all, past the 2 s that make the donut and the 6 s more that burn it. The dough on
  // Top2 has become a donut meanwhile, and the glaze is unchanged.
  RunSeconds(2.1 + 6.1);
  EXPECT_EQ(Wok(), "Burnt Glaze Donut") << "what can burn burns with the base";
  _wok->ApplyDish();
  EXPECT_EQ(Holds("Box1"), "-") << "nothing burnt is served";
  Get<FoodPlace>("Fry")->FreePlace();
  EXPECT_EQ(Wok() + " " + Holds("Made"), "- - - -") << "taking the burnt base away clears the wok";
}

// A food of the cooking process joins a raw base only with enough foods in the wok besides itself.
TEST_F(WokTest, AProcessFoodJoinsARawBaseOnlyWithEnoughFoodsBesideIt) {
  Spawn("IngredientsForCookingProcess='Sugar' MinCountFoodsForAddIngeredient='2'");
  Get<FoodPlace>("Fry")->PlaceFood("Dough");
  // The food being added does not count itself: only the dough is there, which is one against the
  // two required.
  Get<FoodPlace>("Top2")->PlaceFood("Sugar");
  EXPECT_EQ(Wok(), "Dough - -") << "one food beside it, two needed";
  // Foods in this list count as present though they occupy no place, so dough and glaze now make
  // the two.
  _wok->FoodsAutoPlace = {"Glaze"};
  Get<FoodPlace>("Top2")->PlaceFood("Sugar");
  EXPECT_EQ(Wok(), "Dough - Sugar") << "the glaze counts without a place";
}

// A box that is hidden, as an upgrade's box not yet bought, takes no dish: the next one does.
TEST_F(WokTest, AServedDishGoesToTheFirstShownFreeBox) {
  Spawn();
  Get<FoodPlace>("Fry")->PlaceFood("Dough");
  RunSeconds(2.1);
  // Box1 is empty but inactive, so being free is not enough to receive a dish.
  Get<SceneObject>("Box1")->SetActive(false);
  _wok->ApplyDish();
  EXPECT_EQ(Holds("Box2") + " " + Wok(), "Plain - - -");
  EXPECT_EQ(Holds("Box1"), "-");
}

TEST_F(WokTest, TheIndicatorLightsTheBowlThatCompletesADish) {
  Spawn();
  Get<FoodPlace>("Fry")->PlaceFood("Dough");
  EXPECT_EQ(Lights(), "000") << "hidden while raw";
  RunSeconds(2.1);
  EXPECT_EQ(Lights(), "110") << "glaze, the first bowl that makes a dish";
  RunSeconds(6.1);
  EXPECT_EQ(Holds("Fry"), "Burnt");
  EXPECT_EQ(Lights(), "000") << "a burnt base lights no bowl";
  Get<FoodPlace>("Fry")->FreePlace();
  Get<FoodPlace>("Fry")->PlaceFood("Dough");
  RunSeconds(2.1);
  EXPECT_EQ(Lights(), "110") << "a fresh base lights the glaze again";
  // The glaze is listed twice to show that GetFoods drops the repeat.
  _wok->FoodsAutoPlace = {"Glaze", "Glaze"};
  EXPECT_EQ(_wok->GetFoods(), (std::vector<std::string>{"Donut", "Glaze"})) << "counted once, without a place";
  // Assigning the list does not run any of the wok's code, so the lights are worked out again by
  // an explicit call.
  _wok->TryActivateIngredientIndicators(_wok->GetFoods());
  EXPECT_EQ(Lights(), "000") << "one bowl's food is in already";
  // Emptied so that the listed glaze does not count towards the dish served below.
  _wok->FoodsAutoPlace.clear();

  Get<FoodPlace>("Box1")->PlaceFood("Sugar");
  Get<FoodPlace>("Box2")->PlaceFood("Sugar");
  Get<FoodPlace>("Box1")->FreePlace();
  const Ref<Dish> other = Cooking().TryCreateDishByName("Ring");
  other->SetupDishInfo(Cooking().DetectDish({"Donut"}), {"Donut"}, {});
  Get<FoodPlace>("Box1")->PlaceDish(other);
  Get<FoodPlace>("Box2")->FreePlace();
  Get<FoodPlace>("Box2")->PlaceDish(Cooking().TryCreateDishByName("Ring"));
  // With no free box, ApplyDish must leave everything as it is; clearing the wok here would lose
  // the player's food.
  _wok->ApplyDish();
  EXPECT_EQ(Holds("Fry"), "Donut") << "both boxes are taken: the wok keeps its food";
  EXPECT_TRUE(Get<FoodPlace>("Made")->Dish()) << "the dish waits on its own place";
}

}  // namespace
