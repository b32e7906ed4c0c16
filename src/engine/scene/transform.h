#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"

class Scene;

/// An object's place in the tree and in space, with the rectangle that UI lays out and draws in.
/// Y points up and angles are degrees. Turns about X and Y show as the squeeze that a flat camera sees.
class Transform final : public Component {
 public:
  Transform() = default;

  const Ref<Transform>& Parent() const { return _parent; }
  /// An empty parent makes this a root. Unless the world placement is kept, the local values stay as they are.
  void SetParent(const Ref<Transform>& parent, bool keepWorldPlacement = true);
  Transform& Root();
  /// Copy the list before a loop that adds, moves or immediately destroys children.
  const std::vector<Ref<Transform>>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Ref<Transform> GetChild(int index) const;
  /// The descendant at a path such as "Panel/Title" ("..": the parent), active or not.
  Ref<Transform> Find(std::string_view path) const;
  /// True for the transform itself too.
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);
  Vector3 LocalScale() const { return _scale; }
  void SetLocalScale(Vector3 scale);
  void SetLocalScale(float scale) { SetLocalScale({scale, scale, scale}); }
  Vector3 LocalAngles() const { return _angles; }
  void SetLocalAngles(Vector3 degrees);
  /// The turn about Z, which is the only one most objects have.
  float LocalAngle() const { return _angles.z; }
  void SetLocalAngle(float degrees) { SetLocalAngles({_angles.x, _angles.y, degrees}); }

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Vector3 Angles() const;
  void SetAngles(Vector3 degrees);
  Vector3 WorldScale() const;
  /// Local to world, cached until this transform or an ancestor changes.
  const Affine& WorldMatrix() const {
    if (_worldDirty) UpdateWorld();
    return _world;
  }
  Vector3 LocalToWorld(Vector3 point) const;
  Vector3 WorldToLocal(Vector3 point) const;

  /// Where the pivot is, measured from the anchors.
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position);
  /// Anchors are fractions of the parent's rectangle, from its bottom-left corner.
  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchors(Vector2 min, Vector2 max);
  void SetAnchorMin(Vector2 min) { SetAnchors(min, _anchorMax); }
  void SetAnchorMax(Vector2 max) { SetAnchors(_anchorMin, max); }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  /// The size less the span of the anchors: the size itself while the anchors meet.
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 sizeDelta);
  Vector2 Size() const { return _size; }
  /// Gives the rectangle this size whatever the anchors are.
  void SetSize(Vector2 size);
  void SetWidth(float width);
  void SetHeight(float height);
  /// The bottom-left corner measured from the lower anchor, and the top-right one from the upper.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsets(Vector2 min, Vector2 max);
  void SetOffsetMin(Vector2 min) { SetOffsets(min, OffsetMax()); }
  void SetOffsetMax(Vector2 max) { SetOffsets(OffsetMin(), max); }
  /// Fills the parent's rectangle.
  void Stretch();
  /// The rectangle around the pivot, in local units.
  Rect LocalRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
  /// Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;
  /// The upright box around the world corners.
  Rect WorldRect() const;

  /// Differs from its earlier values once the world matrix or the rectangle has changed.
  uint32_t ChangeStamp() const {
    if (_worldDirty) UpdateWorld();
    return _stamp;
  }

  /// Takes over the other's local placement and rectangle.
  void CopyPlacement(const Transform& other);
  /// Moves, turns, scales and sizes this to lie where the other does, whatever their parents.
  void CopyWorldPlacement(const Transform& other);

 private:
  friend class SceneObject;
  friend class Lifecycle;

  /// Null for a root outside every scene.
  std::vector<Ref<Transform>>* Siblings() const;
  void Unlink();
  void Link(const Ref<Transform>& parent, Scene* scene);
  void MoveTo(const Ref<Transform>& parent, Scene* scene, bool keepWorldPlacement);
  void SetWorldPlacement(Vector3 position, Vector3 angles, Vector3 scale, Vector2 size);
  void TellParent();
  void TellParentChanged();
  Vector2 AnchorPoint() const;
  Vector2 AnchorSpan() const;
  void MarkMoved();
  void UpdateRect(bool pivotChanged = false);
  void UpdateWorld() const;

  Ref<Transform> _parent;
  std::vector<Ref<Transform>> _children;

  Vector2 _anchoredPosition{0, 0};
  float _z = 0;
  Vector3 _angles{0, 0, 0};
  Vector3 _scale{1, 1, 1};
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{0, 0};
  Vector2 _size{0, 0};

  mutable Affine _world;
  mutable float _worldZ = 0;
  mutable float _worldScaleZ = 1;
  mutable uint32_t _stamp = 0;
  mutable bool _worldDirty = true;
};
