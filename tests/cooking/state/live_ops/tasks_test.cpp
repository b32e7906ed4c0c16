#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cooking/delivery/loader_content.h"
#include "cooking/map/level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/tasks/daily_task_panel.h"
#include "cooking/ui/tasks/daily_task_views.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/clan_events.h"
#include "events/task_events.h"
#include "framework/config/configs_loader.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"
#include "support/profile_writes.h"
#include "support/xml_samples.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// Open from the start, three a day: the first the fixed run of wins, then two of customers served, as the forced
/// rule sets aside the heavier likes before it. Each place pays its own number of spoons, so that a payment tells
/// which task it came from.
constexpr const char* TaskDefs =
    R"xml(<task cfg_ver="3" max_tasks="3" first_task_target="2" unlock_level="0" daily_task_button="true">
  <rules>
    <rule cfg_ver="2" type="like" weight="5"><level><condition min_count="1" max_count="1"/></level></rule>
    <rule cfg_ver="2" type="visitor" sub_type="common" weight="1" forced="true">
      <level><condition min_count="9" max_count="9"/></level>
      <level><condition min_count="20" max_count="20"/></level>
      <level><condition min_count="30" max_count="30"/></level>
    </rule>
    <rule cfg_ver="2" type="chefcard" weight="1"><level><condition min_count="5" max_count="5"/></level></rule>
  </rules>
  <rewards>
    <level><reward chance="1" real="1"/></level>
    <level><reward chance="1" real="2"/></level>
    <level><reward chance="1" real="3"/></level>
  </rewards>
</task>)xml";

class DailyTasksTest : public CookingTest {
 protected:
  void SetUp() override {
    SetDefsSection("<task ", "</task>", TaskDefs);
    StartCooking();
  }
  static Controller_Task& Tasks() { return *Controller_Task::Instance(); }
  static DailyTasks::TaskState& Task(size_t index) { return *Tasks().Tasks().at(index); }
  static void Win(int visitors = 0) {
    LevelStats stats;
    for (int i = 0; i < visitors; ++i) stats.ApplyVisitor("normal_1");
    Tasks().ApplyFinishLevel(LevelId("NewYork", 0, 1), true, &stats);
  }
  static int Real() { return Controller_Balance::Instance()->GetReal(); }
};

TEST_F(DailyTasksTest, TheReportsQuestTableHoldsEachTierWithItsKindProgressAndGoal) {
  ASSERT_TRUE(Tasks().TryOpen());
  Win(5);
  const std::optional<JsonValue> data = Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Quest);
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["quest"].dump(), R"({"tier1":{"name":"shifts","progress":"1","goal":"2"},)"
                                     R"("tier2":{"name":"serve_all","progress":"5","goal":"20"},)"
                                     R"("tier3":{"name":"serve_all","progress":"5","goal":"30"}})");
}

TEST_F(DailyTasksTest, OpeningMakesTheDaysSetAndEveryTaskUnderWayAdvances) {
  ASSERT_TRUE(Tasks().TryOpen());
  EXPECT_FALSE(Tasks().TryOpen());
  ASSERT_EQ(Tasks().Tasks().size(), 3u);
  const auto* first = dynamic_cast<const LevelTaskInfo*>(Task(0).Info.get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetGenType(), LevelTaskInfo::LevelTypes::Common);
  EXPECT_EQ(first->Target, 2);
  EXPECT_EQ(Task(0).Progress, 0);
  EXPECT_EQ(Task(1).Info->Type, TaskInfo::Types::Visitor);
  EXPECT_EQ(Task(1).Info->Target, 20);
  EXPECT_EQ(Task(2).Info->Target, 30);
  EXPECT_EQ(Tasks().GetCurrentTask(), Task(0).Id);

  Win(7);
  EXPECT_EQ(Task(0).Progress, 1);
  EXPECT_EQ(Task(1).Progress, 7);
  EXPECT_EQ(Task(2).Progress, 7);
  Tasks().ApplyFinishLevel(LevelId("NewYork", 0, 1), false, nullptr);
  EXPECT_EQ(Task(0).Progress, 1);
}

// A run of wins counts replayed levels only; a lost replay starts it again, a lost first play leaves it.
TEST_F(DailyTasksTest, AWinStreakCountsReplaysAndALostReplayStartsItAgain) {
  ASSERT_TRUE(Tasks().TryOpen());
  Task(1).Info = std::make_shared<TaskInfo>(TaskInfo::Types::WinStreak, 5);
  const XmlDocument replays =
      XmlDocument::Parse(R"(<root><city name="Paris"><region index="0" levels="1,"/></city></root>)");
  Controller_Replay::Instance()->Load(replays.Root());
  const LevelId replay("Paris", 0, 1), fresh("Paris", 0, 2);
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(replay));
  ASSERT_FALSE(Controller_Replay::Instance()->IsReplayableLevel(fresh));
  const auto finish = [](const LevelId& level, bool win) {
    LevelStats stats;
    Tasks().ApplyFinishLevel(level, win, &stats);
  };
  finish(replay, true);
  finish(replay, true);
  finish(fresh, true);
  EXPECT_EQ(Task(1).Progress, 2);
  finish(fresh, false);
  EXPECT_EQ(Task(1).Progress, 2);
  finish(replay, false);
  EXPECT_EQ(Task(1).Progress, 0);
}

TEST_F(DailyTasksTest, TheTimerTicksBeforeOpeningAndEachTaskAppearsBeforeItIsAdded) {
  std::vector<std::string> heard;
  int ticks = 0;
  const ListenerToken timer = EventManager::Subscribe<Task_TimerChange>(this, [&](const auto&) { ++ticks; });
  const ListenerToken appear = EventManager::Subscribe<Task_Appear>(
      this, [&](const Task_Appear& e) { heard.push_back(e.Completed ? "appear done" : "appear"); });
  const ListenerToken add = EventManager::Subscribe<Task_Add>(this, [&](const auto&) { heard.push_back("add"); });
  const ListenerToken open = EventManager::Subscribe<Task_Open>(this, [&](const auto&) { heard.push_back("open"); });

  RunFrames(2);
  EXPECT_EQ(ticks, 2) << "the map's countdown runs before the tasks open";
  ASSERT_TRUE(Tasks().TryOpen());
  EXPECT_EQ(heard, (std::vector<std::string>{"appear", "add", "appear", "add", "appear", "add", "open"}));

  // The update that turns the day deals the new day and tells no time; the next one does.
  Skip(TimeSpan::FromDays(1));
  ticks = 0;
  RunFrames(1);
  EXPECT_EQ(ticks, 0);
  RunFrames(1);
  EXPECT_EQ(ticks, 1);
  EventManager::Unsubscribe<Task_TimerChange>(timer);
  EventManager::Unsubscribe<Task_Appear>(appear);
  EventManager::Unsubscribe<Task_Add>(add);
  EventManager::Unsubscribe<Task_Open>(open);
}

// A language chosen while the day's timer is out of sight still reaches it: shown again, it writes its time anew.
TEST_F(DailyTasksTest, TheDaysTimerHearsOfALanguageChosenWhileItWasHidden) {
  const Ref<SceneObject> object =
      Spawn(R"(<Object><Timer_Daily_Task Timer="@Label:Text"/><Object name="Label"><Text/></Object></Object>)");
  RunFrames(2);
  const Ref<Text> label = object->GetComponentInChildren<Text>();
  ASSERT_FALSE(label->GetText().empty());
  label->SetText("in the old words");
  object->SetActive(false);
  EventManager::Fire(Settings_LanguageChange{});
  object->SetActive(true);
  RunFrames(2);
  EXPECT_NE(label->GetText(), "in the old words");
}

TEST_F(DailyTasksTest, ADoneTaskPaysOnceAndStaysCollectableOnLaterDays) {
  Tasks().TryOpen();
  Win();
  Win();
  const TaskId done = Tasks().GetDoneTask();
  ASSERT_EQ(done, Task(0).Id);
  const int before = Real();
  Tasks().ApplyReward(done, done.Reward);
  EXPECT_EQ(Real(), before + 1);
  Tasks().ApplyReward(done, done.Reward);
  EXPECT_EQ(Real(), before + 1);
  EXPECT_TRUE(Tasks().IsRewardedAndNotTimeSpend(done));

  // Done on its day and left: the day's pass fails only the tasks below target.
  Win(20);
  const TaskId second = Tasks().GetDoneTask();
  ASSERT_EQ(second, Task(1).Id);
  int failed = 0;
  const int listener = 0;
  EventManager::Subscribe<Task_Fail>(&listener, [&](const Task_Fail&) { ++failed; });
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(Tasks().IsDoneAndNotRewardedTask(second));
  EXPECT_EQ(Tasks().GetCurrentTasks().size(), 4u) << "the old done task and the new day's three";
  Tasks().ApplyReward(second, second.Reward);
  EXPECT_EQ(Real(), before + 3);
  EXPECT_EQ(Tasks().GetCompletedTaskCount(), 0) << "yesterday's task counts for yesterday";
}

TEST_F(DailyTasksTest, AKillAfterAnyWriteOfAClaimLeavesTheTaskPaidOnceOrStillOpen) {
  Tasks().TryOpen();
  Win();
  Win();
  const TaskId done = Tasks().GetDoneTask();
  const int before = Real();
  const std::vector<std::string> states = KillStates([&] { Tasks().ApplyReward(done, done.Reward); });
  ASSERT_EQ(Real(), before + 1);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    if (const TaskId again = Tasks().GetDoneTask(); again.IsExists()) Tasks().ApplyReward(again, again.Reward);
    EXPECT_EQ(Real(), before + 1) << "after write " << k << " of " << states.size() - 1;
    EXPECT_TRUE(Tasks().IsRewardedAndNotTimeSpend(done)) << k;
  }
}

// A clan task that failed outlives its day while the player is in no clan, so that the rules can space it out; the
// day's other ended tasks go as the new day's set comes.
TEST_F(DailyTasksTest, AFailedClanTaskStaysAsHistoryWhileThePlayerIsInNoClan) {
  ASSERT_TRUE(Tasks().TryOpen());
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  auto join = std::make_shared<DailyTasks::TaskState>();
  join->Id.Id = 33;
  join->Info = std::make_shared<TaskInfo>(TaskInfo::Types::ClanJoin, 1);
  join->Ready = true;
  join->StartDate = Tasks().CurrentDay();
  tasks.push_back(join);
  const TaskId first = Task(0).Id;
  int failed = 0;
  const ListenerToken fail = EventManager::Subscribe<Task_Fail>(this, [&](const Task_Fail& e) {
    if (e.Id == join->Id) ++failed;
  });
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EXPECT_TRUE(join->Failed);
  const auto kept = [&](const TaskId& id) {
    return std::ranges::any_of(Tasks().Tasks(), [&](const auto& task) { return task->Id == id; });
  };
  EXPECT_TRUE(kept(join->Id));
  EXPECT_FALSE(kept(first)) << "a failed task of another kind goes";
  // Kept on, it is not failed again by the next day's pass.
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EventManager::Unsubscribe<Task_Fail>(fail);
  EXPECT_EQ(failed, 1);
  TakeErrors();
}

TEST_F(DailyTasksTest, AllCollectedCompletesTheDayUntilMidnight) {
  Tasks().TryOpen();
  int dayComplete = 0;
  const int listener = 0;
  EventManager::Subscribe<Task_DayComplete>(&listener, [&](const Task_DayComplete&) { ++dayComplete; });
  // Each collected while the next is still under way, until the last.
  for (const int visitors : {0, 0, 20, 10}) {
    Win(visitors);
    if (const TaskId done = Tasks().GetDoneTask(); done.IsExists()) Tasks().ApplyReward(done, done.Reward);
  }
  EXPECT_TRUE(Tasks().IsAllTaskCompleted());
  EXPECT_EQ(dayComplete, 1);
  RunFrames(3);
  EXPECT_EQ(Tasks().Tasks().size(), 3u);
  EXPECT_TRUE(Tasks().GetCurrentTask().IsEmpty());
}

