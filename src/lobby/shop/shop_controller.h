#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/task.h"

#include "engine/injection/container.h"
#include "lobby/data/currencies.h"

class EnergyController;
class FundController;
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
  /// Grants a package as if it were bought.
  void PurchasedMsg_Force(std::string_view shopKey);
  /// Whether a rewarded advert was watched to its end.
  Task<bool> CheckCanPurchaseOrPlayAdvert(std::string advertKind);

 private:
  std::shared_ptr<UserData> _user;
  Lazy<FundController> _fund;
  Lazy<EnergyController> _energy;
};
