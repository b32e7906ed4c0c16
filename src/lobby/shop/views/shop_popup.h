#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/tween.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/shop/base_shop_data.h"
#include "views/base_popup.h"

class ScrollView;
class ShopItemView;
class ShopTabView;

/// A tab's rows: each holds up to six units of cells, and a placeholder where a cell does not fit.
using ShopRow = std::vector<std::optional<BaseShopData>>;
using ShopRowSet = std::vector<ShopRow>;

/// The lobby's shop: its tabs in the order that suits where it was opened, each with its rows of cells.
class ShopPopup final : public BasePopup {
 public:
  static constexpr int RowUnits = 6;

  void Describe(Fields& f) override;
  /// The tab to show first, and where it was opened from, both as text.
  void Show(bool instant = false, const ViewArguments& arguments = {}) override;
  /// Opens it on a tab, as the shop asks when something is lacking.
  static void Open(std::string_view tab, ShopFrom from);

  /// Rebuilds the list with that tab in view; done once the list stands there.
  Task<> ShowTab(std::string tab);
  void ResetView();
  void RefreshActiveCellViews();
  /// At once with no seconds; else it glides there.
  void JumpToData(std::string_view tab, float seconds);
  Ref<ShopItemView> GetItem(std::string_view shopKey) const;
  bool IsFromMissionGame() const { return _shopFrom > ShopFrom::Lobby; }
  ShopFrom GetShopFrom() const { return _shopFrom; }
  const std::vector<std::pair<std::string, ShopRowSet>>& Tabs() const { return _dataSet; }

  /// The height of each row of a tab, by the kind of its first entry; 0 for a kind that keeps its cells' height.
  static float GetRowHeight(const ShopRowSet& rows);
  /// The gap between two rows of a tab.
  static constexpr float ItemPaddingSize = 20;

 private:
  void OnStartShow() override;
  void OnDisable() override;
  void OnStartHide() override;
  void SetDatas();
  void Rebuild();
  Task<> Reload();
  float PositionOf(int tab);

  Ref<ShopTabView> _tabTemplate;
  Ref<ScrollView> _scroll;
  Ref<Transform> _content;
  std::vector<std::pair<std::string, ShopRowSet>> _dataSet;
  std::vector<Ref<ShopTabView>> _tabs;
  std::string _tabTarget;
  ShopFrom _shopFrom = ShopFrom::Lobby;
  Tween _scrolling;
  DateTime _openTime;
  Task<> _reload;
};
