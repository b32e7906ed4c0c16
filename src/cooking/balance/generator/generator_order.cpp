/*
 * Builds the customers' orders out of pools of foods that the machines can make in a given time. A
 * fill first gives customers one food each, then adds foods to randomly drawn orders until a
 * density, the target, the pool or the order size stops it. Foods reach the result through
 * `AddFoodToOrder`, which keeps counts, combo, price and tips in step with the orders. The owner
 * is asked for prices, fun dishes and whether the target is met, and its answers about the fun
 * share depend on the counts kept here, so each food has to be counted before the next is pulled.
 */
#include "cooking/balance/generator/generator_order.h"

#include <algorithm>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/balance/utils_auto_balance.h"
#include "framework/log/log.h"

namespace {

constexpr int MaxGroupSize = 4;

// True for an empty list as well, which ends `FillUntil` before it draws from no orders.
bool AreAllFull(const std::vector<OrderInfo>& orders) { return std::ranges::all_of(orders, Info_Level_Order::IsFull); }

void Report(std::string_view text) { Log::TraceError(Tag_Cooking_Log::AutoBalance, text); }

}  // namespace

// A density below 1 still gives one food to each customer, and the total is rounded up: 4
// customers at 1.6 want 6.4 foods, so 7 are handed out.
std::vector<int> Generator_Order::GetOrderCountList(int count, float density) {
  std::vector<int> sizes(std::max(count, 0), 1);
  // Capping the density at `MaxFoods` makes the loop end: while foods are still owed, some order
  // has room.
  const float total = std::min<float>(density, Info_Level_Order::MaxFoods) * sizes.size();
  for (int foods = std::ssize(sizes); foods < total;) {
    int& size = sizes[Random::Index(sizes.size())];
    if (size == Info_Level_Order::MaxFoods) continue;
    ++size;
    ++foods;
  }
  return sizes;
}

bool Info_Level_Order::IsAllOrdersFull() const { return AreAllFull(Orders); }
float Info_Level_Order::RealDensity() const { return Utils_Auto_Balance::Ratio(Foods, VisitorCount()); }

void Info_Level_Order::ShuffleOrders() {
  for (int i = 0; i < VisitorCount(); ++i) std::swap(Orders[i], Orders[Random::Range(i, VisitorCount())]);
}

// The combo is tied to the level that the owner has now, so the owner must know its level before
// this is built.
Generator_Order::Generator_Order(Generator_Level_Info& owner) : _owner(owner), _combo(owner.CurLevelId()) {}

// Totals

int Generator_Order::RecalculateCombo(int foods) const {
  return std::max(Math::FloorToInt(_owner.GetComboLevel() * _combo.CalculateMaxPossibleCombo(foods)), 0);
}

int Generator_Order::FoodsForCombo(int gold) const {
  // Without a combo level above zero, `RecalculateCombo` stays at 0 for any number of foods, and
  // the search below would never reach a positive sum.
  if (_owner.GetComboLevel() <= 0 || !_combo.Pays()) return 0;
  int foods = 0;
  while (RecalculateCombo(foods) < gold) ++foods;
  return foods;
}

void Generator_Order::CountFood(const std::string& food, int change) {
  _result.Foods += change;
  if (_owner.IsFunDish(food)) _result.FunFoods += change;
  // Worked out anew from the total, because a single food has no fixed share in the combo.
  _result.Combo = RecalculateCombo(_result.Foods);
}

// Tips depend on the price of the whole order, so they can't be added food by food. The order's
// old share is replaced by its new one, which is right only for an order that is already part of
// `_result`.
void Generator_Order::Reprice(OrderInfo& order, FunctionRef<void()> change) {
  const int before = _owner.GetFoodsPrice(order.Foods);
  change();
  const int after = _owner.GetFoodsPrice(order.Foods);
  _result.Price += after - before;
  _result.Tips += _owner.GetPriceTips(after) - _owner.GetPriceTips(before);
}

void Generator_Order::AddFoodToOrder(OrderInfo& order, std::string food) {
  // Must come before the food is moved into the order.
  CountFood(food, 1);
  Reprice(order, [&] { order.Foods.push_back(std::move(food)); });
}

// Appends a customer and copies only the foods. The argument must not be an element of
// `_result.Orders`, since growing that list could leave it dangling.
void Generator_Order::ApplyOrder(const OrderInfo& order) {
  OrderInfo& added = _result.Orders.emplace_back();
  for (const std::string& food : order.Foods) AddFoodToOrder(added, food);
}

// Needs at least one order.
OrderInfo& Generator_Order::RandomOrder() { return _result.Orders[Random::Index(_result.Orders.size())]; }

// Pools

void Generator_Order::Clear() {
  _visitorGroups.clear();
  _removedFoods.clear();
  GroupPool = FixedFoodsPool = {};
}

