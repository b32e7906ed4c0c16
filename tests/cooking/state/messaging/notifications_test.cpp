#include "cooking/state/messaging/controller_notifications.h"

#include <gtest/gtest.h>

#include <map>

#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/economy/controller_lives.h"
#include "engine/scene/application.h"
#include "events/level_events.h"
#include "platform/local_notifications.h"
#include "support/campaign_test.h"

namespace {

using enum CommonNotificationType;

struct Posted {
  int64_t Seconds = 0;
  std::string Text;
  std::string Action;
};

class NotificationsTest : public CampaignTest {
 protected:
  static Controller_Notifications& Notes() { return *Controller_Notifications::Instance(); }
  /// The kitchens' pending notifications by id.
  static std::map<int, Posted> Pending() {
    std::map<int, Posted> posted;
    for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
      if (notice.Channel != "cooking") continue;
      EXPECT_FALSE(posted.contains(notice.Id)) << notice.Id;
      posted[notice.Id] = {notice.Delay.Ticks() / TimeSpan::TicksPerSecond, notice.Text, notice.Data};
    }
    return posted;
  }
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
  Skip(TimeSpan::FromMinutes(4));
  RunFrames(5);
  LocalNotifications::Current().Schedule({.Text = "the lobby's"});

  Application::SetFocused(false);
  const std::map<int, Posted> posted = Pending();
  const std::map<int, int64_t> expected = {{2000, 6 * 60},             // the first heart, 10 minutes after it went
                                           {3000, (6 + 4 * 10) * 60},  // all five
                                           {8000, 4 * 3600 - 4 * 60},  // the batch of cakes
                                           {6001, 86400},
                                           {6003, 3 * 86400},
                                           {6007, 7 * 86400},
                                           {6014, 14 * 86400}};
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

TEST_F(NotificationsTest, ASwitchPostsAgainOnlyWhenItChanges) {
  StartCampaign();
  EmptyLives();
  Notes().SetEnabledState(Lives, true);  // Never set before, so it counts as a change.
  EXPECT_TRUE(Pending().contains(2000));

  Notes().SetEnabledState(Lives, false);
  EXPECT_FALSE(Pending().contains(2000));
  EXPECT_FALSE(Pending().contains(3000));
  EXPECT_TRUE(Pending().contains(6001));

  LocalNotifications::Current().CancelAll("cooking");
  Notes().SetEnabledState(Lives, false);
  EXPECT_TRUE(Pending().empty());
  Notes().SetEnabledState(ReturnToGame, false);
  EXPECT_TRUE(Pending().empty()) << "every group that is built is off now";
}

TEST_F(NotificationsTest, ALifeStakedInARunningLevelIsNotAwaited) {
  StartCampaign();
  Level().SetDebugCurSubLevelId({Paris(0, 0), 0});
  Controller_Lives::Instance()->DropLive();
  Notes().ForceUpdateNotifications();
  EXPECT_FALSE(Pending().contains(3000)) << "a win gives it back";
  EXPECT_FALSE(Pending().contains(2000));
  Controller_Lives::Instance()->DropLive();
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(3000));
  EXPECT_NEAR(Pending().at(3000).Seconds, 2 * 10 * 60, 1);
}

TEST_F(NotificationsTest, TheGameDayRunsFromNineAndCountsLevelsFinishedAndWon) {
  Clock::Set(DateTime(2027, 1, 4, 8, 59));
  StartCampaign();
  ASSERT_TRUE(Notes().UpdateResetTime());
  EXPECT_EQ(Notes().ResetDate(), DateTime(2027, 1, 4, 9, 0));
  EventManager::Fire(Level_End{});
  EventManager::Fire(Level_End{});
  EventManager::Fire(Level_Win{});
  EXPECT_EQ(Notes().LastDayGames(), 2);
  EXPECT_EQ(Notes().LastDayWins(), 1);

  Skip(DateTime(2027, 1, 4, 9, 0, 1) - Clock::Now());
  RunFrames(1);
  EventManager::Fire(Level_End{});
  EXPECT_EQ(Notes().ResetDate(), DateTime(2027, 1, 5, 9, 0));
  EXPECT_EQ(Notes().LastDayGames(), 1);
  EXPECT_EQ(Notes().LastDayWins(), 0);

  // A good day earns a nudge when the next one begins.
  for (int i = 0; i < 4; ++i) EventManager::Fire(Level_Win{});
  Notes().ForceUpdateNotifications();
  EXPECT_FALSE(Pending().contains(5000));
  EventManager::Fire(Level_Win{});
  Notes().ForceUpdateNotifications();
  ASSERT_TRUE(Pending().contains(5000));
  EXPECT_EQ(Pending().at(5000).Text, "5 levels won on your last day! A fresh day in the kitchen starts now.");
  EXPECT_NEAR(Pending().at(5000).Seconds, (DateTime(2027, 1, 5, 9, 0) - Clock::Now()).TotalSeconds(), 1);
}

TEST(NotificationHoursTest, AMomentInTheQuietHoursWaitsForTheFirstHourThatMayRing) {
  struct Case {
    int Min, Max;
    DateTime Due, Fires;
  };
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
  EXPECT_EQ(Controller_Notifications::ShiftOutOfQuietHours(due, {.TimeMin = 22, .TimeMax = 8}), due);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