TEST_F(DailyTasksTest, AClockTurnedBackDealsNoFreshTasks) {
  Tasks().TryOpen();
  for (const int visitors : {0, 0, 20, 10}) {
    Win(visitors);
    if (const TaskId done = Tasks().GetDoneTask(); done.IsExists()) Tasks().ApplyReward(done, done.Reward);
  }
  ASSERT_TRUE(Tasks().IsAllTaskCompleted());
  TakeErrors();
  int added = 0;
  const ListenerToken token = EventManager::Subscribe<Task_Add>(this, [&](const Task_Add&) { ++added; });

  State().ForceSave();
  RestartCooking(TimeSpan::FromDays(-3));
  RunFrames(3);
  EXPECT_EQ(added, 0);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), testing::MatchesRegex("Task: Incorrect startDate found: curDay [^,]+, but start was "
                                                    "[^,]+, diff = 3"));
  EXPECT_EQ(Tasks().Tasks().size(), 3u) << "the day's collected tasks stand";
  EventManager::Unsubscribe<Task_Add>(token);
}

TEST_F(DailyTasksTest, TheTasksComeBackAfterARestartAndOnesOfNoKnownKindAreNeverUnderWay) {
  Tasks().TryOpen();
  Win(5);
  State().ForceSave();
  RestartCooking();
  ASSERT_TRUE(Tasks().IsOpen());
  ASSERT_EQ(Tasks().Tasks().size(), 3u);
  EXPECT_EQ(Task(1).Progress, 5);
  EXPECT_EQ(Task(0).StartDate, Tasks().CurrentDay());

  // A task of no kind that the game knows loads without content, and is never under way.
  const XmlDocument saved = XmlDocument::Parse(
      R"(<task open="true"><task Id="4" Level="0" target="3"/><task Id="5" Level="1" type="cake_eating" target="3"/></task>)");
  Tasks().Load(saved.Node().SelectFirstNode("task"));
  ASSERT_EQ(Tasks().Tasks().size(), 2u);
  EXPECT_FALSE(Task(0).HasInfo());
  EXPECT_FALSE(Task(1).HasInfo());
  EXPECT_TRUE(Tasks().GetCurrentTasks().empty());
  const auto errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(
      errors, [](const std::string& e) { return e.find("Wrong task type: cake_eating") != std::string::npos; }));
}

// A task's day reads from whole seconds as the clock showed them, or from the older texts with or without the time,
// and writes back as seconds.
TEST_F(DailyTasksTest, ATasksDayReadsFromSecondsOrFromItsOlderTexts) {
  const XmlDocument saved = XmlDocument::Parse(R"(<task open="true">
    <task Id="1" type="like" target="3" date="1799056800"/><task Id="2" type="like" target="3" date="2027-01-04 10-00"/>
    <task Id="3" type="like" target="3" date="2027-01-04"/><task Id="4" type="like" target="3"/></task>)");
  Tasks().Load(saved.Node().SelectFirstNode("task"));
  ASSERT_EQ(Tasks().Tasks().size(), 4u);
  const DateTime days[] = {DateTime(2027, 1, 4, 10), DateTime(2027, 1, 4, 10), DateTime(2027, 1, 4),
                           DateTime::MinValue()};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Task(i).StartDate, days[i]) << i;
  const XmlDocument written = XmlDocument::Parse("<task/>");
  Task(1).Save(written.Node().SelectFirstNode("task"));
  EXPECT_EQ(written.Node().SelectFirstNode("task").GetAttrValue("date", ""), "1799056800");
}

// A restart that finds nothing under way, nothing to collect and the day not complete deals the day afresh, so a
// save of kinds this game does not know leaves no empty day.
TEST_F(DailyTasksTest, ARestartWithNothingUnderWayOrToCollectDealsTheDayAfresh) {
  Tasks().TryOpen();
  for (size_t i = 0; i < Tasks().Tasks().size(); ++i) Task(i).Info.reset();
  State().ForceSave();
  RestartCooking();
  ASSERT_EQ(Tasks().Tasks().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Task(i).HasInfo()) << i;
  EXPECT_TRUE(Tasks().GetCurrentTask().IsExists());
}

namespace {

/// Two a day, each a like or a town's customers, none forced.
constexpr const char* TesterTaskDefs =
    R"xml(<task cfg_ver="3" max_tasks="2" first_task_target="2" unlock_level="0" daily_task_button="true">
  <rules>
    <rule cfg_ver="2" type="like" weight="1">
      <level><condition min_count="4" max_count="4"/></level><level><condition min_count="4" max_count="4"/></level>
    </rule>
    <rule cfg_ver="2" type="visitor" sub_type="city_visitor" weight="1">
      <level><condition min_count="9" max_count="9"/></level><level><condition min_count="9" max_count="9"/></level>
    </rule>
  </rules>
  <rewards><level><reward chance="1" real="1"/></level><level><reward chance="1" real="2"/></level></rewards>
</task>)xml";

class DailyTasksForTestersTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    SetDefsSection("<task ", "</task>", TesterTaskDefs);
    StartCooking();
  }
};

}  // namespace

// The testers' tools list the kinds a place's rules allow, put one of them in a task's stead, with nothing of its
// progress, and deal the whole day anew.
TEST_F(DailyTasksForTestersTest, TheTestersReplaceATaskByAChosenRuleAndDealTheDayAnew) {
  using Types = TaskInfo::Types;
  ASSERT_TRUE(Tasks().TryOpen());
  EXPECT_EQ(Tasks().GetAvailableTaskTypes(0),
            (std::map<Types, std::set<std::string>>{{Types::Visitor, {"city_visitor"}}, {Types::Like, {}}}));
  const struct {
    Types type;
    const char* subType;
    const char* rule;
  } rules[] = {{Types::Visitor, "city_visitor", "visitor"},
               {Types::Like, "", "like"},
               {Types::Visitor, "", nullptr},
               {Types::Like, "city_visitor", nullptr},
               {Types::Food, "", nullptr}};
  for (const auto& [type, subType, rule] : rules) {
    const TaskRule* found = Tasks().GetRule(0, type, subType);
    EXPECT_EQ(found ? std::string_view(found->Type) : std::string_view(), rule ? rule : "")
        << EnumName(type) << " " << subType;
  }
  EXPECT_EQ(Tasks().GetTaskParams(Types::Visitor, "city_visitor", 0), std::vector<std::string>{"NewYork"});
  EXPECT_TRUE(Tasks().GetTaskParams(Types::Like, "", 0).empty());
  EXPECT_TRUE(Tasks().GetTaskParams(Types::Food, "", 0).empty()) << "no rule, no choices";

  Win(5);
  const TaskId id = Task(0).Id;
  const DateTime start = Task(0).StartDate;
  ASSERT_EQ(Task(0).Progress, 1);
  std::vector<std::pair<int, bool>> appeared;
  const ListenerToken appear = EventManager::Subscribe<Task_Appear>(
      this, [&](const Task_Appear& e) { appeared.emplace_back(e.Id.Id, e.Completed); });
  Tasks().ReplaceTaskWithTypes(id, Types::Food, "", "");
  EXPECT_TRUE(appeared.empty()) << "a rule the place lacks changes nothing";
  EXPECT_EQ(Task(0).Info->Type, Types::Level);
  Tasks().ReplaceTaskWithTypes(id, Types::Like, "", "");
  EXPECT_EQ(appeared, (std::vector<std::pair<int, bool>>{{id.Id, false}}));
  EventManager::Unsubscribe<Task_Appear>(appear);
  RestartCooking();
  ASSERT_EQ(Task(0).Id, id);
  EXPECT_EQ(Task(0).Info->Type, Types::Like);
  EXPECT_EQ(Task(0).Info->Target, 4);
  EXPECT_EQ(Task(0).Progress, 0);
  EXPECT_EQ(Task(0).StartDate, start);

  // Dealing anew drops every kept task, even one done and not collected, for a fresh set.
  Task(0).Progress = 4;
  ASSERT_TRUE(Tasks().GetDoneTask().IsExists());
  Tasks().ForceUpdateCurrentTask();
  ASSERT_EQ(Tasks().Tasks().size(), 2u);
  EXPECT_TRUE(Tasks().GetDoneTask().IsEmpty());
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Task(i).Progress, 0) << i;
}

TEST_F(DailyTasksTest, ChefCardCountsAddOnlyWhatWasGained) {
  Tasks().TryOpen();
  auto task = std::make_shared<DailyTasks::TaskState>();
  task->Id.Id = 9;
  task->Info = std::make_shared<TaskInfo>(TaskInfo::Types::ChefCard, 100);
  task->Ready = true;
  task->StartDate = Tasks().CurrentDay();
  const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks()).push_back(task);
  // The count held: 3, written again, 5, lowered by a claim to 1, then 4.
  for (const int count : {3, 3, 5, 1, 4}) EventManager::Fire(ChefCard_IngredientCountChanged{"Flour", count});
  EXPECT_EQ(task->Progress, 3 + 2 + 3);
}

// Each feature's news advances only the tasks of its own kind; tickets count whole.
TEST_F(DailyTasksTest, EachFeaturesNewsAdvancesTheTasksOfItsKind) {
  Tasks().TryOpen();
  using Types = TaskInfo::Types;
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  const auto add = [&](int id, Types type) {
    auto task = std::make_shared<DailyTasks::TaskState>();
    task->Id.Id = id;
    task->Info = std::make_shared<TaskInfo>(type, 100);
    task->Ready = true;
    task->StartDate = Tasks().CurrentDay();
    tasks.push_back(task);
    return task;
  };
  const auto pass = add(31, Types::BattlePass), help = add(32, Types::ClanHelp), join = add(33, Types::ClanJoin),
             tickets = add(34, Types::ChestTicket);
  EventManager::Fire(BattlePass_AddProgress{7});
  EventManager::Fire(Clans_SendHelp{});
  EventManager::Fire(Clans_Join{});
  EventManager::Fire(Clans_Create{});
  EventManager::Fire(Chests_AddTicket{2.7f});
  const struct {
    std::shared_ptr<DailyTasks::TaskState> task;
    int progress;
  } cases[] = {{pass, 7}, {help, 1}, {join, 2}, {tickets, 2}};
  for (const auto& c : cases) EXPECT_EQ(c.task->Progress, c.progress) << c.task->Id.Id;
}

// A won level counts for each kind by its own measure, and a town's task only for a level of that town.
TEST_F(DailyTasksTest, AWonLevelAdvancesEachKindByItsOwnCount) {
  Tasks().TryOpen();
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  const auto add = [&](std::shared_ptr<TaskInfo> info) {
    auto task = std::make_shared<DailyTasks::TaskState>();
    task->Id.Id = 40 + static_cast<int>(tasks.size());
    task->Info = std::move(info);
    task->Ready = true;
    task->StartDate = Tasks().CurrentDay();
    tasks.push_back(task);
    return task;
  };
  const auto food = add(std::make_shared<FoodTaskInfo>(100, RegionId("NewYork", 0), "cake"));
  const auto likes = add(std::make_shared<TaskInfo>(TaskInfo::Types::Like, 100));
  const auto here = add(std::make_shared<LevelTaskInfo>(100, "NewYork"));
  const auto elsewhere = add(std::make_shared<LevelTaskInfo>(100, "Paris"));
  const auto guests = add(std::make_shared<VisitorTaskInfo>(100, "NewYork", "vip"));
  const auto guestsElsewhere = add(std::make_shared<VisitorTaskInfo>(100, "Paris", "vip"));
  const auto event = add(std::make_shared<TaskInfo>(TaskInfo::Types::EventLevel, 100));

  LevelStats stats;
  stats.ApplyFood("cake");
  stats.ApplyDish("cake", "");
  stats.ApplyDish("pie", "cake");
  stats.ApplyLike();
  stats.ApplyLike();
  for (const char* visitor : {"vip", "vip", "normal_1"}) stats.ApplyVisitor(visitor);
  Tasks().ApplyFinishLevel(LevelId("NewYork", 0, 1), true, &stats);
  Tasks().ApplyFinishLevel(LevelId("Paris", 0, 1, LevelType::ExtraMap), true, nullptr);

  const struct {
    std::shared_ptr<DailyTasks::TaskState> task;
    int progress;
  } cases[] = {{food, 3}, {likes, 2}, {here, 1}, {elsewhere, 1}, {guests, 2}, {guestsElsewhere, 0}, {event, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.task->Progress, c.progress) << c.task->Id.Id;
}

TEST_F(DailyTasksTest, ReplacedCustomersChangeOnlyTheCustomerTasksStillUnderWay) {
  Tasks().TryOpen();
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  for (const int progress : {3, 10}) {
    auto task = std::make_shared<DailyTasks::TaskState>();
    task->Id.Id = 20 + progress;
    task->Info = std::make_shared<VisitorTaskInfo>(10, "NewYork", "normal_1");
    task->Progress = progress;
    task->Ready = true;
    task->StartDate = Tasks().CurrentDay();
    tasks.push_back(task);
  }
  Tasks().ReplaceCityVisitorTasks();
  const auto& underWay = *tasks[3];
  const auto& done = *tasks[4];
  EXPECT_EQ(underWay.Progress, 0);
  EXPECT_EQ(done.Progress, 10);
  ASSERT_TRUE(dynamic_cast<const VisitorTaskInfo*>(done.Info.get()));
  EXPECT_EQ(dynamic_cast<const VisitorTaskInfo*>(done.Info.get())->VisitorName, "normal_1");
  EXPECT_TRUE(Tasks().IsDoneAndNotRewardedTask(done.Id));
}

TEST_F(DailyTasksTest, TheGeneratorKeepsToItsRules) {
  Generator_Task& generator = Tasks().Generator();
  // The forced rule alone is offered, whatever the weights.
  const auto rules = generator.GetAvailableRules(0);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules.front()->Type, "visitor");

  // A place past the rule's levels takes the last; of the conditions the last that the player has reached.
  TaskRule rule;
  rule.Levels.resize(2);
  rule.Levels[1].Conditions = {{LevelId("NewYork", 0, 0), 1, 1}, {LevelId("Prague", 0, 0), 2, 2}, {{}, 3, 3}};
  const TaskCondition* condition = generator.GetCurLevelCondition(5, rule);
  ASSERT_TRUE(condition);
  EXPECT_EQ(condition->MinCount, 3);
  rule.Levels[1].Conditions.pop_back();
  EXPECT_EQ(generator.GetCurLevelCondition(5, rule)->MinCount, 1);

  // Ids fill the gap below the others, else follow the largest.
  const struct {
    std::vector<int> kept;
    int next;
  } cases[] = {{{}, 1}, {{2, 3}, 1}, {{1, 3}, 4}};
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  for (const auto& c : cases) {
    tasks.clear();
    for (const int id : c.kept) tasks.push_back(std::make_shared<DailyTasks::TaskState>(DailyTasks::TaskState{{id}}));
    EXPECT_EQ(generator.GetNewId(0).Id, c.next);
  }
}

