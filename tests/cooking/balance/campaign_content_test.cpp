/*
 * Takes each region of the playable cities and checks, from the level records, that every
 * sub-level's orders stay on the menu and can reach its first target. One helper prices what is
 * open at a given progress, another turns a list of orders into the amount a target counts, and a
 * third compares that with the record for fixed or generated orders. Progress and balance live in
 * shared controllers while the generator is handed only a sub-level id, so the tests set that
 * state first and generate afterwards. The later tests pin facts of the shipped data: level
 * counts, upgrade costs, unlock levels and burn times.
 */
#include <algorithm>
#include <set>

#include "base/math.h"
#include "base/random.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/kitchen/game_rules.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "events/level_events.h"
#include "support/cooking_test.h"
#include "support/planned_kitchen.h"

namespace {

using enum LevelTarget::Types;

/// The shipped cities, judged by their records alone rather than by the generator's own sums.
class CampaignContentTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    StartCooking();
    // Held until TearDown, so the whole test body runs inside the group.
    _noSaves = State().BeginGroup_Unsave();
  }
  void TearDown() override { _noSaves.Dispose(); }

  static std::vector<const RegionInfo*> Regions() {
    std::vector<const RegionInfo*> regions;
    for (const CityInfo* city : Controller_City::Instance()->GetPlayableCities()) {
      // The loop variable has to stay a reference: the pointers lead into the city's own records,
      // and a copy would be gone after each pass.
      for (const RegionInfo& region : city->Regions) regions.push_back(&region);
    }
    return regions;
  }

  /// The gold for all that can be ordered once the player has got as far as `reached`.
  static OrderedMap<std::string, int> Menu(const RegionInfo& region, const LevelId& level, int reached) {
    OrderedMap<std::string, int> open, menu;
    for (const auto& [name, food] : region.Foods) {
      // The empty check comes first, so a kit is looked up only for food that has levels to take a
      // price from.
      if (food.Levels.empty() || region.Kits.At(food.Kit).MinLevel > reached) continue;
      // The price follows the upgrade expected at `level`, not at `reached`: an early level
      // replayed late offers more food, but at its early prices.
      open[name] = food.Levels.at(Handler_Level::GetExpectedUpgradeLevel(level, name)).Price.Gold;
      // Food that is not ordered by itself stays in `open`, where it can still complete an alias.
      if (food.InOrder) menu[name] = open[name];
    }
    for (const auto& [name, alias] : region.Aliases) {
      // One closed food keeps the whole alias off the menu. An alias without foods passes this
      // check but adds no entry below.
      if (!std::ranges::all_of(alias.Foods, [&](const std::string& food) { return open.Contains(food); })) continue;
      // An alias costs the sum of its foods: parts at 5 and 3 gold make 8.
      for (const std::string& food : alias.Foods) menu[name] += open[food];
    }
    return menu;
  }

  /// What a player can make of the orders who serves in good time, and manages half of the combos.
  static int Reach(LevelTarget::Types type, const std::vector<OrderInfo>& orders,
                   const OrderedMap<std::string, int>& menu, const LevelId& level) {
    int dishes = 0, gold = 0;
    for (const OrderInfo& order : orders) {
      // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
      // returns a value; the sums go on after a failure.
      EXPECT_TRUE(order.Foods.size() >= 1 && order.Foods.size() <= 3);
      int price = 0;
      for (const std::string& name : order.Foods) {
        EXPECT_TRUE(menu.Contains(name)) << name;
        price += menu.GetOr(name);
      }
      dishes += std::ssize(order.Foods);
      // The tip is worked out order by order from that order's own price, not from the total.
      gold += price + GameRules::Tips::CalculateTipGold(0.5f, price);
    }
    // All dishes count as one unbroken run, and the integer division rounds down: a possible 7
    // becomes 3.
    const int combo = Generator_Combo(level).CalculateMaxPossibleCombo(dishes) / 2;
    return type == Dishes ? dishes : type == Likes ? std::ssize(orders) : type == Combo ? combo : gold + combo;
  }

  // A failed ASSERT leaves only this function, so the remaining tiers of the level are skipped
  // while the callers go on to the next level.
  void ExpectPlayable(const RegionInfo& region, const LevelInfo& level, int reached, int seeds) {
    const OrderedMap<std::string, int> menu = Menu(region, level.Id, reached);
    for (const SubLevelInfo& tier : level.SubLevels) {
      SCOPED_TRACE(tier.Id.ToString());
      const LevelTarget& target = tier.Targets.at(0);
      const bool isFixed = !tier.BalanceDefault.Orders.empty();
      // Only dishes tiers with a time limit are held to this: 12 orders at 4 s apart need 48 s,
      // which must fit in the timer.
      if (isFixed && target.Type == Dishes && tier.BalanceDefault.Timer > TimeDelta()) {
        // Against the clock, every fixed order has come before the time is up.
        EXPECT_LE(tier.BalanceDefault.RegularSpawn.Sec() * std::ssize(tier.BalanceDefault.Orders),
                  tier.BalanceDefault.Timer.Sec());
      }
      // Fixed orders are the same for every seed, so one pass is enough.
      for (int seed = 0; seed < (isFixed ? 1 : seeds); ++seed) {
        // Seeding right before generating makes the seed printed by a failure enough to repeat it.
        Random::Seed(seed);
        const auto& orders = isFixed ? tier.BalanceDefault.Orders : _kitchen.Generate(tier.Id).Orders();
        // The generator lowers a goal the kitchen cannot meet and logs an error, yet still calls
        // the level valid, so the log has to be empty too. The reach below is measured against the
        // record's count, not a lowered goal.
        ASSERT_EQ(TakeErrors(), std::vector<std::string>()) << "seed " << seed;
        ASSERT_GE(Reach(target.Type, orders, menu, level.Id), target.Count) << "seed " << seed;
      }
    }
  }

  void ExpectAllPlayable(int seeds) {
    for (const RegionInfo* region : Regions()) {
      for (const LevelInfo& level : region->Levels) {
        // Progress moves up to each level just before it is judged, in step with the menu, which
        // is limited to the kits open at that level's index.
        ReachLevel(level.Id);
        ExpectPlayable(*region, level, level.Id.LevelIndex(), seeds);
      }
    }
  }

  PlannedKitchen _kitchen;
  Group_Unsave _noSaves;
};

