/*
 * Shows a pack's preview with a button to buy it, and runs the bundle icons that lead there.
 * ShowContentPreviewWindow checks the pack and opens the window, whose Show goes through Prepare,
 * TakePreview if there is a preview, and Finish. On the way the active pack override is switched
 * off and the map's bars may be raised above their usual order. Restore undoes both, so each way
 * of closing the window has to reach it. Sales and purchases are looked up again when needed
 * rather than held as pointers.
 */
#include "cooking/ui/content_packs/content_preview_window.h"

#include "base/format.h"
#include "cooking/state/config/sale_config.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/localization/localized_text.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/offer_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Window_Content_Preview);
REGISTER_COMPONENT(Label_Content_Preview_Price);
REGISTER_COMPONENT(Holder_Bundle_Button);
REGISTER_COMPONENT(Button_Bundle);

namespace {

constexpr const char* ShopSource = "content_preview";
constexpr const char* Unavailable = "Common.Window_Notice.MessageTypes.purchase_unavailable";

Controller_Sale* Sales() { return Controller_Sale::Instance().Get(); }

// Null both when no bundle of the kind is running and when there is no sale controller, so callers
// test one thing.
const SaleConfig::BundleSaleInfo* TopBundle(ScrollType type) {
  return Sales() ? Sales()->GetTopPriceBundleByScrollType(type) : nullptr;
}

/// The map's bar shows the priciest running bundle of each kind.
const CityMapIconEntry VanityBundleIcon{UIIconType::VanityBundle,
                                        [] { return TopBundle(ScrollType::Vanity) != nullptr; }};
// The condition is a function rather than a value, so it follows the sales at the time of asking,
// and the sale controller need not exist when these globals are built.
const CityMapIconEntry SuperBundleIcon{UIIconType::SuperBundle, [] { return TopBundle(ScrollType::Super) != nullptr; }};

// An empty name gives null before Controller_Purchases is touched; any other name needs that
// controller to exist.
const PurchasesConfig::PurchaseInfo* FindPurchase(std::string_view name) {
  return name.empty() ? nullptr : Controller_Purchases::Instance()->GetPurchaseByName(name, true);
}

// A product without a valid id has no price to show, so the translated "unavailable" message takes
// its place.
std::string PriceOf(const PurchasesConfig::PurchaseInfo& purchase) {
  const CookStoreProduct product = Controller_Purchases::Instance()->GetProductById(purchase.ProductId);
  return product.ProductId.IsValid() ? product.PriceText : Controller_Locale::Trans(Unavailable);
}

Controller_Custom_Content* Packs() { return Controller_Custom_Content::Instance().Get(); }

/// Behind the windows that are open.
void OpenShopOnBundles(const std::string& source) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<ShopWindow>(
      [source](ShopWindow& window) { window.Show(ShopTabs::BundlesTab, source); });
}

/// Through the open shop where there is one, else straight from the store.
void BuyBundle(const std::string& purchaseName) {
  // With the shop open, the purchase is left to its BuyItem and the rest is skipped.
  const auto shop = Manager_Window::Instance().FindActiveWindow(WindowType::ShopWindow);
  if (const auto window = shop ? shop->GetComponent<ShopWindow>() : nullptr) return window->BuyItem(purchaseName);
  const auto* purchase = FindPurchase(purchaseName);
  auto& purchases = *Controller_Purchases::Instance();
  // An unknown purchase leaves a default id here, which then has to pass the same IsValid test as
  // a real one.
  const ProductId id = purchase ? purchases.GetProductById(purchase->ProductId).ProductId : ProductId();
  if (id.IsValid() && purchases.CanStartPurchase(id)) purchases.StartPurchase(id);
}

/// The preview's own buttons serve the lobby's popup; here the window's buttons stand in for them.
void HideLobbyButtons(const SceneObject& copy) {
  // Matched by name, so a preview whose buttons are called something else shows them beside the
  // window's own.
  for (const char* name : {"BtnClose", "BtnConfirm"}) {
    for (const Ref<Transform>& child : copy.GetTransform().Children()) {
      if (child->GetObject().Name() == name) child->GetObject().SetActive(false);
    }
  }
}

}  // namespace

// Returns false with the open windows left alone if there is no purchase, the purchase brings no
// pack, or the pack is not downloaded yet. The caller then has to decide what the player sees.
bool ShowContentPreviewWindow(const PurchasesConfig::PurchaseInfo* purchase, Action<> buy, bool forceConfirm) {
  if (!purchase || purchase->Reward.ContentItem.empty() || !Packs()) return false;
  const std::string pack = purchase->Reward.ContentItem;
  if (!Packs()->IsContentPackDownloaded(pack)) return false;
  // The name is copied because the function below may run after this call. It finds the purchase
  // again instead of keeping the pointer.
  const std::string name = purchase->Name;
  Manager_Window::Instance().TryToHideAllWindows();
  Manager_Window::Instance().ShowWindow<Window_Content_Preview>(
      [pack, name, buy, forceConfirm](Window_Content_Preview& window) {
        window.Show(pack, FindPurchase(name), buy, forceConfirm);
      });
  return true;
}

