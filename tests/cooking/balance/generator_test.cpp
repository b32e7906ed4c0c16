#include <algorithm>
#include <numeric>
#include <set>

#include "base/random.h"
#include "cooking/balance/controller_adaptive_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/generator/generator_order.h"
#include "cooking/balance/helper_adaptive_auto_balance.h"
#include "cooking/balance/utils_auto_balance.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "support/balance_test.h"

namespace {

namespace Distributor = Distributor_Auto_Balance_Data;
using GeneratorTest = BalanceTest;

TEST_F(GeneratorTest, ThePoolHoldsWhatTheOpenMachinesMakeInTheTime) {
  Start(R"(<sublevel timer="60"><target type="dishes" count="14"/></sublevel>
    <sublevel timer="60"><target type="money" count="100"/></sublevel>
    <sublevel timer="60" first_spawn="10"><target type="dishes" count="14"/></sublevel>)");
  EXPECT_TRUE(_kitchen.Generate(Tier(0)).PreparedFoodPoolInfo().empty()) << "only the testers' panel shows it";
  Configs::Current().EnableDebugGUI = true;
  const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
  const OrderedMap<std::string, int> pool = {{"PlainPie", 6}, {"CreamPie", 6}, {"Tea", 12}};
  EXPECT_EQ(level.PreparedFoodPoolInfo(), pool);
  EXPECT_TRUE(level.IsValid());
  EXPECT_EQ(level.CurVisitors(), 8);
  EXPECT_EQ(level.CurFoods(), 16);
  EXPECT_EQ(Distributor::GetSpawnTime(Tier(0)).Sec(), 50.f / 8);
  const OrderedMap<std::string, int> money = {{"PlainPie", 5}, {"CreamPie", 5}, {"Tea", 11}};
  EXPECT_EQ(_kitchen.Generate(Tier(1)).PreparedFoodPoolInfo(), money) << "the last three seconds are too late to serve";
  _kitchen.Generate(Tier(2));
  EXPECT_EQ(Distributor::GetSpawnTime(Tier(2)).Sec(), 45.f / 8) << "its own first customer comes after 10 s";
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

// Within a tenth of a food per customer of the wanted density the orders are left as they are; further off, foods
// are traded towards it, so long as the money target still holds.
TEST_F(GeneratorTest, TheDensityCorrectionLeavesOrdersCloseToTheWantedDensityAlone) {
  Start(R"(<sublevel timer="90" min_density="2.5"><target type="money" count="260"/></sublevel>)");
  int traded = 0;
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    _kitchen.Generate(Tier(0));
    Generator_Level_Info& level = _kitchen.LastGeneration();
    ASSERT_TRUE(level.IsValid()) << seed;
    const std::vector<OrderInfo> before = level.Orders();
    const float real = level.RealDensity();
    const auto foods = [](const std::vector<OrderInfo>& orders) {
      std::vector<std::vector<std::string>> all;
      for (const OrderInfo& order : orders) all.push_back(order.Foods);
      return all;
    };
    for (const float off : {0.f, 0.09f, -0.09f}) {
      level.OrderGenerator()->TryFixOrdersForDensityWithTarget(real + off);
      ASSERT_EQ(foods(level.Orders()), foods(before)) << seed << " " << off;
    }
    level.OrderGenerator()->TryFixOrdersForDensityWithTarget(real + 0.3f);
    if (foods(level.Orders()) != foods(before)) ++traded;
    EXPECT_TRUE(level.CheckTargetForComplete()) << seed;
  }
  EXPECT_GT(traded, 0);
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

// Fixed orders are played as they stand: nothing is generated, yet the kitchen's clock still gets the tier's time.
TEST_F(GeneratorTest, ATierOfFixedOrdersIsLeftAloneButKeepsItsTime) {
  Start(R"(<sublevel><target type="dishes" count="3"/></sublevel>
    <sublevel timer="45"><target type="dishes" count="3"/><orders><order><food name="Tea"/></order></orders>
    </sublevel>)");
  ASSERT_TRUE(_kitchen.Generate(Tier(0)).IsValid());
  const Generator_Level_Info& level = _kitchen.Generate(Tier(1));
  EXPECT_FALSE(level.IsValid()) << "nothing of the tier before is left";
  EXPECT_TRUE(level.Orders().empty());
  EXPECT_TRUE(level.CurSubLevelHasTimer());
  EXPECT_EQ(level.CurSubLevelTime(), 45);
  EXPECT_TRUE(TakeErrors().empty()) << "no fault: the designers chose these orders";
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

  // Scaled to the level time, with the first spawn and the blocked time (5 s each) outside the curve. A timed wave
  // takes its density order again, so the one given here is not used.
  Generator_Visitors_Wave raw(*Helper_Adaptive_Auto_Balance::GetSubLevelAdaptiveAutoBalance(Tier(0)),
                              Distributor::Current().DenSec, 1, Tier(0));
  raw.InitWave(12, 5, true);
  float before = 0, after = 0;
  for (int i = 0; i < 12; ++i) before += raw.GetSpawn(i), after += wave.GetSpawn(i);
  EXPECT_NEAR(after, 70 * before / (before + 10), 0.01f);
}

// The time a pool is cooked for: four spawns and the wait, of which the classic balance and a likes level count half,
// and for money one more spawn, or on an adaptive level the wait in its place.
void ExpectPoolTimes(const Generator_Level_Info& level, int tier, float waitShare, bool adaptive) {
  const SubLevelId id("NewYork", 0, 0, tier);
  const float spawn = Distributor::GetSpawnTime(id).Sec(), wait = Distributor::GetWaitTime(id).Sec();
  EXPECT_FLOAT_EQ(level.GetPoolGroupTime(), 4 * spawn + waitShare * wait) << tier;
  EXPECT_FLOAT_EQ(level.GetPoolWithMoneyTime(3), 3 * spawn + (adaptive ? wait : spawn)) << tier;
}

TEST_F(GeneratorTest, AClassicPoolIsCookedForFourSpawnsAndHalfTheWait) {
  Start(R"(<sublevel><target type="dishes" count="12"/></sublevel>)");
  ExpectPoolTimes(_kitchen.Generate(Tier(0)), 0, 0.5f, false);
}

TEST_F(GeneratorTest, AnAdaptivePoolCountsTheWholeWaitButOnALikesLevel) {
  Start(R"(<sublevel><target type="dishes" count="12"/><auto_balance steps="2"/></sublevel>
    <sublevel><target type="likes" count="12"/><auto_balance steps="2"/></sublevel>)",
        R"(adaptive_auto_balance="true")");
  ExpectPoolTimes(_kitchen.Generate(Tier(0)), 0, 1, true);
  ExpectPoolTimes(_kitchen.Generate(Tier(1)), 1, 0.5f, true);
}

TEST_F(GeneratorTest, AnAdaptiveMoneyLevelCountsOnItsOwnTips) {
  Start(R"(<sublevel><target type="money" count="300"/><auto_balance/></sublevel>)", R"(adaptive_auto_balance="true")");
  const int tips = _kitchen.Generate(Tier(0)).CurTips();
  Distributor::SetAdaptiveBalanceData(1, 0, 50, 1, 1);
  EXPECT_LT(_kitchen.Generate(Tier(0)).CurTips(), 2 * tips + 10);
}

// Each run prices its tips afresh: the factor is its own tier's tips level plus three, in tenths.
TEST_F(GeneratorTest, EachRunTakesTheTipFactorOfItsOwnTier) {
  Start(R"(<sublevel><target type="money" count="100"/></sublevel>
    <sublevel max_tips_level="0"><target type="money" count="100"/></sublevel>)");
  _kitchen.Generate(Tier(0));
  EXPECT_FLOAT_EQ(_kitchen.LastGeneration().GetTipValue(), 0.5f);
  _kitchen.Generate(Tier(1));
  EXPECT_FLOAT_EQ(_kitchen.LastGeneration().GetTipValue(), 0.3f);
}

TEST_F(GeneratorTest, CustomersWithoutAClockSitInGroupsOfFourAndEachOrdersOneToThreeFoods) {
  Start(R"(<sublevel><target type="dishes" count="9"/></sublevel>)");
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
    const int customers = level.Info().Customers;
    ASSERT_EQ(customers % 4, 1) << "a last group of one: " << customers;
    EXPECT_EQ(level.CurVisitors(), customers) << "every group as large as its customers, and no larger";
    for (const OrderInfo& order : level.Orders()) {
      EXPECT_GE(order.Foods.size(), 1u);
      EXPECT_LE(order.Foods.size(), 3u);
    }
  }
}

