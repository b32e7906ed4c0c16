/*
 * Describes the fields that all drawables share, after those of the sorting base, and turns local
 * bounds into world bounds with the object's matrix.
 */
#include "engine/render/drawable.h"

#include "engine/content/shorthand.h"
#include "engine/scene/transform.h"

namespace {

const ObjectShorthand SpriteShorthand{"sprite", {"Image.Sprite", "SpriteRenderer.Sprite", "SpriteMask.Sprite"}};
const ObjectShorthand ColorShorthand{
    "color", {"Image.Color", "Text.Color", "SpriteRenderer.Color"}, ObjectShorthand::WhenAbsent::Fail};

}  // namespace

// The world clip is not among the fields, so only code sets it.
void Drawable::Describe(Fields& f) {
  SortedComponent::Describe(f);
  f("Color", _color);
  f("Blend", _blend);
  f("Grey", _grey);
}

Rect Drawable::WorldBounds() { return GetTransform().WorldMatrix().Apply(LocalBounds()); }
