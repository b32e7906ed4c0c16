/*
 * Measures a countdown against the server clock when that is available and the device clock
 * otherwise. Ended, CheckAndRewind and NextTickDelta all work from the time elapsed since
 * StartTime, so nothing has to tick between polls. After Load, PostInit supplies the period.
 */
#include "cooking/state/model/off_timer.h"

#include <cstdint>

#include "base/math.h"
#include "cooking/state/model/cooking_clock.h"

namespace {

const ICookingClock* ServerClock() {
  const ICookingClock* clock = ICookingClock::Current();
  return clock && clock->IsAvailable() ? clock : nullptr;
}

}  // namespace

DateTime OffTimer::CurrentTime() {
  const ICookingClock* server = ServerClock();
  return server ? server->InterpolatedTime() : Clock::UtcNow();
}

DateTime OffTimer::CurrentTimeZoneTime() {
  const ICookingClock* server = ServerClock();
  return server ? server->TimeZoneTime() : Clock::Now();
}

// A clock that reports itself unavailable has settled too: CurrentTime then falls back to the
// device.
bool OffTimer::IsAvailable() {
  const ICookingClock* clock = ICookingClock::Current();
  return clock && (clock->IsAvailable() || clock->IsUnavailable());
}

void OffTimer::PostInit(TimeDelta deltaTime) {
  // Must run before the assignment below, while DeltaTime still shows whether a period was loaded.
  if (DeltaTime.IsZero()) ResetToCurrent();
  DeltaTime = deltaTime;
}

void OffTimer::PostInit(DateTime startTime, TimeDelta deltaTime, bool useTimeZone) {
  StartTime = startTime;
  DeltaTime = deltaTime;
  UseTimeZone = useTimeZone;
}

bool OffTimer::Ended() const {
  return IsAvailable() && DeltaTime.MsLong() > 0 && CurrentTimerTime() - StartTime > DeltaTime.Span;
}

int OffTimer::CheckAndRewind() {
  if (!Ended()) return 0;
  // A period that ends exactly now has not ended yet.
  const int64_t period = DeltaTime.Span.Ticks();
  // Ended has ruled out a zero period. With a period of 10 ticks, 30 elapsed give 29 / 10 = 2 and
  // 31 give 3.
  const int64_t count = ((CurrentTimerTime() - StartTime).Ticks() - 1) / period;
  StartTime = StartTime + TimeSpan(count * period);
  return Math::ToInt(static_cast<double>(count));
}

TimeDelta OffTimer::NextTickDelta() const {
  return TimeDelta::FromSpan(DeltaTime.Span - (CurrentTimerTime() - StartTime));
}

void OffTimer::Load(XmlNode node) {
  StartTime = node.GetAttrValue("start_time", StartTime);
  DeltaTime = node.GetAttrValue("delta_time", DeltaTime);
}

void OffTimer::Save(XmlNode node) const {
  node.AddAttrValue("start_time", StartTime);
  node.AddAttrValue("delta_time", DeltaTime);
}
