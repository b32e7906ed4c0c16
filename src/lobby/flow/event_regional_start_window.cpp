/*
 * Announces the arrival in the lobby with two events, then completes the last finished region's
 * rewards and shows them in a popup, followed by a dialogue if there is one. TryShow starts the
 * payout without awaiting it and reports success whether or not a reward was due.
 */
#include "lobby/flow/event_regional_start_window.h"

#include "cooking/map/controller_complete_reward.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/starter_loading.h"
#include "events/lobby_events.h"
#include "events/scene_events.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "views/ui_view_controller.h"

namespace {

bool IsRewardDue(const RegionId& region) {
  // A new region or a new city is enough, but a region already recorded as rewarded is refused.
  const bool hasOpenedMore = RegionalController::IsUnlockNewRegion() || RegionalController::IsUnlockNewCity();
  return hasOpenedMore && !Controller_Progress::Instance()->IsRewardedForRegion(region);
}

}  // namespace

void Event_Regional_Start_Window::CheckEvent() {
  HaveToShow = Starter_Loading::AfterSceneType() == SceneTypes::GameScene;
}

bool Event_Regional_Start_Window::TryShow() {
  // Fired before AfterSceneType is replaced below, because the event carries the old value.
  EventManager::Fire(OpenRegion{Starter_Loading::AfterSceneType()});
  EventManager::Fire(OnLobby{});
  const Controller_Loading& loading = *Controller_Loading::Instance();
  // CheckEvent compares this value with GameScene, so with no loading active the same return is
  // not greeted twice.
  Starter_Loading::AfterSceneType() = loading.IsActive() ? loading.AfterSceneType() : SceneTypes::Loading;
  RewardCompletedRegion().Forget();
  HaveToShow = false;
  return true;
}

Task<> Event_Regional_Start_Window::RewardCompletedRegion() {
  const RegionId region = Controller_Progress::Instance()->LastFinishRegionId();
  if (UIViewController::CheckView(ViewDB::CookReward) || !IsRewardDue(region)) co_return;

  Controller_Complete_Reward reward;
  reward.Init(region);
  // Completed before the popup opens: if it cannot be shown, only the display and the dialogue are
  // skipped.
  reward.CompleteAllRewards();
  std::vector<UIEventHandleManage::RewardDisplay> items;
  for (const auto& row : UIEventHandleManage::GetCookRewardInfo(reward.GetCurRewardRegion().value_or(RewardInfo())))
    items.push_back({row.Icon, row.Caption()});

  const Ref<CookRewardPopup> popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward);
  if (!popup) co_return;
  // Set only once the popup exists, so the early return above cannot leave it true.
  FirstViewController::PlayUEOnRegion() = true;
  popup->Init(items, "reward_title_1");
  // A cancelled wait still goes on to the reset at the end.
  co_await UIViewController::Instance()->WaitUntilHideForce(ViewDB::CookReward).SuppressCancellation();

  if (const int dialogue = reward.GetDialogue(); dialogue != 0 && DialogueController::Instance()) {
    UIViewController::Instance()->HideAll();
    DialogueController::Instance()->StartDiaglogue(dialogue, false).Forget();
  }
  // The dialogue is not awaited, so this is cleared while it may still be running.
  FirstViewController::PlayUEOnRegion() = false;
}
