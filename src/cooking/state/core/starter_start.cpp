/*
 * Runs the start-up scene, the start scene, its simple variant and the logo. Start-up checks the
 * version, downloads the startup bundles and moves on to the start scene, which saves, uploads,
 * settles a conflict with the server's copy and then enables its buttons. An upload result that
 * arrives while the logo plays is kept until `Localized_Logo` reports the end. The login listener
 * is taken off while the state is replaced or reset, so that a change of account caused by that
 * work does not trigger another reset. Tools for testers sit between the scenes.
 */
#include "cooking/state/core/starter_start.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "cooking/delivery/utility_cdn_debug.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/debug_hooks.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/windows/back_button.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/scene_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/cdn/cdn_settings.h"
#include "framework/config/configs_loader.h"
#include "framework/context/project_context.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/exceptions.h"
#include "framework/log/log.h"
#include "framework/xml/xml_utils.h"
#include "platform/crypto.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/sign_in.h"
#include "utils/cooking/policy_handlers.h"
#include "utils/cooking/sound.h"

namespace {

struct TestCustomException : WrapperException {
  TestCustomException() : WrapperException("Test custom exception message") {}
};
// A type of its own, so that a report tells by its type name which of the two tests raised it.
struct TestCustomUnhandledException : WrapperException {
  TestCustomUnhandledException() : WrapperException("Test custom unhandled exception message") {}
};

// False while there is no social controller.
bool IsLoggedInAsUser() {
  const auto& social = Controller_Social::Instance();
  return social && social->IsLoggedInAsUser();
}

// Keeps an empty value visible in the testers' label, as in `ActiveTest: -`.
std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

/// The first file of the data folder whose name ends with ".{size}.fill".
std::optional<std::string> FindFillFile(int64_t size) {
  const std::string folder = XmlUtils::GetDefaultDataDirectory();
  // Size 1024 gives `.1024.fill`. The leading dot keeps a file made for 11024 from matching.
  const std::string ending = Format(".{0}.fill", size);
  for (const std::string& name : FileSystem::Current().ListFiles(folder)) {
    if (name.ends_with(ending)) return folder + "/" + name;
  }
  return std::nullopt;
}

/// Proves that a thrown exception is caught with its type and stack; gives it for reporting.
TestCustomException ThrowAndCatch(std::string_view announcement) {
  Log::Trace(LogTag::Common, announcement);
  try {
    throw TestCustomException();
  } catch (const TestCustomException& error) {
    Log::Trace(LogTag::Common,
               Format("Crashlytics: catch: '{0}', '{1}'", ::TypeName(typeid(error)), error.StackTrace()));
    // A copy goes out, because the caught object does not outlive its handler.
    return error;
  }
}

}  // namespace

REGISTER_COMPONENT(Starter_Start);
REGISTER_COMPONENT(Starter_Start_Simple);
REGISTER_COMPONENT(Starter_Start_Up);
REGISTER_COMPONENT(Localized_Logo);

// The start scene

void Starter_Start::Describe(Fields& f) {
  Starter::Describe(f);
  f("Button_Login", Button_Login);
  f("FbLikeButton", FbLikeButton);
  f("StartButton", StartButton);
  f("ResetButton", ResetButton);
  f("Avatar_Login", Avatar_Login);
  f("Logo", Logo);
  f("Holder_Loading", Holder_Loading);
  f("ActiveABTestName", ActiveABTestName);
}

void Starter_Start::DescribeOperations(Operations& op) {
  op("OnLoginBtn", &Starter_Start::OnLoginBtn);
  op("OnFacebookLikeBtn", &Starter_Start::OnFacebookLikeBtn);
  op("OnStartBtn", &Starter_Start::OnStartBtn);
  op("OnResetBtn", &Starter_Start::OnResetBtn);
  op("EnableAutoplay", &Starter_Start::EnableAutoplay);
  op("CheckCdn", &Starter_Start::CheckCdn);
}

