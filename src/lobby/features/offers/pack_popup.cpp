/*
 * Shows one pack, the starter pack or the running offer, and follows its purchase to the end. The
 * static Show passes the pack as view arguments; the member Show unpacks them, checks that the
 * pack is live, subscribes to its countdown and lets Refresh fill the texts and rewards.
 * `_isRookie` decides the look, the controller and the events throughout. Buy only starts the
 * purchase: its outcome comes back as an event, which closes the popup, and the caller's callback
 * runs once hiding has finished.
 */
#include "lobby/features/offers/pack_popup.h"

#include <cmath>

#include "base/format.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_rookie.h"
#include "cooking/ui/offers/pack_view.h"
#include "cooking/ui/rewards/reward_views.h"
#include "engine/injection/container.h"
#include "engine/render/drawable.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/shop/cook_shop_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/core/extensions.h"
#include "utils/lobby/term_format.h"
#include "views/prop_item.h"
#include "views/view_db.h"

REGISTER_COMPONENT(PackPopup);

// The kitchens show their offers through it.
[[maybe_unused]] const bool PackRegistered = (PackView::ShowWith() =
                                                  [](const OffersConfig::OfferInfo& offer, bool isStarterPack) {
                                                    // The assignment runs while the program's globals
                                                    // are initialised; the `true` after the comma just
                                                    // gives the constant its value. No `then` is passed,
                                                    // so closing a popup opened this way calls nothing
                                                    // back.
                                                    PackPopup::Show(offer, isStarterPack);
                                                  },
                                              true);

namespace {

/// The two looks: the starter pack's warm reds, the offer's blues.
struct Variant {
  // Title and Description are term keys for TermFormat; the remaining fields are hex colours for
  // HexToColor.
  const char* Title;
  const char* Description;
  const char* TitleShadow;
  const char* DescriptionShadow;
  const char* Countdown;
  /// Under the countdown, so that its colour reads.
  const char* CountdownPlate;
  // The first reward's count is set off by outline and shadow, the others by their text colour
  // alone.
  const char* FirstOutline;
  const char* FirstShadow;
  const char* OtherCount;
};
// The values are matched to the fields by position, so a field added or moved in Variant must be
// added or moved in both looks.
constexpr Variant Rookie{"starter_pack_title",
                         "starter_pack_tips",
                         "#6f1019",
                         "#6c2613",
                         "#99502e",
                         "#fff1d8",
                         "#6f1019",
                         "#924922",
                         "#a5582e"};
constexpr Variant Limited{"limited_pack_title",
                          "limited_pack_2",
                          "#462629",
                          "#13266c",
                          "#ffffff",
                          "#1f5c8c",
                          "#104a6f",
                          "#104a6f",
                          "#2e77a5"};

// The controller may not exist yet; the pack then counts as not live.
bool IsRookieLive() { return Controller_Rookie::Instance() && Controller_Rookie::Instance()->IsAvailableRookie(); }
bool IsOfferLive() { return Controller_Offer::Instance() && Controller_Offer::Instance()->IsOffersActive(); }

}  // namespace

void PackPopup::Show(const OffersConfig::OfferInfo& offer, bool isStarterPack, std::function<void()> then) {
  // Order and types must match what the member Show casts to: the flag, the offer, then the
  // callback. An argument of another type would be skipped there without an error.
  UIViewController::ShowView(ViewDB::PackPopup, isStarterPack, offer, std::move(then));
}

std::string PackPopup::OldPrice(double price, int discountSize, std::string_view priceText) {
  // Divides by the share still paid and rounds to the cent: 2.99 at 70% is 2.99 / 0.3 = 9.966...,
  // so 9.97. The discount must stay below 100, where the divisor becomes zero.
  const double old = std::round(price / (1.0 - discountSize / 100.0) * 100.0) / 100.0;
  return InPriceForm(old, priceText);
}

std::string PackPopup::InPriceForm(double amount, std::string_view priceText) {
  // Written as the number's shortest form, to the cent, so that "$12.99" stands beside "$4.99" and not "12.99$".
  constexpr std::string_view Digits = "0123456789";
  const size_t first = priceText.find_first_of(Digits);
  // An empty price text ends here too, so 12.99 reads "12.99$".
  if (first == std::string_view::npos) return Format("{0}$", ToText(amount));
  // Everything from the first digit to the last is replaced, separators included, and what
  // surrounds it is kept: 12.99 in the form of "4,99 €" becomes "12.99 €".
  const size_t last = priceText.find_last_of(Digits);
  return std::string(priceText.substr(0, first)) + ToText(amount) + std::string(priceText.substr(last + 1));
}

void PackPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Title", _title).Required();
  f("Description", _description).Required();
  f("Time", _time).Required();
  f("TimePlate", _timePlate);
  f("CurCost", _curCost).Required();
  f("Discount", _discount).Required();
  f("OldCost", _oldCost).Required();
  f("Anim_Loading", _loading).Required();
  f("Rookies", _rookies).Required();
  f("Limits", _limits).Required();
  f("PropItemTemplete", _itemTemplate).Required();
  f("PropItemContent", _itemContent).Required();
}

void PackPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Buy", &PackPopup::Buy);
}

void PackPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  container.Fill(_shop);
}

void PackPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  // Without these arguments the popup keeps the pack it showed last.
  if (arguments.size() >= 2) {
    if (const auto* rookie = std::any_cast<bool>(&arguments[0])) _isRookie = *rookie;
    if (const auto* offer = std::any_cast<OffersConfig::OfferInfo>(&arguments[1])) _offer = *offer;
  }
  // Cleared first, so that a callback left from an earlier showing cannot run for this one.
  _callback = {};
  if (arguments.size() >= 3) {
    if (const auto* then = std::any_cast<std::function<void()>>(&arguments[2])) _callback = *then;
  }
  // A live pack also proves that its controller exists, which Refresh relies on when it reads the
  // remaining time.
  if (!IsLive()) {
    HideForce();
    return;
  }
  ListenToCountdown();
  Refresh();
}

void PackPopup::ListenToCountdown() {
  // Shown again as the other pack while still open, it must stop counting the first pack's time.
  StopCountdown();
  if (_isRookie) {
    EventManager::Subscribe(this, &PackPopup::OnRookieChanged);
    EventManager::Subscribe(this, &PackPopup::OnRookieTime);
  } else {
    EventManager::Subscribe(this, &PackPopup::OnOfferChanged);
    EventManager::Subscribe(this, &PackPopup::OnOfferTime);
  }
}

void PackPopup::StopCountdown() {
  // All four are dropped whatever `_isRookie` says, because Show has already set it to the new
  // pack by the time this runs.
  EventManager::Unsubscribe(this, &PackPopup::OnRookieChanged);
  EventManager::Unsubscribe(this, &PackPopup::OnRookieTime);
  EventManager::Unsubscribe(this, &PackPopup::OnOfferChanged);
  EventManager::Unsubscribe(this, &PackPopup::OnOfferTime);
}

bool PackPopup::IsLive() const { return _isRookie ? IsRookieLive() : IsOfferLive(); }

// Looked up anew on each call, since only the purchase's name is stored. The result is null
// without a controller or a known purchase, and a result that is not null tells callers that the
// controller exists.
const PurchasesConfig::PurchaseInfo* PackPopup::Purchase() const {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases ? purchases->GetPurchaseByName(_offer.Purchase, false) : nullptr;
}

void PackPopup::Refresh() {
  const Variant& look = _isRookie ? Rookie : Limited;
  _rookies->SetActive(_isRookie);
  _limits->SetActive(!_isRookie);
  _loading->SetActive(false);

  AppUtils::TermFormat(_title, look.Title);
  _title->SetShadowColor(Extensions::HexToColor(look.TitleShadow));
  AppUtils::TermFormat(_description, look.Description);
  _description->SetShadowColor(Extensions::HexToColor(look.DescriptionShadow));
  _discount->SetText(Format("{0}%", _offer.DiscountSize));

  const auto* purchase = Purchase();
  const CookStoreProduct product =
      purchase ? Controller_Purchases::Instance()->GetProductById(purchase->ProductId) : CookStoreProduct{};
  // Until the store's price is known the popup says that the pack is unavailable. OnInfoChange
  // runs Refresh again once this product's information arrives.
  if (purchase && product.PriceText.empty()) {
    Controller_Purchases::Instance()->AcquireProductInformation(purchase->ProductId);
  }
  _curCost->SetText(product.PriceText.empty() ? AppUtils::TermFormat("Shop_Unavailable") : product.PriceText);
  // The starter pack is set against a fixed old price, while an offer's is worked out from its
  // current price and discount.
  _oldCost->SetText(_isRookie ? InPriceForm(StarterPackOldPrice, product.PriceText)
                              : OldPrice(product.Price, _offer.DiscountSize, product.PriceText));

  _time->SetColor(Extensions::HexToColor(look.Countdown));
  if (_timePlate) _timePlate->SetColor(Extensions::HexToColor(look.CountdownPlate));
  // Sets the time at once, so that the label does not wait for the next timer event.
  SetCountdown(_isRookie ? Controller_Rookie::Instance()->RemainTime() : Controller_Offer::Instance()->EventTimer());
  FillRewards();
}

void PackPopup::SetCountdown(TimeDelta left) {
  // Zero and negative times read "00:00"; the handlers for a pack that is over pass an empty value
  // to get this.
  _time->SetText(left.MsLong() > 0 ? left.PrettyShortWithDays() : std::string("00:00"));
}

