/*
 * Runs the autotest tool and its steps against a started game and checks the plan the tool builds
 * from its settings page. The steps follow one course: IsAvailable tells whether the scene on show
 * suits the step, Start acts and sets IsStarted, IsComplete is asked again as frames pass, and
 * Stop resets the step. The tests advance the game themselves with RunFrames and RunSeconds, and
 * wait for scenes in loops with a frame limit, so a scene that does not load fails a check instead
 * of hanging. The capture tests install a FakeHttp that refuses connections, then read the step's
 * Dump and count the token requests to learn when a report was sent.
 */
#include <gmock/gmock.h>

#include <typeinfo>

#include "base/exception.h"
#include "base/format.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/ui/map/world_map.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/qa/autotest_steps.h"
#include "debug/qa/dump_sender.h"
#include "debug/qa/qa_console.h"
#include "debug/qa/tool_autotest.h"
#include "engine/render/display.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

using QaTools::Console;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

class AutotestTest : public CookingTest {
 protected:
  AutotestTest() {
    // Set before StartCooking, so that the game starts with the debug switch already on.
    Configs::Current().EnableDebugGUI = true;
    StartCooking();
    Tool = Manager_Tools::FindTool<Tool_Autotest>();
  }

  static std::string NameOf(const Step_Base_Autotest& step) { return TypeName(typeid(step)); }
  // Lists the type names of the steps in running order. The current step is no longer in the
  // queue, so it is put first by hand. It is dereferenced without a check, so call this only
  // during a run: after Stop the current step is null.
  static std::vector<std::string> Plan(const Tool_Autotest& tool) {
    std::vector<std::string> names{NameOf(*tool.CurrentStep())};
    for (const auto& step : tool.Queue()) names.push_back(NameOf(*step));
    return names;
  }

