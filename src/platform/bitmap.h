#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One pixel whose colour is already multiplied by its alpha, so that filtering leaves no dark fringes.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Pixel&) const = default;
};

/// A rectangle of whole pixels, counted from the top left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

/// A picture in memory, top row first.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {});

  /// Decodes PNG or JPEG bytes. Empty if they are neither, are damaged or describe an absurdly large picture.
  static Bitmap Decode(std::string_view bytes);
  /// Draws an SVG document at the size its root element states. Empty if it cannot be read.
  static Bitmap FromSvg(std::string_view document);
  /// Throws if the file cannot be written.
  void SavePng(const std::string& path) const;
  /// The PNG file's bytes, as `SavePng` would write them.
  std::string EncodePng() const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsEmpty() const { return _pixels.empty(); }
  Pixel& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
  const Pixel& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

  /// The smallest rectangle that holds every pixel that is not fully transparent.
  PixelRect InkBounds() const;
  /// A copy of a region. Where it reaches outside, the edge pixels are repeated.
  Bitmap Cropped(PixelRect region) const;
  /// Averages when it shrinks and interpolates when it grows.
  Bitmap Resized(int width, int height) const;

  /// Overwrites the pixels under `source`, which must lie wholly inside.
  void Paste(const Bitmap& source, int x, int y);
  /// Lays `source` over this picture; what reaches outside is dropped.
  void Blend(const Bitmap& source, int x = 0, int y = 0);
  void Tint(Pixel color);
  void Desaturate();
  void RotateHue(float degrees);
  /// Keeps only the shape, in white.
  void Whiten();
  /// Softens the picture over about `radius` pixels.
  void Blur(float radius);

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Pixel> _pixels;
};
