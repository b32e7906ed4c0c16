/*
 * Drives the cooking state from the scene that is open. On waking, a starter makes sure the state
 * exists and takes a group that holds saving back; the first update runs the post-start steps, the
 * second releases the group, and each update ends with those of the state and the back button.
 * Changes of focus, pauses and the quit are passed on as well. The rest is shared by the screens:
 * login and account flows that look at the connection first, download permission, the version
 * check and the debug menu's switches.
 */
#include "cooking/state/core/starter_common.h"

#include "backend/environment.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/core/debug_hooks.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/window_events/start_window_budget.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "events/scene_events.h"
#include "events/social_events.h"
#include "framework/cdn/cdn_utility.h"
#include "framework/config/configs_loader.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "framework/storage/file_utils.h"
#include "utils/cooking/policy_handlers.h"

namespace {

/// Cooking scenes skip refreshes of the display to stay near this rate.
constexpr int FramesPerSecond = 30;

// Shared by starters of all types. Nothing here empties `First` when a starter is destroyed: the
// check in `OnWake` counts on a `Ref` testing false once its component is gone.
struct Starters {
  Ref<Starter_Common> First;
  bool CheatClickLock = false;
  bool IsFullDebug = false;
};

// Without a scenes controller the event is dropped silently.
void EmitSceneEvent(SceneTypes scene, SceneEventTypes event) {
  if (const Ref<Controller_Scenes> scenes = Controller_Scenes::Instance()) scenes->EmitEvent(scene, event);
}

/// The first scene of the cooking mode when it runs without the lobby.
class Starter_Entry_Point final : public Starter<Starter_Entry_Point> {
  SceneTypes GetSceneType() const override { return SceneTypes::StartUp; }

  void OnWake() override {
    Starter::OnWake();
    Handler_Consent_Policy::Instance().Setup();
  }
  void OnStart() override {
    Starter::OnStart();
    StartRoutine(GoOn());
  }
  // A frame passes between preparing the windows and loading the next scene, so what the
  // preparation sets off has a frame to run in before this scene goes.
  Task<> GoOn() {
    co_await Wait::NextFrame();
    Manager_Window::Instance().PrepareForSceneLoading();
    co_await Wait::NextFrame();
    Scenes::Load("StartUp");
  }
};

}  // namespace

REGISTER_COMPONENT(Starter_Entry_Point);

const Ref<Starter_Common>& Starter_Common::AbstractInstance() { return Global<Starters>().First; }
bool& Starter_Common::CheatClickLock() { return Global<Starters>().CheatClickLock; }
bool& Starter_Common::IsFullDebug() { return Global<Starters>().IsFullDebug; }

void Starter_Common::Describe(Fields& f) {
  f("Music", Music);
  f("Ambience", Ambience);
  f("TapZone", TapZone);
}

void Starter_Common::OnWake() {
  // A second starter is reported but does not displace the first, so `AbstractInstance` goes on
  // giving the one that woke earlier.
  if (AbstractInstance()) {
    Log::TraceError(LogTag::Common, this, "Starter_Common already created!");
  } else {
    Global<Starters>().First = this;
  }
  // The slot of the starter's own type is checked apart from `First`. Two starters of different
  // types both get past this point, while a second one of the same type stops here, before it
  // touches the state or takes a group.
  if (!TryRegisterInstance()) {
    Log::TraceErrorFormat(LogTag::Common, this, "Starter_Common({0}) already created!", TypeName());
    return;
  }
  if (const auto woke = DebugHooks::Registered().StarterWoke; Configs::Current().EnableDebugGUI && woke) woke(this);
  Context_Cooking::SwitchToDeviceStorage();
  GameState::TryCreate();
  Input::SetMultiTouchEnabled(true);
  // Drops what an earlier scene left, ahead of `OnStart` and `PostStart`, where starters add their
  // own callbacks.
  BackButton::ClearCallbacks();
  // Comes last because it needs the state that `TryCreate` has made sure of. The second update,
  // the destruction or the quit releases it, whichever is first.
  _initGroup = GameState::Instance()->BeginGroup_Unsave();
}

void Starter_Common::OnStart() {
  Application::SetTargetFrameRate(FramesPerSecond);
  EmitSceneEvent(GetSceneType(), SceneEventTypes::Start);
  Manager_Window::Instance().RefreshSceneRelatedWindows();
}

void Starter_Common::PostStart() { EmitSceneEvent(GetSceneType(), SceneEventTypes::PostStart); }

void Starter_Common::PostStart2() { EmitSceneEvent(GetSceneType(), SceneEventTypes::PostStart2); }

