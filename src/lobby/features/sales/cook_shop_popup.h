#pragma once

#include <string>
#include <vector>

#include "cooking/ui/rewards/prize_rows.h"

namespace CookShopCards {

/// The picture of an offer bundle, by how much it holds: each spoons record counts one, any other its count.
std::string OfferPackIconName(const std::vector<Setup_Event_PrizeRewards::RewardType>& rewards);

}  // namespace CookShopCards
