#include "cooking/map/cheats.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/campaign_test.h"
#include "support/cooking_test.h"

namespace {

class CheatsTest : public CampaignTest {
 protected:
  void SetUp() override {
    StartCampaign();
    Cheats::SkipTutorialsOnLevelCheat() = false;
  }
  void TearDown() override { Configs::Current().EnableDebugGUI = false; }

  static int Reached(const LevelId& level) { return Campaign().GetLevelMaxSubLevel(level); }
};

TEST(DebugGateTest, NoBuildTypeOpensTheGateByItself) {
  for (const std::string_view type : {Configs::QA, Configs::QA2, Configs::ST, Configs::PR, Configs::IN, Configs::DV})
    EXPECT_FALSE(Configs::Create(type).EnableDebugGUI) << type;
}

TEST_F(CheatsTest, BehindTheClosedGateNoLevelIsWonWhileTheOpenActionsStillAct) {
  Configs::Current().EnableDebugGUI = false;
  int told = 0;
  const ListenerToken heard =
      EventManager::Subscribe<Cheats_ProgressCheat>(this, [&](const Cheats_ProgressCheat&) { ++told; });
  Cheats::TryCompleteLevel(Paris(0, 2));
  Cheats::OpenCity("Rome");
  MapStarter::OpenAllBranches();
  EXPECT_EQ(Reached(Paris(0, 0)), 0);
  EXPECT_EQ(Reached({"Rome", 0, 0}), 0);
  EXPECT_EQ(told, 0) << "no view is told of progress that no cheat made";
  EventManager::Unsubscribe<Cheats_ProgressCheat>(heard);

  Boosters().AddBooster(BoosterName::EcoFood, 4);
  Cheats::ClearAllBoosters();
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::EcoFood), 0);
  // A town's level has no custom map to be won on.
  EXPECT_THROW(Cheats::TryCompleteExtraLevel(Paris(0, 0)), NotSupportedException);
}

TEST_F(CheatsTest, ALevelIsWonWithEveryLevelBeforeItToItsKeyOrToItsLastTier) {
  Configs::Current().EnableDebugGUI = true;
  Cheats::TryCompleteLevel(Paris(0, 2));
  for (const int level : {0, 1, 2}) EXPECT_EQ(Reached(Paris(0, level)), 2) << "up to the key, tier " << level;
  EXPECT_EQ(Reached(Paris(0, 3)), 0);

  // Levels already past the target tier are not played again; the others go on to their last.
  Cheats::CompleteUntilRecommendation() = false;
  Cheats::TryCompleteLevel(Paris(1, 0));
  for (const int level : {0, 1, 2, 3}) EXPECT_EQ(Reached(Paris(0, level)), 3) << level;
  EXPECT_EQ(Reached(Paris(1, 0)), 3);
  EXPECT_EQ(Reached(Paris(1, 1)), 0);
  Cheats::CompleteUntilRecommendation() = true;
}

// The walk is one save, made once it has ended, and every step of it is taken in cheat mode.
TEST_F(CheatsTest, AWalkIsSavedOnceAtItsEndAndEachOfItsStepsIsACheat) {
  Configs::Current().EnableDebugGUI = true;
  int writes = 0;
  const ListenerToken counting = UserProfileSaveController::Written().Add([&](const std::string&) { ++writes; });
  std::vector<bool> cheating;
  const ListenerToken stepping = EventManager::Subscribe<Progress_StepChanged>(
      this, [&](const Progress_StepChanged&) { cheating.push_back(GameState::Instance()->IsCheatMode()); });
  Cheats::TryCompleteLevel(Paris(1, 0));
  EventManager::Unsubscribe<Progress_StepChanged>(stepping);
  UserProfileSaveController::Written().Remove(counting);
  EXPECT_EQ(writes, 1);
  ASSERT_FALSE(cheating.empty());
  EXPECT_EQ(std::ranges::count(cheating, false), 0);
  EXPECT_FALSE(GameState::Instance()->IsCheatMode()) << "once the walk is over";
  EXPECT_EQ(Reached(Paris(1, 0)), 2);
}

TEST_F(CheatsTest, AGrindLevelAsTargetStopsTheWalkAtTheEndOfItsRegion) {
  Configs::Current().EnableDebugGUI = true;
  const LevelId grind(_bistro, 0, LevelType::Grind);
  ASSERT_TRUE(grind.IsExists());
  Cheats::TryCompleteLevel(grind);
  EXPECT_EQ(Reached(Paris(0, 3)), 2);
  EXPECT_EQ(Reached(Paris(1, 0)), 0) << "the next region is past the target's";
  EXPECT_EQ(Reached({"Rome", 0, 0}), 0);
}

