#include "engine/tween/tween_shapes.h"

#include <algorithm>

#include "base/math.h"
#include "engine/tween/jitter.h"

namespace {

constexpr int PathResolution = 10;
constexpr int MostSwings = 10000;

int SwingCount(int vibrato, float seconds) { return Math::Clamp(Math::ToInt(vibrato * seconds), 2, MostSwings); }

Vector3 CatmullRom(Vector3 before, Vector3 from, Vector3 to, Vector3 after, float t) {
  return from +
         0.5f * t *
             (to - before + t * (2 * before - 5 * from + 4 * to - after + t * (3 * (from - to) + after - before)));
}

}  // namespace

TweenShape TweenShape::Punch(Vector3 punch, float seconds, PunchStyle style) {
  TweenShape shape({}, Ease::OutQuad);
  const int swings = SwingCount(style.Vibrato, seconds);
  for (int i = 0; i < swings; ++i) {
    const float left = i == swings - 1 ? 0 : 1 - static_cast<float>(i) / swings;
    // Each swing is smaller and slower than the one before.
    shape.AddLeg(i + 1.0f, punch * left * (i % 2 == 0 ? 1 : -Math::Clamp01(style.Elasticity)));
  }
  return shape;
}

TweenShape TweenShape::Shake(Vector3 strength, float seconds, ShakeStyle style) {
  TweenShape shape({}, Ease::OutQuad);
  const int jolts = SwingCount(style.Vibrato, seconds);
  float degrees = Jitter::Range(0, 360);
  for (int i = 0; i < jolts; ++i) {
    const float left = i == jolts - 1 ? 0 : style.FadeOut ? 1 - static_cast<float>(i) / jolts : 1;
    const Vector3 direction(Vector2(1, 0).Rotated(degrees), i % 2 == 0 ? 1 : -1);
    shape.AddLeg(style.FadeOut ? i + 1.0f : 1, strength * direction * left);
    degrees += 180 + Jitter::Range(-style.Randomness, style.Randomness);
  }
  return shape;
}

TweenShape TweenShape::Path(std::vector<Vector3> points) {
  points.erase(std::unique(points.begin(), points.end()), points.end());
  TweenShape shape(points.front(), Ease::Linear);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 from = points[i];
    const Vector3 to = points[i + 1];
    const Vector3 before = i > 0 ? points[i - 1] : from * 2 - to;
    const Vector3 after = i + 2 < points.size() ? points[i + 2] : to * 2 - from;
    for (int step = 1; step <= PathResolution; ++step) {
      const float t = static_cast<float>(step) / PathResolution;
      const Vector3 point = step == PathResolution ? to : CatmullRom(before, from, to, after, t);
      shape.AddLeg(Distance(shape._stops.back().point, point), point);
    }
  }
  return shape;
}

Vector3 TweenShape::At(float progress) const {
  const float distance = std::max(progress, 0.0f) * _stops.back().distance;
  size_t next = 1;
  while (next < _stops.size() && _stops[next].distance <= distance) ++next;
  if (next == _stops.size()) return _stops.back().point;
  const Stop& from = _stops[next - 1];
  const Stop& to = _stops[next];
  return Math::Lerp(from.point, to.point, Eased(_legEase, Math::InverseLerp(from.distance, to.distance, distance)));
}
