/*
 * Feeds small tables to the shop's lookups and finished entries to its cells, then checks what
 * comes back. The lookup tests put JSON rows in with GameData::Load and read them through
 * DataShop, ShopInAppData or the rows themselves; the view tests instantiate a cell, pass it a
 * BaseShopData through SetView and read texts, sprites and active flags by child path. The tables
 * and the Clock are shared global state, so a lookup answers from the latest Load and has to come
 * after it. A test without a Load depends on the tables its fixture leaves in place.
 */
#include <set>
#include <string>

#include "base/exception.h"
#include "economy/game_data.h"
#include "ids/merge_board_ident.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/shop/base_shop_data.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/views/shop_item_view.h"
#include "support/engine_test.h"

namespace {

using ShopDataTest = EngineTest;

// StarterPack_1 stands before Pack_1 and ends with the same text, so a search that took the first
// row with a matching ending would answer "Pack_1" with the wrong pack. The exact key has to be
// tried over the whole table before endings are.
TEST_F(ShopDataTest, AnInAppLookUpPrefersTheExactKeyToOneThatEndsWithIt) {
  GameData::Load(R"({"Shop_InApp": [
    {"Key": "StarterPack_1", "InAppKey": "vb_starter_pack_1", "InAppUSD": 4.99, "ProductType": "Consumable"},
    {"Key": "Pack_1", "InAppKey": "pack_1", "InAppUSD": 0.99, "ProductType": "Consumable"},
    {"Key": "Week", "InAppKey": "vb_week", "InAppUSD": 2.99, "ProductType": "Subscription"},
    {"Key": "Tip", "InAppKey": "vb_tip", "InAppUSD": 1.25, "ProductType": "NonConsumable"},
    {"Key": "Odd", "InAppKey": "vb_odd", "InAppUSD": 1, "ProductType": "Gift"}]})");
  EXPECT_EQ(ShopInAppData::GetData("Pack_1")->Key, "Pack_1");
  // The product ids follow the same two steps: "pack_1" is an exact id of the second row and also
  // the ending of "vb_starter_pack_1" in the first.
  EXPECT_EQ(ShopInAppData::GetDataByProductId("pack_1")->Key, "Pack_1");
  // Without an exact match the first row that ends with the text still answers.
  EXPECT_EQ(ShopInAppData::GetData("ack_1")->Key, "StarterPack_1");
  EXPECT_EQ(ShopInAppData::GetDataByProductId("starter_pack_1")->Key, "StarterPack_1");
  // DataShop's look-up of the same name takes no endings: the text that found a row through
  // ShopInAppData a line above gives null here, so the two are not interchangeable.
  EXPECT_EQ(DataShop::GetDataByProductId("starter_pack_1"), nullptr);

  // 4.99 goes up to 5 and 0.99 to 1, which makes 6. The subscription adds nothing, or its 2.99
  // would bring the sum to 9, and an empty or unknown id is passed over without an error.
  EXPECT_EQ(ShopInAppData::TotalUSD_Ceil({"vb_starter_pack_1", "pack_1", "vb_week", "", "unknown"}), 6);
  EXPECT_EQ(ShopInAppData::TotalUSD_Ceil({"vb_tip"}), 2) << "each product is rounded up, not to the nearest";
  // An id that no row has is skipped, but a row whose ProductType is none of the kinds used above
  // throws, even though its price is a plain 1.
  EXPECT_THROW(ShopInAppData::TotalUSD_Ceil({"vb_odd"}), ArgumentException);
  // A product listed twice is paid twice: 0.99 + 0.99 = 1.98, with no rounding up in this total.
  EXPECT_FLOAT_EQ(ShopInAppData::TotalUSD({"pack_1", "pack_1"}), 1.98f);
  ASSERT_EQ(ShopInAppData::GetSubsribeDatas().size(), 1);
  EXPECT_EQ(DataShop::InappKeyToKey("pack_1"), "Pack_1");
  // A product id that nothing sells gives the text "Error" and not an empty string, so a caller
  // has to compare with that word to notice the miss.
  EXPECT_EQ(DataShop::InappKeyToKey("nothing"), "Error");
}

