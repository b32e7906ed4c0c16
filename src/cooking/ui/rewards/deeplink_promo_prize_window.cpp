#include "cooking/ui/rewards/deeplink_promo_prize_window.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Window_Deeplinking_Promo_Prize);

void Window_Deeplinking_Promo_Prize::Describe(Fields& f) {
  f("ConfirmButton", _confirm).Required();
  f("MessageText", _message).Required();
  f("Rewards", _rewards).Required();
}

void Window_Deeplinking_Promo_Prize::OnStart() {
  _confirm->OnClick.Add(this, &Window_Deeplinking_Promo_Prize::OnPressCollect);
}

void Window_Deeplinking_Promo_Prize::OnEnable() {
  EventManager::Subscribe(this, &Window_Deeplinking_Promo_Prize::OnHide);
}

void Window_Deeplinking_Promo_Prize::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Deeplinking_Promo_Prize::OnHide);
}

void Window_Deeplinking_Promo_Prize::Show() {
  _reward.reset();
  const auto& links = Controller_Deep_Link::Instance();
  if (links && links->HaveDeeplinkPromoReward()) {
    if (const auto* waiting = links->PeekDeepLinkPromoReward()) _reward = *waiting;
    _rewards->TryInit(_reward ? _reward->Reward.Reward() : RewardInfo{}, 0);
  }
  Controller().Show();
}

void Window_Deeplinking_Promo_Prize::OnHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !_reward) return;
  // Cleared first, so that a second hide of the same showing credits nothing.
  const Controller_Deep_Link::Info_Deep_Link_Reward shown = std::move(*_reward);
  _reward.reset();
  if (const auto& links = Controller_Deep_Link::Instance()) links->ClaimDeeplinkPromoReward(shown);
  RewardInfo reward = shown.Reward.Reward();
  const int immortality = Info_Immortality_Purchases::TryPopImmortalityFromReward(reward);
  if (const auto& progress = Controller_Progress::Instance())
    progress->ApplyReward(reward, immortality, "Window_Deeplinking_Promo_Prize");
  Helper_Collect::Instance().AddDeeplinkPromoReward(reward, immortality);
}