TEST_F(DailyTasksTest, AKindUnderWayAndTheRulesItBlocksAreLeftOutUnlessNothingElseRemains) {
  Generator_Task& generator = Tasks().Generator();
  generator.Seed(7);
  const auto rule = [](const char* type, std::vector<TaskBlockedRule> blockedBy = {}) {
    return TaskRule{.Type = type, .Weight = 1, .Levels = {{{{{}, 1, 1}}}}, .BlockedRules = std::move(blockedBy)};
  };
  const TaskRule likes = rule("like"), streak = rule("win_streak", {{"like"}});
  TaskRule serve = rule("visitor");
  serve.SubType = "common";
  const std::vector<const TaskRule*> rules{&likes, &streak, &serve};
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  const auto keep = [&](TaskInfo::Types type, bool ready, int progress) {
    tasks.push_back(
        std::make_shared<DailyTasks::TaskState>(DailyTasks::TaskState{.Id = {static_cast<int>(tasks.size()) + 1},
                                                                      .Info = std::make_shared<TaskInfo>(type, 1),
                                                                      .Progress = progress,
                                                                      .Ready = ready}));
  };
  const auto drawn = [&] {
    std::set<TaskInfo::Types> types;
    for (int i = 0; i < 60; ++i) {
      if (const auto info = generator.CreateTaskInfo(rules, 0)) types.insert(info->Type);
    }
    return types;
  };
  using enum TaskInfo::Types;
  const struct {
    std::vector<std::tuple<TaskInfo::Types, bool, int>> kept;
    std::set<TaskInfo::Types> expected;
    const char* why;
  } cases[] = {
      {{}, {Like, WinStreak, Visitor}, "nothing under way"},
      {{{Like, false, 0}}, {Visitor}, "a like task not yet dealt keeps its kind and the streak it blocks out"},
      {{{Like, true, 0}}, {Visitor}, "nor while it runs"},
      {{{Like, true, 1}}, {Like, WinStreak, Visitor}, "a done one blocks nothing"},
      {{{Like, true, 0}, {Visitor, true, 0}}, {Like, WinStreak, Visitor}, "all blocked: all are drawn from"},
  };
  for (const auto& c : cases) {
    tasks.clear();
    for (const auto& [type, ready, progress] : c.kept) keep(type, ready, progress);
    EXPECT_EQ(drawn(), c.expected) << c.why;
  }
}

// A sign-in task comes back only while fewer are kept than its repeats allow, and a week after the last.
TEST_F(DailyTasksTest, ASignInRuleWaitsForItsRepeatsAndItsInterval) {
  TaskRule rule{.Type = "facebook_login", .Weight = 1, .MinInterval = 7, .Levels = {{{{{}, 1, 1}}}}};
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  const struct {
    std::optional<int> keptDaysAgo;
    int maxRepeats;
    bool available;
  } cases[] = {{std::nullopt, 1, true}, {0, 1, false}, {8, 1, false}, {3, 2, false}, {8, 2, true}};
  for (const auto& c : cases) {
    tasks.clear();
    if (c.keptDaysAgo) {
      tasks.push_back(std::make_shared<DailyTasks::TaskState>(
          DailyTasks::TaskState{.Id = {1},
                                .Info = std::make_shared<TaskInfo>(TaskInfo::Types::FacebookLogin, 1),
                                .Failed = true,
                                .StartDate = Tasks().CurrentDay().AddDays(-*c.keptDaysAgo)}));
    }
    rule.MaxRepeats = c.maxRepeats;
    EXPECT_EQ(Tasks().Generator().IsRuleAvailable(0, rule), c.available)
        << c.keptDaysAgo.value_or(-1) << " days ago, " << c.maxRepeats << " repeats";
  }
}

// A food task asks only for what the region's unlocked kits make, a customer task for a kind of its own; each
// leaves out what the kept tasks already ask for, while anything is left.
TEST_F(DailyTasksTest, TheFoodAndCustomerDrawsLeaveOutWhatIsLockedOrAlreadyAskedFor) {
  Generator_Task& generator = Tasks().Generator();
  const RegionId region("NewYork", 0);
  const RegionInfo& info = *Controller_City::Instance()->GetRegion(region);
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  tasks.clear();
  const auto keep = [&](std::shared_ptr<TaskInfo> asked) {
    tasks.push_back(std::make_shared<DailyTasks::TaskState>(
        DailyTasks::TaskState{.Id = {static_cast<int>(tasks.size()) + 1}, .Info = std::move(asked)}));
  };
  const auto foods = [&] {
    std::set<std::string> drawn;
    for (int i = 0; i < 80; ++i) drawn.insert(generator.SelectRandomFood(region));
    return drawn;
  };
  const std::set<std::string> all = foods();
  ASSERT_GT(all.size(), 1u);
  for (const std::string& food : all) {
    const AliasInfo* alias = info.Aliases.Find(food);
    for (const std::string& part : alias ? alias->Foods : std::vector<std::string>{food})
      EXPECT_FALSE(Controller_Upgrades::Instance()->IsKitLocked(region, info.Foods.Find(part)->Kit)) << food;
  }
  ASSERT_TRUE(std::ranges::any_of(info.Foods, [&](const auto& food) {
    return Controller_Upgrades::Instance()->IsKitLocked(region, food.second.Kit);
  })) << "some kit of the region must still be locked";
  for (auto it = all.begin(); it != std::prev(all.end()); ++it) keep(std::make_shared<FoodTaskInfo>(5, region, *it));
  EXPECT_EQ(foods(), std::set<std::string>{*all.rbegin()});
  keep(std::make_shared<FoodTaskInfo>(5, region, *all.rbegin()));
  EXPECT_EQ(foods(), all) << "everything asked for: any again";

  std::vector<std::string> kinds = Controller_Visitor_Library::Instance()->GetVisitorNamesForRegion(region);
  ASSERT_GT(kinds.size(), 1u);
  const std::string last = kinds.back();
  kinds.pop_back();
  for (const std::string& kind : kinds) keep(std::make_shared<VisitorTaskInfo>(5, "NewYork", kind));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(generator.GetRandVisitorName("NewYork", 0), last);
  keep(std::make_shared<VisitorTaskInfo>(5, "NewYork", last));
  EXPECT_EQ(generator.GetRandVisitorName("NewYork", 0), "");
  // No kind left: a town's customer task would wait for a kind no one is, so it is the common one.
  const TaskRule serve{.Type = "visitor", .SubType = "city_visitor", .Weight = 1, .Levels = {{{{{}, 1, 1}}}}};
  const auto made = std::dynamic_pointer_cast<VisitorTaskInfo>(generator.GenTaskInfoForRule(&serve, 0, "NewYork"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetGenType(), VisitorTaskInfo::VisitorTypes::Common);
}

// A task's target lies anywhere in its condition's range, ends included, and its cook is one of three; a reversed
// range is told and gives its low end. A sign-in task always asks for one sign-in. A rule of no known kind is never
// offered, and a customer or level rule of no known sub-kind makes no task.
TEST_F(DailyTasksTest, ADrawnTaskKeepsToItsRangeAndAnUnknownKindMakesNone) {
  Generator_Task& generator = Tasks().Generator();
  const auto rule = [](const char* type, const char* subType, int min, int max) {
    return TaskRule{.Type = type, .SubType = subType, .Weight = 1, .Levels = {{{{{}, min, max}}}}};
  };
  const TaskRule likes = rule("like", "", 3, 5);
  std::set<int> targets, cooks;
  for (int i = 0; i < 200; ++i) {
    const auto info = generator.GenTaskInfoForRule(&likes, 0, {});
    ASSERT_TRUE(info);
    targets.insert(info->Target);
    cooks.insert(info->NPC);
  }
  EXPECT_EQ(targets, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(cooks, (std::set<int>{0, 1, 2}));
  const TaskRule reversed = rule("like", "", 5, 3);
  EXPECT_EQ(generator.GenTaskInfoForRule(&reversed, 0, {})->Target, 5);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("RandUtils. GetRandom. Wrong diapason!")));
  const TaskRule signIn = rule("facebook_login", "", 4, 4);
  EXPECT_EQ(generator.GenTaskInfoForRule(&signIn, 0, {})->Target, 1);

  EXPECT_FALSE(generator.IsRuleAvailable(0, rule("juggling", "", 1, 1)));
  TakeErrors();
  for (const TaskRule& odd :
       {rule("visitor", "", 1, 1), rule("visitor", "passers_by", 1, 1), rule("level", "bogus", 1, 1)}) {
    EXPECT_TRUE(generator.IsRuleAvailable(0, odd)) << odd.Type << " " << odd.SubType;
    EXPECT_FALSE(generator.GenTaskInfoForRule(&odd, 0, {})) << odd.Type << " " << odd.SubType;
  }
  TakeErrors();
  EXPECT_FALSE(generator.GenTaskInfoForRule(nullptr, 0, {}));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Null rule is passed!")));
}

// A reward is offered only with boosters the player has opened, and cakes only once the factory is; a tier with
// nothing left to offer is told and gives an empty reward.
TEST_F(DailyTasksTest, ARewardOffersOnlyBoostersThePlayerHasAndCakesOnceTheFactoryIs) {
  auto& boosters = *Controller_Boosters::Instance();
  std::string opened, closed;
  for (const BoosterName name : EnumValues<BoosterName>()) {
    if (name == BoosterName::Cakes || !boosters.FindBoosterInfo(name)) continue;
    (boosters.IsBoosterOpened(name) ? opened : closed) = EnumName(name);
  }
  ASSERT_FALSE(opened.empty());
  ASSERT_FALSE(closed.empty());
  ASSERT_TRUE(Controller_Factory::Instance()->IsLocked());
  const auto withBooster = [](const std::string& name) {
    RewardInfo reward;
    reward.Boosters = {{name, 1}};
    return reward;
  };
  auto& tiers = const_cast<TaskParams*>(Controller_Defs::Instance()->TaskParams())->RewardLevels;
  tiers.at(0).Rewards = {
      {1, withBooster(closed)}, {1, withBooster("Cakes")}, {1, withBooster("Bogus")}, {1, withBooster(opened)}};
  std::set<std::string> drawn;
  for (int i = 0; i < 60; ++i) {
    Skip(TimeSpan::FromMilliseconds(7));
    RunFrames(1);
    const RewardInfo reward = Tasks().Generator().CreateRewardInfo(0);
    drawn.insert(reward.Boosters.empty() ? "" : reward.Boosters.front().Name);
  }
  EXPECT_EQ(drawn, std::set<std::string>{opened});
  TakeErrors();

  tiers.at(0).Rewards = {{1, withBooster(closed)}};
  EXPECT_TRUE(Tasks().Generator().CreateRewardInfo(0).Boosters.empty());
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("CreateRewardInfo: empty reward (level: 0)!")));
}

