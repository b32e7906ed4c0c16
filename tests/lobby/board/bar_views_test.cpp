#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/audio/audio.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/board_events.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/popups/chest_info_popup.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/shop/shop_local.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/buttons/board_inventory_button.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/board_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ItemType;

/// The board with its own bar: the selected item's card, the stack and the backpack.
class BarViewsTest : public BoardTest {
 protected:
  void SetUp() override { Open(5); }
  /// A backpack of as many slots as it holds items, and so full.
  void Open(int stored) { Open(std::vector(stored, ItemType(335)), stored); }
  void Open(const std::vector<ItemType>& stored, int slots) {
    std::string items;
    for (const ItemType type : stored) {
      items += Format(R"({0}{{"ItemType":{1},"Stored":true}})", items.empty() ? "" : ",", static_cast<int>(type));
    }
    OpenEmptyBoard(R"({"Quest":{"Completed":[1030,2250]},"Tutorial":{"FixedGardenToolbox":[],"FixedBlueChest01":[],)"
                   R"("FixedBrwonChest01":[],"TutorialStep":{"OpenChest":true,"OpenBrownChest":true}},)" +
                       Format(R"("InventoryAmount":{0},"Inventory":[{1}]}})", slots, items),
                   R"(<Object use="board/screen"><Object use="board/bar"/></Object>
                      <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  }
  static void Select(const Ref<ItemContent>& item) {
    Resolve<ItemSelectController>()->SetSelect(item);
    RunFrames(2);
  }
  static bool Shows(std::string_view path) { return Get(path)->IsActiveInHierarchy(); }
  static ItemFacade& ViewOf(const Ref<ItemContent>& item) { return dynamic_cast<ItemFacade&>(*item->GetItemFacade()); }
};

TEST_F(BarViewsTest, AChestOrAProducerOpensTheListOfWhatItMayGive) {
  for (const ItemType plain : {Tile_01, hua_shui_chanpin_01}) {
    Select(Put(plain, {0, 0}));
    EXPECT_FALSE(Shows("Selected/Slot/Inside")) << EnumName(plain);
    Items().Remove(Coord{0, 0});
  }

  const auto chest = Put(zongsede_xiongbu_01, {1, 1});
  const auto goods = ChestInfoItems(chest->ItemType());
  ASSERT_GT(goods.size(), 4u);
  Select(chest);
  RunScript("tap Selected/Slot/Inside\nwait 1");
  int shown = 0;
  for (const auto& slot : Get<Transform>("ChestInfo/Panel/Body/Goods")->Children()) {
    shown += slot->GetObject().IsActiveSelf();
  }
  EXPECT_EQ(shown, std::ssize(goods));
  // A second row of goods makes the frame a row taller, so that the hint under them stays clear.
  EXPECT_FLOAT_EQ(Get<Transform>("ChestInfo/Panel")->SizeDelta().y, 820 + 330);
}

TEST_F(BarViewsTest, TheListOfWhatAnItemMayGiveGrowsARowForEveryFourGoods) {
  const struct {
    ItemType Item;
    int Goods;
    float Height;
  } cases[] = {{huayuan_gongjuxiang_05, 4, 330}, {huayuan_gongjuxiang_07, 5, 660}, {lansede_xiongbu_01, 8, 660}};
  for (const auto& [item, goods, height] : cases) {
    ASSERT_EQ(std::ssize(ChestInfoItems(item)), goods) << EnumName(item);
    UIViewController::ShowView(ViewDB::ChestInfo, item);
    RunScript("wait 1");
    EXPECT_FLOAT_EQ(Get<Transform>("ChestInfo/Panel/Body/Goods")->SizeDelta().y, height) << EnumName(item);
    RunScript("back\nwait 1");
  }
}

TEST_F(BarViewsTest, AFullBoardAndAFullBackpackPointAtTheSlotOnSale) {
  ShopLocal& shop = *User().Shop;
  shop.AddPurchaseCount("BoardExpand_0");
  shop.GetShopItemLocal("BoardExpand_0")->AddLimitedPurchaseCount(1);
  ASSERT_TRUE(shop.CheckBoardExpand());
  FillBoard();
  Resolve<ItemStackController>()->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  RunFrames(2);
  RunScript("tap StackButton");
  ASSERT_TRUE(Shows("Backpack/Hand"));
  // Until the backpack is opened: there is no room to point at, only the slot to buy.
  RunScript("wait 4");
  EXPECT_TRUE(Shows("Backpack/Hand"));

  RunScript("tap Backpack\nwait 1");
  EXPECT_TRUE(Shows("Inventory/Panel/Body/Well/Scroll/Slots/Buy/Hand"));
  RunScript("back\nwait 1");
  EXPECT_FALSE(Get("Inventory/Panel/Body/Well/Scroll/Slots/Buy/Hand")->IsActiveSelf());

  // Left and entered again, the board does not point at the backpack any more.
  LeaveBoard();
  RunFrames(2);
  EnterBoard();
  EXPECT_FALSE(Get("Backpack/Hand")->IsActiveSelf());
}

// Tapped while its hand is up, the backpack moves the hand to the slot on sale only when nothing else makes room: the
// board's extra row is bought, and the backpack is full and may still grow. Every tap is counted and clicks.
TEST_F(BarViewsTest, TheBackpacksHandMovesToTheSlotOnSaleOnlyWhenNothingElseMakesRoom) {
  const struct {
    const char* Case;
    bool RowBought;
    int Stored;
    bool Room, HandUp, Points;
  } cases[] = {{"nothing else", true, 5, false, true, true},
               {"the row on sale", false, 5, false, true, false},
               {"room in the backpack", true, 5, true, true, false},
               {"every slot bought", true, 32, false, true, false},
               {"no hand up", true, 5, false, false, false}};
  for (const auto& [name, rowBought, stored, room, handUp, points] : cases) {
    Open(stored);
    if (rowBought) {
      User().Shop->AddPurchaseCount("BoardExpand_0");
      User().Shop->GetShopItemLocal("BoardExpand_0")->AddLimitedPurchaseCount(1);
    }
    if (room) User().InventoryAmount = User().InventoryAmount.Value() + 1;
    if (handUp) MessageBroker::Publish(GuideHand{true, GuideHandType::MainPlate_InventroyButton, 0});
    RunFrames(2);
    const auto& clicked = User().AppEventData->LobbyDailyData.MissionGameButtonClicked;
    const int clicks = clicked.GetOr(MissiongameButtonCategory::Inventory, 0);
    RunScript("tap Backpack");
    EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_changjiande_dianji))) << name;
    RunScript("wait 1");
    EXPECT_EQ(clicked.GetOr(MissiongameButtonCategory::Inventory, 0), clicks + 1) << name;
    EXPECT_EQ(Get("Inventory/Panel/Body/Well/Scroll/Slots/Buy/Hand")->IsActiveSelf(), points) << name;
  }
}