// Ten customers sit as four, four and two, and each group gets its own eight foods: the pair can eat only six, so
// its two left over go to the others until the target's 22 dishes and two to spare are ordered, and count in the gold.
TEST_F(GeneratorTest, WhatOneGroupCannotEatGoesToTheOthersUntilTheDishesAreMet) {
  Start(R"(<sublevel min_density="3" max_spawn="1"><target type="dishes" count="22"/></sublevel>)");
  for (int seed = 0; seed < 10; ++seed) {
    Random::Seed(seed);
    _kitchen.Generate(Tier(0));
    Generator_Level_Info& level = _kitchen.LastGeneration();
    ASSERT_EQ(level.Info().Customers, 10);
    EXPECT_EQ(level.CurFoods(), 24) << seed;
    int gold = 0;
    for (const OrderInfo& order : level.Orders()) gold += level.GetFoodsPrice(order.Foods);
    EXPECT_EQ(level.CurPrice(), gold) << seed;
  }
}

// With more wanted than the kitchen cooks, every food is ordered, and the dishes of many kinds are handed out first,
// one to each customer, before the rest is spread; the customers then come in a random order.
TEST_F(GeneratorTest, ATimedLikesLevelOffersEachCustomerAPieFirstAndShufflesThem) {
  _machines = R"(<machine name="Kettle" kit="Tea"><level time="3000" portions="1"/></machine>
    <machine name="Oven" kit="Pie"><level time="8000" portions="2"/></machine>)";
  Start(R"(<sublevel timer="60" min_density="3"><target type="likes" count="8"/></sublevel>)");
  std::set<std::string> firsts;
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
    ASSERT_EQ(level.CurVisitors(), 10);
    ASSERT_EQ(level.CurFoods(), 24) << "twelve teas and twelve pies";
    for (const OrderInfo& order : level.Orders()) {
      ASSERT_TRUE(order.Foods[0].ends_with("Pie")) << seed << ": " << order.Foods[0];
    }
    firsts.insert(level.Orders()[0].Foods[0]);
  }
  EXPECT_EQ(firsts.size(), 2u) << "the first customer does not always get the first pie";
}

