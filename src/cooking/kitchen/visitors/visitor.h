#pragma once

#include "base/fields.h"
#include "base/unbuilt.h"
#include "utils/cooking/pool.h"

class Dish;
class Food;

/// A customer.
class Visitor final : public Component, public IPoolHandler {
 public:
  UNBUILT("kitchens");

  void Describe(Fields& f) override { f("Index", Index); }
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}

  /// Serves it; true when the customer took it for an open order.
  bool ApplyFood(const Ref<Food>& /*food*/) { return false; }
  bool ApplyDish(const Ref<Dish>& /*dish*/) { return false; }
  /// The share of patience left, from 0 to 1.
  float TipCoef() const { return 0; }

  /// Its kind within the level. Negative for a special customer, who never comes by chance.
  int Index = 0;
};
