/*
 * Plays the merge board through its controllers and checks the rules for merging, hints, webs, the
 * stack, the inventory, sales and undo. A test opens a board, places items with Put or loads a
 * saved profile, acts through a controller, then reads the board, the profile or the published
 * messages. Hints depend on game time, so RunSeconds has to pass before one is expected. A
 * parameterised fixture covers the ways a full board points the player to room, and a ledger
 * fixture plays at random and compares its own count with the records that exist.
 */
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/message_broker.h"
#include "base/random.h"
#include "engine/render/text.h"
#include "events/board_events.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/item_sale_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/board_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ItemType;
using MergeRulesTest = BoardTest;
// An item in this state refuses merges. A merge in a cell that shares an edge with it turns it
// into a locked item that can merge.
constexpr auto Hidden = ItemVisibility::HiddenWithVisibleInside;

TEST_F(MergeRulesTest, OnlyAFreeEqualWithANextLevelMerges) {
  OpenEmptyBoard();
  const std::pair<ItemLocalInfo, bool> targets[] = {{{.Type = Tile_01}, true},
                                                    {{.Type = Tile_01, .IsLock = true}, true},
                                                    {{.Type = Tile_02}, false},
                                                    {{.Type = Tile_01, .Visible = Hidden}, false},
                                                    {{.Type = Tile_01, .Bubble = true}, false},
                                                    {{.Type = Tile_01, .IsDisable = true}, false}};
  const auto dragged = Put(Tile_01, {0, 0});
  int x = 0;
  // Each target gets its own column in row 3, and x names the failing case. PossibleMerge only
  // asks, so the same dragged item serves all the targets.
  for (const auto& [target, merges] : targets) {
    EXPECT_EQ(Board().MergeController.PossibleMerge(dragged, Put(target, {x, 3})), merges) << x;
    ++x;
  }
  // An item equals itself in type, so dropping it on its own cell has to be refused separately.
  EXPECT_FALSE(TryMerge(dragged, dragged));
  // Both are free and equal, but Tile_03 has no next level to become.
  EXPECT_FALSE(TryMerge(Put(Tile_03, {0, 5}), Put(Tile_03, {1, 5})));
}

TEST_F(MergeRulesTest, AHintedMergeClearsAWebAndUncoversItsNeighbours) {
  OpenEmptyBoard();
  // A decoy: this free pair is placed first, yet the hint must prefer the pair that clears a web.
  Put(Logs_01, {0, 0}), Put(Logs_01, {1, 0});
  const auto dragged = Put(Tile_01, {6, 0});
  const auto webbed = Put({.Type = Tile_01, .IsLock = true}, {3, 3});
  // The two bricks mark how far uncovering reaches: {3, 4} shares an edge with the merge at {3,
  // 3}, while {4, 4} touches it only at a corner.
  Put({.Type = Brick_02, .Visible = Hidden}, {3, 4});
  Put({.Type = Brick_03, .Visible = Hidden}, {4, 4});
  // The hint needs three quiet seconds; the extra 0.2 keeps the check clear of the boundary.
  RunSeconds(3.2);
  const auto& hint = Resolve<ItemMergeHintController>()->ItemHint();
  EXPECT_EQ(hint.Items(), (std::vector{dragged, webbed}));

  ASSERT_TRUE(TryMerge(dragged, webbed));
  EXPECT_TRUE(hint.empty());
  EXPECT_TRUE(At({3, 3})->ItemLocal()->IsNormal(Tile_02));
  EXPECT_EQ(Resolve<ItemSelectController>()->Select().Value(), At({3, 3}));
  // The neighbour goes from hidden to webbed, not to free: it is still locked but can now be
  // merged.
  EXPECT_TRUE(At({3, 4})->ItemLocal()->Lock && At({3, 4})->PossibleMerge());
  EXPECT_EQ(At({4, 4})->ItemLocal()->Visibility, Hidden);
  EXPECT_TRUE(ItemCollectionController::HasCollection(Tile_02));
  // Being uncovered is enough to enter Brick_02 here, without the player having merged it;
  // Brick_03 is still hidden and stays out.
  EXPECT_TRUE(ItemCollectionController::HasCollectionQuest(Brick_02));
  EXPECT_FALSE(ItemCollectionController::HasCollectionQuest(Brick_03));
}

