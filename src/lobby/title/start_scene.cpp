/*
 * Runs the boot as one coroutine, Process, which takes its main steps in turn: sign-in, version
 * and tables, choice of the profile, loading of the game scene, gates, downloads and prelude. The
 * new scene is loaded early but let in only by the last lines, so a step that waits on Forever
 * keeps the player on the title. Login hands its choice over through Keep, which fills _userData
 * for DownloadAssets; the field stays null when nothing was decided.
 */
#include "lobby/title/start_scene.h"

#include "analytics/analytics_controller.h"
#include "backend/channel/packets.h"
#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/scene_name.h"
#include "boot/title/title_views.h"
#include "boot/title/user_profile_select_popup.h"
#include "cooking/state/core/context_cooking.h"
#include "economy/data_load.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/logger.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/delivery/download_popups.h"
#include "lobby/delivery/i2_loader.h"
#include "lobby/mail/mail_box_controller.h"
#include "lobby/profile/user_profile_assistant.h"
#include "lobby/scene/scene_game.h"
#include "lobby/title/develop_account.h"
#include "lobby/title/loading_progress_slider_view.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "utils/core/scene_load.h"
#include "views/view_preload.h"

REGISTER_COMPONENT(StartScene);

namespace {

constexpr const char* LanguageKey = "Localize";
constexpr double ConfigsWaitSeconds = 5;

/// Ends only with the object that awaits it.
Task<> Forever() {
  return Wait::Until([] { return false; });
}

Task<> GetMails() {
  // Process starts this without waiting, so a slow reply does not hold up the boot.
  MailBoxController::SetMailList(co_await NetWorkController::AsyncPost<GetMailsResponse>(GetMailsRequest()));
}

void ApplyLanguageOf(const UserData& profile) {
  const std::string& language = profile.Settings->SelectedLanguage;
  if (language.empty()) return I2Loader::LoadAsync(Localization::Language(), true).Forget();
  // Loaded before it is chosen, as a language of its own bundle has no texts until then.
  I2Loader::Load(language, true);
  Localization::SetLanguage(language);
  // Process reads this back at the next start, before the profile is known.
  KeyValueStore::Preferences().SetString(LanguageKey, Localization::Language());
  KeyValueStore::Preferences().Flush();
}

/// Without a network there are none to wait for.
bool IsWaitingForConfigs() {
  return Device::Current().IsNetworkReachable() &&
         !Context_Cooking::Instance().ConfigsLoader->IsNewestConfigsDownload();
}

/// The end of the boot, which outlives the title scene. If the configurations are late, nothing is reported.
Task<> Finish(Ref<LoadingProgressSliderView> loading) {
  using namespace AnalyticsController;
  const double limit = FrameTime::Now(TimeMode::Scaled) + ConfigsWaitSeconds;
  do {
    co_await Wait::NextFrame();
    if (FrameTime::Now(TimeMode::Scaled) > limit) co_return;
  } while (IsWaitingForConfigs());
  if (loading) loading->OnDownloadComplete();
  ReportProgressV3();
  ReportProgress(FirstProgress::Loading_Resources_Finished);
  ReportProgressV2(FirstProgress_V2::Loading_Resources_Finished);
}

}  // namespace

void StartScene::Describe(Fields& f) {
  f("UpdatePopup", _update).Required();
  f("SaveChoice", _userDataDiff).Required();
  f("Permission", _applePermission).Required();
  f("Download", _downloadPopup).Required();
  f("Loading", _loading).Required();
  f("Banned", _bannedPopup).Required();
  f("DeleteAccount", _gameLeavePopup).Required();
  f("Prelude", _videoPlayerPopup).Required();
  f("Music", _music);
}

void StartScene::OnStart() {
  if (_music && UserProfileSaveController::Load(false)->Settings->OptionBGM.Value()) _music->Play();
  Process().Forget();
}

