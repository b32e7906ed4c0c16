/*
 * Draws the shop's cards and carries their purchases through: booster packs paid for in spoons,
 * spoon packs and bundles sold by the store, timed bundle sales, the advent calendar's card and a
 * lock tied to progress. Setup gives a selling card its name, wires it on the first call and draws
 * it; the name is looked up again at each redraw, tap and event, so the cards keep no pointer into
 * the purchase data. A booster pack is settled within the tap. A store purchase is only started
 * there, and the card finishes when Purchase_Success arrives, picking out its own by product id.
 * Purchase, Sells and HandOverPurchase are the shared steps of that second path.
 */
#include "cooking/ui/shop/shop_cards.h"

#include "base/format.h"
#include "base/frame_time.h"
#include "base/random.h"
#include "base/task.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/content_packs/content_preview_window.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/shop/shop_effects.h"
#include "cooking/ui/shop/shop_sale.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/text_utils.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/login_reward_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/time/time_delta.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/cooking/sound.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(Item_Shop_Window_Booster);
REGISTER_COMPONENT(Item_Shop_Window_Currency);
REGISTER_COMPONENT(Item_Shop_Window_Bundle);
REGISTER_COMPONENT(Bundle_Shop_Window_Custom);
REGISTER_COMPONENT(Pass_Shop_Window_Custom_Bundle_Battle);
REGISTER_COMPONENT(Bundle_Shop_Window_Special);
REGISTER_COMPONENT(Holder_Shop_Window_Special_Bundle_Template);
REGISTER_COMPONENT(Holder_Shop_Window_Advent_Container_Template);
REGISTER_COMPONENT(Calendar_Shop_Window_Advent);
REGISTER_COMPONENT(Holder_Shop_Window_Custom_Bundle_Template);
REGISTER_COMPONENT(Item_Shop_Window_Lock);

namespace {

/// Long enough for the lobby to load and put its start-up popups away; a player who went elsewhere is not ambushed.
constexpr float CalendarWaitSeconds = 60;

/// The calendar opens once the lobby is back and its view stack is free, so that it comes on top rather than under
/// the level list or the day's popups.
Task<> OpenCalendarAtHome() {
  // The deadline is fixed before the wait begins, so the wait always ends: either the lobby is
  // free or 60 seconds have gone by.
  const float until = FrameTime::RealTime() + CalendarWaitSeconds;
  co_await Wait::Until([until] {
    // Fetched anew on every poll, because there is no view controller until the lobby has loaded;
    // a pointer taken before the wait would stay null.
    const auto views = UIViewController::Instance();
    return FrameTime::RealTime() > until ||
           (views && views->IsEmpty() && Manager_Window::Instance().IsFakeLoadingHide() &&
            !Manager_Window::Instance().HasAnyActiveWindows());
  });
  // The wait ends for two reasons and the clock tells them apart: past the deadline nothing opens,
  // even if the lobby has just become free.
  if (FrameTime::RealTime() <= until) UIViewController::ShowView(ViewDB::CollectBox);
}

constexpr std::string_view YouHaveLoc = "MapUI.ShopWindow.YouHave";
constexpr std::string_view BuyLoc = "MapUI.ShopWindow.BuyText";
// A count of 250 reads "x250".
constexpr std::string_view CountFormat = "x{0}";

// Lets optional parts of a template be passed in without a check: an object that is not bound is
// skipped.
void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const Ref<Text>& text, std::string_view value) {
  if (text) text->SetText(value);
}

// An empty name is answered here with null, without asking the controller. Callers must check the
// result, unless Sells has just returned true for the same name.
const PurchasesConfig::PurchaseInfo* Purchase(std::string_view name) {
  return name.empty() ? nullptr : Controller_Purchases::Instance()->GetPurchaseByName(name, true);
}

// True also promises that Purchase(name) is not null, which the success handlers rely on when they
// use the purchase right after. An empty or unknown name sells nothing.
bool Sells(std::string_view name, const ProductId& id) {
  const auto* purchase = Purchase(name);
  return purchase && purchase->ProductId == id;
}

// While the store has no valid product for the purchase there is no price to show, so the button
// carries the general buy caption instead of an empty text.
std::string PriceText(const PurchasesConfig::PurchaseInfo& purchase) {
  const CookStoreProduct product = Controller_Purchases::Instance()->GetProductById(purchase.ProductId);
  return product.ProductId.IsValid() ? product.PriceText : Controller_Locale::Trans("MapUI.ShopWindow.ButtonBuy");
}

// A price of 0 is shown as a word, 30 as "30".
std::string SpoonPriceText(const PriceInfo& price) {
  return price.Real == 0 ? Controller_Locale::Trans("Common.PriceZero") : ToText(price.Real);
}

/// The shop closes over a bought bundle, whose goods the collect window then hands over; the unlimited lives run at
/// once, not from the next start.
void HandOverPurchase(const PurchasesConfig::PurchaseInfo& purchase, int minutes) {
  // The goods go to the collect window only when the shop is the window on top. The current window
  // is asked for at this moment, since the player may have moved on while the store was busy.
  const Ref<Controller_Window> current = Manager_Window::Instance().CurrentWindow();
  if (current && current->Type == WindowType::ShopWindow) {
    current->Hide();
    Helper_Collect::Instance().AddPurchaseReward(purchase.Reward, minutes);
  }
  // Kept outside the check above, so that bought time starts whichever window is on top. Zero
  // minutes means that the purchase carries no unlimited lives.
  if (minutes > 0) Controller_Immortality::Instance()->ApplyReward_Immortality();
}

/// Fetched as the card shows, so that a tap on its preview finds the pack: a pack on sale is not fetched at start.
void FetchPreviewedPack(const PurchasesConfig::PurchaseInfo& purchase) {
  // Runs on each redraw of a bundle's card, so the same pack can be asked for more than once while
  // the shop is open.
  if (const auto& packs = Controller_Custom_Content::Instance(); packs && !purchase.Reward.ContentItem.empty())
    packs->DownloadPack(purchase.Reward.ContentItem);
}

/// Hours and minutes ("53h 6m"), for the time left of a sale, once a minute.
void ShowSaleTimer(const Ref<Text>& timer, int& lastMinutes, TimeDelta left) {
  // This is the part within the hour, 6 for 53h 6m, and serves only to notice a change: ticks at
  // 53h 6m 40s and 53h 6m 10s write the text once, the one at 53h 5m 59s writes it again. Callers
  // start lastMinutes at -1, so the first tick always draws.
  const int minutes = left.Span.Minutes();
  if (minutes == lastMinutes) return;
  lastMinutes = minutes;
  SetText(timer, left.PrettyShort());
}

}  // namespace

