#include <cstdint>

#include "base/random.h"
#include "cooking/kitchen/ui/window_replay.h"
#include "cooking/map/handlers/handler_city_map.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/cache_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/ui/windows/window_system.h"
#include "engine/scene/scenes.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/regional/cook_star.h"
#include "lobby/ui/widgets/notification.h"
#include "support/campaign_test.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "support/forwarding_bundles.h"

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

// Without a map starter no road can be told open, so a town's level to play skips the furthest open one and the
// unplayed ones for a level worth another tier.
TEST_F(LevelQueriesTest, WithoutAMapStarterATownsLevelIsOneWorthAnotherTier) {
  BuyBistroUpgrades();
  Win(Paris(0, 0));
  ASSERT_EQ(Controller_Progress::Instance()->UnlockedMaxLevelId(), Paris(0, 1));
  EXPECT_EQ(Helper_Level::FindLevel("Paris"), Paris(0, 0));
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
  // Between runs the large truck and the diner keep their own maps, which are not the city map's.
  EXPECT_EQ(Handler_Map_Level::GetForScene("ExtraMap_LargeFT").LevelType(), LevelType::LargeFT);
  EXPECT_EQ(Handler_Map_Level::GetForScene("ExtraMap_Diner").LevelType(), LevelType::Diner);

  EXPECT_EQ(MapHandler::GetEventProgress(LevelType::Normal), -1);
  EXPECT_EQ(MapHandler::GetCustomMapProgress(LevelType::Normal), 0);
  EXPECT_EQ(MapHandler::GetNextImmortality(LevelType::Normal), 0);
  EXPECT_EQ(MapHandler::GetCurEventName(LevelType::Normal), std::nullopt) << "no event, so no name at all";
  EXPECT_EQ(MapHandler::GetCurEventName(LevelType::Diner), "") << "an event with no run has an empty name";
  EXPECT_EQ(MapHandler::GetLastEventName(LevelType::Normal), "");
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

// An event map's scene is told by its name's prefix, underscore and all.
TEST_F(LevelQueriesTest, AnEventMapsSceneIsToldByItsPrefix) {
  for (const auto& [scene, isEventMap] : {std::pair{"ExtraMap_Test", true}, {"ExtraMapTest", false}, {"Map", false}}) {
    AddFile(std::string(scene) + ".scene.xml", "<Scene/>");
    Scenes::LoadNow(scene);
    EXPECT_EQ(MapHelper::IsExtraMap(), isEventMap) << scene;
  }
}

// A map scene starts its map only when that map is not open already.
TEST_F(LevelQueriesTest, StartingTheMapOfAScenePassesOverAMapAlreadyOpen) {
  int loads = 0;
  const ListenerToken token =
      EventManager::Subscribe<Map_StartLoading>(this, [&](const Map_StartLoading&) { ++loads; });
  Controller_Map::Instance()->SetCurCityName("Paris");
  MapHandler::TryStartMap("Map");
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(TakeErrors().empty());
  Controller_Map::Instance()->SetCurCityName("");
  MapHandler::TryStartMap("Map");
  EventManager::Unsubscribe<Map_StartLoading>(token);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(MapHandler::Active());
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

// The testers' upgrade cheats make up whatever gold a step lacks, and stop at each item's last step.
TEST_F(LevelQueriesTest, TheUpgradeCheatsPayWhatTheBalanceLacksAndStopAtTheLastStep) {
  const auto levels = [this] {
    return std::pair(Upgrades().GetUpgradeLevel(_bistro, "Patty"), Upgrades().GetUpgradeLevel(_bistro, "Grill"));
  };
  GiveGold(40);
  Configs::Current().EnableDebugGUI = false;
  MapStarter::ForceUpgradeAll(_bistro);
  EXPECT_FALSE(MapStarter::IsUpgradeAny(_bistro)) << "only behind the testers' gate";
  Configs::Current().EnableDebugGUI = true;
  FakeAnalytics& analytics = FakeAnalytics::Install();
  MapStarter::ForceUpgradeAll(_bistro);  // the patty's 30 from the balance, the grill's 50 made up
  EXPECT_EQ(levels(), std::pair(1, 1));
  EXPECT_EQ(Balance().GetGold("Paris"), 10);
  // The made-up gold is told apart from gold a player earned.
  const std::string calls = analytics.Take();
  EXPECT_NE(calls.find("obtain change_num=50 change_before=10 change_after=60 change_reason=UpgradeByCheat"),
            std::string::npos)
      << calls;
  EXPECT_EQ(calls.find("obtain change_num=30"), std::string::npos) << "the patty needed no gold: " << calls;
  EXPECT_TRUE(MapStarter::IsUpgradeAny(_bistro));
  EXPECT_TRUE(MapStarter::CanUpgradeAny(_bistro));

  MapStarter::UpgradeAll(_bistro);
  EXPECT_EQ(levels(), std::pair(1, 2)) << "the patty has no second step";
  EXPECT_FALSE(MapStarter::CanUpgradeAny(_bistro));
  MapStarter::ForceUpgrade(_bistro, "Grill");
  EXPECT_EQ(levels(), std::pair(1, 2));
  EXPECT_EQ(Balance().GetGold("Paris"), 10) << "nothing is made up for a step that is not there";
  EXPECT_FALSE(MapStarter::CanUpgradeAny(RegionId("Atlantis", 0)));
  EXPECT_FALSE(MapStarter::IsUpgradeAny(RegionId("Atlantis", 0)));
}

// The testers' shortcuts: lives to the top one at a time and nothing at the top, the cakes alone or every booster
// to none, and half an hour without losing lives.
TEST_F(LevelQueriesTest, TheLifeAndBoosterCheatsFillAndEmptyWhatTheySay) {
  Controller_Lives& lives = *Controller_Lives::Instance();
  lives.DropLive();
  lives.DropLive();
  MapStarter::RestoreAllLives();
  EXPECT_EQ(lives.Lives(), Controller_Lives::MaxLives());
  MapStarter::RestoreAllLives();
  EXPECT_EQ(lives.Lives(), Controller_Lives::MaxLives());

  Boosters().AddBooster(BoosterName::Cakes, 7);
  Boosters().AddBooster(BoosterName::EcoFood, 3);
  const int eco = Boosters().GetBoosterCount(BoosterName::EcoFood);
  MapStarter::LoseAllCupcakes();
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::Cakes), 0);
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::EcoFood), eco);
  MapStarter::LoseAllBoosters();
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::EcoFood), 0);

  MapStarter::AddImmortality();
  EXPECT_NEAR(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 30, 0.1);
  // Shown as the event maps show theirs: a heart from where the camera looks.
  const std::deque<Holder_Reward>& shown = Helper_Collect::Instance().Holders();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front().Type, RewardType::ExtraMap);
  EXPECT_TRUE(shown.front().HasImmortality);
  EXPECT_EQ(shown.front().FromCamera, Holder_Reward::Camera::Map);
}

