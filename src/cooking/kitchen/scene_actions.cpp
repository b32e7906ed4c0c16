/*
 * Small scene components that run an action list, switch an object or send a food on when a
 * kitchen event, a wired call or the start of the scene asks for it. The listeners hook up in
 * OnEnable and let go in OnDisable, so they react only while switched on, and the two calls must
 * stay paired. What each one waits for and what it then runs are fields filled in through
 * Describe.
 */
#include "cooking/kitchen/scene_actions.h"

#include "base/fields.h"
#include "base/task.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Lock_Dish_Scene);
REGISTER_COMPONENT(Action_Wait_Frames);
REGISTER_COMPONENT(Action_On_Level_End);
REGISTER_COMPONENT(Handle_Action);
REGISTER_COMPONENT(Content_Extra_Kitchen);
REGISTER_COMPONENT(Action_Sell_Food);
REGISTER_COMPONENT(Action_Visitor_State);
REGISTER_COMPONENT(Ready_Auto_Tap_On);

void Lock_Dish_Scene::Describe(Fields& f) {
  f("Type", Type).CustomValue(Defs_Kitchen::UpgradeAttribute);
  f("KitType", KitType).CustomValue(Defs_Kitchen::KitAttribute);
  f("UpgradeLevel", UpgradeLevel);
  f("UnlockIfActive", UnlockIfActive);
}

// The test is made once, at the start, so an upgrade gained later does not switch the object. With
// UpgradeLevel 2 and a current level of 3 the upgrade counts as unlocked: the object is on if
// UnlockIfActive is true and off if it is false. Without an active level it stays as the scene has
// it.
void Lock_Dish_Scene::OnStart() {
  const Controller_Level& level = *Controller_Level::Instance();
  if (!level.IsLevelActive()) return;
  // An empty KitType skips the kit test, leaving the upgrade level to decide alone.
  const bool unlocked =
      level.FindCurUpgradeLevel(Type) >= UpgradeLevel && (KitType.empty() || !level.IsCurKitLocked(KitType));
  GetObject().SetActive(unlocked == UnlockIfActive);
}

void Action_Wait_Frames::Describe(Fields& f) {
  f("FramesCount", FramesCount);
  f("Action", Action);
  f("InvokeOnStart", InvokeOnStart);
}

void Action_Wait_Frames::DescribeOperations(Operations& op) { op("Invoke", &Action_Wait_Frames::Invoke); }

void Action_Wait_Frames::OnStart() {
  if (InvokeOnStart) Invoke();
}

// The caller does not wait for the task. Two calls start two separate waits, so the action runs
// twice.
void Action_Wait_Frames::Invoke() { Wait().Forget(); }

// With FramesCount 2 the action follows the second end of frame; with zero or less the loop is
// skipped and nothing is awaited before it.
Task<> Action_Wait_Frames::Wait() {
  for (int i = 0; i < FramesCount; ++i) co_await Wait::EndOfFrame();
  Action();
}

void Action_On_Level_End::Describe(Fields& f) { f("Action", Action); }
void Action_On_Level_End::OnEnable() { EventManager::Subscribe(this, &Action_On_Level_End::OnLevelEnd); }
void Action_On_Level_End::OnDisable() { EventManager::Unsubscribe(this, &Action_On_Level_End::OnLevelEnd); }
void Action_On_Level_End::OnLevelEnd(const Level_End&) { Action(); }

void Handle_Action::Describe(Fields& f) { f("Action", Action); }
void Handle_Action::DescribeOperations(Operations& op) { op("Invoke", &Handle_Action::Invoke); }

void Content_Extra_Kitchen::Describe(Fields& f) { f("Setup_Sprite", Setup_Sprite); }

void Action_Sell_Food::Describe(Fields& f) {
  f("TypeCondition", TypeCondition);
  f("Action", Action);
}
void Action_Sell_Food::OnEnable() { EventManager::Subscribe(this, &Action_Sell_Food::OnSell); }
void Action_Sell_Food::OnDisable() { EventManager::Unsubscribe(this, &Action_Sell_Food::OnSell); }
void Action_Sell_Food::OnSell(const Kitchen_SellFood& e) {
  if (TypeCondition == e.Type) Action();
}

void Action_Visitor_State::Describe(Fields& f) {
  f("StateType", StateType);
  f("Action", Action);
}
void Action_Visitor_State::OnEnable() { EventManager::Subscribe(this, &Action_Visitor_State::OnState); }
void Action_Visitor_State::OnDisable() { EventManager::Unsubscribe(this, &Action_Visitor_State::OnState); }
void Action_Visitor_State::OnState(const Kitchen_VisitorStateChanged& e) {
  if (e.StateType == StateType) Action();
}

void Ready_Auto_Tap_On::Describe(Fields& f) {
  f("PlaceFry", PlaceFry);
  f("Src_Tap_Selection", Src_Tap_Selection);
}

void Ready_Auto_Tap_On::OnEnable() {
  if (PlaceFry) PlaceFry->AddListener(*this);
}

void Ready_Auto_Tap_On::OnDisable() {
  if (PlaceFry) PlaceFry->RemoveListener(*this);
}

// The stage passed in is ignored; the food now lying on the place is asked for its own status. An
// unset machine, a missing place or an empty one ends in a null food, and nothing is sent.
void Ready_Auto_Tap_On::OnFoodChangedState(CookingStage /*stage*/) {
  const Ref<FoodPlace> place = PlaceFry ? PlaceFry->Place() : nullptr;
  const Ref<Food> food = place ? place->Food() : nullptr;
  // Only the sending half of a tap: a food nobody takes must not count as the player's miss, pulse with the miss
  // sound or arm the double tap that throws food away.
  if (food && food->Status == Food::Statuses::Ready && Src_Tap_Selection) Src_Tap_Selection->TryAutoApply();
}
