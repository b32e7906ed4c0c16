/*
 * These tests drive the analytics controller against a fake kit that records the calls it receives
 * in `_kit.Calls`, then compare the record, often rendered as text, with what is expected. A test
 * picks how far the game has come: `RuntimeInit` alone leaves the Firebase check open until
 * `FinishFirebaseCheck` answers it, `StartHub` starts without a profile, and `OpenLobby` or
 * `StartPlayer` brings one. `Take`, `Sent` and `SentNames` empty the record as they read it, so
 * anything needed from a single call must be read first, and a later comparison sees just what
 * followed. Profile, payments, quests, clock and device are set by hand, and the moment they are
 * set decides which event carries them.
 */
#include <gmock/gmock.h>

#include "analytics/analytics_test.h"
#include "analytics/user_properties.h"
#include "backend/player_ids.h"
#include "base/console.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "economy/subscribe_vip_data_local.h"
#include "engine/content/content_files.h"
#include "engine/scene/application.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/first_view_controller.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "support/fake_device.h"

using namespace AnalyticsController;
using AnalyticsHub = AnalyticsTest;

TEST_F(AnalyticsHub, HoldsEventsUntilFirebaseIsReady) {
  RuntimeInit();
  // Drops what the start itself has sent, so that the comparison below holds only what the
  // Firebase answer releases.
  _kit.Calls.clear();
  // The three kinds of value show how each is written as text: 1 as `1`, a missing value as
  // nothing after the equals sign, and true as `True`.
  LogEvent("first", {{"N", 1}, {"NONE", {}}, {"FLAG", true}});
  LogEvent("second", {{"M", 2.5f}});
  EXPECT_EQ(Sent(), "");

  _kit.FinishFirebaseCheck(AnalyticsKit::Available);
  // The released events come last and in order, so the back of the record is `second`. This has to
  // be read before `Take` empties the record.
  EXPECT_EQ(_kit.Calls.back().Values.At("M"), ParameterValue("2.5")) << "Firebase takes texts only";
  // The names passed to `Take` are keys to leave out of the text. Collection, user properties and
  // the login precede the held events, which then follow in the order they were logged.
  EXPECT_EQ(_kit.Take({"LANGUAGE", "APP_VERSION_CODE", "PLATFORM"}),
            "EnableCollection | UserSet | login | first N=1 NONE= FLAG=True | second M=2.5");
}

// The queue keeps 256 events and refuses later ones instead of pushing out the oldest. Of 1000
// events, `held0` to `held255` survive and 1000 - 256 = 744 are lost, told in a single warning and
// not one for each event.
TEST_F(AnalyticsHub, HoldsOnlyTheFirstEventsWhileFirebaseKeepsSilent) {
  std::vector<std::string> warnings;
  const ListenerToken listener = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity == Severity::Warning) warnings.emplace_back(text);
  });
  RuntimeInit();
  _kit.Calls.clear();
  for (int i = 0; i < 1000; ++i) LogEvent("held" + std::to_string(i), {{"N", i}});
  _kit.FinishFirebaseCheck(AnalyticsKit::Available);
  // The listener captures the local `warnings` by reference, so it must be gone before the test
  // returns; otherwise a later console message would write into a dead vector.
  Console::Written().Remove(listener);
  std::vector<std::string> sent;
  for (const AnalyticsCall& call : _kit.Calls) {
    // Releasing the queue also sends the start's own calls, so the events of this loop are picked
    // out by their prefix.
    if (call.Name.starts_with("held")) sent.push_back(call.Name + "=" + call.Values.At("N").ToString());
  }
  // An assertion that ends the test is needed here, because `front` and `back` below are undefined
  // on an empty vector.
  ASSERT_EQ(sent.size(), 256u);
  EXPECT_EQ(sent.front(), "held0=0");
  EXPECT_EQ(sent.back(), "held255=255") << "in order, each with its own parameters";
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("the last 744 events")));

  LogEvent("live");
  EXPECT_EQ(_kit.Calls.back().Name, "live") << "once ready, nothing is held or dropped";
}

// A refused check drops both the event held before it and the one logged after it, so neither
// `before` nor `after` shows up. The typed event and the Adjust event do not depend on that check
// and still arrive, and the failure is logged once.
TEST_F(AnalyticsHub, AFailedFirebaseLeavesTheOtherSinksWorking) {
  RuntimeInit();
  _kit.Calls.clear();
  LogEvent("before");
  _kit.FinishFirebaseCheck("UnavailableDisabled");
  LogEvent("after");
  LogAppEvent_Ta("typed", {});
  LogAdjustEvent("");
  LogAdjustEvent(AdjustToken(AdjustMoment::JewelsSpent));
  EXPECT_EQ(Sent(), "typed | jewels");
  EXPECT_THAT(
      TakeErrors(),
      testing::ElementsAre(testing::HasSubstr("Could not resolve all Firebase dependencies: UnavailableDisabled")));
}

