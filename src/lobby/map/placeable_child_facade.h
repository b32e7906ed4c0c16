#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "lobby/map/appear_timings.h"
#include "lobby/map/sprite_effects.h"
#include "lobby/sound/sound_ids.h"

class Animator;
class MapController;
class PlaceableObjFacade;
class SpriteRenderer;

NAMED_ENUM(PlaceableSetterType, UpToDown = 1, Scale, ScaleUp, DownToUp, Animation, CutOffFromUp, CutOffFromDown,
           CutOffFromLeft, CutOffFromRight, Effect, Fade, Immediate, ScaleYoyo);
NAMED_ENUM(PlaceableItemType, Grass = 1, Tree, Stone, Rock, Water, Tile, Light, Machine, Dust, Flower, Leaves, Branches,
           Bushes, FallenTrees, Soil);

/// One effect that goes with an appear or a disappear.
struct EffectSpawnType {
  void Describe(Fields& f);

  float delay = 0.47f;
  /// Drawn just above the part, or just below it.
  bool isFront = true;
  /// Rides on the part rather than on its decoration.
  bool isFollowing = false;
  /// The pooled template "FX/" + key; empty spawns nothing.
  std::string effectKey;
  Vector3 localPos;
  float scaleValue = 1;
};

/// How one part comes and goes.
struct PlaceableChildContent {
  PlaceableChildContent();
  void Describe(Fields& f);

  PlaceableSetterType placeableAppearType = PlaceableSetterType::UpToDown;
  PlaceableSetterType placeableDisappearType = PlaceableSetterType::DownToUp;
  PlaceableItemType placeableItemType = PlaceableItemType::Grass;
  LobbySFX playSound = LobbySFX::None;
  bool effectCustom = false;
  /// Keeps the sorting orders that the appear left.
  bool orderCustom = false;
  std::vector<EffectSpawnType> appearEffectList;
  std::vector<EffectSpawnType> disappearEffectList;
};

/// Something on the map that appears and disappears with an animation: a decoration's part, or a map object.
class AppearingPart : public Component {
 public:
  void Describe(Fields& f) override;

  /// At once: no effect, sound or reaction.
  virtual void SetAppear(bool onOff) = 0;
  /// Animated, with effects, sound and the main character's reaction.
  virtual void StartAppear(bool onOff, Action<> onComplete = {});
  Task<> Appear(Action<> onComplete);
  Task<> Disappear(Action<> onComplete);
  virtual void AppearComplete(const Action<>& onComplete);
  void DisappearComplete(const Action<>& onComplete);

  /// Each waits for its tween, or for the lobby to end.
  Task<Tween> DOLocalMoveY(float endValue, float duration);
  Task<Tween> DOScale(Vector3 endValue, float duration);
  Task<Tween> DOScaleY(float endValue, float duration);
  void StartFade(float from, float to, float duration, Action<> onComplete = {});
  void SetAlpha(float alpha);
  void ShowEffects(bool isAppear);
  virtual void StartSpecialAnimation(bool onOff) = 0;
  void SetSortingOrder(int order);

  Sprite GetMainSprite() const;
  Ref<SpriteRenderer> GetSpriteRenderer() const;
  bool CheckOnOff() const { return currentOnOff; }
  void SetOnOff(bool onOff) { currentOnOff = onOff; }

  PlaceableChildContent placeableChildContainer;
  /// In drawing order; the first is the main picture. Empty: those on the object, found when it wakes.
  std::vector<Ref<SpriteRenderer>> spriteRenderers;
  Vector3 initLocalPos;
  Vector3 initLocalScale{1, 1, 1};
  /// Where it stood in the world when its rest pose was taken; for the area's authors.
  Vector3 initPos;
  int initOrder = 0;
  Ref<Animator> animator;
  Tween moveTweener;
  Tween scaleTweener;
  Tween colorTweener;
  bool currentOnOff = false;

 protected:
  /// Takes the rest pose and the renderers from the object as it stands, once.
  void TakeRestPose();
  virtual const AppearTimings& Timings() const = 0;
  /// Where effects are placed, and what they follow when they do not follow the part.
  virtual Vector3 EffectBase() const { return initLocalPos; }
  virtual Ref<Transform> EffectOwner() const = 0;

 private:
  Task<> AppearSteps(Action<> onComplete);
  Task<> Bounce(float y0);
  Task<> Gradation(bool show, PlaceableSetterType type, float seconds);
  Task<> SpawnEffectLater(EffectSpawnType effect, Vector3 base);
  Task<Tween> Finished(Tween tween);

 protected:
  bool _posed = false;
};

/// A part of a placeable decoration, shown at once when the map is restored and animated when a quest changes it.
class PlaceableChildFacade final : public AppearingPart {
 public:
  void Describe(Fields& f) override;

  void SetAppear(bool onOff) override;
  void StartAppear(bool onOff, Action<> onComplete = {}) override;
  void AppearComplete(const Action<>& onComplete) override;
  void StartSpecialAnimation(bool onOff) override;
  int GetInitOrder() const { return initOrder; }
  /// Takes the rest pose from the transform as it stands.
  void Init_Position();

  // Tools for making areas, behind the debug gate: the running game never calls them.
  /// Fills the part in from its object and the given decoration, and names what sorts too far forward.
  void Init_Prefab(Ref<PlaceableObjFacade> facade);
  /// Plays a gradation on the main picture, without waiting.
  void Test_Gradation(bool isHide, GradationType type, float duration);
  /// Brings the sibling decoration of that name first, or makes one there.
  void Test_SetObjFacade(std::string name);
  /// Brings the part first among its siblings.
  void Test_SetObjFacadeFirst();
  void DescribeOperations(Operations& op) override;

  Ref<PlaceableObjFacade> placeableObjFacade;

 private:
  void OnWake() override { Init_Position(); }
  /// The part sits on its decoration's own object, which must then stay active.
  bool SharesObject() const;
  const AppearTimings& Timings() const override;
  Vector3 EffectBase() const override { return SharesObject() ? Vector3() : initLocalPos; }
  Ref<Transform> EffectOwner() const override;

  Ref<MapController> _mapManager;
  AppearTimings _timings;
};

/// A map object that is no decoration's part, with the same appears and timings of its own.
class MapObjEffectFacade final : public AppearingPart {
 public:
  void Describe(Fields& f) override;

  void SetAppear(bool onOff) override;
  void AppearComplete(const Action<>& onComplete) override;
  void StartSpecialAnimation(bool onOff) override;

  /// Only the durations can be set in content; distances, scales and fades are always the defaults.
  AppearTimings timings;
  // Kept by templates made like a decoration's; a lone object has no parts to wait between.
  float childPlaceableWaitTimeMinForce = 0.01f;
  float childPlaceableWaitTimeMin = 0.05f;
  float childPlaceableWaitTimeMax = 0.25f;

 private:
  void OnWake() override { TakeRestPose(); }
  const AppearTimings& Timings() const override { return timings; }
  Ref<Transform> EffectOwner() const override;
};
