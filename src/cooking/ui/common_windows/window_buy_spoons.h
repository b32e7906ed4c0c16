#pragma once

#include <string>
#include <utility>

#include "cooking/state/config/purchases_config.h"
#include "cooking/ui/windows/controller_window.h"

class Card_Offerwall_Spoons;
class Image;
class Text;
struct Purchase_Fail;
struct Purchase_InfoChange;
struct Purchase_Success;
struct Tapjoy_RewardReceived;
struct Window_Appear;
struct Window_Hide;
struct Window_Show;

/// One spoon pack on offer: its picture, amount and price.
class Card_Buy_Spoons_Purchase final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(const PurchasesConfig::PurchaseInfo& purchase);
  /// Only when the price is that of this card's product.
  void TryUpdateCost(const PurchasesConfig::PurchaseInfo* purchase, const ProductId& id);

 private:
  void OnWake() override;
  void UpdateCost(const PurchasesConfig::PurchaseInfo& purchase);

  Ref<Image> _realImage;
  Ref<Text> _cost;
  Ref<Text> _amount;
  Ref<Text> _immortalityCount;
  Ref<SceneObject> _immortalityObj;
};

/// Sells spoons when the player lacks them: the smallest pack that covers the shortfall, and the next one.
class Window_Buy_Spoons final : public Window_Base {
 public:
  using PurchaseInfo = PurchasesConfig::PurchaseInfo;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// `insufficient` spoons are missing; with `isEnough` the player only wants more.
  void Setup(int insufficient, bool isEnough, const std::string& context);

  /// The left and right purchases for a shortfall, or nulls when fewer than two packs fit.
  static std::pair<const PurchaseInfo*, const PurchaseInfo*> ChoosePurchases(int insufficient);

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Subscribe();
  void Unsubscribe();

  void BuyMinimal() { BuyInfo(_fitPurchase); }
  void BuyBest() { BuyInfo(_nextPurchase); }
  void BuyInfo(const PurchaseInfo* purchase);

  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseFail(const Purchase_Fail& e);
  void OnPurchaseInfoChange(const Purchase_InfoChange& e);
  void OnWindowShow(const Window_Show& e);
  void OnWindowHide(const Window_Hide& e);
  void OnOfferwallRewardReceived(const Tapjoy_RewardReceived&);
  void OnWindowAppear(const Window_Appear& e);
  void ShowLoading(bool show);

  Ref<Card_Offerwall_Spoons> _offerwallCard;
  Ref<SceneObject> _notEnoughHeader;
  Ref<SceneObject> _getMoreHeader;
  Ref<SceneObject> _animLoading;
  Ref<SceneObject> _windowContent;
  bool _saleReplace = true;
  Ref<Card_Buy_Spoons_Purchase> _leftCard;
  Ref<Card_Buy_Spoons_Purchase> _rightCard;
  Ref<SceneObject> _minimalHeader;
  Ref<SceneObject> _minimalSaleHeader;
  Ref<Text> _minimalSaleText;
  Ref<SceneObject> _bestHeader;
  Ref<SceneObject> _bestSaleHeader;
  Ref<SceneObject> _bestMostPopularHeader;
  Ref<Text> _bestSaleText;

  const PurchaseInfo* _fitPurchase = nullptr;
  const PurchaseInfo* _nextPurchase = nullptr;
  bool _externPurchaseHandling = false;
  bool _subscribed = false;
  /// The product bought in this window, for the report of its closing.
  std::string _madePurchaseIdStr;
};