TEST_F(CheatsTest, OpeningACityWinsItsOpeningLevelsAndTheFirstContent) {
  Configs::Current().EnableDebugGUI = true;
  Cheats::OpenCity("Rome");
  EXPECT_EQ(Reached({"Rome", 0, 1}), 2);
  EXPECT_EQ(Reached(Paris(1, 1)), 2) << "every level before the city's first";
  EXPECT_TRUE(Campaign().FirstCityCompleted());
}

// Each billboard before the target's place counts as a locker passed, and so does each region end.
TEST_F(CheatsTest, AnUnlockRaisesTheRoadLockerByTheBillboardsBehindItAndResetTakesTheCityBack) {
  Configs::Current().EnableDebugGUI = true;
  Controller_Progress& progress = *Controller_Progress::Instance();
  Cheats::TryCompleteNormalLevelAndOpenRoadLocker(Paris(0, 1));
  const int before = progress.LastOpenedRoadLocker();
  EXPECT_LT(before, 1) << "the billboard stands at the target itself, not behind it";
  Cheats::TryCompleteNormalLevelAndOpenRoadLocker(Paris(0, 3));
  EXPECT_EQ(progress.LastOpenedRoadLocker(), 1);
  Cheats::TryCompleteNormalLevelAndOpenRoadLocker({"Rome", 0, 1, LevelType::Grind});
  EXPECT_EQ(progress.LastOpenedRoadLocker(), 1) << "only normal levels move the locker";

  GiveGold(500);
  Cheats::ResetToStart();
  EXPECT_EQ(Reached(Paris(0, 0)), 0);
  EXPECT_EQ(Reached(Paris(0, 3)), 0);
  EXPECT_EQ(Balance().GetGold("Paris"), 0);
}

TEST_F(CheatsTest, AnUnlockNeverLowersARoadLockerOpenedFurther) {
  Configs::Current().EnableDebugGUI = true;
  Controller_Progress& progress = *Controller_Progress::Instance();
  progress.SetLastOpenedRoadLocker(5);
  Cheats::TryCompleteNormalLevelAndOpenRoadLocker(Paris(0, 3));
  EXPECT_EQ(Reached(Paris(0, 3)), 2);
  EXPECT_EQ(progress.LastOpenedRoadLocker(), 5);
}

// The upgrade cheats ask no gate: they stand behind the testers' own screens.
TEST_F(CheatsTest, TheUpgradeCheatsSetOneUpgradeRaiseEveryOneAndClearThemAll) {
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  Cheats::SetUpgradeItem("Paris", "Grill", 2);
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Grill"), 2);
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Patty"), 0);
  Cheats::ResetUpgradeItem("Paris");
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Grill"), 0);

  // A step for each upgrade that has one left.
  Cheats::SetUpgradeItem("Paris");
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Patty"), 1);
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Grill"), 1);
  Cheats::SetUpgradeItem("Nowhere");
  Cheats::ResetUpgradeItem("Nowhere");
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Grill"), 1) << "an unknown city touches no other";
}

// The map's own cheats: an upgrade paid for by the cheat itself, every upgrade to its top, lives refilled one by one,
// and the boosters and cakes taken away.
TEST_F(CheatsTest, TheMapsCheatsPayForTheirUpgradesRefillLivesAndTakeBoostersAway) {
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  Controller_Balance& balance = *Controller_Balance::Instance();
  balance.SubBalance(PriceInfo::FromGold("Paris", balance.GetGold("Paris")), "test");
  EXPECT_TRUE(MapStarter::CanUpgradeAny(_bistro));
  EXPECT_FALSE(MapStarter::IsUpgradeAny(_bistro));
  MapStarter::ForceUpgrade(_bistro, "Grill");
  EXPECT_EQ(upgrades.GetUpgradeLevel(_bistro, "Grill"), 1) << "bought though the player had no gold";
  EXPECT_EQ(balance.GetGold("Paris"), 0) << "the cheat added exactly the price";
  EXPECT_TRUE(MapStarter::IsUpgradeAny(_bistro));
  for (int round = 0; round < 10; ++round) MapStarter::UpgradeAll(_bistro);
  EXPECT_FALSE(MapStarter::CanUpgradeAny(_bistro));
  EXPECT_FALSE(MapStarter::CanUpgradeAny(RegionId("Nowhere", 0)) || MapStarter::IsUpgradeAny(RegionId("Nowhere", 0)));

  Controller_Lives& lives = *Controller_Lives::Instance();
  lives.DropLive();
  lives.DropLive();
  MapStarter::RestoreAllLives();
  EXPECT_TRUE(lives.IsMaxLives());
  MapStarter::RestoreAllLives();
  EXPECT_TRUE(lives.IsMaxLives());

  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  int held = 0;
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters()) {
    boosters.AddBooster(booster, 3);
    held += boosters.GetBoosterCount(booster);
  }
  ASSERT_GT(boosters.GetBoosterCount(BoosterName::Cakes), 0);
  ASSERT_GT(held, boosters.GetBoosterCount(BoosterName::Cakes));
  MapStarter::LoseAllCupcakes();
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Cakes), 0);
  const auto count = [&boosters] {
    int sum = 0;
    for (const BoosterName booster : Controller_Boosters::GetAllBoosters()) sum += boosters.GetBoosterCount(booster);
    return sum;
  };
  EXPECT_GT(count(), 0) << "the other boosters stay";
  MapStarter::LoseAllBoosters();
  EXPECT_EQ(count(), 0);
}

