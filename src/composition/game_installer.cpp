#include "composition/game_installer.h"

#include "analytics/analytics_controller.h"
#include "backend/environment.h"
#include "backend/friends/nakama_friend_service.h"
#include "backend/nakama/nakama_session_api.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "boot/scene_name.h"
#include "composition/game_focus_checker.h"
#include "economy/data_load.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "events/lobby_events.h"
#include "lobby/scene/scene_game.h"
#include "platform/device.h"
#include "utils/core/disposables.h"
#include "utils/core/extensions.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/time_util.h"

REGISTER_COMPONENT(GameInstaller);
REGISTER_COMPONENT(BoardEditorInstaller);

namespace {

constexpr int NameAttempts = 3;

struct Compositions {
  bool isFirst = true;
};

}  // namespace

void GameInstaller::InstallBindings(Container& container) {
  container.Bind<SceneDisposable>().AndInterfaces();
  container.BindInstance(UserProfileSaveController::Load(true));
  container.Bind<UserProfileSaveController>().InterfacesOnly().Eager();
  container.Bind<UserProfileSaveServerController>().InterfacesOnly();
  container.Bind<GameFocusChecker>().InterfacesOnly();
  ControllerInstaller::Install(container);
  MessageBroker::Publish(ManagerInitialized{"All"});

  if (GetObject().GetScene().Name() == SceneName::GameScene && !SceneGame::Exist()) {
    if (const auto lobby = SceneGame::InstantiateSceneGame()) lobby->Init();
  }
  ReleaseUnusedAssets().Forget();
  StartReports();
  AsyncCheckUserName().Forget();
}

// Assets go with their last reference, so what the scene before left behind is free by the first frame; the memory
// it held goes back to the system then.
Task<> GameInstaller::ReleaseUnusedAssets() {
  co_await Wait::NextFrame();
  Device::Current().ReturnFreeMemory();
}

void GameInstaller::StartReports() {
  TimeUtil::IntervalHour().ThrottleFirstFrames(1).Subscribe(this, [] { AnalyticsController::LogEvent_STATE_INFO(0); });
  if (!std::exchange(Global<Compositions>().isFirst, false)) return;
  AnalyticsController::LogEvent_AppLaunched();
  AnalyticsController::LogEvent_SessionTime("Title", static_cast<int>(FrameTime::RealTime()));
}

Task<> GameInstaller::AsyncCheckUserName() {
  const std::shared_ptr<ProfileDataLocal> profile = UserData::Instance()->ProfileData;
  try {
    // The candidates are drawn at every start and at once, so that the game's random sequence depends neither on
    // when the server answers nor on whether a name was taken before.
    std::vector<std::string> candidates;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) candidates.push_back(DefaultNameGenerator::GetName());
    if (!profile->NickName.Value().empty()) candidates.clear();
    // The title screen logs in; a lobby opened without it has no server to ask.
    if (!NakamaSessionApi::Instance().IsAuthenticated()) co_return;
    for (const std::string& candidate : candidates) {
      if (!profile->NickName.Value().empty()) break;
      const auto [isAccepted, name] = co_await NakamaFriendService::Instance().CheckUserName(candidate);
      if (isAccepted) profile->SetNickName(name, true);
    }
    // Friends find the player by the tag that a friend profile brings.
    NakamaFriendService& friends = NakamaFriendService::Instance();
    if (!profile->NickName.Value().empty() && co_await friends.Authenticate() &&
        !friends.GetMyUserModel()->IsCreated()) {
      co_await friends.SetProfile(profile->NickName.Value(), 0, "");
    }
  } catch (const std::exception& error) {
    AppUtils::Error(error.what());
  }
}

void BoardEditorInstaller::InstallBindings(Container&) {
  if (GetObject().GetScene().Name() != SceneName::BoardEditor) return;
  GlobalVars::SetBoardEditor(true);
  DataLoad::InitFromResources();
}
