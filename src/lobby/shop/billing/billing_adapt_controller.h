#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lobby/shop/billing/iap.h"

/// Holds the store adapter for the whole run; each lobby's registration replaces the adapter with a fresh one.
class BillingAdaptController {
 public:
  static BillingAdaptController& Instance();

  void SetInfo(const IIapInfo& info);
  void Init();
  bool IsInit() const;
  void Purchase(std::string_view productId, IapResult result);
  std::string LocalizedPriceStr(std::string_view productId) const;
  double LocalizedPrice(std::string_view productId) const;
  std::string GetIsoCurrencyCode(std::string_view productId) const;
  ReadOnlyReactiveProperty<std::string> ObsLocalizedPrice(std::string_view productId);
  void Restore();

  const std::shared_ptr<IIap>& Adapter() const { return _iapImpl; }

 private:
  std::shared_ptr<IIap> _iapImpl;
};
