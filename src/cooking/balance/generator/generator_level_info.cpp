/*
 * Generates the orders of one sub-level and keeps the state that the strategies and the order
 * generator share. TryGenerate clears the old state, reads the target, foods and machines, and
 * picks a strategy. It then takes one of two paths: the adaptive or new pipeline fixes the
 * customers first and shapes the pace or density around them, while the older path may still raise
 * their number after seeing the pool. Pace and level time are published through
 * Distributor_Auto_Balance_Data, where the strategies read them back, so each value must be set
 * there before the step that needs it.
 */
#include "cooking/balance/generator/generator_level_info.h"

#include <algorithm>

#include "base/console.h"
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/controller_independent_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/helper_adaptive_auto_balance.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/flow/controller_level.h"
#include "framework/log/log.h"

namespace Adaptive = Helper_Adaptive_Auto_Balance;
namespace Distributor = Distributor_Auto_Balance_Data;
using enum LevelTarget::Types;

void Generator_Level_Info::TryGenerate() {
  const Controller_Level& level = *Controller_Level::Instance();
  TryGenerate(level.CurRegionId(), level.CurSubLevelId(), nullptr);
}

// The result is valid only if orders were made and they meet the target. When auto-balance is off
// for the sub-level, it stops early with no orders and an invalid state.
void Generator_Level_Info::TryGenerate(const RegionId& regionId, const SubLevelId& subLevelId,
                                       const IBalancedKitchen* kitchen) {
  Clear();
  _isValid = false;
  _subLevelId = subLevelId;
  _regionInfo = Controller_City::Instance()->GetRegion(regionId);
  InitGeneratorState();
  if (!Distributor::IsEnabledForSubLevel(subLevelId))
    return Console::Info(Format("AutoBalance is disabled for {0}", subLevelId));

  // The order matters from here on: FindTarget needs the timer that InitGeneratorState published,
  // and both the mode and the strategy are chosen by the target it finds.
  FindTarget();
  _foodFinder.Init(_regionInfo, CurLevelId());
  const bool hasMode = _mode.SelectMode(*this);
  _orderGenerator.emplace(*this);
  if (!kitchen) kitchen = IBalancedKitchen::Current();
  if (kitchen) _kitchenMachines = kitchen->DescribeMachines();
  const auto strategy = Chooser_Generator_Strategy::ChooseStrategy(*this);

  const float denSec = Controller_Adaptive_Auto_Balance::Instance()->InitSubLevelDenSec(subLevelId);
  const SubLevelAutoBalanceInfo* adaptive = Adaptive::FindActiveSettings(subLevelId);
  // A grind level is exempt, as its customers come from the time and it has no target to check.
  const bool canFill = GeneratorSubLevelIsGrind() || (!_foodFinder.UnlockedFoods().empty() && _wanted.CheckTarget());
  if (adaptive || strategy->IsUsesNewPipeline()) {
    adaptive ? InitAdaptiveValues(*adaptive, denSec, *strategy) : CountCustomers(*strategy);
    PrepareSource(*strategy);
    // The density may change here, so this must follow the filling of the pool and precede the
    // making of orders.
    strategy->PostProcessing();
    strategy->GenerateVisitors(*_orderGenerator);
  } else if (hasMode && canFill) {
    CountCustomers(*strategy);
    PrepareSource(*strategy);
    // The older path may fill the pool twice: once for the first count, and again if the density
    // that the kitchen allows calls for more customers.
    FitToPool(*strategy);
    strategy->GenerateVisitors(*_orderGenerator);
  }

  _isValid = !Orders().empty() && CheckTargetForComplete();
  if (!_isValid) {
    Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "SubLevel is invalid - {0}-{1} {2}",
                          CurLevelId().CityIndex() + 1, subLevelId.SubLevelIndex() + 1, subLevelId);
  }
}

void Generator_Level_Info::Clear() {
  _mode = {};
  _orderGenerator.reset();
  _machineFinder.Clear();
  _kitchenMachines.clear();
  _wanted.Clear();
  _tipValue = _comboLevel = std::nullopt;
  _foodFinder.Clear();
  _menu.Clear();
  _wave.reset();
  _isAdaptiveBalanceEnabled = false;
}

// The static empty order keeps the returned reference valid when nothing has been generated.
const Info_Level_Order& Generator_Level_Info::Result() const {
  static const Info_Level_Order none;
  return _orderGenerator ? _orderGenerator->Result() : none;
}

float Generator_Level_Info::CurSubLevelTime() const { return Distributor::Current().Time; }
bool Generator_Level_Info::CurSubLevelHasTimer() const { return Distributor::Current().HasTime; }

