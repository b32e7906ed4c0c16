#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "analytics/hub.h"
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
  EXPECT_EQ(Exposed(), "Jewel 150;") << "bought for jewels; the next refill costs half as much again";
}

}  // namespace
