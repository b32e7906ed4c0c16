/*
 * Checks which local notifications the kitchens leave pending, under which ids, with what delay,
 * text and tap target. Most tests set the clock or a config, start a campaign, then trigger
 * posting by taking the focus away, calling ForceUpdateNotifications or one Schedule method, or
 * changing a group's switch. They then read the result through Pending(), which turns the
 * platform's list into a map by id. Configs mounted by a test must be in place before
 * StartCampaign, and delays are compared with a tolerance because the clock moves with the frames.
 * Unless a test sets another time, the clock starts at 2027-01-04 10:00, and the expected delays
 * are counted from there.
 */
#include "cooking/state/messaging/controller_notifications.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/notification.h"
#include "cooking/state/model/nav_action.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/content/content_files.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "platform/local_notifications.h"
#include "support/campaign_test.h"

namespace {

using enum CommonNotificationType;
using NotificationsImpl::Notification;
using NotificationsImpl::NotificationType;

// One pending notification reduced to what the tests compare: whole seconds until it rings, its
// wording, and the data it carries, such as "city:Paris", which tells where it leads.
struct Posted {
  int64_t Seconds = 0;
  std::string Text;
  std::string Action;
};

class NotificationsTest : public CampaignTest {
 protected:
  // Looked up anew at each call, so a test holds no pointer to the controller across
  // RestartCooking.
  static Controller_Notifications& Notes() { return *Controller_Notifications::Instance(); }
  /// The kitchens' pending notifications by id.
  static std::map<int, Posted> Pending() {
    std::map<int, Posted> posted;
    for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
      // Other channels share the platform's list, such as the lobby's notice posted below without
      // this channel, and must not count as the kitchens'.
      if (notice.Channel != "cooking") continue;
      // A map would silently swallow a second notice with the same id, so a double is reported
      // here. Each test that calls Pending() thereby also checks that reposting withdrew the
      // earlier notice.
      EXPECT_FALSE(posted.contains(notice.Id)) << notice.Id;
      // Integer division drops the part of a second that is left, one reason why the exact
      // expectations still allow a difference of 1.
      posted[notice.Id] = {notice.Delay.Ticks() / TimeSpan::TicksPerSecond, notice.Text, notice.Data};
    }
    return posted;
  }
  // Takes all five lives, so that both the first-heart reminder (2000) and the full-hearts
  // reminder (3000) have something to wait for.
  static void EmptyLives() {
    for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  }
};

TEST_F(NotificationsTest, GroupsStartOnAndTheirSwitchesOutlastARestart) {
  StartCampaign();
  EXPECT_TRUE(Notes().GetEnabledState(Lives));
  Notes().SetEnabledState(Cupcakes, false);
  RestartCooking();
  EXPECT_FALSE(Notes().GetEnabledState(Cupcakes));
  EXPECT_TRUE(Notes().GetEnabledState(Lives));

  // An older spelling of a name still finds its group, and a value that cannot be read counts as on.
  const XmlDocument saved = XmlDocument::Parse(R"(<notifications last_day_wins="3">
    <type name="lives" value="false"/><type name="Cupcakes" value="maybe"/><type name="Diner"/></notifications>)");
  // Load replaces switches already set: Cupcakes was switched off above, so its being on
  // afterwards comes from the unreadable "maybe" and is not a leftover. Diner has no value at all
  // and reads as on too.
  Notes().Load(saved.Node().SelectFirstNode("notifications"));
  EXPECT_FALSE(Notes().GetEnabledState(Lives));
  EXPECT_TRUE(Notes().GetEnabledState(Cupcakes));
  EXPECT_TRUE(Notes().GetEnabledState(Diner));
  EXPECT_EQ(Notes().LastDayWins(), 3);
  EXPECT_EQ(Notes().LastDayGames(), 0) << "a missing attribute keeps what was there";
}

