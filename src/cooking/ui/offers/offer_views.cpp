/*
 * Shows the running personal offer as an icon on a town map's bar and in a preview window, and
 * grants its rewards once a purchase made there succeeds. Icon and window keep just the offer's
 * name and look the record up again when they need it, so a null offer is an ordinary case. Their
 * look comes from a bundle that loads asynchronously: both layers are hidden first, then the
 * loaded content or the default layer is turned on. Buying is split the same way: Buy starts the
 * purchase, and purchase events finish it.
 */
#include "cooking/ui/offers/offer_views.h"

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/offers/pack_view.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(Holder_Offer_Icon_Content);
REGISTER_COMPONENT(Holder_Offer_Window_Content);
REGISTER_COMPONENT(OfferIcon);
REGISTER_COMPONENT(Window_Offer_Preview);

namespace {

constexpr const char* IconAsset = "OfferIconContent";
constexpr const char* WindowAsset = "OfferWindowContent";
constexpr const char* CountFormat = "x{0}";

Controller_Offer* Offers() { return Controller_Offer::Instance().Get(); }

// A missing controller counts as no offer running, so callers need no null check of their own.
bool IsOffersActive() { return Offers() && Offers()->IsOffersActive(); }

/// The map's bar shows the offer's icon while an offer runs.
const CityMapIconEntry OfferMapIcon{UIIconType::Offer, &IsOffersActive};

// Passes a null offer through as null, so the result of a failed FindOffer can be handed in
// directly and checked once.
const PurchasesConfig::PurchaseInfo* PurchaseOf(const OffersConfig::OfferInfo* offer) {
  return offer ? Controller_Purchases::Instance()->GetPurchaseByName(offer->Purchase, true) : nullptr;
}

const OffersConfig::OfferInfo* FindOffer(const std::string& name) {
  return name.empty() || !Offers() ? nullptr : Offers()->FindOfferByName(name);
}

std::string DecorationName(const std::string& name) { return name.empty() ? std::string("Default") : name; }

/// Fetches a decoration bundle's asset; none when the bundle or the asset is missing.
template <class Owner>
void LoadDecoration(Owner* owner, const std::string& layoutName, const char* asset,
                    void (*then)(Owner*, const Ref<SceneObject>&)) {
  // Success and failure both end in one call of then, with an empty reference standing for
  // failure. It is a plain function pointer and captures nothing, so the owner is handed back to
  // it as an argument.
  Context_Cooking::Instance()
      .BundleLoader()
      .DownloadBundle(OfferDecorationBundle(layoutName))
      .Then(owner, [owner, asset, then](const BundleHandle& bundle) { then(owner, bundle->LoadAsset(asset)); })
      .Catch(owner, [owner, then](const Failure& error) {
        Log::TraceErrorFormat(LogTag::Common, "The offer's decoration did not load: {0}", error.Message());
        // The callers have hidden both of their layers by now; without this call a failed download
        // would leave them hidden, as the default layer is turned on from here.
        then(owner, {});
      });
}

/// Buys an offer as the lobby's popup does; false when nothing was started.
bool StartBuying(const OffersConfig::OfferInfo* offer) {
  // The connection is checked before the product, so an offline player gets the no-connection
  // window, while an invalid or blocked product ends quietly with false. True means no more than
  // that the purchase was started; its outcome arrives later as an event.
  const auto* purchase = PurchaseOf(offer);
  if (!purchase) return false;
  auto& purchases = *Controller_Purchases::Instance();
  const ProductId id = purchases.GetProductById(purchase->ProductId).ProductId;
  if (!Controller_Download::Instance()->CheckConnection()) {
    Starter_Common::AbstractInstance()->OpenNoConnectionWindow();
    return false;
  }
  if (!id.IsValid() || !purchases.CanStartPurchase(id)) return false;
  purchases.StartPurchase(id);
  return true;
}

// The immortality minutes are worked out from the purchase's name and reward and added together
// with the reward. They are applied afterwards, and just when there are some, so an offer without
// immortality leaves that controller alone.
void GrantOffer(const OffersConfig::OfferInfo& offer) {
  const auto* purchase = PurchaseOf(&offer);
  if (!purchase) return;
  const int minutes = Info_Immortality_Purchases::GetRewardImmortality(purchase->Name, purchase->Reward);
  Helper_Collect::Instance().AddPurchaseReward(purchase->Reward, minutes);
  if (minutes > 0) Controller_Immortality::Instance()->ApplyReward_Immortality();
}

}  // namespace

