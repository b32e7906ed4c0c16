/*
 * Decides whether an advert may replace a wait on the board, and plays it. Timers and bubbles keep
 * separate daily counts and last watch times in the user's local data; the checks read them and
 * Watch writes them.
 */
#include "lobby/shop/ads/time_skip_reward_ad_controller.h"

#include "analytics/events/advert_reports.h"
#include "analytics/report_sources.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "economy/adverts/ads_controller.h"
#include "lobby/data/item_calculators.h"
#include "lobby/shop/ads/time_skip_reward_ad_local.h"
#include "utils/lobby/game_time.h"

namespace {

TimeSkipRewardAdLocal& Local() { return *UserData::Instance()->TimeSkipRewardAdLocal; }

/// Adverts in place of waits are for those who never paid and have played for a week.
bool IsNonPayingPlayer() {
  const auto& user = UserData::Instance();
  if (!user || ReportSources::Current().Payments().IsPayUser) return false;
  // Counts elapsed time, not calendar days: a start at noon qualifies at noon seven days later.
  return (AppUtils::GetGameTime() - user->FirstAccessDate).TotalDays() >= TimeSkipRewardAdController::NonPayingDays;
}

bool HasWaited(DateTime last, int minutes) {
  // A default date means nothing was watched yet, so there is no wait.
  return last == DateTime() || (AppUtils::GetGameTime() - last).TotalMinutes() >= minutes;
}

Task<> Watch(Action<> onSuccess, ItemType itemType, bool isBubble) {
  if (!co_await AdsController::AsyncShowRewardAd(AnalyticsController::RewardAdsType::Missiongame_TimeSkip)) co_return;
  // The reward runs before the counting; an unwatched advert returned above and uses up no daily
  // count.
  if (onSuccess) onSuccess();
  TimeSkipRewardAdLocal& local = Local();
  (isBubble ? local.BubbleWatched : local.Watched).AddDailyCount();
  (isBubble ? local.LastBubbleWatchTime : local.LastWatchTime) = AppUtils::GetGameTime();
  AnalyticsController::LogEvent_REWARD_AD_WATCHING_COMPLETED_TIME_SKIP(itemType);
}

}  // namespace

bool TimeSkipRewardAdController::IsPossible(int fullPrice, double elapsed, double total, bool ignoreWatchDelay) {
  if (!IsNonPayingPlayer()) return false;
  // Local() dereferences the user, so the check above, which fails without one, has to come first.
  TimeSkipRewardAdLocal& local = Local();
  if (local.Watched.GetDailyCount() >= DailyMax) return false;
  if (!ignoreWatchDelay && !HasWaited(local.LastWatchTime, WatchDelayMinutes)) return false;
  // The limit itself is refused: total 300 with elapsed 240 leaves 60 and gives false.
  if (total - elapsed <= 60) return false;
  if (fullPrice < 10 || fullPrice > 34) return false;
  return CalcFund::CalcJewelProgressTime(fullPrice, elapsed, total) > 9;
}

bool TimeSkipRewardAdController::IsPossibleBubble(int /*price*/, double /*left*/, double /*total*/,
                                                  bool ignoreWatchDelay) {
  if (!IsNonPayingPlayer()) return false;
  TimeSkipRewardAdLocal& local = Local();
  if (local.BubbleWatched.GetDailyCount() >= BubbleDailyMax) return false;
  return ignoreWatchDelay || HasWaited(local.LastBubbleWatchTime, BubbleWatchDelayMinutes);
}

void TimeSkipRewardAdController::TrySpeedUpAd(Action<> onSuccess, ItemType itemType, bool isBubble) {
  // Returns at once; whatever `onSuccess` captures must stay valid until the advert ends.
  Watch(std::move(onSuccess), itemType, isBubble).Forget();
}
