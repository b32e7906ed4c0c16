#pragma once

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

/// A sprite with borders is always nine-sliced. A linear fill cuts a Filled image, but shortens a Sliced or Simple one
/// that has borders, so that a bar keeps its rounded end.
NAMED_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
NAMED_ENUM(FillMethod, Horizontal, Vertical, Radial);
/// The side that a fill starts from.
NAMED_ENUM(FillOrigin, Left, Bottom, Right, Top);

/// Shows a sprite in a rectangle, or the plain colour if it has none.
/// An object that was given no size takes the sprite's.
class Image : public Graphic {
 public:
  void Describe(Fields& f) override;
  void Draw(Painter& painter) override;
  float PreferredWidth() override;
  float PreferredHeight() override;

  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite);
  /// Gives the rectangle the sprite's size.
  void SetNativeSize();
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  bool PreservesAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  /// From 0 to 1. It applies to every type but Tiled.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true);

 protected:
  void OnWake() override { AdoptSpriteSize(); }

 private:
  void AdoptSpriteSize();
  Rect DrawnRect();
  void DrawLinear(Painter& painter, const Rect& rect);
  void DrawRadial(Painter& painter, const Rect& rect);

  Sprite _sprite;
  ImageType _type = ImageType::Simple;
  bool _preserveAspect = false;
  float _borderScale = 1;
  float _fillAmount = 1;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Left;
  bool _clockwise = true;
};
