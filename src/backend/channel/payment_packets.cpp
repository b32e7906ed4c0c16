/*
 * Builds the payment service's two requests, the receipt check and the purchase history, and maps
 * their replies. Both addresses derive from the one `PaymentUrl`, and both requests carry
 * `StoreBundleId`, so callers supply only what differs from purchase to purchase.
 */
#include "backend/channel/payment_packets.h"

#include "backend/environment.h"
#include "base/strings.h"

std::string PaymentUrls::Verify() { return Defines::Environment().PaymentUrl + "android"; }

std::string PaymentUrls::History() {
  std::string base = Defines::Environment().PaymentUrl;
  while (base.ends_with('/')) base.pop_back();
  return base + "/iap-histories";
}

IapVerifyReceiptRequest::IapVerifyReceiptRequest(std::string productId, std::string receipt, std::string signature,
                                                 std::string serverRevenueEvent)
    : IRequest(PaymentUrls::Verify()),
      BundleId(StoreBundleId),
      ProductId(std::move(productId)),
      Receipt(std::move(receipt)),
      Signature(std::move(signature)),
      ServerRevenueEvent(std::move(serverRevenueEvent)) {}

void IapVerifyReceiptRequest::Describe(Fields& f) {
  f("bundleId", BundleId);
  f("productId", ProductId);
  f("receipt", Receipt);
  f("signature", Signature);
  f("serverRevenueEvent", ServerRevenueEvent);
  f("purchase_type", PurchaseType);
  f("currency_code", CurrencyCode);
  f("currency_price", CurrencyPrice);
  IRequest::Describe(f);
}

void IapVerifyReceiptResponse::Describe(Fields& f) {
  f("isDup", IsDup);
  Recv::Describe(f);
}

PurchaseHistoryRequest::PurchaseHistoryRequest(bool onlySubscription)
    : IRequest(PaymentUrls::History()), BundleID(StoreBundleId), OnlySubscription(onlySubscription) {}

void PurchaseHistoryRequest::Describe(Fields& f) {
  f("bundleId", BundleID);
  f("onlySubscription", OnlySubscription);
  IRequest::Describe(f);
}

void PurchaseHistoryResponse::SubscriptionInfo::Describe(Fields& f) {
  f("is_subscription", IsSubscription);
  f("expiration_date", ExpirationDate);
  f("invalid_order_id", InvalidOrderId);
  f("payment_state", PaymentState);
  f("auto_renewing", AutoRenewing);
  f("acknowledgement_state", AcknowledgementState);
  f("purchase_type", PurchaseType);
  f("last_update", LastUpdate);
}

void PurchaseHistoryResponse::PurchaseHistory::Describe(Fields& f) {
  f("app_id", AppId);
  f("transaction_id", TransactionId);
  f("product_id", ProductId);
  f("created_at", CreatedAt);
  // Being optional, it tells a purchase without subscription data from one whose data says
  // `is_subscription` is false.
  f("subscription_info", SubscriptionInfo);
}

void PurchaseHistoryResponse::Describe(Fields& f) {
  // Being optional, it can tell a missing list from an empty one, so check it before use.
  f("iaps", Iaps);
  Recv::Describe(f);
}
