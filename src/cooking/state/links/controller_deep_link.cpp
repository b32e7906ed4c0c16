/*
 * Takes a promo code from an incoming link to a claimed gift, keeping each stage in the save.
 * Links go from the device to DeeplinkManager; a code to redeem is saved as pending under a
 * request id, asked for at the service, and, when a reward comes back, moved to the gift queue and
 * the processed list. While deep links are enabled, Update repeats unsettled requests, processes
 * new links and checks the prize window. PostLoad subscribes to the links and Reset ends that
 * subscription.
 */
#include "cooking/state/links/controller_deep_link.h"

#include <algorithm>

#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/game_state_interface.h"
#include "cooking/ui/window_events/event_deeplink_promo_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "framework/text/text_tools.h"
#include "framework/xml/xml_node.h"
#include "platform/device.h"
#include "platform/http.h"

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
  // Cleared first, since the loops below append and a second load would otherwise double the
  // lists.
  State = {};
  for (const XmlNode queued : node.Children("deeplink_promo_rewards_queue")) {
    State.DeeplinkPromoRewardsQueue.emplace_back().Load(queued);
  }
  for (const XmlNode code : node.Children("processed_deeplink_promo_codes")) {
    State.ProcessedDeeplinkPromoCodes.push_back(code.GetNotEmptyStringAttr("promo_code"));
  }
  for (const XmlNode pending : node.Children("pending_deeplink_promo_codes")) {
    State.PendingPromoCodes.push_back(
        {pending.GetNotEmptyStringAttr("promo_code"), pending.GetNotEmptyStringAttr("request_id")});
  }
}

