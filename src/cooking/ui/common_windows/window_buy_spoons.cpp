/*
 * Offers two spoon packs side by side, starts the purchase of the chosen one and follows it to its
 * end. Setup opens the window, picks the packs, swaps in sale variants and fills the cards. The
 * buy operations then go through BuyInfo, and the store's answer comes back as an event that
 * closes the window. The cards, the buy operations and the price updates share the two pack
 * pointers, so these must be final before a card is filled. Store events are heard from Setup
 * until the window is disabled, the appearance of other windows from wake to destruction.
 */
#include "cooking/ui/common_windows/window_buy_spoons.h"

#include "cooking/ui/shop/shop_advert_cards.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/play_points_reward_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/text_utils.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/advert_events.h"
#include "events/purchase_events.h"
#include "events/window_events.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Card_Buy_Spoons_Purchase);
REGISTER_COMPONENT(Window_Buy_Spoons);

namespace {

std::string BuyText() { return Controller_Locale::Trans("CommonUI.Window_Buy_Spoons.ButtonBuy"); }

// Lets optional scene objects stay unbound: a null reference is skipped, so callers need no check
// of their own.
void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void Card_Buy_Spoons_Purchase::Describe(Fields& f) {
  f("RealImage", _realImage);
  f("Cost", _cost).Required();
  f("Amount", _amount).Required();
  f("ImmortalityCount", _immortalityCount);
  f("ImmortalityObj", _immortalityObj);
}

// The label stands in for a price until UpdateCost has one to show.
void Card_Buy_Spoons_Purchase::OnWake() { _cost->SetText(BuyText()); }

void Card_Buy_Spoons_Purchase::Setup(const PurchasesConfig::PurchaseInfo& purchase) {
  _amount->SetText("x" + std::to_string(purchase.Count()));
  if (const auto& sprites = Controller_Sprite_Setup::Instance(); sprites && _realImage) {
    if (const Sprite sprite = sprites->GetSpoonsPackSprite(purchase.Image)) {
      _realImage->SetSprite(sprite);
      // Packs have pictures of different sizes, so the image is fitted again after each change of
      // sprite.
      _realImage->SetNativeSize();
    }
  }
  // Zero minutes means that the pack brings no immortality, and the whole block is then hidden.
  // The text is set only for a positive time.
  const int minutes = Info_Immortality_Purchases::FindPurchaseTime(purchase.Name);
  Show(_immortalityObj, minutes > 0);
  if (minutes > 0 && _immortalityCount) _immortalityCount->SetText(Controller_Locale::FormatTimeMinutes(minutes));
  UpdateCost(purchase);
}

// Price news arrives for one product at a time and reaches both cards, so each compares the id
// with its own pack. A null pack, as before a successful Setup, is ignored.
void Card_Buy_Spoons_Purchase::TryUpdateCost(const PurchasesConfig::PurchaseInfo* purchase, const ProductId& id) {
  if (purchase && purchase->ProductId == id) UpdateCost(*purchase);
}

void Card_Buy_Spoons_Purchase::UpdateCost(const PurchasesConfig::PurchaseInfo& purchase) {
  const CookStoreProduct product = Controller_Purchases::Instance()->GetProductById(purchase.ProductId);
  // An invalid id in the returned product means that the store's details are not there yet. The
  // card then keeps the buy label, and a later Purchase_InfoChange brings the price.
  _cost->SetText(product.ProductId.IsValid() ? product.PriceText : BuyText());
}

void Window_Buy_Spoons::Describe(Fields& f) {
  f("OfferwallCard", _offerwallCard);
  f("NotEnoughHeader", _notEnoughHeader).Required();
  f("GetMoreHeader", _getMoreHeader).Required();
  f("Anim_Loading", _animLoading).Required();
  f("WindowContent", _windowContent).Required();
  f("SaleReplace", _saleReplace);
  f("LeftCard", _leftCard).Required();
  f("RightCard", _rightCard).Required();
  f("MinimalHeader", _minimalHeader);
  f("MinimalSaleHeader", _minimalSaleHeader);
  f("MinimalSaleText", _minimalSaleText);
  f("BestHeader", _bestHeader);
  f("BestSaleHeader", _bestSaleHeader);
  f("BestMostPopularHeader", _bestMostPopularHeader);
  f("BestSaleText", _bestSaleText);
}

void Window_Buy_Spoons::DescribeOperations(Operations& op) {
  op("BuyMinimal", &Window_Buy_Spoons::BuyMinimal);
  op("BuyBest", &Window_Buy_Spoons::BuyBest);
}

// This subscription is kept apart from those in Subscribe because it has to work while the window
// is disabled too.
void Window_Buy_Spoons::OnWake() { EventManager::Subscribe(this, &Window_Buy_Spoons::OnWindowAppear); }

void Window_Buy_Spoons::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnWindowAppear);
  Unsubscribe();
}