TEST_F(NotificationsTest, LeavingPostsTheRemindersAndComingBackWithdrawsThem) {
  StartCampaign("<factory min_level='0'><level cakes='2' capacity='5'/></factory>");
  Win(Paris(0, 0), 2);
  ASSERT_TRUE(Controller_Factory::Instance()->IsUnlocked());  // As the map asks; the first batch begins to bake.
  EmptyLives();
  // The time must pass after the lives are gone and the batch has begun, because both delays are
  // shortened by it: the next heart is 10 - 4 = 6 minutes away and the cakes 4 hours less 4
  // minutes.
  Skip(TimeSpan::FromMinutes(4));
  RunFrames(5);
  // Posted without the kitchens' channel, so Pending() does not show it. It is here for the last
  // check, that coming back withdraws the kitchens' notices and leaves other people's alone.
  LocalNotifications::Current().Schedule({.Text = "the lobby's"});

  // Losing the focus stands for the player leaving the game, which is what makes the controller
  // post its reminders.
  Application::SetFocused(false);
  std::map<int, Posted> posted = Pending();
  const std::map<int, int64_t> expected = {{2000, 6 * 60},             // the first heart, 10 minutes after it went
                                           {3000, (6 + 4 * 10) * 60},  // all five
                                           {8000, 4 * 3600 - 4 * 60},  // the batch of cakes
                                           {6001, 86400},
                                           {6003, 3 * 86400},
                                           {6007, 7 * 86400},
                                           {6014, 14 * 86400}};
  // The shipped calendar's events post theirs too; those have tests of their own.
  std::erase_if(posted, [](const auto& entry) { return entry.first >= 9000; });
  // The sizes are compared as well, since the loop below only looks up the expected ids and would
  // miss a reminder that should not have been posted.
  ASSERT_EQ(posted.size(), expected.size());
  for (const auto& [id, seconds] : expected) {
    ASSERT_TRUE(posted.contains(id)) << id;
    EXPECT_NEAR(posted.at(id).Seconds, seconds, 1) << id;
    EXPECT_EQ(posted.at(id).Action, "city:Paris") << id;
  }
  EXPECT_EQ(posted.at(2000).Text, "A heart has grown back. The kitchen is ready when you are!");
  EXPECT_EQ(posted.at(6007).Text, "A whole week! The kitchen is far too quiet without you.");

  Application::SetFocused(true);
  EXPECT_TRUE(Pending().empty());
  ASSERT_EQ(LocalNotifications::Current().Pending().size(), 1u) << "the lobby withdraws its own";
}

// The mode squeezes real delays into 30 to 330 seconds. The two weeks' reminder is the telling
// one: normally 14 * 86400 seconds away, it must still be posted and ring within five and a half
// minutes.
TEST_F(NotificationsTest, InTheTestersModeEveryReminderRingsWithinMinutes) {
  StartCampaign();
  EXPECT_FALSE(Notes().IsDebugMode());
  Notes().SwitchDebugMode();
  ASSERT_TRUE(Notes().IsDebugMode());
  Application::SetFocused(false);
  const std::map<int, Posted> posted = Pending();
  ASSERT_TRUE(posted.contains(6014)) << "the two weeks' reminder";
  for (const auto& [id, notice] : posted) {
    EXPECT_GE(notice.Seconds, 30) << id;
    EXPECT_LE(notice.Seconds, 330) << id;
  }
  Application::SetFocused(true);
  // SwitchDebugMode is a toggle, so this second call turns the mode off again.
  Notes().SwitchDebugMode();
  EXPECT_FALSE(Notes().IsDebugMode());
  EXPECT_TRUE(Notes().IsTaskNotifyEnabled());
  Notes().SetEnabledState(DailyTask, false);
  EXPECT_FALSE(Notes().IsTaskNotifyEnabled());
}

TEST_F(NotificationsTest, ASwitchPostsAgainOnlyWhenItChanges) {
  StartCampaign();
  // With full lives there would be no heart reminders, and the checks on 2000 and 3000 would say
  // nothing about the switch.
  EmptyLives();
  // Reading the switch gives true even before it is set, yet setting true for the first time posts
  // the reminders, with no need to leave the game.
  Notes().SetEnabledState(Lives, true);  // Never set before, so it counts as a change.
  EXPECT_TRUE(Pending().contains(2000));

  Notes().SetEnabledState(Lives, false);
  EXPECT_FALSE(Pending().contains(2000));
  EXPECT_FALSE(Pending().contains(3000));
  EXPECT_TRUE(Pending().contains(6001));

  // The list is emptied by hand so that a repost would show. Lives is already off, so setting it
  // off again must leave the list empty.
  LocalNotifications::Current().CancelAll("cooking");
  Notes().SetEnabledState(Lives, false);
  EXPECT_TRUE(Pending().empty());
  // This is a real change, so it posts the reminders of the groups still on, undoing the CancelAll
  // above. The groups are then switched off one after another until nothing may be left.
  Notes().SetEnabledState(ReturnToGame, false);
  Notes().SetEnabledState(Maraphon, false);
  Notes().SetEnabledState(DailyTask, false);  // the chef card's
  for (const CommonNotificationType type : {ExtraMapEvent, ExtraContentEvent, BattlePass, Tournament}) {
    Notes().SetEnabledState(type, false);
  }
  // Naming each leftover by id and text shows which group still posts, where a bare check for
  // emptiness would not.
  for (const auto& [id, posted] : Pending()) ADD_FAILURE() << id << " " << posted.Text << " is still posted";
}

TEST_F(NotificationsTest, ALifeStakedInARunningLevelIsNotAwaited) {
  StartCampaign();
  // Puts the player inside a running level, so the life dropped next counts as the stake of that
  // level and not as one lost for good.
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  Controller_Lives::Instance()->DropLive();
  Notes().ForceUpdateNotifications();
  EXPECT_FALSE(Pending().contains(3000)) << "a win gives it back";
  EXPECT_FALSE(Pending().contains(2000));
  Controller_Lives::Instance()->DropLive();
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(3000));
  // Once a second life is missing, the reminder of full lives waits for both, 2 * 10 minutes, with
  // the staked one included.
  EXPECT_NEAR(Pending().at(3000).Seconds, 2 * 10 * 60, 1);
}

