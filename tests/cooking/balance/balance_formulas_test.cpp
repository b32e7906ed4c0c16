/*
 * Checks the arithmetic beneath the balance with numbers small enough to work out by hand. Targets
 * become wanted foods and customers, the adaptive helper turns a den-sec into density, spawn,
 * wait, combo and tips, and the distributor decides for a sub-level whether those adaptive values
 * or the classic controller's are played. The fixture's tests load a small config with Start even
 * when they call free functions, as the constants come from the loaded definitions. The running
 * sub-level and the distributor's values are shared state, so tests set them before reading and
 * switch overrides off again.
 */
#include <nlohmann/json.hpp>
#include "base/random.h"
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/controller_win_rate.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/generator/generator_combo.h"
#include "cooking/balance/generator/info_wanted_level_target.h"
#include "cooking/balance/generator/pool_order_food.h"
#include "cooking/balance/helper_adaptive_auto_balance.h"
#include "cooking/balance/helper_auto_balance_level.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/sub_level_balance_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "framework/xml/xml_document.h"
#include "support/balance_test.h"

namespace {

namespace Adaptive = Helper_Adaptive_Auto_Balance;
namespace Distributor = Distributor_Auto_Balance_Data;
using enum LevelTarget::Types;
using BalanceFormulasTest = BalanceTest;

// The combo rewards of the fixture are 0, 2, 4, 6 and 8 gold.

TEST_F(BalanceFormulasTest, AnUnbrokenComboStartsOverAfterItsLastStep) {
  Start(R"(<sublevel><target type="dishes" count="4"/></sublevel>)");
  const Generator_Combo combo(Tier(0).LevelId());
  EXPECT_EQ(combo.CalculateMaxPossibleCombo(5), 20);
  // Seven foods are one whole combo, 0 + 2 + 4 + 6 + 8 = 20, and the first two steps of the next,
  // 0 + 2.
  EXPECT_EQ(combo.CalculateMaxPossibleCombo(7), 22) << "steps 0 1 2 3 4 0 1";
  EXPECT_EQ(combo.CalculateMaxPossibleCombo(0), 0);
  // The dishes and the plus goal over the density, rounded up: 12 / 1.5 is 8, and 10 / 1.5 is
  // 6.67, so 7.
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromDishes(10, 2, 1.5f), 8);
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromDishes(10, 0, 1.5f), 7);
}

// Fixed orders rate the running sub-level by themselves: seven teas in three orders make a density of 7 / 3, and an
// unbroken combo over them pays steps 0 1 2 3 4 0 1. Generated ones are rated by what the generator made.
TEST_F(BalanceFormulasTest, TheRunningSubLevelIsRatedByItsFixedOrGeneratedOrders) {
  Start(R"(<sublevel><target type="dishes" count="4"/><orders>
      <order><food name="Tea"/><food name="Tea"/><food name="Tea"/></order>
      <order><food name="Tea"/><food name="Tea"/></order><order><food name="Tea"/><food name="Tea"/></order>
    </orders></sublevel>
    <sublevel timer="60"><target type="dishes" count="14"/></sublevel>)");
  Controller_Level::Instance()->SetDebugCurSubLevelId(Tier(0));
  EXPECT_FLOAT_EQ(Helper_Auto_Balance_Level::GetCurDensity(), 7 / 3.f);
  EXPECT_EQ(Helper_Auto_Balance_Level::GetCurMaxPossibleCombo(), 22);

  Controller_Level::Instance()->SetDebugCurSubLevelId(Tier(1));
  const Generator_Level_Info& level = _kitchen.Generate(Tier(1));
  // Fourteen dishes and a plus goal of 2. The assertion pins the sixteen on which the combo sum
  // below rests: three whole combos, and a sixteenth food on step 0, which pays nothing.
  ASSERT_EQ(level.CurFoods(), 16);
  EXPECT_FLOAT_EQ(Helper_Auto_Balance_Level::GetCurDensity(), level.Info().Density);
  EXPECT_EQ(Helper_Auto_Balance_Level::GetCurMaxPossibleCombo(), 3 * 20) << "the sixteenth food starts a fourth combo";
}

