#pragma once

#include <optional>
#include <vector>

#include "cooking/map/reward_set.h"
#include "ids/reward_info.h"

/// A reward, split into the cards that a reward screen shows.
class Controller_Reward {
 public:
  virtual ~Controller_Reward() = default;

  void Init(const RewardInfo& reward) { _rewards = SplitReward(reward); }
  static std::vector<RewardSet> SplitReward(const RewardInfo& reward);
  const std::vector<RewardSet>& Rewards() const { return _rewards; }
  virtual void CompleteAllRewards() {}

 private:
  std::vector<RewardSet> _rewards;
};

/// What finishing a restaurant, or a city with its last one, is worth.
class Controller_Complete_Reward final : public Controller_Reward {
 public:
  void Init(const RegionId& regionId);
  /// Absent for a region that does not exist.
  const std::optional<RewardInfo>& GetCurRewardRegion() const { return _reward; }
  /// The dialogue group that follows; 0 for none.
  int GetDialogue() const;
  /// Grants the reward and announces the completion.
  void CompleteAllRewards() override;
  static bool IsLastRegion(const RegionId& regionId);

 private:
  int ImmortalityMinutes() const;

  RegionId _regionId;
  /// Worked out once, since the battle pass counts its points each time it is asked.
  std::optional<RewardInfo> _reward;
};