TEST(GrindOrderSizes, EachCustomerOrdersOneToThreeFoodsAndAllTogetherMeetTheDensity) {
  const struct {
    int count;
    float density;
    int total;
  } cases[] = {{5, 0.5f, 5}, {5, 1, 5}, {5, 2.2f, 11}, {5, 2.8f, 14}, {4, 3, 12}};
  for (const auto& c : cases) {
    for (int seed = 0; seed < 20; ++seed) {
      Random::Seed(seed);
      const std::vector<int> sizes = Generator_Order::GetOrderCountList(c.count, c.density);
      ASSERT_EQ(std::ssize(sizes), c.count);
      EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), c.total) << c.density;
      EXPECT_TRUE(std::ranges::all_of(sizes, [](int size) { return size >= 1 && size <= 3; })) << c.density;
    }
  }
}

TEST_F(GeneratorTest, MoneyLevelsGetSpareCustomers) {
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(1, 10, 100, 0, {}, false), 11);
  EXPECT_EQ(Utils_Auto_Balance::GetVisitorCountFromMoney(1, 7, 1000, 0, {}, false), 145);
}

// Six spawns of three seconds cook two pies and three teas: too few for three foods apiece, so each customer orders
// fewer and more of them come to make up the money.
TEST_F(GeneratorTest, APoolTooSmallForTheDensityLowersItAndBringsMoreCustomers) {
  Start(R"(<sublevel min_density="3"><target type="money" count="100"/></sublevel>
    <sublevel min_density="3" max_spawn="3"><target type="money" count="100"/></sublevel>)");
  const Generator_Level_Info::Container_Level_Info roomy = _kitchen.Generate(Tier(0)).Info();
  EXPECT_FLOAT_EQ(roomy.Density, 3);
  EXPECT_EQ(roomy.Customers, 5);
  const Generator_Level_Info& cramped = _kitchen.Generate(Tier(1));
  EXPECT_FLOAT_EQ(cramped.Info().Density, 1) << "five foods for five customers, and never below one";
  EXPECT_EQ(cramped.Info().Customers, 14);
  EXPECT_TRUE(cramped.IsValid());
}

TEST_F(GeneratorTest, AMoneyRushLeavesEachCustomerLessTime) {
  // 55 s after the first customer; at 2 s apart, walking in takes 0.75 s of every interval, and one in ten walks away.
  Start(R"(<sublevel timer="60" max_spawn="2"><target type="money" count="100"/></sublevel>
    <sublevel timer="60" min_spawn="4"><target type="money" count="100"/></sublevel>
    <sublevel timer="60" max_spawn="3"><target type="money" count="100"/></sublevel>)");
  EXPECT_EQ(_kitchen.Generate(Tier(0)).Info().Customers, 16 - 1);
  EXPECT_EQ(_kitchen.Generate(Tier(1)).Info().Customers, 12 - 1);
  EXPECT_EQ(_kitchen.Generate(Tier(2)).Info().Customers, 12 - 1) << "three seconds apart is a rush too";
}

