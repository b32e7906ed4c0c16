#pragma once

#include <deque>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"

class Animator;
class ItemRewardView;
class Slider;
class Text;

/// Celebrates a new player level, whose rewards are already paid. It stays open until `Hide`.
class Progress_LevelUp final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Hide", &Progress_LevelUp::Hide); }

  /// Opens after `delay` seconds and rolls from where the player stood, after any earlier roll.
  Task<> Init(int expBefore, int expGained, int levelBefore, float delay);
  /// Flies the rewards to the HUD.
  void Hide();
  /// True from `Init` until the bar opens: a level-up that is on its way.
  bool IsComing() const { return _coming > 0; }

 private:
  struct Gain {
    int ExpBefore;
    int Amount;
    int LevelBefore;
  };

  Task<> RemoveQueue();
  void ShowRewards();
  void OnUpdate() override;

  Ref<Slider> _slider;
  Ref<Text> _bigLevel;
  Ref<Text> _level;
  Ref<Text> _progress;
  std::vector<Ref<ItemRewardView>> _rewards;
  Ref<Animator> _animator;

  std::deque<Gain> _queue;
  bool _isRolling = false;
  int _coming = 0;
};
