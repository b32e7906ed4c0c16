/*
 * Stands between the game and the advert manager: it logs each request, wraps the caller's
 * callback so that the outcome is reported, and works out the reward of a gift advert. Calls reach
 * the kit through Manager(), which prefers an installed manager to the shared AdsManager. The
 * awaitable versions turn the callback of the plain ones into a promise.
 */
#include "lobby/shop/ads/ads_controller.h"

#include "analytics/hub.h"
#include "base/promise.h"
#include "base/random.h"
#include "base/singleton.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "lobby/shop/ads/ads_manager.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/toast_utils.h"

namespace {

using AnalyticsController::AdsStepType;

using AnalyticsController::AdjustMoment;
using AnalyticsController::RewardAdsType;

struct Installed {
  std::unique_ptr<IAdsManager> Manager;
  std::vector<IAdsData*> Slots;
};

void LogRequest(RewardAdsType type) {
  AnalyticsController::LogAppEvent_Ta("advertisement", {{"adsType", std::string(EnumName(type))}});
}

/// Reports the result after the caller has had it.
Action<bool> WithReport(Action<bool> callback, RewardAdsType type) {
  // The callback is moved into the lambda because the result can arrive after the show call has
  // returned.
  return {[callback = std::move(callback), type](bool watched) {
    if (callback) callback(watched);
    const bool isRewarded = type != RewardAdsType::Interstitial;
    if (isRewarded) AnalyticsController::LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType::AD_Start, type);
    // From here on the advert was watched: a rewarded one sends the earned token and complete_ad,
    // an interstitial just complete_ad.
    if (!watched) return;
    if (isRewarded)
      AnalyticsController::LogAdjustEvent(AnalyticsController::AdjustToken(AdjustMoment::RewardedAdvertEarned));
    AnalyticsController::LogAppEvent_Ta("complete_ad", {{"adsType", std::string(EnumName(type))}});
  }};
}

}  // namespace

// Looked up anew on each call, so an installed manager takes effect with the next one. Do not keep
// the reference across InstallManager, which destroys the manager it replaces.
IAdsManager& AdsController::Manager() {
  const auto& installed = Global<Installed>().Manager;
  return installed ? *installed : AdsManager::Instance();
}

void AdsController::InstallManager(std::unique_ptr<IAdsManager> manager) {
  // Passing null brings AdsManager back.
  Global<Installed>().Manager = std::move(manager);
}

const std::vector<IAdsData*>& AdsController::listAdsDatas() { return Global<Installed>().Slots; }

void AdsController::CheckInit() { Manager().Init(); }

bool AdsController::IsLoadedReward() { return Manager().IsLoadedReward().Value(); }
bool AdsController::IsLoadedInterstitial() { return Manager().IsLoadedInterstitial().Value(); }

void AdsController::ShowAdsDebugView() {
  if (Configs::Current().EnableDebugGUI) Manager().ShowAdsDebugView();
}

void AdsController::ChangeAdsUnitId(bool isProd) {
  if (Configs::Current().EnableDebugGUI) Manager().ChangeAdsUnitId(isProd);
}

bool AdsController::ShowRewardAd(Action<bool> callback, RewardAdsType type) {
  LogRequest(type);
  // `callback` is moved away here, so the branches below must not use it; the answer reaches the
  // caller through the wrapped one.
  if (Manager().ShowRewardAd(WithReport(std::move(callback), type), EnumName(type))) {
    AnalyticsController::LogAdjustEvent(AnalyticsController::AdjustToken(AdjustMoment::AdvertAccepted));
    return true;
  }
  ShowNotReadyReward();
  AnalyticsController::LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType::AD_Not_Ready, type);
  return false;
}

bool AdsController::ShowInterstitialAd(Action<bool> callback) {
  const RewardAdsType type = RewardAdsType::Interstitial;
  LogRequest(type);
  if (Manager().ShowInterstitialAd(WithReport(std::move(callback), type))) {
    AnalyticsController::LogAdjustEvent(AnalyticsController::AdjustToken(AdjustMoment::AdvertAccepted));
    return true;
  }
  // Unlike a refused rewarded advert, this shows no toast; the refusal is only logged.
  AnalyticsController::LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType::AD_Not_Ready, type);
  return false;
}

Task<bool> AdsController::AsyncShowRewardAd(RewardAdsType type) {
  Promise<bool> result;
  // The returned bool can be dropped because a refused request also answers false through the
  // callback, which ends the wait. The lambda holds its own copy of the promise, and the IsPending
  // check lets the first answer count and ignores a second.
  ShowRewardAd({[result](bool watched) {
                 if (result.IsPending()) result.Resolve(watched);
               }},
               type);
  co_return co_await result;
}

Task<bool> AdsController::AsyncShowInterstitialAd() {
  Promise<bool> result;
  ShowInterstitialAd({[result](bool shown) {
    if (result.IsPending()) result.Resolve(shown);
  }});
  co_return co_await result;
}

void AdsController::ShowNotReadyReward() { ToastUtils::Show(AppUtils::TermFormat("Toast_text_adnotready")); }

std::optional<RewardInfo> AdsController::GetReward(RewardAdsType type) {
  // Both cooking controllers must exist by now, even for a type that gives nothing.
  const std::string city = Controller_Progress::Instance()->CurrentCityName();
  const DefsCommonInfo& common = Controller_Defs::Instance()->Common();
  switch (type) {
    case RewardAdsType::Gem:
      // The + 1 is there to make the maximum reachable with an exclusive upper bound: limits 2 and
      // 4 call Range(2, 5).
      return RewardInfo::FromPrice(city, 0,
                                   Random::Range(common.SpoonsRewardedVideoMin, common.SpoonsRewardedVideoMax + 1));
    case RewardAdsType::Tickets: return GetRandomReward(common.ChestTicketsRewardedVideo);
    case RewardAdsType::Gold: return RewardInfo::FromPrice(city, common.Reward_CoinsedVideo);
    default: return std::nullopt;
  }
}

std::optional<RewardInfo> AdsController::GetRandomReward(const std::vector<ChestTicketsRewardedVideoInfo>& rewards) {
  float total = 0;
  for (const auto& reward : rewards) total += reward.Chance;
  // Scaling by the total means the chances need not add up to 1. With chances 1 and 3 and a draw
  // of 0.625, r is 2.5: it is not below 1, drops to 1.5, and is below 3, so the second reward is
  // taken.
  float r = static_cast<float>(Random::NextDouble()) * total;
  for (const auto& reward : rewards) {
    if (r < reward.Chance) return reward.Reward;
    r -= reward.Chance;
  }
  // Reached with an empty list, with chances that are all zero, or when float rounding leaves r at
  // the last chance; callers have to cope with no reward.
  return std::nullopt;
}
