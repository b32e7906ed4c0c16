/*
 * Flies a copy of a served food or dish to the customer's bubble, then puts it back in its pool.
 * SendFood and SendDish make the copy and hand it to Send, which chooses between a direct flight
 * and one that a waiter figure begins by lifting the item. EndFor names the goal in both cases,
 * and one shared landing action ends both. Whether a waiter carries is read from a global count of
 * live WaiterServing guards, so the guard must be alive when the item is sent.
 */
#include "cooking/kitchen/customers/effect_order_fly.h"

#include "base/singleton.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/effect_visitor_cake.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/mechanics/effect_waiter.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/utils/pool.h"
#include "engine/content/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(Effect_Order_Fly);

namespace {

// A count rather than a flag, so that guards may overlap: with two alive it is 2, and the end of
// one leaves 1, still serving.
struct WaiterServings {
  int Count = 0;
};

/// A figure from the pool; the first time, one of the template joins the pool.
Ref<Effect_Waiter> TakeWaiter(const Ref<Transform>& home) {
  if (Pool::IsContainerExist<Effect_Waiter>()) return Pool::Get<Effect_Waiter>();
  // A null result is no failure of the serving: Send then lets the item fly without a figure.
  if (!Resources::Exists("cooking/customers/waiter")) return nullptr;
  const Ref<Effect_Waiter> made =
      Instantiate(Resources::Load<SceneObject>("cooking/customers/waiter"), home)->GetComponent<Effect_Waiter>();
  if (!made) return nullptr;
  made->Register();
  // Without a pool to keep him there is nobody to carry.
  if (!Pool::IsContainerExist<Effect_Waiter>()) return made->GetObject().Destroy(), nullptr;
  return Pool::Get<Effect_Waiter>();
}

}  // namespace

Effect_Order_Fly::WaiterServing::WaiterServing() { ++Global<WaiterServings>().Count; }
Effect_Order_Fly::WaiterServing::~WaiterServing() { --Global<WaiterServings>().Count; }
bool Effect_Order_Fly::IsWaiterServing() { return Global<WaiterServings>().Count > 0; }

Effect_Order_Fly* Effect_Order_Fly::Order() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen || !kitchen->EffectParent) return nullptr;
  // Looked up in the scene each time, not kept in a static, so the instance belongs to the present
  // kitchen's effect layer.
  if (const Ref<Effect_Order_Fly> found = kitchen->EffectParent->GetComponentInChildren<Effect_Order_Fly>()) {
    return found.Get();
  }
  const Ref<SceneObject> object = SceneObject::Create("OrderFly", kitchen->EffectParent);
  return object->AddComponent<Effect_Order_Fly>().Get();
}

void Effect_Order_Fly::SendFood(const std::string& foodType, Vector2 startPos, Vector2 startScale,
                                const Visitor& visitor) {
  const Ref<Food> food = Controller_Cooking::Instance()->TryCreateFoodByType(foodType);
  if (food) Send(*food, food->Cake, foodType, startPos, startScale, visitor);
}

void Effect_Order_Fly::SendDish(const std::string& dishAlias, Vector2 startPos, Vector2 startScale,
                                const Visitor& visitor) {
  const Ref<Dish> dish = Controller_Cooking::Instance()->TryCreateDishByAlias(dishAlias);
  if (!dish) return;
  dish->SetupDish();
  dish->SetLikeDummy(true);
  Send(*dish, false, dishAlias, startPos, startScale, visitor);
}

std::optional<Vector3> Effect_Order_Fly::EndFor(const Visitor& visitor, bool isCake, const std::string& order) {
  const Ref<Bubble_Visitor>& bubble = visitor.Bubble;
  if (!bubble) return std::nullopt;
  if (isCake && bubble->CakeEffect && bubble->CakeEffect->Handle) {
    // The bar is set to the present mood before the handle's position is read, so that the goal
    // isn't taken from an older value.
    bubble->CakeEffect->PresetValue();
    return bubble->CakeEffect->Handle->Position();
  }
  const Ref<Place_Visitor_Bubble> slot = isCake ? nullptr : bubble->GetPlaceForDoneOrder(order);
  return slot ? slot->GetTransform().Position() : bubble->GetTransform().Position();
}

void Effect_Order_Fly::Send(Component& item, bool isCake, const std::string& order, Vector2 startPos,
                            Vector2 startScale, const Visitor& visitor) {
  Transform& moved = item.GetTransform();
  moved.SetParent(&GetTransform(), false);
  moved.SetPosition({startPos.x, startPos.y, 0});
  moved.SetLocalScale({startScale.x, startScale.y, 1});
  const Vector3 start = moved.Position();
  const Ref<Component> kept = &item;
  // Taken now, as Place_Visitor::FreeVisitor can clear the visitor's own link before the item
  // lands.
  const Ref<Bubble_Visitor> bubble = visitor.Bubble;
  const Action<> land{this, [kept, bubble, isCake] {
                        if (isCake && bubble) bubble->ShowCakeEffect();
                        if (!kept) return;
                        // The copy flew at the caller's scale; it goes back to 1 before pooling,
                        // so that the next user doesn't inherit it.
                        kept->GetTransform().SetLocalScale(Vector3::All(1));
                        if (auto* food = dynamic_cast<Food*>(kept.Get())) Pool::Save(food);
                        if (auto* dish = dynamic_cast<Dish*>(kept.Get())) Pool::Save(dish);
                      }};
  const Ref<Effect_Waiter> waiter = IsWaiterServing() ? TakeWaiter(&GetTransform()) : nullptr;
  if (!waiter) {
    // Without a bubble it still flies, to the middle of the kitchen, so that the copy never stays on screen.
    const Vector3 end = EndFor(visitor, isCake, order).value_or(Vector3{});
    // It stays in the effect layer, over the bubbles it flies to.
    SendTransform(moved, {start.x, start.y}, startScale, {end.x, end.y}, land, false);
    return;
  }
  // The waiter lifts the item; where it goes is asked only then, since the order's slot may have finished by now.
  Transform& figure = waiter->GetTransform();
  figure.SetParent(&GetTransform(), false);
  figure.SetAsFirstSibling();
  // An item 80 high at (200, 300) gets its figure at (170, 210): 30 to the left, and 50 plus half
  // the height down.
  figure.SetPosition(start + WaiterOffset - Vector3{0, moved.Size().y / 2, 0});
  const Vector2 anchored = figure.AnchoredPosition();
  // The figure gets the same offset and time as the item's own move below, so that the two rise
  // together.
  waiter->StartPlay({anchored.x, anchored.y, 0}, WaiterMoveUp, WaiterMoveUpTime);
  const Vector3 lifted = start + Vector3{WaiterMoveUp.x, WaiterMoveUp.y, 0};
  TweenSequence sequence(this);
  sequence.Append(Tween::Move(moved, lifted, WaiterMoveUpTime));
  // The lift outlasts this call, so the customer is held by a Ref that the callback can test, not
  // by the reference passed in.
  const Ref<const Visitor> customer = &visitor;
  sequence.AppendCallback(
      {this, [this, kept, customer, isCake, order, lifted, startScale, land] {
         const std::optional<Vector3> end = customer ? EndFor(*customer, isCake, order) : std::nullopt;
         // Without a customer, a bubble or the item the flight is skipped, but the landing still
         // runs, so a remaining copy returns to its pool.
         if (!end || !kept) return land();
         SendTransform(kept->GetTransform(), {lifted.x, lifted.y}, startScale, {end->x, end->y}, land, false);
       }});
}