TEST_F(GeneratorTest, MachinesOfOneNameAddUpAndADishCountsForItsSlowestMachine) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  const RegionInfo& region = *Controller_City::Instance()->GetRegion(Tier(0).LevelId().RegionId());
  FoodFinder foods;
  foods.Init(&region, Tier(0).LevelId());
  EXPECT_EQ(foods.Foods(), std::vector<std::string>{"Tea"}) << "a food without a kit is never ordered";
  EXPECT_EQ(foods.Dishes().At("Pie"), (std::vector<std::string>{"PlainPie", "CreamPie"})) << "jam is locked";

  const auto machine = [](std::string name, std::string type, std::string kit, std::string food) {
    return KitchenMachine{.Name = std::move(name),
                          .Type = std::move(type),
                          .KitType = std::move(kit),
                          .ForAllUpgradeLevels = true,
                          .Produces = {std::move(food)}};
  };
  Finder_Machine finder;
  finder.FillMachinesInfo(region, Tier(0).LevelId(), foods,
                          {machine("Oven", "Oven", "Pie", "Baked"), machine("Kettle", "Kettle", "Tea", "Tea"),
                           machine("Kettle", "Kettle", "Tea", "Cream")});
  ASSERT_EQ(finder.GetFryMachines().size(), 2u);
  const Info_Fry_Machine& kettle = finder.GetFryMachines()[1];
  EXPECT_EQ(kettle.ProducesText(), "Tea; Cream; ");
  EXPECT_EQ(kettle.FoodsText(), "Tea; ");
  EXPECT_EQ(finder.GetFryMachine("CreamPie")->Name, "Oven");
  EXPECT_EQ(kettle.Penalty, 1) << "the cream pie's cream";
  // In 50 s, with 2 s to spare for each batch, the kettle boils ten cups, and shares them with the cream it would
  // have made; the oven bakes five pies, two of each kind.
  EXPECT_EQ(kettle.GetProductsForTime(50, 2), std::vector<std::string>(5, "Tea"));
  EXPECT_EQ(finder.GetFryMachines()[0].GetProductsForTime(50, 2).size(), 4u);
}

// Only machines in play make anything: not one the balance ignores, one of another upgrade level, or one of a locked
// kit. A cooked food goes to a machine of its kit when none names it; a machine that names nothing makes its kit's
// cooked foods; a dish with no cooked layer is its own machine; what nothing makes is logged.
TEST_F(GeneratorTest, OnlyMachinesInPlayMakeAndEachNameFindsItsMachineOrIsLogged) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  const RegionInfo& region = *Controller_City::Instance()->GetRegion(Tier(0).LevelId().RegionId());
  const LevelId level = Tier(0).LevelId();
  FoodFinder foods;
  foods.Init(&region, level);
  EXPECT_EQ(foods.GetAliasCount("CreamPie"), 2);
  EXPECT_EQ(foods.GetAliasCount("Tea"), 0) << "a food is no alias";
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(foods.GetRandomFood());
  EXPECT_EQ(drawn, (std::set<std::string>{"Tea", "PlainPie", "CreamPie"}));

  const auto names = [](const Finder_Machine& finder) {
    std::vector<std::string> found;
    for (const Info_Fry_Machine& machine : finder.GetFryMachines())
      found.push_back(machine.Name + ":" + machine.FoodsText());
    return found;
  };
  Finder_Machine finder;
  finder.FillMachinesInfo(region, level, foods,
                          {{.Name = "Ignored",
                            .KitType = "Pie",
                            .ForAllUpgradeLevels = true,
                            .AutoBalanceIgnore = true,
                            .Produces = {"Baked"}},
                           {.Name = "Later", .KitType = "Pie", .UpgradeLevel = 3, .Produces = {"Baked"}},
                           {.Name = "Jammer", .KitType = "Jam", .ForAllUpgradeLevels = true, .Produces = {"Baked"}},
                           {.Name = "Oven", .KitType = "Pie", .ForAllUpgradeLevels = true, .KitFoods = {"Baked"}},
                           {.Name = "Kettle", .KitType = "Tea", .ForAllUpgradeLevels = true, .Produces = {"Steam"}}});
  EXPECT_EQ(names(finder), (std::vector<std::string>{"Oven:PlainPie; CreamPie; ", "Kettle:Tea; "}));
  ASSERT_TRUE(finder.GetFryMachine("Tea"));
  EXPECT_EQ(finder.GetFryMachine("Tea")->Name, "Kettle");

  // Without a cooked layer the pie is a machine of its own; with nothing to boil the tea, that is logged.
  RegionInfo uncooked = region;
  uncooked.Foods.At("Baked").Foods.clear();
  finder.FillMachinesInfo(uncooked, level, foods, {});
  EXPECT_EQ(names(finder), std::vector<std::string>{"Pie:PlainPie; CreamPie; "});
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"AutoBalance: Frying food Tea is not associated with machine!"});
  finder.FillMachinesInfo(region, level, foods, {});
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{"AutoBalance: Frying food Tea is not associated with machine!",
                                      "AutoBalance: Frying dish PlainPie is not associated with machine!",
                                      "AutoBalance: Frying dish CreamPie is not associated with machine!"}));
}

