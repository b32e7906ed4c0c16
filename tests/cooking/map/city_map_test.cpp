#include <algorithm>
#include <string>
#include <vector>

#include "base/frame_time.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/map/grind_level.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/level.h"
#include "cooking/map/level_locks.h"
#include "cooking/map/manager_replay.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/searcher_recommendation.h"
#include "cooking/map/world/bigboard_booster.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/button_map_end.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/effect_billboard_reward.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/map/world/event_map_animations.h"
#include "cooking/map/world/map_ambient.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_base_window.h"
#include "cooking/ui/window_events/event_continue_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/ui/windows/window_system.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/lifecycle.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/purchase_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/forwarding_bundles.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/cooking/utility_aspect.h"

namespace {

/// Paris as its map shows it: the bistro's cafe, two levels, the billboard, two more, then the next cafe and its two.
class CityMapTest : public CampaignTest {
 protected:
  static constexpr const char* Node = R"(<Object><Image/>
    <Level RegionIndex='{0}' LevelIndex='{1}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/>
    <Object name='Content'><Content_Level/></Object></Object>)";

  void OpenParis(const std::string& defs = {}) {
    StartCampaign(defs);
    Controller_Map::Instance()->SetCurCityName("Paris");
  }

  void SpawnRoad() {
    _cafes = {Spawn("<Object><Cafe RegionIndex='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Cafe>(),
              Spawn("<Object><Cafe RegionIndex='1'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Cafe>()};
    _billboard =
        Spawn("<Object><Billboard Index='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
    TakeErrors();  // the billboard has none of its pictures here
    for (const auto& [region, level] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}) {
      Spawn(Format(Node, region, level));
    }
    RunFrames(2);
    _lock.Init();
  }

  /// Paris's six levels from x 3000 on, a camera over them, and the restaurants given.
  void SpawnParisRoad(const std::string& cafes) {
    std::string nodes;
    for (const auto& [region, level, x] :
         {std::tuple{0, 0, 3000}, {0, 1, 3300}, {0, 2, 3600}, {0, 3, 3900}, {1, 0, 4200}, {1, 1, 4500}}) {
      nodes += Format(R"(<Object anchor="left" at="{2} 0" size="100"><Image/>
        <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
        <Object name="Content"><Content_Level/></Object></Object>)",
                      region, level, x);
    }
    Spawn(R"(<Object name="Rig">
      <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
      <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
        <Controller_Camera_Scroll Content="@."/><HitArea/>)" +
          cafes + nodes + "</Object></Object>");
    RunFrames(2);
  }

  std::vector<RoadLockerState> States() const {
    std::vector<RoadLockerState> states;
    for (const Ref<Locker_Levels_Road>& locker : _lock.Lockers()) states.push_back(locker->LockState());
    return states;
  }

  std::vector<Ref<Cafe>> _cafes;
  Ref<Billboard> _billboard;
  Controller_Levels_Lock _lock;
};

// The map's way back to the lobby leaves it with no current town, so that the next way in starts from the lobby's.
TEST_F(CityMapTest, TheLobbyButtonLeavesTheMapWithNoCurrentTown) {
  OpenParis();
  const Ref<Button_Dorrlune> home =
      Spawn("<Object><Button/><Button_Dorrlune/></Object>")->GetComponent<Button_Dorrlune>();
  RunFrames(2);
  home->GetComponent<Button>()->Click();
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "");
  RunFrames(5);
  TakeErrors();  // this bare campaign names no bundles for the loading screen
}

TEST_F(CityMapTest, LockersTakeTheirLevelsAndFollowTheOneBefore) {
  OpenParis();
  SpawnRoad();
  ASSERT_EQ(_lock.Lockers().size(), 3u);
  EXPECT_EQ(_lock.Lockers()[0], Ref<Locker_Levels_Road>(_cafes[0].Get()));
  EXPECT_EQ(_lock.Lockers()[1], Ref<Locker_Levels_Road>(_billboard.Get()));
  EXPECT_EQ(_cafes[0]->Levels.size(), 2u);  // up to and with the billboard's own level
  EXPECT_EQ(_billboard->Levels.size(), 2u);
  EXPECT_EQ(_cafes[1]->Levels.size(), 2u);
  // A new player: the first is open whatever the progress, and the keys of its levels are still to be won.
  EXPECT_EQ(States(), (std::vector{RoadLockerState::Opened, RoadLockerState::Available, RoadLockerState::Closed}));
  EXPECT_TRUE(_lock.IsLevelBillboardOpened(Paris(0, 2)));
  EXPECT_FALSE(_lock.IsLevelBillboardOpened(Paris(1, 0)));
  EXPECT_FALSE(_billboard->Levels[0]->IsActiveSelf());
}

TEST_F(CityMapTest, TheFoodCourtsLevelsAreThoseInSightListedByTheirPlace) {
  OpenParis();
  for (const auto& [region, level] : {std::pair{1, 0}, {0, 1}, {0, 0}, {1, 1}}) Spawn(Format(Node, region, level));
  RunFrames(2);
  MapStarter::FindLevelById(Paris(1, 1))->SetActive(false);
  EXPECT_EQ(Helper_Level::FindLevelsForFoodCourt(), (std::vector{Paris(0, 0), Paris(0, 1), Paris(1, 0)}))
      << "a node out of sight is no level of the map";
  TakeErrors();
}