bool ShowVanityBundlePreview(const std::string& purchaseName) {
  return ShowContentPreviewWindow(
      FindPurchase(purchaseName),
      [purchaseName] {
        // The shop is asked for first, so that BuyBundle can go through it if it opens at once. If
        // it is queued instead, BuyBundle turns to the store directly.
        OpenShopOnBundles(ShopSource);
        BuyBundle(purchaseName);
      },
      true);
}

// The window

void Window_Content_Preview::Describe(Fields& f) {
  f("Holder_Content", _holderContent).Required();
  f("ConfirmButton", _confirmButton).Required();
  f("CloseButton", _closeButton).Required();
  f("ConfirmButtonText", _confirmButtonText).Required();
  f("ConfirmButtonLocale", _confirmButtonLocale);
}

void Window_Content_Preview::OnWake() { CheckDescription(); }

void Window_Content_Preview::OnEnable() {
  EventManager::Subscribe(this, &Window_Content_Preview::OnHide);
  EventManager::Subscribe(this, &Window_Content_Preview::OnDisappear);
}

// Restore runs here as well, for a window switched off without a Window_Disapper event. After that
// event it finds nothing left to undo.
void Window_Content_Preview::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Content_Preview::OnHide);
  EventManager::Unsubscribe(this, &Window_Content_Preview::OnDisappear);
  Restore();
}

void Window_Content_Preview::Prepare(Action<> buy, bool forceConfirm) {
  _buyAction = std::move(buy);
  _forceShowButton = forceConfirm;
  // Clears out the previous preview, going backwards so that a removed child cannot shift the ones
  // still to be visited.
  for (int i = _holderContent->ChildCount() - 1; i >= 0; --i) _holderContent->GetChild(i)->GetObject().Destroy();
}

void Window_Content_Preview::TakePreview(const Holder_Content_Preview_Window& preview) {
  if (Packs()) Packs()->SetActiveCurrentOverride(false);
  // Notes that the override has to be switched back on; Restore acts on this flag.
  _overridesOff = true;
  const Ref<Holder_Content_Preview_Window> copy =
      Instantiate(Ref(&const_cast<Holder_Content_Preview_Window&>(preview)), Ref(&*_holderContent));
  HideLobbyButtons(copy->GetObject());
  // Taken from the copy, since filling the original's holder would not change what is on screen.
  _boosterHolder = copy->Holder_Booster;
  // A preview without positions keeps the window's own layout.
  if (preview.CloseButtonPos != Vector2{}) _closeButton->GetTransform().SetAnchoredPosition(preview.CloseButtonPos);
  if (preview.ConfirmButtonPos != Vector2{})
    _confirmButton->GetTransform().SetAnchoredPosition(preview.ConfirmButtonPos);
  // The caller can force the button on but not off: a preview that asks for it gets it even when
  // forceConfirm is false.
  ShowConfirmButton = preview.ShowConfirmButton || _forceShowButton;
  _uiOverride = preview.NeedUiOverride;
  _needPriceOnButton = preview.NeedPriceOnButton;
}

// Comes after TakePreview because it acts on the flags and the booster holder set there. A null
// purchase means no price and no booster setup.
void Window_Content_Preview::Finish(const PurchasesConfig::PurchaseInfo* purchase) {
  _confirmButton->GetObject().SetActive(ShowConfirmButton);
  if (ShowConfirmButton) {
    // The window can be shown again, and without the clearing one tap would call OnConfirm once
    // for each showing.
    _confirmButton->OnClick.Clear();
    _confirmButton->OnClick.Add(this, &Window_Content_Preview::OnConfirm);
  }
  if (_uiOverride) SetupUIOverride();
  if (_boosterHolder && purchase) _boosterHolder->Setup(purchase->Reward);
  const bool showPrice = _needPriceOnButton && purchase;
  // The localized text is disabled while a price stands, so that the two do not both write the
  // label, and enabled again for a showing without a price.
  if (_confirmButtonLocale) _confirmButtonLocale->SetEnabled(!showPrice);
  if (showPrice) _confirmButtonText->SetText(PriceOf(*purchase));
  Controller().Show();
}

void Window_Content_Preview::Show(const std::string& pack, const PurchasesConfig::PurchaseInfo* purchase, Action<> buy,
                                  bool forceConfirm) {
  Prepare(std::move(buy), forceConfirm);
  if (const auto preview = Packs() ? Packs()->GetContent<Holder_Content_Preview_Window>(pack) : nullptr) {
    TakePreview(*preview);
  } else {
    // With no preview to ask, the button keeps its present setting unless the caller forces it on.
    ShowConfirmButton = ShowConfirmButton || forceConfirm;
  }
  Finish(purchase);
}

