#include "cooking/map/map_starter.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"

namespace Tournament {

void ShowSmallReward(const RewardInfo& reward, Action<> grant) {
  // Away from a town's map there is no window to show it in.
  if (!MapStarter::Instance()) return grant();
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      [reward, grant](Window_Small_Reward& window) { window.Show(reward, grant); });
}

}  // namespace Tournament
