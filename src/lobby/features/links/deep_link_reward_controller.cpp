#include "lobby/features/links/deep_link_reward_controller.h"

#include "analytics/events/player_reports.h"
#include "base/console.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/game_state.h"
#include "engine/injection/container.h"
#include "framework/context/service_settings.h"
#include "framework/log/log.h"
#include "lobby/economy/fund_controller.h"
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

bool DeepLinkRewardController::IsVouched(const DeepLinkRewardInfo& info) {
  // Anyone can write a link; only one the services signed may pay, and its id is kept for good, so it is bounded.
  const std::string id = info.Id();
  return !id.empty() && id.size() <= DeepLinkRewardInfo::MaxIdBytes &&
         info.IsSignedWith(ServiceSettings::Current().GetString("reward_link_key"));
}

std::optional<std::pair<Currencies, int>> DeepLinkRewardController::Gift(const DeepLinkRewardInfo& info) {
  if (!IsVouched(info)) return std::nullopt;
  try {
    const auto reward = info.Reward();
    // A gift takes nothing away, and gives something.
    if (reward && reward->second > 0 && reward->first != Currencies::None) return reward;
  } catch (const FormatException& error) {
    Log::TraceErrorFormat(LogTag::Common, "{0}", error.what());
  }
  return std::nullopt;
}

void DeepLinkRewardController::OnDeepLink(const std::string& url) {
  const auto info = DeepLinkRewardInfo::FromUrl(url, Clock::Now());
  if (!info) return;
  if (!IsVouched(*info)) {
    Console::Info("A reward link that the services did not sign was refused");
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_unsigned"));
  } else if (!Gift(*info)) {
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_invalid"));
  } else if (info->IsExpired()) {
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_expired"));
  } else if (_user->DeepLinkReward.Contains(info->Id())) {
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_already"));
  } else if (!FundController::CanAdd(Gift(*info)->first)) {
    // Lives while they are full, event points while no event runs: the link keeps for later.
    DeepLinkRewardPopup::ShowError(AppUtils::TermFormat("Popup_Text_CommunityReward_later"));
  } else {
    DeepLinkRewardPopup::ShowReward(*info);
  }
}

bool DeepLinkRewardController::GetReward(const DeepLinkRewardInfo& info) {
  const auto reward = Gift(info);
  if (!reward || info.IsExpired() || _user->DeepLinkReward.Contains(info.Id())) return false;
  // The id and the gift go out in one write, the kitchens' lives with them.
  Group_Claim claim(GameState::Instance());
  const auto rewards = RewardController::Instance();
  if (!rewards || !rewards->GetReward(reward->first, reward->second, AnalyticsController::EarnedBy::DeeplinkReward))
    return false;
  _user->DeepLinkReward.Add(info.Id());
  AnalyticsController::LogEvent_DeepLinkReward(EnumName(reward->first), reward->second);
  claim.Close();
  return true;
}
