/*
 * Runs the VIP features in a live test lobby: level, subscription, piggy banks, badges, the VIP
 * view and the reminder after an advert. Most of the tests first load a small table with
 * GameData::Load, then open the lobby on it. Two independent inputs drive the VIP state: VipPoint
 * currency raises the level, and SetSubscription sets the moment the subscription ends. The
 * results are read mainly from labels and active flags, often on objects spawned from markup whose
 * VipEventView attributes name their targets by path.
 */
#include "base/format.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/base_ads_manager.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_event_view.h"
#include "lobby/shop/ads/interstitial_ads_controller.h"
#include "support/lobby_test.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using VipTest = LobbyTest;

// Ten points meet level 1's NeedVipPoint, yet GetWinGold(110) stays 110 until a subscription runs.
// With one, ExtraLevelCoin 15 adds 16.5 to 110, and the resulting 126.5 is paid as 126.
TEST_F(VipTest, PointsRaiseTheLevelAndOnlyARunningSubscriptionPaysItsPerks) {
  GameData::Load(R"({"VipLevel": [{"Key": 1, "Level": 1, "NeedVipPoint": 10, "ExtraLevelCoin": 15},
                                  {"Key": 2, "Level": 2, "NeedVipPoint": 10, "NeedTotalUSD": 5}]})");
  OpenLobby(R"({"GameLockSetting": {"ChestTutorialComplete": true}})");
  const auto vip = SubscribeVIPController::Instance();
  FundController::Instance()->AddCurrency(Currencies::VipPoint, 10);
  RunScript("wait-for VipPoint/Card");
  EXPECT_EQ(vip->VipLevel().Value(), 1);
  EXPECT_EQ(SubscribeVIPController::GetWinGold(110), 110);

  vip->SetSubscription(Clock::UtcNow().AddDays(7));
  EXPECT_EQ(SubscribeVIPController::GetWinGold(110), 126);
  // The lobby is opened a second time below, so the subscription has to be in the save first.
  // Eight days on, its seven-day end is a day past, and the status reads Expired.
  UserProfileSaveController::Instance()->Save(true);
  Clock::Advance(TimeSpan::FromDays(8));
  OpenLobby("");
  EXPECT_EQ(SubscribeVIPController::Instance()->VipStatus().Value(), SubscribeStatus::Expired);
}

// Each started dollar of a price earns the points; the shop bonus is named only to a subscriber, who alone gets it.
TEST_F(VipTest, AShopCardsTagCountsStartedDollarsAndNamesTheBonusOnlyToSubscribers) {
  GameData::Load(R"({"VipLevel": [{"Key": 0, "Level": 0, "NeedVipPoint": 0, "ExtraShopDiamond": 4}]})");
  OpenLobby();
  const Ref<SceneObject> tag = Spawn(R"(<Object><Object name="Points"><Text/></Object>
      <Object name="Bonus" active="false"><Object name="Label"><Text/></Object></Object>
      <VipEventView Point="@Points" Shop="@Bonus" ShopText="@Bonus/Label"/></Object>)");
  VipEventView& view = *tag->GetComponent<VipEventView>();
  // The points per dollar are asked of the controller, so the expected labels follow that rate and
  // the cases below test only the counting of dollars.
  const int perDollar = SubscribeVIPController::GetPointByBuy();
  // A part of a dollar counts as a whole one: 0.99 gives 1 and 4.01 gives 5, while an even 5.0
  // stays 5 and isn't pushed to 6. The first element spells out std::pair because it gives the
  // list its type; the braced ones convert to it.
  for (const auto& [dollars, points] : {std::pair(0.99f, 1), {4.01f, 5}, {5.0f, 5}}) {
    view.SetVipPoint(dollars);
    EXPECT_EQ(Get<Text>("Points")->GetText(), Format("+{0} VIP points", points * perDollar)) << dollars;
  }
  view.SetShop();
  EXPECT_FALSE(Get("Bonus")->IsActiveSelf());
  SubscribeVIPController::Instance()->SetSubscription(Clock::UtcNow().AddDays(7));
  view.SetShop();
  EXPECT_TRUE(Get("Bonus")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Bonus/Label")->GetText(), "VIP level 0 +4%");
}

// The second pass adds to what the first left. Spending 10 energy at ratio 2 gives 20, then 40 cut
// to the maximum of 25; the VIP bank gets 5, then 10 cut to 8. Comparing both banks as a pair also
// shows that neither source leaks into the other's bank.
TEST_F(VipTest, EachPiggyBankFillsFromItsOwnSourceUpToItsMaximum) {
  GameData::Load(R"({"Shop_PiggyBank": [{"Key": "Energy", "MaxPoint": 25, "EarnRatios": {"ConsumeEnergy": 2}},
                                        {"Key": "Vip", "MaxPoint": 8, "Vip": true}]})");
  OpenLobby();
  const auto banks = PiggyBankController::Instance();
  for (const auto& [energy, vip] : {std::pair(20, 5), {25, 8}}) {
    EnergyController::Instance()->UseEnergy(10, AnalyticsController::EnergySpent::Etc);
    User().PiggyBankData->AddVipBank(5, false);
    EXPECT_EQ(std::pair(banks->GetPoints("Energy"), banks->GetPoints("Vip")), std::pair(energy, vip));
  }
}

