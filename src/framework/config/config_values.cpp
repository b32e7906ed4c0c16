#include "framework/config/config_values.h"

#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "framework/config/forbidden_values.h"
#include "framework/log/log.h"
#include "framework/time/time_delta.h"
#include "framework/xml/xml_text.h"

namespace {

/// A double has no more digits than this.
constexpr int MaxRound = 15;
constexpr int FirstWrittenYear = 1900;

template <class T>
T ParseOrBlank(std::string_view text) {
  T value = T();
  return XmlText::Parse(text, value) ? value : T();
}

/// Ties go to the even digit.
double RoundTo(double value, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return std::nearbyint(value * scale) / scale;
}

void ParseInteger(FieldRef value, std::string_view text) {
  const auto& type = value.TypeAs<IntegerFieldType>();
  const bool fits = type.IsSigned() ? type.Set(value.data, ParseOrBlank<long>(text))
                                    : type.Set(value.data, ParseOrBlank<unsigned long>(text), false);
  if (!fits) type.Set(value.data, 0);
}

void ParseEnumeration(FieldRef value, std::string_view text) {
  const auto& type = value.TypeAs<EnumFieldType>();
  if (!type.SetNamesOrNumber(value.data, text)) {
    Log::TraceException(
        ArgumentException(Format("Requested value '{0}' was not found in {1}.", text, type.Table().TypeName())));
  } else if (ForbiddenValues::IsForbidden(type.Table(), static_cast<int>(type.Get(value.data)))) {
    Log::TraceException(
        ArgumentException(Format("Value '{0}' of {1} may not be chosen in a config.", text, type.Table().TypeName())));
  } else {
    return;
  }
  type.Set(value.data, 0);
}

DateTime ParseDate(std::string_view text) {
  DateTime date;
  XmlText::ParseCalendarDate(text, date);
  return date;
}

FieldContext ForgivingContext(std::string_view format) {
  FieldContext context(format);
  context.strict = false;
  return context;
}

std::optional<TimeDelta> ParseDuration(std::string_view text, std::string_view format) {
  if (format == TimeDeltaFormat::Complex || format == TimeDeltaFormat::ComplexSeconds) return TimeDelta::TryParse(text);
  float number = 0;
  if (!XmlText::Parse(text, number)) return std::nullopt;
  number = TimeDeltaFormat::GetRoundValue(number);
  if (format.empty() || format == TimeDeltaFormat::Sec) return TimeDelta::FromSec(number);
  if (format == TimeDeltaFormat::Min) return TimeDelta::FromMin(number);
  if (format != TimeDeltaFormat::Ms) return TimeDelta::FromHours(number);
  if (!(std::abs(number) < 0x1p63f)) return std::nullopt;
  return TimeDelta::FromMsLong(static_cast<int64_t>(number));
}

}  // namespace

bool ConfigValues::Parse(FieldRef target, std::string_view text, std::string_view format) {
  if (text.empty()) return false;
  const FieldRef value = target.Materialize();
  switch (value.Kind()) {
    case FieldKind::Bool: value.As<bool>() = ParseOrBlank<bool>(text); break;
    case FieldKind::Float: value.As<float>() = FloatFormat::ParseValue(text, format); break;
    case FieldKind::Double: value.As<double>() = ParseOrBlank<double>(text); break;
    case FieldKind::String: value.As<std::string>() = text; break;
    case FieldKind::DateTime: value.As<DateTime>() = ParseDate(text); break;
    case FieldKind::Integer: ParseInteger(value, text); break;
    case FieldKind::Enum: ParseEnumeration(value, text); break;
    default: {
      FieldContext context = ForgivingContext(format);
      value.ReadText(text, context);
    }
  }
  return true;
}

std::optional<std::string> ConfigValues::Serialize(FieldRef source, std::string_view format) {
  const FieldRef value = source.Unwrap();
  if (!value) return std::nullopt;
  if (value.Kind() == FieldKind::Float) return FloatFormat::SerializeValue(value.As<float>(), format);
  if (value.Kind() == FieldKind::DateTime) {
    const DateTime date = value.As<DateTime>();
    if (date.Year() < FirstWrittenYear) return std::nullopt;
    return date.ToString(format.empty() ? XmlText::DatePattern : format);
  }
  FieldContext context = ForgivingContext(format);
  return value.WriteText(context);
}

int FloatFormat::ParseRoundFormat(std::string_view format) {
  const int decimals = format.empty() ? -1 : Strings::TryParseInt(format).value_or(-1);
  return decimals < 0 ? DefaultRound : std::min(decimals, MaxRound);
}

float FloatFormat::ParseValue(std::string_view text, std::string_view format) {
  return static_cast<float>(RoundTo(ParseOrBlank<float>(text), ParseRoundFormat(format)));
}

std::string FloatFormat::SerializeValue(float value, std::string_view format) {
  return ToText(RoundTo(value, ParseRoundFormat(format)), "G15");
}

float TimeDeltaFormat::GetRoundValue(float value) { return static_cast<float>(RoundTo(value, DefaultRound)); }

void ReadField(TimeDelta& value, std::string_view text, FieldContext& context) {
  std::optional<TimeDelta> parsed;
  try {
    parsed = ParseDuration(text, context.format);
  } catch (const ArgumentException&) {
    // Too long to hold: as unreadable as any other bad text.
  }
  if (!parsed && context.strict) throw FormatException(Format("'{0}' is not a duration", text));
  value = parsed.value_or(TimeDelta::Zero());
}

std::string WriteField(const TimeDelta& value, FieldContext& context) {
  const std::string_view format = context.format;
  if (format == TimeDeltaFormat::Ms) return XmlText::Write(value);
  if (format == TimeDeltaFormat::Complex) return value.ToComplexString();
  if (format == TimeDeltaFormat::ComplexSeconds) return value.ToSecondsString();
  // No format reads as seconds, so it must be written as seconds too.
  const bool inSeconds = format.empty() || format == TimeDeltaFormat::Sec;
  const float number = inSeconds ? value.Sec() : format == TimeDeltaFormat::Min ? value.Minutes() : value.Hours();
  return XmlText::Write(TimeDeltaFormat::GetRoundValue(number));
}
