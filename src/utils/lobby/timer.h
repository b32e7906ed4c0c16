#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/math.h"

/// The draws of the ranges below.
namespace RangeCommon {

float RandomFloat();
/// These exclude `max`.
float Random(float min, float max);
inline float Random(float max) { return Random(0, max); }
inline bool Chance(float chanceOfSuccess) { return chanceOfSuccess >= RandomFloat(); }
/// Includes `max`.
int RandomInt(int min, int max);

}  // namespace RangeCommon

/// A range of floats.
struct RangeF {
  float Span() const { return std::abs(Max - Min); }
  float Midpoint() const { return GetValueAtPercentOfRange(0.5f); }
  float Random() const { return RangeCommon::Random(Min, Max); }
  float GetValueAtPercentOfRange(float percent) const { return Min + (Max - Min) * percent; }
  float GetPercentOfRangeAtValue(float value) const { return (value - Min) / Span(); }
  void ClampMinAt(float clamp) { Min = std::fmax(Min, clamp); }
  bool Contains(float value) const { return Min <= value && value <= Max; }
  float ClampF(float value) const { return Math::Clamp(value, Min, Max); }
  std::string ToString() const;

  float Min = 0;
  float Max = 0;
};

/// A range of integers.
struct RangeI {
  float Midpoint() const;
  /// Includes `Max`.
  int Random() const { return RangeCommon::RandomInt(Min, Max); }
  int GetValueAtPercentOfRange(float percent) const;
  /// Excludes `Max`, whereas `IsContains` includes it.
  bool Contains(int value) const { return Min <= value && value < Max; }
  bool IsContains(int value) const { return Min <= value && value <= Max; }
  std::string ToString() const;
  /// "2-5", or "3" when the bounds meet.
  std::string ToReadableString() const;

  int Min = 0;
  int Max = 0;
};

/// A countdown in seconds that its holder updates, and the friend service's clock texts.
class Timer {
 public:
  explicit Timer(float seconds = 1) { Set(seconds); }
  Timer(float hours, float minutes, float seconds) : Timer(GetSeconds(hours, minutes, seconds)) {}
  Timer(float min, float max) : Timer(RangeF{min, max}) {}
  /// Draws its length from the range, now and at each `Reset`.
  explicit Timer(RangeF range) : _timeRange(range) { Set(range); }

  float OriginalTime() const { return _originalTime; }
  float TimeLeft() const { return _timeLeft; }
  float Time() const { return _timeLeft; }
  bool Done() const { return _timeLeft <= 0; }
  bool Going() const { return _timeLeft > 0; }
  float PercentElapsed() const { return (_originalTime - _timeLeft) / _originalTime; }
  float PercentLeft() const { return _timeLeft / _originalTime; }

  void Set(float lifetime) { _timeLeft = _originalTime = lifetime; }
  void Set(RangeF lifetimeRange) { Set(lifetimeRange.Random()); }
  /// Cuts the time left down to it.
  void SetOriginalTime(float lifetime);
  /// With `clamp`, it stops at the end it moves towards.
  void Update(float deltaTime, bool clamp = false);
  void AddTime(float deltaTime) { _timeLeft += deltaTime; }
  void ResetToPercent(float percentLeft) { _timeLeft = _originalTime * percentLeft; }
  void Reset() { Set(_timeRange ? _timeRange->Random() : _originalTime); }
  void Invert() { _timeLeft = _originalTime - _timeLeft; }
  void TimeTravelTo(float timeLeft) { _timeLeft = timeLeft; }

  std::string ToString() const;
  std::string GetDisplayString() const { return GetDisplayString(_timeLeft, true); }
  std::string GetDisplayString(int /*significantSections*/) const { return GetEnergyCountDownString(_timeLeft); }
  /// Always "01:02:05", without a sign.
  static std::string GetDisplayString(float totalSeconds, bool addLeadingZeros, int significantSections = 3);
  /// "00:59", or "01:00:00" from one hour on.
  static std::string GetEnergyCountDownString(double totalSeconds);
  template <class... Values>
  static std::string GetTimeString(std::string_view format, const Values&... values) {
    return Format(format, values...);
  }
  static float GetSeconds(float hours, float minutes, float seconds) { return hours * 3600 + minutes * 60 + seconds; }

 private:
  float _timeLeft = 0;
  float _originalTime = 0;
  std::optional<RangeF> _timeRange;
};
