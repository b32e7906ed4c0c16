#pragma once

#include "cooking/ui/sprites/setup_shared_sprite.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "engine/scene/component.h"

class RegionId;
class Text;

/// Shows the current city's picture of one kind, on the image or sprite renderer of its object.
class Image_Depend final : public Component {
 public:
  /// That of the map, the kitchen or the upgrade screen; empty in any other scene.
  static Ref<Setup_Sprite> GetSetup();

  void Describe(Fields& f) override;
  void ForceInit();
  void SetupForRegion(const RegionId& region) const;
  /// No sprite clears a renderer, but leaves an image as it is.
  void SetupSprite(const Sprite& sprite) const;

  Sprite_DependType Type{};
  bool SetNativeSize = false;

 private:
  void OnEnable() override { ForceInit(); }
  void SetFromSetup(const Ref<Setup_Sprite>& setup) const;
};

/// Makes `<sprite=0>` in a text the current city's picture of one kind.
class Mesh_Depend_Text_Sub final : public Component {
 public:
  void Describe(Fields& f) override { f("Type", Type); }
  void Init(Text& text) const;

  Sprite_DependType Type{};
};

/// Puts a shared picture on the image of its object.
class Sprite_Shared final : public Component {
 public:
  void Describe(Fields& f) override;
  void InitNaturally() const;

  Sprite_SharedType Type{};
  bool SetNativeSize = false;
  bool PreserveAspect = false;

 private:
  void OnWake() override;
  void OnStart() override { InitNaturally(); }
};
