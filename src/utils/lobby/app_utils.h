#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/format.h"
#include "utils/lobby/app_random.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"

/// The lobby's small general services. Its countdown streams are in time_util.h, and what touches the screen or the
/// resources is in app_view_utils.h.
namespace AppUtils {

/// These two write nothing.
inline void Log(std::string_view) {}
inline void Warning(std::string_view) {}
void Error(std::string_view message);
void Error(const std::exception& error);
void LogException(const std::exception& error);

template <class... Args>
std::string StringConcat(const Args&... args) {
  return (std::string() + ... + ToText(args));
}
/// The tables write "0" for no text.
inline bool CheckStringEmpty(std::string_view text) { return text.empty() || text == "0"; }
/// The sum of `n` terms from `a` in steps of `d`.
int GetArithmeticalProgression(int a, int d, int n);
/// Each value times ten, cut off.
std::vector<int> FloatToInt10(const std::vector<float>& values);

/// Appends `second` to `first`.
template <class T>
std::vector<T>& SumList(std::vector<T>& first, const std::vector<T>& second) {
  // By index, since the two may be the same list.
  for (size_t i = 0, count = second.size(); i < count; ++i) first.push_back(second[i]);
  return first;
}
template <class T>
std::vector<T> SumList(const std::vector<std::vector<T>>& lists) {
  std::vector<T> all;
  for (const auto& list : lists) SumList(all, list);
  return all;
}
template <class T>
std::vector<T> ToListType(const std::vector<int>& numbers) {
  std::vector<T> values;
  for (const int number : numbers) values.push_back(static_cast<T>(number));
  return values;
}

/// "FF8000": no sign in front and no alpha.
std::string GetHtmlStringFromColor(Color color);
/// A code or a colour's name; transparent black for anything else.
Color GetColorFromHtmlString(std::string_view color);
/// An opening colour tag.
std::string GetRichTextColor(Color color);
std::string GetRichTextColor(std::string_view hexDigits);

/// A cut inside a character leaves one replacement character. A range beyond the text throws.
std::string ByteSubstring(std::string_view data, int startIndex, int byteLength);
/// One character for each byte of the text.
std::string Utf16ToUtf8(std::string_view text);
/// The text with its malformed bytes replaced.
std::string Utf16ToUtf8Ansi(std::string_view text);
/// Repairs Korean text that arrived as one character for each byte.
std::string GetKoreanEncodedString(std::string_view text);
/// The attempts at that repair from every encoding we know, one after the other.
std::string GetKoreanEncodedUTF8(std::string_view text);

/// The game's name on its maker's platform, for each store.
inline constexpr std::string_view AppID_ANDROID = "vorabell-android";
inline constexpr std::string_view AppID_IOS = "vorabell-ios";
std::string PlatformAppId();
/// From the description of the operating system. Throws `FormatException` if that names no level.
int AndroidSDKVersion();
bool IsLocalNotificationEnabled();

}  // namespace AppUtils
