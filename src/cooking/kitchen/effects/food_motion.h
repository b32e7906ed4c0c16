#pragma once

#include <string>
#include <vector>

#include <memory>

#include "base/geometry.h"
#include "cooking/kitchen/machines/cooking.h"
#include "cooking/kitchen/scene/pause_kitchen_motion.h"
#include "engine/tween/tween.h"

class Button;
class FoodPlacer;
class ParticleSystem;
struct Kitchen_PlaceFood;

/// Bobs a transform up and back down, over and over, and puts it back where it rests.
class Animation_Food_Move {
 public:
  Animation_Food_Move(float height, float time) : _height(height), _time(time) {}

  void Init(const Ref<Transform>& owner);
  /// Starts from wherever the owner is now.
  void StartAnimation();
  void EndAnimation();
  void Hold(bool hold) { HoldTween(_sequence, hold, _held); }

 private:
  Ref<Transform> _owner;
  TweenSequence _sequence;
  bool _held = false;
  std::vector<Vector3> _path;
  float _height;
  float _time;
  Vector3 _localPosition;
};

/// A food that bobs while it cooks, each a little after its neighbours.
class Animation_Cooking_Move final : public Component, public IKitchenMotion {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void HoldMotion(bool hold) override;

  void Init();
  void Show();
  void Hide();

  float Height = 3.5f;
  float Time = 2.0f;

 private:
  void OnDestroy() override;

  std::unique_ptr<Animation_Food_Move> _mover;
  TweenSequence _showSequence;
  bool _showHeld = false;
  bool _isInited = false;
};

/// Bobs its object while the cooking source that lists it cooks.
class Animation_Food_Place final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;

  float Height = 3.5f;
  float Time = 2.0f;

 private:
  void OnWake() override;
  void OnDestroy() override;

  std::unique_ptr<Animation_Food_Move> _mover;
};

/// Bobbing foods chosen by the upgrade level of a food: the group of the player's level shows while its source cooks.
class Group_Cooking_Move_Animation final : public Listener_I_Cooking {
 public:
  struct AnimGroup {
    Ref<SceneObject> RootObject;
    std::vector<Ref<Animation_Cooking_Move>> Anims;
    void Describe(Fields& f);
    void Init();
    void Show();
    void Hide();

   private:
    void SetState(bool state);
    bool _inited = false;
  };

  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;
  AnimGroup* CurrentGroup();

  /// Picks the group of the food's upgrade level once, when it starts: none without a template for the food.
  void Init();
  void StartEffect();
  void EndEffect();
  void SetParticlesState(bool playing);
  void SetAnimState(bool shown);

  Ref<ICooking> Cooking;
  std::string FoodType;
  std::vector<Ref<ParticleSystem>> Particles;
  std::vector<AnimGroup> LevelAnims;

 private:
  void OnStart() override;

  int _level = -1;
};

/// Lights an effect for a while each time a placer puts food out.
class Animation_Food_Placer final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<FoodPlacer> Placer;
  Ref<SceneObject> effect;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnPlaceFood(const Kitchen_PlaceFood& e);
  Task<> HideLater();
};

/// A cooking icon that wobbles: a punch of its scale and a turn, then a rest, twice a period.
class Animation_Cooking_Icon final : public Component {
 public:
  void Describe(Fields& f) override;

  bool doRotate = true;
  bool doScale = true;
  float delay = 0.15f;
  float duration = 0.6f;
  float scaling = 0.15f;
  Vector3 offset{0, 0, 180};
  bool ResetScaleEnable = false;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  TweenSequence _sequence;
  bool _paused = false;
  Vector3 _start;
  Vector3 _originScale{1, 1, 1};
};

/// Makes a button pulse to draw the eye, until it is pressed.
class Animation_Button_Punch final : public Component {
 public:
  void Describe(Fields& f) override {}
  void DescribeOperations(Operations& op) override;

  void StartAnim();
  void EndAnim();
  bool IsPulsing() const { return _sequence.IsActive(); }

 private:
  void OnWake() override;
  void OnDestroy() override { EndAnim(); }

  Ref<::Button> _button;
  TweenSequence _sequence;
  Vector3 _originScale{1, 1, 1};
};