  /// Opens New York's map and waits until it is shown.
  static void OpenNewYork() {
    Controller_Map::Instance()->StartMap("NewYork");
    // Both conditions are needed: the scene's MapStarter can exist before the map is active. The
    // 600 frames are a limit, not a delay; the loop ends as soon as the map is ready.
    for (int frame = 0; frame < 600 && !(MapStarter::Instance() && Controller_Map::Instance()->IsMapActive());
         ++frame) {
      RunFrames();
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on after it.
    ASSERT_TRUE(MapStarter::Instance());
  }

  // Looked up in Manager_Tools and not owned by the fixture.
  Tool_Autotest* Tool = nullptr;
};

TEST_F(AutotestTest, AWaitEndsWhenItsGameTimeHasPassed) {
  WaitStep wait(2);
  EXPECT_TRUE(wait.IsAvailable());
  wait.Start();
  EXPECT_TRUE(wait.IsStarted);
  // 1.9 s falls short of the 2 s asked for, and the 0.2 s that follow bring it to 2.1 s. The
  // margin of 0.1 s on either side keeps the check independent of where exactly a frame ends.
  RunSeconds(1.9f);
  EXPECT_FALSE(wait.IsComplete());
  RunSeconds(0.2f);
  EXPECT_TRUE(wait.IsComplete());
}

TEST_F(AutotestTest, TheSettingsPageOffersTheCitiesInOrderAndKeepsTheRangeTheRightWayRound) {
  ASSERT_NE(Tool, nullptr);
  Console& console = Console::Instance();
  // Start only opens the settings page. The tool becomes the active one in StartTest, or through
  // the page's Start Test button.
  Tool->Start();
  EXPECT_FALSE(Processor_Qa_Tool::Instance().CheckActiveTool()) << "the settings page is not a run";
  EXPECT_THAT(console.Lines(),
              ElementsAre("First city: NewYork", "Last city: NewYork", "", "ScreenKitchen: True", "ScreenMap: False",
                          "Bundles: HD", "ScreenUpgrades: False", "ScreenWorldMap: True", "", "Start Test"));
  // Pressing a city line replaces the page with the list of choices, and pressing a choice brings
  // the page back with the new value.
  ASSERT_TRUE(console.Press("First city: NewYork"));
  EXPECT_THAT(console.Lines(), ElementsAre("NewYork", "Prague", "Athens", "Casablanca", "London"))
      << "no city called Dummy";
  // The last city was still NewYork, which comes before Prague. Left alone, the range would run
  // backwards, so the last city follows the first.
  ASSERT_TRUE(console.Press("Prague"));
  EXPECT_THAT(console.Lines(), Contains("Last city: Prague")) << "the last city moves up to the first";
  ASSERT_TRUE(console.Press("Last city: Prague"));
  EXPECT_THAT(console.Lines(), ElementsAre("Prague", "Athens", "Casablanca", "London")) << "from the first city on";
  console.Press("Prague");
  console.Press("Bundles: HD");
  EXPECT_THAT(console.Lines(), Contains("Bundles: LD"));

  // Of the four Screen flags these two are on by default, so one press on each leaves them all
  // off.
  for (const char* flag : {"ScreenKitchen: True", "ScreenWorldMap: True"}) console.Press(flag);
  console.Press("Start Test");
  EXPECT_FALSE(Processor_Qa_Tool::Instance().CheckActiveTool()) << "nothing to capture: nothing starts";

  Tool->Start();
  EXPECT_THAT(console.Lines(), Contains("Last city: NewYork")) << "opening again starts from the defaults";
}

TEST_F(AutotestTest, TheDefaultPlanWalksTheWorldMapThenEveryRegionOfTheFirstCityAtThreeUpgradeLevels) {
  // Gives the sleep timeout a known value before the run, so that the check after Stop can tell
  // that this value was restored.
  Display::SetSleepTimeout(Display::SystemSetting);
  Tool->Start();
  Controller_Settings::Instance()->DisableTutorials();
  Tool->StartTest();
  EXPECT_TRUE(Processor_Qa_Tool::Instance().CheckActiveTool());
  EXPECT_EQ(Display::SleepTimeout(), Display::NeverSleep) << "the screen stays awake through the run";
  EXPECT_THAT(Console::Instance().Lines(), ElementsAre("Start autotest"));
  EXPECT_FALSE(Controller_Prefabs::Instance()->RandomVisitorOrder);

  // The part that comes once per run: the settings, the world map capture, then the return to the
  // start, where the city's progress is set and its map and cafes are made ready.
  std::vector<std::string> expected = {"Step_Set_State_Tutorials", "Step_Set_Bundles_Type", "Step_Open_Map",
                                       "Step_Open_World_Map",      "Step_Screen_World_Map", "Step_Go_To_Start",
                                       "Step_Set_Progress",        "Step_Open_Map",         "Step_Download_All_Cafes"};
  const size_t regions = Controller_City::Instance()->GetCityByName("NewYork")->Regions.size();
  // Five steps for each pair of region and upgrade level. A city with 4 regions would give 4 * 3 =
  // 12 rounds, so 60 steps between the 9 opening and the 2 closing ones. Only type names are
  // compared, so the check does not tell which region or level a round belongs to.
  for (size_t i = 0; i < regions * 3; ++i) {
    for (const char* step :
         {"Step_Change_Upgrades", "Step_Open_Level", "WaitStep", "Step_Screen_Kitchen", "Step_Win_Level"}) {
      expected.push_back(step);
    }
  }
  // The closing pair: back to the start scene, as the tutorials step is available only there.
  expected.insert(expected.end(), {"Step_Go_To_Start", "Step_Set_State_Tutorials"});
  EXPECT_THAT(Plan(*Tool), ElementsAreArray(expected));

  // Tutorials were off, and the last step leaves them so.
  Tool->Stop();
  EXPECT_FALSE(Processor_Qa_Tool::Instance().CheckActiveTool());
  EXPECT_THAT(Console::Instance().Lines(), ElementsAre("Stop autotest"));
  EXPECT_EQ(Display::SleepTimeout(), Display::SystemSetting) << "and may sleep again as before";
  EXPECT_EQ(Tool->CurrentStep(), nullptr);
  EXPECT_TRUE(Tool->Queue().empty());
}

TEST_F(AutotestTest, ACaptureStepEndsEvenWhenTheAdminToolIsDown) {
  // Installed before the step starts, so that the step's requests reach the fake.
  FakeHttp& http = FakeHttp::Install();
  http.Answer("/qa/", HttpResponse::Failed(HttpFailure::Connection, "refused"));
  // No map is opened and IsAvailable is not asked: the step is started directly, and its capture
  // then holds the single picture screenshot_0.jpg.
  Step_Screen_Map step("NewYork", Tool_Autotest::CreateDumpFactory("run-1"));
  step.Start();
  RunFrames(3);
  EXPECT_FALSE(step.IsComplete()) << "the upload is still being retried";
  // Long enough for the sender to use up its retries. A step that waited for a successful upload
  // would hold up the whole run when the service is down.
  RunSeconds(40);
  EXPECT_TRUE(step.IsComplete());
  // The text given to CreateDumpFactory comes back as the report's SessionId, which ties the
  // captures of one run together.
  EXPECT_EQ(step.Dump().Keys.GetOr("SessionId"), "run-1");
  EXPECT_EQ(step.Dump().Keys.GetOr("SampleName"), "NewYork_map");
  EXPECT_TRUE(step.Dump().Docs.Contains("screenshot_0.jpg"));
  // Five attempts at a token and then the sender gives up. The status in the report is 0 because
  // no reply came at all.
  EXPECT_EQ(http.Count("/api/Access/CreateToken"), 5);
  EXPECT_THAT(TakeErrors(), Contains(testing::HasSubstr("Authorisation error, StatusCode = 0")));
  step.Stop();
  // Stop clears the completion too, so a stopped step does not pass for a finished one.
  EXPECT_FALSE(step.IsComplete());
}

// On a map the step takes one picture per region, a second after centring on each, and sends them as one report
// once the last is in.
// A region without levels cannot be entered: the step says so and stays unstarted, so the driver tries it again.
TEST_F(AutotestTest, ALevelOfARegionWithoutLevelsIsNotStarted) {
  Controller_Map::Instance()->StartMap("NewYork");
  for (int frame = 0; frame < 600 && !(MapStarter::Instance() && Controller_Map::Instance()->IsMapActive()); ++frame) {
    RunFrames();
  }
  ASSERT_TRUE(MapStarter::Instance());
  // Index 99 lies beyond the regions of the city.
  Step_Open_Level step(RegionId("NewYork", 99));
  // Availability does not depend on the region, so it holds even for this one; the bad id is
  // noticed in Start.
  ASSERT_TRUE(step.IsAvailable());
  step.Start();
  EXPECT_FALSE(step.IsStarted);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Invalid region id: ")));
  RunFrames(5);
  // A few frames later there is still no kitchen, so the refused start did not begin to load one
  // either.
  EXPECT_FALSE(Starter_Kitchen::Instance());
}

TEST_F(AutotestTest, AMapCaptureTakesOnePicturePerRegionAndSendsThemOnceTheLastIsIn) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("/qa/", HttpResponse::Failed(HttpFailure::Connection, "refused"));
  Controller_Map::Instance()->StartMap("NewYork");
  for (int frame = 0; frame < 600 && !(MapStarter::Instance() && Controller_Map::Instance()->IsMapActive()); ++frame) {
    RunFrames();
  }
  ASSERT_TRUE(MapStarter::Instance());
  const size_t regions = Controller_City::Instance()->GetCityByName("NewYork")->Regions.size();
  // With a single region the count of regions - 1 below would be 0, and the check before the last
  // picture would prove nothing.
  ASSERT_GT(regions, 1u);
  Step_Screen_Map step("NewYork", Tool_Autotest::CreateDumpFactory("run-2"));
  // Another town's capture waits, and this one waits while a window covers the map.
  EXPECT_FALSE(Step_Screen_Map("Paris", Tool_Autotest::CreateDumpFactory("run-2")).IsAvailable());
  // The window covers the map, which alone makes the step unavailable; once it has closed the same
  // step may start.
  MapStarter::Instance()->OpenWindow_Lives();
  RunFrames(2);
  ASSERT_TRUE(Manager_Window::Instance().HasAnyActiveWindows());
  EXPECT_FALSE(step.IsAvailable());
  Manager_Window::Instance().TryToHideAllWindows();
  RunSeconds(1);
  ASSERT_TRUE(step.IsAvailable());
  step.Start();
  // Stops just before the last picture. With 3 regions this is 1.2 * 2 + 0.5 = 2.9 s: two pictures
  // are in and the third is still due, and the extra second further down brings it.
  RunSeconds(1.2f * static_cast<float>(regions - 1) + 0.5f);
  EXPECT_EQ(step.Dump().Docs.size(), regions - 1);
  EXPECT_EQ(http.Count("/api/Access/CreateToken"), 0) << "nothing goes before the last picture";
  RunSeconds(1);
  ASSERT_EQ(step.Dump().Docs.size(), regions);
  for (size_t i = 0; i < regions; ++i) EXPECT_TRUE(step.Dump().Docs.Contains(Format("screenshot_{0}.jpg", i)));
  EXPECT_EQ(step.Dump().Keys.GetOr("SampleName"), "NewYork_map");
  // Just one request so far, because the sender has not yet come to its first retry.
  EXPECT_EQ(http.Count("/api/Access/CreateToken"), 1);
  // The refused upload is retried until it gives up; only then has the sender let go of the report.
  RunSeconds(40);
  EXPECT_TRUE(step.IsComplete());
  TakeErrors();
  step.Stop();
}

