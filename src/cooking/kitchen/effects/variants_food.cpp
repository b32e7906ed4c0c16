#include "cooking/kitchen/effects/variants_food.h"

#include "base/fields.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"

REGISTER_COMPONENT(Variants_Food);

void Variants_Food::Describe(Fields& f) { f("VariantFood", VariantFood); }

void Variants_Food::DescribeOperations(Operations& op) { op("TryApply", &Variants_Food::TryApply); }

void Variants_Food::OnWake() {
  _mainPlace = GetComponent<FoodPlace>();
  _variantPlaces.clear();
  for (const Ref<Src_Tap_Selection>& source : VariantFood) {
    _variantPlaces.push_back(source ? source->GetComponent<FoodPlace>() : nullptr);
  }
}

bool Variants_Food::TryToApply() {
  if (!_mainPlace || !_mainPlace->IsBusy()) return false;
  for (size_t i = 0; i < VariantFood.size(); ++i) {
    if (!VariantFood[i]) continue;
    const Ref<FoodPlace>& place = _variantPlaces[i];
    // A source with no place of its own, such as a bowl, leaves nothing to watch: what it sent is the answer, or
    // one tap would hand out every variant in turn.
    if (!place) {
      if (!VariantFood[i]->TryAutoApply()) continue;
    } else {
      // An empty variant sends nothing, and would otherwise count as sent and hide the food behind it.
      if (place->IsFree()) continue;
      VariantFood[i]->OnTap();
      if (!place->IsFree()) continue;
    }
    _mainPlace->FreePlace();
    return true;
  }
  return false;
}
