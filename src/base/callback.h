#pragma once

#include <type_traits>
#include <utility>

/// Shared by promises and streams, whose callbacks may be methods and may ignore their argument.
namespace detail {

template <class F, class... Args>
decltype(auto) CallWithOptionalArguments(F& function, const Args&... args) {
  if constexpr (std::is_invocable_v<F&, const Args&...>) {
    return function(args...);
  } else {
    return function();
  }
}

/// A method becomes a callable on `owner`; any other callable stays as it is.
template <class Owner, class F>
auto BindToOwner(Owner* owner, F function) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    return [owner, function](const auto&... args) -> decltype((owner->*function)(args...)) {
      return (owner->*function)(args...);
    };
  } else {
    return function;
  }
}

}  // namespace detail
