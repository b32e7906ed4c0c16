#pragma once

#include <optional>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// One value for the selected look, and one for the other.
template <class T>
struct SwitchPair {
  void Describe(Fields& f) {
    f("Select", Select);
    f("Unselect", Unselect);
  }
  const T& For(bool isSelected) const { return isSelected ? Select : Unselect; }

  T Select{};
  T Unselect{};
};

using SwitchColor = SwitchPair<Color>;
using SwitchSprite = SwitchPair<Sprite>;
using SwitchInt = SwitchPair<int>;
using SwitchVector2 = SwitchPair<Vector2>;

/// How an image follows the selection. What has no pair stays as it is.
struct SwitchImage {
  void Describe(Fields& f);
  void Apply(bool isSelected) const;

  Ref<::Image> Image;
  std::optional<SwitchSprite> ImageSprite;
  std::optional<SwitchColor> ImageColor;
  std::optional<SwitchVector2> ImageSize;
  std::optional<SwitchVector2> ImagePosition;
};

/// The same for a text.
struct SwitchText {
  void Describe(Fields& f);
  void Apply(bool isSelected) const;

  Ref<::Text> Text;
  std::optional<SwitchColor> TextColor;
  std::optional<SwitchColor> TextOutline;
  std::optional<SwitchInt> TextSize;
  std::optional<SwitchVector2> TextPosition;
  std::optional<SwitchVector2> Size;
};

/// The two looks of a tab.
class UISelect_SwitchGroup final : public Component {
 public:
  void Describe(Fields& f) override;
  void Execute(std::optional<bool> isSelected);

  /// Switched by the tab bar.
  Ref<SceneObject> LockObject;

 private:
  std::vector<SwitchImage> _images;
  std::vector<SwitchText> _texts;
};
