#include "cooking/ui/rewards/deeplink_promo_prize_window.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Window_Deeplinking_Promo_Prize);

void Window_Deeplinking_Promo_Prize::Show() {
  _reward.reset();
  const auto& links = Controller_Deep_Link::Instance();
  if (links && links->HaveDeeplinkPromoReward()) {
    if (const auto* waiting = links->PeekDeepLinkPromoReward()) _reward = *waiting;
    Rewards().TryInit(_reward ? _reward->Reward.Reward() : RewardInfo{}, 0);
  }
  Controller().Show();
}

void Window_Deeplinking_Promo_Prize::PayOnHide() {
  if (!_reward) return;
  // Cleared first, so that a second hide of the same showing credits nothing.
  const Controller_Deep_Link::Info_Deep_Link_Reward shown = std::move(*_reward);
  _reward.reset();
  RewardInfo reward = shown.Reward.Reward();
  const int immortality = Info_Immortality_Purchases::TryPopImmortalityFromReward(reward);
  {
    // Off the queue and credited in one write: a kill between the two would lose the gift or credit it twice.
    Group_Claim claim(GameState::Instance());
    if (const auto& links = Controller_Deep_Link::Instance()) links->ClaimDeeplinkPromoReward(shown);
    if (const auto& progress = Controller_Progress::Instance())
      progress->ApplyReward(reward, immortality, "Window_Deeplinking_Promo_Prize");
  }
  Helper_Collect::Instance().AddDeeplinkPromoReward(reward, immortality);
}
