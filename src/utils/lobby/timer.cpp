/*
 * Draws random values from ranges, runs a countdown and writes seconds as clock text. A timer
 * reads no clock: its time left moves only when the holder calls it. Both clock texts come from
 * ClockText, which drops the sign, so overdue time reads like time left.
 */
#include "utils/lobby/timer.h"

#include <algorithm>

#include "base/console.h"
#include "base/random.h"

namespace {

std::string ClockText(std::string_view pattern, double totalSeconds) {
  const int seconds = Math::ToInt(std::abs(totalSeconds));
  return Format(pattern, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace

namespace RangeCommon {

float RandomFloat() { return static_cast<float>(::Random::NextDouble()); }

float Random(float min, float max) { return static_cast<float>((max - min) * ::Random::NextDouble() + min); }

int RandomInt(int min, int max) {
  // The added 0.9999 gives `max` a share of the draw: 1 to 3 draws from 1 up to 3.9999, which is
  // cut to 1, 2 or 3. With large bounds float rounding can lift the limit to `max` + 1, hence the
  // check and the cap below.
  const int value = Math::ToInt(Random(static_cast<float>(min), static_cast<float>(max) + 0.9999f));
  if (value > max) Console::Info("Error in RandomInt()");
  return std::min(value, max);
}

}  // namespace RangeCommon

std::string RangeF::ToString() const { return Format("RangeF: ({0}, {1})", Min, Max); }

// The sum is made in double, so two large bounds cannot overflow an int.
float RangeI::Midpoint() const { return static_cast<float>((static_cast<double>(Max) + Min) / 2); }

int RangeI::GetValueAtPercentOfRange(float percent) const {
  // The percent is a fraction: 0.5 of 2 to 6 gives 2 + 4 * 0.5 = 4.
  return Math::WrappingAdd(Min, Math::ToInt(static_cast<float>(Math::WrappingSubtract(Max, Min)) * percent));
}

std::string RangeI::ToString() const { return Format("RangeI: [{0}, {1}]", Min, Max); }

std::string RangeI::ToReadableString() const { return Format(Min == Max ? "{0}" : "{0}-{1}", Min, Max); }

void Timer::SetOriginalTime(float lifetime) {
  _originalTime = lifetime;
  // A longer lifetime leaves the time left alone: with 8 left, 5 cuts it to 5, but 20 keeps it at
  // 8.
  _timeLeft = std::min(_timeLeft, lifetime);
}

void Timer::Update(float deltaTime, bool clamp) {
  _timeLeft -= deltaTime;
  // A negative step winds the timer back, so each direction has its own limit. With 0.3 left, a
  // step of 0.5 ends at 0; without `clamp` it ends at -0.2.
  if (clamp && deltaTime > 0) _timeLeft = std::max(_timeLeft, 0.f);
  if (clamp && deltaTime < 0) _timeLeft = std::min(_timeLeft, _originalTime);
}

std::string Timer::ToString() const { return "Timer: " + ToText(_timeLeft); }

std::string Timer::GetDisplayString(float totalSeconds, bool, int significantSections) {
  if (significantSections < 1 || significantSections > 3) {
    Console::Error("Timer.GetDisplayString() only handles 1-3 significant sections. You are asking for: " +
                   ToText(significantSections));
  }
  return ClockText("{0:D2}:{1:D2}:{2:D2}", totalSeconds);
}

std::string Timer::GetEnergyCountDownString(double totalSeconds) {
  return ClockText(std::abs(totalSeconds) < 3600 ? "{1:D2}:{2:D2}" : "{0:D2}:{1:D2}:{2:D2}", totalSeconds);
}
