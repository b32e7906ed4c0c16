#pragma once

#include <optional>
#include <vector>

#include "analytics/events/advert_reports.h"
#include "base/delegate.h"
#include "base/task.h"
#include "cooking/state/model/reward_info.h"

struct ChestTicketsRewardedVideoInfo;

/// Shows the rewarded and interstitial adverts of both play modes, through the device's advert kit.
namespace AdsController {

using AnalyticsController::RewardAdsType;

/// Starts the advert network, unless consent is still required; the consent form calls it again once given.
void CheckInit();
bool IsLoadedReward();
bool IsLoadedInterstitial();

/// True when an advert started; `callback` hears later whether it was watched. When none could start, `callback`
/// hears false first, and the player is told that no advert is ready.
bool ShowRewardAd(Action<bool> callback, RewardAdsType type);
bool ShowInterstitialAd(Action<bool> callback);
/// True once the player has watched it to the end.
Task<bool> AsyncShowRewardAd(RewardAdsType type);
Task<bool> AsyncShowInterstitialAd();
void ShowNotReadyReward();

/// The cooking reward of a gift advert in the current city: spoons, chest tickets or gold. None for another type.
std::optional<RewardInfo> GetReward(RewardAdsType type);
/// One of them, drawn by their chances; none from an empty list.
std::optional<RewardInfo> GetRandomReward(const std::vector<ChestTicketsRewardedVideoInfo>& availableRewards);

}  // namespace AdsController
