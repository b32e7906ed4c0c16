/*
 * Two asset tables of sprites, one searched by shared type and the other by name. Lookups go
 * through the items in order, so the first of several equal entries wins, and a miss gives a
 * default value instead of an error.
 */
#include "cooking/ui/sprites/setup_shared_sprite.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

REGISTER_ASSET(Setup_Shared_Sprite);
REGISTER_ASSET(Setup_Spoons_Sprite);

void Setup_Shared_Sprite::Item::Describe(Fields& f) {
  f("Type", Type).Required();
  f("Sprite", Sprite).Required();
  f("ImageType", ImageType);
}

void Setup_Shared_Sprite::Describe(Fields& f) { f("Items", Items); }

Sprite Setup_Shared_Sprite::GetByType(Sprite_SharedType type) const {
  const auto item = std::ranges::find(Items, type, &Item::Type);
  return item != Items.end() ? item->Sprite : Sprite();
}

ImageType Setup_Shared_Sprite::GetImageType(Sprite_SharedType type) const {
  const auto item = std::ranges::find(Items, type, &Item::Type);
  // An unlisted type counts as Simple, so callers cannot tell it from one listed that way.
  return item != Items.end() ? item->ImageType : ImageType::Simple;
}

void Setup_Spoons_Sprite::Item::Describe(Fields& f) {
  f("Name", Name).Required();
  f("Icon", Icon).Required();
}

void Setup_Spoons_Sprite::Describe(Fields& f) { f("Items", Items); }

Sprite Setup_Spoons_Sprite::GetSpriteByName(std::string_view name) const {
  // The whole name must match, including upper and lower case.
  const auto item = std::ranges::find(Items, name, &Item::Name);
  return item != Items.end() ? item->Icon : Sprite();
}
