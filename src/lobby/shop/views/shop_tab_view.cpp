/*
 * Draws one tab of the shop: its title, its rows of cells, the countdown and the refresh button.
 * ShopTabView::SetView first lets SetTabDatas settle what is on offer, which may write drawn
 * offers into the popup's own rows, save them in the user's shop record and set _end; then it
 * spawns a ShopRowItemView for each row and starts the countdown to _end. OnUpdate runs the
 * countdown and at zero calls TimerComplete, which settles the data again and refills the rows in
 * place. A paid refresh settles the data too, but spawns the rows anew.
 */
#include "lobby/shop/views/shop_tab_view.h"

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "base/random.h"
#include "boot/profile/user_data.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/gem_question.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(ShopRowItemView);
REGISTER_COMPONENT(ShopTabView);

namespace {

DateTime Now() { return AppUtils::GetGameTime(); }

ShopLocal& Shop() { return *UserData::Instance()->Shop; }

std::string RowTemplate(std::string_view tab) {
  if (tab == DataShop::Energy) return "ShopRowItemViewEnergy";
  if (tab == DataShop::FlowerSeedFlash) return "ShopRowItemViewFlowerSeedFlash";
  if (tab == DataShop::Diamonds || tab == DataShop::Coins || tab == DataShop::Boxes) return "ShopRowItemView2";
  return "ShopRowItemView";
}

bool IsFlashSaleFamily(std::string_view tab) {
  return DataShop::IsFlashSaleTab(tab) || tab.find(DataShop::EventSale) != std::string_view::npos;
}

/// The next hour of the day at which the tab restocks, or the event's end, or now.
DateTime NextRefreshTime(const std::string& tab) {
  const DateTime now = Now();
  const auto appeared = DataShop::GetAppearedDatas();
  const auto first = std::ranges::find(appeared, tab, &BaseShopData::TabID);
  if (first == appeared.end()) return now;
  if (first->Has(SaleType::TimeRefresh)) {
    // The hours must stand in ascending order, as the first one still to come is taken. With 6 and
    // 18, a call at 10:00 gives 18:00 today; at 18:00 sharp or later it gives the next midnight.
    const DateTime today = now.Date();
    for (const int hour : first->RefreshHours) {
      if (today.AddHours(hour) > now) return today.AddHours(hour);
    }
    return today.AddDays(1);
  }
  if (first->Has(SaleType::EventSale)) {
    const TimeSpan left = LocalEventController::Instance()->GetLeftTime();
    return now + left;
  }
  return now;
}

std::string RemainText(TimeSpan left) {
  // Whole seconds are taken first, then whole minutes, so 125.7 seconds shows as 2 minutes and
  // 59.9 as 59 seconds.
  const double seconds = std::floor(left.TotalSeconds());
  return seconds < 60 ? AppUtils::GetDuration_Sec(static_cast<float>(seconds))
                      : AppUtils::GetDuration_Min(static_cast<float>(std::floor(seconds / 60)));
}

}  // namespace

void ShopRowItemView::Describe(Fields& f) {
  f("Grid", _grid);
  f("WideCellSize", _wideCellSize);
  f("SmallCellSize", _smallCellSize);
  f("SmallColumns", _smallColumns);
  f("SmallCellPrefab", _smallCellPrefab);
  f("WideCellPrefab", _wideCellPrefab);
}

