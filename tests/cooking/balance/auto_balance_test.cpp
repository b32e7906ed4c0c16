/*
 * Plays wins and losses through the BalanceTest fixture and checks how three balancing schemes
 * answer. The classic one steps a city's shared values from a window of recent results; the
 * independent one swaps a sub-level's hard and easy balance by counting losses; the adaptive one
 * moves a dishes-per-second figure kept per region and branch. Start loads the sub-levels given as
 * XML, Tier names one of them, Win and Lose report results, and BeforeLevelStart is where the
 * classic scheme takes its step. A SaveAndRestart in mid-test shows that the state survives in the
 * save.
 */
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/controller_independent_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/level_context.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/model/level_stats.h"
#include "support/balance_test.h"
#include "support/xml_samples.h"

namespace {

using AutoBalanceTest = BalanceTest;

Controller_Auto_Balance& Classic() { return *Controller_Auto_Balance::Instance(); }
Controller_Adaptive_Auto_Balance& Adaptive() { return *Controller_Adaptive_Auto_Balance::Instance(); }

TEST_F(AutoBalanceTest, StepsHarderOnAFullWindowOfWinsAndBackAfterLosses) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  const AutoBalance::State_Params start = Classic().GetCityParams("NewYork");
  // Eight results are one short of the window of nine, so asking for a step must change nothing.
  Win(0, 8);
  Classic().BeforeLevelStart(Tier(0));
  EXPECT_EQ(Classic().GetCityParams("NewYork"), start);

  // The ninth win fills the window and permits one step; the second call must not add another, or
  // the values below would lie two steps from the start.
  Win(0);
  Classic().BeforeLevelStart(Tier(0));
  Classic().BeforeLevelStart(Tier(0));  // Too soon for another check.
  SaveAndRestart();
  EXPECT_EQ(Classic().GetSpawnTime(Tier(0)).Sec(), 7);
  EXPECT_EQ(Classic().GetWaitTime(Tier(0)).Sec(), 35);
  EXPECT_EQ(Classic().GetDensity(Tier(0)), 1.75f);
  EXPECT_EQ(Classic().GetPlusGoal(Tier(0)), 1);
  EXPECT_EQ(Classic().GetCityParams("NewYork").BlackSpawnTime, start.BlackSpawnTime);

  // The window now reads five wins, three losses and a win. Its latest result decides here: after
  // a win the balance may not get easier, whatever the share of losses.
  Lose(0, 3);
  Win(0);
  Classic().BeforeLevelStart(Tier(0));
  EXPECT_EQ(Classic().GetDifficultyDown("NewYork"), 0) << "never easier after a win";
  // Two more losses make it three wins, three losses, a win and two losses: five losses in nine
  // with a loss last, so the step is taken back.
  Lose(0, 2);
  Classic().BeforeLevelStart(Tier(0));
  EXPECT_EQ(Classic().GetCityParams("NewYork"), start);
  // Only six results have come in since the step, so a count of nine shows that a step does not
  // empty the window.
  EXPECT_EQ(Classic().GetCurrentCountFromList("NewYork"), 9);
}

// An event map's level is no level of the city's: its results stay out of the city's window.
TEST_F(AutoBalanceTest, AnEventMapsResultsStayOutOfTheCitysWindow) {
  AddFile("Configs/Events/ExtraMapConfig.xml", R"xml(<root><events>
      <event name="Truck" region="(NewYork,0)" start="2027-01-04 08-00" duration="48"/></events>
      <cities><city name="NewYork"><region><level_info><level><sublevel><target type="dishes" count="3"/></sublevel>
      </level></level_info></region></city></cities></root>)xml");
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  const SubLevelId truck{LevelId("NewYork", 0, 0, LevelType::ExtraMap), 0};
  // Both checks guard the zero below: an unknown or unbalanced sub-level would leave the window
  // empty too, and prove nothing about event maps.
  ASSERT_TRUE(truck.IsExists());
  ASSERT_TRUE(Classic().IsEnabledForSubLevel(truck));
  EventManager::Fire(Level_Win{truck});
  EventManager::Fire(Level_Lose{truck});
  EXPECT_EQ(Classic().GetCurrentCountFromList("NewYork"), 0);
  Win(0);
  EXPECT_EQ(Classic().GetCurrentCountFromList("NewYork"), 1);
}

