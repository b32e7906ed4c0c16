#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class FoodPlace;
class FoodPlacer;
class Group_Food_Place;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;

/// Moves one food from a group of places to a placer's places when asked.
class Emitter_Food_Place_To_Place_Manual : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryMoveFoodByPlacer();
  /// Takes the placer that sits beside it; acts only while the debug gate is open.
  void SetOnFreedPlaceGroupAndFoodPlace();

  std::vector<std::string> FilterFoods;
  Ref<Group_Food_Place> InputPlaceGroup;
  Ref<::FoodPlacer> FoodPlacer;
  bool ReplaceIfNoEmptyPlaces = false;

 protected:
  void OnStart() override;
  void MoveOne();

  std::vector<Ref<FoodPlace>> _outputs;
};

/// The same, by itself: when an output is emptied, or new input arrives.
class Emitter_Food_Place_To_Place_Auto final : public Emitter_Food_Place_To_Place_Manual {
 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed& e);
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e);
};

/// Pours a place's food into the group that already holds that food, or else into an empty one.
class Emmiter_Food_Place_To_Group_Type final : public Component {
 public:
  struct Container_Groups {
    Ref<Group_Food_Place> Group;
    std::vector<Ref<FoodPlacer>> GroupPlacers;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryMoveFood();

  std::vector<Container_Groups> CheckGroups;
  Ref<FoodPlace> Place;

 private:
  void MoveInto(const Container_Groups& entry);
};

/// Moves food of one type from some places to others.
class Places_Placer_From final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryPlace();

  std::string FoodType;
  bool PlaceAll = true;
  bool ClearIfPlaced = false;
  std::vector<Ref<FoodPlace>> SourcePlaces;
  std::vector<Ref<FoodPlace>> DstPlaces;
  EventList<> OnEmpty;
  bool CheckOnStart = false;

 private:
  void OnUpdate() override;
  void CheckEmpty();

  bool _startChecked = false;
};

/// Moves as much as some final places can take from one group to another.
class Places_Move_Food_Between_Place_Group_And_Check_Final final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void AddPlace(const Ref<FoodPlace>& place) { _finalPlaces.push_back(place); }
  void Move();

  Ref<Group_Food_Place> InputPlaces;
  Ref<Group_Food_Place> OutputPlaces;
  std::string FoodType;

 private:
  std::vector<Ref<FoodPlace>> _finalPlaces;
};

/// A further condition on a placer's automatic placing.
class Places_Additional_Check_Free final : public Component {
 public:
  NAMED_MEMBER_ENUM(Condition, ALL_PLACES_EMPTY, ANY_PLACE_EMPTY, ANY_FOOD_CONTAINS);

  void Describe(Fields& f) override;
  bool Check() const;

  std::vector<Ref<FoodPlace>> Places;
  Condition PlacesCondition = Condition::ALL_PLACES_EMPTY;
  std::string CheckFoodType;
};