// Fits the grid to the row, then matches cells to entries by key: a cell whose entry stays is
// reused with the new data, and one whose entry has gone is destroyed. It can therefore be called
// again on a living row.
void ShopRowItemView::SetView(const ShopRow& row, int rowCount, ShopPopup& popup) {
  if (_grid) {
    // Saved once, before the lines below and SetHeight overwrite the grid's values; a later call
    // would otherwise take a changed size for the prefab's.
    if (!_narrow) _narrow.emplace(_grid->CellSize, _grid->Columns);
    // A store offer keeps the size of no row, so a wide cell of its own is named by its template.
    const bool wide = _wideCellSize.x > 0 && std::ranges::any_of(row, [this](const auto& entry) {
                        return entry && (entry->ShopItemSize >= 3 ||
                                         (!_wideCellPrefab.empty() && entry->PrefabName == _wideCellPrefab));
                      });
    // Small cells need the whole row to agree, as the grid has one cell size. For the wide size a
    // single entry is enough, and wide wins over small.
    const bool small = !_smallCellPrefab.empty() && std::ranges::all_of(row, [this](const auto& entry) {
      return !entry || entry->PrefabName == _smallCellPrefab;
    });
    _grid->CellSize = wide ? _wideCellSize : small ? _smallCellSize : _narrow->first;
    _grid->Columns = wide ? 1 : small ? _smallColumns : _narrow->second;
    _cellHeight = _grid->CellSize.y;
  }
  std::vector<std::string> shown;
  const size_t count = std::min(row.size(), static_cast<size_t>(rowCount));
  for (size_t i = 0; i < count; ++i) {
    if (!row[i]) continue;
    const BaseShopData& data = *row[i];
    shown.push_back(data.Key);
    Ref<ShopItemView> cell = GetItem(data.Key);
    if (!cell) {
      const auto cellTemplate = Resources::Load<ShopItemView>("lobby/shop/cells/" + data.PrefabName);
      if (!cellTemplate) {
        Debug::LogError("No shop cell " + data.PrefabName);
        continue;
      }
      cell = Instantiate(cellTemplate, Ref<Transform>(&GetTransform()));
      // Named by its entry, so that a script or a lesson can find it.
      cell->GetObject().SetName(data.Key);
      _shopItems.emplace_back(data.Key, cell);
    }
    // The place is counted over the entries shown, so placeholders leave no gap and reused cells
    // move to their new order.
    cell->GetTransform().SetSiblingIndex(static_cast<int>(shown.size()) - 1);
    cell->SetView(data);
    cell->SetShopFrom(EnumName(popup.GetShopFrom()));
    cell->SetActive(true);
  }
  std::erase_if(_shopItems, [&](const auto& entry) {
    if (std::ranges::find(shown, entry.first) != shown.end()) return false;
    if (entry.second) entry.second->GetObject().Destroy();
    return true;
  });
  SetHeight(_height);
}

// Shares the row's height among its lines of cells. Three cells in two columns make (3 + 2 - 1) /
// 2 = 2 lines; at a height of 475 and a spacing of 15 each line gets (475 - 15) / 2 = 230, unless
// _cellHeight is more. While there are no cells, or at a height of 0, it merely stores the height.
void ShopRowItemView::SetHeight(float height) {
  _height = height;
  if (!_grid || height <= 0 || _shopItems.empty()) return;
  const int columns = std::max(1, _grid->Columns);
  const int lines = (static_cast<int>(_shopItems.size()) + columns - 1) / columns;
  _grid->CellSize.y = std::max(_cellHeight, (height - _grid->Spacing.y * static_cast<float>(lines - 1)) / lines);
}

Ref<ShopItemView> ShopRowItemView::GetItem(std::string_view key) const {
  const auto found = std::ranges::find(_shopItems, key, &std::pair<std::string, Ref<ShopItemView>>::first);
  return found == _shopItems.end() ? nullptr : found->second;
}

// The index follows the order in which the cells were made, not their order on screen, which
// SetSiblingIndex can change.
Ref<ShopItemView> ShopRowItemView::GetItem(int index) const {
  return index >= 0 && index < static_cast<int>(_shopItems.size()) ? _shopItems[index].second : nullptr;
}

void ShopRowItemView::SetTranforimFlowerSeedFlash() {
  // The layout of the row places them; this keeps the third cell below the others.
  if (const auto third = GetItem(2)) third->GetTransform().SetAsLastSibling();
}

