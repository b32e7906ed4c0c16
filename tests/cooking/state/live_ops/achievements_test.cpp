/*
 * Drives the achievements controller with game events and checks the progress, rewards and notices
 * that come out. Most tests fire level ends, map openings, tier changes or finished tasks through
 * EventManager, then read the results back by achievement name from the single
 * Controller_Achievements instance. A fixture puts small definitions in place before the game
 * starts, so the targets in the XML below explain the expected numbers. Collecting goes through
 * ApplyReward, which is checked against the real balance. Other tests cover saved XML, restarts,
 * skipped days and a time service that fails.
 */
#include <gtest/gtest.h>

#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "events/achievement_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/task_events.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

// Expected numbers throughout the tests come from here, so changing a count, a parameter or a
// reward means tracing the tests that name that achievement. The shared rewards go by level
// position: first level 1, second 2, third 4. A reward inside a level replaces the shared one, so
// the second level of Served pays 7 and not 2. Long has four levels against three shared rewards,
// which leaves its fourth without any.
constexpr const char* AchievementDefs = R"xml(<achievements>
  <rewards><reward real="1"/><reward real="2"/><reward real="4"/></rewards>
  <achievement name="Served" type="Customers"><level count="10"/><level count="25"><reward real="7"/></level><level count="50"/></achievement>
  <achievement name="Streak" type="WinRow"><param value="not_overcook"/><level count="2"/><level count="4"/></achievement>
  <achievement name="Tiers" type="LevelTier"><param value="Paris"/><param value="NewYork"/><param value="NewYork"/>
    <level count="2"/><level count="2"/><level count="2"/></achievement>
  <achievement name="Combos" type="Combo"><param value="3"/><level count="100"/></achievement>
  <achievement name="Soups" type="Food"><param value="Soup" regionId="(NewYork,0)"/><level count="100"/></achievement>
  <achievement name="FreezeWins" type="BoosterWin"><param value="Freeze"/><level count="100"/></achievement>
  <achievement name="FreezeUses" type="BoosterUse"><param value="Freeze"/><level count="100"/></achievement>
  <achievement name="Days" type="PlayAtDay"><level count="1"/><level count="3"/></achievement>
  <achievement name="DayWins" type="WinAtDay"><level count="5"/><level count="8"/></achievement>
  <achievement name="Spent" type="MoneySpend"><level count="1000"/></achievement>
  <achievement name="Cafes" type="CafeUpgrade"><level count="10"/></achievement>
  <achievement name="Tasks" type="TaskComplete"><level count="10"/></achievement>
  <achievement name="Grind" type="GrindLevelWin"><level count="10"/></achievement>
  <achievement name="Liked" type="Likes"><level count="100"/></achievement>
  <achievement name="Tipped" type="Tips"><level count="100"/></achievement>
  <achievement name="Earned" type="Money"><level count="1000"/></achievement>
  <achievement name="AnyStreak" type="WinRow"><level count="9"/></achievement>
  <achievement name="CalmStreak" type="WinRow"><param value="NotAwayVisitors"/><param value="DontUseTrash"/>
    <level count="9"/></achievement>
  <achievement name="Long" type="TaskComplete"><level count="1"/><level count="2"/><level count="3"/>
    <level count="4"/></achievement>
</achievements>)xml";

// Starts the game with the definitions above for each test. A derived fixture changes them by
// overriding Defs, and the static helpers stand for a finished level and the real balance.
class AchievementsTest : public CookingTest {
 protected:
  void SetUp() override {
    // The definitions have to be replaced before StartCooking, since the game is to start with
    // them.
    SetDefsSection("<achievements>", "</achievements>", Defs());
    StartCooking();
  }
  // GoogleTest calls SetUp after the fixture is fully constructed, so the override of a derived
  // fixture is the one used there.
  virtual std::string Defs() const { return AchievementDefs; }
  static Controller_Achievements& Achievements() { return *Controller_Achievements::Instance(); }
  // Ends an ordinary level in the first NewYork region. Customers are entered one by one through
  // ApplyVisitor, so the figures are built up by the LevelStats code itself; the overcook count is
  // set directly. Zero visitors gives a level that moves the win counters without moving Served.
  static void EndLevel(bool win, int visitors, int overcooked = 0) {
    auto stats = std::make_shared<LevelStats>();
    for (int i = 0; i < visitors; ++i) stats->ApplyVisitor("normal_1");
    stats->OvercookCount = overcooked;
    EventManager::Fire(Level_End{LevelId("NewYork", 0, 1), win, stats});
  }
  static int Real() { return Controller_Balance::Instance()->GetReal(); }
};

