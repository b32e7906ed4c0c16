#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/shop/views/shop_popup.h"

class Button;
class GridLayout;
class Image;
class ShopItemView;
class Text;

/// A row of cells, which keeps a cell for each key it shows, and makes one from the entry's template.
class ShopRowItemView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetView(const ShopRow& row, int rowCount, ShopPopup& popup);
  Ref<ShopItemView> GetItem(std::string_view key) const;
  /// In the order they were made.
  Ref<ShopItemView> GetItem(int index) const;
  /// The three seed cells of the garden's cart, two above and one below.
  void SetTranforimFlowerSeedFlash();
  /// The row stands at least this tall: its cells share the height between their lines, and never shrink below
  /// their own size.
  void SetHeight(float height);

 private:
  std::vector<std::pair<std::string, Ref<ShopItemView>>> _shopItems;
  Ref<GridLayout> _grid;
  /// Cells of three units fill a row alone, at this size.
  Vector2 _wideCellSize;
  /// So do the cells of this template, whatever their size.
  std::string _wideCellPrefab;
  /// Cells of that template go so many abreast, at this size.
  std::string _smallCellPrefab;
  Vector2 _smallCellSize;
  int _smallColumns = 0;
  std::optional<std::pair<Vector2, int>> _narrow;
  float _cellHeight = 0;
  float _height = 0;
};

/// One tab of the shop: its title, its countdown, its restock button and its rows. Before it lays out its rows it
/// prepares their stock: flash sales drawn, the limited-time offer turned, daily counts reset.
class ShopTabView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetView(ShopPopup& popup, ShopRowSet& rows);
  void RefreshCellView();
  void TimerComplete();
  Ref<ShopItemView> GetItem(std::string_view key) const;
  const std::string& TabKey() const { return _tabKey; }

  void SetTabDatas(const std::string& tab);
  void SetRefresh();
  bool CheckCanRefresh() const;
  Task<> OnRefreshBtnClicked();
  void SetNewItem(bool on);

 private:
  void OnWake() override;
  void OnUpdate() override;
  void SetTabImage();
  void SetTitleState();
  void SetBgState();
  void SetTimeBgState();
  void SpawnItems();
  void DespawnAllItems();
  void SetSaleDatas(const std::string& tab);
  void SetLimitedDatas(const std::string& tab);
  void ChooseOffer(const std::string& tab, std::vector<BaseShopData>& candidates, int index, bool cool);
  /// Which countdown the tab uses: its title's, or its first offer's own.
  void SetTabSubDatas();
  void ShowRemainTime();

  Ref<SceneObject> _title;
  Ref<Text> _name;
  Ref<SceneObject> _remainTime;
  Ref<Text> _remainText;
  Ref<Transform> _parent;
  Ref<Image> _titleBg;
  Ref<Text> _titleOutline;
  Ref<Image> _bg;
  Ref<Image> _timeBg;
  std::vector<Ref<Button>> _refresh;
  std::vector<Ref<Text>> _refreshText;
  std::vector<Ref<SceneObject>> _refreshAds;
  std::vector<Ref<SceneObject>> _refreshCurrency;
  std::vector<Ref<Text>> _refreshPrice;

  ShopPopup* _popup = nullptr;
  ShopRowSet* _rows = nullptr;
  std::string _tabKey;
  std::string _overrideTabKey;
  DateTime _end;
  int _shownSeconds = -1;
  bool _ticking = false;
  std::vector<Ref<ShopRowItemView>> _spawned;
  Ref<Text> _remainTemp;
  Ref<SceneObject> _remainTempObject;
};
