#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class Dish;
class Dst_Tap_Selection;
class Food;
class FoodPlace;
class Group_Food_Place;
class Src_Tap_Selection;

/// Makes food of one type when its tap source asks: an ingredient box.
class Emitter_Food : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Makes the machine on this object a station of exactly this food, so that its upgrade and record match; acts
  /// only while the debug gate is open.
  void SetupIngredient();

  /// None while switched off.
  Ref<Food> TryEmitFood() const;
  bool EmitEnabled() const { return _emitEnabled; }
  void SetEmitEnabled(bool enabled) { _emitEnabled = enabled; }

  std::string FoodType;

 private:
  bool _emitEnabled = true;
};

/// An emitter whose tap fills the dishes that already stand on places.
class Emitter_Food_Auto_Complete final : public Emitter_Food, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void OnPointerUp(const PointerEvent&) override { AutoComplete(); }
  bool AutoComplete();
  /// For authoring tools: the tap must reach this emitter, not the tap source under it.
  bool CheckDescription() const;

  Ref<Src_Tap_Selection> TapSrc;
  std::vector<Ref<FoodPlace>> FoodPlaces;
  std::vector<Ref<Group_Food_Place>> Group_Food_Places;

 private:
  void OnStart() override;
  bool TryComplete(Dst_Tap_Selection& dst);
};

/// Offers its tap source the foods and dishes that lie on some places.
class Places_Emitter_From final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Food> EmittedFood() const;
  Ref<Dish> EmittedDish() const;
  std::vector<Ref<Dish>> EmittedDishes() const;
  /// For authoring tools.
  bool CheckDescription() const;

  std::vector<Ref<FoodPlace>> Places;
  bool AllowRawFood = false;
  bool AllowBurnedFood = false;
  bool AllowDish = false;
  /// Food types and dish names; empty takes all.
  std::vector<std::string> Filters;
};

/// Lets one trigger apply several tap sources at once.
class Applier_Multiple_Food final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryApply();
  /// For authoring tools.
  bool CheckDescription() const;

  std::vector<Ref<Src_Tap_Selection>> FoodAppliers;
  int Count = 1;
  bool TapAndBreak = false;
  EventList<> TrueAction;
  EventList<> FalseAction;
};
