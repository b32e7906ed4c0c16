// The payment service: it checks the test store's signed receipts, refuses one it has seen, and lists what a
// player bought.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "platform/store_kit.h"
#include "services/command_service.h"

namespace {

const LocalSchema Tables{
    "CREATE TABLE IF NOT EXISTS payments (token TEXT PRIMARY KEY, user_id TEXT, bundle_id TEXT, product_id TEXT, "
    "transaction_id TEXT, product_type TEXT, created_at INTEGER, expires_at INTEGER)"};

/// As the test store's subscriptions run.
constexpr int SubscriptionDays = 7;
/// The type kept for a purchase that the store delivered for points or an offer.
constexpr const char* Unpaid = "Unpaid";
/// The status code of a refusal.
constexpr int Refused = 1;

JsonValue Refusal(bool isDup) { return {{"status", "fail"}, {"isDup", isDup}, {"responseCode", Refused}}; }

/// The sale that the client describes; its type tells a subscription.
JsonValue RevenueEvent(const JsonValue& request) {
  try {
    return ParseJson(Base64::Decode(request.value("serverRevenueEvent", ""))).value("p", JsonValue::object());
  } catch (const std::exception&) {
    return JsonValue::object();
  }
}

JsonValue VerifyReceipt(LocalServices& services, const JsonValue& request) {
  const std::string token = request.value("receipt", "");
  const auto signedToken = TestStoreToken::Read(token, services.Settings().GetString("test_store_key"));
  if (!signedToken || signedToken->ProductId != request.value("productId", "")) return Refusal(false);
  Database& store = services.Store();
  bool isDup = false;
  store.Transaction([&] {
    if (store.QueryRow("SELECT 1 FROM payments WHERE token = ?", {token})) {
      isDup = true;
      return;
    }
    const std::string userId = request.value("userId", "");
    const JsonValue sale = RevenueEvent(request);
    // Points and offers pay no money, so the history that sets the player's spending leaves them out.
    const std::string type = signedToken->PaidWith.empty() ? sale.value("productType", "Consumable") : Unpaid;
    // One second after the player's last purchase at the least, so that no two entries share a time.
    const auto last = store.QueryRow("SELECT MAX(created_at) FROM payments WHERE user_id = ?", {userId});
    const int64_t now = Clock::UtcNow().ToUnixSeconds();
    const int64_t created = last && !(*last)[0].IsNull() ? std::max(now, (*last)[0].Integer() + 1) : now;
    const int64_t expires = type == "Subscription" ? created + int64_t{SubscriptionDays} * 86400 : 0;
    store.Execute("INSERT INTO payments VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {token, userId, request.value("bundleId", ""), signedToken->ProductId, signedToken->OrderId, type,
                   created, expires});
  });
  if (isDup) return Refusal(true);
  return {{"isDup", false}};
}

JsonValue Time(int64_t unixSeconds) { return WriteJsonValue(FieldRefOf(DateTime::FromUnixSeconds(unixSeconds))); }

JsonValue PurchaseHistories(LocalServices& services, const JsonValue& request) {
  const bool onlySubscription = request.value("onlySubscription", false);
  JsonValue iaps = JsonValue::array();
  const auto rows = services.Store().Query(
      "SELECT bundle_id, transaction_id, product_id, product_type, created_at, expires_at FROM payments "
      "WHERE user_id = ? ORDER BY created_at",
      {request.value("userId", "")});
  for (const SqlRow& row : rows) {
    if (row[3].Text() == Unpaid) continue;
    const bool isSubscription = row[3].Text() == "Subscription";
    if (onlySubscription && !isSubscription) continue;
    JsonValue entry{{"app_id", row[0].Text()},
                    {"transaction_id", row[1].Text()},
                    {"product_id", row[2].Text()},
                    {"created_at", Time(row[4].Integer())}};
    if (isSubscription) {
      entry["subscription_info"] = {{"is_subscription", true}, {"expiration_date", Time(row[5].Integer())},
                                    {"invalid_order_id", ""},  {"payment_state", 1},
                                    {"auto_renewing", false},  {"acknowledgement_state", 1},
                                    {"purchase_type", 0},      {"last_update", Time(row[4].Integer())}};
    }
    iaps.push_back(std::move(entry));
  }
  return {{"iaps", std::move(iaps)}};
}

/// Every receipt the player's store had verified, with its token, so that a store which lost its file can be given
/// back the purchases whose grant was never saved. Points and offers too: they were delivered all the same.
JsonValue Receipts(LocalServices& services, const JsonValue& request) {
  JsonValue receipts = JsonValue::array();
  const auto rows = services.Store().Query(
      "SELECT token, transaction_id, product_id, created_at FROM payments WHERE user_id = ? ORDER BY created_at",
      {request.value("userId", "")});
  for (const SqlRow& row : rows) {
    receipts.push_back({{"token", row[0].Text()},
                        {"transaction_id", row[1].Text()},
                        {"product_id", row[2].Text()},
                        {"created_at", Time(row[3].Integer())}});
  }
  return {{"receipts", std::move(receipts)}};
}

const ChannelRoute Payments[] = {
    {"/payment/android", VerifyReceipt},
    {"/payment/iap-histories", PurchaseHistories},
    {"/payment/receipts", Receipts},
};

}  // namespace