// The difficulty is read once, for the tier that runs then, and kept as the tier changes.
TEST_F(BalanceFormulasTest, TheHelperKeepsTheDifficultyOfTheTierItFirstRated) {
  Start(R"(<sublevel><target type="dishes" count="10"/><limit type="dont_use_trash"/></sublevel>
    <sublevel><target type="tips" count="10"/></sublevel>)");
  Controller_Auto_Balance& classic = *Controller_Auto_Balance::Instance();
  // A tips tier has a difficulty of 0, so the first tier's must be above 0 for the last check to
  // tell a kept value from a fresh one.
  ASSERT_GT(classic.GetDifficultyValue(Tier(0)), 0);
  Controller_Level::Instance()->SetDebugCurSubLevelId(Tier(0));
  Helper_Auto_Balance_Level helper;
  EXPECT_EQ(helper.GetCachedDifficulty(), classic.GetDifficultyValue(Tier(0)));
  EXPECT_EQ(helper.CachedDifficultyValues(), classic.GetDifficultyValues(Tier(0)));
  Controller_Level::Instance()->SetDebugCurSubLevelId(Tier(1));
  EXPECT_EQ(helper.GetCachedDifficulty(), classic.GetDifficultyValue(Tier(0)));
}

// A food's gold is its own at the level's expected upgrade, and that of what it is made of: soot has no levels of its
// own but is made of a baked pie, 9 gold and 1 for the dough. A combo level prices nothing.
TEST_F(BalanceFormulasTest, AFoodIsWorthItsOwnGoldAndThatOfItsParts) {
  Start(R"(<sublevel timer="60"><target type="dishes" count="10"/></sublevel>
    <sublevel timer="60" max_combo_lvl="1"><target type="combo" count="6"/></sublevel>)");
  _kitchen.Generate(Tier(0));
  Generator_Level_Info& level = _kitchen.LastGeneration();
  for (const auto& [name, gold] : {std::pair("Soot", 10), {"Tea", 4}, {"CreamPie", 15}, {"Nothing", 0}})
    EXPECT_EQ(level.CalculatePrice(name), gold) << name;
  _kitchen.Generate(Tier(1));
  EXPECT_EQ(_kitchen.LastGeneration().CalculatePrice("CreamPie"), 0);
}

TEST_F(BalanceFormulasTest, TheRegionScalesComboRewardsButNotOnAnEventMap) {
  _regionAttributes = R"(combo_multiplier="1.5")";
  Start(R"(<sublevel><target type="dishes" count="4"/></sublevel>)");
  EXPECT_EQ(Generator_Combo(Tier(0).LevelId()).CalculateMaxPossibleCombo(5), 30) << "0 3 6 9 12";
  EXPECT_EQ(Generator_Combo(LevelId("NewYork", 0, 0, LevelType::ExtraMap)).CalculateMaxPossibleCombo(5), 20);
}

TEST_F(BalanceFormulasTest, NoPriceToCountCustomersByIsReported) {
  Start(R"(<sublevel><target type="money" count="100"/></sublevel>)");
  // With a price of 0 there is nothing to divide the goal by; the call reports it and returns 1.
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(1, 0, 100, 0, Tier(0).LevelId(), false), 1);
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(0.5f, 1, 0, 0, Tier(0).LevelId(), false), 0);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Can't calculate avg order price for"));
  // Tips of 20% of a 10 gold order at tip value 1 make it 12.
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(1, 10, 120, 1, {}, true), 11);
}

