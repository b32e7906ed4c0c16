/*
 * Runs the shop's advanced offers, and its weekly guild packages, against small tables, a clock
 * set by hand and a player save. Most cases load rows, open an offer through the shop controller,
 * move the clock or change level or energy, and then read the result back from the player's shop
 * data. That data is the shared state: it holds the expiry, the count of appearances and the time
 * a popup was last asked for, and the controller judges the next appearance or popup by it. Cases
 * that depend on reactions or waiting popups must also run frames or seconds, because that work is
 * started without being awaited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/message_broker.h"
#include "economy/game_data.h"
#include "engine/scene/scene_object.h"
#include "engine/views/ui_view.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/guild/guild_id_controller.h"
#include "lobby/features/vip/piggy_bank_data_local.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/scene_messages.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_advanced_button.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using enum ShopAdvancedAppearType;

/// Offers over a few plain shop rows, each with the conditions its case needs.
class AdvancedOffersTest : public LobbyTest {
 protected:
  // The start is a Monday at 10:00 with level 5 and 50 energy, and the expected dates below are
  // counted from it. Level 5 satisfies the records with LevelHigher 3 and fails those with 50,
  // while 50 energy keeps the EnergyLess 10 offers closed until a case spends some.
  void SetUp() override {
    Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
    OpenLobby(R"({"Level": 5, "Energy": 50, "LastEnergyChargeTime": "2027-01-04T10:00:00"})");
    // The rows differ only in what their case needs. Var_3 of Advanced_MaxAppearCount lets three
    // offers show at once, so a case that opens several has to mind how many are still running.
    GameData::Load(R"({"Shop": [
      {"Key": "Once", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Limited", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Thrice", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Counted", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Hungry", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Dated", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Quiet", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]}],
      "Shop_Base": [{"Key": "Advanced_MaxAppearCount", "Var_3": 3}],
      "Shop_Advanced": [
      {"Key": "Once", "ShopKey": "Once", "PopupType": 1, "DefaultConditionList": [0]},
      {"Key": "Limited", "ShopKey": "Limited", "PopupType": 0, "AppearedHours": 48, "MaxAppearCount": 1, "FirstPopupCooltime": 12,
       "DefaultConditionList": [0]},
      {"Key": "Thrice", "ShopKey": "Thrice", "PopupType": 0, "AppearedHours": 10, "MaxAppearCount": 3, "ReappearedHours": 5,
       "DefaultConditionList": [0]},
      {"Key": "Counted", "ShopKey": "Counted", "PopupType": 3, "AppearedHours": 1, "MaxAppearCount": -1,
       "CountConditionList": [5, -1], "DefaultConditionList": [1]},
      {"Key": "Hungry", "ShopKey": "Hungry", "PopupType": 0, "AppearedHours": 6, "MaxAppearCount": 1, "DefaultConditionList": [0]},
      {"Key": "Dated", "ShopKey": "Dated", "PopupType": 2, "PopupShowType": 1, "EndDate": 20270106, "AppearedHours": 100,
       "DefaultConditionList": [0]},
      {"Key": "Quiet", "ShopKey": "Quiet", "PopupType": 0, "PopupShowType": 1, "AppearedHours": 6, "MaxAppearCount": 1,
       "DefaultConditionList": [0]}],
      "Shop_AdvancedCondition": [
      {"Key": "Once_0", "ShopKey": "Once", "Index": 0},
      {"Key": "Limited_0", "ShopKey": "Limited", "Index": 0, "ConditionAnd": [6], "LevelHigher": 3},
      {"Key": "Thrice_0", "ShopKey": "Thrice", "Index": 0, "CanAppliedAgain": 1, "ConditionAnd": [6], "LevelHigher": 3},
      {"Key": "Counted_5", "ShopKey": "Counted", "Index": 5, "ConditionAnd": [6], "LevelHigher": 50},
      {"Key": "Counted_0", "ShopKey": "Counted", "Index": 0},
      {"Key": "Counted_1", "ShopKey": "Counted", "Index": 1, "ConditionOr": [6, 7], "LevelHigher": 50, "LevelLower": 1},
      {"Key": "Hungry_0", "ShopKey": "Hungry", "Index": 0, "ConditionAnd": [5], "EnergyLess": 10},
      {"Key": "Dated_0", "ShopKey": "Dated", "Index": 0, "ConditionAnd": [6], "LevelHigher": 3},
      {"Key": "Quiet_0", "ShopKey": "Quiet", "Index": 0, "ConditionAnd": [5], "EnergyLess": 10}]})");
  }
  static ShopController& Shop() { return *ShopController::Instance(); }
  // Looks the row up on each call, so it also finds the rows of a case that loads its own tables.
  // The result is dereferenced unchecked: the key must exist in the tables loaded at that moment.
  static const GameData::Shop_AdvancedData& Offer(const char* key) {
    return *GameData::Find<GameData::Shop_AdvancedData>(key);
  }
  // The check picks the condition record and writes its index, which the opening then needs to
  // note which record was used. Returns false, with nothing opened, when the check refuses.
  static bool Open(const char* key) {
    int index = -1;
    if (!Shop().CheckCanOpen(&Offer(key), index)) return false;
    Shop().OpenAdvancedShopItem(Offer(key), index);
    return true;
  }
};

// Follows the clock through whole lifetimes: a fixed end, a single appearance, and three
// appearances with a wait between them. The steps build on one another, since the offers opened
// first still take up places later on.
TEST_F(AdvancedOffersTest, AnOfferAppearsForItsHoursAndReturnsOnlyWhileAppearancesRemain) {
  // A fixed end wins over the hours.
  ASSERT_TRUE(Open("Dated"));
  // EndDate 20270106 runs to the last second of that day. The 100 hours of the same row would have
  // lasted until 8 January, 14:00.
  EXPECT_EQ(User().Shop->GetAdvancedExpiredDate("Dated"), DateTime(2027, 1, 6, 23, 59, 59));
  // Takes up a place without having an offer row. With Dated and Limited it makes three, which is
  // what turns Counted away further down.
  User().Shop->SetAdvancedExpiredDate("Elsewhere", AppUtils::GetGameTime().AddDays(1), 0);

  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Limited")), CanAppear);
  const DateTime opened = AppUtils::GetGameTime();
  ASSERT_TRUE(Open("Limited"));
  EXPECT_EQ(User().Shop->GetAdvancedExpiredDate("Limited"), opened.AddHours(48));
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Limited")), Appeared);
  EXPECT_FALSE(Open("Limited")) << "its record opened it once, and may not again";
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Counted")), CantAppear) << "three offers show, the most at once";
  // It is now 6 January, 11:00. Limited ended an hour ago and Elsewhere a day before, so places
  // are free again and only MaxAppearCount 1 keeps Limited away.
  Clock::Advance(TimeSpan::FromHours(49));
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Limited")), CantAppear) << "one appearance only";

  ASSERT_TRUE(Open("Thrice"));
  // Thrice showed for 10 hours and must then stay away for 5, so it can return 15 hours after
  // opening. At 12 hours it waits; the 4 hours added below make 16 and free it.
  Clock::Advance(TimeSpan::FromHours(12));
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Thrice")), WaitingForNextAppear);
  EXPECT_FALSE(Open("Thrice"));
  Clock::Advance(TimeSpan::FromHours(4));
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Thrice")), CanAppear);
  EXPECT_TRUE(Open("Thrice")) << "a record that may apply again";
  // Sixteen hours cover the 10 of showing and the 5 of waiting, so the third opening is allowed at
  // once. After the same step again only the used-up count can refuse.
  Clock::Advance(TimeSpan::FromHours(16));
  ASSERT_TRUE(Open("Thrice"));
  Clock::Advance(TimeSpan::FromHours(16));
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Thrice")), CantAppear) << "its three appearances are used";
}

// A record that may not apply again leaves the next appearance to another; one met while the offer shows counts as an
// appearance without a new one.
TEST_F(AdvancedOffersTest, AUsedRecordLeavesTheNextAppearanceToAnotherAndOneMetWhileShowingCountsAsOne) {
  // Record 0 holds without conditions but opens the offer once, record 1 may repeat and holds at
  // level 5, and record 2 is the one marked IgnoredIfAlreadyApplied. MaxAppearCount 4 leaves room,
  // so the count does not decide the outcome.
  GameData::Load(R"({"Shop": [
      {"Key": "Twice", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]}],
    "Shop_Advanced": [{"Key": "Twice", "ShopKey": "Twice", "PopupType": 0, "AppearedHours": 1, "MaxAppearCount": 4,
      "DefaultConditionList": [0, 1, 2]}],
    "Shop_AdvancedCondition": [
      {"Key": "Twice_0", "ShopKey": "Twice", "Index": 0},
      {"Key": "Twice_1", "ShopKey": "Twice", "Index": 1, "CanAppliedAgain": 1, "ConditionAnd": [6], "LevelHigher": 3},
      {"Key": "Twice_2", "ShopKey": "Twice", "Index": 2, "IgnoredIfAlreadyApplied": 1}]})");
  int index = -1;
  ASSERT_TRUE(Shop().CheckCanOpen(&Offer("Twice"), index));
  EXPECT_EQ(index, 0);
  Shop().OpenAdvancedShopItem(Offer("Twice"), index);
  EXPECT_FALSE(Shop().CheckCanOpen(&Offer("Twice"), index)) << "it shows";
  // One opening and one refused check add up to 2. Record 1 holds as well and may repeat, yet adds
  // nothing; only the record marked IgnoredIfAlreadyApplied is counted.
  EXPECT_EQ(User().Shop->GetAdvancedAppearedCount("Twice"), 2) << "record 2 was met while it showed";
  // Two hours outlast the single hour of showing, and the row sets no ReappearedHours, so the
  // offer may return at once with two of its four appearances used.
  Clock::Advance(TimeSpan::FromHours(2));
  ASSERT_TRUE(Shop().CheckCanOpen(&Offer("Twice"), index));
  EXPECT_EQ(index, 1) << "record 0 opened it once and may not again";
}

// A piggy bank's offer raises its bank as it opens, a step pack's offer gives its steps the offer's end, and an offer
// bought up while it shows can appear no more.
TEST_F(AdvancedOffersTest, OpeningRaisesAPiggyBankDatesAStepPackAndABoughtUpOfferIsDone) {
  // The three rows take three different paths on opening: PopupType 4 leads to a piggy bank,
  // SaleTypes with StepProgress to a step pack, and PurchaseCount 1 gives the last one a limit
  // that a single purchase reaches.
  GameData::Load(R"({"Shop": [
      {"Key": "Pig", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Steps", "TabID": "LobbySummerPack", "PurchaseType": "Diamonds", "Cost": 10, "SaleTypes": ["StepProgress"],
       "ItemKey": ["Coin"], "ItemCount": [5]},
      {"Key": "Single", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "PurchaseCount": 1,
       "ItemKey": ["Coin"], "ItemCount": [5]}],
    "Shop_Advanced": [
      {"Key": "Pig", "ShopKey": "Pig", "PopupType": 4, "AppearedHours": 6, "DefaultConditionList": [0]},
      {"Key": "Steps", "ShopKey": "Steps", "PopupType": 0, "AppearedHours": 6, "DefaultConditionList": [0]},
      {"Key": "Single", "ShopKey": "Single", "PopupType": 3, "AppearedHours": 6, "DefaultConditionList": [0]}],
    "Shop_AdvancedCondition": [{"Key": "Pig_0", "ShopKey": "Pig", "Index": 0},
      {"Key": "Steps_0", "ShopKey": "Steps", "Index": 0}, {"Key": "Single_0", "ShopKey": "Single", "Index": 0}]})");
  const DateTime now = AppUtils::GetGameTime();
  ASSERT_TRUE(Open("Pig"));
  EXPECT_EQ(User().PiggyBankData->Banks["Pig"].Level, 1);
  ASSERT_TRUE(Open("Steps"));
  // The steps get the very end of the offer, six hours from now. The exact comparison works
  // because the clock stands still between the calls.
  EXPECT_EQ(User().Shop->GetStepProgressExpiredTime("Steps"), now.AddHours(6));
  ASSERT_TRUE(Open("Single"));
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Single")), Appeared);
  // The six hours are not over, so only the purchase, one of one allowed, can change the answer
  // from Appeared to CantAppear.
  User().Shop->AddPurchaseCount("Single");
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Single")), CantAppear) << "bought up while it shows";
}

// Each kind of offer has its popup and its icon, chosen by its shop row's tab, key and goods.
TEST_F(AdvancedOffersTest, EachKindOfOfferHasItsPopupAndItsIcon) {
  // Deco_Test is listed under LobbyObject and Coin is not, which is how goods that decorate the
  // lobby are told from plain ones. Gone has an offer row but no shop row.
  GameData::Load(R"({"Shop": [
      {"Key": "Pearl", "TabID": "LobbySummerPack", "ItemKey": ["Coin"]},
      {"Key": "Year", "TabID": "Anniv1stPack", "ItemKey": ["Coin"]},
      {"Key": "Planter", "TabID": "Advanced", "ItemKey": ["Coin", "Deco_Test"]},
      {"Key": "SpringLobbyFlowerDress_599", "TabID": "Advanced", "ItemKey": ["Deco_Test"]},
      {"Key": "1st_Anniv_Statue", "TabID": "Advanced", "ItemKey": ["Deco_Test"]},
      {"Key": "1st_Anniv_StatueGardenSet", "TabID": "Anniv1stPack"},
      {"Key": "Pig", "TabID": "Advanced"}, {"Key": "SummerPig", "TabID": "LobbySummerPiggyBank"}],
    "Shop_Advanced": [
      {"Key": "Pearl", "ShopKey": "Pearl", "PopupType": 0}, {"Key": "Year", "ShopKey": "Year", "PopupType": 0},
      {"Key": "Planter", "ShopKey": "Planter", "PopupType": 0},
      {"Key": "SpringLobbyFlowerDress_599", "ShopKey": "SpringLobbyFlowerDress_599", "PopupType": 0},
      {"Key": "1st_Anniv_Statue", "ShopKey": "1st_Anniv_Statue", "PopupType": 0},
      {"Key": "1st_Anniv_StatueGardenSet", "ShopKey": "1st_Anniv_StatueGardenSet", "PopupType": 2},
      {"Key": "Pig", "ShopKey": "Pig", "PopupType": 4}, {"Key": "SummerPig", "ShopKey": "SummerPig", "PopupType": 4},
      {"Key": "Gone", "ShopKey": "Gone", "PopupType": 0}],
    "LobbyObject": [{"Key": "Deco_Test"}]})");
  struct Case {
    const char* offer;
    // An empty optional stands for no popup or no icon, as expected of Gone, whose shop row cannot
    // be found.
    std::optional<std::string> view, icon;
  };
  // PopupType alone does not settle the view. Planter, with a coin before its decoration, gets
  // ShopPackTimeLimit2, and the statue, a decoration alone, gets ShopPackTimeLimit3. The flower
  // dress is also a decoration alone, but its key leads to ShopPackTimeLimit. Pig and SummerPig
  // share type 4 and the icon and differ by tab.
  const Case cases[] = {{"Pearl", "SummerPack", "ButtonPearlPack"},
                        {"Year", "ShopPackTimeLimit", "Button1stYearPack"},
                        {"Planter", "ShopPackTimeLimit2", "ButtonBuyLobbyObjectTime"},
                        {"SpringLobbyFlowerDress_599", "ShopPackTimeLimit", "ButtonBuyLobbyObjectTime"},
                        {"1st_Anniv_Statue", "ShopPackTimeLimit3", "ButtonBuyLobbyObjectTime"},
                        {"1st_Anniv_StatueGardenSet", "ShopPackMultiple1stAniv", "Button1stYearPack"},
                        {"Pig", "PiggyBank", "PiggyBankButton"},
                        {"SummerPig", "SummerPiggyBank", "PiggyBankButton"},
                        {"Gone", std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    // Both lookups are static and work from the tables, so no offer has to be opened first.
    EXPECT_EQ(ShopController::GetAdvancedPopupView(Offer(c.offer)), c.view) << c.offer;
    EXPECT_EQ(ShopController::GetAdvancedIconTemplate(Offer(c.offer)), c.icon) << c.offer;
  }
}

// An offer record of an older save lists no opening records: a record that may not apply again counts as used.
TEST_F(AdvancedOffersTest, AnOfferRecordWithoutItsOpeningRecordsLeavesTheNextAppearanceToARepeatableOne) {
  GameData::Load(R"({"Shop": [
      {"Key": "Old", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10, "ItemKey": ["Coin"], "ItemCount": [5]}],
    "Shop_Advanced": [{"Key": "Old", "ShopKey": "Old", "PopupType": 0, "AppearedHours": 1, "MaxAppearCount": 3,
      "DefaultConditionList": [0, 1]}],
    "Shop_AdvancedCondition": [{"Key": "Old_0", "ShopKey": "Old", "Index": 0},
      {"Key": "Old_1", "ShopKey": "Old", "Index": 1, "CanAppliedAgain": 1}]})");
  // Builds the record by hand rather than by opening the offer, since an opening would note the
  // record it used. One appearance is counted and it ended two hours ago, so the offer is neither
  // showing nor out of its three appearances.
  auto record = std::make_shared<ShopAdvancedOpen>();
  record->AppearedCount = 1;
  record->ExpiredTime = AppUtils::GetGameTime().AddHours(-2);
  User().Shop->ShopAdvancedOpen.Set("Old", record);
  int index = -1;
  ASSERT_TRUE(Shop().CheckCanOpen(&Offer("Old"), index));
  // Record 0 comes first in the list and has no conditions, so it would win if the missing note
  // were read as not yet used.
  EXPECT_EQ(index, 1);
  // This overload judges a single condition record by itself, without choosing among the offer's
  // list, and has to reach the same answer.
  EXPECT_FALSE(Shop().CheckCanOpen(GameData::Find<GameData::Shop_AdvancedConditionData>("Old_0")));
  EXPECT_TRUE(Shop().CheckCanOpen(GameData::Find<GameData::Shop_AdvancedConditionData>("Old_1")));
}

// An offer tied to a seasonal event ends with the event's shop, or after its own hours when those end first.
TEST_F(AdvancedOffersTest, AnOfferOfASeasonalEventEndsWithItsShopOrItsHoursWhicheverComesFirst) {
  // LobbyEventEnd matches the event's Kind, Summer_0, and not its Key, Summer_9. The event's shop
  // closes at the end of 5 January.
  GameData::Load(R"({"LobbyEvent": [{"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "NoticeStartDate": 20270101,
      "PointStartDate": 20270101, "PointEndDate": 20270105, "ShopStartDate": 20270101, "ShopEndDate": 20270105}],
    "Shop_Advanced": [
      {"Key": "Limited", "ShopKey": "Limited", "PopupType": 0, "AppearedHours": 48, "LobbyEventEnd": "Summer_0"},
      {"Key": "Hungry", "ShopKey": "Hungry", "PopupType": 0, "AppearedHours": 12, "LobbyEventEnd": "Summer_0"},
      {"Key": "Thrice", "ShopKey": "Thrice", "PopupType": 0, "LobbyEventEnd": "Summer_0"}]})");
  const DateTime now = AppUtils::GetGameTime();
  const DateTime shopEnd(2027, 1, 5, 23, 59, 59);
  const struct {
    const char* offer;
    // From 4 January, 10:00, Limited's 48 hours would pass the shop's end and are cut to it, while
    // Hungry's 12 hours end first, at 22:00 the same day. Thrice has no hours and takes the shop's
    // end instead of expiring at once.
    DateTime expiry;
  } cases[] = {{"Limited", shopEnd}, {"Hungry", now.AddHours(12)}, {"Thrice", shopEnd}};
  for (const auto& c : cases) {
    // Opens with index 0 directly and skips the check, so neither conditions nor free places play
    // a part; only the computed end is under test.
    Shop().OpenAdvancedShopItem(Offer(c.offer), 0);
    EXPECT_EQ(User().Shop->GetAdvancedExpiredDate(c.offer), c.expiry) << c.offer;
  }
}

// Counted takes its first record from CountConditionList by the number of past appearances and
// then adds those of DefaultConditionList. Once has no AppearedHours, so its end equals its
// opening.
TEST_F(AdvancedOffersTest, TheCountOfAppearancesChoosesTheRecordAndAOnceOfferIsNeverActive) {
  auto records = Shop().GetConditionDatas(Offer("Counted"));
  // With no appearance yet, entry 0 of the count list gives record 5, and the default list adds
  // record 1. The order matters, as the records are tried from the front.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->Index, 5) << "the first appearance's own record";
  EXPECT_EQ(records[1]->Index, 1);
  // At level 5 both LevelHigher 50 and LevelLower 1 fail, so even the record that needs just one
  // of its two conditions refuses.
  EXPECT_FALSE(Open("Counted")) << "neither record holds: 5 asks for level 50, 1 for one of two that fail";
  // Nine lies past the end of the two-entry list, and its last entry, -1, is used. MaxAppearCount
  // -1 sets no limit, so the offer still opens after nine appearances.
  User().Shop->AddAdvancedAppearedCount("Counted", 9);
  records = Shop().GetConditionDatas(Offer("Counted"));
  EXPECT_EQ(records[0]->Index, 0) << "-1 means record 0";
  EXPECT_TRUE(Open("Counted")) << "a record without kinds opens it";

  ASSERT_TRUE(Open("Once"));
  EXPECT_EQ(User().Shop->GetAdvancedAppearedCount("Once"), 1);
  // An end equal to the present moment already counts as over, so the offer takes up no place
  // although its appearance is counted.
  EXPECT_EQ(User().Shop->GetAdvancedExpiredDate("Once"), AppUtils::GetGameTime()) << "appeared and gone at once";
  EXPECT_NE(Shop().GetAdvancedOpenType(Offer("Once")), Appeared);
  EXPECT_EQ(ShopController::GetAdvancedIconTemplate(Offer("Once")), std::nullopt);
  EXPECT_EQ(ShopController::GetAdvancedPopupView(Offer("Once")), "ShopPackTimeLimit");
  EXPECT_EQ(ShopController::GetAdvancedIconTemplate(Offer("Limited")), "ButtonBuyItemTime");
  EXPECT_EQ(ShopController::GetAdvancedIconTemplate(Offer("Counted")), std::nullopt) << "a single item has no icon";
  EXPECT_EQ(ShopController::GetAdvancedPopupView(Offer("Counted")), "ShopItemSimple");
  EXPECT_EQ(ShopController::GetAdvancedIconTemplate(Offer("Dated")), "ButtonBuyItemSelect");
  EXPECT_EQ(ShopController::GetAdvancedPopupView(Offer("Dated")), "ShopPackMultiple");
}

// Starts the controller's own watching and then only changes energy: no offer is opened by hand.
// Hungry and Quiet share the same condition and differ in whether a popup is asked for.
TEST_F(AdvancedOffersTest, AnOfferWaitingForLowEnergyOpensAndAsksForItsPopupWhenTheEnergyFalls) {
  // Level 1 keeps Limited, Thrice and Dated closed, which would otherwise compete for the three
  // places. It also satisfies LevelLower 1, so Counted opens and leaves exactly two places, for
  // Hungry and Quiet.
  User().Level = 1;
  // The start runs as a task nobody awaits, so the frames that follow are needed before its
  // results can be read.
  Shop().InitOpen().Forget();
  RunFrames(5);
  EXPECT_FALSE(User().Shop->ContainsAdvanced("Hungry"));
  EXPECT_FALSE(User().Shop->ContainsAdvanced("Limited")) << "below its level";
  EXPECT_TRUE(User().Shop->ContainsAdvanced("Counted")) << "opened at the start: its second record holds";
  EXPECT_EQ(User().Shop->GetAdvancedAppearedCount("Once"), 1) << "appeared at the start, and gone";
  EXPECT_EQ(User().Shop->GetAdvancedShowDate("Once"), DateTime::MinValue()) << "no popup at the start";

  EnergyController::Instance()->UseEnergy(39, AnalyticsController::EnergySpent::Etc);
  RunFrames(3);
  EXPECT_FALSE(User().Shop->ContainsAdvanced("Hungry")) << "11 is more than 10";
  // Energy goes from 11 to 6, below the 10 of both waiting offers, and they open without another
  // call to the shop.
  EnergyController::Instance()->UseEnergy(5, AnalyticsController::EnergySpent::Etc);
  RunFrames(3);
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Hungry")), Appeared);
  EXPECT_NE(User().Shop->GetAdvancedShowDate("Hungry"), DateTime::MinValue()) << "its popup was asked for";
  EXPECT_EQ(Shop().GetAdvancedOpenType(Offer("Quiet")), Appeared);
  // PopupShowType 1 opens the offer like any other but asks for no popup, so its show date keeps
  // the minimum value.
  EXPECT_EQ(User().Shop->GetAdvancedShowDate("Quiet"), DateTime::MinValue()) << "an offer of its icon alone";
  // Lifts energy well above 10 and spends it again, so that the condition comes to hold a second
  // time. Hungry is still showing, and the count must stay at 1.
  EnergyController::Instance()->AddEnergy(50);
  EnergyController::Instance()->UseEnergy(48, AnalyticsController::EnergySpent::Etc);
  RunFrames(3);
  EXPECT_EQ(User().Shop->GetAdvancedAppearedCount("Hungry"), 1) << "one appearance allowed";
}

// An active offer asks for its popup again when its popup condition comes to hold, at most once in its pause.
TEST_F(AdvancedOffersTest, AnActiveOffersPopupReturnsWhenItsConditionHoldsButNotWithinItsPause) {
  // Record 0 opens the offer. Record 1 is named by ShowPopupCondition and governs only the popup,
  // so the offer can be active for a while without asking for one. The 72 hours keep it active
  // through both clock steps.
  GameData::Load(R"({"Shop": [{"Key": "Limited", "TabID": "Advanced", "PurchaseType": "Diamonds", "Cost": 10}],
    "Shop_Advanced": [{"Key": "Limited", "ShopKey": "Limited", "PopupType": 0, "AppearedHours": 72,
      "MaxAppearCount": 1, "ShowPopupCondition": 1, "ShowPopupCooltime": 24, "DefaultConditionList": [0]}],
    "Shop_AdvancedCondition": [{"Key": "Limited_0", "ShopKey": "Limited", "Index": 0},
                               {"Key": "Limited_1", "ShopKey": "Limited", "Index": 1, "ConditionAnd": [6], "LevelHigher": 5}]})");
  User().Level = 1;
  ASSERT_TRUE(Open("Limited"));
  Shop().InitOpen().Forget();
  RunFrames(5);
  const auto asked = [] { return User().Shop->GetAdvancedShowDate("Limited"); };
  EXPECT_EQ(asked(), DateTime::MinValue());
  // Level 6 is the first value here above LevelHigher 5, so the popup's condition turns from
  // failing to holding.
  User().Level = 6;
  RunFrames(3);
  const DateTime first = asked();
  EXPECT_NE(first, DateTime::MinValue()) << "its condition holds";
  // A popup waits for an empty view stack, so whatever the first request put up is cleared before
  // the next one.
  UIViewController::Instance()->ClearStack();
  Clock::Advance(TimeSpan::FromHours(23));
  // Level 6 already satisfied the record; a new value gives the controller a change to react to.
  // With 23 of the 24 hours gone, the show date must not move.
  User().Level = 7;
  RunFrames(3);
  EXPECT_EQ(asked(), first) << "within its pause";
  // Completes the 24 hours, so a pause that has just run out no longer holds the popup back. The
  // request comes during the frames run next, hence a lower bound and not an exact time.
  Clock::Advance(TimeSpan::FromHours(1));
  User().Level = 8;
  RunFrames(3);
  EXPECT_GE(asked(), first.AddHours(24));
}

// An offer's popup asked for during a story dialogue, or over the shop, waits until the dialogue has ended and the
// view stack is empty; its pause counts from the request.
TEST_F(AdvancedOffersTest, AnOffersPopupWaitsForTheDialogueAndTheOpenViews) {
  // Opens the full game scene in place of the plain lobby, as the dialogue controller and the HUD
  // are used below.
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 5, "Quest": {"Completed": [1010]}})");
  RunSeconds(2);
  const GameData::Shop_AdvancedData* offer = nullptr;
  std::string view;
  for (const auto& shipped : GameData::All<GameData::Shop_AdvancedData>()) {
    // Keeps the first offer with a popup and ignores the rest. The pointer refers to a table row,
    // so the tables must not be loaded again while it is in use.
    if (const auto name = ShopController::GetAdvancedPopupView(shipped); name && !offer) {
      offer = &shipped;
      view = *name;
    }
  }
  ASSERT_TRUE(offer) << "an offer of the shipped tables with a popup";
  const auto dialogue = DialogueController::Instance();
  ASSERT_TRUE(dialogue);
  // The flag is set by hand and stands in for a running dialogue. The popup polls or is woken
  // later, so seconds have to pass after it is cleared as well.
  dialogue->isProgress = true;
  const DateTime asked = AppUtils::GetGameTime();
  Shop().ShowShopAdvancedPopup(offer).Forget();
  // No frame has run since the request, so the date is written before the first wait. A popup held
  // back for long does not push its pause further out.
  EXPECT_EQ(User().Shop->GetAdvancedShowDate(offer->ShopKey), asked) << "counted from the request";
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(view)) << "the dialogue runs";
  dialogue->isProgress = false;
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(view));
  // Closes the popup so that the stack is empty again; otherwise the next part would find the view
  // already open and prove nothing.
  UIViewController::HideView(view);
  RunSeconds(2);

  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  Shop().ShowShopAdvancedPopup(offer).Forget();
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(view)) << "the shop is open";
  UIViewController::HideView(ViewDB::Shop);
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(view));
  UIViewController::HideView(view);
  RunSeconds(2);

  // A raised HUD panel holds it back too; the next view to close finds the lobby free.
  LobbyUIController& hud = *LobbyUIController::Instance();
  hud.Push("Panel", LobbyBtnType::Default);
  Shop().ShowShopAdvancedPopup(offer).Forget();
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(view)) << "a HUD panel is up";
  hud.Pop("Panel");
  // Popping the panel closes no view, so the shop is opened and closed to give the waiting popup
  // the closing it looks for.
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  UIViewController::HideView(ViewDB::Shop);
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(view));
}

// A popup asked for while a quest is shown, or carried out, waits for it to finish.
TEST_F(AdvancedOffersTest, AnOffersPopupWaitsForTheQuestShownOrCarriedOut) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 5, "Quest": {"Completed": [1010]}})");
  RunSeconds(2);
  const GameData::Shop_AdvancedData* offer = nullptr;
  std::string view;
  // Takes the first offer that has a popup; which one it is does not matter, since the waiting is
  // the same for each.
  for (const auto& shipped : GameData::All<GameData::Shop_AdvancedData>()) {
    if (const auto name = ShopController::GetAdvancedPopupView(shipped); name && !offer) {
      offer = &shipped;
      view = *name;
    }
  }
  ASSERT_TRUE(offer);
  SceneGame& scene = *SceneGame::Instance();
  scene.SetShowingQuest(true);
  Shop().ShowShopAdvancedPopup(offer).Forget();
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(view)) << "a quest is shown";
  // Ending the display of the quest is enough here. The second half differs: there the finish is
  // also announced by a message.
  scene.SetShowingQuest(false);
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(view));
  UIViewController::HideView(view);
  RunSeconds(2);

  scene.DoingQuest = true;
  Shop().ShowShopAdvancedPopup(offer).Forget();
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(view)) << "a quest is carried out";
  // The flag is cleared before the message goes out, so whatever the message wakes already finds
  // no quest in progress.
  scene.DoingQuest = false;
  MessageBroker::Publish(SceneGameQuestFinished{});
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(view));
}

// Checks the choice of the one offer whose popup greets the player. An offer must be active,
// allowed a popup and past its first pause; null means that there is none.
TEST_F(AdvancedOffersTest, TheLobbysStartShowsAnActiveOffersPopupOnceItsFirstPauseIsOver) {
  ASSERT_TRUE(Open("Once"));
  ASSERT_TRUE(Open("Dated"));
  EXPECT_EQ(Shop().GetStartUpPopupOffer(), nullptr) << "a one-time offer is never active, and one is an icon only";
  ASSERT_TRUE(Open("Limited"));
  // Compares addresses: the controller hands back the table's own row, not a copy.
  EXPECT_EQ(Shop().GetStartUpPopupOffer(), &Offer("Limited")) << "its popup was never shown";

  // Shows the view at once, without the waiting of a requested popup, and writes the show date
  // from which the 12 hours of FirstPopupCooltime are counted.
  ShopController::OpenAdvancedPopup(Offer("Limited"));
  EXPECT_EQ(User().Shop->GetAdvancedShowDate("Limited"), AppUtils::GetGameTime());
  EXPECT_TRUE(UIViewController::CheckView<UIView>("ShopPackTimeLimit"));
  EXPECT_EQ(Shop().GetStartUpPopupOffer(), nullptr) << "twelve hours must pass since";
  // Exactly twelve hours are enough; the pause is over at its last moment, not after it.
  Clock::Advance(TimeSpan::FromHours(12));
  EXPECT_EQ(Shop().GetStartUpPopupOffer(), &Offer("Limited"));
  // Adds up to 49 hours since the opening, one more than the 48 of the offer. The pause is long
  // over, so only the expiry can rule it out.
  Clock::Advance(TimeSpan::FromHours(37));
  EXPECT_EQ(Shop().GetStartUpPopupOffer(), nullptr) << "expired";
}

// The days are numbered from 0 for Sunday. The end is the last second of the last listed day that
// follows today without a gap, and the minimum date when today is not listed.
TEST_F(AdvancedOffersTest, TheGuildShopIsOpenToTheEndOfItsRunOfDaysAndSellsNothingWithoutAGuild) {
  struct Case {
    const char* days;
    DateTime now;
    DateTime end;
  };
  const DateTime sunday(2027, 1, 10, 23, 59, 59);
  // 8 January 2027 is a Friday, day 5, and the run goes on from 6 to 0 across the turn of the
  // week, so three starting days share one end. With 1 and 3 listed, Monday's run stops the same
  // day because Tuesday is missing.
  for (const Case& c : {Case{"[5, 6, 0]", DateTime(2027, 1, 8, 9, 0, 0), sunday},
                        Case{"[5, 6, 0]", DateTime(2027, 1, 9, 9, 0, 0), sunday},
                        Case{"[5, 6, 0]", DateTime(2027, 1, 10, 9, 0, 0), sunday},
                        Case{"[5, 6, 0]", DateTime(2027, 1, 11, 9, 0, 0), DateTime::MinValue()},
                        Case{"[1, 3]", DateTime(2027, 1, 4, 9, 0, 0), DateTime(2027, 1, 4, 23, 59, 59)},
                        Case{"[6, 0]", DateTime(2027, 1, 9, 9, 0, 0), sunday}}) {
    GameData::Load(std::string(R"({"Shop_Base": [{"Key": "GuildShop_DayOfWeek", "Var_2": )") + c.days + "}]}");
    Clock::Set(c.now);
    EXPECT_EQ(ShopController::GetGuildShopEndDate(), c.end) << c.days << " on " << EnumName(c.now.DayOfWeek());
  }
  // The last case leaves a Saturday with days 6 and 0 listed, so the shop is open by its days and
  // the missing guild alone causes both refusals.
  EXPECT_FALSE(Shop().GetGuildShopItems());
  EXPECT_FALSE(Shop().CanBuyGuildShopItems());
}

// A guild member's packages are chosen on the first request of the week, kept all week, and chosen again next week or
// when none was found; a package bought up closes the shop's buying but not its days.
TEST_F(AdvancedOffersTest, AGuildsPackagesAreChosenOnceAWeekAndABoughtUpOneClosesBuying) {
  // GuildA needs a level above 50 and GuildB one above 3, GuildC has no condition record, and Gems
  // has one that holds but sits under another tab. The shop's days are Monday and Tuesday.
  GameData::Load(R"({"Shop_Base": [{"Key": "GuildShop_DayOfWeek", "Var_2": [1, 2]}],
    "Shop_InApp": [
      {"Key": "GuildA", "TabID": "GuildPack", "PurchaseType": "IA", "InAppKey": "guild_a", "PurchaseCount": 1},
      {"Key": "GuildB", "TabID": "GuildPack", "PurchaseType": "IA", "InAppKey": "guild_b", "PurchaseCount": 1},
      {"Key": "GuildC", "TabID": "GuildPack", "PurchaseType": "IA", "InAppKey": "guild_c", "PurchaseCount": 1},
      {"Key": "Gems", "TabID": "Diamonds", "PurchaseType": "IA", "InAppKey": "gems", "PurchaseCount": 1}],
    "Shop_AdvancedCondition": [{"Key": "GuildA_0", "ShopKey": "GuildA", "Index": 0, "ConditionAnd": [6], "LevelHigher": 50},
                               {"Key": "GuildB_0", "ShopKey": "GuildB", "Index": 0, "ConditionAnd": [6], "LevelHigher": 3},
                               {"Key": "Gems_0", "ShopKey": "Gems", "Index": 0, "ConditionAnd": [6], "LevelHigher": 3}]})");
  GuildIdController::Instance()->ReactiveId.Set("guild-1");
  // Asking for the items is what makes the weekly choice, so each call can change the stored list.
  // The optional is kept in a local to outlive the loop over its rows, and value() throws if there
  // is no guild.
  const auto keys = [] {
    std::vector<std::string> names;
    const auto items = Shop().GetGuildShopItems();
    for (const BaseShopData& row : items.value()) names.push_back(row.Key);
    return names;
  };
  User().Level.Set(1);
  EXPECT_EQ(keys(), std::vector<std::string>{}) << "no package's record holds yet";
  EXPECT_FALSE(Shop().CanBuyGuildShopItems());
  User().Level.Set(5);
  EXPECT_EQ(keys(), std::vector<std::string>{"GuildB"}) << "an empty list is chosen again";
  // Level 60 would now admit GuildA too, but a list that is not empty stays as it was chosen.
  User().Level.Set(60);
  EXPECT_EQ(keys(), std::vector<std::string>{"GuildB"}) << "kept for the week";
  EXPECT_TRUE(Shop().CanBuyGuildShopItems());
  const DateTime monday = AppUtils::GetGameTime();
  Clock::Set(monday.AddDays(2));
  EXPECT_FALSE(Shop().CanBuyGuildShopItems()) << "closed on a Wednesday";
  // Goes back to the Monday of the same week, so that the next refusal comes from the purchase and
  // not from the day.
  Clock::Set(monday);
  User().Shop->AddPurchaseCount("GuildB");
  EXPECT_FALSE(Shop().CanBuyGuildShopItems()) << "all of this week's packages are bought";
  EXPECT_EQ(ShopController::GetGuildShopEndDate(), DateTime(2027, 1, 5, 23, 59, 59));

  // The following Monday, still at level 60, admits both packages. GuildB is listed again although
  // it was bought the week before.
  Clock::Set(DateTime(2027, 1, 11, 10, 0, 0));
  EXPECT_EQ(keys(), (std::vector<std::string>{"GuildA", "GuildB"}))
      << "a new week chooses anew, of the guild's packages alone and only those with a record that holds";
}

}  // namespace
