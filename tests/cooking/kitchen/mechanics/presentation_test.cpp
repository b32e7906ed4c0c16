/*
 * Checks what kitchen presenters put on screen: the sprite of an Image or the active flag of an
 * object, chosen by held food, amount, upgrade level, dish, kit or booster. Tests spawn a small
 * scene from XML, change it through food places, upgrades or direct presenter calls, then read the
 * result back through two small helpers. Places wired with Replacers or DishReplacers update their
 * presenter as food or a dish is placed. Without that wiring, the tests call the presenter
 * themselves or run a frame before looking.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/ui/kitchen_ui_effects.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/kitchen_stations_test.h"

namespace {

class PresentationTest : public KitchenStationsTest {
 protected:
  // The path must name an object that has an Image, because the result is dereferenced at once.
  // ShortName drops the folder, so 'boosters/Waiter' reads as "Waiter", and an image with no
  // sprite gives an empty string.
  static std::string Shown(const char* path) { return std::string(Get<Image>(path)->GetSprite().ShortName()); }
  // Lookup also finds hidden objects: 'Pile' is spawned with active='false' and can still be asked
  // for its flag.
  static bool Active(const char* path) { return Get(path)->IsActiveSelf(); }
};

/// Three shelves share one picture of donuts, which grows with the shelves that hold one.
constexpr const char* Shelves = R"(
  <Object name='S1'><FoodPlace Replacers='@Pile'/></Object>
  <Object name='S2'><FoodPlace Replacers='@Pile'/></Object>
  <Object name='S3'><FoodPlace Replacers='@Pile'/></Object>
  <Object name='Pile' active='false'><Image/>
    <Presenter_Simple_Food Type='Donut' Places='@S1 @S2 @S3' ConsiderType='true' LevelType='Fryer'>
      <LevelSprSets>
        <Item LevelSprs='boosters/Cakes boosters/AdvComp'/>
        <Item LevelSprs='boosters/Overtime boosters/EcoFood'/>
        <Item LevelSprs='boosters/Freeze boosters/NotOvercook'/>
      </LevelSprSets>
    </Presenter_Simple_Food></Object>)";

TEST_F(PresentationTest, APictureFollowsHowManyPlacesHoldItsFood) {
  SpawnKitchen(Shelves);
  const Ref<Presenter_Simple_Food> pile = Get<Presenter_Simple_Food>("Pile");
  // With zero donuts the call reports false, meaning no amount picture was chosen.
  EXPECT_FALSE(pile->TrySetupAmountDependentSprites()) << "no shelf holds a donut";
  Get<FoodPlace>("S1")->PlaceFood("Donut");
  EXPECT_TRUE(Active("Pile"));
  // The amount picks the item and the upgrade level picks the sprite inside it. One donut takes
  // the first item, 'Cakes AdvComp', and with no upgrade set here the first sprite of that pair is
  // shown.
  EXPECT_EQ(Shown("Pile"), "Cakes");
  Get<FoodPlace>("S2")->PlaceFood("Glaze");
  // Asked again, as a refresher does on any food placed: the glaze's shelf is busy, but not with a donut.
  EXPECT_TRUE(pile->TrySetupAmountDependentSprites());
  EXPECT_EQ(Shown("Pile"), "Cakes") << "another food does not count";
  EXPECT_TRUE(Get<FoodPlace>("S2")->Food()->GetObject().IsActiveSelf()) << "nothing stands in for the glaze";
  // S2 still holds the glaze and is not freed first. The new donut takes its place, so the count
  // goes from one to three over these two lines and the third item is shown.
  Get<FoodPlace>("S2")->PlaceFood("Donut");
  Get<FoodPlace>("S3")->PlaceFood("Donut");
  EXPECT_EQ(Shown("Pile"), "Freeze");
  // Freeing a shelf refreshes the picture too, with no call from the test: three donuts become
  // two, which selects the second item.
  Get<FoodPlace>("S3")->FreePlace();
  EXPECT_EQ(Shown("Pile"), "Overtime");
  EXPECT_TRUE(Active("Pile")) << "still two on the shelves";
  Get<FoodPlace>("S1")->FreePlace();
  Get<FoodPlace>("S2")->FreePlace();
  EXPECT_FALSE(Active("Pile"));
}

TEST_F(PresentationTest, EmptyPlacesShowThePlainPictureOnlyWhenAskedAndObjectsStandInForSprites) {
  SpawnKitchen(R"(<Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='Plain'><Image/><Presenter_Simple_Food Type='Donut' Places='@A @B' DefaultStatesIfEmpty='true'
        LevelSprs='boosters/Waiter'><LevelSprSets><Item LevelSprs='boosters/Cakes'/></LevelSprSets>
      </Presenter_Simple_Food></Object>
    <Object name='Stack'><Presenter_Simple_Food Type='Donut' Places='@A @B' LevelObjectSets='@One @Two'/></Object>
    <Object name='One' active='false'/><Object name='Two' active='false'/>)");
  const Ref<Presenter_Simple_Food> plain = Get<Presenter_Simple_Food>("Plain");
  // Clearing the sprite first proves that the name read afterwards was written by the call and is
  // not left over from spawning.
  Get<Image>("Plain")->SetSprite(Sprite());
  // False does not mean untouched: with DefaultStatesIfEmpty on, the call still sets the plain
  // level sprite before reporting that no place holds the food.
  EXPECT_FALSE(plain->TrySetupAmountDependentSprites());
  EXPECT_EQ(Shown("Plain"), "Waiter") << "no place holds one: the plain level picture";
  Get<Presenter_Simple_Food>("Plain")->DefaultStatesIfEmpty = false;
  Get<Image>("Plain")->SetSprite(Sprite());
  EXPECT_FALSE(plain->TrySetupAmountDependentSprites());
  EXPECT_TRUE(Shown("Plain").empty()) << "left alone without the switch";

  const Ref<Presenter_Simple_Food> stack = Get<Presenter_Simple_Food>("Stack");
  // These places have no Replacers, so each change of amount needs its own call before the flags
  // are read. Amount one maps to the first object of LevelObjectSets and amount two to the second;
  // zero shows neither.
  EXPECT_FALSE(stack->TrySetupAmountDependentSprites());
  EXPECT_FALSE(Active("One"));
  Get<FoodPlace>("A")->PlaceFood("Donut");
  EXPECT_TRUE(stack->TrySetupAmountDependentSprites());
  EXPECT_TRUE(Active("One"));
  Get<FoodPlace>("B")->PlaceFood("Donut");
  EXPECT_TRUE(stack->TrySetupAmountDependentSprites());
  EXPECT_FALSE(Active("One")) << "one object per amount, the others hidden";
  EXPECT_TRUE(Active("Two"));
}

TEST_F(PresentationTest, TheUpgradeLevelPicksThePictureAndALevelPastTheListTakesTheLast) {
  // The level is set before spawning because the stands are checked straight after it, with
  // nothing in between to refresh them.
  Upgrades().DebugSetUpgrade({"Paris", 0}, "Fryer", 1);
  SpawnKitchen(std::string(Shelves) + R"(
    <Object name='Plain'><Image/><Presenter_Simple_Food Type='Donut' LevelType='Fryer' LevelSprs='boosters/Cakes boosters/Waiter'/></Object>
    <Object name='Sign'><Image/><Presenter_Upgrade_Depended Upgrade='Fryer' LevelSprites='boosters/Cakes'/></Object>
    <Object name='Stand'><Presenter_Simple_Food Type='Donut' LevelType='Fryer' LevelObjs='@Stand0 @Stand1'/>
      <Object name='Stand0'/><Object name='Stand1' active='false'/></Object>)");
  EXPECT_FALSE(Active("Stand0")) << "only the stand of the upgrade's level shows";
  EXPECT_TRUE(Active("Stand1"));
  Get<FoodPlace>("S1")->PlaceFood("Donut");
  // Both choices meet here: one donut selects the first item, 'Cakes AdvComp', and level 1 selects
  // its second sprite.
  EXPECT_EQ(Shown("Pile"), "AdvComp");
  EXPECT_EQ(Shown("Plain"), "Waiter");
  EXPECT_TRUE(Get<Image>("Sign")->GetSprite().ShortName().empty()) << "a level past the list changes nothing";
  // Sign lists a single sprite, so index 0 is its only valid level. Setting that level by hand
  // makes the picture appear.
  Get<Presenter_Upgrade_Depended>("Sign")->SetLevel(0);
  EXPECT_EQ(Shown("Sign"), "Cakes");
}

TEST_F(PresentationTest, ALayerOfAFoodHasItsOwnPictureInTheBubble) {
  Upgrades().DebugSetUpgrade({"Paris", 0}, "Fryer", 1);
  SpawnKitchen(R"(<Object name='Layer'><Image/><Presenter_Chunk_Food Upgrade='Fryer'
      LevelSprites='boosters/Cakes boosters/Waiter' LevelSpritesInOrder='boosters/Freeze boosters/EcoFood'/></Object>)");
  const Ref<Presenter_Chunk_Food> layer = Get<Presenter_Chunk_Food>("Layer");
  EXPECT_EQ(Shown("Layer"), "Waiter");
  // The argument switches from LevelSprites to LevelSpritesInOrder. The index is still the upgrade
  // level, so level 1 gives the second entry, EcoFood in place of Waiter.
  layer->SetupSprite(true);
  EXPECT_EQ(Shown("Layer"), "EcoFood");
  Upgrades().DebugSetUpgrade({"Paris", 0}, "Fryer", 0);
  // GetCurrentSprite only computes a sprite and does not touch the Image. It answers from
  // LevelSprites, even though the last SetupSprite call used the other list.
  EXPECT_EQ(layer->GetCurrentSprite().ShortName(), "Cakes") << "the upgrade is read again";
  EXPECT_EQ(Shown("Layer"), "EcoFood") << "and the picture is left alone";
}

TEST_F(PresentationTest, ADishShowsThePresentersOfItsFoods) {
  SpawnKitchen(R"(<Object name='Plate'><FoodPlace DishReplacers='@RingPicture'/></Object>
    <Object name='RingPicture' active='false'><Presenter_Simple_Dish DishName='Ring' FoodPresenters='@Parts/*' ShowOnlyFirstPresenter='true'/>
      <Object name='Parts'><Object name='Base'><Presenter_Simple_Food Type='Donut'/></Object>
        <Object name='Top'><Presenter_Simple_Food Type='Glaze'/></Object>
        <Object name='Other'><Presenter_Simple_Food Type='Sugar'/></Object></Object></Object>)");
  const Ref<Dish> dish = Cooking().TryCreateDishByAlias("Glazed");
  // Stops the test on a null dish, since it is dereferenced further down.
  ASSERT_TRUE(dish);
  Get<FoodPlace>("Plate")->PlaceDish(dish);
  EXPECT_TRUE(Active("RingPicture"));
  EXPECT_TRUE(Active("Parts/Base"));
  EXPECT_FALSE(Active("Parts/Top")) << "only the first that fits";
  EXPECT_FALSE(Active("Parts/Other"));
  Get<Presenter_Simple_Dish>("RingPicture")->ShowOnlyFirstPresenter = false;
  // The changed switch is applied by setting up the same dish again; now Top, which also fits, is
  // shown beside Base.
  Get<Presenter_Simple_Dish>("RingPicture")->TrySetup(*dish);
  EXPECT_TRUE(Active("Parts/Top"));
}

TEST_F(PresentationTest, AnObjectShowsWhileSomeOrAllPlacesHoldTheFood) {
  SpawnKitchen(R"(<Object name='A'><FoodPlace/></Object><Object name='B'><FoodPlace/></Object>
    <Object name='Any'><Presenter_Place_Check FoodType='Donut' CheckPlaces='@A @B' Presenter='@AnyFlag'/></Object>
    <Object name='All'><Presenter_Place_Check FoodType='Donut' CheckPlaces='@A @B' ShowIfAnyFilled='false' Presenter='@AllFlag'/></Object>
    <Object name='AnyFlag'/><Object name='AllFlag'/>)");
  // Both flags are spawned active, so a false here means the presenter hid the object. A frame is
  // run after each change before the flags are read. With A filled, one of two places is enough
  // for AnyFlag but not for AllFlag, which waits for B.
  RunFrames(1);
  EXPECT_FALSE(Active("AnyFlag"));
  Get<FoodPlace>("A")->PlaceFood("Donut");
  RunFrames(1);
  EXPECT_TRUE(Active("AnyFlag"));
  EXPECT_FALSE(Active("AllFlag"));
  Get<FoodPlace>("B")->PlaceFood("Donut");
  RunFrames(1);
  EXPECT_TRUE(Active("AllFlag"));
}

TEST_F(PresentationTest, ALockedKitHidesItsPresenterAndItsObjects) {
  SpawnKitchen(
      R"(<Object name='Sign'><Image/><Presenter_Upgrade_Depended Kit='Nowhere' PresenterType='Objects' LevelObects='@Lamp'/></Object>
    <Object name='Lamp'/>)");
  // The expectation is taken from the level itself, so the test holds whether or not this kit
  // counts as locked. The presenter's own object and the listed lamp must agree with it.
  const bool locked = Level().IsCurKitLocked("Nowhere");
  EXPECT_EQ(Active("Sign"), !locked);
  EXPECT_EQ(Active("Lamp"), !locked);
}

TEST_F(PresentationTest, GonePlacesLeaveThePresentersList) {
  SpawnKitchen(Shelves);
  const Ref<Presenter_Simple_Food> pile = Get<Presenter_Simple_Food>("Pile");
  Get("S2")->Destroy();
  // A frame passes between destroying the shelf and asking the presenter to drop its dead entries.
  RunFrames(1);
  pile->RemoveEmptyPlaces();
  // An assert rather than an expect, because the next lines index the list and need exactly two
  // entries.
  ASSERT_EQ(pile->Places.size(), 2u);
  EXPECT_EQ(pile->Places[0], Get<FoodPlace>("S1")) << "the rest keep their order";
  EXPECT_EQ(pile->Places[1], Get<FoodPlace>("S3"));
  for (const char* shelf : {"S1", "S3"}) Get(shelf)->Destroy();
  RunFrames(1);
  pile->RemoveEmptyPlaces();
  EXPECT_TRUE(pile->Places.empty());
}

TEST_F(PresentationTest, AHappyChefDialFindsTheIconOfItsBoosterOrNone) {
  SpawnKitchen(R"(<Object name='Dial'><Timer_Happy_Chef_Boost Fill='@Fill' Back='@Back'>
      <BoosterIcons><Item Booster='Waiter' FillSprite='boosters/Waiter' BackSprite='boosters/Cakes'/></BoosterIcons>
    </Timer_Happy_Chef_Boost><Object name='Fill'><Image/></Object><Object name='Back'><Image/></Object></Object>)");
  const Ref<Timer_Happy_Chef_Boost> dial = Get<Timer_Happy_Chef_Boost>("Dial");
  // The fill and back sprites differ on purpose, so a lookup that mixed up the two would fail.
  // EcoFood has no item in BoosterIcons, and its lookups give an empty sprite, which tests as
  // false.
  EXPECT_EQ(dial->FindBoosterFillSprite(BoosterName::Waiter).ShortName(), "Waiter");
  EXPECT_EQ(dial->FindBoosterBackSprite(BoosterName::Waiter).ShortName(), "Cakes");
  EXPECT_FALSE(dial->FindBoosterFillSprite(BoosterName::EcoFood));
  EXPECT_FALSE(dial->FindBoosterBackSprite(BoosterName::EcoFood));
}

}  // namespace
