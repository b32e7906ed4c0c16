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
  for (const Ref<Transform>& part : {_confirmButton, _postcardBack, _holderReward}) part->SetLocalScale(0);
  for (const Ref<SceneObject>& part :
       {Ref(&_holderReward->GetObject()), Ref(&_title->GetObject()), Ref(&_description->GetObject())}) {
    part->SetActive(false);
  }
  _seq.Complete(false);
  _seq.Kill();
  // The box plays at half a second, the postcard opens at 2 s with its words and reward, and the button grows in
  // from 3.5 s.
  _seq = TweenSequence(this)
             .AppendInterval(0.5f)
             .Append(Tween::PunchScale(_boxAnimation, {0.12f, 0.12f, 0.12f}, 0.5f, {6, 1}))
             .AppendInterval(1.f)
             .Append(Tween::Scale(_postcardBack, 1.f, 0.25f))
             .AppendCallback({this,
                              [this] {
                                _title->GetObject().SetActive(true);
                                _description->GetObject().SetActive(true);
                                _holderReward->GetObject().SetActive(true);
                              }})
             .AppendInterval(0.05f)
             .Append(Tween::ScaleX(_postcardBack, 1.f, 0.3f))
             .Append(Tween::PunchScale(_postcardBack, {0.05f, 0.05f, 0.05f}, 0.3f, {9, 1}))
             .Append(Tween::Scale(_holderReward, 1.f, 0.2f))
             .Append(Tween::PunchScale(_holderReward, {0.15f, 0.15f, 0.15f}, 0.15f, {7, 1}))
             .Insert(3.5f, Tween::Scale(_confirmButton, 1.f, 0.3f));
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
  for (const Ref<Transform>& part : {_confirmButton, _postcardBack, _holderReward}) part->SetLocalScale(0);
  _holderReward->GetObject().SetActive(false);
  _title->GetObject().SetActive(false);
  _seq.Complete(false);
  _seq.Kill();
  // The box plays, the postcard opens at 2 s with its title and reward, and the button grows in from 3.5 s.
  _seq = TweenSequence(this)
             .AppendInterval(0.5f)
             .Append(Tween::PunchScale(_boxAnimation, {0.12f, 0.12f, 0.12f}, 1.5f, {6, 1}))
             .Append(Tween::Scale(_postcardBack, 1.f, 0.25f))
             .AppendCallback({this,
                              [this] {
                                _title->GetObject().SetActive(true);
                                _holderReward->GetObject().SetActive(true);
                              }})
             .AppendInterval(0.05f)
             .Append(Tween::ScaleX(_postcardBack, 1.f, 0.3f))
             .Append(Tween::PunchScale(_postcardBack, {0.05f, 0.05f, 0.05f}, 0.3f, {9, 1}))
             .Append(Tween::Scale(_holderReward, 1.f, 0.2f))
             .Append(Tween::PunchScale(_holderReward, {0.15f, 0.15f, 0.15f}, 0.15f, {7, 1}))
             .Insert(3.5f, Tween::Scale(_confirmButton, 1.f, 0.3f));
}
