/*
 * Sets a transform's anchors from the safe area within the full screen; `TryUpdateSafeRectangle`
 * repeats this when the orientation differs from the last one it saw.
 */
#include "framework/graphics/safe_rectangle.h"

#include "engine/scene/transform.h"

REGISTER_COMPONENT(SafeRectangle);

void SafeRectangle::UpdateSafeRectangle(Transform& transform, const Rect& safeArea) {
  transform.SetAnchors(GetMinAnchor(FullScreen(), safeArea), GetMaxAnchor(FullScreen(), safeArea));
}

void SafeRectangle::TryUpdateSafeRectangle() {
  if (_prevOrientation == Screen::Orientation()) return;
  _prevOrientation = Screen::Orientation();
  UpdateSafeRectangle(GetTransform(), SafeScreen());
}
