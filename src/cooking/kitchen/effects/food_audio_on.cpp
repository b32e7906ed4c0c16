/*
 * Plays one of three optional sounds when a cooking source reports a change of stage. On waking,
 * the component adds itself to the source as a listener; each stage reported later picks a sound.
 * For the stage Off the choice also needs the status of the food in the watched place. A separate
 * authoring operation fills in the source and the place from the parent's children.
 */
#include "cooking/kitchen/effects/food_audio_on.h"

#include "base/fields.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/state/core/configs.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Food_Audio_On);

namespace {

void PlayIfSet(const Ref<AudioLink>& sound) {
  if (sound) sound->Play();
}

bool Holds(const Ref<FoodPlace>& place, Food::Statuses status) {
  return place && place->Food() && place->Food()->Status == status;
}

}  // namespace

void Food_Audio_On::Describe(Fields& f) {
  f("Cooking", Cooking);
  f("Place", Place);
  f("SoundRaw", SoundRaw);
  f("SoundReady", SoundReady);
  f("SoundBurnt", SoundBurnt);
  f("CheckReadyOnOff", CheckReadyOnOff);
}

void Food_Audio_On::OnWake() {
  if (Cooking) Cooking->AddListener(*this);
}

void Food_Audio_On::DescribeOperations(Operations& op) { op("FindFirstFoodPlace", &Food_Audio_On::FindFirstFoodPlace); }

void Food_Audio_On::FindFirstFoodPlace() {
  if (!Configs::Current().EnableDebugGUI) return;
  const Ref<Transform>& parent = GetTransform().Parent();
  if (!parent) return;
  Ref<ICooking> fry;
  Ref<FoodPlace> first;
  // The first match of each kind wins, and a child may supply both. A field with no match keeps
  // the value it had.
  for (const Ref<Transform>& child : parent->Children()) {
    if (!child) continue;
    if (!fry) fry = child->GetObject().GetComponent<PlaceFry>();
    // The machine's own cooking slot is what it watches, not where the finished food is read.
    const Ref<FoodPlace> place = child->GetObject().GetComponent<FoodPlace>();
    if (!first && place && child->GetObject().Name() != "CookingPlace") first = place;
  }
  if (fry) Cooking = fry;
  if (first) Place = first;
}

void Food_Audio_On::OnFoodChangedState(CookingStage stage) {
  switch (stage) {
    case CookingStage::Cooking: PlayIfSet(SoundRaw); break;
    // Entering this stage means the food has just become ready.
    case CookingStage::Overcooked: PlayIfSet(SoundReady); break;
    case CookingStage::Off:
      // Off does not say how the cooking ended, so the food's own status decides. An empty or
      // missing place matches no status and stays silent.
      if (Holds(Place, Food::Statuses::Overcook)) PlayIfSet(SoundBurnt);
      if (CheckReadyOnOff && Holds(Place, Food::Statuses::Ready)) PlayIfSet(SoundReady);
      break;
  }
}