void Starter_Start::OnStart() {
  Starter::OnStart();
  EventManager::Fire(Start_Open{});
  Controller_Statistics::Instance()->EmitPlacement("main_menu");
  // A missing part is only reported. The code below tests each of these before use, so the scene
  // still runs without it.
  if (!Button_Login || !FbLikeButton || !StartButton || !ResetButton || !Avatar_Login) {
    Log::TraceError(LogTag::Common, this, "Starter_Start. Wrong description!");
  }
  // Read before subscribing, so that the first login change is compared with the account the scene
  // began with.
  _prevLogin = IsLoggedInAsUser();
  SubscribeLogin();
  // Subscribed only with the debug menu on, but `UnsubscribeAll` drops it in either case, so
  // dropping an absent subscription has to be harmless.
  if (Configs::Current().EnableDebugGUI) EventManager::Subscribe(this, &Starter_Start::OnConfigActiveTestChanged);
  EventManager::Subscribe(this, &Starter_Start::OnConfigsUpdated);
  EventManager::Subscribe(this, &Starter_Start::OnATTChanged);
  // The buttons stay locked from here until `PostStart` or the outcome of the upload enables them.
  SetReadyToPlay(false);

  _logo = Logo ? Logo->GetComponent<Localized_Logo>() : nullptr;
  if (_logo) {
    _logo->OnPlayEndEvent.Add(this, [this] { OnLogoAnimationEnd(); });
  } else {
    Log::TraceError(Tag_Cooking_Log::UI, this, "Starter_Start: Cannot find logo animation component.");
  }
  if (Logo) Logo->SetActive(true);
  _logoIsPlaying = true;
  TryShowWindow_Force_Update();
}

void Starter_Start::PostStart() {
  Starter::PostStart();
  GameState& state = *GameState::Instance();
  state.Save();
  // Only a player still on the very first level waits for the server, whose copy may then replace the state.
  if (!StartUpload() || state.IsStateDirty()) {
    // Reached when no upload has started, or when one has but the state is dirty. In the second
    // case the buttons are enabled at once, and the result may still arrive later in
    // `OnSaveAndUpload`.
    if (Controller_Download::Instance()->CheckAndResetSelectServerState()) OnSelectServerState();
    SetReadyToPlay(true);
  }
  BackButton::AddCallback({this, [this] { PerformQuitWithConfirmation(); }});
  state.TryRefreshConfigs();
  // A platform that asks for leave to track first keeps the scene waiting; its answer makes it ready.
  if (Handler_Tracking_Policy::Instance().IsTrackingPoilcyRequired()) SetReadyToPlay(false);
  EventManager::Fire(Start_PostOpen{});
}

void Starter_Start::OnDestroy() {
  // Comes before the base's teardown, so that an event fired during it no longer reaches this
  // starter.
  UnsubscribeAll();
  Starter::OnDestroy();
}

// True means that an upload is under way and `OnSaveAndUpload` is to receive its result. On false
// no result is awaited, so callers have to enable the buttons themselves.
bool Starter_Start::StartUpload() {
  return Controller_Download::Instance()->SaveUpload({this, &Starter_Start::OnSaveAndUpload});
}

// Kept apart from the other subscriptions because replacing or resetting the state takes this one
// off and puts it back.
void Starter_Start::SubscribeLogin() { EventManager::Subscribe(this, &Starter_Start::OnLoggedInChange); }

void Starter_Start::UnsubscribeAll() {
  EventManager::Unsubscribe(this, &Starter_Start::OnLoggedInChange);
  EventManager::Unsubscribe(this, &Starter_Start::OnConfigActiveTestChanged);
  EventManager::Unsubscribe(this, &Starter_Start::OnConfigsUpdated);
  EventManager::Unsubscribe(this, &Starter_Start::OnATTChanged);
}

