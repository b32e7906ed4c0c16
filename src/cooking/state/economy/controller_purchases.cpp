/*
 * Carries a cooking purchase from its price request to its saved reward. Product ids of the
 * current configuration enter a queue that Update works through via `_impl`, and the answers come
 * back by callback. A payment arrives as a `Purchase_Success` event: Grant credits it and
 * FinishPurchase records and saves it, while a play points purchase is parked until
 * FinishPlayPointsPurchase pays it out. The history holds only names and counts, so prices and
 * rewards are looked up in the configuration at each use. A configuration must therefore be loaded
 * first, as without one every lookup finds nothing.
 */
#include "cooking/state/economy/controller_purchases.h"

#include <algorithm>
#include <cmath>

#include "base/frame_time.h"
#include "base/math.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/core/game_state.h"
#include "economy/shared_economy.h"

#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "economy/reward_history_local.h"
#include "economy/store_front.h"
#include "events/advert_events.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Purchases);

Controller_Purchases::Controller_Purchases(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _impl(MakeRef<Controller_Fake_Purchases>([this](const std::string& idText) {
        OnProductInformationChanged(idText);
      })) {}

void Controller_Purchases::Init() {
  ReloadCurrentConfig();
  Listen(&Controller_Purchases::OnPurchaseSucceeded);
  Listen(&Controller_Purchases::OnConnectionChange);
  Listen(&Controller_Purchases::OnMapOpen);
  // Comes after the listeners, so that a success fired from inside this call already reaches
  // OnPurchaseSucceeded.
  _impl->Init();
}

void Controller_Purchases::Reset() {
  Controller_State::Reset();
  _impl->Reset();
}

// The configuration is taken first because the list of products to ask for is read from it.
void Controller_Purchases::PostLoad() {
  ReloadCurrentConfig();
  RequestAllProductsInformation();
}

// Emptying both lists makes products already asked for, or still waiting for an answer, go out
// again. Disabled purchases are left out by GetAllProductIds.
void Controller_Purchases::RequestAllProductsInformation() {
  _acquiringQueue.Clear();
  _acquiredProductIds.clear();
  for (const ProductId& id : GetAllProductIds()) AcquireProductInformation(id);
}

int Controller_Purchases::TryRequestNewProductsInformation() {
  int asked = 0;
  for (const ProductId& id : GetAllProductIds()) {
    // An id counts as known once it was asked for, whether or not an answer has come, so a slow
    // answer does not cause a second request.
    if (std::ranges::find(_acquiredProductIds, id) != _acquiredProductIds.end()) continue;
    AcquireProductInformation(id);
    ++asked;
  }
  return asked;
}

void Controller_Purchases::OnConnectionChange(const Connection_Change& e) {
  if (!e.IsConnected) return;
  // Prices may have changed while the store was out of reach.
  RequestAllProductsInformation();
  _impl->OnConnected();
}

void Controller_Purchases::OnMapOpen(const Map_Open&) {
  // Game time: a game left paused or asleep asks no more often than one that is played.
  const float now = FrameTime::Time();
  // With the 180 second limit, a map opened at 200 s after a refresh at 0 asks for everything and
  // stamps 200. One opened at 300 s then asks only for new products, and the next full refresh
  // needs a time past 380 s.
  if (now - _lastPurchasesUpdateTime > PurchasesRefreshTimeout) {
    _lastPurchasesUpdateTime = now;
    RequestAllProductsInformation();
  } else {
    TryRequestNewProductsInformation();
  }
}

void Controller_Purchases::OnProductInformationChanged(const std::string& idText) {
  const ProductId id = GetProductIdByName(idText);
  // An id text that matches no enabled purchase gives an empty id: the queue is left alone, yet
  // the event below still fires with that empty id.
  if (id.IsValid()) _acquiringQueue.Remove(id);
  EventManager::Fire(Purchase_InfoChange{id});
}

bool Controller_Purchases::HasInvalidDonePurchases() const {
  for (const auto& [name, count] : _purchases) {
    if (!GetPurchaseByName(name, true)) return true;
  }
  return false;
}

void Controller_Purchases::Load(XmlNode node) {
  _lastSpoonsPackPurchase = node.GetAttrValue("last_spoons_pack_purchase", "");
  _lastBundlePackPurchase = node.GetAttrValue("last_bundle_pack_purchase", "");
  // A paid reward whose window had not yet closed waits for it again.
  const auto* pending = GetPurchaseByName(node.GetAttrValue("pending_play_points_reward", ""), false);
  // The reward is rebuilt from its saved name by a lookup that accepts disabled purchases, so one
  // switched off since the payment is still owed. A name the configuration does not hold leaves
  // nothing pending.
  _pendingPlayPointsReward = pending ? std::optional(*pending) : std::nullopt;
  _purchases.Clear();
  for (XmlNode purchase : node.Children("purchase")) {
    const std::string name = purchase.GetAttrValue("name", "");
    // An entry without a count stands for one purchase, and if a name occurs twice the later entry
    // replaces the earlier count.
    if (!name.empty()) _purchases[name] = purchase.GetAttrValue("count", 1);
  }
}

void Controller_Purchases::Save(XmlNode node) {
  node.AddAttrValue("last_spoons_pack_purchase", _lastSpoonsPackPurchase);
  node.AddAttrValue("last_bundle_pack_purchase", _lastBundlePackPurchase);
  // Written only while a reward waits; Load reads a missing attribute as an empty name.
  if (_pendingPlayPointsReward) node.AddAttrValue("pending_play_points_reward", _pendingPlayPointsReward->Name);
  for (const auto& [name, count] : _purchases) {
    XmlNode purchase = node.AddChild("purchase");
    purchase.AddAttrValue("name", name);
    purchase.AddAttrValue("count", count);
  }
}

void Controller_Purchases::AcquireProductInformation(const ProductId& id) {
  if (!id.IsValid()) return;
  if (std::ranges::find(_acquiredProductIds, id) == _acquiredProductIds.end()) _acquiredProductIds.push_back(id);
  // False marks the id as still to be sent, so asking again for a product whose request is already
  // out sends it once more.
  _acquiringQueue[id] = false;
}

// Sends at most one request per call: three queued products need three updates. A sent entry stays
// in the queue, marked true, until OnProductInformationChanged removes it, so the queue is empty
// only when the answers are in, not when the requests are out.
void Controller_Purchases::Update() {
  for (auto& [id, requested] : _acquiringQueue) {
    if (requested) continue;
    requested = true;
    // The slot may answer at once and so change the queue: nothing of it is touched after this.
    const ProductId asked = id;
    _impl->AcquireProductInformation(asked);
    break;
  }
  _impl->Update();
}

int Controller_Purchases::PurchaseAmount(std::string_view name) const {
  const int* amount = _purchases.Find(std::string(name));
  return amount ? *amount : 0;
}

int Controller_Purchases::TotalPurchases() const {
  int total = 0;
  for (const auto& [name, count] : _purchases) total += count;
  return total;
}

float Controller_Purchases::TotalSpent() const {
  float total = 0;
  for (const auto& [name, count] : _purchases) {
    // Uses the price tier of the current configuration, not the one at the time of purchase, and
    // counts disabled purchases too. Tier 5 bought twice and tier 10 bought once give 20.
    if (const auto* purchase = GetPurchaseByName(name, false)) total += purchase->PriceTier * static_cast<float>(count);
  }
  return total;
}

// The count decides first: 3 times at 1 beats 2 times at 5. On equal counts 2 times at 10 beats 2
// times at 5, while nearly equal prices keep the earlier favourite, so float noise cannot swap it.
bool Controller_Purchases::IsNewPurchaseMoreFavorite(int amount, float price, int newAmount, float newPrice) {
  if (newAmount != amount) return newAmount > amount;
  return newPrice > price && !Math::Approximately(newPrice, price);
}

std::string Controller_Purchases::GetFavoritePurchase() const {
  const PurchasesConfig::PurchaseInfo* best = nullptr;
  int bestCount = 0;
  for (const auto& [name, count] : _purchases) {
    const auto* purchase = GetPurchaseByName(name, false);
    if (!purchase) continue;
    if (!best || IsNewPurchaseMoreFavorite(bestCount, best->PriceTier, count, purchase->PriceTier)) {
      best = purchase;
      bestCount = count;
    }
  }
  return best ? best->Name : std::string();
}

int Controller_Purchases::GetPurchaseCountByProductId(const ProductId& id) const {
  const auto* purchase = GetPurchaseByProductId(id, true);
  return purchase ? purchase->Count() : 0;
}

const PurchasesConfig::RealPurchaseOfferInfo* Controller_Purchases::RealOfferInfo() const {
  const auto config = Config();
  // The pointer stays good after the local `config` is gone, because `_served` still holds that
  // configuration.
  return config && config->RealOfferInfo ? &*config->RealOfferInfo : nullptr;
}

// The event runs its receivers first, then `record` adds the payment, and only then are the saves
// made, so that both are included in them.
bool Controller_Purchases::DeliverStorePurchase(const ProductId& id, FunctionRef<void()> record, bool isStateOnly) {
  UserProfileSaveController::OneWrite write;
  EventManager::Fire(Purchase_Success{id, isStateOnly});
  record();
  // Whatever the event's other receivers granted is in the cooking save too.
  const auto& state = GameState::Instance();
  // Without a game state there is no cooking save to write, which counts as success.
  const bool isCookingSaved = !state || state->SaveGrant();
  const auto& user = UserData::Instance();
  // Commit stands left of the `&&`, so the profile's write is tried even when the cooking save
  // failed; the result is false all the same.
  return (!user || write.Commit(*user)) && isCookingSaved;
}

void Controller_Purchases::OnPurchaseSucceeded(const Purchase_Success& e) {
  // The spoons, the boosters, the history and the save's stamps go to the device together.
  UserProfileSaveController::OneWrite write;
  Grant(e.ProductId, e.IsStateOnly);
  if (const auto& user = UserData::Instance()) write.Commit(*user);
}

void Controller_Purchases::GrantVipPoints(const PurchasesConfig::PurchaseInfo& purchase) {
  // The price tier is rounded up before it is multiplied: a tier of 4.99 counts as 5, so a rate of
  // 10 would give 50 points.
  const int vipPoints = SharedEconomy::VipPointByBuy() * static_cast<int>(std::ceil(purchase.PriceTier));
  if (SharedEconomy::HasFund()) {
    SharedEconomy::AddVipPoint(vipPoints, AnalyticsController::VipPointEarnedBy::PurchaseBuy);
  } else if (const auto& user = UserData::Instance()) {
    // On a town's map or in a kitchen no lobby can show them, but they are the purchase's all the same.
    user->VipPoint = user->VipPoint.Value() + vipPoints;
    // The history takes the new total, not the gain: 100 points plus 50 adds an entry of 150.
    user->RewardHistory->AddVipPointHistory(user->VipPoint.Value());
  }
}

// Credits the purchase in order: VIP points, spoons, statistics, boosters, then FinishPurchase. A
// play points purchase leaves after the VIP points, and an id without an enabled purchase is
// logged and grants nothing.
void Controller_Purchases::Grant(const ProductId& id, bool isStateOnly) {
  const auto* purchase = GetPurchaseByProductId(id, true);
  if (!purchase) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Purchase, "Controller_Purchases. Info for purchase '{0}' is null", id);
    return;
  }
  // Both figures describe the latest purchase, not a running sum. The actual one is set in
  // FinishPurchase, so it stays 0 for a purchase that is parked for its reward window.
  _actualSpent = 0;
  _expectedSpent = purchase->PriceTier;
  // Delivered again for the state's part alone, the spoons and the VIP points are in the profile already.
  if (!isStateOnly) GrantVipPoints(*purchase);
  if (purchase->IsForPlayPoints) {
    _pendingPlayPointsReward = *purchase;
    // Saved at once so that Load can find the owed reward after a restart.
    if (Owner) Owner->SaveGrant();
    // The offer wall's own window opens from the spoons window; the map's window queue takes any other.
    if (const auto& ads = Controller_Advertisement::Instance(); ads && ads->TakeOfferwallReward())
      EventManager::Fire(Tapjoy_RewardReceived{});
    // Leaves before the spoons, the boosters and FinishPurchase, which would otherwise be paid
    // here and again by FinishPlayPointsPurchase.
    return;
  }
  if (!isStateOnly) {
    // Only products whose short id starts with "spoons" have their count passed through
    // VipShopDiamond; bundles and others give the plain count.
    const int spoons = purchase->ShortProductId.starts_with("spoons") ? SharedEconomy::VipShopDiamond(purchase->Count())
                                                                      : purchase->Count();
    Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(spoons), "Buy_" + purchase->ShortProductId, true);
  }
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->PurchaseReal(id);
  // Outside the `isStateOnly` check, because boosters and lives belong to the cooking save and are
  // still owed when only that part is delivered again.
  CollectPurchaseReward_Boosters(*purchase);
  FinishPurchase(id);
}

