/*
 * Sums the combo rewards step by step, so that the gold for a number of foods takes one division
 * and one lookup.
 */
#include "cooking/balance/generator/generator_combo.h"

#include "cooking/kitchen/game_rules.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/controller_defs.h"

Generator_Combo::Generator_Combo(const LevelId& levelId) {
  const RegionInfo* region = Controller_City::Instance()->GetRegion(levelId.RegionId());
  const float multiplier = region && !levelId.IsCustomLevel() ? region->ComboRewardMultiplier : 1;
  for (const PriceInfo& reward : Controller_Defs::Instance()->Defs().Combo.LevelRewards)
    _goldAfter.push_back(_goldAfter.back() + GameRules::Price::GetFloorMultiplicationGold(reward.Gold, multiplier));
}

// With rewards of 1, 2 and 3 the sums are 0, 1, 3 and 6, so 7 foods pay 2 * 6 + 1 = 13.
int Generator_Combo::CalculateMaxPossibleCombo(int foods) const {
  const int steps = static_cast<int>(_goldAfter.size()) - 1;
  if (steps == 0 || foods < 1) return 0;
  return Math::ToInt(static_cast<double>(foods / steps) * _goldAfter.back() + _goldAfter[foods % steps]);
}
