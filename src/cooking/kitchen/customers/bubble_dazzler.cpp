/*
 * Plays the freeze booster's show on one order bubble while the component is enabled.
 * Booster_StateChange events start and stop it: starting frosts the bubble and sends the customer
 * a TakeOrder event, and OnUpdate then raises one shared fill value that drives both the candy
 * slider and the patience bar. Disabling only unsubscribes; the leftovers of a show are wiped by
 * Reset on the next enable.
 */
#include "cooking/kitchen/customers/bubble_dazzler.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/customers/visitor_fsm.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Bubble_Dazzler);

void Bubble_Dazzler::Describe(Fields& f) {
  f("frozen", Frozen);
  f("CandySlider", CandySlider);
  f("MainSlider", MainSlider);
  f("MainSliderSprites", MainSliderSprites);
  f("SliderSpeed", SliderSpeed);
}

void Bubble_Dazzler::OnStart() {
  _visitorBubble = GetComponent<Bubble_Visitor>();
  if (!CandySlider || !MainSlider || MainSliderSprites.empty()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, "Bubble_Dazzler. Wrong description!");
  }
}

void Bubble_Dazzler::OnEnable() {
  Reset();
  EventManager::Subscribe(this, &Bubble_Dazzler::OnBooster);
}

void Bubble_Dazzler::OnDisable() { EventManager::Unsubscribe(this, &Bubble_Dazzler::OnBooster); }

void Bubble_Dazzler::Reset() {
  _isAnimationPlaying = false;
  _fade.Kill();
  if (CandySlider) CandySlider->GetObject().SetActive(false);
  // The frost stays active at zero alpha, so StartView has only to fade it in.
  if (Frozen) Frozen->GetObject().SetActive(true), Frozen->SetAlpha(0);
}

void Bubble_Dazzler::OnBooster(const Booster_StateChange& e) {
  if (e.BoosterName != BoosterName::Freeze) return;
  if (e.Activated) {
    StartView();
  } else {
    StopView();
  }
}

void Bubble_Dazzler::StartView() {
  // The candy starts from the patience that is left, so the bar climbs from there without a jump.
  _sliderValue = MainSlider ? MainSlider->FillAmount() : 0;
  if (CandySlider) CandySlider->GetObject().SetActive(true);
  _fade.Kill();
  if (Frozen) _fade = TweenSequence(this).Append(Tween::Fade(Frozen, 1, 1).SetUnscaled());
  if (_visitorBubble && _visitorBubble->CurrentVisitor) {
    _visitorBubble->CurrentVisitor->FSM().EmitEvent(VisitorEventTypes::TakeOrder);
  }
  _isAnimationPlaying = true;
}

void Bubble_Dazzler::StopView() {
  _isAnimationPlaying = false;
  if (CandySlider) CandySlider->GetObject().SetActive(false);
  _fade.Kill();
  if (Frozen) _fade = TweenSequence(this).Append(Tween::Fade(Frozen, 0, 1).SetUnscaled());
}

void Bubble_Dazzler::OnUpdate() {
  if (!_isAnimationPlaying) return;
  // The candy goes on by the engine's time: it is the freeze's own show, not a kitchen timer.
  _sliderValue = std::min(1.0f, _sliderValue + FrameTime::Delta() * SliderSpeed);
  if (CandySlider) CandySlider->SetValueSilently(_sliderValue);
  // At full the value stays clamped to 1 and is still written each frame, which holds the bar full
  // until StopView.
  if (!MainSlider) return;
  MainSlider->SetFillAmount(_sliderValue);
  int index = 0;
  // The last threshold not below the value wins: 0.6 gives sprite 0, 0.4 gives 1 and 0.2 gives 2.
  // Above 0.7 none matches and index stays 0.
  for (int k = 0; k < static_cast<int>(_sliderValues.size()); ++k) {
    if (_sliderValue <= _sliderValues[k]) index = k;
  }
  if (!MainSliderSprites.empty()) {
    MainSlider->SetSprite(MainSliderSprites[std::min<size_t>(index, MainSliderSprites.size() - 1)]);
  }
}

bool Bubble_Dazzler::IsMaxHeight() const { return CandySlider && CandySlider->Value() >= 0.99f; }
