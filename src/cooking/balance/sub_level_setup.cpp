/*
 * Gathers a sub-level's id, balance, first target and first limit into one value, asking the grind
 * controller for a grind id and the city controller for any other.
 */
#include "cooking/balance/sub_level_setup.h"

#include <vector>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"

namespace {

// An empty list gives nullopt, so front() is not called on it.
template <class T>
std::optional<T> FirstOf(const std::vector<T>& items) {
  return items.empty() ? std::nullopt : std::optional(items.front());
}

}  // namespace

SubLevelSetup SubLevelSetup::Of(const SubLevelId& id) {
  if (id.IsGrindSubLevel()) {
    // These getters take no id: the result describes the current grind sub-level, whichever grind
    // id came in.
    const Controller_Grind& grind = *Controller_Grind::Instance();
    return {grind.CurSubLevelInfoId(), grind.CurSubLevelBalanceInfo(), FirstOf(grind.CurSubLevelInfoTargets()),
            FirstOf(grind.CurSubLevelInfoLimits())};
  }
  const Controller_City& cities = *Controller_City::Instance();
  return {cities.GetSubLevelId(id), cities.GetSubLevelBalanceInfo(id), FirstOf(cities.GetSubLevelTargets(id)),
          FirstOf(cities.GetSubLevelLimits(id))};
}
