/*
 * Adds up the events of one attempt, keeping the counts by name in step with the running totals.
 */
#include "cooking/state/model/level_stats.h"

void LevelStats::ApplyFood(const std::string& food) {
  ++Foods[food];
  ++OrderCount;
}

// One dish is counted under two names but is still a single order.
void LevelStats::ApplyDish(const std::string& dish, const std::string& alias) {
  ++Dishes[dish];
  ++Aliases[alias];
  ++OrderCount;
}

void LevelStats::ApplyVisitor(const std::string& name) {
  ++Visitors[name];
  ++VisitorCount;
}

void LevelStats::ApplyCombo(int stage, int reward) {
  ++Combo[stage];
  ComboMoney += reward;
}

void LevelStats::ApplyBoosters(std::span<const BoosterName> boosters) {
  UsedBoosters.insert(UsedBoosters.end(), boosters.begin(), boosters.end());
}

void LevelStats::CollectBooster(BoosterName booster, int count) {
  // The check matters beyond skipping zero: `insert` takes an unsigned count, so -1 would turn
  // into a huge one.
  if (count > 0) CollectedBoosters.insert(CollectedBoosters.end(), count, booster);
}

void LevelStats::CollectBoosters(std::span<const BoosterName> boosters) {
  CollectedBoosters.insert(CollectedBoosters.end(), boosters.begin(), boosters.end());
}

// Sums the counts by name, and so doesn't depend on `VisitorCount`.
int LevelStats::TotalVisitorCount() const {
  int total = 0;
  for (const auto& [name, count] : Visitors) total += count;
  return total;
}