void ShopTabView::Describe(Fields& f) {
  f("Obj_Title", _title);
  f("Text_Name", _name);
  f("Obj_RemainTime", _remainTime);
  f("Text_RemainTime", _remainText);
  f("Obj_Parent", _parent).Required();
  f("titleBg", _titleBg);
  f("titleOutline", _titleOutline);
  f("bg", _bg);
  f("timeBg", _timeBg);
  f("Btn_Refresh", _refresh);
  f("Text_Refresh", _refreshText);
  f("Img_RefreshAds", _refreshAds);
  f("Img_RefreshCurrency", _refreshCurrency);
  f("Text_RefreshPrice", _refreshPrice);
}

void ShopTabView::OnWake() {
  if (_refresh.size() > 1 && _refresh[1]) {
    _refresh[1]->OnClick.Add(this, [this] { OnRefreshBtnClicked().Forget(); });
  }
}

// Needs at least one row. The popup and the rows are kept as plain pointers, so both must outlive
// this view. The order of the steps counts: SetTabDatas comes before SpawnItems because cells are
// filled from rows it may rewrite, SetTabSubDatas after the spawn because it looks into the first
// cell, and ShowRemainTime later still because it writes to the clock chosen there.
void ShopTabView::SetView(ShopPopup& popup, ShopRowSet& rows) {
  _popup = &popup;
  _rows = &rows;
  const BaseShopData* first = nullptr;
  for (const auto& entry : rows.front()) {
    if (entry) {
      first = &*entry;
      break;
    }
  }
  _tabKey = first ? first->TabID : std::string();
  _overrideTabKey = first ? first->OverriderTabID : std::string();
  _end = {};
  SetTabDatas(_tabKey);
  SetTabImage();
  SetRefresh();
  DespawnAllItems();
  SpawnItems();
  SetTabSubDatas();
  ShowRemainTime();
  SetTitleState();
  SetBgState();
  SetTimeBgState();
}

void ShopTabView::SetTabImage() {
  if (DataShop::IsSeasonPassTab(_tabKey)) {
    if (_title) _title->SetActive(false);
    return;
  }
  // The jewels open the shop's money part, whose packs speak for themselves.
  if (_title) {
    _title->SetActive(_tabKey.find(DataShop::Diamonds) == std::string::npos && _overrideTabKey != "DiamondCoin");
  }
  if (_tabKey.find(DataShop::EventSale) != std::string::npos) {
    // The event's own offers go under the event's name.
    const auto& user = UserData::Instance();
    const auto* event = user && user->EventDataLocal ? user->EventDataLocal->GetData() : nullptr;
    if (event && _name) _name->SetText(AppUtils::TermFormat(event->NameKey));
    if (event) return;
  }
  const auto* record = GameData::Find<GameData::Shop_BaseData>("TabNameKey_" + _tabKey);
  if (!record) {
    Debug::LogError("No tab name! " + _tabKey);
    return;
  }
  if (_name) _name->SetText(AppUtils::TermFormat(record->Var_0));
}

// The garden's tabs and the energy tab stand on floors of their own; the others on the shop's.
void ShopTabView::SetTitleState() {
  const auto look = [this](std::string_view sprite, std::string_view outline) {
    if (_titleBg) _titleBg->SetSprite(Sprite::Get(sprite));
    if (_titleOutline) _titleOutline->SetOutlineColor(Color::TryParseHex(outline).value_or(Color()));
  };
  if (_tabKey == "FlowerLimitedTime") look("ui/ribbon_blue", "#24106f");
  if (_tabKey == DataShop::FlowerSeedFlash) look("ui/ribbon_red", "#730d17");
  if (_tabKey == DataShop::Energy) look("ui/ribbon_pink", "#6f103d");
}

