/*
 * Turns the shop, in-app and flash-sale tables into `BaseShopData` records and decides which of
 * them this player sees. The rows come from a shared cache that is filled on demand and dropped
 * when the tables reload. `CheckCondition` judges a single record; `GetAppearedDatas` then picks
 * the current offer of each limited-time tab, drops what is bought or out of its event, and leaves
 * the tabs to `ApplyTabOpenCondition`. For flash sales, one method rolls an item and
 * `GetConvertedData` reads the stored roll back, so a random slot must have its roll stored before
 * it is converted.
 */
#include "lobby/shop/data_shop.h"

#include <algorithm>

#include "base/exception.h"
#include "base/observable.h"
#include "base/random.h"
#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "engine/scene/application.h"
#include "framework/log/debug.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/shop/shop_local.h"

namespace DataShop {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view text) {
  return std::ranges::find(list, text) != list.end();
}

// Without a profile the player counts as level 1, so entries that open later stay hidden.
int PlayerLevel() {
  const auto& user = UserData::Instance();
  return user ? user->Level.Value() : 1;
}

ShopLocal* Shop() {
  const auto& user = UserData::Instance();
  return user ? user->Shop.get() : nullptr;
}

// Empty when no event is on. Callers test for that before comparing, so that no entry is matched
// against an empty key.
std::string RunningEventKey() {
  const auto events = LocalEventController::Instance();
  return events ? events->EventKey() : std::string();
}

/// The three tables' rows in table order, filled on first use. Records are never kept: each caller gets its own.
struct RowCache {
  // Optional, so that a table read and found empty differs from one not read yet and is not read
  // again.
  std::optional<std::vector<const GameData::ShopData*>> shop;
  std::optional<std::vector<const GameData::Shop_InAppData*>> inApp;
  std::optional<std::vector<const GameData::FlashSaleData*>> flashSale;
  // The table generation that the pointers above belong to; `Rows` drops all three lists as soon
  // as it differs.
  int generation = -1;
};

template <class Row>
std::optional<std::vector<const Row*>>& Slot(RowCache& cache) {
  if constexpr (std::is_same_v<Row, GameData::ShopData>) return cache.shop;
  if constexpr (std::is_same_v<Row, GameData::Shop_InAppData>) return cache.inApp;
  if constexpr (std::is_same_v<Row, GameData::FlashSaleData>) return cache.flashSale;
}

// The list belongs to the cache: `CleanUp`, or the first use after a reload, empties it. A
// reference to it, or a row pointer from it, must not be kept across either.
template <class Row>
const std::vector<const Row*>& Rows() {
  RowCache& cache = Global<RowCache>();
  // Tables loaded by a test between two uses leave the lists stale as surely as a download does.
  if (cache.generation != GameData::Generation()) {
    cache = {};
    // Set after the cache is emptied, because emptying puts the generation back to -1. The other
    // way round, every call would find a mismatch and fill the lists again.
    cache.generation = GameData::Generation();
  }
  auto& slot = Slot<Row>(cache);
  if (!slot) {
    slot.emplace();
    for (const Row& row : GameData::All<Row>()) slot->push_back(&row);
  }
  return *slot;
}

template <class Row>
void AddAll(std::vector<BaseShopData>& list) {
  for (const Row* row : Rows<Row>()) list.push_back(BaseShopData::From(*row));
}

template <class Row>
void AddOffered(std::vector<BaseShopData>& list) {
  for (const Row* row : Rows<Row>()) {
    BaseShopData data = BaseShopData::From(*row);
    if (CheckCondition(data)) list.push_back(std::move(data));
  }
}

// Null for a tab that belongs to no local event, which callers take as a tab with no event to wait
// for.
const GameData::LocalEventData* EventOfTab(std::string_view tab) {
  for (const auto& row : GameData::All<GameData::LocalEventData>()) {
    if (row.ShopTabKey == tab) return &row;
  }
  return nullptr;
}

/// A local event's tab opens only while the player's run of that event is on and has reached the tab's level.
bool IsEventTabOpen(const GameData::LocalEventData& row) {
  const auto events = LocalEventController::Instance();
  return events && events->EventKey() == row.Key && events->Level() >= row.OpenedLevel && events->IsProgress();
}

