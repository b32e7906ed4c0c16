/*
 * Registers the hit area and mask components, describes the fields of graphics and masks, and
 * takes bounds and hit area from the object's rectangle.
 */
#include "engine/render/graphic.h"

#include "engine/render/mask.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(HitArea);
REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(Mask);

void Graphic::Describe(Fields& f) {
  Drawable::Describe(f);
  f("RaycastTarget", _raycastTarget);
  f("HitPadding", _hitPadding);
}

Rect Graphic::LocalBounds() { return GetTransform().LocalRect(); }

Rect Graphic::HitRect() {
  const Rect rect = GetTransform().LocalRect();
  // Padding counts on both sides: 100 by 40 with 8 becomes 116 by 56.
  return Rect::FromCenter(rect.Center(), rect.Size() + Vector2(_hitPadding, _hitPadding) * 2);
}

void Mask::Describe(Fields& f) {
  f("ShowGraphic", _showGraphic);
  f("Inverted", _inverted);
}