TEST_F(LevelQueriesTest, AnOwnedUpgradeIsExpectedEvenBeforeItsRecommendedLevel) {
  Upgrades().DebugSetUpgrade(_bistro, "Grill", 2);
  EXPECT_EQ(Handler_Level::GetExpectedUpgradeLevel(Paris(0, 0), "Grill"), 2);
}

// The life staked at the start comes back only for a win of a level that could cost one.
TEST_F(LevelQueriesTest, AGrindLevelNeverCostsALifeAndOnlyAWinGivesTheStakedOneBack) {
  const LevelId grind = Controller_Grind::Instance()->GetLevelId(_bistro);
  ASSERT_TRUE(grind.IsGrindLevel());
  EXPECT_FALSE(Handler_Level::CanLoseLive(grind));
  EXPECT_TRUE(Handler_Level::CanLoseLive(Paris(0, 0)));

  Controller_Lives& lives = *Controller_Lives::Instance();
  lives.DropLive();
  const int staked = lives.Lives();
  Handler_Level::ResetLevelState(Paris(0, 0), false);
  EXPECT_EQ(lives.Lives(), staked) << "a loss";
  Handler_Level::ResetLevelState(grind, true);
  EXPECT_EQ(lives.Lives(), staked) << "a grind level staked none";
  Handler_Level::ResetLevelState(Paris(0, 0), true);
  EXPECT_EQ(lives.Lives(), staked + 1);

  // An immortal player stakes nothing on a level.
  Controller_Immortality::Instance()->TryAddImmortality(30);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  EXPECT_FALSE(Handler_Level::CanLoseLive(Paris(0, 0)));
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

class EarnMoreTest : public CampaignTest {
 protected:
  /// Wins the bistro's first level and buys the upgrades that open its grind level, then starts that level.
  Controller_Grind& StartGrind() {
    Controller_Grind& grind = *Controller_Grind::Instance();
    Win(Paris(0, 0));
    GiveGold(1000);
    for (const char* upgrade : {"Patty", "Grill", "Grill"}) EXPECT_TRUE(Upgrades().TryUpgrade(_bistro, upgrade));
    EXPECT_TRUE(grind.IsGrindLevelUnlocked(_bistro));
    grind.StartGrindLevel(_bistro);
    return grind;
  }
};

// The upgrades scene offers the region's grind level before any other, once its city has woken it.
TEST_F(EarnMoreTest, TheGrindLevelComesFirstOnceItsCityIsReady) {
  StartCampaign(R"(<grind enabled='true' wait='6000'><min_price real='2'/><max_price real='12'/>
    <sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  Controller_Grind& grind = StartGrind();
  ASSERT_FALSE(grind.IsGrindCityReady("Paris"));
  EXPECT_EQ(Helper_Level::FindEarnMoreLevelId(_bistro), Paris(0, 1)) << "its city is still resting";

  Skip(TimeSpan::FromMinutes(101));
  RunFrames(5);
  ASSERT_TRUE(grind.IsGrindCityReady("Paris"));
  EXPECT_EQ(Helper_Level::FindEarnMoreLevelId(_bistro), grind.GetLevelId(_bistro));
}

// A town's dot on the region popup's list is lit while one of its grind levels is open and the town awake.
TEST_F(EarnMoreTest, ATownsGrindDotIsLitOnlyWhileAnOpenGrindLevelIsAwake) {
  StartCampaign(R"(<grind enabled='true' wait='6000'><min_price real='2'/><max_price real='12'/>
    <sublevel><target type='dishes' count='1'/></sublevel></grind>)");
  const Ref<GrindRedDot> dot =
      Spawn("<Object name='Dot'><UINotification/><GrindRedDot Dot='@.'/></Object>")->GetComponent<GrindRedDot>();
  const auto lit = [] { return NotificaionController::Instance().Find("root/Paris").Value(); };
  dot->SetInit("Paris");
  EXPECT_FALSE(lit()) << "no grind level open";
  Controller_Grind& grind = StartGrind();
  dot->SetRedDot();
  EXPECT_FALSE(lit()) << "its town is resting";
  Skip(TimeSpan::FromMinutes(101));
  RunFrames(5);
  ASSERT_TRUE(grind.IsGrindCityReady("Paris"));
  EventManager::Fire(Grind_StateChange{_bistro});
  EXPECT_TRUE(lit()) << "the grind state's news lights it";
  grind.StartGrindLevel(_bistro);
  ASSERT_FALSE(grind.IsGrindCityReady("Paris"));
  EXPECT_FALSE(lit()) << "a grind level played sends its town to rest, and that news puts the dot out";
}

/// Bundles that are all still to be fetched: no window that lives in one is ready.
class UnfetchedBundles final : public ForwardingBundles {
 public:
  using ForwardingBundles::ForwardingBundles;
  bool IsTagDownloaded(BundleTag) override { return false; }
  bool IsBundleDownloaded(const std::string&) override { return false; }
};

// The lose window's replay button plays the level again at once only where a replay window can come up and the
// level's map lets a lost level be played again from its window.
TEST_F(LevelQueriesTest, ALevelIsReplayedAtOnceOnlyWhereTheMapAllowsAndTheReplayWindowIsReady) {
  const RegionId event("LarkHollow", 0);
  const struct {
    LevelId level;
    bool instant;
  } cases[] = {{Paris(0, 1), true},
               {Controller_Grind::Instance()->GetLevelId(_bistro), false},
               {{event, 2, LevelType::Diner}, true},
               {{event, 2, LevelType::FoodCourt}, true},
               {{event, 2, LevelType::ExtraContent}, true},
               {{event, 2, LevelType::ExtraContent, "Lane", 1}, false},
               {{event, 2, LevelType::ExtraMap}, false},
               {{event, 2, LevelType::LargeFT}, false}};
  for (const auto& [level, instant] : cases)
    EXPECT_EQ(Helper_Level::CanReplayLevelInstant(level), instant) << level.ToString();

  Context_Cooking::Instance().Windows->Reinit(
      MakeRef<UnfetchedBundles>(Ref<IBundlesLoader>(&Context_Cooking::Instance().BundleLoader())));
  ASSERT_FALSE(ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Replay>()));
  for (const auto& [level, instant] : cases)
    EXPECT_FALSE(Helper_Level::CanReplayLevelInstant(level)) << level.ToString();
  Context_Cooking::Instance().ReinitManager_Window();
}

// A window kept in the cache opens without its bundle, so it stays ready once that bundle is gone.
TEST_F(LevelQueriesTest, ACachedReplayWindowIsReadyWithoutItsBundle) {
  Window_System& windows = *Context_Cooking::Instance().Windows;
  windows.Manager->PrepareForSceneLoading();
  RunSeconds(1.5);
  ASSERT_TRUE(windows.Cache->Contains("Window_Replay"));
  const auto offline = MakeRef<Loader_Window_Content>(
      MakeRef<UnfetchedBundles>(Ref<IBundlesLoader>(&Context_Cooking::Instance().BundleLoader())), windows.Setup,
      windows.Cache);
  EXPECT_TRUE(offline->IsWindowReady(WindowClass::Of<Window_Replay>()));
  offline->Destroy();
}

using CurrentCityTest = CookingTest;

// Without a map, the town of an upgrades screen comes before the town of a level being played.
TEST_F(CurrentCityTest, AnUpgradesScreensTownComesBeforeALevels) {
  StartCooking();
  Controller_Level::Instance()->SetDebugCurSubLevelId({"Prague", 0, 0, 0});
  ASSERT_FALSE(MapHandler::Active());
  EXPECT_EQ(CityHelper::CurCityName(), "Prague");
  Controller_Upgrades::Instance()->StartUpgrades(LevelId("NewYork", 0, 0));
  ASSERT_TRUE(Controller_Upgrades::Instance()->IsUpgradesActive());
  EXPECT_EQ(CityHelper::CurCityName(), "NewYork");
  TakeErrors();
}

}  // namespace
