#pragma once

#include <vector>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

/// Catches touches on an area without drawing.
using Graphic_Empty = HitArea;

/// Follows another object, after each frame's updates.
class Copy_Position final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Transform> CopyFrom;
  /// Copies the position from the anchors, or else the one in the world.
  bool Local = true;
  bool CopyScale = false;

 private:
  void OnLateUpdate() override;
};

/// Switches its object off with another. It cannot switch it on again, since it no longer runs by then.
class State_Copy_Active final : public Component {
 public:
  void Describe(Fields& f) override;
  void Watch();

  Ref<SceneObject> Target;

 private:
  void OnLateUpdate() override { Watch(); }
};

/// Drains the colour from the image of its object, which starts grey.
class Image_UI_Grayscale final : public Component {
 public:
  void DescribeOperations(Operations& op) override;

  /// Switching off also brings back the default sprite.
  void SetGrayscale(bool active);
  /// Shows the sprite and makes it the default, grey or not as before.
  void Setup(Sprite sprite);

 private:
  void OnWake() override;

  Sprite _defaultSprite;
};

/// Destroys an effect when it has had its time.
class FXDestroy final : public Component {
 public:
  void DescribeOperations(Operations& op) override;
  void Engage(float delay) { DestroyObject(delay); }
};

/// A tool for artists: logs which images below it show one of the listed sprites.
class Cheker_Image final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void StartFindUsedSprites();

  std::vector<Sprite> Sprites;
};
