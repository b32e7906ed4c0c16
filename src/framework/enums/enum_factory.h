#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "framework/exceptions.h"

struct EnumException_Parse : WrapperException {
  EnumException_Parse(std::string_view text, std::string_view enumName);
};

/// What the project tells the factories.
struct EnumSettings {
  /// The settings in force. Filled at static initialisation, by `RegisterLegacyEnum`.
  static EnumSettings& Active();

  /// For an enumeration whose documents do not use its member names: member name to text.
  std::map<const EnumTable*, std::map<std::string, std::string, std::less<>>> LegacyEnums;
};

/// The document texts of one enumeration. Built once, and safe on any thread.
class EnumTexts {
 public:
  static const EnumTexts& Of(const EnumTable& table);
  explicit EnumTexts(const EnumTable& table);

  /// In the order of declaration.
  const std::vector<std::string>& Names() const { return _names; }
  /// A value that is no member gives its number.
  std::string ToText(int value) const;
  /// The exact text first; then a member name in any case, or a number. Unless `silent`, logs a failure.
  std::optional<int> Parse(std::string_view text, bool silent) const;

 private:
  const EnumTable& _table;
  std::vector<std::string> _names;
  std::map<std::string, int, std::less<>> _valueOfName;
  std::map<int, std::string> _nameOfValue;
};

/// Converts between an enumeration and its texts in documents: `using Factory_Cdn_Mode = EnumFactory<CdnMode>;`
template <NamedEnum E, E Default = E()>
struct EnumFactory {
  static constexpr E DefaultValue = Default;

  static std::optional<E> TryParse(std::string_view text, bool silent = false) {
    if (const std::optional<int> value = Texts().Parse(text, silent)) return static_cast<E>(*value);
    return std::nullopt;
  }
  /// Logs a text that names nothing, and gives the fallback.
  static E Parse(std::string_view text, E fallback = Default) { return TryParse(text).value_or(fallback); }
  static std::string ConvertToString(E value) { return Texts().ToText(static_cast<int>(value)); }
  static std::vector<E> GetValues() { return EnumValues<E>(); }
  static const std::vector<std::string>& GetNames() { return Texts().Names(); }

 private:
  static const EnumTexts& Texts() {
    static const EnumTexts& texts = EnumTexts::Of(EnumTableOf(E()));
    return texts;
  }
};

template <NamedEnum E>
std::string ConvertToString(E value) {
  return EnumFactory<E>::ConvertToString(value);
}

/// At namespace scope: `const bool Registered = RegisterLegacyEnum<Meal>({{Meal::LunchRush, "lunch_rush"}});`
template <NamedEnum E>
bool RegisterLegacyEnum(std::initializer_list<std::pair<E, const char*>> texts) {
  auto& legacy = EnumSettings::Active().LegacyEnums[&EnumTableOf(E())];
  for (const auto& [value, text] : texts) legacy[EnumName(value)] = text;
  return true;
}