// The strip beside the board holds the stored items' live views and the backpack lists them, both in the order they
// were stored; a stored item's information opens with it marked.
TEST_F(BarViewsTest, TheStripAndTheBackpackShowTheStoredItemsInTheirOrder) {
  const std::vector stored{Tile_01, Tools_01, Logs_01};
  Open(stored, 5);
  std::vector<ItemType> strip;
  for (const Ref<ItemFacade>& view : Get<Transform>("Strip/Stored")->GetComponentsInChildren<ItemFacade>()) {
    strip.push_back(view->Item()->ItemType());
  }
  EXPECT_EQ(strip, stored);

  RunScript("tap Backpack\nwait 1");
  std::vector<std::string> icons, expected;
  std::vector<Ref<Button>> infos;
  for (const auto& slot : Get<Transform>("Inventory/Panel/Body/Well/Scroll/Slots")->Children()) {
    if (!slot->IsActiveSelf() || !slot->GetObject().Name().starts_with("Slot")) continue;
    if (!slot->Find("Item")->GetObject().IsActiveSelf()) continue;
    icons.push_back(slot->Find("Item")->GetComponent<Image>()->GetSprite().Name());
    infos.push_back(slot->Find("Info")->GetComponent<Button>());
  }
  for (const ItemType type : stored) expected.push_back(AtlasConfig::Instance().GetItemIcon(type).Name());
  EXPECT_EQ(icons, expected);

  ASSERT_EQ(infos.size(), 3u);
  infos[1]->Click();
  RunSeconds(1);
  EXPECT_TRUE(Shows(EnumName(Tools_01) + "/Selection"));
}

