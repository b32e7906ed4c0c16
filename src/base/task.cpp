/*
 * Settles the states behind tasks and drives the coroutines that await them. Timed and conditional
 * waits are scheduler polls on a fresh state, while the combinators let a result follow several
 * inputs, of which the first to settle it wins. A coroutine's `TaskRoutine` suspends on an awaited
 * state, and that state's callback resumes it. Live routines form a linked list, which the
 * registry walks to stop coroutines whose owner is gone.
 */
#include "base/task.h"

#include <utility>

#include "base/exception.h"
#include "base/scheduler.h"
#include "base/singleton.h"

namespace {

using Outcome = std::function<void(AsyncState& input, AsyncState& result)>;

/// Makes `result` wait for `input`. The link back is weak, so dropping `result` drops its waits too.
void Follow(const AsyncState::Ptr& result, const AnyTask& input, Outcome onSettled) {
  // An empty task gives a resolved state here, so there is no null to handle.
  const AsyncState::Ptr state = input.State();
  result->Keep(state);
  state->OnSettled([weak = std::weak_ptr(result), onSettled = std::move(onSettled)](AsyncState& settled) {
    // One result may follow several inputs; the pending test makes the later ones do nothing.
    if (const auto waiting = weak.lock(); waiting && waiting->IsPending()) onSettled(settled, *waiting);
  });
}

void CopyOutcome(AsyncState& input, AsyncState& result) { result.SettleLike(input); }

// The poll ends when its function returns true. It holds the state weakly, so a wait that nobody
// keeps ends at its next poll without testing the condition, whose captures may be gone by then.
Task<> WaitAt(FramePoint point, std::function<bool()> condition, const CancellationToken& token) {
  const auto state = AsyncState::Create();
  if (token.IsCancellationRequested()) state->Cancel();
  Scheduler::Poll(point, [weak = std::weak_ptr(state), condition = std::move(condition), token] {
    const auto wait = weak.lock();
    if (!wait || !wait->IsPending()) return true;
    // Tested before the condition, so cancellation wins when both come true in the same frame.
    if (token.IsCancellationRequested()) return wait->Cancel();
    try {
      return condition() && wait->Resolve({});
    } catch (...) {
      // An exception from the condition becomes the task's error instead of escaping into the
      // scheduler.
      return wait->Reject(Failure::Current());
    }
  });
  return Task<>(state);
}

Task<> WaitFor(Deadline deadline, const CancellationToken& token) {
  return WaitAt(FramePoint::Update, [deadline] { return deadline.IsDue(); }, token);
}

bool Always() { return true; }

}  // namespace

AsyncState::Ptr AnyTask::State() const {
  if (_state) return _state;
  const auto done = AsyncState::Create();
  done->Resolve({});
  return done;
}

void AnyTask::Forget() const {
  if (_state) _state->OnSettled(&AsyncState::ReportUnobserved);
}

void AnyTask::Cancel() const {
  if (_state) _state->Cancel();
}

// Resolved gives false, cancelled gives true, and a rejection passes through as the same error.
Task<bool> AnyTask::SuppressCancellation() const {
  const auto result = AsyncState::Create();
  Follow(result, *this, [](AsyncState& input, AsyncState& outcome) {
    if (input.Status() == AsyncStatus::Rejected) {
      outcome.SettleLike(input);
    } else {
      outcome.Resolve(input.Status() == AsyncStatus::Cancelled);
    }
  });
  return Task<bool>(result);
}

AsyncState::Ptr AnyTask::Cancellable(const CancellationToken& token) const {
  if (!token.CanBeCanceled()) return State();
  const auto result = AsyncState::Create();
  // The condition never holds, so this wait can end only through the token.
  Follow(result, Wait::Until([] { return false; }, token), CopyOutcome);
  Follow(result, *this, [token](AsyncState& input, AsyncState& outcome) {
    // The work may settle after the token was cancelled but before the poll above noticed; the
    // result is then still a cancellation.
    token.IsCancellationRequested() ? outcome.Cancel() : outcome.SettleLike(input);
  });
  return result;
}

