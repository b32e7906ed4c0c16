/*
 * Unpacks a store receipt, whose inner documents are JSON text held in string fields of the outer
 * ones, and draws from it the purchase token, signature, order id and revenue event. AOSOrder does
 * the parsing in its constructor and throws on bad input; TryRead turns that into an empty result,
 * and the BillingHelper functions all read receipts through it.
 */
#include "lobby/shop/billing/billing_helper.h"

#include <nlohmann/json.hpp>

#include "backend/player_ids.h"
#include "base/json.h"

void NewOrder::Describe(Fields& f) {
  // The quoted names are the JSON keys: changing one changes what is read from the receipt, while
  // the member beside it can be renamed freely.
  f("Store", Store);
  f("TransactionID", TransactionID);
  f("Payload", Payload);
}

void Payload::Describe(Fields& f) {
  // This field and each entry of skuDetails are JSON text in their own right and need a further
  // parse.
  f("json", json);
  f("signature", signature);
  f("skuDetails", skuDetails);
  f("isPurchaseHistorySupported", isPurchaseHistorySupported);
}

void JsonFormatPayLoad::Describe(Fields& f) {
  f("orderId", orderId);
  f("packageName", packageName);
  f("productId", productId);
  f("purchaseTime", purchaseTime);
  f("purchaseState", purchaseState);
  f("developerPayload", developerPayload);
  f("purchaseToken", purchaseToken);
}

void SKUData::Describe(Fields& f) {
  f("skuDetailsToken", skuDetailsToken);
  f("productId", productId);
  f("type", type);
  f("price", price);
  // Millionths of the currency unit: 1990000 stands for 1.99.
  f("price_amount_micros", price_amount_micros);
  f("price_currency_code", price_currency_code);
  f("title", title);
  f("description", description);
}

void DevPayload::Describe(Fields& f) {
  f("developerPayload", developerPayload);
  f("is_free_trial", is_free_trial);
  f("has_introductory_price_trial", has_introductory_price_trial);
  f("is_updated", is_updated);
  f("accountId", accountId);
}

// Members are initialised in the order the struct declares them, and each parse reads the one
// before. Moving payload above newReceipt in the struct would parse a string that does not exist
// yet.
AOSOrder::AOSOrder(std::string_view receipt)
    : newReceipt(FromJson<NewOrder>(receipt)),
      payload(FromJson<::Payload>(newReceipt.Payload)),
      payLoadJson(FromJson<JsonFormatPayLoad>(payload.json)) {
  // Keeps the first SKU document that matches the purchase. For a purchase of "b" with documents
  // for "a" and "b", both are parsed and the second is kept. With no match skuDetails stays empty;
  // a malformed document ahead of the match throws and fails the whole receipt.
  for (const std::string& sku : payload.skuDetails) {
    auto details = FromJson<SKUData>(sku);
    if (details.productId == payLoadJson.productId) {
      skuDetails = std::move(details);
      break;
    }
  }
}

std::optional<OrderSignedData> AOSOrder::GetSignedData() const {
  if (payload.json.empty() || !skuDetails) return std::nullopt;
  return OrderSignedData{.orderId = payLoadJson.orderId,
                         .packageName = payLoadJson.packageName,
                         .productId = skuDetails->productId,
                         .purchaseTime = payLoadJson.purchaseTime,
                         .purchaseState = payLoadJson.purchaseState,
                         .developerPayload = ToJson(developerPayload),
                         .purchaseToken = payLoadJson.purchaseToken};
}

namespace {

// Lets the callers below treat an unreadable receipt as an ordinary empty result.
std::optional<AOSOrder> TryRead(std::string_view receipt) {
  try {
    return AOSOrder(receipt);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::pair<std::string, std::string>> BillingHelper::GetReceiptInfo(std::string_view receipt) {
  const auto order = TryRead(receipt);
  const auto signedData = order ? order->GetSignedData() : std::nullopt;
  if (!signedData || signedData->purchaseToken.empty()) return std::nullopt;
  // Token first, signature second: both are strings, so a swap would still compile. An empty
  // signature is passed on as it is.
  return std::pair(signedData->purchaseToken, order->payload.signature);
}

// Needs no matching SKU document, so it can give an id for a receipt that GetReceiptInfo turns
// down.
std::string BillingHelper::TryGetOrderId(std::string_view receipt) {
  const auto order = TryRead(receipt);
  return order ? order->payLoadJson.orderId : std::string();
}

std::optional<std::string> BillingHelper::CreateServerRevenueEvent(const Product* product) {
  if (!product) return std::nullopt;
  const auto order = TryRead(product->Receipt);
  if (!order) return std::nullopt;
  // The transaction id comes from the product, while "receipt" carries only the purchase token and
  // not the receipt's full text.
  JsonValue sale{{"transactionID", product->TransactionId},
                 {"isoCurrencyCode", product->IsoCurrencyCode},
                 {"productId", product->Id},
                 {"productStoreId", product->StoreId},
                 {"productType", EnumName(product->Type)},
                 {"receipt", order->payLoadJson.purchaseToken},
                 {"signature", order->payload.signature}};
  return DumpJson({{"u", UidController::Instance().Id()}, {"p", std::move(sale)}});
}
