/*
 * Calls the report functions and compares what reaches the fake kit with the exact names, values
 * and order of keys that the services receive. A test opens a hub or a player, sets facts in the
 * sources, the profile or the clock, reports, and takes the calls as one line of text with " | "
 * between them. Taking empties the list, so an expectation covers what was sent since the one
 * before it. Sums, day counts and batch times live on in the profile between calls, so the order
 * of the steps within a test matters.
 */
#include <functional>

#include "analytics/analytics_test.h"
#include "analytics/app_event_data_local.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "base/strings.h"
#include "boot/profile/profile_records.h"
#include "economy/adverts/ads_data.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/reward_data.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/guild/guild_id_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_pass_rate_data_local.h"
#include "lobby/shop/billing/product.h"
#include "platform/key_value_store.h"
#include "social/data_guild.h"
#include "utils/lobby/game_time.h"

using namespace AnalyticsController;
using AnalyticsEvents = AnalyticsTest;

// The comma operator makes the report first and then takes the text, so anything left over from an
// earlier call shows up here as well. A call with commas works because they stand inside its own
// parentheses.
#define EXPECT_SENT(call, expected) EXPECT_EQ(((call), Sent()), expected)

TEST_F(AnalyticsEvents, AdRevenueIsCarriedUntilItReachesACent) {
  StartHub();
  KeyValueStore& preferences = KeyValueStore::Preferences();
  // Amounts come in millionths: 4000 adds 0.004, which is below a cent and is stored without a
  // report.
  EXPECT_SENT(LogEvent_tROAS({4000}, "net"), "");
  // With 0.004 stored, 9000 would bring the sum to 0.013 and past the cent. Without a profile
  // nothing goes out and the stored sum stays at 0.004, so this amount is not carried.
  EXPECT_SENT(LogEvent_tROAS({9000}, "net"), "") << "no profile";
  EXPECT_FLOAT_EQ(preferences.GetFloat("AdCashEarnings"), 0.004f);

  OpenLobby();
  _kit.Calls.clear();
  // 0.004 carried from before the profile and 0.007 now make 0.011.
  EXPECT_SENT(LogEvent_tROAS({7000}, "net"), "Total_Ads_Revenue_001 value=0.011 currency=USD");
  EXPECT_SENT(LogEvent_tROAS({10000}, "net"), "") << "the float nearest to a cent is just below it";
  // The stored sum runs on past a report, 0.011 + 0.010 = 0.021, while the amount held against the
  // cent started afresh after the report.
  EXPECT_FLOAT_EQ(preferences.GetFloat("AdCashEarnings"), 0.021f);
  // 5 is outside the enum and has to throw instead of passing as a step.
  EXPECT_THROW(CheckStep(static_cast<AdsData::eAppEvent>(5)), ArgumentOutOfRangeException);
}

// The lobby's advert icon tells today's showings and clicks apart.
TEST_F(AnalyticsEvents, TheAdvertIconTellsItsShowingsAndItsClicksApart) {
  StartPlayer();
  // The two counts differ so that swapping them in the report would fail the test. The report
  // sends them as they stand and does not add the showing it tells of.
  User().AppEventData->LobbyRewardAds_ExposeCount = 3;
  User().AppEventData->LobbyRewardAds_ClickCount = 1;
  _kit.Calls.clear();
  LogEvent_LOBBY_AD_ICON_EXPOSED();
  ASSERT_EQ(_kit.Calls.size(), 1u);
  EXPECT_EQ(_kit.Calls[0].Name, "LOBBY_AD_ICON_EXPOSED");
  EXPECT_EQ(_kit.Calls[0].Values.At("HOW_MANY_ICONS_EXPOSED").ToString(), "3");
  EXPECT_EQ(_kit.Calls[0].Values.At("HOW_MANY_ICONS_CLICKED").ToString(), "1");
}

TEST_F(AnalyticsEvents, OnlyTheFirstPurchaseMakesAPayer) {
  StartPlayer();
  // "lobby" leads to the product Gems_1 at 4.99, and the receipt "r" to the order id order-of-r.
  // PayCount was left alone, which gives the purchase count of 0.
  LogEvent_Currency_Purchased({"lobby", "EUR", "r", "t"});
  // Just the two times are left out, because they depend on the clock. The text therefore also
  // shows that these calls carry none of the player's common keys.
  EXPECT_EQ(_kit.Take({"first_pay_time", "last_pay_time"}),
            "af_purchase af_currency=EUR af_revenue=4.99 product_id=lobby transaction_id=order-of-r | purchase | "
            "recharge_success order_id=order-of-r pay_type=EUR pay_amount=4.99 pay_reason=Gems_1 is_first_pay=True "
            "total_purchase_count=0 | unique_pu | UserSetOnce | is_payer | purchase_0day | "
            "UserAdd total_purchase_time=1 total_revenue=4.99 | UserSet last_pay_price=4.99 last_pay_content=Gems_1");

  // For a known payer unique_pu, UserSetOnce, is_payer and purchase_0day fall away. The other five
  // calls go out even though the product is unknown.
  _sources.payments.IsPayUser = true;
  LogEvent_Currency_Purchased({"unknown", "EUR", "r", "t"});
  EXPECT_EQ(SentNames(), "af_purchase | purchase | recharge_success | UserAdd | UserSet");
  // "kitchen" is no shop product and gets its name and price from CookingProduct. A failed
  // purchase is identified by the transaction "t", where a successful one used the order id found
  // from its receipt.
  EXPECT_SENT(LogEvent_Purchase_Fail({"kitchen", "EUR", "r", "t"}, -1),
              "recharge_fail order_id=t pay_type=EUR pay_amount=2 pay_reason=Spoons is_first_pay=False fail_reason=-1");
}

// A refused receipt names its reason and the store's product, with the player's standing as a payer.
TEST_F(AnalyticsEvents, ARefusedReceiptIsReportedWithThePlayersPayments) {
  StartPlayer();
  _kit.Calls.clear();
  LogEvent_PAY_RECEIPT("Duplication", "vb_gems_5");
  // One call is enough to show that a refusal sets off none of the purchase reports.
  ASSERT_EQ(_kit.Calls.size(), 1u);
  const AnalyticsCall& call = _kit.Calls[0];
  EXPECT_EQ(call.Name, "PAY_RECEIPT");
  // Firebase takes text alone: the sum without a value goes as an empty one.
  EXPECT_EQ(call.Values.At("valueToSum").ToString(), "");
  const std::pair<const char*, const char*> expected[] = {
      {"TYPE", "Duplication"}, {"PRODUCT_NAME", "vb_gems_5"}, {"PAY_COUNT", "0"}, {"PAY_PRICE", "0"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(call.Values.At(key).ToString(), value) << key;
  // These keys need to be there, whatever their values.
  for (const char* key : {"USER_LEVEL", "DID_PLAYER_EVER_PAY", "CONNECTED_DAYS", "HELP_SHIFT_COUNT"})
    EXPECT_TRUE(call.Values.Contains(key)) << key;
}

TEST_F(AnalyticsEvents, AFirstPurchaseOnALaterDayIsNoFirstDayPurchase) {
  StartPlayer();
  // 24 hours earlier makes today the player's second day. Compared with a first purchase on the
  // first day, purchase_0day alone is gone; the payer marks still go out.
  User().FirstAccessDate = Clock::Now().AddHours(-24);
  LogEvent_Currency_Purchased({"lobby", "EUR", "r", "t"});
  EXPECT_EQ(SentNames(),
            "af_purchase | purchase | recharge_success | unique_pu | UserSetOnce | is_payer | UserAdd | UserSet");
}

TEST_F(AnalyticsEvents, APurchaseReportsTheFirstUseOfItsOwnCurrency) {
  StartPlayer();
  // LastPayItem is the purchase that waits for its first use. The product gives Diamond, so the
  // coins spent below are no use of it.
  _sources.payments.LastPayItem = "Gems_1";
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(CoinSpent::Inventory, 5), "");
  // Creating a guild and refreshing the flower board spend jewels too, yet neither is reported,
  // and both leave the purchase waiting.
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::CreateGuild, 5), "");
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::FlowerBoardQuest_Refresh, 5), "");
  // AMOUNT is what was spent now. HOW_MANY_JEWELS and HOW_MANY_COINS tell what the purchase gave,
  // which this test left at 0.
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::Time_Skip, 5),
              "CURRENCY_USED_AFTER_PURCHASE PRICE_IN_DOLLAR=4.99 PRODUCT_NAME=Gems_1 PLAYER_TOTAL_PURCHASED_COUNT=0 "
              "HOW_MANY_JEWELS=0 HOW_MANY_COINS=0 CATEGORY=Time Skip TYPE=Jewel AMOUNT=5");
  // The report before this one cleared LastPayItem, so a second use has nothing to report.
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::Energy, 5), "");

  // A pack of coins waits for coins to be spent; jewels spent meanwhile are not its use.
  _sources.product.ItemKey = {"Coin"};
  // Has to be set again, since the first report cleared it.
  _sources.payments.LastPayItem = "Gems_1";
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::Energy, 5), "");
  // The jewels have not used up the waiting purchase, so the coins spent next still count as its
  // first use.
  EXPECT_EQ(_sources.payments.LastPayItem, "Gems_1");
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(CoinSpent::Inventory, 40),
              "CURRENCY_USED_AFTER_PURCHASE PRICE_IN_DOLLAR=4.99 PRODUCT_NAME=Gems_1 PLAYER_TOTAL_PURCHASED_COUNT=0 "
              "HOW_MANY_JEWELS=0 HOW_MANY_COINS=0 CATEGORY=Inventory TYPE=Coin AMOUNT=40");
}

// Both reports in full, in the order the dashboards read them; a coin spend in a flash sale is a use of a gem pack too,
// and the passes are no use of it.
TEST_F(AnalyticsEvents, TheFirstUseAndTheShortageReportsCarryTheirKeysInOrder) {
  StartPlayer(R"({"Level": 4})");
  // The player began 50 hours ago and paid 26 hours ago, 24 hours after beginning. The use of the
  // purchase therefore reports day 1, while the shortage further down reports today's day 2.
  User().FirstAccessDate = Clock::Now().AddHours(-50);
  // Keeps the player's keys in the text, which Sent would drop, because their places in the order
  // are checked here.
  const auto take = [this] { return _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}); };
  _sources.payments = {.LastPayItem = "Gems_1",
                       .LastPayTime = Clock::Now().AddHours(-26),
                       .PayCount = 2,
                       .LastPayJewel = 30,
                       .LastPayCoin = 700};
  // The passes also leave the purchase waiting, or the flash sale after them would send nothing.
  for (const JewelSpent pass : {JewelSpent::SeasonPass, JewelSpent::PeriodicalPass})
    EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(pass, 5), "") << EnumName(pass);
  LogEvent_CURRENCY_USED_AFTER_PURCHASE(CoinSpent::Flash_Sale, 40);
  EXPECT_EQ(
      take(),
      "CURRENCY_USED_AFTER_PURCHASE PRICE_IN_DOLLAR=4.99 PRODUCT_NAME=Gems_1 DEVICE_PLATFORM=android USER_LEVEL=4 "
      "CONNECTED_DAYS=1 PLAYER_TOTAL_PURCHASED_COUNT=2 HOW_MANY_JEWELS=30 HOW_MANY_COINS=700 "
      "CATEGORY=Flash Sale TYPE=Coin AMOUNT=40");
  // The flash sale used the purchase up, so the next case needs a new one.
  _sources.payments.LastPayItem = "Gems_1";
  EXPECT_SENT(LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::FlowerGardenFactory_Unlock, 9),
              "CURRENCY_USED_AFTER_PURCHASE PRICE_IN_DOLLAR=4.99 PRODUCT_NAME=Gems_1 PLAYER_TOTAL_PURCHASED_COUNT=2 "
              "HOW_MANY_JEWELS=30 HOW_MANY_COINS=700 CATEGORY=FlowerGardenFactory Unlock TYPE=Jewel AMOUNT=9");

  // "Coins" is reported as the type Coin. The two texts in braces become the category and its
  // detail.
  LogEvent_CURRENCY_LACK("Coins", 120, {"Boxes", "Box_2"});
  const std::string lack = take();
  // The device id and the player's id stand in the middle, so the text is compared from both ends
  // and the UID key is looked for on its own.
  EXPECT_TRUE(lack.starts_with("CURRENCY_LACK USER_LEVEL=4 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=2 DEVICE_ID="))
      << lack;
  EXPECT_TRUE(lack.ends_with(" CATEGORY=Boxes CATEGORY_DETAIL=Box_2 TYPE=Coin AMOUNT=120")) << lack;
  EXPECT_NE(lack.find(" UID="), std::string::npos) << lack;
  // A name without a special text passes through as the type, and a detail that was not given goes
  // out empty.
  EXPECT_SENT(LogEvent_CURRENCY_LACK("EventPoint", 7, {"Purchase"}),
              "CURRENCY_LACK CATEGORY=Purchase CATEGORY_DETAIL= TYPE=EventPoint AMOUNT=7");

  // Every kind of use by the name the dashboards know it by.
  const char* names[] = {"Energy",       "Object Bubble Unlock",
                         "Time Skip",    "Web Unlock",
                         "Shop",         "ShopRefresh",
                         "Inventory",    "Flash Sale",
                         "Boxes",        "FlowerGardenFactory Unlock",
                         "SeasonPass",   "Periodical Pass",
                         "Create Guild", "ETC"};
  // The array is indexed by the enum's number, 0 to 13, so a kind inserted in the middle of the
  // enum shifts the names after it and fails here.
  for (int used = 0; used < 14; ++used)
    EXPECT_EQ(GetCurrencyUsedStr(static_cast<CurrencyUsed>(used)), names[used]) << used;
}

