#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/state/flow/controller_scenes.h"
#include "framework/enums/enum_factory.h"

namespace {

using enum SceneTypes;

TEST(SceneNamesTest, MapsAndKitchensShareACommonSceneByTheirNamesAlone) {
  const std::pair<SceneTypes, const char*> cases[] = {
      {Map_Paris, "Map_Common"},
      {ExtraMap_Christmas, "Map_Common"},
      {Kitchen_Paris_0, "Kitchen_Common"},
      {Kitchen_Casablanca_0, "Kitchen_Common"},
      {Upgrades_Paris_1, ""},
      {GameScene, ""},
      {Loading_ExtraMap_Basic, ""},
      {Map, ""},
      {Kitchen, ""},
  };
  for (const auto& [scene, common] : cases)
    EXPECT_EQ(Controller_Scenes::FindCommonSceneName(scene), common) << EnumName(scene);
  EXPECT_EQ(Controller_Scenes::GetLoadingSceneName(LoadingTypes::ExtraMap_Basic), "Loading_ExtraMap_Basic");
  EXPECT_EQ(Controller_Scenes::GetLoadingSceneName(Controller_Scenes::DefaultLoadingTypes), "Loading_NewYork");
}

TEST(SceneNamesTest, TheNumbersThatSavesAndConfigsKnowStayPut) {
  EXPECT_EQ(static_cast<int>(Loading), 4);
  EXPECT_EQ(static_cast<int>(Map), 130);
  EXPECT_EQ(static_cast<int>(Kitchen), 166);
  EXPECT_EQ(static_cast<int>(Upgrades), 311);
  EXPECT_EQ(static_cast<int>(Upgrades_Singapore_2), 417);
  EXPECT_EQ(static_cast<int>(LoadingTypes::Alps), 30);
  EXPECT_EQ(static_cast<int>(LoadingTypes::ExtraMap_Basic), 35);
  EXPECT_EQ(static_cast<int>(LoadingTypes::ExtraMap_FoodCourt), 37);
  EXPECT_EQ(static_cast<int>(LoadingTypes::ExtraMap_PartnerEvent), 80);
}

TEST(SceneNamesTest, TheCouscousKitchenAndItsUpgradesGoByTheNamesThatTheirCityAndRegionMake) {
  // A level or an upgrade scene of a region is found by composing its name; a name of its own would start nothing.
  EXPECT_EQ(EnumFactory<SceneTypes>::TryParse(Format("Kitchen_{0}_{1}", "Casablanca", 0)), Kitchen_Casablanca_0);
  EXPECT_EQ(EnumFactory<SceneTypes>::TryParse(Format("Upgrades_{0}_{1}", "Casablanca", 0)), Upgrades_Casablanca_0);
  EXPECT_EQ(static_cast<int>(Kitchen_Casablanca_0), 207);
  EXPECT_EQ(static_cast<int>(Upgrades_Casablanca_0), 352);
}

}  // namespace
