/*
 * Takes the player from one scene to the next by way of a loading scene. StartLoading records the
 * target and opens the loading scene, PrepareForNextSceneLoading fetches bundles, and
 * LoadNextScene brings the target in, so the calls must come in that order. Bundle events and
 * scene loading feed one progress value, sent out as Loading_SceneProgressChange. ResetLoading
 * ends a run, whether it succeeded or HandleDownloadError had to find the player another place to
 * go.
 */
#include "cooking/state/flow/controller_loading.h"

#include <limits>

#include "boot/title/fake_loading.h"
#include "cooking/delivery/composer_loading_bundles.h"
#include "cooking/delivery/holder_loading.h"
#include "cooking/delivery/manager_common_asset.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scenes.h"
#include "events/scene_events.h"
#include "framework/delivery/batch_bundles_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/log/log.h"
#include "utils/cooking/operation.h"

namespace {

/// The lobby has a start of its own to get through, behind its cover.
constexpr float LobbyHandOverProgress = 0.95f;

// A refusal comes back as a rejected promise, not a throw, so the caller meets it in the same
// place as a failed download.
Promise<BundleHandle> Refuse(const std::string& reason) {
  return Promise<BundleHandle>::Rejected(InvalidOperationException("PrepareForNextSceneLoading: " + reason));
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Loading);

// The subscription is made once, so bundle events from outside a run arrive too; _followsBundles
// filters them out.
void Controller_Loading::Init() { Listen(&Controller_Loading::OnBundleProgressChanged); }

// Logs but does not stop the caller, which must act on the result itself. AfterSceneType ignores
// it and returns the stored value, which is SceneTypes::Loading after a reset.
bool Controller_Loading::RequireActive(const char* operation) const {
  if (!_isActive) Log::TraceErrorFormat(Tag_Cooking_Log::Loading, "{0}: loading isn't active!", operation);
  return _isActive;
}

SceneTypes Controller_Loading::AfterSceneType() const {
  RequireActive("AfterSceneType");
  return _afterSceneType;
}

uint64_t Controller_Loading::DownloadSize() const {
  return RequireActive("DownloadSize") && _loader ? _loader->TotalSize() : 0;
}

uint64_t Controller_Loading::DownloadThreshold() const {
  return Controller_Defs::Instance()->Common().DownloadThreshold;
}

// Both sizes are unsigned, so the difference is clamped at 0 and cannot wrap: 120 against a
// threshold of 100 gives 20, 80 against 100 gives 0.
uint64_t Controller_Loading::DownloadSizeAboveThreshold() const {
  return SizeAboveThreshold(DownloadSize(), DownloadThreshold());
}

// The size counts as a yes when it is above the threshold at all; with the feature off it is not
// even asked for.
bool Controller_Loading::IsNeedDownloadPermission() const {
  return RequireActive("IsNeedDownloadPermission") && Features::DownloadPermission() && DownloadSizeAboveThreshold();
}

// Silent when nothing loads, unlike DownloadSize, because the progress handler asks this on bundle
// events.
bool Controller_Loading::HasBundlesPackDownload() const { return _loader && !_loader->IsEmpty(); }

bool Controller_Loading::IsBundlesPackDownloading() const {
  return HasBundlesPackDownload() && _loader->IsDownloading();
}

// A start during a run is logged and then takes over, with the new target and a fresh loader. The
// state is set before the loading scene is requested, so that scene finds it ready.
void Controller_Loading::StartLoading(SceneTypes afterScene) {
  if (_isActive) Log::TraceError(Tag_Cooking_Log::Loading, "StartLoading: loading already started!");
  _afterSceneType = afterScene;
  _isActive = _followsBundles = true;
  _hadPack = false;
  const Context_Cooking& context = Context_Cooking::Instance();
  _loader = MakeRef<BatchBundlesLoader>(&context.BundleLoader(), *context.SpaceResolver);
  Controller_Scenes::Instance()->GoToScene(DefaultSceneType);
}

Promise<BundleHandle> Controller_Loading::PrepareForNextSceneLoading() {
  if (!_isActive) return Refuse("loading isn't active!");
  if (!_loader) return Refuse("invalid state!");
  EventManager::Fire(Loading_SceneProgressChange{0});
  const OrderedSet<std::string> missing = Composer_Loading_Bundles(_afterSceneType).ComposeRequiredBundles();
  // Fixed before the download begins, since the first progress event already needs to know which
  // scale the bar uses.
  _hadPack = !missing.empty();
  return _loader->Download(missing).Then(this, [this] {
    UpdateCustomHandlers();
    return DownloadBundleForNextScene();
  });
}

// Runs once the pack has arrived and before the scene's own bundle is requested.
void Controller_Loading::UpdateCustomHandlers() {
  Manager_Common_Asset::Instance().UnloadAllBundles();
  Holder_Loading::Instance().PreloadLoadingScenes(_afterSceneType);
  Controller_Sprite_Setup::Instance()->TryDownload(CityHelper::CurCityName());
}

Promise<BundleHandle> Controller_Loading::DownloadBundleForNextScene() {
  // Stored before the download starts, because OnBundleProgressChanged recognises the bundle's
  // events by this name.
  _nextSceneBundle = Controller_Defs::Instance()->FindBundleForScene(EnumName(_afterSceneType));
  // A scene without a bundle is a success with a null handle, so whoever receives the promise must
  // accept null.
  if (_nextSceneBundle.empty()) return Promise<BundleHandle>::Resolved(nullptr);
  return Context_Cooking::Instance().BundleLoader().DownloadBundle(_nextSceneBundle);
}

void Controller_Loading::OnBundleProgressChanged(const Loading_BundleProgressChange& e) {
  if (!_followsBundles) return;
  // The pack comes first: while it downloads, its loader turns each event into progress for the
  // whole pack. Afterwards only the next scene's bundle moves the bar, with the pack counted as
  // complete.
  if (IsBundlesPackDownloading()) {
    UpdatePartialProgress(_loader->UpdateProgress(e), 0, 0);
  } else if (e.BundleName == _nextSceneBundle) {
    UpdatePartialProgress(1, e.Progress, 0);
  }
}

// Each set of weights adds up to 1. With a pack, half of it gives 0.35, and a full pack with half
// the scene bundle gives 0.8; without one, half the scene bundle gives 0.25.
float Controller_Loading::TotalProgress(bool hadPack, float bundlesPack, float sceneBundle, float sceneLoad) {
  return hadPack ? 0.7f * bundlesPack + 0.2f * sceneBundle + 0.1f * sceneLoad : 0.5f * sceneBundle + 0.5f * sceneLoad;
}

void Controller_Loading::UpdatePartialProgress(float bundlesPack, float sceneBundle, float sceneLoad) const {
  EventManager::Fire(Loading_SceneProgressChange{TotalProgress(_hadPack, bundlesPack, sceneBundle, sceneLoad)});
}

Task<> Controller_Loading::LoadNextScene(std::shared_ptr<Operation> context) {
  if (!_isActive) co_return context->Fail("LoadNextScene: loading isn't active!");
  // From here the bar follows the scene itself; a late bundle event would pull it back.
  _followsBundles = false;
  Ref<SceneLoadOperation> load;
  try {
    load = Controller_Scenes::Instance()->GoToScene(_afterSceneType);
  } catch (const std::exception& error) {
    // A scene that is missing or damaged must not strand the player on the loading screen.
    co_return context->Fail(error.what());
  }

  if (load) {
    // Activation is held back while the loop reports progress once a frame. The epsilon lets a
    // value a rounding error short of ReadyProgress end the wait.
    load->AllowActivation(false);
    while (load->Progress() + std::numeric_limits<float>::epsilon() < SceneLoadOperation::ReadyProgress) {
      UpdatePartialProgress(1, 1, load->Progress());
      co_await Wait::NextFrame();
    }
    load->AllowActivation();
    const bool isLobby = _afterSceneType == SceneTypes::GameScene;
    // The lobby stops short of full: 0.95 of the scene stage makes 0.995 with a pack and 0.975
    // without.
    UpdatePartialProgress(1, 1, isLobby ? LobbyHandOverProgress : 1);
    // Not awaited, so this operation succeeds without waiting for the cover to hide.
    if (isLobby) Manager_Window::Instance().FakeLoading()->AsyncWaitHide().Forget();
    // Added any sooner, it would go with the loading scene.
    load->Completed().Add([common = FindLoadedCommonScene()] { Controller_Scenes::AddCommonScene(common); });
  } else {
    // With no load operation to wait for, the common scene is added at once.
    Controller_Scenes::AddCommonScene(FindLoadedCommonScene());
  }
  // Must follow the common scene lookup, which reads _afterSceneType; the completion callback
  // holds the name it found by value.
  ResetLoading();
  context->Success();
}

std::string Controller_Loading::FindLoadedCommonScene() const {
  const std::string scene = Controller_Scenes::FindCommonSceneName(_afterSceneType);
  const std::string bundle = scene.empty() ? "" : Controller_Defs::Instance()->FindBundleForScene(scene);
  return !bundle.empty() && Manager_Common_Asset::Instance().CheckBundleLoaded(bundle) ? scene : "";
}

// _hadPack is left alone here and cleared by the next StartLoading.
void Controller_Loading::ResetLoading() {
  _loader = nullptr;
  _isActive = _followsBundles = false;
  _afterSceneType = SceneTypes::Loading;
  _nextSceneBundle.clear();
}

void Controller_Loading::HandleDownloadError() {
  // Cleared before moving on, because StartLoading logs an error if a run is still active.
  if (_isActive) ResetLoading();
  Controller_Level& level = *Controller_Level::Instance();
  // The first match wins, so just one way out is taken; the start-up scene is the last resort when
  // no place claims the player.
  if (IMapHandler* map = MapHandler::Active()) {
    map->IsCustomMap() ? map->GoBack() : map->GoToStart(false);
  } else if (Controller_World_Map::Instance()->IsWorldMapActive()) {
    Controller_World_Map::Instance()->GoToStart();
  } else if (Controller_Upgrades::Instance()->IsUpgradesActive()) {
    Controller_Upgrades::Instance()->GoToMap();
  } else if (level.IsLevelActive()) {
    // The level is closed before its map is opened.
    level.FinishLevel(false, false, false, nullptr);
    level.GoToMap();
  } else if (Controller_Extra_Content_Event::Instance()->IsMapActive()) {
    Controller_Extra_Content_Event::Instance()->GoBackToCity();
  } else {
    Controller_Scenes::Instance()->GoToStartUpScene(true);
  }
}
