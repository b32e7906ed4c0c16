/*
 * Drives the shop window against a test store and checks what the player, the balance and the
 * statistics see. A fixture puts purchases and edited configs in place before the game starts; a
 * test then opens the shop, taps a card or calls its handler, lets frames or seconds run, and
 * reads the scene, the controllers or the recorded events. Derived fixtures change a config or
 * layout file first and then call the base set-up. Controllers, the window manager and the sale
 * hooks are reached globally, so a state change has to come before the event or the opening that
 * makes the shop read it. The last test is plain arithmetic and needs no shop.
 */
#include <gtest/gtest.h>

#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/content_packs/content_preview_window.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/shop/shop_advert_cards.h"
#include "cooking/ui/shop/shop_cards.h"
#include "cooking/ui/shop/shop_effects.h"
#include "cooking/ui/shop/shop_sale.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/adverts/ads_controller.h"
#include "engine/content/content_files.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "events/login_reward_events.h"
#include "events/offer_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "lobby/shop/billing/billing_controller.h"
#include "platform/advert_kit.h"
#include "platform/store_kit.h"
#include "support/cooking_test.h"
#include "support/planned_kitchen.h"
#include "support/sale_timer_check.h"
#include "utils/cooking/bezier_flights.h"

namespace {

/// The shop over the test store, with three spoon packs, a bundle that gives unlimited lives, and a custom bundle and
/// two special ones, one with a content pack, that only a sale sells.
class ShopWindowTest : public CookingTest {
 protected:
  // The order counts: the purchases are in place before the game starts, and the billing
  // controller and the store's sheet are ready before a test can buy. Derived fixtures edit their
  // config files and then call this.
  void SetUp() override {
    // The reward amounts are the numbers the tests add to the balance: 40 spoons for the lunch
    // bundle, 30 for the custom one, 5, 20 and 50 for the packs. Hidden purchases get no card
    // unless a sale names them.
    UsePurchases(R"(<root>
      <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true"><reward real="5"/></purchase>
      <purchase name="p20" product_id="spoons_20" price_tier="2.99" spoons_pack="true"><reward real="20"/></purchase>
      <purchase name="p50" product_id="spoons_50" price_tier="5.99" spoons_pack="true"><reward real="50"/></purchase>
      <purchase name="lunch" product_id="bundle_1" price_tier="4.99" bundle_pack="true" medium="true">
        <reward real="40"><booster name="Cakes" value="3"/><booster name="Immortality" value="60"/></reward>
      </purchase>
      <purchase cfg_ver="4" name="custom" product_id="custom_1" price_tier="3.99" custom_bundle_pack="true" hidden="true">
        <reward real="30"/>
      </purchase>
      <purchase name="feast" product_id="feast_1" price_tier="9.99" super_bundle_pack="true" hidden="true">
        <reward real="90"/>
      </purchase>
      <purchase name="garden" product_id="garden_1" price_tier="9.99" super_bundle_pack="true" hidden="true">
        <reward real="60" content="winter_lights"/>
      </purchase>
    </root>)");
    StartCooking();
    BillingController::Instance()->Initialize();
    // The lambda reads Accept when the sheet is asked, not when it is installed, so a test can
    // still turn the answer to a refusal after the set-up has run.
    StoreKit::Current().SetSheetPresenter(
        [this](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(Accept); });
  }

  // The player's answer on the store's sheet: true pays, false refuses. It has to be set before
  // the purchase starts.
  bool Accept = true;

  /// The map's shop icon with every mark it can show.
  Ref<SceneObject> SpawnShopIcon() {
    // The markup wires the component's fields to objects by path. The big gift is a child of the
    // panel, while the small gift stands beside it and can show with the panel hidden.
    Ref<SceneObject> icon = Spawn(R"(<Object>
      <ShopEffect Sale="@Sale" SpecialOffer="@SpecialOffer" Glow="@Glow" GiftPanel="@GiftPanel"
                  GiftBig="@GiftPanel/Gift" GiftSmall="@GiftSmall"/>
      <Object name="Sale"/><Object name="SpecialOffer"/><Object name="Glow"/>
      <Object name="GiftPanel"><Object name="Gift"/></Object><Object name="GiftSmall"/>
    </Object>)");
    RunFrames(2);
    return icon;
  }

  // Returns an empty reference when the window on top is not the shop, which is why callers assert
  // the result before they use it. The second in between lets the opening play out before anything
  // is read or tapped.
  static Ref<ShopWindow> Open(ShopTabs tab) {
    // The word "test" comes back as the last part of the shop's close report, so the statistics
    // test compares against it.
    Starter_Common::AbstractInstance()->OpenShopWindow(tab, true, "test");
    RunSeconds(1);
    const auto top = Manager_Window::Instance().CurrentWindow();
    return top ? top->GetComponent<ShopWindow>() : Ref<ShopWindow>();
  }
  // Looks at the window on top and nowhere below it: with a collect, preview or spoons window in
  // front, this says false.
  static bool IsShopShown() {
    const auto top = Manager_Window::Instance().CurrentWindow();
    return top && top->GetComponent<ShopWindow>();
  }
  // Spoons are the balance's real currency, the same amount that the purchases list as real in
  // their rewards.
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
};

TEST_F(ShopWindowTest, ItOpensOnItsTabAndAnnouncesOnlyTappedTabs) {
  int opened = 0;
  std::vector<ShopTabs> changed;
  // Both subscriptions are made before the shop opens; a later one would miss the opening event
  // and could not show that the first tab goes unannounced.
  const auto a = EventManager::Subscribe<ShopWindow_Opened>(this, [&](const ShopWindow_Opened&) { ++opened; });
  const auto b = EventManager::Subscribe<ShopWindow_TabChanged>(
      this, [&](const ShopWindow_TabChanged& e) { changed.push_back(e.Tab); });
  const Ref<ShopWindow> shop = Open(ShopTabs::BundlesTab);
  ASSERT_TRUE(shop);
  EXPECT_EQ(opened, 1);
  // The opening tab is picked by the caller and not by a tap, so no tab change may have been told
  // by now.
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(shop->GetTab(ShopTabs::BundlesTab)->GetObject().IsActiveSelf());
  EXPECT_FALSE(shop->GetTab(ShopTabs::SpoonsTab)->GetObject().IsActiveSelf());

  RunScript("tap TabBar/Boosters\nwait 0.5");
  EXPECT_EQ(changed, std::vector{ShopTabs::BoostersTab});
  EXPECT_EQ(shop->CurrentTab(), ShopTabs::BoostersTab);
  EXPECT_FALSE(shop->GetTab(ShopTabs::BundlesTab)->GetObject().IsActiveSelf());
  // The handlers hold references to this test's local variables, so they are taken off before
  // those go away.
  EventManager::Unsubscribe<ShopWindow_Opened>(a);
  EventManager::Unsubscribe<ShopWindow_TabChanged>(b);
}

// Only the tabs not shown take a tap on their buttons.
TEST_F(ShopWindowTest, OnlyTheTabsNotShownTakeATap) {
  const Ref<ShopWindow> shop = Open(ShopTabs::SpoonsTab);
  ASSERT_TRUE(shop);
  // The button of the tab on show is switched off, and the switch moves with the tab: after the
  // tap below, Bundles is off and Spoons takes taps again.
  EXPECT_FALSE(Get<Button>("TabBar/Spoons")->IsInteractable());
  EXPECT_TRUE(Get<Button>("TabBar/Bundles")->IsInteractable());
  RunScript("tap TabBar/Bundles\nwait 0.5");
  EXPECT_TRUE(Get<Button>("TabBar/Spoons")->IsInteractable());
  EXPECT_FALSE(Get<Button>("TabBar/Bundles")->IsInteractable());
}

TEST_F(ShopWindowTest, TheSpoonPackBoughtLastStandsFirst) {
  // Gives the purchase names of the visible spoon cards from first to last. It goes by the place
  // among siblings, as that decides where a card stands in the list, whatever order the search
  // returns them in.
  const auto order = [] {
    std::vector<std::pair<int, std::string>> cards;
    for (const auto& card : Get<Transform>("Spoons/List/Scroll/Content/Items")
                                ->GetObject()
                                .GetComponentsInChildren<Item_Shop_Window_Currency>()) {
      // Cards that are switched off are left out, since they hold a place among the siblings
      // without being seen.
      if (card->GetObject().IsActiveSelf())
        cards.emplace_back(card->GetTransform().SiblingIndex(), card->GetPurchaseName());
    }
    // Pairs compare by their first part, so this sorts by place; no two siblings share one, and
    // the names do not come into it.
    std::ranges::sort(cards);
    std::vector<std::string> names;
    for (const auto& [index, name] : cards) names.push_back(name);
    return names;
  };
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  EXPECT_EQ(order(), (std::vector<std::string>{"p5", "p20", "p50"}));
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  auto& purchases = *Controller_Purchases::Instance();
  // Bought straight through the controller while the shop is closed, so the new order has to come
  // from the recorded purchase when the shop opens again, not from a card that moved itself.
  purchases.StartPurchase(purchases.GetPurchaseByName("p50", true)->ProductId);
  RunFrames(3);
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  // The last bought pack moves to the head and the others keep their order among themselves: p5,
  // p20, p50 becomes p50, p5, p20.
  EXPECT_EQ(order(), (std::vector<std::string>{"p50", "p5", "p20"}));
}

// A sale's template name picks the first card model of that name; an unknown name picks none.
TEST_F(ShopWindowTest, ASalesTemplateNamePicksTheFirstCardModelOfThatName) {
  // Both kinds of holder are given two entries of one name that point at different objects, so a
  // lookup that took the last match would return Second and fail.
  const Ref<SceneObject> holders = Spawn(R"(<Object>
    <Holder_Shop_Window_Custom_Bundle_Template><Templates>
      <Item Name="winter" PackItem="@First"/><Item Name="winter" PackItem="@Second"/>
    </Templates></Holder_Shop_Window_Custom_Bundle_Template>
    <Holder_Shop_Window_Advent_Container_Template><Templates>
      <Item Name="snow" Template="@First"/><Item Name="snow" Template="@Second"/></Templates>
    </Holder_Shop_Window_Advent_Container_Template>
    <Object name="First"/><Object name="Second"/></Object>)");
  const auto& custom = *holders->GetComponent<Holder_Shop_Window_Custom_Bundle_Template>();
  EXPECT_EQ(custom.GetPack("winter"), Get<SceneObject>("First"));
  // An unknown name is an ordinary case and gives null, so callers have to check the result before
  // they use it.
  EXPECT_EQ(custom.GetPack("summer"), nullptr);
  const auto& advent = *holders->GetComponent<Holder_Shop_Window_Advent_Container_Template>();
  EXPECT_EQ(advent.GetTemplate("snow"), Get<SceneObject>("First"));
  EXPECT_EQ(advent.GetTemplate("rain"), nullptr);
}

// The shop's close report names the last purchase made in it; a second purchase reports the first at once, so
// neither is lost.
TEST_F(ShopWindowTest, TheShopsCloseReportNamesItsLastPurchaseAndASecondOneTellsTheFirst) {
  // Collects the store's close reports so far as "product/tab/source", oldest first. The product
  // is the event's own name, the tab and the source are its second and third details.
  const auto closeReports = [] {
    std::vector<std::string> told;
    for (const auto& event : Controller_Statistics::Instance()->RecentEvents()) {
      if (event.Details1 == "store") told.push_back(event.Name + "/" + event.Details2 + "/" + event.Details3);
    }
    return told;
  };
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  auto& purchases = *Controller_Purchases::Instance();
  const ProductId p5 = purchases.GetPurchaseByName("p5", true)->ProductId;
  const ProductId p20 = purchases.GetPurchaseByName("p20", true)->ProductId;
  // The report writes the product's full stops as underscores.
  const std::string first = Controller_Statistics::ConvertParam(p5.Id);
  const std::string second = Controller_Statistics::ConvertParam(p20.Id);
  // Buys a product and waits until its purchase count goes up, as the store's answer can take some
  // frames. The wait ends after 300 frames, so a purchase that does not arrive fails the checks
  // below and does not hang the run.
  const auto buy = [&](const ProductId& product, const char* name) {
    const int before = purchases.PurchaseAmount(name);
    purchases.StartPurchase(product);
    for (int i = 0; i < 300 && purchases.PurchaseAmount(name) == before; ++i) RunFrames(1);
    // Two more frames after the count has changed give the open shop time to take note of the
    // purchase.
    RunFrames(2);
  };
  buy(p5, "p5");
  EXPECT_TRUE(closeReports().empty()) << "told when the shop closes";
  buy(p20, "p20");
  // Packs that give nothing but spoons leave the shop open, so both purchases belong to one visit.
  ASSERT_TRUE(IsShopShown());
  const std::string tab = Manager_Window::Instance()
                              .CurrentWindow()
                              ->GetComponent<ShopWindow>()
                              ->GetTab(ShopTabs::SpoonsTab)
                              ->StatisticsName();
  // The shop holds one purchase back for its close report. The second one pushes the first out
  // now, and is itself held until the shop closes.
  EXPECT_EQ(closeReports(), std::vector<std::string>{first + "/" + tab + "/test"});
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  // Closing adds the held purchase to the reports. The first is not told again: two purchases make
  // two reports.
  EXPECT_EQ(closeReports(), (std::vector<std::string>{first + "/" + tab + "/test", second + "/" + tab + "/test"}));
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  EXPECT_EQ(closeReports().back(), "/" + tab + "/test") << "a visit that bought nothing names no purchase";
}

TEST_F(ShopWindowTest, ABundleWithUnlimitedLivesClosesTheShopAndTheLivesRunAtOnce) {
  // The balance is compared with its value before the purchase, so the test does not depend on how
  // many spoons a new player starts with.
  const int before = Spoons();
  const Ref<ShopWindow> shop = Open(ShopTabs::BundlesTab);
  ASSERT_TRUE(shop);
  RunScript("tap BundleCard/Buy");
  RunSeconds(1);
  // The lunch bundle's spoons are in the balance already, although the collect window still has
  // the rewards to show.
  EXPECT_EQ(Spoons(), before + 40);
  // The bundle gives three cakes; the check is a lower bound because the stock before the purchase
  // was not read.
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes) >= 3, true);
  // Not only after the collect window or the next start: the player may start a level right away.
  EXPECT_TRUE(Controller_Immortality::Instance()->IsImmortal());
  EXPECT_FALSE(IsShopShown()) << "the collect window hands the bundle over";
  // The reference to the shop is kept from before it closed, so the spinner can be read on the
  // window that has gone.
  EXPECT_FALSE(shop->IsLoading());
}