// The element names must match those Load reads. The ids in _asked are not written, so a later run
// can ask again for codes that are still pending.
void Controller_Deep_Link::Save(XmlNode node) {
  for (const Info_Deep_Link_Reward& reward : State.DeeplinkPromoRewardsQueue) {
    reward.Save(node.AddChild("deeplink_promo_rewards_queue"));
  }
  for (const std::string& code : State.ProcessedDeeplinkPromoCodes) {
    node.AddChild("processed_deeplink_promo_codes").AddAttrValue("promo_code", code);
  }
  for (const Pending_Promo_Code& pending : State.PendingPromoCodes) {
    const XmlNode child = node.AddChild("pending_deeplink_promo_codes");
    child.AddAttrValue("promo_code", pending.PromoCode);
    child.AddAttrValue("request_id", pending.RequestId);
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
  // PostLoad and the forced switch can both get here, so the flag keeps the same window event from
  // being added twice.
  if (_promoWindowAdded || !IsDeepLinkingEnable()) return;
  _promoWindowAdded = true;
  Helper_Window::AddWindowEvent(_promoWindow);
}

void Controller_Deep_Link::Reset() {
  Device::Current().DeepLinkReceived.Remove(_links);
  DeeplinkManager::Reset();
  Controller_State::Reset();
}

// Null while there are no definitions, which IsDeepLinkingEnable treats as not enabled. The result
// points into the definitions and is not the caller's to free.
const DeeplinkingInfo* Controller_Deep_Link::DeeplinkingInfo() {
  const auto& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() ? &defs->Defs().Deeplinking : nullptr;
}

bool Controller_Deep_Link::IsDeepLinkingEnable() const {
  if (const auto* info = DeeplinkingInfo(); info && info->Enabled) return true;
  // The forced switch has no effect unless the configuration also enables the debug GUI.
  return Configs::Current().EnableDebugGUI && _forceEnableDeeplinking;
}

void Controller_Deep_Link::Update() {
  if (!IsDeepLinkingEnable()) return;
  RedeemPending();
  DeeplinkManager::TryProcessRewardDeeplinks();
  if (HaveDeeplinkPromoReward() && !_promoWindow->HaveToShow) _promoWindow->CheckEvent();
}

void Controller_Deep_Link::TryEnqueueDeeplinkPromoReward(const Info_Deep_Link_Reward& reward) {
  // Both lists change before the single save, so no written state has the code processed without
  // its gift queued.
  State.ProcessedDeeplinkPromoCodes.push_back(reward.PromoCode);
  State.DeeplinkPromoRewardsQueue.push_back(reward);
  // Redeemed at the service, it can never be asked for again: it is written at once.
  Owner->SaveGrant();
}

bool Controller_Deep_Link::Redeem(const std::string& promoCode) {
  const std::string requestId = DeeplinkManager::NewRequestId();
  if (!DeeplinkManager::CanRequestPromoCode(promoCode)) {
    return DeeplinkManager::PromoCodeRequest(promoCode, requestId, {});
  }
  // Recorded and saved before the request goes out: if the game stops before the answer, the next
  // run finds the code and repeats it under the same request id.
  State.PendingPromoCodes.push_back({promoCode, requestId});
  Owner->SaveGrant();
  _asked.push_back(requestId);
  return DeeplinkManager::PromoCodeRequest(
      promoCode, requestId,
      {this, [this, requestId](const HttpResponse& response) { OnRedeemed(requestId, response); }});
}

void Controller_Deep_Link::OnRedeemed(const std::string& requestId, const HttpResponse& response) {
  auto& pending = State.PendingPromoCodes;
  const auto found = std::ranges::find(pending, requestId, &Pending_Promo_Code::RequestId);
  // An answer whose record is gone has nothing left to settle, so a repeated one cannot queue the
  // gift twice.
  if (found == pending.end()) return;
  const std::string code = found->PromoCode;
  // No answer, or the service's own trouble: the redemption may have happened, so it is asked for again later.
  if (response.IsNetworkError() || response.Status >= 500) return DeeplinkManager::LogFailure(response);
  // An answer with a status below 500 settles the request: a 404 gets here and leaves the list,
  // while a 503 has returned above and stays pending. The code was copied earlier because the
  // erase invalidates the iterator.
  pending.erase(found);
  const auto reward = DeeplinkManager::ReadRedemption(response);
  if (reward && !reward->IsEmpty()) return TryEnqueueDeeplinkPromoReward({code, *reward});
  // With no gift to queue, the removal still has to be written, or the next load would bring the
  // pending code back.
  Owner->SaveGrant();
}

void Controller_Deep_Link::RedeemPending() {
  // As for new links: the request is signed with the server's time, and needs the connection.
  const auto& download = Controller_Download::Instance();
  const auto& time = Controller_Time::Instance();
  // A missing download controller does not hold requests back, but a missing time controller does.
  if (State.PendingPromoCodes.empty() || (download && !download->IsConnected()) || !time || !time->IsAvailable()) {
    return;
  }
  // Loops over a copy, because an answer that arrives during the call may erase from the list
  // itself.
  for (const Pending_Promo_Code& pending : std::vector(State.PendingPromoCodes)) {
    // Update comes here repeatedly, so without this check a code would be sent again on each pass
    // while its answer is awaited.
    if (std::ranges::find(_asked, pending.RequestId) != _asked.end()) continue;
    if (!DeeplinkManager::CanRequestPromoCode(pending.PromoCode)) return;
    _asked.push_back(pending.RequestId);
    DeeplinkManager::PromoCodeRequest(
        pending.PromoCode, pending.RequestId,
        {this, [this, id = pending.RequestId](const HttpResponse& response) { OnRedeemed(id, response); }});
  }
}

const Controller_Deep_Link::Info_Deep_Link_Reward* Controller_Deep_Link::PeekDeepLinkPromoReward() const {
  return HaveDeeplinkPromoReward() ? &State.DeeplinkPromoRewardsQueue.front() : nullptr;
}

// The prize window credits the gift in the same write as it claims it, so the claim takes it off the queue even while
// deep links are switched off; left there, it would be credited again when they come back. The registry is saved
// either way.
void Controller_Deep_Link::ClaimDeeplinkPromoReward(const Info_Deep_Link_Reward& reward) {
  auto& queue = State.DeeplinkPromoRewardsQueue;
  const auto found = std::ranges::find_if(
      queue, [&](const Info_Deep_Link_Reward& queued) { return queued.PromoCode == reward.PromoCode; });
  // The argument may be the queued entry that PeekDeepLinkPromoReward pointed to, so it must not
  // be read after the erase. If the code is not queued, nothing is removed.
  if (found != queue.end()) queue.erase(found);
  Owner->Save();
}