// Booster packs

void Item_Shop_Window_Booster::Describe(Fields& f) {
  // The parts marked Required are used in this class without a null check; all others go through
  // Show, SetText or an if. A part that loses its mark needs such a guard wherever it is used.
  f("Title", _title);
  f("OnIconText", _onIconText);
  f("Count", _count).Required();
  f("Price", _price).Required();
  f("YouHave", _youHave).Required();
  f("SaleText", _saleText);
  f("FXPrefab", _fxPrefab);
  f("FXLayer", _fxLayer);
  f("Lock", _lock);
  f("IconGO", _iconGO).Required();
  f("Icon", _icon);
  f("ButtonBuy", _buttonBuy).Required();
  f("IconButton", _iconButton).Required();
  f("LockButton", _lockButton);
  f("BestValue", _bestValue);
  f("MostPopular", _mostPopular);
  f("Sale", _sale);
  f("LessonTarget", _lessonTarget);
}

void Item_Shop_Window_Booster::Setup(const std::string& boosterPackName, BoosterName booster) {
  // std::exchange returns the old flag and leaves true behind, so only the first call enters.
  // Without it, a card set up again for another pack would subscribe twice. The handlers read the
  // card's fields at the moment of the tap, so they need no new wiring when the pack changes.
  if (!std::exchange(_init, true)) {
    _buttonBuy->OnClick.Clear();
    _buttonBuy->OnClick.Add(this, [this] { ClickButtonBuy(); });
    _iconButton->OnClick.Clear();
    _iconButton->OnClick.Add(this, [this] { ClickBoosterIcon(); });
    if (_lockButton) {
      _lockButton->OnClick.Clear();
      _lockButton->OnClick.Add(this, [this] { ClickLockedBooster(); });
    }
    EventManager::Subscribe(this, &Item_Shop_Window_Booster::OnTutorialFinish);
  }
  _boosterPackName = boosterPackName;
  _booster = booster;
  // The burn guard's shop lesson points at its pack; the first card of it shown holds the key.
  if (_lessonTarget)
    _lessonTarget->SetupKey(booster == BoosterName::NotOvercook ? TutorialTargetType::shop_buy_not_overcook
                                                                : TutorialTargetType::None);
  // The card needs both: a pack known to the booster controller and the tab's look for the
  // booster. While _hasSettings is false, the card follows neither the stock nor the end of a
  // tutorial, and settings is not touched below.
  const auto* settings = ParentTab ? ParentTab->GetSettings_Booster(booster) : nullptr;
  _hasSettings = Controller_Boosters::HasBoosterPackInfo(booster, boosterPackName) && settings;
  if (!_hasSettings) {
    Log::TraceError(1008, "Item_Shop_Window_Booster. Wrong description!");
    return;
  }
  _titleLoc = settings->TitleLoc;
  _isHaveOnIconText = settings->IsHaveOnIconText;
  if (_icon) {
    _icon->SetSprite(Controller_Sprite_Setup::Instance()->GetBoosterSprite(booster, true));
    _icon->SetPreserveAspect(true);
  }
  // A count-up left from the previous pack would write its numbers over the new ones.
  // _currentCount is the value that moves, _actualCount the whole number OnUpdate last dealt with;
  // starting them equal keeps OnUpdate quiet until the stock changes.
  _countUp.Kill();
  _actualCount = Controller_Boosters::Instance()->GetBoosterCount(booster);
  _currentCount = static_cast<float>(_actualCount);
  UpdateView();
}

void Item_Shop_Window_Booster::UpdateView() {
  // The key stays empty until Setup has found the settings, so a card without them keeps the
  // template's texts.
  if (!_titleLoc.empty()) {
    SetText(_title, Controller_Locale::Trans(_titleLoc));
    // The caption on the icon has the title's key with ".OnIcon" added. It is blanked when not
    // wanted, so that a reused card does not keep the one of its former pack.
    SetText(_onIconText, _isHaveOnIconText ? Controller_Locale::Trans(_titleLoc + ".OnIcon") : "");
  }
  const auto* info = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPackName);
  if (info) {
    _count->SetText(Controller_Locale::TransFormat(BuyLoc, info->Count));
    _price->SetText(SpoonPriceText(Controller_Boosters::GetBoosterPackPrice(_booster, _boosterPackName)));
    Show(_bestValue, info->IsBest);
    Show(_mostPopular, info->IsPopular);
    Show(_sale, info->IsSale);
    if (_saleText) _saleText->SetText(TextUtils::GetSaleText(info));
  } else {
    Show(_bestValue, false);
    Show(_mostPopular, false);
    Show(_sale, false);
  }
  const bool available = Controller_Boosters::IsAvailableBooster(_booster);
  // The label takes the moving value and not the stock, so a redraw in the middle of a count-up
  // does not jump to the end. A locked booster shows 0, whatever the stock holds.
  _youHave->SetText(Controller_Locale::TransFormat(YouHaveLoc, available ? static_cast<int>(_currentCount) : 0));
  _iconGO->SetActive(available);
  _buttonBuy->SetInteractable(available);
  Show(_lock, !available);
}

void Item_Shop_Window_Booster::OnUpdate() {
  // A pack bought on another card of the same booster changes the stock this card shows too.
  if (_hasSettings && !_countUp.IsActive() && Controller_Boosters::IsAvailableBooster(_booster)) {
    // Left alone while the count-up runs, as jumping to the final stock would cut the animation
    // short.
    const int stock = Controller_Boosters::Instance()->GetBoosterCount(_booster);
    if (stock != static_cast<int>(_currentCount)) _currentCount = static_cast<float>(stock);
  }
  // The count-up passes through fractions: between 3.0 and 3.9 the label stays at 3, and it is
  // rewritten only when the whole number changes, not at each frame.
  const int shown = static_cast<int>(_currentCount);
  if (_actualCount == shown || !_hasSettings) return;
  _actualCount = shown;
  _youHave->SetText(Controller_Locale::TransFormat(YouHaveLoc, shown));
}

void Item_Shop_Window_Booster::OnDestroy() {
  EventManager::Unsubscribe(this, &Item_Shop_Window_Booster::OnTutorialFinish);
  // The tween's callback writes into this card, so it must stop with it.
  _countUp.Kill();
}

