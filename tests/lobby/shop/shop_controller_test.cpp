#include "lobby/shop/shop_controller.h"
#include "base/message_broker.h"
#include "engine/render/image.h"
#include "events/board_events.h"

#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "base/date_time.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "economy/reward_history_local.h"
#include "engine/audio/audio.h"
#include "engine/content/resources.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/product.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_button.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/shop/views/shop_popup.h"
#include "lobby/shop/views/shop_tab_view.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "platform/store_kit.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "support/fake_http.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class ShopControllerTest : public LobbyTest {
 protected:
  static ShopController& Shop() { return *ShopController::Instance(); }
  static BaseShopData Row(std::string_view key) { return *DataShop::GetData(key); }
};

// The city-man packs are sold by one entry for each local event; a purchase maps to the running event's.
TEST_F(ShopControllerTest, ACityManPackMapsToTheEntryOfTheRunningLocalEvent) {
  GameData::Load(R"({"Shop_InApp": [
      {"Key": "CityA", "InAppKey": "sh_cityman_pack_1", "ProductType": "Consumable", "LocalEvents": ["CityMan_1"]},
      {"Key": "CityB", "InAppKey": "sh_cityman_pack_1", "ProductType": "Consumable", "LocalEvents": ["CityMan_2"]},
      {"Key": "Other", "InAppKey": "vb_other", "ProductType": "Consumable", "LocalEvents": ["CityMan_2"]},
      {"Key": "Other2", "InAppKey": "vb_other", "ProductType": "Consumable"}]})");
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan_2"}})");
  ASSERT_EQ(User().EventDataLocal->EventKey.Value(), "CityMan_2");
  EXPECT_EQ(DataShop::InappKeyToKey("sh_cityman_pack_1"), "CityB");
  EXPECT_EQ(DataShop::InappKeyToKey("vb_other"), "Other") << "other products take the first entry";
}

TEST_F(ShopControllerTest, AnEntryIsOfferedFromItsLevelWithinItsWindowAndAfterItsQuests) {
  OpenLobby(R"({"Level": 12, "Quest": {"Opened": [1040], "Completed": [1010, 1020, 1030]}})");
  struct Case {
    BaseShopData data;
    bool offered;
  };
  const Case cases[] = {
      {{.OpenedLevel = 12}, true},
      {{.OpenedLevel = 13}, false},
      {{.RepeatInfo_LevelCondition = {0, 5}}, true},  // a window starting at 0 is no window
      {{.RepeatInfo_LevelCondition = {10, 12}}, true},
      {{.RepeatInfo_LevelCondition = {13, 20}}, false},
      {{.RepeatInfo_LevelCondition = {10, 11}}, false},
      {{.OnlyQuestOpened = {1040}}, true},
      {{.OnlyQuestOpened = {1040, 1010}}, false},
      {{.AfterClearQuest = {1010}}, true},
      {{.AfterClearQuest = {1010, 1040}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataShop::CheckCondition(c.data), c.offered)
        << c.data.OpenedLevel << " " << c.data.RepeatInfo_LevelCondition.size();
  }
}

TEST_F(ShopControllerTest, ASlotIsBoughtAsWhatWasRolledForItAndALimitedTabAsItsNextOfferOnceItsRunEnds) {
  OpenLobby();
  GameData::Load(R"({"Shop": [
    {"Key": "Slot", "TabID": "FlashSale", "SaleTypes": ["FlashSale"], "ItemKey": ["RandomItem"], "Cost": 1},
    {"Key": "Fixed", "TabID": "FlashSale", "SaleTypes": ["FlashSale"], "ItemKey": ["Coins"], "Cost": 7},
    {"Key": "Seed", "TabID": "FlowerSeedFlash", "SaleTypes": ["FlashSale"], "Cost": 1}],
    "FlashSale": [{"Key": "Apple", "TabID": "FlashSale", "ItemKey": "Apple", "CoinCost": 500, "DiamondCost": 20},
      {"Key": "Rose", "TabID": "FlowerSeedFlash", "ItemKey": "Rose", "CoinCost": 40}],
    "Shop_InApp": [
    {"Key": "L1", "TabID": "LimitedTime", "Index": 1, "SaleTypes": ["LimitedRepeat"]},
    {"Key": "L2", "TabID": "LimitedTime", "Index": 2, "SaleTypes": ["LimitedRepeat"]},
    {"Key": "L3", "TabID": "LimitedTime", "Index": 3, "SaleTypes": ["LimitedRepeat"], "OpenedLevel": 99},
    {"Key": "L4", "TabID": "LimitedTime", "Index": 4, "SaleTypes": ["LimitedRepeat"]}]})");
  User().Shop->AddShopItem(MergeBoardIdent::Main, "Slot", "Apple", Currencies::Diamond);
  BaseShopData slot = DataShop::GetConvertedData("Slot");
  EXPECT_EQ(slot.ItemKey, std::vector<std::string>{"Apple"});
  EXPECT_EQ(slot.PurchaseType, PurchaseType::Diamond);
  EXPECT_EQ(slot.Cost, 20);
  User().Shop->AddShopItem(MergeBoardIdent::Main, "Slot", "Apple", Currencies::Coin);
  EXPECT_EQ(DataShop::GetConvertedData("Slot").Cost, 500);
  EXPECT_EQ(DataShop::GetConvertedData("Fixed").Cost, 7) << "a slot of a fixed item is that item";
  // The garden's seeds keep their rolls with the garden's board; a slot with no items at all is rolled too.
  ASSERT_NE(DataShop::GetBoardType("FlowerSeedFlash"), MergeBoardIdent::Main);
  User().Shop->AddShopItem(DataShop::GetBoardType("FlowerSeedFlash"), "Seed", "Rose", Currencies::Coin);
  EXPECT_EQ(DataShop::GetConvertedData("Seed").ItemKey, std::vector<std::string>{"Rose"});
  EXPECT_EQ(DataShop::GetConvertedData("Seed").Cost, 40);

  EXPECT_EQ(DataShop::GetConvertedData("L4").Key, "L1") << "with no offer yet, the tab's lowest index";
  ShopItemRepeatCollection& tab = User().Shop->GetRepeatItems("LimitedTime");
  tab.SetItem("L2");
  tab.SetEndTime(Clock::Now() + TimeSpan::FromHours(1));
  EXPECT_EQ(DataShop::GetConvertedData("L1").Key, "L1") << "while the run lasts the entry is kept";
  tab.SetEndTime(Clock::Now() - TimeSpan::FromHours(2));
  tab.SetCoolTime(Clock::Now() - TimeSpan::FromHours(1));
  EXPECT_EQ(DataShop::GetConvertedData("L1").Key, "L4") << "after index 2 comes the first above it that is offered";
  tab.SetItem("L4");
  EXPECT_EQ(DataShop::GetConvertedData("L1").Key, "L1") << "after the last comes the first";
}

TEST_F(ShopControllerTest, ARisingPriceFollowsTheCountOfItsPeriod) {
  OpenLobby();
  GameData::Load(R"({"Shop": [
    {"Key": "Half", "TabID": "Boxes", "Cost": 100, "SaleTypes": ["IncreaseCost"], "Cost_IncreasedMultiple": 1.5},
    {"Key": "Capped", "TabID": "Boxes", "Cost": 100, "SaleTypes": ["IncreaseCost"], "Cost_IncreasedMultiple": 1.5,
     "Cost_MaxValue": 300},
    {"Key": "Steps", "TabID": "Boxes", "Cost": 100, "SaleTypes": ["IncreaseCost"], "Cost_IncreasedMultiple": 1.5,
     "Cost_IncreasedValue": 20},
    {"Key": "Unit", "TabID": "Boxes", "Cost": 100, "SaleTypes": ["IncreaseCost"], "Cost_IncreasedMultiple": 1.5,
     "Cost_IncreasedValue": 1},
    {"Key": "Flat", "TabID": "Boxes", "Cost": 100, "Cost_IncreasedValue": 20},
    {"Key": "Slot", "TabID": "FlashSale", "Cost": 0, "SaleTypes": ["FlashSale"], "ItemKey": ["RandomItem"]}]})");
  struct Case {
    const char* key;
    int bought;
    float cost;
  };
  for (const Case& c : {Case{"Half", 0, 100}, Case{"Half", 3, 337}, Case{"Capped", 3, 300}, Case{"Steps", 3, 160},
                        Case{"Unit", 3, 103}, Case{"Flat", 3, 100}}) {
    User().Shop->SetPurchaseCount(c.key, c.bought);
    EXPECT_EQ(Shop().GetCost(Row(c.key)), c.cost) << c.key << " after " << c.bought;
  }
  BaseShopData rolled = Row("Slot");
  rolled.Cost = 42;
  EXPECT_EQ(Shop().GetCost(rolled), 42) << "a flash-sale slot costs what was rolled for it";
  EXPECT_EQ(Shop().GetPurchasableCount("Flat"), 1) << "a row without a limit";
}

