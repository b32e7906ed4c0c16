/*
 * Checks the window that previews a content pack, the price label used with it, and the map's
 * bundle icons that lead to it or to the shop. The first fixture shows a preview through
 * Manager_Window and looks at what changes around it: the sorting of the map's bars, the worn
 * packs, the buy button and the shop that opens afterwards. The second puts its own purchases and
 * sales in place before the game starts, then spawns icons that read them. Windows take time to
 * open and close, so seconds are run after each step before its result is read.
 */
#include "cooking/ui/content_packs/content_preview_window.h"
#include "base/format.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/store_front.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/custom_content_events.h"
#include "events/offer_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "support/cooking_test.h"
#include "support/sale_timer_check.h"

namespace {

class ContentPreviewWindowTest : public CookingTest {
 protected:
  ContentPreviewWindowTest() {
    StartCooking();
    _bars = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                ->GetComponentInChildren<Scroll_City_Map_UI>();
    RunFrames(5);
  }
  // The flag goes into the markup as NeedUiOverride, so the preview itself asks for the bars to be
  // raised. The purchase callback is empty and the buy button is forced.
  void ShowPreview(bool raiseBars) {
    const std::string xml = std::string(R"(<Object><Holder_Content_Preview_Window NeedUiOverride=")") +
                            (raiseBars ? "true" : "false") + R"("/></Object>)";
    const Ref<Holder_Content_Preview_Window> preview = Spawn(xml)->GetComponent<Holder_Content_Preview_Window>();
    Manager_Window::Instance().ShowWindow<Window_Content_Preview>(
        [preview](Window_Content_Preview& window) { window.Show(preview.Get(), {}, true); });
    RunSeconds(1);
  }
  // Needs a preview that is open, since the window it finds is used without a check. The seconds
  // cover the closing and what follows it, such as the shop opening.
  static void HidePreview() {
    Manager_Window::Instance().FindActiveWindow(WindowType::CustomWindow_Content_Preview)->Hide();
    RunSeconds(2);
  }
  // Null while the bars are not raised: they have a canvas of their own only for as long as a
  // preview lifts them.
  Ref<Canvas> BarsCanvas() const { return _bars->GetComponent<Canvas>(); }

  Ref<Scroll_City_Map_UI> _bars;
};

TEST_F(ContentPreviewWindowTest, APreviewThatAsksRaisesTheMapsBarsOverTheWindowUntilItHasGone) {
  // Shown first without asking, so the canvas found in the second part can only come from the
  // request.
  ShowPreview(false);
  EXPECT_FALSE(BarsCanvas()) << "a preview that does not ask leaves the bars where they are";
  HidePreview();

  ShowPreview(true);
  const Ref<Canvas> raised = BarsCanvas();
  ASSERT_TRUE(raised);
  EXPECT_TRUE(raised->OverridesSorting());
  EXPECT_EQ(raised->GetSortingLayer(), SortingLayer::Cook_UI);
  EXPECT_EQ(raised->SortingOrder(), Window_Content_Preview::UiCanvasSortingOverride);
  HidePreview();
  EXPECT_FALSE(BarsCanvas()) << "the bars go back under the windows";
}

TEST_F(ContentPreviewWindowTest, TheWornPacksStepAsideWhileAPreviewIsOpen) {
  // Gathers the events as words in order, so one that is missing, doubled or out of turn changes
  // the text.
  std::string told;
  const ListenerToken token = EventManager::Subscribe<CustomContentPack_SetActive>(
      this, [&told](const CustomContentPack_SetActive& e) { told += e.Active ? "shown " : "hidden "; });
  ShowPreview(false);
  EXPECT_EQ(told, "hidden ");
  HidePreview();
  // The listener writes to a local string by reference, so it has to go before the test ends.
  EventManager::Unsubscribe<CustomContentPack_SetActive>(token);
  EXPECT_EQ(told, "hidden shown ");
}

TEST_F(ContentPreviewWindowTest, ClosingThePreviewWithoutBuyingOpensTheShopOnItsBundles) {
  ShowPreview(false);
  HidePreview();
  const auto shop = Manager_Window::Instance().FindActiveWindow(WindowType::ShopWindow);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->GetComponent<ShopWindow>()->CurrentTab(), ShopTabs::BundlesTab);
}

