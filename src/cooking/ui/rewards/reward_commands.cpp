#include "cooking/state/campaign/controller_progress.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/driver/script.h"

namespace {

template <class Window>
void Open(const RewardInfo& reward, const Action<>& grant) {
  Manager_Window::Instance().ShowWindow<Window>([=](Window& window) { window.Show(reward, grant); });
}

void GiveSampleReward(Script& script) {
  RewardInfo reward = RewardInfo::FromPrice(Controller_Progress::Instance()->CurrentCityName(), 250, 3);
  reward.Boosters = {{BoosterName::EcoFood, 2}, {BoosterName::Immortality, 30}};
  const Action<> grant = [reward] { Controller_Progress::Instance()->ApplyReward(reward, 0, "Cheat"); };
  if (script.Text(0) == "gift") {
    Open<Window_Small_Reward>(reward, grant);
  } else if (script.Text(0) == "burst") {
    Open<Window_Hidden_Reward>(reward, grant);
  } else {
    grant();
    // A key shows only here: it is no currency to grant.
    reward.TicketLevel = Controller_Progress::Instance()->MaxLevelId();
    Helper_Collect::Instance().ScheduleReward(RewardType::Inbox, reward);
  }
  script.Step();
}

const ScriptCommand SampleReward{"sample-reward", "gift|burst|collect", GiveSampleReward};

}  // namespace
