/*
 * Exercises reward packs that are paid with the store's points or by a finished offer wall, from
 * the request to the screen. Both ways end in the same place: the purchases controller holds one
 * pending reward, and spoons and boosters are credited only when FinishPlayPointsPurchase is
 * called. Store and wall results arrive over frames and events, so the tests run some frames
 * between a request and its checks. One test drives a bare store object without the game, and the
 * last ones cover the reward window and the offer wall's cards.
 */
#include <gtest/gtest.h>

#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/rewards/play_points_reward_window.h"
#include "cooking/ui/shop/shop_advert_cards.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/advert_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "platform/advert_kit.h"
#include "platform/data_folder.h"
#include "support/cooking_test.h"

namespace {

// The store's full product id. The configuration below gives only its last part, points_pack.
constexpr const char* PointsPack = "com.vorabell.game.points_pack";

/// Two spoons packs and a pack for the store's points, over the test store and the local payment service.
class PlayPoints : public CookingTest {
 protected:
  void SetUp() override {
    // The dollar tier also sets the price in points: 1.99 costs 199. The points pack holds both
    // spoons and a booster, so delivery of each can be checked.
    UsePurchases(R"(<root>
      <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true"><reward real="5"/></purchase>
      <purchase name="p20" product_id="spoons_20" price_tier="2.99" spoons_pack="true"><reward real="20"/></purchase>
      <purchase name="points" product_id="points_pack" price_tier="1.99" for_play_points="true" hidden="true">
        <reward real="30"><booster name="Cakes" value="2"/></reward></purchase>
    </root>)");
    StartCooking();
    BillingController::Instance()->Initialize();
  }

  // Looked up at each call, so no test keeps a reference to the controller across RestartCooking.
  static Controller_Purchases& Purchases() { return *Controller_Purchases::Instance(); }
  // Spoons are the balance's real currency: a reward of real="30" raises this by 30.
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static int Cakes() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }
};

TEST_F(PlayPoints, ARedeemedPackWaitsForItsWindowAndIsDeliveredOnceWithoutCountingAsMoney) {
  StoreKit& store = StoreKit::Current();
  // Adding the difference brings the balance to exactly 250 whatever it was, so that 250 - 199
  // leaves the 51 expected below.
  store.AddPlayPoints(250 - store.PlayPoints());
  const int spoons = Spoons(), cakes = Cakes();

  ASSERT_TRUE(store.RedeemPlayPoints(PointsPack));
  // RedeemPlayPoints only tells whether the request was taken; the purchase reaches the game
  // during the following frames.
  RunFrames(3);
  EXPECT_EQ(store.PlayPoints(), 51) << "a hundred points to the dollar, rounded up";
  EXPECT_EQ(store.PendingCount(), 0) << "verified and confirmed like any purchase";
  // Asserted rather than expected, because the next line dereferences the pending reward.
  ASSERT_TRUE(Purchases().IsPlayPointsRewardPending());
  EXPECT_EQ(Purchases().PendingPlayPointsReward()->Name, "points");
  EXPECT_EQ(Spoons(), spoons) << "nothing before the window";
  EXPECT_EQ(Purchases().PurchaseAmount("points"), 0);

  // The store is told it is done, so a game that ends before the window closes must find the reward waiting.
  RestartCooking();
  ASSERT_TRUE(Purchases().IsPlayPointsRewardPending());
  EXPECT_EQ(Purchases().PendingPlayPointsReward()->Name, "points");

  Purchases().FinishPlayPointsPurchase();
  EXPECT_FALSE(Purchases().IsPlayPointsRewardPending());
  EXPECT_EQ(Spoons(), spoons + 30);
  EXPECT_EQ(Cakes(), cakes + 2);
  EXPECT_EQ(Purchases().PurchaseAmount("points"), 1);
  EXPECT_EQ(Purchases().LastSpoonsPackPurchase(), "") << "this path leaves the last purchase alone";
  // With nothing pending, a second call must change nothing.
  Purchases().FinishPlayPointsPurchase();
  EXPECT_EQ(Spoons(), spoons + 30) << "once";
  RunFrames(3);
  EXPECT_EQ(User().PurchaseData->TotalPayCount(), 0) << "points are no money in the payment history";

  // Short of points, or for a product the store does not sell: nothing spent, nothing comes.
  EXPECT_FALSE(store.RedeemPlayPoints(PointsPack));
  EXPECT_FALSE(store.RedeemPlayPoints("com.vorabell.game.unknown"));
  // An accepted redemption would arrive within these frames, as the first one did, so a late
  // delivery would be caught too. The 51 points left are short of the 199 needed.
  RunFrames(3);
  EXPECT_EQ(store.PlayPoints(), 51);
  EXPECT_FALSE(Purchases().IsPlayPointsRewardPending());
}

