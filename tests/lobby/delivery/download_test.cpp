/*
 * Tests the download of remote content from the catalogue request to the popups that the player
 * sees. A fake server lists one bundle through Offer and hands it over only after Deliver, so a
 * test can hold a download between failing and succeeding. The switched device supplies the
 * network state and the memory size. Tests then drive the content controller directly, or open the
 * lobby or title scene and tap through the popup with scripts. Callbacks note their names in a
 * shared list, which shows both that they ran and in which order.
 */
#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "framework/context/project_context.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/delivery/contents_download_controller.h"
#include "lobby/delivery/download_popups.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "platform/device.h"
#include "support/lobby_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A profile with this quest completed needs the asset Brown; the tests that offer Brown rely on
// that pairing.
constexpr const char* WithCharacter = R"({"Quest":{"Completed":[67999]}})";

// Stands in for the real device, so that a test can cut the network or change the memory while the
// game runs.
struct SwitchedDevice final : Device {
  bool IsNetworkReachable() const override { return IsOnline; }
  int MemoryMegabytes() const override { return Memory; }
  bool IsOnline = true;
  int Memory = 4096;
};

// Opens no scene by itself: a test that needs the lobby or the title does so after setting up the
// server. The device is installed when the fixture is built, before the test's body runs.
class DownloadTest : public LobbyTest {
 protected:
  /// The server lists a bundle under `key`, but does not deliver it until `Deliver`.
  void Offer(const std::string& key) {
    // The bundle is packed from these two files, and the one object in it is named by the key.
    AddFile("test/source/bundle.xml", R"(<Bundle name="source"/>)");
    AddFile(Format("test/source/{0}.xml", key), "<Object/>");
    _archive = Bundle::Pack("source");
    // Size and hash are taken from the packed archive itself, so the catalogue agrees with what
    // Deliver sends later.
    _http.Answer("catalog.xml",
                 {200, Format(R"(<root version="{0}"><bundle name="pier" size="{1}" hash="{2}" keys="{3}"/></root>)",
                              ProjectContextResolver::Version().ClientVerString(), _archive.size(),
                              AssetBundleInfo::Of("pier", _archive).Hash, key)});
  }
  // Needs Offer first, since that fills the archive.
  void Deliver() { _http.Answer("/pier", {200, _archive}); }

  static AddressableController& Content() { return AddressableController::Instance(); }
  static bool IsOpen() { return UIViewController::CheckView(ViewDB::DownloadAssets); }
  // The object at the path must exist, even if it is switched off, because the result is used
  // without a check.
  static bool IsOn(std::string_view path) { return Get(path)->IsActiveSelf(); }
  // The action writes into the fixture's list when it is called, not when it is made, so the list
  // shows the order in which the popup runs its callbacks.
  Action<> Noting(std::string step) {
    return [this, step] { _steps.push_back(step); };
  }

  SwitchedDevice& _device = Device::Install(std::make_unique<SwitchedDevice>());
  std::string _archive;
  std::vector<std::string> _steps;
  Object _receiver;
};

TEST_F(DownloadTest, RequestsForOneBundleShareOneTransfer) {
  Offer("Boat");
  Deliver();
  // Asks for no key at all, so the bundle is not fetched here.
  Await(Content().DownloadResources({}));

  // The asset is not here yet, so both loads come back empty. Together with the download that
  // follows they cost one request for the bundle.
  EXPECT_FALSE(Content().LoadAsset("Boat"));
  EXPECT_FALSE(Content().LoadAsset("Boat"));
  EXPECT_TRUE(Await(Content().DownloadResources({"Boat"})));
  EXPECT_TRUE(Content().LoadAsset("Boat"));
  EXPECT_EQ(_http.Count("/pier"), 1);
}

