#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/disposable.h"
#include "base/geometry.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "lobby/story/characters/expressions.h"

class AICharAnimationController;
class AICharModelFacade;
class AICharModelSpawner;

NAMED_ENUM(CharacterMoveState, Idle, Moving);

/// One character walking on the lobby map: a model, a move queue and idle gestures.
class AICharacterFacade final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// True once a model is in place.
  Task<bool> LoadModelAsync(std::string key);
  void TeleportTo(Vector3 pos);
  /// From opaque to clear when `onOff`, else the other way.
  Task<> StartFade(bool onOff, float duration, Action<> onComplete);
  void SetFadeForce(bool onOff);
  /// Walks (or runs) there, then on through the queue; `onComplete` once at the end.
  Task<> MoveTo(Vector3 pos, bool isWalk, Action<> onComplete);
  /// As `MoveTo`, but it leaves the walking pose alone and faces the point only when asked.
  Task<> MoveToForce(Vector3 pos, bool isWalk, bool isRotate, Action<> onComplete);
  void RotateTo(Vector3 pos);
  void SetFinalPos(Vector3 pos) { finalPos = pos; }
  void AddMovePosQueue(Vector3 pos) { _nextPosQueue.push_back(pos); }
  void DoAnimation(DialogueExpressionType action);
  void DoAnimation(AnimationTriggerType action);
  /// One of `randomAction` and the alternatives, each as likely.
  void DoAnimation(AnimationTriggerType randomAction, const std::vector<AnimationTriggerType>& alternatives);
  /// A gesture 5 seconds from now when idle, else 7.
  void DOIntervalAnimation(bool fromIdle);
  /// Before it goes back to the pool: unloaded, unplaced and standing still, with its model kept for the next spawn.
  void OnDespawn();
  /// A change of costume where it stands: it dresses up, sparkles, and comes out in the model of `key`.
  Task<> StartMetamorphosis(std::string key);
  /// For testers, behind the debug gate: the costume change, or the plain load of a model.
  void Test_Metamorphosis(std::string key);
  void Test_Rollback(std::string key);

  const std::string& Key() const { return _currentKey; }
  bool CheckMoving() const { return _characterMoveState == CharacterMoveState::Moving; }
  /// Times it has gone back to the pool; work that outlives a change of it belongs to a spawn that is over.
  int SpawnCount() const { return _spawnCount; }
  bool Is3DModel() const;
  AICharAnimationController* GetAnimationController() const { return _animationController.get(); }
  const Ref<AICharModelFacade>& GetCharacterModel() const { return _characterModelFacade; }

  bool isLoaded = false;
  Vector3 finalPos;
  DateTime moveCoolTime = DateTime::MinValue();
  /// World units a second, walking and running.
  float walkSpeed = 0.7f;
  float runSpeed = 2.8f;
  int sortingOrder = 7;

 private:
  void OnDisable() override;
  void SetDefaultValues(const std::string& key);
  void MoveStart(Vector3 pos, bool rotate, bool walkFlag);
  void MoveComplete(bool walkFlag);
  Task<> Move(Vector3 pos, bool isWalk, bool force, bool isRotate, Action<> onComplete);
  Task<bool> LoadModel(std::string key);
  Task<Ref<AICharModelFacade>> SpawnModel(std::string key);
  Task<> TestRollback(std::string key);

  Ref<AICharModelSpawner> _charModelSpawner;
  Ref<Transform> _modelPos;
  Ref<Transform> _rotatePos;
  Ref<AICharModelFacade> _characterModelFacade;
  std::unique_ptr<AICharAnimationController> _animationController;
  std::deque<Vector3> _nextPosQueue;
  std::string _currentKey;
  Tween _moveTweener;
  CharacterMoveState _characterMoveState = CharacterMoveState::Idle;
  int _moveCheck = 0;
  Tween _timer;
  int _spawnCount = 0;
};
