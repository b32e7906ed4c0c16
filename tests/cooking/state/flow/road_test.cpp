/*
 * Plays levels of the first kitchen through its windows and compares the player's standing after a
 * win, a loss and a quit. Enter starts a level with one EcoFood chosen, RunScript drives the
 * kitchen, and Standing packs five counters into one string, so one comparison catches a change in
 * any of them. The three stages share one profile, so each expected string builds on the stage
 * before it and the stages can't be reordered.
 */
#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "support/cooking_test.h"

namespace {

using enum BoosterName;

/// The road as a player takes it: the lobby, the loading scene, the first kitchen and its windows, and back.
class RoadTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    OpenGameScene(R"({"Jewel":100})");
    RunFrames(30);
    // The lobby's lesson after the first win is not on this road.
    Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FixTask");
    // The win and the loss below use up one each.
    Controller_Boosters::Instance()->AddBooster(EcoFood, 2);
  }
  /// As the region popup starts a level.
  void Enter(int level) {
    Controller_Map::Instance()->SumulatorEnterMap("NewYork");
    Controller_Map::Instance()->GoToLevel({"NewYork", 0, level}, {EcoFood});
    RunScript("wait-for Kitchen_NewYork_0 30");
  }
  void BackInTheLobby() {
    RunScript("wait-for GameScene 30");
    RunFrames(30);
  }
  /// "level, gold, spoons, lives, boosters"
  static std::string Standing() {
    return Format("{0} {1} {2} {3} {4}", Controller_Progress::Instance()->MaxLevelId().LevelIndex(),
                  Controller_Balance::Instance()->GetGold("NewYork"), Controller_Balance::Instance()->GetReal(),
                  Controller_Lives::Instance()->Lives(), Controller_Boosters::Instance()->GetBoosterCount(EcoFood));
  }
};

TEST_F(RoadTest, AWinALossAndAQuitInTheFirstKitchenEachLeaveWhatTheyShould) {
  ASSERT_FALSE(Controller_Immortality::Instance()->IsActualImmortal());
  const std::string start = Standing();
  const int boosters = Controller_Boosters::Instance()->GetBoosterCount(EcoFood);
  EXPECT_EQ(start, Format("0 0 100 5 {0}", boosters));

  Enter(0);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), 4) << "the life is staked";
  // The end windows take their taps once they have opened.
  RunScript("cook\nwait-for WinWindow 10\nwait 3\ntap Great");
  BackInTheLobby();
  const int gold = Controller_Balance::Instance()->GetGold("NewYork");
  const int spoons = Controller_Balance::Instance()->GetReal();
  EXPECT_GT(gold, 0);
  EXPECT_GE(spoons, 100);
  // A win gives the staked life back (5, then 4, then 5), while the EcoFood taken along is spent.
  const std::string won = Format("1 {0} {1} 5 {2}", gold, spoons, boosters - 1);
  EXPECT_EQ(Standing(), won);
  RestartCooking();
  EXPECT_EQ(Standing(), won);

  OpenGameScene("");
  RunFrames(30);
  Enter(1);
  RunScript("wait-for Window_Lose_Use_Booster 600\nwait 1\nback\nwait-for LoseWindow 10\nwait 3\ntap Map");
  BackInTheLobby();
  // Gold and spoons must equal the amounts after the win: a lost level earns nothing. The life
  // stays gone (5 to 4) and a second EcoFood is spent.
  const std::string lost = Format("1 {0} {1} 4 {2}", gold, spoons, boosters - 2);
  EXPECT_EQ(Standing(), lost);
  EXPECT_FALSE(Controller_Level::Instance()->IsLevelActive());
  RestartCooking();
  EXPECT_EQ(Standing(), lost);

  OpenGameScene("");
  RunFrames(30);
  Enter(1);
  RunSeconds(5);
  // The restart in the middle of the level is the quit. Lives go from 4 to 3, but the count stays
  // at boosters - 2, so a level broken off costs no EcoFood.
  RestartCooking();
  EXPECT_EQ(Standing(), Format("1 {0} {1} 3 {2}", gold, spoons, boosters - 2)) << "only the staked life is gone";
  EXPECT_FALSE(Controller_Level::Instance()->IsLevelActive());
}

}  // namespace