// The days are those of the player when they paid, not when they spend.
TEST_F(AnalyticsEvents, AFirstUseAfterAPurchaseCountsTheDaysToThePurchase) {
  StartPlayer();
  // The player began 72 hours ago and paid 24 hours ago. That is 48 hours from beginning to
  // payment and gives 2; counting up to now would give 3.
  User().FirstAccessDate = Clock::Now().AddHours(-72);
  _sources.payments.LastPayItem = "Gems_1";
  _sources.payments.LastPayTime = Clock::Now().AddHours(-24);
  LogEvent_CURRENCY_USED_AFTER_PURCHASE(JewelSpent::Energy, 5);
  ASSERT_EQ(_kit.Calls.size(), 1u);
  EXPECT_EQ(_kit.Calls[0].Values.At("CONNECTED_DAYS"), ParameterValue("2"));
}

TEST_F(AnalyticsEvents, CurrencyReportsDependOnTheReasonAndTheScreen) {
  StartPlayer();
  // Off the board the second detail, a time, is dropped and just the first one goes out.
  EXPECT_SENT(LogEvent_Currency_JewelSpent(3, JewelSpent::Time_Skip, {"chest", "10"}),
              "JEWEL_SPENT valueToSum=3 HOW_MANY_JEWELS=3 CATEGORY=Time Skip CATEGORY_DETAIL=chest");
  _sources.isOnBoard = true;
  // On the board the same reason adds the board and both times.
  EXPECT_SENT(LogEvent_Currency_JewelSpent(3, JewelSpent::Time_Skip, {"chest", "10", "50"}),
              "JEWEL_SPENT valueToSum=3 HOW_MANY_JEWELS=3 CATEGORY=Time Skip CATEGORY_DETAIL=chest TYPE=Main TIME=10 "
              "REMAIN_TIME=50");
  // A reason without a text of its own goes as ETC and an absent detail as a dash. This reason has
  // nothing to do with the board, so TYPE stays away although the board is shown.
  EXPECT_SENT(LogEvent_Currency_JewelEarned(3, JewelEarnedBy::SubscribeBuy),
              "JEWEL_EARNED valueToSum=3 EARNED_BY=ETC HOW_MANY_JEWELS=3 CATEGORY_DETAIL=-");
  // The sources give 130 coins as the balance after the change, so the one before it is 130 - 30 =
  // 100.
  EXPECT_SENT(LogEvent_Currency_CoinEarned_Ta(30, "Level", "Paris"),
              "item_change change_type=CityCoin_Paris obtain_or_consume=obtain change_num=30 change_before=100 "
              "change_after=130 change_reason=Level");
  // The profile holds 100 jewels, and the balance before is worked back as 100 + 5 = 105. These
  // reports expect the change to be made in the profile before they are called.
  EXPECT_SENT(LogEvent_Currency_JewelSpent_Ta(5, "Shop"),
              "item_change change_type=Jewel obtain_or_consume=consume change_num=5 change_before=105 "
              "change_after=100 change_reason=Shop");
  // "Diamonds" is reported as the type Jewel, and with no details both categories are empty.
  EXPECT_SENT(LogEvent_CURRENCY_LACK("Diamonds", 9), "CURRENCY_LACK CATEGORY= CATEGORY_DETAIL= TYPE=Jewel AMOUNT=9");
  // The chest made experience and not a coin, so there is nothing to tell.
  EXPECT_SENT(TryLogEvent_Currency_CoinGenerated(ItemType::jinzi_xiongbu_01, ItemType::XP_01), "");
  TryLogEvent_Currency_CoinGenerated(ItemType::jinzi_xiongbu_01, ItemType::Gold_03);
  EXPECT_TRUE(Sent().ends_with("CATEGORY=Gold Chest"));
}

// Each currency event in full, in the order the dashboards read it; the board goes only with the reasons of the board,
// and only while the board is on screen.
TEST_F(AnalyticsEvents, CurrencyEventsCarryTheirKeysInOrderAndTheBoardOnlyForItsOwnReasons) {
  // 40 jewels and 12 stars are the balances after the changes that the last rows report.
  StartPlayer(R"({"Level": 4, "Jewel": 40, "Star": 12})");
  User().FirstAccessDate = Clock::Now().AddHours(-50);
  const auto take = [this] { return _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}); };
  const std::string player = "USER_LEVEL=4 CONNECTED_DAYS=2 DID_PLAYER_EVER_PAY=NO";

  // A reason of the board, but isOnBoard is still false, so TYPE has to stay away. The rows after
  // the switch show the difference.
  LogEvent_Currency_JewelEarned(5, JewelEarnedBy::Missiongame_Board, {"Tree_01"});
  EXPECT_EQ(take(),
            "JEWEL_EARNED valueToSum=5 USER_LEVEL=4 EARNED_BY=Missiongame Board HOW_MANY_JEWELS=5 "
            "CONNECTED_DAYS=2 DID_PLAYER_EVER_PAY=NO CATEGORY_DETAIL=Tree_01")
      << "the lobby is on screen";
  _sources.isOnBoard = true;
  // Pairs a report with its full text. Energy and the flower board quest carry TYPE=Main, while
  // the mail box and the island's chest do not, with the same screen shown. The balances before
  // are worked back from the profile: 12 stars after earning 3 give 9 before, and after spending 3
  // they give 15.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { LogEvent_Currency_JewelEarned(5, JewelEarnedBy::FlowerBoardQuest); },
       "JEWEL_EARNED valueToSum=5 USER_LEVEL=4 EARNED_BY=FlowerBoardQuest HOW_MANY_JEWELS=5 CONNECTED_DAYS=2 "
       "DID_PLAYER_EVER_PAY=NO CATEGORY_DETAIL=- TYPE=Main"},
      {[] { LogEvent_Currency_JewelEarned(5, JewelEarnedBy::MailBox); },
       "JEWEL_EARNED valueToSum=5 USER_LEVEL=4 EARNED_BY=MailBox HOW_MANY_JEWELS=5 CONNECTED_DAYS=2 "
       "DID_PLAYER_EVER_PAY=NO CATEGORY_DETAIL=-"},
      {[] { LogEvent_Currency_JewelSpent(2, JewelSpent::Energy, {"Refill"}); },
       "JEWEL_SPENT valueToSum=2 HOW_MANY_JEWELS=2 CATEGORY=Energy " + player + " CATEGORY_DETAIL=Refill TYPE=Main"},
      {[] { LogEvent_Currency_JewelSpent(2, JewelSpent::FlowerBoardQuest_Refresh); },
       "JEWEL_SPENT valueToSum=2 HOW_MANY_JEWELS=2 CATEGORY=FlowerBoardQuest Refresh " + player +
           " CATEGORY_DETAIL=- TYPE=Main"},
      {[] { LogEvent_Currency_JewelSpent(2, JewelSpent::MysteryIsland_ChestUnlock); },
       "JEWEL_SPENT valueToSum=2 HOW_MANY_JEWELS=2 CATEGORY=MysteryIsland ChestUnlock " + player +
           " CATEGORY_DETAIL=-"},
      {[] { LogEvent_Currency_CoinEarned(7, CoinEarnedBy::Object_Sell); },
       "COIN_EARNED valueToSum=7 USER_LEVEL=4 REWARD_TYPE=Object Sell HOW_MANY_COINS=7 CONNECTED_DAYS=2 "
       "DID_PLAYER_EVER_PAY=NO"},
      {[] { LogEvent_Currency_CoinSpent(9, CoinSpent::Boxes); },
       "COIN_SPENT valueToSum=9 HOW_MANY_COINS=9 CATEGORY=Boxes " + player},
      {[] { LogEvent_Currency_CoinGenerated(8, CoinGenerated::Bubble); },
       "COIN_GENERATED valueToSum=8 HOW_MANY_COINS=8 CATEGORY=Bubble USER_LEVEL=4 CONNECTED_DAYS=2"},
      {[] { LogEvent_Currency_StarEarned_Ta(3, "Level"); },
       "item_change change_type=Star obtain_or_consume=obtain change_num=3 change_before=9 change_after=12 "
       "change_reason=Level"},
      {[] { LogEvent_Currency_StarSpent_Ta(3, "Quest"); },
       "item_change change_type=Star obtain_or_consume=consume change_num=3 change_before=15 change_after=12 "
       "change_reason=Quest"},
      {[] { LogEvent_Currency_JewelEarned_Ta(4, "Level"); },
       "item_change change_type=Jewel obtain_or_consume=obtain change_num=4 change_before=36 change_after=40 "
       "change_reason=Level"},
      {[] { LogEvent_Currency_CoinSpent_Ta(30, "upgrade", "Paris"); },
       "item_change change_type=CityCoin_Paris obtain_or_consume=consume change_num=30 change_before=160 "
       "change_after=130 change_reason=upgrade"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].first();
    // The number finds the failing row, since the callable itself has no readable form.
    EXPECT_EQ(take(), cases[i].second) << "case " << i;
  }
}

// A coin made on the board is told with what made it and what tapping that coin pays.
TEST_F(AnalyticsEvents, ACoinMadeOnTheBoardIsToldWithItsSourceAndItsTapValue) {
  StartPlayer();
  using enum ItemType;
  // valueToSum is what a tap on the coin pays, not a count of coins: Gold_01 pays 1, Gold_03 pays
  // 8 and Gold_06 pays 120. A producer without a category goes as ETC, and the last two products
  // are no coins and send nothing.
  const std::tuple<ItemType, ItemType, std::string_view> cases[] = {
      {lansede_xiongbu_01, Gold_01, "valueToSum=1 HOW_MANY_COINS=1 CATEGORY=Blue Chest"},
      {lansede_xiongbu_02, Gold_06, "valueToSum=120 HOW_MANY_COINS=120 CATEGORY=Blue Chest"},
      {jinzi_xiongbu_01, Gold_03, "valueToSum=8 HOW_MANY_COINS=8 CATEGORY=Gold Chest"},
      {Bank_01, Gold_02, "valueToSum=3 HOW_MANY_COINS=3 CATEGORY=Bank"},
      {Bank_03, Gold_04, "valueToSum=20 HOW_MANY_COINS=20 CATEGORY=Bank"},
      {zongsede_xiongbu_01, Gold_05, "valueToSum=50 HOW_MANY_COINS=50 CATEGORY=ETC"},
      {jinzi_xiongbu_01, Jewel_01, ""},
      {Bank_02, XP_01, ""},
  };
  for (const auto& [producer, product, expected] : cases) {
    TryLogEvent_Currency_CoinGenerated(producer, product);
    const std::string sent = Sent();
    // An empty expectation means that no call may go out, so the event's name is put in front of
    // the others alone.
    EXPECT_EQ(sent, expected.empty() ? "" : "COIN_GENERATED " + std::string(expected)) << EnumName(product);
  }
}

