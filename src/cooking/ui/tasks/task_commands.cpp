// Script commands that read the daily tasks and the achievements, for play scripts.

#include "base/format.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/ui/tasks/daily_task_panel.h"
#include "engine/driver/script.h"

namespace {

/// Of the day's tasks as the views list them: how many, and the N-th one's progress, target or kind (its number).
void ExpectTasks(Script& script) {
  const Controller_Task& tasks = *Controller_Task::Instance();
  const std::string what = script.Text(0);
  const std::vector<TaskId> current = tasks.GetCurrentTasks();
  const auto nth = [&](std::string_view prefix) -> TaskId {
    const size_t index = std::stoul(what.substr(prefix.size()));
    return index < current.size() ? current[index] : TaskId::Empty();
  };
  int actual = 0;
  if (what == "open") {
    actual = tasks.IsOpen() ? 1 : 0;
  } else if (what == "count") {
    actual = static_cast<int>(current.size());
  } else if (what == "done") {
    actual = tasks.GetCompletedTaskCount();
  } else if (what.starts_with("progress:")) {
    actual = tasks.GetProgress(nth("progress:"));
  } else if (what.starts_with("target:")) {
    actual = tasks.GetTarget(nth("target:"));
  } else if (what.starts_with("type:")) {
    const auto info = tasks.GetInfo(nth("type:"));
    actual = info ? static_cast<int>(info->Type) : -1;
  } else {
    script.Fail("no such value: " + what);
  }
  if (actual != static_cast<int>(script.Number(1))) script.Fail(Format("{0} is {1}", what, actual));
}

/// An achievement's count to show, or the number of its levels reached.
void ExpectAchievement(Script& script) {
  Controller_Achievements& achievements = *Controller_Achievements::Instance();
  const std::string name = script.Text(0), what = script.Text(1);
  int actual = 0;
  if (what == "progress") {
    actual = achievements.FindProgress(name);
  } else if (what == "level") {
    actual = achievements.FindLevel(name);
  } else {
    script.Fail("no such value: " + what);
  }
  if (actual != static_cast<int>(script.Number(2))) script.Fail(Format("{0} {1} is {2}", name, what, actual));
}

/// Shows the tasks in the other form than the definitions choose, from the next map on.
void TasksForm(Script& script) {
  const std::string form = script.Text(0);
  if (form != "panel" && form != "button") script.Fail("no such form: " + form);
  DailyTaskViews::OverrideButtonForm(form == "button");
}

const ScriptCommand TasksFormCommand{"tasks-form", "panel|button", TasksForm};
const ScriptCommand ExpectTasksCommand{"expect-tasks", "open|count|done|progress:N|target:N|type:N VALUE", ExpectTasks};
const ScriptCommand ExpectAchievementCommand{"expect-achievement", "NAME progress|level VALUE", ExpectAchievement};

}  // namespace
