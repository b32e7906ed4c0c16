/*
 * Answers the lobby shop's questions about the kitchens' goods and passes purchases on to the
 * cooking controllers. The list methods gather copies from the purchase, sale, offer and booster
 * controllers, then filter and sort them for display. The two `Buy` methods differ in kind: one
 * starts a real-money purchase whose outcome it does not wait for, the other spends the balance at
 * once and plays the effects. The rookie, offer and sale controllers may be absent; the purchases
 * controller is used without a check and has to exist before a list or a purchase is asked for.
 */
#include "lobby/shop/cook_shop_controller.h"

#include <algorithm>

#include "analytics/events/player_reports.h"
#include "base/format.h"
#include "boot/lobby_bindings.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_rookie.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/utils/text_utils.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/cooking/sound.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<CookShopController> Bound{LobbySlot::CookShopController};

constexpr const char* SpoonsTabAdvert = "TestOfferwallStoreWindowSpoonsTab";

using PurchaseInfo = PurchasesConfig::PurchaseInfo;

// Highest `Order` first. The sort is stable, so purchases of equal order stay as they were
// gathered: orders 5, 9, 5 become 9, 5, 5 with the first 5 still ahead of the second.
std::vector<PurchaseInfo> ByOrder(std::vector<PurchaseInfo> purchases) {
  std::ranges::stable_sort(purchases, std::greater{}, &PurchaseInfo::Order);
  return purchases;
}

// `kind` names the flag to test, so bundles and spoons share one filter. Disabled purchases and
// those meant for play points are left out of both.
std::vector<PurchaseInfo> Packs(bool PurchaseInfo::* kind) {
  std::vector<PurchaseInfo> packs;
  for (const auto& purchase : Controller_Purchases::Instance()->GetPurchases()) {
    if (purchase.*kind && !purchase.IsDisabled && !purchase.IsForPlayPoints) packs.push_back(purchase);
  }
  return packs;
}

}  // namespace

// The order of gathering, rookie, offer, sales and then plain packs, decides which comes first
// among bundles of equal `Order`.
std::vector<PurchaseInfo> CookShopController::GetBundlesInfo(bool force) const {
  std::vector<PurchaseInfo> list;
  const auto& rookie = Controller_Rookie::Instance();
  if (rookie && rookie->IsAvailableRookie() && rookie->PurchaseInfo()) list.push_back(*rookie->PurchaseInfo());
  const auto& offer = Controller_Offer::Instance();
  if (offer && offer->IsOffersActive() && offer->PurchaseInfo()) list.push_back(*offer->PurchaseInfo());
  if (const auto& sale = Controller_Sale::Instance()) {
    for (const std::string& name : sale->GetAvailableBundleSales()) {
      const auto* bundle = sale->GetSaleBundleInfo(name);
      const auto* purchase =
          bundle ? Controller_Purchases::Instance()->GetPurchaseByName(bundle->Purchase, false) : nullptr;
      // A sale may name a bundle or a purchase that is not found; it is passed over. Of those
      // found, only custom and super bundles are listed from here.
      if (purchase && (purchase->IsCustomBundlePack || purchase->IsSuperBundlePack)) list.push_back(*purchase);
    }
  }
  for (auto& pack : Packs(&PurchaseInfo::IsBundlePack)) list.push_back(std::move(pack));
  // Done after all sources are gathered, so a forced purchase is hidden wherever it came from.
  if (!force) std::erase_if(list, [](const PurchaseInfo& purchase) { return purchase.Forced; });
  return ByOrder(std::move(list));
}

std::vector<PurchaseInfo> CookShopController::GetSpoonsInfo() const {
  return ByOrder(Packs(&PurchaseInfo::IsSpoonsPack));
}

std::vector<std::pair<std::string, BoosterInfo>> CookShopController::GetBoostersInfo() const {
  std::vector<std::pair<std::string, BoosterInfo>> boosters;
  for (const auto& [name, info] : Controller_Defs::Instance()->Defs().Boosters) boosters.emplace_back(name, info);
  const auto isAvailable = [](const std::string& name) {
    // A name in the definitions that is no `BoosterName` counts as not available and is listed
    // among the locked ones.
    const auto booster = ParseEnum<BoosterName>(name);
    return booster && Controller_Boosters::IsAvailableBooster(*booster);
  };
  // This first sort settles ties of the second, which is stable: two locked boosters that both
  // open at level 7, with shop orders 3 and 1, come out as 1, 3.
  std::ranges::stable_sort(boosters, {}, [](const auto& booster) { return booster.second.ShopOrder; });
  std::ranges::stable_sort(boosters, [&](const auto& a, const auto& b) {
    const bool availableA = isAvailable(a.first);
    if (availableA != isAvailable(b.first)) return availableA;
    return availableA ? a.second.ShopOrder < b.second.ShopOrder : a.second.MinLevel < b.second.MinLevel;
  });
  return boosters;
}

