#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "ids/booster_name.h"
#include "ids/shop_tabs.h"

class Button;
class LayoutGroup;
class ScrollView;
class ShopWindow;
class Image;
class Bundle_Shop_Window_Custom;
class Bundle_Shop_Window_Special;
class Item_Shop_Window_Booster;
class Item_Shop_Window_Bundle;
class Item_Shop_Window_Currency;
class Holder_Shop_Window_Advent_Container_Template;
class Holder_Shop_Window_Custom_Bundle_Template;
class Holder_Shop_Window_Special_Bundle_Template;
class Tooltip_Shop_Window;
struct Purchase_Fail;
struct Sale_End;
struct Sale_Start;
struct Settings_LanguageChange;
struct Window_Appear;
struct Window_Hide;
struct Window_Show;
struct ProductId;

/// A card of the shop: the purchase (or booster pack) it sells.
class IShopItem {
 public:
  virtual ~IShopItem() = default;
  virtual std::string GetPurchaseName() const = 0;
};

/// One tab of the shop: a scroll list with the running bundle sales on top and the tab's own cards below.
class Tab_Shop_Window : public Component {
 public:
  void Describe(Fields& f) override;

  virtual void Init(ShopWindow& owner);
  virtual void SetActive(bool active);
  virtual void ActivateItems() { ActivateCustomBundleItems(); }
  /// The daily reward was claimed.
  virtual void ApplyDailyReward() {}