TEST_F(CampaignContentTest, EverySubLevelOrdersWhatItsKitchenMakesAndCanBeWon) { ExpectAllPlayable(20); }

TEST_F(CampaignContentTest, SoItStaysAtBothEndsOfTheAutoBalance) {
  for (const char* city : {"NewYork", "Prague"}) Controller_Auto_Balance::Instance()->SetHardValues(city);
  ExpectAllPlayable(3);

  for (const char* city : {"NewYork", "Prague"}) Controller_Auto_Balance::Instance()->SetEasyValues(city);
  for (const RegionInfo* region : Regions()) {
    for (const LevelInfo& level : region->Levels) {
      for (const SubLevelInfo& tier : level.SubLevels) {
        // Every tier takes its FailsAmount of losses before the second pass begins; an amount of
        // zero fires nothing.
        for (int loss = 0; loss < tier.FailsAmount; ++loss) EventManager::Fire(Level_Lose{tier.Id});
      }
    }
  }
  ExpectAllPlayable(3);
}

TEST_F(CampaignContentTest, EarlyLevelsCanBeReplayedWithTheWholeMenu) {
  for (const RegionInfo* region : Regions()) {
    ReachLevel(region->Levels.back().Id);
    // Passing the number of levels as `reached` opens every kit whose MinLevel is within the
    // region.
    for (const LevelInfo& level : region->Levels) ExpectPlayable(*region, level, std::ssize(region->Levels), 3);
  }
}

