// When the profile reaches the disk and the cloud, and when it must not.

#include <gmock/gmock.h>

#include "analytics/hub.h"
#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "engine/content/content_element.h"
#include "engine/content/content_files.h"
#include "engine/localization/localization.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/ui/button.h"
#include "events/board_events.h"
#include "framework/context/service_settings.h"
#include "ids/item_type.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/features/quests/quest_controller.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// Looks at the profile from outside the running game: the disk and the cloud are read back as
// stored, and uploads are counted as requests. Gold is the usual marker, since a test can give
// each copy its own value and so tell which one arrived.
class SavingTest : public LobbyTest {
 protected:
  /// -1 when the disk holds no profile.
  static int GoldOnDisk() {
    // Opens a store of its own on the data file at each call, so it sees what was written and not
    // what the running game still holds in memory.
    const std::string json = KeyValueStore(DataFolder::PathOf("Engine/.data_cache.bin"), true).GetString("UserData");
    return json.empty() ? -1 : UserProfileSaveController::Load(json)->Gold.Value();
  }
  // A download is not counted by Uploads, so reading the cloud back does not disturb the counts
  // around it.
  static int GoldInCloud() {
    const auto packet = Await(NakamaStorageApi::Instance().Download());
    return UserProfileSaveController::Load(NakamaStorageApi::ParseUserData(*packet).ProfileJson)->Gold.Value();
  }
  // The order matters: the account is read once authentication is done, its user id becomes the
  // player's id, and the cloud then counts as already compared, as it would after a boot that had
  // read it. Without that last step uploads are held back.
  static void LogIn() {
    Await(NakamaSessionApi::Instance().Authenticate());
    UidController::Instance().SetId(NakamaSessionApi::Instance().Account()->User.Id);
    NakamaStorageApi::Instance().MarkReconciled();
  }
  /// As another device would.
  static void Upload(std::string json) { Await(NakamaStorageApi::Instance().SaveUserData(std::move(json), 1)); }
  // Counts by request name, so what a test puts in the cloud with Upload is included. Tests that
  // do so either expect that one or compare with a count taken earlier.
  int Uploads() const { return _http.Count("set_user_data"); }

  /// Game time, in long frames.
  static void Pass(double seconds) {
    // Runs a fifteenth of the time at fifteen times the speed: Pass(600) takes 40 seconds of
    // frames. The scale goes back to 1 so that a RunSeconds afterwards means plain seconds again.
    FrameTime::SetTimeScale(15);
    RunSeconds(seconds / 15);
    FrameTime::SetTimeScale(1);
  }
  // The clock moves between pause and resume, so the return sees the whole absence at once. No
  // frame runs in here; a test must run some before it looks at what the return set going.
  static void StayAway(TimeSpan time) {
    Application::SetPaused(true);
    Clock::Advance(time);
    Application::SetPaused(false);
  }
  void Boot() {
    Scenes::LoadNow("StartScene");
    RunScript("wait-for GameScene 3\nwait 3");
  }
  static bool IsAtTitle() { return Scenes::Active().Name() == "StartScene"; }
};

// The timer's period is bracketed: nothing is written by 595 seconds, and the gold is on the disk
// by 605.
TEST_F(SavingTest, LeavingAlwaysSavesAndTheTimerOnlyWhileEnabled) {
  OpenLobby();
  User().Gold = 1;
  Pass(595);
  EXPECT_NE(GoldOnDisk(), 1);
  Pass(10);
  EXPECT_EQ(GoldOnDisk(), 1);

  // With the switch off, another 600 seconds write nothing. Losing the focus and shutting down
  // write all the same, each with the gold of that moment, 2 and then 3.
  UserProfileSaveController::Instance()->EnableAutoSave = false;
  User().Gold = 2;
  Pass(600);
  EXPECT_EQ(GoldOnDisk(), 1);
  Application::SetFocused(false);
  EXPECT_EQ(GoldOnDisk(), 2);
  User().Gold = 3;
  Application::Shutdown();
  EXPECT_EQ(GoldOnDisk(), 3);
}

