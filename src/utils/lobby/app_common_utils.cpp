/*
 * Turns amounts, durations and keys into display text, and parses vectors and enum values from
 * text. Unreadable input throws, while a key without a translation is shown as it is.
 */
#include "utils/lobby/app_common_utils.h"

#include <cmath>

#include "base/strings.h"
#include "engine/localization/localization.h"
#include "utils/lobby/app_utils.h"

namespace AppCommonUtils {

std::string ToCostString(int amount) {
  constexpr std::pair<float, const char*> Scales[] = {{1e9f, "{0:0.#}b"}, {1e6f, "{0:0.#}m"}, {1e3f, "{0:0.#}k"}};
  for (const auto& [unit, pattern] : Scales) {
    const float scaled = static_cast<float>(amount) / unit;
    // Scales run from large to small, so the first that reaches 1 wins. Tenths are cut, not
    // rounded: 1999 gives "1.9k", never "2k". Negative amounts reach no scale and are written in
    // full.
    if (scaled >= 1) return Format(pattern, std::floor(scaled * 10) / 10);
  }
  return Format("{0:n0}", amount);
}

std::string SecondsToStandTime(double seconds) {
  const int hours = Math::ToInt(seconds) / 3600;
  // 3725 seconds give "01:02:05" and 65 give "01:05". Hours are not wrapped into days.
  return Format(hours != 0 ? "{0:d2}:{1:d2}:{2:d2}" : "{1:d2}:{2:d2}", hours, Math::ToInt(std::fmod(seconds / 60, 60)),
                Math::ToInt(std::fmod(seconds, 60)));
}

Vector3 ToVector3(std::string_view text) {
  const auto parts = Strings::Split(Strings::Replace(Strings::Replace(text, "(", ""), ")", ""), ',');
  if (parts.size() < 3) throw FormatException(Format("\"{0}\" is not three numbers.", text));
  return {Strings::ParseFloat(parts[0]), Strings::ParseFloat(parts[1]), Strings::ParseFloat(parts[2])};
}

std::string TermLoc(std::string_view key) { return Localization::Find(key).value_or(std::string(key)); }

void LogMergeClash(const FormatArgument& key) {
  AppUtils::Error(Format("Dictionary Merge failed, {0} already exists", key.Text()));
}

int ParseEnumValue(const EnumTable& table, std::string_view text) {
  if (const auto named = table.ValueOf(Strings::TrimView(text))) return *named;
  // Names come first. A number is taken as it stands, without a look in the table.
  if (const auto number = Strings::TryParseInt(text)) return *number;
  throw ArgumentException(Format("\"{0}\" is not a {1}.", text, table.TypeName()));
}

}  // namespace AppCommonUtils