void Controller_Purchases::FinishPurchase(const ProductId& id) {
  _impl->FinishPurchase(id);
  const auto* purchase = GetPurchaseByProductId(id, true);
  // The segments count the days since the last purchase from here.
  if (const auto& statistics = Controller_Statistics::Instance(); statistics && purchase) {
    const auto& time = Controller_Time::Instance();
    // Without a time controller the date comes from Clock::Now() instead of the server's time.
    statistics->SetLastPurchaseDate(time ? time->ServerTime() : Clock::Now());
    statistics->SetLastPurchase(id.Id);
  }
  if (purchase && purchase->IsSpoonsPack) _lastSpoonsPackPurchase = purchase->Name;
  if (purchase && purchase->IsBundlePack) _lastBundlePackPurchase = purchase->Name;
  // Kept for this run only: Save does not write the list, and an id without a configured purchase
  // is added too.
  _sessionPurchases.push_back(id.Id);
  if (purchase) {
    _actualSpent = purchase->PriceTier;
    AddPurchase(purchase->Name);
  }
  // Recorded before the save, so that a crash between the two cannot lose the history of a paid purchase.
  if (Owner && Owner->SaveGrant()) {
    // The upload is queued only after SaveGrant reports success, so a failed save is not sent on.
    if (const auto& download = Controller_Download::Instance()) download->EnqueueUpload();
  }
}

