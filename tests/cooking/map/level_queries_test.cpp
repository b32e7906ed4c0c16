#include <cstdint>

#include "base/random.h"
#include "cooking/map/handlers/handler_city_map.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/flow/controller_map.h"
#include "support/campaign_test.h"

namespace {

class LevelQueriesTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    StartCampaign();
  }
  /// Without them no level of the bistro counts as one to play next.
  void BuyBistroUpgrades() {
    GiveGold(1000);
    for (const char* upgrade : {"Patty", "Grill", "Grill"}) ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, upgrade));
  }
};

TEST_F(LevelQueriesTest, ARegionWalkStaysInItsRegionAndACityWalkInItsCity) {
  const auto inNextRegion = [](const LevelId& level) { return level.RegionId().RegionIndex() == 1; };
  const auto inRome = [](const LevelId& level) { return level.RegionId().CityName() == "Rome"; };
  EXPECT_FALSE(Helper_Level::FindRegionLevel(_bistro, inNextRegion).IsExists());
  EXPECT_EQ(Helper_Level::FindCityLevel("Paris", inNextRegion), Paris(1, 0));
  EXPECT_FALSE(Helper_Level::FindCityLevel("Paris", inRome).IsExists());
  EXPECT_FALSE(Helper_Level::FindCityRandLevel("Paris", inRome).IsExists());
}

TEST_F(LevelQueriesTest, ALevelIsIncompleteBeforeItsFirstTierAndRecommendedForOneOrTwo) {
  BuyBistroUpgrades();
  const LevelId level = Paris(0, 0);
  const struct {
    bool incomplete, recommended;
  } expected[] = {{true, false}, {false, true}, {false, true}, {false, false}};
  for (int tiers = 0; tiers < 4; ++tiers) {
    SCOPED_TRACE(tiers);
    if (tiers > 0) Win(level);
    EXPECT_EQ(Helper_Level::IsWantedIncompleteLevel(level), expected[tiers].incomplete);
    EXPECT_EQ(Helper_Level::IsWantedRecommendedLevel(level, false), expected[tiers].recommended);
  }
}

// The seeded game replays only while every search draws exactly as often as it did.
TEST_F(LevelQueriesTest, ALevelFoundByAnEarlierRuleDrawsNothingFromChance) {
  BuyBistroUpgrades();
  Random::Seed(7);
  const uint64_t untouched = Random::NextBits();
  Random::Seed(7);
  EXPECT_EQ(Helper_Level::FindMarathonLevel("Paris"), Paris(0, 0));
  EXPECT_EQ(Random::NextBits(), untouched);
  Random::Seed(7);
  EXPECT_EQ(Helper_Level::FindRandIncompleteLevelId("Paris"), Paris(0, 0));
  EXPECT_NE(Random::NextBits(), untouched) << "a random search draws";
}

TEST_F(LevelQueriesTest, TheRegistryFallsBackToTheCityMapAndAnswersForMissingEvents) {
  for (const char* scene : {"Map", "GameScene", "NoSuchScene"}) {
    EXPECT_FALSE(Handler_Map_Level::GetForScene(scene).IsCustomMap()) << scene;
  }
  EXPECT_EQ(Handler_Map_Level::GetForScene("ExtraMap_Basic").LevelType(), LevelType::ExtraMap);
  EXPECT_EQ(Handler_Map_Level::GetForScene("ExtraMap_FoodCourt").LevelType(), LevelType::FoodCourt);
  EXPECT_EQ(Handler_Map_Level::GetForScene("extramap_basic").LevelType(), LevelType::Normal);

  EXPECT_EQ(MapHandler::GetEventProgress(LevelType::Normal), -1);
  EXPECT_EQ(MapHandler::GetCustomMapProgress(LevelType::Normal), 0);
  EXPECT_EQ(MapHandler::GetNextImmortality(LevelType::Normal), 0);
  const RewardInfo reward = MapHandler::GetNextReward(LevelType::Normal);
  EXPECT_EQ(reward.Price.CityName, "Paris");
  EXPECT_EQ(reward.Price.Gold, 0);
  EXPECT_FALSE(MapHandler::TryGoToCustomMap(LevelType::Diner));
}

