/*
 * Chooses how a sub-level is generated from its target, its timer and whether it is a grind level.
 * One table pairs each combination with a GenerationMode and a strategy, so SelectMode and
 * ChooseStrategy cannot disagree. A strategy holds no results of its own: it reads the generator's
 * live figures, counts the customers, fills a pool of foods and then has Generator_Order make the
 * orders. The count must come before the pool, and the pool before the orders.
 */
#include "cooking/balance/generator/generation_strategy.h"

#include "base/math.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/config/auto_balance_info.h"
#include "framework/log/log.h"

namespace {

namespace Distributor = Distributor_Auto_Balance_Data;
using Utils_Auto_Balance::Ratio;

/// What all strategies read. Times are in seconds.
class Strategy : public ILevelInfoGenerationStrategy {
 public:
  // Both are references into the generator, so a strategy must not outlive it. Changes to the
  // customers, density or goal between two steps are seen at once by the next step.
  explicit Strategy(Generator_Level_Info& generator) : _generator(generator), _info(generator.Info()) {}

 protected:
  // Read anew on each call, because the adaptive branch publishes its level time only after the
  // customers are counted, and the pools are filled after that.
  float Time() const { return _generator.CurSubLevelTime(); }
  float FirstSpawn() const { return Utils_Auto_Balance::GetFirstSpawn(_generator.GeneratorSubLevelBalanceInfo()); }
  float Spawn() const { return Distributor::GetSpawnTime(_generator.CurSubLevelId()).Sec(); }
  float Wait() const { return Distributor::GetWaitTime(_generator.CurSubLevelId()).Sec(); }
  int CustomersFor(int foods) const { return Utils_Auto_Balance::GetVisitorCountFromDishes(foods, 0, _info.Density); }

  // This also changes the wanted target: the number of foods that the combo takes is stored there
  // before it is turned into customers.
  int CustomersForCombo() const {
    Info_Wanted_Level_Target& target = _generator.GeneratorInfo_Wanted_Level_Target();
    target.SetWantedFood(_generator.GetFoodsForCombo(target.TargetCount));
    return CustomersFor(target.GetWantedFoods());
  }

  Generator_Level_Info& _generator;
  const Generator_Level_Info::Container_Level_Info& _info;
};

/// Spreads its customers evenly over the level time.
class Strategy_Spread : public Strategy {
 public:
  using Strategy::Strategy;

  // The interval depends on the number of customers, so it can be set only once they are counted.
  TimeDelta GetSpawn(int count) override { return Utils_Auto_Balance::CalculateSpawn(Time(), FirstSpawn(), count); }
  void PrepareSource(Generator_Order& orders, int) override { orders.FillFixedPool(Time()); }
};

struct Strategy_Grind_Level final : Strategy {
  using Strategy::Strategy;

  int GetVisitorCount() override {
    // Without an interval there is no way to derive a count from the time, so the level gets no
    // customers.
    return Spawn() > 0 ? Distributor::GetVisitorCountFromTime(Time(), Spawn(), FirstSpawn()) : 0;
  }
  // This keeps FitToPool from lowering the density to what a pool holds, as no pool is filled
  // here.
  void PrepareSource(Generator_Order& orders, int) override { orders.DensityIsLimited = false; }
  void GenerateVisitors(Generator_Order& orders) override {
    orders.FillOrderForStrategy_Grind_Level(_info.Customers, _info.Density);
  }
};

struct Strategy_Money_With_Timer final : Strategy {
  using Strategy::Strategy;