TEST_F(AnalyticsEvents, ShopReports) {
  StartPlayer();
  // The offer's key, count and cost stay the same, so the rows below differ by the way of paying
  // and the items alone.
  const auto buy = [](PurchaseType type, std::vector<std::string> items) {
    LogEvent_StroeBuy({.Key = "Offer", .ItemKey = std::move(items), .ItemCount = {10}, .PurchaseType = type}, "Tab",
                      50);
  };
  // Offers paid with real money are not told by this report.
  EXPECT_SENT(buy(PurchaseType::InApp, {"Coin"}), "");
  // An offer of one item is named by the item and keeps its count of 10. The type leaves off the
  // item's number, so Tools_03 is of the type Tools.
  EXPECT_SENT(buy(PurchaseType::Coin, {"Energy"}),
              "store_buy goods_type=Energy goods_id=Energy num=10 cost_type=Coin cost_num=50 store_type=Tab");
  EXPECT_SENT(buy(PurchaseType::Diamond, {"Tools_03"}),
              "store_buy goods_type=Tools goods_id=Tools_03 num=10 cost_type=Diamond cost_num=50 store_type=Tab");
  // Several items go under the offer's own key with num=1, here as ad because an advert pays; the
  // free offer below goes as pack.
  EXPECT_SENT(buy(PurchaseType::AD, {"Coin", "XP"}),
              "store_buy goods_type=ad goods_id=Offer num=1 cost_type=AD cost_num=50 store_type=Tab");
  EXPECT_SENT(buy(PurchaseType::Free, {"Coin", "XP", "Energy"}),
              "store_buy goods_type=pack goods_id=Offer num=1 cost_type=Free cost_num=50 store_type=Tab");
  // The type comes from what the product gives, Diamond being told as Jewel. A key without a
  // product sends nothing.
  EXPECT_SENT(LogEvent_VIEW_SHOP_PREV_PAY("Gems_1"),
              "VIEW_SHOP_PREV_PAY CATEGORY=Gems_1 TYPE=Jewel PRODUCT_PRICE=4.99");
  EXPECT_SENT(LogEvent_VIEW_SHOP_PREV_PAY("unknown"), "");
  EXPECT_SENT(LogEvent_Recharge("unknown"), "");

  const auto board = std::make_shared<MergeBoardLocal>(MergeBoardIdent::Main, 2, 2);
  // One of the 2 x 2 cells holds an item, so the report counts 4 - 1 = 3 fields.
  board->BoardItems.At(1, 0) = std::make_shared<MergeItemLocal>();
  User().DictBoardLocals.Set(MergeBoardIdent::Main, board);
  EXPECT_SENT(LogEvent_PURCHASED("BoardExpand_0"), "PURCHASED_MAIN_BOARD valueToSum=1 NUMBER_OF_FIELD=3");
  // One starter pack has an event of its own and the other has none.
  EXPECT_SENT(LogEvent_PURCHASED("StarterPack_1"), "purchase_newbiegiftpack");
  EXPECT_SENT(LogEvent_PURCHASED("StarterPack_0"), "");

  // "lobby" now leads to this key through ShopKeyOf, while the product's price stays at 4.99.
  _sources.product.Key = "Vip_WeeklyPass";
  // Asked while IsPurchasedSubscribe is unset, Subscribe gives 0.99 and not the product's price.
  // SubscribeSuccess is asked once the flag is set and gives 4.99.
  EXPECT_SENT(LogEvent_Subscribe("lobby", Subscribe_Type::Upgrade),
              "subscribe subscribe_status=Upgrade subscribe_id=Vip_WeeklyPass subscribe_price=0.99");
  _sources.payments.IsPurchasedSubscribe = true;
  EXPECT_SENT(LogEvent_SubscribeSuccess("lobby"), "subscribe_success subscribe_id=Vip_WeeklyPass subscribe_price=4.99");
  EXPECT_SENT(LogEvent_SubscribeSuccess("unknown"), "");
}

TEST_F(AnalyticsEvents, LiveEventsMeasureTheirOwnTime) {
  StartPlayer();
  // Opened 11.5 hours ago, at 22:30 the day before. EVENT_TIME has 11 whole hours, while
  // EVENT_RETENTION is already 1 because it goes by the date.
  _sources.localEvent = {
      .EventKey = "Lemon", .OpenTime = Clock::Now().AddHours(-11.5), .IsProgress = true, .CurrentLemonActivityId = 4};
  EXPECT_SENT(LogEvent_STORY_EVENT_QUEST_CLEAR("Lemon", 3),
              "STORY_EVENT_QUEST_CLEAR EVENT_TIME=11 EVENT_RETENTION=1 EVENT_KEY=Lemon QUEST_ID=3");
  // With no event in progress the time is 0 and EVENT_RETENTION is left out altogether.
  _sources.localEvent.IsProgress = false;
  EXPECT_SENT(LogEvent_STORY_EVENT_QUEST_CLEAR("Other", 3),
              "STORY_EVENT_QUEST_CLEAR EVENT_TIME=0 EVENT_KEY=Other QUEST_ID=3");
  // The city event's board has no task report, and asking for one throws instead of sending a
  // wrong name.
  EXPECT_THROW(LogEvent_EVENT_TASK(MergeBoardIdent::CityMan, 1), ArgumentOutOfRangeException);
  EXPECT_SENT(LogEvent_RESTAURANT_END(2, 4), "restaurant_end event_level=2 event_id=4");
  // The first report closed the activity through ClearLemonActivity, which sets its id to 0, so
  // the same ending cannot be told twice.
  EXPECT_SENT(LogEvent_RESTAURANT_END(2, 4), "");
  // The total of 5 is the sum of 2 decorations and 3 items from the event's facts, and the 50
  // hours since its start give 2 days.
  EXPECT_SENT(LogEvent_EVENT_POINT_SPENT("Christmas_0", 8, "Tree", EventPointSpentCategory::Buy_Item),
              "EVENT_POINT_SPENT AMOUNT=8 CATEGORY=Buy Item CATEGORY_DETAIL=Tree SEQUENCE_DECO=2 SEQUENCE_ITEM=3 "
              "SEQUENCE_TOTAL=5 EVENT_RETENTION=2 EVENT_KEY=Christmas_0 IS_BOOSTER=False");
}

TEST_F(AnalyticsEvents, EventPointsNameTheirCategoriesAsTheDashboardsDo) {
  using enum EventPointEarnedCategory;
  // Several categories have no text of their own and share ETC, so the reports cannot tell them
  // apart. Giving one of them a name would change what is sent.
  const std::pair<EventPointEarnedCategory, const char*> earned[] = {
      {Main_Task, "Main Task"}, {Lemon_Task, "Lemon Task"}, {Flower_Task, "Flower Task"}, {FlowerBoard_Task, "ETC"},
      {FlowerPlanting, "ETC"},  {Get_Gift, "Get Gift"},     {MissionGame, "MissionGame"}, {Shop, "ETC"},
      {CityMan_Task, "ETC"},    {Merge_Item, "ETC"},        {Fortress_Task, "ETC"},       {ETC, "ETC"}};
  for (const auto& [category, text] : earned) EXPECT_EQ(GetEventPointEarnedStr(category), text) << EnumName(category);
  EXPECT_EQ(GetEventPointSpentStr(EventPointSpentCategory::Decorate_Lobby), "Decorate Lobby");
  EXPECT_EQ(GetEventPointSpentStr(EventPointSpentCategory::Buy_Item), "Buy Item");
  EXPECT_EQ(GetEventPointSpentStr(EventPointSpentCategory::ETC), "ETC");
  // A number outside the enum also ends up as ETC and does not throw.
  EXPECT_EQ(GetEventPointSpentStr(static_cast<EventPointSpentCategory>(7)), "ETC");

  StartPlayer();
  // The kind of detail picks the key: a number goes as QUEST_ID, a text as PRODUCT_NAME.
  EXPECT_SENT(LogEvent_EVENT_POINT_EARNED("Christmas_0", 30, 12, Get_Gift),
              "EVENT_POINT_EARNED AMOUNT=30 CATEGORY=Get Gift QUEST_ID=12 EVENT_RETENTION=2 EVENT_KEY=Christmas_0");
  EXPECT_SENT(LogEvent_EVENT_POINT_EARNED("Spring_3", 40, "Gems_1", Shop),
              "EVENT_POINT_EARNED AMOUNT=40 CATEGORY=ETC PRODUCT_NAME=Gems_1 EVENT_RETENTION=0 EVENT_KEY=Spring_3")
      << "an event the player has no record of";
  EXPECT_SENT(LogEvent_EVENT_POINT_SPENT("Spring_3", 5, "Tulips", EventPointSpentCategory::Decorate_Lobby),
              "EVENT_POINT_SPENT AMOUNT=5 CATEGORY=Decorate Lobby CATEGORY_DETAIL=Tulips SEQUENCE_DECO=0 "
              "SEQUENCE_ITEM=0 SEQUENCE_TOTAL=0 EVENT_RETENTION=0 EVENT_KEY=Spring_3 IS_BOOSTER=False");
}

// The seed flag asks for the event's own limited flower offers; any other event has none.
TEST_F(AnalyticsEvents, FlowerReportsAndPassRewards) {
  StartPlayer();
  // The offer's key begins with the event's name without its number, so Halloween_0 looks for
  // HalloweenFlowerLimitedTime offers. The spring offer is there as a purchase that must not count
  // for Christmas.
  _sources.shopPurchases = {{"HalloweenFlowerLimitedTime_3", 1}, {"SpringFlowerLimitedTime_3", 1}};
  EXPECT_SENT(
      LogEvent_EVENT_FLOWER_BOOSTER("Halloween_0"),
      "EVENT_FLOWER_BOOSTER EVENT_RETENTION=0 BOOSTER_COUNT=0 DID_PLAYER_EVER_PAY_SEED=YES EVENT_KEY=Halloween_0");
  EXPECT_SENT(
      LogEvent_EVENT_FLOWER_BOOSTER("Christmas_0"),
      "EVENT_FLOWER_BOOSTER EVENT_RETENTION=2 BOOSTER_COUNT=4 DID_PLAYER_EVER_PAY_SEED=NO EVENT_KEY=Christmas_0");
  // Replaces both earlier purchases. Another number at the end of the offer's key still counts for
  // the event.
  _sources.shopPurchases = {{"ChristmasFlowerLimitedTime_2", 1}};
  EXPECT_SENT(
      LogEvent_EVENT_FLOWER_BOOSTER("Christmas_0"),
      "EVENT_FLOWER_BOOSTER EVENT_RETENTION=2 BOOSTER_COUNT=4 DID_PLAYER_EVER_PAY_SEED=YES EVENT_KEY=Christmas_0");
  EXPECT_SENT(LogEvent_EVENT_FLOWER_BOOSTER("Spring_3"),
              "EVENT_FLOWER_BOOSTER EVENT_RETENTION=0 BOOSTER_COUNT=0 DID_PLAYER_EVER_PAY_SEED=NO EVENT_KEY=Spring_3");

  // A new player has one open factory, and this one makes it the 2 that the flower reports give.
  User().FlowerGardenLocal->Factories[1]->IsOpen = true;
  // The place and its number are joined into one value, Garden_3.
  EXPECT_SENT(LogEvent_EVENT_FLOWER_PLANT("Garden", 3, "hua_01", 2, "Spring_3", "Botanical_0"),
              "EVENT_FLOWER_PLANT WHERE=Garden_3 CATEGORY=hua_01 AMOUNT=2 FACTORY=2 EVENT_KEY=Spring_3 "
              "PERIODICAL_KEY=Botanical_0");
  // An event or pass that is not running goes as an empty key and is not left out.
  EXPECT_SENT(LogEvent_EVENT_FLOWER_BOARD_CLEAR("hua_02", 4, "Flower", ""),
              "EVENT_FLOWER_BOARD_CLEAR CATEGORY=hua_02 AMOUNT=4 FACTORY=2 EVENT_KEY=Flower PERIODICAL_KEY=");
  LogEvent_EVENT_FLOWER_GET_GIFT("Coin", 50, "Flower");
  // Taken with a shorter list, so that the player's standing can be seen between the amount and
  // the factory.
  EXPECT_EQ(_kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}),
            "EVENT_FLOWER_GET_GIFT CATEGORY=Coin AMOUNT=50 DID_PLAYER_EVER_PAY=NO USER_LEVEL=1 CONNECTED_DAYS=0 "
            "FACTORY=2 EVENT_KEY=Flower");

  // The flag picks between VIP and COMMON. The day is passed in by the caller, and so is 2 here
  // and 0 below.
  EXPECT_SENT(LogEvent_SEASON_PASS_GET_ITEM("Botanical_0", "Tools_02", 6, true, 2),
              "SEASON_PASS_GET_ITEM CATEGORY=Tools_02 TYPE=VIP SEQUENCE=6 EVENT_KEY=Botanical_0 EVENT_DAY=2");
  EXPECT_SENT(LogEvent_SEASON_PASS_GET_ITEM("Christmas_0", "Coin", 1, false, 0),
              "SEASON_PASS_GET_ITEM CATEGORY=Coin TYPE=COMMON SEQUENCE=1 EVENT_KEY=Christmas_0 EVENT_DAY=0");
}

// A restaurant's opening counts the earlier ones and leaves their number alone.
TEST_F(AnalyticsEvents, ARestaurantsOpeningTellsWhetherItIsTheFirst) {
  StartPlayer();
  EXPECT_SENT(LogEvent_RESTAURANT_STARTS(7, {}), "") << "a quest that asks for nothing";
  // The quest asks for two items, and the first of them alone is named.
  EXPECT_SENT(LogEvent_RESTAURANT_STARTS(7, {"Lemon_01", "Lemon_02"}),
              "restaurant_starts event_id=7 item_id=Lemon_01 open_times=1 is_first_open=True");
  // With 2 earlier openings this one is told as the third, and no longer as the first.
  _sources.localEvent.LemonActivityNum = 2;
  EXPECT_SENT(LogEvent_RESTAURANT_STARTS(8, {"Lemon_02"}),
              "restaurant_starts event_id=8 item_id=Lemon_02 open_times=3 is_first_open=False");
  // The report works out 2 + 1 for itself and leaves the stored number to others, so reporting
  // twice would not change it.
  EXPECT_EQ(_sources.localEvent.LemonActivityNum, 2);
  // CurrentLemonActivityId is 0, and without an open activity an ending is not told.
  EXPECT_SENT(LogEvent_RESTAURANT_END(3, 8), "") << "no activity is open";
}

