#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_purchases.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/offer_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "platform/store_kit.h"
#include "support/cooking_test.h"
#include "utils/core/extensions.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The lobby's cooking shop on its boosters tab, for a player without gems.
class CookShopPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":0})");
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::CookShop);
    RunSeconds(1);
    Get<Button>("CookShop/Panel/Body/Tabs/BoostersTab")->OnClick.Invoke();
    RunSeconds(1);
  }
  /// The price labels of the booster cards shown.
  static std::vector<Ref<Text>> Prices() {
    std::vector<Ref<Text>> prices;
    for (const auto& card : Get<Transform>("CookShop/Panel/Body/Boosters/List/Scroll/Content")->Children()) {
      if (!card->GetObject().IsActiveSelf() || !card->Find("Buy/Price")) continue;
      prices.push_back(card->Find("Buy/Price")->GetComponent<Text>());
    }
    return prices;
  }
};

// A pack that costs more gems than the player has reads in red; a tap on any card colours every price again.
TEST_F(CookShopPopupTest, APriceOutOfReachIsRedAndEveryPriceIsColouredAgainAfterATap) {
  const std::vector<Ref<Text>> prices = Prices();
  ASSERT_FALSE(prices.empty());
  for (const auto& price : prices) EXPECT_EQ(price->GetColor(), Extensions::HexToColor("#f04242"));
  UserData::Instance()->Jewel = 100000;
  prices.front()->GetTransform().Parent()->GetComponent<Button>()->OnClick.Invoke();
  RunFrames(2);
  for (const auto& price : prices) EXPECT_EQ(price->GetColor(), Extensions::HexToColor("#f6f9fc"));
}

/// The lobby's cooking shop as it opens, on its packs tab.
class CookShopPacksTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":0})");
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::CookShop);
    RunSeconds(1);
  }
  static int Shown(const char* row) {
    int shown = 0;
    for (const auto& card : Get<Transform>(std::string("CookShop/Panel/Body/Packs/Scroll/Row/") + row)->Children())
      shown += card->GetObject().IsActiveSelf();
    return shown;
  }
};

// The packs tab opens first, with two bundles and four spoon packs; "See all" shows every one and goes away.
TEST_F(CookShopPacksTest, ThePacksTabShowsTwoBundlesAndFourSpoonPacksUntilSeeAll) {
  ASSERT_TRUE(Get("CookShop/Panel/Body/Packs")->IsActiveSelf());
  EXPECT_EQ(Shown("Bundles"), 2);
  EXPECT_EQ(Shown("Spoons"), 4);
  ASSERT_TRUE(Get("Row/More")->IsActiveSelf());
  Get<Button>("Row/More")->OnClick.Invoke();
  RunSeconds(1);
  EXPECT_GT(Shown("Bundles") + Shown("Spoons"), 6);
  EXPECT_FALSE(Get("Row/More")->IsActiveSelf());
}

constexpr const char* SalePurchases = R"(<root>
  <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true" order="9"><reward real="5"/></purchase>
  <purchase name="p5_sale" product_id="spoons_5_sale" price_tier="0.99" spoons_pack="true" hidden="true">
    <reward real="8"/></purchase>
  <purchase name="p20" product_id="spoons_20" price_tier="2.99" spoons_pack="true" order="8"><reward real="20"/></purchase>
  <purchase name="bundle_pack_1" product_id="bundle_1" price_tier="4.99" bundle_pack="true" order="9"><reward real="90"/></purchase>
  <purchase name="bundle_pack_small" product_id="bundle_small" price_tier="1.99" bundle_pack="true" order="8"><reward real="15"/></purchase>
</root>)";

/// The clock starts on 2027-01-04 10:00, within a sale of half off the dearer bundle and of ten spoons for the small
/// spoon pack, and within a bundle sale of the small bundle.
constexpr const char* Sales = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <sales>
    <sale start="2027-01-04 06-00" duration="24">
      <items><item name="p5" enabled="true" discount_size="50" item_count="10"/><item name="bundle_pack_1" enabled="true" discount_size="50"/></items>
    </sale>
  </sales>
  <bundle_sales>
    <bundle_sale cfg_ver="2" name="deal" purchase="bundle_pack_small" start="2027-01-04 00-00" duration="72" scroll_type="2">
      <user_segment not_paying="true"/></bundle_sale>
  </bundle_sales>
