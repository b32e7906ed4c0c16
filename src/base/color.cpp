/*
 * Converts colours between hex text and float channels, with bytes as the step between.
 */
#include "base/color.h"

#include <fmt/format.h>

#include <charconv>

#include "base/math.h"

std::optional<Color> Color::TryParseHex(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  // Lengths above 4 mean two digits per channel; the next test then turns away 5 or 7.
  const size_t digits = text.size() > 4 ? 2 : 1;
  if (text.size() != 3 * digits && text.size() != 4 * digits) return std::nullopt;

  uint8_t channels[] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / digits; ++i) {
    const char* first = text.data() + i * digits;
    if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return std::nullopt;
    // A short digit stands for a doubled one: F gives 15 * 17 = 255, the same as FF.
    if (digits == 1) channels[i] *= 0x11;
  }
  return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

std::string ToText(Color color) {
  const auto byte = [](float channel) { return Math::RoundToInt(Math::Clamp01(channel) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}
