/*
 * Accepts a touch only if its point, turned into world coordinates, lies in the Collider2D found
 * on the same object at start.
 */
#include "cooking/map/filter_collider_raycast.h"

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Filter_Collider_Raycast);

void Filter_Collider_Raycast::OnStart() {
  _collider = GetComponent<Collider2D>();
  if (!_collider) Log::TraceError(Tag_Cooking_Log::UI, "Filter_Collider_Raycast. Wrong description!");
}

bool Filter_Collider_Raycast::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) {
  // Until OnStart has found a collider, or if there is none, each touch is refused.
  if (!_collider) return false;
  // On an overlay canvas the screen is the world.
  const Vector2 world = camera ? camera->ScreenToWorld({screenPoint.x, screenPoint.y, 0}).XY() : screenPoint;
  return _collider->Contains(world);
}