// A hint needs a free item to drag: two webbed items of one kind are never pointed out, and a free one joins them.
TEST_F(MergeRulesTest, TwoWebbedItemsAloneAreNoHint) {
  OpenEmptyBoard();
  const auto first = Put({.Type = Tile_01, .IsLock = true}, {0, 0});
  const auto second = Put({.Type = Tile_01, .IsLock = true}, {1, 0});
  RunSeconds(3.2);
  const auto& hint = Resolve<ItemMergeHintController>()->ItemHint();
  EXPECT_TRUE(hint.empty());

  const auto free = Put(Tile_01, {5, 5});
  RunSeconds(3.2);
  ASSERT_EQ(hint.Items().size(), 2u);
  // The item to drag comes first in the hint and its target second. Either webbed item will do as
  // the target, since they are equal.
  EXPECT_EQ(hint.Items()[0], free);
  EXPECT_TRUE(hint.Items()[1] == first || hint.Items()[1] == second);
}

// The quiet time counts from the last merge, removal, creation or booster: moving items does not start it again.
TEST_F(MergeRulesTest, TheHintWaitsThreeQuietSecondsThatMovesDoNotRestart) {
  OpenEmptyBoard();
  const auto first = Put(Tile_01, {0, 0});
  Put(Tile_01, {1, 0});
  const auto& hint = Resolve<ItemMergeHintController>()->ItemHint();
  RunSeconds(2);
  Items().Move(first->ItemLocal(), {4, 4});
  MessageBroker::Publish(ItemMove{});
  EXPECT_TRUE(hint.empty());
  // By now 3.2 seconds have passed since the last Put but only 1.2 since the move, so a move that
  // restarted the count would leave the hint empty.
  RunSeconds(1.2);
  EXPECT_EQ(hint.Count(), 2);

  // A creation restarts the quiet time, and only 2 seconds follow, so a hint seen afterwards is
  // the old one and not a new choice.
  Put(Logs_01, {6, 6});
  RunSeconds(2);
  EXPECT_EQ(hint.Count(), 2) << "a hint that holds is kept";
}

// An item put away keeps its place in the registry, so only its being stored tells the hint to look again.
TEST_F(MergeRulesTest, StoringAHintedItemMakesTheNextCheckChooseAnotherPair) {
  OpenEmptyBoard();
  // Three equal items leave one whole pair after one of them is stored.
  for (const int x : {0, 1, 2}) Put(Tile_01, {x, 0});
  RunSeconds(3.2);
  auto& hints = *Resolve<ItemMergeHintController>();
  ASSERT_EQ(hints.ItemHint().Count(), 2);
  // The reference is copied out of the list, because the next check replaces the list's contents.
  const auto stored = hints.ItemHint().Items()[0];
  Resolve<ItemInventoryController>()->Push(stored->ItemLocal());

  hints.CheckHint();
  ASSERT_EQ(hints.ItemHint().Count(), 2);
  EXPECT_FALSE(hints.ItemHint().Contains(stored));
}

TEST_F(MergeRulesTest, EveryCrateOfTheFirstBoardCanBeUncovered) {
  OpenLobby();
  EnterBoard();
  // Lock alone is not enough: a hidden item must first be uncovered by a merge beside it before
  // PossibleMerge lets it through.
  const auto isWebbed = [](const Ref<ItemContent>& item) { return item->ItemLocal()->Lock && item->PossibleMerge(); };
  const auto& live = Items().ItemContents();
  // Every merge and removal changes the live list, so the search starts again from its beginning
  // instead of carrying an iterator over.
  for (auto next = std::ranges::find_if(live, isWebbed); next != live.end();
       next = std::ranges::find_if(live, isWebbed)) {
    // The item and its cell are copied before the merge, which may change the list that next
    // points into.
    const Ref<ItemContent> webbed = *next;
    const Coord cell = *webbed->Coord();
    // The partner is created in the warehouse, so it takes no cell of the board, however full that
    // is.
    ASSERT_TRUE(
        TryMerge(Items().CreateByWarehouse(MergeItemLocalFactory::CreateDefault(webbed->ItemType())), webbed, true));
    // Removing the merged result keeps its cell free for the rest of the run.
    Items().Remove(cell);
  }
  // The loop ends when no webbed item is left to merge, so an item still locked here is one that
  // no chain of merges can uncover.
  for (const auto& item : live) EXPECT_FALSE(item->ItemLocal()->Lock) << item->Coord()->ToString();
}

