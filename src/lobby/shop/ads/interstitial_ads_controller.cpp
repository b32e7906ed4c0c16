/*
 * Plays an interstitial after a delay, then updates the placement's limits, logs the play and
 * shows the VIP view to subscribers. A global flag keeps two runs from overlapping.
 */
#include "lobby/shop/ads/interstitial_ads_controller.h"

#include "analytics/app_event_data_local.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "economy/adverts/ads_controller.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

struct Playing {
  bool IsPlaying = false;
};

bool IsAllowed() {
  const Ref<Controller_Advertisement>& adverts = Controller_Advertisement::Instance();
  return adverts && AdsController::IsLoadedInterstitial() &&
         adverts->CheckPlacement(Controller_Advertisement::InterstitialEoL);
}

}  // namespace

bool InterstitialAdsController::InterstitialAdsEnable() { return !Global<Playing>().IsPlaying && IsAllowed(); }

Task<> InterstitialAdsController::TryAsyncShowAd(float delay) {
  if (!InterstitialAdsEnable()) co_return;
  // Set before the wait, so a second call during the delay returns at once.
  Global<Playing>().IsPlaying = true;
  co_await Wait::Seconds(delay);
  // Asked again because the placement or the loaded advert may have changed during the delay.
  const bool shown = IsAllowed() && co_await AdsController::AsyncShowInterstitialAd();
  Global<Playing>().IsPlaying = false;
  // An advert that was not shown uses up none of the limits.
  if (!shown) co_return;
  if (const auto& adverts = Controller_Advertisement::Instance())
    adverts->UpdateLimits(Controller_Advertisement::InterstitialEoL);
  if (const auto& user = UserData::Instance()) user->AppEventData->LogInterstitialAdsPlayed();
  if (SubscribeVIPController::HasVip()) UIViewController::ShowView(ViewDB::VipEquity);
}
