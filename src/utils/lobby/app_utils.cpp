/*
 * Writes errors to the console, converts numbers, colours and text encodings, and answers
 * questions about the device. The colour functions meet in the six hexadecimal digits, and the
 * encoding functions all pass through `Charset`. The Android level is parsed once and then kept in
 * a shared `AndroidLevel`, on which the notification check relies.
 */
#include "utils/lobby/app_utils.h"

#include <optional>

#include "base/console.h"
#include "base/math.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/render/palette.h"
#include "framework/exceptions.h"
#include "platform/charset.h"
#include "platform/device.h"

namespace AppUtils {
namespace {

struct AndroidLevel {
  // Empty until a level has been parsed successfully.
  std::optional<int> value;
};

// Clamping keeps each channel within two hexadecimal digits: 1.2 gives 255, which is "FF".
int ChannelByte(float channel) { return Math::RoundToInt(Math::Clamp01(channel) * 255); }

}  // namespace

void Error(std::string_view message) { Console::Error(message); }
void Error(const std::exception& error) { Console::Error(FullText(error)); }
void LogException(const std::exception& error) { Console::Exception(error); }

int GetArithmeticalProgression(int a, int d, int n) {
  // The first and last terms added together: for a = 3, d = 2 and n = 4 this is 12, and 4 * 12 / 2
  // = 24 = 3 + 5 + 7 + 9.
  const int ends =
      Math::WrappingAdd(Math::WrappingMultiply(2, a), Math::WrappingMultiply(d, Math::WrappingSubtract(n, 1)));
  return Math::ToInt(static_cast<float>(Math::WrappingMultiply(n, ends)) * 0.5f);
}

std::vector<int> FloatToInt10(const std::vector<float>& values) {
  std::vector<int> tenths;
  for (const float value : values) tenths.push_back(Math::ToInt(value * 10));
  return tenths;
}

std::string GetHtmlStringFromColor(Color color) {
  return Format("{0:X2}{1:X2}{2:X2}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

Color GetColorFromHtmlString(std::string_view color) { return Palette::TryParse(color).value_or(Color::Clear()); }
std::string GetRichTextColor(Color color) { return GetRichTextColor(GetHtmlStringFromColor(color)); }
std::string GetRichTextColor(std::string_view hexDigits) { return StringConcat("<color=#", hexDigits, ">"); }

std::string ByteSubstring(std::string_view data, int startIndex, int byteLength) {
  // Subtracting instead of adding the start and length avoids an overflow. A start beyond the end
  // leaves a negative remainder, so even a length of 0 throws.
  if (startIndex < 0 || byteLength < 0 || byteLength > std::ssize(data) - startIndex) {
    throw ArgumentOutOfRangeException("The byte range is outside the text.");
  }
  return Utf16ToUtf8Ansi(data.substr(startIndex, byteLength));
}

std::string Utf16ToUtf8(std::string_view text) { return Charset::Decode(text, Charset::Latin1); }
std::string Utf16ToUtf8Ansi(std::string_view text) { return Charset::Decode(text, Charset::Utf8); }

std::string GetKoreanEncodedString(std::string_view text) {
  // Encoding as Latin-1 turns each character back into the single byte it came from, and those
  // bytes are then read as EUC-KR.
  return Charset::Decode(Charset::Encode(text, Charset::Latin1), Charset::EucKr);
}

std::string GetKoreanEncodedUTF8(std::string_view text) {
  std::string attempts;
  for (const char* charset : {Charset::Utf16, Charset::Latin1, Charset::EucKr, Charset::Utf8}) {
    attempts += Charset::Decode(Charset::Encode(text, charset), Charset::EucKr);
  }
  return attempts;
}

std::string PlatformAppId() {
  return std::string(Device::Current().PlatformName() == "iOS" ? AppID_IOS : AppID_ANDROID);
}

int AndroidSDKVersion() {
  // A reference, so the assignment below fills the shared value. If parsing throws, it stays empty
  // and the next call tries again.
  std::optional<int>& level = Global<AndroidLevel>().value;
  if (!level) {
    const std::string system = Device::Current().OperatingSystem();
    const size_t dash = system.find('-');
    level = Strings::ParseInt(dash == std::string::npos ? "" : system.substr(dash + 1, 3));
  }
  return *level;
}

// The platform is tested first, so the system description is not parsed for an Android level
// elsewhere.
bool IsLocalNotificationEnabled() { return Device::Current().PlatformName() != "Android" || AndroidSDKVersion() != 24; }

}  // namespace AppUtils
