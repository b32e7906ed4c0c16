#pragma once

#include <string>

#include "base/delegate.h"
#include "base/task.h"
#include "engine/scene/component.h"

class SceneObject;

/// Finds the model of a character by its key and makes it under the character.
class AICharModelSpawner final : public Component {
 public:
  /// None for an empty or unknown key, or one whose model is still to be downloaded; `onFail` when no template came.
  Task<Ref<SceneObject>> LoadAsyncCharacterModelAsync(std::string item, Ref<Transform> parent, Action<> onFail);
};
