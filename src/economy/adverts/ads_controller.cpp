/*
 * Sends advert requests to the manager in force and wraps the caller's callback so that one answer
 * serves both the caller and analytics. A show logs the request, asks the manager, then logs
 * acceptance or refusal; the outcome of an accepted advert arrives later through the wrapped
 * callback. The awaitable versions are the callback versions with a promise behind the callback.
 */
#include "economy/adverts/ads_controller.h"

#include "analytics/hub.h"
#include "base/promise.h"
#include "base/random.h"
#include "base/singleton.h"
#include "economy/adverts/ads_manager.h"
#include "economy/debug_gate.h"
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
  // The caller's callback may be empty and the reports still go out. An unwatched advert stops
  // before the completion events; a watched interstitial sends `complete_ad` but no Adjust event.
  return {[callback = std::move(callback), type](bool watched) {
    if (callback) callback(watched);
    const bool isRewarded = type != RewardAdsType::Interstitial;
    if (isRewarded) AnalyticsController::LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType::AD_Start, type);
    if (!watched) return;
    if (isRewarded)
      AnalyticsController::LogAdjustEvent(AnalyticsController::AdjustToken(AdjustMoment::RewardedAdvertEarned));
    AnalyticsController::LogAppEvent_Ta("complete_ad", {{"adsType", std::string(EnumName(type))}});
  }};
}

}  // namespace

IAdsManager& AdsController::Manager() {
  const auto& installed = Global<Installed>().Manager;
  return installed ? *installed : AdsManager::Instance();
}

void AdsController::InstallManager(std::unique_ptr<IAdsManager> manager) {
  // Assigning destroys a manager installed earlier, so a reference taken from `Manager` must not
  // be kept across this call. Null returns the choice to `AdsManager`.
  Global<Installed>().Manager = std::move(manager);
}

const std::vector<IAdsData*>& AdsController::listAdsDatas() { return Global<Installed>().Slots; }

void AdsController::CheckInit() { Manager().Init(); }

// False does not rule out a show: `AdsManager` checks its pool again when a request finds the flag
// down.
bool AdsController::IsLoadedReward() { return Manager().IsLoadedReward().Value(); }
bool AdsController::IsLoadedInterstitial() { return Manager().IsLoadedInterstitial().Value(); }

void AdsController::ShowAdsDebugView() {
  if (DebugGate::IsOpen()) Manager().ShowAdsDebugView();
}

void AdsController::ChangeAdsUnitId(bool isProd) {
  if (DebugGate::IsOpen()) Manager().ChangeAdsUnitId(isProd);
}

bool AdsController::ShowRewardAd(Action<bool> callback, RewardAdsType type) {
  LogRequest(type);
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
  // Unlike a refused rewarded request, a refusal here shows the player no toast.
  if (Manager().ShowInterstitialAd(WithReport(std::move(callback), type))) {
    AnalyticsController::LogAdjustEvent(AnalyticsController::AdjustToken(AdjustMoment::AdvertAccepted));
    return true;
  }
  AnalyticsController::LogEvent_REWARD_AD_WATCHING_STARTED(AdsStepType::AD_Not_Ready, type);
  return false;
}

Task<bool> AdsController::AsyncShowRewardAd(RewardAdsType type) {
  Promise<bool> result;
  // The returned bool can be ignored: `BaseAdsManager` also answers a refusal through the
  // callback, so the promise already holds false when it is awaited. The pending check drops a
  // second answer.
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
