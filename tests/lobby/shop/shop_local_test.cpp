/*
 * Checks the shop's part of the player's save: purchase counts, limits, payments, offers and the
 * JSON they are stored as. A purchase is given by key; the tables tell the key's tab, and the tab
 * decides whether the count goes to a daily record, a board's slot or the single offer of a
 * limited-time tab. Limits and windows are then worked out from those records and the Clock, which
 * the tests move by hand. Most tests use the fixture's own ShopLocal; those that need a balance or
 * the whole save open a lobby or load a profile and use the record inside it.
 */
#include "lobby/shop/shop_local.h"

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "boot/profile/user_profile_save_controller.h"
#include "economy/game_data.h"
#include "economy/reward_history_local.h"
#include "support/lobby_test.h"

namespace {

// GoogleTest builds a new fixture for each test, so counts, time and tables start afresh every
// time. The shop member is constructed before the constructor's body runs, that is, before the
// clock and the tables are set.
class ShopLocalTest : public LobbyTest {
 protected:
  ShopLocalTest() {
    // One hour before Sunday's midnight, so a small step forward crosses both a day and a week.
    At(DateTime(2027, 1, 2, 23, 0, 0));  // A Saturday.
    // Each row stands for one rule. Once has no cool-down, Daily and Twice have one in hours, and
    // a limited row without a count of its own allows one purchase. The weekly row takes its
    // allowance from PurchaseCount instead.
    GameData::Load(R"({"Shop": [
      {"Key": "BoardExpand_0", "TabID": "LimitedTimeSpecial", "SaleTypes": ["LimitedPurchase"]},
      {"Key": "Once", "TabID": "Boxes", "SaleTypes": ["LimitedPurchase"]},
      {"Key": "Daily", "TabID": "Boxes", "SaleTypes": ["LimitedPurchase"], "LimitedInfo_Cooltime": 24},
      {"Key": "Twice", "TabID": "Boxes", "SaleTypes": ["LimitedPurchase"], "LimitedInfo_PurchaseCount": 2,
       "LimitedInfo_Cooltime": 6},
      {"Key": "Weekly", "TabID": "Boxes", "SaleTypes": ["WeeklyPurchase"], "PurchaseCount": 1},
      {"Key": "Seed", "TabID": "FlowerSeedFlash"},
      {"Key": "Offer_A", "TabID": "LimitedTime"}, {"Key": "Offer_B", "TabID": "LimitedTime"},
      {"Key": "Flash_1", "TabID": "FlashSale"}, {"Key": "Lemon_1", "TabID": "EventSale_Lemon"},
      {"Key": "Sale_1", "TabID": "EventSale"},
      {"Key": "EnergyBooster_0", "TabID": "LimitedTimeSpecial", "SaleTypes": ["LimitedPurchase"],
       "LimitedInfo_Cooltime": 24}]})");
  }
  static void At(DateTime time) { Clock::Set(time); }

  ShopLocal shop;
};

