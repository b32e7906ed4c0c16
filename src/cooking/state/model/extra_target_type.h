#pragma once

#include "cooking/state/model/factory_codec.h"

/// What the players of a tournament collect.
NAMED_ENUM(ExtraTargetType, Unknown = -1, Combo, ComboX5, Drinks, Meat, Fish, Greens, Dishes, Visitors);
READ_THROUGH_FACTORY(ExtraTargetType, Unknown);
using ExtraTargetTypeFactory = EnumFactory<ExtraTargetType, ExtraTargetType::Unknown>;

/// Which of those goals a food counts towards. The values match those of `ExtraTargetType`.
NAMED_ENUM(FoodExtraTargetType, Default, Drink = 2, Meat, Fish, Green);
READ_THROUGH_FACTORY(FoodExtraTargetType, Default);

namespace ExtraTargetExtensions {

constexpr bool IsAnyComboTargetSatisified(ExtraTargetType target, int comboStage) {
  return target == ExtraTargetType::Combo || (target == ExtraTargetType::ComboX5 && comboStage == 5);
}

constexpr bool IsEqual(ExtraTargetType target, FoodExtraTargetType food) {
  return food != FoodExtraTargetType::Default && static_cast<int>(target) == static_cast<int>(food);
}

}  // namespace ExtraTargetExtensions
