#pragma once

#include <optional>
#include <vector>

#include "cooking/state/core/controller_state.h"
#include "ids/reward_info.h"

struct DailyRewardsInfo;
struct Item_Daily_RewardInfo;

/// The login cycle: consecutive days of play by the local day of the server's clock, each drawing its prizes
/// ("cookies") once, held until claimed. A missed day starts the cycle again.
class Controller_Daily_Rewards final : public Controller_State<Controller_Daily_Rewards> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;

  /// The player has reached the cycle's first level.
  bool IsOpened() const;
  bool IsAvailableRewards() const { return !_rewards.empty(); }
  int AvailableRewardedDays() const { return IsAvailableRewards() ? _lastRewardedDay : 0; }
  int MaxRewardedDays() const;
  /// The day of the cycle, from 1.
  int LastRewardedDay() const { return _lastRewardedDay; }
  /// The day number of the last check; 0 before the first.
  int LastPlayingDay() const { return _lastPlayingDay; }
  int LastRewardClaimedDay() const { return _lastRewardClaimedDay; }
  LevelId MinLevel() const;
  const std::vector<RewardInfo>& Rewards() const { return _rewards; }

  /// Moves the cycle on to today, drawing the day's prizes when it begins.
  void CheckNewReward();
  void ResetStep();
  int GetRewardCountForDays(int day) const;
  std::optional<RewardInfo> CombineAvailableRewards() const;
  /// Grants what waits, and marks today as claimed.
  void ApplyCombineReward();

  /// Set by the shop's marks while its window is open.
  bool IsShopWindowOpened = false;

 private:
  const DailyRewardsInfo* Info() const;
  void SetupRewards();
  std::vector<RewardInfo> GenerateReward(int count, int day) const;
  std::optional<RewardInfo> CreateReward(const Item_Daily_RewardInfo& item, const std::string& city) const;
  std::optional<RewardInfo> GetFixedReward(int day) const;

  int _lastPlayingDay = 0;
  int _lastRewardedDay = 0;
  int _lastRewardClaimedDay = 0;
  /// Not saved: after a restart the day's prizes are drawn again, unless they were claimed.
  std::vector<RewardInfo> _rewards;
};
