#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"

/// The lobby's ways of changing scene.
namespace SceneLoad {

inline void LoadScene(std::string_view sceneName) { Scenes::Load(sceneName); }
/// In the background; in place of the open scenes, or beside them.
void LoadSceneAsync(std::string_view sceneName, bool isSingle);
/// Ends when the scene is ready but held back. The caller allows its activation.
Task<Ref<SceneLoadOperation>> LoadSceneAsync(std::string sceneName);

}  // namespace SceneLoad

/// Carries a view across scene loads until the lobby is entered again, so that such views never pile up.
class UIViewPopupDestroyHelper final : public Component {
 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnDestroyViewPopup();
};