bool Controller_Purchases::FinishPlayPointsPurchase() {
  if (!_pendingPlayPointsReward) return false;
  UserProfileSaveController::OneWrite write;
  // The spoons go to the profile and the reward's end to the cooking save, in one write. While that save fails the
  // profile would hold the spoons with the reward still owed in the save, or still to come with the purchase's next
  // delivery, and pay them again.
  if (Owner && !Owner->SaveGrant()) return false;
  // Moved into a local and cleared before anything is credited: the save below then no longer
  // holds the reward as owed, and a second call returns false at the top.
  const PurchasesConfig::PurchaseInfo purchase = std::move(*_pendingPlayPointsReward);
  _pendingPlayPointsReward.reset();
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(purchase.Count()), "PlayPointsReward", true);
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->PurchaseReal(purchase.ProductId);
  CollectPurchaseReward_Boosters(purchase);
  // Tells the slot directly instead of going through this class's FinishPurchase, so the last
  // purchase date, the last pack names and the session list stay unchanged.
  _impl->FinishPurchase(purchase.ProductId);
  AddPurchase(purchase.Name);
  if (Owner && Owner->SaveGrant()) {
    if (const auto& download = Controller_Download::Instance()) download->EnqueueUpload();
  }
  if (const auto& user = UserData::Instance(); user && write.Commit(*user))
    UserProfileSaveServerController::RequestUpload();
  return true;
}

