/*
 * Declares the pooled quest marker, whose owner gives it a key and a quest, opens it, and later
 * starts its despawn.
 */
#pragma once

#include <functional>
#include <string>

#include "base/disposable.h"
#include "base/observable.h"
#include "lobby/map/interaction_objects.h"

class Animator;
class SceneObject;

/// Floats over what an open quest will change; a tap opens the quest.
class QuestArrow final : public InteractionObj {
 public:
  QuestArrow() { order = 100; }
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  InteractionType interactionType() const override { return InteractionType::QuestArrow; }

  /// The arrow set up last.
  static Ref<QuestArrow> Instance();

  // Each call replaces the callbacks and the subscription of the one before. `observableNotice`
  // carries whether the quest is complete, and `clicked` may be empty.
  void Init(Observable<bool> observableNotice, std::function<bool()> interactable, int id, Action<> clicked);
  void SetKey(std::string value) { key = std::move(value); }
  const std::string& Key() const { return key; }
  void StartOpened();
  void SetRedDot(bool onOff);
  void SetLevelLock(bool onOff);
  /// Hides, then goes back to the pool.
  void StartDespawn();
  // Cuts the notice and the callbacks but leaves the object in place, so it can still play its
  // hiding.
  void Init_OnDespawn();
  void OnDespawn();
  void SetQuestArrowHand(bool) {}
  void OnClicked() override;
  bool IsComplete() const { return _isComplete; }
  int QuestId() const { return _questId; }

  Ref<SceneObject> Obj_Star;
  Ref<SceneObject> Obj_RedDot;
  Ref<SceneObject> Obj_DefaultStar;
  Ref<SceneObject> Obj_LevelStar;
  Ref<Animator> animator;
  // Height added to the local position at each Init.
  float addedLocalPosY = 0;

 private:
  void OnDisable() override;
  Task<> DespawnNextFrame();

  std::string key;
  Disposable _disposable;
  std::function<bool()> _interactable;
  Action<> _clicked;
  bool _isComplete = false;
  int _questId = 0;
  // True from StartDespawn until the arrow is returned or used again; without it, being disabled
  // does not send the arrow to the pool.
  bool _needToDespawn = false;
};
