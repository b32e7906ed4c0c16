// A hand that is part of a template, pulsing as the guide's own hand does.

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace {

class GuideHandClickAnim final : public Component {
 public:
  void Describe(Fields& f) override { f("Hand", _hand).Required(); }

 private:
  void OnStart() override {
    TweenSequence(_hand.Get())
        .Append(Tween::Scale(_hand, 0.8f, 0.25f))
        .Append(Tween::Scale(_hand, 1.f, 0.25f))
        .AppendInterval(0.75f)
        .SetLoops(-1);
  }

  Ref<Transform> _hand;
};

}  // namespace

REGISTER_COMPONENT(GuideHandClickAnim);