// Here no test bundle is offered for the character, so there is nothing to wait for and the start
// succeeds. The next test offers the bundle, and then being offline makes the start fail.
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
  // Runs one start with fresh lists, so each check sees the callbacks of its own start alone.
  const auto start = [&](const char* profile) {
    starts.clear();
    progress.clear();
    return Await(Content().DownloadResourcesOnStartScene(
        UserProfileSaveController::Load(std::string(profile)), [&](int64_t bytes) { starts.push_back(bytes); },
        [&](float done) { progress.push_back(done); }));
  };

  // An empty profile needs nothing: the catalogue is read once, but neither callback runs and the
  // bundle stays on the server.
  EXPECT_TRUE(start("{}"));
  EXPECT_TRUE(starts.empty() && progress.empty());
  EXPECT_EQ(_http.Count("catalog.xml"), 1);

  _device.IsOnline = false;
  // Brown is needed and on offer but cannot be fetched, so the start fails before it announces any
  // bytes.
  EXPECT_FALSE(start(WithCharacter));
  EXPECT_TRUE(starts.empty() && progress.empty());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Brown")));

  const auto withCharacter = UserProfileSaveController::Load(std::string(WithCharacter));
  EXPECT_THAT(ContentsDownloadController::GetEssentialAssets(withCharacter.get()), ElementsAre("Brown"));

  _device.IsOnline = true;
  EXPECT_TRUE(start(WithCharacter));
  // The size is announced once, and equals the whole archive, as that is all there is to fetch.
  EXPECT_THAT(starts, ElementsAre(std::ssize(_archive)));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1);
  EXPECT_TRUE(Content().LoadAsset("Brown"));
  // The same profile needed Brown a moment ago; assets that are already here are left out of the
  // list.
  EXPECT_THAT(ContentsDownloadController::GetEssentialAssets(withCharacter.get()), IsEmpty()) << "it is here now";
}

TEST_F(DownloadTest, AKeyThatNamesNothingLoadsNothingAndSaysSoWhenAsked) {
  EXPECT_FALSE(Content().LoadAsset<SceneObject>("NoSuchKey"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("#RemoteContent# InvalidKey : NoSuchKey")));
  EXPECT_FALSE(Content().LoadAsset<SceneObject>("NoSuchKey", false));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DownloadTest, TheQualityKeyFollowsTheMemoryAndSizesReadInTheirUnit) {
  // 2048 megabytes is the lowest of the two that gets hd; one megabyte less gives md.
  for (const auto& [memory, key] : {std::pair{2048, "hd"}, {2047, "md"}}) {
    _device.Memory = memory;
    EXPECT_EQ(Content().GetDownloadKey(), key) << memory;
  }
  // The device still has the 2047 megabytes of the loop's last round, hence the md at the end.
  EXPECT_EQ(Content().GetAtlasDownloadKey("WreckShip"), "AtlasLobby_WreckShip_md");

  // Each unit is 1024 of the one before, and bytes have no decimals. 1536 / 1024 reads as 1.50 KB,
  // and 1023 still counts in bytes.
  for (const auto& [bytes, text] : {std::pair<float, std::string>{500, "500 bytes"},
                                    {1023, "1023 bytes"},
                                    {1024, "1.00 KB"},
                                    {1536, "1.50 KB"},
                                    {3145728, "3.00 MB"},
                                    {1610612736, "1.50 GB"}}) {
    EXPECT_EQ(AddressableController::DownloadSizeToString(bytes), text) << bytes;
  }
}

