#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/ease.h"

class FieldContext;

/// A point of a curve, with the slopes at which the curve arrives and leaves.
struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;
  float OutTangent = 0;
};

/// A value over time: a named ease, or a line through keyframes. It stays level before and after them.
class Curve {
 public:
  Curve(Ease ease = Ease::Linear, std::optional<float> strength = {}) : _ease(ease), _strength(strength) {}
  /// Keeps the keys' own tangents.
  explicit Curve(std::vector<Keyframe> keys);
  /// Straight from key to key.
  static Curve Linear(std::vector<Keyframe> keys);
  /// Rounded, and level at its ends and turning points.
  static Curve Smooth(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool IsIdentity() const { return _ease == Ease::Linear && _keys.empty(); }

 private:
  Ease _ease = Ease::Linear;
  std::optional<float> _strength;
  std::vector<Keyframe> _keys;
};

/// An ease's name ("OutBack"), or the time:value pairs of a smooth curve ("0:0 .7:1.2 1:1").
void ReadField(Curve& curve, std::string_view text, FieldContext& context);
