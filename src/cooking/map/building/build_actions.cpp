/*
 * Carries out what happens on the map as an item is built, along with the hold bar and the
 * reactions to reward steps. Build actions share one entry point, UpgradeAction: the clip and the
 * particles wait out AppendInterval in a tween sequence, while the sound and the camera request go
 * at once. The hold bar counts frame time by itself and calls the action it was given. Slot
 * unlocking, step reactions and map touches are separate components that work through slots, scene
 * event lists and the event manager.
 */
#include "cooking/map/building/build_actions.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/building_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Animation_Build_Action);
REGISTER_COMPONENT(Audio_Build_Action);
REGISTER_COMPONENT(Particles_Build_Action);
REGISTER_COMPONENT(Move_Build_Action_Camera);
REGISTER_COMPONENT(BuildTimer);
REGISTER_COMPONENT(Timer_Modified_Build);
REGISTER_COMPONENT(Slot_Unlock_Build);
REGISTER_COMPONENT(Action_Progress_Depended_Build);
REGISTER_COMPONENT(Event_Map_Click);

void Base_Build_Action::Describe(Fields& f) { f("AppendInterval", AppendInterval); }

// A delay still pending does not outlast the disabling of its object.
void Base_Build_Action::OnDisable() { _seq = Helper_Tween::ResetSequence(_seq, true); }

// The construction clip

void Animation_Build_Action::Describe(Fields& f) {
  Base_Build_Action::Describe(f);
  f("SwfClipController", SwfClipController).Required();
  f("AtAnimationDeactivate", AtAnimationDeactivate);
}

void Animation_Build_Action::OnWake() {
  // The clip's object stays hidden until Play shows it.
  SwfClipController->GetObject().SetActive(false);
  SwfClipController->Stopped.Add(this, &Animation_Build_Action::OnClipStopped);
}

void Animation_Build_Action::OnDestroy() {
  // The clip may be destroyed before this component, hence the check.
  if (SwfClipController) SwfClipController->Stopped.Remove(this, &Animation_Build_Action::OnClipStopped);
}

void Animation_Build_Action::UpgradeAction() {
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true)
             .AppendInterval(static_cast<float>(AppendInterval))
             .AppendCallback({this, &Animation_Build_Action::Play});
}

void Animation_Build_Action::Play() {
  for (const Ref<SceneObject>& object : AtAnimationDeactivate)
    if (object) object->SetActive(false);
  SwfClipController->GetObject().SetActive(true);
  // Marks this stop as one to report. OnClipStopped clears the mark as it reads it, so one Play
  // gives at most one tutorial event.
  _awaitingEnd = true;
  // Played once, the clip comes to a stop by itself, and that stop is what brings the hidden
  // objects back.
  SwfClipController->SetLoopMode(VectorClip::LoopModes::Once);
  SwfClipController->Play(true);
}

void Animation_Build_Action::OnClipStopped(VectorClip&) {
  SwfClipController->GetObject().SetActive(false);
  for (const Ref<SceneObject>& object : AtAnimationDeactivate)
    if (object) object->SetActive(true);
  // A stop that no Play is waiting for still restores the objects, but tells the tutorial nothing.
  if (!std::exchange(_awaitingEnd, false)) return;
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance())
    tutorial->EmitEvent("end_anim", "building");
}

// Sound, particles, camera

void Audio_Build_Action::Describe(Fields& f) {
  Base_Build_Action::Describe(f);
  f("Event", Event);
}

void Audio_Build_Action::UpgradeAction() {
  // Unknown serves as "no sound".
  if (Event != AudioEvent::Unknown) Sound::Play(Event);
}

void Particles_Build_Action::Describe(Fields& f) {
  Base_Build_Action::Describe(f);
  f("ParticleSystem", Particles).Required();
}

void Particles_Build_Action::UpgradeAction() {
  // Particles left from an earlier build are cleared before the delay, so the wait begins with
  // none of them.
  Particles->Clear();
  Particles->GetObject().SetActive(false);
  Particles->GetObject().SetActive(true);
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true)
             .AppendInterval(static_cast<float>(AppendInterval))
             .AppendCallback({this, [this] { Particles->Play(); }});
}

