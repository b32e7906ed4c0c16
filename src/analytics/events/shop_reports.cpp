/*
 * Reports what happens in the shop: views, offers, payments, subscriptions and goods bought
 * without money. Store product ids are first resolved to a shop key and a price through Sources(),
 * while functions that get a shop key look up its entry directly. Whether a payment or
 * subscription is the first is read from the payment records at the moment of the call, so these
 * reports depend on running before the records are updated. An unknown product or shop entry
 * silently ends some reports, but never that of a payment made or failed.
 */
#include "analytics/events/shop_reports.h"

#include <algorithm>
#include <array>

#include "analytics/events/advert_reports.h"
#include "analytics/report.h"
#include "base/format.h"
#include "ids/item_category.h"

namespace AnalyticsController {
namespace {

using PricedProduct = ReportSources::PricedProduct;

// Sent in place of the listed price for a first "Vip_WeeklyPass"; see LogSubscription.
constexpr float FirstWeeklyPassPrice = 0.99f;
// Goods with these keys are reported as their own type and are not looked up as items. A new
// currency sold in the shop belongs here if it is to skip that lookup.
constexpr std::array<std::string_view, 6> CurrencyGoods = {"Coin",          "Energy", "Diamond",
                                                           "huoli_wuqiong", "XP",     "EventCoin"};

// Takes two steps, from store id to shop key and from shop key to product. The result is empty if
// the lobby shop has no such product.
std::optional<PricedProduct> LobbyProduct(std::string_view productId) {
  return Sources().InAppProduct(Sources().ShopKeyOf(productId));
}

/// A product that neither shop knows is still reported, under its store id and without a price.
PricedProduct Resolve(const StorePayment& product) {
  // The lobby's shop is asked first, so its key and price win if both shops know the product.
  if (auto priced = LobbyProduct(product.Id)) return *priced;
  return Sources().CookingProduct(product.Id).value_or(PricedProduct{product.Id});
}

// The caller must have checked that the player has not paid before, since nothing here does.
// "purchase_0day" is added only when the count of connected days is still 0.
void LogFirstPurchase() {
  LogAppEvent_AppsFlyer_FirstPurchase();
  LogAppEvent_Ta_UserSet({{"first_pay_time", Clock::UtcNow()}}, true);
  LogEvent("is_payer");
  if (GetConnectedDays() == 0) LogEvent("purchase_0day");
}

// Shared by failed payments and recharges, so that both describe a payment with the same keys. A
// player whose only attempts failed still has is_first_pay true, as long as no payment is
// recorded.
Entries Payment(std::string_view currency, float price, std::string_view reason) {
  return {{"pay_type", currency},
          {"pay_amount", price},
          {"pay_reason", reason},
          {"is_first_pay", !Sources().Payments().IsPayUser}};
}

void LogEvent_PURCHASED_MAIN_BOARD() {
  if (!HasProfile()) return;
  ToFirebase("PURCHASED_MAIN_BOARD", {RunningCount,
                                      UserLevel,
                                      EverPaid,
                                      {"NUMBER_OF_FIELD", Sources().EmptyCells(MergeBoardIdent::Main)},
                                      ConnectedDays});
}

void LogEvent_PURCHASED_EVENT_BOARD() {
  if (!HasProfile()) return;
  const auto event = Sources().LocalEvent();
  // Either owning the expansion or having the board expanded by force counts as having the main
  // board.
  const bool hasMainBoard = Sources().OwnsBoardExpansion() || Player().MainBoardForceExpand == 1;
  // The empty cells are those of the running event's board, not of the main board as in the event
  // above.
  ToFirebase("PURCHASED_EVENT_BOARD", {RunningCount,
                                       {"START_EVENT", YesNo(event.IsProgress)},
                                       {"HAS_MAIN_BOARD", YesNo(hasMainBoard)},
                                       EverPaid,
                                       {"NUMBER_OF_FIELD", Sources().EmptyCells(event.Board)},
                                       EventPast,
                                       EventTime,
                                       EventDay,
                                       ConnectedDays});
}

void LogEvent_PURCHASED_STARTED_PACK() { ToFirebase("purchase_newbiegiftpack"); }

void LogShopView(std::string_view eventName, std::string_view category) {
  ToFirebase(eventName, {UserLevel, EverPaid, ConnectedDays, UpperDeviceId, CaUid, {"CATEGORY", category}});
}

Entries Goods(const StoreGoods& goods) {
  // Anything but exactly one item is a bundle, reported under the entry's own key with a count of
  // 1. An entry holding Coin and Energy becomes a "pack", or an "ad" if an advert paid for it.
  if (goods.ItemKey.size() != 1) {
    return {
        {"goods_type", goods.PurchaseType == PurchaseType::AD ? "ad" : "pack"}, {"goods_id", goods.Key}, {"num", 1}};
  }
  const std::string& key = goods.ItemKey.front();
  // The currency check comes first, so a currency's key is never parsed as an item. 500 of "Coin"
  // gives type "Coin", id "Coin" and num 500. An item gives its category as type, and a key that
  // is no item stands for itself. A missing count is sent as 0.
  const auto item = std::ranges::count(CurrencyGoods, key) > 0 ? std::nullopt : ParseEnum<ItemType>(key);
  return {{"goods_type", item ? EnumName(CategoryOf(*item)) : key},
          {"goods_id", key},
          {"num", goods.ItemCount.empty() ? 0 : goods.ItemCount.front()}};
}

// `status` holds the keys that only one of the events has, and goes ahead of the shared ones.
// Products the lobby's shop does not know are not reported.
void LogSubscription(std::string_view eventName, std::string_view productId, const Entries& status) {
  const auto product = LobbyProduct(productId);
  if (!product) return;
  // The lower price holds only while no subscription has been recorded. Once that flag is set, the
  // weekly pass goes out at its listed price like any other product.
  const bool isTrial = product->Key == "Vip_WeeklyPass" && !Sources().Payments().IsPurchasedSubscribe;
  ToThinkingData(eventName, status + Entries{{"subscribe_id", product->Key},
                                             {"subscribe_price", isTrial ? FirstWeeklyPassPrice : product->InAppUSD}});
}

}  // namespace

void LogEvent_Currency_Purchased(const StorePayment& product) {
  if (!HasProfile()) return;
  const PricedProduct priced = Resolve(product);
  // Read once and kept, so is_first_pay below and the choice to report a first purchase cannot
  // disagree.
  const auto payments = Sources().Payments();
  const std::string orderId = Sources().OrderIdOf(product.Receipt);

  // Three outlets get the purchase: AppsFlyer with the price as text, a plain "purchase" event,
  // and the detailed "recharge_success". AppsFlyer and "recharge_success" share one order id,
  // taken from the receipt.
  LogAppEvent_AppsFlyer_Purchase(ToText(priced.InAppUSD), product.IsoCurrencyCode, product.Id, orderId);
  LogEvent("purchase");
  LogAppEvent_Ta("recharge_success", {{"order_id", orderId},
                                      {"pay_type", product.IsoCurrencyCode},
                                      {"pay_amount", priced.InAppUSD},
                                      {"pay_reason", priced.Key},
                                      {"is_first_pay", !payments.IsPayUser},
                                      {"total_purchase_count", payments.TotalPayCount}});
  if (!payments.IsPayUser) LogFirstPurchase();
  // The totals grow by this purchase alone, one more time and its price, while the "last_" values
  // below describe just the newest one. Calling this twice for one payment would add it twice.
  LogAppEvent_Ta_UserAdd({{"total_purchase_time", 1}, {"total_revenue", priced.InAppUSD}});
  LogAppEvent_Ta_UserSet(
      {{"last_pay_time", Clock::UtcNow()}, {"last_pay_price", priced.InAppUSD}, {"last_pay_content", priced.Key}},
      false);
}

void LogEvent_Purchase_Fail(const StorePayment& product, int responseCode) {
  const PricedProduct priced = Resolve(product);
  // The order id here is the store's transaction id, not one read from the receipt as for a
  // successful purchase.
  ToThinkingData("recharge_fail", Entries{{"order_id", product.TransactionId}} +
                                      Payment(product.IsoCurrencyCode, priced.InAppUSD, priced.Key) +
                                      Entries{{"fail_reason", ToText(responseCode)}});
}

void LogEvent_PAY_RECEIPT(std::string_view type, std::string_view productID) {
  if (!HasProfile()) return;
  ToFirebase("PAY_RECEIPT", {{"valueToSum", ParameterValue()},
                             {"TYPE", type},
                             {"PRODUCT_NAME", productID},
                             UserLevel,
                             EverPaid,
                             ConnectedDays,
                             {"HELP_SHIFT_COUNT", Player().HelpShiftConversations}});
}

void LogEvent_TRIGGER_OFFER(std::string_view key, std::string_view price) {
  ToThinkingData("Trigger_offer", {{"offer_id", key}, {"price", price}});
}

void LogEvent_PURCHASE_OFFER(std::string_view shopKey, float inAppUSD) {
  // The price is turned into text because "Trigger_offer" gets its price as text, and so both
  // offer events send the same kind of value.
  ToThinkingData("purchase_offer", {{"offer_id", shopKey}, {"price", ToText(inAppUSD)}});
}

// The keys differ, so at most one of the three reports is sent, and any other key passes through
// without a report.
void LogEvent_PURCHASED(std::string_view shopKey) {
  if (shopKey == "BoardExpand_0") LogEvent_PURCHASED_MAIN_BOARD();
  if (shopKey == "EventBoardExpand_0") LogEvent_PURCHASED_EVENT_BOARD();
  if (shopKey == "StarterPack_1") LogEvent_PURCHASED_STARTED_PACK();
}

void LogEvent_VIEW_SHOP_POPUP(std::string_view category) { LogShopView("VIEW_SHOP_POPUP", category); }
void LogEvent_VIEW_SHOP_PACKAGE(std::string_view package) { LogShopView("VIEW_SHOP_PACKAGE", package); }

void LogEvent_VIEW_SHOP_TIME(int time) {
  ToFirebase("VIEW_SHOP_TIME", {UserLevel, EverPaid, ConnectedDays, Uid, {"TIME", time}});
}

void LogEvent_VIEW_SHOP_PREV_PAY(std::string_view shopKey) {
  const auto entry = Sources().ShopEntry(shopKey);
  if (!entry) return;
  const std::string_view kind = entry->ServerPurchaseType;
  // "cash" is reported as "Jewel", and a kind outside the table goes out unchanged. The text may
  // point into `entry`, so `entry` has to live until the event is sent.
  const auto type = TextOf(kind, {{"cash", "Jewel"}, {"coin", "Coin"}, {"package", "Package"}}, kind);
  ToFirebase("VIEW_SHOP_PREV_PAY", {UserLevel,
                                    EverPaid,
                                    ConnectedDays,
                                    Uid,
                                    {"CATEGORY", shopKey},
                                    {"TYPE", type},
                                    {"PRODUCT_PRICE", entry->InAppUSD}});
}

void LogEvent_Recharge(std::string_view shopKey) {
  if (const auto entry = Sources().ShopEntry(shopKey)) {
    ToThinkingData("recharege", Payment(Sources().IsoCurrencyCode(shopKey), entry->InAppUSD, entry->Key));
  }
}

void LogEvent_StroeBuy(const StoreGoods& goods, std::string_view from, int cost) {
  // Purchases with real money have reports of their own, so counting them here would mix money
  // with shop currencies in cost_num.
  if (goods.PurchaseType == PurchaseType::InApp) return;
  ToThinkingData("store_buy",
                 Goods(goods) + Entries{{"cost_type", goods.PurchaseType}, {"cost_num", cost}, {"store_type", from}});
}

void LogEvent_Subscribe(std::string_view productId, Subscribe_Type type) {
  LogSubscription("subscribe", productId, {{"subscribe_status", type}});
}

void LogEvent_SubscribeSuccess(std::string_view productId) { LogSubscription("subscribe_success", productId, {}); }

// Takes the product's key as it is, while the other two subscription events start from a store id
// and look the key up. It can therefore be sent for a product the shop no longer lists.
void LogEvent_CancelSubscribe(std::string_view productKey, std::string_view checkId) {
  constexpr const char* Name = "cancel_subscribe";
  if (HasProfile()) LogAppEvent_Ta_Once(Name, WithCommon(Name, {{"subscribe_id", productKey}}), checkId);
}

}  // namespace AnalyticsController
