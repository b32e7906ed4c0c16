/*
 * Drives two kinds of timed offer from one configuration: a single shop sale, held in `_curSale`,
 * `_timer` and `_active`, and the bundle sales, whose records sit in `_bundles` by name. On each
 * `Update` the configuration is picked up if the feature came on late, then the shop sale is
 * ended, ticked or looked for, then each bundle moves from unstarted to started to finished.
 * Queries read that state between updates, so an end shows only once an `Update` has noticed it. A
 * successful purchase raises the bundles' buy counts, which in turn limit their availability.
 */
#include "cooking/state/economy/controller_sale.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_purchases.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Sale);

namespace {

// The start belongs to the window and the end does not: from 10:00 for two hours, 10:00 is inside
// and 12:00 is outside, so of two windows back to back only one holds at a time.
bool InWindow(const TimeWindow& window, DateTime now) { return window.Start <= now && now < window.EndTime(); }

bool ServerTimeKnown() { return Controller_Time::Instance() && Controller_Time::Instance()->IsAvailable(); }

// Reads the time controller unchecked, so callers test `ServerTimeKnown` first.
DateTime Now() { return Controller_Time::Instance()->InterpolatedTime(); }

const PurchasesConfig::PurchaseInfo* FindPurchase(std::string_view name, bool skipDisabled) {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases ? purchases->GetPurchaseByName(name, skipDisabled) : nullptr;
}

}  // namespace

Controller_Sale::Controller_Sale(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Sale::OnPurchaseSuccess);
}

void Controller_Sale::Load(XmlNode node) {
  // Records of an earlier load must not survive into this one. Entries without a name are skipped
  // below, as nothing could find them again.
  _bundles.Clear();
  for (const XmlNode bundle : node.Children("bundle_sales")) {
    const std::string name = bundle.GetAttrValue("name", "");
    if (name.empty()) continue;
    State_Sale_Bundle& state = _bundles[name];
    state.BuyCount = bundle.GetAttrValue("buy_count", 0);
    state.Started = bundle.GetAttrValue("started", false);
    state.Finished = bundle.GetAttrValue("finished", false);
    state.Timer.Load(bundle);
  }
}

void Controller_Sale::Save(XmlNode node) {
  for (const auto& [name, state] : _bundles) {
    XmlNode bundle = node.AddChild("bundle_sales");
    bundle.AddAttrValue("name", name);
    bundle.AddAttrValue("buy_count", state.BuyCount);
    bundle.AddAttrValue("started", state.Started);
    bundle.AddAttrValue("finished", state.Finished);
    state.Timer.Save(bundle);
  }
}

void Controller_Sale::ReloadCurrentConfig() {
  // Switched off, the configuration that was loaded stays.
  if (!Features::CDNSales()) return;
  _switchedOn = true;
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  // Unlike a switched-off feature, a failed load does drop the old configuration, and the next
  // `CheckSales` then ends a running sale. The bundle queries return pointers into `_config`, so
  // callers should not keep them across a refresh.
  _config =
      loader ? loader->GetLatest<SaleConfig>(Controller_Testing::GetReplacedConfigVariant<SaleConfig>()) : nullptr;
  if (!_config) Log::TraceError(Tag_Cooking_Log::Sales, "Loading embedded config fail!");
}

void Controller_Sale::Update() {
  if (!_switchedOn && Features::CDNSales()) ReloadCurrentConfig();
  CheckSales();
  UpdateBundleSales();
}

bool Controller_Sale::IsSalesAvailable() const {
  const auto& progress = Controller_Progress::Instance();
  // A true answer also vouches for `_config`, which several callers then dereference without a
  // test of their own. The unlock level itself is enough: with an unlock index of 20, a player at
  // 20 passes and one at 19 does not.
  return _config && Features::CDNSales() && progress &&
         progress->UnlockedMaxLevelId().GlobalIndex() >= UnlockLevelId().GlobalIndex();
}

bool Controller_Sale::IsSaleActive() const {
  // Rests on the `_active` flag, not on the clock: past its end time a sale still counts as active
  // until `CheckSales` has ended it.
  return IsSalesAvailable() && _active && _curSale && EnabledSaleItemsCount() > 0;
}

