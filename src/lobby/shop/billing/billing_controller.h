#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "engine/injection/container.h"
#include "lobby/shop/billing/iap.h"

class IIndicator;
class ShopController;
struct BaseShopData;
struct UserData;

/// Every real-money purchase of both modes: registers the catalogue of the lobby's in-app table and the cooking
/// mode's purchases, verifies each purchase with the payment service before anything is granted, and routes a
/// verified one to the side that sells it. One lives in each lobby; the kitchens reach it through `Instance`.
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
  double LocalizedPrice(std::string_view productId) const;
  std::string GetIsoCurrencyCode(std::string_view productId) const;
  ReadOnlyReactiveProperty<std::string> ObsLocalizedPrice(std::string_view productId) const;
  void Restore();

  /// The store's verifier: asks the payment service, then answers.
  void VerifyReceiptServer(const PurchaseEventArgs& args, const Product& product, VerifyReceiptResultOfficial answer);

  const std::vector<BillingInfoOfficial::Product>& LobbyProducts() const { return _lobbyProducts; }
  const std::vector<BillingInfoOfficial::Product>& CookProducts() const { return _cookProducts; }

 private:
  void OnSuccess(const Product& product);
  Task<> Verify(Product product, VerifyReceiptResultOfficial answer);
  bool IsLobbyProduct(std::string_view productId) const;

  std::shared_ptr<UserData> _user;
  Lazy<ShopController> _shop;
  Ref<IIndicator> _indicator;
  std::vector<BillingInfoOfficial::Product> _lobbyProducts;
  std::vector<BillingInfoOfficial::Product> _cookProducts;
};
