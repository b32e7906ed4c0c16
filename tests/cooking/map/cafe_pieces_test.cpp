/*
 * Drives the restaurants, billboards and effects of the campaign map through small XML scenes and
 * checks what a player would see: sprites, scale, alpha, angle, text and camera position. A scene
 * test starts a campaign, sets up what progress it needs, spawns its objects, then pushes them on
 * with lock states, taps or fired events. Simulated time moves in RunFrames and RunSeconds, and
 * their amounts add up within a test, so changing one run shifts every later check. Attributes
 * such as "@Face" refer to objects by name, so names in the XML and in the lookups must change
 * together. The stage arithmetic is tested apart, with no scene at all.
 */
#include <string>
#include <vector>

#include "cooking/map/map_centering.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/cafe_clock.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/map/world/map_ambient.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sorting.h"
#include "engine/render/text.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

class CafePiecesTest : public CampaignTest {
 protected:
  // The pair clock_hour_1 and clock_minute_3 stands only in the second StageCafeClock item, so a
  // clock showing it has read the stage list at index 1. The clock_hour_3 pairs belong to the
  // start and to the running hands, which lets a check tell a running clock from one that shows
  // the stage.
  static constexpr const char* Clock = R"(<Object>
    <Cafe_Clock_Effect_Open ObjectScales="@Face" ClockHands="@Face/Hour:Image @Face/Minute:Image" CityName="Paris"
        IndexRegion="1" IndexLevel="0" Delay="0.5" Duration="0.2" DurationDown="0.2" Loops="2" Sleep="0.1" MaxScale="1.5"
        DelayClockHands="0.5" StageClock1="citymap/clock_hour_3 citymap/clock_minute_0"
        StageClock2="citymap/clock_hour_0 citymap/clock_minute_2">
      <StageCafeClock><Item ClockHands="citymap/clock_hour_0 citymap/clock_minute_2"/>
                      <Item ClockHands="citymap/clock_hour_1 citymap/clock_minute_3"/></StageCafeClock>
      <ClockHandsAnims><Item Duration="0.2" ClockHands="citymap/clock_hour_3 citymap/clock_minute_1"/>
                       <Item Duration="0.2" ClockHands="citymap/clock_hour_3 citymap/clock_minute_2"/></ClockHandsAnims>
    </Cafe_Clock_Effect_Open>
    <Object name="Face"><Object name="Hour"><Image/></Object><Object name="Minute"><Image/></Object></Object>
  </Object>)";

  /// The map's pool, with one of each borrowed piece to grow from.
  void SpawnPool() {
    // Borrowers find their piece under a named group, Counters or ComingSoon. The tests that use
    // this pool spawn it before the restaurant or billboard that borrows from it.
    Spawn(R"(<Object name="Pool"><Pool/><CanvasGroup/>
      <Object name="Counters"><Object name="Counter" use="cooking/map/billboard_counter"/></Object>
      <Object name="ComingSoon"><Object name="Sign" use="cooking/map/coming_soon"/></Object>
    </Object>)");
  }

  // Joins the short sprite names of both hands, hour first. The folder is dropped:
  // "citymap/clock_hour_3" reads as "clock_hour_3".
  static std::string Hands(const Ref<SceneObject>& clock) {
    const auto hand = [&](const char* path) { return std::string(Find<Image>(clock, path)->GetSprite().ShortName()); };
    return hand("Face/Hour") + " " + hand("Face/Minute");
  }

  // The path is relative to root, so two scenes with equal object names do not mix. The found
  // transform is used without a check, so the path has to exist in the spawned XML.
  template <class T>
  static Ref<T> Find(const Ref<SceneObject>& root, const char* path) {
    return root->GetTransform().Find(path)->GetObject().GetComponent<T>();
  }
};