TEST_F(ShopWindowTest, ACustomSaleCardBuysItsPurchaseAndHidesTheSpinner) {
  // Plugs two hooks in place of the live sales: one lists the names of the running sales, the
  // other turns a name into its sale, with the purchase it sells and the discount last. An unknown
  // name gives an empty sale.
  ShopSale::Plug({.AvailableBundleSales = [] { return std::vector<std::string>{"autumn"}; },
                  .BundleSaleOf =
                      [](std::string_view name) {
                        return name == "autumn" ? ShopSale::BundleSale{"autumn", "custom", "", 30}
                                                : ShopSale::BundleSale{};
                      }});
  const int before = Spoons();
  const Ref<ShopWindow> shop = Open(ShopTabs::SpoonsTab);
  ASSERT_TRUE(shop);
  const auto cards = Get<Transform>("Spoons/List/Scroll/Content/Super")
                         ->GetObject()
                         .GetComponentsInChildren<Bundle_Shop_Window_Custom>();
  // One card is required before the list is indexed, and it also shows that a running sale does
  // not get two.
  ASSERT_EQ(cards.size(), 1u);
  cards[0]->OnClickBuyButton();
  // Read with no frame run since the click: the spinner has to be up at once, before the store's
  // answer can come back.
  EXPECT_TRUE(shop->IsLoading());
  RunFrames(4);
  // These 30 spoons are the custom purchase's reward. That the sale's discount is also 30 is a
  // coincidence of the test data.
  EXPECT_EQ(Spoons(), before + 30);
  EXPECT_FALSE(shop->IsLoading());
}

// Only the first running sale of a custom bundle gets a card; a sale of another kind of pack gets none.
TEST_F(ShopWindowTest, OnlyTheFirstCustomBundleSaleGetsACard) {
  // Three sales run at once. The first sells the plain pack p5, so it is passed over; the next two
  // both sell the custom bundle, and the earlier of them, autumn, gets the card.
  ShopSale::Plug({.AvailableBundleSales = [] { return std::vector<std::string>{"plain", "autumn", "spring"}; },
                  .BundleSaleOf =
                      [](std::string_view name) {
                        if (name == "plain") return ShopSale::BundleSale{"plain", "p5", "", 10};
                        // Both autumn and spring point at the same purchase, so the card can be
                        // told apart by its sale's name and not by what it sells.
                        return ShopSale::BundleSale{std::string(name), "custom", "", 30};
                      }});
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  const auto cards = Get<Transform>("Spoons/List/Scroll/Content/Super")
                         ->GetObject()
                         .GetComponentsInChildren<Bundle_Shop_Window_Custom>();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->BundleName(), "autumn");
}

// Every running bundle ticks once a frame; the card writes its text only when the minute changes.
TEST_F(ShopWindowTest, ACustomSaleCardsCountdownIsItsOwnSalesAndChangesOnlyWithTheMinute) {
  ShopSale::Plug({.AvailableBundleSales = [] { return std::vector<std::string>{"autumn"}; },
                  .BundleSaleOf =
                      [](std::string_view name) {
                        return name == "autumn" ? ShopSale::BundleSale{"autumn", "custom", "", 30}
                                                : ShopSale::BundleSale{};
                      }});
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  // The label is found by walking down from the card itself, so it is this card's timer even
  // though other cards have one under the same path.
  Text& timer = *Get<Transform>("Spoons/List/Scroll/Content/Super")
                     ->GetObject()
                     .GetComponentsInChildren<Bundle_Shop_Window_Custom>()[0]
                     ->GetTransform()
                     .Find("Timer/Label")
                     ->GetComponent<Text>();
  // The helper gets the card's own sale first and then the name of another, which is not among the
  // plugged sales.
  ExpectSaleCountdownRepaintsOnItsOwnNewMinute(timer, "autumn", "winter");
  // In hours and minutes, a sale of days included.
  const TimeDelta left = TimeDelta::FromSpan(TimeSpan(2, 5, 30, 0));
  // Two days, five hours and thirty minutes make 53 hours 30 minutes in all. The card is compared
  // with the formatter's text and not with a literal, so the test follows the format if that
  // changes.
  EventManager::Fire(SaleBundle_TimerChanged{"autumn", left});
  EXPECT_EQ(timer.GetText(), left.PrettyShort());
}

TEST_F(ShopWindowTest, ACustomSaleCardLeavesTheTabWhenItsOwnSaleEnds) {
  // The hooks capture nothing and read a static, so they stay valid even if they are called after
  // the test body has returned.
  static bool running;
  // Set here and not as an initialiser, because a static's initialiser runs once per process and a
  // repeated run would start with the value false left by the last one.
  running = true;
  ShopSale::Plug(
      {.AvailableBundleSales = [] { return running ? std::vector<std::string>{"autumn"} : std::vector<std::string>{}; },
       .BundleSaleOf =
           [](std::string_view name) {
             return running && name == "autumn" ? ShopSale::BundleSale{"autumn", "custom", "", 30}
                                                : ShopSale::BundleSale{};
           }});
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  const auto cards = Get<Transform>("Spoons/List/Scroll/Content/Super")
                         ->GetObject()
                         .GetComponentsInChildren<Bundle_Shop_Window_Custom>();
  ASSERT_EQ(cards.size(), 1u);
  // The sale ends before its event is fired, since the event carries just a name and the listener
  // has to ask the hooks for the state.
  running = false;
  // At this point autumn is no longer running either. The card staying up shows that it compares
  // the event's name with its own sale and ignores other sales' news.
  EventManager::Fire(SaleBundle_StateChanged{"winter"});
  EXPECT_TRUE(cards[0]->GetObject().IsActiveSelf()) << "another sale's end";
  EventManager::Fire(SaleBundle_StateChanged{"autumn"});
  EXPECT_FALSE(cards[0]->GetObject().IsActiveSelf());
}

