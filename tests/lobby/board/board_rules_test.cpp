/*
 * Plays the board's rules on a live lobby and checks the outcome in the cells, in the saved
 * records and in the messages sent. A test opens a board, puts items on it, then merges, unlocks,
 * buys or leaves, and reads back what each cell holds. A record is the saved data of an item and a
 * live item is its counterpart on the open board; much of what is checked is that the two stay in
 * step. Some tests swap the real view for a small presenter, so that bursts can be counted and a
 * failing view provoked. What happens while a board opens depends on the saved grid, so records
 * are written before the board is entered.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/message_broker.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/board/board_presenter.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_lock.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/shop_messages.h"
#include "support/board_test.h"

namespace {

using enum ItemType;
constexpr auto Hidden = ItemVisibility::HiddenWithVisibleInside;

/// A screen that notes where things burst, and has no picture for the second tile.
class TestScreen final : public Object, public IBoardPresenter {
 public:
  void SetCol(int, MergeBoardIdent) override {}
  // Returns no view for other types, so the rules under test have to work with items that have
  // none.
  Ref<IItemFacade> CreateItemView(const Ref<ItemContent>& item, const ItemSpawnInfo&) override {
    if (item->ItemType() == Tile_02) throw InvalidOperationException("No picture of Tile_02.");
    return nullptr;
  }
  Vector3 CellPosition(Coord) const override { return {}; }
  void PlayDestroyEffect(Coord cell) override { Bursts.push_back(cell); }
  void PlayMergeOut(ItemType, Vector3, Vector3) override {}

  std::vector<Coord> Bursts;
};

class BoardRulesTest : public BoardTest {
 protected:
  /// The main board with these saved records, shown on a `TestScreen`.
  Ref<TestScreen> OpenOnTestScreen(const std::vector<std::pair<Coord, ItemLocalInfo>>& records) {
    // The order matters: the lobby must exist before its saved board can be replaced, and both the
    // records and the presenter must be in place before the board is entered, since entering makes
    // the live items and asks for their views.
    OpenLobby(PastTheGuide);
    auto& saved = User().Board(MergeBoardIdent::Main)->BoardItems;
    // Assigning a fresh grid drops whatever the profile's board started with, so only the given
    // records are found.
    saved = {Coord::MaxColumns, Coord::MaxRows};
    for (const auto& [cell, info] : records) saved.At(cell.x, cell.y) = MergeItemLocalFactory::Create(info);
    const auto screen = MakeRef<TestScreen>();
    MergeBoardController::Instance()->SetPresenter(screen);
    EnterBoard();
    return screen;
  }
};

TEST_F(BoardRulesTest, AFreeCellIsOneInPlayThatHoldsNoRecord) {
  OpenEmptyBoard();
  const MergeBoardSlotController& slots = Board().SlotManager;
  // Seven columns by eight rows make 56 free cells.
  EXPECT_EQ(slots.GetEmptyCount(), 7 * 8) << "the last row is out of play before level 4";
  std::set<int> drawn;
  // Twenty draws among 56 cells practically always give more than five different ones, while a
  // search that takes the first free cell would give one.
  for (int i = 0; i < 20; ++i) {
    const auto cell = slots.GetEmptyAnyRandom(Board().Data->Chance());
    ASSERT_TRUE(cell && slots.IsEmpty(*cell));
    drawn.insert(cell->GetHashCode());
  }
  EXPECT_GT(drawn.size(), 5u) << "a draw among all the free cells, not the first of them";
  EXPECT_EQ(slots.GetEmptyNearestFromStack(), Coord::Zero);
  Put({.Type = Tile_01, .Visible = Hidden}, {0, 0});
  Put({.Type = Tile_01, .IsLock = true}, {2, 0});
  EXPECT_FALSE(slots.IsEmpty({0, 0}) || slots.IsEmpty({2, 0}));
  // This cell holds nothing, yet it is not free, because its row is not in play.
  EXPECT_FALSE(slots.IsEmpty({0, 8}));
  // With {0, 0} taken, {1, 0} and {0, 1} are both one step away, and row 0 is read first.
  EXPECT_EQ(slots.GetEmptyNearestFromStack(), (Coord{1, 0})) << "of two equally near, the first in row order";
  const auto around = slots.GetEmptyAnyCoord({3, 4});
  ASSERT_TRUE(around);
  // The cell itself is free here, but the search returns one of the ring around it.
  EXPECT_EQ(std::max(std::abs(around->x - 3), std::abs(around->y - 4)), 1);

  FillBoard();
  // One hole in a full board makes the answers exact: {5, 5} touches {4, 4} diagonally and is the
  // only cell that can be returned.
  Items().Remove(Coord{5, 5});
  EXPECT_EQ(slots.GetEmptyAnyCoord({4, 4}), (Coord{5, 5}));
  EXPECT_FALSE(slots.GetEmptyAnyCoordExcept({4, 4}, {5, 5})) << "the only free cell is the one left out";
  Put(Tile_01, {5, 5});
  EXPECT_EQ(slots.GetEmptyCount(), 0);
  // On a full board every search must come back empty and none may hand out an occupied cell.
  EXPECT_FALSE(slots.GetEmptyAny() || slots.GetEmptyAnyRandom(Board().Data->Chance()) ||
               slots.GetEmptyNearestFromStack() || slots.GetEmptyCoord({3, 3}, AreaType::Near3x3));
}

TEST_F(BoardRulesTest, APopToolOpensOnlyBubblesUpToItsPrice) {
  OpenEmptyBoard();
  // Our tables have no popping tools yet, so the test brings its own, and two bubbles: one dearer than the first
  // tool's cap, one dearer than the second's.
  GameData::Load(R"({"Item": [
    {"Key": "1291", "Type": 1290, "Level": 1, "Name": "qipao_liuxingyinyue_01"},
    {"Key": "1292", "Type": 1290, "Level": 2, "Name": "qipao_liuxingyinyue_02"},
    {"Key": "1293", "Type": 1290, "Level": 3, "Name": "qipao_liuxingyinyue_03"},
    {"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01", "BubbleUnlockJewel": 31},
    {"Key": "602", "Type": 600, "Level": 2, "Name": "Tile_02", "BubbleUnlockJewel": 101}]})");
  constexpr ItemType Middle = Tile_01, Dear = Tile_02;
  const auto cheapTool = Put(qipao_liuxingyinyue_01, {0, 0});
  const auto midTool = Put(qipao_liuxingyinyue_02, {1, 0});
  const auto anyTool = Put(qipao_liuxingyinyue_03, {2, 0});
  const auto midBubble = Put({.Type = Middle, .Bubble = true}, {0, 3});
  const auto dearBubble = Put({.Type = Dear, .Bubble = true}, {1, 3});
  // The refusals and the merges below bracket the caps: the first tool stops short of 31, the
  // second takes 31 but not 101, and the third takes 101.
  EXPECT_FALSE(Board().MergeController.PossibleMerge(cheapTool, midBubble));
  EXPECT_FALSE(Board().MergeController.PossibleMerge(midTool, dearBubble));
  EXPECT_FALSE(Board().MergeController.PossibleMerge(Put(Dear, {3, 0}), dearBubble)) << "only a tool pops";

  std::vector<Msg::ItemMerge> merges;
  const Disposable listening =
      MessageBroker::Receive<Msg::ItemMerge>().Subscribe([&](const Msg::ItemMerge& m) { merges.push_back(m); });
  EXPECT_TRUE(TryMerge(midTool, midBubble));
  EXPECT_TRUE(TryMerge(anyTool, dearBubble));
  ASSERT_EQ(merges.size(), 2u);
  // Popping is announced as a merge whose result has the bubble's own type, because the item is
  // freed and not raised a level.
  EXPECT_EQ(merges[1].NewItem, Dear);
  EXPECT_EQ(std::pair(merges[1].From, merges[1].To), std::pair(qipao_liuxingyinyue_03, Dear))
      << "the dragged tool, then the bubble it lands on: the merge sound reads the dragged one";
  EXPECT_FALSE(At({1, 3})->ItemLocal()->InsideBubble);
  EXPECT_EQ(Resolve<ItemSelectController>()->Select().Value(), At({1, 3})) << "the freed item is chosen";
  EXPECT_FALSE(At({1, 0}) || At({2, 0})) << "the tools are used up";

  // A disabled bubble is refused even by the tool that just took the dearest one, so price is not
  // the only condition.
  const auto disabled = Put({.Type = Middle, .Bubble = true, .IsDisable = true}, {2, 3});
  EXPECT_FALSE(Board().MergeController.PossibleMerge(Put(qipao_liuxingyinyue_03, {4, 0}), disabled));
}

TEST_F(BoardRulesTest, AMergeUncoversTheCellsAboveAndBesideButNeverIntoTheLastTwoRows) {
  // At level 4 the last row is in play, so a cell there that stays hidden does so because of the
  // merge's reach and not because its row is closed.
  OpenEmptyBoard(R"({"Level": 4})");
  Put({.Type = Brick_02, .Visible = Hidden}, {3, 7});
  Put({.Type = Brick_02, .Visible = Hidden}, {3, 8});
  Put({.Type = Brick_02, .Visible = Hidden}, {2, 7});
  const auto beside = Put(Brick_03, {4, 7});
  ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 0}), Put(Tile_01, {3, 6})));
  EXPECT_EQ(At({3, 7})->ItemLocal()->Visibility, Hidden) << "a merge in row 6 does not look down into row 7";

  // This merge lands in row 7 itself. It reaches sideways to {2, 7} but not down to {3, 8}.
  ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 0}), Put(Tile_01, {3, 7})));
  EXPECT_EQ(At({2, 7})->ItemLocal()->Visibility, ItemVisibility::Visible);
  // Uncovering takes the crate off and leaves the web: the item can be seen but is still locked.
  EXPECT_TRUE(At({2, 7})->ItemLocal()->Lock);
  EXPECT_EQ(At({3, 8})->ItemLocal()->Visibility, Hidden);
  EXPECT_EQ(At({4, 7}), beside) << "a visible neighbour is left as it is";
}

TEST_F(BoardRulesTest, TheRegistryAnnouncesWhatItMakesAndIgnoresWhatItDoesNotHold) {
  OpenEmptyBoard();
  std::vector<ItemSpawn::SpawnedFrom> spawns;
  int moves = 0, removals = 0;
  const Disposable spawned = MessageBroker::Receive<ItemSpawn>().Subscribe(
      [&](const ItemSpawn& spawn) { spawns.push_back(spawn.spawnedFrom); });
  const Disposable moved = MessageBroker::Receive<ItemMove>().Subscribe([&](const ItemMove&) { ++moves; });
  const Disposable removed = MessageBroker::Receive<ItemRemove>().Subscribe([&](const ItemRemove&) { ++removals; });

  const auto record = MergeItemLocalFactory::CreateDefault(Tile_01);
  // The record is already in its cell when the live item is made for it, so a spawn is announced
  // and no move.
  Board().BoardItems.SetItem(record, {2, 2});
  Items().CreateExist(record);
  EXPECT_EQ(std::pair(spawns, moves), std::pair(std::vector{ItemSpawn::SpawnedFrom::Exist}, 0));

  const auto stranger = MergeItemLocalFactory::CreateDefault(Tile_01);
  // The record is written straight into the grid, so the registry has no live item for it and must
  // neither announce a removal nor empty the cell.
  Board().BoardItems.SetItem(stranger, {4, 4});
  Items().Remove(stranger);
  EXPECT_EQ(removals, 0);
  EXPECT_EQ(Board().BoardItems.Get({4, 4}), stranger) << "a record without a live item stays in its cell";

  const auto stored = MergeItemLocalFactory::CreateDefault(Tile_02);
  // A stored item is live and can be looked up by its record, but it has no cell, and so it causes
  // no move.
  const auto shown = Items().CreateByWarehouse(stored);
  EXPECT_EQ(Items().Get(stored), shown);
  EXPECT_FALSE(Board().BoardItems.GetCoord(stored));
  EXPECT_EQ(spawns.back(), ItemSpawn::SpawnedFrom::ByWarehouse);
  EXPECT_EQ(moves, 0);

  Items().Remove(record);
  EXPECT_EQ(std::pair(removals, Board().BoardItems.Get({2, 2})), std::pair(1, MergeBoardItems::Record()));
}

// A merge announces the new item's creation first, then the merge, with the dragged type, the target's and the new one.
TEST_F(BoardRulesTest, AMergeAnnouncesTheNewItemBeforeTheMerge) {
  OpenEmptyBoard();
  std::vector<std::string> told;
  const Disposable spawned = MessageBroker::Receive<ItemSpawn>().Subscribe([&](const ItemSpawn& spawn) {
    // Only spawns caused by merges are noted; the two tiles put on the board below would otherwise
    // stand in the list too.
    if (spawn.spawnedFrom == ItemSpawn::SpawnedFrom::ByMerge) told.push_back("spawn " + EnumName(spawn.itemType));
  });
  const Disposable merged = MessageBroker::Receive<Msg::ItemMerge>().Subscribe([&](const Msg::ItemMerge& m) {
    told.push_back("merge " + EnumName(m.From) + " " + EnumName(m.To) + " " + EnumName(m.NewItem));
  });
  // The target is locked and the dragged tile is free: a web may be merged onto.
  ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 0}), Put({.Type = Tile_01, .IsLock = true}, {1, 0})));
  EXPECT_EQ(told, (std::vector<std::string>{"spawn Tile_02", "merge Tile_01 Tile_01 Tile_02"}));
}

TEST_F(BoardRulesTest, AnItemWhoseViewFailsIsLoggedAndStillJoinsTheBoardWithTheItemsAfterIt) {
  // The type without a picture is in the first cell, so an exception that got out would keep the
  // tile after it from being made.
  OpenOnTestScreen({{{0, 0}, {Tile_02}}, {{1, 0}, {Tile_01}}});

  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No picture of Tile_02."), std::string::npos);
  EXPECT_EQ(std::pair(TypeAt({0, 0}), TypeAt({1, 0})), std::pair(Tile_02, Tile_01)) << "both are live";

  // The merge makes another Tile_02, whose view fails in turn; the merge still counts as done and
  // logs one more error.
  ASSERT_TRUE(TryMerge(Put(Tile_01, {2, 0}), At({1, 0})));
  EXPECT_EQ(TypeAt({1, 0}), Tile_02);
  EXPECT_EQ(TakeErrors().size(), 1u) << "a new item without its view";
  // Both items taking part have no view, and they still merge into a third tile.
  EXPECT_TRUE(TryMerge(At({1, 0}), At({0, 0})));
  EXPECT_EQ(TypeAt({0, 0}), Tile_03);
}

TEST_F(BoardRulesTest, AFreedWebUncoversItsHiddenNeighboursAndBurstsOnlyThoseInPlay) {
  const auto screen = OpenOnTestScreen({});
  // Row 8 is out of play up to level 3; items put there are live all the same.
  const auto open = Put({.Type = Brick_03, .IsLock = true}, {3, 6});
  const auto closed = Put({.Type = Brick_03, .IsLock = true}, {3, 8});
  Put({.Type = Brick_02, .Visible = Hidden}, {3, 5});
  Put({.Type = Brick_02, .Visible = Hidden}, {2, 8});
  const auto beside = Put({.Type = Brick_02, .IsLock = true}, {4, 6});
  EXPECT_EQ(std::pair(At({3, 5})->IsUnlockArea(), At({2, 8})->IsUnlockArea()), std::pair(true, false));
  // An item in storage has no cell, so it cannot lie in the unlocked area.
  EXPECT_FALSE(Items().CreateByWarehouse(MergeItemLocalFactory::CreateDefault(Tile_01))->IsUnlockArea());

  // Both webs are freed in the same frame and in this order, which decides which of them ends up
  // selected.
  for (const auto& web : {open, closed}) web->TryResolve<ItemLock>()->TryUnlock();
  RunFrames(1);
  // Hidden items beside both webs are uncovered, but only the one at {3, 5} bursts, since row 8 is
  // out of play.
  EXPECT_EQ(screen->Bursts, (std::vector<Coord>{{3, 5}}));
  for (const Coord cell : {Coord{3, 5}, Coord{2, 8}}) {
    const auto& record = *At(cell)->ItemLocal();
    EXPECT_EQ(std::pair(record.Visibility, record.Lock), std::pair(ItemVisibility::Visible, true)) << cell.ToString();
  }
  EXPECT_EQ(At({4, 6}), beside) << "a visible web is left as it is";
  EXPECT_EQ(std::pair(At({3, 6})->ItemLocal()->Lock, At({3, 8})->ItemLocal()->Lock), std::pair(false, false));
  EXPECT_EQ(Resolve<ItemSelectController>()->Select().Value(), At({3, 8})) << "the last freed item is chosen";
}

// Past level three the main board's last row comes into play; what stands there works only once the row is bought.
TEST_F(BoardRulesTest, TheMainBoardsLastRowComesInPastLevelThreeAndWorksOnceBought) {
  struct Case {
    const char* profile;
    int rows;
    bool isDisabled;
  };
  // The level alone brings the row in but leaves it disabled. The purchase brings it in even at
  // level 3 and makes it work.
  for (const Case& c : {Case{R"({"Level": 3})", 8, true}, Case{R"({"Level": 4})", 9, true},
                        Case{R"({"Level": 3, "MainBoardForceExpand": 1})", 9, false}}) {
    SCOPED_TRACE(c.profile);
    OpenLobby(c.profile);
    auto& saved = User().Board(MergeBoardIdent::Main)->BoardItems;
    saved = {Coord::MaxColumns, Coord::MaxRows};
    // The record is kept at hand because entering the board writes its flags, and they can be read
    // here even when no live item was made for it.
    const auto lastRow = MergeItemLocalFactory::CreateDefault(Tile_01);
    saved.At(2, 8) = lastRow;
    EnterBoard();
    EXPECT_EQ(Board().GetCol(), c.rows);
    EXPECT_EQ(lastRow->IsDisable, c.isDisabled);
    EXPECT_EQ(lastRow->PossibleBoard, c.rows == 9);
    EXPECT_EQ(Items().Contains(lastRow), c.rows == 9) << "a row out of play has no live items";
    LeaveBoard();
  }
}

// Buying a row while its board is open brings the row into play at once, with confetti, and without a second live item
// for any record.
TEST_F(BoardRulesTest, ARowBoughtWhileItsBoardIsOpenComesIntoPlayAtOnce) {
  struct Case {
    MergeBoardIdent board;
    const char* key;
    int rows;
  };
  for (const Case& c :
       {Case{MergeBoardIdent::Main, "BoardExpand_0", 9}, Case{MergeBoardIdent::LemonTree, "EventBoardExpand_0", 8}}) {
    SCOPED_TRACE(c.key);
    // The second object gives the confetti a parent, and its child count then tells whether the
    // purchase was celebrated.
    OpenLobby(R"({"Level": 4})", "<Object name='Effects' stretch='both'><HudAnchors Are='Parent'/></Object>");
    MergeBoardController::Instance()->Init(c.board);
    RunSeconds(0.6);
    // For the main board at level 4 the last row is already live before it is bought, so the count
    // may stay the same; it must not fall.
    const size_t before = Items().ItemContents().size();
    // The purchase is counted before the message goes out, so that whoever hears the message
    // already reads the new number of rows.
    User().Shop->AddPurchaseCount(c.key);
    MessageBroker::Publish(PurchasedMsg{c.key});
    RunFrames(3);
    EXPECT_EQ(Board().AreaLock.GetPossibleRow(), c.rows);
    EXPECT_EQ(Get<Transform>("Effects")->ChildCount(), 1) << "the purchase is celebrated";
    // Records are compared by address, so two live items on one record would make the set smaller
    // than the list.
    std::set<MergeItemLocal*> records;
    for (const auto& item : Items().ItemContents()) records.insert(item->ItemLocal().get());
    EXPECT_EQ(records.size(), Items().ItemContents().size()) << "one live item a record";
    EXPECT_GE(Items().ItemContents().size(), before);
    LeaveBoard();
  }
}

TEST_F(BoardRulesTest, BoardsOpenOneAtATimeWithTheRowsTheirKindAndPurchasesGive) {
  OpenLobby();
  std::vector<MergeBoardIdent> changes;
  const Disposable listening =
      MessageBroker::Receive<BoardChanged>().Subscribe([&](const BoardChanged& e) { changes.push_back(e.Ident); });
  const auto boards = MergeBoardController::Instance();
  EXPECT_FALSE(User().DictBoardLocals.GetOr(MergeBoardIdent::CityMan));
  boards->Init(MergeBoardIdent::CityMan);
  // The reference is kept to see what becomes of this content: it must be the same one after a
  // repeated Init and be gone once another board opens.
  const Ref<MergeBoardContent> city = boards->Content();
  EXPECT_EQ(User().DictBoardLocals.GetOr(MergeBoardIdent::CityMan), city->Data) << "made from its layout, and kept";
  EXPECT_EQ(city->GetCol(), 8);
  boards->Init(MergeBoardIdent::CityMan);
  EXPECT_EQ(boards->Content(), city) << "the open record is not opened again";

  boards->Init(MergeBoardIdent::LemonTree);
  EXPECT_FALSE(city);
  EXPECT_EQ(Board().GetCol(), 7);
  // The count alone is enough here. The number of rows is worked out from the purchases when asked
  // for, and no message is published.
  User().Shop->AddPurchaseCount(std::string(MergeBoardContent::EventExpansionKey));
  EXPECT_EQ(Board().GetCol(), 8);
  LeaveBoard();
  // The repeated Init of the same board adds no entry, and leaving is announced as a change to
  // None.
  EXPECT_EQ(changes, (std::vector{MergeBoardIdent::CityMan, MergeBoardIdent::LemonTree, MergeBoardIdent::None}));
}

}  // namespace
