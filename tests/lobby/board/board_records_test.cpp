/*
 * Checks the plain data under a board: cell coordinates and the saved records of boards and items,
 * without opening a lobby. The coordinate tests pin the neighbour lists and the integer form of a
 * cell. The record tests build boards and items in code, pass some through JSON and back, and
 * check that flags, times and seeds stay consistent by either way. Several expectations fix an
 * order, row by row or column by column, and the two differ between methods of the same board.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/json.h"
#include "ids/coord.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "support/engine_test.h"

namespace {

using enum ItemType;
using Cells = std::vector<Coord>;
constexpr auto Hidden = ItemVisibility::HiddenWithVisibleInside;

// The larger of the two axis distances, so all eight cells around a centre are in ring 1,
// diagonals included.
int Ring(Coord centre, Coord cell) { return std::max(std::abs(cell.x - centre.x), std::abs(cell.y - centre.y)); }

TEST(CoordTest, NeighbourhoodsStayOnTheBoardAndTheCrossNeverReachesTheLastTwoRows) {
  EXPECT_EQ(Coord({0, 0}).GetNear1x1(), (Cells{{1, 0}, {0, 1}, {1, 1}}));
  // From row 7 the cross goes up and to both sides but not down to {3, 8}. From row 8 it does not
  // go up to row 7 either, which leaves the two sides.
  EXPECT_EQ(Coord({3, 7}).GetNearHorizontalAndVertical(), (Cells{{3, 6}, {2, 7}, {4, 7}}));
  EXPECT_EQ(Coord({3, 8}).GetNearHorizontalAndVertical(), (Cells{{2, 8}, {4, 8}}));
  // At {3, 4} three rings span columns 0 to 6 and rows 1 to 7, so nothing is cut off by the edge:
  // 49 cells less the centre.
  EXPECT_EQ(Coord({3, 4}).GetNear(AreaType::Near3x3).size(), 7u * 7 - 1) << "three rings, not one";
  // The addresses are compared, not the contents: both calls must return a reference to the same
  // list.
  EXPECT_EQ(&Coord({2, 2}).GetNear(AreaType::Near1x1), &Coord({2, 2}).GetBoosterArea()) << "one shared list";
  try {
    Coord({0, 0}).GetNear(static_cast<AreaType>(7));
    ADD_FAILURE() << "an unknown area";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "not found area 7");
  }

  const Coord corner{6, 8};
  const Cells& all = corner.GetNearAll();
  EXPECT_EQ(all.size(), 7u * 9 - 1);
  // The hash of a cell tells x and y apart, so a set of hashes as large as the list proves that no
  // cell comes twice.
  std::set<int> distinct;
  for (const Coord cell : all) distinct.insert(cell.GetHashCode());
  EXPECT_EQ(distinct.size(), all.size());
  // From the corner {6, 8} the list must run outwards ring by ring, so that a search taking the
  // first match finds a nearest one.
  EXPECT_TRUE(std::ranges::is_sorted(all, {}, [corner](Coord cell) { return Ring(corner, cell); }));
  EXPECT_EQ(std::ranges::count(all, corner), 0);
}

TEST(CoordTest, HashTextAndRowFirstPairs) {
  // The column sits in the upper sixteen bits and the row in the lower: 2 * 65536 + 5 = 131077.
  EXPECT_EQ(Coord({2, 5}).GetHashCode(), 131077);
  EXPECT_EQ(Coord::FromHashCode(131077), (Coord{2, 5}));
  EXPECT_EQ(Coord({2, 5}).ToString(), "x:2, y5");
  // Each pair is row, then column, so 1, 4 becomes the cell {4, 1}.
  const int pairs[] = {1, 4, 3, 0};
  EXPECT_EQ(Coord::FromArrayYX(pairs), (Cells{{4, 1}, {0, 3}}));
  EXPECT_EQ(Coord::From(Vector2Int{3, 6}), (Coord{3, 6}));
  EXPECT_EQ(Coord({3, 6}).ToVector2(), Vector2(3, 6));
  EXPECT_EQ(Coord({3, 6}).ToVector3(), Vector3(3, 6, 0));
}

class BoardRecordTest : public EngineTest {};

TEST_F(BoardRecordTest, OnlyTheStoryBoardsHaveALayoutToStartFrom) {
  EXPECT_FALSE(MergeBoardLocal::CreateBoard(MergeBoardIdent::Main));
  EXPECT_FALSE(MergeBoardLocal::EventBoard(MergeBoardIdent::CityMan));
  const auto lemon = MergeBoardLocal::EventBoard(MergeBoardIdent::LemonTree);
  ASSERT_TRUE(lemon);
  EXPECT_EQ(lemon->BoardIdent, MergeBoardIdent::LemonTree);
  const auto city = MergeBoardLocal::CreateBoard(MergeBoardIdent::CityMan);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->BoardItems.Width(), Coord::MaxColumns);
  // The constructor takes rows before columns, while the grid reports its width, the columns,
  // first.
  const MergeBoardLocal empty(MergeBoardIdent::Test, 8, 7);
  EXPECT_EQ(std::pair(empty.BoardItems.Width(), empty.BoardItems.Height()), std::pair(7, 8));
}

// A board made now, from its layout or empty, counts its time from now: its first opening has nothing to catch up.
TEST_F(BoardRecordTest, ANewBoardIsMadeAndLastProcessedNow) {
  // A fixed time on the clock lets the two stamps be compared for equality.
  Clock::Set(DateTime(2027, 3, 1, 9, 30, 0));
  const std::shared_ptr<MergeBoardLocal> boards[] = {MergeBoardLocal::DefaultBoard(),
                                                     MergeBoardLocal::CreateBoard(MergeBoardIdent::Fortress),
                                                     std::make_shared<MergeBoardLocal>(MergeBoardIdent::Test, 8, 7)};
  for (const auto& board : boards) {
    ASSERT_TRUE(board);
    EXPECT_EQ(board->CreateTime, Clock::Now()) << EnumName(board->BoardIdent);
    EXPECT_EQ(board->LastProcessingTime, Clock::Now()) << EnumName(board->BoardIdent);
  }
}

TEST_F(BoardRecordTest, QuestsTakeNormalItemsRowByRowAndLeaveTheCoveredOnes) {
  MergeBoardLocal board(MergeBoardIdent::Main, 9, 7);
  const auto put = [&](ItemLocalInfo info, Coord cell) {
    auto item = MergeItemLocalFactory::Create(info);
    board.BoardItems.At(cell.x, cell.y) = item;
    return item;
  };
  // The cells are chosen so that the two orders disagree: by rows the first tile is the one in
  // column 5, by columns it is the one in column 0.
  const auto first = put({.Type = Tile_01}, {5, 0});
  const auto second = put({.Type = Tile_01}, {0, 2});
  const auto third = put({.Type = Tile_01}, {0, 4});
  put({.Type = Tile_01, .Bubble = true}, {1, 0});
  put({.Type = Tile_01, .IsLock = true}, {2, 0});
  put({.Type = Tile_01, .Visible = Hidden}, {3, 0});
  put({.Type = Tile_01, .IsDisable = true}, {4, 0});
  put({.Type = Brick_01}, {6, 6});
  EXPECT_EQ(board.GetNormalItemCount(Tile_01), 3);
  // Asking for None counts normal items of every type: three tiles and one brick, with the four
  // covered or disabled tiles left out.
  EXPECT_EQ(board.GetNormalItemCount(None), 4);
  EXPECT_EQ(board.GetAllNormalItems(), (std::vector<std::string>{"Tile_01", "Tile_01", "Tile_01", "Brick_01"}))
      << "column by column";

  std::vector<MergeBoardLocal::Record> removed;
  // The entry for None takes nothing and does not make the call fail. The two tiles are taken from
  // rows 0 and 2, so the one in row 4 stays.
  EXPECT_TRUE(board.RemoveBoardNormalItem({{None, 5}, {Tile_01, 2}}, &removed));
  EXPECT_EQ(removed, (std::vector{first, second}));
  EXPECT_EQ(board.BoardItems.At(0, 4), third);
  EXPECT_EQ(board.GetNormalItemCount(Tile_01), 1);
  EXPECT_FALSE(board.RemoveBoardNormalItem({{Logs_01, 1}}));
}

// Saved profiles hold this shape: a list of columns, each from row 0 up, with empty cells as nulls.
TEST_F(BoardRecordTest, ABoardIsSavedColumnByColumnAndReadBackWhole) {
  const auto board = std::make_shared<MergeBoardLocal>(MergeBoardIdent::CityMan, 3, 2);
  const auto item = MergeItemLocalFactory::CreateDefault(Tile_01);
  // The grid is addressed column first, so this is column 1, row 2, and shows up in the JSON as
  // [1][2].
  board->BoardItems.At(1, 2) = item;
  board->InsertStack(MergeItemLocalFactory::CreateDefault(Tile_02));
  const auto json = nlohmann::json::parse(ToJson(board));
  EXPECT_EQ(json.at("BoardIdent"), 4);
  ASSERT_EQ(json.at("BoardItems").size(), 2u);
  ASSERT_EQ(json.at("BoardItems")[1].size(), 3u);
  EXPECT_TRUE(json.at("BoardItems")[0][2].is_null());
  EXPECT_EQ(json.at("BoardItems")[1][2].at("ItemType"), static_cast<int>(Tile_01));
  EXPECT_EQ(json.at("Stack").size(), 1u);
  EXPECT_TRUE(json.at("AreaLock").is_array());

  const auto read = FromJson<std::shared_ptr<MergeBoardLocal>>(ToJson(board));
  EXPECT_EQ(read->BoardIdent, MergeBoardIdent::CityMan);
  EXPECT_EQ(read->BoardItems.At(1, 2)->ItemType, Tile_01);
  EXPECT_FALSE(read->BoardItems.At(0, 2));
  EXPECT_EQ(read->LastProcessingTime, board->LastProcessingTime);
  EXPECT_EQ(read->Stack[0]->ItemType, Tile_02);
}

TEST_F(BoardRecordTest, AnItemRecordKeepsItsFlagsConsistentWhenMadeAndWhenRead) {
  const auto hidden = MergeItemLocalFactory::Create({.Type = Tile_01, .Visible = Hidden});
  // Nothing asked for a lock here: hiding an item locks it as well.
  EXPECT_TRUE(hidden->Lock);
  // The advert flag is kept only together with a bubble. Reading a record applies the same rule,
  // as the JSON below shows.
  EXPECT_FALSE(MergeItemLocalFactory::Create({.Type = Tile_01, .SpeedAd = true})->IsSpeedAd);
  EXPECT_TRUE(MergeItemLocalFactory::Create({.Type = Tile_01, .Bubble = true, .SpeedAd = true})->IsSpeedAd);

  const auto read = [](const char* json) { return FromJson<std::shared_ptr<MergeItemLocal>>(json); };
  EXPECT_FALSE(read(R"({"ItemType": 601, "IsSpeedAd": true})")->IsSpeedAd);
  EXPECT_FALSE(read(R"({"ItemType": 601, "Visibility": 1, "Lock": false})")->Lock) << "a stored lock wins";

  const auto fresh = MergeItemLocalFactory::CreateDefault(Tile_01);
  const std::string json = ToJson(fresh);
  // Parts an item does not have, and a creation time that was not given, are left out of the text
  // instead of being written as null or zero.
  for (const char* key : {"ReachingItemProduct", "Chest", "Booster", "TimerChange", "Mixer", "CreateTimeTicks"}) {
    EXPECT_EQ(json.find(key), std::string::npos) << key;
  }
}

// A record saved before items had their own seed draws from its creation time, all of it: items made 2^32 ticks (about
// seven minutes) apart must not grow alike.
TEST_F(BoardRecordTest, AnOldRecordsSeedFollowsEveryBitOfItsCreationTime) {
  const auto made = [](DateTime at) { return MergeItemLocalFactory::Create({.Type = Tile_01, .CreateTime = at}); };
  const DateTime at = Clock::Now();
  EXPECT_EQ(made(at)->RandomSeed(), made(at)->RandomSeed());
  EXPECT_NE(made(at)->RandomSeed(), made(at + TimeSpan(int64_t{1} << 32))->RandomSeed());
  // A single tick changes the low bits alone, the step of 2^32 ticks above changes the high half
  // alone; both must reach the seed.
  EXPECT_NE(made(at)->RandomSeed(), made(at + TimeSpan(1))->RandomSeed());
  const auto seeded = made(at);
  seeded->Seed = 12345;
  EXPECT_EQ(seeded->RandomSeed(), 12345) << "its own seed, once drawn, stands in for the time";
}

TEST_F(BoardRecordTest, OnlyAFreeItemWithinTheRowsInPlayIsNormal) {
  const std::pair<ItemLocalInfo, bool> normal[] = {{{.Type = Tile_01}, true},
                                                   {{.Type = Tile_01, .IsDisable = true}, false},
                                                   {{.Type = Tile_01, .Bubble = true}, false},
                                                   {{.Type = Tile_01, .Visible = Hidden}, false}};
  for (const auto& [info, isNormal] : normal) {
    EXPECT_EQ(MergeItemLocalFactory::Create(info)->IsNormal(), isNormal);
    // With a type given, the item must also be of that type, so a free tile of the first level
    // still fails.
    EXPECT_FALSE(MergeItemLocalFactory::Create(info)->IsNormal(Tile_02));
  }
  auto offBoard = MergeItemLocalFactory::CreateDefault(Tile_01);
  offBoard->PossibleBoard = false;
  EXPECT_FALSE(offBoard->IsNormal());
}

}  // namespace
