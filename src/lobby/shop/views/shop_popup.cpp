/*
 * Builds the lobby's shop list and scrolls it. Show reads the target tab and the place of opening
 * from its arguments; OnStartShow then has SetDatas sort the offers into rows by tab, Rebuild turn
 * those rows into tab views, and Reload bring the target into view. ShowTab and ResetView run the
 * same three steps again. The tab views keep pointers into _dataSet, so SetDatas must be followed
 * at once by Rebuild.
 */
#include "lobby/shop/views/shop_popup.h"

#include <algorithm>

#include "analytics/app_event_data_local.h"
#include "analytics/events/account_reports.h"
#include "analytics/events/shop_reports.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/content/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/board_events.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/shop/views/shop_tab_view.h"
#include "utils/lobby/virtual_scroller_cell_data_set.h"

REGISTER_COMPONENT(ShopPopup);

namespace {

std::string_view TabOrderKey(ShopFrom from) {
  switch (from) {
    case ShopFrom::MissionGameEvent: return "TabOrder_Event";
    case ShopFrom::MissionGameFlower: return "TabOrder_Flower";
    case ShopFrom::MissionGameCityMan: return "TabOrder_CityMan";
    case ShopFrom::MissionGameSeason: return "TabOrder_Winter21";
    case ShopFrom::MissionGameFortress: return "TabOrder_Fortress";
    default: return "TabOrder";
  }
}

// An id that merely contains EventSale becomes EventSale itself, so an event's differing tab ids
// meet under one key; other ids come back unchanged.
std::string GroupKey(const std::string& tab) {
  return tab.find(DataShop::EventSale) != std::string::npos ? std::string(DataShop::EventSale) : tab;
}

// Accepts exactly a std::string or a ShopFrom, since any_cast matches the stored type and converts
// nothing. Another type, a string literal among them, gives an empty text.
std::string TextOf(const std::any& argument) {
  if (const auto* text = std::any_cast<std::string>(&argument)) return *text;
  if (const auto* from = std::any_cast<ShopFrom>(&argument)) return EnumName(*from);
  return {};
}

}  // namespace

void ShopPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Tab", _tabTemplate).Required();
  f("Scroll", _scroll).Required();
  f("Content", _content).Required();
}

void ShopPopup::Open(std::string_view tab, ShopFrom from) {
  UIViewController::ShowView(ViewDB::Shop, std::string(tab), EnumName(from));
}

void ShopPopup::Show(bool instant, const ViewArguments& arguments) {
  // The target and the source are set before BasePopup::Show because building the list needs them:
  // the source picks the tab order, the target the place to scroll to.
  _tabTarget = arguments.empty() ? std::string() : TextOf(arguments[0]);
  _shopFrom = ShopFrom::Lobby;
  if (arguments.size() >= 2) _shopFrom = ParseEnum<ShopFrom>(TextOf(arguments[1])).value_or(ShopFrom::Lobby);
  // The season board's tabs count down to the pass's end; without one they would show nothing sensible.
  if (_shopFrom == ShopFrom::MissionGameSeason && SeasonPassController::GetEndTime() == DateTime::MinValue()) {
    Debug::LogError("Season Pass End Not Set!");
  }
  AnalyticsController::LogEvent_VIEW_SHOP_POPUP(_tabTarget.empty() ? EnumName(_shopFrom) : _tabTarget);
  AnalyticsController::LogDBEvent(AnalyticsController::AppEventType::Shop_open);
  if (const auto& user = UserData::Instance()) user->AppEventData->AddShopVisitCount();
  BasePopup::Show(instant);
}

void ShopPopup::OnStartShow() {
  BasePopup::OnStartShow();
  if (!_openTime.Ticks()) _openTime = Clock::Now();
  SetDatas();
  Rebuild();
  _reload = Reload();
}

