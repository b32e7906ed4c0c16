#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

NAMED_ENUM(SpriteDrawMode, Simple, Sliced, Tiled);

/// Shows a sprite in the world, with the sprite's pivot at the object's position.
class SpriteRenderer : public Drawable {
 public:
  void Describe(Fields& f) override;
  void Draw(Painter& painter) override;
  Rect LocalBounds() override;

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
  /// In local units. While it is zero the sprite has its own size.
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }
  void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  MaskInteraction Masking() const override { return _masking; }
  void SetMasking(MaskInteraction masking) { _masking = masking; }
  /// Washes the sprite with a colour: not at all at 0, wholly at 1.
  float FlashAmount() const { return _flashAmount; }
  void SetFlashAmount(float amount) { _flashAmount = amount; }
  const Color& FlashColor() const { return _flashColor; }
  void SetFlashColor(const Color& color) { _flashColor = color; }

 private:
  Affine Flip() const;
  Rect UnflippedRect() const;
  void DrawShape(Painter& painter);

  Sprite _sprite;
  Vector2 _size{0, 0};
  SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
  MaskInteraction _masking = MaskInteraction::None;
  bool _flipX = false;
  bool _flipY = false;
  float _flashAmount = 0;
  Color _flashColor{1, 1, 1, 1};
};

/// An unseen shape (without a sprite, a rectangle of its `Size`) that reveals or hides the sprite renderers that ask
/// for it. Inside a sorting group it reaches only that group.
class SpriteMask final : public SpriteRenderer {
 public:
  void Draw(Painter& painter) override;
};