// The work and a timer race for one result. With a limit of 5 seconds and work that ends after 3,
// the timer later finds the result settled and does nothing.
AsyncState::Ptr AnyTask::TimeLimited(double seconds, TimeMode mode) const {
  const auto result = AsyncState::Create();
  Follow(result, *this, CopyOutcome);
  Follow(result, WaitFor(Deadline::InSeconds(seconds, mode), {}),
         [](AsyncState&, AsyncState& outcome) { outcome.Reject(TimeoutException("The operation has timed out.")); });
  return result;
}

namespace Wait {

Task<> Seconds(double seconds, const CancellationToken& token) { return WaitFor(Deadline::InSeconds(seconds), token); }

Task<> RealSeconds(double seconds, const CancellationToken& token) {
  return WaitFor(Deadline::InSeconds(seconds, TimeMode::Unscaled), token);
}

Task<> Frames(int frames, const CancellationToken& token) { return WaitFor(Deadline::InFrames(frames), token); }
Task<> NextFrame(const CancellationToken& token) { return Frames(1, token); }
Task<> EndOfFrame(const CancellationToken& token) { return WaitAt(FramePoint::EndOfFrame, Always, token); }
Task<> FixedStep(const CancellationToken& token) { return WaitAt(FramePoint::FixedStep, Always, token); }
Task<> LateUpdate(const CancellationToken& token) { return WaitAt(FramePoint::LateUpdate, Always, token); }

Task<> Until(std::function<bool()> condition, const CancellationToken& token) {
  return WaitAt(FramePoint::Update, std::move(condition), token);
}

Task<> While(std::function<bool()> condition, const CancellationToken& token) {
  return Until([condition = std::move(condition)] { return !condition(); }, token);
}

Task<> All(const std::vector<AnyTask>& tasks) {
  if (tasks.empty()) return {};
  const auto result = AsyncState::Create();
  // Shared by the callbacks. Three tasks count 3, 2, 1, 0, and the one that reaches 0 settles the
  // result; a failure or cancellation settles it without counting.
  const auto remaining = std::make_shared<size_t>(tasks.size());
  for (const AnyTask& task : tasks) {
    Follow(result, task, [remaining](AsyncState& input, AsyncState& outcome) {
      if (input.Status() != AsyncStatus::Resolved || --*remaining == 0) outcome.SettleLike(input);
    });
  }
  return Task<>(result);
}

Task<int> Any(const std::vector<AnyTask>& tasks) {
  // With nothing to follow, the result would stay pending for good.
  if (tasks.empty()) throw ArgumentException("Wait::Any needs at least one task.");
  const auto result = AsyncState::Create();
  for (int index = 0; const AnyTask& task : tasks) {
    // `index++` runs while the closure is built, so each callback keeps its own task's position,
    // from 0.
    Follow(result, task, [index = index++](AsyncState& input, AsyncState& outcome) {
      input.Status() == AsyncStatus::Resolved ? outcome.Resolve(index) : outcome.SettleLike(input);
    });
  }
  return Task<int>(result);
}

}  // namespace Wait

/// Owns the coroutines that have not ended: drops those of destroyed owners each frame, and all with the game.
struct TaskRoutine::Registry {
  Registry() {
    Scheduler::Poll(FramePoint::Start, [] {
      // Walks a copied list of states, because stopping a coroutine unlinks its routine and may
      // run destructors that unlink others.
      for (const auto& state : Suspended(false)) {
        // A state that had already settled, as when a task cancels itself while running, refuses
        // `Cancel`, yet its frame still has to be destroyed.
        if (!state->Cancel() && state->_routine) state->_routine->Stop();
      }
      return false;
    });
  }

