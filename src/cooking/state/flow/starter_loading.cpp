/*
 * Runs the loading screen from its first frame to the start of the next scene, with
 * Controller_Loading supplying the destination and the download size. After asking for permission
 * where needed, it prepares the scene's bundle, waits for the common assets and then loads the
 * scene, each step starting when the one before has succeeded. Failures on this path end in
 * ShowNetworkError, while a refused download goes back to Controller_Loading. Progress arrives
 * separately as events that update the text, the slider and the clip.
 */
#include "cooking/state/flow/starter_loading.h"

#include "base/fields.h"
#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "cooking/delivery/manager_common_asset.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/slider.h"
#include "events/scene_events.h"
#include "framework/config/configs_loader.h"
#include "framework/delivery/bundle_exceptions.h"
#include "framework/log/log.h"
#include "framework/storage/file_utils.h"
#include "utils/cooking/operation.h"
#include "views/ui_view_controller.h"

namespace {

// The destination is kept outside the component, with Start as its value until LoadCurrentScene
// writes another.
struct LastTarget {
  SceneTypes Scene = SceneTypes::Start;
};

Controller_Loading& Loading() { return *Controller_Loading::Instance(); }

bool IsMapScene(SceneTypes scene) {
  constexpr std::string_view Prefix = "Map_";
  const std::string name = EnumName(scene);
  // The length is checked before cutting, so "Map" is rejected. Case is ignored, but the prefix
  // must stand at the front: a name beginning with "ExtraMap_" does not count.
  return name.size() >= Prefix.size() &&
         Strings::EqualsIgnoreCase(std::string_view(name).substr(0, Prefix.size()), Prefix);
}

void ReloadConfigs() {
  // The newest configs are asked for ahead of a map, or on every loading screen when the feature
  // is on. The two refreshes below run in either case.
  if (Features::FrequentConfigReloads() || IsMapScene(Loading().AfterSceneType())) {
    Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  }
  GameState::Instance()->TryRefreshConfigs();
  Controller_Statistics::Instance()->HudRefreshConfig();
}

}  // namespace

REGISTER_COMPONENT(Starter_Loading);

SceneTypes& Starter_Loading::AfterSceneType() { return Global<LastTarget>().Scene; }

void Starter_Loading::Describe(Fields& f) {
  Starter::Describe(f);
  f("UICanvas", _canvas);
  f("ProgressText", _progressText);
  f("ProgressImage", _progressImage);
  f("ProgressClip", _progressClip);
}

void Starter_Loading::OnStart() {
  Starter::OnStart();
  // A missing canvas is logged and the start goes on. The text, slider and clip are optional, and
  // each use of them is guarded.
  if (!_canvas) Log::TraceError(LogTag::Common, "Starter_Loading. Wrong description!");
  if (_progressText) {
    _progressText->SetText("");
    _progressText->GetObject().SetActive(true);
  }
  if (_progressImage) _progressImage->SetValue(0);
  // Not awaited: the animation runs beside the loading and must not hold it up.
  if (_progressClip) AnimateClip().Forget();
  ReloadConfigs();
  EventManager::Fire(Loading_Open{});
  Manager_Window::Instance().PrepareForSceneLoading();
}

void Starter_Loading::PostStart() {
  Starter::PostStart();
  Helper_Tween::CheckSequences();
  EventManager::Subscribe(this, &Starter_Loading::OnProgressChange);
}

void Starter_Loading::PostStart2() {
  Starter::PostStart2();
  const uint64_t bytes = Loading().DownloadSize();
  // Kept in megabytes for the progress text, before any bundle is prepared.
  _curDownloadSize = static_cast<float>(FileUtils::ConvertToMb(static_cast<double>(bytes), 2));
  if (!Loading().IsNeedDownloadPermission()) return OnDownloadPermissionGranted();
  // The Catch stands before the Then, so a request that fails counts as a refusal.
  RequestDownloadPermission(bytes)
      .Catch([](const Failure& error) {
        if (error) Log::TraceException(error.Get());
        return false;
      })
      .Then(this, [this](bool granted) { granted ? OnDownloadPermissionGranted() : OnDownloadPermissionDeclined(); });
}

void Starter_Loading::OnDestroy() {
  Starter::OnDestroy();
  EventManager::Unsubscribe(this, &Starter_Loading::OnProgressChange);
}

// The Catch covers the preparation. LoadCurrentScene is detached by Forget, so it has to report
// its own failures.
void Starter_Loading::OnDownloadPermissionGranted() {
  Loading()
      .PrepareForNextSceneLoading()
      .Then(this, [this](const BundleHandle& bundle) { LoadCurrentScene(bundle).Forget(); })
      .Catch(this, &Starter_Loading::ShowNetworkError);
}

