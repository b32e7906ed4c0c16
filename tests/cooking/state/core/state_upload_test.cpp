#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/nakama/nakama_session_api.h"
#include "base/format.h"
#include "base/json.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/app_events.h"
#include "events/social_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "support/cooking_test.h"

namespace {

/// A scene in which no upload may start, as the loading scene or a kitchen.
class BusyStarter final : public Starter<BusyStarter> {
  SceneTypes GetSceneType() const override { return SceneTypes::Loading; }
};
REGISTER_COMPONENT(BusyStarter);

class StateUpload : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    StartCooking();
    Controller_Social::Instance()->TryLogin({});
    // Uploads go with the file form of the state, which the standalone start writes.
    FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false),
                                "<root client=\"10000\" version=\"7\">\n  <progress/>\n</root>");
  }
  static Controller_Download& Download() { return *Controller_Download::Instance(); }
  /// Uploads and waits for the answer.
  static Download_SaveUploaded Upload() {
    std::optional<Download_SaveUploaded> result;
    EXPECT_TRUE(Download().SaveUpload([&](const Download_SaveUploaded& e) { result = e; }));
    for (int frame = 0; frame < 60 && !result; ++frame) RunFrames();
    EXPECT_TRUE(result);
    return result.value_or(Download_SaveUploaded());
  }
  std::string LastUrl() const {
    for (size_t i = _http.Requests.size(); i-- > 0;) {
      if (_http.Requests[i].Url.find("/states?") != std::string::npos) return _http.Requests[i].Url;
    }
    return {};
  }
};

TEST_F(StateUpload, TheServersVersionGoesWithTheNextUploadAndEveryValueIsEscaped) {
  Controller_Social::Instance()->OverrideUserId("a&b=c d");
  EXPECT_TRUE(Upload().IsSuccess);
  EXPECT_NE(LastUrl().find("&user_id=a%26b%3Dc%20d"), std::string::npos) << LastUrl();
  EXPECT_EQ(_http.Requests.back().Body,
            ToJson(Base64::Encode("<root client=\"10000\" version=\"7\"><progress/></root>")));
  EXPECT_EQ(LastUrl().find("state_ver"), std::string::npos);
  EXPECT_EQ(Download().LastSaveVersion(), "1");
  EXPECT_FALSE(Download().UserCode().empty());

  // A reply without a code keeps the one given before and tells nothing.
  const std::string code = Download().UserCode();
  int told = 0;
  const ListenerToken token =
      EventManager::Subscribe<Social_UserCodeReceived>(this, [&](const Social_UserCodeReceived&) { ++told; });
  _http.Answer("/states?", {.Status = 200, .Body = R"({"state_ver": "7"})"});
  EXPECT_TRUE(Upload().IsSuccess);
  EventManager::Unsubscribe<Social_UserCodeReceived>(token);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(Download().UserCode(), code);
  _http.Answer("/states?", {.Status = 200, .Body = R"({"state_ver": "7&x"})"});
  EXPECT_TRUE(Upload().IsSuccess);
  EXPECT_TRUE(LastUrl().ends_with("&state_ver=7")) << LastUrl();
  Upload();
  EXPECT_TRUE(LastUrl().ends_with("&state_ver=7%26x")) << LastUrl();
  EXPECT_EQ(_http.Requests.back().TimeoutSeconds, Controller_Download::TimeoutSeconds);
}

// An answer that the server's copy is already this one is a success too; a server error is none and says so.
TEST_F(StateUpload, ANotModifiedAnswerIsASuccessAndAServerErrorIsNot) {
  _http.Answer("/states?", {.Status = 304, .Body = ""});
  EXPECT_TRUE(Upload().IsSuccess);
  EXPECT_GT(Download().LastSaveUploadTime(), 0);
  _http.Answer("/states?", {.Status = 500, .Body = "down"});
  EXPECT_FALSE(Upload().IsSuccess);
  EXPECT_EQ(Download().LastSaveUploadTime(), 0);
  EXPECT_THAT(TakeErrors(),
              testing::Contains(testing::HasSubstr("Controller_Download.OnSaveRequestDone() Incorrect response")));
}

