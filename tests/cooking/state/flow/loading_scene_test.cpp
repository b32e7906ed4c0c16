#include <gtest/gtest.h>

#include "cooking/delivery/net_utils.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/slider.h"
#include "events/scene_events.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_info.h"
#include "framework/events/event_manager.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/campaign_test.h"
#include "utils/core/scene_load.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class PlainStarter final : public Starter<PlainStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Map; }
};
REGISTER_COMPONENT(PlainStarter);

/// A disk with `Free` bytes left.
struct SmallDisk final : FileSystem {
  uint64_t AvailableSpace(const std::string&) const override { return Free; }
  uint64_t Free = 0;
};

/// The loading scene between a bare lobby and a bare map of Paris, whose common map pieces may have to be fetched.
class LoadingSceneTest : public CampaignTest {
 protected:
  LoadingSceneTest() {
    AddFile("lobby/GameScene.scene.xml", R"(<Scene><Object name='Context'><SceneContext/><GameInstaller/></Object>
      <Object name='Map'><PlainStarter/></Object></Scene>)");
    AddFile("test/Map_Paris.scene.xml", "<Scene><Object name='Map'><PlainStarter/></Object></Scene>");
  }
  ~LoadingSceneTest() override { FileSystem::Install(FileSystem::CreateDefault()); }

  void Start(bool servedMapPieces = false) {
    SetCampaignDefs({});
    constexpr const char* Path = "Configs/Configs/DefsConfig.xml";
    if (servedMapPieces) {
      AddFile(Path, Strings::Replace(ContentFiles::Read(Path), R"(name="common_map_scene" tag="startup")",
                                     R"(name="common_map_scene" tag="pa_cafe1")"));
    }
    OpenGameScene(R"({"Jewel":100})");
    RunFrames(5);
  }
  /// The content server lists the map pieces at `megabytes`, without holding them.
  static void ServeCatalogue(uint64_t megabytes) {
    const std::string folder = DataFolder::PathOf("served");
    BundlesInfoHolder catalogue{ProjectContextResolver::Version().ClientVerString()};
    catalogue.AssetBundles.emplace_back(AssetBundleInfo::Of("common_map_scene", "map")).Size = megabytes << 20;
    FileSystem::Current().Write(Path::Combine(folder, NetUtils::GetBundlesLink()),
                                XmlDocument::CreateFrom(catalogue).IndentedXml());
    ServiceSettings::Current().Override(Format(R"({{"local_content_folder": "{0}"}})", folder));
  }
  void GoToParis() {
    Controller_Scenes::Instance()->GoToScene(SceneTypes::Map_Paris);
    RunSeconds(5);
  }
  static std::string TopWindow() {
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window ? window->Name() : "";
  }
  int ConfigRequests() const { return _http.Count("CookBundles/Configs/"); }
};

TEST_F(LoadingSceneTest, OnlyTheWayToAMapFetchesTheNewestConfigs) {
  Start();
  // What the lobby asks to know whether it was come back to: nothing has been loaded by the road yet.
  EXPECT_EQ(Starter_Loading::AfterSceneType(), SceneTypes::Start);
  const int before = ConfigRequests();
  GoToParis();
  EXPECT_EQ(Scenes::Active().Name(), "Map_Paris");
  EXPECT_EQ(Starter_Loading::AfterSceneType(), SceneTypes::Map_Paris);
  EXPECT_GT(ConfigRequests(), before);

  const int onMap = ConfigRequests();
  // A view carried over from the map goes as the lobby is entered again.
  const Ref<SceneObject> carried = Spawn("<Object><UIViewPopupDestroyHelper/></Object>");
  Controller_Scenes::Instance()->GoToDorrluneGameScene();
  EXPECT_FALSE(carried);
  RunSeconds(5);
  EXPECT_EQ(Scenes::Active().Name(), "GameScene");
  EXPECT_EQ(ConfigRequests(), onMap);
}

