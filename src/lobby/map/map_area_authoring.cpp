/*
 * Reorders an area's placeables in the scene by their distance from startPos. Test_InitIndexes,
 * offered as a named operation, gathers them, drops the null ones, sorts the rest and then
 * rewrites their sibling order.
 */
#include "lobby/map/map_area_authoring.h"

#include <algorithm>

#include "cooking/state/core/configs.h"
#include "engine/scene/operations.h"
#include "engine/scene/transform.h"
#include "lobby/map/placeable_obj_facade.h"

REGISTER_COMPONENT(MapAreaFacadePart);
REGISTER_COMPONENT(MapAreaFacadeSpriteOptimization);

void MapAreaFacadePart::DescribeOperations(Operations& op) {
  op("Test_InitIndexes", &MapAreaFacadePart::Test_InitIndexes);
}

void MapAreaFacadePart::Test_InitIndexes() {
  if (!Configs::Current().EnableDebugGUI || !startPos) return;
  std::vector<Ref<PlaceableObjFacade>> placeables = GetComponentsInChildren<PlaceableObjFacade>(Inactive::Include);
  std::erase_if(placeables, [](const Ref<PlaceableObjFacade>& p) { return !p; });
  const Vector3 start = startPos->Position();
  // Stable, so that two at the same distance keep the order the author gave them.
  std::ranges::stable_sort(placeables, {}, [&](const Ref<PlaceableObjFacade>& p) {
    return (p->GetTransform().Position() - start).LengthSquared();
  });
  // Each one in turn moves behind its siblings, so the last moved ends up last: under one parent,
  // distances 5, 2 and 9 come out as 2, 5, 9.
  for (const Ref<PlaceableObjFacade>& placeable : placeables) placeable->GetTransform().SetAsLastSibling();
}
