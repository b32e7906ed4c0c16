#pragma once

#include <functional>
#include <string>

#include "base/disposable.h"
#include "lobby/map/interaction_objects.h"

class Animator;
class SceneObject;

/// Stands over the place of a local event while it is open: a tap leads to the event's board, or, once its time is
/// up, to the popup that closes it. The star turns into a red dot when the time has run out.
class EventEntranceArrow final : public InteractionObj {
 public:
  EventEntranceArrow() { order = 0; }
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  InteractionType interactionType() const override { return InteractionType::EventEntranceArrow; }

  void Init(std::string eventKey, std::function<bool()> interactable, std::function<void()> extra = {});
  void StartOpened();
  void SetRedDot(bool on);
  void StartDespawn();
  void Init_OnDespawn();
  void OnDespawn();
  void OnClicked() override;
  /// For a control of the template that stands in for the map's own tap: whether a tap would be refused now.
  bool CheckCantClick() const;
  bool CheckCantClickFunc() const;
  const std::string& Key() const { return key; }

  Ref<SceneObject> Obj_Star;
  Ref<SceneObject> Obj_RedDot;
  Ref<Animator> animator;

 private:
  void OnDisable() override;
  void RestartTimer();
  void Open();

  std::string key;
  Disposable _timer;
  Disposable _endTime;
  std::function<void()> _extra;
  bool _needToDespawn = false;
};
