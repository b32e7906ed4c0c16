#include <gtest/gtest.h>

#include <memory>

#include "backend/channel/network_controller.h"
#include "backend/channel/payment_packets.h"
#include "base/exception.h"
#include "base/json.h"
#include "base/message_broker.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_purchases.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/shop/billing/billing_adapt_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/billing_helper.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/shop_messages.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "support/cooking_test.h"

namespace {

/// What a start after a crash would read: the profile as it is on the disk.
JsonValue StoredProfile() {
  const KeyValueStore disk(KeyValueStore::Profile().FilePath());
  return ParseJson(disk.GetString("UserData", "{}"));
}

/// The test store, which looks at the disk whenever it is told that a purchase may go, and can be made to crash
/// just before it forgets one.
class WatchedStore final : public StoreKit {
 public:
  using StoreKit::StoreKit;

  void ConfirmPendingPurchase(std::string_view id) override {
    Seen.push_back(StoredProfile());
    if (!CrashOnConfirm) StoreKit::ConfirmPendingPurchase(id);
  }
  void ConfirmPendingPurchase(const StoreProduct& delivered) override {
    Seen.push_back(StoredProfile());
    if (!CrashOnConfirm) StoreKit::ConfirmPendingPurchase(delivered);
  }

  /// The stored profile at each confirmation.
  std::vector<JsonValue> Seen;
  bool CrashOnConfirm = false;
};

/// The lobby's own billing, with its real catalogue and shop, over a store that the test watches.
class ExactlyOnce : public CookingTest {
 protected:
  void SetUp() override {
    Clock::Set(DateTime(2027, 2, 1, 10, 0, 0));
    Start(R"({"IsFirstPlay": 1, "Jewel": 50, "Quest": {"Completed": [1010, 1020, 1030, 1040, 2250]}})");
  }

  /// A start of the game: the store reads its file again and the lobby registers with it.
  void Start(const std::string& profile = {}) {
    _store = &StoreKit::Install(std::make_unique<WatchedStore>(DataFolder::PathOf("store.db")));
    _store->SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
    OpenLobby(profile);
    RunSeconds(1.5);
    UserProfileSaveController::Save(User(), true);
  }

  /// A start again after a kill, with the kitchens' state read from the disk as the lobby holds it.
  void StartWithKitchens() {
    Start();
    GameState::TryCreateWithDocumentPath({});
    AddStarter();
  }

  void Buy(const std::string& productId) {
    BillingController::Instance()->Purchase(productId, IapResult([this](bool result) { Answers.push_back(result); }));
    RunFrames(5);
  }

  WatchedStore& Store() { return *_store; }
  std::vector<bool> Answers;