// Two sends of `bad` leave a single error and no exception reaches the caller, so `good` still
// goes out. Off a mobile platform `elsewhere` is skipped silently through both functions, without
// adding an error.
TEST_F(AnalyticsHub, AFailingEventIsLostAlone) {
  StartHub();
  _kit.FailingEvent = "bad";
  LogEvent("bad");
  LogAppEvent_FB("bad", {});
  LogEvent("good");
  _kit.IsMobile = false;
  LogEvent("elsewhere");
  LogAppEvent_FB("elsewhere", {});
  EXPECT_EQ(Sent(), "good");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("The kit has failed")));
}

// The first six events need player data and send nothing while there is no profile, without
// failing. The last three are told by the device id alone and still go out.
TEST_F(AnalyticsHub, WithoutAProfileOnlyTheEventsThatNeedNoneAreSent) {
  StartHub();
  LogEvent_levelUP(2);
  LogEvent_STATE_INFO(0);
  LogEvent_Currency_JewelSpent_Ta(1, "Shop");
  LogEvent_MissionGame_Moved(true);
  LogEvent_FRIENDS_RESPOND(true);
  LogEvent_PURCHASED("BoardExpand_0");
  LogEvent_Tutorial_Finish("PreludeStart");
  // The `false` argument comes out as `acount_selectProfile=Server`.
  LogEvent_ProfileSave_SelectProfile("Google", false);
  LogAppEvent_FirstLaunch();
  // `CheckId` is not part of the text that `Take` builds, so it is read from the last call before
  // the record is emptied. It joins `firstLaunch_` with the device id.
  EXPECT_EQ(_kit.Calls.back().CheckId, "firstLaunch_local-device");
  EXPECT_EQ(_kit.Take({"APP_VERSION"}),
            "complete_noviceguide guide_step=PreludeStart | "
            "select_profile device_id=local-device IS_DEBUG=False acount_platform=Google acount_selectProfile=Server | "
            "first_launch device_id=local-device");
}

TEST_F(AnalyticsHub, EventsCarryThePlayerAsTheyAreNow) {
  StartPlayer(R"({"Level": 4})");
  _sources.payments = {.IsPayUser = true, .TotalPayCount = 2, .TotalUSD = 9};
  // Payments and clock change after the player has started, and the event still shows them: the
  // values are read when the event is logged. Moving the date is what turns `CONNECTED_DAYS` into
  // 1.
  Clock::Set(DateTime(2027, 6, 14, 0, 1));
  // The amount of 30 is sent twice, as `valueToSum` and as `HOW_MANY_COINS`, and the category's
  // underscore becomes a space, so `Flash_Sale` is sent as `Flash Sale`.
  LogEvent_Currency_CoinSpent(30, CoinSpent::Flash_Sale);
  EXPECT_EQ(_kit.Take({"APP_VERSION"}),
            "COIN_SPENT device_id=local-device PAY_COUNT=2 PAY_PRICE=9 IS_DEBUG=False valueToSum=30 HOW_MANY_COINS=30 "
            "CATEGORY=Flash Sale USER_LEVEL=4 CONNECTED_DAYS=1 DID_PLAYER_EVER_PAY=YES");
}

TEST_F(AnalyticsHub, FirstPlayEndsWhenTheProfileIsMarked) {
  EXPECT_TRUE(IsFirstPlay_V2());
  // The default of -1 tells a stored 0 from a key that was never written: asking for the first
  // time has itself stored the 0.
  EXPECT_EQ(KeyValueStore::Preferences().GetInt("IsFirstPlay", -1), 0);
  // The lobby's launch report is the first to ask with the new profile: it marks and saves it.
  OpenLobby();
  // The profile is loaded again to show that the mark was saved. From then on the answer is no.
  EXPECT_EQ(UserProfileSaveController::Load(false)->IsFirstPlay, 1);
  EXPECT_FALSE(IsFirstPlay_V2());
}

