/*
 * Moves a flower bed between resting, growing and booster mode, and handles the tap that waters
 * it. EnableAction rests the bed and asks for water, DisableAction lets it grow, and both do
 * nothing once IsBoosterActivated is set. Processor_Flowers_Tap accepts a tap only while the water
 * indicator is on; it either marks the bed initialised or, in booster mode, restarts the loops
 * through BoosterTap. OnUpdate then turns the emitters on when a loop has really started.
 */
#include "cooking/kitchen/effects/flowers.h"

#include "base/fields.h"
#include "cooking/kitchen/effects/cooking_animators.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/mechanics/trigger_delayed.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Controller_Flowers_Anim);
REGISTER_COMPONENT(Processor_Flowers_Tap);

namespace {

void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Rewinding as well as stopping makes the next start play from the beginning.
void StopAndRewind(const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop) {
  if (!loop) return;
  if (const Ref<VectorClip>& clip = loop->Clip()) clip->Stop(true);
}

}  // namespace

void Controller_Flowers_Anim::Describe(Fields& f) {
  f("LoopAnimControllers", LoopAnimControllers);
  f("Emitters", Emitters);
  f("Effect", Effect);
  f("WateringIndicator", WateringIndicator);
  f("Trigger", Trigger);
}

void Controller_Flowers_Anim::DescribeOperations(Operations& op) {
  op("EnableAction", &Controller_Flowers_Anim::EnableAction);
  op("DisableAction", &Controller_Flowers_Anim::DisableAction);
  op("BoosterAction", &Controller_Flowers_Anim::BoosterAction);
  op("BoosterTap", &Controller_Flowers_Anim::BoosterTap);
}

// A bed switched off still hears the booster, so that it comes back in booster mode; it leaves only as it goes.
void Controller_Flowers_Anim::OnEnable() {
  EventManager::Subscribe(this, &Controller_Flowers_Anim::OnBoosterStateChange);
}
void Controller_Flowers_Anim::OnDestroy() {
  EventManager::Unsubscribe(this, &Controller_Flowers_Anim::OnBoosterStateChange);
}

void Controller_Flowers_Anim::OnBoosterStateChange(const Booster_StateChange& e) {
  // Using the booster at all, even its switching off, leaves the bed in booster mode.
  if (e.BoosterName == BoosterName::NotOvercook) IsBoosterActivated = true;
}

void Controller_Flowers_Anim::OnStart() {
  // A booster event can arrive between enabling and starting; the emitters are then left as they
  // are.
  if (!IsBoosterActivated) SetEmitters(false);
}

void Controller_Flowers_Anim::SetEmitters(bool active) {
  for (const Ref<SceneObject>& emitter : Emitters) Show(emitter, active);
}

// True is the resting pose, with emitters off, Effect shown and loops stopped; false is the
// growing pose, the reverse of each.
void Controller_Flowers_Anim::BasePose(bool state) {
  SetEmitters(!state);
  Show(Effect, state);
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : LoopAnimControllers) {
    if (!loop) continue;
    loop->IsAnimationEnabled = true;
    if (state) {
      loop->StopAnim();
    } else {
      loop->StartAnim();
    }
  }
}

void Controller_Flowers_Anim::EnableAction() {
  // The _enabled and _disabled pair makes repeated calls harmless: a second EnableAction returns
  // here until DisableAction has run, so the loops are not stopped again.
  if (_enabled || IsBoosterActivated) return;
  BasePose(true);
  Show(WateringIndicator, true);
  _enabled = true;
  _disabled = false;
}

void Controller_Flowers_Anim::DisableAction() {
  if (_disabled || IsBoosterActivated) return;
  BasePose(false);
  // The watering indicator is not touched here; a tap or BoosterReady hides it.
  _disabled = true;
  _enabled = false;
}

void Controller_Flowers_Anim::BoosterAction() {
  if (IsInitialized) {
    // Without a trigger nothing holds the bed back, so it is ready at once.
    if (!Trigger || Trigger->DelayActive()) {
      BoosterReady();
    } else {
      Trigger->OnDelayCompleteEvent = {this, &Controller_Flowers_Anim::BoosterDelayCompleted};
    }
  } else {
    // A bed that was never watered first asks for water. The tap, or this call itself, sets
    // IsInitialized, so a later BoosterAction takes the other branch.
    IsInitialized = true;
    SetEmitters(false);
    Show(WateringIndicator, true);
  }
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : LoopAnimControllers) {
    if (loop) loop->IsAnimationEnabled = true;
  }
  // Set on both branches, and from here on EnableAction and DisableAction are ignored.
  IsBoosterActivated = true;
}

// Ends in the growing pose with the same flags as after DisableAction, but with booster mode on.
void Controller_Flowers_Anim::BoosterPose() {
  _disabled = false;
  IsBoosterActivated = false;
  BasePose(false);
  _disabled = true;
  _enabled = false;
  IsBoosterActivated = true;
  SetEmitters(true);
}

void Controller_Flowers_Anim::BoosterReady() {
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : LoopAnimControllers) {
    if (loop) loop->IsAnimationEnabled = true;
  }
  BoosterPose();
  // Hidden here but not in BoosterDelayCompleted, which instead rewinds the clips before taking
  // the pose.
  Show(WateringIndicator, false);
}

void Controller_Flowers_Anim::BoosterDelayCompleted() {
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : LoopAnimControllers) {
    StopAndRewind(loop);
    if (loop) loop->IsAnimationEnabled = true;
  }
  BoosterPose();
}

void Controller_Flowers_Anim::BoosterTap() {
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : LoopAnimControllers) {
    if (loop) loop->StartAnim();
  }
  // The emitters are not switched on yet; OnUpdate waits for a loop to report its start, so they
  // do not run ahead of the animation.
  _boosterClick = true;
}

void Controller_Flowers_Anim::OnUpdate() {
  if (!_boosterClick) return;
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : LoopAnimControllers) {
    // One started loop is enough. Until then the flag stays set and the check repeats on each
    // update.
    if (loop && loop->LoopStarted) {
      SetEmitters(true);
      _boosterClick = false;
      return;
    }
  }
}

void Processor_Flowers_Tap::Describe(Fields& f) {
  f("FlowersAnims", FlowersAnims);
  f("FlowerLoops", FlowerLoops);
  f("WaterIndicator", WaterIndicator);
  f("Effect", Effect);
  f("WaterPlacer", WaterPlacer);
  f("AnimController", AnimController);
}

void Processor_Flowers_Tap::DescribeOperations(Operations& op) { op("Tap", &Processor_Flowers_Tap::Tap); }

void Processor_Flowers_Tap::Tap() {
  // The indicator doubles as the lock: it is hidden at the end, so further taps do nothing until
  // the bed asks for water again.
  if (!WaterIndicator || !WaterIndicator->IsActiveSelf()) return;
  // Has to precede BoosterTap, which starts the bed's loops; stopping afterwards would halt any
  // loop that both lists share.
  for (const Ref<Controller_Cooking_Swf_Sequence_Loop>& loop : FlowerLoops) StopAndRewind(loop);
  for (const Ref<Time_Swf_Sequence_Player_By_Machine>& player : FlowersAnims) {
    if (player) player->Play();
  }
  if (AnimController) {
    if (AnimController->IsBoosterActivated) {
      AnimController->BoosterTap();
    } else {
      // Lets the next BoosterAction go on to booster mode instead of asking for water first.
      AnimController->IsInitialized = true;
    }
  }
  if (WaterPlacer) WaterPlacer->TryPlaceFood();
  Show(Effect, false);
  Show(WaterIndicator, false);
}
