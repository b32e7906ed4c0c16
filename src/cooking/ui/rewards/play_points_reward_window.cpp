/*
 * Shows the reward of the pending purchase and completes that purchase when the window closes. The
 * reward is not stored here: showing and hiding each read it afresh from Controller_Purchases.
 * Closing is noticed through the hide event, subscribed to only while the component is enabled,
 * and on a map the reward is then handed to Helper_Collect.
 */
#include "cooking/ui/rewards/play_points_reward_window.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Window_Play_Points_Reward);

namespace {

// Null without the controller or without a pending purchase. The pointer leads into the purchase's
// own record, so use it before that purchase is finished.
const RewardInfo* PendingReward() {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* pending = purchases ? purchases->PendingPlayPointsReward() : nullptr;
  return pending ? &pending->Reward : nullptr;
}

}  // namespace

void Window_Play_Points_Reward::Describe(Fields& f) {
  f("PlayPointsContent", _playPointsContent);
  f("PrizeSetup", _prizeSetup).Required();
  f("ItemRecicedText", _itemRecicedText).Required();
}

void Window_Play_Points_Reward::OnEnable() { EventManager::Subscribe(this, &Window_Play_Points_Reward::OnWindowHide); }

void Window_Play_Points_Reward::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Play_Points_Reward::OnWindowHide);
}

void Window_Play_Points_Reward::Show(bool isPlayPointsReward) {
  _playPointsReward = isPlayPointsReward;
  if (_playPointsContent) _playPointsContent->SetActive(isPlayPointsReward);
  const RewardInfo* reward = PendingReward();
  _prizeSetup->InitStringFormats(CountFormat, CountFormat, CountFormat, "");
  _prizeSetup->TryInit(reward ? *reward : RewardInfo{}, 0);
  SetupText(reward);
  Controller().Show();
}

void Window_Play_Points_Reward::SetupText(const RewardInfo* reward) {
  if (!reward || !reward->Boosters.empty()) {
    _itemRecicedText->SetText(Controller_Locale::Trans(BoostersRecievedLoc));
  } else if (reward->Price.Real >= 1) {
    _itemRecicedText->SetText(Controller_Locale::Trans(SpoonsRecievedLoc));
  }
}

void Window_Play_Points_Reward::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  const RewardInfo* pending = PendingReward();
  if (!pending) return;
  // Copied because finishing the purchase may do away with the record that pending points to.
  const RewardInfo reward = *pending;
  // Finishing stands first so that it also happens off the map; the map only decides whether the
  // reward flies.
  if (Controller_Purchases::Instance()->FinishPlayPointsPurchase() && MapStarter::Instance())
    GiveRewardOnMap(reward, 0);
}

void Window_Play_Points_Reward::GiveRewardOnMap(const RewardInfo& reward, int immortality) {
  // Credited already: on a map it also flies to its counters.
  Helper_Collect::Instance().AddStarterPackReward(reward, immortality);
}
