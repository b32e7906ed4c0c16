#include <gtest/gtest.h>

#include "base/date_time.h"
#include "base/singleton.h"
#include "cooking/ui/window_events/start_window_budget.h"

namespace {

class StartWindowBudgetTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    Clock::Set(DateTime(2028, 8, 2, 10, 0, 0));
    StartWindowBudget::NewVisit();
  }
  void TearDown() override { ResetGlobals(); }
};

// A visit opens two start windows; the others wait on their buttons for the day, and a tap on one clears its mark.
TEST_F(StartWindowBudgetTest, TwoStartWindowsAVisitAndTheOthersWaitOnTheirButtonsForTheDay) {
  namespace Budget = StartWindowBudget;
  EXPECT_TRUE(Budget::Take("Marathon"));
  EXPECT_TRUE(Budget::Take("ExtraMap"));
  EXPECT_FALSE(Budget::Take("BlackFriday"));
  EXPECT_FALSE(Budget::Take("BattlePass"));
  EXPECT_TRUE(Budget::Waits("BlackFriday") && Budget::Waits("BattlePass"));
  EXPECT_FALSE(Budget::Waits("Marathon"));

  Budget::NewVisit();
  EXPECT_FALSE(Budget::MayOpen("BlackFriday")) << "a waiting one stays on its button all day, visit after visit";
  EXPECT_TRUE(Budget::Take("HappyChef"));
  Budget::Clear("BattlePass");
  EXPECT_FALSE(Budget::Waits("BattlePass")) << "its button was tapped";

  Clock::Advance(TimeSpan::FromDays(1));
  EXPECT_FALSE(Budget::Waits("BlackFriday"));
  EXPECT_TRUE(Budget::Take("BlackFriday")) << "the next day it takes its turn again";
  EXPECT_TRUE(Budget::Take("BattlePass"));
  EXPECT_FALSE(Budget::Take("Marathon"));
}

// A run's end window or the day's gifts open whatever the count, but each takes a place of the visit's few.
TEST_F(StartWindowBudgetTest, OwedWindowsTakeTheirPlaceAndTheStartWindowsAfterThemWait) {
  namespace Budget = StartWindowBudget;
  Budget::Counted();
  EXPECT_TRUE(Budget::Take("LimitsPack"));
  EXPECT_FALSE(Budget::Take("RookiePack"));
  Budget::Counted();
  EXPECT_FALSE(Budget::HasRoom());
  EXPECT_TRUE(Budget::Waits("RookiePack"));

  Budget::NewVisit();
  Budget::Counted();
  Budget::Counted();
  EXPECT_FALSE(Budget::Take("BlackFriday")) << "an end window and the gifts leave no room for a sale";
}

// A map or lobby opened from another is a visit of its own; the one a level returns to goes on with the visit that
// went into the level, so a row of start windows does not come back after each level.
TEST_F(StartWindowBudgetTest, ALevelsReturnGoesOnWithTheVisitThatWentIntoIt) {
  namespace Budget = StartWindowBudget;
  ASSERT_TRUE(Budget::Take("ExtraMap") && Budget::Take("Marathon"));
  Budget::LevelEntered();
  Budget::MapOpened();
  EXPECT_FALSE(Budget::HasRoom()) << "back from a level";
  Budget::MapOpened();
  EXPECT_TRUE(Budget::HasRoom()) << "a town's map opened from the lobby";
}

}  // namespace