void Starter_Common::OnUpdate() {
  // `exchange` gives the old value: false in the first update, true from then on. The group is
  // thus held through the whole first update, including what the listeners of `Scene_PostStarted`
  // do. The release is repeated in each later update, so it has to tolerate a group already
  // released. The flag is also set before `PostStart` runs, so `IsPostStarted` is already true
  // inside it.
  if (std::exchange(_postStart, true)) {
    _initGroup.Dispose();
  } else {
    PostStart();
    PostStart2();
    // Each map or lobby that opens is a visit with its own few start windows, but the one that a level returns to
    // goes on with the visit that went into the level, so that each level played does not bring a fresh row.
    if (const SceneTypes scene = GetSceneType(); scene == SceneTypes::Kitchen || scene == SceneTypes::Upgrades) {
      StartWindowBudget::LevelEntered();
    } else if (scene == SceneTypes::Map || scene == SceneTypes::WorldMap) {
      StartWindowBudget::MapOpened();
    }
    // Fired after both post-start steps, overrides included, so that listeners find the scene set
    // up.
    EventManager::Fire(Scene_PostStarted{GetSceneType()});
  }
  GameState::Instance()->Update();
  BackButton::Update();
}

void Starter_Common::OnDestroy() {
  // A scene can close before its second update, so the group is released here too and is not held
  // past the scene.
  _initGroup.Dispose();
  Manager_Window::Instance().OnSceneUnloaded();
}

// Focus and pause may be reported while there is no state; they are then ignored.
void Starter_Common::OnApplicationFocus(bool focused) {
  if (GameState::Instance()) GameState::Instance()->OnAppFocus(focused);
}

void Starter_Common::OnApplicationPause(bool paused) {
  if (GameState::Instance()) GameState::Instance()->OnAppPause(paused);
}

void Starter_Common::OnApplicationQuit() {
  Manager_Window::Instance().OnApplicationQuit();
  // A window can close without losing the focus first, and a save that was held back would be lost.
  _initGroup.Dispose();
  // Comes after the release above, since the group would still hold the save back. Without sparse
  // saving this line adds no save.
  if (GameState::Instance() && Features::SparseSaving()) GameState::Instance()->ForceSave();
}

// Goes by whether the login reward was given, not by whether the player is logged in now.
bool Starter_Common::IsWindow_LoginRequired() const { return !Controller_Progress::Instance()->IsLoginRewarded(); }

// Pending tracking consent ends the call early: only the consent is set up, and `onDone` is not
// called. After that, a player who already has the login reward goes straight to the login, while
// others see the login window first. A refusal there still calls `onDone`, so it means that the
// attempt is over, not that it succeeded.
void Starter_Common::ProcessLogin(Action<> onDone, bool skipProvider) {
  if (auto& tracking = Handler_Tracking_Policy::Instance(); tracking.IsTrackingPoilcyRequired())
    return tracking.Setup();
  if (!IsWindow_LoginRequired()) return TryLoginOrShowNetworkError(onDone, skipProvider);
  ShowWindow_LoginOrNetworkError({this, [=, this](bool isConfirmed) {
                                    isConfirmed ? TryLoginOrShowNetworkError(onDone, skipProvider) : onDone();
                                  }});
}

// Without a connection the caller gets an immediate "no" after the notice opens, so it needs no
// separate case for being offline.
void Starter_Common::ShowWindow_LoginOrNetworkError(Action<bool> onAnswer) {
  if (Controller_Download::Instance()->IsConnected()) return OpenWindow_Login(onAnswer);
  OpenNoConnectionWindow();
  onAnswer(false);
}

void Starter_Common::TryLoginOrShowNetworkError(Action<> onDone, bool skipProvider) {
  // The login may outlast this scene.
  const Ref<Controller_Social> social = Controller_Social::Instance();
  // `onDone` runs before the event, so listeners see what it changed. Both also happen without a
  // connection, so the event is no proof of a login; listeners have to ask for the login state
  // themselves.
  const Action<> finish{social.Get(), [onDone] {
                          onDone();
                          EventManager::Fire(Social_LoggedInChange{});
                        }};
  if (Controller_Download::Instance()->CheckConnection()) {
    skipProvider ? social->TryLoginSkipRave(finish) : social->TryLogin(finish);
  } else {
    OpenNoConnectionWindow();
    finish();
  }
}

void Starter_Common::ProcessAccountInfo() {
  const Action<bool> show{this, [this](bool isConfirmed) {
                            if (isConfirmed) TryShowAccountInfoOrNetworkError();
                          }};
  IsWindow_LoginRequired() ? ShowWindow_LoginOrNetworkError(show) : show(true);
}

