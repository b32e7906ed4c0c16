/*
 * Settles how many dishes a second a sub-level demands and adapts that figure to wins and losses.
 * The first request derives the figure from the average of earlier wins and stores it, so later
 * requests get the same answer. A loss lowers the stored figure, while a win feeds it into the
 * region's or branch's history and clears what was settled, so the next request starts from the
 * new average. Changes are followed by a save through the owner.
 */
#include "cooking/balance/controller_adaptive_auto_balance.h"

#include <algorithm>

#include "base/random.h"
#include "cooking/balance/helper_adaptive_auto_balance.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "events/level_events.h"

REGISTER_STATE_CONTROLLER(Controller_Adaptive_Auto_Balance);

namespace {

using AdaptiveAutoBalance::State_Region;

const AdaptiveAutoBalanceInfo& Info() { return Controller_Defs::Instance()->AdaptiveBalanceInfo(); }

/// Null for a sub-level whose results do not count.
const SubLevelAutoBalanceInfo* MeasuredSettings(const SubLevelId& id) {
  // Grind sub-levels are ruled out before the lookup, so both their wins and their losses leave
  // the state alone.
  return id.IsGrindSubLevel() ? nullptr : Helper_Adaptive_Auto_Balance::FindActiveSettings(id);
}

}  // namespace

bool Controller_Adaptive_Auto_Balance::IsFeatureDisabled() { return !Features::AdaptiveAutoBalance(); }

void Controller_Adaptive_Auto_Balance::PostLoad() {
  Listen(&Controller_Adaptive_Auto_Balance::OnLevelWin);
  Listen(&Controller_Adaptive_Auto_Balance::OnLevelLose);
}

// The argument is evaluated before Saved runs, so a figure settled by this call is already in the
// state when the owner saves.
float Controller_Adaptive_Auto_Balance::InitSubLevelDenSec(const SubLevelId& id) { return Saved(GetDenSec(id)); }

float Controller_Adaptive_Auto_Balance::InitSubLevelDenOrderRand(const SubLevelId& id, float denOrder) {
  Info_Levels_State<float>& offsets = _state[id].LevelsDenOrderRand;
  const float* stored = offsets.Find(id);
  // A variation of 0.1 and a density of 2 give an offset between -0.2 and 0.2. Once an offset is
  // stored, a different density no longer changes it.
  const float spread = Info().DenVariation * denOrder;
  return Saved(stored ? *stored : offsets.Set(id, Random::Range(-spread, spread)));
}

float Controller_Adaptive_Auto_Balance::InitLevelTimeLevel(const SubLevelId& id, float time) {
  Info_Levels_State<float>& times = _state[id].LevelsTime;
  const float* stored = times.Find(id);
  return Saved(stored ? *stored : times.Set(id, time));
}

float Controller_Adaptive_Auto_Balance::GetRegionDenSecAverage(const SubLevelId& id) {
  return _state[id].RegionDenSec.GetAverage(Info());
}

std::optional<float> Controller_Adaptive_Auto_Balance::SettledDenSec(const SubLevelId& id) const {
  // Uses Find where the other methods index the state, so that asking adds no region.
  const State_Region* region = _state.Find(id);
  const float* stored = region ? region->LevelsDenSec.Find(id) : nullptr;
  return stored ? std::optional(*stored) : std::nullopt;
}

float Controller_Adaptive_Auto_Balance::GetDenSec(const SubLevelId& id) {
  State_Region& region = _state[id];
  if (const float* stored = region.LevelsDenSec.Find(id)) return *stored;

  const SubLevelAutoBalanceInfo* settings = Helper_Adaptive_Auto_Balance::GetSubLevelAdaptiveAutoBalance(id);
  auto* branch = id.LevelId().IsBranchLevel() ? region.BranchDenSec.Find(id.LevelId().Branch()) : nullptr;
  // A branch with no history of its own yet falls back on the region's.
  const float base = (branch ? *branch : region.RegionDenSec).GetAverage(Info());
  // An average of 1.2 with a step size of 0.1 and two steps gives 1.4. Without settings no step is
  // added, and the result is not allowed below StartDenSec.
  const float raised = base + Info().StepSize * (settings ? settings->Steps : 0);
  return region.LevelsDenSec.Set(id, std::max(raised, Info().StartDenSec));
}

float Controller_Adaptive_Auto_Balance::Saved(float value) {
  Owner->Save();
  return value;
}

void Controller_Adaptive_Auto_Balance::OnLevelWin(const Level_Win& e) {
  const SubLevelId& id = e.SubLevel;
  const SubLevelAutoBalanceInfo* settings = MeasuredSettings(id);
  if (!settings) return;

  // Must be read before the entries are removed below, as this is the figure the player has just
  // managed.
  const float denSec = GetDenSec(id);
  State_Region& region = _state[id];
  const bool isBranch = id.LevelId().IsBranchLevel();
  // A main level with no steps asked for nothing beyond the average, so its win does not enter the
  // region's history.
  if (settings->Steps > 0 && !isBranch) region.RegionDenSec.Add(denSec, Info());
  // A branch level feeds its own branch; a main level can feed the branch named in its settings,
  // which gives that branch a history before its first level is won.
  const std::string& branch = isBranch ? id.LevelId().Branch() : settings->BranchBegin;
  if (!branch.empty()) region.BranchDenSec[branch].Add(denSec, Info());

  region.LevelsDenSec.Remove(id);
  region.LevelsDenOrderRand.Remove(id);
  region.LevelsTime.Remove(id);
  Owner->Save();
}

void Controller_Adaptive_Auto_Balance::OnLevelLose(const Level_Lose& e) {
  if (!MeasuredSettings(e.SubLevel)) return;
  const float current = GetDenSec(e.SubLevel);
  const float lowered = current - Info().StepSize;
  // The step down is taken only if it stays above StartDenSec. With a start of 1 and a step of
  // 0.1, losses take 1.25 to 1.15 and 1.05, where it stays. The random offset and the time are
  // kept for the retry.
  _state[e.SubLevel].LevelsDenSec.Set(e.SubLevel, lowered > Info().StartDenSec ? lowered : current);
  Owner->Save();
}
