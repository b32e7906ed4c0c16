/*
 * Checks which bundles a scene asks for before it opens, and how content from loaded bundles
 * reaches the objects of a scene. Tests of the first kind add table rows for bundles that have no
 * file, so that these count as missing, and compare the composed lists as the scene or the
 * progress changes. Tests of placeholders process a scene's common bundles, wait until the manager
 * is ready, and only then open a scene whose loader objects are replaced by copies named
 * "[Presenter]". The rest follow single requests through Loader_Content and two loaders of special
 * content. Files and rows are added before StartCooking.
 */
#include "cooking/delivery/asset_placeholders.h"
#include "cooking/delivery/composer_loading_bundles.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/delivery/holder_loading.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/delivery/loader_custom_content.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/mechanics/booster_reactions.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/placer_hard_level_indicator.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/upgrades/machine.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/live_ops/controller_task.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/planned_kitchen.h"
#include "utils/cooking/utility_aspect.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

class SceneContentTest : public CookingTest {
 protected:
  /// Adds rows to the built-in table of bundles, ahead of its own.
  static void AddBundleRows(const std::string& rows) {
    // The config must contain this exact tag. The rows go in right behind its 9 characters, and so
    // before the first built-in row.
    constexpr std::string_view Table = "<bundles>";
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    SetDefs(defs.insert(defs.find(Table) + Table.size(), rows));
  }
  // Gives the bundle both halves that it needs to load without a server: a descriptor file and a
  // row in the table. Other files put under test/ and the bundle's name become its assets, such as
  // test/props/Vase.xml for "props".
  static void AddPackagedBundle(const std::string& name) {
    AddFile(Format("test/{0}/bundle.xml", name), Format(R"(<Bundle name="{0}"/>)", name));
    AddBundleRows(Format(R"(<bundle name="{0}" tag="startup"/>)", name));
  }
  // Lists what the composer would have fetched for the scene; a bundle that is already at hand
  // does not appear.
  static std::vector<std::string> Missing(SceneTypes scene) {
    return Composer_Loading_Bundles(scene).ComposeRequiredBundles().Items();
  }
  /// A food truck run of one level, live from the start of the test's day.
  static void AddTruckRun() {
    AddFile("Configs/Events/ExtraMapConfig.xml",
            R"xml(<root><events><event name="Truck" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"/>
               </events><cities><city name="NewYork"><region><level_info><level><sublevel>
               <target type="dishes" count="3"/></sublevel></level></level_info></region></city></cities></root>)xml");
  }
  /// A minute on, with the newest configs fetched and the lobby's map open, which lets the run start.
  static bool BeginTruckRun() {
    // The order matters: the configs are fetched, the controller reads them, the clock passes the
    // start of the run, and only then does the opened map give the run its chance to start. The
    // wait is bounded at 600 frames, so a refresh that never ends cannot hang the test; callers
    // assert the returned value before they rely on the run.
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Map::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
    return Controller_Extra_Map::Instance()->IsEventActive();
  }
};

// A bundle that is not packaged is asked of a server, and without one the player is told to update the game.
TEST_F(SceneContentTest, TheShippedGameHasEveryBundleThatItAsksFor) {
  StartCooking();
  const auto defs = Controller_Defs::Instance();
  // Gathers names from two sources, the asset types in the code and the rows in the table, because
  // either can name a bundle that the other does not.
  std::vector<std::string> names;
  for (const AssetType type : EnumValues<AssetType>()) names.push_back(Ext_Asset_Type::ToBundleName(type));
  for (const auto& row : defs->Defs().Bundles) names.push_back(row.Name);
  for (const std::string& name : names)
    EXPECT_TRUE(defs->FindBundleSourceForBundle(name) && Bundle::Open(name)) << name;
}

