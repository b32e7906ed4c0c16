/*
 * Decides whether a shop entry may be bought, takes its price, hands out what it holds and keeps
 * the player's purchase group. TryPurchase sends in-app rows to the store and settles the others
 * itself. Both a store delivery, through PruchasedMsgProduct, and a local purchase end in
 * PurchasedMsg, whose PurchasedMsg_Base charges, grants and then counts. That order matters,
 * because rising prices are worked out from the purchase count. The counts live in the profile's
 * shop record, while the group is held in memory with a copy in the profile.
 */
#include "lobby/shop/shop_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "analytics/analytics_controller.h"
#include "analytics/events/account_reports.h"
#include "analytics/events/advert_reports.h"
#include "analytics/events/pass_reports.h"
#include "analytics/events/shop_reports.h"
#include "backend/channel/network_controller.h"
#include "backend/channel/packets.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_server_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/economy/controller_purchases.h"
#include "economy/adverts/ads_controller.h"
#include "economy/game_data.h"
#include "economy/invalidate.h"
#include "economy/reward_history_local.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/gem_question.h"
#include "lobby/economy/reward_controller.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/vip/piggy_bank_controller.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/billing/product.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/shop/views/buy_energy_popup.h"
#include "lobby/shop/views/shop_popup.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/app_random.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"

using namespace AnalyticsController;

namespace {

const LobbyController<ShopController> Bound{LobbySlot::ShopController};

constexpr int PayerGroup = 8;
constexpr int MysteryIslandQuest = 22000;
constexpr int NonPayerGroup = 7;

/// The purchase group lives for the process, beside the copy in the profile.
struct GroupState {
  // Empty until a login or the first read gives a group. Zero is not empty, yet
  // GetCurrentMaxPurchasedPriceDaily looks past it to the stored group.
  std::optional<int> group;
  // Stays at the older group when StartGroupChanged moves the current one, until SyncBeforeData
  // brings it level.
  int before = 0;
};

GroupState& Group() { return Global<GroupState>(); }

// Zero stands for both no profile and nothing stored, so the caller tests for a value above zero.
int StoredGroup() {
  const auto& user = UserData::Instance();
  return user ? user->PurchaseGroupDataLocal->maxPurchasedPriceDaily : 0;
}

// Without a profile the group stays in memory only.
void StoreGroup(int group) {
  if (const auto& user = UserData::Instance()) user->PurchaseGroupDataLocal->SetCurrentMaxPurchasedPriceDaily(group);
}

// The row is taken by value so that the pointer given to billing stays valid in this coroutine
// until the purchase has finished.
Task<bool> StorePurchase(BaseShopData row) {
  const auto billing = BillingController::Instance();
  if (!billing) co_return false;
  co_return co_await billing->AsyncPurchase(row.InAppKey, &row);
}

/// The table's changes of group: (group, step, purchase) to the next group.
std::optional<int> NextGroup(int group, int step, bool fromPurchase) {
  // A purchase moves groups 1, 2, 6 and 7 only. Any other group gives none, which GetNextGroup
  // turns into the unchanged group.
  if (fromPurchase) {
    if (group == 1 || group == 2) return 7;
    if (group == 7) return 8;
    if (group == 6) {
      if (step == 0) return 5;
      if (step == 1) return 3;
      // In group 6, steps 2 and 3 lead to group 8 and step 4 leads to 7, after step 0 has led to 5
      // and step 1 to 3.
      return step <= 3 ? 8 : 7;
    }
    return std::nullopt;
  }
  // Without a purchase only step 0 moves the group, one link a call: 5 to 4, 4 to 3, then 3 to 8.
  if (step != 0) return std::nullopt;
  if (group == 5) return 4;
  if (group == 4) return 3;
  if (group == 3) return 8;
  return std::nullopt;
}

void PlaySfx(SFX sound) {
  if (const auto player = GameSoundController::Instance()) player->PlaySfx(sound);
}

// The tab decides under which heading spent jewels are reported. PeriodicalPass is tested before
// the season pass tabs, so it keeps its own heading.
JewelSpent JewelSpendOf(std::string_view tab) {
  if (tab == DataShop::Energy) return JewelSpent::Energy;
  if (tab == DataShop::PeriodicalPass) return JewelSpent::PeriodicalPass;
  if (DataShop::IsSeasonPassTab(tab)) return JewelSpent::SeasonPass;
  return JewelSpent::Shop;
}

CoinSpent CoinSpendOf(std::string_view tab) {
  if (tab == DataShop::FlashSale) return CoinSpent::Flash_Sale;
  if (tab == DataShop::Boxes) return CoinSpent::Boxes;
  return CoinSpent::ETC;
}

}  // namespace

