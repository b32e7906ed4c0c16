#pragma once

#include <string>

#include "base/geometry.h"
#include "base/object.h"
#include "ids/level_id.h"
#include "ids/visitor_state_types.h"

struct RewardInfo;
class Visitor;

/// The kitchen is open and play begins.
struct Kitchen_Open {
  LevelId KitchenLevelId;
};

/// A customer finished walking in and reached the seat.
struct Kitchen_VisitorAppear {
  Ref<::Visitor> Visitor;
};

/// A customer entered a state; on `Off` the customer is already back in the pool.
struct Kitchen_VisitorStateChanged {
  Ref<::Visitor> Visitor;
  VisitorStateTypes StateType{};
};

/// A customer's waiting time was set back.
struct Kitchen_VisitorResetWaitTimer {
  Ref<::Visitor> Visitor;
};

/// A dish was added to a customer's order.
struct Kitchen_NewDishToOrder {
  Ref<::Visitor> Visitor;
  std::string DishAlias;
};

/// A single food was added to a customer's order.
struct Kitchen_NewFoodToOrder {
  Ref<::Visitor> Visitor;
  std::string FoodType;
};

/// An order bubble gained an item, lost one or was cleared.
struct Visitor_OrderCountChange {
  Ref<::Visitor> Visitor;  ///< Empty when the bubble has no customer.
};

/// A customer was served an ordered dish and paid for it.
struct Kitchen_SellDish {
  std::string Alias;
  Vector3 Pos;  ///< World position of the order slot that was filled.
};

/// A customer was served an ordered food and paid for it.
struct Kitchen_SellFood {
  std::string Type;
  Vector3 Pos;  ///< World position of the order slot that was filled.
};

/// A grind level's running time passed one of its timeline rewards.
struct Kitchen_TimeReward {
  const RewardInfo* Reward = nullptr;  ///< The configuration's own object: listeners find it again by address.
};