int Controller_Sale::EnabledSaleItemsCount() const {
  if (!Features::CDNSales() || !_config || !_curSale) return 0;
  return static_cast<int>(std::ranges::count_if(_curSale->Items, &SaleConfig::ItemInfo::Enabled));
}

LevelId Controller_Sale::UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId::Empty(); }

bool Controller_Sale::IsOnSale(std::string_view purchaseName) const {
  const auto* item = GetSaleItemInfoByName(purchaseName);
  return item && item->Enabled;
}

const SaleConfig::ItemInfo* Controller_Sale::GetSaleItemInfoByName(std::string_view name) const {
  if (!IsSaleActive()) return nullptr;
  // The result points into `_curSale` and goes stale when another sale is started.
  const auto item = std::ranges::find(_curSale->Items, name, &SaleConfig::ItemInfo::Name);
  return item != _curSale->Items.end() ? &*item : nullptr;
}

const SaleConfig::ItemInfo* Controller_Sale::GetSaleItemInfoBySalePurchaseName(
    std::string_view salePurchaseName) const {
  if (!_curSale) return nullptr;
  for (const auto& item : _curSale->Items) {
    if (item.SalePurchaseName() == salePurchaseName) return &item;
  }
  return nullptr;
}

const PurchasesConfig::PurchaseInfo* Controller_Sale::TryGetSalePurchase(std::string_view name) const {
  const auto* item = GetSaleItemInfoByName(name);
  return item && item->Enabled ? FindPurchase(item->SalePurchaseName(), true) : nullptr;
}

const SaleConfig::ItemInfo* Controller_Sale::GetFirstSalePackInfo() const {
  return _curSale && !_curSale->Items.empty() ? &_curSale->Items.front() : nullptr;
}

TimeDelta Controller_Sale::SaleRemainingTime() const {
  if (!IsSaleActive()) return {};
  const TimeDelta left = _timer.NextTickDelta();
  // Between the end time and the `Update` that notices it, the timer can read below zero; views
  // get zero instead.
  return left.MsLong() > 0 ? left : TimeDelta();
}

std::optional<DateTime> Controller_Sale::SaleEndTime() const {
  if (!IsSaleActive()) return std::nullopt;
  return _curSale->EndTime();
}

// The sale event cycle

void Controller_Sale::CheckSales() {
  // Comes ahead of the time and level tests, so a sale whose configuration is gone ends even while
  // server time is unknown.
  if (!_config || _config->Sales.empty()) {
    if (_active) EndSale();
    return;
  }
  if (!ServerTimeKnown() || !IsSalesAvailable()) return;
  const DateTime now = Now();
  if (_curSale && IsSaleActive()) {
    // A clock moved back before the start ends the sale.
    if (now < _curSale->Start) {
      EndSale();
    } else {
      UpdateSaleTimer();
    }
    // A sale that has just ended is not replaced in the same pass; the next `Update` looks for a
    // new one.
    return;
  }
  FindSale(now);
}

bool Controller_Sale::FindSale(DateTime now) {
  for (const auto& sale : _config->Sales) {
    // The first sale in the configuration's order wins. One that is in its window but has no
    // enabled item is passed over, and the search goes on.
    if (InWindow(sale, now) && StartSale(sale)) return true;
  }
  return false;
}

bool Controller_Sale::StartSale(const SaleConfig::EventInfo& sale) {
  if (!Features::CDNSales()) return false;
  // The candidate is put in place before it is accepted, because `EnabledSaleItemsCount` counts
  // the items of `_curSale`.
  _curSale = sale;
  if (EnabledSaleItemsCount() == 0) {
    _curSale.reset();
    return false;
  }
  // Timed from the sale's own start, not from now: a 48-hour sale found 10 hours in has 38 hours
  // left.
  _timer = OffTimer(sale.Start, sale.Duration);
  _active = true;
  if (Owner) Owner->Save();
  EventManager::Fire(Sale_Start{});
  return true;
}

void Controller_Sale::UpdateSaleTimer() {
  if (_timer.CheckAndRewind() == 0) {
    EventManager::Fire(Sale_TimerChanged{_timer.NextTickDelta()});
  } else {
    EndSale();
  }
}