// The map's shop icon marks running bundle sales as a special offer, which takes the place of the plain sale mark.
TEST_F(ShopWindowTest, TheMapShopIconMarksRunningBundleSalesAsASpecialOffer) {
  // Static for the hook's sake, as it captures nothing, and cleared on the next line so that a
  // repeated run starts with no sale.
  static std::vector<std::string> running;
  running = {};
  // The icon gets by with the list of names: the second hook returns an empty sale for whatever it
  // is asked.
  ShopSale::Plug({.AvailableBundleSales = [] { return running; },
                  .BundleSaleOf = [](std::string_view) { return ShopSale::BundleSale{}; }});
  const Ref<SceneObject> icon = SpawnShopIcon();
  const auto shown = [&icon](const char* name) { return icon->GetTransform().Find(name)->GetObject().IsActiveSelf(); };
  // A waiting daily gift would bring its own mark to the icon, so the test first makes sure that
  // none is there.
  ASSERT_FALSE(Controller_Daily_Rewards::Instance()->IsAvailableRewards());
  EXPECT_FALSE(shown("SpecialOffer"));
  // The list is changed first and the event fired after it, as the icon looks at the running sales
  // when the event arrives.
  running = {"autumn"};
  EventManager::Fire(SaleBundle_StateChanged{"autumn"});
  EXPECT_TRUE(shown("SpecialOffer"));
  EXPECT_FALSE(shown("Sale"));
  running = {};
  // With the list empty the same event takes the mark away again, so the event's name alone does
  // not say whether a sale began or ended.
  EventManager::Fire(SaleBundle_StateChanged{"autumn"});
  EXPECT_FALSE(shown("SpecialOffer"));
}

TEST_F(ShopWindowTest, ARefusedPurchaseChangesNothingAndHidesTheSpinner) {
  // Set after the set-up and before the purchase; the sheet reads it when it is asked and answers
  // with a refusal.
  Accept = false;
  const int before = Spoons();
  const Ref<ShopWindow> shop = Open(ShopTabs::SpoonsTab);
  ASSERT_TRUE(shop);
  shop->BuyItem("p20");
  RunFrames(4);
  EXPECT_FALSE(shop->IsLoading());
  EXPECT_EQ(Spoons(), before);
  // A refusal may not count as a purchase. The count matters beyond the balance, as the buy helper
  // in the close report test waits on it.
  EXPECT_EQ(Controller_Purchases::Instance()->PurchaseAmount("p20"), 0);
  EXPECT_TRUE(IsShopShown());
}

TEST_F(ShopWindowTest, ABoosterPackShortOfSpoonsOffersThemInstead) {
  // Takes the whole balance away, so that a pack with a price above zero is out of reach.
  Controller_Balance::Instance()->SubBalance(PriceInfo::FromReal(Spoons()), "test");
  ASSERT_TRUE(Open(ShopTabs::BoostersTab));
  RunScript("tap BoosterCard/Buy\nwait 1");
  const auto top = Manager_Window::Instance().CurrentWindow();
  EXPECT_TRUE(top && top->GetComponent<Window_Buy_Spoons>());
}

// The spoons window is asked for the shortfall, not the whole price: one spoon short, the smallest pack will do.
TEST_F(ShopWindowTest, ABoosterPackAFewSpoonsShortOffersPacksForTheShortfall) {
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  // The card has to cost more than five spoons. The smallest pack gives five, so it could not
  // cover the whole price, and finding it on offer proves that the request was for the shortfall.
  Ref<Item_Shop_Window_Booster> card;
  int price = 0;
  for (const auto& each : shop->GetObject().GetComponentsInChildren<Item_Shop_Window_Booster>()) {
    // The price is written on every round, and the loop breaks on the match, so it still holds the
    // chosen card's price afterwards.
    price = Controller_Boosters::GetBoosterPackPrice(each->Booster(), each->GetPurchaseName()).Real;
    if (each->GetObject().IsActiveSelf() && price > 5) {
      card = each;
      break;
    }
  }
  ASSERT_TRUE(card);
  auto& balance = *Controller_Balance::Instance();
  // Leaves the player exactly one spoon short. With a price of 20 and 10 spoons at the start,
  // adding gives 30, then 30 - 19 = 11 are taken and 19 are left. Adding first keeps the amount
  // taken above zero whatever the starting balance.
  balance.AddBalance(PriceInfo::FromReal(price), "test", false);
  balance.SubBalance(PriceInfo::FromReal(Spoons() - (price - 1)), "test");
  card->ClickButtonBuy();
  RunSeconds(1);
  const auto top = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(top && top->GetComponent<Window_Buy_Spoons>());
  const auto offered = top->GetObject().GetComponentsInChildren<Card_Buy_Spoons_Purchase>();
  ASSERT_FALSE(offered.empty());
  std::vector<std::string> texts;
  // Gathers the texts of the first card on offer and looks for the amount among them, so the test
  // does not depend on which label carries it.
  for (const auto& text : offered[0]->GetObject().GetComponentsInChildren<Text>()) texts.push_back(text->GetText());
  EXPECT_NE(std::ranges::find(texts, "x5"), texts.end()) << "the smallest pack covers one spoon";
}

// Every card of a booster reads the stock the player holds, also the ones whose pack was not the one bought.
TEST_F(ShopWindowTest, APackBoughtOnOneCardShowsTheNewStockOnEveryCardOfItsBooster) {
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  // Keeps the visible cards that sell packs of the same booster; their packs differ but the stock
  // they show is one and the same.
  std::vector<Ref<Item_Shop_Window_Booster>> cards;
  for (const auto& each : shop->GetObject().GetComponentsInChildren<Item_Shop_Window_Booster>()) {
    if (each->GetObject().IsActiveSelf() && each->Booster() == BoosterName::NotOvercook) cards.push_back(each);
  }
  // With a single card the test could not tell a refresh of the bought card from a refresh of them
  // all.
  ASSERT_GE(cards.size(), 2u) << "the burn guard sells more than one pack";
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(1000), "test", false);
  // One card is bought from, and the loop below then reads the label on the others too.
  cards.front()->ClickButtonBuy();
  RunSeconds(1);
  // Built from the controller's count after the purchase, so a card that still shows the old
  // number fails.
  const std::string stock =
      "You have " + std::to_string(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::NotOvercook));
  for (const auto& card : cards) {
    const Ref<Text> youHave = card->GetTransform().Find("YouHave")->GetComponent<Text>();
    EXPECT_EQ(youHave->GetText(), stock) << card->GetPurchaseName();
  }
}

TEST_F(ShopWindowTest, TheFreeTabsSpoonAdvertPaysWhatItSaysUntilTheDaysLimit) {
  bool watchedToTheEnd = false;
  // Stands in for the advert: it closes at once and reports the flag's value at that moment. The
  // flag is captured by reference, so one listener serves both the broken-off and the finished
  // adverts.
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { closed(watchedToTheEnd); });
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  // The day's limit comes from the config and is not written here, so the loop below adapts to it.
  // A limit of zero would leave the loop without a round, hence the check that follows.
  const int limit = Controller_Advertisement::Instance()->TryGetPlacementInfo(Controller_Advertisement::Spoons)->Limit;
  ASSERT_GT(limit, 0);
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  // A new player has this part of the tab behind its lock, so the search has to include inactive
  // objects, and the checks read a card's own switch and not whether it can be seen.
  const Ref<Ad_Shop_Window_Spoons_Rewarded> spoons = FindComponent<Ad_Shop_Window_Spoons_Rewarded>(Inactive::Include);
  ASSERT_TRUE(spoons && spoons->GetObject().IsActiveSelf());
  ASSERT_TRUE(FindComponent<Ad_Shop_Window_Currency_Item_Rewarded>(Inactive::Include)->GetObject().IsActiveSelf());

  // Closed before its end: nothing paid, nothing counted.
  int before = Spoons();
  spoons->ShowVideo();
  RunFrames(3);
  EXPECT_EQ(Spoons(), before);

  watchedToTheEnd = true;
  // The balance and the promise are read anew in each round, since the reward on the card may
  // differ from one advert to the next. With a limit of 3 the card stays up after the first and
  // second advert and goes after the third.
  for (int watched = 1; watched <= limit; ++watched) {
    before = Spoons();
    const int promised = spoons->Reward()->Price.Real;
    EXPECT_GE(promised, 1);
    spoons->ShowVideo();
    RunFrames(3);
    EXPECT_EQ(Spoons(), before + promised) << watched;
    EXPECT_EQ(spoons->GetObject().IsActiveSelf(), watched < limit) << watched;
  }
  // The listener refers to a local variable and is taken off before the test ends.
  AdvertKit::Current().AdvertRequested.Remove(card);
}

TEST_F(ShopWindowTest, WithoutAnAdvertTheFreeTabOffersNone) {
  // Switches the adverts off before the controllers read the kit and the shop opens.
  AdvertKit::Current().Configure(false, false);
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  const auto cards = FindComponents<Ad_Shop_Window_Rewarded>(Inactive::Include);
  // The three are the spoons, coins and chest tickets cards. The count is required so that an
  // empty search result cannot pass the loop for hidden cards.
  ASSERT_EQ(cards.size(), 3u);
  for (const Ref<Ad_Shop_Window_Rewarded>& card : cards)
    EXPECT_FALSE(card->GetObject().IsActiveSelf()) << card->GetObject().Name();
  // The kit is reached through a global accessor and not owned by the test, so adverts are turned
  // on again before leaving.
  AdvertKit::Current().Configure(true, false);
}

// Switches off one feature in the game's own definitions and leaves the rest as it is, so the
// difference to the base fixture is that one flag.
class ShopWithoutSpoonAdvertsTest : public ShopWindowTest {
 protected:
  void SetUp() override {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    // The document is const, but the node taken from it edits the same tree: the text written out
    // on the next line contains the change.
    defs.Root().SelectFirstNode("features").AddAttrValue("rewarded_video_spoons", false);
    SetDefs(defs.Root().OuterXml());
    // Comes last, because the base set-up starts the game and the definitions have to be in place
    // by then.
    ShopWindowTest::SetUp();
  }
};