// The dashboards' "day" of a local event has always counted hours.
TEST_F(AnalyticsEvents, ALocalEventsDayCountsTheHoursSinceItOpened) {
  StartPlayer();
  // 30 hours would be one day if days were counted, so the 30 under both keys shows that both hold
  // hours.
  _sources.localEvent = {.EventKey = "CityMan", .OpenTime = Clock::Now().AddHours(-30), .IsProgress = true};
  LogEvent_CITYEVENT_ENDPOPUP("CityMan", CityEventButton::Threeday);
  ASSERT_EQ(_kit.Calls.size(), 1u);
  const Parameters& sent = _kit.Calls[0].Values;
  EXPECT_EQ(sent.At("EVENT_TIME"), ParameterValue("30"));
  EXPECT_EQ(sent.At("EVENT_DAY"), ParameterValue("30"));
  EXPECT_EQ(sent.At("CATEGORY"), ParameterValue("3day"));
}

// The local events' reports, every key in the order the dashboards read it: the city events' quest report alone
// puts the connected days before the event's key, and only the city reports count the past runs of the key they name.
TEST_F(AnalyticsEvents, LocalEventReportsSendTheirKeysInOrder) {
  // The past runs are 1 for Lemon and 2 for CityMan, so EVENT_PAST shows whose history a report
  // reads.
  StartPlayer(R"({"Level": 7, "EventCoin": 12, "EventDataLocal": {"EventKey": "Lemon",
      "DetailLocals": {"Lemon": {"PastCompleteCount": 1}, "CityMan": {"PastCompleteCount": 2}}}})");
  User().FirstAccessDate = Clock::Now().AddDays(-3);
  // Lemon is the running event, with 4 quests completed and 6 dialogue quests cleared. The numbers
  // differ so that the source of TASK_SEQUENCE can be seen: EVENT_TASK sends 4 and the city
  // reports send 6.
  _sources.localEvent = {.EventKey = "Lemon",
                         .OpenTime = Clock::Now().AddHours(-30),
                         .IsProgress = true,
                         .CompletedQuests = 4,
                         .PastClearDialogueQuests = 6};
  // The id is not set by this test, so the expected texts are built with whatever it is.
  const std::string uid = UidController::Instance().Id();
  const auto sent = [this] { return _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}); };
  // The part that the city reports share. EVENT_PAST=2 belongs to the CityMan they name, although
  // Lemon is running, and EVENT_TIME is still that of Lemon.
  const std::string city = "DID_PLAYER_EVER_PAY=NO TASK_SEQUENCE=6 EVENT_PAST=2 EVENT_TIME=30 EVENT_DAY=30";
  // An item of event experience counts as Event with its amount of 30, and XP_01 as Main with 1.
  // EVENT_CURRENCY sends the 2 it is given as the count and takes the amount of 12 from the
  // profile. STORY_EVENT_QUEST_CLEAR gives 30 hours but 1 day.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { LogEvent_EVENT_TASK(MergeBoardIdent::LemonTree, 1010); },
       "EVENT_TASK USER_LEVEL=7 CATEGORY=1010 DID_PLAYER_EVER_PAY=NO TASK_SEQUENCE=4 TASK_EVENTCOIN=5 EVENT_PAST=1 "
       "EVENT_TIME=30 EVENT_DAY=30 CONNECTED_DAYS=3"},
      {[] { LogEvent_EVENT_EXP(ItemType::shijian_jingyanzhi_03); },
       "EVENT_EXP CATEGORY=shijian_jingyanzhi_03 DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 EXP_TYPE=Event EXP_AMOUNT=30 "
       "EVENT_PAST=1 EVENT_TIME=30 EVENT_DAY=30 CONNECTED_DAYS=3"},
      {[] { LogEvent_EVENT_EXP(ItemType::XP_01); },
       "EVENT_EXP CATEGORY=XP_01 DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 EXP_TYPE=Main EXP_AMOUNT=1 EVENT_PAST=1 "
       "EVENT_TIME=30 EVENT_DAY=30 CONNECTED_DAYS=3"},
      {[] { LogEvent_EVENT_CURRENCY("Lemon", 2); },
       Format("EVENT_CURRENCY EVENT_COUNT=2 DID_PLAYER_EVER_PAY=NO UID={0} USER_LEVEL=7 CONNECTED_DAYS=3 "
              "EVENT_KEY=Lemon AMOUNT=12",
              uid)},
      {[] { LogEvent_CITYEVENT_PLAYTIME("CityMan", "CityMan_11"); },
       "CITYEVENT_PLAYTIME USER_LEVEL=7 CATEGORY=CityMan_11 " + city + " CONNECTED_DAYS=3 EVENT_KEY=CityMan"},
      {[] { LogEvent_CITYEVENT_ENDLOG("CityMan"); },
       "CITYEVENT_ENDLOG USER_LEVEL=7 " + city + " EVENT_KEY=CityMan CONNECTED_DAYS=3"},
      {[] { LogEvent_CITYEVENT_ENDPOPUP("CityMan", CityEventButton::ADS); },
       "CITYEVENT_ENDPOPUP USER_LEVEL=7 CATEGORY=ADS " + city + " EVENT_KEY=CityMan CONNECTED_DAYS=3"},
      {[] { LogEvent_CITYEVEMT_ONCEPOPUP("CityMan", CityEventOncePopup::RED); },
       "CITYEVEMT_ONCEPOPUP USER_LEVEL=7 CATEGORY=RED " + city + " EVENT_KEY=CityMan CONNECTED_DAYS=3"},
      {[] { LogEvent_STORY_EVENT_QUEST_CLEAR("Lemon", 9); },
       Format("STORY_EVENT_QUEST_CLEAR USER_LEVEL=7 UID={0} DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=3 EVENT_TIME=30 "
              "EVENT_RETENTION=1 EVENT_KEY=Lemon QUEST_ID=9",
              uid)},
  };
  for (const auto& [report, expected] : cases) {
    report();
    EXPECT_EQ(sent(), expected);
  }
}

TEST_F(AnalyticsEvents, OnlyThePeriodicalPassHasIndexesAndPoints) {
  StartPlayer();
  // From midnight on 12 June to 10:00 on the 13th are 34 hours.
  EXPECT_SENT(LogEvent_SEASON_PASS_END("Botanical_0"),
              "SEASON_PASS_END EVENT_DAY=2 EVENT_TIME=34 EVENT_KEY=Botanical_0 EVENT_PAST=1 AMOUNT=64");
  // An event of the other kind still has its hours, 50 since it began, but its day, past runs and
  // amount go as 0.
  EXPECT_SENT(LogEvent_SEASON_PASS_END("Christmas_0"),
              "SEASON_PASS_END EVENT_DAY=0 EVENT_TIME=50 EVENT_KEY=Christmas_0 EVENT_PAST=0 AMOUNT=0");
  // A key that nobody knows is reported with zeros and not dropped. The report of a start has no
  // AMOUNT.
  EXPECT_SENT(LogEvent_SEASON_PASS_STARTED("None"),
              "SEASON_PASS_STARTED EVENT_DAY=0 EVENT_TIME=0 EVENT_KEY=None EVENT_PAST=0");
  // This report is for the periodical pass alone, and the sources have no such pass under the
  // Christmas key.
  EXPECT_SENT(LogAppEvent_PeriodicalEventPassStep("Christmas_0"), "");
  const RewardData reward{LobbyRewardType::MissionGameItem, ItemType::Tools_02, 1};
  // The id sent is the pass's key with its first and last day, 12 June to 18 June becoming
  // V0612_0618. The item's text comes from the reward itself.
  EXPECT_SENT(LogAppEvent_PeriodicalEventPassGetReward("Botanical_0", 3, false, reward.GetRewardStr()),
              "smallpass_claim smallpass_id=Botanical_0_V0612_0618 pass_stage=3 is_extraReward=False is_golden=True "
              "item_id=Tools_02");
}

