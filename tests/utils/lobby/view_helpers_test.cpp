/*
 * Builds small canvases from markup, runs time or pointer input on them and checks the lobby's
 * view helpers by what they leave behind: positions, alpha, active flags and sizes. Most expected
 * numbers follow from the sizes in the markup. Timed effects are usually checked once shortly
 * before their end and once after it, so both too early and too late would show.
 */
#include <optional>

#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "lobby/utils/view_behaviours.h"
#include "platform/bitmap.h"
#include "support/ui_test.h"
#include "utils/lobby/image_tool.h"
#include "utils/lobby/list_companions.h"
#include "utils/lobby/tween_group.h"
#include "utils/lobby/virtual_scroller_cell_data_set.h"

namespace {

using ViewHelpersTest = UiTest;

// Rows are 3 wide. "a" and "b" fill the first, "c" does not fit and opens the second, and the
// first is padded to three cells, leaving an empty one at index 2. A row filled through Add is
// then full, so GetLastOrAdd goes back to the row of "c", which still has room.
TEST(VirtualScrollerCellDataSetTest, PadsARowByCountWhenTheNextCellIsTooWide) {
  VirtualScrollerCellDataSet<std::optional<char>> set(3);
  set.SetLastOrAdd('a', 1);
  set.SetLastOrAdd('b', 2);
  set.SetLastOrAdd('c', 2);
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set[0].FindIndex([](auto cell) { return !cell; }), 2);
  EXPECT_EQ(set[1][0], 'c');
  auto& full = set.Add();
  for (int i = 0; i < 3; ++i) full.Add('x', 1);
  EXPECT_EQ(&set.GetLastOrAdd(), &set[1]);
}

// Ten rows of 100 in a view of 200 leave 800 to scroll. No cell views are given, as the companions
// need just the sizes.
struct TenRows final : Component, IVirtualListSource {
  int GetNumberOfCells(VirtualList&) override { return 10; }
  float GetCellViewSize(VirtualList&, int) override { return 100; }
  Ref<ListCell> GetCellView(VirtualList&, int) override { return nullptr; }
};

TEST_F(ViewHelpersTest, CompanionsFollowTheList) {
  OpenCanvas(R"(<Object name="List" size="200"><VirtualList/></Object>
    <Object name="Bar"><Slider/><EnhancedScrollbar Images="@Thumb" AutoHide="true"/>
      <Object name="Thumb"><Image Color="#ffffff80"/></Object></Object>
    <Object name="ToTop"><EnhancedScrollActiveObject Scroller="@List" ChangeValue="0.5" IsActive="true"/></Object>)");
  const Ref<VirtualList> list = Get<VirtualList>("List");
  // The scrollbar is tied to the list before the list has a source, an order it has to accept.
  Get<EnhancedScrollbar>("Bar")->Init(list);
  EXPECT_TRUE(Get("ToTop")->IsActiveSelf()) << "nothing to scroll yet";
  list->SetSource(Get("List")->AddComponent<TenRows>());
  RunSeconds(1.6);
  EXPECT_FALSE(Get("ToTop")->IsActiveSelf() || Get("Thumb")->IsActiveSelf());

  // Row 6 starts at 600, and 600 of 800 is the 0.75 read below. That is past the ChangeValue of
  // 0.5, so the button to the top appears. The thumb is still at its full alpha 0.9 s after the
  // jump ends and part way through its fade at 1.2 s.
  list->JumpTo(6, {.Seconds = 2, .Easing = Ease::Linear});
  RunSeconds(2.9);
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->Value(), 0.75f);
  EXPECT_TRUE(Get("ToTop")->IsActiveSelf());
  EXPECT_NEAR(Get<Image>("Thumb")->Alpha(), 0.5f, 0.01f);
  RunSeconds(0.3);
  EXPECT_LT(Get<Image>("Thumb")->Alpha(), 0.4f);
  EXPECT_GT(Get<Image>("Thumb")->Alpha(), 0.1f) << "half a second to fade";
  // Disabled in the middle of the fade, the bar gives the thumb its own alpha of 0.5 back, so it
  // does not return half faded.
  Get("Bar")->SetActive(false);
  RunSeconds(1);
  EXPECT_NEAR(Get<Image>("Thumb")->Alpha(), 0.5f, 0.01f);
}

TEST_F(ViewHelpersTest, ScrollbarReadsAPlainScrollViewFromItsTop) {
  OpenCanvas(R"(<Object name="List" size="200"><ScrollView/>
      <Object name="Rows" anchor="top" pivot="top" size="200 1000"/></Object>
    <Object name="Bar"><Slider/><EnhancedScrollbar/></Object>)");
  Get<EnhancedScrollbar>("Bar")->Init(Get<ScrollView>("List"));
  Get<ScrollView>("List")->SetVerticalPosition(0.25f);
  RunFrames(2);
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->Value(), 0.75f) << "a quarter up from the bottom is three quarters down";
}

