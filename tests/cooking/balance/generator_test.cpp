#include <algorithm>

#include "base/random.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/utils_auto_balance.h"
#include "support/balance_test.h"

namespace {

namespace Distributor = Distributor_Auto_Balance_Data;
using GeneratorTest = BalanceTest;

TEST_F(GeneratorTest, ThePoolHoldsWhatTheOpenMachinesMakeInTheTime) {
  Start(R"(<sublevel timer="60"><target type="dishes" count="14"/></sublevel>)");
  const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
  const OrderedMap<std::string, int> pool = {{"PlainPie", 6}, {"CreamPie", 6}, {"Tea", 12}};
  EXPECT_EQ(level.PreparedFoodPoolInfo(), pool);
  EXPECT_TRUE(level.IsValid());
  EXPECT_EQ(level.CurVisitors(), 8);
  EXPECT_EQ(level.CurFoods(), 16);
  EXPECT_EQ(Distributor::GetSpawnTime(Tier(0)).Sec(), 50.f / 8);
}

TEST_F(GeneratorTest, AGoalBeyondTheKitchenIsLoweredAndStillPlayed) {
  Start(R"(<sublevel timer="60"><target type="dishes" count="40"/></sublevel>)");
  const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(level.Info().Goal, 24);
  EXPECT_TRUE(level.IsValid());
}

TEST_F(GeneratorTest, MoneyOrdersLandJustAboveTheTarget) {
  Start(R"(<sublevel><target type="money" count="200"/></sublevel>
    <sublevel timer="90" min_density="2.5"><target type="money" count="260"/></sublevel>)");
  for (int seed = 0; seed < 100; ++seed) {
    Random::Seed(seed);
    const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
    const int gold = level.CurPrice() + level.CurTips() + level.CurCombo();
    ASSERT_GE(gold, 200);
    ASSERT_LT(gold, 220);
    ASSERT_TRUE(_kitchen.Generate(Tier(1)).IsValid()) << "the density correction must not cost the target";
  }
}

TEST_F(GeneratorTest, WhatCannotBeGeneratedEndsAsInvalid) {
  Start(R"(<sublevel max_combo_lvl="0"><target type="combo" count="50"/></sublevel>
    <sublevel><target type="visitors" count="5"/></sublevel>
    <sublevel/>
    <sublevel timer="30"><target type="money" count="5000"/></sublevel>)");
  for (int tier = 0; tier < 4; ++tier) {
    EXPECT_FALSE(_kitchen.Generate(Tier(tier)).IsValid()) << tier;
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_FALSE(errors.empty()) << tier;
    EXPECT_NE(errors.back().find("SubLevel is invalid"), std::string::npos);
  }
}

TEST_F(GeneratorTest, AnAdaptiveLevelSetsItsOwnTimeAndWave) {
  Start(R"(<sublevel><target type="dishes" count="12"/><auto_balance timer="true" steps="2"/></sublevel>)",
        R"(adaptive_auto_balance="true" independent_auto_balance="true")");
  Lose(0);
  const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
  ASSERT_TRUE(level.IsValid());
  EXPECT_EQ(Distributor::GetPlusGoal(Tier(0)), 0);
  EXPECT_EQ(Distributor::GetWaitTime(Tier(0)).Sec(), 18);
  EXPECT_FLOAT_EQ(level.CurSubLevelTime(), 12 * 5 + 5 + 5);

  const Generator_Visitors_Wave& wave = *level.VisitorsWave();
  EXPECT_EQ(wave.WaveIndex(), 2) << "the ramp, on a second try";
  EXPECT_GT(wave.GetSpawn(0), wave.GetSpawn(11));
  EXPECT_FLOAT_EQ(wave.GetSpawn(12), 5);
}

TEST_F(GeneratorTest, AnAdaptiveMoneyLevelCountsOnItsOwnTips) {
  Start(R"(<sublevel><target type="money" count="300"/><auto_balance/></sublevel>)", R"(adaptive_auto_balance="true")");
  const int tips = _kitchen.Generate(Tier(0)).CurTips();
  Distributor::SetAdaptiveBalanceData(1, 0, 50, 1, 1);
  EXPECT_LT(_kitchen.Generate(Tier(0)).CurTips(), 2 * tips + 10);
}

TEST_F(GeneratorTest, MoneyLevelsGetSpareCustomers) {
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(1, 10, 100, 0, {}, false), 11);
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(1, 7, 1000, 0, {}, false), 145);
}

}  // namespace
