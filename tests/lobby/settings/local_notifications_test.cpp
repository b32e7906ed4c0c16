/*
 * Checks which notifications are pending on the device as the player leaves and returns. Each test
 * opens a lobby with a chosen energy and switch, adds records to the user's profile, and then
 * pauses, quits or calls the controller directly. Pending() turns what was scheduled into short
 * texts that carry the delay in seconds, so one comparison covers both wording and timing.
 */
#include "lobby/settings/local_notification_controller.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/profile_records.h"
#include "engine/scene/application.h"
#include "platform/local_notifications.h"
#include "support/lobby_test.h"

namespace {

class LocalNotificationsTest : public LobbyTest {
 protected:
  /// Energy is charging unless `energy` is full.
  void Open(int energy, bool energySwitch) {
    // Doubled braces are literal ones for Format. The last charge is stamped with the current
    // time, so an energy below full still has charging ahead of it.
    OpenLobby(
        Format(R"({{"Energy": {0}, "LastEnergyChargeTime": {1}, "Settings": {{"OptionNotification_Energy": {2}}}}})",
               energy, ToJson(Clock::Now()), energySwitch ? "true" : "false"));
  }
  static void AddItem(int64_t id, TimeSpan in) {
    NotificationItemSpecific item;
    item.titleText = "App";
    item.viewText = Format("item {0}", id);
    // The record holds an absolute moment in ticks, while the scheduled notice read back in
    // Pending() holds a delay from now.
    item.showTime = (Clock::Now() + in).Ticks();
    item.itemID = id;
    User().Notification->itemNotifications[id] = item;
  }
  static std::vector<std::string> Pending() {
    std::vector<std::string> texts;
    for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
      // Integer division drops any fraction of a second, so ten minutes reads as 600.
      texts.push_back(notice.Text + " in " + ToText(notice.Delay.Ticks() / TimeSpan::TicksPerSecond));
      EXPECT_EQ(notice.SmallIcon, "default_icon");
      EXPECT_EQ(notice.Data, "Custom Data");
    }
    return texts;
  }
};

TEST_F(LocalNotificationsTest, LeavingSchedulesTheProducersAndFullEnergyAndComingBackWithdrawsThem) {
  Open(40, true);
  // Ids are creation times in ticks, beyond 32 bits.
  AddItem(638'000'000'000'000'001, TimeSpan::FromMinutes(10));
  AddItem(638'000'000'000'000'002, TimeSpan::FromHours(2));
  Application::SetPaused(true);
  const std::vector<std::string> pending = Pending();
  // Must stop the test on a wrong size, as the lines below index up to 2.
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0], "item 638000000000000001 in 600");
  EXPECT_EQ(pending[1], "item 638000000000000002 in 7200");
  // Only the opening words are compared, which leaves the charging time out of the expectation.
  EXPECT_TRUE(pending[2].starts_with("Your energy is full")) << pending[2];
  Application::SetPaused(false);
  EXPECT_TRUE(Pending().empty());

  // What an earlier run left on the device goes when the lobby starts again.
  Application::SetPaused(true);
  ASSERT_FALSE(Pending().empty());
  // The lobby is opened again with no unpausing in between, so the withdrawal here comes from the
  // start and not from the return.
  Open(40, true);
  EXPECT_TRUE(Pending().empty());
}

TEST_F(LocalNotificationsTest, EnergyNeedsItsSwitchAndACharge) {
  // Each pair lacks one condition: 40 is charging with the switch off, 100 is full with the switch
  // on.
  for (const auto& [energy, energySwitch] : {std::pair(40, false), std::pair(100, true)}) {
    Open(energy, energySwitch);
    LocalNotificationController::Instance()->OnApplicationPuase(true);
    EXPECT_TRUE(Pending().empty()) << energy << " " << energySwitch;
  }
}

TEST_F(LocalNotificationsTest, PastEntriesLeaveTheRecordAndTheNearestAreSkipped) {
  Open(100, false);
  AddItem(1, TimeSpan::FromMinutes(-1));
  AddItem(638'000'000'000'000'004, TimeSpan::FromMinutes(-1));
  AddItem(2, TimeSpan::FromSeconds(0.5));
  AddItem(3, TimeSpan::FromMinutes(5));
  User().Notification->AddNotification(LocalPushType::Chest, Clock::Now().AddMinutes(-2));
  // Runs the quit handlers alone, without shutting the application down, so the user's records can
  // still be read below.
  Application::Quitting()();
  EXPECT_EQ(Pending(), std::vector<std::string>{"item 3 in 300"});
  EXPECT_FALSE(User().Notification->itemNotifications.Contains(1));
  EXPECT_FALSE(User().Notification->itemNotifications.Contains(638'000'000'000'000'004)) << "removed by its whole key";
  EXPECT_TRUE(User().Notification->itemNotifications.Contains(2)) << "not past yet, only too near";
  EXPECT_TRUE(User().Notification->notifications.empty());
}

}  // namespace