// CheckLimitedPurchase is true when the allowance is used up, not when the item may be bought. Its
// second argument is the cool-down in hours, and 0 means that the allowance does not come back,
// which is what OutOfStock reports.
TEST_F(ShopLocalTest, LimitsComeBackAfterTheirCoolDownOrNever) {
  shop.AddPurchaseCount("Once");
  shop.AddPurchaseCount("Daily");
  shop.AddPurchaseCount("Twice");
  EXPECT_TRUE(shop.CheckLimitedPurchase("Once", 0));
  EXPECT_TRUE(shop.CheckLimitedPurchaseOutOfStock("Once", 0));
  EXPECT_TRUE(shop.CheckLimitedPurchase("Daily", 24));
  EXPECT_FALSE(shop.CheckLimitedPurchaseOutOfStock("Daily", 24));
  EXPECT_FALSE(shop.CheckLimitedPurchase("Twice", 6)) << "one of two is left";
  // This purchase at 23:00 uses up the second of two, so the six hours run until 05:00.
  shop.AddPurchaseCount("Twice");
  EXPECT_TRUE(shop.CheckLimitedPurchase("Twice", 6));

  At(DateTime(2027, 1, 3, 4, 59, 59));
  EXPECT_TRUE(shop.CheckLimitedPurchase("Twice", 6)) << "six hours have not passed";
  At(DateTime(2027, 1, 3, 5, 0, 0));
  // The cool-down is over at exactly six hours, not a second later.
  EXPECT_FALSE(shop.CheckLimitedPurchase("Twice", 6));
  // After the check that found the cool-down over, the limited count is back at 0. The total count
  // stays at 2, since it records purchases and not the allowance.
  EXPECT_EQ(shop.GetShopItemLocal("Twice")->LimitedPurchaseCount, 0);
  EXPECT_EQ(shop.GetPurchaseCount("Twice"), 2);
  At(DateTime(2027, 1, 3, 23, 0, 0));
  EXPECT_FALSE(shop.CheckLimitedPurchase("Daily", 24));
  EXPECT_TRUE(shop.CheckLimitedPurchase("Once", 0));
}

// This check has the opposite sense to the limited one: true means that the item may still be
// bought.
TEST_F(ShopLocalTest, AWeeklyAllowanceComesBackOnSundayAtMidnight) {
  EXPECT_TRUE(shop.CheckWeeklyPurchase("Weekly"));
  shop.AddPurchaseCount("Weekly");
  EXPECT_FALSE(shop.CheckWeeklyPurchase("Weekly"));
  // One hour after the purchase, but already in the new week; the calendar decides, not the time
  // that has passed.
  At(DateTime(2027, 1, 3, 0, 0, 0));
  EXPECT_TRUE(shop.CheckWeeklyPurchase("Weekly"));
  shop.AddPurchaseCount("Weekly");
  // Six days later it is still the same week, with a minute to go before Sunday.
  At(DateTime(2027, 1, 9, 23, 59, 0));
  EXPECT_FALSE(shop.CheckWeeklyPurchase("Weekly")) << "bought on Sunday, it waits for the next one";
  EXPECT_FALSE(shop.CheckWeeklyPurchase("Gone")) << "no longer in the tables";
}