/// A player far enough on for clans, in the real lobby with its services.
class DailyTasksWithClansTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    SetDefsSection("<task ", "</task>", TaskDefs);
    OpenGameScene(
        R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
        R"(<progress city=\"NewYork\" region=\"1\" level=\"11\" finish_city=\"NewYork\" finish_region=\"1\" )"
        R"(finish_level=\"10\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" )"
        R"(unlocked_max_level=\"11\" started_max_city=\"NewYork\" started_max_region=\"1\" started_max_level=\"11\" )"
        R"(total_winCount=\"21\"></progress></root>"})");
    RunSeconds(3);
  }
  template <class T>
  static void Wait(const Promise<T>& promise) {
    for (int frame = 0; frame < 600 && promise.IsPending(); ++frame) RunFrames();
    ASSERT_FALSE(promise.IsPending());
  }
};

// Outside a clan only the join task is offered, and a week after the last one; in a clan only the help task.
TEST_F(DailyTasksWithClansTest, ClanTasksFollowWhetherThePlayerIsInAClan) {
  Controller_Clans& clans = *Controller_Clans::Instance();
  ASSERT_TRUE(clans.IsAvailable());
  Generator_Task& generator = Tasks().Generator();
  TaskRule join{.Type = "clanjoin", .Weight = 1, .MinInterval = 7, .Levels = {{{{{}, 1, 1}}}}};
  const TaskRule help{.Type = "clanhelp", .Weight = 1, .Levels = {{{{{}, 1, 1}}}}};
  EXPECT_TRUE(generator.IsRuleAvailable(0, join));
  EXPECT_FALSE(generator.IsRuleAvailable(0, help));
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Tasks().Tasks());
  tasks.push_back(std::make_shared<DailyTasks::TaskState>(
      DailyTasks::TaskState{.Id = {40},
                            .Info = std::make_shared<TaskInfo>(TaskInfo::Types::ClanJoin, 1),
                            .Failed = true,
                            .StartDate = Controller_Time::Instance()->TimeZoneTime().AddDays(-3)}));
  EXPECT_FALSE(generator.IsRuleAvailable(0, join)) << "three days since the last";
  join.MinInterval = 2;
  EXPECT_TRUE(generator.IsRuleAvailable(0, join));

  Wait(clans.RequestAvailableClans("", "", true, 1, 20, true));
  const auto open = clans.GetCachedAvailableClans("", "", true, 1, 20, true);
  ASSERT_FALSE(open.empty());
  const auto joined = clans.JoinClan(open.front()->GroupId);
  Wait(joined);
  ASSERT_FALSE(joined.IsRejected()) << joined.Error().Message();
  RunSeconds(2);
  ASSERT_TRUE(clans.IsPlayerJoinedAnyClan());
  EXPECT_FALSE(generator.IsRuleAvailable(0, join));
  EXPECT_TRUE(generator.IsRuleAvailable(0, help));
  TakeErrors();
}

// What a later version of the record added is read only from an element of that version: the map icon and the
// other towns' chance from the task record's, a rule's hours and blocking rules from the rule's.
TEST(TaskConfig, LaterFieldsAreReadOnlyFromTheirVersion) {
  const struct {
    int version;
    bool button;
    float chance;
  } cases[] = {{1, false, 0}, {2, true, 0}, {3, true, 0.25f}};
  for (const auto& c : cases) {
    const TaskParams params = ParsedXml<TaskParams>(Format(
        R"(<task cfg_ver="{0}" max_tasks="3" daily_task_button="true" random_city_chance="0.25"><rules/></task>)",
        c.version));
    EXPECT_EQ(params.MaxTasks, 3) << c.version;
    EXPECT_EQ(params.IsButton_Daily_Task, c.button) << c.version;
    EXPECT_FLOAT_EQ(params.RandomCityChance, c.chance) << c.version;
  }
  for (const int version : {1, 2}) {
    const TaskRule rule = ParsedXml<TaskRule>(Format(R"x(<rule cfg_ver="{0}" type="battlepass" weight="2"
        min_required_time="12"><level><condition start_level="(NewYork,0,3)" min_count="1" max_count="4"/></level>
        <blocked_rule type="like"/></rule>)x",
                                                     version));
    EXPECT_EQ(rule.Type, "battlepass");
    EXPECT_FLOAT_EQ(rule.Weight, 2);
    EXPECT_EQ(rule.MinRequiredTime, version == 2 ? 12 : 0) << version;
    EXPECT_EQ(rule.BlockedRules.size(), version == 2 ? 1u : 0u) << version;
    ASSERT_EQ(rule.Levels.size(), 1u);
    ASSERT_EQ(rule.Levels[0].Conditions.size(), 1u);
    EXPECT_EQ(rule.Levels[0].Conditions[0].StartLevel, LevelId("NewYork", 0, 3));
    EXPECT_EQ(rule.Levels[0].Conditions[0].MaxCount, 4);
  }
}

/// A player past the last town, so that the furthest level stands in the town after it.
class DailyTasksPastTheLastTownTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    SetDefsSection("<task ", "</task>", TaskDefs);
    StartCooking(R"({"CookSaveData":"<root><progress city=\"Dummy\" region=\"0\" level=\"0\" finish_city=\"Prague\" )"
                 R"(finish_region=\"0\" finish_level=\"0\" finish_sublevel=\"0\" unlocked_max_city=\"Prague\" )"
                 R"(unlocked_max_region=\"0\" unlocked_max_level=\"0\"/></root>"})");
  }
};

// Past the last town a task's town is any open one, whatever the chance of another town says.
TEST_F(DailyTasksPastTheLastTownTest, ATasksTownIsAnyOpenOne) {
  ASSERT_EQ(Controller_Progress::Instance()->MaxCityName(), "Dummy");
  Generator_Task& generator = Tasks().Generator();
  const std::vector<std::string> open = generator.GetAvailableCities();
  ASSERT_GT(open.size(), 1u);
  const_cast<TaskParams*>(Controller_Defs::Instance()->TaskParams())->RandomCityChance = 0;
  std::set<std::string> drawn;
  for (int i = 0; i < 100; ++i) drawn.insert(generator.GetRandCityName());
  EXPECT_EQ(drawn, std::set<std::string>(open.begin(), open.end()));
  TakeErrors();
}

// Each draw seeds itself from the clock, so the clock moves between them.
TEST_F(DailyTasksTest, ARewardIsDrawnByItsChanceAndOneOfNoChanceNever) {
  auto& tiers = const_cast<TaskParams*>(Controller_Defs::Instance()->TaskParams())->RewardLevels;
  tiers.at(0).Rewards = {
      {1, RewardInfo::FromPrice("", 0, 1)}, {0, RewardInfo::FromPrice("", 0, 2)}, {3, RewardInfo::FromPrice("", 0, 3)}};
  std::map<int, int> drawn;
  for (int i = 0; i < 400; ++i) {
    Skip(TimeSpan::FromMilliseconds(7));
    RunFrames(1);
    ++drawn[Tasks().Generator().CreateRewardInfo(0).Price.Real];
  }
  EXPECT_EQ(drawn[2], 0);
  EXPECT_EQ(drawn[1] + drawn[3], 400);
  EXPECT_NEAR(drawn[1], 100, 35) << "about one in four";
}

// With the newest town the only one open, a draw for another town finds none: the task is the common one.
TEST_F(DailyTasksTest, ALoneTownAskedForAnotherLeavesTheTaskCommon) {
  Generator_Task& generator = Tasks().Generator();
  ASSERT_EQ(generator.GetAvailableCities(), std::vector<std::string>{"NewYork"});
  float& chance = const_cast<TaskParams*>(Controller_Defs::Instance()->TaskParams())->RandomCityChance;
  const auto info = [&](const char* type, const char* subType) {
    const TaskRule rule{.Type = type, .SubType = subType, .Weight = 1, .Levels = {{{{{}, 1, 1}}}}};
    return generator.GenTaskInfoForRule(&rule, 0, {});
  };
  for (const float c : {0.f, 1.f}) {
    chance = c;
    const auto level = std::dynamic_pointer_cast<LevelTaskInfo>(info("level", "city"));
    const auto visitor = std::dynamic_pointer_cast<VisitorTaskInfo>(info("visitor", "city_visitor"));
    ASSERT_TRUE(level && visitor) << c;
    EXPECT_EQ(level->CityName, c == 0 ? "NewYork" : "") << c;
    EXPECT_EQ(visitor->GetGenType(),
              c == 0 ? VisitorTaskInfo::VisitorTypes::CityVisitor : VisitorTaskInfo::VisitorTypes::Common)
        << c;
  }
}

/// On Maple Harbour's map, with its ninth level won once and the tenth still to play.
class DailyTasksOnMapTest : public CookingTest {
 protected:
  /// `more` goes into the cooking save.
  void OpenLobby(const std::string& more = {}) {
    std::string first;
    for (int i = 0; i < 8; ++i) first += ToText(i) + ",100,3|";
    OpenGameScene(
        R"({"IsFirstPlay":1,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
        R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/>)"
        R"(<tutorial name=\"KitchenDonuts\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"0\")"
        R"( level=\"9\" finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"8\" finish_sublevel=\"0\">)"
        R"(<city name=\"NewYork\"><region index=\"0\" progress=\")" +
        first + R"(8,100,1|\"/></city></progress><task open=\"true\"/>)" + more + R"(</root>"})");
    RunScript("wait 3");
  }
  void EnterMap() {
    RunScript("tap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
    TakeErrors();
  }
  static LevelId TaskLevelOf(TaskInfo::Types type) {
    auto& tasks =
        const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Controller_Task::Instance()->Tasks());
    auto task = std::make_shared<DailyTasks::TaskState>();
    task->Id.Id = 90 + static_cast<int>(type);
    task->Info = std::make_shared<TaskInfo>(type, 5);
    tasks.push_back(task);
    return Controller_Task::Instance()->GetTaskLevel(task->Id);
  }
};

// A food task leads to its region's first level that can be played for it, here the first with a tier still to win.
TEST_F(DailyTasksOnMapTest, AFoodTaskLeadsToTheFirstLevelOfItsRegionThatCanBePlayed) {
  OpenLobby();
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Controller_Task::Instance()->Tasks());
  const auto foodTask = [&](int id, const RegionId& region) {
    auto task = std::make_shared<DailyTasks::TaskState>();
    task->Id.Id = id;
    task->Info = std::make_shared<FoodTaskInfo>(5, region, "Donut00");
    tasks.push_back(task);
    return Controller_Task::Instance()->GetTaskLevel(task->Id);
  };
  EXPECT_EQ(foodTask(80, RegionId("NewYork", 0)), LevelId("NewYork", 0, 4)) << "the first with a tier to win";
  EXPECT_EQ(foodTask(81, RegionId("NewYork", 1)), LevelId("NewYork", 1, 0));
  TakeErrors();
}

TEST_F(DailyTasksOnMapTest, AFoodTaskLeadsToAReplayBeforeALevelWithATierToWin) {
  OpenLobby(R"(<replay><city name=\"NewYork\"><region index=\"0\" levels=\"2,\"/></city></replay>)");
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel({"NewYork", 0, 2}));
  auto& tasks = const_cast<std::vector<std::shared_ptr<DailyTasks::TaskState>>&>(Controller_Task::Instance()->Tasks());
  auto task = std::make_shared<DailyTasks::TaskState>();
  task->Id.Id = 80;
  task->Info = std::make_shared<FoodTaskInfo>(5, RegionId("NewYork", 0), "Donut00");
  tasks.push_back(task);
  EXPECT_EQ(Controller_Task::Instance()->GetTaskLevel(task->Id), LevelId("NewYork", 0, 2));
  TakeErrors();
}

