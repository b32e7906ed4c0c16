#include <gmock/gmock.h>

#include <string>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/achievements/window_achievements.h"
#include "cooking/ui/map/counter_city_achievement.h"
#include "cooking/ui/map/world_map.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "events/scene_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/cooking_test.h"

namespace {

class WorldMapTest : public CookingTest {
 protected:
  void SetUp() override {
    SetDefsSection("<achievements>", "</achievements>",
                   R"(<achievements><rewards><reward real="1"/><reward real="2"/><reward real="4"/></rewards>
      <achievement name="Served" type="Customers"><level count="10"/><level count="25"/><level count="50"/></achievement>
    </achievements>)");
    StartCooking();
  }

  static constexpr const char* Counter = R"(<Object name="NY_Ach">
    <Counter_City_Achievement AchievementName="Served" CityName="NewYork" CityButton="@City:City_World_Map"
        Count="@Count:Text" Progress="@Bar:Image" Cup="@Cup:Image" Stars="@Star1:Image @Star2:Image @Star3:Image"
        CupSprites="icons/star_empty icons/star icons/trophy" GoButton="@Go:Button"/>
    <Object name="City"><City_World_Map CityName="NewYork" IsMock="true"/></Object>
    <Object name="Count"><Text/></Object><Object name="Bar"><Image Type="Filled"/></Object>
    <Object name="Cup"><Image/></Object><Object name="Go"><Button/></Object>
    <Object name="Star1"><Image/></Object><Object name="Star2"><Image/></Object><Object name="Star3"><Image/></Object>
  </Object>)";

  static std::string Shown(const Ref<SceneObject>& root) {
    const auto get = [&](const char* path) {
      return root->GetTransform().Find(path)->GetObject().GetComponent<Image>();
    };
    std::string stars;
    for (const char* star : {"Star1", "Star2", "Star3"}) stars += get(star)->IsEnabled() ? '*' : '.';
    return root->GetTransform().Find("Count")->GetObject().GetComponent<Text>()->GetText() + " " +
           std::string(get("Cup")->GetSprite().ShortName()) + " " + stars;
  }
};

TEST_F(WorldMapTest, ACityAchievementShowsTheWayToItsNextLevelWithACupAndStarsForThoseReached) {
  const Ref<SceneObject> fresh = Spawn(Counter);
  RunFrames(2);
  EXPECT_EQ(Shown(fresh), "0 / 10 star_empty ...");

  Controller_Achievements::Instance()->Progress("Served", 12);
  const Ref<SceneObject> reached = Spawn(Counter);
  RunFrames(2);
  EXPECT_EQ(Shown(reached), "12 / 25 star *..");
  EXPECT_NEAR(reached->GetTransform().Find("Bar")->GetObject().GetComponent<Image>()->FillAmount(), 12.f / 25, 1e-4f);

  // Past the last cup, the last one shows.
  Controller_Achievements::Instance()->Progress("Served", 100);
  const Ref<SceneObject> all = Spawn(Counter);
  RunFrames(2);
  EXPECT_EQ(Shown(all), "50 / 50 trophy ***");
}

TEST_F(WorldMapTest, AScalePulseSwellsOnceEachTimeItIsSwitchedOn) {
  const Ref<SceneObject> cup = Spawn("<Object><Animation_Scale CycleTime='0.5' ScaleDelta='0.2'/></Object>");
  const Ref<Animation_Scale> pulse = cup->GetComponent<Animation_Scale>();
  RunSeconds(0.5);
  EXPECT_NEAR(cup->GetTransform().LocalScale().x, 1.2f, 0.02f);
  RunSeconds(0.6);
  EXPECT_NEAR(cup->GetTransform().LocalScale().x, 1, 1e-3f);
  EXPECT_FALSE(pulse->IsEnabled());
  EXPECT_TRUE(cup->IsActiveSelf());
  pulse->SetEnabled(true);
  RunSeconds(0.5);
  EXPECT_NEAR(cup->GetTransform().LocalScale().x, 1.2f, 0.02f);
}

