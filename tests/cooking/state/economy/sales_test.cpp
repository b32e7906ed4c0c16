#include <gtest/gtest.h>

#include <algorithm>

#include "base/ordered_map.h"
#include "base/strings.h"

#include "cooking/state/config/purchases_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/content_files.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "support/cooking_test.h"
#include "utils/lobby/term_format.h"
#include "views/view_db.h"

namespace {

constexpr const char* Purchases = R"(<root>
  <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true"><reward real="5"/></purchase>
  <purchase name="p5_sale" product_id="spoons_5_sale" price_tier="0.99" spoons_pack="true" hidden="true"><reward real="8"/></purchase>
  <purchase name="p20" product_id="spoons_20" price_tier="2.99" spoons_pack="true"><reward real="20"/></purchase>
  <purchase name="p20_sale" product_id="spoons_20_sale" price_tier="2.99" spoons_pack="true" hidden="true"><reward real="25"/></purchase>
  <purchase name="big" product_id="bundle_big" price_tier="9.99" bundle_pack="true"><reward real="90"/></purchase>
  <purchase name="small" product_id="bundle_small" price_tier="1.99" bundle_pack="true"><reward real="15"/></purchase>
</root>)";

/// The clock starts on 2027-01-04 10:00, within the first sale. The second follows it, but sells nothing.
constexpr const char* Sales = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <sales>
    <sale start="2027-01-04 06-00" duration="24">
      <items><item name="p5" enabled="true" discount_size="50" item_count="10"/><item name="p20" discount_size="20"/></items>
    </sale>
    <sale start="2027-01-05 12-00" duration="48"><items><item name="p20" enabled="false" discount_size="10"/></items></sale>
  </sales>
  <bundle_sales>
    <bundle_sale cfg_ver="2" name="gone" purchase="small" start="2027-01-01 00-00" duration="24" scroll_type="2"><user_segment not_paying="true"/></bundle_sale>
    <bundle_sale cfg_ver="2" name="once" purchase="small" start="2027-01-04 00-00" duration="72" buy_count="1" scroll_type="2">
      <user_segment not_paying="true"/>
    </bundle_sale>
    <bundle_sale cfg_ver="2" name="blocked" purchase="big" start="2027-01-04 00-00" duration="72" scroll_type="2">
      <user_segment not_paying="true" fav_others="true"><block_purchase name="once"/></user_segment>
    </bundle_sale>
    <bundle_sale cfg_ver="2" name="later" purchase="big" start="2027-01-06 00-00" duration="24" scroll_type="1"><user_segment not_paying="true"/></bundle_sale>
  </bundle_sales>
</root>)xml";

class SalesTest : public CookingTest {
 protected:
  void Start(const char* sales = Sales) {
    UseSales(Purchases, sales);
    StartCooking();
    BillingController::Instance()->Initialize();
    StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  }
  static Controller_Sale& Sale() { return *Controller_Sale::Instance(); }
  static void Buy(const char* name) {
    auto& purchases = *Controller_Purchases::Instance();
    purchases.StartPurchase(purchases.GetPurchaseByName(name, true)->ProductId);
    RunFrames(3);
  }
};

/// The spoons window during the first sale: its sale packs and their share, an hour and a half of lives with the
/// smaller sale pack, and, when `saleReplace` is off, the packs' own headers kept beside the sale's.
class BuySpoonsOnSaleTest : public SalesTest {
 protected:
  void Open(bool saleReplace) {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    XmlNode purchase =
        defs.Root().SelectFirstNode("common").SelectFirstNode("immortality_triggers").AddChild("purchase");
    purchase.AddAttrValue("name", "p5_sale");
    purchase.AddAttrValue("value", 90);
    SetDefs(defs.Root().OuterXml());
    if (!saleReplace) {
      constexpr const char* Window = "cooking/windows/startup/Window_Buy_Spoons.xml";
      AddFile(Window, Strings::Replace(ContentFiles::Read(Window), "<Window_Buy_Spoons ",
                                       R"(<Window_Buy_Spoons SaleReplace="false" )"));
    }
    Start(Sales);
    ASSERT_TRUE(Sale().IsSaleActive());
    Controller_Statistics::Instance()->ReplacePlacementNextTime("context_iap_spoons", "seen");
    Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
        [](Window_Buy_Spoons& window) { window.Setup(0, false, "boosters"); });
    RunFrames(30);
  }
  static bool Shown(const std::string& path) { return Get("Content/" + path)->IsActiveSelf(); }
  static std::string Label(const std::string& path) { return Get<Text>("Content/" + path)->GetText(); }
};

