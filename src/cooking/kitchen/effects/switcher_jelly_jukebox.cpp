/*
 * Two dials that step round a list and wrap at its ends, one choosing clip sequences and the other
 * an emitter's food. Both move their index through Step and then fire their action list, which
 * InvokeAction can also fire without turning the dial. The indexes are separate, so the dials stay
 * in step only if they are turned together. The clip dial also follows its booster, to decide
 * whether to play a sequence or jump to its end.
 */
#include "cooking/kitchen/effects/switcher_jelly_jukebox.h"

#include "base/fields.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Switcher_Jelly_Jukebox_Swf_Sequences);
REGISTER_COMPONENT(Switcher_Jelly_Jukebox_Emitter);

namespace {

/// One step round a dial of `count` entries.
int Step(int index, bool clockwise, int count) {
  // With four entries, clockwise from 3 gives 0 and the other way from 0 gives 3; a single entry
  // stays at 0. The count must be above zero, or stepping back would return -1, so both callers
  // leave early on an empty list.
  index += clockwise ? 1 : -1;
  if (index >= count) return 0;
  if (index < 0) return count - 1;
  return index;
}

}  // namespace

void Switcher_Jelly_Jukebox_Swf_Sequences::Describe(Fields& f) {
  f("AnimationController", AnimationController);
  f("RightSequences", RightSequences);
  f("LeftSequences", LeftSequences);
  f("OnPlayAction", OnPlayAction);
  f("ZeroDelayOnBoost", ZeroDelayOnBoost);
  f("BoosterType", BoosterType);
}

void Switcher_Jelly_Jukebox_Swf_Sequences::DescribeOperations(Operations& op) {
  op("SwitchSequence", &Switcher_Jelly_Jukebox_Swf_Sequences::SwitchSequence);
  op("InvokeAction", &Switcher_Jelly_Jukebox_Swf_Sequences::InvokeAction);
}

void Switcher_Jelly_Jukebox_Swf_Sequences::OnWake() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Picks up a booster that is already active at this point; later changes arrive through the
  // event.
  _boosterUsed = level && level->HasCurBooster(BoosterType);
}

void Switcher_Jelly_Jukebox_Swf_Sequences::OnEnable() {
  EventManager::Subscribe(this, &Switcher_Jelly_Jukebox_Swf_Sequences::OnBoosterStateChange);
}

void Switcher_Jelly_Jukebox_Swf_Sequences::OnDisable() {
  EventManager::Unsubscribe(this, &Switcher_Jelly_Jukebox_Swf_Sequences::OnBoosterStateChange);
}

void Switcher_Jelly_Jukebox_Swf_Sequences::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterType) _boosterUsed = e.Activated;
}

void Switcher_Jelly_Jukebox_Swf_Sequences::SwitchSequence(bool clockwise) {
  // The right list sets the size of the dial even when names come from the left one, so left
  // entries beyond its length are never reached.
  if (RightSequences.empty()) return;
  // The index moves before anything plays: from the initial 0, the first clockwise turn shows
  // entry 1, not entry 0.
  _curIndex = Step(_curIndex, clockwise, static_cast<int>(RightSequences.size()));
  // The left list is read turning clockwise; one shorter than the right list keeps to its own last entry.
  const std::vector<std::string>& names = clockwise && !LeftSequences.empty() ? LeftSequences : RightSequences;
  // With four right and two left sequences, index 3 clockwise is capped to left entry 1. The
  // chosen list is never empty here, so the cap cannot fall below zero.
  const std::string& sequence = names[std::min(_curIndex, static_cast<int>(names.size()) - 1)];
  if (AnimationController) {
    AnimationController->SetSequence(sequence);
    AnimationController->SetCurrentFrame(0);
    if (_boosterUsed && ZeroDelayOnBoost) {
      // Skipped: the clip stands on its last frame, as if it had played.
      AnimationController->Rewind();
      AnimationController->GoToAndStop(AnimationController->FrameCount() - 1);
    } else {
      AnimationController->Play(true);
    }
  }
  // Fires as soon as the turn is made, without waiting for the clip, and also when the clip was
  // skipped or there is none.
  OnPlayAction();
}

void Switcher_Jelly_Jukebox_Emitter::Describe(Fields& f) {
  f("InputFoods", InputFoods);
  f("Emitter_Food", Emitter_Food);
  f("Action", Action);
}

void Switcher_Jelly_Jukebox_Emitter::DescribeOperations(Operations& op) {
  op("SwitchEmitter", &Switcher_Jelly_Jukebox_Emitter::SwitchEmitter);
  op("InvokeAction", &Switcher_Jelly_Jukebox_Emitter::InvokeAction);
}

bool Switcher_Jelly_Jukebox_Emitter::CheckDescription() const {
  if (Emitter_Food && !InputFoods.empty()) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Switcher_Jelly_Jukebox_Emitter. Wrong description!");
  return false;
}

void Switcher_Jelly_Jukebox_Emitter::SwitchEmitter(bool clockwise) {
  if (InputFoods.empty()) return;
  _curIndex = Step(_curIndex, clockwise, static_cast<int>(InputFoods.size()));
  // Without an emitter the dial still turns and the action below still fires.
  if (Emitter_Food) Emitter_Food->FoodType = InputFoods[_curIndex];
  Action();
}