// A limited row with no pause is gone for good once bought; with a pause it is only resting. A weekly row's count
// starts again with the week, whether or not anyone asks.
TEST_F(ShopControllerTest, ALimitedRowWithoutAPauseIsGoneForGoodAndAWeeklyCountStartsAgainWithTheWeek) {
  Clock::Set(DateTime(2027, 1, 7, 10, 0, 0));
  OpenLobby();
  GameData::Load(R"({"Shop": [
    {"Key": "Gone", "TabID": "Boxes", "Cost": 1, "SaleTypes": ["LimitedPurchase"]},
    {"Key": "Resting", "TabID": "Boxes", "Cost": 1, "SaleTypes": ["LimitedPurchase"], "LimitedInfo_Cooltime": 24},
    {"Key": "Plain", "TabID": "Boxes", "Cost": 1},
    {"Key": "Weekly", "TabID": "Boxes", "Cost": 1, "PurchaseCount": 2, "SaleTypes": ["WeeklyPurchase"]}]})");
  for (const char* key : {"Gone", "Resting", "Plain"}) {
    EXPECT_TRUE(Shop().IsPurchasableOutOfStock(Row(key))) << key;
    User().Shop->AddPurchaseCount(key);
  }
  EXPECT_FALSE(Shop().IsPurchasableOutOfStock(Row("Gone")));
  EXPECT_TRUE(Shop().IsPurchasableOutOfStock(Row("Resting")));
  EXPECT_FALSE(Shop().IsPurchasable(Row("Resting"))) << "while it rests";
  EXPECT_TRUE(Shop().IsPurchasableOutOfStock(Row("Plain")));

  User().Shop->AddPurchaseCount("Weekly");
  User().Shop->AddPurchaseCount("Weekly");
  EXPECT_EQ(Shop().GetPurchaseCount("Weekly"), 2);
  Clock::Set(DateTime(2027, 1, 10, 0, 0, 1));
  RunSeconds(2);
  EXPECT_EQ(Shop().GetPurchaseCount("Weekly"), 0) << "Sunday began a new week";
}

// A limited-time offer bought ends its run and rests for its cooldown, letting go of the offer it held for it when it
// says so; the energy booster runs until the shop's expiry for it.
TEST_F(ShopControllerTest, ABoughtRepeatOfferRestsForItsCooldownAndTheEnergyBoosterRunsToItsExpiry) {
  OpenLobby();
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Shop_InApp"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "L1", "TabID": "LimitedTime", "Index": 1, "PurchaseType": "Free", "SaleTypes": ["LimitedRepeat"],
          "RepeatInfo_Cooltime": 90, "RepeatInfo_OpenOnCooltime": true})"));
  GameData::Load(tables.dump());
  DataShop::SetAllDatas();
  ShopItemRepeatCollection& tab = User().Shop->GetRepeatItems("LimitedTime");
  tab.SetItem("L1");
  tab.SetEndTime(Clock::Now().AddHours(1));
  tab.SetCoolTimeItem("L1");
  const DateTime now = AppUtils::GetGameTime();
  Shop().PurchasedMsg("L1", false);
  EXPECT_EQ(tab.End, now);
  EXPECT_EQ(tab.CoolTime, now.AddMinutes(90));
  EXPECT_FALSE(tab.CoolTimeItem) << "the offer held for the cooldown is let go";

  ASSERT_TRUE(DataShop::GetData("EnergyBooster_0"));
  User().EnergyBoosterEndTime = Clock::Now().AddHours(-1);
  Shop().PurchasedMsg_Force("EnergyBooster_0");
  EXPECT_EQ(User().EnergyBoosterEndTime.Value(), User().Shop->GetEnergyBoosterExpiredTime());
  EXPECT_GT(User().EnergyBoosterEndTime.Value(), Clock::Now());
}

// A paid pack earns VIP points for each dollar begun, a subscription none; a summer step pack moves the player's group
// by the step it was bought at, and only then goes a step on.
TEST_F(ShopControllerTest, APaidPackEarnsPointsPerDollarBegunAndAStepPackMovesTheGroupByItsStep) {
  OpenLobby();
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Shop_InApp"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "Pack", "TabID": "Diamonds", "PurchaseType": "IA", "InAppKey": "pack", "InAppUSD": 4.99})"));
  tables["Shop"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "Step", "TabID": "LobbySummerPack", "PurchaseType": "Free", "SaleTypes": ["StepProgress"]})"));
  GameData::Load(tables.dump());
  DataShop::SetAllDatas();
  const int perDollar = SubscribeVIPController::GetPointByBuy();
  ASSERT_GT(perDollar, 0);
  const int before = User().VipPoint.Value();
  Shop().PurchasedMsg("Pack", true);
  EXPECT_EQ(User().VipPoint.Value(), before + 5 * perDollar);
  Shop().PurchasedMsg("Subscribe_Week_0", true);
  EXPECT_EQ(User().VipPoint.Value(), before + 5 * perDollar) << "a subscription earns its points elsewhere";

  ShopController::GetCurrentMaxPurchasedPriceDaily();
  ShopController::SetCurrentMaxPurchasedPriceDaily(6);
  User().Shop->AddStepProgress("Step");
  ASSERT_EQ(User().Shop->GetStepProgress("Step"), 1);
  Shop().PurchasedMsg("Step", false);
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 3) << "bought at step 1";
  EXPECT_EQ(User().Shop->GetStepProgress("Step"), 2);
  TakeErrors();
}

// After a store purchase the player's state is reported with the group that the purchase leads to.
TEST_F(ShopControllerTest, AStorePurchaseReportsThePlayersStateWithTheGroupItLeadsTo) {
  OpenLobby();
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Shop_InApp"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "Pack", "TabID": "Diamonds", "PurchaseType": "IA", "InAppKey": "pack", "InAppUSD": 4.99})"));
  tables["Shop_InApp"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "Step", "TabID": "LobbySummerPack", "PurchaseType": "IA", "InAppKey": "step", "InAppUSD": 4.99,
          "SaleTypes": ["StepProgress"]})"));
  GameData::Load(tables.dump());
  DataShop::SetAllDatas();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto afterGroup = [&analytics] {
    std::string groups;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "STATE_INFO") groups += (groups.empty() ? "" : " ") + call.Values.At("AFTER_GROUP").ToString();
    }
    return groups;
  };
  ShopController::GetCurrentMaxPurchasedPriceDaily();  // a new player is placed in a group first
  ShopController::SetCurrentMaxPurchasedPriceDaily(6);
  User().Shop->AddStepProgress("Step");
  analytics.Calls.clear();
  Shop().PruchasedMsgProduct(Product("step", "USD"));
  EXPECT_EQ(afterGroup(), "3") << "bought at step 1 from group 6";
  ASSERT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 3);
  Shop().PruchasedMsgProduct(Product("pack", "USD"));
  EXPECT_EQ(afterGroup(), "3") << "a pack that moves no group reports the one that stands";
  TakeErrors();
}

TEST_F(ShopControllerTest, TheStarterPackWidensTheBackpackEachTimeAndAGiftStillPays) {
  OpenLobby(R"({"Gold": 1000})");
  Shop().PurchasedMsg_Force("StarterPack_0");
  EXPECT_EQ(User().InventoryAmountStarterPack.Value(), 5);
  EXPECT_EQ(Shop().GetPurchaseCount("StarterPack_0"), 1);
  Shop().PurchasedMsg_Force("Box_0");
  EXPECT_EQ(User().Gold.Value(), 1000 + 2000 - 300) << "the pack's coins came, and a gift of a coin row still pays";

  const auto& bought = User().RewardHistory->ShopItemQueue;
  ASSERT_TRUE(bought) << "an older profile gets its list with its first purchase";
  ASSERT_FALSE(bought->empty());
  EXPECT_EQ(bought->back().shopKey, "Box_0");
  EXPECT_EQ(bought->back().item, Row("Box_0").ItemKey.back());
  EXPECT_EQ(bought->front().shopKey, "StarterPack_0");
}

TEST_F(ShopControllerTest, AStoredGroupIsTheCurrentOneAfterARestart) {
  OpenLobby(R"({"PurchaseGroupDataLocal": {"maxPurchasedPriceDaily": 6}})");
  GameData::Load(R"({"Shop": [{"Key": "Summer_1", "TabID": "LobbySummerPack", "SaleTypes": ["StepProgress"]}]})");
  ASSERT_TRUE(ShopController::IsNullGroup());
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 6);
  EXPECT_FALSE(ShopController::IsNullGroup());
  User().Shop->AddStepProgress("Summer_1");
  EXPECT_EQ(Shop().GetNextGroup("Summer_1", true), 3);
  FakeHttp& http = FakeHttp::Install();
  Shop().StartGroupChanged("Summer_1", true);
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 3);
  EXPECT_EQ(User().PurchaseGroupDataLocal->maxPurchasedPriceDaily, 3);
  Shop().StartGroupChanged("Summer_1", false);
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 3) << "an expiry moves group 3 only at step 0";
  RunFrames(3);
  EXPECT_EQ(http.Count("user/changeUserGroup"), 1) << "the change is told to the server, and no change is not";
}

// The offers' lobby buttons are found by their tab; a second button for a tab leaves the first in place.
TEST_F(ShopControllerTest, TheLobbyButtonsOfOffersAreKeptByTheirTab) {
  OpenLobby();
  const Ref<SceneObject> first = SceneObject::Create("First"), second = SceneObject::Create("Second");
  EXPECT_FALSE(Shop().GetButton("LobbySummerPack"));
  Shop().AddButton("LobbySummerPack", Ref<Transform>(&first->GetTransform()));
  Shop().AddButton("LobbySummerPack", Ref<Transform>(&second->GetTransform()));
  EXPECT_EQ(Shop().GetButton("LobbySummerPack"), Ref<Transform>(&first->GetTransform()));
  Shop().RemoveButton("LobbySummerPack");
  EXPECT_FALSE(Shop().GetButton("LobbySummerPack"));
}

