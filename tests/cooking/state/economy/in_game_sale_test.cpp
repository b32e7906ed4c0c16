/*
 * Checks, in a started game, when in-game sale packs are offered, which pack is named for which
 * player, and what showing or buying one changes. The fixture hands its own pack list to the game
 * before it starts and counts each InGameSale_ReadyToShow event. Tests drive the sale with map,
 * shop or window events, then read that count, the pack's name and its show and buy counts. The
 * ready signal and the choice of a pack are separate: the event says that a moment has come, and
 * GetPackNameToShow answers with a name or with an empty string. Intervals and sale periods are
 * passed by skipping the clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/strings.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_in_game_sale.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "events/offer_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

/// One pack for those who never paid, offered once; one for any payer and one for those who buy most the pack of
/// 20. An hour between offers.
constexpr const char* Packs = R"xml(<root><packs show_interval="3600000" min_level="0">
  <pack name="fresh" real="60" is_sale="true" sale_percent="50" show_count="2" buy_count="1"
        start="2027-01-01 00-00" duration="240">
    <reward><booster name="Freeze" value="1"/><booster name="Cakes" value="1"/><booster name="Immortality" value="30"/></reward>
    <user_segment/><placements><placement type="AfterLevelComplete"/></placements>
  </pack>
  <pack name="payer" real="90" start="2027-01-01 00-00" duration="240">
    <reward><booster name="Freeze" value="3"/></reward>
    <user_segment any_purchase_suitable="true"/><placements><placement type="AfterLevelComplete"/></placements>
  </pack>
  <pack name="fans" real="90" start="2027-01-01 00-00" duration="240">
    <reward><booster name="Freeze" value="2"/></reward>
    <user_segment><favorite_purchase name="spoons_pack_20"/></user_segment>
    <placements><placement type="AfterLevelComplete"/></placements>
  </pack>
</packs></root>)xml";

// The feature flag and the pack list are put in place before StartCooking, so the sale controller
// comes up with both. The listener's callback writes to this fixture's counter, which is why
// TearDown removes it before the fixture goes away.
class InGameSaleTest : public CookingTest {
 protected:
  void SetUp() override {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root().SelectFirstNode("features").AddAttrValue("in_game_sales", true);
    SetDefs(defs.Root().OuterXml());
    AddFile("Configs/Purchases/InGameSaleConfig.xml", _packs);
    StartCooking();
    _token = EventManager::Subscribe<InGameSale_ReadyToShow>(this, [this](const InGameSale_ReadyToShow&) { ++Ready; });
  }
  void TearDown() override { EventManager::Unsubscribe<InGameSale_ReadyToShow>(_token); }
  static Controller_In_Game_Sale& Sale() { return *Controller_In_Game_Sale::Instance(); }
  // Plays the end of a level and the return from it: the event marks the level's end, then
  // CheckReplayLevel decides whether this is a moment to offer a pack. A replayed level passes
  // true and leaves the count as it was.
  static void WinAndReturn(bool replay = false) {
    EventManager::Fire(Map_EndLevel{});
    Sale().CheckReplayLevel(replay);
  }

  int Ready = 0;
  // A member and not the constant itself, so that a derived fixture can alter the text in its
  // constructor, which GoogleTest runs before SetUp hands the packs to the game.
  std::string _packs = Packs;

 private:
  ListenerToken _token;
};

TEST_F(InGameSaleTest, TheFirstOfferNeedsNoWaitAndTheNextAFullInterval) {
  WinAndReturn(true);
  EXPECT_EQ(Ready, 0);  // a replay offers nothing
  WinAndReturn();
  ASSERT_EQ(Ready, 1);
  EXPECT_EQ(Sale().GetPackNameToShow(), "fresh");  // never paid
  // The interval runs from the showing and not from the ready signal. A win right after it adds
  // nothing; after 61 minutes, one more than the hour in show_interval, the next win brings the
  // count to 2.
  Sale().ApplyPackShow("fresh");
  WinAndReturn();
  EXPECT_EQ(Ready, 1);
  Skip(TimeSpan::FromMinutes(61));
  RunFrames(2);
  WinAndReturn();
  EXPECT_EQ(Ready, 2);
  // Shown twice, its limit: nothing more to offer.
  Sale().ApplyPackShow("fresh");
  EXPECT_EQ(Sale().GetPackNameToShow(), "");
}

// A pack is offered only within its own window of time; past it, a ready moment offers nothing.
TEST_F(InGameSaleTest, APackIsOfferedOnlyWithinItsOwnTime) {
  WinAndReturn();
  ASSERT_EQ(Ready, 1);
  EXPECT_EQ(Sale().GetPackNameToShow(), "fresh");
  // The clock already stands inside the pack's 240 hours, as the offer above proves. Skipping the
  // whole 240 therefore lands past the end, wherever in that time the test began.
  Skip(TimeSpan::FromHours(240));
  RunFrames(2);
  EXPECT_EQ(Sale().GetPackNameToShow(), "") << "its ten days from the first of January are over";
}

/// The same packs, for players past their fiftieth level.
class InGameSaleForLaterLevelsTest : public InGameSaleTest {
 protected:
  // Changing one attribute of the shared text keeps the packs otherwise the same, so a count of
  // zero points to the level limit and not to some other condition.
  InGameSaleForLaterLevelsTest() { _packs = Strings::Replace(Packs, "min_level=\"0\"", "min_level=\"50\""); }
};

TEST_F(InGameSaleForLaterLevelsTest, NothingIsOfferedBelowTheMinimumLevel) {
  WinAndReturn();
  EXPECT_EQ(Ready, 0);
}

TEST_F(InGameSaleTest, APayerIsOfferedThePacksForAnyPurchaseOrForTheirFavourite) {
  WinAndReturn();
  ASSERT_EQ(Ready, 1);
  // Replaces the purchase history in the running controller, then asks for a pack forty times and
  // keeps the distinct names. One question gives one name, so repeated draws are needed to show
  // that two packs fit the same player.
  const auto offered = [](std::string_view history) {
    Controller_Purchases::Instance()->Load(XmlDocument::Parse(history).Root());
    std::set<std::string> names;
    for (int draw = 0; draw < 40; ++draw) names.insert(Sale().GetPackNameToShow());
    return names;
  };
  // Any purchase rules out "fresh", which is meant for those who never paid. The favourite here is
  // spoons_pack_5, not the pack that "fans" asks for, so "payer" is left alone.
  EXPECT_EQ(offered(R"(<root><purchase name="spoons_pack_5" count="2"/></root>)"), std::set<std::string>{"payer"});
  EXPECT_EQ(offered(R"(<root><purchase name="spoons_pack_20" count="1"/></root>)"),
            (std::set<std::string>{"payer", "fans"}));
}

TEST_F(InGameSaleTest, ABoughtPackGrantsItsBoostersAndUnlimitedLivesAtOnce) {
  auto& balance = *Controller_Balance::Instance();
  // Emptying the balance makes the sums exact: 0 gems cannot pay 60, and once 100 are added the
  // purchase must leave 40.
  balance.SubBalance(PriceInfo::FromReal(balance.GetReal()), "Cheat");
  EXPECT_FALSE(Sale().TryBuyPack("fresh"));  // too few gems: nothing changes
  EXPECT_EQ(Sale().GetPackState("fresh").BuyCount, 0);

  balance.AddBalance(PriceInfo::FromReal(100), "Cheat", false);
  auto& boosters = *Controller_Boosters::Instance();
  // Counts are taken before the purchase and compared as differences, so the test does not depend
  // on the boosters a new profile starts with.
  const int freeze = boosters.GetBoosterCount(BoosterName::Freeze),
            cakes = boosters.GetBoosterCount(BoosterName::Cakes);
  ASSERT_TRUE(Sale().TryBuyPack("fresh"));
  EXPECT_EQ(balance.GetReal(), 40);
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Freeze), freeze + 1);
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Cakes), cakes + 1);
  EXPECT_TRUE(Controller_Immortality::Instance()->IsImmortal());
  // The pack gives 30 minutes of immortality; the bound of 29 leaves room for time that passes
  // between the purchase and this check.
  EXPECT_GT(Controller_Immortality::Instance()->ImmortalTimer().Minutes(), 29.f);
  // Bought once, its limit.
  WinAndReturn();
  EXPECT_EQ(Sale().GetPackNameToShow(), "");
}

TEST_F(InGameSaleTest, APackReachesTheDeviceInOneWriteWithTheSpoonsItCost) {
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(100), "Cheat", false);
  // Each returned string is a profile the game can be restarted from. If the purchase were split
  // over several writes, one of these profiles could have lost the 90 spoons without gaining the 3
  // freezes, or the reverse.
  const std::vector<std::string> states = KillStates([] { ASSERT_TRUE(Sale().TryBuyPack("payer")); });
  std::vector<std::string> read;
  for (const std::string& state : states) {
    RestartFrom(state);
    read.push_back(Format("{0} spoons {1} freeze bought {2}", Controller_Balance::Instance()->GetReal(),
                          Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze),
                          Sale().GetPackState("payer").BuyCount));
  }
  // Were the first and last states equal, the purchase would not have been saved at all and the
  // loop below would prove nothing.
  ASSERT_NE(read.front(), read.back());
  for (size_t k = 1; k + 1 < read.size(); ++k)
    EXPECT_TRUE(read[k] == read.front() || read[k] == read.back()) << read[k] << " after write " << k;
}

TEST_F(InGameSaleTest, TheShopsBoostersTabOffersAPackOnlyOutsideATutorial) {
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // The boosters' tab is opened both during and after the tutorial, so the tutorial is what
  // separates 0 from 1. The spoons' tab in between shows that ending the tutorial does not bring
  // an offer by itself.
  tutorials.ForceBeginTutorialForDebug("KitchenSuperCombo");
  ASSERT_TRUE(tutorials.IsTutorialActive());
  EventManager::Fire(ShopWindow_TabChanged{ShopTabs::BoostersTab});
  EXPECT_EQ(Ready, 0);
  tutorials.FinishTutorial("KitchenSuperCombo");
  EventManager::Fire(ShopWindow_TabChanged{ShopTabs::SpoonsTab});
  EXPECT_EQ(Ready, 0) << "only the boosters' tab";
  EventManager::Fire(ShopWindow_TabChanged{ShopTabs::BoostersTab});
  EXPECT_EQ(Ready, 1);
  EXPECT_EQ(Sale().CurrentPlacement, InGameSalePlacement::ShopBoosters);
}

// Every closing of the offer counts as one showing, bought or not; a purchase also lands its reward.
TEST_F(InGameSaleTest, TheOfferWindowCountsEachClosingAndBuysAfterTheQuestion) {
  auto& balance = *Controller_Balance::Instance();
  balance.SubBalance(PriceInfo::FromReal(balance.GetReal()), "Cheat");
  balance.AddBalance(PriceInfo::FromReal(100), "Cheat", false);
  const int freeze = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze);
  Starter_Common::AbstractInstance()->ShowWindow_Booster_Sale_Pack("fresh");
  RunSeconds(1);
  // The sale mark with its percent, and the price in spoons on the button.
  EXPECT_TRUE(Get("Body/Discount")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Discount/ExtraValueText")->GetText(),
            Controller_Locale::TransFormat("CommonUI.Window_Booster_Sale_Pack.ExtraValue", 50));
  EXPECT_EQ(Get<Text>("Body/Buy/Label")->GetText(),
            Controller_Locale::TransFormat("CommonUI.Window_Booster_Sale_Pack.Buy", 60));
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  EXPECT_EQ(Sale().GetPackState("fresh").ShowCount, 1);
  EXPECT_EQ(Sale().GetPackState("fresh").BuyCount, 0);

  Starter_Common::AbstractInstance()->ShowWindow_Booster_Sale_Pack("fresh");
  // Tapping Buy opens a question and takes nothing yet. The Ok tap pays, so the balance falls from
  // 100 to 40 there, and the closing that follows brings the shows to 2.
  RunScript("wait 1\ntap Buy\nwait 1");
  EXPECT_EQ(balance.GetReal(), 100) << "sixty gems are asked about first";
  RunScript("tap BigVariant/Body/Ok\nwait 2");
  EXPECT_EQ(balance.GetReal(), 40);
  EXPECT_EQ(Sale().GetPackState("fresh").BuyCount, 1);
  EXPECT_EQ(Sale().GetPackState("fresh").ShowCount, 2);
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze), freeze + 1);
}

// A pack that is not on sale shows no sale mark; its shows and buys outlast a restart, and so does the interval.
TEST_F(InGameSaleTest, APackWithoutASaleShowsNoMarkAndItsCountsOutlastARestart) {
  Starter_Common::AbstractInstance()->ShowWindow_Booster_Sale_Pack("payer");
  RunSeconds(1);
  EXPECT_FALSE(Get("Body/Discount")->IsActiveSelf());
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  // Bought straight from the controller, so this adds a buy but no show; the one show counted
  // below comes from the window closed above. The starting balance has to cover the pack's 90
  // spoons.
  ASSERT_TRUE(Sale().TryBuyPack("payer"));
  State().Save();
  // Ten minutes lie well within the hour, so an interval that is still running after the restart
  // means the time of the last showing was kept in the profile.
  RestartCooking(TimeSpan::FromMinutes(10));
  EXPECT_EQ(Sale().GetPackState("payer").ShowCount, 1);
  EXPECT_EQ(Sale().GetPackState("payer").BuyCount, 1);
  EXPECT_FALSE(Sale().CheckInterval()) << "the hour since the show still runs";
}

// A pack that the sale no longer knows leaves the window empty, and its button only closes it.
TEST_F(InGameSaleTest, AnUnknownPackOnlyCloses) {
  Starter_Common::AbstractInstance()->ShowWindow_Booster_Sale_Pack("gone");
  RunScript("wait 1\ntap Buy\nwait 1");
  EXPECT_FALSE(Manager_Window::Instance().HasWindows());
  EXPECT_EQ(TakeErrors().size(), 2u) << "once as it shows, once at the tap";
}

}  // namespace
