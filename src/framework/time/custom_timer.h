#pragma once

#include "base/date_time.h"
#include "base/frame_time.h"

/// Fires each time more than its interval has gone by, and carries the excess over.
class CustomTimer {
 public:
  explicit CustomTimer(float interval) : _interval(interval) {}
  explicit CustomTimer(TimeSpan interval) : CustomTimer(static_cast<float>(interval.TotalSeconds())) {}

  /// Seconds since it last fired.
  float Timer() const { return _timer; }
  float Interval() const { return _interval; }

  bool Tick(float delta) {
    _timer += delta;
    if (!(_timer > _interval)) return false;
    _timer -= _interval;
    return true;
  }
  bool DeltaTick() { return Tick(FrameTime::Delta()); }
  bool UnscaledDeltaTick() { return Tick(FrameTime::UnscaledDelta()); }

  void Reset() { _timer = 0; }
  void Reset(float interval) { Reset(0, interval); }
  void Reset(float timer, TimeSpan interval) { Reset(timer, static_cast<float>(interval.TotalSeconds())); }
  void Reset(float timer, float interval) {
    _timer = timer;
    _interval = interval;
  }

 private:
  float _timer = 0;
  float _interval;
};
