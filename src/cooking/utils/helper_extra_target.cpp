/*
 * Decides whether a served name counts for an extra target by looking it up in the region, first
 * as a food and then as an alias whose foods are checked one by one.
 */
#include "cooking/utils/helper_extra_target.h"

#include <algorithm>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/food_info.h"
#include "ids/region_id.h"

namespace Helper_Extra_Target {

bool IsMatchTarget(std::string_view aliasName, const RegionId& region, ExtraTargetType type) {
  // An empty name, an unknown type or an empty region ends here, before the city controller is
  // needed; the two narrower checks require that controller to exist.
  if (aliasName.empty() || type == ExtraTargetType::Unknown || region.IsEmpty()) return false;
  return IsFoodMatchTarget(aliasName, region, type) || IsAliasMatchTarget(aliasName, region, type);
}

bool IsFoodMatchTarget(std::string_view foodName, const RegionId& region, ExtraTargetType type) {
  const FoodInfo* food = Controller_City::Instance()->GetFood(region, foodName);
  return food && ExtraTargetExtensions::IsEqual(type, food->TargetType);
}

bool IsAliasMatchTarget(std::string_view aliasName, const RegionId& region, ExtraTargetType type) {
  const AliasInfo* alias = Controller_City::Instance()->GetAlias(region, aliasName);
  return alias &&
         std::ranges::any_of(alias->Foods, [&](const auto& food) { return IsFoodMatchTarget(food, region, type); });
}

}  // namespace Helper_Extra_Target
