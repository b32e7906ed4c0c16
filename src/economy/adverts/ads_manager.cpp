#include "economy/adverts/ads_manager.h"

#include <algorithm>

#include "analytics/events/advert_reports.h"
#include "base/format.h"
#include "base/singleton.h"
#include "economy/adverts/user_messaging_platform_manager.h"
#include "utils/lobby/toast_utils.h"

namespace {

using Kind = AdvertKit::Kind;

/// What the reports name as the network that served an advert.
constexpr std::string_view AdapterName = "InHouseAdapter";

void ReportPaid(Kind, int64_t micros, int precision) {
  AdValue value{.Value = micros};
  if (const auto known = static_cast<AdValue::PrecisionType>(precision); IsDefined(known)) value.Precision = known;
  AnalyticsController::LogEvent_AdValue(value, AdapterName);
  AnalyticsController::LogEvent_tROAS(value, AdapterName);
}

}  // namespace

AdsManager& AdsManager::Instance() { return Global<AdsManager>(); }

bool AdsManager::CanAskUser() { return UserMessagingPlatformManager::CanAskUser(); }

void AdsManager::Initialization() {
  if (_isInit) return;
  UserMessagingPlatformManager::SetCanAskUser();
  // Each impression's revenue is reported as the network tells it, whichever kind of advert earned it.
  if (_paidKit != &AdvertKit::Current()) {
    _paidKit = &AdvertKit::Current();
    _paidKit->Paid.Add(ReportPaid);
  }
  // The consent form calls again once the player has answered.
  if (AdvertKit::Current().ConsentStatus() == AdvertKit::Consent::Required) return;
  _isInit = true;
  CheckAds(Kind::Rewarded);
  CheckAds(Kind::Interstitial);
}

void AdsManager::CheckAds(Kind kind) {
  if (!_isInit) return;
  Pool& pool = PoolOf(kind);
  // A slot that failed to load would never be ready again, and three of them would end this kind of advert for the
  // session: drop them, so that the pool is refilled.
  const DateTime now = Clock::UtcNow();
  std::erase_if(pool, [now](const auto& slot) {
    return slot->Is == Slot::State::Failed || (slot->Is == Slot::State::Ready && now >= slot->TimeoutTime);
  });
  while (static_cast<int>(pool.size()) < AdsCount) {
    const auto slot = pool.emplace_back(std::make_shared<Slot>());
    AdvertKit::Current().Load(kind, [slot](bool loaded) {
      if (slot->Is != Slot::State::Loading) return;
      slot->Is = loaded ? Slot::State::Ready : Slot::State::Failed;
      slot->TimeoutTime = Clock::UtcNow().AddMinutes(TimeoutMinutes);
      if (!loaded) AnalyticsController::LogEvent_Load_ad_failed(AdapterName, "no advert available");
    });
  }
  UpdateIsLoaded();
}

void AdsManager::Reload() {
  for (Pool* pool : {&_rewarded, &_interstitial})
    std::erase_if(*pool, [](const auto& slot) { return slot->Is != Slot::State::Playing; });
  CheckAds(Kind::Rewarded);
  CheckAds(Kind::Interstitial);
}

int AdsManager::PoolSize(Kind kind) const {
  return static_cast<int>((kind == Kind::Rewarded ? _rewarded : _interstitial).size());
}

void AdsManager::UpdateIsLoaded() {
  const auto anyReady = [](const Pool& pool) {
    return std::ranges::any_of(pool, [](const auto& slot) { return slot->Is == Slot::State::Ready; });
  };
  _isLoadedReward.Set(anyReady(_rewarded));
  _isLoadedInterstitial.Set(anyReady(_interstitial));
}

// A request is the next check: adverts that failed before may load now.
bool AdsManager::ShowRewardAd(Action<bool> callback, std::string_view adsType) {
  if (!_isLoadedReward.Value()) CheckAds(Kind::Rewarded);
  return BaseAdsManager::ShowRewardAd(std::move(callback), adsType);
}

bool AdsManager::ShowInterstitialAd(Action<bool> callback) {
  if (!_isLoadedInterstitial.Value()) CheckAds(Kind::Interstitial);
  return BaseAdsManager::ShowInterstitialAd(std::move(callback));
}

void AdsManager::ShowAdsDebugView() {
  const auto ready = [](const Pool& pool) {
    return std::ranges::count_if(pool, [](const auto& slot) { return slot->Is == Slot::State::Ready; });
  };
  ToastUtils::Show(Format("Adverts ({0}): rewarded {1}/{2}, interstitial {3}/{4} ready",
                          _isProdUnits ? "production" : "test", ready(_rewarded), _rewarded.size(),
                          ready(_interstitial), _interstitial.size()));
}

void AdsManager::ChangeAdsUnitId(bool isProd) {
  if (_isProdUnits == isProd) return;
  _isProdUnits = isProd;
  Reload();
}

bool AdsManager::Show(Kind kind) {
  if (!_isInit) return false;
  Pool& pool = PoolOf(kind);
  const auto ready = std::ranges::find_if(pool, [](const auto& slot) { return slot->Is == Slot::State::Ready; });
  if (ready == pool.end()) return false;
  const std::shared_ptr<Slot> slot = *ready;
  slot->Is = Slot::State::Playing;
  UpdateIsLoaded();
  // Adverts switched off, or no card to draw one, since it loaded.
  if (!AdvertKit::Current().CanShow()) AnalyticsController::LogEvent_Show_ad_failed("the advert cannot be shown");
  AdvertKit::Current().Show(kind, [this, kind, slot](bool watched) { OnClosed(kind, slot, watched); });
  return true;
}

void AdsManager::OnClosed(Kind kind, const std::shared_ptr<Slot>& slot, bool watched) {
  if (kind == Kind::Interstitial) {
    AnalyticsController::LogEvent_AD_CLOSED(AdapterName);
    AnalyticsController::LogAppEvent_AppsFlyer_IT_Finish();
  } else {
    AnalyticsController::LogAppEvent_AppsFlyer_RV_Finish();
  }
  if (kind == Kind::Interstitial) {
    OnCloseInterstitial(watched);
  } else {
    if (watched) OnSuccessReward();
    OnCloseReward();
  }
  std::erase(PoolOf(kind), slot);
  CheckAds(kind);
}
