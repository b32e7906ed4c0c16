/*
 * Shows a set of rewards, either at once or after a gift animation, and closes on a tap. Both ways
 * in go through Open, which drops whatever an earlier showing left running, stores and records the
 * rewards, and shows the popup. Reveal then fills the slots and arms the tap; StartTimer uses that
 * tap up and leads to StartEffect, which flies the icons and hides the popup.
 */
#include "lobby/ui/rewards/get_reward_popup.h"

#include "base/format.h"
#include "base/message_broker.h"
#include "base/random.h"
#include "base/scheduler.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "economy/reward_history_local.h"
#include "engine/animation/animator.h"
#include "engine/injection/container.h"
#include "engine/scene/scene_object.h"
#include "ids/item_type.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/rewards/reward_views.h"
#include "utils/lobby/time_util.h"

REGISTER_COMPONENT(GetRewardPopup);

namespace {

constexpr float UnwrapSeconds = 1.35f;

// The picture's name decides first, so a decoration reads "New!" whatever its count. For
// `huoli_wuqiong` the count is in minutes: 90 is shown as an hour and a half. Otherwise 5 gives
// "x5", and 0 gives an empty text, which hides the label.
std::string CaptionOf(const Sprite& sprite, int count) {
  const std::string_view name = sprite.ShortName();
  if (Strings::Contains(name, "img_DecorItem") || name == "tuxiang_tubiao_wanshengjie_fangzi") return "New!";
  if (Strings::Contains(name, "huoli_wuqiong")) return TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(count));
  return count > 0 ? Format("x{0}", count) : "";
}

}  // namespace

// Filled by Inject, so it is empty before a popup has been injected, and a popup injected later
// takes the place of the earlier one.
Ref<GetRewardPopup> GetRewardPopup::Instance() { return Global<Ref<GetRewardPopup>>(); }

void GetRewardPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Slots", _slots);
  f("Title", _goTitle).Required();
  f("Contents", _goContents).Required();
  f("Gift", _animator).Required();
}

void GetRewardPopup::DescribeOperations(Operations& op) {
  op("StartTimer", &GetRewardPopup::StartTimer);
  op("Test_Show", &GetRewardPopup::Test_Show);
}

void GetRewardPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  container.Fill(_user);
  Global<Ref<GetRewardPopup>>() = this;
  // `HideAll` closes it without a tap.
  GetView()->OnHideStarted.Add(this, [this] { SetShown(false); });
}

void GetRewardPopup::SetView(RewardsInfoData rewardsInfo) {
  Open(std::move(rewardsInfo), false);
  Reveal();
}

void GetRewardPopup::SetViewDelayed(RewardsInfoData rewardsInfo, int type, bool isRefre) {
  _isClearData = isRefre;
  Open(std::move(rewardsInfo), true);
  _unwrapping = Unwrap(type);
}

void GetRewardPopup::Open(RewardsInfoData rewardsInfo, bool isWrapped) {
  // A gift still unwrapping would otherwise reveal itself over the new rewards, and a tap still
  // pending would close the popup just opened.
  _unwrapping.Cancel();
  _timer.Dispose();
  _currentRewardsInfo = std::move(rewardsInfo);
  // Recorded on opening, not on the tap, so a popup closed by `HideAll` has its rewards in the
  // history too. Rewards without a picture are left out, since the line is keyed by the sprite's
  // name.
  RecordInHistory();
  // Taps do nothing until Reveal, so a wrapped gift cannot be closed during its animation.
  _awaitsTap = false;
  _goTitle->SetActive(!isWrapped);
  _goContents->SetActive(!isWrapped);
  _animator->SetActive(isWrapped);
  SetShown(true);
  GetTransform().SetAsLastSibling();
  Show();
}

void GetRewardPopup::RecordInHistory() const {
  std::vector<RewardHistoryData> lines;
  for (int i = 0; i < _currentRewardsInfo.Count(); ++i) {
    const auto [sprite, count] = _currentRewardsInfo[i];
    if (sprite) lines.push_back({std::string(sprite.ShortName()), count});
  }
  _user->RewardHistory->AddRewardQueue(std::move(lines));
}

Task<> GetRewardPopup::Unwrap(int type) {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_liwu_dakai);
  _animator->SetTrigger(type == 1 ? "reward_green" : type == 2 ? "reward_blue" : "reward_purple");
  // A lobby that is being left shows nothing more; its map's root goes first.
  co_await Wait::Seconds(UnwrapSeconds, SceneGame::CancellationToken());
  Reveal();
}

void GetRewardPopup::Reveal() {
  for (int i = 0; i < std::ssize(_slots); ++i) {
    _slots[i]->SetActive(i < _currentRewardsInfo.Count());
    if (i >= _currentRewardsInfo.Count()) continue;
    const auto [sprite, count] = _currentRewardsInfo[i];
    const ItemType type = _currentRewardsInfo.Type(i);
    type != ItemType::None ? _slots[i]->SetData(type) : _slots[i]->SetData(sprite);
    // The caption comes after SetData, which clears it.
    _slots[i]->SetCaption(CaptionOf(sprite, _currentRewardsInfo.Shown(i)));
  }
  _goTitle->SetActive(true);
  _goContents->SetActive(true);
  _awaitsTap = true;
}

void GetRewardPopup::StartTimer() {
  // The exchange reads and clears the flag in one go: the first tap finds true and starts the
  // timer, a second finds false.
  if (std::exchange(_awaitsTap, false)) _timer = Scheduler::After(0.1, {this, &GetRewardPopup::StartEffect});
}

void GetRewardPopup::StartEffect() {
  for (const auto& slot : _slots) {
    // Reveal switches off the slots beyond the reward count, so this check keeps their leftover
    // icons from flying.
    if (slot->IsActiveSelf()) slot->EffectReward();
  }
  GetView()->Hide();
  SetShown(false);
  // Last, since those who wait for all views to close ask whether this one is shown, and may open it again.
  MessageBroker::Publish(UIViewPop{GetView()});
  if (_isClearData) LocalEventController::Instance()->CheckEventFinished(false);
}

void GetRewardPopup::Test_Show() {
  if (!Cheats::IsEnabled()) return;
  SetView({Random::Range(0, 2) == 0 ? "Energy" : "Coin", 100});
}