// While the sale runs each pack is sold as its sale pack, whose header gives the sale's extra share in place of the
// pack's own; the smaller pack's lives show as a duration.
TEST_F(BuySpoonsOnSaleTest, EachPackIsSoldAsItsSalePackUnderTheSalesShare) {
  Open(true);
  EXPECT_EQ(Label("Left/Amount"), "x10") << "the sale's item count";
  EXPECT_FALSE(Shown("Left/Header"));
  EXPECT_TRUE(Shown("Left/Sale"));
  EXPECT_EQ(Label("Left/Sale/Label"), "+50%");
  // The bigger pack's sale item is switched off: it is sold as itself, with no share to boast of.
  EXPECT_FALSE(Shown("Right/Sale"));
  EXPECT_EQ(Label("Right/Sale/Label"), "");
  EXPECT_EQ(Label("Right/Amount"), "x20");
  EXPECT_TRUE(Shown("Left/Immortality"));
  EXPECT_EQ(Label("Left/Immortality/Count"), Controller_Locale::FormatTimeMinutes(90));
  EXPECT_FALSE(Shown("Right/Immortality"));

  // Opening it told the placement and the shortfall's context, with the pack offered first.
  auto& statistics = *Controller_Statistics::Instance();
  EXPECT_EQ(statistics.TryReplacePlacement("context_iap_spoons"), "context_iap_spoons") << "the replacement was used";
  const auto& events = statistics.RecentEvents();
  EXPECT_TRUE(std::ranges::any_of(events, [](const Controller_Statistics::EmittedEvent& e) {
    return e.Name == "not_enough_spoons" && e.Details2 == "p5_sale" && e.Details3 == "boosters";
  }));

  // A card's price is written again when the store tells it, and only for its own product.
  const ProductId left = Controller_Purchases::Instance()->GetPurchaseByName("p5_sale", true)->ProductId;
  Get<Text>("Content/Left/Buy/Label")->SetText("stale");
  Get<Text>("Content/Right/Buy/Label")->SetText("stale");
  EventManager::Fire(Purchase_InfoChange{left});
  EXPECT_EQ(Label("Left/Buy/Label"), Controller_Purchases::Instance()->GetProductById(left).PriceText);
  EXPECT_EQ(Label("Right/Buy/Label"), "stale");
  TakeErrors();
}

class BuySpoonsOnSaleKeepingHeadersTest : public BuySpoonsOnSaleTest {};

// A window that keeps the packs' headers shows the smaller pack's beside the sale's.
TEST_F(BuySpoonsOnSaleKeepingHeadersTest, ThePacksOwnHeadersStayBesideTheSales) {
  Open(false);
  EXPECT_TRUE(Shown("Left/Header"));
  EXPECT_TRUE(Shown("Left/Sale"));
  EXPECT_FALSE(Shown("Right/Sale"));
  TakeErrors();
}