// Held over the backpack, only an item that it would take lights it up.
TEST_F(BarViewsTest, OnlyAnItemTheBackpackWouldTakeLightsItUp) {
  DropZone& backpack = *FindComponent<BoardInventoryButton>(Inactive::Include);
  const auto tile = Put(Tile_01, {2, 2});
  const auto webbed = Put({.Type = Tile_01, .IsLock = true}, {1, 1});
  RunFrames(2);
  const auto lit = [] { return Get("Backpack/Glow")->IsActiveSelf(); };
  backpack.In(ViewOf(tile));
  EXPECT_FALSE(lit()) << "the backpack is full";
  User().InventoryAmount = User().InventoryAmount.Value() + 1;
  backpack.In(ViewOf(webbed));
  EXPECT_FALSE(lit()) << "a web stays on the board";
  backpack.In(ViewOf(tile));
  EXPECT_TRUE(lit());
}

// A slot tapped while the board is full says there is no room and only clicks; its item stays stored.
TEST_F(BarViewsTest, ASlotTappedWhileTheBoardIsFullSaysThereIsNoRoom) {
  Spawn(R"(<Object><Canvas/><Object use="common/toast_stack"/></Object>)");
  FillBoard();
  RunScript("tap Backpack\nwait 1");
  std::vector<std::string> sounds;
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  for (const auto& slot : Get<Transform>("Inventory/Panel/Body/Well/Scroll/Slots")->Children()) {
    if (!slot->IsActiveSelf() || !slot->GetObject().Name().starts_with("Slot")) continue;
    slot->Find("Item")->GetComponent<Button>()->Click();
    break;
  }
  RunFrames(2);
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted, AppUtils::TermFormat("SpaceNotEnough_Tips_01"));
  EXPECT_EQ(sounds, std::vector<std::string>{EnumName(SFX::xu_changjiande_dianji)});
  EXPECT_EQ(User().Inventory.Count(), 5);
}

// A slot bought at the end of the list, which grows a row by it, stays in sight.
TEST_F(BarViewsTest, ASlotBoughtIsScrolledIntoSight) {
  Open(std::vector(19, ItemType(335)), 19);
  User().Gold = 100000;
  RunScript("tap Backpack\nwait 1");
  const auto scroll = Get<ScrollView>("Inventory/Panel/Body/Well/Scroll");
  scroll->SetVerticalPosition(0);
  RunFrames(2);
  RunScript("tap Slots/Buy\nwait 0.5");
  EXPECT_EQ(User().InventoryAmount.Value(), 20);
  EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 0);
  RunScript("tap Slots/Buy\nwait 0.5");
  EXPECT_EQ(User().InventoryAmount.Value(), 21) << "the offer is still in sight";
}

TEST_F(BarViewsTest, AFullBoardPointsAtRoomInTheBackpackForThreeSeconds) {
  ShopLocal& shop = *User().Shop;
  shop.AddPurchaseCount("BoardExpand_0");
  shop.GetShopItemLocal("BoardExpand_0")->AddLimitedPurchaseCount(1);
  User().InventoryAmount = User().InventoryAmount.Value() + 1;
  ASSERT_TRUE(Resolve<ItemInventoryController>()->PossiblePush());
  FillBoard();
  Resolve<ItemStackController>()->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  RunFrames(2);
  RunScript("tap StackButton\nwait 2.5");
  EXPECT_TRUE(Shows("Backpack/Hand"));
  RunScript("wait 1");
  EXPECT_FALSE(Shows("Backpack/Hand"));
}

TEST_F(BarViewsTest, AFullBoardWithoutItsExtraRowPointsAtTheRowOnSale) {
  FillBoard();
  Resolve<ItemStackController>()->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  // Left over from an earlier full board: the shop's offer takes its place.
  MessageBroker::Publish(GuideHand{true, GuideHandType::MainPlate_InventroyButton, 0});
  RunFrames(2);
  ASSERT_TRUE(Get("Backpack/Hand")->IsActiveSelf());
  RunScript("tap StackButton\nwait 1");
  ASSERT_TRUE(Shows("Shop"));
  EXPECT_TRUE(Shows("ShopRowItemView/BoardExpand_0/Hand"));
  EXPECT_FALSE(Get("Backpack/Hand")->IsActiveSelf());
}

TEST_F(BarViewsTest, TheStackGlowsWhileAnItemWaits) {
  RunFrames(2);
  EXPECT_FALSE(Shows("Stack/Glow"));
  Resolve<ItemStackController>()->Push(MergeItemLocalFactory::CreateDefault(Tile_01));
  RunSeconds(0.5);
  EXPECT_TRUE(Shows("Stack/Glow"));
  RunScript("tap StackButton\nwait 0.5");
  EXPECT_EQ(TypeAt({0, 0}), Tile_01);
  EXPECT_FALSE(Shows("Stack/Glow"));
}

}  // namespace