TEST_F(AchievementsTest, CustomersOfEachLevelCountOnAndRewardsComeInLevelOrder) {
  int newLevels = 0;
  std::vector<std::string> rewarded;
  const int listener = 0;
  // This listener hears notices of all achievements, not just Served. The count of 2 holds because
  // one win followed by a loss takes no other achievement to a target: Streak, for one, needs two
  // wins in a row.
  EventManager::Subscribe<Achievement_NewLevel>(&listener, [&](const Achievement_NewLevel&) { ++newLevels; });
  EventManager::Subscribe<Achievement_Rewarded>(
      &listener, [&](const Achievement_Rewarded& e) { rewarded.push_back(e.AchievementName); });
  EndLevel(true, 12);
  EndLevel(false, 18);
  EXPECT_EQ(newLevels, 2);
  EXPECT_EQ(Achievements().FindProgress("Served"), 30);
  EXPECT_EQ(Achievements().FindLevel("Served"), 2);
  ASSERT_EQ(Achievements().FindState("Served")->Levels.size(), 3u);
  // Progress is a running total that is carried from level to level: 12 + 18 = 30 passes 10 and
  // 25, and the third level stands at 30 of 50, not at 5.
  EXPECT_EQ(Achievements().FindState("Served")->Levels[2].Value, 30);

  // The first level pays the shared reward, the second its own; then nothing until the third is reached.
  const int before = Real();
  EXPECT_FALSE(Achievements().IsRewarded("Served"));
  Achievements().ApplyReward("Served");
  EXPECT_EQ(Real(), before + 1);
  Achievements().ApplyReward("Served");
  EXPECT_EQ(Real(), before + 8);
  EXPECT_FALSE(Achievements().FindReward("Served"));
  Achievements().ApplyReward("Served");
  EXPECT_EQ(Real(), before + 8);
  // IsRewarded speaks of the levels reached so far: it is true here with two levels collected,
  // although the third is still open.
  EXPECT_TRUE(Achievements().IsRewarded("Served"));
  EXPECT_EQ(rewarded, (std::vector<std::string>{"Served", "Served"})) << "a collect with nothing waiting tells nothing";

  // One notice for each level reached, until all are shown.
  EXPECT_EQ(Achievements().FindNewAchievementName(), "");
}

// A step that just fills a level stops there: the next level is begun by the next customer.
TEST_F(AchievementsTest, AStepThatJustFillsALevelBeginsNoOther) {
  EndLevel(true, 10);
  EXPECT_EQ(Achievements().FindLevel("Served"), 1);
  EXPECT_EQ(Achievements().FindState("Served")->Levels.size(), 1u);
  EndLevel(true, 1);
  ASSERT_EQ(Achievements().FindState("Served")->Levels.size(), 2u);
  // The new level takes over the total, 10 + 1 = 11, and does not start from 1.
  EXPECT_EQ(Achievements().FindState("Served")->Levels[1].Value, 11);
}

// One level end with 60 customers passes 10, 25 and 50 in a single step, and a listener must still
// hear three separate notices. The filter by name keeps other achievements out of the count.
TEST_F(AchievementsTest, ALevelThatPassesSeveralStepsTellsOfEachOfThem) {
  std::vector<std::string> reached;
  const int listener = 0;
  EventManager::Subscribe<Achievement_NewLevel>(&listener, [&](const Achievement_NewLevel& e) {
    if (e.AchievementName == "Served") reached.push_back(e.AchievementName);
  });
  EndLevel(true, 60);
  EXPECT_EQ(reached.size(), 3u);
  EXPECT_EQ(Achievements().FindLevel("Served"), 3);
}

// Replays a claim from the disk as it stood at each step of its writing. The payment and the
// record that the level was collected must agree in each of these states, whichever write was the
// last to get through.
TEST_F(AchievementsTest, AKillAfterAnyWriteOfAClaimLeavesTheLevelPaidOnceOrStillOpen) {
  EndLevel(true, 12);
  const int before = Real();
  const std::vector<std::string> states = KillStates([] { Achievements().ApplyReward("Served"); });
  ASSERT_EQ(Real(), before + 1);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    // A state where the level is still open is claimed again, one already paid is left alone. A
    // reward lost on the way would leave the balance at before, and one paid twice would bring it
    // to before + 2.
    if (Achievements().FindReward("Served")) Achievements().ApplyReward("Served");
    EXPECT_EQ(Real(), before + 1) << "after write " << k << " of " << states.size() - 1;
  }
}