TEST_F(SalesTest, TheFirstSaleWithEnabledItemsRunsUntilItsEnd) {
  int starts = 0, ends = 0;
  const ListenerToken start = EventManager::Subscribe<Sale_Start>(this, [&](const Sale_Start&) { ++starts; });
  const ListenerToken end = EventManager::Subscribe<Sale_End>(this, [&](const Sale_End&) { ++ends; });
  Start();
  RunFrames(2);
  ASSERT_TRUE(Sale().IsSaleActive());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Sale().EnabledSaleItemsCount(), 1);
  EXPECT_TRUE(Sale().IsOnSale("p5"));
  EXPECT_FALSE(Sale().IsOnSale("p20"));  // listed, but not enabled
  ASSERT_NE(Sale().GetSaleItemInfoByName("p20"), nullptr);
  ASSERT_NE(Sale().TryGetSalePurchase("p5"), nullptr);
  EXPECT_EQ(Sale().TryGetSalePurchase("p5")->Name, "p5_sale");
  EXPECT_EQ(Sale().TryGetSalePurchase("p20"), nullptr);
  // The sale's own count stands for the hidden purchase's reward while it runs.
  EXPECT_EQ(Sale().TryGetSalePurchase("p5")->Count(), 10);
  PurchasesConfig::PurchaseInfo listed = *Sale().TryGetSalePurchase("p5");
  listed.IsHidden = false;
  EXPECT_EQ(listed.Count(), 8) << "a purchase the shop lists speaks for itself, whatever its name";
  // An item that gives no count of its own leaves the hidden purchase's reward to speak.
  EXPECT_EQ(Controller_Purchases::Instance()->GetPurchaseByName("p20_sale", false)->Count(), 25);
  EXPECT_EQ(Sale().SaleEndTime(), DateTime(2027, 1, 5, 6));

  Skip(TimeSpan::FromHours(21));
  RunFrames(2);
  EXPECT_FALSE(Sale().IsSaleActive());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Sale().IsOnSale("p5"));
  EXPECT_EQ(Sale().TryGetSalePurchase("p5"), nullptr);
  EXPECT_EQ(Controller_Purchases::Instance()->GetPurchaseByName("p5_sale", true)->Count(), 8);
  // The last sale still answers by its sale purchase's name.
  EXPECT_NE(Sale().GetSaleItemInfoBySalePurchaseName("p5_sale"), nullptr);

  // The next sale sells nothing, so it never starts.
  Skip(TimeSpan::FromHours(6));
  RunFrames(2);
  EXPECT_FALSE(Sale().IsSaleActive());
  EXPECT_EQ(starts, 1);
  EventManager::Unsubscribe<Sale_Start>(start);
  EventManager::Unsubscribe<Sale_End>(end);
}

TEST_F(SalesTest, NothingRunsBelowTheUnlockLevel) {
  std::string locked = Sales;
  locked.replace(locked.find("(NewYork,0,0)"), 13, "(NewYork,0,9)");
  Start(locked.c_str());
  RunFrames(2);
  EXPECT_FALSE(Sale().IsSaleActive());
  EXPECT_TRUE(Sale().GetAvailableBundleSales().empty());
  EXPECT_TRUE(Sale().SaleBundles().empty());
}

// A configuration that cannot be read is told, and leaves no sale of either kind.
TEST_F(SalesTest, AnUnreadableConfigIsToldAndSellsNothing) {
  Start("<root");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(
      errors, [](const std::string& e) { return e.find("Loading embedded config fail!") != std::string::npos; }));
  EXPECT_FALSE(Sale().IsSalesAvailable());
  EXPECT_FALSE(Sale().IsSaleActive());
  EXPECT_FALSE(Sale().IsOnSale("p5"));
  EXPECT_TRUE(Sale().GetAvailableBundleSales().empty());
  EXPECT_EQ(Sale().UnlockLevelId(), LevelId::Empty());
}