// After the first frame the checks fall at about 0.6, 0.8, 1.0 and 2.5 s. With DelayClockHands at
// 0.5 and two steps of 0.2, the hands seen at 0.8 and 1.0 fit steps that land at the end of their
// durations, near 0.7 and 0.9.
TEST_F(CafePiecesTest, TheClockRunsItsHandsRoundWhileItsLevelIsAheadThenShowsTheStage) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  Win(Paris(0, 0));
  const Ref<SceneObject> clock = Spawn(Clock);
  RunFrames(1);
  EXPECT_EQ(Hands(clock), "clock_hour_3 clock_minute_0");
  RunSeconds(0.6);
  // The pulse starts after its Delay of 0.5 s, so here it is about half way through its rise of
  // 0.2 s towards 1.5. The low bound leaves room for any easing.
  EXPECT_GT(Find<Transform>(clock, "Face")->LocalScale().x, 1.05f);
  RunSeconds(0.2);
  EXPECT_EQ(Hands(clock), "clock_hour_3 clock_minute_1");
  RunSeconds(0.2);
  EXPECT_EQ(Hands(clock), "clock_hour_3 clock_minute_2");
  // Two loops of 0.2 up, 0.2 down and 0.1 asleep take about 1 s after the delay, so the pulse is
  // over near 1.5 s and the face has to be back at its own size by this check at 2.5 s.
  RunSeconds(1.5);
  // Paris is the furthest city, reached as far as its first region.
  EXPECT_EQ(Hands(clock), "clock_hour_0 clock_minute_2");
  EXPECT_NEAR(Find<Transform>(clock, "Face")->LocalScale().x, 1, 1e-3f);

  // Once its level is won the clock only tells the stage.
  Complete({"Paris", 0});
  // This win moves the furthest point to region 1, which selects the second item of the stage
  // list.
  Win(Paris(1, 0));
  const Ref<SceneObject> still = Spawn(Clock);
  // Long enough to tell the two cases apart: the first clock, still running, showed clock_hour_3
  // and clock_minute_2 after this time.
  RunSeconds(1);
  EXPECT_EQ(Hands(still), "clock_hour_1 clock_minute_3");
  EXPECT_NEAR(Find<Transform>(still, "Face")->LocalScale().x, 1, 1e-3f);
}

// Of two restaurants of one region the one that woke last is the region's; the other going away leaves it so.
TEST_F(CafePiecesTest, TheRestaurantOfARegionIsTheOneThatWokeLast) {
  StartCampaign();
  // The XML gives a restaurant only its region index. The town in the lookups below, "Paris", is
  // named here alone, so the city is set before the restaurants spawn.
  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<Cafe> first = Spawn(R"(<Object><Cafe RegionIndex="1"/></Object>)")->GetComponent<Cafe>();
  const Ref<Cafe> second = Spawn(R"(<Object><Cafe RegionIndex="1"/></Object>)")->GetComponent<Cafe>();
  RunFrames(1);
  EXPECT_EQ(Cafe::FindInstanceByRegionId({"Paris", 1}), second);
  first->GetObject().SetActive(false);
  EXPECT_EQ(Cafe::FindInstanceByRegionId({"Paris", 1}), second);
  first->GetObject().SetActive(true);
  EXPECT_EQ(Cafe::FindInstanceByRegionId({"Paris", 1}), first) << "it woke again";
  // The second restaurant is still active at this point, but being active is not enough to be
  // found: it would have to wake again to take the place back.
  first->GetObject().SetActive(false);
  EXPECT_FALSE(Cafe::FindInstanceByRegionId({"Paris", 1})) << "the other was put out of the list when it woke";
  EXPECT_FALSE(Cafe::FindInstanceByRegionId({"Paris", 0}));
}

