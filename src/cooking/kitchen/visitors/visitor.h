#pragma once

#include "base/fields.h"
#include "base/unbuilt.h"
#include "utils/cooking/pool.h"

/// A customer.
class Visitor final : public Component, public IPoolHandler {
 public:
  UNBUILT("kitchens");

  void Describe(Fields& f) override { f("Index", Index); }
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}

  /// Its kind within the level. Negative for a special customer, who never comes by chance.
  int Index = 0;
};
