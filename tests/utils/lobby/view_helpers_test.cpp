#include <optional>

#include "engine/render/image.h"
#include "platform/bitmap.h"
#include "support/ui_test.h"
#include "utils/lobby/image_tool.h"
#include "utils/lobby/tween_group.h"
#include "utils/lobby/virtual_scroller_cell_data_set.h"

namespace {

using ViewHelpersTest = UiTest;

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

TEST_F(ViewHelpersTest, LoopingStripWrapsItsCopies) {
  OpenCanvas(R"(<Object name="Cell" size="100" active="false"><Image/></Object>
    <Object name="Strip"><LoopScrollView ItemRender="@Cell"/></Object>)");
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
  EXPECT_EQ(Get<TweenGroup>("Canvas")->DOFade(0, 0.1f).size(), 1u);
  RunSeconds(0.2);
  EXPECT_EQ(Get<Image>("Faded")->Alpha(), 0);
}

TEST_F(ViewHelpersTest, FitInParentShrinksOnlyWhatIsTooTall) {
  OpenCanvas(R"(<Object size="400 200"><Object name="Icon" at="9 9"><Image/></Object></Object>)");
  ImageTool::FitInParent(Get<Image>("Icon"), Sprite::FromBitmap(Bitmap(150, 300)));
  RunFrames(2);
  EXPECT_EQ(AreaOf("Icon"), (Rect{-50, -100, 100, 200}));
  ImageTool::FitInParent(Get<Image>("Icon"), Sprite::FromBitmap(Bitmap(80, 100), "small", {0.5f, 0}));
  RunFrames(2);
  EXPECT_EQ(AreaOf("Icon"), (Rect{-40, 0, 80, 100}));
}

TEST_F(ViewHelpersTest, AutoHideEffectEndsWithItsParticlesUnlessTheyLoop) {
  OpenCanvas(R"(<Object name="Once"><ParticleSystem Duration="0.5"/><AutoHideEffect/></Object>
    <Object name="Loop"><ParticleSystem Duration="0.5" Looping="true"/><AutoHideEffect/></Object>)");
  for (int play = 0; play < 2; ++play) {
    Get("Once")->SetActive(true);
    RunSeconds(0.4);
    EXPECT_TRUE(Get("Once")->IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(Get("Once")->IsActiveSelf());
  }
  EXPECT_TRUE(Get("Loop")->IsActiveSelf());
}

}  // namespace
