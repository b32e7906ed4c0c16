/*
 * Drives a tutorial bubble and an on-screen keeper through small scenes written as markup, then
 * reads back labels, sprites, positions and active flags. The bubble tests go through SetState,
 * which shows the bubble, and then OnHided directly or Hide with its animation, which put it away.
 * The last test places elements across the screen's edges and lets frames run, since
 * Screen_Text_In corrects positions over time.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/ui/tutorial_bubble.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "engine/animation/animator.h"
#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "support/engine_test.h"

namespace {

class TutorialBubbleTest : public EngineTest {};

TEST_F(TutorialBubbleTest, ShowsItsTextAtTheStepsPlaceAndKeepsOldTextAndFaceOnBadInput) {
  // The bubble starts inactive, so the active flag checked after SetState can only come from that
  // call. BubbleExpression lists two sprites parted by a space: index 0 is lobby_map/props/star
  // and index 1 is icons/gift.
  OpenScene(R"(<Scene><Object name='Ui'><Canvas/>
    <Object name='Bubble' size='300 200' active='false'>
      <Bubble_Tutorial Text='@Label' BubbleImgae='@Face' BubbleExpression='lobby_map/props/star icons/gift'/>
      <Object name='Label'><Text/></Object><Object name='Face'><Image/></Object></Object></Object></Scene>)");
  const Ref<Bubble_Tutorial> bubble = Get<Bubble_Tutorial>("Bubble");
  const Ref<Text> label = Get<Text>("Label");
  label->SetText("before");

  State_Tutorial_Bubble state;
  state.AnchoredPosition = {40, -80};
  bubble->SetState(state, "", false);
  EXPECT_TRUE(bubble->GetObject().IsActiveSelf());
  EXPECT_EQ(label->GetText(), "before") << "an empty key keeps the text";
  EXPECT_NE(bubble->GetTransform().AnchoredPosition(), state.AnchoredPosition) << "not anchored";
  // The same state with the last argument true: only now is AnchoredPosition, here (40, -80),
  // applied to the transform.
  bubble->SetState(state, "", true);
  EXPECT_EQ(bubble->GetTransform().AnchoredPosition(), state.AnchoredPosition);

  bubble->SetExpression(1);
  const Sprite face = Get<Image>("Face")->GetSprite();
  EXPECT_EQ(face, Sprite::Get("icons/gift")) << "the second face";
  // With two faces the valid indexes are 0 and 1, so 2 is the first one past the end and -1 the
  // first one before the start. Both must leave the sprite captured above in place.
  bubble->SetExpression(2);
  bubble->SetExpression(-1);
  EXPECT_EQ(Get<Image>("Face")->GetSprite(), face) << "an index past the faces changes nothing";

  bubble->OnHided();
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf());
}

// A line's key becomes its text, the bubble fades in with it, and its hiding puts it away once played.
TEST_F(TutorialBubbleTest, ALineShowsWithItsFadeAndTheBubbleGoesWhenItsHidingHasPlayed) {
  OpenScene(R"(<Scene><Object name='Ui'><Canvas/>
    <Object name='Bubble' size='300 200' active='false'><CanvasGroup/><Animator Clips='cooking/tutorials/bubble'/>
      <Bubble_Tutorial Text='@Label'/><Object name='Label'><Text/></Object></Object></Object></Scene>)");
  const Ref<Bubble_Tutorial> bubble = Get<Bubble_Tutorial>("Bubble");
  const Ref<Animator> animator = bubble->GetComponent<Animator>();
  bubble->SetState({}, "Cook/Common/Ok", false);
  // Find gives something that may be empty, and the next line dereferences it, so a missing key
  // has to end the test here.
  ASSERT_TRUE(Localization::Find("Cook/Common/Ok"));
  EXPECT_EQ(Get<Text>("Label")->GetText(), *Localization::Find("Cook/Common/Ok"));
  EXPECT_TRUE(animator->IsInState("show"));
  RunFrames(30);
  EXPECT_TRUE(bubble->GetObject().IsActiveSelf());
  bubble->Hide();
  EXPECT_TRUE(animator->IsInState("hide"));
  // Hide only starts the animation; the object is switched off by an event in that clip, so frames
  // must run before the flag is read.
  RunFrames(3);
  EXPECT_FALSE(bubble->GetObject().IsActiveSelf()) << "the hiding's event put it away";
}

TEST_F(TutorialBubbleTest, SlidesAnElementBackOntoTheScreenAndLeavesOneWiderThanTheScreenAlone) {
  OpenScene(R"(<Scene><Object name='Ui'><Canvas/>
    <Object name='Off' size='200 50'><Screen_Text_In Speed='600'/></Object>
    <Object name='Wide' size='4000 50'><Screen_Text_In/></Object></Object></Scene>)");
  Transform& off = *Get<Transform>("Off");
  Transform& wide = *Get<Transform>("Wide");
  RunFrames(1);
  // Half the element past the left edge of the screen.
  off.SetPosition(Canvas::ScreenToWorld(off, {0, 500}));
  // Both starting points are read after the element is placed and before another frame runs, so
  // any later difference is the component's own correction.
  const float startX = off.Position().x;
  const float wideX = wide.Position().x;
  RunFrames(30);
  EXPECT_GT(off.Position().x, startX) << "pushed right, back on the screen";
  // At 4000 wide the element overhangs both edges, and the two equal pushes cancel out. Correcting
  // one side alone would make it drift or jitter.
  EXPECT_FLOAT_EQ(wide.Position().x, wideX) << "pushed right and left in the same frame";

  // Kept in vertically too, when asked: past the bottom it is pushed up, past the top down.
  off.GetComponent<Screen_Text_In>()->Y = true;
  off.SetPosition(Canvas::ScreenToWorld(off, {270, 0}));
  const float lowY = off.Position().y;
  RunFrames(30);
  EXPECT_GT(off.Position().y, lowY);
  // Screen y grows upward: 0 was the bottom edge above, and Screen::Height() is the top, so the
  // correction here must lower y.
  off.SetPosition(Canvas::ScreenToWorld(off, {270, static_cast<float>(Screen::Height())}));
  const float highY = off.Position().y;
  RunFrames(30);
  EXPECT_LT(off.Position().y, highY);
}

}  // namespace