// Each advert of the free tab has its own switch: the spoons' off leaves the coins' on its own.
TEST_F(ShopWithoutSpoonAdvertsTest, OnlyTheAdvertsWhoseSwitchIsOnShow) {
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  EXPECT_FALSE(FindComponent<Ad_Shop_Window_Spoons_Rewarded>(Inactive::Include)->GetObject().IsActiveSelf());
  EXPECT_TRUE(FindComponent<Ad_Shop_Window_Currency_Item_Rewarded>(Inactive::Include)->GetObject().IsActiveSelf());
}

// The free tab's adverts keep their order, spoons, coins then chest tickets, after whatever else the tab holds.
TEST_F(ShopWindowTest, TheFreeTabsAdvertsStandInTheirOrder) {
  AdsController::CheckInit();
  Controller_Advertisement::Instance()->TryRefreshConfig();
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  const Ref<Transform> open = Get<Transform>("Free/List/Scroll/Content/Items/Open");
  const int count = open->ChildCount();
  // The three adverts take the last places, so at least one more child must stand before them for
  // the "after whatever else" part to be tested. With four children the adverts have indexes 1, 2
  // and 3.
  ASSERT_GE(count, 4);
  // The first entry spells out the pair type; the braces after it take their type from that one.
  for (const auto& [index, name] :
       {std::pair{count - 3, "SpoonsVideo"}, {count - 2, "CoinsVideo"}, {count - 1, "TicketsVideo"}}) {
    EXPECT_EQ(open->GetChild(index)->GetObject().Name(), name) << index;
    EXPECT_TRUE(open->GetChild(index)->GetObject().IsActiveSelf()) << name;
  }
}

/// A segment that lets the currency tab's offer wall show.
class ShopOfferwallTest : public ShopWindowTest {
 protected:
  void SetUp() override {
    // Patches the segment config as text. The searched string has to match the file exactly: if it
    // is not found, replace is called with npos and throws, so a changed config stops the test in
    // its set-up.
    std::string segments = ContentFiles::Read("Configs/Configs/PlayerSegmentsConfig.xml");
    const std::string never = R"(name="TestOfferwallStoreWindowCurrencyTab" limit="0")";
    segments.replace(segments.find(never), never.size(), R"(name="TestOfferwallStoreWindowCurrencyTab" limit="-1")");
    // The edited file is added before the base set-up starts the game.
    AddFile("Configs/Configs/PlayerSegmentsConfig.xml", segments);
    ShopWindowTest::SetUp();
    // The advert config is refreshed after the start, once the controllers exist, and before the
    // shop is opened by the test.
    Controller_Advertisement::Instance()->TryRefreshConfig();
  }
};

// The offer wall's card shows for the currency tab's placement once the segment allows it, and not before.
TEST_F(ShopOfferwallTest, TheOfferWallShowsForItsPlacement) {
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  const Ref<SceneObject> wall = Get("Free/List/Scroll/Content/Items/Open/Offerwall");
  // Reads the card's own switch. The part of the tab around it is still locked for a new player,
  // and that does not count here.
  ASSERT_TRUE(wall->IsActiveSelf());
  EXPECT_EQ(wall->GetComponent<Offerwall_Shop_Window_Currency_Item>()->OfferwallName,
            "TestOfferwallStoreWindowCurrencyTab");
}

TEST_F(ShopWindowTest, TheOfferWallStaysHiddenWhileItsPlacementIsClosed) {
  // The same refresh as in the fixture above, but with the unedited segments, so the two tests
  // differ in the placement's limit alone.
  Controller_Advertisement::Instance()->TryRefreshConfig();
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  EXPECT_FALSE(Get("Free/List/Scroll/Content/Items/Open/Offerwall")->IsActiveSelf());
}

/// A daily gift that waits from the start, and, when `Advent` is set, the gift calendar a new player starts with,
/// dressed in `Decorations`.
class ShopDailyTest : public ShopWindowTest {
 protected:
  // Builds the configs, starts the game, waits for the configs to load and then lets the two
  // controllers look at them. The calendar is refreshed before the daily reward is checked, and
  // both are done before a test opens the shop.
  void SetUp() override {
    if (Advent) {
      // The raw string needs its own delimiter because the text contains a bracket followed by a
      // quote, which would end a plain raw string early. The calendar has two days, so that after
      // the first gift there is still one to wait for.
      AddFile("Configs/Events/AdventCalendarConfig.xml",
              R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
      <event cfg_ver="1" name="NoviceCollectionBox" start="2020-01-01 00-00" duration="72" decorations=")xml" +
                  Decorations + R"xml(">
        <rewards><day count="1"><reward real="1"/></day><day count="2"><reward real="2"/></day></rewards>
      </event></events></root>)xml");
    }
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    if (Advent) defs.Root().SelectFirstNode("features").AddAttrValue("advent_calendar", true);
    // The daily gift opens from the start, so that only the calendar keeps it off the tab.
    const XmlNode daily = defs.Root().SelectFirstNode("daily_rewards");
    // The old limit is removed before the new one is added, so the node is left with a single
    // value for it.
    daily.RemoveAttr("min_level");
    // Wrapped in std::string because a bare literal converts to bool more readily than to a string
    // when overloads are chosen, and this method is also called with a bool.
    daily.AddAttrValue("min_level", std::string("(NewYork,0,0)"));
    SetDefs(defs.Root().OuterXml());
    ShopWindowTest::SetUp();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    // Runs frames until the load has settled, but no more than 600, so a load that does not finish
    // cannot hang the test.
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Advent_Calendar::Instance()->TryRefreshConfig();
    Controller_Daily_Rewards::Instance()->CheckNewReward();
    RunFrames(2);
  }

  // Read in SetUp, which the test framework runs after the constructor. Derived fixtures therefore
  // set it in their constructors; setting it in a test body would be too late.
  bool Advent = false;
  // Goes into the calendar's config as it is, between quotes of an attribute.
  std::string Decorations;
};

// Without a calendar the waiting daily gift leads the tab's cards, and goes once it is claimed.
TEST_F(ShopDailyTest, TheWaitingDailyGiftLeadsTheFreeTabUntilItIsClaimed) {
  ASSERT_FALSE(Controller_Advent_Calendar::Instance()->IsEventActive());
  // The fixture opened the daily gift from the start, so this precondition holds for a new player
  // without reaching a level.
  ASSERT_TRUE(Controller_Daily_Rewards::Instance()->IsAvailableRewards());
  const Ref<ShopWindow> shop = Open(ShopTabs::FreeTab);
  ASSERT_TRUE(shop);
  // The daily card stands directly among the tab's items and not in the part that the level lock
  // hides.
  const Ref<SceneObject> daily = Get("Free/List/Scroll/Content/Items/Daily");
  ASSERT_TRUE(daily->IsActiveSelf());
  EXPECT_EQ(daily->GetTransform().SiblingIndex(), 0);
  // The column above the items is where a calendar card would stand; with no calendar running it
  // is empty.
  EXPECT_EQ(Get<Transform>("Free/List/Scroll/Content/Super")->ChildCount(), 0);

  shop->ApplyDailyReward();
  // No frame is run between the claim and these two checks, so the claim and the hiding of the
  // card both have to happen inside the call.
  EXPECT_FALSE(Controller_Daily_Rewards::Instance()->IsAvailableRewards()) << "claimed before the card goes";
  EXPECT_FALSE(daily->IsActiveSelf());
}

class ShopAdventTest : public ShopDailyTest {
 protected:
  // Turns the calendar on before SetUp writes the configs.
  ShopAdventTest() { Advent = true; }
};

// The gift calendar takes the daily gift's place at the head of the free tab while it runs.
TEST_F(ShopAdventTest, WhileTheGiftCalendarRunsItLeadsTheFreeTabAndTheDailyGiftStepsAside) {
  ASSERT_TRUE(Controller_Advent_Calendar::Instance()->IsEventActive());
  ASSERT_TRUE(Controller_Daily_Rewards::Instance()->IsAvailableRewards()) << "else the daily card hides anyway";
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  const Ref<Transform> super = Get<Transform>("Free/List/Scroll/Content/Super");
  ASSERT_GE(super->ChildCount(), 1);
  // Compares the beginning of the name: find returns 0 only when the name starts with the word, so
  // an instance whose name goes on after it still matches.
  EXPECT_EQ(super->GetChild(0)->GetObject().Name().find("AdventCard"), 0u) << super->GetChild(0)->GetObject().Name();
  EXPECT_FALSE(Get("Free/List/Scroll/Content/Items/Daily")->IsActiveSelf());
  TakeErrors();
}

// The calendar's card shows the gift while today's waits, then the wait for the next.
TEST_F(ShopAdventTest, TheCalendarCardShowsTheGiftThenTheWaitForTheNext) {
  // Goes through a two-day calendar: the first gift waits, is claimed, the wait shows, and a day
  // later the second gift waits.
  auto& calendar = *Controller_Advent_Calendar::Instance();
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  const Ref<Transform> card = Get<Transform>("Free/List/Scroll/Content/Super")->GetChild(0);
  // Looks up below the calendar's card and returns the object's own switch.
  const auto shown = [&](const char* name) { return card->Find(name)->GetObject().IsActiveSelf(); };
  ASSERT_TRUE(calendar.CheckCurrentDayReward());
  EXPECT_TRUE(shown("GiftContainer"));
  EXPECT_FALSE(shown("TimerContainer"));

  // Claims the current day's gift through the controller and not through the card, so the card has
  // to notice the change by itself.
  calendar.ApplyCombineReward(calendar.CurrentEventDay());
  // A little over a minute, so that a countdown in minutes has moved on at least once.
  RunSeconds(61);
  ASSERT_FALSE(calendar.CheckCurrentDayReward());
  // Without a further day there would be no next gift, and the timer would have nothing to count
  // to.
  ASSERT_FALSE(calendar.IsEventLastDay());
  EXPECT_FALSE(shown("GiftContainer"));
  EXPECT_TRUE(shown("TimerContainer"));
  // The label may carry words around the time, so the formatted wait is searched in it and not
  // compared with the whole text.
  EXPECT_NE(card->Find("TimerContainer/Timer")
                ->GetComponent<Text>()
                ->GetText()
                .find(calendar.NextGiftTimer().PrettyShortWithDays()),
            std::string::npos);

  // The next day's gift shows at once, though the wait to the one after is long.
  Skip(TimeSpan::FromHours(24));
  // After the jump of 24 hours the calendar's second day has come with its gift unclaimed, and the
  // card gets a little over a minute to follow.
  RunSeconds(61);
  ASSERT_TRUE(calendar.CheckCurrentDayReward());
  EXPECT_TRUE(shown("GiftContainer"));
  EXPECT_FALSE(shown("TimerContainer"));

  TakeErrors();
}

