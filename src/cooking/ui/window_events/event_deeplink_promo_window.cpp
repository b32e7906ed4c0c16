#include "cooking/ui/window_events/event_deeplink_promo_window.h"

#include "base/unbuilt.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/ui/windows/manager_window.h"

namespace {

bool HasPromoReward() {
  const auto& links = Controller_Deep_Link::Instance();
  return links && links->HaveDeeplinkPromoReward();
}

bool IsPrizeWindowReady() {
  UNBUILT("deep-link promo prize: Window_Deeplinking_Promo_Prize, and the loader's readiness of it");
  return false;
}

}  // namespace

void Event_Deeplink_Promo_Reward_Window::CheckEvent() { HaveToShow = HasPromoReward() && IsPrizeWindowReady(); }

bool Event_Deeplink_Promo_Reward_Window::TryShow() {
  if (Manager_Window::Instance().HasWindows()) return false;
  if (HasPromoReward()) UNBUILT("deep-link promo prize: show Window_Deeplinking_Promo_Prize");
  HaveToShow = false;
  return true;
}