// The device's id alone names no player: signed out, nothing goes up; and never two uploads at once.
TEST_F(StateUpload, OnlyASignedInPlayerUploadsAndOneAtATime) {
  const auto uploads = [this] {
    return std::ranges::count_if(
        _http.Requests, [](const HttpRequest& request) { return request.Url.find("/states?") != std::string::npos; });
  };
  Controller_Social::Instance()->TryLogout();
  ASSERT_FALSE(Controller_Social::Instance()->CurrentUser().RaveId.empty());
  EXPECT_FALSE(Download().SaveUpload([](const Download_SaveUploaded&) { FAIL() << "nothing was sent"; }));
  EXPECT_FALSE(Download().EnqueueUpload());
  RunFrames(30);
  EXPECT_EQ(uploads(), 0);

  Controller_Social::Instance()->TryLogin({});
  int answers = 0;
  EXPECT_TRUE(Download().SaveUpload([&](const Download_SaveUploaded&) { ++answers; }));
  EXPECT_TRUE(Download().IsSaveUploading());
  EXPECT_FALSE(Download().SaveUpload([](const Download_SaveUploaded&) { FAIL() << "one is in flight"; }));
  RunFrames(60);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(uploads(), 1);
}

// A failure is the player's first only until an upload has once gone through on this device, or once it was shown.
TEST_F(StateUpload, AFailedUploadIsAFirstFailureUntilOneSucceedsOrItWasShown) {
  _http.Answer("/states?", {.Status = 500});
  Download_SaveUploaded failed = Upload();
  EXPECT_FALSE(failed.IsSuccess);
  EXPECT_TRUE(failed.IsFirstFail);
  EXPECT_TRUE(Upload().IsFirstFail) << "not shown yet";
  Download().MarkFirstFailAppeared();
  EXPECT_FALSE(Upload().IsFirstFail);

  StartCooking();
  Controller_Social::Instance()->TryLogin({});
  FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false), "<root client=\"10000\" version=\"7\"/>");
  _http.ClearAnswers();
  EXPECT_TRUE(Upload().IsSuccess);
  EXPECT_GT(Download().LastSaveUploadTime(), 0);
  _http.Answer("/states?", {.Status = 500});
  // The upload's own caller hears the answer before anyone else does.
  std::vector<std::string> heard;
  const ListenerToken token = EventManager::Subscribe<Download_SaveUploaded>(
      this, [&](const Download_SaveUploaded&) { heard.emplace_back("event"); });
  ASSERT_TRUE(Download().SaveUpload([&](const Download_SaveUploaded& e) {
    heard.emplace_back("caller");
    failed = e;
  }));
  RunFrames(30);
  EventManager::Unsubscribe<Download_SaveUploaded>(token);
  EXPECT_EQ(heard, (std::vector<std::string>{"caller", "event"}));
  EXPECT_FALSE(failed.IsFirstFail);
  EXPECT_EQ(Download().LastSaveUploadTime(), 0) << "a failure forgets the last good upload";
  TakeErrors();
}

TEST_F(StateUpload, AnUnreadableStateFileUploadsNothing) {
  FileSystem::Current().Delete(Serializer_Game_State::GetStatePath(false));
  const int before = static_cast<int>(_http.Requests.size());
  EXPECT_FALSE(Download().SaveUpload([](const Download_SaveUploaded&) { FAIL() << "nothing was sent"; }));
  RunFrames(5);
  EXPECT_EQ(static_cast<int>(_http.Requests.size()), before);
}

// Another device's newer copy on the server: this one, not past the first level, takes the server's.
TEST_F(StateUpload, ACopyOnTheServerThatThisDeviceNeverSawIsAConflict) {
  FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false),
                              R"(<root client="10000" version="7"><download last_save_version="9"/></root>)");
  EXPECT_TRUE(Upload().IsSuccess);
  Download().ResetConflictedState("");
  const Download_SaveUploaded result = Upload();
  EXPECT_FALSE(result.IsSuccess);
  EXPECT_TRUE(result.HasConflict);
  EXPECT_TRUE(result.NewDevice);
  EXPECT_TRUE(Download().HasConflictedState());
  EXPECT_EQ(Download().ConflictedStateVer(), "1");
  EXPECT_NE(Download().ConflictedState().find(R"(last_save_version="9")"), std::string::npos);

  // The player takes the server's copy; the next upload names its version.
  Download().ResetConflictedState(Download().ConflictedStateVer());
  EXPECT_TRUE(Upload().IsSuccess);
  EXPECT_TRUE(LastUrl().ends_with("&state_ver=1")) << LastUrl();
}

