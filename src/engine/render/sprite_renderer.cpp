/*
 * Draws a sprite in local space with its pivot at the origin, so mirroring needs only a matrix
 * with negative scales. `Draw` puts that matrix on the painter and hands over the unmirrored
 * rectangle, while `LocalBounds` gives the mirrored one. A flash draws the same shape again on top
 * as a silhouette, under the matrix set before.
 */
#include "engine/render/sprite_renderer.h"

#include "base/math.h"
#include "engine/render/painter.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(SpriteRenderer);
REGISTER_COMPONENT(SpriteMask);

void SpriteRenderer::Describe(Fields& f) {
  Drawable::Describe(f);
  f("Sprite", _sprite);
  f("Size", _size);
  f("DrawMode", _drawMode);
  f("FlipX", _flipX);
  f("FlipY", _flipY);
  f("Masking", _masking);
  f("FlashAmount", _flashAmount);
  f("FlashColor", _flashColor);
}

Rect SpriteRenderer::LocalBounds() { return Flip().Apply(UnflippedRect()); }

Affine SpriteRenderer::Flip() const { return {{_flipX ? -1.f : 1.f, 0}, {0, _flipY ? -1.f : 1.f}}; }

Rect SpriteRenderer::UnflippedRect() const {
  if (_size == Vector2()) return _sprite.Bounds();
  // The pivot is a fraction of the size: pivot (0.5, 0) and size (4, 2) give a rectangle from (-2,
  // 0) to (2, 2).
  const Vector2 min = -_sprite.Pivot() * _size;
  return Rect::FromMinMax(min, min + _size);
}

void SpriteRenderer::Draw(Painter& painter) {
  if (!_sprite) return;
  if (_flipX || _flipY) painter.SetMatrix(GetTransform().WorldMatrix() * Flip());
  DrawShape(painter);
  if (_flashAmount <= 0) return;
  painter.SetSilhouette(true);
  painter.SetTint(_flashColor.WithAlpha(Math::Clamp01(_flashAmount) * Alpha()));
  DrawShape(painter);
}

void SpriteRenderer::DrawShape(Painter& painter) {
  const Rect rect = UnflippedRect();
  switch (_drawMode) {
    case SpriteDrawMode::Simple: return painter.DrawSprite(_sprite, rect);
    case SpriteDrawMode::Sliced: return painter.DrawSliced(_sprite, rect, 1 / _sprite.PixelsPerUnit(), rect);
    case SpriteDrawMode::Tiled: return painter.DrawTiled(_sprite, rect, 1 / _sprite.PixelsPerUnit());
  }
}

void SpriteMask::Draw(Painter& painter) {
  GetSprite() ? SpriteRenderer::Draw(painter) : painter.DrawSprite({}, LocalBounds());
}