void Controller_Sale::EndSale() {
  // The sale stays current, so that its items still answer by their sale purchase's name.
  _active = false;
  // Fired after the flag is cleared, so a listener that asks `IsSaleActive` already gets false.
  EventManager::Fire(Sale_End{});
}

// Bundle sales

State_Sale_Bundle& Controller_Sale::BundleState(std::string_view name) { return _bundles[std::string(name)]; }

// Looks without adding, whereas `BundleState` makes an empty record for a name it does not know.
const State_Sale_Bundle* Controller_Sale::FindBundleState(std::string_view name) const {
  return _bundles.Find(std::string(name));
}

bool Controller_Sale::IsAvailableBundleSale(std::string_view name) const {
  if (!_config) return false;
  const auto* info = _config->BundleSales.Find(std::string(name));
  if (!info) return false;
  // Stands in for a missing record. It is not started, so a bundle that `UpdateBundleSales` has
  // not yet reached is unavailable.
  const State_Sale_Bundle fresh;
  const State_Sale_Bundle* found = FindBundleState(name);
  const State_Sale_Bundle& state = found ? *found : fresh;
  // The configured count is a limit per player: with 2, the bundle is open at 0 and 1 purchases
  // and closed at 2.
  if (!state.Started || state.Finished || state.BuyCount >= info->BuyCount) return false;

  const SaleConfig::UserSegmentInfo segment = info->UserSegment.value_or(SaleConfig::UserSegmentInfo());
  for (const auto& blocking : segment.BlacklistedOffers) {
    const State_Sale_Bundle* bought = FindBundleState(blocking.Name);
    // One purchase of a blacklisted bundle blocks this one, even if that bundle has finished
    // since.
    if (bought && bought->BuyCount >= 1) return false;
  }

  const auto& purchases = Controller_Purchases::Instance();
  const bool paid = purchases && purchases->HasAnyMadePurchasesInHistory();
  // From here the first rule that fits lets the player in: no purchases and a segment for
  // non-payers, or some purchases and a segment that asks for neither a price range nor
  // non-payers. The others are judged by their favourite purchase, and without one they are
  // refused.
  if (!paid && segment.NotPaying) return true;
  if (paid && segment.PriceRange.empty() && !segment.NotPaying) return true;
  const std::string favourite = purchases ? purchases->GetFavoritePurchase() : std::string();
  if (favourite.empty()) return false;
  const auto* record = FindPurchase(favourite, false);
  if (record && segment.CheckCondition(record->PriceTier)) return true;
  if (!segment.FavOthers) return false;
  // Those whom no running bundle sale is aimed at.
  return !(record && ServerTimeKnown() && _config->IsPurchaseTargeted(*record, Now()));
}

std::vector<std::string> Controller_Sale::GetAvailableBundleSales() const {
  std::vector<std::string> names;
  if (!IsSalesAvailable() || !ServerTimeKnown()) return names;
  const DateTime now = Now();
  for (const auto& [name, info] : _config->BundleSales) {
    // The window is tested beside the record, because `Started` stays set after the window closes
    // until an `Update` marks the bundle finished.
    if (IsAvailableBundleSale(name) && InWindow(info, now)) names.push_back(name);
  }
  return names;
}

TimeDelta Controller_Sale::BundleSaleRemainingTime(std::string_view name) {
  if (!IsSalesAvailable()) return {};
  // Uses the adding lookup, which is why this method is not const.
  const TimeDelta left = BundleState(name).Timer.NextTickDelta();
  return left.MsLong() > 0 ? left : TimeDelta();
}

const SaleConfig::BundleSaleInfo* Controller_Sale::GetSaleBundleInfo(std::string_view name) const {
  return IsSalesAvailable() ? _config->BundleSales.Find(std::string(name)) : nullptr;
}

const SaleConfig::BundleSaleInfo* Controller_Sale::GetCustomBundleInfo(std::string_view purchaseName) const {
  if (!IsSalesAvailable()) return nullptr;
  for (const auto& [name, state] : _bundles) {
    if (!state.Started || state.Finished) continue;
    const auto* info = _config->BundleSales.Find(name);
    if (info && info->Purchase == purchaseName) return info;
  }
  return nullptr;
}