void Starter_Loading::OnDownloadPermissionDeclined() { Loading().HandleDownloadError(); }

/// Holding `sceneBundle` keeps it open until the scene has been read from it.
Task<> Starter_Loading::LoadCurrentScene([[maybe_unused]] BundleHandle sceneBundle) {
  co_await Wait::NextFrame();
  const Operation::Ptr operation = Operation::New("LoadCurrentScene", Tag_Cooking_Log::Loading);
  // Copied once the bundle is ready, so the assets chosen below belong to the scene about to load.
  AfterSceneType() = Loading().AfterSceneType();

  const Operation::Ptr assets = operation->Child("ProcessCommonAssets");
  co_await ProcessCommonAssets(AfterSceneType(), assets);
  if (assets->IsFailed()) co_return ShowNetworkError(assets->Exception());
  // A failed version check stops the journey here, before the next scene is touched.
  if (!CheckActualVersion(true)) co_return;

  const Operation::Ptr scene = operation->Child("LoadNextScene");
  co_await Loading().LoadNextScene(scene);
  // No cause is passed along, so the player sees the general download error.
  if (scene->IsFailed()) ShowNetworkError({});
}

Task<> Starter_Loading::ProcessCommonAssets(SceneTypes scene, Operation::Ptr operation) {
  Manager_Common_Asset& assets = Manager_Common_Asset::Instance();
  // IsReady is polled once a frame and IsSuccess is read after it, since being ready does not yet
  // mean that the download succeeded.
  assets.ProcessBundles(scene);
  while (!assets.IsReady()) co_await Wait::NextFrame();
  assets.IsSuccess() ? operation->Success() : operation->Fail("download common assets failed!", assets.Exception());
}

void Starter_Loading::ShowNetworkError(const Failure& error) {
  // Asked first, as before any download error; it always finds a connection, so no answer below depends on it.
  if (const auto& download = Controller_Download::Instance()) download->IsConnectedRightNow();
  // The two special causes return early: missing bundle information calls for an update of the
  // game, and a full disk has a notice of its own. Anything else falls through to the general
  // error.
  if (error.As<BundlesInfoNotFoundException>()) return OpenWindow_Force_Update("cannot find budles");
  if (error.As<CheckDiskSpaceException>()) {
    Log::TraceErrorFormat(LogTag::Bundles, "ShowNetworkError: {0}", error.Message());
    return OpenWindow_Notice(NoticeMessageTypes::download_error_loading_no_disk_space);
  }
  if (error) Log::TraceException(error.Get());
  // Where the lobby's view cannot be shown, a notice offers the way back.
  if (!UIViewController::ShowView(ViewDB::DownloadErrorLoading)) {
    OpenWindow_Notice(NoticeMessageTypes::download_error_loading);
  }
}

void Starter_Loading::OnProgressChange(const Loading_SceneProgressChange& e) {
  if (_progressText) {
    // The size is left out when it is about zero. With the feature on, a progress of 0.427 and
    // 12.5 MB read "42% (12.50MB)"; rounding down keeps 100% from showing before progress reaches
    // 1.
    const bool showsSize = Features::ShowDownloadSize() && !Math::Approximately(_curDownloadSize, 0);
    _progressText->SetText(
        Format(showsSize ? "{0}% ({1:F2}MB)" : "{0}%", Math::FloorToInt(e.Progress * 100), _curDownloadSize));
  }
  if (_progressImage) _progressImage->SetValue(e.Progress);
  if (_progressClip) {
    const int frame = Math::RoundToInt(static_cast<float>(_progressClip->FrameCount()) * e.Progress);
    // The clip is moved forward but not back. With 60 frames and a progress of 0.5 the target is
    // frame 30; a clip already at 40 stays there.
    if (frame > _progressClip->CurrentFrame()) _progressClip->SetCurrentFrame(frame);
  }
}

Task<> Starter_Loading::AnimateClip() {
  _progressClip->GoToAndStop(0);
  // OnProgressChange moves the same clip, so the current frame is read afresh in each round: after
  // a jump from 10 to 30, the next step shows 31. The loop ends on the last frame, 59 of a
  // 60-frame clip.
  while (_progressClip->CurrentFrame() < _progressClip->FrameCount() - 1) {
    _progressClip->SetCurrentFrame(_progressClip->CurrentFrame() + 1);
    co_await Wait::RealSeconds(1 / _progressClip->FrameRate());
  }
}