const BootHook DropCachesOnLoad{BootStage::AfterFirstScene, &RuntimeInit};

// All the ids have to be in the list. An entry without quest conditions passes even before there
// is a profile, which is why the empty list is tested first; one with conditions fails then.
bool QuestsHold(const std::vector<int>& ids, bool completed) {
  const auto& user = UserData::Instance();
  if (ids.empty()) return true;
  if (!user) return false;
  const auto& list = completed ? user->Quest->Completed : user->Quest->Opened;
  return std::ranges::all_of(ids, [&](int id) { return list.Contains(id); });
}

bool SeasonPassOnSale(std::string_view tab) {
  // A pass sells once, and only while time is left on it; a build without its feature sells none.
  if (tab == SeasonPass) {
    const auto pass = SeasonPassController::Instance();
    return pass && !pass->IsVip() && pass->GetRemainTime() > TimeSpan::Zero();
  }
  const auto events = LobbyEventController::Instance();
  // `CheckCondition` lets only season-pass tabs in, so a tab that is neither `SeasonPass` nor
  // `SpringPass22` is read as the Easter pass.
  const std::string_view event = tab == SpringPass22 ? "Spring_0" : "Easter_0";
  return events && !events->IsVip(event) && events->GetRemainTime(event) > TimeSpan::Zero();
}

// The pointer leads into `list` and holds only while that list is neither changed nor destroyed.
const BaseShopData* FirstOf(const std::vector<BaseShopData>& list, auto matches) {
  const auto found = std::ranges::find_if(list, matches);
  return found == list.end() ? nullptr : &*found;
}

// Rows of the tab that fit the player's level and, if given, the group. Items already placed in
// other slots are left out at first and allowed only when nothing else is left: of A and B with A
// placed, B remains; with both placed, both come back. The result is empty only when no row fits
// at all.
std::vector<const GameData::FlashSaleData*> Candidates(std::string_view tab, const PlacedItems& placed,
                                                       std::optional<int> group) {
  const int level = PlayerLevel();
  std::vector<const GameData::FlashSaleData*> found;
  for (const bool skipPlaced : {true, false}) {
    for (const GameData::FlashSaleData* row : Rows<GameData::FlashSaleData>()) {
      if (row->TabID != tab) continue;
      // An `AppearMaxLevel` of 0 switches the whole level window off, its lower end included.
      if (row->AppearMaxLevel != 0 && (level < row->AppearStartLevel || level > row->AppearMaxLevel)) continue;
      if (group && row->GroupIndex != *group) continue;
      if (skipPlaced && placed.contains(row->ItemKey)) continue;
      found.push_back(row);
    }
    if (!found.empty()) break;
  }
  return found;
}

// Chooses the currency by weight. An item with both prices sells for coins as long as no placed
// item does: the weights are 5 and 0. Once some placed item sells for coins they are 5 and 5, and
// each currency has half of the range, draws 0 to 4 meaning coins. An item with only one price
// keeps that currency, and one with neither falls to diamonds at its `DiamondCost`.
RolledItem Priced(const GameData::FlashSaleData& row, const PlacedItems& placed) {
  const bool anyCoin = std::ranges::any_of(placed, [](const auto& entry) { return entry.second == Currencies::Coin; });
  const int coinWeight = row.CoinCost > 0 ? 5 : 0;
  const int diamondWeight = row.DiamondCost > 0 && (row.CoinCost <= 0 || anyCoin) ? 5 : 0;
  const int draw = static_cast<int>(Random::NextDouble() * (coinWeight + diamondWeight));
  const bool coin = coinWeight + diamondWeight > 0 && draw < coinWeight;
  return {row.ItemKey, coin ? Currencies::Coin : Currencies::Diamond, coin ? row.CoinCost : row.DiamondCost};
}

