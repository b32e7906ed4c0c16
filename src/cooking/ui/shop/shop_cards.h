#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/ui/shop/shop_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "framework/time/time_delta.h"
#include "ids/booster_name.h"

class Animation_Shop_Window_Currency_Item;
class TutorialUITarget;
class Boosters_Shop_Window_Tab;
class Setup_Event_Prize;
class Text;
struct AdventCalendar_TimerChanged;
struct Purchase_InfoChange;
struct Purchase_Success;
struct SaleBundle_StateChanged;
struct SaleBundle_TimerChanged;
struct ShopWindow_TabChanged;
struct Tutorial_Finish;

/// One booster pack, bought with spoons.
class Item_Shop_Window_Booster final : public Component, public IShopItem {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::string& boosterPackName, BoosterName booster);
  void UpdateView();
  void ClickButtonBuy();
  void ClickBoosterIcon();
  void ClickLockedBooster();
  std::string GetPurchaseName() const override { return _boosterPackName; }
  BoosterName Booster() const { return _booster; }

  Ref<ShopWindow> Window;
  Ref<Boosters_Shop_Window_Tab> ParentTab;

 private:
  void OnUpdate() override;
  void OnDestroy() override;
  void OnTutorialFinish(const Tutorial_Finish& e);
  void PlayPurchaseEffect();

  Ref<Text> _title, _onIconText, _count, _price, _youHave, _saleText;
  Ref<SceneObject> _fxPrefab;
  Ref<Transform> _fxLayer;
  Ref<SceneObject> _lock, _iconGO;
  Ref<Button> _buttonBuy, _iconButton, _lockButton;
  Ref<SceneObject> _bestValue, _mostPopular, _sale;
  Ref<Image> _icon;
  Ref<TutorialUITarget> _lessonTarget;
  std::string _titleLoc;
  bool _isHaveOnIconText = false;
  std::string _boosterPackName;
  BoosterName _booster = BoosterName::AdvComp;
  bool _hasSettings = false;
  bool _init = false;
  float _currentCount = -1;
  int _actualCount = -1;
  Tween _countUp;
};

/// One spoon pack, bought with money.
class Item_Shop_Window_Currency final : public Component, public IShopItem {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::string& packName);
  void UpdateView();
  void ClickButtonBuy();
  std::string GetPurchaseName() const override { return _spoonsName; }
  /// The purchase sold: the sale's own while the pack is on sale.
  std::string PurchaseName() const;

  Ref<ShopWindow> Window;
  Ref<Animation_Shop_Window_Currency_Item> Animation;

 private:
  void OnDestroy() override;
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseInfoChange(const Purchase_InfoChange& e);

  Ref<Text> _count, _price, _boosterTime, _saleText;
  Ref<SceneObject> _boosterObj;
  Ref<Transform> _startPosition;
  Ref<SceneObject> _fxStillPrefab;
  int _spoonsCount = 1;
  Ref<SceneObject> _bestValue, _mostPopular, _sale;
  Ref<Button> _buyButton;
  Ref<Image> _icon;
  std::vector<Sprite> _iconImages;
  bool _init = false;
  std::string _spoonsName;
};

/// One bundle pack of the bundles tab.
class Item_Shop_Window_Bundle final : public Component, public IShopItem {
 public:
  NAMED_MEMBER_ENUM(BundleType, Unknown, Small, Medium, Big, Biggest, NewSmall, NewMedium);
  struct Settings_Bundle {
    BundleType Type = BundleType::Unknown;
    Color BundleColor = Color::White();
    Ref<SceneObject> Chef;
    std::string TitleLoc;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void Setup(const std::string& bundleName);
  void UpdateView();
  void OnButtonBuy();
  void ShowPreview_Content();
  std::string GetPurchaseName() const override { return _bundleName; }
  static BundleType TypeOf(const PurchasesConfig::PurchaseInfo& purchase);

  Ref<ShopWindow> Window;

 private:
  void OnDestroy() override;
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseInfoChange(const Purchase_InfoChange& e);

  Ref<Button> _buyButton, _previewButton;
  Ref<Text> _price, _title;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<SceneObject> _best, _mostPopular;
  std::vector<Ref<Image>> _coloredImages;
  std::vector<Settings_Bundle> _settings;
  bool _init = false;
  std::string _bundleName;
};

/// The card of a running sale of a custom bundle, on top of the spoons, boosters and bundles tabs.
class Bundle_Shop_Window_Custom : public Component, public IShopItem {
 public:
  void Describe(Fields& f) override;
  virtual void Setup(const std::string& bundleSaleName);
  void UpdateView();
  void OnClickBuyButton();
  std::string GetPurchaseName() const override { return _purchaseName; }
  const std::string& BundleName() const { return _bundleName; }