// The container fills the members first, since the weekly check reads the shop record through
// _user. The tables are loaded before that check walks them.
ShopController::ShopController(Container& container) {
  container.Fill(_user, _fund, _energy, _reward);
  Global<Ref<ShopController>>() = this;
  DataShop::SetAllDatas();
  _initOpen = InitOpen();
  CheckWeeklyItems();
  // The constructor has already run the check once, so this covers the day changes while the
  // controller lives.
  TimeUtil::IntervalDay().Subscribe(this, [this] { CheckWeeklyItems(); });
}

Ref<ShopController> ShopController::Instance() { return Global<Ref<ShopController>>(); }

// Precondition: _user is filled and its profile has a shop record, as neither is tested here.
ShopLocal& ShopController::Shop() const { return *_user->Shop; }

// The answer of CheckWeeklyPurchase is not used here. IsPurchasable takes the same call's answer
// as leave to buy.
void ShopController::CheckWeeklyItems() {
  for (const BaseShopData& row : DataShop::GetAllDatas()) {
    if (row.Has(SaleType::WeeklyPurchase)) Shop().CheckWeeklyPurchase(row.Key);
  }
}

// The tests run from the strictest down: pass, purchase cap, limited offer, weekly offer. A row
// marked both limited and weekly is judged by the limited rule alone, because that test returns
// first.
bool ShopController::IsPurchasable(const BaseShopData& row) const {
  // A golden track bought after its pass would unlock nothing.
  if (row.Has(SaleType::PeriodicalEventPass)) {
    const auto periodical = PeriodicalEventController::Instance();
    // With no periodical event controller the pass cannot be checked, so it is refused.
    if (!periodical || !periodical->IsVipPurchasable(row.Key)) return false;
  }
  // A PurchaseCount below 1 means no cap. With a cap of 3 and 3 bought, none are left and the row
  // is refused.
  if (row.PurchaseCount >= 1 && GetPurchasableCount(row.Key) <= 0) return false;
  // True from CheckLimitedPurchase means that the limit holds the purchase back, hence the
  // negation. The weekly call answers the other way round.
  if (row.Has(SaleType::LimitedPurchase)) return !Shop().CheckLimitedPurchase(row.Key, row.LimitedInfo_Cooltime);
  if (row.Has(SaleType::WeeklyPurchase)) return Shop().CheckWeeklyPurchase(row.Key);
  return true;
}

// Leaves out the pass and weekly rules of IsPurchasable and asks the out-of-stock form of the
// limited check, so the two can differ for the same row.
bool ShopController::IsPurchasableOutOfStock(const BaseShopData& row) const {
  if (row.PurchaseCount >= 1 && GetPurchasableCount(row.Key) <= 0) return false;
  if (!row.Has(SaleType::LimitedPurchase)) return true;
  return !Shop().CheckLimitedPurchaseOutOfStock(row.Key, row.LimitedInfo_Cooltime);
}

// How many more may be bought. An uncapped entry gives 1, meaning that it can be bought and not
// that one is left. With a cap of 5, 2 bought gives 3, and 6 bought gives 0 instead of -1. An
// unknown key throws.
int ShopController::GetPurchasableCount(std::string_view key) const {
  const auto row = DataShop::GetData(key);
  if (!row) throw KeyNotFoundException("No shop entry " + std::string(key));
  if (row->PurchaseCount < 1) return 1;
  return std::max(row->PurchaseCount - Shop().GetPurchaseCount(row->Key), 0);
}

int ShopController::GetPurchaseCount(std::string_view key) const { return Shop().GetPurchaseCount(std::string(key)); }

// The rules for raising and capping the price come from the table row, whatever row the caller
// holds. The result depends on the current purchase count, so it must be read before a purchase is
// counted.
float ShopController::GetCost(const BaseShopData& row) const {
  const auto table = DataShop::GetData(row.Key);
  if (!table) throw KeyNotFoundException("No shop entry " + row.Key);
  // A flash-sale slot carries the price that was rolled for it.
  const double base = row.Has(SaleType::FlashSale) ? row.Cost : table->Cost;
  double price = base;
  if (table->Has(SaleType::IncreaseCost)) {
    const int bought = Shop().GetPurchaseCount(row.Key);
    // A step of at least 1 raises the price evenly: base 10, step 5 and 3 bought give 25.
    // Otherwise the multiple is applied once per purchase: base 10, multiple 1.5 and 2 bought give
    // 22.5, cut to 22.
    price = table->Cost_IncreasedValue >= 1
                ? base + static_cast<double>(bought) * table->Cost_IncreasedValue
                : std::trunc(base * std::pow(static_cast<double>(table->Cost_IncreasedMultiple), bought));
  }
  // A maximum of 0 means no cap. The cap also holds for prices that do not rise.
  if (table->Cost_MaxValue != 0) price = std::min(price, static_cast<double>(table->Cost_MaxValue));
  // A negative price becomes 0 and any fraction is dropped, so callers can turn the result into a
  // whole number without changing an ordinary price.
  return static_cast<float>(std::trunc(std::max(price, 0.0)));
}

