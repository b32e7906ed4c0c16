/*
 * Keeps the profile's history of real-money purchases and its counters of dollars and jewels
 * spent. History entries come in by two ways: `AddGranted` writes one at the grant under the
 * store's transaction id, and `Add` merges what the payment service reports, matching such an
 * entry by that id. `CalcVip` derives the dollar total from the history and the in-app table, so
 * it has to run after the history changes. The spending counters renew their day or week on use,
 * before they add or answer.
 */
#include "lobby/shop/billing/purchase_data_local.h"

#include <algorithm>
#include <cmath>

#include "analytics/events/shop_reports.h"
#include "base/format.h"
#include "base/task.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/shop/billing/in_app_catalogue.h"

namespace {

// Returns a pointer into `rows`, which must outlive it, or null for an unknown product. The exact
// match is tried over the whole table first, so that a longer key that merely ends the same cannot
// win. Every key ends with an empty id, so callers filter that out beforehand.
const InAppCatalogueRow* RowOf(const std::vector<InAppCatalogueRow>& rows, std::string_view productId) {
  for (const auto& row : rows) {
    if (row.InAppKey == productId) return &row;
  }
  // The table's keys may carry a store prefix that the history leaves out.
  for (const auto& row : rows) {
    if (row.InAppKey.ends_with(productId)) return &row;
  }
  return nullptr;
}

// Holds the data weakly while the request is out: if the profile's data goes meanwhile, the answer
// is dropped, but `done` still runs.
Task<> RefreshHistory(std::weak_ptr<PurchaseDataLocal> weak, std::function<void()> done) {
  const auto response = co_await NetWorkController::AsyncPost<PurchaseHistoryResponse>(PurchaseHistoryRequest(false));
  const auto data = weak.lock();
  if (data && response.Result() && response.Iaps) {
    for (const auto& entry : *response.Iaps) data->Add(entry);
    data->CalcVip();
    if (const auto vip = SubscribeVIPController::Instance()) vip->CalcVip();
  }
  if (done) done();
}

}  // namespace

void PurchaseDataLocal::Data::Describe(Fields& f) {
  f("ProductID", ProductID);
  f("Date", Date);
  f("TransactionID", TransactionID);
}

void PurchaseDataLocal::Describe(Fields& f) {
  f("1", Datas);
  f("TotalPayCount", _writtenPayCount);
  f("IsVIP", IsVIP);
  f("GrantedTransactions", GrantedTransactions);
  f("CookingUnsavedTransactions", CookingUnsavedTransactions);
  f.KeepUnknown(_unknown);
  // Written for the servers' reports; the history itself is what counts.
  f.BeforeWrite([this] { _writtenPayCount = TotalPayCount(); });
}

bool PurchaseDataLocal::IsGranted(std::string_view transactionId) const {
  return std::ranges::find(GrantedTransactions, transactionId) != GrantedTransactions.end();
}

// An empty id is never recorded and a repeated one adds nothing, so the list holds each
// transaction once.
void PurchaseDataLocal::MarkGranted(std::string transactionId) {
  if (transactionId.empty() || IsGranted(transactionId)) return;
  GrantedTransactions.push_back(std::move(transactionId));
}

void PurchaseDataLocal::UnmarkGranted(std::string_view transactionId) {
  std::erase(GrantedTransactions, transactionId);
}

void PurchaseDataLocal::AsyncPurchaseHistory(std::function<void()> done) {
  RefreshHistory(weak_from_this(), std::move(done)).Forget();
}

// An entry is already held when product and time agree. One written by `AddGranted` still has the
// time of the grant, so it is found by its transaction id and takes the service's time; the next
// fetch then finds it by product and time.
void PurchaseDataLocal::Add(const PurchaseHistoryResponse::PurchaseHistory& entry) {
  if (entry.ProductId.empty()) return;
  for (Data& held : Datas) {
    if (held.ProductID == entry.ProductId && held.Date == entry.CreatedAt) return;
    if (!entry.TransactionId.empty() && held.TransactionID == entry.TransactionId) {
      held.Date = entry.CreatedAt;
      return;
    }
  }
  Datas.push_back({entry.ProductId, entry.CreatedAt});
  const auto& info = entry.SubscriptionInfo;
  // Only an entry new to the history gets this far, so fetching the same history again logs no
  // second cancellation.
  if (!info || !info->IsSubscription || info->PaymentState != -1) return;
  const auto rows = InAppCatalogue::LobbyRows();
  if (const InAppCatalogueRow* row = RowOf(rows, entry.ProductId)) {
    AnalyticsController::LogEvent_CancelSubscribe(row->Key,
                                                  row->Key + "_" + Format("{0:yyyy-MM-dd HH:mm:ss}", entry.CreatedAt));
  }
}

