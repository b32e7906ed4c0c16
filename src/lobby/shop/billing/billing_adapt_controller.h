#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "base/task.h"
#include "lobby/shop/billing/iap.h"

/// The billing of the whole run: holds the store adapter, registers both modes' products with it, verifies every
/// purchase with the payment service and routes a verified one to the side that sells it. It outlives every scene,
/// so that the kitchens and the towns' maps sell as the lobby does; each lobby registers again with a fresh adapter.
class BillingAdaptController final : public Object {
 public:
  static BillingAdaptController& Instance();

  /// The lobby's in-app table and the kitchens' purchases, with this holder's hooks, on a fresh adapter, started.
  void Register();

  void SetInfo(const IIapInfo& info);
  void Init();
  bool IsInit() const;
  /// The answer comes after the grant; a purchase that cannot start answers false on the next frame.
  void Purchase(std::string_view productId, IapResult result);
  std::string LocalizedPriceStr(std::string_view productId) const;
  double LocalizedPrice(std::string_view productId) const;
  std::string GetIsoCurrencyCode(std::string_view productId) const;
  ReadOnlyReactiveProperty<std::string> ObsLocalizedPrice(std::string_view productId);
  void Restore();

  /// The store's verifier: asks the payment service, then answers.
  void VerifyReceiptServer(const PurchaseEventArgs& args, const Product& product, VerifyReceiptResultOfficial answer);

  const std::shared_ptr<IIap>& Adapter() const { return _iapImpl; }
  const std::vector<BillingInfoOfficial::Product>& LobbyProducts() const { return _lobbyProducts; }
  const std::vector<BillingInfoOfficial::Product>& CookProducts() const { return _cookProducts; }

 private:
  /// The grant, saved in one write with its records; true once it is on disk.
  GrantState OnSuccess(const Product& product);
  Task<> Verify(Product product, VerifyReceiptResultOfficial answer);
  /// After the store lost its file: the purchases the payment service verified that this profile never got.
  Task<> RecoverLostPurchases();
  bool IsLobbyProduct(std::string_view productId) const;

  std::shared_ptr<IIap> _iapImpl;
  std::vector<BillingInfoOfficial::Product> _lobbyProducts;
  std::vector<BillingInfoOfficial::Product> _cookProducts;
};
