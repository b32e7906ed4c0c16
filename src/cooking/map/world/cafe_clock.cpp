/*
 * Animates the clock by a restaurant and sets its hands from the player's progress. The run starts
 * in one of two ways: at once in OnStart, or, with ConsiderCongrats, through window events that
 * must come in order: the congratulations shown, then hidden, then the collect window shown.
 * StartAnim puts the pulses, hand steps, sound and particles on one sequence, and its last
 * callback returns the hands to the face for the current progress.
 */
#include "cooking/map/world/cafe_clock.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/map_centering.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/utils/audio_link.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "ids/level_id.h"

REGISTER_COMPONENT(Cafe_Clock_Effect_Open);

void Cafe_Clock_Effect_Open::Clock::Describe(Fields& f) { f("ClockHands", ClockHands); }

void Cafe_Clock_Effect_Open::ClockHandsAnim::Describe(Fields& f) {
  f("Duration", Duration);
  f("ClockHands", ClockHands);
}

void Cafe_Clock_Effect_Open::Describe(Fields& f) {
  f("ObjectScales", ObjectScales);
  f("ClockHands", ClockHands);
  f("Effect", Effect);
  f("CityName", CityName);
  f("IndexRegion", IndexRegion);
  f("IndexLevel", IndexLevel);
  f("ConsiderCongrats", ConsiderCongrats);
  f("Target", Target);
  f("UseTarget", UseTarget);
  f("StageClock1", StageClock1);
  f("StageClock2", StageClock2);
  f("StageCafeClock", StageCafeClock);
  f("Delay", Delay);
  f("Sleep", Sleep);
  f("Duration", Duration);
  f("DurationDown", DurationDown);
  f("Loops", Loops);
  f("MaxScale", MaxScale);
  f("ClockHandsAnims", ClockHandsAnims);
  f("DelayClockHands", DelayClockHands);
  f("OnSound", OnSound);
}

void Cafe_Clock_Effect_Open::OnEnable() {
  EventManager::Subscribe(this, &Cafe_Clock_Effect_Open::OnWindowShow);
  EventManager::Subscribe(this, &Cafe_Clock_Effect_Open::OnWindowHide);
}

void Cafe_Clock_Effect_Open::OnDisable() {
  EventManager::Unsubscribe(this, &Cafe_Clock_Effect_Open::OnWindowShow);
  EventManager::Unsubscribe(this, &Cafe_Clock_Effect_Open::OnWindowHide);
  // Ends a run in progress, so its callbacks don't act on a disabled clock.
  _seq = Helper_Tween::ResetSequence(_seq);
}

void Cafe_Clock_Effect_Open::OnStart() {
  // The progress face goes on first; it stays if the level is already finished, and also while the
  // clock waits for the congratulations.
  SetClock();
  const LevelId level(CityName, IndexRegion, IndexLevel);
  if (Controller_Progress::Instance()->LastFinishLevelId().IsLess(level) && !ConsiderCongrats) {
    SwitchImageState(true);
    CentringCamera();
    StartAnim();
  }
}

// Gives 0 while the last finished region lies before this city's first. In the furthest city
// reached it gives the index of the furthest region, and in another city a fixed 2. The result may
// exceed the faces available, so SetClock clamps it: region 5 with three faces shows face 2.
int Cafe_Clock_Effect_Open::ClockStage() const {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  if (progress.LastFinishRegionId().IsLess(RegionId(CityName, 0))) return 0;
  if (Controller_Map::Instance()->CurCityName() == progress.MaxCityName()) return progress.MaxRegionId().RegionIndex();
  return 2;
}

// Pairs sprites with hands by position, and the last sprite serves the hands left over: three
// hands with two sprites use 0, 1, 1. An empty list leaves the hands as they are.
void Cafe_Clock_Effect_Open::ShowHands(const std::vector<Sprite>& sprites) {
  if (sprites.empty()) return;
  for (size_t i = 0; i < ClockHands.size(); ++i) {
    if (ClockHands[i]) ClockHands[i]->SetSprite(sprites[std::min(i, sprites.size() - 1)]);
  }
}

