#pragma once

#include <string>
#include <vector>

#include "base/object.h"
#include "base/ordered_map.h"

class FoodPlace;
class FoodPlacer;
struct AliasInfo;
struct DishInfo;

/// Puts ready foods and dishes of the sub-level's orders on the kitchen's places without a tap: for a bonus that
/// opens the level with dishes made, and for lessons that need a few ready. It keeps nothing; every call reads the
/// scene as it is.
namespace Cooking_Auto {

/// A stack of places, the last pushed on top.
using PlaceStack = std::vector<Ref<FoodPlace>>;
using PlaceMap = OrderedMap<std::string, PlaceStack>;

/// The foods and dish aliases of the sub-level's orders, repeats included.
std::vector<std::string> GetAvailableAliasesAndFoods();
/// The placers of every active machine whose kit is open in this level.
std::vector<Ref<FoodPlacer>> FindFoodPlacers();
/// By food type: the places of the placers that cook or place by themselves.
PlaceMap FindFoodPlaces();
/// By dish name: the places that take that dish.
PlaceMap FindFoodPlacesWithFilters();
/// A place of its own for each name, `limit` places at most (-1 for no limit); empty without orders.
OrderedMap<Ref<FoodPlace>, std::string> FindUniquePlacesForAvailableFoods(int limit);
/// As above, for the given names in their order; a name that finds no place is left out.
OrderedMap<Ref<FoodPlace>, std::string> FindUniquePlacesForFoods(const std::vector<std::string>& names, int limit);
/// The places that were filled.
std::vector<Ref<FoodPlace>> CreateFoodsAndDishes(const OrderedMap<Ref<FoodPlace>, std::string>& places);
/// Whatever the place held goes first.
bool CreateDish(const DishInfo* dish, const AliasInfo* alias, const Ref<FoodPlace>& place);
bool CreateFood(const std::string& foodName, const Ref<FoodPlace>& place);

}  // namespace Cooking_Auto