// A watched advert reports what its row gave; a prolonged event takes the end of its tab with it.
TEST_F(ShopControllerTest, AnAdvertRowReportsItsRewardAndAProlongedEventTakesItsTabAlong) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenLobby(R"({"Jewel": 100, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2027-01-04T08:00:00",
                "EndTime": "2027-01-04T12:00:00"}})");
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Take();
  Shop().DeductCost(Row("AdsEnergy_0"));
  EXPECT_THAT(analytics.Take(),
              testing::HasSubstr("ACCESSED_BY=Missiongame energy REWARD_TYPE=Energy HOW_MANY_REWARDS=20"));

  Shop().PurchasedMsg_Force("EventProlong_0");
  EXPECT_EQ(User().EventDataLocal->EndTime.Value(), DateTime(2027, 1, 5, 12, 0, 0)) << "a day longer";
  EXPECT_EQ(User().Shop->GetDailyItems("EventProlong").End, DateTime(2027, 1, 5, 12, 0, 0));
  Shop().PurchasedMsg_Force("EventProlong_0");
  EXPECT_EQ(User().Shop->GetDailyItems("EventProlong").End, DateTime(2027, 1, 6, 12, 0, 0));
  EXPECT_EQ(User().Jewel.Value(), 40);
}

// Coins that fall one short buy nothing and open the shop where coins are sold; exactly enough buys the row.
TEST_F(ShopControllerTest, ACoinRowIsBoughtWithEnoughCoinsAndOneShortOpensTheShop) {
  for (const int gold : {299, 300}) {
    OpenLobby(Format(R"({{"Gold": {0}}})", gold));
    const Task<bool> bought = Shop().TryPurchase(Row("Box_0"), "test");
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_EQ(bought.Result(), gold == 300) << gold;
    EXPECT_EQ(User().Gold.Value(), gold == 300 ? 0 : 299);
    EXPECT_EQ(Shop().GetPurchaseCount("Box_0"), gold == 300 ? 1 : 0);
    EXPECT_EQ(UIViewController::CheckView(ViewDB::Shop), gold == 299) << "the shop opens on its coins";
  }
}

// Without a row, only the funds or an advert decide: a store payment cannot be checked this way, though a store row
// that may be bought passes its own check.
TEST_F(ShopControllerTest, AFundsCheckWithoutARowRefusesAStorePayment) {
  OpenLobby(R"({"Gold": 100, "Jewel": 40})");
  const auto check = [](PurchaseType type, int amount) {
    const Task<bool> checked = Shop().CheckCanPurchaseOrPlayAd(type, amount, {});
    return checked.IsCompleted() && checked.Result();
  };
  EXPECT_TRUE(check(PurchaseType::Free, 0));
  EXPECT_TRUE(check(PurchaseType::Coin, 100));
  EXPECT_FALSE(check(PurchaseType::InApp, 0));
  EXPECT_FALSE(check(PurchaseType::None, 0));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Shop)) << "nothing was short";
  EXPECT_FALSE(check(PurchaseType::Coin, 101));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Shop)) << "the shop opens on its coins";
  // Gems are checked against gems, not coins, and the amount-only deduction takes each from its own purse.
  EXPECT_TRUE(check(PurchaseType::Diamond, 40));
  EXPECT_FALSE(check(PurchaseType::Diamond, 41));
  Shop().DeductCost(PurchaseType::Diamond, 15, {});
  Shop().DeductCost(PurchaseType::Coin, 30, {});
  EXPECT_EQ(User().Jewel.Value(), 25);
  EXPECT_EQ(User().Gold.Value(), 70);
  const BaseShopData gems = Row("Diamonds_0");
  ASSERT_EQ(gems.PurchaseType, PurchaseType::InApp);
  ASSERT_TRUE(Shop().IsPurchasable(gems));
  const Task<bool> row = Shop().CheckCanPurchaseOrPlayAd(gems);
  EXPECT_TRUE(row.IsCompleted() && row.Result());
}

// A store product reports the price looked at and the payment begun before the store is asked, then the offer once the
// store has answered either way, and a board expansion once it is delivered. A cancelled payment makes no payer.
TEST_F(ShopControllerTest, AStorePurchaseIsReportedBeforeTheStoreIsAskedAndOnceItAnswers) {
  OpenLobby();
  BillingController::Instance()->Initialize();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto reports = [&analytics] {
    std::erase_if(analytics.Calls, [](const AnalyticsCall& call) {
      return !std::set<std::string>{"VIEW_SHOP_PREV_PAY", "recharege", "purchase_offer", "PURCHASED_MAIN_BOARD"}
                  .contains(call.Name);
    });
    return analytics.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG", "USER_LEVEL", "UID",
                           "DID_PLAYER_EVER_PAY", "CONNECTED_DAYS", "valueToSum"});
  };
  std::string beforeTheStore;
  bool buys = false;
  StoreKit::Current().SetSheetPresenter([&](const StoreSheetRequest&, StoreKit::SheetAnswer answer) {
    beforeTheStore = reports();
    answer(buys);
  });
  for (const bool buy : {false, true}) {
    buys = buy;
    analytics.Calls.clear();
    const Task<bool> bought = Shop().TryPurchase(Row("BoardExpand_0"), "Tab");
    RunSeconds(3);
    ASSERT_TRUE(bought.IsCompleted()) << buy;
    EXPECT_EQ(bought.Result(), buy);
    EXPECT_EQ(beforeTheStore,
              "VIEW_SHOP_PREV_PAY CATEGORY=BoardExpand_0 TYPE=pack PRODUCT_PRICE=4.99 | recharege pay_type=USD "
              "pay_amount=4.99 pay_reason=BoardExpand_0 is_first_pay=True")
        << buy;
    EXPECT_EQ(reports(),
              buy ? "PURCHASED_MAIN_BOARD NUMBER_OF_FIELD=7 | purchase_offer offer_id=BoardExpand_0 price=4.99"
                  : "purchase_offer offer_id=BoardExpand_0 price=4.99");
  }
}

// A rising price is checked, taken and reported as it stood at each purchase.
TEST_F(ShopControllerTest, ARisingPriceIsTakenAndReportedAsPaid) {
  OpenLobby(R"({"Gold": 1000})");
  GameData::Load(R"({"Shop": [{"Key": "Half", "TabID": "Boxes", "PurchaseType": "Coins", "Cost": 100,
    "SaleTypes": ["IncreaseCost"], "Cost_IncreasedMultiple": 1.5, "ItemKey": ["Energy"], "ItemCount": [1]}]})");
  DataShop::SetAllDatas();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Take();
  for (const int paid : {100, 150}) {
    const Task<bool> bought = Shop().TryPurchase(Row("Half"), "Tab");
    ASSERT_TRUE(bought.IsCompleted() && bought.Result()) << paid;
    EXPECT_THAT(analytics.Take(), testing::HasSubstr(Format("cost_type=Coin cost_num={0} ", paid)));
  }
  EXPECT_EQ(User().Gold.Value(), 1000 - 100 - 150);
}

// A piggy bank's purchase credits the running events with what the bank holds, not with the row's own points.
TEST_F(ShopControllerTest, APiggyBanksPurchaseCreditsItsAmountAsEventPoints) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenLobby(R"({"PiggyBankData": {"Banks": {"Pig": {"Amount": 40}}}})");
  GameData::Load(R"({"Shop": [{"Key": "Pig", "TabID": "LobbySummerPiggyBank", "PurchaseType": "Free",
      "SaleTypes": ["PiggyBank"], "LobbyEventPoint": 7},
    {"Key": "Plain", "TabID": "Boxes", "PurchaseType": "Free", "LobbyEventPoint": 7}],
    "LobbyEvent": [{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "EarnPointType": [99],
      "NoticeStartDate": 20270101, "PointStartDate": 20270101, "PointEndDate": 20270105, "ShopStartDate": 20270101,
      "ShopEndDate": 20270105, "MultipleStartDate": 20270101, "MultipleEndDate": 20270101,
      "PointStartDateMin": 20271231}]})");
  DataShop::SetAllDatas();
  const auto events = LobbyEventController::Instance();
  const auto shopEvents = events->GetCurrentEvents(AnalyticsController::EventPointEarnedCategory::Shop);
  ASSERT_EQ(shopEvents.size(), 1u);
  const std::string& event = shopEvents.front();
  for (const auto [key, points] : {std::pair("Pig", 40), std::pair("Plain", 7)}) {
    const int before = events->GetEventPoint(event);
    Shop().PurchasedMsg_Force(key);
    EXPECT_EQ(events->GetEventPoint(event) - before, points) << key;
  }
}

// A row grants all it lists, or with weights one drawn item; a drawn count runs up to, not to, its upper bound.
TEST_F(ShopControllerTest, ARowGrantsAllItListsOrOneDrawnByWeight) {
  OpenLobby(R"({"Gold": 0, "Jewel": 0})");
  Shop().ProvideItems(BaseShopData{.Key = "Both", .ItemKey = {"Coin", "Diamond"}, .ItemCount = {100, 5}});
  EXPECT_EQ(User().Gold.Value(), 100);
  EXPECT_EQ(User().Jewel.Value(), 5);

  const BaseShopData weighted{
      .Key = "Drawn", .ItemRandomChance = {0, 10, 0}, .ItemKey = {"Coin", "Diamond", "Coin"}, .ItemCount = {1, 3, 1}};
  const BaseShopData ranged{
      .Key = "Ranged", .ItemRandomChance = {1}, .ItemKey = {"Coin"}, .ItemCount = {3}, .ItemCountRandom = {6}};
  std::set<int> drawn;
  for (int k = 0; k < 40; ++k) {
    const int gold = User().Gold.Value();
    const int jewels = User().Jewel.Value();
    Shop().ProvideItems(weighted);
    EXPECT_EQ(User().Gold.Value(), gold) << "a weight of 0 is never drawn";
    EXPECT_EQ(User().Jewel.Value(), jewels + 3);
    Shop().ProvideItems(ranged);
    drawn.insert(User().Gold.Value() - gold);
  }
  EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
}