void Item_Shop_Window_Booster::ClickButtonBuy() {
  auto& boosters = *Controller_Boosters::Instance();
  const auto* info = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPackName);
  // Paid in spoons, this purchase is settled when the call returns. No event follows, so the
  // statistics, the redraw and the effect all have their place here.
  if (boosters.TryBuyBoosterPack(_booster, _boosterPackName)) {
    Controller_Statistics::Instance()->GetStoreBoosts(info->Name, info->Count);
    if (Window) {
      Window->BuyFromBoosters();
      Window->ShopPurchaseMade(_boosterPackName);
      Controller_Tutorial::Instance()->EmitEvent("buy_booster", EnumName(_booster));
    }
    // Comes before the effect on purpose: _currentCount still holds the old stock, so the label
    // shows that and the count-up then starts from it.
    UpdateView();
    PlayPurchaseEffect();
    Sound::PlayAll(AudioEvent::BuyBoost);
    return;
  }
  if (!info) return;
  // The pack is known but was not bought. If spoons are short, only the missing part is asked for:
  // a price of 30 with 12 in hand asks for 18. Any other refusal ends without a word.
  const int price = Controller_Boosters::GetBoosterPackPrice(_booster, _boosterPackName).Real;
  const int spoons = Controller_Balance::Instance()->GetReal();
  if (spoons < price) Starter_Common::AbstractInstance()->BuySpoons(price - spoons, false, "");
}

void Item_Shop_Window_Booster::PlayPurchaseEffect() {
  _countUp.Kill();
  // The count starts from the value shown at this moment. A second purchase during the animation
  // goes on from, say, 4.6 towards the new stock instead of jumping back.
  const float target = static_cast<float>(Controller_Boosters::Instance()->GetBoosterCount(_booster));
  _countUp = Tween::Value(this, _currentCount, target, 0.4f, {this, [this](float value) { _currentCount = value; }});
  // Only the flying icons need the layer; the number is already on its way.
  if (!_fxLayer) return;
  const Sprite sprite = Controller_Sprite_Setup::Instance()->GetBoosterSprite(_booster, true);
  const Vector3 from = _iconGO->GetTransform().Position();
  const Vector3 to = _youHave->GetTransform().Position();
  for (int i = 0; i < 3; ++i) {
    const Ref<SceneObject> icon = SceneObject::Create("FlyingBooster");
    icon->AddComponent<Image>()->SetSprite(sprite);
    icon->GetTransform().SetSize(sprite.Size());
    icon->GetTransform().SetParent(_fxLayer, false);
    // Scatters the three icons around the card's own: a random value of 0.25 gives 200 * 0.25 -
    // 100 = -50, and values from 0 to 1 reach 100 units to either side.
    const Vector3 start = from + Vector3{200 * Random::Value() - 100, 200 * Random::Value() - 100, 0};
    icon->GetTransform().SetPosition(start);
    if (_fxPrefab) Instantiate(_fxPrefab, &icon->GetTransform())->Destroy(1);
    // Growing takes 0.2 seconds and shrinking 0.4, together the 0.6 given to the flight below, so
    // an icon fades to nothing as it arrives. Change one and the other must follow; the icon's
    // removal after 1.2 seconds leaves room for both.
    TweenSequence(icon.Get())
        .Append(Tween::Scale(&icon->GetTransform(), 1.25f, 0.2f))
        .Append(Tween::Scale(&icon->GetTransform(), 0, 0.4f));
    // The middle point bends the path into an arc. It starts halfway between the ends, shifts a
    // little sideways and is lifted in y: a random value of 0.5 and a range of 100 give 50 + 100 +
    // 200 = 350, with no shift to the side.
    Vector3 middle = (start + to) * 0.5f;
    middle.x += 100 * Random::Value() - 50;
    middle.y += 100 * Random::Value() + Random::Range(50, 200) + 200;
    Controller_Bezier& flight = *icon->AddComponent<Controller_Bezier>();
    flight.StartPnt = start;
    flight.MiddlePnt = middle;
    flight.EndPnt = to;
    flight.Play(0.6f);
    icon->Destroy(1.2f);
  }
}

void Item_Shop_Window_Booster::ClickBoosterIcon() {
  const auto* settings = ParentTab ? ParentTab->GetSettings_Booster(_booster) : nullptr;
  // The tooltip is given the card's own buy handler, so a purchase made from there takes the same
  // path, including the offer of missing spoons.
  if (Window && settings)
    Window->ShowBoosterTooltip(settings->TooltipType, _booster, _boosterPackName, {this, [this] { ClickButtonBuy(); }});
}

void Item_Shop_Window_Booster::ClickLockedBooster() {
  Starter_Common::AbstractInstance()->ShowWindow_Booster_Lock(_booster);
}

void Item_Shop_Window_Booster::OnTutorialFinish(const Tutorial_Finish& e) {
  // The match is on any place in the name, not just its start. A card without settings has nothing
  // to redraw.
  if (e.TutorialName.find("Shop_") != std::string::npos && _hasSettings) UpdateView();
}

// Spoon packs

void Item_Shop_Window_Currency::Describe(Fields& f) {
  f("Animation", Animation);
  f("Count", _count).Required();
  f("Price", _price).Required();
  f("BoosterTime", _boosterTime).Required();
  f("SaleText", _saleText);
  f("BoosterObj", _boosterObj).Required();
  f("StartPosition", _startPosition).Required();
  f("FXStillPrefab", _fxStillPrefab);
  f("SpoonsCount", _spoonsCount);
  f("BestValue", _bestValue);
  f("MostPopular", _mostPopular);
  f("Sale", _sale);
  f("BuyButton", _buyButton).Required();
  f("Icon", _icon);
  f("IconImages", _iconImages);
}

std::string Item_Shop_Window_Currency::PurchaseName() const {
  // What the card sells at this moment: the sale's purchase while ItemOf names one, otherwise the
  // pack itself. Since it is worked out on each call, the buy button and the event handlers follow
  // a sale as it starts or ends, while _spoonsName keeps the pack's own name.
  const ShopSale::Item item = ShopSale::ItemOf(_spoonsName);
  return item.SalePurchaseName.empty() ? _spoonsName : item.SalePurchaseName;
}

void Item_Shop_Window_Currency::Setup(const std::string& packName) {
  if (!std::exchange(_init, true)) {
    _buyButton->OnClick.Clear();
    _buyButton->OnClick.Add(this, [this] { ClickButtonBuy(); });
    EventManager::Subscribe(this, &Item_Shop_Window_Currency::OnPurchaseSuccess);
    EventManager::Subscribe(this, &Item_Shop_Window_Currency::OnPurchaseInfoChange);
  }
  _spoonsName = packName;
  UpdateView();
}

