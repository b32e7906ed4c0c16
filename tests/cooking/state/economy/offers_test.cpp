/*
 * Checks limited offers, the new players' starter pack, the segments that decide who gets them,
 * and the popups, buttons, icon and window that present them. A shared fixture supplies its own
 * purchases, offers and segments, starts the game and lets the store accept what is bought. Tests
 * then move the clock with Pass, buy with Buy, and compare the controllers' state with the events
 * they send. Time ends runs and cooldowns, while a login, a purchase or a configuration refresh
 * judges the player's segment anew. The icon and window fixtures build on the same one and add
 * their decorations before the game starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/braincloud/braincloud_records.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_offer_segments.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_rookie.h"
#include "cooking/ui/offers/offer_views.h"
#include "cooking/ui/window_events/event_offer_preview_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/backend_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "ids/connector_type.h"
#include "lobby/features/offers/pack_popup.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/guide/content_possible.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "support/cooking_test.h"
#include "utils/lobby/term_format.h"
#include "views/view_db.h"

namespace {

// The offer_bundle_pack mark is what lets an offer be seen: "big" and "small" carry it, "plain"
// does not, and the test of the unsold offer relies on that. "starter" belongs to the starter
// pack, which runs apart from the other offers.
constexpr const char* Purchases = R"(<root>
  <purchase cfg_ver="4" name="big" product_id="offer_big" price_tier="9.99" offer_bundle_pack="true" hidden="true"><reward real="90"/></purchase>
  <purchase cfg_ver="4" name="small" product_id="offer_small" price_tier="2.99" offer_bundle_pack="true" hidden="true"><reward real="20"/></purchase>
  <purchase cfg_ver="4" name="plain" product_id="plain" price_tier="1.99"><reward real="10"/></purchase>
  <purchase cfg_ver="4" name="starter" product_id="starter" price_tier="4.99" hidden="true"><reward real="60"/></purchase>
</root>)";

/// "first" has no delay, so the next run may start an hour after its end. "rookies" names the new players' segment
/// and never runs.
constexpr const char* Offers = R"xml(<root cfg_ver="1">
  <common unlock_level="(NewYork,0,0)"/>
  <offers>
    <offer cfg_ver="2" name="StarterPack" segment="everybody" purchase="starter" duration="48"/>
    <offer cfg_ver="2" name="first" segment="everybody" purchase="big" duration="24" discount_size="50"/>
    <offer cfg_ver="2" name="second" segment="everybody" purchase="small" duration="12" delay="0"/>
    <offer cfg_ver="2" name="rookies" segment="NewPlayers" purchase="small" duration="12"/>
  </offers>
</root>)xml";

// The order matters, because the last matching segment wins. A fresh player matches "everybody",
// and from the thirtieth day "old" as well. "NewPlayers" stands twice: the first entry decides who
// is new, and the one at the end would win for any player if that name were not skipped.
constexpr const char* Segments = R"(<root><segments>
  <segment name="NewPlayers"><attributes cfg_ver="2"><player_age condition="Less" value="2"/><boost_balance_separate/></attributes></segment>
  <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
  <segment name="old"><attributes cfg_ver="2"><player_age condition="GreaterEquals" value="30"/><boost_balance_separate/></attributes></segment>
  <segment name="NewPlayers"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
</segments></root>)";

class OffersTest : public CookingTest {
 protected:
  // Files and the feature flag have to be added before StartCooking, because the game reads its
  // configuration as it starts. Billing is initialized on the running game, and the two frames at
  // the end let the controllers settle and the first offer begin. Tests pass their own offers or
  // segments to replace the defaults.
  void Start(const char* offers = Offers, const char* segments = Segments) {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root().SelectFirstNode("features").AddAttrValue("offers", true);
    SetDefs(defs.Root().OuterXml());
    AddFile("Configs/Purchases/PurchasesConfig.xml", Purchases);
    AddFile("Configs/Purchases/OffersConfig.xml", offers);
    AddFile("Configs/Configs/OfferSegmentsConfig.xml", segments);
    StartCooking();
    BillingController::Instance()->Initialize();
    // Answers the store's sheet with yes at once, so that a purchase goes through without anyone
    // tapping.
    StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
    RunFrames(2);
  }
  static Controller_Offer& Offer() { return *Controller_Offer::Instance(); }
  static Controller_Rookie& Rookie() { return *Controller_Rookie::Instance(); }
  // Takes the purchase's name from the configuration, not its product id, and follows the same
  // path as a real purchase. The name must exist, since the lookup's result is used unchecked. The
  // three frames give the store's answer time to reach the controllers.
  static void Buy(const char* name) {
    auto& purchases = *Controller_Purchases::Instance();
    purchases.StartPurchase(purchases.GetPurchaseByName(name, false)->ProductId);
    RunFrames(3);
  }
  /// The server's time overshoots a skip by a frame and settles back, so give the run a moment to be presented.
  static void Pass(TimeSpan span) {
    Skip(span);
    RunFrames(90);
  }
};

// The new players' list is built once, with the country known then; a later login moves only the offers' segment.
TEST_F(OffersTest, TheNewPlayersKeepTheCountryTheyWereJudgedWith) {
  // No country is known at the start, so neither segment that asks for DE matches and "everybody"
  // is chosen. After the login "german" matches too and wins as the later entry, while the new
  // players' segment, with the very same condition, still says no.
  Start(Offers, R"(<root><segments>
    <segment name="NewPlayers"><attributes cfg_ver="2"><country_code condition="Contains" value="DE"/><boost_balance_separate/></attributes></segment>
    <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
    <segment name="german"><attributes cfg_ver="2"><country_code condition="Contains" value="DE"/><boost_balance_separate/></attributes></segment>
  </segments></root>)");
  const auto& segments = *Controller_Offer_Segments::Instance();
  ASSERT_NE(segments.CurrentSegment(), nullptr);
  EXPECT_EQ(segments.CurrentSegment()->Name, "everybody");
  auto user = std::make_shared<Dto::UserInfo>();
  user->countryCode = "DE";
  EventManager::Fire(BrainCloudLoginSuccess{user, ConnectorType::Anonymous});
  ASSERT_NE(segments.CurrentSegment(), nullptr);
  EXPECT_EQ(segments.CurrentSegment()->Name, "german");
  EXPECT_FALSE(segments.RookieSegmentIsValidAttributes());
}

// A new players' segment that first comes with a later configuration takes the country known at that moment.
TEST_F(OffersTest, TheNewPlayersListTakesTheCountryKnownWhenItIsFirstFound) {
  Start(Offers, R"(<root><segments>
    <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
  </segments></root>)");
  // Clears what the start logged, so that the message expected below can come only from the login.
  TakeErrors();
  auto user = std::make_shared<Dto::UserInfo>();
  user->countryCode = "DE";
  EventManager::Fire(BrainCloudLoginSuccess{user, ConnectorType::Anonymous});
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Rookie Segmentinfo is null!")));
  AddFile("Configs/Configs/OfferSegmentsConfig.xml", R"(<root><segments>
    <segment name="NewPlayers"><attributes cfg_ver="2"><country_code condition="Contains" value="DE"/><boost_balance_separate/></attributes></segment>
    <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
  </segments></root>)");
  // The file has been replaced while the game runs, so the loader drops the embedded
  // configurations it holds before the refresh asks for them again. The country was set by the
  // earlier login, which is why the segment matches as soon as it appears.
  Context_Cooking::Instance().ConfigsLoader->ClearEmbeddedConfigs();
  State().TryRefreshConfigs();
  RunSeconds(10);
  EXPECT_TRUE(Controller_Offer_Segments::Instance()->RookieSegmentIsValidAttributes());
}

// A segments configuration that cannot be read leaves no segment chosen, and says so.
TEST_F(OffersTest, WithoutASegmentsConfigurationNoSegmentIsChosenAndItSaysSo) {
  // The tags are never closed, so the text is not valid XML and the load fails.
  Start(Offers, "<root><segments>");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Loading embedded config fail!")));
  EXPECT_EQ(Controller_Offer_Segments::Instance()->CurrentSegment(), nullptr);
}

// Without a new players' segment no player is new: the starter pack never runs, and each look for the segment says so.
TEST_F(OffersTest, WithoutANewPlayersSegmentNoOneIsNewAndEachLookSaysSo) {
  Start(Offers, R"(<root><segments>
    <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
  </segments></root>)");
  const auto& segments = *Controller_Offer_Segments::Instance();
  EXPECT_FALSE(segments.RookieSegmentIsValidAttributes());
  ASSERT_NE(segments.CurrentSegment(), nullptr);
  EXPECT_EQ(segments.CurrentSegment()->Name, "everybody");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Rookie Segmentinfo is null!")));
  // The errors of the start were taken just above, so a message found after this purchase is a new
  // one: the purchase made the controller look for the segment again.
  Buy("plain");
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Rookie Segmentinfo is null!"))) << "tried again";
}

TEST_F(OffersTest, TheLastMatchingSegmentCountsAndTheNewPlayersAreNeverOne) {
  Start();
  const auto& segments = *Controller_Offer_Segments::Instance();
  ASSERT_NE(segments.CurrentSegment(), nullptr);
  EXPECT_EQ(segments.CurrentSegment()->Name, "everybody");  // the later "NewPlayers" matches too, but is skipped
  EXPECT_TRUE(segments.RookieSegmentIsValidAttributes());   // the first "NewPlayers": under two days old

  // Thirty days meet the GreaterEquals 30 of "old" and fail the Less 2 of the first "NewPlayers".
  // The two answers then part: the new players' check already sees the new age, while the chosen
  // segment stays until something asks for it again.
  Pass(TimeSpan::FromDays(30));
  EXPECT_FALSE(segments.RookieSegmentIsValidAttributes());  // measured at each call
  EXPECT_EQ(segments.CurrentSegment()->Name, "everybody");  // kept until a refresh, a login or a purchase
  Buy("plain");
  EXPECT_EQ(segments.CurrentSegment()->Name, "old");
}

TEST_F(OffersTest, AnOfferRunsItsDurationAndTheNextWaitsForTheCooldown) {
  std::vector<std::pair<std::string, bool>> changes;
  // Subscribed before Start, because the first run begins during it and its event belongs in the
  // expected list.
  const ListenerToken token = EventManager::Subscribe<Offer_StateChanged>(
      this, [&](const Offer_StateChanged& e) { changes.emplace_back(e.Name, e.Over); });
  Start();
  ASSERT_TRUE(Offer().IsOffersActive());
  const DateTime start = Offer().FindState("first")->StartTime;
  EXPECT_EQ(Offer().GetCurrentOffer(), "first");
  EXPECT_EQ(Offer().FindOfferByName(Controller_Offer::StarterPack), nullptr);
  // The countdown is the run's own: a whole day from its start, not from the earliest date.
  EXPECT_NEAR(Offer().EventTimer().Span.TotalHours(), 24, 0.01);
  // Without a delay the next may start one hour after the run.
  EXPECT_EQ(Offer().OfferCooldown().ToUnixSeconds(), (start + TimeSpan::FromHours(25)).ToUnixSeconds());
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"first", false}}));

  // Counted from the start of "first": its run ends at 24 hours, the look at 24.5 falls into the
  // cooldown that lasts until 25, and the one at about 25 hours and a minute is past it.
  Pass(TimeSpan::FromHours(24));
  EXPECT_FALSE(Offer().IsOffersActive());
  EXPECT_TRUE(Offer().FindState("first")->Finished);
  Pass(TimeSpan::FromMinutes(30));
  EXPECT_FALSE(Offer().IsOffersActive());  // within the cooldown
  Pass(TimeSpan::FromMinutes(31));
  // Past the cooldown the finished run is made fresh, and the next offer in the file starts.
  ASSERT_TRUE(Offer().IsOffersActive());
  EXPECT_EQ(Offer().GetCurrentOffer(), "second");
  EXPECT_FALSE(Offer().FindState("first")->Started);
  EXPECT_FALSE(Offer().FindState("rookies") && Offer().FindState("rookies")->Started);

  // "second" has no delay, and "first", fresh again, comes before it in the file.
  Pass(TimeSpan::FromHours(12));
  EXPECT_EQ(Offer().GetCurrentOffer(), "first");
  // A run made fresh after its cooldown says "over" again, as its finish did: listeners ask IsOffersActive. The run
  // that ends without a delay lets the next begin in the same frame, before its own end is told.
  EXPECT_EQ(
      changes,
      (std::vector<std::pair<std::string, bool>>{
          {"first", false}, {"first", true}, {"first", true}, {"second", false}, {"first", false}, {"second", true}}));
  EventManager::Unsubscribe<Offer_StateChanged>(token);
}

// While a run goes on, every update tells its offer's time left.
TEST_F(OffersTest, ARunningOfferTellsItsTimeLeftAtEveryUpdate) {
  Start();
  ASSERT_EQ(Offer().GetCurrentOffer(), "first");
  std::vector<double> left;
  const ListenerToken token = EventManager::Subscribe<Offer_TimerChange>(this, [&](const Offer_TimerChange& e) {
    if (e.Name == "first") left.push_back(e.Timer.Span.TotalHours());
  });
  // One event for each frame, so five frames must leave five entries. The first still reads about
  // 24 hours, as nothing but a few frames has passed since the start.
  RunFrames(5);
  EventManager::Unsubscribe<Offer_TimerChange>(token);
  ASSERT_EQ(left.size(), 5u);
  EXPECT_NEAR(left.front(), 24, 0.01);
  EXPECT_LE(left.back(), left.front());
}

// Here the listener is attached after Start, unlike in the test above, so the list begins empty
// and the start of "first" is not in it.
TEST_F(OffersTest, BuyingEndsTheRunButNotItsCooldown) {
  Start();
  std::vector<std::pair<std::string, bool>> changes;
  const ListenerToken token = EventManager::Subscribe<Offer_StateChanged>(
      this, [&](const Offer_StateChanged& e) { changes.emplace_back(e.Name, e.Over); });
  const DateTime start = Offer().FindState("first")->StartTime;
  Buy("small");  // not the running offer's pack, and "second" has not started: nothing changes
  EXPECT_EQ(Offer().GetCurrentOffer(), "first");
  EXPECT_FALSE(Offer().FindState("second")->Started);
  EXPECT_TRUE(changes.empty()) << "completing an offer that has not started says nothing";
  Buy("big");
  EXPECT_FALSE(Offer().IsOffersActive());
  EXPECT_TRUE(Offer().FindState("first")->Finished);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"first", true}}));
  EventManager::Unsubscribe<Offer_StateChanged>(token);
  // The pack was bought moments after the run began, yet the cooldown still ends 25 hours after
  // the start and not one hour after the purchase. At 24 hours nothing runs; the next hour, with
  // the extra frames in Pass, brings "second".
  Pass(TimeSpan::FromHours(24));
  EXPECT_FALSE(Offer().IsOffersActive());
  Pass(TimeSpan::FromHours(1));
  EXPECT_EQ(Offer().GetCurrentOffer(), "second");
  EXPECT_GE(Offer().FindState("second")->StartTime.ToUnixSeconds(), (start + TimeSpan::FromHours(25)).ToUnixSeconds());
}

TEST_F(OffersTest, ARunOutlastsARestart) {
  Start();
  Offer().ApplyStartWindowAppear();
  Pass(TimeSpan::FromHours(1));
  // One hour played and three hours closed leave 24 - 1 - 3 = 20 of the run, so the time away
  // counts. The mark that the start window has appeared must outlast the restart as well, or the
  // window would greet the player again in the same run.
  RestartCooking(TimeSpan::FromHours(3));
  RunFrames(2);
  ASSERT_TRUE(Offer().IsOffersActive());
  EXPECT_EQ(Offer().GetCurrentOffer(), "first");
  EXPECT_TRUE(Offer().EverAppeared());
  EXPECT_NEAR(Offer().EventTimer().Span.TotalHours(), 20, 0.01);
}

TEST_F(OffersTest, AnOfferThatSellsNoOfferPackRunsUnseenAndHoldsBackTheRest) {
  // A replacement of length 0 inserts the new offer just before "first", which makes it the first
  // one to start. Its purchase "plain" is no offer pack, so CurrentOfferName gives its name while
  // IsOffersActive stays false, and "first" has to wait although nothing is on show.
  std::string unsold = Offers;
  unsold.replace(unsold.find("<offer cfg_ver=\"2\" name=\"first\""), 0,
                 "<offer cfg_ver=\"2\" name=\"unsold\" segment=\"everybody\" purchase=\"plain\" duration=\"24\"/>");
  Start(unsold.c_str());
  EXPECT_EQ(Offer().CurrentOfferName(), "unsold");
  EXPECT_FALSE(Offer().IsOffersActive());
  EXPECT_FALSE(Offer().FindState("first")->Started);
}

TEST_F(OffersTest, NoOfferBelowTheUnlockLevel) {
  std::string locked = Offers;
  // The 13 is the length of "(NewYork,0,0)". The new level lies beyond where a fresh profile
  // stands, so no offer is even chosen, unlike the unsold offer above, which runs unseen.
  locked.replace(locked.find("(NewYork,0,0)"), 13, "(NewYork,0,9)");
  Start(locked.c_str());
  EXPECT_FALSE(Offer().IsOffersAvailable());
  EXPECT_FALSE(Offer().IsOffersActive());
  EXPECT_TRUE(Offer().CurrentOfferName().empty());
}

TEST_F(OffersTest, TheStarterPackRunsOnceForNewPlayersAndEndsWhenBought) {
  Start();
  ASSERT_TRUE(Rookie().IsAvailableRookie());
  EXPECT_NEAR(Rookie().RemainTime().Span.TotalHours(), 48, 0.01);
  // Buying another offer's pack must leave the starter pack running; only its own purchase
  // finishes it. The restart that follows checks that the finish is kept in the profile and that
  // the pack is not given a second time.
  Buy("big");
  EXPECT_TRUE(Rookie().IsAvailableRookie());
  Buy("starter");
  EXPECT_FALSE(Rookie().IsAvailableRookie());
  EXPECT_TRUE(Rookie().RookieState().Finished);
  RestartCooking(TimeSpan::FromHours(1));
  RunFrames(2);
  EXPECT_TRUE(Rookie().RookieState().Finished);
  EXPECT_FALSE(Rookie().IsAvailableRookie());
}

// Offers without a starter pack say so, and no new player is given one.
TEST_F(OffersTest, OffersWithoutAStarterPackSaySoAndGiveNone) {
  std::string none = Offers;
  // Cuts out the whole element, its length taken from the same text. Both literals have to match
  // the entry in Offers, so a change there has to be repeated here.
  none.erase(
      none.find(R"(<offer cfg_ver="2" name="StarterPack")"),
      std::string(R"(<offer cfg_ver="2" name="StarterPack" segment="everybody" purchase="starter" duration="48"/>)")
          .size());
  Start(none.c_str());
  EXPECT_FALSE(Rookie().RookieState().Started);
  EXPECT_FALSE(Rookie().IsAvailableRookie());
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Loading StarterPack config fail!")));
}

// Only a player in the new players' segment starts the pack, with its whole time from then; a buy before that is
// no buy of the pack.
TEST_F(OffersTest, TheStarterPackWaitsForTheNewPlayersSegmentAndThenRunsItsWholeTime) {
  // Turns the usual condition round: a fresh player is 0 days old and becomes "new" only after
  // three days. The purchase made before that finds no started pack to finish, and the later run
  // still has its full 48 hours, not 48 counted from the first day.
  Start(Offers, R"(<root><segments>
    <segment name="NewPlayers"><attributes cfg_ver="2"><player_age condition="GreaterEquals" value="3"/><boost_balance_separate/></attributes></segment>
    <segment name="everybody"><attributes cfg_ver="2"><boost_balance_separate/></attributes></segment>
  </segments></root>)");
  EXPECT_FALSE(Rookie().RookieState().Started);
  Buy("starter");
  EXPECT_FALSE(Rookie().RookieState().Finished);
  Pass(TimeSpan::FromDays(3));
  ASSERT_TRUE(Rookie().IsAvailableRookie());
  EXPECT_NEAR(Rookie().RemainTime().Span.TotalHours(), 48, 0.1);
}

TEST_F(OffersTest, AStarterPackWithoutADurationNeverRunsOutAndABuyEndsItWithoutSayingOver) {
  std::vector<bool> changes;
  std::vector<double> left;
  const ListenerToken changed =
      EventManager::Subscribe<RookieChanged>(this, [&](const RookieChanged& e) { changes.push_back(e.Over); });
  const ListenerToken ticks = EventManager::Subscribe<RookieTimeChanged>(
      this, [&](const RookieTimeChanged& e) { left.push_back(e.Timer.Span.TotalHours()); });
  std::string offers = Offers;
  // The 32 characters replaced are the purchase and its duration together, so that the 48 of the
  // starter pack is changed and no other duration.
  offers.replace(offers.find(R"(purchase="starter" duration="48")"), 32, R"(purchase="starter" duration="0")");
  Start(offers.c_str());
  ASSERT_TRUE(Rookie().IsAvailableRookie());
  EXPECT_EQ(changes, std::vector<bool>{false});

  // Drops the readings made during the start, so that the last one left is from after the thirty
  // days. With a duration of 0 the time left is simply minus the time passed: 30 days give -720
  // hours.
  left.clear();
  Pass(TimeSpan::FromDays(30));
  EXPECT_FALSE(Rookie().RookieState().Finished);
  EXPECT_EQ(changes, std::vector<bool>{false}) << "no end is ever told";
  ASSERT_FALSE(left.empty());
  EXPECT_NEAR(left.back(), -24 * 30, 0.1) << "the countdown goes on below zero";

  Buy("starter");
  EXPECT_TRUE(Rookie().RookieState().Finished);
  EXPECT_EQ(changes, (std::vector<bool>{false, false})) << "a bought offer is finished, not over";
  // Cleared after the purchase to show that a finished pack sends no more ticks, although its
  // countdown had gone on far below zero until then.
  left.clear();
  RunFrames(3);
  EXPECT_TRUE(left.empty());
  EventManager::Unsubscribe<RookieChanged>(changed);
  EventManager::Unsubscribe<RookieTimeChanged>(ticks);
}

// The starter pack's popup counts down with the offer's every frame; the frame on which the time runs out says so
// instead of counting, and the popup reads none left even when the last count it showed was long before the end.
TEST_F(OffersTest, TheStarterPacksPopupCountsDownAndReadsNoneLeftOnceItRunsOut) {
  Start();
  ASSERT_TRUE(Rookie().IsAvailableRookie());
  // The second argument tells the popup which kind of pack it shows: true for the starter pack,
  // false for a running offer.
  PackPopup::Show(*Rookie().Offer(), true);
  RunFrames(5);
  const Ref<PackPopup> popup = UIViewController::CheckView<PackPopup>(ViewDB::PackPopup);
  ASSERT_TRUE(popup);
  // Reads the label anew at each call, so it gives what the popup shows at that moment and not a
  // remembered text.
  const auto countdown = [&popup] {
    return popup->GetTransform().Find("Panel/Body/Timer/Label")->GetObject().GetComponent<Text>()->GetText();
  };
  std::vector<std::string> heard;
  const ListenerToken changed = EventManager::Subscribe<RookieChanged>(
      this, [&](const RookieChanged& e) { heard.emplace_back(e.Over ? "over" : "started"); });
  const ListenerToken ticks =
      EventManager::Subscribe<RookieTimeChanged>(this, [&](const RookieTimeChanged&) { heard.emplace_back("tick"); });
  RunFrames(2);
  // Two frames give exactly two ticks. This is the normal rhythm against which the last frame is
  // judged, where the end comes in place of a tick.
  EXPECT_EQ(heard, (std::vector<std::string>{"tick", "tick"}));
  EXPECT_EQ(countdown(), Rookie().RemainTime().PrettyShortWithDays());

  // The game away for the last hour and more: nothing is counted until it is back, and then the end is told alone.
  Pass(TimeSpan::FromHours(47));
  const std::string counted = countdown();
  ASSERT_NE(counted, "00:00");
  // About one hour of the 48 is left, so two hours go past the end in a single step and no count
  // close to zero is ever shown.
  Skip(TimeSpan::FromHours(2));
  std::string before = counted;
  // The frame on which the end arrives is not known beforehand, so frames are run one at a time.
  // The label is read and the list emptied before each, which leaves the last count shown in
  // "before" and the final frame's events alone in "heard". The limit of 90 stops the loop if the
  // end never comes.
  for (int frame = 0; frame < 90 && std::ranges::count(heard, "over") == 0; ++frame) {
    before = countdown();
    heard.clear();
    RunFrames(1);
  }
  EXPECT_EQ(heard, std::vector<std::string>{"over"});
  EXPECT_NE(before, "00:00") << "the last count was an hour before the end";
  EXPECT_EQ(countdown(), "00:00");
  heard.clear();
  RunFrames(5);
  EXPECT_TRUE(heard.empty()) << "an offer that ran out is silent";
  EventManager::Unsubscribe<RookieChanged>(changed);
  EventManager::Unsubscribe<RookieTimeChanged>(ticks);
}

// A starter pack that names a purchase the shop does not have is logged at a purchase, and nothing is told.
TEST_F(OffersTest, AStarterPackWithoutItsPurchaseLogsAPurchaseAndTellsNothing) {
  std::string offers = Offers;
  // The 18 characters are the purchase attribute alone, so the duration stays and the pack still
  // starts. Its missing purchase matters first when something is bought.
  offers.replace(offers.find(R"(purchase="starter" duration="48")"), 18, R"(purchase="gone")");
  Start(offers.c_str());
  ASSERT_TRUE(Rookie().RookieState().Started);
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<RookieChanged>(this, [&](const RookieChanged&) { ++told; });
  TakeErrors();
  // The event is fired directly, with the product id of the real "starter", so the controller has
  // to look up its own pack's purchase to compare the two. It finds none for "gone", logs that
  // once and leaves the pack unfinished.
  EventManager::Fire(
      Purchase_Success{Controller_Purchases::Instance()->GetPurchaseByName("starter", false)->ProductId});
  const std::vector<std::string> errors = TakeErrors();
  EventManager::Unsubscribe<RookieChanged>(token);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(std::ranges::count_if(
                errors, [](const std::string& e) { return e.find("Find StarterPack PurchaseInfo fail!") != e.npos; }),
            1);
  EXPECT_FALSE(Rookie().RookieState().Finished);
}

TEST_F(OffersTest, TheStarterPackEndsWithItsTimeEvenWhileTheGameIsClosed) {
  Start();
  ASSERT_TRUE(Rookie().IsAvailableRookie());
  State().Save();
  int over = 0;
  std::vector<bool> changes;
  // 49 hours away are one more than the pack's 48, so the run has ended by the time the game is
  // back.
  RestartCooking(TimeSpan::FromHours(49));
  const ListenerToken token = EventManager::Subscribe<RookieChanged>(this, [&](const RookieChanged& e) {
    over += e.Over ? 1 : 0;
    changes.push_back(e.Over);
  });
  RunFrames(2);
  EXPECT_TRUE(Rookie().RookieState().Finished);
  EXPECT_FALSE(Rookie().IsAvailableRookie());
  // Forgets whatever the end of the run told, so that the single false expected below comes from
  // the late purchase.
  changes.clear();
  Buy("starter");  // too late: it stays finished, and the purchase is still told
  EXPECT_TRUE(Rookie().RookieState().Finished);
  EXPECT_EQ(changes, std::vector<bool>{false});
  EventManager::Unsubscribe<RookieChanged>(token);
  // At most one and not exactly one, since the listener is attached only after the restart and may
  // have missed the end; what must not happen is that it is told twice.
  EXPECT_LE(over, 1);
}

}  // namespace

namespace {

// The old price is the price divided by what the discount leaves: 9.99 / 0.5 = 19.98, and 2.99 /
// 0.6 = 4.983, rounded to 4.98. A discount of 0 gives the price back. With a store text as the
// third argument, the currency sign takes the place it has in that text.
TEST(PackPopupTest, TheOldPriceUndoesTheDiscount) {
  EXPECT_EQ(PackPopup::OldPrice(9.99, 50), "19.98$");
  EXPECT_EQ(PackPopup::OldPrice(2.99, 40), "4.98$");
  EXPECT_EQ(PackPopup::OldPrice(4.99, 0), "4.99$");
  // In the store's own form, beside the price it shows.
  EXPECT_EQ(PackPopup::OldPrice(9.99, 50, "$9.99"), "$19.98");
  EXPECT_EQ(PackPopup::InPriceForm(12.99, "$4.99"), "$12.99");
}

// A popup asked for a pack that has ended, as a button's tick behind may ask, closes at once.
TEST_F(OffersTest, APackPopupForAPackNoLongerLiveClosesAtOnce) {
  Start();
  // A copy, because the same pack is asked for again after it has been bought, when the controller
  // may no longer have it to give.
  const OffersConfig::OfferInfo starter = *Rookie().Offer();
  PackPopup::Show(starter, true);
  RunFrames(5);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::PackPopup));
  // The first popup is closed and given 30 frames to go, so that the last check can speak only of
  // the second one.
  UIViewController::HideView(ViewDB::PackPopup);
  RunFrames(30);
  Buy("starter");
  PackPopup::Show(starter, true);
  RunFrames(30);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PackPopup));
}

// The offer's popup: its discount, its old price in the store's form, its countdown until the run ends, and a failed
// purchase closes it.
TEST_F(OffersTest, TheOfferPopupShowsItsDiscountAndOldPriceAndCountsDownToTheEnd) {
  Start();
  PackPopup::Show(*Offer().CurOffer(), false);
  RunFrames(5);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::PackPopup));
  const Ref<PackPopup> popup = UIViewController::CheckView<PackPopup>(ViewDB::PackPopup);
  const auto text = [&popup](const char* path) {
    return popup->GetTransform().Find(std::string("Panel/Body/") + path)->GetObject().GetComponent<Text>()->GetText();
  };
  // The shop's own product is the measure here, so the expected labels follow whatever price and
  // form the store gives for "big" instead of repeating fixed texts.
  const CookStoreProduct product = Controller_Purchases::Instance()->GetProductById(
      Controller_Purchases::Instance()->GetPurchaseByName("big", false)->ProductId);
  EXPECT_EQ(text("Burst/Value"), "50%");
  EXPECT_EQ(text("Buy/Label"), product.PriceText);
  EXPECT_EQ(text("Old/Label"), PackPopup::OldPrice(product.Price, 50, product.PriceText));
  EXPECT_EQ(text("Timer/Label"), Offer().EventTimer().PrettyShortWithDays());
  EXPECT_EQ(popup->GetTransform().Find("Panel/Title/Label")->GetObject().GetComponent<Text>()->GetText(),
            AppUtils::TermFormat("limited_pack_title"));

  const std::string shown = text("Timer/Label");
  // Three hours and then 21 more make up the run's 24, so the first step finds the label still
  // counting and the second finds it at its end.
  Pass(TimeSpan::FromHours(3));
  EXPECT_NE(text("Timer/Label"), shown) << "the run's every frame counts it down";
  EXPECT_EQ(text("Timer/Label"), Offer().EventTimer().PrettyShortWithDays());
  Pass(TimeSpan::FromHours(21));
  EXPECT_EQ(text("Timer/Label"), "00:00");
  EventManager::Fire(Purchase_Fail{});
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PackPopup));
}

// The lobby's two pack buttons stand while their pack runs, counting down as the popup does.
TEST_F(OffersTest, ThePackButtonsShowWhileTheirPackRunsWithItsCountdown) {
  Start();
  // The buttons are spawned alone, without the lobby around them, and the test calls Refresh
  // itself whenever they should look at their packs again. "rookie_pack" follows the starter pack,
  // "limits_pack" the running offer.
  const Ref<EventButton> rookie = Spawn(R"(<Object use="lobby/hud/events/rookie_pack"/>)")->GetComponent<EventButton>();
  const Ref<EventButton> limits = Spawn(R"(<Object use="lobby/hud/events/limits_pack"/>)")->GetComponent<EventButton>();
  const auto timer = [](const Ref<EventButton>& button) {
    return button->GetTransform().Find("Timer/Label")->GetObject().GetComponent<Text>()->GetText();
  };
  rookie->Refresh();
  limits->Refresh();
  ASSERT_TRUE(rookie->GetObject().IsActiveSelf());
  ASSERT_TRUE(limits->GetObject().IsActiveSelf());
  EXPECT_EQ(timer(rookie), Rookie().RemainTime().PrettyShortWithDays());
  EXPECT_EQ(timer(limits), Offer().EventTimer().PrettyShortWithDays());

  Buy("starter");
  Buy("big");
  rookie->Refresh();
  limits->Refresh();
  EXPECT_FALSE(rookie->GetObject().IsActiveSelf());
  EXPECT_FALSE(limits->GetObject().IsActiveSelf());
}

TEST_F(OffersTest, TheStartWindowShowsTheOfferOnceInItsRunOnceTheFirstHourIsOver) {
  Start();
  Event_Offer_Preview_Window window;
  window.CheckEvent();
  EXPECT_FALSE(window.HaveToShow) << "within the first hour only the lessons show an offer";
  // Completing this quest lifts the rule of the first hour here, without moving the clock and so
  // without shortening the offer's run.
  UserData::Instance()->Quest->Completed.Add(IContentPossible::QuestIdShopOpen);
  window.CheckEvent();
  ASSERT_TRUE(window.HaveToShow);
  ASSERT_TRUE(window.TryShow());
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::PackPopup) ||
              UIViewController::CheckView<PackPopup>(ViewDB::PackPopup));
  EXPECT_TRUE(Offer().EverAppeared());
  // Showing the window marked the offer as appeared, so the same check that asked for it a moment
  // ago now declines for the rest of this run.
  window.CheckEvent();
  EXPECT_FALSE(window.HaveToShow);
}

}  // namespace

namespace {

/// The icon's look for a layout: none, the shipped decoration, one that hides the price, one that cannot be had.
struct IconCase {
  const char* Layout;
  bool Decorated;
  bool DiscountShown;
};

// Joins the offers' fixture with a parameter, so that each layout gets a game of its own, started
// with the offers file changed to suit it.
class OfferIconTest : public OffersTest, public testing::WithParamInterface<IconCase> {};

TEST_P(OfferIconTest, TheIconWearsItsDecorationOrElseItsDefaultLayerWithTheDiscount) {
  // A small decoration made for this test, whose content asks for the price to be hidden. It lets
  // the test tell a decorated icon from one that also shows the discount, which the shipped
  // decoration does not separate.
  AddFile("test/bare/bundle.xml", R"(<Bundle name="windows_offer_decoration_bare"/>)");
  std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
  // The 9 is the length of "<bundles>", so the new entry lands right inside that list. This has to
  // come before Start, which reads the same file again to switch the offers on and would otherwise
  // start the game without the bundle.
  defs.insert(defs.find("<bundles>") + 9, R"(<bundle name="windows_offer_decoration_bare" tag="startup"/>)");
  AddFile("Configs/Configs/DefsConfig.xml", defs);
  AddFile("test/bare/OfferIconContent.xml",
          R"(<Object name="OfferIconContent"><Holder_Offer_Icon_Content ShowPrice="false"/></Object>)");
  std::string offers = Offers;
  if (*GetParam().Layout) {
    offers.replace(offers.find(R"(discount_size="50"/>)"), 21,
                   Format(R"(discount_size="50"><layout icon="{0}"/></offer>)", GetParam().Layout));
  }
  Start(offers.c_str());
  const Ref<SceneObject> icon = Spawn(R"(<Object use="cooking/citymap_ui_icons/offer"/>)");
  RunSeconds(1);
  // A decoration that cannot be loaded is logged and not fatal: the icon falls back to its default
  // layer and keeps its discount, just as with no layout at all.
  if (std::string_view(GetParam().Layout) == "Nowhere") {
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_TRUE(std::ranges::any_of(
        errors, [](const std::string& e) { return e.find("decoration did not load") != std::string::npos; }));
  }
  const auto shown = [&icon](const char* path) { return icon->GetTransform().Find(path)->GetObject().IsActiveSelf(); };
  EXPECT_TRUE(icon->IsActiveSelf());
  EXPECT_TRUE(shown("Main"));
  // The default layer and the decoration exclude each other, so the two checks use the same value
  // with opposite signs. The discount has its own, since "Bare" is decorated and still hides it.
  // Its label is filled in every case, shown or not.
  EXPECT_EQ(shown("Main/Default"), !GetParam().Decorated);
  EXPECT_EQ(shown("Main/Content"), GetParam().Decorated);
  EXPECT_EQ(shown("Discount"), GetParam().DiscountShown);
  EXPECT_EQ(icon->GetTransform().Find("Discount/Label")->GetObject().GetComponent<Text>()->GetText(), "-50%");

  // Bought, the run is over and the icon goes.
  Buy("big");
  EXPECT_FALSE(icon->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Layouts, OfferIconTest,
                         testing::Values(IconCase{"", false, true}, IconCase{"Default", true, true},
                                         IconCase{"Bare", true, false}, IconCase{"Nowhere", false, true}));

}  // namespace

namespace {

// Adds a decoration that replaces as many parts of the window as it can, and a way to open the
// window for "first". Header and Sticker begin inactive, so finding them shown later means that
// the window switched them on and did not merely leave them as they were. The timer is declined
// with UseTimer="false".
class OfferPreviewWindowTest : public OffersTest {
 protected:
  /// Runs "first", dressed as `layout` says (none when empty), and opens its window.
  Ref<SceneObject> Open(const char* layout) {
    AddFile("test/bare/bundle.xml", R"(<Bundle name="windows_offer_decoration_bare"/>)");
    AddFile("test/bare/OfferWindowContent.xml", R"(<Object name="OfferWindowContent">
      <Holder_Offer_Window_Content UseTimer="false" UseCustomHeader="true" HeaderRoot="@Header" HeaderText="@Header/Text"
          UseCustomDiscount="true" DiscountRoot="@Sticker" DiscountText="@Sticker/Text" BuyButtonRoot="@Till"/>
      <Object name="Header" active="false"><Object name="Text" text=""/></Object>
      <Object name="Sticker" active="false"><Object name="Text" text=""/></Object>
      <Object name="Till"/>
    </Object>)");
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    defs.insert(defs.find("<bundles>") + 9, R"(<bundle name="windows_offer_decoration_bare" tag="startup"/>)");
    AddFile("Configs/Configs/DefsConfig.xml", defs);
    std::string offers = Offers;
    // Here the caller passes the whole layout element, unlike the icon test, which passes a name.
    // With an empty text the offer keeps its plain form.
    if (*layout)
      offers.replace(offers.find(R"(discount_size="50"/>)"), 21, Format(R"(discount_size="50">{0}</offer>)", layout));
    Start(offers.c_str());
    // The window is filled in the callback as it opens. "first" has to be found by then, since the
    // result is used unchecked; Start has already begun its run.
    Manager_Window::Instance().ShowWindow<Window_Offer_Preview>(
        [](Window_Offer_Preview& window) { window.Show(*Controller_Offer::Instance()->FindOfferByName("first")); });
    RunSeconds(2);
    const auto window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Offer_Preview);
    // An empty reference means that the window did not open. The tests assert on it first, as the
    // helpers below would follow it without asking.
    return window ? Ref(&window->GetObject()) : Ref<SceneObject>();
  }
  static std::string TextAt(const Ref<SceneObject>& root, const char* path) {
    return root->GetTransform().Find(path)->GetObject().GetComponent<Text>()->GetText();
  }
  // Looks at the whole chain of parents and not just at the object itself, so a part inside a
  // hidden layer counts as hidden even if its own flag is on.
  static bool ShownAt(const Ref<SceneObject>& root, const char* path) {
    return root->GetTransform().Find(path)->GetObject().IsActiveInHierarchy();
  }
};

TEST_F(OfferPreviewWindowTest, WithoutALayoutTheDefaultLayerShowsTheTitleDiscountPriceAndTime) {
  const Ref<SceneObject> window = Open("");
  ASSERT_TRUE(window);
  // Most of the checks start from this inner root, while the title lies outside it and is looked
  // up from the window.
  const Ref<SceneObject> root = Ref(&window->GetTransform().Find("Page/Panel/Body/Root")->GetObject());
  EXPECT_TRUE(ShownAt(root, "Default"));
  EXPECT_FALSE(ShownAt(root, "Content"));
  EXPECT_EQ(TextAt(window, "Page/Panel/Title/Label"), "Special offer");
  EXPECT_EQ(TextAt(root, "Discount/Label"), "-50%");
  EXPECT_EQ(TextAt(root, "Buy/Label"),
            Controller_Purchases::Instance()
                ->GetProductById(Controller_Purchases::Instance()->GetPurchaseByName("big", false)->ProductId)
                .PriceText);
  EXPECT_FALSE(TextAt(root, "Timer/Label").empty());
}

TEST_F(OfferPreviewWindowTest, ADecorationTakesOverTheHeaderTheDiscountTheTimerAndTheBuyButton) {
  const Ref<SceneObject> window = Open(R"(<layout content="Bare"/>)");
  ASSERT_TRUE(window);
  const Ref<SceneObject> root = Ref(&window->GetTransform().Find("Page/Panel/Body/Root")->GetObject());
  EXPECT_FALSE(ShownAt(root, "Default"));
  const Ref<Transform> content = root->GetTransform().Find("Content");
  // Exactly one child means that the decoration was put in once and nothing else stands beside it;
  // the paths below are then taken from that child.
  ASSERT_EQ(content->ChildCount(), 1);
  const Ref<SceneObject> decoration = Ref(&content->GetChild(0)->GetObject());
  EXPECT_TRUE(ShownAt(decoration, "Header"));
  // For each part the decoration takes over, both sides are checked: its own is shown and the
  // window's is hidden. Checking one alone would miss a header or a discount that appears twice.
  EXPECT_FALSE(ShownAt(window, "Page/Panel/Title"));
  EXPECT_EQ(TextAt(decoration, "Header/Text"), "Special offer");
  EXPECT_TRUE(ShownAt(decoration, "Sticker"));
  EXPECT_FALSE(ShownAt(root, "Discount"));
  EXPECT_EQ(TextAt(decoration, "Sticker/Text"), "-50%");
  EXPECT_FALSE(ShownAt(root, "Timer"));
  EXPECT_TRUE(decoration->GetTransform().Find("Till/Buy")) << "the buy button moves into the decoration";

  // An offer bought elsewhere leaves the window's button without effect.
  Buy("big");
  ASSERT_FALSE(Controller_Offer::Instance()->IsOffersActive());
  // Read after the purchase of "big", so the 90 jewels it brings are already in the number and a
  // second reward or a charge would show as a difference.
  const int jewels = Controller_Balance::Instance()->GetReal();
  // The click is invoked on the button itself, from its new place in the decoration, so this also
  // exercises the button after its move.
  decoration->GetTransform().Find("Till/Buy")->GetObject().GetComponent<Button>()->OnClick.Invoke();
  RunSeconds(2);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), jewels);
}

}  // namespace
