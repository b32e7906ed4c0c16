// Bringing bought products back into a profile, say after a reinstall.

#include "analytics/app_event_data_local.h"
#include "backend/channel/payment_packets.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "utils/lobby/game_time.h"

namespace {

/// Counts the restores, so that only the first adds the VIP points of what was bought.
constexpr const char* VipPointRestores = "async_user_vip_pint";

}  // namespace

// Every history entry is recorded and VIP is worked out before Restore replays the purchases one
// by one in the order received. A failed reply, or one with no list, changes nothing but the
// energy booster's end time, which is read from the local record.
Task<> UserData::StartRestorePurchase() {
  // The coroutine goes on after its caller has returned, so it holds the profile itself until the
  // last await is done.
  const std::shared_ptr<UserData> self = shared_from_this();
  // A profile without a shop record has nothing to restore into.
  if (!self->Shop) co_return;
  const auto response = co_await NetWorkController::AsyncPost<PurchaseHistoryResponse>(PurchaseHistoryRequest(false));
  if (response.Result() && response.Iaps) {
    for (const auto& entry : *response.Iaps) self->PurchaseData->Add(entry);
    self->PurchaseData->CalcVip();
    // Restore may wait for a lobby controller, and this loop waits for it, so the VIP points are
    // not handled before every entry is done.
    for (const auto& entry : *response.Iaps) co_await self->Restore(entry.ProductId, entry.CreatedAt);
    // The counter is the mark that the points were given: both reach the disk in one write, or neither.
    UserProfileSaveController::OneWrite write;
    if (self->AppEventData->GetCount(VipPointRestores) <= 1) {
      const int points = self->PurchaseData->TotalUSD * GameData::Game_BaseData::ValueOf("VipPoint_ConversionFactor");
      // Without a fund controller, the points are added straight to the profile field.
      if (const auto fund = FundController::Instance()) {
        fund->AddCurrency(Currencies::VipPoint, points);
      } else {
        self->VipPoint = self->VipPoint.Value() + points;
      }
    }
    if (self->Shop->CheckEnergyBooster()) self->EnergyBoosterEndTime = self->Shop->GetEnergyBoosterExpiredTime();
    write.Commit(*self);
    co_return;
  }
  // The booster's time comes from the local record, so it can be renewed without the server's
  // list.
  if (self->Shop->CheckEnergyBooster()) self->EnergyBoosterEndTime = self->Shop->GetEnergyBoosterExpiredTime();
}

namespace {

constexpr int MysteryIslandQuest = 22000;

// The wait has no time limit. The controller is fetched again afterwards, since the first look may
// have found none.
Task<Ref<ShopController>> ShopWhenItExists() {
  if (!ShopController::Instance()) co_await Wait::Until([] { return static_cast<bool>(ShopController::Instance()); });
  co_return ShopController::Instance();
}

}  // namespace

// The table is searched with "cook_" put before the id, so "abc" looks for "cook_abc". Five shop
// keys are handled and any other is left alone. The id is taken by value because the coroutine can
// outlive the caller's string.
Task<> UserData::Restore(std::string productID, DateTime /*utc*/) {
  const std::shared_ptr<UserData> self = shared_from_this();
  const auto* row = DataShop::GetDataByProductId("cook_" + productID);
  if (!row || row->Key.empty()) co_return;
  // A copy, so the branches that wait do not depend on the table row staying loaded.
  const std::string key = row->Key;
  ShopLocal& shop = *self->Shop;
  if (key == "EnergyBooster_0") {
    const auto booster = DataShop::GetData(key);
    if (!booster || !shop.CheckLimitedPurchase(key, booster->LimitedInfo_Cooltime)) co_return;
    // Raised only from zero, so restoring again does not count a second purchase.
    if (shop.GetPurchaseCount(key) == 0) shop.AddPurchaseCount(key);
    if (const auto record = shop.GetShopItemLocal(key)) {
      record->ResetLimitedPurchaseCount();
      record->LatestPurchase = AppUtils::GetGameTime().AddDays(-7).Ticks();
    }
    self->EnergyBoosterEndTime = shop.GetEnergyBoosterExpiredTime();
  } else if (key == "BoardExpand_0" || key == "EventBoardExpand_0") {
    // PurchasedMsg_Base raises this count, so a second restore stops here and grants nothing more.
    if (shop.GetPurchaseCount(key) > 0) co_return;
    (co_await ShopWhenItExists())->PurchasedMsg_Force(key);
  } else if (key == "AreaMysteryIsland_0") {
    // With no purchase counted, the whole purchase is run, which opens the quest too. Otherwise
    // only the quest is put back, and not when it is already open or completed.
    if (shop.GetPurchaseCount(key) == 0) {
      (co_await ShopWhenItExists())->PurchasedMsg_Force(key);
    } else if (!self->Quest->Opened.Contains(MysteryIslandQuest) &&
               !self->Quest->Completed.Contains(MysteryIslandQuest)) {
      self->Quest->Opened.Add(MysteryIslandQuest);
    }
  } else if (key == "WinterSeasonPass_0") {
    // Only the VIP mark is set here. The purchase path is not run, so neither items nor a purchase
    // count are added.
    if (!self->SeasonPass->IsVip.Value()) {
      co_await Wait::Until([] { return static_cast<bool>(SeasonPassController::Instance()); });
      SeasonPassController::Instance()->SetVip();
    }
  }
}
