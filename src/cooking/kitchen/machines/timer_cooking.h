#pragma once

#include "base/unbuilt.h"
#include "utils/cooking/pool.h"

/// The dial over a food that cooks.
class Timer_Cooking final : public Component, public IPoolHandler {
 public:
  UNBUILT("kitchens");

  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}
};
