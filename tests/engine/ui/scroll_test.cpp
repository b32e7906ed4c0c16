/*
 * Exercises scroll views, paged scrolls and the virtual list with pulls, flicks, the wheel and
 * direct calls. OpenList builds the common scene and Scrolled() tells how far its content has
 * moved: 0 at the top, 1600 at the bottom of ten rows. The normalized position runs the other way,
 * from 1 at the top to 0. Pull leaves the finger down, so tests look at the held state first and
 * at coasting, springing back or page turning only after Release.
 */
#include "engine/ui/button.h"
#include "engine/ui/paged_scroll.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "support/ui_test.h"

namespace {

class ScrollTest : public UiTest {
 protected:
  /// A view 400 high over ten rows of 200.
  Ref<ScrollView> OpenList(const std::string& fields = {}, const std::string& inRow = {}) {
    // Ten rows of 200 under a view of 400 leave 1600 to scroll. The first argument adds attributes
    // to the ScrollView and the second puts markup into every row.
    OpenCanvas("<Object name='List' size='400'><ScrollView VerticalScrollbar='@Bar' " + fields + R"(/>
      <Object name="Content" anchor="top" pivot="top" stretch="x"><VerticalLayout/><ContentFitter Fit="Height"/>
        <Object name="Row$n" repeat="10" size="400 200">)" +
               inRow + R"(</Object></Object></Object>
      <Object name="Bar" at="300 0" size="40 400"><Scrollbar Direction="BottomToTop" Handle="@Thumb"/>
        <Object name="Thumb" stretch="both"><Image/></Object></Object>)");
    return Get<ScrollView>("List");
  }
  static float Scrolled() { return Get<Transform>("List/Content")->AnchoredPosition().y; }
};

