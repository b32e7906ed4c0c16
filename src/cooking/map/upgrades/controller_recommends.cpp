/*
 * Brings the recommendation marks in line with the upgrade state. Update removes the marks it set
 * last time, builds one candidate per registered machine and marks the machines that Choose picks.
 * Choose answers with indices, so the candidates must stay parallel to _machines.
 */
#include "cooking/map/upgrades/controller_recommends.h"

#include <algorithm>
#include <climits>

#include "cooking/map/upgrades/machine.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/upgrade_info.h"

std::vector<size_t> Controller_Recommends::Choose(const std::vector<std::optional<Info_Recom_Upgrade>>& candidates,
                                                  int maxCount) {
  int earliest = INT_MAX;
  for (const auto& item : candidates) {
    if (item) earliest = std::min(earliest, item->MinLevel);
  }
  std::vector<size_t> chosen;
  for (size_t i = 0; i < candidates.size(); ++i) {
    // For minimum levels 5, 3, empty, 3 this keeps indices 1 and 3. If all candidates are empty,
    // earliest stays INT_MAX and nothing is chosen.
    if (candidates[i] && candidates[i]->MinLevel == earliest) chosen.push_back(i);
  }
  // Dereferencing is valid because only filled candidates were chosen; equal ones keep their order
  // of registration.
  std::ranges::stable_sort(chosen, [&](size_t a, size_t b) { return *candidates[a] < *candidates[b]; });
  if (static_cast<int>(chosen.size()) > maxCount) chosen.resize(maxCount);
  return chosen;
}

void Controller_Recommends::Update() {
  for (const Ref<Machine>& machine : _marked) {
    if (machine && machine->Controls) machine->Controls->SetRecommended(false);
  }
  _marked.clear();
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const RegionId& region = upgrades.CurUpgradesRegionId();
  std::vector<std::optional<Info_Recom_Upgrade>> candidates;
  for (const Ref<Machine>& machine : _machines) {
    // The slot is added before any check, so a machine skipped below leaves an empty candidate and
    // later indices still match.
    std::optional<Info_Recom_Upgrade>& item = candidates.emplace_back();
    if (!machine || upgrades.IsKitLocked(region, machine->KitType)) continue;
    const PriceInfo price = upgrades.GetUpgradePrice(region, machine->Type);
    if (price == PriceInfo::Zero() || !upgrades.IsUpgradeRecommended(region, machine->Type)) continue;
    const SubUpgradeInfo* info = upgrades.GetUpgradeRecommendedInfo(region, machine->Type);
    if (!info) continue;
    item = Info_Recom_Upgrade{machine->Type, info->RecommendedLevel, info->RecommendedPriority, price.Gold};
  }
  for (const size_t index : Choose(candidates)) {
    const Ref<Machine>& machine = _machines[index];
    if (!machine->Controls) continue;
    machine->Controls->SetRecommended(true);
    _marked.push_back(machine);
  }
}