int Generator_Level_Info::GetMaxPossibleCombo(int foodCount) const {
  return _orderGenerator ? _orderGenerator->Combo().CalculateMaxPossibleCombo(foodCount) : 0;
}

void Generator_Level_Info::InitGeneratorState() {
  Distributor::InitLevelContext(_subLevelId);
  _setup = SubLevelSetup::Of(_subLevelId);
  _info.PlusGoal = Distributor::GetPlusGoal(_subLevelId);
  _info.Density = Distributor::GetDensity(_subLevelId);
  // The whole struct is replaced, so the DenSec and Steps of the sub-level before fall back to 0.
  // Only the adaptive branch fills them again.
  Distributor::Current() = {.Time = _setup.Balance ? _setup.Balance->Timer.Sec() : 0,
                            .HasTime = Controller_City::Instance()->IsSubLevelHasTimer(_subLevelId)};
}

void Generator_Level_Info::FindTarget() {
  // A grind level is judged by its steps, not by its orders.
  const LevelTarget target = _setup.Target && !GeneratorSubLevelIsGrind() ? *_setup.Target : LevelTarget();
  _info.Goal = target.Count;
  _info.TargetType = target.Type;
  _wanted.Init(_subLevelId, target, !CurSubLevelHasTimer(), _info.PlusGoal);
}

// The adaptive branch

void Generator_Level_Info::InitAdaptiveValues(const SubLevelAutoBalanceInfo& settings, float denSec,
                                              ILevelInfoGenerationStrategy& strategy) {
  // The flag changes how long GetPoolGroupTime and GetPoolWithMoneyTime let the pools run, so it
  // must be set before PrepareSource.
  _isAdaptiveBalanceEnabled = true;
  Controller_Adaptive_Auto_Balance& history = *Controller_Adaptive_Auto_Balance::Instance();
  const AdaptiveAutoBalanceInfo& constants = Controller_Defs::Instance()->AdaptiveBalanceInfo();
  Distributor::Published& published = Distributor::Current();

  // A timed level aims one step below the region's average, an untimed one at its own denSec, and
  // neither goes below StartDenSec. An average of 0.5 with a step of 0.05 gives 0.45, or 0.48 if
  // that is the start value.
  const float meanDenSec =
      std::max(published.HasTime ? history.GetRegionDenSecAverage(_subLevelId) - constants.StepSize : denSec,
               constants.StartDenSec);
  _info.Density = Adaptive::GetDenOrder(settings, _subLevelId, meanDenSec);
  // Each figure builds on the one before: the interval on the density, the wait on the interval.
  float spawn = Adaptive::GetSpawn(settings, meanDenSec, _info.Density);
  float wait = Adaptive::GetWait(settings, spawn);
  const float comboLevel = Adaptive::GetComboLevel(settings, _info.TargetType, meanDenSec);
  const int tipsLevel = Adaptive::GetTipsLevel(_info.TargetType, comboLevel);
  const float firstSpawn = Utils_Auto_Balance::GetFirstSpawn(_setup.Balance);

  // Counting the customers reads the tips level, which must not be that of the sub-level before.
  Distributor::SetAdaptiveBalanceData(_info.Density, comboLevel, tipsLevel, spawn, wait);
  // A grind level takes its count from the time and interval published so far. For the others the
  // count comes first, and a timed level gets its length from it below.
  _info.Customers = GeneratorSubLevelIsGrind() ? strategy.GetVisitorCount() : GetAdaptiveCustomers(comboLevel);
  if (published.HasTime)
    published.Time = history.InitLevelTimeLevel(_subLevelId, Adaptive::GetTime(spawn, _info.Customers, firstSpawn));
  Adaptive::TryRecalculateSpawnAndWait(settings, _info.Customers, spawn, wait);
  if (_info.TargetType == Likes) Adaptive::RecalculateLikeWait(_info.Density, wait);

  published.DenSec = denSec;
  published.Steps = settings.Steps;
  // Published a second time, because the interval and the wait may have been recalculated for the
  // final number of customers. The pools read these values.
  Distributor::SetAdaptiveBalanceData(_info.Density, comboLevel, tipsLevel, spawn, wait);
  if (GeneratorSubLevelIsGrind()) return;

  // The wave needs the final count and interval, and on a timed level it is then fitted to the
  // published time. Its last argument is true after exactly one loss, not after two.
  _wave.emplace(settings, denSec, _info.Density, _subLevelId);
  _wave->InitWave(_info.Customers, spawn,
                  Controller_Independent_Auto_Balance::Instance()->GetLoseCount(_subLevelId) == 1);
  if (published.HasTime) _wave->WaveNormalization(published.Time, firstSpawn);
}