// A share of losses right on the band's edge is inside it: on a band of all results, nine losses in nine, or none,
// change nothing.
TEST_F(AutoBalanceTest, AShareOfLossesOnTheBandsEdgeChangesNothing) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)", "", R"(min_loses="0" max_loses="1")");
  const AutoBalance::State_Params start = Classic().GetCityParams("NewYork");
  // Nine losses in nine give a share of 1, equal to max_loses, so the limit has to be passed, not
  // just met, for a step down.
  Lose(0, 9);
  Classic().BeforeLevelStart(Tier(0));
  EXPECT_EQ(Classic().GetDifficultyDown("NewYork"), 0);

  Win(0, 9);
  ASSERT_EQ(Classic().GetLoseRatio("NewYork"), 0);
  Classic().BeforeLevelStart(Tier(0));
  EXPECT_EQ(Classic().GetDifficultyUp("NewYork"), 0);
  EXPECT_EQ(Classic().GetCityParams("NewYork"), start);
}

// Against the clock a money level is harder with slower customers who linger, and with fewer orders each.
TEST_F(AutoBalanceTest, ATimedMoneyLevelStepsEveryValueItsOwnWay) {
  Start(R"(<sublevel timer="60"><target type="money" count="100"/></sublevel>)");
  // A copy of the starting values with six fields replaced, so the comparison also fails if a
  // field not named here moves.
  AutoBalance::State_Params expected = Classic().GetCityParams("NewYork");
  Win(0, 9);
  Classic().BeforeLevelStart(Tier(0));
  expected.BlackSpawnTime = TimeDelta::FromSec(5);
  expected.BlackDensity = 1.75f;
  expected.PlusGoal = 1;
  expected.TipsLevel = 3;
  expected.ComboLevel = 0.5f;
  expected.WaitTime = TimeDelta::FromSec(45);
  EXPECT_EQ(Classic().GetCityParams("NewYork"), expected);
  EXPECT_EQ(Classic().GetDifficultyUp("NewYork"), 1);
}

TEST_F(AutoBalanceTest, TheTestersEasyValuesFillAnEmptyWindowWithLossesThenWins) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  Classic().SetEasyValues("NewYork");
  EXPECT_EQ(Classic().GetCurrentCountFromList("NewYork"), 9);
  EXPECT_EQ(Classic().GetWinCountFromList("NewYork"), 5);
  EXPECT_EQ(Classic().GetCityParams("NewYork"), AutoBalance::State_Params::Easiest(Controller_Auto_Balance::Info()));
  Classic().SetHardValues("NewYork");
  EXPECT_EQ(Classic().GetCurrentCountFromList("NewYork"), 9) << "a full window is left alone";
  EXPECT_EQ(Classic().GetCityParams("NewYork"), AutoBalance::State_Params::Hardest(Controller_Auto_Balance::Info()));
}

TEST_F(AutoBalanceTest, ARescuedWinStaysOutOfTheWindow) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  for (const BoosterName rescue : {BoosterName::AdvComp, BoosterName::Overtime, BoosterName::Friend}) {
    const auto stats = std::make_shared<LevelStats>();
    stats->ApplyBooster(rescue);
    EventManager::Fire(Level_Win{Tier(0), stats});
    EXPECT_EQ(Classic().GetCurrentCountFromList("NewYork"), 0) << EnumName(rescue);
  }
}

TEST_F(AutoBalanceTest, ASubLevelBendsTheCitysValuesToItself) {
  Start(R"(<sublevel timer="60"><target type="likes" count="10"/></sublevel>
    <sublevel combo="3" max_density="1.2" max_plus_goal="1"><target type="money"/><limit type="not_overcook"/></sublevel>
    <sublevel wait="12"><target type="dishes"/><orders><order><food name="Tea"/></order></orders></sublevel>
    <sublevel timer="60"><target type="dishes" count="30"/></sublevel>)");
  // Ten likes have to fit into 60 seconds here; the goal of 5 set next replaces them and lets the
  // spawn time grow from 5 to 8 seconds.
  EXPECT_EQ(Classic().GetSpawnTime(Tier(0)).Sec(), 5) << "shortened until ten customers fit in";
  Classic().SetLevelContextTargetGoal(5);
  EXPECT_EQ(Classic().GetSpawnTime(Tier(0)).Sec(), 8);

  // A combo fixed by the sub-level shows as a combo level of -1, with the amount given by
  // GetFixedCombo instead.
  EXPECT_EQ(Classic().GetComboLevel(Tier(1)), -1);
  EXPECT_EQ(Classic().GetFixedCombo(Tier(1)), 3);
  EXPECT_EQ(Classic().GetDensity(Tier(1)), 1.2f);
  EXPECT_EQ(Classic().GetPlusGoal(Tier(1)), 1);
  EXPECT_EQ(Classic().GetWaitTime(Tier(1)).Sec(), 30);

  // Fixed orders switch the balance off, yet the getters still answer: the wait is the tier's own
  // 12 and the difficulty is 0.
  EXPECT_FALSE(Classic().IsEnabledForSubLevel(Tier(2)));
  EXPECT_EQ(Classic().GetWaitTime(Tier(2)).Sec(), 12);
  EXPECT_EQ(Classic().GetSpawnTime(Tier(2)).Sec(), 7);
  EXPECT_EQ(Classic().GetDifficultyValue(Tier(2)), 0);
  EXPECT_EQ(Classic().GetSpawnTime(Tier(3)).Sec(), 4) << "a customer may order three dishes";
}