TEST_F(AnalyticsHub, TheCountsOfADayThatEndedWhileTheGameWasClosedAreSentOnceTheLobbyIsOpen) {
  RuntimeInit();
  _kit.FinishFirebaseCheck(AnalyticsKit::Available);
  // Both blocks are dated the day before the fixture's play, so opening the lobby closes that day.
  // The stored counts go out unchanged, 3 merges of `Cup` and 2 clicks of `Zoom_In`, with the
  // merges first.
  OpenLobby(R"({"AppEventData": {
      "MissionGameDailyData": {"DailyTime": "2027-06-12T18:00:00",
          "MergedDatas": {"Main_Cup": {"ObjectName": "Cup", "BoardType": "Main", "Count": 3}}},
      "LobbyDailyData": {"DailyTime": "2027-06-12T18:00:00", "LobbyHUDButtonClicked": {"Zoom_In": 2}}}})");
  // Opening the lobby sends many other events. Just the daily counts are kept, recognised by the
  // endings of their names.
  std::erase_if(_kit.Calls,
                [](const AnalyticsCall& call) { return !call.Name.ends_with("_DAY") && !call.Name.ends_with("_MIN"); });
  EXPECT_EQ(Sent(), "OBJ_MERGED_DAY OBJ_NAME=Cup TYPE=Main COUNT=3 | BUTTON_CLICKED_MIN CATEGORY=Zoom In COUNT=2");
}

// Asking is not a plain read. A stored 1 answers no and stays, while a stored 0 answers yes and is
// turned into 1, so a second question would get a different answer.
TEST_F(AnalyticsHub, ALaterLaunchReadsTheDevicesMarker) {
  KeyValueStore& preferences = KeyValueStore::Preferences();
  preferences.SetInt("IsFirstPlay", 1);
  EXPECT_FALSE(IsFirstPlay_V2());
  EXPECT_EQ(preferences.GetInt("IsFirstPlay"), 1);
  // The launch before ended before any profile was seen: this one is still the first play, and the next is not.
  preferences.SetInt("IsFirstPlay", 0);
  EXPECT_TRUE(IsFirstPlay_V2());
  EXPECT_EQ(preferences.GetInt("IsFirstPlay"), 1);
}

TEST_F(AnalyticsHub, TheFirstLaunchRegistersAndALaterDayLogsIn) {
  StartHub();
  OpenLobby("");
  EXPECT_EQ(SentNames(),
            "APP_LAUNCHED | Identify | register | UserSetOnce | login | device_activiate | UserAdd | "
            "UserSet | enter_game | SESSION_TIME | SEQUENCE_CONNECT | INITIAL_LAUNCH_FUNNEL");
  // The flag stays true after the lobby's own `enter_game`. The next `enter_game` of the same day
  // reports False and leaves the flag false, until a launch on another day raises it again.
  EXPECT_TRUE(FirstViewController::IsFirstDailyLogin());

  LogEvent_EnterGame();
  EXPECT_EQ(Sent(), "enter_game is_daily_first_enter=False");
  EXPECT_FALSE(FirstViewController::IsFirstDailyLogin());

  Clock::Set(DateTime(2027, 6, 14, 0, 1));
  LogEvent_AppLaunched();
  // The second launch on the next day gives `login_times=2` and `login_days=1`, and `Login_1day`
  // is sent ahead of the login. `login` follows `Identify` directly, so `register` is not
  // repeated; the space after `login` keeps a longer name from matching.
  EXPECT_TRUE(Sent().starts_with(
      "APP_LAUNCHED valueToSum=2 | Login_1day first_login=False login_times=2 login_days=1 | Identify | login "));
  EXPECT_TRUE(FirstViewController::IsFirstDailyLogin());
}

// The first login registers the device once, and sets what only the first may; every login counts one more.
TEST_F(AnalyticsHub, TheFirstLoginRegistersTheDeviceWithTheLoginsOwnProperties) {
  StartHub();
  OpenLobby("");
  std::map<std::string, std::string> sent;
  for (const AnalyticsCall& call : _kit.Calls) {
    // Calls without a name, such as `UserAdd`, are filed under their action. A repeated name
    // overwrites its line, so the last call of each name is the one compared.
    std::string& line = sent[call.Name.empty() ? EnumName(call.Action) : call.Name];
    line = call.CheckId;
    for (const auto& [key, value] : call.Values) {
      // These values depend on the time and the build, so they are left out of the exact
      // comparison.
      if (key != "first_login_time" && key != "last_login_time" && key != "app_version")
        line += " " + key + "=" + value.ToString();
    }
  }
  EXPECT_EQ(sent["register"], "register_local-device first_login=True login_times=1 login_days=0");
  EXPECT_EQ(sent["login"], " first_login=True login_times=1 login_days=0");
  EXPECT_EQ(sent["UserSetOnce"], " device_id=kit-device channel= region=" + Device::Current().Region());
  EXPECT_EQ(sent["UserAdd"], " total_login=1");
  // `count` looks the name up without inserting it, which `operator[]` would do.
  EXPECT_EQ(sent.count("Login_1day"), 0u) << "no day has passed";
}