// Two batches in 20 s, with 2 s to spare after each 8 s one: every name it serves is listed at least once, and only a
// share below one trims the list down to what is really made.
TEST(MachineProducts, EachNameComesAtLeastOnceAndOnlyAShareTrimsToTheRealCount) {
  const struct {
    float ratio;
    int portions;
    size_t size;
  } cases[] = {{1, 1, 3}, {0.5f, 1, 1}, {1, 3, 6}, {0.6f, 5, 6}};
  for (const auto& c : cases) {
    for (int seed = 0; seed < 10; ++seed) {
      Random::Seed(seed);
      const Info_Fry_Machine machine{
          .Name = "Oven", .Time = 8, .Portions = c.portions, .ProduceRatio = c.ratio, .Foods = {"A", "B", "C"}};
      const std::vector<std::string> products = machine.GetProductsForTime(20, 2);
      ASSERT_EQ(products.size(), c.size) << c.ratio << " " << c.portions;
      if (c.ratio == 1) EXPECT_EQ(std::ranges::count(products, "C"), std::ssize(products) / 3);
    }
  }
}

// The best of what counts for a machine is the first once its names are sorted, and they stay sorted: the correction
// of a short level swaps each name for the dearest of its machine.
TEST_F(GeneratorTest, EachNameGivesWayToTheDearestOfItsMachine) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  Generator_Level_Info& level = _kitchen.LastGeneration();
  _kitchen.Generate(Tier(0));
  const std::string cheap =
      level.CalculatePrice("PlainPie") < level.CalculatePrice("CreamPie") ? "PlainPie" : "CreamPie";
  const std::string dear = cheap == "PlainPie" ? "CreamPie" : "PlainPie";
  ASSERT_NE(level.CalculatePrice(cheap), level.CalculatePrice(dear));
  EXPECT_EQ(level.MakeBestSource({cheap, "Tea", "Unknown"}), (std::vector<std::string>{dear, "Tea", "Unknown"}));
  EXPECT_EQ(level.Machines().GetFryMachine(cheap)->Foods.front(), dear);

  Info_Fry_Machine idle{.Name = "Idle"};
  EXPECT_EQ(Finder_Machine::GetMachineBestFood(idle, [](const std::string&, const std::string&) { return true; }), "");
}

TEST_F(GeneratorTest, AWaveSwingsBetweenTheShortestIntervalAndALittleAboveTheMean) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  SubLevelAutoBalanceInfo settings;
  settings.Steps = 0;
  Generator_Visitors_Wave flat(settings, 0.5f, 2, Tier(0));
  flat.InitWave(6, 3, false);
  float sum = 0;
  for (int i = 0; i < 6; ++i) sum += flat.GetSpawn(i);
  EXPECT_FLOAT_EQ(sum, 6 * 4) << "equal bounds, so every interval is the mean, 2 / 0.5";
  EXPECT_FLOAT_EQ(flat.GetSpawn(6), 3);
  flat.WaveNormalization(60, 5);  // 5 s before the first customer, and 5 blocked at the end
  EXPECT_FLOAT_EQ(flat.GetSpawn(0), 4 * 60.f / 34);

  settings.Steps = 4;  // den-sec 0.5 to 0.6: intervals from 4 down to 3.33
  for (int seed = 0; seed < 50; ++seed) {
    Random::Seed(seed);
    Generator_Visitors_Wave wave(settings, 0.5f, 2, Tier(0));
    wave.InitWave(20, 4, false);
    for (int i = 0; i < 20; ++i) {
      ASSERT_GE(wave.GetSpawn(i), 2 / 0.6f - 0.001f) << seed << " " << i;
      ASSERT_LE(wave.GetSpawn(i), 4 * (1 + (4 - 2 / 0.6f) / 12) + 0.001f) << seed << " " << i;
    }
  }
}

