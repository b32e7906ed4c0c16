/*
 * Draws pictures into bitmaps of a requested size and turns colours into premultiplied pixels.
 * `RenderFilling` builds the matrix and leaves the drawing to the virtual `Render`, which
 * `BitmapPicture` answers by resizing its pixels and drawing them as one textured quad on a
 * software device.
 */
#include "engine/render/picture.h"

#include <algorithm>

#include "base/math.h"
#include "engine/render/raster_cache.h"
#include "platform/software_device.h"

Picture::Picture() : _id(RasterKey::NewSource()) {}

Bitmap Picture::RenderFilling(int width, int height) const {
  const Vector2 pixels = Vector2Int{width, height}.ToFloat();
  // The negative y scale turns y up into rows that run down, and the offset centres the art: in a
  // 100x50 bitmap, art (0, 0) lands on (50, 25).
  return Render({width, height, {{pixels.x / Size.x, 0}, {0, -pixels.y / Size.y}, pixels / 2}});
}

BitmapPicture::BitmapPicture(Bitmap pixels) : _pixels(std::move(pixels)) {
  Size = Vector2Int{_pixels.Width(), _pixels.Height()}.ToFloat();
}

Bitmap BitmapPicture::Render(const PictureRequest& request) const {
  // Resized first with a good filter, so that placing it is close to one pixel for one.
  const Affine& matrix = request.ToPixels;
  const auto side = [](float length) { return std::clamp(Math::RoundToInt(length), 1, RasterCache::LargestSide); };
  const Bitmap resized = _pixels.Resized(side(matrix.xAxis.Length() * Size.x), side(matrix.yAxis.Length() * Size.y));

  SoftwareDevice device(request.Width, request.Height);
  const auto texture = device.CreateTexture(resized.Width(), resized.Height(), false);
  texture->Update(0, 0, resized);
  const auto corner = [&](float u, float v) {
    // u and v start at the top left, art at the centre with y up, hence `0.5f - v`.
    const Vector2 at = matrix.Apply(Vector2(u - 0.5f, 0.5f - v) * Size);
    return DeviceVertex{at.x, at.y, {255, 255, 255, 255}, u, v};
  };
  const DeviceVertex corners[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  device.Draw(texture.get(), DeviceBlend::Replace, corners, triangles);
  return device.ReadPixels();
}

Pixel ToPremultiplied(const Color& color) {
  const float alpha = Math::Clamp01(color.a) * 255;
  const auto byte = [&](float channel) {
    // Adding 0.5 rounds to nearest: red 1 at alpha 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(Math::ToInt(Math::Clamp01(channel) * alpha + 0.5f));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}