TEST_F(ShopLocalTest, RecordsLiveWhereTheirTabKindPutsThem) {
  // The flower seeds count on their board's sale, but their end time is a daily tab's.
  shop.AddShopItem(MergeBoardIdent::FlowerGarden, "Seed", "hua_baihe_xiaodai_01", Currencies::Coin);
  shop.AddPurchaseCount("Seed");
  EXPECT_EQ(shop.GetPurchaseCount("Seed"), 1);
  EXPECT_EQ(shop.GetBoard(MergeBoardIdent::FlowerGarden).Items.At("Seed")->PurchaseCount.Value(), 1);
  // The daily records hold nothing for this key; a count kept there as well could drift apart from
  // the board's.
  EXPECT_EQ(shop.GetShopItemLocal("Seed"), nullptr);
  shop.SetEndTime("Seed", DateTime(2027, 2, 1));
  EXPECT_EQ(shop.GetDailyItems("FlowerSeedFlash").End, DateTime(2027, 2, 1));

  // A limited-time tab counts every key on its one offer, except its cool-down offer while that runs.
  shop.AddPurchaseCount("Offer_B");
  EXPECT_EQ(shop.GetRepeatItems("LimitedTime").Item->ShopKey, "Offer_B");
  // The order matters: SetItem drops the cool-down offer, so that one has to be set after it.
  shop.GetRepeatItems("LimitedTime").SetItem("Offer_A");
  shop.GetRepeatItems("LimitedTime").SetCoolTimeItem("Offer_B");
  // No cool-down runs yet, so the count lands on the tab's offer, Offer_A, although Offer_B was
  // bought.
  shop.AddPurchaseCount("Offer_B");
  EXPECT_EQ(shop.GetPurchaseCount("Offer_A"), 1);
  auto& slot = shop.GetRepeatItems("LimitedTime");
  // The window ended an hour ago and the cool-down has two hours left. From here a purchase of
  // Offer_B counts on its own record, and Offer_A keeps its 1.
  slot.SetEndTime(DateTime(2027, 1, 2, 22, 0, 0));
  slot.SetCoolTime(DateTime(2027, 1, 3, 1, 0, 0));
  EXPECT_EQ(slot.GetProgressInfo(), ShopItemRepeatCollection::ProgressInfo::Cooltime);
  shop.AddPurchaseCount("Offer_B");
  EXPECT_EQ(slot.CoolTimeItem->PurchaseCount.Value(), 1);
  EXPECT_EQ(shop.GetPurchaseCount("Offer_A"), 1);

  // The sale window and the cool-down at their bounds: the cool-down takes the moment the window ends.
  using enum ShopItemRepeatCollection::ProgressInfo;
  // This has to equal the time the fixture set, because GetProgressInfo compares with the Clock.
  const DateTime now = DateTime(2027, 1, 2, 23, 0, 0);
  struct Case {
    DateTime end, coolTime;
    ShopItemRepeatCollection::ProgressInfo info;
  };
  // At the very end of the window the cool-down has begun, and at its own very end it still runs;
  // one second later it has expired. Times that were never set count as expired too.
  for (const Case& c : {Case{DateTime::MinValue(), DateTime::MinValue(), Expire}, Case{now, now.AddHours(1), Cooltime},
                        Case{now.AddHours(-2), now, Cooltime}, Case{now.AddSeconds(1), now.AddHours(1), Progress},
                        Case{now.AddHours(-2), now.AddSeconds(-1), Expire}}) {
    ShopItemRepeatCollection window;
    window.SetEndTime(c.end);
    window.SetCoolTime(c.coolTime);
    EXPECT_EQ(window.GetProgressInfo(), c.info) << ToText(c.end) << " " << ToText(c.coolTime);
  }

  // An unknown key is both logged and thrown, so the logged text is taken and compared as well.
  EXPECT_THROW(shop.GetPurchaseCount("Unknown"), KeyNotFoundException);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"BaseShopData is null Unknown"});
}

// A lemonade-stand sale counts on a board, but only a slot that was rolled; the plain event sale is a daily tab. A
// re-roll empties the board's slots and keeps them; the booster runs a day from its purchase.
TEST_F(ShopLocalTest, BoardSalesCountOnlyRolledSlotsAndAReRollEmptiesThem) {
  shop.AddPurchaseCount("Lemon_1");
  // TakeErrors empties the log as it reads it: the same message is expected once more below, as a
  // single entry and not as two.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"No Lemon_1 on board of type Main!"});
  EXPECT_EQ(shop.GetPurchaseCount("Lemon_1"), 0);
  // Setting a count does not make a slot either; it reports the same error as adding one.
  shop.SetPurchaseCount("Lemon_1", 2);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"No Lemon_1 on board of type Main!"});
  // The plain event sale needs no slot beforehand: its daily record is made by the purchase.
  shop.AddPurchaseCount("Sale_1");
  EXPECT_EQ(shop.GetDailyItems("EventSale").Items.At("Sale_1")->PurchaseCount.Value(), 1);

  shop.AddShopItem(MergeBoardIdent::Main, "Flash_1", "Tree_02", Currencies::Coin);
  shop.GetBoard(MergeBoardIdent::Main).SetEndTime(DateTime(2027, 1, 3));
  shop.AddPurchaseCount("Flash_1");
  EXPECT_EQ(shop.GetPurchaseCount("Flash_1"), 1);
  // Clear resets what is in the slots, here the count and the item, but removes neither the slots
  // nor the board's end time.
  shop.GetBoard(MergeBoardIdent::Main).Clear();
  const auto slot = shop.GetShopItem(MergeBoardIdent::Main, "Flash_1");
  ASSERT_TRUE(slot) << "the slot stays";
  EXPECT_EQ(slot->PurchaseCount.Value(), 0);
  EXPECT_EQ(slot->ItemKey, "");
  EXPECT_EQ(shop.GetEndTime("Flash_1"), DateTime(2027, 1, 3));

  // A new offer in a limited-time slot drops the cool-down offer of the one before.
  auto& limited = shop.GetRepeatItems("LimitedTime");
  limited.SetItem("Offer_A");
  limited.SetCoolTimeItem("Offer_B");
  limited.SetItem("Offer_B");
  EXPECT_FALSE(limited.CoolTimeItem);

  // MinValue stands for a booster that has not been bought, so a comparison with the present time
  // finds it expired.
  EXPECT_EQ(shop.GetEnergyBoosterExpiredTime(), DateTime::MinValue()) << "never bought";
  shop.AddPurchaseCount("EnergyBooster_0");
  EXPECT_EQ(shop.GetEnergyBoosterExpiredTime(), DateTime(2027, 1, 3, 23, 0, 0));
  EXPECT_TRUE(shop.CheckEnergyBooster());
}