TEST_F(SavingTest, PauseAndFocusLossInOneFrameSaveOnce) {
  OpenLobby();
  // Saves are merged within a frame, so the count starts in a frame later than the one in which
  // the lobby opened.
  RunFrames(1);
  int writes = 0;
  const ListenerToken counting = UserProfileSaveController::Written().Add([&](const std::string&) { ++writes; });
  Application::SetPaused(true);
  Application::SetFocused(false);
  // No frame runs between the pause and the loss of focus, so both fall into one frame. This one
  // ends it, and the number of writes must still be 1.
  RunFrames(1);
  EXPECT_EQ(writes, 1);
  Application::SetPaused(false);
  Application::SetFocused(true);
  RunFrames(1);
  Application::SetFocused(false);
  EXPECT_EQ(writes, 2) << "a later frame saves again";
  // The listener holds a reference to the local counter, so it has to be gone before the test
  // returns.
  UserProfileSaveController::Written().Remove(counting);
}

TEST_F(SavingTest, AKitchenSavesThroughTheClosedLobby) {
  OpenLobby();
  // An empty scene takes the lobby's place, and two frames let the change finish. The profile and
  // its controller must both still answer afterwards.
  OpenScene("<Scene/>");
  RunFrames(2);
  User().Gold = 9;
  EXPECT_TRUE(UserProfileSaveController::Instance()->Save(true));
  EXPECT_EQ(GoldOnDisk(), 9);
}

TEST_F(SavingTest, TheOldProfileIsNotWrittenBackAfterASwitchOrADeletion) {
  OpenLobby(R"({"Gold": 1})");
  // Writes another profile to the disk while the lobby still holds the one with gold 1. Losing the
  // focus would usually write the held profile; the 2 that stays shows that it was not written.
  UserProfileSaveController::Save(*UserProfileSaveController::Load(R"({"Gold": 2})"), true);
  Application::SetFocused(false);
  EXPECT_EQ(GoldOnDisk(), 2);

  OpenLobby("");
  // Shutting down usually saves, as the first test shows. After a deletion it must not, or the
  // profile would be back on the disk.
  UserProfileSaveController::DeleteAll();
  Application::Shutdown();
  EXPECT_EQ(GoldOnDisk(), -1);
}

TEST_F(SavingTest, UploadsComeAtTheStartOfABurstAfterItAndOnRequest) {
  LogIn();
  OpenLobby();
  // Counted from the opening: one upload within the first second, a change at 200, still no second
  // upload at 495, and one by 505. The wait of about 300 seconds thus runs from the last change,
  // not from the first upload, which would have ended it near 301.
  Pass(1);
  EXPECT_EQ(Uploads(), 1);
  Pass(199);
  User().Gold = 5;
  Pass(295);
  EXPECT_EQ(Uploads(), 1);
  Pass(10);
  EXPECT_EQ(Uploads(), 2);
  EXPECT_EQ(GoldInCloud(), 5);

  const auto driver = UserProfileSaveServerController::Instance();
  // The requests come at 0, 1.5 and 3 seconds. At 4.5 nothing has been sent and at 5.5 a single
  // upload has, so each request restarts a wait that lasts between 1.5 and 2.5 seconds, and the
  // three share one upload.
  for (int i = 0; i < 3; ++i) {
    driver->RequestAsync();
    RunSeconds(1.5);
  }
  EXPECT_EQ(Uploads(), 2);
  RunSeconds(1);
  EXPECT_EQ(Uploads(), 3);

  driver->SetState(false);
  User().Gold = 6;
  RunSeconds(1);
  driver->SetState(true);
  RunSeconds(1);
  EXPECT_EQ(Uploads(), 3);
}

