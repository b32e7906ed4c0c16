/*
 * Keeps the game and real clocks of the frame loop in one shared Clocks. Advance moves them once
 * per frame and adds to a backlog of game time, which TakeFixedStep then pays out in equal steps.
 * The loop must call TakeFixedStep until it returns false, since that call also switches the
 * deltas back to frame values.
 */
#include "base/frame_time.h"

#include <algorithm>

#include "base/singleton.h"

namespace FrameTime {
namespace {

struct Clocks {
  // Totals are doubles because a float would lose small steps as they grow.
  double time = 0;
  double realTime = 0;
  double fixedBacklog = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  std::int64_t frame = 0;
  bool inFixedStep = false;
};

Clocks& State() { return Global<Clocks>(); }

}  // namespace

float Delta() { return State().inFixedStep ? FixedDelta : State().delta; }
float UnscaledDelta() { return State().inFixedStep ? FixedUnscaledDelta() : State().unscaledDelta; }
float Delta(TimeMode mode) { return mode == TimeMode::Scaled ? Delta() : UnscaledDelta(); }
// At scale 0.5 a step lasts 0.04 real seconds. A scale of zero would divide by zero.
float FixedUnscaledDelta() { return State().scale > 0 ? FixedDelta / State().scale : FixedDelta; }

float Time() { return static_cast<float>(State().time); }
float RealTime() { return static_cast<float>(State().realTime); }
double Now(TimeMode mode) { return mode == TimeMode::Scaled ? State().time : State().realTime; }
std::int64_t FrameCount() { return State().frame; }

float TimeScale() { return State().scale; }
void SetTimeScale(float scale) { State().scale = std::max(0.0f, scale); }

void SkipRealTime(double seconds) { State().realTime += std::max(0.0, seconds); }

void Advance(double realSeconds) {
  Clocks& clocks = State();
  // The cap comes before the scale, so half a second at scale 2 adds about 0.67. Real time is not
  // capped.
  const double scaled = std::min<double>(realSeconds, MaxDelta) * clocks.scale;
  clocks.unscaledDelta = static_cast<float>(realSeconds);
  clocks.delta = static_cast<float>(scaled);
  clocks.realTime += realSeconds;
  clocks.time += scaled;
  clocks.fixedBacklog += scaled;
  ++clocks.frame;
}

bool TakeFixedStep() {
  Clocks& clocks = State();
  clocks.inFixedStep = clocks.fixedBacklog >= FixedDelta;
  if (clocks.inFixedStep) clocks.fixedBacklog -= FixedDelta;
  return clocks.inFixedStep;
}

}  // namespace FrameTime