TEST_F(AchievementsTest, ALostLevelBreaksTheStreakButKeepsWhatWasReached) {
  for (int i = 0; i < 3; ++i) EndLevel(true, 1);
  EXPECT_EQ(Achievements().FindProgress("Streak"), 3);
  // This level is won, but its one overcooked dish fails the not_overcook condition, and that
  // alone ends the streak. The three wins had passed the first target of 2 and stood at 3 of 4;
  // the level reached stays and only the count goes back to 0.
  EndLevel(true, 1, 1);
  EXPECT_EQ(Achievements().FindLevel("Streak"), 1);
  EXPECT_EQ(Achievements().FindProgress("Streak"), 0);
  EXPECT_EQ(Achievements().FindNewAchievementName(), "Streak");
  Achievements().UpdateShownLevel("Streak");
  // Served has only 4 customers of 10 by now, so Streak was the one notice waiting and showing it
  // clears the list.
  EXPECT_FALSE(Achievements().HasNewAchievements());
}

// The position of a level in Tiers is the tier it counts, and its value is the number of listed
// towns that reached that tier. The parameters name the towns: Rome is not among them and adds
// nothing, while NewYork is listed twice and still counts as one.
TEST_F(AchievementsTest, EachTierOfATownCountsApartAndOnceForTheTown) {
  const auto tier = [](const std::string& city, int completed) {
    EventManager::Fire(Progress_SubLevelChanged{LevelId(city, 0, 0), completed});
  };
  const auto value = [](size_t level) {
    const auto& levels = Achievements().FindState("Tiers")->Levels;
    // A level not begun yet has no entry in Levels, so it reads as 0 here instead of going past
    // the end.
    return level < levels.size() ? levels[level].Value : 0;
  };
  tier("NewYork", 1);
  tier("Rome", 1);
  EXPECT_EQ(value(0), 1);
  EXPECT_EQ(Achievements().FindLevel("Tiers"), 0);
  // A higher tier reached fills the ones below it.
  tier("Paris", 2);
  tier("NewYork", 2);
  EXPECT_EQ(value(1), 2);
  // Paris went straight to tier 2 and was not counted in the first level by itself. The first
  // level gets from 1 to 2 because the second is reached.
  EXPECT_EQ(value(0), 2);
  EXPECT_EQ(Achievements().FindLevel("Tiers"), 2);

  // Starting the town again takes back its tiers not yet reached.
  tier("NewYork", 3);
  Achievements().ResetCityProgress("NewYork");
  EXPECT_EQ(value(2), 0);
  EXPECT_EQ(value(1), 2);
}

// A tier saved as reached above one that is not fills the one below on load, without a notice for it.
TEST_F(AchievementsTest, ALoadedTierAboveAnUnreachedOneFillsItQuietly) {
  // The saved values are 1 and 2 against targets of 2 each, so the second level is reached and the
  // first is not.
  const XmlDocument saved = XmlDocument::Parse(R"(<achievements>
    <achievement name="Tiers"><level value="1"/><level value="2" shown="true"/></achievement></achievements>)");
  Achievements().Load(saved.Node().SelectFirstNode("achievements"));
  int newLevels = 0;
  const int listener = 0;
  EventManager::Subscribe<Achievement_NewLevel>(&listener, [&](const Achievement_NewLevel&) { ++newLevels; });
  // The listener is in place before PostLoad, which does the filling, so a notice sent by that
  // step would be counted.
  Achievements().PostLoad();
  EXPECT_EQ(Achievements().FindState("Tiers")->Levels[0].Value, 2);
  EXPECT_EQ(Achievements().FindLevel("Tiers"), 2);
  EXPECT_EQ(newLevels, 0);
}

