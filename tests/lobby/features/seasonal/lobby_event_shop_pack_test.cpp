/*
 * Checks the packages a winter run's shop sells, from table rows to a bought decoration on the
 * map. OpenPackages writes an end time for each package into the user's shop record, CantEnable
 * reads that record to decide whether a package may be shown, and the popup turns it into words, a
 * countdown and a close. The fixtures pin the clock, load the rows and open a lobby, in that
 * order, because the later answers are worked out from the first two. The last test opens the game
 * scene on the shipped tables and buys through a store sheet that answers yes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/content/content_files.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/lobby_event_shop_pack_popup.h"
#include "lobby/map/map_data_local.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "platform/store_kit.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A winter run whose shop opens two packages after one purchase: a once-only one until the run ends, and a limited
/// one for 24 hours that then turns into its plain form. The shop record keeps an end for each tab.
constexpr const char* Rows = R"({
  "LobbyEvent": [
    {"Key": "Christmas_9", "Kind": "Christmas_0", "EventType": 1, "ItemCategoryName": "SnowStar",
     "NoticeStartDate": 20271119, "PointStartDate": 20271122,
     "PointStartDateMin": 20280102, "PointEndDate": 20280102, "ShopStartDate": 20271122, "ShopEndDate": 20280105,
     "EarnPointType": [0], "StartQuest": [1040]}],
  "LobbyEventShop": [
    {"Key": "Christmas_9_Coins", "LobbyEvent": "Christmas_9", "Cost": 10, "PurchasableCount": -1,
     "StartDate": 20271122, "EndDate": 20280105, "ItemKey": ["Coin"], "ItemCount": [5]}],
  "LobbyObject": [{"Key": "Deco_Event_Pine", "MapArea": "CH_Hall"}],
  "Shop_InApp": [
    {"Key": "ChristmasShopPack_Once", "TabID": "WinterOnce", "PurchaseType": "IA", "InAppKey": "once",
     "ProductType": "Consumable", "Tier": 3, "InAppUSD": 2.99, "PurchaseCount": 1, "SaleTypes": ["OnceOffer"],
     "LobbyEventPoint": 50, "ItemKey": ["Deco_Event_Pine", "Energy"], "ItemCount": [1, 50],
     "LobbyEventShopOpened": ["Christmas_0", "First", "1"]},
    {"Key": "ChristmasShopPack_Limited", "TabID": "WinterLimited", "PurchaseType": "IA", "InAppKey": "limited",
     "ProductType": "Consumable", "Tier": 3, "InAppUSD": 2.99, "PurchaseCount": 1, "ChangeToTargetKey": "ChristmasShopPack_Plain",
     "ChangeToTargetEndTime": 24, "ItemKey": ["Energy"], "ItemCount": [80],
     "LobbyEventShopOpened": ["Christmas_0", "First", "1"]},
    {"Key": "ChristmasShopPack_Plain", "TabID": "LobbyEventPack", "PurchaseType": "IA", "InAppKey": "plain",
     "ProductType": "Consumable", "Tier": 5, "InAppUSD": 4.99, "PurchaseCount": 1, "ItemKey": ["Energy"], "ItemCount": [80]}]
})";

// Task 1040 is the run's StartQuest and the first access lies well before its PointStartDateMin of
// 20280102, so this player takes part in the run.
constexpr const char* Player = R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})";

class LobbyEventShopPackTest : public LobbyTest {
 protected:
  void SetUp() override {
    // The date lies inside both the point window (from 20271122 to 20280102) and the shop window
    // (to 20280105), so the run counts as open in each test unless the test moves the clock.
    At("2027-12-01T10:00:00");
    GameData::Load(Rows);
    OpenLobby(Player);
  }
  static void At(const char* time) { Clock::Set(*DateTime::TryParse(time)); }
  static ShopLocal& Shop() { return *User().Shop; }
  // Turns CantEnable round so that the tests read positively. An empty or unknown key comes out as
  // not shown rather than as an error.
  static bool Shown(const char* key) { return !LobbyEventShopPackPopup::CantEnable(key); }
};

TEST_F(LobbyEventShopPackTest, PackagesOpenOnceTheEventsShopHasSoldEnoughAndCloseWithTheirTime) {
  // Both opening rows ask for \"1\" purchase in the Christmas_0 shop and none has been made, so
  // this call stores no end and GetEndTime keeps answering MinValue.
  LobbyEventShopPackPopup::OpenPackages();
  EXPECT_FALSE(Shown("ChristmasShopPack_Once")) << "nothing bought in the event's shop yet";
  EXPECT_EQ(Shop().GetEndTime("ChristmasShopPack_Once"), DateTime::MinValue());

  // The purchase is counted straight on the run's record, so no points are needed. One count is
  // enough to meet the \"1\" in the rows.
  User().LobbyEventLocal->TryAddLobbyEventData("Christmas_9")->AddPurchaseCount("Christmas_9_Coins");
  LobbyEventShopPackPopup::OpenPackages();
  const DateTime runEnd = LobbyEventController::Instance()->GetEventEndTime("Christmas_9");
  EXPECT_EQ(Shop().GetEndTime("ChristmasShopPack_Once"), runEnd) << "without hours of its own, the event's end";
  // ChangeToTargetEndTime is 24, counted in hours from the opening: 10:00 on 1 December becomes
  // 10:00 on 2 December.
  EXPECT_EQ(Shop().GetEndTime("ChristmasShopPack_Limited").ToString(), "12/02/2027 10:00:00");
  EXPECT_TRUE(Shown("ChristmasShopPack_Once"));
  EXPECT_TRUE(Shown("ChristmasShopPack_Limited"));
  // The plain row has a PurchaseCount of 1, so a single count exhausts it, and the limited package
  // has nothing left to turn into.
  Shop().AddPurchaseCount("ChristmasShopPack_Plain");
  EXPECT_FALSE(Shown("ChristmasShopPack_Limited")) << "the plain form it turns into is sold out";

  // A day later the limited one's own time is over; opening again does not give it a new one.
  At("2027-12-02T11:00:00");
  LobbyEventShopPackPopup::OpenPackages();
  EXPECT_EQ(Shop().GetEndTime("ChristmasShopPack_Limited").ToString(), "12/02/2027 10:00:00");
  // At 11:00 it is an hour past its own end, and its plain form is still sold out from the step
  // before. The once-only package is not touched by either, since its end is the run's.
  EXPECT_FALSE(Shown("ChristmasShopPack_Limited"));
  EXPECT_TRUE(Shown("ChristmasShopPack_Once"));

  Shop().AddPurchaseCount("ChristmasShopPack_Once");
  EXPECT_FALSE(Shown("ChristmasShopPack_Once")) << "bought: sold out";
  EXPECT_FALSE(Shown("")) << "a button without a key";
  EXPECT_FALSE(Shown("NoSuchPack"));
}

TEST_F(LobbyEventShopPackTest, APackageBelongsToTheRunningRunOfItsEventAndKnowsItsDecoration) {
  const auto once = DataShop::GetData("ChristmasShopPack_Once");
  const auto plain = DataShop::GetData("ChristmasShopPack_Plain");
  // Both results are dereferenced below, so a missing row has to stop the test here.
  ASSERT_TRUE(once && plain);
  EXPECT_EQ(LobbyEventShopPackPopup::EventKeyOf(*once), "Christmas_9");
  // The plain row has no LobbyEventShopOpened member to name its event, yet it must still resolve
  // to the running Christmas_9, because the limited package takes its end from that event after
  // the change.
  EXPECT_EQ(LobbyEventShopPackPopup::EventKeyOf(*plain), "Christmas_9") << "by its key, without an owner";
  // The first ItemKey of this package, Deco_Event_Pine, is a row of the LobbyObject table. The
  // plain package holds only Energy, which is not.
  EXPECT_TRUE(LobbyEventShopPackPopup::HasLobbyObject(*once));
  EXPECT_FALSE(LobbyEventShopPackPopup::HasLobbyObject(*plain));
}

class LobbyEventShopPackPopupTest : public LobbyEventShopPackTest {
 protected:
  // Repeats the base steps instead of calling them, because the popup's view has to be passed to
  // OpenLobby itself.
  void SetUp() override {
    At("2027-12-01T10:00:00");
    GameData::Load(Rows);
    OpenLobby(Player, "<Object use='UI/View/View - ChristmasShopPack'/>");
  }
  static ChristmasShopPackPopup& Popup() { return *Get<ChristmasShopPackPopup>("ChristmasShopPack"); }
  static std::string TextOf(std::string_view path) { return Get<Text>(path)->GetText(); }
};

TEST_F(LobbyEventShopPackPopupTest, AnExpiredLimitedPackageIsSoldAsItsTargetUntilTheEventEnds) {
  // An end one hour before the pinned 10:00 makes the package expired before the popup sees it,
  // while the event itself still has weeks to run.
  Shop().SetEndTime("ChristmasShopPack_Limited", *DateTime::TryParse("2027-12-01T09:00:00"));
  Popup().SetView("ChristmasShopPack_Limited");
  RunSeconds(1);
  EXPECT_EQ(Popup().TargetKey(), "ChristmasShopPack_Plain");
  // The stored 09:00 belongs to the limited form only. Once the target is sold in its place, the
  // end is the event's.
  EXPECT_EQ(Popup().EndTime(), LobbyEventController::Instance()->GetEventEndTime("Christmas_9"));
  EXPECT_EQ(TextOf("Saled"), "On offer until the event ends.");
  EXPECT_TRUE(Get<Transform>("Remain")->GetObject().IsActiveSelf());

  // Still within its own time it is itself, with that time.
  Shop().SetEndTime("ChristmasShopPack_Limited", *DateTime::TryParse("2027-12-01T12:00:00"));
  Popup().SetView("ChristmasShopPack_Limited");
  RunSeconds(1);
  EXPECT_EQ(Popup().TargetKey(), "ChristmasShopPack_Limited");
  EXPECT_EQ(TextOf("Saled"), "On offer for a short time only!");
  // Its time runs out while it is open: it closes.
  At("2027-12-01T11:59:59");
  // The clock runs on with the frames: one second before the end plus 1.5 seconds lands half a
  // second past 12:00:00.
  RunSeconds(1.5);
  EXPECT_FALSE(Popup().IsShown());
}

TEST_F(LobbyEventShopPackPopupTest, AOnceOnlyDecorationPackageShowsItsThingsThenItsTokensAndNoTime) {
  Popup().SetView("ChristmasShopPack_Once");
  RunSeconds(1);
  EXPECT_EQ(TextOf("Saled"), "Offered only once!");
  EXPECT_FALSE(Get<Transform>("Remain")->GetObject().IsActiveSelf()) << "a once-only offer has no end";
  // The body has two layouts, and the decoration among the package's items selects this one in
  // place of the default.
  EXPECT_TRUE(Get<Transform>("Body/LobbyObject")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Body/Default")->GetObject().IsActiveSelf());
  const auto cells = Get<Transform>("LobbyObject/Slots");
  // ItemKey has two entries, and the LobbyEventPoint of 50 adds one more cell after them: 2 + 1 =
  // 3.
  ASSERT_EQ(cells->ChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(cells->GetChild(i)->GetObject().IsActiveSelf()) << "two things, then tokens";
}

// Once closed, a once-only offer is gone, so its close asks first and keeping it brings it back; a package that
// comes back later closes at once.
TEST_F(LobbyEventShopPackPopupTest, AOnceOnlyOfferAsksBeforeItClosesAndAnyOtherClosesAtOnce) {
  // The second of frames lets the close play out, so that the checks afterwards see the settled
  // state.
  const auto close = [] {
    Get<Button>("ChristmasShopPack/Panel/Close")->Click();
    RunSeconds(1);
  };
  const auto open = [] { return static_cast<bool>(UIViewController::CheckView("ChristmasShopPack")); };
  Popup().SetView("ChristmasShopPack_Once");
  RunSeconds(1);
  close();
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Request));
  // The answers read the other way round from most questions: OK keeps the offer and No lets it
  // close. Swapping the two would lose the offer for a player who wanted it.
  EXPECT_EQ(Get<Text>("Request/Panel/Body/Answers/OK/Label")->GetText(),
            AppUtils::TermFormat("LobbyEventShopPack_Keep"));
  Get<Button>("Request/Panel/Body/Answers/OK")->Click();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Request));
  EXPECT_TRUE(open()) << "kept";
  close();
  Get<Button>("Request/Panel/Body/Answers/No")->Click();
  RunSeconds(1);
  EXPECT_FALSE(open());

  // The limited row has no OnceOffer among its sale types, so its close button goes through
  // without a question.
  Popup().SetView("ChristmasShopPack_Limited");
  RunSeconds(1);
  ASSERT_TRUE(open());
  close();
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Request));
  EXPECT_FALSE(open());
}

// A bought package that holds a decoration goes straight to its spot: the popups make way and its chooser opens.
TEST_F(LobbyEventShopPackTest, ABoughtDecorationPackageLeadsToTheDecorationsSpot) {
  // The scene reads the shipped tables: the run's rows go in among them.
  const auto rows = nlohmann::ordered_json::parse(Rows);
  for (const char* table : {"LobbyEvent", "LobbyEventShop", "Shop_InApp"}) {
    const std::string path = std::string("tables/") + table + ".json";
    auto shipped = nlohmann::ordered_json::parse(ContentFiles::Read(path));
    // The rows are appended, so the shipped ones stay in place. The LobbyObject table is not in
    // the list above, which leaves the decoration's own row to the shipped table.
    for (const auto& row : rows[table]) shipped.push_back(row);
    AddFile(path, shipped.dump());
  }
  // Has to come after the files are added, since this is where the tables are read from them.
  ASSERT_TRUE(DataLoad::InitFromResources());
  OpenGameScene(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1010, 1040]}})");
  RunSeconds(1);
  BillingController::Instance()->Initialize();
  // Stands in for the platform's purchase sheet and confirms at once; without an answer the
  // purchase could not complete.
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  const auto popup = UIViewController::GetView<ChristmasShopPackPopup>("ChristmasShopPack", false);
  ASSERT_TRUE(popup);
  popup->SetView("ChristmasShopPack_Once");
  RunSeconds(1);
  Get<Button>("ChristmasShopPack/Panel/Body/Buy")->Click();
  // Gives time for the purchase, the closing of the popup and the opening of the chooser, which
  // follow one another.
  RunSeconds(3);
  EXPECT_EQ(Shop().GetPurchaseCount("ChristmasShopPack_Once"), 1);
  EXPECT_FALSE(UIViewController::CheckView("ChristmasShopPack"));
  const ChangeableObjData* saved = User().MapData->GetChangeable("CH_Hall", 0);
  // A spot without saved data gives a null pointer, and the next line reads through it.
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->DataKey, "Deco_Event_Pine");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ChangeObject));
}

}  // namespace
