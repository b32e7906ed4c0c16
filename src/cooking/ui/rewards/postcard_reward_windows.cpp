#include "cooking/ui/rewards/postcard_reward_windows.h"

#include "cooking/ui/rewards/setup_event_prize.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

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
