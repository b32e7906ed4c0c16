#include "lobby/shop/shop_controller.h"

#include "analytics/analytics_controller.h"
#include "base/singleton.h"
#include "base/unbuilt.h"
#include "boot/composition/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/invalidate.h"

namespace {

const LobbyController<ShopController> Bound{LobbySlot::ShopController};

}  // namespace

ShopController::ShopController(Container& container) {
  container.Fill(_user, _fund, _energy);
  Global<Ref<ShopController>>() = this;
}

Ref<ShopController> ShopController::Instance() { return Global<Ref<ShopController>>(); }

int ShopController::GetCurrentCurrency(Currencies type) const {
  switch (type) {
    case Currencies::Coin: return _user->Gold.Value();
    case Currencies::Diamond: return _user->Jewel.Value();
    case Currencies::XP: return _user->Exp.Value();
    case Currencies::Energy: return _user->Energy.Value();
    case Currencies::EventCoin: return _user->EventCoin.Value();
    default: return 0;
  }
}

void ShopController::ConsumeCurrency(Currencies type, int cost) {
  using Target = Invalidate::TargetType;
  switch (type) {
    case Currencies::Coin:
      _fund->UseGold(cost, AnalyticsController::CoinSpent::ETC);
      return Invalidate::Publish(Target::Currency);
    case Currencies::Diamond:
      _fund->UseJewel(cost, AnalyticsController::JewelSpent::Etc);
      return Invalidate::Publish(Target::Jewel);
    case Currencies::EventCoin: _fund->UseEventCoin(cost); return Invalidate::Publish(Target::EventCoin);
    case Currencies::Energy:
      _energy->UseEnergy(cost, AnalyticsController::EnergySpent::Etc);
      Invalidate::Publish(Target::Energy);
      if (!_energy->EnoughEnergy()) {
        AnalyticsController::LogEvent_ZERO_ENERGE(MergeBoardController::OpenBoard(), ItemType::None);
      }
      return;
    default: return;
  }
}

void ShopController::PruchasedMsgProduct(const Product& /*product*/) {
  UNBUILT("lobby shop: PruchasedMsgProduct grants the item that sells the product");
}

void ShopController::PruchasedMsgProduct_Cook(const Product& /*product*/) {
  UNBUILT("lobby shop: PruchasedMsgProduct_Cook records the payment");
}

void ShopController::PurchasedMsg_Force(std::string_view /*shopKey*/) {
  UNBUILT("lobby shop: PurchasedMsg of the package, as if bought");
}

Task<bool> ShopController::CheckCanPurchaseOrPlayAdvert(std::string /*advertKind*/) {
  UNBUILT("lobby shop: CheckCanPurchaseOrPlayAd for a rewarded advert");
  co_return false;
}
