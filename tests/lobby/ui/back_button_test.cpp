/*
 * Checks who takes a press of the back key in the lobby: a popup, the board, a running lesson or
 * dialogue, or, with nothing else open, the question whether to quit. The fixture opens one
 * prepared scene, and the tests bring up a situation, press the key and look at what is still
 * visible. Several tests also check that the quit question stayed away, because a press that one
 * layer has taken must not go on to the next.
 */
#include <gtest/gtest.h>

#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/views/ui_view.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The back key on the lobby's scene, past the first start; the café's planter is open to a change.
class BackKeyTest : public LobbyTest {
 protected:
  BackKeyTest() {
    // The two planter looks are owned but no choice between them is recorded, which the decoration
    // test relies on.
    OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010]}, "LobbyObjectData": {"LobbyObjects": {
      "Deco_Hall_Planter_Geraniums": {}, "Deco_Hall_Planter_Lavender": {}}}})");
    RunSeconds(1);
  }
  // The wait after the press lets a closing view or a screen change finish, so the checks see the
  // settled state.
  void Back() { RunScript("back\nwait 1.5"); }
  // Goes by what is visible, not by what the view stack holds; the two can differ, as the event
  // popup's test shows.
  static bool Shown(const char* view) { return UIView::FindVisible(view) != nullptr; }
  static ScreenState Screen() { return ScreenController::Instance()->ScreenState().Value(); }
};

TEST_F(BackKeyTest, OnTheBoardThePopupGoesFirstAndThenTheBoard) {
  ScreenController::Instance()->Transition(
      ScreenState::MissionGame, {this, [] { MergeBoardController::Instance()->Init(MergeBoardIdent::Main); }});
  RunSeconds(2);
  ASSERT_EQ(Screen(), ScreenState::MissionGame);
  // Opened over the board, so the first press has two things it could close and must pick the
  // popup.
  UIViewController::ShowView(ViewDB::StarDesc);
  RunSeconds(1);
  Back();
  EXPECT_FALSE(Shown(ViewDB::StarDesc));
  EXPECT_EQ(Screen(), ScreenState::MissionGame);
  Back();
  EXPECT_EQ(Screen(), ScreenState::Lobby);
}

TEST_F(BackKeyTest, DuringACookingLessonTheKeyDoesNothing) {
  // The popup is opened before the lesson starts, so that there is something a working key would
  // have closed.
  UIViewController::ShowView(ViewDB::StarDesc);
  RunSeconds(1);
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("ShopUpgrade");
  ASSERT_TRUE(Controller_Tutorial::Instance()->IsTutorialActive());
  Back();
  EXPECT_TRUE(Shown(ViewDB::StarDesc));
}

TEST_F(BackKeyTest, ADecorationChangeIsCancelledAndItsSpotShowsItsSavedLook) {
  const Ref<ChangeablePressInteractionObj> planter = MapController::Instance()->GetChangeable("CH_Hall", 0);
  ChangeObjectController::Instance()->TryChange(planter, false);
  RunSeconds(0.5f);
  // Puts up a look as a preview, so that the cancel has something to undo. With no saved choice
  // the spot's index goes back to -1.
  ChangeObjectController::Instance()->SetChangeableInfo(1);
  ASSERT_TRUE(Shown(ViewDB::ChangeObject));
  Back();
  EXPECT_FALSE(Shown(ViewDB::ChangeObject));
  EXPECT_EQ(planter->currentIndex, -1) << "the preview is taken back";
  EXPECT_FALSE(Shown(ViewDB::ExitGame));
}

// The event shop's decoration popup, shown while the stack does not hold it, is cancelled as its own button would.
TEST_F(BackKeyTest, TheEventsDecorationPopupOutsideTheStackIsCancelledAsByItsButton) {
  UIViewController::ShowView(ViewDB::LobbyEventChangeObject);
  RunSeconds(1);
  const Ref<UIView> popup = UIView::FindVisible(ViewDB::LobbyEventChangeObject);
  ASSERT_TRUE(popup);
  // Takes the popup off the stack but leaves it on screen, as the next line makes sure; a key that
  // asked only the stack would miss it.
  UIViewController::Instance()->Pop(popup);
  ASSERT_TRUE(Shown(ViewDB::LobbyEventChangeObject));
  Back();
  EXPECT_FALSE(Shown(ViewDB::LobbyEventChangeObject));
  EXPECT_FALSE(Shown(ViewDB::ExitGame));
}

// A guide's box takes the press as its OK: the next word, then the box goes, and only then may the key ask to quit.
TEST_F(BackKeyTest, AGuidesBoxTakesThePressAsItsOk) {
  const auto dialog = UIViewController::GetView<GuideDialog>(ViewDB::GuideDialog, true);
  ASSERT_TRUE(dialog);
  dialog->Show(std::vector<std::string>{"TUTORIAL_GoToLobby", "TUTORIAL_UnlockShopSale2"});
  RunSeconds(1);
  ASSERT_TRUE(GuideDialog::IsShown().Value());
  Back();
  EXPECT_TRUE(GuideDialog::IsShown().Value()) << "its second word";
  EXPECT_FALSE(Shown(ViewDB::ExitGame));
  Back();
  EXPECT_FALSE(GuideDialog::IsShown().Value());
  // The press that closes the box must not also reach the lobby behind it.
  EXPECT_FALSE(Shown(ViewDB::ExitGame));
}

TEST_F(BackKeyTest, OnTheBareLobbyItAsksToQuitAndASecondPressClosesTheQuestion) {
  Back();
  EXPECT_TRUE(Shown(ViewDB::ExitGame));
  Back();
  EXPECT_FALSE(Shown(ViewDB::ExitGame)) << "the stack holds the question, and takes the press";
  Back();
  EXPECT_TRUE(Shown(ViewDB::ExitGame)) << "asked again";
}

TEST_F(BackKeyTest, DuringAStoryDialogueTheKeyDoesNothing) {
  // The dialogue is started without waiting for its end, so it is still running when the key is
  // pressed.
  DialogueController::Instance()->StartDiaglogue(300, true).Forget();
  RunSeconds(1);
  ASSERT_TRUE(DialogueController::IsProgress());
  Back();
  EXPECT_FALSE(Shown(ViewDB::ExitGame));
  EXPECT_TRUE(DialogueController::IsProgress());
}

}  // namespace
