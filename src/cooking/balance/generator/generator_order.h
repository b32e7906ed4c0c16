#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "cooking/balance/generator/generator_combo.h"
#include "cooking/balance/generator/pool_order_food.h"
#include "cooking/state/config/visitor_info.h"

class Generator_Level_Info;

/// The orders of a sub-level, one for each customer, and what they add up to.
struct Info_Level_Order {
  static constexpr int MaxFoods = 3;

  std::vector<OrderInfo> Orders;
  int Foods = 0, FunFoods = 0;
  /// Gold.
  int Price = 0, Tips = 0, Combo = 0;

  static bool IsFull(const OrderInfo& order) { return std::ssize(order.Foods) >= MaxFoods; }
  int VisitorCount() const { return static_cast<int>(Orders.size()); }
  bool IsAllOrdersFull() const;
  float RealDensity() const;
  void ShuffleOrders();
};

/// Builds the orders of one generation out of what the machines can make in the time.
class Generator_Order {
 public:
  explicit Generator_Order(Generator_Level_Info& owner);

  const Info_Level_Order& Result() const { return _result; }
  const Generator_Combo& Combo() const { return _combo; }
  /// The combo money that the target counts on, for so many foods.
  int RecalculateCombo(int foods) const;
  /// The fewest foods for which that reaches the gold; 0 when combos count for nothing.
  int FoodsForCombo(int gold) const;

  /// Empties the pools; the orders stay.
  void Clear();
  void FillFixedPool(float time);
  /// Customers come in groups that fill the seats, and each group may order what can be cooked while it is there.
  void FillPoolForGroups(int visitorCount);
  int GetPoolSizeForDensity() const;

  void FillVisitorsByGroups(int visitorCount, float density, bool checkTarget);
  /// For timed likes and for combos: as even a mix as the pool allows.
  void FillOrderByAliases(int customersCount, float density);
  void FillOrderForDishesStrategy(int customersCount);
  void FillOrderForStrategy_Money_With_Timer(int customersCount, float density);
  void FillOrderForStrategy_Money_Without_Timer(int customersCount, float density);
  /// Trades foods with the unused pool while the money target holds; orders already close to it stay as they are.
  void TryFixOrdersForDensityWithTarget(float wantedDensity);
  void FillOrderForStrategy_Grind_Level(int count, float density);
  /// The sizes of a grind level's orders: one food for each customer, and the rest of the density spread at random.
  static std::vector<int> GetOrderCountList(int count, float density);

  /// The pool's size caps the density.
  bool DensityIsLimited = true;
  Pool_Order_Food GroupPool;
  Pool_Order_Food FixedFoodsPool;

 private:
  enum class Pull { AtRandom, FromFront };

  /// Customers who sit together.
  struct OrderGroup {
    int Size = 0;
    Pool_Order_Food Pool;
    std::vector<OrderInfo> Orders;
  };

  Pool_Order_Food ProductsForTime(float time);
  /// Passes over a fun dish when there are enough of those.
  std::optional<std::string> PullFood(Pool_Order_Food& pool, Pull pull = Pull::AtRandom);
  OrderInfo& RandomOrder();
  void CountFood(const std::string& food, int change);
  void ApplyOrder(const OrderInfo& order);
  void AddFoodToOrder(OrderInfo& order, std::string food);
  /// Runs a change to an order, and keeps the price and the tips in step with it.
  void Reprice(OrderInfo& order, FunctionRef<void()> change);

  void FillOrder(int count, Pool_Order_Food& pool, Pull pull = Pull::AtRandom);
  void FillUntil(Pool_Order_Food& pool, Pull pull, FunctionRef<bool()> isDone);
  void FillToDensity(float density, Pull pull);
  void FillToTarget(Pool_Order_Food& pool);
  void FillGroupOrdersToDensity(int visitorCount, float density, bool checkTarget);
  bool CheckGroupState() const;
  void TopUpFromGroupPools();

  // The corrections of a money level, in order_correction.cpp.
  void TryFixOrdersForTarget();
  bool TryRemoveLastFood();
  bool TryFixOrdersForTargetWithBetterSource(Pool_Order_Food& source, bool onlyDishes);
  int FindBetterFood(const Pool_Order_Food& source, const std::string& food);
  bool IsUsedFoodsPricesValid(const Pool_Order_Food& used, const std::string* excluded = nullptr);
  void ReCreateOrders(Pool_Order_Food used);

  Generator_Level_Info& _owner;
  Generator_Combo _combo;
  Info_Level_Order _result;
  std::vector<OrderGroup> _visitorGroups;
  /// Taken out of the orders to lower their price.
  std::vector<std::string> _removedFoods;
};
