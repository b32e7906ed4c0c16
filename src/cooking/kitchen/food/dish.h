#pragma once

#include <string>
#include <vector>

#include "base/unbuilt.h"
#include "engine/scene/scene_object.h"
#include "utils/cooking/pool.h"

struct DishInfo;

/// Foods put together on a plate.
class Dish final : public Component, public IPoolHandler {
 public:
  UNBUILT("kitchens");

  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}

  const std::string& Name() const { return GetObject().Name(); }
  const std::vector<std::string>& Foods() const { return _foods; }
  const std::vector<std::string>& AdditionOrder() const { return _additionOrder; }
  bool SetupDishInfo(const DishInfo* info, std::vector<std::string> foods, std::vector<std::string> additionOrder) {
    if (!info || foods.empty()) return false;
    _foods = std::move(foods);
    _additionOrder = std::move(additionOrder);
    return true;
  }

 private:
  std::vector<std::string> _foods;
  std::vector<std::string> _additionOrder;
};