// The area that the popup was opened for is on the map by the time the completion runs, and the popup lingers a
// second on its full bar before it hides.
TEST_F(DownloadTest, ThePopupOffersAgainAfterAFailureAndFinishesInOrder) {
  Offer("Boat");
  OpenGameScene();
  MapController& map = *MapController::Instance();
  // Taken off the map first, so that the completion below finds the area only if the popup's
  // download has put it back.
  map.mapAreaList.Remove("CH_Pier");
  DownloadAssetsPopup::Open({.OnComplete = {&_receiver,
                                            [this, &map] {
                                              _steps.push_back(map.ContainsArea("CH_Pier") ? "complete on the map"
                                                                                           : "complete");
                                            }},
                             .OnHide = Noting("declined"),
                             .TargetMapArea = "CH_Pier",
                             .OnCompleteHide = Noting("hiding")});

  _device.IsOnline = false;
  // The network is cut while the popup is open, so the tap brings up the warning and the server is
  // not even asked for its catalogue.
  RunScript("wait 0.6\ntap Offer/Download");
  EXPECT_TRUE(IsOn("Panels/Offline"));
  EXPECT_EQ(_http.Count("catalog.xml"), 0);
  // The warning swells and settles back, to catch the eye.
  const Ref<Transform> warning = Get<Transform>("Panels/Offline");
  RunSeconds(0.26);
  EXPECT_NEAR(warning->LocalScale().x, 1.2f, 0.02f);
  RunSeconds(0.5);
  EXPECT_NEAR(warning->LocalScale().x, 1.f, 0.001f);
  _device.IsOnline = true;
  // No tap is needed: once the network is back the popup notices by itself and takes the warning
  // away.
  RunSeconds(1.1);
  EXPECT_FALSE(IsOn("Panels/Offline"));

  // While the bundle is on its way the caption counts one to three dots, once a second.
  _http.Hold("/pier");
  // The half second puts each reading below in the middle of a one second step, away from the
  // moment when the dots change.
  RunScript("tap Offer/Download\nwait 0.5");
  const Ref<Text> caption = Get<Text>("Panels/Progress/Loading");
  const std::string plain = caption->GetText();
  std::vector<std::string> captions;
  // Four readings, because the fourth shows the count starting over at one dot.
  for (int k = 0; k < 4; ++k) {
    RunSeconds(1);
    captions.push_back(caption->GetText());
  }
  EXPECT_THAT(captions, ElementsAre(plain + ".", plain + "..", plain + "...", plain + "."));
  // Nothing has been delivered yet, so the released request ends in a failure. The offer returns
  // and the caption loses its dots.
  _http.Release();
  RunSeconds(0.5);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Download Incomplete")));
  EXPECT_TRUE(IsOn("Panels/Offer"));
  EXPECT_EQ(caption->GetText(), plain);

  Deliver();
  RunScript("tap Offer/Download\nwait 0.5");
  // The completion has run, but the popup is still open on its full bar. Hiding follows a second
  // later, and declined must not turn up at all.
  EXPECT_THAT(_steps, ElementsAre("complete on the map"));
  EXPECT_TRUE(IsOpen());
  RunSeconds(1);
  EXPECT_THAT(_steps, ElementsAre("complete on the map", "hiding"));
  RunSeconds(1);
  EXPECT_FALSE(IsOpen());
}

// The popup is closed with the back key just after the download was started. Its finish still runs
// later, and must report hiding once without closing the view that has opened in the meantime.
TEST_F(DownloadTest, AClosedPopupFinishesWithoutDisturbingTheNextView) {
  OpenGameScene();
  DownloadAssetsPopup::Open({.OnCompleteHide = Noting("hiding")});
  RunScript("wait 1\ntap Offer/Download\nback\nwait 0.4");
  EXPECT_FALSE(IsOpen());
  UIViewController::ShowView(ViewDB::DownloadErrorLoading);
  RunSeconds(2);
  EXPECT_THAT(_steps, ElementsAre("hiding"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DownloadErrorLoading));
  // Being open is not enough: the error view must also still be the last one.
  EXPECT_TRUE(UIViewController::CheckLastView(ViewDB::DownloadErrorLoading));
}

TEST_F(DownloadTest, AnOfferCanBeDeclinedButNotAForcedDownload) {
  Offer("Brown");
  OpenGameScene();
  DownloadAssetsPopup::Open({.OnHide = Noting("declined")});
  _device.IsOnline = false;
  RunScript("wait 1\ntap Offer/Download");
  ASSERT_TRUE(IsOn("Panels/Offline"));
  // Closing by the button counts as declining, even after a download was tried and stopped by the
  // missing network.
  RunScript("tap DownloadAssets/Panel/Close\nwait 1");
  EXPECT_THAT(_steps, ElementsAre("declined"));
  EXPECT_FALSE(IsOpen());

  // Opened again, it starts without the warning and looks for the network only after a second.
  DownloadAssetsPopup::Open({});
  RunFrames(2);
  EXPECT_FALSE(IsOn("Panels/Offline"));
  RunSeconds(1.1);
  EXPECT_TRUE(IsOn("Panels/Offline"));
  _device.IsOnline = true;
  RunScript("tap DownloadAssets/Panel/Close\nwait 1");

  // Completing the quest makes Brown necessary, and as it was never delivered its unseen download
  // fails and the popup is forced.
  User().Quest->Completed.Add(67999);
  // The back key is tried on the forced popup, which must stay open and shows no close button.
  RunScript("wait 3\nback\nwait 1");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Brown")));
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(IsOn("DownloadAssets/Panel/Close"));
}