TEST_F(NotificationsTest, TheGameDayRunsFromNineAndCountsLevelsFinishedAndWon) {
  // One minute before nine the old game day is still running, so its reset falls at 9:00 on the
  // same date, a minute ahead. The clock is set before the campaign starts, so the controller sees
  // this time from the beginning.
  Clock::Set(DateTime(2027, 1, 4, 8, 59));
  StartCampaign();
  ASSERT_TRUE(Notes().UpdateResetTime());
  EXPECT_EQ(Notes().ResetDate(), DateTime(2027, 1, 4, 9, 0));
  EventManager::Fire(Level_End{});
  EventManager::Fire(Level_End{});
  // Wins and finished levels are counted apart: a Level_Win alone does not raise LastDayGames,
  // which stays at the two Level_End events.
  EventManager::Fire(Level_Win{});
  EXPECT_EQ(Notes().LastDayGames(), 2);
  EXPECT_EQ(Notes().LastDayWins(), 1);

  // One second past nine lies in the new game day. The Level_End fired after it is therefore the
  // first of that day: the games go from 2 to 1, the wins from 1 to 0, and the reset moves on to
  // the next morning.
  Skip(DateTime(2027, 1, 4, 9, 0, 1) - Clock::Now());
  RunFrames(1);
  EventManager::Fire(Level_End{});
  EXPECT_EQ(Notes().ResetDate(), DateTime(2027, 1, 5, 9, 0));
  EXPECT_EQ(Notes().LastDayGames(), 1);
  EXPECT_EQ(Notes().LastDayWins(), 0);

  // A good day earns a nudge when the next one begins.
  for (int i = 0; i < 4; ++i) EventManager::Fire(Level_Win{});
  // The loop has brought the new day's wins to 4, one short of the nudge; the next win makes 5,
  // and that count is also the number told in the text.
  Notes().ForceUpdateNotifications();
  EXPECT_FALSE(Pending().contains(5000));
  EventManager::Fire(Level_Win{});
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(5000));
  EXPECT_EQ(Pending().at(5000).Text, "5 levels won on your last day! A fresh day in the kitchen starts now.");
  // The nudge rings at the coming reset, just under 24 hours away, and not at the moment the fifth
  // win is made.
  EXPECT_NEAR(Pending().at(5000).Seconds, (DateTime(2027, 1, 5, 9, 0) - Clock::Now()).TotalSeconds(), 1);
}

// An extra map's last call tells the hours left from the moment it rings to the map's end.
TEST_F(NotificationsTest, AnExtraMapsLastCallTellsTheHoursLeft) {
  StartCampaign();
  Notes().ForceUpdateNotifications();
  std::map<int, Posted> posted = Pending();
  std::vector<std::string> texts;
  // Which of these ids is pending depends on the shipped calendar at the clock's start, so the
  // test takes those it finds and demands at least one.
  for (const int id : {10000, 14000, 30000}) {
    if (posted.contains(id)) texts.push_back(posted.at(id).Text);
  }
  ASSERT_FALSE(texts.empty()) << "the shipped calendar runs an extra map";
  for (const std::string& text : texts) {
    // The hours are counted from the ringing, so the text says 6 h however far off the end is at
    // the time of posting.
    EXPECT_TRUE(text.find(" 6 h") != std::string::npos) << text;
  }
}

// The new day's tasks are announced, when the day ends more than four hours away, only to a player who finished at
// most four levels in it.
TEST_F(NotificationsTest, TheNewTasksAreAnnouncedOnlyAfterADayOfFourLevelsAtMost) {
  // At ten the game day has 23 hours to run until its reset at nine, well over the four hours the
  // announcement needs.
  Clock::Set(DateTime(2027, 1, 4, 10, 0));
  // The test works on the shipped task config, so it follows changes of its contents. It relies on
  // the spelling unlock_level="8" there: if that no longer matches, the tasks keep their lock and
  // the IsOpen check below stops the test.
  const XmlDocument shipped = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  // Open from the first level, so that the tasks need no progress.
  StartCampaign(
      Strings::Replace(shipped.Root().SelectFirstNode("task").OuterXml(), "unlock_level=\"8\"", "unlock_level=\"0\""));
  Controller_Task::Instance()->TryOpen();
  ASSERT_TRUE(Controller_Task::Instance()->IsOpen());
  for (int i = 0; i < 4; ++i) EventManager::Fire(Level_End{});
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(0)) << "four levels";
  // The announcement rings when the new day's tasks begin, at the reset, here 23 hours from ten in
  // the morning.
  EXPECT_NEAR(Pending().at(0).Seconds,
              (Notes().ResetDate() - Controller_Time::Instance()->TimeZoneTime()).TotalSeconds(), 1);
  // The fifth finished level goes over the limit, and the next update withdraws the announcement
  // already pending.
  EventManager::Fire(Level_End{});
  Notes().ForceUpdateNotifications();
  EXPECT_FALSE(Pending().contains(0)) << "a fifth";
  TakeErrors();
}

