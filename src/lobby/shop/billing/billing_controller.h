#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "engine/injection/container.h"
#include "lobby/shop/billing/iap.h"

class IIndicator;
struct BaseShopData;

/// The lobby's front of the run's billing (`BillingAdaptController`): registers at each lobby's start, and buys under
/// the lobby's busy indicator. The kitchens and maps buy through the run's billing itself.
class BillingController final : public Service, public IInitializable {
 public:
  explicit BillingController(Container& container);
  /// None outside the lobby.
  static Ref<BillingController> Instance();

  /// Registers the catalogue and starts the store.
  void Initialize() override;
  /// Under the busy indicator; true once the store's purchase was verified and granted.
  Task<bool> AsyncPurchase(std::string productId, const BaseShopData* shopItem);
  /// For the kitchens: the answer comes after the grant.
  void Purchase(std::string_view productId, IapResult result);

  std::string LocalizedPriceStr(std::string_view productId) const;
  /// The store is switched off: its prices read "Unavailable" and its buy buttons look disabled.
  bool IsStoreUnavailable() const;
  /// False while the store is switched off, when an in-app buy button stays off rather than look as if it sold.
  static bool StoreSells();
  double LocalizedPrice(std::string_view productId) const;
  std::string GetIsoCurrencyCode(std::string_view productId) const;
  ReadOnlyReactiveProperty<std::string> ObsLocalizedPrice(std::string_view productId) const;
  void Restore();

  /// The store's verifier: asks the payment service, then answers.
  void VerifyReceiptServer(const PurchaseEventArgs& args, const Product& product, VerifyReceiptResultOfficial answer);

  const std::vector<BillingInfoOfficial::Product>& LobbyProducts() const;
  const std::vector<BillingInfoOfficial::Product>& CookProducts() const;

 private:
  Ref<IIndicator> _indicator;
};
