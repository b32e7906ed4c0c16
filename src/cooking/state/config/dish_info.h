#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "ids/region_id.h"

class Fields;

/// A food that keeps a layer from being added to a dish that holds it.
struct IgnoreConditionInfo {
  std::string Food;

  void Describe(Fields& f);
};

/// The place of one food in a dish, with the places that open once it is filled.
/// Layers are shared rather than copied, because `Parent` and the kitchen tell them apart by address.
struct DishLayerInfo {
  std::string Food;
  int Height = 0;
  std::vector<std::shared_ptr<DishLayerInfo>> Layers;
  std::vector<IgnoreConditionInfo> IgnoreConditionRaw;
  /// -1 lets the dish number the layer.
  int RawLayerIndex = -1;
  bool UseTopOrderSprites = false;

  // Worked out after reading.
  /// The drawing order.
  int LayerIndex = -1;
  std::vector<std::string> IgnoreCondition;
  const DishLayerInfo* Parent = nullptr;

  /// This layer or the first below it, depth first, that takes the food; or null.
  const DishLayerInfo* FindLayerInfo(std::string_view food) const;
  /// Numbers this layer and those below it from `index`, or from its own explicit one. Returns the next free index.
  int FixLayerIndex(int index);
  void InitParentLayer(const DishLayerInfo* parent);
  void Describe(Fields& f);
};

/// A dish: a tree of layers that foods are combined into.
struct DishInfo {
  // Set by the region.
  std::string Name;
  ::RegionId RegionId;

  bool Fun = false;
  /// False exempts the dish from the perfect-serving limit.
  bool PerfectServing = true;
  /// The top picture shows while this food is in the dish.
  std::string TopFood;
  std::string TopImage;
  float TopImagewdth = 0;
  float TopImageHeight = 0;
  std::vector<std::shared_ptr<DishLayerInfo>> Layers;
  /// Where each shown layer sits, in drawing order; the config leaves it empty, and the layers then stack by height.
  std::vector<Vector2> Offsets;

  /// The first layer, depth first, that takes the food; null when the food does not fit the dish.
  const DishLayerInfo* FindLayerInfo(std::string_view food) const;
  /// Numbers the layers and links each to its parent.
  void FixLayerIndexes();
  void Describe(Fields& f);
};