TEST_F(SalesTest, BundleSalesFollowTheirWindowsLimitsAndBlocks) {
  Start();
  RunFrames(2);
  // "gone" ended before it was seen; "later" has not begun.
  EXPECT_EQ(Sale().GetAvailableBundleSales(), (std::vector<std::string>{"once", "blocked"}));
  EXPECT_TRUE(Sale().SaleBundles().At("gone").Finished);
  EXPECT_FALSE(Sale().SaleBundles().At("gone").Started);
  EXPECT_FALSE(Sale().SaleBundles().Contains("later") && Sale().SaleBundles().At("later").Started);
  ASSERT_NE(Sale().GetTopPriceBundleByScrollType(ScrollType::Super), nullptr);
  EXPECT_EQ(Sale().GetTopPriceBundleByScrollType(ScrollType::Super)->Name, "blocked");
  EXPECT_EQ(Sale().GetCustomBundleInfo("small")->Name, "once");

  // One purchase reaches the limit of "once", and having bought it hides "blocked".
  Buy("small");
  EXPECT_EQ(Sale().SaleBundles().At("once").BuyCount, 1);
  EXPECT_TRUE(Sale().GetAvailableBundleSales().empty());
  ASSERT_NE(Sale().GetCustomBundleInfo("small"), nullptr) << "the running bundle of a purchase, whoever may see it";
  EXPECT_EQ(Sale().GetCustomBundleInfo("small")->Name, "once");
  // Bought again outside the bundle, which is hidden now: it counts no more.
  Buy("small");
  EXPECT_EQ(Sale().SaleBundles().At("once").BuyCount, 1);
  EXPECT_EQ(Sale().SaleBundles().At("blocked").BuyCount, 0);

  // Saved and found again after a restart; "later" starts on its day, and ends after it.
  RestartCooking(TimeSpan::FromDays(2));
  RunFrames(2);
  EXPECT_EQ(Sale().SaleBundles().At("once").BuyCount, 1);
  EXPECT_TRUE(Sale().SaleBundles().At("later").Started);
  EXPECT_EQ(Sale().GetActivelySubjectBundle().size(), 0u);  // a payer now, and "later" is for those who never paid
  Skip(TimeSpan::FromDays(1));
  RunFrames(2);
  EXPECT_TRUE(Sale().SaleBundles().At("later").Finished);
}

// A payer is judged by the favourite purchase: a bundle aimed at its price, or one for those whom no running bundle
// aims at.
TEST_F(SalesTest, APayerSeesTheBundlesAimedAtTheFavouritesPriceOrAtThoseNoneAimsAt) {
  Start(R"xml(<root cfg_ver="1">
    <common unlock_level="(NewYork,0,0)"/><sales/>
    <bundle_sales>
      <bundle_sale cfg_ver="2" name="dear" purchase="big" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment cfg_ver="2"><price_range condition="GreaterEquals" value="5"/></user_segment></bundle_sale>
      <bundle_sale cfg_ver="2" name="others" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment cfg_ver="2" fav_others="true"><price_range condition="GreaterEquals" value="100"/></user_segment></bundle_sale>
      <bundle_sale cfg_ver="2" name="newcomers" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"/></bundle_sale>
      <bundle_sale cfg_ver="2" name="payers" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment/></bundle_sale>
    </bundle_sales></root>)xml");
  RunFrames(2);
  EXPECT_EQ(Sale().GetAvailableBundleSales(), std::vector<std::string>{"newcomers"});
  Buy("p5");
  EXPECT_EQ(Sale().GetAvailableBundleSales(), (std::vector<std::string>{"others", "payers"}))
      << "no bundle aims at 0.99, and one without price ranges is for every payer";
  Buy("big");
  Buy("big");
  EXPECT_EQ(Sale().GetAvailableBundleSales(), (std::vector<std::string>{"dear", "payers"}))
      << "a running bundle aims at 9.99";
}

