/*
 * Keeps a list of food names in which repeats count, and draws, sorts, thins and trades them.
 * Density here is the number of foods divided by the number of customers. The index taken by Take
 * must be valid, and SwapPoolFoods relies on both pools having gone through Sort by price, as it
 * judges dear and cheap by position alone.
 */
#include "cooking/balance/generator/pool_order_food.h"

#include <algorithm>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/utils_auto_balance.h"

std::string Pool_Order_Food::Take(int index) {
  std::string food = std::move(Source[index]);
  Source.erase(Source.begin() + index);
  return food;
}

void Pool_Order_Food::Sort(FunctionRef<int(const std::string&)> rank) {
  // Stable, so foods of equal rank keep their order.
  std::ranges::stable_sort(Source, [&](const std::string& a, const std::string& b) { return rank(a) > rank(b); });
}

OrderedMap<std::string, int> Pool_Order_Food::AliasSplit() const {
  OrderedMap<std::string, int> counts;
  for (const std::string& food : Source) ++counts[food];
  return counts;
}

std::string Pool_Order_Food::PoolDebugInfo() const {
  std::string text = "TotalPool: " + std::to_string(Count()) + "\n";
  for (const std::string& food : Source) text += food + "; ";
  return text;
}

float Pool_Order_Food::CalculateDensity(int visitorCount) const {
  return Utils_Auto_Balance::Ratio(Count(), visitorCount);
}

float Pool_Order_Food::GetRecalculatedDensity(float oldDensity, int customers) const {
  // For 4 customers at 1.8, 7.2 is cut to 7 foods, giving 1.75; a pool of only 6 foods gives 1.5.
  return Utils_Auto_Balance::Ratio(std::min(Math::FloorToInt(customers * oldDensity), Count()), customers);
}

void Pool_Order_Food::MakeLimitedSource(float wantedPart) {
  // Counted before the source is cleared. With a part of 0.5, five of a name become 2 and a single
  // one stays.
  const OrderedMap<std::string, int> counts = AliasSplit();
  Source.clear();
  for (const auto& [food, count] : counts)
    Source.insert(Source.end(), std::max(Math::FloorToInt(count * wantedPart), 1), food);
}

void Pool_Order_Food::SwapPoolFoods(Pool_Order_Food& other, int maxReplaces) {
  if (other.IsEmpty()) return;
  // The upper bound is excluded: 7 foods give an index from 0 to 2. The 1 keeps the range from
  // being empty when there is a single food.
  const int dear = Random::Range(0, std::max(other.Count() / 2, 1));
  Source.insert(Source.begin(), other.Take(dear));
  for (int i = 0; i < maxReplaces && !IsEmpty(); ++i)
    other.Source.insert(other.Source.begin() + dear, Take(Random::Range(Count() / 2, Count())));
}