// The wanted target is set anew before the switch, because the cases read their type and count
// from it. Likes fall to the default, with one customer for each.
int Generator_Level_Info::GetAdaptiveCustomers(float comboLevel) {
  if (!_setup.Target) return 0;
  _wanted.ReInitTarget(*_setup.Target);
  switch (_wanted.TargetType) {
    case Combo:
      return Adaptive::GetVisitorCountForComboLevel(_wanted, CurLevelId().RegionId(), _info.Density, comboLevel);
    case Dishes: return Adaptive::GetVisitorCountForDishesLevel(_wanted.TargetCount, _info.Density);
    case Money:
      return Adaptive::GetVisitorCountForMoneyLevel(CurLevelId(), _wanted.TargetCount, _info.Density,
                                                    GetAvgAvailablePrice(), GetTipValue());
    default: return _wanted.TargetCount;
  }
}

// Customers and pools

void Generator_Level_Info::CountCustomers(ILevelInfoGenerationStrategy& strategy) {
  // The count is stored before the interval is asked for, since the spread strategies divide the
  // level time by it.
  _info.Customers = strategy.GetVisitorCount();
  Distributor::SetCalculatedSpawn(_subLevelId, strategy.GetSpawn(_info.Customers));
}

void Generator_Level_Info::PrepareSource(ILevelInfoGenerationStrategy& strategy) {
  strategy.PrepareSource(*_orderGenerator, _info.Customers);
  const Pool_Order_Food &group = _orderGenerator->GroupPool, &fixed = _orderGenerator->FixedFoodsPool;
  // Only the testers' panel shows it.
  _preparedFoodPoolInfo = Configs::Current().EnableDebugGUI ? (group.IsEmpty() ? fixed : group).AliasSplit()
                                                            : OrderedMap<std::string, int>();
  // The group pool takes precedence here, as it does in the split above.
  _debugFoodPoolType = !group.IsEmpty() ? "G" : !fixed.IsEmpty() ? "F" : "E";
}

/// A slow kitchen lowers the density, and more customers make up for it.
void Generator_Level_Info::FitToPool(ILevelInfoGenerationStrategy& strategy) {
  _info.Density = Distributor::GetDensity(_subLevelId);
  if (_orderGenerator->DensityIsLimited && _info.Customers >= 1) {
    // A pool of 30 and 20 customers allow a density of 1.5, so a planned 2 drops to 1.5. The pool
    // alone cannot push the density below 1.
    const float possible = static_cast<float>(_orderGenerator->GetPoolSizeForDensity()) / _info.Customers;
    _info.Density = std::min(_info.Density, std::max(possible, 1.f));
  }
  if (GeneratorSubLevelIsGrind()) _wanted.SetWantedVisitors(_info.Customers);

  using Count = GenerationMode::VisitorCount;
  // Only untimed dish and money levels are counted again. If 40 dishes are wanted, a density cut
  // from 2 to 1.5 raises the need from about 20 customers to about 27. The count is not lowered
  // here.
  int needed = _info.Customers;
  if (_mode.Visitors == Count::FromDishes && _mode.Source == GenerationMode::FoodSource::GroupPool)
    needed = GetCustomersForDishLevel();
  if (_mode.Visitors == Count::FromMoney) needed = GetCustomersForMoneyLevel();
  if (needed <= _info.Customers) return;

  _info.Customers = needed;
  // The first pool was filled for fewer customers, so it is dropped before the new filling. The
  // interval needs no update, as these two kinds leave it to the auto-balance.
  _orderGenerator->Clear();
  strategy.PrepareSource(*_orderGenerator, needed);
}

// The list is rebuilt on each call from the machines stored by TryGenerate, so pointers from an
// earlier GetFryMachine must not be kept across it.
const Finder_Machine& Generator_Level_Info::FindMachines() {
  if (_regionInfo) _machineFinder.FillMachinesInfo(*_regionInfo, CurLevelId(), _foodFinder, _kitchenMachines);
  return _machineFinder;
}

// With an interval of 5 seconds and a wait of 20, a group gets 4 * 5 + 0.5 * 20 = 30 seconds. In
// an adaptive level that does not count likes, the full wait counts, which gives 40.
float Generator_Level_Info::GetPoolGroupTime() const {
  const float waitedShare = _isAdaptiveBalanceEnabled && _info.TargetType != Likes ? 1 : 0.5f;
  return 4 * Distributor::GetSpawnTime(_subLevelId).Sec() + waitedShare * Distributor::GetWaitTime(_subLevelId).Sec();
}

