#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "base/async_state.h"
#include "base/callback.h"
#include "base/delegate.h"
#include "base/task.h"

template <class T = void>
class Promise;

/// What every promise can do, whatever its value. Copies share one outcome; a new promise is pending.
class AnyPromise {
 public:
  AnyPromise() : _state(AsyncState::Create(AsyncState::Unobserved::LogWarning)) {}
  explicit AnyPromise(AsyncState::Ptr state) : _state(std::move(state)) {}
  // No move: a promise is never empty.
  AnyPromise(const AnyPromise&) = default;
  AnyPromise& operator=(const AnyPromise&) = default;

  AsyncStatus Status() const { return _state->Status(); }
  bool IsPending() const { return Status() == AsyncStatus::Pending; }
  bool IsResolved() const { return Status() == AsyncStatus::Resolved; }
  bool IsRejected() const { return Status() == AsyncStatus::Rejected; }
  /// Empty unless rejected.
  Failure Error() const { return _state->Error(); }

  /// Throws if the promise has settled.
  void Reject(Failure error) const;

  const AsyncState::Ptr& State() const { return _state; }
  bool operator==(const AnyPromise&) const = default;

 protected:
  using Step = std::function<void(AsyncState& settled, const AsyncState::Ptr& next)>;

  void ResolveWith(std::any value) const;
  /// An outcome without a step passes through unchanged. A destroyed owner cancels the rest of the chain.
  AsyncState::Ptr Chain(ObjectHandle owner, Step onResolved, Step onRejected) const;
  AsyncState::Ptr ChainFinally(Action<> action) const;
  static void Adopt(const AsyncState::Ptr& next, const AnyPromise& inner);

  /// Settles `next` with what `function` returns.
  template <class F, class... Args>
  static void Continue(const AsyncState::Ptr& next, F& function, const Args&... args) {
    using Result = std::remove_cvref_t<decltype(detail::CallWithOptionalArguments(function, args...))>;
    if constexpr (std::is_void_v<Result>) {
      detail::CallWithOptionalArguments(function, args...);
      next->Resolve({});
    } else if constexpr (std::is_base_of_v<AnyPromise, Result>) {
      Adopt(next, detail::CallWithOptionalArguments(function, args...));
    } else {
      next->Resolve(std::any(detail::CallWithOptionalArguments(function, args...)));
    }
  }

 private:
  AsyncState::Ptr _state;
};

namespace detail {

template <class T>
Promise<T> Flatten(const Promise<T>*);
template <class T>
Promise<T> Flatten(const T*);

template <class F, class... Args>
using ChainedPromise = decltype(Flatten(
    static_cast<std::remove_cvref_t<decltype(CallWithOptionalArguments(std::declval<F&>(), std::declval<Args>()...))>*>(
        nullptr)));

}  // namespace detail

/// A value that comes later, with continuations that run inside the call that settles it. It can also be awaited.
///
///     Download(url).Then(this, &Shop::OnPrices).Catch(this, [this](const Failure& error) { ... });
///
/// A continuation may ignore its argument, and may return nothing, a value or another promise. What it throws rejects
/// the promise it belongs to. Give an owner whenever it captures `this`.
template <class T>
class Promise : public AnyPromise {
 public:
  using ValueType = T;
  using AnyPromise::AnyPromise;

  template <class U = T>
  static Promise Resolved(std::type_identity_t<U> value) {
    const Promise promise;
    promise.Resolve(std::move(value));
    return promise;
  }
  static Promise Resolved()
    requires std::is_void_v<T>
  {
    const Promise promise;
    promise.Resolve();
    return promise;
  }
  static Promise Rejected(Failure error) {
    const Promise promise;
    promise.Reject(std::move(error));
    return promise;
  }

  /// Throws if the promise has settled.
  template <class U = T>
  void Resolve(std::type_identity_t<U> value) const {
    ResolveWith(std::any(std::move(value)));
  }
  void Resolve() const
    requires std::is_void_v<T>
  {
    ResolveWith({});
  }