TEST_F(SavingTest, ABoardItemThatWasAlreadyThereUploadsNothingAndAPlayerWithoutAnIdNeverUploads) {
  LogIn();
  OpenLobby();
  // Long enough for both uploads that follow an opening, so a later rise in the count comes from
  // the messages below.
  Pass(400);
  EXPECT_EQ(Uploads(), 2) << "one at the start, and one once it settled";
  MessageBroker::Publish(ItemSpawn{ItemType::xian_01, ItemSpawn::SpawnedFrom::Exist});
  RunFrames(3);
  EXPECT_EQ(Uploads(), 2);
  // Differs from the message before only in where the item came from, so that field alone decides
  // between no upload and one.
  MessageBroker::Publish(ItemSpawn{ItemType::xian_01, ItemSpawn::SpawnedFrom::ByMerge});
  RunFrames(3);
  EXPECT_EQ(Uploads(), 3);

  // Neither a request nor the 400 seconds after a change gets anything sent while the id is empty.
  UidController::Instance().SetId("");
  OpenLobby();
  User().Gold = 7;
  UserProfileSaveServerController::Instance()->RequestAsync();
  Pass(400);
  EXPECT_EQ(Uploads(), 3);
}

// Past the throttle, each kind of change starts an upload of its own at once.
TEST_F(SavingTest, EachChangeThatMattersStartsAnUpload) {
  LogIn();
  OpenLobby();
  // The values are moved by one from what they are at that moment, so each assignment is a real
  // change whatever the lobby started with.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"energy", [] { User().Energy = User().Energy.Value() - 1; }},
      {"experience", [] { User().Exp = User().Exp.Value() + 1; }},
      {"gems", [] { User().Jewel = User().Jewel.Value() + 1; }},
      {"level", [] { User().Level = User().Level.Value() + 1; }},
      {"inventory", [] { User().Inventory.Add(MergeItemLocalFactory::CreateDefault(ItemType::xian_01)); }},
      {"move", [] { MessageBroker::Publish(ItemMove{}); }},
      {"merge",
       [] { MessageBroker::Publish(Msg::ItemMerge{ItemType::xian_01, ItemType::xian_01, ItemType::xian_01}); }},
      {"removal", [] { MessageBroker::Publish(ItemRemove{}); }},
      {"stack push", [] { MessageBroker::Publish(ItemStackPush{ItemType::xian_01}); }},
      {"stack pop", [] { MessageBroker::Publish(ItemStackPop{ItemType::xian_01}); }},
  };
  for (const auto& [name, change] : changes) {
    // Just over the 300 seconds for which uploads are held back after an earlier one. The count is
    // taken only after this wait, so a delayed upload from the previous entry is not mistaken for
    // this entry's own.
    Pass(301);
    const int before = Uploads();
    change();
    RunFrames(3);
    EXPECT_EQ(Uploads(), before + 1) << name;
  }
}

// A completed quest asks for an upload of its own, though its stars are nothing the cloud watches.
TEST_F(SavingTest, ACompletedQuestGoesToTheCloud) {
  constexpr const char* Path = "tables/Quest.json";
  // The experience in the reward would start an upload by itself, as the table above shows. With
  // the reward emptied, before the lobby opens, the upload can come only from the completion.
  AddFile(Path, Strings::Replace(ContentFiles::Read(Path), R"("Reward": ["XP-6"]})", R"("Reward": []})"));
  LogIn();
  OpenLobby(R"({"Star": 3, "Quest": {"Completed": [1010], "Opened": [1020]}})");
  Pass(301);
  const int before = Uploads();
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1020));
  // Covers the delay of a requested upload, which is over within 2.5 seconds.
  RunSeconds(3);
  EXPECT_EQ(Uploads(), before + 1);
}