// A currency without a case here reads as 0, as if the player had none.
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

// Spends first and announces after, so that listeners who read the balance find the new amount.
// Currencies without a case are neither spent nor announced.
void ShopController::ConsumeCurrency(Currencies type, int cost) {
  using Target = Invalidate::TargetType;
  switch (type) {
    case Currencies::Coin: _fund->UseGold(cost, CoinSpent::ETC); return Invalidate::Publish(Target::Currency);
    case Currencies::Diamond: _fund->UseJewel(cost, JewelSpent::Etc); return Invalidate::Publish(Target::Jewel);
    case Currencies::EventCoin: _fund->UseEventCoin(cost); return Invalidate::Publish(Target::EventCoin);
    case Currencies::Energy:
      _energy->UseEnergy(cost, EnergySpent::Etc);
      Invalidate::Publish(Target::Energy);
      // Logged only when what is left is not enough and a board controller exists, since the
      // report names the open board.
      if (!_energy->EnoughEnergy() && MergeBoardController::Instance())
        LogEvent_ZERO_ENERGE(MergeBoardController::OpenBoard(), ItemType::None);
      return;
    default: return;
  }
}

// Opens the shop at the tab, or moves an already open shop to it instead of showing a second one.
void ShopController::ShowShop(std::string_view tab) {
  if (!UIViewController::CheckView(ViewDB::Shop)) {
    UIViewController::ShowView(ViewDB::Shop, tab);
  } else if (const auto popup = UIViewController::CheckView<ShopPopup>(ViewDB::Shop)) {
    popup->JumpToData(tab, 0.5f);
  }
}

// Looks in memory, then in the profile, and last falls back on whether the player has paid: 8 for
// a payer, 7 for anyone else or without a profile. The fallback is stored, so later calls give the
// same group even if the paying flag changes.
int ShopController::GetCurrentMaxPurchasedPriceDaily() {
  GroupState& state = Group();
  if (state.group && *state.group != 0) return *state.group;
  // After a restart the stored group is the current one, so that the changes below still apply to it.
  if (const int stored = StoredGroup(); stored > 0) {
    state.group = stored;
    state.before = stored;
    return stored;
  }
  const auto& user = UserData::Instance();
  const int group = user && user->Shop->IsPayUser ? PayerGroup : NonPayerGroup;
  // Must be set before SetCurrentMaxPurchasedPriceDaily, which returns at once while no group is
  // held and would then store nothing.
  state.group = group;
  state.before = group;
  SetCurrentMaxPurchasedPriceDaily(group);
  return group;
}

void ShopController::SetCurrentMaxPurchasedPriceDaily(int group) {
  // This setter can change a known group but not give the first one. SetGroup and the first read
  // do that.
  if (!Group().group) return;
  Group().group = group;
  if (UserData::Instance()) StoreGroup(group);
}

// Takes the group from the login reply. It works while none is held yet, and the current and
// earlier group start out equal.
void ShopController::SetGroup(const LoginResponse::Group& info) {
  Group().group = info.MaxPurchasedPriceDaily;
  if (const auto& user = UserData::Instance()) user->PurchaseGroupDataLocal->Convert(info.MaxPurchasedPriceDaily);
  Group().before = info.MaxPurchasedPriceDaily;
}

// A held group of 0 counts as present here.
bool ShopController::IsNullGroup() { return !Group().group; }

void ShopController::SyncBeforeData() {
  if (Group().group) Group().before = *Group().group;
}

// Only step-progress rows of the LobbySummerPack tab can move the group. It uses the step stored
// at the time of the call, so the answer may differ once the step has advanced. An unknown key
// throws.
int ShopController::GetNextGroup(std::string_view key, bool fromPurchase) const {
  const int group = GetCurrentMaxPurchasedPriceDaily();
  const auto row = DataShop::GetData(key);
  if (!row) throw KeyNotFoundException("No shop entry " + std::string(key));
  if (!row->Has(SaleType::StepProgress) || row->TabID != "LobbySummerPack") return group;
  return NextGroup(group, Shop().GetStepProgress(row->Key), fromPurchase).value_or(group);
}