// The product comes right after the player's keys, and a pass's time counts only the hours it has fully run.
TEST_F(AnalyticsEvents, APassPurchaseNamesItsProductFirstAndCountsWholeHours) {
  StartPlayer();
  // One minute before the next full hour: 34 hours and 59 minutes still have to be sent as 34.
  Clock::Set(DateTime(2027, 6, 13, 10, 59));
  // A known id lets the text be compared whole with UID in it. The list is cleared afterwards so
  // that the purchase stands alone.
  UidController::Instance().SetId("p-42");
  _kit.Calls.clear();
  // DEVICE_PLATFORM is left out, and the player's keys are kept to show that CATEGORY follows
  // straight after them.
  EXPECT_EQ((LogEvent_SEASON_PASS_PURCHASED("PeriodicalPass_Inventory_0", "Botanical_0"),
             _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG", "DEVICE_PLATFORM"})),
            "SEASON_PASS_PURCHASED USER_LEVEL=1 UID=p-42 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=0 "
            "CATEGORY=PeriodicalPass_Inventory_0 EVENT_DAY=2 "
            "EVENT_TIME=34 EVENT_KEY=Botanical_0 EVENT_PAST=1 AMOUNT=64");
  EXPECT_SENT(LogEvent_SEASON_PASS_PURCHASED("WinterSeasonPass_0", "Christmas_0"),
              "SEASON_PASS_PURCHASED CATEGORY=WinterSeasonPass_0 EVENT_DAY=0 EVENT_TIME=50 EVENT_KEY=Christmas_0 "
              "EVENT_PAST=0 AMOUNT=0");
}

// The pass reports keep the keys in the order the dashboards read them; `is_exreaReward` is spelt as it always was.
TEST_F(AnalyticsEvents, ThePassReportsSetTheirKeysInOrder) {
  StartPlayer();
  // Two flags stand side by side in the call: the first says whether the reward is an extra one,
  // the second whether the pass is golden. They differ here, so mixing them up would fail.
  EXPECT_SENT(LogEvent_pass_claim("Pass_3", 4, "Tools_02", true, false),
              "pass_claim pass_id=Pass_3 pass_stage=4 is_golden=False item_id=Tools_02 is_exreaReward=True");
  EXPECT_SENT(LogEvent_pass_progress("Pass_3", 5, true), "pass_progress pass_id=Pass_3 pass_stage=5 is_golden=True");
  EXPECT_SENT(LogEvent_pass_settlement("Pass_3", 6, false),
              "pass_settlement pass_id=Pass_3 pass_stage=6 is_golden=False");
  EXPECT_SENT(LogEvent_buy_passgolden("Pass_3", 2), "buy_passgolden pass_id=Pass_3 pass_stage=2");
}

// Without a profile there are no common parameters: the progress reports wait, while the guide's two go out bare.
TEST_F(AnalyticsEvents, BeforeAProfileOnlyTheGuidesReportsGoOut) {
  // Starts analytics without opening a lobby, so there is no profile to take the common parameters
  // from.
  StartHub();
  EXPECT_SENT(LogEvent_levelUP(3), "");
  EXPECT_SENT(LogEvent_pass_claim("Pass_3", 4, "Tools_02", true, false), "");
  // The step's name goes out as it was given, with its brackets.
  EXPECT_SENT(LogEvent_Tutorial_Finish("[Story]_1"), "complete_noviceguide guide_step=[Story]_1");
  EXPECT_SENT(LogEvent_COMPLETE_GUIDE(), "complete_guide");
}

TEST_F(AnalyticsEvents, QuestMilestones) {
  StartPlayer(R"({"Quest": {"Opened": [12, 15, 40]}})");
  // valueToSum counts the reports made in this profile, 1, 2 and 3 below, while QUEST_ORDER is the
  // number passed in, 2, 3 and 6.
  EXPECT_SENT(LogEvent_MissionGame_QuestClear(2),
              "QUEST_CLEARED valueToSum=1 QUEST_ORDER=2 | quest_2_complete | quests");
  EXPECT_SENT(LogEvent_MissionGame_QuestClear(3), "QUEST_CLEARED valueToSum=2 QUEST_ORDER=3 | quests");
  // 6 has a milestone event and a token, 2 has the event alone, and 3 has neither; the common
  // quests call ends all three.
  EXPECT_SENT(LogEvent_MissionGame_QuestClear(6),
              "QUEST_CLEARED valueToSum=3 QUEST_ORDER=6 | quest_6_complete | qst006 | quests");

  _sources.quests.clear();
  _sources.quests[12].CityKey = "Paris";
  _sources.quests[12].NeedItemCount = {70};
  // Quests 12, 15 and 40 are open in the profile. This one has a repeat type, and the sources know
  // nothing of the other two, so none of them stands in the way of QUEST_ALL_CLEAR=YES.
  _sources.quests[12].RepeatType = 1;
  // The lobby's launch counted the day's first connection.
  EXPECT_SENT(LogEvent_SEQUENCE_CONNECT(), "SEQUENCE_CONNECT SEQUENCE=2 QUEST_ALL_CLEAR=YES");
  // With facts for an open quest that has no repeat type, the answer turns to NO.
  _sources.quests[15] = {};
  EXPECT_SENT(LogEvent_SEQUENCE_CONNECT(), "SEQUENCE_CONNECT SEQUENCE=3 QUEST_ALL_CLEAR=NO");
  // Without a start date the time taken goes as 0. A quest that was just triggered has no such key
  // at all.
  EXPECT_SENT(LogEvent_QuestPassRate(0, {.Id = 12, .Status = QuestPassRateDataLocal::Status::Clear}),
              "task_completed task_id=12 area_id=Paris required_gold_num=70 complete_times=0");
  EXPECT_SENT(LogEvent_QuestPassRate(0, {.Id = 12, .Status = QuestPassRateDataLocal::Status::Start}),
              "task_trigger task_id=12 area_id=Paris required_gold_num=70");
  // The time taken is in seconds, 90 here. The start is set on the game's time, which is what this
  // report measures by.
  EXPECT_SENT(LogEvent_QuestPassRate(0, {.Id = 12,
                                         .Status = QuestPassRateDataLocal::Status::Clear,
                                         .StartDate = AppUtils::GetGameTime().AddSeconds(-90)}),
              "task_completed task_id=12 area_id=Paris required_gold_num=70 complete_times=90");
  // CATEGORY lists the open quests from the profile. The flower garden is not the main board, and
  // with no local event its three values are 0.
  EXPECT_SENT(
      LogEvent_ZERO_ENERGE(MergeBoardIdent::FlowerGarden, ItemType::None),
      "ZERO_ENERGE valueToSum=1 MAIN_BOARD=NO CATEGORY=12,15,40 OBJ_NAME=None EVENT_PAST=0 EVENT_TIME=0 EVENT_DAY=0");

  EXPECT_SENT(ReportQuestFinished(1150), "complete_task1150");
  Clock::Advance(TimeSpan::FromDays(1));
  // A day later 1150 sends nothing, while 1160 on the same day still does, so the silence is not a
  // stop for such quests in general.
  EXPECT_SENT(ReportQuestFinished(1150), "");
  EXPECT_SENT(ReportQuestFinished(1160), "complete_task1160");
}

// Each milestone count has its own event and token; every completion has the common token.
TEST_F(AnalyticsEvents, QuestCompletionsReachTheirMilestonesAndAFewQuestsTheirOwnEvents) {
  StartPlayer();
  // Counts 1, 10 and 16 have an event and a token, 2 has an event alone, and 3 and 17 just the
  // common token. A count beside a milestone is in the list to show that the match is exact.
  const std::pair<int, std::string_view> clears[] = {
      {1, "quest_1_complete | qst001 | quests"},
      {2, "quest_2_complete | quests"},
      {3, "quests"},
      {10, "quest_10_complete | qst010 | quests"},
      {16, "quest_16_complete | qst016 | quests"},
      {17, "quests"},
  };
  for (const auto& [count, expected] : clears) {
    LogEvent_MissionGame_QuestClear_For_Marketing(count);
    EXPECT_EQ(_kit.Take(), expected) << count;
  }
  // Two quests have names of their own and two are named by their number; 1170 is not on the list
  // and stays silent.
  const std::pair<int, std::string_view> quests[] = {
      {100000, "first_openrestaurant"},
      {2250, "open_flowershop"},
      {3000, "complete_task3000"},
      {3280, "complete_task3280"},
      {1170, ""},
  };
  for (const auto& [quest, expected] : quests) {
    ReportQuestFinished(quest);
    // Takes the text with nothing left out, so a common key added to these events would show.
    EXPECT_EQ(_kit.Take(), expected) << "not even the common keys: " << quest;
  }
}

// The player's keys stand where each event puts them; clicks are told with the days of the batch's own start.
TEST_F(AnalyticsEvents, LobbyEventsCarryThePlayersKeysInTheirOwnPlaces) {
  // The stored sum of 4 makes the next popup report send 5, and the two completed quests are the
  // TASK_SEQUENCE of 2.
  StartPlayer(R"({"Level": 3, "AppEventData": {"AppEventSumValues": {"REVIEW_POPUP": 4}},
    "Quest": {"Completed": [1010, 1020], "BookmarkKey": "Hall"}})");
  User().FirstAccessDate = Clock::Now().AddDays(-3);
  const auto take = [this] { return _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}); };
  // The click batch is given yesterday as its start and so reports day 2, while the others report
  // today's day 3. MAIN_TASK sends two calls, the task with the player's keys and the area's state
  // without them. FAVORITES comes from the profile's bookmark and FOLD from the caller.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { LogEvent_Lobby_ButtonClickedMin(LobbyHUDButtonCategory::Find, 4, Clock::Now().AddDays(-1)); },
       "BUTTON_CLICKED_MIN CATEGORY=Find DID_PLAYER_EVER_PAY=NO USER_LEVEL=3 CONNECTED_DAYS=2 COUNT=4"},
      {[] { LogEvent_Lobby_ScriptChoiced(7); },
       "SCRIPT_CHOICED valueToSum=1 DIALOGUE_KEY=7 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=3"},
      {[] { LogEvent_Lobby_REVIEW_POPUP("Rate", 5); },
       "REVIEW_POPUP valueToSum=5 CATEGORY=Rate AMOUNT=5 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=3"},
      {[] { LogEvent_MAIN_TASK(1020, "Hall", "Garden;Pier", 66); },
       "MAIN_TASK USER_LEVEL=3 CATEGORY=1020 DID_PLAYER_EVER_PAY=NO TASK_SEQUENCE=2 CONNECTED_DAYS=3 ZONE=Hall "
       "FAVORITES=Hall FOLD=Garden;Pier PROGRESS=66 | area_state area_id=Hall area_progress=66 task_id=1020"},
      {[] { LogEvent_QUEST_LIST_ACTION("FOLD", "Hall", "1030;1040"); },
       "QUEST_LIST_ACTION USER_LEVEL=3 DID_PLAYER_EVER_PAY=NO TASK_SEQUENCE=2 CONNECTED_DAYS=3 CATEGORY=Hall TYPE=FOLD "
       "QUEST_LIST=1030;1040"},
      {[] { LogEvent_MissionGame_QuestClear(3); },
       "QUEST_CLEARED valueToSum=1 QUEST_ORDER=3 DID_PLAYER_EVER_PAY=NO USER_LEVEL=3 CONNECTED_DAYS=3 | quests"},
      {[] { LogEvent_Lobby_ATT_POPUP(false); }, "ATT_POPUP CATEGORY=NO"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].first();
    EXPECT_EQ(take(), cases[i].second) << "case " << i;
  }
  LogEvent_MAIN_TASK(1030, "Hall", "", 100);
  ASSERT_EQ(_kit.Calls.size(), 2u);
  // Counts the values directly, because take would leave the common keys out of the text and hide
  // them.
  EXPECT_EQ(_kit.Calls[1].Values.size(), 3u) << "the area's state carries none of the common keys";
  _kit.Calls.clear();
  LogEvent_SEQUENCE_CONNECT();
  // The lobby's launch was the first connection, so this one is 2. The device's id follows and is
  // not compared.
  EXPECT_TRUE(
      take().starts_with("SEQUENCE_CONNECT USER_LEVEL=3 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=3 SEQUENCE=2 "
                         "DEVICE_ID="));
}

TEST_F(AnalyticsEvents, BoardCountsAreReportedForTheDayOnWhichTheyWereMade) {
  StartPlayer();
  // The first merge of a profile goes out at once, with no earlier batch to wait for.
  LogEvent_MissionGame_Merged(ItemType::Gold_01, false);
  EXPECT_EQ(SentNames(), "OBJ_MERGED_EARLY");
  // These fall within two minutes of that first report and are collected without being sent.
  LogEvent_MissionGame_Merged(ItemType::Gold_01, true);
  LogEvent_MissionGame_Merged(ItemType::XP_01, false);
  LogEvent_MissionGame_Moved(true);
  Clock::Advance(TimeSpan::FromMinutes(2));
  // The gold merge marked true and this one make 2, and the experience makes 1; the very first
  // merge was already sent. WEB_COUNT is 1 because a single merge since then was marked true.
  EXPECT_SENT(LogEvent_MissionGame_Merged(ItemType::Gold_01, false),
              "OBJ_MERGED_EARLY OBJ_NAME=Gold, XP COUNT=2, 1 TOTAL_PLAY_TIME=0 ENERGY_COUNT=100 WEB_COUNT=1 "
              "QUEST_CLEAR_COUNT=0");

  // Three days on, the early reports are over, so neither the new item nor the chest is told. They
  // do set off the day counts that are still pending.
  Clock::Advance(TimeSpan::FromDays(3));
  LogEvent_MissionGame_Product(ItemType::Gold_01);
  LogEvent_OBJ_CHEST_INFO(ItemType::jinzi_xiongbu_01, false, false);
  ASSERT_FALSE(_kit.Calls.empty());
  // The counts belong to the day they were made on, which was day 0, although they are sent on day
  // 3.
  EXPECT_EQ(_kit.Calls[0].Values.At("CONNECTED_DAYS"), ParameterValue("0"));
  // The day counts run apart from the early ones: they have all 3 gold merges, including the two
  // already told early. A move marked true goes as BOARD_BLANK=0.
  EXPECT_EQ(Sent(),
            "OBJ_MERGED_DAY OBJ_NAME=Gold_01 TYPE=Main COUNT=3 | OBJ_MERGED_DAY OBJ_NAME=XP_01 TYPE=Main COUNT=1 | "
            "OBJ_MOVED_DAY BOARD_BLANK=0 TYPE=Main COUNT=1");
}

TEST_F(AnalyticsEvents, AfterTheEarlyDaysOnlyTheCountsLeftFromThemAreSent) {
  StartPlayer();
  // This merge is sent at once and leaves nothing behind; the next one waits in the counts.
  LogEvent_MissionGame_Merged(ItemType::Gold_01, false);
  LogEvent_MissionGame_Merged(ItemType::XP_01, false);
  _kit.Calls.clear();
  // Moves the player past the early days without moving the clock, so no new day begins and no day
  // counts are mixed in.
  User().FirstAccessDate = Clock::Now().AddDays(-3);
  LogEvent_MissionGame_Merged(ItemType::Gold_01, false);
  // The waiting experience merge goes out at once, though the two minutes have not passed.
  ASSERT_EQ(_kit.Calls.size(), 1u) << "the gold merge after the early days is not counted";
  EXPECT_EQ(_kit.Calls[0].Name + " " + _kit.Calls[0].Values.At("OBJ_NAME").ToString() + " " +
                _kit.Calls[0].Values.At("COUNT").ToString(),
            "OBJ_MERGED_EARLY XP 1");
  _kit.Calls.clear();
  Clock::Advance(TimeSpan::FromMinutes(5));
  // Five minutes are more than a batch needs, so the silence shows that nothing was counted in the
  // meantime.
  EXPECT_SENT(LogEvent_MissionGame_Merged(ItemType::Gold_01, false), "");
}

