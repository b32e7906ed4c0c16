/*
 * Decides when a booster pack may be offered and carries out its purchase. Opening the boosters
 * tab asks at once, while a finished level only notes its placement, which ConfirmReadyToShow or
 * CheckReplayLevel picks up later. Both ways end in SetReadyToShow, which must set
 * CurrentPlacement before it fires the event, because GetPackNameToShow filters by it.
 * ApplyPackShow and TryBuyPack raise the counts that take a pack out of later choices.
 */
#include "cooking/state/economy/controller_in_game_sale.h"

#include <vector>

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "events/map_events.h"
#include "events/offer_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "utils/cooking/rand_utils.h"

REGISTER_STATE_CONTROLLER(Controller_In_Game_Sale);

Controller_In_Game_Sale::Controller_In_Game_Sale(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_In_Game_Sale::OnShopTabChanged);
  Listen(&Controller_In_Game_Sale::OnCompleteLevel);
}

void Controller_In_Game_Sale::Load(XmlNode node) {
  _showTimer.Load(node);
  _packs.Clear();
  for (const XmlNode pack : node.Children("sale_boost_packs")) {
    const std::string name = pack.GetAttrValue("name", "");
    // An entry without a name could not be matched to a pack of the config, so it is dropped.
    if (name.empty()) continue;
    _packs[name] = {pack.GetAttrValue("show_count", 0), pack.GetAttrValue("buy_count", 0)};
  }
}

void Controller_In_Game_Sale::Save(XmlNode node) {
  _showTimer.Save(node);
  for (const auto& [name, state] : _packs) {
    XmlNode pack = node.AddChild("sale_boost_packs");
    pack.AddAttrValue("name", name);
    pack.AddAttrValue("show_count", state.ShowCount);
    pack.AddAttrValue("buy_count", state.BuyCount);
  }
}

void Controller_In_Game_Sale::PostLoad() {
  ReloadCurrentConfig();
  // The interval comes from the config, so the config has to be loaded before the timer can be
  // completed.
  if (_config) _showTimer.PostInit(_config->SalePacks.ShowInterval);
}

void Controller_In_Game_Sale::Update() {
  // Works only until the feature is first seen switched on; after that the config changes only
  // through TryRefreshConfig.
  if (_switchedOn || !Features::InGameSales()) return;
  ReloadCurrentConfig();
  if (_config) _showTimer.PostInit(_config->SalePacks.ShowInterval);
}

void Controller_In_Game_Sale::ReloadCurrentConfig() {
  if (!Features::InGameSales()) return;
  _switchedOn = true;
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  _config = loader
                ? loader->GetLatest<InGameSaleConfig>(Controller_Testing::GetReplacedConfigVariant<InGameSaleConfig>())
                : nullptr;
  if (!_config) Log::TraceError(Tag_Cooking_Log::Sales, "Loading embedded config fail!");
}

bool Controller_In_Game_Sale::CanShow() const {
  if (!Features::InGameSales() || !_config) return false;
  if (const auto& tutorial = Controller_Tutorial::Instance(); tutorial && tutorial->IsTutorialActive()) return false;
  // Tested after _config, which it reads. With a MinLevel of 10, an index of 9 is refused and 10
  // passes.
  if (Controller_Progress::Instance()->MaxLevelGlobalIndex() < _config->SalePacks.MinLevel) return false;
  return ILoader_Window_Content::Instance().IsWindowReady(WindowClass::Of<Window_Booster_Sale_Pack>());
}

bool Controller_In_Game_Sale::CheckInterval() {
  // The very first offer needs no wait.
  if (_packs.empty()) return true;
  return _showTimer.CheckAndRewind() > 0;
}

void Controller_In_Game_Sale::SetReadyToShow(InGameSalePlacement placement) {
  // The order matters: CheckInterval uses up a passed interval, so it is asked only once CanShow
  // has agreed. The other way round, a tutorial or an unready window would cost the player's next
  // offer.
  if (!CanShow() || !CheckInterval()) return;
  CurrentPlacement = placement;
  EventManager::Fire(InGameSale_ReadyToShow{});
}

void Controller_In_Game_Sale::ConfirmReadyToShow(InGameSalePlacement placement) {
  if (placement == _shedulePlacement) SetReadyToShow(placement);
}

void Controller_In_Game_Sale::CheckReplayLevel(bool isReplay) {
  if (!isReplay && _shedulePlacement == InGameSalePlacement::AfterLevelComplete)
    SetReadyToShow(InGameSalePlacement::AfterLevelComplete);
}