// The character's download runs unseen; when it fails the player is made to download, a second later and not while
// the quest's scene plays on the map or a dialogue is up.
TEST_F(DownloadTest, AFailedCharacterDownloadIsForcedASecondLaterOnceTheStoryPauses) {
  Offer("Brown");
  OpenGameScene();
  RunSeconds(1);
  User().Quest->Completed.Add(67999);
  // 0.7 seconds is still inside the wait of a second; the 0.6 after it make 1.3 and pass it.
  RunSeconds(0.7);
  EXPECT_FALSE(IsOpen());
  RunSeconds(0.6);
  EXPECT_TRUE(IsOpen());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Brown")));
}

TEST_F(DownloadTest, TheForcedDownloadWaitsForTheQuestsSceneAndThenTheDialogue) {
  Offer("Brown");
  OpenGameScene();
  RunSeconds(1);
  SceneGame& lobby = *SceneGame::Instance();
  // Set before the quest completes, so that the failed download already finds the scene playing.
  lobby.DoingQuest = true;
  User().Quest->Completed.Add(67999);
  // Well past the one second wait, so only the quest's scene can be holding the popup back.
  RunSeconds(3);
  EXPECT_FALSE(IsOpen()) << "the quest's scene plays";

  // As the story does it: the dialogue starts while the quest's scene still holds.
  DialogueController::Instance()->StartDiaglogue(10201, true).Forget();
  RunSeconds(1);
  // The flag is cleared before the message goes out, so whoever receives it sees the scene as
  // over.
  lobby.DoingQuest = false;
  MessageBroker::Publish(SceneGameQuestFinished{});
  RunSeconds(3);
  ASSERT_TRUE(DialogueController::IsProgress());
  EXPECT_FALSE(IsOpen()) << "the dialogue is up";

  // Limited to ten rounds, so that a dialogue that does not end fails the check below instead of
  // looping forever.
  for (int line = 0; line < 10 && DialogueController::IsProgress(); ++line) {
    FullDialogueView::Instance()->OnClickDialogue();
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.5);
  }
  ASSERT_FALSE(DialogueController::IsProgress());
  RunSeconds(1);
  EXPECT_TRUE(IsOpen());
  TakeErrors();
}

// Unlocked before the lobby started, the character is the title's to fetch: nothing in the lobby forces it.
TEST_F(DownloadTest, ACharacterUnlockedBeforeTheLobbyIsNotForcedThere) {
  Offer("Brown");
  OpenGameScene(WithCharacter);
  RunSeconds(1);
  // Another quest completes in the lobby while Brown is still missing; that alone must not force
  // the download.
  User().Quest->Completed.Add(1010);
  RunSeconds(3);
  EXPECT_FALSE(IsOpen());
  TakeErrors();
}

// Nothing switches the bar's download button on; were it there, it would offer a download that can be declined.
TEST_F(DownloadTest, TheBarsDownloadButtonStaysAwayAndOffersADeclinableDownload) {
  OpenGameScene();
  RunSeconds(1);
  EXPECT_FALSE(IsOn("Buttons/Left/DownloadButton"));

  // Switched on by hand, since the scene leaves it off and a player could not reach it.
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
  // The title opens the popup by itself. With nothing delivered the download fails, and the game
  // must stay in this scene.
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
  // Without a player id the popup shows the device's id under another label; in both cases the
  // clipboard gets the bare id.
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
