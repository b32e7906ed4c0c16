#pragma once

#include "framework/time/time_delta.h"

class SubLevelId;
struct SubLevelBalanceInfo;
struct SubLevelInfo;

/// The one place to ask for a sub-level's pace. It answers from the adaptive auto-balance where that applies, and from
/// the classic one elsewhere.
namespace Distributor_Auto_Balance_Data {

/// What the generator publishes about the sub-level that it made last.
struct Published {
  float DenSec = 0;
  float Steps = 0;
  /// The level time in seconds.
  float Time = 0;
  bool HasTime = false;
};
Published& Current();
/// Clears `Current` alone.
inline void Reset() { Current() = {}; }

bool IsEnabledForSubLevel(const SubLevelId& subLevelId);
/// Decided anew only when another sub-level is asked about.
bool IsAdaptiveAutoBalanceEnabled(const SubLevelId& subLevelId);
/// A debug switch.
bool& IsForceDisableAdaptiveBalance();
/// Times are in seconds.
void SetAdaptiveBalanceData(float denOrder, float comboLevel, int tipsLevel, float spawn, float wait);

float GetDensity(const SubLevelId& subLevelId);
float GetComboLevel(const SubLevelId& subLevelId);
TimeDelta GetSpawnTime(const SubLevelId& subLevelId);
TimeDelta GetWaitTime(const SubLevelId& subLevelId);
int GetTipsLevel(const SubLevelId& subLevelId);
int GetPlusGoal(const SubLevelId& subLevelId);
int GetFixedCombo(const SubLevelId& subLevelId);

void InitLevelContext(const SubLevelId& subLevelId);
void SetLevelContextTargetGoal(int newTargetGoal);
void SetCalculatedSpawn(const SubLevelId& subLevelId, TimeDelta value);
int GetVisitorCountFromTime(float time, float spawn, float firstSpawn);
float DiffValueBase();
float DiffValueOffset();
const SubLevelBalanceInfo& GetGrindBalance(const SubLevelInfo& info);

}  // namespace Distributor_Auto_Balance_Data
