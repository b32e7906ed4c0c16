/*
 * Checks that extra-content categories are handed out only for the map scene their event names,
 * first with an event passed in, then through the overloads that take no event and find none here.
 */
#include <gtest/gtest.h>

#include "cooking/state/config/extractor_extra_content_configs.h"

namespace {

namespace Extractor = Extractor_Extra_Content_Configs;

TEST(ExtractorExtraContentConfigsTest, SlotsComeOnlyFromTheEventOfTheSceneAskedFor) {
  ExtraContentEventConfig::EventInfo event;
  event.MapSceneName = "Map_Harbour";
  event.MapUpgradeInfo.emplace();
  event.MapUpgradeInfo->Categories.resize(2);
  event.MapUpgradeInfo->Categories[0].Name = "Pier";
  event.MapUpgradeInfo->Categories[1].Name = "Lighthouse";

  ASSERT_EQ(Extractor::GetCategories(&event, "Map_Harbour").size(), 2u);
  // The address must match: the answer points into the event's own vector, not at a copy.
  EXPECT_EQ(Extractor::GetCategory(&event, "Map_Harbour", "Lighthouse"), &event.MapUpgradeInfo->Categories[1]);
  EXPECT_EQ(Extractor::GetCategory(&event, "Map_Harbour", "Bridge"), nullptr);
  EXPECT_TRUE(Extractor::GetCategories(&event, "Map_Forest").empty());
  EXPECT_EQ(Extractor::GetCategory(&event, "Map_Forest", "Pier"), nullptr);

  // The scene still matches, but without upgrade info there are no categories to list.
  event.MapUpgradeInfo.reset();
  EXPECT_TRUE(Extractor::GetCategories(&event, "Map_Harbour").empty());

  // No city carries its own extra-content event in a released game.
  EXPECT_EQ(Extractor::GetCity(), nullptr);
  EXPECT_TRUE(Extractor::GetCategories("Map_Harbour").empty());
  EXPECT_EQ(Extractor::GetCategory("Map_Harbour", "Pier"), nullptr);
}

}  // namespace