void Controller_Purchases::CollectPurchaseReward_Boosters(const PurchasesConfig::PurchaseInfo& purchase) {
  // The lives that the defs give a purchase's name come with its reward: a purchase without one grants none.
  if (purchase.Reward.IsEmpty()) return;
  // The minutes of the defs and of each "Immortality" entry are summed and granted in one call: 60
  // from the defs and two entries of 30 give 120. That entry is time, not stock, so it is not
  // passed to AddBooster.
  int minutes = Info_Immortality_Purchases::FindPurchaseTime(purchase.Name);
  for (const RewardBoosterInfo& booster : purchase.Reward.Boosters) {
    if (booster.Name == "Immortality") {
      minutes += booster.Value;
    } else {
      Controller_Boosters::Instance()->AddBooster(booster.Name, booster.Value, booster.Endless);
      if (const auto& statistics = Controller_Statistics::Instance())
        statistics->PurchaseBoosts(booster.Name, booster.Value, purchase.Name);
    }
  }
  Controller_Immortality::Instance()->TryAddImmortality(minutes);
}

void Controller_Purchases::ReloadCurrentConfig() {
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  _config = loader ? loader->GetLatest<PurchasesConfig>(Controller_Testing::GetReplacedConfigVariant<PurchasesConfig>())
                   : nullptr;
  if (!_config) {
    Log::TraceError(Tag_Cooking_Log::Purchase, "Loading embedded config fail!");
  } else if (std::ranges::find(_served, _config) == _served.end()) {
    // Find hands out raw pointers into these objects, so dropping one here would leave its callers
    // with dangling pointers. The search above keeps a configuration that is served again from
    // being added twice.
    _served.push_back(_config);
  }
}

