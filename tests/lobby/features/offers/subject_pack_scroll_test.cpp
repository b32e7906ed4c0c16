/*
 * Runs the lobby's row of themed sale packs against a small purchase and sale config put in place
 * by the fixture's constructor. Each test opens a lobby or a cooking session, spawns the row, and
 * reads it through Listed, which joins the sale names and compares the buttons with the list.
 * Time, one purchase and the lobby's button bar then change what the row holds or how visible it
 * is.
 */
#include <gtest/gtest.h>

#include "cooking/state/economy/controller_purchases.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/offer_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/offers/subject_pack_scroll.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "support/cooking_test.h"
#include "support/sale_timer_check.h"

namespace {

constexpr const char* Purchases = R"(<root>
  <purchase name="content_pack_winter_lights" product_id="pack_winter" price_tier="4.99" custom_bundle_pack="true">
    <reward content="winter_lights"/></purchase>
  <purchase name="content_pack_tropical_summer" product_id="pack_summer" price_tier="4.99" custom_bundle_pack="true">
    <reward content="tropical_summer"/></purchase>
</root>)";

/// The clock starts on 2027-01-04 10:00: two themed packs run, the summer one for a day, and a super bundle beside
/// them.
constexpr const char* Sales = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <sales/>
  <bundle_sales>
    <bundle_sale cfg_ver="2" name="winter" purchase="content_pack_winter_lights" start="2027-01-04 00-00" duration="72"
                 buy_count="1" scroll_type="1"><user_segment not_paying="true"/></bundle_sale>
    <bundle_sale cfg_ver="2" name="super" purchase="content_pack_winter_lights" start="2027-01-04 00-00" duration="72"
                 scroll_type="2"><user_segment not_paying="true"/></bundle_sale>
    <bundle_sale cfg_ver="2" name="summer" purchase="content_pack_tropical_summer" start="2027-01-04 00-00"
                 duration="24" scroll_type="1"><user_segment not_paying="true"/></bundle_sale>
  </bundle_sales>
</root>)xml";

class SubjectPackScrollTest : public CookingTest {
 protected:
  SubjectPackScrollTest() { UseSales(Purchases, Sales); }
  void Open() {
    _scroll = Spawn(R"(<Object use="lobby/hud/events/subject_packs"/>)")->GetComponent<SubjectPackScroll>();
    RunFrames(2);
  }
  // The position is found by subtracting the start of the list from the address of the element, so
  // CurrentPacks must give the same contiguous storage at each call within the loop. An empty list
  // gives an empty string and compares no buttons.
  std::string Listed() const {
    std::string names;
    for (const auto& pack : _scroll->CurrentPacks()) {
      names += (names.empty() ? "" : " ") + pack.SaleName;
      // The buttons stand in the container in the list's order.
      EXPECT_EQ(pack.Go->GetTransform().SiblingIndex(), static_cast<int>(&pack - _scroll->CurrentPacks().data()));
    }
    return names;
  }

  Ref<SubjectPackScroll> _scroll;
};

TEST_F(SubjectPackScrollTest, ListsNothingUntilTheServersTimeIsKnownThenTheRunningThemedPacks) {
  OpenLobby();
  Open();
  EXPECT_EQ(Listed(), "");
  AddStarter();
  EXPECT_EQ(Listed(), "winter summer") << "in the sale config's order, and only the themed ones";
}

TEST_F(SubjectPackScrollTest, APackThatEndsOrSellsOutLeavesTheScrollOnItsChange) {
  StartCooking();
  BillingController::Instance()->Initialize();
  // The store's sheet is answered with true as soon as it is asked for, so the purchase further
  // down needs no tap and completes within a few frames.
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  Open();
  ASSERT_EQ(Listed(), "winter summer");
  const Ref<SubjectPackButton> winter = _scroll->CurrentPacks()[0].Go;

  // From 10:00 on the 4th, fifteen hours lead to 01:00 on the 5th. The summer pack's 24 hours
  // ended at midnight, while the winter pack's 72 last until the 7th.
  Skip(TimeSpan::FromHours(15));
  RunFrames(3);
  EXPECT_EQ(Listed(), "winter");
  EXPECT_EQ(_scroll->CurrentPacks()[0].Go, winter) << "a pack still running keeps its button";

  // Its one sale reached, the pack is off sale at once.
  auto& purchases = *Controller_Purchases::Instance();
  purchases.StartPurchase(purchases.GetPurchaseByName("content_pack_winter_lights", true)->ProductId);
  RunFrames(3);
  EXPECT_EQ(Listed(), "");
}

TEST_F(SubjectPackScrollTest, AButtonsCountdownIsItsOwnBundlesAndChangesOnlyWithTheMinute) {
  StartCooking();
  Open();
  ASSERT_EQ(Listed(), "winter summer");
  // Index 1 is the summer pack, as the list asserted above shows. The winter pack is handed to the
  // check as the other bundle, whose time must not drive this label.
  Text& label = *_scroll->CurrentPacks()[1].Go->GetTransform().Find("Timer/Label")->GetComponent<Text>();
  ExpectSaleCountdownRepaintsOnItsOwnNewMinute(label, "summer", "winter");
}

TEST_F(SubjectPackScrollTest, ThePacksFadeWithTheLobbysButtonsAndLeaveEvenWithTheClockStopped) {
  StartCooking();
  const Ref<LobbyUIController> bar = Spawn(R"(<Object><LobbyUIController Root="@."/>
    <Object use="lobby/hud/events/subject_packs"/></Object>)")
                                         ->GetComponent<LobbyUIController>();
  _scroll = bar->GetComponentInChildren<SubjectPackScroll>();
  RunFrames(2);
  ASSERT_EQ(_scroll->CurrentPacks().size(), 2u);
  const auto alphas = [this] {
    std::vector<float> alpha;
    for (const auto& pack : _scroll->CurrentPacks()) alpha.push_back(pack.Go->GetComponent<CanvasGroup>()->Alpha());
    return alpha;
  };
  // With the game's clock at a standstill the fade can finish only if it runs on unscaled time.
  // Half a second must take both packs to zero.
  FrameTime::SetTimeScale(0);
  bar->Push("Shop", LobbyBtnType::Default);
  RunSeconds(0.5f);
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0}));
  // The bar comes back a moment after the last pop, by the game's clock.
  FrameTime::SetTimeScale(1);
  bar->Pop("Shop");
  RunSeconds(1);
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1}));
}

}  // namespace
