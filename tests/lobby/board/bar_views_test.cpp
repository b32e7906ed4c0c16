#include "boot/profile/user_data.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/popups/chest_info_popup.h"
#include "lobby/shop/shop_local.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ItemType;

/// The selected item's card, the stack and the backpack, under a board.
class BarViewsTest : public BoardTest {
 protected:
  void SetUp() override {
    std::string stored;
    for (int i = 0; i < 5; ++i) stored += std::string(i ? "," : "") + R"({"ItemType":335,"Stored":true})";
    OpenEmptyBoard(R"({"Quest":{"Completed":[1030,2250]},"Tutorial":{"FixedGardenToolbox":[],"FixedBlueChest01":[],)"
                   R"("FixedBrwonChest01":[],"TutorialStep":{"OpenChest":true,"OpenBrownChest":true}},"Inventory":[)" +
                       stored + "]}",
                   R"(<Object use="board/selected" at="0 -500"/><Object use="board/stack_button" at="-300 -750"/>
                      <Object name="Backpack" sprite="ui/slot" size="136" at="300 -750">
                        <Button/><BoardInventoryButton Hand="@Hand"/>
                        <Object name="Hand" sprite="icons/hand" size="60" active="false"><GuideHandAnimation Hand="@."/></Object>
                      </Object>
                      <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  }
  static void Select(const Ref<ItemContent>& item) {
    Resolve<ItemSelectController>()->SetSelect(item);
    RunFrames(2);
  }
  static bool Shows(std::string_view path) { return Get(path)->IsActiveInHierarchy(); }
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