TEST_F(SavingTest, AnAbsenceLeadsToTheTitleWhenTheProfileMayBeStale) {
  const HttpResponse garbage{200, "<html>"};
  // The device's copy has experience 5. A cloud at 9 is ahead, but is looked at only from 180
  // seconds of absence on, so 179 stays and 180 leaves. A cloud at 1 is behind and lets the player
  // stay up to 14400 seconds, four hours; one second more leaves whatever it holds. At 600 seconds
  // an answer or a profile that cannot be read also leads to the title.
  const struct {
    int seconds;
    const char* cloud;
    const HttpResponse* answer;
    bool leaves;
  } cases[] = {
      {179, R"({"Exp": 9})", nullptr, false},   {180, R"({"Exp": 9})", nullptr, true},
      {14400, R"({"Exp": 1})", nullptr, false}, {14401, R"({"Exp": 1})", nullptr, true},
      {600, R"({"Exp": 1})", &garbage, true},   {600, R"({"Exp": []})", nullptr, true},
  };
  LogIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    _http.ClearAnswers();
    // Each round begins as if the cloud had been compared, whatever the round before left behind.
    NakamaStorageApi::Instance().MarkReconciled();
    OpenLobby(R"({"Exp": 5})");
    RunSeconds(0.5);
    // Put there only after the lobby has run for a moment, so that an upload from its opening does
    // not replace this copy.
    Upload(c.cloud);
    if (c.answer) _http.Answer("save_download", *c.answer);
    StayAway(TimeSpan::FromSeconds(c.seconds));
    // Stops early once the title is reached. Where the player should stay, all 120 frames run, so
    // a late departure would still be noticed.
    for (int frame = 0; frame < 120 && !IsAtTitle(); ++frame) RunFrames();
    EXPECT_EQ(IsAtTitle(), c.leaves);
    // Leaving goes together with automatic saving being off, so the timer does not write a profile
    // that may be stale.
    EXPECT_EQ(UserProfileSaveController::Instance()->EnableAutoSave, !c.leaves);
    TakeErrors();
  }

  // Without an id the cloud copy is nobody's, however far ahead it is.
  _http.ClearAnswers();
  OpenLobby(R"({"Exp": 5})");
  Upload(R"({"Exp": 9})");
  UidController::Instance().SetId("");
  // Ten minutes lie between the 180 seconds and the four hours, where the comparison decides. With
  // an id, 9 against 5 would lead to the title.
  StayAway(TimeSpan::FromMinutes(10));
  for (int frame = 0; frame < 120 && !IsAtTitle(); ++frame) RunFrames();
  EXPECT_FALSE(IsAtTitle());
  EXPECT_TRUE(UserProfileSaveController::Instance()->EnableAutoSave);
}

TEST_F(SavingTest, NothingIsUploadedWhileAwayAndAnAccountWithoutACloudSaveGoesOn) {
  LogIn();
  OpenLobby();
  Pass(400);
  const int uploads = Uploads();
  Application::SetPaused(true);
  // A request made while paused sends nothing within three seconds, longer than a request usually
  // waits. After the return a new request brings the count up by one in all.
  UserProfileSaveServerController::Instance()->RequestAsync();
  RunSeconds(3);
  EXPECT_EQ(Uploads(), uploads);
  Application::SetPaused(false);
  UserProfileSaveServerController::Instance()->RequestAsync();
  RunSeconds(3);
  EXPECT_EQ(Uploads(), uploads + 1);

  // A new account has nothing in the cloud to be behind.
  NakamaSessionApi::Instance().Invalidate();
  // The session is dropped and the device id changed before logging in, so the login gives another
  // account and not the one whose save is already in the cloud.
  ServiceSettings::Current().Override(R"({"player_udid": "second-device-0001"})");
  LogIn();
  OpenLobby(R"({"Exp": 5})");
  StayAway(TimeSpan::FromMinutes(10));
  for (int frame = 0; frame < 120 && !IsAtTitle(); ++frame) RunFrames();
  EXPECT_FALSE(IsAtTitle());
  EXPECT_TRUE(UserProfileSaveController::Instance()->EnableAutoSave);
}

