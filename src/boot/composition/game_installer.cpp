/*
 * Fills the lobby's container in a fixed order: profile and savers, then the registered
 * controllers, then the announcement that they are bound. Only after that does it create a missing
 * lobby scene object, start the reports and launch the name check, which runs on without being
 * awaited. The board editor's installer acts in its own scene alone.
 */
#include "boot/composition/game_installer.h"

#include "analytics/analytics_controller.h"
#include "backend/environment.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/unbuilt.h"
#include "boot/composition/lobby_bindings.h"
#include "boot/profile/game_focus_checker.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "boot/scene_name.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "lobby/data/data_load.h"
#include "lobby/scene/scene_game.h"
#include "utils/core/disposables.h"
#include "utils/core/extensions.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/time_util.h"

REGISTER_COMPONENT(GameInstaller);
REGISTER_COMPONENT(BoardEditorInstaller);

namespace {

constexpr int NameAttempts = 3;

// Kept as a global, so the flag outlasts a single installer.
struct Compositions {
  bool isFirst = true;
};

/// Whether the name may be used, and the form in which it may.
Task<std::pair<bool, std::string>> CheckUserName(std::string) {
  UNBUILT("friends: NakamaFriendService::CheckUserName");
  co_return std::pair(false, std::string());
}

}  // namespace

void GameInstaller::InstallBindings(Container& container) {
  container.Bind<SceneDisposable>().AndInterfaces();
  container.BindInstance(UserProfileSaveController::Load(true));
  container.Bind<UserProfileSaveController>().InterfacesOnly().Eager();
  container.Bind<UserProfileSaveServerController>().InterfacesOnly();
  container.Bind<GameFocusChecker>().InterfacesOnly();
  ControllerInstaller::Install(container);
  MessageBroker::Publish(ManagerInitialized{"All"});

  // Covers a game scene that has no `SceneGame` yet; an existing one is left as it is.
  if (GetObject().GetScene().Name() == SceneName::GameScene && !SceneGame::Exist()) {
    if (const auto lobby = SceneGame::InstantiateSceneGame()) lobby->Init();
  }
  StartReports();
  AsyncCheckUserName().Forget();
}

void GameInstaller::StartReports() {
  TimeUtil::IntervalHour().ThrottleFirstFrames(1).Subscribe(this, [] { AnalyticsController::LogEvent_STATE_INFO(0); });
  // `exchange` returns true for the first installer and false afterwards, so the launch reports go
  // out once, while the hourly subscription above is made for each installer.
  if (!std::exchange(Global<Compositions>().isFirst, false)) return;
  AnalyticsController::LogEvent_AppLaunched();
  // The cast drops the fraction: 12.7 is reported as 12.
  AnalyticsController::LogEvent_SessionTime("Title", static_cast<int>(FrameTime::RealTime()));
}

Task<> GameInstaller::AsyncCheckUserName() {
  // The shared pointer keeps this profile alive across the waits below.
  const std::shared_ptr<ProfileDataLocal> profile = UserData::Instance()->ProfileData;
  try {
    // The nickname is read again before each attempt, so one set during a wait ends the loop and
    // is not overwritten by a further attempt.
    for (int attempt = 0; attempt < NameAttempts && profile->NickName.Value().empty(); ++attempt) {
      const auto [isAccepted, name] = co_await CheckUserName(DefaultNameGenerator::GetName());
      if (isAccepted) profile->SetNickName(name, true);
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
