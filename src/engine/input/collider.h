#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"

class Camera;

/// A flat shape that can be touched and asked about. Nothing bounces off it.
class Collider2D : public Component {
 public:
  void Describe(Fields& f) override { f("Offset", Offset); }

  /// The enabled colliders, oldest first.
  static const std::vector<Collider2D*>& All();
  /// The colliders over a world point, nearest (least z) first.
  static std::vector<Ref<Collider2D>> At(Vector2 worldPoint);
  /// The colliders within `radius` of a world point, nearest first.
  static std::vector<Ref<Collider2D>> Near(Vector2 worldPoint, float radius);
  /// What a ray from the camera through a screen point crosses, nearest first.
  static std::vector<Ref<Collider2D>> Under(const Camera& camera, Vector2 screenPoint);
  /// What a line within the plane touches, in the order it reaches them.
  static std::vector<Ref<Collider2D>> Along(Vector2 from, Vector2 to);

  bool Contains(Vector2 worldPoint) const;
  Rect WorldBounds() const;
  /// The corners of its shape in local space, without `Offset`. A circle gives a polygon.
  virtual std::vector<Vector2> Outline() const = 0;
  std::vector<Vector2> WorldOutline() const;
  /// The last-drawn camera that shows it; none on an overlay canvas.
  Ref<Camera> Viewer() const;

  Vector2 Offset;

 protected:
  virtual bool ContainsLocal(Vector2 point) const = 0;

 private:
  void OnEnable() final;
  void OnDisable() final;
};

/// Without a size it covers the object's rectangle, or else its picture.
class BoxCollider2D final : public Collider2D {
 public:
  void Describe(Fields& f) override;
  std::vector<Vector2> Outline() const override;

  Vector2 Size;

 private:
  bool ContainsLocal(Vector2 point) const override { return Box().Contains(point); }
  Rect Box() const;
};

/// A disc around the offset.
class CircleCollider2D final : public Collider2D {
 public:
  void Describe(Fields& f) override;
  std::vector<Vector2> Outline() const override;

  float Radius = 0.5f;

 private:
  bool ContainsLocal(Vector2 point) const override { return point.LengthSquared() <= Radius * Radius; }
};

/// Any outline, hollows included.
class PolygonCollider2D final : public Collider2D {
 public:
  void Describe(Fields& f) override;
  std::vector<Vector2> Outline() const override { return Points; }

  std::vector<Vector2> Points;

 private:
  bool ContainsLocal(Vector2 point) const override;
};