TEST_F(CityMapTest, TheBillboardFindersGoByTheLevelABillboardGuards) {
  OpenParis();
  SpawnRoad();
  // Listed first and with the lower index, but guarding no level.
  const Ref<Billboard> bare =
      Spawn("<Object><Billboard Index='-1'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
  TakeErrors();
  ASSERT_TRUE(_billboard->Level);
  ASSERT_FALSE(bare->Level);
  const LevelId guarded = _billboard->Level->GetLevelId();
  EXPECT_EQ(MapStarter::FindFirstBillboard(), _billboard);
  EXPECT_EQ(MapStarter::FindNextBillboardForLevel(Paris(0, 0)), _billboard);
  EXPECT_EQ(MapStarter::FindNextBillboardForLevel(guarded), _billboard);
  EXPECT_FALSE(MapStarter::FindNextBillboardForLevel(Paris(1, 0)));
  EXPECT_EQ(MapStarter::FindBillboardForLevel(_billboard->Levels.back()->GetLevelId()), _billboard);
  EXPECT_FALSE(MapStarter::FindBillboardForLevel(Paris(0, 0)));
  EXPECT_FALSE(MapStarter::FindBillboardForLevel(Paris(1, 1)));
  EXPECT_EQ(MapStarter::FindBillboardByIndex(-1), bare);

  // A restaurant goes by its region: a level behind the billboard still has the bistro's, and leads to the next.
  EXPECT_EQ(MapStarter::FindCafeForLevel(_billboard->Levels.back()->GetLevelId()), _cafes[0]);
  EXPECT_EQ(MapStarter::FindNextCafeForLevel(Paris(0, 3)), _cafes[1]);
  EXPECT_EQ(MapStarter::FindCafeForLevel(Paris(1, 1)), _cafes[1]);
  EXPECT_FALSE(MapStarter::FindNextCafeForLevel(Paris(1, 1)));

  // With one more further on, the nearest ahead wins, whichever is listed first.
  const Ref<Billboard> later =
      Spawn("<Object><Billboard Index='1'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
  TakeErrors();
  later->Level = _cafes[1]->Levels.back();
  ASSERT_EQ(later->Level->GetLevelId(), Paris(1, 1));
  EXPECT_EQ(MapStarter::FindFirstBillboard(), _billboard);
  EXPECT_EQ(MapStarter::FindNextBillboardForLevel(Paris(0, 0)), _billboard);
  EXPECT_EQ(MapStarter::FindNextBillboardForLevel(Paris(1, 0)), later);
  EXPECT_EQ(MapStarter::FindNextBillboardForLevel(Paris(1, 1)), later);
}

// The map's other pieces are found by what they hold, and none is made up when the map lacks one.
TEST_F(CityMapTest, TheGrindNodeBoosterBoardAndEndSignAreFoundByWhatTheyHold) {
  OpenParis("<grind enabled='true'><sublevel><target type='dishes' count='1'/></sublevel></grind>");
  EXPECT_FALSE(MapStarter::FindLevelById(Paris(0, 0))) << "no node registered";
  EXPECT_FALSE(MapStarter::FindButton_Map_End());
  const Ref<GrindLevel> grind = Spawn("<Object><GrindLevel RegionIndex='0'/></Object>")->GetComponent<GrindLevel>();
  const auto board = [this](BoosterName booster) {
    const Ref<Bigboard_Booster> found =
        Spawn(R"(<Object use="cooking/map/bigboard_booster"/>)")->GetComponent<Bigboard_Booster>();
    found->Booster = booster;
    return found;
  };
  const Ref<Bigboard_Booster> waiter = board(BoosterName::Waiter), eco = board(BoosterName::EcoFood);
  const Ref<Button_Map_End> end =
      Spawn(R"(<Object><Button_Map_End EndIndicator="@Done"/><Object name="Done" active="false"/></Object>)")
          ->GetComponent<Button_Map_End>();
  RunFrames(2);
  TakeErrors();  // the grind node has no timer here
  EXPECT_EQ(MapStarter::FindGrindLevelById(grind->GetLevelId()), grind);
  EXPECT_FALSE(MapStarter::FindGrindLevelById(LevelId(RegionId("Paris", 1), 0, LevelType::Grind)));
  EXPECT_FALSE(MapStarter::FindGrindLevelById(Paris(0, 0))) << "a campaign level is no grind node";
  EXPECT_FALSE(MapStarter::FindLevelById(grind->GetLevelId())) << "nor a grind node a campaign level";
  EXPECT_EQ(MapStarter::FindBigboard_Booster(BoosterName::EcoFood), eco);
  EXPECT_EQ(MapStarter::FindBigboard_Booster(BoosterName::Waiter), waiter);
  EXPECT_FALSE(MapStarter::FindBigboard_Booster(BoosterName::Cakes));
  EXPECT_EQ(MapStarter::FindButton_Map_End(), end);
}

// A won key flies from its level's node to the billboard ahead, its curve raised 40 above the midpoint; with no
// billboard ahead, nothing of the flight stays on the map.
TEST_F(CityMapTest, AWonKeyFliesFromItsNodeToTheBillboardAhead) {
  OpenParis();
  SpawnRoad();
  const Ref<MapStarter> starter =
      Spawn("<Object><MapStarter RecommendationEffect='cooking/map/key_flight'/></Object>")->GetComponent<MapStarter>();
  RunFrames(2);
  const Ref<::Level> node = MapStarter::FindLevelById(Paris(0, 1));
  ASSERT_TRUE(node && starter);
  node->GetTransform().SetPosition({-300, 100, 0});
  _billboard->GetTransform().SetPosition({500, -60, 0});

  starter->ShowRecommendationEffect(Paris(0, 1));
  const Ref<SceneObject> key = SceneObject::Find("KeyFlight");
  ASSERT_TRUE(key);
  const Ref<Controller_Bezier> flight = key->GetComponent<Controller_Bezier>();
  ASSERT_TRUE(flight);
  EXPECT_EQ(flight->StartPnt, (Vector3{-300, 100, 0}));
  EXPECT_EQ(flight->EndPnt, (Vector3{500, -60, 0}));
  EXPECT_EQ(flight->MiddlePnt, (Vector3{100, 60, 0}));
  RunSeconds(3);
  EXPECT_FALSE(SceneObject::Find("KeyFlight")) << "the flight ends";

  starter->ShowRecommendationEffect(Paris(1, 1));
  RunFrames(1);
  EXPECT_FALSE(SceneObject::Find("KeyFlight")) << "no billboard ahead of the last region";
  TakeErrors();  // the tests' own starter came first, and Paris has no start-up bundle here
}

// A recommended win's key waits for the windows that close over the map, and flies once, as the last one goes.
TEST_F(CityMapTest, ARecommendedWinsKeyFliesOnceTheLastWindowHasClosed) {
  OpenParis();
  SpawnRoad();
  const Ref<MapStarter> starter =
      Spawn("<Object><MapStarter RecommendationEffect='cooking/map/key_flight'/></Object>")->GetComponent<MapStarter>();
  RunFrames(2);
  Campaign().ApplyFinishLevel(Paris(0, 1), {}, true, false, 0, 0, false);
  starter->OpenWindow_Lives();
  RunFrames(60);
  ASSERT_TRUE(Manager_Window::Instance().HasWindows());
  EventManager::Fire(Map_WinLevel{Paris(0, 1), false});
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(1);
  EXPECT_FALSE(SceneObject::Find("KeyFlight")) << "a win without a new recommendation flies no key";

  starter->OpenWindow_Lives();
  RunFrames(60);
  EventManager::Fire(Map_WinLevel{Paris(0, 1), true});
  EventManager::Fire(Window_Hide{});
  EXPECT_FALSE(SceneObject::Find("KeyFlight")) << "a window is still open";
  Manager_Window::Instance().TryToHideAllWindows();
  RunFrames(30);
  EXPECT_TRUE(SceneObject::Find("KeyFlight"));
  RunSeconds(3);
  EventManager::Fire(Window_Hide{});
  RunFrames(1);
  EXPECT_FALSE(SceneObject::Find("KeyFlight")) << "once";
  TakeErrors();
}

TEST_F(CityMapTest, TheLockerAfterWonKeysWaitsToBeOpenedAndRemembersIt) {
  OpenParis();
  Win(Paris(0, 0), 2);
  Win(Paris(0, 1), 2);
  SpawnRoad();
  EXPECT_EQ(States(), (std::vector{RoadLockerState::Opened, RoadLockerState::ReadyToOpen, RoadLockerState::Available}));

  _cafes[1]->SetLockState(RoadLockerState::Opened);  // not the watched one
  EXPECT_EQ(Campaign().LastOpenedRoadLocker(), -1);
  _billboard->TryOpenWindow();
  EXPECT_EQ(_billboard->LockState(), RoadLockerState::Opened);
  EXPECT_EQ(Campaign().LastOpenedRoadLocker(), 1);
  EXPECT_TRUE(_billboard->Levels[0]->IsActiveSelf());
}

// A billboard shows its state: the lock only while closed, the boxes while they wait and while they are unboxed, the
// star plate once it is ready or open, and it stops taps from reaching the road until it is open. Left ready at the
// start, it opens by itself three seconds on; one still waiting for its keys opens no window by itself.
TEST_F(CityMapTest, ABillboardShowsItsStateAndOpensByItselfOnlyWhenReady) {
  OpenParis(R"(<tutorials><tutorial name="BillboardLesson"><step event="open_billboard"/></tutorial></tutorials>)");
  SpawnRoad();
  ASSERT_EQ(_billboard->LockState(), RoadLockerState::Available);
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("BillboardLesson");
  RunSeconds(3.2);
  EXPECT_TRUE(Controller_Tutorial::Instance()->IsTutorialActive())
      << "waiting for its keys, it opens nothing by itself";

  _billboard->Locked = Spawn("<Object><Image/></Object>")->GetComponent<Image>();
  _billboard->Boxes = &Spawn("<Object name='Pack'/>")->GetTransform();
  _billboard->Star = Spawn(
                         "<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/>"
                         "</Object>")
                         ->GetComponent<Star_Billboard>();
  // Lock, boxes, plate, blocks taps.
  const auto shows = [&](RoadLockerState state) {
    _billboard->SetLockState(state);
    std::string seen;
    seen += _billboard->Locked->IsEnabled() ? 'L' : '-';
    seen += _billboard->Boxes->GetObject().IsActiveSelf() ? 'B' : '-';
    seen += _billboard->Star->GetObject().IsActiveSelf() ? 'S' : '-';
    seen += _billboard->GetComponent<CanvasGroup>()->BlocksRaycasts() ? 'T' : '-';
    return seen;
  };
  EXPECT_EQ(shows(RoadLockerState::Closed), "L--T");
  EXPECT_EQ(shows(RoadLockerState::Available), "-B-T");
  EXPECT_EQ(shows(RoadLockerState::ReadyToOpen), "-BST");
  EXPECT_EQ(shows(RoadLockerState::Opened), "-BS-") << "the boxes stay while they are unboxed";
  EXPECT_EQ(shows(RoadLockerState::Opened), "--S-");

  // A tap on one waiting for its keys tells the lesson.
  _billboard->SetLockState(RoadLockerState::Available);
  _billboard->TryOpenWindow();
  EXPECT_FALSE(Controller_Tutorial::Instance()->IsTutorialActive());
  TakeErrors();
}

// The stars window's hint: the stretch's levels that lack the tier jump one after another, from 0.6 s, 0.1 s apart.
TEST_F(CityMapTest, TheStretchsUnfinishedLevelsJumpOneAfterAnother) {
  OpenParis();
  SpawnRoad();
  ASSERT_EQ(_billboard->Levels.size(), 2u);
  for (const Ref<::Level>& level : _billboard->Levels) level->SetActive(true);
  RunFrames(1);
  const auto height = [&](int i) { return _billboard->Levels[i]->GetComponent<Image>()->GetTransform().Position().y; };
  const float first = height(0), second = height(1);
  _billboard->TryShowJumpAnimForLevels(0);
  RunSeconds(0.58);
  EXPECT_EQ(height(0), first);
  RunSeconds(0.07);
  EXPECT_GT(height(0), first) << "the first is off at 0.6 s";
  EXPECT_EQ(height(1), second) << "the second waits for 0.7 s";
  RunSeconds(0.1);
  EXPECT_GT(height(1), second);
  TakeErrors();
}

// A billboard that turns ready brings its level into view.
TEST_F(CityMapTest, ABillboardReadyToOpenBringsItsLevelIntoView) {
  OpenParis();
  SpawnParisRoad(
      R"(<Object anchor="left" at="3750 0"><Billboard Index='0'/><Effect_Unboxing_Levels_On_Map/></Object>)");
  TakeErrors();  // the billboard has none of its pictures here
  _lock.Init();
  const Ref<Billboard> billboard = FindComponent<Billboard>();
  ASSERT_TRUE(billboard && billboard->Level);
  RunFrames(1);
  const float before = Scroll_Camera::Instance()->PositionX();
  const float level = Scroll_Camera::Instance()->ClampPositionX(billboard->Level->GetTransform().Position().x);
  ASSERT_GT(std::abs(level - before), 100);
  billboard->SetLockState(RoadLockerState::ReadyToOpen);
  RunFrames(2);
  EXPECT_NEAR(Scroll_Camera::Instance()->PositionX(), level, 1);
  TakeErrors();
}

TEST_F(CityMapTest, AReadyBillboardOpensByItselfThreeSecondsOn) {
  OpenParis();
  Win(Paris(0, 0), 2);
  Win(Paris(0, 1), 2);
  SpawnRoad();
  ASSERT_EQ(_billboard->LockState(), RoadLockerState::ReadyToOpen);
  RunSeconds(2.8);
  EXPECT_EQ(_billboard->LockState(), RoadLockerState::ReadyToOpen);
  RunSeconds(0.4);
  EXPECT_EQ(_billboard->LockState(), RoadLockerState::Opened);
  TakeErrors();
}

// A ready billboard without an unboxing opens at a tap all the same, and its plate keeps taking taps.
TEST_F(CityMapTest, AReadyBillboardWithoutAnUnboxingOpensAtATap) {
  OpenParis();
  const Ref<Billboard> plain = Spawn("<Object><Billboard Index='3'/></Object>")->GetComponent<Billboard>();
  plain->Star = Spawn(
                    "<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/>"
                    "</Object>")
                    ->GetComponent<Star_Billboard>();
  TakeErrors();
  plain->SetLockState(RoadLockerState::ReadyToOpen);
  plain->TryOpenWindow();
  EXPECT_EQ(plain->LockState(), RoadLockerState::Opened);
  EXPECT_TRUE(plain->Star->WindowEnabled);
}

// With an unboxing, the plate takes no tap for the three seconds of it, then takes taps again.
TEST_F(CityMapTest, ABillboardsPlateRestsWhileItsBoxesAreUnpacked) {
  OpenParis();
  SpawnRoad();
  _billboard->Star = Spawn(
                         "<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/>"
                         "</Object>")
                         ->GetComponent<Star_Billboard>();
  _billboard->SetLockState(RoadLockerState::ReadyToOpen);
  _billboard->TryOpenWindow();
  EXPECT_FALSE(_billboard->Star->WindowEnabled);
  RunSeconds(3.2);
  EXPECT_TRUE(_billboard->Star->WindowEnabled);
  TakeErrors();
}

// Only the billboard before New York's seventeenth level tells that the level is unlocked, once its boxes are
// unpacked and its plate takes taps again.
TEST_F(CityMapTest, TheBillboardBeforeNewYorksSeventeenthLevelReportsItUnlockedOnceUnpacked) {
  AddCity("NewYork", Region(10, "") + Region(8, ""));
  OpenParis();
  Controller_Map::Instance()->SetCurCityName("NewYork");
  const std::vector<std::string>& placements = Controller_Statistics::Instance()->RecentPlacements();
  for (const auto& [level, reported] : {std::pair{5, true}, {4, false}, {6, false}}) {
    SCOPED_TRACE(level);
    const Ref<Billboard> billboard =
        Spawn("<Object><Billboard Index='1'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
    billboard->Level = Spawn(Format(Node, 1, level))->GetComponent<::Level>();
    billboard->Star = Spawn(
                          "<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/>"
                          "</Object>")
                          ->GetComponent<Star_Billboard>();
    TakeErrors();
    RunFrames(2);
    billboard->SetLockState(RoadLockerState::ReadyToOpen);
    billboard->TryOpenWindow();
    const auto unlocked = [&] { return std::ranges::count(placements, "Level_17_unlocked"); };
    const auto before = unlocked();
    RunSeconds(2.8);
    EXPECT_EQ(unlocked(), before) << "still unpacking";
    RunSeconds(0.4);
    EXPECT_EQ(unlocked(), before + (reported ? 1 : 0));
    billboard->GetObject().Destroy();
    RunFrames(1);
  }
  TakeErrors();
}

TEST_F(CityMapTest, ARoadPieceGrowsInAfterItsLockerOpens) {
  OpenParis();
  const Ref<SceneObject> cafe = Spawn(R"(<Object><Cafe RegionIndex='0'/>
    <Object name='Balloons'><Road_Activateble_From_Level LockerShow='@..' ShowWaitTime='1'/></Object></Object>)");
  TakeErrors();  // the cafe has none of its pictures here
  RunFrames(2);
  const Ref<SceneObject> balloons = Get("Balloons");
  EXPECT_FALSE(balloons->IsActiveSelf());
  cafe->GetComponent<Cafe>()->SetLockState(RoadLockerState::Opened);
  EXPECT_TRUE(balloons->IsActiveSelf());
  RunSeconds(0.9);
  EXPECT_EQ(balloons->GetTransform().LocalScale().x, 0) << "still waiting";
  RunSeconds(0.7);
  EXPECT_EQ(balloons->GetTransform().LocalScale().x, 1);
  cafe->GetComponent<Cafe>()->SetLockState(RoadLockerState::Closed);
  EXPECT_FALSE(balloons->IsActiveSelf());
  TakeErrors();
}

// As the map starts, the first played level still short of its key is ringed: at once when the furthest level lies
// behind another locker, and only once that level has been played when both share one.
TEST_F(CityMapTest, TheFirstPlayedLevelShortOfItsKeyIsRingedAsTheMapStarts) {
  const auto ringed = [this](const std::vector<LevelId>& won) {
    OpenParis();
    for (const LevelId& level : won) Win(level);
    _cafes = {Spawn("<Object><Cafe RegionIndex='0'/></Object>")->GetComponent<Cafe>(),
              Spawn("<Object><Cafe RegionIndex='1'/></Object>")->GetComponent<Cafe>()};
    Spawn("<Object><Billboard Index='0'/></Object>");
    TakeErrors();  // the lockers have none of their pictures here
    for (const auto& [region, level] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}) {
      Spawn(Format(R"(<Object name="Node{0}{1}"><Image/>
        <Level RegionIndex="{0}" LevelIndex="{1}" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
        <Object name="Content"><Content_Level RecomAnimation="@Ring"/><Object name="Ring" active="false"/></Object>
        </Object>)",
                   region, level));
    }
    RunFrames(2);
    Controller_Levels_Lock lock;
    lock.Init();
    std::vector<std::string> rings;
    for (const auto& [region, level] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}) {
      if (Get(Format("Node{0}{1}/Content/Ring", region, level))->IsActiveSelf())
        rings.push_back(Format("{0}{1}", region, level));
    }
    for (const Ref<::Level>& node : ::Level::Instances()) node->GetObject().Destroy();
    for (const Ref<Locker_Levels_Road>& locker : lock.Lockers()) locker->GetObject().Destroy();
    RunFrames(1);
    TakeErrors();
    return rings;
  };
  EXPECT_EQ(ringed({Paris(0, 0), Paris(0, 1)}), std::vector<std::string>{"00"})
      << "the furthest level is past the sign";
  EXPECT_EQ(ringed({Paris(0, 0)}), std::vector<std::string>{}) << "the furthest level, beside it, is not played yet";
}