// The picture's constant motions: a turn added to the angle it starts at, at an even pace, a breath that swells and
// settles at an even pace, and a far layer that trails the camera unless its scale is nought.
TEST_F(WorldMapTest, TurnsAndBreathsRunEvenlyAndAFarLayerTrailsTheCamera) {
  const Ref<SceneObject> wheel = Spawn("<Object><Rotation_Constant Speed='90'/></Object>");
  wheel->GetTransform().SetLocalAngle(30);
  const Ref<SceneObject> breath = Spawn("<Object><Animation_Loop_Scale CycleTime='1' ScaleDelta='0.2'/></Object>");
  RunSeconds(0.25);
  EXPECT_NEAR(wheel->GetTransform().LocalAngle(), 52.5f, 2) << "from where it stood, 90 a second";
  EXPECT_NEAR(breath->GetTransform().LocalScale().x, 1.05f, 0.01f) << "a quarter of the way up";

  const Ref<SceneObject> picture = Spawn(R"(<Object><Element_Parallax Camera='@Eye' TransformsToParallax='@Hills @Sea'
      ParallaxScales='50 0'/><Object name='Eye'/><Object name='Hills'/><Object name='Sea'/></Object>)");
  const Ref<SceneObject> camera = Get("Eye");
  RunFrames(1);
  const Vector3 hills = Get("Hills")->GetTransform().Position(), sea = Get("Sea")->GetTransform().Position();
  camera->GetTransform().SetPosition(camera->GetTransform().Position() + Vector3{1000, 0, 0});
  RunFrames(1);
  EXPECT_NEAR(Get("Hills")->GetTransform().Position().x - hills.x, -500, 1) << "half the camera's way, the other way";
  EXPECT_EQ(Get("Sea")->GetTransform().Position(), sea) << "scale nought never moves";
  camera->GetTransform().SetPosition(picture->GetTransform().Position() + Vector3{5000, 0, 0});
  RunFrames(1);
  EXPECT_FALSE(Get("Hills")->IsActiveSelf()) << "out of sight";
}

class WorldMapCameraTest : public CampaignTest {};

TEST_F(WorldMapCameraTest, TheCameraStandsOnTheTownBeforeOneNotYetOpen) {
  StartCampaign();
  const auto spawn = [this] {
    Spawn(R"(<Object name="Rig">
      <Object name="Cam" at="540 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/></Object>
      <Object name="Map" size="6000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
        <Controller_Camera_Scroll Content="@."/><HitArea/>
        <Object name="Paris" anchor="left" at="1200 0" size="400"><City_World_Map CityName="Paris" IsMock="true"/></Object>
        <Object name="Rome" anchor="left" at="4000 0" size="400"><City_World_Map CityName="Rome" IsMock="true"/></Object>
        <Object name="Centres"><City_Center_To Cities="@Rig/Map/Paris @Rig/Map/Rome"/></Object>
      </Object></Object>)");
    RunFrames(2);
    return Scroll_Camera::Instance()->GetTransform().Position().x;
  };
  for (const LevelInfo& level : Cities().GetRegion({"Paris", 0})->Levels) Win(level.Id, 2);
  for (const LevelInfo& level : Cities().GetRegion({"Paris", 1})->Levels) Win(level.Id, 2);
  ASSERT_EQ(Campaign().GetLastCityName(), "Rome");
  ASSERT_FALSE(Campaign().IsCityOpened("Rome"));
  EXPECT_NEAR(spawn(), 1200, 1);
}

// A town that is open, not yet on the device and not yet played rocks its download button; a closed one stays still.
class WorldMapMarkerTest : public CampaignTest {
 protected:
  void SetUp() override {
    // A town's content that no build packages, so that the device does not have it.
    SetCampaignDefs({}, "<bundle name='served_town' tag='du_startup'/>");
    StartCooking();
  }
};

TEST_F(WorldMapMarkerTest, OnlyAnOpenTownNotYetDownloadedNorPlayedRocksItsDownloadButton) {
  const auto marker = [this](const char* city) {
    return Spawn(Format(R"(<Object><City_World_Map CityName="{0}" BundleTag="du_startup" CityDownload="@Download"/>
      <Object name="Download"><Button/><Button_Download/></Object></Object>)",
                        city))
        ->GetTransform()
        .Find("Download");
  };
  const Ref<Transform> open = marker("Paris"), closed = marker("Rome");
  ASSERT_TRUE(Controller_Progress::Instance()->IsCityOpened("Paris"));
  ASSERT_FALSE(Context_Cooking::Instance().BundleLoader().IsTagDownloaded(NetBundleTags::du_startup));
  ASSERT_TRUE(Controller_Progress::Instance()->MaxLevelId().IsLessOrEquals(LevelId("Paris", 0, 0)));
  RunSeconds(0.75);
  EXPECT_NEAR(open->LocalScale().x, 1.05f, 0.01f);
  EXPECT_NEAR(open->LocalAngle(), 6.5f, 0.2f);
  RunSeconds(0.75);
  EXPECT_NEAR(open->LocalScale().x, 1, 0.01f);
  EXPECT_NEAR(open->LocalAngle(), 0, 0.2f);
  EXPECT_EQ(closed->LocalScale().x, 1);
  EXPECT_EQ(closed->LocalAngle(), 0);
  TakeErrors();  // the buttons have no progress bar here
}

