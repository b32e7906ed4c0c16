#pragma once

#include "engine/scene/transform.h"

/// Reads and moves an object in its parent's coordinates, given any of its components. A missing one is ignored.
namespace RectUtils {

inline Vector2 GetLocalPosition(const Ref<Component>& element) {
  return element ? element->GetTransform().LocalPosition().XY() : Vector2();
}

/// Puts the pivot there and flattens z; without `useWorldDelta` the position counts from the anchors instead.
inline void UpdateLocalPosition(const Ref<Component>& element, Vector2 position, bool useWorldDelta = true) {
  if (!element) return;
  Transform& transform = element->GetTransform();
  useWorldDelta ? transform.SetLocalPosition(position) : transform.SetAnchoredPosition(position);
}

inline void AddToLocalPosition(const Ref<Component>& element, Vector2 offset) {
  UpdateLocalPosition(element, GetLocalPosition(element) + offset);
}

}  // namespace RectUtils