// A tap on an arrow pages once; an arrow that can be held keeps paging in the hold's beat, and the plain one does not.
TEST_F(ViewHelpersTest, ScrollArrowsPageOnceATapAndKeepPagingWhileHeld) {
  OpenCanvas(R"(<Object name="List" size="200"><ScrollView/>
      <Object name="Rows" anchor="top" pivot="top" size="200 3200"/>
      <ScrollMoreArrows Scroll="@." Up="@Up" Down="@Down"/>
      <Object name="Up" anchor="top" at="0 -30" size="40" active="false"><Image/><Button/></Object>
      <Object name="Down" anchor="bottom" at="0 30" size="40" active="false"><Image/><Button/><PressedButton/></Object></Object>)");
  const auto list = Get<ScrollView>("List");
  RunFrames(2);
  // A page is three quarters of the 200 high view, 150 of the 3000 that can scroll, or 0.05.
  // Position 1 is the top, so Down subtracts.
  const float page = 0.75f * 200 / 3000;
  const auto hold = [](std::string_view arrow, double seconds) {
    Press(AreaOf(arrow).Center());
    RunSeconds(seconds);
    Release();
    RunFrames(2);
  };
  hold("Down", 0.1);
  EXPECT_NEAR(list->VerticalPosition(), 1 - page, 1e-4f);
  hold("Down", 1);
  EXPECT_NEAR(list->VerticalPosition(), 1 - 4 * page, 1e-4f) << "at the press, then at 0.5 s and 0.8 s";
  hold("Up", 0.6);
  EXPECT_NEAR(list->VerticalPosition(), 1 - 3 * page, 1e-4f) << "a plain arrow acts once, at the release";
}

TEST_F(ViewHelpersTest, LoopingStripWrapsItsCopies) {
  OpenCanvas(R"(<Object name="Cell" size="100" active="false"><Image/></Object>
    <Object name="Strip"><LoopScrollView ItemRender="@Cell"/></Object>)");
  // The copies stand 110 apart, so five of them span 550. Moved by -150, the first would be at
  // -260 and comes back on the other side at 290; the rest keep their spacing. The children keep
  // their order, which is why 290 is listed first.
  Pull({}, {-150, 40});
  std::vector<float> places;
  for (const Ref<Transform>& copy : Get<Transform>("Strip")->Children())
    places.push_back(std::round(copy->AnchoredPosition().x));
  EXPECT_EQ(places, (std::vector<float>{290, -150, -40, 70, 180}));
}

TEST_F(ViewHelpersTest, TweenGroupSkipsInactiveAndExceptedGraphics) {
  OpenCanvas(R"(<TweenGroup SetAutomatically="true" Excepts="@Kept"/>
    <Object name="Faded"><Image/></Object><Object name="Off" active="false"><Image/></Object>
    <Object name="Kept"><Image/><TweenGroup SetAutomatically="true"/></Object>)");
  // One tween is for Faded. Off is inactive, and Kept is excepted although it has a group of its
  // own.
  EXPECT_EQ(Get<TweenGroup>("Canvas")->DOFade(0, 0.1f).size(), 1u);
  RunSeconds(0.2);
  EXPECT_EQ(Get<Image>("Faded")->Alpha(), 0);
  // At once, by the same rule.
  Get<TweenGroup>("Canvas")->Fade(0.3f);
  EXPECT_FLOAT_EQ(Get<Image>("Faded")->Alpha(), 0.3f);
  EXPECT_EQ(Get<Image>("Off")->Alpha(), 1);
  EXPECT_EQ(Get<Image>("Kept")->Alpha(), 1);
}

TEST_F(ViewHelpersTest, FitInParentShrinksOnlyWhatIsTooTall) {
  OpenCanvas(R"(<Object size="400 200"><Object name="Icon" at="9 9"><Image/></Object></Object>)");
  // 150 by 300 is scaled by 200 / 300 to fit the parent's height, giving 100 by 200. The offset of
  // 9 in the markup is gone and the icon is centred.
  ImageTool::FitInParent(Get<Image>("Icon"), Sprite::FromBitmap(Bitmap(150, 300)));
  RunFrames(2);
  EXPECT_EQ(AreaOf("Icon"), (Rect{-50, -100, 100, 200}));
  // 80 by 100 already fits and keeps its size. The sprite's pivot at the bottom centre is taken
  // over, so the picture starts at height 0.
  ImageTool::FitInParent(Get<Image>("Icon"), Sprite::FromBitmap(Bitmap(80, 100), "small", {0.5f, 0}));
  RunFrames(2);
  EXPECT_EQ(AreaOf("Icon"), (Rect{-40, 0, 80, 100}));
}