// A road piece whose locker is already open as the map starts simply stays shown: it grows in only when it appears.
TEST_F(CityMapTest, ARoadPieceOfALockerOpenAtStartStaysAsItIs) {
  OpenParis();
  const Ref<Cafe> cafe = Spawn(R"(<Object><Cafe RegionIndex='0'/>
    <Object name='Balloons'><Road_Activateble_From_Level LockerShow='@..'/></Object></Object>)")
                             ->GetComponent<Cafe>();
  TakeErrors();  // the cafe has none of its pictures here
  cafe->SetLockState(RoadLockerState::Opened);
  RunFrames(2);
  EXPECT_TRUE(Get("Balloons")->IsActiveSelf());
  EXPECT_EQ(Get("Balloons")->GetTransform().LocalScale().x, 1);
  TakeErrors();
}

// Missing configuration is logged and the road goes on: a billboard the town has no record of guards no level, and a
// town the configs do not know deals out no levels.
TEST_F(CityMapTest, MissingConfigurationIsLoggedAndTheRoadGoesOn) {
  OpenParis();
  const Ref<Billboard> stray = Spawn("<Object><Billboard Index='9'/></Object>")->GetComponent<Billboard>();
  RunFrames(2);
  TakeErrors();  // the billboard has none of its pictures here
  const auto logged = [this](const std::string& text) {
    const std::vector<std::string> errors = TakeErrors();
    return std::ranges::any_of(errors, [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  Controller_Levels_Lock lock;
  lock.Init();
  EXPECT_FALSE(stray->Level);
  EXPECT_TRUE(logged("GetBillboardLevel: no billboard for ('Paris', 9)"));
  Controller_Map::Instance()->SetCurCityName("Atlantis");
  lock.Init();
  EXPECT_TRUE(logged("SetupLevelsLockers: invalid city: 'Atlantis'"));
  EXPECT_TRUE(stray->Levels.empty());
}

TEST_F(CityMapTest, AnOpenedLockerAndAnotherCityStayOpen) {
  OpenParis();
  Campaign().SetLastOpenedRoadLocker(1);
  SpawnRoad();
  EXPECT_EQ(States(), (std::vector{RoadLockerState::Opened, RoadLockerState::Opened, RoadLockerState::Available}));
}

TEST_F(CityMapTest, ACityBehindThePlayerIsOpenAllAlong) {
  OpenParis();
  for (const LevelId& level : {Paris(0, 0), Paris(0, 1), Paris(0, 2), Paris(0, 3), Paris(1, 0), Paris(1, 1)})
    Win(level);
  ASSERT_EQ(Campaign().MaxCityName(), "Rome");
  SpawnRoad();
  EXPECT_EQ(States(), (std::vector{RoadLockerState::Opened, RoadLockerState::Opened, RoadLockerState::Opened}));
}

TEST_F(CityMapTest, UnboxingARoadWithoutLevelsFinishesAtOnce) {
  OpenParis();
  const Ref<Cafe> cafe =
      Spawn("<Object><Cafe RegionIndex='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Cafe>();
  RunFrames(2);
  cafe->SetLockState(RoadLockerState::ReadyToOpen);
  int finished = 0;
  const ListenerToken token = EventManager::Subscribe<UnboxingEffect_Finish>(this, [&](const UnboxingEffect_Finish& e) {
    finished += e.Effect == cafe->GetComponent<Effect_Unboxing_Levels_On_Map>();
  });
  cafe->TryOpen();
  RunSeconds(1.2);
  EventManager::Unsubscribe<UnboxingEffect_Finish>(token);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(cafe->LockState(), RoadLockerState::Opened);
}

// A road still to be earned stays as it is; an opened one hides its levels and sends them out one every 0.3 s,
// each landing after its second in the air, and finishes 1.3 s after the last one left.
// A level of the town's own node throws off its gold dust as it is unpacked, and the dust is gone once it is out.
// Every node carries the five overlays, the event's bricks among them.
TEST_F(CityMapTest, ANodeCarriesEveryOverlay) {
  OpenParis();
  Spawn(R"(<Object name="First" use="cooking/map/level_node" region="0" level="0"/>)");
  RunFrames(2);
  const Ref<Content_Level> content = Get<Content_Level>("First/Content");
  EXPECT_TRUE(content->Recommendation && content->GoldDust && content->Animation && content->RecomAnimation &&
              content->ExtraLevelPoints);
  TakeErrors();
}

TEST_F(CityMapTest, AnUnpackedLevelThrowsOffItsGoldDust) {
  OpenParis();
  const Ref<Cafe> cafe =
      Spawn("<Object><Cafe RegionIndex='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Cafe>();
  TakeErrors();  // the cafe has none of its pictures here
  Spawn(R"(<Object name="First" use="cooking/map/level_node" region="0" level="0"/>)");
  RunFrames(2);
  _lock.Init();
  ASSERT_FALSE(cafe->Levels.empty());
  const Ref<SceneObject> dust = Get("First/Content/GoldDust");
  EXPECT_FALSE(dust->IsActiveSelf());
  cafe->GetComponent<Effect_Unboxing_Levels_On_Map>()->BeginUnboxing();
  bool thrown = false;
  for (int frame = 0; frame < 240; ++frame) {
    RunFrames(1);
    thrown = thrown || dust->IsActiveSelf();
  }
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(dust->IsActiveSelf());
  TakeErrors();
}

TEST_F(CityMapTest, OnlyAnOpenedRoadUnboxesAndItsLevelsLeaveOneAfterAnother) {
  OpenParis();
  SpawnRoad();
  ASSERT_EQ(States()[0], RoadLockerState::Opened);
  ASSERT_EQ(States()[1], RoadLockerState::Available);
  std::vector<const Effect_Unboxing_Levels_On_Map*> finished;
  const ListenerToken token = EventManager::Subscribe<UnboxingEffect_Finish>(
      this, [&](const UnboxingEffect_Finish& e) { finished.push_back(e.Effect.Get()); });
  const auto alpha = [](const Ref<::Level>& level) { return level->CachedCanvasGroup()->Alpha(); };

  _billboard->GetComponent<Effect_Unboxing_Levels_On_Map>()->BeginUnboxing();
  RunSeconds(4);
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(alpha(_billboard->Levels[0]), 1) << "its levels were not hidden";

  const Ref<Effect_Unboxing_Levels_On_Map> effect = _cafes[0]->GetComponent<Effect_Unboxing_Levels_On_Map>();
  const std::vector<Ref<::Level>> levels = _cafes[0]->Levels;
  ASSERT_EQ(levels.size(), 2u);
  effect->BeginUnboxing();
  RunSeconds(0.9);
  EXPECT_EQ(std::pair(alpha(levels[0]), alpha(levels[1])), std::pair(0.f, 0.f));
  RunSeconds(0.3);
  EXPECT_EQ(std::pair(alpha(levels[0]), alpha(levels[1])), std::pair(1.f, 0.f)) << "the first is out";
  RunSeconds(1.3);
  EXPECT_TRUE(finished.empty());
  RunSeconds(0.2);
  EventManager::Unsubscribe<UnboxingEffect_Finish>(token);
  EXPECT_EQ(finished, std::vector<const Effect_Unboxing_Levels_On_Map*>{effect.Get()});
  EXPECT_EQ(std::pair(alpha(levels[0]), alpha(levels[1])), std::pair(1.f, 1.f));
}

// A billboard's road is done once its boxes have faded, 0.442 s after the last level landed; a cafe's at once.
TEST_F(CityMapTest, ABillboardsUnboxingEndsOnceItsBoxesHaveFaded) {
  OpenParis();
  SpawnRoad();
  _billboard->Boxes = &Spawn("<Object name='Pack'><Object name='Boxes'/><Object name='Top'/></Object>")->GetTransform();
  _billboard->SetLockState(RoadLockerState::ReadyToOpen);
  ASSERT_EQ(_billboard->Levels.size(), 2u);
  int finished = 0;
  const ListenerToken token = EventManager::Subscribe<UnboxingEffect_Finish>(this, [&](const UnboxingEffect_Finish& e) {
    finished += e.Effect == _billboard->GetComponent<Effect_Unboxing_Levels_On_Map>();
  });
  _billboard->GetComponent<Effect_Unboxing_Levels_On_Map>()->BeginUnboxing();
  // The second level leaves at 1.3 s and lands at 2.3 s; the boxes fade from 2.6 s.
  RunSeconds(2.9);
  EXPECT_EQ(finished, 0) << "the boxes are still fading";
  EXPECT_GT(_billboard->CachedBoxesCanvasGroup()->Alpha(), 0);
  RunSeconds(0.3);
  EventManager::Unsubscribe<UnboxingEffect_Finish>(token);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(_billboard->CachedBoxesCanvasGroup()->Alpha(), 0);
  TakeErrors();
}

// An unboxed level's recommendation badge gets its look back even while it is put away, so that it shows when it is
// called for later.
TEST_F(CityMapTest, AnUnboxedLevelGetsItsBadgeBackEvenPutAway) {
  OpenParis();
  const Ref<Cafe> cafe =
      Spawn("<Object><Cafe RegionIndex='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Cafe>();
  TakeErrors();
  Spawn(R"(<Object name="Node"><Image/>
    <Level RegionIndex="0" LevelIndex="0" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/>
    <Object name="Content"><Content_Level Recommendation="@Badge:CanvasGroup"/>
      <Object name="Badge" active="false"><CanvasGroup/></Object></Object></Object>)");
  RunFrames(2);
  _lock.Init();
  ASSERT_EQ(cafe->LockState(), RoadLockerState::Opened);
  ASSERT_EQ(cafe->Levels.size(), 1u);
  cafe->GetComponent<Effect_Unboxing_Levels_On_Map>()->BeginUnboxing();
  RunSeconds(1.1);
  ASSERT_EQ(Get<CanvasGroup>("Node/Content/Badge")->Alpha(), 0) << "hidden with its level";
  RunSeconds(4);
  EXPECT_EQ(Get<CanvasGroup>("Node/Content/Badge")->Alpha(), 1);
  TakeErrors();
}

TEST_F(CityMapTest, ACafeDressesItselfOnceForItsOwnUnboxing) {
  OpenParis();
  const Ref<SceneObject> root = Spawn(
      "<Object><Cafe RegionIndex='0' UpgradeSign='@Sign'/><Effect_Unboxing_Levels_On_Map/>"
      "<Object name='Sign' active='false'/></Object>");
  const Ref<Cafe> cafe = root->GetComponent<Cafe>();
  const Ref<Effect_Unboxing_Levels_On_Map> effect = root->GetComponent<Effect_Unboxing_Levels_On_Map>();
  RunFrames(2);
  cafe->SetLockState(RoadLockerState::Opened);
  const Ref<SceneObject> sign = cafe->UpgradeSign;
  sign->SetActive(false);
  // Another effect's end, or one without an effect, is not the cafe's.
  EventManager::Fire(UnboxingEffect_Finish{});
  EventManager::Fire(
      UnboxingEffect_Finish{.Effect = Spawn("<Object><Cafe RegionIndex='1'/><Effect_Unboxing_Levels_On_Map/></Object>")
                                          ->GetComponent<Effect_Unboxing_Levels_On_Map>()});
  EXPECT_FALSE(sign->IsActiveSelf());
  EventManager::Fire(UnboxingEffect_Finish{.Effect = effect});
  EXPECT_TRUE(sign->IsActiveSelf());
  sign->SetActive(false);
  EventManager::Fire(UnboxingEffect_Finish{.Effect = effect});
  EXPECT_FALSE(sign->IsActiveSelf());
}

TEST_F(CityMapTest, AFlightCurvesNoHigherThanItsLimit) {
  const auto [first, second] = Effect_Unboxing_Levels_On_Map::ControlPoints({0, 0, 0}, {1000, 0, 0}, 0.3f);
  EXPECT_FLOAT_EQ(first.y, 60);
  EXPECT_FLOAT_EQ(second.y, 60);
  EXPECT_FLOAT_EQ(Effect_Unboxing_Levels_On_Map::ControlPoints({0, 0, 0}, {100, 0, 0}, 0.3f).first.y, 30);
}

TEST_F(CityMapTest, ARisenGradeIsPaidWhereItIsStoredEvenWithoutTheShow) {
  StartCampaign({}, "<billboard_reward real='3'/>");
  Controller_Map::Instance()->SetCurCityName("Paris");
  Campaign().SetBillboardReward("Paris", 0, 1);
  Win(Paris(0, 2), 2);
  Win(Paris(0, 3), 2);
  SpawnRoad();
  const int spoons = Balance().GetReal();
  const Ref<Star_Billboard> star =
      Spawn("<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/></Object>")
          ->GetComponent<Star_Billboard>();
  star->SetupState(*_billboard);
  const int reward = Controller_Defs::Instance()->Common().BillboardReward.Price.Real;
  ASSERT_EQ(reward, 3);
  EXPECT_EQ(Balance().GetReal(), spoons + reward);
  EXPECT_EQ(Campaign().GetRewardStateForBillboard("Paris", 0), 2);
  const auto gifts = [] {
    return std::ranges::count_if(Controller_Statistics::Instance()->RecentEvents(), [](const auto& e) {
      return e.Name == "billboard" && e.Details3 == "billboard_gifts";
    });
  };
  EXPECT_EQ(gifts(), 1) << "the spoons are reported";
  star->GetObject().Destroy();  // the player leaves before the show
  RunFrames(60);
  EXPECT_EQ(Balance().GetReal(), spoons + reward);

  // Seen again at the same grade, and a grade that rose from 0: nothing more.
  const Ref<Star_Billboard> again =
      Spawn("<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/></Object>")
          ->GetComponent<Star_Billboard>();
  again->SetupState(*_billboard);
  Campaign().SetBillboardReward("Paris", 0, 0);
  again->SetupState(*_billboard);
  EXPECT_EQ(Balance().GetReal(), spoons + reward);
  EXPECT_EQ(gifts(), 1);
}

constexpr const char* RewardEffect = R"(<Object><Effect_Billboard_Reward LightTr='@Light' LightCg='@Light:CanvasGroup'
    Particles='@Particles' FXParent='@Spoons' Offset='0 60 0'/>
    <Object name='Light' active='false'><CanvasGroup Alpha='0'/></Object>
    <Object name='Particles' active='false'/><Object name='Spoons'/></Object>)";

TEST_F(CityMapTest, TheRewardBeamSwapsThePictureSendsItsSpoonsUpThenPays) {
  OpenParis();
  const Ref<Effect_Billboard_Reward> effect = Spawn(RewardEffect)->GetComponent<Effect_Billboard_Reward>();
  ASSERT_EQ(Effect_Billboard_Reward::Instance(), effect);
  EXPECT_FALSE(effect->GetObject().IsActiveSelf());  // waits hidden until a billboard pays
  const Ref<Image> plate = Spawn("<Object><Image/></Object>")->GetComponent<Image>();
  const Sprite risen = Sprite::Get("citymap/plate_2");
  for (const int count : {3, 0}) {
    SCOPED_TRACE(count);
    plate->SetSprite({});
    int paid = 0, spoonsAtPay = -1;
    effect->ShowEffect(plate, risen, count, {effect.Get(), [&] {
                                               ++paid;
                                               spoonsAtPay = effect->FXParent->ChildCount();
                                             }});
    EXPECT_TRUE(effect->GetObject().IsActiveSelf());
    // The first time, the beam comes up flat and unseen, fades in, then stands up.
    if (count == 3) {
      for (int i = 0; i < 600 && !effect->LightTr->GetObject().IsActiveSelf(); ++i) RunFrames(1);
      EXPECT_NEAR(effect->LightTr->LocalScale().y, 0.2f, 0.01f);
      EXPECT_LT(effect->LightCg->Alpha(), 0.5f);
      for (int i = 0; i < 600 && effect->LightTr->LocalScale().y < 0.99f; ++i) RunFrames(1);
      EXPECT_FLOAT_EQ(effect->LightCg->Alpha(), 1);
    }
    RunSeconds(count == 3 ? 2.5f : 3.5f);  // the whole show eases in and out, so its start is slow
    EXPECT_TRUE(effect->LightTr->GetObject().IsActiveSelf());
    EXPECT_TRUE(effect->Particles->IsActiveSelf());
    EXPECT_EQ(plate->GetSprite(), risen);
    RunSeconds(9);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(spoonsAtPay, count);
    EXPECT_EQ(effect->FXParent->ChildCount(), 0);  // each spoon is gone after its flight
    EXPECT_FALSE(effect->GetObject().IsActiveSelf());
  }
}

TEST_F(CityMapTest, ASpoonFliesUpAndLeftOfWhereItStarts) {
  OpenParis();
  const Ref<Effect_Billboard_Reward> effect = Spawn(RewardEffect)->GetComponent<Effect_Billboard_Reward>();
  effect->GetObject().SetActive(true);
  effect->SpawnReward();
  ASSERT_EQ(effect->FXParent->ChildCount(), 1);
  const Ref<Transform> spoon = effect->FXParent->Children()[0];
  const Vector3 from = effect->FXParent->Position();
  const Controller_Bezier& flight = *spoon->GetObject().GetComponent<Controller_Bezier>();
  EXPECT_NEAR(spoon->Position().x, from.x, 50);
  EXPECT_NEAR(spoon->Position().y, from.y, 50);
  EXPECT_EQ(spoon->Position(), flight.StartPnt);
  EXPECT_NEAR(flight.EndPnt.x - flight.StartPnt.x, -140, 25);
  EXPECT_NEAR(flight.EndPnt.y - flight.StartPnt.y, 730, 25);
  EXPECT_FLOAT_EQ(flight.MiddlePnt.y, flight.StartPnt.y - 200);  // it dips before it rises
  // The one-spoon picture, popping up from a fifth of its size.
  EXPECT_EQ(spoon->GetObject().GetComponent<Image>()->GetSprite(),
            Controller_Sprite_Setup::Instance()->GetSpoonSprite(1));
  EXPECT_FLOAT_EQ(spoon->LocalScale().x, 0.2f);
  RunSeconds(0.2f);
  EXPECT_NEAR(spoon->LocalScale().x, 1, 0.1f);
  RunSeconds(0.6);
  ASSERT_TRUE(spoon);
  EXPECT_GT(spoon->Position().y, flight.StartPnt.y + 400);
  RunSeconds(0.1);
  EXPECT_FALSE(spoon);
}

TEST_F(CityMapTest, OnlyTheRegisteredRewardEffectLeavesItsPlaceEmpty) {
  OpenParis();
  const Ref<SceneObject> first = Spawn(RewardEffect);
  const Ref<SceneObject> second = Spawn(RewardEffect);
  first->Destroy();
  RunFrames(1);
  EXPECT_EQ(Effect_Billboard_Reward::Instance(), second->GetComponent<Effect_Billboard_Reward>());
  second->Destroy();
  RunFrames(1);
  EXPECT_FALSE(Effect_Billboard_Reward::Instance());
  Spawn("<Object><Effect_Billboard_Reward/></Object>");
  // The beam, its fade, its sparkles and the spoons' layer are all missing: one error says so.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"CityMap: Effect_Billboard_Reward: Wrong description!"});
}

TEST_F(CityMapTest, ARisenGradePlaysTheBeamOverThePlate) {
  OpenParis();
  Campaign().SetBillboardReward("Paris", 0, 1);
  Win(Paris(0, 2), 2);
  Win(Paris(0, 3), 2);
  SpawnRoad();
  const Ref<Effect_Billboard_Reward> effect = Spawn(RewardEffect)->GetComponent<Effect_Billboard_Reward>();
  const Ref<SceneObject> plate =
      Spawn("<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/></Object>");
  plate->GetComponent<Star_Billboard>()->SetupState(*_billboard);
  EXPECT_EQ(plate->GetComponent<Image>()->GetSprite(), Sprite::Get("citymap/plate_1"));  // the old grade first
  RunSeconds(1);
  EXPECT_EQ(effect->GetTransform().Parent(), &plate->GetTransform());
  EXPECT_EQ(effect->GetTransform().LocalPosition(), (Vector3{0, 60, 0}));
  EXPECT_TRUE(effect->GetObject().IsActiveSelf());
  RunSeconds(3.5);
  EXPECT_EQ(plate->GetComponent<Image>()->GetSprite(), Sprite::Get("citymap/plate_2"));
}

TEST_F(CityMapTest, AGrindNodeTakesEveryRealChangeOfItsState) {
  OpenParis("<grind enabled='true'><sublevel><target type='dishes' count='1'/></sublevel></grind>");
  const Ref<GrindLevel> grind = Spawn("<Object><GrindLevel RegionIndex='0'/></Object>")->GetComponent<GrindLevel>();
  RunFrames(2);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"CityMap: GrindLevel. Wrong description!"}) << "it has no timer";
  const RegionId bistro("Paris", 0);
  for (const auto& [unlocked, ready, state] : {std::tuple{true, true, GrindLevel::GrindLevelState::Available},
                                               {true, true, GrindLevel::GrindLevelState::Available},
                                               {true, false, GrindLevel::GrindLevelState::Wait},
                                               {true, true, GrindLevel::GrindLevelState::Available},
                                               {false, false, GrindLevel::GrindLevelState::Locked}}) {
    EventManager::Fire(Grind_StateChange{bistro, unlocked, ready});
    EXPECT_EQ(grind->State(), state);
  }
}

// A region without a grind level shows no node for it.
TEST_F(CityMapTest, OnlyARegionWithAGrindLevelShowsItsNode) {
  OpenParis("<grind enabled='true'><sublevel><target type='dishes' count='1'/></sublevel></grind>");
  const auto node = [this](int region) {
    return Spawn(Format("<Object><GrindLevel RegionIndex='{0}'/></Object>", region));
  };
  const Ref<SceneObject> bistro = node(0), plain = node(1);
  RunFrames(2);
  TakeErrors();  // neither has its timer
  EXPECT_TRUE(bistro->IsActiveSelf());
  EXPECT_FALSE(plain->IsActiveSelf());
}

TEST_F(CityMapTest, TheWaitsPriceIsWrittenAgainOnlyWhenItsMinutesChange) {
  OpenParis();
  const Ref<Panel_Grind_Timer> panel =
      Spawn(
          "<Object><Panel_Grind_Timer RestoreText='@Price:Text' TimerText='@Timer:Text'/>"
          "<Object name='Price'><Text/></Object><Object name='Timer'><Text/></Object></Object>")
          ->GetComponent<Panel_Grind_Timer>();
  RunFrames(2);
  const auto tick = [](int minutes, int seconds) {
    EventManager::Fire(Grind_TimerChange{"Paris", true, TimeDelta::FromSec(minutes * 60 + seconds)});
  };
  tick(12, 30);
  const std::string price = panel->RestoreText->GetText();
  ASSERT_FALSE(price.empty());
  panel->RestoreText->SetText("marked");
  tick(12, 29);
  EXPECT_EQ(panel->RestoreText->GetText(), "marked") << "the same minute leaves the sentence alone";
  EXPECT_EQ(panel->TimerText->GetText(), TimeDelta::FromSec(12 * 60 + 29).Pretty())
      << "the countdown follows each tick";
  tick(11, 59);
  EXPECT_EQ(panel->RestoreText->GetText(), price);
}

}  // namespace

namespace {

int MarksOn(const ::Level& node) {
  int marks = 0;
  for (int i = 0; i < node.GetTransform().ChildCount(); ++i)
    marks += node.GetTransform().GetChild(i)->GetObject().Name() == "ReplayMark";
  return marks;
}

// Each round the badge hops for 0.75 s, then turns for 0.6 s, sparkling only while it turns.
TEST_F(CityMapTest, AReplayMarkSparklesOnlyWhileItTurns) {
  const Ref<SceneObject> mark = Spawn(R"(<Object use="cooking/map/replay_mark"/>)");
  mark->GetComponent<ReplayMark>()->Init();
  const Ref<ParticleSystem> sparkles = mark->GetComponentInChildren<ParticleSystem>();
  ASSERT_TRUE(sparkles);
  std::string emitting;
  for (const float seconds : {0.5f, 0.5f, 0.5f, 0.8f}) {
    RunSeconds(seconds);
    emitting += sparkles->IsEmitting() ? '+' : '-';
  }
  EXPECT_EQ(emitting, "-+-+");
  // The drop back, from 0.25 s into a round, keeps to whole units all the way.
  const Transform& badge = *mark->GetTransform().Find("Badge");
  RunSeconds(0.7);
  for (int frame = 0; frame < 20; ++frame, RunFrames()) {
    const float y = badge.LocalPosition().y;
    EXPECT_EQ(y, std::round(y)) << frame;
  }
}

// A round hops the badge 25 units up and back, then turns it half a turn backwards about its upright, from where it
// stood; a mark without a badge to move just shows, and the pool's taking it back hides it.
TEST_F(CityMapTest, AReplayMarkHopsAndTurnsHalfAWayBackEachRound) {
  const Ref<SceneObject> mark = Spawn(R"(<Object use="cooking/map/replay_mark"/>)");
  Transform& badge = *mark->GetTransform().Find("Badge");
  const float rest = badge.LocalPosition().y;
  mark->SetActive(false);
  mark->GetComponent<ReplayMark>()->Init();
  EXPECT_TRUE(mark->IsActiveSelf());
  RunSeconds(0.25);
  EXPECT_NEAR(badge.LocalPosition().y, rest + 25, 1);
  RunSeconds(0.5);
  EXPECT_NEAR(badge.LocalPosition().y, rest, 0.5f);
  RunSeconds(0.3);
  EXPECT_NEAR(badge.LocalAngles().y, -90, 10) << "halfway through the turn";
  RunSeconds(0.3 + 0.75 + 0.3);
  const float turned = std::fmod(std::fmod(badge.LocalAngles().y, 360.f) + 360, 360.f);
  EXPECT_NEAR(turned, 270, 10) << "each round turns as the first did";
  mark->GetComponent<ReplayMark>()->Deinit();
  EXPECT_FALSE(mark->IsActiveSelf());

  const Ref<SceneObject> bare = Spawn(R"(<Object active="false"><ReplayMark/></Object>)");
  bare->GetComponent<ReplayMark>()->Init();
  RunSeconds(1);
  EXPECT_TRUE(bare->IsActiveSelf());
}

TEST_F(CityMapTest, AReplayedLevelCarriesOneMarkAndLosesItWhenNoLongerOffered) {
  OpenParis("<replay every_complete_levels='1' max_rand_levels='1'/>");
  Win(Paris(0, 0), 3);
  Controller_Replay::Instance()->TryGenerateLevels();
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  const Ref<::Level> first = Spawn(Format(Node, 0, 0))->GetComponent<::Level>();
  const Ref<::Level> second = Spawn(Format(Node, 0, 1))->GetComponent<::Level>();
  first->LevelSprs = second->LevelSprs = {Sprite::Find("citymap/node_0"), Sprite::Find("citymap/node_3")};
  Spawn("<Object><Pool/><Object name='ReplayMarks'><Object use='cooking/map/replay_mark'/></Object></Object>");
  const Ref<Manager_Replay> marks =
      Spawn("<Object><Manager_Replay LevelSprite='citymap/node_replay'/></Object>")->GetComponent<Manager_Replay>();
  first->GetTransform().SetLocalPosition({300, 200, 0});
  RunFrames(2);
  marks->TryMarkLevels();
  EXPECT_EQ(MarksOn(*first), 1);
  EXPECT_EQ(first->LevelSprs.back(), Sprite::Find("citymap/node_replay"));
  const Ref<ReplayMark> mark = first->GetComponentInChildren<ReplayMark>();
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->GetObject().IsActiveSelf());
  EXPECT_EQ(mark->GetTransform().LocalPosition(), Vector3(0, 120, 0)) << "where its template puts it over a node";

  // Replayed and won: the region offers a level again, one of the two, and only that one is marked.
  Win(Paris(0, 1), 3);
  Controller_Replay::Instance()->ApplyFinishLevel(Paris(0, 0), true);
  RunFrames(2);
  const bool firstAgain = Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0));
  const ::Level& marked = firstAgain ? *first : *second;
  const ::Level& plain = firstAgain ? *second : *first;
  EXPECT_EQ(MarksOn(marked), 1);
  EXPECT_EQ(MarksOn(plain), 0);
  EXPECT_EQ(plain.LevelSprs.back(), Sprite::Find("citymap/node_3"));
}

}  // namespace

