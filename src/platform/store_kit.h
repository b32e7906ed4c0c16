#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "platform/replaceable.h"

class KeyValueStore;

NAMED_ENUM(StoreProductType, Consumable, NonConsumable, Subscription);
NAMED_ENUM(StoreFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled,
           PaymentDeclined, Unknown);
NAMED_ENUM(StoreProcessResult, Complete, Pending);
NAMED_ENUM(ProrationMode, ImmediateAndChargeProratedPrice, ImmediateWithTimeProration);

/// One product as the game registers it with the store.
struct StoreProductDefinition {
  std::string Id;
  StoreProductType Type = StoreProductType::Consumable;
  /// The id under the store's own name; the game uses the same one everywhere.
  std::string StoreId;
  /// The price the store lists, in US dollars.
  double PriceUsd = 0;
  /// What the store calls it.
  std::string Title;
};

/// What the store says of a product and of its latest purchase.
struct StoreProduct {
  std::string Id;
  std::string Title;
  std::string StoreId;
  StoreProductType Type = StoreProductType::Consumable;
  std::string LocalizedPriceString;
  double LocalizedPrice = 0;
  std::string IsoCurrencyCode;
  /// Empty until the product is bought in this run or delivered again.
  std::string Receipt;
  std::string TransactionId;
};

/// The store's view of one subscription.
struct StoreSubscriptionInfo {
  bool IsSubscribed = false;
  bool IsAutoRenewing = false;
  bool IsExpired = false;
  DateTime ExpireDate;
};

/// What the store calls back. All calls come on the main thread.
class StoreListener {
 public:
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(StoreFailure reason) = 0;
  /// A purchase, new or delivered again. `Pending` keeps it with the store until `ConfirmPendingPurchase`.
  virtual StoreProcessResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, StoreFailure reason) = 0;

 protected:
  ~StoreListener() = default;
};

/// The confirmation sheet that the desktop's test store shows before it "charges" anything.
struct StoreSheetRequest {
  std::string ProductId;
  std::string Title;
  std::string PriceText;
  StoreProductType Type = StoreProductType::Consumable;
};

/// The settings the game hands the test store.
struct TestStoreSettings {
  /// Off, the store never becomes ready, as on a phone without one.
  bool Enabled = true;
  /// Signs receipts; the payment service checks them with the same key.
  std::string SigningKey;
  std::string PackageName;
  /// The loyalty points of a store that has never been used.
  int StartingPlayPoints = 0;
};

/// The test store's purchase token: what it signed, readable by whoever holds the signing key.
struct TestStoreToken {
  std::string ProductId;
  std::string OrderId;
  DateTime PurchaseTime;
  /// Empty for money; else what paid for a purchase that the store delivered unasked (`PaidWithPlayPoints`...).
  std::string PaidWith;

  static constexpr std::string_view PaidWithPlayPoints = "play_points";
  static constexpr std::string_view PaidWithOffer = "offer";

  static std::string Mint(const TestStoreToken& token, std::string_view key);
  /// From a token or a whole receipt; none when it is not one or its signature fails.
  static std::optional<TestStoreToken> Read(std::string_view text, std::string_view key);
};

/// The platform's in-app store. The desktop's is a test store: every registered product is on sale at its listed
/// price, buying asks the player on a sheet of our own, and nothing is charged. Purchases that were never confirmed
/// are kept on disk and delivered again at the next `Initialize`.
class StoreKit : public Replaceable<StoreKit> {
 public:
  using SheetAnswer = std::function<void(bool buy)>;
  using SheetPresenter = std::function<void(const StoreSheetRequest&, SheetAnswer)>;

  static std::unique_ptr<StoreKit> CreateDefault();
  /// An empty path keeps pending purchases in memory only.
  explicit StoreKit(std::string statePath = {});
  virtual ~StoreKit();

  void Configure(TestStoreSettings settings);
  /// Whoever draws the sheet. Without one every purchase is cancelled.
  void SetSheetPresenter(SheetPresenter presenter) { _sheet = std::move(presenter); }

  /// Answers at once. The listener must outlive the store's use of it, or call `Initialize` again with another.
  virtual void Initialize(std::weak_ptr<StoreListener> listener, std::vector<StoreProductDefinition> catalogue);
  virtual const StoreProduct* Find(std::string_view id) const;
  /// One at a time: a purchase started while another is open fails with `ExistingPurchasePending`.
  virtual void InitiatePurchase(std::string_view id);
  /// The purchase the product was last delivered with.
  virtual void ConfirmPendingPurchase(std::string_view id);
  /// The very purchase of this delivery, found by its transaction, should others of the product wait as well.
  virtual void ConfirmPendingPurchase(const StoreProduct& delivered);
  virtual std::optional<StoreSubscriptionInfo> GetSubscriptionInfo(const StoreProduct& product) const;
  virtual void ChangeSubscription(std::string_view from, std::string_view to, ProrationMode mode);
  /// Only the App Store restores; elsewhere this answers nothing.
  virtual bool CanRestore() const { return false; }
  virtual void RestoreTransactions(std::function<void(bool)> done);

  /// The store's loyalty points, kept with its pending purchases.
  int PlayPoints() const;
  void AddPlayPoints(int points);
  /// What a product costs in points: a hundred to the dollar.
  static int PlayPointsPrice(const StoreProduct& product);
  /// Spends points on a product, which comes as a purchase that the game never started. False, and nothing spent,
  /// while the store is not ready, does not know the product, has a purchase open, or the balance falls short.
  bool RedeemPlayPoints(std::string_view id);
  /// A redemption made outside the game, as in the store's own app: it is made at the next `Initialize`.
  void RedeemPlayPointsAtStart(std::string id) { _redeemAtStart.push_back(std::move(id)); }
  /// A completed offer of the offer wall pays for the product, which comes like a redeemed one.
  bool DeliverOfferReward(std::string_view id);

  bool IsOpen() const { return _isOpen; }
  /// How many purchases wait for confirmation.
  int PendingCount() const;

  /// After its file was found damaged: what it held of unconfirmed purchases may be lost, so the game should ask
  /// the payment service which receipts it has seen and hand back those it never granted (`RestorePurchase`).
  bool MustAskForReceipts() const;
  void ReceiptsAsked();
  /// A purchase that this store made and lost with a damaged file, from its token: pending again, delivered again.
  /// False for a token that is not this store's own or a purchase that is pending already.
  bool RestorePurchase(std::string_view token);

 private:
  struct Pending;

  StoreProduct* FindMutable(std::string_view id);
  void OnSheetAnswered(std::string id, bool buy);
  void Deliver(const Pending& pending);
  bool DeliverUnstarted(std::string_view id, std::string_view paidWith);
  void LoadPending();
  void SavePending();
  /// Reads the pending purchases and the points of each damaged copy of its file not read before. Copies are left
  /// as they are.
  void RecoverFromDamagedCopies();
  std::string MakeReceipt(const StoreProduct& product, std::string& token, std::string& transactionId,
                          std::string_view paidWith = {});
  std::string ReceiptOf(const StoreProduct& product, const TestStoreToken& signedToken, const std::string& token) const;

  TestStoreSettings _settings;
  SheetPresenter _sheet;
  std::weak_ptr<StoreListener> _listener;
  std::vector<StoreProduct> _products;
  std::vector<Pending> _pending;
  std::vector<std::string> _redeemAtStart;
  std::unique_ptr<KeyValueStore> _state;
  bool _isReady = false;
  bool _isOpen = false;
  int _generation = 0;
};
