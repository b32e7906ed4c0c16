#include <gtest/gtest.h>

#include "base/format.h"
#include "base/json.h"

#include "cooking/delivery/net_utils.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/flow/controller_navigation.h"
#include "cooking/state/model/nav_action.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/cdn/cdn_settings.h"
#include "framework/delivery/bundle_exceptions.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/exceptions.h"
#include "platform/database.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"
#include "support/forwarding_bundles.h"

namespace {

/// The start-up bundles as a device that cannot fetch them meets them: every request for a tag fails with `Error`.
class UnreachableBundles final : public ForwardingBundles {
 public:
  using ForwardingBundles::ForwardingBundles;
  Promise<> DownloadTag(BundleTag, DownloadingTagOpts) override {
    ++Asked;
    return Promise<>::Rejected(Error);
  }
  Promise<> DownloadTags(std::vector<BundleTag>, DownloadingTagOpts) override { return Promise<>::Rejected(Error); }
  bool IsTagDownloaded(BundleTag) override { return false; }

  Failure Error;
  int Asked = 0;
};

/// The start scene as the game ships it, opened over a cooking state.
class StartScene : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    _ready = EventManager::Subscribe<Start_ReadyToPlayChanged>(
        this, [this](const Start_ReadyToPlayChanged& e) { _readyChanges.push_back(e.IsReady); });
  }
  void TearDown() override {
    EventManager::Unsubscribe<Start_ReadyToPlayChanged>(_ready);
    Starter_Start::Debug_StartCook() = false;
    CookingTest::TearDown();
  }
  /// The attributes of a saved progress that has got as far as that level.
  static std::string Reached(const std::string& city, int region, int level, const std::string& more = {}) {
    std::string attributes;
    for (const char* prefix : {"", "finish_", "unlocked_max_", "started_max_"}) {
      attributes += Format(R"( {0}city="{1}" {0}region="{2}" {0}level="{3}")", prefix, city, region, level);
    }
    return attributes + R"( finish_sublevel="0")" + more;
  }
  /// The player's progress, as the saved state has it.
  void Begin(const std::string& progress = {}) {
    const std::string state =
        R"(<root client="10000" version="7">)" + (progress.empty() ? "" : "<progress" + progress + "/>") + "</root>";
    StartCooking(R"({"CookSaveData":)" + ToJson(state) + "}");
  }
  /// The state in files, as a standalone start keeps it; only that form is uploaded, reset or replaced.
  void BeginWithFiles(const std::string& progress = {}) {
    Starter_Start::Debug_StartCook() = true;
    FileSystem::Current().Write(
        Serializer_Game_State::GetStatePath(false),
        R"(<root client="10000" version="7">)" + (progress.empty() ? "" : "<progress" + progress + "/>") + "</root>");
    StartCooking();
  }
  void OpenStart() {
    Scenes::Load("Start");
    RunFrames(3);
    ASSERT_TRUE(Starter_Start::Instance());
  }
  static Starter_Start& Start() { return *Starter_Start::Instance(); }
  void EndLogo() { RunScript("wait 2"); }
  /// Where the start button leads, by the scene that opens after the loading scene.
  std::string SceneAfterStart() {
    Start().OnStartBtn();
    for (int frame = 0; frame < 600 && !Scenes::Active().Name().starts_with("Kitchen_") &&
                        !Scenes::Active().Name().starts_with("Map_");
         ++frame) {
      RunFrames();
    }
    return Scenes::Active().Name();
  }

  std::vector<bool> _readyChanges;
  ListenerToken _ready = ListenerToken::None;
};

TEST_F(StartScene, StartLeadsANewPlayerIntoTheFirstLevelAndOthersToTheirMap) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Kitchen_NewYork_0"},
      {Reached("NewYork", 0, 1), "Kitchen_NewYork_0"},
      {Reached("NewYork", 0, 2), "Map_NewYork"},
      {Reached("Prague", 0, 1, R"( first_city_completed="true")"), "Map_Prague"},
  };
  for (const auto& [progress, scene] : cases) {
    Begin(progress);
    int loadings = 0;
    const ListenerToken counted = EventManager::Subscribe<Loading_Open>(this, [&loadings] { ++loadings; });
    OpenStart();
    EndLogo();
    ASSERT_TRUE(Starter_Start::IsReadyToPlay()) << scene;
    // Pressed twice, it starts one journey.
    Start().OnStartBtn();
    EXPECT_EQ(SceneAfterStart(), scene);
    EXPECT_EQ(loadings, 1) << scene;
    EventManager::Unsubscribe<Loading_Open>(counted);
  }
}

