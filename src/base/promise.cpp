/*
 * Connects promises by registering a callback on one state that settles another. `Chain` picks the
 * step for the outcome, and that step settles the next state, at once or, through `Adopt`, when an
 * inner promise settles. `All` and `Race` feed several sources into one result state the same way.
 */
#include "base/promise.h"

#include <utility>

#include "base/exception.h"

namespace {

void RequirePending(const AnyPromise& promise) {
  if (!promise.IsPending()) throw InvalidOperationException("The promise has already settled.");
}

}  // namespace

void AnyPromise::Reject(Failure error) const {
  RequirePending(*this);
  _state->Reject(std::move(error));
}

void AnyPromise::ResolveWith(std::any value) const {
  RequirePending(*this);
  _state->Resolve(std::move(value));
}

AsyncState::Ptr AnyPromise::Chain(ObjectHandle owner, Step onResolved, Step onRejected) const {
  const AsyncState::Ptr next = AnyPromise().State();
  _state->OnSettled([next, owner = std::move(owner), onResolved = std::move(onResolved),
                     onRejected = std::move(onRejected)](AsyncState& settled) {
    const Step& step = settled.Status() == AsyncStatus::Resolved ? onResolved : onRejected;
    // Cancellation is tested here because the line above picks `onRejected` for it, and a `Catch`
    // handler would run. A rejection that meets a `Then` finds no step and moves on.
    if (!step || settled.Status() == AsyncStatus::Cancelled) {
      next->SettleLike(settled);
    } else if (owner.IsSet() && !owner) {
      settled.Error();
      next->Cancel();
    } else {
      try {
        step(settled, next);
      } catch (...) {
        next->Reject(Failure::Current());
      }
    }
  });
  return next;
}

AsyncState::Ptr AnyPromise::ChainFinally(Action<> action) const {
  const AsyncState::Ptr next = AnyPromise().State();
  _state->OnSettled([next, action = std::move(action)](AsyncState& settled) {
    try {
      action();
      next->SettleLike(settled);
    } catch (...) {
      next->Reject(Failure::Current());
    }
  });
  return next;
}

void AnyPromise::Adopt(const AsyncState::Ptr& next, const AnyPromise& inner) {
  inner._state->OnSettled([next](AsyncState& settled) { next->SettleLike(settled); });
}

namespace Promises {

Promise<> All(const std::vector<AnyPromise>& promises) {
  struct Tally {
    std::vector<std::any> values;
    size_t remaining;
  };
  const Promise<> all;
  const auto tally = std::make_shared<Tally>(std::vector<std::any>(promises.size()), promises.size());
  // With no sources no callback would ever run. The value is still a vector, because the typed
  // `All` casts it to one.
  if (promises.empty()) all.State()->Resolve(tally->values);
  for (size_t i = 0; i < promises.size(); ++i) {
    promises[i].State()->OnSettled([result = all.State(), tally, i](AsyncState& settled) {
      // Returning without counting down keeps `remaining` above 0, so a failure is never followed
      // by `Resolve`. Three sources resolving in the order 2, 0, 1 take it from 3 to 0, and `i`
      // keeps the values in list order.
      if (settled.Status() != AsyncStatus::Resolved) return void(result->SettleLike(settled));
      tally->values[i] = settled.Value();
      if (--tally->remaining == 0) result->Resolve(std::move(tally->values));
    });
  }
  return all;
}

Promise<> Race(const std::vector<AnyPromise>& promises) {
  if (promises.empty()) throw ArgumentException("A race needs at least one promise.");
  const Promise<> first;
  for (const AnyPromise& promise : promises) {
    promise.State()->OnSettled([result = first.State()](AsyncState& settled) { result->SettleLike(settled); });
  }
  return first;
}

}  // namespace Promises