  Ref<ShopWindow> Window;

 protected:
  void OnDestroy() override;
  virtual void OnPurchaseSuccess(const Purchase_Success& e);

  std::string _purchaseName;

 private:
  void OnPurchaseInfoChange(const Purchase_InfoChange& e);
  void OnTimerChanged(const SaleBundle_TimerChanged& e);
  void OnStateChanged(const SaleBundle_StateChanged& e);

  Ref<Button> _buyButton;
  Ref<Text> _price, _timer;
  bool _init = false;
  int _lastMinutes = -1;
  std::string _bundleName;
};

/// The custom bundle card of the battle pass, shown only while the pass runs.
class Pass_Shop_Window_Custom_Bundle_Battle final : public Bundle_Shop_Window_Custom {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::string& bundleSaleName) override;

 private:
  void OnPurchaseSuccess(const Purchase_Success& e) override;
  /// The golden ticket's preview, from the pass's own bundle; nothing while that bundle is not loaded.
  void OnClickPreviewButton();

  std::vector<Ref<Button>> _previewButtons;
};

/// The card of a running sale of a super bundle, on top of the bundles tab, with its discount badge.
class Bundle_Shop_Window_Special final : public Component, public IShopItem {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::string& bundleName);
  void UpdateView();
  void OnButtonBuy();
  void ShowPreview_Content();
  std::string GetPurchaseName() const override { return _purchaseName; }

  Ref<ShopWindow> Window;

 private:
  void OnDestroy() override;
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseInfoChange(const Purchase_InfoChange& e);
  void OnTimerChanged(const SaleBundle_TimerChanged& e);
  void OnStateChanged(const SaleBundle_StateChanged& e);

  Ref<Button> _buyButton;
  std::vector<Ref<Button>> _previewButtons;
  Ref<Text> _price, _timer, _discountText;
  Ref<SceneObject> _discount;
  Ref<Setup_Event_Prize> _prizeSetup;
  bool _init = false;
  int _lastMinutes = -1;
  TweenSequence _discountSeq;
  std::string _purchaseName;
  std::string _bundleName;
};

/// Names a card model for a sale's template name.
struct Template_Shop_Window_Special_Bundle {
  std::string Name;
  Ref<Bundle_Shop_Window_Special> Template;
  void Describe(Fields& f);
};
struct Template_Shop_Window_Custom_Bundle {
  std::string Name;
  Ref<Bundle_Shop_Window_Custom> CustomBundle;
  Ref<SceneObject> PackItem;
  void Describe(Fields& f);
};

class Holder_Shop_Window_Special_Bundle_Template final : public Component {
 public:
  void Describe(Fields& f) override;
  const Template_Shop_Window_Special_Bundle* GetTemplate(const std::string& templateName) const;

 private:
  std::vector<Template_Shop_Window_Special_Bundle> _templates;
};

class Holder_Shop_Window_Custom_Bundle_Template final : public Component {
 public:
  void Describe(Fields& f) override;
  const Template_Shop_Window_Custom_Bundle* GetTemplate(const std::string& templateName) const;
  Ref<SceneObject> GetPack(const std::string& templateName) const;

 private:
  std::vector<Template_Shop_Window_Custom_Bundle> _templates;
};

/// A gift calendar's card, for the decorations of its run.
struct Template_Shop_Window_Advent_Container {
  std::string Name;
  Ref<SceneObject> Template;
  void Describe(Fields& f);
};

class Holder_Shop_Window_Advent_Container_Template final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The template of that name, or none.
  Ref<SceneObject> GetTemplate(const std::string& name) const;

 private:
  std::vector<Template_Shop_Window_Advent_Container> _templates;
};

/// The free tab's card of a running gift calendar: the day it has come to and the wait for the next gift, or that
/// today's waits. A tap opens the calendar, which is the lobby's.
class Calendar_Shop_Window_Advent final : public Component {
 public:
  void Describe(Fields& f) override;

  void UpdateEventTimer(TimeDelta left);
  void UpdateContainers();
  void OnTapButton();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimerChanged(const AdventCalendar_TimerChanged&);

  Ref<Button> _adventCalendarButton;
  Ref<SceneObject> _timerContainer, _giftContainer;
  Ref<Text> _timerText, _day;
  int _lastEventMinutes = -1;
  TimeDelta _left;
};

/// Hides parts of the shop until the player has come far enough.
class Item_Shop_Window_Lock final : public Component {
 public:
  void Describe(Fields& f) override;
  void Check();
  static bool IsOpen();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTabChanged(const ShopWindow_TabChanged&) { Check(); }
  void OnWindowAppear(const Window_Appear& e);

  std::vector<Ref<SceneObject>> _lockItems, _unlockItems;
  Ref<Controller_Window> _window;
};