// Once one of the day's tasks is collected and others are left, the evening's reminder rings at seven; before any is
// collected there is none.
TEST_F(NotificationsTest, AHalfDoneDayOfTasksIsRemindedAtSevenInTheEvening) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0));
  const XmlDocument shipped = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  StartCampaign(
      Strings::Replace(shipped.Root().SelectFirstNode("task").OuterXml(), "unlock_level=\"8\"", "unlock_level=\"0\""));
  Controller_Task& tasks = *Controller_Task::Instance();
  tasks.TryOpen();
  ASSERT_TRUE(tasks.IsOpen());
  Notes().ForceUpdateNotifications();
  EXPECT_FALSE(Pending().contains(1000)) << "nothing collected yet";
  // Completing a task and collecting it are two steps: the current task is finished, fetched as
  // the done one, and ApplyReward then collects its prize. The evening reminder depends on the
  // collecting.
  tasks.ForceCompleteCurrentTask();
  const TaskId done = tasks.GetDoneTask();
  tasks.ApplyReward(done, done.Reward);
  ASSERT_EQ(tasks.GetCompletedTaskCount(), 1);
  // With every task collected there would be nothing left to be reminded of, so this must hold for
  // the next check to mean anything.
  ASSERT_FALSE(tasks.IsAllTaskCompleted());
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(1000));
  const DateTime now = Controller_Time::Instance()->TimeZoneTime();
  // From ten in the morning to 19:00 is 9 hours, 32400 seconds.
  EXPECT_NEAR(Pending().at(1000).Seconds, (DateTime(2027, 1, 4, 19, 0) - now).TotalSeconds(), 60);
  // The empty action expected below rests on this: the task now at hand has neither a city nor a
  // region, so the reminder has nowhere to lead.
  ASSERT_TRUE(tasks.GetCurrentTaskCity().empty() && tasks.GetCurrentTaskRegion().IsEmpty());
  EXPECT_EQ(Pending().at(1000).Action, "") << "the first task names no place";
  TakeErrors();
}

// A task played in one town leads there from its evening reminder.
TEST_F(NotificationsTest, TheEveningReminderOfATownsTaskLeadsToThatTown) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0));
  const XmlDocument shipped = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  std::string task = shipped.Root().SelectFirstNode("task").OuterXml();
  task = Strings::Replace(task, "unlock_level=\"8\"", "unlock_level=\"0\"");
  // Only the tasks of one town are drawn.
  for (const char* rule : {R"(type="visitor" sub_type="common" weight="3")", R"(type="food" weight="3")",
                           R"(type="like" weight="2")", R"(type="level" sub_type="common" weight="2")",
                           R"(type="win_streak" weight="1")", R"(type="battlepass" weight="1")"}) {
    std::string off = rule;
    // Everything from the last "weight=" on is cut and replaced, so type="food" weight="3" becomes
    // type="food" weight="0", and that kind of task is no longer drawn.
    off.replace(off.rfind("weight="), std::string::npos, "weight=\"0\"");
    // Makes sure the rule still stands in the shipped config. Otherwise the replacement would
    // change nothing, the kind would stay in the draw, and the test would depend on luck.
    ASSERT_NE(task.find(rule), std::string::npos) << rule;
    task = Strings::Replace(task, rule, off);
  }
  StartCampaign(task);
  Controller_Task& tasks = *Controller_Task::Instance();
  tasks.TryOpen();
  ASSERT_TRUE(tasks.IsOpen());
  // Collected until the task at hand is one of a town's.
  for (int i = 0; i < 2 && tasks.GetCurrentTaskCity().empty(); ++i) {
    // Each round collects one task, which the evening reminder needs anyway, and brings up the
    // next. At most two rounds run, and the checks after the loop make sure that a town's task was
    // reached and is still open.
    tasks.ForceCompleteCurrentTask();
    const TaskId done = tasks.GetDoneTask();
    tasks.ApplyReward(done, done.Reward);
  }
  ASSERT_FALSE(tasks.IsAllTaskCompleted());
  const std::string city = tasks.GetCurrentTaskCity();
  ASSERT_FALSE(city.empty());
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(1000));
  // The expected target is built from the task's own city, because the draw may pick a different
  // town whenever the config changes.
  EXPECT_EQ(Pending().at(1000).Action, NavAction::ToCity(city).ToString());
  TakeErrors();
}