/// The first candidate of that index, else the first above it, else the first.
std::optional<BaseShopData> ChooseByIndex(const std::vector<BaseShopData>& available, int index) {
  // With offers of index 1, 2 and 5 in that order, asking for 3 gives 5, and asking for 6 starts
  // over at 1.
  if (available.empty()) return std::nullopt;
  if (const auto* exact = FirstOf(available, [&](const BaseShopData& d) { return d.Index == index; })) return *exact;
  if (const auto* above = FirstOf(available, [&](const BaseShopData& d) { return d.Index > index; })) return *above;
  return available.front();
}

}  // namespace

// `GetAppearedDatas` shows one offer at a time in each of these tabs. `LimitedTimeTabs` spells out
// the same tabs as enum values, so a new tab has to be added to both.
std::vector<std::string> LimitedTimeTabKeys() {
  return {"LimitedTime",        "LimitedTimeSpecial",  "FlowerLimitedTime",
          "CityManLimitedTime", "Winter21LimitedTime", "FortressLimitedTime"};
}

// The limited-time tabs without `LimitedTimeSpecial`. It is a list of its own, so a tab added
// above does not appear here by itself.
std::vector<std::string> LimitedTimeTabKeys_WithRemainTime() {
  return {"LimitedTime", "FlowerLimitedTime", "CityManLimitedTime", "Winter21LimitedTime", "FortressLimitedTime"};
}

std::vector<std::string> FlashSaleTabKeys() { return {"FlashSale", "FlowerSeedFlash", "Winter21Flash"}; }
std::vector<std::string> SeasonPassFlashSaleTabKeys() { return {"Winter21Flash"}; }
std::vector<std::string> SeasonPassTabKeys() { return {"SeasonPass", "SpringPass22", "EasterPass22"}; }
std::vector<ShopTabID> LimitedTimeTabs() {
  return {ShopTabID::LimitedTime,        ShopTabID::LimitedTimeSpecial,  ShopTabID::FlowerLimitedTime,
          ShopTabID::CityManLimitedTime, ShopTabID::Winter21LimitedTime, ShopTabID::FortressLimitedTime};
}
bool IsLimitedTimeTab(std::string_view tab) { return Contains(LimitedTimeTabKeys(), tab); }
bool IsFlashSaleTab(std::string_view tab) { return Contains(FlashSaleTabKeys(), tab); }
bool IsSeasonPassTab(std::string_view tab) { return Contains(SeasonPassTabKeys(), tab); }

// The shop table is asked first, so it wins should both tables hold the key.
std::optional<BaseShopData> GetData(std::string_view key) {
  if (const auto* row = GameData::Find<GameData::ShopData>(key)) return BaseShopData::From(*row);
  if (const auto* row = GameData::Find<GameData::Shop_InAppData>(key)) return BaseShopData::From(*row);
  return std::nullopt;
}

std::vector<BaseShopData> GetAllDatas() {
  std::vector<BaseShopData> list;
  AddAll<GameData::ShopData>(list);
  AddAll<GameData::Shop_InAppData>(list);
  return list;
}

std::vector<BaseShopData> GetAllShopDatas() {
  std::vector<BaseShopData> list;
  AddAll<GameData::ShopData>(list);
  return list;
}

const std::vector<const GameData::Shop_InAppData*>& GetShopInAppDatas() { return Rows<GameData::Shop_InAppData>(); }

// Called for its effect alone: it fills the three lists ahead of their first use.
void SetAllDatas() {
  Rows<GameData::ShopData>();
  Rows<GameData::Shop_InAppData>();
  Rows<GameData::FlashSaleData>();
}

void CleanUp() { Global<RowCache>() = {}; }

// Empties the cache at every load, so that no pointer to a replaced row stays behind until the
// next call of `Rows`.
void RuntimeInit() {
  static_cast<void>(GameData::Loaded().Subscribe([](const auto&) { CleanUp(); }));
}

// Local events come first, by the tab their row names. After them only the two flash-sale tabs
// have a board of their own; every other tab, an unknown one included, sells for the main board.
MergeBoardIdent GetBoardType(std::string_view tab) {
  if (const auto* event = EventOfTab(tab)) return LocalEventController::GetBoardIdent(event->Key);
  if (tab == FlowerSeedFlash) return MergeBoardIdent::FlowerGarden;
  if (tab == Winter21Flash) return MergeBoardIdent::Season;
  return MergeBoardIdent::Main;
}

