/*
 * Moves between scenes and tells waiting listeners when a scene has started. The start scenes are
 * loaded directly, while other targets are handed to Controller_Loading, which remembers the
 * destination while the loading screen is up. When that screen later asks for the destination, the
 * same GoToScene sees a journey under way and loads it. Listeners are kept by pair of scene type
 * and moment, and are used up when that moment is emitted.
 */
#include "cooking/state/flow/controller_scenes.h"

#include "base/strings.h"
#include "cooking/delivery/helper_loading.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/ui/windows/back_button.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scenes.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "views/ui_view_controller.h"

namespace {

Ref<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName) {
  EventManager::Fire(Scenes_GoToScene{});
  // The scene being left lives a frame or two more; its back key would start a second scene change.
  // The next scene's starter pushes its own.
  BackButton::ClearCallbacks();
  return Scenes::LoadAsync(sceneName);
}

/// Events with a loading screen of their own leave the overlay alone.
void DressLoadingOverlay(LoadingTypes loadingType) {
  const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
  // A matching loading type is not enough: unless the event is running with its map open, the
  // overlay is still dressed.
  if (loadingType == event.LoadingType() && event.IsEventActive() && event.IsMapActive()) return;
  if (loadingType == LoadingTypes::ExtraMap_FoodCourt) return;
  const Controller_Large_FT& truck = *Controller_Large_FT::Instance();
  if (truck.CurEventInfo() && loadingType == truck.LoadingType()) return;
  if (const Ref<Helper_Loading> overlay = FindComponent<Helper_Loading>()) {
    overlay->Init(loadingType == LoadingTypes::ExtraMap_Basic ? "ExtraMap" : CityHelper::CurCityName());
  }
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Scenes);

void Controller_Scenes::Subscribe(SceneTypes sceneType, SceneEventTypes eventType, Action<> action) {
  _listeners[{sceneType, eventType}].push_back(std::move(action));
}

// A pair nobody waits for yields an empty list. The stored list is emptied before the actions run,
// so a Subscribe from inside one does not alter the vector being walked.
void Controller_Scenes::EmitEvent(SceneTypes sceneType, SceneEventTypes eventType) {
  // Taken out first: a listener that subscribes again waits for the next time.
  for (const Action<>& action : std::exchange(_listeners[{sceneType, eventType}], {})) action();
}

// A null result is not a failure: the scene may be active already, or Controller_Loading may have
// taken over the journey.
Ref<SceneLoadOperation> Controller_Scenes::GoToScene(SceneTypes sceneType, LoadingTypes loadingType, bool force) {
  const std::string sceneName = EnumName(sceneType);
  if (sceneType == SceneTypes::StartUp || sceneType == SceneTypes::Start) {
    return GoToSceneWithoutLoading(sceneName, force);
  }
  // Done before the check for the active scene, so the views are hidden even when no load follows.
  if (sceneType != SceneTypes::GameScene && UIViewController::Instance()) UIViewController::Instance()->HideAll();
  const std::string activeScene = Scenes::Active().Name();
  if (activeScene == sceneName && !force) return nullptr;

  Controller_Loading& loading = *Controller_Loading::Instance();
  // A target that is itself a loading scene must pass, or loading it would begin another journey.
  if (!Starter_Loading::Instance() && !Strings::Contains(sceneName, "Loading")) {
    DressLoadingOverlay(loadingType);
    loading.StartLoading(sceneType);
    return nullptr;
  }
  // The middle of a journey: the destination, or the loading scene itself, is loaded directly.
  if (loading.IsActive()) return LoadSceneAsync(sceneName);
  // A new journey begins on the loading screen, which has to start over for it.
  loading.StartLoading(sceneType);
  return activeScene == EnumName(Controller_Loading::DefaultSceneType) ? LoadSceneAsync(activeScene) : nullptr;
}

Ref<SceneLoadOperation> Controller_Scenes::GoToSceneWithoutLoading(const std::string& sceneName, bool force) {
  return force || Scenes::Active().Name() != sceneName ? LoadSceneAsync(sceneName) : nullptr;
}

void Controller_Scenes::ResetStateAtStart() {
  // The listener is used up by the next Start scene, so later ones keep their state.
  Subscribe(SceneTypes::Start, SceneEventTypes::PostStart, [] { Starter_Start::ResetState(); });
}

void Controller_Scenes::GoToDorrluneGameScene() {
  EventManager::Fire(DestroyViewPopup{});
  // Forced, so the scene is loaded again even when it is the active one.
  GoToScene(SceneTypes::GameScene, DefaultLoadingTypes, true);
}

std::string Controller_Scenes::FindCommonSceneName(SceneTypes sceneType) {
  const std::string name = EnumName(sceneType);
  // The underscore counts: a plain "Map" matches no prefix and gets the empty string, which
  // AddCommonScene skips.
  if (name.starts_with("Map_") || name.starts_with("ExtraMap_")) return "Map_Common";
  return name.starts_with("Kitchen_") ? "Kitchen_Common" : "";
}

void Controller_Scenes::AddCommonScene(const std::string& name) {
  if (!name.empty()) Scenes::Load(name, SceneMode::Additive);
}

std::string Controller_Scenes::GetLoadingSceneName(LoadingTypes loadingType) {
  // For NewYork this gives "Loading_NewYork"; GoToScene recognizes loading scenes by the word
  // "Loading" in such names.
  return "Loading_" + EnumName(loadingType);
}