void ShopPopup::OnDisable() {
  BasePopup::OnDisable();
  MessageBroker::Publish(GuideHand{false, GuideHandType::Shop_ExpandBoard, -1});
}

void ShopPopup::OnStartHide() {
  BasePopup::OnStartHide();
  _tabTarget.clear();
  _scrolling.Kill();
  if (_openTime.Ticks()) {
    AnalyticsController::LogEvent_VIEW_SHOP_TIME(static_cast<int>((Clock::Now() - _openTime).TotalSeconds()));
    _openTime = {};
  }
}

float ShopPopup::GetRowHeight(const ShopRowSet& rows) {
  if (rows.empty()) return 0;
  // The first row speaks for the whole tab. Its placeholders are skipped, and a first row of
  // nothing but placeholders gives 0.
  const auto found = std::ranges::find_if(rows.front(), [](const auto& entry) { return entry.has_value(); });
  if (found == rows.front().end()) return 0;
  const BaseShopData* first = &**found;
  const std::string& tab = first->TabID;
  const auto in = [&](const std::vector<std::string>& keys) { return std::ranges::find(keys, tab) != keys.end(); };
  // The first match wins, so the order counts: a tab of this list gets 432 even when its entry is
  // a LimitedRepeat, which further down would give 475.
  if (in(DataShop::LimitedTimeTabKeys_WithRemainTime())) return 432;
  if (tab == DataShop::LimitedTimeSpecial) return 693;
  if (first->Has(SaleType::LimitedRepeat) || first->Has(SaleType::EventSale)) return 475;
  if (in(DataShop::SeasonPassTabKeys()) || tab == DataShop::EventSpecialSale) return 475;
  if (tab == DataShop::Coins || tab == DataShop::Diamonds) return 2065;
  if (tab == DataShop::PeriodicalPassTabKey) return 553;
  if (in(DataShop::FlashSaleTabKeys()) || tab == DataShop::Boxes) return 432;
  if (tab == DataShop::Energy) return 432;
  return 0;
}

void ShopPopup::SetDatas() {
  std::vector<BaseShopData> items = DataShop::GetAppearedDatas();
  // A wide entry that no longer fits its row pads it and starts the next.
  using Cells = VirtualScrollerCellDataSet<std::optional<BaseShopData>>;
  // A vector and not a map, as the record's order of tabs is their order on screen. Without a
  // record the list stays empty.
  std::vector<std::pair<std::string, Cells>> cells;
  const auto* order = GameData::Find<GameData::Shop_BaseData>(TabOrderKey(_shopFrom));
  for (const std::string& tab : order ? order->Var_1 : std::vector<std::string>{}) cells.emplace_back(tab, RowUnits);
  const auto tabOf = [&](const std::string& key) {
    return std::ranges::find(cells, key, &std::pair<std::string, Cells>::first);
  };
  for (BaseShopData& item : items) {
    // An override wins if the order lists that tab. Otherwise the entry goes to its own tab's
    // group, and an entry whose tab is not listed either is left out.
    auto tab = !item.OverriderTabID.empty() ? tabOf(item.OverriderTabID) : cells.end();
    if (tab == cells.end()) tab = tabOf(GroupKey(item.TabID));
    if (tab == cells.end()) continue;
    const float size = item.ShopItemSize;
    tab->second.SetLastOrAdd(std::move(item), size);
  }
  _dataSet.clear();
  for (auto& [key, set] : cells) {
    // Tabs without entries are dropped here, which lets ShopTabView::SetView take rows.front()
    // without a check.
    if (set.Count() == 0) continue;
    ShopRowSet& rows = _dataSet.emplace_back(key, ShopRowSet{}).second;
    for (int i = 0; i < set.Count(); ++i) {
      ShopRow& row = rows.emplace_back();
      for (int j = 0; j < set[i].Count(); ++j) row.push_back(std::move(set[i][j]));
    }
  }
  // A row that is not full goes first, above the full ones.
  for (auto& [key, rows] : _dataSet) std::ranges::stable_sort(rows, {}, &ShopRow::size);
}