// A row's merge item waits in the queue of its own board, whichever board is open; a name that fits no kind of reward
// ends the row there.
TEST_F(ShopControllerTest, ARowsFlowerGoesToTheGardensQueueAndAnUnknownNameEndsTheRow) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 0, "Jewel": 0})");
  RunSeconds(2);
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunSeconds(1);
  const auto queue = [](MergeBoardIdent board) {
    const auto record = User().Board(board);
    return record ? record->Stack.Count() : 0;
  };
  const int garden = queue(MergeBoardIdent::FlowerGarden), main = queue(MergeBoardIdent::Main);
  Shop().ProvideItems(BaseShopData{
      .Key = "Mixed", .ItemKey = {"hua_baihe_04", "Coin", "NoSuchThing", "Diamond"}, .ItemCount = {2, 10, 1, 5}});
  RunFrames(2);
  EXPECT_EQ(queue(MergeBoardIdent::FlowerGarden), garden + 2) << "the garden's own queue";
  EXPECT_EQ(queue(MergeBoardIdent::Main), main) << "not the open board's";
  ASSERT_EQ(User().Board(MergeBoardIdent::FlowerGarden)->Stack[0]->ItemType, ItemType::hua_baihe_04);
  EXPECT_EQ(User().Gold.Value(), 10);
  EXPECT_EQ(User().Jewel.Value(), 0) << "after the unknown name nothing more is granted";
  TakeErrors();
}

// An advert object draws among the rewards it can give, and grants every line of the one drawn.
TEST_F(ShopControllerTest, AnAdvertObjectGrantsEveryLineOfTheRewardItDrew) {
  OpenLobby(R"({"Gold": 0, "Jewel": 0})");
  const auto granted = Shop().JustProvideAdItems(
      BaseShopData{.Key = "AdsInteraction_0", .ItemKey = {"Coin", "Diamond", "Coin"}, .ItemCount = {10, 5, 20}});
  EXPECT_EQ(granted, (std::pair<std::string, int>{"Coin", 20}));
  EXPECT_EQ(User().Gold.Value(), 30);
  EXPECT_EQ(User().Jewel.Value(), 0) << "jewels are never drawn";
  EXPECT_EQ(Shop().JustProvideAdItems(BaseShopData{.Key = "None", .ItemKey = {"Diamond"}, .ItemCount = {5}}),
            (std::pair<std::string, int>{}));
}

// The shop button's badge waits for a limited offer's pause to end, and comes back then by itself; while the sale is
// closed it never shows, and an offer that cannot be bought does not hold it back.
TEST_F(ShopControllerTest, TheShopsBadgeWaitsForALimitedOffersPauseAndComesBackByItself) {
  for (const bool open : {true, false}) {
    Clock::Set(DateTime(2027, 1, 4, 17, 59, 50));
    OpenGameScene(open ? R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})"
                       : R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010]}})");
    RunSeconds(1);
    ShopItemRepeatCollection& slot = User().Shop->GetRepeatItems("LimitedTime");
    slot.SetItem("LimitedTime_0");
    slot.SetEndTime(DateTime(2027, 1, 4, 17, 0, 0));
    slot.SetCoolTime(DateTime(2027, 1, 4, 18, 0, 0));
    const Ref<ShopButton> button = Get<ShopButton>("Buttons/Left/ShopButton");
    const Ref<Transform> badge = Get<Transform>("Buttons/Left/ShopButton/Badge");
    button->CheckRedDot();
    EXPECT_FALSE(badge->GetObject().IsActiveSelf()) << "the offer's pause runs";
    RunSeconds(10);
    EXPECT_EQ(badge->GetObject().IsActiveSelf(), open) << (open ? "its pause is over" : "the sale is closed");
    EXPECT_EQ(Get<SceneObject>("Buttons/Left/ShopButton/Lock")->IsActiveSelf(), !open);
  }
  // The sale opening lifts the lock at once, while the badge waits for the next look.
  User().Quest->Completed.Add(2250);
  RunFrames(1);
  EXPECT_FALSE(Get<SceneObject>("Buttons/Left/ShopButton/Lock")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Buttons/Left/ShopButton/Badge")->IsActiveSelf());
  Get<ShopButton>("Buttons/Left/ShopButton")->CheckRedDot();
  EXPECT_TRUE(Get<SceneObject>("Buttons/Left/ShopButton/Badge")->IsActiveSelf());
  // An offer that can no longer be bought holds nothing back, however long its pause runs.
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  ShopItemRepeatCollection& special = User().Shop->GetRepeatItems("LimitedTimeSpecial");
  special.SetItem("BoardExpand_0");
  special.SetCoolTime(AppUtils::GetGameTime().AddHours(1));
  User().Shop->AddPurchaseCount("BoardExpand_0");
  ASSERT_FALSE(Shop().IsPurchasable(*DataShop::GetData("BoardExpand_0")));
  Get<ShopButton>("Buttons/Left/ShopButton")->CheckRedDot();
  EXPECT_TRUE(Get<SceneObject>("Buttons/Left/ShopButton/Badge")->IsActiveSelf());
}

// The lobby's shop button opens the kitchens' store. Off the main board it speaks for the board shown: the shop opens
// on the button's tab as that board, only that board's sale holds the badge back, and closing the shop looks again.
TEST_F(ShopControllerTest, TheShopButtonOfABoardSpeaksForTheBoardShown) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  EXPECT_EQ(ShopButton::GetShopFrom(), ShopFrom::Lobby);
  const auto clicks = [] {
    return User().AppEventData->LobbyDailyData.MissionGameButtonClicked.GetOr(MissiongameButtonCategory::Shop);
  };
  Get<ShopButton>("Buttons/Left/ShopButton")->OnClick();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookShop)) << "the lobby's button opens the kitchens' store";
  EXPECT_EQ(clicks(), 1) << "counted as a board's shop click wherever it is pressed";
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Shop));
  UIViewController::HideView(ViewDB::CookShop);
  RunSeconds(1);
  ScreenController::Instance()->Transition(
      ScreenState::MissionGame, [] { MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden); });
  RunSeconds(2);
  EXPECT_EQ(ShopButton::GetShopFrom(), ShopFrom::MissionGameFlower);
  Ref<ShopButton> button;
  for (const Ref<ShopButton>& found : FindComponents<ShopButton>()) {
    if (found->GetObject().GetTransform().Find("Badge")) button = found;
  }
  ASSERT_TRUE(button);
  SceneObject& badge = button->GetObject().GetTransform().Find("Badge")->GetObject();

  User().Shop->GetBoard(MergeBoardIdent::Main).End = AppUtils::GetGameTime().AddHours(1);
  button->CheckRedDot();
  EXPECT_TRUE(badge.IsActiveSelf()) << "the main board's sale is not this board's";
  User().Shop->GetBoard(MergeBoardIdent::FlowerGarden).End = AppUtils::GetGameTime().AddHours(1);
  button->CheckRedDot();
  EXPECT_FALSE(badge.IsActiveSelf()) << "this board's sale is restocked within the hour";

  button->OnClick();
  RunSeconds(1);
  const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->GetShopFrom(), ShopFrom::MissionGameFlower);
  EXPECT_EQ(clicks(), 2);
  User().Shop->GetBoard(MergeBoardIdent::FlowerGarden).End = DateTime::MinValue();
  UIViewController::HideView(ViewDB::Shop);
  RunSeconds(1);
  EXPECT_TRUE(badge.IsActiveSelf()) << "closing the shop looks again";
  TakeErrors();
}

// The shop lists the tabs of its order that have something on sale, each item under its overriding tab or its own, and
// puts a row that is not full above the full ones; the season's board has an order of its own.
TEST_F(ShopControllerTest, TheShopListsItsOrderedTabsThatSellAndPutsAPartRowFirst) {
  OpenLobby();
  GameData::Load(R"({"Shop_Base": [
      {"Key": "TabOrder", "Var_1": ["Coins", "Boxes", "Energy", "Diamonds"]},
      {"Key": "TabOrder_Winter21", "Var_1": ["Energy"]},
      {"Key": "TabNameKey_Boxes", "Var_0": "Shop_Button"}, {"Key": "TabNameKey_Energy", "Var_0": "Shop_Button"},
      {"Key": "TabNameKey_Diamonds", "Var_0": "Shop_Button"}],
    "Shop": [
      {"Key": "Small", "TabID": "Boxes", "PurchaseType": "Coins", "Cost": 1},
      {"Key": "Moved", "TabID": "Nowhere", "OverrideTabID": "Energy", "PurchaseType": "Coins", "Cost": 1},
      {"Key": "Lost", "TabID": "Nowhere", "PurchaseType": "Coins", "Cost": 1},
      {"Key": "Gem", "TabID": "Diamonds", "PurchaseType": "Coins", "Cost": 1}],
    "Shop_InApp": [
      {"Key": "Wide_0", "TabID": "Boxes", "PurchaseType": "IA", "InAppKey": "wide_0", "PrefabName": "ShopItemViewExpandBoard"},
      {"Key": "Wide_1", "TabID": "Boxes", "PurchaseType": "IA", "InAppKey": "wide_1", "PrefabName": "ShopItemViewExpandBoard"}]})");
  const auto layout = [](const std::vector<std::string>& arguments) {
    UIViewController::HideView(ViewDB::Shop);
    RunSeconds(1);
    if (arguments.empty()) {
      UIViewController::ShowView(ViewDB::Shop);
    } else {
      UIViewController::ShowView(ViewDB::Shop, arguments[0], arguments[1]);
    }
    RunSeconds(1);
    std::string text;
    for (const auto& [tab, rows] : UIViewController::CheckView<ShopPopup>(ViewDB::Shop)->Tabs()) {
      text += tab + ":";
      for (const ShopRow& row : rows) {
        text += " [";
        for (const auto& entry : row) text += entry ? entry->Key + " " : std::string("- ");
        text += "]";
      }
      text += " ";
    }
    return text;
  };
  const std::string shown = layout({});
  EXPECT_NE(shown.find("Energy: [Moved ] Diamonds: [Gem ] "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Boxes: [Wide_1 ] [Small Wide_0 - - - - ] "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Lost"), std::string::npos) << "its tab is not in the order";
  EXPECT_EQ(shown.find("Coins:"), std::string::npos) << "nothing of that tab is on sale";
  EXPECT_EQ(layout({"Energy", "MissionGameSeason"}), "Energy: [Moved ] ");
  // The moved entry names its tab by its own tab, which has no title.
  EXPECT_THAT(TakeErrors(), testing::Contains("No tab name! Nowhere"));
}

