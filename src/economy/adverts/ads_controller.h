#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analytics/events/advert_reports.h"
#include "base/delegate.h"
#include "base/task.h"
#include "ids/reward_info.h"

class IAdsData;
class IAdsManager;

/// Shows the rewarded and interstitial adverts of both play modes, through the device's advert kit.
namespace AdsController {

using AnalyticsController::RewardAdsType;

/// The manager that shows the adverts: the in-house one unless another was put in its place before the first show.
IAdsManager& Manager();
/// For a run without an advert network; call before `CheckInit`. The manager lives to the end of the run.
void InstallManager(std::unique_ptr<IAdsManager> manager);

/// Single-network rewarded slots, for a manager that asks several networks in turn. Ours asks one, so it is empty.
const std::vector<IAdsData*>& listAdsDatas();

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

/// Testers' tools, behind the debug gate: the adverts' state, and a switch to the network's test adverts.
void ShowAdsDebugView();
void ChangeAdsUnitId(bool isProd);

}  // namespace AdsController
