/*
 * Turns a watched gift advert into its reward, read from the common definitions: a random count of
 * spoons, a weighted draw of chest tickets, or gold for the current city.
 */
#include "cooking/state/economy/advert_rewards.h"

#include "base/random.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/controller_defs.h"

namespace AdvertRewards {

std::optional<RewardInfo> GetReward(AnalyticsController::RewardAdsType type) {
  const std::string city = Controller_Progress::Instance()->CurrentCityName();
  const DefsCommonInfo& common = Controller_Defs::Instance()->Common();
  switch (type) {
    case AnalyticsController::RewardAdsType::Gem:
      return RewardInfo::FromPrice(city, 0,
                                   Random::Range(common.SpoonsRewardedVideoMin, common.SpoonsRewardedVideoMax + 1));
    case AnalyticsController::RewardAdsType::Tickets: return GetRandomReward(common.ChestTicketsRewardedVideo);
    case AnalyticsController::RewardAdsType::Gold: return RewardInfo::FromPrice(city, common.Reward_CoinsedVideo);
    default: return std::nullopt;
  }
}

std::optional<RewardInfo> GetRandomReward(const std::vector<ChestTicketsRewardedVideoInfo>& rewards) {
  float total = 0;
  for (const auto& reward : rewards) total += reward.Chance;
  // The chances are weights and need not add up to 1. With chances 1 and 3 the total is 4; a draw
  // of 2.5 passes the first, leaving 1.5, which is below 3 and picks the second.
  float r = static_cast<float>(Random::NextDouble()) * total;
  for (const auto& reward : rewards) {
    if (r < reward.Chance) return reward.Reward;
    r -= reward.Chance;
  }
  // Also reached when each chance is zero, since r is then never below one.
  return std::nullopt;
}

}  // namespace AdvertRewards
