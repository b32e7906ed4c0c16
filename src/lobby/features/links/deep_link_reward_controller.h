#pragma once

#include <string>

#include "base/signal.h"
#include "engine/injection/service.h"

class DeepLinkRewardInfo;
struct UserData;

/// Takes the reward links that reach the game, on its command line or while it runs: refuses those that have
/// expired, have no id or were used already, shows the rest in "DeepLinkReward", and grants them once.
class DeepLinkRewardController final : public Service, public IInitializable {
 public:
  explicit DeepLinkRewardController(Container& container);
  static Ref<DeepLinkRewardController> Instance();

  void Initialize() override;
  /// The link that opened the game, handled once the lobby's first screens may show; true when there was one.
  bool FirstCheck();
  void OnDeepLink(const std::string& url);
  /// Grants the link's reward and remembers its id.
  void GetReward(const DeepLinkRewardInfo& info);

 private:
  std::shared_ptr<UserData> _user;
  ListenerToken _listener;
  bool _ready = false;
};
