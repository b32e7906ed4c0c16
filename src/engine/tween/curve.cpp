/*
 * Gives a value over time, from a named ease while there are no keys and otherwise from cubic
 * pieces between keys sorted by time. Linear derives tangents from the slopes between neighbours,
 * Smooth blends those at each key, and ReadField builds either kind from text.
 */
#include "engine/tween/curve.h"

#include <algorithm>

#include "base/exception.h"
#include "base/strings.h"

namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
  // Keys at the same time form a step, and the zero avoids a division by zero.
  return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Evaluate needs the keys in time order. Those at equal times keep their given order, so the
  // last one holds from that moment on.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

Curve Curve::Linear(std::vector<Keyframe> keys) {
  Curve curve(std::move(keys));
  for (size_t i = 1; i < curve._keys.size(); ++i) {
    curve._keys[i - 1].OutTangent = curve._keys[i].InTangent = Slope(curve._keys[i - 1], curve._keys[i]);
  }
  return curve;
}

Curve Curve::Smooth(std::vector<Keyframe> keys) {
  Curve curve = Linear(std::move(keys));
  for (Keyframe& key : curve._keys) {
    // The harmonic mean of the two slopes never overshoots a key.
    const float product = key.InTangent * key.OutTangent;
    // Slopes of 1 and 3 give 2 * 3 / 4 = 1.5. Slopes of opposite sign, or a flat one, make the key
    // level.
    key.InTangent = key.OutTangent = product > 0 ? 2 * product / (key.InTangent + key.OutTangent) : 0;
  }
  return curve;
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return Eased(_ease, time, _strength);
  size_t next = 0;
  while (next < _keys.size() && _keys[next].Time <= time) ++next;
  if (next == 0) return _keys.front().Value;
  if (next == _keys.size()) return _keys.back().Value;

  const Keyframe& a = _keys[next - 1];
  const Keyframe& b = _keys[next];
  // Above zero even where keys share a time, because the scan passed every key up to `time` and
  // `b` lies later.
  const float span = b.Time - a.Time;
  const float t = (time - a.Time) / span;
  const float rest = 1 - t;
  // A cubic that meets both values and both tangents. From 0 to 1 over a span of 1 with tangents
  // of 1, t = 0.25 gives 0.15625 + 0.09375 = 0.25, a straight line.
  return a.Value + (b.Value - a.Value) * t * t * (3 - 2 * t) +
         span * t * rest * (a.OutTangent * rest - b.InTangent * t);
}

void ReadField(Curve& curve, std::string_view text, FieldContext&) {
  if (const std::optional<Ease> ease = ParseEnum<Ease>(text)) {
    curve = *ease;
    return;
  }
  std::vector<Keyframe> keys;
  for (std::string_view word : Strings::Words(text)) {
    const std::vector<std::string_view> pair = Strings::SplitViews(word, ':');
    if (pair.size() != 2) throw FormatException("'" + std::string(word) + "' is neither an ease nor time:value");
    keys.push_back({Strings::ParseFloat(pair[0]), Strings::ParseFloat(pair[1])});
  }
  curve = Curve::Smooth(std::move(keys));
}
