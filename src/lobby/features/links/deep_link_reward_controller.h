#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/signal.h"
#include "economy/currencies.h"
#include "engine/injection/service.h"

class DeepLinkRewardInfo;
struct UserData;

/// Takes the reward links that reach the game, on its command line or while it runs: refuses those that the
/// services did not sign, that have expired or were used already, shows the rest in "DeepLinkReward", and grants
/// them once.
class DeepLinkRewardController final : public Service, public IInitializable {
 public:
  explicit DeepLinkRewardController(Container& container);
  static Ref<DeepLinkRewardController> Instance();

  void Initialize() override;
  /// The link that opened the game, handled once the lobby's first screens may show; true when there was one.
  bool FirstCheck();
  void OnDeepLink(const std::string& url);
  /// Grants the link's reward and remembers its id, in one save. False, with the id not kept, when it could not be
  /// granted.
  bool GetReward(const DeepLinkRewardInfo& info);
  /// True when the services signed the link and its id is one we may keep.
  static bool IsVouched(const DeepLinkRewardInfo& info);
  /// What the link may pay: none unless it is vouched for and names a positive amount.
  static std::optional<std::pair<Currencies, int>> Gift(const DeepLinkRewardInfo& info);

 private:
  std::shared_ptr<UserData> _user;
  ListenerToken _listener;
  bool _ready = false;
};