void ShopController::StartGroupChanged(std::string_view key, bool fromPurchase) {
  const int group = GetCurrentMaxPurchasedPriceDaily();
  const int next = GetNextGroup(key, fromPurchase);
  // An unchanged group is neither stored again nor posted.
  if (next == group) return;
  SetCurrentMaxPurchasedPriceDaily(next);
  // Sent without waiting for the reply. The local group has already changed and is not put back if
  // the post fails.
  if (Group().group) TryPostChangeGroup(next).Forget();
}

Task<bool> ShopController::TryPostChangeGroup(int group) {
  const auto reply = co_await NetWorkController::AsyncPost<ChangeUserGroupResponse>(ChangeUserGroupRequest(group));
  co_return reply.Result();
}

// In-app rows wait for the store and return its answer without calling PurchasedMsg here. For
// other rows the balance or advert check comes first, then the gem question for diamond prices,
// and only then is anything spent. The row is a copy because the method can pause for a long time.
Task<bool> ShopController::TryPurchase(BaseShopData row, std::string buyFrom) {
  if (row.PurchaseType == PurchaseType::InApp) {
    if (!IsPurchasable(row)) co_return false;
    LogEvent_VIEW_SHOP_PREV_PAY(row.Key);
    LogEvent_Recharge(row.Key);
    const bool paid = co_await StorePurchase(row);
    OnSetBoardOfferBuyState(row.Key, paid);
    co_return paid;
  }
  if (!co_await CheckCanPurchaseOrPlayAd(row)) co_return false;
  if (row.PurchaseType == PurchaseType::Diamond && !co_await GemQuestion::Ask(static_cast<int>(GetCost(row))))
    co_return false;
  // Taken before the purchase counts, so that a rising price is reported as it was paid.
  const bool priced = row.PurchaseType == PurchaseType::Coin || row.PurchaseType == PurchaseType::Diamond;
  // Adverts and other rows without a coin or diamond price are reported with a cost of 0.
  const int cost = priced ? static_cast<int>(GetCost(row)) : 0;
  // Only the key is passed on. The row is built anew through GetConvertedData, and the price
  // charged comes from that one.
  PurchasedMsg(row.Key, false);
  LogEvent_StroeBuy({row.Key, row.ItemKey, row.ItemCount, row.PurchaseType}, buyFrom, cost);
  co_return true;
}

// Checks without charging; DeductCost takes the money later. A false answer means not purchasable,
// too little currency or an advert that did not succeed.
Task<bool> ShopController::CheckCanPurchaseOrPlayAd(BaseShopData row) {
  if (!IsPurchasable(row) || row.PurchaseType == PurchaseType::None) co_return false;
  switch (row.PurchaseType) {
    case PurchaseType::Coin:
      // A balance equal to the price is enough.
      if (GetCost(row) > static_cast<float>(_fund->Gold().Value())) {
        FundController::DialogNotEnoughResourceShop("Coins", row.Cost, {row.Key});
        co_return false;
      }
      co_return true;
    case PurchaseType::Diamond:
      if (GetCost(row) > static_cast<float>(_fund->Jewel().Value())) {
        FundController::DialogNotEnoughResourceShop("Diamonds", row.Cost, {row.Key});
        co_return false;
      }
      co_return true;
    case PurchaseType::AD: co_return co_await AdsController::AsyncShowRewardAd(GetRewardAdsTypeFromShopKey(row.Key));
    // Types without a balance or an advert, such as Free, pass once IsPurchasable has agreed.
    default: co_return true;
  }
}

// An unknown key gives false here, where GetPurchasableCount and GetCost throw.
Task<bool> ShopController::CheckCanPurchaseOrPlayAd(std::string key) {
  auto row = DataShop::GetData(key);
  if (!row) co_return false;
  co_return co_await CheckCanPurchaseOrPlayAd(std::move(*row));
}

