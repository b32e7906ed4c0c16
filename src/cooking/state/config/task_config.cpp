/*
 * Lists the XML fields of the daily tasks' settings as a tree: `TaskParams` holds the rules, whose
 * levels hold conditions, and the reward levels, which hold rewards with their chances.
 */
#include "cooking/state/config/task_config.h"

void TaskCondition::Describe(Fields& f) {
  f.Record("condition");
  f("start_level", StartLevel).SkipDefault("");
  f("min_count", MinCount);
  f("max_count", MaxCount);
}

void TaskLevel::Describe(Fields& f) {
  f.Record("level");
  f("condition", Conditions);
}

void TaskBlockedRule::Describe(Fields& f) {
  f.Record("blocked_rule");
  f("type", Type);
}

void TaskRule::Describe(Fields& f) {
  // This version is counted apart from that of `task`, which stands at 3; the `IntroducedIn`
  // numbers below refer to this one.
  f.Record("rule", 2);
  f("type", Type);
  f("sub_type", SubType);
  f("weight", Weight);
  f("forced", Forced);
  f("max_repeats", MaxRepeats);
  f("min_interval", MinInterval);
  f("min_required_time", MinRequiredTime).IntroducedIn(2);
  f("level", Levels);
  f("blocked_rule", BlockedRules).IntroducedIn(2);
}

void TaskReward::Describe(Fields& f) {
  f.Record("reward");
  f("chance", Chance);
  // The reward has no element of its own but shares the one that carries `chance`, hence the empty
  // name.
  f("", Reward).StoredInParent();
}

void TaskRewardLevel::Describe(Fields& f) {
  f.Record("level");
  f("reward", Rewards);
}

void TaskParams::Describe(Fields& f) {
  f.Record("task", 3);
  f("max_tasks", MaxTasks);
  f("first_task_target", FirstTaskTarget);
  f("unlock_level", UnlockLevel);
  f("daily_task_button", IsButton_Daily_Task).IntroducedIn(2);
  f("random_city_chance", RandomCityChance).IntroducedIn(3);
  f("rule", Rules).In("rules");
  // Inside `rewards` a `level` is a `TaskRewardLevel`, but inside a `rule` it is a `TaskLevel`.
  f("level", RewardLevels).In("rewards");
}
