#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/reactive_property.h"
#include "platform/advert_kit.h"

/// Keeps a few adverts of each kind loaded from the device's kit, shows the first that is ready, and hands the
/// result over on the next frame, as a network does.
class AdsManager {
 public:
  /// Adverts kept loading or loaded, of each kind.
  static constexpr int AdsCount = 3;
  /// A loaded advert left unshown this long is replaced, as a network's would be stale.
  static constexpr int TimeoutMinutes = 50;

  static AdsManager& Instance();

  /// Starts once; while consent is required it only lets the consent form ask.
  void Init();
  bool IsInit() const { return _isInit; }
  /// Consent may be asked for from now on.
  static bool CanAskUser();

  const ReactiveProperty<bool>& IsLoadedReward() const { return _isLoadedReward; }
  const ReactiveProperty<bool>& IsLoadedInterstitial() const { return _isLoadedInterstitial; }
  bool ShowRewardAd(Action<bool> callback);
  bool ShowInterstitialAd(Action<bool> callback);

  /// Drops adverts that failed to load and fills the pool again.
  void CheckAds(AdvertKit::Kind kind);
  int PoolSize(AdvertKit::Kind kind) const;
  /// Drops the adverts that wait to be shown and loads anew, as after the kit's settings changed.
  void Reload();

 private:
  struct Slot {
    enum class State { Loading, Ready, Failed, Playing } Is = State::Loading;
    DateTime TimeoutTime;
  };
  using Pool = std::vector<std::shared_ptr<Slot>>;

  Pool& PoolOf(AdvertKit::Kind kind) { return kind == AdvertKit::Kind::Rewarded ? _rewarded : _interstitial; }
  void UpdateIsLoaded();
  bool Request(AdvertKit::Kind kind, Action<bool> callback);
  bool Show(AdvertKit::Kind kind);
  void OnClosed(AdvertKit::Kind kind, const std::shared_ptr<Slot>& slot, bool watched);

  Pool _rewarded, _interstitial;
  bool _isInit = false;
  ReactiveProperty<bool> _isLoadedReward{false};
  ReactiveProperty<bool> _isLoadedInterstitial{false};
  Action<bool> _actionReward;
  Action<bool> _actionInterstitial;
};
