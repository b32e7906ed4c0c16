#pragma once

#include <string_view>

#include "base/geometry.h"
#include "cooking/state/core/controller_state.h"

class Dish;
class Food;
class Sprite;
class Timer_Cooking;
class Visitor;

/// The kitchen's front to its pool: foods, dishes, timers, and the choice of the next customer.
class Controller_Prefabs final : public Controller_State<Controller_Prefabs> {
 public:
  using Controller_State::Controller_State;

  /// With `readOnly` the object stays in the pool, to be looked at.
  Ref<Food> GetFoodByType(std::string_view foodType, bool readOnly) const;
  Ref<Dish> GetDishByName(std::string_view dishName, bool readOnly) const;
  Ref<Dish> GetDummyDish(std::string_view name) const;
  Sprite GetTopFood(std::string_view topFoodName, bool inOrder) const;
  Ref<Timer_Cooking> GetTimerTo(Vector3 position) const;

  /// A kind that is not in the kitchen already, as long as enough are left.
  Ref<Visitor> GetNextVisitor();
  Ref<Visitor> GetVisitorByIndex(int index);
  /// The one that the cheats name; without it, one of the kind asked for last.
  Ref<Visitor> GetDebugVisitor();
  /// The pool is about to change.
  void ClearData() { _maxVisitorIndex = _linearVisitorIndex = _visitorIndex = -1; }
  void ClearMaxVisitorIndexCache() { _maxVisitorIndex = -1; }

  bool RandomVisitorOrder = true;

 private:
  int MaxVisitorIndex();

  int _maxVisitorIndex = -1;
  int _linearVisitorIndex = -1;
  /// The kind asked for last, once any was.
  int _visitorIndex = -1;
  bool _anyKindAsked = false;
};
