/*
 * Drives the board background controllers through small inline scenes and reads back sprites,
 * rectangles and logged errors. SetUp opens one scene in which the frame and the grid list
 * different rows, so one lookup can hit while the other misses. The cases of the first test run on
 * the same live objects, which also shows that a miss clears what the case before left. The later
 * tests spawn their own object into that scene.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/view/board_background.h"
#include "support/engine_test.h"

namespace {

class BoardBackgroundTest : public EngineTest {
 protected:
  void SetUp() override {
    // Main has a background for eight rows only, a cell grid for nine only; the test board has nothing.
    OpenScene(R"(<Scene>
        <Object name="Grid" size="100 100">
          <PivotCell><Boards><Item Board="Main" Rows="9" Position="0 57" Size="952 1224"/></Boards></PivotCell>
        </Object>
        <Object name="Frame" sprite="board/backdrop" size="100 100" at="3 4">
          <BoardBGController Image="@." SelectPos="@Select" NonPos="@Non" UndoPos="@Undo">
            <Boards>
              <Item Board="Main" Rows="8" Sprite="board/frame" Position="0 -5" Size="48 58"/>
              <Item Board="LemonTree" Rows="7" Sprite="board/frame"/>
            </Boards>
          </BoardBGController>
        </Object>
        <Object name="Select" at="1 2"/><Object name="Non" at="1 2"/><Object name="Undo" at="1 2"/>
      </Scene>)");
    RunFrames();
  }
  // The screen size is static and outlives the test, so it is put back for whatever runs next.
  void TearDown() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }
};

TEST_F(BoardBackgroundTest, EachBoardAndRowCountTakesItsOwnEntryAndOnlyPlayableBoardsReportAMissingOne) {
  struct Case {
    MergeBoardIdent board;
    int rows;
    bool sprite;
    Vector2 framePosition, frameSize, gridPosition, gridSize;
    std::vector<std::string> errors;
    float barHeight;  // 2: the bar objects stay
  };
  const std::string bg = "not found game bg : ", pos = "not found game slot pos : ";
  for (const auto& [board, rows, sprite, framePosition, frameSize, gridPosition, gridSize, errors, barHeight] : {
           // The frame has an entry for eight rows and the grid has none, so the single error is
           // the grid's. With nine rows it turns round: the frame misses sprite and position, and
           // the grid finds its rectangle.
           Case{MergeBoardIdent::Main, 8, true, {0, -5}, {48, 58}, {}, {}, {pos + "Main, row 8"}, 645},
           Case{MergeBoardIdent::Main,
                9,
                false,
                {},
                {},
                {0, 57},
                {952, 1224},
                {bg + "Main, row 9", pos + "Main, row 9"},
                677},
           // An entry without a position counts as none.
           Case{MergeBoardIdent::LemonTree,
                7,
                true,
                {},
                {},
                {},
                {},
                {pos + "LemonTree, row 7", pos + "LemonTree, row 7"},
                2},
           Case{MergeBoardIdent::Main,
                7,
                false,
                {},
                {},
                {},
                {},
                {bg + "Main, row 7", pos + "Main, row 7", pos + "Main, row 7"},
                2},
           Case{MergeBoardIdent::Test, 8, false, {}, {}, {}, {}, {}, 2},
           Case{MergeBoardIdent::Editor1, 9, false, {}, {}, {}, {}, {}, 2},
       }) {
    SCOPED_TRACE(Format("{0} {1}", board, rows));
    // The bars go back to a known place each time, so a height of 2 shows that this call left them
    // alone.
    for (const char* bar : {"Select", "Non", "Undo"}) Get<Transform>(bar)->SetLocalPosition({1, 2, 0});
    Get<BoardBGController>("Frame")->SetCol(rows, board);
    Get<PivotCell>("Grid")->SetCol(rows, board);

    const auto frame = Get<Image>("Frame");
    EXPECT_EQ(frame->GetSprite() ? frame->GetSprite().ShortName() : "", sprite ? "frame" : "");
    EXPECT_EQ(frame->GetTransform().AnchoredPosition(), framePosition);
    EXPECT_EQ(frame->GetTransform().SizeDelta(), frameSize);
    EXPECT_EQ(Get<Transform>("Grid")->AnchoredPosition(), gridPosition);
    EXPECT_EQ(Get<Transform>("Grid")->SizeDelta(), gridSize);
    // The frame is called before the grid, which fixes the order: for Main with seven rows come
    // the frame's two errors, then the grid's one.
    EXPECT_EQ(TakeErrors(), errors);
    for (const char* bar : {"Select", "Non", "Undo"}) {
      EXPECT_EQ(Get<Transform>(bar)->LocalPosition(), (Vector3{barHeight == 2 ? 1.f : 0.f, barHeight, 0})) << bar;
    }
  }
}

TEST_F(BoardBackgroundTest, TheBackgroundGrowsPastAScreenLargerThanTheArtByTheLargerOverhang) {
  struct Case {
    int width, height;
    Vector2 growth;
  };
  // The art is 1080 by 1920. At 1440 by 2560 it falls short by 360 and 640; the larger, 640, is
  // added to the width and half of it to the height. At 1280 by 1920 the shortfalls are 200 and 0,
  // which gives 200 and 100.
  for (const auto& [width, height, growth] :
       {Case{1080, 1920, {}}, Case{1440, 2560, {640, 320}}, Case{1280, 1920, {200, 100}}, Case{720, 1280, {}}}) {
    SCOPED_TRACE(Format("{0}x{1}", width, height));
    Screen::SetSize(width, height);
    const auto backdrop = Spawn(R"(<Object size="1080 1920"><BoardBGPosController/></Object>)");
    RunFrames();
    EXPECT_EQ(backdrop->GetTransform().SizeDelta(), Vector2(1080, 1920) + growth);
  }
}

TEST_F(BoardBackgroundTest, AnAreaLockTakesItsObjectAwayAsSoonAsItIsMade) {
  const auto lock = Spawn(R"(<Object name="Lock"><Object name="Label"/><AreaLock AreaId="3"/></Object>)");
  RunFrames();
  // A handle to a destroyed object tests false.
  EXPECT_FALSE(lock);
}

}  // namespace
