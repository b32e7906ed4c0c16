#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/object.h"
#include "cooking/state/config/task_info.h"
#include "ids/task_id.h"

class Level;
struct TaskCondition;
struct TaskParams;
struct TaskRule;
namespace DailyTasks {
struct State;
struct TaskState;
}  // namespace DailyTasks

/// Makes the content of daily tasks: a rule by weight among those that can be offered now, its target, town,
/// customer or food, and the reward of the task's position in the day's set.
class Generator_Task {
 public:
  explicit Generator_Task(DailyTasks::State& state) : _state(state) {}

  /// Null when no rule can be offered, or the rule drawn makes nothing.
  std::shared_ptr<DailyTasks::TaskState> CreateState(int level);
  TaskId GetNewId(int level);
  RewardInfo CreateRewardInfo(int level);
  std::vector<const TaskRule*> GetAvailableRules(int level) const;
  std::shared_ptr<TaskInfo> CreateTaskInfo(const std::vector<const TaskRule*>& rules, int level);
  std::shared_ptr<TaskInfo> GenTaskInfoForRule(const TaskRule* rule, int level, const std::string& param);
  void ChangeTaskType(DailyTasks::TaskState& task);
  void ReplaceTask(DailyTasks::TaskState& task, const TaskRule& rule, const std::string& param);
  /// The choices of town or region that a rule of that kind can be made with.
  std::vector<std::string> GetTaskParams(TaskInfo::Types type, const std::string& subType) const;

  std::vector<std::string> GetAvailableCities() const;
  std::vector<RegionId> GetAvailableRegions(const std::string& city) const;
  std::string GetRandCityName();
  RegionId GetRandRegionId();
  std::string GetRandVisitorName(const std::string& city, int region);
  std::string SelectRandomFood(const RegionId& region);
  /// The map's playable levels with a tier already won: the ones that pay chest tickets.
  static std::vector<Ref<Level>> TicketLevels();
  /// The levels still to win of the event maps that run at least that many hours more.
  static int EventLevelsToWin(int minHours);
  /// The map character who hands the task over.
  int GetNpcIndex() { return RandomInt(0, 2); }

  const TaskCondition* GetCurLevelCondition(int level, const TaskRule& rule) const;
  bool IsRuleAvailable(int level, const TaskRule& rule) const;
  /// By weight; null when the draw lands past the end.
  const TaskRule* GetRandomRule(const std::vector<const TaskRule*>& rules);

  /// The tasks' own draws, apart from the kitchens' so that a seeded game keeps its course.
  void Seed(uint32_t seed) { _random.seed(seed); }

 private:
  const TaskParams* Params() const;
  std::vector<const TaskRule*> GetSelectableRules(const std::vector<const TaskRule*>& rules) const;
  const DailyTasks::TaskState* GetLatestTask(TaskInfo::Types type) const;
  int GetTaskCountByType(TaskInfo::Types type) const;
  bool IsRewardAvailable(const RewardInfo& reward) const;
  int NextId() const;
  /// In [min, max], both included.
  int RandomInt(int min, int max);
  float Random01();

  DailyTasks::State& _state;
  std::mt19937 _random{0x7a5c};
};