// The packs of one tab are compared by amount for each dollar. Pouch gives 450 / 4.99, about 90,
// and Vault 11000 / 99.99, about 110. Box names a Tier in place of a dollar price, so its price
// has to be worked out from that before it can be compared; Vault wins as long as Box comes out
// above roughly 8.64 dollars.
TEST_F(ShopDataTest, BestValueIsThePackOfItsTabThatGivesTheMostForADollar) {
  GameData::Load(R"({"Shop_InApp": [
    {"Key": "Pouch", "TabID": "Diamonds", "InAppKey": "p", "InAppUSD": 4.99, "ItemKey": ["Diamond"], "ItemCount": [450]},
    {"Key": "Box", "TabID": "Diamonds", "InAppKey": "b", "Tier": 10, "ItemKey": ["Diamond"], "ItemCount": [950]},
    {"Key": "Vault", "TabID": "Diamonds", "InAppKey": "v", "InAppUSD": 99.99, "ItemKey": ["Diamond"], "ItemCount": [11000]},
    {"Key": "Tea", "TabID": "Bundles", "InAppKey": "t", "InAppUSD": 2.99, "ItemKey": ["Energy"], "ItemCount": [300]},
    {"Key": "Mixed", "TabID": "Bundles", "InAppKey": "m", "InAppUSD": 0.99, "ItemKey": ["Coin", "Energy"], "ItemCount": [1, 1]}]})");
  // The record is dereferenced at once, so this helper may be called just with keys that the
  // tables above hold.
  const auto best = [](std::string_view key) { return ShopInAppItemView::IsBestValue(*DataShop::GetData(key)); };
  EXPECT_TRUE(best("Vault"));
  EXPECT_FALSE(best("Box") || best("Pouch"));
  // A tab of mixed goods compares nothing.
  EXPECT_FALSE(best("Tea") || best("Mixed"));
}

// A to C and Bad are rows of Shop, D and E of Shop_InApp. The two tables share one record type but
// differ in some defaults, which is why the same PrefabName is tried in both.
TEST_F(ShopDataTest, RecordsParseTheirRulesSizesAndDates) {
  GameData::Load(R"({"Shop": [
    {"Key": "A", "PurchaseType": "Coin", "StartDate": [20270101, 20270301], "EndDate": [20270105]},
    {"Key": "B", "PurchaseType": "Diamonds", "PrefabName": "ShopLimitedTimeItemView", "SaleTypes": ["IncreaseCost", "FlashSale"]},
    {"Key": "C", "PrefabName": "Other"},
    {"Key": "Bad", "SaleTypes": ["None"]}],
    "Shop_InApp": [
    {"Key": "D", "PrefabName": "Other", "PurchaseType": "IA", "StartDate": []},
    {"Key": "E", "PrefabName": "ShopItemView2", "LobbyEventShopOpened": ["Summer_0", "First", "3"]}]})");
  const auto a = DataShop::GetData("A");
  // The text "Coin" is no purchase type of its own and reads as None, while "Diamonds" in row B
  // reads as Diamond in spite of the plural.
  EXPECT_EQ(a->PurchaseType, PurchaseType::None);
  EXPECT_EQ(a->PrefabName, "ShopItemView");
  // Starts and ends are paired by position, and a start without a partner is dropped: two starts
  // and one end leave one window.
  ASSERT_EQ(a->StartDateParse->size(), 1);
  EXPECT_EQ(a->StartDateParse->front(), DateTime(2027, 1, 1));
  // An end date covers its whole day, so 20270105 becomes the last second of 5 January and not its
  // midnight.
  EXPECT_EQ(a->EndDateParse->front(), DateTime(2027, 1, 5, 23, 59, 59));
  // One second either side of the window as well as both of its bounds: the first and the last
  // second belong to it, and the midnight after the end does not.
  const std::pair<DateTime, bool> moments[] = {{DateTime(2026, 12, 31, 23, 59, 59), false},
                                               {DateTime(2027, 1, 1), true},
                                               {DateTime(2027, 1, 5, 23, 59, 59), true},
                                               {DateTime(2027, 1, 6), false}};
  for (const auto& [now, isInside] : moments) {
    // Availability is worked out from the Clock at the moment of the call, so the same record can
    // be asked again after each change of time.
    Clock::Set(now);
    EXPECT_EQ(a->IsAvailableDate(), isInside) << now.ToString();
  }

  const auto b = DataShop::GetData("B");
  EXPECT_EQ(b->PurchaseType, PurchaseType::Diamond);
  EXPECT_EQ(b->SaleTypes, (std::vector{SaleType::IncreaseCost, SaleType::FlashSale}));
  // The size follows from the prefab: 3 for the limited-time cell, 1 for a prefab that has no size
  // of its own in the Shop table. Row D below has the same unknown prefab in Shop_InApp and gets
  // 0.
  EXPECT_EQ(b->ShopItemSize, 3);
  EXPECT_EQ(DataShop::GetData("C")->ShopItemSize, 1);
  // Load accepted this row; its bad sale type is found when the record is asked for. "None" is a
  // value of the enum, yet it is refused as an entry of the list.
  EXPECT_THROW(DataShop::GetData("Bad"), InvalidOperationException);

  const auto d = DataShop::GetData("D");
  EXPECT_EQ(d->ShopItemSize, 0);
  EXPECT_EQ(d->PurchaseType, PurchaseType::InApp);
  // An empty list of start dates means no window at all, and such an entry is available at any
  // time.
  EXPECT_TRUE(d->IsAvailableDate());
  const auto e = DataShop::GetData("E");
  EXPECT_EQ(e->ShopItemSize, 1);
  // The third part of the list is the count, read from text into the number 3. A text that is no
  // number is refused, as the next test shows with "three".
  EXPECT_EQ(e->LobbyEventShopOpenedPurchasedCount, 3);
  // A key that neither table has gives an empty result and does not throw, unlike a row that
  // exists but cannot be read.
  EXPECT_FALSE(DataShop::GetData("F"));
}