void Item_Shop_Window_Currency::UpdateView() {
  const std::string name = PurchaseName();
  if (name.empty()) return;
  const auto* purchase = Purchase(name);
  const ShopSale::Item sale = ShopSale::ItemOf(_spoonsName);
  const bool onSale = !sale.SalePurchaseName.empty();
  if (purchase) {
    if (_icon) {
      Sprite icon;
      // The card's own images come first, and the sprite controller is asked only if none fits.
      // The loop does not stop at a match, so of two images with the same short name the last one
      // wins. If neither source has a sprite, the present icon stays.
      for (const Sprite& sprite : _iconImages) {
        if (sprite.ShortName() == purchase->Image) icon = sprite;
      }
      if (!icon) icon = Controller_Sprite_Setup::Instance()->GetSpoonsPackSprite(purchase->Image);
      if (icon) _icon->SetSprite(icon);
    }
    _count->SetText(Format(CountFormat, purchase->Count()));
    _price->SetText(PriceText(*purchase));
    // During a sale the two other marks step aside, even if the sale's purchase carries them. The
    // sale's mark asks for more than the changed price: Enabled has to be set as well.
    Show(_bestValue, purchase->IsBest && !onSale);
    Show(_mostPopular, purchase->IsPopular && !onSale);
    Show(_sale, onSale && sale.Enabled);
    SetText(_saleText, ShopSale::SaleText(_spoonsName));
  } else {
    _count->SetText("");
    _price->SetText(Controller_Locale::Trans("MapUI.ShopWindow.ButtonBuy"));
    Show(_bestValue, false);
    Show(_mostPopular, false);
    Show(_sale, false);
  }
  const int minutes = Info_Immortality_Purchases::FindPurchaseTime(_spoonsName);
  _boosterObj->SetActive(minutes > 0);
  if (minutes > 0) _boosterTime->SetText(Controller_Locale::FormatTimeMinutes(static_cast<float>(minutes)));
}

void Item_Shop_Window_Currency::ClickButtonBuy() {
  // The window runs the purchase. The card learns of the result through OnPurchaseSuccess, so
  // nothing is granted or redrawn here.
  if (Window) Window->BuyItem(PurchaseName());
}

void Item_Shop_Window_Currency::OnDestroy() {
  EventManager::Unsubscribe(this, &Item_Shop_Window_Currency::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &Item_Shop_Window_Currency::OnPurchaseInfoChange);
}

void Item_Shop_Window_Currency::OnPurchaseSuccess(const Purchase_Success& e) {
  const std::string name = PurchaseName();
  // Each subscribed card hears of every purchase, so those of other products are turned away
  // first. Past this line the purchase is known to exist.
  if (!Sells(name, e.ProductId)) return;
  const auto* purchase = Purchase(name);
  if (Window) Window->ShopPurchaseMade(e.ProductId);
  const int minutes = Info_Immortality_Purchases::FindPurchaseTime(name);
  const Ref<Controller_Window> current = Manager_Window::Instance().CurrentWindow();
  // With unlimited lives in the pack and the shop on top, the shop closes and the collect window
  // presents the goods. The return then skips the flying spoons and their sound, which belong to a
  // shop that stays open.
  if (minutes > 0 && current && current->Type == WindowType::ShopWindow) {
    if (Window) {
      Window->BuyFromSpoons();
      Window->HideAnim_Loading();
    }
    current->Hide();
    Helper_Collect::Instance().AddPurchaseReward(purchase->Reward, minutes);
    // The lives are unlimited from now, not from the next start.
    Controller_Immortality::Instance()->ApplyReward_Immortality();
    return;
  }
  // Reached with minutes above 0 only when the shop is not the current window; the lives have to
  // start in that case too.
  if (minutes > 0) Controller_Immortality::Instance()->ApplyReward_Immortality();
  if (Animation)
    Animation->Show(_startPosition, Animation_Shop_Window_Currency_Item::SpawnTypes::Spoon, _spoonsCount, {},
                    _fxStillPrefab);
  if (Window) {
    Window->BuyFromSpoons();
    Window->HideAnim_Loading();
  }
  Sound::Play(AudioEvent::BuySpoons);
}

void Item_Shop_Window_Currency::OnPurchaseInfoChange(const Purchase_InfoChange& e) {
  // A hidden card is not redrawn, so whoever shows it again must call Setup or UpdateView to bring
  // its price up to date.
  if (GetObject().IsActiveInHierarchy() && Sells(PurchaseName(), e.ProductId)) UpdateView();
}

// Bundle packs

void Item_Shop_Window_Bundle::Settings_Bundle::Describe(Fields& f) {
  f("Type", Type);
  f("BundleColor", BundleColor);
  f("Chef", Chef);
  f("TitleLoc", TitleLoc);
}

void Item_Shop_Window_Bundle::Describe(Fields& f) {
  f("BuyButton", _buyButton).Required();
  f("Preview_ContentButton", _previewButton).Required();
  f("Price", _price).Required();
  f("Title", _title);
  f("PrizeSetup", _prizeSetup).Required();
  f("Best", _best).Required();
  f("MostPopular", _mostPopular).Required();
  f("ColoredImages", _coloredImages);
  f("Settings", _settings);
}

Item_Shop_Window_Bundle::BundleType Item_Shop_Window_Bundle::TypeOf(const PurchasesConfig::PurchaseInfo& purchase) {
  // The first flag set in this order decides: a purchase marked both IsSmall and IsBig counts as
  // Small. One without any flag falls through to Medium.
  if (purchase.IsSmall) return BundleType::Small;
  if (purchase.IsMedium) return BundleType::Medium;
  if (purchase.IsBig) return BundleType::Big;
  if (purchase.IsBiggest) return BundleType::Biggest;
  if (purchase.IsNewSmall) return BundleType::NewSmall;
  if (purchase.IsNewMedium) return BundleType::NewMedium;
  return BundleType::Medium;
}

void Item_Shop_Window_Bundle::Setup(const std::string& bundleName) {
  if (!std::exchange(_init, true)) {
    // Reported but not fatal: the loop in UpdateView then has nothing to go through, and the title
    // and colours stay as the template has them.
    if (_settings.empty()) Log::TraceError(1008, "Item_Shop_Window_Bundle: Wrong description!");
    _buyButton->OnClick.Clear();
    _buyButton->OnClick.Add(this, [this] { OnButtonBuy(); });
    _previewButton->OnClick.Clear();
    _previewButton->OnClick.Add(this, [this] { ShowPreview_Content(); });
    EventManager::Subscribe(this, &Item_Shop_Window_Bundle::OnPurchaseSuccess);
    EventManager::Subscribe(this, &Item_Shop_Window_Bundle::OnPurchaseInfoChange);
  }
  _bundleName = bundleName;
  UpdateView();
}