// A running charity drive posts its notices at a third, two thirds and nine tenths of its time, not its past start.
TEST_F(NotificationsTest, TheCharityDrivePostsItsNoticesAtItsFractions) {
  // From 2027-01-01 for 336 hours: the clock's start is 82 hours in.
  AddFile("Configs/Events/CharityEventConfig.xml", R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <events><event cfg_ver="1" name="Drive" start="2027-01-01 00-00" duration="336">
    <steps><step value="5000"><reward real="1"/></step></steps>
    <points><point key="0" value="0"/><point key="336" value="33600"/></points>
    <rankInfos><rankInfo percent="50" leastPoint="0"><reward real="10"/></rankInfo></rankInfos>
  </event></events>
</root>)xml");
  StartCampaign({}, {}, "charity_event='true'");
  RunFrames(2);
  Notes().ScheduleCharityEventNotifications();
  const std::map<int, Posted> posted = Pending();
  EXPECT_FALSE(posted.contains(42000)) << "it has begun";
  // The shares are exactly 0.35, 0.65 and 0.9 of the 336 hours, less the 82 already gone: 117.6 -
  // 82 = 35.6 hours, then 136.4 and 220.4.
  const std::map<int, double> expected = {{43000, 0.35 * 336 - 82}, {44000, 0.65 * 336 - 82}, {45000, 0.9 * 336 - 82}};
  for (const auto& [id, hours] : expected) {
    ASSERT_TRUE(posted.contains(id)) << id;
    EXPECT_NEAR(posted.at(id).Seconds, hours * 3600, 60) << id;
  }
  Notes().SetEnabledState(CharityEvent, false);
  // Posting again after the switch goes off must withdraw the drive's earlier notices, and not
  // merely add none.
  Notes().ScheduleCharityEventNotifications();
  EXPECT_FALSE(Pending().contains(43000)) << "switched off";
  TakeErrors();
}

// A text with numbered variants is drawn from the plain one and each variant up to the first missing number.
TEST_F(NotificationsTest, ATextIsDrawnAmongItsVariants) {
  StartCampaign();
  const std::set<std::string> variants = {"Your hearts are full again. Time to cook!",
                                          "Every heart is back, and the customers are lining up."};
  std::set<std::string> drawn;
  // A Notification draws its text when it is built, so each round makes a new one. If both texts
  // are equally likely, 40 draws miss one of them about twice in 2^40 runs.
  for (int i = 0; i < 40; ++i) drawn.insert(Notification(NotificationType::LivesRestored).Message);
  EXPECT_EQ(drawn, variants);
  drawn.clear();
  for (int i = 0; i < 10; ++i) drawn.insert(Notification(NotificationType::ExpiringTask).Message);
  // This text has no numbered variant, so the plain one comes up each time.
  EXPECT_EQ(drawn, std::set<std::string>{"Your daily tasks end soon. Finish them for their prizes!"});
}

TEST_F(NotificationsTest, EachTypeHasTheIdAndGroupOfItsTable) {
  // Pairs of a type's number and its group's number. Longer runs are sampled at their two ends, as
  // 9 and 14 are for group 2, so a wrong group for a number in between, such as 11, would not show
  // here.
  const std::pair<int, int> groups[] = {{0, 3},   {1, 3},   {2, 5},   {3, 5},   {4, 4},   {6, 6},   {7, 7},   {8, 1},
                                        {9, 2},   {14, 2},  {15, 8},  {16, 8},  {17, 2},  {19, 2},  {20, 9},  {22, 9},
                                        {23, 10}, {27, 10}, {28, 11}, {31, 11}, {32, 12}, {35, 12}, {36, 13}, {39, 13},
                                        {40, 14}, {41, 14}, {42, 15}, {45, 15}, {46, 16}, {53, 16}, {54, 17}, {59, 17}};
  for (const auto& [type, group] : groups) {
    EXPECT_EQ(Notification::GetGroupId(static_cast<NotificationType>(type)), group) << type;
  }
  // The id is a thousand for each type number plus the suffix: 4 * 1000 + 5. Renumbering the types
  // would therefore change the ids that the other tests look up.
  EXPECT_EQ(Notification::CreateId(NotificationType::NewDailyReward, 5), 4005);
  // TakeErrors also empties the list, so the single error expected below can only come from the
  // unknown type.
  EXPECT_TRUE(TakeErrors().empty());
  // 60 is one past the last type with a group. It gets group 0 and an error that asks for a group
  // to be added.
  EXPECT_EQ(Notification::GetGroupId(static_cast<NotificationType>(60)), 0);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("NotificationId. Notification type without group is used. Add group for it!"),
            std::string::npos);
}

