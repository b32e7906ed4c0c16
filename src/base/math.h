#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

/// Arithmetic that is defined for every input: conversions saturate and rounding goes to the even neighbour.
namespace Math {

constexpr float Pi = 3.14159265358979f;
constexpr float DegreesToRadians = Pi / 180;
constexpr float RadiansToDegrees = 180 / Pi;

/// Unlike `std::clamp`, allows `min > max`.
template <class T>
constexpr T Clamp(T value, T min, T max) {
  return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float Lerp(float from, float to, float t) { return Lerp<float>(from, to, t); }
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Truncates towards zero. Not-a-number gives 0.
template <class Integer>
constexpr Integer Saturate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}
constexpr int ToInt(double value) { return Saturate<int>(value); }
constexpr int64_t ToLong(double value) { return Saturate<int64_t>(value); }

inline float Round(float value) { return std::nearbyint(value); }
inline double Round(double value) { return std::nearbyint(value); }
inline int RoundToInt(double value) { return ToInt(Round(value)); }
inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }

constexpr int SaturatingAdd(int a, int b) { return ToInt(static_cast<double>(a) + b); }
constexpr int WrappingAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + b); }
constexpr int WrappingSubtract(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - b); }
constexpr int WrappingMultiply(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * b); }

/// Zero counts as positive.
constexpr float Sign(float value) { return value >= 0 ? 1 : -1; }
bool Approximately(float a, float b);
/// Wraps into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);
float MoveTowards(float current, float target, float maxStep);
float SmoothStep(float from, float to, float t);
/// The shortest turn, in degrees.
float DeltaAngle(float from, float to);
/// One step of a critically damped spring that takes about `smoothTime` to arrive.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace Math