// The chef card's "any level" place is one to go to only on a map with a level to play.
TEST_F(DailyTasksOnMapTest, TheChefCardsAnyLevelPlaceNeedsALevelOnTheMap) {
  const ChefCard::ScoringEvent* anyLevel = Controller_Chef_Card::GetScoringEvent(ChefCard::ScoringEventType::AnyLevel);
  ASSERT_TRUE(anyLevel);
  OpenLobby();
  EXPECT_FALSE(anyLevel->CanGoToEvent()) << "no map";
  EnterMap();
  EXPECT_TRUE(anyLevel->CanGoToEvent());
  EXPECT_TRUE(anyLevel->TryGoToEvent());
  RunScript("wait 2");
  TakeErrors();
}

TEST_F(DailyTasksOnMapTest, TicketTasksNeedALevelWithATierWonAndLeadToIt) {
  TaskRule tickets;
  tickets.Type = "chestticket";
  tickets.Weight = 1;
  tickets.Levels.resize(1);
  tickets.Levels[0].Conditions = {{{}, 2, 3}};
  OpenLobby();
  EXPECT_FALSE(Controller_Task::Instance()->Generator().IsRuleAvailable(0, tickets)) << "no map, no level to play";
  EXPECT_FALSE(TaskLevelOf(TaskInfo::Types::ChestTicket).IsExists());

  EnterMap();
  const auto ticketLevels = Generator_Task::TicketLevels();
  ASSERT_EQ(ticketLevels.size(), 1u);
  EXPECT_EQ(ticketLevels.front()->GetLevelId(), LevelId("NewYork", 0, 8));
  EXPECT_TRUE(Controller_Task::Instance()->Generator().IsRuleAvailable(0, tickets));
  EXPECT_EQ(TaskLevelOf(TaskInfo::Types::ChestTicket), LevelId("NewYork", 0, 8));
  // Pass points come from any level to play.
  const LevelId pass = TaskLevelOf(TaskInfo::Types::BattlePass);
  EXPECT_TRUE(pass == LevelId("NewYork", 0, 8) || pass == LevelId("NewYork", 0, 9)) << pass.ToString();
  EXPECT_FALSE(TaskLevelOf(TaskInfo::Types::Like).IsExists());
}

/// A food court of ten levels, two days from 2027-01-04 10:00.
class DailyTasksWithEventTest : public CookingTest {
 protected:
  void SetUp() override {
    std::string levels;
    for (int i = 0; i < 5; ++i)
      levels += "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
    AddFile("Configs/Events/FoodCourtConfig.xml",
            R"xml(<root><events><event name="Court" start="2027-01-04 10-00" duration="48">)xml"
            R"xml(<region value="(NewYork,0)"/><region value="(NewYork,1)"/><reward_level value="10">)xml"
            R"xml(<reward real="1"/></reward_level></event></events><cities><city name="NewYork"><region>)xml" +
                levels + "</region><region>" + levels + "</region></city></cities></root>");
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Food_Court::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    RunFrames(2);
  }
};

TEST_F(DailyTasksWithEventTest, EventLevelTasksNeedAnUntouchedEventWithTimeEnough) {
  ASSERT_TRUE(Controller_Food_Court::Instance()->IsEventActive());
  TaskRule rule;
  rule.Type = "eventlevel";
  rule.Weight = 1;
  rule.MinRequiredTime = 24;
  rule.Levels.resize(1);
  const Generator_Task& generator = Controller_Task::Instance()->Generator();
  const struct {
    int maxCount, minHours;
    bool available;
  } cases[] = {{10, 24, true}, {11, 24, false}, {10, 72, false}};
  for (const auto& c : cases) {
    rule.Levels[0].Conditions = {{{}, 1, c.maxCount}};
    rule.MinRequiredTime = c.minHours;
    EXPECT_EQ(generator.IsRuleAvailable(0, rule), c.available) << c.maxCount << " levels, " << c.minHours << " hours";
  }
  // One win, and the event has nothing more to offer.
  auto& court = *Controller_Food_Court::Instance();
  court.ApplyFinishLevel({court.GetUnlockedMaxLevel(RegionId("NewYork", 0)), 0}, {}, true, false);
  rule.Levels[0].Conditions = {{{}, 1, 1}};
  rule.MinRequiredTime = 0;
  EXPECT_FALSE(generator.IsRuleAvailable(0, rule));
}

TEST_F(DailyTasksTest, OnlyATaskOfOneCityOrOneCitysVisitorWaitsForABundle) {
  ASSERT_TRUE(Tasks().TryOpen());
  const struct {
    std::shared_ptr<TaskInfo> info;
    std::string bundle;
  } cases[] = {
      {std::make_shared<FoodTaskInfo>(5, RegionId("Paris", 2), "crepe"), "paris_task_2"},
      {std::make_shared<FoodTaskInfo>(5, RegionId(), "crepe"), ""},
      {std::make_shared<LevelTaskInfo>(3, "Paris"), "paris_task_common"},
      {std::make_shared<LevelTaskInfo>(3), ""},
      {std::make_shared<VisitorTaskInfo>(9, "Paris", "Chef"), "visitor_Chef"},
      {std::make_shared<VisitorTaskInfo>(9, "", "Chef"), ""},
      {std::make_shared<TaskInfo>(TaskInfo::Types::Like, 4), ""},
  };
  Loader_Task_Content& loader = Tasks().Loader_Content();
  for (const auto& [info, bundle] : cases) {
    Task(0).Info = info;
    EXPECT_EQ(Loader_Task_Content::GetBundleNameFor(Task(0).Id), bundle) << EnumName(info->Type);
    EXPECT_EQ(loader.ContentReadyFor(Task(0).Id), bundle.empty()) << bundle;
    EXPECT_EQ(loader.TryStartDownloadContentFor(Task(0).Id), !bundle.empty()) << bundle;
  }
  TakeErrors();
}

/// The day's second task asks for a sign-in, which no one has yet; the third is of customers.
class DailyTasksSignInTest : public CookingTest {
 protected:
  void SetUp() override {
    std::string tasks = TaskDefs;
    tasks.replace(tasks.find("<rules>") + 7, 0,
                  R"xml(<rule cfg_ver="2" type="facebook_login" weight="1" forced="true" max_repeats="1"
                        min_interval="7"><level><condition min_count="1" max_count="1"/></level></rule>)xml");
    SetDefsSection("<task ", "</task>", tasks);
    StartCooking();
  }
};

TEST_F(DailyTasksSignInTest, SigningInDoesTheSignInTaskUnlessItHasFailed) {
  Controller_Task& tasks = *Controller_Task::Instance();
  ASSERT_TRUE(tasks.TryOpen());
  ASSERT_EQ(tasks.Tasks().size(), 3u);
  DailyTasks::TaskState& signIn = *tasks.Tasks().at(1);
  ASSERT_EQ(signIn.Info->Type, TaskInfo::Types::FacebookLogin);
  int appeared = 0;
  const ListenerToken appear = EventManager::Subscribe<Task_Appear>(this, [&](const Task_Appear& e) {
    if (e.Completed) ++appeared;
  });
  Controller_Social& social = *Controller_Social::Instance();
  signIn.Failed = true;
  social.TryLogin({});
  EXPECT_EQ(signIn.Progress, 0);
  EXPECT_EQ(appeared, 0);

  social.TryLogout();
  signIn.Failed = false;
  social.TryLogin({});
  EventManager::Unsubscribe<Task_Appear>(appear);
  EXPECT_EQ(signIn.Progress, 1);
  EXPECT_EQ(appeared, 1);
}

// Signing in again must not do the task twice: the achievements count each completion.
TEST_F(DailyTasksSignInTest, SigningInCompletesTheTaskThenShowsItDoneOnlyOnce) {
  Controller_Task& tasks = *Controller_Task::Instance();
  ASSERT_TRUE(tasks.TryOpen());
  const TaskId signIn = tasks.Tasks().at(1)->Id;
  std::vector<std::string> seen;
  const ListenerToken complete = EventManager::Subscribe<Task_Complete>(
      this, [&](const Task_Complete& e) { seen.push_back(e.Id == signIn ? "complete" : "complete other"); });
  const ListenerToken appear = EventManager::Subscribe<Task_Appear>(this, [&](const Task_Appear& e) {
    seen.push_back(std::string(e.Id == signIn ? "appear" : "appear other") + (e.Completed ? " done" : ""));
  });
  Controller_Social& social = *Controller_Social::Instance();
  social.TryLogin({});
  EXPECT_EQ(seen, (std::vector<std::string>{"complete", "appear done"}));
  social.TryLogout();
  social.TryLogin({});
  EventManager::Unsubscribe<Task_Complete>(complete);
  EventManager::Unsubscribe<Task_Appear>(appear);
  EXPECT_EQ(seen.size(), 2u) << "a second sign-in fired again";
  EXPECT_EQ(tasks.Tasks().at(1)->Progress, 1);
}

// A failed sign-in task outlives its day while no one is signed in, so that the rules can space it out.
TEST_F(DailyTasksSignInTest, AFailedSignInTaskStaysAsHistoryUntilThePlayerSignsIn) {
  Controller_Task& tasks = *Controller_Task::Instance();
  ASSERT_TRUE(tasks.TryOpen());
  const TaskId signIn = tasks.Tasks().at(1)->Id;
  const auto kept = [&] {
    return std::ranges::any_of(tasks.Tasks(), [&](const auto& task) { return task->Id == signIn; });
  };
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  ASSERT_TRUE(kept());
  EXPECT_TRUE(tasks.Tasks().at(0)->Failed);
  EXPECT_EQ(tasks.Tasks().size(), 4u) << "only the sign-in task is left of yesterday's";

  Controller_Social::Instance()->TryLogin({});
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EXPECT_FALSE(kept());
  TakeErrors();
}

}  // namespace

namespace {

/// A chef card whose leek drops two at a time from any daily task.
constexpr const char* TaskCards = R"xml(<root cfg_ver="2">
  <common unlock_level="(NewYork,0,0)"/>
  <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth"/></cards>
  <dishes><dish cfg_ver="2" name="Broth" droprate="1">
    <ingredients><ingredient index="1" name="Leek" count="5"/></ingredients>
    <events_ingredient_reward>
      <event_ingredient_reward name="DailyTask"><ingredient_reward value="2"/></event_ingredient_reward>
    </events_ingredient_reward>
  </dish></dishes>
</root>)xml";

class DailyTasksWithStepCardTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::ChefCardPath, DropTables::ChefCard(DropTables::ChefCardSteps("DailyTask")));
    DailyTasksTest::SetUp();
    const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
    GameState::Instance()->TryRefreshConfigs();
    RunFrames(2);
  }
};

}  // namespace

// Each task of the day shows and grants the card's ingredients of its own place, counted from one in the tables.
TEST_F(DailyTasksWithStepCardTest, EachTaskShowsAndGrantsTheIngredientsOfItsPlace) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  ASSERT_TRUE(Tasks().TryOpen());
  // The list's row collects the task, showing what its host is handed.
  struct ShowingHost final : Daily_Task_Host {
    void HideForGoTo(const TaskId&) override {}
    void Collect(const RewardInfo& reward, Action<> grant) override {
      Shown = reward;
      grant();
    }
    RewardInfo Shown;
  } host;
  const Ref<SceneObject> object = Spawn(R"(<Object use="lobby/tasks/task_row"/>)");
  Item_Daily_Task& row = *object->GetComponent<Item_Daily_Task>();
  row.SetHost(&host);
  int held = 0;
  for (const int leeks : {1, 5}) {
    Tasks().ForceCompleteCurrentTask();
    const TaskId done = Tasks().GetDoneTask();
    ASSERT_TRUE(done.IsExists());
    EXPECT_EQ(done.Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", leeks}})) << done.Level;
    row.Show(done);
    Get<Button>("Collect")->Click();
    EXPECT_EQ(host.Shown.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", leeks}})) << done.Level;
    EXPECT_EQ(chef.GetIngredientCount("Leek"), held += leeks) << done.Level;
  }
  row.SetHost(nullptr);
  TakeErrors();
}

// The map's panel opens its reward window with the card's ingredients of the task's own place, and grants them.
TEST_F(DailyTasksWithStepCardTest, ThePanelsRewardWindowShowsTheIngredientsOfTheTasksPlace) {
  DailyTaskViews::OverrideButtonForm(false);
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(Tasks().TryOpen());
  const Ref<SceneObject> panel = Spawn(R"(<Object use="cooking/map/daily_task_panel"/>)");
  panel->GetTransform().Find("Big")->GetObject().SetActive(true);
  // The counts the window shows, sorted: the task's spoons (one, then two) and its place's leeks.
  const struct {
    int leeks;
    std::vector<std::string> counts;
  } places[] = {{1, {"x1", "x1"}}, {5, {"x2", "x5"}}};
  int held = 0;
  for (const auto& [leeks, counts] : places) {
    Tasks().ForceCompleteCurrentTask();
    RunFrames(5);
    ASSERT_TRUE(Get<Button>("Collect")->GetObject().IsActiveInHierarchy()) << leeks;
    Get<Button>("Collect")->Click();
    RunFrames(60);
    const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Small_Reward);
    ASSERT_TRUE(window) << leeks;
    std::vector<std::string> shown;
    for (const Ref<Text>& text : window->GetObject().GetComponentsInChildren<Text>()) {
      if (text->GetObject().IsActiveInHierarchy() && text->GetText().starts_with('x')) shown.push_back(text->GetText());
    }
    std::ranges::sort(shown);
    EXPECT_EQ(shown, counts) << leeks;
    window->Hide();
    RunFrames(60);
    EXPECT_EQ(chef.GetIngredientCount("Leek"), held += leeks);
  }
  DailyTaskViews::OverrideButtonForm(std::nullopt);
  TakeErrors();
}

