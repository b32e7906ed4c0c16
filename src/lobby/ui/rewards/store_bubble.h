#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "lobby/economy/get_effect_controller.h"

class CanvasGroup;

/// A bubble that gathers reward icons and later lets them go, each to its place on the HUD.
class Store_Bubble final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The shell's picture.
  Ref<SceneObject> bubbleIcon;
  Ref<::CanvasGroup> Group;
  /// Where the gathered icons go.
  Ref<Transform> Content;
  /// The template of one icon, and the spot where icons gather.
  Ref<SceneObject> GObj;

  std::vector<Ref<SceneObject>> SceneObjects;
  std::vector<std::pair<Ref<SceneObject>, BubbleTarget>> BubbleTargets;
};