// Gives the shop tab of the event played on this board, the way back from `GetBoardType` for event
// tabs. Nothing is returned for a board without an event or an event without a row.
std::optional<std::string> GetBoardID(MergeBoardIdent board) {
  const std::string event = LocalEventController::GetEventKey(board);
  if (event.empty()) return std::nullopt;
  const auto* row = GameData::Find<GameData::LocalEventData>(event);
  return row ? std::optional(row->ShopTabKey) : std::nullopt;
}

// A currency other than coins and diamonds says nothing about the purchase type, so the caller's
// own is kept. `GetCurrencies` does the same in the other direction.
PurchaseType GetPurchaseType(PurchaseType fallback, Currencies currency) {
  if (currency == Currencies::Coin) return PurchaseType::Coin;
  if (currency == Currencies::Diamond) return PurchaseType::Diamond;
  return fallback;
}

Currencies GetCurrencies(Currencies fallback, PurchaseType type) {
  if (type == PurchaseType::Coin) return Currencies::Coin;
  if (type == PurchaseType::Diamond) return Currencies::Diamond;
  return fallback;
}

// Several entries can share one of these two store ids, so the one made for the running event is
// preferred, and without it the first match in table order is taken. An unknown or empty id gives
// the text "Error", not an empty string, so callers have to compare with that.
std::string InappKeyToKey(std::string_view productId) {
  const std::vector<BaseShopData> all = GetAllDatas();
  if (productId == "sh_cityman_pack_1" || productId == "sh_cityman_pack_2") {
    const std::string event = RunningEventKey();
    const auto* found = FirstOf(all, [&](const BaseShopData& d) {
      return !d.InAppKey.empty() && d.InAppKey == productId && !event.empty() && Contains(d.LocalEvents, event);
    });
    if (found) return found->Key;
  }
  const auto* found =
      FirstOf(all, [&](const BaseShopData& d) { return !d.InAppKey.empty() && d.InAppKey == productId; });
  return found ? found->Key : "Error";
}

const GameData::Shop_InAppData* GetDataByProductId(std::string_view productId) {
  for (const auto& row : GameData::All<GameData::Shop_InAppData>()) {
    if (row.InAppKey == productId) return &row;
  }
  return nullptr;
}

// Only these keys have a popup of their own, matched exactly. The three offers of one periodical
// pass share a view, so a new season needs three lines here.
std::optional<std::string> GetShopDetailPopup(std::string_view key) {
  static const std::pair<std::string_view, std::string_view> Views[] = {
      {"EnergyBooster_0", "BuyEnergyBooster"},
      {"WinterSeasonPass_0", "SeasonPassPurchase"},
      {"SpringSeasonPass_0", "EventPassPurchase_Spring_0"},
      {"EasterSeasonPass_0", "EventPassPurchase_Easter_0"},
      {"PeriodicalPass_Normal_0", "EventPassPurchase_Botanical_0"},
      {"PeriodicalPass_Inventory_0", "EventPassPurchase_Botanical_0"},
      {"PeriodicalPass_Complete_0", "EventPassPurchase_Botanical_0"},
      {"PeriodicalPass_Normal_1", "EventPassPurchase_Botanical_1"},
      {"PeriodicalPass_Inventory_1", "EventPassPurchase_Botanical_1"},
      {"PeriodicalPass_Complete_1", "EventPassPurchase_Botanical_1"},
  };
  for (const auto& [shopKey, view] : Views) {
    if (shopKey == key) return std::string(view);
  }
  return std::nullopt;
}

