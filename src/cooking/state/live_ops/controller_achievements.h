#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/achievement_type.h"
#include "ids/reward_info.h"

struct AchievementInfo;
struct AchievementLevel;
struct LevelStats;
class LevelId;
struct Level_End;
struct Map_Open;
struct Progress_SubLevelChanged;
struct Task_Complete;
struct Upgrade_Complete;

namespace Achievements {

struct State_Achievement_Level {
  int Value = 0;
  /// Its notice was shown.
  bool Shown = false;
  bool Rewarded = false;
};

struct State_Achievement {
  std::string Name;
  /// One for each level of the definition reached so far, and the one under way.
  std::vector<State_Achievement_Level> Levels;
  /// The day of the last daily count; 0 for never.
  int LastDay = 0;
};

struct State {
  /// In the order they were made.
  std::vector<State_Achievement> Records;
  /// Not saved.
  int CurrentDay = 0;
  bool IsWindowOpened = false;
};

}  // namespace Achievements

/// The player's achievements: configured goals of a kind, each a list of levels with a target and a reward. Counts
/// add up over the levels but for `LevelTier`, whose levels are the tiers of a town's levels, counted apart.
class Controller_Achievements final : public Controller_State<Controller_Achievements> {
 public:
  using Controller_State::Controller_State;

  void Init() override;

  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;
  void Update() override;

  bool IsWindowOpened() const { return _state.IsWindowOpened; }
  void SetIsWindowOpened(bool opened);
  bool HasNewAchievements() { return !FindNewAchievementName().empty(); }
  /// The first with a level reached whose notice was not shown.
  std::string FindNewAchievementName();
  void UpdateShownLevel(const std::string& name);
  bool HasUnrewardedAchievements() { return !FindUnrewardedAchievementName().empty(); }
  std::string FindUnrewardedAchievementName();
  int FindUnrewardedAchievementCount();
  bool IsRewarded(const std::string& name);
  int FindProgress(const std::string& name);
  int FindMaxProgress(const std::string& name, int level) const;
  int FindMaxProgress(const std::string& name) { return FindMaxProgress(name, FindLevel(name)); }
  int FindCurrentLevel(const std::string& name);
  int FindCurrentUnrewardedLevel(const std::string& name) { return FindLevel(name); }
  bool IsFullCompleted(const std::string& name) { return FindLevel(name) == FindMaxLevel(name); }
  /// The reward to collect now: the next level's in order, once reached.
  std::optional<RewardInfo> FindReward(const std::string& name);
  std::optional<RewardInfo> FindReward(const std::string& name, int level) const;
  void ApplyReward(const std::string& name);
  void Progress(const std::string& name, int step);
  void Clear();
  void ResetCityProgress(const std::string& cityName);

  const AchievementInfo* FindInfo(const std::string& name) const;
  bool HasInfo(const std::string& name) const { return FindInfo(name); }
  int FindMaxLevel(const std::string& name) const;
  /// Made on first use for a configured name; null for another.
  Achievements::State_Achievement* FindState(const std::string& name);
  /// The number of levels reached, in order.
  int FindLevel(const std::string& name);
  int FindLastRewardedLevel(const std::string& name);
  std::vector<const AchievementInfo*> FindInfosByType(AchievementType type) const;

 private:
  void ProgressKind(AchievementType type, int step);
  void ProgressAtLevel(const std::string& name, int level, int step);
  void CheckProgress(const std::string& name, int previous);
  void ResetProgress(const std::string& name);
  bool EnsureLevelExcess(const std::string& name);
  void RunDailyBookkeeping();
  void DailyAccumulation(AchievementType type, bool countNow, bool countOnFirstDay, bool countOnNextDay);
  void DailyReset(AchievementType type);
  void SetLastDay(Achievements::State_Achievement& record, int today);
  int Today() const;
  bool IsTimeAvailable() const;
  void ApplyCombos(const LevelStats& stats);
  void ApplyBoosters(AchievementType type, const LevelStats& stats);
  void ApplyFoods(const LevelStats& stats, const LevelId& levelId);
  void ApplyWinRows(const LevelStats& stats, bool win);

  void OnMapOpen(const Map_Open&);
  void OnLevelEnd(const Level_End& e);
  void OnSubLevelChanged(const Progress_SubLevelChanged& e);
  void OnUpgradeComplete(const Upgrade_Complete& e);
  void OnTaskComplete(const Task_Complete&);

  Achievements::State _state;
};
