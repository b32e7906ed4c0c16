/*
 * Binds a restaurant's levels, kitchen and economy settings to config fields, and hands its
 * identity down to what it contains. Reading does not set the identity: `SetRegionId` does, and it
 * reaches only the elements present at that moment, so it belongs after reading and after anything
 * is added.
 */
#include "cooking/state/config/region_info.h"

#include "framework/config/config.h"

void BillboardInfo::Describe(Fields& f) {
  f.Record("billboard");
  f("cityLevelIdx", CityLevelIdx);
}

void RegionInfo::SetRegionId(const RegionId& id) {
  Id = id;
  const std::string& city = Id.CityName();
  CompleteReward.SetCityName(city);
  for (PriceInfo& reward : Rewards) reward.CityName = city;
  // A level's id comes from its position, so the third level gets index 2 and reordering the list
  // changes ids on the next call.
  for (int i = 0; i < std::ssize(Levels); ++i) Levels[i].SetLevelId({id, i});
  for (auto& [name, kit] : Kits) kit.RegionId = id;
  for (auto& [name, upgrade] : Upgrades) upgrade.SetCityName(city);
  for (auto& [name, food] : Foods) {
    // Foods, dishes and aliases take their names from their map keys, replacing whatever name they
    // held.
    food.Name = name;
    food.UpdateCityName(city);
  }
  for (auto& [name, dish] : Dishes) {
    dish.Name = name;
    dish.RegionId = id;
  }
  for (auto& [name, alias] : Aliases) alias.Name = name;
}

void RegionInfo::Describe(Fields& f) {
  f.Record("region", 1);
  f("visitor_names", VisitorTypes).IntroducedIn(1);
  f("level", Levels).In("levels");
  f("grind_level", GrindLevel);
  f("billboard", Billboards).In("billboards").Access(AccessRules::Developer);
  f("reward", Rewards).In("rewards").CustomValue("OnlyRealPriceInfo");
  f("fun_dishes", FunDishes);
  f("complete_reward", CompleteReward);
  f("complete_dialogue", CompleteDialogue);
  f("kit", Kits).In("kits");
  f("upgrade", Upgrades).In("upgrades");
  f("machine", Machines).In("machines");
  f("food", Foods).In("foods");
  f("dish", Dishes).In("dishes");
  f("alias", Aliases).In("aliases");
  // The skipped defaults from here on match the members' initial values in the header and must
  // change with them.
  f("like_cost", LikeCost).SkipDefault("-1");
  f("dish_cost", DishCost).SkipDefault("-1");
  f("combo_multiplier", ComboRewardMultiplier).SkipDefault("1");
  f("spoons_exchange_rate", SpoonsExchangeRate);
  f("min_plus_goal", MinPlusGoal).SkipDefault("-1");
  f("max_plus_goal", MaxPlusGoal).SkipDefault("-1");
  f("min_tips_level", MinTipsLevel).SkipDefault("-1");
  f("max_tips_level", MaxTipsLevel).SkipDefault("-1");
  f.AfterRead([this] {
    // A grind level that holds nothing but defaults counts as absent, so testing the optional is
    // enough to know whether the region has one.
    if (GrindLevel && GrindLevel->IsDefault()) GrindLevel.reset();
  });
}
