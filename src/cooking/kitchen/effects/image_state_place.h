#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class FoodPlace;
class Image;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;

/// A picture that fills up with the busy places of a group, as a shelf that is stocked.
class Image_State_Place final : public Component {
 public:
  void Describe(Fields& f) override;

  void ChangeState();
  int CountBusyPlace() const;

  std::vector<Ref<FoodPlace>> Placed;
  Sprite FreeState;
  /// The fullest last.
  std::vector<Sprite> FillingState;
  bool AutoUpdate = false;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnPlaced(const Kitchen_FoodPlace_SomethingPlaced&) { ChangeState(); }
  void OnFreed(const Kitchen_FoodPlace_PlaceFreed&) { ChangeState(); }

  Ref<Image> _image;
};