// Ten customers at an interval of 5 seconds give 50, plus one more interval, 55 in all. In an
// adaptive level the wait is added in place of that interval.
float Generator_Level_Info::GetPoolWithMoneyTime(int visitorsCount) const {
  const float spawn = Distributor::GetSpawnTime(_subLevelId).Sec();
  return spawn * visitorsCount + (_isAdaptiveBalanceEnabled ? Distributor::GetWaitTime(_subLevelId).Sec() : spawn);
}

int Generator_Level_Info::GetCustomersForDishLevel() const {
  return Utils_Auto_Balance::GetVisitorCountFromDishes(_wanted.GetWantedFoods(), _info.PlusGoal, _info.Density);
}

// The density is read from _info, so after FitToPool lowers it the same call can return a larger
// number.
int Generator_Level_Info::GetCustomersForMoneyLevel() {
  return Utils_Auto_Balance::GetVisitorCountFromMoney(
      _info.Density, GetAvgAvailablePrice(), _wanted.GetWantedPriceWithoutCombo(_setup.Balance->Combo), GetTipValue(),
      CurLevelId(), _mode.Price == GenerationMode::PriceCalc::AddTips);
}

// Reads the fixed pool, so it has to run after PrepareSource has filled it.
void Generator_Level_Info::TryRecalculatedDensity() {
  _info.Density = _orderGenerator->FixedFoodsPool.GetRecalculatedDensity(_info.Density, _info.Customers);
}

void Generator_Level_Info::SetNewLevelTarget(int newGoal) {
  if (newGoal == _info.Goal) return;
  Log::TraceException(
      Exception_Level_Info_Generator(Format("Level goal recalculated\nLevel target: {0}\nOld goal: {1}\nNew goal: {2}",
                                            _info.TargetType, _info.Goal, newGoal)));
  // The goal is kept in three places, and all of them must change together: here, in the wanted
  // target and in the level context.
  _info.Goal = newGoal;
  // Judged by the old count, the orders that were just saved would be thrown away.
  _wanted.TargetCount = newGoal;
  Distributor::SetLevelContextTargetGoal(newGoal);
}

// Picks

OrderInfo Generator_Level_Info::GetRandomOrder(int foodCount) {
  const auto isFun = [this](const std::string& name) { return IsFunDish(name); };
  // Fun dishes are avoided only if something else can be drawn. If all the choices were fun, the
  // loop below would reject every draw and not end.
  const bool avoidFun = !CanAddFunDish() && !std::ranges::all_of(GetAvailableAliasesAndFoods(), isFun);
  OrderInfo order;
  while (std::ssize(order.Foods) < foodCount && !CheckTargetForFill()) {
    std::string food = _foodFinder.GetRandomFood();
    if (food.empty()) {
      Log::TraceError(Tag_Cooking_Log::AutoBalance, "No food/alias to get!");
      break;
    }
    // A rejected draw adds nothing, so the loop simply draws again until the order is full or the
    // target is met.
    if (!avoidFun || !isFun(food)) order.Foods.push_back(std::move(food));
  }
  return order;
}

// Each name is replaced by the dearest one that counts for the same machine. If a machine has A at
// 10 and B at 15, the source A, B, C becomes B, B, C when C has no machine. Before FindMachines
// has run there are no machines, and the source comes back unchanged.
std::vector<std::string> Generator_Level_Info::MakeBestSource(std::vector<std::string> source) {
  const auto dearer = [this](const std::string& a, const std::string& b) {
    return CalculatePrice(a) > CalculatePrice(b);
  };
  for (std::string& name : source) {
    if (Info_Fry_Machine* machine = _machineFinder.GetFryMachine(name))
      name = Finder_Machine::GetMachineBestFood(*machine, dearer);
  }
  return source;
}

bool Generator_Level_Info::CheckTargetForFill() const {
  return _wanted.CheckTargetForFill(CurFoods(), CurVisitors(), CurPrice(), CurTips(), CurCombo());
}

// Likes and dishes are judged by the number of foods alone: a target of 20 fails with 19 and
// passes with 20. Other targets count as complete under the same test that stops the filling.
bool Generator_Level_Info::CheckTargetForComplete() const {
  const bool countsFoods = _wanted.TargetType == Likes || _wanted.TargetType == Dishes;
  return countsFoods ? CurFoods() >= _wanted.TargetCount : CheckTargetForFill();
}
