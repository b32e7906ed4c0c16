#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The names and values of one enumeration, in the order of declaration.
class EnumTable {
 public:
  struct Member {
    std::string_view name;
    int value;
  };

  /// `members` is the text between the braces. A value is a number, `1 << n`, an earlier name, or an `|` of these.
  EnumTable(std::string_view typeName, std::string_view members);

  std::string_view TypeName() const { return _typeName; }
  std::span<const Member> Members() const { return _members; }

  bool IsDefined(int value) const { return Find(value) != nullptr; }
  /// The first name of the value, or the number if it has none.
  std::string NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name, bool ignoreCase = false) const;

 private:
  const Member* Find(int value) const;
  int Evaluate(std::string_view expression) const;

  std::string_view _typeName;
  std::vector<Member> _members;
  std::vector<Member> _byName;
  std::vector<Member> _byValue;
};

/// Declares an `enum class` together with its names: `NAMED_ENUM(Mood, Calm, Angry = 5);`
#define NAMED_ENUM(Name, ...) NAMED_ENUM_WITH(inline, Name, __VA_ARGS__)
/// The same, inside a class.
#define NAMED_MEMBER_ENUM(Name, ...) NAMED_ENUM_WITH(friend, Name, __VA_ARGS__)

#define NAMED_ENUM_WITH(linkage, Name, ...)                     \
  enum class Name : int;                                        \
  [[maybe_unused]] linkage const EnumTable& EnumTableOf(Name) { \
    static const EnumTable table(#Name, #__VA_ARGS__);          \
    return table;                                               \
  }                                                             \
  enum class Name : int { __VA_ARGS__ }

template <class E>
concept NamedEnum = requires(E value) { EnumTableOf(value); };

/// Declares a named enumeration without its names, for a header that only passes it on: `DECLARE_NAMED_ENUM(Mood);`
#define DECLARE_NAMED_ENUM(Name) \
  enum class Name : int;         \
  void EnumNamesNotSeen(Name)

/// Where only the declaration is seen. Describing or writing such a value would fall back to its number, and the
/// linker would keep that form or the named one for every file alike, so those refuse to compile.
template <class E>
concept EnumNamesHidden = !NamedEnum<E> && requires(E value) { EnumNamesNotSeen(value); };

template <NamedEnum E>
std::string EnumName(E value) {
  return EnumTableOf(value).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
bool IsDefined(E value) {
  return EnumTableOf(value).IsDefined(static_cast<int>(value));
}

/// By name only.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  if (const auto value = EnumTableOf(E()).ValueOf(name, ignoreCase)) return static_cast<E>(*value);
  return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& member : EnumTableOf(E()).Members()) values.push_back(static_cast<E>(member.value));
  return values;
}