Task<> StartScene::Process() {
  // The cloud may have moved on since an earlier boot of this process compared with it.
  NakamaStorageApi::Instance().ForgetReconciliation();
  DeltaTimeLogger steps("StartScene");
  AnalyticsController::LogAppEvent_FirstLaunch();
  co_await Advance(0);
  if (const std::string language = KeyValueStore::Preferences().GetString(LanguageKey); !language.empty()) {
    Localization::SetLanguage(language);
  }
  co_await Advance(0.05f);
  co_await Advance(0.3f);

  NakamaSessionApi& server = NakamaSessionApi::Instance();
  // A failed sign-in does not end the boot: it only skips the account id and Login, and the later
  // steps work with the profile on the device.
  const bool success = co_await server.Authenticate();
  if (success) UidController::Instance().SetId(server.Account()->User.Id);
  steps.Check("Authenticate");
  co_await VersionCheckAndTable();
  steps.Check("VersionCheckAndTable");
  co_await Wait::NextFrame();
  co_await Advance(0.7f);
  if (success) co_await Login();
  steps.Check("Login");
  co_await Wait::NextFrame();
  co_await Advance(0.8f);

  if (Device::Current().IsNetworkReachable()) Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  // The operation is kept, as its result is needed at the end to let the scene in. The wait below
  // takes at least MinLoadDuration, however fast the loading is.
  const auto loadScene = LoadGameScene();
  co_await Wait::All(
      {loadScene, Wait::Seconds(MinLoadDuration), SceneGame::AsyncLoadSceneGame(), ViewPreload::LoadAhead()});
  steps.Check("LoadGameScene");
  co_await Wait::NextFrame();
  GetMails().Forget();
  co_await Advance(0.9f);

  // The gates read the stored profile, so they come after Login, which may have replaced it with
  // the cloud's. A gate that refuses never returns, and those behind it are not asked.
  for (const auto gate :
       {&StartScene::CheckUserSaveVersion, &StartScene::CheckUserGameVersion, &StartScene::CheckUserIsBanned}) {
    co_await (this->*gate)();
    co_await Wait::NextFrame();
  }
  steps.Check("CheckUser");
  co_await _applePermission->CheckAndShow();
  co_await DownloadAssets();
  steps.Check("DownloadAssets");
  co_await ShowVideoIfNeed();
  loadScene.Result()->AllowActivation();
  Finish(_loading).Forget();
}

Task<> StartScene::Advance(float progress) {
  _loading->OnDownloadProgress(progress);
  return Wait::NextFrame();
}

Task<> StartScene::VersionCheckAndTable() {
  co_await Wait::NextFrame();
  const auto reply = co_await NetWorkController::AsyncPost<VersionResponse>(VersionRequest(""));
  // The tables are set up even when the reply failed, as the boot goes on either way; only the
  // update check is skipped then.
  co_await DataLoad::InitFromWeb(reply.Result() ? ToText(reply.SpecVersion) : "");
  if (!reply.Result()) co_return;
  const VersionCheckResult result = reply.GetVersionCheckResult(GlobalVars::VersionNumber());
  if (result == VersionCheckResult::ForceUpdate) co_await RequireUpdate();
  if (result == VersionCheckResult::OfferUpdate) {
    ShowUpdate(false);
    // An offer holds the boot just until the popup is hidden, whereas a forced update never comes
    // back.
    co_await _update->IsHiden().Where([](bool isHidden) { return isHidden; });
  }
}

// Every early return leaves the cloud unreconciled, so that nothing is uploaded over a save that nobody has seen.
Task<> StartScene::Login() {
  co_await Wait::NextFrame();
  AnalyticsController::LogAdjustEvent(
      AnalyticsController::AdjustToken(AnalyticsController::AdjustMoment::LoginStarted));
  const CloudSave save = co_await NakamaStorageApi::Instance().LoadUserData();
  if (save.Status != CloudSave::State::Found) co_return;
  const Profile cloud = UserProfileSaveController::Load(save.ProfileJson);
  if (!cloud) co_return;
  // Without a save on the device a new profile stands in for the local one, and the popup is shown
  // in its first-time form.
  if (!UserProfileSaveController::ExistSaveData()) {
    co_return co_await UserDataDiff(UserProfileSaveController::InitUserData(), cloud, true);
  }
  const Profile local = UserProfileSaveController::Load(false);
  const auto [picked, isCertain] = UserProfileAssistant::LatestComparison(local, cloud);
  if (DevelopAccount::UnloadServerData()) co_return;
  if (!isCertain) co_return co_await UserDataDiff(local, cloud, false);
  // The pointers are compared, not the contents: the device's own profile is already stored and
  // needs no second save.
  Keep(picked, picked != local);
}