namespace {

TEST_F(CityMapTest, TheFinishedLevelsSearchGoesOnWhenTheFurthestLevelHasNoLocker) {
  OpenParis();
  for (const LevelId& level : {Paris(0, 0), Paris(0, 1), Paris(0, 2), Paris(0, 3), Paris(1, 0)}) Win(level);
  ASSERT_EQ(Campaign().MaxLevelId(), Paris(1, 1));
  // The second region has no restaurant on this map, so its levels are behind no locker.
  SpawnParisRoad(R"(<Object anchor="left" at="2800 0"><Cafe RegionIndex="0"/></Object>)");
  Controller_Levels_Lock lock;
  lock.Init();
  ASSERT_FALSE(MapStarter::FindCafeForLevel(Paris(1, 1)));
  Map_Windows::FindLevelAfter(Paris(0, 0));
  RunSeconds(1.5);
  // Nothing to replay, no locker to look at: the nearest level still open, which is the finished one's own.
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), MapStarter::FindLevelById(Paris(0, 0))->GetTransform().Position().x,
              1);
}

// A level offered again comes before anything else, the one nearest the finished level.
// The stars window's find centres the map on the middle of the billboard's levels, the first of the middle two of an
// even number; a billboard without levels leaves the map where it is.
TEST_F(CityMapTest, TheStarsFindCentresOnTheMiddleOfTheBillboardsLevels) {
  OpenParis();
  SpawnParisRoad("");
  const Ref<Billboard> billboard =
      Spawn("<Object><Billboard Index='0'/><Effect_Unboxing_Levels_On_Map/></Object>")->GetComponent<Billboard>();
  RunFrames(2);
  TakeErrors();  // the billboard has none of its pictures here
  const auto x = [](const LevelId& level) { return MapStarter::FindLevelById(level)->GetTransform().Position().x; };
  const struct {
    std::vector<LevelId> levels;
    LevelId centre;
  } cases[] = {{{Paris(0, 0), Paris(0, 1), Paris(0, 2), Paris(0, 3)}, Paris(0, 1)},
               {{Paris(1, 1)}, Paris(1, 1)},
               {{Paris(0, 1), Paris(0, 2), Paris(0, 3)}, Paris(0, 2)}};
  for (const auto& c : cases) {
    billboard->Levels.clear();
    for (const LevelId& level : c.levels) billboard->Levels.push_back(MapStarter::FindLevelById(level));
    Map_Windows::FindBillboardLevels(0, 2);
    RunSeconds(1.5);
    EXPECT_NEAR(Map_Centering::GetCameraPosition(), x(c.centre), 1) << c.levels.size() << " levels";
  }
  const float before = Map_Centering::GetCameraPosition();
  billboard->Levels.clear();
  Map_Windows::FindBillboardLevels(0, 2);
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(Map_Centering::GetCameraPosition(), before);
  TakeErrors();
}