  // Take 123 seconds, a first spawn at 3, an interval of 3 and a WalkTime of 10. The 120 seconds
  // left lose 0.75 * 120 / 3 = 30, the remaining 90 give 90 / 3 - 1 = 29 customers, and 29 / 10
  // rounded down takes off 2, which leaves 27.
  int GetVisitorCount() override {
    // In a rush, walking to the counter eats into the time.
    constexpr float RushSpawn = 3, WalkInRush = 0.75f;
    const float spawn = Spawn();
    float time = Time() - FirstSpawn();
    // The shorter the interval, the larger the cut: at an interval of 3 a quarter of the time
    // goes, at 1.5 half of it.
    if (spawn <= RushSpawn) time -= Ratio(WalkInRush * time, spawn);
    const int count = Math::FloorToInt(Ratio(time, spawn) - 1);
    return count - Math::FloorToInt(Ratio(count, Controller_Auto_Balance::Info().WalkTime));
  }
  void PrepareSource(Generator_Order& orders, int) override {
    constexpr float TooLateToServe = 3;
    // The last seconds do not count towards the pool, since food made then would not be served
    // before the end.
    orders.FillFixedPool(Time() - TooLateToServe);
  }
  void GenerateVisitors(Generator_Order& orders) override {
    orders.FillOrderForStrategy_Money_With_Timer(_info.Customers, _info.Density);
  }
};

struct Strategy_Money_Without_Timer final : Strategy {
  using Strategy::Strategy;

  int GetVisitorCount() override { return _generator.GetCustomersForMoneyLevel(); }
  void PrepareSource(Generator_Order& orders, int count) override {
    // The pool's time grows with the count, so FitToPool has to fill the pool again when it raises
    // the number of customers.
    orders.FillFixedPool(_generator.GetPoolWithMoneyTime(count));
  }
  void GenerateVisitors(Generator_Order& orders) override {
    orders.FillOrderForStrategy_Money_Without_Timer(_info.Customers, _info.Density);
  }
};

struct Strategy_Dishes_With_Timer final : Strategy_Spread {
  using Strategy_Spread::Strategy_Spread;

  // TryGenerate then skips FitToPool. The count stays as it is, and PostProcessing adjusts the
  // density to the pool instead.
  bool IsUsesNewPipeline() const override { return true; }
  int GetVisitorCount() override { return CustomersFor(_info.Goal + _info.PlusGoal); }
  void PostProcessing() override { _generator.TryRecalculatedDensity(); }
  void GenerateVisitors(Generator_Order& orders) override {
    orders.FillOrderForDishesStrategy(_info.Customers);
    // The pool may yield fewer foods than the goal. With a goal of 30 and 27 foods ordered, the
    // goal becomes 27; otherwise the completion check would reject the sub-level.
    if (_generator.CurFoods() < _info.Goal) _generator.SetNewLevelTarget(_generator.CurFoods());
  }
};

struct Strategy_Dishes_Without_Timer final : Strategy {
  using Strategy::Strategy;

  int GetVisitorCount() override { return _generator.GetCustomersForDishLevel(); }
  void PrepareSource(Generator_Order& orders, int count) override { orders.FillPoolForGroups(count); }
  void GenerateVisitors(Generator_Order& orders) override {
    orders.FillVisitorsByGroups(_info.Customers, _info.Density, true);
  }
};

struct Strategy_Likes_With_Timer final : Strategy_Spread {
  using Strategy_Spread::Strategy_Spread;

  bool IsUsesNewPipeline() const override { return true; }
  // Each like needs a customer of its own, so the density plays no part in the count.
  int GetVisitorCount() override { return _info.Goal + _info.PlusGoal; }
  void PostProcessing() override { _generator.TryRecalculatedDensity(); }
  void GenerateVisitors(Generator_Order& orders) override { orders.FillOrderByAliases(_info.Customers, _info.Density); }
};

struct Strategy_Likes_Without_Timer final : Strategy {
  using Strategy::Strategy;

  int GetVisitorCount() override { return _generator.GeneratorInfo_Wanted_Level_Target().GetWantedVisitors(); }
  void PrepareSource(Generator_Order& orders, int count) override { orders.FillPoolForGroups(count); }
  void GenerateVisitors(Generator_Order& orders) override {
    orders.FillVisitorsByGroups(_info.Customers, _info.Density, false);
  }
};

struct Strategy_Combo_With_Timer final : Strategy_Spread {
  using Strategy_Spread::Strategy_Spread;

  // Unlike the other spread strategies, this one stays on the older path, so FitToPool may still
  // lower its density.
  int GetVisitorCount() override { return CustomersForCombo(); }
  void GenerateVisitors(Generator_Order& orders) override { orders.FillOrderByAliases(_info.Customers, _info.Density); }
};

struct Strategy_Combo_Without_Timer final : Strategy {
  using Strategy::Strategy;