Pool_Order_Food Generator_Order::ProductsForTime(float time) {
  Pool_Order_Food pool;
  for (const Info_Fry_Machine& machine : _owner.FindMachines().GetFryMachines())
    pool.AddRange(machine.GetProductsForTime(time, Utils_Auto_Balance::GetProdTimeCoeff()));
  return pool;
}

void Generator_Order::FillFixedPool(float time) { FixedFoodsPool = ProductsForTime(time); }

// Ten customers make groups of 4, 4 and 2. Each gets its own full copy of the pool, the smaller
// last one too, and `GroupPool` stays whole as the measure for the density.
void Generator_Order::FillPoolForGroups(int visitorCount) {
  GroupPool = ProductsForTime(_owner.GetPoolGroupTime());
  _visitorGroups.clear();
  for (int left = visitorCount; left > 0; left -= MaxGroupSize)
    _visitorGroups.push_back({std::min(left, MaxGroupSize), GroupPool});
}

// With groups, 12 foods in the pool and 3 groups give 36.
int Generator_Order::GetPoolSizeForDensity() const {
  return GroupPool.IsEmpty() ? FixedFoodsPool.Count() : GroupPool.Count() * static_cast<int>(_visitorGroups.size());
}

// Empty only when the pool is. The fun limit is a soft one: a fun dish over the limit gives way to
// the first plain food in the pool, but is taken after all when only fun dishes are left.
std::optional<std::string> Generator_Order::PullFood(Pool_Order_Food& pool, Pull pull) {
  if (pool.IsEmpty()) return std::nullopt;
  const auto begin = pool.Source.begin();
  auto food = std::ranges::find(pool.Source, pool.Source[pull == Pull::FromFront ? 0 : Random::Index(pool.Count())]);
  if (_owner.IsFunDish(*food) && !_owner.CanAddFunDish()) {
    const auto plain =
        std::ranges::find_if(pool.Source, [&](const std::string& each) { return !_owner.IsFunDish(each); });
    if (plain != pool.Source.end()) food = plain;
  }
  return pool.Take(static_cast<int>(food - begin));
}

// Fills from one pool

void Generator_Order::FillOrder(int count, Pool_Order_Food& pool, Pull pull) {
  // A new fill starts without the foods that earlier corrections took out.
  _removedFoods.clear();
  // One new customer for each food, so a pool smaller than the count leaves fewer customers.
  for (int i = 0; i < count && !pool.IsEmpty(); ++i) ApplyOrder({{*PullFood(pool, pull)}});
}

void Generator_Order::FillUntil(Pool_Order_Food& pool, Pull pull, FunctionRef<bool()> isDone) {
  while (!isDone() && !pool.IsEmpty() && !_result.IsAllOrdersFull()) {
    OrderInfo& order = RandomOrder();
    // A full order is passed over before anything is pulled, so no food is lost from the pool.
    if (!Info_Level_Order::IsFull(order)) AddFoodToOrder(order, *PullFood(pool, pull));
  }
}

void Generator_Order::FillToDensity(float density, Pull pull) {
  // No density is set, so the target alone decides when to stop, and the foods are drawn at random
  // whatever `pull` says.
  if (density <= 0) return FillToTarget(FixedFoodsPool);
  // Counts the first food of each customer too: 5 customers at 1.3 want 6.5 foods, so the fill
  // stops at 7.
  const int wanted = Math::CeilToInt(_result.VisitorCount() * density);
  FillUntil(FixedFoodsPool, pull, [&] { return _result.Foods >= wanted; });
}

void Generator_Order::FillToTarget(Pool_Order_Food& pool) {
  FillUntil(pool, Pull::AtRandom, [this] { return _owner.CheckTargetForFill(); });
}

void Generator_Order::FillOrderByAliases(int customersCount, float density) {
  Pool_Order_Food& pool = FixedFoodsPool;
  if (pool.IsEmpty() || customersCount < 1) return;
  // The ratio of the wanted density to that of the pool: 2 wanted from a pool that gives 4 passes
  // 0.5. If the pool then falls short, random foods in it are repeated until it suffices.
  pool.MakeLimitedSource(density / pool.CalculateDensity(customersCount));
  while (pool.CalculateDensity(customersCount) < density)
    pool.Source.push_back(std::string(pool.Source[Random::Index(pool.Count())]));
  // Dishes with many variants go first, so that they are spread over the customers.
  if (Math::RoundToInt(customersCount * density) >= pool.Count())
    pool.Sort([this](const std::string& food) { return _owner.Foods().GetAliasCount(food); });

  FillOrder(customersCount, pool, Pull::FromFront);
  FillToDensity(density, Pull::FromFront);
  // Without this the first customers would hold all the foods from the front of the pool. The
  // totals don't change.
  _result.ShuffleOrders();
}