// Without a transaction id there is nothing to compare, so such a purchase is added each time.
void PurchaseDataLocal::AddGranted(std::string productId, std::string transactionId, DateTime when) {
  if (productId.empty()) return;
  if (!transactionId.empty() && std::ranges::find(Datas, transactionId, &Data::TransactionID) != Datas.end()) return;
  Datas.push_back({std::move(productId), when, std::move(transactionId)});
}

// Rounds each purchase up by itself: entries listed at 4.99 and 1.99 count 5 + 2 = 7. Products the
// table no longer lists add nothing. The sum starts from zero, so running it again does not count
// anything twice.
void PurchaseDataLocal::CalcVip() {
  const auto rows = InAppCatalogue::LobbyRows();
  int total = 0;
  for (const Data& data : Datas) {
    if (data.ProductID.empty()) continue;
    const InAppCatalogueRow* row = RowOf(rows, data.ProductID);
    if (row && row->ProductType != StoreProductType::Subscription) total += static_cast<int>(std::ceil(row->InAppUSD));
  }
  TotalUSD = total;
}

// Tells whether the history holds a subscription at all, not whether one is still running. The
// subscription keys are read from the table on the first call and kept with this object.
bool PurchaseDataLocal::IsPurchasedSubscribe() {
  if (!_subscriptionKeys) {
    _subscriptionKeys.emplace();
    for (const auto& row : InAppCatalogue::LobbyRows()) {
      if (row.ProductType == StoreProductType::Subscription) _subscriptionKeys->push_back(row.InAppKey);
    }
  }
  return std::ranges::any_of(Datas, [this](const Data& data) {
    return std::ranges::find(*_subscriptionKeys, data.ProductID) != _subscriptionKeys->end();
  });
}

void PurchaseGroupDataLocal::Describe(Fields& f) {
  f("maxPurchasedPriceDaily", maxPurchasedPriceDaily);
  f.KeepUnknown(_unknown);
}

void SpentDataF::Describe(Fields& f) {
  DailyData::Describe(f);
  f("Spent", Spent);
}

void SpentDataI::Describe(Fields& f) {
  DailyData::Describe(f);
  f("Spent", Spent);
}

namespace {

// Clears the amount when its day or week has changed since the last use. Both adding and reading
// pass through here, so an old period's amount is neither added to nor reported; this is also why
// the getters are not const.
template <class Record>
Record& Renewed(Record& record, bool weekly) {
  DateTime previous;
  if (weekly ? record.TryChangeWeek(previous) : record.TryChangeDay(previous)) record.Clear();
  return record;
}

}  // namespace

void USDSpentDataLocal::Describe(Fields& f) {
  f("DailyData", DailyData);
  f("WeeklyData", WeeklyData);
  f("TotalUSDSpent", TotalUSDSpent);
}

// Each period renews by itself: the first 4.99 spent on a new day of the same week makes the daily
// amount 4.99 and is added to the weekly one. The total never renews.
void USDSpentDataLocal::AddSpentUSD(float usd) {
  Renewed(WeeklyData, true).Spent += usd;
  Renewed(DailyData, false).Spent += usd;
  TotalUSDSpent += usd;
}

float USDSpentDataLocal::GetSpentWeeklyUSD() { return Renewed(WeeklyData, true).Spent; }

float USDSpentDataLocal::GetSpentDailyUSD() { return Renewed(DailyData, false).Spent; }

void JewelSpentDataLocal::Describe(Fields& f) {
  f("DailyData", DailyData);
  f("WeeklyData", WeeklyData);
}

void JewelSpentDataLocal::AddSpentJewel(int jewels) {
  Renewed(WeeklyData, true).Spent += jewels;
  Renewed(DailyData, false).Spent += jewels;
}

float JewelSpentDataLocal::GetSpentWeeklyJewel() { return static_cast<float>(Renewed(WeeklyData, true).Spent); }

float JewelSpentDataLocal::GetSpentDailyJewel() { return static_cast<float>(Renewed(DailyData, false).Spent); }