// A density below the adaptive start is raised to it; a timed level's mean comes from the region's average density one
// step down, with its density order taken again for that density.
TEST_F(GeneratorTest, AWavesMeanIntervalStandsOnTheStartDensityOrTheRegionsAverage) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  const AdaptiveAutoBalanceInfo& info = Controller_Defs::Instance()->AdaptiveBalanceInfo();
  ASSERT_GT(info.StartDenSec, 0.01f);
  SubLevelAutoBalanceInfo settings;
  settings.Steps = 0;
  Generator_Visitors_Wave slow(settings, 0.01f, 2, Tier(0));
  slow.InitWave(3, 1, true);
  EXPECT_NEAR(slow.GetSpawn(0), 2 / info.StartDenSec, 0.001f);

  settings.HasTimer = true;
  const float low = std::max(
      Controller_Adaptive_Auto_Balance::Instance()->GetRegionDenSecAverage(Tier(0)) - info.StepSize, info.StartDenSec);
  const float order = Helper_Adaptive_Auto_Balance::GetDenOrder(settings, Tier(0), low);
  ASSERT_NE(order, 2) << "the order is taken again";
  Generator_Visitors_Wave timed(settings, 5, 2, Tier(0));
  timed.InitWave(20, 1, true);
  EXPECT_NEAR(timed.GetSpawn(0), order / low, 0.01f) << "a ramp begins at the mean";
}

// Once the region's wins stand above the start density, a timed wave keeps one step below their average.
TEST_F(GeneratorTest, ATimedWaveStepsDownFromTheRegionsAverage) {
  Start(R"(<sublevel><target type="dishes" count="10"/><auto_balance steps="2"/></sublevel>)",
        R"(adaptive_auto_balance="true")");
  Win(0);
  Win(0);  // At 0.3, then 0.4.
  ASSERT_FLOAT_EQ(Controller_Adaptive_Auto_Balance::Instance()->GetRegionDenSecAverage(Tier(0)), 0.35f);
  SubLevelAutoBalanceInfo settings;
  settings.Steps = 2;
  settings.HasTimer = true;
  const float order = Helper_Adaptive_Auto_Balance::GetDenOrder(settings, Tier(0), 0.3f);
  Generator_Visitors_Wave timed(settings, 0.6f, 2, Tier(0));
  timed.InitWave(20, 1, true);
  EXPECT_NEAR(timed.GetSpawn(0), order / 0.3f, 0.001f) << "the mean, at 0.35 - 0.05";
  const float swing = (0.3f / 0.6f - 1) / 3;  // the shortest interval stands on the den-sec asked for
  EXPECT_NEAR(timed.GetSpawn(16), order / 0.3f * (1 + swing), 0.001f);

  settings.HasTimer = false;
  Generator_Visitors_Wave fixed(settings, 0.6f, 0, Tier(0));  // no order to build a curve on
  Random::Seed(3);
  fixed.InitWave(20, 7, false);
  EXPECT_TRUE(fixed.IsFixSpawn());
  EXPECT_EQ(fixed.WaveIndex(), 0);
  EXPECT_FLOAT_EQ(fixed.GetSpawn(0), 7);
  const float next = Random::Range(0.f, 1.f);
  Random::Seed(3);
  Generator_Visitors_Wave(settings, 0.6f, 2, Tier(0)).InitWave(20, 7, false);
  EXPECT_EQ(Random::Range(0.f, 1.f), next) << "the phase and the shape are drawn all the same";
}

// A first try draws any of the three shapes; the sine repeats every two thirds of the customers, from a drawn phase.
TEST_F(GeneratorTest, AFirstTryDrawsAnyShapeAndTheSineRepeatsEveryTwoThirdsFromADrawnPhase) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  SubLevelAutoBalanceInfo settings;
  settings.Steps = 4;
  std::set<int> shapes;
  std::set<float> seconds;
  for (int seed = 0; seed < 60; ++seed) {
    Random::Seed(seed);
    Generator_Visitors_Wave wave(settings, 0.5f, 2, Tier(0));
    wave.InitWave(15, 4, false);
    shapes.insert(wave.WaveIndex());
    if (wave.WaveIndex() != 1) continue;
    for (int x = 0; x < 5; ++x) ASSERT_NEAR(wave.GetSpawn(x), wave.GetSpawn(x + 10), 0.001f) << seed << " " << x;
    seconds.insert(wave.GetSpawn(1));
  }
  EXPECT_EQ(shapes, (std::set<int>{1, 2, 3}));
  EXPECT_GT(seconds.size(), 3u) << "the phase is drawn";
}

