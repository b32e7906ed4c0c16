#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/enum.h"
#include "engine/scene/reference_field.h"

class Component;

/// Names the member functions that content may call: from event lists, clip events and delayed calls.
///
///     void DescribeOperations(Operations& op) override { op("OnClickClose", &Shop::OnClickClose); }
///
/// An operation takes nothing or one bool, int, float, text, named enum or reference. A reference is written
/// "Operation(@Path)" and found when the content is read, so that a call can hand over a place nearby. A task that it
/// returns runs on.
class Operations {
 public:
  /// Find only looks for the name; Check also tries the argument.
  enum class Mode { Call, Check, Find };

  Operations(Component& target, std::string_view name, std::string_view argument, Mode mode,
             Object* reference = nullptr)
      : _target(target), _name(name), _argument(argument), _mode(mode), _reference(reference) {}

  template <class T, class R>
  void operator()(std::string_view name, R (T::*method)()) {
    if (Matches(name) && _mode == Mode::Call) Run(method);
  }

  template <class T, class R, class A>
  void operator()(std::string_view name, R (T::*method)(A)) {
    if (!Matches(name) || _mode == Mode::Find) return;
    auto value = Argument<std::remove_cvref_t<A>>();
    if (_mode == Mode::Call) Run(method, std::move(value));
  }

  /// Goes through the target's operations. Every component also has SetActive(bool) and SetEnabled(bool).
  void Search();
  bool Found() const { return _found; }

 private:
  template <class T, class R, class... P, class... A>
  void Run(R (T::*method)(P...), A&&... arguments) {
    T& target = dynamic_cast<T&>(_target);
    if constexpr (requires { std::declval<R>().Forget(); }) {
      (target.*method)(std::forward<A>(arguments)...).Forget();
    } else {
      (void)(target.*method)(std::forward<A>(arguments)...);
    }
  }

  template <class V>
  V Argument() const {
    if constexpr (std::is_same_v<V, bool>) {
      return BoolArgument();
    } else if constexpr (std::is_enum_v<V>) {
      if (auto value = ParseEnum<V>(_argument)) return *value;
      RefuseArgument("a name of its enumeration");
    } else if constexpr (std::is_integral_v<V>) {
      return static_cast<V>(IntArgument());
    } else if constexpr (std::is_floating_point_v<V>) {
      return FloatArgument();
    } else if constexpr (IsRef<V>::value) {
      V value;
      if (Object* object = ReferenceArgument()) {
        static_cast<const ReferenceFieldType&>(FieldTypeOf<V>()).Assign(&value, *object);
      }
      return value;
    } else {
      return V(_argument);
    }
  }

  template <class V>
  struct IsRef : std::false_type {};
  template <class T>
  struct IsRef<Ref<T>> : std::true_type {};

  bool Matches(std::string_view name) { return !_found && (_found = name == _name); }
  bool BoolArgument() const;
  int IntArgument() const;
  float FloatArgument() const;
  /// The object written "@Path", or null once it is gone.
  Object* ReferenceArgument() const;
  [[noreturn]] void RefuseArgument(std::string_view wanted) const;

  Component& _target;
  std::string_view _name;
  std::string_view _argument;
  Mode _mode;
  Object* _reference;
  bool _found = false;
};
