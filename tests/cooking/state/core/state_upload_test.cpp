#include <gtest/gtest.h>

#include <algorithm>

#include "backend/nakama/nakama_session_api.h"
#include "base/json.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/social/controller_social.h"
#include "events/app_events.h"
#include "framework/context/service_settings.h"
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

  _http.Answer("/states?", {.Status = 200, .Body = R"({"state_ver": "7"})"});
  EXPECT_TRUE(Upload().IsSuccess);
  _http.Answer("/states?", {.Status = 200, .Body = R"({"state_ver": "7&x"})"});
  EXPECT_TRUE(Upload().IsSuccess);
  EXPECT_TRUE(LastUrl().ends_with("&state_ver=7")) << LastUrl();
  Upload();
  EXPECT_TRUE(LastUrl().ends_with("&state_ver=7%26x")) << LastUrl();
  EXPECT_EQ(_http.Requests.back().TimeoutSeconds, Controller_Download::TimeoutSeconds);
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

}  // namespace
