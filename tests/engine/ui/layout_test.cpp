/*
 * Checks where layout groups put their children and when they do so. Markup builds a group, a
 * frame or an explicit flush lets the layout settle, and AreaOf gives the resulting rectangles as
 * left, bottom, width and height from the middle of the canvas. The later tests change a text, a
 * width, a spacing or an active flag and check what is laid out again, and that nothing is when
 * nothing changed.
 */
#include "engine/render/text.h"
#include "engine/ui/layout_group.h"
#include "support/ui_test.h"

namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
  // First and Last are the areas expected for C1 and C3. The box spans -300 to 300 and -200 to
  // 200. With a spacing of 10, three children of 100 take 320 and start at -160. In the reversed
  // case C1 ends 3 short of the right edge and 4 above the bottom. With two rows the grid fills
  // column by column, so C3 heads the second column at x = 0.
  struct Case {
    std::string Group;
    Rect First, Last;
  };
  const Case cases[] = {
      {"<HorizontalLayout Spacing='10'/>", {-160, -25, 100, 50}, {60, -25, 100, 50}},
      {"<HorizontalLayout Align='BottomRight' Padding='1 2 3 4' Reverse='true'/>",
       {197, -196, 100, 50},
       {-3, -196, 100, 50}},
      {"<HorizontalLayout ExpandWidth='true'/>", {-250, -25, 100, 50}, {150, -25, 100, 50}},
      {"<VerticalLayout Align='Top' Padding='20' ControlWidth='true' ExpandWidth='true'/>",
       {-280, 130, 560, 50},
       {-280, 30, 560, 50}},
      {"<GridLayout CellSize='250 80' Spacing='10 20' Align='TopLeft'/>", {-300, 120, 250, 80}, {-300, 20, 250, 80}},
      {"<GridLayout Columns='2' AlignLastRow='true'/>", {-100, 0, 100, 100}, {-50, -100, 100, 100}},
      {"<GridLayout Rows='2'/>", {-100, 0, 100, 100}, {0, 0, 100, 100}},
  };
  for (const Case& each : cases) {
    // The pivot is off-centre so that a group placing pivots instead of areas would fail. The two
    // objects of size 77, one inactive and one ignored, would shift the others if they were
    // counted.
    OpenCanvas("<Object size='600 400'>" + each.Group + R"(
      <Object name="C$n" repeat="3" size="100 50" pivot="0.2 0.7"/>
      <Object size="77" active="false"/><Object size="77"><LayoutElement IgnoreLayout="true"/></Object></Object>)");
    EXPECT_EQ(AreaOf("C1"), each.First) << each.Group;
    EXPECT_EQ(AreaOf("C3"), each.Last) << each.Group;
  }
}

TEST_F(LayoutTest, ElementsShareSpareRoomAndShrinkToTheirMinimum) {
  OpenCanvas(R"(<Object name="Row" size="700 50"><HorizontalLayout ControlWidth="true"/>
    <Object name="A"><LayoutElement MinWidth="100" PreferredWidth="300"/></Object>
    <Object name="B"><LayoutElement FlexibleWidth="1"/></Object>
    <Object name="C"><LayoutElement FlexibleWidth="3"/></Object></Object>)");
  // A takes its preferred 300 of 700; the 400 left over is shared 1 to 3.
  EXPECT_EQ(AreaOf("B").width, 100);
  EXPECT_EQ(AreaOf("C").width, 300);
  Get<Transform>("Row")->SetWidth(200);
  RunFrames();
  // 200 is less than A prefers but more than its minimum of 100, so A gets all of it and nothing
  // is left to share.
  EXPECT_EQ(AreaOf("A").width, 200);
  EXPECT_EQ(AreaOf("C").width, 0);
}

TEST_F(LayoutTest, ALongerTextGrowsItsNestedGroupsInTheSameFrame) {
  OpenCanvas(R"(<Object name="Chat" width="400" pivot="top">
    <VerticalLayout ControlWidth="true" ExpandWidth="true"/><ContentFitter Fit="Height"/>
    <Object name="Bubble"><VerticalLayout Padding="10" ControlWidth="true" ControlHeight="true"/><ContentFitter Fit="Height"/>
      <Object name="Line" text="Hi"/></Object>
    <Object name="Next" height="30"/></Object>)");
  const float line = AreaOf("Line").height;
  ASSERT_GT(line, 20);
  Get<Text>("Line")->SetText("A message that is far too long to stay on one line of the bubble");
  RunFrames();
  // 400 less the padding of 10 on both sides. The width must be settled before the text can wrap
  // and tell its height, and that height must reach both fitters within the one frame.
  EXPECT_EQ(AreaOf("Line").width, 380);
  EXPECT_GT(AreaOf("Line").height, 2 * line);
  // The line, twice the padding of 10, and 30 for Next.
  EXPECT_NEAR(AreaOf("Chat").height, AreaOf("Line").height + 50, 1);
  EXPECT_NEAR(AreaOf("Next").y, AreaOf("Chat").y, 1);
}

TEST_F(LayoutTest, ChildrenMovedByHandStayUntilSomethingChanges) {
  OpenCanvas(R"(<Object name="Row"><HorizontalLayout/><Object name="C$n" repeat="2" size="100"/></Object>)");
  Get<Transform>("C1")->SetAnchoredPosition({-450, 0});
  // The scale is 1 already, so this must not count as a change that lays the row out again.
  Get<Transform>("Row")->SetLocalScale(1);
  RunFrames(3);
  EXPECT_EQ(AreaOf("C1").x, -500);
  Get<HorizontalLayout>("Row")->Spacing = 20;
  RunFrames();
  // Two children of 100 with 20 between them take 220, so the first starts at -110.
  EXPECT_EQ(AreaOf("C1").x, -110);
  Get("C2")->SetActive(false);
  // Lays out at once, without a frame: the one child left is centred.
  Layout::Flush();
  EXPECT_EQ(AreaOf("C1").x, -50);
}

}  // namespace
