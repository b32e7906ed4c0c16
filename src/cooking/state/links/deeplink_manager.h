#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/enum.h"

class XmlNode;
struct HttpResponse;
struct RewardInfo;

/// What a redeemed promo code gives: spoons, and boosters by name.
struct RedemptionRewardJson {
  struct RewardJson {
    std::string Type;
    int Amount = 0;
  };

  RedemptionRewardJson() = default;
  /// From the service's reply; member names match in any case.
  explicit RedemptionRewardJson(std::string_view reply);

  void Load(XmlNode node);
  void Save(XmlNode node) const;
  /// The spoons, and each entry that names a known booster.
  RewardInfo Reward() const;
  bool IsEmpty() const { return Rewards.empty() && SpoonsReward == 0; }

  std::vector<RewardJson> Rewards;
  int SpoonsReward = 0;
};

/// Turns incoming app links into a queue of promo codes and redeems each at the maker's promo-code service.
class DeeplinkManager {
 public:
  NAMED_MEMBER_ENUM(DeepLinkEvents, Event, Store, Achievement, Settings, Reward, UnlockCity);
  NAMED_MEMBER_ENUM(PromoErrors, Unknown, Wait, GroupMax, UserMax, Expired, NotStarted);

  struct DeepLinkQueueItem {
    std::string Deeplink;
    bool Used = false;
  };

  /// Takes one link; true when it is queued, or already was.
  static bool HandleDeepLink(std::string_view link);
  /// A promo code in an attribution payload, as {"deepLink":"promo\/CODE"}.
  static void OnPayloadDeepLink(std::string_view payload);
  /// A deferred link is only looked at, never redeemed: a promo code in it arrives as an attribution payload.
  static void HandledDeferredDeeplink(std::string_view payload);
  static void TryProcessRewardDeeplinks();
  static int DeeplinksInQueue();
  static const std::vector<DeepLinkQueueItem>& QueuedDeeplinks();
  /// False, and nothing sent, for a code of anything but letters and digits or without a social user.
  static bool PromoCodeRequest(const std::string& promoCode, Delegate<void(const HttpResponse&)> onDone);
  /// The same under a request id of the caller's, which a request asked again keeps.
  static bool PromoCodeRequest(const std::string& promoCode, const std::string& requestId,
                               Delegate<void(const HttpResponse&)> onDone);
  /// A code of letters and digits, and a social user to redeem it for.
  static bool CanRequestPromoCode(std::string_view promoCode);
  static std::string NewRequestId();
  static void OnPromoCodeDone(const HttpResponse& response, const std::string& promoCode);
  /// What a successful answer gives; none, logged, for any other.
  static std::optional<RedemptionRewardJson> ReadRedemption(const HttpResponse& response);
  static void LogFailure(const HttpResponse& response);
  static PromoErrors HandlePromoError(std::string_view reply);
  /// Lower-case hexadecimal.
  static std::string ToSha256(std::string_view text);
  /// What the service signs: the request id, the method, the escaped path, the query, the time and the secret.
  static std::string Signature(std::string_view requestId, std::string_view url, std::string_view timestamp,
                               std::string_view secret);
  static void Reset();
};