void ShopTabView::SetBgState() {
  if (!_bg) return;
  const bool seeds = _tabKey == DataShop::FlowerSeedFlash;
  const bool energy = _tabKey == DataShop::Energy;
  _bg->SetActive(seeds || energy);
  if (seeds) _bg->SetSprite(Sprite::Get("shop/floor_white"));
  if (energy) _bg->SetSprite(Sprite::Get("shop/floor_pink"));
}

void ShopTabView::SetTimeBgState() {
  if (!_timeBg) return;
  if (_tabKey == DataShop::FlowerSeedFlash) _timeBg->SetSprite(Sprite::Get("shop/time_red"));
  if (_tabKey == DataShop::Energy) _timeBg->SetSprite(Sprite::Get("shop/time_pink"));
}

void ShopTabView::SpawnItems() {
  const auto rowTemplate = Resources::Get<ShopRowItemView>("lobby/shop/rows/" + RowTemplate(_tabKey));
  // Each row is as tall as its tab's kind asks, so the rows stand that height apart by the padding; the rows
  // container fits them.
  const float height = ShopPopup::GetRowHeight(*_rows);
  for (const ShopRow& row : *_rows) {
    const Ref<ShopRowItemView> view = Instantiate(rowTemplate, _parent);
    view->SetActive(true);
    // The row has no cells yet, so this just stores the height; SetView applies it at its end,
    // once the cells can be counted.
    view->SetHeight(height);
    view->SetView(row, ShopPopup::RowUnits, *_popup);
    if (_tabKey == DataShop::FlowerSeedFlash) view->SetTranforimFlowerSeedFlash();
    _spawned.push_back(view);
  }
}

void ShopTabView::DespawnAllItems() {
  for (const auto& row : _spawned) {
    if (row) row->GetObject().Destroy();
  }
  _spawned.clear();
}

void ShopTabView::RefreshCellView() {
  SetTabDatas(_tabKey);
  for (size_t i = 0; i < _spawned.size() && i < _rows->size(); ++i) {
    if (_spawned[i]) _spawned[i]->SetView((*_rows)[i], ShopPopup::RowUnits, *_popup);
  }
  ShowRemainTime();
}

void ShopTabView::TimerComplete() {
  SetTabDatas(_tabKey);
  for (size_t i = 0; i < _spawned.size() && i < _rows->size(); ++i) {
    if (_spawned[i]) _spawned[i]->SetView((*_rows)[i], ShopPopup::RowUnits, *_popup);
  }
}

Ref<ShopItemView> ShopTabView::GetItem(std::string_view key) const {
  for (const auto& row : _spawned) {
    if (const auto cell = row ? row->GetItem(key) : nullptr) return cell;
  }
  return nullptr;
}

// Chooses the clock that ShowRemainTime and OnUpdate write to: the title's, or the first cell's
// own if it has one and the tab is of a kind that uses it.
void ShopTabView::SetTabSubDatas() {
  _remainTemp = _remainText;
  _remainTempObject = _remainTime;
  const Ref<ShopItemView> first = !_spawned.empty() && _spawned[0] ? _spawned[0]->GetItem(0) : nullptr;
  if (!first || !first->GetTimerText() || !first->GetTimerObject()) return;
  const auto& withTime = DataShop::LimitedTimeTabKeys_WithRemainTime();
  const bool ownTimer =
      _tabKey == DataShop::LimitedTimeSpecial || DataShop::IsSeasonPassTab(_tabKey) ||
      _tabKey == DataShop::PeriodicalPassTabKey ||
      (std::ranges::find(withTime, _tabKey) != withTime.end() && dynamic_cast<ShopLimitedTimeItemView*>(first.Get()));
  if (!ownTimer) return;
  // A single offer across the tab counts down on itself, under its banner.
  _remainTemp = first->GetTimerText();
  _remainTempObject = first->GetTimerObject();
  // Later calls touch just the chosen clock, so the title's has to be hidden here.
  if (_remainTime) _remainTime->SetActive(false);
}

