#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "analytics/events/advert_reports.h"
#include "base/task.h"
#include "lobby/shop/base_shop_data.h"
#include "lobby/shop/views/one_offer_popup.h"
#include "views/base_popup.h"

class Button;
class EnergyController;
class ShopItemView;
class Slider;
class Text;

/// Energy outside the full shop: a refill for jewels, a little for an advert, and the booster's banner, with the bar
/// and the time to the next point.
class BuyEnergyPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  /// Prepares the offers again, as after a refill bought here.
  void Reset();
  void OnPurchaseButtonClicked();
  void OnAdWatchButtonClicked();
  const Ref<ShopItemView>& GetItem() const { return _getItem; }
  const std::string& AdvertKey() const { return _adsTargetKey; }

  /// A new day starts the tab's counts again, and with them a rising price.
  static void DailyRollover(const std::string& tab, bool limitedToo);

 private:
  void OnStartShow() override;
  void OnStartHide() override;
  void OnUpdate() override;
  void Prepare();
  void ShowEnergy();
  static int TimerSeconds(const EnergyController& energy);
  Task<> Buy(Ref<ShopItemView> cell);
  Task<> EnableLater();

  Ref<ShopItemView> _energyItem;
  Ref<ShopItemView> _advertItem;
  Ref<ShopItemView> _bannerItem;
  Ref<SceneObject> _goShop;
  Ref<Text> _adTimerText;
  Ref<Text> _timerText;
  Ref<Text> _barText;
  Ref<Slider> _bar;
  Ref<ShopItemView> _getItem;
  std::string _adsTargetKey = "AdsEnergy_0";
  std::string _adsTargetKeyNonPay = "AdsEnergy_0";
  std::vector<BaseShopData> _energyDatas;
  bool _advertShown = false;
  /// How the popup was left, for the advert button's report.
  AnalyticsController::AdsButtonType _buttonType = AnalyticsController::AdsButtonType::Cancel;
  /// Energy, unlimited, charging and the timer's seconds last shown; the view redraws when any changes.
  std::tuple<int, bool, bool, int> _shown{-1, false, false, -1};
  Task<> _enabling;
};

/// The energy booster: a day in which energy comes back twice as fast.
class BuyEnergyBoosterPopup final : public OneOfferPopup {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStartShow() override;
  std::string BuyFrom() const override;
  void OnBought(const BaseShopData& offer) override;

  Ref<Text> _before;
  Ref<Text> _after;
};

/// Energy for jewels on a local event's board, in a popup of its own.
class BuyEventBoardPopup final : public OneOfferPopup {
 public:
  /// Prepares the offer again.
  void Reset();

 private:
  void OnStartShow() override;
  std::string BuyFrom() const override;
  void Prepare();
};

/// The minutes a point of energy takes, without the booster or with it.
class EnergyBoosterChargeTimeText final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnEnable() override;

  bool _isBefore = true;
};

/// The energy counter's button: the energy popup, or the shop's energy tab while the shop is open.
class BuyEnergyButton final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void OnClick();
};
