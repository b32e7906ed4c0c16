#pragma once

#include <functional>

#include "base/delegate.h"
#include "base/task.h"
#include "cooking/state/model/chest_name.h"
#include "cooking/state/model/reward_info.h"
#include "engine/scene/component.h"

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
    /// The reward of an opening, already granted.
    Action<const RewardInfo&> ShowReward;
  };

  void Describe(Fields& f) override;
  void Inject(Container&) override;

  void Setup(Owner owner);
  void UpdateView();
  void OnClick();

  /// The chest's picture, which the window animates; may be empty.
  Ref<Transform> Picture() const;

  ChestName Name = ChestName::Bronze;
  /// From the tap to the end of the opening, whichever way it ends.
  bool IsPlaying = false;

 private:
  Task<> Open();

  Ref<Text> _countText;
  Ref<Button> _button;
  Ref<SceneObject> _ticketObject, _picture;
  Owner _owner;
  RewardInfo _reward;
  Task<> _opening;
};
