#pragma once

#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/reactive_property.h"
#include "base/task.h"

/// What the advert front needs of a manager: two readiness flags and a show of each kind.
class IAdsManager {
 public:
  virtual ~IAdsManager() = default;

  virtual void Init() = 0;
  virtual const ReactiveProperty<bool>& IsLoadedReward() const = 0;
  virtual const ReactiveProperty<bool>& IsLoadedInterstitial() const = 0;
  /// `adsType` names the placement, for the manager's own reports.
  virtual bool ShowRewardAd(Action<bool> callback, std::string_view adsType) = 0;
  virtual bool ShowInterstitialAd(Action<bool> callback) = 0;
  /// Testers' tools.
  virtual void ShowAdsDebugView() = 0;
  virtual void ChangeAdsUnitId(bool isProd) = 0;
};

/// The flags, one pending callback per kind, and the hand-over of results on the next frame, as a network's callbacks
/// arrive after the advert has closed.
class BaseAdsManager : public IAdsManager {
 public:
  void Init() override { Initialization(); }
  const ReactiveProperty<bool>& IsLoadedReward() const override { return _isLoadedReward; }
  const ReactiveProperty<bool>& IsLoadedInterstitial() const override { return _isLoadedInterstitial; }
  bool ShowRewardAd(Action<bool> callback, std::string_view adsType) override;
  bool ShowInterstitialAd(Action<bool> callback) override;
  void ShowAdsDebugView() override {}
  void ChangeAdsUnitId(bool) override {}

 protected:
  virtual void Initialization() = 0;
  /// False when no advert could start after all.
  virtual bool AdShowReward() = 0;
  virtual bool AdShowInterstitial() = 0;

  void OnSuccessReward();
  /// The pending callback hears, on the next frame, whether the reward was earned by then.
  void OnCloseReward();
  void OnCloseInterstitial(bool value);

  ReactiveProperty<bool> _isLoadedReward{false};
  ReactiveProperty<bool> _isLoadedInterstitial{false};
  /// Placement of the rewarded advert in progress.
  std::string _adsType;

 private:
  static Task<> DeliverRewardNextFrame(BaseAdsManager* self);
  static Task<> DeliverInterstitialNextFrame(BaseAdsManager* self, bool value);

  Action<bool> _actionReward;
  Action<bool> _actionInterstitial;
  /// A show of that kind waits for its answer; the callback alone cannot tell, as it may be empty.
  bool _rewardPending = false;
  bool _interstitialPending = false;
  bool _successReward = false;
};

/// Answers every request at once, with no network: each advert counts as watched.
class FakeAdsManager final : public BaseAdsManager {
 protected:
  void Initialization() override;
  bool AdShowReward() override;
  bool AdShowInterstitial() override;
};