// Each expectation is a weighted mean of ratings, written as rating times weight over the sum of
// the weights, then scaled for some targets and raised by the limit. For the first tier (20 + 5 +
// 16.67) / 26 is 1.60, times 0.15 is 0.24, and 1 for the limit makes 1.24. The weights written out
// there add up to 16; the density holds the other 10, so its zero still pulls the mean down.
TEST_F(AutoBalanceTest, DifficultyWeighsTheValuesByTarget) {
  Start(R"(<sublevel><target type="dishes" count="10"/><limit type="dont_use_trash"/></sublevel>
    <sublevel timer="120"><target type="dishes" count="100"/></sublevel>
    <sublevel><target type="likes" count="10"/><limit type="not_away_visitors"/></sublevel>
    <sublevel><target type="money" count="100"/><limit type="not_overcook"/></sublevel>
    <sublevel><target type="money" count="100"/><limit type="dont_use_trash"/></sublevel>)");
  // Spawn 2, plus goal 5 and wait 3.33; the density counts as 0 until the kitchen runs the level.
  EXPECT_NEAR(Classic().GetDifficultyValue(Tier(0)), (10 * 2 + 5 + 5 * 10 / 3.) / 26 * 0.15 + 1, 0.001);
  // The cooking rating comes from the seconds per dish: 120 seconds for 100 dishes is 1.2 each and
  // rates 8, while two seconds each rate 0 in a later test.
  EXPECT_EQ(Classic().GetDifficultyValues(Tier(1)).back(), "maxCook: 8.0");
  // A timed dishes level weighs its cooking most: spawn 10, plus goal 5, wait 3.33 and max cook 8.
  EXPECT_NEAR(Classic().GetDifficultyValue(Tier(1)), (10 + 5 + 10 / 3. + 20 * 8) / 28, 0.001);
  // Likes with no timer weigh the wait most, lose a tenth, and a customer who must not leave adds one.
  EXPECT_NEAR(Classic().GetDifficultyValue(Tier(2)), (2 + 5 + 15 * 10 / 3.) / 20 * 0.9 + 1, 0.001);
  // Money weighs spawn, density, combo, tips and wait; a food that must not burn adds one.
  EXPECT_NEAR(Classic().GetDifficultyValue(Tier(3)), (6 * 2 + 5 * 10 + 4 * 10 + 4 + 6 * 20 / 3.) / 22 + 1, 0.001);
  // The next sub-level waits a little longer (wait 3.33); no trash weighs twice on a money level.
  EXPECT_NEAR(Classic().GetDifficultyValue(Tier(4)), (6 * 2 + 5 * 10 + 4 * 10 + 4 + 6 * 10 / 3.) / 22 + 2, 0.001);
}

TEST_F(AutoBalanceTest, ALimitCannotLiftTheDifficultyPastTheTop) {
  Start(R"(<sublevel timer="60" max_wait="20" min_tips_level="5"><target type="money" count="100"/>
    <limit type="dont_use_trash"/></sublevel>)");
  // Spawn 7.5 and everything else that counts on a money level at the top: a mean of 9.3, plus two for the trash.
  ASSERT_EQ(Classic().GetDifficultyValues(Tier(0))[0], "spawn: 7.5");
  // Spawn weighs 6 and the other four values 16 together, so (6 * 7.5 + 16 * 10) / 22 is 9.32. The
  // limit's 2 would make it 11.32, and the result is cut to 10.
  EXPECT_EQ(Classic().GetDifficultyValue(Tier(0)), 10);
}