// Walks the merge chains backwards from what the open quests need, one step a round. If A merges
// into B, B into C and a quest needs C, the first round finds B, the second A and the third
// nothing, and the result is B, A. A needed item is itself listed only if it merges into another
// one on the way.
std::vector<std::string> GetQuestNeedSubItems() {
  std::vector<std::string> result;
  const auto quests = QuestController::Instance();
  if (!quests) return result;
  try {
    std::vector<std::string> search;
    for (const auto& [type, count] : quests->GetQuestNeedList()) search.push_back(DataItem::GetName(type));
    std::vector<ItemType> taken;
    while (true) {
      std::vector<std::string> found;
      for (const auto& row : GameData::All<GameData::ItemData>()) {
        // An item is taken once only, which also ends the search when merge chains form a ring.
        if (!Contains(search, row.Merge) || std::ranges::find(taken, row.ItemType()) != taken.end()) continue;
        taken.push_back(row.ItemType());
        found.push_back(row.Name);
      }
      if (found.empty()) break;
      result.insert(result.end(), found.begin(), found.end());
      search = std::move(found);
    }
  } catch (const std::exception& error) {
    // The result lives outside the try block, so a failure is logged and the items found up to
    // then are still returned.
    Debug::LogError(error.what());
  }
  return result;
}

// Judges one entry by level, quests, pass and date; all have to agree. Local events and the state
// of limited-time tabs are not looked at here, so callers add those checks.
bool CheckCondition(const BaseShopData& data) {
  const int level = PlayerLevel();
  if (level < data.OpenedLevel) return false;
  const auto& window = data.RepeatInfo_LevelCondition;
  // A window without its highest level is read as open upwards.
  if (!window.empty() && window[0] != 0) {
    // A window of {5, 10} admits levels 5 to 10, and {5} admits 5 and up. A first value of 0 means
    // no window, whatever follows it.
    if (level < window[0] || (window.size() >= 2 && level > window[1])) return false;
  }
  if (!QuestsHold(data.OnlyQuestOpened, false) || !QuestsHold(data.AfterClearQuest, true)) return false;
  if (IsSeasonPassTab(data.TabID) && !SeasonPassOnSale(data.TabID)) return false;
  if (data.TabID == PeriodicalPass) {
    // Of a season's golden offers only the one its pass would sell now is on show.
    const auto periodical = PeriodicalEventController::Instance();
    if (!periodical || !periodical->IsVipPurchasable(data.Key)) return false;
  }
  return data.IsAvailableDate();
}

// Applies the tab and event rules only. Level, quests and dates are still open, so
// `GetConvertedData` puts each record through `CheckCondition` as well.
std::vector<BaseShopData> GetOpenedTabDatas() {
  std::vector<BaseShopData> list = GetAllDatas();
  ApplyTabOpenCondition(list);
  return list;
}

