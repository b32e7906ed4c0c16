#pragma once

#include <cmath>
#include <utility>

#include "base/delegate.h"
#include "base/scheduler.h"

/// What an attempt reports to.
template <class T>
class IRunner {
 public:
  virtual void OnIterationFinished(const T& result) = 0;
  /// Ends the run with this result, good or not.
  virtual void ForceFinish(const T& result) = 0;

 protected:
  ~IRunner() = default;
};

/// Repeats an attempt until its result passes a check, waiting 1, 2.7, 7.4, 20... seconds of game time in between.
/// It must outlive an attempt that is under way.
template <class T>
class RetryRunner final : public IRunner<T> {
 public:
  RetryRunner() = default;
  RetryRunner(const RetryRunner&) = delete;
  RetryRunner& operator=(const RetryRunner&) = delete;
  ~RetryRunner() { _retryRoutine.Dispose(); }

  /// Runs the first attempt at once. With `alwaysTriggerLastIteration` the callback also gets a final failure.
  void Handle(Action<IRunner<T>&> runner, Delegate<bool(const T&)> check, Action<const T&> resultCallback,
              bool alwaysTriggerLastIteration = true, int retryCount = 4) {
    Reset();
    _runner = std::move(runner);
    _check = std::move(check);
    _resultCallback = std::move(resultCallback);
    _alwaysTriggerLastIteration = alwaysTriggerLastIteration;
    _retryCount = retryCount;
    Run();
  }

  bool IsFinished() const { return _isFinished; }
  void OnIterationFinished(const T& result) override { Continue(result, false); }
  void ForceFinish(const T& result) override { Continue(result, true); }

  /// Also lets go of the callbacks: an owner that holds its runner would otherwise be kept alive by its own delegates.
  void Reset() {
    _retryIteration = -1;
    _isFinished = true;
    _retryRoutine.Dispose();
    _runner = nullptr;
    _check = nullptr;
    _resultCallback = nullptr;
  }

 private:
  void Run() {
    _isFinished = false;
    _runner(*this);
  }

  void Continue(const T& result, bool isForced) {
    if (_isFinished) return;  // a late answer of a run that was reset
    if (_check(result)) return InvokeResultCallback(result);
    _retryRoutine.Dispose();
    if (++_retryIteration < _retryCount && !isForced) {
      _retryRoutine = Scheduler::After(std::exp(static_cast<float>(_retryIteration)), [this] { Run(); });
    } else if (_alwaysTriggerLastIteration) {
      InvokeResultCallback(result);
    }
  }

  void InvokeResultCallback(const T& result) {
    const Action<const T&> callback = std::move(_resultCallback);
    Reset();
    callback(result);
  }

  Action<IRunner<T>&> _runner;
  Delegate<bool(const T&)> _check;
  Action<const T&> _resultCallback;
  bool _alwaysTriggerLastIteration = true;
  int _retryCount = 4;
  int _retryIteration = -1;
  Disposable _retryRoutine;
  bool _isFinished = true;
};