TEST_F(AutoBalanceTest, OnlyPacedTargetsHaveADifficulty) {
  Start(R"(<sublevel><target type="tips" count="10"/></sublevel>
    <sublevel><target type="visitors" count="10"/><limit type="dont_use_trash"/></sublevel>
    <sublevel timer="120"><target type="dishes" count="60"/></sublevel>
    <sublevel><target type="dishes" count="10"/><limit type="dont_use_trash"/>
      <orders><order><food name="Tea"/></order></orders></sublevel>)");
  EXPECT_EQ(Classic().GetDifficultyValue(Tier(0)), 0);
  // The limit's extra is not added to a target that has no rating, so the result is 0 and not the
  // extra alone.
  EXPECT_EQ(Classic().GetDifficultyValue(Tier(1)), 0);
  EXPECT_EQ(Classic().GetDifficultyValue(Tier(3)), 0) << "fixed orders are not balanced, limit or not";
  EXPECT_EQ(Classic().GetDifficultyValues(Tier(2)).back(), "maxCook: 0.0") << "two seconds for each dish are plenty";
}

// A tier's range of the plus goal and of the tips level falls back to its region's, and then to the game's.
TEST_F(AutoBalanceTest, ATiersRangeFallsBackToItsRegionsAndThenToTheGames) {
  _regionAttributes = R"(max_plus_goal="1" min_tips_level="2")";
  Start(R"(<sublevel><target type="money"/></sublevel>
    <sublevel max_plus_goal="3" min_tips_level="1"><target type="money"/></sublevel>)");
  const LevelContext inherited = LevelContext::Of(Tier(0)), own = LevelContext::Of(Tier(1));
  EXPECT_EQ(inherited.MaxPlusGoal, 1);
  EXPECT_EQ(inherited.MinTipsLvl, 2);
  // 3 lies above the region's 1, and the tips level in the next line lies under the region's 2:
  // the region's range is a default, not a bound on the tier's own.
  EXPECT_EQ(own.MaxPlusGoal, 3);
  EXPECT_EQ(own.MinTipsLvl, 1);
  EXPECT_EQ(inherited.MinPlusGoal, 0) << "neither the tier nor the region sets it: the game's";
  EXPECT_EQ(inherited.MaxTipsLvl, 5);
}

TEST_F(AutoBalanceTest, ANamelessSavedCityIsReportedAndLeavesTheRest) {
  const auto state = LoadedXml<AutoBalance::State>(R"(<auto><params plus_goal="3"/><city/></auto>)");
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(state.Params.PlusGoal, 3);
  EXPECT_TRUE(state.Cities.empty());
}

TEST_F(AutoBalanceTest, LossesSwapTheHardBalanceForTheEasyOneUntilAWin) {
  Start(R"(<sublevel fails_amount="2"><target type="dishes"/><hard_balance/><easy_balance/></sublevel>
    <sublevel fails_amount="0"><target type="dishes"/><hard_balance/></sublevel>)",
        R"(independent_auto_balance="true")");
  using enum SubLevelBalanceInfo::Type;
  const auto inForce = [](int tier) {
    return Controller_City::Instance()->GetSubLevelBalanceInfo(Tier(tier))->BalanceType;
  };
  Lose(0);
  EXPECT_EQ(inForce(0), Hard);
  Lose(0);
  SaveAndRestart();
  EXPECT_EQ(inForce(0), Easy);
  // No loss is needed to pass a fails_amount of 0, but this tier has no easy balance to turn to,
  // so it plays the default one.
  EXPECT_EQ(inForce(1), Default);
  EXPECT_NE(State().GetStateString().find("0,0,2|"), std::string::npos);
  Win(0);
  EXPECT_EQ(inForce(0), Hard);
}