// Lower case makes the spelling in the configuration irrelevant: "Spring" and "SPRING" both give
// "windows_offer_decoration_spring".
std::string OfferDecorationBundle(std::string_view layoutName) {
  return "windows_offer_decoration_" + Strings::ToLower(layoutName);
}

void Holder_Offer_Window_Content::Describe(Fields& f) {
  f("UseTimer", UseTimer);
  f("BuyButtonRoot", BuyButtonRoot);
  f("UseCustomHeader", UseCustomHeader);
  f("HeaderRoot", HeaderRoot);
  f("HeaderText", HeaderText);
  f("UseCustomRewardSetup", UseCustomRewardSetup);
  f("RewardSetup", RewardSetup);
  f("RewardsRoot", RewardsRoot);
  f("UseCustomDiscount", UseCustomDiscount);
  f("DiscountRoot", DiscountRoot);
  f("DiscountText", DiscountText);
}

// The icon

void OfferIcon::Describe(Fields& f) {
  f("TimerText", _timerText);
  f("Button", _button);
  f("DiscountText", _discountText);
  // The two layers are used without a null check and so are required. The other references are
  // tested before each use and may be absent from a layout.
  f("DefaultLayer", _defaultLayer).Required();
  f("ContentLayer", _contentLayer).Required();
  f("MainRoot", _mainRoot);
  f("DiscountRoot", _discountRoot);
}

const OffersConfig::OfferInfo* OfferIcon::Offer() const { return FindOffer(_offerName); }

// The name must be set before Init, which finds the offer through it.
void OfferIcon::OnStart() {
  CheckDescription();
  const bool active = IsOffersActive();
  _offerName = active ? Offers()->GetCurrentOffer().value_or("") : std::string();
  Init(active);
  // No timer event has arrived yet, so this writes the initial _lastTime; the first
  // Offer_TimerChange replaces it.
  UpdateEventTimer(_lastTime);
  EventManager::Subscribe(this, &OfferIcon::OnTimerChange);
  EventManager::Subscribe(this, &OfferIcon::OnLanguageChange);
  EventManager::Subscribe(this, &OfferIcon::OnStateChanged);
  // Fired even when no offer runs and the icon has just hidden itself.
  EventManager::Fire(Map_IconLoad{});
}

// Subscriptions end here and not on disabling, because Init deactivates the icon's own object when
// no offer runs. The icon must stay subscribed then, since Offer_StateChanged is what brings it
// back.
void OfferIcon::OnDestroy() {
  EventManager::Unsubscribe(this, &OfferIcon::OnTimerChange);
  EventManager::Unsubscribe(this, &OfferIcon::OnLanguageChange);
  EventManager::Unsubscribe(this, &OfferIcon::OnStateChanged);
}

// Runs at the start and again on each state change, so it has to be repeatable. The main root
// stays off until the decoration or the default look is ready.
void OfferIcon::Init(bool isActive) {
  GetObject().SetActive(isActive);
  if (_mainRoot) _mainRoot->SetActive(false);
  if (!isActive) return;
  TryLoadOfferContent();
  // The bundle may still be loading here. With no content holder the discount is shown;
  // SetupOfferContent applies the decoration's ShowPrice when it arrives.
  SetupDiscount();
  if (_button) {
    // Cleared first because Init repeats; otherwise one tap would call OnClick several times.
    _button->OnClick.Clear();
    _button->OnClick.Add(this, &OfferIcon::OnClick);
  }
}

void OfferIcon::TryLoadOfferContent() {
  _defaultLayer->SetActive(false);
  _contentLayer->SetActive(false);
  const auto* offer = Offer();
  if (!offer || !offer->Layout) return ShowDefault();
  LoadDecoration<OfferIcon>(this, offer->Layout->Icon, IconAsset, [](OfferIcon* self, const Ref<SceneObject>& asset) {
    if (!self->SetupOfferContent(asset)) self->ShowDefault();
  });
}

// False means there was no asset, and the caller then shows the default. Content without a holder
// component still counts as success and leaves the discount's visibility as it was.
bool OfferIcon::SetupOfferContent(const Ref<SceneObject>& asset) {
  if (!asset) return false;
  // Counts down so that the indexes still to come stay valid even if a destroyed child leaves the
  // list at once.
  for (int i = _contentLayer->GetTransform().ChildCount() - 1; i >= 0; --i)
    _contentLayer->GetTransform().GetChild(i)->GetObject().Destroy();
  const Ref<SceneObject> content = Instantiate(asset, Ref(&_contentLayer->GetTransform()));
  _contentHolder = content->GetComponent<Holder_Offer_Icon_Content>();
  if (_contentHolder && _discountRoot) _discountRoot->SetActive(_contentHolder->ShowPrice);
  _contentLayer->SetActive(true);
  if (_mainRoot) _mainRoot->SetActive(true);
  return true;
}

