#pragma once

#include <type_traits>
#include <utility>

template <class Signature>
class FunctionRef;

/// A borrowed callable, for callbacks that run before the callee returns. Never store one: that is what Delegate is
/// for.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<F, FunctionRef> && std::is_invocable_r_v<R, const F&, Args...>)
  FunctionRef(const F& callable)
      : _callable(&callable), _call([](const void* self, Args... args) -> R {
          return (*static_cast<const F*>(self))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return _call(_callable, std::forward<Args>(args)...); }

 private:
  const void* _callable;
  R (*_call)(const void*, Args...);
};
