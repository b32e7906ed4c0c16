#pragma once

#include <cstdint>
#include <functional>

#include "base/delegate.h"
#include "base/disposable.h"
#include "base/frame_time.h"

/// The places in a frame where the frame loop pumps the scheduler.
enum class FramePoint {
  Start,       ///< first thing: posted work runs, and whatever belonged to destroyed objects is dropped
  FixedStep,   ///< after each fixed step
  Update,      ///< after the updates: waits and timers
  LateUpdate,  ///< after the late updates
  EndOfFrame,  ///< after drawing, before deferred destroys
};

/// A moment to come, in seconds or in frames. It is never due in the frame that set it.
class Deadline {
 public:
  static Deadline InSeconds(double seconds, TimeMode mode = TimeMode::Scaled);
  static Deadline InFrames(int frames);

  bool IsDue() const;
  /// The next beat of a repeating timer. It keeps the rhythm, but skips beats that were missed whole.
  Deadline Next(double period) const;

 private:
  std::int64_t _frame = 0;
  double _time = 0;
  TimeMode _mode = TimeMode::Scaled;
};

/// Runs work at a later point of the frame loop. A callback that throws is logged and the frame goes on.
namespace Scheduler {

/// Runs `work` on the main thread at the start of the next frame. The only call here that any thread may make.
void Post(std::function<void()> work);

/// Calls `action` once: `Scheduler::After(2, {this, &Oven::Ring})`.
Disposable After(double seconds, Action<> action, TimeMode mode = TimeMode::Scaled);
Disposable AfterFrames(int frames, Action<> action);
Disposable At(Deadline deadline, Action<> action);
Disposable AtEndOfFrame(Action<> action);

/// Calls `job` at every later pump of `point`, oldest first, until it returns true or throws.
/// The building block of waits and timers; a job has no owner, so it must keep alive what it uses.
void Poll(FramePoint point, std::function<bool()> job);

/// For the frame loop.
void Pump(FramePoint point);

}  // namespace Scheduler