void ShopTabView::ShowRemainTime() {
  // No real count of seconds equals -1, so the next OnUpdate that ticks writes the text whatever
  // it was.
  _shownSeconds = -1;
  _ticking = _end > DateTime();
  if (_remainTempObject) _remainTempObject->SetActive(_ticking);
  if (!_ticking) return;
  const TimeSpan left = _end - Now();
  if (_remainTemp) _remainTemp->SetText(RemainText(left));
  // With less than a second left the text stays, and no timer runs.
  _ticking = left.TotalSeconds() >= 1;
}

void ShopTabView::OnUpdate() {
  if (!_ticking) return;
  const TimeSpan left = _end - Now();
  const int seconds = static_cast<int>(std::max(0.0, std::floor(left.TotalSeconds())));
  // Frames within the same second change nothing: 12.9 and 12.2 seconds left both floor to 12.
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (_remainTemp) _remainTemp->SetText(RemainText(TimeSpan::FromSeconds(seconds)));
  if (seconds > 0) return;
  // Cleared first, so that the next frame returns early and does not call TimerComplete again.
  _ticking = false;
  TimerComplete();
}

void ShopTabView::SetNewItem(bool on) {
  for (ShopRow& row : *_rows) {
    for (auto& entry : row) {
      if (entry) entry->IsNewItem = on;
    }
  }
}

// Settles what the tab offers and when that ends. Flash sales and limited offers have methods of
// their own, the three tabs below keep a daily collection, and any other tab gets an empty _end
// and so no countdown.
void ShopTabView::SetTabDatas(const std::string& tab) {
  if (IsFlashSaleFamily(tab)) return SetSaleDatas(tab);
  if (DataShop::IsLimitedTimeTab(tab)) return SetLimitedDatas(tab);
  if (tab == DataShop::Energy) {
    ShopItemDailyCollection& daily = Shop().GetDailyItems(tab);
    bool renewed = false;
    if (daily.CheckExpire()) {
      daily.End = AppUtils::GetFlooredGameTime_Day().AddDays(1);
      for (const auto& [key, item] : daily.Items) {
        const auto data = DataShop::GetData(key);
        // Just the IncreaseCost offers start over; the purchase counts of the others are not reset
        // here.
        if (data && data->Has(SaleType::IncreaseCost)) item->ResetPurchaseCount();
      }
      renewed = true;
    }
    SetNewItem(renewed);
    _end = daily.End;
    return;
  }
  if (tab == DataShop::EventSpecialSale) {
    // The event's own offers last no longer than the event.
    ShopItemDailyCollection& daily = Shop().GetDailyItems(tab);
    const DateTime eventEnd = Now() + LocalEventController::Instance()->GetLeftTime();
    if (daily.End > eventEnd) daily.End = eventEnd;
    const bool renewed = daily.CheckExpire();
    if (renewed) {
      daily.End = eventEnd;
      for (const auto& [key, item] : daily.Items) {
        const auto data = DataShop::GetData(key);
        if (data && data->Has(SaleType::TimeRefresh)) item->ResetPurchaseCount();
      }
    }
    SetNewItem(renewed);
    _end = daily.End;
    return;
  }
  if (tab == DataShop::PeriodicalPass) {
    ShopItemDailyCollection& daily = Shop().GetDailyItems(tab);
    const auto periodical = PeriodicalEventController::Instance();
    const DateTime passEnd = periodical ? Now() + periodical->GetPassRemainTime() : DateTime::MinValue();
    // The collection may end no later than the pass. Nothing is renewed in this branch, so
    // purchase counts stay as they are.
    if (periodical && daily.End > passEnd) daily.End = passEnd;
    _end = daily.End;
    return;
  }
  _end = {};
}