void Starter_Start::SetReadyToPlay(bool isReady) {
  UpdateButtons();
  for (const Ref<Button>& button : {Button_Login, StartButton, ResetButton}) {
    if (button) button->SetInteractable(isReady);
  }
  UpdateActiveABTestName();
  // Without the debug menu these two are hidden, not merely disabled.
  if (!Configs::Current().EnableDebugGUI) {
    if (ResetButton) ResetButton->GetObject().SetActive(false);
    if (ActiveABTestName) ActiveABTestName->GetObject().SetActive(false);
  }
  // Repeated calls with the same value refresh the widgets, but the event is fired only when the
  // value changes.
  if (std::exchange(_isReadyToPlay, isReady) != isReady) EventManager::Fire(Start_ReadyToPlayChanged{isReady});
  if (Holder_Loading) Holder_Loading->SetActive(!isReady);
}

void Starter_Start::UpdateButtons() {
  const bool loggedIn = IsLoggedInAsUser();
  if (Button_Login) Button_Login->GetObject().SetActive(!loggedIn);
  if (FbLikeButton) FbLikeButton->GetObject().SetActive(loggedIn);
  if (Avatar_Login) Avatar_Login->GetObject().SetActive(loggedIn);
}

void Starter_Start::UpdateActiveABTestName() {
  if (!ActiveABTestName || !Configs::Current().EnableDebugGUI) return;
  const auto& testing = Controller_Testing::Instance();
  if (!testing) return;
  ActiveABTestName->SetText(Format("ConfigVariants: {0}\nActiveTest: {1}\nActiveGroup: {2}\nGroups: {3}",
                                   OrDash(testing->ConfigVariants()), OrDash(testing->ActiveTestNames()),
                                   OrDash(testing->ActiveTestGroups()), OrDash(testing->AllGroupNames())));
}

void Starter_Start::TryShowWindow_Force_Update() {
  const Controller_Download& download = *Controller_Download::Instance();
  const GameState& state = *GameState::Instance();
  // Checked at the start and after each upload, so that a newer copy on the server is caught; shown once.
  if (_forceUpdateNoticeShown || (!download.IsConflictFromFuture() && !state.IsFromFuture())) return;
  _forceUpdateNoticeShown = true;
  // Both copies count: if either the server's or the local one is incompatible, the window for
  // incompatible saves opens instead of the request to update.
  if (download.IsConflictCompatible() && state.IsCompatible()) {
    OpenWindow_Force_Update("save from future version");
  } else {
    OpenWindow_Incompatible_Save();
  }
}

void Starter_Start::OnSaveAndUpload(const Download_SaveUploaded& result) {
  // Kept for `OnLogoAnimationEnd` to replay, so that no notice opens over the logo. There is room
  // for one result; a later one would replace it.
  if (_logoIsPlaying) {
    _saveResult = result;
    _callOnSaveAndUpload = true;
    return;
  }
  Controller_Download& download = *Controller_Download::Instance();
  // A new device takes the server's copy without asking, and so does a pending choice of that
  // copy. In any other conflict the buttons are left as they are, and `OnSelectServerState` or
  // `OnSelectClientState` enables them.
  if (result.HasConflict) {
    if (result.NewDevice) {
      OnSelectServerState();
      SetReadyToPlay(true);
    } else if (download.CheckAndResetSelectServerState()) {
      OnSelectServerState();
    }
    TryShowWindow_Force_Update();
    return;
  }
  if (result.IsFirstFail) download.MarkFirstFailAppeared();
  SetReadyToPlay(true);
}

void Starter_Start::OnLogoAnimationEnd() {
  // Stands before the check, so the controls are unlocked on each call, while the rest runs only
  // for the first end of the logo.
  UnlockAllControls();
  // Cleared before the replay below; otherwise `OnSaveAndUpload` would take the logo as still
  // playing and store the result again.
  if (!std::exchange(_logoIsPlaying, false)) return;
  if (std::exchange(_callOnSaveAndUpload, false)) OnSaveAndUpload(_saveResult);
  if (const auto& notifications = Controller_Notifications::Instance()) notifications->TryOpenPermissionRequestWindow();
}