TEST_F(CityMapTest, TheFinishedLevelsSearchPrefersALevelOfferedAgain) {
  OpenParis("<replay every_complete_levels='1' max_rand_levels='1'/>");
  Win(Paris(0, 0), 3);
  Controller_Replay::Instance()->TryGenerateLevels();
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  SpawnParisRoad("");
  Map_Windows::FindLevelAfter(Paris(1, 0));
  RunSeconds(1.5);
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), MapStarter::FindLevelById(Paris(0, 0))->GetTransform().Position().x,
              1);
  TakeErrors();
}

TEST_F(CityMapTest, TheFinishedLevelsSearchGoesToTheFurthestLevelOnceItsRestaurantIsOpen) {
  OpenParis();
  for (const LevelId& level : {Paris(0, 0), Paris(0, 1), Paris(0, 2), Paris(0, 3), Paris(1, 0)}) Win(level);
  Campaign().SetLastOpenedRoadLocker(1);
  SpawnParisRoad(R"(<Object anchor="left" at="2800 0"><Cafe RegionIndex="0"/></Object>
      <Object anchor="left" at="4100 0"><Cafe RegionIndex="1"/></Object>)");
  Controller_Levels_Lock lock;
  lock.Init();
  ASSERT_EQ(MapStarter::FindCafeForLevel(Paris(1, 1))->LockState(), RoadLockerState::Opened);
  Map_Windows::FindLevelAfter(Paris(0, 0));
  RunSeconds(1.5);
  // The finished level's own node is nearer and still open, but the furthest level goes first.
  EXPECT_NEAR(Map_Centering::GetCameraPosition(), MapStarter::FindLevelById(Paris(1, 1))->GetTransform().Position().x,
              1);
}

TEST_F(CityMapTest, TheRecommendationSearchMarksTheFirstLevelStillShortOfItsRecommendation) {
  OpenParis();
  Win(Paris(0, 0), 3);
  ASSERT_TRUE(Campaign().HasRecommendationForLevel(Paris(0, 0)));
  ASSERT_FALSE(Campaign().HasRecommendationForLevel(Paris(0, 1)));
  SpawnParisRoad(R"(<Object name="Searcher"><Searcher_Recommendation/></Object>)");
  const Ref<Transform> before = FindComponent<Searcher_Recommendation>()->GetTransform().Parent();
  // The first search is the locked level's question asking for it.
  Manager_Window::Instance().ShowWindow<Window_Question>([](Window_Question& window) { window.Show(Paris(1, 0)); });
  RunSeconds(1.5);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Question));
  EXPECT_EQ(FindComponent<Searcher_Recommendation>()->GetTransform().Parent(), before);
  RunScript("tap Find");
  RunSeconds(1.5);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Question));
  for (int call = 0; call < 2; ++call) {
    const Ref<Transform> parent = FindComponent<Searcher_Recommendation>()->GetTransform().Parent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent.Get(), &MapStarter::FindLevelById(Paris(0, 1))->GetTransform()) << call;
    Searcher_Recommendation::ShowLevelWithRecommendation();
  }
}

// The next level to play, short of its recommendation: its badge and its idle animation draw where the node says,
// and a node that says nothing leaves them in the road's own order.
TEST_F(CityMapTest, ANodesOverlaysTakeTheSortingItAsksFor) {
  OpenParis();
  Win(Paris(0, 0), 3);
  ASSERT_FALSE(Campaign().HasRecommendationForLevel(Paris(0, 1)));
  const auto node = [&](const std::string& name, const std::string& overrides) {
    return Spawn(Format(R"(<Object name='{0}'><Image/>
      <Level RegionIndex='0' LevelIndex='1' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0' {1}/>
      <Object name='Content'><Content_Level Recommendation='@Badge:CanvasGroup' Animation='@Play'/>
        <Object name='Badge' active='false'><CanvasGroup/></Object><Object name='Play' active='false'/></Object>
      </Object>)",
                        name, overrides));
  };
  node("Sorted",
       "OverrideAnimationLayer='Cook_UI' OverrideAnimationOrder='3' "
       "OverrideRecomendationLayer='Cook_UI' OverrideRecomendationOrder='7'");
  node("Plain", "");
  RunFrames(2);
  for (const auto& [path, order] : {std::pair{"Sorted/Content/Badge", 7}, {"Sorted/Content/Play", 3}}) {
    ASSERT_TRUE(Get(path)->IsActiveSelf()) << path;
    const Ref<Canvas> canvas = Get(path)->GetComponent<Canvas>();
    ASSERT_TRUE(canvas) << path;
    EXPECT_TRUE(canvas->OverridesSorting());
    EXPECT_EQ(canvas->GetSortingLayer(), SortingLayer::Cook_UI);
    EXPECT_EQ(canvas->SortingOrder(), order);
  }
  for (const char* path : {"Plain/Content/Badge", "Plain/Content/Play"}) {
    EXPECT_TRUE(Get(path)->IsActiveSelf()) << path;
    EXPECT_FALSE(Get(path)->GetComponent<Canvas>()) << path;
  }
}

// A map's starter tells once that its level nodes are there, and once whether the player touched the map in time.
class MapStarterChecksTest : public CityMapTest {
 protected:
  void SetUp() override {
    OpenParis();
    _nodes = EventManager::Subscribe<Map_LevelsInitialized>(
        this, [this](const Map_LevelsInitialized&) { _told.push_back("nodes"); });
    _touch = EventManager::Subscribe<Map_Activity>(
        this, [this](const Map_Activity& e) { _told.push_back(e.HasActivity ? "touched" : "idle"); });
    Spawn(Format(Node, 0, 0));
    Spawn("<Object><MapStarter/></Object>");
  }
  void TearDown() override {
    EventManager::Unsubscribe<Map_LevelsInitialized>(_nodes);
    EventManager::Unsubscribe<Map_Activity>(_touch);
    TakeErrors();  // the tests' own starter came first, and Paris has no start-up bundle here
  }
  std::vector<std::string> _told;
  ListenerToken _nodes, _touch;
};

// With no locker on the map, as in the lobby, every level counts as behind an open road, so that the buttons that
// look for a level to play find one; each reward target that has no bar to fly to says so and answers none.
TEST_F(MapStarterChecksTest, AMapWithoutLockersHasNoClosedBillboardAndMissingTargetsSaySo) {
  RunFrames(2);
  EXPECT_TRUE(MapStarter::Instance()->IsLevelBillboardOpened(Paris(0, 0)));
  TakeErrors();
  EXPECT_FALSE(MapStarter::GoldTarget() || MapStarter::SpoonTarget() || MapStarter::LivesTarget() ||
               MapStarter::ShopTarget() || MapStarter::CakesTarget());
  EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"UI: MapStarter: No GoldTarget!", "UI: MapStarter: No SpoonTarget!",
                                                    "UI: MapStarter: No LivesTarget!", "UI: MapStarter: No ShopTarget!",
                                                    "UI: MapStarter: No CakesTarget!"}));
}

