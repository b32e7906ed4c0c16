#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/live_ops/generator_task.h"
#include "cooking/state/model/off_timer.h"
#include "ids/level_id.h"
#include "ids/task_id.h"

struct LevelStats;
struct TaskParams;
struct TaskRule;
struct BattlePass_AddProgress;
struct ChefCard_IngredientCountChanged;
struct Chests_AddTicket;
struct Clans_Create;
struct Clans_Join;
struct Clans_SendHelp;
struct Level_Win;
struct Map_Open;
struct Social_LoggedInChange;

namespace DailyTasks {

struct TaskState {
  TaskId Id;
  /// Null for a task whose kind is not known.
  std::shared_ptr<TaskInfo> Info;
  /// May pass the target.
  int Progress = 0;
  bool Ready = false;
  /// Also set for a failed task.
  bool Rewarded = false;
  bool Failed = false;
  /// The midnight of the day it was made.
  DateTime StartDate;

  bool HasInfo() const { return Info != nullptr; }
  int Target() const { return Info ? Info->Target : 0; }
  DateTime DayEnd() const { return StartDate.AddDays(1); }
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

struct State {
  bool Open = false;
  std::vector<std::shared_ptr<TaskState>> Tasks;
  // Not saved.
  bool IsReady = false;
  bool IsConsist = false;
  OffTimer DayTimer;
  /// Saved: the last count of each chef-card ingredient, so that a change adds only what was gained.
  std::map<std::string, int> IngredientCounts;
};

}  // namespace DailyTasks

/// The daily tasks: a fixed number each day, made at once and advanced together, each with a target, a reward and
/// its position in the day's set. A task not done within its day fails; a done one can be collected later.
class Controller_Task final : public Controller_State<Controller_Task> {
 public:
  using Controller_State::Controller_State;

  void Init() override;
  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;
  void Update() override;

  bool IsOpen() const { return _state.Open; }
  int UnlockLevelGlobalIndex() const;
  bool IsUnlocked() const;
  int FirstTaskTarget() const;
  int MaxTasks() const;
  /// The time-zone time of the server when known, else the device's clock.
  DateTime CurrentTime() const;
  DateTime LocalTime() const { return Clock::Now(); }
  DateTime CurrentDay() const { return CurrentTime().Date(); }
  bool IsConsistTime() const;
  /// Until the tasks' next day.
  TimeDelta DayTimer() const { return _state.DayTimer.NextTickDelta(); }
  const std::vector<std::shared_ptr<DailyTasks::TaskState>>& Tasks() const { return _state.Tasks; }
  Loader_Task_Content& Loader_Content() { return *_loader; }
  Generator_Task& Generator() { return *_generator; }

  TaskId GetCurrentTask() const;
  TaskId GetDoneTask() const;
  std::vector<TaskId> GetCurrentTasks() const;
  int GetProgress(const TaskId& id) const;
  int GetTarget(const TaskId& id) const;
  std::shared_ptr<TaskInfo> GetInfo(const TaskId& id) const;
  bool IsInProgressTask(const TaskId& id) const;
  bool IsDoneAndNotRewardedTask(const TaskId& id) const;
  bool IsRewardedAndNotTimeSpend(const TaskId& id) const;
  bool IsDoneAndNotRewardedAndTimeSpendTask(const TaskId& id) const;
  bool IsAllTaskCompleted() const;
  int GetCompletedTaskCount() const;
  std::string GetTaskCity(const TaskId& id) const;
  RegionId GetTaskRegion(const TaskId& id) const;
  std::string GetCurrentTaskCity() const { return GetTaskCity(GetCurrentTask()); }
  RegionId GetCurrentTaskRegion() const { return GetTaskRegion(GetCurrentTask()); }
  /// The level to send the player to for a task; empty when there is none.
  LevelId GetTaskLevel(const TaskId& id) const;
  RewardInfo GenReward(const TaskId& id);
  std::vector<const TaskRule*> GetAvailableRules(int level) const;
  std::map<TaskInfo::Types, std::set<std::string>> GetAvailableTaskTypes(int level) const;
  const TaskRule* GetRule(int level, TaskInfo::Types type, const std::string& subType) const;
  std::vector<std::string> GetTaskParams(TaskInfo::Types type, const std::string& subType, int level) const;

  /// Every finished sub-level, won or lost; the level flow relies on it saving.
  void ApplyFinishLevel(const LevelId& levelId, bool win, const LevelStats* stats);
  /// Gives a done task's reward, as the views showed it.
  void ApplyReward(const TaskId& id, const RewardInfo& reward);
  /// Opens the tasks once they are unlocked.
  bool TryOpen();
  void ForceUpdateTasks();
  void ForceUpdateCurrentTask();
  void ForceCompleteCurrentTask();
  void ReplaceTaskWithTypes(const TaskId& id, TaskInfo::Types type, const std::string& subType,
                            const std::string& param);

  /// While a content pack's customers stand in for the towns' own: customer tasks still under way get new content.
  void ReplaceCityVisitorTasks();

  /// Set when the map's button opens the tasks.
  bool IsWindowOpened = false;

 private:
  DailyTasks::TaskState* Find(const TaskId& id) const;
  bool IsInProgress(const DailyTasks::TaskState& task) const;
  bool IsDoneNotRewarded(const DailyTasks::TaskState& task) const;
  bool IsCurrentNonReady(const DailyTasks::TaskState& task) const;
  bool IsRewardedDayNotSpent(const DailyTasks::TaskState& task) const;
  std::vector<DailyTasks::TaskState*> TasksInProgress() const;

  void SetupTimer();
  void OnReady();
  void UpdateTaskReady();
  void UpdateTasks();
  void CheckState();
  bool CanAddTask() const;
  void FillTasks(int startLevel);
  void AddTaskState(std::shared_ptr<DailyTasks::TaskState> task);
  void CleanTasks();
  void AddFirstTask();
  void TryForceUpdateTasks();
  void CheckCurTask();
  void ReplaceTaskWithNext(DailyTasks::TaskState& task);
  void AddTaskProgress(DailyTasks::TaskState& task, int count);
  void SetTaskProgress(DailyTasks::TaskState& task, int progress);
  void AddProgressOfType(TaskInfo::Types type, int count);

  void OnLoggedInChange(const Social_LoggedInChange&);
  void OnMapOpen(const Map_Open&);
  void OnLevelWin(const Level_Win&);
  void OnBattlePassProgress(const BattlePass_AddProgress& e);
  void OnIngredientCountChanged(const ChefCard_IngredientCountChanged& e);
  void OnSendHelp(const Clans_SendHelp&);
  void OnClanJoin(const Clans_Join&);
  void OnClanCreate(const Clans_Create&);
  void OnAddTicket(const Chests_AddTicket& e);

  DailyTasks::State _state;
  std::unique_ptr<Generator_Task> _generator;
  Ref<Loader_Task_Content> _loader;
};
