#pragma once

#include <optional>

#include "engine/render/screen.h"
#include "engine/scene/component.h"

/// Anchors its rectangle to the safe area, and again whenever the screen is turned.
class SafeRectangle final : public Component {
 public:
  static Rect FullScreen() { return Screen::Bounds(); }
  static Rect SafeScreen() { return Screen::SafeArea(); }
  static Vector2 GetMinAnchor(const Rect& screen, const Rect& safeArea) { return safeArea.Min() / screen.Size(); }
  static Vector2 GetMaxAnchor(const Rect& screen, const Rect& safeArea) { return safeArea.Max() / screen.Size(); }
  /// Leaves the offsets as they are.
  static void UpdateSafeRectangle(Transform& transform, const Rect& safeArea);

 private:
  void OnWake() override { TryUpdateSafeRectangle(); }
  void OnUpdate() override { TryUpdateSafeRectangle(); }
  void TryUpdateSafeRectangle();

  std::optional<ScreenOrientation> _prevOrientation;
};
