#include "cooking/map/upgrades/upgrade_purchase.h"

#include <cmath>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/messaging/controller_statistics.h"

namespace Upgrade_Purchase {

int SpoonsForGold(const RegionId& region, int gold) {
  if (gold <= 0) return 0;
  const RegionInfo* info = Controller_City::Instance()->GetRegion(region);
  int rate = info ? info->SpoonsExchangeRate : 0;
  if (rate <= 0) rate = Controller_Defs::Instance()->Common().SpoonsExchangeRate;
  // A configuration without any rate would make spoons free; one spoon a coin is the safe reading.
  if (rate <= 0) rate = 1;
  return static_cast<int>(std::ceil(static_cast<double>(gold) / rate));
}

int MissingSpoons(const RegionId& region, const std::string& upgrade) {
  const int price = Controller_Upgrades::Instance()->GetUpgradePrice(region, upgrade).Gold;
  return SpoonsForGold(region, price - Controller_Balance::Instance()->GetCurCityGold());
}

bool BuyForGold(const RegionId& region, const std::string& upgrade, const std::vector<std::string>& children,
                int paidBySpoons) {
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  // A machine and the parts bought along with it in one write.
  Group_Claim claim(GameState::Instance());
  if (!upgrades.TryUpgrade(region, upgrade, paidBySpoons, false)) return false;
  for (const std::string& child : children) upgrades.TryUpgrade(region, child, 0, true);
  return true;
}

SpoonsResult BuyForSpoons(const RegionId& region, const std::string& upgrade,
                          const std::vector<std::string>& children) {
  Controller_Balance& balance = *Controller_Balance::Instance();
  const int spoons = MissingSpoons(region, upgrade);
  if (!balance.IsEnough(PriceInfo::FromReal(spoons))) return SpoonsResult::ShortOfSpoons;
  // The spoons, the gold they become and what it buys in one write: a kill between would leave gold in their place.
  Group_Claim claim(GameState::Instance());
  const int before = balance.GetCurCityGold();
  balance.ConvertSpoonsToGold(spoons, region);
  // The conversion rounds up; what it gives beyond the price is not the player's to keep.
  const int price = Controller_Upgrades::Instance()->GetUpgradePrice(region, upgrade).Gold;
  if (const int surplus = balance.GetCurCityGold() - price; surplus > 0)
    balance.SubBalance(PriceInfo::FromGold(region.CityName(), surplus), "ConvertJewelToGold");
  if (!BuyForGold(region, upgrade, children, balance.GetCurCityGold() - before)) return SpoonsResult::Refused;
  Controller_Statistics::Instance()->KitchenUpgradeForReal(upgrade, region, spoons);
  return SpoonsResult::Bought;
}

}  // namespace Upgrade_Purchase