// A code missing from the loaded state is taken from the stored document; a code of its own is kept.
TEST_F(StateUpload, AnEmptyUserCodeIsTakenFromTheStoredState) {
  FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false),
                              R"(<root client="10000" version="7"><download user_code="Q7X"/></root>)");
  const XmlDocument none = XmlDocument::Parse("<root/>"), own = XmlDocument::Parse(R"(<root user_code="K2"/>)");
  Download().Load(none.Root());
  ASSERT_EQ(Download().UserCode(), "");
  Download().PostLoad();
  EXPECT_EQ(Download().UserCode(), "Q7X");
  Download().Load(own.Root());
  Download().PostLoad();
  EXPECT_EQ(Download().UserCode(), "K2") << "a code of its own is kept";
}

// After the start screen's reset, the fresh start goes over the server's copy once, without a comparison.
TEST_F(StateUpload, ASkippedConflictOverwritesTheServersCopyOnce) {
  Controller_Social::Instance()->OverrideUserId("reset-player");
  const std::string theirs = R"(<root client="10000" version="7"><download last_save_version="9"/></root>)";
  Download().SkipConflict = true;
  for (const bool skipped : {true, false}) {
    SCOPED_TRACE(skipped);
    _http.Services.Store().Execute("INSERT OR REPLACE INTO cooking_states VALUES ('reset-player', ?, 4, 'AB12', '')",
                                   {Base64::Encode(theirs)});
    Download().ResetConflictedState("");
    const Download_SaveUploaded result = Upload();
    EXPECT_EQ(result.IsSuccess, skipped);
    EXPECT_EQ(result.HasConflict, !skipped) << "a new device takes the server's copy";
    EXPECT_EQ(Download().HasConflictedState(), !skipped);
    EXPECT_FALSE(Download().SkipConflict);
  }
}

// A server's copy that names the version this device last had is an upload of ours: it is overwritten unasked.
TEST_F(StateUpload, AConflictingCopyThatNamesOurVersionIsOverwritten) {
  Controller_Social::Instance()->OverrideUserId("same-player");
  _http.Services.Store().Execute(
      "INSERT INTO cooking_states VALUES ('same-player', ?, 4, 'AB12', '')",
      {Base64::Encode(R"(<root client="10000" version="7"><download last_save_version="9"/></root>)")});
  Download().ResetConflictedState("9");
  const Download_SaveUploaded result = Upload();
  EXPECT_TRUE(result.IsSuccess);
  EXPECT_FALSE(result.HasConflict) << "not taken for another device's";
  EXPECT_FALSE(Download().HasConflictedState());
  EXPECT_TRUE(LastUrl().ends_with("&state_ver=4")) << LastUrl();
}

// A server that puts the state in its answer as raw XML rather than Base64 is understood all the same.
TEST_F(StateUpload, AConflictWhoseStateIsRawXmlIsReadAsOneInBase64) {
  _http.Answer("/states?", {.Status = 409,
                            .Body = R"({"state":"<root client='10000' version='7'><download last_save_version='9'/>)"
                                    R"(</root>","state_ver":"3"})"});
  const Download_SaveUploaded result = Upload();
  EXPECT_TRUE(result.HasConflict);
  EXPECT_EQ(Download().ConflictedStateVer(), "3");
  EXPECT_NE(Download().ConflictedState().find("last_save_version='9'"), std::string::npos)
      << Download().ConflictedState();
}

// The id alone proves nothing: a player signed in elsewhere who names it is refused, and the state stays as it was.
TEST_F(StateUpload, AUserIdBelongsToThePlayerWhoFirstUploadedForIt) {
  Controller_Social::Instance()->OverrideUserId("shared-id");
  EXPECT_TRUE(Upload().IsSuccess);
  Database& store = _http.Services.Store();
  const auto version = [&] {
    return store.QueryRow("SELECT version FROM cooking_states WHERE user_id = 'shared-id'")->front().Integer();
  };
  ASSERT_EQ(version(), 1);

  NakamaSessionApi::Instance().Invalidate();
  ServiceSettings::Current().Override(R"({"player_udid": "another-device-0001"})");
  const Download_SaveUploaded refused = Upload();
  EXPECT_FALSE(refused.IsSuccess);
  EXPECT_FALSE(refused.HasConflict);
  EXPECT_EQ(version(), 1);
  TakeErrors();
}