// The board's reports, every key in the order the dashboards read it. Sales count each name apart, and outside a
// local event its hours are 0.
TEST_F(AnalyticsEvents, BoardReportsSendTheirKeysInOrder) {
  StartPlayer(R"({"Level": 7})");
  User().FirstAccessDate = Clock::Now().AddDays(-3);
  const auto sent = [this] { return _kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"}); };
  // The end that the sale reports share. TYPE is the main board, and both event values are 0
  // because no event is running.
  const std::string sale = "DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 TYPE=Main EVENT_TIME=0 EVENT_DAY=0 CONNECTED_DAYS=3";
  // The day reports take the date of their counts, so they give day 2 where the others give day 3.
  const DateTime yesterday = Clock::Now().AddDays(-1);
  OrderedMap<std::string, int> counts;
  counts["Gold"] = 3;
  counts["XP"] = 1;
  // valueToSum runs on for an event's name: the second sale has 2 although it is another tile, and
  // the first undo starts at 1. Counts are written as two lists in the same order, names and
  // numbers. An empty set of counts sends nothing, but an empty item name is sent as it is. A
  // button number outside the known ones becomes ETCButton.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { LogEvent_MissionGame_Sale("Tile_01"); }, "OBJ_SELLED valueToSum=1 OBJ_NAME=Tile_01 " + sale},
      {[] { LogEvent_MissionGame_Sale("Tile_02"); }, "OBJ_SELLED valueToSum=2 OBJ_NAME=Tile_02 " + sale},
      {[] { LogEvent_MissionGame_UndoSale("Tile_02"); }, "OBJ_UNDO_SELLED valueToSum=1 OBJ_NAME=Tile_02 " + sale},
      {[] { LogEvent_MissionGame_SaleConform("Tile_01", false); },
       "OBJ_SELLED_POPUP valueToSum=1 OBJ_NAME=Tile_01 CATEGORY=UNDO " + sale},
      {[] { LogEvent_MissionGame_SaleConform("Tile_01", true); },
       "OBJ_SELLED_POPUP valueToSum=2 OBJ_NAME=Tile_01 CATEGORY=SELL " + sale},
      {[&] { LogEvent_OBJ_MERGED_EARLY(counts, 2); },
       "OBJ_MERGED_EARLY OBJ_NAME=Gold, XP COUNT=3, 1 USER_LEVEL=7 TOTAL_PLAY_TIME=0 CONNECTED_DAYS=3 "
       "DID_PLAYER_EVER_PAY=NO ENERGY_COUNT=100 WEB_COUNT=2 QUEST_CLEAR_COUNT=0"},
      {[&] { LogEvent_OBJ_GENERATED_EARLY(counts); },
       "OBJ_GENERATED_EARLY OBJ_NAME=Gold, XP COUNT=3, 1 USER_LEVEL=7 TOTAL_PLAY_TIME=0 CONNECTED_DAYS=3 "
       "DID_PLAYER_EVER_PAY=NO ENERGY_COUNT=100 QUEST_CLEAR_COUNT=0"},
      {[] { LogEvent_OBJ_GENERATED_EARLY({}); }, ""},
      {[&] { LogEvent_MissionGame_MergedDay({"Gold_01", "CityMan", 4}, yesterday); },
       "OBJ_MERGED_DAY OBJ_NAME=Gold_01 DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 TYPE=CityMan CONNECTED_DAYS=2 COUNT=4"},
      {[&] { LogEvent_MissionGame_MovedDay({"Main", false, 5}, yesterday); },
       "OBJ_MOVED_DAY BOARD_BLANK=1 DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 TYPE=Main CONNECTED_DAYS=2 COUNT=5"},
      {[&] { LogEvent_MissionGame_ProductDay({"", "Main", 1}, yesterday); },
       "OBJ_GENERATED_DAY OBJ_NAME= DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 TYPE=Main CONNECTED_DAYS=2 COUNT=1"},
      {[&] { LogEvent_Missiongame_ButtonClickedMin(MissiongameButtonCategory::Sell, 6, yesterday); },
       "BUTTON_CLICKED_MIN CATEGORY=Missiongame - Sell DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 CONNECTED_DAYS=2 COUNT=6"},
      {[] { LogEvent_Missiongame_ButtonClicked(static_cast<MissiongameButtonCategory>(20)); },
       "BUTTON_CLICKED valueToSum=1 CATEGORY=Missiongame - ETCButton DID_PLAYER_EVER_PAY=NO USER_LEVEL=7 "
       "CONNECTED_DAYS=3"},
  };
  for (const auto& [report, expected] : cases) {
    report();
    EXPECT_EQ(sent(), expected);
  }
}

// The early counts stop once the player has completed 31 quests, as they do after the second day.
TEST_F(AnalyticsEvents, EarlyCountsEndWithTheThirtyFirstQuest) {
  std::string completed;
  // Builds the ids 5001 to 5030 with commas between them, for a profile that stands exactly on the
  // limit.
  for (int quest = 1; quest <= 30; ++quest) completed += Format("{0}{1}", quest == 1 ? "" : ", ", 5000 + quest);
  // The doubled braces come out as single ones, and {0} takes the list of ids.
  StartPlayer(Format(R"({{"Quest": {{"Completed": [{0}]}}}})", completed));
  LogEvent_MissionGame_Merged(ItemType::Gold_01, false);
  // 30 completed quests still count as early.
  EXPECT_EQ(SentNames(), "OBJ_MERGED_EARLY") << "30 quests";
  User().Quest->Completed.Add(5031);
  // Three minutes rule out the wait between batches as the reason for the silence that follows.
  Clock::Advance(TimeSpan::FromMinutes(3));
  LogEvent_MissionGame_Merged(ItemType::Gold_01, false);
  LogEvent_MissionGame_Product(ItemType::Gold_01);
  EXPECT_EQ(SentNames(), "");
  // The maps are empty because the first merge was sent, and the later merge and item were not
  // even counted.
  EXPECT_TRUE(User().AppEventData->ItemMergedCount.empty());
  EXPECT_TRUE(User().AppEventData->ItemGeneratedCount.empty());
}

TEST_F(AnalyticsEvents, AMoveThatPushesAnItemAsideIsToldApartFromOneOntoAnEmptyCell) {
  StartPlayer();
  // A move marked false goes as BOARD_BLANK=1 and one marked true as 0, the opposite of the number
  // one might expect.
  LogEvent_MissionGame_Moved(false);
  LogEvent_MissionGame_Moved(true);
  LogEvent_MissionGame_Moved(false);
  Clock::Advance(TimeSpan::FromDays(1));
  // The move on the new day sets off the report of the day before and is not part of it: 2 and 1
  // are the three earlier moves. The kind that was counted first is sent first.
  EXPECT_SENT(LogEvent_MissionGame_Moved(true),
              "OBJ_MOVED_DAY BOARD_BLANK=1 TYPE=Main COUNT=2 | OBJ_MOVED_DAY BOARD_BLANK=0 TYPE=Main COUNT=1");
}

// Each board keeps its own counts of an item; the first count of all has no day before it to send, and a sent day
// starts the next from nothing.
TEST_F(AnalyticsEvents, BoardDayCountsAreKeptApartByBoard) {
  StartPlayer();
  // Calls the counters directly, so the early reports that go with a merge through LogEvent do not
  // get in between.
  AppEventDataLocal& counters = *User().AppEventData;
  EXPECT_SENT(counters.AddObjectMerged("Gold_01", MergeBoardIdent::Main), "");
  // The same item on another board opens a count of its own, which is why Gold_01 is sent twice
  // below, with 2 for the main board and 1 for the garden.
  counters.AddObjectMerged("Gold_01", MergeBoardIdent::FlowerGarden);
  counters.AddObjectMerged("Gold_01", MergeBoardIdent::Main);
  counters.AddObjectGenerated("Gold_01", MergeBoardIdent::FlowerGarden);
  counters.AddObjectMoved(MergeBoardIdent::FlowerGarden, true);
  Clock::Advance(TimeSpan::FromDays(1));
  // A move is enough to send what the other kinds have collected. They go out as merged, moved and
  // generated, whatever order they were counted in.
  EXPECT_SENT(counters.AddObjectMoved(MergeBoardIdent::Main, false),
              "OBJ_MERGED_DAY OBJ_NAME=Gold_01 TYPE=Main COUNT=2 | OBJ_MERGED_DAY OBJ_NAME=Gold_01 TYPE=FlowerGarden "
              "COUNT=1 | OBJ_MOVED_DAY BOARD_BLANK=0 TYPE=FlowerGarden COUNT=1 | OBJ_GENERATED_DAY OBJ_NAME=Gold_01 "
              "TYPE=FlowerGarden COUNT=1");
  Clock::Advance(TimeSpan::FromDays(1));
  // Just the move that began this day is there, made with false and so sent as BOARD_BLANK=1. None
  // of the counts sent a day earlier comes back.
  EXPECT_SENT(counters.AddObjectMoved(MergeBoardIdent::Main, true), "OBJ_MOVED_DAY BOARD_BLANK=1 TYPE=Main COUNT=1")
      << "a day's counts are sent once";
}

TEST_F(AnalyticsEvents, EnergyUsedIsSentPerBoardAtMostEveryTwoMinutes) {
  StartPlayer();
  AppEventDataLocal& counters = *User().AppEventData;
  EXPECT_SENT(counters.AddEnergyConsumeCount(MergeBoardIdent::Main, 1), "ENERGY_CONSUME AMOUNT=1 TYPE=Main")
      << "the first use of a profile";
  // These fall inside the two minutes that began with the first report, so they are added up: 3
  // for the main board, 2 for the garden.
  for (int use = 0; use < 3; ++use) counters.AddEnergyConsumeCount(MergeBoardIdent::Main, 1);
  counters.AddEnergyConsumeCount(MergeBoardIdent::FlowerGarden, 2);
  Clock::Advance(TimeSpan::FromSeconds(119));
  // An amount of 0 asks whether a batch is due without adding to it; at 119 seconds it is not.
  EXPECT_SENT(counters.AddEnergyConsumeCount(MergeBoardIdent::Main, 0), "");
  Clock::Advance(TimeSpan::FromSeconds(1));
  // At exactly 120 seconds the batch is due. This last use is counted before sending, so the main
  // board has 3 + 1 = 4.
  EXPECT_SENT(counters.AddEnergyConsumeCount(MergeBoardIdent::Main, 1),
              "ENERGY_CONSUME AMOUNT=4 TYPE=Main | ENERGY_CONSUME AMOUNT=2 TYPE=FlowerGarden");
  // The flag picks between ENERGY and OBJECT, and the item is named in either case.
  EXPECT_SENT(LogEvent_LACK_BALANCE(true, ItemType::None), "LACK_BALANCE TYPE=ENERGY OBJ_NAME=None CATEGORY=");
  EXPECT_SENT(LogEvent_LACK_BALANCE(false, ItemType::Tile_02), "LACK_BALANCE TYPE=OBJECT OBJ_NAME=Tile_02 CATEGORY=");
}

TEST_F(AnalyticsEvents, AnEventBoardPurchaseCountsTheRunningEventsBoardOrElseTheMain) {
  StartPlayer();
  // One item on 2 x 2 cells leaves the 3 fields that the first report counts.
  const auto board = std::make_shared<MergeBoardLocal>(MergeBoardIdent::Main, 2, 2);
  board->BoardItems.At(1, 0) = std::make_shared<MergeItemLocal>();
  User().DictBoardLocals.Set(MergeBoardIdent::Main, board);
  // No event is running, so the main board stands in for the event's and START_EVENT is NO.
  EXPECT_SENT(LogEvent_PURCHASED("EventBoardExpand_0"),
              "PURCHASED_EVENT_BOARD valueToSum=1 START_EVENT=NO HAS_MAIN_BOARD=NO NUMBER_OF_FIELD=3 EVENT_PAST=0 "
              "EVENT_TIME=0 EVENT_DAY=0");
  // The free expansion alone turns HAS_MAIN_BOARD to YES; the board itself is unchanged.
  User().MainBoardForceExpand = 1;
  LogEvent_PURCHASED("EventBoardExpand_0");
  ASSERT_EQ(_kit.Calls.size(), 1u);
  EXPECT_EQ(_kit.Calls[0].Values.At("HAS_MAIN_BOARD"), ParameterValue("YES")) << "a main board expanded for free";

  // With an event running, its own board counts.
  _kit.Calls.clear();
  _sources.localEvent = {.EventKey = "Lemon",
                         .OpenTime = Clock::Now().AddHours(-5),
                         .IsProgress = true,
                         .Board = MergeBoardIdent::LemonTree};
  // 3 x 2 empty cells give 6. The main board, with its 3, is still in the profile and must not be
  // the one counted.
  User().DictBoardLocals.Set(MergeBoardIdent::LemonTree,
                             std::make_shared<MergeBoardLocal>(MergeBoardIdent::LemonTree, 3, 2));
  LogEvent_PURCHASED("EventBoardExpand_0");
  ASSERT_EQ(_kit.Calls.size(), 1u);
  for (const auto& [key, value] :
       {std::pair{"START_EVENT", "YES"}, {"NUMBER_OF_FIELD", "6"}, {"EVENT_TIME", "5"}, {"EVENT_DAY", "5"}})
    EXPECT_EQ(_kit.Calls[0].Values.At(key).ToString(), value) << key;
}

// A chest's opening is told only in a player's first three days and first thirty quests.
TEST_F(AnalyticsEvents, ChestsAreReportedOnlyEarlyOn) {
  StartPlayer();
  struct Case {
    int days;
    int quests;
    bool sent;
  };
  // The first row stands on both limits and is still told. The other two go one past a single
  // limit, which shows that either one ends the reports.
  for (const Case& c : {Case{2, 30, true}, Case{3, 0, false}, Case{0, 31, false}}) {
    User().FirstAccessDate = Clock::Now().AddDays(-c.days);
    // The list lives on between the rows, so it is filled anew for the number of quests that the
    // row asks for.
    User().Quest->Completed.Clear();
    for (int i = 0; i < c.quests; ++i) User().Quest->Completed.Add(1000 + i);
    // The first flag says that the opening is at its end, the second that it is part of the
    // tutorial. The call after the loop passes both as false and gets START and NO.
    LogEvent_OBJ_CHEST_INFO(ItemType::jinzi_xiongbu_01, true, true);
    EXPECT_EQ(Sent(), c.sent
                          ? "OBJ_CHEST_INFO OBJ_NAME=jinzi_xiongbu_01 TOTAL_PLAY_TIME=0 CATEGORY=END IS_TUTORIAL=YES "
                            "ENERGY_COUNT=100 QUEST_CLEAR_COUNT=30"
                          : "")
        << c.days << " days, " << c.quests << " quests";
  }
  // The last row left 31 quests, which would silence the next report; its 0 days can stay.
  User().Quest->Completed.Clear();
  EXPECT_SENT(
      LogEvent_OBJ_CHEST_INFO(ItemType::jinzi_xiongbu_01, false, false),
      "OBJ_CHEST_INFO OBJ_NAME=jinzi_xiongbu_01 TOTAL_PLAY_TIME=0 CATEGORY=START IS_TUTORIAL=NO ENERGY_COUNT=100 "
      "QUEST_CLEAR_COUNT=0");
}