TEST(NotificationHoursTest, AMomentInTheQuietHoursWaitsForTheFirstHourThatMayRing) {
  struct Case {
    int Min, Max;
    DateTime Due, Fires;
  };
  // Both bounds are hours that may ring: with 8 to 22, 22:59 still belongs to hour 22 and stays,
  // while 23:30 moves on. The minutes are kept, so 23:30 becomes 8:30 the next day and 6:15
  // becomes 9:15 the same day. With 0 to 23 nothing moves.
  const Case cases[] = {
      {8, 22, DateTime(2027, 1, 4, 23, 30), DateTime(2027, 1, 5, 8, 30)},
      {8, 22, DateTime(2027, 1, 4, 22, 59), DateTime(2027, 1, 4, 22, 59)},
      {9, 21, DateTime(2027, 1, 4, 6, 15), DateTime(2027, 1, 4, 9, 15)},
      {0, 23, DateTime(2027, 1, 4, 3, 0), DateTime(2027, 1, 4, 3, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Controller_Notifications::ShiftOutOfQuietHours(c.Due, {.TimeMin = c.Min, .TimeMax = c.Max}), c.Fires)
        << c.Min << "-" << c.Max << " " << ToText(c.Due);
  }
}

TEST_F(NotificationsTest, HoursThatLeaveNoTimeToRingAreReportedInsteadOfWaitedOut) {
  const DateTime due(2027, 1, 4, 23, 30);
  // No hour is both at least 22 and at most 8, so moving on hour by hour would never end. The
  // moment comes back unchanged and one error is logged; the bounds are not read as a span across
  // midnight.
  EXPECT_EQ(Controller_Notifications::ShiftOutOfQuietHours(due, {.TimeMin = 22, .TimeMax = 8}), due);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(NotificationsTest, LeavingPostsTheMarathonsEndingNotItsPastStartOrAMiddleWithNoRoomLeft) {
  // From 2027-01-03 10:00 for three days, so it ends 48 hours after the clock's start.
  AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
    <event name="Streak" start="2027-01-03 10-00" duration="72"><steps><step level_count="3"><reward real="2"/></step>
    </steps></event></events></root>)xml");
  StartCampaign();
  RunFrames(2);
  ASSERT_TRUE(Controller_Marathon::Instance()->IsEventActive());
  Application::SetFocused(false);
  const std::map<int, Posted> posted = Pending();
  EXPECT_FALSE(posted.contains(20000)) << "it has begun";
  EXPECT_FALSE(posted.contains(21000)) << "its middle was a day in, which is now";
  ASSERT_TRUE(posted.contains(22000));
  // The end is 48 hours away, so the notice rings in 48 - 6 = 42.
  EXPECT_NEAR(posted.at(22000).Seconds, 42 * 3600, 1) << "six hours before the end";
  EXPECT_EQ(posted.at(22000).Text, "The marathon ends soon. One last push for the prizes!");

  Application::SetFocused(true);
  // Coming back has emptied the list, and this first setting of the switch counts as a change that
  // posts again. The ending must be missing from that new set.
  Notes().SetEnabledState(Maraphon, false);
  EXPECT_FALSE(Pending().contains(22000));
}

// A short run coming up: its middle cannot wait a day, so it rings an hour before the latest it may, which is seven
// hours before the end; the ending six hours before it.
TEST_F(NotificationsTest, AShortMarathonAheadRingsItsMiddleAnHourBeforeTheLatestMoment) {
  AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
    <event name="Streak" start="2027-01-04 12-00" duration="10"><steps><step level_count="3"><reward real="2"/></step>
    </steps></event></events></root>)xml");
  StartCampaign();
  RunFrames(2);
  // The run starts at 12:00, in 2 hours, and ends at 22:00, in 12. The latest moment for the
  // middle is 15:00, so it rings at 14:00, in 4 hours; the ending rings at 16:00, in 6.
  Application::SetFocused(false);
  const std::map<int, Posted> posted = Pending();
  Application::SetFocused(true);
  const struct {
    int Id, Hours;
  } expected[] = {{20000, 2}, {21000, 4}, {22000, 6}};
  for (const auto& e : expected) {
    ASSERT_TRUE(posted.contains(e.Id)) << e.Id;
    EXPECT_NEAR(posted.at(e.Id).Seconds, e.Hours * 3600, 1) << e.Id;
  }
}

TEST_F(NotificationsTest, TheDinerPostsUnderItsOwnIdsAndWithdrawsOnlyThose) {
  // One run that is open now, until 2027-01-06 08:00, and one that opens in a week.
  AddFile("Configs/Events/DinerConfig.xml", R"xml(<root><events>
    <event cfg_ver="3" name="Diner_1" region="(NewYork,0)" start="2027-01-04 08-00" duration="48"><steps>
      <step level_count="1"><reward real="2"/></step></steps></event>
    <event cfg_ver="3" name="Diner_2" region="(NewYork,0)" start="2027-01-11 10-00" duration="48"><steps>
      <step level_count="1"><reward real="2"/></step></steps></event>
  </events><cities><city name="NewYork"><region><level_info><level><sublevel><target type="dishes" count="3"/>
  </sublevel></level></level_info></region></city></cities></root>)xml");
  StartCampaign({}, {}, "diner='true'");
  const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  // The download finishes over several frames, so frames are run until the promise settles. The
  // limit of 600 keeps a download that hangs from blocking the test; the checks further down fail
  // instead.
  for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
  // The controller takes in the downloaded config only here, so this must follow the loop, and the
  // Map_Open below must follow this for the run to open.
  Controller_Diner::Instance()->TryRefreshConfig();
  Skip(TimeSpan::FromMinutes(1));
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  ASSERT_TRUE(Controller_Diner::Instance()->IsEventActive());
  Notes().ScheduleDinerEvents();
  std::map<int, Posted> posted = Pending();
  ASSERT_TRUE(posted.contains(41000));
  // The open run ends 46 hours after the clock's start, and its last call comes six hours earlier.
  EXPECT_NEAR(posted.at(41000).Seconds, (46 - 6) * 3600, 60);
  EXPECT_EQ(posted.at(41000).Text, "The diner closes in a few hours. Finish your run while you can!");
  // The run a week ahead gets no start notice either while this one is open.
  EXPECT_FALSE(posted.contains(40000)) << "the open run has begun";
  // 27000 is the id of the extra-content event's ending, which the diner must not use for its own.
  EXPECT_FALSE(posted.contains(27000));

  // The extra-content event's start shares the diner's wording, never its id: posting again withdraws only the
  // diner's own, so neither is lost nor doubled.
  LocalNotifications::Current().Schedule({.Text = "the event's", .Channel = "cooking", .Id = 23000});
  Notes().ScheduleDinerEvents();
  // Pending() reports an id that occurs twice, so this call also shows that the second posting
  // replaced the diner's first notice.
  posted = Pending();
  EXPECT_TRUE(posted.contains(41000));
  ASSERT_TRUE(posted.contains(23000));
  EXPECT_EQ(posted.at(23000).Text, "the event's");

  Notes().SetEnabledState(Diner, false);
  Notes().ScheduleDinerEvents();
  EXPECT_FALSE(Pending().contains(41000));
}