void Window_Content_Preview::Show(const Holder_Content_Preview_Window* preview, Action<> buy, bool forceConfirm) {
  Prepare(std::move(buy), forceConfirm);
  if (preview) {
    TakePreview(*preview);
  } else {
    ShowConfirmButton = ShowConfirmButton || forceConfirm;
  }
  // No purchase comes with a preview passed in directly, so the price and booster wishes that
  // TakePreview has just read are dropped. Resetting them any earlier would have no effect.
  _needPriceOnButton = false;
  _boosterHolder = {};
  Finish(nullptr);
}

void Window_Content_Preview::OnConfirm() {
  Controller().Hide();
  // The action is moved out before it runs. A second tap then finds it empty, and an action set
  // during the call is not wiped afterwards.
  if (auto buy = std::exchange(_buyAction, {})) buy();
}

// Answers each hiding of this window, after a confirm as well as after a plain close, so the
// bundles tab is asked for in both cases.
void Window_Content_Preview::OnHide(const Window_Hide& e) {
  if (IsOwn(e.Window)) OpenShopOnBundles(ShopSource);
}

void Window_Content_Preview::OnDisappear(const Window_Disapper& e) {
  if (IsOwn(e.Window)) Restore();
}

// May be called repeatedly: the canvases and the flag are emptied as they are handled.
void Window_Content_Preview::Restore() {
  UndoUIOverride();
  _uiOverride = false;
  // A window that took no preview never switched the override off, so it must not switch it on
  // either.
  if (!std::exchange(_overridesOff, false)) return;
  if (Packs()) Packs()->SetActiveCurrentOverride(true);
}

void Window_Content_Preview::SetupUIOverride() {
  // If the bars are still raised from an earlier showing, they go back first. Otherwise the raised
  // orders would be saved as the originals and could never be undone.
  UndoUIOverride();
  if (const Ref<Scroll_City_Map_UI> bars = FindComponent<Scroll_City_Map_UI>()) {
    // The bars' own raised canvases would sort apart from them; they follow the bars' new one while it stands.
    for (const Ref<Canvas>& inner : bars->GetComponentsInChildren<Canvas>(Inactive::Include)) {
      // Canvases that did not override sorting are left out of the list, or the undo would turn
      // overriding on for them.
      if (!inner->OverridesSorting()) continue;
      inner->SetOverrideSorting(false);
      _barsInnerCanvases.push_back(inner);
    }
    // Added after the scan above, so the new canvas is not taken for one of the inner ones.
    _barsCanvas = bars->GetObject().AddComponent<Canvas>();
    _barsCanvas->SetSortingLayer(SortingLayer::Cook_UI);
    _barsCanvas->SetSortingOrder(UiCanvasSortingOverride);
    _barsCanvas->SetOverrideSorting(true);
  }
  const Ref<TopUI> top = FindComponent<TopUI>();
  const auto raise = [this](const Ref<Canvas>& canvas, int order) {
    if (!canvas) return;
    // The order is saved before it changes, as the undo has no other source for it.
    _savedOrders.emplace_back(canvas, canvas->SortingOrder());
    canvas->SetSortingOrder(order);
  };
  if (top) raise(top->GetComponent<Canvas>(), UiCanvasSortingOverride);
  // The lives sit one step above the top bar: with the bar at order N they get N + 1.
  if (top && top->LivesRoot) raise(top->LivesRoot->GetComponent<Canvas>(), UiCanvasSortingOverride + 1);
}

void Window_Content_Preview::UndoUIOverride() {
  for (const Ref<Canvas>& inner : std::exchange(_barsInnerCanvases, {})) {
    // The bars may have been destroyed while the window was open, so each reference is tested
    // before use.
    if (inner) inner->SetOverrideSorting(true);
  }
  // Removed at once rather than later, because SetupUIOverride may add a new Canvas to the same
  // object right after this call.
  if (const Ref<Canvas> added = std::exchange(_barsCanvas, {})) added->DestroyComponentNow();
  for (const auto& [canvas, order] : std::exchange(_savedOrders, {})) {
    if (canvas) canvas->SetSortingOrder(order);
  }
}

void Window_Content_Preview::CheckDescription() const {
  if (!_holderContent || !_confirmButton || !_closeButton || !_confirmButtonText)
    Log::TraceError(Tag_Cooking_Log::UI, "Window_Content_Preview: Wrong description!");
}

// The price label

void Label_Content_Preview_Price::Describe(Fields& f) {
  f("PurchaseName", _purchaseName);
  f("PriceText", _priceText).Required();
}