TEST_F(SavingTest, ALateCheckDoesNotSwitchSavingOnInTheBackground) {
  LogIn();
  OpenLobby();
  RunSeconds(1);
  StayAway(TimeSpan::FromMinutes(10));
  // Pauses again before any frame has run, so the cloud check begun by the return gets its answer
  // while the game is in the background. Saving must then stay off until the player is really
  // back.
  Application::SetPaused(true);
  RunSeconds(2);
  EXPECT_FALSE(UserProfileSaveController::Instance()->EnableAutoSave);
  Application::SetPaused(false);
  EXPECT_TRUE(UserProfileSaveController::Instance()->EnableAutoSave);
}

TEST_F(SavingTest, AFailedCloudReadUploadsNothingUntilTheNextBootHasCompared) {
  LogIn();
  Upload(R"({"Gold": 500, "Exp": 9, "IsFirstPlay": 1})");
  UserProfileSaveController::Save(R"({"Gold": 1, "IsFirstPlay": 1})", true);
  // Here 500 is the status of a failed answer, not the cloud's gold. The boot cannot compare, so
  // it goes on with the disk's copy and its gold of 1.
  _http.Answer("save_download", {500});
  Boot();
  TakeErrors();
  // Has to come before GoldInCloud, which downloads through the same request and would get the
  // failure too.
  _http.ClearAnswers();
  EXPECT_EQ(User().Gold.Value(), 1);
  EXPECT_EQ(GoldInCloud(), 500);
  // The one upload is the test's own. The 500 in the cloud has not been overwritten by the poorer
  // copy from the disk.
  EXPECT_EQ(Uploads(), 1);

  // This time the download works: the cloud's copy, ahead in experience, is taken over, and
  // uploads are allowed again.
  Boot();
  EXPECT_EQ(User().Gold.Value(), 500);
  EXPECT_EQ(Uploads(), 2);
}

TEST_F(SavingTest, AFailedLoginForgetsAnEarlierComparison) {
  LogIn();
  Upload(R"({"Gold": 500, "Exp": 9})");
  UserProfileSaveController::Save(R"({"IsFirstPlay": 1})", true);
  // LogIn marked the cloud as compared. The session is dropped and the login made to fail, so the
  // boot cannot compare again, and the old mark must not count for it.
  NakamaSessionApi::Instance().Invalidate();
  _http.Answer("/v2/", {500});
  Boot();
  TakeErrors();
  // The server answers again before the request is made, so a failing server is not what keeps the
  // count at 1.
  _http.ClearAnswers();
  UserProfileSaveServerController::Instance()->RequestAsync();
  RunSeconds(3);
  EXPECT_EQ(Uploads(), 1);
}

TEST_F(SavingTest, AnUnreadableProfileIsSetAsideAndTheCloudsOffered) {
  LogIn();
  Upload(R"({"Gold": 500, "IsFirstPlay": 1, "CookSaveData": "<root><progress"})");
  // Cut off in the middle of a key, so the text cannot be parsed as a profile.
  UserProfileSaveController::Save(R"({"Gold": 7, "Je)", true);
  Scenes::LoadNow("StartScene");
  RunScript("wait-for Device/New");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("UserData Json Load Error")));
  EXPECT_EQ(Get<Text>("Cloud/Level/Value")->GetText(), "0") << "its cooking document is malformed";

  RunScript("tap Cloud\ntap Select\nwait-for GameScene 3");
  EXPECT_EQ(User().Gold.Value(), 500);
  // The unreadable text is kept word for word under a key of its own, although the cloud's copy
  // has taken its place as the profile.
  EXPECT_EQ(KeyValueStore::Profile().GetString("UserData.damaged1"), R"({"Gold": 7, "Je)");
  TakeErrors();
}