// Gold paid for upgrades, daily tasks done and grind levels won count; a cafe counts only once fully upgraded.
TEST_F(AchievementsTest, UpgradesTasksAndGrindWinsCount) {
  EventManager::Fire(Upgrade_Complete{RegionId("NewYork", 0), "Donut", PriceInfo{.Gold = 40}});
  EventManager::Fire(Task_Complete{});
  auto stats = std::make_shared<LevelStats>();
  EventManager::Fire(Level_End{LevelId("NewYork", 0, 1, LevelType::Grind), true, stats});
  EventManager::Fire(Level_End{LevelId("NewYork", 0, 1, LevelType::Grind), false, stats});
  EventManager::Fire(Level_End{LevelId("NewYork", 0, 1), true, stats});
  const struct {
    // Spent takes the 40 gold of the upgrade, while the single upgrade leaves Cafes at 0. Of the
    // three level ends only the won grind level counts for Grind: the second is lost and the third
    // is an ordinary level.
    const char* name;
    int progress;
  } cases[] = {{"Spent", 40}, {"Cafes", 0}, {"Tasks", 1}, {"Grind", 1}};
  for (const auto& c : cases) EXPECT_EQ(Achievements().FindProgress(c.name), c.progress) << c.name;
}

// Days of play count in a row and a gap starts the unreached level again; wins of a day start again each day.
TEST_F(AchievementsTest, DaysInARowAndTheDaysWinsStartAgainAfterTheirDay) {
  const auto value = [](const char* name, size_t level) {
    const auto& levels = Achievements().FindState(name)->Levels;
    return level < levels.size() ? levels[level].Value : 0;
  };
  RunFrames(2);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(value("Days", 0), 1);
  EXPECT_EQ(value("Days", 1), 1) << "the first day counts for the next level too";
  for (int i = 0; i < 6; ++i) EndLevel(true, 0);
  // Six wins split into 5 and 1: the first level stops at its target and the sixth win begins the
  // next level from 1. Day wins are not carried over as customers are, where the next level would
  // show the total.
  EXPECT_EQ(value("DayWins", 0), 5);
  EXPECT_EQ(value("DayWins", 1), 1);

  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(value("Days", 1), 2);
  EXPECT_EQ(value("DayWins", 1), 0) << "a new day takes back the unreached level";
  EXPECT_EQ(value("DayWins", 0), 5) << "and keeps the reached one";

  Skip(TimeSpan::FromDays(2));
  // No map opening is fired this time: running frames after the day has changed is enough to count
  // the new day. The second level had 2 of 3 days and goes back to 1, while the first stays
  // reached.
  RunFrames(3);
  EXPECT_EQ(value("Days", 1), 1) << "a day missed: the level starts again with this day";
  EXPECT_EQ(Achievements().FindLevel("Days"), 1);
}

// Each source counts only what its parameter names: the combo stage, the booster, the food in its region.
TEST_F(AchievementsTest, ALevelsCombosBoostersAndFoodsCountWhereTheirParametersMatch) {
  const auto end = [](const LevelId& level, bool win) {
    auto stats = std::make_shared<LevelStats>();
    stats->Combo = {{3, 2}, {4, 5}};
    stats->UsedBoosters = {BoosterName::Freeze, BoosterName::Freeze, BoosterName::Overtime};
    stats->Foods = {{"Soup", 1}, {"Bread", 6}};
    stats->Dishes = {{"Soup", 2}};
    EventManager::Fire(Level_End{level, win, stats});
  };
  end(LevelId("NewYork", 0, 1), true);
  end(LevelId("NewYork", 1, 1), false);
  // Combos takes 2 from stage 3 in both levels, won or lost, which gives 4. Soups adds foods and
  // dishes, 1 + 2 = 3, from the first level only, as the second is in another region. FreezeUses
  // counts two boosters in both levels, FreezeWins only the two of the level won.
  const struct {
    const char* name;
    int progress;
  } cases[] = {{"Combos", 4}, {"Soups", 3}, {"FreezeWins", 2}, {"FreezeUses", 4}};
  for (const auto& c : cases) EXPECT_EQ(Achievements().FindProgress(c.name), c.progress) << c.name;
}

// Likes, tips and money of a level count each into their own kind; a level end without its figures counts nothing.
TEST_F(AchievementsTest, LikesTipsAndMoneyCountIntoTheirOwnKindsAndALevelWithoutFiguresIntoNone) {
  auto stats = std::make_shared<LevelStats>();
  stats->Likes = 3;
  stats->Tips = 5;
  stats->RewardMoney = 70;
  EventManager::Fire(Level_End{LevelId("NewYork", 0, 1), false, stats});
  // This level is won but carries no figures, so even the counters that need only a win, AnyStreak
  // and DayWins, stay at 0.
  EventManager::Fire(Level_End{LevelId("NewYork", 0, 1), true, nullptr});
  const struct {
    const char* name;
    int progress;
  } cases[] = {{"Liked", 3}, {"Tipped", 5}, {"Earned", 70}, {"AnyStreak", 0}, {"DayWins", 0}};
  for (const auto& c : cases) EXPECT_EQ(Achievements().FindProgress(c.name), c.progress) << c.name;
}