std::string CookShopController::GetSaleInfo(std::string_view purchaseName) const {
  const auto& sale = Controller_Sale::Instance();
  if (!sale || !sale->IsSaleActive()) return {};
  return TextUtils::GetSaleText(sale->GetSaleItemInfoByName(purchaseName));
}

// False also when the definitions carry no features block.
bool CookShopController::HasADCurrencyPack() const {
  const auto& features = Controller_Defs::Instance()->Defs().Features;
  return Controller_Advertisement::Instance()->CanShowAd(SpoonsTabAdvert) && features && features->OfferwallReward;
}

bool CookShopController::HasImmortalLives(std::string_view purchaseName) const {
  return Info_Immortality_Purchases::IsImmortalPurchase(purchaseName);
}

int CookShopController::GetImmortalLives(std::string_view purchaseName) const {
  return Info_Immortality_Purchases::FindPurchaseTime(purchaseName);
}

bool CookShopController::IsUnlockBooster(BoosterName booster) const {
  return Controller_Boosters::IsAvailableBooster(booster);
}

// `MinLevel` 4 is shown as level 5. Friend, an unknown booster and a `MinLevel` of 0 all give 0.
int CookShopController::BoosterUnlockLevel(BoosterName booster) const {
  if (booster == BoosterName::Friend) return 0;
  const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(booster);
  return info && info->MinLevel > 0 ? info->MinLevel + 1 : 0;
}

// True means only that the purchase was started, not that it was paid for.
bool CookShopController::Buy(std::string_view purchaseName) {
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  const PurchaseInfo* purchase = purchases.GetPurchaseByName(purchaseName, false);
  if (!purchase) return false;
  const CookStoreProduct product = purchases.GetProductById(purchase->ProductId);
  // An empty price text stands for a product the store has not described, which is not offered for
  // purchase.
  const bool mayStart = !product.PriceText.empty() && purchases.CanStartPurchase(purchase->ProductId);
  // Checked before the start, so offline the answer is false and nothing starts, even for a
  // purchase that could otherwise begin.
  if (!Controller_Download::Instance()->IsConnected()) {
    if (const auto& starter = Starter_Common::AbstractInstance()) starter->OpenNoConnectionWindow();
    return false;
  }
  if (mayStart) purchases.StartPurchase(purchase->ProductId);
  return mayStart;
}

// The pack is looked up before the buy because its price explains a failure and its name and count
// are needed after a success. The lines after the failure branch rely on a successful buy meaning
// that the pack was found.
void CookShopController::Buy(BoosterName booster, std::string_view packName, const Ref<SceneObject>& from) {
  const BoosterPackInfo* pack = Controller_Boosters::FindBoosterPackInfo(booster, packName);
  if (!Controller_Boosters::Instance()->TryBuyBoosterPack(booster, packName)) {
    // Only a short balance is explained: with 80 spoons and a price of 100 the view opens. Any
    // other refusal ends without a notice.
    if (pack && Controller_Balance::Instance()->GetReal() < pack->Price.Real) {
      UIViewController::ShowView(ViewDB::GemNotEnough);
    }
    return;
  }
  Controller_Statistics::Instance()->GetSinglePackBoosts(pack->Name, pack->Count);
  Sound::Play(AudioEvent::BuyBoost);
  if (const auto effects = UIEventHandleManage::Instance()) {
    UIEventHandleManage::PrizeRow row;
    row.TypeStr = "Boosters";
    row.Icon = Controller_Sprite_Setup::Instance()->GetRewardIcon(EnumName(booster));
    row.Count = pack->Count;
    effects->FlyUE({row}, from);
  }
  AnalyticsController::LogEvent_BuyBooster();
}

// A null purchase has no rewards. The time of immortal lives is looked up by the purchase's name,
// as it is not part of `Reward`.
std::vector<IRewardComponent> CookShopController::GetRewards(const PurchaseInfo* purchase) {
  if (!purchase) return {};
  return Setup_Event_PrizeRewards::ComponentsOf(purchase->Reward,
                                                Info_Immortality_Purchases::FindPurchaseTime(purchase->Name), "?");
}

// Flattens the components into one list of rows. A bare reward has no purchase name to look up
// immortal lives by, so their time is passed as 0.
std::vector<IRewardComponent::Row> CookShopController::GetRewards(const RewardInfo& reward) {
  std::vector<IRewardComponent::Row> rows;
  for (const IRewardComponent& component : Setup_Event_PrizeRewards::ComponentsOf(reward, 0, "?")) {
    rows.insert(rows.end(), component.rewardsType().begin(), component.rewardsType().end());
  }
  return rows;
}
