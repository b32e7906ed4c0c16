#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/named_info.h"
#include "cooking/state/model/extra_target_type.h"
#include "ids/price_info.h"

/// A food at one upgrade level.
struct FoodLayerInfo {
  PriceInfo PriceRaw;
  /// Extra likes for a dish that holds the food.
  int LikeDishPlus = 0;
  /// The gold and spoons of `PriceRaw`, in the region's city.
  PriceInfo Price;

  void Describe(Fields& f);
};

/// Something that a source or a machine of the kitchen produces.
struct FoodInfo {
  /// Set by the region.
  std::string Name;
  /// The kit that upgrades it.
  std::string Kit;
  /// Customers may order it on its own.
  bool InOrder = false;
  bool Fun = false;
  /// Allowed under the perfect-serving limit even though nobody orders it.
  bool PerfectServing = false;
  /// Lowest first.
  std::vector<FoodLayerInfo> Levels;
  std::vector<NamedInfo> FoodComponents;
  FoodExtraTargetType TargetType = FoodExtraTargetType::Default;
  std::string Description;
  /// The names of `FoodComponents`: what it is made of.
  std::vector<std::string> Foods;

  void UpdateCityName(const std::string& cityName);
  void Describe(Fields& f);
};

/// One name for a group of foods, as orders use it.
struct AliasInfo {
  /// Set by the region.
  std::string Name;
  std::vector<NamedInfo> FoodsRaw;
  /// The names of `FoodsRaw`.
  std::vector<std::string> Foods;

  void Describe(Fields& f);
};