// Builds the list of what is on show now. It does not only read: a limited-time slot whose stored
// offer this player can no longer buy is emptied in the profile on the way.
std::vector<BaseShopData> GetAppearedDatas() {
  std::vector<BaseShopData> shown;
  AddOffered<GameData::ShopData>(shown);
  std::vector<BaseShopData> inApp;
  AddOffered<GameData::Shop_InAppData>(inApp);
  ShopLocal* shop = Shop();

  struct TabState {
    std::string tab;
    ShopItemRepeatCollection* slot = nullptr;
    // The `Index` of the offer on show in this tab; -1 when nothing is offered there.
    int current = -1;
  };
  std::vector<TabState> tabs;
  for (const std::string& tab : LimitedTimeTabKeys()) {
    TabState state{tab};
    if (shop) state.slot = &shop->GetRepeatItems(tab);
    if (state.slot && state.slot->Item) {
      const std::string key = state.slot->Item->ShopKey;
      const auto* current = FirstOf(inApp, [&](const BaseShopData& d) { return d.Key == key; });
      if (current) {
        state.current = current->Index;
      } else {
        // The offer is no longer sold to this player, so the tab starts again from its first.
        state.slot->Item = nullptr;
        state.current = 0;
      }
    } else {
      const auto* first = FirstOf(inApp, [&](const BaseShopData& d) { return d.TabID == tab; });
      state.current = first ? first->Index : -1;
    }
    tabs.push_back(std::move(state));
  }
  const auto stateOf = [&](std::string_view tab) -> const TabState* {
    const auto found = std::ranges::find(tabs, tab, &TabState::tab);
    return found == tabs.end() ? nullptr : &*found;
  };
  // Tabs outside the limited-time list show everything offered. A limited-time tab shows only its
  // current offer, and not even that while its cooldown lasts.
  for (const BaseShopData& data : inApp) {
    const TabState* state = stateOf(data.TabID);
    if (!state) {
      shown.push_back(data);
    } else if (!(state->slot && state->slot->CheckCooltime()) && data.Index == state->current) {
      shown.push_back(data);
    }
  }
  // During a cooldown the offer held in `CoolTimeItem` is shown instead of the current one. It
  // needs a stored current offer too, and is left out when it has the current index.
  for (const BaseShopData& data : inApp) {
    const TabState* state = stateOf(data.TabID);
    if (!state || !state->slot || !state->slot->Item || !state->slot->CoolTimeItem) continue;
    if (state->slot->CheckCooltime() && data.Key == state->slot->CoolTimeItem->ShopKey &&
        data.Index != state->current) {
      shown.push_back(data);
    }
  }

  const auto lobbyEvents = LobbyEventController::Instance();
  const std::vector<std::string> events = lobbyEvents ? lobbyEvents->GetCurrentEvents() : std::vector<std::string>{};
  const auto periodical = PeriodicalEventController::Instance();
  const std::string periodicalKey = periodical ? periodical->GetEventKey() : std::string();
  // The two event lists are read differently: every lobby event an entry names must be running,
  // while for periodical events it is enough that the running one is among those named. An empty
  // list sets no condition in either case.
  std::erase_if(shown, [&](const BaseShopData& data) {
    if (data.Has(SaleType::LimitedPurchase) && shop && shop->CheckLimitedPurchase(data.Key, data.LimitedInfo_Cooltime))
      return true;
    if (std::ranges::any_of(data.LobbyEventKeyList, [&](const std::string& key) { return !Contains(events, key); }))
      return true;
    return !data.PeriodicalEventKeyList.empty() && !Contains(data.PeriodicalEventKeyList, periodicalKey);
  });
  // Comes last because the fate of the general event-sale tab depends on whether an entry of an
  // event's own sale tab is still in the list after the other filters.
  ApplyTabOpenCondition(shown);
  return shown;
}

// Removes the entries of closed event tabs and of events that are not running, then settles the
// general event sale. It changes the list in place and may also change a `TabID`. The tab names
// are collected first, so each event is looked up once and nothing is erased while the list is
// being walked.
void ApplyTabOpenCondition(std::vector<BaseShopData>& datas) {
  std::vector<std::string> tabs;
  for (const BaseShopData& data : datas) {
    if (!Contains(tabs, data.TabID)) tabs.push_back(data.TabID);
  }
  for (const std::string& tab : tabs) {
    const auto* event = EventOfTab(tab);
    if (event && !IsEventTabOpen(*event)) std::erase_if(datas, [&](const BaseShopData& d) { return d.TabID == tab; });
  }
  const std::string event = RunningEventKey();
  std::erase_if(datas, [&](const BaseShopData& data) {
    return !data.LocalEvents.empty() && (event.empty() || !Contains(data.LocalEvents, event));
  });
  // Looks for an event's own sale tab, one whose name contains `EventSale` but is longer. Without
  // it the general sale entries have no tab to join, so they go, together with the special sale.
  const auto* eventSale = FirstOf(datas, [](const BaseShopData& d) {
    return d.TabID != EventSale && d.TabID.find(EventSale) != std::string::npos;
  });
  if (!eventSale) {
    std::erase_if(datas, [](const BaseShopData& d) { return d.TabID == EventSale || d.TabID == EventSpecialSale; });
    return;
  }
  const std::string tab = eventSale->TabID;
  // General sale entries move under the event's own tab, so from here on their `TabID` can differ
  // from the one in the table.
  for (BaseShopData& data : datas) {
    if (data.TabID == EventSale) data.TabID = tab;
  }
}

