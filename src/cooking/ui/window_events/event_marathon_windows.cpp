#include "cooking/ui/window_events/event_marathon_windows.h"

#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "views/view_db.h"

using EventPopupViews::ShowOnce;

namespace {

Controller_Marathon* Streak() { return Controller_Marathon::Instance().Get(); }

}  // namespace

void Event_Marathon_Choice_Window::CheckEvent() {
  HaveToShow =
      EventPopupViews::MayOpenByThemselves() && Streak() && Streak()->IsEventActive() && Streak()->NeedShowChoice();
}

bool Event_Marathon_Choice_Window::TryShow() {
  // The start-up queue or a popup may have answered it since the last check.
  CheckEvent();
  if (!HaveToShow) return false;
  if (!ShowOnce(ViewDB::MarathonChioce)) return false;
  HaveToShow = false;
  return true;
}

void Event_Marathon_End_Window::CheckEvent() {
  // The prize is shown as it is granted, so it waits for the pictures of rewards.
  HaveToShow = EventPopupViews::MayOpenByThemselves() && Streak() && Streak()->IsEventActive() &&
               (Streak()->NeedShowStreakBreak() ||
                (Streak()->NeedGiveFinalReward() && static_cast<bool>(RewardIcons::ByName("Real"))));
}

bool Event_Marathon_End_Window::TryShow() {
  // The start-up queue or a popup may have answered it since the last check.
  CheckEvent();
  if (!HaveToShow) return false;
  auto* marathon = Streak();
  if (!marathon) return false;
  if (marathon->NeedGiveFinalReward()) {
    marathon->CompleteEventWithReward();
  } else if (!ShowOnce(ViewDB::MarathonFail)) {
    return false;
  }
  HaveToShow = false;
  return true;
}

void Event_Marathon_Fail_Reward_Window::CheckEvent() {
  HaveToShow = EventPopupViews::MayOpenByThemselves() && Streak() && Streak()->NeedGiveConsolationReward() &&
               Streak()->GetConsolationReward();
}

bool Event_Marathon_Fail_Reward_Window::TryShow() {
  // The start-up queue or a popup may have answered it since the last check.
  CheckEvent();
  if (!HaveToShow) return false;
  if (!ShowOnce(ViewDB::MarathonSmallPrize)) return false;
  HaveToShow = false;
  return true;
}

void Event_Marathon_Start_Window::CheckEvent() {
  const auto* marathon = Streak();
  HaveToShow = EventPopupViews::MayOpenByThemselves() && marathon && marathon->IsEventActive() &&
               !marathon->NoticeShown() && marathon->IsEventIsNotInFinalState() && !marathon->ParticipatedInEvent();
}

bool Event_Marathon_Start_Window::TryShow() {
  // The start-up queue or a popup may have answered it since the last check.
  CheckEvent();
  if (!HaveToShow) return false;
  if (!ShowOnce(ViewDB::Marathon)) return false;
  HaveToShow = false;
  return true;
}

DateTime Event_Marathon_Start_Window::GetStartTime() {
  return Streak() ? Streak()->GetCurrentEventStartTime() : DateTime();
}

void Event_Marathon_Start_Window::ApplyAppear() {
  if (auto* marathon = Streak()) marathon->ApplyNoticeAppear();
}