// For purchases with no shop row: the caller gives type and amount, and none of the limits of
// IsPurchasable apply.
Task<bool> ShopController::CheckCanPurchaseOrPlayAd(PurchaseType type, int amount, Arguments arguments) {
  FundController::Details details;
  for (const std::any& argument : arguments) {
    // Only values held as std::string match. A string literal stored in the list has another type
    // and is passed over.
    if (const auto* text = std::any_cast<std::string>(&argument)) details.push_back(*text);
  }
  switch (type) {
    case PurchaseType::Free: co_return true;
    case PurchaseType::Coin:
      if (_fund->Gold().Value() < amount) {
        FundController::DialogNotEnoughResourceShop("Coins", amount, details);
        co_return false;
      }
      co_return true;
    case PurchaseType::Diamond:
      if (_fund->Jewel().Value() < amount) {
        FundController::DialogNotEnoughResourceShop("Diamonds", amount, details);
        co_return false;
      }
      co_return true;
    case PurchaseType::AD: {
      // The advert type counts only as the first argument; anything else there falls back to etc.
      const auto* advert = arguments.empty() ? nullptr : std::any_cast<RewardAdsType>(&arguments[0]);
      co_return co_await AdsController::AsyncShowRewardAd(advert ? *advert : RewardAdsType::etc);
    }
    // Stricter than the form that takes a row: a type not listed here, InApp among them, is
    // refused.
    default: co_return false;
  }
}

Task<bool> ShopController::CheckCanPurchaseOrPlayAdvert(std::string advertKind) {
  const auto type = ParseEnum<RewardAdsType>(advertKind);
  // A name that matches no advert type still plays one, as etc.
  co_return co_await CheckCanPurchaseOrPlayAd(PurchaseType::AD, 0, {type.value_or(RewardAdsType::etc)});
}

// Handles a product the store has delivered: reports and spending totals first, then PurchasedMsg
// grants the goods. The store has taken the payment, so IsPurchasable is not asked again.
void ShopController::PruchasedMsgProduct(const Product& product) {
  const std::string shopKey = DataShop::InappKeyToKey(product.Id);
  LogEvent_Currency_Purchased(product.ForReport());
  // Read before PurchasedMsg, which moves the group and the step. Asked afterwards, the same call
  // could name the group after next.
  LogEvent_STATE_INFO(GetNextGroup(shopKey, true));
  Shop().SetPayInfo(shopKey);
  // Without an exact product match the spent total and the tab events are skipped, but the
  // delivery below still runs.
  if (const auto* row = DataShop::GetDataByProductId(product.Id)) {
    Shop().AddUSDSpentData(row->InAppUSD);
    if (row->TabID == DataShop::FlashSale) LogDBEvent(AppEventType::buy_flash_sale);
    if (row->TabID == DataShop::Diamonds) LogDBEvent(AppEventType::buy_jewel);
    if (row->TabID == DataShop::Coins) LogDBEvent(AppEventType::buy_coin);
  }
  // Listeners of this message run before the items are granted; those of the message in
  // PurchasedMsg_Base run after.
  MessageBroker::Publish(PurchasedInAppMsg{shopKey});
  PurchasedMsg(shopKey, true);
}

// For products of the cooking side: it records the payment and the amount spent but grants no
// items here. The currency report goes out even when no purchase or profile is found.
void ShopController::PruchasedMsgProduct_Cook(const Product& product) {
  LogEvent_Currency_Purchased(product.ForReport());
  const auto& purchases = Controller_Purchases::Instance();
  const auto* purchase = purchases ? purchases->GetPurchaseByProductId({product.Id}, true) : nullptr;
  const auto& user = UserData::Instance();
  if (!purchase || !user) return;
  user->Shop->SetPayInfo(purchase->Name);
  user->Shop->AddUSDSpentData(purchase->PriceTier);
}

// Completes the purchase, then adds VIP points and brings the open views up to date.
void ShopController::PurchasedMsg(const std::string& shopKey, bool fromInApp) {
  const BaseShopData row = PurchasedMsg_Base(shopKey, std::nullopt);
  if (fromInApp && std::ranges::find(_subscriptionKeys, shopKey) == _subscriptionKeys.end()) {
    // The price is rounded up before it is multiplied: 4.99 counts as 5, so at 10 points each it
    // earns 50. Subscriptions are kept out by the condition above.
    const int points = SubscribeVIPController::GetPointByBuy() * static_cast<int>(std::ceil(row.InAppUSD));
    _fund->AddCurrency(Currencies::VipPoint, points, {VipPointEarnedBy::PurchaseBuy});
  }
  const auto popup = UIViewController::CheckView<ShopPopup>(ViewDB::Shop);
  if (row.Has(SaleType::LimitedRepeat)) {
    const auto table = DataShop::GetData(shopKey);
    ShopItemRepeatCollection& slot = Shop().GetRepeatItems(row.TabID);
    const DateTime now = AppUtils::GetGameTime();
    slot.SetEndTime(now);
    // Buying ends the offer now and starts its pause: with a cooldown of 30, a purchase at 12:00
    // sets 12:30. Without a table row the pause is zero minutes.
    slot.SetCoolTime(now.AddMinutes(table ? table->RepeatInfo_Cooltime : 0));
    // The offer shown during the pause is removed only if it is the one just bought; another offer
    // in that place stays.
    if (table && table->RepeatInfo_OpenOnCooltime && slot.CoolTimeItem && slot.CoolTimeItem->ShopKey == shopKey) {
      slot.CoolTimeItem = nullptr;
    }
  } else if (!row.Has(SaleType::LimitedPurchase)) {
    // Ordinary rows need only their cells refreshed. Energy_0 can also be sold outside the shop,
    // in which case the energy popup is reset instead.
    if (shopKey != "Energy_0" || UIViewController::CheckView(ViewDB::Shop)) {
      if (popup) popup->RefreshActiveCellViews();
    } else if (const auto energy = UIViewController::CheckView<BuyEnergyPopup>(ViewDB::BuyEnergy)) {
      energy->Reset();
    }
    LogEvent_PURCHASED(shopKey);
    return;
  }
  // Repeat and limited rows get here. Buying one can change which offers are listed, so the whole
  // view is reset and not just its cells.
  if (popup) popup->ResetView();
  LogEvent_PURCHASED(shopKey);
}