void ShopPopup::Rebuild() {
  for (const auto& tab : _tabs) {
    if (tab) tab->GetObject().Destroy();
  }
  _tabs.clear();
  // SetView keeps the address of these rows and may write drawn offers into them, so _dataSet has
  // to be complete before this loop starts.
  for (auto& [key, rows] : _dataSet) {
    const Ref<ShopTabView> tab = Instantiate(_tabTemplate, _content);
    tab->SetActive(true);
    tab->SetView(*this, rows);
    _tabs.push_back(tab);
  }
}

Task<> ShopPopup::ShowTab(std::string tab) {
  _tabTarget = std::move(tab);
  SetDatas();
  Rebuild();
  co_await Reload();
}

void ShopPopup::ResetView() {
  _tabTarget.clear();
  SetDatas();
  Rebuild();
  _reload = Reload();
}

void ShopPopup::RefreshActiveCellViews() {
  for (const auto& tab : _tabs) {
    if (tab) tab->RefreshCellView();
  }
}

Task<> ShopPopup::Reload() {
  Layout::Flush();
  _scroll->SetVerticalPosition(1);
  if (_tabTarget.empty()) co_return;
  // The list's length is known only once its tabs are laid out.
  co_await Wait::Frames(1);
  // The target is read again after the wait. If the popup began to hide meanwhile it is empty, and
  // JumpToData does nothing.
  JumpToData(_tabTarget, 0);
}

// Turns the distance from the list's top to the tab's top edge into a scroll position, where 1 is
// the top. With the tab at y -500, 200 high and its pivot at 0.5, the edge lies 400 down; over a
// travel of 1600 that gives 1 - 400 / 1600 = 0.75. A list too short to scroll, or an index out of
// range, gives 1.
float ShopPopup::PositionOf(int tab) {
  Layout::Flush();
  const float travel = _scroll->Travel(Axis::Vertical);
  if (travel <= 0 || tab < 0 || tab >= static_cast<int>(_tabs.size())) return 1;
  const Transform& placed = _tabs[tab]->GetTransform();
  const float top = -(placed.AnchoredPosition().y + placed.Size().y * (1 - placed.Pivot().y));
  return std::clamp(1 - top / travel, 0.0f, 1.0f);
}

void ShopPopup::JumpToData(std::string_view tabType, float seconds) {
  if (tabType.empty() || _tabs.empty()) return;
  const std::string key = GroupKey(std::string(tabType));
  // Index 0 stands when no tab matches, and the last match wins when several do.
  int index = 0;
  for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
    if (_tabs[i] && GroupKey(_tabs[i]->TabKey()) == key) index = i;
  }
  // The first tab starts the list, padding and all; the last can only be brought up as far as the list's end.
  const float target = index == static_cast<int>(_tabs.size()) - 1 ? 0 : index == 0 ? 1 : PositionOf(index);
  // A glide still running would go on writing its own positions over this one.
  _scrolling.Kill();
  if (seconds <= 0) {
    _scroll->SetVerticalPosition(target);
    return;
  }
  _scrolling = Tween::Value(this, _scroll->VerticalPosition(), target, seconds,
                            {this,
                             [this](float at) {
                               if (_scroll) _scroll->SetVerticalPosition(at);
                             }})
                   .SetEase(Ease::OutCubic);
}

Ref<ShopItemView> ShopPopup::GetItem(std::string_view shopKey) const {
  const auto data = DataShop::GetData(shopKey);
  if (!data) return nullptr;
  // The offer's record names the tab, so that one tab is asked and the others are not searched.
  const std::string key = GroupKey(data->TabID);
  for (const auto& tab : _tabs) {
    if (tab && GroupKey(tab->TabKey()) == key) return tab->GetItem(shopKey);
  }
  return nullptr;
}
