/*
 * Holds two picture tables filled from assets, one searched by reward name and the other by reward
 * type, each from front to back.
 */
#include "cooking/ui/rewards/setup_reward_icon.h"

#include <algorithm>

#include "base/fields.h"
#include "engine/scene/component_registry.h"

REGISTER_ASSET(Setup_Reward_Icon);
REGISTER_ASSET(Setup_Reward_Icon_Type);

void Setup_Reward_Icon::Item::Describe(Fields& f) {
  f("Name", Name);
  f("Icon", Icon);
  f("SmallIcon", SmallIcon);
}

void Setup_Reward_Icon::Describe(Fields& f) { f("Items", Items); }

// Null for a name that is not listed. The pointer leads into Items, so it must not be kept across
// a change to that list.
const Setup_Reward_Icon::Item* Setup_Reward_Icon::Find(std::string_view name) const {
  const auto found = std::ranges::find(Items, name, &Item::Name);
  return found == Items.end() ? nullptr : &*found;
}

void Setup_Reward_Icon_Type::Item::Describe(Fields& f) {
  f("RewardType", RewardType);
  f("Icon", Icon);
}

void Setup_Reward_Icon_Type::Describe(Fields& f) { f("Items", Items); }

Sprite Setup_Reward_Icon_Type::GetByType(ViewModelType type) const {
  const auto found = std::ranges::find(Items, type, &Item::RewardType);
  return found == Items.end() ? Sprite() : found->Icon;
}