Task<> StartScene::UserDataDiff(Profile localData, Profile serverData, bool initData) {
  if (_update->IsOnScreen()) co_return;
  // Done before the popup opens, so that it speaks the player's language: the cloud's choice on a
  // fresh device, otherwise the local one.
  ApplyLanguageOf(initData ? *serverData : *localData);
  const auto choice =
      initData ? _userDataDiff->ShowFirst(localData, serverData) : _userDataDiff->Show(localData, serverData);
  const Profile picked = co_await choice;
  Keep(picked, true);
  AnalyticsController::LogEvent_ProfileSave_SelectProfile(LoginPlatformController::Instance().CurrentPlarformType(),
                                                          picked == localData);
}

// Both ways of deciding, by comparison and by the player, end here. The save comes before the
// mark, so that the cloud counts as reconciled only after the choice has been handed to storage.
void StartScene::Keep(const Profile& profile, bool mustStore) {
  if (mustStore) UserProfileSaveController::Save(*profile, false);
  _userData = profile;
  NakamaStorageApi::Instance().MarkReconciled();
}

Task<Ref<SceneLoadOperation>> StartScene::LoadGameScene() {
  EventManager::Fire(DestroyViewPopup{});
  return SceneLoad::LoadSceneAsync(SceneName::GameScene);
}

void StartScene::ShowUpdate(bool isForceUpdate) {
  _userDataDiff->Hide();
  _update->Show(isForceUpdate);
}

Task<> StartScene::RequireUpdate() {
  ShowUpdate(true);
  co_await Forever();
}

Task<> StartScene::CheckUserSaveVersion() {
  // An equal version passes: with 5 as the compatible one, a save of 5 goes on and one of 6 needs
  // a newer game.
  if (UserProfileSaveController::GetSaveUserDataVersion() > UserData::CompatibleDataVersion) co_await RequireUpdate();
}

Task<> StartScene::CheckUserGameVersion() {
  if (UserProfileSaveController::Load(false)->GameVersion > GlobalVars::VersionNumber()) co_await RequireUpdate();
}

Task<> StartScene::CheckUserIsBanned() {
  const std::string status = NakamaSessionApi::Instance().IsBanned() ? "Banned_By_Server" : "";
  // Reported before the early return, so the status of players who are not banned is updated too.
  AnalyticsController::UpdateTaUserBannedStatus(status);
  if (status.empty()) co_return;
  AnalyticsController::LogEvent_User_Banned(status);
  // Each popup's action opens the other, so the player can go back and forth between them but not
  // past them.
  _gameLeavePopup->SetAction({_bannedPopup.Get(), &BannedTitlePopup::Show});
  _bannedPopup->SetAction({_gameLeavePopup.Get(), &GameLeaveBannedPopup::Show});
  _bannedPopup->Show();
  co_await Forever();
}

Task<> StartScene::DownloadAssets() {
  // The earlier steps fill the bar to 0.9 and the download gets the last tenth: half done gives
  // 0.95.
  const auto showProgress = [this](float progress) { _loading->OnDownloadProgress(0.9f + 0.1f * progress); };
  // A false result leaves the rest to the popup, and the boot waits until that is complete.
  // _userData may be null here.
  if (co_await AddressableController::Instance().DownloadResourcesOnStartScene(_userData, {}, {this, showProgress})) {
    co_return;
  }
  co_await _downloadPopup->WaitForComplete();
}

Task<> StartScene::ShowVideoIfNeed() {
  // 0 and below play the prelude, 1 and above skip it.
  if (UserProfileSaveController::Load(false)->IsFirstPlay <= 0) co_await _videoPlayerPopup->Show();
}
