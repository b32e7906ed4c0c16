#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/task.h"

#include "engine/injection/container.h"
#include "lobby/data/currencies.h"

class EnergyController;
class FundController;
struct Product;
struct UserData;

/// The lobby's shop.
class ShopController final : public Service {
 public:
  explicit ShopController(Container& container);
  /// None outside the lobby.
  static Ref<ShopController> Instance();

  /// 0 for what prices are never given in, such as stars.
  int GetCurrentCurrency(Currencies type) const;
  void ConsumeCurrency(Currencies type, int cost);
  /// Grants the lobby product that the store sold and the payment service verified.
  void PruchasedMsgProduct(const Product& product);
  /// Records a payment for a kitchen product, which the kitchens grant themselves.
  void PruchasedMsgProduct_Cook(const Product& product);
  /// Grants a package as if it were bought.
  void PurchasedMsg_Force(std::string_view shopKey);
  /// Whether a rewarded advert was watched to its end.
  Task<bool> CheckCanPurchaseOrPlayAdvert(std::string advertKind);

 private:
  std::shared_ptr<UserData> _user;
  Lazy<FundController> _fund;
  Lazy<EnergyController> _energy;
};