// A streak without conditions takes every win; one with conditions needs all of them.
TEST_F(AchievementsTest, AStreaksConditionsMustAllHoldAndOneNotUnderstoodNeverDoes) {
  const auto end = [](int away, int trash) {
    auto stats = std::make_shared<LevelStats>();
    stats->AwayVisitorCount = away;
    stats->UseTrashCount = trash;
    EventManager::Fire(Level_End{LevelId("NewYork", 0, 1), true, stats});
  };
  end(0, 0);
  end(0, 0);
  EXPECT_EQ(Achievements().FindProgress("CalmStreak"), 2);
  end(1, 0);
  EXPECT_EQ(Achievements().FindProgress("CalmStreak"), 0) << "a customer walked away";
  end(0, 0);
  // The clean win just before puts the streak back to 1, so the 0 that follows comes from the
  // trash and is not left over from the customer who walked away.
  end(0, 2);
  EXPECT_EQ(Achievements().FindProgress("CalmStreak"), 0) << "the bin was used";
  EXPECT_EQ(Achievements().FindProgress("AnyStreak"), 5);
}

// Replaces the whole set of definitions with one streak whose condition is an unknown word.
class AchievementsOddStreakTest : public AchievementsTest {
 protected:
  std::string Defs() const override {
    return R"(<achievements><achievement name="OddStreak" type="WinRow"><param value="Sideways"/><level count="9"/>
      </achievement></achievements>)";
  }
};

// An unknown condition counts as failed, not as absent: a streak without conditions would stand at
// 2 after these wins. The error makes the bad definition noticeable.
TEST_F(AchievementsOddStreakTest, AStreakConditionNotUnderstoodNeverHolds) {
  EndLevel(true, 1);
  EndLevel(true, 1);
  EXPECT_EQ(Achievements().FindProgress("OddStreak"), 0);
  EXPECT_FALSE(TakeErrors().empty()) << "the condition is told of";
}

// What the lists read: the level to show, the target at it, the stars, and the count of rewards waiting.
TEST_F(AchievementsTest, TheListsReadTheLevelItsTargetAndTheRewardsWaiting) {
  // Targets of 1, 2, 3 and 4 tasks in all.
  for (int i = 0; i < 2; ++i) EventManager::Fire(Task_Complete{});
  EXPECT_EQ(Achievements().FindLevel("Long"), 2);
  EXPECT_EQ(Achievements().FindCurrentUnrewardedLevel("Long"), 2);
  EXPECT_EQ(Achievements().FindCurrentLevel("Long"), 0) << "nothing collected yet";
  // Without a level given, the target is that of the level now being filled: two are reached, so
  // it is the third, with 3 tasks.
  EXPECT_EQ(Achievements().FindMaxProgress("Long"), 3);
  EXPECT_EQ(Achievements().FindMaxProgress("Long", 0), 1);
  EXPECT_EQ(Achievements().FindMaxProgress("Long", 9), 4) << "past the last level, the last target";
  // The count is of levels and not of achievements: Long alone gives 2 here.
  EXPECT_EQ(Achievements().FindUnrewardedAchievementCount(), 2);
  EXPECT_EQ(Achievements().FindUnrewardedAchievementName(), "Long");
  EXPECT_TRUE(Achievements().HasUnrewardedAchievements());
  Achievements().ApplyReward("Long");
  EXPECT_EQ(Achievements().FindCurrentLevel("Long"), 1);
  EXPECT_EQ(Achievements().FindUnrewardedAchievementCount(), 1);
  EXPECT_FALSE(Achievements().IsFullCompleted("Long"));
  for (int i = 0; i < 2; ++i) EventManager::Fire(Task_Complete{});
  EXPECT_TRUE(Achievements().IsFullCompleted("Long"));
  EXPECT_EQ(Achievements().FindCurrentUnrewardedLevel("Long"), 4);
  // Four levels reached less one collected leaves 3. The fourth is included although it has no
  // reward to pay.
  EXPECT_EQ(Achievements().FindUnrewardedAchievementCount(), 3);

  // A level with no reward of its own and none shared is never paid.
  Achievements().ApplyReward("Long");
  Achievements().ApplyReward("Long");
  EXPECT_EQ(Achievements().FindCurrentLevel("Long"), 3);
  // The level argument starts at 0, so 3 means the fourth level.
  EXPECT_FALSE(Achievements().FindReward("Long", 3));
  EXPECT_FALSE(Achievements().FindReward("Long"));
  const int before = Real();
  Achievements().ApplyReward("Long");
  EXPECT_EQ(Real(), before);
  EXPECT_EQ(Achievements().FindCurrentLevel("Long"), 3);

  // An unknown name reads as nothing at all.
  EXPECT_EQ(Achievements().FindMaxProgress("Nobody"), 0);
  EXPECT_EQ(Achievements().FindCurrentLevel("Nobody"), 0);
  // An unknown name reads as completed and rewarded, so it does not look like something still to
  // play for or collect.
  EXPECT_TRUE(Achievements().IsFullCompleted("Nobody"));
  EXPECT_TRUE(Achievements().IsRewarded("Nobody"));
  EXPECT_FALSE(Achievements().FindReward("Nobody"));
}

