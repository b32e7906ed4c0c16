#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Operations on UTF-8 text. Case and white space mean ASCII; numbers ignore the locale.
namespace Strings {

enum class Empty { Keep, Remove };

constexpr std::string_view WhiteSpace = " \t\r\n\v\f";

std::string_view TrimView(std::string_view text, std::string_view characters = WhiteSpace);
std::string Trim(std::string_view text, std::string_view characters = WhiteSpace);
bool IsBlank(std::string_view text);

std::vector<std::string_view> SplitViews(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty = Empty::Keep);
/// The runs between white space.
std::vector<std::string_view> Words(std::string_view text);
std::string Join(std::string_view separator, std::span<const std::string> texts);

bool Contains(std::string_view text, std::string_view piece);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// These allow surrounding white space and a sign, and nothing else beside the number.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// These throw `FormatException`.
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

/// Takes the first character off a text that is not empty. A malformed byte gives U+FFFD.
char32_t PopCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t codePoint);
size_t CountCodePoints(std::string_view text);
/// At most the first `count` characters.
std::string_view Left(std::string_view text, size_t count);

}  // namespace Strings
