/*
 * Grants a gift once for each holiday in the config. CheckTodayReward looks for a holiday that
 * covers the present day and holds it in _current; TryToApplyReward pays it and marks it as paid.
 * The mark is the holiday's first day, not the day of the payment, and it is what stops a second
 * gift after a restart.
 */
#include "cooking/state/live_ops/controller_holiday_reward.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_holiday_reward_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "framework/time/time_utils.h"

REGISTER_STATE_CONTROLLER(Controller_Holiday_Reward);

void Controller_Holiday_Reward::Load(XmlNode node) {
  _lastRewardedDay = node.GetAttrValue("last_rewarded_day", 0);
  _canShowNewNYReward = node.GetAttrValue("can_show_new_ny_reward", true);
}

void Controller_Holiday_Reward::Save(XmlNode node) {
  node.AddAttrValue("last_rewarded_day", _lastRewardedDay);
  node.AddAttrValue("can_show_new_ny_reward", _canShowNewNYReward);
}

void Controller_Holiday_Reward::PostLoad() {
  ReloadCurrentConfig();
  if (Features::HolidayRewards()) Helper_Window::AddWindowEvent(MakeRef<Event_Holiday_Reward_Window>());
}

void Controller_Holiday_Reward::ReloadCurrentConfig() {
  if (!Features::HolidayRewards()) return;
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  _config = loader ? loader->GetLatest<HolidaysConfig>(Controller_Testing::GetReplacedConfigVariant<HolidaysConfig>())
                   : nullptr;
  if (!_config) Log::TraceError(Tag_Cooking_Log::Holidays, "Loading embedded config fail!");
}

void Controller_Holiday_Reward::CheckTodayReward() {
  const auto& time = Controller_Time::Instance();
  if (!Features::HolidayRewards() || HasReward() || !time || !time->IsAvailable() || !_config) return;
  const int today = time->InterpolatedDay();
  if (_lastRewardedDay >= today) return;
  const LevelId& reached = Controller_Progress::Instance()->MaxLevelId();
  for (const auto& holiday : _config->Holidays) {
    const int from = TimeUtils::GetDateTimeDay(holiday.FromDate), to = TimeUtils::GetDateTimeDay(holiday.ToDate);
    // Both end days count. A holiday of days 100 to 103 paid on day 102 leaves the mark 100, so on
    // day 103 it is skipped, while one that starts on day 101 can still pay.
    if (today > to || today < from || from <= _lastRewardedDay) continue;
    if (holiday.MinLevel.IsLessOrEquals(reached)) {
      // A copy, so a config reload cannot pull the gift away before it is collected; the first
      // match in config order wins.
      _current = holiday;
      return;
    }
  }
}

void Controller_Holiday_Reward::TryToApplyReward() {
  if (!_current) return;
  // Emptied before the grant, so a second call finds nothing to pay.
  const HolidaysConfig::EventRewardInfo holiday = *std::exchange(_current, std::nullopt);
  {
    // The day's mark and its gift reach the disk in one write.
    Group_Claim claim(Owner);
    _lastRewardedDay = TimeUtils::GetDateTimeDay(holiday.FromDate);
    Controller_Progress::Instance()->ApplyReward(holiday.Reward, holiday.Reward_Immortality(), "Holiday");
  }
  Helper_Collect::Instance().AddStarterPackReward(holiday.Reward, holiday.Reward_Immortality());
}
