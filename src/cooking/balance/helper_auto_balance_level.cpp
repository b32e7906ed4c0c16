/*
 * Answers questions about the current sub-level from one of two sources: the running generator if
 * the kitchen's orders are generated, else the fixed orders in the city's balance. The combo and
 * density figures are worked out at each call and follow the current sub-level, while the two
 * difficulty figures are kept in the object after the first request.
 */
#include "cooking/balance/helper_auto_balance_level.h"

#include <span>

#include "cooking/balance/balanced_kitchen.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/generator/generator_combo.h"
#include "cooking/balance/generator/generator_level_info.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/flow/controller_level.h"

namespace {

const SubLevelId& Current() { return Controller_Level::Instance()->CurSubLevelId(); }

/// Null when the orders are not generated.
const Generator_Level_Info* RunningGenerator() {
  const IBalancedKitchen* kitchen = IBalancedKitchen::Current();
  const bool isGenerated = kitchen && Controller_Auto_Balance::Instance()->IsEnabledForSubLevel(Current());
  // Points into the kitchen, so it must not be kept longer than the kitchen lives.
  return isGenerated ? &kitchen->LevelInfoGenerator() : nullptr;
}

// A view of the orders in the balance, not a copy; it is empty when the sub-level has no balance.
std::span<const OrderInfo> FixedOrders() {
  const SubLevelBalanceInfo* balance = Controller_City::Instance()->GetSubLevelBalanceInfo(Current());
  return balance ? balance->Orders : std::span<const OrderInfo>();
}

int FixedFoodCount() {
  int foods = 0;
  for (const OrderInfo& order : FixedOrders()) foods += std::ssize(order.Foods);
  return foods;
}

}  // namespace

const std::vector<std::string>& Helper_Auto_Balance_Level::CachedDifficultyValues() {
  // Empty also stands for not asked yet, so an empty answer is requested again at the next call.
  if (_cachedDifficultyValues.empty())
    _cachedDifficultyValues = Controller_Auto_Balance::Instance()->GetDifficultyValues(Current());
  return _cachedDifficultyValues;
}

float Helper_Auto_Balance_Level::GetCachedDifficulty() {
  // Negative stands for not asked yet, so a difficulty of 0 is cached like any other.
  if (_cachedDifficulty < 0) _cachedDifficulty = Controller_Auto_Balance::Instance()->GetDifficultyValue(Current());
  return _cachedDifficulty;
}

float Helper_Auto_Balance_Level::GetCurMaxPossibleCombo() {
  if (const auto* generator = RunningGenerator()) return generator->GetMaxPossibleCombo(generator->CurFoods());
  return Generator_Combo(Current().LevelId()).CalculateMaxPossibleCombo(FixedFoodCount());
}

float Helper_Auto_Balance_Level::GetCurDensity() {
  if (const auto* generator = RunningGenerator()) return generator->Info().Density;
  // 12 foods in 5 orders give 2.4.
  return Utils_Auto_Balance::Ratio(FixedFoodCount(), FixedOrders().size());
}