TEST_F(BalanceFormulasTest, ATargetSaysWhatTheOrdersMustReach) {
  Start(R"(<sublevel><target type="dishes" count="4"/></sublevel>
    <sublevel combo="20"><target type="money" count="100"/></sublevel>)");
  struct Case {
    LevelTarget target;
    bool withoutTimer;
    int foods, visitors;
  };
  // The plus goal of 2 is added to dishes, and to likes only without a timer, hence 12 against 10;
  // visitors stay as asked. A combo target stands at one food for the time being, so CheckTarget
  // passes before GetVisitorCountForComboLevel fills in the real count.
  for (const auto& [target, withoutTimer, foods, visitors] : {
           Case{{Dishes, 10}, true, 12, 0},
           Case{{Likes, 10}, true, 0, 12},
           Case{{Likes, 10}, false, 0, 10},
           Case{{Visitors, 10}, true, 0, 10},
           Case{{Combo, 100}, true, 1, 0},
       }) {
    Info_Wanted_Level_Target wanted;
    wanted.Init(Tier(0), target, withoutTimer, 2);
    EXPECT_EQ(wanted.GetWantedFoods(), foods) << target.GetTypeStr();
    EXPECT_EQ(wanted.GetWantedVisitors(), visitors) << target.GetTypeStr();
    EXPECT_TRUE(wanted.CheckTarget());
  }

  Info_Wanted_Level_Target money;
  money.Init(Tier(0), {Money, 100}, true, 2);
  // The last three figures are summed: 60 + 20 + 19 is one short of 100, however large the first
  // two are, and 60 + 20 + 20 reaches it with both at 0.
  EXPECT_FALSE(money.CheckTargetForFill(50, 50, 60, 20, 19));
  EXPECT_TRUE(money.CheckTargetForFill(0, 0, 60, 20, 20));
  Info_Wanted_Level_Target fixedCombo;
  fixedCombo.Init(Tier(1), {Money, 100}, true, 2);
  EXPECT_FALSE(fixedCombo.CheckTargetForFill(0, 0, 60, 19, 0));
  EXPECT_TRUE(fixedCombo.CheckTargetForFill(0, 0, 60, 20, 0)) << "the sub-level pays the other 20 as its combo";
  money.ReInitTarget({Dishes, 3});
  EXPECT_EQ(money.GetWantedFoods(), 3) << "no plus goal the second time";
  EXPECT_TRUE(money.CheckTargetForFill(3, 0, 0, 0, 0));

  Info_Wanted_Level_Target unknown;
  unknown.Init(Tier(0), {Contest, 5}, true, 2);
  EXPECT_FALSE(unknown.CheckTarget());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"AutoBalance: Unknown SubLevelTarget: Contest"});
}

TEST_F(BalanceFormulasTest, TheDensityFollowsItsLineWithinOneAndThreeUnlessTheConfigFixesThePace) {
  Start(R"(<sublevel><target type="dishes" count="4"/></sublevel>)");
  SubLevelAutoBalanceInfo settings{.IsBalanceLoaded = true};
  // The line runs through one dish at 0.2 dishes a second and three at 0.6.
  EXPECT_FLOAT_EQ(Adaptive::GetDenOrder(settings, Tier(0), 0.4f), 2);
  // Between those two points the density is the den-sec times 5, so 0.4 gives 2, while 0.1 gives
  // 0.5 and is lifted to 1.
  EXPECT_FLOAT_EQ(Adaptive::GetDenOrder(settings, Tier(0), 0.1f), 1);
  // The spawn is density over den-sec, 2 / 0.4 = 5 seconds, which keeps the dishes per second as
  // asked.
  EXPECT_FLOAT_EQ(Adaptive::GetSpawn(settings, 0.4f, 2), 5);
  EXPECT_FLOAT_EQ(Adaptive::GetWait(settings, 5), 20);
  settings.HasTimer = true;
  EXPECT_FLOAT_EQ(Adaptive::GetWait(settings, 5), 18);

  // A whole new value, so the HasTimer set above is gone as well. The three figures given here
  // replace their formulas.
  settings = {.IsBalanceLoaded = true, .DenOrder = 5, .Spawn = 7, .Wait = 9};
  EXPECT_FLOAT_EQ(Adaptive::GetDenOrder(settings, Tier(0), 0.4f), 3) << "fixed, and still clamped";
  EXPECT_FLOAT_EQ(Adaptive::GetSpawn(settings, 0.4f, 3), 7);
  EXPECT_FLOAT_EQ(Adaptive::GetWait(settings, 7), 9);
  EXPECT_FLOAT_EQ(Adaptive::GetTime(5, 10, 5), 10 * 5 + 5 + 5) << "with the blocked spawn time";
}

