#pragma once

#include <string>
#include <vector>

#include "base/fields.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"

/// The target range of a rule once the player's furthest level reaches `StartLevel` (empty: from the start).
struct TaskCondition {
  LevelId StartLevel;
  int MinCount = 0;
  int MaxCount = 0;

  void Describe(Fields& f);
};

/// A rule's conditions at one position of the day's set.
struct TaskLevel {
  std::vector<TaskCondition> Conditions;

  void Describe(Fields& f);
};

/// A kind of task that keeps a rule from being drawn while one of its kind is under way.
struct TaskBlockedRule {
  std::string Type;

  void Describe(Fields& f);
};

/// One kind of task that a day may offer, with its weight and limits.
struct TaskRule {
  /// The text of a `TaskInfo::Types`.
  std::string Type;
  std::string SubType;
  float Weight = 0;
  /// When it can be offered, nothing else is.
  bool Forced = false;
  int MaxRepeats = 0;
  /// In days.
  int MinInterval = 0;
  /// In hours that the feature behind it must still run.
  int MinRequiredTime = 0;
  std::vector<TaskLevel> Levels;
  std::vector<TaskBlockedRule> BlockedRules;

  void Describe(Fields& f);
};

struct TaskReward {
  float Chance = 0;
  RewardInfo Reward;

  void Describe(Fields& f);
};

/// The rewards that a position of the day's set draws from.
struct TaskRewardLevel {
  std::vector<TaskReward> Rewards;

  void Describe(Fields& f);
};

/// The daily tasks.
struct TaskParams {
  int MaxTasks = 0;
  int FirstTaskTarget = 0;
  /// A global level index.
  int UnlockLevel = 0;
  /// A button opens the tasks' popup instead of the map's side panel.
  bool IsButton_Daily_Task = false;
  /// How often a task names another open town than the newest.
  float RandomCityChance = 0;
  std::vector<TaskRule> Rules;
  std::vector<TaskRewardLevel> RewardLevels;

  void Describe(Fields& f);
};
