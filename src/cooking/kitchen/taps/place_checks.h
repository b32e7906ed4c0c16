#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/cooking.h"
#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"

class Combine_Limited;
class Dish;
class FoodPlace;
struct Kitchen_FoodPlace_SomethingPlaced;
struct Kitchen_FoodStateChanged;
struct Kitchen_PlaceFood;

/// Acts when a dish on its places holds a food, or, reversed, lacks it.
class CheckPlace final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Check();

  std::string FoodType;
  std::vector<Ref<FoodPlace>> Places;
  bool ReverseCondition = false;
  EventList<> Action;

 private:
  void OnWake() override;
};

/// Blocks of conditions over places: true when any block holds.
class Check_Food_Place final : public Component {
 public:
  NAMED_MEMBER_ENUM(ConditionType, Unknown, Food, Dish, DishAnyComponent, DishAllComponents, FreePlace);

  struct Condition {
    bool Not = false;
    ConditionType Type = ConditionType::Unknown;
    std::vector<std::string> Values;
    void Describe(Fields& f);
    bool Holds(const FoodPlace& place) const;
  };
  struct Container_Check {
    bool AnyPlace = false;
    std::vector<Condition> Conditions;
    std::vector<Ref<FoodPlace>> FoodPlaces;
    void Describe(Fields& f);
    bool Result() const;
  };
  struct CheckBlock {
    std::vector<Container_Check> Container_Checks;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Check();
  bool GetResult_Check() const;

  std::vector<CheckBlock> CheckBlocks;
  EventList<> OnCheckTrue;
};

/// Acts when one of its places can take something, by a long list of rules.
class Check_Any_Free_Place final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override {
    if (EnableClickHandler) CheckPlaces();
  }
  void CheckPlaces();
  void InvokeAction() { HasAnyPlaceAction(); }

  bool EnableClickHandler = false;
  bool IgnoreFoodType = true;
  std::string CheckFood;
  std::string BurnedFood;
  std::vector<std::string> BurnedFoods;
  std::string CheckComponentDish;
  bool SearchInDish = false;
  bool freePlaceTarget = false;
  bool OnlyDish = false;
  bool FreePlaceOrCheckFood = false;
  bool IfNoDish = false;
  std::vector<Ref<FoodPlace>> SourcePlaces;
  std::vector<std::string> SourceFilters;
  std::vector<Ref<FoodPlace>> Places;
  EventList<> HasAnyPlaceAction;
};

/// Passes a tap on while the condiment has uses or burnt food waits, and refills it otherwise.
class Check_Limited_Combine final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void CheckCombine();
  void InvokeAction() { Action(); }
  /// Behind the debug gate: names one without its burnt food or its places.
  void Validate();

  Ref<::Combine_Limited> Combine_Limited;
  bool RefillIfFreeOrNoUses = true;
  std::string BurntFood;
  std::vector<Ref<FoodPlace>> Places;
  EventList<> Action;
};

/// Acts at the end of a frame in which cooking changed and every place holds food of one status.
class Checking_Food_Status final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage) override { _needCheck = true; }

  std::vector<Ref<FoodPlace>> Places;
  Food::Statuses Status = Food::Statuses::Ready;
  std::vector<Ref<ICooking>> Cookings;
  EventList<> OnFoodStatusChanged;

 private:
  void OnWake() override;
  void OnLateUpdate() override;

  bool _needCheck = false;
};

/// Says whether a food of one type lies on its places, whenever food is placed or cooks on.
class Type_Food_Places_Checking final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Behind the debug gate: names one without its places or its food type.
  void Validate();

  std::vector<Ref<FoodPlace>> Places;
  std::string FoodType;
  EventList<> TrueAction, FalseAction;

 private:
  void OnWake() override;
  void OnDisable() override;
  void OnPlaceFood(const Kitchen_PlaceFood&) { Check(); }
  void OnStateChanged(const Kitchen_FoodStateChanged&) { Check(); }
  void Check();
};

/// Watches its places every frame.
class Runtime_Check_Place final : public Component {
 public:
  NAMED_MEMBER_ENUM(ContainType, Both, Food, Dish);

  void Describe(Fields& f) override;

  std::string Type;
  ContainType Contains = ContainType::Both;
  std::vector<Ref<FoodPlace>> Places;
  EventList<> Action;
  bool InvokeIfEmpty = false;
  bool InvokeIfAllEmpty = false;

 private:
  void OnUpdate() override;
};

/// On any placement in the kitchen, says whether the food or dish of its own object is one of some kinds.
class Cond_On_Food_Placed_Action final : public Component {
 public:
  void Describe(Fields& f) override;

  EventList<> OnPlace;
  std::vector<std::string> ConditionTypes;
  EventList<> onPlaceTrue, onPlaceFalse;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced&);

  Ref<::Dish> _dish;
  Ref<::Food> _food;
};
