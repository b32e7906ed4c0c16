#include "lobby/guide/guide_controller.h"

#include <malloc.h>

#include <cmath>
#include "analytics/app_event_data_local.h"
#include "backend/environment.h"
#include "base/message_broker.h"
#include "engine/render/text.h"
#include "events/board_events.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_hand_merge.h"
#include "lobby/guide/steps/guide_step_merge.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/board_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;
using enum TutorialStep;

/// The board's own script is finished in these, so that only the step under test shows a hint.
constexpr const char* ScriptDone =
    R"({"Tutorial":{"TutorialStep":{"ProductItem1":true,"Merge_1_GardenToolBox01":true,"ProductItem2":true,)"
    R"("Merge_1_GardenToolBox02":true,"Merge_2_GardenTool01":true,"OpenChest":true,"OpenBrownChest":true}}})";

class GuideControllerTest : public BoardTest {
 protected:
  static GuideController& Guide() { return *GuideController::Instance(); }
  /// The main board on its real screen, emptied.
  void OpenBoardScreen(const std::string& profile) {
    OpenGameScene(profile);
    RunSeconds(1);
    User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
    MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(1);
  }
};

TEST_F(GuideControllerTest, OpeningTheMainBoardIsAStepOfTheFirstPlayFunnel) {
  constexpr int FirstLoad = static_cast<int>(AnalyticsController::FirstProgress_V2::First_Load_MissionGame);
  OpenLobby();
  RunSeconds(1);
  EXPECT_FALSE(User().AppEventData->ContainsFirstProgress(FirstLoad));
  OpenBoardScreen(ScriptDone);
  EXPECT_TRUE(User().AppEventData->ContainsFirstProgress(FirstLoad));
}

TEST_F(GuideControllerTest, TheLaunchIsAStepOfTheFunnelOnceAProcessAndTheFirstMergeIsAnother) {
  using AnalyticsController::FirstProgress_V2;
  const auto reported = [](FirstProgress_V2 step) {
    return User().AppEventData->ContainsFirstProgress(static_cast<int>(step));
  };
  OpenLobby();
  RunSeconds(1);
  EXPECT_TRUE(reported(FirstProgress_V2::App_Launched));
  EXPECT_EQ(User().AppEventData->ConnectCountData.DailyCount, 1) << "the launch counts the day's connections";

  // Back in the lobby with the process still running: no new launch.
  OpenEmptyBoard(R"({"Tutorial":{"TutorialStep":{"ProductItem1":true}}})");
  RunSeconds(1);
  EXPECT_FALSE(reported(FirstProgress_V2::App_Launched));
  EXPECT_FALSE(reported(FirstProgress_V2::First_Merge_Finished));
  ASSERT_TRUE(TryMerge(Put(huayuan_gongju_01, {0, 0}), Put(huayuan_gongju_01, {1, 0})));
  RunFrames();
  ASSERT_TRUE(Guide().IsFinish(Merge_1_GardenToolBox01));
  EXPECT_TRUE(reported(FirstProgress_V2::First_Merge_Finished));
}

TEST_F(GuideControllerTest, ANewPlayerGetsTheScriptedListsAndAListSavedEmptyStaysEmpty) {
  OpenLobby();
  const GuideLocal& local = Guide().Local();
  EXPECT_EQ(local.FixedGardenToolbox.size(), 20u);
  EXPECT_EQ(local.FixedGardenToolbox.front(), huayuan_shoutao_01);
  EXPECT_EQ(local.FixedGardenToolbox[14], bolirongqi_01);
  EXPECT_EQ(std::pair(local.FixedBlueChest01.size(), local.FixedBrwonChest01.size()), std::pair(10ul, 13ul));
  EXPECT_EQ(local.CreateFixedProductCnt.Value(), 0);
  EXPECT_FALSE(IContentPossible::PossibleBubble());

  OpenLobby(R"({"Tutorial":{"FixedGardenToolbox":[],"CreateFixedProductCnt":20}})");
  EXPECT_TRUE(Guide().FixedProductFinish());
  EXPECT_TRUE(IContentPossible::PossibleBubble());
  EXPECT_EQ(Guide().Local().FixedBlueChest01.size(), 10u);
}