// The extra-content event's four notices come at the times its config sets, even where it leaves out the one at
// the start (which a running event is past anyway).
TEST_F(NotificationsTest, TheRenovationEventPostsItsNoticesAtTheTimesItsConfigSets) {
  AddFile("Configs/Events/ExtraContentEventConfig.xml", R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
    <event name="Garden" region="(LarkHollow,0)" start="2027-01-03 10-00" duration="240">
      <notifications cfg_ver="1" pre_middle="2027-01-05 10-00" middle="2027-01-07 10-00" post_middle="2027-01-09 10-00"
        end="2027-01-12 10-00" disable_first_notification="true"/>
    </event></events></root>)xml");
  StartCampaign();
  const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
  Controller_Extra_Content_Event::Instance()->TryRefreshConfig();
  // Nothing here opens the event by firing Map_Open; having its config read is enough for the
  // notices to be posted.
  Notes().ScheduleExtraContentEventEvents();
  const std::map<int, Posted> posted = Pending();
  // The seconds gone since the event's start, about a day. The days in the loop are counted from
  // that start, so the notice of day 2 rings about 24 hours from now.
  const int64_t now = (Clock::UtcNow() - DateTime(2027, 1, 3, 10, 0)).Ticks() / TimeSpan::TicksPerSecond;
  // The last notice follows the config's own end, nine days in, although the event itself runs for
  // 240 hours, which is ten days.
  for (const auto [id, days] : {std::pair{24000, 2}, {25000, 4}, {26000, 6}, {27000, 9}}) {
    ASSERT_TRUE(posted.contains(id)) << id;
    EXPECT_NEAR(posted.at(id).Seconds, days * 24 * 3600 - now, 120) << id;
  }
  EXPECT_EQ(posted.at(25000).Text, "Half of Lark Hollow's time is gone. The town is counting on you!");
}

// A renovation that has begun posts no notice of its start, even one its config leaves on.
TEST_F(NotificationsTest, ARunningRenovationPostsNoStartNotice) {
  AddFile("Configs/Events/ExtraContentEventConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
    <event name="Garden" region="(LarkHollow,0)" start="2027-01-03 10-00" duration="240">
      <notifications middle="2027-01-07 10-00"/></event></events>
    <city_balance><city name="LarkHollow" min_loses="0.2" max_loses="0.4"/></city_balance></root>)xml");
  StartCampaign();
  const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
  for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
  Controller_Extra_Content_Event& extra = *Controller_Extra_Content_Event::Instance();
  extra.TryRefreshConfig();
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  ASSERT_TRUE(extra.IsEventActive());
  Notes().ScheduleExtraContentEventEvents();
  const std::map<int, Posted> posted = Pending();
  EXPECT_FALSE(posted.contains(23000)) << "it has begun";
  // The middle must still be posted: it shows that the config was read and that only the start is
  // held back because it has passed.
  EXPECT_TRUE(posted.contains(25000));
}

/// Ten days from 2027-01-03 10:00: a day in, its start has passed; 35 %, 65 % and 90 % fall 60, 132 and 192 hours
/// from now. The special set's ids follow the usual one's.
void AddPass(bool special) {
  // The pass gives its duration in minutes, unlike the other events here, which use hours: 14400 /
  // 60 = 240 hours, or ten days.
  ContentFiles::Mount("Configs/Events/BattlePassConfig.xml", Format(R"xml(<root><common unlock_level="(Paris,0,0)"/>
    <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="14400" use_special_notification="{0}">
      <reward_point value="10"><reward_type><reward real="2"/></reward_type></reward_point></event></root>)xml",
                                                                    special ? "true" : "false"));
}

TEST_F(NotificationsTest, TheChefsPassPostsItsUsualSetAtItsFractions) {
  AddPass(false);
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  Notes().ScheduleBattlePassNotifications();
  const std::map<int, Posted> posted = Pending();
  EXPECT_FALSE(posted.contains(46000)) << "it has begun";
  ASSERT_TRUE(posted.contains(47000) && posted.contains(48000) && posted.contains(49000));
  // 0.35 * 240 = 84 hours after the start, less the 24 already gone, leaves 60. The other two are
  // 156 - 24 = 132 and 216 - 24 = 192.
  EXPECT_NEAR(posted.at(47000).Seconds, 60 * 3600, 60);
  EXPECT_NEAR(posted.at(48000).Seconds, 132 * 3600, 60);
  EXPECT_NEAR(posted.at(49000).Seconds, 192 * 3600, 60);
  EXPECT_EQ(posted.at(49000).Text, "The chef's pass ends soon. Collect your prizes before it goes!");
  EXPECT_FALSE(posted.contains(51000)) << "one set at a time";
  // Changing the switch withdraws the notices by itself, without another call to
  // ScheduleBattlePassNotifications.
  Notes().SetEnabledState(BattlePass, false);
  EXPECT_FALSE(Pending().contains(47000));
}

