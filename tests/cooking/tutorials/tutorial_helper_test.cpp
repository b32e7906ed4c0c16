#include <gtest/gtest.h>

#include "base/singleton.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/title/fake_loading.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/ui/offers/pack_view.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/content_files.h"
#include "events/lobby_events.h"
#include "events/task_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/constants.h"
#include "support/cooking_test.h"

namespace {

TEST(TutorialContinueTest, EachLessonIsTakenUpFromASafeStepOrDropped) {
  struct Case {
    const char* name;
    int saved, restart;
  };
  for (const Case c : {Case{"Story", 4, 0},
                       {"FixTask", 3, 0},
                       {"FixTask", 4, 4},
                       {"FixTask", 6, 4},
                       {"ShopUpgrade", 2, 0},
                       {"ShopUpgrade", 3, -1},
                       {"Chest", 1, 0},
                       {"Chest", 2, -1},
                       {"Gift", 1, 0},
                       {"Gift", 2, 3},
                       {"GiftBattle", 0, 3},
                       {"BoosterSugarBattle", 2, 0},
                       {"FlowerGameplay", 4, 0},
                       {"FlowerGameplay", 5, -1}}) {
    const TutorialContinueInfo* rule = TutorialHelper::GetTutorialContinueInfo(c.name);
    ASSERT_NE(rule, nullptr) << c.name;
    EXPECT_EQ(rule->Type, TutorialContinueType::GameStart);
    // The kitchen halves depend on what the player holds, below.
    if (std::string_view(c.name).ends_with("Battle"))
      EXPECT_TRUE(rule->Case) << c.name;
    else
      EXPECT_TRUE(rule->Case()) << c.name;
    EXPECT_EQ(rule->Step(c.saved), c.restart) << c.name << " at " << c.saved;
  }
  // The lessons of the region popup open it again first; the first task's is taken up where it stands.
  EXPECT_TRUE(TutorialHelper::GetTutorialContinueInfo("ShopUpgrade")->PreAction);
  EXPECT_FALSE(TutorialHelper::GetTutorialContinueInfo("FixTask")->PreAction);
  EXPECT_EQ(TutorialHelper::GetTutorialContinueInfo("SuddenBurnt"), nullptr);
}

// The level-start window's upgrade lesson, cut off by quitting, comes back with its window; once the upgrade is
// bought it is done.
TEST(TutorialContinueTest, TheUpgradeWindowsLessonWaitsForItsWindowToOpenAgain) {
  const TutorialContinueInfo* rule = TutorialHelper::GetTutorialContinueInfo("FirstUpgradeFromWindow");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->Type, TutorialContinueType::RelativeEvent);
  EXPECT_EQ(rule->Step(0), 0);
  EXPECT_EQ(rule->Step(1), -1);
}

/// The game's own first city, whose levels the lessons name.
class FirstLevelsTest : public CookingTest {
 protected:
  explicit FirstLevelsTest(bool ovenOn = true) {
    if (!ovenOn) {
      const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
      defs.Root().SelectFirstNode("factory").AddAttrValue("enabled", false);
      SetDefs(defs.Root().OuterXml());
    }
    StartCooking();
  }
  static LevelId NewYork(int region, int level) { return {"NewYork", region, level}; }
  static void Finish(const LevelId& level, bool win) {
    Controller_Progress::Instance()->ApplyFinishLevel(level, {}, win, false, 0, 0, false);
  }
  static void Win(const LevelId& level) { Finish(level, true); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
  static GameLockSetting& Locks() { return *User().GameLockSetting; }
};

// The chest lesson's step fills the bronze chest once each time it is come to, and only that step grants anything.
// The display running the step's kit again, as it does when the step's target went, grants nothing more.
TEST_F(FirstLevelsTest, TheChestLessonGrantsItsBronzeTicketsEachTimeItsStepShows) {
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("Chest");
  ASSERT_TRUE(kit);
  Controller_Chests& chests = *Controller_Chests::Instance();
  const float before = chests.GetCurCount(ChestName::Bronze);
  const int target = chests.GetMaxCount(ChestName::Bronze);
  ASSERT_GT(target, 0);
  const auto show = [&](int step) {
    const Task<> task = kit->HandleStepChange({}, step);
    RunSeconds(1);
    return chests.GetCurCount(ChestName::Bronze) - before;
  };
  EXPECT_FLOAT_EQ(show(0), 0) << "the lesson's words come first";
  EXPECT_FLOAT_EQ(show(1), 0);
  EXPECT_FLOAT_EQ(show(2), static_cast<float>(target));
  EXPECT_TRUE(chests.IsRewardAvailable(ChestName::Bronze));
  EXPECT_FLOAT_EQ(show(2), static_cast<float>(target)) << "shown again in place";
  EXPECT_FLOAT_EQ(show(1), static_cast<float>(target));
  EXPECT_FLOAT_EQ(show(2), static_cast<float>(2 * target)) << "come back to";
}

TEST_F(FirstLevelsTest, StarterBoostersComeOnceAndTheirLevelsOpenTheLobby) {
  const int freezes = Boosters().GetBoosterCount(BoosterName::Freeze);
  const int protects = Boosters().GetBoosterCount(BoosterName::NotOvercook);
  for (int i = 0; i < 2; ++i) {
    TutorialHelper::HandleLevelFinish(NewYork(2, 37));
    TutorialHelper::HandleLevelFinish(NewYork(0, 7));
  }
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::Freeze), freezes + 3);
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::NotOvercook), protects + 3);
  EXPECT_TRUE(Locks().Freeze && User().IsReceivedBoosterSugar && User().IsReceivedBoosterProtect);

  EXPECT_FALSE(Locks().MapButton);
  TutorialHelper::HandleLevelFinish({"Paris", 0, 3});
  EXPECT_FALSE(Locks().MapButton) << "only the first city's levels count";
  TutorialHelper::HandleLevelFinish(NewYork(0, 3));
  TutorialHelper::HandleLevelFinish(NewYork(0, 9));
  EXPECT_TRUE(Locks().MapButton && Locks().ChestTutorialComplete);
}

