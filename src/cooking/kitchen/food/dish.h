#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "utils/cooking/holder_instances.h"

class FoodPlace;
class Food;
class Collider2D;
class Image;
class RaycastSwitch;
class Src_Tap_Selection;
class Dst_Tap_Selection;
struct DishInfo;
struct DishLayerInfo;

/// Foods put together on a plate, drawn as stacked layers. Orders know it by its alias: the region's name for its
/// foods, in any order.
class Dish final : public Holder_Instances<Dish>, public IPoolHandler {
 public:
  using Names = std::vector<std::string>;

  void Describe(Fields& f) override;

  // The pool's
  void Register() override;
  void Init() override;
  void Deinit() override;

  /// Refuses a missing record and an empty list.
  bool SetupDishInfo(const DishInfo* info, std::vector<std::string> foods, std::vector<std::string> additionOrder);
  /// Sorts the foods by layer and draws them.
  void SetupDish();
  void SetLikeOrder(bool yes);
  void SetLikeDummy(bool yes);
  /// A dummy of the same name and contents, or none.
  Ref<Dish> Clone() const;
  /// Puts its eco marker right for the boosters of the level.
  void TrySetupEcoFood();

  const DishInfo* Info() const { return _info; }
  const Names& Foods() const { return _foods; }
  const Names& AdditionOrder() const { return _additionOrder; }
  /// Empty when no alias of the region holds these foods; such a dish fills no order.
  const std::string& Alias() const;
  const std::string& Name() const;
  bool IsDummy() const { return Name() == "Dummy"; }
  bool IsTrashable() const;
  bool IsAllowTrashGood() const;
  bool InOrder() const { return _inOrder; }
  bool IsInited() const { return _isInited; }
  float LifeTime() const { return _lifeTime; }
  const Ref<FoodPlace>& CurrentPlace() const { return _currentPlace; }
  void SetCurrentPlace(const Ref<FoodPlace>& place) { _currentPlace = place; }
  const Ref<Src_Tap_Selection>& SrcTap() const { return _srcTap; }
  const Ref<Dst_Tap_Selection>& DstTap() const { return _dstTap; }
  /// Where the trash effect of the level starts.
  Vector3 GetSpecificCirclePosition() const;
  float GetSpecificCircleScaleCoeff() const;
  Vector2 GetFirstImageSize() const;

  Ref<SceneObject> EcoFoodMarker;
  /// Prepared layers, one picture each.
  std::vector<Ref<Image>> ChildImages;
  bool IsOrderScale = false;
  float OrderScale = 1;
  float OrderRotation = 0;
  Vector2 OrderOffset;
  std::vector<std::string> FoodTypes;
  std::vector<Vector3> CircleOffsets;
  std::vector<float> CircleScalesCoeff;
  bool HideDishWithReplacer = false;
  int EcoFoodSiblingIndex = 1;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void SetupImage();
  Ref<Image> FreeLayer() const;
  int PlaceLayer(const std::string& foodType, int layerCounter);
  float FoodOffset(const DishLayerInfo* layer) const;
  Vector3 GetFoodScale(const Food& sample) const;
  void SetupTopImage();

  const DishInfo* _info = nullptr;
  Names _foods;
  Names _additionOrder;
  std::vector<Sprite> _foodOverlays;
  float _lifeTime = 0;
  bool _isInited = false;
  bool _inOrder = false;
  mutable std::string _alias;
  mutable bool _aliasDirty = true;
  mutable std::string _name;
  Ref<FoodPlace> _currentPlace;
  Ref<RaycastSwitch> _raycast;
  Ref<Collider2D> _collider;
  Ref<Src_Tap_Selection> _srcTap;
  Ref<Dst_Tap_Selection> _dstTap;
};