void Starter_Start::OnSelectServerState() {
  OpenWindow_Notice(NoticeMessageTypes::conflict_select_server);
  Controller_Download& download = *Controller_Download::Instance();
  GameState& state = *GameState::Instance();
  if (download.HasConflictedState()) {
    // Replacing the state can change who is logged in. With the listener on, `OnLoggedInChange`
    // could take that for a logout and reset the state that has just been received.
    EventManager::Unsubscribe(this, &Starter_Start::OnLoggedInChange);
    std::string text = download.ConflictedState();
    // Reloading the state makes its controllers anew, which know nothing of the conflict.
    const std::string version = download.ConflictedStateVer();
    // `ReplaceSave` gets the text in its stored form, the one that `GetSaveInfo` decodes when it
    // reads a file.
    if (Configs::Current().EnableEncryptState) text = Base64::Encode(text);
    if (state.ReplaceSave(text)) {
      // The instance is looked up again because `download` was bound before the replacement and
      // may refer to a controller that is gone.
      Controller_Download::Instance()->ResetConflictedState(version);
      if (Avatar_Login) Avatar_Login->SetupSelf();
    }
    // Read again even if the replacement failed, so that the next login change is compared with
    // the account that is now in place.
    _prevLogin = IsLoggedInAsUser();
    SubscribeLogin();
    UpdateButtons();
  }
  // Start-up is where a state from a newer client is stopped: `CheckActualVersion` shows its
  // notice there and no download begins.
  if (state.IsFromFuture()) return GoToStartUp();
  SetReadyToPlay(true);
}

void Starter_Start::OnSelectClientState() {
  OpenWindow_Notice(NoticeMessageTypes::conflict_select_client);
  Controller_Download& download = *Controller_Download::Instance();
  // Keeping the local state needs no reload, so clearing the conflict is enough; the version of
  // the refused copy goes along.
  if (download.HasConflictedState()) download.ResetConflictedState(download.ConflictedStateVer());
  SetReadyToPlay(true);
}

// Unlike the base, does not look for an active map handler.
void Starter_Start::GoToStartUp() { Controller_Scenes::Instance()->GoToStartUpScene(false); }

void Starter_Start::OnLoginBtn() {
  Sound::Play(AudioEvent::MenuClick);
  // Locked until `OnLogin` runs, which `ProcessLogin` also brings about when the player refuses or
  // there is no connection.
  SetReadyToPlay(false);
  ProcessLogin({this, &Starter_Start::OnLogin});
}

// A started upload keeps the buttons locked until its result arrives; only without one are they
// enabled here.
void Starter_Start::OnLogin() {
  if (!StartUpload()) SetReadyToPlay(true);
}

void Starter_Start::OnFacebookLikeBtn() {
  Sound::Play(AudioEvent::MenuClick);
  if (const auto& requests = Controller_Game_Request::Instance()) requests->SendLikeOnFb();
}

void Starter_Start::OnResetBtn() {
  Sound::Play(AudioEvent::MenuClick);
  SetReadyToPlay(false);
  ResetStateNow();
  // `Finally` runs after a failed download too, so that being offline does not leave the buttons
  // locked.
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs().Finally(this, [this] {
    GameState::Instance()->TryRefreshConfigs();
    UpdateActiveABTestName();
    SetReadyToPlay(true);
  });
  // The reload inside `ResetStateNow` makes the controllers anew, so the flag is set afterwards,
  // on the new one. Set before the reset, it would be lost with the old controller.
  Controller_Download::Instance()->SkipConflict = true;
}