// Settles a flash sale in two parts: first when its stock ends and whether it is renewed, then
// what each slot holds. A slot with a fixed item is just recorded. A random slot takes its stored
// item back, or draws one if the stock was renewed or nothing usable is stored. A drawn item goes
// both to the user's record and to the popup's rows, so a later visit finds the same one.
void ShopTabView::SetSaleDatas(const std::string& tab) {
  const MergeBoardIdent board = DataShop::GetBoardType(tab);
  ShopItemBoardCollection& stock = Shop().GetBoard(board);
  bool renewed = false;
  const auto events = LocalEventController::Instance();
  const DateTime eventEnd = Now() + (events ? events->GetLeftTime() : TimeSpan());
  const auto& seasonTabs = DataShop::SeasonPassFlashSaleTabKeys();
  // One case at most applies: an event's stock is cut to the event's end, a season stock ends with
  // the pass, and a main board stock that ends after its next restock is emptied.
  if (tab.find(DataShop::EventSale) != std::string::npos && events->IsProgress() && stock.End > eventEnd) {
    stock.End = eventEnd;
  } else if (std::ranges::find(seasonTabs, tab) != seasonTabs.end() &&
             SeasonPassController::GetEndTime() != DateTime::MinValue()) {
    stock.End = SeasonPassController::GetEndTime();
  } else if (tab.find(DataShop::EventSale) == std::string::npos && board == MergeBoardIdent::Main &&
             stock.End > NextRefreshTime(tab)) {
    // A stock that ends after the next restock was rolled under a clock that has since been turned back.
    stock.Clear();
    stock.RefreshCount = 0;
    stock.End = NextRefreshTime(tab);
    renewed = true;
  }
  std::map<std::string, std::string> previous;
  if (stock.CheckExpire()) {
    // Noted before Clear, because the draw for a grouped slot is given the item that the slot held
    // before.
    for (const auto& [key, item] : stock.Items) previous[key] = item->ItemKey;
    stock.Clear();
    stock.RefreshCount = 0;
    stock.End = NextRefreshTime(tab);
    renewed = true;
  }
  _end = stock.End;
  DataShop::PlacedItems used;
  for (ShopRow& row : *_rows) {
    for (auto& entry : row) {
      if (!entry || entry->TabID == DataShop::EventSale) continue;
      BaseShopData& e = *entry;
      // The record is read afresh because the entry may already carry an item drawn on an earlier
      // pass; judged by the entry, a random slot would then look like a fixed one.
      const auto d = DataShop::GetData(e.Key);
      if (!d) continue;
      const auto stored = Shop().GetShopItem(board, e.Key);
      const bool drawn = d->ItemKey.empty() || d->ItemKey[0] == "RandomItem";
      if (!drawn) {
        if (!stored || renewed) {
          Shop().AddShopItem(board, e.Key, d->ItemKey[0], DataShop::GetCurrencies(Currencies::Coin, d->PurchaseType));
        }
        continue;
      }
      // A stored key that FlashSaleData does not know counts as nothing stored, and the slot is
      // drawn again.
      const auto* storedRow =
          stored && !stored->ItemKey.empty() ? GameData::Find<GameData::FlashSaleData>(stored->ItemKey) : nullptr;
      if (renewed || !storedRow) {
        const std::string before = previous.contains(e.Key) ? previous[e.Key] : std::string();
        const auto rolled = d->FlashGrouping != 0
                                ? DataShop::GetNextGroupItemKey(e.TabID, before, d->FlashGrouping, used)
                                : DataShop::GetRandomItemKey(e.TabID, used);
        if (!rolled) continue;
        used[rolled->ItemKey] = rolled->Currency;
        Shop().AddShopItem(board, e.Key, rolled->ItemKey, rolled->Currency);
        e.ItemKey = {rolled->ItemKey};
        e.PurchaseType = DataShop::GetPurchaseType(e.PurchaseType, rolled->Currency);
        e.IsNewItem = true;
        e.Cost = rolled->Price;
      } else {
        used[stored->ItemKey] = stored->Currencies;
        e.ItemKey = {stored->ItemKey};
        e.PurchaseType = DataShop::GetPurchaseType(e.PurchaseType, stored->Currencies);
        e.IsNewItem = false;
        // The price follows the currency: the row holds one in diamonds and one in coins. With
        // another purchase type the entry keeps the cost it has.
        if (e.PurchaseType == PurchaseType::Diamond) e.Cost = storedRow->DiamondCost;
        if (e.PurchaseType == PurchaseType::Coin) e.Cost = storedRow->CoinCost;
      }
    }
  }
}