TEST_F(PlayPoints, ACompletedOfferPaysTheOfferWallsPackAndRaisesItsRewardEvent) {
  // Each opening and closing of the wall in the order heard, so a repeated or missing event shows
  // as well as a wrong one.
  std::vector<bool> walls;
  int rewards = 0;
  const ListenerToken change =
      EventManager::Subscribe<Offerwall_Change>(this, [&](const Offerwall_Change& e) { walls.push_back(e.Show); });
  const ListenerToken reward =
      EventManager::Subscribe<Tapjoy_RewardReceived>(this, [&](const Tapjoy_RewardReceived&) { ++rewards; });
  bool complete = false;
  const ListenerToken card = AdvertKit::Current().OfferwallRequested.Add(
      this, [&complete](const std::function<void(bool)>& closed) { closed(complete); });
  const int points = StoreKit::Current().PlayPoints();

  Controller_Advertisement::Instance()->ShowOfferwall();
  RunFrames(3);
  EXPECT_EQ(walls, (std::vector<bool>{true, false}));
  EXPECT_EQ(rewards, 0) << "closed before its end";
  EXPECT_FALSE(Purchases().IsPlayPointsRewardPending());

  complete = true;
  Controller_Advertisement::Instance()->ShowOfferwall();
  RunFrames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Purchases().IsPlayPointsRewardPending());
  EXPECT_EQ(StoreKit::Current().PlayPoints(), points) << "the offer paid, not the points";

  // A pack redeemed later is the points' own and raises no offer's event.
  Purchases().FinishPlayPointsPurchase();
  // The offer's reward was finished first, so the pending flag checked at the end can only come
  // from this pack. The 200 points cover its price of 199 whatever was left before.
  StoreKit::Current().AddPlayPoints(200);
  ASSERT_TRUE(StoreKit::Current().RedeemPlayPoints(PointsPack));
  RunFrames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Purchases().IsPlayPointsRewardPending());

  // The handlers capture locals of this test by reference, so they must be gone before it returns.
  AdvertKit::Current().OfferwallRequested.Remove(card);
  EventManager::Unsubscribe<Offerwall_Change>(change);
  EventManager::Unsubscribe<Tapjoy_RewardReceived>(reward);
}

// The wall's reward is heard by the spoons window that opened the wall, which gives way to the reward's own window,
// shown as the wall's and so without the points' medal. With no spoons window standing, nobody opens it.
TEST_F(PlayPoints, TheWallsRewardTakesTheSpoonsWindowsPlaceAndShowsNoMedal) {
  Manager_Window& windows = Manager_Window::Instance();
  EventManager::Fire(Tapjoy_RewardReceived{});
  RunSeconds(1);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Play_Points_Reward));

  const ListenerToken card =
      AdvertKit::Current().OfferwallRequested.Add(this, [](const std::function<void(bool)>& closed) { closed(true); });
  windows.ShowWindow<Window_Buy_Spoons>([](Window_Buy_Spoons& window) { window.Setup(3, false, "test"); });
  RunSeconds(1);
  Controller_Advertisement::Instance()->ShowOfferwall();
  RunSeconds(1);
  AdvertKit::Current().OfferwallRequested.Remove(card);
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Buy_Spoons));
  ASSERT_TRUE(windows.HasActiveWindowType(WindowType::Window_Play_Points_Reward));
  EXPECT_FALSE(Get("Window_Play_Points_Reward/Page/Card/Points")->IsActiveSelf());
}

TEST_F(PlayPoints, TheCaptionNamesBoostersOrGemsAndTheMedalShowsOnlyForPoints) {
  const Ref<SceneObject> window = Spawn(R"(<Object use="cooking/windows/common/Window_Play_Points_Reward"/>)");
  const Ref<Window_Play_Points_Reward> view = window->GetComponent<Window_Play_Points_Reward>();
  const Ref<Text> caption = window->GetTransform().Find("Page/Card/Caption")->GetComponent<Text>();
  // The caption as the window's file has it, which a reward with neither gems nor boosters must
  // leave in place.
  const std::string editors = caption->GetText();
  RewardInfo gems, both, neither;
  gems.Price.Real = 50;
  both.Price.Real = 50;
  both.Boosters.emplace_back("Cakes", 2);
  // Boosters take precedence over gems when a reward has both, and a null reward gets the
  // boosters' caption.
  const struct {
    const RewardInfo* reward;
    std::string caption;
  } cases[] = {{&neither, editors},
               {&gems, "Your gems have arrived. Happy cooking!"},
               {&both, "Your boosters have arrived. Happy cooking!"},
               {nullptr, "Your boosters have arrived. Happy cooking!"}};
  for (const auto& c : cases) {
    // Without this reset the last case would prove nothing: it expects the same text as the case
    // before it, so a SetupText that ignored null would still pass.
    caption->SetText(editors);
    view->SetupText(c.reward);
    EXPECT_EQ(caption->GetText(), c.caption);
  }
  // Shown first and hidden second, so the second pass checks that a medal already on is switched
  // off.
  for (const bool points : {true, false}) {
    view->Show(points);
    EXPECT_EQ(window->GetTransform().Find("Page/Card/Points")->GetObject().IsActiveSelf(), points);
  }
}