// A win that earns a key and lifts the picture's stage puts the earlier stage back, for the building to reveal the
// new one.
TEST_F(CafePiecesTest, AKeyThatLiftsTheStageShowsTheEarlierOneForTheBuildingToReveal) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  // The region has four levels and the picture three stages. One key gives 1 * 2 / 4, whole part
  // 0, and two keys give 2 * 2 / 4 = 1, so the second win is the one that lifts the stage.
  Win(Paris(0, 0), 2);
  Win(Paris(0, 1), 2);
  // The clip lasts one second. With the half second of waiting before it, the building is done
  // about 1.5 s after it is shown; the checks below fall at 0.4, 0.6 and 1.7 s.
  AddFile("build.clips.xml", R"(<Clips rate="10"><Clip name="up" length="1"/></Clips>)");
  const Ref<SceneObject> root = Spawn(R"(<Object><Cafe RegionIndex="1" Picture="@Pic" Anim_Building="@Build"
      LevelSprs="citymap/clock_hour_0 citymap/clock_hour_1 citymap/clock_hour_3"/>
      <Object name="Pic"><Image/></Object><Object name="Build" active="false"><VectorClip Clips="build" AutoPlay="false"/></Object>
    </Object>)");
  const Ref<Cafe> cafe = root->GetComponent<Cafe>();
  cafe->SetLockState(RoadLockerState::Closed);
  RunFrames(2);
  const auto picture = [&] { return std::string(Find<Image>(root, "Pic")->GetSprite().ShortName()); };
  ASSERT_EQ(picture(), "clock_hour_1") << "two keys of four: the middle stage";
  // The progress was already made by Win above; the event only tells the restaurant of it, and its
  // second field says whether a key was earned. No frame runs before the check, so the picture has
  // to change inside the event itself.
  EventManager::Fire(Map_WinLevel{Paris(0, 1), true});
  EXPECT_EQ(picture(), "clock_hour_0") << "the stage before the second key";
  EventManager::Fire(Map_WinLevel{Paris(0, 1), false});
  EXPECT_EQ(picture(), "clock_hour_0") << "a win without a key changes nothing";

  // The building goes up half a second after it is shown, and the new stage stands once it is done.
  cafe->TryShowAnim_Building();
  EXPECT_TRUE(Get("Build")->IsActiveSelf());
  RunSeconds(0.4);
  EXPECT_FALSE(Get<VectorClip>("Build")->IsPlaying()) << "not yet";
  RunSeconds(0.2);
  EXPECT_TRUE(Get<VectorClip>("Build")->IsPlaying());
  EXPECT_EQ(picture(), "clock_hour_0");
  RunSeconds(1.1);
  EXPECT_FALSE(Get("Build")->IsActiveSelf());
  EXPECT_EQ(picture(), "clock_hour_1");
}