TEST_F(MergeRulesTest, TheLastRowShowsAtLevelFourAndWakesWithTheExpansion) {
  OpenLobby();
  EnterBoard();
  const Coord corner{0, MergeBoardContent::ExpansionRow};
  EXPECT_FALSE(At(corner));
  User().Level = 3;
  EXPECT_FALSE(At(corner)) << "level 3 still plays on eight rows";
  User().Level = 4;
  // Level four makes the row visible but not playable: its item is on the board and disabled until
  // the row is bought.
  EXPECT_TRUE(At(corner)->ItemLocal()->PossibleBoard && At(corner)->ItemLocal()->IsDisable);
  EXPECT_FALSE(At(corner)->PossibleMove());
  // The profile must say that the row is bought before the board is told of the purchase.
  User().MainBoardForceExpand = 1;
  Board().OnPurchasedMsg(MergeBoardContent::ExpansionKey);
  RunFrames(2);
  EXPECT_TRUE(At(corner)->PossibleMove() && At(corner)->TryResolve<IItemTap>()->PossibleTap().Value());
}

TEST_F(MergeRulesTest, ADamagedRecordIsReportedAndStillPlays) {
  // The saved grid has eight columns, the longest with two cells, hence "8 x 2". It holds an
  // unknown type at {0, 0}, a good 601 at {0, 1} and a 602 in the eighth column, outside a board
  // seven wide.
  OpenLobby(R"({"Inventory": [{"ItemType": 99998}], "DictBoardLocals": {"Main": {"BoardIdent": 1, "Stack": [null],
    "BoardItems": [[{"ItemType": 99999}, {"ItemType": 601}], [], [], [], [], [], [], [{"ItemType": 602}]]}}})");
  EnterBoard();
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Main was saved as 8 x 2"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("unknown type 99999"), std::string::npos) << errors[1];

  EXPECT_EQ(Board().Data->SetAside.size(), 2u);
  Resolve<ItemStackController>()->Pop();
  // The 602 from the lost column waited in the stack and drops into {0, 0}, which the unknown type
  // left empty, while the 601 kept its cell. The null stack entry did not come out ahead of it.
  EXPECT_EQ(std::pair(TypeAt({0, 0}), TypeAt({0, 1})), std::pair(Tile_02, Tile_01));
}

TEST_F(MergeRulesTest, TheStackKeepsItsOrderAndWaitsForRoom) {
  OpenEmptyBoard();
  const auto stack = Resolve<ItemStackController>();
  // Declared before the subscriptions, whose handlers refer to them: locals are destroyed in
  // reverse order, so the vectors outlive the handlers.
  std::vector<ItemType> pushed, popped;
  const Disposable pushes = MessageBroker::Receive<ItemStackPush>().Subscribe(
      [&](const ItemStackPush& push) { pushed.push_back(push.ItemType); });
  const Disposable pops = MessageBroker::Receive<ItemStackPop>().Subscribe(
      [&](const ItemStackPop& pop) { popped.push_back(pop.ItemType); });
  FillBoard();
  for (const ItemType type : {Tile_01, Tile_02}) stack->Push(MergeItemLocalFactory::CreateDefault(type));
  stack->Pop();
  EXPECT_EQ(stack->StackCount().Value(), 2);
  EXPECT_EQ(pushed, (std::vector{Tile_01, Tile_02}));
  EXPECT_TRUE(popped.empty()) << "nothing leaves the stack without room";

  // Two cells are freed but one Pop places one item. Cells are tried along a row first, so {1, 0}
  // in row 0 wins over {0, 1} in row 1.
  Items().Remove(Coord{0, 1}), Items().Remove(Coord{1, 0});
  stack->Pop();
  EXPECT_EQ(TypeAt({1, 0}), Tile_01);
  EXPECT_EQ(stack->StackItem().Value()->ItemType, Tile_02);
  EXPECT_EQ(popped, (std::vector{Tile_01}));
}

