/*
 * Turns food and money goals into a number of customers, and a number of customers into a spawn
 * interval, with tuning values from Controller_Defs.
 */
#include "cooking/balance/utils_auto_balance.h"

#include "base/math.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/state/core/controller_defs.h"
#include "framework/log/log.h"

namespace Utils_Auto_Balance {

// With 120 s of play, a first spawn at 5, 15 blocked and 20 visitors, the interval is (120 - 5 -
// 15) / 20 = 5 s.
TimeDelta CalculateSpawn(float time, float firstSpawn, int visitorCount) {
  const float blocked = Controller_Defs::Instance()->AutoBalanceInfo().BlockedSpawnTime;
  return TimeDelta::FromSec(Ratio(time - firstSpawn - blocked, visitorCount));
}

// A null balance and a zero FirstSpawn both fall back to the common value.
float GetFirstSpawn(const SubLevelBalanceInfo* balance) {
  if (balance && !balance->FirstSpawn.IsZero()) return balance->FirstSpawn.Sec();
  return Controller_Defs::Instance()->Common().FirstSpawn.Time.Sec();
}

float GetProdTimeCoeff() { return Controller_Defs::Instance()->AutoBalanceInfo().ProdTimeCoeff; }

// 12 foods at a density of 2.5 make 4.8, rounded up to 5; a positive plusGoal makes it 6.
int GetVisitorCountFromDishes(float wantedFoods, int plusGoal, float density) {
  return Math::CeilToInt(Ratio(wantedFoods, density)) + (plusGoal > 0 ? 1 : 0);
}

int GetVisitorCountFromMoney(float density, int avgPrice, int wantedPriceWithoutCombo, float tipValue,
                             const LevelId& levelId, bool isAddTips) {
  int orderPrice = GameRules::Price::GetFloorMultiplicationGold(avgPrice, density);
  if (isAddTips) orderPrice += GameRules::Tips::CalculateTipGold(tipValue, orderPrice);
  if (orderPrice < 1) {
    Log::TraceErrorFormat(Tag_Cooking_Log::AutoBalance, "Can't calculate avg order price for {0}", levelId);
    return wantedPriceWithoutCombo == 0 ? 0 : 1;
  }

  // One spare customer, or two when one is a thin margin.
  constexpr float MinMargin = 1.05f;
  const float wanted = wantedPriceWithoutCombo;
  // At 100 an order, a goal of 1000 gives 11, and 1100 / 1000 = 1.1 is enough; a goal of 3000
  // gives 31, whose 1.033 is under 1.05, so 32.
  const int count = Math::CeilToInt(wanted / orderPrice) + 1;
  return static_cast<float>(count) * orderPrice / wanted < MinMargin ? count + 1 : count;
}

}  // namespace Utils_Auto_Balance