/// Daily tasks that open at the second level.
class CheatsTasksTest : public CheatsTest {
 protected:
  void SetUp() override {
    StartCampaign(
        "<task unlock_level='1' max_tasks='3' first_task_target='2'>"
        "<rewards><level><reward chance='1' real='1'/></level></rewards></task>");
    Cheats::SkipTutorialsOnLevelCheat() = false;
  }
};

// The walk's end opens the daily tasks once the target is at their level, though every level on the way was won.
TEST_F(CheatsTasksTest, TheWalksEndOpensTheDailyTasksAtTheirLevelEvenWithNothingLeftToWin) {
  Configs::Current().EnableDebugGUI = true;
  Controller_Task& tasks = *Controller_Task::Instance();
  Cheats::TryCompleteLevel(Paris(0, 0));
  EXPECT_FALSE(tasks.IsOpen()) << "the first level is before theirs";
  Finish(Paris(0, 1), true);
  Finish(Paris(0, 1), true);
  ASSERT_FALSE(tasks.IsOpen());
  Cheats::TryCompleteLevel(Paris(0, 1));
  EXPECT_EQ(Reached(Paris(0, 1)), 2) << "nothing is played again";
  EXPECT_TRUE(tasks.IsOpen());
}

// Past the last town the furthest city is the one without levels after it: the reset takes back the last real one.
TEST_F(CheatsTest, AResetPastTheLastTownTakesBackTheLastRealOne) {
  Configs::Current().EnableDebugGUI = true;
  Cheats::CompleteUntilRecommendation() = false;
  Cheats::TryCompleteLevel(Cheats::GetLastLevelForCity("Rome"));
  Cheats::CompleteUntilRecommendation() = true;
  ASSERT_FALSE(Cities().IsCityValid(Campaign().MaxCityName()));
  Cheats::ResetToStart();
  EXPECT_EQ(Reached({"Rome", 0, 0}), 0);
  EXPECT_EQ(Reached(Paris(1, 1)), 3) << "the town before it stays won";
}

// The shipped towns, with their boosters, lessons, cake factory, replays and achievements.
class CheatsGameTest : public CookingTest {
 protected:
  void SetUp() override {
    Configs::Current().EnableDebugGUI = true;
    OpenGameScene();
    RunFrames(2);
  }
  void TearDown() override { Configs::Current().EnableDebugGUI = false; }
};

// The walk's end opens the super combo past its first level and the freeze from the fourth cafe on, with the freeze's
// starting count.
TEST_F(CheatsGameTest, TheWalksEndOpensTheSuperComboAndTheFreezeAtTheirPlaces) {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  const BoosterInfo& combo = *Controller_Boosters::FindBoosterInfo(BoosterName::SuperCombo);
  Cheats::TryCompleteLevel(LevelId::FromGlobalIndex(combo.MinLevel));
  EXPECT_FALSE(boosters.IsBoosterOpened(BoosterName::SuperCombo));
  Cheats::TryCompleteLevel(LevelId::FromGlobalIndex(combo.MinLevel + 1));
  EXPECT_TRUE(boosters.IsBoosterOpened(BoosterName::SuperCombo));
  ASSERT_LT(LevelId::FromGlobalIndex(combo.MinLevel + 1).RegionId().RegionIndex(), 3);
  EXPECT_FALSE(boosters.IsBoosterOpened(BoosterName::Freeze)) << "a third cafe's level";
  Cheats::TryCompleteLevel({"NewYork", 3, 0});
  EXPECT_TRUE(boosters.IsBoosterOpened(BoosterName::Freeze));
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Freeze),
            Controller_Boosters::GetBoosterNpcCount(BoosterName::Freeze));
}