// An advanced offer's condition rows and the offer itself read their dates as whole days, and only a row with both a
// start and an end has dates at all; a count of the event shop that is no number is an error of the tables.
TEST_F(ShopDataTest, AdvancedRowsReadTheirDatesAsWholeDaysAndABadEventShopCountIsRefused) {
  // Offer_3 has a month 13 and Late a count in words, yet both pass Load, which stands outside the
  // throw checks. Their errors come out when the value is read.
  GameData::Load(R"({"Shop_AdvancedCondition": [
      {"Key": "Offer_1", "ShopKey": "Offer", "StartDate": 20270301, "EndDate": 20270305},
      {"Key": "Offer_2", "ShopKey": "Offer", "StartDate": 20270301},
      {"Key": "Offer_3", "ShopKey": "Offer", "StartDate": 20271301, "EndDate": 20271302}],
    "Shop_Advanced": [{"Key": "Offer", "ShopKey": "Offer", "EndDate": 20270310}],
    "Shop_InApp": [{"Key": "Late", "LobbyEventShopOpened": ["Summer_0", "First", "three"]}]})");
  using GameData::Shop_AdvancedConditionData;
  const auto* dated = GameData::Find<Shop_AdvancedConditionData>("Offer_1");
  ASSERT_TRUE(dated);
  EXPECT_TRUE(dated->HasDate());
  EXPECT_EQ(dated->GetStartDate(), DateTime(2027, 3, 1));
  EXPECT_EQ(dated->GetEndDate(), DateTime(2027, 3, 5, 23, 59, 59));
  EXPECT_FALSE(GameData::Find<Shop_AdvancedConditionData>("Offer_2")->HasDate()) << "a start alone is no window";
  EXPECT_THROW(GameData::Find<Shop_AdvancedConditionData>("Offer_3")->GetStartDate(), FormatException);
  // The offer row has an end and no start, and its end can still be read by itself; it too runs to
  // the last second of its day.
  EXPECT_EQ(GameData::Find<GameData::Shop_AdvancedData>("Offer")->GetEndDate(), DateTime(2027, 3, 10, 23, 59, 59));
  EXPECT_THROW(DataShop::GetData("Late"), FormatException);
}

