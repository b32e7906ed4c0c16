#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Graphic;

/// Fades the graphics below it one by one, except those of certain other groups.
class TweenGroup final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Collects everything below it, inactive or not.
  void ForceReset();
  bool Contains(const Component& component) const;
  bool IsExcept(const Component& component) const;
  std::vector<Tween> DOFade(float endValue, float duration);
  void Fade(float endValue);

 private:
  void OnStart() override;
  bool IsEligible(const Ref<Graphic>& graphic) const;

  std::vector<Ref<Graphic>> _graphics;
  std::vector<Ref<Transform>> _transforms;
  std::vector<Ref<TweenGroup>> _excepts;
  bool _setAutomatically = false;
};

namespace TweenTool {

/// Grows to `onScale` or shrinks to nothing, in place of whatever moved the transform.
Tween ScaleOnOff(Transform& transform, bool on, float duration, float onScale = 1);

}  // namespace TweenTool