// Each giving level's first win brings three of its own booster, under the profile's mark of that gift.
TEST_F(FirstLevelsTest, EachGivingLevelBringsThreeOfItsOwnBoosterOnce) {
  const struct {
    int Region, Level;
    BoosterName Booster;
    bool UserData::* Received;
  } rows[] = {{0, 7, BoosterName::NotOvercook, &UserData::IsReceivedBoosterProtect},
              {2, 3, BoosterName::EcoFood, &UserData::IsReceivedBoosterSellDouble},
              {2, 10, BoosterName::SuperCombo, &UserData::IsReceivedBoosterFreeze},
              {2, 15, BoosterName::ChefHelping, &UserData::IsReceivedBoosterQuickly},
              {2, 33, BoosterName::Waiter, &UserData::IsReceivedBoosterWaiter},
              {2, 37, BoosterName::Freeze, &UserData::IsReceivedBoosterSugar}};
  for (const auto& row : rows) {
    const int before = Boosters().GetBoosterCount(row.Booster);
    for (int win = 0; win < 2; ++win) TutorialHelper::HandleLevelFinish(NewYork(row.Region, row.Level));
    EXPECT_EQ(Boosters().GetBoosterCount(row.Booster), before + 3) << ToText(row.Booster);
    EXPECT_TRUE(User().*row.Received) << ToText(row.Booster);
  }
}

// A booster that the lobby gave with its level counts as opened, so a town's map never announces it as new long after
// that level; a save from before that is mended when a map opens.
TEST_F(FirstLevelsTest, ABoosterTheLobbyGaveIsOpenedWithItsGift) {
  ASSERT_FALSE(Boosters().IsBoosterOpened(BoosterName::NotOvercook));
  TutorialHelper::HandleLevelFinish(NewYork(0, 7));
  EXPECT_TRUE(Boosters().IsBoosterOpened(BoosterName::NotOvercook));
  EXPECT_FALSE(Boosters().IsReadyToOpen(BoosterName::NotOvercook)) << "the map's window would open it again";

  ASSERT_FALSE(Boosters().IsBoosterOpened(BoosterName::EcoFood));
  User().IsReceivedBoosterSellDouble = true;  // given before the gift opened it
  const int count = Boosters().GetBoosterCount(BoosterName::EcoFood);
  TutorialHelper::OpenGivenBoosters();
  EXPECT_TRUE(Boosters().IsBoosterOpened(BoosterName::EcoFood));
  EXPECT_EQ(Boosters().GetBoosterCount(BoosterName::EcoFood), count) << "nothing given twice";
  EXPECT_FALSE(Boosters().IsBoosterOpened(BoosterName::Waiter));
}