// While the calendar runs, the map's shop icon shows only the calendar's gift, which turns small after 15 seconds; a
// daily gift leaves it alone, but a claimed daily gift still clears it.
TEST_F(ShopAdventTest, WhileTheCalendarRunsTheShopIconShowsOnlyItsGift) {
  const Ref<SceneObject> icon = SpawnShopIcon();
  const auto shown = [&icon](const char* name) { return icon->GetTransform().Find(name)->GetObject().IsActiveSelf(); };
  // Fired first, while the calendar is the one that owns the icon: the panel has to stay hidden
  // until the calendar's own event comes.
  EventManager::Fire(DailyReward_HasAvailableReward{});
  EXPECT_FALSE(shown("GiftPanel"));
  EventManager::Fire(AdventCalendar_HasAvailableReward{});
  EXPECT_TRUE(shown("GiftPanel"));
  // The two waits of 14.9 and 0.2 seconds end just before and just after the 15-second mark, so
  // the change is pinned to that moment within a fifth of a second.
  RunSeconds(14.9);
  EXPECT_TRUE(shown("GiftPanel"));
  RunSeconds(0.2);
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_TRUE(shown("GiftSmall"));
  // By now the small gift stands on the icon. The claimed daily gift clears it as well, although
  // it was the calendar's event that brought it.
  EventManager::Fire(DailyReward_RewardApplied{});
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_FALSE(shown("GiftSmall"));
  TakeErrors();
}

/// A calendar dressed for a season the shop has no card for.
class ShopAdventUnknownDecorationsTest : public ShopDailyTest {
 protected:
  // Both values are set before SetUp, which writes the decorations into the calendar's config.
  ShopAdventUnknownDecorationsTest() {
    Advent = true;
    Decorations = "Midsummer";
  }
};

// A calendar without a card of its decorations shows none, and still keeps the daily gift off the tab.
TEST_F(ShopAdventUnknownDecorationsTest, ItShowsNoCalendarCard) {
  ASSERT_TRUE(Controller_Advent_Calendar::Instance()->IsEventActive());
  // Proves that the config with the unknown season was really loaded, so a missing card is due to
  // the decorations and not to a missing calendar.
  ASSERT_EQ(Controller_Advent_Calendar::Instance()->CurrentDecorations(), "Midsummer");
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  // The column may hold other cards, so each child's name is checked and the column is not
  // required to be empty.
  for (const Ref<Transform>& child : Get<Transform>("Free/List/Scroll/Content/Super")->Children())
    EXPECT_NE(child->GetObject().Name().find("AdventCard"), 0u) << child->GetObject().Name();
  // The running calendar decides about the daily card, and not whether a calendar card was found.
  EXPECT_FALSE(Get("Free/List/Scroll/Content/Items/Daily")->IsActiveSelf());
  TakeErrors();
}

// A spoon pack on sale wears the sale's mark and its bonus, and its button buys the sale's purchase in its place.
TEST_F(ShopWindowTest, ASpoonPackOnSaleShowsItsBonusAndBuysTheSalePurchase) {
  // The sale of p20 hands over p50 in its place with a bonus of 50 percent; other packs get an
  // empty item and are sold as usual.
  ShopSale::Plug({.ItemOf = [](std::string_view name) {
    return name == "p20" ? ShopSale::Item{"p50", 50, 0, true} : ShopSale::Item{};
  }});
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  Ref<Item_Shop_Window_Currency> card;
  for (const auto& each : Get<Transform>("Spoons/List/Scroll/Content/Items")
                              ->GetObject()
                              .GetComponentsInChildren<Item_Shop_Window_Currency>()) {
    // The card is found under its own name, p20, which it keeps while the sale makes it sell
    // another purchase.
    if (each->GetObject().IsActiveSelf() && each->GetPurchaseName() == "p20") card = each;
  }
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->GetTransform().Find("Sale")->GetObject().IsActiveSelf());
  EXPECT_EQ(card->GetTransform().Find("Sale/Label")->GetComponent<Text>()->GetText(), "+50%");
  // The amount is that of the sale's purchase, p50 with 50 spoons, and not the 20 of the card's
  // own pack. The 50 on the sale's mark is the bonus in percent.
  EXPECT_EQ(card->GetTransform().Find("Count")->GetComponent<Text>()->GetText(), "x50");
  const int before = Spoons();
  card->ClickButtonBuy();
  RunFrames(4);
  // A button that still bought the card's own pack would add 20 here.
  EXPECT_EQ(Spoons(), before + 50);
}

// The free tab stays behind its lock until the fifth level of the first town is reached.
TEST_F(ShopWindowTest, TheFreeTabIsLockedForANewPlayer) {
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  EXPECT_TRUE(Get("Free/List/Scroll/Content/Items/Locked")->IsActiveSelf());
  // The lock and the offers are two sibling parts of the tab, of which one is shown at a time.
  EXPECT_FALSE(Get("Free/List/Scroll/Content/Items/Open")->IsActiveSelf());
}

// A booster card for a pack its booster does not have says so.
TEST_F(ShopWindowTest, ABoosterCardForAnUnknownPackSaysSo) {
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  // The window hands out its tabs by their common base, so the cast is needed for the booster
  // lookup. It is valid because the tab asked for is the boosters one.
  const Ref<Item_Shop_Window_Booster> card =
      static_cast<Boosters_Shop_Window_Tab*>(shop->GetTab(ShopTabs::BoostersTab))->GetItem_Booster(BoosterName::Cakes);
  ASSERT_TRUE(card);
  // Empties the list of errors gathered so far, so that the next call returns just those from the
  // set-up of the card.
  TakeErrors();
  card->Setup("Cakes_1000", BoosterName::Cakes);
  // One error, compared letter for letter, so a second message from the same call would fail the
  // test too.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"UI: Item_Shop_Window_Booster. Wrong description!"});
}

// The no-burn pack is free while its shop lesson runs; once the lesson ends its card shows the price again.
TEST_F(ShopWindowTest, TheLessonsFreePackShowsItsPriceOnceTheLessonEnds) {
  auto& tutorial = *Controller_Tutorial::Instance();
  // The lesson has to run before the shop opens, as the card takes its price while the lesson is
  // in force.
  tutorial.ForceBeginTutorialForDebug("Shop_NotOvercook");
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  const Ref<Item_Shop_Window_Booster> card = static_cast<Boosters_Shop_Window_Tab*>(shop->GetTab(ShopTabs::BoostersTab))
                                                 ->GetItem_Booster(BoosterName::NotOvercook);
  ASSERT_TRUE(card);
  // A reference to the live label: the same text is read again after the lesson ends, with no
  // reopening and no frame in between, so the card has to change its price on the lesson's end
  // itself.
  const Text& price = *card->GetTransform().Find("Buy/Label")->GetComponent<Text>();
  EXPECT_EQ(price.GetText(), Controller_Locale::Trans("Common.PriceZero"));
  tutorial.FinishTutorial("Shop_NotOvercook");
  EXPECT_EQ(price.GetText(),
            ToText(Controller_Boosters::GetBoosterPackPrice(BoosterName::NotOvercook, card->GetPurchaseName()).Real));
}

// The free tab opens once the furthest level reached is the fifth of the first town's first region, and looks
// again on every tab switch.
TEST_F(ShopWindowTest, TheFreeTabOpensAtTheFifthLevel) {
  // Levels are counted from zero, so index 3 is the fourth level and still one short, while index
  // 4 below is the fifth.
  ReachLevel(LevelId("NewYork", 0, 3));
  ASSERT_TRUE(Open(ShopTabs::FreeTab));
  EXPECT_TRUE(Get("Free/List/Scroll/Content/Items/Locked")->IsActiveSelf());
  ReachLevel(LevelId("NewYork", 0, 4));
  // The level was reached with the shop open. Going to another tab and back makes the tab look at
  // the lock again.
  RunScript("tap TabBar/Spoons\nwait 0.5\ntap TabBar/Free\nwait 0.5");
  EXPECT_FALSE(Get("Free/List/Scroll/Content/Items/Locked")->IsActiveSelf());
  EXPECT_TRUE(Get("Free/List/Scroll/Content/Items/Open")->IsActiveSelf());
}

/// The dearest spoon pack also gives an hour of unlimited lives.
class ShopLivesPackTest : public ShopWindowTest {
 protected:
  // Adds a line for p50 to the lives' triggers; 60 there is the hour. The searched text must match
  // the config exactly, as replace throws when find comes back empty-handed.
  void SetUp() override {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    const std::string triggers = R"(<immortality_triggers region_finish="30" city_finish="120"/>)";
    defs.replace(defs.find(triggers), triggers.size(), R"(<immortality_triggers region_finish="30" city_finish="120">
      <purchase name="p50" value="60"/></immortality_triggers>)");
    AddFile("Configs/Configs/DefsConfig.xml", defs);
    ShopWindowTest::SetUp();
  }
};

// Its card shows the lives' badge, and buying it closes the shop for the collect flow, with the lives running at
// once.
TEST_F(ShopLivesPackTest, ASpoonPackWithUnlimitedLivesClosesTheShopForTheCollectFlow) {
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  Ref<Item_Shop_Window_Currency> lives;
  for (const auto& card : Get<Transform>("Spoons/List/Scroll/Content/Items")
                              ->GetObject()
                              .GetComponentsInChildren<Item_Shop_Window_Currency>()) {
    if (!card->GetObject().IsActiveSelf()) continue;
    // Checked on each visible card, so a badge on a pack without lives fails as well as a missing
    // one on p50.
    EXPECT_EQ(card->GetTransform().Find("Lives")->GetObject().IsActiveSelf(), card->GetPurchaseName() == "p50")
        << card->GetPurchaseName();
    if (card->GetPurchaseName() == "p50") lives = card;
  }
  ASSERT_TRUE(lives);
  const int before = Spoons();
  lives->ClickButtonBuy();
  RunSeconds(1);
  // The spoons are paid at once, while the lives' rewards wait in the collect helper for their
  // window.
  EXPECT_EQ(Spoons(), before + 50);
  // A pack of spoons alone leaves the shop open; the lives in this one are what makes it close.
  EXPECT_FALSE(IsShopShown());
  EXPECT_TRUE(Helper_Collect::Instance().HasHolders()) << "the collect window hands it over";
  EXPECT_TRUE(Controller_Immortality::Instance()->IsImmortal());
}

