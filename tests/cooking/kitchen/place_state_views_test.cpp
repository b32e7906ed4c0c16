/*
 * Checks the parts of a kitchen that change their look with what lies on its places: a highlight,
 * a shelf picture, and the scale of an item put into a place. The first two react as foods and
 * dishes are placed or freed, the highlight after a delay, so its tests run time before looking.
 * The scaling part is called directly and is checked by its numbers.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/highlight_food.h"
#include "cooking/kitchen/effects/image_state_place.h"
#include "cooking/kitchen/effects/scale_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "platform/bitmap.h"
#include "support/kitchen_stations_test.h"

namespace {

class PlaceStateViewsTest : public KitchenStationsTest {
 protected:
  // Shine is looked up by its bare name at each call. No reference is kept, because one test
  // spawns its scene anew for each case.
  bool Shown() { return Get<SceneObject>("Shine")->IsActiveSelf(); }
};

/// A highlight that donuts switch on and burnt food switches off, over two places.
struct HighlightCase {
  // Goes into DisableIfNotAnyEnableFoods. When true, a disabling food switches the highlight off
  // only if no enabling food lies on the watched places.
  bool disableOnlyWithoutEnabling;
  // Placed on P1, and the second food on P2 after it.
  const char* first;
  const char* second;
  bool shown;
};

TEST_F(PlaceStateViewsTest, AHighlightWeighsItsEnablingAndDisablingFoods) {
  // The first two cases swap the places and give the same answer, so position does not matter.
  // Burnt beats a donut while the flag is false and loses to it while true. Glaze is in neither
  // list, so beside burnt food it cannot save the highlight, and beside a donut it does no harm.
  for (const HighlightCase& c :
       {HighlightCase{false, "Burnt", "Donut", false}, HighlightCase{false, "Donut", "Burnt", false},
        HighlightCase{true, "Burnt", "Donut", true}, HighlightCase{true, "Burnt", "Glaze", false},
        HighlightCase{false, "Glaze", "Donut", true}}) {
    SpawnKitchen(std::string(R"(<Object name='Glow'><Highlight_Food Places='@P1 @P2' Highlight='@Shine'
        HighlightEnableFoods='Donut' HighlightDisableFoods='Burnt' HighlightDelay='0.5' DisableIfNotAnyEnableFoods=')") +
                 (c.disableOnlyWithoutEnabling ? "true" : "false") + R"('/><Object name='Shine'/></Object>
      <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>)");
    // Each case starts from a highlight that is on, so a false result means it was switched off
    // and not that it failed to appear. The 0.6 seconds outlast the delay of 0.5.
    Get<FoodPlace>("P2")->PlaceFood("Donut");
    RunSeconds(0.6);
    ASSERT_TRUE(Shown());
    Get<FoodPlace>("P2")->FreePlace();
    EXPECT_TRUE(Shown()) << "empty places keep it unless told otherwise";
    // The foods arrive one after the other, so in the third case burnt food lies alone until the
    // donut follows. The wait afterwards lets the delay pass again and reads the settled state.
    Get<FoodPlace>("P1")->PlaceFood(c.first);
    Get<FoodPlace>("P2")->PlaceFood(c.second);
    RunSeconds(0.6);
    EXPECT_EQ(Shown(), c.shown) << c.first << " " << c.second << " " << c.disableOnlyWithoutEnabling;
  }
}

// No HighlightDelay is given, so the component's default applies. The last step shows that it has
// passed after 1.1 seconds, which makes the 2 seconds of waiting before it long enough to expose a
// pending switch that was not cancelled.
TEST_F(PlaceStateViewsTest, AHighlightSwitchedOffWithinItsDelayNeverAppears) {
  SpawnKitchen(R"(<Object name='Glow'><Highlight_Food Places='@P1' Highlight='@Shine' HighlightEnableFoods='Donut'
      DisableIfPlacersEmpty='true'/><Object name='Shine'/></Object><Object name='P1'><FoodPlace/></Object>)");
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  RunSeconds(0.9);
  Get<FoodPlace>("P1")->FreePlace();
  RunSeconds(2);
  EXPECT_FALSE(Shown());
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  RunSeconds(1.1);
  EXPECT_TRUE(Shown());
}

// A highlight may go by dish names, tells its side effects each time it is switched on, hears only its own places,
// and does nothing at all once it is turned off.
TEST_F(PlaceStateViewsTest, AHighlightGoesByDishNamesHearsOnlyItsPlacesAndCanBeTurnedOff) {
  SpawnKitchen(R"(<Object name='Glow'><Highlight_Food Places='@P1' Highlight='@Shine' HighlightEnableFoods='Ring'
      UseDishForEnableFoods='true' HighlightDelay='0.2' DisableIfPlacersEmpty='true'/><Object name='Shine'/></Object>
    <Object name='P1'><FoodPlace/></Object><Object name='Other'><FoodPlace/></Object>)");
  const Ref<Highlight_Food> glow = Get<Highlight_Food>("Glow");
  int switched = 0;
  glow->OnHighlightActivateSideEffects.Add(glow.Get(), [&switched] { ++switched; });
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  RunSeconds(0.3);
  EXPECT_FALSE(Shown()) << "a food is no dish of that name";
  Get<FoodPlace>("P1")->FreePlace();
  // The dish is created by its alias Plain, while the highlight lists Ring, so it is the dish name
  // that is compared.
  Get<FoodPlace>("P1")->PlaceDish(Cooking().TryCreateDishByAlias("Plain"));
  RunSeconds(0.3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(switched, 1);
  // With DisableIfPlacersEmpty set, a freed place can switch the highlight off. Other is not in
  // Places, so its freeing must not.
  Get<FoodPlace>("Other")->PlaceFood("Donut");
  Get<FoodPlace>("Other")->FreePlace();
  EXPECT_TRUE(Shown()) << "another place's news is not its own";

  // Freeing P1 would hide Shine under the same option. Turned off, the component leaves Shine as
  // it last was.
  glow->IsHighlightActive = false;
  Get<FoodPlace>("P1")->FreePlace();
  RunSeconds(0.3);
  EXPECT_TRUE(Shown()) << "turned off, it no longer reacts";
  EXPECT_EQ(switched, 1);
}

// The picture index is round(pictures * busy / places) - 1. With one of two places busy, four
// pictures give round(2) - 1 = 1, or f2; with both busy, 4 - 1 = 3, or f4. Three pictures reach 3
// - 1 = 2, or f3.
TEST_F(PlaceStateViewsTest, AShelfPictureFillsWithItsBusyPlaces) {
  SpawnKitchen(R"(<Object name='Four'><Image/><Image_State_Place Placed='@P1 @P2'/></Object>
      <Object name='Three'><Image/><Image_State_Place Placed='@P1 @P2'/></Object>
      <Object name='P1'><FoodPlace/></Object><Object name='P2'><FoodPlace/></Object>)");
  // Blank bitmaps are enough, since the pictures are told apart by name.
  const auto sprites = [](std::initializer_list<const char*> names) {
    std::vector<Sprite> list;
    for (const char* name : names) list.push_back(Sprite::FromBitmap(Bitmap(4, 4), name));
    return list;
  };
  Get<Image_State_Place>("Four")->FillingState = sprites({"f1", "f2", "f3", "f4"});
  Get<Image_State_Place>("Three")->FillingState = sprites({"f1", "f2", "f3"});
  Get<Image_State_Place>("Three")->FreeState = sprites({"free"}).front();
  // The pictures are set after the scene was spawned, so the first state is asked for by hand.
  // Later changes follow from placing food.
  Get<Image_State_Place>("Four")->ChangeState();
  Get<Image_State_Place>("Three")->ChangeState();
  const auto picture = [](const char* shelf) {
    const Ref<Image> image = Get<Image>(shelf);
    return image->IsEnabled() ? std::string(image->GetSprite().ShortName()) : "off";
  };
  // With no busy place the index would be -1. The free picture is shown instead, and a shelf
  // without one has its image disabled.
  EXPECT_EQ(picture("Four") + " " + picture("Three"), "off free");
  Get<FoodPlace>("P1")->PlaceFood("Donut");
  EXPECT_EQ(picture("Four") + " " + picture("Three"), "f2 f2") << "round(2) - 1 and round(1.5) - 1";
  Get<FoodPlace>("P2")->PlaceFood("Donut");
  EXPECT_EQ(picture("Four") + " " + picture("Three"), "f4 f3");
}

TEST_F(PlaceStateViewsTest, AnItemIsFittedIntoThePlaceByTheMeanOfTheTwoRatios) {
  SpawnKitchen(R"(<Object name='Bin' size='100 100'><ScalePlace/></Object>)");
  const Ref<ScalePlace> bin = Get<ScalePlace>("Bin");
  // The place is 100 by 100, so the ratios are 100 / 200 = 0.5 and 100 / 100 = 1, with a mean of
  // 0.75. A width of 0 has no ratio, which is why the next case falls back to 1.
  EXPECT_FLOAT_EQ(bin->CalculateScale({0, 0, 200, 100}), 0.75f);
  EXPECT_FLOAT_EQ(bin->CalculateScale({0, 0, 0, 100}), 1) << "a flat item keeps its size";

  const Ref<Dish> ring = Cooking().TryCreateDishByName("Ring");
  // The dish's own 50 by 50 would give a scale of 2. The visible 200 by 100 layer decides instead,
  // giving 0.75, and the hidden 400 by 400 layer would have pulled it down to 0.25.
  ring->GetTransform().SetSize({50, 50});
  ring->ChildImages[1]->GetObject().SetActive(true);
  ring->ChildImages[1]->GetTransform().SetSize({200, 100});
  ring->ChildImages[2]->GetTransform().SetSize({400, 400});
  bin->PlaceDish(ring);
  EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().x, 0.75f) << "the hidden layer does not count";
  EXPECT_EQ(ring->GetTransform().Parent(), Ref<Transform>(&bin->GetTransform()));

  // A food is fitted by its own rectangle and put where the place is.
  const Ref<Food> donut = Cooking().CreateFoodByType("Donut");
  // The ratios are 100 / 50 = 2 and 100 / 200 = 0.5, so the scale is 1.25. An item can thus grow
  // and still stick out on one side.
  donut->GetTransform().SetSize({50, 200});
  bin->PlaceFood(donut);
  EXPECT_FLOAT_EQ(donut->GetTransform().LocalScale().x, (2 + 0.5f) / 2);
  EXPECT_FLOAT_EQ(donut->GetTransform().LocalScale().z, 0);
  EXPECT_EQ(donut->GetTransform().Parent(), Ref<Transform>(&bin->GetTransform()));
  EXPECT_NEAR(donut->GetTransform().Position().x, bin->GetTransform().Position().x, 0.01f);
}

}  // namespace
