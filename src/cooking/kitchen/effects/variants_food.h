#pragma once

#include <vector>

#include "engine/scene/component.h"

class FoodPlace;
class Src_Tap_Selection;

/// A place that shows one food which several sources can give: a tap sends the first variant that can go somewhere,
/// and empties the place.
class Variants_Food final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TryApply() { TryToApply(); }
  bool TryToApply();

  std::vector<Ref<Src_Tap_Selection>> VariantFood;

 private:
  void OnWake() override;

  Ref<FoodPlace> _mainPlace;
  std::vector<Ref<FoodPlace>> _variantPlaces;
};
