#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/enum.h"
#include "base/exception.h"

// `ToText(value)` is how anything is shown. A type of the game joins in with a `ToString()` member, which may take
// a pattern, or with a `ToText` overload beside it.
//
// Number patterns: D2, F2, N1, P0, X, x8, G, R, or a picture such as "00", "0.##" or "#,##0".

namespace detail {
std::string IntegerToText(bool negative, uint64_t magnitude, size_t bytes, std::string_view pattern);
}

std::string ToText(float value, std::string_view pattern = {});
std::string ToText(double value, std::string_view pattern = {});
inline std::string ToText(std::string_view text) { return std::string(text); }
inline std::string ToText(const std::string& text) { return text; }
inline std::string ToText(const char* text) { return text ? text : ""; }

/// Booleans read "True" and "False".
template <std::integral T>
std::string ToText(T value, std::string_view pattern = {}) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else {
    const auto bits = static_cast<uint64_t>(value);
    return detail::IntegerToText(value < 0, value < 0 ? 0 - bits : bits, sizeof value, pattern);
  }
}

/// The name if there is one and no pattern asks for the number.
template <class E>
  requires std::is_enum_v<E>
std::string ToText(E value, std::string_view pattern = {}) {
  static_assert(!EnumNamesHidden<E>, "Include the enumeration's own header: its names are not seen here");
  if constexpr (NamedEnum<E>) {
    if (pattern.empty()) return EnumName(value);
  }
  return ToText(+static_cast<std::underlying_type_t<E>>(value), pattern);
}

template <class T>
  requires requires(const T& value) { value.ToString(); }
std::string ToText(const T& value, std::string_view pattern = {}) {
  if constexpr (requires { value.ToString(pattern); }) {
    return value.ToString(pattern);
  } else {
    return std::string(value.ToString());
  }
}

/// An absent value is the empty text.
template <class T>
std::string ToText(const std::optional<T>& value) {
  return value ? ToText(*value) : std::string();
}

/// Refers to one argument of `Format`, and must not outlive it.
class FormatArgument {
 public:
  template <class T>
  FormatArgument(const T& value) : _value(&value), _toText(&Show<T>) {}

  std::string Text(std::string_view pattern = {}) const { return _toText(_value, pattern); }

 private:
  template <class T>
  static std::string Show(const void* pointer, std::string_view pattern) {
    const T& value = *static_cast<const T*>(pointer);
    if constexpr (requires { ToText(value, pattern); }) {
      return ToText(value, pattern);
    } else {
      return ToText(value);
    }
  }

  const void* _value;
  std::string (*_toText)(const void*, std::string_view);
};

/// Replaces each `{index[,width][:pattern]}`; `{{` and `}}` are braces. Throws `FormatException` for a stray brace or
/// an index with no argument.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::initializer_list<FormatArgument> arguments{FormatArgument(args)...};
  return FormatList(pattern, {arguments.begin(), arguments.size()});
}