// The win badge names the level's bonus on won coins to everybody: beside the level for a subscriber, who earns it
// and has it marked, and on the offer's ribbon for anybody else, so that it never reads as paid.
TEST_F(VipTest, TheWinBadgeNamesTheCoinBonusAndMarksItEarnedOnlyWhileSubscribed) {
  GameData::Load(R"({"VipLevel": [{"Key": 0, "Level": 0, "ExtraLevelCoin": 5},
                                  {"Key": 1, "Level": 1, "NeedVipPoint": 10, "ExtraLevelCoin": 15}]})");
  OpenLobby();
  // The badge, its mark and its offer all start inactive, so each one found active later was
  // switched on by SetWin.
  const Ref<SceneObject> badge = Spawn(R"(<Object><Object name="Badge" active="false">
      <Object name="Bonus"><Text/></Object><Object name="Received" active="false"/>
      <Object name="Offer" active="false"><Object name="Label"><Text/></Object></Object></Object>
      <VipEventView WinObj="@Badge" WinText="@Badge/Bonus" WinReceived="@Badge/Received" WinOffer="@Badge/Offer"
                    WinOfferText="@Badge/Offer/Label:Text"/></Object>)");
  VipEventView& view = *badge->GetComponent<VipEventView>();
  view.SetWin("NewYork");
  EXPECT_TRUE(Get("Badge")->IsActiveSelf());
  // Without a subscription the level's label carries no percentage; the 5% stands on the offer
  // alone.
  EXPECT_EQ(Get<Text>("Badge/Bonus")->GetText(), "VIP level 0");
  EXPECT_TRUE(Get("Badge/Offer")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Badge/Offer/Label")->GetText(), "+5% with VIP");
  EXPECT_FALSE(Get("Badge/Received")->IsActiveSelf());

  // Both inputs change before the next SetWin: the points lift the level from 0 to 1, which turns
  // 5% into 15%, and the subscription moves that figure from the offer to the level's label.
  FundController::Instance()->AddCurrency(Currencies::VipPoint, 10);
  SubscribeVIPController::Instance()->SetSubscription(Clock::UtcNow().AddDays(7));
  view.SetWin("NewYork");
  EXPECT_EQ(Get<Text>("Badge/Bonus")->GetText(), "VIP level 1 +15%");
  EXPECT_TRUE(Get("Badge/Received")->IsActiveSelf());
  EXPECT_FALSE(Get("Badge/Offer")->IsActiveSelf());
}

// The badge's way to the VIP view shows only where lobby views run: in a kitchen a tap would lead nowhere.
TEST_F(VipTest, TheWinBadgesButtonOpensTheVipViewOnlyWhereLobbyViewsRun) {
  const auto badge = [this] { return Spawn(R"(<Object use="lobby/vip/win_badge"/>)")->GetComponent<VipEventView>(); };
  OpenCanvas("");
  // The kitchen half means something only if no view controller exists here, so this precondition
  // stops the test when it fails.
  ASSERT_FALSE(UIViewController::Instance());
  const Ref<VipEventView> inKitchen = badge();
  inKitchen->SetWin("NewYork");
  EXPECT_TRUE(inKitchen->WinObj()->IsActiveSelf());
  EXPECT_FALSE(inKitchen->GetTransform().Find("Open")->GetObject().IsActiveSelf());

  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  const Ref<VipEventView> inLobby = badge();
  inLobby->SetWin("NewYork");
  const Ref<Button> open = inLobby->GetTransform().Find("Open")->GetObject().GetComponent<Button>();
  ASSERT_TRUE(open && open->GetObject().IsActiveSelf());
  open->Click();
  RunSeconds(1);
  const Ref<BasePopup> vip = UIViewController::CheckView<BasePopup>(ViewDB::Vip);
  EXPECT_TRUE(vip && vip->IsShown());
}

