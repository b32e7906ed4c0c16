#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/content/content_files.h"

namespace {

// The energy booster asks for every pot of the garden to grow the flower event's flower: a flower that one pot
// cannot take, or takes with no growing time, would leave the booster out of reach for the whole run.
TEST(FlowerGardenContent, EveryShippedFlowerEventsFlowerGrowsInAllTenPots) {
  std::map<std::string, nlohmann::json> pots;
  for (const auto& row : ParseJson(ContentFiles::Read("tables/ChangeableObject.json"))) {
    pots[row["Key"].get<std::string>()] = row;
  }
  int events = 0;
  for (const auto& event : ParseJson(ContentFiles::Read("tables/LobbyEvent.json"))) {
    if (!event.contains("FlowerItemKey")) continue;
    ++events;
    const auto flower = event["FlowerItemKey"].get<std::string>();
    const auto key = event["Key"].get<std::string>();
    EXPECT_GT(event.value("FlowerItemPoint", 0), 0) << key;
    for (int index = 0; index < 10; ++index) {
      const std::string pot = "Flowers_" + std::to_string(index);
      ASSERT_TRUE(pots.contains(pot)) << pot;
      const auto looks = pots[pot]["NeedItemTypes"].get<std::vector<std::string>>();
      const auto hours = pots[pot]["ItemDurations"].get<std::vector<int>>();
      const auto look = std::ranges::find(looks, flower) - looks.begin();
      ASSERT_LT(look, std::ssize(looks)) << key << " in " << pot;
      ASSERT_LT(look, std::ssize(hours)) << key << " in " << pot;
      EXPECT_GT(hours[look], 0) << key << " in " << pot;
    }
  }
  EXPECT_GT(events, 0) << "a flower event runs on the calendar";
}

}  // namespace