// Rows a, b and c form group 2 of tab T in that order, and d belongs to no group. Row a has a
// price in both currencies, b in jewels alone and c in coins alone, so the item that comes back
// also tells which price was taken.
TEST_F(ShopDataTest, FlashSaleRollsKeepSlotsApartAndHoldJewelsBackUntilACoinPrice) {
  GameData::Load(R"({"FlashSale": [
    {"Key": "a", "TabID": "T", "ItemKey": "a", "CoinCost": 500, "DiamondCost": 20, "GroupIndex": 2},
    {"Key": "b", "TabID": "T", "ItemKey": "b", "DiamondCost": 30, "GroupIndex": 2},
    {"Key": "c", "TabID": "T", "ItemKey": "c", "CoinCost": 10, "GroupIndex": 2, "AppearStartLevel": 50},
    {"Key": "d", "TabID": "T", "ItemKey": "d", "CoinCost": 10, "AppearStartLevel": 5, "AppearMaxLevel": 9}]})");
  // The rolls are random, so each expectation is tried several times; one lucky draw would prove
  // little.
  for (int i = 0; i < 20; ++i) {
    // With nothing placed yet no slot has a coin price, so row a, which could cost 20 jewels, has
    // to come out at 500 coins.
    const auto first = DataShop::GetNextGroupItemKey("T", "", 2, {});
    EXPECT_EQ(first->ItemKey, "a");
    EXPECT_EQ(first->Currency, Currencies::Coin);
    EXPECT_EQ(first->Price, 500);
    // The second argument lists what the other slots already show. With a and c taken and d
    // outside the player's level, b is the one candidate left, and it is priced in jewels because
    // it has no coin price.
    const auto random = DataShop::GetRandomItemKey("T", {{"a", Currencies::Coin}, {"c", Currencies::Coin}});
    EXPECT_EQ(random->ItemKey, "b");
    EXPECT_EQ(random->Price, 30);
  }
  // The group is walked in table order from the previous key: a leads to b, and c, the last, leads
  // back to a. A previous key that is no longer in the group starts again from the first row.
  EXPECT_EQ(DataShop::GetNextGroupItemKey("T", "a", 2, {})->ItemKey, "b");
  EXPECT_EQ(DataShop::GetNextGroupItemKey("T", "c", 2, {})->ItemKey, "a");
  EXPECT_EQ(DataShop::GetNextGroupItemKey("T", "gone", 2, {})->ItemKey, "a");
  // With every candidate placed, a slot repeats one rather than stay empty.
  EXPECT_TRUE(
      DataShop::GetRandomItemKey("T", {{"a", Currencies::Coin}, {"b", Currencies::Diamond}, {"c", Currencies::Coin}}));
  // Repeating a placed item needs a candidate to repeat; a tab without rows gives an empty result.
  EXPECT_FALSE(DataShop::GetRandomItemKey("Other", {}));
  // A row without a top level is offered from any level; one whose window the player is below never is.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(DataShop::GetRandomItemKey("T", {{"a", Currencies::Coin}, {"b", Currencies::Diamond}})->ItemKey, "c");
  }

  // After a coin price, one priced both ways takes either; one priced neither way is left at its jewels.
  std::set<Currencies> seen;
  // The placed coin price frees row a to take either currency. The set collects what 200 rolls
  // gave; at even odds, the chance that one currency is missing from it is about one in 2 to the
  // power of 199.
  for (int i = 0; i < 200; ++i)
    seen.insert(DataShop::GetNextGroupItemKey("T", "", 2, {{"x", Currencies::Coin}})->Currency);
  EXPECT_EQ(seen, (std::set{Currencies::Coin, Currencies::Diamond}));
  GameData::Load(R"({"FlashSale": [{"Key": "free", "TabID": "U", "ItemKey": "free", "DiamondCost": -1}]})");
  const auto free = DataShop::GetRandomItemKey("U", {});
  // The price of -1 is passed on as it stands, so a caller can receive a roll whose price is below
  // zero.
  EXPECT_EQ(std::pair(free->Currency, free->Price), std::pair(Currencies::Diamond, -1));
}

// A general event sale has no tab of its own to open. ApplyTabOpenCondition changes the list in
// place: it moves such entries to the tab of an event's sale if the list holds one, and removes
// them if not.
TEST_F(ShopDataTest, EventSalesJoinTheRunningEventsTabOrVanish) {
  GameData::Load(R"({"Shop": [
    {"Key": "General", "TabID": "EventSale"}, {"Key": "Special", "TabID": "EventSpecialSale"},
    {"Key": "Plain", "TabID": "Boxes"}, {"Key": "Local", "TabID": "Boxes", "LocalEvents": ["Lemon"]}]})");
  auto list = DataShop::GetAllDatas();
  // No entry sits on an event's sale tab, so General and Special both go. Local goes too, because
  // it names an event that does not run, and Plain is left.
  DataShop::ApplyTabOpenCondition(list);
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].Key, "Plain");

  list = DataShop::GetAllDatas();
  // This entry brings an event's tab into the list. General then takes over that tab's id and
  // Special stays under its own, while Local is still left out, which makes four.
  list.push_back(BaseShopData{.Key = "Lemon", .TabID = "EventSale_CityMan"});
  DataShop::ApplyTabOpenCondition(list);
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list[0].TabID, "EventSale_CityMan");
  EXPECT_EQ(list[1].TabID, "EventSpecialSale");
}