TEST_F(AutoBalanceTest, EveryTierCountsItsLossesAndAWinDropsTheEmptyRegion) {
  Start(R"(<sublevel fails_amount="0"><target type="dishes"/><hard_balance/><easy_balance/></sublevel>
    <sublevel fails_amount="1"><target type="dishes"/><easy_balance/></sublevel>)",
        R"(independent_auto_balance="true")");
  Controller_Independent_Auto_Balance& independent = *Controller_Independent_Auto_Balance::Instance();
  EXPECT_EQ(Controller_City::Instance()->GetSubLevelBalanceInfo(Tier(0))->BalanceType, SubLevelBalanceInfo::Type::Easy)
      << "from the first play";
  Lose(1, 3);
  Lose(0);
  EXPECT_EQ(independent.GetLoseCount(Tier(1)), 3) << "counted without a hard balance";
  // Tier 1 has passed its fails_amount of 1 and owns an easy balance, but without a hard one to
  // swap it stays on the default.
  EXPECT_EQ(Controller_City::Instance()->GetSubLevelBalanceInfo(Tier(1))->BalanceType,
            SubLevelBalanceInfo::Type::Default);
  Lose(1);
  EXPECT_NE(State().GetStateString().find(R"(progress="0,0,1|0,1,4|")"), std::string::npos);
  // Each win removes its own tier's entry, and with the last entry the region and the city go too,
  // which leaves the saved node bare.
  Win(1);
  Win(0);
  const std::string saved = State().GetStateString();
  const size_t node = saved.find("<independent_auto_balance");
  ASSERT_NE(node, std::string::npos);
  EXPECT_EQ(saved.substr(node, saved.find('>', node) - node + 1), "<independent_auto_balance/>");

  // Of the five entries only 0,1,2 holds: the others have too few fields, a letter for a number, a
  // negative count and a field too many. Tier 1 therefore reads 2 and tier 0 reads 0.
  const XmlDocument broken = XmlDocument::Parse(R"(<independent_auto_balance><city name="NewYork">
    <region name="0" progress="0,1|x,0,1|0,0,-5|0,1,2|0,0,1,1|"/></city></independent_auto_balance>)");
  independent.Load(*broken.Node().Children());
  EXPECT_EQ(std::pair(independent.GetLoseCount(Tier(0)), independent.GetLoseCount(Tier(1))), std::pair(0, 2));

  // A grind step has no losses to count: it plays its hard balance whenever it has one.
  const SubLevelId step{LevelId("NewYork", 0, 0, LevelType::Grind), 0};
  EventManager::Fire(Level_Lose{step});
  EXPECT_EQ(independent.GetLoseCount(step), 0);
  SubLevelInfo grind;
  EXPECT_EQ(independent.GetGrindBalance(grind).BalanceType, SubLevelBalanceInfo::Type::Default);
  grind.BalanceHard.IsBalanceLoaded = true;
  EXPECT_EQ(independent.GetGrindBalance(grind).BalanceType, SubLevelBalanceInfo::Type::Hard);
}

TEST_F(AutoBalanceTest, TheDenSecRisesWithWinsAndFallsWithLosses) {
  Start(R"(<sublevel><target type="dishes"/><auto_balance steps="3"/></sublevel>)", R"(adaptive_auto_balance="true")");
  // The numbers follow a start of 0.2 and steps of 0.05: three steps give 0.35, and the loss takes
  // one step off for 0.3.
  EXPECT_FLOAT_EQ(Adaptive().InitSubLevelDenSec(Tier(0)), 0.35f);
  Lose(0);
  SaveAndRestart();
  EXPECT_FLOAT_EQ(Adaptive().InitSubLevelDenSec(Tier(0)), 0.3f);

  // After the first win each try starts from the region's average plus three steps: 0.3 + 0.15 is
  // 0.45, then (0.3 + 0.45) / 2 + 0.15 is 0.525. The first 0.3 has dropped out of the history by
  // the time the average is read.
  Win(0, 3);  // At 0.3, 0.45 and 0.525, of which the history keeps two.
  SaveAndRestart();
  EXPECT_NEAR(Adaptive().GetRegionDenSecAverage(Tier(0)), (0.45 + 0.525) / 2, 0.001);
  // Twenty steps of 0.05 would take off a whole 1.0, so only the floor at the start can keep this
  // above 0.2.
  Lose(0, 20);
  EXPECT_GT(Adaptive().InitSubLevelDenSec(Tier(0)), 0.2f);
}

TEST_F(AutoBalanceTest, ALossNeverLowersTheDenSecToTheStart) {
  Start(R"(<sublevel><target type="dishes"/><auto_balance steps="3"/></sublevel>)", R"(adaptive_auto_balance="true")");
  // Quarters, so that one step down lands exactly on the start.
  AdaptiveAutoBalanceInfo& constants = const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).AdaptiveBalance;
  constants.StartDenSec = constants.StepSize = 0.25f;
  // From 0.25 + 3 * 0.25 = 1 the losses lead to 0.75 and 0.5; a third step would reach the start
  // itself, so it is not taken. Quarters are exact in binary, which allows the plain comparison.
  Lose(0, 3);
  EXPECT_EQ(Adaptive().InitSubLevelDenSec(Tier(0)), 0.5f);
}