// A bundle's booster icon opens the shop's explanation of that booster; its other icons take no tap.
TEST_F(ShopWindowTest, ABundlesBoosterIconExplainsItsBooster) {
  const Ref<ShopWindow> shop = Open(ShopTabs::BundlesTab);
  ASSERT_TRUE(shop);
  Ref<Button> cakes, spoons;
  for (const auto& item : Get("Bundles/List/Scroll/Content/Items/BundleCard")->GetComponentsInChildren<RewardItem>()) {
    // Looks at the whole chain of parents, since a reward item can be switched on inside a group
    // that is switched off.
    if (!item->GetObject().IsActiveInHierarchy()) continue;
    if (item->RewardName == "Cakes") cakes = item->Icon->GetComponent<Button>();
    if (item->RewardName == "Real") spoons = item->Icon->GetComponent<Button>();
  }
  ASSERT_TRUE(cakes && spoons) << "the lunch bundle's cakes and spoons";
  // Spoons have no explanation to open, so the icon's button is switched off and the tap passes it
  // by.
  EXPECT_FALSE(spoons->IsEnabled());
  // The tap names the button by its full path, as several icons on the card can share a short
  // name.
  RunScript("tap " + cakes->GetObject().Path() + "\nwait 0.5");
  EXPECT_TRUE(Get("Tooltip")->IsActiveSelf());
  EXPECT_TRUE(Get("Tooltip/Panel2/PackCakes")->IsActiveSelf());
  EXPECT_FALSE(Get("Tooltip/Panel2/PackFreeze")->IsActiveSelf());
  // A bundle's booster comes without a price of its own, so the panel offers Close where the
  // booster card's tooltip offers Buy.
  EXPECT_FALSE(Get("Tooltip/Panel2/Buy")->IsActiveSelf()) << "a bundle's booster is not sold alone";
  EXPECT_TRUE(Get("Tooltip/Panel2/Close")->IsActiveSelf());
  EXPECT_FALSE(Get("Bundles/List/Scroll/Content/Items/BundleCard/Preview")->IsActiveSelf()) << "it names no content";
}

/// One of the cakes' two packs is kept out of the shop.
class ShopBoosterPacksTest : public ShopWindowTest {
 protected:
  void SetUp() override {
    // The edit is made in the text of the config before the start. If the pack's line no longer
    // matches, the replace throws instead of leaving the pack on sale.
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    const std::string pack = R"(name="Cakes_15" count="15" allow_in_shop="true")";
    defs.replace(defs.find(pack), pack.size(), R"(name="Cakes_15" count="15" allow_in_shop="false")");
    AddFile("Configs/Configs/DefsConfig.xml", defs);
    ShopWindowTest::SetUp();
  }
};

TEST_F(ShopBoosterPacksTest, TheBoostersTabHasACardForEachPackThatTheShopMaySell) {
  ASSERT_TRUE(Open(ShopTabs::BoostersTab));
  std::vector<std::string> cakes;
  for (const auto& card : Get<Transform>("Boosters/List/Scroll/Content/Items")
                              ->GetObject()
                              .GetComponentsInChildren<Item_Shop_Window_Booster>()) {
    // Visible cards of the one booster whose packs were changed; cards of the other boosters do
    // not matter here.
    if (card->GetObject().IsActiveSelf() && card->Booster() == BoosterName::Cakes)
      cakes.push_back(card->GetPurchaseName());
  }
  EXPECT_EQ(cakes, std::vector<std::string>{"Cakes_5"});
}

/// A bundle that is both the best value and the most popular, and names no size.
class ShopBundleCardTest : public CookingTest {
 protected:
  // Stands on the bare cooking fixture with a purchase list of its own. Nothing is bought here, so
  // neither billing nor the store's sheet is set up.
  void SetUp() override {
    UsePurchases(R"(<root>
      <purchase name="both" product_id="bundle_2" price_tier="4.99" bundle_pack="true" is_best="true" is_popular="true">
        <reward real="40"/>
      </purchase>
    </root>)");
    StartCooking();
  }
};

TEST_F(ShopBundleCardTest, ABundleWithoutASizeIsMediumAndTheBestValueMarkOutranksTheMostPopular) {
  Starter_Common::AbstractInstance()->OpenShopWindow(ShopTabs::BundlesTab, true, "test");
  RunSeconds(1);
  Ref<Item_Shop_Window_Bundle> card;
  for (const auto& each : Get<Transform>("Bundles/List/Scroll/Content/Items")
                              ->GetObject()
                              .GetComponentsInChildren<Item_Shop_Window_Bundle>()) {
    if (each->GetObject().IsActiveSelf() && each->GetPurchaseName() == "both") card = each;
  }
  ASSERT_TRUE(card);
  const auto shown = [&card](const char* path) { return card->GetTransform().Find(path)->GetObject().IsActiveSelf(); };
  // The bundle carries both flags, yet just one mark may show, and the best value wins.
  EXPECT_TRUE(shown("Best"));
  EXPECT_FALSE(shown("Popular"));
  // The purchase names no size, so the card falls back to the medium picture; the lunch bundle of
  // the main fixture asks for it by name.
  EXPECT_TRUE(shown("Chefs/Medium"));
  EXPECT_FALSE(shown("Chefs/Small"));
}

// Three spoons leave the card 0.05 s apart and each is gone after its 0.9 s flight.
TEST_F(ShopWindowTest, TheFlyInSendsItsIconsOneAfterAnotherAndEachLandsInItsTime) {
  // The prefab of the flying icon is itself inactive, and the layer is the parent under which its
  // copies fly.
  const Ref<SceneObject> root = Spawn(R"(<Object>
      <Animation_Shop_Window_Currency_Item FXLayer="@Layer" FXPrefab="@Spark"/>
      <Object name="Layer"/><Object name="Spark" active="false"/><Object name="Start"/>
    </Object>)");
  auto& flyIn = *root->GetComponent<Animation_Shop_Window_Currency_Item>();
  flyIn.Show(root->GetTransform().Find("Start"), Animation_Shop_Window_Currency_Item::SpawnTypes::Spoon, 3, {}, {});
  // The first icon leaves within the first frame, the others about 0.05 and 0.10 seconds after it,
  // so all three are on their way by 0.12.
  RunFrames(1);
  EXPECT_EQ(flyIn.Flying(), 1);
  RunSeconds(0.12);
  EXPECT_EQ(flyIn.Flying(), 3);
  // About 0.9 seconds in, the first icon's flight is over, while the second lands near 0.95 and
  // the third near 1.0. The last wait goes past both.
  RunSeconds(0.78);
  EXPECT_EQ(flyIn.Flying(), 2) << "the first has landed";
  RunSeconds(0.2);
  EXPECT_EQ(flyIn.Flying(), 0);
}

// A second hide during the first one's flight is ignored, so the tooltip is gone when the first flight ends.
TEST_F(ShopWindowTest, ATooltipHiddenTwiceRunsOneHideAnimation) {
  const Ref<SceneObject> root = Spawn(R"(<Object>
      <Tooltip_Shop_Window BuyButton="@Buy:Button" Price="@Price:Text" BuyCount="@BuyCount:Text" HaveCount="@Have:Text"/>
      <Object name="Buy"><Button/></Object><Object name="Price"><Text/></Object>
      <Object name="BuyCount"><Text/></Object><Object name="Have"><Text/></Object>
    </Object>)");
  auto& tooltip = *root->GetComponent<Tooltip_Shop_Window>();
  // Shows the tooltip for one booster; the half second after it lets the showing finish, so that
  // the hide starts from a settled state.
  tooltip.Init(TooltipTypes::PackFreeze);
  RunSeconds(0.5);
  tooltip.Hide();
  RunSeconds(0.3);
  // The tooltip is still visible 0.3 seconds in, so one hide takes longer than that. A second one
  // started here would still be running 0.25 seconds later, when the tooltip has to be gone.
  tooltip.Hide();
  EXPECT_TRUE(root->IsActiveSelf()) << "still on its way out";
  RunSeconds(0.25);
  EXPECT_FALSE(root->IsActiveSelf());
}

// Once the shop has been opened, the map's shop icon shows a later gift without its glow.
TEST_F(ShopWindowTest, AfterTheShopHasOpenedTheIconsGiftNoLongerGlows) {
  const Ref<SceneObject> icon = SpawnShopIcon();
  const auto shown = [&icon](const char* name) { return icon->GetTransform().Find(name)->GetObject().IsActiveSelf(); };
  EventManager::Fire(DailyReward_HasAvailableReward{});
  EXPECT_TRUE(shown("GiftPanel"));
  EXPECT_TRUE(shown("Glow"));
  // A claimed gift clears the panel and the glow, so the second round starts from the same empty
  // icon as the first.
  EventManager::Fire(DailyReward_RewardApplied{});
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_FALSE(shown("Glow"));
  ASSERT_TRUE(Open(ShopTabs::SpoonsTab));
  // The same event as before; the one thing that changed in between is that the shop has been
  // opened.
  EventManager::Fire(DailyReward_HasAvailableReward{});
  EXPECT_TRUE(shown("GiftPanel"));
  EXPECT_FALSE(shown("Glow"));
}

