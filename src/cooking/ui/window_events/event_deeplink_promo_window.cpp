/*
 * Opens the promo prize once a reward is waiting and its window is ready; both are tested at the
 * check and again at the turn, as either may change in between.
 */
#include "cooking/ui/window_events/event_deeplink_promo_window.h"

#include "cooking/state/links/controller_deep_link.h"
#include "cooking/ui/rewards/deeplink_promo_prize_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"

namespace {

bool HasPromoReward() {
  const auto& links = Controller_Deep_Link::Instance();
  return links && links->HaveDeeplinkPromoReward();
}

/// A map window: the lobby and the kitchens have none loaded, so the gift waits for the next map.
bool IsPrizeWindowReady() {
  return ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Deeplinking_Promo_Prize>());
}

}  // namespace

void Event_Deeplink_Promo_Reward_Window::CheckEvent() { HaveToShow = HasPromoReward() && IsPrizeWindowReady(); }

bool Event_Deeplink_Promo_Reward_Window::TryShow() {
  // Waits while the manager has windows, with the flag left up.
  if (Manager_Window::Instance().HasWindows()) return false;
  if (HasPromoReward() && IsPrizeWindowReady()) {
    Manager_Window::Instance().ShowWindow<Window_Deeplinking_Promo_Prize>(
        [](Window_Deeplinking_Promo_Prize& window) { window.Show(); });
  }
  // Also reached when the reward or its window is gone by now: the turn is used with nothing
  // opened, and a later check may raise the flag again.
  HaveToShow = false;
  return true;
}
