#pragma once

#include <string>

#include "analytics/events/shop_reports.h"
#include "platform/store_kit.h"

/// What the store says of a product and of its latest purchase.
struct Product : StoreProduct {
  Product() = default;
  explicit Product(StoreProduct product) : StoreProduct(std::move(product)) {}
  Product(std::string id, std::string isoCurrencyCode, std::string receipt = {}, std::string transactionId = {}) {
    Id = std::move(id);
    IsoCurrencyCode = std::move(isoCurrencyCode);
    Receipt = std::move(receipt);
    TransactionId = std::move(transactionId);
  }

  /// As the shop's reports take it.
  AnalyticsController::StorePayment ForReport() const { return {Id, IsoCurrencyCode, Receipt, TransactionId}; }
};
