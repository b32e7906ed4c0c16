// The first fill of a money level rarely lands on its target. These steps bring it closer.

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/balance/generator/generator_order.h"

namespace {

constexpr int MaxReplaceTries = 500;
// Each try changes the number of used foods by one at most, so this also bounds how far the
// density can move.
constexpr int MaxDensityTries = 100;
constexpr float DensityTolerance = 0.1f;

}  // namespace

// Works on money levels only. A fill that reaches the target is trimmed from its end; one that
// falls short first gets dearer foods in place of its own, which keeps the number of foods, and
// gets additional foods only if that was not enough.
void Generator_Order::TryFixOrdersForTarget() {
  if (_owner.Info().TargetType != LevelTarget::Types::Money || _result.Orders.empty()) return;
  if (_owner.CheckTargetForFill()) {
    // Removing the last food of an order can remove the order too, so emptiness is checked again
    // before each call.
    while (!_result.Orders.empty() && TryRemoveLastFood()) {
    }
    return;
  }

  Pool_Order_Food best{_owner.MakeBestSource(FixedFoodsPool.Source)};
  // Both passes draw from the same pool, so the second, which may replace any food, has only what
  // the first left over.
  if (TryFixOrdersForTargetWithBetterSource(best, true) || TryFixOrdersForTargetWithBetterSource(best, false)) return;
  while (!_owner.CheckTargetForComplete() && !best.IsEmpty() && !_result.IsAllOrdersFull()) {
    // The draw may hit a full order, which costs nothing but another round; the loop condition
    // ensures that some order still has room.
    OrderInfo& order = RandomOrder();
    if (!Info_Level_Order::IsFull(order)) AddFoodToOrder(order, best.Take(Random::Index(best.Count())));
  }
}

// Needs at least one order, and a food in the last one. The food is taken out for a trial, and put
// back if the price no longer suffices, which also ends the trimming.
bool Generator_Order::TryRemoveLastFood() {
  OrderInfo& order = _result.Orders.back();
  // A copy, since pop_back destroys the original while the name is still needed.
  const std::string food = order.Foods.back();
  CountFood(food, -1);
  Reprice(order, [&] { order.Foods.pop_back(); });
  if (!_owner.CheckPriceForFill(_result.Price, _result.Tips, _result.Combo)) {
    AddFoodToOrder(order, food);
    return false;
  }
  // Kept for TryFixOrdersForDensityWithTarget, which offers the removed foods again.
  _removedFoods.push_back(food);
  if (order.Foods.empty()) _result.Orders.pop_back();
  return true;
}

bool Generator_Order::TryFixOrdersForTargetWithBetterSource(Pool_Order_Food& source, bool onlyDishes) {
  // The source only shrinks, so a food that nothing beat once need not be searched for again.
  OrderedSet<std::string> unbeaten;
  for (int i = 0; i < MaxReplaceTries && !source.IsEmpty(); ++i) {
    OrderInfo& order = RandomOrder();
    const auto isDish = [this](const std::string& food) { return _owner.GetDishByAlias(food) != nullptr; };
    const auto food = onlyDishes ? std::ranges::find_if(order.Foods, isDish)
                                 : order.Foods.begin() + Random::Index(order.Foods.size());
    // An order without a dish, or a food already known as unbeaten, uses up a try, so the loop
    // ends even when nothing can be improved.
    if (food == order.Foods.end() || unbeaten.Contains(*food)) continue;

    const int better = FindBetterFood(source, *food);
    if (better < 0) {
      unbeaten.Add(*food);
      continue;
    }
    // The replaced food is dropped. Putting it back into the source could make the unbeaten set
    // wrong, as it may be dearer than a food listed there.
    Reprice(order, [&] { *food = source.Take(better); });
    if (_owner.CheckTargetForFill()) return true;
  }
  return false;
}

