#pragma once

#include <span>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"

class Drawable;
class Batcher;
class RasterCache;
struct Pixel;
struct Raster;

/// A corner of a triangle in local space. `Uv` is a fraction of the sprite, from its bottom left.
struct MeshVertex {
  Vector2 Position;
  Color Tint{1, 1, 1, 1};
  Vector2 Uv{0, 0};
};

/// What a `Drawable` draws with. Colours given to it multiply the drawable's own.
class Painter {
 public:
  Painter(Batcher& batcher, RasterCache& rasters) : _batcher(batcher), _rasters(rasters) {}

  /// Readies it for one drawable; `view` leads from the world to the target's pixels.
  /// `shade` multiplies all that it draws.
  void Begin(const Drawable& drawable, const Affine& view, const Color& shade);
  /// Draws in another space than the drawable's own; the identity means world space.
  void SetMatrix(const Affine& localToWorld);
  /// Real pixels for one local unit.
  float PixelScale() const { return _pixelScale; }
  /// Of the groups above the drawable.
  float Opacity() const { return _shade.a; }
  /// Draws sprites as flat shapes of one colour.
  void SetSilhouette(bool silhouette) { _silhouette = silhouette; }
  /// Replaces the drawable's colour, for those that apply it themselves.
  void SetTint(const Color& tint) { _tint = tint * _shade; }

  /// Stretches the sprite over `rect`; a negative size mirrors it. No sprite gives a plain rectangle.
  void DrawSprite(const Sprite& sprite, const Rect& rect, const Color& color = {1, 1, 1, 1});
  /// Draws the sprite around `centre`, turned counter-clockwise: one particle.
  void DrawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float degrees, const Color& color);
  /// Keeps the borders at `borderScale` of their size and stretches the rest. Only what is within `shown` is drawn.
  void DrawSliced(const Sprite& sprite, const Rect& rect, float borderScale, const Rect& shown);
  /// Repeats the sprite at `scale` of its size from the bottom left corner.
  void DrawTiled(const Sprite& sprite, const Rect& rect, float scale);
  /// `spriteSize` is how large the whole sprite would be in local units, which decides how finely it is rasterised.
  void DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> triangles, const Sprite& sprite = {},
                Vector2 spriteSize = {0, 0});

  /// For pictures that are not sprites, such as glyphs.
  RasterCache& Rasters() { return _rasters; }
  void DrawRaster(const Raster& raster, const Rect& rect, const Color& color);
  /// False when nothing of that local rectangle can be seen.
  bool Sees(const Rect& rect) const;

 private:
  const Raster& RasterOf(const Sprite& sprite, float localScale);
  void DrawPatch(const Raster& raster, const Rect& rect, const Rect& uv, Pixel color);
  Pixel Premultiplied(const Color& color) const;

  Batcher& _batcher;
  RasterCache& _rasters;
  Affine _view;
  Affine _toPixels;
  float _pixelScale = 1;
  Color _shade;
  Color _tint;
  bool _additive = false;
  bool _grey = false;
  bool _silhouette = false;
};