void PackPopup::FillRewards() {
  const Variant& look = _isRookie ? Rookie : Limited;
  // Counts across all components, so that their rows fill one continuous run of slots.
  size_t shown = 0;
  for (const IRewardComponent& component : CookShopController::GetRewards(Purchase())) {
    for (const auto& row : component.rewardsType()) {
      // `shown` grows by one per reward, so one new slot is enough whenever the pool runs short.
      if (_boosters.size() <= shown) _boosters.push_back(Instantiate(_itemTemplate, _itemContent));
      PropItem& slot = *_boosters[shown];
      slot.GetObject().SetActive(true);
      // Endless lives read as a duration ("2h"); their clock ("02:00:00") is wider than the cell.
      slot.Init(row.Icon, std::nullopt,
                row.TypeStr == "Lives" ? Model_Sprite_And_Text_View::DurationText(row.Count) : row.Caption());
      // Slot 0 holds the first reward on every fill, so switching between the two looks overwrites
      // the same colours and leaves none behind.
      if (const Ref<Text>& count = slot.CountText(); count && shown == 0) {
        count->SetOutlineColor(Extensions::HexToColor(look.FirstOutline));
        count->SetShadowColor(Extensions::HexToColor(look.FirstShadow));
      } else if (count) {
        count->SetColor(Extensions::HexToColor(look.OtherCount));
      }
      ++shown;
    }
  }
  // Five slots from one pack and three rewards in the next leave slots 3 and 4 to hide.
  for (size_t i = shown; i < _boosters.size(); ++i) _boosters[i]->Hide();
}

void PackPopup::Buy() {
  const auto* purchase = Purchase();
  if (!purchase) return;
  LobbyClicks::PlaySound();
  // The pack may run out while the popup is open: the countdown handlers only change the text, so
  // the tap has to check again.
  if (!IsLive()) {
    CloseNow();
    return;
  }
  // A product the store has no price for cannot be bought; offline, the shop shows the kitchens' notice.
  if (Controller_Purchases::Instance()->GetProductById(purchase->ProductId).PriceText.empty()) return;
  // Stays on until the success or failure event switches it off.
  _loading->SetActive(true);
  _shop->Buy(purchase->Name);
}

void PackPopup::OnStartShow() {
  BasePopup::OnStartShow();
  // These do not depend on which pack is shown, so they last for the whole showing; the
  // countdown's are chosen in Show.
  EventManager::Subscribe(this, &PackPopup::OnPurchaseSuccess);
  EventManager::Subscribe(this, &PackPopup::OnPurchaseFail);
  EventManager::Subscribe(this, &PackPopup::OnInfoChange);
}

void PackPopup::OnStartHide() {
  BasePopup::OnStartHide();
  EventManager::Unsubscribe(this, &PackPopup::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &PackPopup::OnPurchaseFail);
  EventManager::Unsubscribe(this, &PackPopup::OnInfoChange);
  StopCountdown();
}

void PackPopup::OnFinishedHide() {
  BasePopup::OnFinishedHide();
  // The member is emptied before the call, so the callback runs once, and one that opens this
  // popup again can store a new callback without losing it.
  if (auto then = std::exchange(_callback, {})) then();
}

void PackPopup::OnRookieChanged(const RookieChanged& e) {
  // Other state changes need nothing here, as the timer event keeps the text current.
  if (e.Over) SetCountdown({});
}

void PackPopup::OnRookieTime(const RookieTimeChanged& e) { SetCountdown(e.Timer); }

void PackPopup::OnOfferChanged(const Offer_StateChanged& e) {
  if (e.Over) SetCountdown({});
}

void PackPopup::OnOfferTime(const Offer_TimerChange& e) { SetCountdown(e.Timer); }

void PackPopup::OnPurchaseSuccess(const Purchase_Success& e) {
  _loading->SetActive(false);
  const auto* purchase = Purchase();
  const bool ours = purchase && e.ProductId == purchase->ProductId;
  // Collected before closing, so that the reward view no longer depends on the popup's stored
  // offer.
  const auto rewards = ours ? CookShopController::GetRewards(purchase) : std::vector<IRewardComponent>{};
  CloseNow();
  // Any successful purchase closes the popup, but only this pack's own leads on to the reward
  // view.
  if (!ours) return;
  // The kitchens granted it; bought lives count at once, as everywhere the lobby sells them.
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  UIViewController::ShowView(ViewDB::CookReward, rewards);
}

void PackPopup::OnPurchaseFail(const Purchase_Fail&) {
  _loading->SetActive(false);
  // The event's product is not looked at: any failed purchase closes the popup.
  CloseNow();
}

void PackPopup::CloseNow() {
  // A purchase may end after the player has closed the popup already.
  if (GetView()->IsHidden() || GetView()->IsHiding()) return;
  HideForce();
}

void PackPopup::OnInfoChange(const Purchase_InfoChange& e) {
  // Prices arrive product by product, and those of other products change nothing shown here.
  if (const auto* purchase = Purchase(); purchase && e.ProductId == purchase->ProductId) Refresh();
}
