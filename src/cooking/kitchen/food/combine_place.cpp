#include "cooking/kitchen/food/combine_place.h"

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"
#include "utils/cooking/audio_link.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Combine_Place);

namespace {

void EmitCombine(const std::string& type) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("combine_food", type);
  }
}

}  // namespace

void ShakeKitchenObject(Transform& target) {
  Tween::ShakeScale(&target, 0.1f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
}

void PlayHandlingSound(int sourceType, int audioType) {
  const auto source = static_cast<Checker_Audio::SourceTypes>(sourceType);
  const auto action = static_cast<Checker_Audio::AudioTypes>(audioType);
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen && kitchen->audioHandler) {
    kitchen->audioHandler->Play(source, action);
  } else if (kitchen) {
    Sound::Play(Helper_Audio_Event::GetAudioEvent(source, action));
  }
}

void PlayFoodDropSound(const Food& food) {
  if (const Ref<AudioInfo> info = food.GetComponent<AudioInfo>()) {
    PlayHandlingSound(static_cast<int>(info->SourceType), static_cast<int>(Checker_Audio::AudioTypes::Drop));
  }
}

void Combine_Place::Describe(Fields& f) { f("ScaleOnCombine", ScaleOnCombine); }

void Combine_Place::OnWake() { _place = GetComponent<FoodPlace>(); }

void Combine_Place::OnStart() {
  if (!_place) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Combine_Place. Wrong description!");
}

bool Combine_Place::TryCombine(std::string_view foodType) {
  const Ref<Food> food = Controller_Cooking::Instance()->CreateFoodByType(foodType);
  const bool combined = TryCombine(food);
  if (food && food->IsInited()) Pool::Save(food);
  return combined;
}

bool Combine_Place::TryCombine(const Ref<Food>& food) {
  if (!food || !_place) return false;
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  if (const Ref<::Food> held = _place->Food()) {
    if (const Ref<::Food> result = cooking.TryFoodCombine(held, food)) {
      EmitCombine(food->Type);
      _place->PlaceFood(result);
      Finish(food, result->GetTransform());
      return true;
    }
  }
  if (_place->IsFoodOnly) return false;
  Ref<Dish> dish;
  if (_place->Food()) {
    dish = cooking.CombineWithFood(_place->Food(), food);
  } else if (_place->Dish()) {
    dish = cooking.CombineWithDish(_place->Dish(), food);
    if (!dish) dish = cooking.TryFoodCombainInDish(_place->Dish(), food);
  }
  if (dish) {
    EmitCombine(food->Type);
    _place->PlaceDish(dish);
    Finish(food, dish->GetTransform());
    return true;
  }
  const Ref<Place_Cooking_Dish> station = GetComponent<Place_Cooking_Dish>();
  if (!station || !station->DishPlace) return false;
  const Ref<Dish> combined = cooking.CombineWithDish(station->DishPlace->Dish(), food);
  if (!combined) return false;
  EmitCombine(food->Type);
  station->ApplyCombineResult(combined);
  if (ScaleOnCombine && station->DishPlace->GetTransform().Parent()) {
    ShakeKitchenObject(*station->DishPlace->GetTransform().Parent());
  }
  PlayFoodDropSound(*food);
  Pool::Save(food);
  return true;
}

void Combine_Place::Finish(const Ref<Food>& food, Transform& shaken) {
  if (ScaleOnCombine) ShakeKitchenObject(shaken);
  PlayFoodDropSound(*food);
  // A food that stood on a place leaves it as it goes back.
  Pool::Save(food);
}

void Combine_Place::PlayShakeAnim() {
  if (_isShaking) return;
  _isShaking = true;
  _shake.Kill(true);
  _shake = TweenSequence(this)
               .Append(Tween::ShakeScale(this, 0.1f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true}))
               .AppendCallback({this, [this] { _isShaking = false; }});
}
