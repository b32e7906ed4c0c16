#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

/// A kitchen scene's stations, looked up as its tests name them: a path below `Region/Stations`.
namespace KitchenStations {

inline Ref<Transform> Find(std::string_view below) {
  const Ref<SceneObject> root = SceneObject::Find("Region/Stations");
  return root ? root->GetTransform().Find(below) : nullptr;
}

/// What each place holds, a food's type or a dish's name, "-" for nothing, each followed by a space.
inline std::string Holding(std::initializer_list<const char*> places) {
  std::string row;
  for (const char* path : places) {
    const Ref<FoodPlace> place = Find(path)->GetComponent<FoodPlace>();
    row += place->Food() ? place->Food()->Type : place->Dish() ? place->Dish()->Name() : "-";
    row += " ";
  }
  return row;
}

}  // namespace KitchenStations