// The answer comes while the logo plays; the scene acts on it once, as the logo ends.
TEST_F(StartScene, AnUploadAnswerWaitsForTheLogo) {
  BeginWithFiles();
  Controller_Social::Instance()->TryLogin({});
  OpenStart();
  EXPECT_FALSE(Starter_Start::IsReadyToPlay());
  RunScript("wait 0.5");
  EXPECT_FALSE(Controller_Download::Instance()->IsSaveUploading());
  EXPECT_FALSE(Starter_Start::IsReadyToPlay());
  EndLogo();
  EXPECT_TRUE(Starter_Start::IsReadyToPlay());
  EXPECT_EQ(std::count(_readyChanges.begin(), _readyChanges.end(), true), 1);
  // The login button gives way to the player's avatar.
  EXPECT_FALSE(Start().Button_Login->IsActiveInHierarchy());
  EXPECT_TRUE(Start().FbLikeButton->IsActiveInHierarchy());
}

// The like button opens the maker's page for the player's platform.
TEST_F(StartScene, TheLikeButtonOpensTheMakersPage) {
  struct Phone : Device {
    std::string PlatformName() const override { return "Android"; }
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  const Phone& phone = Device::Install(std::make_unique<Phone>());
  BeginWithFiles();
  Controller_Social::Instance()->TryLogin({});
  OpenStart();
  EndLogo();
  ASSERT_TRUE(Start().FbLikeButton->IsActiveInHierarchy());
  Start().FbLikeButton->Click();
  ASSERT_EQ(phone.Opened.size(), 1u);
  EXPECT_EQ(phone.Opened[0], "http://services.invalid/like/");
}

TEST_F(StartScene, LoggingOutWipesTheCookingState) {
  BeginWithFiles(Reached("NewYork", 0, 3));
  Controller_Social::Instance()->TryLogin({});
  OpenStart();
  EndLogo();
  ASSERT_TRUE(State().IsStateDirty());
  Controller_Social::Instance()->TryLogout();
  EXPECT_FALSE(State().IsStateDirty());
  EXPECT_TRUE(Start().Button_Login->IsActiveInHierarchy());
}

// The testers' reset, behind the debug gate only, starts the state afresh, lets the next upload overwrite the server's
// copy, and lets the player on again once the newest configs have been asked for.
TEST_F(StartScene, TheTestersResetStartsTheStateAfreshBehindTheGateOnly) {
  BeginWithFiles(Reached("NewYork", 0, 3));
  OpenStart();
  EndLogo();
  ASSERT_TRUE(Starter_Start::IsReadyToPlay());
  EXPECT_FALSE(Start().ResetButton->IsActiveInHierarchy()) << "a player never sees it";

  Configs::Current().EnableDebugGUI = true;
  BeginWithFiles(Reached("NewYork", 0, 3));
  OpenStart();
  EndLogo();
  ASSERT_TRUE(Start().ResetButton->IsActiveInHierarchy());
  ASSERT_TRUE(State().IsStateDirty());
  ASSERT_FALSE(Controller_Download::Instance()->SkipConflict);
  Start().ResetButton->Click();
  EXPECT_FALSE(State().IsStateDirty());
  EXPECT_TRUE(Controller_Download::Instance()->SkipConflict);
  RunScript("wait 1");
  EXPECT_TRUE(Starter_Start::IsReadyToPlay());
  Configs::Current().EnableDebugGUI = false;
}

// Only the very first level leaves a state that the server's copy may replace without asking.
TEST_F(StartScene, AStateIsThePlayersOwnOnceTheFirstLevelIsBehindThem) {
  const std::pair<std::string, bool> cases[] = {{"", false},
                                                {Reached("NewYork", 0, 0), false},
                                                {Reached("NewYork", 0, 1), true},
                                                {Reached("NewYork", 0, 2), true}};
  for (const auto& [progress, isDirty] : cases) {
    Begin(progress);
    EXPECT_EQ(State().IsStateDirty(), isDirty)
        << progress << " at " << Controller_Progress::Instance()->MaxLevelGlobalIndex();
  }
}

// A player past the first level has a state of their own, so the scene need not wait for the server's answer.
TEST_F(StartScene, APlayerPastTheFirstLevelIsLetOnWhileTheUploadIsStillOut) {
  BeginWithFiles(Reached("NewYork", 0, 3));
  Controller_Social::Instance()->TryLogin({});
  OpenStart();
  ASSERT_TRUE(State().IsStateDirty());
  EXPECT_TRUE(Starter_Start::IsReadyToPlay());
  EndLogo();
  EXPECT_TRUE(Starter_Start::IsReadyToPlay());
}

// Another device's copy on the server replaces the state of a player who has not got past the first level.
TEST_F(StartScene, AConflictBeforeTheFirstLevelTakesTheServersState) {
  BeginWithFiles();
  Controller_Social::Instance()->TryLogin({});
  Controller_Social::Instance()->OverrideUserId("player-1");
  const std::string theirs = R"(<root client="10000" version="7"><download last_save_version="9"/><progress)" +
                             Reached("NewYork", 0, 3) + R"(/></root>)";
  _http.Services.Store().Execute("INSERT INTO cooking_states VALUES ('player-1', ?, 4, 'AB12', '')",
                                 {Base64::Encode(theirs)});
  OpenStart();
  EndLogo();
  RunFrames(5);
  EXPECT_TRUE(Starter_Start::IsReadyToPlay());
  EXPECT_EQ(Controller_Download::Instance()->LastSaveVersion(), "4");
  EXPECT_FALSE(Controller_Download::Instance()->HasConflictedState());
  EXPECT_EQ(Controller_Progress::Instance()->MaxLevelId(), LevelId("NewYork", 0, 3));
}

TEST_F(StartScene, ALanguageChangeKeepsTheLogosPlace) {
  Begin();
  AddFile("test/logo.clips.xml",
          R"(<Clips start="Intro"><Clip name="Intro" length="2"><Track of="Mark" alpha="0: 0; 2: 1"/></Clip></Clips>)");
  const Ref<SceneObject> root = Spawn(R"(<Object name="Logo">
      <Localized_Logo><Anims>
        <Item Language="English" Controller="@English:VectorClip"/><Item Language="German" Controller="@German:VectorClip"/>
      </Anims></Localized_Logo>
      <Object name="English"><VectorClip Clips="test/logo" LoopMode="Once" AutoPlay="false"/><Object name="Mark"/></Object>
      <Object name="German"><VectorClip Clips="test/logo" LoopMode="Once" AutoPlay="false"/><Object name="Mark"/></Object>
    </Object>)");
  Localized_Logo& logo = *root->GetComponent<Localized_Logo>();
  const Ref<VectorClip> clips[2] = {Get<VectorClip>("Logo/English"), Get<VectorClip>("Logo/German")};
  int ended = 0;
  logo.OnPlayEndEvent.Add(this, [&ended] { ++ended; });
  RunFrames(2);
  ASSERT_EQ(logo.ActiveController(), clips[0]);
  RunScript("wait 0.5");
  const float fraction = static_cast<float>(clips[0]->CurrentFrame()) / static_cast<float>(clips[0]->FrameCount());
  EventManager::Fire(Settings_LanguageChange{SystemLanguage::German});
  EXPECT_EQ(logo.ActiveController(), clips[1]);
  EXPECT_FALSE(clips[0]->GetObject().IsActiveSelf());
  EXPECT_NEAR(static_cast<float>(clips[1]->CurrentFrame()) / static_cast<float>(clips[1]->FrameCount()), fraction,
              0.05f);
  EXPECT_TRUE(clips[1]->IsPlaying());
  EXPECT_EQ(ended, 0);
  RunScript("wait 2");
  EXPECT_EQ(ended, 1);
  // A language without a logo of its own shows the first.
  logo.ShowLogo(SystemLanguage::Japanese);
  EXPECT_EQ(logo.ActiveController(), clips[0]);
}

TEST_F(StartScene, StartUpProgressNeverGoesBackAndLeadsToStartOnce) {
  Begin();
  Scenes::Load("StartUp");
  RunFrames(2);
  ASSERT_TRUE(Starter_Start_Up::Instance());
  // The packaged bundles are there at once.
  EXPECT_EQ(Get<Text>("StartUp/Canvas/Bar/Label")->GetText(), "100%");
  EventManager::Fire(Loading_TagProgressChange<NetBundleTags>{NetBundleTags::startup, 0.3f});
  EXPECT_EQ(Get<Text>("StartUp/Canvas/Bar/Label")->GetText(), "100%");
  RunScript("wait-for Start 10");
  EXPECT_TRUE(Starter_Start::Instance());
}

// A start-up that cannot fetch its bundles says so and stays; a refused quit asks again, and so does the start-up
// that closing the notice opens anew, where a full disk says how much room to free.
TEST_F(StartScene, AFailedStartUpDownloadKeepsThePlayerThereAndTriesAgain) {
  Begin();
  Context_Cooking& context = Context_Cooking::Instance();
  const auto bundles = MakeRef<UnreachableBundles>(Ref<IBundlesLoader>(&context.BundleLoader()));
  bundles->Error = Failure(WrapperException("no network"));
  context.ReplaceBundleLoader(bundles);
  const auto topWindow = [] {
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window ? window->Name() : "";
  };
  Scenes::Load("StartUp");
  RunSeconds(2);
  EXPECT_EQ(bundles->Asked, 1);
  EXPECT_EQ(Scenes::Active().Name(), "StartUp");
  EXPECT_EQ(topWindow(), "Window_Notice");
  RunScript("expect-text Something the kitchens need could not be downloaded.");

  EventManager::Fire(Window_Notice_Action{NoticeMessageTypes::quit, true});
  EXPECT_EQ(bundles->Asked, 1) << "only a refusal to quit tries again";
  EventManager::Fire(Window_Notice_Action{NoticeMessageTypes::quit, false});
  EXPECT_EQ(bundles->Asked, 2);

  bundles->Error = Failure(CheckDiskSpaceException({.NeededBytes = uint64_t{5} << 20}));
  RunScript("tap BigVariant/Body/Ok\nwait 2");
  EXPECT_EQ(bundles->Asked, 3);
  EXPECT_EQ(Scenes::Active().Name(), "StartUp");
  RunScript("expect-text Not enough room on the device: free 5 MB and try again.");
  EXPECT_FALSE(Starter_Start::Instance());
  context.ReinitBundleLoader();
}

// A state saved by a newer build stops the player at the start with the window that fits it, once.
TEST_F(StartScene, AStateFromANewerBuildAsksForAnUpdateOrSaysItCannotBeRead) {
  for (const auto& [compatible, window] :
       {std::pair(true, "Window_Force_Update"), std::pair(false, "Window_Incompatible_Save")}) {
    const int newer = Configs::Version().ClientUniqueVer() + 10'000;
    StartCooking(Format(R"({{"CookSaveData":"<root client=\"{0}\" version=\"7\"/>"}})", newer));
    ASSERT_TRUE(State().IsFromFuture());
    State().SetIsCompatible(compatible);
    OpenStart();
    RunSeconds(1.5);
    const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
    EXPECT_EQ(top ? top->Name() : "", window);
    Manager_Window::Instance().OnSceneUnloaded();
  }
}

