#pragma once

#include <vector>

#include "cooking/kitchen/food/food.h"
#include "engine/render/sprite.h"

class CanvasGroup;
class Image;

/// Blinks a copy of the food's own picture while it lies on a fryer.
class Blinking_Food_Sprite final : public Component, public IAdditionalBlinking_Food_Sprite {
 public:
  void Describe(Fields& f) override;
  void Init(Food& food) override;
  void SetState(bool active) override;

  float AlphaIncrement = 0.04f;
  Ref<Image> FoodImage;
  Ref<Image> TargetImage;
  bool IsInited = false;

 private:
  void OnLateUpdate() override;

  Ref<CanvasGroup> _canvasGroup;
  float _alphaStep = 0;
  bool _alphaUp = true;
  float _alpha = 0;
  bool _running = false;
};

/// Blinks a picture chosen by the food's upgrade level on one image or on several.
class Sprite_Food_Additional_Level final : public Component, public IAdditionalBlinking_Food_Sprite {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Init(Food& food) override;
  void SetState(bool active) override;

  /// A red, half-clear copy of this object's picture, as the one image to blink.
  void CreateChildRedBlink();
  /// The pictures of the food's levels on this object, the first shown at once.
  void CopyLevelSprsFromFood();

  float AlphaIncrement = 0.04f;
  Ref<Image> TargetImage;
  std::vector<Ref<Image>> TargetImages;
  std::vector<Sprite> LevelSprites;
  bool IsInited = false;

 private:
  void OnLateUpdate() override;
  void ApplyAlpha();

  Ref<CanvasGroup> _canvasGroup;
  std::vector<Ref<CanvasGroup>> _canvasGroups;
  float _alphaStep = 0;
  bool _alphaUp = true;
  float _alpha = 0;
  bool _running = false;
};
