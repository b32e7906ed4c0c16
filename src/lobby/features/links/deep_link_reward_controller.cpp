#include "lobby/features/links/deep_link_reward_controller.h"

#include "analytics/events/player_reports.h"
#include "base/singleton.h"
#include "boot/composition/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "engine/injection/container.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/links/deep_link_reward_info.h"
#include "lobby/features/links/deep_link_reward_popup.h"
#include "platform/device.h"
#include "utils/lobby/term_format.h"

namespace {

const LobbyController<DeepLinkRewardController> Bound{LobbySlot::DeepLinkRewardController};

}  // namespace

DeepLinkRewardController::DeepLinkRewardController(Container& container) {
  container.Fill(_user);
  Global<Ref<DeepLinkRewardController>>() = Ref(this);
}

Ref<DeepLinkRewardController> DeepLinkRewardController::Instance() { return Global<Ref<DeepLinkRewardController>>(); }

void DeepLinkRewardController::Initialize() {
  // A link that arrives while the game runs is taken at once; one that opened it waits for the first screens.
  _listener = Device::Current().DeepLinkReceived.Add(this, [this](const std::string& url) {
    if (_ready) OnDeepLink(url);
  });
}

bool DeepLinkRewardController::FirstCheck() {
  if (std::exchange(_ready, true)) return false;
  const std::string url = Device::Current().DeepLink();
  if (url.empty()) return false;
  OnDeepLink(url);
  return true;
}

void DeepLinkRewardController::OnDeepLink(const std::string& url) {
  const auto info = DeepLinkRewardInfo::FromUrl(url, Clock::Now());
  if (!info) return;
  const bool used = _user->DeepLinkReward.Contains(info->Id());
  if (info->IsExpired()) {
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_expired"));
  } else if (info->Id().empty() || !info->Reward()) {
    // Without an id a link could be taken again and again, and one without a reward it may carry grants nothing.
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_invalid"));
  } else if (used) {
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_already"));
  } else {
    DeepLinkRewardPopup::ShowReward(*info);
  }
}

void DeepLinkRewardController::GetReward(const DeepLinkRewardInfo& info) {
  const auto reward = info.Reward();
  if (!reward || info.Id().empty() || _user->DeepLinkReward.Contains(info.Id())) return;
  _user->DeepLinkReward.Add(info.Id());
  RewardController::Instance()->GetReward(reward->first, reward->second, AnalyticsController::EarnedBy::DeeplinkReward);
  AnalyticsController::LogEvent_DeepLinkReward(EnumName(reward->first), reward->second);
  if (auto* saves = UserProfileSaveController::Instance()) saves->Save(true);
}
