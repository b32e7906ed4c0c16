/*
 * Gives the kitchen one place to ask for balance values, whichever balance supplies them. Each
 * getter asks `IsAdaptiveAutoBalanceEnabled` and returns either the numbers left by
 * `SetAdaptiveBalanceData` or those of the classic controller. The adaptive numbers are one shared
 * set, not kept by sub-level, so they must be set before the getters are asked about an adaptive
 * sub-level.
 */
#include "cooking/balance/distributor_auto_balance_data.h"

#include "base/singleton.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/controller_independent_auto_balance.h"
#include "cooking/balance/helper_adaptive_auto_balance.h"

namespace Distributor_Auto_Balance_Data {
namespace {

/// The values of the last adaptive sub-level, and the last decision whether to use them.
struct AdaptiveData {
  float DenOrder = 0, ComboLevel = 0;
  int TipsLevel = 0;
  TimeDelta Spawn, Wait;

  SubLevelId DecidedFor;
  bool IsEnabled = false;
  bool IsForcedOff = false;
};

AdaptiveData& Adaptive() { return Global<AdaptiveData>(); }
Controller_Auto_Balance& Classic() { return *Controller_Auto_Balance::Instance(); }

}  // namespace

Published& Current() { return Global<Published>(); }
// Returned by reference so that callers can switch it as well as read it.
bool& IsForceDisableAdaptiveBalance() { return Adaptive().IsForcedOff; }
bool IsEnabledForSubLevel(const SubLevelId& id) { return Classic().IsEnabledForSubLevel(id); }

bool IsAdaptiveAutoBalanceEnabled(const SubLevelId& id) {
  AdaptiveData& data = Adaptive();
  // Tested ahead of the stored decision, so the switch works at once and leaves that decision
  // intact for when it is lifted.
  if (data.IsForcedOff) return false;
  // Decided once for each change of id. Settings that change while the same id keeps being asked
  // about are not noticed until another id comes in between.
  if (id != data.DecidedFor) {
    data.IsEnabled = Helper_Adaptive_Auto_Balance::FindActiveSettings(id) && IsEnabledForSubLevel(id);
    data.DecidedFor = id;
  }
  return data.IsEnabled;
}

// `spawn` and `wait` are in seconds. The values aren't tied to an id, so a new adaptive sub-level
// sees the previous ones until this is called again.
void SetAdaptiveBalanceData(float denOrder, float comboLevel, int tipsLevel, float spawn, float wait) {
  AdaptiveData& data = Adaptive();
  data.DenOrder = denOrder;
  data.ComboLevel = comboLevel;
  data.TipsLevel = tipsLevel;
  data.Spawn.SetSec(spawn);
  data.Wait.SetSec(wait);
}

float GetDensity(const SubLevelId& id) {
  return IsAdaptiveAutoBalanceEnabled(id) ? Adaptive().DenOrder : Classic().GetDensity(id);
}

float GetComboLevel(const SubLevelId& id) {
  return IsAdaptiveAutoBalanceEnabled(id) ? Adaptive().ComboLevel : Classic().GetComboLevel(id);
}

TimeDelta GetSpawnTime(const SubLevelId& id) {
  return IsAdaptiveAutoBalanceEnabled(id) ? Adaptive().Spawn : Classic().GetSpawnTime(id);
}

TimeDelta GetWaitTime(const SubLevelId& id) {
  return IsAdaptiveAutoBalanceEnabled(id) ? Adaptive().Wait : Classic().GetWaitTime(id);
}

int GetTipsLevel(const SubLevelId& id) {
  return IsAdaptiveAutoBalanceEnabled(id) ? Adaptive().TipsLevel : Classic().GetTipsLevel(id);
}

// The adaptive balance has no plus goal and no fixed combo, so both are 0 under it.
int GetPlusGoal(const SubLevelId& id) { return IsAdaptiveAutoBalanceEnabled(id) ? 0 : Classic().GetPlusGoal(id); }
int GetFixedCombo(const SubLevelId& id) { return IsAdaptiveAutoBalanceEnabled(id) ? 0 : Classic().GetFixedCombo(id); }

// This call and the two below reach the classic controller even while the adaptive balance is on.
void InitLevelContext(const SubLevelId& id) { Classic().InitLevelContext(id); }
void SetLevelContextTargetGoal(int newTargetGoal) { Classic().SetLevelContextTargetGoal(newTargetGoal); }
void SetCalculatedSpawn(const SubLevelId& id, TimeDelta value) { Classic().SetCalculatedSpawn(id, value); }
float DiffValueBase() { return Controller_Auto_Balance::DiffValueBase; }
float DiffValueOffset() { return Controller_Auto_Balance::DiffValueOffset; }

int GetVisitorCountFromTime(float time, float spawn, float firstSpawn) {
  return Controller_Auto_Balance::GetVisitorCountFromTime(time, spawn, firstSpawn);
}

const SubLevelBalanceInfo& GetGrindBalance(const SubLevelInfo& info) {
  return Controller_Independent_Auto_Balance::Instance()->GetGrindBalance(info);
}

}  // namespace Distributor_Auto_Balance_Data