// A preview that keeps its own buy button hidden shows the window's when the caller forces it; the button hides the
// window and then buys.
TEST_F(ContentPreviewWindowTest, AForcedBuyButtonShowsAndBuysAsTheWindowGoes) {
  const Ref<Holder_Content_Preview_Window> preview =
      Spawn(R"(<Object><Holder_Content_Preview_Window ShowConfirmButton="false"/></Object>)")
          ->GetComponent<Holder_Content_Preview_Window>();
  int bought = 0;
  // The count is captured by reference and must outlive the window, which is why it is declared in
  // the test and not in here. The window is looked up again after the show because the callers
  // check its button.
  const auto show = [&](bool force) {
    Manager_Window::Instance().ShowWindow<Window_Content_Preview>(
        [&, force](Window_Content_Preview& window) { window.Show(preview.Get(), {this, [&] { ++bought; }}, force); });
    RunSeconds(1);
    return Manager_Window::Instance()
        .FindActiveWindow(WindowType::CustomWindow_Content_Preview)
        ->GetComponent<Window_Content_Preview>();
  };
  // Neither the preview nor the caller asks for the button here, which leaves force as the only
  // difference in the second showing.
  EXPECT_FALSE(show(false)->ShowConfirmButton);
  HidePreview();
  const Ref<Window_Content_Preview> window = show(true);
  EXPECT_TRUE(window->ShowConfirmButton);
  EXPECT_TRUE(window->Call("OnConfirm"));
  // The purchase is counted before any more time runs, so it does not wait for the window to
  // finish closing.
  EXPECT_EQ(bought, 1);
  RunSeconds(2);
  EXPECT_FALSE(Manager_Window::Instance().FindActiveWindow(WindowType::CustomWindow_Content_Preview));
}

// A pack whose content has not come shows no preview at all.
TEST_F(ContentPreviewWindowTest, APackNotYetDownloadedOpensNoPreview) {
  PurchasesConfig::PurchaseInfo purchase;
  purchase.Name = "pack";
  purchase.Reward.ContentItem = "nowhere_yet";
  // The refusal is told by the return value. The second that follows gives a window opened late
  // the time to appear before the check that there is none.
  EXPECT_FALSE(ShowContentPreviewWindow(&purchase, {}, true));
  RunSeconds(1);
  EXPECT_FALSE(Manager_Window::Instance().FindActiveWindow(WindowType::CustomWindow_Content_Preview));
}

TEST_F(ContentPreviewWindowTest, APriceLabelShowsTheStoresPriceOfItsPurchase) {
  // Spawns a new label for each call, since the test changes the store between calls. The text
  // starts as "kept", which shows when a label has left it alone.
  const auto label = [this](const char* purchase) {
    const Ref<SceneObject> object = Spawn(
        Format(R"(<Object text="kept"><Label_Content_Preview_Price PurchaseName="{0}" PriceText="@.:Text"/></Object>)",
               purchase));
    RunFrames(2);
    return object->GetComponent<Text>()->GetText();
  };
  // An unknown purchase leaves the text as it was instead of clearing it.
  EXPECT_EQ(label("no_such_purchase"), "kept");
  // The lobby's billing names a price it has still to learn, so the kitchens' own word is for a store that answers
  // nothing at all.
  EXPECT_EQ(label("content_pack_winter_lights"), "Loading");
  StoreFront::Answers& store = StoreFront::Registered();
  // Takes away the store's answer for prices but holds on to it. The answers are reached by
  // reference, so the old one must be put back before billing is asked again.
  const auto price = std::exchange(store.PriceText, nullptr);
  EXPECT_EQ(label("content_pack_winter_lights"), "The store cannot be reached right now. Please try again later.");
  store.PriceText = price;
  // Only after billing is initialized and some frames have passed does the same purchase show a
  // real price instead of "Loading".
  BillingController::Instance()->Initialize();
  RunFrames(3);
  EXPECT_EQ(label("content_pack_winter_lights"), "$3.99");
}

// One purchase is marked as a custom pack and one as a super bundle; the sales refer to them by
// name.
constexpr const char* Purchases = R"(<root>
  <purchase name="content_pack_winter_lights" product_id="pack_winter" price_tier="4.99" custom_bundle_pack="true">
    <reward content="winter_lights"/></purchase>
  <purchase name="big" product_id="bundle_big" price_tier="9.99" super_bundle_pack="true"><reward real="90"/></purchase>
</root>)";

/// The clock starts on 2027-01-04 10:00, within both sales; the pack's is a third off.
constexpr const char* Sales = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <sales/>
  <bundle_sales>
    <bundle_sale cfg_ver="2" name="winter" purchase="content_pack_winter_lights" start="2027-01-04 00-00" duration="72"
                 discount_size="30" scroll_type="1"><user_segment not_paying="true"/></bundle_sale>
    <bundle_sale cfg_ver="2" name="super" purchase="big" start="2027-01-04 00-00" duration="24" scroll_type="2">
      <user_segment not_paying="true"/></bundle_sale>
  </bundle_sales>
</root>)xml";

/// The map's bundle icons over a sale config of their own.
class BundleButtonTest : public CookingTest {
 protected:
  // The sale config has to be in place before the game starts and reads it. A derived fixture can
  // pass other sales and keep the same purchases.
  explicit BundleButtonTest(const char* sales = Sales) {
    UseSales(Purchases, sales);
    StartCooking();
  }
  // The kind is the name of the icon's prefab. The frames let the icon settle whether it shows and
  // what it says before the test looks.
  Ref<SceneObject> Icon(const char* kind) {
    const Ref<SceneObject> icon = Spawn(Format(R"(<Object use="cooking/citymap_ui_icons/{0}"/>)", kind));
    RunFrames(2);
    return icon;
  }
};