namespace {

/// The tab of the triple or multiple pack that a row is sold as, or one of whose steps it is. It is recorded here,
/// where every purchase ends, so that one the store delivers from an earlier run still marks the pack as had.
std::optional<std::string> MultiplePackTab(const BaseShopData& row) {
  // The row is the head of a pack itself, so no search is needed.
  if (row.Has(SaleType::TriplePack) || row.Has(SaleType::MultiplePack)) return row.TabID;
  // A step does not name its pack, so the in-app rows are searched for one that lists it. If a
  // head lists A and B, buying B gives the head's tab, not B's own. The first multiple pack found
  // wins.
  for (const auto& record : GameData::All<GameData::Shop_InAppData>()) {
    if (std::ranges::find(record.ShopKeyList, row.Key) != record.ShopKeyList.end()) {
      if (const auto head = DataShop::GetData(record.Key); head && head->Has(SaleType::MultiplePack))
        return head->TabID;
    }
  }
  return std::nullopt;
}

}  // namespace

// The common end of all purchases. It does not ask whether the row may be bought; callers must
// have settled that. The returned row is the one that was charged and granted, so that
// PurchasedMsg works with the same data.
BaseShopData ShopController::PurchasedMsg_Base(const std::string& shopKey, std::optional<BaseShopData> given) {
  // A given row is used as it stands. Otherwise the converted one is taken, which carries the item
  // and price rolled for a flash-sale slot.
  BaseShopData row = given ? std::move(*given) : DataShop::GetConvertedData(shopKey);
  // The price and what it buys save as they go, the cooking side's part too; held here, they reach the disk in one
  // write, so no kill keeps the gems spent without the energy or items they paid for.
  Group_Claim claim(GameState::Instance());
  DeductCost(row);
  ProvideItems(row);
  const auto piggyBank = PiggyBankController::Instance();
  // A piggy bank row takes its points from its controller; other rows, or a missing controller,
  // use the number in the row.
  const int points = row.Has(SaleType::PiggyBank) && piggyBank ? piggyBank->GetPoints(shopKey) : row.LobbyEventPoint;
  if (const auto events = LobbyEventController::Instance(); events && points > 0) {
    events->JustAddCurrentEventPoint(points, row.InAppKey);
  }
  // Must follow DeductCost, because a rising price depends on this count. With base 10 and step 5,
  // the first purchase costs 10; counted earlier, it would cost 15.
  Shop().AddPurchaseCount(shopKey);
  if (shopKey == "EnergyBooster_0") {
    _user->EnergyBoosterEndTime = Shop().GetEnergyBoosterExpiredTime();
  } else if (shopKey == "StarterPack_0") {
    _user->InventoryAmountStarterPack = _user->InventoryAmountStarterPack.Value() + 5;
  } else if ((shopKey == "EventProlong_Ads" || shopKey == "EventProlong_0" || shopKey == "EventProlong_1") &&
             !row.ItemCount.empty()) {
    // The first item count is the amount by which the event is prolonged, hence the test for an
    // empty list. The tab's end is then set to the event's new end, so that the two stay equal.
    _user->EventDataLocal->ExpandEndTime(row.ItemCount.front());
    Shop().GetDailyItems(row.TabID).End = _user->EventDataLocal->EndTime.Value();
  } else if (shopKey == "AreaMysteryIsland_0") {
    if (const auto quests = QuestController::Instance()) quests->OpenQuest(MysteryIslandQuest, false).Forget();
  } else if (shopKey == "WinterSeasonPass_0") {
    if (const auto pass = SeasonPassController::Instance()) pass->SetVip();
    // Under the running Christmas, whose record holds the start the report counts from.
    AnalyticsController::LogEvent_SEASON_PASS_PURCHASED(shopKey, LobbyEventController::KeyOf(LobbyEvent::Christmas_0));
  } else if (shopKey == "SpringSeasonPass_0" || shopKey == "EasterSeasonPass_0") {
    const LobbyEvent kind = shopKey == "SpringSeasonPass_0" ? LobbyEvent::Spring_0 : LobbyEvent::Easter_0;
    if (const auto events = LobbyEventController::Instance()) {
      const std::string eventKey = LobbyEventController::KeyOf(kind);
      events->SetPassVip(eventKey);
      AnalyticsController::LogEvent_SEASON_PASS_PURCHASED(shopKey, eventKey);
    }
  } else if (row.TabID == "GuildPack") {
    ChatController::SendBuyPackage(shopKey);
  }
  if (row.Has(SaleType::StepProgress)) {
    // The group must change before the step advances. In group 6, a purchase at step 0 leads to 5;
    // with the step already at 1 it would lead to 3.
    StartGroupChanged(shopKey, true);
    Shop().AddStepProgress(shopKey);
  }
  if (const auto tab = MultiplePackTab(row)) Shop().AddReceivedMultipleItems(*tab);
  if (const auto periodical = PeriodicalEventController::Instance()) periodical->CheckVipPurchase(shopKey);
  // Closed before the cloud save is requested and the message is published, so both come after the
  // grouped changes are finished.
  claim.Close();
  if (const auto cloud = UserProfileSaveServerController::Instance()) cloud->RequestAsync();
  // The leading colons pick the message type, since inside this class the plain name means the
  // method.
  MessageBroker::Publish(::PurchasedMsg{shopKey});
  return row;
}

