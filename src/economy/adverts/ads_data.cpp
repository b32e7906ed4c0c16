/*
 * Runs one rewarded slot through load, show, close and reload. The derived class does the network
 * work and reports back through the `On` handlers. A show takes the loaded flag down and stores
 * the callback; the close answers it a frame later and schedules the next load.
 */
#include "economy/adverts/ads_data.h"

#include <utility>

#include "analytics/events/advert_reports.h"
#include "base/scheduler.h"

void AdsData::Init(Action<> open, Action<> close) {
  _actionOpen = std::move(open);
  _actionClose = std::move(close);
  Init();
}

void AdsData::ShowRewardAd(Action<bool> rewardCallBack, std::string_view adsType) {
  // A caller awaiting its answer would otherwise wait for good.
  if (!_isLoadedReward.Value()) {
    rewardCallBack(false);
    return;
  }
  // Taken down before the show, so a second request is answered false above instead of replacing
  // the stored callback.
  _isLoadedReward.Set(false);
  _successReward = false;
  _actionReward = std::move(rewardCallBack);
  _adsType = adsType;
  AdShowReward();
}

void AdsData::OnOpenReward(std::string_view) { Keep(Scheduler::AfterFrames(1, {this, &AdsData::DeliverOpen})); }

// A reward reported just after the close still counts, since `DeliverClose` reads the flag a frame
// later.
void AdsData::OnCloseReward(std::string_view) { Keep(Scheduler::AfterFrames(1, {this, &AdsData::DeliverClose})); }

void AdsData::OnLoadReward(std::string_view) {
  _isLoadedReward.Set(true);
  Report(eAppEvent::reward_request_success);
}

void AdsData::OnFailedLoadReward(std::string_view) {
  _isLoadedReward.Set(false);
  // A successful load does not reset the count. With `_retryCount` at 3, failures one and two each
  // schedule a reload and the third schedules none.
  if (++_retryReward >= _retryCount) return;
  Keep(Scheduler::After(
      _delayFailed,
      [this] {
        AdLoadReward();
        Report(eAppEvent::reward_request_failed);
        _adsType.clear();
      },
      TimeMode::Unscaled));
}

void AdsData::OnSuccessReward(std::string_view) {
  _successReward = true;
  Report(eAppEvent::reward_complete);
  _adsType.clear();
}

void AdsData::DeliverOpen() {
  if (_actionOpen) _actionOpen();
  Report(eAppEvent::reward_start);
}

void AdsData::DeliverClose() {
  if (_actionClose) _actionClose();
  const Action<bool> action = std::exchange(_actionReward, {});
  action(_successReward);
  if (!_successReward) Report(eAppEvent::reward_close);
  _successReward = false;
  Keep(Scheduler::After(_delayCompleted, [this] { AdLoadReward(); }, TimeMode::Unscaled));
}

void AdsData::Keep(const Disposable& timer) {
  // Walks a snapshot because the loop removes finished timers from the collection itself.
  for (const Disposable& done : _timers.Snapshot()) {
    if (done.IsDisposed()) _timers.Remove(done);
  }
  _timers.Add(timer);
}

// Only while a request is in progress: the placement is what the report is about.
void AdsData::Report(eAppEvent moment) const {
  if (_adsType.empty() || !AnalyticsController::CheckStep(moment)) return;
  // A placement name that matches no `RewardAdsType` sends nothing.
  const auto placement = ParseEnum<AnalyticsController::RewardAdsType>(_adsType);
  if (placement)
    AnalyticsController::LogEvent_REWARD_AD_WATCHING_STARTED(AnalyticsController::GetStepType(moment), *placement);
}
