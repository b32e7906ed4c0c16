#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "economy/adverts/base_ads_manager.h"
#include "platform/advert_kit.h"

/// Keeps a few adverts of each kind loaded from the device's kit, shows the first that is ready, and hands the
/// result over on the next frame, as a network does.
class AdsManager final : public BaseAdsManager {
 public:
  /// Adverts kept loading or loaded, of each kind.
  static constexpr int AdsCount = 3;
  /// A loaded advert left unshown this long is replaced, as a network's would be stale.
  static constexpr int TimeoutMinutes = 50;

  static AdsManager& Instance();

  bool IsInit() const { return _isInit; }
  /// Consent may be asked for from now on.
  static bool CanAskUser();

  bool ShowRewardAd(Action<bool> callback, std::string_view adsType) override;
  bool ShowInterstitialAd(Action<bool> callback) override;
  /// Tells the tester how many adverts of each kind are ready.
  void ShowAdsDebugView() override;
  /// Switches between the production adverts and the kit's test ones; those loaded so far are dropped.
  void ChangeAdsUnitId(bool isProd) override;
  bool IsProdUnits() const { return _isProdUnits; }

  /// Drops adverts that failed to load and fills the pool again.
  void CheckAds(AdvertKit::Kind kind);
  int PoolSize(AdvertKit::Kind kind) const;
  /// Drops the adverts that wait to be shown and loads anew, as after the kit's settings changed.
  void Reload();

 protected:
  /// Starts once; while consent is required it only lets the consent form ask.
  void Initialization() override;
  bool AdShowReward() override { return Show(AdvertKit::Kind::Rewarded); }
  bool AdShowInterstitial() override { return Show(AdvertKit::Kind::Interstitial); }

 private:
  struct Slot {
    enum class State { Loading, Ready, Failed, Playing } Is = State::Loading;
    DateTime TimeoutTime;
  };
  using Pool = std::vector<std::shared_ptr<Slot>>;

  Pool& PoolOf(AdvertKit::Kind kind) { return kind == AdvertKit::Kind::Rewarded ? _rewarded : _interstitial; }
  void UpdateIsLoaded();
  bool Show(AdvertKit::Kind kind);
  void OnClosed(AdvertKit::Kind kind, const std::shared_ptr<Slot>& slot, bool watched);

  Pool _rewarded, _interstitial;
  bool _isInit = false;
  /// The kit whose revenue is being reported.
  AdvertKit* _paidKit = nullptr;
  bool _isProdUnits = true;
};