TEST_F(SceneContentTest, ASceneAsksOnlyForWhatIsMissing) {
  // None of these three bundles has a file, so each one counts as missing as soon as a scene needs
  // it.
  AddBundleRows(R"(<bundle name="later" tag="post_startup"/>
                   <bundle name="paris_map" tag="pa_startup"><scene name="Map_Paris"/></bundle>
                   <bundle name="paris_bistro" tag="pa_startup"><scene name="Kitchen_Paris_0"/></bundle>)");
  StartCooking();
  EXPECT_THAT(Missing(SceneTypes::Kitchen_Paris_0), ElementsAre("paris_bistro"));
  // A map also needs the kitchen of its city, so Paris asks for two bundles here where the kitchen
  // alone asked for one.
  EXPECT_THAT(Missing(SceneTypes::Map_Paris), UnorderedElementsAre("paris_map", "paris_bistro"));

  ReachLevel({"NewYork", 1, 0});
  EXPECT_TRUE(Helper_Bundles::IsRequiredStartupTagsDownloaded());
  // One level further than (NewYork,1,0) the post_startup tag becomes required. Its bundle "later"
  // then joins the list of a kitchen that it has nothing else to do with, while Start and StartUp
  // still ask for nothing.
  ReachLevel({"NewYork", 1, 1});
  EXPECT_FALSE(Helper_Bundles::IsRequiredStartupTagsDownloaded());
  EXPECT_THAT(Missing(SceneTypes::Kitchen_Paris_0), UnorderedElementsAre("paris_bistro", "later"));
  EXPECT_THAT(Missing(SceneTypes::Start), IsEmpty());
  EXPECT_THAT(Missing(SceneTypes::StartUp), IsEmpty());
}

TEST_F(SceneContentTest, BothStartupTagsArePreloadedQuietlyWhateverTheProgress) {
  AddBundleRows(R"(<bundle name="later" tag="post_startup"/>)");
  StartCooking();
  // Makes sure that progress does not call for post_startup, so that the download seen below can
  // come only from the preloading.
  ASSERT_FALSE(Helper_Bundles::IsPostStartupRequired());
  Helper_Bundles::TryDownloadAllStartupTags();
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  EXPECT_TRUE(loader.IsTagCurrentDownloading(NetBundleTags::post_startup));
  EXPECT_EQ(loader.GetDownloadingTagCount(true), 0) << "in the background";
  // The bundle "later" has no file, so its download cannot succeed; the time lets the attempt run
  // on within the test, and the errors are then taken.
  RunSeconds(5);
  TakeErrors();
}

TEST_F(SceneContentTest, TheWorldMapAsksForTheLoadingScreenOfEveryCityUpToTheFurthest) {
  // London has a row as well but appears in neither result, which shows that a city beyond the
  // furthest one reached is left out.
  AddBundleRows(R"(<bundle name="prague_screen" tag="startup"><scene name="Loading_Prague"/></bundle>
                   <bundle name="london_screen" tag="startup"><scene name="Loading_London"/></bundle>)");
  StartCooking();
  EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(SceneTypes::WorldMap), IsEmpty());
  ReachLevel({"Prague", 0, 0});
  EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(SceneTypes::WorldMap), ElementsAre("prague_screen"));
}

// An event map on a city's regions takes only the pieces of each region that it shows.
TEST(ComposerLoadingBundles, AnEventRegionTakesItsOwnCafeTheLoadingWindowsAndMusic) {
  // The region asked for is 2. So "prague_cafe2" is taken and "prague_cafe1" is not, while the
  // loading screen and the kitchen windows carry no region number and are taken all the same. The
  // city's own map is left out because the event brings a different one.
  for (const auto& [name, needed] : {std::pair{"prague_cafe2", true},
                                     {"prague_cafe1", false},
                                     {"prague_loading", true},
                                     {"windows_kitchen_prague", true},
                                     {"prague_music_2", true},
                                     {"prague_map", false}}) {
    EXPECT_EQ(Composer_Loading_Bundles::IsNeededForExtraMapEventBundle(name, 2), needed) << name;
  }
}

TEST_F(SceneContentTest, TheNextCitysLoadingScreenIsHeldFromTheLastRegionOn) {
  AddFile("test/prague_screen/bundle.xml", R"(<Bundle name="prague_screen"/>)");
  AddBundleRows(R"(<bundle name="prague_screen" tag="startup"><scene name="Loading_Prague"/></bundle>)");
  StartCooking();
  // Asks for the same map both times, so a change in the answer can come only from the change of
  // progress between the calls.
  const auto isHeld = [] {
    Holder_Loading::Instance().PreloadLoadingScenes(SceneTypes::Map_NewYork);
    RunFrames(3);
    return Holder_Loading::Instance().IsLoadingSceneReady(SceneTypes::Loading_Prague);
  };
  EXPECT_FALSE(isHeld());
  // Steps back one place in the global order of levels from Prague's first level, which gives the
  // last level of the city before it without naming that city.
  const LevelId last = LevelId::FromGlobalIndex(LevelId("Prague", 0, 0).GlobalIndex() - 1);
  Progress::State progress{last, {last, 0}};
  progress.UnlockedMaxLevel = last;
  Controller_Progress::Instance()->Load(XmlDocument::CreateFrom(progress).Root());
  EXPECT_TRUE(isHeld());

  EXPECT_EQ(Helper_Bundles::GetStartupBundleTagForCity("Prague"), NetBundleTags::pr_startup);
}