void Starter_Start::OnStartBtn() {
  // The flag is not cleared again, so a quick second click cannot start another scene change.
  if (std::exchange(_startClicked, true)) return;
  SetReadyToPlay(false);
  if (const auto& loading = Controller_Loading::Instance()) loading->ResetLoading();
  Sound::Play(AudioEvent::MenuClick);
  // Done now rather than on destruction, so that a login or configs event that comes while the
  // next scene loads does not reset or refresh the state through this starter.
  UnsubscribeAll();
  const Controller_Progress& progress = *Controller_Progress::Instance();
  // With the first city completed, the map opens at the city unlocked last.
  if (progress.FirstCityCompleted()) return Controller_Map::Instance()->StartMap(progress.GetLastUnlockedCityName());
  // A new player goes straight into the first level; the map means nothing yet.
  if (progress.MaxLevelId().IsLessOrEquals(LevelId("NewYork", 0, 1)))
    return Controller_Level::Instance()->StartMaxLevel();
  // The player is past the first level but has not completed the first city, so the map opens
  // there.
  if (const CityInfo* first = Controller_City::Instance()->FirstCity())
    Controller_Map::Instance()->StartMap(first->Name);
}

void Starter_Start::ResetStateNow() {
  // Off during the reset, or a logout that comes with it could lead through `OnLoggedInChange`
  // back into this method.
  EventManager::Unsubscribe(this, &Starter_Start::OnLoggedInChange);
  GameState& state = *GameState::Instance();
  state.ResetProfile();
  state.Reload();
  _prevLogin = IsLoggedInAsUser();
  SubscribeLogin();
  if (Avatar_Login) Avatar_Login->SetupSelf();
  UpdateButtons();
}

void Starter_Start::OnLoggedInChange(const Social_LoggedInChange&) {
  UpdateButtons();
  const bool loggedIn = IsLoggedInAsUser();
  // Only the step from logged in to logged out clears the progress. A login, or an event that
  // changes nothing, just refreshes the buttons.
  if (_prevLogin && !loggedIn) ResetStateNow();
  _prevLogin = loggedIn;
}

void Starter_Start::OnConfigsUpdated(const Configs_Updated&) { GameState::Instance()->TryRefreshConfigs(); }

// For testers

void Starter_Start::EnableAutoplay() {
  // The named object doubles as the mark that autoplay is on: a second call finds it and does
  // nothing. It outlives this scene, so the mark also holds on a later visit.
  if (!Cheats::IsEnabled() || SceneObject::Find("[AutoPlay]")) return;
  const Ref<SceneObject> holder = SceneObject::Create("[AutoPlay]");
  holder->KeepAcrossScenes();
  if (const auto add = DebugHooks::Registered().AddAutoPlay) add(*holder);
}

void Starter_Start::CheckCdn() {
  _resultCheck = "Wait...";
  CheckCdnAsync().Forget();
}

Task<> Starter_Start::CheckCdnAsync() {
  // Tells after the wait whether the scene is still open; if it has closed, the result is dropped
  // instead of being written to a destroyed starter.
  const Ref<Starter_Start> self = this;
  // The origin server, not the chosen mirror: the check tells whether this version's catalogue was published at all.
  const Utility_Cdn_Debug checker = Utility_Cdn_Debug::CheckBundles(
      Device::Current().PlatformName(), Context_Cooking::Instance().CdnSettings->OriginCdn(),
      ProjectContextResolver::Version().ClientShortVerString());
  const Utility_Cdn_Debug::Result_Check result = co_await checker.Check();
  if (!self) co_return;
  _resultCheck = result.Message;
}

