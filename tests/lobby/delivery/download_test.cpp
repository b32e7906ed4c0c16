#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "framework/context/project_context.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/delivery/download_popups.h"
#include "lobby/features/quests/quest_local.h"
#include "platform/device.h"
#include "support/lobby_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* WithCharacter = R"({"Quest":{"Completed":[67999]}})";

struct SwitchedDevice final : Device {
  bool IsNetworkReachable() const override { return IsOnline; }
  int MemoryMegabytes() const override { return Memory; }
  bool IsOnline = true;
  int Memory = 4096;
};

class DownloadTest : public LobbyTest {
 protected:
  /// The server lists a bundle under `key`, but does not deliver it until `Deliver`.
  void Offer(const std::string& key) {
    AddFile("test/source/bundle.xml", R"(<Bundle name="source"/>)");
    AddFile(Format("test/source/{0}.xml", key), "<Object/>");
    _archive = Bundle::Pack("source");
    _http.Answer("catalog.xml",
                 {200, Format(R"(<root version="{0}"><bundle name="pier" size="{1}" hash="{2}" keys="{3}"/></root>)",
                              ProjectContextResolver::Version().ClientVerString(), _archive.size(),
                              AssetBundleInfo::Of("pier", _archive).Hash, key)});
  }
  void Deliver() { _http.Answer("/pier", {200, _archive}); }

  static AddressableController& Content() { return AddressableController::Instance(); }
  static bool IsOpen() { return UIViewController::CheckView(ViewDB::DownloadAssets); }
  static bool IsOn(std::string_view path) { return Get(path)->IsActiveSelf(); }
  Action<> Noting(std::string step) {
    return [this, step] { _steps.push_back(step); };
  }

  SwitchedDevice& _device = Device::Install(std::make_unique<SwitchedDevice>());
  std::string _archive;
  std::vector<std::string> _steps;
};

TEST_F(DownloadTest, RequestsForOneBundleShareOneTransfer) {
  Offer("Boat");
  Deliver();
  Await(Content().DownloadResources({}));

  EXPECT_FALSE(Content().LoadAsset("Boat"));
  EXPECT_FALSE(Content().LoadAsset("Boat"));
  EXPECT_TRUE(Await(Content().DownloadResources({"Boat"})));
  EXPECT_TRUE(Content().LoadAsset("Boat"));
  EXPECT_EQ(_http.Count("/pier"), 1);
}

TEST_F(DownloadTest, OnlyWhatADownloadCouldBringStopsTheStart) {
  const auto profile = UserProfileSaveController::Load(std::string(WithCharacter));
  EXPECT_TRUE(Await(Content().DownloadResourcesOnStartScene(profile)));
  EXPECT_TRUE(Await(Content().DownloadResourcesAll()));
}

TEST_F(DownloadTest, TheStartFetchesEverythingOnlyWhenTheStoryNeedsMissingContent) {
  Offer("Brown");
  Deliver();
  std::vector<int64_t> starts;
  std::vector<float> progress;
  const auto start = [&](const char* profile) {
    starts.clear();
    progress.clear();
    return Await(Content().DownloadResourcesOnStartScene(
        UserProfileSaveController::Load(std::string(profile)), [&](int64_t bytes) { starts.push_back(bytes); },
        [&](float done) { progress.push_back(done); }));
  };

  EXPECT_TRUE(start("{}"));
  EXPECT_TRUE(starts.empty() && progress.empty());
  EXPECT_EQ(_http.Count("catalog.xml"), 1);

  _device.IsOnline = false;
  EXPECT_FALSE(start(WithCharacter));
  EXPECT_TRUE(starts.empty() && progress.empty());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Brown")));

  _device.IsOnline = true;
  EXPECT_TRUE(start(WithCharacter));
  EXPECT_THAT(starts, ElementsAre(std::ssize(_archive)));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1);
  EXPECT_TRUE(Content().LoadAsset("Brown"));
}

TEST_F(DownloadTest, AKeyThatNamesNothingLoadsNothingAndSaysSoWhenAsked) {
  EXPECT_FALSE(Content().LoadAsset<SceneObject>("NoSuchKey"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("#RemoteContent# InvalidKey : NoSuchKey")));
  EXPECT_FALSE(Content().LoadAsset<SceneObject>("NoSuchKey", false));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DownloadTest, TheQualityKeyFollowsTheMemoryAndSizesReadInTheirUnit) {
  for (const auto& [memory, key] : {std::pair{2048, "hd"}, {2047, "md"}}) {
    _device.Memory = memory;
    EXPECT_EQ(Content().GetDownloadKey(), key) << memory;
  }
  EXPECT_EQ(Content().GetAtlasDownloadKey("WreckShip"), "AtlasLobby_WreckShip_md");

  for (const auto& [bytes, text] : {std::pair<float, std::string>{500, "500 bytes"},
                                    {1023, "1023 bytes"},
                                    {1024, "1.00 KB"},
                                    {1536, "1.50 KB"},
                                    {3145728, "3.00 MB"},
                                    {1610612736, "1.50 GB"}}) {
    EXPECT_EQ(AddressableController::DownloadSizeToString(bytes), text) << bytes;
  }
}