  ~Registry() {
    // No game code may run any more, so nobody is told.
    const auto states = Suspended(true);
    // Silences the whole list before destroying a frame, so that a destructor in one coroutine
    // cannot resume another.
    for (const auto& state : states) {
      state->_status = AsyncStatus::Cancelled;
      state->_continuations.clear();
    }
    for (const auto& state : states) {
      if (state->_routine) state->_routine->Stop();
    }
  }

  static std::vector<AsyncState::Ptr> Suspended(bool includeWanted) {
    std::vector<AsyncState::Ptr> states;
    for (const TaskRoutine* routine = first; routine; routine = routine->_next) {
      // A running coroutine is left out, since its frame is in use and must not be destroyed.
      if (routine->_suspended && (includeWanted || !routine->IsWanted())) states.push_back(routine->_state);
    }
    return states;
  }

  static inline TaskRoutine* first = nullptr;
};

TaskRoutine::TaskRoutine(const Object* owner, std::shared_ptr<const void> sharedOwner)
    : _owner(owner), _sharedOwner(std::move(sharedOwner)) {
  // Makes sure the registry, and with it the poll for each frame, exists before a coroutine can
  // suspend.
  Global<Registry>();
  _state->_routine = this;
  _next = std::exchange(Registry::first, this);
  if (_next) _next->_previous = this;
}

TaskRoutine::~TaskRoutine() {
  // The state can outlive the coroutine frame that holds this routine, so its pointer back must be
  // cleared.
  _state->_routine = nullptr;
  (_previous ? _previous->_next : Registry::first) = _next;
  if (_next) _next->_previous = _previous;
}

const AsyncState::Ptr& TaskRoutine::Start(std::coroutine_handle<> handle) {
  _handle = handle;
  return _state;
}

// An owner that was set but has been destroyed makes the coroutine unwanted; one that never had an
// owner passes.
bool TaskRoutine::IsWanted() const { return _state->IsPending() && (_owner || !_owner.IsSet()); }

// An unwanted coroutine suspends even if the awaited task has ended, so its body does not run on.
bool TaskRoutine::IsReady() const { return !_awaited->IsPending() && IsWanted(); }

void TaskRoutine::Suspend() {
  _suspended = true;
  // An unwanted coroutine is still on the stack here; the next frame drops it.
  if (!IsWanted()) return _awaited.reset();
  _awaited->OnSettled([weak = std::weak_ptr(_state)](AsyncState&) {
    if (const auto state = weak.lock(); state && state->_routine) state->_routine->Resume();
  });
}

void TaskRoutine::Resume() {
  if (!_suspended) return;
  if (!IsWanted()) return void(_state->Cancel());
  // Cleared first, because the resumed body may suspend again or finish and destroy this object;
  // no member may be touched after `resume`.
  _suspended = false;
  _handle.resume();
}

AsyncState::Ptr TaskRoutine::TakeAwaited() { return std::move(_awaited); }

void TaskRoutine::Finish() {
  // Destroying the frame destroys this object too, so what is needed afterwards moves to locals.
  // Settling comes last: waiters resume once the coroutine's parameters are gone.
  const AsyncState::Ptr state = _state;
  std::any result = std::move(_result);
  Failure error = std::move(_error);
  _handle.destroy();
  error ? state->Reject(std::move(error)) : state->Resolve(std::move(result));
}

void TaskRoutine::Stop() {
  // Does nothing to a running coroutine. Clearing the flag also turns the `Resume` that cancelling
  // the inner task may trigger into a no-op.
  if (!std::exchange(_suspended, false)) return;
  const AsyncState::Ptr awaited = std::move(_awaited);
  const bool nested =
      _owner.IsSet() && awaited && awaited->_routine && awaited->_routine->_owner.Identity() == _owner.Identity();
  // Innermost first, as a stack unwinds: the inner coroutine may point at this one's locals.
  if (nested) awaited->Cancel();
  _handle.destroy();
}
