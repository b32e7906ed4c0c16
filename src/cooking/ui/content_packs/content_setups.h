#pragma once

#include "cooking/ui/content_packs/override_type.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Setup_Event_Prize;

// The objects of a content pack's bundle that the scenes' holders take, each named after its type. Each names the
// kind of content it belongs to.

/// A kitchen's decor: its children are laid over the kitchen's backdrop.
class Setup_Kitchen final : public Component {
 public:
  static constexpr OverrideType ContentKind = OverrideType::Decor;
  void Describe(Fields&) override {}
};

/// An effect over the city map: its children are laid over the map.
class MapSetup final : public Component {
 public:
  static constexpr OverrideType ContentKind = OverrideType::MapEffect;
  void Describe(Fields&) override {}
};

/// The chef of the windows.
class Setup_Windows final : public Component {
 public:
  static constexpr OverrideType ContentKind = OverrideType::Chef;
  void Describe(Fields& f) override {
    f("ChefHappy", ChefHappy).Required();
    f("ChefSad", ChefSad).Required();
  }

  Sprite ChefHappy, ChefSad;
};

/// A pack's look before it is bought, on the object "Holder_Content_Preview_Window" of its bundle. Its children may
/// be named "BtnClose", "BtnConfirm", "TxtPrice", "TxtReal" and "RewardContent" (with a "Template").
/// `Holder_Booster`, when given, is the row that the town map's window fills with what the purchase grants.
class Holder_Content_Preview_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  Vector2 CloseButtonPos, ConfirmButtonPos;
  bool ShowConfirmButton = true;
  bool NeedUiOverride = false;
  bool NeedPriceOnButton = true;
  bool CustomAlignment = false;
  Ref<Setup_Event_Prize> Holder_Booster;
};