// Each level reached is reported with its count and number, and each reward with the level it paid.
TEST_F(AchievementsTest, EachLevelReachedAndEachRewardIsReported) {
  // Held by reference on purpose: the events reported later in the test are read through it.
  const auto& events = Controller_Statistics::Instance()->RecentEvents();
  EndLevel(true, 12);
  std::vector<std::string> reached;
  for (const auto& e : events)
    if (e.Name == "achievement_complete" && e.Details3 == "Served") reached.push_back(e.Json);
  EXPECT_EQ(reached.size(), 1u);
  Achievements().ApplyReward("Served");
  // The two reports put the name in different places: a level reached has the achievement in
  // Details3, while a reward has it as the event name and the kind in Details3.
  EXPECT_EQ(events.back().Name, "Served");
  EXPECT_EQ(events.back().Details3, "achievement_reward");
}

/// The time service does not answer.
class AchievementsNoTimeTest : public AchievementsTest {
 protected:
  void SetUp() override {
    // The failing answer has to be set before the base SetUp, because that call already starts the
    // game.
    _http.Answer("/time", {.Status = 500});
    AchievementsTest::SetUp();
  }
};

// Without the server's time no day is counted: neither a map opening nor a new day counts a day of play.
TEST_F(AchievementsNoTimeTest, WithoutTheServersTimeNoDayCounts) {
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  RunFrames(3);
  EventManager::Fire(Map_Open{});
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Achievements().FindProgress("Days"), 0);
  // LastDay must stay 0 as well, so that a day without server time leaves no mark that a later day
  // could be measured against.
  EXPECT_EQ(Achievements().FindState("Days")->LastDay, 0);
  TakeErrors();
}

// A broken entry costs only itself: one error is raised and the entry after it is still read.
// Served loads as 12 in all, which passes 10 but not 25, so its level is 1.
TEST_F(AchievementsTest, ASavedAchievementWithoutANameIsSkippedAndTheRestLoads) {
  const XmlDocument saved = XmlDocument::Parse(R"(<achievements window_opened="true">
    <achievement last_day="3"><level value="5"/></achievement>
    <achievement name="Served"><level value="10" shown="true"/><level value="12"/></achievement>
  </achievements>)");
  Achievements().Load(saved.Node().SelectFirstNode("achievements"));
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_TRUE(Achievements().IsWindowOpened());
  EXPECT_EQ(Achievements().FindProgress("Served"), 12);
  EXPECT_EQ(Achievements().FindLevel("Served"), 1);

  // And through a restart, with the cooking state around it.
  State().ForceSave();
  // The first half reads XML handed straight to Load; this half checks that the same progress also
  // survives being saved and read again at a start.
  RestartCooking();
  EXPECT_EQ(Achievements().FindProgress("Served"), 12);
  EXPECT_GE(Real(), 0);
}

}  // namespace

namespace {
// Keeps the achievement definitions as they are, with no section replaced, and so works with an
// achievement that is not in the XML above.
class AchievementDaysTest : public CookingTest {};

// Three map openings on one day count as 1. On the next day both the frames and the map opening
// could count it, yet progress goes only from 1 to 2.
TEST_F(AchievementDaysTest, DaysInARowCountOncePerDay) {
  StartCooking();
  auto& achievements = *Controller_Achievements::Instance();
  for (int i = 0; i < 3; ++i) {
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  EXPECT_EQ(achievements.FindProgress("Regular"), 1);
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(achievements.FindProgress("Regular"), 2);
}
}  // namespace