// Rolls an item for a flash-sale slot, each candidate with an equal share. Nothing is returned
// when no row fits the tab and level. The roll is not stored here; that is left to the caller.
std::optional<RolledItem> GetRandomItemKey(std::string_view tab, const PlacedItems& placed) {
  const auto candidates = Candidates(tab, placed, std::nullopt);
  if (candidates.empty()) return std::nullopt;
  const auto position = static_cast<size_t>(Random::NextDouble() * static_cast<double>(candidates.size()));
  // With three candidates a draw of 0.5 gives position 1. The limit keeps the index inside the
  // list should a draw reach the upper end.
  return Priced(*candidates[std::min(position, candidates.size() - 1)], placed);
}

// Goes through a group in table order instead of by chance: with A, B and C, B follows A, and A
// follows C. It also starts from the first candidate when there is no current item or it is not
// among the candidates. The currency is still drawn by `Priced`.
std::optional<RolledItem> GetNextGroupItemKey(std::string_view tab, std::string_view currentItem, int group,
                                              const PlacedItems& placed) {
  const auto candidates = Candidates(tab, placed, group);
  if (candidates.empty()) return std::nullopt;
  size_t pick = 0;
  if (!currentItem.empty()) {
    const auto found = std::ranges::find(candidates, currentItem, &GameData::FlashSaleData::ItemKey);
    if (found != candidates.end() && found + 1 != candidates.end()) pick = (found - candidates.begin()) + 1;
  }
  return Priced(*candidates[pick], placed);
}

// Resolves an entry to what is actually sold under it now. For a limited-time tab that may be
// another entry than the one asked for, so callers should go on with the returned `Key`. Throws
// for an unknown key and for a random slot without a stored roll.
BaseShopData GetConvertedData(std::string_view key) {
  auto found = GetData(key);
  if (!found) throw KeyNotFoundException("No shop entry " + std::string(key));
  BaseShopData data = std::move(*found);
  ShopLocal* shop = Shop();
  if (data.Has(SaleType::FlashSale)) {
    // An entry with a fixed first item is sold as the table has it; "RandomItem" or an empty list
    // marks a slot that is filled by a roll.
    if (!data.ItemKey.empty() && data.ItemKey[0] != "RandomItem") return data;
    const auto stored = shop ? shop->GetShopItem(GetBoardType(data.TabID), data.Key) : nullptr;
    if (!stored || stored->ItemKey.empty()) {
      throw InvalidOperationException("Nothing was rolled for the slot " + data.Key);
    }
    data.ItemKey = {stored->ItemKey};
    data.PurchaseType = GetPurchaseType(data.PurchaseType, stored->Currencies);
    // The roll fixes the item and the currency, while the price is read from the table as it is
    // now. If the row is gone, the entry's own cost stays.
    if (const auto* row = GameData::Find<GameData::FlashSaleData>(stored->ItemKey)) {
      if (data.PurchaseType == PurchaseType::Diamond) data.Cost = row->DiamondCost;
      if (data.PurchaseType == PurchaseType::Coin) data.Cost = row->CoinCost;
    }
    return data;
  }
  if (IsLimitedTimeTab(data.TabID) && data.Has(SaleType::LimitedRepeat) && shop) {
    ShopItemRepeatCollection& slot = shop->GetRepeatItems(data.TabID);
    std::vector<BaseShopData> available;
    for (BaseShopData& candidate : GetOpenedTabDatas()) {
      if (candidate.TabID == data.TabID && CheckCondition(candidate)) available.push_back(std::move(candidate));
    }
    if (slot.Item) {
      const auto current = GetData(slot.Item->ShopKey);
      // An expired offer hands over to the next index: with 1, 2 and 3 available, 2 is followed by
      // 3, and 3 by the first again. An offer that has not expired falls through, and the entry
      // asked for is returned.
      if (slot.GetProgressInfo() == ShopItemRepeatCollection::ProgressInfo::Expire && current) {
        if (auto chosen = ChooseByIndex(available, current->Index + 1)) return std::move(*chosen);
      }
    } else if (!available.empty()) {
      // No offer has been stored for this tab yet, so it begins with the lowest index that this
      // player can buy.
      std::ranges::stable_sort(available, {}, &BaseShopData::Index);
      if (auto chosen = ChooseByIndex(available, available.front().Index)) return std::move(*chosen);
    }
  }
  return data;
}

}  // namespace DataShop