// A running event's loading screen is only of use on the way to a map, a kitchen or the world map.
TEST_F(SceneContentTest, ARunningEventsLoadingScreenIsFetchedOnlyOnTheWayToWhereItCanBeEntered) {
  AddTruckRun();
  // The bundle has no file, so it shows up in the list of a scene for as long as it is needed and
  // never drops out by being loaded.
  AddBundleRows(R"(<bundle name="truck_screen" tag="extra_map"><scene name="Loading_ExtraMap_Basic"/></bundle>)");
  StartCooking();
  ASSERT_TRUE(BeginTruckRun());

  for (const SceneTypes scene : {SceneTypes::Kitchen_NewYork_0, SceneTypes::Map_NewYork, SceneTypes::WorldMap}) {
    EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(scene), Contains("truck_screen")) << EnumName(scene);
  }
  // Upgrades and the Start scene are checked during the same active run, so the screen is left out
  // because of the destination and not because the event has ended.
  for (const SceneTypes scene : {SceneTypes::Upgrades_NewYork_0, SceneTypes::Start}) {
    EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(scene), Not(Contains("truck_screen"))) << EnumName(scene);
  }
}

TEST_F(SceneContentTest, OnAMapAnEventsLoadingScreenIsFetchedWithinTheNextRefresh) {
  AddTruckRun();
  // Unlike in the test before, the bundle has a file here, so it can really be loaded and its
  // scene become ready.
  AddFile("test/truck_screen/bundle.xml", R"(<Bundle name="truck_screen"/>)");
  AddBundleRows(R"(<bundle name="truck_screen" tag="startup"><scene name="Loading_ExtraMap_Basic"/></bundle>)");
  StartCooking();
  // Preloading is called once, while no run is active. Nothing calls it again after the run has
  // started, so the holder has to notice the new event by itself within the two seconds below.
  Holder_Loading::Instance().PreloadLoadingScenes(SceneTypes::Map_NewYork);
  RunFrames(3);
  ASSERT_FALSE(Holder_Loading::Instance().IsLoadingSceneReady(SceneTypes::Loading_ExtraMap_Basic));

  ASSERT_TRUE(BeginTruckRun());
  RunSeconds(2);
  EXPECT_TRUE(Holder_Loading::Instance().IsLoadingSceneReady(SceneTypes::Loading_ExtraMap_Basic));
}

TEST_F(SceneContentTest, TheDailyTasksCityCountsOnlyOnTheWayToAMap) {
  AddBundleRows(R"(<bundle name="paris_screen" tag="startup"><scene name="Loading_Paris"/></bundle>)");
  StartCooking();
  // The controller gives out its tasks as const; the cast lets the test add one that is ready and
  // set in Paris. The assertion on GetCurrentTaskCity then confirms that the controller takes it
  // for the current one.
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Controller_Task::Instance()->Tasks());
  auto task = std::make_shared<DailyTasks::TaskState>();
  task->Id.Id = 7;
  task->Info = std::make_shared<VisitorTaskInfo>(10, "Paris", "normal_1");
  task->Ready = true;
  tasks.push_back(task);
  ASSERT_EQ(Controller_Task::Instance()->GetCurrentTaskCity(), "Paris");

  EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(SceneTypes::Map_NewYork), Contains("paris_screen"));
  // The bundle is still missing at this point, so its absence from these two lists means that a
  // kitchen and the world map do not look at the task's city.
  EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(SceneTypes::Kitchen_NewYork_0), Not(Contains("paris_screen")));
  EXPECT_THAT(Holder_Loading::GetLoadingBundlesForScene(SceneTypes::WorldMap), Not(Contains("paris_screen")));
}

// The extra map names one region whatever the index asked; its pieces are those of that region's subset.
TEST_F(SceneContentTest, AnEventMapTakesTheSubsetOfItsRegionOnce) {
  AddTruckRun();
  // All three rows carry the same tag, so the tag alone could not tell them apart. The run is set
  // in region 0, and so "truck_cafe0" is taken and "truck_cafe1" is not, by their names.
  AddBundleRows(R"(<bundle name="truck_loading" tag="ny_cafe3"><scene name="Kitchen_NewYork_0"/></bundle>
                   <bundle name="truck_cafe0" tag="ny_cafe3"/><bundle name="truck_cafe1" tag="ny_cafe3"/>)");
  StartCooking();
  ASSERT_TRUE(BeginTruckRun());
  // The run being active is not enough: the map has to be started as well before MapHandler counts
  // it as a custom one, on which the composed list depends.
  Controller_Extra_Map::Instance()->StartMap("NewYork");
  RunFrames(2);
  ASSERT_TRUE(MapHandler::IsCustomMap());
  const std::vector<std::string> missing = Missing(SceneTypes::ExtraMap_Basic);
  EXPECT_THAT(missing, Contains("truck_loading"));
  EXPECT_THAT(missing, Contains("truck_cafe0"));
  EXPECT_THAT(missing, Not(Contains("truck_cafe1")));
  // The map is still loading: let that end, so that none of its routines is left suspended when the test does.
  RunSeconds(5);
  TakeErrors();
}