// A town's marker wears the look of its state and is found by its name while it is on; a tap on a closed town does
// nothing, on an open one not yet on the device starts its download; fireworks go up over the town asked for.
TEST_F(WorldMapMarkerTest, AMarkerShowsItsStateAndATapOnAnOpenTownNotYetHereDownloadsIt) {
  const auto marker = [this](const char* city) {
    return Spawn(
        Format(R"(<Object name="{0}"><City_World_Map CityName="{0}" BundleTag="du_startup" CityDownload="@Download"
        CityOpen="@Open" CityClose="@Closed" OpenedObjects="@Flag" ClosedObjects="@Lock"/>
      <Object name="Download"><Button/><Button_Download/></Object><Object name="Open"/><Object name="Closed"/>
      <Object name="Flag"/><Object name="Lock"/></Object>)",
               city));
  };
  const Ref<SceneObject> paris = marker("Paris"), rome = marker("Rome");
  RunFrames(2);
  const auto look = [](const Ref<SceneObject>& town) {
    std::string shown;
    for (const char* part : {"Open", "Closed", "Flag", "Lock"}) {
      if (town->GetTransform().Find(part)->GetObject().IsActiveSelf()) shown += std::string(part) + " ";
    }
    return shown;
  };
  EXPECT_EQ(look(paris), "Open Flag ");
  EXPECT_EQ(look(rome), "Closed Lock ");
  EXPECT_EQ(Starter_World_Map::FindCity("Rome"), rome->GetComponent<City_World_Map>());

  IBundlesLoader& bundles = Context_Cooking::Instance().BundleLoader();
  rome->GetComponent<City_World_Map>()->ClickButtonCity();
  EXPECT_FALSE(bundles.IsTagCurrentDownloading(NetBundleTags::du_startup)) << "a closed town asks for nothing";
  paris->GetComponent<City_World_Map>()->ClickButtonCity();
  EXPECT_TRUE(bundles.IsTagCurrentDownloading(NetBundleTags::du_startup) ||
              bundles.IsTagDownloaded(NetBundleTags::du_startup))
      << "an open town not yet here is fetched, not entered";

  const Ref<SceneObject> sky = Spawn(R"(<Object><Fireworks_City Fireworks="@Bang"/>
      <Object name="Bang" active="false"/></Object>)");
  sky->GetComponent<Fireworks_City>()->ShowFireworks("Paris");
  EXPECT_TRUE(Get("Bang")->IsActiveSelf());
  EXPECT_NEAR(Get("Bang")->GetTransform().Position().x, paris->GetTransform().Position().x, 0.01f);
  rome->SetActive(false);
  EXPECT_FALSE(Starter_World_Map::FindCity("Rome")) << "off, it is no longer found";
  sky->GetComponent<Fireworks_City>()->ShowFireworks("Rome");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("No camera point for the city Rome")));
}

/// The lesson that waits for the player to choose Paris on the world map.
class WorldMapLessonTest : public CampaignTest {
 protected:
  void SetUp() override {
    SetCampaignDefs(R"x(<tutorials><tutorial name="Choose" region="(Paris,0)"><step event="click_city" param="Paris"/>
        <step event="skip"/></tutorial></tutorials>)x");
    StartCooking();
  }
};

// A tap on an open town whose content is here tells the lesson which town was chosen and sets off for its map.
TEST_F(WorldMapLessonTest, ATapOnAnOpenTownThatIsHereTellsTheLessonAndGoesToItsMap) {
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  lessons.ForceBeginTutorialForDebug("Choose");
  const Ref<SceneObject> paris = Spawn(R"(<Object><City_World_Map CityName="Paris" BundleTag="startup"
      CityDownload="@Download"/><Object name="Download"><Button/><Button_Download/></Object></Object>)");
  RunFrames(2);
  const Ref<City_World_Map> marker = paris->GetComponent<City_World_Map>();
  ASSERT_TRUE(marker->IsDownloaded());
  TakeErrors();
  marker->ClickButtonCity();
  EXPECT_EQ(lessons.CurStepIndex(), 1) << "Paris was chosen";
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("GoToCityMap")))
      << "off to its map, from no world map";
}

// Opened, the world map says it is open and counts as the world map's placement; the back key takes the player from
// it back to the lobby, as the cooking side has no title of its own.
TEST_F(WorldMapLessonTest, TheWorldMapSaysItIsOpenAndItsBackKeyLeavesIt) {
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  statistics.ReplacePlacementNextTime("world_map", "marked");
  int opened = 0;
  std::string atStart;
  // The placement goes out at start and again after it: a one-shot replacement taken at start is set anew here, as
  // the map says it is open between the two.
  const ListenerToken token = EventManager::Subscribe<WorldMap_Open>(this, [&](const auto&) {
    ++opened;
    atStart = statistics.TryReplacePlacement("world_map");
    statistics.ReplacePlacementNextTime("world_map", "marked");
  });
  Controller_World_Map& world = *Controller_World_Map::Instance();
  world.StartWorldMap(Controller_Scenes::DefaultLoadingTypes);
  for (int i = 0; i < 60 && !Starter_World_Map::Instance(); ++i) RunSeconds(0.5);
  ASSERT_TRUE(Starter_World_Map::Instance());
  RunSeconds(1);
  EventManager::Unsubscribe<WorldMap_Open>(token);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(atStart, "world_map") << "the placement went out at start";
  EXPECT_EQ(statistics.TryReplacePlacement("world_map"), "world_map") << "and again once the map was up";
  EXPECT_TRUE(world.IsWorldMapActive());
  RunScript("back\nwait 1");
  EXPECT_FALSE(world.IsWorldMapActive()) << "off to the lobby";
  TakeErrors();
}

