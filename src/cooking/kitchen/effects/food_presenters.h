#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class AudioLink;
class Dish;
class FoodPlace;
class Image;
class VectorClip;
struct Kitchen_PlaceFood;

// Substitute pictures of a kitchen: a prepared picture of what a place holds, by upgrade level and by how many
// places are filled, and pictures or objects that follow an upgrade or a kit.

/// The pictures of one amount of filled places, by upgrade level.
struct Set_Level_Sprite {
  std::vector<Sprite> LevelSprs;
  void Describe(Fields& f);
};

/// Stands on a place instead of the food itself: the picture of its upgrade level, or of how many places are filled.
class Presenter_Simple_Food final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// True when a picture or an object for the amount was shown.
  bool TrySetupAmountDependentSprites();
  const std::string& CurrentLevelType();
  int CurrentLevelByLevelType();
  Sprite CurrentLevelSprite();
  /// Places that are gone leave the list.
  void RemoveEmptyPlaces();

  std::string Type;
  std::string LevelType;
  std::vector<Sprite> LevelSprs;
  std::vector<Ref<SceneObject>> LevelObjs;
  std::vector<Ref<VectorClip>> LevelClips;
  std::vector<Ref<Image>> ChildImages;
  std::vector<Ref<FoodPlace>> Places;
  std::vector<Set_Level_Sprite> LevelSprSets;
  bool ConsiderType = false;
  bool DefaultStatesIfEmpty = false;
  std::vector<Ref<SceneObject>> LevelObjectSets;
  bool setNativeSize = true;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void DrawImage();
  void ShowClips(bool play);

  std::vector<Ref<AudioLink>> _sounds;
  std::string _levelType;
  bool _levelTypeRead = false;
  int _level = -1;
  Ref<Image> _image;
};

/// A dish drawn by the presenters of the foods it holds.
class Presenter_Simple_Dish final : public Component {
 public:
  void Describe(Fields& f) override;
  bool TrySetup(const Dish& dish);

  std::string DishName;
  std::vector<Ref<Presenter_Simple_Food>> FoodPresenters;
  bool ShowOnlyFirstPresenter = false;
};

/// One layer of a food's picture, drawn for the upgrade level of its food, and its own way inside an order.
class Presenter_Chunk_Food final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetupSprite(bool inOrder);
  /// Reads the upgrade again; the image is left alone.
  Sprite GetCurrentSprite();

  std::string Upgrade;
  std::vector<Sprite> LevelSprites;
  std::vector<Sprite> LevelSpritesInOrder;
  bool SetNativeSize = true;

 private:
  void OnStart() override;
  Sprite Choose(bool inOrder) const;

  int _foodUpgradeLevel = 0;
  Ref<Image> _image;
};

/// Shows an object while some, or all, of its places hold a food.
class Presenter_Place_Check final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string FoodType;
  std::vector<Ref<FoodPlace>> CheckPlaces;
  bool ShowIfAnyFilled = true;
  Ref<SceneObject> Presenter;

 private:
  void OnUpdate() override;
};

/// A picture or an object for each level of an upgrade, shown only while its kit is open.
class Presenter_Upgrade_Depended final : public Component {
 public:
  NAMED_MEMBER_ENUM(PresenterType, Sprites, Objects);

  void Describe(Fields& f) override;
  void SetLevel(int level);
  Ref<::Image> Image();
  void SetImage(const Ref<::Image>& image) { _image = image; }

  std::string Upgrade;
  std::string Kit;
  PresenterType Type = PresenterType::Sprites;
  std::vector<Sprite> LevelSprites;
  bool SetNativeSize = true;
  std::vector<Ref<SceneObject>> LevelObects;

 private:
  void OnStart() override;

  bool _useKitOnly = false;
  int _upgradeLevel = 0;
  Ref<::Image> _image;
  bool _isKitAvailable = true;
};

/// Redraws its presenters whenever a placer puts one of its foods down.
class Replacer_Refresh final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<std::string> FoodTypes;
  std::vector<Ref<Presenter_Simple_Food>> Presenters;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnPlaceFood(const Kitchen_PlaceFood& e);
};
