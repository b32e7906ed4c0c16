#pragma once

#include <string>
#include <vector>

#include "base/signal.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/links/deeplink_manager.h"

class Event_Deeplink_Promo_Reward_Window;
struct DeeplinkingInfo;

/// Redeemed promo codes: their rewards wait here, saved, until the player has collected them, and every code
/// received is remembered. It drives the deep-link manager once a frame while deep linking is on.
class Controller_Deep_Link final : public Controller_State<Controller_Deep_Link> {
 public:
  struct Info_Deep_Link_Reward {
    Info_Deep_Link_Reward() = default;
    Info_Deep_Link_Reward(const std::string& promoCode, RedemptionRewardJson reward);
    void Load(XmlNode node);
    void Save(XmlNode node) const;

    std::string PromoCode;
    RedemptionRewardJson Reward;
  };
  /// A code sent to the promo-code service whose answer has not been kept yet, with the id of its request.
  struct Pending_Promo_Code {
    std::string PromoCode;
    std::string RequestId;
  };

  struct State_Deep_Link {
    std::vector<Info_Deep_Link_Reward> DeeplinkPromoRewardsQueue;
    std::vector<std::string> ProcessedDeeplinkPromoCodes;
    std::vector<Pending_Promo_Code> PendingPromoCodes;
  };

  explicit Controller_Deep_Link(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;
  void Update() override;
  void Reset() override;

  /// The definitions' switch; none while the definitions are missing.
  static const ::DeeplinkingInfo* DeeplinkingInfo();
  bool IsDeepLinkingEnable() const;
  int RewardsQueueCount() const { return static_cast<int>(State.DeeplinkPromoRewardsQueue.size()); }
  bool HaveDeeplinkPromoReward() const { return IsDeepLinkingEnable() && RewardsQueueCount() > 0; }
  bool ForceEnableDeeplinking() const { return _forceEnableDeeplinking; }
  void SetForceEnableDeeplinking(bool force);
  void TryEnqueueDeeplinkPromoReward(const Info_Deep_Link_Reward& reward);
  /// Sends a code to the promo-code service, once it is saved as asked for: the service redeems a code once for
  /// each player, so an answer lost with the game is asked for again at the next start, under the same request id,
  /// which the service answers as it did the first time. False when nothing was sent.
  bool Redeem(const std::string& promoCode);
  /// The service's answer to a pending request: its reward, when it gives one, joins the queue in the same write
  /// that forgets the request. An answer that never came leaves it pending.
  void OnRedeemed(const std::string& requestId, const HttpResponse& response);
  /// The oldest waiting reward; none while none waits.
  const Info_Deep_Link_Reward* PeekDeepLinkPromoReward() const;
  /// Takes it off the queue; the prize's window credits it.
  void ClaimDeeplinkPromoReward(const Info_Deep_Link_Reward& reward);

  State_Deep_Link State;

 private:
  /// Puts the prize's popup in the window queue, once, while deep linking is on.
  void TryAddWindowEvent();

  /// Asks again, once a run, for the answers that a stopped game never kept.
  void RedeemPending();

  bool _forceEnableDeeplinking = false;
  /// The pending requests sent in this run.
  std::vector<std::string> _asked;
  Ref<Event_Deeplink_Promo_Reward_Window> _promoWindow;
  bool _promoWindowAdded = false;
  ListenerToken _links = ListenerToken::None;
};
