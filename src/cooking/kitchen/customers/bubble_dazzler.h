#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Bubble_Visitor;
class Image;
class Slider;
struct Booster_StateChange;

/// The freeze on an order bubble: the bubble frosts over and a candy bar fills the patience back up.
class Bubble_Dazzler final : public Component {
 public:
  void Describe(Fields& f) override;

  bool IsMaxHeight() const;

  Ref<Image> Frozen;
  Ref<Slider> CandySlider;
  Ref<Image> MainSlider;
  std::vector<Sprite> MainSliderSprites;
  float SliderSpeed = 2;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Reset();
  void StartView();
  void StopView();
  void OnBooster(const Booster_StateChange& e);

  Ref<Bubble_Visitor> _visitorBubble;
  float _sliderValue = 0;
  std::array<float, 3> _sliderValues{0.7f, 0.5f, 0.25f};
  bool _isAnimationPlaying = false;
  TweenSequence _fade;
};