 private:
  WatchedStore* _store = nullptr;
};

TEST_F(ExactlyOnce, ALobbyPurchaseIsSavedWholeInOneWriteBeforeTheStoreIsTold) {
  JsonValue before = StoredProfile();
  ASSERT_EQ(before["Jewel"], 50);
  // Every step of the grant that used to save on its own: none of them may reach the disk alone.
  std::vector<JsonValue> midway;
  const Disposable listening =
      MessageBroker::Receive<PurchasedMsg>().Subscribe([&](const PurchasedMsg&) { midway.push_back(StoredProfile()); });
  Buy("vb_lobby_jewels_450");
  ASSERT_EQ(Answers, std::vector<bool>{true});
  ASSERT_EQ(Store().Seen.size(), 1u);
  EXPECT_EQ(Store().PendingCount(), 0);

  JsonValue& confirmed = Store().Seen[0];
  EXPECT_EQ(confirmed["Jewel"], 500);
  EXPECT_EQ(confirmed["Shop"]["PayCount"], 1);
  EXPECT_GT(confirmed["VipPoint"].get<int>(), before.value("VipPoint", 0)) << "the VIP points with the gems";
  ASSERT_EQ(confirmed["PurchaseData"]["1"].size(), 1u) << "the history, not a purchase short";
  EXPECT_EQ(confirmed["PurchaseData"]["1"][0]["ProductID"], "vb_lobby_jewels_450");
  const std::string transaction =
      BillingHelper::TryGetOrderId(StoreKit::Current().Find("vb_lobby_jewels_450")->Receipt);
  EXPECT_EQ(confirmed["PurchaseData"]["GrantedTransactions"], JsonValue::array({transaction}));

  ASSERT_FALSE(midway.empty());
  for (JsonValue& seen : midway) {
    EXPECT_EQ(seen["Jewel"], before["Jewel"]);
    EXPECT_EQ(seen["PurchaseData"].value("GrantedTransactions", JsonValue::array()), JsonValue::array());
  }

  // The history from the payment service finds the entry by its transaction and adds nothing.
  RunFrames(5);
  EXPECT_EQ(User().PurchaseData->TotalPayCount(), 1);
}

TEST_F(ExactlyOnce, EachKindOfLobbyProductIsOnDiskWithItsMarkBeforeItsConfirmation) {
  ASSERT_TRUE(SeasonPassController::Instance());
  ASSERT_FALSE(User().SeasonPass->Name.empty()) << "a season runs";
  struct Case {
    std::string ProductId;
    std::string Pointer;
    JsonValue Value;
  };
  const std::vector<Case> cases = {
      {"vb_lobby_season_pass", "/SeasonPass/IsVip", true},
      {"vb_lobby_starter_pack", "/InventoryAmountStarterPack", 5},
      {"vb_lobby_pack_energy", "/Shop/PayCount", 3},
      {"vb_lobby_offer_jewels", "/Shop/PayCount", 4},
  };
  int bought = 0;
  for (const Case& c : cases) {
    Buy(c.ProductId);
    ++bought;
    ASSERT_EQ(Store().Seen.size(), static_cast<size_t>(bought)) << c.ProductId;
    JsonValue& seen = Store().Seen.back();
    if (c.Pointer != "/Shop/PayCount") EXPECT_EQ(seen.at(JsonValue::json_pointer(c.Pointer)), c.Value) << c.ProductId;
    EXPECT_EQ(seen["PurchaseData"]["GrantedTransactions"].size(), static_cast<size_t>(bought)) << c.ProductId;
    EXPECT_EQ(seen["PurchaseData"]["1"].size(), static_cast<size_t>(bought)) << c.ProductId;
    EXPECT_EQ(seen["Shop"]["PayCount"], bought) << c.ProductId;
  }
}

/// A kitchen's first frames hold the saves in one group, and a reward claimed then waits for it with the profile: a
/// purchase that lands meanwhile is written with that group, and only then confirmed.
TEST_F(ExactlyOnce, APurchaseLandingWhileAClaimWaitsForItsGroupIsConfirmedOnlyOnceItsGrantIsWritten) {
  AddStarter();
  {
    const Group_Unsave starting = State().BeginGroup_Unsave();
    Group_Claim claim(GameState::Instance());
    ASSERT_FALSE(claim.Close()) << "it waits for the group";
    Buy("vb_lobby_jewels_450");
    ASSERT_EQ(Answers, std::vector<bool>{true});
    EXPECT_EQ(User().Jewel.Value(), 500);
    EXPECT_TRUE(Store().Seen.empty()) << "confirmed with " << Store().Seen[0]["Jewel"] << " gems on the disk";
    EXPECT_EQ(Store().PendingCount(), 1);
  }
  ASSERT_EQ(Store().Seen.size(), 1u) << "confirmed as the group is written";
  EXPECT_EQ(Store().Seen[0]["Jewel"], 500);
  EXPECT_EQ(Store().Seen[0]["PurchaseData"]["GrantedTransactions"].size(), 1u);
  EXPECT_EQ(Store().PendingCount(), 0);
}

/// The store delivers again what it still holds (as each lobby's registration makes it) while a claim waits for a
/// kitchen's first frames: a grant already on the disk is confirmed at once, one made in the waiting write only after
/// it.
TEST_F(ExactlyOnce, AReplayWhileAClaimWaitsIsConfirmedAsSoonAsItsGrantIsOnTheDisk) {
  AddStarter();
  Store().CrashOnConfirm = true;
  Buy("vb_lobby_jewels_450");
  ASSERT_EQ(StoredProfile()["Jewel"], 500);
  ASSERT_EQ(Store().PendingCount(), 1);
  Store().CrashOnConfirm = false;
  Store().Seen.clear();
  {
    const Group_Unsave starting = State().BeginGroup_Unsave();
    Group_Claim claim(GameState::Instance());
    ASSERT_FALSE(claim.Close()) << "it waits for the group";
    BillingAdaptController::Instance().Register();
    RunFrames(5);
    ASSERT_EQ(Store().Seen.size(), 1u) << "granted in an earlier write, it need not wait";
    EXPECT_EQ(Store().Seen[0]["Jewel"], 500);
    EXPECT_EQ(Store().PendingCount(), 0);
    EXPECT_EQ(User().Jewel.Value(), 500) << "not paid twice";

    Store().Seen.clear();
    Buy("vb_lobby_jewels_450");
    ASSERT_EQ(User().Jewel.Value(), 950);
    BillingAdaptController::Instance().Register();
    RunFrames(5);
    EXPECT_TRUE(Store().Seen.empty()) << "confirmed with " << Store().Seen[0]["Jewel"] << " gems on the disk";
    EXPECT_EQ(Store().PendingCount(), 1);
  }
  ASSERT_FALSE(Store().Seen.empty()) << "confirmed as the group is written";
  EXPECT_EQ(Store().Seen[0]["Jewel"], 950);
  EXPECT_EQ(Store().PendingCount(), 0);
  EXPECT_EQ(User().Jewel.Value(), 950);
}

TEST_F(ExactlyOnce, AGrantSavedButNeverConfirmedIsOnlyConfirmedAtTheNextStart) {
  Store().CrashOnConfirm = true;
  Buy("vb_lobby_jewels_450");
  ASSERT_EQ(Store().PendingCount(), 1);
  EXPECT_EQ(StoredProfile()["Jewel"], 500);

  Start();
  RunFrames(5);
  EXPECT_EQ(Store().PendingCount(), 0) << "confirmed";
  EXPECT_EQ(User().Jewel.Value(), 500) << "not paid twice";
  EXPECT_EQ(User().Shop->PayCount, 1);
  EXPECT_EQ(User().PurchaseData->TotalPayCount(), 1);
}

TEST_F(ExactlyOnce, AReceiptReplayedAfterThePaymentServiceLostItsStoreIsNotPaidAgain) {
  Store().CrashOnConfirm = true;
  Buy("vb_lobby_jewels_450");
  ASSERT_EQ(StoredProfile()["Jewel"], 500);

  // The services' store is damaged: they set it aside and start afresh, without the receipt.
  std::destroy_at(&_http.Services);
  FileSystem::Current().Write(DataFolder::PathOf("services.db"), std::string(4096, 'x'));
  std::construct_at(&_http.Services);
  Start();
  RunFrames(5);
  EXPECT_TRUE(FileSystem::Current().FileExists(DataFolder::PathOf("services.db.damaged")));
  EXPECT_EQ(Store().PendingCount(), 0);
  EXPECT_EQ(User().Jewel.Value(), 500);
  EXPECT_EQ(User().Shop->PayCount, 1);
}

TEST_F(ExactlyOnce, APurchaseWhoseLobbyClosesWhileItIsVerifiedWaitsForTheNextLobby) {
  StoreKit::SheetAnswer held;
  Store().SetSheetPresenter([&](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { held = std::move(answer); });
  Buy("vb_lobby_jewels_450");
  ASSERT_TRUE(held);
  held(true);
  Get("Context")->DestroyNow();  // into a kitchen, before the service's answer
  RunFrames(5);
  EXPECT_EQ(Store().PendingCount(), 1);
  EXPECT_EQ(StoredProfile()["PurchaseData"].value("GrantedTransactions", JsonValue::array()), JsonValue::array());

  Start();
  RunFrames(5);
  EXPECT_EQ(User().Jewel.Value(), 500);
  EXPECT_EQ(Store().PendingCount(), 0);
}

Task<> AskService(IapVerifyReceiptRequest request) {
  co_await NetWorkController::AsyncPost<IapVerifyReceiptResponse>(request);
}

TEST_F(ExactlyOnce, APurchaseLostWithADamagedStoreIsGrantedOnceFromWhatTheServiceVerified) {
  const std::string path = DataFolder::PathOf("store.db");
  FileSystem& files = FileSystem::Current();
  const std::vector<std::pair<std::string, std::function<void()>>> damages = {
      {"random bytes", [&] { files.Write(path, std::string(Crypto::RandomBytes(20000))); }},
      {"half", [&] { files.Write(path, files.Read(path).substr(0, files.FileSize(path) / 2)); }},
      {"empty", [&] { files.Write(path, ""); }},
      {"zeroed header", [&] { files.Write(path, std::string(100, '\0') + files.Read(path).substr(100)); }},
      {"another database",
       [&] {
         files.Delete(path);
         Database(path).ExecuteScript("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hello')");
       }},
  };
  int jewels = 50;
  int copies = 0;
  for (const auto& [kind, damage] : damages) {
    // Paid, and the service verified it, but the run ended before its answer: only the store still knows.
    _http.Answer("/payment/android", {.Status = 503});
    Buy("vb_lobby_jewels_450");
    TakeErrors();
    _http.ClearAnswers();
    const Product product{*StoreKit::Current().Find("vb_lobby_jewels_450")};
    const auto [token, signature] = *BillingHelper::GetReceiptInfo(product.Receipt);
    AskService(IapVerifyReceiptRequest(product.Id, token, signature,
                                       Base64::Encode(*BillingHelper::CreateServerRevenueEvent(&product))))
        .Forget();
    RunFrames(3);
    ASSERT_EQ(User().Jewel.Value(), jewels) << kind;

    StoreKit::Install(std::make_unique<StoreKit>());  // the game ends, and closes the file
    damage();
    Start();
    RunFrames(10);
    jewels += 450;
    EXPECT_EQ(User().Jewel.Value(), jewels) << kind;
    EXPECT_EQ(Store().PendingCount(), 0) << kind;
    EXPECT_FALSE(Store().MustAskForReceipts()) << kind;
    const std::string copy = path + ".damaged" + (copies++ == 0 ? std::string() : std::to_string(copies));
    EXPECT_TRUE(files.FileExists(copy)) << kind << ": kept, beside the new store";

    StoreKit::Install(std::make_unique<StoreKit>());
    Start();
    RunFrames(10);
    EXPECT_EQ(User().Jewel.Value(), jewels) << kind << ": once";
  }
  EXPECT_EQ(User().Shop->PayCount, 5);
}

/// A kitchens' purchase whose cooking save cannot be written (a save from a newer version is kept as it is): its
/// mark stays off the disk, so that no later write can have it confirmed with its spoons lost, and a replay
/// confirms it only once the cooking save and the mark are written together.
TEST_F(ExactlyOnce, AKitchenPurchaseWhoseCookingSaveFailsIsConfirmedOnlyOnceThatSaveHoldsIt) {
  AddStarter();
  // The kitchens' products are offered once a cooking state is there.
  BillingAdaptController::Instance().Register();
  State().IsClientFromFuture = true;
  Buy("com.vorabell.game.spoons_5");
  const int jewels = User().Jewel.Value();
  EXPECT_TRUE(Store().Seen.empty()) << "confirmed with its grant unsaved";
  ASSERT_EQ(Store().PendingCount(), 1);

  UserProfileSaveController::Save(User(), true);
  EXPECT_EQ(StoredProfile()["PurchaseData"].value("GrantedTransactions", JsonValue::array()), JsonValue::array())
      << "the mark went to the disk without its grant";
  BillingAdaptController::Instance().Register();
  RunFrames(5);
  EXPECT_TRUE(Store().Seen.empty()) << "a replay confirmed it while the cooking save still failed";
  EXPECT_EQ(User().Jewel.Value(), jewels) << "granted again";

  State().IsClientFromFuture = false;
  BillingAdaptController::Instance().Register();
  RunFrames(5);
  // The save queued meanwhile may write first and confirm it; the replay's confirmation then finds nothing left.
  ASSERT_FALSE(Store().Seen.empty());
  EXPECT_EQ(Store().PendingCount(), 0);
  for (JsonValue& seen : Store().Seen) {
    EXPECT_EQ(seen["PurchaseData"]["GrantedTransactions"].size(), 1u);
    EXPECT_NE(seen["CookSaveData"].get<std::string>().find(R"(<purchase name="spoons_pack_5" count="1")"),
              std::string::npos)
        << "confirmed without the pack in the cooking save on the disk";
  }
  EXPECT_EQ(User().Jewel.Value(), jewels) << "granted again";
}

/// The cooking save fails at the purchase, and the next ordinary cooking save writes on its own: the mark goes to the
/// disk in that write, so that a kill right after it (before the store hears) and a start again grant nothing twice
/// and count nothing twice.
TEST_F(ExactlyOnce, AKitchenPurchaseWhoseCookingSaveWritesLaterOnItsOwnIsGrantedAndCountedOnce) {
  AddStarter();
  BillingAdaptController::Instance().Register();
  State().IsClientFromFuture = true;
  Buy("com.vorabell.game.spoons_5");
  ASSERT_TRUE(Store().Seen.empty());
  const int jewels = User().Jewel.Value();
  const int vip = User().VipPoint.Value();
  ASSERT_EQ(User().Shop->PayCount, 1);
  ASSERT_EQ(User().PurchaseData->TotalPayCount(), 1);

  Store().CrashOnConfirm = true;
  State().IsClientFromFuture = false;
  ASSERT_TRUE(State().ForceSave());
  EXPECT_EQ(Store().Seen.size(), 1u) << "not confirmed once the write that holds the grant was on the disk";
  const JsonValue written = StoredProfile();
  EXPECT_EQ(written["PurchaseData"].value("GrantedTransactions", JsonValue::array()).size(), 1u)
      << "the mark is not in the cooking save's write";
  EXPECT_NE(written["CookSaveData"].get<std::string>().find(R"(<purchase name="spoons_pack_5" count="1")"),
            std::string::npos);
  EXPECT_EQ(written["Jewel"], jewels);

  // Killed before the store forgot it: the next start finds it pending again.
  State().IsClientFromFuture = true;
  Store().CrashOnConfirm = false;
  StartWithKitchens();
  BillingAdaptController::Instance().Register();
  RunFrames(5);
  EXPECT_EQ(Store().PendingCount(), 0);
  EXPECT_EQ(User().Jewel.Value(), jewels) << "granted twice";
  EXPECT_EQ(User().Shop->PayCount, 1);
  EXPECT_EQ(User().PurchaseData->TotalPayCount(), 1);
  EXPECT_EQ(User().VipPoint.Value(), vip);
  EXPECT_NE(User().CookSaveData.find(R"(<purchase name="spoons_pack_5" count="1")"), std::string::npos);
}

/// The cooking save fails at the purchase and an ordinary write of the profile puts the spoons, the payer's count, the
/// history and the VIP points on the disk without the cooking grant; after a kill, the next start grants the cooking
/// grant alone, and counts nothing twice.
TEST_F(ExactlyOnce, AKitchenPurchaseKilledBeforeItsCookingSaveWritesGrantsOnlyWhatTheProfileLacks) {
  AddStarter();
  BillingAdaptController::Instance().Register();
  State().IsClientFromFuture = true;
  Buy("com.vorabell.game.spoons_5");
  const int jewels = User().Jewel.Value();
  const int vip = User().VipPoint.Value();
  UserProfileSaveController::Save(User(), true);
  ASSERT_EQ(StoredProfile()["Jewel"], jewels);
  ASSERT_EQ(StoredProfile()["PurchaseData"].value("GrantedTransactions", JsonValue::array()), JsonValue::array());

  // Killed here; the state that starts is the one on the disk, without the purchase, and its save fails at first.
  StartWithKitchens();
  State().IsClientFromFuture = true;
  BillingAdaptController::Instance().Register();
  RunFrames(5);
  EXPECT_EQ(Store().PendingCount(), 1);
  EXPECT_EQ(User().Jewel.Value(), jewels) << "the spoons granted again while the cooking save fails";
  EXPECT_EQ(User().Shop->PayCount, 1);

  State().IsClientFromFuture = false;
  ASSERT_TRUE(State().ForceSave());
  EXPECT_EQ(Store().PendingCount(), 0);
  EXPECT_EQ(User().Jewel.Value(), jewels) << "the spoons granted twice";
  EXPECT_EQ(User().Shop->PayCount, 1);
  EXPECT_EQ(User().PurchaseData->TotalPayCount(), 1);
  EXPECT_EQ(User().VipPoint.Value(), vip);
  EXPECT_NE(User().CookSaveData.find(R"(<purchase name="spoons_pack_5" count="1")"), std::string::npos)
      << "the cooking grant lost";
  ASSERT_FALSE(Store().Seen.empty());
  const JsonValue& confirmed = Store().Seen.back();
  EXPECT_EQ(confirmed["PurchaseData"]["GrantedTransactions"].size(), 1u);
  EXPECT_EQ(confirmed["PurchaseData"].value("CookingUnsavedTransactions", JsonValue::array()), JsonValue::array());
  EXPECT_EQ(confirmed["Jewel"], jewels);
}

/// The device's own half of the cooking save, which cannot be written, as when its file fails.
class DevicesHalfFails final : public Controller_Base_State {
 public:
  using Controller_Base_State::Controller_Base_State;
  void LocalSave(XmlNode) override { throw IOException("No space left on the device"); }
};

int Cakes() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }

/// Only the device's half of the cooking save fails: the grant is whole in the half that the profile carries, so it is
/// marked and confirmed with it. A kill before the next cooking save, after some other write of the profile, must not
/// have the next start grant the cooking part again.
TEST_F(ExactlyOnce, AKitchenPurchaseWhoseCookingSaveFailsOnlyInTheDevicesHalfIsMarkedWithThatSave) {
  AddStarter();
  BillingAdaptController::Instance().Register();
  State().AddController("DevicesHalfFails", MakeRef<DevicesHalfFails>(GameState::Instance()));
  const int cakes = Cakes();
  BillingController::Instance()->Purchase("com.vorabell.game.boosters_pack", IapResult([](bool) {}));
  // Stopped at the frame of the grant, before the state's next save.
  for (int frame = 0; frame < 10 && Cakes() == cakes; ++frame) RunFrames(1);
  ASSERT_EQ(Cakes(), cakes + 2);
  EXPECT_GT(TakeErrors().size(), 0u) << "the device's half did not fail";
  const int jewels = User().Jewel.Value();
  EXPECT_EQ(Store().PendingCount(), 0) << "held, though the cooking save in the profile holds it";
  for (JsonValue& seen : Store().Seen) {
    EXPECT_EQ(seen["PurchaseData"]["GrantedTransactions"].size(), 1u);
    EXPECT_NE(seen["CookSaveData"].get<std::string>().find(R"(<purchase name="boosters_pack" count="1")"),
              std::string::npos);
  }

  // Some other write of the profile, then a kill.
  UserProfileSaveController::Save(User(), true);
  State().IsClientFromFuture = true;  // nothing saved on the way out
  StartWithKitchens();
  BillingAdaptController::Instance().Register();
  RunFrames(5);
  EXPECT_EQ(Store().PendingCount(), 0);
  EXPECT_EQ(Cakes(), cakes + 2) << "the boosters granted twice";
  EXPECT_NE(User().CookSaveData.find(R"(<purchase name="boosters_pack" count="1")"), std::string::npos);
  EXPECT_EQ(User().Jewel.Value(), jewels);
  EXPECT_EQ(User().Shop->PayCount, 1);
  EXPECT_EQ(User().PurchaseData->TotalPayCount(), 1);
}

/// A pack bought with the store's points pays its gems when its window closes. While the cooking save fails that
/// close pays nothing: the profile would hold the gems with no word in the cooking save that they came, and the
/// delivery after a kill would open the window, and pay them, again.
TEST_F(ExactlyOnce, APlayPointsPackClosedWhileItsCookingSaveFailsPaysItsGemsOnce) {
  constexpr const char* Pack = "com.vorabell.game.play_points_pack_2";
  AddStarter();
  BillingAdaptController::Instance().Register();
  const int jewels = User().Jewel.Value();
  State().IsClientFromFuture = true;
  Store().AddPlayPoints(1000);
  ASSERT_TRUE(Store().RedeemPlayPoints(Pack));
  RunFrames(5);
  ASSERT_TRUE(Controller_Purchases::Instance()->IsPlayPointsRewardPending());
  EXPECT_EQ(Store().PendingCount(), 1);

  Controller_Purchases::Instance()->FinishPlayPointsPurchase();  // its window closes
  UserProfileSaveController::Save(User(), true);
  EXPECT_EQ(StoredProfile()["Jewel"], jewels) << "paid with nothing in the cooking save to say so";
  EXPECT_TRUE(Controller_Purchases::Instance()->IsPlayPointsRewardPending()) << "its window comes again";

  // Killed here; the next start saves.
  StartWithKitchens();
  BillingAdaptController::Instance().Register();
  RunFrames(5);
  ASSERT_TRUE(Controller_Purchases::Instance()->IsPlayPointsRewardPending());
  Controller_Purchases::Instance()->FinishPlayPointsPurchase();
  EXPECT_FALSE(Controller_Purchases::Instance()->IsPlayPointsRewardPending());
  EXPECT_EQ(User().Jewel.Value(), jewels + 25) << "the gems paid twice, or lost";
  EXPECT_EQ(Store().PendingCount(), 0);
  const JsonValue written = StoredProfile();
  EXPECT_EQ(written["Jewel"], jewels + 25);
  EXPECT_EQ(written["PurchaseData"]["GrantedTransactions"].size(), 1u);
  EXPECT_NE(written["CookSaveData"].get<std::string>().find(R"(<purchase name="PlayPointsPack2" count="1")"),
            std::string::npos);
}

}  // namespace
