#pragma once

#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

class Collider2D;
class MeshRenderer;

/// Paints a mesh of coloured areas over the cooking screen.
class Transform;

class Tap_Draw_Zone final : public Component {
 public:
  void Draw(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, const std::vector<Color>& colors);

 private:
  void Init();

  Ref<MeshRenderer> _meshFilter;
};

/// A tester's view of where the cooking screen can be tapped: every tap area painted in a colour of its own, so that
/// areas and their overlaps show.
class Zone_Find_Tap_Selection {
 public:
  Zone_Find_Tap_Selection() { Reset(); }

  /// Builds the overlay afresh for the screen that is up: the city map, the upgrades or a running level.
  void ShowTapZone();
  void HideTapZone();
  void Reset();
  bool IsTapZoneActive() const { return _isTapZoneActive; }

  /// Made on first use, and again once its scene is gone.
  Ref<Tap_Draw_Zone> ZoneTap();
  template <class T>
  static Ref<Collider2D> GetCollier(const Ref<T>& component);

  const std::vector<Vector3>& Vertices() const { return _vertices; }
  const std::vector<int>& Triangles() const { return _triangles; }
  const std::vector<Color>& Colors() const { return _colors; }

 private:
  void ShowKitchen();
  void ShowMap();
  void ShowUpgrades();
  /// Draws over the canvas of `anchor`, or of the running kitchen without one.
  void Present(Transform* anchor = nullptr);
  void AddCollidedOrRect(const Component& each);
  void DeterminateRendererData(const Collider2D& collider);
  void AddArea(const Rect& bounds);
  void AddArea(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

  Ref<Tap_Draw_Zone> _zoneTap;
  bool _isTapZoneActive = false;
  float _alfaColor = 0.6f;
  std::vector<Vector3> _vertices;
  std::vector<int> _triangles;
  std::vector<Color> _colors;
};

template <class T>
Ref<Collider2D> Zone_Find_Tap_Selection::GetCollier(const Ref<T>& component) {
  return component ? component->template GetComponent<Collider2D>() : Ref<Collider2D>();
}
