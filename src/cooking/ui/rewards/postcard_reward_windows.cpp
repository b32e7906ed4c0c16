#include "cooking/ui/rewards/postcard_reward_windows.h"

#include "cooking/state/core/controller_locale.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Window_Holiday_Reward);
REGISTER_COMPONENT(Window_Welcome_Back_Reward);

namespace {

/// How long a postcard's box punches, from half a second in, and then rests; the card opens when both are over.
struct BoxTimes {
  float Punch = 0;
  float Rest = 0;
};

/// Closes the postcard and plays it open again: the box, then the back grows, `words` and the reward show, the back
/// unfolds and settles, the reward grows in, and the button grows in from 3.5 s. What `seq` was playing stops first.
void PlayPostcard(const Component& owner, TweenSequence& seq, BoxTimes box, const Ref<Transform>& boxAnimation,
                  const Ref<Transform>& back, const Ref<Transform>& reward, const Ref<Transform>& button,
                  const std::vector<Ref<SceneObject>>& words) {
  for (const Ref<Transform>& part : {button, back, reward}) part->SetLocalScale(0);
  reward->GetObject().SetActive(false);
  for (const Ref<SceneObject>& word : words) word->SetActive(false);
  seq.Complete(false);
  seq.Kill();
  seq = TweenSequence(&owner).AppendInterval(0.5f).Append(
      Tween::PunchScale(boxAnimation, {0.12f, 0.12f, 0.12f}, box.Punch, {6, 1}));
  if (box.Rest > 0) seq.AppendInterval(box.Rest);
  seq.Append(Tween::Scale(back, 1.f, 0.25f))
      .AppendCallback({&owner,
                       [words, reward] {
                         for (const Ref<SceneObject>& word : words) word->SetActive(true);
                         reward->GetObject().SetActive(true);
                       }})
      .AppendInterval(0.05f)
      .Append(Tween::ScaleX(back, 1.f, 0.3f))
      .Append(Tween::PunchScale(back, {0.05f, 0.05f, 0.05f}, 0.3f, {9, 1}))
      .Append(Tween::Scale(reward, 1.f, 0.2f))
      .Append(Tween::PunchScale(reward, {0.15f, 0.15f, 0.15f}, 0.15f, {7, 1}))
      .Insert(3.5f, Tween::Scale(button, 1.f, 0.3f));
}

}  // namespace

void Window_Holiday_Reward::Describe(Fields& f) {
  f("Title", _title).Required();
  f("Description", _description).Required();
  f("ConfirmButton", _confirmButton).Required();
  f("Rewards", _rewards);
  f("WinParticles", _winParticles).Required();
  f("PostcardBack", _postcardBack).Required();
  f("Holder_Reward", _holderReward).Required();
  f("BoxAnimation", _boxAnimation).Required();
}

void Window_Holiday_Reward::OnWake() { _winParticles->SetActive(true); }

void Window_Holiday_Reward::OnEnable() { EventManager::Subscribe(this, &Window_Holiday_Reward::OnWindowHide); }

void Window_Holiday_Reward::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Holiday_Reward::OnWindowHide);
  _seq.Complete(false);
  _seq.Kill();
}

void Window_Holiday_Reward::Init(const RewardInfo& reward, int immortality, const std::string& title,
                                 const std::string& description, Action<> onHide) {
  _hideAction = std::move(onHide);
  // A window kept from an earlier showing starts with all its slots free again.
  for (const Ref<RewardItem>& slot : _rewards) slot->ResetAndHideReward();
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    const Ref<RewardItem> slot = NextSlot();
    if (!slot) continue;
    // A booster given by count has no minutes to show.
    if (booster.Endless > 0) {
      slot->SetupWithEndless(booster.Name, booster.Endless);
    } else {
      slot->SetupAs(booster.Name, booster.Value);
    }
  }
  if (!reward.Price.IsZero() && reward.Price.Real > 0) {
    if (const Ref<RewardItem> slot = NextSlot()) slot->SetupAs("Real", reward.Price.Real);
  }
  if (immortality > 0) {
    if (const Ref<RewardItem> slot = NextSlot()) slot->SetupAs(EnumName(BoosterName::Immortality), immortality);
  }
  const auto text = [](const std::string& key) {
    const auto& locale = Controller_Locale::Instance();
    return !key.empty() && locale && locale->CanTrans(key) ? Controller_Locale::Trans(key) : std::string();
  };
  _title->SetText(text(title));
  _description->SetText(text(description));
  Controller().Show();
  PlayAnim();
}

Ref<RewardItem> Window_Holiday_Reward::NextSlot() const {
  for (const Ref<RewardItem>& slot : _rewards) {
    if (!slot->IsSetup()) return slot;
  }
  return {};
}

void Window_Holiday_Reward::OnWindowHide(const Window_Hide& e) {
  // Once: the action grants the gift.
  if (IsOwn(e.Window) && _hideAction) std::exchange(_hideAction, {})();
}

void Window_Holiday_Reward::PlayAnim() {
  // The box punches at half a second and rests, so that the card opens at 2 s with its words.
  PlayPostcard(*this, _seq, {.Punch = 0.5f, .Rest = 1.f}, _boxAnimation, _postcardBack, _holderReward, _confirmButton,
               {Ref(&_title->GetObject()), Ref(&_description->GetObject())});
}

void Window_Welcome_Back_Reward::Describe(Fields& f) {
  f("Title", _title).Required();
  f("ConfirmButton", _confirmButton).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("WinParticles", _winParticles).Required();
  f("PostcardBack", _postcardBack).Required();
  f("Holder_Reward", _holderReward).Required();
  f("BoxAnimation", _boxAnimation).Required();
}

void Window_Welcome_Back_Reward::OnWake() { _winParticles->SetActive(true); }

void Window_Welcome_Back_Reward::OnEnable() {
  EventManager::Subscribe(this, &Window_Welcome_Back_Reward::OnWindowHide);
}

void Window_Welcome_Back_Reward::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Welcome_Back_Reward::OnWindowHide);
  _seq.Complete(false);
  _seq.Kill();
}

void Window_Welcome_Back_Reward::Init(const RewardInfo& reward, int /*immortality*/, Action<> onHide) {
  _hideAction = std::move(onHide);
  _prizeSetup->InitStringFormats("x{0}", "x{0}", "x{0}", "");
  _prizeSetup->TryInit(reward, 0, {}, true, false);
  Controller().Show();
  PlayAnim();
}

void Window_Welcome_Back_Reward::OnWindowHide(const Window_Hide& e) {
  // Kept after running: the next showing's `Init` replaces it.
  if (IsOwn(e.Window) && _hideAction) _hideAction();
}

void Window_Welcome_Back_Reward::PlayAnim() {
  // The box punches from half a second until the card opens at 2 s, with its title alone.
  PlayPostcard(*this, _seq, {.Punch = 1.5f}, _boxAnimation, _postcardBack, _holderReward, _confirmButton,
               {Ref(&_title->GetObject())});
}
