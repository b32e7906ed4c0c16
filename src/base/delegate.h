#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/object.h"

namespace detail {

/// The shared half of a delegate. Copies of a delegate share one, which is what makes copied lambdas equal.
struct DelegateTarget {
  virtual ~DelegateTarget() = default;
  bool IsSameMethod(const DelegateTarget& other) const {
    return receiver && receiver == other.receiver && method == other.method;
  }

  ObjectHandle owner;
  const void* receiver = nullptr;
  std::array<char, 2 * sizeof(void*)> method{};
};

[[noreturn]] void ThrowEmptyDelegate();

template <class T>
ObjectHandle OwnerOf(const T* pointer) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return ObjectHandle(pointer);
  } else if constexpr (std::is_polymorphic_v<T>) {
    return ObjectHandle(dynamic_cast<const Object*>(pointer));
  } else {
    return {};
  }
}

}  // namespace detail

template <class Signature>
class Delegate;

/// A callback that can be compared, and that does nothing once its owner is destroyed.
///
///     {this, &Shop::OnBought}     equal to any other made from the same pair
///     {this, [this] { ... }}      safe to capture the owner; equal only to its copies
///     [] { ... }                  no owner
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
    requires(!std::same_as<F, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F function) : _target(new Bound<F>(std::move(function))) {}

  template <class T, class F>
    requires(!std::is_member_function_pointer_v<F> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(const T* owner, F function) : _target(new Bound<F>(std::move(function))) {
    _target->owner = detail::OwnerOf(owner);
  }

  template <class T, class M>
    requires(std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>)
  Delegate(T* receiver, M method)
      : Delegate(receiver, [receiver, method](Args... args) {
          return static_cast<R>((receiver->*method)(std::forward<Args>(args)...));
        }) {
    _target->receiver = receiver;
    std::memcpy(_target->method.data(), &method, sizeof method);
  }

  template <class T, class F>
  Delegate(const Ref<T>& owner, F function) : Delegate(&*owner, std::move(function)) {}

  /// True if a call would reach something.
  explicit operator bool() const { return _target && !IsOrphaned(); }
  /// True if it had an owner, which is now destroyed.
  bool IsOrphaned() const { return _target && _target->owner.IsSet() && !_target->owner; }
  ObjectHandle Owner() const { return _target ? _target->owner : ObjectHandle(); }

  /// An empty or orphaned delegate gives a default result.
  R operator()(Args... args) const {
    if (*this) return Call(std::forward<Args>(args)...);
    return Nothing();
  }

  /// Calls even a destroyed owner, provided it is not collected yet (see `Pin`).
  R InvokeEvenIfDestroyed(Args... args) const {
    if (_target && (!_target->owner.IsSet() || _target->owner.Body())) return Call(std::forward<Args>(args)...);
    return Nothing();
  }

  bool operator==(const Delegate& other) const {
    return _target == other._target || (_target && other._target && _target->IsSameMethod(*other._target));
  }

 private:
  struct Target : detail::DelegateTarget {
    virtual R Call(Args... args) = 0;
  };

  template <class F>
  struct Bound final : Target {
    explicit Bound(F function) : function(std::move(function)) {}
    R Call(Args... args) override { return static_cast<R>(function(std::forward<Args>(args)...)); }
    F function;
  };

  R Call(Args... args) const {
    // The callee may reassign this very delegate.
    const auto target = _target;
    return static_cast<Target&>(*target).Call(std::forward<Args>(args)...);
  }

  static R Nothing() {
    if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
      return R();
    } else {
      detail::ThrowEmptyDelegate();
    }
  }

  /// Takes the base pointer, so that `shared_ptr` is instantiated once rather than for every lambda.
  struct Shared : std::shared_ptr<detail::DelegateTarget> {
    Shared() = default;
    explicit Shared(detail::DelegateTarget* target) : std::shared_ptr<detail::DelegateTarget>(target) {}
  };

  Shared _target;
};

template <class... Args>
using Action = Delegate<void(Args...)>;
