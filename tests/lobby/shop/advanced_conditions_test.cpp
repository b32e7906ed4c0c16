/*
 * Checks the conditions that decide when a shop offer may appear, one kind at a time, against a
 * small set of tables loaded in SetUp. Holds picks the row Offer_n and asks about a single kind,
 * so one row can serve several kinds. The tests change the player's records or move the clock,
 * which stands still otherwise, and then ask again. Asking about a step can itself move that step
 * on, so the order of the calls matters there.
 */
#include "lobby/shop/advanced_conditions.h"

#include "analytics/app_event_data_local.h"
#include "boot/profile/profile_records.h"
#include "economy/game_data.h"
#include "ids/coord.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/shop_local.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"

namespace {

using enum ShopAdvancedCondition;

class AdvancedConditionsTest : public LobbyTest {
 protected:
  void SetUp() override {
    // The clock is set before the lobby opens and equals the last energy charge in the profile. No
    // time has passed to add energy, so the player has exactly the 50 that the rows ask about.
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenLobby(R"({"Energy": 50, "LastEnergyChargeTime": "2027-01-04T10:00:00"})");
    // Rows 9 and 10, and 11 and 12, are pairs: the first sets its bounds at the very value the
    // player will have, the second lies just beyond it. A day count of 3, for example, meets "over
    // 3" and "less 3" in row 9, but neither "over 4" nor "less 2" in row 10.
    GameData::Load(R"({"Shop": [{"Key": "A", "TabID": "Boxes"}, {"Key": "B", "TabID": "Boxes"},
      {"Key": "Steps", "TabID": "LobbySummerPack", "SaleTypes": ["StepProgress"]}],
      "Shop_AdvancedCondition": [
      {"Key": "Offer_0"},
      {"Key": "Offer_1", "EnergyOver": 50, "EnergyLess": 50, "EndDate": 20200101},
      {"Key": "Offer_2", "StartDate": 20270105, "EndDate": 20270110, "EnergyLess": 100},
      {"Key": "Offer_3", "PurchaseKeyList": ["A", "B"], "PurchaseCountList": [0]},
      {"Key": "Offer_4", "PurchaseKeyList": ["A", "B"], "PurchaseCountList": [0, 2], "PurchaseDelayedList": [0, 24]},
      {"Key": "Offer_5", "ShowAdvancedKeyList": ["X"]},
      {"Key": "Offer_6", "ShowAdvancedKeyList": ["X"], "ShowAdvancedKeyDelayedList": [12]},
      {"Key": "Offer_7", "ShopKey": "Steps", "StepProgressList": [1]},
      {"Key": "Offer_8", "PurchaseKeyList": ["A"], "PurchaseCountList": [1]},
      {"Key": "Offer_9", "ConnectedDaysOver": 3, "ConnectedDaysLess": 3, "LevelHigher": 2, "LevelLower": 2,
       "HeldItemList": ["Tile_01"], "UnheldItemList": ["Tile_02"]},
      {"Key": "Offer_10", "ConnectedDaysOver": 4, "ConnectedDaysLess": 2, "LevelHigher": 3, "LevelLower": 1,
       "HeldItemList": ["Tile_02"], "UnheldItemList": ["Tile_01"]},
      {"Key": "Offer_11", "VIPLevelOver": 3, "VIPLevelLess": 3, "ShopVisitDaily": 2, "ShopVisitWeekly": 2,
       "SpendJewelDaily": 30, "SpendJewelWeekly": 30, "SpendDollarDaily": 5, "SpendDollarWeekly": 5,
       "QuestOpen": [1040], "QuestComplete": [1010], "BeforeQuestOpen": [9999], "GroupsMaxPurchasedPriceDaily": [7]},
      {"Key": "Offer_12", "VIPLevelOver": 4, "VIPLevelLess": 2, "ShopVisitDaily": 3, "ShopVisitWeekly": 3,
       "SpendJewelDaily": 31, "SpendJewelWeekly": 31, "SpendDollarDaily": 6, "SpendDollarWeekly": 6,
       "QuestOpen": [1040, 9998], "QuestComplete": [1010, 9998], "BeforeQuestOpen": [1040],
       "GroupsMaxPurchasedPriceDaily": [8], "LocalEventKey": "Lemon"},
      {"Key": "Offer_13", "ShopKey": "Steps", "StepProgressList": [1, 2], "StepProgressDelayedList": [6]},
      {"Key": "Offer_14", "QuestCanComplete": [1040]},
      {"Key": "Offer_15", "LobbyEventKeyList": ["Spring_0"], "LobbyEventLevelList": [2]},
      {"Key": "Offer_16", "NotShowAdvancedKeyList": ["X", "Y"], "LobbyObjectList": ["Bench_Teal", "Bench_Red"],
       "HeldItemList": ["NoSuchItem"], "UnheldItemList": ["NoSuchItem"]}],
      "Shop_Advanced": [{"Key": "Shown", "ShopKey": "Offer", "ShowPopupCondition": 16},
        {"Key": "Silent", "ShopKey": "Offer", "ShowPopupCondition": 0}],
      "LobbyEvent": [{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2, "EarnPointType": [99],
        "NoticeStartDate": 20260101, "PointStartDate": 20260101, "PointStartDateMin": 20991231,
        "PointEndDate": 20991231, "ShopStartDate": 20260101, "ShopEndDate": 20991231}],
      "LobbyEventSeasonPass": [{"Key": "Spring_0_0", "DataKey": "Spring_0", "Step": 0, "NeedXP": 0},
        {"Key": "Spring_0_1", "DataKey": "Spring_0", "Step": 1, "NeedXP": 20},
        {"Key": "Spring_0_2", "DataKey": "Spring_0", "Step": 2, "NeedXP": 45}],
      "Quest": [{"Key": "1040", "Id": 1040, "NeedItem": ["Star"], "NeedItemCount": [1]}]})");
  }
  // The row has to exist, as an unknown number gives a null pointer and the result is dereferenced
  // at once.
  static bool Holds(int n, ShopAdvancedCondition kind) {
    return ShopDataUtils::CheckCondition(*ShopDataUtils::GetConditionData("Offer", n), kind);
  }
};