TEST_F(NotificationsTest, AnySpecialChefsPassPostsTheSpecialSet) {
  AddPass(true);
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  Notes().ScheduleBattlePassNotifications();
  const std::map<int, Posted> posted = Pending();
  // The special notices stand 4000 above their usual counterparts, 51000 for 47000 and so on. Both
  // sets must not be posted together, or the player would be told everything twice.
  EXPECT_TRUE(posted.contains(51000) && posted.contains(52000) && posted.contains(53000));
  EXPECT_FALSE(posted.contains(47000));
}

TEST_F(NotificationsTest, TheDailyGiftIsRemindedOnlyOnTheDaysWorthComingBackFor) {
  StartCampaign();
  // Sets the last day rewarded by loading a small save, which spares the test from playing through
  // the days.
  const auto rewardedDay = [](int day) {
    const XmlDocument saved = XmlDocument::Parse(Format(R"(<daily_rewards rewarded_day="{0}"/>)", day));
    Controller_Daily_Rewards::Instance()->Load(saved.Node().SelectFirstNode("daily_rewards"));
  };
  rewardedDay(4);
  Notes().ScheduleDailyEvents();
  std::map<int, Posted> posted = Pending();
  // The id's suffix is the day of the gift to come: after day 4 was rewarded, day 5 waits under
  // 4000 + 5.
  ASSERT_TRUE(posted.contains(4005));
  EXPECT_NEAR(posted.at(4005).Seconds, 33 * 3600, 60) << "19:00 of the next day";
  EXPECT_EQ(posted.at(4005).Text, "Day five's gift is waiting. Keep your streak of visits going!");
  // After days 2 and 6 the gifts to come are those of days 3 and 7, which get no reminder. The one
  // for day 5, posted before, must be gone as well.
  for (const int day : {2, 6}) {
    rewardedDay(day);
    Notes().ScheduleDailyEvents();
    posted = Pending();
    EXPECT_FALSE(posted.contains(4005) || posted.contains(4003) || posted.contains(4007)) << day;
  }
  // Back to the day that does get a reminder, so that its absence below is due to the switch and
  // not to the day.
  rewardedDay(4);
  Notes().SetEnabledState(DailyReward, false);
  Notes().ScheduleDailyEvents();
  EXPECT_FALSE(Pending().contains(4005));
}

}  // namespace

namespace {

TEST_F(NotificationsTest, OpeningTheClanChatPushesTheComeBackRemindersOutAgain) {
  using NotificationsImpl::Notification;
  using NotificationsImpl::NotificationType;
  StartCampaign();
  const int twoDays = Notification::CreateId(NotificationType::ClansInactiveTwoDays);
  const int twentyDays = Notification::CreateId(NotificationType::ClansInactiveTwentyDays);
  // Builds a window only for the event to carry; it is not opened through the window manager, and
  // its Type is what tells the chat from any other window.
  const auto window = [](const char* name, WindowType type) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->SetActive(false);
    const Ref<Controller_Window> controller = object->AddComponent<Controller_Window>();
    controller->Type = type;
    return controller;
  };
  const Ref<Controller_Window> chat = window("Chat", WindowType::Window_Clans_Chat);
  const Ref<Controller_Window> other = window("Lives", WindowType::Window_Lives);

  EventManager::Fire(Window_Show{other});
  EXPECT_FALSE(Pending().contains(twoDays)) << "only the chat counts as a visit";
  // The switches do not hold these back.
  Notes().SetEnabledState(Clans, false);
  EventManager::Fire(Window_Show{chat});
  // The gap tells the two visits apart: a reminder left from the first would now be 48 - 5 = 43
  // hours away, below the lower bound checked further down.
  Skip(TimeSpan::FromHours(5));
  EventManager::Fire(Window_Show{chat});
  const std::map<int, Posted> posted = Pending();
  ASSERT_TRUE(posted.contains(twoDays));
  ASSERT_TRUE(posted.contains(twentyDays));
  // A second visit replaces the first's, which the pending list would show twice.
  EXPECT_GE(posted.at(twoDays).Seconds, 2 * 24 * 3600 - 60);
  EXPECT_LT(posted.at(twoDays).Seconds, 2 * 24 * 3600 + 12 * 3600) << "no later than the quiet hours push it";
  // Only the lower bound is checked here; the quiet hours may move this one later as well.
  EXPECT_GE(posted.at(twentyDays).Seconds, 20 * 24 * 3600 - 60);
}

}  // namespace
