#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// Scatters icons around itself: over a circle if it has a radius, and otherwise over a box. Units are its own.
class Randomizer_Item final : public Component {
 public:
  void Describe(Fields& f) override;
  /// They leave one after another, `delay` apart, after what the sequence holds so far.
  void SendToRandomPlaces(const std::vector<Ref<Transform>>& items, const TweenSequence& sequence, float delay) const;
  Vector3 GetPosition() const;

 private:
  float _speed = 400;
  bool _scaleUp = false;
  float _width = 0, _height = 0, _radius = 0;
};
