/*
 * Holds the outcome of an asynchronous operation, which leaves `Pending` once and then stays
 * fixed. `Resolve`, `Reject` and `Cancel` refuse a settled state and otherwise meet in `Settle`,
 * which stops the routine, releases the inputs and runs the continuations. Reading the error of a
 * settled state marks it observed; a rejection that nobody observed is reported on destruction.
 */
#include "base/async_state.h"

#include <utility>

#include "base/cancellation.h"
#include "base/console.h"
#include "base/exception.h"
#include "base/task.h"

Failure::Failure(std::exception_ptr error) : _error(std::move(error)) {
  if (!_error) return;
  // Rethrowing is the way to look inside an `exception_ptr`. A thrown value that is no
  // `std::exception`, such as an int, is replaced by a general one, so that `Get` has something to
  // return.
  try {
    std::rethrow_exception(_error);
  } catch (const std::exception& thrown) {
    _view = &thrown;
  } catch (...) {
    *this = Exception("Unknown exception.");
  }
}

const std::exception& Failure::Get() const {
  if (!_view) throw InvalidOperationException("There is no failure to read.");
  return *_view;
}

void Failure::Rethrow() const {
  Get();
  std::rethrow_exception(_error);
}

AsyncState::~AsyncState() { ReportUnobserved(); }

AsyncState::Ptr AsyncState::Create(Unobserved unobserved) { return std::make_shared<AsyncState>(unobserved); }

const Failure& AsyncState::Error() {
  if (!IsPending()) _observed = true;
  return _error;
}

const std::any& AsyncState::Result() {
  switch (_status) {
    case AsyncStatus::Resolved: return _value;
    // `Rethrow` throws on every path, so control does not fall into the next case.
    case AsyncStatus::Rejected: Error().Rethrow();
    case AsyncStatus::Cancelled: throw OperationCanceledException();
    case AsyncStatus::Pending: break;
  }
  throw InvalidOperationException("The result is not there yet.");
}

bool AsyncState::Resolve(std::any value) {
  if (!IsPending()) return false;
  _value = std::move(value);
  return Settle(AsyncStatus::Resolved);
}

bool AsyncState::Reject(Failure error) {
  if (!IsPending()) return false;
  // `Result` throws this exception for a cancelled state, so cancellation passes from task to task
  // as cancellation, and is not reported as a failure.
  if (error.As<OperationCanceledException>()) return Cancel();
  _error = error ? std::move(error) : Exception("Failed for no stated reason.");
  return Settle(AsyncStatus::Rejected);
}

bool AsyncState::Cancel() { return IsPending() && Settle(AsyncStatus::Cancelled); }

bool AsyncState::SettleLike(AsyncState& other) {
  switch (other._status) {
    case AsyncStatus::Resolved: return Resolve(other._value);
    // `Error` marks the other state observed: the failure now belongs to this one, and is not
    // reported twice.
    case AsyncStatus::Rejected: return Reject(other.Error());
    case AsyncStatus::Cancelled: return Cancel();
    case AsyncStatus::Pending: break;
  }
  return false;
}

bool AsyncState::Settle(AsyncStatus status) {
  // Stopping the routine or running a continuation may release the last outside reference; this
  // one keeps the object alive to the end.
  const Ptr self = shared_from_this();
  // Set before anything else runs, so an attempt to settle again from the steps below is refused,
  // and a continuation added by another runs at once.
  _status = status;
  if (_routine) _routine->Stop();
  _inputs.clear();
  for (const auto& continuation : std::exchange(_continuations, {})) Guarded([&] { continuation(*this); });
  return true;
}

void AsyncState::OnSettled(std::function<void(AsyncState&)> continuation) {
  if (IsPending()) return _continuations.push_back(std::move(continuation));
  const Ptr self = shared_from_this();
  // Runs in the caller's own stack, and unlike in `Settle` without `Guarded`, so an exception
  // reaches the caller.
  continuation(*this);
}

void AsyncState::Keep(std::shared_ptr<void> input) {
  if (IsPending()) _inputs.push_back(std::move(input));
}

void AsyncState::ReportUnobserved() {
  // The exchange sets the mark as it tests it, so a second call reports nothing.
  if (_status != AsyncStatus::Rejected || std::exchange(_observed, true)) return;
  if (_unobserved == Unobserved::LogError) {
    Console::Exception(_error.Get());
  } else {
    Console::Warning("Unhandled promise rejection: " + _error.Message());
  }
}
