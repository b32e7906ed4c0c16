// The strict text forms of single values.

#include <array>
#include <cmath>
#include <limits>

#include "base/color.h"
#include "base/color_names.h"
#include "base/exception.h"
#include "base/field_type_of.h"
#include "base/format.h"
#include "base/geometry.h"
#include "base/strings.h"

namespace {

[[noreturn]] void ThrowExpected(std::string_view expected, std::string_view text) {
  throw FormatException(Format("'{0}' is not {1}", text, expected));
}

template <class T>
T Expect(const std::optional<T>& value, std::string_view expected, std::string_view text) {
  if (!value) ThrowExpected(expected, text);
  return *value;
}

template <class T>
std::optional<T> ParseNonFinite(std::string_view text) {
  if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<T>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<T>::infinity();
  return std::nullopt;
}

template <class T>
T ReadReal(std::string_view text, std::optional<T> (*parse)(std::string_view)) {
  const std::optional<T> number = parse(text);
  return Expect(number ? number : ParseNonFinite<T>(text), "a number", text);
}

/// Up to four numbers with spaces between them.
struct Numbers {
  Numbers(std::string_view text, std::size_t least, std::size_t most, std::string_view expected) {
    const std::vector<std::string_view> words = Strings::Words(text);
    if (words.size() < least || words.size() > most) ThrowExpected(expected, text);
    for (const std::string_view word : words) at[count++] = Expect(Strings::TryParseFloat(word), expected, text);
  }

  std::array<float, 4> at = {};
  std::size_t count = 0;
};

std::string MemberNames(const EnumTable& table) {
  std::string names;
  for (const EnumTable::Member& member : table.Members()) (names += names.empty() ? "" : ", ") += member.name;
  return names;
}

void ReadPresent(FieldRef value, std::string_view text, FieldContext& context) {
  switch (value.Kind()) {
    case FieldKind::Bool: value.As<bool>() = Expect(Strings::TryParseBool(text), "true or false", text); return;
    case FieldKind::Float: value.As<float>() = ReadReal(text, Strings::TryParseFloat); return;
    case FieldKind::Double: value.As<double>() = ReadReal(text, Strings::TryParseDouble); return;
    case FieldKind::String: value.As<std::string>() = text; return;
    case FieldKind::DateTime: value.As<DateTime>() = Expect(DateTime::TryParse(text), "a date", text); return;
    case FieldKind::Text: return value.TypeAs<TextFieldType>().Read(value.data, text, context);
    case FieldKind::Integer:
      if (!value.TypeAs<IntegerFieldType>().SetDecimal(value.data, text))
        ThrowExpected("a whole number in range", text);
      return;
    case FieldKind::Enum: {
      const auto& type = value.TypeAs<EnumFieldType>();
      if (!type.SetNamesOrNumber(value.data, text)) ThrowExpected("one of " + MemberNames(type.Table()), text);
      return;
    }
    default: throw FormatException(value.type->Name() + " cannot be written as one text");
  }
}

/// The fraction of a second is left out when there is none.
std::string ToIsoText(DateTime date) {
  std::string text = date.ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void FieldRef::ReadText(std::string_view text, FieldContext& context) const {
  ReadPresent(Materialize(), text, context);
}

std::optional<std::string> FieldRef::WriteText(FieldContext& context) const {
  const FieldRef value = Unwrap();
  if (!value) return std::nullopt;
  switch (value.Kind()) {
    case FieldKind::Bool: return value.As<bool>() ? "true" : "false";
    case FieldKind::Float: return ToText(value.As<float>(), "R");
    case FieldKind::Double: return ToText(value.As<double>(), "R");
    case FieldKind::String: return value.As<std::string>();
    case FieldKind::DateTime: return ToIsoText(value.As<DateTime>());
    case FieldKind::Integer: return value.TypeAs<IntegerFieldType>().ToDecimal(value.data);
    case FieldKind::Enum: return value.TypeAs<EnumFieldType>().GetName(value.data);
    case FieldKind::Text: return value.TypeAs<TextFieldType>().Write(value.data, context);
    default: return std::nullopt;
  }
}

void ReadField(Vector2& value, std::string_view text, FieldContext&) {
  const Numbers numbers(text, 1, 2, "\"x y\"");
  value = {numbers.at[0], numbers.at[numbers.count - 1]};
}

void ReadField(Vector3& value, std::string_view text, FieldContext&) {
  const Numbers numbers(text, 1, 3, "\"x y\" or \"x y z\"");
  value = numbers.count == 1 ? Vector3::All(numbers.at[0]) : Vector3(numbers.at[0], numbers.at[1], numbers.at[2]);
}

void ReadField(Vector2Int& value, std::string_view text, FieldContext&) {
  constexpr std::string_view Expected = "two whole numbers";
  const std::vector<std::string_view> words = Strings::Words(text);
  if (words.size() != 2) ThrowExpected(Expected, text);
  value = {Expect(Strings::TryParseInt(words[0]), Expected, text),
           Expect(Strings::TryParseInt(words[1]), Expected, text)};
}

void ReadField(Rect& value, std::string_view text, FieldContext&) {
  const Numbers numbers(text, 4, 4, "\"x y width height\"");
  value = {numbers.at[0], numbers.at[1], numbers.at[2], numbers.at[3]};
}

void ReadField(Color& value, std::string_view text, FieldContext&) {
  if (const std::optional<Color> color = (ColorNames::Installed ? ColorNames::Installed : Color::TryParseHex)(text)) {
    value = *color;
    return;
  }
  const Numbers numbers(text, 3, 4, "a colour");
  value = {numbers.at[0], numbers.at[1], numbers.at[2], numbers.count == 4 ? numbers.at[3] : 1};
}

void ReadField(TimeSpan& value, std::string_view text, FieldContext&) {
  value = Expect(TimeSpan::TryParse(text), "a time span", text);
}

std::string WriteField(const Vector2& value, FieldContext&) { return Format("{0:R} {1:R}", value.x, value.y); }

std::string WriteField(const Vector3& value, FieldContext&) {
  return Format("{0:R} {1:R} {2:R}", value.x, value.y, value.z);
}

std::string WriteField(const Vector2Int& value, FieldContext&) { return Format("{0} {1}", value.x, value.y); }

std::string WriteField(const Rect& value, FieldContext&) {
  return Format("{0:R} {1:R} {2:R} {3:R}", value.x, value.y, value.width, value.height);
}

std::string WriteField(const Color& value, FieldContext&) { return ToText(value); }

std::string WriteField(const TimeSpan& value, FieldContext&) { return value.ToString(); }