  int GetVisitorCount() override { return CustomersForCombo(); }
  void PrepareSource(Generator_Order& orders, int count) override {
    constexpr float WaitedShare = 0.2f;
    // With an interval of 5 seconds, a wait of 20 and 10 customers, the pool covers (5 + 0.2 * 20)
    // * 10 = 90 seconds.
    orders.FillFixedPool((Spawn() + WaitedShare * Wait()) * count);
  }
  void GenerateVisitors(Generator_Order& orders) override { orders.FillOrderByAliases(_info.Customers, _info.Density); }
};

// A plain function for each strategy type, so that the constexpr tables can hold its address.
template <class T>
std::unique_ptr<ILevelInfoGenerationStrategy> Make(Generator_Level_Info& generator) {
  return std::make_unique<T>(generator);
}

/// A kind of sub-level that can be generated.
struct Kind {
  LevelTarget::Types Target;
  bool HasTimer;
  GenerationMode Mode;
  std::unique_ptr<ILevelInfoGenerationStrategy> (*MakeStrategy)(Generator_Level_Info&);
};

using enum LevelTarget::Types;
using Count = GenerationMode::VisitorCount;
using Source = GenerationMode::FoodSource;
using Price = GenerationMode::PriceCalc;

// Kept out of Kinds because FindKind picks it by the grind check alone; its target and timer are
// not compared.
constexpr Kind Grind = {{}, false, {Count::FromTime, Source::Unlimited, Price::Default}, Make<Strategy_Grind_Level>};
constexpr Kind Kinds[] = {
    {Money,
     true,
     {Count::FromTimeForMoney, Source::TotalPoolForMoneyTime, Price::AddTips},
     Make<Strategy_Money_With_Timer>},
    {Dishes, true, {Count::FromDishes, Source::TotalPool, Price::Default}, Make<Strategy_Dishes_With_Timer>},
    {Likes, true, {Count::FromLikesPlusGoal, Source::TotalPool, Price::Default}, Make<Strategy_Likes_With_Timer>},
    {Combo, true, {Count::FromCombo, Source::TotalPool, Price::None, 2}, Make<Strategy_Combo_With_Timer>},
    {Money,
     false,
     {Count::FromMoney, Source::TotalPoolForVisitorSpawn, Price::AddTips},
     Make<Strategy_Money_Without_Timer>},
    {Dishes, false, {Count::FromDishes, Source::GroupPool, Price::Default}, Make<Strategy_Dishes_Without_Timer>},
    {Likes, false, {Count::FromLikes, Source::GroupPool, Price::Default}, Make<Strategy_Likes_Without_Timer>},
    {Combo,
     false,
     {Count::FromCombo, Source::TotalPoolForComboVisitorSpawn, Price::None},
     Make<Strategy_Combo_Without_Timer>},
};

// The grind check must come first, since FindTarget gives a grind level a default target, which
// says nothing about its kind. The result points into a static table and stays valid.
const Kind* FindKind(const Generator_Level_Info& generator) {
  if (generator.GeneratorSubLevelIsGrind()) return &Grind;
  for (const Kind& kind : Kinds) {
    if (kind.Target == generator.Info().TargetType && kind.HasTimer == generator.CurSubLevelHasTimer()) return &kind;
  }
  return nullptr;
}

}  // namespace

// The target and the timer must be set in the generator beforehand. On failure the mode keeps its
// earlier value, which is all Unknown after the generator's Clear.
bool GenerationMode::SelectMode(const Generator_Level_Info& generator) {
  const Kind* kind = FindKind(generator);
  if (kind) {
    *this = kind->Mode;
  } else {
    Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "Unknown level target: {0} + timer: {1}",
                          generator.Info().TargetType, generator.CurSubLevelTime());
  }
  return kind != nullptr;
}

std::unique_ptr<ILevelInfoGenerationStrategy> Chooser_Generator_Strategy::ChooseStrategy(
    Generator_Level_Info& generator) {
  const Kind* kind = FindKind(generator);
  // An unknown kind gets the base strategy, so callers need no null check; it makes no orders, and
  // the sub-level ends up invalid.
  return kind ? kind->MakeStrategy(generator) : std::make_unique<ILevelInfoGenerationStrategy>();
}