TEST_F(ScrollTest, FollowsTheFingerThenCoastsToRest) {
  const Ref<ScrollView> list = OpenList();
  EXPECT_EQ(list->VerticalPosition(), 1);
  Pull({0, -100}, {30, 60});
  // 160 of the 1600 have been scrolled, a tenth.
  EXPECT_NEAR(list->VerticalPosition(), 0.9f, 0.001f);
  Release();
  RunSeconds(5);
  EXPECT_GT(Scrolled(), 400);
  int changes = 0;
  list->OnValueChanged.Add([&](Vector2) { ++changes; });
  RunSeconds(1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ScrollTest, EndsGiveAndSpringBackUnlessClamped) {
  OpenList();
  Pull({0, 150}, {0, -150});
  // The finger went 300 past the top, but the content follows by less and less, staying under 200.
  EXPECT_LT(Scrolled(), -60);
  EXPECT_GT(Scrolled(), -200);
  // The give depends on where the finger is, not on the moves that led there, so going back undoes
  // it exactly.
  MoveTo({0, 150});
  EXPECT_NEAR(Scrolled(), 0, 0.1f) << "the same point is under the finger again";
  MoveTo({0, -150});
  Release();
  RunSeconds(1.5);
  EXPECT_NEAR(Scrolled(), 0, 0.01f);

  OpenList("Ends='Clamped'");
  Pull({0, 150}, {0, -150});
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollTest, PositionScrollbarAndWheelAgree) {
  const Ref<ScrollView> list = OpenList();
  Get("Row10")->SetActive(false);
  list->SetVerticalPosition(0);
  // Without Row10 the content is 1800 high and the range 1400. Scrolling before the layout was
  // renewed would use the old 1600.
  EXPECT_EQ(AreaOf("Row9").y, -200) << "pending layout comes first";
  list->SetNormalizedPosition(list->PositionCentering(*Get<Transform>("Row4")));
  // Row4 lies from 600 to 800 below the top. Its middle at 700 comes to the middle of the view at
  // a scroll of 500.
  EXPECT_EQ(AreaOf("Row4").y, -100);

  RunScript("drag Thumb 420,0");
  EXPECT_NEAR(Scrolled(), 0, 0.1f);
  // The thumb is to the bar as the view is to the content: 400 * 400 / 1800 = 88.9, seen as 89.
  EXPECT_EQ(AreaOf("Thumb").height, 89);
  RunScript("wheel List -2");
  // A wheel turn taken by the list must not be read as a pinch too.
  EXPECT_EQ(Input::PinchScale(), 1);
  RunSeconds(1);
  EXPECT_NEAR(Scrolled(), 320, 0.1f);
}

TEST_F(ScrollTest, BringsARowWhollyIntoViewOnlyWhenItIsNot) {
  const Ref<ScrollView> list = OpenList();
  Get<Transform>("List/Content")->SetAnchoredPosition({0, 100});
  list->BringIntoView(*Get<Transform>("Row2"));
  EXPECT_EQ(Scrolled(), 100) << "a row already whole in the view leaves the list where it is";
  ScrollView::RevealInScrolls(*Get<Transform>("Row3"));
  // Row3 ends at 600, so 600 - 400 = 200 is the least scroll that shows it whole.
  EXPECT_EQ(Scrolled(), 200) << "a row half below the lower edge comes up just far enough";
  EXPECT_EQ(AreaOf("Row3").y, -200) << "its foot on the view's";
  list->BringIntoView(*Get<Transform>("Row1"));
  EXPECT_EQ(Scrolled(), 0) << "and one half above the upper edge comes down";
  Get<Transform>("List/Content")->SetAnchoredPosition({0, -150});
  list->BringIntoView(*Get<Transform>("Row10"));
  EXPECT_EQ(Scrolled(), 1600) << "from past the ends, too";
}

TEST_F(ScrollTest, NestedViewsShareDragsByDirection) {
  OpenList("Inertia='false'", R"(<PagedScroll/><Object name="Pages"><Object name="Page" repeat="3"/></Object>)");
  const Ref<PagedScroll> pages = Get<PagedScroll>("Row1");
  std::vector<int> selected;
  pages->OnSelectionChanged.Add([&](int index) { selected.push_back(index); });
  // Waiting before the release takes the speed out of a swipe, so only the distance counts; with
  // no wait it is a flick.
  const auto swipe = [&](float distance, int restFrames) {
    Pull({150, 100}, {150 - distance, 105}, 5);
    RunFrames(restFrames);
    Release();
    RunSeconds(1);
  };
  // 120 is under half of a 400 wide page and has no speed left, so no page turns; the same
  // distance as a flick turns to page 1. Then 250 is over half and turns to page 2, the last.
  swipe(120, 20);
  swipe(120, 0);
  swipe(250, 20);
  swipe(250, 0);
  EXPECT_EQ(selected, (std::vector{1, 2})) << "a flick or half a page turns, and the last page holds";
  EXPECT_NEAR(pages->SelectedPage()->Position().x, 540, 0.1f);
  EXPECT_EQ(Scrolled(), 0);

  // Starts on the same row, but mostly upwards, so the list takes the drag and the pages stay put.
  Pull({0, 50}, {5, 150});
  EXPECT_NEAR(Scrolled(), 100, 0.1f);
  EXPECT_NEAR(pages->HorizontalPosition(), 1, 0.001f);
}

// A source of one header of 40 and rows of 90. Cells come from TakeCell, which hands out one made
// from the given template, so header and row cells must not be mixed up.
struct Rows final : Component, IVirtualListSource {
  int GetNumberOfCells(VirtualList&) override { return Count; }
  float GetCellViewSize(VirtualList&, int index) override { return index == 0 ? 40 : 90; }
  Ref<ListCell> GetCellView(VirtualList& list, int index) override { return list.TakeCell(index == 0 ? Header : Row); }

  int Count = 1000;
  Ref<ListCell> Header, Row;
};

TEST_F(ScrollTest, VirtualListKeepsOnlyRowsInSightAndRecyclesByTemplate) {
  OpenCanvas(R"(<Object name="List" size="400"><VirtualList Spacing="10"/>
    <Object name="Header" active="false"><ListCell/></Object><Object name="Row" active="false"><ListCell/></Object></Object>)");
  const Ref<VirtualList> list = Get<VirtualList>("List");
  const Ref<Rows> rows = Get("List")->AddComponent<Rows>();
  rows->Header = Get<ListCell>("Header");
  rows->Row = Get<ListCell>("Row");
  list->SetSource(rows);
  RunFrames();
  // With 10 between them, rows start at 50, 150, 250 and 350; the next, at 450, is out of sight.
  // The header makes five.
  EXPECT_EQ(list->ActiveCells().size(), 5u);
  EXPECT_EQ(list->ScrollSize(), 40 + 999 * 100 - 400);
  // The end of a cell includes the spacing after it: 40 + 10 + 90 + 10.
  EXPECT_EQ(list->CellEnd(1), 150);

  const Tween jump = list->JumpTo(500, {.Seconds = 1, .ViewFraction = 0.5f, .CellFraction = 0.5f});
  RunSeconds(1.1);
  EXPECT_FALSE(jump);
  // Both fractions are a half, so the middle of the cell meets the middle of the view.
  EXPECT_NEAR(list->CellAt(500)->GetTransform().WorldRect().Center().y, 960, 0.1f);
  // The jump passed some 500 rows, so the cells left behind must have been used again.
  EXPECT_LE(list->Content().ChildCount(), 7);
  for (const Ref<ListCell>& cell : list->ActiveCells()) EXPECT_EQ(cell->Name(), list->CellAt(500)->Name());

  rows->Count = 2;
  list->ReloadKeepingPosition();
  // Two cells are shorter than the view, so the old position cannot be kept and the first cell
  // sits at the top edge, 200 above the middle at 960.
  EXPECT_NEAR(list->CellAt(0)->GetTransform().WorldRect().Max().y, 1160, 0.1f);
  rows->Count = 0;
  list->ReloadData(NAN);
  EXPECT_TRUE(list->ActiveCells().empty());
}

}  // namespace
