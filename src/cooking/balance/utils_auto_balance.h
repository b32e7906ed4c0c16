#pragma once

#include "framework/time/time_delta.h"

class LevelId;
struct SubLevelBalanceInfo;

/// Formulas that the generator and the adaptive auto-balance share. Plain times are in seconds.
namespace Utils_Auto_Balance {

/// 0 for a divisor of 0, which a config can make of any of them.
inline float Ratio(float dividend, float divisor) { return divisor == 0 ? 0 : dividend / divisor; }

/// The interval that lets so many customers in before the doors close.
TimeDelta CalculateSpawn(float time, float firstSpawn, int visitorCount);
float GetFirstSpawn(const SubLevelBalanceInfo* balance);
/// What the player needs, beyond the cooking itself, for each batch of a machine.
float GetProdTimeCoeff();

int GetVisitorCountFromDishes(float wantedFoods, int plusGoal, float density);
int GetVisitorCountFromMoney(float density, int avgPrice, int wantedPriceWithoutCombo, float tipValue,
                             const LevelId& levelId, bool isAddTips);
inline int CalculateAvgPrice(int price, int count) { return count < 1 ? 0 : price / count; }

}  // namespace Utils_Auto_Balance