// Runs on the profile's own record, because SetPayInfo also notes the player's balance, here the
// 40 jewels the lobby was opened with.
TEST_F(ShopLocalTest, TheFirstPaymentMakesAPayerFromTheNextDay) {
  OpenLobby(R"({"Jewel": 40, "Gold": 7})");
  ShopLocal& record = *User().Shop;
  record.SetPayInfo("Diamonds_0");
  record.SetPayInfo("Diamonds_1");
  EXPECT_TRUE(record.IsPayUser);
  EXPECT_EQ(record.PayCount, 2);
  EXPECT_EQ(record.LastPayItem, "Diamonds_1");
  EXPECT_EQ(record.LastPayJewel, 40);
  // The first of the two payments starts the timer, at the midnight after it and not 24 hours
  // later.
  EXPECT_EQ(record.PayUserTimer, DateTime(2027, 1, 3));
  record.AddUSDSpentData(4.99f);
  // Two hours later it is both a new day and a new week, so both sums read 0, while the total
  // keeps its 4.99.
  At(DateTime(2027, 1, 3, 1, 0, 0));
  EXPECT_FLOAT_EQ(record.GetUSDSpentData().GetSpentDailyUSD(), 0);
  EXPECT_FLOAT_EQ(record.GetUSDSpentData().GetSpentWeeklyUSD(), 0) << "a week begins on Sunday";
  EXPECT_FLOAT_EQ(record.GetUSDSpentData().TotalUSDSpent, 4.99f);
}

// A daily record that a purchase makes carries no limited count unless the item has an allowance; one that a count
// set makes carries that count for both.
TEST_F(ShopLocalTest, ADailyRecordCarriesALimitedCountOnlyWhereOneIsKept) {
  // The counts are checked in the saved text and not through getters, since a getter could not
  // tell a missing field from a 0.
  OpenLobby();
  ShopLocal& record = *User().Shop;
  record.AddPurchaseCount("Weekly");
  record.AddPurchaseCount("Twice");
  // No record exists for Once yet, so the setter makes it and writes 3 into both counts.
  record.SetPurchaseCount("Once", 3);
  const JsonValue items = ParseJson(ToJson(UserData::Instance()))["Shop"]["ShopItems"]["Boxes"]["Items"];
  // The items are const, and reading a missing key of a const JSON object with [] is undefined, so
  // their presence is asserted first.
  for (const char* key : {"Weekly", "Twice", "Once"}) ASSERT_TRUE(items.contains(key)) << key;
  EXPECT_FALSE(items["Weekly"].contains("LimitedPurchaseCount"));
  // The default of -1 is no possible count, so a missing field cannot pass for a real value.
  EXPECT_EQ(items["Twice"].value("LimitedPurchaseCount", -1), 1);
  EXPECT_EQ(items["Once"].value("PurchaseCount", -1), 3);
  EXPECT_EQ(items["Once"].value("LimitedPurchaseCount", -1), 3);
}