// The try after a first loss always gets the ramp: the mean interval at first, shortening towards the end.
TEST_F(GeneratorTest, ASecondTryRampsFromTheMeanIntervalDownTowardsTheShortest) {
  Start(R"(<sublevel><target type="dishes" count="10"/></sublevel>)");
  SubLevelAutoBalanceInfo settings;
  settings.Steps = 4;  // den-sec 0.5 to 0.6: intervals from 4 down to 3.33
  const float swing = (2 / 0.6f - 4) / (3 * 4);
  for (int seed = 0; seed < 10; ++seed) {
    Random::Seed(seed);
    Generator_Visitors_Wave wave(settings, 0.5f, 2, Tier(0));
    wave.InitWave(20, 4, true);
    ASSERT_EQ(wave.WaveIndex(), 2) << seed;
    EXPECT_NEAR(wave.GetSpawn(0), 4, 0.001f);
    EXPECT_NEAR(wave.GetSpawn(16), 4 * (1 + swing), 0.001f) << "four fifths of the way in";
    EXPECT_NEAR(wave.GetSpawn(19), 4 * (1 + 2 * swing), 0.02f);
  }
}

TEST_F(GeneratorTest, AnOrderWhoseOnlyFoodCanGoLeavesWithItsCustomer) {
  Start(R"(<sublevel><target type="money" count="60"/></sublevel>)");
  int shortened = 0;
  for (int seed = 0; seed < 30; ++seed) {
    Random::Seed(seed);
    const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
    ASSERT_TRUE(level.IsValid()) << seed;
    ASSERT_GE(level.CurPrice() + level.CurTips() + level.CurCombo(), 60) << seed;
    ASSERT_TRUE(std::ranges::none_of(level.Orders(), [](const OrderInfo& order) { return order.Foods.empty(); }))
        << "an emptied order leaves the list rather than seating a customer with nothing to ask for";
    ASSERT_LE(level.CurVisitors(), level.Info().Customers) << seed;
    if (level.CurVisitors() < level.Info().Customers) ++shortened;
  }
  EXPECT_GT(shortened, 0) << "five customers with a food each pay more than 60, so the last one goes";
}

TEST_F(GeneratorTest, WithNothingDearerToSwapInAShortMoneyLevelStaysShortAndIsReported) {
  // In 14 s the oven bakes two pies and the kettle four teas: never 60 gold, however they are shared out.
  Start(R"(<sublevel timer="14"><target type="money" count="60"/></sublevel>)");
  for (int seed = 0; seed < 10; ++seed) {
    Random::Seed(seed);
    const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
    EXPECT_FALSE(level.IsValid()) << seed;
    EXPECT_LT(level.CurPrice() + level.CurTips() + level.CurCombo(), 60) << seed;
    int pies = 0;
    for (const OrderInfo& order : level.Orders())
      pies += static_cast<int>(
          std::ranges::count_if(order.Foods, [](const std::string& food) { return food.ends_with("Pie"); }));
    EXPECT_LE(pies, 2) << "the swaps only ever take what the kitchen made";
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << seed;
    EXPECT_NE(errors[0].find("SubLevel is invalid"), std::string::npos);
  }
}

// At a combo level of a quarter, 5 foods in a row pay 5 gold and 8 pay 6: a combo level wants the fewest foods that
// reach its count, two to a customer.
TEST_F(GeneratorTest, AComboLevelWantsTheFewestFoodsThatReachItsCount) {
  Start(R"(<sublevel max_combo_lvl="1"><target type="combo" count="6"/></sublevel>
    <sublevel max_combo_lvl="1"><target type="combo" count="5"/></sublevel>
    <sublevel max_combo_lvl="1"><target type="combo" count="0"/></sublevel>)");
  const struct {
    int foods, customers;
  } cases[] = {{8, 4}, {5, 3}, {0, 0}};
  for (int tier = 0; tier < 3; ++tier) {
    _kitchen.Generate(Tier(tier));
    Generator_Level_Info& level = _kitchen.LastGeneration();
    ASSERT_FLOAT_EQ(level.Info().Density, 2);
    EXPECT_EQ(level.GeneratorInfo_Wanted_Level_Target().GetWantedFoods(), cases[tier].foods) << tier;
    EXPECT_EQ(level.Info().Customers, cases[tier].customers) << tier;
  }
  EXPECT_EQ(TakeErrors().size(), 1u) << "with no customers there is nothing to play";
}

