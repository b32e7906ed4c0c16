#include "base/enum.h"

#include <algorithm>

#include "base/exception.h"
#include "base/strings.h"

EnumTable::EnumTable(std::string_view typeName, std::string_view members) : _typeName(typeName) {
  int64_t next = 0;
  for (std::string_view declaration : Strings::SplitViews(members, ',')) {
    const size_t equals = declaration.find('=');
    const std::string_view name = Strings::TrimView(declaration.substr(0, equals));
    if (name.empty()) continue;
    if (equals != std::string_view::npos) next = Evaluate(declaration.substr(equals + 1));
    _members.push_back({name, static_cast<int>(next++)});
  }
  _byName = _byValue = _members;
  std::ranges::sort(_byName, {}, &Member::name);
  std::stable_sort(_byValue.begin(), _byValue.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
}

int EnumTable::Evaluate(std::string_view expression) const {
  if (const size_t at = expression.find('|'); at != std::string_view::npos) {
    return Evaluate(expression.substr(0, at)) | Evaluate(expression.substr(at + 1));
  }
  if (const size_t at = expression.find("<<"); at != std::string_view::npos) {
    return Evaluate(expression.substr(0, at)) << Evaluate(expression.substr(at + 2));
  }
  expression = Strings::TrimView(expression);
  if (const auto number = Strings::TryParseInt(expression)) return *number;
  if (expression.starts_with("0x")) return std::stoi(std::string(expression), nullptr, 16);
  const auto earlier = std::ranges::find(_members, expression, &Member::name);
  if (earlier != _members.end()) return earlier->value;
  throw FormatException(std::string(_typeName) + " has a value that cannot be read: " + std::string(expression));
}

const EnumTable::Member* EnumTable::Find(int value) const {
  const auto found = std::ranges::lower_bound(_byValue, value, {}, &Member::value);
  return found != _byValue.end() && found->value == value ? &*found : nullptr;
}

std::string EnumTable::NameOf(int value) const {
  const Member* member = Find(value);
  return member ? std::string(member->name) : std::to_string(value);
}

std::optional<int> EnumTable::ValueOf(std::string_view name, bool ignoreCase) const {
  const auto found = std::ranges::lower_bound(_byName, name, {}, &Member::name);
  if (found != _byName.end() && found->name == name) return found->value;
  if (!ignoreCase) return std::nullopt;
  for (const Member& member : _members) {
    if (Strings::EqualsIgnoreCase(member.name, name)) return member.value;
  }
  return std::nullopt;
}