// An offer's record counts each appearance, lists each opening record once and keeps the last appearance's time; a
// popup alone makes a record of no appearance.
TEST_F(ShopLocalTest, AnOffersRecordCountsAppearancesAndListsEachOpeningRecordOnce) {
  // The last argument is the index of the condition that opened the offer. The second call uses
  // the same index: the appearance is counted again, but the index is not listed twice.
  shop.SetAdvancedExpiredDate("Offer", DateTime(2027, 1, 5), 2);
  At(DateTime(2027, 1, 3, 8, 0, 0));
  shop.SetAdvancedExpiredDate("Offer", DateTime(2027, 1, 6), 2);
  const auto& record = *shop.ShopAdvancedOpen.At("Offer");
  EXPECT_EQ(record.AppearedCount, 2);
  EXPECT_EQ(shop.GetAdvancedAppearConditionIndexes("Offer"), std::vector<int>{2});
  EXPECT_EQ(record.AppearedTime, DateTime(2027, 1, 3, 8, 0, 0));
  // Counting an appearance directly goes by the same rule and leaves a single 2 in the list.
  shop.AddAdvancedAppearedCount("Offer", 2);
  EXPECT_EQ(shop.GetAdvancedAppearConditionIndexes("Offer"), std::vector<int>{2});

  shop.SetAdvancedPopupViewDate("Seen");
  // The record exists after a popup, so its mere presence does not show that the offer appeared;
  // the count of 0 does.
  EXPECT_TRUE(shop.ContainsAdvanced("Seen"));
  EXPECT_EQ(shop.GetAdvancedAppearedCount("Seen"), 0);
  EXPECT_TRUE(shop.GetAdvancedAppearConditionIndexes("Seen").empty());

  EXPECT_EQ(shop.GetGuildPackageList(), std::nullopt) << "no packages is no list";
  EXPECT_EQ(shop.GetGuildPackageSettingTime(), DateTime::MinValue());
}

// A payer from the oldest versions, whose payments were never counted, keeps the record of the last payment unset.
TEST_F(ShopLocalTest, APayerFromTheOldestVersionsKeepsNoRecordOfTheLastPayment) {
  // The two install versions lie on either side of the limit. Both saves say that the player pays
  // and that no payment was counted; for 1025 the new payment leaves that as it is, for 1026 it is
  // counted as the first.
  for (const int version : {1025, 1026}) {
    // The doubled braces are literal braces of the JSON, as Format puts the version in place of
    // {0}.
    OpenLobby(Format(R"({{"FirstInstallVersion": {0}, "Shop": {{"IsPayUser": true, "PayCount": 0}}}})", version));
    ShopLocal& record = *User().Shop;
    record.SetPayInfo("Diamonds_0");
    EXPECT_EQ(record.PayCount, version == 1025 ? 0 : 1) << version;
    EXPECT_EQ(record.LastPayItem.value_or(""), version == 1025 ? "" : "Diamonds_0") << version;
    EXPECT_EQ(record.PayUserTimer, DateTime::MinValue()) << "already a payer";
  }
}

