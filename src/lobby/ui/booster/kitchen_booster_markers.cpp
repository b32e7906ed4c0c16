// Marks of the boosters on the kitchen's stage display.

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/booster_events.h"
#include "events/happy_chef_events.h"
#include "framework/events/event_manager.h"

namespace {

bool LevelHas(BoosterName booster) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Without a level controller the answer is no, so the marks stay hidden.
  return level && level->HasCurBooster(booster);
}

/// Shows while its booster is on in the running level, with the seconds that a timed one has left.
class StageUI_Booster_On final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Booster", _booster).Required();
    f("Time", _objTime).Required();
    f("TimeText", _txtTime).Required();
  }

  bool IsRequred() const { return LevelHas(_booster); }

 private:
  void OnWake() override {
    // Subscribed for the whole life and not on enabling: the mark switches its own object off, and
    // must still hear the state change that brings it back.
    EventManager::Subscribe(this, &StageUI_Booster_On::OnTimer);
    EventManager::Subscribe(this, &StageUI_Booster_On::OnStopTimer);
    EventManager::Subscribe(this, &StageUI_Booster_On::OnState);
    SetActive(IsRequred());
    _objTime->SetActive(false);
  }
  void OnDestroy() override {
    EventManager::Unsubscribe(this, &StageUI_Booster_On::OnTimer);
    EventManager::Unsubscribe(this, &StageUI_Booster_On::OnStopTimer);
    EventManager::Unsubscribe(this, &StageUI_Booster_On::OnState);
  }

  void OnState(const Booster_StateChange& e) {
    // Both must agree to show; a switch-off hides the mark whatever the level says.
    if (e.BoosterName == _booster) SetActive(e.Activated && IsRequred());
  }
  void OnTimer(const HappyChef_ChangeBoosterTimer& e) {
    if (e.Booster != _booster) return;
    _objTime->SetActive(true);
    // The rest is rounded down: 10 in all with 3.2 gone leaves 6.8 and reads 6S, and the last part
    // of a second reads 0S.
    _txtTime->SetText(ToText(static_cast<int>(std::floor(e.MaxValue - e.CurrentValue))) + "S");
  }
  void OnStopTimer(const HappyChef_StopBoosterTimer& e) {
    if (e.Booster != _booster) return;
    _objTime->SetActive(false);
    _txtTime->SetText("0S");
  }

  BoosterName _booster = BoosterName::Freeze;
  Ref<SceneObject> _objTime;
  Ref<Text> _txtTime;
};

/// The stock of freezes, once the player has been given the booster.
class Machine_Freeze final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Count", _countText);
    f("Root", _root).Required();
  }

 private:
  void OnWake() override {
    const auto& user = UserData::Instance();
    // Decided once on waking; without a profile the stock stays hidden.
    _root->SetActive(user && user->GameLockSetting->Freeze);
  }
  void OnEnable() override {
    EventManager::Subscribe(this, &Machine_Freeze::OnCount);
    // Counts that changed while this was disabled were not heard, so the text is brought up to
    // date here.
    Refresh();
  }
  void OnDisable() override { EventManager::Unsubscribe(this, &Machine_Freeze::OnCount); }
  void OnCount(const Booster_CountChange& e) {
    if (e.BoosterName == BoosterName::Freeze) Refresh();
  }
  void Refresh() {
    if (!_countText || !Controller_Boosters::Instance()) return;
    // Never below 0 and at most two digits: 99 reads 99, 100 reads 99+.
    const int count = std::max(0, Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze));
    _countText->SetText(count < 100 ? ToText(count) : "99+");
  }

  Ref<Text> _countText;
  Ref<SceneObject> _root;
};

/// A short pop while nothing can burn.
class Effect_NotOvercook final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Image", _image).Required();
    f("Particles", _particles);
  }

  // Grows the image from nothing in 0.2, shakes it for 0.4, holds it for 0.2 and shrinks it in
  // 0.1, which makes 0.9 in all. The particles start with the first callback and stop with the
  // last.
  void Animate() {
    if (!LevelHas(BoosterName::NotOvercook)) return;
    _seq = Helper_Tween::ReplaceSequence(this, _seq, true)
               .AppendCallback({this, [this] { OnStartEffect(true); }})
               .Append(Tween::Scale(_image, 1.f, 0.2f))
               .Append(Tween::ShakeScale(_image, 0.4f, 0.4f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true}))
               .AppendInterval(0.2f)
               .Append(Tween::Scale(_image, 0.f, 0.1f))
               .AppendCallback({this, &Effect_NotOvercook::OnComplete});
    // Called now as well as at the end: the growing step needs an image of scale 0 to start from,
    // also when an earlier pop was cut short.
    OnComplete();
  }

  void OnStartEffect(bool play) {
    if (_particles) play ? _particles->Play() : _particles->Stop();
    // Zero both ways: a stop hides the image and a start lets it grow from nothing.
    _image->GetTransform().SetLocalScale(0);
  }
  void OnComplete() {
    _image->GetTransform().SetLocalScale(0);
    if (_particles) _particles->Stop();
  }

 private:
  void OnWake() override {
    EventManager::Subscribe(this, &Effect_NotOvercook::OnState);
    // Hidden first, then popped if the level already has the booster when this wakes.
    OnStartEffect(false);
    Animate();
  }
  void OnDestroy() override { EventManager::Unsubscribe(this, &Effect_NotOvercook::OnState); }
  void OnState(const Booster_StateChange& e) {
    // The event's Activated is not looked at; Animate asks the level itself whether the booster is
    // on.
    if (e.BoosterName == BoosterName::NotOvercook) Animate();
  }

  Ref<Image> _image;
  Ref<ParticleSystem> _particles;
  TweenSequence _seq;
};

}  // namespace

REGISTER_COMPONENT(StageUI_Booster_On);
REGISTER_COMPONENT(Machine_Freeze);
REGISTER_COMPONENT(Effect_NotOvercook);