// A restaurant without its own building clip borrows the map's, placed, sized and drawn as it says; the camera goes to
// the restaurant for the building and back to the last level won once the new stage stands.
TEST_F(CafePiecesTest, ABorrowedBuildingGoesUpWithTheCameraOnTheRestaurantThenTheCameraGoesBack) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  Win(Paris(0, 0), 2);
  Win(Paris(0, 1), 2);
  // The map's pivot is at its left edge, so its content runs from x = 0 to 12000 and the positions
  // of the node and the restaurant can be read as distances along it.
  Spawn(R"(<Object name="Rig">
    <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="12000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object></Object>)");
  Spawn(R"(<Object name="Pool"><Pool/>
      <Object name="Buildings"><Object name="Building" use="cooking/map/anim_building"/></Object></Object>)");
  // This node stands for Paris(0, 1), the last level won above, and its x of 2000 is where the
  // camera has to return.
  Spawn(R"(<Object name="Node" at="2000 0"><Image/>
      <Level RegionIndex="0" LevelIndex="1" LockedSpr="citymap/node_off" UnlockedSpr="citymap/node_0"/></Object>)");
  const Ref<SceneObject> root = Spawn(R"(<Object at="9000 0"><Cafe RegionIndex="1" Picture="@Pic" CenterOffset="100"
      BuildingPosition="30 40 0" BuildingScale="0.5 0.5 1" BuildingOrder="5"
      LevelSprs="citymap/clock_hour_0 citymap/clock_hour_1 citymap/clock_hour_3"/>
      <Object name="Pic"><Image/></Object></Object>)");
  const Ref<Cafe> cafe = root->GetComponent<Cafe>();
  cafe->SetLockState(RoadLockerState::Closed);
  RunFrames(2);
  const auto camera = [] { return Map_Centering::GetCameraPosition(); };
  // The restaurant's x of 9000 plus its CenterOffset of 100. Both expected positions go through
  // the camera's own clamp, so they hold even where the edge of the map limits the scroll.
  const float atCafe = Scroll_Camera::Instance()->ClampPosition(9100, 0).x;
  const float atLevel = Scroll_Camera::Instance()->ClampPosition(2000, 0).x;
  // The camera starts away from both targets, so reaching either one later proves a real move.
  Map_Centering::CenterToTrans(5000, Map_Centering::Reasons::InitNavigation, true);
  RunFrames(2);
  ASSERT_NEAR(camera(), 5000, 1);

  EventManager::Fire(Map_WinLevel{Paris(0, 1), true});
  cafe->TryShowAnim_Building();
  // Inactive objects are included so that a building that was borrowed but not shown would still
  // be found here, and fail at the check for being active instead.
  const Ref<Anim_Building> building = cafe->GetComponentInChildren<Anim_Building>(Inactive::Include);
  ASSERT_TRUE(building) << "borrowed from the pool";
  const Transform& placed = building->GetTransform();
  // The parent is the restaurant itself, which makes BuildingPosition and BuildingScale local to
  // it rather than to the map.
  EXPECT_EQ(placed.Parent(), Ref<Transform>(&root->GetTransform()));
  EXPECT_NEAR(placed.LocalPosition().x, 30, 1e-3f);
  EXPECT_NEAR(placed.LocalPosition().y, 40, 1e-3f);
  EXPECT_NEAR(placed.LocalScale().x, 0.5f, 1e-3f);
  EXPECT_EQ(building->GetComponent<SortingGroup>()->SortingOrder(), 5);
  EXPECT_TRUE(building->IsActiveSelf());
  RunSeconds(1.5);
  EXPECT_NEAR(camera(), atCafe, 1) << "on the restaurant, with its offset";
  EXPECT_TRUE(building->GetComponent<VectorClip>()->IsPlaying());
  EXPECT_EQ(std::string(Find<Image>(root, "Pic")->GetSprite().ShortName()), "clock_hour_0");
  RunSeconds(2.5);
  EXPECT_FALSE(building->IsActiveSelf()) << "put away once built";
  EXPECT_EQ(std::string(Find<Image>(root, "Pic")->GetSprite().ShortName()), "clock_hour_1");
  RunSeconds(2);
  EXPECT_NEAR(camera(), atLevel, 1) << "back on the last level won";
  TakeErrors();
}

// The download button follows two conditions: the restaurant's content is missing and its state is
// open. What a tap then shakes depends on whether a download panel exists and on whether it was
// tapped before.
TEST_F(CafePiecesTest, OnlyAnOpenRestaurantAsksForItsMissingContent) {
  // A cafe that no build packages, so its content is still to come.
  SetCampaignDefs({}, "<bundle name='served_cafe2' tag='pa_cafe2'/>");
  StartCooking(R"({"Jewel":100})");
  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<Cafe> cafe =
      Spawn(
          R"(<Object><Cafe RegionIndex="1" CafeDownload="@Get" CafeBundleTag="pa_cafe2"/><Object name="Get"/></Object>)")
          ->GetComponent<Cafe>();
  cafe->SetLockState(RoadLockerState::Closed);
  RunFrames(2);
  ASSERT_FALSE(cafe->IsBundlesDownloaded());
  EXPECT_FALSE(Get("Get")->IsActiveSelf()) << "closed";
  cafe->SetLockState(RoadLockerState::Opened);
  // Steps one frame at a time and keeps the largest departure of the x scale from 1, because a
  // shake passes back through 1 and a single look at the end could miss it. Each call uses up 20
  // frames, so it also moves the scene on.
  const auto shaken = [&](const char* path) {
    float most = 0;
    for (int frame = 0; frame < 20; ++frame) {
      RunFrames(1);
      most = std::max(most, std::abs(Get(path)->GetTransform().LocalScale().x - 1));
    }
    return most > 0.01f;
  };
  cafe->TryOpen();
  EXPECT_TRUE(Get("Get")->IsActiveSelf()) << "a tap on it asks for the download";
  EXPECT_FALSE(shaken("Get")) << "no download panel to point at";

  Spawn(R"(<Object name="Panel"><Content_Loading/></Object>)");
  RunFrames(1);
  cafe->TryOpen();
  EXPECT_TRUE(shaken("Get"));
  // A new tap comes before the panel is watched, since watching the button took 20 frames. The
  // first tap with a panel present shakes the button, and the next one shakes the panel.
  cafe->TryOpen();
  EXPECT_TRUE(shaken("Panel"));
  TakeErrors();
}