// Quitting in the upgrade window's lesson leaves it to begin again when the window next opens.
TEST_F(FirstLevelsTest, TheUpgradeWindowsLessonCutOffByQuittingBeginsAgainLater) {
  constexpr const char* Lesson = "FirstUpgradeFromWindow";
  User().LastPlayTutorialInfo.Set(Lesson, 0);
  Tutorial().TryContinueTutorial(Lesson, 0).Forget();
  RunSeconds(3);
  EXPECT_FALSE(Tutorial().IsTutorialFinished(Lesson));
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "not in the lobby, with no window to point into";
  EXPECT_TRUE(User().LastPlayTutorialInfo.empty()) << "nothing left to take up at the next start";
  EXPECT_TRUE(Tutorial().CanBeginTutorial(Lesson));

  Tutorial().TryContinueTutorial(Lesson, 1).Forget();
  RunSeconds(3);
  EXPECT_TRUE(Tutorial().IsTutorialFinished(Lesson)) << "past the purchase";
}

TEST_F(FirstLevelsTest, TheFirstWinLeadsToTheLessonOnTasksOnce) {
  // Played but not won: the region opens as it always does.
  Finish(NewYork(0, 0), false);
  EXPECT_FALSE(TutorialHelper::IsTutorial());

  Win(NewYork(0, 0));
  EXPECT_TRUE(TutorialHelper::IsTutorial());
  RunFrames(2);
  EXPECT_EQ(Tutorial().CurTutorialName(), "FixTask");
  Tutorial().FinishTutorial("FixTask");
  EXPECT_FALSE(TutorialHelper::IsTutorial());
}

// A kit readies the lobby before its first step: the first task's lesson holds the tasks back from its start.
TEST_F(FirstLevelsTest, AKitIsStartedAsItIsCreated) {
  GameLockSetting& locks = *UserData::Instance()->GameLockSetting;
  locks.TaskUnlock = true;
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("FixTask");
  ASSERT_TRUE(kit);
  EXPECT_FALSE(locks.TaskUnlock);
}

// The first task's lesson shows its quest with the task button unlocked, but takes no quests in until its last step.
TEST_F(FirstLevelsTest, TheFirstTasksLessonShowsItsQuestButTakesQuestsInOnlyAtItsLastStep) {
  GameLockSetting& locks = *UserData::Instance()->GameLockSetting;
  locks.TaskButton = false;
  const std::unique_ptr<ITutorialKit> kit = TutorialKitCreator::Create("FixTask");
  ASSERT_TRUE(kit);
  kit->HandleStepChange({}, 1).Forget();
  EXPECT_TRUE(locks.TaskButton);
  EXPECT_FALSE(locks.TaskUnlock) << "the quest is shown, the widget stays closed";
  RunSeconds(2);
  kit->HandleStepChange({}, 6).Forget();
  EXPECT_TRUE(locks.TaskUnlock);
  TakeErrors();
}

TEST_F(FirstLevelsTest, ADelayedLessonBeginsOnTheFirstFrameAfterTheLoadingCoverIsGone) {
  const Ref<FakeLoading> cover = Manager_Window::Instance().FakeLoading();
  ASSERT_TRUE(cover);
  cover->GetObject().SetActive(true);
  const Task<> start = TutorialHelper::AsyncDelayStartTutorial("FixTask");
  RunFrames(3);
  EXPECT_FALSE(Tutorial().IsTutorialActive()) << "it would begin under the cover";
  cover->GetObject().SetActive(false);
  RunFrames(1);
  EXPECT_EQ(Tutorial().CurTutorialName(), "FixTask");
  EXPECT_TRUE(start.IsCompleted());
}

// A replay of the first level won from the town map begins the lesson there, where the lobby's quests are not
// loaded: the profile still says the first task is done, so the lesson does not look for its row.
TEST_F(FirstLevelsTest, TheFirstTaskLessonBegunAwayFromTheLobbyKnowsTheTaskIsDone) {
  // On a town map the lobby's scene, and the quest controller it holds, are gone.
  Global<Ref<QuestController>>() = {};
  ASSERT_FALSE(QuestController::Instance());
  User().Quest->Completed.Add(QuestController::DefaultQuest);
  const Task<> start = TutorialHelper::AsyncDelayStartTutorial("FixTask");
  RunFrames(2);
  EXPECT_EQ(Tutorial().CurTutorialName(), "FixTask");
  EXPECT_EQ(Tutorial().CurStepIndex(), 4);
}

TEST_F(FirstLevelsTest, FirstTimePopupsAnswerOnlyOnce) {
  Win(NewYork(0, 3));
  EXPECT_TRUE(TutorialHelper::IsTutorial());
  EXPECT_FALSE(TutorialHelper::IsTutorial());
  Win(NewYork(0, 2));
  EXPECT_TRUE(TutorialHelper::IsTutorial());
  EXPECT_FALSE(Locks().FirstPopRookies);
  EXPECT_FALSE(TutorialHelper::IsTutorial());
}

