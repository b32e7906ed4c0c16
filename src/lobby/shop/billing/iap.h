#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/reactive_property.h"
#include "lobby/shop/billing/product.h"

NAMED_ENUM(IapType, Invalid, Official);

/// What the store hands the verifier with a purchase.
struct PurchaseEventArgs {
  Product PurchasedProduct;
};

/// What the verifier found. A purchase this profile was already granted, delivered again because a run ended before
/// it was confirmed, is confirmed without a second grant: at once when its grant is on the disk (`AlreadyGranted`),
/// else once the write that holds it is (`GrantedUnwritten`).
NAMED_ENUM(ReceiptVerdict, Refused, Verified, AlreadyGranted, GrantedUnwritten);

/// The caller's answer for one purchase.
using IapResult = Action<bool>;
/// How far a grant got. `Waiting`: made, and written with a change that is still open; the store may be told once
/// the profile is written (`UserProfileSaveController::AfterWait`). `Unsaved`: not made, or not on the disk.
NAMED_ENUM(GrantState, Unsaved, Saved, Waiting);
/// Grants a verified purchase. The store may be told once the grant is saved.
using IapSuccess = Delegate<GrantState(const Product&)>;
using VerifyReceiptResultOfficial = Action<const Product&, ReceiptVerdict>;
/// Must answer through its third argument, later or at once.
using VerifyReceiptOfficial = Action<const PurchaseEventArgs&, const Product&, VerifyReceiptResultOfficial>;

struct IIapInfo {
  virtual ~IIapInfo() = default;
  virtual ::IapType Type() const = 0;
};

/// The catalogue and hooks handed to the store adapter.
struct BillingInfoOfficial final : IIapInfo {
  struct Product {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    /// Store name to the id there.
    std::vector<std::pair<std::string, std::string>> ids;
    /// Rank among subscriptions; higher is the better plan.
    int tier = 0;
    /// The listed price, in US dollars, and the name the store shows.
    double priceUsd = 0;
    std::string title;
  };

  ::IapType Type() const override { return ::IapType::Official; }

  std::vector<Product> Products;
  VerifyReceiptOfficial VerifyReceipt;
  IapSuccess Success;
  bool AmazonSandboxMode = false;
};

/// Published when a restore of the App Store ends.
struct BillingMsg {
  bool result = false;
};

/// The store adapter's contract.
class IIap {
 public:
  virtual ~IIap() = default;
  virtual bool IsInit() const = 0;
  virtual void SetInfo(const IIapInfo& info) = 0;
  virtual void Init() = 0;
  /// "Loading" while the store is not ready or the product unknown.
  virtual std::string LocalizedPriceStr(std::string_view productId) const = 0;
  virtual double LocalizedPrice(std::string_view productId) const = 0;
  virtual ReadOnlyReactiveProperty<std::string> ObsLocalizedPrice(std::string_view productId) = 0;
  virtual void Purchase(std::string_view productId, IapResult result) = 0;
  virtual void Restore() = 0;
  virtual ::IapType IapType() const = 0;
  virtual std::string GetIsoCurrencyCode(std::string_view productId) const = 0;
};