void Generator_Order::FillOrderForDishesStrategy(int customersCount) {
  FillOrder(customersCount, FixedFoodsPool);
  FillToTarget(FixedFoodsPool);
}

void Generator_Order::FillOrderForStrategy_Money_Without_Timer(int customersCount, float density) {
  FillOrder(customersCount, FixedFoodsPool);
  FillToDensity(density, Pull::AtRandom);
  TryFixOrdersForTarget();
}

void Generator_Order::FillOrderForStrategy_Money_With_Timer(int customersCount, float density) {
  FillOrderForStrategy_Money_Without_Timer(customersCount, density);
  // Comes after the correction for the target, as it trades foods only while the target holds.
  if (density > 0) TryFixOrdersForDensityWithTarget(density);
}

// Takes nothing from the pools; the owner draws each order by its size.
void Generator_Order::FillOrderForStrategy_Grind_Level(int count, float density) {
  for (const int size : GetOrderCountList(count, density)) ApplyOrder(_owner.GetRandomOrder(size));
}

// The fill by groups

void Generator_Order::FillVisitorsByGroups(int visitorCount, float density, bool checkTarget) {
  int seated = 0;
  for (const OrderGroup& group : _visitorGroups) seated += group.Size;
  // Groups already prepared for this count are used with their pools as they stand.
  if (seated != visitorCount) FillPoolForGroups(visitorCount);

  for (OrderGroup& group : _visitorGroups) {
    group.Orders.clear();
    for (int i = 0; i < group.Size; ++i) {
      if (const std::optional<std::string> food = PullFood(group.Pool)) {
        group.Orders.push_back({{*food}});
        // Counted ahead of the final orders so that the fun share is right for the next pull.
        // Price and tips are not touched yet.
        CountFood(*food, 1);
      } else {
        Report("GenerateOrdersForGroup: Can't setup initial order!");
      }
    }
  }
  FillGroupOrdersToDensity(visitorCount, density, checkTarget);

  // Drops the provisional counts, or `ApplyOrder` would count each food twice.
  _result = {};
  for (const OrderGroup& group : _visitorGroups) {
    for (const OrderInfo& order : group.Orders) ApplyOrder(order);
  }
  if (checkTarget) TopUpFromGroupPools();
}

void Generator_Order::FillGroupOrdersToDensity(int visitorCount, float density, bool checkTarget) {
  // Everyone is taken to have a first food, so 10 customers at 1.25 need 13 - 10 = 3 more.
  for (int need = Math::CeilToInt(visitorCount * density) - visitorCount; need > 0;) {
    if (_visitorGroups.empty()) return Report("Can't get random group!");
    OrderGroup& group = _visitorGroups[Random::Index(_visitorGroups.size())];
    if (group.Orders.empty()) return Report("Can't get random order!");
    OrderInfo& order = group.Orders[Random::Index(group.Orders.size())];

    if (!Info_Level_Order::IsFull(order) && !group.Pool.IsEmpty()) {
      order.Foods.push_back(*PullFood(group.Pool));
      CountFood(order.Foods.back(), 1);
      --need;
    } else if (!CheckGroupState()) {
      return;
    }
    if (checkTarget && _owner.CheckTargetForFill()) return;
  }
}

// True while some group has both room and food. A full group with food left can't help a hungry
// one with an empty pool, as foods don't cross groups here.
bool Generator_Order::CheckGroupState() const {
  bool allFull = true, allEmpty = true;
  for (const OrderGroup& group : _visitorGroups) {
    const bool isFull = AreAllFull(group.Orders);
    if (!isFull && !group.Pool.IsEmpty()) return true;
    allFull = allFull && isFull;
    allEmpty = allEmpty && group.Pool.IsEmpty();
  }
  // Stopping early is worth a report only if the target was missed.
  if (!_owner.CheckTargetForComplete()) {
    Report(Format(allFull    ? "All orders is full for {0}!"
                  : allEmpty ? "All group pools is empty for {0}!"
                             : "No groups with non empty pool and not full orders for {0}!",
                  _owner.CurSubLevelId()));
  }
  return false;
}

// Leftovers of all groups are merged, so here a food may go to another group's customer. Each
// order gets one more at most.
void Generator_Order::TopUpFromGroupPools() {
  Pool_Order_Food rest;
  for (const OrderGroup& group : _visitorGroups) rest.AddRange(group.Pool.Source);
  for (OrderInfo& order : _result.Orders) {
    if (_owner.CheckTargetForFill() || rest.IsEmpty()) return;
    if (!Info_Level_Order::IsFull(order)) AddFoodToOrder(order, *PullFood(rest));
  }
}