TEST_F(LevelQueriesTest, TheCityMapIsActiveWhileItHasACityAndNamesTheCity) {
  EXPECT_FALSE(MapHandler::Active());
  EXPECT_EQ(CityHelper::CurCityName(), "");
  Controller_Map::Instance()->SetCurCityName("Paris");
  ASSERT_TRUE(MapHandler::Active());
  EXPECT_FALSE(MapHandler::IsCustomMap());
  EXPECT_EQ(CityHelper::CurCityName(), "Paris");
  EXPECT_EQ(MapHandler::Active()->GetCurRegion(2), RegionId("Paris", 2));
}

TEST_F(LevelQueriesTest, AnUpgradeIsExpectedFromTheLevelItIsRecommendedFor) {
  // The grill's first step carries no recommendation, its second one is recommended from the fourth level on.
  const struct {
    int level;
    const char* upgrade;
    int expected;
  } cases[] = {{0, "Patty", 0}, {1, "Patty", 1}, {3, "Patty", 1}, {2, "Grill", 0}, {3, "Grill", 1}};
  for (const auto& [level, upgrade, expected] : cases) {
    SCOPED_TRACE(Format("{0} at {1}", upgrade, level));
    EXPECT_EQ(Handler_City_Map::GetRecomUpgradeLevel(Paris(0, level), upgrade), expected);
    EXPECT_EQ(Handler_Level::GetExpectedUpgradeLevel(Paris(0, level), upgrade), expected);
  }
}

TEST_F(LevelQueriesTest, AGrindLevelNeverCostsALife) {
  const LevelId grind = Controller_Grind::Instance()->GetLevelId(_bistro);
  ASSERT_TRUE(grind.IsGrindLevel());
  EXPECT_FALSE(Handler_Level::CanLoseLive(grind));
  EXPECT_TRUE(Handler_Level::CanLoseLive(Paris(0, 0)));
}

TEST_F(LevelQueriesTest, EachEventMapHandlerGivesItsOwnFixedAnswers) {
  const struct {
    LevelType type;
    int priority;
    bool bundleSubset, stakesLife;
  } cases[] = {{LevelType::ExtraMap, 1, true, false},
               {LevelType::FoodCourt, 1, true, true},
               {LevelType::ExtraContent, 3, false, false},
               {LevelType::LargeFT, 1, true, false},
               {LevelType::Diner, 2, true, false}};
  ASSERT_EQ(Handler_Map_Level::CustomMapHandlers().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [type, priority, bundleSubset, stakesLife] = cases[i];
    SCOPED_TRACE(static_cast<int>(type));
    const Handler_Base_Custom_Map* handler = Handler_Map_Level::CustomMapHandlers()[i];
    ASSERT_EQ(handler, MapHandler::GetCustomMapHandler(type)) << "registered in this order";
    EXPECT_EQ(handler->LevelType(), type);
    EXPECT_TRUE(handler->IsCustomMap());
    EXPECT_EQ(handler->StartWindowPriority(), priority);
    EXPECT_EQ(handler->UseBundleSubsetForRegions(), bundleSubset);
    // Only the food court stakes a life on any level; the others on none or only on an existing main-road level.
    EXPECT_EQ(handler->CanLoseLive(LevelId::Empty()), stakesLife);
    EXPECT_EQ(Handler_Map_Level::GetHandler_Level(type), static_cast<const IHandler_Level*>(handler));
  }
  EXPECT_EQ(MapHandler::GetCustomMapHandler(LevelType::Diner)->GetCustomMapMusic(), AudioEvent::DinerMusic);
  EXPECT_EQ(MapHandler::GetCustomMapHandler(LevelType::FoodCourt)->CurCityName(), "");
  EXPECT_FALSE(MapHandler::GetCustomMapHandler(LevelType::FoodCourt)->GetCurrentEventRegionInfo());
  EXPECT_FALSE(MapHandler::GetCustomMapHandler(LevelType::Normal));
}

}  // namespace