// A launch told before there is a profile waits for one and comes alone: the lobby's own launch brings the login.
TEST_F(AnalyticsHub, ALaunchBeforeTheProfileWaitsForItAndBringsNoLoginOfItsOwn) {
  StartHub();
  LogEvent_AppLaunched();
  // The frames give the waiting launch its chance to go out. Nothing may be sent while the profile
  // is still missing.
  RunFrames(2);
  EXPECT_EQ(SentNames(), "");
  OpenLobby("");
  RunFrames(2);
  const auto count = [this](std::string_view name) {
    return std::ranges::count(_kit.Calls, name, &AnalyticsCall::Name);
  };
  EXPECT_EQ(std::pair(count("APP_LAUNCHED"), count("login")), std::pair(2L, 1L));
}

// The day's login goes straight to Firebase; the launch waits for it with the other events.
TEST_F(AnalyticsHub, ALaterDaysLoginIsSentWhileFirebaseIsStillStarting) {
  RuntimeInit();
  _kit.Calls.clear();
  OpenLobby(R"({"FirstAccessDate": "2027-06-11T09:00:00"})");
  // Each call of this lambda empties the whole record, so the second one sees just what the
  // Firebase answer has released. Events of other services are discarded.
  const auto firebase = [this] {
    std::vector<std::string> names;
    for (const AnalyticsCall& call : std::exchange(_kit.Calls, {})) {
      if (call.Service == AnalyticsService::Firebase && call.Action == AnalyticsAction::Event)
        names.push_back(call.Name);
    }
    return names;
  };
  // This must be checked before the Firebase check is finished: at this point `Login_1day` is the
  // one Firebase event that has bypassed the queue.
  EXPECT_EQ(firebase(), std::vector<std::string>{"Login_1day"});
  _kit.FinishFirebaseCheck(AnalyticsKit::Available);
  EXPECT_THAT(firebase(), testing::Contains("APP_LAUNCHED"));
}

TEST_F(AnalyticsHub, LaunchSessionAndAccountEventsCarryTheirKeysInOrder) {
  StartPlayer(R"({"Level": 4})");
  LogEvent_AppLaunched();
  LogEvent_SessionTime("MissionGame_Main", 42);
  LogEvent_ProfileSave_LinkAcount("facebook", "fb-9");
  // The record is taken once and both ends of the text are checked, because the launch brings a
  // row of login calls between its own event and the two logged after it.
  const std::string sent = _kit.Take({"APP_VERSION"});
  const std::string common = "device_id=local-device PAY_COUNT=0 PAY_PRICE=0 IS_DEBUG=False";
  EXPECT_TRUE(sent.starts_with("APP_LAUNCHED " + common +
                               " valueToSum=2 DID_PLAYER_EVER_PAY=NO USER_LEVEL=4 CONNECTED_DAYS=0 | "))
      << sent;
  EXPECT_TRUE(sent.ends_with("SESSION_TIME " + common +
                             " valueToSum=42 WHERE=MissionGame_Main HOW_MANY_TIMES=42 DID_PLAYER_EVER_PAY=NO "
                             "USER_LEVEL=4 CONNECTED_DAYS=0 | link_acount " +
                             common + " acount_platform=facebook acount_platformId=fb-9"))
      << sent;
}

TEST_F(AnalyticsHub, AnUnreadableBuildDescriptionIsLoggedAndTheLoginGoesOn) {
  // The text is mounted before the hub starts, so that both the super properties and the later
  // login meet it.
  ContentFiles::Mount("BuildInfo.txt", "not a build description");
  StartHub();
  OpenLobby("");
  // The login's user properties are found by a key they carry, since calls that set properties may
  // have no name.
  const auto login = std::ranges::find_if(
      _kit.Calls, [](const AnalyticsCall& call) { return call.Values.Contains("last_login_time"); });
  // Ends the test if nothing was found, since the next line would dereference the end iterator.
  ASSERT_NE(login, _kit.Calls.end());
  EXPECT_EQ(login->Values.At("build_number"), ParameterValue(""));
  EXPECT_EQ(_kit.SuperProperties.At("BUILD_NUMBER"), ParameterValue(""));
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Get BuildNumber Faild: ")));
}

// Whether the launch has been reported is remembered for the process and not for a lobby, so
// composing the lobby a second time must not repeat it. `SentNames` empties the record in between,
// which keeps the first lobby's events out of the second check.
TEST_F(AnalyticsHub, OnlyTheProcesssFirstLobbyReportsTheLaunchAndTheTimeBeforeIt) {
  StartHub();
  OpenLobby("");
  const std::string first = SentNames();
  EXPECT_THAT(first, testing::HasSubstr("APP_LAUNCHED"));
  EXPECT_THAT(first, testing::HasSubstr("SESSION_TIME"));

  // Back from a kitchen, the lobby is composed again.
  OpenLobby("");
  const std::string again = SentNames();
  EXPECT_THAT(again, testing::Not(testing::HasSubstr("APP_LAUNCHED")));
  EXPECT_THAT(again, testing::Not(testing::HasSubstr("SESSION_TIME")));
}

