/*
 * Deals a set of daily tasks per calendar day, moves them forward from game events and pays for
 * them once. A level win opens the feature when the player is far enough; from then on Update
 * watches the day timer and UpdateTasks fails overdue tasks, deals new ones and starts fetching
 * content for the next one. Progress arrives through the listeners and ApplyFinishLevel, and
 * ApplyReward closes a done task. Everything works on the one task list in `_state`, where a
 * task's stage is not stored but read from its progress and flags. Init has to come before
 * PostLoad, which can already reach the generator and the loader.
 */
#include "cooking/state/live_ops/controller_task.h"

#include <algorithm>

#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_social.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/clan_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/social_events.h"
#include "events/task_events.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Task);

namespace {

using Types = TaskInfo::Types;

// Accepts what TaskState::Save writes, whole seconds since 1970, as well as dates written as text.
// "86400" has no dash and becomes 2 January 1970; "2024-03-05" has dashes and goes to the
// patterns. Empty or unreadable text gives MinValue, a day so far back that it can't hold the
// current day in CanAddTask.
DateTime ReadDate(XmlNode node) {
  const std::string text = node.GetAttrValue("date", "");
  if (text.empty()) return DateTime::MinValue();
  if (text.find('-') == std::string::npos) {
    int64_t seconds = 0;
    if (node.TryGetAttrValue("date", seconds)) return DateTime::FromUnixSeconds(seconds);
  }
  for (const char* pattern : {"yyyy-MM-dd HH-mm", "yyyy-MM-dd"}) {
    if (const auto date = DateTime::TryParseExact(text, pattern)) return *date;
  }
  return DateTime::MinValue();
}

}  // namespace

void DailyTasks::TaskState::Load(XmlNode node) {
  Id.Load(node);
  const std::string type = node.GetAttrValue("type", "");
  // Without a saved type the task gets no Info. The predicates below test HasInfo before they ask
  // for the target, so such an entry counts neither as in progress nor as done.
  Info = type.empty() ? nullptr : TaskInfo::CreateFromXmlNode(node, nullptr);
  Progress = node.GetAttrValue("progress", 0);
  Ready = node.GetAttrValue("ready", false);
  Rewarded = node.GetAttrValue("rewarded", false);
  Failed = node.GetAttrValue("failed", false);
  StartDate = ReadDate(node);
}