// Sums a save up in one line: how loading went, the root's `client` attribute if it loaded, and
// when the file was written. Any standard exception on the way, such as from text that cannot be
// decoded, becomes the exception's type name, so the caller gets a text to show instead of an
// exception.
std::string Starter_Start::GetSaveInfo(const std::string& path) {
  try {
    FileSystem& files = FileSystem::Current();
    if (!files.FileExists(path)) return "NotFound";
    std::string text = files.Read(path);
    if (Configs::Current().EnableEncryptState) text = Base64::Decode(text);
    const XmlLoadResult loaded = XmlUtils::TextToXmlDocument(text);
    std::string info = ToText(loaded.Type);
    if (loaded.Type == XmlLoadResultType::Loaded) {
      const XmlNode root = loaded.Root();
      info += " " + (root ? root.GetAttrValue("client", std::string()) : std::string("no root"));
    }
    // The file clock may count from another epoch, so the time is converted to the system clock
    // before it is taken as Unix seconds.
    const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count();
    return info + " / " + DateTime::FromUnixSeconds(seconds).ToString("s");
  } catch (const std::exception& error) {
    return ::TypeName(typeid(error));
  }
}

void Starter_Start::SetTutorialsState(bool enable) {
  Controller_Settings& settings = *Controller_Settings::Instance();
  enable ? settings.ForceEnableTutorials() : settings.DisableTutorials();
}

// The exception comes back as a value and is reported after its handler has ended.
void Starter_Start::ThrowException() { Log::TraceException(ThrowAndCatch("Crashlytics: throw")); }

void Starter_Start::ThrowDirectCrashlyticsException() { ThrowAndCatch("Crashlytics: throw direct"); }

// Nothing catches it here, unlike in the two tests above.
void Starter_Start::ThrowUnhandledException() { throw TestCustomUnhandledException(); }

void Starter_Start::CreateFillFile(int64_t size) {
  try {
    std::string guid = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
    // Works from the back, so that an inserted dash does not shift the positions still to come.
    // The 32 digits become groups of 8, 4, 4, 4 and 12.
    for (const size_t position : {20, 16, 12, 8}) guid.insert(position, "-");
    const std::string path = Format("{0}/{1}.{2}.fill", XmlUtils::GetDefaultDataDirectory(), guid, size);
    const std::string block(1024, '\x01');
    FileSystem& files = FileSystem::Current();
    // Creates the file first, so that a size of 0 leaves a file as well.
    files.Write(path, "");
    // Whole blocks are written, so the length is rounded up: size 1500 takes two blocks, 2048
    // bytes, while the name still says 1500.
    for (int64_t written = 0; written < size; written += 1024) files.Append(path, block);
  } catch (const std::exception& error) {
    // A failure part way can leave a shorter file behind. `FindFillFile` goes by the name alone
    // and finds it all the same.
    Log::TraceException(error);
  }
}

// Deletes one match for each call; further files made with the same size stay.
void Starter_Start::RemoveFillFile(int64_t size) {
  if (const auto path = FindFillFile(size)) FileSystem::Current().Delete(*path);
}

bool Starter_Start::IsFillFileExist(int64_t size) { return FindFillFile(size).has_value(); }

// The simple start scene

void Starter_Start_Simple::OnStart() {
  Starter::OnStart();
  EventManager::Fire(Start_Simple_Open{});
  EventManager::Subscribe(this, &Starter_Start_Simple::OnConfigsUpdated);
  SetReadyToPlay(false);
}

void Starter_Start_Simple::PostStart() {
  Starter::PostStart();
  GameState::Instance()->Save();
  BackButton::AddCallback({this, [this] { PerformQuitWithConfirmation(); }});
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  // Does not wait for the download begun above; `OnConfigsUpdated` refreshes again when updated
  // configs are announced.
  GameState::Instance()->TryRefreshConfigs();
}

void Starter_Start_Simple::OnDestroy() {
  EventManager::Unsubscribe(this, &Starter_Start_Simple::OnConfigsUpdated);
  Starter::OnDestroy();
}

void Starter_Start_Simple::SetReadyToPlay(bool isReady) {
  if (std::exchange(_isReadyToPlay, isReady) != isReady) EventManager::Fire(Start_ReadyToPlayChanged{isReady});
}