TEST_F(AnalyticsHub, TheLobbyReportsItsStateOnceEachNewHour) {
  StartHub();
  OpenLobby("");
  // Lets the reports that come with the opening go out and then discards them, so that the count
  // below starts at zero.
  RunSeconds(2);
  SentNames();
  Clock::Advance(TimeSpan::FromHours(1));
  RunSeconds(3);
  // The values are checked before `SentNames`, which would leave this loop nothing to look at.
  for (const AnalyticsCall& call : _kit.Calls) {
    if (call.Name == "STATE_INFO") EXPECT_EQ(call.Values.At("AFTER_GROUP").ToString(), "4") << "the group that stands";
  }
  const std::string names = SentNames();
  size_t reports = 0;
  // Searching on from one character past each hit counts every occurrence. Three seconds after the
  // new hour there must be exactly one, so the report is not repeated with each frame or second.
  for (size_t at = names.find("STATE_INFO"); at != std::string::npos; at = names.find("STATE_INFO", at + 1)) ++reports;
  EXPECT_EQ(reports, 1u) << names;
}

TEST_F(AnalyticsHub, SuperPropertiesShowThePlayerOnlyAfterTheLogin) {
  struct Phone : Device {
    int StandardOffsetMinutes() const override { return -210; }
    int MemoryMegabytes() const override { return 3900; }
  };
  // The device is installed before the start because the super properties are filled from it then.
  // An offset of -210 minutes becomes -3 hours and 3900 megabytes become 3, both cut and not
  // rounded.
  Device::Install(std::make_unique<Phone>());
  StartHub();
  // A loaded profile alone is not enough: the level event below still leaves `current_level` out.
  UserProfileSaveController::Load(true);
  LogEvent_levelUP(1);
  // A reference to the kit's own dictionary, so the later checks see what each new event has put
  // there.
  const Parameters& super = _kit.SuperProperties;
  EXPECT_EQ(super.At("timezone"), ParameterValue(-3));
  EXPECT_EQ(super.At("device_ram"), ParameterValue(3));
  EXPECT_FALSE(super.Contains("current_level"));
  // The device's own keys, in their order, before anything of the player's.
  EXPECT_EQ(super.Keys(), (std::vector<std::string>{"user_platform", "event_time", "country", "timezone", "APP_VERSION",
                                                    "BUILD_NUMBER", "device_ram", "IS_DEBUG"}));
  EXPECT_EQ(super.At("user_platform"), ParameterValue(Device::Current().PlatformName()));
  EXPECT_EQ(super.At("APP_VERSION"), ParameterValue(Application::Version()));
  EXPECT_EQ(super.At("IS_DEBUG"), ParameterValue(false));
  // Every event brings its own time, with or without a player.
  Clock::Advance(TimeSpan::FromMinutes(5));
  LogEvent_levelUP(1);
  EXPECT_EQ(super.At("event_time"), ParameterValue(Clock::UtcNow()));

  // The launch brings the login, which opens the way for the player's keys. The level is changed
  // afterwards to show that the next event reads it afresh.
  LogEvent_AppLaunched();
  User().Level = 7;
  LogEvent_levelUP(7);
  EXPECT_EQ(super.At("current_level"), ParameterValue(7));
}

TEST_F(AnalyticsHub, WithoutTheKitchensTheCookingGoldComesFromTheirSave) {
  StartPlayer();
  // With no live balance the gold is parsed from the cooking save in the profile. Each `gold`
  // element gives a name and value pair, and a balance of 0 is listed too: `(A,120)(B,0)`.
  _sources.cookingGold.reset();
  const Parameters& super = _kit.SuperProperties;
  for (const auto& [save, gold] : std::vector<std::pair<std::string, std::string>>{
           {"<root><balance><gold name='A' value='120'/><gold name='B' value='0'/></balance></root>", "(A,120)(B,0)"},
           {"", ""}}) {
    User().CookSaveData = save;
    LogEvent_levelUP(1);
    EXPECT_EQ(super.At("current_cookingcoin"), ParameterValue(gold)) << save;
  }
}

