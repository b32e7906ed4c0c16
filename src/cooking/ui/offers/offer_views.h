#pragma once

#include <functional>
#include <string>

#include "cooking/state/config/offers_config.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/scene/component.h"
#include "framework/time/time_delta.h"

class Button;
class Setup_Event_Prize;
class Text;
struct Offer_StateChanged;
struct Offer_TimerChange;
struct Purchase_Fail;
struct Purchase_InfoChange;
struct Purchase_Success;
struct Settings_LanguageChange;
struct Window_Hide;

/// An offer's decoration bundle: "windows_offer_decoration_" and the layout's name, in lower case.
std::string OfferDecorationBundle(std::string_view layoutName);

/// The decoration of the offer's icon, the asset "OfferIconContent" of its bundle.
class Holder_Offer_Icon_Content final : public Component {
 public:
  void Describe(Fields& f) override { f("ShowPrice", ShowPrice); }

  bool ShowPrice = true;
};

/// The decoration of the offer's window, the asset "OfferWindowContent" of its bundle. Each switch hands one part of
/// the window over to the decoration.
class Holder_Offer_Window_Content final : public Component {
 public:
  void Describe(Fields& f) override;

  bool UseTimer = true;
  Ref<Transform> BuyButtonRoot;
  bool UseCustomHeader = false;
  Ref<SceneObject> HeaderRoot;
  Ref<Text> HeaderText;
  bool UseCustomRewardSetup = false;
  Ref<Setup_Event_Prize> RewardSetup;
  Ref<SceneObject> RewardsRoot;
  bool UseCustomDiscount = false;
  Ref<SceneObject> DiscountRoot;
  Ref<Text> DiscountText;
};

/// The running personal offer on a town map's bar: its discount and time left. A tap opens the offer: the lobby's
/// "Pack" where the lobby's views are, else the kitchens' own preview window.
class OfferIcon final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The offer it stands for; none while no offer runs.
  const OffersConfig::OfferInfo* Offer() const;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Init(bool isActive);
  void TryLoadOfferContent();
  bool SetupOfferContent(const Ref<SceneObject>& asset);
  void ShowDefault();
  void SetupDiscount();
  void UpdateEventTimer(TimeDelta left);
  void CheckDescription() const;
  void OnClick();
  void OnTimerChange(const Offer_TimerChange& e);
  void OnLanguageChange(const Settings_LanguageChange&);
  void OnStateChanged(const Offer_StateChanged&);

  Ref<Text> _timerText, _discountText;
  Ref<Button> _button;
  Ref<SceneObject> _defaultLayer, _contentLayer, _mainRoot, _discountRoot;
  Ref<Holder_Offer_Icon_Content> _contentHolder;
  // By name: a reloaded configuration replaces its records.
  std::string _offerName;
  TimeDelta _lastTime;
};

/// The kitchens' window of a personal offer: its title, rewards, discount, price and time left, and its buy button.
class Window_Offer_Preview final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnBuyClick", &Window_Offer_Preview::Buy); }

  void Show(const OffersConfig::OfferInfo& offer, std::function<void()> then = {});
  const OffersConfig::OfferInfo* Offer() const;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void TryLoadOfferContent();
  bool SetupOfferContent(const Ref<SceneObject>& asset);
  void ShowDefault();
  void SetupContent();
  void SetupCost();
  void SetCountLabels(Setup_Event_Prize& prize);
  void SetupDiscount(Text& text, const std::string& name);
  void SetupTitle(Text& text, const std::string& name);
  void UpdateOfferTimer(TimeDelta left);
  void Buy();
  void OnHide(const Window_Hide& e);
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseFail(const Purchase_Fail&);
  void OnInfoChange(const Purchase_InfoChange& e);
  void OnTimerChange(const Offer_TimerChange& e);

  Ref<SceneObject> _windowRoot, _loading, _defaultLayer, _contentLayer, _timerRoot, _discountRoot, _rewardsRoot,
      _headerRoot;
  Ref<Button> _buyButton;
  Ref<Text> _titleText, _timerText, _discountText, _packPriceText;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<Holder_Offer_Window_Content> _contentHolder;
  std::function<void()> _callback;
  int _lastStarterPackTimeSeconds = -1;
  std::string _offerName;
};