void DailyTasks::TaskState::Save(XmlNode node) const {
  Id.Save(node);
  if (Info) Info->Save(node);
  node.AddAttrValue("progress", Progress);
  node.AddAttrValue("ready", Ready);
  node.AddAttrValue("rewarded", Rewarded);
  node.AddAttrValue("failed", Failed);
  // The division drops any part of a second. StartDate is normally the start of a day, so nothing
  // that the day checks use is lost.
  node.AddAttrValue("date", (StartDate - DateTime::UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond);
}

void Controller_Task::Init() {
  _generator = std::make_unique<Generator_Task>(_state);
  _loader = MakeRef<Loader_Task_Content>();
  Listen(&Controller_Task::OnLoggedInChange);
  Listen(&Controller_Task::OnMapOpen);
  Listen(&Controller_Task::OnLevelWin);
  Listen(&Controller_Task::OnBattlePassProgress);
  Listen(&Controller_Task::OnIngredientCountChanged);
  Listen(&Controller_Task::OnSendHelp);
  Listen(&Controller_Task::OnClanJoin);
  Listen(&Controller_Task::OnClanCreate);
  Listen(&Controller_Task::OnAddTicket);
}

// Both lists are emptied first, so loading replaces the state and doesn't add to it. The day timer
// and the readiness flags are not read here: PostLoad and OnReady set them up again.
void Controller_Task::Load(XmlNode node) {
  _state.Open = node.GetAttrValue("open", false);
  _state.Tasks.clear();
  for (const XmlNode child : node.Children("task")) {
    auto task = std::make_shared<DailyTasks::TaskState>();
    task->Load(child);
    _state.Tasks.push_back(std::move(task));
  }
  // The last known counts are kept between sessions, since OnIngredientCountChanged measures a
  // gain against them. Without them the whole stock would count as fresh progress after a restart.
  _state.IngredientCounts.clear();
  for (const XmlNode child : node.Children("ingredient"))
    _state.IngredientCounts[child.GetAttrValue("name", "")] = child.GetAttrValue("count", 0);
}

void Controller_Task::Save(XmlNode node) {
  node.AddAttrValue("open", _state.Open);
  for (const auto& task : _state.Tasks) task->Save(node.AddChild("task"));
  for (const auto& [name, count] : _state.IngredientCounts) {
    const XmlNode child = node.AddChild("ingredient");
    child.AddAttrValue("name", name);
    child.AddAttrValue("count", count);
  }
}

void Controller_Task::PostLoad() {
  // The timer comes first because it isn't part of the save; the list is then refreshed for the
  // current day.
  SetupTimer();
  TryForceUpdateTasks();
}

// Properties

int Controller_Task::UnlockLevelGlobalIndex() const {
  const auto* params = Controller_Defs::Instance()->TaskParams();
  return params ? params->UnlockLevel : 0;
}

bool Controller_Task::IsUnlocked() const {
  const auto& progress = Controller_Progress::Instance();
  // The params are tested here as well, because UnlockLevelGlobalIndex gives 0 without them and
  // would let every player through.
  return Controller_Defs::Instance()->TaskParams() && progress &&
         progress->UnlockedMaxLevelId().GlobalIndex() >= UnlockLevelGlobalIndex();
}

int Controller_Task::FirstTaskTarget() const {
  const auto* params = Controller_Defs::Instance()->TaskParams();
  return params ? params->FirstTaskTarget : 0;
}

int Controller_Task::MaxTasks() const {
  const auto* params = Controller_Defs::Instance()->TaskParams();
  // Without params the limit is 0: FillTasks then deals nothing, and an open feature counts as
  // completed, as 0 >= 0.
  return params ? params->MaxTasks : 0;
}

DateTime Controller_Task::CurrentTime() const { return OffTimer::CurrentTimeZoneTime(); }

bool Controller_Task::IsConsistTime() const {
  const auto& time = Controller_Time::Instance();
  return time && time->IsAvailable();
}

// Predicates

DailyTasks::TaskState* Controller_Task::Find(const TaskId& id) const {
  // An empty id finds nothing, even if an entry with an empty id is in the list. The pointer
  // returned belongs to the list and must not be kept beyond a call that erases or clears tasks.
  if (id.IsEmpty()) return nullptr;
  const auto found = std::ranges::find_if(_state.Tasks, [&](const auto& task) { return task->Id == id; });
  return found != _state.Tasks.end() ? found->get() : nullptr;
}

// One of four stages that exclude each other. With a target of 5, a ready task at 4 is in progress
// and at 5 is done; before Ready is set it still waits; after the claim it is rewarded. A failed
// task is in none of them.
bool Controller_Task::IsInProgress(const DailyTasks::TaskState& task) const {
  return task.HasInfo() && task.Progress < task.Target() && task.Ready && !task.Rewarded && !task.Failed;
}

bool Controller_Task::IsDoneNotRewarded(const DailyTasks::TaskState& task) const {
  return task.HasInfo() && task.Ready && task.Progress >= task.Target() && !task.Rewarded && !task.Failed;
}

bool Controller_Task::IsCurrentNonReady(const DailyTasks::TaskState& task) const {
  return task.HasInfo() && task.Progress < task.Target() && !task.Ready && !task.Rewarded && !task.Failed;
}

// A claimed task stays visible through this stage until its day ends, and drops out at DayEnd
// exactly.
bool Controller_Task::IsRewardedDayNotSpent(const DailyTasks::TaskState& task) const {
  return task.HasInfo() && task.Ready && task.Progress >= task.Target() && CurrentTime() < task.DayEnd() &&
         task.Rewarded && !task.Failed;
}

// Picks the lowest level, whatever the order in the list: with levels 2, 0 and 1 in progress it
// returns level 0. On equal levels the earlier entry wins.
TaskId Controller_Task::GetCurrentTask() const {
  const DailyTasks::TaskState* best = nullptr;
  for (const auto& task : _state.Tasks) {
    if (IsInProgress(*task) && (!best || task->Id.Level < best->Id.Level)) best = task.get();
  }
  return best ? best->Id : TaskId::Empty();
}

// Takes the first done task in list order, unlike GetCurrentTask, which compares levels.
TaskId Controller_Task::GetDoneTask() const {
  for (const auto& task : _state.Tasks) {
    if (IsDoneNotRewarded(*task)) return task->Id;
  }
  return TaskId::Empty();
}

std::vector<TaskId> Controller_Task::GetCurrentTasks() const {
  std::vector<TaskId> ids;
  for (const auto& task : _state.Tasks) {
    if (IsInProgress(*task) || IsDoneNotRewarded(*task) || IsRewardedDayNotSpent(*task)) ids.push_back(task->Id);
  }
  return ids;
}

std::vector<DailyTasks::TaskState*> Controller_Task::TasksInProgress() const {
  std::vector<DailyTasks::TaskState*> tasks;
  for (const TaskId& id : GetCurrentTasks()) {
    DailyTasks::TaskState* task = Find(id);
    // Done and rewarded tasks have reached their target, so this test leaves just those that can
    // still gain progress.
    if (task && task->HasInfo() && task->Progress < task->Target()) tasks.push_back(task);
  }
  return tasks;
}

int Controller_Task::GetProgress(const TaskId& id) const {
  const auto* task = Find(id);
  // -1 tells an unknown task from one that has not been started, which gives 0.
  return task ? task->Progress : -1;
}

int Controller_Task::GetTarget(const TaskId& id) const {
  const auto* task = Find(id);
  return task && task->HasInfo() ? task->Target() : -1;
}

std::shared_ptr<TaskInfo> Controller_Task::GetInfo(const TaskId& id) const {
  const auto* task = Find(id);
  return task ? task->Info : nullptr;
}

bool Controller_Task::IsInProgressTask(const TaskId& id) const {
  const auto* task = Find(id);
  return task && IsInProgress(*task);
}

bool Controller_Task::IsDoneAndNotRewardedTask(const TaskId& id) const {
  const auto* task = Find(id);
  return task && IsDoneNotRewarded(*task);
}

bool Controller_Task::IsRewardedAndNotTimeSpend(const TaskId& id) const {
  const auto* task = Find(id);
  return task && IsRewardedDayNotSpent(*task);
}

// A finished task outlives its day, because CheckState fails only those below their target. This
// tells such a late claim from one made on the day itself.
bool Controller_Task::IsDoneAndNotRewardedAndTimeSpendTask(const TaskId& id) const {
  const auto* task = Find(id);
  return task && IsDoneNotRewarded(*task) && CurrentTime() > task->DayEnd();
}

bool Controller_Task::IsAllTaskCompleted() const { return _state.Open && GetCompletedTaskCount() >= MaxTasks(); }

int Controller_Task::GetCompletedTaskCount() const {
  if (!_state.Open) return 0;
  const DateTime now = CurrentTime();
  return static_cast<int>(std::ranges::count_if(_state.Tasks, [&](const auto& task) {
    // Failed is tested separately since CheckState also sets Rewarded on a failed task, and that
    // one must not count as completed. Tasks of earlier days drop out through DayEnd.
    return task->Id.IsExists() && now < task->DayEnd() && !task->Failed && task->Rewarded;
  }));
}

std::string Controller_Task::GetTaskCity(const TaskId& id) const {
  const auto info = GetInfo(id);
  if (const auto* level = dynamic_cast<const LevelTaskInfo*>(info.get()))
    return level->GetGenType() == LevelTaskInfo::LevelTypes::City ? level->CityName : std::string();
  if (const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(info.get()))
    return visitor->GetGenType() == VisitorTaskInfo::VisitorTypes::CityVisitor ? visitor->CityName : std::string();
  return {};
}

RegionId Controller_Task::GetTaskRegion(const TaskId& id) const {
  const auto info = GetInfo(id);
  const auto* food = dynamic_cast<const FoodTaskInfo*>(info.get());
  return food ? food->RegionId : RegionId::Empty();
}

// Suggests a level where the task can be advanced. Pass and ticket tasks aren't bound to a place,
// so they take the candidate nearest to the camera; a food task takes the first level of its
// region that has step progress or can be replayed. Other types give an empty id.
LevelId Controller_Task::GetTaskLevel(const TaskId& id) const {
  const auto info = GetInfo(id);
  if (info && (info->Type == Types::BattlePass || info->Type == Types::ChestTicket)) {
    std::vector<Ref<Level>> playable, replayable;
    if (info->Type == Types::ChestTicket)
      playable = Generator_Task::TicketLevels();
    else
      Level::FindAccessibleLevels(playable, replayable);
    const Ref<Level> nearest = Level::GetNearestLevel({Map_Centering::GetCameraPosition(), 0, 0}, playable);
    return nearest ? nearest->GetLevelId() : LevelId::Empty();
  }
  const auto* food = dynamic_cast<const FoodTaskInfo*>(info.get());
  if (!food) return LevelId::Empty();
  const RegionInfo* region = Controller_City::Instance()->GetRegion(food->RegionId);
  if (!region) return LevelId::Empty();
  const auto& progress = Controller_Progress::Instance();
  const auto& replay = Controller_Replay::Instance();
  for (const LevelInfo& level : region->Levels) {
    if (progress->HasStepProgressForLevel(level.Id) || (replay && replay->IsReplayableLevel(level.Id))) return level.Id;
  }
  return LevelId::Empty();
}

RewardInfo Controller_Task::GenReward(const TaskId& id) {
  const auto* task = Find(id);
  // The reward follows from the task's level alone, not from its type or target. An unknown id
  // gives an empty reward.
  return task ? _generator->CreateRewardInfo(task->Id.Level) : RewardInfo();
}

std::vector<const TaskRule*> Controller_Task::GetAvailableRules(int level) const {
  return _generator->GetAvailableRules(level);
}

std::map<TaskInfo::Types, std::set<std::string>> Controller_Task::GetAvailableTaskTypes(int level) const {
  std::map<TaskInfo::Types, std::set<std::string>> types;
  for (const TaskRule* rule : GetAvailableRules(level)) {
    // The entry is made before the sub type is looked at, so a type whose rules have no sub type
    // is still listed, with an empty set. Rule types that can't be parsed gather under None.
    auto& subTypes = types[EnumFactory<Types>::Parse(rule->Type, Types::None)];
    if (!rule->SubType.empty()) subTypes.insert(rule->SubType);
  }
  return types;
}

const TaskRule* Controller_Task::GetRule(int level, TaskInfo::Types type, const std::string& subType) const {
  for (const TaskRule* rule : GetAvailableRules(level)) {
    if (EnumFactory<Types>::Parse(rule->Type, Types::None) == type && rule->SubType == subType) return rule;
  }
  return nullptr;
}

std::vector<std::string> Controller_Task::GetTaskParams(TaskInfo::Types type, const std::string& subType,
                                                        int level) const {
  // Params are offered only if a rule for this type and sub type is available at the level, so the
  // list never holds choices that ReplaceTaskWithTypes would turn down for lack of a rule.
  return GetRule(level, type, subType) ? _generator->GetTaskParams(type, subType) : std::vector<std::string>();
}

// The day

void Controller_Task::SetupTimer() {
  // The period runs from the start of the current day to the start of the next, so the timer's
  // tick falls on the change of day in the player's time zone.
  const DateTime day = CurrentDay();
  _state.DayTimer = OffTimer(day, TimeDelta::FromSpan(day.AddDays(1) - day));
  _state.DayTimer.UseTimeZone = true;
}

void Controller_Task::Update() {
  // Both flags are set by OnReady, so this runs once when the time becomes available and then
  // stays quiet until one of them is cleared.
  if (IsConsistTime() && !(_state.IsReady && _state.IsConsist)) OnReady();
  // One tick or several have the same effect: after three days away the tasks are refreshed once,
  // for today, and the skipped days deal nothing.
  if (_state.DayTimer.CheckAndRewind() >= 1) {
    UpdateTasks();
    return;
  }
  if (IsConsistTime()) UpdateTaskReady();
  EventManager::Fire(Task_TimerChange{_state.DayTimer.NextTickDelta()});
}

void Controller_Task::OnReady() {
  _state.IsReady = true;
  _state.IsConsist = IsConsistTime();
  // PostLoad may have set the timer before the time was available, so it is built again from the
  // day known now, and before UpdateTasks works with that day.
  SetupTimer();
  UpdateTasks();
}

void Controller_Task::UpdateTaskReady() {
  // A done task that waits for its claim holds back the next one. After that, one waiting task at
  // most becomes ready per call, in list order; tasks from AddTaskState are ready from the start
  // and are passed over here.
  if (GetDoneTask().IsExists()) return;
  for (const auto& task : _state.Tasks) {
    if (!IsCurrentNonReady(*task)) continue;
    task->Ready = true;
    Owner->Save();
    EventManager::Fire(Task_Appear{task->Id, task->Progress >= task->Target()});
    return;
  }
}

void Controller_Task::UpdateTasks() {
  if (!_state.Open) return;
  // Must come before CanAddTask: an overdue task still counts as in progress until CheckState
  // fails it, and would block the new day's tasks.
  CheckState();
  if (CanAddTask()) {
    // The old tasks are still in the list while the new ones are dealt. Cleaning afterwards can't
    // touch the new ones, since they are neither failed nor rewarded yet.
    FillTasks(0);
    CleanTasks();
  }
  // A task to claim goes before one in progress. With neither, nothing is fetched.
  TaskId fetch = GetDoneTask();
  if (fetch.IsEmpty()) fetch = GetCurrentTask();
  if (fetch.IsExists()) {
    _loader->OnCompleteSetup();
    _loader->TryStartDownloadContentFor(fetch, [] {});
  }
}

void Controller_Task::CheckState() {
  const DateTime now = CurrentTime();
  // Copies, as the events' listeners may read the list.
  const auto tasks = _state.Tasks;
  for (const auto& task : tasks) {
    if (!task->HasInfo() || task->Rewarded) continue;
    if (task->Progress < task->Target() && now > task->DayEnd()) {
      // The copied list holds the same task objects, so the marks reach `_state`. Rewarded is set
      // along with Failed so that the next check skips the task and Task_Fail fires once. A task
      // at 3 of 5 ends here when its day is over; one at 5 of 5 is announced again as done.
      task->Failed = true;
      task->Rewarded = true;
      EventManager::Fire(Task_Fail{task->Id});
    } else {
      EventManager::Fire(Task_Appear{task->Id, task->Progress >= task->Target()});
    }
  }
}

bool Controller_Task::CanAddTask() const {
  // Without an available time the day can't be relied on, so nothing is dealt.
  if (!IsConsistTime() || GetCurrentTask().IsExists()) return false;
  const DateTime day = CurrentDay();
  for (const auto& task : _state.Tasks) {
    if (!task->Id.IsExists()) continue;
    // Days between the task's start and today: a task from yesterday gives -1 and leaves the day
    // free, one from today gives 0 and holds it, even if already claimed. A start two days ahead
    // gives 2, which is logged and holds the day too.
    const double diff = (task->StartDate - day).TotalDays();
    // A task from days ahead means the clock went back: it still holds the day, or turning the clock back and
    // forth would deal fresh tasks.
    if (diff > 1)
      Log::TraceErrorFormat(Tag_Cooking_Log::Task,
                            "Incorrect startDate found: curDay {0}, but start was {1}, diff = {2}", day.ToString(),
                            task->StartDate.ToString(), diff);
    if (diff >= 0) return false;
  }
  return true;
}

void Controller_Task::FillTasks(int startLevel) {
  // The day's draws follow from the day, so that a replayed day deals the same tasks.
  _generator->Seed(static_cast<uint32_t>(CurrentDay().Ticks() / TimeSpan::TicksPerDay) * 31u +
                   static_cast<uint32_t>(startLevel));
  // Levels run from startLevel to MaxTasks - 1: with a limit of 3, a start at 1 deals levels 1 and
  // 2. This doesn't look at tasks already in the list, so the caller must know that the day is
  // free. A level for which the generator gives no task is skipped.
  for (int level = startLevel; level < MaxTasks(); ++level) AddTaskState(_generator->CreateState(level));
}

void Controller_Task::AddTaskState(std::shared_ptr<DailyTasks::TaskState> task) {
  if (!task) return;
  // CanAddTask compares this with the current day, so it must be the day and not the moment of
  // dealing. The save comes before the events, so listeners hear of a task that is already stored.
  task->StartDate = CurrentDay();
  task->Ready = true;
  _state.Tasks.push_back(task);
  Owner->Save();
  EventManager::Fire(Task_Appear{task->Id, false});
  EventManager::Fire(Task_Add{});
}

void Controller_Task::CleanTasks() {
  const auto& clans = Controller_Clans::Instance();
  const auto& social = Controller_Social::Instance();
  std::erase_if(_state.Tasks, [&](const auto& task) {
    // Tasks under way or waiting for their claim stay, so a reward earned yesterday is still there
    // beside today's tasks.
    if (!task->Id.IsExists() || !(task->Failed || task->Rewarded)) return false;
    // Kept as history, for the limits on how often these come back.
    if (task->HasInfo() && task->Info->Type == Types::ClanJoin && !(clans && clans->IsPlayerJoinedAnyClan()))
      return false;
    if (task->HasInfo() && task->Info->Type == Types::FacebookLogin && !(social && social->IsFacebookLogged()))
      return false;
    return true;
  });
}

bool Controller_Task::TryOpen() {
  if (_state.Open || !IsUnlocked()) return false;
  // Set before the first task is added, so the save in AddTaskState already stores the feature as
  // open. The save at the end covers the case where no task was added.
  _state.Open = true;
  AddFirstTask();
  EventManager::Fire(Task_Open{});
  Owner->Save();
  return true;
}

void Controller_Task::AddFirstTask() {
  // Also stops the case without params, where the first target would be 0 and the task would count
  // as done at once.
  if (MaxTasks() < 1) return;
  _generator->Seed(static_cast<uint32_t>(CurrentDay().Ticks() / TimeSpan::TicksPerDay));
  auto task = std::make_shared<DailyTasks::TaskState>();
  task->Id = _generator->GetNewId(0);
  // Level 0 of the very first day is fixed: a level task with its own target from the params. The
  // remaining levels are drawn by FillTasks as on other days, with a seed of their own.
  task->Info = std::make_shared<LevelTaskInfo>(FirstTaskTarget(), "", _generator->GetNpcIndex());
  AddTaskState(task);
  FillTasks(1);
}

void Controller_Task::ForceUpdateTasks() {
  if (IsConsistTime() && _state.Tasks.empty()) UpdateTasks();
}

void Controller_Task::ForceUpdateCurrentTask() {
  // An empty list removes what makes CanAddTask refuse, so today's tasks are dealt afresh. If the
  // feature is closed or the time isn't available, the list stays empty for now.
  _state.Tasks.clear();
  UpdateTasks();
}

void Controller_Task::ForceCompleteCurrentTask() {
  // With nothing in progress the id is empty, Find gives null and no task is touched. A completed
  // task still has to be claimed.
  if (auto* task = Find(GetCurrentTask())) SetTaskProgress(*task, task->Target());
  UpdateTasks();
}

void Controller_Task::ReplaceTaskWithTypes(const TaskId& id, TaskInfo::Types type, const std::string& subType,
                                           const std::string& param) {
  auto* task = Find(id);
  const TaskRule* rule = task ? GetRule(task->Id.Level, type, subType) : nullptr;
  if (!rule || !task->HasInfo()) return;
  _generator->ReplaceTask(*task, *rule, param);
  // The count so far belonged to the former goal and means nothing for the new one.
  task->Progress = 0;
  Owner->Save();
  EventManager::Fire(Task_Appear{task->Id, false});
}

void Controller_Task::TryForceUpdateTasks() {
  // A task in progress, one to claim or a completed day keeps the list as it is. Otherwise the
  // entries left would only hold the day in CanAddTask, so they are cleared before the update.
  if (GetCurrentTask().IsExists() || GetDoneTask().IsExists() || IsAllTaskCompleted()) return;
  _state.Tasks.clear();
  UpdateTasks();
}

void Controller_Task::CheckCurTask() {
  const TaskId current = GetCurrentTask();
  if (current.IsEmpty())
    EventManager::Fire(Task_DayComplete{});
  else
    EventManager::Fire(Task_Appear{current, false});
}

// Progress

void Controller_Task::AddTaskProgress(DailyTasks::TaskState& task, int count) {
  SetTaskProgress(task, task.Progress + count);
}

void Controller_Task::SetTaskProgress(DailyTasks::TaskState& task, int progress) {
  task.Progress = progress;
  // Progress isn't capped: 4 of 5 plus 3 gives 7, hence the >=. Callers that go through
  // TasksInProgress no longer see the task after that, so Task_Complete isn't repeated by later
  // gains.
  if (progress >= task.Target()) EventManager::Fire(Task_Complete{task.Id});
}

void Controller_Task::AddProgressOfType(TaskInfo::Types type, int count) {
  for (DailyTasks::TaskState* task : TasksInProgress()) {
    if (task->Info->Type == type) AddTaskProgress(*task, count);
  }
}

// Applies one finished level to the tasks in progress. Visitor, food and like tasks read their
// gain from the stats and get nothing if stats is null; the others count the win itself.
void Controller_Task::ApplyFinishLevel(const LevelId& levelId, bool win, const LevelStats* stats) {
  if (GetCurrentTask().IsEmpty()) return;
  const auto& replay = Controller_Replay::Instance();
  const bool replayable = replay && replay->IsReplayableLevel(levelId);
  const std::string& city = levelId.RegionId().CityName();
  for (DailyTasks::TaskState* task : TasksInProgress()) {
    const TaskInfo& info = *task->Info;
    if (!win) {
      // A loss matters to the win streak alone, and only on a replayable level: a streak of 3
      // falls to 0 there but stays at 3 after a loss elsewhere. Wins are counted under the same
      // condition.
      if (info.Type == Types::WinStreak && replayable) SetTaskProgress(*task, 0);
      continue;
    }
    switch (info.Type) {
      case Types::Visitor: {
        const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(&info);
        if (!visitor || !stats) break;
        if (visitor->GetGenType() == VisitorTaskInfo::VisitorTypes::Common)
          AddTaskProgress(*task, stats->TotalVisitorCount());
        else if (city == visitor->CityName)
          AddTaskProgress(*task, stats->GetVisitorCount(visitor->VisitorName));
        break;
      }
      case Types::Food: {
        const auto* food = dynamic_cast<const FoodTaskInfo*>(&info);
        // The task's food may be recorded as a food, a dish or an alias, so the three counts are
        // added: 2 + 1 + 0 gives a gain of 3.
        if (food && stats)
          AddTaskProgress(*task, stats->GetFoodCount(food->Food) + stats->GetDishCount(food->Food) +
                                     stats->GetAliasCount(food->Food));
        break;
      }
      case Types::Like:
        if (stats) AddTaskProgress(*task, stats->Likes);
        break;
      case Types::Level: {
        const auto* level = dynamic_cast<const LevelTaskInfo*>(&info);
        if (level && (level->GetGenType() == LevelTaskInfo::LevelTypes::Common || city == level->CityName))
          AddTaskProgress(*task, 1);
        break;
      }
      case Types::WinStreak:
        if (replayable) AddTaskProgress(*task, 1);
        break;
      case Types::EventLevel:
        if (levelId.IsCustomLevel()) AddTaskProgress(*task, 1);
        break;
      // The other types don't depend on finished levels; pass, card, clan and ticket tasks advance
      // through AddProgressOfType in the listeners below.
      default: break;
    }
  }
  Owner->Save();
}

void Controller_Task::ApplyReward(const TaskId& id, const RewardInfo& reward) {
  auto* task = Find(id);
  // A second call for the same task finds Rewarded set and stops here, so a repeated tap doesn't
  // pay twice.
  if (!task || !IsDoneNotRewarded(*task)) return;
  {
    // The mark and everything the task pays go in one write: a kill between them would lose the reward or pay it
    // twice.
    Group_Claim claim(Owner);
    task->Rewarded = true;
    // The caller's reward stays unchanged; the tickets are added to the copy, and the same copy is
    // then paid out and reported to the statistics.
    RewardInfo copy = reward;
    const int level = task->Id.Level;
    if (const auto& chests = Controller_Chests::Instance())
      chests->CombineWithDefaultTickets(copy, Chests::ScoringEventType::DailyTask, level, false);
    // The ingredients travel in the reward for the windows; the card takes them by itself.
    if (const auto& chef = Controller_Chef_Card::Instance()) {
      const auto* source = Controller_Chef_Card::GetScoringEvent(ChefCard::ScoringEventType::DailyTask);
      chef->AddDailyTaskReward(chef->GetEventRewardOnStep(std::to_string(level), ChefCard::ScoringEventType::DailyTask,
                                                          source->RewardIndexByEventRewardLevel(level)));
    }
    Controller_Progress::Instance()->ApplyReward(copy, 0, "DailyTask");
    if (const auto& statistics = Controller_Statistics::Instance()) {
      statistics->TaskReward(copy);
      statistics->DailyTaskWin(*task->Info, level, copy);
    }
  }
  // Fired after the claim's block has closed, so listeners and the saves made by UpdateTasks don't
  // fall inside the grouped write. The list is refreshed before CheckCurTask, which announces the
  // next task or the end of the day from the result.
  EventManager::Fire(Task_RewardGiven{});
  UpdateTasks();
  CheckCurTask();
}

// Events

void Controller_Task::OnLoggedInChange(const Social_LoggedInChange&) {
  const auto& social = Controller_Social::Instance();
  if (!social || !social->IsFacebookLogged()) return;
  for (const auto& task : _state.Tasks) {
    // Goes through the whole list and not just the tasks in progress, so a task that isn't ready
    // yet is completed as well. The progress test keeps a repeated login from completing it again.
    if (!task->HasInfo() || task->Info->Type != Types::FacebookLogin || task->Progress >= 1 || task->Failed) continue;
    SetTaskProgress(*task, 1);
    EventManager::Fire(Task_Appear{task->Id, true});
  }
}

void Controller_Task::OnMapOpen(const Map_Open&) {
  const auto& content = Controller_Custom_Content::Instance();
  // City visitor tasks name particular visitors, so they are exchanged when custom visitors take
  // the place of the default ones.
  if (content && content->IsCustomVisitorsOverrideDefault()) ReplaceCityVisitorTasks();
}

void Controller_Task::ReplaceCityVisitorTasks() {
  for (const auto& task : _state.Tasks) {
    const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(task->Info.get());
    // A done task keeps what it earned: only those still under way change.
    if (visitor && visitor->GetGenType() == VisitorTaskInfo::VisitorTypes::CityVisitor && IsInProgress(*task))
      ReplaceTaskWithNext(*task);
  }
}

void Controller_Task::ReplaceTaskWithNext(DailyTasks::TaskState& task) {
  _generator->ChangeTaskType(task);
  task.Progress = 0;
  Owner->Save();
  EventManager::Fire(Task_Appear{task.Id, false});
}

// Tried after every win; TryOpen does nothing while the feature is locked or once it is open.
void Controller_Task::OnLevelWin(const Level_Win&) { TryOpen(); }

void Controller_Task::OnBattlePassProgress(const BattlePass_AddProgress& e) {
  AddProgressOfType(Types::BattlePass, e.Count);
}

void Controller_Task::OnIngredientCountChanged(const ChefCard_IngredientCountChanged& e) {
  // The event carries the count held; only a rise since the last one is progress.
  const auto last = _state.IngredientCounts.find(e.IngredientName);
  const int gained = last == _state.IngredientCounts.end() ? e.Count : e.Count - last->second;
  // Stored on a fall too, and even without a card task. From 4 to 6 gains 2; spending down to 1
  // gains nothing but lowers the base, so a later 3 gains 2 again.
  _state.IngredientCounts[e.IngredientName] = e.Count;
  if (gained > 0) AddProgressOfType(Types::ChefCard, gained);
}

void Controller_Task::OnSendHelp(const Clans_SendHelp&) { AddProgressOfType(Types::ClanHelp, 1); }

void Controller_Task::OnClanJoin(const Clans_Join&) { AddProgressOfType(Types::ClanJoin, 1); }

// Founding a clan completes the join task as well, since the founder is then a member.
void Controller_Task::OnClanCreate(const Clans_Create&) { AddProgressOfType(Types::ClanJoin, 1); }

void Controller_Task::OnAddTicket(const Chests_AddTicket& e) {
  AddProgressOfType(Types::ChestTicket, static_cast<int>(e.Count));
}