TEST_F(AnalyticsHub, QuittingReportsQuestProgressOnlyFromAWholeLobby) {
  StartPlayer(R"({"Quest": {"Opened": [2], "Completed": [3, 1]}})");
  _sources.quests.clear();
  _sources.quests[1].AreaGroupKey = "A";
  _sources.quests[2].Desc = "Sweep";
  _sources.quests[2].AreaGroupKey = "A";
  _sources.quests[3].AreaGroupKey = "B";
  FrameTime::Advance(90);
  // Without the lobby's camera, or without the kitchens' balance, nothing is told, and the play is not counted off.
  OnQuit();
  EXPECT_EQ(Sent(), "");
  _sources.zoom = 4.5f;
  // Takes the balance away and keeps it, so that the camera is present and the gold is the one
  // thing missing in the second refusal.
  const auto gold = std::exchange(_sources.cookingGold, std::nullopt);
  OnQuit();
  EXPECT_EQ(Sent(), "");

  _sources.cookingGold = gold;
  // Raises the application's quit signal in place of calling `OnQuit`, which shows that the hub is
  // subscribed to it.
  Application::Quitting()();
  ASSERT_EQ(_kit.Calls.size(), 2);
  // Quest 2 is the opened one and is listed by its description and id; the completed quests 1 and
  // 3 are not. Group `A` appears once although two quests belong to it.
  EXPECT_EQ(_kit.Calls[0].Values.At("taskprogress"), ParameterValue("Sweep (2); "));
  EXPECT_EQ(_kit.Calls[0].Values.At("areaprogress"), ParameterValue("A: 3/5; B: 0/2; "));
  // All 90 seconds are still there, so the two refused quits have not used up the play time.
  EXPECT_EQ(_kit.Calls[1].Values.At("total_play_time"), ParameterValue(90));
}

TEST_F(AnalyticsHub, QuittingBeforeTheLoginReportSendsNothing) {
  StartPlayer();
  // The camera is set so that the lobby counts as whole and the login flag is the one condition
  // left to stop the report.
  _sources.zoom = 4.5f;
  // As the sink's start leaves it, before the login is reported.
  SetCanLogUserData(false);
  OnQuit();
  EXPECT_EQ(SentNames(), "");

  SetCanLogUserData(true);
  OnQuit();
  EXPECT_EQ(SentNames(), "UserSet | UserAdd");
}

TEST_F(AnalyticsHub, AFunnelStepWaitsForTheLobbyAndIsSentOnce) {
  StartHub();
  // The repeated 1150 yields one step and 1100 yields none. The waiting step goes out when the
  // lobby opens, ahead of the lobby's own `00.App_Launched`.
  ReportProgressQuestIdFinished(1150);
  ReportProgressQuestIdFinished(1150);
  ReportProgressQuestIdFinished(1100);
  RunFrames();
  EXPECT_EQ(Sent(), "");

  OpenLobby();
  std::erase_if(_kit.Calls, [](const AnalyticsCall& call) { return call.Name != "INITIAL_LAUNCH_FUNNEL"; });
  EXPECT_EQ(_kit.Take(),
            "INITIAL_LAUNCH_FUNNEL STEP=09.Quest_Finished_1150 | INITIAL_LAUNCH_FUNNEL STEP=00.App_Launched");

  ReportProgressV2(FirstProgress_V2::Loading_Resources_Finished);
  ReportProgressV2(FirstProgress_V2::Loading_Resources_Finished);
  // Each report brings a `STATE_INFO`, even the repeated one; it is the funnel event that is sent
  // just once.
  EXPECT_EQ(SentNames(), "STATE_INFO | INITIAL_LAUNCH_FUNNEL | STATE_INFO");
}

// A step is remembered with the profile: a later start that reports it again sends nothing more.
TEST_F(AnalyticsHub, AFunnelStepKeptInTheProfileIsNotSentAgainAfterARestart) {
  StartHub();
  // The stored 9 is the number that begins `09.Quest_Finished_1150`. So 1150 counts as sent, while
  // 1060, which is step 7, still goes out.
  OpenLobby(R"({"AppEventData": {"FirstProgress": [9]}})");
  std::erase_if(_kit.Calls, [](const AnalyticsCall& call) { return call.Name != "INITIAL_LAUNCH_FUNNEL"; });
  _kit.Take();
  ReportProgressQuestIdFinished(1150);
  ReportProgressQuestIdFinished(1060);
  RunFrames();
  std::erase_if(_kit.Calls, [](const AnalyticsCall& call) { return call.Name != "INITIAL_LAUNCH_FUNNEL"; });
  EXPECT_EQ(_kit.Take(), "INITIAL_LAUNCH_FUNNEL STEP=07.Quest_Finished_1060");
}