void Item_Shop_Window_Bundle::UpdateView() {
  const auto* purchase = Purchase(_bundleName);
  if (!purchase) return;
  _price->SetText(Controller_Purchases::Instance()->GetProductById(purchase->ProductId).PriceText);
  const BundleType type = TypeOf(*purchase);
  // The loop goes through all entries without stopping at the match, because the chefs of the
  // other types must be hidden when a card is reused for another bundle.
  for (const Settings_Bundle& settings : _settings) {
    const bool mine = settings.Type == type;
    Show(settings.Chef, mine);
    if (!mine) continue;
    SetText(_title, Controller_Locale::Trans(settings.TitleLoc));
    for (const Ref<Image>& image : _coloredImages) image->SetColor(settings.BundleColor);
  }
  _best->SetActive(purchase->IsBest);
  // The two marks exclude each other: a purchase flagged as both best and popular shows only the
  // first.
  _mostPopular->SetActive(!purchase->IsBest && purchase->IsPopular);
  const int minutes = Info_Immortality_Purchases::IsImmortalPurchase(_bundleName)
                          ? Info_Immortality_Purchases::FindPurchaseTime(_bundleName)
                          : 0;
  _prizeSetup->InitStringFormats(std::string(CountFormat), std::string(CountFormat), std::string(CountFormat), "");
  const auto items = _prizeSetup->TryInit(purchase->Reward, minutes, {}, true, false);
  // Each booster's icon explains its own booster. The row places the boosters in reverse, so an icon is matched by
  // its name, not by its place; the other icons take no tap.
  for (const Ref<RewardItem>& item : items) {
    const Ref<Button> button = item->Icon ? item->Icon->GetComponent<Button>() : Ref<Button>();
    if (!button) continue;
    // A reward named NotOvercook looks for the tooltip PackNotOvercook. When there is no tooltip
    // of that name the result is empty and the button below is switched off.
    const auto tooltip = ParseEnum<TooltipTypes>("Pack" + item->RewardName);
    // The view is redrawn on every change of the product's data, so the handler of the last round
    // is dropped before a new one is added.
    button->OnClick.Clear();
    button->SetEnabled(tooltip && Window);
    // The type is captured by value, since tooltip is gone once this round of the loop ends.
    if (tooltip && Window) button->OnClick.Add(this, [this, type = *tooltip] { Window->ShowTooltip(type); });
  }
  // Only a bundle with a content pack has anything to preview; a dead button has no place on the card.
  _previewButton->GetObject().SetActive(!purchase->Reward.ContentItem.empty());
  FetchPreviewedPack(*purchase);
}

void Item_Shop_Window_Bundle::OnButtonBuy() {
  const auto* purchase = Purchase(_bundleName);
  if (!purchase) return;
  auto& purchases = *Controller_Purchases::Instance();
  const ProductId id = purchases.GetProductById(purchase->ProductId).ProductId;
  const bool canStart = id.IsValid() && purchases.CanStartPurchase(id);
  // Asked before canStart is acted on: offline, the store's product may be missing as well, and
  // the player should get the connection window rather than a button that does nothing.
  if (!Controller_Download::Instance()->CheckConnection())
    return Starter_Common::AbstractInstance()->OpenNoConnectionWindow();
  if (!canStart) return;
  // The spinner goes up first, so that a result which came at once would still find it there to
  // take down. OnPurchaseSuccess hides it.
  if (Window) Window->ShowAnim_Loading();
  purchases.StartPurchase(id);
}

void Item_Shop_Window_Bundle::ShowPreview_Content() {
  // The preview always offers the card's purchase, whether or not the pack's own preview has a buy button.
  ShowContentPreviewWindow(Purchase(_bundleName), {this, &Item_Shop_Window_Bundle::OnButtonBuy}, true);
}

void Item_Shop_Window_Bundle::OnDestroy() {
  EventManager::Unsubscribe(this, &Item_Shop_Window_Bundle::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &Item_Shop_Window_Bundle::OnPurchaseInfoChange);
}

void Item_Shop_Window_Bundle::OnPurchaseSuccess(const Purchase_Success& e) {
  // Also guards the dereference of purchase further down, which relies on the name being known.
  if (!Sells(_bundleName, e.ProductId)) return;
  const auto* purchase = Purchase(_bundleName);
  if (Window) {
    Window->ShopPurchaseMade(e.ProductId);
    Window->BuyFromBundles();
    Window->HideAnim_Loading();
    HandOverPurchase(*purchase, Info_Immortality_Purchases::GetRewardImmortality(_bundleName, purchase->Reward));
  }
  Controller_Boosters::Instance()->EnableEarlyAccess();
}

void Item_Shop_Window_Bundle::OnPurchaseInfoChange(const Purchase_InfoChange& e) {
  // Redraws a hidden card too, unlike the spoon pack's card.
  if (Sells(_bundleName, e.ProductId)) UpdateView();
}

// Custom bundle sales

void Bundle_Shop_Window_Custom::Describe(Fields& f) {
  f("BuyButton", _buyButton).Required();
  f("Price", _price).Required();
  f("Timer", _timer);
}

void Bundle_Shop_Window_Custom::Setup(const std::string& bundleSaleName) {
  if (!std::exchange(_init, true)) {
    _buyButton->OnClick.Clear();
    _buyButton->OnClick.Add(this, [this] { OnClickBuyButton(); });
    EventManager::Subscribe(this, &Bundle_Shop_Window_Custom::OnTimerChanged);
    EventManager::Subscribe(this, &Bundle_Shop_Window_Custom::OnStateChanged);
    EventManager::Subscribe(this, &Bundle_Shop_Window_Custom::OnPurchaseInfoChange);
    EventManager::Subscribe(this, &Bundle_Shop_Window_Custom::OnPurchaseSuccess);
  }
  _bundleName = bundleSaleName;
  // No running sale stands at -1 minutes, so the first tick writes the timer even if the new sale
  // is at the same minute as the one shown before.
  _lastMinutes = -1;
  const ShopSale::BundleSale sale = ShopSale::BundleSaleOf(bundleSaleName);
  // The purchase is remembered apart from the sale. Once a sale has ended its purchase is empty,
  // yet a payment begun earlier must still be matched when it succeeds. Setup with an ended sale
  // therefore leaves the earlier name in place.
  if (!sale.Purchase.empty()) _purchaseName = sale.Purchase;
  UpdateView();
}