// The language chosen in an earlier run is the title's from its first frames, and a profile without one keeps it.
TEST_F(SavingTest, TheTitleSpeaksTheLanguageLastChosen) {
  Localization::AddSource(ContentElement::Parse(
      R"(<Terms language="German"><Term key="Settings_Title">Einstellungen</Term></Terms>)", "german.terms.xml"));
  // Names no language, so the German seen in the lobby can only be the one stored in the
  // preferences.
  UserProfileSaveController::Save(R"({"IsFirstPlay": 1})", true);
  KeyValueStore::Preferences().SetString("Localize", "German");
  Scenes::LoadNow("StartScene");
  RunFrames(3);
  EXPECT_EQ(Localization::Language(), "German");
  RunScript("wait-for GameScene 3");
  EXPECT_EQ(Localization::Language(), "German");
  TakeErrors();
}

TEST_F(SavingTest, TheChoiceSpeaksTheLanguageOfTheCopyThatDecides) {
  const auto addGerman = [] {
    Localization::AddSource(ContentElement::Parse(
        R"(<Terms language="German"><Term key="Settings_Title">Einstellungen</Term></Terms>)", "german.terms.xml"));
  };
  addGerman();
  LogIn();
  // A new device takes the cloud's language.
  Upload(R"({"Exp": 9, "IsFirstPlay": 1, "Settings": {"SelectedLanguage": "German"}})");
  Scenes::LoadNow("StartScene");
  RunScript("wait-for Device/New");
  EXPECT_EQ(Localization::Language(), "German");
  EXPECT_EQ(KeyValueStore::Preferences().GetString("Localize"), "German");
  RunScript("tap Cloud\ntap Select\nwait-for GameScene 3\nwait 1");

  // Otherwise the device's own copy decides.
  addGerman();
  // Both the running language and the stored one go back to English, so the German found below
  // must come from the device's copy and not from the first half of the test.
  Localization::SetLanguage("English");
  KeyValueStore::Preferences().SetString("Localize", "English");
  Upload(R"({"Exp": 9, "IsFirstPlay": 1, "DateTimeSave": "2027-01-04T11:00:00"})");
  UserProfileSaveController::Save(
      R"({"Exp": 9, "IsFirstPlay": 1, "DateTimeSave": "2027-01-04T10:00:00", "Settings": {"SelectedLanguage": "German"}})",
      true);
  Scenes::LoadNow("StartScene");
  RunScript("wait-for SaveChoice/Panel");
  // The cloud's copy is an hour newer, so the device's card has no such mark. The language is
  // still taken from the device's copy, since the cloud's names none.
  EXPECT_FALSE(Get("Device/New")->IsActiveSelf());
  EXPECT_EQ(Localization::Language(), "German");
  EXPECT_EQ(KeyValueStore::Preferences().GetString("Localize"), "German");
  TakeErrors();
}

// The sign-in is counted for attribution, and each choice reports which copy the player kept.
class SavingChoiceTest : public SavingTest {
 protected:
  void SetUp() override {
    SavingTest::SetUp();
    // The fake was installed when the fixture was constructed, before SetUp runs. Analytics start
    // and the Firebase check ends before the login, so the login finds them ready to count it.
    AnalyticsController::RuntimeInit();
    analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    LogIn();
  }
  FakeAnalytics& analytics = FakeAnalytics::Install();
};

TEST_F(SavingChoiceTest, AFreshStartIsKeptAndReportedAndLeavesTheCloudAlone) {
  Upload(R"({"Gold": 500, "Exp": 9, "IsFirstPlay": 1})");
  const std::string language = Localization::Language();
  Scenes::LoadNow("StartScene");
  // A fresh start goes on to the new player's prelude; what it keeps is on the disk by then.
  RunScript("wait-for Device/New\ntap Device\ntap Select\nwait 1");
  // Compared with a newly made profile and not with a fixed number, so a change of the starting
  // gold does not break the test.
  EXPECT_EQ(UserProfileSaveController::Load(false)->Gold.Value(),
            UserProfileSaveController::InitUserData()->Gold.Value());
  EXPECT_EQ(GoldInCloud(), 500);
  // The cloud's copy, which decides here, names no language: the title's stays, and is not stored.
  EXPECT_EQ(Localization::Language(), language);
  EXPECT_EQ(KeyValueStore::Preferences().GetString("Localize"), "");
  const std::string reported = analytics.Take();
  EXPECT_THAT(reported, HasSubstr("| login1 |"));
  EXPECT_THAT(reported, HasSubstr("acount_platform= acount_selectProfile=Local"));
  TakeErrors();
}

