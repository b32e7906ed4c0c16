#include <gtest/gtest.h>

#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_display.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/lobby_test.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class LobbyTutorialPopupsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
  }
  static Controller_Tutorial& Lessons() { return *Controller_Tutorial::Instance(); }
  static bool BubbleShown() { return Get<Transform>("Tutorial/Bubble")->GetObject().IsActiveInHierarchy(); }
};

// A reward or the rating question that stands open is read to its end before a step shows over it, and what the
// lobby opened by itself gives the step the screen.
TEST_F(LobbyTutorialPopupsTest, AStepWaitsForAnOpenRewardOrRatingAndTakesTheScreenFromTheLobbysOwnPopups) {
  for (const char* popup : {ViewDB::CookReward, ViewDB::InduceRating}) {
    UIViewController::ShowView(popup);
    RunSeconds(1);
    ASSERT_TRUE(UIViewController::CheckView(popup)) << popup;
    ASSERT_TRUE(Lessons().TryBeginTutorial("FirstLose", 0)) << popup;
    RunSeconds(1);
    EXPECT_FALSE(BubbleShown()) << popup;
    EXPECT_TRUE(Tutorial::IsWaiting) << "a tap meanwhile skips nothing";
    UIViewController::HideView(popup);
    RunSeconds(1);
    EXPECT_TRUE(BubbleShown()) << popup;
    EXPECT_FALSE(Tutorial::IsWaiting);
    Lessons().FinishTutorial("FirstLose");
    Lessons().ResetTutorial("FirstLose");
    RunSeconds(1);
  }

  UIViewController::ShowView(ViewDB::Chests);
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Chests));
  ASSERT_TRUE(Lessons().TryBeginTutorial("FirstLose", 0));
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Chests)) << "a popup that opens by itself goes";
  EXPECT_TRUE(BubbleShown());
}

// The subscribers' popup has no screen of ours yet; a bare one of its name stands in. It may stay while no lesson
// runs, and goes in the frame after it opens over one.
TEST_F(LobbyTutorialPopupsTest, TheSubscribersPopupIsForcedShutWhileALessonRuns) {
  const auto original = Spawn("<Object name='VipEquity' active='false'><UIView/><BasePopup/></Object>");
  const auto equity = Instantiate(original, Get<Transform>("Canvas/Views"))->GetComponent<BasePopup>();
  original->DestroyNow();
  ASSERT_TRUE(UIViewController::CheckView<BasePopup>(ViewDB::VipEquity));

  equity->Show(true);
  RunSeconds(1);
  EXPECT_TRUE(equity->IsShown()) << "no lesson runs";

  ASSERT_TRUE(Lessons().TryBeginTutorial("FirstLose", 0));
  RunSeconds(1);
  EXPECT_FALSE(equity->IsShown()) << "open as the lesson begins";
  equity->Show(true);
  ASSERT_TRUE(equity->IsShown());
  RunFrames(1);
  EXPECT_FALSE(equity->IsShown()) << "opened during the lesson";

  Lessons().FinishTutorial("FirstLose");
  RunSeconds(1);
  equity->Show(true);
  RunSeconds(1);
  EXPECT_TRUE(equity->IsShown()) << "after the lesson";
}

}  // namespace

// The chests' lesson opens the chests popup for its last step: the popup stays, though it is one that the lobby also
// opens by itself, and the step shows on the bronze chest's Open, which ends the lesson.
TEST_F(LobbyTutorialPopupsTest, TheChestLessonKeepsTheChestsPopupThatItOpensAndEndsOnOpen) {
  ASSERT_TRUE(Lessons().TryBeginTutorial("Chest", 0));
  for (int step = 0; step < 2; ++step) {
    RunSeconds(1);
    ASSERT_TRUE(BubbleShown()) << step;
    Lessons().EmitEvent("skip");
  }
  RunSeconds(2);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::CookReward)) << "the tickets are shown first";
  EXPECT_FALSE(BubbleShown());
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Chests));
  EXPECT_TRUE(BubbleShown());
  const Ref<Transform> open = Get<Transform>("Grid/Bronze/Open");
  EXPECT_TRUE(Tutorial::PointsInto(*open));
  Lessons().EmitEvent("draw_chest");
  RunSeconds(1);
  EXPECT_TRUE(Lessons().IsTutorialFinished("Chest"));

  // The rating question waits for the next reward to be closed, the chest's prize as a rule, and never comes alone.
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::InduceRating)) << "no reward has closed since";
  UIViewController::ShowView(ViewDB::CookReward);
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::InduceRating)) << "the prize is still read";
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::InduceRating));
  UIViewController::HideView(ViewDB::InduceRating);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::CookReward);
  RunSeconds(1);
  UIViewController::HideView(ViewDB::CookReward);
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::InduceRating)) << "asked once";
}
