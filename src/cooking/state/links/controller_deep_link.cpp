#include "cooking/state/links/controller_deep_link.h"

#include <algorithm>

#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/game_state_interface.h"
#include "cooking/ui/window_events/event_deeplink_promo_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "framework/text/text_tools.h"
#include "framework/xml/xml_node.h"
#include "platform/device.h"

REGISTER_STATE_CONTROLLER(Controller_Deep_Link);

Controller_Deep_Link::Controller_Deep_Link(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _promoWindow(MakeRef<Event_Deeplink_Promo_Reward_Window>()) {}

Controller_Deep_Link::Info_Deep_Link_Reward::Info_Deep_Link_Reward(const std::string& promoCode,
                                                                   RedemptionRewardJson reward)
    : PromoCode(StringSanitizer::Sanitize(promoCode, "Info_Deep_Link_Reward.Ctor.PromoCode")),
      Reward(std::move(reward)) {}

void Controller_Deep_Link::Info_Deep_Link_Reward::Load(XmlNode node) {
  PromoCode = node.GetAttrValue("promo_code", "");
  Reward.Load(node);
}

void Controller_Deep_Link::Info_Deep_Link_Reward::Save(XmlNode node) const {
  node.AddAttrValue("promo_code", StringSanitizer::Sanitize(PromoCode, "Info_Deep_Link_Reward.Save.PromoCode"));
  Reward.Save(node);
}

void Controller_Deep_Link::Load(XmlNode node) {
  State = {};
  for (const XmlNode queued : node.Children("deeplink_promo_rewards_queue")) {
    State.DeeplinkPromoRewardsQueue.emplace_back().Load(queued);
  }
  for (const XmlNode code : node.Children("processed_deeplink_promo_codes")) {
    State.ProcessedDeeplinkPromoCodes.push_back(code.GetNotEmptyStringAttr("promo_code"));
  }
}

void Controller_Deep_Link::Save(XmlNode node) {
  for (const Info_Deep_Link_Reward& reward : State.DeeplinkPromoRewardsQueue) {
    reward.Save(node.AddChild("deeplink_promo_rewards_queue"));
  }
  for (const std::string& code : State.ProcessedDeeplinkPromoCodes) {
    node.AddChild("processed_deeplink_promo_codes").AddAttrValue("promo_code", code);
  }
}

void Controller_Deep_Link::PostLoad() {
  // Incoming app links, from the platform or from a tester's `link`, reach the manager.
  _links = Device::Current().DeepLinkReceived.Add(this,
                                                  [](const std::string& url) { DeeplinkManager::HandleDeepLink(url); });
  TryAddWindowEvent();
}

void Controller_Deep_Link::SetForceEnableDeeplinking(bool force) {
  _forceEnableDeeplinking = force;
  if (force) TryAddWindowEvent();
}

void Controller_Deep_Link::TryAddWindowEvent() {
  if (_promoWindowAdded || !IsDeepLinkingEnable()) return;
  _promoWindowAdded = true;
  Helper_Window::AddWindowEvent(_promoWindow);
}

void Controller_Deep_Link::Reset() {
  Device::Current().DeepLinkReceived.Remove(_links);
  DeeplinkManager::Reset();
  Controller_State::Reset();
}

bool Controller_Deep_Link::IsDeepLinkingEnable() const {
  const auto& defs = Controller_Defs::Instance();
  if (defs && defs->HasDefs() && defs->Defs().Deeplinking.Enabled) return true;
  return Configs::Current().EnableDebugGUI && _forceEnableDeeplinking;
}

void Controller_Deep_Link::Update() {
  if (!IsDeepLinkingEnable()) return;
  DeeplinkManager::TryProcessRewardDeeplinks();
  if (HaveDeeplinkPromoReward() && !_promoWindow->HaveToShow) _promoWindow->CheckEvent();
}

void Controller_Deep_Link::TryEnqueueDeeplinkPromoReward(const Info_Deep_Link_Reward& reward) {
  State.ProcessedDeeplinkPromoCodes.push_back(reward.PromoCode);
  State.DeeplinkPromoRewardsQueue.push_back(reward);
  Owner->Save();
}

const Controller_Deep_Link::Info_Deep_Link_Reward* Controller_Deep_Link::PeekDeepLinkPromoReward() const {
  return HaveDeeplinkPromoReward() ? &State.DeeplinkPromoRewardsQueue.front() : nullptr;
}

// The prize window credits the gift before it claims it, so the claim takes it off the queue even while deep links
// are switched off; left there, it would be credited again when they come back. The registry is saved either way.
void Controller_Deep_Link::ClaimDeeplinkPromoReward(const Info_Deep_Link_Reward& reward) {
  auto& queue = State.DeeplinkPromoRewardsQueue;
  const auto found = std::ranges::find_if(
      queue, [&](const Info_Deep_Link_Reward& queued) { return queued.PromoCode == reward.PromoCode; });
  if (found != queue.end()) queue.erase(found);
  Owner->Save();
}
