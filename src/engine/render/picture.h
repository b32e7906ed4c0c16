#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/render/palette.h"
#include "engine/render/sprite.h"
#include "platform/bitmap.h"

/// What a picture is asked to draw itself into.
struct PictureRequest {
  int Width = 0;
  int Height = 0;
  /// From art pixels (origin at the picture's centre, y up) to the bitmap's.
  Affine ToPixels;
  ColorSwaps Swaps;
};

/// What a `Sprite` refers to: something that can be rasterised at any size.
class Picture {
 public:
  virtual ~Picture() = default;

  virtual Bitmap Render(const PictureRequest& request) const = 0;
  /// Stretched to fill a bitmap of that size.
  Bitmap RenderFilling(int width, int height) const;
  /// Never given twice, unlike an address.
  uint64_t Id() const { return _id; }

  std::string Name;
  Vector2 Size;
  Vector2 Pivot{0.5f, 0.5f};
  SpriteBorder Border;
  float PixelsPerUnit = 100;

 protected:
  Picture();

 private:
  uint64_t _id;
};

/// Pixels that exist already: a download, an emoji, what a camera saw.
class BitmapPicture final : public Picture {
 public:
  explicit BitmapPicture(Bitmap pixels);
  Bitmap Render(const PictureRequest& request) const override;

 private:
  Bitmap _pixels;
};

Pixel ToPremultiplied(const Color& color);
