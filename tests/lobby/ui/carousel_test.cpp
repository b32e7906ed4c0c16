/*
 * Checks two widgets that move by themselves: a carousel that turns its pages on a timer, and a
 * list that scrolls on without end by moving entries from one end to the other. Both are built
 * from scene text and then driven by running frames or seconds. The carousel tests read its index
 * and the pages' refresh counts, while the ticker tests read the order of the entries and the
 * content's position. The numbers of frames follow from the sizes in the scene text, so a change
 * to a size or a step needs the counts worked out again.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/paged_scroll.h"
#include "lobby/ui/widgets/simple_scroll_rect.h"
#include "support/ui_test.h"

namespace {

/// A page that is available when the test says, and counts its refreshes.
struct TestPage final : SimpleScrollItem {
  // Makes the flag an attribute in the scene text, so a page can start out unavailable; tests also
  // flip it later through the field.
  void Describe(Fields& f) override { f("Available", Available); }
  void SetView() override { ++Shown; }
  bool IsAvailable() const override { return Available; }
  bool Available = true;
  int Shown = 0;
};

}  // namespace

// Lets the scene text create the page by its name.
REGISTER_COMPONENT(TestPage);

namespace {

class CarouselTest : public UiTest {
 protected:
  /// Three pages of which the middle one may not be turned to.
  Ref<SimpleScrollRect> OpenCarousel() {
    // The pages have the indexes 0, 1 and 2, with the unavailable one at 1. AssignElements='true'
    // lays them out from the start, so SetView refreshes a page at once.
    OpenCanvas(R"(<Object name='Carousel' size='400 200'><PagedScroll/>
        <SimpleScrollRect Scroll='@.' Pages='@Pages/A @Pages/B @Pages/C' Seconds='3' AssignElements='true'/>
        <Object name='Pages'>
          <Object name='A' size='400 200'><TestPage/></Object>
          <Object name='B' size='400 200'><TestPage Available='false'/></Object>
          <Object name='C' size='400 200'><TestPage/></Object></Object></Object>)");
    return Get<SimpleScrollRect>("Carousel");
  }
  static TestPage& Page(const char* name) { return *Get<TestPage>(std::string("Carousel/Pages/") + name); }
};

TEST_F(CarouselTest, TurnsAmongTheAvailablePagesOnlyAndRefreshesEach) {
  const auto carousel = OpenCarousel();
  carousel->SetView(0);
  EXPECT_EQ(Page("A").Shown, 1);
  // A turn takes three seconds: at 2.5 the first page still stands, at 3.5 the carousel has turned
  // once, and at 6.5 it has turned again.
  RunSeconds(2.5);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  RunSeconds(1);
  EXPECT_EQ(carousel->CurrentIndex(), 2) << "the unavailable page is passed over";
  EXPECT_EQ(Page("C").Shown, 1);
  EXPECT_EQ(Page("B").Shown, 0);
  EXPECT_EQ(Get<PagedScroll>("Carousel")->SelectedIndex(), 2);
  RunSeconds(3);
  EXPECT_EQ(carousel->CurrentIndex(), 0) << "and it wraps round";

  // An unavailable page can still be set directly; only the choice of the next page passes it
  // over. That choice is 0 here, not 2, although page 2 is the nearer one going forward.
  carousel->SetView(1);
  EXPECT_EQ(carousel->GetNextIndex(), 0) << "from an unavailable page the first available one comes next";
  Get<SceneObject>("Carousel")->SetActive(false);
  Get<SceneObject>("Carousel")->SetActive(true);
  // Four seconds is longer than a turn, so a turn left over from before the switch would have
  // shown by now.
  RunSeconds(4);
  EXPECT_EQ(carousel->CurrentIndex(), 1) << "leaving the screen cancels the turn";
}

// Pages are refreshed only once they are laid out; laying them out also brings back a scroll view that was switched
// off.
TEST_F(CarouselTest, APageIsRefreshedOnlyOnceThePagesAreLaidOut) {
  OpenCanvas(R"(<Object name='Carousel' size='400 200'><PagedScroll/>
      <SimpleScrollRect Scroll='@.' Pages='@Pages/A @Pages/B' AssignElements='false'/>
      <Object name='Pages'>
        <Object name='A' size='400 200'><TestPage/></Object>
        <Object name='B' size='400 200'><TestPage/></Object></Object></Object>)");
  const auto carousel = Get<SimpleScrollRect>("Carousel");
  carousel->SetView(1);
  // The index moves even before the layout; only the refresh is held back.
  EXPECT_EQ(carousel->CurrentIndex(), 1);
  EXPECT_EQ(Page("B").Shown, 0) << "not laid out yet";
  const auto scroll = Get<PagedScroll>("Carousel");
  scroll->SetEnabled(false);
  carousel->AssignElements();
  EXPECT_TRUE(scroll->IsEnabled());
  carousel->SetView(0);
  // At least one, since the test leaves open whether laying out the pages refreshes them too.
  EXPECT_GE(Page("A").Shown, 1);
}

TEST_F(CarouselTest, OneAvailablePageNeverTurnsAndNoneGivesNoNextPage) {
  const auto carousel = OpenCarousel();
  Page("C").Available = false;
  carousel->SetView(0);
  // Long enough for three turns, had there been another page to go to.
  RunSeconds(10);
  EXPECT_EQ(carousel->CurrentIndex(), 0);
  EXPECT_EQ(carousel->GetNextIndex(), 0);
  carousel->SetView(1);
  RunSeconds(10);
  EXPECT_EQ(carousel->CurrentIndex(), 1) << "nor does it leave an unavailable page for the one available";
  Page("A").Available = false;
  // With no page available the answer is -1, so a caller must check it before using it as an
  // index.
  EXPECT_EQ(carousel->GetNextIndex(), -1);
}

}  // namespace

namespace {

class TickerTest : public UiTest {
 protected:
  /// A view 200 high over `rows` rows of 100, each frame 10 further up.
  void OpenTicker(int rows) {
    // Inertia is off so that only the ticker's own step moves the content. The fitter makes the
    // content as high as its rows, and what exceeds the view's 200 is the overflow the ticker
    // works with.
    OpenCanvas(R"(<Object name='List' size='400 200'><ScrollView Inertia='false'/>
        <AutoScroll Scroll='@.' Direction='BottomToTop' Step='10'/>
        <Object name='Content' anchor='top' pivot='top' stretch='x'><VerticalLayout/><ContentFitter Fit='Height'/>
          <Object name='Row$n' repeat=')" +
               std::to_string(rows) + R"(' size='400 100'/></Object></Object>)");
  }
  static Transform& Content() { return *Get<Transform>("List/Content"); }
};

TEST_F(TickerTest, ALongListRunsOnByMovingItsFirstRowToTheEnd) {
  OpenTicker(5);
  RunFrames(1);
  const std::string first = Content().GetChild(0)->GetObject().Name();
  const float start = Content().AnchoredPosition().y;
  RunFrames(5);
  EXPECT_NEAR(Content().AnchoredPosition().y - start, 50, 0.1f);
  // Five rows are 500 high, 300 more than the view, so a row is moved once the content has gone
  // half of that, 150, after about fifteen frames. The content then drops by 100 to about 50 and
  // needs ten more frames for the next move, so after these twenty-odd frames exactly one row has
  // gone.
  RunFrames(15);
  EXPECT_EQ(Content().GetChild(4)->GetObject().Name(), first) << "half the overflow passed: the first row went last";
  EXPECT_LT(Content().AnchoredPosition().y, 150) << "and the list stepped back by one row";
}

// Each way round, the entry that leaves one end goes to the other: first to last when the list runs up or left, last
// to first when it runs down or right.
TEST_F(TickerTest, EachDirectionMovesTheEntryThatLeavesToTheOtherEnd) {
  // Running down or right, the list starts with nothing before its first entry, so the last one
  // has to come round within a single frame. Running left, nine entries of 100 over a view of 400
  // overflow by 500; half of that is 250, or 25 frames of 10, and one more frame passes it.
  const struct {
    const char* Direction;
    bool Vertical;
    int Frames;
    bool FirstLeaves;
  } cases[] = {
      {"TopToBottom", true, 1, false},
      {"LeftToRight", false, 1, false},
      {"RightToLeft", false, 26, true},
  };
  for (const auto& c : cases) {
    const std::string content =
        c.Vertical ? "anchor='top' pivot='top' stretch='x'><VerticalLayout/><ContentFitter Fit='Height'/>"
                   : "anchor='left' pivot='left' stretch='y'><HorizontalLayout/><ContentFitter Fit='Width'/>";
    const std::string row = c.Vertical ? "400 100" : "100 200";
    OpenCanvas(std::string("<Object name='List' size='400 200'><ScrollView Inertia='false'/><AutoScroll Scroll='@.' "
                           "Direction='") +
               c.Direction + "' Step='10'/><Object name='Content' " + content + "<Object name='Row$n' repeat='" +
               (c.Vertical ? "5" : "9") + "' size='" + row + "'/></Object></Object>");
    RunFrames(1);
    const int last = Content().ChildCount() - 1;
    const std::string first = Content().GetChild(0)->GetObject().Name();
    const std::string final = Content().GetChild(last)->GetObject().Name();
    RunFrames(c.Frames);
    if (c.FirstLeaves) {
      EXPECT_EQ(Content().GetChild(last)->GetObject().Name(), first) << c.Direction;
    } else {
      EXPECT_EQ(Content().GetChild(0)->GetObject().Name(), final) << c.Direction;
    }
    // The next case uses the same object names, so the old list must be gone before they are
    // looked up again.
    Get<SceneObject>("List")->Destroy();
    RunFrames(1);
  }
}

// A hidden entry takes no room, so it goes along with the shown one after it: the list steps back by one shown entry.
TEST_F(TickerTest, AHiddenEntryAtTheLeavingEndGoesAlongWithTheNextShownOne) {
  OpenCanvas(R"(<Object name='List' size='400 200'><ScrollView Inertia='false'/>
      <AutoScroll Scroll='@.' Direction='RightToLeft' Step='10'/>
      <Object name='Content' anchor='left' pivot='left' stretch='y'><HorizontalLayout/><ContentFitter Fit='Width'/>
        <Object name='Hidden' size='100 200' active='false'/><Object name='Row$n' repeat='9' size='100 200'/></Object>
      </Object>)");
  // Runs until the hidden entry leaves the front; the limit ends the loop should that never
  // happen.
  for (int frame = 0; frame < 60 && Content().GetChild(0)->GetObject().Name() == "Hidden"; ++frame) RunFrames(1);
  const int last = Content().ChildCount() - 1;
  EXPECT_EQ(Content().GetChild(last)->GetObject().Name(), "Row1");
  EXPECT_EQ(Content().GetChild(last - 1)->GetObject().Name(), "Hidden");
  EXPECT_EQ(Content().GetChild(0)->GetObject().Name(), "Row2");
}

// The gap between entries counts in the step back, and a grid moves a whole row of its columns at once.
TEST_F(TickerTest, AGapCountsInTheStepBackAndAGridMovesAWholeRow) {
  // Both layouts come to the same height: five rows of 100 and four gaps of 20 make 580, which is
  // 380 more than the view. The grid gets there with ten entries in two columns, so two entries
  // leave together.
  const struct {
    const char* Layout;
    int Entries;
    const char* Size;
    int Moved;
  } cases[] = {
      {"<VerticalLayout Spacing='20'/>", 5, "400 100", 1},
      {"<GridLayout CellSize='200 100' Spacing='0 20' Columns='2'/>", 10, "200 100", 2},
  };
  for (const auto& c : cases) {
    OpenCanvas(std::string(R"(<Object name='List' size='400 200'><ScrollView Inertia='false'/>
        <AutoScroll Scroll='@.' Direction='BottomToTop' Step='10'/>
        <Object name='Content' anchor='top' pivot='top' stretch='x'>)") +
               c.Layout + "<ContentFitter Fit='Height'/><Object name='Row$n' repeat='" + std::to_string(c.Entries) +
               "' size='" + c.Size + "'/></Object></Object>");
    RunFrames(1);
    const std::string first = Content().GetChild(0)->GetObject().Name();
    const std::string second = Content().GetChild(1)->GetObject().Name();
    // Goes one frame at a time to stop on the very frame of the move, because the position checked
    // below holds only then; a frame later it would be 10 further.
    for (int frame = 0; frame < 40 && Content().GetChild(0)->GetObject().Name() == first; ++frame) RunFrames(1);
    // Five rows of 100 with gaps of 20 over a view of 200: half the overflow is 190, a row and its gap 120.
    EXPECT_NEAR(Content().AnchoredPosition().y, 70, 0.5f) << c.Layout;
    const int last = Content().ChildCount() - 1;
    // The moved entries keep their order at the end: of ten in the grid, the first lands at index
    // 8 and the second at 9.
    EXPECT_EQ(Content().GetChild(last - c.Moved + 1)->GetObject().Name(), first) << c.Layout;
    // The second entry comes to the front only where one entry moved; in the grid it has gone
    // along with the first.
    EXPECT_EQ(Content().GetChild(0)->GetObject().Name() == second, c.Moved == 1) << c.Layout;
    Get<SceneObject>("List")->Destroy();
    RunFrames(1);
  }
}

TEST_F(TickerTest, AListNoLongerThanTheViewAndOneRowStandsStill) {
  // Three rows of 100 exceed the view by just one row. Moving a row at half the overflow, 50,
  // would step the content back to -50 and leave a gap, so such a list must not move at all.
  OpenTicker(3);
  RunFrames(1);
  const float start = Content().AnchoredPosition().y;
  RunFrames(30);
  EXPECT_EQ(Content().AnchoredPosition().y, start);
}

}  // namespace
