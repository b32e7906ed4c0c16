#pragma once

#include "cooking/state/config/level_target.h"

class Info_Wanted_Level_Target;
class LevelId;
class RegionId;
class SubLevelId;
struct SubLevelAutoBalanceInfo;

/// The formulas that turn a den-sec into the pace of a sub-level. Times are in seconds.
namespace Helper_Adaptive_Auto_Balance {

/// Null for an unknown sub-level.
const SubLevelAutoBalanceInfo* GetSubLevelAdaptiveAutoBalance(const SubLevelId& id);
/// Null also when the feature is off, or the config gives the sub-level no settings.
const SubLevelAutoBalanceInfo* FindActiveSettings(const SubLevelId& id);

/// Dishes for each customer, from 1 to 3.
float GetDenOrder(const SubLevelAutoBalanceInfo& settings, const SubLevelId& id, float denSec);
float CalculateRawDenOrder(const SubLevelId& id, float denSec);
float GetSpawn(const SubLevelAutoBalanceInfo& settings, float denSec, float denOrder);
float GetWait(const SubLevelAutoBalanceInfo& settings, float spawn);
/// Trades a random part of the spawn interval for patience, keeping the length of the level.
void TryRecalculateSpawnAndWait(const SubLevelAutoBalanceInfo& settings, int visitors, float& spawn, float& wait);
void RecalculateLikeWait(float density, float& wait);
float GetComboLevel(const SubLevelAutoBalanceInfo& settings, LevelTarget::Types levelType, float meanDenSec);
int GetTipsLevel(LevelTarget::Types levelType, float comboLevel);
float GetTime(float spawn, int visitors, float firstSpawn);

int GetVisitorCountForDishesLevel(float targetDishes, float density);
int GetVisitorCountForMoneyLevel(const LevelId& levelId, int wantedPrice, float density, int avgPrice, float tipValue);
/// Also tells the target how many dishes it takes.
int GetVisitorCountForComboLevel(Info_Wanted_Level_Target& target, const RegionId& regionId, float density,
                                 float comboLevel);
/// The gold of one whole combo.
int GetMaxCombo();
/// How many steps of a combo fit into that much gold.
int PartGoalAddedDish(float partGoal, float comboMultiplier);

}  // namespace Helper_Adaptive_Auto_Balance