TEST_F(StartScene, TheTestersToolsFillTheDiskAndReadTheSave) {
  Begin();
  Starter_Start::CreateFillFile(2500);
  EXPECT_TRUE(Starter_Start::IsFillFileExist(2500));
  EXPECT_FALSE(Starter_Start::IsFillFileExist(250));
  Starter_Start::RemoveFillFile(2500);
  EXPECT_FALSE(Starter_Start::IsFillFileExist(2500));

  const std::string path = Serializer_Game_State::GetStatePath(false);
  EXPECT_EQ(Starter_Start::GetSaveInfo(path + ".none"), "NotFound");
  FileSystem::Current().Write(path, R"(<root client="10042"/>)");
  EXPECT_TRUE(Starter_Start::GetSaveInfo(path).starts_with("Loaded 10042 / 20")) << Starter_Start::GetSaveInfo(path);
  FileSystem::Current().Write(path, "<root");
  EXPECT_TRUE(Starter_Start::GetSaveInfo(path).starts_with("InvalidXml / ")) << Starter_Start::GetSaveInfo(path);

  // The crash tests: one reported, one only caught, one let loose.
  Starter_Start::ThrowException();
  EXPECT_EQ(TakeErrors().size(), 1u);
  Starter_Start::ThrowDirectCrashlyticsException();
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_THROW(Starter_Start::ThrowUnhandledException(), WrapperException);
}

