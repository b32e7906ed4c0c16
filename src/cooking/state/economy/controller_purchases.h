#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/config/purchases_config.h"
#include "cooking/state/core/controller_unbuilt.h"

/// What the store says of one cooking product.
struct CookStoreProduct {
  std::string PriceText;
  double Price = 0;
  /// Empty while the store has no price for it.
  ::ProductId ProductId;
};

/// Sells the cooking mode's products through the store.
class Controller_Purchases final : public Controller_Unbuilt<Controller_Purchases> {
 public:
  UNBUILT("cooking purchase records: the purchase statistics and the deliverable purchases that it saves");
  using Controller_Unbuilt::Controller_Unbuilt;

  /// Every configured purchase, disabled ones too.
  std::vector<PurchasesConfig::PurchaseInfo> GetPurchases() const;
  /// The product ids of the enabled purchases.
  std::vector<ProductId> GetAllProductIds() const;
  /// With `checkIfDisabled`, only an enabled one.
  const PurchasesConfig::PurchaseInfo* GetPurchaseByProductId(const ProductId& id, bool checkIfDisabled) const;
  /// With `skipDisabled`, the first enabled one of that name.
  const PurchasesConfig::PurchaseInfo* GetPurchaseByName(std::string_view name, bool skipDisabled) const;
  ProductId GetProductIdByName(std::string_view name) const;
  CookStoreProduct GetProductById(const ProductId& id) const;
  bool CanStartPurchase(const ProductId& id) const { return id.IsValid(); }
  /// Buys through the lobby's billing; a refusal fires `Purchase_Fail`, a grant follows `Purchase_Success`.
  void StartPurchase(const ProductId& id);
  void FinishDeliverablePurchase(const ProductId&) {}

  int TotalPurchases() const { return 0; }
  std::vector<std::string> PurchasesInCurrentSession() const { return {}; }
  float ExpectedMoneySpentInCurrentSession() const { return 0; }
  float ActualMoneySpentInCurrentSession() const { return 0; }

 private:
  std::shared_ptr<const PurchasesConfig> Config() const;
  const PurchasesConfig::PurchaseInfo* Find(const std::function<bool(const PurchasesConfig::PurchaseInfo&)>& matches,
                                            bool enabledOnly) const;

  mutable std::vector<std::shared_ptr<const PurchasesConfig>> _served;
};
REGISTER_STATE_CONTROLLER(Controller_Purchases);