TEST_F(AutotestTest, ACitysProgressStepIsDoneOnceTheCityIsOpenNotWhenItIsWon) {
  Step_Set_Progress step("NewYork");
  step.Start();
  RunFrames();
  // The driver moves on only when a step is complete. If this one waited for the whole city to be
  // won, the run would stay here, since opening the city does not win it.
  EXPECT_TRUE(step.IsComplete()) << "opening a city wins only its first level";
  EXPECT_FALSE(Controller_Progress::Instance()->IsCityCompleted("NewYork"));
}

TEST_F(AutotestTest, TheDriverStartsAStepOnlyOnceItIsAvailableAndMovesOnWhenItIsDone) {
  Tool->Start();
  Controller_Settings::Instance()->ForceEnableTutorials();
  Tool->StartTest();
  // The first step waits for the start scene, which this test has not opened.
  RunFrames(3);
  // The driver has looked at the step for three frames and kept it as the current one, without
  // starting or skipping it.
  EXPECT_FALSE(Tool->CurrentStep()->IsStarted);
  // The switch set before StartTest is untouched, as the waiting step has not acted.
  EXPECT_TRUE(Controller_Settings::Instance()->IsTutorialsEnabled());
  Tool->Stop();
}

// An upgrade step clears the region first, so a level of 0 leaves it bare, and is done as soon as it starts.
TEST_F(AutotestTest, AnUpgradeStepClearsTheRegionThenRaisesItByItsLevel) {
  Controller_Map::Instance()->StartMap("NewYork");
  for (int frame = 0; frame < 600 && !(MapStarter::Instance() && Controller_Map::Instance()->IsMapActive()); ++frame) {
    RunFrames();
  }
  const RegionId region("NewYork", 0);
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  // Takes the first upgrade the region lists; the region must have at least one for begin() to be
  // read.
  const std::string name = Controller_City::Instance()->GetRegion(region)->Upgrades.begin()->first;
  // Raised to 2 first, so that the clearing can be seen: a step of level 0 that merely added its
  // level would leave 2.
  upgrades.DebugSetUpgrade(region, name, 2);
  Step_Change_Upgrades bare(region, 0);
  ASSERT_TRUE(bare.IsAvailable());
  bare.Start();
  // No frame has run since Start: the change is made within the call.
  EXPECT_TRUE(bare.IsComplete());
  EXPECT_EQ(upgrades.GetUpgradeLevel(region, name), 0);
  Step_Change_Upgrades once(region, 1);
  once.Start();
  EXPECT_EQ(upgrades.GetUpgradeLevel(region, name), 1);
}