  ShopTabs TabType = ShopTabs::SpoonsTab;
  bool IsMadePurchase = false;
  const std::string& StatisticsName() const { return _statisticsName; }
  ScrollView* Scroll() const { return _scroll.Get(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;

  /// Reuses the card at `counter`, else copies the list's first card as the template had it, or `model`; none when it
  /// has neither.
  template <class T>
  Ref<T> ActivateItem(std::vector<Ref<T>>& items, int counter, const Ref<Transform>& parent, const Ref<T>& model);
  Ref<SceneObject> ActivateObject(std::vector<Ref<SceneObject>>& items, int counter, const Ref<Transform>& parent,
                                  const Ref<SceneObject>& model);
  /// The card of the pack bought last goes first among the tab's cards.
  template <class T>
  static void MoveUpLastPurchase(const std::vector<Ref<T>>& items, const std::string& lastPurchase);
  void ActivateCustomBundleItems();
  void ActivateSuperBundleItems();
  /// Shows the offer wall's card for `placement` when the feature and the placement allow it.
  static void ActivateOfferwallItem(const Ref<SceneObject>& item, std::string_view placement);
  /// Keeps the list's first card as the template has it, for copies: a card that was set up holds its reward's slots.
  template <class T>
  void KeepPristine(std::vector<Ref<T>>& items);

  Ref<Button> _tabButton;
  Ref<ScrollView> _scroll;
  Ref<Transform> _superBundleParent;
  Ref<Transform> _itemsParent;
  std::vector<Ref<Bundle_Shop_Window_Special>> _superBundleItems;
  std::vector<Ref<Bundle_Shop_Window_Custom>> _customBundleItems;
  int _windowTopPadding = 100;
  bool _showAllBundles = false;
  /// The sale cards' column, whose top padding gives way to `_windowTopPadding` while no special bundle stands there.
  Ref<LayoutGroup> _verticalLayout;
  float _inspectorTopPadding = 0;
  Ref<ShopWindow> _owner;
  bool _hasSuperBundles = false;
  Ref<SceneObject> _pristine;

 private:
  void OnSaleStart(const Sale_Start&) { ActivateItems(); }
  void OnSaleEnd(const Sale_End&) { ActivateItems(); }
  void OnLanguageChange(const Settings_LanguageChange&) { ActivateItems(); }

  std::string _statisticsName;
};

/// Spoon packs for money.
class Spoons_Shop_Window_Tab final : public Tab_Shop_Window {
 public:
  void Describe(Fields& f) override;
  void ActivateItems() override;

 private:
  std::vector<Ref<Item_Shop_Window_Currency>> _items;
  Ref<SceneObject> _offerwallItem;
};

/// Booster packs for spoons.
class Boosters_Shop_Window_Tab final : public Tab_Shop_Window {
 public:
  /// How one booster's cards look.
  struct Settings_Booster {
    BoosterName Booster = BoosterName::AdvComp;
    TooltipTypes TooltipType = TooltipTypes::PackAdvComp;
    std::string TitleLoc;
    bool IsHaveOnIconText = false;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void Init(ShopWindow& owner) override;
  void SetActive(bool active) override;
  void ActivateItems() override;

  const Settings_Booster* GetSettings_Booster(BoosterName booster) const;
  Ref<Item_Shop_Window_Booster> GetItem_Booster(BoosterName booster) const;
  void SetScrollToBooster(BoosterName booster);

 private:
  void OnUpdate() override;

  std::vector<Settings_Booster> _boostersSettings;
  std::vector<Ref<Item_Shop_Window_Booster>> _items;
  OrderedMap<BoosterName, Settings_Booster> _boosterSettings;
  bool _showTutorialBooster = false;
};

/// Bundles for money, with the special bundle sales on top.
class Bundles_Shop_Window_Tab final : public Tab_Shop_Window {
 public:
  void Describe(Fields& f) override;
  void ActivateItems() override;

 private:
  std::vector<Ref<Item_Shop_Window_Bundle>> _items;
};

/// What is free: the rewarded adverts, the offer wall, the gift calendar while it runs, else the daily reward.
class Free_Shop_Window_Tab final : public Tab_Shop_Window {
 public:
  void Describe(Fields& f) override;
  void Init(ShopWindow& owner) override;
  void ActivateItems() override;
  void ApplyDailyReward() override;
  /// Shows the note of an empty tab while no card shows.
  void UpdateEmpty();

 private:
  /// Shows an advert's card, last among the items, when its feature and its placement allow one.
  void ActivateVideoItem(const Ref<SceneObject>& item, bool allowed);
  void ActivateAdventCalendar(bool active);

  Ref<SceneObject> _offerwallItem, _rewardedVideoItem, _spoonsRewardedVideoItem, _chestTicketRewardedItem;
  Ref<SceneObject> _dailyRewardItem;
  Ref<Button> _dailyRewardButton;
  Ref<Holder_Shop_Window_Advent_Container_Template> _adventContainerTemplates;
  std::vector<Ref<SceneObject>> _adventCalendars;
  Ref<SceneObject> _emptyText;
};

/// The tab buttons' pictures: the shown tab's is lit.
class Tabs_Shop_Window final : public Component {
 public:
  struct TabPresenter {
    ShopTabs Type = ShopTabs::SpoonsTab;
    Ref<::Image> Image;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void UpdateTabs(ShopTabs selectedTab);

 private:
  std::vector<TabPresenter> _tabPresenters;
  Sprite _activeTabImage;
  Sprite _inactiveTabImage;
};

/// The cooking side's shop: spoons, boosters, bundles and free items, a tab each.
class ShopWindow final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  void Show(ShopTabs tab, const std::string& from);
  /// A tab button's tap: switches and says so.
  void SelectTab(ShopTabs tab);
  void SwitchTab(ShopTabs tab);
  Tab_Shop_Window* GetTab(ShopTabs tab) const;
  ShopTabs CurrentTab() const { return _currentTabType; }
  /// Starts the store purchase of a purchase of the kitchens.
  void BuyItem(const std::string& purchaseName);
  void ShowAnim_Loading();
  void HideAnim_Loading();
  bool IsLoading() const;
  void ShowBoosterTooltip(TooltipTypes type, BoosterName booster, const std::string& boosterPackName,
                          Action<> onBuyButtonClick);
  void ShowTooltip(TooltipTypes type);
  void ShowDailyReward();
  void ApplyDailyReward();
  void BuyFromSpoons() { MarkPurchase(ShopTabs::SpoonsTab); }
  void BuyFromBoosters() { MarkPurchase(ShopTabs::BoostersTab); }
  void BuyFromBundles() { MarkPurchase(ShopTabs::BundlesTab); }
  void ShopPurchaseMade(const std::string& name);
  void ShopPurchaseMade(const ProductId& id);

  Holder_Shop_Window_Special_Bundle_Template* SpecialBundleTemplates() const { return _specialBundleTemplates.Get(); }
  Holder_Shop_Window_Custom_Bundle_Template* CustomBundleTemplates() const { return _customBundleTemplates.Get(); }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void MarkPurchase(ShopTabs tab);
  void SendCloseReport();

  void OnPurchaseFail(const Purchase_Fail&) { HideAnim_Loading(); }
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowShow(const Window_Show& e);
  void OnWindowHide(const Window_Hide& e);

  std::vector<Ref<Tab_Shop_Window>> _tabList;
  Ref<Tabs_Shop_Window> _tabPresenter;
  Ref<Tooltip_Shop_Window> _tooltip;
  Ref<SceneObject> _animLoading;
  Ref<Holder_Shop_Window_Special_Bundle_Template> _specialBundleTemplates;
  Ref<Holder_Shop_Window_Custom_Bundle_Template> _customBundleTemplates;

  bool _shown = false;
  bool _placementEmitted = false;
  std::string _fromLoc;
  ShopTabs _currentTabType = ShopTabs::SpoonsTab;
  OrderedMap<std::string, Ref<Tab_Shop_Window>> _tabs;
  std::string _statisticPurchaseInfoName;
};
