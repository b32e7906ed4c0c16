/*
 * Stateless float helpers for comparing, wrapping and easing; PingPong and DeltaAngle build on
 * Repeat.
 */
#include "base/math.h"

#include <algorithm>

namespace Math {

// The tolerance is relative, with a floor for values around zero.
bool Approximately(float a, float b) {
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

// Rounding down sends negatives up: -30 with length 360 gives 330. Clamp catches rounding
// overshoot.
float Repeat(float value, float length) {
  return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.f, length) : 0;
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float MoveTowards(float current, float target, float maxStep) {
  return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

// From 350 to 10 is -340, which wraps to 20, the short way.
float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

// Solves the spring exactly, so large steps stay stable; pass the same `velocity` back each call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  const float frequency = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-frequency * deltaTime);
  const float offset = current - target;
  const float drift = (velocity + frequency * offset) * deltaTime;
  velocity = (velocity - frequency * drift) * decay;
  return target + (offset + drift) * decay;
}

}  // namespace Math