// Without bundles in the build there is no quality to change: the step is done at once.
TEST_F(AutotestTest, ABundleQualityStepIsDoneAtOnceInABuildWithoutBundles) {
  Step_Set_Bundles_Type step(BundlesType::HD);
  ASSERT_TRUE(Configs::Current().EnableBundles);
  EXPECT_FALSE(step.IsComplete()) << "the start scene is not shown";
  Configs::Current().EnableBundles = false;
  // The step was not started; with bundles switched off in the configuration, IsComplete is true
  // by itself. The driver can therefore pass the step instead of waiting for a change that cannot
  // come.
  EXPECT_TRUE(step.IsComplete());
  // Configs::Current() is shared state, so the test puts the switch back.
  Configs::Current().EnableBundles = true;
}

// A step runs its start action once it is started, and a stop drops the action and the mark; a level step that
// could not start runs neither.
TEST_F(AutotestTest, AStepsStartActionRunsWithItsStartAndAStopDropsIt) {
  int written = 0;
  WaitStep wait(1);
  // SetStartAction returns the step, so Start can follow in the same line. The action runs inside
  // Start, which is why the count is 1 before a frame has passed.
  wait.SetStartAction([&written] { ++written; }).Start();
  EXPECT_EQ(written, 1);
  EXPECT_TRUE(wait.IsStarted);
  wait.Stop();
  EXPECT_FALSE(wait.IsStarted);
  wait.Start();
  EXPECT_EQ(written, 1) << "the action went with the stop";

  OpenNewYork();
  Step_Open_Level nowhere(RegionId("NewYork", 99));
  nowhere.SetStartAction([&written] { ++written; }).Start();
  // Still 1 from the wait step: Start turned the region down before it came to the action.
  EXPECT_EQ(written, 1);
  TakeErrors();
}