/// A dearer variant of the same dish if there is one, else anything dearer; or -1.
int Generator_Order::FindBetterFood(const Pool_Order_Food& source, const std::string& food) {
  const int price = _owner.CalculatePrice(food);
  const DishInfo* dish = _owner.GetDishByAlias(food);
  // The first dearer food of another kind, kept in case no variant of the dish turns up. For a
  // dish at 10 and a source of 8, 15 (another dish) and 12 (the same dish), this becomes 1 but the
  // result is 2.
  int dearer = -1;
  for (int i = 0; i < source.Count(); ++i) {
    if (_owner.CalculatePrice(source.Source[i]) <= price) continue;
    if (!dish || _owner.GetDishByAlias(source.Source[i]) == dish) return i;
    if (dearer < 0) dearer = i;
  }
  return dearer;
}

// Trades foods between the used ones and a copy of the fixed pool until the density is close
// enough or passes the wanted one, then deals the orders anew. If the tries run out first, the
// orders stay as they are.
void Generator_Order::TryFixOrdersForDensityWithTarget(float wantedDensity) {
  const float startError = _result.RealDensity() - wantedDensity;
  if (_result.Orders.empty() || std::abs(startError) < DensityTolerance) return;

  Pool_Order_Food used, other = FixedFoodsPool;
  for (const OrderInfo& order : _result.Orders) used.AddRange(order.Foods);
  other.AddRange(_removedFoods);
  const auto price = [this](const std::string& food) { return _owner.CalculatePrice(food); };
  used.Sort(price);
  other.Sort(price);

  const auto error = [&] { return used.CalculateDensity(_result.VisitorCount()) - wantedDensity; };
  for (int i = 0; i < MaxDensityTries; ++i) {
    // The wanted density has been crossed, and further swaps would only go back and forth. With 3
    // customers, 9 foods and 2.5 wanted, the density goes 3, 2.67, 2.33 and stops here with 7
    // foods.
    if (Math::Sign(error()) != Math::Sign(startError)) return ReCreateOrders(std::move(used));
    // The pool that calls gains one dear food and gives away up to two cheap ones. So a density
    // that is too high loses a food net, and one that is too low gains one, while the dear food
    // offsets part of the change in price.
    error() > 0 ? used.SwapPoolFoods(other, 2) : other.SwapPoolFoods(used, 2);
    if (std::abs(error()) < DensityTolerance && IsUsedFoodsPricesValid(used)) return ReCreateOrders(std::move(used));
  }
}

bool Generator_Order::IsUsedFoodsPricesValid(const Pool_Order_Food& used, const std::string* excluded) {
  const int price = _owner.GetFoodsPrice(used.Source) - (excluded ? _owner.CalculatePrice(*excluded) : 0);
  // Tips and combo depend on the price and the number of foods, so both are worked out again
  // without the excluded one.
  return _owner.CheckPriceForFill(price, _owner.GetPriceTips(price),
                                  RecalculateCombo(used.Count() - (excluded ? 1 : 0)));
}

void Generator_Order::ReCreateOrders(Pool_Order_Food used) {
  if (!used.IsEmpty()) {
    // One random food is left out if the remaining ones still earn enough.
    const int spare = Random::Index(used.Count());
    if (IsUsedFoodsPricesValid(used, &used.Source[spare])) used.Take(spare);
  }

  // Has to be asked before the exchange below empties the result.
  const bool wasComplete = _owner.CheckTargetForComplete();
  Info_Level_Order previous = std::exchange(_result, {});
  FillOrder(previous.VisitorCount(), used);
  FillToTarget(used);
  // Foods still left once all orders are full are discarded with the pool.
  while (!used.IsEmpty() && !_result.IsAllOrdersFull()) {
    OrderInfo& order = RandomOrder();
    if (!Info_Level_Order::IsFull(order)) AddFoodToOrder(order, used.Take(0));
  }
  // A level that can be won matters more than its density.
  if (wasComplete && !_owner.CheckTargetForComplete()) _result = std::move(previous);
}