void OfferIcon::ShowDefault() {
  _defaultLayer->SetActive(true);
  if (_mainRoot) _mainRoot->SetActive(true);
}

// A DiscountSize of 30 reads "-30%". Without an offer the whole discount is hidden.
void OfferIcon::SetupDiscount() {
  const auto* offer = Offer();
  if (!_discountRoot) return;
  if (!offer) return _discountRoot->SetActive(false);
  if (_discountText) _discountText->SetText(Format("-{0}%", offer->DiscountSize));
  _discountRoot->SetActive(!_contentHolder || _contentHolder->ShowPrice);
}

void OfferIcon::UpdateEventTimer(TimeDelta left) {
  if (_timerText) _timerText->SetText(left.PrettyShortWithDays());
}

// Reports an incomplete layout but does not stop the icon, which goes on with the parts it has.
void OfferIcon::CheckDescription() const {
  if (!_timerText || !_button || !_discountRoot || !_discountText || !_mainRoot)
    Log::TraceError(Tag_Cooking_Log::Offers, "OfferIcon. Wrong description!");
}

void OfferIcon::OnClick() {
  const auto* offer = Offer();
  if (!offer) return;
  // A town's map has no lobby views: there the kitchens' own window presents the offer.
  if (UIViewController::Instance()) return PackView::Show(*offer, false);
  // The name is copied, not the pointer, since the record may have been replaced by the time the
  // window is ready. The callback looks it up again and shows nothing if the offer is gone.
  const std::string name = offer->Name;
  Manager_Window::Instance().ShowWindow<Window_Offer_Preview>({this, [name](Window_Offer_Preview& window) {
                                                                 if (const auto* found = FindOffer(name))
                                                                   window.Show(*found);
                                                               }});
}

void OfferIcon::OnTimerChange(const Offer_TimerChange& e) {
  _lastTime = e.Timer;
  UpdateEventTimer(e.Timer);
}

// Rewrites the label from the last time received, without waiting for the next timer event.
void OfferIcon::OnLanguageChange(const Settings_LanguageChange&) { UpdateEventTimer(_lastTime); }

void OfferIcon::OnStateChanged(const Offer_StateChanged&) {
  const bool active = IsOffersActive();
  // If the controller names no current offer, the previous name is kept.
  if (active) _offerName = Offers()->GetCurrentOffer().value_or(_offerName);
  Init(active);
}

// The window

void Window_Offer_Preview::Describe(Fields& f) {
  // Required parts are used without a null check; the others are tested first.
  f("WindowRoot", _windowRoot).Required();
  f("BuyButton", _buyButton).Required();
  f("TitleText", _titleText).Required();
  f("TimerText", _timerText);
  f("DiscountText", _discountText).Required();
  f("PackPriceText", _packPriceText).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("Anim_Loading", _loading);
  f("DefaultLayer", _defaultLayer).Required();
  f("ContentLayer", _contentLayer).Required();
  f("TimerRoot", _timerRoot);
  f("DiscountRoot", _discountRoot);
  f("RewardsRoot", _rewardsRoot);
  f("HeaderRoot", _headerRoot);
}

const OffersConfig::OfferInfo* Window_Offer_Preview::Offer() const { return FindOffer(_offerName); }

// Added on waking and not in Show, so showing the window again does not add a second handler.
void Window_Offer_Preview::OnWake() { _buyButton->OnClick.Add(this, &Window_Offer_Preview::Buy); }

void Window_Offer_Preview::OnEnable() {
  EventManager::Subscribe(this, &Window_Offer_Preview::OnHide);
  EventManager::Subscribe(this, &Window_Offer_Preview::OnPurchaseSuccess);
  EventManager::Subscribe(this, &Window_Offer_Preview::OnPurchaseFail);
  EventManager::Subscribe(this, &Window_Offer_Preview::OnInfoChange);
  EventManager::Subscribe(this, &Window_Offer_Preview::OnTimerChange);
}

void Window_Offer_Preview::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Offer_Preview::OnHide);
  EventManager::Unsubscribe(this, &Window_Offer_Preview::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &Window_Offer_Preview::OnPurchaseFail);
  EventManager::Unsubscribe(this, &Window_Offer_Preview::OnInfoChange);
  EventManager::Unsubscribe(this, &Window_Offer_Preview::OnTimerChange);
}

