#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/config/purchases_config.h"
#include "cooking/state/core/controller_unbuilt.h"

/// Sells the cooking mode's products through the store.
class Controller_Purchases final : public Controller_Unbuilt<Controller_Purchases> {
 public:
  UNBUILT("purchases");
  using Controller_Unbuilt::Controller_Unbuilt;

  const PurchasesConfig::PurchaseInfo* GetPurchaseByProductId(const ProductId&, bool /*checkIfDisabled*/) const {
    return nullptr;
  }
  std::vector<ProductId> GetAllProductIds() const { return {}; }
  ProductId GetProductIdByName(std::string_view /*name*/) const { return {}; }
  bool CanStartPurchase(const ProductId&) const { return false; }
  void StartPurchase(const ProductId&) {}
  void FinishDeliverablePurchase(const ProductId&) {}

  int TotalPurchases() const { return 0; }
  std::vector<std::string> PurchasesInCurrentSession() const { return {}; }
  float ExpectedMoneySpentInCurrentSession() const { return 0; }
  float ActualMoneySpentInCurrentSession() const { return 0; }
};
REGISTER_STATE_CONTROLLER(Controller_Purchases);
