#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "cooking/kitchen/taps/food_sprites.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "ids/cooking_stage.h"
#include "utils/cooking/holder_instances.h"

class Animation_Cooking_Move;
class AudioLink;
class AudioSource;
class Canvas;
class ClipPlayer;
class Collider2D;
class FoodFry;
class FoodPlace;
class Holder_Cooking_Juicer;
class Holder_Frying_Smoke;
class Image;
class ParticleSystem;
class Presenter_Chunk_Food;
class RaycastSwitch;
class Src_Tap_Selection;
class Dst_Tap_Selection;

/// A second picture that a food blinks while it lies on a fryer.
class IAdditionalBlinking_Food_Sprite {
 public:
  virtual ~IAdditionalBlinking_Food_Sprite() = default;
  virtual void Init(class Food& food) = 0;
  virtual void SetState(bool active) = 0;
};

/// One piece of food in the kitchen, named by its type. It lives in the kitchen's pool, and its template fixes its
/// status: cooking puts a food of another type in its place rather than changing it.
class Food final : public Holder_Instances<Food>, public INamedPoolHandler {
 public:
  NAMED_MEMBER_ENUM(Statuses, Raw, Ready, Overcook);
  using Names = std::vector<std::string>;

  void Describe(Fields& f) override;

  // The pool's
  void Register() override;
  void Init() override;
  void Deinit() override;
  std::string PoolName() const override { return Type; }

  const Ref<FoodPlace>& CurrentPlace() const { return _currentPlace; }
  void SetCurrentPlace(const Ref<FoodPlace>& place);
  bool IsInited() const { return _isInited; }
  bool InOrder() const { return _inOrder; }
  Ref<FoodFry> Fry() const { return _fry; }
  const Ref<Image>& GetImage() const { return _image; }
  const Ref<Src_Tap_Selection>& SrcTap() const { return _srcTap; }
  const Ref<Dst_Tap_Selection>& DstTap() const { return _dstTap; }

  /// Shown inside a customer's order: a picture only.
  void SetLikeOrder(bool yes);
  /// Foods keep their eco mark hidden; a place hands it to the eco-food effect.
  void SetupEcoFood();
  /// A dummy takes no taps and makes no sound.
  void SetLikeDummy(bool yes);
  void SetupImage();
  bool IsTrashable() const;
  bool IsAllowTrashGood() const;
  Vector2 GetImageSize() const;
  void SetAdditionalLevelState_Sprite(bool active);

  // Pictures, by the player's upgrade levels
  const std::string& CurrentLevelType() const;
  int CurrentLevelByLevelType() const;
  int ExplicitCurrentLevel() const;
  Sprite CurrentLevelSprite() const;
  Sprite CurrentDishSprite() const;
  Sprite CurrentOrderSprite() const;
  Sprite CurrentTopDishSprite() const;
  Sprite CurrentTopOrderSprite() const;
  /// As a layer of a dish that holds `foods`.
  Sprite GetCurrentDishSprite(const Names& foods) const;
  Sprite GetCurrentDishSprite(const Names& foods, const Names& additionOrder) const;
  Sprite GetCurrentOrderSprite(const Names& foods) const;

  std::string Type;
  /// The cake of the cakes booster, which customers take for patience.
  bool Cake = false;
  Statuses Status = Statuses::Raw;
  std::vector<Sprite> LevelSprs, DishSprs, OrderSprs;
  std::vector<Sprite_Food_Condition> CondDishSprs, CondOrderSprs;
  Sprite_Food_Depend DependSprFoods;
  std::vector<Sprite> TopDishSprs, TopOrderSprs;
  std::string TopSprLevelType;
  std::vector<Sprites_Type_Food> TypeLvlSprs, TypeLvlDishSprs, TypeLvlOrderSprs;
  std::string LevelType, SecondLevelType;
  std::vector<Ref<SceneObject>> LevelAnims;
  bool HideInDish = false;
  bool HideInOrder = false;
  bool AllowAdditionOrder = false;
  bool OverlayInDish = false;
  bool IgnoreOverlayInOrder = false;
  Ref<SceneObject> EcoFood;
  /// Drawn two steps above the canvas of the place the food is put on.
  Ref<Canvas> AnimationPatch;
  /// Shown while the food is in play.
  Ref<Animation_Cooking_Move> MoveAnim;
  bool NotUseEffect_Eco_Food = false;
  bool IsOrderScale = false;
  float OrderScale = 1;
  bool IsOrderRotation = false;
  float OrderRotation = 0;
  Vector2 OrderOffset;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Sprite PickSprite(const std::vector<Sprites_Type_Food>& typeLevels, const std::vector<Sprite>& levels) const;
  Sprite ConditionSprite(const std::vector<Sprite_Food_Condition>& conditions, const Names& foods) const;
  Sprite DependSprite() const;
  void SetupAnim();
  void StopAnim();
  void StartEffects(bool start);

  Ref<FoodPlace> _currentPlace;
  bool _isInited = false;
  bool _inOrder = false;
  mutable std::string _levelType;
  mutable int _explicitLevel = -1;
  mutable int _levelByType = -1;
  Ref<Image> _image;
  IAdditionalBlinking_Food_Sprite* _blinking = nullptr;
  Ref<Component> _blinkingComponent;
  Ref<ParticleSystem> _particles;
  /// The food's own clip, played while it is in play; without one its first particle system plays instead.
  Ref<ClipPlayer> _clip;
  Ref<Collider2D> _collider;
  Ref<AudioSource> _ownSound;
  std::vector<Ref<AudioLink>> _sounds;
  Ref<RaycastSwitch> _raycast;
  Ref<Src_Tap_Selection> _srcTap;
  Ref<Dst_Tap_Selection> _dstTap;
  Ref<FoodFry> _fry;
  Ref<Holder_Frying_Smoke> _smoke;
  Ref<Holder_Cooking_Juicer> _juicer;
  std::vector<Ref<Presenter_Chunk_Food>> _chunks;
};
