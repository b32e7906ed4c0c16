/*
 * Moves a food or a dish to this place, makes it a child and scales it by comparing its size with
 * the place's own rectangle. PlaceFood measures the food's transform alone, while PlaceDish also
 * takes in the dish's active children; both finish in Fit. The place's size is read on waking, so
 * that must come before the first item.
 */
#include "cooking/kitchen/effects/scale_place.h"

#include <algorithm>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(ScalePlace);

namespace {

/// Shared by every place: a dish's pieces are gathered here and let go straight after.
std::vector<Ref<Transform>>& ScratchTransforms() {
  static std::vector<Ref<Transform>> scratch = [] {
    std::vector<Ref<Transform>> list;
    list.reserve(10);
    return list;
  }();
  return scratch;
}

}  // namespace

void ScalePlace::OnWake() { placeSize = GetTransform().LocalRect(); }

float ScalePlace::CalculateScale(const Rect& rect) const {
  if (rect.width <= 0 || rect.height <= 0) return 1;
  // For a place of 100 by 50 and an item of 200 by 50 the ratios are 0.5 and 1, so the scale is
  // 0.75 on both axes and the item keeps its proportions.
  return (placeSize.width / rect.width + placeSize.height / rect.height) * 0.5f;
}

Rect ScalePlace::CalculateMaxSize(const Transform& transform) { return transform.LocalRect(); }

// Takes the largest width and the largest height separately and ignores positions: pieces of 80 by
// 20 and 40 by 60 give 80 by 60.
Rect ScalePlace::CalculateMaxSize(const std::vector<Ref<Transform>>& transforms) {
  Rect largest;
  for (const Ref<Transform>& transform : transforms) {
    if (transform) largest = MaxSizeRect(largest, CalculateMaxSize(*transform));
  }
  return {0, 0, largest.width, largest.height};
}

Rect ScalePlace::MaxSizeRect(const Rect& a, const Rect& b) {
  return {0, 0, std::max(a.width, b.width), std::max(a.height, b.height)};
}

void ScalePlace::Fit(Transform& item, const Rect& rect) {
  item.SetPosition(GetTransform().Position());
  item.SetParent(Ref<Transform>(&GetTransform()), true);
  const float scale = CalculateScale(rect);
  // The scale is set after the parent, so it is relative to this place and replaces whatever
  // reparenting left there.
  item.SetLocalScale(Vector3{scale, scale, 0});
}

void ScalePlace::PlaceFood(const Ref<Food>& food) {
  if (!food) return;
  Transform& item = food->GetTransform();
  Fit(item, CalculateMaxSize(item));
}

void ScalePlace::PlaceDish(const Ref<Dish>& dish) {
  if (!dish) return;
  std::vector<Ref<Transform>>& scratch = ScratchTransforms();
  Transform& root = dish->GetTransform();
  scratch.push_back(Ref<Transform>(&root));
  for (const Ref<Transform>& child : root.Children()) {
    // Only direct children that are switched on count; hidden pieces must not make the dish seem
    // larger.
    if (child && child->GetObject().IsActiveSelf()) scratch.push_back(child);
  }
  const Rect rect = CalculateMaxSize(scratch);
  // Clearing drops the references but keeps the storage, and the next dish, in whichever place,
  // relies on finding the list empty.
  scratch.clear();
  Fit(root, rect);
}
