#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "analytics/app_event_data_local.h"
#include "analytics/hub.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/buy_energy_popup.h"
#include "lobby/shop/views/shop_item_view.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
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
  // A raised maximum still fills the bar from 100 up, but energy keeps coming, so the timer shows the wait.
  Resolve<EnergyController>()->SetEnergyIncMax(AppUtils::GetGameTime(), AppUtils::GetGameTime().AddDays(1));
  User().Energy = 110;
  RunSeconds(1);
  EXPECT_EQ(text("Energy/Bar/Label"), "110 / 100");
  EXPECT_NE(text("Energy/Timer").find(':'), std::string::npos) << text("Energy/Timer");
}

// A new day starts the refill's rising price again and, as its refresh hours hold midnight, the advert's allowance; the
// advert's counter tells what is left of the allowance, or the cool-down once it is used.
TEST_F(BuyEnergyTest, ANewDayStartsTheRefillsPriceAndTheAdvertsAllowanceAgain) {
  const auto text = [](const char* path) { return Get<Text>(std::string("BuyEnergy/Panel/Body/") + path)->GetText(); };
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunSeconds(1);
  EXPECT_EQ(text("Offers/AdvertTimer"), "Residue: 5");
  UIViewController::HideView(ViewDB::BuyEnergy);
  RunSeconds(1);

  for (int i = 0; i < 2; ++i) User().Shop->AddPurchaseCount("Energy_0");
  for (int i = 0; i < 5; ++i) User().Shop->AddPurchaseCount("AdsEnergy_0");
  RunSeconds(1);
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunSeconds(1);
  EXPECT_EQ(text("Offers/Refill/Buy/Price/Text"), "225") << "the same day keeps the counts";
  EXPECT_EQ(text("Offers/AdvertTimer"), "05:59:57") << "six hours' cool-down from the last film, two seconds ago";
  UIViewController::HideView(ViewDB::BuyEnergy);
  RunSeconds(1);

  Clock::Advance(TimeSpan::FromHours(14));
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunSeconds(1);
  EXPECT_EQ(text("Offers/Refill/Buy/Price/Text"), "100");
  EXPECT_EQ(text("Offers/AdvertTimer"), "Residue: 5");
  EXPECT_EQ(User().Shop->GetPurchaseCount("AdsEnergy_0"), 0);
}

// The wait to the next point counts minutes and two-digit seconds after the charge prefix.
TEST_F(BuyEnergyTest, TheTimerCountsMinutesAndSecondsToTheNextPoint) {
  User().LastEnergyChargeTime = AppUtils::GetGameTime().AddSeconds(95.5 - EnergyController::DefaultChargeMinute * 60);
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunFrames();
  EXPECT_EQ(Get<Text>("BuyEnergy/Panel/Body/Energy/Timer")->GetText(),
            AppUtils::TermFormat("UINotification_EnergyAdd") + "1:35");
}

// While unlimited energy runs, the timer counts down what is left of it, also over a full bar.
TEST_F(BuyEnergyTest, TheTimerCountsDownUnlimitedEnergyOverAFullBar) {
  User().Energy = 100;
  const auto energy = Resolve<EnergyController>();
  energy->Sethuoli_wuqiongTime(AppUtils::GetGameTime(), AppUtils::GetGameTime().AddSeconds(95.5));
  UIViewController::ShowViewWith(ViewDB::BuyEnergy, {});
  RunFrames();
  const auto timer = Get<Text>("BuyEnergy/Panel/Body/Energy/Timer");
  const std::string prefix = AppUtils::TermFormat("InfiniteEnerge_Tips_01");
  EXPECT_EQ(timer->GetText(), prefix + ": 1:35");
  RunSeconds(2);
  EXPECT_EQ(timer->GetText(), prefix + ": 1:33");
}

// The energy counter's button scrolls an open shop to its energy tab instead of opening the energy popup over it.
TEST_F(BuyEnergyTest, TheEnergyButtonTurnsAnOpenShopToItsEnergyTab) {
  UIViewController::ShowViewWith(ViewDB::Shop, {});
  RunSeconds(1);
  const auto scroll = Get<ScrollView>("Shop/Panel/Body/List/Scroll");
  const float top = scroll->VerticalPosition();
  Get<BuyEnergyButton>("TopHud/Counters/Energy")->OnClick();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Shop));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BuyEnergy));
  EXPECT_NE(scroll->VerticalPosition(), top);
}

// A new day starts the refill's time-refreshed counts; the event board's popup starts every count of the tab, the
// booster's too.
TEST_F(BuyEnergyTest, TheEventBoardsPopupStartsEveryCountOfItsTabWithTheDay) {
  for (const char* view : {ViewDB::BuyEnergy, ViewDB::BuyEventBoard}) {
    User().Shop->AddPurchaseCount("Energy_0");
    User().Shop->AddPurchaseCount("EnergyBooster_0");
    Clock::Advance(TimeSpan::FromDays(1));
    UIViewController::ShowViewWith(view, {});
    RunSeconds(1);
    EXPECT_EQ(User().Shop->GetPurchaseCount("Energy_0"), 0) << view;
    EXPECT_EQ(User().Shop->GetPurchaseCount("EnergyBooster_0"), view == ViewDB::BuyEventBoard ? 0 : 1) << view;
    UIViewController::HideView(view);
    RunSeconds(1);
    User().Shop->GetShopItemLocal("EnergyBooster_0")->ResetPurchaseCount();
  }
}

// The booster's popup shows the charge time falling from two minutes to one, and its button waits half a second.
TEST_F(BuyEnergyTest, TheBoosterPopupShowsTheChargeTimeHalvedAndWaitsBeforeItSells) {
  UIViewController::ShowViewWith(ViewDB::BuyEnergyBooster, {});
  RunFrames();
  const auto popup = UIViewController::CheckView<BuyEnergyBoosterPopup>(ViewDB::BuyEnergyBooster);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->GetItem()->GetPurchaseButton()->IsInteractable());
  RunSeconds(1);
  EXPECT_TRUE(popup->GetItem()->GetPurchaseButton()->IsInteractable());
  EXPECT_EQ(Get<Text>("BuyEnergyBooster/Panel/Body/Speed/Before/Label")->GetText(), "2m");
  EXPECT_EQ(Get<Text>("BuyEnergyBooster/Panel/Body/Speed/After/Label")->GetText(), "1m");
}

// The energy counter counts its clicks for the day's report, and a second click leaves the open popup alone.
TEST_F(BuyEnergyTest, TheEnergyButtonCountsItsClicksForTheDay) {
  const auto clicks = [] {
    return User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked.GetOr(LobbyHUDButtonCategory::Energy);
  };
  const int before = clicks();
  Get<BuyEnergyButton>("TopHud/Counters/Energy")->OnClick();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BuyEnergy));
  EXPECT_EQ(clicks(), before + 1);
  Get<BuyEnergyButton>("TopHud/Counters/Energy")->OnClick();
  EXPECT_EQ(clicks(), before + 1) << "the popup is already up";
}

}  // namespace