TEST_F(AdvancedConditionsTest, KindsReadTheirColumnsAndEmptyListsHoldSaveTwo) {
  // Row 1 ended in 2020 by its EndDate, but without a StartDate that date is not heeded.
  EXPECT_TRUE(Holds(1, EnergyOver)) << "no window without a start, and 50 is over 50";
  EXPECT_TRUE(Holds(1, EnergyLess));
  // Energy of 50 is well under the 100 allowed, so only the start on 5 January, a day ahead of the
  // clock, can refuse it.
  EXPECT_FALSE(Holds(2, EnergyLess)) << "its window has not begun";
  for (const auto kind : {QuestOpen, QuestComplete, HeldItemList, UnheldItemList, BeforeQuestOpen, LobbyObjectList,
                          NotShowAdvancedKeyList, LobbyEventKeyList, ShowAdvancedKeyList}) {
    EXPECT_TRUE(Holds(1, kind)) << EnumName(kind);
  }
  // With nothing listed, these two kinds refuse, unlike the ones above, and None never stands for
  // "no condition".
  for (const auto kind : {PurchaseKeyList, GroupsMaxPurchasedPriceDaily, None}) EXPECT_FALSE(Holds(1, kind));
  EXPECT_FALSE(ShopDataUtils::CheckCondition(*ShopDataUtils::GetConditionData("Offer", 1),
                                             static_cast<ShopAdvancedCondition>(29)));
}

// The bounds hold at their own value; days are counted between the days of the first visit and of now.
TEST_F(AdvancedConditionsTest, BoundsHoldAtTheirValueAndItemsCountWhereverThePlayerHoldsThem) {
  // From 23:00 on 1 January to 10:00 on the 4th is only 59 hours, less than three full days.
  // Counted by date it is 3 days, which is what row 9 asks.
  User().FirstAccessDate = DateTime(2027, 1, 1, 23, 0, 0);
  User().Level = 2;
  auto& cells = User().Board(MergeBoardIdent::Main)->BoardItems;
  // The board gets its full size before an item is put on it. With Tile_01 there and no Tile_02,
  // row 9 holds both ways, and row 10, which swaps the two names, fails both ways.
  cells = {Coord::MaxColumns, Coord::MaxRows};
  cells.At(0, 0) = MergeItemLocalFactory::CreateDefault(ItemType::Tile_01);
  for (const auto kind :
       {ConnectedDaysOver, ConnectedDaysLess, LevelHigher, LevelLower, HeldItemList, UnheldItemList}) {
    EXPECT_TRUE(Holds(9, kind)) << EnumName(kind);
    EXPECT_FALSE(Holds(10, kind)) << EnumName(kind);
  }
}

