/*
 * Gives out foods, dishes, timers and customers from the shared Pool, and picks the next customer.
 * A lookup by name either takes the object or leaves it in place. Customers are chosen by index:
 * the highest is found by a scan and cached, one is drawn at random or counted up, and
 * GetVisitorByIndex fetches it and remembers it for the debug path.
 */
#include "cooking/state/rules/controller_prefabs.h"

#include <algorithm>

#include "base/ordered_map.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/utils/pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/debug.h"
#include "framework/log/log.h"
#include "utils/cooking/rand_utils.h"

namespace {

Ref<Dish> FindDish(std::string_view name, bool take) {
  return Pool::Get<Dish>([name](const Dish& dish) { return dish.Name() == name; }, take);
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Prefabs);

Ref<Food> Controller_Prefabs::GetFoodByType(std::string_view foodType, bool readOnly) const {
  return Pool::GetByName<Food>(foodType, readOnly);
}

Ref<Dish> Controller_Prefabs::GetDishByName(std::string_view dishName, bool readOnly) const {
  // The flag is turned round: FindDish is told whether to take the dish, the caller says whether
  // to leave it.
  Ref<Dish> dish = FindDish(dishName, !readOnly);
  if (!dish) Log::TraceErrorFormat(Tag_Cooking_Log::Kitchen, "Can't get dish: {0}", dishName);
  return dish;
}

Ref<Dish> Controller_Prefabs::GetDummyDish(std::string_view name) const {
  // Callers ask for a copy kept for one alias before they ask for the dish's own: a miss is no fault.
  return Pool::Get<Dish>([name](const Dish& dish) { return dish.Name() == name; }, true, true);
}

Sprite Controller_Prefabs::GetTopFood(std::string_view topFoodName, bool inOrder) const {
  // The food is only looked at and stays in the pool. An empty name, or one the pool does not
  // have, ends in an empty sprite.
  const Ref<Food> food = topFoodName.empty() ? nullptr : GetFoodByType(topFoodName, true);
  if (!food) return {};
  return inOrder ? food->CurrentTopOrderSprite() : food->CurrentTopDishSprite();
}

Ref<Timer_Cooking> Controller_Prefabs::GetTimerTo(Vector3 position) const {
  Ref<Timer_Cooking> timer = Pool::Get<Timer_Cooking>();
  if (timer) {
    timer->GetTransform().SetParent(Starter_Kitchen::Instance()->TimerRoot);
    timer->GetTransform().SetPosition(position);
  }
  return timer;
}

int Controller_Prefabs::MaxVisitorIndex() {
  if (_maxVisitorIndex != -1) return _maxVisitorIndex;
  // Negative indexes never raise the result. While it is still -1 the next call scans again; after
  // that it stands until one of the Clear methods resets it.
  for (const Ref<Visitor>& visitor : Pool::GetAll<Visitor>({}, false)) {
    _maxVisitorIndex = std::max(_maxVisitorIndex, visitor->Index);
  }
  return _maxVisitorIndex;
}

Ref<Visitor> Controller_Prefabs::GetNextVisitor() {
  const int maxIndex = MaxVisitorIndex();
  if (!RandomVisitorOrder) {
    _linearVisitorIndex = _linearVisitorIndex + 1 < maxIndex ? _linearVisitorIndex + 1 : 0;
    return GetVisitorByIndex(_linearVisitorIndex);
  }
  OrderedSet<int> present;
  for (const Ref<Visitor>& visitor : Pool::GetAllUsed<Visitor>()) present.Add(visitor->Index);
  // The set counts a kind once, however many of it are present. If the pool counts 20 and the
  // highest index is 19, the limit is 19: with 19 kinds present nothing is excluded any more and
  // kinds may repeat. Below the limit the draw still has an index left.
  if (std::ssize(present) >= std::min(Pool::GetItemsCount<Visitor>(), maxIndex)) present.Clear();
  return GetVisitorByIndex(RandUtils::GetRandomInt(0, maxIndex + 1, present.Items()));
}

Ref<Visitor> Controller_Prefabs::GetVisitorByIndex(int index) {
  _visitorIndex = index;
  _anyKindAsked = true;
  return Pool::Get<Visitor>([index](const Visitor& visitor) { return visitor.Index == index; });
}

Ref<Visitor> Controller_Prefabs::GetDebugVisitor() {
  const std::string& name = Cheats::VisitorName();
  const auto present =
      Pool::GetAllUsed<Visitor>([&](const Visitor& other) { return other.GetObject().Name() == name; });
  const Ref<Visitor> kind =
      present.empty() ? Controller_Visitor_Library::Instance()->GetDebugVisitor(name) : present.front();
  // The customer found only tells the index; the one returned is asked from the pool like any
  // other.
  if (kind) return GetVisitorByIndex(kind->Index);
  Debug::LogError("未找到：" + name);
  if (!_anyKindAsked) return Pool::Get<Visitor>();
  return Pool::Get<Visitor>([index = _visitorIndex](const Visitor& visitor) { return visitor.Index == index; });
}
