#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "ids/purchase_type.h"

// The shop, payments and subscriptions.
namespace AnalyticsController {

NAMED_ENUM(Subscribe_Type, Subscribe, Upgrade, Downgrade);

/// A purchase as the store tells it.
struct StorePayment {
  std::string Id;
  std::string IsoCurrencyCode;
  std::string Receipt;
  std::string TransactionId;
};

/// What a shop entry sold for coins, gems, an advert or nothing holds, and how it was paid.
struct StoreGoods {
  std::string Key;
  std::vector<std::string> ItemKey;
  std::vector<int> ItemCount;
  ::PurchaseType PurchaseType = ::PurchaseType::None;
};

/// Before the payment is recorded, so that a first purchase can be told.
void LogEvent_Currency_Purchased(const StorePayment& product);
void LogEvent_Purchase_Fail(const StorePayment& product, int responseCode);
void LogEvent_PAY_RECEIPT(std::string_view type, std::string_view productID);

void LogEvent_TRIGGER_OFFER(std::string_view key, std::string_view price);
void LogEvent_PURCHASE_OFFER(std::string_view shopKey, float inAppUSD);
/// Reports the board expansions and the starter pack; nothing else.
void LogEvent_PURCHASED(std::string_view shopKey);
void LogEvent_VIEW_SHOP_POPUP(std::string_view category);
void LogEvent_VIEW_SHOP_PACKAGE(std::string_view package);
void LogEvent_VIEW_SHOP_TIME(int time);
void LogEvent_VIEW_SHOP_PREV_PAY(std::string_view shopKey);
void LogEvent_Recharge(std::string_view shopKey);
/// For whatever is not bought with money.
void LogEvent_StroeBuy(const StoreGoods& goods, std::string_view from, int cost);

void LogEvent_Subscribe(std::string_view productId, Subscribe_Type type);
void LogEvent_SubscribeSuccess(std::string_view productId);
void LogEvent_CancelSubscribe(std::string_view productKey, std::string_view checkId);

}  // namespace AnalyticsController