// The player's VIP tier, visits, spending and quests each meet their bound at its own value; a player who never paid
// is in group 7.
TEST_F(AdvancedConditionsTest, TiersVisitsSpendingAndQuestsMeetTheirBounds) {
  // Platinum has to count as tier 3, since row 11 asks for at least 3 and at most 3 at once.
  User().PurchaseData->VIPTotalAmount = VIPType::Platinum;
  User().AppEventData->AddShopVisitCount();
  User().AppEventData->AddShopVisitCount();
  User().Shop->AddJewelSpentData(30);
  User().Shop->AddUSDSpentData(5);
  // Row 12 lists 9998 next to each of these quests, so it fails as long as one of its quests is
  // missing. BeforeQuestOpen works the other way round: it holds for 9999, which is not open, and
  // fails for 1040, which is.
  User().Quest->Opened.Add(1040);
  User().Quest->Completed.Add(1010);
  for (const auto kind :
       {VIPLevelOver, VIPLevelLess, ShopVisitDaily, ShopVisitWeekly, SpendJewelDaily, SpendJewelWeekly,
        SpendDollarDaily, SpendDollarWeekly, QuestOpen, QuestComplete, BeforeQuestOpen, GroupsMaxPurchasedPriceDaily}) {
    EXPECT_TRUE(Holds(11, kind)) << EnumName(kind);
    EXPECT_FALSE(Holds(12, kind)) << EnumName(kind);
  }
  EXPECT_FALSE(Holds(12, LocalEventKey)) << "no local event runs";
}

// The running local event's key, an offer popped up once, decorations owned, and names of no item.
TEST_F(AdvancedConditionsTest, AnEventsKeyShownOffersOwnedDecorationsAndUnknownItemsDecide) {
  EventDataLocal& event = *User().EventDataLocal;
  event.EventKey = std::string("Lemon");
  // The event runs from an hour ago to an hour ahead. Moving its end to an hour ago closes it,
  // though the key is still set.
  event.OpenTime = AppUtils::GetGameTime().AddHours(-1);
  event.EndTime = AppUtils::GetGameTime().AddHours(1);
  EXPECT_TRUE(Holds(12, LocalEventKey)) << "its key runs";
  event.EndTime = AppUtils::GetGameTime().AddHours(-1);
  EXPECT_FALSE(Holds(12, LocalEventKey)) << "over";

  EXPECT_TRUE(Holds(16, NotShowAdvancedKeyList));
  User().Shop->SetAdvancedPopupViewDate("X");
  EXPECT_FALSE(Holds(16, NotShowAdvancedKeyList)) << "X of the two has popped up";

  User().LobbyObjectData->AddObject("Bench_Teal");
  EXPECT_FALSE(Holds(16, LobbyObjectList)) << "one of two";
  User().LobbyObjectData->AddObject("Bench_Red");
  EXPECT_TRUE(Holds(16, LobbyObjectList));

  EXPECT_FALSE(Holds(16, HeldItemList)) << "no item of that name";
  // An unknown name does not count as an item the player lacks, so this kind refuses as well.
  EXPECT_FALSE(Holds(16, UnheldItemList));

  const auto* shown = GameData::Find<GameData::Shop_AdvancedData>("Shown");
  const auto* silent = GameData::Find<GameData::Shop_AdvancedData>("Silent");
  ASSERT_TRUE(shown && silent);
  EXPECT_EQ(ShopDataUtils::GetShowPopupConditionData(*shown), ShopDataUtils::GetConditionData("Offer", 16));
  EXPECT_EQ(ShopDataUtils::GetShowPopupConditionData(*silent), nullptr) << "0 names no row, though there is one";
  EXPECT_EQ(ShopDataUtils::GetConditionData("Offer", 17), nullptr);
}

TEST_F(AdvancedConditionsTest, PurchasesCountWithTheirDelays) {
  EXPECT_FALSE(Holds(3, PurchaseKeyList)) << "each key needs its count code";
  ShopLocal& shop = *User().Shop;
  // Row 4 wants no purchase of A, and two of B with 24 hours gone since the latest. The counts fit
  // at once, but the delay is met only after the clock moves on by 25 hours.
  shop.AddPurchaseCount("B");
  shop.AddPurchaseCount("B");
  EXPECT_FALSE(Holds(4, PurchaseKeyList)) << "B's latest purchase is not a day old";
  Clock::Advance(TimeSpan::FromHours(25));
  EXPECT_TRUE(Holds(4, PurchaseKeyList));
  // One purchase of A breaks the 0 that row 4 asks for it, and at the same time meets the 1 in row
  // 8.
  shop.AddPurchaseCount("A");
  EXPECT_FALSE(Holds(4, PurchaseKeyList));
  EXPECT_TRUE(Holds(8, PurchaseKeyList));
  shop.AddPurchaseCount("A");
  EXPECT_FALSE(Holds(8, PurchaseKeyList)) << "code 1 is exactly one purchase";
}