// A free gift of three shows its dot and how many are left, and once taken three times a grey button and the sold-out
// mark; a discount tags the cell as off up to 100 and as more above.
TEST_F(ShopControllerTest, AShopCellTellsWhatIsLeftAndItsDiscount) {
  OpenLobby();
  GameData::Load(R"({"Shop": [{"Key": "Gift", "TabID": "Boxes", "PurchaseType": "Free", "PurchaseCount": 3,
                               "ItemKey": ["Coin"], "ItemCount": [10]}]})");
  const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopItemView"));
  const auto find = [&](const char* path) { return cell->GetTransform().Find(path); };
  const auto text = [&](const char* path) { return find(path)->GetComponent<Text>()->GetText(); };
  const auto shown = [&](const char* path) { return find(path)->GetObject().IsActiveSelf(); };
  for (const int bought : {0, 1, 3}) {
    while (Shop().GetPurchaseCount("Gift") < bought) User().Shop->AddPurchaseCount("Gift");
    cell->SetView(Row("Gift"));
    EXPECT_EQ(text("Left"), bought < 3 ? Format("{0} left", 3 - bought) : "Sold out") << bought;
    EXPECT_EQ(shown("SoldOut"), bought == 3) << bought;
    EXPECT_EQ(cell->IsButtonOn(), bought < 3) << bought;
    EXPECT_EQ(shown("Dot"), bought < 3) << bought;
  }
  for (const auto& [rate, tag, word] : {std::tuple(100, "100%", "off"), std::tuple(150, "+150%", "more")}) {
    BaseShopData row = Row("Gift");
    row.DiscountedRate = rate;
    cell->SetView(row);
    EXPECT_TRUE(shown("Tag"));
    EXPECT_EQ(text("Tag/Rate"), tag);
    EXPECT_EQ(text("Tag/Word"), word);
  }
  cell->SetView(Row("Gift"));
  EXPECT_FALSE(shown("Tag"));
}

// A limited tab whose offer has run and cooled down shows the next offer by its place, the last giving way to the
// first, for the offer's hours and then its pause.
// What is on show leaves out a limit bought up and what waits for a seasonal or periodical event that does not run.
TEST_F(ShopControllerTest, OnShowAreOnlyRowsWhoseLimitAndEventsAllowThem) {
  AddFile("tables/Shop.json", R"([{"Key": "Plain", "TabID": "Boxes"},
    {"Key": "Bought", "TabID": "Boxes", "SaleTypes": ["LimitedPurchase"], "LimitedInfo_PurchaseCount": 1},
    {"Key": "Seasonal", "TabID": "Boxes", "LobbyEventKeyList": ["NoSuchEvent_0"]},
    {"Key": "Botanical", "TabID": "Boxes", "PeriodicalEventKeyList": ["NoSuchPeriodical_0"]}])");
  AddFile("tables/Shop_InApp.json", R"([{"Key": "Run_A", "TabID": "LimitedTime", "Index": 1},
    {"Key": "Run_B", "TabID": "LimitedTime", "Index": 2}])");
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenLobby();
  User().Shop->AddPurchaseCount("Bought");
  const auto shownOf = [](std::string_view tab) {
    std::vector<std::string> shown;
    for (const BaseShopData& data : DataShop::GetAppearedDatas()) {
      if (data.TabID == tab) shown.push_back(data.Key);
    }
    return shown;
  };
  EXPECT_EQ(shownOf("Boxes"), std::vector<std::string>{"Plain"});

  // A limited tab shows its current offer while it runs, and nothing in the pause after it.
  ShopItemRepeatCollection& slot = User().Shop->GetRepeatItems("LimitedTime");
  slot.SetItem("Run_A");
  slot.SetEndTime(DateTime(2027, 1, 5, 10, 0, 0));
  slot.SetCoolTime(DateTime(2027, 1, 5, 22, 0, 0));
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{"Run_A"});
  slot.SetEndTime(DateTime(2027, 1, 3, 10, 0, 0));
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{}) << "cooling down";
  // In the pause it shows its pause offer, unless that is the current one.
  slot.SetCoolTimeItem("Run_B");
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{"Run_B"});
  slot.SetCoolTimeItem("Run_A");
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{});

  // An offer no longer sold is let go: the tab starts again from its first.
  slot.SetItem("Run_Gone");
  slot.SetEndTime(DateTime(2027, 1, 5, 10, 0, 0));
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{});
  EXPECT_FALSE(slot.Item);
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{"Run_A"});
  slot.SetItem("Run_A");
  slot.SetCoolTimeItem("Run_B");
  EXPECT_EQ(shownOf("LimitedTime"), std::vector<std::string>{"Run_A"}) << "the pause offer waits for the pause";
}

TEST_F(ShopControllerTest, ALimitedTabTakesItsNextOfferOnceTheLastHasRunAndCooledDown) {
  for (const auto& [shown, next] :
       {std::pair("LimitedTime_0", "LimitedTime_1"), std::pair("LimitedTime_2", "LimitedTime_0")}) {
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenLobby(R"({"Quest": {"Completed": [1010, 2250]}})");
    ShopItemRepeatCollection& slot = User().Shop->GetRepeatItems("LimitedTime");
    slot.SetItem(shown);
    slot.SetEndTime(DateTime(2027, 1, 3, 10, 0, 0));
    slot.SetCoolTime(DateTime(2027, 1, 3, 22, 0, 0));
    UIViewController::ShowView(ViewDB::Shop);
    RunFrames(3);
    const DateTime opened = Clock::Now();
    ASSERT_TRUE(slot.Item);
    EXPECT_EQ(slot.Item->ShopKey, next) << shown;
    EXPECT_NEAR((slot.End - opened).TotalMinutes(), 1440, 1) << shown;
    EXPECT_NEAR((slot.CoolTime - slot.End).TotalMinutes(), 720, 0.01) << shown;
    UIViewController::HideView(ViewDB::Shop);
    RunSeconds(1);
  }
}

// Opening the shop reports what it was opened on, and closing it the whole seconds it was open.
TEST_F(ShopControllerTest, TheShopReportsWhereItOpenedAndHowLongItWasOpen) {
  OpenLobby();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  const auto reported = [&] {
    std::string found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "VIEW_SHOP_POPUP") found += "popup " + call.Values.At("CATEGORY").ToString() + "; ";
      if (call.Name == "VIEW_SHOP_TIME") found += "time " + call.Values.At("TIME").ToString() + "; ";
    }
    return found;
  };
  reported();
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(12.7);
  // Each item shown of a limited-time tab is reported as a package looked at.
  std::vector<std::string> packages;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name != "VIEW_SHOP_PACKAGE") continue;
    const std::string key = call.Values.At("CATEGORY").ToString();
    EXPECT_TRUE(DataShop::IsLimitedTimeTab(DataShop::GetData(key)->TabID)) << key;
    packages.push_back(key);
  }
  EXPECT_THAT(packages, testing::Contains("BoardExpand_0"));
  UIViewController::HideView(ViewDB::Shop);
  RunSeconds(1);
  EXPECT_EQ(reported(), "popup Lobby; time 12; ");
  UIViewController::ShowView(ViewDB::Shop, std::string("Energy"));
  RunSeconds(1);
  EXPECT_EQ(reported(), "popup Energy; ");
}

// Opened on a tab, the shop comes to rest with that tab at the top; an animated jump to the last tab ends at the end of
// the list, and to the first at its top.
TEST_F(ShopControllerTest, TheShopJumpsToATabAtOnceOrOverTime) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Shop, std::string("Energy"));
  RunSeconds(1);
  const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  ASSERT_TRUE(shop);
  ASSERT_GE(shop->Tabs().size(), 3);
  ASSERT_NE(shop->Tabs().front().first, "Energy");
  ASSERT_NE(shop->Tabs().back().first, "Energy");
  const auto scroll = Get<ScrollView>("Shop/Panel/Body/List/Scroll");
  const float opened = scroll->VerticalPosition();
  EXPECT_LT(opened, 1);
  EXPECT_GT(opened, 0);
  shop->JumpToData(shop->Tabs().back().first, 0.5f);
  RunSeconds(0.25);
  EXPECT_LT(scroll->VerticalPosition(), opened) << "under way";
  EXPECT_GT(scroll->VerticalPosition(), 0) << "under way";
  RunSeconds(0.5);
  EXPECT_EQ(scroll->VerticalPosition(), 0);
  shop->JumpToData(shop->Tabs().front().first, 0.5f);
  RunSeconds(1);
  EXPECT_EQ(scroll->VerticalPosition(), 1);
  shop->JumpToData("Energy", 0);
  EXPECT_FLOAT_EQ(scroll->VerticalPosition(), opened);
  TakeErrors();
}