TEST_F(BalanceFormulasTest, TheComboLevelKeepsToItsBoundsAndOnlyMoneyPaysTips) {
  Start(R"(<sublevel><target type="dishes" count="4"/></sublevel>)");
  SubLevelAutoBalanceInfo settings{.IsBalanceLoaded = true, .MinComboLevel = 0.5f, .MaxComboLevel = 1};
  // The formula is combo time 2 x den-sec x 0.6.
  EXPECT_FLOAT_EQ(Adaptive::GetComboLevel(settings, Money, 0.2f), 0.5f);
  // 2 * 0.5 * 0.6 is 0.6 and is kept; the 0.2 above gave 0.24 and was lifted to the minimum, and
  // the 5 below gives 6 and is cut to the maximum.
  EXPECT_FLOAT_EQ(Adaptive::GetComboLevel(settings, Combo, 0.5f), 0.6f);
  EXPECT_FLOAT_EQ(Adaptive::GetComboLevel(settings, Money, 5), 1);
  EXPECT_EQ(Adaptive::GetComboLevel(settings, Dishes, 5), 0);
  settings.HasTimer = true;
  // The zero is returned as it is, not lifted to the minimum of 0.5.
  EXPECT_EQ(Adaptive::GetComboLevel(settings, Money, 5), 0) << "the timed multiplier is 0 here";

  EXPECT_EQ(Adaptive::GetTipsLevel(Money, 0.5f), 2);
  EXPECT_EQ(Adaptive::GetTipsLevel(Money, 3), 5);
  EXPECT_EQ(Adaptive::GetTipsLevel(Combo, 1), 0);
}

TEST_F(BalanceFormulasTest, AShorterSpawnIsPaidForInPatienceAndTheLevelKeepsItsLength) {
  Start(R"(<sublevel><target type="dishes" count="4"/></sublevel>)");
  const_cast<DefsConfig&>(Controller_Defs::Instance()->Defs()).AdaptiveBalance.SpawnVariation = 0.5f;
  SubLevelAutoBalanceInfo settings{.IsBalanceLoaded = true};
  // The spawn is drawn at random, so twenty seeds check the bounds; the asserts stop at the first
  // that breaks them.
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    float spawn = 4, wait = 16;
    // A spawn cut from 4 to 3, for example, frees two seconds over two spawns, so each of the two
    // waits grows by one: 3 * 2 + 17 * 2 = 40.
    Adaptive::TryRecalculateSpawnAndWait(settings, 11, spawn, wait);
    // Ten customers after the first: two more spawns and two more waits.
    ASSERT_GE(spawn, 2);
    ASSERT_LE(spawn, 4);
    ASSERT_FLOAT_EQ(spawn * 2 + wait * 2, 40);
  }
  for (const auto& [visitors, timer] : {std::pair{4, false}, std::pair{11, true}}) {
    settings.HasTimer = timer;
    float spawn = 4, wait = 16;
    Adaptive::TryRecalculateSpawnAndWait(settings, visitors, spawn, wait);
    EXPECT_EQ(std::pair(spawn, wait), std::pair(4.f, 16.f)) << visitors;
  }
}

TEST_F(BalanceFormulasTest, AComboTargetBecomesWholeCombosAndTheStepsOfAPartOne) {
  Start(R"(<sublevel><target type="combo" count="50"/></sublevel>)");
  EXPECT_EQ(Adaptive::GetMaxCombo(), 20);
  Info_Wanted_Level_Target target;
  target.Init(Tier(0), {Combo, 50}, true, 0);
  // 50 gold: two whole combos of five dishes, and 10 gold, which three steps (0, 2 and 4) do not yet reach.
  EXPECT_EQ(Adaptive::GetVisitorCountForComboLevel(target, Tier(0).LevelId().RegionId(), 2, 1), 7);
  // Ten dishes for the two combos and three for the rest; at a density of 2 that takes 6.5
  // customers, rounded up to 7.
  EXPECT_EQ(target.GetWantedFoods(), 13);
  // Capped at the five dishes of one whole combo.
  EXPECT_EQ(Adaptive::PartGoalAddedDish(100, 1), 5) << "more than a combo pays";
}