TEST_F(SalesTest, ABundleSaleSaysOnceWhenItStartsAndEndsAndTicksEveryFrameBetween) {
  OrderedMap<std::string, std::pair<int, int>> heard;  // by bundle: state changes, ticks
  const ListenerToken state = EventManager::Subscribe<SaleBundle_StateChanged>(
      this, [&](const SaleBundle_StateChanged& e) { ++heard[e.Name].first; });
  const ListenerToken tick = EventManager::Subscribe<SaleBundle_TimerChanged>(
      this, [&](const SaleBundle_TimerChanged& e) { ++heard[e.Name].second; });
  const auto take = [&](const char* name) { return std::exchange(heard[name], {}); };
  Start();
  RunFrames(1);
  EXPECT_EQ(take("gone"), std::make_pair(1, 0)) << "over before it was seen: finished at once, never ticking";
  EXPECT_EQ(take("once").first, 1);
  EXPECT_EQ(take("blocked").first, 1);
  RunFrames(10);
  EXPECT_EQ(take("gone"), std::make_pair(0, 0));
  EXPECT_EQ(take("once"), std::make_pair(0, 10));
  EXPECT_EQ(take("later"), std::make_pair(0, 0));
  take("blocked");

  Skip(TimeSpan::FromDays(2));  // "later" opens
  RunFrames(1);
  EXPECT_EQ(take("later").first, 1);
  RunFrames(5);
  EXPECT_EQ(take("later"), std::make_pair(0, 5));
  for (const char* name : {"once", "blocked"}) EXPECT_EQ(take(name), std::make_pair(0, 6)) << name;
  Skip(TimeSpan::FromDays(1));  // every window has closed
  RunFrames(1);
  for (const char* name : {"once", "blocked", "later"}) EXPECT_EQ(take(name), std::make_pair(1, 0)) << name;
  RunFrames(5);
  for (const char* name : {"gone", "once", "blocked", "later"}) EXPECT_EQ(take(name), std::make_pair(0, 0)) << name;
  EventManager::Unsubscribe<SaleBundle_StateChanged>(state);
  EventManager::Unsubscribe<SaleBundle_TimerChanged>(tick);
}

}  // namespace

namespace {

TEST_F(SalesTest, OfTwoBundlesAtTheSamePriceTheEarlierIsTheTopOne) {
  std::string twins = Sales;
  const std::string later = R"(<bundle_sale cfg_ver="2" name="later")";
  twins.insert(twins.find(later), R"(<bundle_sale cfg_ver="2" name="twin" purchase="big" start="2027-01-04 00-00" )"
                                  R"(duration="72" scroll_type="2"><user_segment not_paying="true"/></bundle_sale>)");
  Start(twins.c_str());
  RunFrames(2);
  EXPECT_EQ(Sale().GetAvailableBundleSales(), (std::vector<std::string>{"once", "blocked", "twin"}));
  ASSERT_NE(Sale().GetTopPriceBundleByScrollType(ScrollType::Super), nullptr);
  EXPECT_EQ(Sale().GetTopPriceBundleByScrollType(ScrollType::Super)->Name, "blocked");
  EXPECT_EQ(Sale().GetTopPriceBundleByScrollType(ScrollType::Vanity), nullptr);  // "later" has not begun
}

}  // namespace

