#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/fields.h"
#include "base/geometry.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "ids/price_info.h"
#include "ids/visitor_state_types.h"

class Bubble_Visitor;
class Dish;
class Food;
class Image;
class Skeleton;
class VectorClip;
class VisitorFSM;
struct OrderInfo;

/// A customer: sits at a seat with an order bubble, loses patience while waiting, and pays for what it is served.
class Visitor final : public Component, public IPoolHandler {
 public:
  NAMED_MEMBER_ENUM(MoodState, Normal, Bad, Angry);
  NAMED_MEMBER_ENUM(MoveDirectionTypes, Not, LeftToRight, RightToLeft);

  Visitor();
  ~Visitor() override;

  void Describe(Fields& f) override;

  // IPoolHandler
  void Register() override;
  void Init() override;
  void Deinit() override;

  /// The seat has attached its bubble: the orders are shown and the customer walks in.
  void CompleteInit(Bubble_Visitor& bubble, const OrderInfo& order, bool isBonusVisitor);

  /// True when the customer takes it for one of its orders; the item then goes back to its pool.
  bool ApplyFood(const Ref<Food>& food);
  bool ApplyDish(const Ref<Dish>& dish);

  // Patience
  void ResetWaitTimer();
  void ForceMaxWaitTimer();
  void SetWaitTimerInPercent(float percent);
  void Freeze();
  void WakeUp();
  void PlayAnimation(const std::string& sequence);

  bool CakeInUse() const { return _cakeInUse; }
  bool IsBonusVisitor() const { return _isBonusVisitor; }
  Vector3 AnimClipStarPos() const { return _animClipStarPos; }
  VisitorFSM& FSM() const { return *_fsm; }
  float WaitTimer() const { return _waitTimer; }
  float MaxWaitTimer() const { return _maxWaitTimer; }
  bool IsInited() const { return _inited; }
  bool IsFreezed() const { return _isFreezed; }
  const PriceInfo& Expenses() const { return _expenses; }
  /// Orders still open.
  int OrderCount() const;
  bool IsAllOrdersDone() const { return OrderCount() < 1; }
  /// No order open, and none still playing its removal.
  bool IsAllOrdersComplete() const;
  bool IsAllOrdersAlmostCompleted() const;
  /// The share of patience left, 0 to 1; 1 while a cake is being eaten.
  float TipCoef() const;
  /// Walking in or out.
  bool IsMoved() const;
  /// Waiting at the seat, calm or angry.
  bool IsWaited() const;
  bool IsWaitTimerEnded() const;
  /// Out of patience, on a level where that sends customers away.
  bool IsWantGoOut() const;
  VisitorStateTypes CurrentState() const;

  /// The patience step of one frame; the state machine runs it while the customer waits.
  void UpdatePatience(float deltaTime);

  // Set in the template
  Ref<VectorClip> AnimationClip;
  /// Its kind within the level. Negative for a special customer, who never comes by chance.
  int Index = 0;
  std::string WaitingAnimName = "Waiting";
  std::string SurprisedAnimName = "Surprised";
  std::string PleasedAnimName = "Pleased";
  std::string AngryAnimName = "Angry";
  /// Played instead of the angry one while patience is only running low, where the clip has it.
  std::string ImpatientAnimName = "Impatient";
  float MinWaitAnimSleep = 2;
  float MaxWaitAnimSleep = 5;
  MoveDirectionTypes MoveDirectionType = MoveDirectionTypes::Not;
  /// The happy chef's gold customer, whose patience the running event stretches.
  bool HappyChefVisitor = false;
  /// A jointed body in place of the clip, for the kinds drawn that way; its moods are "Angry", "Happy" and "Idle".
  Ref<Skeleton> SkeletonObj;

  // Set on spawn, except for a gold customer's template that brings a bubble of its own
  Ref<Bubble_Visitor> Bubble;
  Ref<Image> MoodSlider;
  float NormalizedMood = 0;
  MoodState Mood = MoodState::Normal;

 protected:
  void OnStart() override;

 private:
  bool Serve(const std::string& order, Component& item, bool isDish);
  void StartCake();
  void UpdateCake(float deltaTime);
  void EndCake();
  void UpdateFreeze(float deltaTime);
  void UpdateMoodView();
  void SetupTutorial();
  float HappyChefWaitCoef() const;

  Ref<VisitorFSM> _fsm;
  bool _inited = false;
  bool _isBonusVisitor = false;
  float _waitTimer = 0;
  float _maxWaitTimer = 0;
  int _likeCoef = 0;
  int _restoreWaitCoef = 0;
  std::array<float, 4> _moodValues{1.0f, 0.7f, 0.5f, 0.25f};
  Vector3 _animClipStarPos;
  PriceInfo _expenses;
  bool _cakeInUse = false;
  float _cakeSpeed = 2.5f;
  float _cakeStartValue = 0, _cakeEndValue = 0, _cakeTimer = 0;
  bool _isFreezed = false;
  float _freezeTimer = 0, _freezeTimerStart = 0;
  float _freezeTimerSpeed = 2.5f;
  std::vector<Sprite> _moodSliderSprites;
};