// The testers' check asks the origin server itself, which tells whether this version's catalogue was published.
TEST_F(StartScene, TheCdnCheckAsksTheOriginForThisVersionsCatalogue) {
  Begin();
  OpenStart();
  FakeHttp& http = FakeHttp::Install();
  http.Answer("bundles.xml", {.Status = 404});
  Start().CheckCdn();
  EXPECT_EQ(Start().Result_Check(), "Wait...");
  RunFrames(3);
  EXPECT_EQ(Start().Result_Check(), "HTTP 404 (404)");
  ASSERT_EQ(http.Requests.size(), 1u);
  const std::string origin = Context_Cooking::Instance().CdnSettings->OriginCdn();
  EXPECT_EQ(http.Requests[0].Url, origin + "/" + NetUtils::GetBundlesLink());
}

// The scene says it has started before anything else of it, and that its first frame is done last, after the frame
// has made it ready.
TEST_F(StartScene, TheSceneTellsOfItsStartFirstAndOfItsFirstFrameAfterItIsReady) {
  Begin();
  std::vector<std::string> told;
  const ListenerToken open = EventManager::Subscribe<Start_Open>(this, [&told] { told.push_back("open"); });
  const ListenerToken post = EventManager::Subscribe<Start_PostOpen>(this, [&told] { told.push_back("first frame"); });
  const ListenerToken ready = EventManager::Subscribe<Start_ReadyToPlayChanged>(
      this, [&told](const Start_ReadyToPlayChanged& e) { told.push_back(e.IsReady ? "ready" : "waiting"); });
  OpenStart();
  EXPECT_EQ(told, (std::vector<std::string>{"open", "ready", "first frame"}));
  EventManager::Unsubscribe<Start_Open>(open);
  EventManager::Unsubscribe<Start_PostOpen>(post);
  EventManager::Unsubscribe<Start_ReadyToPlayChanged>(ready);
}