void Window_Offer_Preview::Show(const OffersConfig::OfferInfo& offer, std::function<void()> then) {
  // Comes first, because the steps below find the offer by this name.
  _offerName = offer.Name;
  // Forces the next UpdateOfferTimer to write its text, even if the seconds match those of the
  // previous showing.
  _lastStarterPackTimeSeconds = -1;
  if (const auto* purchase = PurchaseOf(&offer))
    Controller_Purchases::Instance()->AcquireProductInformation(purchase->ProductId);
  // Must come before TryLoadOfferContent, which turns the root back on at once when the offer has
  // no layout.
  _windowRoot->SetActive(false);
  TryLoadOfferContent();
  SetupCost();
  _callback = std::move(then);
  if (Offers()) UpdateOfferTimer(Offers()->EventTimer());
  Controller().Show();
  if (_loading) _loading->SetActive(false);
}

void Window_Offer_Preview::TryLoadOfferContent() {
  _defaultLayer->SetActive(false);
  _contentLayer->SetActive(false);
  const auto* offer = Offer();
  if (!offer) return;
  // Without a layout there is nothing to download: the empty names select the "Default" texts, and
  // the default layer is shown immediately.
  if (!offer->Layout) {
    SetCountLabels(*_prizeSetup);
    SetupDiscount(*_discountText, {});
    SetupTitle(*_titleText, {});
    return ShowDefault();
  }
  SetupTitle(*_titleText, offer->Layout->TitleNode);
  // Shown at once, so that a slow bundle leaves no empty window; a decoration then takes over its parts.
  SetCountLabels(*_prizeSetup);
  SetupDiscount(*_discountText, offer->Layout->TitleNode);
  // The root hidden by Show comes back on when this load ends, in SetupOfferContent or in
  // ShowDefault.
  LoadDecoration<Window_Offer_Preview>(this, offer->Layout->Content, WindowAsset,
                                       [](Window_Offer_Preview* self, const Ref<SceneObject>& asset) {
                                         if (!self->SetupOfferContent(asset)) self->ShowDefault();
                                       });
}

bool Window_Offer_Preview::SetupOfferContent(const Ref<SceneObject>& asset) {
  if (!asset) return false;
  for (int i = _contentLayer->GetTransform().ChildCount() - 1; i >= 0; --i)
    _contentLayer->GetTransform().GetChild(i)->GetObject().Destroy();
  const Ref<SceneObject> content = Instantiate(asset, Ref(&_contentLayer->GetTransform()));
  _contentHolder = content->GetComponent<Holder_Offer_Window_Content>();
  if (_contentHolder) SetupContent();
  _contentLayer->SetActive(true);
  _windowRoot->SetActive(true);
  return true;
}

void Window_Offer_Preview::ShowDefault() {
  _defaultLayer->SetActive(true);
  _windowRoot->SetActive(true);
}

// Runs after the window's own labels are filled, so a part the decoration does not claim keeps
// what it already has.
void Window_Offer_Preview::SetupContent() {
  const auto* offer = Offer();
  if (!offer || !offer->Layout || !_contentHolder) return;
  const Holder_Offer_Window_Content& holder = *_contentHolder;
  if (_timerRoot) _timerRoot->SetActive(holder.UseTimer);
  if (holder.UseCustomDiscount) {
    if (_discountRoot) _discountRoot->SetActive(false);
    if (holder.DiscountRoot) holder.DiscountRoot->SetActive(true);
    // A decoration without its own discount text falls back to the window's.
    SetupDiscount(holder.DiscountText ? *holder.DiscountText : *_discountText, offer->Layout->TitleNode);
  }
  // The switch alone is not enough: without a HeaderText the window keeps its own header. The
  // rewards below follow the same rule.
  if (holder.UseCustomHeader && holder.HeaderText) {
    if (_headerRoot) _headerRoot->SetActive(false);
    SetupTitle(*holder.HeaderText, offer->Layout->TitleNode);
    if (holder.HeaderRoot) holder.HeaderRoot->SetActive(true);
  }
  if (holder.UseCustomRewardSetup && holder.RewardSetup) {
    SetCountLabels(*holder.RewardSetup);
    if (_rewardsRoot) _rewardsRoot->SetActive(false);
    if (holder.RewardsRoot) holder.RewardsRoot->SetActive(true);
  }
  if (holder.BuyButtonRoot) {
    // The window's own button is moved, not copied, so its click handler goes with it. The zero
    // local position then places it at the decoration's root.
    _buyButton->GetTransform().SetParent(holder.BuyButtonRoot, false);
    _buyButton->GetTransform().SetLocalPosition({});
  }
  _windowRoot->SetActive(true);
}

