// The pieces of the top HUD's level element.

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "lobby/economy/level_controller.h"
#include "lobby/ui/hud/hud_counter.h"

namespace {

class LevelText final : public Component {
 public:
  void Inject(Container& container) override {
    container.Resolve<LevelController>()->Level().Subscribe(
        this, [this](int level) { GetComponent<Text>()->SetText(ToText(level)); });
  }
};

/// The experience within the level, over what the level takes.
class LevelUpExpText final : public Component {
 public:
  void Inject(Container& container) override {
    const auto level = container.Resolve<LevelController>();
    // A change of either number rebuilds the whole text: 30 gained of 100 reads "30/100".
    level->StartExp()
        .CombineLatest(level->NextExp(), [](int have, int need) { return Format("{0}/{1}", have, need); })
        .Subscribe(this, [this](const std::string& text) { GetComponent<Text>()->SetText(text); });
  }
};

class LevelExpProgressBar final : public HudCounter<float> {
 public:
  void Inject(Container& container) override {
    container.Fill(_user);
    const auto percent = container.Resolve<LevelController>()->LevelUpPercent();
    _slider = GetComponent<Slider>();
    // The bar takes the current value at once, so a first `Show` with that value has nothing to
    // glide over. `_slider` must be set before `Follow`, since `Show` reads it.
    _slider->SetValue(percent.Value());
    Follow(percent, Invalidate::TargetType::Exp);
    // Experience comes without a notice of its own, and not always with a flight.
    _user->Level.Skip(1).Subscribe(this, [] { Invalidate::Publish(Invalidate::TargetType::Exp); });
  }

 private:
  void Show(float percent) override {
    // The bar's own value serves as the memory here: a repeated 1 sends nothing once the bar
    // stands at 1.
    if (percent == 1 && _slider->Value() != 1) _user->AppEventData->SendEnergyConsumeCountForce();
    // The new glide starts wherever the bar stands, so one stopped at 0.4 goes on from 0.4.
    // Without the kill, two tweens would write the slider at the same time.
    _glide.Kill();
    _glide = Tween::Value(this, _slider->Value(), percent, 0.25f, Action<float>(_slider, &Slider::SetValue));
  }

  std::shared_ptr<UserData> _user;
  Ref<Slider> _slider;
  Tween _glide;
};

/// Holds an effect that its template animates.
class LevelUpEffectView final : public Component {
 public:
  void Describe(Fields& f) override { f("Icon", _trIcon); }

 private:
  // Ends the icon's tweens with the view, so that none is left over when it is enabled again.
  void OnDisable() override { Tween::KillOn(_trIcon); }

  Ref<Transform> _trIcon;
};

}  // namespace

REGISTER_COMPONENT(LevelText);
REGISTER_COMPONENT(LevelUpExpText);
REGISTER_COMPONENT(LevelExpProgressBar);
REGISTER_COMPONENT(LevelUpEffectView);