TEST_F(GuideControllerTest, AStepsFlagIsSharedAndSavedUnderItsName) {
  OpenLobby();
  EXPECT_FALSE(Guide().IsFinish(UnlockBook));
  // A step nothing has made yet: asking leaves its flag, to be saved.
  EXPECT_FALSE(Guide().IsFinish(Quest1000));
  EXPECT_EQ(RunScript("expect /Tutorial/TutorialStep/Quest1000 false"), "");
  const GuideFlag flag = Guide().GetStep(UnlockBook);
  EXPECT_EQ(flag, Guide().GetStep(UnlockBook));
  EXPECT_NE(flag, Guide().GetStep(OpenChest));
  Guide().SetFinish(UnlockBook);
  EXPECT_TRUE(flag->Value());
  EXPECT_EQ(RunScript("expect /Tutorial/TutorialStep/UnlockBook true\nexpect /Tutorial/TutorialStep/OpenChest false"),
            "");
}

TEST_F(GuideControllerTest, TheToolboxGivesItsScriptedToolsInOrderThenRandomOnes) {
  OpenEmptyBoard();
  const auto toolbox = Put(huayuan_gongjuxiang_04, {3, 3});
  for (int i = 0; i < 3; ++i) TapItem(toolbox);
  RunFrames(2);
  EXPECT_EQ(Count(huayuan_shoutao_01), 1);
  EXPECT_EQ(Count(huayuan_gongju_01), 2);
  EXPECT_EQ(Guide().Local().CreateFixedProductCnt.Value(), 3);
  EXPECT_EQ(Guide().Local().FixedGardenToolbox.size(), 17u);

  Guide().Local().FixedGardenToolbox = {bolirongqi_01};
  TapItem(toolbox);
  TapItem(toolbox);
  RunFrames(2);
  EXPECT_EQ(Count(bolirongqi_01) >= 1, true);
  EXPECT_EQ(Guide().Local().CreateFixedProductCnt.Value(), 4);
  EXPECT_TRUE(Guide().FixedProductFinish());
}

TEST_F(GuideControllerTest, AFinishedStepIsNotMadeAndAnotherGetsTheSharedFlag) {
  OpenLobby();
  Guide().SetFinish(Merge_3_GardenTool03);
  EXPECT_FALSE(Guide().Instantiate<GuideStepMerge>(Merge_3_GardenTool03, huayuan_gongju_03, std::string()));
  // Its flag is the one that the record hands out.
  const auto step = Guide().Instantiate<GuideStepMerge>(Merge_3_GardenTool02, huayuan_gongju_03, std::string());
  ASSERT_TRUE(step);
  Guide().SetFinish(Merge_3_GardenTool02);
  RunFrames();
  EXPECT_TRUE(Guide().GetStep(Merge_3_GardenTool02)->Value());
}

// A merge of its own type finishes a merge step, hint or not; another merge does not. Before its pre-solving step it
// watches nothing, but its take-until step still ends it.
TEST_F(GuideControllerTest, ADialogueConditionKeepsTheGroupsItWasGiven) {
  std::vector<int> groups{101, 102000};
  const GuideConditionDialogueAfter condition = GuideController::CreateGuideConditionDialogueAfter(groups);
  groups.assign({7});
  EXPECT_TRUE(condition.Contains(101));
  EXPECT_TRUE(condition.Contains(102000));
  EXPECT_FALSE(condition.Contains(7));
}

