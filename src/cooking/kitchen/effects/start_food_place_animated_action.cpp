/*
 * Answers a tap by walking a list of places in order and starting something on the first one that
 * suits and is not already running. StartAnimation picks the candidates and DoAction tries each; a
 * candidate that refuses does not end the search. If none accepts, the tap may be answered as a
 * miss.
 */
#include "cooking/kitchen/effects/start_food_place_animated_action.h"

#include "base/fields.h"
#include "cooking/kitchen/effects/action_animated.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/mechanics/trigger_delayed.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Start_Food_Place_Animated_Action);

void Start_Food_Place_Animated_Action::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("FreePlace", FreePlace);
  f("Places", Places);
  f("TapSound", TapSound);
}

void Start_Food_Place_Animated_Action::DescribeOperations(Operations& op) {
  op("StartAnimation", &Start_Food_Place_Animated_Action::StartAnimation);
}

// The resting scale is read once, before any miss pulse, so a tap during a pulse does not take the
// swollen size for the normal one.
void Start_Food_Place_Animated_Action::OnWake() { _startScale = GetTransform().LocalScale().x; }

bool Start_Food_Place_Animated_Action::CheckDescription() const {
  if (!FoodType.empty() || FreePlace) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Start_Food_Place_Animated_Action: Wrong description!");
  return false;
}

void Start_Food_Place_Animated_Action::StartAnimation() {
  for (const Ref<FoodPlace>& place : std::vector(Places)) {
    if (!place || !place->IsActiveInHierarchy()) continue;
    // FreePlace wins when both settings are filled in; FoodType is then ignored.
    const bool suits = FreePlace ? place->IsFree() : place->Food() && place->Food()->Type == FoodType;
    if (suits && DoAction(*place)) return;
  }
  if (TapSound) Src_Tap_Selection::PulseMiss(*this, _startScale, TapSound);
}

bool Start_Food_Place_Animated_Action::DoAction(const FoodPlace& place) {
  // The animated action has priority. While it is playing, the delay trigger on the same place
  // still gets its chance.
  if (const Ref<Action_Animated> action = place.GetComponent<Action_Animated>();
      action && !action->AnimationPlaying()) {
    action->DoAction();
    return true;
  }
  if (const Ref<Trigger_Delayed> trigger = place.GetComponent<Trigger_Delayed>(); trigger && !trigger->DelayActive()) {
    trigger->TryStartDelay();
    return true;
  }
  return false;
}
