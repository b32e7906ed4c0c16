#pragma once

#include <string>
#include <vector>

class RegionId;

/// Buying an upgrade's next level, with the city's gold or with spoons for the gold that is missing. The upgrade
/// scene's windows and the lobby's store buy through these.
namespace Upgrade_Purchase {

/// The spoons that buy `gold` in the region, rounded up; the common rate serves a region that sets none.
int SpoonsForGold(const RegionId& region, int gold);
/// The spoons that the gold still missing for the next level costs; 0 when the gold covers it.
int MissingSpoons(const RegionId& region, const std::string& upgrade);
/// The upgrade, then each child that the balance still covers. `paidBySpoons` is the gold that spoons made.
bool BuyForGold(const RegionId& region, const std::string& upgrade, const std::vector<std::string>& children,
                int paidBySpoons = 0);

enum class SpoonsResult { Bought, Refused, ShortOfSpoons };
/// Turns the missing spoons into gold, keeps no gold beyond the price, and buys. Nothing is converted when the
/// player lacks the spoons.
SpoonsResult BuyForSpoons(const RegionId& region, const std::string& upgrade, const std::vector<std::string>& children);

}  // namespace Upgrade_Purchase