TEST_F(GuideControllerTest, AMergeStepFinishesOnAMergeOfItsOwnType) {
  OpenEmptyBoard(ScriptDone);
  Guide().Instantiate<GuideStepMerge>(Merge_3_GardenTool01, huayuan_gongju_02, std::string());
  ASSERT_TRUE(TryMerge(Put(huayuan_gongju_01, {0, 0}), Put(huayuan_gongju_01, {1, 0})));
  RunFrames();
  EXPECT_FALSE(Guide().IsFinish(Merge_3_GardenTool01));
  // Only one side of the type, as a special merge onto another item has.
  for (const auto& [from, to] :
       {std::pair{huayuan_gongju_02, huayuan_gongju_01}, {huayuan_gongju_01, huayuan_gongju_02}}) {
    MessageBroker::Publish(Msg::ItemMerge{from, to, huayuan_gongju_03});
    RunFrames();
    EXPECT_FALSE(Guide().IsFinish(Merge_3_GardenTool01));
  }
  ASSERT_TRUE(TryMerge(Put(huayuan_gongju_02, {2, 0}), Put(huayuan_gongju_02, {3, 0})));
  RunFrames();
  EXPECT_TRUE(Guide().IsFinish(Merge_3_GardenTool01));

  Guide().Instantiate<GuideStepMerge>(Merge_3_GardenTool02, huayuan_gongju_02, std::string(),
                                      GuideStepLinks{.PreSolving = Guide().CreateGuidePreSolving(LevelUp),
                                                     .TakeUntil = Guide().CreateGuideTakeUntil(UnlockShopInven)});
  ASSERT_TRUE(TryMerge(Put(huayuan_gongju_02, {4, 0}), Put(huayuan_gongju_02, {5, 0})));
  RunFrames();
  EXPECT_FALSE(Guide().IsFinish(Merge_3_GardenTool02));
  Guide().SetFinish(UnlockShopInven);
  RunFrames();
  EXPECT_TRUE(Guide().IsFinish(Merge_3_GardenTool02));
}

// The merge hand shows on the uncovered board once it has settled for a second, from a free item to another, and
// never while every item of the type is webbed.
TEST_F(GuideControllerTest, TheMergeHintNeedsAFreeFirstItemAndAnUncoveredBoard) {
  OpenBoardScreen(ScriptDone);
  Put({.Type = huayuan_gongju_03, .IsLock = true}, {0, 0});
  Put({.Type = huayuan_gongju_03, .IsLock = true}, {1, 0});
  Guide().Instantiate<GuideStepMerge>(Merge_3_GardenTool03, huayuan_gongju_03, std::string("TUTORIAL_Merge2"));
  RunSeconds(1.5);
  EXPECT_FALSE(GuideHandMerge::IsShow());

  Put(huayuan_gongju_03, {2, 0});
  RunSeconds(1.5);
  EXPECT_TRUE(GuideHandMerge::IsShow());
  EXPECT_TRUE(Get("GuideDialog/Box")->IsActiveInHierarchy());
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1.5);
  EXPECT_FALSE(GuideHandMerge::IsShow());
  EXPECT_FALSE(Get("GuideDialog/Box")->IsActiveInHierarchy());

  // Unlike a product step's, the merge step's line comes back with every hint.
  // The board is looked at again a second after the view has gone, not before.
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(0.7);
  EXPECT_FALSE(GuideHandMerge::IsShow());
  RunSeconds(1.3);
  EXPECT_TRUE(GuideHandMerge::IsShow());
  EXPECT_TRUE(Get("GuideDialog/Box")->IsActiveInHierarchy());
}

// A product step hints only inside its count range, and finishes when the count reaches its end, hint or not.
TEST_F(GuideControllerTest, AProductStepFollowsTheScriptedCount) {
  OpenBoardScreen(ScriptDone);
  const auto toolbox = Put(huayuan_gongjuxiang_04, {3, 3});
  Guide().Local().CreateFixedProductCnt = 1;
  const auto step = Guide().Instantiate<GuideStepProduct>(ProductItem3, GuideStepProduct::GardenToolbox,
                                                          std::pair{2, 3}, std::string("TUTORIAL_Product1"));
  RunSeconds(1.5);
  EXPECT_FALSE(step->Possible());
  EXPECT_FALSE(GuideHandClick::IsShow());

  TapItem(toolbox);
  RunSeconds(1.5);
  EXPECT_EQ(Guide().Local().CreateFixedProductCnt.Value(), 2);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_FALSE(Guide().IsFinish(ProductItem3));
  TapItem(toolbox);
  RunFrames(2);
  EXPECT_TRUE(Guide().IsFinish(ProductItem3));
  EXPECT_FALSE(GuideHandClick::IsShow());

  // One made when its end is already reached finishes at once.
  Guide().Instantiate<GuideStepProduct>(ProductItem2, GuideStepProduct::GardenToolbox, std::pair{0, 3}, std::string());
  RunFrames();
  EXPECT_TRUE(Guide().IsFinish(ProductItem2));
}