// Uses the plain table row and skips the VIP points and view updates of PurchasedMsg. The restore
// calls it for bought products. DeductCost still runs, so a coin or diamond row would be charged.
void ShopController::PurchasedMsg_Force(std::string_view shopKey) {
  const std::string key(shopKey);
  auto row = DataShop::GetData(key);
  if (!row) throw KeyNotFoundException("No shop entry " + key);
  PurchasedMsg_Base(key, std::move(*row));
}

// Must run before the purchase is counted, as GetCost is worked out again here. In-app rows fall
// to the default and take nothing, since the store handles their payment.
void ShopController::DeductCost(const BaseShopData& row) {
  switch (row.PurchaseType) {
    case PurchaseType::Diamond:
      _fund->UseJewel(static_cast<int>(GetCost(row)), JewelSpendOf(row.TabID), {row.Key});
      return;
    case PurchaseType::Coin: _fund->UseGold(static_cast<int>(GetCost(row)), CoinSpendOf(row.TabID)); return;
    // An advert costs no currency, so only the finished view is reported, with the first item and
    // its count when the row has items.
    case PurchaseType::AD:
      if (!row.ItemKey.empty()) {
        LogEvent_REWARD_AD_WATCHING_COMPLETED(GetRewardAdsTypeFromShopKey(row.Key), row.ItemKey.front(),
                                              row.ItemCount.empty() ? 0 : row.ItemCount.front());
      } else if (row.Key == DataShop::EventProlong_Ads) {
        LogEvent_REWARD_AD_WATCHING_COMPLETED(GetRewardAdsTypeFromShopKey(row.Key));
      }
      return;
    default: return;
  }
}

// Charges a given amount without a shop row. For diamonds the first argument may name the spending
// kind and the next three may add details. Coins ignore the arguments.
void ShopController::DeductCost(PurchaseType type, int cost, const Arguments& arguments) {
  if (type == PurchaseType::Diamond) {
    const auto* kind = arguments.empty() ? nullptr : std::any_cast<JewelSpent>(&arguments[0]);
    FundController::Details details;
    for (size_t i = 1; i < arguments.size() && i <= 3; ++i) {
      if (const auto* text = std::any_cast<std::string>(&arguments[i])) details.push_back(*text);
    }
    _fund->UseJewel(cost, kind ? *kind : JewelSpent::Etc, details);
  } else if (type == PurchaseType::Coin) {
    _fund->UseGold(cost, CoinSpent::ETC);
  }
}

void ShopController::OnSetBoardOfferBuyState(std::string_view shopKey, bool succeeded) {
  // Searching for part of the key matches both BoardExpand_0 and EventBoardExpand_0.
  if (!succeeded || shopKey.find("BoardExpand_0") == std::string_view::npos) return;
  if (const auto board = MergeBoardController::Instance()) board->IsShowBuyBoardAnim = true;
  const auto popup = UIViewController::GetView<ShopPopup>(ViewDB::Shop, false);
  if (popup && popup->CanHide()) popup->Hide();
}

