/*
 * Drives the settings popup and the popups it leads to with scripted taps, then reads the outcome
 * from the views, the player's profile and the key-value stores. The fixture opens a lobby with a
 * known amount of gold, and OpenSettings takes the way a player would. Account linking runs
 * against the fixture's own game server: a sign-in kit hands over an identity, the server judges
 * its token, and the popup that follows tells which way it went. Sessions, service settings, the
 * sign-in kit and the language are shared objects, so the order in which a test sets them up
 * matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/console.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_settings.h"
#include "engine/content/content_element.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "framework/context/service_settings.h"
#include "lobby/settings/game_leave_popup.h"
#include "lobby/settings/language_popup.h"
#include "lobby/settings/notification_popup.h"
#include "lobby/settings/platform_buttons.h"
#include "lobby/ui/buttons/help_mail.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

#include "backend/player_ids.h"
#include "platform/sign_in.h"
#include "services/game_server.h"

namespace {

/// A sign-in kit whose Facebook sign-in proves the given identity at once.
class SignedIn final : public SignInKit {
 public:
  explicit SignedIn(PlatformLogin user) : _user(std::move(user)) {}
  // The answer comes before this call returns, so nothing is left pending. Only the Facebook
  // sign-in is replaced; Google keeps whatever the base kit does, and the failed sign-in test
  // relies on that.
  void LoginFacebook(const std::string&, const Done& done) override { done(_user); }

 private:
  PlatformLogin _user;
};

class SettingsPopupsTest : public LobbyTest {
 protected:
  void SetUp() override {
    // The odd amount of 321 gold marks this device's progress: later tests look for it to tell
    // whether the save was kept, replaced or deleted.
    OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 321})");
    RunSeconds(2);
  }
  // An object counts as shown only if all its parents are active too, so a switch inside a closed
  // popup reads as hidden.
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveInHierarchy(); }
  static int Taps(LobbyHUDButtonCategory button) {
    // A button has no entry until it is first counted, so a missing one reads as 0 taps.
    const int* taps = User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked.Find(button);
    return taps ? *taps : 0;
  }
  void OpenSettings() {
    // The side panel's toggle comes first, then the settings button, each with a second to settle.
    // A failed ASSERT below leaves only this helper, not the test that called it.
    RunScript("tap InboxSide/Toggle\nwait 1\ntap SettingsButton\nwait 1");
    ASSERT_TRUE(UIViewController::CheckView(ViewDB::Settings));
  }
};

TEST_F(SettingsPopupsTest, SwitchesFollowTheProfileAndReachTheKitchens) {
  OpenSettings();
  EXPECT_TRUE(Shown("Effects/Switch/On"));
  EXPECT_FALSE(Shown("Effects/Switch/Off"));
  // Both options start on, so one tap each turns them off, in the profile and in the controller
  // that the kitchens ask.
  RunScript("tap Effects/Switch\ntap Music/Switch");
  EXPECT_FALSE(User().Settings->OptionSoundEffect.Value());
  EXPECT_FALSE(User().Settings->OptionBGM.Value());
  EXPECT_TRUE(Shown("Music/Switch/Off"));
  EXPECT_FALSE(Shown("Music/Switch/On"));
  ASSERT_TRUE(Controller_Settings::Instance());
  EXPECT_FALSE(Controller_Settings::Instance()->MusicOn());
  EXPECT_FALSE(Controller_Settings::Instance()->SoundsOn());

  RunScript("tap Music/Switch");
  EXPECT_TRUE(User().Settings->OptionBGM.Value());
  EXPECT_TRUE(Controller_Settings::Instance()->MusicOn());
  using enum LobbyHUDButtonCategory;
  // Opening the settings counted Option once. Effects was tapped once, giving Effect_Off, and
  // Music twice, giving BGM_Off and then BGM_On, so each of the four counters stands at 1.
  for (const auto button : {Option, Effect_Off, BGM_Off, BGM_On}) EXPECT_EQ(Taps(button), 1) << EnumName(button);
  EXPECT_EQ(Get<Text>("Settings/Panel/Body/Well/PlayerID")->GetText(),
            "Player ID: " + UidController::Instance().SupportId());
  EXPECT_TRUE(Get<Text>("Settings/Panel/Body/Well/Version")->GetText().starts_with("Version "));
  // The build reads as a word of its own, not glued to the version.
  EXPECT_THAT(Get<Text>("Settings/Panel/Body/Well/Version")->GetText(),
              testing::MatchesRegex("Version [0-9.]+ \\(build 5932\\)"));
  RunScript("tap Copy");
  EXPECT_EQ(Device::Current().Clipboard(), UidController::Instance().SupportId());
}

// Beyond four rows the list closes up to keep within the panel.
TEST_F(SettingsPopupsTest, TheRowsCloseUpOnlyBeyondFour) {
  OpenSettings();
  const auto grid = Get<VerticalLayout>("Settings/Panel/Body/Grid");
  EXPECT_EQ(grid->Spacing, 23) << "seven rows";
  // A row hidden in one round stays hidden in the next, so the list goes from seven rows to six,
  // five and four. The first two rounds keep the spacing at 23, and only four rows open it to 43.
  for (const auto& [row, active, spacing] :
       {std::tuple("Accounts", false, 23), std::tuple("Account", false, 23), std::tuple("Links", false, 43)}) {
    // The row is switched while the popup is closed, and the spacing is read after the next
    // showing.
    UIViewController::HideView(ViewDB::Settings);
    RunSeconds(1);
    Get<Transform>(std::string("Settings/Panel/Body/Grid/") + row)->GetObject().SetActive(active);
    UIViewController::ShowViewWith(ViewDB::Settings, {});
    RunSeconds(1);
    EXPECT_EQ(grid->Spacing, spacing) << row;
  }
}

TEST_F(SettingsPopupsTest, OnABoardTheSwitchesWorkUncounted) {
  RunScript("tap BoardButton\nwait 2");
  // The popup is shown from code, since OpenSettings goes by the lobby's own buttons. The switch
  // still changes the profile here, but the lobby's tap counter must stay at 0.
  UIViewController::ShowViewWith(ViewDB::Settings, {});
  RunScript("wait 1\ntap Music/Switch");
  EXPECT_FALSE(User().Settings->OptionBGM.Value());
  EXPECT_EQ(Taps(LobbyHUDButtonCategory::BGM_Off), 0);
}

TEST_F(SettingsPopupsTest, ALanguageWithOnlyAFileOfTermsCanBeChosen) {
  // The terms go straight into Localization as a source, before the popup opens and builds its
  // list.
  Localization::AddSource(ContentElement::Parse(
      R"(<Terms language="German"><Term key="Settings_Title">Einstellungen</Term></Terms>)", "german.terms.xml"));
  OpenSettings();
  RunScript("tap LanguageButton\nwait 1");
  // The first item is the language in use and carries the Current mark, while the second offers
  // the added one to choose. The third stays hidden and the content is sized for two rows, so the
  // list does not scroll into empty space.
  EXPECT_TRUE(Shown("Language/Panel/Body/List/Scroll/Content/Item1/Current"));
  EXPECT_TRUE(Shown("Item2/Choose"));
  EXPECT_EQ(Get<Text>("Item2/Choose/Label")->GetText(), "Deutsch");
  EXPECT_FALSE(Shown("Language/Panel/Body/List/Scroll/Content/Item3"));
  EXPECT_EQ(Get<Transform>("Language/Panel/Body/List/Scroll/Content")->SizeDelta().y, LanguagePopup::ListHeight(2));

  RunScript("tap Item2/Choose\nwait-for StartScene");
  // The choice has to land in four places: the live localization, the stored preference, the
  // profile and the locale used by the kitchens. One left behind would bring the old language back
  // in some part of the game.
  EXPECT_EQ(Localization::Language(), "German");
  EXPECT_EQ(KeyValueStore::Preferences().GetString("Localize"), "German");
  EXPECT_EQ(User().Settings->SelectedLanguage, "German");
  ASSERT_TRUE(Controller_Locale::Instance());
  EXPECT_EQ(Controller_Locale::Instance()->CurrentLocale(), SystemLanguage::German);
  EXPECT_EQ(UserProfileSaveController::Load(false)->Settings->SelectedLanguage, "German") << "saved at once";
  // The language outlives this test, so the ones after it get English again.
  Localization::SetLanguage("English");
}

TEST_F(SettingsPopupsTest, TheHudsHelpButtonWritesToSupportAndIsCounted) {
  EXPECT_TRUE(HelpMail::Link().starts_with("mailto:"));
  RunScript("tap HelpButton");
  EXPECT_EQ(Taps(LobbyHUDButtonCategory::Question), 1);
}

// The Help page offers a mail only where support has an address; its Write button then starts that mail.
TEST_F(SettingsPopupsTest, TheHelpPagesWriteButtonStartsTheSupportMailWhereThereIsAnAddress) {
  std::vector<std::string> opened;
  // The link that the Write button opens is seen as a line on the console, so the listener gathers
  // the lines that hold a mail link.
  const ListenerToken listening = Console::Written().Add([&](Severity, std::string_view line) {
    if (line.find("mailto:") != line.npos) opened.emplace_back(line);
  });
  RunScript("tap HelpButton\nwait 1");
  EXPECT_FALSE(Get<SceneObject>("Help/Panel/Body/Write")->IsActiveSelf()) << "no address is set";
  RunScript("tap Help/Panel/Body/OK\nwait 1");

  ServiceSettings::Current().Override(R"({"support_mail": "help@vorabell.example"})");
  RunScript("tap HelpButton\nwait 1\ntap Help/Panel/Body/Write");
  // The listener holds a reference to the local vector, so it has to go before the test returns.
  Console::Written().Remove(listening);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find(HelpMail::Link()), std::string::npos) << opened[0];
  EXPECT_NE(opened[0].find("mailto:help@vorabell.example?subject="), std::string::npos) << opened[0];
  ServiceSettings::Current().Override(R"({"support_mail": ""})");
}

TEST_F(SettingsPopupsTest, TheEnergySwitchWaitsUntilEnergyMatters) {
  OpenSettings();
  // This profile has no city progress, so the switch is still locked. The tap leaves the option
  // off, and the hint tells the player what is needed.
  RunScript("tap NotificationButton\nwait 1\ntap Energy/Switch");
  EXPECT_FALSE(User().Settings->OptionNotification_Energy.Value());
  EXPECT_TRUE(Shown("Energy/Switch/Off"));
  // Its hint names the city as players know it, not by its id.
  EXPECT_NE(Get<Text>("Notification/Panel/Body/Hint")->GetText().find("cooked further in Maple Harbour."),
            std::string::npos);
}

// The energy switch opens with sixty levels of the first city won and the garden's quest done, not with either alone.
struct EnergyGate {
  // Levels won over all three regions together. The profile below gives 10 and 21 to the first
  // two, so this has to be above 31.
  int levels;
  // Whether quest 2250 is among the completed ones.
  bool gardenDone;
  bool open;
};
class EnergySwitchTest : public LobbyTest, public ::testing::WithParamInterface<EnergyGate> {};

TEST_P(EnergySwitchTest, OpensWithSixtyLevelsAndTheGardensQuest) {
  const EnergyGate c = GetParam();
  // The third region takes what the first two leave. For 60 levels that is 60 - 31 = 29, with 28
  // as the last finished level; for 59 it is 28 and 27. The total is thus the only thing that
  // differs between those two cases.
  std::string profile = CookSaveProfile(
      Format(R"(<progress city=\"NewYork\" region=\"2\" level=\"{3}\" finish_city=\"NewYork\" finish_region=\"2\")"
             R"( finish_level=\"{4}\" finish_sublevel=\"2\" lastOpenedRoadLocker=\"0\"><city name=\"NewYork\">)"
             R"(<region index=\"0\" progress=\"{0}\"/><region index=\"1\" progress=\"{1}\"/>)"
             R"(<region index=\"2\" progress=\"{2}\"/></city></progress>)",
             WonLevels(10), WonLevels(21), WonLevels(c.levels - 31), c.levels - 31, c.levels - 32));
  // Position 1 is just behind the opening brace, so the quests become the first field, and the
  // trailing comma joins them to the fields already there.
  if (c.gardenDone) profile.insert(1, R"("Quest": {"Completed": [2250]}, )");
  OpenGameScene(profile);
  EXPECT_EQ(NotificationPopup::IsEnergySwitchOpen(User()), c.open);
}

// One case meets both conditions. Each of the others misses just one of them, by a single level or
// by the quest.
INSTANTIATE_TEST_SUITE_P(Gates, EnergySwitchTest,
                         ::testing::Values(EnergyGate{60, true, true}, EnergyGate{59, true, false},
                                           EnergyGate{60, false, false}));

TEST(LanguagePopupTest, CookingLocalesMatchTheListsSpellingsExactly) {
  // The match heeds the case and follows the list's own mixed spellings: "korean" is found but
  // "Korean" is not, while "German" is written with a capital. A name that is not found gives
  // English rather than an error.
  const std::pair<std::string_view, SystemLanguage> cases[] = {
      {"korean", SystemLanguage::Korean},
      {"Korean", SystemLanguage::English},
      {"Chinese(Simplified)", SystemLanguage::ChineseSimplified},
      {"German", SystemLanguage::German},
      {"english", SystemLanguage::English},
      {"", SystemLanguage::English},
  };
  for (const auto& [name, locale] : cases) EXPECT_EQ(LanguagePopup::CookLocaleOf(name), locale) << name;
  EXPECT_EQ(LanguagePopup::ListHeight(7), 630);
}

// A proven identity that no account holds has no save to choose from: it is taken over at once.
TEST_F(SettingsPopupsTest, AFacebookIdentityWithNoSaveIsLinkedAndTheSuccessLeadsToTheTitle) {
  // The token is issued from the same store that the fixture's server uses, so the server accepts
  // it as proof of the identity "fb-7".
  SignInKit::Install(std::make_unique<SignedIn>(
      PlatformLogin{"fb-7", GameServer::IssueSignInToken(_http.Services.Store(), "facebook", "fb-7")}));
  // Linking works on an account, so a session has to be there first. One is opened only where the
  // lobby has not done so already.
  if (!NakamaSessionApi::Instance().Session()) ASSERT_TRUE(Await(NakamaSessionApi::Instance().Authenticate()));
  OpenSettings();
  RunScript("tap Accounts/Facebook\nwait 2");
  EXPECT_EQ(LoginPlatformController::Instance().FacebookId(), "fb-7");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DialogPlatformLoginSuccess));
  EXPECT_EQ(Get<Text>("DialogPlatformLoginSuccess/Panel/Body/Well/Message")->GetText(),
            Localization::Find("Popup_desc_fbsuccess").value_or("?"));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::UserDataDiff)) << "no save, no choice";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Dialog)) << "no sign-in error";
  EXPECT_FALSE(UserProfileSaveServerController::Instance()->IsOn()) << "the title builds the savers afresh";
}

// Another device has saved under Facebook "fb-9": linking it here asks which save to keep. The device's own save
// takes the identity over; the cloud's makes this a second device of that account, emptied, and the game quits.
class SaveChoiceTest : public SettingsPopupsTest, public testing::WithParamInterface<bool> {};

TEST_P(SaveChoiceTest, LinkingAnIdentityWithASaveKeepsTheCopyThePlayerPicks) {
  const bool keepsDevice = GetParam();
  // The fake goes in before the analytics controller starts, and the Firebase check is answered as
  // available, so that the reports of the choice can be read from it later.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const std::string token = GameServer::IssueSignInToken(_http.Services.Store(), "facebook", "fb-9");
  SignInKit::Install(std::make_unique<SignedIn>(PlatformLogin{"fb-9", token}));
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  // For a while the test plays the other device. The session belongs to the old device id, so it
  // is dropped after the override, and the next sign-in opens an account under the new id.
  ServiceSettings::Current().Override(R"({"player_udid": "other-device"})");
  session.Invalidate();
  ASSERT_TRUE(Await(session.Authenticate()));
  ASSERT_EQ(Await(NakamaStorageApi::Instance().LoadUserData()).Status, CloudSave::State::None);
  // Gold of 7 marks the cloud's copy, against the 321 on this device, so the cards and the outcome
  // can be told apart.
  ASSERT_TRUE(Await(NakamaStorageApi::Instance().SaveUserData(R"({"Gold": 7})", 12)));
  // This ties "fb-9" to the other device's account, which by now holds a save. That save is what
  // makes the later link ask, instead of taking the identity over at once.
  ASSERT_TRUE(Await(session.HijackFacebookLink("fb-9", token)));
  const std::string other = session.Session()->UserId;
  ServiceSettings::Current().Override(R"({"player_udid": ""})");
  // Back to this device's own id, again with a fresh session. The check below makes sure that the
  // two accounts really differ, as otherwise there would be no conflict to settle.
  session.Invalidate();
  ASSERT_TRUE(Await(session.Authenticate()));
  ASSERT_NE(session.Session()->UserId, other);

  // A stored save is planted so that the cloud's branch can show its removal. Without it, the
  // missing key at the end would prove nothing.
  KeyValueStore::Profile().SetString("UserData", "{}");
  OpenSettings();
  RunScript("tap Accounts/Facebook\nwait 2");
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::UserDataDiff));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Settings)) << "the two copies stand alone";
  EXPECT_EQ(Get<Text>("Cards/Cloud/Gold/Value")->GetText(), "7");
  // The setup has reported events of its own, so the list is emptied and only those of the choice
  // remain.
  analytics.Calls.clear();
  // A tap on a card only marks it, and Select then confirms the choice.
  RunScript(std::string("tap Cards/") + (keepsDevice ? "Device" : "Cloud") + "\nwait 0.5\ntap Select\nwait 2");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DialogPlatformLoginSuccess));
  EXPECT_EQ(Get<Text>("DialogPlatformLoginSuccess/Panel/Body/Well/Message")->GetText(),
            Localization::Find("Popup_desc_fbsuccess").value_or("?"));
  EXPECT_EQ(Application::IsQuitRequested(), !keepsDevice);
  // Each report becomes one line: its name, then the values it carries, in the fixed order of the
  // keys below. A value that a report lacks is left out, so the link reads "link_acount facebook
  // fb-9" with no word on the chosen profile. The comparison also fixes the order, the choice
  // before the link.
  std::vector<std::string> reports;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name != "select_profile" && call.Name != "link_acount") continue;
    std::string line = call.Name;
    for (const char* key : {"acount_platform", "acount_selectProfile", "acount_platformId"}) {
      if (const auto* value = call.Values.Find(key)) line += " " + value->ToString();
    }
    reports.push_back(line);
  }
  EXPECT_EQ(reports,
            (std::vector<std::string>{std::string("select_profile facebook ") + (keepsDevice ? "Local" : "Server"),
                                      "link_acount facebook fb-9"}));
  if (keepsDevice) {
    EXPECT_EQ(LoginPlatformController::Instance().FacebookId(), "fb-9");
    EXPECT_EQ(User().Gold.Value(), 321) << "the device's progress stays";
  } else {
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("SetAsSecondaryDevice success and will quit."));
    for (const char* key : {"UserData", "UserId"})
      EXPECT_FALSE(KeyValueStore::Profile().HasKey(key)) << key << ": the next start takes the cloud's save";
  }
}

// Runs the test twice, once for the cloud's copy and once for the device's.
INSTANTIATE_TEST_SUITE_P(Copies, SaveChoiceTest, testing::Bool());

// A linked Google account has nothing more to do; a linked Facebook one asks before this device forgets it.
TEST_F(SettingsPopupsTest, ALinkedGoogleButtonIgnoresTapsAndALinkedFacebookOneAsksToUnlink) {
  // The id is set before the popup opens, so the button is already linked when it first shows.
  LoginPlatformController::Instance().SetGoogleId("g-1");
  OpenSettings();
  RunScript("tap Accounts/Google\nwait 1");
  // Either view would mean that the tap had started something: an error or notice in the one, a
  // question in the other.
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Dialog) || UIViewController::CheckView(ViewDB::Request));
  EXPECT_EQ(LoginPlatformController::Instance().GoogleId(), "g-1");

  LoginPlatformController::Instance().SetFacebookId("fb-1");
  // The id was set behind the open popup's back, so the popup is closed and shown again before the
  // label is read.
  UIViewController::HideView(ViewDB::Settings);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Settings);
  RunSeconds(1);
  const std::string linked = Get<Text>("Accounts/Facebook/Label")->GetText();
  EXPECT_EQ(linked, Localization::Find("Settings_LinkedFacebook").value_or("?"));
  RunScript("tap Accounts/Facebook\nwait 1");
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Request));
  RunScript("tap Answers/OK\nwait 1");
  EXPECT_EQ(LoginPlatformController::Instance().FacebookId(), "");
  // The question hid the settings, so they show again with the label as it now is.
  EXPECT_EQ(Get<Text>("Accounts/Facebook/Label")->GetText(), Localization::Find("Settings_LinkFacebook").value_or("?"));

  // Reached in code, a linked Google button says so.
  LoginPlatformController::Instance().SetGoogleId("g-1");
  // The call goes past the tap, which a linked Google button ignores, and so reaches the notice.
  Get<GoogleButton>("Accounts/Google")->OnClick();
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("Dialog/Panel/Body/Well/Message")->GetText(),
            Localization::Find("Popup_desc_alreadygoogle").value_or("?"));
}

// Google's sign-in gives no identity here, and a Facebook identity the server does not believe links nothing; both
// end in the sign-in error, with cloud saving on again.
TEST_F(SettingsPopupsTest, AFailedSignInLinksNothingAndSaysSo) {
  // The server never issued this token, so the Facebook link fails there, although the sign-in
  // itself succeeds.
  SignInKit::Install(std::make_unique<SignedIn>(PlatformLogin{"fb-8", "not-a-token"}));
  if (!NakamaSessionApi::Instance().Session()) ASSERT_TRUE(Await(NakamaSessionApi::Instance().Authenticate()));
  OpenSettings();
  const std::string error = Localization::Find("Popup_desc_loginerr").value_or("?");
  for (const char* button : {"Google", "Facebook"}) {
    RunScript(std::string("tap Accounts/") + button + "\nwait 2");
    ASSERT_TRUE(UIViewController::CheckView(ViewDB::Dialog)) << button;
    EXPECT_EQ(Get<Text>("Dialog/Panel/Body/Well/Message")->GetText(), error) << button;
    // The saver to the server must be running after a failure as well, or later progress would
    // stay on the device alone.
    EXPECT_TRUE(UserProfileSaveServerController::Instance()->IsOn()) << button;
    RunScript("tap Dialog/Panel/Body/OK\nwait 1");
    // The settings are shown again for the next button, as the loop taps both from the same popup.
    UIViewController::ShowView(ViewDB::Settings);
    RunSeconds(1);
  }
  EXPECT_TRUE(LoginPlatformController::Instance().FacebookId().empty());
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DialogPlatformLoginSuccess));
}

// A profile that cannot reach the cloud leaves the player's id and both savers as they were.
TEST_F(SettingsPopupsTest, AProfileThatTheCloudRefusesChangesNothing) {
  UidController::Instance().SetId("player-1");
  OpenSettings();
  PlatformButton& button = *Get<FacebookButton>("Accounts/Facebook");
  // From here until ClearAnswers the server replies with status 500, so the profile cannot be
  // stored in the cloud.
  _http.Answer("", HttpResponse{.Status = 500});
  // The cloud save has to succeed before the id changes. If the id changed first, a failure would
  // leave the device's progress under "player-2".
  EXPECT_FALSE(
      Await(button.AsyncSaveAndLoginSuccessMoveTitle(UserProfileSaveController::Load(R"({"Gold": 5})"), "player-2")));
  EXPECT_EQ(UidController::Instance().Id(), "player-1");
  EXPECT_TRUE(UserProfileSaveController::Instance()->EnableAutoSave);
  EXPECT_TRUE(UserProfileSaveServerController::Instance()->IsOn());
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DialogPlatformLoginSuccess));

  _http.ClearAnswers();
  // With the server answering again, the take-over goes through: the new id is in place, the saver
  // to the server is stopped and the success popup leads on to the title.
  EXPECT_TRUE(Await(
      button.AsyncLocalSaveAndLoginSuccessMoveTitle(UserProfileSaveController::Load(R"({"Gold": 5})"), "player-2")));
  EXPECT_EQ(UidController::Instance().Id(), "player-2");
  EXPECT_FALSE(UserProfileSaveServerController::Instance()->IsOn()) << "the title builds the savers afresh";
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DialogPlatformLoginSuccess));
}

// A provider no button names is refused: the take-over says so in the log, the second device's request throws.
TEST_F(SettingsPopupsTest, AProviderNoButtonNamesIsRefused) {
  OpenSettings();
  // The methods take the provider as a text, so any button will do to pass them a name that none
  // of them uses.
  PlatformButton& button = *Get<FacebookButton>("Accounts/Facebook");
  EXPECT_FALSE(Await(button.HijackLink("twitter", "t-1", "token")));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("[HijackLink] unknown twitter"));
  EXPECT_THROW(Await(button.SetAsSecondaryDevice("twitter", "t-1", "token")), InvalidOperationException);
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(SettingsPopupsTest, TheAccountIsDeletedOnlyWithTheCodeAsShown) {
  OpenSettings();
  EXPECT_FALSE(Shown("Account/DeleteButton")) << "only Manage reveals it";
  RunScript("tap Manage\ntap DeleteButton\nwait 1");
  // The popup object is reused for its next showing, so this one reference also reads the new code
  // further down.
  const auto popup = UIViewController::CheckView<GameLeavePopup>(ViewDB::GameLeave);
  ASSERT_TRUE(popup);
  const std::string code = popup->Code();
  ASSERT_EQ(code.size(), 6u);
  for (const char c : code) EXPECT_NE(GameLeavePopup::CodeCharacters.find(c), std::string_view::npos) << c;
  EXPECT_EQ(popup->Look(), ButtonColorType::Gray);
  EXPECT_EQ(Get<Image>("GameLeave/Panel/Body/Delete")->GetSprite().ShortName(), "UI_btn_button_03");

  std::string swapped = code;
  // Turns each letter to its other case: "aB3" becomes "Ab3". A code without letters comes out
  // unchanged and is then still the right one, which is why the checks on case ask for hasLetter.
  for (char& c : swapped) c = std::isupper(c) ? std::tolower(c) : std::toupper(c);
  const bool hasLetter = swapped != code;
  RunScript("tap Input\ntype " + swapped + "\ntap Delete\nwait 1");
  if (hasLetter) EXPECT_EQ(popup->Look(), ButtonColorType::Gray) << "the comparison heeds the case";
  if (hasLetter) EXPECT_EQ(User().Gold.Value(), 321);
  RunScript("tap Input\ntype nope\ntap Delete\nwait 0.5");
  const std::string wrong = Localization::Find("Popup_deleteAccount_toast_incorrectUID").value_or("");
  int toasts = 0;
  // Toasts sit in four numbered slots and may still show other messages, so only the active ones
  // with the wrong-code text count. How many there are is left open, since the attempt with the
  // swapped case may have raised one too.
  for (int n = 1; n <= 4; ++n) {
    const Ref<Text> toast = Get<Text>("Toasts/Toast" + std::to_string(n) + "/Text");
    if (!toast->GetObject().IsActiveInHierarchy() || toast->GetText() != wrong) continue;
    ++toasts;
    // The text's parent is the toast's whole panel. That is the area which must not cover the code
    // or the input, as the player needs both to try again.
    const Rect at = toast->GetTransform().Parent()->WorldRect();
    for (const char* part : {"GameLeave/Panel/Body/Code", "GameLeave/Panel/Body/Input"}) {
      EXPECT_FALSE(at.Overlaps(Get<Transform>(part)->WorldRect())) << "the wrong code's toast stands off " << part;
    }
  }
  EXPECT_GT(toasts, 0);

  // Going back closes the popup without deleting anything, so the account is still there for the
  // second try.
  RunScript("back\nwait 1");
  EXPECT_FALSE(Shown("Account/DeleteButton")) << "its tap hides it again";
  RunScript("tap Manage\ntap DeleteButton\nwait 1");
  EXPECT_NE(popup->Code(), code) << "each showing draws a new code";
  // An id, a player id and a language are filled in first, so that the checks after the deletion
  // have something to see vanish.
  LoginPlatformController::Instance().SetGoogleId("g-1");
  UidController::Instance().SetId("player-1");
  KeyValueStore::Preferences().SetString("Localize", "English");
  RunScript("tap Input\ntype " + popup->Code());
  // The button turns red as soon as the typed text matches, before any tap on it, and its sprite
  // changes along with the colour.
  EXPECT_EQ(popup->Look(), ButtonColorType::Red);
  EXPECT_EQ(Get<Image>("GameLeave/Panel/Body/Delete")->GetSprite().ShortName(), "UI_btn_button_02");
  RunScript("tap Delete\nwait 1");
  EXPECT_TRUE(LoginPlatformController::Instance().GoogleId().empty());
  EXPECT_TRUE(UidController::Instance().Id().empty());
  EXPECT_TRUE(KeyValueStore::Preferences().GetString("Localize").empty());
  EXPECT_FALSE(UserProfileSaveController::ExistSaveData());
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DialogPlatformLoginSuccess));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Settings));
}

// Every character of the alphabet can be drawn, and nothing beside it.
TEST(GameLeaveCodeTest, DrawsFromTheWholeAlphabet) {
  std::set<char> drawn;
  // A thousand codes of six make 6000 draws, enough that a character left out by mere chance is
  // very unlikely.
  for (int i = 0; i < 1000; ++i) {
    const std::string code = GameLeavePopup::NewCode();
    ASSERT_EQ(code.size(), 6u);
    drawn.insert(code.begin(), code.end());
  }
  // The set yields its characters once each in ascending order, so this comparison also needs
  // CodeCharacters to be sorted and free of repeats.
  EXPECT_EQ(std::string(drawn.begin(), drawn.end()), GameLeavePopup::CodeCharacters);
}

// Nothing opens the transfer popups yet; shown by name, the form starts empty each time and its Submit keeps it open,
// and the closing message goes with its OK.
TEST_F(SettingsPopupsTest, TheTransferFormStartsEmptyAndItsThanksCloseOnOK) {
  UIViewController::ShowViewWith("TransferStart", {});
  RunSeconds(1);
  RunScript("tap TransferStart/Panel/Body/Input\ntype ABC123\nwait 0.2");
  EXPECT_EQ(Get<InputField>("TransferStart/Panel/Body/Input")->GetText(), "ABC123");
  RunScript("tap Submit\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView("TransferStart")) << "a transfer is not offered yet: Submit only clicks";
  RunScript("back\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView("TransferStart"));
  UIViewController::ShowViewWith("TransferStart", {});
  RunSeconds(1);
  // ABC123 was typed at the first showing and must not come back at the second.
  EXPECT_EQ(Get<InputField>("TransferStart/Panel/Body/Input")->GetText(), "");
  RunScript("back\nwait 1");

  UIViewController::ShowViewWith("TransferThanks", {});
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView("TransferThanks"));
  RunScript("tap TransferThanks/Panel/Body/OK\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView("TransferThanks"));
}

// Ours is an Android build: an item marked for iOS goes as it wakes, in the settings as anywhere.
TEST_F(SettingsPopupsTest, OnlyTheItemsOfThisPlatformStay) {
  Spawn(
      "<Object name='Marked'><Object name='ForAndroid'><PlatformItemView platformTarget='Android'/></Object>"
      "<Object name='ForApple'><PlatformItemView platformTarget='iOS'/></Object></Object>");
  // The items decide as they wake, so a frame passes before the search.
  RunFrames(1);
  EXPECT_TRUE(SceneObject::Find("ForAndroid"));
  EXPECT_FALSE(SceneObject::Find("ForApple"));

  OpenSettings();
  EXPECT_TRUE(Shown("Accounts/Google"));
  // The search is for the object itself: the Apple button has to be gone, not merely hidden.
  EXPECT_FALSE(SceneObject::Find("Accounts/Apple"));
}

}  // namespace