void Window_Buy_Spoons::OnDisable() { Unsubscribe(); }

// The flag makes repeated calls harmless: a second Setup on an open window does not subscribe
// twice, and OnDestroy may follow OnDisable. A handler added here needs its counterpart in
// Unsubscribe.
void Window_Buy_Spoons::Subscribe() {
  if (_subscribed) return;
  _subscribed = true;
  EventManager::Subscribe(this, &Window_Buy_Spoons::OnPurchaseInfoChange);
  EventManager::Subscribe(this, &Window_Buy_Spoons::OnPurchaseSuccess);
  EventManager::Subscribe(this, &Window_Buy_Spoons::OnPurchaseFail);
  EventManager::Subscribe(this, &Window_Buy_Spoons::OnWindowShow);
  EventManager::Subscribe(this, &Window_Buy_Spoons::OnWindowHide);
  EventManager::Subscribe(this, &Window_Buy_Spoons::OnOfferwallRewardReceived);
}

void Window_Buy_Spoons::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnPurchaseInfoChange);
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnPurchaseFail);
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnWindowShow);
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnWindowHide);
  EventManager::Unsubscribe(this, &Window_Buy_Spoons::OnOfferwallRewardReceived);
}

std::pair<const Window_Buy_Spoons::PurchaseInfo*, const Window_Buy_Spoons::PurchaseInfo*>
Window_Buy_Spoons::ChoosePurchases(int insufficient) {
  const auto& purchases = *Controller_Purchases::Instance();
  // A fixed offer names both packs itself and ignores the shortfall. If either name is not found,
  // the error is logged and the search below takes over.
  if (const auto* offer = purchases.RealOfferInfo(); offer && offer->IsFixed) {
    const auto* min = purchases.GetPurchaseByName(offer->MinPack, true);
    const auto* max = purchases.GetPurchaseByName(offer->MaxPack, true);
    if (min && max) return {min, max};
    Log::TraceErrorFormat(LogTag::Common, "Failed to setup fixed spoons packs '{0}' and '{1}' in Buy Spoons window.",
                          offer->MinPack, offer->MaxPack);
  }
  const PurchaseInfo* fit = nullptr;
  // Takes the first two packs that pass, in the order of the list, so "smallest" holds only while
  // the list runs from small to large. With 30 spoons missing and packs of 10, 50 and 120, the 10
  // is skipped and the result is 50 and 120. With 100 missing only the 120 is left, and the result
  // is two nulls.
  for (const PurchaseInfo& purchase : purchases.GetPurchases()) {
    if (purchase.IsDisabled || purchase.IsHidden || purchase.Count() < 2 || purchase.Count() < insufficient) continue;
    const auto* kept = purchases.GetPurchaseByName(purchase.Name, true);
    if (!fit) {
      fit = kept;
    } else {
      return {fit, kept};
    }
  }
  return {nullptr, nullptr};
}

void Window_Buy_Spoons::Setup(int insufficient, bool isEnough, const std::string& context) {
  Show(_getMoreHeader, isEnough);
  Show(_notEnoughHeader, !isEnough);

  Controller().Show();
  // An earlier purchase may have hidden the content in BuyInfo, so it is shown again at each
  // opening.
  _windowContent->SetActive(true);
  Subscribe();
  // Remembered for BuyInfo, which hides the content once the purchase has started if success is
  // handled elsewhere.
  _externPurchaseHandling = Controller_Purchases::IsPurchaseSucceedEngaged();
  ShowLoading(false);
  if (_offerwallCard) _offerwallCard->Setup(Card_Offerwall_Spoons::CanActivateOfferwall());

  std::tie(_fitPurchase, _nextPurchase) = ChoosePurchases(insufficient);
  if (!_fitPurchase || !_nextPurchase) {
    Log::TraceError(Tag_Cooking_Log::Purchase, "Window_Buy_Spoons: cannot find purchases info");
    return;
  }
  // During a sale each pack is sold as its sale variant; the item keeps telling the headers and texts.
  const SaleConfig::ItemInfo* fitSale = nullptr;
  const SaleConfig::ItemInfo* nextSale = nullptr;
  if (const auto& sale = Controller_Sale::Instance(); sale && sale->IsSaleActive()) {
    // The item is looked up first, while the pointer still has the regular pack's name. Without a
    // sale variant the regular pack stays. An item that is not enabled is dropped, so headers and
    // texts treat the pack as not on sale.
    const auto replace = [&](const PurchaseInfo*& purchase, const SaleConfig::ItemInfo*& item) {
      item = sale->GetSaleItemInfoByName(purchase->Name);
      if (const auto* salePurchase = sale->TryGetSalePurchase(purchase->Name)) purchase = salePurchase;
      if (item && !item->Enabled) item = nullptr;
    };
    replace(_fitPurchase, fitSale);
    replace(_nextPurchase, nextSale);
  }
  auto& purchases = *Controller_Purchases::Instance();
  // Requested after the sale swap, so that the ids are those of the packs really sold.
  purchases.AcquireProductInformation(_fitPurchase->ProductId);
  purchases.AcquireProductInformation(_nextPurchase->ProductId);
  _leftCard->Setup(*_fitPurchase);
  _rightCard->Setup(*_nextPurchase);
  if (!isEnough && !context.empty())
    Controller_Statistics::Instance()->ContextOfferNotEnoughSpoons(context, _fitPurchase->Name);

  const bool fitOnSale = fitSale != nullptr;
  const bool nextOnSale = nextSale != nullptr;
  // With _saleReplace a sale header takes the place of the regular ones. Without it, a left pack
  // on sale shows both its headers, and the right pack keeps its regular ones.
  Show(_minimalHeader, !(fitOnSale && _saleReplace));
  Show(_minimalSaleHeader, fitOnSale);
  Show(_bestHeader, _nextPurchase->IsBest && (!nextOnSale || !_saleReplace));
  Show(_bestMostPopularHeader, _nextPurchase->IsPopular && (!nextOnSale || !_saleReplace));
  Show(_bestSaleHeader, nextOnSale && _saleReplace);
  if (_minimalSaleText) _minimalSaleText->SetText(TextUtils::GetSaleText(fitSale));
  if (_bestSaleText) _bestSaleText->SetText(TextUtils::GetSaleText(nextSale));
}

