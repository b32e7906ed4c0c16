#pragma once

#include <string>
#include <vector>

#include "base/math.h"
#include "cooking/kitchen/taps/food_sprites.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/region_id.h"

class Image;
class Presenter_Chunk_Food;
struct DishInfo;

/// How one food looks by the upgrades of its region. The object is named after the food.
class FoodSetup final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const RegionId& region);
  const std::string& Name() const;
  Sprite GetFoodSprite() const;
  Sprite GetTopDishSprite() const;
  /// Inside a dish of these foods.
  Sprite GetDishSprite(const std::vector<std::string>& foods) const;
  /// Logs each missing sprite; false when there is one. The dish name, if any, tells where the food sits.
  bool CheckDescription(const std::string& dishName = {}) const;

  /// Upgrades whose levels pick the look; empty for none.
  std::string LevelType;
  std::string SecondLevelType;
  float Scale = 1;
  Vector2 Offset;
  std::vector<Sprite> Sprs;
  bool OverlayInDish = false;
  std::vector<Sprite> TopSprs;
  std::vector<Sprite_Food_Condition> CondSprs;
  std::vector<Sprites_Type_Food> TypeLvlSprs;
  /// Drawn right after this one inside a dish.
  std::vector<Ref<FoodSetup>> AdditionalFoods;
  /// The kitchen's own chunks of the food, drawn over it when it is shown alone.
  std::vector<Ref<Presenter_Chunk_Food>> Presenter_Chunk_Foods;

 private:
  Sprite GetTypeLevelSprite() const;

  RegionId _region;
  int _ownLevel = 0, _typeLevel = 0, _explicitLevel = 0;
  mutable std::string _name;
};

/// The food setups of one dish. The object is named after the dish.
class DishSetup final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Lists the food setups of the active objects under the dish, for a template's author.
  void AddChildFoodSetups();

  Ref<FoodSetup> GetFood(const RegionId& region, std::string_view food) const;
  Sprite GetTopSprite(const RegionId& region, std::string_view food) const;
  /// Logs each missing food setup and sprite; false when there is one.
  bool CheckDescription(const std::string& dishName) const;

  float Scale = 1;
  std::vector<Ref<FoodSetup>> Foods;
};

/// Draws a food, or a whole dish, as a stack of image layers, without a kitchen.
class DishMaker final : public Component {
 public:
  void Describe(Fields& f) override;

  void HideAll();
  void ShowFood(const RegionId& region, const Ref<FoodSetup>& food);
  void ShowDish(const RegionId& region, const DishInfo& dish, const Ref<DishSetup>& setup,
                const std::vector<std::string>& foods);

  /// Later ones draw over earlier ones; a disabled one is free.
  std::vector<Ref<Image>> Layers;

 private:
  void Place(const Sprite& sprite, float scale, Vector2 offset);
  /// The start height less the heights of the dish's layers that the foods leave out.
  static float TopOffset(const DishInfo& dish, const std::vector<std::string>& foods, float start);
};
