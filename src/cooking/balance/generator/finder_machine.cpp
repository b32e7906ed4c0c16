/*
 * Assigns each cooked food and alias that can be ordered to the one producer that limits it, and
 * works out how many orders a producer can fill in a given time. FillMachinesInfo rebuilds the
 * list in a fixed order: machines first, then foods, then aliases, because the later steps search
 * the producers that the first one added. An alias that needs several machines counts for the
 * slowest, and the others take a penalty that shrinks the share of their own foods.
 * GetProductsForTime turns these figures into a list of names.
 */
#include "cooking/balance/generator/finder_machine.h"

#include <algorithm>
#include <utility>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/balanced_kitchen.h"
#include "cooking/balance/generator/food_finder.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "framework/log/log.h"

namespace {

// A machine tied to one upgrade level counts only when that is the level expected here for its
// type. The kit lock is asked last, after the cheaper checks on the machine itself.
bool IsInPlay(const KitchenMachine& machine, const LevelId& levelId) {
  if (machine.AutoBalanceIgnore) return false;
  if (!machine.ForAllUpgradeLevels &&
      machine.UpgradeLevel != Handler_Level::GetExpectedUpgradeLevel(levelId, machine.Type))
    return false;
  return !Controller_Upgrades::Instance()->IsKitLocked(levelId, machine.KitType);
}

// The sources are tried in turn, each only when those before it gave nothing: the named products,
// the foods of the placers, the cooking dish, and last the foods of the kit. The result can still
// be empty, and AddProducer then skips the machine.
std::vector<std::string> ProductsOf(const KitchenMachine& machine) {
  std::vector<std::string> products = machine.Produces;
  std::erase(products, "");
  if (!products.empty()) return products;

  const auto fried = [](const std::string& food) { return Controller_Cooking::Instance()->FindFoodFryResult(food); };
  if (machine.HasCookingPart || machine.PlacersFry) {
    for (const std::string& food : machine.PlacerFoods) products.push_back(machine.PlacersFry ? fried(food) : food);
  }
  if (products.empty() && !machine.CookingDishFood.empty()) products.push_back(fried(machine.CookingDishFood));
  if (products.empty()) products = machine.KitFoods;
  return products;
}

// Layers nest, so the search goes down through them. One food that is itself made of other foods,
// at any depth, is enough to make the dish depend on machines.
bool HasCookedLayer(const RegionInfo& region, const std::vector<std::shared_ptr<DishLayerInfo>>& layers) {
  return std::ranges::any_of(layers, [&](const auto& layer) {
    const FoodInfo* food = region.Foods.Find(layer->Food);
    return (food && !food->Foods.empty()) || HasCookedLayer(region, layer->Layers);
  });
}

}  // namespace

bool Info_Fry_Machine::Makes(const std::string& food) const { return std::ranges::count(Produces, food) > 0; }

namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text.append(name).append("; ");
  return text;
}

}  // namespace

std::string Info_Fry_Machine::ProducesText() const { return Listed(Produces); }
std::string Info_Fry_Machine::FoodsText() const { return Listed(Foods); }

// With 60 seconds, a Time of 9, a coefficient of 1 and 2 portions, maxCount is 12. A ProduceRatio
// of 0.5 leaves 6, and two foods with a Penalty of 1 share it as 6 / 3, so each food is entered
// twice.
std::vector<std::string> Info_Fry_Machine::GetProductsForTime(float time, float prodTimeCoeff) const {
  if (Foods.empty()) return {};
  const int maxCount = Math::FloorToInt(Utils_Auto_Balance::Ratio(time, Time + prodTimeCoeff) * Portions);
  const int realCount = std::max(Math::CeilToInt(ProduceRatio * maxCount), 0);
  const int each = std::max(realCount / (static_cast<int>(Foods.size()) + Penalty), 1);

  std::vector<std::string> products;
  for (const std::string& food : Foods) products.insert(products.end(), each, food);
  // The minimum of one per food can exceed a reduced output: three foods with a realCount of 1
  // give three names, cut at random to one. At a ratio of 1 nothing is cut, so each food keeps its
  // entry.
  if (!Math::Approximately(ProduceRatio, 1)) {
    while (std::ssize(products) > realCount) products.erase(products.begin() + Random::Index(products.size()));
  }
  return products;
}

