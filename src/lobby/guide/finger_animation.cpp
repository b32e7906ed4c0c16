// A pointing hand that presses down again and again, so that a still hand beside a button reads as "tap here".

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace {

class FingerAnimation final : public Component {
 public:
  void Describe(Fields& f) override {
    f("ScaleY", _scaleY);
    f("Time", _time);
  }

 private:
  void OnWake() override { _restY = GetTransform().LocalScale().y; }
  // Unscaled: the hands point at buttons of popups, which show while the game's time stands still.
  void OnEnable() override {
    Tween::ScaleY(Ref<Transform>(&GetTransform()), _scaleY, _time)
        .SetEase(Ease::Linear)
        .SetLoops(-1, TweenLoop::Restart)
        .SetUnscaled();
  }
  // Stopped half-pressed, the hand would come back squashed.
  void OnDisable() override {
    Transform& self = GetTransform();
    Tween::KillOn(Ref<Transform>(&self));
    const Vector3 scale = self.LocalScale();
    self.SetLocalScale({scale.x, _restY, scale.z});
  }

  float _scaleY = 0.75f;
  float _time = 1;
  float _restY = 1;
};

}  // namespace

REGISTER_COMPONENT(FingerAnimation);