TEST_F(AnalyticsHub, MarksOnlyTheHighestSpendingMilestone) {
  StartPlayer(R"({"Level": 6})");
  // Removes the marks left by starting the player, so that the map below holds just what these
  // reports write.
  User().AppEventData->AppEventSumValues.Clear();
  // 0.99 reaches no milestone, 12.5 marks 10, the second 12.5 adds nothing, and 25 marks 20 while
  // the mark for 10 stays at 1. The level mark is also set once over the four reports.
  for (const float spent : {0.99f, 12.5f, 12.5f, 25.f}) {
    _sources.payments.TotalUSDSpent = spent;
    ReportProgressV3();
    RunFrames();
  }
  const OrderedMap<std::string, int64_t> marks{
      {"login_is_level6", 1}, {"totalrechargedollars_10", 1}, {"totalrechargedollars_20", 1}};
  EXPECT_EQ(User().AppEventData->AppEventSumValues, marks);
}

// The level is compared for equality: a player already at 7 has passed level 6 and gets no mark.
TEST_F(AnalyticsHub, OnlyLevelSixItselfIsMarked) {
  StartPlayer(R"({"Level": 7})");
  User().AppEventData->AppEventSumValues.Clear();
  ReportProgressV3();
  RunFrames();
  EXPECT_FALSE(User().AppEventData->AppEventSumValues.Contains("login_is_level6"));
}

