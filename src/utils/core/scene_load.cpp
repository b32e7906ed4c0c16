/*
 * Starts scene loads and keeps chosen objects alive between them. A kept object listens for
 * DestroyViewPopup from the moment it wakes and destroys itself at once when that event comes.
 */
#include "utils/core/scene_load.h"

#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

namespace SceneLoad {

void LoadSceneAsync(std::string_view sceneName, bool isSingle) {
  Scenes::LoadAsync(sceneName, isSingle ? SceneMode::Single : SceneMode::Additive);
}

Task<Ref<SceneLoadOperation>> LoadSceneAsync(std::string sceneName) {
  const Ref<SceneLoadOperation> load = Scenes::LoadAsync(sceneName);
  // Must come before the wait, or the scene could open by itself as soon as it is ready.
  load->AllowActivation(false);
  co_await Wait::While([&] { return load->Progress() < SceneLoadOperation::ReadyProgress; });
  co_return load;
}

}  // namespace SceneLoad

REGISTER_COMPONENT(UIViewPopupDestroyHelper);

void UIViewPopupDestroyHelper::OnWake() {
  GetObject().KeepAcrossScenes();
  EventManager::Subscribe<DestroyViewPopup>(this, &UIViewPopupDestroyHelper::OnDestroyViewPopup);
}

void UIViewPopupDestroyHelper::OnDestroy() {
  EventManager::Unsubscribe<DestroyViewPopup>(this, &UIViewPopupDestroyHelper::OnDestroyViewPopup);
}

void UIViewPopupDestroyHelper::OnDestroyViewPopup() { GetObject().DestroyNow(); }