// The start screen without buttons keeps the state fresh behind its logo and never lets the player on, so its
// waiting line stays.
TEST_F(StartScene, TheSimpleStartSceneIsNeverReady) {
  Begin();
  int opened = 0;
  const ListenerToken counted = EventManager::Subscribe<Start_Simple_Open>(this, [&opened] { ++opened; });
  Scenes::Load("StartSimple");
  RunScript("wait 2");
  ASSERT_TRUE(Starter_Start_Simple::Instance());
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(Starter_Start_Simple::Instance()->IsReadyToPlay());
  EXPECT_TRUE(_readyChanges.empty());
  const Transform& root = Starter_Start_Simple::Instance()->GetTransform();
  EXPECT_TRUE(root.GetComponentsInChildren<Button>(Inactive::Include).empty());
  ASSERT_TRUE(root.Find("Canvas/Waiting/Label"));
  EXPECT_TRUE(root.Find("Canvas/Waiting/Label")->IsActiveInHierarchy());
  EventManager::Unsubscribe<Start_Simple_Open>(counted);
}

// A trip asked for while the start scene still waits is made once the scene is ready, and not on a "not ready".
TEST_F(StartScene, ATripAskedForWhileTheStartWaitsIsMadeWhenItIsReady) {
  BeginWithFiles();
  Controller_Social::Instance()->TryLogin({});
  OpenStart();
  ASSERT_FALSE(Starter_Start::IsReadyToPlay());
  EXPECT_TRUE(Controller_Navigation::Instance()->TryGoTo(NavAction::ToCity("NewYork")));
  EventManager::Fire(Start_ReadyToPlayChanged{false});
  RunFrames(3);
  EXPECT_TRUE(Starter_Start::Instance()) << "the trip waits";
  EndLogo();
  for (int frame = 0; frame < 600 && Scenes::Active().Name() != "Map_NewYork"; ++frame) RunFrames();
  EXPECT_EQ(Scenes::Active().Name(), "Map_NewYork");
}

}  // namespace