// The third level's first return brings the starter pack, live for a new player; the sixth's waits for an offer to
// run, and none does here.
TEST_F(FirstLevelsTest, TheThirdLevelsFirstReturnOpensTheStarterPackAndTheSixthsWaitsForAnOffer) {
  static std::vector<std::pair<std::string, bool>> shown;
  shown.clear();
  auto* const real = PackView::ShowWith();
  PackView::ShowWith() = [](const OffersConfig::OfferInfo& offer, bool starter) {
    shown.emplace_back(offer.Name, starter);
  };
  Locks().FirstPopRookies = true;
  Locks().FirstPopLimits = true;
  Win(NewYork(0, 2));
  ASSERT_TRUE(TutorialHelper::IsTutorial());
  RunSeconds(2);
  Win(NewYork(0, 5));
  ASSERT_FALSE(Controller_Offer::Instance()->IsOffersActive());
  ASSERT_TRUE(TutorialHelper::IsTutorial());
  RunSeconds(2);
  PackView::ShowWith() = real;
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"StarterPack", true}}));
}

// The garden's collect lesson is taken up on the board, where its flowers are.
TEST_F(FirstLevelsTest, TheGardensCollectLessonIsTakenUpOnTheBoard) {
  int boards = 0;
  const auto token = EventManager::Subscribe<ForceOpenMissionGame>(this, [&boards] { ++boards; });
  const TutorialContinueInfo* rule = TutorialHelper::GetTutorialContinueInfo("FlowerCollect");
  ASSERT_TRUE(rule && rule->PreAction);
  rule->PreAction();
  EXPECT_EQ(boards, 1);
  EventManager::Unsubscribe<ForceOpenMissionGame>(token);
}

TEST_F(FirstLevelsTest, EachLevelThatGivesBoostersOpensTheirLessonUntilItIsDone) {
  const struct {
    int Region, Level;
    const char* Lesson;
  } levels[] = {{0, 7, "BoosterProtect"},  {2, 3, "BoosterSellDouble"}, {2, 10, "BoosterFreeze"},
                {2, 15, "BoosterQuickly"}, {2, 33, "BoosterWaiter"},    {2, 37, "BoosterSugar"}};
  for (const auto& row : levels) {
    Win(NewYork(row.Region, row.Level));
    EXPECT_TRUE(TutorialHelper::IsTutorial()) << row.Lesson;
    Tutorial().FinishTutorial(row.Lesson);
    EXPECT_FALSE(TutorialHelper::IsTutorial()) << row.Lesson;
  }
  // The level after one of them opens the region as it always does.
  Win(NewYork(2, 38));
  EXPECT_FALSE(TutorialHelper::IsTutorial());
}

TEST_F(FirstLevelsTest, TheOvenOpensWithItsFirstBatchBakedUntilItsLessonIsDone) {
  for (int index = 0; index < NewYork(1, 6).GlobalIndex(); ++index) Win(LevelId::FromGlobalIndex(index));
  Controller_Factory& oven = *Controller_Factory::Instance();
  EXPECT_FALSE(oven.IsUnlocked());
  Win(NewYork(1, 6));
  ASSERT_TRUE(oven.IsUnlocked());
  EXPECT_TRUE(TutorialHelper::IsTutorial());
  EXPECT_EQ(oven.Cakes(), oven.CakesIncome());
  Tutorial().FinishTutorial("Gift");
  EXPECT_FALSE(TutorialHelper::IsTutorial());
}