TEST_F(CampaignContentTest, GrindLevelsFillTheirTime) {
  Controller_Grind& grind = *Controller_Grind::Instance();
  for (const RegionInfo* region : Regions()) {
    if (!region->GrindLevel) continue;
    ReachLevel(region->Levels.back().Id);
    grind.PostLoad();
    grind.UnlockByAd(region->Id.CityName());
    grind.StartGrindLevel(region->Id);
    const Generator_Level_Info& level = _kitchen.Generate(grind.CurSubLevelInfoId());
    EXPECT_TRUE(level.IsValid());
    // It fills no pool, so nothing caps its density.
    const float density = Distributor_Auto_Balance_Data::GetDensity(grind.CurSubLevelInfoId());
    // A part of a food is rounded up: 28 customers at a density of 2.2 give 61.6, so 62 foods.
    EXPECT_EQ(level.CurFoods(), Math::CeilToInt(level.Info().Customers * density)) << density;
    // A likes reach is the number of orders, so the empty level id, which serves only the combo
    // sum, does not affect the result. The call also checks each ordered food against the full
    // menu.
    EXPECT_EQ(Reach(Likes, level.Orders(), Menu(*region, grind.CurLevelId(), std::ssize(region->Levels)), {}), 28);
  }
}

TEST_F(CampaignContentTest, ANewGameBalancesItsOpenCitiesFromTheCommonValues) {
  Controller_Auto_Balance& balance = *Controller_Auto_Balance::Instance();
  const std::string first = Controller_City::Instance()->FirstCity()->Name;
  const std::string second = Controller_City::Instance()->GetNextCity(first)->Name;
  const std::string cities = balance.ToString();
  // The closing bracket is part of the match: the text must begin with a list that holds the first
  // city alone.
  EXPECT_EQ(cities.find(Format("['{0}']", first)), 0u) << cities;
  EXPECT_EQ(cities.find(second), std::string::npos) << "not open yet";
  EXPECT_EQ(balance.GetCityParams(first), AutoBalance::State_Params::Start(Controller_Auto_Balance::Info()));
}

TEST_F(CampaignContentTest, EachGrindStepIsBalancedForItsOwnTarget) {
  Controller_Grind& grind = *Controller_Grind::Instance();
  const std::vector<const RegionInfo*> regions = Regions();
  // Relies on at least one shipped region having a grind level.
  const RegionInfo* region =
      *std::ranges::find_if(regions, [](const RegionInfo* each) { return each->GrindLevel.has_value(); });
  ReachLevel(region->Levels.back().Id);
  grind.PostLoad();
  grind.UnlockByAd(region->Id.CityName());
  grind.StartGrindLevel(region->Id);
  std::set<bool> seen;
  for (int step = 0; step < 12; ++step) {
    // Only a likes target takes the white spawn interval; every step has the same id.
    const bool isLikes = grind.CurSubLevelInfoTargets().front().Type == Likes;
    EXPECT_EQ(Controller_Auto_Balance::Instance()->IsWhiteSpawn(grind.CurSubLevelInfoId()), isLikes) << step;
    seen.insert(isLikes);
    // Moves the grind to its next step, whose target the next pass reads.
    grind.OnStepComplete(grind.CurLevelId());
  }
  // Both kinds of target must turn up within the twelve steps, or the comparison above would have
  // tested only one case.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CampaignContentTest, EveryLevelHasThreeTiersAndOneKey) {
  std::vector<size_t> sizes;
  for (const RegionInfo* region : Regions()) {
    sizes.push_back(region->Levels.size());
    for (const LevelInfo& level : region->Levels) {
      EXPECT_EQ(level.SubLevelsCount(), 3);
      EXPECT_EQ(std::ranges::count(level.SubLevels, true, &SubLevelInfo::Recommendation), 1) << level.Id.ToString();
    }
  }
  // Level counts in the order of Regions, city by city; adding or moving a level or region means
  // changing this list.
  EXPECT_EQ(sizes, (std::vector<size_t>{10, 21, 40, 17, 10, 10, 11, 10, 10, 10, 10}));
}