TEST_F(ShopDataTest, ALocalEventsTabIsClosedWhileItsEventDoesNotRunAndItsBoardComesFromTheEventsRow) {
  // The LocalEvent rows tie two of the tabs to events. Seed and Plain have no such row, so no
  // event can close them.
  GameData::Load(R"({"Shop": [
    {"Key": "Lemonade", "TabID": "EventSale_Lemon"}, {"Key": "General", "TabID": "EventSale"},
    {"Key": "Fort", "TabID": "FortressLimitedTime"}, {"Key": "Seed", "TabID": "FlowerSeedFlash"},
    {"Key": "Plain", "TabID": "Boxes"}],
    "LocalEvent": [{"Key": "Lemon", "ShopTabKey": "EventSale_Lemon", "OpenedLevel": 1},
                   {"Key": "Fortress", "ShopTabKey": "FortressLimitedTime"}]})");
  auto list = DataShop::GetAllDatas();
  DataShop::ApplyTabOpenCondition(list);
  // No local event runs: both of their tabs close, and with the lemon's sale gone the general sale has no tab to join.
  std::vector<std::string> keys;
  for (const auto& data : list) keys.push_back(data.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Seed", "Plain"}));

  EXPECT_EQ(DataShop::GetBoardType("EventSale_Lemon"), MergeBoardIdent::LemonTree);
  EXPECT_EQ(DataShop::GetBoardType("FortressLimitedTime"), MergeBoardIdent::Fortress);
  // No LocalEvent row names this tab or the next one, and Winter21Flash appears in no loaded row
  // at all, so these boards are known from the tab's name.
  EXPECT_EQ(DataShop::GetBoardType("FlowerSeedFlash"), MergeBoardIdent::FlowerGarden);
  EXPECT_EQ(DataShop::GetBoardType("Winter21Flash"), MergeBoardIdent::Season);
  EXPECT_EQ(DataShop::GetBoardType("EventSale_CityMan"), MergeBoardIdent::Main) << "no row names it";
  // The way back from a board to its tab goes through the event rows. It is not a full inverse: a
  // tab that falls back to Main is not found again by asking for Main.
  EXPECT_EQ(DataShop::GetBoardID(MergeBoardIdent::LemonTree), "EventSale_Lemon");
  EXPECT_EQ(DataShop::GetBoardID(MergeBoardIdent::CityMan), std::nullopt) << "no event of that board";
  EXPECT_EQ(DataShop::GetBoardID(MergeBoardIdent::Main), std::nullopt);
  // Each event board's limited-time tab keeps a sequence of its own, as the main board's does.
  for (const char* tab : {"LimitedTime", "LimitedTimeSpecial", "FlowerLimitedTime", "CityManLimitedTime",
                          "Winter21LimitedTime", "FortressLimitedTime"})
    EXPECT_TRUE(DataShop::IsLimitedTimeTab(tab)) << tab;
  EXPECT_FALSE(DataShop::IsLimitedTimeTab("FlashSale"));
}

// One key may stand in both tables, and one product may be sold under several keys. Both cases
// need a fixed winner, or an entry could change with the order of the search.
TEST_F(ShopDataTest, AKeyOfBothTablesIsTheShopsAndAProductMapsToTheFirstKeyThatSellsIt) {
  GameData::Load(R"({"Shop": [{"Key": "Both", "Cost": 5}],
    "Shop_InApp": [{"Key": "Both", "InAppKey": "vb_both"},
                   {"Key": "CityA", "InAppKey": "sh_cityman_pack_1", "LocalEvents": ["CityMan_1"]},
                   {"Key": "CityB", "InAppKey": "sh_cityman_pack_1", "LocalEvents": ["CityMan_2"]}]})");
  const auto both = DataShop::GetData("Both");
  ASSERT_TRUE(both);
  // Exactly one of the two source pointers is set, and it tells which table the record came from.
  EXPECT_TRUE(both->shopData && !both->shopInAppData);
  EXPECT_EQ(DataShop::InappKeyToKey("sh_cityman_pack_1"), "CityA") << "no local event runs";
  // The Shop row wins the key, but the in-app row still answers for its product id.
  EXPECT_EQ(DataShop::InappKeyToKey("vb_both"), "Both");

  // Some popup names carry the number of the key, as the 1 here, and others are fixed, as for the
  // booster. An entry without a popup gives nullopt.
  EXPECT_EQ(DataShop::GetShopDetailPopup("PeriodicalPass_Complete_1"), "EventPassPurchase_Botanical_1");
  EXPECT_EQ(DataShop::GetShopDetailPopup("EnergyBooster_0"), "BuyEnergyBooster");
  EXPECT_EQ(DataShop::GetShopDetailPopup("EventProlong_Ads"), std::nullopt);
  // The purchase type is derived from the currency when it is None, and a currency without a
  // matching type leaves it None.
  EXPECT_EQ(DataShop::GetPurchaseType(PurchaseType::None, Currencies::EventCoin), PurchaseType::None);
  EXPECT_EQ(DataShop::GetPurchaseType(PurchaseType::None, Currencies::Diamond), PurchaseType::Diamond);
  // The other direction: a currency that is given stands, even beside a different purchase type,
  // and None is filled in from the type. The two functions take their arguments in opposite order.
  EXPECT_EQ(DataShop::GetCurrencies(Currencies::Coin, PurchaseType::InApp), Currencies::Coin);
  EXPECT_EQ(DataShop::GetCurrencies(Currencies::None, PurchaseType::Diamond), Currencies::Diamond);
}