namespace {

class DailyTasksWithCardTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ChefCardConfig.xml", TaskCards);
    DailyTasksTest::SetUp();
    const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
    GameState::Instance()->TryRefreshConfigs();
    RunFrames(2);
    // The side panel is the form for definitions that give the tasks no map icon.
    DailyTaskViews::OverrideButtonForm(false);
  }
  void TearDown() override {
    DailyTaskViews::OverrideButtonForm(std::nullopt);
    DailyTasksTest::TearDown();
  }
};

}  // namespace

// A card task is offered only while the card lacks at least its highest target and runs long enough.
TEST_F(DailyTasksWithCardTest, ACardTaskNeedsEnoughMissingIngredientsAndTimeLeft) {
  TaskRule rule{.Type = "chefcard", .Weight = 1, .Levels = {{{{}}}}};
  const struct {
    int maxCount, minHours;
    bool available;
  } cases[] = {{5, 0, true}, {6, 0, false}, {1, 47, true}, {1, 49, false}};
  const DateTime end = Controller_Chef_Card::Instance()->CurrentCardConfig()->EndTime();
  for (const auto& c : cases) {
    rule.Levels[0].Conditions = {{{}, 1, c.maxCount}};
    rule.MinRequiredTime = c.minHours;
    EXPECT_EQ(Tasks().Generator().IsRuleAvailable(0, rule), c.available)
        << c.maxCount << " missing, " << c.minHours << " hours of " << (end - Clock::Now()).TotalHours();
  }
}

// Collected from the map's panel, a task pays the card's ingredients once, with the task's own prize.
TEST_F(DailyTasksWithCardTest, ThePanelsCollectPaysTheCardsIngredientsOnce) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.CardDishInfo());
  ASSERT_TRUE(Tasks().TryOpen());
  Tasks().ForceCompleteCurrentTask();
  const TaskId done = Tasks().GetDoneTask();
  ASSERT_TRUE(done.IsExists());
  const int real = Real();
  const Ref<SceneObject> panel = Spawn(R"(<Object use="cooking/map/daily_task_panel"/>)");
  panel->GetTransform().Find("Big")->GetObject().SetActive(true);
  RunFrames(5);
  ASSERT_TRUE(Get<Button>("Collect")->GetObject().IsActiveInHierarchy());
  Get<Button>("Collect")->Click();
  RunFrames(60);
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Small_Reward);
  ASSERT_TRUE(window);
  window->Hide();
  RunFrames(60);
  EXPECT_TRUE(Task(0).Rewarded);
  EXPECT_EQ(Real(), real + 1);
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 2);
  TakeErrors();
}

class DailyTasksWithPassTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="DailyTask1" points="4"/>
      <event_drop name="DailyTask2" points="40"/>)"));
    DailyTasksTest::SetUp();
    DailyTaskViews::OverrideButtonForm(false);
  }
  void TearDown() override {
    DailyTaskViews::OverrideButtonForm(std::nullopt);
    DailyTasksTest::TearDown();
  }
};

// A pass task is offered only while the pass has the rule's hours still to run.
TEST_F(DailyTasksWithPassTest, APassTaskNeedsThePassToRunItsHoursStill) {
  const Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  ASSERT_TRUE(pass.IsEventActive());
  const double left = (pass.GetCurrentEventEndTime() - Controller_Time::Instance()->TimeZoneTime()).TotalHours();
  ASSERT_GT(left, 2);
  TaskRule rule{.Type = "battlepass", .Weight = 1, .Levels = {{{{{}, 1, 1}}}}};
  rule.MinRequiredTime = static_cast<int>(left) - 1;
  EXPECT_TRUE(Tasks().Generator().IsRuleAvailable(0, rule));
  rule.MinRequiredTime = static_cast<int>(left) + 1;
  EXPECT_FALSE(Tasks().Generator().IsRuleAvailable(0, rule));
}

// A task collected from the map's panel or from its row earns the pass points of its place in the day.
TEST_F(DailyTasksWithPassTest, ACollectedTaskEarnsThePassPointsOfItsPlace) {
  const Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  ASSERT_TRUE(pass.IsEventActive());
  ASSERT_TRUE(Tasks().TryOpen());
  Tasks().ForceCompleteCurrentTask();
  const Ref<SceneObject> panel = Spawn(R"(<Object use="cooking/map/daily_task_panel"/>)");
  panel->GetTransform().Find("Big")->GetObject().SetActive(true);
  RunFrames(5);
  Get<Button>("Collect")->Click();
  RunFrames(60);
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Small_Reward);
  ASSERT_TRUE(window);
  window->Hide();
  RunFrames(60);
  ASSERT_TRUE(Task(0).Rewarded);
  EXPECT_EQ(pass.GetCurrentProgress(), 4);
  panel->Destroy();
  RunFrames(1);

  const Ref<SceneObject> object = Spawn(R"(<Object use="lobby/tasks/task_row"/>)");
  Item_Daily_Task& row = *object->GetComponent<Item_Daily_Task>();
  Tasks().ForceCompleteCurrentTask();
  row.Show(Task(1).Id);
  struct PayingHost final : Daily_Task_Host {
    void HideForGoTo(const TaskId&) override {}
    void Collect(const RewardInfo&, Action<> grant) override { grant(); }
  } host;
  row.SetHost(&host);
  Get<Button>("Collect")->Click();
  EXPECT_TRUE(Task(1).Rewarded);
  EXPECT_EQ(pass.GetCurrentProgress(), 44);
  row.SetHost(nullptr);
  TakeErrors();
}

// A row of the day's list offers what the task's state allows: the way to play while under way, the collect once
// done, and only the check once paid.
TEST_F(DailyTasksTest, ATaskRowOffersPlayThenCollectThenItsCheck) {
  ASSERT_TRUE(Tasks().TryOpen());
  const Ref<SceneObject> object = Spawn(R"(<Object use="lobby/tasks/task_row"/>)");
  Item_Daily_Task& row = *object->GetComponent<Item_Daily_Task>();
  const auto shown = [&](const char* part) { return object->GetTransform().Find(part)->GetObject().IsActiveSelf(); };
  const auto expectRow = [&](bool go, bool collect, bool check, const char* state) {
    row.Show(Task(0).Id);
    EXPECT_EQ(shown("Go"), go) << state;
    EXPECT_EQ(shown("Collect"), collect) << state;
    EXPECT_EQ(shown("Done"), check) << state;
    EXPECT_EQ(shown("Body"), !check) << state;
  };
  expectRow(true, false, false, "under way");
  EXPECT_TRUE(shown("Body/Bar"));
  EXPECT_EQ(Get<Text>("Body/Bar/Label")->GetText(), "0");
  // A sign-in task, and one with nothing to count, have no bar.
  const std::shared_ptr<TaskInfo> info = Task(0).Info;
  for (const TaskInfo& kind :
       {TaskInfo(TaskInfo::Types::FacebookLogin, 1), TaskInfo(TaskInfo::Types::ChestTicket, 0)}) {
    Task(0).Info = std::make_shared<TaskInfo>(kind);
    row.Show(Task(0).Id);
    EXPECT_FALSE(shown("Body/Bar")) << EnumName(kind.Type);
  }
  Task(0).Info = info;
  Tasks().ForceCompleteCurrentTask();
  expectRow(false, true, false, "done");
  // Its own Collect pays it and fills the row again.
  struct PayingHost final : Daily_Task_Host {
    void HideForGoTo(const TaskId&) override {}
    void Collect(const RewardInfo&, Action<> grant) override { grant(); }
  } host;
  row.SetHost(&host);
  const int real = Real();
  Get<Button>("Collect")->Click();
  EXPECT_TRUE(Task(0).Rewarded);
  EXPECT_EQ(Real(), real + 1);
  EXPECT_FALSE(shown("Collect"));
  EXPECT_TRUE(shown("Done"));
  expectRow(false, false, true, "paid");
  row.SetHost(nullptr);
  TakeErrors();
}

// Each kind of task shows its own picture from the row's table; a kind of no town shows the common one.
TEST_F(DailyTasksTest, EachKindOfTaskShowsItsOwnPicture) {
  ASSERT_TRUE(Tasks().TryOpen());
  const Ref<SceneObject> object = Spawn(R"(<Object use="lobby/tasks/task_row"/>)");
  Item_Daily_Task& row = *object->GetComponent<Item_Daily_Task>();
  using Types = TaskInfo::Types;
  const struct {
    std::shared_ptr<TaskInfo> info;
    const char* picture;
  } cases[] = {
      {std::make_shared<TaskInfo>(Types::Like, 3), "icons/like"},
      {std::make_shared<TaskInfo>(Types::WinStreak, 3), "icons/star"},
      {std::make_shared<TaskInfo>(Types::FacebookLogin, 1), "icons/globe"},
      {std::make_shared<TaskInfo>(Types::BattlePass, 3), "icons/gift"},
      {std::make_shared<TaskInfo>(Types::ChefCard, 3), "icons/chef"},
      {std::make_shared<TaskInfo>(Types::ClanHelp, 3), "icons/heart"},
      {std::make_shared<TaskInfo>(Types::ClanJoin, 1), "icons/people"},
      {std::make_shared<TaskInfo>(Types::EventLevel, 3), "icons/key"},
      {std::make_shared<LevelTaskInfo>(3), "icons/level_won"},
      {std::make_shared<VisitorTaskInfo>(3), "icons/people"},
  };
  const std::shared_ptr<TaskInfo> info = Task(0).Info;
  const Ref<Image> icon = object->GetTransform().Find("Picture/Icon")->GetObject().GetComponent<Image>();
  for (const auto& c : cases) {
    icon->SetSprite(Sprite::Get("icons/quest"));
    Task(0).Info = c.info;
    row.Show(Task(0).Id);
    RunFrames(2);
    EXPECT_EQ(icon->GetSprite(), Sprite::Get(c.picture)) << EnumName(c.info->Type);
    EXPECT_TRUE(icon->IsEnabled()) << EnumName(c.info->Type);
  }
  Task(0).Info = info;
  TakeErrors();
}

// A row's reward fills its slots from the last free one back: spoons, first in the order, take the last slot, a
// booster the one before it.
TEST_F(DailyTasksTest, ARowsRewardFillsItsSlotsFromTheLastBack) {
  ASSERT_TRUE(Tasks().TryOpen());
  const Ref<SceneObject> object = Spawn(R"(<Object use="lobby/tasks/task_row"/>)");
  TaskId id = Task(0).Id;
  id.Reward = RewardInfo{.Price = PriceInfo::FromReal(2), .Boosters = {{BoosterName::EcoFood, 1}}};
  object->GetComponent<Item_Daily_Task>()->Show(id);
  const auto icon = [&](const char* slot) {
    return object->GetTransform()
        .Find(Format("Rewards/{0}/Icon", slot))
        ->GetObject()
        .GetComponent<Image>()
        ->GetSprite();
  };
  EXPECT_EQ(icon("Reward1"), RewardIcons::ByName("Real"));
  EXPECT_EQ(icon("Reward0"), RewardIcons::ByName("EcoFood"));
  TakeErrors();
}

