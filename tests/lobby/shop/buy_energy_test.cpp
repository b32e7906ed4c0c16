#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "analytics/hub.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/buy_energy_popup.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class BuyEnergyTest : public LobbyTest {
 protected:
  void SetUp() override {
    AnalyticsController::RuntimeInit();
    _analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    OpenGameScene(R"({"IsFirstPlay": 1, "Jewel": 500, "Energy": 10, "LastEnergyChargeTime": "2027-01-04T10:00:00"})");
    RunSeconds(2);
  }
  std::string Exposed() {
    std::string found;
    for (const AnalyticsCall& call : std::exchange(_analytics.Calls, {})) {
      if (call.Name != "AD_BUTTON_EXPOSED") continue;
      found += call.Values.At("BUTTON_CLICKED").ToString() + " " + call.Values.At("HOW_MANY_JEWELS").ToString() + ";";
    }
    return found;
  }

  FakeAnalytics& _analytics = FakeAnalytics::Install();
};

TEST_F(BuyEnergyTest, LeavingTheEnergyPopupTellsHowItWasLeftWhileItsAdvertWasOnOffer) {
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunSeconds(1);
  _analytics.Calls.clear();
  UIViewController::HideView(ViewDB::BuyEnergy);
  RunSeconds(1);
  EXPECT_EQ(Exposed(), "Cancel 100;");

  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunSeconds(1);
  RunScript("tap Offers/Refill/Buy\nwait 1\ntap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(Get<Text>("BuyEnergy/Panel/Body/Offers/Refill/Buy/Price/Text")->GetText(), "150")
      << "bought with the shop shut, the popup shows the next price at once";
  EXPECT_EQ(Exposed(), "Jewel 150;") << "bought for jewels; the next refill costs half as much again";
}

// The advert's energy offer suits what the player has paid: the first that asks at least as much, or else the first of
// the payers' offers; a player who never paid gets the offer of those who did not.
TEST_F(BuyEnergyTest, TheAdvertOfferSuitsWhatThePlayerHasPaid) {
  struct Case {
    bool payer;
    int paid;
    const char* offer;
  };
  for (const Case& c : {Case{false, 25, "AdsEnergy_0"}, Case{true, 25, "AdsEnergy_2"}, Case{true, 10, "AdsEnergy_1"},
                        Case{true, 60, "AdsEnergy_1"}}) {
    User().Shop->IsPayUser = c.payer;
    User().PurchaseData->TotalUSD = c.paid;
    UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
    RunSeconds(1);
    const auto popup = UIViewController::CheckView<BuyEnergyPopup>(ViewDB::BuyEnergy);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->AdvertKey(), c.offer) << c.payer << " " << c.paid;
    UIViewController::HideView(ViewDB::BuyEnergy);
    RunSeconds(1);
  }
}

// The energy bar reads the energy against 100, full from 100 up, and its timer the wait to the next point or that the
// energy is full.
TEST_F(BuyEnergyTest, TheBarReadsTheEnergyAgainstAHundredAndTheTimerTheWaitOrAFullBar) {
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunSeconds(1);
  const auto text = [](const char* path) { return Get<Text>(std::string("BuyEnergy/Panel/Body/") + path)->GetText(); };
  EXPECT_EQ(text("Energy/Bar/Label"), "10 / 100");
  EXPECT_NE(text("Energy/Timer").find(':'), std::string::npos) << text("Energy/Timer");
  for (const int energy : {100, 120}) {
    User().Energy = energy;
    RunSeconds(1);
    EXPECT_EQ(text("Energy/Bar/Label"), Format("{0} / 100", energy));
    EXPECT_EQ(text("Energy/Timer"), "Energy is full");
  }
}

}  // namespace
