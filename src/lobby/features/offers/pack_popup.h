#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cooking/state/config/offers_config.h"
#include "cooking/state/config/purchases_config.h"
#include "views/base_popup.h"

class CookShopController;
class Drawable;
class PropItem;
class Text;
struct Offer_StateChanged;
struct Purchase_InfoChange;
struct Offer_TimerChange;
struct Purchase_Fail;
struct Purchase_Success;
struct RookieChanged;
struct RookieTimeChanged;

/// The lobby's popup "Pack": the running personal offer, or the starter pack, with its price, its old price, its
/// discount, what it holds and its countdown. It buys the pack, and closes itself once the pack is no longer live.
class PackPopup final : public BasePopup {
 public:
  /// The old price that the starter pack is set against.
  static constexpr double StarterPackOldPrice = 12.99;

  /// Opens "Pack"; `then` runs once it has closed.
  static void Show(const OffersConfig::OfferInfo& offer, bool isStarterPack, std::function<void()> then = {});
  /// The price before the discount, as the popup writes it: 9.99 at 50% reads "19.98$".
  /// Before the discount, written as the store writes `priceText` (its currency sign where the store puts it).
  static std::string OldPrice(double price, int discountSize, std::string_view priceText = {});
  /// The amount in the form of the store's price text; without one, the amount and a trailing "$".
  static std::string InPriceForm(double amount, std::string_view priceText);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;
  void Show(bool instant, const ViewArguments& arguments) override;

 private:
  void OnStartShow() override;
  void OnStartHide() override;
  void OnFinishedHide() override;

  bool IsLive() const;
  const PurchasesConfig::PurchaseInfo* Purchase() const;
  void Refresh();
  void ListenToCountdown();
  void StopCountdown();
  void SetCountdown(TimeDelta left);
  void FillRewards();
  void Buy();
  void OnRookieChanged(const RookieChanged& e);
  void OnRookieTime(const RookieTimeChanged& e);
  void OnOfferChanged(const Offer_StateChanged& e);
  void OnOfferTime(const Offer_TimerChange& e);
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseFail(const Purchase_Fail& e);
  void CloseNow();
  void OnInfoChange(const Purchase_InfoChange& e);

  Ref<Text> _title, _description, _time, _curCost, _discount, _oldCost;
  Ref<SceneObject> _loading, _rookies, _limits;
  Ref<Drawable> _timePlate;
  Ref<PropItem> _itemTemplate;
  Ref<Transform> _itemContent;
  std::vector<Ref<PropItem>> _boosters;
  Ref<CookShopController> _shop;

  OffersConfig::OfferInfo _offer;
  bool _isRookie = false;
  std::function<void()> _callback;
};