// A tap on a restaurant ready to open cuts its ribbon and opens it at once; the ceremony goes when it is over, and
// only then is the opening reported.
TEST_F(CafePiecesTest, ATapOnAReadyRestaurantOpensItUnderItsCeremonyAndReportsTheOpeningAfterwards) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<SceneObject> root = Spawn(R"(<Object><Cafe RegionIndex="1" ReadyToOpen="@Ready" OpenAnimRoot="@Root"
      OpenAnim="cooking/map/cafe_open"/><Effect_Unboxing_Levels_On_Map/>
      <Object name="Ready" active="false"/><Object name="Root"/></Object>)");
  const Ref<Cafe> cafe = root->GetComponent<Cafe>();
  RunFrames(2);
  // Entering this state already creates the ceremony under its root, inactive, so the tap has only
  // to switch it on.
  cafe->SetLockState(RoadLockerState::ReadyToOpen);
  const Transform& stage = *root->GetTransform().Find("Root");
  ASSERT_EQ(stage.ChildCount(), 1) << "the ceremony waits for the tap";
  EXPECT_FALSE(stage.Children()[0]->GetObject().IsActiveSelf());
  EXPECT_TRUE(Get("Ready")->IsActiveSelf());

  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  // The state, the sign and the ceremony all change within the call, as no frame runs before the
  // checks. Only the report waits for the ceremony's end.
  cafe->TryOpen();
  EXPECT_EQ(cafe->LockState(), RoadLockerState::Opened);
  EXPECT_FALSE(Get("Ready")->IsActiveSelf());
  ASSERT_EQ(stage.ChildCount(), 1);
  EXPECT_TRUE(stage.Children()[0]->GetObject().IsActiveSelf());
  // A probe for the report: the replacement is good for one use, so whoever asks for this
  // placement first gets "told" and later askers get the plain name. While the test still reads
  // "told", nothing has been reported.
  statistics.ReplacePlacementNextTime("newrestaurant_unlock", "told");
  RunSeconds(1);
  EXPECT_EQ(statistics.TryReplacePlacement("newrestaurant_unlock"), "told") << "the ribbon is still being cut";
  // Reading the probe used it up, so it is set again. After the ceremony the plain name comes
  // back, which means the opening's report took the replacement.
  statistics.ReplacePlacementNextTime("newrestaurant_unlock", "told");
  RunSeconds(3.5);
  EXPECT_EQ(stage.ChildCount(), 0) << "over, the ceremony goes";
  EXPECT_EQ(statistics.TryReplacePlacement("newrestaurant_unlock"), "newrestaurant_unlock") << "reported";
  TakeErrors();
}

// The opening: the scissors cut, then the balloons rise while the ribbons fade out after half a second, and the
// ceremony says it is over once the balloons are gone.
TEST_F(CafePiecesTest, TheOpeningCutsTheRibbonThenLetsTheBalloonsGoAndSaysWhenItIsOver) {
  // The cut runs from 0 to 1 s and the balloons from 1 to 4 s, while the ribbons hold until 1.5 s
  // and then fade. The checks fall at about 0.9, 1.1, 1.5, 2.7 and 4.2 s, on either side of those
  // moments.
  AddFile("cut.clips.xml", R"(<Clips rate="10"><Clip name="cut" length="1"/></Clips>)");
  AddFile("rise.clips.xml", R"(<Clips rate="10"><Clip name="rise" length="3"/></Clips>)");
  StartCampaign();
  const Ref<Animation_Cafe_Open> ceremony =
      Spawn(R"(<Object><Animation_Cafe_Open ScissorsAnimation="@Cut" BalloonsAnimation="@Rise" Ribbons="@Ribbons"/>
        <Object name="Cut"><VectorClip Clips="cut" AutoPlay="false"/></Object>
        <Object name="Rise" active="false"><VectorClip Clips="rise" AutoPlay="false"/></Object>
        <Object name="Ribbons"><CanvasGroup/></Object></Object>)")
          ->GetComponent<Animation_Cafe_Open>();
  int over = 0;
  ceremony->OnFinishedPlayingEvent.Add(this, [&](Animation_Cafe_Open&) { ++over; });
  ceremony->PlayAnimation();
  RunSeconds(0.9);
  EXPECT_FALSE(Get("Rise")->IsActiveSelf()) << "the cut first";
  RunSeconds(0.2);
  ASSERT_TRUE(Get("Rise")->IsActiveSelf());
  EXPECT_TRUE(Get<VectorClip>("Rise")->IsPlaying());
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Ribbons")->Alpha(), 1) << "the ribbons wait half a second";
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Ribbons")->Alpha(), 0);
  EXPECT_EQ(over, 0) << "the balloons still rise";
  RunSeconds(1.5);
  EXPECT_EQ(over, 1);
}