TEST_F(BundleButtonTest, EachIconShowsItsBundlesDiscountOnlyWhenThereIsOne) {
  struct Case {
    const char* kind;
    const char* discount;
  };
  // The winter sale has a discount_size of 30 and reads -30%. The super sale gives none, so its
  // badge must be hidden and its label is not read.
  for (const Case& c : {Case{"vanity_bundle", "-30%"}, Case{"super_bundle", nullptr}}) {
    SCOPED_TRACE(c.kind);
    const Ref<SceneObject> icon = Icon(c.kind);
    EXPECT_TRUE(icon->IsActiveSelf());
    const Ref<Transform> discount = icon->GetTransform().Find("Discount");
    EXPECT_EQ(discount->GetObject().IsActiveSelf(), c.discount != nullptr);
    if (c.discount) EXPECT_EQ(discount->Find("Label")->GetComponent<Text>()->GetText(), c.discount);
  }
}

// A tap on the super bundle's icon opens the shop on its bundles; one on the themed pack's opens its preview, which
// offers its purchase.
TEST_F(BundleButtonTest, TheSuperBundlesIconOpensTheShopsBundlesAndThePacksItsPreview) {
  Manager_Window& windows = Manager_Window::Instance();
  Icon("super_bundle")->GetComponent<Button>()->OnClick();
  RunSeconds(1);
  const auto shop = windows.FindActiveWindow(WindowType::ShopWindow);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->GetComponent<ShopWindow>()->CurrentTab(), ShopTabs::BundlesTab);
  // The shop is closed before the second tap, so that the preview is opened from the map as the
  // shop was.
  shop->Hide();
  RunSeconds(1);
  Icon("vanity_bundle")->GetComponent<Button>()->OnClick();
  RunSeconds(1);
  const auto preview = windows.FindActiveWindow(WindowType::CustomWindow_Content_Preview);
  ASSERT_TRUE(preview);
  EXPECT_TRUE(preview->GetComponent<Window_Content_Preview>()->ShowConfirmButton);
}

TEST_F(BundleButtonTest, TheCountdownIsTheIconsOwnBundlesAndChangesOnlyWithTheMinute) {
  const Ref<SceneObject> icon = Icon("vanity_bundle");
  Text& label = *icon->GetTransform().Find("Timer/Label")->GetComponent<Text>();
  // Both sales start together but last 72 against 24, so a label that followed the other bundle
  // would show a different time left.
  ExpectSaleCountdownRepaintsOnItsOwnNewMinute(label, "winter", "super");
}

// The icon wears the picture its bundle sale names; a name without a picture of its own keeps the default.
TEST_F(BundleButtonTest, TheIconsPictureIsNamedByItsSalesScrollIconElseTheDefault) {
  const Ref<Holder_Bundle_Button> holder =
      Spawn(R"(<Object><Holder_Bundle_Button BundleIconDefault="content_packs/classic_icon">
    <Sprites><Item BundleIconName="winter" Sprite="content_packs/winter_lights_icon"/><Item BundleIconName="bare"/></Sprites>
  </Holder_Bundle_Button></Object>)")
          ->GetComponent<Holder_Bundle_Button>();
  struct Case {
    const char* icon;
    const char* sprite;
  };
  // The cases are no name, a name with a picture, a name listed without one, and a name not
  // listed. All but the second fall back to the default.
  for (const Case& c : {Case{"", "content_packs/classic_icon"}, Case{"winter", "content_packs/winter_lights_icon"},
                        Case{"bare", "content_packs/classic_icon"}, Case{"other", "content_packs/classic_icon"}}) {
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(holder->GetSprite(c.icon).Name(), c.sprite);
  }
}

/// Only the super bundle runs.
class BundleButtonWithoutPackTest : public BundleButtonTest {
 protected:
  // The pack can still be purchased but has no sale running, so it is the missing sale that leaves
  // its icon without a bundle.
  BundleButtonWithoutPackTest()
      : BundleButtonTest(R"xml(<root cfg_ver="1"><common unlock_level="(NewYork,0,0)"/><sales/><bundle_sales>
    <bundle_sale cfg_ver="2" name="super" purchase="big" start="2027-01-04 00-00" duration="24" scroll_type="2">
      <user_segment not_paying="true"/></bundle_sale></bundle_sales></root>)xml") {}
};

TEST_F(BundleButtonWithoutPackTest, AnIconWithoutABundleHides) {
  EXPECT_FALSE(Icon("vanity_bundle")->IsActiveSelf());
  // The super bundle's icon is the control: it stays, so the other one is not hidden by a config
  // that failed to load.
  EXPECT_TRUE(Icon("super_bundle")->IsActiveSelf());
}

}  // namespace
