/*
 * Runs one clip as an action with a start and a finish event. `DoAction` fires the start, shows
 * either the clip or its still picture and raises `_animationPlaying`; `OnUpdate` polls until the
 * clip no longer plays, then brings the picture back and fires the finish. A call made while the
 * flag is up is ignored.
 */
#include "cooking/kitchen/effects/action_animated.h"

#include "base/fields.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/booster_name.h"

REGISTER_COMPONENT(Action_Animated);

void Action_Animated::Describe(Fields& f) {
  f("TargetController", TargetController);
  f("OffReplacer", OffReplacer);
  f("SkipOnTutorial", SkipOnTutorial);
  f("OnAnimStart", OnAnimStart);
  f("OnAnimFinish", OnAnimFinish);
}

void Action_Animated::DescribeOperations(Operations& op) { op("DoAction", &Action_Animated::DoAction); }

bool Action_Animated::CheckDescription() const {
  if (TargetController) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Action_Animated: Wrong description!");
  return false;
}

void Action_Animated::ShowClip(bool clip) {
  if (!OffReplacer) return;
  OffReplacer->SetActive(!clip);
  if (TargetController) TargetController->GetObject().SetActive(clip);
}

void Action_Animated::DoAction() {
  if (_animationPlaying) return;
  OnAnimStart();
  _animationPlaying = true;
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (tutorial) tutorial->EmitEvent("start_anim");
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  const bool helped = level && level->HasCurBooster(BoosterName::ChefHelping);
  const bool skipped = SkipOnTutorial && tutorial && tutorial->IsTutorialActive();
  // The flag stays up on this path too, so a skipped clip still gets its `OnAnimFinish`, from a
  // later `OnUpdate` and not from inside this call.
  if (helped || skipped || !TargetController) {
    ShowClip(false);
    return;
  }
  ShowClip(true);
  TargetController->Play(true);
}

void Action_Animated::OnUpdate() {
  if (!_animationPlaying || (TargetController && TargetController->IsPlaying())) return;
  ShowClip(false);
  // Cleared before the event, so that a listener of `OnAnimFinish` can call `DoAction` again.
  _animationPlaying = false;
  OnAnimFinish();
}