TEST_F(SceneContentTest, PlaceholdersTakeTheirTemplatesAndThenTheBundlesGo) {
  AddFile("cooking/common/default/TestLens.xml", "<Object><Camera/><Utility_Aspect/></Object>");
  StartCooking();
  Manager_Common_Asset& manager = Manager_Common_Asset::Instance();
  // Loads the bundles anew at each call, because a served placeholder lets them go again. The
  // scene is opened only when the manager is ready, so that the placeholder finds its template. A
  // failed assertion in here leaves the lambda and not the test.
  const auto open = [&](const std::string& prefab) {
    manager.ProcessBundles(SceneTypes::Loading_NewYork);
    RunFrames(3);
    ASSERT_TRUE(manager.IsReady() && manager.IsSuccess());
    OpenScene(Format(R"(<Scene><Object name="Spot" at="30 40 5">
                          <Loader_Base_Asset PrefabName="{0}" MaxAspectRatio="0.75"/></Object></Scene>)",
                     prefab));
    RunFrames(2);
  };

  open("TestLens");
  // The copy takes over the placeholder's position, and the loader's 0.75 reaches the aspect
  // utility. The placeholder itself is switched off, and with nothing left to serve the bundle is
  // released.
  EXPECT_EQ(Get<Transform>("TestLens [Presenter]")->LocalPosition(), Vector3(30, 40, 5));
  EXPECT_EQ(Utility_Aspect::MaxAspectRatio(), 0.75f);
  EXPECT_FALSE(Get("Spot")->IsActiveSelf());
  EXPECT_FALSE(manager.CheckBundleLoaded("common_default"));

  // Every loading helper of a city shows the one shared picture.
  open("Helper_Loading_Paris");
  // Get is the whole check: it throws when no object has that name. The name is the shared
  // template's and not the one that was asked for.
  EXPECT_NO_THROW(Get("HelperLoading [Presenter]"));

  open("Nothing");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("can't load! (Default, \"Nothing\")")));
  // The template was not found, so the placeholder was not served and the bundle stays loaded, in
  // contrast to the first case.
  EXPECT_TRUE(manager.CheckBundleLoaded("common_default"));
}

TEST_F(SceneContentTest, AKitchensPlaceholderWiresItsCopyToTheSeatTheKitchenAndTheMachine) {
  // Every part sits on the root or directly below it, one for each flag that the placeholder sets:
  // bubble, tips, nameplate and booster effect.
  AddFile(
      "cooking/common/kitchen/TestSeatParts.xml",
      "<Object><Bubble_Visitor/><TipHolder Effect='@Sign' ValueText='@Value'/><NameplateHolder guanbi_mingpai='@Sign'/>"
      "<Effect_Machine_Booster/><Object name='Sign'/><Object name='Value'><Text/></Object></Object>");
  StartCooking();
  Manager_Common_Asset& manager = Manager_Common_Asset::Instance();
  manager.ProcessBundles(SceneTypes::Kitchen_NewYork_0);
  RunFrames(3);
  ASSERT_TRUE(manager.IsReady() && manager.IsSuccess());
  // The kitchen is inactive, so its starter does not run, yet the placeholder can still reach it
  // through the reference and hand it the nameplate.
  OpenScene(R"(<Scene><Object name="Kitchen" active="false"><Handler_Audio/><Starter_Kitchen/></Object>
      <Object name="Seat"><Place_Visitor/></Object>
      <Object name="Fryer"><Trigger_Delayed/></Object>
      <Object name="Spot"><Loader_Kitchen_Asset Type="Kitchen" PrefabName="TestSeatParts" Place_Visitor="@Seat"
          IsBubble="true" IsTips="true" Starter="@Kitchen" IsNameplate="true" IsBoosterEffect="true"
          Cookings="@Fryer" ActivateStage="Off"/></Object></Scene>)");
  RunFrames(2);
  const Ref<SceneObject> copy = Get("TestSeatParts [Presenter]");
  const Ref<Place_Visitor> seat = Get<Place_Visitor>("Seat");
  // Pointers are compared here and below, so the seat must hold the very component of the spawned
  // copy and not another of the same type.
  EXPECT_EQ(seat->Bubble.Get(), copy->GetComponent<Bubble_Visitor>().Get());
  EXPECT_EQ(seat->TipHolder.Get(), copy->GetComponent<TipHolder>().Get());
  EXPECT_EQ(Get<Starter_Kitchen>("Kitchen")->NameplateHolder.Get(), copy->GetComponent<NameplateHolder>().Get());
  const Ref<Effect_Machine_Booster> glow = copy->GetComponent<Effect_Machine_Booster>();
  // The placeholder names one machine, so the effect must hold one entry: the cooking interface
  // found on the object "Fryer".
  ASSERT_EQ(glow->Cookings.size(), 1u);
  EXPECT_EQ(glow->Cookings[0].Get(), Get<ICooking>("Fryer").Get());
  EXPECT_EQ(glow->ActivateStage, CookingStage::Off);
}