void Label_Content_Preview_Price::OnStart() {
  // For an unknown purchase the label keeps the text it already has.
  if (const auto* purchase = FindPurchase(_purchaseName)) _priceText->SetText(PriceOf(*purchase));
}

// The bundle icon

void Holder_Bundle_Button::SpriteItem::Describe(Fields& f) {
  f("BundleIconName", BundleIconName);
  f("Sprite", Sprite);
}

void Holder_Bundle_Button::Describe(Fields& f) {
  f("BundleIconDefault", BundleIconDefault);
  f("Sprites", Sprites);
}

// The default icon covers three cases: no name, a name not in the list, and an entry without a
// picture. If a name is listed twice, the first entry decides.
const Sprite& Holder_Bundle_Button::GetSprite(std::string_view iconName) const {
  if (iconName.empty()) return BundleIconDefault;
  for (const SpriteItem& item : Sprites) {
    if (item.BundleIconName == iconName) return item.Sprite ? item.Sprite : BundleIconDefault;
  }
  return BundleIconDefault;
}

void Button_Bundle::Describe(Fields& f) {
  f("TimerText", _timerText).Required();
  f("Button", _button).Required();
  f("DiscountRoot", _discountRoot).Required();
  f("DiscountText", _discountText).Required();
  f("Picture", _picture);
  f("BundleHolder", _bundleHolder);
}

namespace {

// Tells the kind from the map icon component on the same object. Without that component, or with
// another icon type, there is no kind and the button has no bundle to show.
std::optional<ScrollType> KindOf(const SceneObject& icon) {
  const Ref<Holder_City_Map_UI_Icon> holder = icon.GetComponent<Holder_City_Map_UI_Icon>();
  if (!holder) return std::nullopt;
  if (holder->Type == UIIconType::VanityBundle) return ScrollType::Vanity;
  if (holder->Type == UIIconType::SuperBundle) return ScrollType::Super;
  return std::nullopt;
}

}  // namespace

void Button_Bundle::OnStart() {
  const std::optional<ScrollType> kind = KindOf(GetObject());
  const auto* sale = kind ? TopBundle(*kind) : nullptr;
  if (!sale) {
    Log::TraceFormat(Tag_Cooking_Log::Sales, LogType::Warning, {}, "Button_Bundle. BundleSaleInfo not found!");
    GetObject().SetActive(false);
    return;
  }
  _saleName = sale->Name;
  _discountRoot->SetActive(sale->DiscountSize != 0);
  // A discount of 30 reads "-30%"; with 0 the whole badge is hidden above and the text is left
  // alone.
  if (sale->DiscountSize != 0) _discountText->SetText(Format("-{0}%", sale->DiscountSize));
  if (_picture && _bundleHolder) {
    if (const Sprite& sprite = _bundleHolder->GetSprite(sale->ScrollIcon)) _picture->SetSprite(sprite);
  }
  // Fetched as the icon appears, so that a tap finds the pack's preview.
  if (const auto* purchase = FindPurchase(sale->Purchase); purchase && Packs() && *kind == ScrollType::Vanity)
    Packs()->DownloadPack(purchase->Reward.ContentItem);
  _button->OnClick.Clear();
  _button->OnClick.Add(this, &Button_Bundle::OnClick);
  GetObject().SetActive(true);
}

void Button_Bundle::OnEnable() { EventManager::Subscribe(this, &Button_Bundle::OnTimer); }

void Button_Bundle::OnDisable() { EventManager::Unsubscribe(this, &Button_Bundle::OnTimer); }

void Button_Bundle::OnClick() {
  const std::optional<ScrollType> kind = KindOf(GetObject());
  // Asked again at the tap, because the bundle found in OnStart may have ended or given way to a
  // pricier one.
  const auto* sale = kind ? TopBundle(*kind) : nullptr;
  if (!sale) return;
  if (*kind == ScrollType::Super) {
    // Super bundles have no preview here and lead to the shop, unless it is already open.
    if (!Manager_Window::Instance().HasActiveWindowType(WindowType::ShopWindow)) OpenShopOnBundles({});
    return;
  }
  const std::string purchaseName = sale->Purchase;
  // While the pack is not downloaded this call returns false, and the tap does nothing.
  ShowContentPreviewWindow(FindPurchase(purchaseName), {this, [purchaseName] { BuyBundle(purchaseName); }}, true);
}

void Button_Bundle::OnTimer(const SaleBundle_TimerChanged& e) {
  // Ticks arrive for other bundles too; the name saved in OnStart picks out this icon's own.
  if (e.Name != _saleName) return;
  const int minutes = e.Timer.Span.Minutes();
  // A tick that leaves the minutes unchanged, say 12 and again 12, does not rebuild the text.
  if (minutes == _lastMinutes) return;
  _lastMinutes = minutes;
  _timerText->SetText(e.Timer.PrettyShortWithDays());
}
