#pragma once

#include <vector>

#include "engine/scene/component.h"

class RewardItem;

/// Makes one line of slots.
class Placer_Reward : public Component {
 public:
  void Describe(Fields& f) override;
  virtual std::vector<Ref<RewardItem>> Setup(int count) = 0;
  float Scale() const { return _scale; }

 protected:
  Ref<RewardItem> InstantiateReward(const Ref<Transform>& parent) const;

  float _scale = 0.5f;

 private:
  Ref<RewardItem> _rewardItemPrefab;
};

/// Shares the slots of a prize out among its lines.
class Place_Reward final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Replaces the slots made before.
  std::vector<Ref<RewardItem>> SetupPlace_Reward(int count);
  /// Up to four stay on the first line.
  static std::vector<int> GetCountPerLine(int count, int lines);
  const std::vector<Ref<Placer_Reward>>& Placers() const { return _placers; }
  /// An authoring aid, behind the debug gate: shares `TestCount` slots out among the lines to look at.
  void Test();

 private:
  int _testCount = 0;
  std::vector<Ref<Placer_Reward>> _placers;
  std::vector<Ref<RewardItem>> _rewardItems;
};