// A food task draws its food in place of the picture; a food the region cannot draw, and a kind the row does not
// know, are told of and leave the picture as it was.
TEST_F(DailyTasksTest, AFoodTaskDrawsItsFoodAndWhatCannotBeShownIsToldOf) {
  ASSERT_TRUE(Tasks().TryOpen());
  const Ref<SceneObject> object = Spawn(R"(<Object use="lobby/tasks/task_row"/>)");
  Item_Daily_Task& row = *object->GetComponent<Item_Daily_Task>();
  const Ref<Image> icon = object->GetTransform().Find("Picture/Icon")->GetObject().GetComponent<Image>();
  const auto dishShown = [&] { return object->GetTransform().Find("Picture/Dish")->GetObject().IsActiveSelf(); };
  const std::shared_ptr<TaskInfo> info = Task(0).Info;
  Task(0).Info = std::make_shared<FoodTaskInfo>(5, RegionId("NewYork", 0), "Donut00");
  row.Show(Task(0).Id);
  for (int i = 0; i < 300 && icon->IsEnabled(); ++i) RunFrames(1);
  EXPECT_TRUE(dishShown());
  EXPECT_FALSE(icon->IsEnabled()) << "the food stands in the picture's place";
  TakeErrors();

  const auto told = [&](const std::shared_ptr<TaskInfo>& kind, const std::string& words) {
    icon->SetSprite(Sprite::Get("icons/quest"));
    icon->SetEnabled(true);
    Task(0).Info = kind;
    row.Show(Task(0).Id);
    for (int i = 0; i < 120; ++i) RunFrames(1);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(std::ranges::count_if(errors, [&](const std::string& e) { return e.find(words) != e.npos; }), 1)
        << testing::PrintToString(errors);
    EXPECT_EQ(icon->GetSprite(), Sprite::Get("icons/quest")) << words;
  };
  told(std::make_shared<FoodTaskInfo>(5, RegionId("NewYork", 0), "NoSuchFood"),
       "Settings_Daily_Task_Window. Can't show food: NoSuchFood");
  told(std::make_shared<TaskInfo>(static_cast<TaskInfo::Types>(42), 5),
       "Item_Daily_Task. Unknown description task type: 42");
  EXPECT_EQ(object->GetTransform().Find("Body/Description")->GetObject().GetComponent<Text>()->GetText(), "");
  Task(0).Info = info;
}

// A prize waiting to be taken swells to its size in 0.4 s and eases back in 0.6 s, for as long as it shows; hidden,
// it stands at its own size again.
TEST_F(DailyTasksTest, AWaitingPrizePulsesEverySecondWhileItShows) {
  const Ref<SceneObject> root = Spawn(R"(<Object><Anim_Daily_Task_Prize Prize="@Gift" DoneScale="1.5 1.5 1"/>
      <Object name="Gift"/></Object>)");
  const Transform& gift = *root->GetTransform().Find("Gift");
  RunSeconds(0.4);
  EXPECT_NEAR(gift.LocalScale().x, 1.5f, 0.02f);
  RunSeconds(0.6);
  EXPECT_NEAR(gift.LocalScale().x, 1, 0.02f);
  RunSeconds(0.4);
  EXPECT_NEAR(gift.LocalScale().x, 1.5f, 0.02f) << "and again";
  root->SetActive(false);
  EXPECT_FLOAT_EQ(gift.LocalScale().x, 1);
}

namespace {

/// The map's side panel, opened at its big state, for definitions that give the tasks no map icon.
class DailyTaskPanelTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    DailyTasksTest::SetUp();
    DailyTaskViews::OverrideButtonForm(false);
    ASSERT_TRUE(Tasks().TryOpen());
    _panel = Spawn(R"(<Object use="cooking/map/daily_task_panel"/>)");
    _panel->GetTransform().Find("Big")->GetObject().SetActive(true);
    RunFrames(5);
  }
  void TearDown() override {
    DailyTaskViews::OverrideButtonForm(std::nullopt);
    DailyTasksTest::TearDown();
  }
  bool Shown(std::string_view path) const {
    return _panel->GetTransform().Find(Format("Big/{0}", path))->GetObject().IsActiveInHierarchy();
  }
  std::string Says(std::string_view path) const {
    return _panel->GetTransform().Find(Format("Big/{0}", path))->GetObject().GetComponent<Text>()->GetText();
  }
  /// Lit, unlit or off, one letter a star.
  std::string Stars() const {
    std::string look;
    for (const char* star : {"Star1", "Star2", "Star3"}) {
      const Ref<Image> image =
          _panel->GetTransform().Find(Format("Big/Stars/{0}", star))->GetObject().GetComponent<Image>();
      look += !Shown("Stars") || !image->IsEnabled()             ? '-'
              : image->GetSprite() == Sprite::Find("icons/star") ? '*'
                                                                 : 'o';
    }
    return look;
  }
  void Redraw() const { _panel->GetTransform().Find("Big")->GetObject().GetComponent<DailyTask>()->UpdateState(); }
  /// Completes the current task and collects it, which brings the next.
  static void CollectCurrent() {
    Tasks().ForceCompleteCurrentTask();
    const TaskId done = Tasks().GetDoneTask();
    Tasks().ApplyReward(done, done.Reward);
  }

  Ref<SceneObject> _panel;
};

}  // namespace

// Under way: the task's words, its progress of a target above one, its place in stars and the day's time. A done
// task waiting for its prize comes first, with its collect button, while another is already under way.
// A chef card that starts or ends sets the panel up again: the open task panel folds back into its summary.
TEST_F(DailyTaskPanelTest, AChefCardsStartOrEndFoldsThePanelBackToItsSummary) {
  SceneObject& big = _panel->GetTransform().Find("Big")->GetObject();
  SceneObject& small = _panel->GetTransform().Find("Small")->GetObject();
  ASSERT_TRUE(big.IsActiveSelf());
  EventManager::Fire(ChefCard_ActiveChange{});
  RunSeconds(1);
  EXPECT_FALSE(big.IsActiveSelf());
  EXPECT_TRUE(small.IsActiveSelf());
}

TEST_F(DailyTaskPanelTest, ShowsTheDoneTaskForCollectionBeforeTheCurrentOne) {
  EXPECT_EQ(Says("Task/Body"), "Win 2 levels");
  EXPECT_TRUE(Shown("Task/Progress"));
  EXPECT_EQ(Says("Task/Progress/Label"), "0");
  EXPECT_TRUE(Shown("Timer"));
  EXPECT_FALSE(Shown("Collect"));
  EXPECT_EQ(Stars(), "*oo");

  Tasks().ForceCompleteCurrentTask();
  // The next task under way beside the done one, as an earlier day's done task waits beside today's.
  Task(1).Ready = true;
  ASSERT_TRUE(Tasks().GetCurrentTask() == Task(1).Id);
  Redraw();
  EXPECT_TRUE(Shown("Collect"));
  EXPECT_TRUE(Shown("Task/BodyCollect"));
  EXPECT_EQ(Says("Task/BodyCollect"), "Win 2 levels");
  EXPECT_FALSE(Shown("Task/Body"));
  EXPECT_FALSE(Shown("Timer"));
  EXPECT_EQ(Stars(), "*oo");
  TakeErrors();
}

// The panel follows the task's events with no redraw of its own: the win that reaches the target shows Collect.
TEST_F(DailyTaskPanelTest, TheWinThatReachesTheTargetShowsCollectAtOnce) {
  Win();
  EXPECT_FALSE(Shown("Collect"));
  Win();
  ASSERT_TRUE(Tasks().GetDoneTask() == Task(0).Id);
  EXPECT_TRUE(Shown("Collect"));
  EXPECT_EQ(Says("Task/BodyCollect"), "Win 2 levels");
  TakeErrors();
}

// The panel redraws on each task event that ends the task it shows: a failed task, a given prize, the day's end. Here
// each change is made quietly, so only the event can bring the panel up to date.
TEST_F(DailyTaskPanelTest, APanelMovesOnWhenItsTaskFailsOrIsPaidAndWhenTheDayIsDone) {
  ASSERT_EQ(Says("Task/Body"), "Win 2 levels");
  const auto pay = [](size_t index) {
    Task(index).Progress = Task(index).Target();
    Task(index).Failed = false;
    Task(index).Rewarded = true;
  };
  const struct {
    std::function<void()> change, fire;
    const char* next;
  } cases[] = {
      {[] { Task(0).Failed = Task(0).Rewarded = true; }, [] { EventManager::Fire(Task_Fail{Task(0).Id}); },
       "Serve 20 customers"},
      {[&] { pay(1); }, [] { EventManager::Fire(Task_RewardGiven{}); }, "Serve 30 customers"},
      {[&] {
         pay(0);
         pay(2);
       },
       [] { EventManager::Fire(Task_DayComplete{}); }, "All of today's tasks are done!"},
  };
  for (const auto& c : cases) {
    c.change();
    c.fire();
    EXPECT_EQ(Says("Task/Body"), c.next) << c.next;
  }
  TakeErrors();
}

// The panel's time to the next day is written when its minute turns, and not at each tick.
TEST_F(DailyTaskPanelTest, ThePanelsTimerMovesWithTheMinutes) {
  const Ref<Text> timer = _panel->GetTransform().Find("Big/Timer/Label")->GetObject().GetComponent<Text>();
  const std::string shown = timer->GetText();
  ASSERT_NE(shown, "");
  timer->SetText("stale");
  RunFrames(2);
  EXPECT_EQ(timer->GetText(), "stale") << "the same minute";
  Skip(TimeSpan::FromSeconds(90));
  RunFrames(2);
  EXPECT_NE(timer->GetText(), "stale");
  EXPECT_NE(timer->GetText(), shown);
  TakeErrors();
}

// A target of one needs no bar; a kind of task the panel has no words or picture for shows neither, with its
// progress and the day's time as usual.
TEST_F(DailyTaskPanelTest, ATargetOfOneHasNoBarAndALaterKindNoWordsOrPicture) {
  CollectCurrent();
  ASSERT_TRUE(Tasks().GetCurrentTask() == Task(1).Id);
  Task(1).Info = std::make_shared<TaskInfo>(TaskInfo::Types::ChefCard, 1);
  Redraw();
  EXPECT_FALSE(Shown("Task/Progress"));
  EXPECT_EQ(Says("Task/Body"), "");
  EXPECT_TRUE(Shown("Timer"));
  EXPECT_EQ(Stars(), "**o");
  for (const char* picture : {"Like", "City", "Visitor", "CommonVisitor", "WinStreak", "Facebook", "Level"}) {
    EXPECT_FALSE(_panel->GetTransform()
                     .Find(Format("Big/Task/Picture/{0}", picture))
                     ->GetObject()
                     .GetComponent<Image>()
                     ->IsEnabled())
        << picture;
  }
  EXPECT_FALSE(Shown("Task/Picture/Dish"));

  Task(1).Info = std::make_shared<TaskInfo>(TaskInfo::Types::ChefCard, 4);
  Task(1).Progress = 3;
  Redraw();
  EXPECT_TRUE(Shown("Task/Progress"));
  EXPECT_EQ(Says("Task/Progress/Label"), "3");
  TakeErrors();
}

// All collected: the day is done, every star lit, and the time to the next day's tasks shown.
TEST_F(DailyTaskPanelTest, ADoneDayLightsEveryStarAndShowsTheTimeToTheNext) {
  for (int i = 0; i < 3; ++i) CollectCurrent();
  ASSERT_TRUE(Tasks().IsAllTaskCompleted());
  RunFrames(2);
  EXPECT_EQ(Says("Task/Body"), "All of today's tasks are done!");
  EXPECT_EQ(Stars(), "***");
  EXPECT_TRUE(Shown("Timer"));
  EXPECT_FALSE(Shown("Collect"));
  EXPECT_NE(Says("Timer/Label"), "");
  TakeErrors();
}

