#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/kitchen/machines/cooking.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"
#include "framework/exceptions.h"

class FoodPlace;
class Machine_Food;
class ParticleSystem;
class Transform;
struct Booster_StateChange;

/// Switches a machine between its idle and its cooking look as its cooking sources report. The switch waits a
/// moment, so a stage that comes and goes at once does not flicker.
class Controller_Cooking_Animator : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;
  void StartOff();
  /// Takes every cooking source found below, inactive ones too.
  void SetupCookingsFromChildren();
  bool IsCookingShown() const { return _cooking; }

  Ref<ICooking> Cooking;
  std::vector<Ref<ICooking>> Cookings;
  bool IdleOnReady = false;
  bool NullInterval = false;
  bool IgnoreCookingFlag = false;
  Ref<SceneObject> IdleItem;
  Ref<SceneObject> CookItem;
  /// While any of these shows, the cooking look stays.
  std::vector<Ref<SceneObject>> Replacesrs;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override { _sequence.Kill(); }
  virtual void SetStates(bool idle, bool cook);

 private:
  void StartCooking();
  void Activate();
  void Deactivate();

  TweenSequence _sequence;
  bool _cooking = false;
};

/// The same, playing a clip from its start whenever cooking begins.
class Controller_Cooking_Swf_Animator final : public Controller_Cooking_Animator {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> Clip;
  /// Follows every source's progress each frame instead of the stages.
  bool MultipleCooking = false;
  bool StopIfEndCooking = false;

 private:
  void OnUpdate() override;
  void SetStates(bool idle, bool cook) override;

  bool _cookingsUpdated = false;
  bool _isPlayed = false;
};

/// The same, replaying several clips whenever cooking begins.
class Controller_Cooking_Multiple_Swf_Animator final : public Controller_Cooking_Animator {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<VectorClip>> Clip;

 private:
  void SetStates(bool idle, bool cook) override;
};

/// The same, playing the sequence of the player's upgrade level of the machine.
class Controller_Cooking_Food_Upgrade_Swf_Animator final : public Controller_Cooking_Animator {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> Clip;
  std::string Type;
  std::vector<std::string> Sequences;

 private:
  void SetStates(bool idle, bool cook) override;

  int _cacheSequenceLevel = -1;
};

/// One start and one stop action shared by several cooking slots: the first slot to start and the last to stop.
class Controller_Cooking_Multiple_Animator final : public Component {
 public:
  /// Put on each slot's item; shows the item while its slot cooks.
  class Listener_Cooking final : public Listener_I_Cooking {
   public:
    void Describe(Fields&) override {}
    void OnFoodChangedState(CookingStage stage) override;
    void SetAnimatorController(const Ref<Controller_Cooking_Multiple_Animator>& controller) {
      _controller = controller;
    }

   private:
    Ref<Controller_Cooking_Multiple_Animator> _controller;
  };

  void Describe(Fields& f) override;
  void CookStateChanged(bool isStartCook);
  int CookingCount() const { return _cookingCount; }

  std::vector<Ref<ICooking>> Cookings;
  std::vector<Ref<SceneObject>> CookingItems;
  EventList<> CookingStartAction;
  EventList<> CookingStopAction;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  int _cookingCount = 0;
  bool _isIgnore = false;
};

/// A look that follows whether raw food lies on some places while their sources cook.
class Controller_Cooking_Places : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;

  std::vector<Ref<ICooking>> Cookings;
  std::vector<Ref<FoodPlace>> Places;
  Ref<SceneObject> IdleItem;
  Ref<SceneObject> CookItem;
  Ref<ParticleSystem> CookParticles;

 protected:
  virtual void SetStates(bool idle, bool cook);

 private:
  void OnWake() override;
  bool AnyRaw() const;

  bool _cooking = false;
};

/// The same, replaying a clip as cooking begins.
class Controller_Cooking_Places_Swf final : public Controller_Cooking_Places {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> Clip;

 private:
  void SetStates(bool idle, bool cook) override;
};

/// Moves something to a ready spot while the food is done and waits, and back once the place is emptied.
class Controller_Cooking_Position final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;
  bool IsReady() const { return _ready; }

  Ref<ICooking> Cooking;
  Ref<FoodPlace> Place;
  Ref<SceneObject> Movable;
  Ref<Transform> ReadyPosition;
  Ref<SceneObject> ReadyItem;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void MoveToIdle();
  void MoveToReady();

  Vector3 _idlePosition;
  bool _ready = false;
};

/// A start, a looped middle and an end sequence of one clip, counted over several sources.
class Controller_Swf_Clip_Animation final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;
  int CountCooking() const { return _countCooking; }

  std::vector<Ref<ICooking>> Cookings;
  std::string StartSequence, PourSequence, EndSequence;
  float BaseAnimStartSpeed = 1, BaseAnimPourSpeed = 1, BaseAnimEndSpeed = 1;
  Ref<SceneObject> Idle;
  Ref<SceneObject> Anim;
  Ref<VectorClip> ClipController;
  /// The clip whose sequence is read; the controller's own when left out.
  Ref<VectorClip> Clip;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void ShowLook(bool cooking);
  void Switch(const std::string& sequence, float speed, VectorClip::LoopModes mode);
  VectorClip* Shown() const;

  int _countCooking = 0;
};

/// Plays a start sequence, loops another after it, and plays a third to stop.
class Controller_Cooking_Swf_Sequence_Loop final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void StartAnim();
  void LoopAnim(VectorClip& clip);
  void StopAnim();
  void EnableAnimation(bool isEnable) { IsAnimationEnabled = isEnable; }
  const Ref<VectorClip>& Clip();

  bool IsAnimationEnabled = true;
  std::string StartSequence, LoopSequence, StopSequence;
  bool LoopStarted = false;

 private:
  void OnWake() override;

  Ref<VectorClip> _clip;
};

/// Plays one sequence stretched over exactly one cooking run of a machine.
class Time_Swf_Sequence_Player_By_Machine final : public Component {
 public:
  class Exception_Swf_Sequence_Player_By_Machine_Time final : public WrapperException {
   public:
    using WrapperException::WrapperException;
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Play();
  /// The rate that makes `frameCount` frames at `frameRate` last `seconds`.
  static float RateFor(int frameCount, float frameRate, float seconds);

  Ref<VectorClip> AnimationController;
  Ref<Machine_Food> Machine;
  std::string Sequence;
  VectorClip::LoopModes LoopModes = VectorClip::LoopModes::Once;

 private:
  void OnStopped(VectorClip& clip);

  float _savedRateScale = 1;
  std::string _savedSequence;
};
