/*
 * Time and frame sources. Ticks and EveryFrame start a poll per subscription that holds the sink
 * and returns whether it is disposed, while the timers are composed from other streams.
 */
#include "base/observable.h"

#include "base/console.h"

namespace Streams {

Observable<> Timer(double seconds, TimeMode mode) { return Ticks(seconds, 0, mode).Take(1).AsUnit(); }

Observable<> TimerFrames(int frames) { return Return(Unit()).DelayFrames(frames); }

Observable<int64_t> Ticks(double first, double period, TimeMode mode) {
  return Observable<int64_t>(Stream::Create([=](const StreamSinkPtr& out) {
    int64_t tick = 0;
    // When tick 0 goes out at once, the poll's first tick is number 1, due a full `period` later.
    const Deadline start = Deadline::InSeconds(first > 0 ? first : period, mode);
    if (first <= 0) {
      out->Next(&tick);
      ++tick;
    }
    Scheduler::Poll(FramePoint::Update, [out, tick, period, deadline = start]() mutable {
      if (deadline.IsDue()) {
        deadline = deadline.Next(period);
        // One bad tick must not stop a timer that others share.
        Guarded([&] { out->Next(&tick); });
        // Outside the guard, so a tick whose subscriber throws still counts.
        ++tick;
      }
      return out->IsDisposed();
    });
  }));
}

Observable<> EveryFrame(FramePoint point) {
  return Observable<>(Stream::Create([point](const StreamSinkPtr& out) {
    Scheduler::Poll(point, [out, unit = Unit()] {
      Guarded([&] { out->Next(&unit); });
      return out->IsDisposed();
    });
  }));
}

}  // namespace Streams
