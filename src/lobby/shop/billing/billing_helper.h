#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/fields.h"
#include "lobby/shop/billing/product.h"

// Reading a store receipt: three JSON documents, one inside the other.

/// The outer receipt.
struct NewOrder {
  void Describe(Fields& f);
  std::string Store, TransactionID, Payload;
};

/// The store's payload.
struct Payload {
  void Describe(Fields& f);
  std::string json, signature;
  std::vector<std::string> skuDetails;
  bool isPurchaseHistorySupported = false;
};

/// The purchase data.
struct JsonFormatPayLoad {
  void Describe(Fields& f);
  std::string orderId, packageName, productId;
  int64_t purchaseTime = 0;
  int purchaseState = 0;
  std::string developerPayload, purchaseToken;
};

struct SKUData {
  void Describe(Fields& f);
  std::string skuDetailsToken, productId, type, price;
  int64_t price_amount_micros = 0;
  std::string price_currency_code, title, description;
};

struct DevPayload {
  void Describe(Fields& f);
  std::string developerPayload;
  bool is_free_trial = false, has_introductory_price_trial = false, is_updated = false;
  std::string accountId;
};

struct OrderSignedData {
  std::string orderId, packageName, productId;
  int64_t purchaseTime = 0;
  int purchaseState = 0;
  std::string developerPayload, purchaseToken;
};

/// One receipt, read. Throws `FormatException` or `JsonException` when it is not a receipt of this form.
struct AOSOrder {
  explicit AOSOrder(std::string_view receipt);
  /// None without purchase data or without the SKU document of the purchased product.
  std::optional<OrderSignedData> GetSignedData() const;

  NewOrder newReceipt;
  ::Payload payload;
  JsonFormatPayLoad payLoadJson;
  std::optional<SKUData> skuDetails;
  DevPayload developerPayload;
};

namespace BillingHelper {

/// The purchase token and the store's signature; none for a receipt that cannot be read.
std::optional<std::pair<std::string, std::string>> GetReceiptInfo(std::string_view receipt);
/// Empty when there is none.
std::string TryGetOrderId(std::string_view receipt);
/// The revenue event's JSON; none when the receipt cannot be read.
std::optional<std::string> CreateServerRevenueEvent(const Product* product);

}  // namespace BillingHelper