void Starter_Start_Simple::OnConfigsUpdated(const Configs_Updated&) { GameState::Instance()->TryRefreshConfigs(); }

// The start-up scene

void Starter_Start_Up::Describe(Fields& f) {
  Starter::Describe(f);
  f("UICanvas", UICanvas);
  f("ProgressText", ProgressText);
  f("ProgressImage", ProgressImage);
  f("ProgressClip", ProgressClip);
}

void Starter_Start_Up::ForceGoToStartUp() {
  if (IMapHandler* map = MapHandler::Active()) return map->GoToStartUp();
  Controller_Scenes::Instance()->GoToStartUpScene(true);
}

void Starter_Start_Up::OnWake() {
  Starter::OnWake();
  // The sign-in kit may fail to start; the game goes on without it.
  try {
    SignInKit& kit = SignInKit::Current();
    // The callback is empty because nothing here waits for the kit. If it is ready already, as it
    // may be on a later visit, it is not started again.
    if (!kit.IsFacebookReady()) kit.StartFacebook([] {});
  } catch (const std::exception&) {
  }
}

void Starter_Start_Up::OnStart() {
  Starter::OnStart();
  EventManager::Fire(StartUp_Open{});
  if (ProgressText) {
    ProgressText->SetText("");
    ProgressText->GetObject().SetActive(true);
  }
  if (ProgressImage) ProgressImage->SetValue(0);
  if (ProgressClip) ProgressClip->GoToAndStop(0);
  EventManager::Subscribe(this, &Starter_Start_Up::OnTagProgress);
  EventManager::Subscribe(this, &Starter_Start_Up::OnNoticeAction);
  BackButton::AddCallback({this, [this] { PerformQuitWithConfirmation(); }});
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  // The first check may open a notice. On failure the scene stays here without downloading.
  if (CheckActualVersion(true)) TryDownload();
}

void Starter_Start_Up::OnDestroy() {
  EventManager::Unsubscribe(this, &Starter_Start_Up::OnTagProgress);
  EventManager::Unsubscribe(this, &Starter_Start_Up::OnNoticeAction);
  Starter::OnDestroy();
}

void Starter_Start_Up::TryDownload() {
  // Repeated without a notice, because a retry comes here straight from `OnNoticeAction` and must
  // not carry an outdated client past the check.
  if (!CheckActualVersion(false)) return;
  Context_Cooking::Instance().BundleLoader().DownloadTagWithCallback(NetBundleTags::startup,
                                                                     {this, &Starter_Start_Up::OnDownloaded});
}

void Starter_Start_Up::OnTagProgress(const Loading_TagProgressChange<NetBundleTags>& e) {
  if (e.Tag != NetBundleTags::startup) return;
  // Progress never goes back, though a retry starts its count over.
  const float shown = std::max(_prevProgress, e.Progress);
  // Rounded down, so that 0.999 shows as 99% and 100% waits for the real end.
  if (ProgressText) ProgressText->SetText(Format("{0}%", Math::FloorToInt(shown * 100)));
  if (ProgressImage) ProgressImage->SetValue(shown);
  if (ProgressClip)
    ProgressClip->SetCurrentFrame(Math::RoundToInt(shown * static_cast<float>(ProgressClip->FrameCount())));
  _prevProgress = shown;
}

void Starter_Start_Up::OnDownloaded(const std::string& error, int neededMb) {
  // Lack of space is looked at before the error text, because its notice can tell the player how
  // many megabytes are needed.
  if (neededMb > 0) {
    return OpenWindow_NoticeWithDesc(NoticeMessageTypes::download_error_startup,
                                     Format(Controller_Locale::Trans("Common.Window_Notice.DiskSpaceError"), neededMb));
  }
  if (!error.empty()) return OpenWindow_Notice(NoticeMessageTypes::download_error_startup);
  // Each retry starts another download, so more than one may report success; only the first
  // changes the scene.
  if (std::exchange(_isFinished, true)) return;
  Controller_Scenes::Instance()->GoToStartScene(false);
}