// Each kind of icon, in its picture, lands at its own point of the layer, or at the layer without one; chest tickets
// fly one icon of each kind, in its kind's picture.
TEST_F(ShopWindowTest, TheFlyInLandsEachKindAtItsPointAndTicketsByKind) {
  using enum Animation_Shop_Window_Currency_Item::SpawnTypes;
  // Coins have a landing point and spoons have none. With the root at the origin and the layer at
  // 100, 50, coins should land near 400, -150 and spoons near 100, 50.
  const Ref<SceneObject> root = Spawn(R"(<Object>
      <Animation_Shop_Window_Currency_Item FXLayer="@Layer" FXPrefab="@Spark">
        <EndPoints><Item Type="Coins" Point="300 -200"/></EndPoints></Animation_Shop_Window_Currency_Item>
      <Object name="Layer" at="100 50"/><Object name="Spark" active="false"/><Object name="Start" at="-400 -600"/>
    </Object>)");
  auto& flyIn = *root->GetComponent<Animation_Shop_Window_Currency_Item>();
  const Ref<Transform> start = root->GetTransform().Find("Start");
  const Vector3 layer = root->GetTransform().Find("Layer")->Position();
  // Searches the layer for the icons in flight at the time of the call; an icon that has landed is
  // no longer among them.
  const auto flights = [&] {
    return root->GetTransform().Find("Layer")->GetObject().GetComponentsInChildren<Controller_Bezier>();
  };
  for (const auto& [type, landing] : {std::pair{Coins, Vector3{300, -200, 0}}, {Spoon, Vector3{}}}) {
    flyIn.Show(start, type, 1, {}, {});
    RunFrames(1);
    ASSERT_EQ(flights().size(), 1u) << EnumName(type);
    const Vector3 end = flights()[0]->EndPnt;
    // The end point may lie up to 25 units off on either axis and still count as the right one.
    // The distance between the two kinds' points is far larger, so they cannot be confused.
    EXPECT_LE(std::abs(end.x - (layer.x + landing.x)), 25) << EnumName(type);
    EXPECT_LE(std::abs(end.y - (layer.y + landing.y)), 25) << EnumName(type);
    const Sprite picture = flights()[0]->GetObject().GetComponent<Image>()->GetSprite();
    EXPECT_TRUE(picture) << EnumName(type);
    if (type == Coins) EXPECT_EQ(picture, RewardIcons::Gold("")) << "the town's coin";
    // Longer than a flight of 0.9 seconds, so the layer is empty again and the first flight found
    // in the next round is the new one.
    RunSeconds(1);
  }

  // The amount of seven does not set the number of icons here: two kinds of ticket are named, so
  // two icons fly.
  flyIn.Show(start, ChestTickets, 7, {"Bronze", "Golden"}, {});
  // Long enough for both to have left, 0.05 seconds apart, and too short for the first to land.
  RunSeconds(0.2);
  std::vector<Sprite> pictures;
  for (const auto& flight : flights()) pictures.push_back(flight->GetObject().GetComponent<Image>()->GetSprite());
  const auto& sprites = *Controller_Sprite_Setup::Instance();
  // The order of the pictures follows the order of the kinds in the call, bronze before golden.
  EXPECT_EQ(pictures, (std::vector{sprites.GetRewardIcon("TicketBronze"), sprites.GetRewardIcon("TicketGolden")}));

  const Ref<SceneObject> bare = Spawn(R"(<Object><Animation_Shop_Window_Currency_Item/></Object>)");
  // Drops earlier errors, so that the check after the call sees those of the component without a
  // layer and no others.
  TakeErrors();
  bare->GetComponent<Animation_Shop_Window_Currency_Item>()->Show(start, Spoon, 1, {}, {});
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"UI: Wrong Decsriptions!"}) << "a fly-in without its layer";
}

// The booster tooltip offers the card's pack with the stock, and a purchase made from it shows the new stock in the
// same frame.
TEST_F(ShopWindowTest, TheBoosterTooltipSellsThePackAndShowsTheNewStockAtOnce) {
  // Enough spoons for the pack, since a short balance would open the spoons window and not sell
  // it.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(500), "test");
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  const Ref<Item_Shop_Window_Booster> card =
      static_cast<Boosters_Shop_Window_Tab*>(shop->GetTab(ShopTabs::BoostersTab))->GetItem_Booster(BoosterName::Freeze);
  ASSERT_TRUE(card);
  card->ClickBoosterIcon();
  RunFrames(1);
  // Looks the part up again on each call, by its name below the tooltip's panel.
  const auto shown = [](const char* name) { return Get("Tooltip/Panel2/" + std::string(name))->IsActiveSelf(); };
  ASSERT_TRUE(Get("Tooltip")->IsActiveSelf());
  EXPECT_TRUE(shown("PackFreeze"));
  EXPECT_TRUE(shown("Buy"));
  // Buy and Close take each other's place: a booster opened from its own card can be bought, so
  // Close is hidden.
  EXPECT_FALSE(shown("Close"));
  // The pack is looked up by the card's name, so the expected count follows the config and is not
  // written here.
  const BoosterPackInfo& pack = *Controller_Boosters::FindBoosterPackInfo(BoosterName::Freeze, card->GetPurchaseName());
  const auto text = [](const char* name) { return Get<Text>("Tooltip/Panel2/" + std::string(name))->GetText(); };
  EXPECT_EQ(text("BuyCount"), Controller_Locale::TransFormat("MapUI.ShopWindow.BuyText", pack.Count));
  const int before = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze);
  EXPECT_EQ(text("HaveCount"), Controller_Locale::TransFormat("MapUI.ShopWindow.YouHave", before));
  // Clicks the button directly and runs a single frame, so the sale and the new text both have to
  // be done by then.
  Get<Button>("Tooltip/Panel2/Buy")->Click();
  RunFrames(1);
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Freeze), before + pack.Count);
  EXPECT_EQ(text("HaveCount"), Controller_Locale::TransFormat("MapUI.ShopWindow.YouHave", before + pack.Count));
}

// A daily gift on the map's shop icon hands over from its panel to nothing after two seconds, there being no calendar
// gift to show small.
TEST_F(ShopWindowTest, TheIconsDailyGiftLeavesItsPanelAfterTwoSeconds) {
  const Ref<SceneObject> icon = SpawnShopIcon();
  const auto shown = [&icon](const char* name) { return icon->GetTransform().Find(name)->GetObject().IsActiveSelf(); };
  EventManager::Fire(DailyReward_HasAvailableReward{});
  // The waits of 1.9 and 0.2 seconds end on either side of the two-second mark. A calendar's gift
  // keeps its panel for fifteen.
  RunSeconds(1.9);
  EXPECT_TRUE(shown("GiftPanel"));
  RunSeconds(0.2);
  EXPECT_FALSE(shown("GiftPanel"));
  EXPECT_FALSE(shown("GiftSmall"));
}

// A tab shown again starts at its top, however far it was scrolled before.
TEST_F(ShopWindowTest, ATabShownAgainStartsAtItsTop) {
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  ScrollView& scroll = *shop->GetTab(ShopTabs::BoostersTab)->Scroll();
  // A list that fits its view has nowhere to scroll to, and the test would pass without showing
  // anything.
  ASSERT_GT(scroll.Content().LocalRect().height, scroll.GetTransform().LocalRect().height) << "the list must scroll";
  // Zero is the bottom of the list and one the top, so the list is moved as far from its start as
  // it goes.
  scroll.SetVerticalPosition(0);
  RunScript("tap TabBar/Spoons\nwait 0.5\ntap TabBar/Boosters\nwait 0.5");
  EXPECT_FLOAT_EQ(scroll.VerticalPosition(), 1);
}

// While the shop's lesson of the no-burn booster runs, its boosters tab shows that booster's card.
TEST_F(ShopWindowTest, TheShopLessonShowsItsBoostersCard) {
  // The lesson is started before the shop opens, so the tab already knows on opening which card to
  // bring into view.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Shop_NotOvercook");
  ASSERT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "Shop_NotOvercook");
  const Ref<ShopWindow> shop = Open(ShopTabs::BoostersTab);
  ASSERT_TRUE(shop);
  const Ref<Item_Shop_Window_Booster> card = static_cast<Boosters_Shop_Window_Tab*>(shop->GetTab(ShopTabs::BoostersTab))
                                                 ->GetItem_Booster(BoosterName::NotOvercook);
  ASSERT_TRUE(card);
  const Rect view = shop->GetTab(ShopTabs::BoostersTab)->Scroll()->GetTransform().WorldRect();
  // The card's centre has to lie inside the scroll view; its edges may still be cut off.
  EXPECT_TRUE(view.Contains(card->GetTransform().WorldRect().Center()));
}

// Leaving the shop reports the page of the tab it showed; the free tab has no page.
TEST_F(ShopWindowTest, LeavingTheShopReportsTheVisitOfTheTabItShowed) {
  // Lists the names of the page visits recorded so far, picked out by their common beginning,
  // oldest first.
  const auto visits = [] {
    std::vector<std::string> told;
    for (const auto& event : Controller_Statistics::Instance()->RecentEvents()) {
      if (event.Name.starts_with("visit_")) told.push_back(event.Name);
    }
    return told;
  };
  for (const auto& [tab, page] : {std::pair{ShopTabs::SpoonsTab, "visit_bank_page"},
                                  {ShopTabs::BoostersTab, "visit_shop_page"},
                                  {ShopTabs::BundlesTab, "visit_bundles_page"},
                                  {ShopTabs::FreeTab, ""}}) {
    // Visits of earlier rounds stay in the list, so the length is noted and just the part added by
    // this round is compared.
    const size_t before = visits().size();
    ASSERT_TRUE(Open(tab));
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunSeconds(1);
    const std::vector<std::string> told = visits();
    // Compares the whole new part, so a page told twice, or a page told for the free tab, fails as
    // well as a missing one.
    EXPECT_EQ(std::vector<std::string>(told.begin() + static_cast<long>(before), told.end()),
              *page ? std::vector<std::string>{page} : std::vector<std::string>{})
        << EnumName(tab);
  }
}

/// A lesson that waits for the shop to appear, to have appeared, and for its boosters tab to be tapped.
class ShopLessonTest : public ShopWindowTest {
 protected:
  void SetUp() override {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    // The new lesson goes in front of an existing one, which gives the place inside the list. The
    // raw string has its own delimiter because the region ends with a bracket and a quote.
    defs.insert(defs.find("<tutorial name=\"Shop_NotOvercook\""), R"xml(<tutorial name="ShopTabs" region="(NewYork,0)">
      <step event="show_window" param="shop_window"/><step event="show_window_complete" param="shop_window"/>
      <step event="select_shop_tab" param="BoostersTab"/></tutorial>)xml");
    AddFile("Configs/Configs/DefsConfig.xml", defs);
    ShopWindowTest::SetUp();
  }
};

