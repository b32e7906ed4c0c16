/*
 * Defines a colour as four floats with arithmetic that works channel by channel, alpha included.
 * Nothing here clamps, so a sum can pass 1 and a difference can fall below 0; ToText clamps when
 * it writes bytes.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Channels from 0 to 1, alpha not multiplied in. White by default, which as a tint changes nothing.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 maps the top byte to exactly 1, and 51 to 0.2.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Color> TryParseHex(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
  constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
  constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
  // Alpha is scaled as well: white times 0.5 is half-transparent gray. WithAlpha changes opacity
  // alone.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
};

/// "#RRGGBBAA".
std::string ToText(Color color);