void Cafe_Clock_Effect_Open::SetClock() {
  if (StageCafeClock.empty()) return;
  const int stage = std::clamp(ClockStage(), 0, static_cast<int>(StageCafeClock.size()) - 1);
  ShowHands(StageCafeClock[stage].ClockHands);
}

void Cafe_Clock_Effect_Open::SwitchImageState(bool on) { ShowHands(on ? StageClock1 : StageClock2); }

void Cafe_Clock_Effect_Open::CentringCamera() {
  if (UseTarget && Target)
    Map_Centering::CenterToTrans(Target->Position().x, Map_Centering::Reasons::Navigation, false);
}

// Equality, not order: a player already past this level, or still short of it, gets no
// congratulations run.
bool Cafe_Clock_Effect_Open::IsItsLevelFurthest() const {
  return Controller_Progress::Instance()->MaxLevelId() == LevelId(CityName, IndexRegion, IndexLevel);
}

void Cafe_Clock_Effect_Open::OnWindowShow(const Window_Show& e) {
  if (!ConsiderCongrats || !e.Window) return;
  if (e.Window->Type == WindowType::CongratsWindow && IsItsLevelFurthest()) {
    SwitchImageState(true);
    CentringCamera();
  } else if (e.Window->Type == WindowType::Window_Collect && _isCongratsShow && IsItsLevelFurthest()) {
    StartAnim();
  }
}

void Cafe_Clock_Effect_Open::OnWindowHide(const Window_Hide& e) {
  if (ConsiderCongrats && e.Window && e.Window->Type == WindowType::CongratsWindow) _isCongratsShow = true;
}

void Cafe_Clock_Effect_Open::NextHandsStep() {
  if (ClockHandsAnims.empty()) return;
  // The modulo keeps the step in range, as the index goes on growing from one run to the next.
  ShowHands(ClockHandsAnims[static_cast<size_t>(_index) % ClockHandsAnims.size()].ClockHands);
  ++_index;
}

void Cafe_Clock_Effect_Open::StartAnim() {
  TweenSequence seq = Helper_Tween::ReplaceSequence(this, _seq, true);
  if (Delay > 0) seq.AppendInterval(Delay);
  // Inserted at an absolute time, so sound and particles start together with the first pulse,
  // right after the delay.
  seq.InsertCallback(Delay, {this, [this] {
                               if (OnSound) OnSound->Play();
                               if (Effect) Effect->Play();
                             }});
  // Objects pulse one after another, not together. Two objects at 0.2 s up and 0.2 s down make a
  // round of 0.8 s; two rounds with a Sleep of 0.5 s take 2.1 s after the delay. Sleep falls
  // between rounds and not after the last.
  for (int round = 0; round < Loops; ++round) {
    for (const Ref<SceneObject>& object : ObjectScales) {
      if (!object) continue;
      seq.Append(Tween::Scale(&object->GetTransform(), MaxScale, Duration));
      seq.Append(Tween::Scale(&object->GetTransform(), 1, DurationDown));
    }
    if (round + 1 < Loops && Sleep > 0) seq.AppendInterval(Sleep);
  }
  // Hand steps run beside the pulses and are timed from the start of the sequence, so Delay
  // doesn't shift them. Each duration is waited out before its own sprites show: with a delay of
  // 0.5 s and durations of 0.3 s and 0.2 s, the hands change at 0.8 s and 1.0 s.
  float at = DelayClockHands;
  for (const ClockHandsAnim& step : ClockHandsAnims) {
    at += step.Duration;
    seq.InsertCallback(at, {this, &Cafe_Clock_Effect_Open::NextHandsStep});
  }
  seq.AppendCallback({this, [this] {
                        if (Effect) Effect->Stop();
                        SetClock();
                      }});
  // Kept so that OnDisable can end the run and the next StartAnim can replace it.
  _seq = seq;
}