TEST_F(MergeRulesTest, AnItemAddedLastComesOutNextAndTheStackShownIsTheOpenBoards) {
  OpenEmptyBoard();
  const auto stack = Resolve<ItemStackController>();
  for (const ItemType type : {Tile_01, Tile_02}) stack->Push(MergeItemLocalFactory::CreateDefault(type));
  Board().Data->InsertStackLast(MergeItemLocalFactory::CreateDefault(Brick_01));
  // The stack now runs Brick_01, Tile_01, Tile_02: Push queues behind the waiting items, while
  // InsertStackLast goes ahead of them.
  EXPECT_EQ(std::pair(stack->StackItem().Value()->ItemType, stack->StackCount().Value()), std::pair(Brick_01, 3));

  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  RunSeconds(0.6);
  // Each board has its own stack. This one is empty, which shows as a null item and a count of 0,
  // and the main board's three items are back on return.
  EXPECT_EQ(std::pair(stack->StackItem().Value(), stack->StackCount().Value()),
            std::pair(std::shared_ptr<MergeItemLocal>(), 0));
  EnterBoard();
  EXPECT_EQ(stack->StackCount().Value(), 3);
  stack->Pop();
  EXPECT_EQ(std::pair(TypeAt({0, 0}), stack->StackItem().Value()->ItemType), std::pair(Brick_01, Tile_01));
}

using Hand = std::tuple<GuideHandType, bool, int>;
// Slots is the inventory size written to the profile and Stored is how many of those slots are
// filled. Hands lists the GuideHand messages expected, in order, and Toasts tells whether the
// message about missing space appears.
struct FullBoardCase {
  const char* Name;
  MergeBoardIdent Board;
  bool IsBought;
  int Slots;
  int Stored;
  bool OpensShop;
  std::vector<Hand> Hands;
  bool Toasts;
  /// A merge the hint can point at, which is room to be made.
  bool WithAMerge = false;
};

class FullBoardTest : public BoardTest, public testing::WithParamInterface<FullBoardCase> {};

// Where a waiting item finds no room, the player is sent to the shop's extra row until it is bought, then to the
// backpack while it has or can buy a slot, and told that there is no room where neither helps.
TEST_P(FullBoardTest, AWaitingItemWithoutRoomPointsTheWayToRoom) {
  const FullBoardCase& c = GetParam();
  std::string stored;
  // Builds the inside of a JSON array, with a comma before each entry but the first: Stored = 2
  // gives two entries and one comma, and 0 gives an empty array.
  for (int i = 0; i < c.Stored; ++i) stored += std::string(i ? "," : "") + R"({"ItemType": 601})";
  OpenLobby(R"({"MainBoardForceExpand": )" + std::to_string(c.IsBought ? 1 : 0) + R"(, "InventoryAmount": )" +
                std::to_string(c.Slots) + R"(, "Inventory": [)" + stored + "]}",
            R"(<Object name="Toasts" use="common/toast_stack"/>
               <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  // Swaps the saved main board for an empty grid of the largest size. This has to precede Init,
  // which opens the board from the profile.
  User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  MergeBoardController::Instance()->Init(c.Board);
  RunSeconds(0.6);
  FillBoard();
  if (c.WithAMerge) {
    // Two fillers are replaced by an equal pair, so the board stays full but now has a merge to
    // offer.
    for (const Coord cell : {Coord{0, 0}, Coord{1, 0}}) Items().Remove(cell), Put(Tile_01, cell);
    RunSeconds(3.2);
    ASSERT_EQ(Resolve<ItemMergeHintController>()->ItemHint().Count(), 2);
  }
  std::vector<Hand> hands;
  // Listening starts only now, so hands published while the board opened and filled are not
  // recorded.
  const Disposable watching = MessageBroker::Receive<GuideHand>().Subscribe(
      [&](const GuideHand& hand) { hands.emplace_back(hand.TargetType, hand.ShowValue, hand.AnimationType); });
  const auto stack = Resolve<ItemStackController>();
  stack->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  stack->Pop();
  RunFrames();
  // The shop puts its hand away as it closes, after this test.
  watching.Dispose();

  EXPECT_EQ(stack->StackCount().Value(), 1) << "it keeps waiting";
  EXPECT_EQ(UIViewController::CheckView(ViewDB::Shop), c.OpensShop);
  // The whole vector is compared, so an extra hand or a changed order fails as well.
  EXPECT_EQ(hands, c.Hands);
  std::string toasted;
  // The texts of all toasts are joined, so the comparison holds only if the message appears
  // exactly once and alone; no toast gives an empty string.
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted == AppUtils::TermFormat("SpaceNotEnough_Tips_01"), c.Toasts) << toasted;
}

