#pragma once

// The requests and replies of the payment service.

#include <optional>
#include <string>
#include <vector>

#include "backend/channel/network_controller.h"
#include "base/date_time.h"

/// The application's identifier in the stores.
inline constexpr std::string_view StoreBundleId = "com.vorabell.game";

struct IapVerifyReceiptRequest final : IRequest {
  IapVerifyReceiptRequest(std::string productId, std::string receipt, std::string signature,
                          std::string serverRevenueEvent);
  void Describe(Fields& f) override;

  std::string BundleId;
  std::string ProductId;
  /// The store's purchase token.
  std::string Receipt;
  std::string Signature;
  /// Base64 of the revenue event's JSON.
  std::string ServerRevenueEvent;
  /// Never set; left out of the body.
  std::optional<std::string> PurchaseType, CurrencyCode, CurrencyPrice;
};

struct IapVerifyReceiptResponse : Recv {
  void Describe(Fields& f);

  /// The service has seen the receipt before.
  bool IsDup = false;
};

struct PurchaseHistoryRequest final : IRequest {
  explicit PurchaseHistoryRequest(bool onlySubscription);
  void Describe(Fields& f) override;

  std::string BundleID;
  bool OnlySubscription;
};

struct PurchaseHistoryResponse : Recv {
  struct SubscriptionInfo {
    void Describe(Fields& f);

    bool IsSubscription = false;
    DateTime ExpirationDate;
    std::string InvalidOrderId;
    /// -1 is a cancelled subscription.
    int PaymentState = 0;
    bool AutoRenewing = false;
    int AcknowledgementState = 0;
    int PurchaseType = 0;
    DateTime LastUpdate;
  };

  struct PurchaseHistory {
    void Describe(Fields& f);

    std::string AppId;
    std::string TransactionId;
    std::string ProductId;
    DateTime CreatedAt;
    std::optional<::PurchaseHistoryResponse::SubscriptionInfo> SubscriptionInfo;
  };

  void Describe(Fields& f);

  std::optional<std::vector<PurchaseHistory>> Iaps;
};

namespace PaymentUrls {

/// The base ends with "/".
std::string Verify();
/// The base without its trailing "/", and then "/iap-histories".
std::string History();

}  // namespace PaymentUrls
