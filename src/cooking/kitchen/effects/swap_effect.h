#pragma once

#include "cooking/state/config/level_target.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class TweenSequence;

/// Turns a target's icon into the money icon with a shake, as the win window counts the target into coins.
class SwapEffect final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(LevelTarget::Types kind, const Ref<Image>& icon);
  /// The icon of the target it starts from; money starts as money.
  void SetToStart();
  void ChangeSprite(const Sprite& sprite);
  /// The shake, then the money icon, at the end of `sequence`.
  void Execute(const TweenSequence& sequence);
  static Sprite MoneySpr();

  Ref<SceneObject> ComboIconText;
  float SpeedScale = 1;

 private:
  LevelTarget::Types _currentType = LevelTarget::Types::Money;
  Ref<Image> _icon;
};