TEST_F(AnalyticsEvents, SocialReports) {
  // FullOfFriendsType is 1 here, which the gift report sends as TYPE=YES.
  StartPlayer(R"({"FriendsData": {"MyList": {"a": {}, "b": {}}, "AppEventData": {"FullOfFriendsType": 1}}})");
  // 47 hours are one whole day, so LAST_DAYS is 1. NUMBER is the two friends in the profile.
  EXPECT_SENT(LogEvent_FRIENDS_DELETE(Clock::Now().AddHours(-47).Ticks()), "FRIENDS_DELETE NUMBER=2 LAST_DAYS=1");
  // No gift sent gives the category NO, though the number is still reported as 0.
  EXPECT_SENT(LogEvent_FRIENDS_SEND_GIFT(0), "FRIENDS_SEND_GIFT TYPE=YES CATEGORY=NO NUMBER=0");
  EXPECT_SENT(LogEvent_FRIENDS_RESET_NAME(1), "FRIENDS_RESET_NAME CATEGORY=Free Reset AMOUNT=0");
  // The number is how many names came before. The second change is free, and from this one on the
  // sources' cost of 50 is reported.
  EXPECT_SENT(LogEvent_FRIENDS_RESET_NAME(2), "FRIENDS_RESET_NAME CATEGORY=Jewel Reset AMOUNT=50");

  // Level 6 is what the guild asks for and 12 is its number of members, and both differ from the
  // values passed with the events.
  const DataGuild guild{"g1", "Bells", 3, "Hi", GuildType::Type_Private, 6, 12};
  EXPECT_SENT(LogEvent_GUILD_JOIN_REJECT(guild, "u2", 0),
              "GUILD_JOIN_REJECT GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Private REQUIRED_LEVEL=6 "
              "MEMBER_COUNT=12 JOIN_UID=u2 JOIN_USER_LEVEL=0");
  // The cell's two numbers are joined with an X, as 0X4.
  EXPECT_SENT(LogEvent_GUILD_MISSION_BINGO(guild, 7, {0, 4}, ItemType::Tile_02),
              "GUILD_MISSION_BINGO GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12 SEQUENCE=7 OBJ_NAME=Tile_02 CELL=0X4");
}

TEST_F(AnalyticsEvents, FriendsEventsKeepTheirOwnOrderOfKeys) {
  StartPlayer(R"({"Level": 3, "FriendsData": {"MyList": {"a": {}}}})");
  const OrderedSet<std::string> common{"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"};
  // The four reports are collected first and taken together, to show how the place of NUMBER and
  // CATEGORY among the player's keys differs between them.
  LogEvent_FRIENDS_SEND_REQUEST(true);
  LogEvent_FRIENDS_RESPOND(false);
  LogEvent_FRIENDS_DELETE(Clock::Now().Ticks());
  LogEvent_FRIENDS_GIFT_EVERYONE(1);
  // With one friend the total is 1, the same as the number of gifts. A deletion at this very
  // moment gives LAST_DAYS=0.
  EXPECT_EQ(_kit.Take(common),
            "FRIENDS_SEND_REQUEST USER_LEVEL=3 CATEGORY=Search DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=0 | "
            "FRIENDS_RESPOND USER_LEVEL=3 NUMBER=1 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=0 CATEGORY=Reject | "
            "FRIENDS_DELETE USER_LEVEL=3 NUMBER=1 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=0 LAST_DAYS=0 | "
            "FRIENDS_GIFT_EVERYONE USER_LEVEL=3 DID_PLAYER_EVER_PAY=NO CONNECTED_DAYS=0 NUMBER=1 TOTAL_NUMBER=1");
  // False means that the friend came from the recommendations and not from a search.
  EXPECT_SENT(LogEvent_FRIENDS_SEND_REQUEST(false), "FRIENDS_SEND_REQUEST CATEGORY=Recommendation");
  EXPECT_SENT(LogEvent_FRIENDS_RESET_NAME(0), "FRIENDS_RESET_NAME CATEGORY=First Set AMOUNT=0");
}

TEST_F(AnalyticsEvents, GuildEventsCarryTheirGuildAndNothingOfTheLastEvent) {
  StartPlayer();
  const DataGuild guild{"g1", "Bells", 3, "Hi", GuildType::Type_Public, 6, 12};
  // Events with many keys and events with few follow one another on purpose: a key left from the
  // last one, such as JOIN_UID, would show up in the next.
  EXPECT_SENT(LogEvent_GUILD_CREATE(guild),
              "GUILD_CREATE GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Public REQUIRED_LEVEL=6");
  EXPECT_SENT(LogEvent_GUILD_JOIN_ACCEPT(guild, "u9", 0),
              "GUILD_JOIN_ACCEPT GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Public REQUIRED_LEVEL=6 "
              "MEMBER_COUNT=12 JOIN_UID=u9 JOIN_USER_LEVEL=0");
  EXPECT_SENT(LogEvent_GUILD_FORCED_OUT(guild, "u9", 7),
              "GUILD_FORCED_OUT GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Public REQUIRED_LEVEL=6 "
              "MEMBER_COUNT=12");
  EXPECT_SENT(LogEvent_GUILD_CHAT(guild, ""), "GUILD_CHAT GUILD_ID=g1 NAME=Bells DETAIL=");
  EXPECT_SENT(LogEvent_GUILD_SELECT_SUB_LEADER(guild, "u3", 0),
              "GUILD_SELECT_SUB_LEADER GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Public "
              "REQUIRED_LEVEL=6 MEMBER_COUNT=12 MEMBER_UID=u3 MEMBER_LEVEL=0");
  // A reward names its cell by a single number, where the bingo itself has a pair.
  EXPECT_SENT(LogEvent_GUILD_MISSION_BINGO_REWARD(guild, 7, 4, ItemType::Tile_02),
              "GUILD_MISSION_BINGO_REWARD GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12 SEQUENCE=7 OBJ_NAME=Tile_02 CELL=4");
  // The item comes as text here and not as an ItemType, and goes into the same key.
  EXPECT_SENT(LogEvent_GUILD_MISSION_BINGO_RANK_REWARD(guild, 7, "Gold_01", 2, 340),
              "GUILD_MISSION_BINGO_RANK_REWARD GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12 SEQUENCE=7 OBJ_NAME=Gold_01 "
              "RANK=2 POINT=340");
  EXPECT_SENT(LogEvent_GUILD_ENERGY_REQUEST(guild), "GUILD_ENERGY_REQUEST GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12");
  EXPECT_SENT(LogEvent_GUILD_ENERGY_GIVE(guild), "GUILD_ENERGY_GIVE GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12");
  EXPECT_SENT(LogEvent_GUILD_ENERGY_PRODUCT_BONUS(guild),
              "GUILD_ENERGY_PRODUCT_BONUS GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12");
  EXPECT_SENT(LogEvent_GUILD_CANCEL_SUB_LEADER(guild, "u3", 0),
              "GUILD_CANCEL_SUB_LEADER GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Public "
              "REQUIRED_LEVEL=6 MEMBER_COUNT=12 MEMBER_UID=u3 MEMBER_LEVEL=0");
  EXPECT_SENT(LogEvent_GUILD_CHAT(guild, " Thanks, all! "), "GUILD_CHAT GUILD_ID=g1 NAME=Bells DETAIL= Thanks, all! ")
      << "the message goes as it was written";
  EXPECT_SENT(LogEvent_GUILD_CHAT_DAY(guild),
              "GUILD_CHAT_DAY GUILD_ID=g1 NAME=Bells LOGO=3 INTRODUCTION=Hi TYPE=Type_Public REQUIRED_LEVEL=6");
}

// The reports no test above sends, each under its own name with its own keys, and the full-list flag's "NO".
TEST_F(AnalyticsEvents, TheOtherFriendsAndGuildReportsSendTheirOwnKeys) {
  StartPlayer(R"({"FriendsData": {"MyList": {"a": {}}}})");
  // Other values than in the tests above, with a member count that differs from the required
  // level.
  const DataGuild guild{"g2", "Chimes", 5, "Yo", GuildType::Type_Public, 9, 4};
  // The keys that creating, deleting and changing a guild have in common. Joining and leaving add
  // the member count at the end.
  const std::string settings = "GUILD_ID=g2 NAME=Chimes LOGO=5 INTRODUCTION=Yo TYPE=Type_Public REQUIRED_LEVEL=9";
  EXPECT_SENT(LogEvent_FRIENDS_RESPOND(true), "FRIENDS_RESPOND NUMBER=1 CATEGORY=Agree");
  EXPECT_SENT(LogEvent_FRIENDS_FIRST_20_PEOPLE(), "FRIENDS_FIRST_20_PEOPLE");
  // The profile has no FullOfFriendsType here, so TYPE is NO.
  EXPECT_SENT(LogEvent_FRIENDS_REPEAT_POPUP(3), "FRIENDS_REPEAT_POPUP NUMBER=3 TYPE=NO");
  EXPECT_SENT(LogEvent_FRIENDS_SEND_GIFT(2), "FRIENDS_SEND_GIFT TYPE=NO CATEGORY=YES NUMBER=2");
  // The category follows the number of gifts: 0 gives NO, 4 gives YES.
  EXPECT_SENT(LogEvent_FRIENDS_GET_GIFT(0), "FRIENDS_GET_GIFT TYPE=NO CATEGORY=NO NUMBER=0");
  EXPECT_SENT(LogEvent_FRIENDS_GET_GIFT(4), "FRIENDS_GET_GIFT TYPE=NO CATEGORY=YES NUMBER=4");
  EXPECT_SENT(LogEvent_FRIENDS_GET_REWARD("Gold,Jewel", 6), "FRIENDS_GET_REWARD TYPE=NO CATEGORY=Gold,Jewel NUMBER=6");
  EXPECT_SENT(LogEvent_GUILD_DELETE(guild), "GUILD_DELETE " + settings);
  EXPECT_SENT(LogEvent_GUILD_CHANGE_PROFILE(guild), "GUILD_CHANGE_PROFILE " + settings);
  EXPECT_SENT(LogEvent_GUILD_JOIN(guild), "GUILD_JOIN " + settings + " MEMBER_COUNT=4");
  EXPECT_SENT(LogEvent_GUILD_EXIT(guild), "GUILD_EXIT " + settings + " MEMBER_COUNT=4");
}