void Finder_Machine::FillMachinesInfo(const RegionInfo& region, const LevelId& levelId, const FoodFinder& foods,
                                      const std::vector<KitchenMachine>& machines) {
  Clear();
  for (const KitchenMachine& machine : machines) {
    if (IsInPlay(machine, levelId)) AddProducer(region, machine);
  }
  for (const std::string& name : foods.Foods()) {
    const FoodInfo& food = region.Foods.At(name);
    // A food that is not made of others gets no producer here, so it does not slow any machine
    // down.
    if (!food.Foods.empty()) AssignFood(name, food.Kit);
  }
  for (const auto& [dish, aliases] : foods.Dishes()) {
    if (HasCookedLayer(region, region.Dishes.At(dish).Layers)) {
      for (const std::string& alias : aliases) AssignAlias(alias, region.Aliases.At(alias).Foods);
    } else {
      // Nothing in this dish is cooked, so it becomes its own producer. Its Time stays 0, which
      // leaves the coefficient in GetProductsForTime as the only limit on its pace.
      _fryMachines.push_back({.Name = dish, .Produces = {dish}, .Foods = aliases});
    }
  }
}

const Info_Fry_Machine* Finder_Machine::GetFryMachine(const std::string& food) const {
  for (const Info_Fry_Machine& machine : _fryMachines) {
    if (std::ranges::count(machine.Foods, food) > 0) return &machine;
  }
  return nullptr;
}

Info_Fry_Machine* Finder_Machine::GetFryMachine(const std::string& food) {
  return const_cast<Info_Fry_Machine*>(std::as_const(*this).GetFryMachine(food));
}

std::string Finder_Machine::GetMachineBestFood(Info_Fry_Machine& machine,
                                               FunctionRef<bool(const std::string&, const std::string&)> comesFirst) {
  if (machine.Foods.empty()) return {};
  // Stable, so that names that compare alike keep the order in which they were given to it.
  std::ranges::stable_sort(machine.Foods, [&](const std::string& a, const std::string& b) { return comesFirst(a, b); });
  return machine.Foods.front();
}

void Finder_Machine::AddProducer(const RegionInfo& region, const KitchenMachine& machine) {
  const std::vector<std::string> products = ProductsOf(machine);
  if (products.empty()) return;

  const auto namesake = std::ranges::find(_fryMachines, machine.Name, &Info_Fry_Machine::Name);
  // Machines of one name act as a single producer. Only the products are merged; the time,
  // portions and ratio of the first one stand.
  if (namesake != _fryMachines.end()) {
    namesake->Produces.insert(namesake->Produces.end(), products.begin(), products.end());
    return;
  }
  const MachineInfo* info = region.Machines.Find(machine.Type);
  const bool hasLevel = info && machine.UpgradeLevel >= 0 && machine.UpgradeLevel < std::ssize(info->Levels);
  const TimeDelta time = hasLevel ? info->Levels[machine.UpgradeLevel].Time : TimeDelta();
  // Without a MachineInfo the ratio is 0, so GetProductsForTime returns no names for this
  // producer.
  _fryMachines.push_back({machine.Name, machine.KitType,
                          Controller_Level::Instance()->MachineTimeBoosterDecorator(time).Sec(), products,
                          machine.Portions, info ? info->ProduceRatio : 0});
}

// A producer that makes the food wins over one that merely shares its kit; in both searches the
// first in the list is taken.
void Finder_Machine::AssignFood(const std::string& name, const std::string& kit) {
  auto machine = std::ranges::find_if(_fryMachines, [&](const Info_Fry_Machine& each) { return each.Makes(name); });
  if (machine == _fryMachines.end()) machine = std::ranges::find(_fryMachines, kit, &Info_Fry_Machine::Kit);
  if (machine == _fryMachines.end())
    return Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "Frying food {0} is not associated with machine!", name);
  machine->Foods.push_back(name);
}

// A machine is listed once for each of the alias's foods that it makes, so one that makes two of
// them takes a Penalty of 2. The pointers stay valid because nothing is added to _fryMachines
// here.
void Finder_Machine::AssignAlias(const std::string& name, const std::vector<std::string>& foods) {
  std::vector<Info_Fry_Machine*> involved;
  for (Info_Fry_Machine& machine : _fryMachines) {
    for (const std::string& food : foods) {
      if (machine.Makes(food)) involved.push_back(&machine);
    }
  }
  if (involved.empty())
    return Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "Frying dish {0} is not associated with machine!", name);

  // For machines of 5, 12 and 7 seconds the alias goes to the one of 12, and the other two are
  // penalized. Equal times keep the order of the list.
  std::ranges::stable_sort(involved,
                           [](const Info_Fry_Machine* a, const Info_Fry_Machine* b) { return a->CompareTo(*b) < 0; });
  Info_Fry_Machine* slowest = involved.front();
  slowest->Foods.push_back(name);
  for (Info_Fry_Machine* machine : involved) {
    if (machine != slowest) ++machine->Penalty;
  }
}
