#include <gtest/gtest.h>

#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/shop_local.h"
#include "support/cooking_test.h"

namespace {

/// Packs of 1, 5, 20 and 50 spoons, and a hidden one that a sale would put in a pack's place.
class SpoonPacks : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Purchases/PurchasesConfig.xml", R"(<root>
      <purchase name="p1" product_id="spoons_1" price_tier="0.49" spoons_pack="true"><reward real="1"/></purchase>
      <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true"><reward real="5"/></purchase>
      <purchase name="p12" product_id="spoons_12" price_tier="1.99" spoons_pack="true" hidden="true"><reward real="12"/></purchase>
      <purchase name="p20" product_id="spoons_20" price_tier="2.99" spoons_pack="true"><reward real="20"/></purchase>
      <purchase name="p50" product_id="spoons_50" price_tier="5.99" spoons_pack="true"><reward real="50"/></purchase>
    </root>)");
    StartCooking();
    BillingController::Instance()->Initialize();
    StoreKit::Current().SetSheetPresenter(
        [this](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(Accept); });
  }

  bool Accept = true;
};

TEST_F(SpoonPacks, TheWindowOffersTheSmallestPacksThatCoverTheShortfall) {
  const struct {
    int missing;
    std::string left, right;
  } cases[] = {{0, "p5", "p20"}, {5, "p5", "p20"}, {12, "p20", "p50"}, {21, "", ""}};
  for (const auto& c : cases) {
    const auto [left, right] = Window_Buy_Spoons::ChoosePurchases(c.missing);
    EXPECT_EQ(left ? left->Name : "", c.left) << c.missing;
    EXPECT_EQ(right ? right->Name : "", c.right) << c.missing;
  }
}

TEST_F(SpoonPacks, ABoughtPackAddsItsSpoonsAndIsRecordedInTheSave) {
  auto& purchases = *Controller_Purchases::Instance();
  const int before = Controller_Balance::Instance()->GetReal();
  const ProductId p20 = purchases.GetPurchaseByName("p20", true)->ProductId;
  purchases.StartPurchase(p20);
  RunFrames(3);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 20);
  EXPECT_EQ(purchases.PurchaseAmount("p20"), 1);
  EXPECT_EQ(purchases.LastSpoonsPackPurchase(), "p20");
  auto& statistics = *Controller_Statistics::Instance();
  EXPECT_EQ(statistics.LastPurchase(), p20.Id);
  EXPECT_EQ(statistics.LastPurchaseDate(), Controller_Time::Instance()->ServerTime()) << "the segments count from it";
  EXPECT_EQ(purchases.GetProductIdByName(p20.Id), p20) << "found by the store's full id";
  EXPECT_FALSE(purchases.GetProductIdByName("p20").IsValid()) << "a purchase's name is no product id";

  // A refused sheet changes nothing and says so.
  Accept = false;
  int failed = 0;
  const ListenerToken token = EventManager::Subscribe<Purchase_Fail>(this, [&](const Purchase_Fail&) { ++failed; });
  purchases.StartPurchase(purchases.GetPurchaseByName("p50", true)->ProductId);
  RunFrames(3);
  EventManager::Unsubscribe<Purchase_Fail>(token);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 20);
  EXPECT_EQ(purchases.PurchaseAmount("p50"), 0);
  EXPECT_EQ(statistics.LastFailedPurchase(), purchases.GetPurchaseByName("p50", true)->ProductId.Id)
      << "an abandoned cart, for the segments";
  EXPECT_EQ(statistics.LastPurchase(), p20.Id);
}

TEST_F(SpoonPacks, PacksSellAndAreGrantedAfterTheLobbyIsGone) {
  // A kitchen or a town's map is another scene: the lobby's controllers are gone, the run's billing is not.
  Get("Context")->DestroyNow();
  RunFrames(2);
  ASSERT_FALSE(BillingController::Instance());
  auto& purchases = *Controller_Purchases::Instance();
  const ProductId id = purchases.GetPurchaseByName("p20", true)->ProductId;
  EXPECT_EQ(purchases.GetProductById(id).PriceText, "$2.99");

  const int before = Controller_Balance::Instance()->GetReal();
  purchases.StartPurchase(id);
  RunFrames(3);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 20);
  EXPECT_EQ(purchases.PurchaseAmount("p20"), 1);
  EXPECT_EQ(purchases.LastSpoonsPackPurchase(), "p20");
  EXPECT_EQ(User().Shop->PayCount, 1) << "the profile's shop record keeps the payment";
}

}  // namespace
