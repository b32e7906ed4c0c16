#include "framework/enums/enum_factory.h"

#include <mutex>

#include "base/format.h"
#include "base/strings.h"
#include "framework/log/log.h"

namespace {

std::vector<std::string> CreateNames(const EnumTable& table) {
  std::vector<std::string> names;
  for (const EnumTable::Member& member : table.Members()) names.emplace_back(member.name);

  const auto& legacyEnums = EnumSettings::Active().LegacyEnums;
  const auto legacy = legacyEnums.find(&table);
  if (legacy == legacyEnums.end()) return names;
  const auto& texts = legacy->second;
  if (texts.size() != names.size()) {
    Log::TraceErrorFormat(LogTag::Utils,
                          "Invalid legacy enum names count for {0}: {1} != {2}. EnumSettings in respective Context are "
                          "not set properly for this enum.",
                          table.TypeName(), texts.size(), names.size());
  }
  for (std::string& name : names) {
    if (const auto text = texts.find(name); text != texts.end()) {
      name = text->second;
    } else {
      Log::TraceErrorFormat(
          LogTag::Utils,
          "legacy enum name {0} not found for type {1}. Fill all values for this enum in EnumSettings (Context)", name,
          table.TypeName());
    }
  }
  return names;
}

}  // namespace

EnumException_Parse::EnumException_Parse(std::string_view text, std::string_view enumName)
    : WrapperException(Format("Failed to convert '{0}' to {1}", text, enumName)) {}

EnumSettings& EnumSettings::Active() {
  static EnumSettings settings;
  return settings;
}

const EnumTexts& EnumTexts::Of(const EnumTable& table) {
  // Recursive, since building one may start the log, which reads its own enumeration.
  static std::recursive_mutex mutex;
  static std::map<const EnumTable*, EnumTexts> cache;
  const std::scoped_lock lock(mutex);
  if (const auto found = cache.find(&table); found != cache.end()) return found->second;
  return cache.emplace(&table, EnumTexts(table)).first->second;
}

EnumTexts::EnumTexts(const EnumTable& table) : _table(table), _names(CreateNames(table)) {
  for (size_t i = 0; i < _names.size(); ++i) {
    const int value = table.Members()[i].value;
    _valueOfName[_names[i]] = value;
    _nameOfValue[value] = _names[i];
  }
}

std::string EnumTexts::ToText(int value) const {
  const auto found = _nameOfValue.find(value);
  return found == _nameOfValue.end() ? std::to_string(value) : found->second;
}

std::optional<int> EnumTexts::Parse(std::string_view text, bool silent) const {
  if (const auto found = _valueOfName.find(text); found != _valueOfName.end()) return found->second;
  if (const std::optional<int> member = _table.ValueOf(Strings::TrimView(text), true)) return member;
  if (const std::optional<int> number = Strings::TryParseInt(text)) return number;
  if (!silent) Log::TraceException(EnumException_Parse(text, _table.TypeName()), true);
  return std::nullopt;
}
