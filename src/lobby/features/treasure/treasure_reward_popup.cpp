/*
 * Shows a set of rewards with either a price or a free label, and hands them over once the player
 * presses the button. SetView stores the cost, rewards and callback, fills the widgets and shows
 * the popup. The press then goes through Pay, and only a successful payment leads to the rewards,
 * the slot effects, the callback and the closing, in that order. The stored cost doubles as the
 * sign that a claim is still open.
 */
#include "lobby/features/treasure/treasure_reward_popup.h"

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/currencies_data.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/reward_views.h"
#include "utils/lobby/term_format.h"
#include "views/view_db.h"

REGISTER_COMPONENT(TreasureRewardPopup);

namespace {

/// The button's coin or jewel, as the shop's buttons show them, whatever the amount.
Sprite PriceIcon(Currencies currency) {
  switch (currency) {
    case Currencies::Coin: return Sprite::Get("icons/coin");
    case Currencies::Diamond: return Sprite::Get("icons/gem");
    case Currencies::Energy: return Sprite::Get("icons/energy");
    case Currencies::EventCoin: return Sprite::Get("icons/event_coin");
    default: return CurrenciesData::GetCurrencyIcon(currency, 1);
  }
}

}  // namespace

// All are required because SetView uses them without null tests.
void TreasureRewardPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Desc", _desc).Required();
  f("Price", _price).Required();
  f("PriceIcon", _priceIcon).Required();
  f("PriceText", _priceText).Required();
  f("Free", _free).Required();
  f("Slots", _slots).Required();
}

void TreasureRewardPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("GetReward", &TreasureRewardPopup::OnClickGetReward);
}

void TreasureRewardPopup::SetView(const CostData& cost, const std::vector<RewardItemInfo>& rewards,
                                  Action<> onReceived) {
  _cost = cost;
  _rewards = rewards;
  _onReceived = std::move(onReceived);
  // A Coin cost of 0 counts as free just as None does. Pay accepts the same two cases, so what is
  // shown as free is never charged.
  const bool free = cost.currency == Currencies::None || cost.cost <= 0;
  AppUtils::TermFormat(_desc, free ? "UITreasureReward_ReceiveDesc" : "UITreasureReward_LockDesc");
  _price->SetActive(!free);
  _free->SetActive(free);
  if (!free) {
    _priceIcon->SetSprite(PriceIcon(cost.currency));
    _priceText->SetText(ToText(cost.cost));
  }
  // With five slots and three rewards the last two slots are hidden. Rewards beyond the slots are
  // not drawn, yet OnClickGetReward still grants them.
  for (size_t i = 0; i < _slots.size(); ++i) {
    _slots[i]->GetObject().SetActive(i < rewards.size());
    if (i < rewards.size()) _slots[i]->SetView(rewards[i]);
  }
  Show();
}

// True means the cost was taken or there was none; a missing controller counts as a refusal.
bool TreasureRewardPopup::Pay(const CostData& cost) const {
  if (cost.cost <= 0) return true;
  const auto fund = FundController::Instance();
  switch (cost.currency) {
    case Currencies::None: return true;
    case Currencies::Coin: return fund && fund->UseGold(cost.cost, AnalyticsController::CoinSpent::ETC);
    case Currencies::Diamond: return fund && fund->UseJewel(cost.cost, AnalyticsController::JewelSpent::Etc);
    case Currencies::EventCoin: return fund && fund->UseEventCoin(cost.cost);
    case Currencies::Energy: {
      const auto energy = EnergyController::Instance();
      return energy && energy->UseEnergy(cost.cost, AnalyticsController::EnergySpent::Etc);
    }
    // A currency with no way to pay here is refused, so its rewards stay locked.
    default: return false;
  }
}

void TreasureRewardPopup::OnClickGetReward() {
  // A refused payment leaves everything stored, so the player can press again.
  if (!_cost || !Pay(*_cost)) return;
  // Forgotten at once, so that a second press while the popup closes takes nothing more.
  _cost.reset();
  const auto rewards = std::exchange(_rewards, {});
  const auto onReceived = std::exchange(_onReceived, {});
  LobbyClicks::PlaySound();
  for (const RewardItemInfo& reward : rewards) reward.GetReward(AnalyticsController::EarnedBy::ETC);
  // Hidden slots hold no reward of this set, so they play no effect.
  for (const auto& slot : _slots) {
    if (slot->GetObject().IsActiveSelf()) slot->GetEffect();
  }
  if (onReceived) onReceived();
  HideForce();
}
