#include "cooking/ui/map_windows/window_velkas_reward.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(Window_Velkas_Reward);

namespace {

bool IsRewardWaiting() {
  const auto waiting = LobbyState::Registered().PromotionRewardWaiting;
  return waiting && waiting();
}

}  // namespace

std::optional<RewardInfo> Window_Velkas_Reward::MapReward() {
  const auto jewels = LobbyState::Registered().PromotionJewels;
  const int count = jewels ? jewels() : 0;
  if (count < 1) return std::nullopt;
  return RewardInfo::FromPrice("", 0, count);
}

void Window_Velkas_Reward::Describe(Fields& f) {
  Window_Prize_On_Hide::Describe(f);
  f("Icon", _icon).Required();
  f("DefaultIcon", _defaultIcon).Required();
}

void Window_Velkas_Reward::Show() {
  _reward = IsRewardWaiting() ? MapReward() : std::nullopt;
  if (_reward) Rewards().TryInit(*_reward, 0);

  // The document may have moved on to another app since the link was followed: then the thanks names none.
  const LobbyState& lobby = LobbyState::Registered();
  const std::string name = lobby.PromotionName ? lobby.PromotionName() : std::string();
  Message().SetText(!name.empty() ? AppUtils::TermFormat("Cook/MapUI/Window_Velkas_Reward/Message", name)
                                  : AppUtils::TermFormat("Cook/MapUI/Window_Velkas_Reward/MessageNoName"));
  _icon->SetSprite(lobby.PromotionIcon ? lobby.PromotionIcon() : Sprite());
  _icon->SetActive(static_cast<bool>(_icon->GetSprite()));
  _defaultIcon->SetActive(!_icon->GetSprite());
  Controller().Show();
}

void Window_Velkas_Reward::PayOnHide() {
  if (!_reward) return;
  // Taken first, so that a second hide of the same showing pays nothing; and only while it still waits, so that
  // the lobby cannot have paid it meanwhile.
  const RewardInfo reward = std::move(*_reward);
  _reward.reset();
  if (!IsRewardWaiting()) return;
  {
    // One write for the mark and the reward: either saved alone loses it or pays it twice.
    Group_Claim claim(GameState::Instance());
    if (const auto mark = LobbyState::Registered().MarkPromotionClaimed) mark();
    if (const auto& progress = Controller_Progress::Instance()) progress->ApplyReward(reward, 0, "VelkasReward");
  }
  Helper_Collect::Instance().ScheduleReward(RewardType::Promotion, reward);
}