// Keys keep the order in which they were added. The total does not fit in 32 bits and must not be
// cut, the float 0.99 must not show the digits it gains when widened to double, and a missing
// value is written as null.
TEST_F(AnalyticsHub, ADictionaryBecomesOneJsonObjectInItsOwnOrder) {
  EXPECT_EQ(ToJson({}), "{}");
  EXPECT_EQ(ToJson({{"zone", "Lobby"},
                    {"count", 3},
                    {"total", int64_t{5'000'000'000}},
                    {"price", 0.99f},
                    {"ratio", 0.5},
                    {"first", true},
                    {"at", DateTime(2027, 1, 4, 10, 30)},
                    {"none", {}},
                    {"quote", "say \"hi\""}}),
            R"({"zone":"Lobby","count":3,"total":5000000000,"price":0.99,"ratio":0.5,"first":true,)"
            R"("at":"2027-01-04T10:30:00","none":null,"quote":"say \"hi\""})");
}

namespace {
struct NetworkDevice final : Device {
  bool IsNetworkReachable() const override { return Reachable; }
  bool Reachable = false;
};
}  // namespace

TEST_F(AnalyticsHub, TheTypedKitTracksStartEndAndInstallAndSetsItsClockOnlyWithANetwork) {
  // The reference stays valid after the installation, so each pass can switch the network without
  // installing another device.
  auto& device = InstallDevice<NetworkDevice>();
  for (const bool reachable : {false, true}) {
    device.Reachable = reachable;
    // Each pass starts the hub anew, so the calls of the pass before must be dropped first.
    _kit.Calls.clear();
    RuntimeInit();
    std::string started;
    for (const AnalyticsCall& call : _kit.Calls) {
      // The start makes other calls too. Just tracking and clock setting are compared, and both
      // must go to the typed service.
      if (call.Action != AnalyticsAction::AutoTrack && call.Action != AnalyticsAction::CalibrateTime) continue;
      EXPECT_EQ(call.Service, AnalyticsService::ThinkingData);
      started += std::string(started.empty() ? "" : " | ") + std::string(EnumName(call.Action));
      for (const auto& [key, value] : call.Values) started += " " + key + "=" + value.ToString();
    }
    EXPECT_EQ(started, reachable ? "AutoTrack app_start=True app_end=True app_install=True | CalibrateTime"
                                 : "AutoTrack app_start=True app_end=True app_install=True")
        << (reachable ? "online" : "offline");
  }
}

// A zone east of Greenwich keeps its whole hours as one west of it does: toward zero.
TEST_F(AnalyticsHub, TheTimeZoneIsItsWholeHoursOnEitherSide) {
  struct Phone : Device {
    int StandardOffsetMinutes() const override { return minutes; }
    int minutes = 0;
  };
  // Halves show the direction of the cut: 330 / 60 = 5.5 gives 5, and -210 / 60 = -3.5 gives -3,
  // where rounding down would give -4.
  for (const auto& [minutes, hours] : std::vector<std::pair<int, int>>{{330, 5}, {-210, -3}, {-480, -8}, {60, 1}}) {
    // Installing hands over ownership, so each case needs a device of its own with its minutes set
    // beforehand.
    auto phone = std::make_unique<Phone>();
    phone->minutes = minutes;
    Device::Install(std::move(phone));
    SetupSuperProperties();
    EXPECT_EQ(_kit.SuperProperties.At("timezone"), ParameterValue(hours)) << minutes;
  }
}

// Once logged in, every event carries the player as the profile has them: the VIP keys from the profile's cached
// status and points, in their order after the login's id.
TEST_F(AnalyticsHub, ThePlayersKeysFollowTheLoginInOrder) {
  StartPlayer();
  _sources.payments.IsPayUser = true;
  LogEvent_AppLaunched();
  // The values are set after the launch, so they can reach the super properties only through the
  // level event that follows.
  User().Level = 5;
  User().Jewel = 12;
  User().Energy = 30;
  User().VipPoint = 300;
  User().RegAppVersion = "1.2";
  User().SubscribeVIP->CacheVipStatus = SubscribeStatus::True;
  LogEvent_levelUP(5);
  const Parameters& super = _kit.SuperProperties;
  std::string line;
  for (const auto& [key, value] : super) {
    // Keys that depend on the device, time or build are skipped. `IS_DEBUG` is kept as the last of
    // the device's keys, showing that the player's keys begin right after it.
    if (key != "user_platform" && key != "event_time" && key != "country" && key != "timezone" &&
        key != "APP_VERSION" && key != "BUILD_NUMBER" && key != "device_ram")
      line += key + "=" + value.ToString() + " ";
  }
  EXPECT_EQ(line,
            Format("IS_DEBUG=False player_id={0} current_level=5 current_cookingcoin=(Paris,130) current_jewel=12 "
                   "current_energy=30 is_pay=True reg_appversion=1.2 is_VIP=True current_VIPlevel=2 "
                   "current_VIPpoint=300 ",
                   UidController::Instance().Id()));
  // The points are unchanged, so the cached status alone decides `is_VIP`.
  User().SubscribeVIP->CacheVipStatus = SubscribeStatus::Expired;
  LogEvent_levelUP(5);
  EXPECT_EQ(super.At("is_VIP"), ParameterValue(false)) << "only a cached True is a VIP";
}

// The quit report sets the player's keys in their order, then adds the play since the last quit report.
TEST_F(AnalyticsHub, TheQuitReportSetsEveryKeyInOrderAndAddsThePlaySinceTheLastOne) {
  StartPlayer();
  LogEvent_AppLaunched();
  // Without a camera value the quit report is withheld altogether; here it also appears as
  // `camera_orthographicsize`.
  _sources.zoom = 4.5f;
  User().Level = 5;
  User().Jewel = 12;
  User().EventCoin = 6;
  User().VipPoint = 300;
  User().ProfileData->NickName = "Mo";
  User().SubscribeVIP->CacheExpireDate = DateTime(2027, 7, 1);
  User().SubscribeVIP->CacheVipStatus = SubscribeStatus::True;
  _kit.Calls.clear();
  // 90.7 seconds are reported as 90, whole seconds without rounding up. After 30 more, the second
  // report adds 30 and not 120, since the value is added to a running total.
  FrameTime::Advance(90.7);
  OnQuit();
  EXPECT_EQ(_kit.Take(), Format("UserSet current_level=5 current_cookingcoin=(Paris,130) current_jewel=12 "
                                "current_eventgem=6 is_VIP=True current_VIPlevel=2 subscription_expiration={0} "
                                "user_name=Mo vip_status=True cache_vip_status=True camera_orthographicsize=4.5 "
                                "taskprogress= areaprogress= | UserAdd total_play_time=90",
                                ParameterValue(DateTime(2027, 7, 1)).ToString()));
  FrameTime::Advance(30);
  OnQuit();
  EXPECT_EQ(_kit.Calls.back().Values.At("total_play_time"), ParameterValue(30)) << "less the play told before";
}

// The device's activation is told at each login by the kit's own device id, which keeps only the first; a ban is
// set on the player.
TEST_F(AnalyticsHub, TheActivationIsToldByTheKitsDeviceIdAndABanIsSetOnThePlayer) {
  StartPlayer();
  LogEvent_AppLaunched();
  const auto activation = std::ranges::find(_kit.Calls, "device_activiate", &AnalyticsCall::Name);
  ASSERT_NE(activation, _kit.Calls.end());
  // This check goes by the kit's `kit-device`, whereas the registration and first launch checks
  // are built from the `local-device` id.
  EXPECT_EQ(activation->CheckId, "kit-device");
  EXPECT_EQ(activation->Values.At("device_activate_time"), ParameterValue(Clock::UtcNow()));
  EXPECT_TRUE(activation->Values.Contains("PAY_COUNT")) << "with the common keys";
  _kit.Calls.clear();
  UpdateTaUserBannedStatus("Banned_By_Server");
  EXPECT_EQ(_kit.Take(), "UserSet user_status=Banned_By_Server");
}
