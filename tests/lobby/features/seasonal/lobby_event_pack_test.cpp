/*
 * Checks which of two packs a player is offered as purchases, paying status and the clock change,
 * and when the event column's button for them is live. Every test starts at noon on 10 December
 * 2027 with a two-row shop table and a lobby opened on an empty profile. It then moves the clock,
 * adds purchase counts or reloads altered rows, and asks for the offer again.
 */
#include <gtest/gtest.h>

#include "economy/game_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/lobby_event_pack_popup.h"
#include "lobby/shop/shop_local.h"
#include "lobby/ui/hud/event_column.h"
#include "support/lobby_test.h"

namespace {

using Package = LobbyEventPackPopup::PackageType;

// Two tests edit this text in place, so they rely on its closing brace and on the exact spelling
// of the first row's tier.
constexpr const char* Rows = R"({
  "Shop_InApp": [
    {"Key": "ChristmasPack_599", "TabID": "LobbyEventPack", "Index": 0, "PurchaseType": "IA", "InAppKey": "small", "ProductType": "Consumable",
     "Tier": 5, "InAppUSD": 4.99, "ItemKey": ["Energy"], "ItemCount": [10]},
    {"Key": "ChristmasPack_999", "TabID": "LobbyEventPack", "Index": 1, "PurchaseType": "IA", "InAppKey": "large", "ProductType": "Consumable",
     "Tier": 10, "InAppUSD": 9.99, "ItemKey": ["Energy"], "ItemCount": [30]}]
})";

class LobbyEventPackTest : public LobbyTest {
 protected:
  void SetUp() override {
    At("2027-12-10T12:00:00");
    GameData::Load(Rows);
    OpenLobby("{}");
  }
  static void At(const char* time) { Clock::Set(*DateTime::TryParse(time)); }
  static ShopLocal& Shop() { return *User().Shop; }
  // The simple pack's key goes first and the premium one's second.
  static Package Offered() { return LobbyEventPackPopup::GetPackageType("ChristmasPack_599", "ChristmasPack_999"); }
};

TEST_F(LobbyEventPackTest, APlayerWhoNeverPaidIsOfferedTheSimplePackageOnce) {
  EXPECT_EQ(Offered(), Package::Pack599);
  Shop().AddPurchaseCount("ChristmasPack_599");
  EXPECT_EQ(Offered(), Package::None);
  At("2027-12-20T12:00:00");
  EXPECT_EQ(Offered(), Package::None) << "never the premium one, however long after";
}

// The column's button stands while the winter shop is open and a package is on offer.
TEST_F(LobbyEventPackTest, TheButtonStandsWhileTheShopIsOpenAndAPackageIsOffered) {
  const EventEntry* button = EventColumnEntry::Find("LobbyEventPack");
  ASSERT_TRUE(button);
  std::string rows = Rows;
  // The last brace closes the whole object, so the text put before it, led by a comma, becomes a
  // second table beside Shop_InApp.
  rows.insert(rows.rfind('}'), R"(, "LobbyEvent": [{"Key": "Christmas_9", "Kind": "Christmas_0", "EventType": 1,
      "NoticeStartDate": 20271201, "PointStartDate": 20271201, "PointStartDateMin": 20991231, "PointEndDate": 20271224,
      "ShopStartDate": 20271201, "ShopEndDate": 20271227, "StartQuest": [1040]}])");
  GameData::Load(rows);
  EXPECT_FALSE(button->IsLive()) << "the winter shop opens once its start task is done";
  User().Quest->Completed.Add(1040);
  const std::string run = LobbyEventController::KeyOf(LobbyEvent::Christmas_0);
  ASSERT_TRUE(LobbyEventController::Instance()->CanUseEventPoint(run));
  EXPECT_TRUE(button->IsLive());
  At("2027-08-10T12:00:00");
  EXPECT_FALSE(button->IsLive()) << "the winter shop is shut";
  // Back within the shop's dates, so only the purchase can take the button away.
  At("2027-12-10T12:00:00");
  Shop().AddPurchaseCount("ChristmasPack_599");
  EXPECT_FALSE(button->IsLive()) << "nothing left on offer";
}

TEST_F(LobbyEventPackTest, APayingPlayerIsOfferedThePremiumOneAndTheOtherADayAfterBuyingOne) {
  Shop().IsPayUser = true;
  EXPECT_EQ(Offered(), Package::Pack999);

  Shop().AddPurchaseCount("ChristmasPack_999");
  // Bought at noon the day before: 11:00 is 23 hours later and 12:30 is 24 and a half, one on each
  // side of the day's wait.
  At("2027-12-11T11:00:00");
  EXPECT_EQ(Offered(), Package::None) << "within a day of the purchase";
  At("2027-12-11T12:30:00");
  EXPECT_EQ(Offered(), Package::Pack599);

  Shop().AddPurchaseCount("ChristmasPack_599");
  At("2027-12-20T12:00:00");
  EXPECT_EQ(Offered(), Package::None) << "both bought";
}

TEST_F(LobbyEventPackTest, APayingPlayerWhoBoughtTheSimpleOneIsOfferedThePremiumADayLater) {
  Shop().IsPayUser = true;
  Shop().AddPurchaseCount("ChristmasPack_599");
  EXPECT_EQ(Offered(), Package::None);
  At("2027-12-11T12:30:00");
  EXPECT_EQ(Offered(), Package::Pack999);
  // The premium pack was on offer a line ago, so only the unknown simple key can account for None.
  EXPECT_EQ(LobbyEventPackPopup::GetPackageType("NoSuchPack", "ChristmasPack_999"), Package::None)
      << "a simple package without a row is never offered";
}

TEST_F(LobbyEventPackTest, NoPackageIsOfferedOnceTheSimplePackagesSaleIsOver) {
  std::string rows = Rows;
  // The ten characters replaced are exactly the matched text. The premium row's tier is 10, so
  // only the simple pack gets sale dates.
  rows.replace(rows.find(R"("Tier": 5,)"), 10, R"("Tier": 5, "StartDate": [20271201], "EndDate": [20271224],)");
  GameData::Load(rows);
  for (const bool paid : {false, true}) {
    Shop().IsPayUser = paid;
    // The end date counts in full: 23:00 on the 24th still sells, midnight does not.
    At("2027-12-24T23:00:00");
    EXPECT_NE(Offered(), Package::None) << paid;
    At("2027-12-25T00:00:00");
    EXPECT_EQ(Offered(), Package::None) << paid;
  }
}

}  // namespace
