#pragma once

#include "base/enum.h"
#include "base/unbuilt.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

/// What a content pack can change.
NAMED_ENUM(OverrideType, Unknown, Decor, MapEffect, Chef, Visitor, All);

/// The pictures that advertise a content pack.
class Preview_Content final : public Component {
 public:
  UNBUILT("content packs");

  Sprite SmallIcon, LargeIcon, DecorIcon, ChefIcon, EffectIcon, VisitorIcon;
};