const SaleConfig::BundleSaleInfo* Controller_Sale::GetTopPriceBundleByScrollType(ScrollType type) const {
  const SaleConfig::BundleSaleInfo* best = nullptr;
  const PurchasesConfig::PurchaseInfo* bestPurchase = nullptr;
  for (const std::string& name : GetAvailableBundleSales()) {
    const auto* info = _config->BundleSales.Find(name);
    // `None` matches nothing, even when it is the type asked for.
    if (!info || info->ScrollType == ScrollType::None || info->ScrollType != type) continue;
    const auto* purchase = FindPurchase(info->Purchase, true);
    // On equal prices the earlier stays.
    if (!best || !bestPurchase || (purchase && purchase->PriceTier > bestPurchase->PriceTier)) {
      // A bundle whose purchase was not found may hold this place, but the next one of the type
      // replaces it. With price tiers 5, 9 and 9, the second bundle is the one kept.
      best = info;
      bestPurchase = purchase;
    }
  }
  // A best bundle without a purchase record cannot be sold, so the answer is null.
  return bestPurchase ? best : nullptr;
}

std::vector<const SaleConfig::BundleSaleInfo*> Controller_Sale::GetActivelySubjectBundle() const {
  std::vector<const SaleConfig::BundleSaleInfo*> bundles;
  for (const std::string& name : GetAvailableBundleSales()) {
    const auto* info = _config->BundleSales.Find(name);
    if (info && info->ScrollType == ScrollType::Vanity) bundles.push_back(info);
  }
  return bundles;
}

void Controller_Sale::UpdateBundleSales() {
  if (!IsSalesAvailable() || !ServerTimeKnown()) return;
  const DateTime now = Now();
  // Kept for the pass: a refresh during a callback may replace the configuration.
  const std::shared_ptr<const SaleConfig> config = _config;
  for (const auto& [name, info] : config->BundleSales) {
    // Each branch below changes the record before it fires an event and leaves it alone
    // afterwards, since a listener may add records. Keep that order when adding a branch.
    State_Sale_Bundle& state = BundleState(name);
    if (!state.Started && !state.Finished) {
      if (now >= info.EndTime()) {
        // Its window ended while the game was closed: it was never seen.
        state.Finished = true;
        EventManager::Fire(SaleBundle_StateChanged{name});
      } else if (info.Start <= now) {
        // Timed from the window's start, so it ends at the same moment for everyone: a three-day
        // window first seen after two days leaves one day.
        state.Timer = OffTimer(info.Start, info.Duration);
        state.Started = true;
        EventManager::Fire(SaleBundle_StateChanged{name});
      }
      // A bundle started in this pass gets its first tick in the next one.
      continue;
    }
    // Finished is final for a name: a later window under the same name does not start again while
    // the saved record exists.
    if (state.Finished) continue;
    if (state.Timer.CheckAndRewind() == 0) {
      EventManager::Fire(SaleBundle_TimerChanged{name, state.Timer.NextTickDelta()});
    } else {
      state.Finished = true;
      EventManager::Fire(SaleBundle_StateChanged{name});
    }
  }
}

void Controller_Sale::OnPurchaseSuccess(const Purchase_Success& e) {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* purchase = purchases ? purchases->GetPurchaseByProductId(e.ProductId, true) : nullptr;
  if (!purchase || !_config) return;
  // Each is judged after those before it were counted: a bundle that blocks on one just bought is not counted too.
  // The names are taken first, since a listener may add states.
  std::vector<std::string> names;
  for (const auto& [name, state] : _bundles) names.push_back(name);
  for (const std::string& name : names) {
    const auto* info = _config->BundleSales.Find(name);
    if (!info || info->Purchase != purchase->Name || !IsAvailableBundleSale(name)) continue;
    // With a limit of 1, the count goes from 0 to 1 and the bundle is unavailable from here on,
    // also to the listeners of the event below.
    ++BundleState(name).BuyCount;
    EventManager::Fire(SaleBundle_StateChanged{name});
  }
}
