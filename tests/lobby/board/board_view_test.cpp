/*
 * Plays the board on its real screen with pointer input and passing time, and reads the result
 * from the views: where they rest, which parts are shown, how large they are and what they hide.
 * The fixture opens a lobby with the board, a strip for stored items and a bin, and empties the
 * saved grid before the board is entered. Most tests put items down, let frames or seconds pass so
 * that an animation reaches a known point, and then look up named parts inside the view. Views
 * come from a pool and outlive their items, so several tests hold on to a view or one of its parts
 * and check what the next item inherits. Times in the tests stand on either side of the moment at
 * which something must change.
 */
#include "backend/environment.h"
#include "boot/profile/user_data.h"
#include "economy/adverts/ads_manager.h"
#include "engine/audio/audio.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "events/board_events.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/item_sale_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_activation.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/view/board_slots.h"
#include "lobby/board/view/facade_time_change.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/data_item.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/shop/ads/time_skip_reward_ad_local.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/buttons/board_inventory_button.h"
#include "platform/advert_kit.h"
#include "support/board_test.h"
#include "utils/lobby/game_time.h"

namespace {

using enum ItemType;

class BoardViewTest : public BoardTest {
 protected:
  // The strip must be named as the stored layer, and the grid emptied, before the board is
  // entered; from then on the tests find only the items they put there.
  void OpenScreen(const std::string& profile = "{}") {
    OpenLobby(profile,
              "<Object use='board/screen'/><Object name='Strip' at='0 -700'/>"
              "<Object name='Bin' sprite='ui/round_red' size='100' at='400 -700'><DropZoneRemove/></Object>");
    Get<BoardScreen>("BoardScreen")->SetStoredLayer(Get<Transform>("Strip"));
    User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
    EnterBoard();
  }

  // The centre of the canvas is taken off the cell's place, which gives the same kind of point
  // that the pointer helpers take. It needs an open board.
  static Vector2 Point(Coord cell) { return Board().Presenter->CellPosition(cell).XY() - OnScreen({}); }
  static ItemFacade& ViewOf(const Ref<ItemContent>& item) { return dynamic_cast<ItemFacade&>(*item->GetItemFacade()); }
  // The ten frames before the release let the carried view catch up with the pointer, and the half
  // second after it lets the drop play out.
  static void Drag(Vector2 from, Vector2 to) {
    Pull(from, to);
    RunFrames(10);
    Release();
    RunSeconds(0.5);
  }
  /// Both the item and its view are on the cell.
  static bool RestsOn(const Ref<ItemContent>& item, Coord cell) {
    // Three things have to agree: the cell on record, the view's place to within one unit, and a
    // view that is no longer moving. The record changes before the view arrives, so the cell alone
    // would not do.
    return item->Coord() == cell && (item->WorldPosition().XY() - OnScreen(Point(cell))).Length() < 1 &&
           ViewOf(item).CurrentMotion().Value() == ItemFacade::Motion::Resting;
  }
  // The item passes through the cell {0, 0}, so tests keep that cell free. The view is then
  // centred on the strip, where a drag starting at Strip can pick it up.
  static Ref<ItemContent> Store(ItemType type) {
    const auto item = Put(type, {0, 0});
    Resolve<ItemInventoryController>()->Push(item->ItemLocal());
    ViewOf(item).GetTransform().SetLocalPosition({});
    return item;
  }

