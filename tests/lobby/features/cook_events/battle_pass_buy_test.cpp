/*
 * Plays the golden ticket's offer, the pass's start and end popups and the kitchen shop in a
 * running lobby scene, and reads the results from the scene objects. One fixture patches the
 * offer's layout before the scene opens, so that a test can hand over the content pack or the
 * ticket separately. The other fixture replaces no layout. Purchases are ended by firing
 * Purchase_Success or Purchase_Fail with a product id, which tells listeners whose purchase it
 * was. Popups get game time to run after each show or hide, before anything is read.
 */
#include <gtest/gtest.h>

#include "base/strings.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "engine/content/content_files.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/battle_pass_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"
#include "lobby/board/visuals/indicator.h"
#include "lobby/shop/billing/billing_controller.h"
#include "platform/store_kit.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr const char* View = "UI/View/View - BattlePassBuy.xml";

/// The golden ticket's offer, with a content pack among its special rewards.
class BattlePassBuyTest : public LobbyTest {
 protected:
  void SetUp() override {
    std::string view = ContentFiles::Read(View);
    // The attribute has to match the layout's text exactly, as the pack's object added below
    // counts as a special reward only through this list.
    view = Strings::Replace(view, R"(SpecialRewards="@Ticket:BPSpecialReward")",
                            R"(SpecialRewards="@Ticket:BPSpecialReward @Pack:BPSpecialReward")");
    // The last closing tag has to be the one of Body, because the tests look the pack up at
    // BattlePassBuy/Panel/Body/Pack. With no such tag, rfind gives npos and insert throws.
    const size_t end = view.rfind("</Object>");
    view.insert(end, R"(<Object name="Pack"><BPSpecialReward Name="winter_lights" Have="@Have"/>
      <Object name="Have" active="false"/></Object>
)");
    // The patched layout goes in before the scene opens, so that the popup is built from it.
    AddFile(View, view);
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
  }
  // Reads the object's own active flag, not its parents', so true does not by itself mean visible
  // on screen.
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveSelf(); }
  static void Open() {
    UIViewController::ShowView(ViewDB::BattlePassBuy);
    RunSeconds(1);
  }
};

TEST_F(BattlePassBuyTest, AnOwnedSpecialRewardShowsTheOfferAsBought) {
  Open();
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/NoPurchase"));
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/Purchased"));
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/Pack/Have"));
  UIViewController::HideView(ViewDB::BattlePassBuy);
  RunSeconds(1);

  // Granted while the offer is closed, so the checks cover what a new opening works out. The
  // ticket is not given: owning the pack alone is enough to swap NoPurchase for Purchased.
  Controller_Custom_Content::Instance()->ObtainContent("winter_lights");
  Open();
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/NoPurchase"));
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/Purchased"));
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/Pack/Have")) << "the owned reward is marked";
}

// The offer reads the store's own price for the ticket.
TEST_F(BattlePassBuyTest, TheOfferReadsTheStoresPriceOfTheTicket) {
  const auto* ticket = Controller_Purchases::Instance()->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true);
  ASSERT_TRUE(ticket);
  const CookStoreProduct product = Controller_Purchases::Instance()->GetProductById(ticket->ProductId);
  // An empty price would let a blank label pass the comparison below.
  ASSERT_FALSE(product.PriceText.empty());
  Open();
  EXPECT_EQ(Get<Text>("BattlePassBuy/Panel/Body/NoPurchase/Buy/Label")->PlainText(), product.PriceText);
}

TEST_F(BattlePassBuyTest, AHeldTicketShowsTheOfferAsBought) {
  // Gives the ticket without any purchase event. The offer then reads as bought, while the pack's
  // own mark still follows the pack.
  Controller_Battle_Pass::Instance()->ApplyPremium();
  Open();
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/NoPurchase")) << "nothing is sold twice";
  EXPECT_TRUE(Shown("BattlePassBuy/Panel/Body/Purchased"));
  EXPECT_FALSE(Shown("BattlePassBuy/Panel/Body/Pack/Have")) << "the pack is still not the player's";
}

TEST_F(BattlePassBuyTest, TheLobbyWaitsOnlyForItsOwnPurchase) {
  Open();
  const auto* ticket = Controller_Purchases::Instance()->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true);
  ASSERT_TRUE(ticket);
  const auto busy = [] { return Get<Indicator>("Indicator")->GetObject().IsActiveSelf(); };
  // Another screen's purchase ends first: it must not count this one's wait down in advance.
  const auto* other = Controller_Purchases::Instance()->GetPurchaseByName("offer_bundle_pack_1", true);
  ASSERT_TRUE(other);
  // If this counted towards the ticket's wait, a count of 0 would fall to -1, the click would only
  // bring it back to 0, and the indicator would stay hidden.
  EventManager::Fire(Purchase_Success{other->ProductId});
  Open();
  // The sheet stays open, unanswered.
  BillingController::Instance()->Initialize();
  // The presenter drops the answer callback, so the purchase neither succeeds nor fails until the
  // test fires an event itself.
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer) {});
  Get<Button>("BattlePassBuy/Panel/Body/NoPurchase/Buy")->Click();
  RunFrames(2);
  EXPECT_TRUE(busy()) << "the store's answer is awaited";
  // This failure carries the ticket's own product id, so it is the one that ends the wait.
  EventManager::Fire(Purchase_Fail{ticket->ProductId});
  RunFrames(2);
  EXPECT_FALSE(busy());
}

