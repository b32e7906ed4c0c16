/*
 * Turns progress from 0 to 1 into an eased value. EaseIn supplies the In form of each family, and
 * Eased mirrors it for Out and joins two half-size pieces for InOut. Except for Flash, input at or
 * beyond either end returns exactly 0 or 1 before a formula runs.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"

namespace {

/// In the order of `Ease`, where each has its In, Out and InOut.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

constexpr float DefaultOvershoot = 1.70158f;

float BounceOut(float t) {
  // 7.5625 is 2.75 squared, so the first arc reaches 1 just where the second begins.
  const auto arc = [t](float middle, float floor) { return 7.5625f * (t - middle) * (t - middle) + floor; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
  return arc(2.625f / 2.75f, 0.984375f);
}

float ElasticIn(float t, float amplitude) {
  constexpr float Period = 0.3f;
  // The amplitude must be at least 1 for the arcsine to exist, which EaseIn ensures. The phase
  // shift makes the result 1 at t = 1.
  return -amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1) * 2 * Math::Pi / Period - std::asin(1 / amplitude));
}

float EaseIn(Family family, float t, const std::optional<float>& strength) {
  switch (family) {
    case Family::Sine: return 1 - std::cos(t * Math::Pi / 2);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10 * (t - 1));
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Elastic: return ElasticIn(t, std::max(strength.value_or(1), 1.0f));
    // Dips below 0 first: t = 0.5 gives about -0.088 by default.
    case Family::Back: return t * t * (t + strength.value_or(DefaultOvershoot) * (t - 1));
    case Family::Bounce: return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float t, std::optional<float> strength) {
  // Handled before the end checks, since it need not finish at 1: the default strength of 2 rises
  // to 1 at t = 0.5 and returns to 0.
  if (ease == Ease::Flash) return Math::PingPong(Math::Clamp01(t) * strength.value_or(2), 1);
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;

  // Relies on the order of `Ease`: index 4 is family 1, Quad, with remainder 1, Out.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto family = static_cast<Family>(index / 3);
  switch (index % 3) {
    case 0: return EaseIn(family, t, strength);
    case 1: return 1 - EaseIn(family, 1 - t, strength);
    // For Quad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    default: return t < 0.5f ? EaseIn(family, 2 * t, strength) / 2 : 1 - EaseIn(family, 2 - 2 * t, strength) / 2;
  }
}
