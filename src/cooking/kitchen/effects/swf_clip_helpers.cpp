/*
 * Four small components that tie vector clips to kitchen events: one turns clip events into
 * actions, one matches a clip's rate to the machine's upgrade, one picks a sequence by food, and
 * one restarts a stopped clip. They share no state and can be used separately. Missing references
 * make them do nothing during play.
 */
#include "cooking/kitchen/effects/swf_clip_helpers.h"

#include "base/fields.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Cond_Swf_Clip_Actions_And);
REGISTER_COMPONENT(Scale_Upgrade_Depended_Swf_Clip_Rate);
REGISTER_COMPONENT(Clip_Play_Swf_Food);
REGISTER_COMPONENT(Helper_Swf_Clip_Controller);

void Cond_Swf_Clip_Actions_And::Describe(Fields& f) {
  f("Condition", Condition);
  f("Sequence", Sequence);
  f("Clip", Clip);
  f("OnAction", OnAction);
}

bool Cond_Swf_Clip_Actions_And::CheckDescription() const {
  if (Clip) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Cond_Swf_Clip_Actions_And. Wrong description!");
  return false;
}

void Cond_Swf_Clip_Actions_And::OnStart() {
  // Without a clip there is nothing to follow; saying so is the content check's business, not the level's.
  if (!Clip) return;
  // Only one of the two events is joined, chosen at start; changing Condition afterwards has no
  // effect.
  if (Condition == CondTypes::OnRewind) {
    Clip->Rewound.Add(this, &Cond_Swf_Clip_Actions_And::Action);
  } else {
    Clip->Stopped.Add(this, &Cond_Swf_Clip_Actions_And::Action);
  }
}

void Cond_Swf_Clip_Actions_And::Action(VectorClip& clip) {
  // The name is compared when the event arrives, so a clip that has moved to another sequence by
  // then is filtered by the new one.
  if (!Sequence.empty() && clip.Sequence() != Sequence) return;
  OnAction();
}

void Scale_Upgrade_Depended_Swf_Clip_Rate::Describe(Fields& f) {
  f("Machine_Food", Machine_Food);
  f("Clip", Clip);
}

void Scale_Upgrade_Depended_Swf_Clip_Rate::Init() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // A locked machine keeps the clip's own rate, as does one with a missing reference.
  if (!level || !Machine_Food || !Clip || level->IsCurKitLocked(Machine_Food->KitType)) return;
  const std::string& type = Machine_Food->Type;
  const float base = level->GetCookingTimeForLevel(type, 0).Sec();
  const float current = level->GetCookingTimeForLevel(type, level->FindCurUpgradeLevel(type)).Sec();
  // A machine that cooks twice as fast animates twice as fast.
  if (current > 0) Clip->SetRateScale(Clip->RateScale() * base / current);
}

void Clip_Play_Swf_Food::FoodClip::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("Sequence", Sequence);
}

void Clip_Play_Swf_Food::Describe(Fields& f) {
  f("ClipController", ClipController);
  f("FoodPlace", FoodPlace);
  f("Clips", Clips);
}

void Clip_Play_Swf_Food::DescribeOperations(Operations& op) { op("Play", &Clip_Play_Swf_Food::Play); }

void Clip_Play_Swf_Food::Play() {
  const Ref<Food> food = FoodPlace ? FoodPlace->Food() : nullptr;
  if (!food || !ClipController) return;
  for (const FoodClip& clip : Clips) {
    // The search does not stop at a match: if a food is listed twice, both sequences are requested
    // in list order. A food that is not listed leaves the clip alone.
    if (clip.FoodType == food->Type) ClipController->PlaySequence(clip.Sequence);
  }
}

void Helper_Swf_Clip_Controller::Describe(Fields& f) { f("Clip", Clip); }

void Helper_Swf_Clip_Controller::DescribeOperations(Operations& op) {
  op("PlayStopped", &Helper_Swf_Clip_Controller::PlayStopped);
}

void Helper_Swf_Clip_Controller::PlayStopped() {
  // A clip that is still running is left alone, so repeated calls do not cut it short.
  if (!Clip || !Clip->IsStopped()) return;
  Clip->Play(false);
  Clip->Rewind();
}