TEST_F(SavingChoiceTest, TheCloudsCopyPickedOverTheDevicesIsReportedAsTheServers) {
  // Both copies have the same experience and differ in date and gold, so the player is asked, and
  // 600 against 7 tells which copy was kept.
  Upload(R"({"Gold": 600, "Exp": 9, "IsFirstPlay": 1, "DateTimeSave": "2027-01-04T11:00:00"})");
  UserProfileSaveController::Save(R"({"Gold": 7, "Exp": 9, "IsFirstPlay": 1, "DateTimeSave": "2027-01-04T10:00:00"})",
                                  true);
  Scenes::LoadNow("StartScene");
  RunScript("wait-for SaveChoice/Panel\ntap Cloud\ntap Select\nwait-for GameScene 3\nwait 1");
  EXPECT_EQ(User().Gold.Value(), 600);
  EXPECT_THAT(analytics.Take(), HasSubstr("acount_selectProfile=Server"));
  TakeErrors();
}

TEST_F(SavingTest, OnlyTheExactCodeDeletesABannedAccount) {
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  UserProfileSaveController::Save(R"({"Gold": 7})", true);
  // The sign-in and the language are there to be wiped: without them the checks at the end would
  // pass even if the deletion left them alone.
  LoginPlatformController::Instance().SetGoogleId("g-1");
  KeyValueStore::Preferences().SetString("Localize", "German");
  _http.Answer("authenticate/device", {403, R"({"code": 7, "message": "Banned"})"});
  Scenes::LoadNow("StartScene");
  RunScript("wait-for BannedPopup/Panel");
  // Refused at its login, the player has no id: the notice shows the device's, and copies it.
  EXPECT_EQ(Get<Text>("Well/Id")->GetText(), "IMEI: local-device");
  RunScript("tap Well/Copy");
  EXPECT_EQ(Device::Current().Clipboard(), "local-device");
  RunScript("tap BannedPopup/Panel/Body/Support");
  EXPECT_EQ(browser.Opened, std::vector{ServiceSettings::Current().GetString("support_url")});
  // The notice had to be seen without an id first. One is set now so that its removal can be
  // checked at the end.
  UidController::Instance().SetId("p-9");
  RunScript("tap BannedPopup/Panel/Body/Delete\ntap Input");
  TakeErrors();
  const std::string code = Get<Text>("Code")->GetText();
  // Five of the six characters: a correct beginning is not enough to bring up the button.
  RunScript("type " + code.substr(0, 5));
  EXPECT_FALSE(Get("DeleteAccountPopup/Panel/Body/Delete")->IsActiveSelf());
  // Reached in spite of being hidden, the button compares the code again.
  Get("DeleteAccountPopup/Panel/Body/Delete")->SetActive(true);
  Get<Button>("DeleteAccountPopup/Panel/Body/Delete")->Click();
  EXPECT_EQ(GoldOnDisk(), 7);
  EXPECT_FALSE(Application::IsQuitRequested());

  // Typing adds to what is in the field, so the sixth character completes the code, and the same
  // button now deletes.
  RunScript("type " + code.substr(5) + "\ntap DeleteAccountPopup/Panel/Body/Delete");
  EXPECT_EQ(GoldOnDisk(), -1);
  EXPECT_TRUE(Application::IsQuitRequested());
  // Nothing of the player is left on the device: no sign-in, no id, no preference.
  EXPECT_EQ(LoginPlatformController::Instance().GoogleId(), "");
  EXPECT_EQ(UidController::Instance().Id(), "");
  EXPECT_FALSE(KeyValueStore::Preferences().HasKey("Localize"));
}

}  // namespace