TEST_F(FirstLevelsTest, ALobbyLessonLeavesItsKitchenHalfForTheNextLevelAndARestartTakesTheLobbyHalfUpAgain) {
  Spawn(R"(<Object name="Display"><Tutorial/></Object>)");
  RunFrames();
  const struct {
    const char *Lobby, *Kitchen;
    int LastLobbyStep, SavedKitchenStep, RestartStep;
    BoosterName Needs;
  } lessons[] = {{"BoosterFreeze", "KitchenSuperCombo", 0, 1, 0, BoosterName::SuperCombo},
                 {"BoosterSugar", "BoosterSugarBattle", 0, 2, 0, BoosterName::Freeze},
                 {"Gift", "GiftBattle", 3, 0, 3, BoosterName::Cakes}};
  // The oven opens with the diner's seventh level; the region popup has flown that level's key already.
  for (int index = 0; index <= NewYork(1, 6).GlobalIndex(); ++index) Win(LevelId::FromGlobalIndex(index));
  Constants::SetRegionGetTicket(NewYork(1, 6).ToString());
  for (const auto& row : lessons) {
    Boosters().AddBooster(row.Needs, 1);
    // Taught before, as in a game whose progress was reset: it is to be taught again all the same.
    Tutorial().FinishTutorial(row.Kitchen);
    ASSERT_TRUE(Tutorial().TryBeginTutorial(row.Lobby, row.LastLobbyStep)) << row.Lobby;
    RunFrames(2);
    Tutorial().FinishTutorial(row.Lobby);
    EXPECT_FALSE(Tutorial().IsTutorialFinished(row.Kitchen)) << row.Kitchen;
    EXPECT_EQ(User().LastPlayTutorialInfo.Keys(), std::vector<std::string>{row.Kitchen});

    // Closed before the kitchen half was over: the lobby half comes again, from where it sends the player in.
    User().LastPlayTutorialInfo.Clear();
    User().LastPlayTutorialInfo.Set(row.Kitchen, row.SavedKitchenStep);
    Tutorial().TryContinueTutorial(row.Kitchen, row.SavedKitchenStep).Forget();
    EXPECT_FALSE(Tutorial().IsTutorialFinished(row.Lobby));
    RunSeconds(1);
    EXPECT_EQ(Tutorial().CurTutorialName(), row.Lobby);
    EXPECT_EQ(Tutorial().CurStepIndex(), row.RestartStep) << row.Lobby;
    Tutorial().FinishTutorial(row.Lobby);

    // With nothing in hand the kitchen half could never begin: it is dropped, and the lobby is left alone.
    Boosters().SubBooster(row.Needs, Boosters().GetBoosterCount(row.Needs));
    ASSERT_FALSE(Boosters().HasBooster(row.Needs)) << row.Kitchen;
    Tutorial().TryContinueTutorial(row.Kitchen, 0).Forget();
    RunSeconds(1);
    EXPECT_FALSE(Tutorial().IsTutorialActive()) << row.Kitchen;
    EXPECT_TRUE(Tutorial().IsTutorialFinished(row.Kitchen));
    EXPECT_TRUE(User().LastPlayTutorialInfo.empty());
  }
}

// The diner's fifth level opens the daily tasks; won again with them open, it neither adds a task nor saves.
TEST_F(FirstLevelsTest, TheTasksOpenAtTheirLevelAndAWinThereWithThemOpenChangesNothing) {
  for (int index = 0; index <= NewYork(1, 4).GlobalIndex(); ++index) Win(LevelId::FromGlobalIndex(index));
  Controller_Task& tasks = *Controller_Task::Instance();
  ASSERT_FALSE(tasks.IsOpen());
  int opened = 0;
  EventManager::Subscribe<Task_Open>(this, [&](const Task_Open&) { ++opened; });
  TutorialHelper::HandleLevelFinish(NewYork(1, 4));
  ASSERT_TRUE(tasks.IsOpen());
  EXPECT_EQ(opened, 1);
  const auto first = tasks.Tasks();

  User().IsReceivedBoosterWaiter = true;  // changed, and not saved yet
  TutorialHelper::HandleLevelFinish(NewYork(1, 4));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(tasks.Tasks(), first);
  EXPECT_FALSE(UserProfileSaveController::Load(false)->IsReceivedBoosterWaiter) << "nothing was saved";
  TutorialHelper::HandleLevelFinish(NewYork(0, 3));
  EXPECT_TRUE(UserProfileSaveController::Load(false)->IsReceivedBoosterWaiter) << "as a level that saves does";
}

/// The first city's levels with the oven switched off in the configs.
class OvenOffTest : public FirstLevelsTest {
 protected:
  OvenOffTest() : FirstLevelsTest(false) {}
};

// With the oven off, the level that opens it bakes nothing and teaches nothing; the region opens as it always does.
TEST_F(OvenOffTest, TheOvensLevelBakesNothingAndTeachesNothing) {
  Controller_Factory& oven = *Controller_Factory::Instance();
  ASSERT_TRUE(oven.IsDisabled());
  for (int index = 0; index <= NewYork(1, 6).GlobalIndex(); ++index) Win(LevelId::FromGlobalIndex(index));
  const int cakes = oven.Cakes();
  EXPECT_FALSE(TutorialHelper::IsTutorial());
  RunFrames(2);
  EXPECT_EQ(oven.Cakes(), cakes);
  EXPECT_FALSE(Tutorial().IsTutorialActive());
  EXPECT_FALSE(Tutorial().IsTutorialFinished("Gift")) << "left to teach once the oven is on";
}

}  // namespace