TEST(TestStore, ARedemptionMadeBeforeTheGameAsksComesAtTheNextStartFromTheSavedBalance) {
  struct Listener final : StoreListener {
    void OnInitialized() override {}
    void OnInitializeFailed(StoreFailure) override {}
    StoreProcessResult ProcessPurchase(const StoreProduct& product) override {
      // The receipt is read with the same key that Configure is given below. PaidWith tells a
      // redemption from a purchase with money.
      Delivered.push_back(TestStoreToken::Read(product.Receipt, "key")->PaidWith);
      return StoreProcessResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct&, StoreFailure) override {}
    std::vector<std::string> Delivered;
  };
  const std::string path = DataFolder::PathOf("points_store.db");
  const std::vector<StoreProductDefinition> catalogue = {{.Id = "pack", .PriceUsd = 1.5}};
  // Held outside the inner scope, so the deliveries can still be read after the first store is
  // gone.
  const auto listener = std::make_shared<Listener>();
  {
    // This store ends with the scope, before a second one opens the same file.
    StoreKit store(path);
    store.Configure({.SigningKey = "key", .StartingPlayPoints = 400});
    EXPECT_FALSE(store.RedeemPlayPoints("pack")) << "not before the store is ready";
    // These calls only queue: the redemptions are made inside Initialize, in turn. At 1.5 dollars
    // each costs 150 points, so 400 falls to 250, then to 100, and the third cannot be paid.
    store.RedeemPlayPointsAtStart("pack");
    store.RedeemPlayPointsAtStart("pack");
    store.RedeemPlayPointsAtStart("pack");
    store.Initialize(listener, catalogue);
    EXPECT_EQ(store.PlayPoints(), 100) << "two of three: the third falls short";
  }
  EXPECT_EQ(listener->Delivered, (std::vector<std::string>{"play_points", "play_points"}));
  StoreKit store(path);
  // The same starting 400 is given again, so a balance of 100 can only have come from the file.
  store.Configure({.SigningKey = "key", .StartingPlayPoints = 400});
  EXPECT_EQ(store.PlayPoints(), 100) << "the balance is the store's, not the setting's";
}

// The offer wall's corners redraw on its opening and closing, and wait while it is open.
TEST_F(PlayPoints, TheOfferWallsCardsRedrawAndWaitWhileTheWallIsOpen) {
  const Ref<SceneObject> card = Spawn(R"(<Object>
      <Card_Offerwall_Spoons MainOfferObjects="@Main" OfferwallObjects="@Wall" Anim_Loading="@Wall/Wait"/>
      <Object name="Main"/><Object name="Wall" active="false"><Object name="Wait" active="false"/></Object>
    </Object>)");
  const Ref<SceneObject> item = Spawn(R"(<Object>
      <Offerwall_Shop_Window_Currency_Item Button="@Buy" Anim_Loading="@Wait"/>
      <Object name="Buy"><Button/></Object><Object name="Wait" active="false"/>
    </Object>)");
  // A placement that the player's segment does not list.
  item->GetComponent<Offerwall_Shop_Window_Currency_Item>()->OfferwallName = "TestOfferwallNowhere";
  // Reads an object's own switch, not whether its parents are shown: below, Wait is on inside a
  // Wall that is off.
  const auto child = [](const Ref<SceneObject>& root, const char* path) {
    return root->GetTransform().Find(path)->GetObject().IsActiveSelf();
  };
  // The checks on Main and Wall rest on this: as the wall is refused here, the card must keep its
  // main offer both while the wall is open and after.
  ASSERT_FALSE(Card_Offerwall_Spoons::CanActivateOfferwall()) << "no segment of this player lists the spoons window";

  // Fired by hand, with no wall behind it: the event alone must make the cards redraw.
  EventManager::Fire(Offerwall_Change{.Show = true});
  EXPECT_TRUE(child(card, "Main"));
  EXPECT_FALSE(child(card, "Wall"));
  EXPECT_TRUE(child(card, "Wall/Wait")) << "the wall is open all the same";
  EXPECT_FALSE(item->IsActiveSelf()) << "an item whose placement is refused leaves the tab";
  EXPECT_TRUE(child(item, "Wait"));

  EventManager::Fire(Offerwall_Change{.Show = false});
  EXPECT_TRUE(child(card, "Main"));
  EXPECT_FALSE(child(card, "Wall/Wait"));
}

}  // namespace
