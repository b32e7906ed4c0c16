#pragma once

#include <string>
#include <vector>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/cooking.h"
#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"

class FoodPlace;
class Group_Food_Place;
class Group_Tap_Selection_Src;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;
struct Kitchen_PlaceFood;
struct Kitchen_SomethingTrashed;

/// Raises its action, once at the end of a frame, when a cooking source reports a stage and every source place holds
/// food of one status; optionally only once a given food lies, or a place is free, among other places.
class Action_Food_Status final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnFoodChangedState(CookingStage stage) override;

  void ManualInvoke();
  void InvokeByStatus();
  /// Fills the lists from what lies below the object; an authoring tool, so it acts only while the debug gate is open.
  void SelfInit();
  bool CheckDescription() const;
  bool IsPending() const { return _pending; }

  Food::Statuses Status = Food::Statuses::Raw;
  std::vector<Ref<FoodPlace>> SourcePlaces;
  std::vector<Ref<Group_Food_Place>> SourcePlacesGroups;
  std::vector<Ref<ICooking>> Cookings;
  bool InvokeActionIfHasFoodOnPlaces = false;
  std::string FoodType;
  bool InvokeActionIfHasFreePlaces = false;
  std::vector<Ref<FoodPlace>> Places;
  EventList<> Action;
  bool CheckEveryFrame = true;
  bool OnlyActivePlaces = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnPlaceFood(const Kitchen_PlaceFood& e);

  void DropInactive();
  bool SourceTest() const;
  bool FoodOnPlacesTest() const;
  bool FreePlaceTest() const;
  void Wait(bool on);

  bool _pending = false;
  bool _waiting = false;
};

/// On a tap, or a scene event, raises one of two actions by how full its places are, and may pass the tap on.
class Action_Place_State_Dependended final : public Component, public IPressHandler {
 public:
  NAMED_MEMBER_ENUM(PlaceCondition, ALLEMPTY, ALLFILLED, ANYFILLED, ANYEMPTY);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent& e) override { Check(&e); }
  void Invoke() { Check(nullptr); }

  std::vector<Ref<FoodPlace>> Places;
  std::vector<Ref<Group_Food_Place>> Groups;
  std::vector<Ref<Group_Tap_Selection_Src>> SrcGroups;
  PlaceCondition Condition = PlaceCondition::ALLEMPTY;
  std::string TypeCondition;
  EventList<> FalseAction, TrueAction;
  bool PassClickIfTrue = false, PassClickIfFalse = false;
  bool OnlyActivePlaces = false;

 private:
  void Check(const PointerEvent* e);
  void Pass(const PointerEvent* e);
};

/// Once every place is filled, raises one of two actions by the foods that lie there.
class Action_Place_State_Condition final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void CheckPlaces();
  void CheckPlacesOnAllType();

  std::vector<Ref<FoodPlace>> Places;
  std::vector<Ref<Group_Food_Place>> Groups;
  std::string TypeFood;
  std::vector<std::string> TypeFoods;
  EventList<> FalseAction, TrueAction;

 private:
  bool AllFilled() const;
  bool HoldsOneOf(const std::vector<std::string>& types) const;
};

/// Says on every change of a kitchen place whether some group of its own is entirely free.
class Action_Any_Food_Place_Group_Free final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<Group_Food_Place>> PlaceGroups;
  EventList<> OnAnyFree, OnAllBusy;

 private:
  void OnStart() override { Check(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced&) { Check(); }
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed&) { Check(); }
  void Check();
};

/// Raises its action when something is thrown away from one of its places.
class Action_Trashed final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<FoodPlace>> CheckFoodPlaces;
  EventList<> Action;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTrashed(const Kitchen_SomethingTrashed& e);
};

/// Keeps its own object shown exactly while a group of places is entirely free; it listens even while hidden.
class Activation_On_Free_Food_Places final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<::Group_Food_Place> Group_Food_Place;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e);
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed& e);
  bool InGroup(const Ref<FoodPlace>& place) const;
  void Refresh();
};