// A glow pops in to 1.7 times its size and back, its colour coming with it, then breathes up to 1.2 and turns once
// every 14 seconds.
TEST_F(CafePiecesTest, AGlowPopsInThenBreathesAndTurns) {
  StartCampaign();
  // The object's own scale is 2, not 1, so the test can tell whether the glow multiplies that size
  // or overwrites it: the peak has to be 2 * 1.7 = 3.4 and the breath 2 * 1.2 = 2.4.
  const Ref<SceneObject> glow = Spawn(R"(<Object sprite="citymap/e_sparkles" scale="2"><CafeGlow/></Object>)");
  const Transform& transform = glow->GetTransform();
  const Ref<Image> image = glow->GetComponent<Image>();
  RunFrames(1);
  EXPECT_NEAR(transform.LocalScale().x, 0, 1e-3f);
  EXPECT_NEAR(image->GetColor().a, 0, 1e-3f);
  float largest = 0;
  // These 27 frames are 0.45 s at 60 frames a second. The peak lies somewhere inside them, so
  // every frame is sampled.
  for (int frame = 0; frame < 27; ++frame) {
    RunFrames(1);
    largest = std::max(largest, transform.LocalScale().x);
  }
  EXPECT_NEAR(largest, 2 * 1.7f, 0.05f);
  EXPECT_NEAR(transform.LocalScale().x, 2, 0.05f) << "back to its own size by 0.45 s";
  EXPECT_NEAR(image->GetColor().a, 1, 1e-3f);
  // One breath takes 3.5 s: up for 1.75 s and down again for the same time.
  RunSeconds(1.75);
  EXPECT_NEAR(transform.LocalScale().x, 2 * 1.2f, 0.05f);
  RunSeconds(1.75);
  EXPECT_NEAR(transform.LocalScale().x, 2, 0.05f);
  // The turn counts from the end of the pop-in. 1.75 + 1.75 + 3.5 = 7 s give 360 * 7 / 14 = 180
  // degrees; counted from the spawn it would be about 192, outside the tolerance of 2.
  RunSeconds(3.5);
  EXPECT_NEAR(transform.LocalAngle(), -180, 2) << "half a turn in seven seconds";
  RunSeconds(10);
  // After 17 s the glow has turned 360 * 17 / 14, about 437 degrees. The angle is read without its
  // full turns, which leaves 77, or 360 * 3 / 14, below zero because it turns the negative way.
  EXPECT_NEAR(transform.LocalAngle(), -360.f * 3 / 14, 2) << "and round again";
}

