#pragma once

#include <string>
#include <vector>

#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/task_id.h"

class Button;
class DishMaker;
class Image;
class IRewardComponent;
class Slider;
class Text;
struct TaskInfo;
struct Settings_LanguageChange;
struct Task_TimerChange;

/// The task icons, one template image for each kind of task.
class Settings_Daily_Task_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Chooses the row's icon for its task.
  void SetupImage(class Item_Daily_Task& item) const;

  Ref<Image> LikeTarget, VisitorTarget, WinStreakTarget, CommonVisitorTarget, FacebookTarget, LevelTarget,
      BattlePassTarget, ChefCardTarget, ClanHelpTarget, ClanJoinTarget, EventLevelTarget, ChestTicketTarget;

 private:
  void SelectFood(Item_Daily_Task& item, const RegionId& region, const std::string& food) const;
};

/// Draws a task's food, or the dish that it names, from the task's bundle; false when neither is there, which the
/// caller logs as its own.
bool DrawTaskFood(DishMaker& maker, const RegionId& region, const std::string& food);

/// The time left in the tasks' day, rewritten once a minute.
class Timer_Daily_Task final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> Timer;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTimerChange(const Task_TimerChange&);
  void OnLanguageChange(const Settings_LanguageChange&) { _lastMinutes = -1; }

  int _lastMinutes = -1;
  bool _followsLanguage = false;
};

/// What holds the task rows: the lobby's popup or the map's window. It decides where a tap leads.
class Daily_Task_Host {
 public:
  virtual ~Daily_Task_Host() = default;
  /// Before a row leads the player to a level.
  virtual void HideForGoTo(const TaskId& task) = 0;
  /// The row's reward, to be granted with `grant` and shown.
  virtual void Collect(const RewardInfo& reward, Action<> grant) = 0;
};

/// One task of the day: its icon, what it asks, its progress and reward, and the buttons to play for it or collect.
class Item_Daily_Task final : public Component, public IObtainRewardItem {
 public:
  static constexpr const char* TaskTypeLocaleId = "MapUI.TaskUI.Task.";

  void Describe(Fields& f) override;
  void Inject(Container&) override;

  void Show(const TaskId& id);
  void SetHost(Daily_Task_Host* host) { _host = host; }
  const TaskId& GetTaskId() const { return _taskId; }
  const std::shared_ptr<TaskInfo>& GetTaskInfo() const { return _taskInfo; }
  /// What the row's description says for a task.
  static std::string DescriptionOf(const TaskInfo& info);

  Ref<RewardItem> GetRewardItem(std::string_view kind) const override;
  Ref<RewardItem> GetFirstAvailableRewardItem() const override;
  Ref<RewardItem> GetLastAvailableRewardItem() const override;

  Ref<Settings_Daily_Task_Window> Settings;
  Ref<Image> Icon;
  Ref<Text> Description, CurrentProgressCounter;
  Ref<Button> GoToButton, GetRewardButton;
  Ref<SceneObject> CheckMark, DailyTask;
  Ref<DishMaker> FoodDish;
  std::vector<Ref<RewardItem>> RewardItemsPool;
  Ref<Slider> Slider;
  /// Behind the testers' gate, a tap on the current task completes it.
  Ref<Button> TestersComplete;

 private:
  void SetupProgress();
  void SetupRewards();
  void OnGetReward();
  void OnGoTo();
  void OnTestersComplete();

  TaskId _taskId;
  std::shared_ptr<TaskInfo> _taskInfo;
  RewardInfo _reward;
  std::vector<Ref<RewardItem>> _rewardItems;
  Daily_Task_Host* _host = nullptr;
};

/// Fills the rows with the day's tasks in order, and hides those left over.
void ShowDailyTaskRows(const std::vector<Ref<Item_Daily_Task>>& rows, Daily_Task_Host& host);

/// The map's entry to the tasks: the day's timer, and a mark while a reward waits.
class Button_Daily_Task final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> TimerText;
  Ref<Button> Button;
  Ref<SceneObject> TakeRewardMark;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTaskOpen();
  void OnTimerChange(const Task_TimerChange& e);
  void UpdateMark();
  void OnClick();
};

/// On a map, the day's tasks in a cooking window: the lobby's own popup is not there.
class Window_Daily_Task final : public Window_Base, public Daily_Task_Host {
 public:
  static void Open();

  void Describe(Fields& f) override;
  void Show();

  void HideForGoTo(const TaskId& task) override;
  void Collect(const RewardInfo& reward, Action<> grant) override;

  std::vector<Ref<Item_Daily_Task>> Items;
  Ref<SceneObject> TasksRoot, CompletedRoot;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh() { Show(); }
};
