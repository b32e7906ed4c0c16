#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"

class Dish;
class FoodPlace;
class FoodPlacer;
class Group_Food_Place;
class Src_Tap_Selection;

NAMED_ENUM(CheckType, AnyEmptyPlace, AnyNotDish);

/// Taps several sources as one station.
class Group_Tap_Selection_Src final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void OnTap();
  /// Taps the sources that hold something until `count` were tapped; the first of them even for 0.
  void OnTap(int count);

  /// Testers' upkeep, behind the debug gate: take the sources from this object and its children, when it has any;
  /// drop the missing ones.
  void GetFoodPlacesFromChilds();
  void RemoveEmptyReplacers();

  std::vector<Ref<Src_Tap_Selection>> TapSelectionSources;
};

/// Some sources, and a group, to tap a number of times.
struct Amount_Tap_Selection_Srcs_And {
  std::vector<Ref<Src_Tap_Selection>> Src_Tap_Selections;
  Ref<::Group_Tap_Selection_Src> Group_Tap_Selection_Src;
  int Count = 1;

  void Describe(Fields& f);
};

/// One tap that counts as many.
class Imitation_Multiple_Tap final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void OnPointerUp(const PointerEvent&) override { TapAll(); }
  void TapAll();

  std::vector<Amount_Tap_Selection_Srcs_And> Amount_Tap_Selection_Srcs_Ands;
};

/// Places food while its placer has room, and taps otherwise.
class Parent_Place_Or_Tap : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void OnPointerClick(const PointerEvent&) override;
  virtual void Tap() = 0;

  Ref<::FoodPlacer> FoodPlacer;
  bool InvalidFoodPlacer = false;
};

class PlaceOrTap final : public Parent_Place_Or_Tap {
 public:
  void Describe(Fields& f) override;
  void Tap() override;

  Ref<Src_Tap_Selection> TapSrc;
};

class Group_Place_Or_Tap : public Parent_Place_Or_Tap {
 public:
  void Describe(Fields& f) override;
  void Tap() override;

  Ref<Group_Tap_Selection_Src> TapSrcGroup;
};

/// Taps as many of its sources as there are places to take their items; the rest are emptied.
class Tap_Conditional_Place_Or final : public Parent_Place_Or_Tap {
 public:
  void Describe(Fields& f) override;
  void Tap() override;
  int FreePlacesCount() const;

  Ref<Group_Food_Place> FoodPlacesGroup;
  Ref<Group_Tap_Selection_Src> TapSelectionGroup;
  ::CheckType CheckType = ::CheckType::AnyNotDish;
};

/// Taps its group only when one of its places can take something, or something burnt waits.
class Possible_Place_Or_Tap_Group_If final : public Group_Place_Or_Tap {
 public:
  void Describe(Fields& f) override;
  void Tap() override;
  bool CheckPlaces();

  std::vector<Ref<FoodPlace>> FoodPlaces;
  ::CheckType CheckType = ::CheckType::AnyNotDish;
};

/// Taps the place paired with a condition place that holds a food of one type.
class TapCond final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override { Tap(); }
  void Tap();

  bool TapAndBreak = true;
  std::string TypeCondition;
  std::vector<Ref<FoodPlace>> ConditionPlaces;
  std::vector<Ref<FoodPlace>> Places;

 private:
  void OnWake() override;

  bool _removeInactivePlaces = true;
};

/// Places food with the placer paired with the first condition place that asks for it.
class Cond_Food_Placers_Place final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override { Tap(); }
  void Tap();

  std::string TypeCondition;
  std::vector<Ref<FoodPlace>> ConditionPlaces;
  std::vector<Ref<::FoodPlacer>> FoodPlacers;
  bool PlaceIfNoFood = false;
  bool PlaceIfNoDish = false;
  bool PlaceIfNoAlias = false;
};

/// Serves a box once it holds enough, and else lets a double tap throw it away.
class Tap_Check_Dish_Food_Count_And final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override;
  /// Behind the debug gate: names a box without its place.
  void Validate();

  Ref<FoodPlace> CandyBoxPlace;
  int MinFoodCount = 4;
};

/// Taps its source when something burnt waits, or a target place can take a dish.
class Burn_Tap_Dish_Any_Empty_Or final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override {
    if (IsIPointerClickHandler) CheckGroup();
  }
  void CheckGroup();
  /// Testers' upkeep, behind the debug gate: the parent's source, and every food place of the parent, to watch.
  void SetConditionOrderAsDish();

  bool IsIPointerClickHandler = true;
  std::vector<Ref<FoodPlace>> PlacesToCheckForBurn;
  Ref<::Src_Tap_Selection> Src_Tap_Selection;
  Ref<Group_Food_Place> TargetPlaces;
};

/// Lets only dishes of some aliases go to the trash.
class Trash_Check_Dish_On final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override;
  /// Behind the debug gate: names one that has neither a place nor a dish.
  void Validate();

  Ref<FoodPlace> Place;
  Ref<::Dish> Dish;
  std::vector<std::string> FilterAlias;
};