void Controller_In_Game_Sale::OnShopTabChanged(const ShopWindow_TabChanged& e) {
  if (e.Tab == ShopTabs::BoostersTab) SetReadyToShow(InGameSalePlacement::ShopBoosters);
}

const InGameSaleConfig::SalePackInfo* Controller_In_Game_Sale::GetPackInfo(std::string_view pack) const {
  return _config ? _config->FindPackInfo(pack) : nullptr;
}

bool Controller_In_Game_Sale::IsPackOnSale(const InGameSaleConfig::SalePackInfo& pack) const {
  const auto& time = Controller_Time::Instance();
  if (!time || !time->IsAvailable()) return false;
  const DateTime now = time->InterpolatedTime();
  // The start belongs to the sale and the end does not, so a pack running from 10:00 to 12:00 is
  // on sale at 10:00 and no longer at 12:00.
  return pack.Start <= now && now < pack.EndTime();
}

bool Controller_In_Game_Sale::CanShowPack(const InGameSaleConfig::SalePackInfo* pack) const {
  if (!pack) return false;
  // Looks the pack up without adding it. An entry made by a mere query would end the exception for
  // the first offer in CheckInterval, which relies on _packs being empty.
  const InGameSalePackState* state = _packs.Find(pack->Name);
  const InGameSalePackState counts = state ? *state : InGameSalePackState();
  // Both limits must have room left: with a ShowCount of 3 and a BuyCount of 1, a pack shown twice
  // and never bought passes, but one purchase or a third show ends it.
  return counts.ShowCount < pack->ShowCount && counts.BuyCount < pack->BuyCount;
}

bool Controller_In_Game_Sale::HasPlacement(std::string_view pack, InGameSalePlacement placement) const {
  const auto* info = GetPackInfo(pack);
  return info && std::ranges::any_of(info->Placements, [&](const auto& p) { return p.Type == placement; });
}

std::string Controller_In_Game_Sale::GetPackNameToShow() const {
  if (!_config) return {};
  const std::string favourite = Controller_Purchases::Instance()->GetFavoritePurchase();
  std::vector<std::string> candidates;
  for (const auto& [name, pack] : _config->SalePacks.Packs) {
    if (!CanShowPack(&pack) || !IsPackOnSale(pack) || !HasPlacement(name, CurrentPlacement)) continue;
    const auto& segment = pack.UserSegment;
    // Without a favourite purchase the player gets only packs for non-payers. With one, the pack's
    // segment must accept any purchase or list that very one.
    const bool admits =
        favourite.empty() ? segment.IsNonPayerSegment() : segment.IsAnyPurchaseSuitable || segment.Contains(favourite);
    if (admits) candidates.push_back(name);
  }
  return candidates.empty() ? std::string() : RandUtils::GetRandomItem(candidates);
}

void Controller_In_Game_Sale::ApplyPackShow(std::string_view pack) {
  // The interval counts from the moment the window hides, not from the moment the offer became
  // ready.
  _showTimer.ResetToCurrent();
  ++GetPackState(pack).ShowCount;
  if (Owner) Owner->Save();
}

bool Controller_In_Game_Sale::TryBuyPack(std::string_view pack) {
  const auto* info = GetPackInfo(pack);
  if (!info) return false;
  auto& balance = *Controller_Balance::Instance();
  // Refusals come before the claim is opened, so a failed purchase changes neither the balance nor
  // the counts.
  if (!balance.IsEnough(info->Price())) return false;
  // The spoons, the pack's boosters and lives and its count of purchases in one write.
  Group_Claim claim(Owner);
  balance.SubBalance(info->Price(), "");
  int minutes = 0;
  for (const RewardBoosterInfo& booster : info->Reward.Boosters) {
    // Immortality is not stored as a booster. Its minutes are summed and granted in one call after
    // the loop, so entries of 30 and 60 become a single grant of 90.
    if (booster.Name == EnumName(BoosterName::Immortality)) {
      minutes += booster.Value;
    } else {
      Controller_Boosters::Instance()->AddBooster(booster.Name, booster.Value, booster.Endless);
    }
  }
  Controller_Statistics::Instance()->InGameSaleBoostersPackReward(info->Reward);
  auto& immortality = *Controller_Immortality::Instance();
  // A pack without immortality passes 0 here, which TryAddImmortality turns away.
  immortality.TryAddImmortality(minutes);
  // Lives that were paid for count from the moment of the purchase, not once a reward window has been seen.
  immortality.ApplyReward_Immortality();
  // Counted before the claim closes, so that the purchase and its count belong to the same write.
  ++GetPackState(pack).BuyCount;
  claim.Close();
  return true;
}