void Bundle_Shop_Window_Custom::UpdateView() {
  if (const auto* purchase = Purchase(_purchaseName))
    _price->SetText(Controller_Purchases::Instance()->GetProductById(purchase->ProductId).PriceText);
}

void Bundle_Shop_Window_Custom::OnClickBuyButton() {
  if (Window) Window->BuyItem(_purchaseName);
}

void Bundle_Shop_Window_Custom::OnDestroy() {
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Custom::OnTimerChanged);
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Custom::OnStateChanged);
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Custom::OnPurchaseInfoChange);
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Custom::OnPurchaseSuccess);
}

void Bundle_Shop_Window_Custom::OnPurchaseSuccess(const Purchase_Success& e) {
  // As the special card does: without this the spinner would stay over the shop after the purchase.
  if (!Sells(_purchaseName, e.ProductId)) return;
  const auto* purchase = Purchase(_purchaseName);
  if (Window) {
    Window->ShopPurchaseMade(e.ProductId);
    Window->HideAnim_Loading();
    HandOverPurchase(*purchase, Info_Immortality_Purchases::GetRewardImmortality(_purchaseName, purchase->Reward));
  }
  Controller_Boosters::Instance()->EnableEarlyAccess();
}

void Bundle_Shop_Window_Custom::OnPurchaseInfoChange(const Purchase_InfoChange& e) {
  if (Sells(_purchaseName, e.ProductId)) UpdateView();
}

void Bundle_Shop_Window_Custom::OnTimerChanged(const SaleBundle_TimerChanged& e) {
  if (e.Name == _bundleName) ShowSaleTimer(_timer, _lastMinutes, e.Timer);
}

void Bundle_Shop_Window_Custom::OnStateChanged(const SaleBundle_StateChanged& e) {
  // The event tells only which sale changed; whether it still runs is asked of ShopSale, where an
  // empty purchase means that it does not. A card already switched off needs no further work.
  if (e.Name != _bundleName || !GetObject().IsActiveSelf()) return;
  if (ShopSale::BundleSaleOf(e.Name).Purchase.empty()) GetObject().SetActive(false);
}

void Pass_Shop_Window_Custom_Bundle_Battle::Describe(Fields& f) {
  Bundle_Shop_Window_Custom::Describe(f);
  f("Preview_ContentButtons", _previewButtons);
}

void Pass_Shop_Window_Custom_Bundle_Battle::Setup(const std::string& bundleSaleName) {
  Bundle_Shop_Window_Custom::Setup(bundleSaleName);
  // The base has already done its wiring and drawing by now. Without an active pass the card takes
  // itself off the shop, and neither the bundle nor the preview buttons are touched.
  if (!Controller_Battle_Pass::Instance() || !Controller_Battle_Pass::Instance()->IsEventActive()) {
    GetObject().SetActive(false);
    return;
  }
  // Opened as the card shows, so that a tap on its preview finds it.
  Controller_Battle_Pass::Instance()->LoadMainBundle();
  for (const Ref<Button>& button : _previewButtons) {
    // This stands outside the base's first-call block and runs at every Setup, so the old handler
    // has to go before the new one is added.
    button->OnClick.Clear();
    button->OnClick.Add(this, &Pass_Shop_Window_Custom_Bundle_Battle::OnClickPreviewButton);
  }
}

void Pass_Shop_Window_Custom_Bundle_Battle::OnClickPreviewButton() {
  const auto& pass = Controller_Battle_Pass::Instance();
  const auto bundle = pass ? pass->BundleWrapper() : nullptr;
  // Each link may be absent: no pass, a bundle that is not there yet, or no such asset in it. The
  // tap then does nothing, and the shop stays open because the windows are hidden only after this
  // check.
  const auto preview = bundle ? bundle->LoadAsset<Holder_Content_Preview_Window>("Holder_Content_Preview_Window")
                              : Ref<Holder_Content_Preview_Window>();
  if (!preview) return;
  Manager_Window::Instance().TryToHideAllWindows();
  // The preview is captured by copy, as the callback may run after this method has returned.
  // Buying from the preview uses the card's own handler.
  Manager_Window::Instance().ShowWindow<Window_Content_Preview>([this, preview](Window_Content_Preview& window) {
    window.Show(preview.Get(), {this, &Pass_Shop_Window_Custom_Bundle_Battle::OnClickBuyButton}, true);
  });
}

void Pass_Shop_Window_Custom_Bundle_Battle::OnPurchaseSuccess(const Purchase_Success& e) {
  if (!Sells(_purchaseName, e.ProductId)) return;
  if (Window) {
    Window->ShopPurchaseMade(e.ProductId);
    Window->HideAnim_Loading();
  }
  const Ref<Controller_Window> current = Manager_Window::Instance().CurrentWindow();
  // Nothing is handed to the collect window here, unlike with the other bundles: the goods of this
  // purchase are granted directly below.
  if (current && current->Type == WindowType::ShopWindow) current->Hide();
  // Paid for is paid for: the pass and its look are granted wherever the purchase ended, and only the closing
  // waits on the shop.
  if (const auto& pass = Controller_Battle_Pass::Instance()) pass->ApplyPremium();
  if (const auto& content = Controller_Custom_Content::Instance()) content->ActivateLastPurchasedPack();
}

// Special bundle sales

void Bundle_Shop_Window_Special::Describe(Fields& f) {
  f("BuyButton", _buyButton).Required();
  f("Preview_ContentButtons", _previewButtons);
  f("Price", _price).Required();
  f("Timer", _timer);
  f("DiscountText", _discountText);
  f("Discount", _discount);
  f("PrizeSetup", _prizeSetup).Required();
}

void Bundle_Shop_Window_Special::Setup(const std::string& bundleName) {
  if (!std::exchange(_init, true)) {
    _buyButton->OnClick.Clear();
    _buyButton->OnClick.Add(this, [this] { OnButtonBuy(); });
    // Wired once for all packs; UpdateView decides for each purchase whether the buttons are shown
    // at all.
    for (const Ref<Button>& button : _previewButtons) {
      button->OnClick.Clear();
      button->OnClick.Add(this, [this] { ShowPreview_Content(); });
    }
    EventManager::Subscribe(this, &Bundle_Shop_Window_Special::OnPurchaseSuccess);
    EventManager::Subscribe(this, &Bundle_Shop_Window_Special::OnPurchaseInfoChange);
    EventManager::Subscribe(this, &Bundle_Shop_Window_Special::OnTimerChanged);
    EventManager::Subscribe(this, &Bundle_Shop_Window_Special::OnStateChanged);
  }
  _bundleName = bundleName;
  _lastMinutes = -1;
  const ShopSale::BundleSale sale = ShopSale::BundleSaleOf(bundleName);
  if (!sale.Purchase.empty()) _purchaseName = sale.Purchase;
  UpdateView();
}

