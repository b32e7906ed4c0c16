#include "cooking/state/live_ops/controller_welcome_back.h"
#include "cooking/state/messaging/controller_statistics.h"

#include <algorithm>

#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Welcome_Back);

Controller_Welcome_Back::Controller_Welcome_Back(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Welcome_Back::OnMapOpen);
}

void Controller_Welcome_Back::Load(XmlNode node) { _lastRewardedDay = node.GetAttrValue("last_rewarded_day", 0); }

void Controller_Welcome_Back::Save(XmlNode node) { node.AddAttrValue("last_rewarded_day", _lastRewardedDay); }

void Controller_Welcome_Back::ReloadCurrentConfig() {
  if (!Features::WelcomeBackRewards()) return;
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  _config =
      loader ? loader->GetLatest<WelcomeBackConfig>(Controller_Testing::GetReplacedConfigVariant<WelcomeBackConfig>())
             : nullptr;
  if (!_config) {
    Log::TraceError(Tag_Cooking_Log::Holidays, "Loading embedded config fail!");
    return;
  }
  _types = _config->WelcomeBackTypes;
  std::ranges::stable_sort(_types, std::greater{}, &WelcomeBackConfig::EventRewardInfo::Delay);
}

void Controller_Welcome_Back::OnMapOpen(const Map_Open&) {
  // The absence is measured at the first entry to a city map of the run, where a window of its own shows the gift;
  // the lobby's own map does not count.
  const auto& starter = MapStarter::Instance();
  if (!starter || starter->IsInLobby() || std::exchange(_checkedThisRun, true)) return;
  // `Event_Welcome_Back_Reward_Window` shows it at the map's first idle moment.
  CheckTodayReward();
}

void Controller_Welcome_Back::CheckTodayReward() {
  const auto& time = Controller_Time::Instance();
  if (!Features::WelcomeBackRewards() || HasReward() || !time || !time->IsAvailable() || !_config || _types.empty())
    return;
  const int today = time->InterpolatedDay();
  if (_lastRewardedDay == 0) _lastRewardedDay = today;
  const bool payer = Controller_Purchases::Instance()->TotalPurchases() >= 1;
  const LevelId& reached = Controller_Progress::Instance()->MaxLevelId();
  for (const auto& type : _types) {
    if (type.Payer != payer) continue;
    // The day of the last check itself never counts as time away, so that a player who comes daily never
    // qualifies for a day or more.
    if (today <= _lastRewardedDay + type.Delay / 24.0) continue;
    if (type.MinLevel.IsLessOrEquals(reached)) {
      _current = type;
      break;
    }
  }
  _lastRewardedDay = today;
  if (Owner) Owner->Save();
}

void Controller_Welcome_Back::TryToApplyReward() {
  const auto& time = Controller_Time::Instance();
  if (!_current || !time || !time->IsAvailable()) return;
  const ::RewardInfo reward = std::exchange(_current, std::nullopt)->Reward;
  {
    // The day's mark and its gift reach the disk in one write.
    Group_Claim claim(Owner);
    _lastRewardedDay = time->InterpolatedDay();
    Controller_Progress::Instance()->ApplyReward(reward, 0, "Window_Welcome_Back_Reward");
  }
  Helper_Collect::Instance().ScheduleWelcomeBackReward(reward, 0);
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->WelcomeBackReward(reward);
}
