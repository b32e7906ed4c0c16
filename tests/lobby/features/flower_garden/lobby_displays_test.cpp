/*
 * Drives lobby displays through a running scene: flower shelves, order markers, the item book with
 * its badges, and the camera's return to a changed shelf. A test opens a small inline scene or the
 * full game scene from a JSON profile, changes state through the controllers, lets frames or
 * seconds run, then reads sprites, active flags, labels or positions. Time has to run between most
 * changes and the reading, because the displays follow the state over later frames. Shelf tests
 * share one helper that counts filled places, and the camera tests also depend on the order of
 * screen changes and inventory changes.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/json.h"
#include "cooking/state/core/configs.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "lobby/board/info/book_popup.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/scene/camera_controller.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;

class LobbyDisplaysTest : public BoardTest {
 protected:
  // Looks at direct children only and adds 1 for one whose renderer has a sprite set, 0 otherwise.
  // The renderer is dereferenced without a check, so a shelf passed here may hold only children
  // with a SpriteRenderer.
  static int Showing(std::string_view shelf) {
    int shown = 0;
    for (const auto& child : Get<Transform>(shelf)->Children()) {
      shown += static_cast<bool>(child->GetComponent<SpriteRenderer>()->GetSprite());
    }
    return shown;
  }
};

TEST_F(LobbyDisplaysTest, AShelfShowsItsSlotsFlowersAsFarAsItHasPlaces) {
  // Group 4, place 3 is slot 21; group 3, place 0 is slot 12, the first of the second band; group 1, place 0 is slot 2.
  OpenLobby("{}", R"(<Object name="Late"><ChangeableFlowerInventoryObj Group="4" Index="3" Renderers="@Late/*"/>
      <Object name="A"><SpriteRenderer/></Object><Object name="B"><SpriteRenderer/></Object></Object>
    <Object name="Band"><ChangeableFlowerInventoryObj Group="3" Index="0" Renderers="@Band/*"/>
      <Object name="A"><SpriteRenderer/></Object><Object name="B"><SpriteRenderer/></Object></Object>
    <Object name="Early"><ChangeableFlowerInventoryObj Group="1" Index="0" Renderers="@Early/*"/>
      <Object name="A"><SpriteRenderer/></Object><Object name="B"><SpriteRenderer/></Object>
      <Object name="C"><SpriteRenderer/></Object></Object>)");
  RunFrames(3);
  EXPECT_EQ(Showing("Early"), 0);
  const auto inventory = FlowerGardenInventoryController::Instance();
  // A slot takes ten of one flower, so twelve adds leave 10 in slot 0 and 2 in slot 1. The swaps
  // below then carry the 2 to slot 2 and the 10 to slot 21, where Early and Late look.
  for (int i = 0; i < 12; ++i) inventory->AddItem(hua_baihe_05);  // slots 0 and 1
  inventory->Swap(1, 2);
  inventory->Swap(0, 21);
  RunFrames(3);
  EXPECT_EQ(Showing("Early"), 2) << "slot 2 holds 2";
  EXPECT_EQ(Showing("Late"), 2) << "slot 21 holds 10, on two places";
  // The arguments are slot and count: taking 2 from slot 2 empties it, so Early goes back to no
  // sprites.
  inventory->RemoveItem(2, 2);
  RunFrames(3);
  EXPECT_EQ(Showing("Early"), 0);
  EXPECT_EQ(Showing("Band"), 0);
  // Slot 12 was empty, so the swap moves the ten flowers from Late to Band. Band has two places
  // and shows 2, while Late is left with nothing.
  inventory->Swap(21, 12);
  RunFrames(3);
  EXPECT_EQ(Showing("Band"), 2);
  EXPECT_EQ(Showing("Late"), 0);
}

// Markers go by their place in the list, an empty place included.
TEST_F(LobbyDisplaysTest, MarksStandForTheOrdersThatCanBeDelivered) {
  OpenLobby("{}", R"(<Object name="Board"><ChangeableFlowerBoardCheckObj>
        <Checkers><Item>@Board/A</Item><Item/><Item>@Board/C</Item></Checkers></ChangeableFlowerBoardCheckObj>
      <Object name="A"/><Object name="C"/></Object>)");
  User().Board(MergeBoardIdent::FlowerGarden)->BoardItems = {Coord::MaxColumns, 7};
  auto& orders = *User().FlowerBoardQuestLocal;
  // The orders must be opened before the next loop, which dereferences what each slot holds.
  for (int slot = 0; slot < 3; ++slot) orders.SetOpenedQuest(slot, 1);
  for (int slot = 0; slot < 3; ++slot) orders.Opened.Get(slot)->Rate = 0;
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  RunSeconds(0.6);
  // The three slots were opened with the same value, so the one item the first order needs is
  // enough for both the first and the third marker.
  Put(orders.Opened.Get(0)->NeedItemType(), {0, 0});
  RunFrames(2);
  EXPECT_EQ(std::tuple(Get<Transform>("Board/A")->GetObject().IsActiveSelf(),
                       Get<Transform>("Board/C")->GetObject().IsActiveSelf()),
            std::tuple(true, true));
  // With the second order complete two are left to deliver. They take places one and two; place
  // two is the empty entry, so A stays lit and C goes out. The item put down next gives the board
  // a change to react to.
  orders.Opened.Get(1)->IsComplete = true;
  Put(xian_01, {1, 0});
  RunFrames(2);
  EXPECT_TRUE(Get<Transform>("Board/A")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Board/C")->GetObject().IsActiveSelf()) << "two orders, and C is in the third place";
}

TEST_F(LobbyDisplaysTest, TheBookCountsWhatWasFoundAndShowsAtLeastATenth) {
  // The book opens with its quest.
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1130]}})");
  RunSeconds(2);
  ItemCollectionController::Instance()->AddCollection(Tile_01);
  RunScript("tap BookButton\nwait 1.5");
  ASSERT_TRUE(BookPopup::Instance());
  // The expected share is worked out from the game data, so the test keeps holding when items are
  // added to the book.
  int total = 0;
  for (const auto& row : GameData::All<GameData::ItemCategoryData>()) {
    // Rows without a book tag, or with a key that names no category, are left out of the total.
    // The parse is tested here because the next line dereferences its result.
    if (row.BookTagType != BookTagType::None && ParseEnum<ItemCategory>(row.Key)) {
      total += DataItem::GetItemTypeCount(*ParseEnum<ItemCategory>(row.Key));
    }
  }
  // Integer division drops the fraction: one find among 40 items reads 2%, and one among 150 reads
  // 0%.
  EXPECT_EQ(Get<Text>("Total/Label")->GetText(), std::to_string(100 / total) + "%");
  EXPECT_TRUE(Get<Transform>("Tag1/Badge")->GetObject().IsActiveSelf()) << "its reward waits";
  EXPECT_FALSE(Get<Transform>("Tag3/Badge")->GetObject().IsActiveSelf());
  // The three tags fit the window: a card cut at the edge read as one the player could not reach.
  const Rect window = Get<Transform>("Book/Panel/Body/Well/Scroll")->WorldRect();
  for (const char* tag : {"Tag1", "Tag2", "Tag3"}) {
    // Both rectangles are in world space, so they can be compared although card and window have
    // different parents. Only the vertical edges are checked, and a card that just touches the
    // window's edge still fits.
    const Rect card = Get<Transform>(tag)->WorldRect();
    EXPECT_TRUE(card.y >= window.y && card.Max().y <= window.Max().y) << tag;
  }
}

TEST_F(LobbyDisplaysTest, TheBooksHandBeatsAndRestsWhileTheGlovesPayAndGoesWithTheDetails) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1130]}})");
  RunSeconds(2);
  // Finding the gloves without taking their rewards is what gives the hand something to point at.
  for (const ItemType glove : DataItem::GetItemTypes(ItemCategory::huayuan_shoutao)) {
    ItemCollectionController::Instance()->AddCollection(glove);
  }
  // There is no wait after the tap, unlike in the other book tests, because the samples below are
  // timed from the opening.
  RunScript("tap BookButton");
  const Ref<Transform> hand = Get<Transform>("Tag1/Hand");
  // Each call moves time on before it reads, so the samples add up: about 0.25, 0.5, 1.0 and 1.5
  // seconds after the tap. Adding or reordering a call shifts those after it.
  const auto scaleAt = [&](float seconds) {
    RunSeconds(seconds);
    return hand->LocalScale().x;
  };
  EXPECT_NEAR(scaleAt(0.25f), 0.8f, 0.03f);
  EXPECT_NEAR(scaleAt(0.25f), 1.0f, 0.03f);
  EXPECT_NEAR(scaleAt(0.5f), 1.0f, 0.03f) << "a rest after the beat";
  EXPECT_NEAR(scaleAt(0.5f), 0.8f, 0.03f) << "and then the beat again";
  RunScript("tap Tag1/Details\nwait 1");
  EXPECT_FALSE(hand->GetObject().IsActiveSelf());
  // Compared without a tolerance: hiding must put the scale back to 1 and not leave the hand at
  // whatever size the beat had reached.
  EXPECT_EQ(hand->LocalScale().x, 1.0f);

  // Once the highest glove's own reward is taken the hand points there no more, though the set's reward waits.
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  // The last entry in the category's list is the highest glove. The hand reference taken at the
  // first opening is read again below, so reopening has to show that same object.
  ItemCollectionController::Instance()->AddCollectionReward(
      DataItem::GetItemTypes(ItemCategory::huayuan_shoutao).back());
  RunScript("tap BookButton\nwait 1");
  EXPECT_FALSE(hand->GetObject().IsActiveSelf());
}

// A small find still shows a tenth of its bars, and a tag with nothing seen is greyed and locked until one of its
// items is seen.
TEST_F(LobbyDisplaysTest, TheBookShowsASmallFindAndGreysTheTagsWithNothingSeen) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1130]}})");
  RunSeconds(2);
  // Emptying the collection first makes Gold_01 the single find, which the bar values and the 0%
  // below rely on.
  User().CollectionItems.Clear();
  ItemCollectionController::Instance()->AddCollection(Gold_01);
  RunScript("tap BookButton\nwait 1.5");
  const auto bar = [](std::string_view path) { return Get<Slider>(path)->Value(); };
  // The total and Tag3 are lifted to the 0.1 minimum by one find, while Tag1, with none, stays at
  // 0 and gets no minimum.
  EXPECT_EQ(std::tuple(bar("Total"), bar("Tag3/Bar"), bar("Tag1/Bar")), std::tuple(0.1f, 0.1f, 0.f));
  // The minimum applies to the bar alone; the label keeps the true share, which rounds down to 0.
  EXPECT_EQ(Get<Text>("Total/Label")->GetText(), "0%");
  // A tag counts as locked only with both signs present, the grey cover and the lock picture on
  // its details button.
  const auto locked = [](std::string_view tag) {
    return Get<Transform>(std::string(tag) + "/Grey")->GetObject().IsActiveSelf() &&
           Get<Image>(std::string(tag) + "/Details/Look")->GetSprite().Name() == "icons/lock";
  };
  EXPECT_EQ(std::tuple(locked("Tag1"), locked("Tag2"), locked("Tag3")), std::tuple(true, true, false));
  // The book is closed before the change, so the next tap opens it afresh with the new state.
  RunScript("back\nwait 1");
  ItemCollectionController::Instance()->AddCollectionQuest(hua_shui_01);
  RunScript("tap BookButton\nwait 1.5");
  EXPECT_FALSE(locked("Tag2")) << "seen as a quest's target";
}

// The lobby's book button is marked while a find's reward waits, as counted when the lobby shows.
TEST_F(LobbyDisplaysTest, TheBookButtonIsMarkedWhileAFindsRewardWaits) {
  // State 0 is a find whose reward still waits and 1 is one already paid. The scene is opened
  // again for each, since the badge is counted as the lobby shows.
  for (const auto& [state, marked] : {std::pair(0, true), std::pair(1, false)}) {
    // Doubled braces come out of the formatting as single ones, and {0} takes the state, giving
    // "CollectionItems": {"Gold_01": 0} in the first round.
    OpenGameScene(Format(
        R"({{"IsFirstPlay": 1, "Quest": {{"Completed": [1130]}}, "CollectionItems": {{"Gold_01": {0}}}}})", state));
    RunSeconds(2);
    EXPECT_EQ(Get<Transform>("BookButton/Badge")->GetObject().IsActiveSelf(), marked) << state;
  }
}

TEST_F(LobbyDisplaysTest, AFullSetMarksItsTagUntilItsJewelsAreClaimed) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1130]}})");
  RunSeconds(2);
  // Every glove found and its coins taken: only the set's jewels still wait.
  const auto book = ItemCollectionController::Instance();
  for (const ItemType glove : DataItem::GetItemTypes(ItemCategory::huayuan_shoutao)) {
    book->AddCollection(glove);
    book->AddCollectionReward(glove);
  }
  RunScript("tap BookButton\nwait 1.5");
  EXPECT_TRUE(Get<Transform>("Tag1/Badge")->GetObject().IsActiveSelf());
  const auto* gloves = GameData::Find<GameData::ItemCategoryData>(EnumName(ItemCategory::huayuan_shoutao));
  ASSERT_TRUE(gloves);
  ASSERT_TRUE(ItemBook::ClaimJewels(*gloves, {}));
  // No frame runs between the claim and this reading, so the badge has to be updated by the claim
  // itself and not by the next opening of the book.
  EXPECT_FALSE(Get<Transform>("Tag1/Badge")->GetObject().IsActiveSelf()) << "claimed in the item's own popup";
}

// The shelf's authoring tool takes as its places the pictures under it that show, once the testers' gate is open.
TEST_F(LobbyDisplaysTest, TheShelfsToolTakesThePicturesThatShowUnderIt) {
  OpenLobby("{}", R"(<Object name="Shelf"><ChangeableFlowerInventoryObj Group="1" Index="0" Renderers="@Shelf/A"/>
      <Object name="A"><SpriteRenderer/></Object><Object name="B"><SpriteRenderer/></Object>
      <Object name="Off" active="false"><SpriteRenderer/></Object></Object>)");
  RunFrames(2);
  const auto& components = Get("Shelf")->Components();
  const auto shelf = std::ranges::find(components, std::string("ChangeableFlowerInventoryObj"), &Component::TypeName);
  ASSERT_NE(shelf, components.end());
  // Walks the component's operations in call mode so that the one named Init_Prefab runs, then
  // returns the component as JSON. The same text therefore shows whether the tool acted and what
  // it stored.
  const auto init = [&] {
    Operations call(**shelf, "Init_Prefab", "", Operations::Mode::Call);
    (*shelf)->DescribeOperations(call);
    return ToJson(**shelf);
  };
  EXPECT_EQ(init(), R"({"Group":1,"Index":0,"Renderers":["@Canvas/Shelf/A"]})") << "behind the gate";
  Configs::Current().EnableDebugGUI = true;
  // With the gate open the list is rebuilt: B joins A, and the inactive Off is left out.
  EXPECT_EQ(init(), R"({"Group":1,"Index":0,"Renderers":["@Canvas/Shelf/A","@Canvas/Shelf/B"]})");
  // The configuration is shared beyond this test, so an open gate would carry over. The checks
  // above are EXPECTs, which go on after a failure and still reach this line.
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace

// The stand on the real terrace: it waits for the lemon tree, then shows what the basket holds.
class TerraceStandTest : public LobbyDisplaysTest, public testing::WithParamInterface<bool> {};

TEST_P(TerraceStandTest, TheTerraceStandComesWithTheGardenAndShowsTheBasket) {
  const bool isGardenOpen = GetParam();
  OpenGameScene(isGardenOpen ? R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})" : R"({"IsFirstPlay": 1})");
  RunSeconds(1);
  const auto stand = Get("CH_Terrace/FlowerStand");
  EXPECT_EQ(stand->IsActiveSelf(), isGardenOpen);
  // Before the garden opens the stand is hidden, and there is no shelf content to check.
  if (!isGardenOpen) return;
  FlowerGardenInventoryController::Instance()->AddItem(hua_baihe_05);
  RunFrames(3);
  EXPECT_EQ(Showing("CH_Terrace/FlowerStand/Top"), 1);
}

TEST_F(LobbyDisplaysTest, AShelfThatChangesWhileThePlayerIsOnTheBoardIsWhereTheCameraComesBack) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  CameraController& camera = *CameraController::Main();
  const Vector3 shelf = Get<Transform>("CH_Terrace/FlowerStand/Top")->Position();
  // Reads the camera's target anew at each call, against a shelf position taken once at the start.
  const auto distance = [&] { return (camera.GetTarget()->Position() - shelf).Length(); };
  const auto inventory = FlowerGardenInventoryController::Instance();
  // Starting well away from the shelf gives the "more than 3" checks their meaning; a camera
  // already there could not show that it stayed put.
  camera.MoveTo(Vector3(-8, 0, 0));
  inventory->AddItem(hua_baihe_05);
  RunFrames(3);
  EXPECT_GT(distance(), 3) << "a change seen on the lobby leaves the camera alone";

  ScreenController& screens = *ScreenController::Instance();
  screens.TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  // The next change must happen on the board, so the test stops here if the screen did not switch.
  ASSERT_EQ(screens.ScreenState().Value(), ScreenState::MissionGame);
  inventory->AddItem(hua_baihe_05);
  RunFrames(3);
  EXPECT_GT(distance(), 3) << "not while the board is up";
  screens.TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_LT(distance(), 0.5f);
}

// A shelf emptied while the board is up has nothing to show, so the camera does not come back to it.
TEST_F(LobbyDisplaysTest, AShelfEmptiedWhileThePlayerIsOnTheBoardLeavesTheCameraAlone) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  CameraController& camera = *CameraController::Main();
  const auto inventory = FlowerGardenInventoryController::Instance();
  inventory->AddItem(hua_baihe_05);
  RunFrames(3);
  // The shelf must show a flower before the board opens; otherwise the removal below would be no
  // change at all.
  ASSERT_EQ(Showing("CH_Terrace/FlowerStand/Top"), 1);
  camera.MoveTo(Vector3(-8, 0, 0));
  ScreenController& screens = *ScreenController::Instance();
  screens.TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  // Takes the single flower out of slot 0 while the board is up, which is a change but leaves
  // nothing to look at.
  inventory->RemoveItem(0, 1);
  RunFrames(3);
  EXPECT_EQ(Showing("CH_Terrace/FlowerStand/Top"), 0);
  screens.TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  const Vector3 shelf = Get<Transform>("CH_Terrace/FlowerStand/Top")->Position();
  EXPECT_GT((camera.GetTarget()->Position() - shelf).Length(), 3);
}

// What a shelf shows first is no change: one set up while the board is up does not call the camera back to it.
TEST_F(LobbyDisplaysTest, AShelfsFirstSightIsNoChangeEvenFromTheBoard) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})");
  RunSeconds(2);
  // The flower is stored before the shelf exists, so the shelf's first look already finds
  // something in slot 0.
  FlowerGardenInventoryController::Instance()->AddItem(hua_baihe_05);
  ScreenController& screens = *ScreenController::Instance();
  screens.TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_EQ(screens.ScreenState().Value(), ScreenState::MissionGame);
  // Beside the map, which the board hides.
  const Ref<SceneObject> aside = SceneObject::Create("Aside");
  Spawn(
      R"(<Object name="ShelfAside" at="3000 0"><ChangeableFlowerInventoryObj Group="0" Index="0" Renderers="@ShelfAside/*"/>
      <Object name="A"><SpriteRenderer/></Object></Object>)",
      &aside->GetTransform());
  RunFrames(3);
  // A shelf under a hidden parent might not run at all, and the camera check would then pass
  // without testing anything.
  ASSERT_TRUE(Get("ShelfAside")->IsActiveInHierarchy());
  ASSERT_EQ(Showing("ShelfAside"), 1);
  screens.TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_GT((CameraController::Main()->GetTarget()->Position() - Get<Transform>("ShelfAside")->Position()).Length(), 3);
}

// Bool() supplies false and true, so the terrace test runs once with the garden closed and once
// with it open.
INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheLemonTree, TerraceStandTest, testing::Bool());