// The energy tab stands on a pink floor of its own under a pink ribbon; the money tabs have no floor of their own.
// Closing the shop takes the board-expansion hand of its cells away.
TEST_F(ShopControllerTest, TheEnergyTabHasItsOwnLookAndClosingTheShopTakesTheHandAway) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  const auto tab = [](std::string_view key) -> Ref<Transform> {
    for (const Ref<ShopTabView>& view : FindComponents<ShopTabView>()) {
      if (view->GetObject().IsActiveInHierarchy() && view->TabKey() == key) return Ref(&view->GetTransform());
    }
    return nullptr;
  };
  const auto sprite = [](const Ref<Transform>& at, const char* path) {
    return at->Find(path)->GetObject().GetComponent<Image>()->GetSprite().Name();
  };
  const Ref<Transform> energy = tab(DataShop::Energy), gems = tab(DataShop::Diamonds);
  ASSERT_TRUE(energy && gems);
  EXPECT_EQ(sprite(energy, "Header/Title"), "ui/ribbon_pink");
  EXPECT_EQ(sprite(energy, "Header/Timer"), "shop/time_pink");
  EXPECT_TRUE(energy->Find("Bg")->GetObject().IsActiveSelf());
  EXPECT_EQ(sprite(energy, "Bg"), "shop/floor_pink");
  EXPECT_FALSE(gems->Find("Bg")->GetObject().IsActiveSelf());

  std::vector<GuideHand> hands;
  const Disposable heard =
      MessageBroker::Receive<GuideHand>().Subscribe([&](const GuideHand& hand) { hands.push_back(hand); });
  UIViewController::HideView(ViewDB::Shop);
  RunSeconds(1);
  ASSERT_EQ(hands.size(), 1u);
  EXPECT_EQ(std::tuple(hands[0].ShowValue, hands[0].TargetType), std::tuple(false, GuideHandType::Shop_ExpandBoard));
  TakeErrors();
}

// A tab with an end counts down to it in its header, and one without hides the countdown; under a second left reads
// as no seconds.
TEST_F(ShopControllerTest, ATabCountsDownToItsEndOrHidesItsCountdown) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 30));
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  const auto header = [](std::string_view tab) -> Ref<Transform> {
    for (const Ref<ShopTabView>& view : FindComponents<ShopTabView>()) {
      if (view->GetObject().IsActiveInHierarchy() && view->TabKey() == tab)
        return view->GetTransform().Find("Header/Timer");
    }
    return nullptr;
  };
  ASSERT_TRUE(header(DataShop::Energy));
  ASSERT_TRUE(header(DataShop::Diamonds));
  EXPECT_TRUE(header(DataShop::Energy)->GetObject().IsActiveSelf());
  EXPECT_EQ(header(DataShop::Energy)->Find("Label")->GetObject().GetComponent<Text>()->GetText(),
            AppUtils::GetDuration_Min(13 * 60 + 59))
      << "the energy tab renews at midnight";
  EXPECT_FALSE(header(DataShop::Diamonds)->GetObject().IsActiveSelf());

  ShopItemDailyCollection& daily = User().Shop->GetDailyItems(std::string(DataShop::Energy));
  daily.End = AppUtils::GetGameTime().AddSeconds(0.5);
  UIViewController::CheckView<ShopPopup>(ViewDB::Shop)->RefreshActiveCellViews();
  EXPECT_EQ(header(DataShop::Energy)->Find("Label")->GetObject().GetComponent<Text>()->GetText(),
            AppUtils::GetDuration_Sec(0));
  TakeErrors();
}

// The garden's seeds are drawn by groups: each restock brings the next record of each group, the last giving way
// to the first.
TEST_F(ShopControllerTest, TheGardensSeedsTakeTheNextOfTheirGroupAtEachRestock) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  ShopPopup::Open(DataShop::FlowerSeedFlash, ShopFrom::MissionGameFlower);
  RunSeconds(1);
  const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  ASSERT_TRUE(shop);
  ASSERT_TRUE(
      std::ranges::any_of(shop->Tabs(), [](const auto& tab) { return tab.first == DataShop::FlowerSeedFlash; }));
  ShopItemBoardCollection& stock = User().Shop->GetBoard(MergeBoardIdent::FlowerGarden);
  const auto seed = [] {
    const auto stored = User().Shop->GetShopItem(MergeBoardIdent::FlowerGarden, "FlowerSeedFlash_0");
    return stored ? stored->ItemKey : std::string();
  };
  std::vector<std::string> drawn{seed()};
  for (int restock = 0; restock < 3; ++restock) {
    stock.End = AppUtils::GetGameTime().AddSeconds(-1);
    shop->RefreshActiveCellViews();
    drawn.push_back(seed());
  }
  // The first group holds two seed bags.
  EXPECT_THAT(drawn, testing::ElementsAre("zhongzi_xiaodai_01", "zhongzi_xiaodai_02", "zhongzi_xiaodai_01",
                                          "zhongzi_xiaodai_02"));
  TakeErrors();
}

// At the day's end the energy tab starts its rising prices again from their first step, keeps the counts of the
// others, and marks its goods new for that one showing.
TEST_F(ShopControllerTest, TheEnergyTabStartsItsRisingPricesAgainAtMidnightAndMarksItsGoodsNew) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  ASSERT_TRUE(shop);
  const auto marks = [&shop] {
    std::string marks;
    for (const auto& [tab, rows] : shop->Tabs()) {
      if (tab != DataShop::Energy) continue;
      for (const ShopRow& row : rows) {
        for (const auto& entry : row) {
          if (entry) marks += entry->IsNewItem ? 'N' : '-';
        }
      }
    }
    return marks;
  };
  User().Shop->AddPurchaseCount("Energy_0");
  User().Shop->AddPurchaseCount("EnergyBooster_0");
  shop->RefreshActiveCellViews();
  ASSERT_EQ(marks(), "--");
  Clock::Set(DateTime(2027, 1, 5, 0, 0, 30));
  shop->RefreshActiveCellViews();
  EXPECT_EQ(User().Shop->GetPurchaseCount("Energy_0"), 0) << "its price starts again";
  EXPECT_EQ(User().Shop->GetPurchaseCount("EnergyBooster_0"), 1) << "a price that does not rise keeps its count";
  EXPECT_EQ(marks(), "NN");
  EXPECT_EQ(User().Shop->GetDailyItems(std::string(DataShop::Energy)).End, DateTime(2027, 1, 6));
  shop->RefreshActiveCellViews();
  EXPECT_EQ(marks(), "--") << "new for one showing";
  TakeErrors();
}

// A restock costs its jewels, counts, and draws the stall's goods again with fresh allowances, keeping its end; once
// the restocks are used up its button turns to stone and reads none left.
TEST_F(ShopControllerTest, ARestockDrawsTheStallAgainUntilNoneIsLeft) {
  Clock::Set(DateTime(2027, 1, 4, 9, 0, 0));
  OpenGameScene(R"({"IsFirstPlay": 1, "Jewel": 100, "Quest": {"Completed": [1010, 2250]}})");
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  Ref<ShopTabView> stall;
  for (const Ref<ShopTabView>& view : FindComponents<ShopTabView>()) {
    if (view->GetObject().IsActiveInHierarchy() && view->TabKey() == DataShop::FlashSale) stall = view;
  }
  ASSERT_TRUE(stall);
  ShopItemBoardCollection& stock = User().Shop->GetBoard(MergeBoardIdent::Main);
  const DateTime end = stock.End;
  User().Shop->AddPurchaseCount("FlashSale_1");
  ASSERT_EQ(User().Shop->GetShopItem(MergeBoardIdent::Main, "FlashSale_1")->PurchaseCount.Value(), 1);
  const auto restock = [&] {
    stall->GetTransform().Find("Header/Restock")->GetObject().GetComponent<Button>()->Click();
  };
  const auto left = [&](const char* button) {
    return stall->GetTransform()
        .Find(std::string("Header/") + button + "/Count")
        ->GetObject()
        .GetComponent<Text>()
        ->GetText();
  };
  EXPECT_EQ(left("Restock"), "3/3");
  // Its price is in jewels: the jewel and the price show.
  EXPECT_TRUE(stall->GetTransform().Find("Header/Restock/Gem")->GetObject().IsActiveSelf());
  EXPECT_EQ(stall->GetTransform().Find("Header/Restock/Price")->GetObject().GetComponent<Text>()->GetText(), "10");
  restock();
  RunSeconds(1);
  EXPECT_EQ(User().Jewel.Value(), 90);
  EXPECT_EQ(stock.RefreshCount, 1);
  EXPECT_EQ(stock.End, end) << "a restock keeps the stall's end";
  EXPECT_EQ(User().Shop->GetShopItem(MergeBoardIdent::Main, "FlashSale_1")->PurchaseCount.Value(), 0);
  EXPECT_FALSE(User().Shop->GetShopItem(MergeBoardIdent::Main, "FlashSale_1")->ItemKey.empty()) << "drawn again";
  EXPECT_EQ(left("Restock"), "2/3");
  restock();
  RunSeconds(1);
  restock();
  RunSeconds(1);
  EXPECT_EQ(stock.RefreshCount, 3);
  EXPECT_TRUE(stall->GetTransform().Find("Header/Spent")->GetObject().IsActiveSelf());
  EXPECT_FALSE(stall->GetTransform().Find("Header/Restock")->GetObject().IsActiveSelf());
  EXPECT_EQ(left("Spent"), "0/3");
  restock();
  RunSeconds(1);
  EXPECT_EQ(User().Jewel.Value(), 70) << "no restock is left";
  TakeErrors();
}