TEST_F(SceneContentTest, MapAndUpgradePlaceholdersWireTheirCopiesToTheCameraTheCafeAndTheMachine) {
  // The parts lie on child objects here, not on the root, so the loader has to search below the
  // root to find the camera, the centring and the counter's text.
  AddFile("cooking/common/map/TestLens.xml",
          "<Object><Object name='Lens'><Camera/><Scroll_Camera/><PinchZoom/></Object>"
          "<Object name='Centre'><Map_Centering/></Object><Object name='Count'><Text/></Object></Object>");
  StartCooking();
  Manager_Common_Asset& manager = Manager_Common_Asset::Instance();
  // The bundles of an upgrade scene serve both placeholders below, one of type Map and one of type
  // Upgrades.
  manager.ProcessBundles(SceneTypes::Upgrades_NewYork_0);
  RunFrames(3);
  ASSERT_TRUE(manager.IsReady() && manager.IsSuccess());
  OpenScene(R"(<Scene><Object name="Road"><Cafe/></Object><Object name="Oven"><Machine/></Object>
      <Object name="Spot"><Loader_Map_Asset Type="Map" PrefabName="TestLens" IsScroll_Camera="true" ScrollSensitivity="3"
          MarginSize="0.1" ApplyInertia="false" Cafe="@Road" IsCounter_Cafe="true" IsMap_Centering="true"
          CenterOnStart="true" StartCenterPos="0.4" CenteringEnabled="false"/></Object>
      <Object name="Knob"><Loader_Upgrade_Asset Type="Upgrades" PrefabName="UpgradeButton" IsUpgadeButton="true"
          Machine="@Oven"/></Object></Scene>)");
  RunFrames(2);
  const Ref<SceneObject> copy = Get("TestLens [Presenter]");
  // The search takes in inactive objects, so the wiring is checked whether or not the copy's parts
  // are switched on.
  const Ref<Scroll_Camera> lens = copy->GetComponentInChildren<Scroll_Camera>(Inactive::Include);
  EXPECT_EQ(lens->ScrollSensitivity, 3);
  EXPECT_FALSE(lens->Inertia);
  EXPECT_FLOAT_EQ(lens->GetComponent<PinchZoom>()->MarginSize, 0.1f);
  EXPECT_EQ(Get<Cafe>("Road")->Counter.Get(), copy->GetComponentInChildren<Text>(Inactive::Include).Get());
  const Ref<Map_Centering> centre = copy->GetComponentInChildren<Map_Centering>(Inactive::Include);
  // Centring at the start and centring in general are separate settings: the first is set to true
  // and the second to false, so a loader that mixed them up would fail here.
  EXPECT_TRUE(centre->CenterOnStart);
  EXPECT_FLOAT_EQ(centre->StartPosition, 0.4f);
  EXPECT_FALSE(centre->CenteringEnabled);
  // The second placeholder uses the game's own UpgradeButton template, and the machine must end up
  // with the controls of that copy.
  EXPECT_EQ(Get<Machine>("Oven")->Controls.Get(),
            Get("UpgradeButton [Presenter]")->GetComponent<Controls_Machine>().Get());
}

