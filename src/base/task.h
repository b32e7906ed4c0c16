#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/async_state.h"
#include "base/cancellation.h"
#include "base/frame_time.h"
#include "base/object.h"

template <class T = void>
class Task;

/// What every task can do, whatever its result. An empty task counts as completed.
class AnyTask {
 public:
  AnyTask() = default;
  explicit AnyTask(AsyncState::Ptr state) : _state(std::move(state)) {}

  AsyncStatus Status() const { return _state ? _state->Status() : AsyncStatus::Resolved; }
  bool IsRunning() const { return Status() == AsyncStatus::Pending; }
  /// Ended in any way.
  bool IsCompleted() const { return !IsRunning(); }

  /// Lets the task run on its own; an error is logged.
  void Forget() const;
  /// Stops the coroutine where it waits, together with the coroutines of the same owner that it is waiting for.
  /// Destructors run, `catch` blocks do not. A task that cancels itself stops at its next `co_await`.
  void Cancel() const;
  /// Gives true instead of unwinding when the task is cancelled.
  Task<bool> SuppressCancellation() const;

  AsyncState::Ptr State() const;

 protected:
  AsyncState::Ptr Cancellable(const CancellationToken& token) const;
  AsyncState::Ptr TimeLimited(double seconds, TimeMode mode) const;

 private:
  AsyncState::Ptr _state;
};

/// Work over frames. A coroutine that returns a `Task` starts at once and runs until its first wait.
/// As a member of an `Object` it keeps its owner usable and ends silently when the owner is destroyed.
/// Anything with a `ToTask()` can be awaited. Results must be copyable. See docs/async.md.
template <class T>
class [[nodiscard]] Task : public AnyTask {
 public:
  using ValueType = T;
  using AnyTask::AnyTask;

  template <class U = T>
  static Task FromResult(std::type_identity_t<U> value) {
    const auto state = AsyncState::Create();
    state->Resolve(std::any(std::move(value)));
    return Task(state);
  }

  /// The result of a completed task; throws its error.
  T Result() const { return AsyncResult<T>(*State()); }
  /// Gives up waiting when `token` is cancelled; the work itself goes on.
  Task WithCancellation(const CancellationToken& token) const { return Task(Cancellable(token)); }
  /// Gives up waiting with a `TimeoutException`; the work itself goes on.
  Task WithTimeout(double seconds, TimeMode mode = TimeMode::Scaled) const { return Task(TimeLimited(seconds, mode)); }
  Task ToTask() const { return *this; }
};

/// Turns a callback into a task. Copies share one outcome; the first wins and resumes the waiters inside the call.
template <class T = void>
class CompletionSource {
 public:
  Task<T> ToTask() const { return Task<T>(_state); }
  bool IsCompleted() const { return !_state->IsPending(); }

  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return _state->Resolve({});
  }
  template <class U = T>
  bool TrySetResult(std::type_identity_t<U> value) const {
    return _state->Resolve(std::any(std::move(value)));
  }
  bool TrySetException(Failure error) const { return _state->Reject(std::move(error)); }
  bool TrySetCanceled() const { return _state->Cancel(); }

 private:
  AsyncState::Ptr _state = AsyncState::Create();
};

/// Waits for `co_await`. They resume in the frame loop, never at once; a cancelled token unwinds the waiting task.
namespace Wait {

Task<> Seconds(double seconds, const CancellationToken& token = {});
/// Ignores the time scale.
Task<> RealSeconds(double seconds, const CancellationToken& token = {});
Task<> Frames(int frames, const CancellationToken& token = {});
Task<> NextFrame(const CancellationToken& token = {});
Task<> EndOfFrame(const CancellationToken& token = {});
Task<> FixedStep(const CancellationToken& token = {});
Task<> LateUpdate(const CancellationToken& token = {});
/// Tests once a frame, only while it is awaited: the condition may capture `this` and locals by reference.
Task<> Until(std::function<bool()> condition, const CancellationToken& token = {});
Task<> While(std::function<bool()> condition, const CancellationToken& token = {});

/// Ends when all have; the first failure or cancellation wins.
Task<> All(const std::vector<AnyTask>& tasks);
template <class T>
Task<> All(const std::vector<Task<T>>& tasks) {
  return All(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}
/// Gives the index of the first to end.
Task<int> Any(const std::vector<AnyTask>& tasks);

}  // namespace Wait

// What follows is the machinery behind `co_await`.

/// The untyped part of a running coroutine.
class TaskRoutine {
 public:
  template <class T>
  struct Awaiter {
    bool await_ready() const { return routine.IsReady(); }
    void await_suspend(std::coroutine_handle<>) const { routine.Suspend(); }
    T await_resume() const { return AsyncResult<T>(*routine.TakeAwaited()); }

