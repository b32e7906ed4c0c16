#pragma once

#include <cstdint>

/// Which clock a wait follows: game time, which the time scale stretches, or real time.
enum class TimeMode { Scaled, Unscaled };

/// The clocks of the frame loop, in seconds. They stand still within a frame.
namespace FrameTime {

/// Length of one fixed step in game time.
inline constexpr float FixedDelta = 0.02f;
/// A longer frame counts as this much game time, so that a hitch does not skip gameplay.
inline constexpr float MaxDelta = 1.0f / 3;

/// Game time since the last frame; the fixed step while fixed steps run.
float Delta();
float UnscaledDelta();
float Delta(TimeMode mode);
/// Real length of one fixed step.
float FixedUnscaledDelta();

/// Game time since start.
float Time();
/// Real time since start.
float RealTime();
/// Either clock at full precision, for deadlines.
double Now(TimeMode mode);
std::int64_t FrameCount();

float TimeScale();
void SetTimeScale(float scale);

/// Real time passes between two frames, as while the device sleeps.
void SkipRealTime(double seconds);

/// For the frame loop: begins a frame that comes `realSeconds` after the last.
void Advance(double realSeconds);
/// For the frame loop: `while (TakeFixedStep()) ...` runs the fixed steps that are due.
bool TakeFixedStep();

}  // namespace FrameTime
