#pragma once

#include <memory>

#include "framework/time/time_delta.h"

class Generator_Level_Info;
class Generator_Order;

/// For one kind of target, timed or not: where the number of customers comes from, the foods, and their prices.
struct GenerationMode {
  enum class VisitorCount {
    Unknown,
    FromLikes,
    FromLikesPlusGoal,
    FromTime,
    FromTimeForMoney,
    FromDishes,
    FromMoney,
    FromCombo,
    Unlimited
  };
  enum class FoodSource {
    Unknown,
    Unlimited,
    TotalPool,
    TotalPoolForVisitorSpawn,
    TotalPoolForComboVisitorSpawn,
    TotalPoolForMoneyTime,
    GroupPool
  };
  enum class PriceCalc { Unknown, Default, AddTips, None };

  VisitorCount Visitors = VisitorCount::Unknown;
  FoodSource Source = FoodSource::Unknown;
  PriceCalc Price = PriceCalc::Unknown;
  float SpawnCoeff = 0;

  /// Logs and fails for a target that cannot be generated.
  bool SelectMode(const Generator_Level_Info& generator);
};

/// The steps of generating one kind of sub-level. This base generates nothing, and serves the unknown kinds.
class ILevelInfoGenerationStrategy {
 public:
  virtual ~ILevelInfoGenerationStrategy() = default;

  /// It settles the number of customers at once; otherwise the pool may still raise it.
  virtual bool IsUsesNewPipeline() const { return false; }
  virtual int GetVisitorCount() { return 0; }
  /// Zero leaves the interval to the auto-balance.
  virtual TimeDelta GetSpawn(int /*visitorsCount*/) { return {}; }
  virtual void PrepareSource(Generator_Order&, int /*visitorsCount*/) {}
  virtual void GenerateVisitors(Generator_Order&) {}
  virtual void PostProcessing() {}
};

namespace Chooser_Generator_Strategy {

std::unique_ptr<ILevelInfoGenerationStrategy> ChooseStrategy(Generator_Level_Info& generator);

}