TEST_F(AdvancedConditionsTest, AnOfferShownOrNeverShownAndAStepThatRanOut) {
  EXPECT_FALSE(Holds(5, ShowAdvancedKeyList)) << "X has never popped up";
  EXPECT_TRUE(Holds(6, ShowAdvancedKeyList)) << "with a delay, one never shown passes";
  // The same showing turns both rows round: row 5 only asks that X was shown, while row 6 wants 12
  // hours to have passed since then.
  User().Shop->SetAdvancedPopupViewDate("X");
  EXPECT_TRUE(Holds(5, ShowAdvancedKeyList));
  EXPECT_FALSE(Holds(6, ShowAdvancedKeyList));

  ShopLocal& shop = *User().Shop;
  // The step ran out at 9:00 and the clock stands at 10:00. The first check moves the progress
  // from 0 to 1, the step that row 7 lists, and a second check must not move it again.
  shop.SetStepProgressExpiredTime("Steps", DateTime(2027, 1, 4, 9, 0, 0));
  EXPECT_TRUE(Holds(7, StepProgress)) << "the expired step moved on to 1";
  EXPECT_EQ(shop.GetStepProgress("Steps"), 1);
  EXPECT_TRUE(Holds(7, StepProgress));
  EXPECT_EQ(shop.GetStepProgress("Steps"), 1) << "once for each expiry";
}

// A running season holds, and with a level entry only once its points reach that pass step.
TEST_F(AdvancedConditionsTest, ASeasonHoldsOnceItsPointsReachTheStepAsked) {
  ASSERT_TRUE(LobbyEventController::Instance()->CanEarnEventPoint(LobbyEvent::Spring_0));
  // The condition names the kind Spring_0, but the points are kept under the key of the running
  // event, Spring_9. The pass steps need 0, 20 and 45 points, so 44 is still step 1 and 45 reaches
  // step 2.
  User().LobbyEventLocal->TryAddLobbyEventData("Spring_9")->EventPoint = 44;
  EXPECT_FALSE(Holds(15, LobbyEventKeyList)) << "step 1 of the 2 asked";
  User().LobbyEventLocal->TryAddLobbyEventData("Spring_9")->EventPoint = 45;
  EXPECT_TRUE(Holds(15, LobbyEventKeyList));
}

TEST_F(AdvancedConditionsTest, AQuestThatCanBeDoneMustBeOpenAndPaidFor) {
  // The quest costs one star. The star alone is not enough, nor is the open quest alone; only both
  // together pass.
  User().Star = 1;
  EXPECT_FALSE(Holds(14, QuestCanComplete)) << "not open";
  User().Quest->Opened.Add(1040);
  User().Star = 0;
  EXPECT_FALSE(Holds(14, QuestCanComplete)) << "no star to pay it";
  User().Star = 1;
  EXPECT_TRUE(Holds(14, QuestCanComplete));
}

// A step holds once its delay has passed since the step was reached; a step past the delays' end takes the first.
TEST_F(AdvancedConditionsTest, AStepWaitsForItsDelayAfterItWasReached) {
  ShopLocal& shop = *User().Shop;
  shop.AddStepProgress("Steps");
  ASSERT_EQ(shop.GetStepProgress("Steps"), 1);
  // Row 13 delays step 1 by 6 hours: after 5 it still refuses, and 2 more make 7.
  Clock::Advance(TimeSpan::FromHours(5));
  EXPECT_FALSE(Holds(13, StepProgress));
  Clock::Advance(TimeSpan::FromHours(2));
  EXPECT_TRUE(Holds(13, StepProgress));
  // Reaching step 2 starts the wait afresh. Counted from step 1, 12 hours would have passed at the
  // next check, yet it still refuses.
  shop.AddStepProgress("Steps");
  Clock::Advance(TimeSpan::FromHours(5));
  EXPECT_FALSE(Holds(13, StepProgress)) << "step 2 waits the first delay too";
  Clock::Advance(TimeSpan::FromHours(2));
  EXPECT_TRUE(Holds(13, StepProgress));
  shop.AddStepProgress("Steps");
  EXPECT_FALSE(Holds(13, StepProgress)) << "step 3 is not listed";
}

}  // namespace
