/*
 * Runs the economy controllers against a small set of definitions and a purse of 30 spoons, and
 * checks balances, lives, immortality and boosters through their public calls. Most tests change
 * state through one controller, then read it back directly, from events gathered in a list, from
 * the analytics calls or from the written save. Time is moved by skipping the clock and running
 * frames, or by restarting with an offset, which also proves that the state was saved. The
 * controllers share state: lives, gold and boosters are paid from the same spoons, and immortality
 * changes how lives are lost. Listeners must be subscribed before the change they record, and an
 * immortality grant must be applied before it protects lives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"

#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/balance_events.h"
#include "events/booster_events.h"
#include "events/lives_events.h"
#include "framework/config/config_values.h"
#include "framework/enums/enum_factory.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/reward_info.h"
#include "platform/key_value_store.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "support/profile_writes.h"

namespace {

using enum BoosterName;

// The expected numbers in the tests follow from the definitions and the purse set up here, so
// changing a price, a rate or a period here means working those numbers out again.
class CookingEconomyTest : public CookingTest {
 protected:
  // The definitions are put in place before the cooking state starts, so the starting stock and
  // limits come from them. Later restarts within a test keep using the same definitions.
  CookingEconomyTest() {
    // The numbers to trace by: five lives at most, 600000 ms or 10 minutes for one life, 20 spoons
    // for a full refill, and 4 gold for a spoon at the common rate. NotOvercook has no count of
    // its own and so starts with the default 3, while Cakes starts with 0. Waiter is left out on
    // purpose of the tests that need a booster without a definition.
    SetDefs(R"(<root cfg_ver='4'>
      <common max_lives='5' def_boosters='3' spoons_exchange_rate='4'><restore_live time='600000'/><restore_all_lives real='20'/></common>
      <cities><city name='NewYork'/></cities>
      <boosters>
        <booster name='Cakes' def_count='0' min_level='4'/>
        <booster name='NotOvercook'><price real='8'/><pack name='big' count='10'><price real='25'/></pack></booster>
      </boosters>
      <tutorials><tutorial name='Shop_NotOvercook' region='(NewYork,0)'><step event='buy_booster' param='NotOvercook'/></tutorial></tutorials>
      </root>)");
    // Thirty spoons are enough for one full refill at 20 or one pack at 25, but not for both, and
    // the tests of refused purchases lean on that.
    StartCooking(R"({"Jewel":30})");
  }
  // Moving the clock alone runs no update, so a few frames follow to let the controllers act on
  // the time that has passed. Those frames can add a little time, which is why timers are compared
  // with a tolerance.
  static void SkipMinutes(double minutes) {
    Skip(TimeSpan::FromMinutes(minutes));
    RunFrames(5);
  }
  // The instance is looked up at every call, so a test holds no reference to a controller across
  // RestartCooking.
  static Controller_Balance& Balance() { return *Controller_Balance::Instance(); }
  static Controller_Lives& Lives() { return *Controller_Lives::Instance(); }
  static Controller_Immortality& Immortal() { return *Controller_Immortality::Instance(); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }
};

TEST_F(CookingEconomyTest, SpoonsAreTheJewelsAndGoldBelongsToACity) {
  // The spoons land in the profile's Jewel, 30 + 10 = 40, while gold and build points are filed
  // under the named city.
  Balance().AddBalance({.CityName = "NewYork", .Gold = 100, .Real = 10, .BuildPoints = 3}, "test");
  EXPECT_EQ(User().Jewel.Value(), 40);
  EXPECT_TRUE(Balance().IsEnough(PriceInfo::FromGold("NewYork", 100)));
  EXPECT_FALSE(Balance().IsEnough(PriceInfo::FromGold("Prague", 1)));

  // Taking 50 from a purse of 40 leaves 0 and not -10.
  Balance().SubBalance(PriceInfo::FromReal(50), "test");
  // Gold without a city has no place to go: it raises one error and is dropped, so the restart
  // below still finds 100 for NewYork and nothing else.
  Balance().AddBalance({.Gold = 5}, "test");
  EXPECT_EQ(TakeErrors().size(), 1u);
  RestartCooking();
  EXPECT_EQ(User().Jewel.Value(), 0);
  EXPECT_EQ(Balance().GetAllGoldInfo(), "(NewYork,100)");
  EXPECT_EQ(Balance().GetBuildPoints("NewYork"), 3);
}

TEST_F(CookingEconomyTest, SpoonsBuyGoldAtTheRegionsRateElseTheCommonOne) {
  // Five spoons give 50 gold, so region 0 pays 10 for a spoon.
  Balance().ConvertSpoonsToGold(5, RegionId("NewYork", 0));
  EXPECT_EQ(Balance().GetGold("NewYork"), 50) << "the region's own rate";
  // Region 9 does not exist, so the common rate of 4 applies: 5 * 4 = 20 on top of 50 makes 70.
  // The two trades together take the purse from 30 to 20.
  Balance().ConvertSpoonsToGold(5, RegionId("NewYork", 9));
  EXPECT_EQ(Balance().GetGold("NewYork"), 70) << "no such region: the common rate";
  EXPECT_EQ(User().Jewel.Value(), 20);
  EXPECT_TRUE(Balance().IsEnough(PriceInfo::FromBuildPoints("NewYork", 1000))) << "build points are never compared";
}

// While the lobby's profile holds the spoons, the cooking save keeps the count it had before, untouched by a gain.
TEST_F(CookingEconomyTest, TheSavedPurseKeepsItsOwnSpoonsWhileTheProfileHoldsThem) {
  // The loaded 3 does not replace the 30 spoons in the profile. The gain of 10 therefore gives 40,
  // and the save still writes the 3 it was loaded with.
  Balance().Load(XmlDocument::Parse(R"(<root real="3"/>)").Root());
  Balance().AddBalance({.CityName = "NewYork", .Gold = 1250, .Real = 10, .BuildPoints = 3}, "test");
  EXPECT_EQ(User().Jewel.Value(), 40);
  EXPECT_EQ(XmlDocument::CreateFrom(Balance()).Root().OuterXml(),
            R"(<root real="3" extra_level_points="0"><gold name="NewYork" value="1250"/>)"
            R"(<build_points name="NewYork" value="3"/></root>)");

  // Too few spoons, or a town that is none, buy nothing.
  Balance().ConvertSpoonsToGold(41, RegionId("NewYork", 0));
  // An unknown town must be refused before the spoon is taken, or the purse would drop to 39 with
  // no gold to show for it.
  Balance().ConvertSpoonsToGold(1, RegionId("Atlantis", 0));
  EXPECT_EQ(User().Jewel.Value(), 40);
  EXPECT_EQ(Balance().GetGold("NewYork"), 1250);
}

TEST_F(CookingEconomyTest, LivesRefillAcrossASkipAndARestart) {
  SkipMinutes(7);  // The period starts with the first life lost, not before.
  // Seven drops against five lives: the count stops at 0, so the two extra drops leave no debt for
  // the refill to work off.
  for (int i = 0; i < 7; ++i) Lives().DropLive();
  SkipMinutes(9);
  EXPECT_EQ(Lives().Lives(), 0);
  // Eleven minutes after the first drop one period of ten is complete, which gives one life and
  // leaves one minute already counted towards the next.
  SkipMinutes(2);
  EXPECT_EQ(Lives().Lives(), 1);

  // Time spent away counts as well. The minute carried over plus 24 makes 25: two more lives, for
  // three in all, and five minutes left of the running period.
  RestartCooking(TimeSpan::FromMinutes(24));
  EXPECT_EQ(Lives().Lives(), 3);
  EXPECT_NEAR(Lives().LiveTimer().Minutes(), 5, 0.1);
  // A very long absence is worth thousands of periods, yet the count stops at the maximum of five.
  RestartCooking(TimeSpan::FromDays(400));
  EXPECT_EQ(Lives().Lives(), 5);
}

// The lives timer's texts are rewritten only when it has something new to show.
TEST_F(CookingEconomyTest, TheLivesTimerIsToldOnlyWhenItsSecondsMove) {
  int told = 0;
  EventManager::Subscribe<Lives_TimerChange>(this, [&told] { ++told; });
  RunSeconds(3);
  EXPECT_EQ(told, 0) << "full lives have no timer";
  Lives().DropLive();
  // Losing the life may itself announce the timer, so the counter starts again here and measures
  // just the three seconds that follow.
  told = 0;
  RunSeconds(3);
  // The range leaves room for where the seconds fall: three seconds of frames may cross one whole
  // second more or fewer than three.
  EXPECT_GE(told, 2);
  EXPECT_LE(told, 4) << "once a second, not once a frame";
}

TEST_F(CookingEconomyTest, ALostLevelCostsALifeEvenIfItGrewBackMeanwhile) {
  Lives().DropLive();
  // The life lost at the start of the level is back after ten minutes, so the lives are full again
  // by the time the loss is settled.
  SkipMinutes(13);
  // Settling the loss takes the regrown life away again. As this drops the count from full, a new
  // ten-minute period starts, and the three minutes since the regrowth do not count towards it.
  Lives().AdjustLivesAfterLostLevel();
  EXPECT_EQ(Lives().Lives(), 4);
  EXPECT_NEAR(Lives().LiveTimer().Minutes(), 10, 0.1);

  // The grant itself refills the lives, so the count goes from 4 to 5 here. Neither the drop nor
  // the settling below may then lower it.
  Immortal().TryAddImmortality(60);
  Immortal().ApplyReward_Immortality();
  ASSERT_TRUE(Immortal().IsImmortal());
  Lives().DropLive();
  Lives().AdjustLivesAfterLostLevel();
  EXPECT_EQ(Lives().Lives(), 5) << "an immortal loss costs nothing";
}

TEST_F(CookingEconomyTest, ARefillNeedsAMissingLifeAndTheSpoons) {
  // With full lives the refill is refused before anything is paid, so the purse is still 30 for
  // the next one.
  EXPECT_FALSE(Lives().TryRestoreAllLives());
  Lives().DropLive();
  EXPECT_TRUE(Lives().TryRestoreAllLives());
  Lives().DropLive();
  // The first refill left 30 - 20 = 10 spoons, too few for a second at 20, so the life stays
  // missing.
  EXPECT_FALSE(Lives().TryRestoreAllLives());
  // This way of restoring takes no spoons: the purse stays at 10. Three lives on top of 4 still
  // stop at 5.
  EXPECT_TRUE(Lives().TryRestoreLives(3));
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_EQ(User().Jewel.Value(), 10);
}

// Only the life lost from full starts a period; one lost below full waits for the period already running.
TEST_F(CookingEconomyTest, ALifeLostBelowFullWaitsForTheRunningPeriodAndSingleLivesStopAtFull) {
  Lives().DropLive();
  SkipMinutes(4);
  Lives().DropLive();
  // The period began with the first loss, so 4 + 6.1 = 10.1 minutes complete it and bring 3 lives
  // to 4. The next period is 0.1 minutes old, leaving 9.9. Had the second loss restarted the
  // period, no life would have returned yet.
  SkipMinutes(6.1);
  EXPECT_EQ(Lives().Lives(), 4);
  EXPECT_NEAR(Lives().LiveTimer().Minutes(), 9.9, 0.1);

  std::vector<std::string> heard;
  const auto count = EventManager::Subscribe<Lives_CountChange>(
      this, [&](const Lives_CountChange& e) { heard.push_back("count " + std::to_string(e.Lives)); });
  const auto timer = EventManager::Subscribe<Lives_TimerChange>(this, [&] { heard.push_back("timer"); });
  // This gift fills the last gap and is announced as a count followed by a timer. The second gift
  // finds the lives full, returns false and announces nothing.
  EXPECT_TRUE(Lives().TryRestoreOneLive());
  EXPECT_FALSE(Lives().TryRestoreOneLive());
  // Unlike the refused gift, this call announces count and timer even at full lives, which
  // accounts for the second pair in the expected list.
  Lives().RestoreDroppedLive();
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_EQ(heard, (std::vector<std::string>{"count 5", "timer", "count 5", "timer"}))
      << "a refused gift tells nothing; a won level's life never passes the maximum";
  EventManager::Unsubscribe<Lives_CountChange>(count);
  EventManager::Unsubscribe<Lives_TimerChange>(timer);
}

TEST_F(CookingEconomyTest, ImmortalityRunsFromItsGrantButCountsOnceApplied) {
  Lives().DropLive();
  // The grant refills the lives at once and starts its 60 minutes, but protection waits for
  // ApplyReward_Immortality. The ten minutes skipped in between are used up.
  Immortal().TryAddImmortality(60);
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_FALSE(Immortal().IsImmortal());
  SkipMinutes(10);
  Immortal().ApplyReward_Immortality();
  // A second grant that has not been applied does not show in the timer: it reads 60 - 10 = 50 and
  // not 80.
  Immortal().TryAddImmortality(30);
  Lives().DropLive();
  EXPECT_EQ(Lives().Lives(), 5);
  EXPECT_NEAR(Immortal().ImmortalTimer().Minutes(), 50, 0.1);

  // The restart brings in the waiting 30 minutes too, so 50 + 30 - 20 = 60 remain without another
  // call to apply them.
  RestartCooking(TimeSpan::FromMinutes(20));
  EXPECT_NEAR(Immortal().ImmortalTimer().Minutes(), 60, 0.1);
  SkipMinutes(61);
  Lives().DropLive();
  EXPECT_EQ(Lives().Lives(), 4);

  // Twenty minutes after the span ended, a new grant must not be added to the old end time. That
  // would give about 10 minutes in place of 30.
  SkipMinutes(20);
  Immortal().TryAddImmortality(30);
  Immortal().ApplyReward_Immortality();
  EXPECT_NEAR(Immortal().ImmortalTimer().Minutes(), 30, 0.1) << "a new span runs from its grant, not its last end";
}

TEST_F(CookingEconomyTest, ABoosterPackAndItsSpoonsReachTheDeviceInOneWrite) {
  // A kill between two writes would keep the spoons spent without the boosters they bought.
  KeyValueStore& store = KeyValueStore::Profile();
  // Whatever is still waiting to be written goes out first, so the difference in the counter
  // belongs to the purchase alone.
  store.Flush();
  const int64_t writes = store.Writes();
  EXPECT_TRUE(Boosters().TryBuyBoosterPack(NotOvercook, "big"));
  EXPECT_EQ(store.Writes() - writes, 1);
  // A second store opened on the same file sees what has reached the device and not what the first
  // one holds in memory. The cooking save is XML kept as a string inside the profile's JSON, hence
  // the search in text: 30 - 25 = 5 spoons and 3 + 10 = 13 boosters.
  const JsonValue saved = ParseJson(KeyValueStore(store.FilePath()).GetString("UserData"));
  EXPECT_EQ(saved["Jewel"], 5);
  EXPECT_NE(saved["CookSaveData"].get<std::string>().find(R"(<booster name="NotOvercook" count="13")"),
            std::string::npos);
}

// The spoons are the profile's, the gold and the marks of what they pay for are the cooking state's: a kill at any
// write must find both before or both after.
TEST_F(CookingEconomyTest, SpoonsReachTheDeviceTogetherWithTheStateThatTheyPayOrCameWith) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"spoons turned to gold", [] { Balance().ConvertSpoonsToGold(10, RegionId("NewYork", 0)); }},
      {"spoons and gold granted in one group",
       [] {
         // Two separate additions would otherwise be two chances to save. The group lives until
         // the end of the lambda and so covers both.
         const Group_Unsave group = State().BeginGroup_Unsave();
         Balance().AddBalance(PriceInfo::FromReal(5), "test");
         Balance().AddBalance(PriceInfo::FromGold("NewYork", 7), "test");
       }},
      {"lives refilled with spoons", [] { EXPECT_TRUE(Lives().TryRestoreAllLives()); }},
  };
  // The refill at the end of the list is refused at full lives, so one has to be missing
  // beforehand.
  Lives().DropLive();
  // The changes build on one another, as the last state restarted from is the finished one: 30
  // spoons become 20, then 25, then 5. The refill needs 20, so a new entry or another order must
  // leave enough.
  for (const auto& [name, change] : changes) {
    const std::vector<std::string> states = KillStates(change);
    std::vector<std::string> read;
    for (const std::string& state : states) {
      // Starting from the state left after each write shows what a player would find had the game
      // been killed there. Spoons, gold and lives go into one text, so a half-finished change
      // differs from both ends.
      RestartFrom(state);
      read.push_back(
          Format("{0} spoons {1} {2} lives", User().Jewel.Value(), Balance().GetAllGoldInfo(), Lives().Lives()));
    }
    // If the first and last state were equal, the change did nothing and the loop below would
    // prove nothing.
    ASSERT_NE(read.front(), read.back()) << name;
    // The first and last states are the ones compared against, so just those between them are
    // checked.
    for (size_t k = 1; k + 1 < read.size(); ++k)
      EXPECT_TRUE(read[k] == read.front() || read[k] == read.back()) << name << ": " << read[k] << " after write " << k;
  }
}

TEST_F(CookingEconomyTest, BoostersAreBoughtWithSpoonsAndKept) {
  EXPECT_TRUE(Boosters().TryBuyBoosterPack(NotOvercook, "big"));
  // Five spoons are left after the pack, three short of the single price of 8.
  EXPECT_FALSE(Boosters().TryBuyOneBooster(NotOvercook));
  EXPECT_FALSE(Boosters().TryBuyOneBooster(Waiter));
  // Waiter has no definition, so the added stock is not counted. The Cakes line after it takes 2
  // from 0 and must stay at 0.
  Boosters().AddBooster(Waiter, 2);
  Boosters().SubBooster(Cakes, 2);
  EXPECT_FALSE(Boosters().IsBoosterOpened(Cakes));
  // Opening is a state apart from the count: Cakes is open after the restart although its count is
  // still 0.
  EXPECT_TRUE(Boosters().TryOpenBooster(Cakes));

  RestartCooking();
  EXPECT_EQ(User().Jewel.Value(), 5);
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 13);
  EXPECT_EQ(Boosters().GetBoosterCount(Waiter), 0);
  EXPECT_EQ(Boosters().GetBoosterCount(Cakes), 0);
  EXPECT_TRUE(Boosters().IsBoosterOpened(Cakes));
}

// A single booster and a pack are paid in spoons, granted, and each reported as the spend it was.
TEST_F(CookingEconomyTest, ASingleBoosterAndAPackAreGrantedAndReported) {
  // Gathers the economy events as name, kind and detail. Gains of spoons are left out, since the 3
  // spoons added in the middle of the test would otherwise stand among the purchases.
  const auto told = [] {
    std::vector<std::string> names;
    for (const auto& event : Controller_Statistics::Instance()->RecentEvents())
      if (event.Details1 == "economy" && event.Details2 != "premium_currency_collect")
        names.push_back(event.Name + "/" + event.Details2 + "/" + event.Details3);
    return names;
  };
  ASSERT_TRUE(Boosters().TryBuyOneBooster(NotOvercook));
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 4);
  EXPECT_EQ(User().Jewel.Value(), 22);
  // The single booster left 30 - 8 = 22 spoons, and the pack costs 25.
  Balance().AddBalance(PriceInfo::FromReal(3), "test");
  ASSERT_TRUE(Boosters().TryBuyBoosterPack(NotOvercook, "big"));
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 14);
  EXPECT_EQ(User().Jewel.Value(), 0);
  // A single booster is reported as a spend and as an item collected, while a pack is reported as
  // a spend alone, under the pack's name and not the booster's.
  EXPECT_EQ(told(),
            (std::vector<std::string>{"NotOvercook/premium_currency_spend/boosts",
                                      "NotOvercook/items_collect/one_boost", "big/premium_currency_spend/boosts"}));
}

// The screens that show the stock learn it only from these announcements.
TEST_F(CookingEconomyTest, APackIsFreeOnlyWhileItsOwnShopLessonRuns) {
  // With an empty purse, a purchase that succeeds later on can only have been free.
  Balance().SubBalance(PriceInfo::FromReal(30), "test");
  EXPECT_FALSE(Boosters().TryBuyBoosterPack(NotOvercook, "big"));
  // The lesson's step waits for buy_booster with NotOvercook, the booster of the pack. The check
  // after it makes sure that the lesson really runs before the free pack is tried.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Shop_NotOvercook");
  ASSERT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "Shop_NotOvercook");
  EXPECT_TRUE(Boosters().TryBuyBoosterPack(NotOvercook, "big"));
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 13);
  EXPECT_FALSE(Boosters().TryBuyOneBooster(NotOvercook)) << "a single booster is never free";
  EXPECT_EQ(User().Jewel.Value(), 0);
}

// The kitchen suggests these before a level, in this order.
TEST(BoosterSuggestionsTest, FollowTheLevelsLimitOrTarget) {
  using Names = std::vector<BoosterName>;
  // The suggestions come from static functions, so this test needs neither definitions nor a
  // started game. The order within each list is compared too.
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinTarget(LevelTarget::Types::Money), (Names{EcoFood, SuperCombo}));
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinTarget(LevelTarget::Types::Combo), (Names{SuperCombo}));
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinTarget(LevelTarget::Types::Dishes), (Names{ChefHelping, Waiter}));
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinTarget(LevelTarget::Types::Visitors), (Names{ChefHelping, Waiter}));
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinTarget(LevelTarget::Types::Tips), Names{});
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinLimit(LevelLimit::Types::NotAwayVisitors),
            (Names{ChefHelping, Waiter}));
  EXPECT_EQ(Controller_Boosters::GetBoostersForWinLimit(LevelLimit::Types::NotOvercook), (Names{NotOvercook}));
  EXPECT_EQ(Controller_Boosters::GetAvailableBoostersBeforeLevel(),
            (Names{EcoFood, NotOvercook, ChefHelping, Waiter, SuperCombo}));

  // Each booster's kind, in the order of the names; the endless form is no lesson's booster.
  using enum BoosterType;
  const BoosterType kinds[] = {Custom,     AfterLevel, AfterLevel, BeforeLevel, Custom,      BeforeLevel, BeforeLevel,
                               AfterLevel, Custom,     AfterLevel, BeforeLevel, BeforeLevel, Custom};
  const Names all = EnumValues<BoosterName>();
  // Stops the test when a name is added without its kind, before the loop could read past the end
  // of the array.
  ASSERT_EQ(all.size(), std::size(kinds));
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(Controller_Boosters::GetBoosterType(all[i]), kinds[i]) << ToText(all[i]);
  EXPECT_EQ(Controller_Boosters::GetTutorialBooster(), Names(all.begin(), all.end() - 1));
  // With thirteen names numbered from 0, 13 is the first value that names no booster, and it must
  // throw and not fall back to some kind.
  EXPECT_THROW(Controller_Boosters::GetBoosterType(static_cast<BoosterName>(13)), std::exception);
}

TEST_F(CookingEconomyTest, TheStockIsAnnouncedWholeAtLoadAndAtEachGrantButNotAtASpendWhileEndless) {
  std::vector<std::string> heard;
  EventManager::Subscribe<Booster_CountChange>(
      this, [&](const Booster_CountChange& e) { heard.push_back(Format("{0} {1}", e.BoosterName, e.Count)); });
  EventManager::Subscribe<Booster_EndlessStatusChange>(this, [&](const Booster_EndlessStatusChange& e) {
    heard.push_back(Format("{0} endless {1}", e.BoosterName, e.IsEndless));
  });
  const XmlDocument saved =
      XmlDocument::Parse("<root><boosters><booster name='NotOvercook' count='7' opened='true'/></boosters></root>");
  // Loading after the subscription lets the listener hear the whole stock: thirteen announcements,
  // 7 for NotOvercook and 0 for the others.
  Boosters().Load(saved.Root().SelectFirstNode("boosters"));
  std::vector<std::string> all;
  for (const BoosterName name : EnumValues<BoosterName>()) {
    all.push_back(Format("{0} {1}", name, name == NotOvercook ? 7 : 0));
  }
  EXPECT_EQ(all.size(), 13u);
  EXPECT_EQ(heard, all) << "every booster in order, the friend's help and those without stock too";

  heard.clear();
  // The Inf_ prefix turns the amount into minutes of endless use, so 30 here is time and the count
  // remains 7.
  Boosters().AddBooster("Inf_NotOvercook", 30, 0);
  Boosters().AddBooster("Inf_Cakes", 30, 0);
  Boosters().SubBooster(NotOvercook, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"NotOvercook 7", "NotOvercook endless True", "Cakes 0"}))
      << "a grant of time keeps the count; a booster that cannot be endless gets none; a spend while endless is "
         "silent";
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 7);
}

TEST_F(CookingEconomyTest, AnEndlessBoosterIsNotUsedUpUntilItsTimeIsOver) {
  Boosters().AddBooster("Inf_Cakes", 30, 0);
  EXPECT_FALSE(Boosters().HasAnyEndlessBooster());
  Boosters().AddBooster("Inf_NotOvercook", 30, 0);
  // One call can carry both: 2 pieces bring the count from 3 to 5, and 15 minutes extend the
  // endless span from 30 to 45. After 40 minutes away, 5 remain.
  Boosters().AddBooster("NotOvercook", 2, 15);
  RestartCooking(TimeSpan::FromMinutes(40));
  Boosters().SubBooster(NotOvercook, 1);
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 5);
  EXPECT_NEAR(Boosters().GetBoosterEndlessTimer(NotOvercook).Minutes(), 5, 0.1);

  // Six minutes outlast the five that were left, so the same spend that was free before now takes
  // one from the stock.
  SkipMinutes(6);
  Boosters().SubBooster(NotOvercook, 1);
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 4);
}

TEST_F(CookingEconomyTest, AnOverdrawnPurseIsEmptiedAndReportsWhatItReallyLost) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  std::vector<PriceInfo> announced;
  EventManager::Subscribe<Balance_Change>(this, [&](const Balance_Change& e) { announced.push_back(e.Balance); });

  // The purse held 30, so 30 is what the report must name as lost, not the 50 asked for.
  Balance().SubBalance(PriceInfo::FromReal(50), "test");
  EXPECT_EQ(User().Jewel.Value(), 0);
  Balance().AddBalance(PriceInfo::Zero(), "test");
  // Taking from an empty purse still announces the balance but sends no analytics call.
  Balance().SubBalance(PriceInfo::FromReal(5), "test");
  ASSERT_EQ(announced.size(), 3u) << "a change of nothing is announced all the same";
  EXPECT_EQ(announced[0].Real, 0);
  const std::string calls = analytics.Take({"time", "session"});
  EXPECT_NE(calls.find("consume change_num=30 change_before=30 change_after=0"), std::string::npos) << calls;
  // The bar separates one reported call from the next, so none at all means a single call.
  EXPECT_EQ(std::ranges::count(calls, '|'), 0) << "an empty purse spends nothing: " << calls;
}

// Gold is reported for the town it belongs to, as what was really gained or lost; an emptied purse spent nothing.
TEST_F(CookingEconomyTest, GoldIsReportedAsWhatReallyChangedAndExtraPointsAreClearedWithAnAnnouncement) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  Balance().AddBalance(PriceInfo::FromGold("NewYork", 40), "tip");
  Balance().AddBalance(PriceInfo::FromGold("NewYork", 100), "tip");
  // After 40 + 100 = 140 this leaves 10. The next line asks for 15 and is reported as the 10 that
  // were there, with 0 after it.
  Balance().SubBalance(PriceInfo::FromGold("NewYork", 130), "upgrade");
  Balance().SubBalance(PriceInfo::FromGold("NewYork", 15), "upgrade");
  const std::string calls = analytics.Take({"time", "session"});
  for (const std::string_view change :
       {"obtain change_num=40 change_before=0 change_after=40 change_reason=tip",
        "obtain change_num=100 change_before=40 change_after=140 change_reason=tip",
        "consume change_num=130 change_before=140 change_after=10 change_reason=upgrade",
        "consume change_num=10 change_before=10 change_after=0 change_reason=upgrade"})
    EXPECT_NE(calls.find("change_type=CityCoin_NewYork obtain_or_consume=" + std::string(change)), std::string::npos)
        << change << "\n"
        << calls;
  // Three separators mean four calls, one for each change of gold.
  EXPECT_EQ(std::ranges::count(calls, '|'), 3) << calls;

  // The points are set before the listener is added, so the one announcement recorded belongs to
  // their removal.
  Balance().SetExtraLevelPoints(7);
  std::vector<int> announced;
  const auto token = EventManager::Subscribe<Balance_Change>(
      this, [&](const Balance_Change& e) { announced.push_back(e.Balance.ExtraLevelPoints); });
  Balance().RemoveExtraLevelPoints("NewYork", "spent");
  EventManager::Unsubscribe<Balance_Change>(token);
  EXPECT_EQ(Balance().ExtraLevelPoints(), 0);
  EXPECT_EQ(announced, std::vector<int>{0});
}

TEST_F(CookingEconomyTest, ATownsAddIsAnnouncedStoredClampedAndRedrawnAsTheSum) {
  std::vector<std::string> heard;
  const auto token = EventManager::Subscribe<Balance_Change>(this, [&](const Balance_Change& e) {
    heard.push_back(Format("change {0} {1}", e.Balance.CityName, e.Balance.Gold));
  });
  const auto redraw = EventManager::Subscribe<UpdateUI_Balance>(this, [&](const UpdateUI_Balance& e) {
    heard.push_back(e.Balance ? Format("redraw {0}", e.Balance->Gold) : std::string("redraw"));
  });
  // The last argument asks for a redraw with the sum. Gold of -40 on an empty store is clamped to
  // 0 in the announced balance, while the redraw still carries -40.
  Balance().AddBalance(PriceInfo::FromGold("NewYork", -40), "test", true);
  EXPECT_EQ(heard, (std::vector<std::string>{"redraw", "change NewYork 0", "redraw -40"}))
      << "the build points' store asks first; the redraw carries the sum, not the clamped store";

  // Loading announces every town of the gold, then every town of the build points: one in both is told twice.
  const XmlDocument saved = XmlDocument::Parse(R"(<root real="30"><gold name="NewYork" value="5"/>
      <gold name="Tokyo" value="7"/><build_points name="Tokyo" value="2"/></root>)");
  heard.clear();
  Balance().Load(saved.Root());
  // Tokyo's second announcement comes from the build points but shows its gold of 7 again, because
  // the event carries the town's balance and not just the part being loaded.
  EXPECT_EQ(heard, (std::vector<std::string>{"change NewYork 5", "change Tokyo 7", "change Tokyo 7"}));
  EventManager::Unsubscribe<Balance_Change>(token);
  EventManager::Unsubscribe<UpdateUI_Balance>(redraw);
}

// Ending a span by hand, or through the testers' tool, leaves lives to be lost again.
TEST_F(CookingEconomyTest, AnEndedSpanLetsLivesBeLostAgain) {
  Immortal().TryAddImmortality(60);
  Immortal().ApplyReward_Immortality();
  ASSERT_TRUE(Immortal().IsImmortal());
  Immortal().ResetImmortality();
  EXPECT_FALSE(Immortal().IsImmortal());
  EXPECT_EQ(Immortal().ImmortalTimer().Minutes(), 0);
  Lives().DropLive();
  EXPECT_EQ(Lives().Lives(), 4);

  Immortal().TryAddImmortality(60);
  Immortal().ApplyReward_Immortality();
  // The tool has to end the span as well as empty the lives. The grant had refilled them to 5, so
  // the 0 below is its own doing.
  Immortal().DebugLoseAllLives();
  EXPECT_FALSE(Immortal().IsImmortal());
  EXPECT_EQ(Lives().Lives(), 0);
}

TEST_F(CookingEconomyTest, AnImmortalityRewardGivesUpItsMinutesOnce) {
  RewardInfo reward{.Boosters = {{Immortality, 30}, {Cakes, 2}, {Immortality, 15}}};
  EXPECT_TRUE(Info_Immortality_Purchases::BoostersHasImmortality(reward.Boosters));
  // The minutes of both entries are added up, 30 + 15 = 45, and the entries are taken out of the
  // reward. A second call therefore finds none and returns 0, so the same reward cannot grant its
  // time twice.
  EXPECT_EQ(Info_Immortality_Purchases::TryPopImmortalityFromReward(reward), 45);
  EXPECT_EQ(reward.Boosters, (std::vector<RewardBoosterInfo>{{Cakes, 2}}));
  EXPECT_EQ(Info_Immortality_Purchases::TryPopImmortalityFromReward(reward), 0);
}

TEST_F(CookingEconomyTest, ImmortalityIsAnnouncedOnlyOnceItsRewardIsShown) {
  std::vector<bool> statuses;
  int timers = 0;
  EventManager::Subscribe<Immortality_StatusChange>(
      this, [&](const Immortality_StatusChange& e) { statuses.push_back(e.IsImmortal); });
  EventManager::Subscribe<Immortality_TimerChange>(this, [&](const Immortality_TimerChange&) { ++timers; });

  // Zero and negative minutes grant nothing. The valid 20 that follow stay silent too until the
  // reward is applied, even though frames run in between.
  Immortal().TryAddImmortality(0);
  Immortal().TryAddImmortality(-5);
  Immortal().TryAddImmortality(20);
  RunFrames(3);
  EXPECT_TRUE(statuses.empty());
  EXPECT_EQ(timers, 0);
  Immortal().ApplyReward_Immortality();
  RunFrames(3);
  EXPECT_EQ(statuses, std::vector<bool>{true});
  EXPECT_GE(timers, 3) << "the timer is told every frame";
  SkipMinutes(21);
  EXPECT_FALSE(Immortal().IsImmortal());
  EXPECT_EQ(statuses.back(), false);

  RewardInfo reward;
  reward.Boosters = {{BoosterName::Immortality, 30}, {BoosterName::NotOvercook, 2}, {BoosterName::Immortality, 15}};
  EXPECT_EQ(Info_Immortality_Purchases::TryPopImmortalityFromReward(reward), 45);
  ASSERT_EQ(reward.Boosters.size(), 1u);
  EXPECT_EQ(reward.Boosters[0].BoosterName(), NotOvercook);
}

TEST_F(CookingEconomyTest, ASavedStockKeepsWhatItCannotUseButNotWhatIsNoBooster) {
  const XmlDocument saved = XmlDocument::Parse(R"(<root><boosters>
    <booster name='Unknown' count='2' opened='true'/><booster name='Waiter' count='4' opened='false'/>
    <booster name='NotOvercook' count='7' opened='true'/></boosters></root>)");
  Boosters().Load(saved.Root().SelectFirstNode("boosters"));
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), 7);
  EXPECT_EQ(Boosters().GetBoosterCount(Waiter), 0) << "the definitions lack it";

  const XmlDocument written = XmlDocument::Parse("<root/>");
  // The Waiter stock reads as 0 in play but is written back with its saved 4, so it is not lost
  // while the definitions lack it. The entry that names no booster is dropped.
  Boosters().Save(written.Root());
  const std::string xml = written.Root().OuterXml();
  EXPECT_EQ(xml.find("Unknown"), std::string::npos) << xml;
  EXPECT_NE(xml.find("name=\"Waiter\" count=\"4\""), std::string::npos) << xml;
}

// A booster's name is read in any case; one that names no booster is said and read as the cakes, and a reward of
// it gives nothing.
TEST_F(CookingEconomyTest, ABoosterNameThatNamesNoneIsSaidAndReadAsTheCakes) {
  EXPECT_EQ(EnumFactory<BoosterName>::Parse("waiter"), Waiter);
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(EnumFactory<BoosterName>::Parse("Rocket"), Cakes);
  EXPECT_FALSE(EnumFactory<BoosterName>::TryParse("Rocket"));
  // Both readings of the unknown name report an error, one each. The difference lies in the
  // result: Parse falls back to Cakes, TryParse gives no value.
  EXPECT_EQ(TakeErrors().size(), 2u);
  const int cakes = Boosters().GetBoosterCount(Cakes);
  // Were the fallback used here, the 3 would be added to the Cakes, so the grant has to refuse the
  // name.
  Boosters().AddBooster("Rocket", 3, 0);
  EXPECT_EQ(Boosters().GetBoosterCount(Cakes), cakes);
}

// Without its switch early access is never marked.
TEST_F(CookingEconomyTest, NoEarlyAccessWithoutItsSwitch) {
  Boosters().EnableEarlyAccess();
  const XmlDocument written = XmlDocument::Parse("<root/>");
  Boosters().Save(written.Root());
  // The fallback passed is true, so reading false shows that the save does not mark early access.
  EXPECT_FALSE(written.Root().GetAttrValue("early_access", true));
}

// The friend's help is counted by the social side, so a config may not hand it out as a booster.
TEST_F(CookingEconomyTest, NoConfigChoosesTheFriendsHelp) {
  // Starts from a value that is neither the fallback nor the refused one, so the change to Cakes
  // is visible.
  BoosterName name = Waiter;
  ConfigValues::Parse(FieldRefOf(name), "Friend");
  EXPECT_EQ(name, Cakes);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Friend' of BoosterName may not be chosen"), std::string::npos) << errors[0];
  ConfigValues::Parse(FieldRefOf(name), "SecondChance");
  EXPECT_EQ(name, SecondChance);
}

TEST_F(CookingEconomyTest, AnEndlessSpanIsAnnouncedAsItStartsAndTwiceAsItEnds) {
  std::vector<bool> statuses;
  int timers = 0;
  EventManager::Subscribe<Booster_EndlessStatusChange>(this, [&](const Booster_EndlessStatusChange& e) {
    if (e.BoosterName == NotOvercook) statuses.push_back(e.IsEndless);
  });
  EventManager::Subscribe<Booster_EndlessTimerChange>(this, [&](const Booster_EndlessTimerChange&) { ++timers; });
  const int count = Boosters().GetBoosterCount(NotOvercook);

  Boosters().AddBooster("Inf_NotOvercook", 30, 0);
  EXPECT_EQ(statuses, std::vector<bool>{true}) << "at once, not on the next frame";
  EXPECT_TRUE(Boosters().HasAnyEndlessBooster());
  // The grant may have announced the timer already. From here on exactly one announcement per
  // frame is expected.
  timers = 0;
  RunFrames(4);
  EXPECT_EQ(timers, 4);

  SkipMinutes(10);
  // Twenty of the 30 minutes are left, and 15 more make 35. Extending a running span announces no
  // new start, so the list of statuses still holds a single true.
  Boosters().ApplyEndless(NotOvercook, 15);
  EXPECT_NEAR(Boosters().GetBoosterEndlessTimer(NotOvercook).Minutes(), 35, 0.1) << "45 from its start";
  // One minute past the end the status is announced as false twice, so a listener must cope with
  // hearing the end again. The stock is the same as before the span.
  SkipMinutes(36);
  EXPECT_FALSE(Boosters().IsBoosterEndless(NotOvercook));
  EXPECT_EQ(statuses, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Boosters().GetBoosterCount(NotOvercook), count);
}

}  // namespace