namespace {

// A purchase counts for each bundle that sells it and is shown as it is counted, in the bundles' order: one that
// blocks on a bundle counted just before is hidden by then, and keeps its count.
TEST_F(SalesTest, APurchaseCountsForTheBundlesStillShownAsItIsCounted) {
  Start(R"xml(<root cfg_ver="1">
    <common unlock_level="(NewYork,0,0)"/><sales/>
    <bundle_sales>
      <bundle_sale cfg_ver="2" name="first" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"/></bundle_sale>
      <bundle_sale cfg_ver="2" name="second" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"><block_purchase name="first"/></user_segment></bundle_sale>
      <bundle_sale cfg_ver="2" name="third" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment/></bundle_sale>
      <bundle_sale cfg_ver="2" name="other" purchase="big" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"/></bundle_sale>
    </bundle_sales></root>)xml");
  RunFrames(2);
  ASSERT_EQ(Sale().GetAvailableBundleSales(), (std::vector<std::string>{"first", "second", "other"}));
  Buy("small");
  const auto count = [](const char* name) { return Sale().SaleBundles().At(name).BuyCount; };
  EXPECT_EQ(count("first"), 1);
  EXPECT_EQ(count("second"), 0) << "blocked by the first once that was counted";
  EXPECT_EQ(count("third"), 0) << "a payers' bundle, not shown to one who had not paid before this purchase";
  EXPECT_EQ(count("other"), 0) << "another purchase";
}

// A bundle whose purchase has no record is never the top-price one: the next with a record takes its place, and a
// scroll type whose bundles have none has no top one. The subject bundles are the running Vanity ones, in order.
TEST_F(SalesTest, TheTopPriceBundleNeedsAPurchaseRecord) {
  Start(R"xml(<root cfg_ver="1">
    <common unlock_level="(NewYork,0,0)"/><sales/>
    <bundle_sales>
      <bundle_sale cfg_ver="2" name="unpriced" purchase="nothing" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"/></bundle_sale>
      <bundle_sale cfg_ver="2" name="cheap" purchase="small" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"/></bundle_sale>
      <bundle_sale cfg_ver="2" name="unpriced_too" purchase="nothing" start="2027-01-04 00-00" duration="72" scroll_type="2">
        <user_segment not_paying="true"/></bundle_sale>
      <bundle_sale cfg_ver="2" name="lonely" purchase="nothing" start="2027-01-04 00-00" duration="72" scroll_type="1">
        <user_segment not_paying="true"/></bundle_sale>
      <bundle_sale cfg_ver="2" name="plain" purchase="big" start="2027-01-04 00-00" duration="72" scroll_type="0">
        <user_segment not_paying="true"/></bundle_sale>
    </bundle_sales></root>)xml");
  RunFrames(2);
  ASSERT_EQ(Sale().GetAvailableBundleSales().size(), 5u);
  ASSERT_NE(Sale().GetTopPriceBundleByScrollType(ScrollType::Super), nullptr);
  EXPECT_EQ(Sale().GetTopPriceBundleByScrollType(ScrollType::Super)->Name, "cheap");
  EXPECT_FALSE(Sale().IsTopPriceBundleByScrollType(ScrollType::Vanity));
  EXPECT_FALSE(Sale().IsTopPriceBundleByScrollType(ScrollType::None)) << "a bundle of no scroll type is no one's top";
  const std::vector<const SaleConfig::BundleSaleInfo*> subject = Sale().GetActivelySubjectBundle();
  ASSERT_EQ(subject.size(), 1u);
  EXPECT_EQ(subject[0]->Name, "lonely");
  // A name the configuration lacks is no bundle to show, and has no time left.
  EXPECT_FALSE(Sale().IsAvailableBundleSale("nobody"));
  EXPECT_EQ(Sale().BundleSaleRemainingTime("nobody"), TimeDelta());
  EXPECT_GT(Sale().BundleSaleRemainingTime("cheap"), TimeDelta());
}

// The lobby's button and start popup of the running sale: its first pack's discount, its time left as the shop's
// short form, and a way on to the shop.
TEST_F(SalesTest, TheLobbyButtonAndPopupShowTheSalesDiscountAndTimeLeft) {
  Start();
  RunFrames(2);
  ASSERT_TRUE(Sale().IsSaleActive());
  const std::string left = Sale().SaleRemainingTime().PrettyShortFormat();
  const Ref<SceneObject> button = Spawn(R"(<Object use="lobby/hud/events/black_friday"/>)");
  RunFrames(2);
  button->GetComponent<EventButton>()->Refresh();
  const auto text = [](const Ref<SceneObject>& root, const char* path) {
    return root->GetTransform().Find(path)->GetObject().GetComponent<Text>()->GetText();
  };
  EXPECT_TRUE(button->IsActiveSelf());
  EXPECT_EQ(text(button, "Delta/Label"), "+50%");
  EXPECT_EQ(text(button, "Timer/Label"), left);

  button->GetComponent<Button>()->OnClick.Invoke();
  RunFrames(5);
  const Ref<UIView> popup = UIView::FindVisible(ViewDB::BlackFriday);
  ASSERT_TRUE(popup);
  EXPECT_EQ(text(Ref(&popup->GetObject()), "Panel/Body/Content"), AppUtils::TermFormat("Diamond_text_1", "50"));
  EXPECT_EQ(text(Ref(&popup->GetObject()), "Panel/Body/Burst/Value"), "50%");
  EXPECT_EQ(text(Ref(&popup->GetObject()), "Panel/Body/Card/Plus/Label"), "+50%");
  EXPECT_EQ(text(Ref(&popup->GetObject()), "Panel/Body/Timer/Label"), left);

  // Every frame of the sale counts the popup down.
  Skip(TimeSpan::FromHours(3));
  RunFrames(2);
  EXPECT_NE(text(Ref(&popup->GetObject()), "Panel/Body/Timer/Label"), left);
  EXPECT_EQ(text(Ref(&popup->GetObject()), "Panel/Body/Timer/Label"), Sale().SaleRemainingTime().PrettyShortFormat());

  // Its way on to the shop closes it first.
  popup->GetObject().GetTransform().Find("Panel/Body/ToShop")->GetObject().GetComponent<Button>()->OnClick.Invoke();
  RunFrames(30);
  EXPECT_FALSE(UIView::FindVisible(ViewDB::BlackFriday));
  EXPECT_TRUE(UIView::FindVisible(ViewDB::CookShop));

  // Once the sale is over the button leaves the column.
  Skip(TimeSpan::FromHours(18));
  RunFrames(2);
  ASSERT_FALSE(Sale().IsSaleActive());
  button->GetComponent<EventButton>()->Refresh();
  EXPECT_FALSE(button->IsActiveSelf());
  TakeErrors();  // the test's purchases have no names for the shop's cards
}

// The map's shop button pulses while a sale runs, and stands at its own size while none does.
TEST_F(SalesTest, TheMapsShopButtonPulsesOnlyWhileASaleRuns) {
  Start();
  RunFrames(2);
  ASSERT_TRUE(Sale().IsSaleActive());
  const Ref<SceneObject> root = Spawn(R"(<Object><Map.StageUI/><CityMapUI ShopButton="@Shop" WorldMapButton="@World"/>
      <Object name="Shop"><Image/><Button/></Object><Object name="World"><Image/><Button/></Object></Object>)");
  root->GetComponent<Map::StageUI>()->RegisterUIBlock(*root->GetComponent<CityMapUI>());
  const auto widest = [] {
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame) {
      RunFrames(1);
      widest = std::max(widest, Get<Transform>("Shop")->LocalScale().x);
    }
    return widest;
  };
  EXPECT_GT(widest(), 1.01f) << "a sale runs as the map opens";