void Bundle_Shop_Window_Special::UpdateView() {
  const auto* purchase = Purchase(_purchaseName);
  const ShopSale::BundleSale sale = ShopSale::BundleSaleOf(_bundleName);
  // After the sale has ended nothing is redrawn, so the card keeps its last look until
  // OnStateChanged hides it.
  if (!purchase || sale.Purchase.empty()) return;
  if (_discount && _discountText) {
    _discount->SetActive(sale.DiscountSize > 0);
    _discountText->SetText(Controller_Locale::TransFormat("MapUI.ShopWindow.SpecialBundleExtra", sale.DiscountSize));
    // The badge is animated only where it can be seen. This is checked after SetActive, which has
    // just settled whether a discount of 0 hides it.
    if (_discount->IsActiveInHierarchy()) {
      // A redraw can come while the badge still turns. Completing first brings it to its final
      // angle and size; killed at 100 degrees, it would add the next relative turn of 360 to that
      // and end tilted by 100.
      _discountSeq.Complete();
      _discountSeq.Kill();
      Transform& badge = _discount->GetTransform();
      _discountSeq = TweenSequence(this)
                         .Append(Tween::LocalRotate(&badge, 360, 1).Relative())
                         .Append(Tween::Scale(&badge, 1.25f, 0.5f))
                         .Append(Tween::Scale(&badge, 1, 0.5f))
                         .Append(Tween::Scale(&badge, 1.25f, 0.5f))
                         .Append(Tween::Scale(&badge, 1, 0.5f));
    }
  }
  _price->SetText(Controller_Purchases::Instance()->GetProductById(purchase->ProductId).PriceText);
  const int minutes = Info_Immortality_Purchases::FindPurchaseTime(_purchaseName);
  _prizeSetup->InitStringFormats(std::string(CountFormat), std::string(CountFormat), std::string(CountFormat), "");
  _prizeSetup->TryInit(purchase->Reward, minutes, {}, true, false);
  // The buttons follow the purchase's content pack at each redraw, so a card reused for a bundle
  // without one hides them again.
  for (const Ref<Button>& button : _previewButtons)
    button->GetObject().SetActive(!purchase->Reward.ContentItem.empty());
  FetchPreviewedPack(*purchase);
}

void Bundle_Shop_Window_Special::OnButtonBuy() {
  if (Window) Window->BuyItem(_purchaseName);
}

void Bundle_Shop_Window_Special::ShowPreview_Content() {
  ShowContentPreviewWindow(Purchase(_purchaseName), {this, &Bundle_Shop_Window_Special::OnButtonBuy}, true);
}

void Bundle_Shop_Window_Special::OnDestroy() {
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Special::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Special::OnPurchaseInfoChange);
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Special::OnTimerChanged);
  EventManager::Unsubscribe(this, &Bundle_Shop_Window_Special::OnStateChanged);
  _discountSeq.Complete();
  _discountSeq.Kill();
}

void Bundle_Shop_Window_Special::OnPurchaseSuccess(const Purchase_Success& e) {
  if (!Sells(_purchaseName, e.ProductId)) return;
  const auto* purchase = Purchase(_purchaseName);
  if (Window) {
    Window->ShopPurchaseMade(e.ProductId);
    Window->HideAnim_Loading();
  }
  HandOverPurchase(*purchase, Info_Immortality_Purchases::GetRewardImmortality(_bundleName, purchase->Reward));
  Controller_Boosters::Instance()->EnableEarlyAccess();
}

void Bundle_Shop_Window_Special::OnPurchaseInfoChange(const Purchase_InfoChange& e) {
  if (Sells(_purchaseName, e.ProductId)) UpdateView();
}

void Bundle_Shop_Window_Special::OnTimerChanged(const SaleBundle_TimerChanged& e) {
  if (e.Name == _bundleName) ShowSaleTimer(_timer, _lastMinutes, e.Timer);
}

void Bundle_Shop_Window_Special::OnStateChanged(const SaleBundle_StateChanged& e) {
  // Events of other sales arrive here as well and are told apart by the sale's name, not by its
  // purchase.
  if (e.Name != _bundleName || !GetObject().IsActiveSelf()) return;
  if (ShopSale::BundleSaleOf(e.Name).Purchase.empty()) GetObject().SetActive(false);
}

// Templates

void Template_Shop_Window_Special_Bundle::Describe(Fields& f) {
  f("Name", Name);
  f("Template", Template).Required();
}

void Template_Shop_Window_Custom_Bundle::Describe(Fields& f) {
  f("Name", Name);
  // Neither part is Required, so a record may carry just one of them. Whoever asks for a bundle or
  // a pack has to check what comes back.
  f("CustomBundle", CustomBundle);
  f("PackItem", PackItem);
}

void Template_Shop_Window_Advent_Container::Describe(Fields& f) {
  f("Name", Name);
  f("Template", Template).Required();
}

void Holder_Shop_Window_Advent_Container_Template::Describe(Fields& f) { f("Templates", _templates); }

// An unknown name gives an empty reference, and of two records with the same name the first is
// taken.
Ref<SceneObject> Holder_Shop_Window_Advent_Container_Template::GetTemplate(const std::string& name) const {
  for (const auto& record : _templates) {
    if (record.Name == name) return record.Template;
  }
  return {};
}

void Calendar_Shop_Window_Advent::Describe(Fields& f) {
  f("AdventCalendarButton", _adventCalendarButton).Required();
  f("TimerContainer", _timerContainer).Required();
  f("GiftContainer", _giftContainer).Required();
  f("TimerText", _timerText).Required();
  f("Day", _day);
}