std::vector<PurchasesConfig::PurchaseInfo> Controller_Purchases::GetPurchases() const {
  const auto config = Config();
  return config ? config->Purchases : std::vector<PurchasesConfig::PurchaseInfo>();
}

std::vector<ProductId> Controller_Purchases::GetAllProductIds() const {
  std::vector<ProductId> ids;
  for (const auto& purchase : GetPurchases()) {
    if (!purchase.IsDisabled && purchase.ProductId.IsValid()) ids.push_back(purchase.ProductId);
  }
  return ids;
}

// Returns the first match in configuration order. With `enabledOnly` a disabled match is passed
// over and the search goes on: of two entries with one name, the first disabled, it gives the
// second, and without the flag the first.
const PurchasesConfig::PurchaseInfo* Controller_Purchases::Find(
    const std::function<bool(const PurchasesConfig::PurchaseInfo&)>& matches, bool enabledOnly) const {
  const auto config = Config();
  if (!config) return nullptr;
  for (const auto& purchase : config->Purchases) {
    if (matches(purchase) && !(enabledOnly && purchase.IsDisabled)) return &purchase;
  }
  return nullptr;
}

const PurchasesConfig::PurchaseInfo* Controller_Purchases::GetPurchaseByProductId(const ProductId& id,
                                                                                  bool checkIfDisabled) const {
  return Find([&](const auto& purchase) { return purchase.ProductId == id; }, checkIfDisabled);
}

const PurchasesConfig::PurchaseInfo* Controller_Purchases::GetPurchaseByName(std::string_view name,
                                                                             bool skipDisabled) const {
  return Find([&](const auto& purchase) { return purchase.Name == name; }, skipDisabled);
}

ProductId Controller_Purchases::GetProductIdByName(std::string_view idText) const {
  const auto* purchase = Find([&](const auto& purchase) { return purchase.ProductId.Id == idText; }, true);
  return purchase ? purchase->ProductId : ProductId();
}

CookStoreProduct Controller_Purchases::GetProductById(const ProductId& id) const {
  CookStoreProduct product;
  product.PriceText = StoreFront::PriceText(id.Id);
  product.Price = StoreFront::Price(id.Id);
  // The id is filled in only when the store has a price text, which is how callers tell a known
  // product from an unknown one.
  if (!product.PriceText.empty()) product.ProductId = id;
  return product;
}

// The callback acts on a refusal only; a granted purchase is credited through `Purchase_Success`.
// The id is captured by value because the answer may come after this call has returned.
void Controller_Purchases::StartPurchase(const ProductId& id) {
  StoreFront::Purchase(id.Id, Action<bool>(this, [this, id](bool result) {
                         if (!result) OnPurchaseFail(id);
                       }));
}

void Controller_Purchases::FinishDeliverablePurchase(const ProductId& id) {
  // The success handler credits, records and finishes it, as for a store purchase; finishing it again or scheduling
  // its reward for the map as well would grant it twice.
  EventManager::Fire(Purchase_Success{id});
}

void Controller_Purchases::OnPurchaseFail(const ProductId& id) {
  EventManager::Fire(Purchase_Fail{id});
  // A purchase given up a moment ago is what the segments' abandoned cart looks for.
  const auto& statistics = Controller_Statistics::Instance();
  // The event fires for any id, but only an enabled, configured purchase enters the statistics.
  if (statistics && GetPurchaseByProductId(id, true)) statistics->AddLastFailedPurchase(id.Id);
}