TEST_F(DownloadTest, ThePopupOffersAgainAfterAFailureAndFinishesInOrder) {
  Offer("Boat");
  OpenGameScene();
  DownloadAssetsPopup::Open(
      {.OnComplete = Noting("complete"), .OnHide = Noting("declined"), .OnCompleteHide = Noting("hiding")});

  _device.IsOnline = false;
  RunScript("wait 0.6\ntap Offer/Download");
  EXPECT_TRUE(IsOn("Panels/Offline"));
  EXPECT_EQ(_http.Count("catalog.xml"), 0);
  _device.IsOnline = true;
  RunSeconds(1.1);
  EXPECT_FALSE(IsOn("Panels/Offline"));

  RunScript("tap Offer/Download\nwait 1");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Download Incomplete")));
  EXPECT_TRUE(IsOn("Panels/Offer"));

  Deliver();
  RunScript("tap Offer/Download\nwait 0.5");
  EXPECT_THAT(_steps, ElementsAre("complete"));
  RunSeconds(2);
  EXPECT_THAT(_steps, ElementsAre("complete", "hiding"));
  EXPECT_FALSE(IsOpen());
}

TEST_F(DownloadTest, AClosedPopupFinishesWithoutDisturbingTheNextView) {
  OpenGameScene();
  DownloadAssetsPopup::Open({.OnCompleteHide = Noting("hiding")});
  RunScript("wait 1\ntap Offer/Download\nback\nwait 0.4");
  EXPECT_FALSE(IsOpen());
  UIViewController::ShowView(ViewDB::DownloadErrorLoading);
  RunSeconds(2);
  EXPECT_THAT(_steps, ElementsAre("hiding"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DownloadErrorLoading));
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::DownloadErrorLoading));
}

TEST_F(DownloadTest, AnOfferCanBeDeclinedButNotAForcedDownload) {
  Offer("Brown");
  OpenGameScene();
  DownloadAssetsPopup::Open({.OnHide = Noting("declined")});
  RunScript("wait 1\ntap DownloadAssets/Panel/Close\nwait 1");
  EXPECT_THAT(_steps, ElementsAre("declined"));
  EXPECT_FALSE(IsOpen());

  User().Quest->Completed.Add(67999);
  RunScript("wait 3\nback\nwait 1");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Brown")));
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(IsOn("DownloadAssets/Panel/Close"));
}

// Nothing switches the bar's download button on; were it there, it would offer a download that can be declined.
TEST_F(DownloadTest, TheBarsDownloadButtonStaysAwayAndOffersADeclinableDownload) {
  OpenGameScene();
  RunSeconds(1);
  EXPECT_FALSE(IsOn("Buttons/Left/DownloadButton"));

  Get("Buttons/Left/DownloadButton")->SetActive(true);
  Get<Button>("Buttons/Left/DownloadButton")->Click();
  RunSeconds(1);
  EXPECT_TRUE(IsOpen());
  RunScript("tap DownloadAssets/Panel/Close\nwait 1");
  EXPECT_FALSE(IsOpen());
}

TEST_F(DownloadTest, TheTitleWaitsUntilTheMissingCharacterHasArrived) {
  Offer("Brown");
  UserProfileSaveController::Save(R"({"IsFirstPlay":1,"Quest":{"Completed":[67999]}})", false);
  Scenes::LoadNow("StartScene");
  RunScript("wait-for Offer/Download\nwait 2");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Download Incomplete")));
  EXPECT_EQ(Scenes::Active().Name(), "StartScene");

  Deliver();
  RunScript("tap Offer/Download\nwait-for GameScene");
  EXPECT_TRUE(Content().LoadAsset("Brown"));
  TakeErrors();  // the lobby drops the quest, which this game's table lacks
}

TEST_F(DownloadTest, TheErrorPopupCopiesTheIdWithoutItsLabel) {
  OpenGameScene();
  const std::string device = Defines::Environment().UDID;
  for (const auto& [id, line] : {std::pair<std::string, std::string>{"", "IMEI: " + device}, {"p7", "UID: p7"}}) {
    UidController::Instance().SetId(id);
    UIViewController::ShowView(ViewDB::DownloadErrorLoading);
    RunScript("wait 1\ntap Copy");
    EXPECT_EQ(Get<Text>("Well/Id")->GetText(), line);
    EXPECT_EQ(_device.Clipboard(), id.empty() ? device : id);
    RunScript("back\nwait 1");
  }
}

}  // namespace