TEST_F(StateUpload, AMapUploadsAtOnceAndThenNotBeforeTheInterval) {
  const auto uploads = [this] {
    return std::ranges::count_if(
        _http.Requests, [](const HttpRequest& request) { return request.Url.find("/states?") != std::string::npos; });
  };
  State().SaveAndUploadIfAllowedByTime();
  RunFrames(30);
  EXPECT_EQ(uploads(), 1);
  State().SaveAndUploadIfAllowedByTime();
  RunFrames(30);
  EXPECT_EQ(uploads(), 1);

  RunSeconds(Controller_Defs::Instance()->Common().SaveUploadInterval);
  State().SaveAndUploadIfAllowedByTime();
  RunFrames(30);
  EXPECT_EQ(uploads(), 2);
}

TEST_F(StateUpload, AnEnqueuedUploadWaitsForTheMapOrTheStartScene) {
  const auto uploads = [this] {
    return std::ranges::count_if(
        _http.Requests, [](const HttpRequest& request) { return request.Url.find("/states?") != std::string::npos; });
  };
  TestStarter::Instance()->GetObject().DestroyNow();
  SceneObject::Create("Busy")->AddComponent<BusyStarter>();
  RunFrames(2);
  EXPECT_TRUE(Download().EnqueueUpload());
  RunFrames(30);
  EXPECT_EQ(uploads(), 0);

  BusyStarter::Instance()->GetObject().DestroyNow();
  AddStarter();
  RunFrames(30);
  EXPECT_EQ(uploads(), 1);
}

/// A player past the first level meets another device's copy on the server: the two are compared.
class StateConflict : public CookingTest {
 protected:
  static Controller_Download& Download() { return *Controller_Download::Instance(); }
  static std::string Progress(int level) {
    std::string attributes;
    for (const char* prefix : {"", "finish_", "unlocked_max_", "started_max_"}) {
      attributes += Format(R"( {0}city="NewYork" {0}region="0" {0}level="{1}")", prefix, level);
    }
    return "<progress" + attributes + R"( finish_sublevel="0"/>)";
  }
  static std::string Statistics(int attempts, int seconds) {
    return Format(R"(<statistics total_attempts="{0}" time_in_game="{1}"/>)", attempts, seconds);
  }
};

TEST_F(StateConflict, TheServersCopyWinsOnlyWhereItIsAhead) {
  const std::string local = Progress(3) + Statistics(20, 5000);
  struct Case {
    std::string Name, Root, Body;
    bool ServerWins;
  };
  const Case cases[] = {
      {"further", R"(client="10000" version="7")", Progress(5) + Statistics(20, 5000), true},
      {"behind", R"(client="10000" version="7")", Progress(2) + Statistics(90, 9000), false},
      {"more purchases", R"(client="10000" version="7")",
       Progress(3) + R"(<purchases><purchase name="spoons" count="2"/></purchases>)" + Statistics(2, 10), true},
      {"more attempts", R"(client="10000" version="7")", Progress(3) + Statistics(21, 10), true},
      {"fewer attempts", R"(client="10000" version="7")", Progress(3) + Statistics(19, 9000), false},
      {"longer", R"(client="10000" version="7")", Progress(3) + Statistics(20, 5600), true},
      {"shorter", R"(client="10000" version="7")", Progress(3) + Statistics(20, 4400), false},
      {"the same", R"(client="10000" version="7")", Progress(3) + Statistics(20, 5000), false},
      {"changed elsewhere", R"(client="10000" version="7" changed_externally="true")", Progress(2), true},
      {"no client", R"(client="0" version="7")", Progress(5), true},
  };
  int player = 0;
  for (const Case& c : cases) {
    const std::string state = R"(<root client="10000" version="7">)" + local + "</root>";
    StartCooking(R"({"CookSaveData":)" + ToJson(state) + "}");
    FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false), state);
    ASSERT_TRUE(State().IsStateDirty()) << c.Name;
    Controller_Social::Instance()->TryLogin({});
    const std::string id = Format("player-{0}", ++player);
    Controller_Social::Instance()->OverrideUserId(id);
    const std::string theirs = "<root " + c.Root + R"(><download last_save_version="9"/>)" + c.Body + "</root>";
    _http.Services.Store().Execute(Format("INSERT INTO cooking_states VALUES ('{0}', ?, 4, 'AB12', '')", id),
                                   {Base64::Encode(theirs)});

    std::optional<Download_SaveUploaded> result;
    ASSERT_TRUE(Download().SaveUpload([&](const Download_SaveUploaded& e) { result = e; })) << c.Name;
    for (int frame = 0; frame < 60 && !result; ++frame) RunFrames();
    ASSERT_TRUE(result) << c.Name;
    EXPECT_FALSE(result->NewDevice) << c.Name;
    // The local copy wins by overwriting the server's, whose version it then names.
    EXPECT_EQ(result->HasConflict, c.ServerWins) << c.Name;
    EXPECT_EQ(result->IsSuccess, !c.ServerWins) << c.Name;
    EXPECT_EQ(Download().HasConflictedState(), c.ServerWins) << c.Name;
    EXPECT_EQ(Controller_Progress::Instance()->MaxLevelId(), LevelId("NewYork", 0, 3)) << c.Name;
  }
  // A copy that names no client is never taken: the start screen asks for an update instead.
  EXPECT_TRUE(Download().IsConflictFromFuture());
  EXPECT_FALSE(Download().CheckAndResetSelectServerState());
}

}  // namespace