// The tutorials step is done at once when the switch already holds its value; the bundles step opens the choice for
// its run alone.
TEST_F(AutotestTest, TheSettingsStepsSetTheirSwitchAndAreDoneWhenItHolds) {
  Controller_Settings& settings = *Controller_Settings::Instance();
  settings.ForceEnableTutorials();
  Step_Set_State_Tutorials on(true), off(false);
  EXPECT_FALSE(on.IsAvailable()) << "the start scene is not shown";
  // IsComplete compares the switch with the step's own value, whether or not the step was started.
  // Tutorials are on, so the step for true is done and the step for false is not.
  EXPECT_TRUE(on.IsComplete());
  EXPECT_FALSE(off.IsComplete());
  off.Start();
  EXPECT_FALSE(settings.IsTutorialsEnabled());
  EXPECT_TRUE(off.IsComplete());

  // The step asks for the quality already in use, so the only thing that changes here is the
  // permission to choose, which holds from Start to Stop.
  const bool hd = settings.HdBundlesOn();
  Step_Set_Bundles_Type bundles(hd ? BundlesType::HD : BundlesType::LD);
  bundles.Start();
  EXPECT_TRUE(Controller_Settings::ChangeBundlesAvailable());
  EXPECT_EQ(settings.HdBundlesOn(), hd);
  bundles.Stop();
  EXPECT_FALSE(Controller_Settings::ChangeBundlesAvailable());
}

// From the map to a region's upgrades, whose capture is named by the region and its highest upgrade, and back.
TEST_F(AutotestTest, TheUpgradesStepsGoToARegionsUpgradesNameItsCaptureAndComeBackToTheMap) {
  OpenNewYork();
  const RegionId region("NewYork", 0);
  std::string name;  // the region's last upgrade, so that the name takes the highest of all, not the first
  for (const auto& [upgrade, info] : Controller_City::Instance()->GetRegion(region)->Upgrades) name = upgrade;
  Controller_Upgrades::Instance()->DebugSetUpgrade(region, name, 2);
  Step_Open_Upgrades open(region);
  Step_Open_Map back("NewYork");
  // The game is on the map itself, and Step_Open_Map can leave only from the start or the upgrades
  // scene.
  EXPECT_FALSE(back.IsAvailable()) << "neither the start nor the upgrades scene";
  ASSERT_TRUE(open.IsAvailable());
  open.Start();
  for (int frame = 0; frame < 600 && !open.IsComplete(); ++frame) RunFrames();
  ASSERT_TRUE(open.IsComplete());
  Step_Screen_Upgrades capture("NewYork", Tool_Autotest::CreateDumpFactory("run-3"));
  EXPECT_TRUE(capture.IsAvailable());
  // The capture was given only the city. The 0 is the region whose upgrades are open, and the 2 is
  // the level set above.
  EXPECT_EQ(capture.DumpSampleName(), "NewYork_Upgrades_0_2") << "its highest upgrade, wherever it stands";

  ASSERT_TRUE(back.IsAvailable());
  back.Start();
  for (int frame = 0; frame < 600 && !back.IsComplete(); ++frame) RunFrames();
  EXPECT_TRUE(back.IsComplete());
}

