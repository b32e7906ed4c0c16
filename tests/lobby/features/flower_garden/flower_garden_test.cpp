/*
 * Checks the flower garden below its screen: the stored record and its defaults, the shop quest
 * tables, the flower inventory, and the sheds from a drawn quest through timed work to collected
 * products. The fixture opens a lobby with an empty garden board, and a test enters the garden
 * when it needs live sheds. Live sheds and the inventory act on the same profile record that the
 * tests read and write, so a record prepared before entering is what the shed starts from. Much of
 * the work happens on a tick, which is why frames are run between an action and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "lobby/board/item_merge_hint_controller.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/data_item.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_board_quest_local.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/flower_garden/flower_tables.h"
#include "support/board_test.h"

namespace {

using enum ItemType;

// The record's keys are numbers: 1 holds the inventory, 2 the factories and 3 the quest. Whatever
// is absent is filled in on reading, so the code that uses a garden can count on all three parts.
TEST(FlowerGardenLocalTest, AnEmptyRecordReadsAsANewGarden) {
  const auto garden = FromJson<FlowerGardenLocal>("{}");
  EXPECT_EQ(garden.Inventory->Slots.size(), 24u);
  ASSERT_EQ(garden.Factories.size(), 3u);
  EXPECT_EQ(garden.GetOpenedFactoryCount(), 1);
  EXPECT_TRUE(garden.Factories[0]->IsOpen.Value());
  EXPECT_FALSE(garden.Factories[1]->IsOpen.Value());
  EXPECT_FALSE(garden.Factories[2]->IsOpen.Value());
  EXPECT_TRUE(garden.Quest->Items.empty());

  // A stored inventory stays as it was, and the missing parts get their defaults.
  const auto kept = FromJson<FlowerGardenLocal>(R"({"1": {"1": [{"1": 33005, "2": 4}, null]}})");
  // Two entries were stored, one of them null, and the list is padded to 24.
  ASSERT_EQ(kept.Inventory->Slots.size(), 24u) << "a short list is made whole";
  EXPECT_EQ(kept.Inventory->Slots[0]->Count.Value(), 4);
  EXPECT_EQ(kept.Factories.size(), 3u);
  ASSERT_TRUE(kept.Quest);
  EXPECT_TRUE(kept.Quest->Items.empty());
  // Writing a slot also puts out values worked out from it: IsFull is false because 4 is below a
  // full slot's ten, and ValueTuple repeats the type and the count.
  const std::string slot = ToJson(*kept.Inventory->Slots[0]);
  EXPECT_NE(slot.find(R"("IsFull":false)"), std::string::npos) << slot;
  EXPECT_NE(slot.find(R"("ValueTuple":{"Item1":33005,"Item2":4})"), std::string::npos) << slot;

  // Parts written as null are missing as well; a stored list of factories keeps its length.
  const auto nulls = FromJson<FlowerGardenLocal>(R"({"1": null, "2": null, "3": {"1": null}})");
  ASSERT_TRUE(nulls.Inventory && nulls.Quest);
  EXPECT_EQ(nulls.Inventory->Slots.size(), 24u);
  EXPECT_EQ(nulls.Factories.size(), 3u);
  EXPECT_EQ(nulls.GetOpenedFactoryCount(), 1);
  EXPECT_TRUE(nulls.Quest->Items.empty());
  const auto two = FromJson<FlowerGardenLocal>(R"({"2": [{"1": true}, null]})");
  // Only an absent list gets the three default sheds. A stored list of two is not padded, and its
  // null entry must be stepped over when open sheds are counted.
  EXPECT_EQ(two.Factories.size(), 2u);
  EXPECT_EQ(two.GetOpenedFactoryCount(), 1) << "an absent factory is not open";
}

TEST(FlowerGardenLocalTest, ShopQuestsFindTheirRowsAndADrawKeepsToItsSeed) {
  GameData::Load(R"({"FlowerGardenShopItemQuest": [{"Key": "1", "NeedItem": "hua_baihe_05", "Ratio": 1},
                                                   {"Key": "2", "NeedItem": "hua_baihe_04", "Ratio": 3}],
                     "FlowerGardenShopQuest": [{"Key": "1", "NeedCount": 3}, {"Key": "2", "NeedCount": 5}]})");
  // Numbers outside the table are drawn to its nearest end instead of finding nothing.
  EXPECT_EQ(FlowerGardenShopQuestData::GetData(0)->NeedCount, 3) << "below 1, the first row";
  EXPECT_EQ(FlowerGardenShopQuestData::GetData(9)->NeedCount, 5) << "past the table, the last row";
  for (const int seed : {1, 7, 12345}) {
    // The same seed must lead to the same row, so a quest can be worked out again from its seed.
    EXPECT_EQ(FlowerGardenShopItemQuestData::GetRandom(seed), FlowerGardenShopItemQuestData::GetRandom(seed)) << seed;
  }
  // Drawn by weight: the row of ratio 3 comes about three times as often as the row of ratio 1.
  int heavier = 0;
  // Three parts in four of 400 draws are about 300, and the bounds allow 50 either way. The seeds
  // are fixed, so the count is the same on each run.
  for (int seed = 1; seed <= 400; ++seed)
    heavier += FlowerGardenShopItemQuestData::GetRandom(seed)->NeedItem == "hua_baihe_04";
  EXPECT_GT(heavier, 250);
  EXPECT_LT(heavier, 350);
  const auto stored = FromJson<FlowerGardenShopQuestItemLocal>(R"({"1": 2, "3": 1})");
  // Key 2 is missing from the stored text, so the refresh time reads as MinValue.
  EXPECT_EQ(std::tuple(stored.TableId, stored.Slot, stored.RefreshStart), std::tuple(2, 1, DateTime::MinValue()));
  ASSERT_TRUE(stored.Data());
  EXPECT_EQ(stored.Data()->NeedItem, "hua_baihe_04");
  // Table id 3 has no row, and Data() answers with null, so callers have to check it.
  EXPECT_FALSE(FromJson<FlowerGardenShopQuestItemLocal>(R"({"1": 3})").Data());
}

class FlowerGardenTest : public BoardTest {
 protected:
  // The board grid is replaced after the lobby opens, since opening is what puts the profile in
  // place. The tests then begin without leftover items.
  void SetUp() override {
    OpenLobby();
    User().Board(MergeBoardIdent::FlowerGarden)->BoardItems = {Coord::MaxColumns, 7};
  }
  // The wait gives the sheds time to tick; by its end a new garden's first shed has drawn its
  // quest.
  static void EnterGarden() {
    MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
    RunSeconds(0.6);
  }
  // The live shed, to act through. FactoryRecord gives the stored state of the same shed, to
  // prepare or check it.
  static FlowerGardenFactoryContent& Factory(int index) {
    return *FlowerGardenFactoryContentController::Instance()->Containers().at(index);
  }
  static FlowerGardenInventoryController& Flowers() { return *FlowerGardenInventoryController::Instance(); }
  static FlowerGardenFactoryLocal& FactoryRecord(int index) { return *User().FlowerGardenLocal->Factories[index]; }
};

// The inventory takes only flowers at the top of their chain. Eleven of a kind fill slot 0 with
// ten and leave one in slot 1, and a slot number outside 0 to 23 throws.
TEST_F(FlowerGardenTest, StoredFlowersFillSlotsOfTenAndStackBetweenSlots) {
  EXPECT_FALSE(Flowers().PossibleAddItem(hua_baihe_04));  // not the top of its chain
  EXPECT_FALSE(Flowers().PossibleAddItem(hua_guang_06));  // a tool of the garden, not a flower
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(Flowers().AddItem(hua_baihe_05));
  EXPECT_EQ(Flowers().GetCount(hua_baihe_05), 11);
  EXPECT_EQ(Flowers().GetSlot(1), std::optional(std::pair(hua_baihe_05, 1)));
  EXPECT_THROW(Flowers().GetSlot(24), ArgumentOutOfRangeException);
  EXPECT_THROW(Flowers().GetSlot(-1), ArgumentOutOfRangeException);

  struct Case {
    int from, to;
    // What stays in the dragged slot; no value means that the slot was emptied.
    std::optional<int> left;
    int target;
  };
  // 7 onto 6 fills the target; 3 onto a full one moves nothing; 4 onto 6 empties the dragged slot.
  for (const auto& [from, to, left, target] : {Case{7, 6, 3, 10}, Case{3, 10, 3, 10}, Case{4, 6, std::nullopt, 10}}) {
    // A null entry is an empty slot, so this clears the inventory before each case.
    User().FlowerGardenLocal->Inventory->Slots.assign(24, nullptr);
    // Writes the slot directly, because AddItem would fill the first slot before using the next
    // and could not set up two part-filled slots of one kind.
    auto put = [](int slot, int count) {
      auto record = std::make_shared<FlowerGardenInventorySlotLocal>();
      record->Type = hua_hongmo_05;
      record->Count = count;
      User().FlowerGardenLocal->Inventory->Slots[slot] = record;
    };
    put(0, from);
    put(1, to);
    // The target takes no more than its room: 7 onto 6 has room for 4, so 3 stay behind.
    EXPECT_EQ(Flowers().Merge(0, 1), left) << from << " onto " << to;
    EXPECT_EQ(Flowers().GetSlot(1)->second, target);
  }
  // The last case left slot 0 empty, so two empty slots are swapped. Nothing may appear in slot 5,
  // and slot 1 remains the only one in use.
  Flowers().Swap(0, 5);
  EXPECT_EQ(Flowers().GetSlot(5), std::nullopt);
  EXPECT_EQ(Flowers().GetAllExistSlot().size(), 1u);

  // A new flower joins a slot of its kind with room before it takes an earlier empty one.
  User().FlowerGardenLocal->Inventory->Slots.assign(24, nullptr);
  auto held = std::make_shared<FlowerGardenInventorySlotLocal>();
  held->Type = hua_hongmo_05;
  held->Count = 4;
  User().FlowerGardenLocal->Inventory->Slots[3] = held;
  // Slots 0 to 2 are empty and come first, yet the flower goes to slot 3, where four of its kind
  // leave room.
  EXPECT_TRUE(Flowers().AddItem(hua_hongmo_05));
  EXPECT_EQ(Flowers().GetSlot(3), std::optional(std::pair(hua_hongmo_05, 5)));
  EXPECT_EQ(Flowers().GetSlot(0), std::nullopt);
}

TEST_F(FlowerGardenTest, AFreshGardenAsksForWaterAndSoilAndTheOthersWaitToBeOpened) {
  EnterGarden();
  EXPECT_EQ(FactoryRecord(0).QuestItems.Items(), (std::vector{hua_shui_03, hua_turang_02}));
  EXPECT_EQ(FactoryRecord(0).NumberProgress, 1);
  // A shed draws no quest while it is locked.
  EXPECT_TRUE(FactoryRecord(1).QuestItems.empty());
  EXPECT_EQ(Factory(1).Open().GetOpenJewel(), 80);

  // One gem below the price of 80 must be refused. With 100 the shed opens and 20 are left.
  User().Jewel = 79;
  EXPECT_FALSE(Factory(1).Open().TryOpen());
  User().Jewel = 100;
  EXPECT_TRUE(Factory(1).Open().TryOpen());
  EXPECT_EQ(User().Jewel.Value(), 20);
  // Opening an open shed is refused and costs nothing more.
  EXPECT_FALSE(Factory(1).Open().TryOpen());
  EXPECT_EQ(User().Jewel.Value(), 20);
  // The new shed draws its two items on a tick, not within TryOpen.
  RunFrames(2);
  EXPECT_EQ(FactoryRecord(1).QuestItems.Count(), 2);
}

TEST_F(FlowerGardenTest, TheHintSparesTheShedsItemsButNotAnOrdersFlowers) {
  User().FlowerBoardQuestLocal->SetOpenedQuest(0, 1);
  const ItemType ordered = User().FlowerBoardQuestLocal->Opened.Get(0)->NeedItemType();
  EnterGarden();
  const auto& hint = Resolve<ItemMergeHintController>()->ItemHint();
  Put(hua_shui_03, {0, 0}), Put(hua_shui_03, {1, 0});
  // Long enough for a hint to come, as the same wait further down shows with the ordered flowers.
  RunSeconds(3.2);
  EXPECT_TRUE(hint.empty()) << "only the shed wants these";

  const auto first = Put(ordered, {3, 0});
  const auto second = Put(ordered, {4, 0});
  RunSeconds(3.2);
  ASSERT_EQ(hint.size(), 2u);
  // The hint may name the pair in either order.
  EXPECT_TRUE(hint.Items() == (std::vector{first, second}) || hint.Items() == (std::vector{second, first}));
}

// The garden marks what a shed's work asks for as well as an order's flower.
TEST_F(FlowerGardenTest, TheShedsItemsAndAnOrdersFlowerAreBothMarked) {
  User().FlowerBoardQuestLocal->SetOpenedQuest(0, 1);
  const ItemType ordered = User().FlowerBoardQuestLocal->Opened.Get(0)->NeedItemType();
  EnterGarden();
  // Makes sure that the order board has no use for the water, so a mark on it can come from the
  // shed alone.
  ASSERT_FALSE(FlowerBoardQuestController::Instance()->IsQuestItem(hua_shui_03));
  // Relies on the subscription handing over its present value at once, since it is disposed of
  // before any later change could arrive.
  const auto marked = [](const Ref<ItemContent>& item) {
    bool value = false;
    item->QuestNotice().Subscribe([&](bool is) { value = is; }).Dispose();
    return value;
  };
  EXPECT_TRUE(marked(Put(hua_shui_03, {0, 0}))) << "the shed's";
  EXPECT_TRUE(marked(Put(ordered, {1, 0}))) << "the order's";
}

TEST_F(FlowerGardenTest, AQuestTakesItsItemsAndTheWorkEndsWhileTheGardenIsClosed) {
  EnterGarden();
  auto& quest = Factory(0).Quest();
  const auto checker = FlowerGardenFactoryQuestViewController::Instance();
  EXPECT_TRUE(checker->IsQuestItem(hua_shui_03));
  // This bubbled water would complete the quest if it counted. It must also still be there after
  // the quest has taken its items.
  Put({.Type = hua_shui_03, .Bubble = true}, {0, 0});
  Put(hua_turang_02, {1, 0});
  RunFrames(2);
  EXPECT_FALSE(quest.IsComplete()) << "a bubbled item does not count";
  Put(hua_shui_03, {2, 0});
  RunFrames(2);
  ASSERT_TRUE(quest.IsComplete());

  // The reserve is read before the quest is handed in, to be compared with the products that the
  // work brings.
  const int reserve = FactoryRecord(0).ReservAmount.Value();
  const auto removed = checker->CompleteQuest(quest);
  EXPECT_EQ(removed.size(), 2u);
  // The plain water at {2, 0} was taken and the bubbled one at {0, 0} was left.
  EXPECT_EQ(std::pair(TypeAt({0, 0}), TypeAt({2, 0})), std::pair(hua_shui_03, None));
  EXPECT_FALSE(checker->IsQuestItem(hua_shui_03)) << "the work has begun";
  RunFrames(2);
  EXPECT_TRUE(Factory(0).Product().InProduction().Value());

  LeaveBoard();
  // One second more than the work lasts passes while the board is closed, so the products have to
  // come from the stored times and not from ticks in the garden.
  Skip(FactoryRecord(0).Duration + 1);
  EnterGarden();
  EXPECT_EQ(FactoryRecord(0).ProductAmount.Value(), reserve);
  EXPECT_TRUE(FactoryRecord(0).QuestItems.empty()) << "no quest while products wait";

  // Each call collects one product. After the last of the reserve, another tap must yield nothing.
  for (int i = 0; i < reserve; ++i) CollectFactoryProduct(Factory(0), nullptr);
  EXPECT_FALSE(Factory(0).Product().TabProduct());
  int bags = 0;
  // The products are counted over the whole category, so it does not matter which of its types
  // came.
  for (const ItemType bag : DataItem::GetItemTypes(ItemCategory::hua_shenmidai)) bags += Count(bag);
  EXPECT_EQ(bags, reserve);
  RunFrames(2);
  // Only when the pile is empty does the shed move on to its second quest, again with two items.
  EXPECT_EQ(FactoryRecord(0).NumberProgress, 2);
  EXPECT_EQ(FactoryRecord(0).QuestItems.Count(), 2);
}

// A quest's two halves come from two different needs, each drawn from the rows of its need, and add up.
TEST_F(FlowerGardenTest, AShedsQuestAsksForTwoDifferentNeedsAndAddsUpTheirTimesAndPrices) {
  // The test starts from the complete tables and replaces one of them, so the rest of the game
  // data stays valid.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["FlowerGardenFactoryQuest"] = nlohmann::ordered_json::parse(R"([
      {"Key": "1", "NeedItem": "hua_shui_02", "Time": 100, "TimeSkipJewel": 1},
      {"Key": "2", "NeedItem": "hua_shui_02", "Time": 200, "TimeSkipJewel": 2},
      {"Key": "3", "NeedItem": "hua_turang_02", "Time": 1000, "TimeSkipJewel": 10}])");
  GameData::Load(tables.dump());
  std::set<int> times;
  for (int i = 0; i < 40; ++i) {
    const auto quest = FlowerGardenFactoryQuestData::GetRandom();
    // The two needs may come in either order, so the pairs are sorted before they are compared.
    EXPECT_EQ(std::minmax(quest.First, quest.Second), std::minmax(hua_shui_02, hua_turang_02));
    // Each row's time is 100 times its price, and a sum keeps that ratio only if both sums use the
    // same rows: 100 + 1000 goes with 1 + 10.
    EXPECT_EQ(quest.Time, 100 * quest.TimeSkipJewel) << "both from the same two rows";
    times.insert(quest.Time);
  }
  // Water has rows of 100 and 200 and soil one of 1000, so both totals should turn up within forty
  // draws.
  EXPECT_EQ(times, (std::set{1100, 1200})) << "either row of the need that has two";
}

TEST_F(FlowerGardenTest, TheSkipPriceFallsWithTheWorkAndAFullBoardStacksTheProduct) {
  auto& record = FactoryRecord(0);
  // The work is written into the record before the garden is entered, so the shed finds a quest
  // there.
  record.QuestItems = {hua_shui_02};
  record.TimeSkipJewel = 10;
  record.ReservAmount = 1;
  record.NumberProgress = 1;
  EnterGarden();
  auto& skip = Factory(0).TimeSkip();
  // A work of 100 s at full price 10; past its end but not yet ticked, it still costs 1.
  for (const auto& [elapsed, price] : {std::pair(75.0, 3), std::pair(99.9, 1), std::pair(100.5, 1)}) {
    record.Start = Clock::Now().AddSeconds(-elapsed);
    record.End = record.Start.Value().AddSeconds(100);
    // The price is the full price times the share of time left, rounded up and never below 1. With
    // 25 of 100 seconds left, 2.5 becomes 3; with 0.1 left, 0.01 becomes 1.
    EXPECT_EQ(skip.GetTimeSkipJewel(), price) << elapsed;
  }
  record.Start = Clock::Now().AddSeconds(-75);
  record.End = record.Start.Value().AddSeconds(100);
  RunFrames(1);
  EXPECT_TRUE(skip.TrySpeedUp());
  // With 75 seconds done the skip costs 3, so 97 of 100 gems are left, and the reserved product is
  // ready at once.
  EXPECT_EQ(std::pair(record.ProductAmount.Value(), User().Jewel.Value()), std::pair(1, 97));

  FillBoard();
  CollectFactoryProduct(Factory(0), nullptr);
  // No cell is free, so the product goes onto the item stack instead of being lost.
  EXPECT_EQ(Resolve<ItemStackController>()->StackCount().Value(), 1);
  for (const auto& [seconds, count] : {std::pair(599, 1), std::pair(600, 2), std::pair(1199, 2), std::pair(1200, 3)}) {
    // There is one product to begin with and one more for each full 600 seconds, so 1199 still
    // gives 2.
    EXPECT_EQ(GardenFactoryQuest::ProductCount(seconds), count) << seconds;
  }
}

}  // namespace