namespace {

/// The lobby's scene, whose map starter hears how the uploads end.
class StateUploadOnMap : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunSeconds(3);
    Controller_Social::Instance()->TryLogin({});
    FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false),
                                "<root client=\"10000\" version=\"7\">\n  <progress/>\n</root>");
  }
  static bool FirstFailure() {
    std::optional<Download_SaveUploaded> result;
    EXPECT_TRUE(Controller_Download::Instance()->SaveUpload([&](const Download_SaveUploaded& e) { result = e; }));
    for (int frame = 0; frame < 60 && !result; ++frame) RunFrames();
    return result && result->IsFirstFail;
  }
};

// The map shows a first failure only outside a lesson; one met during a lesson is still a first failure next time.
TEST_F(StateUploadOnMap, AFirstFailureMetDuringALessonIsStillTheFirstNextTime) {
  ASSERT_TRUE(MapStarter::Instance());
  _http.Answer("/states?", {.Status = 500});
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.TryBeginTutorial("FixTask", 0));
  EXPECT_TRUE(FirstFailure());
  EXPECT_TRUE(FirstFailure()) << "not shown during the lesson";
  lessons.FinishTutorial("FixTask");
  ASSERT_FALSE(lessons.IsTutorialActive());
  EXPECT_TRUE(FirstFailure());
  EXPECT_FALSE(FirstFailure()) << "shown once the lesson was over";
  TakeErrors();
}

// A copy on the server that wins over this one sends the map back to the start, where it is taken up; a lesson on
// the way holds that back.
TEST_F(StateUploadOnMap, AWinningServerCopySendsTheMapBackToTheStart) {
  ASSERT_TRUE(MapStarter::Instance());
  const std::string scene = Scenes::Active().Name();
  Controller_Social::Instance()->OverrideUserId("player-elsewhere");
  const std::string theirs =
      R"(<root client="10000" version="7" changed_externally="true">)"
      R"(<download last_save_version="9"/><progress city="NewYork" region="0" level="2"/></root>)";
  _http.Services.Store().Execute("INSERT INTO cooking_states VALUES ('player-elsewhere', ?, 4, 'AB12', '')",
                                 {Base64::Encode(theirs)});
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.TryBeginTutorial("FixTask", 0));
  std::optional<Download_SaveUploaded> result;
  ASSERT_TRUE(Controller_Download::Instance()->SaveUpload([&](const Download_SaveUploaded& e) { result = e; }));
  for (int frame = 0; frame < 60 && !result; ++frame) RunFrames();
  ASSERT_TRUE(result && result->HasConflict);
  ASSERT_TRUE(Controller_Download::Instance()->HasConflictedState());
  RunSeconds(2);
  EXPECT_EQ(Scenes::Active().Name(), scene) << "not during a lesson";
  lessons.FinishTutorial("FixTask");
  for (int frame = 0; frame < 600 && Scenes::Active().Name() == scene; ++frame) RunFrames();
  EXPECT_NE(Scenes::Active().Name(), scene);
  TakeErrors();
}

}  // namespace