void Window_Buy_Spoons::BuyInfo(const PurchaseInfo* purchase) {
  if (!purchase) return;
  if (!Controller_Download::Instance()->CheckConnection()) {
    Starter_Common::AbstractInstance()->OpenNoConnectionWindow();
    return;
  }
  auto& purchases = *Controller_Purchases::Instance();
  // Checked before the loading animation starts, because a refused purchase would bring no event
  // to stop it.
  if (!purchases.CanStartPurchase(purchase->ProductId)) return;
  // Turned on before the purchase starts, so that an answer arriving during the call still leaves
  // it off.
  ShowLoading(true);
  purchases.StartPurchase(purchase->ProductId);
  if (_externPurchaseHandling) _windowContent->SetActive(false);
}

void Window_Buy_Spoons::ShowLoading(bool show) { _animLoading->SetActive(show); }

void Window_Buy_Spoons::OnPurchaseSuccess(const Purchase_Success& e) {
  // Stored before Hide, since OnWindowHide reports this id and would otherwise count the offer as
  // declined.
  _madePurchaseIdStr = e.ProductId.Id;
  ShowLoading(false);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  Controller().Hide();
  const auto& kitchen = Starter_Kitchen::Instance();
  // Spoons bought in the middle of a level are added to that level's statistics as well. Outside
  // an active level there is nothing to add to.
  if (kitchen && kitchen->CurStats() && Controller_Level::Instance()->IsLevelActive())
    kitchen->CurStats()->CollectedReal += Controller_Purchases::Instance()->GetPurchaseCountByProductId(e.ProductId);
}

void Window_Buy_Spoons::OnPurchaseFail(const Purchase_Fail&) {
  ShowLoading(false);
  Controller().Hide();
}

void Window_Buy_Spoons::OnPurchaseInfoChange(const Purchase_InfoChange& e) {
  _leftCard->TryUpdateCost(_fitPurchase, e.ProductId);
  _rightCard->TryUpdateCost(_nextPurchase, e.ProductId);
}

void Window_Buy_Spoons::OnWindowShow(const Window_Show& e) {
  if (IsOwn(e.Window)) Controller_Statistics::Instance()->EmitPlacement("context_iap_spoons");
}

void Window_Buy_Spoons::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  Controller_Statistics::Instance()->ContextOfferWindowHide(
      "context_spoons", _madePurchaseIdStr.empty() ? "context_offer_declined" : _madePurchaseIdStr);
}

// The reward came from the offerwall and not from a pack, so this window gives way to the one that
// shows the reward.
void Window_Buy_Spoons::OnOfferwallRewardReceived(const Tapjoy_RewardReceived&) {
  Controller().Hide();
  Manager_Window::Instance().ShowWindow<Window_Play_Points_Reward>(
      [](Window_Play_Points_Reward& window) { window.Show(false); });
}

// The end of a level makes the offer pointless: a win or lose window removes this one, even if it
// is not on screen.
void Window_Buy_Spoons::OnWindowAppear(const Window_Appear& e) {
  if (!e.Window || !GetComponent<Controller_Window>()) return;
  if (e.Window->Type == WindowType::WinWindow || e.Window->Type == WindowType::LoseWindow) Controller().Kill();
}