void ShopController::SetAnalyticsInfo(const BaseShopData& row) {
  if (row.PurchaseType != PurchaseType::InApp) return;
  // Plain coin and diamond packs are left out of the activity data, wherever these words stand in
  // the key.
  if (row.Key.find("Coins_") != std::string::npos || row.Key.find("Diamonds_") != std::string::npos) return;
  const DateTime now = Clock::UtcNow();
  const bool listed = DataShop::GetData(row.Key).has_value();
  // A listed row runs from now to its end time in the shop record. An unlisted one has no known
  // start, so it gets the smallest date and ends now.
  LocalEventController::Instance()->TryAddActivityData(row.Key, listed ? now : DateTime::MinValue(),
                                                       listed ? Shop().GetEndTime(row.Key) : now, ToText(row.InAppUSD));
}

// Grants everything in the row, or a single drawn entry when the row has chances. With weights 70
// and 30, index 1 grants only the second item.
void ShopController::ProvideItems(const BaseShopData& row) {
  std::vector<std::string> keys = row.ItemKey;
  std::vector<int> counts = row.ItemCount;
  if (!row.ItemRandomChance.empty()) {
    const int index = AppUtils::RandomWeightedList(row.ItemRandomChance);
    const auto at = static_cast<size_t>(index);
    // The lists can differ in length, so an index outside either of them grants nothing.
    if (index < 0 || at >= row.ItemKey.size() || at >= row.ItemCount.size()) return;
    // The second list gives the upper end of each count only when it is as long as the first.
    // Otherwise the fixed count is used.
    const bool ranged = row.ItemCount.size() == row.ItemCountRandom.size();
    keys = {row.ItemKey[at]};
    counts = {ranged ? AppUtils::RandomRange(row.ItemCount[at], row.ItemCountRandom[at]) : row.ItemCount[at]};
  }
  if (keys.empty()) return;
  UIEventHandleManage::IssueReward(keys, counts, "Shop_" + row.Key);
  // One history entry for each key, whatever its count.
  for (const std::string& key : keys) _user->RewardHistory->AddShopItemQueueHistory(key, row.Key);
}

// Grants one kind of item from the row and returns its key and count, or an empty pair if nothing
// in it qualifies. It neither charges nor counts a purchase.
std::pair<std::string, int> ShopController::JustProvideAdItems(const BaseShopData& row) {
  std::vector<std::string> candidates;
  const auto lives = Controller_Lives::Instance();
  for (const std::string& key : row.ItemKey) {
    // A life is offered only when one is missing. This also ensures that the lives controller
    // exists when CookEnergy is picked, which the branch below relies on.
    const bool livesMissing = key == "CookEnergy" && lives && lives->Lives() < Controller_Lives::MaxLives();
    if (key == "Coin" || key == "Energy" || key == "CookCityGold" || livesMissing) candidates.push_back(key);
  }
  if (candidates.empty()) return {};
  const std::string pick = AppUtils::RandomItem(candidates);
  std::pair<std::string, int> granted;
  for (size_t i = 0; i < row.ItemKey.size() && i < row.ItemCount.size(); ++i) {
    // The whole row is walked, so a key that stands in it twice is granted twice, and the returned
    // pair holds the later count.
    if (row.ItemKey[i] != pick) continue;
    const int count = row.ItemCount[i];
    if (pick == "Coin") {
      PlaySfx(SFX::xu_qingqiao_yingbi);
      _fund->AddGold(count,
                     row.Key == "AdsInteraction_0" ? CoinEarnedBy::LobbyAds : CoinEarnedBy::Purchased_with_Money);
    } else if (pick == "Energy") {
      PlaySfx(SFX::xu_qingqiao_huoli);
      _energy->AddEnergy(count);
      LogDBEvent(AppEventType::buy_energy);
      LogEvent_CHARGE_ENERGY(MergeBoardController::OpenBoard(), row.Key, count);
    } else if (pick == "CookEnergy") {
      PlaySfx(SFX::xu_qingqiao_huoli);
      // Restores one life, whatever the count in the row.
      lives->TryRestoreOneLive();
    } else if (const auto progress = Controller_Progress::Instance(); progress && Controller_Balance::Instance()) {
      Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold(progress->MaxCityName(), count),
                                                 "AdsInteraction_0", false);
    }
    granted = {pick, count};
    _user->RewardHistory->AddShopItemQueueHistory(pick, row.Key);
  }
  return granted;
}
