/*
 * Computes the pace of an adaptive sub-level from the dishes per second it should demand.
 * GetDenOrder gives the dishes for each customer, GetSpawn derives the interval from both, and
 * GetWait derives the patience from the interval, so they build on each other in that order. A
 * nonzero value in the settings replaces the formula in each of these three. The visitor counts go
 * the other way, from a target and a density to the number of customers.
 */
#include "cooking/balance/helper_adaptive_auto_balance.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/generator/info_wanted_level_target.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/controller_defs.h"

namespace Helper_Adaptive_Auto_Balance {
namespace {

constexpr int Seats = 4;
// PartGoalAddedDish counts one dish for each reward, so this agrees with it for a list of five
// rewards.
constexpr int DishesPerCombo = 5;

const DefsConfig& Defs() { return Controller_Defs::Instance()->Defs(); }

}  // namespace

const SubLevelAutoBalanceInfo* GetSubLevelAdaptiveAutoBalance(const SubLevelId& id) {
  return Controller_City::Instance()->GetSubLevelAutoBalanceInfo(id);
}

const SubLevelAutoBalanceInfo* FindActiveSettings(const SubLevelId& id) {
  if (Controller_Adaptive_Auto_Balance::IsFeatureDisabled()) return nullptr;
  const SubLevelAutoBalanceInfo* settings = GetSubLevelAdaptiveAutoBalance(id);
  return settings && settings->IsBalanceLoaded ? settings : nullptr;
}

float GetDenOrder(const SubLevelAutoBalanceInfo& settings, const SubLevelId& id, float denSec) {
  // The clamp covers a configured value too: 5 becomes 3.
  return Math::Clamp(settings.DenOrder != 0 ? settings.DenOrder : CalculateRawDenOrder(id, denSec), 1.f, 3.f);
}

float CalculateRawDenOrder(const SubLevelId& id, float denSec) {
  const AdaptiveAutoBalanceInfo& info = Defs().AdaptiveBalance;
  const float denSecA = Utils_Auto_Balance::Ratio(info.DenOrderA, info.SpawnA);
  const float denSecB = Utils_Auto_Balance::Ratio(info.DenOrderB, info.SpawnB);
  // Dishes per customer lie on a straight line through the points A and B. If A is 1 dish every 5
  // s (0.2 per second) and B is 3 dishes every 6 s (0.5), the slope is 6.67, and 0.35 per second
  // gives 2 dishes.
  const float slope = Utils_Auto_Balance::Ratio(info.DenOrderB - info.DenOrderA, denSecB - denSecA);
  const float raw = info.DenOrderA + slope * (denSec - denSecA);
  // The random part is added here, before GetDenOrder clamps, so it cannot push the result beyond
  // 1 to 3.
  return raw + Controller_Adaptive_Auto_Balance::Instance()->InitSubLevelDenOrderRand(id, raw);
}

float GetSpawn(const SubLevelAutoBalanceInfo& settings, float denSec, float denOrder) {
  return settings.Spawn != 0 ? settings.Spawn : Utils_Auto_Balance::Ratio(denOrder, denSec);
}

float GetWait(const SubLevelAutoBalanceInfo& settings, float spawn) {
  // An interval of 5 s gives 20 s of patience, or 18 s with a timer.
  return settings.Wait != 0 ? settings.Wait : Seats * spawn - (settings.HasTimer ? 2 : 0);
}

void TryRecalculateSpawnAndWait(const SubLevelAutoBalanceInfo& settings, int visitors, float& spawn, float& wait) {
  // Beyond this check there are at least 5 visitors, so the division by waits below cannot be by
  // zero.
  if (visitors <= Seats || settings.HasTimer) return;
  // The length is modelled as spawns * spawn + waits * wait. For 10 visitors that is 1 interval
  // and 2 waits: 5 s and 20 s make 45 s, and after cutting the interval to 4 s the wait grows to
  // 20.5 s, which makes 45 s again.
  const int spawns = (visitors - 1) % Seats, waits = (visitors - 1) / Seats;
  const float shortened = spawn * (1 - Random::Range(0.f, Defs().AdaptiveBalance.SpawnVariation));
  // Needs the old interval, so it comes before the assignment below.
  wait += (spawn - shortened) * spawns / waits;
  spawn = shortened;
}

void RecalculateLikeWait(float density, float& wait) {
  const int restoredPercent = Controller_Defs::Instance()->Common().RestoreWaitCoef;
  // At density 1 the wait doubles. At density 2 with 50 percent the divisor is 0.75, so 15 s
  // become 20 s.
  wait /= ((density - 1) * restoredPercent / 100 + 1) * 0.5f;
}

float GetComboLevel(const SubLevelAutoBalanceInfo& settings, LevelTarget::Types levelType, float meanDenSec) {
  const bool isMoney = levelType == LevelTarget::Types::Money;
  if (!isMoney && levelType != LevelTarget::Types::Combo) return 0;
  const AdaptiveAutoBalanceInfo& info = Defs().AdaptiveBalance;
  // The settings can only narrow the global bounds: the larger minimum and the smaller maximum
  // count. The timed multiplier comes after the clamp, so a timed level may end up outside them.
  const float level = Math::Clamp(Defs().Combo.Time.Sec() * meanDenSec * info.ComboCoeff,
                                  std::max(isMoney ? info.ComboMoneyMin : info.ComboComboMin, settings.MinComboLevel),
                                  std::min(info.ComboMax, settings.MaxComboLevel));
  return settings.HasTimer ? level * info.ComboTimedMultiplier : level;
}

int GetTipsLevel(LevelTarget::Types levelType, float comboLevel) {
  if (levelType != LevelTarget::Types::Money) return 0;
  const IntInterval& range = Defs().Auto.TipsLevel;
  // A combo level of 0 gives the minimum, and 1 or more the maximum. For a range of 1 to 4, 0.5
  // gives 2.5, cut to 2.
  return Math::FloorToInt(std::min(1.f, comboLevel) * (range.Max - range.Min) + range.Min);
}

float GetTime(float spawn, int visitors, float firstSpawn) {
  return visitors * spawn + firstSpawn + Defs().Auto.BlockedSpawnTime;
}

int GetVisitorCountForDishesLevel(float targetDishes, float density) {
  return Utils_Auto_Balance::GetVisitorCountFromDishes(targetDishes, 0, density);
}

int GetVisitorCountForMoneyLevel(const LevelId& levelId, int wantedPrice, float density, int avgPrice, float tipValue) {
  return Utils_Auto_Balance::GetVisitorCountFromMoney(density, avgPrice, wantedPrice, tipValue, levelId, true);
}

int GetVisitorCountForComboLevel(Info_Wanted_Level_Target& target, const RegionId& regionId, float density,
                                 float comboLevel) {
  const RegionInfo* region = Controller_City::Instance()->GetRegion(regionId);
  const float multiplier = region ? region->ComboRewardMultiplier : 1;
  const float wholeCombo = multiplier * GetMaxCombo();
  int dishes = 0;
  if (comboLevel > 0 && wholeCombo > 0) {
    // The gold needed at combo level 1. If a whole combo pays 15 as 1, 2, 3, 4 and 5, then 40 gold
    // take two whole combos (10 dishes) and 4 steps for the other 10, so 14 dishes.
    const float gold = target.TargetCount / comboLevel;
    dishes = Math::ToInt(PartGoalAddedDish(std::fmod(gold, wholeCombo), multiplier) +
                         DishesPerCombo * std::floor(gold / wholeCombo));
  }
  // Replaces the provisional 1 set by ReInitTarget, even with 0 when there is no combo to earn.
  target.SetWantedFood(dishes);
  return GetVisitorCountForDishesLevel(dishes, density);
}

int GetMaxCombo() {
  int gold = 0;
  for (const PriceInfo& reward : Defs().Combo.LevelRewards) gold += reward.Gold;
  return gold;
}

int PartGoalAddedDish(float partGoal, float comboMultiplier) {
  int steps = 0;
  float gold = 0;
  for (const PriceInfo& reward : Defs().Combo.LevelRewards) {
    gold += reward.Gold * comboMultiplier;
    // A reward that exactly uses up the gold still counts; the first that exceeds it ends the
    // count.
    if (partGoal < gold) break;
    ++steps;
  }
  return steps;
}

}  // namespace Helper_Adaptive_Auto_Balance