// A purchase that fails from a cell says why: too few coins, too few jewels, or, from a grey button, sold out.
TEST_F(ShopControllerTest, ACellsFailedPurchaseSaysWhy) {
  struct Case {
    const char* key;
    bool buttonOn;
    const char* toast;
  };
  for (const Case& c : {Case{"Box_0", true, "CoinNotEnough_Tips_01"}, Case{"Box_2", true, "GuildCreateErrorJewel"},
                        Case{"Box_2", false, "StoreTips_Itemsoldout"}}) {
    OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 10, "Jewel": 5, "Quest": {"Completed": [1010, 2250]}})");
    RunSeconds(1);
    const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopItemView"));
    cell->SetView(Row(c.key));
    cell->SetButton(c.buttonOn);
    cell->GetPurchaseButton()->Click();
    RunSeconds(0.5);
    std::string toasted;
    for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
      toasted += text->PlainText();
    }
    EXPECT_EQ(toasted, AppUtils::TermFormat(c.toast)) << c.key << " " << c.buttonOn;
    EXPECT_EQ(Shop().GetPurchaseCount(c.key), 0);
    TakeErrors();
  }
}

// A group that the server hands over replaces the stored one and is where the next step starts from.
TEST_F(ShopControllerTest, AGroupHandedOverReplacesTheStoredOne) {
  OpenLobby(R"({"PurchaseGroupDataLocal": {"maxPurchasedPriceDaily": 6}})");
  GameData::Load(R"({"Shop": [{"Key": "Summer_1", "TabID": "LobbySummerPack", "SaleTypes": ["StepProgress"]}]})");
  ShopController::SetGroup({.MaxPurchasedPriceDaily = 5});
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 5);
  EXPECT_EQ(User().PurchaseGroupDataLocal->maxPurchasedPriceDaily, 5);
  Shop().StartGroupChanged("Summer_1", false);
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 4) << "a step's expiry at step 0 moves 5 to 4";
  TakeErrors();
}

// Only a summer step pack moves the group: by its step when bought, and from the lower groups when a step runs out.
TEST_F(ShopControllerTest, TheStepPacksTableOfGroups) {
  OpenLobby();
  GameData::Load(R"({"Shop": [{"Key": "Summer_1", "TabID": "LobbySummerPack", "SaleTypes": ["StepProgress"]},
    {"Key": "Other", "TabID": "LimitedTime", "SaleTypes": ["StepProgress"]}]})");
  struct Case {
    int group, step;
    bool bought;
    int next;
  };
  const Case cases[] = {{1, 3, true, 7},  {2, 0, true, 7},  {7, 5, true, 8},  {6, 0, true, 5},
                        {6, 1, true, 3},  {6, 2, true, 8},  {6, 3, true, 8},  {6, 4, true, 7},
                        {6, 9, true, 7},  {5, 0, true, 5},  {5, 0, false, 4}, {4, 0, false, 3},
                        {3, 0, false, 8}, {3, 1, false, 3}, {6, 0, false, 6}, {8, 0, true, 8}};
  ShopController::GetCurrentMaxPurchasedPriceDaily();
  for (const Case& c : cases) {
    ShopController::SetCurrentMaxPurchasedPriceDaily(c.group);
    User().Shop->ShopStepProgresses.Clear();
    for (int i = 0; i < c.step; ++i) User().Shop->AddStepProgress("Summer_1");
    ASSERT_EQ(User().Shop->GetStepProgress("Summer_1"), c.step);
    EXPECT_EQ(Shop().GetNextGroup("Summer_1", c.bought), c.next)
        << "group " << c.group << " step " << c.step << (c.bought ? " bought" : " ran out");
    EXPECT_EQ(Shop().GetNextGroup("Other", c.bought), c.group) << "another tab's step pack";
  }
}

// The offers that end with a seasonal event, in the order they appeared; only the summer shows its packs as banners.
TEST_F(ShopControllerTest, ASeasonsOffersAndTheSummersBanners) {
  OpenLobby();
  GameData::Load(R"({"Shop": [{"Key": "Fountain", "TabID": "LobbySummerPack_Fountain"},
      {"Key": "Sunhat", "TabID": "LimitedTime"}, {"Key": "Sleigh", "TabID": "LobbySummerPack"}],
    "Shop_Advanced": [{"Key": "Fountain", "ShopKey": "Fountain", "LobbyEventEnd": "Summer_0"},
      {"Key": "Sunhat", "ShopKey": "Sunhat", "LobbyEventEnd": "Summer_0"},
      {"Key": "Sleigh", "ShopKey": "Sleigh", "LobbyEventEnd": "Christmas_0"}]})");
  for (const char* key : {"Sleigh", "Sunhat", "Fountain"})
    User().Shop->SetAdvancedExpiredDate(key, Clock::Now().AddDays(1), 0);
  EXPECT_THAT(Shop().GetCurrentSeasonalPackageKeys(LobbyEvent::Summer_0), testing::ElementsAre("Sunhat", "Fountain"));
  EXPECT_THAT(Shop().GetCurrentSeasonalBannerKeys(LobbyEvent::Summer_0), testing::ElementsAre("Fountain"));
  EXPECT_THAT(Shop().GetCurrentSeasonalPackageKeys(LobbyEvent::Christmas_0), testing::ElementsAre("Sleigh"));
  EXPECT_THAT(Shop().GetCurrentSeasonalBannerKeys(LobbyEvent::Christmas_0), testing::IsEmpty())
      << "even a pack of a summer tab";
}

TEST_F(ShopControllerTest, ANewPlayerIsPlacedInAGroupAtOnce) {
  OpenLobby(R"({"Shop": {"IsPayUser": true}})");
  EXPECT_EQ(ShopController::GetCurrentMaxPurchasedPriceDaily(), 8);
  EXPECT_EQ(User().PurchaseGroupDataLocal->maxPurchasedPriceDaily, 8);
}

}  // namespace

namespace {

// Each seasonal pass is reported under the run of its event, whose start the report counts from; the winter pass
// belongs to Christmas.
TEST_F(ShopControllerTest, ABoughtSeasonalPassIsReportedUnderItsEventsRun) {
  Clock::Set(DateTime(2027, 12, 1, 10, 0, 0));
  OpenLobby();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  for (const auto& [shopKey, kind] : {std::pair{"WinterSeasonPass_0", LobbyEvent::Christmas_0},
                                      {"SpringSeasonPass_0", LobbyEvent::Spring_0},
                                      {"EasterSeasonPass_0", LobbyEvent::Easter_0}}) {
    const std::string eventKey = LobbyEventController::KeyOf(kind);
    ASSERT_TRUE(LobbyEventController::GetRow(eventKey)) << shopKey;
    User().LobbyEventLocal->TryAddLobbyEventData(eventKey)->EventStartTime = Clock::Now().AddHours(-30);
    analytics.Calls.clear();
    Shop().PurchasedMsg_Force(shopKey);
    const auto sent = std::ranges::find(analytics.Calls, std::string("SEASON_PASS_PURCHASED"), &AnalyticsCall::Name);
    ASSERT_NE(sent, analytics.Calls.end()) << shopKey;
    EXPECT_EQ(sent->Values.At("CATEGORY").ToString(), shopKey);
    EXPECT_EQ(sent->Values.At("EVENT_KEY").ToString(), eventKey);
    EXPECT_EQ(sent->Values.At("EVENT_TIME").ToString(), "30") << shopKey;
  }
}

// An in-app offer that shows is kept with its window, from now to its end; coin and gem packs are not offers.
TEST_F(ShopControllerTest, AShownInAppOfferIsKeptWithItsWindowButNotACoinOrGemPack) {
  OpenLobby();
  GameData::Load(R"({"Shop_InApp": [
    {"Key": "StarterPack_0", "TabID": "Boxes", "InAppKey": "cook_starter", "ProductType": "Consumable"},
    {"Key": "Coins_0", "TabID": "Boxes", "InAppKey": "cook_coins", "ProductType": "Consumable"},
    {"Key": "Diamonds_0", "TabID": "Boxes", "InAppKey": "cook_gems", "ProductType": "Consumable"}]})");
  const auto& offers = User().EventDataLocal->ActivityEventData.EventActivityEventDic;
  for (const char* key : {"StarterPack_0", "Coins_0", "Diamonds_0"}) {
    BaseShopData row = Row(key);
    row.PurchaseType = PurchaseType::InApp;
    Shop().SetAnalyticsInfo(row);
  }
  ASSERT_EQ(offers.size(), 1u);
  const auto& kept = offers.at("StarterPack_0");
  EXPECT_EQ(kept.endTime, User().Shop->GetEndTime("StarterPack_0"));
  EXPECT_LE(kept.startTime, Clock::UtcNow());
  EXPECT_GT(kept.startTime, DateTime::MinValue());

  // A row that the shop does not list has no window of its own: it is kept as already over.
  BaseShopData gone = Row("StarterPack_0");
  gone.Key = "GonePack_0";
  gone.PurchaseType = PurchaseType::InApp;
  Shop().SetAnalyticsInfo(gone);
  EXPECT_EQ(offers.at("GonePack_0").startTime, DateTime::MinValue());
  EXPECT_LE(offers.at("GonePack_0").endTime, Clock::UtcNow());
}

