#include "cooking/ui/rewards/postcard_reward_windows.h"

#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Window_Holiday_Reward);
REGISTER_COMPONENT(Window_Welcome_Back_Reward);

void Window_Postcard_Reward::Describe(Fields& f) {
  f("Title", _title).Required();
  f("Description", _description).Required();
  f("PrizeSetup", _prize).Required();
  f("Card", _card).Required();
  f("ConfirmButton", _confirm).Required();
}

void Window_Postcard_Reward::Show(const RewardInfo& reward, int immortality, const std::string& title,
                                  const std::string& description, Action<> onHide) {
  _title->SetText(title);
  _description->SetText(description);
  _description->GetObject().SetActive(!description.empty());
  _prize->InitStringFormats("x{0}", "x{0}", "x{0}", "");
  _prize->TryInit(reward, immortality);
  Controller().SetHidingCallBack({this, [action = std::move(onHide)](Controller_Window&) {
                                    if (action) action();
                                  }});
  Controller().Show();
  // The card opens, then the button to take it grows in.
  _card->SetLocalScale(0);
  _confirm->SetLocalScale(0);
  _seq.Kill();
  _seq =
      TweenSequence(this).Insert(0.3f, Tween::Scale(_card, 1.f, 0.35f)).Insert(1.1f, Tween::Scale(_confirm, 1.f, 0.3f));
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
