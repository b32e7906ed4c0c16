/*
 * Drives the flower garden's two lessons, FlowerCollect about the basket and FlowerGameplay about
 * the shed, on the real screen with a real profile. A test begins a lesson either through play,
 * such as a merge, or directly at a step's index, and then lets game time pass so that the
 * lesson's own waiting can run. What the player would meet is read back from the current step, the
 * mask that holds the taps, the views on show and the saved profile. The controllers are shared
 * instances that follow the scene opened last, so a test opens its scene before it touches any of
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/data_item.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/map/map_data_local.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;

/// The garden on the real screen, with its lessons' display.
class FlowerLessonsTest : public BoardTest {
 protected:
  /// A task's dialogue of the story's tables.
  static constexpr int TaskDialogue = 22501;
  // Goes straight to the garden by a forced transition, so the default profile needs no finished
  // garden task. The board is set to the garden before the screen changes, so that MissionGame
  // comes up showing that board. The waits let the lobby and then the board settle; a lesson begun
  // after this finds its targets in place.
  void Enter(const std::string& profile = R"({"IsFirstPlay": 1})") {
    OpenGameScene(profile);
    RunSeconds(2);
    MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(2);
  }
  static Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }
  // Active in the hierarchy, not just in itself: a mask whose parent display is switched off
  // counts as not shown.
  static bool MaskShown() { return Get<Transform>("Tutorial/Mask")->GetObject().IsActiveInHierarchy(); }
  /// Where an object shows, in one space for the lesson's display and the views alike.
  static Rect OnScreen(const char* path) {
    // Two opposite corners are converted, and the smaller and larger of each coordinate taken
    // afterwards. An axis that runs the other way on the screen would otherwise give a negative
    // width or height, and Apart would then answer wrongly.
    Transform& t = *Get<Transform>(path);
    const Rect world = t.WorldRect();
    const Vector2 a = Canvas::WorldToScreen(t, {world.x, world.y, 0});
    const Vector2 b = Canvas::WorldToScreen(t, {world.x + world.width, world.y + world.height, 0});
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  // Rectangles that only touch count as apart: with a from x 0 to 10 and b starting at x 10, the
  // second comparison holds, 10 >= 0 + 10. One separated axis is enough.
  static bool Apart(const Rect& a, const Rect& b) {
    return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
  }
};

// Each case merges two items of the type below the one in question, so Case{hua_yujinxiang_03,
// true} is about the 04 that comes out. Entering anew for each case keeps a lesson begun by the
// first from deciding the next.
TEST_F(FlowerLessonsTest, OnlyTheFirstFullGrownFlowerOfTheTerraceBedBeginsTheBasketLesson) {
  struct Case {
    ItemType Merged;
    bool Begins;
  };
  // A tulip at the top of its chain; one below it; a top-level flower that the bed does not take.
  for (const Case& c : {Case{hua_yujinxiang_03, true}, Case{hua_yujinxiang_02, false}, Case{hua_anshu_02, false}}) {
    SCOPED_TRACE(EnumName(c.Merged));
    Enter();
    ASSERT_TRUE(TryMerge(Put(c.Merged, {0, 0}), Put(c.Merged, {1, 0})));
    // Only the basket lesson's name is compared, so a case that must not begin it still passes if
    // some other lesson is running.
    EXPECT_EQ(Tutorials().CurTutorialName() == TutorialNames::FlowerCollect, c.Begins);
  }
}

// The basket lesson taken up again at a start takes the player from the lobby to the garden, past the subscription's
// popup.
TEST_F(FlowerLessonsTest, TheBasketLessonResumedAtAStartOpensTheGardenAndClosesTheVipPopup) {
  // Past the sixteenth level, and with the garden's task done, the lobby shows the garden's button.
  OpenGameScene(
      R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}, "CookSaveData": "<root client=\"10000\")"
      R"( version=\"7\"><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
      R"(<tutorial name=\"FixTask\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"1\" level=\"5\" unlocked_max_city=\"NewYork\")"
      R"( unlocked_max_region=\"1\" unlocked_max_level=\"5\" finish_city=\"NewYork\" finish_region=\"1\")"
      R"( finish_level=\"4\" finish_sublevel=\"0\"/></root>"})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Vip);
  RunSeconds(1);
  // Both asserts fix the starting point. Without them the checks at the end could pass with the
  // popup never opened or the garden already on show.
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Vip));
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::Lobby);
  Tutorials().TryContinueTutorial(std::string(TutorialNames::FlowerCollect), 1).Forget();
  RunSeconds(3);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::Instance()->BoardIdent().Value(), MergeBoardIdent::FlowerGarden);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Vip));
  EXPECT_EQ(Tutorials().CurTutorialName(), TutorialNames::FlowerCollect);
}

// The merge is one that would begin the lesson on a fresh profile, a flower reaching the top of
// its chain, so only the finished mark can hold it back. The check is for no lesson at all, which
// is stricter than comparing the name.
TEST_F(FlowerLessonsTest, TheBasketLessonIsNotBegunAgainOnceFinished) {
  Enter();
  Tutorials().DebugForceCompleteTutorial(std::string(TutorialNames::FlowerCollect));
  ASSERT_TRUE(TryMerge(Put(hua_fenhongmeigui_03, {0, 0}), Put(hua_fenhongmeigui_03, {1, 0})));
  EXPECT_FALSE(Tutorials().IsTutorialActive());
}

// The first step can be passed in two ways, by dragging the flower into the basket or by having
// one there when the step begins. The second half reuses the flower that the first half stored.
TEST_F(FlowerLessonsTest, AStoredFlowerEndsTheBasketsFirstStepAndOneAlreadyStoredSkipsIt) {
  Enter();
  ASSERT_TRUE(TryMerge(Put(hua_xiangrikui_03, {0, 0}), Put(hua_xiangrikui_03, {1, 0})));
  RunSeconds(1);
  ASSERT_EQ(Tutorials().CurStepIndex(), 0);
  ASSERT_TRUE(TutorialUITarget::Find(TutorialTargetType::flower_fullLevelFlower)) << "the flower is pointed at";
  EXPECT_FLOAT_EQ(Get<TutorialMask>("Tutorial/Mask")->Tint.a, 0.5f) << "a step with a background dims by half";
  // The merged flower lies on the cell of the second item, {1, 0}, which is why the script drags
  // Item1_0.
  RunScript("drag Item1_0 Basket\nwait 1");
  EXPECT_EQ(Tutorials().CurStepIndex(), 1);

  // Taken up after a restart with the flower in the basket: there is nothing on the board to point at.
  Tutorials().FinishTutorial(std::string(TutorialNames::FlowerCollect));
  // The finished mark has to be cleared before the lesson can begin again. The basket keeps its
  // flower through this, and so step 0 passes by itself and the index reads 1 within the second.
  Tutorials().ResetTutorial(TutorialNames::FlowerCollect);
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerCollect));
  RunSeconds(1);
  EXPECT_EQ(Tutorials().CurStepIndex(), 1);
}

// Each step the player passes is reported as the lesson's name in brackets and the step's number from 1.
TEST_F(FlowerLessonsTest, APassedStepIsReportedByTheLessonsNameAndItsNumber) {
  // The fake is installed before the analytics start up, so that they start on it, and the
  // availability check is answered by hand before any event is expected.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  Enter();
  ASSERT_TRUE(TryMerge(Put(hua_xiangrikui_03, {0, 0}), Put(hua_xiangrikui_03, {1, 0})));
  RunSeconds(1);
  ASSERT_EQ(Tutorials().CurStepIndex(), 0);
  // Empties what entering the garden and beginning the lesson have sent, so that the next Take
  // starts with the event of the drag alone.
  analytics.Take();
  RunScript("drag Item1_0 Basket\nwait 1");
  ASSERT_EQ(Tutorials().CurStepIndex(), 1);
  const std::string sent = analytics.Take();
  EXPECT_THAT(sent, testing::StartsWith("complete_noviceguide "));
  // The index is still counted from 0 in the controller: passing step 0 is reported as _1.
  EXPECT_THAT(sent, testing::HasSubstr(" guide_step=[FlowerCollect]_1"));
}

TEST_F(FlowerLessonsTest, TheBasketLessonEndsInTheGardenBedsLessonChooserAndLastsUntilItCloses) {
  Enter();
  // Starting at index 2 skips the storing of a flower, so the tulips counted further down can't
  // come from a drag in this test.
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerCollect), 2);
  RunSeconds(2);
  // A task's dialogue asked for meanwhile waits for the lesson; the lesson's own planting line does not.
  DialogueController::Instance()->StartDiaglogue(TaskDialogue, false).Forget();
  RunScript("tap FlowerCollect/Panel/Body/OK\nwait 3");
  const Ref<FullDialogueView> line = FullDialogueView::Instance();
  ASSERT_TRUE(line && line->CheckCurrentDialogue(DialogueController::ChangeableTutorialGroup, 1))
      << "the lesson has gone to the garden, where Maggie's line points at the bed by its gate";
  EXPECT_TRUE(GuideHandClick::IsShow()) << "the hand points at the bed";
  RunScript("tap 270,400\nwait 1");
  EXPECT_TRUE(line->CheckCurrentDialogue(DialogueController::ChangeableTutorialGroup, 1)) << "a tap does not pass it";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ChangeObject));
  RunScript("hold Bed31 1.2\nwait 2");
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::ChangeObject)) << "held, the bed passed the line for its chooser";
  EXPECT_FALSE(line->CheckCurrentDialogue(TaskDialogue, 1)) << "the task's dialogue still waits";
  EXPECT_EQ(FlowerGardenInventoryController::Instance()->GetCount(hua_yujinxiang_04), 2)
      << "the chooser brought the tulips it asks to plant";
  // The saved step is what a restart would read. Step turns it into the step to resume at, and -1
  // there means that there is none.
  const int saved = User().LastPlayTutorialInfo.GetOr(std::string(TutorialNames::FlowerCollect), -1);
  EXPECT_EQ(TutorialHelper::GetTutorialContinueInfo(TutorialNames::FlowerCollect)->Step(saved), -1)
      << "a restart from here ends the lesson, and gives no more tulips";
  EXPECT_TRUE(Get<Transform>("ChangeObject/Guide")->GetObject().IsActiveSelf()) << "its guide speaks";
  ASSERT_TRUE(Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy());
  for (const char* part : {"ChangeObject/Panel", "ChangeObject/Guide"}) {
    EXPECT_TRUE(Apart(OnScreen("Tutorial/Bubble"), OnScreen(part))) << "the lesson's bubble covers " << part;
  }

  // Read, the bubble goes; the lesson waits for the choice, so that the task's dialogue cannot close the chooser.
  RunScript("tap Tutorial/Mask\nwait 1");
  // Index 3 with the lesson still active is the waiting state: the mask is down so that the
  // chooser can be used, yet the lesson isn't over, which is what keeps the task's dialogue back.
  EXPECT_EQ(Tutorials().CurStepIndex(), 3);
  EXPECT_FALSE(MaskShown()) << "the chooser is the player's";
  RunScript("tap ChangeObject/Panel/Body/Cancel\nwait 2");
  EXPECT_FALSE(Tutorials().IsTutorialActive());
  EXPECT_TRUE(DialogueController::IsProgress()) << "the guide has a word on tulips left for later";
  // 31 is the number of the bed held earlier as Bed31. Cancelling must end the lesson without
  // writing a choice for it into the profile.
  EXPECT_FALSE(User().MapData->GetChangeable("FlowerGardenCustom", 31)) << "nothing planted";
}

// The first visit begins as its task's level-up is still up: a second in, the lesson puts the panel away.
TEST_F(FlowerLessonsTest, DuringTheLessonTheShedAsksForSoilAloneSkipsFreeOnceAndDropsItsSeedOnItsCell) {
  // Enter is not used here, because the flag and the lesson have to be set before the garden comes
  // up: the shed's wish is expected to be the lesson's single item by the time the board shows.
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  User().GameLockSetting->FirstQuicklySeed = true;
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay));
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_EQ(Tutorials().CurTutorialName(), TutorialNames::FlowerGameplay);
  FlowerGardenFactoryLocal& shed = *User().FlowerGardenLocal->Factories[0];
  EXPECT_EQ(shed.QuestItems.Items(), std::vector{hua_turang_02}) << "one item during the lesson";
  auto& factory = *FlowerGardenFactoryContentController::Instance()->Containers().at(0);
  Put(hua_turang_02, {0, 0});
  RunFrames(2);
  ASSERT_TRUE(factory.Quest().IsComplete());
  FlowerGardenFactoryQuestViewController::Instance()->CompleteQuest(factory.Quest());
  RunFrames(2);
  EXPECT_EQ(factory.TimeSkip().PriceNow(), 0);
  EXPECT_EQ(Get<Text>("Factory0/Product/Skip/Price")->GetText(), "0") << "and says so";
  // The balance is compared before and after, since a price of 0 on the label would not prove that
  // nothing was taken. The flag going false afterwards is what limits the free skip to one.
  const int jewels = User().Jewel.Value();
  EXPECT_TRUE(factory.TimeSkip().TrySpeedUp());
  EXPECT_EQ(User().Jewel.Value(), jewels) << "the lesson's first skip is free";
  EXPECT_FALSE(User().GameLockSetting->FirstQuicklySeed);
  ASSERT_GE(shed.ProductAmount.Value(), 1);
  CollectFactoryProduct(factory, nullptr);
  RunFrames(2);
  EXPECT_EQ(DataItem::GetCategory(TypeAt({2, 5})), ItemCategory::hua_shenmidai) << "the lesson's cell";
  TakeErrors();
}

// The two waits of 0.6 seconds stand on either side of the second: at 0.6 the panel must still be
// up, at 1.2 it must be gone.
TEST_F(FlowerLessonsTest, TheFirstVisitPutsAwayTheLevelUpASecondIn) {
  Enter();
  const Ref<Progress_LevelUp> panel = UIEventHandleManage::Instance()->ProgressLevelUp;
  panel->Init(0, 1, 3, 0).Forget();
  RunFrames(10);
  ASSERT_TRUE(panel->IsActiveSelf());
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay));
  RunSeconds(0.6);
  EXPECT_TRUE(panel->IsActiveSelf());
  RunSeconds(0.6);
  EXPECT_FALSE(panel->IsActiveSelf());
}

// The work is set to end ten minutes from now, far beyond the second the test runs, so the shed
// stays busy throughout. Begun at 3, the lesson must pass every step up to 8 by itself and stop at
// 9.
TEST_F(FlowerLessonsTest, TheFirstVisitGoesPastTheShedsWishWhenItsWorkIsUnderWay) {
  Enter();
  FlowerGardenFactoryLocal& shed = *User().FlowerGardenLocal->Factories[0];
  shed.Start = Clock::Now();
  shed.End = Clock::Now() + TimeSpan::FromMinutes(10);
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay), 3);
  RunSeconds(1);
  EXPECT_EQ(Tutorials().CurStepIndex(), 9) << "the skip of the running work is next";
  EXPECT_TRUE(MaskShown());
}

// Both soils lie on the board before the step begins, and a full second without a merge must leave
// it at 5. Afterwards only a higher index is asked for, as which step comes next is not this
// test's matter.
TEST_F(FlowerLessonsTest, TheMergeStepWaitsForTheTwoSoilsToMerge) {
  Enter();
  const auto first = Put(hua_turang_01, {2, 3});
  const auto second = Put(hua_turang_01, {4, 3});
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay), 5);
  RunSeconds(1);
  ASSERT_EQ(Tutorials().CurStepIndex(), 5);
  ASSERT_TRUE(TryMerge(first, second));
  RunSeconds(1);
  EXPECT_GT(Tutorials().CurStepIndex(), 5);
}

// The second watering's step waits, without end, for the soil pot that the merge makes, and keys it where it lies with
// a target of the item's size.
TEST_F(FlowerLessonsTest, TheSecondWateringStepKeysTheSoilPotOnceItIsOnTheBoard) {
  // The lower soil is put down first on purpose: a step that keyed any soil, not just
  // hua_turang_02, would find its target too early.
  Enter();
  Put(hua_turang_01, {2, 3});
  RunSeconds(4);  // items fly in from the stack before they rest on their cells
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay), 8);
  RunSeconds(2);
  ASSERT_EQ(Tutorials().CurStepIndex(), 8);
  EXPECT_FALSE(TutorialUITarget::Find(TutorialTargetType::flower_secondWater)) << "no pot yet, and a soil is not one";
  const Ref<ItemContent> pot = Put(hua_turang_02, {4, 3});
  RunSeconds(4);
  const Ref<TutorialUITarget> target = TutorialUITarget::Find(TutorialTargetType::flower_secondWater);
  ASSERT_TRUE(target);
  const Transform& marker = target->GetObject().GetTransform();
  // The target hangs as a child under the view of the item, so its parent leads back to the very
  // item that was put. The equal sizes show that it covers the whole item.
  const Ref<ItemFacade> view = marker.Parent()->GetObject().GetComponent<ItemFacade>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Item(), pot);
  EXPECT_EQ(target->GetObject().Name(), "Tutorial");
  EXPECT_EQ(marker.Size(), view->GetTransform().Size());
  EXPECT_EQ(Tutorials().CurStepIndex(), 8);
}

// Leaving the garden pauses the step and does not end or restart it: the mask drops while the shed
// is off the screen, and returns at the same index 2.
TEST_F(FlowerLessonsTest, AStepWhoseTargetLeavesTheScreenFreesItUntilTheTargetIsBack) {
  Enter();
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay), 2);
  RunSeconds(3);
  ASSERT_TRUE(MaskShown());
  ScreenController::Instance()->TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_FALSE(MaskShown()) << "the shed has gone with the board, and the map can be used";
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(4);
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(Tutorials().CurStepIndex(), 2);
}

// The book step waits for the item book that the shed's wish opened. Carried over to a new lobby, as after the food
// truck's map, it has no book to wait for: it leaves the map free, and goes on with its words once a book opens.
TEST_F(FlowerLessonsTest, TheBookStepTakenUpOnANewLobbyLeavesItFreeUntilABookOpens) {
  // The mask is checked first while the step is fresh, so that its absence after the new scene is
  // a change and not the step's usual state.
  Enter();
  Tutorials().TryBeginTutorial(std::string(TutorialNames::FlowerGameplay), 4);
  RunSeconds(1);
  ASSERT_TRUE(MaskShown()) << "the step holds the taps while the book is on its way";
  OpenGameScene("");
  RunSeconds(3);
  ASSERT_EQ(Tutorials().CurTutorialName(), TutorialNames::FlowerGameplay);
  EXPECT_EQ(Tutorials().CurStepIndex(), 4);
  EXPECT_FALSE(MaskShown()) << "no book is coming, and no words say to open one";
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  // Any opening of the book will do, here one asked for directly and not through the shed's wish.
  // The mask and the bubble must then come back together.
  ItemInfoPopup::CheckAndShow(hua_turang_02, true);
  RunSeconds(2);
  EXPECT_TRUE(MaskShown());
  EXPECT_TRUE(Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy()) << "with its words";
  TakeErrors();
}

}  // namespace
