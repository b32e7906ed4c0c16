/*
 * Lists a pass's pairs of window place and picture as named fields, and finds a picture by its
 * place, with an empty Sprite for a place not listed.
 */
#include "cooking/state/live_ops/setup_battle_pass_sprite.h"

#include <algorithm>

#include "base/fields.h"
#include "engine/scene/component_registry.h"

REGISTER_ASSET(Setup_Battle_Pass_Sprite);

void Setup_Battle_Pass_Sprite::Item::Describe(Fields& f) {
  f("Type", Type);
  f("Icon", Icon);
}

void Setup_Battle_Pass_Sprite::Describe(Fields& f) { f("Items", Items); }

Sprite Setup_Battle_Pass_Sprite::GetSprite(SpriteType type) const {
  const auto found = std::ranges::find(Items, type, &Item::Type);
  return found == Items.end() ? Sprite() : found->Icon;
}
