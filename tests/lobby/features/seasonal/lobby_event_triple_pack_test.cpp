/*
 * Tests a seasonal event's packs in the lobby: a triple pack that waits for quests, and a pack
 * whose steps are sold in turn. One small table of events and shop rows feeds the tests, and the
 * fixture sets the clock, loads that table and then opens the lobby. The tests then change the
 * quests done, the purchase counts or the clock, and read the result from the pack rules, the list
 * entries and the popups. Purchases are either counted by hand, made through a store whose sheet
 * says yes, or handed straight to the shop controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/lobby_event_shop_pack_popup.h"
#include "lobby/features/seasonal/views/multiple_pack_popup.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/triple_pack_button.h"
#include "lobby/ui/hud/event_column.h"
#include "platform/store_kit.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

/// A winter run, beside a summer one, with its triple pack, which waits for two quests, and a pack of three steps sold
/// one after another.
constexpr const char* Rows = R"({
  "LobbyEvent": [
    {"Key": "Christmas_9", "Kind": "Christmas_0", "EventType": 1, "ItemCategoryName": "SnowStar",
     "NoticeStartDate": 20271119, "PointStartDate": 20271122,
     "PointStartDateMin": 20280102, "PointEndDate": 20280102, "ShopStartDate": 20271122, "ShopEndDate": 20280105,
     "EarnPointType": [0], "StartQuest": [1040]},
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "ItemCategoryName": "Shell",
     "NoticeStartDate": 20271119, "PointStartDate": 20271122,
     "PointStartDateMin": 20280102, "PointEndDate": 20280102, "ShopStartDate": 20271122, "ShopEndDate": 20280105,
     "EarnPointType": [0], "StartQuest": [1040]}],
  "Item": [
    {"Key": "125", "Type": 120, "Level": 5, "Name": "huoli_05"}, {"Key": "36", "Type": 30, "Level": 6, "Name": "Gold_06"}],
  "Shop_InApp": [
    {"Key": "ChristmasTriplePack_0", "TabID": "WinterTriple", "PurchaseType": "IA", "InAppKey": "triple",
     "ProductType": "Consumable", "Tier": 10, "InAppUSD": 9.99, "PurchaseCount": 1, "SaleTypes": ["TriplePack"],
     "ItemKey": ["Energy", "Coin"], "ItemCount": [150, 4000], "AfterClearQuest": [1040, 1050]},
    {"Key": "ChristmasSteps_0", "TabID": "WinterSteps", "PurchaseType": "IA", "InAppKey": "step0",
     "ProductType": "Consumable", "Tier": 2, "InAppUSD": 1.99, "PurchaseCount": 1, "SaleTypes": ["MultiplePack"],
     "ItemKey": ["Energy"], "ItemCount": [40], "ShopKeyList": ["ChristmasSteps_1", "ChristmasSteps_2"],
     "LobbyEventShopOpened": ["Christmas_0", "First", "0"]},
    {"Key": "ChristmasSteps_1", "TabID": "WinterSteps", "PurchaseType": "IA", "InAppKey": "step1",
     "ProductType": "Consumable", "Tier": 3, "InAppUSD": 2.99, "PurchaseCount": 1, "ItemKey": ["Energy"], "ItemCount": [60]},
    {"Key": "ChristmasSteps_2", "TabID": "WinterSteps", "PurchaseType": "IA", "InAppKey": "step2",
     "ProductType": "Consumable", "Tier": 5, "InAppUSD": 4.99, "PurchaseCount": 1, "ItemKey": ["Energy"], "ItemCount": [100]}]
})";

// Quest 1040 starts both events and is done, while 1050, which the triple pack also asks for, is
// not. Tests that need the triple on sale add 1050 themselves.
constexpr const char* Player = R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})";

/// Two entries of the event's package list and both popups that they open.
constexpr const char* Objects = R"(
  <Object use='UI/View/View - ChristmasTriplePack'/>
  <Object use='UI/View/View - ChristmasMultiplePack'/>
  <Object name='TripleEntry'><Button/><Object name='Title' text=''/>
    <LobbyEventShopPackScrollItemView ShopKey='ChristmasTriplePack_0' Button='@.' Title='@Title' TripleComplete='@Done' ItemInfo='@Info'/>
    <Object name='Done'/><Object name='Info'/></Object>
  <Object name='StepsEntry'><Button/><Object name='Title' text=''/>
    <LobbyEventShopPackScrollItemView ShopKey='ChristmasSteps_0' Button='@.' Title='@Title' LobbyEvent='Christmas_0'/></Object>)";

// Opens the lobby on a day when both events run, with the two list entries and their popups in the
// scene.
class LobbyEventTriplePackTest : public LobbyTest {
 protected:
  // The clock and the table are set first because the lobby opens against them. 1 December 2027
  // lies after the start on 22 November and before the points end on 2 January.
  void SetUp() override {
    Clock::Set(*DateTime::TryParse("2027-12-01T10:00:00"));
    GameData::Load(Rows);
    OpenLobby(Player, Objects);
  }
  static ShopLocal& Shop() { return *User().Shop; }
  // Looks the entry up and asks again on each call, so a test can change quests or the clock and
  // see the answer follow.
  static bool IsLive() { return EventColumnEntry::Find("LobbyEventTriplePack")->IsLive(); }
  // Reads the object's own active flag, so the path must name the very object that is switched on
  // or off, such as a Done mark.
  static bool Visible(const char* path) { return Get<Transform>(path)->GetObject().IsActiveSelf(); }
  // Gives the key of the step now for sale, starting from the pack's first row. When no step is
  // left the row is null and the answer is "none", so the tests can compare plain strings.
  static std::string Followed() {
    const auto row = LobbyEventShopPackPopup::FollowList(DataShop::GetData("ChristmasSteps_0"));
    return row ? row->Key : "none";
  }
};

// The pack asks for quests 1040 and 1050. With only 1040 done it must stay shut, which shows that
// one finished quest out of two is not enough.
TEST_F(LobbyEventTriplePackTest, TheTriplePackWaitsForAllItsQuestsAndCountsDownToTheShopsEnd) {
  EXPECT_TRUE(TriplePackButton::CantEnable("ChristmasTriplePack_0")) << "1050 is not done";
  EXPECT_FALSE(IsLive());
  User().Quest->Completed.Add(1050);
  EXPECT_FALSE(TriplePackButton::CantEnable("ChristmasTriplePack_0"));
  EXPECT_TRUE(IsLive());
  // ShopEndDate is 20280105 and counts as a whole day, so the countdown runs to the last second of
  // 5 January.
  EXPECT_EQ(EventColumnEntry::Find("LobbyEventTriplePack")->EndsAt()->ToString(), "01/05/2028 23:59:59");

  // Bought, it stays: it reads complete where it is listed.
  Shop().AddPurchaseCount("ChristmasTriplePack_0");
  EXPECT_TRUE(IsLive());
  // A key without a row in the shop table is answered with a refusal, so callers may ask about a
  // pack that does not exist.
  EXPECT_TRUE(TriplePackButton::CantEnable(""));
  EXPECT_TRUE(TriplePackButton::CantEnable("NoSuchPack"));

  // It goes with the event's points, before the shop that it counts down to has closed.
  Clock::Set(*DateTime::TryParse("2028-01-03T12:00:00"));
  // Noon on 3 January is past PointEndDate, 2 January, yet before ShopEndDate, 5 January, so this
  // tells the two dates apart.
  EXPECT_FALSE(IsLive());
}

// Each step has a PurchaseCount of 1, so one purchase uses it up and the next key in ShopKeyList
// follows.
TEST_F(LobbyEventTriplePackTest, StepsAreSoldOneAfterAnotherUntilAllAreBought) {
  EXPECT_EQ(Followed(), "ChristmasSteps_0");
  Shop().AddPurchaseCount("ChristmasSteps_0");
  EXPECT_EQ(Followed(), "ChristmasSteps_1");
  // The first row is itself bought out here, 1 of 1, but steps 1 and 2 remain. The pack is judged
  // by its whole list, and is refused only after the third purchase below.
  EXPECT_FALSE(TriplePackButton::CantEnable("ChristmasSteps_0")) << "a listed row is still for sale";
  Shop().AddPurchaseCount("ChristmasSteps_1");
  EXPECT_EQ(Followed(), "ChristmasSteps_2");
  Shop().AddPurchaseCount("ChristmasSteps_2");
  EXPECT_EQ(Followed(), "none");
  EXPECT_TRUE(TriplePackButton::CantEnable("ChristmasSteps_0"));
}

TEST_F(LobbyEventTriplePackTest, EachEntryOpensItsOwnPopupAndTheStepsShowTheStepForSale) {
  LobbyEventShopPackPopup::OpenPackages();
  // With the first step bought before the click, the popup has to open on the second one.
  Shop().AddPurchaseCount("ChristmasSteps_0");
  Get<Button>("StepsEntry")->Click();
  RunSeconds(1);
  const auto steps = Get<MultiplePackPopup>("ChristmasMultiplePack");
  EXPECT_TRUE(steps->IsShown());
  // The popup keeps two keys: the pack's first row, by which it was opened, and the row that would
  // be bought now.
  EXPECT_EQ(steps->PackKey(), "ChristmasSteps_0");
  EXPECT_EQ(steps->TargetKey(), "ChristmasSteps_1");
  // The cells count from 1 and the keys from 0, so Step1 stands for ChristmasSteps_0, which is
  // bought, and Step2 for ChristmasSteps_1, which is not.
  EXPECT_TRUE(Visible("ChristmasMultiplePack/Panel/Body/Steps/Step1/Done"));
  EXPECT_FALSE(Visible("ChristmasMultiplePack/Panel/Body/Steps/Step2/Done"));
  // Each cell names its thing, and a cell left empty names nothing.
  EXPECT_EQ(Get<Text>("ChristmasMultiplePack/Panel/Body/Default/Slots/Slot1/Name")->GetText(), "Energy");
  // ChristmasSteps_1 holds a single item, Energy, so only the first slot has something to show.
  EXPECT_FALSE(Visible("ChristmasMultiplePack/Panel/Body/Default/Slots/Slot2"));
  steps->Hide(true);

  // The triple opens only once its quests are done, by its key's event.
  Get<Button>("TripleEntry")->Click();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView("ChristmasTriplePack"));
  User().Quest->Completed.Add(1050);
  // The entry is not set up again between the two clicks, so the newly finished quest must count
  // for an entry already on screen.
  Get<Button>("TripleEntry")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView("ChristmasTriplePack"));
  EXPECT_EQ(Get<MultiplePackPopup>("ChristmasTriplePack")->TargetKey(), "ChristmasTriplePack_0");
}

TEST_F(LobbyEventTriplePackTest, BuyingThroughTheStoreRecordsTheTabsRewardsAndTheTripleReadsComplete) {
  BillingController::Instance()->Initialize();
  // The store's sheet is answered with yes at once, so the purchase runs on without a player to
  // confirm it.
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  User().Quest->Completed.Add(1050);
  const auto triple = Get<MultiplePackPopup>("ChristmasTriplePack");
  // The popup is given its key directly, without a click on the entry, as this test is about
  // buying and not about opening.
  triple->SetView("ChristmasTriplePack_0");
  RunSeconds(1);
  EXPECT_FALSE(Visible("ChristmasTriplePack/Panel/Body/Complete"));
  EXPECT_TRUE(Visible("ChristmasTriplePack/Panel/Body/Saled"));
  EXPECT_TRUE(Visible("ChristmasTriplePack/Panel/Body/Remain"));
  Get<Button>("ChristmasTriplePack/Panel/Body/Buy")->Click();
  // The count and the rewards are read only after the purchase has had time to pass through the
  // store and back.
  RunSeconds(2);
  EXPECT_EQ(Shop().GetPurchaseCount("ChristmasTriplePack_0"), 1);
  // Rewards are recorded under the row's TabID, not its Key, so buying the triple must leave the
  // tab of the steps untouched.
  EXPECT_TRUE(Shop().IsReceivedMultipleRewards("WinterTriple"));
  EXPECT_FALSE(Shop().IsReceivedMultipleRewards("WinterSteps"));

  // The entry was drawn before the purchase, so it is set again to pick up the finished state, in
  // which the Done mark takes the place of the item info.
  Get<LobbyEventShopPackScrollItemView>("TripleEntry")->SetView();
  EXPECT_TRUE(Visible("TripleEntry/Done"));
  EXPECT_FALSE(Visible("TripleEntry/Info"));
  triple->SetView("ChristmasTriplePack_0");
  RunSeconds(1);
  EXPECT_TRUE(triple->IsComplete());
  EXPECT_TRUE(Visible("ChristmasTriplePack/Panel/Body/Complete"));
  EXPECT_FALSE(Visible("ChristmasTriplePack/Panel/Body/Buy")) << "nothing is left to sell";
  EXPECT_FALSE(Visible("ChristmasTriplePack/Panel/Body/Saled")) << "no offer line over the stamp";
  EXPECT_FALSE(Visible("ChristmasTriplePack/Panel/Body/Remain"));
}

TEST_F(LobbyEventTriplePackTest, APackTheStoreDeliversFromAnEarlierRunStillRecordsItsTab) {
  // No popup waits for these: the store hands them over at start, after the game was closed mid-purchase.
  ShopController::Instance()->PurchasedMsg("ChristmasSteps_1", true);
  EXPECT_TRUE(Shop().IsReceivedMultipleRewards("WinterSteps")) << "a step counts for its pack's tab";
  EXPECT_FALSE(Shop().IsReceivedMultipleRewards("WinterTriple"));
  ShopController::Instance()->PurchasedMsg("ChristmasTriplePack_0", true);
  EXPECT_TRUE(Shop().IsReceivedMultipleRewards("WinterTriple"));
  Get<LobbyEventShopPackScrollItemView>("TripleEntry")->SetView();
  EXPECT_TRUE(Visible("TripleEntry/Done"));
}

// Swaps the list entries for the event shop itself and starts with both quests done, so quests
// cannot be what hides the triple pack.
class LobbyEventTriplePackShopTest : public LobbyEventTriplePackTest {
 protected:
  // Replaces the base setup without calling it, since the lobby is to open once, with another
  // player and other objects. The clock and the table therefore have to be set here again.
  void SetUp() override {
    Clock::Set(*DateTime::TryParse("2027-12-01T10:00:00"));
    GameData::Load(Rows);
    OpenLobby(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040, 1050]}})",
              "<Object use='UI/View/View - LobbyEventShop'/>");
  }
  // Takes an event's Key, such as "Summer_9", not its Kind. The short run lets the shop draw
  // before the errors are collected.
  void ShowShop(const char* run) {
    Get<BasePopup>("LobbyEventShop")->Show(true, {std::string(run), std::string()});
    RunSeconds(0.2f);
    // The small table names no pictures or words of the shipped game.
    TakeErrors();
  }
};

// The two events share their dates and their start quest, so only the event that the shop is
// opened for can make the difference.
TEST_F(LobbyEventTriplePackShopTest, TheWinterPacksAreListedInTheWinterShopAlone) {
  ShowShop("Summer_9");
  EXPECT_FALSE(Visible("WinterTriple")) << "its quests are done, but this is another event's shop";
  Get<BasePopup>("LobbyEventShop")->Hide(true);
  RunSeconds(0.2f);
  ShowShop("Christmas_9");
  EXPECT_TRUE(Visible("WinterTriple"));
}

// An entry paid by an advert or given free says so, where an entry sold in the store shows its price.
TEST_F(LobbyEventTriplePackTest, AnEntryPaidByAnAdvertOrGivenFreeSaysSo) {
  // The extra rows go into a parsed copy, so the shared table stays as it is for the other tests.
  auto rows = nlohmann::ordered_json::parse(Rows);
  rows["Shop_InApp"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "ChristmasAdvert", "TabID": "WinterAdvert", "PurchaseType": "AD", "ItemKey": ["Energy"], "ItemCount": [5]})"));
  rows["Shop_InApp"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "ChristmasGift", "TabID": "WinterGift", "PurchaseType": "Free", "ItemKey": ["Energy"], "ItemCount": [5]})"));
  GameData::Load(rows.dump());
  // Both pairs deduce to the same type, two const char pointers, which a braced list in a range
  // loop requires.
  for (const auto& [key, term] :
       {std::pair{"ChristmasAdvert", "UIBuyEnergy_WatchAds"}, std::pair{"ChristmasGift", "Text_FreeReward"}}) {
    // The key serves both as the object's name and as its ShopKey.
    const Ref<SceneObject> entry = Spawn(Format(R"(<Object name='{0}'><Button/><Object name='Title' text=''/>
        <Object name='Price' text=''/>
        <LobbyEventShopPackScrollItemView ShopKey='{0}' Button='@.' Title='@Title' Price='@Price'/></Object>)",
                                                key));
    RunFrames(1);
    entry->GetComponent<LobbyEventShopPackScrollItemView>()->SetView();
    // The expected text is looked up by its term and not written out, so a change of wording does
    // not break the test.
    EXPECT_EQ(entry->GetTransform().Find("Price")->GetComponent<Text>()->GetText(), AppUtils::TermFormat(term)) << key;
  }
}

}  // namespace
