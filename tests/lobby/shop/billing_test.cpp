/*
 * Drives purchases through the billing controller against a test store and scripted service
 * answers, and checks what the profile, the store, the caller and the analytics hold afterwards. A
 * purchase opens a sheet whose callback the fixture keeps; answering it sends the receipt to the
 * verify hook, and a good verdict runs the success hook, which marks the order in the profile
 * before the caller hears. An unconfirmed purchase stays with the store and comes back through the
 * same hooks at the next registration, so several tests register again to play a new start. Other
 * tests use the store directly on its file, or feed the purchase records and spending counters
 * with no sheet at all. Work finishes over frames, so expectations follow a call to run them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "backend/channel/network_controller.h"
#include "backend/channel/payment_packets.h"
#include "base/format.h"
#include "base/json.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/localization/localization.h"
#include "framework/context/service_settings.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/shop/billing/billing_adapt_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/billing_helper.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/crypto_util.h"

namespace {

/// The lobby's billing over the test store and the local payment service, with a catalogue of its own and a sheet
/// that the test answers.
class Billing : public LobbyTest {
 protected:
  // The sheet presenter only records the request and keeps the callback, so a purchase stays held
  // until the test decides it. It captures the fixture, and is in place before the first
  // registration.
  void SetUp() override {
    OpenLobby();
    StoreKit::Current().SetSheetPresenter([this](const StoreSheetRequest& request, StoreKit::SheetAnswer answer) {
      // A purchase turned down before it reaches the sheet leaves no entry here, which is how
      // tests tell a refusal from a cancelled sheet.
      Sheets.push_back(request.ProductId);
      _answer = std::move(answer);
    });
    Register();
  }

  // Calling this again in the middle of a test plays the next start of the game: initialising
  // delivers whatever the store still holds unconfirmed. The recorded answers and grants are kept
  // across calls, so a second grant shows up as an extra entry.
  void Register() {
    BillingInfoOfficial info;
    // The two gem packs are consumables and leave the store once confirmed. The two lasting
    // products stay pending even after a grant, so a pending count of 1 can be the normal end
    // state of a test that bought one.
    info.Products = {{.id = "gems_5", .priceUsd = 4.99},
                     {.id = "gems_10", .priceUsd = 9.99},
                     {.id = "castle", .type = StoreProductType::NonConsumable, .priceUsd = 19.99},
                     {.id = "vb_lobby_board_expand", .type = StoreProductType::NonConsumable, .priceUsd = 4.99}};
    // Marks and saves as the run's own hook does, which the purchase records' tests follow in full.
    info.Success = IapSuccess(Lobby().Resolve<BillingController>().Get(), [this](const Product& product) {
      Granted.push_back(product.Id);
      // The order id read from the receipt is the key by which a later replay is recognised as
      // already granted. Tests that clear the granted transactions undo exactly this mark.
      User().PurchaseData->MarkGranted(BillingHelper::TryGetOrderId(product.Receipt));
      return Saves ? GrantState::Saved : GrantState::Unsaved;
    });
    // The hook passes the controller's own verification the answer object it was given, so a
    // verdict from the service travels back the same way as in a replay that a test starts by
    // hand.
    info.VerifyReceipt = VerifyReceiptOfficial(
        Lobby().Resolve<BillingController>().Get(),
        [](const PurchaseEventArgs& args, const Product& product, VerifyReceiptResultOfficial answer) {
          BillingController::Instance()->VerifyReceiptServer(args, product, answer);
        });
    BillingAdaptController::Instance().SetInfo(info);
    BillingAdaptController::Instance().Init();
  }

  /// The answers of `Purchase`, in the order they came.
  std::vector<std::string> Answers;
  std::vector<std::string> Granted;
  std::vector<std::string> Sheets;
  /// What the success hook answers: whether the grant reached the disk.
  bool Saves = true;

  // The id is captured by value because the answer comes frames after this call returns. Joining
  // it to the result, as in "gems_5 true", lets one list show which caller was answered, how, and
  // in what order.
  void Buy(const std::string& id) {
    BillingController::Instance()->Purchase(
        id, IapResult([this, id](bool result) { Answers.push_back(id + (result ? " true" : " false")); }));
  }
  void AnswerSheet(bool buy) {
    // A failed assertion here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(_answer);
    // The member is emptied before the callback runs, so one sheet can't be answered twice, and a
    // sheet opened from inside the callback would keep its own answer instead of having it wiped
    // afterwards.
    std::exchange(_answer, nullptr)(buy);
    // The verification request, its reply and the grant happen in later frames; without these the
    // caller's answer would not have come yet.
    RunFrames(3);
  }

 private:
  StoreKit::SheetAnswer _answer;
};

TEST_F(Billing, AVerifiedPurchaseIsGrantedAndConfirmedBeforeItsAnswerAndTheHistoryFollows) {
  EXPECT_EQ(BillingController::Instance()->LocalizedPriceStr("gems_5"), "$4.99");
  EXPECT_EQ(BillingController::Instance()->GetIsoCurrencyCode("gems_5"), "USD");
  EXPECT_DOUBLE_EQ(BillingController::Instance()->LocalizedPrice("gems_10"), 9.99);
  // An id outside the catalogue gets a placeholder text, not an error. It differs from the text
  // shown when the store is off, which has a test of its own below.
  EXPECT_EQ(BillingController::Instance()->LocalizedPriceStr("unknown"), "Loading");

  bool answered = false;
  // The expectations sit inside the settle callback because only there can the order be seen:
  // after the frames have run, grant, confirmation and answer would all be done whichever came
  // first.
  BillingController::Instance()->AsyncPurchase("gems_5", nullptr).State()->OnSettled([&](AsyncState& state) {
    answered = std::any_cast<bool>(state.Value());
    EXPECT_EQ(Granted, std::vector<std::string>{"gems_5"}) << "granted first";
    EXPECT_EQ(StoreKit::Current().PendingCount(), 0) << "confirmed first";
  });
  // No frame has run yet, so the sheet opens within the purchase call itself.
  EXPECT_EQ(Sheets, std::vector<std::string>{"gems_5"});
  AnswerSheet(true);
  EXPECT_TRUE(answered);
  ASSERT_EQ(User().PurchaseData->Datas.size(), 1u);
  EXPECT_EQ(User().PurchaseData->Datas[0].ProductID, "gems_5");

  // A bought non-consumable is granted and answered, but stays with the store.
  Buy("castle");
  AnswerSheet(true);
  EXPECT_EQ(Answers, std::vector<std::string>{"castle true"});
  EXPECT_EQ(StoreKit::Current().PendingCount(), 1);
  RunFrames(3);
  ASSERT_EQ(User().PurchaseData->Datas.size(), 2u);
  EXPECT_GT(User().PurchaseData->Datas[1].Date, User().PurchaseData->Datas[0].Date) << "distinct times";
}

TEST_F(Billing, CancelOfflineAndAReplayedReceiptGrantNothingAndTheNextPurchaseWorks) {
  Buy("gems_5");
  AnswerSheet(false);
  EXPECT_EQ(Answers, std::vector<std::string>{"gems_5 false"});

  _http.Answer("/payment/", {.Status = 503});
  Buy("gems_5");
  AnswerSheet(true);
  EXPECT_EQ(Answers.back(), "gems_5 false");
  // The cancelled purchase left nothing behind, so this one is the purchase that was paid for but
  // could not be verified. It stays pending through the steps below until the next registration
  // picks it up.
  EXPECT_EQ(StoreKit::Current().PendingCount(), 1) << "kept with the store, to be tried again";
  EXPECT_EQ(TakeErrors().size(), 1u) << "the failed request";
  _http.ClearAnswers();

  Buy("gems_10");
  AnswerSheet(true);
  EXPECT_EQ(Answers.back(), "gems_10 true");
  const std::string receipt = StoreKit::Current().Find("gems_10")->Receipt;

  // The same receipt a second time: the profile has it, so it is only confirmed, and silently.
  std::vector<std::string> Toasts;
  const ListenerToken listening =
      Device::Current().ToastRequested.Add([&](const std::string& text) { Toasts.push_back(text); });
  // Sends a product's receipt to verification without a purchase or a sheet. The callback writes
  // to a local, so the verdict has to arrive within these three frames; if none does, the result
  // is empty and equals no verdict.
  auto Replay = [&](const Product& product) {
    std::optional<ReceiptVerdict> verdict;
    BillingController::Instance()->VerifyReceiptServer(
        {product}, product,
        VerifyReceiptResultOfficial(Lobby().Resolve<BillingController>().Get(),
                                    [&](const Product&, ReceiptVerdict result) { verdict = result; }));
    RunFrames(3);
    return verdict;
  };
  EXPECT_EQ(Replay(Product{*StoreKit::Current().Find("gems_10")}), ReceiptVerdict::AlreadyGranted);
  EXPECT_TRUE(Toasts.empty());

  // A lasting product that an older save counts, whose receipt the service has seen: refused, and the player told.
  Buy("vb_lobby_board_expand");
  AnswerSheet(true);
  // Both lines are needed for the refusal. With the order mark still there the replay would count
  // as already granted, and the shop count is what tells that this profile owns the product
  // although no order says so.
  User().PurchaseData->GrantedTransactions.clear();
  User().Shop->AddPurchaseCount("BoardExpand_0");
  EXPECT_EQ(Replay(Product{*StoreKit::Current().Find("vb_lobby_board_expand")}), ReceiptVerdict::Refused);
  // The listener writes to a local list, so it is removed before the fatal assertion below, which
  // could otherwise leave the test with the listener still attached.
  Device::Current().ToastRequested.Remove(listening);
  EXPECT_EQ(Granted, (std::vector<std::string>{"gems_10", "vb_lobby_board_expand"}));
  ASSERT_FALSE(Toasts.empty());
  EXPECT_EQ(Toasts.back(), Localization::Find("Store_Duplicate").value_or("?")) << "the player is told";
  // Dropping the entry of the lasting product means that a second grant of it, when the store
  // delivers it again below, would stand out in the list.
  Granted.pop_back();

  // The purchase that failed offline comes again with the next registration, and is granted once.
  Register();
  RunFrames(3);
  EXPECT_EQ(Granted, (std::vector<std::string>{"gems_10", "gems_5"}));
  EXPECT_EQ(StoreKit::Current().PendingCount(), 1) << "the lasting product, which the store keeps";
  // By now gems_5 is confirmed and no longer pending, so this start brings only the lasting
  // product, which is refused again and adds no grant.
  Register();
  RunFrames(3);
  EXPECT_EQ(Granted.size(), 2u);
}

// Asks the service directly, past the controller, so the service keeps the receipt while neither
// the profile nor the store learns of it. The request is taken by value and the verdict is shared,
// so both outlive the caller's statement while the coroutine waits.
Task<> AskService(IapVerifyReceiptRequest request, std::shared_ptr<std::optional<bool>> verdict) {
  *verdict = (co_await NetWorkController::AsyncPost<IapVerifyReceiptResponse>(request)).Result();
}

// A refused receipt is reported with its reason: seen before by the service, or not valid when the service is out of
// reach, whose purchase then fails with no code of the service's.
TEST_F(Billing, ARefusedReceiptIsReportedAsADuplicateOrAsNotValid) {
  // The fake is installed before the analytics controller starts, so that it starts over the fake;
  // the availability check is then answered by hand.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Joins the receipt and failure reports in the order they came and empties the list of calls as
  // it goes, so each use sees only what was reported since the one before.
  const auto reported = [&] {
    std::string found;
    for (const AnalyticsCall& call : std::exchange(analytics.Calls, {})) {
      if (call.Name == "PAY_RECEIPT") found += call.Values.At("TYPE").ToString() + ";";
      if (call.Name == "recharge_fail") found += "fail " + call.Values.At("fail_reason").ToString() + ";";
    }
    return found;
  };
  _http.Answer("/payment/", {.Status = 503});
  Buy("gems_5");
  AnswerSheet(true);
  _http.ClearAnswers();
  TakeErrors();
  EXPECT_EQ(reported(), "Not Valid;fail -1;");

  Buy("vb_lobby_board_expand");
  AnswerSheet(true);
  User().PurchaseData->GrantedTransactions.clear();
  User().Shop->AddPurchaseCount("BoardExpand_0");
  // Clears what the successful purchase reported, leaving the replay's reports alone in the list.
  analytics.Calls.clear();
  const Product again{*StoreKit::Current().Find("vb_lobby_board_expand")};
  BillingController::Instance()->VerifyReceiptServer(
      {again}, again,
      VerifyReceiptResultOfficial(Lobby().Resolve<BillingController>().Get(), [](const Product&, ReceiptVerdict) {}));
  RunFrames(3);
  // "Duplication;" is 12 characters long, so only the first report is compared and whatever
  // follows is left open. A shorter text, or none, fails the comparison without throwing.
  EXPECT_EQ(reported().substr(0, 12), "Duplication;");
}

TEST_F(Billing, AReceiptTheServiceKeptButWhoseGrantWasLostIsGrantedOnceAtTheNextStart) {
  // Leaves gems_5 paid for and pending, with no grant: the starting point for the lost answer that
  // follows.
  _http.Answer("/payment/", {.Status = 503});
  Buy("gems_5");
  AnswerSheet(true);
  TakeErrors();
  _http.ClearAnswers();
  // The service checks and keeps the receipt, and the run ends before its answer comes.
  const std::string receipt = StoreKit::Current().Find("gems_5")->Receipt;
  // The parts of the verify body are taken from the receipt by hand: the token, its signature, and
  // a revenue event made from the product and encoded in Base64.
  const auto [token, signature] = *BillingHelper::GetReceiptInfo(receipt);
  // A copy made while the purchase is still pending. It is used again at the end of the test, so
  // the replay carries the very same receipt after the store has let the purchase go.
  Product product{*StoreKit::Current().Find("gems_5")};
  auto kept = std::make_shared<std::optional<bool>>();
  AskService(IapVerifyReceiptRequest("gems_5", token, signature,
                                     Base64::Encode(*BillingHelper::CreateServerRevenueEvent(&product))),
             kept)
      .Forget();
  RunFrames(3);
  // Comparing the optional with true fails both when the service refused and when no answer has
  // come, so the steps below start from a receipt that the service really accepted.
  ASSERT_EQ(*kept, true);

  Register();
  RunFrames(3);
  EXPECT_EQ(Granted, std::vector<std::string>{"gems_5"}) << "the service answers isDup, but this profile never had it";
  EXPECT_EQ(StoreKit::Current().PendingCount(), 0);
  // The mark set by the grant is what turns the later replay into a mere confirmation. The
  // service's answer that it has seen the receipt can't decide this alone, as it gave that answer
  // before the grant too.
  EXPECT_TRUE(User().PurchaseData->IsGranted(BillingHelper::TryGetOrderId(receipt)));
  Register();
  RunFrames(3);
  EXPECT_EQ(Granted.size(), 1u);

  std::optional<ReceiptVerdict> replay;
  BillingController::Instance()->VerifyReceiptServer(
      {product}, product,
      VerifyReceiptResultOfficial(Lobby().Resolve<BillingController>().Get(),
                                  [&](const Product&, ReceiptVerdict result) { replay = result; }));
  RunFrames(3);
  EXPECT_EQ(replay, ReceiptVerdict::AlreadyGranted) << "granted once, so a replay only confirms";
  EXPECT_EQ(Granted.size(), 1u);
}

// The unanswered sheet of the first purchase keeps the controller busy. The two refusals wait for
// the next frame and come in the order of their calls, and only then is the held purchase
// answered, which makes three answers for three callers.
TEST_F(Billing, OnePurchaseAtATimeAndEveryCallerHearsOnce) {
  Buy("gems_5");
  Buy("gems_10");  // while the first is held
  Buy("unknown");
  EXPECT_TRUE(Answers.empty()) << "not in the same frame";
  RunFrames(1);
  EXPECT_EQ(Answers, (std::vector<std::string>{"gems_10 false", "unknown false"}));
  EXPECT_EQ(Sheets.size(), 1u);
  AnswerSheet(true);
  EXPECT_EQ(Answers.back(), "gems_5 true");
  EXPECT_EQ(Answers.size(), 3u);
}

TEST_F(Billing, ARedeliveredPurchaseIsGrantedWithoutAnsweringAnotherCaller) {
  _http.Answer("/payment/", {.Status = 503});
  Buy("gems_5");
  AnswerSheet(true);
  TakeErrors();
  _http.ClearAnswers();
  // Removes "gems_5 false" from the failed attempt, so any entry seen below belongs to the
  // redelivery or to the new purchase.
  Answers.clear();

  Register();
  Buy("gems_10");  // held while the old purchase of gems_5 is delivered again
  RunFrames(3);
  EXPECT_EQ(Granted, std::vector<std::string>{"gems_5"});
  // The redelivered gems_5 was granted while gems_10 waited on its sheet. Had that success been
  // given to whichever purchase was running, gems_10 would have heard true before its player had
  // paid.
  EXPECT_TRUE(Answers.empty());
  AnswerSheet(true);
  EXPECT_EQ(Answers, std::vector<std::string>{"gems_10 true"});
}

TEST_F(Billing, AnUnreadableReceiptIsRefusedAndNothingIsSent) {
  const int sent = _http.Count("/payment/android");
  // The receipt nests JSON as text inside JSON text, hence the growing escapes. The third case has
  // a payload with no order in it; the last names a product in its inner order but has no
  // signature and no product details.
  for (const char* receipt : {"", "not json", R"({"Store":"GooglePlay","Payload":"{}"})",
                              R"({"Payload":"{\"json\":\"{\\\"productId\\\":\\\"gems_5\\\"}\",\"skuDetails\":[]}"})"}) {
    std::optional<ReceiptVerdict> verdict;
    Product product("gems_5", "USD", receipt);
    BillingController::Instance()->VerifyReceiptServer(
        {product}, product,
        VerifyReceiptResultOfficial(Lobby().Resolve<BillingController>().Get(),
                                    [&](const Product&, ReceiptVerdict result) { verdict = result; }));
    // One frame is enough, as the refusal does not wait for any request. The count of requests
    // taken before the loop proves that afterwards.
    RunFrames(1);
    EXPECT_EQ(verdict, ReceiptVerdict::Refused) << receipt;
  }
  EXPECT_EQ(_http.Count("/payment/android"), sent);
  EXPECT_TRUE(Granted.empty());
}

TEST_F(Billing, TheVerifyBodyCarriesItsFiveKeysAndTheReceiptIsTheStoresNestedForm) {
  Buy("gems_5");
  AnswerSheet(true);
  const std::string receipt = StoreKit::Current().Find("gems_5")->Receipt;
  const AOSOrder order(receipt);
  EXPECT_EQ(order.newReceipt.Store, "GooglePlay");
  EXPECT_EQ(order.payLoadJson.productId, "gems_5");
  ASSERT_TRUE(order.skuDetails);
  // The store states prices in millionths of the currency unit: 4.99 dollars times 1,000,000 is
  // 4,990,000.
  EXPECT_EQ(order.skuDetails->price_amount_micros, 4'990'000);
  EXPECT_EQ(BillingHelper::TryGetOrderId(receipt), order.newReceipt.TransactionID);

  const HttpRequest* verify = nullptr;
  // The loop does not stop at a match, so it ends on the latest verify request. The pointer refers
  // into the recorded list and holds only while no further request is added.
  for (const HttpRequest& request : _http.Requests) {
    if (request.Url.ends_with("/payment/android")) verify = &request;
  }
  ASSERT_TRUE(verify);
  const std::string key = ServiceSettings::Current().NetworkKey();
  // The layers come off in the reverse of the order they were put on: Base64, then AES-128 with
  // the network key passed in both places, then JSON.
  const JsonValue body = ParseJson(Crypto::DecryptAes128(Base64::Decode(verify->Body), key, key));
  for (const char* member : {"bundleId", "productId", "receipt", "signature", "serverRevenueEvent"}) {
    EXPECT_TRUE(body.contains(member)) << member;
  }
  for (const char* member : {"purchase_type", "currency_code", "currency_price"}) EXPECT_FALSE(body.contains(member));
  // The revenue event is JSON encoded in Base64 inside the JSON body. It repeats the receipt, and
  // the two copies must be equal.
  const JsonValue revenue = ParseJson(Base64::Decode(body["serverRevenueEvent"].get<std::string>()));
  EXPECT_EQ(revenue["p"]["productType"], "Consumable");
  EXPECT_EQ(revenue["p"]["receipt"], body["receipt"]);
}

TEST_F(Billing, PaymentAddressesHaveOneSlashBeforeTheirPath) {
  for (const char* base : {"http://pay.example/v1/", "http://pay.example/v1"}) {
    ServiceSettings::Current().Override(Format(R"({{"payment_url": "{0}"}})", base));
    EXPECT_EQ(PaymentUrls::History(), "http://pay.example/v1/iap-histories") << base;
  }
  // The last override of the loop still applies here, the base without a trailing slash, so this
  // checks that the verify path adds its own.
  EXPECT_EQ(PaymentUrls::Verify(), "http://pay.example/v1/android");
}

TEST_F(Billing, WithTheStoreOffPricesReadUnavailableAndNothingSells) {
  // The fixture has already registered with the store on, so the setting is changed first and the
  // registration repeated for it to take effect.
  ServiceSettings::Current().Override(R"({"test_store": false})");
  Register();
  EXPECT_EQ(BillingController::Instance()->LocalizedPriceStr("gems_5"), "Unavailable");
  Buy("gems_5");
  RunFrames(1);
  EXPECT_EQ(Answers, std::vector<std::string>{"gems_5 false"});
  EXPECT_TRUE(Sheets.empty());
}

/// Keeps what the test store delivers, and answers each delivery as the test asks.
struct StoreRecorder final : StoreListener {
  void OnInitialized() override {}
  void OnInitializeFailed(StoreFailure) override {}
  StoreProcessResult ProcessPurchase(const StoreProduct& product) override {
    // Stores a copy, so receipts and transaction ids can still be compared after the store that
    // delivered them is gone.
    Delivered.push_back(product);
    return Result;
  }
  void OnPurchaseFailed(const StoreProduct&, StoreFailure) override {}
  std::vector<std::string> Transactions() const {
    std::vector<std::string> ids;
    for (const StoreProduct& product : Delivered) ids.push_back(product.TransactionId);
    return ids;
  }
  std::vector<StoreProduct> Delivered;
  // Pending leaves the purchase unconfirmed, so it comes again at the next start; Complete
  // confirms it as part of the delivery.
  StoreProcessResult Result = StoreProcessResult::Pending;
};

const std::vector<StoreProductDefinition> OneGemPack = {{.Id = "gems_5", .PriceUsd = 4.99}};

/// Buys gems `count` times in a store that then ends, as the process would, before anyone confirms.
void BuyAndEnd(const std::string& path, const std::shared_ptr<StoreRecorder>& listener, int count = 1) {
  // The store lives only as long as this function. Its sheet answers at once, so each purchase
  // reaches the listener inside the call that starts it, with no frames to run, and the shared
  // listener keeps the deliveries for the caller.
  StoreKit store(path);
  store.Configure({.SigningKey = "key"});
  store.SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  store.Initialize(listener, OneGemPack);
  for (int i = 0; i < count; ++i) store.InitiatePurchase("gems_5");
}

TEST(TestStore, APurchaseCutOffBeforeItsConfirmationComesOnceAtTheNextStart) {
  const std::string path = DataFolder::PathOf("cut_store.db");
  auto listener = std::make_shared<StoreRecorder>();
  BuyAndEnd(path, listener);
  ASSERT_EQ(listener->Delivered.size(), 1u);
  const std::string bought = listener->Delivered[0].TransactionId;

  listener = std::make_shared<StoreRecorder>();
  listener->Result = StoreProcessResult::Complete;
  {
    StoreKit store(path);
    store.Configure({.SigningKey = "key"});
    store.Initialize(listener, OneGemPack);
    // The listener answered Complete, so the purchase was confirmed during initialisation and
    // nothing is left pending.
    EXPECT_EQ(store.PendingCount(), 0);
  }
  EXPECT_EQ(listener->Transactions(), std::vector<std::string>{bought});

  // The block above has closed its store, so this one reads the file as a further start would. The
  // listener is the same one, so a repeated delivery would raise its count to 2.
  StoreKit store(path);
  store.Initialize(listener, OneGemPack);
  EXPECT_EQ(listener->Delivered.size(), 1u) << "never twice";
}

TEST(TestStore, TwoUnconfirmedPurchasesOfOneProductComeEachWithItsOwnReceiptAndAreConfirmedApart) {
  const std::string path = DataFolder::PathOf("twice_store.db");
  auto listener = std::make_shared<StoreRecorder>();
  BuyAndEnd(path, listener, 2);
  ASSERT_EQ(listener->Delivered.size(), 2u);

  listener = std::make_shared<StoreRecorder>();
  StoreKit store(path);
  store.Configure({.SigningKey = "key"});
  store.Initialize(listener, OneGemPack);
  // Both purchases have the same product id, so pending purchases must be kept by transaction;
  // kept by product, the second would have replaced the first.
  ASSERT_EQ(listener->Delivered.size(), 2u);
  EXPECT_NE(listener->Delivered[0].TransactionId, listener->Delivered[1].TransactionId);
  EXPECT_NE(listener->Delivered[0].Receipt, listener->Delivered[1].Receipt);
  // The first is confirmed after the second was delivered: the second, which the product now shows, stays.
  store.ConfirmPendingPurchase(listener->Delivered[0]);
  // The repeated confirmation is deliberate. If confirming went by product, it would remove the
  // second purchase and leave 0 pending instead of 1.
  store.ConfirmPendingPurchase(listener->Delivered[0]);
  EXPECT_EQ(store.PendingCount(), 1);
  listener->Delivered.clear();
  store.Initialize(listener, OneGemPack);
  ASSERT_EQ(listener->Delivered.size(), 1u);
  EXPECT_EQ(listener->Delivered[0].TransactionId, store.Find("gems_5")->TransactionId);
}

TEST(TestStore, ADamagedFileIsSetAsideAndWhatItStillHoldsOfUnconfirmedPurchasesComesAgain) {
  const std::string path = DataFolder::PathOf("hurt_store.db");
  auto listener = std::make_shared<StoreRecorder>();
  BuyAndEnd(path, listener);
  {
    KeyValueStore other(path);
    // At 40,000 bytes the record is far longer than a 4096-byte page, so it runs over a chain of
    // about ten pages, which gives the damage below a link to break.
    other.SetString("Filler", std::string(40000, 'F'));
    other.Flush();
  }
  // A broken link in the chain of pages of the long record: reading every record fails, that one alone does not.
  FileSystem& files = FileSystem::Current();
  std::string bytes = files.Read(path);
  const size_t page = 4096;
  size_t broken = std::string::npos;
  // The search starts at the second page and looks past the first 8 bytes of each. A run of 64
  // filler letters there marks a page inside the long record, and the first such page is taken.
  for (size_t at = page; at + page <= bytes.size() && broken == std::string::npos; at += page) {
    if (bytes.compare(at + 8, 64, std::string(64, 'F')) == 0) broken = at;
  }
  ASSERT_NE(broken, std::string::npos);
  // Four bytes replace four, so everything else keeps its place. The new link names a page far
  // beyond the end of the file.
  bytes.replace(broken, 4, "\x7f\xff\xff\xff");
  // Both stores that used the file have ended by now, so nothing they hold can write over the
  // damaged bytes.
  files.Write(path, bytes);

  StoreKit store(path);
  store.Configure({.SigningKey = "key"});
  EXPECT_TRUE(files.FileExists(path + ".damaged"));
  // Counted before initialisation: opening the store is already enough to bring back what could be
  // read.
  EXPECT_EQ(store.PendingCount(), 1);
  EXPECT_TRUE(store.MustAskForReceipts()) << "it may have held more than could be read";
  auto again = std::make_shared<StoreRecorder>();
  store.Initialize(again, OneGemPack);
  EXPECT_EQ(again->Transactions(), listener->Transactions());
  // Ends the need to ask for receipts. The next store on the same path reads this as done,
  // although the damaged copy still lies beside the file.
  store.ReceiptsAsked();

  StoreKit later(path);
  // The listener answered Pending, so the recovered purchase is still unconfirmed and is now held
  // by the new file. It is 1 and not 2 because the set-aside copy is not read a second time.
  EXPECT_EQ(later.PendingCount(), 1);
  EXPECT_FALSE(later.MustAskForReceipts()) << "each copy is read once";
  EXPECT_TRUE(files.FileExists(path + ".damaged")) << "and kept";
}

TEST(TestStore, ATokenReadsOnlyUnderItsOwnKey) {
  const std::string token = TestStoreToken::Mint({.ProductId = "gems_5", .OrderId = "o"}, "key");
  EXPECT_EQ(TestStoreToken::Read(token, "key")->ProductId, "gems_5");
  EXPECT_FALSE(TestStoreToken::Read(token, "other"));
  std::string forged = token;
  // Swapping between two letters changes the token whatever stood there; writing a fixed letter
  // would leave a token that already had it unchanged and still valid.
  forged[2] = forged[2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(TestStoreToken::Read(forged, "key"));
  EXPECT_FALSE(TestStoreToken::Read("", "key"));
}

}  // namespace

namespace {

TEST_F(Billing, EachRestoreOfPurchasesRaisesTheCounterThatLetsOnlyTheFirstAddVipPoints) {
  Buy("gems_5");
  AnswerSheet(true);
  // Emptying the local history leaves the service as the only holder of the purchase. The first
  // restore brings the entry back and the second finds it present, while the counter goes 1, then
  // 2.
  User().PurchaseData->Datas.clear();
  for (int restore = 1; restore <= 2; ++restore) {
    User().StartRestorePurchase().Forget();
    RunFrames(3);
    EXPECT_EQ(User().AppEventData->GetCountOnly("async_user_vip_pint"), restore);
    ASSERT_EQ(User().PurchaseData->Datas.size(), 1u) << "the history is added once";
  }
}

TEST_F(Billing, ARestoreWithoutAShopRecordAsksNothing) {
  // The purchase gives the service something to restore; with no purchase, the empty history below
  // would prove nothing.
  Buy("vb_lobby_board_expand");
  AnswerSheet(true);
  User().PurchaseData->Datas.clear();
  User().Shop = nullptr;
  User().StartRestorePurchase().Forget();
  RunFrames(3);
  EXPECT_TRUE(User().PurchaseData->Datas.empty());
  EXPECT_EQ(User().AppEventData->GetCountOnly("async_user_vip_pint"), 0);
}

TEST_F(Billing, OnlyTheFirstRestoreAddsTheVipPointsOfWhatWasBought) {
  Buy("vb_lobby_board_expand");  // a lobby product, which the points count
  AnswerSheet(true);
  User().PurchaseData->Datas.clear();
  // Taken after the purchase, so entry 0 already includes anything the purchase itself gave, and
  // entry k holds the points after restore k.
  std::vector<int> points{User().VipPoint.Value()};
  for (int restore = 1; restore <= 3; ++restore) {
    User().StartRestorePurchase().Forget();
    RunFrames(3);
    points.push_back(User().VipPoint.Value());
  }
  EXPECT_GT(points[1], points[0]);
  EXPECT_EQ(points[3], points[1]) << "the second and third restores add none";
}

TEST_F(Billing, ARestoresVipPointsReachTheDiskInOneWriteWithTheCounterThatMarksThem) {
  Buy("vb_lobby_board_expand");  // a lobby product, which the points count
  AnswerSheet(true);
  User().PurchaseData->Datas.clear();
  // Puts the present state on disk first, so the writes watched below differ from it only by what
  // the restore does.
  UserProfileSaveController::Save(User(), true);
  const int points = User().VipPoint.Value();
  // Collects the profile as the disk holds it after each write of the restore, which is what a
  // process killed at that moment would leave behind.
  const std::vector<std::string> states = KillStates([] {
    User().StartRestorePurchase().Forget();
    RunFrames(3);
  });
  const int added = User().VipPoint.Value() - points;
  ASSERT_GT(added, 0);
  ASSERT_GT(states.size(), 1u) << "the restore writes";
  for (size_t k = 0; k < states.size(); ++k) {
    const JsonValue stored = ParseJson(states[k]);
    const int counted = stored["AppEventData"]["AppEventSumValues"].value("async_user_vip_pint", 0);
    // Every state must show both changes or neither: counter 0 with the old points, or a raised
    // counter with the added ones. Split over two writes, a kill in between would either lose the
    // points for good or let the next restore add them again.
    EXPECT_EQ(stored.value("VipPoint", 0), points + (counted > 0 ? added : 0)) << "after write " << k;
  }
  EXPECT_EQ(ParseJson(states.back())["AppEventData"]["AppEventSumValues"]["async_user_vip_pint"], 1);
}

}  // namespace

namespace {

using PurchaseRecords = LobbyTest;

TEST_F(PurchaseRecords, AnOlderSaveKeepsEveryFieldAndTheHistoryTakesEachPurchaseOnce) {
  // The save claims nine payments but lists one, and carries a key the code does not read. The
  // count must come from the list, and the unread key must survive the next save.
  OpenLobby(R"({"PurchaseData": {"1": [{"ProductID": "vb_a", "Date": "2026-05-01T10:00:00"}], "TotalPayCount": 9,
                                 "IsVIP": true, "Later": [1, 2]},
               "PurchaseGroupDataLocal": {"maxPurchasedPriceDaily": 7, "group": "b"}})");
  PurchaseDataLocal& data = *User().PurchaseData;
  EXPECT_EQ(data.TotalPayCount(), 1) << "counted, not read";
  EXPECT_TRUE(data.IsVIP.Value());
  EXPECT_EQ(User().PurchaseGroupDataLocal->maxPurchasedPriceDaily, 7);
  const JsonValue saved = ParseJson(ToJson(User()));
  EXPECT_EQ(saved["PurchaseData"]["Later"], JsonValue::parse("[1, 2]"));
  EXPECT_EQ(saved["PurchaseData"]["TotalPayCount"], 1);
  EXPECT_EQ(saved["PurchaseGroupDataLocal"]["group"], "b");

  // An entry is the same purchase when product and time both match. This one repeats the loaded
  // entry and is dropped, the one without a product id is dropped too, and the one a second later
  // counts, giving 2.
  PurchaseHistoryResponse::PurchaseHistory entry{.ProductId = "vb_a", .CreatedAt = data.Datas[0].Date};
  data.Add(entry);
  entry.ProductId = "";
  data.Add(entry);
  entry.ProductId = "vb_a";
  entry.CreatedAt = entry.CreatedAt.AddSeconds(1);
  data.Add(entry);
  EXPECT_EQ(data.TotalPayCount(), 2) << "the same purchase once, another purchase of the product again";
}

// Each purchase counts its price rounded up to whole dollars, a subscription nothing; a cancelled subscription is
// reported when its entry first comes.
TEST_F(PurchaseRecords, PurchasesCountInWholeDollarsAndACancelledSubscriptionIsReportedOnce) {
  OpenLobby();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  PurchaseDataLocal& data = *User().PurchaseData;
  const DateTime when(2027, 1, 4, 10, 0, 0);
  data.Add({.ProductId = "vb_lobby_pack_energy", .CreatedAt = when});
  data.Add({.ProductId = "vb_lobby_pack_energy", .CreatedAt = when.AddHours(1)});
  EXPECT_FALSE(data.IsPurchasedSubscribe());
  PurchaseHistoryResponse::PurchaseHistory cancelled{.ProductId = "vb_lobby_vip_week", .CreatedAt = when};
  cancelled.SubscriptionInfo = PurchaseHistoryResponse::SubscriptionInfo{.IsSubscription = true, .PaymentState = -1};
  PurchaseHistoryResponse::PurchaseHistory renewing{.ProductId = "vb_lobby_vip_week", .CreatedAt = when.AddDays(7)};
  renewing.SubscriptionInfo = PurchaseHistoryResponse::SubscriptionInfo{.IsSubscription = true, .PaymentState = 1};
  // Only the reports caused by the subscription entries should be left in the list that is checked
  // at the end.
  analytics.Calls.clear();
  // The later renewal goes in before the earlier cancellation, so the cancellation has to be
  // noticed although a newer entry is already known. Its second copy is dropped as a repeat and
  // reports nothing.
  data.Add(renewing);
  data.Add(cancelled);
  data.Add(cancelled);
  data.CalcVip();
  EXPECT_EQ(data.TotalUSD, 6) << "2.99 twice, each as 3; the subscription not at all";
  EXPECT_TRUE(data.IsPurchasedSubscribe());
  // Another cancellation is its own report; the service keeps one for each check id.
  cancelled.CreatedAt = when.AddDays(14);
  data.Add(cancelled);
  std::vector<std::string> reports;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name != "cancel_subscribe") continue;
    EXPECT_EQ(call.Action, AnalyticsAction::FirstEvent);
    EXPECT_EQ(call.Values.At("subscribe_id").ToString(), "Subscribe_Week_0");
    // The check id joins the shop item and the entry's time. The cancellations of 4 January and of
    // 14 days later therefore give two ids, ending in 2027-01-04 and 2027-01-18.
    reports.push_back(call.CheckId);
  }
  EXPECT_EQ(reports,
            (std::vector<std::string>{"Subscribe_Week_0_2027-01-04 10:00:00", "Subscribe_Week_0_2027-01-18 10:00:00"}));
}

TEST_F(PurchaseRecords, SpendingStartsAgainEachDayAndEachWeek) {
  OpenLobby();
  JewelSpentDataLocal jewels;
  USDSpentDataLocal dollars;
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));  // a Monday
  jewels.AddSpentJewel(3);
  dollars.AddSpentUSD(4.99f);
  Clock::Set(DateTime(2027, 1, 5, 10, 0, 0));
  EXPECT_EQ(dollars.GetSpentDailyUSD(), 0) << "a new day reads 0 before any purchase";
  jewels.AddSpentJewel(4);
  dollars.AddSpentUSD(1);
  // On Tuesday the day holds only the new 4 jewels, while the week still adds Monday's: 3 + 4 = 7.
  // Dollars go the same way, with 1 for the day and 4.99 + 1 = 5.99 for the week.
  EXPECT_EQ(jewels.GetSpentDailyJewel(), 4);
  EXPECT_EQ(jewels.GetSpentWeeklyJewel(), 7);
  EXPECT_EQ(std::pair(dollars.GetSpentDailyUSD(), dollars.GetSpentWeeklyUSD()), std::pair(1.f, 5.99f));
  Clock::Set(DateTime(2027, 1, 10, 10, 0, 0));  // Sunday starts a week
  EXPECT_EQ(std::pair(jewels.GetSpentWeeklyJewel(), dollars.GetSpentWeeklyUSD()), std::pair(0.f, 0.f));
  // The lifetime total has no reset, so it keeps the 5.99 that the weekly figure has just dropped.
  EXPECT_FLOAT_EQ(dollars.TotalUSDSpent, 5.99f);
}

// A refresh adds the service's history and counts it; the caller hears back whether or not the service answered.
TEST_F(PurchaseRecords, AHistoryRefreshAddsWhatTheServiceHoldsAndAlwaysCallsBack) {
  OpenLobby();
  PurchaseDataLocal& data = *User().PurchaseData;
  int calls = 0;
  const std::string history = R"({"status": "ok", "iaps": [
    {"product_id": "vb_lobby_pack_energy", "created_at": "2027-01-04T10:00:00"}]})";
  // The reply is encrypted with the network key, the form in which the client expects it; a failed
  // encryption would throw here instead of sending an empty body.
  _http.Answer("iap-histories",
               {.Status = 200, .Body = CryptoUtil::EncryptAes128ToBase64(history, CryptoUtil::NetworkKey()).value()});
  // A first level that three dollars reach.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Only the level table is replaced; the rest of the game data stays whole. The pack's 2.99
  // counts as 3 dollars and so just reaches level 1.
  tables["VipLevel"] = nlohmann::ordered_json::parse(R"([{"Key": "0", "Level": 0},
    {"Key": "1", "Level": 1, "NeedTotalUSD": 3}])");
  GameData::Load(tables.dump());
  const Ref<SubscribeVIPController> vip = SubscribeVIPController::Instance();
  ASSERT_TRUE(vip);
  // Level 0 before the refresh shows that the rise seen afterwards comes from the history.
  ASSERT_EQ(vip->VipLevel().Value(), 0);
  data.AsyncPurchaseHistory([&calls] { ++calls; });
  RunFrames(3);
  EXPECT_EQ(std::tuple(calls, data.TotalPayCount(), data.TotalUSD), std::tuple(1, 1, 3));
  EXPECT_EQ(vip->VipLevel().Value(), 1) << "the VIP level follows the history";

  _http.Answer("iap-histories", {.Status = 500});
  data.AsyncPurchaseHistory([&calls] { ++calls; });
  RunFrames(3);
  EXPECT_EQ(TakeErrors().size(), 1u) << "the failed request";
  // The callback count goes up to 2 while the payments and the dollars stay as they were: a failed
  // refresh neither adds nor clears anything.
  EXPECT_EQ(std::tuple(calls, data.TotalPayCount(), data.TotalUSD), std::tuple(2, 1, 3)) << "a failed answer";
}

}  // namespace

namespace {

TEST_F(Billing, AVerifiedSubscriptionSetsTheVipSubscriptionToItsExpiry) {
  BillingInfoOfficial info;
  // This registration replaces the fixture's catalogue, which has no subscription. Its success
  // hook reports the grant as saved without marking any order.
  info.Products = {{.id = "vip_week", .type = StoreProductType::Subscription, .tier = 1, .priceUsd = 2.99}};
  info.Success =
      IapSuccess(Lobby().Resolve<BillingController>().Get(), [](const Product&) { return GrantState::Saved; });
  info.VerifyReceipt = VerifyReceiptOfficial(
      Lobby().Resolve<BillingController>().Get(),
      [](const PurchaseEventArgs& args, const Product& product, VerifyReceiptResultOfficial answer) {
        BillingController::Instance()->VerifyReceiptServer(args, product, answer);
      });
  BillingAdaptController::Instance().SetInfo(info);
  BillingAdaptController::Instance().Init();
  Buy("vip_week");
  AnswerSheet(true);
  RunFrames(5);
  const auto vip = Lobby().Resolve<SubscribeVIPController>();
  EXPECT_EQ(vip->VipStatus().Value(), SubscribeStatus::True);
  // The clock moves on between the purchase and this check, so the expiry may differ by up to two
  // seconds.
  EXPECT_NEAR((vip->ExpireDate() - Clock::UtcNow().AddDays(7)).TotalSeconds(), 0, 2) << "a week from its purchase";
  EXPECT_EQ(User().PurchaseData->TotalUSD, 0) << "subscriptions are not counted";
}

/// The test store, noting each change of plan it is asked for.
class PlanChangingStore final : public StoreKit {
 public:
  void ChangeSubscription(std::string_view from, std::string_view to, ProrationMode mode) override {
    Changes.push_back(Format("{0}>{1} {2}", from, to, EnumName(mode)));
    // The call goes on to the real test store, so the sheet still opens and the purchase can
    // finish; only the note is added.
    StoreKit::ChangeSubscription(from, to, mode);
  }
  std::vector<std::string> Changes;
};

// A plan of a higher tier than the running one is changed to at once for the prorated price, a lower one with the time
// prorated; the running plan itself, or a first plan, opens the store's sheet as any purchase does. Each start is
// reported with its step, and each verified plan with its price.
TEST_F(Billing, ASubscriptionChangesPlanWithTheProrationItsTierAsksFor) {
  // The new store goes in before the registration so that billing starts over it. It has no
  // presenter yet, so one is set here with a local answer, and the fixture's own sheet helper is
  // not used in this test.
  auto& store = StoreKit::Install(std::make_unique<PlanChangingStore>());
  StoreKit::SheetAnswer answer;
  store.SetSheetPresenter([&](const StoreSheetRequest&, StoreKit::SheetAnswer given) { answer = std::move(given); });
  BillingInfoOfficial info;
  info.Products = {{.id = "vip_high", .type = StoreProductType::Subscription, .tier = 2, .priceUsd = 9.99},
                   {.id = "vip_low", .type = StoreProductType::Subscription, .tier = 1, .priceUsd = 2.99}};
  info.Success =
      IapSuccess(Lobby().Resolve<BillingController>().Get(), [](const Product&) { return GrantState::Saved; });
  info.VerifyReceipt = VerifyReceiptOfficial(
      Lobby().Resolve<BillingController>().Get(),
      [](const PurchaseEventArgs& args, const Product& product, VerifyReceiptResultOfficial verify) {
        BillingController::Instance()->VerifyReceiptServer(args, product, verify);
      });
  BillingAdaptController::Instance().SetInfo(info);
  BillingAdaptController::Instance().Init();
  // Each row links a store id to the shop key that the reports use, so vip_high is reported as
  // High. The table is loaded before the shop data is built from it.
  GameData::Load(R"({"Shop_InApp": [
    {"Key": "High", "TabID": "Subscribe", "PurchaseType": "IA", "InAppKey": "vip_high", "InAppUSD": 9.99,
     "ProductType": "Subscription"},
    {"Key": "Low", "TabID": "Subscribe", "PurchaseType": "IA", "InAppKey": "vip_low", "InAppUSD": 2.99,
     "ProductType": "Subscription"}]})");
  DataShop::SetAllDatas();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  // Drops every call whose name does not start with "subscribe". The keys listed for the rest do
  // not appear in the expected text.
  const auto reports = [&analytics] {
    std::erase_if(analytics.Calls, [](const AnalyticsCall& call) { return !call.Name.starts_with("subscribe"); });
    return analytics.Take({"device_id", "PAY_COUNT", "PAY_PRICE", "APP_VERSION", "IS_DEBUG"});
  };
  struct Step {
    const char* buy;
    const char* change;
    /// What the player's step is reported as when the purchase starts.
    const char* status;
  };
  // Each step starts from what the steps before it left. The last one buys vip_high straight after
  // vip_low and is still treated as buying the running plan, so it expects no change of plan and
  // the status "Subscribe", not "Upgrade".
  for (const Step& step : {Step{"vip_low", "", "Subscribe"},
                           Step{"vip_high", "vip_low>vip_high ImmediateAndChargeProratedPrice", "Upgrade"},
                           Step{"vip_low", "vip_high>vip_low ImmediateWithTimeProration", "Downgrade"},
                           Step{"vip_high", "", "Subscribe"}}) {
    store.Changes.clear();
    Buy(step.buy);
    RunFrames();
    EXPECT_EQ(store.Changes,
              std::string(step.change).empty() ? std::vector<std::string>{} : std::vector<std::string>{step.change})
        << step.buy;
    ASSERT_TRUE(answer) << step.buy;
    std::exchange(answer, nullptr)(true);
    RunFrames(5);
    EXPECT_EQ(Answers.back(), std::string(step.buy) + " true");
    // One side is made a string so that the texts are compared; two plain character pointers would
    // compare addresses.
    const bool high = step.buy == std::string("vip_high");
    // The second step, for example, must give "subscribe subscribe_status=Upgrade
    // subscribe_id=High subscribe_price=9.99", then the separator, then "subscribe_success
    // subscribe_id=High subscribe_price=9.99".
    EXPECT_EQ(reports(), Format("subscribe subscribe_status={0} subscribe_id={1} subscribe_price={2} | "
                                "subscribe_success subscribe_id={1} subscribe_price={2}",
                                step.status, high ? "High" : "Low", high ? "9.99" : "2.99"));
  }
}

}  // namespace