TEST_F(BalanceFormulasTest, AdaptiveValuesGoOnlyToTheirSubLevelAndNotWhileSwitchedOff) {
  // The third plays fixed orders, which no auto-balance may touch. The first fixes its combo for the classic one.
  Start(R"(<sublevel combo="3"><target type="dishes" count="4"/><auto_balance/></sublevel>
    <sublevel><target type="dishes" count="4"/></sublevel>
    <sublevel><target type="dishes" count="1"/><auto_balance/><orders><order><food name="Tea"/></order></orders></sublevel>)",
        R"(adaptive_auto_balance="true")");
  Controller_Auto_Balance& classic = *Controller_Auto_Balance::Instance();
  // In this order: density, combo level, tips level, spawn and wait, whereas pace prints the spawn
  // and the wait second and third.
  Distributor::SetAdaptiveBalanceData(2.5f, 0.5f, 3, 4, 10);
  const auto pace = [](int tier) {
    const SubLevelId id = Tier(tier);
    return Format("{0} {1} {2} {3} {4} {5} {6}", Distributor::GetDensity(id), Distributor::GetSpawnTime(id).Sec(),
                  Distributor::GetWaitTime(id).Sec(), Distributor::GetPlusGoal(id), Distributor::GetComboLevel(id),
                  Distributor::GetTipsLevel(id), Distributor::GetFixedCombo(id));
  };
  const auto classicPace = [&](int tier) {
    const SubLevelId id = Tier(tier);
    return Format("{0} {1} {2} {3} {4} {5} {6}", classic.GetDensity(id), classic.GetSpawnTime(id).Sec(),
                  classic.GetWaitTime(id).Sec(), classic.GetPlusGoal(id), classic.GetComboLevel(id),
                  classic.GetTipsLevel(id), classic.GetFixedCombo(id));
  };
  // No plus goal and no fixed combo: both read 0 under the adaptive values, though the sub-level
  // itself asks for a combo of 3.
  constexpr std::string_view adaptivePace = "2.5 4 10 0 0.5 3 0";
  // If both schemes happened to agree, the comparisons below would pass whichever was played.
  ASSERT_NE(classicPace(0), adaptivePace);
  // The second round returns to tier 0 after tiers that use the classic values, so a decision
  // carried over from them would show.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pace(0), adaptivePace);
    EXPECT_EQ(pace(1), classicPace(1));
    EXPECT_EQ(pace(2), classicPace(2));
  }

  // The decision holds while the same sub-level is asked about, the debug switch notwithstanding.
  auto& settings =
      const_cast<SubLevelAutoBalanceInfo&>(*Controller_City::Instance()->GetSubLevelAutoBalanceInfo(Tier(0)));
  // Asks about tier 0 so that the decision is made while its balance is still marked as loaded;
  // after that the change to the flag goes unnoticed until another sub-level is asked about.
  pace(0);
  settings.IsBalanceLoaded = false;
  EXPECT_EQ(pace(0), adaptivePace);
  // The switch takes effect at the next question and does not disturb the decision: once it is
  // off, the adaptive values return even though the flag still says otherwise.
  Distributor::IsForceDisableAdaptiveBalance() = true;
  EXPECT_EQ(pace(0), classicPace(0));
  Distributor::IsForceDisableAdaptiveBalance() = false;
  EXPECT_EQ(pace(0), adaptivePace);
  // Asking about tier 1 drops the decision on tier 0, which is then made anew from the cleared
  // flag.
  pace(1);
  EXPECT_EQ(pace(0), classicPace(0));
  settings.IsBalanceLoaded = true;
  // With the flag back, another tier is asked about so that tier 0 is decided afresh.
  pace(1);

  Distributor::Reset();
  EXPECT_EQ(pace(0), adaptivePace) << "a reset keeps the values";
  EXPECT_EQ(Distributor::Current().Time, 0);
}