TEST_F(ShopDataTest, TheKeptRowListsFollowEveryLoadOfTheTables) {
  GameData::Load(R"({"Shop_InApp": [{"Key": "A", "InAppKey": "a"}]})");
  DataShop::SetAllDatas();
  ASSERT_EQ(DataShop::GetShopInAppDatas().size(), 1);
  GameData::Load(R"({"Shop_InApp": [{"Key": "B", "InAppKey": "b"}, {"Key": "C", "InAppKey": "c"}]})");
  // SetAllDatas is not called again after the second Load. A list kept from the first one would
  // still have a single row, A, so the lists have to be renewed by the load itself.
  ASSERT_EQ(DataShop::GetShopInAppDatas().size(), 2);
  EXPECT_EQ(DataShop::GetShopInAppDatas()[0]->Key, "B");
  EXPECT_EQ(DataShop::GetAllDatas().size(), 2);
}

// Loads no tables of its own. A key that code asks for by name but that is missing from the data
// would otherwise show up just when the game reaches it.
TEST_F(ShopDataTest, TheShippedTablesHoldTheEntriesThatTheGameNamesInCode) {
  for (const char* key : {"Energy_0", "EnergyBooster_0", "BoardExpand_0", "EventBoardExpand_0", "StarterPack_0"}) {
    EXPECT_TRUE(DataShop::GetData(key)) << key;
  }
  for (const auto& row : GameData::All<GameData::Shop_InAppData>()) {
    // The round trip from product id to key also demands that no two rows share an id: the later
    // one would be answered with the key of the earlier and fail here.
    EXPECT_EQ(DataShop::InappKeyToKey(row.InAppKey), row.Key);
  }
}

}  // namespace

#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/shop/views/shop_popup.h"

