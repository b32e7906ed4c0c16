// The map's windows of the one-off gifts: the holiday's, the welcome back's and the play points'.

#include "cooking/map/map_starter.h"
#include "cooking/state/live_ops/controller_holiday_reward.h"
#include "cooking/state/live_ops/controller_welcome_back.h"
#include "cooking/ui/rewards/play_points_reward_window.h"
#include "cooking/ui/rewards/postcard_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"

// Nothing opens unless a reward waits. The info is copied out of the controller and into the init
// callback, since a queued window may run it after this method has returned.
void MapStarter::OpenWindow_Holiday_Reward() {
  const auto& holiday = Controller_Holiday_Reward::Instance();
  if (!holiday || !holiday->RewardInfo()) return;
  const HolidaysConfig::EventRewardInfo info = *holiday->RewardInfo();
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Holiday_Reward>([info](Window_Holiday_Reward& window) {
    window.Init(info.Reward, info.Reward_Immortality(), "Holidays." + info.Title + ".Title",
                "Holidays." + info.Title + ".Description", [] {
                  // Looks the controller up again when the callback runs, so a claim that comes
                  // after the controller has gone does nothing.
                  if (const auto& gift = Controller_Holiday_Reward::Instance()) gift->TryToApplyReward();
                });
  });
}

void MapStarter::OpenWindow_Welcome_Back_Reward() {
  const auto& welcome = Controller_Welcome_Back::Instance();
  if (!welcome || !welcome->RewardInfo()) return;
  // Only the reward is copied, again for a callback that may run later.
  const RewardInfo reward = welcome->RewardInfo()->Reward;
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Welcome_Back_Reward>(
      [reward](Window_Welcome_Back_Reward& window) {
        window.Init(reward, 0, [] {
          if (const auto& gift = Controller_Welcome_Back::Instance()) gift->TryToApplyReward();
        });
      });
}

// Shares its window class with the offer wall's gift below; only the flag given to Show differs.
// The request is dropped while another window is open, unless the collect flow runs.
void MapStarter::ShowWindow_Play_Points_Reward() {
  SafeOpenWindow<Window_Play_Points_Reward>([](Window_Play_Points_Reward& window) { window.Show(true); });
}

void MapStarter::ShowOfferwallRewardWindow() {
  SafeOpenWindow<Window_Play_Points_Reward>([](Window_Play_Points_Reward& window) { window.Show(false); });
}