// Takes the candidate with this index, else the next higher one, else the first, so the offers go
// round. With indexes 1, 2 and 5, an index of 3 gives 5 and one of 6 gives 1. The candidates must
// come sorted by Index, since the first higher one found is taken for the nearest.
void ShopTabView::ChooseOffer(const std::string& tab, std::vector<BaseShopData>& candidates, int index, bool cool) {
  if (candidates.empty()) return;
  auto chosen = std::ranges::find(candidates, index, &BaseShopData::Index);
  if (chosen == candidates.end()) {
    chosen = std::ranges::find_if(candidates, [&](const BaseShopData& d) { return d.Index > index; });
  }
  if (chosen == candidates.end()) chosen = candidates.begin();
  ShopItemRepeatCollection& slot = Shop().GetRepeatItems(tab);
  // Duration and cool time are minutes, one after the other: 60 and 30 from 10:00 give an end at
  // 11:00 and a cool time until 11:30.
  const DateTime end = Now().AddMinutes(chosen->RepeatInfo_Duration);
  chosen->IsNewItem = true;
  if (!_rows->empty() && !_rows->front().empty()) _rows->front().front() = *chosen;
  slot.SetItem(chosen->Key);
  slot.SetEndTime(end);
  slot.SetCoolTime(end.AddMinutes(chosen->RepeatInfo_Cooltime));
  if (cool) {
    std::vector<BaseShopData> pool;
    for (const BaseShopData& candidate : candidates) {
      if (candidate.RepeatInfo_OpenOnCooltime) pool.push_back(candidate);
    }
    if (!pool.empty()) slot.SetCoolTimeItem(pool[Random::Index(pool.size())].Key);
  }
}

// Moves a limited tab through its cycle of offer, cool time and next offer. The slot in the user's
// record holds the state; while it has no item, the candidate with the lowest index starts the
// cycle.
void ShopTabView::SetLimitedDatas(const std::string& tab) {
  ShopItemRepeatCollection& slot = Shop().GetRepeatItems(tab);
  std::vector<BaseShopData> candidates;
  for (BaseShopData& data : DataShop::GetOpenedTabDatas()) {
    if (data.TabID == tab && DataShop::CheckCondition(data)) candidates.push_back(std::move(data));
  }
  const bool cool = std::ranges::any_of(candidates, &BaseShopData::RepeatInfo_OpenOnCooltime);
  std::ranges::stable_sort(candidates, {}, &BaseShopData::Index);
  _end = {};
  if (!slot.Item) {
    if (candidates.empty()) return;
    ChooseOffer(tab, candidates, candidates.front().Index, cool);
    _end = slot.End;
    return;
  }
  const auto current = DataShop::GetData(slot.Item->ShopKey);
  const int index = current ? current->Index : 0;
  switch (slot.GetProgressInfo()) {
    case ShopItemRepeatCollection::ProgressInfo::Progress:
      _end = slot.End;
      SetNewItem(false);
      return;
    case ShopItemRepeatCollection::ProgressInfo::Cooltime: {
      if (!cool || !slot.CoolTimeItem) return;
      const auto coolItem = DataShop::GetData(slot.CoolTimeItem->ShopKey);
      // The cool time counts down if the tab has a different offer for it. The same offer as
      // before, or none, leaves _end empty and the clock hidden.
      if (!coolItem || coolItem->Index == index) return;
      _end = slot.CoolTime;
      SetNewItem(false);
      return;
    }
    case ShopItemRepeatCollection::ProgressInfo::Expire:
      ChooseOffer(tab, candidates, index + 1, cool);
      _end = slot.End;
      return;
    case ShopItemRepeatCollection::ProgressInfo::None: return;
  }
}