TEST_F(ViewHelpersTest, AutoHideEffectEndsWithItsParticlesUnlessTheyLoop) {
  OpenCanvas(R"(<Object name="Once"><ParticleSystem Duration="0.5"/><AutoHideEffect/></Object>
    <Object name="Loop"><ParticleSystem Duration="0.5" Looping="true"/><AutoHideEffect/></Object>)");
  // Played twice, since an effect that is switched on again must measure its time afresh. The
  // looping one has run 1.2 s by the end, more than twice its duration.
  for (int play = 0; play < 2; ++play) {
    Get("Once")->SetActive(true);
    RunSeconds(0.4);
    EXPECT_TRUE(Get("Once")->IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(Get("Once")->IsActiveSelf());
  }
  EXPECT_TRUE(Get("Loop")->IsActiveSelf());
}

// Without particles the effect's animator tells its end, once its state has played through; with neither it ends at
// once.
TEST_F(ViewHelpersTest, AutoHideEffectEndsWithItsAnimatorOrAtOnce) {
  AddFile("pop.clips.xml", R"xml(<Clips><Clip name="pop" length=".5"><Track alpha="1; 0"/></Clip></Clips>)xml");
  OpenCanvas(R"(<Object name="Pop"><Image/><Animator Clips="pop"/><AutoHideEffect/></Object>
    <Object name="Bare"><AutoHideEffect/></Object>)");
  RunFrames(2);
  EXPECT_FALSE(Get("Bare")->IsActiveSelf());
  RunSeconds(0.4);
  EXPECT_TRUE(Get("Pop")->IsActiveSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(Get("Pop")->IsActiveSelf());
}

// The purchase confetti is handed out by the engine's pool: it must come back to it whole, not be lost or destroyed.
TEST_F(ViewHelpersTest, APurchasesConfettiGoesBackToThePoolOnceItHasFallen) {
  OpenCanvas(R"(<Object name="Layer" stretch="both"/>)");
  SceneObject& confetti = *Resources::Get("Effect/FX_Paperconfetti");
  // Taken from the pool and not instantiated directly, since the point is where the object goes
  // afterwards.
  const Ref<SceneObject> first = ObjectPool::Spawn(confetti, Get<Transform>("Layer"));
  RunSeconds(3);
  EXPECT_TRUE(first->IsActiveSelf()) << "still falling";
  RunSeconds(0.6);
  // A destroyed object would fail here, before the next line uses it.
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(ObjectPool::Spawn(confetti, Get<Transform>("Layer")), first) << "the next purchase reuses it";
}

// While a screen that wants one finger is up, a second finger is not taken; as it goes, multi-touch comes back.
TEST_F(ViewHelpersTest, AOneFingerScreenTurnsMultiTouchOffWhileItIsUp) {
  OpenCanvas(R"(<Object name="Board" active="false"><MultiTouchDisabled/></Object>)");
  // Without this starting state the last check would not show that the setting was put back.
  ASSERT_TRUE(Input::IsMultiTouchEnabled());
  Get("Board")->SetActive(true);
  EXPECT_FALSE(Input::IsMultiTouchEnabled());
  Get("Board")->SetActive(false);
  EXPECT_TRUE(Input::IsMultiTouchEnabled());
}

// A pop stops what ran on the transform where it stood, then grows to its size or shrinks away.
TEST_F(ViewHelpersTest, AScalePopStopsWhatRanAndGrowsOrShrinks) {
  OpenCanvas(R"(<Object name="Badge" size="40"><Image/></Object>)");
  Transform& badge = *Get<Transform>("Badge");
  // A slow grow towards 3 over ten seconds, still running when the pop begins. If it went on, the
  // two would both write the scale and it could rise above the value noted before.
  Tween::Scale(&badge, 3, 10);
  RunSeconds(0.5);
  const float before = badge.LocalScale().x;
  TweenTool::ScaleOnOff(badge, false, 0.2f);
  RunFrames(1);
  EXPECT_LE(badge.LocalScale().x, before) << "the long grow was stopped";
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(badge.LocalScale().x, 0);
  // The last argument is the size to grow to, so it need not be 1.
  TweenTool::ScaleOnOff(badge, true, 0.2f, 1.5f);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(badge.LocalScale().x, 1.5f);
}

TEST_F(ViewHelpersTest, SpriteAtlasLibraryAnswersByNameAndNothingWithoutAnAtlas) {
  AddFile("art/t/sprites.xml", "<Sprites><Atlas Name='Icons' Folders='t'/></Sprites>");
  AddFile("art/t/star.svg", "<svg viewBox='0 0 10 10'/>");
  SpriteAtlasLibrary library(SpriteAtlas::Find("Icons"));
  // Asked twice, so that a hit and a miss give the same answer when repeated.
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(library.GetSprite("star").ShortName(), "star");
    EXPECT_FALSE(library.GetSprite("moon"));
  }
  // An empty atlas gives an empty sprite, as an unknown name does.
  EXPECT_FALSE(SpriteAtlasLibrary(SpriteAtlas()).GetSprite("star"));
}

}  // namespace