TEST_F(SceneContentTest, AMachineWearsOnePriceTagWhetherItsCardHasAPlaceholderOrNot) {
  StartCooking();
  Manager_Common_Asset& manager = Manager_Common_Asset::Instance();
  manager.ProcessBundles(SceneTypes::Upgrades_NewYork_0);
  RunFrames(3);
  ASSERT_TRUE(manager.IsReady() && manager.IsSuccess());
  // The placeholder wakes after the machine above it; the machine must not spawn a tag of its own first.
  OpenScene(R"(<Scene><Object name="Placed"><Machine/>
        <Object name="Controls"><Loader_Upgrade_Asset Type="Upgrades" PrefabName="UpgradeButton" IsUpgadeButton="true"
            Machine="@..:Machine"/></Object></Object>
      <Object name="Bare"><Machine/></Object></Scene>)");
  RunFrames(2);
  // "Placed" gets its tag through the placeholder and "Bare" has to make its own. Inactive objects
  // are searched too, so a second tag that was merely hidden would also be counted.
  for (const char* card : {"Placed", "Bare"}) {
    const std::vector<Ref<Controls_Machine>> tags =
        Get(card)->GetComponentsInChildren<Controls_Machine>(Inactive::Include);
    ASSERT_EQ(tags.size(), 1u) << card;
    EXPECT_EQ(Get<Machine>(card)->Controls.Get(), tags[0].Get()) << card;
  }
  // The copy hangs beside the placeholder, under the card, and not inside it. A served placeholder
  // is switched off, and a copy inside it would be hidden along with it.
  EXPECT_EQ(Get<Transform>("Placed/UpgradeButton [Presenter]")->Parent().Get(), Get<Transform>("Placed").Get());
}

// Pressing a card darkens its price tag, not the card, whether the tag came through a placeholder or not; a card
// without a button of its own is left alone.
TEST_F(SceneContentTest, PressingAMachinesCardDarkensItsPriceTag) {
  StartCooking();
  Manager_Common_Asset& manager = Manager_Common_Asset::Instance();
  manager.ProcessBundles(SceneTypes::Upgrades_NewYork_0);
  RunFrames(3);
  ASSERT_TRUE(manager.IsReady() && manager.IsSuccess());
  // Three cards: one whose machine makes its tag, one whose tag comes through a placeholder, and
  // one without a button.
  OpenScene(R"(<Scene><Object name="Card" sprite="ui/card" size="329 380"><Button/><Machine/></Object>
      <Object name="Placed" sprite="ui/card" size="329 380"><Button/><Machine/>
        <Object name="Controls"><Loader_Upgrade_Asset Type="Upgrades" PrefabName="UpgradeButton" IsUpgadeButton="true"
            Machine="@..:Machine"/></Object></Object>
      <Object name="Plain" sprite="ui/card" size="329 380"><Machine/></Object></Scene>)");
  RunFrames(2);
  // Goes from the card to the machine controls below it and on to the picture on their upgrade
  // button, which is the part that should be tinted.
  const auto tagOf = [&](const char* card) {
    return Get(card)->GetComponentInChildren<Controls_Machine>()->UpgradeButton->GetComponent<Image>();
  };
  const Ref<Image> tag = tagOf("Card");
  const Ref<Button> card = Get<Button>("Card");
  EXPECT_EQ(card->TargetGraphic().Get(), tag.Get());
  EXPECT_EQ(Get<Button>("Placed")->TargetGraphic().Get(), tagOf("Placed").Get());
  // Pressing by hand puts the button into its pressed state without a pointer. The tag's red falls
  // below 1 while the card's own picture stays white, and letting go must bring the tag back to
  // full white.
  card->OnPointerDown({});
  EXPECT_LT(tag->StateTint().r, 1.f);
  EXPECT_EQ(Get<Image>("Card")->StateTint(), Color::White());
  card->OnPointerUp({});
  EXPECT_EQ(tag->StateTint(), Color::White());
  EXPECT_EQ(tagOf("Plain")->StateTint(), Color::White());
}

TEST_F(SceneContentTest, APlaceholdersPresenterShowsOnlyWhileItWaitsAndGoesWithIt) {
  AddFile("cooking/common/default/TestLens.xml", "<Object><Camera/></Object>");
  StartCooking();
  Manager_Common_Asset& manager = Manager_Common_Asset::Instance();
  manager.ProcessBundles(SceneTypes::Loading_NewYork);
  RunFrames(3);
  // Both presenters start inactive. The one whose template exists may be shown only until the copy
  // is there, while the one asked for "Nothing" is never served and has to stay visible.
  OpenScene(R"(<Scene><Object name="Found"><Loader_Base_Asset PrefabName="TestLens" Presenter="@FoundShow"/></Object>
      <Object name="FoundShow" active="false"><Presenter_Asset/></Object>
      <Object name="Lost"><Loader_Base_Asset PrefabName="Nothing" Presenter="@LostShow"/></Object>
      <Object name="LostShow" active="false"><Presenter_Asset/></Object></Scene>)");
  RunFrames(2);
  TakeErrors();
  EXPECT_FALSE(Get("FoundShow")->IsActiveSelf());
  EXPECT_TRUE(Get("LostShow")->IsActiveSelf());
  // The reference is taken before the placeholder is destroyed, because the object could not be
  // found by name afterwards; it turns false once its object is gone.
  const Ref<SceneObject> shown = Get("LostShow");
  Get("Lost")->Destroy();
  RunFrames(2);
  EXPECT_FALSE(shown);
}

