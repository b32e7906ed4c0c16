// Bringing bought products back into a profile, say after a reinstall.

#include "backend/channel/payment_packets.h"
#include "base/unbuilt.h"
#include "boot/profile/app_event_data_local.h"
#include "boot/profile/user_data.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/shop/billing/purchase_data_local.h"

namespace {

/// Counts the restores, so that only the first adds the VIP points of what was bought.
constexpr const char* VipPointRestores = "async_user_vip_pint";

}  // namespace

Task<> UserData::StartRestorePurchase() {
  // Holds a share of the profile for the whole coroutine, which would otherwise use a dead object
  // if the last owner let go during an await. The profile must already belong to a shared_ptr.
  const std::shared_ptr<UserData> self = shared_from_this();
  const auto response = co_await NetWorkController::AsyncPost<PurchaseHistoryResponse>(PurchaseHistoryRequest(false));
  if (response.Result() && response.Iaps) {
    // The whole history goes in before CalcVip runs, and the products are restored only after
    // that. A failed response, or one without a list, changes nothing in the profile.
    for (const auto& entry : *response.Iaps) self->PurchaseData->Add(entry);
    self->PurchaseData->CalcVip();
    // One restore finishes before the next begins.
    for (const auto& entry : *response.Iaps) co_await self->Restore(entry.ProductId, entry.CreatedAt);
    if (self->AppEventData->GetCount(VipPointRestores) <= 1) {
      // Storing the product in an int drops any fraction, so 99.9 would give 99 points.
      const int points = self->PurchaseData->TotalUSD * GameData::Game_BaseData::ValueOf("VipPoint_ConversionFactor");
      if (const auto fund = FundController::Instance()) {
        fund->AddCurrency(Currencies::VipPoint, points);
      } else {
        self->VipPoint = self->VipPoint.Value() + points;
      }
    }
  }
  UNBUILT("lobby shop: EnergyBoosterEndTime from ShopLocal::GetEnergyBoosterExpiredTime while the booster runs");
}

Task<> UserData::Restore(std::string productID, DateTime /*utc*/) {
  UNBUILT("lobby shop: the restore rule of the DataShop record of \"cook_\" + the product id");
  co_return;
}
