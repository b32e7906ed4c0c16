#include "cooking/state/economy/controller_balance.h"
#include "economy/invalidate.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "support/cooking_test.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"

namespace {

using HudCounterTest = CookingTest;

TEST_F(HudCounterTest, TheGoldCounterKeepsToTheCityCookedInAndRereadsItsCashWhenShownAgain) {
  OpenLobby("{}",
            R"(<Object name='Gold'><Text/><TextGold Icon='@Coin'/><Object name='Coin'><Image/></Object></Object>)");
  AddStarter();
  const auto& balance = Controller_Balance::Instance();
  balance->AddBalance(PriceInfo::FromGold("NewYork", 40), "test");
  const auto announce = [](std::initializer_list<const char*> cities) {
    for (const char* city : cities) Invalidate::Publish(Invalidate::TargetType::Gold, city);
    RunFrames(10);
    return std::string(Get<Image>("Gold/Coin")->GetSprite().ShortName());
  };

  // Another city's cash changing, with no level list of it open, leaves the bar on the player's own.
  balance->AddBalance(PriceInfo::FromGold("Prague", 70), "test");
  EXPECT_EQ(announce({"NewYork", "Prague"}), "gold_newyork");
  EXPECT_EQ(Get<Text>("Gold")->GetText(), std::to_string(balance->GetGold("NewYork")));

  // A change that sent no notice, such as the balances loading after the bar was made, shows once the bar is back.
  Get<Text>("Gold")->SetText("0");
  Get("Gold")->SetActive(false);
  Get("Gold")->SetActive(true);
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Gold")->GetText(), std::to_string(balance->GetGold("NewYork")));
}

}  // namespace

namespace {

using HudCounterFlightTest = LobbyTest;

// Each landing flight brings the amount it set off with, oldest first; only an amount told since then is kept.
TEST_F(HudCounterFlightTest, EachLandingShowsTheAmountItsFlightSetOffWith) {
  OpenLobby(R"({"Jewel": 100})", "<Object name='Jewels'><Text/><JewelText/></Object>");
  const auto shown = [] { return Get<Text>("Jewels")->GetText(); };
  const auto step = [](auto&& act) {
    act();
    RunFrames(2);
  };
  auto& jewel = UserData::Instance()->Jewel;
  ASSERT_EQ(shown(), "100");
  step([&] { jewel = 150, Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, false); });
  step([&] { jewel = 200, Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, false); });
  step([] { Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, true); });
  EXPECT_EQ(shown(), "150");
  step([] { Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, true); });
  EXPECT_EQ(shown(), "200");
}

// A told change shows at once, in full and with its sign; a flight set off before it brings nothing older.
TEST_F(HudCounterFlightTest, AToldChangeShowsAtOnceAndALaterLandingKeepsIt) {
  OpenLobby(R"({"Jewel": 100})", "<Object name='Jewels'><Text/><JewelText/></Object>");
  const auto shown = [] { return Get<Text>("Jewels")->GetText(); };
  auto& jewel = UserData::Instance()->Jewel;
  jewel = -5;
  Invalidate::Publish(Invalidate::TargetType::Jewel);
  Invalidate::Publish(Invalidate::TargetType::Jewel);
  RunFrames(2);
  EXPECT_EQ(shown(), "-5");
  jewel = 1234567890;
  Invalidate::Publish(Invalidate::TargetType::All);
  RunFrames(2);
  EXPECT_EQ(shown(), "1234567890") << "a refresh of everything reaches it";
  Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, false);
  RunFrames(5);
  jewel = 7;
  Invalidate::Publish(Invalidate::TargetType::Jewel);
  RunFrames(2);
  EXPECT_EQ(shown(), "7");
  Invalidate::DelayedPublish(Invalidate::TargetType::Jewel, true);
  RunFrames(2);
  EXPECT_EQ(shown(), "7") << "the snapshot is older than the told change";
}

// Short of coins, the gold frame blushes twice and settles back; short of jewels, the jewel bar returns to its place.
TEST_F(HudCounterFlightTest, ALackOfCoinsBlushesTheGoldAndALackOfJewelsBringsTheBarHome) {
  OpenLobby("{}",
            R"(<Object name='Frame'><RectGold/><Object name='Gold'><Text Color='#FFFFFF'/><TextGold/></Object></Object>
                     <Object name='Bar'><TopHudJewelBar/></Object>)");
  const Color initial = Get<Text>("Frame/Gold")->GetColor();
  NotifyLack::Publish("Coins");
  RunFrames(1);
  RunSeconds(0.1);
  EXPECT_NE(Get<Text>("Frame/Gold")->GetColor(), initial);
  RunSeconds(0.6);
  EXPECT_EQ(Get<Text>("Frame/Gold")->GetColor(), initial);
  const Vector2 home = Get<Transform>("Bar")->AnchoredPosition();
  Get<Transform>("Bar")->SetAnchoredPosition(home + Vector2(30, 0));
  NotifyLack::Publish("Coins");
  RunFrames(2);
  EXPECT_NE(Get<Transform>("Bar")->AnchoredPosition(), home) << "coins are not jewels";
  NotifyLack::Publish("Diamonds");
  RunFrames(2);
  EXPECT_EQ(Get<Transform>("Bar")->AnchoredPosition(), home);
}

// The stars and the lobby's coins each answer their own notices only; a tap on the stars tells what they are for.
TEST_F(HudCounterFlightTest, TheStarsAndCoinsFollowTheirOwnNoticesAndTheStarsTellWhatTheyAreFor) {
  OpenLobby(R"({"Star": 3, "Gold": 40})",
            R"(<Object name='Stars'><Text/><StarText/><Button OnClick='@.:StarText.ShowStarDescPopup'/></Object>
               <Object name='Coins'><Text/><TextCurrency/></Object>)");
  const auto shown = [] { return Get<Text>("Stars")->GetText() + " " + Get<Text>("Coins")->GetText(); };
  ASSERT_EQ(shown(), "3 40");
  UserData::Instance()->Star = 5;
  UserData::Instance()->Gold = 90;
  Invalidate::Publish(Invalidate::TargetType::Star);
  RunFrames(2);
  EXPECT_EQ(shown(), "5 40");
  Invalidate::Publish(Invalidate::TargetType::Currency);
  RunFrames(2);
  EXPECT_EQ(shown(), "5 90");
  Get<Button>("Stars")->Click();
  RunFrames(5);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::StarDesc));
}

}  // namespace