TEST_F(CampaignContentTest, FirstTiersAlonePayForEveryRecommendedUpgrade) {
  for (const RegionInfo* region : Regions()) {
    // Each region starts from nothing, so no gold carries over from the one before.
    int gold = 0;
    for (const LevelInfo& level : region->Levels) {
      for (const auto& [name, upgrade] : region->Upgrades) {
        for (const SubUpgradeInfo& step : upgrade.Levels) {
          ASSERT_GE(step.RecommendedLevel, std::max(region->Kits.At(upgrade.kit).MinLevel, 1)) << name;
          // Upgrades are paid before the level's own reward is added. With 30 gold saved and 25 to
          // pay, 5 remain; a target of 12 dishes at 2 gold each then brings it to 29.
          if (step.RecommendedLevel == level.Id.LevelIndex()) gold -= step.Price.Gold;
        }
      }
      EXPECT_GE(gold, 0) << level.Id.ToString();
      const LevelTarget& target = level.SubLevels[0].Targets[0];
      // Any target other than dishes or likes adds its count as gold, one for one.
      gold += target.Count * (target.Type == Dishes ? region->DishCost : target.Type == Likes ? region->LikeCost : 1);
    }
  }
}

TEST_F(CampaignContentTest, BoostersAndTheFactoryOpenAtTheLevelsOfTheirLessons) {
  using enum BoosterName;
  const LevelId cakeLesson("NewYork", 1, 6);
  const std::pair<BoosterName, LevelId> lessons[] = {
      {NotOvercook, {"NewYork", 0, 7}},  {Cakes, cakeLesson},
      {EcoFood, {"NewYork", 2, 3}},      {SuperCombo, {"NewYork", 2, 10}},
      {ChefHelping, {"NewYork", 2, 15}}, {Waiter, {"NewYork", 2, 33}},
      {Freeze, {"NewYork", 2, 37}}};
  for (const auto& [booster, level] : lessons)
    EXPECT_EQ(Controller_Boosters::GetUnlockLevel(booster), level) << EnumName(booster);

  // Any sooner, and the store could be too full for the lesson's batch; any later, and the lesson is skipped.
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (progress.MaxLevelId().IsLessOrEquals(cakeLesson)) {
    // This also runs while the lesson itself is the newest level, so the factory may open only
    // once that level is finished.
    ASSERT_FALSE(Controller_Factory::Instance()->IsUnlocked()) << progress.MaxLevelId().ToString();
    // A copy, because finishing the level moves the progress it was read from.
    const LevelId level = progress.MaxLevelId();
    progress.ApplyFinishLevel(level, {}, true, false, 0, 0, false);
  }
  EXPECT_TRUE(Controller_Factory::Instance()->IsUnlocked());
}

// A food burns twice its machine's base after it went on; a newcomer who looks away for a few seconds still saves it.
TEST_F(CampaignContentTest, DoneFoodWaitsAWhileBeforeItBurnsAtEveryUpgrade) {
  for (const RegionInfo* region : Regions()) {
    for (const auto& [name, machine] : region->Machines) {
      if (machine.OvercookBase.IsZero()) continue;
      for (const SubMachineInfo& level : machine.Levels) {
        // With a base of 10 s and a cooking time of 12 s, 20 - 12 leaves exactly the 8 s required.
        EXPECT_GE((machine.OvercookBase * 2 - level.Time).Sec(), 8.f) << region->Id.ToString() << " " << name;
      }
    }
  }
}

TEST_F(CampaignContentTest, EveryOvenUpgradeCostsSpoonsAndTheLastIsFinal) {
  Controller_Factory& factory = *Controller_Factory::Instance();
  Controller_Balance& balance = *Controller_Balance::Instance();
  // Has to cover the price of all the upgrades together.
  balance.AddBalance(PriceInfo::FromReal(1000), "");
  while (!factory.IsMaxLevel()) {
    // Read before upgrading, since afterwards the factory would quote its next step.
    const int price = factory.UpgradePrice().Real;
    ASSERT_GT(price, 0) << "level " << factory.Level();
    const int before = balance.GetReal();
    // Fatal on purpose: a refused upgrade would never bring the loop to the last level.
    ASSERT_TRUE(factory.TryUpdate("NewYork"));
    EXPECT_EQ(balance.GetReal(), before - price);
    EXPECT_GT(factory.CakesIncome(), 0);
  }
  EXPECT_FALSE(factory.TryUpdate("NewYork"));
}

}  // namespace
