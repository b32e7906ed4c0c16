#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/events/advert_reports.h"
#include "base/delegate.h"
#include "base/disposable.h"
#include "base/enum.h"
#include "base/reactive_property.h"

/// One rewarded slot of a single network, for a front that asks several networks in turn.
class IAdsData {
 public:
  virtual ~IAdsData() = default;

  virtual void Init(Action<> open, Action<> close) = 0;
  virtual const ReactiveProperty<bool>& IsLoadedReward() const = 0;
  /// `adsType` names the placement; the callback hears whether the reward was earned.
  virtual void ShowRewardAd(Action<bool> rewardCallBack, std::string_view adsType) = 0;
};

/// A rewarded slot that reloads itself: soon after a close, a little later after a failed load.
class AdsData : public IAdsData {
 public:
  /// The adapter's callbacks, as the advert reports see them.
  using eAppEvent = AnalyticsController::AdvertCallback;

  void Init(Action<> open, Action<> close) override;
  const ReactiveProperty<bool>& IsLoadedReward() const override { return _isLoadedReward; }
  void ShowRewardAd(Action<bool> rewardCallBack, std::string_view adsType) override;

  int RetryReward() const { return _retryReward; }

 protected:
  virtual void Init() = 0;
  virtual void AdShowReward() = 0;
  virtual void AdLoadReward() = 0;

  // What the network reports; the open and the close reach the game on the next frame.
  void OnOpenReward(std::string_view mediation);
  void OnCloseReward(std::string_view mediation);
  void OnLoadReward(std::string_view param);
  void OnFailedLoadReward(std::string_view error);
  void OnSuccessReward(std::string_view param);

  double _delayFailed = 2.0;
  double _delayCompleted = 0.1;
  int _retryCount = INT_MAX;

 private:
  void Report(eAppEvent moment) const;
  void DeliverOpen();
  void DeliverClose();
  void Keep(const Disposable& timer);

  Action<> _actionOpen;
  Action<> _actionClose;
  Action<bool> _actionReward;
  bool _successReward = false;
  /// Failed loads in this run; a slot that keeps failing stops reloading at `_retryCount`.
  int _retryReward = 0;
  ReactiveProperty<bool> _isLoadedReward{false};
  std::string _adsType;
  /// The pending hand-overs and reloads, which end with the slot.
  CompositeDisposable _timers;
};