// Called by Show and again by OnInfoChange, so a price that arrives late replaces the first text.
// A product without a valid id shows the "unavailable" message in place of a price.
void Window_Offer_Preview::SetupCost() {
  const auto* purchase = PurchaseOf(Offer());
  if (!purchase) {
    Log::TraceError(Tag_Cooking_Log::Offers, "BoosterBundleWindow.SetupCost(): can't find purchase info");
    return;
  }
  const CookStoreProduct product = Controller_Purchases::Instance()->GetProductById(purchase->ProductId);
  _packPriceText->SetText(product.ProductId.IsValid()
                              ? product.PriceText
                              : Controller_Locale::Trans("Common.Window_Notice.MessageTypes.purchase_unavailable"));
}

void Window_Offer_Preview::SetCountLabels(Setup_Event_Prize& prize) {
  const auto* purchase = PurchaseOf(Offer());
  if (!purchase) return;
  // Set before TryInit so the formats are in place when the reward is set up; a count of 5 reads
  // "x5".
  prize.InitStringFormats(CountFormat, CountFormat, CountFormat, "");
  prize.TryInit(purchase->Reward, Info_Immortality_Purchases::GetRewardImmortality(purchase->Name, purchase->Reward),
                {}, false, true);
}

// The name picks the wording and the offer supplies the number: "Spring" uses the key
// "MapUI.Window_Offer_Preview.Discounts.Spring" with DiscountSize as its argument, or 0 without an
// offer.
void Window_Offer_Preview::SetupDiscount(Text& text, const std::string& name) {
  const auto* offer = Offer();
  text.SetText(Controller_Locale::TransFormat("MapUI.Window_Offer_Preview.Discounts." + DecorationName(name),
                                              offer ? offer->DiscountSize : 0));
}

void Window_Offer_Preview::SetupTitle(Text& text, const std::string& name) {
  text.SetText(Controller_Locale::Trans("MapUI.Window_Offer_Preview.Titles." + DecorationName(name)));
}

// Rewrites the text just when the seconds value changes: updates with 42, 42 and 41 write it
// twice.
void Window_Offer_Preview::UpdateOfferTimer(TimeDelta left) {
  if (!_timerText || !IsOffersActive()) return;
  const int seconds = left.Span.Seconds();
  if (seconds == _lastStarterPackTimeSeconds) return;
  _lastStarterPackTimeSeconds = seconds;
  _timerText->SetText(left.PrettyShortWithDays());
}

void Window_Offer_Preview::Buy() {
  if (!IsOffersActive()) return;
  // The loading sign appears only if a purchase really started, since a purchase event is what
  // removes it; after a refused start none would follow.
  if (StartBuying(Offer()) && _loading) _loading->SetActive(true);
}

void Window_Offer_Preview::OnHide(const Window_Hide& e) {
  // The event is also heard for other windows, and theirs must not run this callback.
  if (!IsOwn(e.Window)) return;
  // The callback is taken out before it runs, so it runs once, and it may show this window again
  // with a new callback without that one being lost.
  if (auto then = std::exchange(_callback, {})) then();
}

void Window_Offer_Preview::OnPurchaseSuccess(const Purchase_Success& e) {
  if (_loading) _loading->SetActive(false);
  // Offer and purchase are looked up before the window hides. A purchase that is not null implies
  // an offer, which makes the dereference in the last line valid.
  const auto* offer = Offer();
  const auto* purchase = PurchaseOf(offer);
  Controller().Hide();
  // Matching the product id keeps the success of some other purchase from granting this offer's
  // reward.
  if (purchase && purchase->ProductId == e.ProductId) GrantOffer(*offer);
}

void Window_Offer_Preview::OnPurchaseFail(const Purchase_Fail&) {
  if (_loading) _loading->SetActive(false);
  Controller().Hide();
}

void Window_Offer_Preview::OnInfoChange(const Purchase_InfoChange& e) {
  // News about other products is ignored; for this offer's product the price text is built anew.
  if (const auto* purchase = PurchaseOf(Offer()); purchase && purchase->ProductId == e.ProductId) SetupCost();
}

void Window_Offer_Preview::OnTimerChange(const Offer_TimerChange& e) { UpdateOfferTimer(e.Timer); }
