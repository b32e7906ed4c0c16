#include <gtest/gtest.h>

#include "cooking/ui/advent/advent_calendar_windows.h"

// The last gift's flight: spoons by their count up to ten, ten coins for any gold, tickets up to four a chest.
TEST(AdventCalendarEnd, IconsForCapsEachKind) {
  RewardInfo reward;
  reward.Price.Real = 25;
  reward.Price.Gold = 3;
  reward.ChestsTickets[ChestName::Bronze] = 3;
  reward.ChestsTickets[ChestName::Silver] = 6.5f;
  reward.Boosters = {RewardBoosterInfo(BoosterName::Immortality, 30), RewardBoosterInfo(BoosterName::Waiter, 2)};
  const auto icons = Window_Advent_Calendar_End::IconsFor(reward);
  EXPECT_EQ(icons.Spoons, 10);
  EXPECT_EQ(icons.Coins, 10);
  EXPECT_EQ(icons.Tickets, 3 + 4);
  EXPECT_EQ(icons.Immortality, 1);
  EXPECT_EQ(icons.Boosters, 2);

  const auto none = Window_Advent_Calendar_End::IconsFor(RewardInfo());
  EXPECT_EQ(none.Spoons + none.Coins + none.Tickets + none.Immortality + none.Boosters, 0);
}