TEST_F(BalanceFormulasTest, TheLevelReportGivesTheDenSecOnlyWhileTheAdaptiveValuesPlay) {
  Start(R"(<sublevel><target type="dishes" count="4"/><auto_balance steps="2"/></sublevel>)",
        R"(adaptive_auto_balance="true")");
  Controller_Level::Instance()->SetDebugCurSubLevelId(Tier(0));
  OpenScene("<Scene><Object name='Level'><Handler_Audio/><Starter_Kitchen enabled='false'/></Object></Scene>");
  Controller_Adaptive_Auto_Balance::Instance()->InitSubLevelDenSec(Tier(0));
  const auto reported = [] {
    return Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::LevelSet)->dump();
  };
  EXPECT_THAT(reported(), testing::HasSubstr(R"("densec":"0.3")"));
  Distributor::IsForceDisableAdaptiveBalance() = true;
  EXPECT_THAT(reported(), testing::Not(testing::HasSubstr("densec")));
  // The switch is shared state, so left on it would turn the adaptive values off for the tests
  // that follow.
  Distributor::IsForceDisableAdaptiveBalance() = false;
}

TEST(PoolOrderFoodTest, AnExchangeTakesOneDearFoodAndGivesBackTwoCheapOnes) {
  // Both pools are sorted dearest first.
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    Pool_Order_Food used{{"W", "X", "Y", "Z"}}, other{{"a", "b", "c", "d"}};
    // Two of X, Y and Z leave and one of the other pool's dearer half comes in, so four foods
    // become 3 here and 5 there. The newcomer goes to the front, ahead of W.
    used.SwapPoolFoods(other, 2);
    ASSERT_EQ(std::pair(used.Count(), other.Count()), std::pair(3, 5));
    ASSERT_THAT(used.Source.front(), testing::AnyOf("a", "b"));
    ASSERT_EQ(used.Source[1], "W") << "the dearest of its own stays";
    ASSERT_EQ(std::ranges::count_if(other.Source,
                                    [](const std::string& food) { return food == "X" || food == "Y" || food == "Z"; }),
              2);
  }
  // With nothing to take in return the pool must keep its food.
  Pool_Order_Food used{{"W"}}, empty;
  used.SwapPoolFoods(empty, 2);
  EXPECT_EQ(used.Source, std::vector<std::string>{"W"});
}

TEST(PoolOrderFoodTest, TheTestersTextCountsThePoolAndNamesEveryFood) {
  EXPECT_EQ((Pool_Order_Food{{"Tea", "Pie", "Tea"}}).PoolDebugInfo(), "TotalPool: 3\nTea; Pie; Tea; ");
  EXPECT_EQ(Pool_Order_Food{}.PoolDebugInfo(), "TotalPool: 0\n");
}

TEST(WinRateTest, TheWindowKeepsTheLatestResults) {
  Controller_Win_Rate window;
  for (int i = 0; i < 10; ++i) window.AddWinStatistic();
  EXPECT_EQ(window.WinsCount(), 9);
  window.AddLoseStatistic();
  window.AddLoseStatistic();
  EXPECT_EQ(std::pair(window.WinsCount(), window.LosesCount()), std::pair(7, 2));
  // Shrinking cuts at once to the latest three, a win and two losses, instead of waiting for the
  // next result.
  window.SetSignificantLevelCount(3);
  EXPECT_EQ(std::pair(window.WinsCount(), window.LosesCount()), std::pair(1, 2));

  // Adding in bulk does not trim: three results and three wins make six, and the save keeps all of
  // them. The loss after that cuts the list to three again, two wins and the loss.
  window.AddPlayedStatistic({1, 1, 1});
  EXPECT_EQ(window.PlayedLevelsCount(), 6) << "until the next result";
  const Controller_Win_Rate loaded = XmlDocument::CreateFrom(window).LoadAs<Controller_Win_Rate>();
  EXPECT_EQ(std::pair(loaded.WinsCount(), loaded.LosesCount()), std::pair(4, 2));
  window.AddLoseStatistic();
  EXPECT_EQ(std::pair(window.WinsCount(), window.LosesCount()), std::pair(2, 1));

  // Broken entries are counted rather than dropped: a missing, unreadable or different value is a
  // loss, so four entries give one win and three losses.
  const Controller_Win_Rate broken =
      XmlDocument::Parse(R"(<root><wins win="1"/><wins/><wins win="x"/><wins win="2"/></root>)")
          .LoadAs<Controller_Win_Rate>();
  EXPECT_EQ(std::pair(broken.WinsCount(), broken.LosesCount()), std::pair(1, 3)) << "only a 1 is a win";
}

}  // namespace
