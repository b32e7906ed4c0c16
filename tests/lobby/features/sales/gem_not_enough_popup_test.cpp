#include <gtest/gtest.h>

#include "cooking/state/economy/controller_purchases.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/cook_shop_controller.h"
#include "platform/store_kit.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A player without gems, shown the shortage as a refill or an upgrade would show it.
class GemNotEnoughPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay":1,"Jewel":0})");
    RunSeconds(2);
    BillingController::Instance()->Initialize();
    UIViewController::ShowView(ViewDB::GemNotEnough);
    RunSeconds(1);
  }
  /// The names of the cards shown in one part of the row.
  static std::vector<std::string> Shown(std::string_view part) {
    std::vector<std::string> names;
    for (const auto& card :
         Get<Transform>(std::string("GemNotEnough/Panel/Body/Offers/Row/") + std::string(part))->Children())
      if (card->GetObject().IsActiveSelf()) names.push_back(card->GetObject().Name());
    return names;
  }
  /// A hidden pack is no card of its own, but for a bundle the hidden ones are only the bundles' sale variants: the
  /// starter pack, hidden from the shop's list, is one.
  static std::vector<std::string> Names(const std::vector<PurchasesConfig::PurchaseInfo>& purchases, size_t most,
                                        bool bundles = false) {
    std::vector<std::string> names;
    for (const auto& purchase : purchases) {
      const bool card = bundles ? !(purchase.IsHidden && purchase.IsBundlePack) : !purchase.IsHidden;
      if (card && names.size() < most) names.push_back(purchase.Name);
    }
    return names;
  }
  static bool Busy() { return Get<Indicator>("Indicator")->GetObject().IsActiveSelf(); }
  static Ref<SceneObject> Card(const std::string& name) { return Get(name); }
};

TEST_F(GemNotEnoughPopupTest, OffersTheShopsFirstBundlesAndSpoonPacks) {
  const auto& shop = *Resolve<CookShopController>();
  EXPECT_EQ(Shown("Bundles"), Names(shop.GetBundlesInfo(false), 2, true));
  EXPECT_EQ(Shown("Spoons"), Names(shop.GetSpoonsInfo(), 4));
  EXPECT_EQ(Shown("Spoons").size(), 4u);
}

TEST_F(GemNotEnoughPopupTest, ASpoonPackBoughtHereBringsItsGemsAndTheOffersAreLaidOutAgain) {
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  const std::string pack = Shown("Spoons").back();
  const int gems = Controller_Purchases::Instance()->GetPurchaseByName(pack, true)->Count();
  // Another card put away meanwhile comes back with the new layout.
  const Ref<SceneObject> other = Card(Shown("Spoons").front());
  other->SetActive(false);
  Get<Button>(pack + "/Buy")->Click();
  RunSeconds(1);
  EXPECT_EQ(User().Jewel.Value(), gems);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GemNotEnough)) << "the popup stays for another pack";
  EXPECT_TRUE(other->IsActiveSelf());
  EXPECT_FALSE(Busy());
}

TEST_F(GemNotEnoughPopupTest, WaitsForItsOwnPurchaseOnlyAndLetsGoWhenItFails) {
  // A purchase that another screen started and that ends now is not this popup's to count down.
  const auto* other = Controller_Purchases::Instance()->GetPurchaseByName(Shown("Spoons").front(), true);
  EventManager::Fire(Purchase_Fail{other->ProductId});
  // The sheet stays open, unanswered.
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer) {});
  Get<Button>(Shown("Spoons").back() + "/Buy")->Click();
  RunFrames(2);
  EXPECT_TRUE(Busy()) << "the store's answer is awaited";
  EventManager::Fire(Purchase_Fail{other->ProductId});
  RunFrames(2);
  EXPECT_FALSE(Busy());
  EXPECT_EQ(User().Jewel.Value(), 0);
}

// Closed while the store's sheet is still up, the popup is only put away: the purchase's end must still take its busy
// mark off the lobby, or nothing could be tapped again.
TEST_F(GemNotEnoughPopupTest, ClosedBeforeTheStoreAnswersItStillLetsGoOfTheBusyMark) {
  for (const bool bought : {false, true}) {
    UIViewController::ShowView(ViewDB::GemNotEnough);
    RunSeconds(1);
    StoreKit::SheetAnswer pending;
    StoreKit::Current().SetSheetPresenter(
        [&pending](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { pending = std::move(answer); });
    Get<Button>(Shown("Spoons").back() + "/Buy")->Click();
    RunFrames(2);
    ASSERT_TRUE(pending) << bought;
    UIViewController::HideView(ViewDB::GemNotEnough);
    RunSeconds(1);
    EXPECT_TRUE(Busy()) << bought;
    pending(bought);
    RunSeconds(1);
    EXPECT_FALSE(Busy()) << bought;
  }
}

TEST_F(GemNotEnoughPopupTest, ASaleStartingOrEndingLaysTheOffersOutAgainWhileItIsShown) {
  for (const bool starts : {true, false}) {
    const Ref<SceneObject> card = Card(Shown("Spoons").front());
    card->SetActive(false);
    starts ? EventManager::Fire(Sale_Start{}) : EventManager::Fire(Sale_End{});
    EXPECT_TRUE(card->IsActiveSelf()) << starts;
  }
  UIViewController::HideView(ViewDB::GemNotEnough);
  RunSeconds(1);
  const Ref<SceneObject> card = Card(Shown("Spoons").front());
  card->SetActive(false);
  EventManager::Fire(Sale_Start{});
  EXPECT_FALSE(card->IsActiveSelf()) << "a hidden popup waits for its next showing";
}

}  // namespace