namespace {

// One cell is reused for all cases, so each SetView has to replace both the amount and the unit
// that the last one wrote.
TEST_F(ShopDataTest, AProlongOfferSaysItsTimeInItsLargestWholeUnit) {
  const auto cell = Instantiate(Resources::Load<ShopEventProlongItemView>("lobby/shop/cells/ShopItemViewEventProlong"));
  const auto text = [&](const char* path) { return cell->GetTransform().Find(path)->GetComponent<Text>()->GetText(); };
  struct Case {
    int minutes;
    const char* amount;
    const char* unit;
  };
  // The rest below the chosen unit is dropped and not rounded: 90 minutes are 1 hour, and 1439, a
  // minute short of a day, are 23 hours. The change of unit comes at exactly 1440.
  for (const Case& c : {Case{1440, "+1", "days"}, Case{90, "+1", "hours"}, Case{59, "+59", "minutes"},
                        Case{1439, "+23", "hours"}, Case{4320, "+3", "days"}}) {
    cell->SetView(BaseShopData{.Key = "EventProlong_0", .ItemKey = {"EventTime"}, .ItemCount = {c.minutes}});
    EXPECT_EQ(text("Period/Amount"), c.amount) << c.minutes;
    EXPECT_EQ(text("Period/Unit"), c.unit) << c.minutes;
  }
  // The backgrounds go round by the offer's place.
  const auto background = [&] { return cell->GetTransform().Find("Period")->GetComponent<Image>()->GetSprite(); };
  // Place 5 wraps round to the background numbered 1.
  cell->SetView(BaseShopData{.Key = "EventProlong_1", .Index = 5, .ItemKey = {"EventTime"}, .ItemCount = {60}});
  EXPECT_EQ(background(), Sprite::Get("shop/prolong_1"));
}

TEST_F(ShopDataTest, ABundleStandsOverItsOwnBannerOrTheDefaultOne) {
  const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopLimitedTimeItemView"));
  const auto banner = [&] { return cell->GetTransform().Find("Banner")->GetComponent<Image>()->GetSprite(); };
  cell->SetView(BaseShopData{.Key = "LimitedTime_2", .ItemKey = {"Diamond"}, .ItemCount = {5}});
  EXPECT_EQ(banner(), Sprite::Get("shop/banner_treasure"));
  // The same cell now gets a key without a banner of its own and has to go back to the default;
  // keeping the treasure banner would be wrong for a reused cell.
  cell->SetView(BaseShopData{.Key = "Elsewhere", .ItemKey = {"Diamond"}, .ItemCount = {5}});
  EXPECT_EQ(banner(), Sprite::Get("shop/banner"));
}

// The steps build on one cell and one pack: on sale, grey button, sale over, then points. Each
// later check therefore also proves that the state before it was undone.
TEST_F(ShopDataTest, APackOnSaleStrikesItsUsualPriceAndItsBadgeShowsTheEventsPointsOnlyAboveNone) {
  const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopLimitedTimeItemView"));
  const auto find = [&](const char* path) { return cell->GetTransform().Find(path); };
  BaseShopData pack{.Key = "StarterPack_0", .ItemKey = {"Diamond"}, .ItemCount = {200}};
  pack.PurchaseType = PurchaseType::InApp;
  pack.InAppKey = "vb_lobby_starter_pack";
  // A filled SalePriceKey is what puts the pack on sale; clearing it further down takes the whole
  // struck price away again.
  pack.SalePriceKey = "vb_lobby_offer_jewels";
  cell->SetView(pack);
  EXPECT_TRUE(find("WasPrice")->GetObject().IsActiveSelf());
  EXPECT_TRUE(find("WasPrice/Text")->GetObject().IsActiveSelf());
  EXPECT_FALSE(find("Points/Badge")->GetObject().IsActiveSelf()) << "no event takes points";

  cell->SetButton(false);
  EXPECT_FALSE(find("WasPrice/Text")->GetObject().IsActiveSelf()) << "a grey button shows no prices but its own";
  pack.SalePriceKey.clear();
  cell->SetView(pack);
  EXPECT_FALSE(find("WasPrice")->GetObject().IsActiveSelf());

  // Points are handed to the cell after SetView. A plain number gets a plus sign and leaves the
  // multiple hidden, and 0 hides the badge that 150 had opened.
  cell->SetText(150);
  EXPECT_TRUE(find("Points/Badge")->GetObject().IsActiveSelf());
  EXPECT_EQ(find("Points/Badge/Text")->GetComponent<Text>()->GetText(), "+150");
  EXPECT_FALSE(find("Points/Badge/Multiple")->GetObject().IsActiveSelf());
  cell->SetText(0);
  EXPECT_FALSE(find("Points/Badge")->GetObject().IsActiveSelf());
}

// The cell has one text for coins and one for jewels, and what the pack holds picks between them.
// This pack is paid for in jewels but holds coins, so a choice by price would light the wrong
// text.
TEST_F(ShopDataTest, APackOfCoinsOrJewelsPrintsItsAmountInTheColourOfWhatItHolds) {
  const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopItemView2"));
  const auto find = [&](const char* path) { return cell->GetTransform().Find(path); };
  BaseShopData pack{.Key = "Coins_1", .ItemKey = {"Coin"}, .ItemCount = {1500}};
  pack.PurchaseType = PurchaseType::Diamond;
  pack.Cost = 55;
  cell->SetView(pack);
  EXPECT_TRUE(find("CoinText")->GetObject().IsActiveSelf());
  EXPECT_FALSE(find("JewelText")->GetObject().IsActiveSelf());
  EXPECT_EQ(find("CoinText")->GetComponent<Text>()->GetText(), "1,500");

  const auto jewels = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopItemView2"));
  jewels->SetView(BaseShopData{.Key = "Diamonds_0", .ItemKey = {"Diamond"}, .ItemCount = {80}});
  EXPECT_FALSE(jewels->GetTransform().Find("CoinText")->GetObject().IsActiveSelf());
  EXPECT_EQ(jewels->GetTransform().Find("JewelText")->GetComponent<Text>()->GetText(), "80");
}

// Each thing a pack holds has a slot, reached by its place in GetItemInfos. The starter pack comes
// from the tables the fixture provides and needs at least two entries for the checks of slots 0
// and 1.
TEST_F(ShopDataTest, APackDrawnAsOnePictureShowsWhatItHoldsBesideItsCountAndAPictureOfAnItemOpensIt) {
  const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopLimitedTimeItemView"));
  const auto slot = [&](size_t i, const char* path) { return cell->GetItemInfos()[i]->GetTransform().Find(path); };
  const auto starter = DataShop::GetData("StarterPack_0");
  ASSERT_TRUE(starter);
  cell->SetView(*starter);
  EXPECT_TRUE(slot(0, "CountIcon")->GetObject().IsActiveSelf());
  EXPECT_EQ(slot(0, "CountIcon")->GetComponent<Image>()->GetSprite(), Sprite::Get("icons/gem"));
  EXPECT_EQ(slot(0, "Count")->GetComponent<Text>()->GetText(), "200");
  EXPECT_FALSE(slot(1, "CountIcon")->GetObject().IsActiveSelf()) << "the coins are drawn as coins";

  struct Case {
    const char* icon;
    const char* countIcon;
  };
  // The goods stay at 3000 coins in both cases and just the picture changes, so it is the picture
  // that decides whether the count gets a coin beside it. A null countIcon means that none is
  // expected.
  for (const Case& c : {Case{"shop/yingbi_dengji_3", "icons/coin"}, Case{"icons/clock", nullptr}}) {
    cell->SetView(BaseShopData{.Key = "A", .ItemIcon = c.icon, .ItemKey = {"Coin"}, .ItemCount = {3000}});
    EXPECT_EQ(slot(0, "CountIcon")->GetObject().IsActiveSelf(), c.countIcon != nullptr) << c.icon;
    if (c.countIcon) EXPECT_EQ(slot(0, "CountIcon")->GetComponent<Image>()->GetSprite(), Sprite::Get(c.countIcon));
  }

  // The picture of an item opens what it is, as its glyph does; a currency's opens nothing.
  cell->SetView(BaseShopData{.Key = "A", .ItemKey = {"jinzi_xiongbu_01", "Coin"}, .ItemCount = {1, 500}});
  EXPECT_FALSE(slot(0, "CountIcon")->GetObject().IsActiveSelf()) << "a slot that is used again drops its icon";
  EXPECT_TRUE(slot(0, "Icon")->GetComponent<Button>()->Interactable());
  EXPECT_FALSE(slot(1, "Icon")->GetComponent<Button>()->Interactable());
  // The button of a currency cannot be pressed, but that must not give it the grey look of a
  // disabled one.
  EXPECT_FALSE(slot(1, "Icon")->GetComponent<Image>()->IsGrey()) << "the coins keep their colour";
}

TEST_F(ShopDataTest, APackOfJewelsMarksTheEnergyItAlsoHolds) {
  const auto cell = Instantiate(Resources::Load<ShopItemView>("lobby/shop/cells/ShopItemView2"));
  const auto mark = [&] { return cell->GetTransform().Find("EnergyMark")->GetObject().IsActiveSelf(); };
  cell->SetView(BaseShopData{.Key = "A", .ItemKey = {"Diamond", "Energy"}, .ItemCount = {80, 50}});
  EXPECT_TRUE(mark());
  // The second pack goes into the same cell, so the mark has to be switched off as well as on.
  cell->SetView(BaseShopData{.Key = "B", .ItemKey = {"Diamond"}, .ItemCount = {80}});
  EXPECT_FALSE(mark());
}

// The height is chosen from the tab first and then from the sale type. LimitedTime keeps 432
// although its entry is a LimitedRepeat, while Packs, which has no height of its own, gets 475
// with that sale and 0 without one.
TEST_F(ShopDataTest, EachKindOfTabGivesItsRowsTheirOwnHeightByItsFirstEntry) {
  struct Case {
    const char* tab;
    SaleType sale;
    float height;
  };
  for (const Case& c :
       {Case{"LimitedTime", SaleType::LimitedRepeat, 432}, Case{"LimitedTimeSpecial", SaleType::None, 693},
        Case{"Packs", SaleType::LimitedRepeat, 475}, Case{"EventSale", SaleType::EventSale, 475},
        Case{"SpringPass22", SaleType::None, 475}, Case{"Coins", SaleType::None, 2065},
        Case{"Diamonds", SaleType::None, 2065}, Case{"PeriodicalPass", SaleType::None, 553},
        Case{"FlowerSeedFlash", SaleType::None, 432}, Case{"Boxes", SaleType::None, 432},
        Case{"Energy", SaleType::None, 432}, Case{"Packs", SaleType::None, 0},
        // Every limited-time tab that counts down its time has the limited-time row, the fortress's too.
        Case{"FlowerLimitedTime", SaleType::None, 432}, Case{"CityManLimitedTime", SaleType::None, 432},
        Case{"Winter21LimitedTime", SaleType::None, 432}, Case{"FortressLimitedTime", SaleType::None, 432}}) {
    BaseShopData first{.Key = "A", .TabID = c.tab};
    if (c.sale != SaleType::None) first.SaleTypes = {c.sale};
    // A placeholder before the first entry does not count.
    const ShopRowSet rows{ShopRow{std::nullopt, first}};
    EXPECT_EQ(ShopPopup::GetRowHeight(rows), c.height) << c.tab;
  }
  // No rows at all give 0 as well, with no first entry to read.
  EXPECT_EQ(ShopPopup::GetRowHeight({}), 0);
}

}  // namespace