// Lives fly to the lives counter, cakes to theirs and every other booster to the shop; the counters hear once of each
// booster on its way.
TEST_F(MapStarterChecksTest, BoostersOnTheirWayFlyToTheirCountersWhichHearOnceOfEach) {
  Spawn(R"(<Object name="MapUI"><Object name="TopUI"><Object name="Lives"/></Object>
    <Object name="Stage"><Object name="CityMapUI"><Object name="Shop"/><Object name="Cakes"/></Object></Object></Object>)");
  RunFrames(2);
  const auto launch = [](BoosterName booster) {
    const Ref<Holder_Booster> holder = SceneObject::Create("Item")->AddComponent<Holder_Booster>();
    holder->InitDummy(booster);
    return holder;
  };
  for (const auto& [booster, target] : {std::pair{BoosterName::Immortality, "TopUI/Lives"},
                                        {BoosterName::Cakes, "CityMapUI/Cakes"},
                                        {BoosterName::Waiter, "CityMapUI/Shop"},
                                        {BoosterName::EcoFood, "CityMapUI/Shop"}}) {
    EXPECT_EQ(launch(booster)->GetTarget(), &Get(target)->GetTransform()) << EnumName(booster);
  }
  launch(BoosterName::Waiter);
  std::vector<std::string> heard;
  const ListenerToken token = EventManager::Subscribe<Booster_CountChange>(
      this, [&heard](const Booster_CountChange& e) { heard.push_back(EnumName(e.BoosterName)); });
  Holder_Booster::UpdateAllCount();
  EventManager::Unsubscribe<Booster_CountChange>(token);
  EXPECT_EQ(heard, (std::vector<std::string>{"Immortality", "Cakes", "Waiter", "EcoFood"}));
  Holder_Booster::Clear();
}

// A safe opener waits for nothing but the collect window: while another window is open or on its way it drops its
// request, behind the collect window it takes the one free place in the queue; an opener that keeps clear only of
// the collect window opens on top of anything else.
TEST_F(MapStarterChecksTest, ASafeOpenerGivesWayToEveryWindowButWaitsBehindTheCollectWindow) {
  // The shop's button, where a booster of the collect window flies.
  Spawn(R"(<Object name="MapUI"><Object name="Stage"><Object name="CityMapUI"><Object name="Shop"/>
    </Object></Object></Object>)");
  RunFrames(2);
  TakeErrors();
  Manager_Window& windows = Manager_Window::Instance();
  MapStarter& map = *MapStarter::Instance();
  const auto settle = [] { RunSeconds(1.5); };
  const auto open = [&windows](WindowType type) { return windows.HasActiveWindowType(type); };
  // Closes the windows one at a time, queued ones included as they come, and names them.
  const auto closeAll = [&windows] {
    std::vector<std::string> closed;
    for (int i = 0; i < 10 && windows.CurrentWindow(); ++i) {
      closed.push_back(EnumName(windows.CurrentWindow()->Type));
      windows.CurrentWindow()->Hide();
      RunSeconds(1);
    }
    return closed;
  };

  map.ShowWindow_Level_Timer({"Paris", 0});
  map.ShowWindow_Level_Lock(Paris(0, 1), 0);  // the timer is still on its way
  settle();
  EXPECT_TRUE(open(WindowType::Window_Level_Timer));
  EXPECT_FALSE(open(WindowType::Window_Level_Lock)) << "dropped while a window was loading";
  map.ShowWindow_Level_Lock(Paris(0, 1), 0);
  map.OpenShopWindow(ShopTabs::SpoonsTab, false, "test");
  settle();
  EXPECT_FALSE(open(WindowType::Window_Level_Lock) || open(WindowType::ShopWindow)) << "dropped over a window";
  map.OpenWindow_Lives();
  settle();
  EXPECT_TRUE(open(WindowType::Window_Lives)) << "on top of the timer";
  map.OpenShopWindow(ShopTabs::SpoonsTab, true, "test");
  settle();
  EXPECT_EQ(closeAll(), (std::vector<std::string>{"ShopWindow", "Window_Lives", "Window_Level_Timer"}))
      << "a shop asked for from a window opens on top; nothing was queued";

  Helper_Collect::Instance().AddInboxReward({.Boosters = {{BoosterName::EcoFood, 1}}});
  for (int i = 0; i < 120 && !open(WindowType::Window_Collect); ++i) RunFrames(1);
  ASSERT_TRUE(MapStarter::IsCollectionProcess());
  map.ShowWindow_Level_Timer({"Paris", 0});
  map.ShowWindow_Level_Lock(Paris(0, 1), 0);
  map.OpenWindow_Lives();
  RunFrames(1);
  EXPECT_TRUE(MapStarter::IsCollectionProcess()) << "the collect window stays on top";
  EXPECT_FALSE(open(WindowType::Window_Level_Timer)) << "waits behind the collect window";
  for (int i = 0; i < 1200 && open(WindowType::Window_Collect); ++i) RunFrames(1);
  settle();
  EXPECT_EQ(closeAll(), std::vector<std::string>{"Window_Level_Timer"}) << "the queue had room for one only";
  TakeErrors();
}

/// No content is on the device; the downloads of whole tags that are asked for are counted.
class MissingContent final : public ForwardingBundles {
 public:
  using ForwardingBundles::ForwardingBundles;
  bool IsTagDownloaded(BundleTag) override { return false; }
  bool IsBundleDownloaded(const std::string&) override { return false; }
  Promise<> DownloadTag(BundleTag tag, DownloadingTagOpts opts) override {
    ++TagsAsked;
    return ForwardingBundles::DownloadTag(tag, opts);
  }
  int TagsAsked = 0;
};

// A window whose content is not on the device does not open: the content is asked for, or, while the download panel
// already shows a download, the panel is shaken and nothing more is asked.
TEST_F(MapStarterChecksTest, AnOptionalWindowWithoutItsContentAsksForItOrShakesTheDownloadPanel) {
  RunFrames(2);
  TakeErrors();
  const Ref<IBundlesLoader> real(&Context_Cooking::Instance().BundleLoader());
  const Ref<MissingContent> missing = MakeRef<MissingContent>(real);
  Context_Cooking::Instance().Windows->Reinit(missing);
  ASSERT_FALSE(ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Stars>()));
  Context_Cooking::Instance().ReplaceBundleLoader(missing);
  MapStarter& map = *MapStarter::Instance();
  Manager_Window& windows = Manager_Window::Instance();

  map.ShowWindow_Stars(1, 0);
  RunSeconds(1);
  EXPECT_FALSE(windows.HasWindows());
  EXPECT_EQ(missing->TagsAsked, 1);

  const Ref<Content_Loading> panel = Spawn(R"(<Object name="Panel">
    <Content_Loading Progress="@Progress" MultiProgress="@Progress" NetworkError="@Progress"
                     ProgressImage="@Progress:Image" ProgressText="@Progress/Percent:Text"/>
    <Object name="Progress"><Image/><Object name="Percent"><Text/></Object></Object></Object>)")
                                         ->GetComponent<Content_Loading>();
  RunFrames(1);
  Get("Panel/Progress")->SetActive(true);
  ASSERT_TRUE(Content_Loading::Current() == panel && panel->IsActualActive());
  map.ShowWindow_Stars(1, 0);
  RunFrames(3);
  EXPECT_NE(panel->GetTransform().LocalScale().x, 1) << "shaken";
  EXPECT_EQ(missing->TagsAsked, 1) << "nothing more asked";
  EXPECT_FALSE(windows.HasWindows());

  Context_Cooking::Instance().ReplaceBundleLoader(real);
  Context_Cooking::Instance().ReinitManager_Window();
  TakeErrors();
}

/// Always due; counts its turns.
class CountedEvent final : public Event_Base_Window {
 public:
  CountedEvent() : Event_Base_Window(5) {}
  void CheckEvent() override { HaveToShow = true; }
  bool TryShow() override { return ++Turns > 0; }
  int Turns = 0;
};

// Coming back to the game on a map brings the popups' next turn forward to half a wait; leaving it does not.
TEST_F(MapStarterChecksTest, ComingBackToTheGameBringsThePopupsNextTurnForward) {
  RunFrames(2);
  TakeErrors();
  const Ref<CountedEvent> event = MakeRef<CountedEvent>();
  Helper_Window::AddWindowEvent(event);
  event->HaveToShow = true;
  constexpr int Wait = Helper_Window::UpdateEveryNthFrame;
  for (int i = 0; i < 3 * Wait && event->Turns == 0; ++i) RunFrames(1);
  ASSERT_EQ(event->Turns, 1);
  Lifecycle::TellFocus(true);
  RunFrames(Wait / 2 - 1);
  EXPECT_EQ(event->Turns, 1);
  RunFrames(1);
  EXPECT_EQ(event->Turns, 2) << "half a wait after the return";
  Lifecycle::TellFocus(false);
  RunFrames(Wait / 2);
  EXPECT_EQ(event->Turns, 2) << "a whole wait after leaving";
  RunFrames(Wait / 2);
  EXPECT_EQ(event->Turns, 3);
  TakeErrors();
}

/// A town's map with a cycle of daily prizes that opens at its first level.
class MapDailyRewardsTest : public CityMapTest {
 protected:
  void SetUp() override {
    OpenParis(R"xml(<daily_rewards min_level="(Paris,0,0)">
      <cookies><day count="1"/><day count="1"/><day count="1"/></cookies>
      <reward_groups><reward_group type="Coins"><reward count="11"/><reward count="12"/></reward_group></reward_groups>
      <fixed_rewards><day count="1"><reward real="1"/></day></fixed_rewards></daily_rewards>)xml");
    Spawn(Format(Node, 0, 0));
    Spawn("<Object><MapStarter/></Object>");
    RunFrames(2);
    TakeErrors();  // the tests' own starter came first
  }
};

// A day that turned while the game was away brings its prize as soon as the player comes back to the map.
TEST_F(MapDailyRewardsTest, ComingBackToTheMapOnANewDayBringsThatDaysPrize) {
  Controller_Daily_Rewards& daily = *Controller_Daily_Rewards::Instance();
  ASSERT_TRUE(daily.IsOpened());
  ASSERT_TRUE(daily.IsAvailableRewards()) << "the map's start checked the first day";
  daily.ApplyCombineReward();
  Skip(TimeSpan::FromDays(1));
  RunFrames(2);
  Lifecycle::TellFocus(false);
  EXPECT_FALSE(daily.IsAvailableRewards()) << "leaving checks nothing";
  Lifecycle::TellFocus(true);
  EXPECT_TRUE(daily.IsAvailableRewards());
  EXPECT_EQ(daily.LastRewardedDay(), 2);
  TakeErrors();
}

// A build found outdated as a town's map starts leaves for the cooking start-up and announces no map.
TEST_F(CityMapTest, AnOutdatedBuildLeavesAStartingMapForTheStartUp) {
  AddFile("Configs/Version/VersionConfig.xml", "<root><common deprecated='true'/></root>");
  StartCampaign({}, {}, "version_can_be_outdated='true'");
  Controller_Map::Instance()->SetCurCityName("Paris");
  int opened = 0;
  const ListenerToken heard = EventManager::Subscribe<Map_Open>(this, [&opened](const Map_Open&) { ++opened; });
  Spawn("<Object><MapStarter/></Object>");
  for (int frame = 0; frame < 300 && Scenes::Active().Name() != "StartUp"; ++frame) RunFrames(1);
  EventManager::Unsubscribe<Map_Open>(heard);
  EXPECT_EQ(Scenes::Active().Name(), "StartUp");
  EXPECT_EQ(opened, 0);
  TakeErrors();
}

// With the map's starter up, a town's level to play is the furthest one open, and only in its own town.
TEST_F(MapStarterChecksTest, ATownsLevelToPlayIsTheFurthestOpenOne) {
  RunFrames(2);
  Win(Paris(0, 0));
  const LevelId furthest = Controller_Progress::Instance()->UnlockedMaxLevelId();
  ASSERT_EQ(furthest, Paris(0, 1));
  EXPECT_EQ(Helper_Level::FindLevel("Paris"), furthest);
  EXPECT_EQ(Helper_Level::FindContestLevel("Paris"), furthest);
  EXPECT_NE(Helper_Level::FindLevel("Rome"), furthest);
}

// The plate's tap opens the stars window while a grade is still to come, and no window from the second grade on.
TEST_F(MapStarterChecksTest, AStarPlateOpensItsWindowOnlyBelowTheSecondGrade) {
  const Ref<Star_Billboard> star =
      Spawn("<Object><Star_Billboard Stars='citymap/plate_1 citymap/plate_2 citymap/plate_3'/><Image/></Object>")
          ->GetComponent<Star_Billboard>();
  RunFrames(2);
  const auto opens = [&](int grade) {
    star->UpgradeLevel = grade;
    star->ToggleWindow();
    RunFrames(90);
    const bool shown = Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Stars);
    if (shown) Manager_Window::Instance().CurrentWindow()->Hide();
    RunFrames(60);
    return shown;
  };
  EXPECT_TRUE(opens(1));
  EXPECT_FALSE(opens(2));
  star->WindowEnabled = false;
  EXPECT_FALSE(opens(0)) << "not while its unboxing runs";
}

TEST_F(MapStarterChecksTest, TheNodesAreToldOfBeforeATouchInTheSameFrame) {
  Input::Post({InputEvent::Type::Down, Screen::Size() / 2});
  RunFrames(1);
  EXPECT_EQ(_told, (std::vector<std::string>{"nodes", "touched"}));
  Input::Post({InputEvent::Type::Up, Screen::Size() / 2});
  RunSeconds(6);
  Input::Post({InputEvent::Type::Down, Screen::Size() / 2});
  RunFrames(1);
  EXPECT_EQ(_told.size(), 2u) << "once per map";
}