// The lists hold the parts of two buttons: 0 is shown when no refresh is left, 1 is the one that
// OnWake makes clickable. Both are hidden when the tab has no price record.
void ShopTabView::SetRefresh() {
  const auto* price = GameData::Find<GameData::Shop_BaseData>("TabRefresh_" + _tabKey);
  const auto show = [](const auto& list, size_t i, bool shown) {
    if (i < list.size() && list[i]) list[i]->SetActive(shown);
  };
  if (!price) {
    for (size_t i = 0; i < 2; ++i) show(_refresh, i, false);
    return;
  }
  const bool can = CheckCanRefresh();
  show(_refresh, 0, !can);
  show(_refresh, 1, can);
  const auto* allowed = GameData::Find<GameData::Shop_BaseData>("TabRefreshCount_" + _tabKey);
  if (!allowed) return;
  const int used = Shop().GetRefreshCount(_tabKey);
  for (const auto& text : _refreshText) {
    if (text) text->SetText(Format("{0}/{1}", allowed->Var_3 - used, allowed->Var_3));
  }
  const auto type = ParseEnum<PurchaseType>(price->Var_0);
  // The parsed type is an optional. A price kind that cannot be read equals none of these, so the
  // icons and the price are hidden.
  const bool currency = type == PurchaseType::Coin || type == PurchaseType::Diamond;
  for (size_t i = 0; i < 2; ++i) {
    show(_refreshAds, i, type == PurchaseType::AD);
    show(_refreshCurrency, i, currency);
    show(_refreshPrice, i, currency);
    if (i < _refreshPrice.size() && _refreshPrice[i]) _refreshPrice[i]->SetText(ToText(price->Var_3));
  }
}

// Without a count record no refresh is allowed, whatever the price record says.
bool ShopTabView::CheckCanRefresh() const {
  const auto* allowed = GameData::Find<GameData::Shop_BaseData>("TabRefreshCount_" + _tabKey);
  return allowed && Shop().GetRefreshCount(_tabKey) < allowed->Var_3;
}

Task<> ShopTabView::OnRefreshBtnClicked() {
  const auto* price = GameData::Find<GameData::Shop_BaseData>("TabRefresh_" + _tabKey);
  const auto shop = ShopController::Instance();
  if (!price || !CheckCanRefresh() || !shop) co_return;
  const PurchaseType type = ParseEnum<PurchaseType>(price->Var_0).value_or(PurchaseType::None);
  const int cost = price->Var_3;
  // Copied before the waits: the view may be given another tab while the player answers, and the
  // cost and the count must go to the tab that was clicked.
  const std::string tab = _tabKey;
  if (!co_await shop->CheckCanPurchaseOrPlayAd(type, cost, {std::string("RefreshButton")})) co_return;
  if (type == PurchaseType::Diamond && !co_await GemQuestion::Ask(cost)) co_return;
  // The cost is taken after the checks and the question, and the stock is cleared after that, so a
  // player who backs out keeps both.
  shop->DeductCost(type, cost, {AnalyticsController::JewelSpent::ShopRefresh, tab});
  if (tab == DataShop::FlashSale || tab.find(DataShop::EventSale) != std::string::npos) {
    // With the stored items gone, SetTabDatas below draws new ones instead of restoring the old.
    Shop().GetBoard(DataShop::GetBoardType(tab)).Clear();
  }
  Shop().AddRefreshCount(tab, 1);
  SetRefresh();
  SetTabDatas(tab);
  DespawnAllItems();
  SpawnItems();
  // The clock chosen before may have belonged to a cell that DespawnAllItems destroyed, so it is
  // chosen again.
  SetTabSubDatas();
  ShowRemainTime();
}