// The sign's parent and the closed items are the same object here, so the children of "Close" are
// exactly what the restaurant has hung there.
TEST_F(CafePiecesTest, AFarRestaurantHangsOneComingSoonSignAndCountsItsKeys) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  SpawnPool();
  const Ref<SceneObject> root = Spawn(R"(<Object><Cafe RegionIndex="1" CloseItems="@Close" NextRestParent="@Close"
      NextRestPosition="10 20 0"/><Object name="Close"/>
      <Object name="Counter"><Counter_Cafe Text="@Label"/><Object name="Label"><Text/></Object></Object></Object>)");
  const Ref<Cafe> cafe = root->GetComponent<Cafe>();
  RunFrames(2);
  Win(Paris(0, 0), 2);
  // Two changes of state in a row, yet only one sign may hang at the end; a sign added on each
  // change would make two children.
  cafe->SetLockState(RoadLockerState::Available);
  cafe->SetLockState(RoadLockerState::Closed);
  const Ref<Transform> close = root->GetTransform().Find("Close");
  ASSERT_EQ(close->Children().size(), 1u);
  EXPECT_TRUE(close->Children()[0]->GetObject().GetComponent<Text_Coming_Soon>());
  EXPECT_EQ(close->Children()[0]->LocalPosition().x, 10);
  // One key won out of the four levels that lie before this restaurant's region.
  EXPECT_EQ(Find<Text>(root, "Counter/Label")->GetText(), "1/4");
}

// An open restaurant shows that upgrades wait, and once its kitchen has them all it wears the other sign and glows.
TEST_F(CafePiecesTest, AnOpenRestaurantGlowsOnlyOnceItsKitchenIsFullyUpgraded) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  const Ref<SceneObject> root = Spawn(R"(<Object><Cafe RegionIndex="0" UpgradeSign="@Sign" FullUpgradeSign="@Full"
      CafeGlows="@Glow"/><Object name="Sign"/><Object name="Full"/><Object name="Glow"/></Object>)");
  const Ref<Cafe> cafe = root->GetComponent<Cafe>();
  RunFrames(2);
  const auto shown = [&](const char* path) { return root->GetTransform().Find(path)->GetObject().IsActiveSelf(); };
  cafe->SetLockState(RoadLockerState::Closed);
  EXPECT_FALSE(shown("Sign"));
  EXPECT_FALSE(shown("Glow"));
  cafe->SetLockState(RoadLockerState::Opened);
  EXPECT_TRUE(shown("Sign"));
  EXPECT_FALSE(shown("Full"));
  EXPECT_FALSE(shown("Glow")) << "upgrades still wait";
  const RegionId region("Paris", 0);
  // An upgrade's level counts the steps bought, from 0 for none, so the number of its Levels is
  // its top. Every upgrade of the region has to reach it before the kitchen counts as full.
  for (const auto& [name, upgrade] : Cities().GetRegionUpgrades(region))
    Upgrades().DebugSetUpgrade(region, name, static_cast<int>(upgrade.Levels.size()));
  ASSERT_TRUE(Upgrades().IsFullUpgraded(region));
  // The restaurant is already open, and the same state is set again to bring the signs up to date
  // with the upgrades. SetLockState therefore must not be treated as having no effect when the
  // state is unchanged.
  cafe->SetLockState(RoadLockerState::Opened);
  EXPECT_FALSE(shown("Sign"));
  EXPECT_TRUE(shown("Full"));
  EXPECT_TRUE(shown("Glow"));
}

// A later restaurant counts every key of the town before its road, not only those of the region before it.
TEST_F(CafePiecesTest, ALaterRestaurantCountsTheTownsKeysOfAllTheLevelsBeforeIt) {
  // Regions of four, two and three levels. The restaurant of region 2 has 4 + 2 = 6 levels before
  // it, and both keys were won in region 0, so the label is "2/6"; counting region 1 alone would
  // give "0/2".
  AddCity("Paris", Region(4, "") + Region(2, "") + Region(3, ""));
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  Win(Paris(0, 0), 2);
  Win(Paris(0, 1), 2);
  const Ref<SceneObject> root = Spawn(R"(<Object><Cafe RegionIndex="2"/>
      <Object name="Counter"><Counter_Cafe Text="@Label"/><Object name="Label"><Text/></Object></Object></Object>)");
  RunFrames(2);
  EXPECT_EQ(Find<Text>(root, "Counter/Label")->GetText(), "2/6");
}