  /// Throws unless resolved.
  T Value() const { return AsyncResult<T>(*State()); }
  Task<T> ToTask() const { return Task<T>(State()); }
  /// The same outcome without its value.
  Promise<> AsVoid() const { return Promise<>(State()); }

  template <class F>
  auto Then(F onResolved) const {
    return Link({}, std::move(onResolved));
  }
  template <class Owner, class F>
  auto Then(Owner* owner, F onResolved) const {
    return Link(detail::OwnerOf(owner), detail::BindToOwner(owner, std::move(onResolved)));
  }

  /// Handles a rejection. A handler that returns nothing ends the value; one that returns a `T` or its promise
  /// stands in for it.
  template <class F>
  auto Catch(F onRejected) const {
    return Recover({}, std::move(onRejected));
  }
  template <class Owner, class F>
  auto Catch(Owner* owner, F onRejected) const {
    return Recover(detail::OwnerOf(owner), detail::BindToOwner(owner, std::move(onRejected)));
  }

  /// Runs on any outcome and passes it on.
  Promise Finally(Action<> action) const { return Promise(ChainFinally(std::move(action))); }
  template <class Owner, class F>
  Promise Finally(Owner* owner, F action) const {
    return Finally(Action<>(owner, std::move(action)));
  }

  /// Gives the values in order once all have resolved; the first rejection wins.
  static auto All(const std::vector<Promise>& promises);
  /// Settles as the first of them does.
  static Promise Race(const std::vector<Promise>& promises);

 private:
  template <class F>
  auto Link(ObjectHandle owner, F function) const {
    if constexpr (std::is_void_v<T>) {
      auto step = [function](AsyncState&, const AsyncState::Ptr& next) mutable { Continue(next, function); };
      return detail::ChainedPromise<F>(Chain(std::move(owner), std::move(step), nullptr));
    } else {
      auto step = [function](AsyncState& settled, const AsyncState::Ptr& next) mutable {
        Continue(next, function, *std::any_cast<T>(&settled.Value()));
      };
      return detail::ChainedPromise<F, T>(Chain(std::move(owner), std::move(step), nullptr));
    }
  }

  template <class F>
  auto Recover(ObjectHandle owner, F function) const {
    using Next = detail::ChainedPromise<F, Failure>;
    static_assert(std::is_same_v<Next, Promise> || std::is_same_v<Next, Promise<>>,
                  "A Catch handler returns nothing or the promise's own value type");
    auto step = [function](AsyncState& settled, const AsyncState::Ptr& next) mutable {
      Continue(next, function, settled.Error());
    };
    return Next(Chain(std::move(owner), nullptr, std::move(step)));
  }
};

namespace Promises {

/// Resolves once all have, whatever their value types; the first rejection wins.
Promise<> All(const std::vector<AnyPromise>& promises);
Promise<> Race(const std::vector<AnyPromise>& promises);

/// Settles as the task does, for an interface that promises what a coroutine does.
template <class T>
Promise<T> Of(const Task<T>& task) {
  const Promise<T> promise;
  task.State()->OnSettled([next = promise.State()](AsyncState& settled) { next->SettleLike(settled); });
  task.Forget();
  return promise;
}

}  // namespace Promises

template <class T>
auto Promise<T>::All(const std::vector<Promise>& promises) {
  const Promise<> all = Promises::All({promises.begin(), promises.end()});
  if constexpr (std::is_void_v<T>) {
    return all;
  } else {
    return Promise<std::vector<std::any>>(all.State()).Then([](const std::vector<std::any>& values) {
      std::vector<T> typed;
      for (const std::any& value : values) typed.push_back(*std::any_cast<T>(&value));
      return typed;
    });
  }
}

template <class T>
Promise<T> Promise<T>::Race(const std::vector<Promise>& promises) {
  return Promise(Promises::Race({promises.begin(), promises.end()}).State());
}
