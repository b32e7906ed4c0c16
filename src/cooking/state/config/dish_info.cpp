/*
 * Describes a dish as a tree of layers, searches that tree for the place of a food, and completes
 * it after reading. Each layer first takes over its raw values; the dish then numbers all layers
 * and links them to their parents in one walk.
 */
#include "cooking/state/config/dish_info.h"

#include "base/fields.h"
#include "base/math.h"

namespace {

// Each layer is searched with everything below it before its next sibling. The pointer returned
// belongs to the tree, so it lasts only as long as the layer does.
const DishLayerInfo* FindIn(const std::vector<std::shared_ptr<DishLayerInfo>>& layers, std::string_view food) {
  for (const auto& layer : layers) {
    if (const DishLayerInfo* found = layer->FindLayerInfo(food)) return found;
  }
  return nullptr;
}

}  // namespace

void IgnoreConditionInfo::Describe(Fields& f) {
  f.Record("ignore_condition");
  f("food", Food);
}

const DishLayerInfo* DishLayerInfo::FindLayerInfo(std::string_view food) const {
  return Food == food ? this : FindIn(Layers, food);
}

// Numbers a layer before its children and hands the count on. Starting from 0, a layer without an
// index gets 0; if its first child has an explicit 5, the second child gets 6 and 7 is returned. A
// second call changes nothing, because the indexes are no longer negative.
int DishLayerInfo::FixLayerIndex(int index) {
  if (LayerIndex < 0) LayerIndex = index;
  int next = Math::WrappingAdd(LayerIndex, 1);
  for (const auto& layer : Layers) next = layer->FixLayerIndex(next);
  return next;
}

// The link upwards is a plain pointer that owns nothing, so a parent must stay alive and at its
// address while its children are used.
void DishLayerInfo::InitParentLayer(const DishLayerInfo* parent) {
  Parent = parent;
  for (const auto& layer : Layers) layer->InitParentLayer(this);
}

void DishLayerInfo::Describe(Fields& f) {
  f.Record("layer");
  f("food", Food);
  f("height", Height);
  f("layer", Layers);
  f("ignore_condition", IgnoreConditionRaw).In("ignore_conditions").SkipDefault();
  f("layer_index", RawLayerIndex).SkipDefault("-1");
  f("top_order", UseTopOrderSprites).SkipDefault("false");
  f.AfterRead([this] {
    // Starts again from the raw index, so a layer that is read again doesn't keep the number
    // worked out before.
    LayerIndex = RawLayerIndex;
    IgnoreCondition.clear();
    for (const IgnoreConditionInfo& condition : IgnoreConditionRaw) IgnoreCondition.push_back(condition.Food);
  });
}

const DishLayerInfo* DishInfo::FindLayerInfo(std::string_view food) const { return FindIn(Layers, food); }

void DishInfo::FixLayerIndexes() {
  int next = 0;
  for (const auto& layer : Layers) {
    next = layer->FixLayerIndex(next);
    // A null parent marks a top layer of the dish.
    layer->InitParentLayer(nullptr);
  }
}

void DishInfo::Describe(Fields& f) {
  f.Record("dish");
  f("fun", Fun).SkipDefault("false");
  f("perfect_serving", PerfectServing).SkipDefault("true");
  f("top_food", TopFood);
  f("top_image", TopImage);
  f("top_image_width", TopImagewdth);
  f("top_image_height", TopImageHeight);
  f("layer", Layers);
  // Relies on the layers' own step after reading having run, since that step sets `LayerIndex`
  // back to the raw value.
  f.AfterRead([this] { FixLayerIndexes(); });
}
