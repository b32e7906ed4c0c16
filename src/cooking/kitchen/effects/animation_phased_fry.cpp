/*
 * Fits a food's `Animator` with the clips of its current level and drives the closing phase.
 * `OnStart` reports missing content and sets the clips. After that a caller can read the closing
 * phase's length from `EndPhaseLenght` and raise the bool with `CompleteCyclePhase` that much
 * before the end.
 */
#include "cooking/kitchen/effects/animation_phased_fry.h"

#include "base/fields.h"
#include "cooking/kitchen/food/food.h"
#include "engine/animation/animator.h"
#include "engine/scene/component_registry.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Animation_Phased_Fry);

void Animation_Phased_Fry::PhaseController::Describe(Fields& f) {
  f("PhaseAnimatorController", PhaseAnimatorController);
  f("EndPhase", EndPhase);
}

void Animation_Phased_Fry::Describe(Fields& f) {
  f("LevelAnimators", LevelAnimators);
  f("ExistEndPhase", ExistEndPhase);
}

// Asks the food for its level on each call. With two entries, levels 0 and 1 give one and level 2
// gives null, as does an object without a `Food`. The pointer leads into `LevelAnimators`, so
// don't keep it across a change of that list.
const Animation_Phased_Fry::PhaseController* Animation_Phased_Fry::LevelController() const {
  const Ref<Food> food = GetComponent<Food>();
  const int level = food ? food->CurrentLevelByLevelType() : -1;
  if (level < 0 || level >= static_cast<int>(LevelAnimators.size())) return nullptr;
  return &LevelAnimators[static_cast<size_t>(level)];
}

void Animation_Phased_Fry::OnStart() {
  for (const PhaseController& entry : LevelAnimators) {
    if (!entry.PhaseAnimatorController) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, this,
                      "Animation_Phased_Fry.PhaseAnimatorController. Wrong description!");
      if (ExistEndPhase && entry.EndPhase.empty()) {
        Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Animation_Phased_Fry. EndPhase. Wrong description!");
      }
    }
  }
  const Ref<Animator> animator = GetComponent<Animator>();
  if (!animator) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Animation_Phased_Fry. Animator. Wrong description!");
    return;
  }
  const PhaseController* controller = LevelController();
  if (!controller || !controller->PhaseAnimatorController) return;
  animator->SetClips(controller->PhaseAnimatorController);
  if (ExistEndPhase && !animator->HasBool(Parameter)) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this,
                    "Animation_Phased_Fry.Parameter.PhaseAnimatorController. Wrong description!");
  }
}

float Animation_Phased_Fry::EndPhaseLenght() const {
  const PhaseController* controller = LevelController();
  if (!controller || !controller->PhaseAnimatorController || controller->EndPhase.empty()) return 0;
  const AnimationClip* clip = controller->PhaseAnimatorController.Find(controller->EndPhase);
  // The name is compared once more, so a clip of another name coming back from `Find` counts as no
  // closing phase.
  return clip && clip->Name == controller->EndPhase ? clip->Length : 0;
}

// Does nothing without an animator or the bool. Nothing in this class sets the bool back to false.
void Animation_Phased_Fry::CompleteCyclePhase() {
  const Ref<Animator> animator = GetComponent<Animator>();
  if (animator && animator->HasBool(Parameter)) animator->SetBool(Parameter, true);
}
