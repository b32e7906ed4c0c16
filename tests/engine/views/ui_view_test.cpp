/*
 * Follows one view, the Shop, through showing and hiding by calls, by buttons and by its own
 * listeners. The fixture logs its four events as words, so a single string proves both their order
 * and their number. An instant change raises its started and finished events within the call,
 * while an animated one needs frames before it finishes.
 */
#include "engine/views/ui_view.h"

#include "engine/render/canvas.h"
#include "support/ui_test.h"

namespace {

class ViewTest : public UiTest {
 protected:
  ViewTest() {
    // Dim covers the canvas and its button, which names no action, closes the view. The Panel in
    // front blocks presses, so only taps beside it get through to Dim.
    OpenCanvas(R"(
      <Object name="Open" size="100" at="0 -800"><Image/><ViewButton Action="Show" View="Shop"/></Object>
      <Object name="Shop" stretch="both"><UIView Start="Hide"/>
        <Object name="Dim" stretch="both"><Image/><ViewMotion Kind="Fade"/><ViewButton/></Object>
        <Object name="Panel" size="500" at="0 40"><Image/><ViewMotion Kind="Pop" HideKind="SlideLeft"/><PressBlocker/></Object>
      </Object>)");
    _view = Get<UIView>("Shop");
    _view->OnShowStarted.Add([this] { _log += "show "; });
    _view->OnShowFinished.Add([this] { _log += "shown "; });
    _view->OnHideStarted.Add([this] { _log += "hide "; });
    _view->OnHideFinished.Add([this] { _log += "hidden "; });
  }

  Ref<UIView> _view;
  std::string _log;
};

TEST_F(ViewTest, InstantChangesRaiseEveryEventOnce) {
  EXPECT_FALSE(_view->IsActiveSelf());
  // The view starts hidden, so this changes nothing and raises nothing; neither does the second
  // Show below.
  _view->Hide(true);
  _view->Show(true);
  _view->Show(true);
  EXPECT_EQ(UIView::FindVisible("Shop"), _view);
  _view->Hide(true);
  EXPECT_EQ(_log, "show shown hide hidden ");
  EXPECT_TRUE(UIView::VisibleViews().empty());
}

TEST_F(ViewTest, ButtonsOpenAndCloseItButThePanelDoesNot) {
  RunScript("tap Open");
  EXPECT_TRUE(_view->IsShowing());
  // The panel is 500 wide at rest, so it is still popping up.
  EXPECT_LT(AreaOf("Panel").width, 450);
  RunScript("tap Panel");
  EXPECT_TRUE(_view->IsVisible());
  // The panel reaches only 290 above the middle, so this tap lands on Dim.
  Tap({0, 800});
  // A view leaves the visible list and stops taking presses as soon as it begins to hide, not when
  // it has gone.
  EXPECT_TRUE(_view->IsHiding() && UIView::VisibleViews().empty());
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*Get<Transform>("Dim")));
  RunSeconds(0.3);
  EXPECT_EQ(_log, "show shown hide hidden ");
  EXPECT_FALSE(_view->IsActiveSelf());
}

TEST_F(ViewTest, InterruptedMotionsLeaveThePiecesAtRest) {
  for (int i = 0; i < 3; ++i) {
    i % 2 ? _view->Hide() : _view->Show();
    RunFrames(4);
  }
  // The first two motions were each cut off after four frames and raise no finished event. Killing
  // the third must still finish it, with the pieces at rest: the panel centred at (0, 40) and Dim
  // fully opaque.
  Tween::KillAll();
  EXPECT_EQ(_log, "show hide show shown ");
  EXPECT_EQ(AreaOf("Panel"), (Rect{-250, -210, 500, 500}));
  EXPECT_EQ(CanvasGroup::AlphaOf(*Get<Transform>("Dim")), 1);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*Get<Transform>("Dim")));
}

TEST_F(ViewTest, AListenerMayTurnItBackOrDestroyIt) {
  // The fixture's listener was added first, so "show" is logged before this one turns the view
  // back.
  const ListenerToken refusal = _view->OnShowStarted.Add([this] { _view->Hide(true); });
  _view->Show();
  RunSeconds(1);
  EXPECT_EQ(_log, "show hide hidden ");

  _view->OnShowStarted.Remove(refusal);
  // The view is gone in the middle of its own event; it must not linger in the lists of visible or
  // moving views.
  _view->OnShowStarted.Add([this] { _view->GetObject().DestroyNow(); });
  _view->Show();
  RunFrames(2);
  EXPECT_TRUE(UIView::VisibleViews().empty() && !UIView::IsAnyMoving());
}

TEST_F(ViewTest, ANewViewStaysUnseenUntilItsStartBehaviourRuns) {
  const auto view = Spawn("<Object><UIView/><ViewMotion/></Object>", Get<Transform>("Canvas"))->GetComponent<UIView>();
  view->SetStartBehaviour(ViewStart::PlayShowAnimation);
  // No frame has run since the view was spawned. It must be transparent already, or it would flash
  // up before its animation.
  EXPECT_EQ(CanvasGroup::AlphaOf(view->GetTransform()), 0);
  RunSeconds(0.5);
  EXPECT_TRUE(view->IsVisible());
  EXPECT_EQ(CanvasGroup::AlphaOf(view->GetTransform()), 1);
  // Switching the object off directly, without Hide, must take it off the visible list too.
  view->SetActive(false);
  EXPECT_TRUE(view->IsHidden() && UIView::VisibleViews().empty());
}

}  // namespace
