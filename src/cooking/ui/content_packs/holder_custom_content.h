#pragma once

#include "cooking/ui/content_packs/override_type.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
struct CustomContentPack_Applied;
struct CustomContentPack_Loaded;
struct CustomContentPack_Removed;
struct CustomContentPack_SetActive;

/// Where a scene takes the chosen content pack: the pack's decor (`Decor`) or map effect (`MapEffect`) is laid in
/// this object, and the chef (`Chef`) swaps the picture of `Figure`. It follows the packs' changes while enabled.
class Holder_Custom_Content final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplied(const CustomContentPack_Applied&) { Refresh(); }
  void OnLoaded(const CustomContentPack_Loaded&) { Refresh(); }
  void OnRemoved(const CustomContentPack_Removed&) { Refresh(); }
  void OnSetActive(const CustomContentPack_SetActive& e);
  void Refresh();

  OverrideType _kind = OverrideType::Decor;
  /// For the chef: the picture to swap, and whether it is the sad one.
  Ref<Image> _figure;
  bool _sad = false;
  Sprite _ownFigure;
  bool _active = true;
  Ref<SceneObject> _content;
  std::string _shown;
};
