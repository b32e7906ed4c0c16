#include "cooking/ui/window_events/event_reward_windows.h"

#include "cooking/map/map_starter.h"
#include "cooking/map/world/bigboard_booster.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/live_ops/controller_welcome_back.h"
#include "cooking/ui/windows/manager_window.h"

namespace {

bool IsBusy(WindowType type) { return Manager_Window::Instance().HasActiveWindowType(type); }

}  // namespace

void Event_Welcome_Back_Reward_Window::CheckEvent() {
  // The absence is measured as a town's map first opens in the run; the lobby's own map never shows the gift.
  const auto& starter = MapStarter::Instance();
  const auto& welcome = Controller_Welcome_Back::Instance();
  HaveToShow = starter && !starter->IsInLobby() && welcome && welcome->HasReward();
}

bool Event_Welcome_Back_Reward_Window::TryShow() {
  const auto& welcome = Controller_Welcome_Back::Instance();
  if (IsBusy(WindowType::Window_Welcome_Back_Reward) || !welcome) return false;
  if (welcome->CanShowWindow() && MapStarter::Instance()) {
    MapStarter::Instance()->OpenWindow_Welcome_Back_Reward();
    HaveToShow = false;
    return true;
  }
  if (!welcome->HasReward()) HaveToShow = false;
  return false;
}

namespace {

bool IsPlayPointsRewardPending() {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases && purchases->IsPlayPointsRewardPending();
}

}  // namespace

void Window_Play_Points_RewardEvent::CheckEvent() { HaveToShow = IsPlayPointsRewardPending(); }

bool Window_Play_Points_RewardEvent::TryShow() {
  if (IsBusy(WindowType::Window_Play_Points_Reward)) return false;
  if (IsPlayPointsRewardPending() && MapStarter::Instance()) MapStarter::Instance()->ShowWindow_Play_Points_Reward();
  HaveToShow = false;
  return true;
}

void Event_Booster_Hint_Window::CheckEvent() {
  // The booster is its big board's: the lobby has none, and a flag raised there would hold back the popups that
  // wait for no other to be due.
  const auto& boosters = Controller_Boosters::Instance();
  const auto& starter = MapStarter::Instance();
  _boostersClaimInWindow = boosters && starter && !starter->IsInLobby() ? boosters->GetBoostersReadyForClaimInWindow()
                                                                        : std::vector<BoosterName>{};
  HaveToShow = !_boostersClaimInWindow.empty();
}

Ref<Bigboard_Booster> Event_Booster_Hint_Window::FindBigboard() {
  const BoosterName first = _boostersClaimInWindow.front();
  if (_tempBigBoard && _tempBigBoard->Booster == first) return _tempBigBoard;
  _tempBigBoard = MapStarter::FindBigboard_Booster(first);
  return _tempBigBoard;
}

bool Event_Booster_Hint_Window::TryShow() {
  const auto& starter = MapStarter::Instance();
  if (IsBusy(WindowType::Window_Booster_Hint) || !starter || starter->IsInLobby()) return false;
  // The list is from the check after the last pass, which may have run while the hint before was still open: a
  // booster claimed since must not be offered, and paid, a second time.
  const auto& boosters = Controller_Boosters::Instance();
  std::erase_if(_boostersClaimInWindow, [&boosters](BoosterName name) { return !boosters->IsReadyToOpen(name); });
  if (_boostersClaimInWindow.empty()) {
    HaveToShow = false;
    return false;
  }
  // The board plays its ready animation first, so that the player sees where the booster came from.
  if (const Ref<Bigboard_Booster> board = FindBigboard(); board && !board->AllowShowWindow()) return false;
  starter->ShowWindow_Booster_Hint(_boostersClaimInWindow.front());
  HaveToShow = false;
  return true;
}