// Loads a save, reads it through the typed members and writes it back. Every field of the old text
// has to return with an equal value, so a renamed member or a changed date format fails here.
TEST_F(ShopLocalTest, ASaveWrittenBeforeTheShopHadItsRecordKeepsEveryField) {
  const std::string old = R"({"ShopItems": {"Boxes": {"End": "2027-01-03T00:00:00", "RefreshCount": 1,
      "Items": {"Once": {"ShopKey": "Once", "PurchaseCount": 2, "LatestPurchase": 638712864000000000}}}},
      "Board": {"Main": {"RefreshCount": 0, "End": "2027-01-02T16:00:00", "BoardIdent": 1,
      "Items": {"FlashSale_1": {"ShopKey": "FlashSale_1", "PurchaseCount": 0, "LatestPurchase": 0,
      "Currencies": 1, "BoardIdent": 1, "ItemKey": "Tree_02"}}}},
      "RepeatItems": {"LimitedTime": {"End": "2027-01-03T00:00:00", "CoolTime": "2027-01-04T00:00:00",
      "Item": {"ShopKey": "Offer_A", "PurchaseCount": 1, "LimitedPurchaseCount": 0, "LatestPurchase": 0},
      "RefreshCount": 2}}, "MultipleRewardItems": {"Triple": {"ReceiveCount": 1}},
      "ShopStepProgresses": {"Steps": {"Progress": 2, "UpdateTime": "2027-01-01T08:00:00",
      "ExpiredTime": "2027-01-05T00:00:00"}}, "RedDotTime": "2027-01-02T09:00:00",
      "IsPayUser": true, "PayUserTimer": "2026-12-01T00:00:00", "PayCount": 3, "LastPayItem": "Diamonds_1",
      "LastPayTime": "2026-12-30T10:00:00", "LastPayJewel": 40, "LastPayCoin": 7, "IsFirstOpenExpandBoard": true,
      "GuildPackageItems": {"Pack_1": {"SettingTime": "2027-01-02T08:00:00"}}, "ShopAdvancedOpen": {"Offer": {"AppearedCount": 2,
      "AppearedTime": "2027-01-01T08:00:00", "ExpiredTime": "2027-01-04T08:00:00", "PopupViewTime": "0001-01-01T00:00:00",
      "AppearIndexes": [1, 4]}}, "Retired": {"kept": [1, 2]}})";
  // The shop's text is wrapped into a whole profile, because loading goes through the profile's
  // own reader.
  const auto profile = UserProfileSaveController::Load(R"({"Shop": )" + old + "}");
  EXPECT_EQ(profile->Shop->GetPurchaseCount("Once"), 2);
  EXPECT_EQ(profile->Shop->PayCount, 3);
  // Read into their own members, not merely kept as text.
  const ShopLocal& read = *profile->Shop;
  EXPECT_EQ(read.RepeatItems.At("LimitedTime")->Item->ShopKey, "Offer_A");
  EXPECT_EQ(read.RepeatItems.At("LimitedTime")->RefreshCount, 2);
  EXPECT_EQ(read.MultipleRewardItems.At("Triple")->ReceiveCount, 1);
  EXPECT_EQ(read.ShopStepProgresses.At("Steps")->Progress, 2);
  EXPECT_EQ(read.RedDotTime, DateTime(2027, 1, 2, 9, 0, 0));
  EXPECT_EQ(read.PayUserTimer, DateTime(2026, 12, 1));
  EXPECT_EQ(read.LastPayTime, DateTime(2026, 12, 30, 10, 0, 0));
  EXPECT_EQ(read.LastPayJewel, 40);
  EXPECT_EQ(read.LastPayCoin, 7);
  EXPECT_TRUE(read.IsFirstOpenExpandBoard);
  EXPECT_EQ(read.GuildPackageItems.At("Pack_1")->SettingTime, DateTime(2027, 1, 2, 8, 0, 0));
  const JsonValue saved = ParseJson(ToJson(profile))["Shop"];
  const JsonValue before = ParseJson(old);
  // The loop goes over the old names, so a new field in the saved text is no failure, but a lost
  // one is, as at() throws for it. The unknown field Retired is among the names and has to be kept
  // too.
  for (const auto& [name, value] : before.items()) EXPECT_EQ(saved.at(name), value) << name;
}