void Starter_Start_Up::OnNoticeAction(const Window_Notice_Action& e) {
  // The player who refused to quit is given another try.
  if (e.Type == NoticeMessageTypes::quit && !e.Confirm) TryDownload();
}

// The logo

void LogoAnim::Describe(Fields& f) {
  f("Language", Language);
  f("Controller", Controller);
}

void Localized_Logo::Describe(Fields& f) {
  f("OnPlayEndEvent", OnPlayEndEvent);
  f("Anims", Anims);
  f("AutoPlay", AutoPlay);
  f("ToLastFrame", ToLastFrame);
}

void Localized_Logo::OnStart() {
  EventManager::Subscribe(this, &Localized_Logo::OnLanguageChange);
  const auto& locale = Controller_Locale::Instance();
  // Has to come before the lines below, since it chooses `_controller`. Without a locale
  // controller the English logo is used.
  ShowLogo(locale ? locale->CurrentLocale() : SystemLanguage::English);
  if (_controller && AutoPlay) {
    _controller->Play();
    // `OnClipStopped` reports an end only while this is set, so without `AutoPlay` the end event
    // does not come from here.
    _isStartAnim = true;
  }
  // Frames count from 0, so a clip of 60 frames rests on frame 59.
  if (_controller && ToLastFrame) _controller->GoToAndStop(_controller->FrameCount() - 1);
}

void Localized_Logo::OnDestroy() {
  EventManager::Unsubscribe(this, &Localized_Logo::OnLanguageChange);
  if (_controller) _controller->Stopped.Remove(_stopped);
}

void Localized_Logo::ShowLogo(SystemLanguage language) {
  // The place reached is kept as a share of the clip, since the languages' clips may differ in
  // length: frame 30 of 60 carries over to frame 45 of 90. It is 0 when there is no clip yet or
  // the clip is empty.
  const float position =
      _controller && _controller->FrameCount() > 0
          ? static_cast<float>(_controller->CurrentFrame()) / static_cast<float>(_controller->FrameCount())
          : 0.f;
  // Taken off even if the same clip is chosen again, which would otherwise end up with two
  // handlers.
  if (_controller) _controller->Stopped.Remove(_stopped);
  Ref<VectorClip> chosen;
  for (const LogoAnim& anim : Anims) {
    if (!anim.Controller) continue;
    anim.Controller->GetObject().SetActive(anim.Language == language);
    // Should two entries share the language, both are shown and the last one is followed.
    if (anim.Language == language) chosen = anim.Controller;
  }
  // No clip matches the language, so the first entry stands in. The loop has just hidden it, hence
  // the second `SetActive`.
  if (!chosen && !Anims.empty() && Anims.front().Controller) {
    chosen = Anims.front().Controller;
    chosen->GetObject().SetActive(true);
  }
  _controller = chosen;
  if (!_controller) return;
  _stopped = _controller->Stopped.Add(this, [this](VectorClip& clip) { OnClipStopped(clip); });
  const int frame = static_cast<int>(position * static_cast<float>(_controller->FrameCount()));
  // A language change during the opening animation lets the new clip play on from the same place;
  // after it, the new clip only shows that place.
  if (_isStartAnim) {
    _controller->GoToAndPlay(frame);
  } else {
    _controller->SetCurrentFrame(frame);
  }
}

void Localized_Logo::OnClipStopped(VectorClip& clip) {
  // Stops of a clip that is no longer the chosen one, and stops outside the opening animation, are
  // ignored.
  if (&clip != _controller.Get() || !_isStartAnim) return;
  // Cleared before the event, so that a handler that changes the language does not set the clip
  // playing again.
  _isStartAnim = false;
  OnPlayEndEvent();
}
