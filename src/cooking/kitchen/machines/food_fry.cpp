/*
 * Counts the frying time of one food and tells the caller when it is done. FryProcessUpdate has to
 * be called repeatedly, as it advances the count itself; a finished count returns true once and
 * starts over. Two events also restart the count, but only for food that is Ready.
 */
#include "cooking/kitchen/machines/food_fry.h"

#include "cooking/kitchen/effects/animation_phased_fry.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/scene/scene_object.h"
#include "events/happy_chef_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(FoodFry);

bool FoodFry::FryProcessUpdate(TimeDelta cookingTime) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if ((kitchen && kitchen->IsLevelBlocked()) || !_isCookingBoost) return false;
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  // Without a pause controller no time is added. With a speed of 2 and a delta of 0.5 each call
  // adds 1, so a cooking time of 10 returns true on the tenth call.
  _fryTime += (pause ? pause->CurDeltaTime() : 0) * _fryTimeSpeed;
  // A phased animation closes as the food comes done.
  if (const Ref<Animation_Phased_Fry> phased = GetComponent<Animation_Phased_Fry>();
      phased && phased->ExistEndPhase && cookingTime.Sec() - _fryTime <= phased->EndPhaseLenght()) {
    // With a cooking time of 10 and an end phase of 1.5, this is called on every update from 8.5
    // onwards.
    phased->CompleteCyclePhase();
  }
  if (_fryTime < cookingTime.Sec()) return false;
  ResetFryTime();
  return true;
}

const std::string& FoodFry::FryResult() const {
  if (!_resultFound) {
    const Ref<Food> food = GetComponent<Food>();
    const Ref<Controller_Cooking>& cooking = Controller_Cooking::Instance();
    if (!food || !cooking) return _cacheFryResult;
    _cacheFryResult = cooking->FindFoodFryResult(food->Type);
    // Set only after a real lookup, so a call made before the food or controller exists is retried
    // later. After that the result stays, even if the food's Type changes.
    _resultFound = true;
  }
  return _cacheFryResult;
}

void FoodFry::SetFryTime(float time) { _fryTime = time; }

void FoodFry::ResetFryTime() {
  _fryTime = 0;
  // The speed goes back to 1 too, so a faster rate does not carry over into the next count.
  _fryTimeSpeed = 1;
}

void FoodFry::OnStart() {
  EventManager::Subscribe(this, &FoodFry::OnSecondChance);
  EventManager::Subscribe(this, &FoodFry::OnHappyChefStop);
}

void FoodFry::OnDestroy() {
  EventManager::Unsubscribe(this, &FoodFry::OnSecondChance);
  EventManager::Unsubscribe(this, &FoodFry::OnHappyChefStop);
}

bool FoodFry::IsReadyFood() const {
  const Ref<Food> food = GetComponent<Food>();
  return food && food->Status == Food::Statuses::Ready;
}

void FoodFry::OnSecondChance(const Kitchen_SecondChanceOvercook&) {
  if (IsReadyFood()) ResetFryTime();
}

void FoodFry::OnHappyChefStop(const HappyChef_StopBoosterTimer& e) {
  if (e.Booster == BoosterName::NotOvercook && IsReadyFood()) ResetFryTime();
}
