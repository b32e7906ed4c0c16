#pragma once

#include "base/delegate.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "ids/chest_name.h"
#include "ids/reward_info.h"

class Animator;
class Button;
class SceneObject;
class Text;

/// One chest: its tickets against its target, or its open button once it is full. Opening pays the reward first,
/// then plays, then shows it.
class ChestItem final : public Component {
 public:
  /// What the window that holds the chest answers.
  struct Owner {
    Delegate<bool()> CanPlayOpenChest;
    Action<> SetupItems;
  };

  void Describe(Fields& f) override;

  void Setup(Owner owner);
  /// With the lobby's chests popup as its owner.
  void Setup();
  void UpdateView();
  void OnClick();

  ChestName Name = ChestName::Bronze;
  /// From the tap to the end of the opening, whichever way it ends.
  bool IsPlaying = false;

 private:
  void OnEnable() override;

  Task<> ResetReward();
  /// Shows a reward already granted: in the lobby's reward popup, or on a town's map, which has no lobby views, in
  /// the map's own small reward window.
  void SetupRewardView(const RewardInfo& reward);
  void CollectReward();

  Ref<Text> _countText;
  Ref<Button> _button;
  Ref<SceneObject> _ticketObject;
  Ref<Animator> _animator;
  Owner _owner;
  RewardInfo _reward;
  Task<> _opening;
};
