#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_purchases.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/in_app_catalogue.h"
#include "lobby/shop/cook_shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "support/cooking_test.h"
#include "support/fake_analytics.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The kitchens' purchases, sold through the lobby's billing and the test store.
class CookShop : public CookingTest {
 protected:
  void SetUp() override {
    UsePurchases(R"(<root>
      <purchase name="Small" product_id="bundle_small" price_tier="4.99" bundle_pack="true" order="1"><reward real="50"/></purchase>
      <purchase name="Big" product_id="bundle_big" price_tier="9.99" bundle_pack="true" order="5"><reward real="120"/></purchase>
      <purchase name="Forced" product_id="bundle_forced" price_tier="1.99" bundle_pack="true" order="9" forced="true"/>
      <purchase name="Off" product_id="bundle_off" price_tier="1.99" bundle_pack="true" order="7" disabled="true"/>
      <purchase name="Cup" product_id="spoons_cup" price_tier="0.99" spoons_pack="true" order="1"/>
      <purchase name="Pot" product_id="spoons_pot" price_tier="2.99" spoons_pack="true" order="2"/>
    </root>)");
    StartCooking();
    // The lobby registered before the kitchens' state was there.
    BillingController::Instance()->Initialize();
    StoreKit::Current().SetSheetPresenter([this](const StoreSheetRequest& request, StoreKit::SheetAnswer answer) {
      Sheets.push_back(request.Title + " " + request.PriceText);
      answer(true);
    });
  }

  static std::string Names(const std::vector<PurchasesConfig::PurchaseInfo>& purchases) {
    std::string names;
    for (const auto& purchase : purchases) names += (names.empty() ? "" : " ") + purchase.Name;
    return names;
  }

  CookShopController& Shop() { return *Resolve<CookShopController>(); }
  std::vector<std::string> Sheets;
};

TEST_F(CookShop, ListsItsPacksByOrderAndForcedOnesOnlyWhenForced) {
  EXPECT_EQ(Names(Shop().GetBundlesInfo(false)), "Big Small");
  EXPECT_EQ(Names(Shop().GetBundlesInfo(true)), "Forced Big Small");
  EXPECT_EQ(Names(Shop().GetSpoonsInfo()), "Pot Cup");
  EXPECT_EQ(Shop().BoosterUnlockLevel(BoosterName::Friend), 0);
  EXPECT_EQ(Shop().GetSaleInfo("Big"), "");
}

// The boosters stand in their shop order, and each shows the level after its first as the one that unlocks it; the
// friend's help has none.
TEST_F(CookShop, BoostersStandInTheirShopOrderWithTheLevelThatUnlocksThem) {
  const auto boosters = Shop().GetBoostersInfo();
  ASSERT_GE(boosters.size(), 2);
  for (size_t i = 1; i < boosters.size(); ++i) {
    EXPECT_LE(boosters[i - 1].second.ShopOrder, boosters[i].second.ShopOrder) << boosters[i].first;
  }
  int locked = 0;
  for (const auto& [name, info] : boosters) {
    const auto booster = ParseEnum<BoosterName>(name);
    if (!booster || *booster == BoosterName::Friend) continue;
    EXPECT_EQ(Shop().BoosterUnlockLevel(*booster), info.MinLevel > 0 ? info.MinLevel + 1 : 0) << name;
    locked += info.MinLevel > 0;
  }
  EXPECT_GT(locked, 0) << "some booster waits for a level";
}

// A booster pack that costs more spoons than are held opens the shortage popup and changes nothing; with enough it is
// paid, counted and reported.
TEST_F(CookShop, ABoosterPackShortOfSpoonsOpensTheShortagePopupAndChangesNothing) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  auto& boosters = *Controller_Boosters::Instance();
  const int held = boosters.GetBoosterCount(BoosterName::Cakes);
  for (const int spoons : {17, 18}) {
    User().Jewel = spoons;
    analytics.Calls.clear();
    Shop().Buy(BoosterName::Cakes, "Cakes_5", {});
    RunFrames(2);
    const bool bought = spoons == 18;
    const std::string reports = analytics.Take();
    EXPECT_EQ(reports.find("gem_buy_item") != std::string::npos, bought) << reports;
    EXPECT_EQ(UIViewController::CheckView(ViewDB::GemNotEnough), !bought) << spoons;
    EXPECT_EQ(User().Jewel.Value(), bought ? 0 : 17);
    EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Cakes), held + (bought ? 5 : 0));
    UIViewController::HideView(ViewDB::GemNotEnough);
    RunSeconds(1);
  }
  TakeErrors();  // The popup offers this test's packs, which have no names of their own.
}