// The cakes counter's tag follows the subscription as well as the level: it shows the level's extra room only while
// the subscription runs.
TEST_F(VipTest, TheCakesCountersTagShowsTheExtraRoomWhileTheSubscriptionRuns) {
  GameData::Load(R"({"VipLevel": [{"Key": 0, "Level": 0, "BackpackSpace": 2},
                                  {"Key": 1, "Level": 1, "NeedVipPoint": 10, "BackpackSpace": 4}]})");
  // The counter reaches the tag through the VipEventView on "Vip", and the tag is a child of that
  // object. Hiding the tag therefore leaves the view itself active and able to show it again.
  OpenLobby("{}", R"(<Object name="Gits"><Object name="Value"><Text/></Object>
      <Object name="Vip"><VipEventView Gift="@Tag" GiftText="@Tag/Label"/>
        <Object name="Tag" active="false"><Object name="Label"><Text/></Object></Object></Object>
      <TopHudGits Count="@Value" VipTag="@Vip:VipEventView"/></Object>)");
  RunFrames(2);
  EXPECT_FALSE(Get("Gits/Vip/Tag")->IsActiveSelf());
  SubscribeVIPController::Instance()->SetSubscription(Clock::UtcNow().AddDays(7));
  // No frame runs between the subscription's change and this check, so the tag has to follow it
  // within the call. The level's change below is given two frames.
  EXPECT_TRUE(Get("Gits/Vip/Tag")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Gits/Vip/Tag/Label")->GetText(), "+2");
  FundController::Instance()->AddCurrency(Currencies::VipPoint, 10);
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Gits/Vip/Tag/Label")->GetText(), "+4");
  // An end already in the past stops the subscription. The level stays at 1 with its 4 places, but
  // the tag goes.
  SubscribeVIPController::Instance()->SetSubscription(Clock::UtcNow().AddDays(-1));
  EXPECT_FALSE(Get("Gits/Vip/Tag")->IsActiveSelf());
}

// The VIP view sells the subscription while none runs, and tells how long a running one lasts or that one ended.
TEST_F(VipTest, TheVipViewSellsTheSubscriptionOnlyWhileNoneRuns) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Vip);
  RunSeconds(1);
  // Both helpers look their object up on each call, so they read the view as it stands after each
  // change of the subscription.
  const auto status = [] { return Get<Text>("Vip/Panel/Body/Status/Words")->GetText(); };
  const auto selling = [] { return Get<Transform>("Vip/Panel/Body/Buy")->GetObject().IsActiveSelf(); };
  EXPECT_TRUE(selling());
  EXPECT_EQ(Get<Text>("Vip/Panel/Body/Buy/Label")->GetText(), "$4.99 a week");
  EXPECT_TRUE(status().starts_with("Subscribe to enjoy these perks")) << status();

  const auto vip = SubscribeVIPController::Instance();
  // The view stays open throughout: it has to swap its words and its Buy button in place, without
  // being shown again.
  vip->SetSubscription(Clock::UtcNow().AddDays(2));
  EXPECT_FALSE(selling());
  EXPECT_TRUE(status().starts_with("Your VIP perks: ")) << status();
  vip->SetSubscription(Clock::UtcNow().AddDays(-1));
  EXPECT_TRUE(selling());
  EXPECT_TRUE(status().starts_with("Your subscription has ended")) << status();
}

// After a shown interstitial a subscriber is reminded of the perks; nobody else is.
TEST_F(VipTest, AShownInterstitialRemindsOnlyASubscriberOfThePerks) {
  AddFile("Configs/Configs/PlayerSegmentsConfig.xml", R"xml(<root><segments><segment name="everybody">
      <attributes cfg_ver="1"><boost_balance_separate/></attributes>
      <ad_units><placement name="Interstitial_end_of_level" limit="-1"/></ad_units></segment></segments></root>)xml");
  OpenGameScene(R"({"IsFirstPlay": 1})");
  // The fake manager goes in before CheckInit, so that the initialisation finds it; the advert
  // configuration is refreshed after that.
  AdsController::InstallManager(std::make_unique<FakeAdsManager>());
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  // The unsubscribed case has to come first, because the subscription set in the second pass would
  // still be running.
  for (const bool subscribed : {false, true}) {
    if (subscribed) SubscribeVIPController::Instance()->SetSubscription(Clock::UtcNow().AddDays(7));
    const Task<> advert = InterstitialAdsController::TryAsyncShowAd(0);
    RunFrames(5);
    // The advert's task must be over before the popup is looked for; otherwise a missing reminder
    // could just mean that the advert was still under way.
    ASSERT_TRUE(advert.IsCompleted()) << subscribed;
    const Ref<BasePopup> equity = UIViewController::CheckView<BasePopup>(ViewDB::VipEquity);
    EXPECT_EQ(equity && equity->IsShown(), subscribed);
  }
}

}  // namespace