</root>)xml";

/// The lobby's cooking shop while a sale runs.
class CookShopSaleTest : public CookingTest {
 protected:
  void SetUp() override {
    UseSales(SalePurchases, Sales);
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":0})");
    RunSeconds(2);
    BillingController::Instance()->Initialize();
    RunFrames(3);
    UIViewController::ShowView(ViewDB::CookShop);
    RunSeconds(1);
  }
  static Transform& Card(const char* row, const char* name) {
    return *Get<Transform>(std::string("CookShop/Panel/Body/Packs/Scroll/Row/") + row + "/" + name);
  }
  static bool Shown(Transform& card, const char* part) { return card.Find(part)->GetObject().IsActiveSelf(); }
  static std::string TextOf(Transform& card, const char* part) {
    return card.Find(part)->GetComponent<Text>()->GetText();
  }
};

// A bundle on sale shows its badge and its price before the discount beside the price it sells at; one off sale shows
// its price alone.
TEST_F(CookShopSaleTest, ABundleOnSaleShowsItsPriceBeforeTheDiscount) {
  Transform& big = Card("Bundles", "bundle_pack_1");
  EXPECT_TRUE(Shown(big, "Sale"));
  EXPECT_EQ(TextOf(big, "Sale/Label"), "+50%");
  ASSERT_TRUE(Shown(big, "Buy/Old"));
  EXPECT_FALSE(Shown(big, "Buy/Label"));
  EXPECT_NE(TextOf(big, "Buy/Old/Was").find("9.98"), std::string::npos) << TextOf(big, "Buy/Old/Was");
  EXPECT_NE(TextOf(big, "Buy/Old/Now").find("4.99"), std::string::npos) << TextOf(big, "Buy/Old/Now");
  Transform& small = Card("Bundles", "bundle_pack_small");
  EXPECT_FALSE(Shown(small, "Sale"));
  EXPECT_FALSE(Shown(small, "Buy/Old"));
  EXPECT_TRUE(Shown(small, "Buy/Label"));
}

// A spoon pack on sale sells its sale's variant, says how many it holds, and wears the sale's badge and background.
TEST_F(CookShopSaleTest, ASpoonPackOnSaleSellsItsVariantWithItsCount) {
  Transform& p5 = Card("Spoons", "p5");
  EXPECT_EQ(TextOf(p5, "Count"), "+10");
  EXPECT_TRUE(Shown(p5, "Sale"));
  Transform& p20 = Card("Spoons", "p20");
  EXPECT_EQ(TextOf(p20, "Count"), "+20");
  EXPECT_FALSE(Shown(p20, "Sale"));
  EXPECT_NE(p5.GetComponent<Image>()->GetSprite(), p20.GetComponent<Image>()->GetSprite()) << "the sale's background";

  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  p5.Find("Buy")->GetComponent<Button>()->OnClick.Invoke();
  RunSeconds(2);
  EXPECT_EQ(Controller_Purchases::Instance()->PurchaseAmount("p5_sale"), 1);
  EXPECT_EQ(Controller_Purchases::Instance()->PurchaseAmount("p5"), 0);
}

// A bundle's countdown is its own bundle sale's, and hides once the sale's time is up.
TEST_F(CookShopSaleTest, ABundlesCountdownIsItsBundleSalesAndHidesAtItsEnd) {
  Transform& small = Card("Bundles", "bundle_pack_small");
  const TimeDelta left = TimeDelta::FromSpan(TimeSpan(1, 2, 3, 4));
  EventManager::Fire(SaleBundle_TimerChanged{"deal", left});
  ASSERT_TRUE(Shown(small, "Timer"));
  EXPECT_EQ(TextOf(small, "Timer/Label"), left.PrettyShortWithDays());
  EXPECT_FALSE(Shown(Card("Bundles", "bundle_pack_1"), "Timer")) << "another bundle's sale";
  EventManager::Fire(SaleBundle_TimerChanged{"deal", TimeDelta()});
  EXPECT_FALSE(Shown(small, "Timer"));
}

}  // namespace
