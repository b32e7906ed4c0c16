#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/channel/payment_packets.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "base/fields.h"
#include "base/reactive_property.h"
#include "utils/period_counters.h"

NAMED_ENUM(VIPType, None, Silver, Gold, Platinum, Diamond, Supreme, Elite, Crown);

/// What the player paid for with real money, as the payment service reports it. Saved with the profile.
struct PurchaseDataLocal : std::enable_shared_from_this<PurchaseDataLocal> {
  struct Data {
    void Describe(Fields& f);

    std::string ProductID;
    /// When the payment service recorded the purchase.
    DateTime Date;
    /// The store's, for an entry made at the grant; the history finds it by this and gives it the service's time.
    std::string TransactionID;
  };

  void Describe(Fields& f);

  /// Asks the payment service for the history and adds it; `done` runs whether or not the answer was good.
  void AsyncPurchaseHistory(std::function<void()> done);
  /// Ignores an entry without a product and one already held.
  void Add(const PurchaseHistoryResponse::PurchaseHistory& entry);
  /// A granted purchase, in the same save as its grant, so that the history is never a purchase short.
  void AddGranted(std::string productId, std::string transactionId, DateTime when);
  /// Recomputes `TotalUSD` from the history and the in-app table.
  void CalcVip();
  bool IsPurchasedSubscribe();
  int TotalPayCount() const { return static_cast<int>(Datas.size()); }
  bool IsGranted(std::string_view transactionId) const;
  void MarkGranted(std::string transactionId);
  void UnmarkGranted(std::string_view transactionId);

  std::vector<Data> Datas;
  /// The store transactions granted to this profile. The payment service keeps a receipt from the moment it checks
  /// it, so only this tells a replay from a purchase whose grant a cut-off run never saved.
  std::vector<std::string> GrantedTransactions;
  /// Granted to this profile (the spoons, the VIP points, the payer's count, the history) while the cooking save
  /// with the rest of the grant could not be written, so not marked granted: a start that finds one grants only that
  /// rest again.
  std::vector<std::string> CookingUnsavedTransactions;
  ReactiveProperty<bool> IsVIP{false};
  /// Whole dollars spent on everything but subscriptions. Not saved.
  int TotalUSD = 0;
  VIPType VIPTotalAmount = VIPType::None;
  VIPType VIPPurchasedSpeed = VIPType::None;

 private:
  std::optional<std::vector<std::string>> _subscriptionKeys;
  int _writtenPayCount = 0;
  UnknownMembers _unknown;
};

/// The purchase group of the login answer, kept for the shop until the login answers.
struct PurchaseGroupDataLocal {
  void Describe(Fields& f);

  void Convert(int maxPurchasedPriceDaily) { this->maxPurchasedPriceDaily = maxPurchasedPriceDaily; }
  void SetCurrentMaxPurchasedPriceDaily(int value) { maxPurchasedPriceDaily = value; }

  int maxPurchasedPriceDaily = 0;

 private:
  UnknownMembers _unknown;
};

/// An amount spent in a period that `DailyData` renews.
struct SpentDataF : DailyData {
  void Describe(Fields& f);
  void Clear() { Spent = 0; }
  float Spent = 0;
};

struct SpentDataI : DailyData {
  void Describe(Fields& f);
  void Clear() { Spent = 0; }
  int Spent = 0;
};

/// Dollars spent today, this week and ever.
struct USDSpentDataLocal {
  void Describe(Fields& f);

  void AddSpentUSD(float usd);
  float GetSpentWeeklyUSD();
  float GetSpentDailyUSD();

  SpentDataF DailyData;
  SpentDataF WeeklyData;
  float TotalUSDSpent = 0;
};

/// Jewels spent today and this week.
struct JewelSpentDataLocal {
  void Describe(Fields& f);

  void AddSpentJewel(int jewels);
  float GetSpentWeeklyJewel();
  float GetSpentDailyJewel();

  SpentDataI DailyData;
  SpentDataI WeeklyData;
};