void Calendar_Shop_Window_Advent::OnEnable() {
  // This card has no Setup: it is wired each time it is enabled, so the button is cleared first,
  // and the subscription is paired with the one dropped in OnDisable.
  _adventCalendarButton->OnClick.Clear();
  _adventCalendarButton->OnClick.Add(this, &Calendar_Shop_Window_Advent::OnTapButton);
  EventManager::Subscribe(this, &Calendar_Shop_Window_Advent::OnTimerChanged);
  Controller_Advent_Calendar& calendar = *Controller_Advent_Calendar::Instance();
  if (_day) {
    // The current day counts from 0, so the fifth of 24 days, index 4, reads as 5. The cap keeps
    // the text at 24 of 24 if the index runs past the end.
    const int day = std::min(calendar.CurrentEventDay() + 1, calendar.DaysCount());
    _day->SetText(Format(Controller_Locale::Trans("MapUI/ShopWindow/AdventDay"), day, calendar.DaysCount()));
  }
  // The calendar ticks once a second; the card shows its wait from the first frame.
  UpdateEventTimer(calendar.NextGiftTimer());
  // UpdateEventTimer returns early if the minute is the one last shown, so the containers are
  // brought up to date here in any case; the gift may have changed while the card was disabled.
  UpdateContainers();
}

void Calendar_Shop_Window_Advent::OnDisable() {
  EventManager::Unsubscribe(this, &Calendar_Shop_Window_Advent::OnTimerChanged);
}

// The tick carries the event's own time; the card counts down to the next gift.
void Calendar_Shop_Window_Advent::OnTimerChanged(const AdventCalendar_TimerChanged&) {
  UpdateEventTimer(Controller_Advent_Calendar::Instance()->NextGiftTimer());
}

void Calendar_Shop_Window_Advent::UpdateEventTimer(TimeDelta left) {
  const int minutes = left.Span.Minutes();
  if (minutes == _lastEventMinutes) return;
  // Both values must be stored before UpdateContainers, which reads them to choose between the
  // timer and the gift.
  _lastEventMinutes = minutes;
  _left = left;
  UpdateContainers();
  _timerText->SetText(Format(Controller_Locale::Trans("MapUI/ShopWindow/AdventNext"), left.PrettyShortWithDays()));
}

void Calendar_Shop_Window_Advent::UpdateContainers() {
  Controller_Advent_Calendar& calendar = *Controller_Advent_Calendar::Instance();
  const bool gift = calendar.CheckCurrentDayReward();
  // By the whole wait: its minutes alone come to 0 once an hour.
  const bool lastMinute = _lastEventMinutes < 0 || _left.Span.TotalMinutes() < 1;
  // A waiting gift, or a wait of less than a minute, shows the gift; otherwise the timer is shown.
  // On the event's last day the timer stays hidden, so both containers can be off. A wait of 2h 0m
  // 20s is 120 whole minutes and keeps the timer.
  _timerContainer->SetActive(!gift && !lastMinute && !calendar.IsEventLastDay());
  _giftContainer->SetActive(lastMinute || gift);
}

void Calendar_Shop_Window_Advent::OnTapButton() {
  // A tap while the calendar's window is already open changes nothing; in particular it does not
  // send the tutorial event again.
  if (Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Advent_Calendar)) return;
  Controller_Tutorial::Instance()->EmitEvent("open_advent_calendar_window");
  Manager_Window::Instance().TryToHideAllWindows([] {
    // The calendar is the lobby's popup; from a town's map the way to it is home, where it opens.
    if (!UIViewController::Instance()) {
      Button_Dorrlune::GoHome();
      // The task is left to run by itself. It holds nothing of this card, which may be gone by the
      // time the lobby has loaded.
      OpenCalendarAtHome().Forget();
      return;
    }
    UIViewController::ShowView(ViewDB::CollectBox);
  });
}

void Holder_Shop_Window_Special_Bundle_Template::Describe(Fields& f) { f("Templates", _templates); }

const Template_Shop_Window_Special_Bundle* Holder_Shop_Window_Special_Bundle_Template::GetTemplate(
    const std::string& templateName) const {
  // The result points into _templates, so it is good only as long as the holder lives and its list
  // is unchanged. An unknown name gives null.
  for (const auto& record : _templates) {
    if (record.Name == templateName) return &record;
  }
  return nullptr;
}

void Holder_Shop_Window_Custom_Bundle_Template::Describe(Fields& f) { f("Templates", _templates); }

const Template_Shop_Window_Custom_Bundle* Holder_Shop_Window_Custom_Bundle_Template::GetTemplate(
    const std::string& templateName) const {
  for (const auto& record : _templates) {
    if (record.Name == templateName) return &record;
  }
  return nullptr;
}

Ref<SceneObject> Holder_Shop_Window_Custom_Bundle_Template::GetPack(const std::string& templateName) const {
  const auto* record = GetTemplate(templateName);
  // An empty reference has two meanings, an unknown template or one without a pack; a caller that
  // must tell them apart has to use GetTemplate.
  return record ? record->PackItem : Ref<SceneObject>();
}

// The lock

void Item_Shop_Window_Lock::Describe(Fields& f) {
  f("LockItems", _lockItems);
  f("UnlockItems", _unlockItems);
  f("Window", _window);
}

bool Item_Shop_Window_Lock::IsOpen() {
  // Global indices make progress comparable across towns. The lock opens on reaching the named
  // level itself, not the one after, and as the furthest level counts, playing an earlier one does
  // not close it.
  return Controller_Progress::Instance()->MaxLevelGlobalIndex() >= LevelId("NewYork", 0, 4).GlobalIndex();
}

void Item_Shop_Window_Lock::Check() {
  // Both lists are set on each check, one shown and the other hidden, so the result does not
  // depend on the state the template or an earlier check left behind.
  const bool open = IsOpen();
  for (const auto& item : _unlockItems) Show(item, open);
  for (const auto& item : _lockItems) Show(item, !open);
}

void Item_Shop_Window_Lock::OnEnable() {
  // The window it stands in, unless the template names another.
  if (!_window) _window = GetComponentInParent<Controller_Window>();
  // Reported only: the lock still shows its present state below, but without a window
  // OnWindowAppear will never refresh it.
  if (!_window) Log::TraceError(1008, "Wrong description");
  // Checked at once, as the events subscribed to below bring only later changes.
  Check();
  EventManager::Subscribe(this, &Item_Shop_Window_Lock::OnTabChanged);
  EventManager::Subscribe(this, &Item_Shop_Window_Lock::OnWindowAppear);
}

void Item_Shop_Window_Lock::OnDisable() {
  EventManager::Unsubscribe(this, &Item_Shop_Window_Lock::OnTabChanged);
  EventManager::Unsubscribe(this, &Item_Shop_Window_Lock::OnWindowAppear);
}

void Item_Shop_Window_Lock::OnWindowAppear(const Window_Appear& e) {
  // Progress can move on while the window is closed, so the state is worked out again as it
  // appears. Other windows that appear are ignored.
  if (_window && e.Window == _window) Check();
}