// A product step says its line with its first hint only; the hand comes back on later hints without it.
TEST_F(GuideControllerTest, AProductStepSaysItsLineOnceAndPointsAgainWithoutIt) {
  OpenBoardScreen(ScriptDone);
  Put(huayuan_gongjuxiang_04, {3, 3});
  Guide().Instantiate<GuideStepProduct>(ProductItem3, GuideStepProduct::GardenToolbox, std::pair{0, 3},
                                        std::string("TUTORIAL_Product1"));
  RunSeconds(1.5);
  ASSERT_TRUE(Get("GuideDialog/Box")->IsActiveInHierarchy());
  RunScript("tap GuideDialog/Box/OK\nwait 0.5");
  Put(huayuan_gongju_01, {0, 0});
  RunSeconds(1.5);
  EXPECT_TRUE(GuideHandClick::IsShow());
  EXPECT_FALSE(Get("GuideDialog/Box")->IsActiveInHierarchy());
}

TEST_F(GuideControllerTest, TheIdleHintPointsABeginnerAtAProducerUntilTheBoardMoves) {
  OpenBoardScreen(ScriptDone);
  User().Level = 3;  // the last level that is a beginner's
  Put(huayuan_gongjuxiang_04, {3, 3});
  RunSeconds(6.5);
  EXPECT_TRUE(GuideHandClick::IsShow());
  Put(huayuan_gongju_01, {0, 0});
  RunFrames(2);
  EXPECT_FALSE(GuideHandClick::IsShow());
  RunSeconds(6.5);
  EXPECT_TRUE(GuideHandClick::IsShow());

  OpenBoardScreen(R"({"Level":4,"Tutorial":{"TutorialStep":{"ProductItem1":true}}})");
  Put(huayuan_gongjuxiang_04, {3, 3});
  RunSeconds(6.5);
  EXPECT_FALSE(GuideHandClick::IsShow());
}

// The hint goes to a producer ready to tap before one whose wait runs, and among those alike to the lowest cell; with
// no producer at all it says so instead.
TEST_F(GuideControllerTest, TheIdleHintPicksAReadyProducerByCellOrSaysThereIsNone) {
  OpenBoardScreen(ScriptDone);
  RunSeconds(6.5);
  EXPECT_FALSE(GuideHandClick::IsShow()) << "no producer";
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted, AppUtils::TermFormat("GuildNoOperator_Tips_01"));

  const auto waiting = Put(huayuan_gongjuxiang_04, {0, 0});
  waiting->ItemLocal()->ReachingItemProduct->ProductAmount = 0;
  const auto later = Put(huayuan_gongjuxiang_04, {5, 5});
  const auto first = Put(huayuan_gongjuxiang_04, {2, 3});
  RunSeconds(6.5);
  ASSERT_TRUE(waiting->OrderActiveProgress());
  ASSERT_TRUE(GuideHandClick::IsShow());
  const Vector3 hand = Get("GuideHandClick/Hand")->GetTransform().Position();
  const auto distance = [&](const Ref<ItemContent>& item) {
    const Vector3 at = GuideSteps::ItemView(item)->Position();
    return std::hypot(at.x - hand.x, at.y - hand.y);
  };
  EXPECT_LT(distance(first), distance(waiting));
  EXPECT_LT(distance(first), distance(later));
}

// Each hint arms a watch for the player's next move. A beginner moves thousands of times in a session, and every
// watch left behind stayed subscribed, so memory grew with each move.
TEST_F(GuideControllerTest, TheIdleHintsWatchesDoNotPileUpWithEveryMove) {
  const auto heap = [] {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
  };
  const auto move = [] {
    const auto item = Put(huayuan_gongju_01, {0, 0});
    RunFrames(2);
    Items().Remove(item->ItemLocal());
    RunFrames(2);
  };
  OpenBoardScreen(ScriptDone);
  Put(huayuan_gongjuxiang_04, {3, 3});
  for (int i = 0; i < 50; ++i) move();
  const double before = heap();
  for (int i = 0; i < 300; ++i) move();
  // Each watch held about 4 kB, so the old code grew by more than a megabyte here.
  EXPECT_LT(heap() - before, 64 * 1024);
  RunSeconds(6.5);
  EXPECT_TRUE(GuideHandClick::IsShow()) << "the hint still comes back once the board rests";
}

