#pragma once

#include <string>
#include <vector>

#include "cooking/state/model/provided.h"

class Generator_Level_Info;

/// One machine object of a kitchen scene, as far as the generator cares.
struct KitchenMachine {
  /// Its scene object's name; objects of one name count as one machine.
  std::string Name;
  std::string Type;
  std::string KitType;
  int UpgradeLevel = 0;
  bool ForAllUpgradeLevels = false;
  bool AutoBalanceIgnore = false;
  int Portions = 1;
  std::vector<std::string> Produces;

  // Without `Produces`, these tell what it makes.
  /// The foods of its placers; only those under its dish-cooking part when it has one.
  std::vector<std::string> PlacerFoods;
  /// It has a cooking placer or a dish-cooking part.
  bool HasCookingPart = false;
  /// The first place of its first placer is a frying place.
  bool PlacersFry = false;
  /// The food of its dish cooking place, if any.
  std::string CookingDishFood;
  /// When none of the above tells, the cooked foods of its kit: most of our machines cook through parts of their
  /// own rather than through placers.
  std::vector<std::string> KitFoods;
};

/// The running kitchen, as the auto-balance sees it. Deriving from this is all that the kitchen's starter has to do.
class IBalancedKitchen : public Provided<IBalancedKitchen> {
 public:
  /// Every variant, shown or not.
  virtual std::vector<KitchenMachine> DescribeMachines() const = 0;
  virtual const Generator_Level_Info& LevelInfoGenerator() const = 0;

 protected:
  ~IBalancedKitchen() = default;
};