// The same notice and a false result also cover the case where there is a connection but the
// social controller did not show the account info.
bool Starter_Common::TryShowAccountInfoOrNetworkError() {
  if (Controller_Download::Instance()->CheckConnection() && Controller_Social::Instance()->TryShowAccountInfo())
    return true;
  OpenNoConnectionWindow();
  return false;
}

Promise<bool> Starter_Common::RequestDownloadPermission(uint64_t bytes, bool force) {
  // A size of 0 passes whatever the threshold is. The threshold itself is not small: with a
  // threshold of 50, 49 bytes pass and 50 lead to the question.
  const bool isSmall = bytes == 0 || bytes < Controller_Defs::Instance()->Common().DownloadThreshold;
  // `force` asks even when the feature is off, but it does not turn a small download into a
  // question.
  if (isSmall || (!force && !Features::DownloadPermission())) return Promise<bool>::Resolved(true);
  // Both handed to the window and returned, so the player's answer there resolves what the caller
  // waits for.
  const Promise<bool> answer;
  const std::string question = Controller_Locale::TransFormat(
      "Common.Window_Notice.MessageTypes.download_permission_request", FileUtils::ConvertToMb(bytes, 2));
  OpenWindow_NoticeWithDesc(NoticeMessageTypes::download_request, question, answer);
  return answer;
}

Promise<bool> Starter_Common::RequestBundleDownloadPermission(const std::string& bundle) {
  return RequestDownloadPermission(Context_Cooking::Instance().BundleLoader().GetBundleSize(bundle, true));
}

Promise<bool> Starter_Common::RequestTagDownloadPermission(NetBundleTags tag) {
  return RequestDownloadPermission(Context_Cooking::Instance().BundleLoader().GetTagSize(tag, true));
}

bool Starter_Common::CheckActualVersion(bool withNotice) {
  const GameState& state = *GameState::Instance();
  // A save from a newer client takes precedence: `isDeprecated` is then false even if this version
  // is deprecated too, so the notice and the statistics name a single cause.
  const bool isDeprecated =
      !state.IsFromFuture() && Features::Version_CanBeDeprecated() && Controller_Version::Instance()->IsDeprecated();
  if (!state.IsFromFuture() && !isDeprecated) return true;

  if (withNotice && !state.IsCompatible()) {
    OpenWindow_Incompatible_Save();
  } else if (withNotice) {
    OpenWindow_Force_Update(isDeprecated ? "version is deprecated" : "save from future version");
  }
  // Silent checks are reported as well; `withNotice` tells the two kinds apart.
  Controller_Statistics::Instance()->RequireUpdate(isDeprecated, withNotice);
  return false;
}

// While a map handler is active, the return is left to it.
void Starter_Common::GoToStartUp() {
  if (IMapHandler* map = MapHandler::Active()) return map->GoToStartUp();
  Controller_Scenes::Instance()->GoToStartUpScene();
}

void Starter_Common::OpenAppUrl() const {
  // Defs that name no page for this store would leave the update button dead; the lobby's store page stands in.
  std::string link = Controller_Defs::Instance()->Common().Link();
  if (link.empty()) link = GameStoreUtils::StoreUrl();
  if (!link.empty()) Device::Current().OpenUrl(link);
}

void Starter_Common::PerformQuit() const { Application::Quit(); }

bool Starter_Common::IsControlsLocked() const { return EventSystem::IsLocked(); }

// Applies to the event systems found at the moment of the call; one created later is not covered.
void Starter_Common::SetControlsLocked(bool isLocked) {
  for (const Ref<EventSystem>& system : FindComponents<EventSystem>()) system->SetEnabled(!isLocked);
}

void Starter_Common::OpenDebugMenu() {
  if (CheatClickLock()) LockAllControls();
}

void Starter_Common::CloseDebugMenu() {
  if (CheatClickLock()) UnlockAllControls();
}

void Starter_Common::ChangeCdnMode(CdnMode mode) {
  Context_Cooking::Instance().CdnUtility->ChangeMode(mode);
  // Started after the switch, so that it is requested under the new mode. Nothing waits for it to
  // end before the scene changes.
  Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  GoToStartUp();
}

void Starter_Common::ChangeApiMode(const std::string& mode) {
  Context_Cooking::Instance().Api.SetCurrentMode(mode);
  GoToStartUp();
}

// The clock moves first, so that an override of `Debug_TimeChanged` already sees the new time.
void Starter_Common::DebugTimeGUIControls_AddSeconds(int count) {
  Controller_Time::Instance()->AddSeconds(count);
  Debug_TimeChanged();
}