  static constexpr Vector2 Strip{0, -700};
};

TEST_F(BoardViewTest, ADropMovesSwapsOrTurnsAside) {
  OpenScreen();
  const auto tile = Put(Tile_01, {0, 0});
  const auto logs = Put(Logs_01, {3, 3});
  const auto webbed = Put({.Type = Brick_02, .IsLock = true}, {6, 7});

  Drag(Point({0, 0}), Point({3, 2}));
  EXPECT_TRUE(RestsOn(tile, {3, 2}));

  // A free item of another type gives way. Its new cell is left open, so it is only checked to
  // rest wherever its record says.
  Drag(Point({3, 2}), Point({3, 3}));
  EXPECT_TRUE(RestsOn(tile, {3, 3}));
  EXPECT_TRUE(RestsOn(logs, logs->Coord().value()));

  Drag(Point({3, 3}), Point({6, 7}));
  // A web does not give way, so the tile ends up beside it; a squared distance of 2 allows for the
  // diagonal neighbours.
  EXPECT_LE(Coord::SqrMagnitude(tile->Coord().value(), {6, 7}), 2);
  const Coord beside{6, 6};
  // The tile is first brought to a known cell right above the web, so that the next drop on the
  // web starts from one step away.
  Drag(Point(tile->Coord().value()), Point(beside));
  Drag(Point(beside), Point({6, 7}));
  EXPECT_TRUE(RestsOn(tile, beside));

  // The point lies below the board, where nothing takes the item, and it returns to its cell.
  Drag(Point(beside), {0, -900});
  EXPECT_TRUE(RestsOn(tile, beside));
  // The web itself cannot be picked up, even with a free cell to go to.
  Drag(Point({6, 7}), Point({0, 0}));
  EXPECT_TRUE(RestsOn(webbed, {6, 7}));

  // The first free cell around the web, once its corners above are taken, is only as near as the item's own,
  // which keeps it at home.
  const auto web = Put({.Type = Brick_02, .IsLock = true}, {1, 5});
  // Together with the plank at {1, 4} this fills the row above the web. The cells still free
  // around it are no nearer than 1, which is the plank's distance already.
  for (const Coord corner : {Coord{0, 4}, Coord{2, 4}}) Put({.Type = Brick_02, .IsLock = true}, corner);
  const auto plank = Put(Tile_01, {1, 4});
  // Views that are still coming in would spoil the drag, so they are given time to settle.
  RunSeconds(1.5);
  Drag(Point({1, 4}), Point({1, 5}));
  EXPECT_TRUE(RestsOn(plank, {1, 4}));
  EXPECT_TRUE(RestsOn(web, {1, 5}));
}

// Lifting a hinted item takes the hint away; setting any item down looks again at once, as a move alone never would.
TEST_F(BoardViewTest, PickingUpAHintedItemClearsTheHintAndDroppingItChoosesAgain) {
  OpenScreen();
  Put(Tile_01, {0, 0}), Put(Tile_01, {1, 0});
  // The hint appears only after the board has been left alone for a while, and this wait covers
  // it.
  RunSeconds(3.2);
  const auto& hint = Resolve<ItemMergeHintController>()->ItemHint();
  ASSERT_EQ(hint.Count(), 2);
  // A hinted pair swells by more than a tenth, and settles.
  float most = 0;
  // The largest size over thirty frames is taken, because a single frame could fall into the small
  // part of the swing.
  for (int frame = 0; frame < 30; ++frame, RunFrames(1))
    most = std::max(most, ViewOf(At({0, 0})).GetTransform().Find("Lift/Punch/Facade/Hint")->LocalScale().x);
  EXPECT_GT(most, 1.1f);

  Pull(Point({0, 0}), Point({4, 4}));
  RunFrames(2);
  EXPECT_TRUE(hint.empty());
  Release();
  RunFrames(2);
  // Two frames are far less than the wait needed the first time, so the hint can only come from
  // the drop itself.
  EXPECT_EQ(hint.Count(), 2);
}

TEST_F(BoardViewTest, AWebInARowInPlayShedsItsDustAQuarterSecondAfterTheBoardOpens) {
  OpenScreen();
  // The dust belongs to the opening of the board, so the board is left, its saved grid is filled,
  // and it is opened again.
  LeaveBoard();
  auto& grid = User().Board(MergeBoardIdent::Main)->BoardItems;
  // A web in a bubble or under a crate keeps still.
  grid.At(3, 5) = MergeItemLocalFactory::Create({.Type = Brick_02, .IsLock = true});
  grid.At(1, 2) = MergeItemLocalFactory::Create(
      {.Type = Brick_02, .Visible = ItemVisibility::HiddenWithVisibleInside, .IsLock = true});
  grid.At(5, 2) = MergeItemLocalFactory::Create({.Type = Brick_02, .Bubble = true, .IsLock = true});
  grid.At(0, 0) = MergeItemLocalFactory::CreateDefault(Tile_01);
  // Nor does one in the row that is not in play yet.
  grid.At(2, 8) = MergeItemLocalFactory::Create({.Type = Brick_02, .IsLock = true});
  const auto puffs = [] {
    std::vector<Vector3> at;
    for (const auto& child : Get<Transform>("BoardScreen/CellEffects")->Children()) {
      // The puffs are reused, so inactive children may be lying about and are not counted.
      if (child->GetObject().IsActiveSelf()) at.push_back(child->Position());
    }
    return at;
  };
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  // Stopping at 0.2 and at 0.3 seconds puts one look on each side of the quarter second.
  RunSeconds(0.2);
  EXPECT_TRUE(puffs().empty());
  RunSeconds(0.1);
  ASSERT_EQ(puffs().size(), 1u);
  EXPECT_LT((puffs()[0] - Board().Presenter->CellPosition({3, 5})).Length(), 1);
}

// A waiting item flies in from the stack's button where there is one, and stands on its cell where there is none;
// a merge's result shrinks into its new look only when it knows the two that made it; a garden's flower flies from
// its factory.
TEST_F(BoardViewTest, EachWayInComesOntoTheBoardInItsOwnWay) {
  // Looks at the facade 0.12 seconds after the item was made: a view that shrinks into its new
  // look is below half its size by then, one that just appears is not.
  const auto shrunk = [](const Ref<ItemContent>& item) {
    RunSeconds(0.12);
    return ViewOf(item).GetTransform().Find("Lift/Punch/Facade")->LocalScale().x < 0.5f;
  };
  OpenScreen();
  EXPECT_TRUE(RestsOn(Items().CreateByStack(MergeItemLocalFactory::CreateDefault(Tile_01), {0, 0}), {0, 0}));
  const auto from = MergeItemLocalFactory::CreateDefault(Tile_01), to = MergeItemLocalFactory::CreateDefault(Tile_01);
  EXPECT_TRUE(shrunk(Items().CreateByMerge(MergeItemLocalFactory::CreateDefault(Tile_02), {1, 0}, from, to)));
  // The same call without the two ingredients has nothing to shrink from, so the view keeps its
  // size.
  EXPECT_FALSE(shrunk(Items().CreateByMerge(MergeItemLocalFactory::CreateDefault(Tile_02), {2, 0}, {}, {})));

  OpenLobby("{}", "<Object use='board/screen'/><Object use='board/stack_button' at='-300 -750'/>");
  User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  EnterBoard();
  const auto flown = Items().CreateByStack(MergeItemLocalFactory::CreateDefault(Tile_01), {3, 3});
  // Two frames on, the view must be in the air; resting at this point would mean that it was
  // simply set down.
  RunFrames(2);
  EXPECT_EQ(ViewOf(flown).CurrentMotion().Value(), ItemFacade::Motion::Jumping);
  RunSeconds(1.5);
  EXPECT_TRUE(RestsOn(flown, {3, 3}));

  // A flower from a garden's factory flies from the factory to its cell.
  const Ref<SceneObject> factory = SceneObject::Create("Factory");
  // The factory stands well off the board, so arriving at {4, 4} from there takes a real flight.
  factory->GetTransform().SetPosition({-400, 600, 0});
  const auto grown =
      Items().CreateByFlowerFactory(MergeItemLocalFactory::CreateDefault(Tile_01), {4, 4}, &factory->GetTransform());
  RunFrames(2);
  EXPECT_EQ(ViewOf(grown).CurrentMotion().Value(), ItemFacade::Motion::Jumping);
  RunSeconds(1.5);
  EXPECT_TRUE(RestsOn(grown, {4, 4}));
}

// A merged item's view shrinks showing what went into it, and grows back as the item it became.
TEST_F(BoardViewTest, AMergeShrinksAsItsIngredientAndGrowsBackAsItsResult) {
  OpenScreen();
  const auto from = MergeItemLocalFactory::CreateDefault(Tile_01), to = MergeItemLocalFactory::CreateDefault(Tile_01);
  const auto merged = Items().CreateByMerge(MergeItemLocalFactory::CreateDefault(Tile_02), {1, 0}, from, to);
  const auto icon = [&] {
    return ViewOf(merged).GetTransform().Find("Lift/Punch/Facade/Hint/Pulse/Icon")->GetObject().GetComponent<Image>();
  };
  // After 0.05 seconds the view still wears the first level's icon, though the item has been a
  // Tile_02 from the start. Half a second later the icon has changed and the size is back to 1.
  RunSeconds(0.05);
  EXPECT_EQ(icon()->GetSprite(), AtlasConfig::Instance().GetItemIcon(Tile_01));
  RunSeconds(0.5);
  EXPECT_EQ(icon()->GetSprite(), AtlasConfig::Instance().GetItemIcon(Tile_02));
  EXPECT_FLOAT_EQ(ViewOf(merged).GetTransform().Find("Lift/Punch/Facade")->LocalScale().x, 1);
}

TEST_F(BoardViewTest, AnItemsViewShowsWhatHoldsItBackAndSparklesByWhereItCameFrom) {
  OpenScreen(R"({"Quest":{"Completed":[1030]}})");
  constexpr std::string_view Pulse = "Lift/Punch/Facade/Hint/Pulse";
  const auto part = [](const Ref<ItemContent>& item, std::string_view path) -> Transform& {
    return *ViewOf(item).GetTransform().Find(path);
  };
  // Joins the names of the covers that are shown, each followed by a space, always testing crate,
  // web, bubble in that order; an uncovered item gives an empty text.
  const auto covers = [&](const Ref<ItemContent>& item) {
    std::string shown;
    for (const std::string_view cover : {"Crate", "Web", "Bubble"}) {
      if (part(item, Format("{0}/{1}", Pulse, cover)).GetObject().IsActiveSelf()) shown += std::string(cover) + " ";
    }
    return shown;
  };
  struct Case {
    ItemLocalInfo item;
    std::string covers;
    float iconScale;
  };
  // A crate hides the web under it; a bubble's item is drawn smaller. One cell, so the views are reused.
  for (const auto& [info, shown, iconScale] :
       {Case{{.Type = Brick_04, .Bubble = true}, "Bubble ", 0.8f}, Case{{.Type = Tile_01}, "", 1},
        Case{{.Type = Brick_04, .IsLock = true}, "Web ", 1},
        Case{{.Type = Brick_04, .Visible = ItemVisibility::HiddenWithVisibleInside, .IsLock = true}, "Crate ", 1}}) {
    SCOPED_TRACE(shown);
    const auto item = Put(info, {2, 2});
    RunSeconds(1.5);
    EXPECT_EQ(covers(item), shown);
    EXPECT_FLOAT_EQ(part(item, Format("{0}/Icon", Pulse)).LocalScale().x, iconScale);
    // The height is compared with the bubble flag both ways: a bubble must be off its middle, and
    // everything else must be on it.
    EXPECT_EQ(std::abs(part(item, Pulse).LocalPosition().y) > 1, info.Bubble) << "a bubble floats";
    // Taking the item off returns its view to the pool, so the next case also shows that the
    // covers of this one are cleared.
    Items().Remove(Coord{2, 2});
  }
  // The frame is grey around what merges no further.
  for (const auto& [type, isGrey] : {std::pair(Tile_01, false), std::pair(Tile_03, true)}) {
    const auto item = Put(type, {4, 4});
    RunSeconds(1.5);
    Resolve<ItemSelectController>()->SetSelect(item);
    RunFrames(2);
    EXPECT_EQ(part(item, "Selection").GetComponent<Image>()->IsGrey(), isGrey) << DataItem::GetName(type);
    Items().Remove(Coord{4, 4});
  }

  // A merge's result sparkles one way; what comes back from the inventory or a sale another.
  const auto sparkles = [&](const Ref<ItemContent>& item) {
    return std::pair(part(item, "Merged").GetObject().IsActiveSelf(),
                     part(item, "Returned").GetObject().IsActiveSelf());
  };
  // The tiles leave {0, 0} free for the stored item that follows.
  ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 0}), Put(Tile_01, {1, 0})));
  EXPECT_EQ(sparkles(At({1, 0})), std::pair(true, false));
  const auto stored = Store(Tile_01);
  ASSERT_TRUE(Resolve<ItemInventoryController>()->Pop(stored->ItemLocal(), false));
  // The item popped from the inventory is looked up again by its record, since the record is what
  // the inventory keeps.
  EXPECT_EQ(sparkles(Items().Get(stored->ItemLocal())), std::pair(false, true));
  auto& sale = *Resolve<ItemSaleController>();
  sale.Sale(Put(Logs_01, {6, 0}));
  ASSERT_TRUE(sale.UndoSale());
  EXPECT_EQ(sparkles(At({6, 0})), std::pair(false, true));
}