// Five stages over a region of ten: the picture moves on at the 3rd, 5th, 8th and 10th key; no levels or one picture
// always shows the first.
TEST(CafeStageTest, ThePictureMovesOnInEvenStepsOfTheKeysWon) {
  std::string stages;
  // Each index is a single digit, so position k of the string is the stage at k keys. The expected
  // row matches the whole part of keys * 4 / 10: 2 keys give 0.8 and stage 0, 3 give 1.2 and stage
  // 1, 8 give 3.2 and stage 3.
  for (int keys = 0; keys <= 10; ++keys) stages += std::to_string(Cafe::GetSpriteIndex(keys, 10, 5));
  EXPECT_EQ(stages, "00011222334");
  // With no levels there is nothing to divide the keys by, so this case needs its own answer.
  EXPECT_EQ(Cafe::GetSpriteIndex(3, 0, 5), 0);
  EXPECT_EQ(Cafe::GetSpriteIndex(10, 10, 1), 0);
}

// Follows one counter through Available, ReadyToOpen and Available again. Leaving the state hides
// the counter under the billboard, and coming back shows that same one instead of borrowing
// another.
TEST_F(CafePiecesTest, AnAvailableBillboardBorrowsACounterAndKeepsIt) {
  StartCampaign();
  Controller_Map::Instance()->SetCurCityName("Paris");
  SpawnPool();
  const Ref<Billboard> billboard = Spawn(R"(<Object><Billboard Index="0" OverrideCounterPosition="true"
      CounterPosition="50 40 0"/></Object>)")
                                       ->GetComponent<Billboard>();
  TakeErrors();  // no pictures here
  RunFrames(2);
  billboard->SetLockState(RoadLockerState::Available);
  const Ref<Counter_Billboard> counter = billboard->GetComponentInChildren<Counter_Billboard>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->GetTransform().LocalPosition().x, 50);
  billboard->SetLockState(RoadLockerState::ReadyToOpen);
  EXPECT_FALSE(counter->IsActiveSelf());
  billboard->SetLockState(RoadLockerState::Available);
  EXPECT_EQ(billboard->GetComponentInChildren<Counter_Billboard>(), counter);
  EXPECT_TRUE(counter->IsActiveSelf());
}

// Each object flies from the start to the place it has in the XML, A to 600 and B to 1200. The
// movement time is 1 s, and the checks fall at about 0.5, 1.5 and 3 s after the first hidden
// frame.
TEST_F(CafePiecesTest, ObjectsFlyOutOfTheirStartOneAfterAnother) {
  StartCampaign();
  const Ref<SceneObject> root = Spawn(R"(<Object>
    <Creator_Unboxing_Flyout_Effect Start="@From" ObjectsToFlyout="@A @B" IsHidePhaseNeeded="true" ObjectMovementTime="1"/>
    <Object name="From" at="0 0"/><Object name="A" at="600 0"/><Object name="B" at="1200 0"/></Object>)");
  RunFrames(1);
  const auto object = [&](const char* name) { return root->GetTransform().Find(name); };
  // A and B have no CanvasGroup in the XML, so this reads one added at run time. It can be called
  // only once the effect has prepared its objects.
  const auto alpha = [&](const char* name) { return object(name)->GetObject().GetComponent<CanvasGroup>()->Alpha(); };
  root->GetComponent<Creator_Unboxing_Flyout_Effect>()->AppendFlyoutEffect();
  RunFrames(1);
  EXPECT_EQ(alpha("B"), 0) << "all hide before the first flies";
  RunSeconds(0.5);
  EXPECT_GT(alpha("A"), 0.99f);
  // The bounds on x are wide because the flight may be eased and need not be at 300 after half its
  // time. Start and goal both lie at y = 0, so any height comes from the curve.
  const Vector3 halfway = object("A")->Position();
  EXPECT_GT(halfway.x, 50);
  EXPECT_LT(halfway.x, 550);
  EXPECT_GT(halfway.y, 1) << "the flight curves up";
  EXPECT_EQ(alpha("B"), 0) << "the second waits for the first";
  RunSeconds(1);
  EXPECT_NEAR(object("A")->Position().x, 600, 1);
  EXPECT_NEAR(object("A")->LocalScale().y, 1, 1e-3f);
  RunSeconds(1.5);
  EXPECT_NEAR(object("B")->Position().x, 1200, 1);
  EXPECT_GT(alpha("B"), 0.99f);
}

}  // namespace