using enum GuideHandType;
// With the row unsold, the shop opens whatever the backpack holds. Once it is bought the slots
// decide: 5 with none filled shows the backpack hand with value 1, 2 with both filled shows it
// with 0 because a slot can still be bought, and 32 of 32 hides the hand and shows the toast. A
// possible merge silences that toast. The event board has no row for sale and goes straight to the
// toast, with no hand at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullBoardTest,
    testing::Values(
        FullBoardCase{"RowForSale",
                      MergeBoardIdent::Main,
                      false,
                      5,
                      0,
                      true,
                      {{Shop_ExpandBoard, true, -1}, {MainPlate_InventroyButton, false, 0}},
                      false},
        FullBoardCase{
            "AFreeSlot", MergeBoardIdent::Main, true, 5, 0, false, {{MainPlate_InventroyButton, true, 1}}, false},
        FullBoardCase{
            "ASlotToBuy", MergeBoardIdent::Main, true, 2, 2, false, {{MainPlate_InventroyButton, true, 0}}, false},
        FullBoardCase{
            "NothingHelps", MergeBoardIdent::Main, true, 32, 32, false, {{MainPlate_InventroyButton, false, 0}}, true},
        FullBoardCase{"NothingHelpsButAMerge",
                      MergeBoardIdent::Main,
                      true,
                      32,
                      32,
                      false,
                      {{MainPlate_InventroyButton, false, 0}},
                      false,
                      true},
        FullBoardCase{"NoRowForSale", MergeBoardIdent::CityMan, false, 5, 0, false, {}, true}),
    [](const testing::TestParamInfo<FullBoardCase>& info) { return std::string(info.param.Name); });

TEST_F(MergeRulesTest, AnItemDraggedOutOfTheInventoryAndRefusedGoesBackToItsSlot) {
  OpenEmptyBoard();
  const auto inventory = Resolve<ItemInventoryController>();
  const auto first = Put(Tile_01, {0, 0})->ItemLocal();
  inventory->Push(first);
  // Storing the first item freed {0, 0}, so the second can be put there.
  inventory->Push(Put(Tile_02, {0, 0})->ItemLocal());
  FillBoard();
  // Without dragging, Pop needs a free cell, and the full board has none.
  EXPECT_FALSE(inventory->Pop(first, false));

  // Dragging takes the item out even with no room. A frame later it is back at index 0, ahead of
  // Tile_02, and not at the end.
  ASSERT_TRUE(inventory->Pop(first, true));
  RunFrames();
  EXPECT_EQ(inventory->Inventory().IndexOf(first), 0);
  ASSERT_TRUE(inventory->Pop(first, true));
  // The item is still out of its slot when the board closes, so leaving must put it back too, or
  // it would be lost.
  LeaveBoard();
  EXPECT_TRUE(first->Stored && inventory->Inventory().Contains(first));
}

TEST_F(MergeRulesTest, ASlotWithoutAPriceCannotBeBought) {
  OpenLobby(R"({"Gold": 100})");
  // Only the sixth slot has a price. The first purchase takes 50 of the 100 gold; the second is
  // refused for want of a price, though 50 gold remain.
  GameData::Load(R"({"Inventory": [{"Key": "6", "Gold": 50}]})");
  const auto inventory = Resolve<ItemInventoryController>();
  EXPECT_TRUE(inventory->TryExpansion());
  EXPECT_FALSE(inventory->TryExpansion());
  EXPECT_EQ(std::pair(inventory->TotalAmount().Value(), User().Gold.Value()), std::pair(6, 50));
}

