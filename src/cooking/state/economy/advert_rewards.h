#pragma once

#include <optional>
#include <vector>

#include "analytics/events/advert_reports.h"
#include "ids/reward_info.h"

struct ChestTicketsRewardedVideoInfo;

/// The cooking rewards of the gift adverts, from the kitchens' common definitions.
namespace AdvertRewards {

/// The reward of a gift advert in the current city: spoons, chest tickets or gold. None for another type.
std::optional<RewardInfo> GetReward(AnalyticsController::RewardAdsType type);
/// One of them, drawn by their chances; none from an empty list.
std::optional<RewardInfo> GetRandomReward(const std::vector<ChestTicketsRewardedVideoInfo>& availableRewards);

}  // namespace AdvertRewards