TEST_F(CookShop, ARealMoneyPackIsBoughtThroughTheStoreAndGrantedByTheKitchensEvent) {
  std::vector<std::string> succeeded;
  const ListenerToken token = EventManager::Subscribe<Purchase_Success>(
      this, [&](const Purchase_Success& e) { succeeded.push_back(e.ProductId.Id); });
  Shop().Buy("Pot");
  RunFrames(3);
  ASSERT_EQ(Sheets.size(), 1u);
  EXPECT_EQ(Sheets[0], "Pot $2.99");
  ASSERT_EQ(succeeded.size(), 1u);
  EXPECT_TRUE(succeeded[0].ends_with("spoons_pot"));

  // The kitchens grant before the lobby's shop records the payment, whose record then holds the spoons it brought.
  const int spoons = User().Jewel.Value();
  Shop().Buy("Big");
  RunFrames(3);
  EXPECT_EQ(User().Jewel.Value(), spoons + 120);
  EXPECT_EQ(User().Shop->LastPayItem, "Big");
  EXPECT_EQ(User().Shop->LastPayJewel, spoons + 120);

  Shop().Buy("Nothing");
  RunFrames(3);
  EXPECT_EQ(Sheets.size(), 2u);
  EventManager::Unsubscribe<Purchase_Success>(token);
}

TEST_F(CookShop, ALobbyProductIsGrantedByTheLobbysShopAndTellsTheKitchensNothing) {
  int succeeded = 0;
  const ListenerToken token =
      EventManager::Subscribe<Purchase_Success>(this, [&](const Purchase_Success&) { ++succeeded; });
  const std::vector<InAppCatalogueRow> rows = InAppCatalogue::LobbyRows();
  const auto gems =
      std::ranges::find_if(rows, [](const auto& row) { return row.ProductType == StoreProductType::Consumable; });
  ASSERT_NE(gems, rows.end());
  std::optional<bool> answer;
  BillingController::Instance()->Purchase(gems->InAppKey, IapResult(this, [&](bool result) { answer = result; }));
  RunFrames(3);
  ASSERT_EQ(Sheets.size(), 1u);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(succeeded, 0);
  EventManager::Unsubscribe<Purchase_Success>(token);
}

}  // namespace

/// The shipped products, as the store's sheet names them.
class StoreSheetNames : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    BillingController::Instance()->Initialize();
  }

  static std::string TitleOf(std::string_view purchaseName) {
    const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByName(purchaseName, false);
    if (!purchase) return "(no purchase " + std::string(purchaseName) + ")";
    const StoreProduct* product = StoreKit::Current().Find(purchase->ProductId.Id);
    return product ? product->Title : "(not in the store)";
  }
};

TEST_F(StoreSheetNames, EveryProductOfBothShopsGoesByTheNameItsShopShowsNeverByItsId) {
  EXPECT_EQ(TitleOf("bundle_pack_big"), "Dinner bundle");
  EXPECT_EQ(TitleOf("bundle_pack_biggest"), "Feast bundle");
  // A sale's stand-in is its pack, and a pack of gems is its count, as its card says.
  EXPECT_EQ(TitleOf("bundle_pack_big_sale"), "Dinner bundle");
  EXPECT_EQ(TitleOf("spoons_pack_20"), "250 gems");
  EXPECT_EQ(TitleOf("spoons_pack_20_sale"), "375 gems");

  const auto& billing = *BillingController::Instance();
  std::vector<BillingInfoOfficial::Product> products = billing.LobbyProducts();
  products.insert(products.end(), billing.CookProducts().begin(), billing.CookProducts().end());
  ASSERT_GT(products.size(), 40u);
  for (const auto& product : products) {
    const StoreProduct* listed = StoreKit::Current().Find(product.id);
    ASSERT_TRUE(listed) << product.id;
    EXPECT_FALSE(listed->Title.empty()) << product.id;
    // An id, or one read out in words, has lower-case words and digits where a name has none.
    EXPECT_EQ(listed->Title.find('_'), std::string::npos) << product.id << ": " << listed->Title;
    EXPECT_EQ(listed->Title.find(" pack "), std::string::npos) << product.id << ": " << listed->Title;
    EXPECT_FALSE(listed->Title.starts_with("spoons") || listed->Title.starts_with("bundle") ||
                 listed->Title.starts_with("vb "))
        << product.id << ": " << listed->Title;
  }
}