void Move_Build_Action_Camera::UpgradeAction() { EventManager::Fire(Camera_CenteringForce{GetTransform().Position()}); }

// The hold bar

void BuildTimer::Describe(Fields& f) {
  f("Duration", Duration);
  f("BarImage", BarImage);
}

// Starting again while running begins from zero with the new action. Without a bar image nothing
// starts, and the action is never called.
void BuildTimer::StartTimer(Action<> action) {
  if (!BarImage) {
    Log::TraceError(Tag_Cooking_Log::BuildMeta, "BarImage is null");
    return;
  }
  BarImage->SetFillAmount(0);
  _action = std::move(action);
  _elapsed = 0;
  _running = true;
}

void BuildTimer::OnUpdate() {
  if (!_running) return;
  // The bar is drawn before the frame's time is added. With a Duration of 1.5 and frames of 0.5
  // seconds it shows 0, 1/3 and 2/3, and the third update then reaches 1.5 and finishes.
  if (BarImage) BarImage->SetFillAmount(std::min(1.f, _elapsed / Duration));
  _elapsed += FrameTime::Delta();
  if (_elapsed < Duration) return;
  // Cleared before the call, so the action already sees the timer as stopped.
  _running = false;
  if (_action) {
    // Called through a copy, because the action may start the timer again and so replace the
    // stored one while it runs.
    const Action<> action = _action;
    action();
    // The bar hides itself after its action; whoever starts the next hold has to show it again.
    GetObject().SetActive(false);
  }
}

void Timer_Modified_Build::Describe(Fields& f) {
  BuildTimer::Describe(f);
  f("Icon", Icon);
}

void Timer_Modified_Build::SetIcon(const Sprite& sprite) {
  if (sprite && Icon) Icon->SetSprite(sprite);
}

// Unlocking another slot

void Slot_Unlock_Build::Describe(Fields& f) {
  f("UnlockableSlot", UnlockableSlot);
  f("UnlockableItem", UnlockableItem);
  f("Delay", Delay);
}

void Slot_Unlock_Build::UnlockSlot() {
  // Without a delay the slot is unlocked within this very call, not a frame later.
  if (Delay <= 0) return UnlockAction();
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true)
             .AppendInterval(Delay)
             .AppendCallback({this, &Slot_Unlock_Build::UnlockAction});
}

void Slot_Unlock_Build::UnlockAction() {
  if (UnlockableSlot && !UnlockableSlot->IsUnlocked) {
    // Set before Initialize, so that the slot is set up as an unlocked one. A slot that was open
    // already is not initialized again, but may still get its item below.
    UnlockableSlot->IsUnlocked = true;
    UnlockableSlot->Initialize(nullptr);
  }
  // An item already visible in the scene counts as built and is left alone.
  if (!UnlockableSlot || !UnlockableItem || UnlockableItem->GetObject().IsActiveInHierarchy()) return;
  const auto& items = UnlockableSlot->BuildItems;
  // Only an item from the slot's own list is built; one that belongs elsewhere is passed over.
  if (std::ranges::find(items, UnlockableItem) != items.end()) UnlockableSlot->BuildObject(UnlockableItem);
}

// Reactions to the reward steps

void Action_Progress_Depended_Build::Progress::Describe(Fields& f) {
  f("Step", Step);
  f("Action", Action);
}

void Action_Progress_Depended_Build::Describe(Fields& f) { f("StepsList", StepsList); }

void Action_Progress_Depended_Build::OnWake() {
  // Subscribed from waking to destruction, so steps are heard while the component is disabled too.
  EventManager::Subscribe(this, &Action_Progress_Depended_Build::OnStepCompleted);
}

void Action_Progress_Depended_Build::OnDestroy() {
  EventManager::Unsubscribe(this, &Action_Progress_Depended_Build::OnStepCompleted);
}

void Action_Progress_Depended_Build::OnStepCompleted(const ExtraContent_StepCompleted& e) {
  for (Progress& entry : StepsList)
    if (entry.Step == e.Step) entry.Action();
}

void Event_Map_Click::OnPointerDown(const PointerEvent&) { EventManager::Fire(ExtraContent_MapClick{}); }
