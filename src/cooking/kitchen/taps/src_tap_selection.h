#pragma once

#include <string>
#include <vector>

#include "base/signal.h"
#include "engine/input/pointer.h"
#include "utils/cooking/holder_instances.h"

class AudioLink;
class Dish;
class Dst_Tap_Selection;
class Emitter_Food;
class Food;
class FoodPlace;
class FoodPlacer;
class Place_Cooking_Dish;
class Place_Food_Dst;
class Places_Emitter_From;
class Visitor;

/// Where a tap on a kitchen item starts: it works out the item, offers it to its own placers and then to every
/// destination by priority. A tap that nobody takes pulses, and a second one soon after throws the item away.
class Src_Tap_Selection final : public Holder_Instances<Src_Tap_Selection>, public IPressHandler {
 public:
  /// Seconds of real time in which a second missed tap trashes.
  static constexpr float DoubleTapInterval = 0.5f;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerUp(const PointerEvent&) override;

  void OnTap();
  /// True when somebody took the item.
  bool TryAutoApply();
  void TryApply() { TryAutoApply(); }
  bool TryAutoApplyToDst(Dst_Tap_Selection& dst);
  void TryTrashOnTap(bool forceIgnoreMissTap);
  /// The waiter's way: straight to that customer.
  bool TryAutoServe(Visitor& visitor);
  bool CheckFreePlace() const;
  void FreePlace();
  void RemoveEmptyCustomPlacers();
  bool IsCanAutoTrash(float time) const;
  /// Offers the item to the trash cans, without the double-tap timer.
  bool TryAutoTrash();
  const Ref<FoodPlace>& Place() const { return _foodPlace; }
  /// The kitchen's answer to a tap that nothing takes: `owner` swells, shrinks and settles at `startScale`, with
  /// `sound`. A machine too busy to start says so the same way.
  static void PulseMiss(Component& owner, float startScale, const Ref<AudioLink>& sound);
  /// On a food or dish, the size it lies at now becomes the one its pulse settles at; sources on places, machines
  /// and boxes keep the size they woke with.
  void TakeRestingScale();

  std::vector<Ref<FoodPlacer>> CustomPlacers;
  bool CustomPlacerOnly = false;
  bool NoCustomPlacerFoodCheck = false;
  bool PlaceAll = false;
  std::vector<std::string> CustomFilters;
  /// When given, the only destinations, in this order.
  std::vector<Ref<FoodPlace>> CustomPlaces;
  bool AllowTrashGood = false;
  bool RemoveIfNoTarget = false;
  bool AutoServeIgnore = false;
  bool MissTapIgnore = false;
  bool AlwaysAnimClick = false;
  bool VisitorsOnly = false;
  bool AllowPlace_Food_Dst = false;
  bool DisableClickHandlers = false;
  /// Heard with the pulse of a tap that nobody took.
  Ref<AudioLink> TapSound;
  /// After the item was taken away.
  Signal<> FoodReplace;

 private:
  void OnWake() override;

  bool TryUseCustomPlacer();
  std::vector<Ref<Dst_Tap_Selection>> GenDsts() const;
  bool TryApplyTo(Dst_Tap_Selection& dst, bool ontoFreePlace = true);
  Ref<Food> CreateSelectedFood(bool autoServe);
  Ref<Dish> CreateSelectedDish();
  void DropCreatedFood(Ref<Food>& slot);
  void ReportMissTap();
  void TryClickAnimation();
  void ItemTaken();

  Ref<Food> _createdFood;
  Ref<Food> _createdAutoserveFood;
  float _lastTimeTap = 0;
  float _dishLifeTime = 0;
  bool _canAutoserve = true;
  float _startScale = 1;
  Ref<Food> _food;
  Ref<Dish> _dish;
  Ref<FoodPlace> _foodPlace;
  Ref<Emitter_Food> _foodEmitter;
  Ref<Place_Cooking_Dish> _cookingDishPlace;
  Ref<Places_Emitter_From> _emitterFromPlaces;
  Ref<Place_Food_Dst> _foodDstPlace;
};