// A sale on an event board is counted for the event, apart for a producer; the main board counts none.
TEST_F(MergeRulesTest, ASaleOnAnEventBoardIsCountedForItsEvent) {
  OpenEmptyBoard();
  const auto sale = Resolve<ItemSaleController>();
  const auto& counters = User().EventDataLocal->AppEventData;
  // A sale empties {2, 2}, so each call can place a new item there. The pair holds ordinary sales
  // first and producer sales second; a producer raises only the second.
  const auto sold = [&](ItemType type) {
    sale->Sale(Put(type, {2, 2}));
    return std::pair(counters.SellObjCount, counters.SellSourceObjCount);
  };
  EXPECT_EQ(sold(Brick_05), std::pair(0, 0)) << "the main board is no event's";
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  RunSeconds(0.6);
  // The event board may open with an item of its own here, and the cell is needed.
  Items().Remove(Coord{2, 2});
  EXPECT_EQ(sold(Brick_05), std::pair(1, 0));
  EXPECT_EQ(sold(huayuan_gongjuxiang_04), std::pair(1, 1));
}

TEST_F(MergeRulesTest, AnUndoNeedsTheGoldAndEndsWithTheNextSelection) {
  OpenEmptyBoard();
  const auto sale = Resolve<ItemSaleController>();
  const auto item = Put(Brick_05, {2, 2});
  sale->Sale(item);
  // The player starts without gold, so what is held after the sale is exactly the price.
  const int price = User().Gold.Value();
  // One coin short is the nearest case that must fail; the refusal also keeps the offer open for
  // the next try.
  User().Gold = price - 1;
  EXPECT_FALSE(sale->UndoSale());

  User().Gold = price;
  EXPECT_TRUE(sale->UndoSale());
  // The undo brings back the very same record, not a new item of the same type.
  EXPECT_EQ(At({2, 2})->ItemLocal(), item->ItemLocal());
  EXPECT_EQ(User().Gold.Value(), 0);

  sale->Sale(At({2, 2}));
  // The gold from the second sale is still there, so only the new selection can be what ends the
  // offer.
  Resolve<ItemSelectController>()->SetSelect(Put(Tile_01, {0, 0}));
  EXPECT_FALSE(sale->UndoSale());

  // Nor does it outlast a visit: the board left and opened again offers none.
  sale->Sale(At({0, 0}));
  LeaveBoard();
  EnterBoard();
  EXPECT_FALSE(sale->UndoSale());
  EXPECT_EQ(TypeAt({0, 0}), None);
}

TEST_F(MergeRulesTest, TheGardenRestoresItsProducersAndTakesNoUndoFromAnotherBoard) {
  OpenEmptyBoard();
  Resolve<ItemSaleController>()->Sale(Put(Brick_05, {2, 2}));
  // Puts a product on a producer's cell in the saved garden before it opens. Opening it restores
  // the producer at {0, 1} and moves the product to the stack, so neither is lost.
  User().Board(MergeBoardIdent::FlowerGarden)->BoardItems.At(0, 1) = MergeItemLocalFactory::CreateDefault(hua_shui_02);
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  EXPECT_FALSE(Resolve<ItemSaleController>()->UndoSale());
  EXPECT_EQ(Resolve<ItemStackController>()->StackItem().Value()->ItemType, hua_shui_02);

  EXPECT_EQ(TypeAt({0, 1}), hua_guo_chanpin_01);
  EXPECT_FALSE(At({0, 1})->PossibleMove());
  const int before = Count();
  TapItem(At({0, 1}));
  // The tap yields one item and leaves the energy at 100.
  EXPECT_EQ(std::pair(Count(), User().Energy.Value()), std::pair(before + 1, 100));
}