TEST_F(ShopLessonTest, TheShopTellsTheLessonsWhenItShowsAndWhichTabIsTapped) {
  auto& tutorial = *Controller_Tutorial::Instance();
  tutorial.ForceBeginTutorialForDebug("ShopTabs");
  ASSERT_EQ(tutorial.CurTutorialName(), "ShopTabs");
  ASSERT_TRUE(Open(ShopTabs::BoostersTab));
  // The index counts from zero: the two window steps, 0 and 1, were passed while the shop opened,
  // and step 2 waits for the tap.
  EXPECT_EQ(tutorial.CurStepIndex(), 2) << "opening on a tab is no tap";
  // The shop opened on the boosters tab, whose button takes no tap while it is shown, so another
  // tab has to come first. It also shows that a tap on the wrong tab does not move the lesson on.
  RunScript("tap TabBar/Bundles\nwait 0.5");
  EXPECT_EQ(tutorial.CurStepIndex(), 2);
  RunScript("tap TabBar/Boosters\nwait 0.5");
  EXPECT_TRUE(tutorial.IsTutorialFinished("ShopTabs"));
}

/// The shop whose bundles tab keeps 100 points above its cards while no special bundle stands there, and 40 while one
/// does; a custom bundle sale and a sale of `Special`, at `Discount` percent, run while `Running` is set.
class ShopSaleCardsTest : public ShopWindowTest {
 protected:
  // Edits the shop's layout before the game starts, then plugs the sales once it runs. The statics
  // are set for each test, since they keep the values the last one left.
  void SetUp() override {
    const std::string path = "cooking/windows/common/ShopWindow.xml";
    std::string shop = ContentFiles::Read(path);
    const size_t tab = shop.find(R"(<Bundles_Shop_Window_Tab TabType="BundlesTab" WindowTopPadding="0")");
    // Starts looking at the bundles tab's element, so an equal attribute of an earlier tab is left
    // alone. The 20 is the length of the attribute with its value.
    shop.replace(shop.find(R"(WindowTopPadding="0")", tab), 20, R"(WindowTopPadding="100")");
    const std::string column = R"(<Object name="Super" size="900 0">
            <VerticalLayout Spacing="24"/>)";
    // Again from the bundles tab on, as other tabs have a column of the same name. The first edit
    // lies behind that position, so the position is still right. The text includes its line break
    // and indent and has to match the file exactly.
    shop.replace(shop.find(column, tab), column.size(), R"(<Object name="Super" size="900 0">
            <VerticalLayout Spacing="24" Padding="0 40 0 0"/>)");
    AddFile(path, shop);
    ShopWindowTest::SetUp();
    Running = true;
    Discount = 40;
    Special = "feast";
    ShopSale::Plug(
        {.AvailableBundleSales =
             [] { return Running ? std::vector<std::string>{"autumn", "feast_sale"} : std::vector<std::string>{}; },
         .BundleSaleOf =
             [](std::string_view name) {
               // Asked for a sale after the sales have ended, the hook gives an empty one, in step
               // with the empty list of names above.
               if (!Running) return ShopSale::BundleSale{};
               if (name == "autumn") return ShopSale::BundleSale{"autumn", "custom", "", 30};
               if (name == "feast_sale") return ShopSale::BundleSale{"feast_sale", Special, "", Discount};
               return ShopSale::BundleSale{};
             }});
  }

  // Static because the plugged hooks capture nothing. Tests change these while the shop is closed,
  // and the next opening picks them up.
  static inline bool Running = false;
  static inline int Discount = 40;
  static inline std::string Special = "feast";
  // Looked up on each call and not kept, since the tests close the shop and open it again.
  static Transform& Column() { return *Get<Transform>("Bundles/List/Scroll/Content/Super"); }
  static float ColumnPadding() { return Column().GetObject().GetComponent<LayoutGroup>()->Padding.Top; }
};

// On the bundles tab the custom sale stands above the special one, and the column keeps its own padding only while a
// special bundle stands in it.
TEST_F(ShopSaleCardsTest, TheBundlesTabsSaleCardsStandInTheirOrderUnderTheirPadding) {
  ASSERT_TRUE(Open(ShopTabs::BundlesTab));
  // The size is required before the children are taken by index; the custom card has to be the
  // first and the special one the second.
  ASSERT_EQ(Column().ChildCount(), 2);
  EXPECT_TRUE(Column().GetChild(0)->GetObject().GetComponent<Bundle_Shop_Window_Custom>());
  EXPECT_TRUE(Column().GetChild(1)->GetObject().GetComponent<Bundle_Shop_Window_Special>());
  EXPECT_EQ(ColumnPadding(), 40);

  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  // Ended between two visits, so the second opening builds the tab with no sale at all.
  Running = false;
  ASSERT_TRUE(Open(ShopTabs::BundlesTab));
  EXPECT_EQ(Column().ChildCount(), 0);
  // With no special bundle the top padding is the 100 that the fixture gave the tab; with one it
  // was the column's own 40.
  EXPECT_EQ(ColumnPadding(), 100);
}

// The special card shows its sale's discount on a badge, the store's price, and its own sale's countdown; a sale
// without a discount shows no badge.
TEST_F(ShopSaleCardsTest, TheSpecialCardShowsItsDiscountPriceAndCountdown) {
  // The second round, without a discount, checks the missing badge; price and countdown are
  // checked in the first one.
  for (const int discount : {40, 0}) {
    // Set before the shop opens, since the card is built from the sale at that time.
    Discount = discount;
    ASSERT_TRUE(Open(ShopTabs::BundlesTab));
    const Ref<Bundle_Shop_Window_Special> card =
        Column().GetChild(1)->GetObject().GetComponent<Bundle_Shop_Window_Special>();
    ASSERT_TRUE(card);
    const Transform& view = card->GetTransform();
    EXPECT_EQ(view.Find("Discount")->GetObject().IsActiveSelf(), discount > 0) << discount;
    if (discount > 0) {
      EXPECT_EQ(view.Find("Discount/Label")->GetComponent<Text>()->GetText(),
                Controller_Locale::TransFormat("MapUI.ShopWindow.SpecialBundleExtra", discount));
      const auto& purchases = *Controller_Purchases::Instance();
      // The price on the button is the store's text for the product, not the tier from the
      // purchase list.
      EXPECT_EQ(view.Find("Buy/Label")->GetComponent<Text>()->GetText(),
                purchases.GetProductById(purchases.GetPurchaseByName("feast", true)->ProductId).PriceText);
      // The autumn sale runs on the same tab, in the card above, so its timer events must leave
      // this label as it is.
      ExpectSaleCountdownRepaintsOnItsOwnNewMinute(*view.Find("Timer/Label")->GetComponent<Text>(), "feast_sale",
                                                   "autumn");
    }
    Manager_Window::Instance().CurrentWindow()->Hide();
    RunSeconds(1);
  }
}

// A special bundle that brings a content pack previews it, and the preview offers the bundle; one without a pack
// shows no preview button.
TEST_F(ShopSaleCardsTest, ASpecialBundleWithAContentPackPreviewsItAndOffersItThere) {
  // The pack's own preview offers no purchase; the card's does.
  const std::string holder = "cooking/content_packs/winter_lights/Holder_Content_Preview_Window.xml";
  // Switches the confirm button off in the pack's own holder. If the button is on in the end, it
  // was the shop's card that asked for it.
  std::string packPreview = ContentFiles::Read(holder);
  const std::string own = R"(<Holder_Content_Preview_Window Holder_Booster="@Boosters"/>)";
  packPreview.replace(packPreview.find(own), own.size(),
                      R"(<Holder_Content_Preview_Window Holder_Booster="@Boosters" ShowConfirmButton="false"/>)");
  AddFile(holder, packPreview);
  ASSERT_TRUE(Open(ShopTabs::BundlesTab));
  // The feast bundle gives spoons and names no content, so there is nothing to preview.
  EXPECT_FALSE(Column().GetChild(1)->Find("Preview")->GetObject().IsActiveSelf());
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  // The garden bundle's reward names a content pack. The change is made while the shop is closed
  // and is read on the next opening.
  Special = "garden";
  ASSERT_TRUE(Open(ShopTabs::BundlesTab));
  const Ref<Transform> preview = Column().GetChild(1)->Find("Preview");
  ASSERT_TRUE(preview->GetObject().IsActiveSelf());
  preview->GetObject().GetComponent<Button>()->Click();
  RunSeconds(1);
  const auto window = Manager_Window::Instance().FindActiveWindow(WindowType::CustomWindow_Content_Preview);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->GetComponent<Window_Content_Preview>()->ShowConfirmButton);
  // The preview stands in front, so the shop is no longer the window on top.
  EXPECT_FALSE(IsShopShown());
}

// The price before the discount is the sale price divided by the share still paid, rounded to two
// places: 2.99 at 30 percent is 2.99 / 0.7 = 4.271, so 4.27. The 4.99 given as a float is slightly
// off and has to round to the same 9.98. Discounts of 0, 100 and below zero give no price; 100
// would divide by zero.
TEST(ShopSale, TheOriginalPriceIsTheSalePriceBeforeItsDiscount) {
  const struct {
    double sale;
    int discount;
    std::optional<double> original;
  } cases[] = {{4.99, 50, 9.98}, {4.99f, 50, 9.98}, {2.99, 30, 4.27}, {7.50, 25, 10.0},
               {2.0, 80, 10.0},  {4.99, 0, {}},     {4.99, 100, {}},  {4.99, -10, {}}};
  for (const auto& c : cases) {
    const auto original = ShopSale::OriginalPrice(c.sale, c.discount);
    // Whether there is a price is compared first and ends the test on a mismatch, so the line
    // below does not read an empty expected value.
    ASSERT_EQ(original.has_value(), c.original.has_value()) << c.discount;
    if (original) EXPECT_NEAR(*original, *c.original, 1e-9) << c.discount;
  }
}

}  // namespace