TEST_F(AnalyticsEvents, PlayerStateAndProfileReports) {
  StartPlayer(R"({"Jewel": 7, "Gold": 30, "EventCoin": 2, "Quest": {"Opened": [12, 15], "Completed": [3, 5, 8]}})");
  // CATEGORY is yesterday's count of connections, not today's.
  User().AppEventData->YesterdayConnectCount = 5;
  _sources.localEvent.EventKey = "Lemon_3";
  // With 0 for the group, the report asks the sources and sends their 4; another number, as the 9
  // below, is sent as it is.
  LogEvent_STATE_INFO(0);
  LogEvent_STATE_INFO(9);
  EXPECT_EQ(_kit.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG", "USER_LEVEL", "CONNECTED_DAYS",
                       "DID_PLAYER_EVER_PAY", "DEVICE_PLATFORM", "EVENT_TIME", "EVENT_PAST"}),
            "STATE_INFO TASK_SEQUENCE=3 CATEGORY=5 TYPE=Lemon_3 HOW_MANY_JEWELS=7 HOW_MANY_COINS=30 COUNT=2 AMOUNT=2 "
            "AFTER_GROUP=4 EVENT_COUNT=2 | "
            "STATE_INFO TASK_SEQUENCE=3 CATEGORY=5 TYPE=Lemon_3 HOW_MANY_JEWELS=7 HOW_MANY_COINS=30 COUNT=2 AMOUNT=2 "
            "AFTER_GROUP=9 EVENT_COUNT=2");

  // Lists the keys to show, where Take lists the keys to leave out. The lines below follow this
  // order and not the one in which the report set its keys.
  const OrderedSet<std::string> shown{"COUNT",        "NUMBER", "CATEGORY",       "GUILD_ID",      "NAME",
                                      "MEMBER_COUNT", "TYPE",   "REQUIRED_LEVEL", "TASK_SEQUENCE", "WHERE"};
  const auto take = [&] {
    std::vector<std::string> lines;
    // Takes the calls out and leaves the kit empty in one step, so the next use of take begins
    // afresh.
    for (const AnalyticsCall& call : std::exchange(_kit.Calls, {})) {
      std::string& line = lines.emplace_back(call.Name);
      for (const std::string& key : shown) {
        if (call.Values.Contains(key)) line += " " + key + "=" + call.Values.At(key).ToString();
      }
    }
    return Strings::Join(" | ", lines);
  };
  User().ProfileData->profileChangeCount = 4;
  // The name was not changed, which gives "No Reset", and without a guild its texts are empty and
  // its numbers 0.
  LogEvent_PROFILE_PICTURE_SET(5, ProfilePopupOpenedBy::None, false);
  User().ProfileData->nickNameChangeCount = 2;
  _sources.guild = DataGuild{"g1", "Bells", 3, "Hi", GuildType::Type_Private, 6, 12, GuildJoinStatus::ACCEPT};
  // The guild's facts and the player's guild id are set together, so the player counts as a member
  // in both places.
  GuildIdController::Instance()->ReactiveId = "g1";
  // Two earlier names make this a paid change. TYPE is the state of the membership, ACCEPT, and
  // not whether the guild is private.
  LogEvent_PROFILE_PICTURE_SET(2, ProfilePopupOpenedBy::Tutorial_Guild, true);
  EXPECT_EQ(take(),
            "PROFILE_PICTURE_SET COUNT=4 NUMBER=5 CATEGORY=No Reset GUILD_ID= NAME= MEMBER_COUNT=0 TYPE= "
            "REQUIRED_LEVEL=0 TASK_SEQUENCE=3 WHERE= | "
            "PROFILE_PICTURE_SET COUNT=4 NUMBER=2 CATEGORY=Jewel Reset GUILD_ID=g1 NAME=Bells MEMBER_COUNT=12 "
            "TYPE=ACCEPT REQUIRED_LEVEL=6 TASK_SEQUENCE=3 WHERE=Tutorial-Guild");
  // Each place the popup opens from has its own text, and one past the last has none; a first name and the free
  // second one are told apart from the paid ones.
  std::vector<std::string> places;
  // Goes through the places 0 to 6 and one past them, while by % 3 walks the name count through 0,
  // 1 and 2. Place 4, for example, has a count of 1 and gives "Tutorial-Friend/Free Reset".
  for (int by = 0; by <= 7; ++by) {
    User().ProfileData->nickNameChangeCount = by % 3;
    LogEvent_PROFILE_PICTURE_SET(1, static_cast<ProfilePopupOpenedBy>(by), true);
    const AnalyticsCall& call = _kit.Calls.back();
    places.push_back(call.Values.At("WHERE").ToString() + "/" + call.Values.At("CATEGORY").ToString());
  }
  _kit.Calls.clear();
  EXPECT_THAT(places, testing::ElementsAre("/First Set", "Friend/Free Reset", "Guild/Jewel Reset",
                                           "Tutorial-Guild/First Set", "Tutorial-Friend/Free Reset",
                                           "Option/Jewel Reset", "New Profile/First Set", "/Free Reset"));

  // Eight days are tried and four calls come out, so the other days have no event of their own.
  for (int day = 0; day < 8; ++day) LogEvent_SevenReward(day);
  EXPECT_EQ(SentNames(), "Claim_day2reward | Claim_day3reward | Claim_day5reward | Claim_day7reward");

  // A ban carries the smaller common set alone: the banned player's payments are not asked for.
  LogEvent_User_Banned("Banned_By_Server");
  // A short list of keys to leave out, so a payment or player key added to the ban would show in
  // the text.
  EXPECT_EQ(_kit.Take({"device_id", "APP_VERSION"}), "account_ban IS_DEBUG=False ban_type=Banned_By_Server");
  EXPECT_SENT(LogEvent_BuyBooster(), "gem_buy_item");
}

TEST_F(AnalyticsEvents, LobbyClicksAreSentInBatchesOfTwoMinutes) {
  StartPlayer();
  AppEventDataLocal& counters = *User().AppEventData;
  // Opens the batch at a known moment, from which the two minutes below are counted.
  counters.TrySendLobbyDailyData();
  const DateTime start = Clock::Now();
  ASSERT_EQ(counters.LobbyDailyData.DailyTime, start);
  const auto clickAfter = [&](int seconds) {
    // The clock moves before the click is counted, so the clicks fall at 30, 90 and 130 seconds
    // after the start.
    Clock::Advance(TimeSpan::FromSeconds(seconds));
    counters.AddLobbyDailyData(LobbyHUDButtonCategory::Zoom_In);
  };
  clickAfter(30);
  clickAfter(60);
  EXPECT_EQ(Sent(), "");
  clickAfter(40);
  // The third click finds the batch due and sends the two before it. It is not among them, but
  // becomes the first of the next batch, as the 1 in the counters shows.
  EXPECT_EQ(Sent(), "BUTTON_CLICKED_MIN CATEGORY=Zoom In COUNT=2");
  // The new batch starts at the click that sent the old one, 130 seconds in, and not at the full
  // two minutes.
  EXPECT_EQ(counters.LobbyDailyData.DailyTime, start + TimeSpan::FromSeconds(130));
  EXPECT_EQ(counters.LobbyDailyData.LobbyHUDButtonClicked.At(LobbyHUDButtonCategory::Zoom_In), 1);

  // Numbers on either side of the known buttons give ETC.
  EXPECT_EQ(GetButtonStr(static_cast<LobbyHUDButtonCategory>(0)), "ETC");
  EXPECT_EQ(GetButtonStr(static_cast<LobbyHUDButtonCategory>(17)), "ETC");
  EXPECT_EQ(GetButtonStr(LobbyHUDButtonCategory::BGM_Off), "BGM Off");
}

// A batch sends the lobby's buttons, then the board's; a new day sends what is pending at once, even within two
// minutes.
TEST_F(AnalyticsEvents, ABatchOfClicksSendsTheLobbysThenTheBoardsAndANewDaySendsAtOnce) {
  StartPlayer();
  AppEventDataLocal& counters = *User().AppEventData;
  // Moves the clock to 23:59:30 of the same day, so that midnight falls inside the two minutes.
  Clock::Advance(Clock::Now().Date().AddDays(1) - TimeSpan::FromSeconds(30) - Clock::Now());
  counters.TrySendLobbyDailyData();
  // The board's button is counted first and still sent second, which shows that the order is fixed
  // and not that of the clicks.
  counters.AddMissionGameDailyData(MissiongameButtonCategory::Shop);
  counters.AddLobbyDailyData(LobbyHUDButtonCategory::Quest);
  EXPECT_EQ(Sent(), "");
  // 40 seconds later it is 00:00:10. The batch is not yet due by its time, so the change of day
  // has to be what sends it.
  Clock::Advance(TimeSpan::FromSeconds(40));
  // COUNT is 1 and not 2, because this click already belongs to the new day.
  EXPECT_SENT(counters.AddLobbyDailyData(LobbyHUDButtonCategory::Quest),
              "BUTTON_CLICKED_MIN CATEGORY=Quest COUNT=1 | BUTTON_CLICKED_MIN CATEGORY=Missiongame - Shop COUNT=1");
}

TEST_F(AnalyticsEvents, LobbyPromptsCountThemselvesAndOnlyMainBoardQuestsGoToTheTaskReport) {
  StartPlayer();
  // The sum goes up by one with a prompt, whatever its amount: 1 with the amount 0, then 2 with
  // the amount 5.
  LogEvent_Lobby_REVIEW_POPUP("Later", 0);
  LogEvent_Lobby_REVIEW_POPUP("Rate", 5);
  EXPECT_EQ(Sent(),
            "REVIEW_POPUP valueToSum=1 CATEGORY=Later AMOUNT=0 | REVIEW_POPUP valueToSum=2 CATEGORY=Rate AMOUNT=5");

  using Status = QuestPassRateDataLocal::Status;
  // A quest of the lemon board is left out of this report, so the three that follow are those of
  // the main board.
  LogEvent_Ta_QuestPassRate({.Id = 12, .Status = Status::Start, .Category = MergeBoardIdent::LemonTree});
  EXPECT_EQ(Sent(), "");
  LogEvent_Ta_QuestPassRate({.Id = 12, .Status = Status::Start, .Category = MergeBoardIdent::Main});
  LogEvent_Ta_QuestPassRate({.Id = 12, .Status = Status::Clear, .Category = MergeBoardIdent::Main});
  LogEvent_Ta_QuestPassRate(
      {.Id = 12, .Status = Status::Clear, .Category = MergeBoardIdent::Main, .StartDate = Clock::Now().AddHours(-15)});
  // A clear without a start date has -1 as its time, where LogEvent_QuestPassRate sends 0. Started
  // 15 hours ago, at 19:00 the day before, the quest has 1, although 24 hours have not passed.
  EXPECT_EQ(Sent(),
            "task_trigger task_id=12 task_category=Main | task_completed task_id=12 task_category=Main "
            "complete_times=-1 | task_completed task_id=12 task_category=Main complete_times=1");
}

// These texts are what the dashboards already know; tidying one up would split its history.
TEST_F(AnalyticsEvents, IrregularTextsReachTheServicesAsTheyAre) {
  // Pairs that look like slips are meant to stay different: Etc for jewels but ETC for coins, and
  // "ChestUnlock" for jewels but "Chest Unlock" for energy. The casts use numbers without a name
  // in the enum, to pin down the text that such a value falls back to.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {GetRewardAdsTypeByStr(RewardAdsType::Gem), "etc"},
      {GetRewardAdsTypeByStr(RewardAdsType::Interstitial), "Interstitial Ad"},
      {GetRewardAdsTypeByStr(static_cast<RewardAdsType>(17)), "etc"},
      {GetRewardAdsTypeByStr(GetRewardAdsTypeFromShopKey("adsEnergy_0")), "etc"},
      {GetRewardAdsTypeByStr(GetRewardAdsTypeFromShopKey("EventProlong_Ads")), "City Man Ads"},
      {GetEarnedByStr(JewelEarnedBy::SubscribeRewards), "ETC"},
      {GetSpentStr(JewelSpent::Etc), "Etc"},
      {GetSpentStr(JewelSpent::MysteryIsland_ChestUnlock), "MysteryIsland ChestUnlock"},
      {GetSpentStr(EnergySpent::MysteryIsland_ChestUnlock), "MysteryIsland Chest Unlock"},
      {GetSpentStr(static_cast<CoinSpent>(2)), "ETC"},
      {GetCurrencyUsedStr(CurrencyUsed::ETC), "ETC"},
      {GetCurrencyUsedStr(static_cast<CurrencyUsed>(14)), "Etc"},
      {GetCityEventButtonStr(CityEventButton::Oneday), "1day"},
      {GetCityEventButtonStr(static_cast<CityEventButton>(4)), "CLOSE"},
      {GetCityEventOncePopupStr(static_cast<CityEventOncePopup>(3)), "None"},
      {GetButtonStr(MissiongameButtonCategory::JewelCollection), "Missiongame - Jewel Collection"},
      {GetButtonStr(MissiongameButtonCategory::AlertPopupYes), "Missiongame - Alert Popup-Yes"},
      {GetButtonStr(MissiongameButtonCategory::FlowerInventory), "Missiongame - FlowerInventory"},
      {GetButtonStr(MissiongameButtonCategory::Bingo), "Missiongame - Bingo"},
      {GetButtonStr(static_cast<MissiongameButtonCategory>(0)), "Missiongame - ETCButton"},
      {GetButtonStr(MissiongameButtonCategory::ETC), "Missiongame - ETCButton"},
  };
  // The row's number tells which text changed, since several rows expect the same one.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

// Two attribution milestones of the board's inventory button, each once per profile: the counter never starts again.
TEST_F(AnalyticsEvents, TheInventoryButtonsThirtyEighthAndFiftyFifthPressesAreEachReportedOnce) {
  StartPlayer();
  std::vector<std::string> milestones;
  // Goes well past 55, so a milestone that came back after a restart of the count would be caught.
  for (int press = 1; press <= 80; ++press) {
    User().AppEventData->AddMissionGameDailyData(MissiongameButtonCategory::Inventory);
    for (const AnalyticsCall& call : _kit.Calls) {
      // Other services hear of the presses too, so the calls to Adjust alone are kept, with the
      // press at which they came.
      if (call.Service == AnalyticsService::Adjust) milestones.push_back(Format("{0}@{1}", call.Name, press));
    }
    // Without this the calls of earlier presses would be collected again at the next one.
    _kit.Calls.clear();
  }
  EXPECT_THAT(milestones, testing::ElementsAre("inv038@38", "inv055@55"));
}
