/*
 * Builds a picture by rendering each layer into a bitmap of its own and blending them in list
 * order, so later layers lie on top. `RenderLayer` places the source, then applies the layer's
 * effects in a fixed order.
 */
#include "engine/render/layered_picture.h"

#include <algorithm>

#include "base/fields.h"
#include "base/math.h"

namespace {

/// Stamps the shape around a circle, under the picture itself.
Bitmap Outlined(const Bitmap& picture, float width, const Color& color) {
  Bitmap shape = picture;
  shape.Whiten();
  Bitmap result = shape;
  // A width of 2 gives 6, raised to 8 stamps; a width of 8 gives 24.
  const int stamps = std::clamp(Math::CeilToInt(width * 3), 8, 32);
  for (int i = 0; i < stamps; ++i) {
    // Narrower offsets could round to zero and leave no outline.
    const Vector2 offset = Vector2(std::max(width, 1.f), 0).Rotated(360.f * i / stamps);
    result.Blend(shape, Math::RoundToInt(offset.x), Math::RoundToInt(offset.y));
  }
  result.Tint(ToPremultiplied(color));
  result.Blend(picture);
  return result;
}

Bitmap RenderLayer(const PictureLayer& layer, PictureRequest request) {
  // Read before the layer's own scale is multiplied in, so that outline and blur keep to the whole
  // picture's pixels.
  const float pixelScale = request.ToPixels.xAxis.Length();
  request.ToPixels = request.ToPixels * Affine::From(layer.At, layer.Angle, layer.Scale);
  // The first match wins, so the outer picture has the last word.
  request.Swaps.Pairs.insert(request.Swaps.Pairs.end(), layer.Swap.Pairs.begin(), layer.Swap.Pairs.end());

  Bitmap bitmap = layer.Source.GetPicture()->Render(request);
  if (layer.Hue != 0) bitmap.RotateHue(layer.Hue);
  if (layer.Grey) bitmap.Desaturate();
  // The order matters: whitening before the tint leaves the pure tint colour, the outline comes
  // after it to keep its own colour, and the blur comes last to soften the outline too.
  if (layer.Flat) bitmap.Whiten();
  if (layer.Tint != Color()) bitmap.Tint(ToPremultiplied(layer.Tint));
  if (layer.Outline > 0) bitmap = Outlined(bitmap, layer.Outline * pixelScale, layer.OutlineColor);
  if (layer.Blur > 0) bitmap.Blur(std::min(layer.Blur * pixelScale, 1000.f));
  return bitmap;
}

}  // namespace

void PictureLayer::Describe(Fields& f) {
  f("At", At);
  f("Scale", Scale);
  f("Angle", Angle);
  f("Swap", Swap);
  f("Hue", Hue);
  f("Grey", Grey);
  f("Flat", Flat);
  f("Tint", Tint);
  f("Outline", Outline);
  f("OutlineColor", OutlineColor);
  f("Blur", Blur);
}

Bitmap LayeredPicture::Render(const PictureRequest& request) const {
  Bitmap result(request.Width, request.Height);
  for (const PictureLayer& layer : _layers) result.Blend(RenderLayer(layer, request));
  return result;
}
