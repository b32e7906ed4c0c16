#include "economy/adverts/base_ads_manager.h"

#include <utility>

// A request while another of its kind is on show is refused: taking its place would leave the first caller
// waiting for an answer that never comes.
bool BaseAdsManager::ShowRewardAd(Action<bool> callback, std::string_view adsType) {
  if (!_isLoadedReward.Value() || _rewardPending) {
    if (callback) callback(false);
    return false;
  }
  _successReward = false;
  _actionReward = std::move(callback);
  _adsType = adsType;
  _rewardPending = true;
  if (AdShowReward()) return true;
  _rewardPending = false;
  if (const Action<bool> action = std::exchange(_actionReward, {})) action(false);
  return false;
}

bool BaseAdsManager::ShowInterstitialAd(Action<bool> callback) {
  if (!_isLoadedInterstitial.Value() || _interstitialPending) {
    if (callback) callback(false);
    return false;
  }
  _actionInterstitial = std::move(callback);
  _interstitialPending = true;
  if (AdShowInterstitial()) return true;
  _interstitialPending = false;
  if (const Action<bool> action = std::exchange(_actionInterstitial, {})) action(false);
  return false;
}

void BaseAdsManager::OnSuccessReward() {
  _successReward = true;
  _adsType.clear();
}

void BaseAdsManager::OnCloseReward() { DeliverRewardNextFrame(this).Forget(); }

void BaseAdsManager::OnCloseInterstitial(bool value) { DeliverInterstitialNextFrame(this, value).Forget(); }

// A network may report the reward just after the close: it still counts until the next frame.
Task<> BaseAdsManager::DeliverRewardNextFrame(BaseAdsManager* self) {
  co_await Wait::NextFrame();
  const Action<bool> action = std::exchange(self->_actionReward, {});
  const bool earned = std::exchange(self->_successReward, false);
  self->_rewardPending = false;
  if (action) action(earned);
}

Task<> BaseAdsManager::DeliverInterstitialNextFrame(BaseAdsManager* self, bool value) {
  co_await Wait::NextFrame();
  self->_interstitialPending = false;
  if (const Action<bool> action = std::exchange(self->_actionInterstitial, {})) action(value);
}

void FakeAdsManager::Initialization() {
  _isLoadedReward.Set(true);
  _isLoadedInterstitial.Set(true);
}

bool FakeAdsManager::AdShowReward() {
  OnSuccessReward();
  OnCloseReward();
  return true;
}

bool FakeAdsManager::AdShowInterstitial() {
  OnCloseInterstitial(true);
  return true;
}