// Each way that the map's pieces can fail to come leaves the player on the loading scene with its own answer, and
// the map is never asked for.
TEST_F(LoadingSceneTest, WithoutTheCatalogueTheGameAsksForAnUpdate) {
  Start(true);
  GoToParis();
  EXPECT_EQ(Scenes::Active().Name(), "Loading_NewYork");
  EXPECT_EQ(TopWindow(), "Window_Force_Update");
  EXPECT_EQ(Get<Text>("Window_Force_Update/Page/Panel/Body/DebugText")->GetText(), "[DEBUG]Reason: cannot find budles");
  TakeErrors();
}

TEST_F(LoadingSceneTest, AFullDiskGetsANoticeOfItsOwn) {
  Start(true);
  ServeCatalogue(50);
  auto disk = std::make_unique<SmallDisk>();
  disk->Free = uint64_t{30} << 20;
  FileSystem::Install(std::move(disk));
  GoToParis();
  EXPECT_EQ(Scenes::Active().Name(), "Loading_NewYork");
  EXPECT_EQ(TopWindow(), "Window_Notice");
  RunScript("expect-text There is no room for the download");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadErrorLoading));
  TakeErrors();
}

// The lobby's view of the error lives in the lobby's scene, which the loading scene has replaced, so a notice says it.
TEST_F(LoadingSceneTest, AnyOtherFailureSaysThatThePlaceCouldNotBeDownloaded) {
  Start(true);
  ServeCatalogue(1);
  GoToParis();
  EXPECT_EQ(Scenes::Active().Name(), "Loading_NewYork") << "the server lists the pieces without holding them";
  EXPECT_EQ(TopWindow(), "Window_Notice");
  RunScript("expect-text This place could not be downloaded");
  TakeErrors();
}

// A loading scene with a progress clip, a frame a second, held on screen by the missing catalogue. The clip runs
// on by itself, and progress may push it ahead but never back, while the text and the bar follow every value.
TEST_F(LoadingSceneTest, TheProgressClipOnlyMovesForward) {
  AddFile("test/loading_test.clips.xml",
          "<Clips rate='1'><Clip name='Fill' length='100'><Track move='0 0; 0 5'/></Clip></Clips>");
  AddFile("cooking/loading/Loading_NewYork.scene.xml", R"(<Scene>
    <Object name="Starter"><Starter_Loading UICanvas="@Canvas" ProgressText="@Bar/Label" ProgressImage="@Bar"
      ProgressClip="@Pot:VectorClip"/></Object>
    <Object name="Canvas"><Canvas/>
      <Object name="Pot"><VectorClip Clips="test/loading_test" AutoPlay="false"/></Object>
      <Object name="Bar" use="kit/bar" size="840 72"/>
    </Object></Scene>)");
  Start(true);
  GoToParis();
  ASSERT_EQ(Scenes::Active().Name(), "Loading_NewYork");
  TakeErrors();
  const Ref<VectorClip> clip = Get<VectorClip>("Pot");
  const int ran = clip->CurrentFrame();
  EXPECT_GE(ran, 4) << "five seconds at a frame a second";
  EXPECT_LT(ran, 50);

  const auto progress = [](float p) { EventManager::Fire(Loading_SceneProgressChange{.Progress = p}); };
  progress(0.5f);
  EXPECT_EQ(clip->CurrentFrame(), 50);
  progress(0.3f);
  EXPECT_EQ(clip->CurrentFrame(), 50);
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->Value(), 0.3f);
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), "30%");
  progress(0.555f);
  EXPECT_EQ(clip->CurrentFrame(), 56) << "55.5 frames round to the nearest";
  RunSeconds(2.5);
  EXPECT_GE(clip->CurrentFrame(), 58) << "and the clip runs on from there";
  EXPECT_LE(clip->CurrentFrame(), 59);
}

TEST_F(LoadingSceneTest, ASaveOfANewerBuildStopsTheLoadAfterThePieces) {
  Start();
  State().SetIsCompatible(false);
  GoToParis();
  EXPECT_EQ(Scenes::Active().Name(), "Loading_NewYork");
  EXPECT_EQ(TopWindow(), "Window_Incompatible_Save");
}

}  // namespace
