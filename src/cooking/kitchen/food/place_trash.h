#pragma once

#include "base/geometry.h"
#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "utils/cooking/holder_instances.h"

class Dish;
class Food;
class Image;
class ScalePlace;

/// Takes burnt food off the kitchen, and good food or dishes whose source allows it. It opens, shows a copy of what
/// it took for a moment, and closes. Besides a double tap on the food, a tap on the can throws away the burnt food
/// lying about, and an item dragged onto it goes in, as a new cook tries first.
class PlaceTrash final : public Holder_Instances<PlaceTrash>, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void OnPointerClick(const PointerEvent&) override { ThrowAwayBurnt(); }

  /// The burnt food on every place goes, one source at a time, as far as the cans take it; true when any went. A
  /// can that took nothing shakes, so that the tap answers.
  bool ThrowAwayBurnt();
  /// The can under a screen point, where a drag ends.
  static Ref<PlaceTrash> FindAt(Vector2 screenPoint);

  bool IsTrashReady() const;
  bool IsTrashUsed() const { return _shownFood || _shownDish; }
  bool CanTrashFood(const Ref<Food>& food, bool allowTossGood) const;
  bool CanTrashDish(const Ref<Dish>& dish) const;
  bool TryTrashFood(const Ref<Food>& food, bool allowTossGood);
  bool TryTrashDish(const Ref<Dish>& dish);

  Sprite OpenedSpr, ClosedSpr;
  bool ShowInPlace = false;
  /// Fits the copy into its rectangle; without it the copy sits at the can.
  Ref<ScalePlace> Place;
  Vector3 EffectOffset{0, 100, 0};
  float OpenTime = 0.5f;

 private:
  void OnStart() override;
  void Open();
  void Close();
  Vector3 EffectPoint() const;

  Ref<Image> _image;
  Ref<Food> _shownFood;
  Ref<Dish> _shownDish;
  bool _opening = false;
  TweenSequence _shake;
};
