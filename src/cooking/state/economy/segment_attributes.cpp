/*
 * Tests a player against one segment by measuring metrics from several controllers and comparing
 * each with its list of conditions. The helpers each deliver one metric and fall back to a default
 * when their controller is absent. `IsValidAttributes` chains the tests with `&&`, so the first
 * failure settles the answer and later metrics are not measured. Nothing is stored or changed
 * here, and the result holds only for the moment of the call.
 */
#include "cooking/state/economy/segment_attributes.h"

#include "base/date_time.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "framework/time/time_utils.h"

namespace SegmentAttributes {
namespace {

const Controller_Time* Time() {
  const auto& time = Controller_Time::Instance();
  return time ? time.Get() : nullptr;
}

/// The server's day, or the device's without a time controller.
int Today() { return Time() ? Time()->InterpolatedDay() : TimeUtils::GetDateTimeDay(Clock::UtcNow()); }

DateTime Now() { return Time() ? Time()->InterpolatedTime() : Clock::UtcNow().Date(); }

/// A date never set is the earliest of all, so a player who never did it counts very many days since.
int DaysSince(DateTime date) { return Today() - TimeUtils::GetDateTimeDay(date); }

float TotalSpent() {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases ? purchases->TotalSpent() : 0;
}

int TotalPurchases() {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases ? purchases->TotalPurchases() : 0;
}

int BoosterCount(BoosterName booster) {
  const auto& boosters = Controller_Boosters::Instance();
  return boosters ? boosters->GetBoosterCount(booster) : 0;
}

int BoostBalance() {
  int total = 0;
  // Walks the enum by number, so the sum depends on its order: a booster declared between these
  // two names is counted, one declared outside them is not.
  for (int i = static_cast<int>(BoosterName::Cakes); i <= static_cast<int>(BoosterName::Inf_NotOvercook); ++i)
    total += BoosterCount(static_cast<BoosterName>(i));
  return total;
}

int CartAbandon() {
  const auto& statistics = Controller_Statistics::Instance();
  if (!statistics || statistics->LastFailedPurchase().empty()) return 0;
  const double hours = (Now() - statistics->LastFailedPurchaseDate()).TotalHours();
  // A failed purchase counts for a day, both ends included: 23.5 hours ago gives 1, 24.5 gives 0.
  // A date in the future gives negative hours and also 0.
  return hours >= 0 && hours <= 24 ? 1 : 0;
}

}  // namespace

bool IsValidAttributes(const SegmentConditions& c, const std::string& countryCode) {
  // Must come first: the tests below, above all the dereferenced `BoostersSeparate`, need the
  // lists to be there.
  if (!c.IsComplete()) return false;
  const auto& progress = Controller_Progress::Instance();
  const auto& daily = Controller_Daily_Rewards::Instance();
  const auto& statistics = Controller_Statistics::Instance();
  const int today = Today();
  // Counted in whole days: first launch on day 100 and today 105 give 5. Without a time controller
  // the age is 0.
  const int age = Time() ? today - TimeUtils::GetDateTimeDay(Time()->FirstLaunchTime()) : 0;
  const int purchases = TotalPurchases();
  // Each metric is measured only when its conditions are reached, in the order of the format.
  const auto holds = [](const auto& conditions, auto measure) {
    return conditions.empty() || AllHold(conditions, measure());
  };
  // An empty list passes without measuring. Where the daily or statistics controller is missing,
  // the "days since" metrics get `today` itself, a very large number, as if it had never happened.
  // The average price is 0 without purchases, which avoids dividing by zero. Days played are time
  // in the game, not calendar days: 200000 seconds give 2.
  return holds(c.PlayerAge, [&] { return age; }) &&
         holds(c.PlayerMaxLevel, [&] { return progress ? progress->MaxLevelId() : LevelId::Empty(); }) &&
         holds(c.PlayerBookings, [&] { return TotalSpent(); }) &&
         holds(c.PlayerDaysSinceLastPlayed, [&] { return daily ? today - daily->LastPlayingDay() : today; }) &&
         holds(c.PlayerDaysSinceLastPurchase,
               [&] { return statistics ? DaysSince(statistics->LastPurchaseDate()) : today; }) &&
         holds(c.PlayerDaysSinceLastVideoView,
               [&] { return statistics ? DaysSince(statistics->LastRewardedVideoView()) : today; }) &&
         holds(c.PlayerCountryCode, [&] { return countryCode; }) &&
         holds(c.AvgPrice, [&] { return purchases > 0 ? TotalSpent() / static_cast<float>(purchases) : 0.f; }) &&
         holds(c.SpoonBalance, [&] { return Controller_Balance::Instance()->GetReal(); }) &&
         holds(c.SpoonUsage, [&] { return statistics ? statistics->SpoonUsage() : 0; }) &&
         holds(c.BoostBalance, [&] { return BoostBalance(); }) &&
         holds(c.BoostUsage, [&] { return statistics ? statistics->GetTotalBoostUsage() : 0; }) &&
         holds(c.DaysPlayed, [&] { return statistics ? static_cast<int>(statistics->SecondsInGame() / 86400) : 0; }) &&
         holds(c.CartAbandon, [&] { return CartAbandon(); }) &&
         std::ranges::all_of(*c.BoostersSeparate, [](const auto& entry) {
           // Each listed booster is judged by its own count, unlike the sum above; an empty list
           // passes.
           return AllHold(entry.second.Expression, BoosterCount(entry.first));
         });
}

}  // namespace SegmentAttributes