// A download that fails while the world map is open leads to the start scene.
TEST_F(WorldMapLessonTest, AFailedDownloadLeavesTheWorldMapForTheStart) {
  Controller_World_Map& world = *Controller_World_Map::Instance();
  world.StartWorldMap(Controller_Scenes::DefaultLoadingTypes);
  for (int i = 0; i < 60 && !Starter_World_Map::Instance(); ++i) RunSeconds(0.5);
  ASSERT_TRUE(Starter_World_Map::Instance());
  Controller_Loading::Instance()->HandleDownloadError();
  RunSeconds(2);
  EXPECT_FALSE(world.IsWorldMapActive());
  EXPECT_EQ(Scenes::Active().Name(), "Start");
  TakeErrors();
}

/// A town's achievement counter on the world map.
class WorldMapCounterTest : public CookingTest {
 protected:
  void SetUp() override {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    // A town's content that no build packages, so that the device does not have it.
    defs.replace(defs.find("</bundles>"), 0, "<bundle name='served_town' tag='du_startup'/>");
    SetDefs(defs);
    StartCooking();
  }

  Ref<SceneObject> SpawnCounter(const char* city, const char* tag) {
    return Spawn(Format(R"(<Object><Counter_City_Achievement AchievementName="TipJar" CityName="{0}"
        CityButton="@City:City_World_Map" Count="@Count:Text" Progress="@Bar:Image" Cup="@Cup:Image"
        Stars="@Star:Image" CupSprites="icons/star" GoButton="@Go:Button"/>
      <Object name="City"><City_World_Map CityName="{0}" BundleTag="{1}"/></Object>
      <Object name="Count"><Text/></Object><Object name="Bar"><Image Type="Filled"/></Object>
      <Object name="Cup"><Image/></Object><Object name="Go"><Button/></Object><Object name="Star"><Image/></Object>
    </Object>)",
                        city, tag));
  }
};

// The counter's go button takes the player into its open town and, once the map is up, opens the achievements at
// its own; a town still closed, or not yet on the device, is not entered.
TEST_F(WorldMapCounterTest, ItsGoButtonOpensItsTownAtItsAchievement) {
  Controller_World_Map& world = *Controller_World_Map::Instance();
  world.StartWorldMap(Controller_Scenes::DefaultLoadingTypes);
  for (int i = 0; i < 60 && !Starter_World_Map::Instance(); ++i) RunSeconds(0.5);
  ASSERT_TRUE(Starter_World_Map::Instance());
  RunSeconds(1);
  TakeErrors();

  for (const auto& [city, tag] : {std::pair{"Paris", "startup"}, std::pair{"NewYork", "du_startup"}}) {
    const Ref<SceneObject> counter = SpawnCounter(city, tag);
    RunFrames(2);
    const Ref<City_World_Map> marker = counter->GetComponentInChildren<City_World_Map>();
    ASSERT_FALSE(marker->IsOpen() && marker->IsDownloaded()) << city;
    counter->GetTransform().Find("Go")->GetObject().GetComponent<Button>()->Click();
    RunSeconds(2);
    EXPECT_TRUE(world.IsWorldMapActive()) << city << " is not entered";
    counter->Destroy();
  }

  const Ref<SceneObject> counter = SpawnCounter("NewYork", "startup");
  RunFrames(2);
  counter->GetTransform().Find("Go")->GetObject().GetComponent<Button>()->Click();
  for (int i = 0; i < 60 && !MapStarter::Instance(); ++i) RunSeconds(0.5);
  ASSERT_TRUE(MapStarter::Instance()) << "the town's map is up";
  RunSeconds(3);
  const Ref<Controller_Window> current = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(current && current->GetComponent<Window_Achievements>());
  const Ref<Window_Achievements> window = current->GetComponent<Window_Achievements>();
  const float opened = window->Position();
  window->Init("TipJar");
  RunFrames(2);
  EXPECT_FLOAT_EQ(window->Position(), opened) << "at its own achievement";
  window->Init("HappyCustomers");
  RunFrames(2);
  EXPECT_NE(window->Position(), opened) << "a first row stands elsewhere";
  TakeErrors();
}

}  // namespace
