#pragma once

#include <optional>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/render/sorting.h"

class Painter;

NAMED_ENUM(BlendMode, Normal, Additive);
NAMED_ENUM(MaskInteraction, None, VisibleInsideMask, VisibleOutsideMask);

/// Anything that shows: implement `Draw` and it is sorted, faded, clipped and batched with the rest.
///
/// Under a canvas it is drawn in sibling order, unless it has a sorting layer or order of its own.
class Drawable : public SortedComponent {
 public:
  void Describe(Fields& f) override;

  /// The painter comes set to this object's local space, and applies tint, group alpha, blend mode and grey itself.
  virtual void Draw(Painter& painter) = 0;
  /// What it covers, in local space.
  virtual Rect LocalBounds() { return {}; }
  Rect WorldBounds();
  /// What sprite masks do to it.
  virtual MaskInteraction Masking() const { return MaskInteraction::None; }

  Color GetColor() const { return _color ? *_color : DefaultColor(); }
  void SetColor(const Color& color) { _color = color; }
  float Alpha() const { return GetColor().a; }
  void SetAlpha(float alpha) { _color = GetColor().WithAlpha(alpha); }
  BlendMode Blend() const { return _blend; }
  void SetBlend(BlendMode blend) { _blend = blend; }
  /// Drained of colour, as locked or unavailable things are.
  bool IsGrey() const { return _grey; }
  void SetGrey(bool grey) { _grey = grey; }
  /// Clips it to a rectangle of the world, on top of what the masks above it do.
  const std::optional<Rect>& WorldClip() const { return _worldClip; }
  void SetWorldClip(std::optional<Rect> clip) { _worldClip = clip; }

 protected:
  /// Shown until a colour is set.
  virtual Color DefaultColor() const { return {}; }

 private:
  std::optional<Color> _color;
  std::optional<Rect> _worldClip;
  BlendMode _blend = BlendMode::Normal;
  bool _grey = false;
};
