#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "lobby/economy/get_effect_controller.h"

class CanvasGroup;

/// A bubble that gathers reward icons and later lets them go, each to its place on the HUD.
class Store_Bubble final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Fills the bubble with these rewards, each icon flying in from its own start, and shows them in turn. The
  /// hub's bubble is readied here at the same time, to carry them home when this one closes.
  void StoreOrb(const std::vector<std::string>& names, const std::vector<int>& counts,
                const std::vector<Ref<Transform>>& transforms);
  /// Empties the bubble and hands the flight home to the hub. Nothing happens while it holds nothing.
  void CloseOrb();

  /// The shell's picture.
  Ref<SceneObject> bubbleIcon;
  Ref<::CanvasGroup> Group;
  /// Where the gathered icons go.
  Ref<Transform> Content;
  /// The template of one icon, and the spot where icons gather.
  Ref<SceneObject> GObj;

  std::vector<Ref<SceneObject>> SceneObjects;
  std::vector<std::pair<Ref<SceneObject>, BubbleTarget>> BubbleTargets;
  TweenSequence DotSeq;
  bool IsCarousel = false;

 private:
  void FlyOrb();
  Task<> Carousel();

  Task<> _carousel;
};