    TaskRoutine& routine;
  };

  struct FinalAwaiter : std::suspend_always {
    void await_suspend(std::coroutine_handle<>) const noexcept { routine->Finish(); }

    TaskRoutine* routine;
  };

  TaskRoutine() : TaskRoutine(nullptr, nullptr) {}
  template <class Self, class... Rest>
    requires std::is_convertible_v<Self*, const Object*>
  TaskRoutine(Self& owner, Rest&...) : TaskRoutine(&owner, nullptr) {}
  template <class Self, class... Rest>
    requires requires(Self& self) { self.weak_from_this(); }
  TaskRoutine(Self& owner, Rest&...) : TaskRoutine(nullptr, owner.weak_from_this().lock()) {}
  TaskRoutine(const TaskRoutine&) = delete;
  ~TaskRoutine();

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {{}, this}; }
  void unhandled_exception() { _error = Failure::Current(); }

  template <class Awaitable>
  auto await_transform(Awaitable&& awaitable) {
    using Result = typename decltype(awaitable.ToTask())::ValueType;
    _awaited = awaitable.ToTask().State();
    return Awaiter<Result>{*this};
  }

 protected:
  const AsyncState::Ptr& Start(std::coroutine_handle<> handle);

  std::any _result;

 private:
  friend class AsyncState;
  struct Registry;

  TaskRoutine(const Object* owner, std::shared_ptr<const void> sharedOwner);
  bool IsWanted() const;
  bool IsReady() const;
  void Suspend();
  void Resume();
  AsyncState::Ptr TakeAwaited();
  void Finish();
  void Stop();

  AsyncState::Ptr _state = AsyncState::Create();
  AsyncState::Ptr _awaited;
  Failure _error;
  Pin _owner;
  std::shared_ptr<const void> _sharedOwner;
  std::coroutine_handle<> _handle;
  bool _suspended = false;
  TaskRoutine* _previous = nullptr;
  TaskRoutine* _next = nullptr;
};

template <class T>
struct TaskPromise : TaskRoutine {
  using TaskRoutine::TaskRoutine;
  Task<T> get_return_object() { return Task<T>(Start(std::coroutine_handle<TaskPromise>::from_promise(*this))); }
  void return_value(T value) { _result.template emplace<T>(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskRoutine {
  using TaskRoutine::TaskRoutine;
  Task<> get_return_object() { return Task<>(Start(std::coroutine_handle<TaskPromise>::from_promise(*this))); }
  void return_void() const {}
};

/// A parameter that may be bound to a temporary, which is gone after the first wait.
template <class P>
concept BorrowedParameter = std::is_rvalue_reference_v<P> || std::is_same_v<P, std::string_view> ||
                            (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>);

/// The first parameter of a member is the object itself, so only texts, containers and closures are refused there.
template <class P, class Plain = std::remove_cvref_t<P>>
concept BorrowedFirstParameter =
    BorrowedParameter<P> && !std::is_convertible_v<Plain*, const Object*> &&
    (requires { typename Plain::value_type; } || (requires { &Plain::operator(); } && !std::is_empty_v<Plain>));

template <class T>
struct std::coroutine_traits<Task<T>> {
  using promise_type = TaskPromise<T>;
};

template <class T, class First, class... Rest>
struct std::coroutine_traits<Task<T>, First, Rest...> {
  static_assert(!BorrowedFirstParameter<First> && !(BorrowedParameter<Rest> || ...),
                "A coroutine takes its arguments by value (no const&, no string_view) and is never a capturing lambda");
  using promise_type = TaskPromise<T>;
};
