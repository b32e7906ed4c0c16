#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/ui/tasks/dish_maker.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"
#include "support/ui_test.h"

namespace {

/// Five free layers, smaller than any picture.
const char* const Maker = R"(<Object name="Maker"><DishMaker Layers="@L/*"/><Object name="L">
    <Object name="A" sprite="icons/gift" size="10"><Image enabled="false"/></Object>
    <Object name="B" sprite="icons/gift" size="10"><Image enabled="false"/></Object>
    <Object name="C" sprite="icons/gift" size="10"><Image enabled="false"/></Object>
    <Object name="D" sprite="icons/gift" size="10"><Image enabled="false"/></Object>
    <Object name="E" sprite="icons/gift" size="10"><Image enabled="false"/></Object>
  </Object></Object>)";

std::vector<std::string> DrawnBy(const DishMaker& maker) {
  std::vector<std::string> names;
  for (const Ref<Image>& layer : maker.Layers) {
    if (layer->IsEnabled()) names.emplace_back(layer->GetSprite().ShortName());
  }
  return names;
}

class DishMakerTest : public UiTest {
 protected:
  void SetUp() override {
    _maker = Spawn(Maker)->GetComponent<DishMaker>();
    _dishObject = Spawn(R"(<Object name="Burger"><DishSetup Foods="@Foods/*"/><Object name="Foods">
        <Object name="Bun"><FoodSetup Sprs="icons/like"/></Object>
        <Object name="Patty"><FoodSetup Sprs="icons/key" OverlayInDish="true" TopSprs="icons/star"/></Object>
      </Object></Object>)");
    // Bun, the patty on it, and cheese of height 20 that the order leaves out: the heights of the foods drawn add up
    // to something else, so only the left-out ones can lower the top.
    auto bun = std::make_shared<DishLayerInfo>(DishLayerInfo{.Food = "Bun", .Height = 10, .LayerIndex = 0});
    bun->Layers.push_back(
        std::make_shared<DishLayerInfo>(DishLayerInfo{.Food = "Patty", .Height = 5, .LayerIndex = 1}));
    _dish.Layers = {bun,
                    std::make_shared<DishLayerInfo>(DishLayerInfo{.Food = "Cheese", .Height = 20, .LayerIndex = 2})};
    _dish.TopFood = "Patty";
    _dish.TopImage = "Top";
    _dish.TopImageHeight = 50;
  }
  std::vector<std::string> Drawn() const { return DrawnBy(*_maker); }
  float Y(size_t layer) const { return _maker->Layers[layer]->GetTransform().AnchoredPosition().y; }

  Ref<DishMaker> _maker;
  Ref<SceneObject> _dishObject;
  DishInfo _dish;
};

TEST_F(DishMakerTest, ADishIsDrawnInLayerOrderWithItsTopLoweredByWhatTheOrderLeavesOut) {
  const RegionId region("NewYork", 1);
  _maker->ShowDish(region, _dish, _dishObject->GetComponent<DishSetup>(), {"Patty", "Bun"});
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"like", "key", "star", "star"}));
  EXPECT_FLOAT_EQ(Y(2), 50 - 20) << "the top image";
  EXPECT_FLOAT_EQ(Y(3), -20) << "the patty's overlay";

  // A second picture without freeing the layers fills only what is left.
  _maker->ShowFood(region, _dishObject->GetComponent<DishSetup>()->GetFood(region, "Bun"));
  EXPECT_EQ(Drawn().size(), 5u);
  _maker->ShowFood(region, _dishObject->GetComponent<DishSetup>()->GetFood(region, "Bun"));
  EXPECT_EQ(Drawn().size(), 5u);
  _maker->HideAll();
  EXPECT_TRUE(Drawn().empty());
}

// The top image sits right of the top food by the record's width and is lowered by every layer the order leaves
// out, nested ones too; without a top image named, or a setup for the top food, there is none.
TEST_F(DishMakerTest, TheTopImageNeedsItsNameAndFoodAndSinksByEveryLayerLeftOut) {
  const RegionId region("NewYork", 1);
  const Ref<DishSetup> setup = _dishObject->GetComponent<DishSetup>();
  setup->GetFood(region, "Patty")->Offset = {3, 4};
  _dish.TopImagewdth = 7;
  const struct {
    std::vector<std::string> foods;
    std::string topFood, topImage;
    std::vector<std::string> drawn;
    float topY;  // of the last layer drawn, when it is the top image
  } cases[] = {
      {{"Bun", "Patty"}, "Patty", "Top", {"like", "key", "star", "star"}, 0},
      {{"Bun"}, "Patty", "Top", {"like", "star"}, 4 + 50 - 5 - 20},  // the nested patty is left out as well
      {{"Bun", "Patty"}, "Patty", "", {"like", "key", "star"}, 0},
      {{"Bun", "Patty"}, "Cheese", "Top", {"like", "key", "star"}, 0},
  };
  for (const auto& c : cases) {
    _dish.TopFood = c.topFood;
    _dish.TopImage = c.topImage;
    _maker->HideAll();
    _maker->ShowDish(region, _dish, setup, c.foods);
    EXPECT_EQ(Drawn(), c.drawn) << c.foods.size() << c.topFood << c.topImage;
    if (c.drawn.size() == 4) {
      EXPECT_FLOAT_EQ(_maker->Layers[2]->GetTransform().AnchoredPosition().x, 3 + 7);
      EXPECT_FLOAT_EQ(Y(2), 4 + 50 - 20);
    }
    if (c.topY != 0) {
      EXPECT_FLOAT_EQ(_maker->Layers[1]->GetTransform().AnchoredPosition().x, 3 + 7);
      EXPECT_FLOAT_EQ(Y(1), c.topY);
    }
  }
}

// A food the record has no layer for counts as the bottom one, and foods on the same layer keep the order given.
TEST_F(DishMakerTest, FoodsOnTheSameLayerKeepTheirGivenOrder) {
  const RegionId region("NewYork", 1);
  const Ref<DishSetup> setup = _dishObject->GetComponent<DishSetup>();
  const Ref<SceneObject> sauce = Spawn(R"(<Object name="Sauce"><FoodSetup Sprs="icons/gift"/></Object>)");
  setup->Foods.push_back(sauce->GetComponent<FoodSetup>());
  _dish.TopImage.clear();
  _maker->ShowDish(region, _dish, setup, {"Patty", "Sauce", "Bun"});
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"gift", "like", "key", "star"}));
  _maker->HideAll();
  _maker->ShowDish(region, _dish, setup, {"Bun", "Patty", "Sauce"});
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"like", "gift", "key", "star"}));
}

// The template's author fills a dish's list from the foods under it; a food switched off stays out.
TEST_F(DishMakerTest, ADishListsTheActiveFoodSetupsUnderIt) {
  const Ref<SceneObject> dish = Spawn(R"(<Object name="Soup"><DishSetup/><Object name="Foods">
      <Object name="Broth"><FoodSetup/></Object>
      <Object name="Old" active="false"><FoodSetup/></Object>
      <Object name="Leek"><FoodSetup/></Object></Object></Object>)");
  const Ref<DishSetup> setup = dish->GetComponent<DishSetup>();
  ASSERT_TRUE(setup->Call("AddChildFoodSetups"));
  std::vector<std::string> names;
  for (const Ref<FoodSetup>& food : setup->Foods) names.push_back(food->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Broth", "Leek"}));
}

// A food wears its other picture only inside a dish that also holds the food its condition names.
TEST_F(DishMakerTest, AFoodBesideItsConditionsFoodTakesItsConditionsPicture) {
  const Ref<SceneObject> dish = Spawn(R"(<Object name="Burger"><DishSetup Foods="@Foods/*"/><Object name="Foods">
      <Object name="Bun"><FoodSetup Sprs="icons/like">
        <CondSprs><Item ContainsFood="Patty" LevelSprites="icons/gift"/></CondSprs></FoodSetup></Object>
      <Object name="Patty"><FoodSetup Sprs="icons/key"/></Object>
    </Object></Object>)");
  const RegionId region("NewYork", 1);
  const Ref<DishSetup> setup = dish->GetComponent<DishSetup>();
  const struct {
    std::vector<std::string> foods;
    std::vector<std::string> drawn;
  } cases[] = {{{"Bun", "Patty"}, {"gift", "key"}}, {{"Bun"}, {"like"}}};
  for (const auto& c : cases) {
    _maker->HideAll();
    _maker->ShowDish(region, _dish, setup, c.foods);
    EXPECT_EQ(Drawn(), c.drawn) << c.foods.size();
  }
  _maker->HideAll();
  _maker->ShowFood(region, setup->GetFood(region, "Bun"));
  EXPECT_EQ(Drawn(), std::vector<std::string>{"like"}) << "alone";
}

// Inside a dish a food is scaled by the dish too, and its extra foods follow it; an empty extra is a fault of the
// template, said and passed over.
TEST_F(DishMakerTest, ADishScalesItsFoodsAndDrawsEachFoodsExtrasRightAfterIt) {
  const Ref<SceneObject> dish = Spawn(R"(<Object name="Burger"><DishSetup Scale="2" Foods="@Foods/*"/>
    <Object name="Foods">
      <Object name="Bun"><FoodSetup LevelType="Oven" Sprs="icons/like" Scale="1.5" AdditionalFoods="@Seeds"/></Object>
      <Object name="Patty"><FoodSetup Sprs="icons/key"/></Object></Object>
    <Object name="Seeds"><FoodSetup Sprs="icons/star" Scale="0.5"/></Object></Object>)");
  const RegionId region("NewYork", 1);
  const Ref<DishSetup> setup = dish->GetComponent<DishSetup>();
  setup->GetFood(region, "Bun")->AdditionalFoods.push_back(nullptr);
  _maker->ShowDish(region, _dish, setup, {"Patty", "Bun"});
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"like", "star", "key"}));
  const float scales[] = {3, 1, 2};
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(_maker->Layers[i]->GetTransform().LocalScale().x, scales[i]) << i;
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("菜品为空：Oven"), std::string::npos) << errors[0];
}

// Shown alone, a food brings the kitchen's chunks of it over its own picture, each as large as its picture, kept in
// shape, and placed and scaled as the food is.
TEST_F(DishMakerTest, AFoodAloneBringsItsChunks) {
  const Ref<SceneObject> soup = Spawn(
      R"(<Object name="Soup"><FoodSetup Sprs="icons/like" Scale="1.5" Offset="5 6" Presenter_Chunk_Foods="@Chunks/*"/>
      <Object name="Chunks"><Object name="Carrot"><Presenter_Chunk_Food LevelSprites="icons/key"/></Object>
        <Object name="Leek"><Presenter_Chunk_Food LevelSprites="icons/star"/></Object></Object></Object>)");
  _maker->ShowFood(RegionId("NewYork", 1), soup->GetComponent<FoodSetup>());
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"like", "key", "star"}));
  for (size_t i = 0; i < 3; ++i) {
    const Image& layer = *_maker->Layers[i];
    EXPECT_EQ(layer.GetTransform().SizeDelta(), layer.GetSprite().Size()) << i;
    EXPECT_TRUE(layer.PreservesAspect()) << i;
    EXPECT_EQ(layer.GetTransform().AnchoredPosition(), Vector2(5, 6)) << i;
    EXPECT_FLOAT_EQ(layer.GetTransform().LocalScale().x, 1.5f) << i;
  }
}

TEST_F(DishMakerTest, TheTemplateCheckNamesEachMissingFoodAndSprite) {
  const Ref<DishSetup> setup = _dishObject->GetComponent<DishSetup>();
  EXPECT_TRUE(setup->CheckDescription("Burger"));
  EXPECT_TRUE(TakeErrors().empty());

  setup->Foods.push_back(nullptr);
  setup->GetFood(RegionId("NewYork", 1), "Patty")->TopSprs.emplace_back();
  setup->GetFood(RegionId("NewYork", 1), "Patty")->TopSprs.emplace_back();
  EXPECT_FALSE(setup->CheckDescription("Burger"));
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 3u) << "one line for each missing picture";
  for (size_t i = 0; i < 2; ++i)
    EXPECT_NE(errors[i].find("Dish Burger: Food Patty:SprTopSprss contains null sprite"), std::string::npos)
        << errors[i];
  EXPECT_NE(errors[2].find("Burger: Foods contains null FoodSetup"), std::string::npos) << errors[2];
}

// The region's upgrades pick a food's look: the upgrade its `LevelType` names picks the set, and the food's own
// upgrade (or the one `SecondLevelType` names) the picture in it.
class DishMakerLevelsTest : public CookingTest {};

TEST_F(DishMakerLevelsTest, TheRegionsUpgradesPickTheFoodsPicture) {
  StartCooking();
  const RegionId region("NewYork", 1);
  Controller_Upgrades::Instance()->DebugSetUpgrade(region, "Oven", 1);
  Controller_Upgrades::Instance()->DebugSetUpgrade(region, "Kettle", 2);
  const Ref<DishMaker> maker = Spawn(Maker)->GetComponent<DishMaker>();
  const std::string sets =
      R"(<TypeLvlSprs><Item Levels="icons/gift"/><Item Levels="icons/gift icons/like icons/key"/>)";
  const struct {
    std::string setup;
    std::vector<std::string> drawn;
  } cases[] = {
      {R"(<FoodSetup Sprs="icons/like icons/key icons/star"/>)", {"like"}},  // no upgrade named: level 0
      {R"(<FoodSetup LevelType="Oven" Sprs="icons/like icons/key icons/star"/>)", {"key"}},
      {R"(<FoodSetup LevelType="Oven" Sprs="icons/like"/>)", {"like"}},  // clamped
      {R"(<FoodSetup LevelType="Oven">)" + sets + "</TypeLvlSprs></FoodSetup>", {"key"}},
      {R"(<FoodSetup LevelType="Oven" SecondLevelType="Oven">)" + sets + "</TypeLvlSprs></FoodSetup>", {"like"}},
      // Fewer sets than the type level: nothing, whatever the plain pictures.
      {R"(<FoodSetup LevelType="Oven" Sprs="icons/star"><TypeLvlSprs><Item Levels="icons/gift"/></TypeLvlSprs>)"
       "</FoodSetup>",
       {}},
  };
  for (const auto& c : cases) {
    const Ref<SceneObject> food = Spawn("<Object name=\"Kettle\">" + c.setup + "</Object>");
    maker->HideAll();
    maker->ShowFood(region, food->GetComponent<FoodSetup>());
    EXPECT_EQ(DrawnBy(*maker), c.drawn) << c.setup;
  }

  // Past the end of its set a food shows the set's last picture, and the template's fault is logged.
  const Ref<SceneObject> shortSet = Spawn(R"(<Object name="Kettle"><FoodSetup LevelType="Oven"><TypeLvlSprs>
      <Item Levels="icons/gift"/><Item Levels="icons/gift icons/like"/></TypeLvlSprs></FoodSetup></Object>)");
  maker->HideAll();
  maker->ShowFood(region, shortSet->GetComponent<FoodSetup>());
  EXPECT_EQ(DrawnBy(*maker), std::vector<std::string>{"like"});
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ArgumentOutOfRange: Sprites_Type_Food"), std::string::npos) << errors[0];

  // Inside a dish, the condition's picture and an extra food's follow the region's upgrades too.
  const Ref<SceneObject> dish = Spawn(R"(<Object name="Burger"><DishSetup Foods="@Foods/*"/><Object name="Foods">
      <Object name="Bun"><FoodSetup LevelType="Oven" Sprs="icons/like" AdditionalFoods="@Seeds">
        <CondSprs><Item ContainsFood="Patty" LevelSprites="icons/gift icons/star"/></CondSprs></FoodSetup></Object>
      <Object name="Patty"><FoodSetup Sprs="icons/key"/></Object></Object>
    <Object name="Seeds"><FoodSetup LevelType="Kettle" Sprs="icons/gift icons/gift icons/like"/></Object></Object>)");
  maker->HideAll();
  maker->ShowDish(region, DishInfo{}, dish->GetComponent<DishSetup>(), {"Bun", "Patty"});
  EXPECT_EQ(DrawnBy(*maker), (std::vector<std::string>{"star", "like", "key"}));
}

}  // namespace