TEST_F(AutoBalanceTest, WithTheSwitchOffLossesAreNotCountedAndTheDefaultBalancePlays) {
  Start(R"(<sublevel fails_amount="0"><target type="dishes"/><hard_balance/><easy_balance/></sublevel>)");
  Controller_Independent_Auto_Balance& independent = *Controller_Independent_Auto_Balance::Instance();
  Lose(0, 3);
  // -1 tells that nothing is counted, unlike 0, which stands for a counted tier without losses.
  EXPECT_EQ(independent.GetLoseCount(Tier(0)), -1);
  EXPECT_EQ(Controller_City::Instance()->GetSubLevelBalanceInfo(Tier(0))->BalanceType,
            SubLevelBalanceInfo::Type::Default);
  EXPECT_EQ(State().GetStateString().find("0,0,"), std::string::npos);
  SubLevelInfo grind;
  grind.BalanceHard.IsBalanceLoaded = true;
  EXPECT_EQ(independent.GetGrindBalance(grind).BalanceType, SubLevelBalanceInfo::Type::Default);
}

TEST_F(AutoBalanceTest, ASubLevelOfNoStepsSeedsItsBranchButNotItsRegion) {
  Start(R"(<sublevel><target type="dishes"/><auto_balance steps="0" branch_begin="Garden"/></sublevel>
    <sublevel><target type="dishes"/><auto_balance steps="2"/></sublevel>)",
        R"(adaptive_auto_balance="true")");
  Win(1);  // At 0.3, which the first tier now starts from.
  EXPECT_FLOAT_EQ(Adaptive().InitSubLevelDenSec(Tier(0)), 0.3f);
  // The loss takes a step of 0.05 off, so the win is at 0.25. That value goes to the Garden branch
  // alone; the region's average stays at the 0.3 from tier 1.
  Lose(0);
  Win(0);
  EXPECT_FLOAT_EQ(Adaptive().GetRegionDenSecAverage(Tier(0)), 0.3f);
  EXPECT_NE(State().GetStateString().find(R"(name="Garden" value="0.25|")"), std::string::npos);
}

TEST_F(AutoBalanceTest, ABranchLevelPlaysAndFeedsOnlyItsOwnBranch) {
  Start(R"(<sublevel><target type="dishes"/><auto_balance steps="0" branch_begin="Garden"/></sublevel>
    <sublevel><target type="dishes"/><auto_balance steps="2"/></sublevel>)",
        R"(adaptive_auto_balance="true")");
  Win(1);  // The region holds 0.3, and the first tier seeds the garden with it.
  Adaptive().InitSubLevelDenSec(Tier(0));
  Win(0);
  Win(1);  // At 0.4: the region averages 0.35.
  const auto branchTier = [](const std::string& branch, int tier) {
    return SubLevelId(LevelId(Tier(0).LevelId().RegionId(), 0, LevelType::Normal, branch), tier);
  };
  // Pond has no history, so the region's 0.35 serves, and a tier of 0 steps adds nothing to it.
  // Garden holds 0.3 from the seeding win, to which tier 1 adds two steps of 0.05.
  EXPECT_FLOAT_EQ(Adaptive().InitSubLevelDenSec(branchTier("Pond", 0)), 0.35f) << "no history of its own";
  EXPECT_FLOAT_EQ(Adaptive().InitSubLevelDenSec(branchTier("Garden", 1)), 0.3f + 0.1f);
  EventManager::Fire(Level_Win{branchTier("Garden", 1)});
  EXPECT_FLOAT_EQ(Adaptive().GetRegionDenSecAverage(Tier(0)), 0.35f) << "untouched by the branch";
  // The newest value comes first, so the branch win at 0.4 stands before the seed.
  EXPECT_NE(State().GetStateString().find(R"(name="Garden" value="0.4|0.3|")"), std::string::npos);
}

TEST_F(AutoBalanceTest, BrokenPiecesOfAnAdaptiveSaveAreDropped) {
  // Entries are dropped one by one: x is no number, 1;2 lacks a field and -1;0;4 begins with a
  // negative number. Their neighbours load as usual.
  const auto region = LoadedXml<AdaptiveAutoBalance::State_Region>(
      R"(<region region_den_sec="x|2|" levels_time="1;2|3;1;90.5|-1;0;4|"><branch_den_sec name="b" value="1.25|0.8|"/></region>)");
  EXPECT_EQ(region.RegionDenSec.ToString(), "2|");
  EXPECT_EQ(region.BranchDenSec.At("b").ToString(), "1.25|0.8|");
  EXPECT_NE(SavedXml(region).find(R"(levels_time="3;1;90.5|")"), std::string::npos);
}

}  // namespace