// A step's merge hand already shows what to do: the idle hint keeps its own hand back rather than point twice.
TEST_F(GuideControllerTest, TheIdleHintPointsNothingWhileAStepsHandShows) {
  OpenBoardScreen(ScriptDone);
  Put(huayuan_gongjuxiang_04, {3, 3});
  const auto first = Put(huayuan_gongju_01, {0, 0});
  const auto second = Put(huayuan_gongju_01, {1, 0});
  RunFrames(2);
  GuideHandMerge::Spawn(GuideSteps::ItemView(first), GuideSteps::ItemView(second));
  ASSERT_TRUE(GuideHandMerge::IsShow());
  RunSeconds(6.5);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_TRUE(GuideHandMerge::IsShow());
}

// The board editor lays boards out: neither the idle hint nor a guide step leads anyone there.
TEST_F(GuideControllerTest, InTheBoardEditorNothingIsPointedAt) {
  GlobalVars::SetBoardEditor(true);
  OpenBoardScreen(ScriptDone);
  Put(huayuan_gongjuxiang_04, {3, 3});
  RunSeconds(6.5);
  GlobalVars::SetBoardEditor(false);
  EXPECT_FALSE(GuideHandClick::IsShow());
}

// A product step finished before its quest is cleared holds the toolbox still, unless the board already holds a free
// garden tool above level 3; clearing the quest lets it go.
struct HeldToolboxCase {
  ItemLocalInfo tool;
  bool free;
};

class GuideProducerGateTest : public GuideControllerTest, public ::testing::WithParamInterface<HeldToolboxCase> {};

TEST_P(GuideProducerGateTest, AProductStepWaitingForItsQuestHoldsTheToolboxUnlessAToolAboveLevelThreeIsFree) {
  OpenEmptyBoard(R"({"Tutorial":{"TutorialStep":{"ProductItem3":true}}})");
  ASSERT_FALSE(Guide().FixedProductFinish());
  Put(GetParam().tool, {0, 0});
  EXPECT_EQ(Guide().PossibleReachingProduct().Value(), GetParam().free);

  const auto toolbox = Put(huayuan_gongjuxiang_04, {3, 3});
  RunFrames(2);
  const int items = Count();
  TapItem(toolbox);
  RunFrames(2);
  EXPECT_EQ(Count() > items, GetParam().free) << "a held toolbox makes nothing";

  Guide().SetFinish(QuestClear1030);
  RunFrames(2);
  EXPECT_TRUE(Guide().PossibleReachingProduct().Value());
  const int before = Count();
  TapItem(toolbox);
  RunFrames(2);
  EXPECT_GT(Count(), before);
}

INSTANTIATE_TEST_SUITE_P(Tools, GuideProducerGateTest,
                         ::testing::Values(HeldToolboxCase{{huayuan_gongju_03}, false},
                                           HeldToolboxCase{{huayuan_gongju_04}, true},
                                           HeldToolboxCase{{.Type = huayuan_gongju_04, .IsLock = true}, false},
                                           HeldToolboxCase{{.Type = huayuan_gongju_04, .IsDisable = true}, false}));

// The testers' clear-all opens the features' quests and finishes the main board's steps, and only those: the flower
// garden's steps, from its first visit on, keep their state.
TEST_F(GuideControllerTest, ClearingAllFinishesTheBoardsStepsAndLeavesTheGardensAlone) {
  OpenLobby("{}");
  // One quest alone, with the same steps.
  Guide().ForceClearID(1130);
  EXPECT_TRUE(QuestController::Instance()->IsQuestClear(1130));
  EXPECT_FALSE(QuestController::Instance()->IsQuestClear(2250));
  EXPECT_TRUE(Guide().IsFinish(UnlockShopInven));
  EXPECT_FALSE(Guide().IsFinish(FlowerGarden_FirstMissionGame));

  Guide().ForceClearAll();
  for (const int quest : {1030, 1130, 2250}) EXPECT_TRUE(QuestController::Instance()->IsQuestClear(quest)) << quest;
  for (int step = 1; step <= 34; ++step) {
    EXPECT_EQ(Guide().IsFinish(static_cast<TutorialStep>(step)), step < static_cast<int>(FlowerGarden_FirstMissionGame))
        << EnumName(static_cast<TutorialStep>(step));
  }
}

}  // namespace