// Each key won on the way earns a building point of the town, and the levels won whole are offered for replay once the
// walk, which generates none of its own, is over; a reset takes the replays away.
TEST_F(CheatsGameTest, AWalkEarnsTheTownsBuildingPointsAndOffersReplaysAfterItUntilAReset) {
  Controller_Balance& balance = *Controller_Balance::Instance();
  const int points = balance.GetBuildPoints("NewYork");
  Cheats::CompleteUntilRecommendation() = false;
  Cheats::TryCompleteLevel({"NewYork", 1, 0});
  Cheats::CompleteUntilRecommendation() = true;
  EXPECT_GT(balance.GetBuildPoints("NewYork"), points);
  int replays = 0;
  for (const LevelInfo& level : Controller_City::Instance()->GetRegion(RegionId("NewYork", 0))->Levels)
    replays += Controller_Replay::Instance()->IsReplayableLevel(level.Id);
  EXPECT_GT(replays, 0);
  Cheats::ResetToStart();
  for (const LevelInfo& level : Controller_City::Instance()->GetRegion(RegionId("NewYork", 0))->Levels)
    EXPECT_FALSE(Controller_Replay::Instance()->IsReplayableLevel(level.Id)) << "the reset clears the town's replays";
}

// The reset takes the first town back whole: its factory, upgrades, lessons and achievements with its progress.
TEST_F(CheatsGameTest, AResetTakesTheFirstTownsFactoryUpgradesLessonsAndAchievementsBack) {
  Cheats::TryCompleteLevel({"NewYork", 3, 0});
  Controller_Factory& factory = *Controller_Factory::Instance();
  ASSERT_TRUE(factory.TryUpdate("NewYork"));
  ASSERT_EQ(factory.Level(), 1);
  Cheats::SetUpgradeItem("NewYork");
  const RegionId cafe("NewYork", 0);
  const auto upgraded = [&cafe] {
    int sum = 0;
    for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegionUpgrades(cafe))
      sum += Controller_Upgrades::Instance()->GetUpgradeLevel(cafe, name);
    return sum;
  };
  ASSERT_GT(upgraded(), 0);
  Cheats::CompleteAllTutorials();
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.IsTutorialFinished("KitchenDonuts")) << "every lesson, though no gate asked";
  Controller_Achievements& achievements = *Controller_Achievements::Instance();
  ASSERT_GT(achievements.FindProgress("NYsFinestChef"), 0);

  Cheats::ResetToStart();
  EXPECT_EQ(factory.Level(), 0);
  EXPECT_EQ(upgraded(), 0);
  EXPECT_FALSE(lessons.IsTutorialFinished("KitchenDonuts"));
  EXPECT_EQ(achievements.FindProgress("NYsFinestChef"), 0);
  EXPECT_EQ(Controller_Progress::Instance()->GetLevelMaxSubLevel({"NewYork", 0, 0}), 0);
}

// Opening a town hands over what a new player first gets, shows every achievement as seen, and tells the views.
TEST_F(CheatsGameTest, OpeningATownGivesTheFirstBoostersAndShowsItsAchievementsAsSeen) {
  int told = 0;
  const ListenerToken heard =
      EventManager::Subscribe<Cheats_ProgressCheat>(this, [&](const Cheats_ProgressCheat&) { ++told; });
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  ASSERT_FALSE(boosters.IsBoosterOpened(BoosterName::EcoFood));
  Cheats::OpenCity("Prague");
  EventManager::Unsubscribe<Cheats_ProgressCheat>(heard);
  EXPECT_EQ(told, 1);
  for (const BoosterName booster : {BoosterName::EcoFood, BoosterName::Waiter, BoosterName::Cakes}) {
    EXPECT_TRUE(boosters.IsBoosterOpened(booster)) << EnumName(booster);
    EXPECT_EQ(boosters.GetBoosterCount(booster), Controller_Boosters::GetBoosterNpcCount(booster)) << EnumName(booster);
  }
  EXPECT_TRUE(Controller_Task::Instance()->IsOpen());
  EXPECT_TRUE(Controller_Progress::Instance()->FirstCityCompleted());
  EXPECT_FALSE(Controller_Achievements::Instance()->HasNewAchievements());
}

// The testers' early access to boosters is kept with the boosters, where its switch is on.
TEST_F(CampaignTest, TheEarlyAccessCheatMarksItWhereItsSwitchIsOn) {
  StartCampaign({}, {}, "boosters_early_access='true'");
  MapStarter::EnableBoostersEarlyAccess();
  const XmlDocument written = XmlDocument::Parse("<root/>");
  Boosters().Save(written.Root());
  EXPECT_TRUE(written.Root().GetAttrValue("early_access", false));
}

}  // namespace
