#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class FoodPlace;
class Group_Food_Place;
struct Kitchen_SecondChanceOvercook;
struct Tutorial_Change;

/// While the lesson on burnt food runs, ready food is cleared from the places that would otherwise block its steps.
class Tutorial_Free_Food_On_Sudden_Burnt final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Places that may hold the burnt food.
  Ref<Group_Food_Place> PlacesToCheck;
  /// Places freed of their ready food.
  Ref<Group_Food_Place> ForceFreePlace;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTutorialChange(const Tutorial_Change& e);
};

/// After a second chance for burnt food, clears chosen places if one of them is empty, so that play can go on.
class Chance_Free_Food_Place_On_Second final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Takes every active food place below.
  void AddPlacesFromChildren();

  /// When set, only places that hold this food, or a dish with it, are cleared.
  std::string TypeCondition;
  std::vector<Ref<FoodPlace>> Places;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnSecondChance(const Kitchen_SecondChanceOvercook& e);
};