// Each kind of task shows its own picture, and only that one.
TEST_F(DailyTaskPanelTest, EachKindOfTaskShowsItsOwnPicture) {
  using enum TaskInfo::Types;
  const struct {
    std::shared_ptr<TaskInfo> info;
    const char* picture;
  } cases[] = {{std::make_shared<TaskInfo>(Like, 3), "Like"},
               {std::make_shared<TaskInfo>(WinStreak, 3), "WinStreak"},
               {std::make_shared<TaskInfo>(FacebookLogin, 1), "Facebook"},
               {std::make_shared<VisitorTaskInfo>(9), "CommonVisitor"},
               {Task(0).Info, "Level"}};
  for (const auto& c : cases) {
    Task(0).Info = c.info;
    Redraw();
    std::string shown;
    for (const char* picture : {"Like", "City", "Visitor", "CommonVisitor", "WinStreak", "Facebook", "Level"}) {
      if (_panel->GetTransform()
              .Find(Format("Big/Task/Picture/{0}", picture))
              ->GetObject()
              .GetComponent<Image>()
              ->IsEnabled())
        shown += picture;
    }
    EXPECT_EQ(shown, c.picture);
  }
  TakeErrors();
  // A food that is neither a dish nor a food of its town has no picture, and says so.
  Task(0).Info = std::make_shared<FoodTaskInfo>(4, RegionId("NewYork", 0), "Nothing");
  Redraw();
  RunSeconds(1);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "UI: Can't show food: Nothing") != errors.end())
      << ::testing::PrintToString(errors);
}

// A task whose pictures are still on their way leaves the panel on its first face, with no words of the task yet.
TEST_F(DailyTaskPanelTest, ATaskWhosePicturesAreOnTheirWayWaitsOnTheFirstFace) {
  Task(0).Info = std::make_shared<LevelTaskInfo>(3, "Paris");
  ASSERT_FALSE(Tasks().Loader_Content().ContentReadyFor(Task(0).Id));
  Redraw();
  EXPECT_EQ(Says("Task/Body"), "New tasks are on their way.");
  EXPECT_FALSE(Shown("Task/Progress"));
  EXPECT_FALSE(Shown("Timer"));
  EXPECT_FALSE(Shown("Collect"));
  TakeErrors();
}

// Collect shows a prize drawn afresh from the task's tier, with the day's tickets; the prize is paid, and the task
// closed, only as its window closes.
TEST_F(DailyTaskPanelTest, CollectShowsAFreshPrizeAndPaysItAsItsWindowCloses) {
  Tasks().ForceCompleteCurrentTask();
  Task(0).Id.Reward = RewardInfo::FromPrice("", 0, 50);  // what the task drew when it was made
  Redraw();
  ASSERT_TRUE(Shown("Collect"));
  const int spoons = Real();
  _panel->GetTransform().Find("Big/Collect")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Small_Reward);
  ASSERT_TRUE(window && window->IsVisible());
  EXPECT_FALSE(Task(0).Rewarded);
  EXPECT_EQ(Real(), spoons);
  window->Hide();
  RunSeconds(1);
  EXPECT_TRUE(Task(0).Rewarded);
  EXPECT_EQ(Real(), spoons + 1) << "the first tier's prize, drawn again";
  EXPECT_FALSE(Shown("Collect"));
  EXPECT_EQ(Says("Task/Body"), "Serve 20 customers");
  TakeErrors();
}

// The panel has words for the kinds up to the sign-in task, and none for the later ones.
TEST_F(DailyTaskPanelTest, HasWordsForTheKindsUpToTheSignIn) {
  using enum TaskInfo::Types;
  const struct {
    TaskInfo::Types type;
    const char* says;
  } cases[] = {{Like, "Collect 3 likes"},
               {WinStreak, "Win 3 replayed levels in a row"},
               {FacebookLogin, "Log in to share your kitchen"},
               {BattlePass, ""},
               {ChestTicket, ""}};
  for (const auto& c : cases) EXPECT_EQ(DailyTask::GetTaskBody(TaskInfo(c.type, 3)), c.says) << EnumName(c.type);
  EXPECT_EQ(DailyTask::GetTaskBody(VisitorTaskInfo(9)), "Serve 9 customers");
  // The kinds played in a town name it.
  EXPECT_EQ(DailyTask::GetTaskBody(VisitorTaskInfo(4, "NewYork", "normal_1")),
            "Serve 4 of these customers in Maple Harbour");
  EXPECT_EQ(DailyTask::GetTaskBody(LevelTaskInfo(4, "NewYork")), "Win 4 levels in Maple Harbour");
  EXPECT_EQ(DailyTask::GetTaskBody(FoodTaskInfo(4, RegionId("NewYork", 0), "Donut")), "Serve 4 of these");
}

namespace {

/// The lobby's popup of the day's tasks.
class DailyTaskPopupTest : public DailyTasksTest {
 protected:
  void SetUp() override {
    DailyTasksTest::SetUp();
    ASSERT_TRUE(Tasks().TryOpen());
  }
  static void Open() {
    UIViewController::ShowView(ViewDB::DailyTask);
    RunFrames(30);
  }
  static std::string RowsShown() {
    std::string rows;
    for (const char* row : {"Tasks/Task1", "Tasks/Task2", "Tasks/Task3", "Tasks/Task4"})
      rows += Get(row)->IsActiveSelf() ? '+' : '-';
    return rows;
  }
  static std::string Timer() { return Get<Text>("Next/Timer/Label")->GetText(); }
  static void TimerAt(int minutes, int seconds) {
    EventManager::Fire(Task_TimerChange{TimeDelta::FromSpan(TimeSpan(0, 5, minutes, seconds))});
  }
};

}  // namespace

// A row for each of the day's tasks that has appeared, in order; the rows left over hide, and come back with the
// next task on the next show.
TEST_F(DailyTaskPopupTest, ShowsARowForEachTaskThatHasAppeared) {
  // The third waits to appear while a done task waits for its prize.
  Tasks().ForceCompleteCurrentTask();
  Task(2).Ready = false;
  RunFrames(2);
  Open();
  EXPECT_EQ(RowsShown(), "++--");
  UIViewController::HideView(ViewDB::DailyTask);
  RunFrames(30);
  Tasks().ApplyReward(Task(0).Id, Task(0).Id.Reward);
  RunFrames(2);
  ASSERT_TRUE(Task(2).Ready);
  Open();
  EXPECT_EQ(RowsShown(), "+++-");
  TakeErrors();
}

// The time to the next day's tasks runs by the second, but once the day is done it moves only with the minutes.
TEST_F(DailyTaskPopupTest, ADoneDaysTimerMovesOnlyWithTheMinutes) {
  // Minutes apart from the clock's own, which the popup has just shown.
  const int m = (Tasks().DayTimer().Span.Minutes() + 30) % 60, earlier = (m + 59) % 60;
  Open();
  TimerAt(m, 30);
  EXPECT_EQ(Timer(), Format("05:{0:D2}:30", m));
  TimerAt(m, 29);
  EXPECT_EQ(Timer(), Format("05:{0:D2}:29", m));
  UIViewController::HideView(ViewDB::DailyTask);
  RunFrames(30);
  for (int i = 0; i < 3; ++i) {
    Tasks().ForceCompleteCurrentTask();
    Tasks().ApplyReward(Tasks().GetDoneTask(), Tasks().GetDoneTask().Reward);
  }
  ASSERT_TRUE(Tasks().IsAllTaskCompleted());
  Open();
  TimerAt(m, 30);
  EXPECT_EQ(Timer(), Format("05:{0:D2}:30", m));
  TimerAt(m, 29);
  EXPECT_EQ(Timer(), Format("05:{0:D2}:30", m));
  TimerAt(earlier, 59);
  EXPECT_EQ(Timer(), Format("05:{0:D2}:59", earlier));
  TakeErrors();
}

// Go leads to a town's region popup for the kinds played in a town, and only closes the list for the others.
TEST_F(DailyTaskPopupTest, GoLeadsToATownForTheKindsPlayedThereAndOnlyClosesForTheOthers) {
  const struct {
    TaskInfo::Types type;
    bool regional;
  } cases[] = {{TaskInfo::Types::Like, true}, {TaskInfo::Types::BattlePass, false}, {TaskInfo::Types::ClanJoin, false}};
  for (const auto& c : cases) {
    Task(0).Info = std::make_shared<TaskInfo>(c.type, 5);
    Open();
    Get<Button>("Task1/Go")->Click();
    RunFrames(30);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::DailyTask)) << EnumName(c.type);
    EXPECT_EQ(UIViewController::CheckView(ViewDB::Regional), c.regional) << EnumName(c.type);
    UIViewController::HideView(ViewDB::Regional);
    RunFrames(30);
  }
  TakeErrors();
}

namespace {

/// The map's pieces of the daily tasks: the bar's icon, the day's timer, the side panel.
class DailyTaskMapViewsTest : public DailyTasksTest {};

}  // namespace

// The icon shows once the tasks open, and its badge exactly while a done task waits for its prize.
TEST_F(DailyTaskMapViewsTest, TheIconShowsWithTheTasksAndItsBadgeWhileAPrizeWaits) {
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/daily_task"/>)");
  RunFrames(2);
  EXPECT_FALSE(icon->IsActiveSelf());
  ASSERT_TRUE(Tasks().TryOpen());
  RunFrames(2);
  EXPECT_TRUE(icon->IsActiveSelf());
  const auto badge = [&] { return icon->GetTransform().Find("Badge")->GetObject().IsActiveSelf(); };
  EXPECT_FALSE(badge());
  Tasks().ForceCompleteCurrentTask();
  EXPECT_TRUE(badge());
  Tasks().ApplyReward(Task(0).Id, Task(0).Id.Reward);
  EXPECT_FALSE(badge());

  // The timer shows what the controller tells, even past a day, and keeps still while the icon is hidden.
  const Ref<Text> timer = icon->GetTransform().Find("Timer/Label")->GetObject().GetComponent<Text>();
  const TimeDelta twoDays = TimeDelta::FromValues(2, 3, 0, 0);
  EventManager::Fire(Task_TimerChange{twoDays});
  EXPECT_EQ(timer->GetText(), twoDays.PrettyShortWithDays());
  icon->SetActive(false);
  EventManager::Fire(Task_TimerChange{TimeDelta::FromHours(5)});
  EXPECT_EQ(timer->GetText(), twoDays.PrettyShortWithDays());
  TakeErrors();
}

// The day's timer is rewritten once a minute, and at the next tick after a change of language.
TEST_F(DailyTaskMapViewsTest, TheDaysTimerMovesByTheMinuteAndAfterALanguageChange) {
  ASSERT_TRUE(Tasks().TryOpen());
  const Ref<SceneObject> object =
      Spawn(R"(<Object><Timer_Daily_Task Timer="@Label:Text"/><Object name="Label" text=""><Text/></Object></Object>)");
  const Ref<Text> label = object->GetTransform().Find("Label")->GetObject().GetComponent<Text>();
  const auto tick = [] { EventManager::Fire(Task_TimerChange{Tasks().DayTimer()}); };
  tick();
  EXPECT_NE(label->GetText(), "");
  label->SetText("stale");
  tick();
  EXPECT_EQ(label->GetText(), "stale") << "the same minute";
  EventManager::Fire(Settings_LanguageChange{});
  EXPECT_EQ(label->GetText(), "stale");
  tick();
  EXPECT_NE(label->GetText(), "stale") << "after a change of language";
  label->SetText("stale");
  Skip(TimeSpan::FromMinutes(1));
  RunFrames(1);
  tick();
  EXPECT_NE(label->GetText(), "stale") << "a minute on";
  TakeErrors();
}

// With the icon's form the side panel stands down for good; without it, it starts folded to its summary.
TEST_F(DailyTaskMapViewsTest, TheSidePanelStandsDownForTheIconForm) {
  ASSERT_TRUE(Tasks().TryOpen());
  for (const bool button : {true, false}) {
    DailyTaskViews::OverrideButtonForm(button);
    const Ref<SceneObject> panel = Spawn(R"(<Object use="cooking/map/daily_task_panel"/>)");
    RunFrames(60);
    EXPECT_EQ(panel->IsActiveSelf(), !button) << button;
    EXPECT_EQ(panel->GetTransform().Find("Small")->GetObject().IsActiveInHierarchy(), !button) << button;
    EXPECT_FALSE(panel->GetTransform().Find("Big")->GetObject().IsActiveInHierarchy()) << button;
    panel->Destroy();
    RunFrames(1);
  }
  DailyTaskViews::OverrideButtonForm(std::nullopt);
  TakeErrors();
}
