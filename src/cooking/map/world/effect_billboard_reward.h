#pragma once

#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Image;

/// The light beam over a star billboard that pays out, with the spoons flying up out of it. One on each map.
class Effect_Billboard_Reward final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Empty until one has woken.
  static const Ref<Effect_Billboard_Reward>& Instance();

  /// Swaps `image` to `sprite` as the beam rises, sends `count` spoons up, then runs `onReward`.
  void ShowEffect(const Ref<Image>& image, const Sprite& sprite, int count, Action<> onReward);
  void SpawnReward();

  Ref<Transform> LightTr;
  Ref<CanvasGroup> LightCg;
  Ref<SceneObject> Particles;
  Ref<Transform> FXParent;
  /// Where the star billboard puts the effect, from itself.
  Vector3 Offset;

 private:
  void OnWake() override;
  void OnDestroy() override;

  TweenSequence _seq;
};