  Controller_Time::Instance()->SetTimeCheatOffsetInSeconds(-5 * 3600);  // before the sale's start: it ends
  RunFrames(2);
  ASSERT_FALSE(Sale().IsSaleActive());
  EXPECT_FLOAT_EQ(widest(), 1);

  Controller_Time::Instance()->SetTimeCheatOffsetInSeconds(0);
  RunFrames(2);
  ASSERT_TRUE(Sale().IsSaleActive());
  EXPECT_GT(widest(), 1.01f) << "and again once it starts";
}

}  // namespace

namespace {

// A server clock set back before the running sale's start ends it; once the clock is within the window again it runs
// again. A configuration that comes without sales ends it too.
TEST_F(SalesTest, AClockSetBackBeforeTheSalesStartOrAConfigWithoutSalesEndsIt) {
  Start();
  RunFrames(2);
  ASSERT_TRUE(Sale().IsSaleActive());
  int ends = 0;
  const ListenerToken end = EventManager::Subscribe<Sale_End>(this, [&](const Sale_End&) { ++ends; });
  Controller_Time::Instance()->SetTimeCheatOffsetInSeconds(-5 * 3600);
  RunFrames(2);
  EXPECT_FALSE(Sale().IsSaleActive());
  EXPECT_EQ(ends, 1);
  Controller_Time::Instance()->SetTimeCheatOffsetInSeconds(-3 * 3600);
  RunFrames(2);
  EXPECT_TRUE(Sale().IsSaleActive());

  AddFile("Configs/Purchases/SaleConfig.xml",
          R"xml(<root cfg_ver="1"><common unlock_level="(NewYork,0,0)"/></root>)xml");
  Context_Cooking::Instance().ConfigsLoader->Unload<SaleConfig>();
  Sale().TryRefreshConfig();
  RunFrames(2);
  EXPECT_FALSE(Sale().IsSaleActive());
  EXPECT_EQ(ends, 2);
  EventManager::Unsubscribe<Sale_End>(end);
}

}  // namespace