// The offers' other setters, the steps of a stepped tab, the multiple packs and the guild's packages.
TEST_F(ShopLocalTest, TheOfferStepPackAndGuildRecordsKeepWhatTheyAreGiven) {
  // Only a record that exists takes a new end; a purchase makes its record; an end of now exactly has passed.
  shop.SetJustAdvancedExpiredDate("Gone", DateTime(2027, 1, 5));
  EXPECT_FALSE(shop.ContainsAdvanced("Gone"));
  // The end is given as the present moment, so the record exists although its offer is over from
  // the start.
  shop.SetAdvancedPurchase("Bought", DateTime(2027, 1, 2, 23, 0, 0));
  shop.SetAdvancedExpiredDate("Live", DateTime(2027, 1, 4), 0);
  shop.SetJustAdvancedExpiredDate("Live", DateTime(2027, 1, 5));
  EXPECT_EQ(shop.GetAdvancedExpiredDate("Live"), DateTime(2027, 1, 5));
  EXPECT_EQ(shop.GetAdvancedAppearedCount("Bought"), 0);
  // Bought has a record but no appearance, so it is not among the appeared keys.
  EXPECT_EQ(shop.GetAdvancedAppearedKeys(), std::vector<std::string>{"Live"});
  shop.RemoveAdvanced("Live");
  EXPECT_FALSE(shop.ContainsAdvanced("Live"));
  // With the record gone the end reads as MinValue, the same as for an offer that was not
  // recorded.
  EXPECT_EQ(shop.GetAdvancedExpiredDate("Live"), DateTime::MinValue());

  // A step bought counts, notes its time and ends the step's offer; a key the tables lack keeps nothing.
  shop.SetStepProgressExpiredTime("Offer_A", DateTime(2027, 1, 3));
  EXPECT_EQ(shop.GetStepProgressExpiredTime("Offer_B"), DateTime(2027, 1, 3)) << "one record for the tab";
  // Clearing the end time together with the count keeps the old step's deadline from applying to
  // the next step.
  shop.AddStepProgress("Offer_A");
  EXPECT_EQ(shop.GetStepProgress("Offer_B"), 1);
  EXPECT_EQ(shop.GetStepProgressUpdateTime("Offer_A"), DateTime(2027, 1, 2, 23, 0, 0));
  EXPECT_EQ(shop.GetStepProgressExpiredTime("Offer_A"), DateTime::MinValue());
  // Without a row there is no tab to keep the progress under. The size check below makes sure that
  // no empty record is left behind.
  shop.AddStepProgress("Nowhere");
  EXPECT_EQ(shop.GetStepProgress("Nowhere"), 0);
  EXPECT_EQ(shop.ShopStepProgresses.size(), 1u);

  EXPECT_FALSE(shop.IsReceivedMultipleRewards("Triple"));
  shop.AddReceivedMultipleItems("Triple");
  EXPECT_TRUE(shop.IsReceivedMultipleRewards("Triple"));

  // The guild's packages are replaced as a whole, all with the time they were chosen.
  shop.SetGuildPackageDatas({"a", "b"});
  At(DateTime(2027, 1, 9, 8, 0, 0));
  shop.SetGuildPackageDatas({"c", "d"});
  // Nothing of a and b remains, and the one setting time is that of the second call.
  EXPECT_EQ(shop.GetGuildPackageList(), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(shop.GetGuildPackageSettingTime(), DateTime(2027, 1, 9, 8, 0, 0));

  // The history of what the shop handed over keeps the last twenty, under their lower-case names.
  RewardHistoryLocal history;
  // The twenty-first entry pushes out the oldest, Box_0, so Box_1 is now at the front.
  for (int i = 0; i < 21; ++i) history.AddShopItemQueueHistory("Tile_0" + ToText(i), "Box_" + ToText(i));
  ASSERT_EQ(history.ShopItemQueue->size(), 20u);
  EXPECT_EQ(history.ShopItemQueue->front().shopKey, "Box_1");
  // The saved names are checked as text because a save depends on them: under another name, an
  // entry already stored would not be read.
  const JsonValue saved = ParseJson(ToJson(history))["ShopItemQueue"][0];
  EXPECT_EQ(saved.value("item", ""), "Tile_01");
  EXPECT_EQ(saved.value("shopKey", ""), "Box_1");
  EXPECT_TRUE(saved.contains("dateTime"));
}

}  // namespace