TEST_F(BattlePassBuyTest, TheKitchenShopLetsGoOnlyOfItsOwnWait) {
  // The shop is opened and closed once so that it has already been built when the purchase events
  // arrive.
  UIViewController::ShowView(ViewDB::CookShop);
  RunSeconds(1);
  UIViewController::HideView(ViewDB::CookShop);
  RunSeconds(1);
  const auto busy = [] { return Get<Indicator>("Indicator")->GetObject().IsActiveSelf(); };
  // A purchase the shop did not start ends, for both of its outcomes: the shop must not count the mark down.
  const auto* other = Controller_Purchases::Instance()->GetPurchaseByName("offer_bundle_pack_1", true);
  ASSERT_TRUE(other);
  EventManager::Fire(Purchase_Success{other->ProductId});
  EventManager::Fire(Purchase_Fail{other->ProductId});
  Open();
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer) {});
  Get<Button>("BattlePassBuy/Panel/Body/NoPurchase/Buy")->Click();
  RunFrames(2);
  EXPECT_TRUE(busy()) << "the ticket's wait shows";
}

class BattlePassPopupsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
  }
};

TEST_F(BattlePassPopupsTest, TheEndShowsOneComponentPerReward) {
  // One reward holding two kinds, 100 coins and two Freeze boosters. Three rewards must give three
  // items, not four.
  RewardInfo both = RewardInfo::FromPrice("City1", 100);
  both.AddBooster({BoosterName::Freeze, 2});
  const std::vector rewards{both, RewardInfo::FromBooster("City1", "Waiter", 1), RewardInfo::FromPrice("City1", 50)};
  UIViewController::ShowView(ViewDB::BattlePassEnd, rewards);
  RunSeconds(1);
  // Closing the end popup leads to the reward popup, whose list is read next.
  UIViewController::HideView(ViewDB::BattlePassEnd);
  RunSeconds(1);
  std::vector<std::string> shown;
  for (const auto& item : Get<ScrollView>("CookReward/Panel/Body/Well/Scroll")->Content().Children()) {
    if (!item->IsActiveSelf()) continue;
    std::string texts;
    // Joins every text of an item, so any extra label would change the string compared below.
    for (const Ref<Text>& text : item->GetObject().GetComponentsInChildren<Text>()) texts += text->PlainText();
    shown.push_back(texts);
  }
  // In the order of the list: the first reward's booster, the waiter, the coins (whose count a lobby list hides).
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "?"})) << "a reward of two kinds shows only its first";
}

TEST_F(BattlePassPopupsTest, TheStartsTimerIsRewrittenOnlyWhenItsMinuteChanges) {
  UIViewController::ShowView(ViewDB::BattlePassStart);
  RunSeconds(1);
  Text& label = *Get<Text>("BattlePassStart/Panel/Body/Timer/Label");
  const auto tick = [](float days, float hours, float minutes, float seconds) {
    EventManager::Fire(BattlePass_TimerChange{true, TimeDelta::FromValues(days, hours, minutes, seconds)});
  };
  tick(5, 3, 10, 5);
  const std::string withDays = label.PlainText();
  EXPECT_NE(withDays.find("5"), std::string::npos) << withDays;
  // A marker text: any rewrite of the label would replace it, even one with the same time. The
  // next tick goes from 5 to 1 second within minute 10, so the marker must survive.
  label.SetText("unchanged");
  tick(5, 3, 10, 1);
  EXPECT_EQ(label.PlainText(), "unchanged") << "the same minute is not written again";
  // Days and hours to the end, as the pass's button reads.
  tick(2, 3, 9, 59);
  EXPECT_EQ(label.PlainText(), TimeDelta::FromValues(2, 3, 9, 59).PrettyShortWithDays());
}

TEST_F(BattlePassPopupsTest, ABuyRefreshesTheKitchenShopMakingItIfNeeded) {
  UIViewController::ShowView(ViewDB::BattlePassBuy);
  RunSeconds(1);
  // The shop must not exist yet, or finding it at the end would prove nothing.
  ASSERT_FALSE(UIViewController::Instance()->GetView(ViewDB::CookShop));
  const auto* ticket = Controller_Purchases::Instance()->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true);
  ASSERT_TRUE(ticket);
  EventManager::Fire(Purchase_Success{ticket->ProductId});
  RunSeconds(1);
  // GetView tells that the shop has been made, not that it is open, while CheckView below tells
  // that the offer has closed.
  EXPECT_TRUE(UIViewController::Instance()->GetView(ViewDB::CookShop));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::BattlePassBuy));
}

}  // namespace
