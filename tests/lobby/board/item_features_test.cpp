/*
 * Drives the merge board through its items' rules by placing items, tapping, merging and moving
 * the clock, then reads the player's record, the cells and the reported events. The fixture
 * supplies shorthands for records reached through a cell or an item. A test that needs other
 * numbers loads patched game tables first, sets the clock if dates matter, and opens the board
 * last. Time reaches items in three ways: skipping the clock, handing seconds straight to the item
 * processing, or leaving the board and coming back. User record, tables, clock and editor flag are
 * global, so the order of these calls matters, and a flag that is switched on is switched off
 * again.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "backend/environment.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/random.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/profile_records.h"
#include "economy/data_load.h"
#include "engine/audio/audio.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/board_events.h"
#include "lobby/board/item_inventory_controller.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_lock.h"
#include "lobby/board/items/item_mixer.h"
#include "lobby/board/items/item_reaching_product.h"
#include "lobby/board/items/item_timer_change.h"
#include "lobby/board/logic/mission_game_event_manager.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/guide/guide_local.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "platform/device.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ItemType;
// Numbers that recur below follow from this item's row: it starts with 8 charges, its first order
// takes 120 s and brings 8 more, and it stops gathering at 16 unless a buff raises that.
constexpr ItemType Toolbox = huayuan_gongjuxiang_04;

// Adds no state of its own to BoardTest. The helpers reach through the global board and user, so
// they hold only while a board is open, and they dereference without checks: the cell or item
// passed in must carry the record asked for.
class ItemFeaturesTest : public BoardTest {
 protected:
  // Returns the live property, so a test can both read and assign it. The cell must hold an item
  // that produces on a tap, since the item and its record are both dereferenced. The reference
  // belongs to that item's record and should be fetched again after a merge or a reload.
  static ReactiveProperty<int>& Charges(Coord cell) {
    return Board().BoardItems.Get(cell)->ReachingItemProduct->ProductAmount;
  }
  // A fresh toolbox comes charged, so its charge is taken away after placing. That makes any later
  // charge proof that time was gathered.
  static Ref<ItemContent> PutEmptyToolbox(Coord cell) {
    const auto item = Put(Toolbox, cell);
    Charges(cell) = 0;
    return item;
  }
  /// The game's tables, with these rows laid over those of the same key.
  static nlohmann::ordered_json TablesWith(const char* rows) {
    // The sources are parsed anew on each call, so patches of one test do not reach the next
    // through this object. Nothing changes in the game until the result is dumped and passed to
    // GameData::Load.
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    const auto patches = nlohmann::ordered_json::parse(rows);
    for (const auto& patch : patches.items()) {
      auto& kept = tables[patch.key()];
      for (const auto& row : patch.value()) {
        // Rows are matched by their Key text. An unknown key is appended as a new row and must
        // then be complete by itself; a known one is updated field by field. For example, a patch
        // of key 483 with just DisposableProduct leaves the other columns of that row as the game
        // has them.
        const auto same = std::ranges::find_if(kept, [&](const auto& old) { return old["Key"] == row["Key"]; });
        same == kept.end() ? kept.push_back(row) : same->update(row);
      }
    }
    return tables;
  }
  /// A seasonal run of March 2027 that drops by the named table, for a player past its task.
  static nlohmann::ordered_json RunOfMarch(const std::string& key, const std::string& kind, const std::string& earn) {
    // Points are taken from 1 to 31 March 2027, with notice from 26 February and the shop open
    // until 3 April. StartQuest 1040 is the task that OpenBoardInMarch marks as completed, so the
    // two must be changed together.
    auto run = nlohmann::ordered_json::parse(R"({"EventType": 1, "ItemCategoryName": "Shell",
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [99], "StartQuest": [1040]})");
    // The earn name must equal the Key of a LobbyEventMissiongameEarn row in the same tables, as
    // that row holds the drop chances and the item to spawn.
    run["Key"] = key, run["Kind"] = kind, run["MissiongameEarnType"] = earn;
    return run;
  }
  // Tables and clock are set before the board opens, so that the board starts with the run already
  // there and its date, 10 March, inside the point window. The profile dates from two months
  // earlier and has task 1040 done.
  void OpenBoardInMarch(const nlohmann::ordered_json& tables) {
    GameData::Load(tables.dump());
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    OpenEmptyBoard(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})");
  }
  // Reaches the uses and gathered time of a pouch. An empty ProductAmount means that it is still
  // charging, which differs from a number of uses left. An item without such a record must not be
  // passed.
  static DisposableItemProductLocal& Uses(const Ref<ItemContent>& pouch) {
    return *pouch->ItemLocal()->DisposableItemProduct;
  }
  static void ClearBoard() {
    // Walks a copy of the list, because removing an item changes the board's own list and would
    // upset a loop running over it.
    for (const auto& item : std::vector(Items().ItemContents())) Items().Remove(item->ItemLocal());
  }
  // Each product is read as the newest entry of the board's item list, so a tap that gives nothing
  // records the previous newest item again. The result therefore has count entries whatever
  // happens; callers that trust the types need enough charges, energy and free cells. A tap that
  // yields several items records just the last one.
  static std::vector<ItemType> Produce(Coord cell, int count) {
    std::vector<ItemType> products;
    for (int i = 0; i < count; ++i) {
      TapItem(At(cell));
      products.push_back(Items().ItemContents().back()->ItemType());
    }
    return products;
  }
};

// The save is taken after three taps, and the 20 products that follow are noted from the running
// board. The saved copy must then give the same 20, which it can do only if the producer's place
// in its own sequence was saved with it.
TEST_F(ItemFeaturesTest, ASavedProducerRepeatsItselfAfterARestart) {
  OpenEmptyBoard();
  Put(huayuan_gongjuxiang_10, {3, 3});
  Produce({3, 3}, 3);
  const std::string saved = ToJson(User());
  const auto before = Produce({3, 3}, 20);
  // Guards the comparison below: if all 20 products were alike, a producer that forgot its
  // sequence would pass too.
  EXPECT_LT(std::ranges::count(before, before[0]), 20);

  // An hour passes before loading, so a sequence that rested on the time of opening would come out
  // differently. The loaded board holds 4 items, the producer and its three products, since the 20
  // later ones were made after the save.
  Skip(3600);
  OpenLobby(saved);
  EnterBoard();
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Produce({3, 3}, 20), before);
}

// A board draws from its own chance: what the rest of the game drew before it, and the moment it was opened at, change
// nothing of what it grows.
TEST_F(ItemFeaturesTest, ABoardGrowsTheSameWhateverDrewBeforeItAndWhenItOpened) {
  // The shared generator is seeded after the board has opened and right before the producer is
  // placed, so a producer that took its seed from there would differ between seeds 1 and 99.
  // Returning the seed beside the products lets one comparison cover both.
  const auto grow = [this](uint64_t shared, double later) {
    OpenEmptyBoard();
    Random::Seed(shared);
    Skip(later);
    const auto producer = Put(huayuan_gongjuxiang_10, {3, 3});
    return std::pair(producer->ItemLocal()->RandomSeed(), Produce({3, 3}, 20));
  };
  const auto first = grow(1, 0);
  EXPECT_LT(std::ranges::count(first.second, first.second[0]), 20);
  EXPECT_EQ(grow(99, 7.25), first);
}

// Nine taps on 8 charges give 8 products, so the board holds 9 items and energy falls from 100 to
// 92: the ninth tap costs nothing. Progress is 0 because the next order has just begun.
TEST_F(ItemFeaturesTest, AProducerSpendsOnlyWhenItGivesAndRechargesOrderByOrder) {
  OpenEmptyBoard();
  const auto toolbox = Put(Toolbox, {3, 3});
  Produce({3, 3}, 9);
  EXPECT_EQ(std::tuple(Count(), User().Energy.Value(), toolbox->Progress()), std::tuple(9, 92, 0.f));

  // 60 s of the 120 s order is half of it. Buying the rest completes the order at once and brings
  // its 8 charges, after which there is no wait left to sell.
  Skip(60);
  EXPECT_NEAR(toolbox->Progress(), 0.5, 0.01);
  const int price = toolbox->OrderPossibleSpeedUp()->JewelSpeedUp();
  toolbox->OrderPossibleSpeedUp()->TrySpeedUp();
  EXPECT_EQ(std::pair(Charges({3, 3}).Value(), User().Jewel.Value()), std::pair(8, 100 - price));
  EXPECT_FALSE(toolbox->OrderPossibleSpeedUp());

  // On a full board a tap must leave both the 8 charges and the 92 energy untouched, although the
  // producer could otherwise give.
  FillBoard();
  TapItem(toolbox);
  EXPECT_EQ(std::pair(Charges({3, 3}).Value(), User().Energy.Value()), std::pair(8, 92));
  // The first argument counts minutes, so the buff outlasts the hour skipped here. It lifts the
  // cap of 16 by a quarter, and 16 * 1.25 is the 20 expected.
  Resolve<ProductBuffController>()->AddBuff(600, 0.25f);
  Skip(3600);
  EXPECT_EQ(Charges({3, 3}).Value(), 20);
}

// A producer with no free cell left spends nothing; only the garden's board says there is no room.
TEST_F(ItemFeaturesTest, AProducerWithNoRoomSaysSoOnTheGardensBoardOnly) {
  for (const MergeBoardIdent board : {MergeBoardIdent::Main, MergeBoardIdent::FlowerGarden}) {
    OpenLobby(PastTheGuide);
    // The board's record gets a new grid before Init opens it, so both boards start from the same
    // empty state. The 0.6 s after that runs past the half second at which a board catches up the
    // time away.
    User().Board(board)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
    MergeBoardController::Instance()->Init(board);
    RunSeconds(0.6);
    // The garden's own producer there: a toolbox is no garden item.
    const auto producer = Put(board == MergeBoardIdent::Main ? Toolbox : hua_shui_chanpin_01, {3, 3});
    FillBoard();
    const int energy = User().Energy.Value(), charges = Charges({3, 3}).Value();
    // The charge and the tap must both be available first. Without these checks the tap could be
    // refused for another reason than the lack of room, and unchanged counters would prove
    // nothing.
    ASSERT_GT(charges, 0) << EnumName(board);
    ASSERT_TRUE(producer->TryResolve<IItemTap>()->PossibleTap().Value()) << EnumName(board);
    // The scene gets a place where notices can appear. It is checked to exist on the main board
    // too, so silence there means that nothing was said and not that nothing could be shown.
    Spawn(R"(<Object><Canvas/><Object use="common/toast_stack"/></Object>)");
    ASSERT_TRUE(BubbleupNoticeView::Instance()) << EnumName(board);
    TapItem(producer);
    RunFrames(2);
    std::string toasted;
    if (const auto notices = BubbleupNoticeView::Instance()) {
      for (const Ref<Text>& text : notices->GetComponentsInChildren<Text>()) toasted += text->PlainText();
    }
    EXPECT_EQ(std::pair(User().Energy.Value(), Charges({3, 3}).Value()), std::pair(energy, charges)) << EnumName(board);
    // Compares two truths: on the garden's board the notice must be exactly this text, and on the
    // main board it must be anything else, an empty string included.
    EXPECT_EQ(toasted == AppUtils::TermFormat("SpaceNotEnough_Tips_01"), board == MergeBoardIdent::FlowerGarden)
        << EnumName(board) << ": " << toasted;
  }
}

// 130 s away is just more than one order of 120 s. The first visit lasts 0.2 s, too short for the
// catch-up; if that glance stamped the board as processed, the later visit would find about a
// second to gather and the charge would stay 0 instead of 8.
TEST_F(ItemFeaturesTest, AGlanceAtTheBoardKeepsTheTimeAwayAndStoredItemsGainNone) {
  OpenEmptyBoard();
  const auto stored = PutEmptyToolbox({1, 1})->ItemLocal();
  Resolve<ItemInventoryController>()->Push(stored);
  PutEmptyToolbox({0, 0});
  LeaveBoard();
  Skip(130);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(0.2);
  LeaveBoard();
  RunSeconds(1);

  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  // Builds the stored toolbox's item while it sits in the backpack, and does so before the
  // catch-up runs. Even then its record must gain no charge from the 130 s.
  Resolve<ItemInventoryController>()->ContentOf(stored);
  RunSeconds(0.6);
  EXPECT_EQ(Charges({0, 0}).Value(), 8);
  EXPECT_EQ(stored->ReachingItemProduct->ProductAmount.Value(), 0);
}

// The two runs of 0.3 s fall on either side of the half second. Before it, neither the charges nor
// the time of last processing may move: a step that stamped the time early would lose the two
// hours that still have to be counted.
TEST_F(ItemFeaturesTest, TheTimeAwayIsCaughtUpInOneStepHalfASecondAfterTheBoardOpens) {
  OpenEmptyBoard();
  PutEmptyToolbox({0, 0});
  LeaveBoard();
  const auto record = User().Board(MergeBoardIdent::Main);
  const DateTime left = record->LastProcessingTime;
  Skip(2 * 3600);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(0.3);
  EXPECT_EQ(Charges({0, 0}).Value(), 0);
  EXPECT_EQ(record->LastProcessingTime, left) << "no step runs before the catch-up";
  RunSeconds(0.3);
  EXPECT_GT(Charges({0, 0}).Value(), 0);
  EXPECT_GT(record->LastProcessingTime, left);
}

// A month is 2,592,000 s, which would be 21,600 orders of 120 s for one toolbox. The bound of 50
// ms for a whole board asks that the work not grow with the time away. The charge stops at the cap
// of 16.
TEST_F(ItemFeaturesTest, AFullBoardCatchesUpAMonthAtOnce) {
  OpenEmptyBoard();
  while (const auto cell = Board().SlotManager.GetEmptyAny()) PutEmptyToolbox(*cell);
  // The measurement needs time that really passes, so it uses the monotonic clock and not the game
  // clock that the tests move by hand.
  const TimeSpan start = Clock::Monotonic();
  Items().ProcessAllItem(30 * 24 * 3600.f);
  const double milliseconds = (Clock::Monotonic() - start).TotalMilliseconds();
  RecordProperty("milliseconds", std::to_string(milliseconds));
  EXPECT_LT(milliseconds, 50);
  EXPECT_EQ(Charges({6, 7}).Value(), 16);
}

// A tree in the corner has three cells beside it, so the board holds 4 items however many charges
// the tree still has. Freeing one of those cells lets it spend another charge, with one left over.
TEST_F(ItemFeaturesTest, ATreeFillsOnlyTheCellsBesideIt) {
  OpenEmptyBoard();
  const auto tree = Put(Tree_08, {0, 0});
  Skip(900);
  RunFrames(10);
  EXPECT_EQ(Count(), 4);
  Items().Remove(Coord{1, 1});
  RunFrames(2);
  EXPECT_TRUE(At({1, 1}));
  EXPECT_EQ(tree->ItemLocal()->SelfReachingItemProduct->ProductAmount.Value(), 1);
}

// Two trees' charges add up in what they make, above its cap, and gather no time there; it spends them one a frame
// while it has room beside it.
TEST_F(ItemFeaturesTest, MergedTreesPoolTheirChargesAndSpendThemOneAFrame) {
  OpenEmptyBoard();
  const auto from = Put(Tree_07, {0, 0});
  const auto to = Put(Tree_07, {3, 0});
  // With no free cell beside them the trees cannot spend, so the 3 and 4 assigned next are still
  // there when the merge adds them to 7.
  FillBoard();
  from->ItemLocal()->SelfReachingItemProduct->ProductAmount = 3;
  to->ItemLocal()->SelfReachingItemProduct->ProductAmount = 4;
  RunFrames(2);
  ASSERT_TRUE(TryMerge(from, to));
  const auto& local = *At({3, 0})->ItemLocal()->SelfReachingItemProduct;
  EXPECT_EQ(local.ProductAmount.Value(), 7);
  // 900 s is offered to a tree that holds more than its cap. Both the charge and the gathered time
  // must stay as they are, so no time is waiting once the charge falls below the cap.
  Items().ProcessAllItem(900);
  EXPECT_EQ(std::pair(local.ProductAmount.Value(), local.CumulativeTime), std::pair(7, 0.f));

  // Two cells beside the merged tree are opened together. One charge per frame gives 6, then 5,
  // and with no third cell the charge rests at 5. The cell that the dragged tree left is too far
  // away to count.
  Items().Remove(Coord{2, 0});
  Items().Remove(Coord{4, 0});
  std::vector<int> charges;
  for (int frame = 0; frame < 4; ++frame) {
    RunFrames();
    charges.push_back(local.ProductAmount.Value());
  }
  EXPECT_EQ(charges, (std::vector{6, 5, 5, 5}));
  EXPECT_TRUE(At({2, 0}) && At({4, 0}));
}

TEST_F(ItemFeaturesTest, ASackChargesOnceAndLeavesItsThread) {
  OpenEmptyBoard();
  // A tap on a sack that is still charging yields nothing, so it stays alone on the board.
  TapItem(Put(zhongzi_xiaodai_04, {3, 3}));
  EXPECT_EQ(Count(), 1);
  // 300 s is the whole charge and gives 8 uses. After the eighth the sack is replaced by its
  // leftover in the same cell: 8 products and the leftover make 9 items, and the sack never
  // charges again.
  Skip(300);
  Produce({3, 3}, 8);
  EXPECT_EQ(std::pair(Count(), TypeAt({3, 3})), std::pair(9, xian_01));

  // While it charges the player is reminded of when it will be ready.
  const auto sack = Put(zhongzi_xiaodai_04, {5, 5});
  // Reminders are filed under the item's creation time in ticks, which serves as the key for
  // adding, finding and removing them. The sack is still held here after its removal, so the key
  // can be read from it below.
  const auto* reminder = User().Notification->itemNotifications.Find(sack->ItemLocal()->CreateTime.Ticks());
  ASSERT_TRUE(reminder);
  EXPECT_GT(reminder->showTime, Clock::Now().Ticks());
  EXPECT_EQ(reminder->viewText, "Seed Bags is ready again!") << "named by its chain";
  Items().Remove(sack->ItemLocal());
  EXPECT_FALSE(User().Notification->itemNotifications.Contains(sack->ItemLocal()->CreateTime.Ticks()))
      << "a sack that leaves the board takes its reminder along";
}

TEST_F(ItemFeaturesTest, APouchCostsEnergyOnlyWhereItsRowSaysAndNothingWithoutRoom) {
  OpenEmptyBoard();
  const auto sack = Put(zhongzi_xiaodai_04, {0, 0});
  const auto bank = Put(Bank_01, {1, 0});
  Uses(sack).ProductAmount = 3;
  // A step of zero seconds lets the item take in the uses just written into its record, without
  // any time being gathered.
  Items().ProcessAllItem(0);
  const auto showsEnergy = [](const Ref<ItemContent>& pouch) {
    return pouch->TryResolve<IItemTap>()->ShowEnergy().Value();
  };
  EXPECT_EQ(std::pair(showsEnergy(sack), showsEnergy(bank)), std::pair(true, false));

  // The bank pays out without energy and goes from 6 uses to 5, while the sack takes one energy
  // and goes from 3 to 2. With the board full, the second tap on the sack must leave both its 2
  // uses and the energy alone.
  const int energy = User().Energy.Value();
  TapItem(bank);
  EXPECT_EQ(std::pair(User().Energy.Value(), Uses(bank).ProductAmount), std::pair(energy, std::optional(5)));
  TapItem(sack);
  EXPECT_EQ(User().Energy.Value(), energy - 1);
  FillBoard();
  TapItem(sack);
  EXPECT_EQ(std::pair(User().Energy.Value(), Uses(sack).ProductAmount), std::pair(energy - 1, std::optional(2)))
      << "a full board takes no tap";
}

// A coin that a chest or a pouch makes is reported with its maker and what tapping the coin pays; nothing else is.
TEST_F(ItemFeaturesTest, ACoinMadeByAChestOrAPouchIsReportedWithItsMaker) {
  // Each maker gets a single possible product with probability 1, so the coin reported is known
  // beforehand. The chest opens in no time, but still needs the second skipped below to reach its
  // opened state.
  GameData::Load(TablesWith(R"({"Chest": [{"Key": "jinzi_xiongbu_01", "OpenTime": 0, "Items": ["Gold_04"],
    "Probability": [1]}], "DisposableProduct": [{"Key": "Bank_01", "Items": ["Gold_02"], "Probability": [1]},
    {"Key": "Bank_02", "Items": ["Jewel_01"], "Probability": [1]}]})")
                     .dump());
  OpenEmptyBoard(PastTheGuide);
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Taking the calls out of the log makes each reading cover just what happened since the one
  // before, so a coin reported twice or late would show up in the wrong list.
  const auto made = [&analytics] {
    std::vector<std::string> found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "COIN_GENERATED")
        found.push_back(call.Values.At("CATEGORY").ToString() + " " + call.Values.At("HOW_MANY_COINS").ToString());
    }
    return found;
  };
  Put(jinzi_xiongbu_01, {3, 3})->TryResolve<ItemChest>()->TryOpen();
  Skip(1);
  EXPECT_EQ(Produce({3, 3}, 1), std::vector{Gold_04});
  EXPECT_EQ(made(), std::vector<std::string>{"Gold Chest 20"});
  Put(Bank_01, {0, 0});
  EXPECT_EQ(Produce({0, 0}, 1), std::vector{Gold_02});
  EXPECT_EQ(made(), std::vector<std::string>{"Bank 3"});
  TapItem(Put(Bank_02, {6, 0}));
  EXPECT_EQ(made(), std::vector<std::string>()) << "a jewel is no coin";
}

TEST_F(ItemFeaturesTest, APouchsLastUseLeavesACoinBesideItWhileThereIsRoomAndElseInItsPlace) {
  // The leftover coin is made certain by a probability of 1. The other fields of the row remain,
  // so the pouch's products are still the game's own.
  GameData::Load(TablesWith(R"({"DisposableProduct": [{"Key": "zhongzi_xiaodai_04", "Consumed": ["Gold_01"],
    "ConsumedProbability": [1]}]})")
                     .dump());
  OpenEmptyBoard();
  std::vector<ItemSpawn::SpawnedFrom> spawns;
  // The subscription has to stay in a named variable: it ends when that variable goes, and its
  // handler writes to the local list by reference.
  const Disposable spawned = MessageBroker::Receive<ItemSpawn>().Subscribe(
      [&](const ItemSpawn& spawn) { spawns.push_back(spawn.spawnedFrom); });
  // Brings a pouch to its last use without tapping through the others; the zero step lets the item
  // notice the new number before the tap.
  const auto lastUse = [](const Ref<ItemContent>& pouch) {
    Uses(pouch).ProductAmount = 1;
    Items().ProcessAllItem(0);
    TapItem(pouch);
  };
  using enum ItemSpawn::SpawnedFrom;

  // The last tap makes a product and then the coin. Two items remain, the pouch's cell is empty,
  // and the coin is in the cell next to it.
  lastUse(Put(zhongzi_xiaodai_04, {3, 3}));
  EXPECT_EQ(std::tuple(TypeAt({3, 3}), TypeAt({3, 2}), Count()), std::tuple(None, Gold_01, 2))
      << "a coin is not left under the finger that taps the pouch";
  EXPECT_EQ(spawns.back(), FromCoord);

  ClearBoard();
  const auto pouch = Put(zhongzi_xiaodai_04, {0, 0});
  FillBoard();
  // One free cell is left for two new items. The product takes it, so the coin goes into the
  // pouch's own cell, and the spawn source changes from FromCoord to ByConsumed.
  Items().Remove(Coord{1, 0});
  lastUse(pouch);
  EXPECT_EQ(std::pair(TypeAt({0, 0}), spawns.back()), std::pair(Gold_01, ByConsumed)) << "no room beside it";
}

TEST_F(ItemFeaturesTest, MergedPouchesAddTheirUsesUpToOneChargeAndTwoChargingOnesStartAgain) {
  // The third seed bag charges as the fourth does.
  GameData::Load(TablesWith(R"({"Item": [{"Key": "483", "DisposableProduct": "zhongzi_xiaodai_04"}]})").dump());
  OpenEmptyBoard();
  struct Case {
    std::optional<int> from, to, merged;
  };
  // Uses add up but stop at one full charge: 2 + 4 gives 6, while 5 + 5 gives 8 and not 10. A
  // charged and a charging one keep the 3 uses there are. The last case has two charging ones, and
  // the result is charging too, with no uses yet.
  for (const auto& [from, to, merged] : {Case{2, 4, 6}, Case{5, 5, 8}, Case{std::nullopt, 3, 3}, Case{}}) {
    const auto a = Put(zhongzi_xiaodai_03, {0, 0});
    const auto b = Put(zhongzi_xiaodai_03, {1, 0});
    // Both pouches gather 100 s before the merge, so the zero expected afterwards shows that the
    // merge discards gathered time and does not merely find none.
    Items().ProcessAllItem(100);
    Uses(a).ProductAmount = from, Uses(b).ProductAmount = to;
    ASSERT_TRUE(TryMerge(a, b));
    const auto& result = Uses(At({1, 0}));
    EXPECT_EQ(std::pair(result.ProductAmount, result.CumulativeTime), std::pair(merged, 0.f))
        << from.value_or(-1) << " and " << to.value_or(-1);
    ClearBoard();
  }
}

TEST_F(ItemFeaturesTest, AFlowerPouchRollsTheFlowerDropsOfARunningEventAndTheMysteryBagItsOwn) {
  auto tables = TablesWith(R"({"LobbyEventMissiongameEarn": [{"Key": "Summer_9_Board", "FlowerPouchProductChance": 1,
    "FlowerMysteryPouchProductChance": 1, "SpawnItem": "601", "FlowerMysterySpawnItem": "602"}]})");
  // The game's own events are replaced by this one run, so no other event can drop. The explicit
  // array matters for a single run: braces around one JSON value could be read as a copy of that
  // value instead of a list holding it.
  tables["LobbyEvent"] = nlohmann::ordered_json::array({RunOfMarch("Summer_9", "Summer_0", "Summer_9_Board")});
  OpenBoardInMarch(tables);
  const auto drops = [] { return std::pair(Count(Tile_01), Count(Tile_02)); };

  // Both chances are 1, so a drop appears whenever its rule applies. The two counts are
  // cumulative: the first flower pouch adds a Tile_01, and the mystery one adds a Tile_02 while
  // the Tile_01 count stays at 1.
  TapItem(Put(Bank_01, {0, 0}));
  EXPECT_EQ(drops(), std::pair(0, 0)) << "no product drop, and a bank is no flower pouch";
  TapItem(Put(hua_baihe_xiaodai_01, {3, 3}));
  EXPECT_EQ(drops(), std::pair(1, 0));
  TapItem(Put(hua_shenmidai_01, {5, 5}));
  EXPECT_EQ(drops(), std::pair(1, 1));
}

TEST_F(ItemFeaturesTest, EventItemsTakeTheFreeCellsNearestTheActionInTheOrderOfTheirEvents) {
  using namespace MissionGameEventManager;
  auto tables = TablesWith(R"({"LobbyEventMissiongameEarn": [
    {"Key": "Halloween_9_Board", "MergeChance": 1, "SpawnItem": "601"},
    {"Key": "Summer_9_Board", "MergeChance": 1, "SpawnItem": "602"}]})");
  // Summer is listed first, yet Halloween's Tile_01 comes first in the results below. The order of
  // the drops thus does not follow the order of the rows in this table.
  tables["LobbyEvent"] = {RunOfMarch("Summer_9", "Summer_0", "Summer_9_Board"),
                          RunOfMarch("Halloween_9", "Halloween_0", "Halloween_9_Board")};
  OpenBoardInMarch(tables);

  Items().TryCreateEventItems({3, 3}, CreateType::Merge, None, wanshengjie_jingyanzhi_02);
  EXPECT_TRUE(Items().ItemContents().empty()) << "a merge that made event points itself drops nothing";
  // Both drops land in the row next to the given cell, {2, 2} before {3, 2}. The given cell itself
  // is empty here and still not used.
  Items().TryCreateEventItems({3, 3}, CreateType::Merge, None, Tile_03);
  EXPECT_EQ(std::pair(TypeAt({2, 2}), TypeAt({3, 2})), std::pair(Tile_01, Tile_02));
  // With a single free cell, the first event's item takes it. The count of Tile_02 remains 1, the
  // one from before, so the second drop is neither queued nor allowed to replace anything.
  FillBoard();
  Items().Remove(Coord{0, 0});
  Items().TryCreateEventItems({3, 3}, CreateType::Merge, None, Tile_03);
  EXPECT_EQ(std::pair(TypeAt({0, 0}), Count(Tile_02)), std::pair(Tile_01, 1)) << "the later event's item is lost";

  Items().Remove(Coord{0, 0});
  // The single form returns the item it made, or nothing when there is no cell for it, so a caller
  // must check the result.
  const auto alone = Items().TryCreateEventItem({3, 3}, CreateType::Merge, None, Tile_03);
  EXPECT_EQ(std::pair(alone, Count(Tile_02)), std::pair(At({0, 0}), 1));
  EXPECT_EQ(alone->ItemType(), Tile_01) << "only the first event rolls";
  EXPECT_FALSE(Items().TryCreateEventItem({3, 3}, CreateType::Merge, None, Tile_03)) << "no room";
}

TEST_F(ItemFeaturesTest, ASpringRunAtTheEndOfItsPassDropsNothingWhileSummerStillRolls) {
  using namespace MissionGameEventManager;
  auto tables = TablesWith(R"({"LobbyEventMissiongameEarn": [
    {"Key": "Spring_9_Board", "MergeChance": 1, "SpawnItem": "601"},
    {"Key": "Summer_9_Board", "MergeChance": 1, "SpawnItem": "602"}]})");
  auto spring = RunOfMarch("Spring_9", "Spring_0", "Spring_9_Board");
  spring["EventType"] = 3;
  tables["LobbyEvent"] = {spring, RunOfMarch("Summer_9", "Summer_0", "Summer_9_Board")};
  OpenBoardInMarch(tables);
  const auto events = LobbyEventController::Instance();
  // With both chances at 1, the draw from the board's chance cannot change the outcome: Spring's
  // item and then Summer's. This is the state against which the result after the points is
  // compared.
  EXPECT_EQ(GetRandomCreates(CreateType::Merge, None, Tile_03, Board().Data->Chance()),
            (std::vector{Tile_01, Tile_02}));
  // The amount is far beyond what the pass needs. The assertion that follows confirms that the
  // last step was reached, so the missing Tile_01 is due to that.
  events->AddCurrentEventPoint(1000000, "Spring_9", {});
  ASSERT_TRUE(events->IsMaxStep(LobbyEvent::Spring_0));
  EXPECT_EQ(GetRandomCreates(CreateType::Merge, None, Tile_03, Board().Data->Chance()), (std::vector{Tile_02}));
}

TEST_F(ItemFeaturesTest, AnItemsStateChoosesItsFeaturesAndWhetherABoosterDrivesIt) {
  // A sack whose charge an advert could end, were it not a sack alone, for a player who has long paid nothing; and a
  // time-skip item that also produces, which a booster must still leave alone.
  GameData::Load(
      TablesWith(R"({"DisposableProduct": [{"Key": "zhongzi_xiaodai_04", "ChargeTime": 3600, "SpeedUpJewel": 20}],
                     "Item": [{"Key": "1021", "ReachingProduct": "huayuan_gongjuxiang_04"}]})")
          .dump());
  OpenEmptyBoard(R"({"FirstAccessDate": "2020-01-01T00:00:00"})");
  const auto sack = Put(zhongzi_xiaodai_04, {0, 0});
  // Only 60 s of the 3600 s charge are gathered, so an advert would have something to skip. The
  // feature says it is possible, while the item, which picks among its features, offers none.
  Items().ProcessAllItem(60);
  EXPECT_TRUE(sack->TryResolve<ItemSpeedUpAd>()->PossibleSpeedUpAd().Value());
  EXPECT_FALSE(sack->OrderPossibleSpeedUpAd()) << "a sack alone offers no advert";

  // Whether its timers run: not while webbed, bubbled, hidden or disabled, nor ever in the board editor.
  struct Case {
    ItemLocalInfo info;
    bool web, bubble, tap, boosted, runs;
  };
  constexpr auto Hidden = ItemVisibility::HiddenWithVisibleInside;
  // The flags run: web feature, bubble feature, tap feature, driven by a booster, timers run. They
  // vary separately: the disabled toolbox can still be tapped and boosted although its timers
  // stand still, and mofa_dingshiqi_01 runs its timers but takes no boost.
  const Case cases[] = {{{Toolbox}, false, false, true, true, true},
                        {{.Type = Toolbox, .IsLock = true}, true, false, false, false, false},
                        {{.Type = Toolbox, .Visible = Hidden}, false, false, false, false, false},
                        {{.Type = Toolbox, .Bubble = true}, false, true, false, false, false},
                        {{.Type = Toolbox, .IsDisable = true}, false, false, true, true, false},
                        {{mofa_dingshiqi_01}, false, false, true, false, true},
                        {{hudie_03}, false, false, false, false, true}};
  int column = 0;
  for (const auto& [info, web, bubble, tap, boosted, runs] : cases) {
    // The seven cases go side by side in row 2, columns 0 to 6. The column is advanced right here,
    // which is why the failure text subtracts one.
    const auto item = Put(info, {column++, 2});
    // One second of boosting is given, and the late step then settles whether the item counts as
    // boosted; the flag is read after both.
    item->BoosterProcess(1);
    Items().ProcessAllItemLate();
    EXPECT_EQ(
        std::tuple(static_cast<bool>(item->TryResolve<ItemLock>()), static_cast<bool>(item->TryResolve<ItemBubble>()),
                   static_cast<bool>(item->TryResolve<IItemTap>()), item->Boosted().Value(), item->ProcessAble()),
        std::tuple(web, bubble, tap, boosted, runs))
        << "case " << column - 1;
  }
  // The flag is global, so it has to be cleared again before the test ends, or later tests would
  // run with their timers stopped. The plain toolbox of the first case is asked, since its timers
  // ran a moment ago.
  GlobalVars::SetBoardEditor(true);
  EXPECT_FALSE(At({0, 2})->ProcessAble()) << "the editor stops every timer";
  GlobalVars::SetBoardEditor(false);
}

TEST_F(ItemFeaturesTest, AChestOpensAcrossVisitsAndVanishesWhenEmpty) {
  OpenEmptyBoard(PastTheGuide);
  const auto chests = Resolve<ItemChestController>();
  Put(zongsede_xiongbu_01, {3, 3})->TryResolve<ItemChest>()->TryOpen();
  // A tap on the chest while it is opening must give nothing, and a chest in that state may not go
  // into the backpack.
  TapItem(At({3, 3}));
  EXPECT_FALSE(At({3, 3})->InventoryCanBeAdded());
  LeaveBoard();
  EnterBoard();
  // Entering again builds new items from the record, so the chest is looked up anew. The
  // controller must point to the new one and not to the chest from the earlier visit.
  EXPECT_EQ(chests->OpeningChest().Value(), At({3, 3})->TryResolve<ItemChest>());

  Skip(600);
  EXPECT_FALSE(chests->OpeningChest().Value());
  // Each thing a chest gives is drawn with a new seed.
  std::set<int> seeds;
  // The seed is read before each tap. Six different values show that it moves on with every gift,
  // and the seventh gift, taken below, is the last: seven gifts remain and the chest's own cell is
  // empty.
  for (int i = 0; i < 6; ++i) {
    seeds.insert(At({3, 3})->ItemLocal()->RandomSeed());
    TapItem(At({3, 3}));
  }
  EXPECT_EQ(seeds.size(), 6u);
  Produce({3, 3}, 1);
  EXPECT_EQ(std::pair(Count(), TypeAt({3, 3})), std::pair(7, None));
}

// The guide's first blue chest gives its queued items in order and stays, even empty, until the queue is done.
TEST_F(ItemFeaturesTest, TheGuidesFirstChestGivesItsQueueInOrderBeforeItGoes) {
  OpenEmptyBoard(PastTheGuide);
  User().Tutorial->FixedBlueChest01 = {huapen_01, bolirongqi_01};
  const auto chest = Put(lansede_xiongbu_01, {3, 3});
  chest->TryResolve<ItemChest>()->TryOpen();
  Skip(900);
  ASSERT_EQ(chest->ItemLocal()->Chest->State.Value(), ChestState::Opened);
  // The amount is set below the length of the queue on purpose. The first gift brings it to zero
  // with one item still queued, so a chest that went by its amount alone would vanish too early.
  chest->ItemLocal()->Chest->ProductAmount = 1;
  EXPECT_EQ(Produce({3, 3}, 1), std::vector{huapen_01});
  EXPECT_EQ(TypeAt({3, 3}), lansede_xiongbu_01) << "empty, but the queue is not done";
  EXPECT_EQ(Produce({3, 3}, 1), std::vector{bolirongqi_01});
  EXPECT_EQ(TypeAt({3, 3}), None);
}

// Hurrying the blue chest of the chest lesson is free; any other chest costs at least a jewel.
TEST_F(ItemFeaturesTest, OnlyTheChestLessonsBlueChestIsHurriedForNothing) {
  const struct {
    const char* Profile;
    int JewelsLeft;
  } cases[] = {{R"({"Jewel": 10, "Tutorial": {"TutorialStep": {"OpenChest": false}}})", 10},
               {R"({"Jewel": 10, "Tutorial": {"TutorialStep": {"OpenChest": true, "OpenBrownChest": true}}})", 4}};
  for (const auto& [profile, left] : cases) {
    OpenEmptyBoard(profile);
    const auto chest = Put(lansede_xiongbu_01, {3, 3});
    chest->TryResolve<ItemChest>()->TryOpen();
    // The state is checked as well as the jewels, because an unchanged 10 could also mean that the
    // hurry was refused. In the second profile the same chest takes 6 of the 10 jewels.
    chest->TryResolve<ItemChest>()->TrySpeedUp();
    EXPECT_EQ(chest->ItemLocal()->Chest->State.Value(), ChestState::Opened) << profile;
    EXPECT_EQ(User().Jewel.Value(), left) << profile;
  }
}

// The chest lessons' colours open within seconds. The brown lesson ends as its chest starts, and what is left then
// of the table's wait is those seconds.
TEST_F(ItemFeaturesTest, TheChestLessonsShortenTheWaitOfTheirColourOnly) {
  const struct {
    const char* Steps;
    ItemType Chest;
    int Wait;
  } cases[] = {{R"({"OpenChest": false, "OpenBrownChest": true})", lansede_xiongbu_01, 3},
               {R"({"OpenChest": false, "OpenBrownChest": true})", zongsede_xiongbu_01, 600},
               {R"({"OpenChest": true, "OpenBrownChest": false})", zongsede_xiongbu_02, 30},
               {R"({"OpenChest": true, "OpenBrownChest": false})", lansede_xiongbu_02, 3600}};
  for (const auto& [steps, type, wait] : cases) {
    // Doubled braces stand for single ones in the format text; {0} is where the steps go in. The
    // queues of fixed items are empty, so they play no part in how the chests behave here.
    OpenEmptyBoard(
        Format(R"({{"Tutorial": {{"FixedBlueChest01": [], "FixedBrwonChest01": [], "TutorialStep": {0}}}}})", steps));
    const auto item = Put(type, {3, 3});
    auto& chest = *item->TryResolve<ItemChest>();
    EXPECT_EQ(chest.OpenTime(), TimeSpan::FromSeconds(wait)) << ToText(type);
    chest.TryOpen();
    // Waits no longer than 30 s. The chests of 3 s and 30 s must be open by then, while those of
    // 600 s and 3600 s must not, which tests the wait in practice and not only the number that
    // OpenTime reports.
    Skip(std::min(wait, 30));
    EXPECT_EQ(item->ItemLocal()->Chest->State.Value() == ChestState::Opened, wait <= 30) << ToText(type);
  }
}

// Opening is reminded while the game is closed; the wait is gathered while the board is away and gives the
// buffed amount, and what two open chests held is lost when their merge must be opened again.
TEST_F(ItemFeaturesTest, AnOpenedChestHoldsItsBuffedAmountAndATimedMergeDropsWhatWasLeft) {
  OpenEmptyBoard(PastTheGuide);
  // The window began a minute ago and lasts two hours, so it still covers the moment after the
  // hour away when the amount is worked out.
  Resolve<ProductBuffController>()->SetBuff(Clock::Now().AddMinutes(-1), Clock::Now().AddHours(2), 0.5f);
  Put(zongsede_xiongbu_01, {0, 0});
  Put(zongsede_xiongbu_01, {1, 0});
  const auto& reminders = User().Notification->notifications;
  At({0, 0})->TryResolve<ItemChest>()->TryOpen();
  ASSERT_TRUE(reminders.Contains(100));
  EXPECT_EQ(reminders.At(100).showTime, Clock::Now().AddSeconds(600).Ticks());

  LeaveBoard();
  // The hour is six times the chest's 600 s. The 7 gifts grow to 10.5 and are cut to 10, and the
  // time beyond the wait is dropped.
  Clock::Advance(TimeSpan::FromHours(1));
  EnterBoard();
  const auto& record = *At({0, 0})->ItemLocal()->Chest;
  EXPECT_EQ(std::tuple(record.State.Value(), record.ProductAmount, record.CumulativeTime),
            std::tuple(ChestState::Opened, std::optional(10), 0.f))
      << "7, and half again, with no time kept beyond the wait";
  EXPECT_FALSE(reminders.Contains(100));

  // The second chest is opened and the first gives one gift, so both hold something when they
  // merge. The result is closed and has no amount at all: the gifts of both are given up, not
  // added.
  At({1, 0})->TryResolve<ItemChest>()->TryOpen();
  Skip(600);
  TapItem(At({0, 0}));
  ASSERT_TRUE(TryMerge(At({0, 0}), At({1, 0})));
  const auto& merged = *At({1, 0})->ItemLocal()->Chest;
  EXPECT_EQ(std::pair(merged.State.Value(), merged.ProductAmount),
            std::pair(ChestState::NotOpen, std::optional<int>()));
}

TEST_F(ItemFeaturesTest, ASeedBoxGivesTheMissingSeedlingsFirstAndOpenBoxesPoolWhatIsLeft) {
  OpenEmptyBoard(PastTheGuide);
  const auto box = Put(zhiwu_zhongzi_hezi_01, {3, 3});
  EXPECT_EQ(box->ItemLocal()->Chest->ProductAmount, std::optional(3)) << "open from the start, without a buff";
  // Two of the three gifts are the seedlings the player lacks, lowest first. One gift is left for
  // the full board below.
  EXPECT_EQ(Produce({3, 3}, 2), (std::vector{zhiwu_lianhua_01, zhiwu_lianhua_02}));

  FillBoard();
  TapItem(box);
  EXPECT_EQ(box->ItemLocal()->Chest->ProductAmount, std::optional(1)) << "no room, nothing given";
  Items().Remove(Coord{0, 0});
  TapItem(box);
  EXPECT_EQ(std::pair(TypeAt({3, 3}), At({0, 0}) != nullptr), std::pair(None, true)) << "the last gift empties it";

  OpenEmptyBoard(PastTheGuide);
  const auto full = Put(zhiwu_zhongzi_hezi_01, {0, 0});
  const auto used = Put(zhiwu_zhongzi_hezi_01, {1, 0});
  // One gift is taken so that the two boxes differ, with 3 and 2 left. The merged box adds these
  // to 4 of its own and holds 9; neither share is lost, unlike with chests that must be opened
  // again.
  TapItem(used);
  ASSERT_TRUE(TryMerge(full, used));
  EXPECT_EQ(At({1, 0})->ItemLocal()->Chest->ProductAmount, std::optional(4 + 3 + 2));
}

TEST_F(ItemFeaturesTest, ABuffCountsOnlyInsideAnOpenWindow) {
  OpenEmptyBoard();
  ProductBuffController& buff = *Resolve<ProductBuffController>();
  const DateTime now = Clock::Now();
  buff.SetBuff(now.AddMinutes(-1), now.AddHours(1), 0.2f);
  // Amounts are cut to whole numbers: 10 becomes 12, 5 becomes 6, and 4 becomes 4.8 and so stays
  // at 4. A small amount may gain nothing from a buff.
  EXPECT_EQ((std::vector{buff.CalcAmount(10), buff.CalcAmount(5), buff.CalcAmount(4)}), (std::vector{12, 6, 4}));
  // One minute past the end, the buff is 0 and the stored end is reset to the smallest date, so a
  // finished window leaves no trace in the record.
  Skip(3600 + 60);
  EXPECT_EQ(std::pair(buff.Buff().Value(), User().ProductBuff->ProductBuffEnd.Value()),
            std::pair(0.f, DateTime::MinValue()));

  buff.SetBuff(Clock::Now().AddMinutes(1), Clock::Now().AddHours(1), 0.2f);
  EXPECT_EQ(buff.Buff().Value(), 0.f) << "a window that has not begun";
  buff.SetBuff(Clock::Now(), DateTime::MaxValue(), 0.2f);
  EXPECT_EQ(std::pair(buff.Buff().Value(), User().ProductBuff->ProductBuffEnd.Value()),
            std::pair(0.f, DateTime::MaxValue()))
      << "an endless window is kept but gives nothing";

  // Adding to a running buff extends its end and replaces its rate: 10 minutes left and 30 more
  // make 40, and the rate becomes 0.1, not the sum of 0.3.
  buff.SetBuff(Clock::Now().AddMinutes(-20), Clock::Now().AddMinutes(10), 0.2f);
  buff.AddBuff(30, 0.1f);
  EXPECT_EQ(std::pair(User().ProductBuff->ProductBuffEnd.Value(), buff.Buff().Value()),
            std::pair(Clock::Now().AddMinutes(40), 0.1f));

  Charges(Put(Toolbox, {0, 0})->Coord().value()) = 3;
  const auto pouch = Put(zhongzi_xiaodai_04, {1, 0})->ItemLocal();
  const auto charging = Put(zhongzi_xiaodai_04, {2, 0})->ItemLocal();
  pouch->DisposableItemProduct->ProductAmount = 5;
  // Raises what is already there, cut to whole numbers: 3 charges become 4 (from 4.5) and 5 uses
  // become 7 (from 7.5). A pouch that is still charging has no number to raise and keeps none.
  buff.ImmediatelyIncreaseProduct(0.5f);
  EXPECT_EQ(Charges({0, 0}).Value(), 4);
  EXPECT_EQ(pouch->DisposableItemProduct->ProductAmount, std::optional(7));
  EXPECT_EQ(charging->DisposableItemProduct->ProductAmount, std::nullopt);
}

TEST_F(ItemFeaturesTest, ASackShowsItsChargeAndDropsTimeBeyondIt) {
  OpenEmptyBoard();
  const auto sack = Put(zhongzi_xiaodai_04, {0, 0});
  const auto late = Put(zhongzi_xiaodai_04, {1, 0});
  Skip(150);
  EXPECT_NEAR(sack->Progress(), 0.5, 0.01);
  // Together with the 150 s from before, this makes 550 s for a charge of 300 s. The pouch gets
  // its 8 uses and the remaining 250 s are dropped, since it does not charge a second time.
  Items().ProcessAllItem(400);
  const auto& record = *late->ItemLocal()->DisposableItemProduct;
  EXPECT_EQ(std::pair(record.ProductAmount, record.CumulativeTime), std::pair(std::optional(8), 0.f));
  EXPECT_FALSE(late->OrderPossibleSpeedUp()) << "nothing to skip once charged";
}

TEST_F(ItemFeaturesTest, AButterflyShowsHowFarItIsFromChangingAndAWebHoldsItsTime) {
  OpenEmptyBoard();
  const auto free = Put(hudie_03, {0, 0});
  const auto webbed = Put({.Type = hudie_03, .IsLock = true}, {1, 0});
  const auto disabled = Put({.Type = hudie_03, .IsDisable = true}, {3, 0});
  // Half of the 600 s that hudie_03 needs. The webbed one has no timer record at all, while the
  // disabled one has a record that stays at zero; code reading the time must allow for both.
  Skip(300);
  EXPECT_NEAR(free->TryResolve<ItemTimerChange>()->Progress().Value(), 0.5, 0.01);
  EXPECT_EQ(webbed->ItemLocal()->TimerChange, nullptr);
  Skip(300);
  EXPECT_EQ(std::pair(TypeAt({0, 0}), TypeAt({1, 0})), std::pair(hudie_04, hudie_03));
  EXPECT_EQ(std::pair(TypeAt({3, 0}), disabled->ItemLocal()->TimerChange->CumulativeTime), std::pair(hudie_03, 0.f))
      << "a disabled one holds its time";
  // NextItem works out the result without touching a board. Of 900 s, 600 are used for the change,
  // and the remaining 300 are dropped because hudie_04 changes no further. With 200 s the item
  // stays and keeps its time.
  EXPECT_EQ(ItemTimerChange::NextItem(hudie_03, 900), std::pair(hudie_04, 0.f)) << "the end of its chain";
  EXPECT_EQ(ItemTimerChange::NextItem(hudie_03, 200), std::pair(hudie_03, 200.f));

  // What a change carries goes on in the new item, and is kept by one without a timer of its own.
  for (const ItemType changed : {hudie_03, Tile_01}) {
    const auto item = Items().CreateByTimerChange(changed, {2, 0}, 200);
    EXPECT_EQ(item->ItemLocal()->TimerChange->CumulativeTime, 200) << EnumName(changed);
  }
}

// A long absence that covers whole links of a chain lands on the link it reaches, with the time spent on it.
TEST_F(ItemFeaturesTest, AChangeFollowsItsChainAsFarAsTheTimeReaches) {
  GameData::Load(TablesWith(R"({"Item": [{"Key": "1262", "TimerChange": 600, "TimerChangeTarget": "hudie_03"},
    {"Key": "1263", "TimerChange": 300}]})")
                     .dump());
  // The links take 600 s and 300 s. From 1000 s both are passed and the 100 s left over are
  // dropped at the end of the chain; from 800 s the first is passed and 200 s count towards the
  // second.
  EXPECT_EQ(ItemTimerChange::NextItem(hudie_02, 1000), std::pair(hudie_04, 0.f));
  EXPECT_EQ(ItemTimerChange::NextItem(hudie_02, 800), std::pair(hudie_03, 200.f));

  OpenEmptyBoard();
  Put(hudie_02, {0, 0});
  // The same walk as above, now on a board. The item carries 200 s into its new form, so 100 s
  // more complete the 300 s link. The comparison allows a small difference because the frame that
  // runs adds time of its own.
  Items().ProcessAllItem(800);
  RunFrames();
  ASSERT_EQ(TypeAt({0, 0}), hudie_03);
  EXPECT_NEAR(At({0, 0})->ItemLocal()->TimerChange->CumulativeTime, 200, 0.1) << "the time past its first link";
  Items().ProcessAllItem(100);
  RunFrames();
  EXPECT_EQ(TypeAt({0, 0}), hudie_04);
}

// Once due, the item is replaced once, on its own cell, at the end of the frame; a bubble holds its time.
TEST_F(ItemFeaturesTest, ADueChangeHappensOnceAtTheEndOfTheFrame) {
  OpenEmptyBoard();
  const auto bubbled = Put({.Type = hudie_03, .Bubble = true}, {2, 0});
  // From nothing, so that the 600 s given are all it has run.
  Put(hudie_03, {0, 0})->ItemLocal()->TimerChange->CumulativeTime = 0;
  std::vector<std::pair<ItemType, ItemSpawn::SpawnedFrom>> spawns;
  const Disposable spawned = MessageBroker::Receive<ItemSpawn>().Subscribe(
      [&](const ItemSpawn& spawn) { spawns.emplace_back(spawn.itemType, spawn.spawnedFrom); });
  const size_t before = Items().ItemContents().size();
  // The item is now exactly due. Running the late step twice before the frame ends would give a
  // second replacement if the change were not guarded, and the single spawn and unchanged item
  // count below rule that out.
  Items().ProcessAllItem(600);
  Items().ProcessAllItemLate();
  Items().ProcessAllItemLate();
  EXPECT_EQ(TypeAt({0, 0}), hudie_03) << "not before the frame ends";
  RunFrames();
  EXPECT_EQ(TypeAt({0, 0}), hudie_04);
  EXPECT_EQ(spawns, (std::vector{std::pair(hudie_04, ItemSpawn::SpawnedFrom::TimerChange)}));
  EXPECT_EQ(Items().ItemContents().size(), before);
  EXPECT_EQ(bubbled->ItemType(), hudie_03);
  EXPECT_EQ(bubbled->ItemLocal()->TimerChange, nullptr) << "no time gathered inside a bubble";
}

TEST_F(ItemFeaturesTest, ABoosterGivesItsNeighboursOnlyTheTimeItHad) {
  OpenEmptyBoard();
  // {1, 1} touches the booster's cell at a corner, while {2, 0} is two columns away. Both chests
  // start opening together, so any difference in their time comes from the booster.
  const auto near = Put(jinzi_xiongbu_01, {1, 1});
  const auto far = Put(jinzi_xiongbu_01, {2, 0});
  for (const auto& chest : {near, far}) chest->TryResolve<ItemChest>()->TryOpen();
  TapItem(Put(mofa_dingshiqi_01, {0, 0}));
  // The skip is longer than the booster lasts. The near chest has 1120 s, its own 1000 and 120
  // from the booster, which is then gone from its cell.
  Skip(1000);
  EXPECT_NEAR(near->ItemLocal()->Chest->CumulativeTime, 1120, 1);
  EXPECT_FALSE(At({0, 0}));

  TapItem(Put(shijian_tiaoguo_01, {0, 0}));
  // Checked against the far chest: 1060 s is the 1000 s it waited plus 60 s from the time-skip
  // item. This shows both that the booster gave it nothing and that the skip reaches beyond the
  // neighbours.
  EXPECT_NEAR(far->ItemLocal()->Chest->CumulativeTime, 1060, 1);
  EXPECT_FALSE(At({0, 0}));
}

// A booster's tap switches it on and selects it; a second tap while it runs does not start its time again.
TEST_F(ItemFeaturesTest, ABoosterSwitchedOnIsSelectedAndASecondTapKeepsItsStart) {
  OpenEmptyBoard();
  const auto booster = Put(mofa_dingshiqi_01, {0, 0});
  // Clears any choice that placing the item may have made, so the selection checked below is the
  // work of the tap.
  Board().Selection->Clear();
  TapItem(booster);
  ASSERT_TRUE(booster->ItemLocal()->Booster);
  EXPECT_EQ(Board().Selection->Select().Value(), booster);
  const DateTime start = booster->ItemLocal()->Booster->StartTime;
  Skip(60);
  TapItem(booster);
  EXPECT_EQ(booster->ItemLocal()->Booster->StartTime, start);
}

// A locked or disabled tap item pays nothing and stays.
TEST_F(ItemFeaturesTest, ALockedOrDisabledTapItemPaysNothing) {
  OpenEmptyBoard();
  for (const ItemLocalInfo& info :
       {ItemLocalInfo{.Type = Gold_03, .IsLock = true}, ItemLocalInfo{.Type = Gold_03, .IsDisable = true}}) {
    const int gold = User().Gold.Value();
    const auto item = Put(info, {3, 3});
    RunFrames(2);
    // The tap is sent straight to the item's feature. A locked item has no such feature, so there
    // is nothing to call; a disabled one has it, and has to refuse by itself.
    if (const auto tap = item->TryResolve<IItemTap>()) tap->Tap();
    RunFrames(2);
    EXPECT_EQ(User().Gold.Value(), gold) << (info.IsLock ? "locked" : "disabled");
    EXPECT_EQ(TypeAt({3, 3}), Gold_03);
    Items().Remove(item->ItemLocal());
    RunFrames(2);
  }
}

// A tapped coin, gem, energy or experience item pays what its tap row names, announces itself and is used up.
TEST_F(ItemFeaturesTest, ATappedCurrencyItemPaysItsRowAndIsUsedUp) {
  OpenEmptyBoard();
  int activations = 0;
  const Disposable counted =
      MessageBroker::Receive<EffectItemActivation>().Subscribe([&](const EffectItemActivation&) { ++activations; });
  const struct {
    ItemType Type;
    ReactiveProperty<int>& Counter;
    int GameData::ItemTapData::* Pays;
  } taps[] = {{Gold_03, User().Gold, &GameData::ItemTapData::Gold},
              {Jewel_02, User().Jewel, &GameData::ItemTapData::Jewel},
              {huoli_02, User().Energy, &GameData::ItemTapData::Energy},
              {XP_02, User().Exp, &GameData::ItemTapData::XP}};
  for (const auto& [type, counter, pays] : taps) {
    // The amount comes from the loaded table through a pointer to the matching column, so the
    // check follows the data if the payouts change. It must be above zero, or an item that pays
    // nothing would pass.
    const int paid = DataItem::GetData(type)->ItemTap.Get()->*pays, before = counter.Value();
    ASSERT_GT(paid, 0) << EnumName(type);
    TapItem(Put(type, {3, 3}));
    EXPECT_EQ(counter.Value() - before, paid) << EnumName(type);
    EXPECT_EQ(TypeAt({3, 3}), None) << EnumName(type);
  }
  EXPECT_EQ(activations, 4);
}

// What the board tells of its items and its energy: stored then taken back, used up by a tap, energy charged, and
// the tap that spends the last of it.
TEST_F(ItemFeaturesTest, TheBoardReportsStoringTappingAndRunningOutOfEnergy) {
  OpenEmptyBoard();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Calls.clear();
  // Turns each call into one line with a fixed order of keys, whatever order the call used, and
  // skips keys it does not have. Two kinds of call are left out so that the lists below hold just
  // what is being checked. Reading also empties the log.
  const auto reports = [&analytics] {
    std::vector<std::string> found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      std::string line = call.Name;
      for (const char* key : {"OBJ_NAME", "CATEGORY", "AMOUNT", "TYPE", "MAIN_BOARD", "itemType"}) {
        if (const auto* value = call.Values.Find(key)) line += Format(" {0}={1}", key, value->ToString());
      }
      if (call.Name != "ENERGY_CONSUME" && call.Name != "OBJ_GENERATED_EARLY") found.push_back(line);
    }
    return found;
  };

  auto& inventory = *Resolve<ItemInventoryController>();
  const auto tile = Put(Tile_01, {0, 0});
  inventory.Push(tile->ItemLocal());
  ASSERT_TRUE(inventory.Pop(tile->ItemLocal(), false));
  EXPECT_EQ(reports(), (std::vector<std::string>{"OBJ_INVENTORY OBJ_NAME=Tile_01 CATEGORY=IN TYPE=Main",
                                                 "OBJ_INVENTORY OBJ_NAME=Tile_01 CATEGORY=OUT TYPE=Main"}));

  TapItem(Put(huoli_02, {3, 3}));
  EXPECT_EQ(reports(), (std::vector<std::string>{"CHARGE_ENERGY CATEGORY=huoli_02 AMOUNT=6 TYPE=Main",
                                                 "remove_item_by_tap itemType=huoli_02"}));

  const auto toolbox = Put(Toolbox, {5, 5});
  // Two energy lets one tap pass without a report and the next spend the last. The report belongs
  // to the tap that brings the energy to zero, not to a later tap that finds none.
  User().Energy = 2;
  TapItem(toolbox);
  EXPECT_EQ(reports(), std::vector<std::string>()) << "one energy is left";
  TapItem(toolbox);
  EXPECT_EQ(
      reports(),
      (std::vector<std::string>{Format("ZERO_ENERGE OBJ_NAME={0} CATEGORY=1010 MAIN_BOARD=YES", EnumName(Toolbox))}));
}

// An event board counts the experience its taps pay and the items its chests and producers give; the main board does
// not.
TEST_F(ItemFeaturesTest, AnEventBoardCountsTheExperienceAndItemsItsTapsGive) {
  const int xp = DataItem::GetData(XP_02)->ItemTap.Get()->XP;
  for (const MergeBoardIdent board : {MergeBoardIdent::Main, MergeBoardIdent::LemonTree}) {
    OpenLobby(PastTheGuide);
    // As for any board opened this way here, the record's grid is renewed first and the 0.6 s runs
    // past the catch-up.
    User().Board(board)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
    MergeBoardController::Instance()->Init(board);
    RunSeconds(0.6);
    const bool counted = board != MergeBoardIdent::Main;
    const auto& counters = User().EventDataLocal->AppEventData;
    TapItem(Put(XP_02, {3, 3}));
    TapItem(Put(zhiwu_zhongzi_hezi_01, {0, 0}));
    TapItem(Put(Toolbox, {5, 5}));
    // On the event board the experience equals the XP item's payout, and the production count is
    // 2, one gift from the box and one product from the toolbox. On the main board the same three
    // taps leave both counters at 0.
    EXPECT_EQ(std::pair(counters.MainExpAcquired, counters.ProductionCount),
              std::pair(counted ? xp : 0, counted ? 2 : 0))
        << EnumName(board);
  }
}

TEST_F(ItemFeaturesTest, AnEventsPointItemPaysTheEventsOfTheBoardAndIsUsedUpEvenIfAnEventFails) {
  // The game's tables, with one spring that takes the board's points.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [6], "StartQuest": [1040]}])");
  GameData::Load(tables.dump());
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  OpenEmptyBoard(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})");
  int activations = 0;
  const Disposable counted =
      MessageBroker::Receive<EffectItemActivation>().Subscribe([&](const EffectItemActivation&) { ++activations; });
  const auto points = [] { return LobbyEventController::Instance()->GetEventPoint("Spring_9"); };

  // The item names no event, so the points go to those that take the board's.
  TapItem(Put(chuntian_22_jingyanzhi_02, {0, 0}));
  EXPECT_EQ(std::tuple(points(), activations, TypeAt({0, 0})), std::tuple(3, 1, None));

  // The handler stands in for a listener that breaks while points are paid out. It is added after
  // the first tap, so that tap shows the undisturbed case for comparison.
  const Disposable failing = MessageBroker::Receive<LobbyEventPointEarnedMsg>().Subscribe(
      [](const LobbyEventPointEarnedMsg&) { throw InvalidOperationException("The event's bar is gone."); });
  TapItem(Put(chuntian_22_jingyanzhi_01, {0, 0}));
  // Taking the errors lets the test state that exactly one was logged and which. The item is used
  // up all the same, but the activation count stays at 1: the failure comes before the
  // announcement.
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("The event's bar is gone."), std::string::npos);
  EXPECT_EQ(std::tuple(activations, TypeAt({0, 0})), std::tuple(1, None));
}

// A merge of two equal items pays one point to the events that take merges, but not for coins or experience; on an
// event board it is counted, by the level it reaches.
// An event's point item stays while its event takes points, and turns to coins of its level on the day it ends.
TEST_F(ItemFeaturesTest, AnEventsItemTurnsToCoinsOnTheDayItsEventEnds) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [6], "StartQuest": [1040]}])");
  GameData::Load(tables.dump());
  // One minute before midnight on the last day of points. PointEndDate counts as a whole day, so
  // the item must still be there, and it turns after the clock passes into 1 April.
  Clock::Set(*DateTime::TryParse("2027-03-31T23:59:00"));
  OpenEmptyBoard(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})");
  Put(chuntian_22_jingyanzhi_03, {2, 2});
  RunSeconds(2);
  EXPECT_EQ(TypeAt({2, 2}), chuntian_22_jingyanzhi_03) << "the event still takes points";
  Clock::Set(*DateTime::TryParse("2027-04-01T00:00:30"));
  RunSeconds(2);
  EXPECT_EQ(TypeAt({2, 2}), Gold_03);
  // One made after the end, as a board opened later makes it, turns at once.
  Put(chuntian_22_jingyanzhi_01, {3, 3});
  RunFrames(2);
  EXPECT_EQ(TypeAt({3, 3}), Gold_01);
  // The largest coins stand for any level past five.
  for (const auto& [item, coins] :
       {std::pair(huayuan_gongjuxiang_05, Gold_05), std::pair(huayuan_gongjuxiang_08, Gold_06)}) {
    // The level of the item picks the coin: level 5 gives Gold_05, and level 8 is held to Gold_06.
    EXPECT_EQ(MissionGameEventManager::GetExpireReplace(item), coins) << EnumName(item);
  }
}

// Runs the pairs on an event board, where merges are counted, while one spring run takes points of
// the kind that merges pay. Differences are compared instead of totals, as points and counters
// carry over from one pair to the next.
TEST_F(ItemFeaturesTest, AMergeOfEqualsEarnsAMergePointAndIsCountedOnAnEventBoard) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
    "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
    "ShopStartDate": 20270301, "ShopEndDate": 20270403, "EarnPointType": [9], "StartQuest": [1040]}])");
  GameData::Load(tables.dump());
  Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
  OpenEmptyBoard(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})");
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  // Takes away whatever the newly opened board holds, so that the two cells used for the pairs are
  // free.
  ClearBoard();
  const auto points = [] { return LobbyEventController::Instance()->GetEventPoint("Spring_9"); };
  const auto& counters = User().EventDataLocal->AppEventData;
  const struct {
    ItemType Pair;
    int Points, Level4;
  } merges[] = {{Tile_01, 1, 0}, {Gold_01, 0, 0}, {XP_01, 0, 0}, {Gold_03, 0, 1}};
  int count = 0;
  for (const auto& [pair, earned, level4] : merges) {
    const int before = points(), level4Before = counters.MergeLevel4;
    ASSERT_TRUE(TryMerge(Put(pair, {0, 0}), Put(pair, {1, 0}))) << EnumName(pair);
    EXPECT_EQ(points() - before, earned) << EnumName(pair);
    // The merge count rises for coins and experience too, although those earn no point. Merging
    // two Gold_03 makes an item of level 4, so that pair alone raises the level counter.
    EXPECT_EQ(counters.MergeCount, ++count) << EnumName(pair);
    EXPECT_EQ(counters.MergeLevel4 - level4Before, level4) << EnumName(pair);
    ClearBoard();
  }
}

TEST_F(ItemFeaturesTest, MergesBringBubblesOnlyFromLevelThree) {
  // A spawn rate of 100 makes the bubble certain, so the player's level alone decides between the
  // two cases.
  GameData::Load(TablesWith(R"({"Item": [{"Key": "602", "BubbleUnlockJewel": 5, "BubbleSpawnPer": 100}]})").dump());
  for (const auto& [level, bubbles] : {std::pair(2, 0), std::pair(3, 1)}) {
    std::string profile = PastTheGuide;
    // Places the level right after the opening brace of the profile text, so the profile has to
    // begin with that brace and contain something after it for the comma to be valid.
    profile.insert(1, R"("Level": )" + std::to_string(level) + ", ");
    OpenEmptyBoard(profile);
    ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 0}), Put(Tile_01, {1, 0})));
    // The merge result is a Tile_02 as well, so the bubble has to be told apart by its
    // InsideBubble flag.
    EXPECT_EQ(std::ranges::count_if(
                  Items().ItemContents(),
                  [](const auto& item) { return item->ItemLocal()->InsideBubble && item->ItemType() == Tile_02; }),
              bubbles)
        << level;
  }
}

TEST_F(ItemFeaturesTest, AMergeOntoALockedItemIsReportedAsAWebMerge) {
  OpenEmptyBoard();
  // Holds a reference to the live counters, so the later readings see the change. The first merge,
  // between two free items, shows that an ordinary merge leaves the counter alone.
  const AppEventDataLocal& counters = *User().AppEventData;
  const int before = counters.ItemMergedWebCount;
  ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 0}), Put(Tile_01, {1, 0})));
  EXPECT_EQ(counters.ItemMergedWebCount, before);
  ASSERT_TRUE(TryMerge(Put(Tile_01, {0, 1}), Put({.Type = Tile_01, .IsLock = true}, {1, 1})));
  EXPECT_EQ(counters.ItemMergedWebCount, before + 1);
}

TEST_F(ItemFeaturesTest, OnAnEventBoardExperienceIsReportedOnceForEachKindAnItemGives) {
  GameData::Load(TablesWith(R"({"ItemTap": [{"Key": "shijian_jingyanzhi_01", "XP": 2, "Event_XP": 5}]})").dump());
  OpenEmptyBoard();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto reports = [&analytics] {
    std::vector<std::string> found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "EVENT_EXP") found.push_back(call.Values.At("EXP_AMOUNT").ToString());
    }
    return found;
  };
  TapItem(Put(shijian_jingyanzhi_01, {0, 0}));
  EXPECT_EQ(reports(), std::vector<std::string>()) << "the main board is no event's";

  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  ClearBoard();
  TapItem(Put(shijian_jingyanzhi_01, {0, 0}));
  // The item gives two kinds of experience and so makes two reports. Both carry 5, the Event_XP of
  // the row, and not its XP of 2. The next item makes a single report.
  EXPECT_EQ(reports(), (std::vector<std::string>{"5", "5"})) << "main and event experience";
  TapItem(Put(shijian_jingyanzhi_02, {0, 0}));
  EXPECT_EQ(reports(), std::vector<std::string>{"12"});
}

TEST_F(ItemFeaturesTest, TheBackpackTakesFreeItemsOnlyAndSellsNoMoreThanThirtyTwoSlots) {
  // A price for a 33rd slot, which is still not for sale.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Added to prove that the limit of 32 is a rule of its own: the row exists and the gold would
  // pay for it, yet the slot is not offered.
  tables["Inventory"].push_back({{"Key", "33"}, {"Gold", 1}, {"Amount", 33}});
  GameData::Load(tables.dump());
  OpenEmptyBoard(R"({"Gold": 10000000, "InventoryAmountStarterPack": 5, "InventoryAmountPeriodicalEvent": 1})");
  const auto inventory = Resolve<ItemInventoryController>();
  // An opening chest and a working booster are prepared before the list, as both need an action to
  // get into the state that keeps them out of the backpack.
  const auto opening = Put(zongsede_xiongbu_01, {0, 0});
  opening->TryResolve<ItemChest>()->TryOpen();
  const auto booster = Put(mofa_dingshiqi_01, {1, 0});
  TapItem(booster);
  struct Case {
    Ref<ItemContent> Item;
    bool IsTaken;
    const char* What;
  };
  for (const auto& [item, isTaken, what] :
       {Case{Put(Tile_01, {0, 1}), true, "a free item"}, Case{Put(zongsede_xiongbu_01, {1, 1}), true, "a closed chest"},
        Case{opening, false, "an opening chest"}, Case{booster, false, "a working booster"},
        Case{Put({.Type = Tile_01, .IsLock = true}, {2, 1}), false, "a web"},
        Case{Put({.Type = Tile_01, .Bubble = true}, {3, 1}), false, "a bubble"},
        Case{Put({.Type = Tile_01, .Visible = ItemVisibility::HiddenWithVisibleInside}, {4, 1}), false, "a crate"},
        Case{Put({.Type = Tile_01, .IsDisable = true}, {5, 1}), false, "the closed row"}}) {
    EXPECT_EQ(inventory->CheakToPush(item), isTaken) << what;
  }

  // The slots that gold buys stop at 32; the bonuses come on top.
  EXPECT_EQ(inventory->MaxAmount(), 32 + 5 + 1);
  while (inventory->TryExpansion()) continue;
  // The loop above ends when a purchase is refused. With 32 bought slots, 5 from the pack and 1
  // from the pass the total is 38. PossibleExpand is then false while the PossibleExpansion
  // property is still true, so the two must not be used for one another.
  EXPECT_EQ(std::tuple(User().InventoryAmount.Value(), inventory->TotalAmount().Value(), inventory->PossibleExpand()),
            std::tuple(32, 38, false));
  EXPECT_TRUE(inventory->PossibleExpansion().Value());

  // Only the main board has a backpack, and only once the player has a level.
  EXPECT_TRUE(inventory->EnableInventory().Value());
  // The property follows the level without the board being opened again. The level is put back
  // before the board changes, so the last refusal is due to the board alone.
  User().Level = 0;
  EXPECT_FALSE(inventory->EnableInventory().Value());
  User().Level = 1;
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  EXPECT_FALSE(inventory->EnableInventory().Value());
}

// On the main board an item that an open task needs carries the quest mark; a webbed one does not, nor any in the
// board's editor.
TEST_F(ItemFeaturesTest, TheMainBoardMarksWhatAnOpenTaskNeeds) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // A new open task that asks for one Tile_01. Its number must match the one in the profile's list
  // of opened tasks, or nothing on the board would be marked.
  tables["Quest"].push_back({{"Key", "9001"},
                             {"Id", 9001},
                             {"Type", "Main"},
                             {"CityKey", "NewYork"},
                             {"NeedItem", {"Tile_01"}},
                             {"NeedItemCount", {1}}});
  GameData::Load(tables.dump());
  OpenEmptyBoard(R"({"Quest": {"Opened": [9001]}})");
  const auto marked = [](const Ref<ItemContent>& item) {
    bool value = false;
    // Subscribes just long enough to receive the current value and ends the subscription at once.
    // If no value arrives, the answer stays false.
    item->QuestNotice().Subscribe([&](bool is) { value = is; }).Dispose();
    return value;
  };
  EXPECT_TRUE(marked(Put(Tile_01, {0, 0})));
  EXPECT_FALSE(marked(Put(Tile_02, {1, 0}))) << "not asked for";
  EXPECT_FALSE(marked(Put({.Type = Tile_01, .IsLock = true}, {2, 0}))) << "webbed";
  GlobalVars::SetBoardEditor(true);
  // The result is kept and checked after the flag is cleared, so the global editor state is back
  // to normal whatever the check finds.
  const bool inEditor = marked(Put(Tile_01, {3, 0}));
  GlobalVars::SetBoardEditor(false);
  EXPECT_FALSE(inEditor);
}

// The board's editor stores nothing; a slot is not bought without its gold; an item is stored once and taken out
// only while stored.
TEST_F(ItemFeaturesTest, TheBackpackRefusesTheEditorAPurchaseWithoutGoldAndWhatIsNotStored) {
  OpenEmptyBoard(R"({"Gold": 0})");
  const auto inventory = Resolve<ItemInventoryController>();
  const auto tile = Put(Tile_01, {0, 0});
  GlobalVars::SetBoardEditor(true);
  EXPECT_FALSE(inventory->CheakToPush(tile));
  GlobalVars::SetBoardEditor(false);
  EXPECT_TRUE(inventory->CheakToPush(tile));

  // The price has to be above zero here, or a player with no gold could rightly buy the slot and
  // the refusal would mean nothing.
  ASSERT_GT(inventory->ExpansionGold().Value(), 0);
  EXPECT_FALSE(inventory->TryExpansion());
  EXPECT_EQ(User().InventoryAmount.Value(), 5);
  EXPECT_EQ(User().Gold.Value(), 0);
  TakeErrors();

  EXPECT_FALSE(inventory->Pop(tile->ItemLocal(), false)) << "not stored";
  EXPECT_TRUE(tile->Coord()) << "it stays on the board";
  // Stored twice on purpose: the second call finds the item already in the backpack and must not
  // add another entry.
  inventory->Push(tile->ItemLocal());
  inventory->Push(tile->ItemLocal());
  EXPECT_EQ(inventory->Inventory().Count(), 1);
}

TEST_F(ItemFeaturesTest, AnOpenBackpackShowsTheSlotsThatAPackOrThePassGives) {
  OpenEmptyBoard(R"({"InventoryAmount": 5})");
  UIViewController::ShowView(ViewDB::Inventory);
  RunSeconds(0.5);
  // The list also holds the button that sells a slot, so children are counted by name, and by
  // being active, as the view may keep unused slots switched off.
  const auto slots = [] {
    int shown = 0;
    for (const auto& slot : Get<Transform>("Inventory/Panel/Body/Well/Scroll/Slots")->Children()) {
      shown += slot->IsActiveSelf() && slot->GetObject().Name().starts_with("Slot") ? 1 : 0;
    }
    return shown;
  };
  EXPECT_EQ(slots(), 5);
  // The record is changed while the view stays open. The slots go from 5 to 10 and then to 11
  // within two frames, without the view being shown again.
  User().InventoryAmountStarterPack = 5;
  RunFrames(2);
  EXPECT_EQ(slots(), 10);
  User().InventoryAmountPeriodicalEvent = 1;
  RunFrames(2);
  EXPECT_EQ(slots(), 11);

  // A bought slot is the last, and it alone sparkles, with the sound of a slot bought.
  int expands = 0, clicks = 0;
  Audio::Started().Add([&](std::string_view id) {
    expands += id == EnumName(SFX::xu_faming_kuozhang);
    clicks += id == EnumName(SFX::xu_changjiande_dianji);
  });
  User().Gold = 1000;
  RunScript("tap Slots/Buy\nwait 0.5");
  EXPECT_EQ(expands, 1);
  std::vector<bool> sparkles;
  for (const auto& slot : Get<Transform>("Inventory/Panel/Body/Well/Scroll/Slots")->Children()) {
    if (slot->IsActiveSelf() && slot->GetObject().Name().starts_with("Slot"))
      sparkles.push_back(slot->Find("Bought")->GetObject().IsActiveSelf());
  }
  EXPECT_EQ(std::ranges::count(sparkles, true), 1);
  // The bought slot makes 12, and it is the last one. The explicit bool is needed because the last
  // element of a vector of bool is a proxy object, which would not compare as a plain value inside
  // the pair.
  EXPECT_EQ(std::pair(sparkles.size(), bool{sparkles.back()}), std::pair(size_t{12}, true));
  // Short of gold, the press only clicks.
  User().Gold = 0;
  // Opening and buying may already have made clicking sounds, so the count starts again before the
  // press that cannot be paid.
  clicks = 0;
  RunScript("tap Slots/Buy\nwait 0.5");
  EXPECT_EQ(expands, 1);
  EXPECT_EQ(clicks, 1);
}

// A stored item's slot brings it back to the board with its sound.
TEST_F(ItemFeaturesTest, ASlotBringsItsItemBackToTheBoard) {
  OpenEmptyBoard(R"({"InventoryAmount": 5})");
  const auto stored = Put(Tile_01, {0, 0});
  Resolve<ItemInventoryController>()->Push(stored->ItemLocal());
  RunFrames(2);
  ASSERT_EQ(TypeAt({0, 0}), None);
  UIViewController::ShowView(ViewDB::Inventory);
  RunSeconds(1);
  int back = 0;
  Audio::Started().Add([&](std::string_view id) { back += id == EnumName(SFX::xu_faming_chuqu); });
  Ref<Button> first;
  for (const auto& slot : Get<Transform>("Inventory/Panel/Body/Well/Scroll/Slots")->Children()) {
    // Takes the first active slot; with one item stored, that is the slot that holds it. The
    // list's other children are passed over by name.
    if (!first && slot->IsActiveSelf() && slot->GetObject().Name().starts_with("Slot"))
      first = slot->Find("Item")->GetComponent<Button>();
  }
  ASSERT_TRUE(first);
  first->Click();
  RunSeconds(1);
  EXPECT_EQ(back, 1);
  // Counting on the whole board leaves open which cell the item returns to; what matters is that
  // it is there once and that the backpack is empty.
  EXPECT_EQ(Count(Tile_01), 1) << "on the board again";
  EXPECT_EQ(User().Inventory.Count(), 0);
}

// The backpack offers its next slot at the table's price until thirty-two are bought; an empty one says how to fill it.
TEST_F(ItemFeaturesTest, ABackpackOffersItsNextSlotUntilThirtyTwoAndAnEmptyOneExplainsItself) {
  const struct {
    int Bought;
    const char* Price;
  } cases[] = {{5, "50"}, {31, "17600"}, {32, nullptr}};
  // A price of nullptr marks the case where no slot is for sale, and the button must then be
  // hidden. The other two prices cover the first slot after the initial five and the last one that
  // can be bought, the 32nd.
  for (const auto& [bought, price] : cases) {
    OpenEmptyBoard(Format(R"({{"InventoryAmount": {0}}})", bought));
    UIViewController::ShowView(ViewDB::Inventory);
    RunFrames(3);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::GuideDialogInventoryEmpty)) << "not while it comes in";
    RunSeconds(1);
    EXPECT_TRUE(UIViewController::CheckView(ViewDB::GuideDialogInventoryEmpty)) << bought;
    const Ref<Transform> buy = Get<Transform>("Inventory/Panel/Body/Well/Scroll/Slots/Buy");
    EXPECT_EQ(buy->IsActiveSelf(), price != nullptr) << bought;
    if (price) EXPECT_EQ(Get<Text>("Inventory/Panel/Body/Well/Scroll/Slots/Buy/Price")->GetText(), price);
  }
}

TEST_F(ItemFeaturesTest, BubblesAndWebsAreChargedForOnceAndTimeChangesTheRest) {
  OpenEmptyBoard();
  const auto bubble = Put({.Type = Brick_04, .Bubble = true}, {0, 0})->TryResolve<ItemBubble>();
  const auto web = Put({.Type = Brick_03, .IsLock = true}, {1, 0})->TryResolve<ItemLock>();
  // Both prices are read before unlocking. The tests of the balance below then need no fixed
  // numbers.
  const int price = bubble->Jewel() + web->Jewel();
  Put({.Type = Brick_04, .Bubble = true}, {2, 0});
  Put(hudie_03, {3, 0});
  Put({.Type = hudie_03, .IsLock = true}, {4, 0});
  Put(wanshengjie_jingyanzhi_02, {5, 0});
  // A webbed item in a disabled state is asked to unlock too. It must refuse without charging, so
  // its price is not part of the sum.
  Put({.Type = Brick_03, .IsLock = true, .IsDisable = true}, {6, 0})->TryResolve<ItemLock>()->TryUnlock();
  // Each is unlocked twice in a row; the second call must find nothing left to pay for.
  for (int tap = 0; tap < 2; ++tap) bubble->TryUnlock(), web->TryUnlock();
  Skip(600);

  EXPECT_EQ(User().Jewel.Value(), 100 - price);
  // The list goes by column and holds the unlocked pair, the coins of the bubble left to burst,
  // the changed hudie_04, and the coins that replace an event item with no event running. The
  // webbed hudie_03 and the disabled Brick_03 are missing because they are not normal items.
  EXPECT_EQ(Board().Data->GetAllNormalItems(),
            (std::vector<std::string>{"Brick_04", "Brick_03", "Gold_03", "hudie_04", "Gold_02"}));
}

TEST_F(ItemFeaturesTest, ABubbleHoldsItsPriceForItsMinuteAndThenLeavesCoinsUnchosen) {
  OpenEmptyBoard(R"({"Jewel": 3})");
  const auto item = Put({.Type = Brick_04, .Bubble = true}, {0, 0});
  const auto bubble = item->TryResolve<ItemBubble>();
  Skip(1);
  EXPECT_NEAR(bubble->Left().TotalSeconds(), 59, 0.1);
  // Three jewels do not cover a price of four, so the bubble stays and nothing is taken.
  bubble->TryUnlock();
  RunFrames(2);
  EXPECT_EQ(std::pair(At({0, 0}), User().Jewel.Value()), std::pair(item, 3)) << "four jewels are needed";

  Skip(58);
  EXPECT_EQ(bubble->Jewel(), 4) << "the price never falls";
  // Made at second 59 and selected, so it is still whole when the first bubble bursts at second
  // 60. The choice must stay with it and not jump to the new coins.
  const auto late = Put({.Type = Brick_04, .Bubble = true}, {1, 0});
  Resolve<ItemSelectController>()->SetSelect(late);
  Skip(1);
  EXPECT_EQ(TypeAt({0, 0}), Gold_03);
  EXPECT_EQ(Resolve<ItemSelectController>()->Select().Value(), late) << "the coins are not chosen";

  // Away for longer than its minute, a bubble has burst by the time the board opens.
  LeaveBoard();
  Clock::Advance(TimeSpan::FromHours(1));
  EnterBoard();
  EXPECT_EQ(TypeAt({1, 0}), Gold_03);
}

// A bubble loaded past its minute has burst by the board's first frame, before the time away is caught up.
TEST_F(ItemFeaturesTest, ABubbleLoadedPastItsMinuteHasBurstByTheBoardsFirstFrame) {
  OpenEmptyBoard();
  Put({.Type = Brick_04, .Bubble = true}, {1, 0});
  LeaveBoard();
  Clock::Advance(TimeSpan::FromHours(1));
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  // Two frames fall well short of the half second before the catch-up, so the bursting cannot have
  // come from that step.
  RunFrames(2);
  EXPECT_EQ(TypeAt({1, 0}), Gold_03);
}

TEST_F(ItemFeaturesTest, AMixerTakesWhatItNeedsAndThenChanges) {
  OpenEmptyBoard();
  const auto record = MergeItemLocalFactory::CreateDefault(Paint_03);
  // Fixed needs replace the ones drawn for the mixer, as a drawn set would differ from run to run.
  // The record stays shared with the placed item, which lets the test put it in a bubble and take
  // it out again by changing the flag.
  record->Mixer = FromJson<std::shared_ptr<MixerLocal>>(R"({"NeedItem": {"Paint_01": 1, "hua_03": 1}})");
  const auto mixer = Items().CreateByStack(record, {0, 0});
  record->InsideBubble = true;
  EXPECT_FALSE(TryMerge(Put(Paint_01, {1, 0}), mixer));
  record->InsideBubble = false;
  EXPECT_TRUE(TryMerge(At({1, 0}), mixer));
  // The need for one Paint_01 is already met, so a second is refused and stays on the board. It is
  // the other item counted at the end, beside the Paint_04 that the mixer became.
  EXPECT_FALSE(TryMerge(Put(Paint_01, {1, 0}), mixer));
  EXPECT_TRUE(TryMerge(Put(hua_03, {2, 0}), mixer));
  EXPECT_EQ(std::pair(Count(), TypeAt({0, 0})), std::pair(2, Paint_04));
}

// Each feed is counted until its need is met; the mixer is complete only once every need is.
TEST_F(ItemFeaturesTest, AMixerCountsEachFeedAndIsCompleteOnlyOnceEveryNeedIsMet) {
  OpenEmptyBoard();
  const auto record = MergeItemLocalFactory::CreateDefault(Paint_03);
  record->Mixer = FromJson<std::shared_ptr<MixerLocal>>(R"({"NeedItem": {"Paint_01": 2, "hua_03": 1}})");
  const auto mixer = Items().CreateByStack(record, {0, 0})->TryResolve<ItemMixer>();
  ASSERT_TRUE(mixer);
  for (const auto& need : mixer->GetInfo()) EXPECT_EQ(need.Current, 0) << "nothing fed yet";
  using Feed = ItemMixer::Feed;
  // Two Paint_01 are needed: the first two are taken and the third is refused. A kind that is not
  // needed is refused as well, and hua_03 meets the last need and completes the mixer.
  const std::pair<ItemType, Feed> feeds[] = {{Paint_01, Feed::Taken},
                                             {Paint_01, Feed::Taken},
                                             {Paint_01, Feed::Refused},
                                             {Tile_01, Feed::Refused},
                                             {hua_03, Feed::Complete}};
  for (const auto& [type, expected] : feeds) EXPECT_EQ(mixer->TryMixer(type), expected) << static_cast<int>(type);
  EXPECT_EQ(mixer->MergeItemType(), Paint_04);
  const auto bubbled = Put({.Type = Paint_03, .Bubble = true}, {3, 0});
  ASSERT_TRUE(bubbled->TryResolve<ItemMixer>()) << "a mixer in a bubble is a mixer still";
  EXPECT_FALSE(bubbled->TryResolve<ItemMixer>()->GetInfo().empty()) << "and has its needs";
}

// Feeding a mixer that still needs more takes the item away and is no merge; only the feed that completes it is.
TEST_F(ItemFeaturesTest, AMixerFedWithoutCompletingIsNoMerge) {
  OpenEmptyBoard();
  const auto record = MergeItemLocalFactory::CreateDefault(Paint_03);
  record->Mixer = FromJson<std::shared_ptr<MixerLocal>>(R"({"NeedItem": {"Paint_01": 1, "hua_03": 1}})");
  const auto mixer = Items().CreateByStack(record, {0, 0});
  int merges = 0;
  const Disposable listening = MessageBroker::Receive<Msg::ItemMerge>().Subscribe([&merges] { ++merges; });
  ASSERT_TRUE(TryMerge(Put(Paint_01, {1, 0}), mixer));
  // The fed item is gone from its cell although no merge was announced, so listeners that count
  // merges see one merge for the whole mixer and not one per feed.
  EXPECT_EQ(std::pair(merges, TypeAt({1, 0})), std::pair(0, ItemType::None)) << "fed, and gone";
  ASSERT_TRUE(TryMerge(Put(hua_03, {2, 0}), mixer));
  EXPECT_EQ(merges, 1);
}

// A merge's extra items land in their order, the first in the cell the dragged item left; on a full board the next
// waits in front of the stack.
TEST_F(ItemFeaturesTest, AFullBoardSendsAMergesLastExtraToTheFrontOfTheStack) {
  GameData::Load(TablesWith(R"({"Item": [{"Key": "601", "MergeSpawn1": "31", "MergeSpawn2": "61"}]})").dump());
  OpenEmptyBoard();
  const auto from = Put(Tile_01, {0, 0});
  const auto to = Put(Tile_01, {1, 0});
  FillBoard();
  Board().Data->InsertStack(MergeItemLocalFactory::CreateDefault(Tile_03));
  // The merge frees just the cell of the dragged item. Gold_01, the first extra, takes it; XP_01
  // finds no room and goes in front of the Tile_03 that was already waiting.
  ASSERT_TRUE(TryMerge(from, to));
  EXPECT_EQ(TypeAt({0, 0}), Gold_01);
  const auto& stack = Board().Data->Stack;
  ASSERT_EQ(stack.Count(), 2);
  EXPECT_EQ(std::pair(stack[0]->ItemType, stack[1]->ItemType), std::pair(XP_01, Tile_03));
}

// An item that is a booster at work merges with nothing, not even its equal.
TEST_F(ItemFeaturesTest, ABoosterAtWorkNeverMerges) {
  OpenEmptyBoard();
  const auto working = Put(Tile_01, {0, 0});
  // The state is given to an ordinary tile, so the refusal depends on the booster record and not
  // on the item's type. Both directions are asked, since either item may be the one that is
  // dragged.
  working->ItemLocal()->Booster = std::make_shared<BoosterLocal>();
  EXPECT_FALSE(Board().MergeController.PossibleMerge(Put(Tile_01, {1, 0}), working));
  EXPECT_FALSE(Board().MergeController.PossibleMerge(working, At({1, 0})));
}

// A mixer's needs are chosen once: a board opened again shows the same needs and what was fed of them.
TEST_F(ItemFeaturesTest, AMixerKeepsItsNeedsAndWhatItWasFedAcrossVisits) {
  OpenEmptyBoard();
  const auto needs = [] {
    std::vector<std::tuple<ItemType, int, int>> shown;
    for (const auto& need : At({0, 0})->TryResolve<ItemMixer>()->GetInfo())
      shown.emplace_back(need.Type, need.Current, need.Wanted);
    return shown;
  };
  Put(Paint_03, {0, 0});
  // The needs are drawn from the game's table here, so the test feeds whatever came first instead
  // of naming a type.
  const ItemType first = std::get<0>(needs().at(0));
  ASSERT_TRUE(TryMerge(Put(first, {1, 0}), At({0, 0})));
  const auto before = needs();
  ASSERT_EQ(std::get<1>(before.at(0)), 1);
  LeaveBoard();
  EnterBoard();
  EXPECT_EQ(needs(), before);
}

TEST_F(ItemFeaturesTest, ANewMixerWantsOneOrTwoOfItsCandidatesInTypeOrderUpToTheirCounts) {
  OpenLobby();
  GameData::ItemMixerData row;
  // The third name has no count, so it is no candidate.
  row.NeedItem = {"hua_03", "Paint_01", "Tile_01"};
  row.NeedCount = {1, 3};
  // How often each number of needs came up, and which counts were asked of each type. Over 200
  // seeds, the sets must contain everything the row allows and nothing else.
  std::map<size_t, int> sizes;
  std::map<ItemType, std::set<int>> wanted;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    uint64_t state = seed;
    const auto mixer = ItemMixer::CreateMixerLocalData(row, BoardChance(state));
    EXPECT_TRUE(mixer->MixerItem.empty());
    std::vector<ItemType> types;
    for (const auto& [type, count] : mixer->NeedItem) types.push_back(type), wanted[type].insert(count);
    EXPECT_TRUE(std::ranges::is_sorted(types)) << seed;
    ++sizes[types.size()];
  }
  // Two different sizes, of which 1 and 2 both occur, leaves no place for an empty mixer or one
  // with three needs. This check comes first because asking the map for a missing size would add
  // it.
  EXPECT_EQ(sizes.size(), 2u) << "one need or two, never none";
  EXPECT_TRUE(sizes[1] > 0 && sizes[2] > 0);
  EXPECT_EQ(wanted, (std::map<ItemType, std::set<int>>{{Paint_01, {1, 2, 3}}, {hua_03, {1}}}))
      << "each candidate is chosen, and wanted from once to its count";
}

// A mixer that wants one thing wants its lead, so every candidate should lead a third of them. Random swaps, one
// per candidate, let the first keep its place more often: about 36 in a hundred.
TEST_F(ItemFeaturesTest, EveryCandidateLeadsANewMixerAsOftenAsAnother) {
  OpenLobby();
  GameData::ItemMixerData row;
  row.NeedItem = {"hua_03", "Paint_01", "Tile_01"};
  row.NeedCount = {1, 1, 1};
  std::map<ItemType, int> leads;
  int single = 0;
  for (uint64_t seed = 1; seed <= 20000; ++seed) {
    // Neighbouring seeds are mixed with the board's own first state, so the draw is tested on the
    // kind of values a real board starts from.
    uint64_t state = BoardChance::FirstState(MergeBoardIdent::Main) ^ seed;
    const auto mixer = ItemMixer::CreateMixerLocalData(row, BoardChance(state));
    ASSERT_LE(mixer->NeedItem.size(), 2u) << "two needs at most, of three candidates";
    if (mixer->NeedItem.size() != 1) continue;
    ++single;
    ++leads[mixer->NeedItem.begin()->first];
  }
  ASSERT_EQ(leads.size(), 3u);
  for (const auto& [type, count] : leads) {
    // Only mixers with a single need are counted, as their need is the lead itself. The tolerance
    // of 0.012 accepts chance variation around 0.333 but not the 0.36 of the uneven method, which
    // is off by 0.027.
    EXPECT_NEAR(static_cast<double>(count) / single, 1.0 / 3, 0.012) << static_cast<int>(type);
  }
}

TEST_F(ItemFeaturesTest, TheMostSpecificChanceOfAnEventDropHolds) {
  using namespace MissionGameEventManager;
  EarnData table;
  table.ProductChance = 0.1f, table.MergeChance = 0.2f;
  table.CategoryProductList = {"huapen"}, table.CategoryProductChanceList = {0.3f};
  table.SpecificProductList = {"huapen_05", "huapen_06"}, table.SpecificProductChanceList = {0.4f};
  table.MergeLevelList = {3}, table.MergeLevelChanceList = {0.5f};
  // The specific list names two producers but has one chance, so huapen_05 gets 0.4 and huapen_06
  // falls back to its chain's 0.3. The toolbox is in neither list and gets the general 0.1.
  for (const auto& [producer, chance] : {std::pair{huapen_05, 0.4f}, {huapen_06, 0.3f}, {Toolbox, 0.1f}}) {
    EXPECT_EQ(GetRatioFromEarnData(CreateType::Product, producer, None, &table), chance);
  }
  // Tile_03 is of the listed level 3 and gets 0.5, while Tile_02 falls back to the general 0.2.
  // Without a table the chance is 0.
  EXPECT_EQ(GetRatioFromEarnData(CreateType::Merge, None, Tile_03, &table), 0.5f);
  EXPECT_EQ(GetRatioFromEarnData(CreateType::Merge, None, Tile_02, &table), 0.2f);
  EXPECT_EQ(GetRatioFromEarnData(CreateType::Merge, None, Tile_03, nullptr), 0.f);
  // A list of chains for merges is matched against the merge's source, which a merge does not have.
  table.MergeCategoryProductList = {"Tile"};
  // Once the list of chains is present, the chance for level 3 is no longer reached: the result
  // drops from 0.5 to the general 0.2.
  EXPECT_EQ(GetRatioFromEarnData(CreateType::Merge, None, Tile_03, &table), 0.2f);
}

TEST_F(ItemFeaturesTest, AnEventItemRollsItsLevelOnlyForBigMergesAndTurnsToGoldOnceItsEventEnds) {
  using namespace MissionGameEventManager;
  OpenEmptyBoard();
  uint64_t state = 1;
  EXPECT_TRUE(GetRandomCreates(CreateType::Merge, None, Tile_03, BoardChance(state)).empty()) << "no event runs";

  EarnData table;
  table.SpawnItem.Key = std::to_string(static_cast<int>(wanshengjie_jingyanzhi_01));
  // Level 29 does not exist in the chain, so the roll falls back to the item named by the row. The
  // start level of 3 is what keeps the Tile_02 merge below from rolling.
  table.SpawnLevelStartMergeLevel = 3, table.SpawnLevel = {29}, table.SpawnLevelChanceList = {1};
  EXPECT_EQ(GetItemType(CreateType::Merge, Tile_03, table, BoardChance(state)), wanshengjie_jingyanzhi_01)
      << "no such level";
  table.SpawnLevel = {2};
  EXPECT_EQ(GetItemType(CreateType::Merge, Tile_03, table, BoardChance(state)), wanshengjie_jingyanzhi_02);
  EXPECT_EQ(GetItemType(CreateType::Merge, Tile_02, table, BoardChance(state)), wanshengjie_jingyanzhi_01)
      << "below the start level";
  EXPECT_EQ(GetItemType(CreateType::Product, None, table, BoardChance(state)), wanshengjie_jingyanzhi_01);

  EXPECT_EQ(GetEventFromItem(wanshengjie_jingyanzhi_02), std::optional(LobbyEvent::Halloween_0));
  EXPECT_EQ(GetEventFromItem(Tile_02), std::nullopt);
  using enum ItemCategory;
  for (const auto& [chain, event] : {std::pair{wanshengjie_jingyanzhi, std::optional(LobbyEvent::Halloween_0)},
                                     {dongtian_21_jingyanzhi, LobbyEvent::Christmas_0},
                                     {chuntian_22_jingyanzhi, LobbyEvent::Spring_0},
                                     {fuhuojie_22_jingyanzhi, LobbyEvent::Easter_0},
                                     {xiatian_22_jingyanzhi, std::nullopt}}) {
    EXPECT_EQ(GetEventFromItemCategory(chain), event) << EnumName(chain);
  }
  // Coins follow the item's level here too: level 3 gives Gold_03, and level 7 is held to Gold_06.
  EXPECT_EQ((std::vector{GetExpireReplace(wanshengjie_jingyanzhi_03),
                         GetExpireReplace(DataItem::OfLevel(ItemCategory::wanshengjie_jingyanzhi, 7))}),
            (std::vector{Gold_03, Gold_06}));
}

}  // namespace

// An item that both produces on a tap and by itself shows, and sells, the wait of its tap producer first.
TEST_F(ItemFeaturesTest, TheTapProducersWaitComesBeforeTheSelfProducersOnOneItem) {
  GameData::Load(TablesWith(R"({"Item": [{"Key": "394", "SelfReachingProduct": "Tree_05"}]})").dump());
  OpenEmptyBoard();
  const auto toolbox = PutEmptyToolbox({3, 3});
  Items().ProcessAllItem(1);
  const auto tap = toolbox->TryResolve<ItemReachingProduct>();
  const auto self = toolbox->TryResolve<ItemSelfReachingProduct>();
  ASSERT_TRUE(tap && self);
  // Both producers must be waiting at the same time, or the choice between them would prove
  // nothing. The second of processing above started both waits.
  ASSERT_TRUE(tap->ActiveProgress().Value() && self->ActiveProgress().Value());
  EXPECT_EQ(toolbox->OrderActiveProgress(), Ref<ItemProducer>(tap));
  EXPECT_EQ(toolbox->OrderPossibleSpeedUp(), Ref<ItemProducer>(tap));

  // A single charge ends the tap producer's wait, and the zero step lets the item notice it. The
  // self producer is then the one whose wait is shown.
  Charges({3, 3}) = 1;
  Items().ProcessAllItem(0);
  EXPECT_EQ(toolbox->OrderActiveProgress(), Ref<ItemProducer>(self)) << "a tap producer with a charge shows no wait";
}

// The player is reminded when a producer starts charging its last order, for the time that order takes, and no
// longer once it holds a charge.
TEST_F(ItemFeaturesTest, AProducerRemindsOnlyWhileItsLastOrderCharges) {
  // Two orders of 60 s and 120 s with one charge each, so the last order begins after a single
  // minute.
  GameData::Load(TablesWith(R"({"ReachingProduct": [{"Key": "huayuan_gongjuxiang_04", "MaxAmount": 10,
    "ChargeTime": [60, 120], "SpeedUpJewel": [100, 100], "ChargeAmount": [1, 1]}]})")
                     .dump());
  OpenEmptyBoard();
  const auto toolbox = PutEmptyToolbox({3, 3});
  Items().ProcessAllItem(0);
  const int64_t key = toolbox->ItemLocal()->CreateTime.Ticks();
  const auto& reminders = User().Notification->itemNotifications;
  EXPECT_FALSE(reminders.Contains(key)) << "its first order is charging";
  Items().ProcessAllItem(60);
  // The first order's charge is spent at once, which leaves the toolbox empty with its second
  // order running. The reminder is due 120 s from now; the clock itself has not moved, as the
  // seconds were handed to the items directly.
  TapItem(toolbox);
  ASSERT_TRUE(reminders.Contains(key)) << "its last order is charging";
  EXPECT_EQ(reminders.Find(key)->showTime, (Clock::Now() + TimeSpan::FromSeconds(120)).Ticks());
  Items().ProcessAllItem(120);
  EXPECT_FALSE(reminders.Contains(key)) << "it holds a charge again";

  // The same path once more: spend the charge, complete the first order, and spend again, so that
  // a reminder exists when the toolbox is removed.
  TapItem(toolbox);
  Items().ProcessAllItem(60);
  TapItem(toolbox);
  ASSERT_TRUE(reminders.Contains(key));
  Items().Remove(toolbox->ItemLocal());
  EXPECT_FALSE(reminders.Contains(key)) << "a producer that leaves the board takes its reminder with it";
}

TEST_F(ItemFeaturesTest, ALongAbsenceCompletesEachOrderWithItsOwnTimeAndAmount) {
  GameData::Load(TablesWith(R"({"ReachingProduct": [{"Key": "huayuan_gongjuxiang_04", "MaxAmount": 10,
    "ChargeTime": [60, 120], "SpeedUpJewel": [100, 100], "ChargeAmount": [1, 2]}]})")
                     .dump());
  OpenEmptyBoard();
  const auto toolbox = PutEmptyToolbox({3, 3});
  Items().ProcessAllItem(200);
  const auto& local = *toolbox->ItemLocal()->ReachingItemProduct;
  // The orders take 60 s and 120 s and bring 1 and 2 charges. 200 s therefore gives 3 charges,
  // leaves 20 s, and wraps around to the first order.
  EXPECT_EQ(std::tuple(local.ProductAmount.Value(), local.CumulativeTime, local.OrderCharging), std::tuple(3, 20.f, 0));

  // A merged producer comes full, at the cap without the buff, and then charges on to the buffed one.
  Resolve<ProductBuffController>()->AddBuff(600, 1.f);
  ASSERT_TRUE(TryMerge(Put(huayuan_gongjuxiang_03, {0, 0}), Put(huayuan_gongjuxiang_03, {1, 0})));
  // The buff of 100 percent would raise the cap to 20, but the merged toolbox starts with the
  // plain 10. One order of 60 s then brings its single charge doubled, making 12.
  EXPECT_EQ(Charges({1, 0}).Value(), 10);
  Items().ProcessAllItem(60);
  EXPECT_EQ(Charges({1, 0}).Value(), 12);
}

// The price of skipping a wait is the share left of the charging order's own price, never less than one jewel.
TEST_F(ItemFeaturesTest, SkippingAProducersWaitCostsItsOrdersShareLeftAndAtLeastOneJewel) {
  GameData::Load(TablesWith(R"({"ReachingProduct": [{"Key": "huayuan_gongjuxiang_04", "MaxAmount": 10,
    "ChargeTime": [60, 60], "SpeedUpJewel": [100, 40], "ChargeAmount": [1, 1]}]})")
                     .dump());
  OpenEmptyBoard();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto toolbox = PutEmptyToolbox({3, 3});
  const auto& local = *toolbox->ItemLocal()->ReachingItemProduct;
  Items().ProcessAllItem(30);
  EXPECT_EQ(toolbox->OrderPossibleSpeedUp()->JewelSpeedUp(), 50);
  // With 0.1 s of 60 s left, the share of 100 jewels is about 0.17, which is raised to 1.
  Items().ProcessAllItem(29.9f);
  EXPECT_EQ(toolbox->OrderPossibleSpeedUp()->JewelSpeedUp(), 1);
  User().Jewel = 0;
  toolbox->OrderPossibleSpeedUp()->TrySpeedUp();
  EXPECT_EQ(local.ProductAmount.Value(), 0) << "no jewel, no skip";

  User().Jewel = 10;
  analytics.Calls.clear();
  // The skip takes 1 of the 10 jewels, gives the order's charge and moves on to the second order,
  // whose own price of 40 applies from then on: half of it is the 20 expected below.
  toolbox->OrderPossibleSpeedUp()->TrySpeedUp();
  EXPECT_EQ(std::tuple(User().Jewel.Value(), local.ProductAmount.Value(), local.OrderCharging), std::tuple(9, 1, 1));
  EXPECT_TRUE(std::ranges::any_of(analytics.Calls,
                                  [](const AnalyticsCall& call) { return call.Name == "productive_speedup"; }));

  TapItem(toolbox);
  Items().ProcessAllItem(30);
  EXPECT_EQ(toolbox->OrderPossibleSpeedUp()->JewelSpeedUp(), 20) << "the second order's price";
}

// A tap on a producer chimes, counts what it made, and buzzes only while the player allows it.
TEST_F(ItemFeaturesTest, AProducersTapChimesCountsItsProductAndBuzzesOnlyWhenAllowed) {
  struct ShakingDevice final : Device {
    void Vibrate(HapticStrength strength) override { felt.push_back(strength); }
    std::vector<HapticStrength> felt;
  };
  OpenEmptyBoard();
  auto device = std::make_unique<ShakingDevice>();
  // The reference is taken before ownership passes to Device. Moving the pointer does not move the
  // object, so the reference still reads what the installed device has felt.
  const ShakingDevice& shaking = *device;
  Device::Install(std::move(device));
  const auto toolbox = Put(Toolbox, {3, 3});
  const auto& generated = User().AppEventData->MissionGameDailyData.GeneratedDatas;
  const size_t kinds = generated.size();

  TapItem(toolbox);
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_qingqiao)));
  EXPECT_EQ(generated.size(), kinds + 1) << "the product is counted";
  User().Settings->OptionHaptic = false;
  TapItem(toolbox);
  // Two taps but one light buzz: the second came after the setting was switched off.
  EXPECT_EQ(shaking.felt, std::vector{HapticStrength::Light});
}

// A producer's record saves its four fields by name and in order; reloaded under a row with fewer orders, it goes on
// with the order its count wraps to.
TEST_F(ItemFeaturesTest, AProducersRecordKeepsItsFieldsAndWrapsAnOrderItsRowNoLongerHas) {
  GameData::Load(TablesWith(R"({"ReachingProduct": [{"Key": "huayuan_gongjuxiang_04", "MaxAmount": 10,
    "ChargeTime": [60, 120], "SpeedUpJewel": [100, 100], "ChargeAmount": [1, 1]}]})")
                     .dump());
  OpenEmptyBoard();
  auto& local = *PutEmptyToolbox({3, 3})->ItemLocal()->ReachingItemProduct;
  // An order of 3 does not exist in a row with two orders. Loading must bring it back into range,
  // 3 modulo 2 being 1, or the producer would look up a time its row does not have.
  local.CumulativeTime = 5, local.NumberGenerations = 4, local.OrderCharging = 3;
  EXPECT_EQ(ToJson(local), R"({"CumulativeTime":5.0,"NumberGenerations":4,"ProductAmount":0,"OrderCharging":3})");

  const std::string saved = ToJson(User());
  OpenLobby(saved);
  EnterBoard();
  EXPECT_EQ(At({3, 3})->ItemLocal()->ReachingItemProduct->OrderCharging, 1);
}

// A running event drops its item beside what a toolbox or a tree makes, but not beside what a garden producer makes,
// as that spends no energy either.
TEST_F(ItemFeaturesTest, AnEventDropsBesideAToolboxsAndATreesProductsButNotAGardenProducers) {
  auto tables = TablesWith(R"({"LobbyEventMissiongameEarn": [
    {"Key": "Summer_9_Board", "ProductChance": 1, "SelfProductChance": 1, "SpawnItem": "601"}]})");
  tables["LobbyEvent"] = nlohmann::ordered_json::array({RunOfMarch("Summer_9", "Summer_0", "Summer_9_Board")});
  OpenBoardInMarch(tables);
  const int energy = User().Energy.Value();
  TapItem(Put(hua_shui_chanpin_01, {0, 0}));
  // Two items, the producer and its product, with no event item and the energy unchanged, even
  // though the event's chance is 1.
  EXPECT_EQ(std::tuple(Count(), Count(Tile_01), User().Energy.Value()), std::tuple(2, 0, energy));
  TapItem(Put(Toolbox, {6, 7}));
  // Three more items: the toolbox, its product and the event's Tile_01, for one energy.
  EXPECT_EQ(std::tuple(Count(), Count(Tile_01), User().Energy.Value()), std::tuple(5, 1, energy - 1));
  Put(Tree_08, {3, 4})->ItemLocal()->SelfReachingItemProduct->ProductAmount = 1;
  RunFrames(2);
  // The tree adds three again, itself, its product and a second Tile_01, this time without a tap.
  EXPECT_EQ(std::pair(Count(), Count(Tile_01)), std::pair(8, 2));
}

// A disabled producer, one that may not run, shows no wait, offers no skip and gathers no time.
TEST_F(ItemFeaturesTest, AProducerThatMayNotRunShowsNoWaitAndGathersNoTime) {
  OpenEmptyBoard();
  const auto held = Put({.Type = Toolbox, .IsDisable = true}, {3, 3});
  Charges({3, 3}) = 0;
  Items().ProcessAllItem(30);
  const auto producer = held->TryResolve<ItemReachingProduct>();
  ASSERT_TRUE(producer);
  // A progress of -1 stands for no wait to show, as opposed to 0 for one that has just begun.
  EXPECT_EQ(std::tuple(producer->Progress().Value(), producer->ActiveProgress().Value(),
                       producer->PossibleSpeedUp().Value(), held->ItemLocal()->ReachingItemProduct->CumulativeTime),
            std::tuple(-1.f, false, false, 0.f));
}

// Out of energy, a tap offers energy and keeps the charge.
TEST_F(ItemFeaturesTest, AProducerTappedWithoutEnergyOffersItAndKeepsItsCharge) {
  OpenEmptyBoard();
  const auto toolbox = Put(Toolbox, {3, 3});
  const int charges = Charges({3, 3}).Value();
  User().Energy = 0;
  TapItem(toolbox);
  RunFrames(2);
  // The board still holds just the toolbox with its full charge, so the refused tap cost nothing
  // before the offer of energy appeared.
  EXPECT_EQ(std::pair(Count(), Charges({3, 3}).Value()), std::pair(1, charges));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BuyEnergy));
}
