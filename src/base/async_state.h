#pragma once

#include <any>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// An exception kept as a value, with its real type: what a promise is rejected with.
class Failure {
 public:
  Failure() = default;
  template <std::derived_from<std::exception> E>
  Failure(E error) : Failure(std::make_exception_ptr(std::move(error))) {}
  explicit Failure(std::exception_ptr error);
  /// The exception being handled. Use it in a `catch` block, where copying a base reference would slice.
  static Failure Current() { return Failure(std::current_exception()); }

  const std::exception& Get() const;
  std::string Message() const { return Get().what(); }
  /// The exception as an `E`, or null.
  template <class E>
  const E* As() const {
    return dynamic_cast<const E*>(_view);
  }
  [[noreturn]] void Rethrow() const;

  explicit operator bool() const { return _view != nullptr; }
  operator const std::exception&() const { return Get(); }

 private:
  std::exception_ptr _error;
  const std::exception* _view = nullptr;
};

enum class AsyncStatus { Pending, Resolved, Rejected, Cancelled };

class TaskRoutine;

/// The untyped outcome that tasks, promises and completion sources share. The first outcome wins.
class AsyncState : public std::enable_shared_from_this<AsyncState> {
 public:
  using Ptr = std::shared_ptr<AsyncState>;

  /// A promise often fails with nobody asking why, so that is only worth a warning.
  enum class Unobserved { LogError, LogWarning };

  explicit AsyncState(Unobserved unobserved) : _unobserved(unobserved) {}
  ~AsyncState();
  static Ptr Create(Unobserved unobserved = Unobserved::LogError);

  AsyncStatus Status() const { return _status; }
  bool IsPending() const { return _status == AsyncStatus::Pending; }
  const std::any& Value() const { return _value; }
  /// Reading the error counts as handling it.
  const Failure& Error();
  /// The value; throws the error, or `OperationCanceledException`.
  const std::any& Result();

  bool Resolve(std::any value);
  bool Reject(Failure error);
  /// Also stops the coroutine behind this state, if there is one.
  bool Cancel();
  /// Takes over the outcome of `other`, which has settled.
  bool SettleLike(AsyncState& other);

  /// Calls `continuation` on settling, in the order of these calls; at once when already settled.
  void OnSettled(std::function<void(AsyncState&)> continuation);
  /// Holds `input` while this state is pending. Waits go on only as long as somebody holds them.
  void Keep(std::shared_ptr<void> input);
  /// Logs the error if nobody has asked for it.
  void ReportUnobserved();

 private:
  friend class TaskRoutine;
  bool Settle(AsyncStatus status);

  AsyncStatus _status = AsyncStatus::Pending;
  Unobserved _unobserved;
  bool _observed = false;
  std::any _value;
  Failure _error;
  TaskRoutine* _routine = nullptr;
  std::vector<std::function<void(AsyncState&)>> _continuations;
  std::vector<std::shared_ptr<void>> _inputs;
};

/// The typed view of a settled state's value.
template <class T>
T AsyncResult(AsyncState& state) {
  if constexpr (std::is_void_v<T>) {
    state.Result();
  } else {
    return *std::any_cast<T>(&state.Result());
  }
}
