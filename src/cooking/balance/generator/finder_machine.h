#pragma once

#include <string>
#include <vector>

#include "base/function_ref.h"
#include "ids/level_id.h"

class FoodFinder;
struct KitchenMachine;
struct RegionInfo;

/// A producer of orders: a machine, or a dish that needs no cooking.
struct Info_Fry_Machine {
  std::string Name;
  std::string Kit;
  /// Seconds for one batch.
  float Time = 0;
  std::vector<std::string> Produces;
  int Portions = 1;
  /// The share of its output that may be ordered.
  float ProduceRatio = 1;
  /// The aliases that it helps to make, though they count for a slower machine.
  int Penalty = 0;
  /// The foods and aliases that count for it.
  std::vector<std::string> Foods;

  bool Makes(const std::string& food) const;
  /// Below 0 when this one comes first: the slower first.
  int CompareTo(const Info_Fry_Machine& other) const { return Time > other.Time ? -1 : Time < other.Time ? 1 : 0; }
  /// What it makes, or what counts for it, as "A; B; ".
  std::string ProducesText() const;
  std::string FoodsText() const;
  /// An entry for each order that it can fill in that time, and at least one of each kind.
  std::vector<std::string> GetProductsForTime(float time, float prodTimeCoeff) const;
};

/// Finds which of the kitchen's machines limits each thing that can be ordered.
class Finder_Machine {
 public:
  void FillMachinesInfo(const RegionInfo& region, const LevelId& levelId, const FoodFinder& foods,
                        const std::vector<KitchenMachine>& machines);
  void Clear() { _fryMachines.clear(); }

  const std::vector<Info_Fry_Machine>& GetFryMachines() const { return _fryMachines; }
  /// The one that a food or an alias counts for; or null.
  const Info_Fry_Machine* GetFryMachine(const std::string& food) const;
  Info_Fry_Machine* GetFryMachine(const std::string& food);
  /// The first of the names that count for it once they are sorted, which leaves them so; empty when none do.
  static std::string GetMachineBestFood(Info_Fry_Machine& machine,
                                        FunctionRef<bool(const std::string&, const std::string&)> comesFirst);

 private:
  void AddProducer(const RegionInfo& region, const KitchenMachine& machine);
  void AssignFood(const std::string& name, const std::string& kit);
  void AssignAlias(const std::string& name, const std::vector<std::string>& foods);

  std::vector<Info_Fry_Machine> _fryMachines;
};
