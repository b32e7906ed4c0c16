/*
 * Turns sprites, nine-slices, tiles and meshes into vertices in pixels for the batcher. `Begin`
 * has to come before a drawable's draw calls, since it sets the matrix, tint, blend and grey that
 * they all read. Each call gets a raster from `RasterOf`, detailed enough for its size on screen,
 * and maps its corners into the raster's part of the page. Without a sprite, the white raster
 * takes its place and shows the plain colour.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/math.h"
#include "engine/render/batcher.h"
#include "engine/render/drawable.h"
#include "engine/render/picture.h"
#include "engine/render/raster_cache.h"
#include "engine/scene/transform.h"

namespace {

constexpr Rect Whole{0, 0, 1, 1};
constexpr int MostTiles = 10000;

enum class Look : uint64_t { Plain, Grey, Silhouette };

/// Sprites are rasterised in steps of half an octave, so that one that grows or shrinks needs only a few rasters.
int StepFor(float relativeScale) { return std::clamp(Math::CeilToInt(2 * std::log2(relativeScale) - 0.25f), -16, 20); }

// At scale 2, a 100 by 100 picture would cover 200 by 200, which is below the limit, so it gets
// 300 by 300.
Vector2Int RasterSize(Vector2 artSize, float scale) {
  // Small pictures get spare detail, which keeps them crisp at fractions of a pixel.
  if (artSize.x * artSize.y * scale * scale < 340 * 340) scale *= 1.5f;
  // Capped after the spare detail is added, or that could push a side past the largest allowed.
  scale = std::min(scale, RasterCache::LargestSide / std::max(artSize.x, artSize.y));
  return {std::max(1, Math::RoundToInt(artSize.x * scale)), std::max(1, Math::RoundToInt(artSize.y * scale))};
}

DeviceVertex Vertex(Vector2 at, Pixel color, const Raster& raster, Vector2 uv) {
  // Sprite coordinates count up from the bottom and the raster's from the top, hence the flip.
  return {at.x, at.y, color, raster.Uv.x + uv.x * raster.Uv.width, raster.Uv.y + (1 - uv.y) * raster.Uv.height};
}

/// One of the three stretches of a nine-slice along an axis: where it lies, and which fractions of the sprite it shows.
struct Slice {
  float From, To, UvFrom, UvTo;

  // Cuts the stretch to a range and its sprite fractions in proportion: 0 to 10 showing 0 to 0.5,
  // cut at 4, shows 0 to 0.2. Outside the range `To` ends up at or below `From`, which the caller
  // must test.
  Slice Within(float min, float max) const {
    const auto uvAt = [&](float at) { return Math::Lerp(UvFrom, UvTo, Math::InverseLerp(From, To, at)); };
    const float from = std::max(From, min), to = std::min(To, max);
    return {from, to, uvAt(from), uvAt(to)};
  }
};

// From 0 to 100, with borders of 10 on a 40 long sprite at scale 0.5, the cuts lie at 5 and 95 and
// show the sprite up to 0.25 and from 0.75.
std::array<Slice, 3> SlicesOf(float min, float max, float lowBorder, float highBorder, float artLength, float scale) {
  const float low = min + lowBorder * scale, high = max - highBorder * scale;
  const float uvLow = lowBorder / artLength, uvHigh = 1 - highBorder / artLength;
  return {{{min, low, 0, uvLow}, {low, high, uvLow, uvHigh}, {high, max, uvHigh, 1}}};
}

}  // namespace

void Painter::Begin(const Drawable& drawable, const Affine& view, const Color& shade) {
  // Set before `SetMatrix`, which multiplies by it.
  _view = view;
  _shade = shade;
  _additive = drawable.Blend() == BlendMode::Additive;
  _grey = drawable.IsGrey();
  _silhouette = false;
  SetTint(drawable.GetColor());
  SetMatrix(drawable.GetTransform().WorldMatrix());
}

void Painter::SetMatrix(const Affine& localToWorld) {
  _toPixels = _view * localToWorld;
  // The longer axis counts, so an unevenly stretched object still gets enough detail.
  _pixelScale = std::sqrt(std::max(_toPixels.xAxis.LengthSquared(), _toPixels.yAxis.LengthSquared()));
}

bool Painter::Sees(const Rect& rect) const { return _toPixels.Apply(rect).Overlaps(_batcher.Clip()); }

Pixel Painter::Premultiplied(const Color& color) const {
  Color tinted = color * _tint;
  // The weights add up to 1, so white stays white. This greys only the tint; `RasterOf` greys the
  // sprite's own pixels.
  if (_grey) tinted.r = tinted.g = tinted.b = 0.3f * tinted.r + 0.59f * tinted.g + 0.11f * tinted.b;
  Pixel pixel = ToPremultiplied(tinted);
  // In premultiplied blending, zero alpha keeps all of what lies behind, so the colour is added to
  // it. The colour has to be multiplied by its alpha before that is cleared.
  if (_additive) pixel.a = 0;
  return pixel;
}

const Raster& Painter::RasterOf(const Sprite& sprite, float localScale) {
  if (!sprite) return _rasters.White();
  const Picture& picture = *sprite.GetPicture();
  // Scale 1 gives step 0, 1.5 gives 1 and 2 gives 2. The quarter taken off in `StepFor` lets a
  // raster be enlarged by up to about 9 percent before the next step is needed.
  const int step = StepFor(localScale * _pixelScale / _rasters.ScreenScale());
  const Look look = _silhouette ? Look::Silhouette : _grey ? Look::Grey : Look::Plain;
  // Steps run from -16 to 20, so each has a byte value of its own, and the look sits above it. The
  // look must be part of the key because it changes the pixels.
  const RasterKey key{picture.Id(), static_cast<uint64_t>(look) << 8 | static_cast<uint8_t>(step)};
  if (const Raster* cached = _rasters.Find(key)) return *cached;

  // The size follows from the step and not the exact scale, so whichever caller comes first makes
  // the same raster for a key.
  const Vector2Int size = RasterSize(picture.Size, _rasters.ScreenScale() * std::exp2(step / 2.f));
  Bitmap pixels = picture.RenderFilling(size.x, size.y);
  if (look == Look::Grey) pixels.Desaturate();
  if (look == Look::Silhouette) pixels.Whiten();
  return _rasters.Add(key, pixels);
}

void Painter::DrawPatch(const Raster& raster, const Rect& rect, const Rect& uv, Pixel color) {
  const auto corner = [&](float x, float y) {
    return Vertex(_toPixels.Apply(Vector2(rect.x + x * rect.width, rect.y + y * rect.height)), color, raster,
                  {uv.x + x * uv.width, uv.y + y * uv.height});
  };
  // The corners go around the edge, not row by row.
  const DeviceVertex corners[] = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  _batcher.Add(raster.Page, corners);
}

void Painter::DrawRaster(const Raster& raster, const Rect& rect, const Color& color) {
  if (raster.Page) DrawPatch(raster, rect, Whole, Premultiplied(color));
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, const Color& color) {
  if (!Sees(rect)) return;
  const Vector2 art = sprite.Size();
  // Sides may be negative, so their absolute lengths count. Without a sprite the scale goes
  // unused.
  const float scale = sprite ? std::max(std::abs(rect.width) / art.x, std::abs(rect.height) / art.y) : 1;
  DrawRaster(RasterOf(sprite, scale), rect, color);
}

void Painter::DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float degrees, const Color& color) {
  const Affine unturned = _toPixels;
  // The turn applies to this one sprite, so the matrix is put back afterwards. `_pixelScale` can
  // stay, since turning does not change lengths.
  _toPixels = unturned * Affine::From(centre, degrees, {1, 1});
  DrawSprite(sprite, Rect::FromCenter({}, size), color);
  _toPixels = unturned;
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, const Rect& shown) {
  // `rect` is what the slices are laid out in, and `shown` the part of it that is drawn.
  if (rect.IsEmpty() || !Sees(shown)) return;
  const SpriteBorder border = sprite.Border();
  const Vector2 art = sprite ? sprite.Size() : Vector2(1, 1);
  // Borders that do not fit shrink alike in both directions, which keeps round corners round.
  if (border.Left + border.Right > 0) borderScale = std::min(borderScale, rect.width / (border.Left + border.Right));
  // Starts from the scale that the width has already reduced, so the tighter direction decides for
  // both.
  if (border.Bottom + border.Top > 0) borderScale = std::min(borderScale, rect.height / (border.Bottom + border.Top));

  // An axis without borders is simply stretched, and may need more detail than the borders do.
  const float detail = std::max(border.Left + border.Right > 0 ? borderScale : rect.width / art.x,
                                border.Bottom + border.Top > 0 ? borderScale : rect.height / art.y);
  const Raster& raster = RasterOf(sprite, detail);
  const Pixel color = Premultiplied({});
  const auto columns = SlicesOf(rect.x, rect.Max().x, border.Left, border.Right, art.x, borderScale);
  for (const Slice& wholeRow : SlicesOf(rect.y, rect.Max().y, border.Bottom, border.Top, art.y, borderScale)) {
    const Slice row = wholeRow.Within(shown.y, shown.Max().y);
    for (const Slice& wholeColumn : columns) {
      const Slice column = wholeColumn.Within(shown.x, shown.Max().x);
      // Skips slices outside the shown part as well as those of borders with no width.
      if (column.To <= column.From || row.To <= row.From) continue;
      DrawPatch(raster, Rect::FromMinMax({column.From, row.From}, {column.To, row.To}),
                Rect::FromMinMax({column.UvFrom, row.UvFrom}, {column.UvTo, row.UvTo}), color);
    }
  }
}

void Painter::DrawTiled(const Sprite& sprite, const Rect& rect, float scale) {
  if (rect.IsEmpty() || !Sees(rect)) return;
  const Vector2 tile = sprite.Size() * scale;
  const Vector2 count = rect.Size() / tile;
  // Too many tiles fall back to one stretched sprite. So does a tile size of zero, whose count is
  // infinite or NaN; the negated test catches NaN too.
  if (!(count.x > 0 && count.y > 0 && std::ceil(count.x) * std::ceil(count.y) <= MostTiles))
    return DrawSprite(sprite, rect);

  const Raster& raster = RasterOf(sprite, scale);
  const Pixel color = Premultiplied({});
  for (float row = 0; row < count.y; ++row) {
    for (float column = 0; column < count.x; ++column) {
      // Counts may be fractional: 250 across in tiles of 100 is 2.5, so the third tile runs from 2
      // to 2.5 and shows the left half of the sprite.
      const Vector2 from(column, row), to(std::min(column + 1, count.x), std::min(row + 1, count.y));
      DrawPatch(raster, Rect::FromMinMax(rect.Min() + from * tile, rect.Min() + to * tile),
                Rect::FromMinMax({}, to - from), color);
    }
  }
}

void Painter::DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> triangles, const Sprite& sprite,
                       Vector2 spriteSize) {
  // `spriteSize` is the local size that the whole sprite would cover. It only chooses the detail
  // and moves no vertex.
  const Vector2 scale = sprite && spriteSize != Vector2() ? spriteSize / sprite.Size() : Vector2(1, 1);
  const Raster& raster = RasterOf(sprite, std::max(std::abs(scale.x), std::abs(scale.y)));
  const auto corner = [&](size_t index) {
    const MeshVertex& vertex = vertices[triangles[index]];
    return Vertex(_toPixels.Apply(vertex.Position), Premultiplied(vertex.Tint), raster, vertex.Uv);
  };
  // One or two indices left over at the end are ignored. Adding to `i` rather than subtracting
  // from the unsigned size keeps an empty list from wrapping around.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const DeviceVertex corners[] = {corner(i), corner(i + 1), corner(i + 2)};
    _batcher.Add(raster.Page, corners);
  }
}