// Buying the island opens its quest, and only once however often the purchase is told.
TEST_F(ShopControllerTest, BuyingTheIslandOpensItsQuest) {
  OpenLobby();
  GameData::Load(R"({"Shop_InApp": [
    {"Key": "AreaMysteryIsland_0", "TabID": "Boxes", "InAppKey": "cook_island", "ProductType": "NonConsumable"}],
    "Quest": [{"Key": "22000", "Id": 22000, "AreaGroupKey": "Island"}]})");
  ASSERT_FALSE(User().Quest->Opened.Contains(22000));
  Shop().PurchasedMsg_Force("AreaMysteryIsland_0");
  Shop().PurchasedMsg_Force("AreaMysteryIsland_0");
  RunFrames(2);
  EXPECT_EQ(std::ranges::count(User().Quest->Opened, 22000), 1);
}

TEST_F(ShopControllerTest, ARestoreGrantsALastingProductOnceAndTheBoosterAgain) {
  OpenLobby();
  GameData::Load(R"({"Shop_InApp": [
    {"Key": "BoardExpand_0", "TabID": "Boxes", "InAppKey": "cook_expand", "ProductType": "NonConsumable"},
    {"Key": "EnergyBooster_0", "TabID": "Boxes", "InAppKey": "cook_booster", "ProductType": "Consumable",
     "SaleTypes": ["LimitedPurchase"], "LimitedInfo_Cooltime": 24},
    {"Key": "AreaMysteryIsland_0", "TabID": "Boxes", "InAppKey": "cook_island", "ProductType": "NonConsumable"},
    {"Key": "EventBoardExpand_0", "TabID": "Boxes", "InAppKey": "cook_event_expand", "ProductType": "NonConsumable"},
    {"Key": "WinterSeasonPass_0", "TabID": "Boxes", "InAppKey": "cook_winter", "ProductType": "NonConsumable"}]})");
  User().Restore("expand", {}).Forget();
  User().Restore("expand", {}).Forget();
  RunFrames(2);
  EXPECT_EQ(Shop().GetPurchaseCount("BoardExpand_0"), 1);
  User().Restore("unknown", {}).Forget();
  User().Restore("event_expand", {}).Forget();
  RunFrames(2);
  EXPECT_EQ(Shop().GetPurchaseCount("EventBoardExpand_0"), 1);
  // A bought season pass is the player's again.
  ASSERT_FALSE(User().SeasonPass->IsVip.Value());
  User().Restore("winter", {}).Forget();
  RunFrames(2);
  EXPECT_TRUE(User().SeasonPass->IsVip.Value());

  // A bought island whose quest was lost opens that quest, once.
  User().Shop->AddPurchaseCount("AreaMysteryIsland_0");
  User().Restore("island", {}).Forget();
  User().Restore("island", {}).Forget();
  RunFrames(1);
  EXPECT_EQ(std::ranges::count(User().Quest->Opened, 22000), 1);
  EXPECT_EQ(Shop().GetPurchaseCount("AreaMysteryIsland_0"), 1);

  User().Shop->AddPurchaseCount("EnergyBooster_0");
  User().Restore("booster", {}).Forget();
  RunFrames(1);
  EXPECT_EQ(Shop().GetPurchaseCount("EnergyBooster_0"), 1);
  EXPECT_FALSE(User().Shop->CheckEnergyBooster()) << "a restored booster is a week old";
}

}  // namespace

namespace {

TEST_F(ShopControllerTest, TheItemsUnderWhatTheOpenQuestsNeedAreEveryLowerStepOfTheirChains) {
  OpenLobby();
  GameData::Load(R"({"Item": [
    {"Key": "31", "Type": 30, "Level": 1, "Name": "Gold_01", "Merge": "Gold_02"},
    {"Key": "41", "Type": 40, "Level": 1, "Name": "Jewel_01", "Merge": "Jewel_02"},
    {"Key": "32", "Type": 30, "Level": 2, "Name": "Gold_02", "Merge": "Gold_03"},
    {"Key": "33", "Type": 30, "Level": 3, "Name": "Gold_03", "Merge": "Gold_04"},
    {"Key": "34", "Type": 30, "Level": 4, "Name": "Gold_04"}],
    "Quest": [
    {"Key": "9001", "Id": 9001, "NeedItem": ["Star", "Gold_03"], "NeedItemCount": [1, 2]},
    {"Key": "9002", "Id": 9002, "NeedItem": ["Star", "Gold_03", "Coin"], "NeedItemCount": [1, 1, 50]}]})");
  User().Quest->Opened.Clear();
  User().Quest->Opened.Add(9001);
  User().Quest->Opened.Add(9002);
  const auto needs = QuestController::Instance()->GetQuestNeedList();
  ASSERT_EQ(needs.size(), 1u) << "stars and coins are no items";
  EXPECT_EQ(needs.begin()->second, 3);
  EXPECT_EQ(DataShop::GetQuestNeedSubItems(), (std::vector<std::string>{"Gold_02", "Gold_01"}));
}

}  // namespace

namespace {

// With the kitchens' state alive, a purchase with gems passes through its save too (the reward may hold their part).
class ShopWithKitchensTest : public CookingTest {};

TEST_F(ShopWithKitchensTest, GemsSpentReachTheDeviceOnlyWithWhatTheyBought) {
  StartCooking(R"({"Jewel": 150})");
  const int energy = User().Energy.Value();
  const std::vector<std::string> states =
      KillStates([] { ShopController::Instance()->PurchasedMsg_Force("Energy_0"); });
  std::vector<std::string> read;
  for (const std::string& state : states) {
    RestartFrom(state);
    read.push_back(Format("{0} gems {1} energy", User().Jewel.Value(), User().Energy.Value()));
  }
  EXPECT_EQ(read.back(), Format("50 gems {0} energy", energy + 100));
  for (size_t k = 0; k + 1 < read.size(); ++k) EXPECT_EQ(read[k], read.front()) << "after write " << k;
}

// Each advert reward pays its own way: the map's own advert's coins are told as an advert's, any other as bought; a
// life comes back one at a time, whatever the count; cooking gold goes to the furthest town.
TEST_F(ShopWithKitchensTest, EachAdvertRewardPaysItsOwnWay) {
  StartCooking(R"({"Gold": 0})");
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  ShopController& shop = *ShopController::Instance();
  std::string sounds;
  const ListenerToken heard = Audio::Started().Add([&sounds](std::string_view id) { sounds += std::string(id) + ";"; });
  const auto earnedAs = [&analytics] {
    std::string kinds;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {}))
      if (call.Name == "COIN_EARNED") kinds += call.Values.At("REWARD_TYPE").ToString() + ";";
    return kinds;
  };
  shop.JustProvideAdItems(BaseShopData{.Key = "AdsInteraction_0", .ItemKey = {"Coin"}, .ItemCount = {10}});
  EXPECT_EQ(earnedAs(), "LobbyAds;");
  shop.JustProvideAdItems(BaseShopData{.Key = "AdsOther_0", .ItemKey = {"Coin"}, .ItemCount = {5}});
  EXPECT_EQ(earnedAs(), "Purchased with Money;");
  EXPECT_EQ(User().Gold.Value(), 15);

  auto& lives = *Controller_Lives::Instance();
  lives.DropLive();
  lives.DropLive();
  const int short2 = lives.Lives();
  shop.JustProvideAdItems(BaseShopData{.Key = "AdsInteraction_0", .ItemKey = {"CookEnergy"}, .ItemCount = {5}});
  EXPECT_EQ(lives.Lives(), short2 + 1);

  const std::string city = Controller_Progress::Instance()->MaxCityName();
  const int gold = Controller_Balance::Instance()->GetGold(city);
  shop.JustProvideAdItems(BaseShopData{.Key = "AdsInteraction_0", .ItemKey = {"CookCityGold"}, .ItemCount = {40}});
  EXPECT_EQ(Controller_Balance::Instance()->GetGold(city), gold + 40);
  EXPECT_NE(sounds.find(EnumName(SFX::xu_qingqiao_yingbi)), std::string::npos) << "the coins ring";
  EXPECT_NE(sounds.find(EnumName(SFX::xu_qingqiao_huoli)), std::string::npos) << "the life chimes";
  Audio::Started().Remove(heard);

  // A bought row's cooking part is told with the shop's place.
  analytics.Calls.clear();
  shop.ProvideItems(BaseShopData{.Key = "Gift_0", .ItemKey = {"CookCityGold"}, .ItemCount = {7}});
  EXPECT_NE(analytics.Take().find("change_reason=Shop_Gift_0"), std::string::npos);
}

// With the kitchens' lives full a life is no advert reward to draw; one short, it is drawn too.
TEST_F(ShopWithKitchensTest, AnAdvertDrawsALifeOnlyWhileOneIsMissing) {
  StartCooking();
  auto& lives = *Controller_Lives::Instance();
  ASSERT_EQ(lives.Lives(), Controller_Lives::MaxLives());
  const BaseShopData row{.Key = "AdsInteraction_0", .ItemKey = {"Coin", "CookEnergy"}, .ItemCount = {10, 1}};
  for (int k = 0; k < 20; ++k) EXPECT_EQ(ShopController::Instance()->JustProvideAdItems(row).first, "Coin");
  lives.DropLive();
  std::set<std::string> drawn;
  for (int k = 0; k < 40 && drawn.size() < 2; ++k) {
    drawn.insert(ShopController::Instance()->JustProvideAdItems(row).first);
    lives.DropLive();
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"Coin", "CookEnergy"}));
}

}  // namespace
