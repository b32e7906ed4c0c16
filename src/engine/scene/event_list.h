#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "engine/scene/component.h"

/// One call wired in content: "Operation" on the nearest object above that has it, "@Path.Operation", or either with
/// a constant, "Operation(3)" or "Operation(@Path)".
struct WiredCall {
  Ref<Component> Target;
  std::string Operation;
  std::string Argument;
  /// The object that an "@Path" constant names.
  Ref<Object> Reference;
};

/// The calls that content wired to an event, separated by ";".
struct WiredCalls {
  /// A target that is gone is skipped, and one that throws is logged. `value` goes to calls without a constant.
  void Invoke(std::string_view value = {}) const;

  std::vector<WiredCall> Calls;
};

void ReadField(WiredCalls& calls, std::string_view text, FieldContext& context);

/// An event that content and code can both listen to: the wired calls run in order, then the listeners.
/// It is described like any field: `f("OnClick", _onClick)`.
template <class... Args>
class EventList : public Signal<Args...> {
 public:
  void operator()(Args... args) {
    if (!_wired.Calls.empty()) _wired.Invoke(TextOf(args...));
    Signal<Args...>::operator()(args...);
  }
  void Invoke(Args... args) { (*this)(args...); }

  bool IsWired() const { return !_wired.Calls.empty(); }
  WiredCalls& StoredValue() { return _wired; }

 private:
  static std::string TextOf(const auto&...) { return {}; }
  template <class T>
    requires std::is_arithmetic_v<T> || std::is_same_v<T, std::string>
  static std::string TextOf(const T& value) {
    FieldContext context;
    return FieldRefOf(value).WriteText(context).value_or("");
  }

  WiredCalls _wired;
};