TEST_F(MapStarterChecksTest, AnUntouchedMapGivesUpAfterFiveSecondsOnly) {
  RunSeconds(5);
  EXPECT_EQ(_told, std::vector<std::string>{"nodes"});
  RunSeconds(0.1);
  EXPECT_EQ(_told, (std::vector<std::string>{"nodes", "idle"}));
  RunSeconds(3);
  EXPECT_EQ(_told.size(), 2u);
}

TEST_F(MapStarterChecksTest, APausedMapNeverGivesUpOnItsPlayer) {
  FrameTime::SetTimeScale(0);
  RunSeconds(10);
  EXPECT_EQ(_told, std::vector<std::string>{"nodes"});
  FrameTime::SetTimeScale(1);
  RunSeconds(5.1);
  EXPECT_EQ(_told, (std::vector<std::string>{"nodes", "idle"}));
}

TEST_F(CityMapTest, ALockerTellsOfEveryStateItIsGivenEvenTheOneItHas) {
  OpenParis();
  const Ref<Locker_Levels_Road> locker = SceneObject::Create("Locker")->AddComponent<Locker_Levels_Road>();
  std::vector<RoadLockerState> told;
  const ListenerToken token = EventManager::Subscribe<Map_RoadLockerStateChange>(
      this, [&](const Map_RoadLockerStateChange& e) { told.push_back(e.State); });
  locker->SetLockState(RoadLockerState::Opened);
  locker->SetLockState(RoadLockerState::Opened);
  EventManager::Unsubscribe<Map_RoadLockerStateChange>(token);
  EXPECT_EQ(told, (std::vector{RoadLockerState::Opened, RoadLockerState::Opened}));
}

TEST_F(CityMapTest, TheMapMeasuresItsScrollAgainWhenTheWindowChangesSize) {
  OpenParis();
  Screen::SetSize(1080, 1920);
  Spawn(R"(<Object name="Rig"><Object name="Aspect"><Utility_Aspect/></Object>
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  const Ref<Controller_Camera_Scroll> scroll = Get<Controller_Camera_Scroll>("Rig/Map");
  EXPECT_NEAR(scroll->Data()->CurrentAspect, 0.5625f, 0.001f);
  Screen::SetSize(1600, 1600);
  RunFrames(2);
  EXPECT_NEAR(scroll->Data()->CurrentAspect, 1, 0.001f);
}

TEST_F(CityMapTest, APinchZoomsWithinItsLimitsAndANearViewEasesBackToTheRestingSize) {
  OpenParis();
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/>
      <Zoom_Double_Finger MaxOrthographicSize="960" IntermediateSize="625" MinOrthographicSize="500"/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  const Ref<Camera> camera = Get<Camera>("Rig/Cam");
  const auto wheel = [](float notches) {
    Input::Post({.Kind = InputEvent::Type::Wheel, .Position = Screen::Size() / 2, .Wheel = notches});
    RunFrames();
  };
  wheel(2);
  EXPECT_NEAR(camera->OrthographicSize(), 960 / (1.12f * 1.12f), 1) << "spreading brings the map nearer";
  RunFrames();
  EXPECT_NEAR(Scroll_Camera::Instance()->ScrollSensitivity, camera->OrthographicSize() / 960 + 0.5f, 0.01f)
      << "a nearer view drags slower";
  wheel(20);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 500) << "no nearer than the least size";
  RunSeconds(2);
  EXPECT_NEAR(camera->OrthographicSize(), 625, 1) << "let go, it eases back";
  wheel(-1);
  const float between = camera->OrthographicSize();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), between) << "a view at or past the resting size stays";
  wheel(-20);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 960);
}

// A chip on a level node stands, bobbing, while the level is still to finish, and is gone once it is.
TEST_F(CityMapTest, AChipStandsOnALevelUntilTheLevelIsFinished) {
  OpenParis();
  for (int tier = 0; tier < 3; ++tier) Win(Paris(0, 0));
  const auto node = [this](int level) {
    return Spawn(Format(R"(<Object><Image/>
      <Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/>
      <Object name='Content'><Content_Level/></Object>
      <Object name='Chip'><Chip/><Animation_Local_Move Offset='0 10 0'/></Object></Object>)",
                        level));
  };
  const Ref<SceneObject> done = node(0), ahead = node(1);
  RunFrames(2);
  TakeErrors();
  ASSERT_EQ(Campaign().GetLevelProgressState(Paris(0, 0)), LevelProgressState::Completed);
  EXPECT_FALSE(done->GetTransform().Find("Chip")->GetObject().IsActiveSelf());
  const Ref<SceneObject> chip = Ref<SceneObject>(&ahead->GetTransform().Find("Chip")->GetObject());
  EXPECT_TRUE(chip->IsActiveSelf());
  EXPECT_TRUE(chip->GetComponent<Animation_Local_Move>()->IsEnabled());

  // Won meanwhile, its level loses the chip as the next unboxing ends; a chip over no level never stands.
  for (int tier = 0; tier < 3; ++tier) Win(Paris(0, 1));
  EXPECT_TRUE(chip->IsActiveSelf());
  EventManager::Fire(UnboxingEffect_Finish{});
  EXPECT_FALSE(chip->IsActiveSelf());
  const Ref<SceneObject> stray = Spawn("<Object><Object name='Chip'><Chip/></Object></Object>");
  RunFrames(1);
  EXPECT_FALSE(stray->GetTransform().Find("Chip")->GetObject().IsActiveSelf());
}

// The sign at the road's end stands until the town's end has been shown, then a return to the town finds it gone.
TEST_F(CityMapTest, TheMapEndSignStandsUntilTheTownsEndHasBeenShown) {
  OpenParis(R"(<tutorials><tutorial name="WorldMapButton"><step event="never"/></tutorial></tutorials>)");
  const auto sign = [this] {
    const Ref<SceneObject> end = Spawn(R"(<Object name="End"><Button_Map_End EndIndicator="@Done"/>
      <Object name="Done" active="false"/></Object>)");
    RunFrames(1);
    return end;
  };
  Ref<SceneObject> end = sign();
  EXPECT_TRUE(end->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("End/Done")->IsActiveSelf());
  Complete({"Paris", 0});
  Complete({"Paris", 1});
  end->Destroy();
  end = sign();
  EXPECT_TRUE(end->IsActiveSelf()) << "finished, but its end not yet shown";
  EXPECT_TRUE(Get<SceneObject>("End/Done")->IsActiveSelf());
  Campaign().SetFirstCityCompleted(true);
  end->Destroy();
  end = sign();
  EXPECT_TRUE(end->IsActiveSelf()) << "the first town waits for its world-map lesson too";
  Controller_Tutorial::Instance()->FinishTutorial("WorldMapButton");
  end->Destroy();
  end = sign();
  EXPECT_FALSE(end->IsActiveSelf());
}

// A later town's sign waits for its end to be shown, and stays down after the player has won a level elsewhere.
TEST_F(CityMapTest, ALaterTownsSignStaysDownOnceItsEndHasBeenShown) {
  OpenParis();
  for (const RegionId& region : {RegionId("Paris", 0), RegionId("Paris", 1)}) Complete(region);
  Campaign().SetFirstCityCompleted(true);
  Controller_Map::Instance()->SetCurCityName("Rome");
  const auto isSignUp = [this] {
    const Ref<SceneObject> end = Spawn(R"(<Object name="End"><Button_Map_End/></Object>)");
    RunFrames(1);
    const bool up = end->IsActiveSelf();
    end->Destroy();
    RunFrames(1);
    return up;
  };
  EXPECT_TRUE(isSignUp()) << "unfinished";
  Complete({"Rome", 0});
  ASSERT_EQ(Campaign().LastFinishCityName(), "Rome");
  EXPECT_TRUE(isSignUp()) << "finished, but its end not yet shown";
  Campaign().SetLastCityCompleted(true);
  EXPECT_FALSE(isSignUp());
  Win(Paris(0, 0));
  ASSERT_EQ(Campaign().LastFinishCityName(), "Paris");
  EXPECT_FALSE(isSignUp()) << "the last win was in another town";
}

// Of the requests of one frame the highest reason wins, an equal one loses, and the next frame starts afresh.
TEST_F(CityMapTest, TheHighestReasonOfAFrameMovesTheCameraAndTheNextFrameStartsAfresh) {
  OpenParis(R"(<tutorials><tutorial name="MapLesson" region='(Paris,0)'><step event="never"/></tutorial></tutorials>)");
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="2000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  using Reasons = Map_Centering::Reasons;
  Map_Centering& centering = *Get<Map_Centering>("Rig/Cam");
  const auto x = [] { return Scroll_Camera::Instance()->PositionX(); };
  centering.CenterSelfToTrans(3000, Reasons::LastFinished, true);
  centering.CenterSelfToTrans(4000, Reasons::SelectedLevel, true);
  EXPECT_FLOAT_EQ(x(), 4000);
  RunFrames(1);
  centering.CenterSelfToTrans(5000, Reasons::SelectedLevel, true);
  centering.CenterSelfToTrans(3000, Reasons::LastFinished, true);
  centering.CenterSelfToTrans(3500, Reasons::SelectedLevel, true);
  EXPECT_FLOAT_EQ(x(), 5000) << "a lower reason and an equal one lose within the frame";
  RunFrames(1);
  centering.CenterSelfToTrans(20000, Reasons::InitNavigation, true);
  EXPECT_FLOAT_EQ(x(), Scroll_Camera::Instance()->ClampPositionX(20000)) << "any reason next frame, clamped";
  EXPECT_LT(x(), 8000);

  // A lesson holds a glide back but not a jump; a map that does not centre does neither.
  RunFrames(1);
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("MapLesson", 0));
  RunFrames(1);
  const float held = x();
  centering.CenterSelfToTrans(3000, Reasons::Navigation, false);
  EXPECT_TRUE(centering.InProgress());
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(x(), held);
  centering.CenterSelfToTrans(3000, Reasons::Navigation, true);
  EXPECT_FLOAT_EQ(x(), 3000);
  Controller_Tutorial::Instance()->FinishTutorial("MapLesson");
  RunFrames(1);
  centering.CenteringEnabled = false;
  centering.CenterSelfToTrans(4000, Reasons::UpgragableMap, true);
  EXPECT_FLOAT_EQ(x(), 3000);
}

// A map set to start centred glides to its start position, unless its centring is off; a camera that cannot be
// dragged is not moved and says why.
TEST_F(CityMapTest, AMapCentresOnItsStartOnlyWithCentringOnAndACameraWithoutItsScrollSaysSo) {
  OpenParis();
  const auto rig = [](const std::string& centring, const std::string& controller) {
    return Format(R"(<Object name="Rig">
      <Object name="Cam" at="2000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera {1}/><Map_Centering {0}/></Object>
      <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
        <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)",
                  centring, controller);
  };
  const auto x = [] { return Scroll_Camera::Instance()->PositionX(); };
  for (const auto& [enabled, expected] : {std::pair{"false", 2000.f}, std::pair{"true", 3000.f}}) {
    const Ref<SceneObject> root =
        Spawn(rig(Format(R"(CenterOnStart="true" StartPosition="3000" CenteringEnabled="{0}")", enabled),
                  R"(Controller="@Map")"));
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(x(), expected) << enabled;
    root->DestroyNow();
    RunFrames(1);
  }
  Spawn(rig("", ""));
  RunFrames(2);
  const float still = x();
  Get<Map_Centering>("Rig/Cam")->CenterSelfToTrans(3000, Map_Centering::Reasons::Navigation, true);
  EXPECT_FLOAT_EQ(x(), still);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Map_Centering. No camera scroll controller!")));
}

// The diner's map starts on the diner: its camera is told to start there, and glides there as the diner starts.
TEST_F(CityMapTest, TheDinersMapStartsOnTheDiner) {
  OpenParis();
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="2000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  Spawn(R"(<Object name="Diner" at="3500 0"><Control_Diner_Camera/></Object>)");
  const Ref<Map_Centering> centering = Get<Map_Centering>("Rig/Cam");
  EXPECT_FLOAT_EQ(centering->StartPosition, 3500);
  EXPECT_TRUE(centering->CenterOnStart);
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(Scroll_Camera::Instance()->PositionX(), 3500);
}

// A glide eases in and out over its second: slow to leave, half way at half time, and there at the end.
TEST_F(CityMapTest, AGlideEasesInAndOutOverItsSecond) {
  OpenParis();
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="2000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  const auto x = [] { return Scroll_Camera::Instance()->PositionX(); };
  const float from = x();
  Get<Map_Centering>("Rig/Cam")->CenterSelfToTrans(from + 1000, Map_Centering::Reasons::Navigation, false);
  RunSeconds(0.25);
  EXPECT_LT(x() - from, 50) << "slow to leave";
  RunSeconds(0.25);
  EXPECT_NEAR(x() - from, 500, 60);
  RunSeconds(0.6);
  EXPECT_NEAR(x() - from, 1000, 1);
}

