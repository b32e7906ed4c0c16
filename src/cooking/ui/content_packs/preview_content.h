#pragma once

#include "cooking/ui/content_packs/override_type.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

/// The pictures that advertise a content pack, on the object "Preview_Content" of its bundle.
class Preview_Content final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The picture of one kind; `All` gives the whole pack's.
  const Sprite& IconOf(OverrideType kind) const;

  Sprite SmallIcon, LargeIcon, DecorIcon, ChefIcon, EffectIcon, VisitorIcon, SettingWindowPreview;
};
