#include <gtest/gtest.h>

#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "support/cooking_test.h"

namespace {

using enum BoosterName;

class CookingEconomyTest : public CookingTest {
 protected:
  CookingEconomyTest() {
    SetDefs(R"(<root cfg_ver='4'>
      <common max_lives='5' def_boosters='3'><restore_live time='600000'/><restore_all_lives real='20'/></common>
      <cities><city name='NewYork'/></cities>
      <boosters>
        <booster name='Cakes' def_count='0' min_level='4'/>
        <booster name='NotOvercook'><price real='8'/><pack name='big' count='10'><price real='25'/></pack></booster>
      </boosters></root>)");
    StartCooking(R"({"Jewel":30})");
  }
  static void SkipMinutes(double minutes) {
    Skip(TimeSpan::FromMinutes(minutes));
    RunFrames(5);
  }
  static Controller_Balance& Balance() { return *Controller_Balance::Instance(); }
  static Controller_Lives& Lives() { return *Controller_Lives::Instance(); }
  static Controller_Immortality& Immortal() { return *Controller_Immortality::Instance(); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }
};

TEST_F(CookingEconomyTest, SpoonsAreTheJewelsAndGoldBelongsToACity) {
  Balance().AddBalance({.CityName = "NewYork", .Gold = 100, .Real = 10, .BuildPoints = 3}, "test");
  EXPECT_EQ(User().Jewel.Value(), 40);
  EXPECT_TRUE(Balance().IsEnough(PriceInfo::FromGold("NewYork", 100)));
  EXPECT_FALSE(Balance().IsEnough(PriceInfo::FromGold("Prague", 1)));

  Balance().SubBalance(PriceInfo::FromReal(50), "test");
  Balance().AddBalance({.Gold = 5}, "test");
  EXPECT_EQ(TakeErrors().size(), 1u);
  RestartCooking();
  EXPECT_EQ(User().Jewel.Value(), 0);
  EXPECT_EQ(Balance().GetAllGoldInfo(), "(NewYork,100)");
  EXPECT_EQ(Balance().GetBuildPoints("NewYork"), 3);
}

TEST_F(CookingEconomyTest, LivesRefillAcrossASkipAndARestart) {
  SkipMinutes(7);  // The period starts with the first life lost, not before.
  for (int i = 0; i < 7; ++i) Lives().DropLive();
  SkipMinutes(9);
  EXPECT_EQ(Lives().Lives(), 0);
  SkipMinutes(2);
  EXPECT_EQ(Lives().Lives(), 1);

  RestartCooking(TimeSpan::FromMinutes(24));
  EXPECT_EQ(Lives().Lives(), 3);
  EXPECT_NEAR(Lives().LiveTimer().Minutes(), 5, 0.1);
  RestartCooking(TimeSpan::FromDays(400));
  EXPECT_EQ(Lives().Lives(), 5);
}

TEST_F(CookingEconomyTest, ALostLevelCostsALifeEvenIfItGrewBackMeanwhile) {
  Lives().DropLive();
  SkipMinutes(13);
  Lives().AdjustLivesAfterLostLevel();
  EXPECT_EQ(Lives().Lives(), 4);
  EXPECT_NEAR(Lives().LiveTimer().Minutes(), 10, 0.1);
}

TEST_F(CookingEconomyTest, ARefillNeedsAMissingLifeAndTheSpoons) {
  EXPECT_FALSE(Lives().TryRestoreAllLives());
  Lives().DropLive();
  EXPECT_TRUE(Lives().TryRestoreAllLives());
  Lives().DropLive();
  EXPECT_FALSE(Lives().TryRestoreAllLives());
  EXPECT_TRUE(Lives().TryRestoreLives(3));
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_EQ(User().Jewel.Value(), 10);
}

TEST_F(CookingEconomyTest, ImmortalityRunsFromItsGrantButCountsOnceApplied) {
  Lives().DropLive();
  Immortal().TryAddImmortality(60);
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_FALSE(Immortal().IsImmortal());
  SkipMinutes(10);
  Immortal().ApplyReward_Immortality();
  Immortal().TryAddImmortality(30);
  Lives().DropLive();
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_NEAR(Immortal().ImmortalTimer().Minutes(), 50, 0.1);

  RestartCooking(TimeSpan::FromMinutes(20));
  EXPECT_NEAR(Immortal().ImmortalTimer().Minutes(), 60, 0.1);
  SkipMinutes(61);
  Lives().DropLive();
  EXPECT_EQ(Lives().Lives(), 4);
}

TEST_F(CookingEconomyTest, BoostersAreBoughtWithSpoonsAndKept) {
  EXPECT_TRUE(Boosters().TryBuyBoosterPack(NotOvercook, "big"));
  EXPECT_FALSE(Boosters().TryBuyOneBooster(NotOvercook));
  EXPECT_FALSE(Boosters().TryBuyOneBooster(Waiter));
  Boosters().AddBooster(Waiter, 2);
  Boosters().SubBooster(Cakes, 2);
  EXPECT_FALSE(Boosters().IsBoosterOpened(Cakes));
  EXPECT_TRUE(Boosters().TryOpenBooster(Cakes));

  RestartCooking();
  EXPECT_EQ(User().Jewel.Value(), 5);
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 13);
  EXPECT_EQ(Boosters().GetBoosterCount(Waiter), 0);
  EXPECT_EQ(Boosters().GetBoosterCount(Cakes), 0);
  EXPECT_TRUE(Boosters().IsBoosterOpened(Cakes));
}

TEST_F(CookingEconomyTest, AnEndlessBoosterIsNotUsedUpUntilItsTimeIsOver) {
  Boosters().AddBooster("Inf_Cakes", 30, 0);
  EXPECT_FALSE(Boosters().HasAnyEndlessBooster());
  Boosters().AddBooster("Inf_NotOvercook", 30, 0);
  Boosters().AddBooster("NotOvercook", 2, 15);
  RestartCooking(TimeSpan::FromMinutes(40));
  Boosters().SubBooster(NotOvercook, 1);
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 5);
  EXPECT_NEAR(Boosters().GetBoosterEndlessTimer(NotOvercook).Minutes(), 5, 0.1);

  SkipMinutes(6);
  Boosters().SubBooster(NotOvercook, 1);
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 4);
}

}  // namespace