TEST_F(GeneratorTest, AComboLevelsOrdersCountNoGoldAndOnlyMoneyLevelsCountTips) {
  Start(R"(<sublevel timer="60" max_combo_lvl="1"><target type="combo" count="6"/></sublevel>
    <sublevel max_combo_lvl="1"><target type="combo" count="6"/></sublevel>
    <sublevel timer="60"><target type="dishes" count="10"/></sublevel>
    <sublevel timer="60"><target type="money" count="100"/></sublevel>)");
  struct Case {
    bool Priced, Tipped;
  };
  const Case cases[] = {{false, false}, {false, false}, {true, false}, {true, true}};
  for (int tier = 0; tier < 4; ++tier) {
    const Generator_Level_Info& level = _kitchen.Generate(Tier(tier));
    ASSERT_FALSE(level.Orders().empty()) << tier;
    EXPECT_EQ(level.CurPrice() > 0, cases[tier].Priced) << tier;
    EXPECT_EQ(level.CurTips() > 0, cases[tier].Tipped) << tier;
  }
}

TEST_F(GeneratorTest, FunDishesKeepBelowTheRegionsShareButTheFirstFood) {
  _regionAttributes = R"(fun_dishes="0.25")";
  _teaAttributes = R"(fun="true")";
  // Few enough dishes that pies alone could serve them.
  Start(R"(<sublevel timer="60"><target type="dishes" count="8"/></sublevel>
    <sublevel><target type="dishes" count="8"/></sublevel>)");
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    for (int tier = 0; tier < 2; ++tier) {
      const Generator_Level_Info& level = _kitchen.Generate(Tier(tier));
      int teas = 0, foods = 0;
      for (const OrderInfo& order : level.Orders()) {
        foods += std::ssize(order.Foods);
        teas += static_cast<int>(std::ranges::count(order.Foods, "Tea"));
      }
      ASSERT_GT(foods, 0);
      EXPECT_TRUE(teas <= 1 || teas * 4 < foods) << teas << " of " << foods << ", tier " << tier;
    }
  }
}

// Without a share of their own, no fun dish follows another food; only the very first may be one.
TEST_F(GeneratorTest, WithoutAFunShareOnlyTheFirstFoodMayBeFun) {
  _regionAttributes = R"(fun_dishes="0")";
  _teaAttributes = R"(fun="true")";
  Start(R"(<sublevel timer="60"><target type="dishes" count="8"/></sublevel>)");
  int firstTeas = 0;
  for (int seed = 0; seed < 20; ++seed) {
    Random::Seed(seed);
    int teas = 0;
    for (const OrderInfo& order : _kitchen.Generate(Tier(0)).Orders())
      teas += static_cast<int>(std::ranges::count(order.Foods, "Tea"));
    ASSERT_LE(teas, 1) << seed;
    firstTeas += teas;
  }
  EXPECT_GT(firstTeas, 0);
}

// Groups of four with three foods to share seat only eight of the ten customers wanted; a likes level is judged by
// the foods its orders hold, and eight make its count.
TEST_F(GeneratorTest, ALikesLevelIsCompleteByItsFoodsThoughFewerCustomersAreSeated) {
  Start(R"(<sublevel max_spawn="1" max_wait="1"><target type="likes" count="8"/></sublevel>)");
  const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
  EXPECT_EQ(TakeErrors().size(), 2u) << "a group of four with three foods seats three";
  ASSERT_EQ(level.Info().Customers, 10);
  EXPECT_EQ(level.CurVisitors(), 8);
  EXPECT_EQ(level.CurFoods(), 8);
  EXPECT_TRUE(level.IsValid());
}

// A sub-level that pays a fixed combo has no combo level, so its orders count no combo gold however long they run;
// without one, the city's combo level counts a share of what the foods' unbroken combos would pay.
TEST_F(GeneratorTest, OrdersCountNoComboGoldWhereTheSubLevelPaysAFixedOne) {
  Start(R"(<sublevel timer="60" combo="20"><target type="money" count="100"/></sublevel>
    <sublevel><target type="dishes" count="40"/></sublevel>)");
  const Generator_Level_Info& fixed = _kitchen.Generate(Tier(0));
  ASSERT_GT(fixed.CurFoods(), 0);
  EXPECT_EQ(fixed.CurCombo(), 0);
  EXPECT_GT(_kitchen.Generate(Tier(1)).CurCombo(), 0);
}

// Twelve seconds cook two pies and two teas: eight customers are wanted, but only four get an order, and no order is
// made up beyond what the kitchen can cook.
TEST_F(GeneratorTest, APoolSmallerThanTheCustomersGivesFewerOrders) {
  Start(R"(<sublevel timer="12"><target type="dishes" count="14"/></sublevel>)");
  const Generator_Level_Info& level = _kitchen.Generate(Tier(0));
  EXPECT_EQ(TakeErrors().size(), 1u) << "the goal is lowered to what is cooked";
  EXPECT_EQ(level.Info().Customers, 8);
  EXPECT_EQ(level.CurVisitors(), 4);
  EXPECT_EQ(level.CurFoods(), 4);
}

}  // namespace
