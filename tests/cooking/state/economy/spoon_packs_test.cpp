/*
 * Sells packs and bundles against a test store and checks what each purchase leaves in the
 * balance, the save, the statistics and the window. A test catalogue is put in place first, then
 * the game state starts, and a sheet presenter set on StoreKit plays the player's answer.
 * Purchases go through Controller_Purchases, and tests run a few frames before they look at the
 * results. SpoonPacks and its descendants start the game in SetUp, while CookPurchases leaves the
 * start to each test so that files can still be added. Much is compared with values read before
 * the purchase, so the starting balance does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/game_data.h"
#include "economy/subscribe_vip_data_local.h"
#include "engine/content/content_files.h"
#include "engine/render/text.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/shop_local.h"
#include "platform/key_value_store.h"
#include "support/cooking_test.h"

namespace {

/// Packs of 1, 5, 20 and 50 spoons, and a hidden one that a sale would put in a pack's place.
class SpoonPacks : public CookingTest {
 protected:
  // The catalogue must be in place before StartCooking. A derived fixture changes `_catalogue` in
  // its constructor, which gtest runs before SetUp, so its version is the one handed over here.
  void SetUp() override {
    UsePurchases(_catalogue);
    StartCooking();
    BillingController::Instance()->Initialize();
    // The presenter answers each sheet at once with the value `Accept` has at that moment, so a
    // test can buy first and refuse later without setting a new presenter.
    StoreKit::Current().SetSheetPresenter(
        [this](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(Accept); });
  }

  // `more` goes in directly after the opening root tag, ahead of the packs. With the default empty
  // string the catalogue holds the packs alone.
  static std::string Catalogue(const std::string& more = {}) {
    return "<root>" + more + R"(
      <purchase name="p1" product_id="spoons_1" price_tier="0.49" spoons_pack="true"><reward real="1"/></purchase>
      <purchase name="p5" product_id="spoons_5" price_tier="0.99" spoons_pack="true"><reward real="5"/></purchase>
      <purchase name="p12" product_id="spoons_12" price_tier="1.99" spoons_pack="true" hidden="true"><reward real="12"/></purchase>
      <purchase name="p20" product_id="spoons_20" price_tier="2.99" spoons_pack="true"><reward real="20"/></purchase>
      <purchase name="p50" product_id="spoons_50" price_tier="5.99" spoons_pack="true"><reward real="50"/></purchase>
    </root>)";
  }

  bool Accept = true;
  std::string _catalogue = Catalogue();
};

/// The window's pair fixed by the catalogue, one of whose packs may no longer be sold.
class FixedSpoonPacks : public SpoonPacks {
 protected:
  // The base class has already filled `_catalogue`, and this body overwrites it. The replacement
  // looks for the whole text name="p5" in double quotes, so min_pack='p5' in the offer stays as it
  // is: the offer still names a pack that is now disabled.
  explicit FixedSpoonPacks(const std::string& disabled = {}) {
    _catalogue = Catalogue("<real_purchase_offer is_fixed='true' min_pack='p5' max_pack='p50'/>");
    if (!disabled.empty()) {
      _catalogue = Strings::Replace(_catalogue, Format(R"(name="{0}")", disabled),
                                    Format(R"(name="{0}" disabled="true")", disabled));
    }
  }
};
// Disables p5, the smaller half of the fixed pair, while p50 is still on sale.
class FixedSpoonPacksOneGone : public FixedSpoonPacks {
 protected:
  FixedSpoonPacksOneGone() : FixedSpoonPacks("p5") {}
};

// With 0 or 5 missing the pair is p5 and the next visible pack, p20; p1 is not offered even at 0.
// With 12 missing, p5 is too small and the hidden p12 is passed over, which leaves p20 and p50.
// With 21 missing only p50 would cover it, and as there is no second pack neither side is chosen.
TEST_F(SpoonPacks, TheWindowOffersTheSmallestPacksThatCoverTheShortfall) {
  const struct {
    int missing;
    std::string left, right;
  } cases[] = {{0, "p5", "p20"}, {5, "p5", "p20"}, {12, "p20", "p50"}, {21, "", ""}};
  for (const auto& c : cases) {
    const auto [left, right] = Window_Buy_Spoons::ChoosePurchases(c.missing);
    // A side without a pack is a null pointer; it is turned into an empty name so that the last
    // case can be compared like the others.
    EXPECT_EQ(left ? left->Name : "", c.left) << c.missing;
    EXPECT_EQ(right ? right->Name : "", c.right) << c.missing;
  }
}

// With 12 missing, the choice by shortfall would be p20 and p50. Getting p5, which does not cover
// 12, shows that the fixed pair goes ahead of that rule.
TEST_F(FixedSpoonPacks, AreOfferedWhateverIsMissing) {
  const auto [left, right] = Window_Buy_Spoons::ChoosePurchases(12);
  EXPECT_EQ(left ? left->Name : "", "p5");
  EXPECT_EQ(right ? right->Name : "", "p50");
}

TEST_F(FixedSpoonPacksOneGone, GiveWayToTheShortfallsChoiceAndSaySo) {
  // Empties the error log of whatever the start wrote, so that the count of one below belongs to
  // ChoosePurchases alone.
  TakeErrors();
  const auto [left, right] = Window_Buy_Spoons::ChoosePurchases(12);
  // One disabled pack drops the whole fixed pair, not just its half: the left side becomes p20,
  // the choice for a shortfall of 12, and the error names both packs.
  EXPECT_EQ(left ? left->Name : "", "p20");
  EXPECT_EQ(right ? right->Name : "", "p50");
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Failed to setup fixed spoons packs 'p5' and 'p50'"), std::string::npos) << errors[0];
}

// The window says whether spoons are missing or more may be had, and its cards show the packs chosen for the
// shortfall; a shortfall no pair of packs covers is logged and fills no card.
TEST_F(SpoonPacks, TheWindowsHeaderAndCardsFollowTheShortfall) {
  // Hides the window left by the previous call and gives it 60 frames to go before showing a new
  // one, so that the short paths used below meet the new window's objects.
  const auto open = [](int missing, bool enough) {
    if (const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow()) {
      shown->Hide();
      RunFrames(60);
    }
    Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
        [=](Window_Buy_Spoons& window) { window.Setup(missing, enough, ""); });
    RunFrames(30);
  };
  const auto shown = [](const char* path) { return Get(std::string("Content/") + path)->IsActiveSelf(); };
  const auto amount = [](const char* card) { return Get<Text>(std::string("Content/") + card + "/Amount")->GetText(); };
  open(12, false);
  EXPECT_TRUE(shown("NotEnough"));
  EXPECT_FALSE(shown("GetMore"));
  EXPECT_EQ(amount("Left"), "x20");
  EXPECT_EQ(amount("Right"), "x50");
  // Each card's button carries its pack's price, as the store gives it.
  const auto& purchases = *Controller_Purchases::Instance();
  const std::string price = purchases.GetProductById(purchases.GetPurchaseByName("p50", true)->ProductId).PriceText;
  // Without this check an empty price and an empty label would be equal, and the comparison below
  // would pass without showing anything.
  ASSERT_FALSE(price.empty());
  EXPECT_EQ(Get<Text>("Content/Right/Buy/Label")->GetText(), price);

  open(0, true);
  EXPECT_FALSE(shown("NotEnough"));
  EXPECT_TRUE(shown("GetMore"));
  EXPECT_EQ(amount("Left"), "x5");
  EXPECT_EQ(amount("Right"), "x20");

  // Drops earlier errors before the window opens with 21 missing, the shortfall for which no pair
  // exists, so the single matching line comes from this opening.
  TakeErrors();
  open(21, false);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(std::ranges::count_if(
                errors,
                [](const std::string& e) { return e.find("Window_Buy_Spoons: cannot find purchases info") != e.npos; }),
            1);
  EXPECT_EQ(amount("Left"), "") << "no card is filled";
}

TEST_F(SpoonPacks, ABoughtPackAddsItsSpoonsAndIsRecordedInTheSave) {
  auto& purchases = *Controller_Purchases::Instance();
  // Spoons are checked as a difference from this value, because the starting balance is not set by
  // the test.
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
  // A purchase has two keys: its catalogue name, such as p20, and its product id. This lookup
  // takes the product id only, so the catalogue name gives back an invalid ProductId and not an
  // error.
  EXPECT_EQ(purchases.GetProductIdByName(p20.Id), p20) << "found by the store's full id";
  EXPECT_FALSE(purchases.GetProductIdByName("p20").IsValid()) << "a purchase's name is no product id";

  // A refused sheet changes nothing and says so.
  Accept = false;
  int failed = 0;
  const ListenerToken token = EventManager::Subscribe<Purchase_Fail>(this, [&](const Purchase_Fail&) { ++failed; });
  purchases.StartPurchase(purchases.GetPurchaseByName("p50", true)->ProductId);
  RunFrames(3);
  // The listener holds a reference to the local counter, so it has to be removed before the test
  // returns.
  EventManager::Unsubscribe<Purchase_Fail>(token);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 20);
  EXPECT_EQ(purchases.PurchaseAmount("p50"), 0);
  // A refusal is written to a field of its own: the last failed product becomes that of p50, while
  // the last bought one stays p20.
  EXPECT_EQ(statistics.LastFailedPurchase(), purchases.GetPurchaseByName("p50", true)->ProductId.Id)
      << "an abandoned cart, for the segments";
  EXPECT_EQ(statistics.LastPurchase(), p20.Id);
}

// While the store's sheet stands over it, the window shows only its spinner, so that no second pack can be started;
// the store's answer, either way, takes the window away.
TEST_F(SpoonPacks, TheWindowHidesItsPacksWhileTheStoreAnswersAndClosesOnTheAnswer) {
  // Replaces the presenter from SetUp with one that keeps the answer instead of giving it. The
  // store then stays waiting for as long as the test needs to look at the window.
  StoreKit::SheetAnswer held;
  StoreKit::Current().SetSheetPresenter(
      [&](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { held = std::move(answer); });
  const int before = Controller_Balance::Instance()->GetReal();
  // The refusal comes first, so the second pass also shows that a refused purchase does not block
  // the next one.
  for (const bool buy : {false, true}) {
    SCOPED_TRACE(buy ? "bought" : "refused");
    Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
        [](Window_Buy_Spoons& window) { window.Setup(3, false, "test"); });
    RunSeconds(1);
    ASSERT_TRUE(Controller_Purchases::IsPurchaseSucceedEngaged());
    ASSERT_TRUE(Get("Window_Buy_Spoons/Page/Panel/Body/Content")->IsActiveSelf());
    RunScript("tap Content/Left/Buy");
    ASSERT_TRUE(held);
    EXPECT_FALSE(Get("Window_Buy_Spoons/Page/Panel/Body/Content")->IsActiveSelf());
    EXPECT_TRUE(Get("Window_Buy_Spoons/Page/Panel/Body/Loading")->IsActiveSelf());
    EXPECT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Buy_Spoons));

    // The stored answer is taken out before it is called, which leaves `held` empty. On the next
    // pass the check that it is set can then succeed only if a new sheet was presented.
    std::exchange(held, {})(buy);
    RunSeconds(1);
    EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Buy_Spoons));
  }
  // Three missing spoons put p5 on the left card. The refused pass adds nothing and the bought one
  // adds 5, so the sum over both passes is 5.
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 5);
}

TEST_F(SpoonPacks, ASubscribersPackOfSpoonsBringsItsLevelsExtraShareRoundedDown) {
  // The table has a single level that needs 0 points, so its 7 percent applies to a user who has
  // earned none. For p20 the extra 1.4 is cut to 1, which makes 21 spoons in all.
  GameData::Load(R"({"VipLevel": [{"Key": 0, "Level": 0, "NeedVipPoint": 0, "ExtraShopDiamond": 7}]})");
  User().SubscribeVIP->CacheExpireDate = Clock::UtcNow().AddDays(7);
  User().SubscribeVIP->CacheVipStatus = SubscribeStatus::True;
  auto& purchases = *Controller_Purchases::Instance();
  const int before = Controller_Balance::Instance()->GetReal();
  purchases.StartPurchase(purchases.GetPurchaseByName("p20", true)->ProductId);
  RunFrames(3);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 21) << "7% of 20 is 1.4";
}

TEST_F(SpoonPacks, APaidPackReachesTheDeviceInOneWriteWithItsCountThePaymentAndItsMark) {
  // A kill between two writes would keep the spoons without the pack's count, or the payment without either.
  KeyValueStore& store = KeyValueStore::Profile();
  // Sends out what the start left unwritten, so that the difference in the write counter below
  // counts the purchase only.
  store.Flush();
  auto& purchases = *Controller_Purchases::Instance();
  const int before = User().Jewel.Value();
  const int64_t writes = store.Writes();
  purchases.StartPurchase(purchases.GetPurchaseByName("p20", true)->ProductId);
  RunFrames(3);
  EXPECT_EQ(store.Writes() - writes, 1);

  // A second store opened on the same file reads what has reached the device, not what the live
  // store holds in memory.
  const JsonValue saved = ParseJson(KeyValueStore(store.FilePath()).GetString("UserData"));
  EXPECT_EQ(saved["Jewel"], before + 20);
  EXPECT_EQ(saved["Shop"]["PayCount"], 1);
  EXPECT_EQ(saved["PurchaseData"]["GrantedTransactions"].size(), 1u);
  // The cooking save is XML kept as a string inside the JSON, so it is searched as text. The match
  // depends on the order and spacing of the attributes as they are written.
  EXPECT_NE(saved["CookSaveData"].get<std::string>().find(R"(<purchase name="p20" count="1"/>)"), std::string::npos);
}

TEST_F(SpoonPacks, AProductTheStoreDeliversByItselfIsGrantedOnceAndAnUnknownOneNotAtAll) {
  std::vector<std::string> succeeded;
  const ListenerToken token = EventManager::Subscribe<Purchase_Success>(
      this, [&](const Purchase_Success& e) { succeeded.push_back(e.ProductId.Id); });
  auto& purchases = *Controller_Purchases::Instance();
  const int before = Controller_Balance::Instance()->GetReal();
  const ProductId p5 = purchases.GetPurchaseByName("p5", true)->ProductId;
  // No StartPurchase and no sheet come before this call: it stands for a delivery the store begins
  // by itself. The product still has to be granted and counted as if it had been bought here.
  purchases.FinishDeliverablePurchase(purchases.GetProductIdByName(p5.Id));
  RunFrames(3);
  EXPECT_EQ(succeeded, std::vector<std::string>{p5.Id});
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 5);
  EXPECT_EQ(purchases.PurchaseAmount("p5"), 1);

  // An id the config does not know, as the store may hand over: delivered, and nobody credits anything.
  purchases.FinishDeliverablePurchase(purchases.GetProductIdByName("spoons_unknown"));
  RunFrames(3);
  // Success is announced for the unknown product too, so a listener cannot take the event as proof
  // that something was credited. The balance stays at the 5 spoons of the first delivery, and the
  // gap in the catalogue is logged.
  EXPECT_EQ(succeeded.size(), 2u);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), before + 5);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& line) {
    return line.find("Controller_Purchases. Info for purchase") != std::string::npos;
  })) << errors.size();
  EventManager::Unsubscribe<Purchase_Success>(token);
}

TEST_F(SpoonPacks, PacksSellAndAreGrantedAfterTheLobbyIsGone) {
  // A kitchen or a town's map is another scene: the lobby's controllers are gone, the run's billing is not.
  Get("Context")->DestroyNow();
  RunFrames(2);
  // Stops the test if the lobby's billing is still there, since the purchase below would then not
  // show that packs sell without it.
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
  EXPECT_GT(User().VipPoint.Value(), 0) << "and the VIP points of its price";
}

TEST_F(SpoonPacks, PricesAreAskedAfterLoadingOnReconnectionAndOnAMapAfterThreeMinutes) {
  std::vector<std::string> answered;
  // Subscribed before the restart so that the answers arriving during loading are caught. The
  // controller and the number of products are read only afterwards, from the restarted state.
  const ListenerToken token = EventManager::Subscribe<Purchase_InfoChange>(
      this, [&](const Purchase_InfoChange& e) { answered.push_back(e.ProductId.Id); });
  // Clears the list before running the frames, so each count covers only its own stretch. At one
  // request a frame, ten frames are enough for this catalogue of five purchases.
  const auto askedFor = [&](int frames) {
    answered.clear();
    RunFrames(frames);
    return answered.size();
  };
  RestartCooking();
  const auto& purchases = *Controller_Purchases::Instance();
  const std::size_t all = purchases.GetAllProductIds().size();
  // With a single product the rest expected after the first frame would be zero, and the check for
  // one request a frame would show nothing.
  ASSERT_GT(all, 1u);
  EXPECT_GE(answered.size(), all) << "after loading";
  EXPECT_TRUE(purchases.IsEmptyAcquireQueue());

  EventManager::Fire(Connection_Change{false});
  EXPECT_EQ(askedFor(10), 0u) << "losing the connection asks nothing";
  EventManager::Fire(Connection_Change{true});
  EXPECT_EQ(askedFor(1), 1u) << "one request a frame";
  EXPECT_EQ(askedFor(10), all - 1) << "on reconnection";

  // The three minutes are of game time: real time that passes while the game sleeps does not count.
  const auto playFor = [](double seconds) {
    // Twenty game seconds pass for each second run, so a little over three minutes of play takes
    // about nine. The scale goes back to 1 afterwards so that the frames of later checks do not
    // add extra game time.
    FrameTime::SetTimeScale(20);
    RunSeconds(seconds / 20);
    FrameTime::SetTimeScale(1);
  };
  playFor(Controller_Purchases::PurchasesRefreshTimeout + 1);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(askedFor(10), all) << "a map opened after three minutes of play";
  // The refresh just made has started a new period, so a second map opened right after it asks for
  // nothing.
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(askedFor(10), 0u) << "every price was asked a moment ago";
  EXPECT_EQ(Controller_Purchases::Instance()->TryRequestNewProductsInformation(), 0);
  // Moves the clock on without playing. The period counts game time, so this map still asks for
  // nothing, and only the playing that follows brings the next full refresh.
  Skip(TimeSpan::FromSeconds(Controller_Purchases::PurchasesRefreshTimeout + 1));
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(askedFor(10), 0u) << "asleep for three minutes";
  playFor(Controller_Purchases::PurchasesRefreshTimeout + 1);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(askedFor(10), all);
  EventManager::Unsubscribe<Purchase_InfoChange>(token);
  // The list holds the last full refresh only, as it is cleared before each count. An empty id
  // here would mean an answer for a product the catalogue does not know.
  for (const std::string& id : answered) EXPECT_FALSE(id.empty()) << "every answer names its product";
}

TEST_F(SpoonPacks, AHistoryWithAPurchaseNoLongerSoldHasAnInvalidOne) {
  auto& purchases = *Controller_Purchases::Instance();
  const auto history = [&](std::string_view xml) {
    purchases.Load(XmlDocument::Parse(xml).Root());
    return purchases.HasInvalidDonePurchases();
  };
  EXPECT_FALSE(history("<root/>"));
  EXPECT_FALSE(purchases.HasAnyMadePurchasesInHistory());
  EXPECT_FALSE(history(R"(<root><purchase name="p20" count="2"/><purchase name="p1" count="1"/></root>)"));
  // One unknown name is enough: p20 is still sold, yet p99 beside it makes the history invalid.
  EXPECT_TRUE(history(R"(<root><purchase name="p20" count="2"/><purchase name="p99" count="1"/></root>)"))
      << "a pack that the configuration dropped";
}

/// A bundle with two half-hours of lives in its reward and an hour more from the defs for its name, a product with
/// lives from the defs but no reward, and an A/B group whose variant of the catalogue sells the bundle dearer.
class CookPurchases : public CookingTest {
 protected:
  // Edits the game's own defs instead of replacing them, so all other settings stay as they are.
  // StartCooking is not called here; a test can still add files or change settings before it
  // starts the game.
  void SetUp() override {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    XmlNode triggers = defs.Root().SelectFirstNode("common").SelectFirstNode("immortality_triggers");
    for (const auto& [name, minutes] : {std::pair{"bundle", 60}, std::pair{"bare", 90}}) {
      XmlNode purchase = triggers.AddChild("purchase");
      purchase.AddAttrValue("name", name);
      purchase.AddAttrValue("value", minutes);
    }
    SetDefs(defs.Root().OuterXml());
    UsePurchases(R"(<root>
      <purchase name="bundle" product_id="bundle_1" price_tier="4.99" bundle_pack="true">
        <reward real="10"><booster name="Immortality" value="30"/><booster name="Immortality" value="30"/></reward>
      </purchase>
      <purchase name="bare" product_id="bare_1" price_tier="1.99"/>
      <purchase name="cheap" product_id="cheap_1" price_tier="4.99"><reward real="1"/></purchase>
      <purchase name="dear" product_id="dear_1" price_tier="9.99"><reward real="2"/></purchase>
    </root>)");
    // Lies unused until a testing config gives the player's group the variant B. A test may add
    // its own file at the same path before starting, to sell something else under that variant.
    AddFile("Configs/Purchases/PurchasesConfig_B.xml", R"(<root>
      <purchase name="bundle" product_id="bundle_b" price_tier="7.99" bundle_pack="true"><reward real="20"/></purchase>
    </root>)");
  }
  static Controller_Purchases& Purchases() { return *Controller_Purchases::Instance(); }
  static double LivesMinutes() { return Controller_Immortality::Instance()->ImmortalTimer().Minutes(); }
  // Needs a started game, initialized billing and a presenter that answers. The name must be in
  // the catalogue, because the purchase found is used without a null check.
  void Buy(const std::string& name) {
    Purchases().StartPurchase(Purchases().GetPurchaseByName(name, true)->ProductId);
    RunFrames(3);
  }
};

TEST_F(CookPurchases, ABundlesLivesAddUpInOneGrantAndAPurchaseWithoutARewardGrantsNone) {
  StartCooking();
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  ASSERT_FALSE(Controller_Immortality::Instance()->IsImmortal());
  // Bought first on purpose: if its 90 minutes from the defs counted in spite of the missing
  // reward, they would show up in the total below as 210 instead of 120.
  Buy("bare");
  EXPECT_EQ(Purchases().PurchaseAmount("bare"), 1);
  EXPECT_TRUE(Controller_Immortality::Instance()->IsReward_Immortalityed())
      << "no reward: the defs' minutes do not apply";
  Buy("bundle");
  EXPECT_EQ(Purchases().PurchaseAmount("bundle"), 1);
  // Lives that were bought wait until they are applied, so the timer is read only after this call.
  // The bundle gives 30 + 30 from its reward and 60 from the defs, 120 in all; the tolerance
  // allows for the time that runs meanwhile.
  Controller_Immortality::Instance()->ApplyReward_Immortality();  // as the collect window shows them
  EXPECT_NEAR(LivesMinutes(), 120, 0.1);
}

// A bundle grants its own count of spoons and is remembered as the last bundle; what was spent adds up by the
// catalogue's price of each purchase; a purchase without a product cannot start.
TEST_F(CookPurchases, ABundleGrantsItsOwnSpoonsIsRememberedAndTheSpendingAddsUp) {
  StartCooking();
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  EXPECT_FALSE(Purchases().CanStartPurchase(ProductId()));
  const int spoons = Controller_Balance::Instance()->GetReal();
  Buy("bundle");
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + 10);
  EXPECT_EQ(Purchases().LastBundlePackPurchase(), "bundle");
  // The bundle did add spoons, but it is marked as a bundle pack and not as a spoons pack, so the
  // memory of the last spoons pack stays empty.
  EXPECT_EQ(Purchases().LastSpoonsPackPurchase(), "");
  Buy("bare");
  Buy("bare");
  EXPECT_NEAR(Purchases().TotalSpent(), 4.99 + 2 * 1.99, 0.001);
  EXPECT_EQ(Purchases().TotalPurchases(), 3);
}

// Prices are asked one a frame in the catalogue's order; an answer for a product the catalogue does not sell is told
// as no product and stays asked for. The store's price reads as text and as a number.
TEST_F(CookPurchases, PricesComeOneAFrameInTheCataloguesOrderAndAStrangersAnswerNamesNoProduct) {
  StartCooking();
  BillingController::Instance()->Initialize();
  // Lets the requests made at the start finish before listening, so that the list below holds only
  // the answers to the reconnection.
  RunFrames(10);
  ASSERT_TRUE(Purchases().IsEmptyAcquireQueue());
  std::vector<std::string> answered;
  const ListenerToken token = EventManager::Subscribe<Purchase_InfoChange>(
      this, [&](const Purchase_InfoChange& e) { answered.push_back(e.ProductId.Id); });
  EventManager::Fire(Connection_Change{true});
  std::vector<std::string> expected;
  for (const ProductId& id : Purchases().GetAllProductIds()) {
    expected.push_back(id.Id);
    RunFrames(1);
    // Comparing the whole list after each frame checks pace and order together: after two frames
    // it must hold exactly the first two products, in order.
    EXPECT_EQ(answered, expected);
  }
  answered.clear();
  Purchases().AcquireProductInformation(ProductId{"com.nobody.stranger"});
  RunFrames(2);
  // The event carries an empty id, so a listener has to expect an answer that names no product.
  // The request is not removed from the queue either.
  EXPECT_EQ(answered, std::vector<std::string>{""});
  EXPECT_FALSE(Purchases().IsEmptyAcquireQueue());
  EventManager::Unsubscribe<Purchase_InfoChange>(token);

  const ProductId bundle = Purchases().GetPurchaseByName("bundle", true)->ProductId;
  const CookStoreProduct priced = Purchases().GetProductById(bundle);
  EXPECT_EQ(priced.ProductId, bundle);
  EXPECT_NE(priced.PriceText.find("4.99"), std::string::npos) << priced.PriceText;
  EXPECT_NEAR(priced.Price, 4.99, 0.001);
  EXPECT_EQ(Purchases().GetProductById(ProductId{"com.nobody.stranger"}).Price, 0) << "the store sells no such thing";
}

// Within three minutes of the last full refresh a map asks only for what the catalogue has gained since: here the
// A/B group's variant, which arrives with the server's first configs.
TEST_F(CookPurchases, AMapOpenedSoonAfterAsksOnlyForProductsNewToTheCatalogue) {
  Configs::Current().EnableDebugGUI = true;
  // The cohort range 00 to FF covers each two-digit value, so the id aa falls into group b. It is
  // set before the start, as is the testing config.
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "aa");
  AddFile("Configs/Testing/TestingConfig.xml", R"(<root>
    <testing name='prices' enabled='true' length='2'><group name='b' cohort_min_value='00' cohort_max_value='FF'/></testing>
    <overrides><group name='b'><replace_config name='PurchasesConfig' new_variant='B'/></group></overrides></root>)");
  // Replaces the variant from SetUp. The bundle keeps the product id of the main catalogue, so its
  // price is already known and fresh_1 is the only new product.
  AddFile("Configs/Purchases/PurchasesConfig_B.xml", R"(<root>
      <purchase name="bundle" product_id="bundle_1" price_tier="4.99" bundle_pack="true"><reward real="10"/></purchase>
      <purchase name="fresh" product_id="fresh_1" price_tier="2.99"><reward real="3"/></purchase></root>)");
  StartCooking();
  RunFrames(10);
  std::vector<std::string> answered;
  const ListenerToken token = EventManager::Subscribe<Purchase_InfoChange>(
      this, [&](const Purchase_InfoChange& e) { answered.push_back(e.ProductId.Id); });
  // Loading has just asked for the prices and the catalogue has not changed yet, so this map asks
  // for nothing.
  EventManager::Fire(Map_Open{});
  RunFrames(10);
  EXPECT_TRUE(answered.empty());
  State().TryRefreshConfigs();
  RunSeconds(10);
  EventManager::Fire(Map_Open{});
  RunFrames(10);
  EventManager::Unsubscribe<Purchase_InfoChange>(token);
  ASSERT_TRUE(Purchases().GetPurchaseByName("fresh", true));
  // Exactly one id is expected: a full refresh would also have brought the bundle's.
  EXPECT_EQ(answered, std::vector<std::string>{Purchases().GetPurchaseByName("fresh", true)->ProductId.Id});
}

// A purchase the player turns down is told, and the statistics keep it for the offers of an abandoned purchase.
TEST_F(CookPurchases, APurchaseTurnedDownIsToldAndKeptAsTheLastFailed) {
  StartCooking();
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(false); });
  std::vector<std::string> failed;
  const ListenerToken token =
      EventManager::Subscribe<Purchase_Fail>(this, [&](const Purchase_Fail& e) { failed.push_back(e.ProductId.Id); });
  const int spoons = Controller_Balance::Instance()->GetReal();
  Buy("dear");
  EventManager::Unsubscribe<Purchase_Fail>(token);
  const std::string dear = Purchases().GetPurchaseByName("dear", true)->ProductId.Id;
  EXPECT_EQ(failed, std::vector<std::string>{dear});
  EXPECT_EQ(Controller_Statistics::Instance()->LastFailedPurchase(), dear);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons);
  EXPECT_EQ(Purchases().PurchaseAmount("dear"), 0);
}

TEST_F(CookPurchases, TheFavouriteIsTheMostBoughtAndOnATieTheClearlyDearer) {
  StartCooking();
  // The count decides first: 3 bought at 0.99 beat 2 at 9.99, and 2 at 99.99 do not beat 3. Only
  // equal counts compare prices, and the new one must be clearly higher; 4.9900002 against 4.99 is
  // a difference of rounding size and counts as a tie, which keeps the old favourite.
  const struct {
    int amount;
    float price;
    int newAmount;
    float newPrice;
    bool more;
  } cases[] = {{3, 4.99f, 3, 9.99f, true}, {3, 9.99f, 3, 4.99f, false}, {3, 9.99f, 2, 99.99f, false},
               {2, 9.99f, 3, 0.99f, true}, {3, 4.99f, 3, 4.99f, false}, {3, 4.99f, 3, 4.9900002f, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Controller_Purchases::IsNewPurchaseMoreFavorite(c.amount, c.price, c.newAmount, c.newPrice), c.more)
        << c.amount << " at " << c.price << " against " << c.newAmount << " at " << c.newPrice;
  }
  const auto favourite = [](std::string_view history) {
    Purchases().Load(XmlDocument::Parse(history).Root());
    return Purchases().GetFavoritePurchase();
  };
  // The same tie is loaded in both orders, so the result has to come from the price and not from
  // the place in the history.
  EXPECT_EQ(favourite(R"(<root><purchase name="cheap" count="3"/><purchase name="dear" count="3"/></root>)"), "dear");
  EXPECT_EQ(favourite(R"(<root><purchase name="dear" count="3"/><purchase name="cheap" count="3"/></root>)"), "dear");
  EXPECT_EQ(favourite(R"(<root><purchase name="gone" count="9"/><purchase name="cheap" count="1"/></root>)"), "cheap")
      << "a name no longer sold does not count";
  EXPECT_EQ(favourite("<root/>"), "");
}

TEST_F(CookPurchases, AnABGroupSellsItsOwnVariantOfTheCatalogue) {
  Configs::Current().EnableDebugGUI = true;
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "aa");
  AddFile("Configs/Testing/TestingConfig.xml", R"(<root>
    <testing name='prices' enabled='true' length='2'><group name='b' cohort_min_value='00' cohort_max_value='FF'/></testing>
    <overrides><group name='b'><replace_config name='PurchasesConfig' new_variant='B'/></group></overrides></root>)");
  StartCooking();
  State().TryRefreshConfigs();  // as the first configs from the server arrive
  // Looked up after the refresh, because the refresh is what brings in the variant's catalogue.
  // The price must then be 7.99 and not the 4.99 of the main one.
  const auto* bundle = Purchases().GetPurchaseByName("bundle", true);
  ASSERT_TRUE(bundle);
  EXPECT_FLOAT_EQ(bundle->PriceTier, 7.99f);
  EXPECT_FALSE(Purchases().GetPurchaseByName("cheap", false)) << "the variant replaces the whole catalogue";
}

TEST_F(CookPurchases, ACatalogueThatCannotBeReadIsLoggedAndSellsNothing) {
  // Written over the catalogue from SetUp and before the start, so the broken text, a tag that
  // never closes, is what the game reads first.
  AddFile("Configs/Purchases/PurchasesConfig.xml", "<root");
  StartCooking();
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(
      errors, [](const std::string& e) { return e.find("Loading embedded config fail!") != std::string::npos; }));
  // A failed load leaves an empty catalogue that can still be queried: the list has no entries and
  // a lookup by name finds nothing.
  EXPECT_TRUE(Purchases().GetPurchases().empty());
  EXPECT_FALSE(Purchases().GetPurchaseByName("bundle", false));
}

}  // namespace
