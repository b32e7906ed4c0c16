/*
 * Stops saving while the game is in the background and decides on return whether the local profile
 * may still be used. Depending on the time away, it resumes saving, compares the profile with the
 * cloud copy first, or reloads the title scene. Saving stays off until one of these paths clears
 * the profile, so an outdated copy isn't written over a newer one.
 */
#include "composition/game_focus_checker.h"

#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "boot/scene_name.h"
#include "engine/injection/container.h"
#include "engine/scene/application.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/profile/user_profile_assistant.h"
#include "lobby/scene/scene_game.h"
#include "utils/core/scene_load.h"
#include "utils/lobby/app_utils.h"

namespace {

void SetSaving(bool isOn) {
  UserProfileSaveController::Instance()->EnableAutoSave = isOn;
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->SetState(isOn);
}

}  // namespace

GameFocusChecker::GameFocusChecker(Container& container)
    : _indicator(container.TryResolve<IIndicator>()), _userData(container.Resolve<UserData>()) {}

void GameFocusChecker::Initialize() {
  _listening = Application::PauseChanged().Add(this, [this](bool pause) { OnApplicationPause(pause); });
}

void GameFocusChecker::Dispose() { Application::PauseChanged().Remove(_listening); }

void GameFocusChecker::OnApplicationPause(bool pause) {
  if (pause) {
    _back = Clock::Now();
    return SetSaving(false);
  }
  if (!_back) return;
  // Emptying _back marks the game as being in front again, which CheckCloud relies on.
  const TimeSpan away = Clock::Now() - *std::exchange(_back, std::nullopt);
  // A check that is still under way has the last word.
  if (_isChecking) return;
  // Both limits are strict: 2 minutes away resumes saving, 3 minutes up to exactly 4 hours checks
  // the cloud, and more goes to the title.
  if (away > TimeWaitTitle) {
    MoveToTitle().Forget();
  } else if (away < TimeSkip) {
    SetSaving(true);
  } else {
    CheckCloud().Forget();
  }
}

Task<> GameFocusChecker::CheckCloud() {
  bool isLatest = false;
  _isChecking = true;
  try {
    isLatest = co_await IsLatestLocalData();
  } catch (const std::exception& error) {
    // isLatest is still false here, so a failed check leads to the title.
    AppUtils::LogException(error);
  }
  _isChecking = false;
  if (!isLatest) {
    // If the game was paused again during the check, saving stays off and the next return decides.
    co_await MoveToTitle();
  } else if (!_back) {
    SetSaving(true);
  }
}

Task<bool> GameFocusChecker::IsLatestLocalData() {
  if (UidController::Instance().EmptyId()) co_return true;
  const ScopeLockIndicator busy(_indicator);
  const std::optional<SavePacket> packet = co_await NakamaStorageApi::Instance().Download();
  const CloudSave save = packet ? NakamaStorageApi::ParseUserData(*packet) : CloudSave();
  // No cloud save means nothing newer exists; any other status but Found counts as not latest.
  if (save.Status != CloudSave::State::Found) co_return save.Status == CloudSave::State::None;
  const std::shared_ptr<UserData> cloud = UserProfileSaveController::Load(save.ProfileJson);
  co_return cloud&& UserProfileAssistant::LocalIsLatest(*_userData, cloud.get());
}

Task<> GameFocusChecker::MoveToTitle() {
  // Stops listening first, so a further pause can't start a second check or move.
  Dispose();
  const ScopeLockIndicator busy(_indicator);
  const auto loading = SceneLoad::LoadSceneAsync(SceneName::StartScene);
  co_await Wait::All({loading, Wait::Seconds(1)});
  co_await SceneGame::DestroySelf();
  loading.Result()->AllowActivation();
}