/// Plays at random, and keeps its own count of what the player must own.
class BoardLedgerTest : public BoardTest {
 protected:
  // Takes one random step. Every branch that creates or destroys an item must adjust _owned by the
  // same amount, while moving, storing and reopening leave it alone. The producer at {3, 3} is
  // kept from being stored, sold or moved, because Produce taps that cell.
  void Act() {
    const auto inventory = Resolve<ItemInventoryController>();
    const Coord cell{Random::Index(7), Random::Index(8)};
    const auto item = At(cell);
    const auto stored = User().Inventory.empty() ? nullptr : User().Inventory[Random::Index(User().Inventory.size())];
    // Three of the twelve draws produce, 0 and the two that reach default, so the board keeps
    // filling up.
    switch (Random::Index(12)) {
      case 0: return Produce();
      case 1: return Resolve<ItemStackController>()->Pop();
      case 2:
        // Pushes stop once six items wait, so the stack stays short.
        if (Board().Data->Stack.Count() > 5) return;
        ++_owned;
        return Resolve<ItemStackController>()->Push(MergeItemLocalFactory::CreateDefault(huayuan_gongju_03));
      case 3: return MergeWithAnEqual(item, false);
      case 4:
        if (inventory->CheakToPush(item) && item != At({3, 3})) inventory->Push(item->ItemLocal(), Random::Index(6));
        return;
      case 5:
        // Half of the pops are drags, which work without room. If no equal is found, the frame run
        // afterwards lets a refused item return to its slot.
        if (stored && inventory->Pop(stored, Random::Index(2) == 0)) MergeWithAnEqual(Items().Get(stored), true);
        return RunFrames();
      case 6:
        if (!item || cell == Coord{3, 3}) return;
        --_owned;
        return Resolve<ItemSaleController>()->Sale(item);
      // UndoSale returns a bool, so this adds 1 when an item came back and 0 when there was
      // nothing to undo.
      case 7: _owned += Resolve<ItemSaleController>()->UndoSale(); return;
      case 8:
        if (const auto free = Board().SlotManager.GetEmptyAnyRandom(Board().Data->Chance());
            free && item && cell != Coord{3, 3}) {
          item->SetCoord(*free);
        }
        return;
      case 9:
        // Reopens the board on one in 40 of these draws, about once in 480 steps.
        if (Random::Index(40) > 0) return;
        LeaveBoard();
        return MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
      default: return Produce();
    }
  }

  void Produce() {
    // Energy and the producer's stock are refilled before each tap, so free room alone decides
    // whether an item appears.
    User().Energy = 100;
    At({3, 3})->ItemLocal()->ReachingItemProduct->ProductAmount = 5;
    // Room must be looked up before the tap, since the new item may take the last free cell.
    Board().SlotManager.GetEmptyAny() ? ++_owned : ++_timesFull;
    TapItem(At({3, 3}));
  }

  void MergeWithAnEqual(const Ref<ItemContent>& item, bool isWarehouseMerge) {
    if (!item) return;
    const int extras = static_cast<int>(item->Data().GetAllMergeSpawnData().size());
    // Iterates over a copy, because a successful merge changes the live list. The item itself may
    // be in it, but TryMerge refuses that pair.
    for (const auto& other : std::vector(Items().ItemContents())) {
      if (!TryMerge(item, other, isWarehouseMerge)) continue;
      // Two items become one, plus whatever the merge spawns: no extras changes the count by -1,
      // one extra by 0.
      _owned += extras - 1;
      ++_merges;
      return;
    }
  }

  // Collects the records on the board, in its stack and in the inventory, skipping empty cells.
  // The pointers own nothing and are good only until the next step.
  static std::vector<const MergeItemLocal*> Everything() {
    std::vector<const MergeItemLocal*> records;
    const auto add = [&](const auto& items) {
      for (const auto& item : items) {
        if (item) records.push_back(item.get());
      }
    };
    for (const auto& column : Board().Data->BoardItems.StoredValue()) add(column);
    add(Board().Data->Stack), add(User().Inventory);
    return records;
  }

  // Starts at 1 for the producer that the test puts at {3, 3}.
  int _owned = 1;
  int _timesFull = 0;
  int _merges = 0;
};

TEST_F(BoardLedgerTest, TenThousandOperationsNeitherLoseNorDoubleAnItem) {
  OpenEmptyBoard();
  Put(huayuan_gongjuxiang_10, {3, 3});
  for (int step = 0; step < 10'000; ++step) {
    Act();
    const auto records = Everything();
    ASSERT_EQ(std::ssize(records), _owned) << step;
    // A record held in two places would be listed twice but enter the set once, so the sizes would
    // differ.
    ASSERT_EQ(std::set(records.begin(), records.end()).size(), records.size()) << step;
    // Stored items stay in the registry, so they are left out before comparing with the number on
    // the board.
    const auto placed =
        std::ranges::count_if(Items().ItemContents(), [](auto& item) { return !item->ItemLocal()->Stored; });
    ASSERT_EQ(placed, Count()) << step;
  }
  // Make sure that the random play really reached full boards and merges; without them the ledger
  // would have held for lack of trying.
  EXPECT_GT(_timesFull, 100);
  EXPECT_GT(_merges, 500);
}

}  // namespace