// While a lesson runs the map stays where the lesson put it, yet a drag still puts the building window away.
TEST_F(CityMapTest, ADragDuringALessonMovesNothingButStillTellsTheMapItWasTouched) {
  OpenParis(R"(<tutorials><tutorial name="MapLesson" region='(Paris,0)'><step event="never"/></tutorial></tutorials>)");
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="2000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  int touched = 0;
  const ListenerToken heard =
      EventManager::Subscribe<ExtraContent_MapClick>(this, [&](const ExtraContent_MapClick&) { ++touched; });
  Controller_Camera_Scroll& map = *Get<Controller_Camera_Scroll>("Rig/Map");
  const auto drag = [&] {
    map.OnBeginDrag(PointerEvent{});
    map.OnDrag(PointerEvent{.Delta = {-200, 0}});
    map.OnEndDrag(PointerEvent{});
    RunFrames(2);
  };
  ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("MapLesson", 0));
  RunFrames(1);
  const float before = Scroll_Camera::Instance()->PositionX();
  drag();
  EXPECT_FLOAT_EQ(Scroll_Camera::Instance()->PositionX(), before);
  EXPECT_EQ(touched, 1);
  Controller_Tutorial::Instance()->FinishTutorial("MapLesson");
  RunFrames(1);
  drag();
  EXPECT_GT(Scroll_Camera::Instance()->PositionX(), before) << "a drag to the left shows more of the right";
  EXPECT_EQ(touched, 2);
  EventManager::Unsubscribe<ExtraContent_MapClick>(heard);
}

// A flick glides on and slows to a stop; a finger held still leaves next to no glide. Let go near an end, the map is
// drawn back to its margin.
// The map's arrow steps a screen at a time and says so until the right end; an instant move leaves no glide behind, and
// a map that does not scroll up and down keeps its height through a slanted drag.
TEST_F(CityMapTest, TheCameraStepsAScreenAtATimeMovesAtOnceAndKeepsItsHeight) {
  OpenParis();
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="3000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  Scroll_Camera& camera = *Scroll_Camera::Instance();
  camera.ForcePosition({0, 0}, true);
  const float start = camera.PositionX();
  int steps = 0;
  while (camera.ScrollCameraInWidth() && steps < 10) ++steps;
  EXPECT_GE(steps, 1);
  EXPECT_FLOAT_EQ(camera.PositionX(), camera.AvailableWidthForCamera()) << "it ends at the right end";
  EXPECT_GT(camera.PositionX(), start);
  EXPECT_FALSE(camera.ScrollCameraInWidth()) << "and says so there";
  camera.ForcePosition({camera.AvailableWidthForCamera() - 10, 0}, true);
  EXPECT_FALSE(camera.ScrollCameraInWidth()) << "a last little step counts as the end";
  EXPECT_FLOAT_EQ(camera.PositionX(), camera.AvailableWidthForCamera());

  camera.SetInstantPosition(start + 500);
  EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, start + 500) << "at once";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(camera.PositionX(), start + 500) << "no glide follows";

  const float height = camera.GetTransform().Position().y;
  Controller_Camera_Scroll& map = *Get<Controller_Camera_Scroll>("Rig/Map");
  map.OnInitializePotentialDrag(PointerEvent{});
  map.OnBeginDrag(PointerEvent{});
  map.OnDrag(PointerEvent{.Delta = {-10, -40}});
  RunFrames(1);
  map.OnEndDrag(PointerEvent{});
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, height);
  EXPECT_GT(camera.PositionX(), start + 500);
}

TEST_F(CityMapTest, AFlickGlidesToAStopAndAnEndDrawsTheMapBackToItsMargin) {
  OpenParis();
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="3000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/>
      <Map_Centering/><PinchZoom/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  RunFrames(2);
  Scroll_Camera& camera = *Scroll_Camera::Instance();
  Controller_Camera_Scroll& map = *Get<Controller_Camera_Scroll>("Rig/Map");
  const auto drag = [&](float dx, int frames) {
    map.OnInitializePotentialDrag(PointerEvent{});
    map.OnBeginDrag(PointerEvent{});
    for (int i = 0; i < frames; ++i) {
      map.OnDrag(PointerEvent{.Delta = {dx, 0}});
      RunFrames(1);
    }
    map.OnEndDrag(PointerEvent{});
  };
  drag(-20, 30);
  const float released = camera.PositionX();
  RunSeconds(0.5);
  const float gliding = camera.PositionX();
  EXPECT_GT(gliding, released + 100) << "the flick carries on";
  RunSeconds(3);
  const float stopped = camera.PositionX();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(camera.PositionX(), stopped) << "and comes to rest";

  drag(-20, 10);
  drag(0, 20);
  const float held = camera.PositionX();
  RunSeconds(2);
  EXPECT_LT(camera.PositionX() - held, 5) << "a finger that stopped leaves almost no glide";

  camera.ForceNormalizedPosition(0);
  RunFrames(1);
  RunSeconds(2);
  EXPECT_NEAR(camera.NormalizedPosition(), 0.025f, 0.002f);
  camera.ForceNormalizedPosition(1);
  RunFrames(1);
  RunSeconds(2);
  EXPECT_NEAR(camera.NormalizedPosition(), 0.975f, 0.002f);
}

// A renovated town holds back the level-start window of every tenth level a while, so that the player sees what the
// win built; the other levels open at once.
// A new town's arrival is counted once, and only while its first level is the furthest the player has come.
TEST_F(CampaignTest, ANewTownsArrivalIsCountedOnceAndNeverForTheFirstTown) {
  StartCampaign();
  Controller_Progress& progress = *Controller_Progress::Instance();
  for (int i = 0; i < 20 && progress.MaxLevelId().RegionId().CityName() != "Rome"; ++i)
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  ASSERT_EQ(progress.MaxLevelId(), LevelId("Rome", 0, 0));
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  const auto arrivalCounted = [&](const char* city) {
    statistics.ReplacePlacementNextTime("newcity_unlock", "marked");
    Controller_Map::Instance()->SetCurCityName(city);
    const Ref<SceneObject> starter = Spawn("<Object><MapStarter/></Object>");
    RunFrames(2);
    const bool counted = statistics.TryReplacePlacement("newcity_unlock") != "marked";
    starter->Destroy();
    RunFrames(1);
    return counted;
  };
  EXPECT_FALSE(arrivalCounted("Paris"));
  EXPECT_TRUE(arrivalCounted("Rome"));
  EXPECT_FALSE(arrivalCounted("Rome")) << "once a town";
  TakeErrors();
}

class RenovatedContinueTest : public CampaignTest {
 protected:
  RenovatedContinueTest() { AddCity("Paris", Region(12, "")); }
  void SetUp() override {
    StartCampaign(R"(<build_info><cities><city name="Paris" bundle=""><regions><region name="Region0" index="0">
      <slots/></region></regions></city></cities></build_info>
      <tutorials><tutorial name="MapLesson" region='(Paris,0)'><step event="never"/></tutorial></tutorials>)");
    Controller_Map::Instance()->SetCurCityName("Paris");
    Spawn("<Object><MapStarter/></Object>");
    RunFrames(2);
    ASSERT_TRUE(MapStarter::Instance() && !MapStarter::Instance()->IsInLobby());
    ASSERT_TRUE(Controller_Map_Build::Instance()->IsCurCityIsBuildMeta());
  }
  void TearDown() override { TakeErrors(); }
  static bool IsPlayWindowOpen() { return Manager_Window::Instance().HasActiveWindowType(WindowType::PlayWindow); }
};

TEST_F(RenovatedContinueTest, EveryTenthLevelOpensFifteenSecondsLateAndTheOthersAtOnce) {
  MapStarter& starter = *MapStarter::Instance();
  starter.RegisterContinueLevel(Paris(0, 9));
  starter.TryContinueLevel();
  EXPECT_FALSE(starter.ContinueLevel().IsExists()) << "taken at once, so that a second call opens nothing more";
  RunSeconds(14.5);
  EXPECT_FALSE(IsPlayWindowOpen());
  RunSeconds(1);
  ASSERT_TRUE(IsPlayWindowOpen());
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(1);
  ASSERT_FALSE(IsPlayWindowOpen());

  starter.RegisterContinueLevel(Paris(0, 10));
  starter.TryContinueLevel();
  RunFrames(30);
  EXPECT_TRUE(IsPlayWindowOpen());
}
// A purchase made over another window is shown by that window's own flow: the map adds no second collection.
TEST_F(RenovatedContinueTest, APurchaseIsCollectedOnTheMapOnlyOverNoOtherWindow) {
  const std::vector<PurchasesConfig::PurchaseInfo> all = Controller_Purchases::Instance()->GetPurchases();
  const auto sold = std::ranges::find_if(all, [](const auto& purchase) { return !purchase.Reward.IsEmpty(); });
  ASSERT_NE(sold, all.end());
  const auto waiting = [] { return Helper_Collect::Instance().Holders().size(); };
  const size_t before = waiting();
  MapStarter::Instance()->OpenPlayWindow(Paris(0, 1));
  RunFrames(30);
  ASSERT_TRUE(IsPlayWindowOpen());
  EventManager::Fire(Purchase_Success{sold->ProductId});
  EXPECT_EQ(waiting(), before);
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(1);
  EventManager::Fire(Purchase_Success{sold->ProductId});
  EXPECT_EQ(waiting(), before + 1);
}

// Over an open level-start window the continue event lets the queue's pass go on, and keeps the level to continue.
TEST_F(RenovatedContinueTest, TheContinueEventGivesWayToAnOpenLevelStartWindow) {
  MapStarter& starter = *MapStarter::Instance();
  starter.OpenPlayWindow(Paris(0, 1));
  RunFrames(30);
  ASSERT_TRUE(IsPlayWindowOpen());
  starter.RegisterContinueLevel(Paris(0, 2));
  Event_Continue_Window event;
  event.CheckEvent();
  ASSERT_TRUE(event.HaveToShow);
  EXPECT_FALSE(event.TryShow());
  EXPECT_EQ(starter.ContinueLevel(), Paris(0, 2));
}

// A continue asked for during a lesson opens nothing and keeps its level for the next ask.
TEST_F(RenovatedContinueTest, AContinueDuringALessonOpensNothingAndKeepsItsLevel) {
  MapStarter& starter = *MapStarter::Instance();
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("MapLesson");
  starter.RegisterContinueLevel(Paris(0, 2));
  starter.TryContinueLevel();
  RunFrames(30);
  EXPECT_FALSE(IsPlayWindowOpen());
  EXPECT_EQ(starter.ContinueLevel(), Paris(0, 2));
  Controller_Tutorial::Instance()->FinishTutorial("MapLesson");
  starter.TryContinueLevel();
  RunFrames(30);
  EXPECT_TRUE(IsPlayWindowOpen());
  EXPECT_FALSE(starter.ContinueLevel().IsExists());
}

// A replay without a life left shows the level's window and the lives window with it.
TEST_F(RenovatedContinueTest, AReplayWithoutLivesAlsoOpensTheLivesWindow) {
  while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
  MapStarter::Instance()->TryReplayLevel(Paris(0, 1));
  bool both = false;
  for (int frame = 0; frame < 120 && !both; ++frame) {
    RunFrames(1);
    both = IsPlayWindowOpen() && Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Lives);
  }
  EXPECT_TRUE(both);
}

// A grind level replayed while its town still waits out its timer shows that timer, not the level's window.
TEST_F(RenovatedContinueTest, AGrindReplayWhileItsTownWaitsShowsItsTimer) {
  ASSERT_FALSE(Controller_Grind::Instance()->IsGrindCityReady("Paris"));
  MapStarter::Instance()->TryReplayLevel(LevelId(RegionId("Paris", 0), 0, LevelType::Grind));
  RunFrames(60);
  EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Level_Timer));
  EXPECT_FALSE(IsPlayWindowOpen());
}

// A level lost during a lesson is offered again only once the lesson is over, as any lesson's end lets it.
TEST_F(RenovatedContinueTest, AReplayWaitsForTheRunningLessonToFinish) {
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  tutorials.ForceBeginTutorialForDebug("MapLesson");
  ASSERT_TRUE(tutorials.IsTutorialActive());
  MapStarter::Instance()->TryReplayLevel(Paris(0, 1));
  RunFrames(30);
  EXPECT_FALSE(IsPlayWindowOpen()) << "not over the lesson";
  tutorials.FinishTutorial("MapLesson");
  RunFrames(30);
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::PlayWindow);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetComponent<PlayWindow>()->CurLevelId(), Paris(0, 1));
}

}  // namespace
