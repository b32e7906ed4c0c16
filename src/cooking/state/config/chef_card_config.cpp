/*
 * Reads cards and dishes in two layouts with one set of descriptions. Where a name changed its
 * meaning, it is listed twice, once with IntroducedIn(2) and once with DeprecatedAfter(1), each
 * filling its own member or path. In layout 2 a card names its dish and the dishes stand in a list
 * of their own; in layout 1 the card contains the dish. RewardValues decodes the compact text that
 * holds the drop counts.
 */
#include "cooking/state/config/chef_card_config.h"

#include "base/strings.h"
#include "cooking/state/config/event_validation.h"

// With Index 0, "2|0|5" gives 2 for ingredient 1 and 5 for ingredient 3. With Index 2, "4" gives 4
// for ingredient 2.
OrderedMap<int, int> ChefCardConfig::IngredientRewardInfo::RewardValues() const {
  OrderedMap<int, int> counts;
  int ingredient = 0;
  for (const std::string_view piece : Strings::SplitViews(Value, '|')) {
    // A piece that is not a number counts as 0, so it drops out without shifting the ingredients
    // after it.
    const int count = Strings::TryParseInt(piece).value_or(0);
    // Returns on the first piece, so any later ones are ignored, and a count of 0 is kept here,
    // unlike in the full list.
    if (Index >= 1) return {{Index, count}};
    // Advances for zero counts too, because the position in the text is the ingredient's index.
    ++ingredient;
    if (count > 0) counts.Add(ingredient, count);
  }
  return counts;
}

void ChefCardConfig::IngredientRewardInfo::Describe(Fields& f) {
  f.Record("ingredient_reward");
  f("event", Event);
  f("reward_index", RewardIndex);
  f("index", Index);
  f("value", Value);
}

void ChefCardConfig::EventIngredientRewardInfo::Describe(Fields& f) {
  f.Record("event_ingredient_reward");
  f("ingredient_reward", IngredientRewards);
}

void ChefCardConfig::IngredientInfo::Describe(Fields& f) {
  f.Record("ingredient", 2);
  f("index", Index);
  f("name", Name);
  f("count", Count);
  f("drop_probability", DropProbability);
  f("min_drop_count", MinDropCount);
  f("max_drop_count", MaxDropCount);
  f("reward", Reward).DeprecatedAfter(1);
}

void ChefCardConfig::AdditionIngredientInfo::Describe(Fields& f) {
  f.Record("addition_ingredient");
  f("name", Name);
  f("opened_from_start", IsOpenedFromStart);
}

void ChefCardConfig::IngredientsInfo::Describe(Fields& f) {
  f.Record("ingredients");
  f("ingredient", Ingredients);
  f("addition_ingredient", AdditionIngredients);
}

void ChefCardConfig::DishInfo::Describe(Fields& f) {
  f.Record("dish", 2);
  f("name", Name).IntroducedIn(2);
  // An older file fills DishInfoName and leaves Name empty, so the two are not interchangeable.
  f("name", DishInfoName).DeprecatedAfter(1);
  f("droprate", Droprate);
  f("ingredients", IngredientsInfo);
  f("event_ingredient_reward", IngredientRewards).In("events_ingredient_reward").IntroducedIn(2);
  f("reward", Reward).DeprecatedAfter(1);
}

void ChefCardConfig::CardIngredientRewardInfo::Describe(Fields& f) {
  f.Record("ingredient_reward");
  f("index", Index);
  // Shares the element of its parent instead of having one of its own, next to "index".
  f("reward", Reward).StoredInParent();
}

void ChefCardConfig::CardInfo::Describe(Fields& f) {
  f.Record("card", 2);
  DescribeSchedule(f);
  f("dish", DishName).IntroducedIn(2);
  f("ingredient_reward", Reward).IntroducedIn(2);
  f("dish_reward", DishReward).IntroducedIn(2);
  f("dish", Dish).DeprecatedAfter(1);
  f("event_ingredient_reward", IngredientRewards).In("events_ingredient_reward").DeprecatedAfter(1);
}

bool ChefCardConfig::Load(XmlNode root) { return LoadSchedule(*this, root, Cards); }

void ChefCardConfig::Describe(Fields& f) {
  f.Record("root", 2);
  f("common", Common);
  f("card", Cards).In("cards").IntroducedIn(2);
  // Fills the same list as the line above. Their layout ranges do not overlap, so only one of them
  // applies to a file.
  f("card", Cards).In("challenge_cards").DeprecatedAfter(1);
  f("dish", Dishes).In("dishes").IntroducedIn(2);
}