// The level step starts the region's last level; the win step ends it.
TEST_F(AutotestTest, TheLevelStepsEnterTheRegionsLastLevelAndWinIt) {
  OpenNewYork();
  const RegionId region("NewYork", 0);
  Step_Open_Level open(region);
  Step_Win_Level win;
  // On the map there is no level to win, so the step has to wait for one.
  EXPECT_FALSE(win.IsAvailable());
  open.Start();
  EXPECT_TRUE(open.IsStarted);
  for (int frame = 0; frame < 900 && !open.IsComplete(); ++frame) RunFrames();
  ASSERT_TRUE(open.IsComplete());
  // The open step counts as complete before the level is active, so the level needs a wait of its
  // own; without it the win step might not be available yet.
  for (int frame = 0; frame < 600 && !Controller_Level::Instance()->IsLevelActive(); ++frame) RunFrames();
  EXPECT_EQ(Controller_Level::Instance()->CurLevelId(), Controller_City::Instance()->GetLastLevelInRegion(region)->Id);
  ASSERT_TRUE(win.IsAvailable());
  EXPECT_FALSE(win.IsComplete());
  win.Start();
  for (int frame = 0; frame < 60 && !win.IsComplete(); ++frame) RunFrames();
  EXPECT_TRUE(win.IsComplete());
}

// A run stopped while the map's pictures are being taken still takes them all and sends them.
TEST_F(AutotestTest, ACaptureGoesOnAndIsSentAfterItsStepIsStoppedAndGone) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("/qa/", HttpResponse::Failed(HttpFailure::Connection, "refused"));
  OpenNewYork();
  const size_t regions = Controller_City::Instance()->GetCityByName("NewYork")->Regions.size();
  {
    // The block destroys the step soon after its start. The pictures still to come and the report
    // must therefore not depend on the step object.
    Step_Screen_Map step("NewYork", Tool_Autotest::CreateDumpFactory("run-4"));
    step.Start();
    RunSeconds(0.5f);
    step.Stop();
  }
  // Together with the 0.5 s above this is the same moment as in the map capture test: one picture
  // is still missing, so nothing may have been sent.
  RunSeconds(1.2f * static_cast<float>(regions - 1));
  EXPECT_EQ(http.Count("/api/Access/CreateToken"), 0);
  RunSeconds(1);
  EXPECT_EQ(http.Count("/api/Access/CreateToken"), 1) << "sent once the last picture is in";
  RunSeconds(40);
  TakeErrors();
}

// On the world map a picture is taken of each of its cities, named after the city, and the map's pinch is let go of
// while they are taken.
TEST_F(AutotestTest, TheWorldMapCaptureTakesOnePicturePerCityWithThePinchHeldStill) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("/qa/", HttpResponse::Failed(HttpFailure::Connection, "refused"));
  OpenNewYork();
  Step_Open_World_Map open;
  ASSERT_TRUE(open.IsAvailable());
  open.Start();
  for (int frame = 0; frame < 600 && !open.IsComplete(); ++frame) RunFrames();
  ASSERT_TRUE(open.IsComplete());
  RunSeconds(1);
  std::vector<std::string> cities;
  // The names come from the opened scene itself, so the test holds for whichever cities the world
  // map shows.
  for (const Ref<City_World_Map>& city : Utility_Cooking_Scene::FindComponents<City_Center_To>(false).at(0)->Cities) {
    cities.push_back(city->CityName);
  }
  ASSERT_GT(cities.size(), 1u);
  const Ref<PinchZoom> zoom = Utility_Cooking_Scene::FindComponents<PinchZoom>(false).at(0);
  Step_Screen_World_Map step(Tool_Autotest::CreateDumpFactory("run-5"));
  ASSERT_TRUE(step.IsAvailable());
  step.Start();
  // Half a second in, the capture is still under way and the pinch must be off, or a touch could
  // move the map between two pictures.
  RunSeconds(0.5f);
  EXPECT_FALSE(zoom->IsEnabled());
  // With 5 cities this is 1.2 * 5 + 0.5 = 6.5 s, enough for the last picture, after which the
  // pinch is given back.
  RunSeconds(1.2f * static_cast<float>(cities.size()) + 0.5f);
  EXPECT_TRUE(zoom->IsEnabled());
  ASSERT_EQ(step.Dump().Docs.size(), cities.size());
  for (const std::string& city : cities) {
    // World map pictures are keyed by the city's name, not by a running number as on a city's map.
    EXPECT_TRUE(step.Dump().Docs.Contains("screenshot_worldMap_" + city + ".jpg")) << city;
  }
  EXPECT_EQ(step.Dump().Keys.GetOr("SampleName"), "WorldMap");
  RunSeconds(40);
  EXPECT_TRUE(step.IsComplete());
  TakeErrors();
}

}  // namespace