TEST_F(BoardViewTest, AHiddenItemWearsTheSameCrateEachTimeTheBoardOpens) {
  OpenScreen();
  const auto crates = [] {
    std::string names;
    for (int x = 0; x < 6; ++x) {
      const auto& view = dynamic_cast<ItemFacade&>(*At({x, 0})->GetItemFacade());
      names +=
          view.GetTransform().Find("Lift/Punch/Facade/Hint/Pulse/Crate")->GetComponent<Image>()->GetSprite().Name();
      names += " ";
    }
    return names;
  };
  // Six crates in a row, because a single one could look the same by chance after reopening.
  for (int x = 0; x < 6; ++x) Put({.Type = Tile_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {x, 0});
  RunFrames(2);
  // The sprite names are noted for all six cells at once, so a change in any of them shows up
  // after the board is opened again.
  const std::string first = crates();
  for (int again = 0; again < 2; ++again) {
    LeaveBoard();
    EnterBoard();
    EXPECT_EQ(crates(), first);
  }
}

// The board's editor sees the item through a crate three quarters opaque; a player sees the crate alone.
TEST_F(BoardViewTest, TheEditorSeesAHiddenItemThroughItsCrate) {
  OpenScreen();
  const auto look = [] {
    const Transform& pulse =
        *dynamic_cast<ItemFacade&>(*At({0, 0})->GetItemFacade()).GetTransform().Find("Lift/Punch/Facade/Hint/Pulse");
    return std::pair(pulse.Find("Icon")->GetComponent<Image>()->IsEnabled(),
                     pulse.Find("Crate")->GetComponent<Image>()->Alpha());
  };
  Put({.Type = Tile_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {0, 0});
  RunFrames(2);
  EXPECT_EQ(look(), std::pair(false, 1.f));
  // The item is taken off and put down again with the flag set, so the second look is at a view
  // that was set up for the editor.
  Items().Remove(Coord{0, 0});
  GlobalVars::SetBoardEditor(true);
  Put({.Type = Tile_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {0, 0});
  RunFrames(2);
  // The look is taken while the flag is set and compared after it is cleared; the flag is global,
  // so nothing that can end the test stands between.
  const auto seen = look();
  GlobalVars::SetBoardEditor(false);
  EXPECT_EQ(seen, std::pair(true, 0.75f));
}

// The frame leaves the selected item while it is carried, and grows back around the cell it is dropped on.
TEST_F(BoardViewTest, TheFrameGoesWhileAnItemIsCarriedAndGrowsBackWhereItLands) {
  OpenScreen();
  const auto item = Put(Tile_01, {2, 2});
  RunSeconds(1.5);
  Resolve<ItemSelectController>()->SetSelect(item);
  RunSeconds(0.5);
  Transform& frame = *ViewOf(item).GetTransform().Find("Selection");
  ASSERT_TRUE(frame.GetObject().IsActiveSelf());
  Pull(Point({2, 2}), Point({4, 4}));
  EXPECT_FALSE(frame.GetObject().IsActiveSelf()) << "while carried";
  Release();
  // Two frames are enough for the frame to come back, but too few for the item's view to arrive.
  RunFrames(2);
  ASSERT_EQ(item->Coord(), std::optional(Coord{4, 4}));
  EXPECT_TRUE(frame.GetObject().IsActiveSelf());
  EXPECT_LT(frame.LocalScale().x, 1) << "it grows back";
  const Vector3 cell = Board().Presenter->CellPosition({4, 4});
  // The frame is measured against the cell and not against the item, since for these moments the
  // two are in different places.
  EXPECT_NEAR((frame.Position() - cell).Length(), 0, 0.5f) << "on its new cell, while the item is still on its way";
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(frame.LocalScale().x, 1);
}

TEST_F(BoardViewTest, ItemsAreDrawnInTheReadingOrderOfTheirCellsAsTheyComeAndMove) {
  OpenScreen();
  const auto moved = Put(Logs_01, {6, 0});
  for (const auto& [type, cell] :
       {std::pair(Tile_01, Coord{4, 5}), std::pair(Brick_02, Coord{2, 1}), std::pair(Tile_01, Coord{0, 3})})
    Put(type, cell);
  // Reads the children in the order they are drawn, the last one on top, and skips pooled views
  // that are inactive or have no item.
  const auto order = [] {
    std::vector<int> indices;
    for (const auto& child : Get<Transform>("BoardScreen/Grid/Items")->Children()) {
      const auto& item = child->GetComponent<ItemFacade>()->Item();
      if (child->GetObject().IsActiveSelf() && item) indices.push_back(item->Index());
    }
    return indices;
  };
  RunFrames(2);
  // An index is nine times the row plus the column: {6, 0} gives 6, {2, 1} gives 11, {0, 3} gives
  // 27 and {4, 5} gives 49. The items were put down in another order.
  EXPECT_EQ(order(), (std::vector<int>{6, 11, 27, 49}));
  // Moved below the third row, the logs come to be drawn over what lies above them.
  Drag(Point({6, 0}), Point({5, 3}));
  ASSERT_TRUE(RestsOn(moved, {5, 3}));
  // At {5, 3} the logs have index 32 and move from first place to between 27 and 49.
  EXPECT_EQ(order(), (std::vector<int>{11, 27, 32, 49}));
}

TEST_F(BoardViewTest, ACarriedItemStaysInsideTheBoardsDragZone) {
  OpenScreen();
  const auto tile = Put(Tile_01, {3, 3});
  const Rect zone = Get<Transform>("BoardScreen/Grid/DragZone")->WorldRect();
  // One point above the board, one to its left, and one below and to the right, so that each edge
  // and also a corner has to stop the item.
  for (const Vector2 far : {Vector2{0, 900}, Vector2{-530, 0}, Vector2{530, -940}}) {
    Pull(Point({3, 3}), far);
    // The view follows the pointer with a delay, so it is given forty frames to reach the edge.
    RunFrames(40);
    const Vector3 at = ViewOf(tile).GetTransform().Position();
    EXPECT_TRUE(at.x >= zone.Min().x - 0.01f && at.x <= zone.Max().x + 0.01f && at.y >= zone.Min().y - 0.01f &&
                at.y <= zone.Max().y + 0.01f)
        << far.x << "," << far.y;
    // Staying inside alone would also hold for an item that never moved; at least one edge must be
    // touched.
    EXPECT_TRUE(std::abs(at.x - zone.Min().x) < 1 || std::abs(at.x - zone.Max().x) < 1 ||
                std::abs(at.y - zone.Min().y) < 1 || std::abs(at.y - zone.Max().y) < 1)
        << "it follows the pointer up to the edge";
    // Brought back and let go where it came from.
    MoveTo(Point({3, 3}));
    RunFrames(40);
    Release();
    RunSeconds(0.5);
    EXPECT_TRUE(RestsOn(tile, {3, 3}));
  }
}

TEST_F(BoardViewTest, ASecondFingerMovesNothingWhileTheBoardShows) {
  OpenScreen();
  const auto tile = Put(Tile_01, {0, 0});
  const auto logs = Put(Logs_01, {3, 3});
  // The first finger keeps holding the tile while the second one presses, moves and lets go over
  // the logs.
  Pull(Point({0, 0}), Point({0, 2}));
  using Type = InputEvent::Type;
  Send({.Kind = Type::Down, .Position = OnScreen(Point({3, 3})), .Pointer = 1});
  // Ten steps of 30 make a drag of 300, far beyond what could pass for a tap.
  for (int i = 1; i <= 10; ++i)
    Send({.Kind = Type::Move, .Position = OnScreen(Point({3, 3}) + Vector2(0, -30.f * i)), .Pointer = 1});
  Send({.Kind = Type::Up, .Position = OnScreen(Point({3, 3}) + Vector2(0, -300)), .Pointer = 1});
  Release();
  RunSeconds(0.5);
  EXPECT_TRUE(RestsOn(tile, {0, 2}));
  EXPECT_TRUE(RestsOn(logs, {3, 3}));
}

TEST_F(BoardViewTest, APartnerBesideThePointerGlowsAndWinsOverTheFreeCell) {
  OpenScreen();
  Put(Tile_01, {0, 0});
  const auto glow = ViewOf(Put(Tile_01, {3, 3})).GetTransform().Find("PartnerGlow");

  // Cells are 136 wide, so 90 to the right is past the partner's edge at 68 and over the free cell
  // {4, 3}. The merge must win all the same.
  Pull(Point({0, 0}), Point({3, 3}) + Vector2(90, 0));
  EXPECT_TRUE(glow->IsActiveSelf());
  Release();
  RunSeconds(0.5);

  ASSERT_EQ(TypeAt({3, 3}), Tile_02);
  EXPECT_TRUE(RestsOn(At({3, 3}), {3, 3}));
  // The partner's view outlives the merge, and its glow must not stay on for the next item to use
  // it.
  EXPECT_FALSE(glow->IsActiveSelf());
}

TEST_F(BoardViewTest, AStoredItemThatIsRefusedGoesBackIntoTheInventory) {
  OpenScreen();
  const auto stored = Store(Tile_01);
  Put({.Type = Brick_02, .IsLock = true}, {3, 3});
  // It can move but not be stored, and the full board has no cell for it.
  const auto bubble = Put({.Type = Brick_02, .Bubble = true}, {4, 4});
  // With every cell taken, a refused item cannot turn aside to a neighbour and can only go back
  // where it came from.
  FillBoard();

  for (const Coord target : {Coord{3, 3}, Coord{4, 4}}) {
    Drag(Strip, Point(target));
    EXPECT_TRUE(User().Inventory.Contains(stored->ItemLocal()));
    EXPECT_EQ(ViewOf(stored).GetTransform().Parent(), Get<Transform>("Strip"));
    // The view is centred on the strip again, so that the next drag from Strip finds it.
    ViewOf(stored).GetTransform().SetLocalPosition({});
  }
  EXPECT_TRUE(RestsOn(bubble, {4, 4}));

  const auto swapped = At({1, 1});
  // A plain item can be stored, so the two change places: the stored one takes the cell and the
  // other goes into the inventory.
  Drag(Strip, Point({1, 1}));
  EXPECT_TRUE(RestsOn(stored, {1, 1}));
  EXPECT_TRUE(User().Inventory.Contains(swapped->ItemLocal()));
}

// The backpack button takes a free item dropped on it; one the backpack refuses stays with the board.
TEST_F(BoardViewTest, TheBackpackButtonTakesOnlyWhatTheBackpackMayHold) {
  OpenLobby(PastTheGuide,
            "<Object use='board/screen'/><Object name='Backpack' sprite='ui/slot' size='136' at='300 -750'>"
            "<Button/><BoardInventoryButton/></Object>");
  User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  EnterBoard();
  const auto webbed = Put({.Type = Tile_01, .IsLock = true}, {1, 1});
  const auto tile = Put(Tile_01, {2, 2});
  // The button is used through its drop zone directly, without a pointer, which gives the answer
  // to each drop as a return value.
  DropZone& backpack = *FindComponent<BoardInventoryButton>(Inactive::Include);
  const auto stores = [] { return Audio::IsPlaying(EnumName(SFX::xu_faming_zai)); };
  // The refused drop comes first. After a successful one the sound would be playing and its
  // absence could no longer be checked.
  EXPECT_FALSE(backpack.Drop(ViewOf(webbed)));
  EXPECT_EQ(webbed->Coord(), (Coord{1, 1}));
  EXPECT_FALSE(User().Inventory.Contains(webbed->ItemLocal()));
  EXPECT_FALSE(stores()) << "a refused item makes no sound";
  EXPECT_TRUE(backpack.Drop(ViewOf(tile)));
  EXPECT_TRUE(User().Inventory.Contains(tile->ItemLocal()));
  EXPECT_TRUE(stores());
}

TEST_F(BoardViewTest, TheBinTakesItemsOffTheBoardAndOutOfTheInventoryForGood) {
  OpenScreen();
  Put(Tile_01, {0, 0});
  const auto keep = Put(Logs_01, {1, 0});
  Store(Tile_01);
  Drag(Point({0, 0}), Vector2(400, -700));
  EXPECT_EQ(TypeAt({0, 0}), None);
  // Store left the view at the strip's centre, which is where this drag begins.
  Drag(Strip, Vector2(400, -700));
  EXPECT_EQ(User().Inventory.Count(), 0);
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(RestsOn(keep, {1, 0}));
}

// A jump's time follows from its length: 140 board units take 0.56875 s and every 1260 more add 0.68125 s.
TEST_F(BoardViewTest, AJumpTakesTheTimeOfItsLength) {
  OpenScreen();
  const float unit = Get<BoardScreen>("BoardScreen")->MoveLayer()->WorldScale().x;
  for (const auto& [from, to] : {std::pair(Coord{0, 0}, Coord{1, 0}), std::pair(Coord{0, 0}, Coord{6, 7})}) {
    // Cell positions are in world space; dividing by the scale of the move layer turns their
    // distance into board units.
    const float length = (Board().Presenter->CellPosition(to) - Board().Presenter->CellPosition(from)).Length() / unit;
    // Neighbouring cells are 136 apart, which gives about 0.567 seconds. From {0, 0} to {6, 7} it
    // is about 1254, which gives about 1.17 seconds.
    const float seconds = 0.68125f * (length - 140) / 1260 + 0.56875f;
    const auto item = Items().CreateFromCoord(Tile_01, to, from);
    // The looks are 0.05 seconds before and after the computed landing, so both a jump that is too
    // short and one that is too long fail.
    RunSeconds(seconds - 0.05f);
    EXPECT_EQ(ViewOf(item).CurrentMotion().Value(), ItemFacade::Motion::Jumping) << length;
    RunSeconds(0.1f);
    EXPECT_TRUE(RestsOn(item, to)) << length;
  }
}

TEST_F(BoardViewTest, TheItemThatInheritsAHeldViewIsNotCarried) {
  OpenScreen();
  const auto held = Put(Tile_01, {0, 0});
  // The address is kept to prove below that the pool handed the very same view to the next item.
  const ItemFacade* view = &ViewOf(held);
  Pull(Point({0, 0}), Point({2, 2}));

  // The item disappears under the pointer while it is being carried, and the pointer is still down
  // when its view passes to the logs.
  Items().Remove(held->ItemLocal());
  const auto heir = Put(Logs_01, {5, 5});
  ASSERT_EQ(&ViewOf(heir), view);
  // The finger goes on moving and lets go. The new item must neither follow it nor be dropped at
  // {3, 3}.
  MoveTo(Point({3, 3}));
  Release();
  RunSeconds(0.5);

  EXPECT_TRUE(RestsOn(heir, {5, 5}));
  EXPECT_FALSE(ViewOf(heir).IsSelected().Value());
}

TEST_F(BoardViewTest, ViewsAreMadeForTheMostItemsEverShownAndThenOnlyReused) {
  OpenScreen(R"({"Gold": 10000000})");
  auto& inventory = *Resolve<ItemInventoryController>();
  // Each expansion costs gold, which is why the profile starts with plenty; a larger inventory
  // makes the number of items shown exceed the first supply of views.
  for (int slot = 0; slot < 10; ++slot) ASSERT_TRUE(inventory.TryExpansion());
  // Counts inactive views too, and looks in the strip as well, because the views of stored items
  // hang there and not under the screen.
  const auto views = [] {
    return std::ssize(Get<BoardScreen>("BoardScreen")->GetComponentsInChildren<ItemFacade>(Inactive::Include)) +
           std::ssize(Get<Transform>("Strip")->GetComponentsInChildren<ItemFacade>(Inactive::Include));
  };
  const auto clearBoard = [] {
    for (int x = 0; x < Coord::MaxColumns; ++x) {
      for (int y = 0; y < Coord::MaxRows; ++y) {
        if (At({x, y})) Items().Remove(Coord{x, y});
      }
    }
  };
  // The first item makes a view for every cell of a board of eight rows, so that a board filling up makes none.
  Put(xian_01, {0, 0});
  RunFrames(3);
  // Seven columns by eight rows are 56 views, although only one item is on the board.
  EXPECT_EQ(views(), 56);
  clearBoard();
  // A full board and a full inventory show more items than the views made with the first board.
  std::vector<std::ptrdiff_t> made;
  for (int round = 0; round < 3; ++round) {
    FillBoard();
    while (inventory.PossiblePush()) {
      // Storing the item empties {0, 0}, which is filled again at once, so the board stays full
      // while the inventory fills up.
      inventory.Push(At({0, 0})->ItemLocal());
      Put(xian_01, {0, 0});
    }
    RunFrames(3);
    EXPECT_EQ(views(), Count() + inventory.Inventory().Count()) << "one view for each item shown, none spare";
    clearBoard();
    while (inventory.Inventory().Count() > 0) {
      inventory.Pop(inventory.Inventory()[0], false);
      // Each popped item lands on the board, so it is cleared every time to leave room for the
      // next one.
      clearBoard();
    }
    RunFrames(3);
    made.push_back(views());
  }
  // All three rounds must end with the same number; a view that was not returned to the pool would
  // make a later round larger.
  EXPECT_EQ(made, std::vector<std::ptrdiff_t>(3, made.front())) << "the later rounds reuse them all";
}

TEST_F(BoardViewTest, OnlyAClickOnTheSelectedProducerProduces) {
  OpenScreen();
  Put(huayuan_gongjuxiang_04, {3, 3});
  Put({.Type = Tile_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {0, 0});
  RunFrames(4);

  // A tap on a hidden item selects nothing, so it cannot prepare a second tap either.
  Tap(Point({0, 0}));
  EXPECT_FALSE(Resolve<ItemSelectController>()->Select().Value());
  // The first tap only selects the producer.
  Tap(Point({3, 3}));
  // The pointer moves 30 and stays within the cell, so the item does not move, but this is a drag
  // and not a click, and nothing may be produced.
  Drag(Point({3, 3}), Point({3, 3}) + Vector2(30, 0));
  // The expected number is 1 although two items are on the board: the hidden tile is not counted.
  EXPECT_EQ(Count(), 1);

  Tap(Point({3, 3}));
  RunSeconds(1);
  ASSERT_EQ(Count(), 2);
  // The newest live item is last in the list, so this is what the producer just made.
  const auto product = Items().ItemContents().back();
  EXPECT_TRUE(RestsOn(product, product->Coord().value()));
}

TEST_F(BoardViewTest, AClickThatSelectsAnItemOrFallsOnTheSelectedOnePunchesIt) {
  OpenScreen();
  const auto tile = Put(Tile_01, {3, 3});
  const auto hidden = Put({.Type = Logs_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {0, 0});
  RunFrames(4);
  // Watches twenty frames for a change of size, then waits a second so that the punch has died
  // down before the next tap.
  const auto punched = [](const Ref<ItemContent>& item) {
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame, RunFrames(1))
      moved |= std::abs(ViewOf(item).GetTransform().Find("Lift/Punch")->LocalScale().x - 1) > 0.01f;
    RunSeconds(1);
    return moved;
  };
  // The hidden item is tapped first, while nothing is selected, so a punch could only come from
  // the tap itself.
  Tap(Point({0, 0}));
  EXPECT_FALSE(punched(hidden)) << "a hidden item is not selected";
  Tap(Point({3, 3}));
  EXPECT_TRUE(punched(tile));
  Tap(Point({3, 3}));
  EXPECT_TRUE(punched(tile)) << "again on the selected item";
  EXPECT_FLOAT_EQ(ViewOf(tile).GetTransform().Find("Lift/Punch")->LocalScale().x, 1);

  // The board's editor chooses nothing by a click.
  Resolve<ItemSelectController>()->SetSelect(nullptr);
  GlobalVars::SetBoardEditor(true);
  Tap(Point({3, 3}));
  // The global flag is cleared before the check, so it does not stay set for later tests.
  GlobalVars::SetBoardEditor(false);
  EXPECT_FALSE(Resolve<ItemSelectController>()->Select().Value());
}

TEST_F(BoardViewTest, AProducersEnergyMarkBeatsAndATimerLightsTheEffectOfItsOwnLevel) {
  OpenScreen();
  struct Case {
    ItemType producer;
    bool hasBolt;
    const char* glow;
    float scale;
  };
  // The garden's four producers are free to tap, and fill their cells.
  for (const auto& [type, hasBolt, glow, scale] : {Case{huayuan_gongjuxiang_04, true, "ready_glow", 0.7f},
                                                   Case{hua_shui_chanpin_01, false, "ready_glow_garden", 1}}) {
    SCOPED_TRACE(static_cast<int>(type));
    const auto producer = Put(type, {3, 3});
    RunFrames(4);
    const Transform& view = ViewOf(producer).GetTransform();
    // Active in the hierarchy is asked for, not just on the bolt itself, because the mark can also
    // be hidden by its parent.
    EXPECT_EQ(view.Find("Lift/Energy/Bolt")->GetObject().IsActiveInHierarchy(), hasBolt);
    const Ref<Transform> ready = view.Find("Lift/Punch/Facade/Hint/Pulse/Ready");
    EXPECT_TRUE(ready->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(ready->GetComponent<Image>()->GetSprite().ShortName(), glow);
    EXPECT_FLOAT_EQ(ready->LocalScale().x, scale);
    EXPECT_TRUE(view.Find("Lift/Sparks")->GetObject().IsActiveSelf());
    RunSeconds(0.2);
    // At this moment the view is in the middle of a beat, so its size must be above 1.
    EXPECT_GT(view.Find("Lift/Punch/Facade/Hint/Pulse")->LocalScale().x, 1.f);
    Items().Remove(producer->ItemLocal());
  }

  const auto timer = Put(mofa_dingshiqi_03, {1, 1});
  RunFrames(4);
  const Ref<Transform> boosting = ViewOf(timer).GetTransform().Find("Boosting");
  EXPECT_EQ(boosting->ChildCount(), 0);
  // The effect is made only when the booster starts; until then the holder has no children.
  timer->TryResolve<ItemBooster>()->Active();
  RunFrames(2);
  ASSERT_EQ(boosting->ChildCount(), 1);
  // The size of the rays tells the effects apart, so the width shows that this booster was given
  // its own one.
  EXPECT_FLOAT_EQ(boosting->Children()[0]->Find("Rays")->SizeDelta().x, 360);
}

// A producer put away stops beating at the end of the swing in hand, or at its next beat when it rests; taken back out,
// it beats again.
TEST_F(BoardViewTest, AStoredProducerStopsBeatingAndBeatsAgainOnceTakenOut) {
  OpenScreen();
  const auto swinging = Put(huayuan_gongjuxiang_04, {3, 3});
  const auto resting = Put(huayuan_gongjuxiang_04, {5, 5});
  RunFrames(4);
  // Counts the glow and the size together, because between two beats the size rests at 1 while the
  // glow stays on.
  const auto beats = [](const Ref<ItemContent>& item) {
    const Transform& view = ViewOf(item).GetTransform();
    return view.Find("Lift/Punch/Facade/Hint/Pulse/Ready")->GetObject().IsActiveSelf() ||
           view.Find("Lift/Punch/Facade/Hint/Pulse")->LocalScale().x != 1;
  };
  const auto inventory = Resolve<ItemInventoryController>();
  // Only a few frames have passed, so this producer is put away in the middle of its first swing
  // and has to finish it before it stops.
  inventory->Push(swinging->ItemLocal());
  RunSeconds(0.4);
  EXPECT_FALSE(beats(swinging)) << "at the end of its first swing";
  EXPECT_TRUE(beats(resting));

  // By now the other one rests between beats, about 2.4 seconds after the first look. It is still
  // glowing 1 second after being stored and has stopped after 1.7, so its next beat falls between
  // the two.
  RunSeconds(2);
  inventory->Push(resting->ItemLocal());
  RunSeconds(1);
  EXPECT_TRUE(beats(resting)) << "its glow stays until the next beat";
  RunSeconds(0.7);
  EXPECT_FALSE(beats(resting));
  EXPECT_FALSE(ViewOf(resting).GetTransform().Find("Lift/Sparks")->GetObject().IsActiveSelf());

  ASSERT_TRUE(inventory->Pop(swinging->ItemLocal(), false));
  // Four seconds are longer than the pause between beats, so a producer that was started again
  // must have been reached by one.
  RunSeconds(4);
  EXPECT_TRUE(beats(swinging)) << "back on the board";
}

// The energy mark is worn only while a tap would produce, and an item that takes over a producer's view never wears it.
TEST_F(BoardViewTest, TheEnergyMarkShowsWhileATapWouldProduceAndLeavesWithTheProducer) {
  OpenScreen();
  const auto producer = Put(huayuan_gongjuxiang_04, {3, 3});
  RunFrames(4);
  const Ref<Transform> energy = ViewOf(producer).GetTransform().Find("Lift/Energy");
  EXPECT_TRUE(energy->GetObject().IsActiveSelf());
  // The amount is changed in the record itself and no message is sent; the view has to notice by
  // itself within two frames.
  producer->ItemLocal()->ReachingItemProduct->ProductAmount = 0;
  RunFrames(2);
  EXPECT_FALSE(energy->GetObject().IsActiveSelf()) << "spent";
  producer->ItemLocal()->ReachingItemProduct->ProductAmount = 1;
  RunFrames(2);
  EXPECT_TRUE(energy->GetObject().IsActiveSelf());

  Items().Remove(producer->ItemLocal());
  RunFrames(2);
  // A plain tile and a chest take over the view in turn, because neither may bring the mark back
  // while being set up.
  for (const ItemType type : {Tile_01, zongsede_xiongbu_01}) {
    const auto next = Put(type, {3, 3});
    RunFrames(4);
    // The parts are compared by address. With another view from the pool, the hidden mark would
    // say nothing about the producer's.
    ASSERT_EQ(ViewOf(next).GetTransform().Find("Lift/Energy").Get(), energy.Get()) << "the same view, from the pool";
    EXPECT_FALSE(energy->GetObject().IsActiveSelf()) << EnumName(type);
    EXPECT_FALSE(ViewOf(next).GetTransform().Find("Lift/Punch/Facade/Hint/Pulse/Ready")->GetObject().IsActiveSelf());
    Items().Remove(next->ItemLocal());
    RunFrames(2);
  }
}

// Items that a working booster drives glow while it drives them; the booster's own effect goes with it.
TEST_F(BoardViewTest, ItemsDrivenByABoosterGlowAndTheBoostersEffectGoesWithIt) {
  OpenScreen();
  const auto chest = Put(jinzi_xiongbu_01, {1, 1});
  // An open chest has a wait running, which gives the booster something to drive; the tile next to
  // it has none.
  chest->TryResolve<ItemChest>()->TryOpen();
  const auto tile = Put(Tile_01, {1, 0});
  const auto booster = Put(mofa_dingshiqi_01, {0, 0});
  RunFrames(4);
  const auto glows = [](const Ref<ItemContent>& item) {
    return ViewOf(item).GetTransform().Find("Boosted")->GetObject().IsActiveSelf();
  };
  EXPECT_FALSE(glows(chest));
  // The reference is to a part of the view, not to the item, so it can still be read after the
  // booster is used up and its view is back in the pool.
  const Ref<Transform> boosting = ViewOf(booster).GetTransform().Find("Boosting");
  booster->TryResolve<ItemBooster>()->Active();
  RunFrames(4);
  EXPECT_TRUE(glows(chest));
  EXPECT_FALSE(glows(tile)) << "nothing to drive";
  EXPECT_EQ(boosting->ChildCount(), 1);

  // The skipped time is longer than the booster works, so the effect, the glow on the chest and
  // the booster itself must all be gone.
  Skip(1000);
  RunFrames(4);
  ASSERT_FALSE(At({0, 0})) << "the booster is used up";
  EXPECT_FALSE(glows(chest));
  EXPECT_EQ(boosting->ChildCount(), 0) << "its view goes back to the pool without the effect";
}

TEST_F(BoardViewTest, ChestMarksShowWhatEachChestAllowsWhileOneOpens) {
  OpenScreen();
  const auto opening = Put(zongsede_xiongbu_01, {1, 1});
  const auto waiting = Put(zongsede_xiongbu_01, {3, 1});
  RunFrames(4);
  // The key comes first, the mark of a finished chest second. For an opening chest both are off.
  const auto marks = [](const Ref<ItemContent>& chest) {
    const Transform& view = ViewOf(chest).GetTransform();
    return std::pair(view.Find("Lift/ChestKey")->GetObject().IsActiveSelf(),
                     view.Find("ChestOpened")->GetObject().IsActiveSelf());
  };
  // Before any chest is opening, a closed one shows its key.
  EXPECT_EQ(marks(waiting), std::pair(true, false));

  opening->TryResolve<ItemChest>()->TryOpen();
  RunFrames(2);
  EXPECT_EQ(marks(opening), std::pair(false, false));
  EXPECT_EQ(marks(waiting), std::pair(false, false)) << "one chest opens at a time";

  // The skip takes the first chest past the end of its wait. That frees the turn, and the key
  // comes back on the other one without it being touched.
  Skip(3600);
  EXPECT_EQ(marks(opening), std::pair(false, true));
  EXPECT_EQ(marks(waiting), std::pair(true, false));
}

TEST_F(BoardViewTest, ABubbleThatAnAdvertMayPopSparklesUntilTheAdvertIsNoLongerOffered) {
  // Adverts are offered to a player who has long paid nothing.
  OpenScreen(R"({"FirstAccessDate": "2020-01-01T00:00:00"})");
  // The two bubbles differ in the advert flag alone, so the sparkle can come from nothing else.
  const auto offered = Put({.Type = Brick_02, .Bubble = true, .SpeedAd = true}, {1, 1});
  const auto plain = Put({.Type = Brick_02, .Bubble = true}, {3, 1});
  const auto glints = [](const Ref<ItemContent>& item) {
    return ViewOf(item).GetTransform().Find("Lift/Advert/Glints")->GetComponent<ParticleSystem>();
  };
  RunFrames(4);
  ASSERT_TRUE(glints(offered)->GetObject().IsActiveSelf());
  // The size is read early, while it is still on its way to 0.6, and again after 0.3 seconds, when
  // it has arrived.
  EXPECT_LT(glints(offered)->Scale(), 0.6f) << "the glints grow in";
  EXPECT_FALSE(glints(plain)->GetObject().IsActiveSelf());
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(glints(offered)->Scale(), 0.6f);

  // An advert just watched for another bubble makes this one wait.
  UserData::Instance()->TimeSkipRewardAdLocal->LastBubbleWatchTime = AppUtils::GetGameTime();
  RunSeconds(1);
  EXPECT_FALSE(glints(offered)->GetObject().IsActiveSelf());
}

// An advert watched to its end pops a bubble that offers one, leaving the item itself on its cell; one closed early
// leaves the bubble as it was.
TEST_F(BoardViewTest, AnAdvertWatchedToItsEndPopsTheBubbleThatOfferedIt) {
  OpenScreen(R"({"FirstAccessDate": "2020-01-01T00:00:00"})");
  AdvertKit::Current().Configure(true, false);
  bool toTheEnd = false;
  int shown = 0;
  // Stands in for the advert itself: it counts the request and reports the end at once, watched
  // through or closed early as the test has set.
  const ListenerToken card =
      AdvertKit::Current().AdvertRequested.Add(this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) {
        ++shown;
        closed(toTheEnd);
      });
  // The listener is in place before adverts are loaded, so no request can go unanswered.
  AdsManager::Instance().Init();
  AdsManager::Instance().Reload();
  const auto bubble = Put({.Type = Brick_02, .Bubble = true, .SpeedAd = true}, {1, 1});
  RunFrames(4);
  ASSERT_TRUE(bubble->TryResolve<ItemBubble>()->IsPossibleSpeedUpAd());
  // The offer must survive an advert that was closed early, since the same bubble is asked again
  // below.
  bubble->OrderPossibleSpeedUpAd()->TrySpeedUpAd();
  RunSeconds(1);
  EXPECT_TRUE(At({1, 1})->ItemLocal()->InsideBubble) << "closed early";
  toTheEnd = true;
  bubble->OrderPossibleSpeedUpAd()->TrySpeedUpAd();
  RunSeconds(1);
  // The listener refers to local variables of this test, and the advert kit outlives them, so it
  // has to be removed before the test ends.
  AdvertKit::Current().AdvertRequested.Remove(card);
  EXPECT_EQ(shown, 2);
  ASSERT_TRUE(At({1, 1}));
  EXPECT_EQ(std::pair(At({1, 1})->ItemType(), At({1, 1})->ItemLocal()->InsideBubble), std::pair(Brick_02, false));
}

TEST_F(BoardViewTest, TheTimerRingFillsWhileATreeGrowsAndTheTreeBeatsOnceItWaitsForRoom) {
  OpenScreen();
  const auto tree = Put(Tree_05, {0, 0});
  // In the corner {0, 0} these three are all the neighbours there are, so the grown tree finds no
  // room for what it makes.
  for (const Coord beside : {Coord{1, 0}, Coord{0, 1}, Coord{1, 1}}) Put(Tile_01, beside);
  const Transform& view = ViewOf(tree).GetTransform();
  const Ref<Transform> ring = view.Find("Lift/Timer");
  const Ref<Transform> pulse = view.Find("Lift/Punch/Facade/Hint/Pulse");
  RunFrames(4);
  EXPECT_TRUE(ring->GetObject().IsActiveSelf());
  EXPECT_LT(ring->LocalScale().x, 1) << "it grows in";
  RunSeconds(0.1);
  EXPECT_GE(ring->LocalScale().x, 1);
  // Then it beats between its size and a fifth more, two seconds each way.
  float least = 2, most = 0;
  // The smallest and largest sizes are collected over many frames, long enough for the beat to
  // come to its top.
  for (int frame = 0; frame < 240; ++frame, RunFrames(1)) {
    least = std::min(least, ring->LocalScale().x);
    most = std::max(most, ring->LocalScale().x);
  }
  EXPECT_GE(least, 1);
  EXPECT_NEAR(most, 1.2f, 0.01f);
  // After 900 seconds the ring reads about half, and another 900 finish the wait, so a full ring
  // stands for roughly 1800 seconds.
  Skip(900);
  const float fill = ring->Find("Dial/Fill")->GetComponent<Image>()->FillAmount();
  EXPECT_GT(fill, 0.4f);
  EXPECT_LT(fill, 0.6f);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(pulse->LocalScale().x, 1) << "no beat while it grows";

  Skip(900);
  // Two frames after the end the ring is still there but already smaller than 1; 0.3 seconds later
  // it has gone and the tree beats instead.
  RunFrames(2);
  EXPECT_TRUE(ring->GetObject().IsActiveSelf()) << "it shrinks away";
  EXPECT_LT(ring->LocalScale().x, 1);
  RunSeconds(0.3);
  EXPECT_FALSE(ring->GetObject().IsActiveSelf());
  EXPECT_GT(pulse->LocalScale().x, 1.f);
  // An item without a wait of its own never shows the ring, even in the view of one that did.
  EXPECT_FALSE(ViewOf(At({1, 0})).GetTransform().Find("Lift/Timer")->GetObject().IsActiveSelf());
  const auto growing = Put(Tree_05, {4, 4});
  RunFrames(4);
  const Ref<Transform> itsRing = ViewOf(growing).GetTransform().Find("Lift/Timer");
  ASSERT_TRUE(itsRing->GetObject().IsActiveSelf());
  // The second tree is removed while its ring is showing, so the view goes back to the pool in the
  // state that could be passed on.
  Items().Remove(growing->ItemLocal());
  RunFrames(2);
  const auto tile = Put(Tile_01, {4, 4});
  ASSERT_EQ(ViewOf(tile).GetTransform().Find("Lift/Timer").Get(), itsRing.Get()) << "the same view, from the pool";
  EXPECT_FALSE(itsRing->GetObject().IsActiveSelf());
}

// The clock mark of a changed wait starts hidden on every item, even one whose last item showed it, and grows,
// beats and shrinks away as the timer ring does.
TEST_F(BoardViewTest, TheClockMarkOfAChangedWaitStartsHiddenAndGrowsBeatsAndShrinksAsTheRingDoes) {
  OpenScreen();
  const auto tree = Put(Tree_05, {0, 0});
  RunFrames(4);
  const Ref<MonoFacadeTimeChange> mark = ViewOf(tree).GetComponentInChildren<MonoFacadeTimeChange>(Inactive::Include);
  ASSERT_TRUE(mark);
  const Transform& look = mark->GetTransform();
  EXPECT_FALSE(look.GetObject().IsActiveSelf());

  mark->Show();
  EXPECT_TRUE(look.GetObject().IsActiveSelf());
  // The mark is active at once, but it starts at size zero and grows from there.
  EXPECT_FLOAT_EQ(look.LocalScale().x, 0);
  RunSeconds(0.2);
  EXPECT_GE(look.LocalScale().x, 1);
  // This is 2.1 seconds after Show, near the top of the beat; two more seconds bring it back down.
  RunSeconds(1.9);
  EXPECT_GT(look.LocalScale().x, 1.15f) << "near the top of its beat";
  RunSeconds(2);
  EXPECT_LT(look.LocalScale().x, 1.05f) << "and back";
  mark->Hide();
  // Hiding takes between 0.1 and 0.2 seconds, and the mark stays active until it has shrunk.
  RunSeconds(0.1);
  EXPECT_TRUE(look.GetObject().IsActiveSelf());
  RunSeconds(0.1);
  EXPECT_FALSE(look.GetObject().IsActiveSelf());

  // Shown again and left that way when the item is removed, so the next tree would inherit a
  // visible mark if it were not reset.
  mark->Show();
  RunSeconds(0.5);
  Items().Remove(tree->ItemLocal());
  RunFrames(2);
  const auto next = Put(Tree_05, {0, 0});
  RunFrames(4);
  ASSERT_EQ(ViewOf(next).GetComponentInChildren<MonoFacadeTimeChange>(Inactive::Include).Get(), mark.Get())
      << "the same view, from the pool";
  EXPECT_FALSE(look.GetObject().IsActiveSelf());
}

TEST_F(BoardViewTest, ATimeSkipRipplesOverTheItemsInPlayOnly) {
  OpenScreen();
  // With six rows in play, rows 0 to 5 are open, so {3, 6} holds a live item outside the area.
  Board().AreaLock.SetRow(6);
  const Coord used{3, 3};
  const auto nudgeOf = [](const Ref<ItemContent>& item) {
    return ViewOf(item).GetTransform().Find("Lift/Punch/Facade")->LocalPosition().Length();
  };
  const auto skip = Put(shijian_tiaoguo_01, used);
  const auto beside = Put(Tile_01, {3, 4});
  const auto locked = Put(Tile_01, {3, 6});
  // Only the message is published, so the skip item stays on the board and its own view can be
  // checked for staying still.
  MessageBroker::Publish(EffectItemActivation{shijian_tiaoguo_01, used});
  RunSeconds(0.3);
  // The neighbour at {3, 4} is one cell away from the origin of the ripple and must be clearly
  // displaced at this moment.
  EXPECT_GT(nudgeOf(beside), 10) << "a neighbour is pushed away";
  EXPECT_EQ(nudgeOf(skip), 0) << "the item used stays put";
  EXPECT_EQ(nudgeOf(locked), 0) << "a row not in play does not ripple";
}

TEST_F(BoardViewTest, EachBoardChequersItsCellsInItsOwnWay) {
  OpenScreen();
  const auto cells = Get<BoardSlotController>("BoardScreen/Grid/Cells");
  struct Case {
    MergeBoardIdent board;
    int rows;
    const char* even;
    const char* odd;
  };
  // An empty name: the cell shows no background.
  for (const auto& [board, rows, even, odd] :
       {Case{MergeBoardIdent::FlowerGarden, 7, "cell_garden_light", "cell_garden_dark"},
        Case{MergeBoardIdent::LemonTree, 7, "", "cell_dark"}, Case{MergeBoardIdent::CityMan, 8, "cell_dark", ""},
        Case{MergeBoardIdent::Season, 8, "cell_dark", ""}, Case{MergeBoardIdent::Main, 8, "cell_light", "cell_dark"}}) {
    SCOPED_TRACE(static_cast<int>(board));
    // The cells are told the board and its rows directly, so every look can be checked on one open
    // screen.
    cells->SetCol(rows, board);
    // The two cells stand for the two colours of the pattern: the sum of column and row is even
    // for {0, 0} and odd for {1, 0}.
    for (const auto& [cell, name] : {std::pair{Coord{0, 0}, even}, std::pair{Coord{1, 0}, odd}}) {
      const auto background = cells->Get(cell).GetComponent<Image>();
      EXPECT_EQ(background->GetSprite() ? background->GetSprite().ShortName() : "", name);
      // A cell without a sprite must also be fully transparent, or the image would show as a plain
      // block.
      EXPECT_EQ(background->GetColor().a, *name ? 1 : 0);
    }
    int shown = 0;
    for (int y = 0; y < Coord::MaxRows; ++y) {
      for (int x = 0; x < Coord::MaxColumns; ++x) shown += cells->Get({x, y}).GetObject().IsActiveSelf();
    }
    // Seven rows must give 49 active cells and eight must give 56. Going from eight back to seven
    // cannot leave a row behind.
    EXPECT_EQ(shown, rows * Coord::MaxColumns) << "only the rows in play";
  }
}

TEST_F(BoardViewTest, EveryBoardHasItsFrameAndCellGridForEachNumberOfRowsItIsPlayedWith) {
  OpenScreen();
  const auto cells = Get<BoardSlotController>("BoardScreen/Grid/Cells");
  const auto grid = Get<Transform>("BoardScreen/Grid");
  const auto frame = Get<Image>("BoardScreen/Grid/Frame");
  using enum MergeBoardIdent;
  // Nine for every board in the board editor.
  for (const auto& [board, rows] : {std::pair{Main, 8},
                                    {Main, 9},
                                    {LemonTree, 7},
                                    {LemonTree, 8},
                                    {LemonTree, 9},
                                    {FlowerGarden, 7},
                                    {FlowerGarden, 9},
                                    {CityMan, 8},
                                    {CityMan, 9},
                                    {Season, 8},
                                    {Season, 9},
                                    {Fortress, 8},
                                    {Fortress, 9}}) {
    SCOPED_TRACE(Format("{0} {1}", board, rows));
    cells->SetCol(rows, board);
    // A missing entry is logged and does not stop the call, so an empty list of errors is what
    // proves that the pair is configured.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    EXPECT_EQ(grid->AnchoredPosition(), Vector2(0, 57));
    // Every row adds 136, the width of a cell: 952 wide for seven columns, 1088 high for eight
    // rows and 1224 for nine.
    EXPECT_EQ(grid->Size(), Vector2(952, 136.f * rows));
    EXPECT_EQ(frame->GetSprite().ShortName(), "frame");
    // The rim stands 24 out of the cells, 34 below.
    EXPECT_EQ(frame->GetTransform().Size(), grid->Size() + Vector2(48, 58));
    // The rim is 10 deeper below than above, so the centre of the frame lies half of that, 5,
    // under the centre of the grid.
    EXPECT_EQ(frame->GetTransform().AnchoredPosition(), Vector2(0, -5));
  }
}

}  // namespace
