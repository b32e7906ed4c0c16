/*
 * Keeps one list of jobs per frame point and runs a list whenever its point is pumped. A timer is
 * such a job: it checks its handle and deadline at each pump, calls its action once and drops out.
 * Work from other threads goes through a locked mailbox instead, which the Start pump empties
 * after running its own jobs. The lists live in a Global and go with the game, while the mailbox
 * stays for the whole process.
 */
#include "base/scheduler.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/singleton.h"

namespace {

/// Absorbs the rounding of summed frame times, so that sixty frames of 1/60 s make a second.
constexpr double TimeTolerance = 1e-5;

/// Work handed in by other threads. Not a `Global`, whose creation is not thread-safe.
class Mailbox {
 public:
  void Post(std::function<void()> work) {
    const std::scoped_lock lock(_mutex);
    _queue.push_back(std::move(work));
    _empty = false;
  }

  void TakeAll(std::vector<std::function<void()>>& batch) {
    if (_empty) return;
    const std::scoped_lock lock(_mutex);
    // The batch must come in empty, or the swap would leave its old contents in the queue, hidden
    // by the flag set next.
    batch.swap(_queue);
    _empty = true;
  }

 private:
  std::mutex _mutex;
  std::atomic<bool> _empty = true;
  std::vector<std::function<void()>> _queue;
};

Mailbox& TheMailbox() {
  // Never destroyed: a worker thread may still post while the process exits.
  static Mailbox& mailbox = *new Mailbox;
  return mailbox;
}

class JobList {
 public:
  void Add(std::function<bool()> job) { _added.push_back(std::move(job)); }

  void Run() {
    // A job may add another to this same list while it runs; pushing straight into _jobs would
    // invalidate the loop below.
    for (auto& job : _added) _jobs.push_back(std::move(job));
    _added.clear();
    for (auto& job : _jobs) {
      // Stays true if the job throws, so a failing job is dropped instead of throwing again at
      // each pump.
      bool done = true;
      Guarded([&] { done = job(); });
      if (done) job = nullptr;
    }
    std::erase(_jobs, nullptr);
  }

 private:
  std::vector<std::function<bool()>> _jobs;
  std::vector<std::function<bool()>> _added;
};

struct Schedule {
  ~Schedule() {
    // The mailbox outlives this schedule, so work still waiting there is dropped rather than run
    // in the next game.
    TheMailbox().TakeAll(posted);
    posted.clear();
    // What a dropped job held may schedule more as it goes.
    for (JobList& list : lists) std::exchange(list, {});
  }

  JobList& At(FramePoint point) { return lists[static_cast<size_t>(point)]; }

  std::array<JobList, static_cast<size_t>(FramePoint::EndOfFrame) + 1> lists;
  std::vector<std::function<void()>> posted;
};

Disposable CallWhenDue(FramePoint point, Deadline deadline, Action<> action) {
  const Disposable handle = Disposable::Create([] {});
  Scheduler::Poll(point, [handle, deadline, action = std::move(action)] {
    if (handle.IsDisposed()) return true;
    if (action && !deadline.IsDue()) return false;
    handle.Dispose();
    action();
    return true;
  });
  return handle;
}

}  // namespace

Deadline Deadline::InSeconds(double seconds, TimeMode mode) {
  // The frame limit keeps even a wait of 0 seconds from being due in the current frame.
  Deadline deadline = InFrames(1);
  deadline._time = FrameTime::Now(mode) + seconds;
  deadline._mode = mode;
  return deadline;
}

Deadline Deadline::InFrames(int frames) {
  Deadline deadline;
  deadline._frame = FrameTime::FrameCount() + std::max(frames, 1);
  return deadline;
}

bool Deadline::IsDue() const {
  return FrameTime::FrameCount() >= _frame && FrameTime::Now(_mode) + TimeTolerance >= _time;
}

Deadline Deadline::Next(double period) const {
  Deadline next = InSeconds(period, _mode);
  // With a period of 1, a beat at 10 seen at 10.3 gives 11, but seen at 12.5 it gives 13.5,
  // counted afresh from now.
  if (_time + period > FrameTime::Now(_mode)) next._time = _time + period;
  return next;
}

namespace Scheduler {

void Post(std::function<void()> work) {
  if (work) TheMailbox().Post(std::move(work));
}

Disposable After(double seconds, Action<> action, TimeMode mode) {
  return At(Deadline::InSeconds(seconds, mode), std::move(action));
}

Disposable AfterFrames(int frames, Action<> action) { return At(Deadline::InFrames(frames), std::move(action)); }

Disposable At(Deadline deadline, Action<> action) {
  return CallWhenDue(FramePoint::Update, deadline, std::move(action));
}

Disposable AtEndOfFrame(Action<> action) { return CallWhenDue(FramePoint::EndOfFrame, Deadline(), std::move(action)); }

void Poll(FramePoint point, std::function<bool()> job) { Global<Schedule>().At(point).Add(std::move(job)); }

void Pump(FramePoint point) {
  Schedule& schedule = Global<Schedule>();
  schedule.At(point).Run();
  if (point != FramePoint::Start) return;
  // Taken as one batch, so work that posts more work leaves it for the next frame.
  TheMailbox().TakeAll(schedule.posted);
  for (const auto& work : schedule.posted) Guarded(work);
  schedule.posted.clear();
}

}  // namespace Scheduler
