// The lobby's popup of the daily tasks, "DailyTask", and its button in the event column.

#include "base/date_time.h"
#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/tasks/daily_task_views.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/task_events.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_popup.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// May be null while the controller does not exist, so every caller tests the result before using
// it.
Controller_Task* Tasks() { return Controller_Task::Instance().Get(); }

/// Where a task sends the player: a town and its level to play, or nowhere.
struct GoToTarget {
  std::string City;
  // Stays a default id when no level was found; HideForGoTo tests IsExists before it jumps there.
  LevelId Level;
};

// Picks the destination by the task's type. An empty City means there is nowhere to go, while a
// City without a Level still takes the player to that town.
GoToTarget TargetOf(const TaskInfo& info) {
  const auto& cities = Controller_City::Instance();
  // A name the city controller does not know still comes back as the City, only with no level
  // beside it.
  const auto activeIn = [&](const std::string& city) {
    const CityInfo* found = cities->GetCityByName(city);
    const LevelInfo* level = found ? RegionalController::FindActiveLevel(*found) : nullptr;
    return GoToTarget{city, level ? level->Id : LevelId()};
  };
  const std::string last = Controller_Progress::Instance()->GetLastCityName();
  switch (info.Type) {
    case TaskInfo::Types::Visitor: {
      const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(&info);
      if (visitor && !visitor->CityName.empty()) return activeIn(visitor->CityName);
      return {last, cities->GetRecommendationLevelIdByCityName(last)};
    }
    // The level is sought within the task's own region. If that region cannot be found, the city
    // name held in its id is still used, so the player reaches the town without a level.
    case TaskInfo::Types::Food: {
      const auto* food = dynamic_cast<const FoodTaskInfo*>(&info);
      const RegionInfo* region = food ? cities->GetRegion(food->RegionId) : nullptr;
      const LevelInfo* level = region ? RegionalController::FindActiveLevel(*region) : nullptr;
      return {food ? food->RegionId.CityName() : last, level ? level->Id : LevelId()};
    }
    case TaskInfo::Types::Like:
    case TaskInfo::Types::Level:
    case TaskInfo::Types::ChestTicket: return {last, cities->GetRecommendationLevelIdByCityName(last)};
    case TaskInfo::Types::WinStreak: {
      const auto [level, city] = RegionalController::FindAvailableReplayLevel();
      return {city, level ? level->Id : LevelId()};
    }
    // These types leave City empty, so HideForGoTo stops after closing the popup. FacebookLogin
    // never gets this far, as it is sent to the settings first.
    default: return {};
  }
}

}  // namespace

/// The day's tasks, a row each, and the time until the next day's.
class DailyTaskPopup final : public BasePopup, public Daily_Task_Host {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Items", Items);
    f("TasksRoot", TasksRoot);
    f("CompletedRoot", CompletedRoot);
    f("NextTimer_Daily_TaskText", NextTimer_Daily_TaskText);
  }

  // The completed flag and the minute must be set before OnTimerChanged is called by hand, since
  // both decide whether it skips. Resetting the minute to -1 matches no minute of a running timer,
  // so a reopened popup gets its label at once instead of waiting for the next timer event.
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    ShowDailyTaskRows(Items, *this);
    _isCompleted = Tasks() && Tasks()->IsAllTaskCompleted();
    if (CompletedRoot) CompletedRoot->SetActive(_isCompleted);
    _lastMinutes = -1;
    if (Tasks()) OnTimerChanged(Task_TimerChange{Tasks()->DayTimer()});
  }

  // Closes the popup before looking the task up, so a task that is unknown or leads nowhere still
  // ends with the popup gone.
  void HideForGoTo(const TaskId& task) override {
    LobbyClicks::PlaySound();
    HideForce();
    const auto info = Tasks() ? Tasks()->GetInfo(task) : nullptr;
    if (!info) return;
    if (info->Type == TaskInfo::Types::FacebookLogin) {
      UIViewController::ShowView(ViewDB::Settings);
      return;
    }
    const GoToTarget target = TargetOf(*info);
    if (target.City.empty()) return;
    CameraController::MoveToCity(target.City);
    if (const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, target.City)) {
      // Without a level the regional popup simply stays open on the city.
      if (target.Level.IsExists()) popup->Jump(target.Level);
    }
  }

  // The grant runs before the reward view opens, so the reward is already given by the time it is
  // shown. It is called without a test and must therefore hold a callable.
  void Collect(const RewardInfo& reward, Action<> grant) override {
    LobbyClicks::PlaySound();
    // Off the stack at once, so that it does not come back from under the rewards.
    HideForce();
    grant();
    UIViewController::ShowView(ViewDB::CookReward, reward.GetIRewardComponents());
  }

  std::vector<Ref<Item_Daily_Task>> Items;
  Ref<SceneObject> TasksRoot, CompletedRoot;
  Ref<Text> NextTimer_Daily_TaskText;

 private:
  // Timer events arrive only between enable and disable, so this pair must stay matched.
  void OnEnable() override { EventManager::Subscribe(this, &DailyTaskPopup::OnTimerChanged); }
  void OnDisable() override { EventManager::Unsubscribe(this, &DailyTaskPopup::OnTimerChanged); }

  // While tasks remain, each event rewrites the label. Once all are done, it is rewritten only
  // when the minute changes: after 05:12:40 is shown, an event at 05:12:39 is skipped and the one
  // at 05:11:59 is written.
  void OnTimerChanged(const Task_TimerChange& e) {
    const int minutes = static_cast<int>(e.Timer.Span.Minutes());
    // With the day done the seconds matter less than a steady label.
    if (_isCompleted && minutes == _lastMinutes) return;
    _lastMinutes = minutes;
    // Padded, so that the label keeps its width as the seconds run.
    const TimeSpan left = e.Timer.Span;
    // Hours are the total, not the hour of the day, so a span over a day loses nothing: one day, 2
    // hours, 3 minutes and 9 seconds reads 26:03:09.
    if (NextTimer_Daily_TaskText)
      NextTimer_Daily_TaskText->SetText(
          Format("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds()));
  }

  bool _isCompleted = false;
  int _lastMinutes = -1;
};
REGISTER_COMPONENT(DailyTaskPopup);

namespace {

// The button needs the controller, its parameters with the button switched on, and the tasks being
// open; any one missing hides it.
bool IsDailyTaskLive() {
  const auto* tasks = Tasks();
  const auto* params = tasks ? Controller_Defs::Instance()->TaskParams() : nullptr;
  return tasks && params && params->IsButton_Daily_Task && tasks->IsOpen();
}

// A flag rather than a count: several finished tasks still give 1.
int DailyTaskBadge() { return Tasks() && Tasks()->GetDoneTask().IsExists() ? 1 : 0; }

// Worked out afresh on each call as now plus the time left, with no value when there is no
// controller.
std::optional<DateTime> DailyTaskEndsAt() {
  if (!Tasks()) return std::nullopt;
  return Clock::Now() + Tasks()->DayTimer().Span;
}

void OpenDailyTask() {
  LobbyClicks::PlaySound();
  if (auto* tasks = Tasks()) tasks->IsWindowOpened = true;
  UIViewController::ShowView(ViewDB::DailyTask);
}

// The functions are passed as pointers, so building this constant does not touch the task
// controller; it is looked up only when one of them is called.
const EventColumnEntry DailyTaskEntry{
    "DailyTask",
    {.IsLive = &IsDailyTaskLive, .EndsAt = &DailyTaskEndsAt, .Badge = &DailyTaskBadge, .Open = &OpenDailyTask}};

}  // namespace
