#pragma once

#include <string>

#include "base/enum.h"
#include "base/fields.h"
#include "base/unbuilt.h"
#include "engine/render/sprite.h"
#include "framework/time/time_delta.h"
#include "utils/cooking/pool.h"

/// How far a food on a machine has fried.
class FoodFry final : public Component {
 public:
  UNBUILT("kitchens");

  const std::string& FryResult() const { return _fryResult; }
  /// True in the frame in which it is done.
  bool FryProcessUpdate(TimeDelta /*cookingTime*/) { return false; }

 private:
  std::string _fryResult;
};

/// One piece of food in the kitchen.
class Food final : public Component, public INamedPoolHandler {
 public:
  UNBUILT("kitchens");
  NAMED_MEMBER_ENUM(Statuses, Raw, Ready, Overcook);

  void Describe(Fields& f) override { f("Type", Type), f("Status", Status); }
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}
  std::string PoolName() const override { return Type; }

  Ref<FoodFry> Fry() const { return GetComponent<FoodFry>(); }
  Sprite CurrentTopOrderSprite() const { return {}; }
  Sprite CurrentTopDishSprite() const { return {}; }

  std::string Type;
  Statuses Status = Statuses::Raw;
};
