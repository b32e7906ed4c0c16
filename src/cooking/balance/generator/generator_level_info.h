#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/balance/balanced_kitchen.h"
#include "cooking/balance/generator/finder_machine.h"
#include "cooking/balance/generator/food_finder.h"
#include "cooking/balance/generator/generation_strategy.h"
#include "cooking/balance/generator/generator_order.h"
#include "cooking/balance/generator/generator_visitors_wave.h"
#include "cooking/balance/generator/info_wanted_level_target.h"
#include "cooking/balance/sub_level_setup.h"
#include "framework/exceptions.h"

struct DishInfo;

/// The generator had to depart from the config.
struct Exception_Level_Info_Generator : WrapperException {
  explicit Exception_Level_Info_Generator(const std::string& text)
      : WrapperException("Generator_Level_Info: " + text) {}
};

/// Turns the config of a sub-level into its customers, their orders and their pace, just before it is played. The pace
/// goes to `Distributor_Auto_Balance_Data`. One for each kitchen scene.
class Generator_Level_Info {
 public:
  /// The figures that the orders were made for.
  struct Container_Level_Info {
    float Density = 0;
    int Customers = 0;
    int PlusGoal = 0;
    /// The count to show for the target of `TargetType`. Below the configured one when the kitchen cannot make that.
    int Goal = 0;
    LevelTarget::Types TargetType = LevelTarget::Types::Tips;
  };

  Generator_Level_Info() = default;
  Generator_Level_Info(const Generator_Level_Info&) = delete;

  /// For the running sub-level and kitchen.
  void TryGenerate();
  /// A null kitchen stands for the running one.
  void TryGenerate(const RegionId& regionId, const SubLevelId& subLevelId, const IBalancedKitchen* kitchen);
  void Clear();

  /// When false, the kitchen plays the sub-level's fixed orders instead.
  bool IsValid() const { return _isValid; }
  const Container_Level_Info& Info() const { return _info; }
  const SubLevelId& CurSubLevelId() const { return _subLevelId; }
  const LevelId& CurLevelId() const { return _subLevelId.LevelId(); }
  /// In the order in which the customers come.
  const std::vector<OrderInfo>& Orders() const { return Result().Orders; }
  /// Null unless the sub-level is adaptive.
  const Generator_Visitors_Wave* VisitorsWave() const { return _wave ? &*_wave : nullptr; }
  float CurSubLevelTime() const;
  bool CurSubLevelHasTimer() const;
  std::vector<std::string> GetAvailableAliasesAndFoods() const { return _foodFinder.GetAvailableFoods(_subLevelId); }
  const FoodFinder& Foods() const { return _foodFinder; }
  const Finder_Machine& Machines() const { return _machineFinder; }

  // What the orders add up to.
  float RealDensity() const { return Result().RealDensity(); }
  int CurVisitors() const { return Result().VisitorCount(); }
  int CurFoods() const { return Result().Foods; }
  int CurFunFoods() const { return Result().FunFoods; }
  int CurPrice() const { return Result().Price; }
  int CurTips() const { return Result().Tips; }
  int CurCombo() const { return Result().Combo; }
  int GetMaxPossibleCombo(int foodCount) const;

  // For the debug panel: the pool before any order was drawn, kept only behind the debug gate, and "G", "F" or "E" for
  // a group, fixed or empty one.
  const OrderedMap<std::string, int>& PreparedFoodPoolInfo() const { return _preparedFoodPoolInfo; }
  const std::string& DebugFoodPoolType() const { return _debugFoodPoolType; }

  // The rest serves the strategies and the order generator during a run.

  bool GeneratorSubLevelIsGrind() const { return _setup.Id.IsGrindSubLevel(); }
  const SubLevelBalanceInfo* GeneratorSubLevelBalanceInfo() const { return _setup.Balance; }
  Info_Wanted_Level_Target& GeneratorInfo_Wanted_Level_Target() { return _wanted; }
  const Finder_Machine& FindMachines();
  float GetPoolGroupTime() const;
  float GetPoolWithMoneyTime(int visitorsCount) const;
  int GetCustomersForDishLevel() const;
  int GetCustomersForMoneyLevel();
  int GetFoodsForCombo(int gold) const { return _orderGenerator->FoodsForCombo(gold); }
  /// Null before the first run.
  Generator_Order* OrderGenerator() { return _orderGenerator ? &*_orderGenerator : nullptr; }
  void TryRecalculatedDensity();
  void SetNewLevelTarget(int newGoal);
  OrderInfo GetRandomOrder(int foodCount);
  /// Replaces each name by the dearest that its machine makes.
  std::vector<std::string> MakeBestSource(std::vector<std::string> source);

  bool CheckTargetForFill() const;
  bool CheckTargetForComplete() const;
  bool CheckPriceForFill(int price, int tips, int combo) const { return _wanted.CheckPriceForFill(price, tips, combo); }

  // Prices are in gold, at the upgrades that the level expects.
  int CalculatePrice(const std::string& name) { return GetMenuItem(name).Price; }
  int GetFoodsPrice(const std::vector<std::string>& names);
  int GetAvgAvailablePrice();
  int GetPriceTips(int price);
  float GetTipValue();
  float GetComboLevel();
  /// Null for a food.
  const DishInfo* GetDishByAlias(const std::string& name) { return GetMenuItem(name).Dish; }
  bool IsFunDish(const std::string& name) { return GetMenuItem(name).IsFun; }
  bool CanAddFunDish() const;

 private:
  /// What is known of a name that an order may hold.
  struct MenuItem {
    int Price = 0;
    bool IsFun = false;
    const DishInfo* Dish = nullptr;
  };

  const Info_Level_Order& Result() const;
  void InitGeneratorState();
  void FindTarget();
  void InitAdaptiveValues(const SubLevelAutoBalanceInfo& settings, float denSec,
                          ILevelInfoGenerationStrategy& strategy);
  int GetAdaptiveCustomers(float comboLevel);
  void CountCustomers(ILevelInfoGenerationStrategy& strategy);
  void PrepareSource(ILevelInfoGenerationStrategy& strategy);
  void FitToPool(ILevelInfoGenerationStrategy& strategy);
  MenuItem GetMenuItem(const std::string& name);
  int GetFoodPrice(const std::string& name) const;

  bool _isValid = false;
  bool _isAdaptiveBalanceEnabled = false;
  SubLevelId _subLevelId;
  const RegionInfo* _regionInfo = nullptr;
  SubLevelSetup _setup;
  std::vector<KitchenMachine> _kitchenMachines;
  Container_Level_Info _info;
  Info_Wanted_Level_Target _wanted;
  GenerationMode _mode;
  FoodFinder _foodFinder;
  Finder_Machine _machineFinder;
  std::optional<Generator_Order> _orderGenerator;
  std::optional<Generator_Visitors_Wave> _wave;

  OrderedMap<std::string, MenuItem> _menu;
  std::optional<float> _tipValue, _comboLevel;
  OrderedMap<std::string, int> _preparedFoodPoolInfo;
  std::string _debugFoodPoolType;
};
