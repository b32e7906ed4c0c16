/*
 * Describes the XML of foods, their upgrade levels and aliases, and derives handier values after
 * each read, such as plain name lists. The city of a food's prices comes from `UpdateCityName`,
 * not from a field of the food.
 */
#include "cooking/state/config/food_info.h"

namespace {

std::vector<std::string> NamesOf(const std::vector<NamedInfo>& entries) {
  std::vector<std::string> names;
  for (const NamedInfo& entry : entries) names.push_back(entry.Name);
  return names;
}

}  // namespace

void FoodLayerInfo::Describe(Fields& f) {
  f.Record("level");
  f("price", PriceRaw).StoredInParent();
  f("likedishplus", LikeDishPlus);
  // Takes only the two amounts from the raw price and keeps the city that `Price` already holds.
  f.AfterRead([this] { Price = {Price.CityName, PriceRaw.Gold, PriceRaw.Real}; });
}

void FoodInfo::UpdateCityName(const std::string& cityName) {
  // Changes `Price` alone; `PriceRaw` stays as it was read.
  for (FoodLayerInfo& level : Levels) level.Price.CityName = cityName;
}

void FoodInfo::Describe(Fields& f) {
  f.Record("food", 1);
  f("kit", Kit);
  f("in_order", InOrder).SkipDefault("false");
  f("fun", Fun);
  f("perfect_serving", PerfectServing).SkipDefault("false");
  f("level", Levels).Position(1);
  f("food", FoodComponents).Position(2);
  f("target_type", TargetType).SkipDefault("Default");
  f("description", Description).IntroducedIn(1).SkipDefault();
  f.AfterRead([this] { Foods = NamesOf(FoodComponents); });
}

void AliasInfo::Describe(Fields& f) {
  f.Record("alias");
  f("food", FoodsRaw);
  f.AfterRead([this] { Foods = NamesOf(FoodsRaw); });
}
