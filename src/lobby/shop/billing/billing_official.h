#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "lobby/shop/billing/iap.h"

/// The store adapter: registers the catalogue with the platform's store, starts purchases, hears the store's
/// callbacks, confirms verified purchases and answers price questions. A fresh one serves each lobby.
class BillingOfficial final : public Object,
                              public IIap,
                              public StoreListener,
                              public std::enable_shared_from_this<BillingOfficial> {
 public:
  BillingOfficial();

  bool IsInit() const override { return _isInit.Value(); }
  void SetInfo(const IIapInfo& info) override;
  void Init() override;
  std::string LocalizedPriceStr(std::string_view productId) const override;
  double LocalizedPrice(std::string_view productId) const override;
  ReadOnlyReactiveProperty<std::string> ObsLocalizedPrice(std::string_view productId) override;
  void Purchase(std::string_view productId, IapResult result) override;
  void Restore() override;
  ::IapType IapType() const override { return ::IapType::Official; }
  std::string GetIsoCurrencyCode(std::string_view productId) const override;

  /// True after the store said it cannot sell, as opposed to not being ready yet.
  bool IsUnavailable() const { return _isUnavailable; }

  void OnInitialized() override;
  void OnInitializeFailed(StoreFailure reason) override;
  StoreProcessResult ProcessPurchase(const StoreProduct& product) override;
  void OnPurchaseFailed(const StoreProduct& product, StoreFailure reason) override;

 private:
  struct Held {
    std::string ProductId;
    IapResult Result;
  };

  std::optional<::Product> FindProduct(std::string_view productId) const;
  void OnVerified(const ::Product& product, ReceiptVerdict verdict);
  /// Runs the success hook.
  GrantState Grant(const ::Product& product);
  /// Tells the store once the grant is on the disk.
  static void ConfirmWhenSaved(const ::Product& product, GrantState grant);
  /// Answers the caller that waits for this product, if any.
  void RouteResult(std::string_view productId, bool result);
  void AnswerNextFrame(IapResult result);
  std::optional<::Product> GetCurrentSubscription() const;
  int GetTier(std::string_view productId) const;
  bool IsSubscribed(const ::Product* product) const;

  std::vector<BillingInfoOfficial::Product> _catalogue;
  IapSuccess _iapSuccess;
  VerifyReceiptOfficial _verifyReceipt;
  std::optional<Held> _iapResult;
  ReactiveProperty<bool> _isInit;
  bool _isUnavailable = false;
  std::vector<BillingInfoOfficial::Product> _subscriptions;
};