TEST_F(SceneContentTest, RequestsForOneBundleAreServedInTurnWhateverBecomesOfThem) {
  AddPackagedBundle("props");
  AddFile("test/props/Vase.xml", "<Object/>");
  StartCooking();
  std::vector<std::string> answers;
  // Notes the name of the content, or "none" where the request was answered with null, so one list
  // shows both the outcome and the order of the answers.
  const auto ask = [&](const std::string& bundle, const std::string& name) {
    Loader_Content::Instance().StartLoadAsync(
        bundle, name, [&](const Ref<SceneObject>& content) { answers.push_back(content ? content->Name() : "none"); });
  };

  // "Ghost" is not among the bundle's assets. Its request must end with a null answer so that the
  // one for "Vase" behind it gets its turn.
  ask("props", "Ghost");
  ask("props", "Vase");
  // A change of quality replaces the loader under the running request.
  Context_Cooking::Instance().ReinitBundleLoader();
  RunFrames(10);
  EXPECT_THAT(answers, ElementsAre("none", "Vase"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Asset 'Ghost' not found")));

  // No bundle has this name, so neither callback runs and the answers stay at two. The error comes
  // twice, which shows that the second request was still tried after the first had failed.
  ask("nowhere", "Vase");
  ask("nowhere", "Vase");
  RunFrames(20);
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Can't load asset: 'Vase'")).Times(2));
}

// The second request for a bundle asks for it only once the first has had its answer.
TEST_F(SceneContentTest, ASecondRequestForABundleWaitsForTheFirstsAnswer) {
  AddPackagedBundle("props");
  AddFile("test/props/Vase.xml", "<Object/>");
  StartCooking();
  // Captured by reference, so an answer notes the frame in which it comes and not the one in which
  // it was asked for.
  int frame = 0;
  std::vector<int> answered;
  for (int i = 0; i < 2; ++i) {
    Loader_Content::Instance().StartLoadAsync("props", "Vase",
                                              [&](const Ref<SceneObject>&) { answered.push_back(frame); });
  }
  for (; frame < 10; ++frame) RunFrames(1);
  ASSERT_EQ(answered.size(), 2u);
  // Strictly later: two answers in the same frame would mean that both requests had been under way
  // together.
  EXPECT_LT(answered[0], answered[1]);
}

// A content server may hold the mark, so it is asked of the bundle loader and not only of the packaged files.
TEST_F(SceneContentTest, TheHardLevelMarkComesThroughTheBundleLoaderOnce) {
  StartCooking();
  std::vector<std::string> finished;
  // The error is joined to the name, so a failed load would leave a longer string in the list and
  // not match the bare bundle name.
  [[maybe_unused]] const ListenerToken token = EventManager::Subscribe<Loading_BundleFinish>(
      &finished, [&](const Loading_BundleFinish& e) { finished.push_back(e.BundleName + e.Error); });
  const auto placer = Spawn("<Object/>")->AddComponent<Placer_Hard_Level_Indicator>();
  placer->SetupIndicator();
  RunFrames(3);
  // The first call has already brought the mark, so the second must not lead to another finished
  // load.
  placer->SetupIndicator();
  RunFrames(3);
  EXPECT_THAT(finished, ElementsAre(Placer_Hard_Level_Indicator::BundleName));
}

// The renovation event's own bundle: asked for once the start-up scenes are behind, and held while it is the event's.
TEST_F(SceneContentTest, TheRenovationEventsOwnBundleIsHeldAfterTheStartUpScenes) {
  AddPackagedBundle("build_decor");
  AddFile("test/build_decor/Text.xml", R"(<Object name="Sign"><Text/></Object>)");
  // The event names "build_decor" as its own content, and that is the name the loader has to
  // report once the event runs.
  AddFile("Configs/Events/ExtraContentEventConfig.xml", R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Build" mode="MapUpgrade" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork"
         bundle_custom_content="build_decor">
    <steps><step level_count="12"><reward real="3"/></step></steps>
    <upgrade_info><categories><category name="Bakery"><items><item name="ruin" level="0" cost="0"/></items></category>
    </categories></upgrade_info>
  </event></events>
  <levels_defs><city name="NewYork"><region><level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info></region></city></levels_defs>
</root>)xml");
  Loader_Custom_Content& loader = Loader_Custom_Content::Instance();
  StartCooking();
  EXPECT_EQ(loader.ContentName(), "") << "no event runs before its config is read";
  // WorldMap is a scene that allows the download later in this test, so nothing is fetched here
  // for the sole reason that no event has given a name yet.
  loader.TryDowload(SceneTypes::WorldMap);
  RunFrames(3);
  EXPECT_FALSE(loader.IsDownloaded());

  // The same steps as in BeginTruckRun, but with the controller of content events: fetch, read,
  // pass the start, open the map.
  const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
  Controller_Extra_Content_Event::Instance()->TryRefreshConfig();
  Skip(TimeSpan::FromMinutes(1));
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  ASSERT_EQ(loader.ContentName(), "build_decor");

  // The event runs and its bundle is known, so these two scenes are refused for being start-up
  // scenes.
  for (const SceneTypes early : {SceneTypes::StartUp, SceneTypes::Start}) loader.TryDowload(early);
  RunFrames(3);
  EXPECT_FALSE(loader.IsDownloaded());
  EXPECT_FALSE(loader.GetContent<Text>());
  loader.TryDowload(SceneTypes::WorldMap);
  RunFrames(3);
  ASSERT_TRUE(loader.IsDownloaded());
  const Ref<Text> sign = loader.GetContent<Text>();
  ASSERT_TRUE(sign);
  // "Sign" is the name given to the object in the bundle's file, so the text found must come from
  // that bundle.
  EXPECT_EQ(sign->GetObject().Name(), "Sign");

  // A failed download keeps what is held.
  loader.OnDownloadComplete(nullptr, "gone");
  EXPECT_TRUE(loader.IsDownloaded());
}

// A request still waiting for its turn ends with its scene; one made in the next scene is served.
TEST_F(SceneContentTest, ARequestWaitingForItsTurnEndsWithItsScene) {
  AddPackagedBundle("props");
  AddFile("test/props/Vase.xml", "<Object/>");
  StartCooking();
  std::vector<std::string> answers;
  // The name is copied into the callback because the callback runs after this call has returned;
  // the list is captured by reference and outlives the frames run below.
  const auto ask = [&answers](std::string who) {
    Loader_Content::Instance().StartLoadAsync("props", "Vase",
                                              [&answers, who](const Ref<SceneObject>&) { answers.push_back(who); });
  };
  ask("first");
  ask("waiting");
  // By now "first" has started and "waiting" stands behind it. The change of scene drops only the
  // one that waits, and the later request shows that the dropped one does not block the queue.
  OpenScene("<Scene/>");
  RunFrames(10);
  ask("next scene");
  RunFrames(10);
  EXPECT_THAT(answers, ElementsAre("first", "next scene"));
}

// The task screens' templates, and a holder of one template, say what they lack.
TEST_F(SceneContentTest, MissingTaskBundlesAndHolderNamesAreLogged) {
  StartCooking();
  const Loader_Task_Content& tasks = Controller_Task::Instance()->Loader_Content();
  // Neither lookup has a bundle to search, so each gives an empty result and logs one error; these
  // are the first two of the five expected below.
  EXPECT_FALSE(tasks.GetCityContent("Paris"));
  EXPECT_FALSE(tasks.GetSetup("Paris", 2, "crepe"));
  const Ref<Map::UI::Loader_Content<SceneObject>> holder = MakeRef<Map::UI::Loader_Content<SceneObject>>("", "");
  // Called only for what they log: with an empty name each getter reports the lack at the moment
  // it is read.
  holder->BundleName();
  holder->ContentName();
  holder->SetupHolder(nullptr);
  EXPECT_FALSE(holder->IsReady());
  // The errors must come in the order of the calls above, with none left over.
  EXPECT_THAT(
      TakeErrors(),
      ElementsAre(HasSubstr("Incorrect current bundle: null"), HasSubstr("Incorrect current bundle: null"),
                  HasSubstr("Loader_Content: Bundle name is empty"), HasSubstr("Loader_Content: Content name is empty"),
                  HasSubstr("Can't setup holder, loadedBundle is null")));
}

}  // namespace
