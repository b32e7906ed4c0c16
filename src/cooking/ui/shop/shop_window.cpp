/*
 * Runs the shop window: it switches between tabs, fills the chosen tab with cards and reports each
 * visit to statistics. OnWake hands the window to every tab through Init, which must come before a
 * tab is activated because cards and buttons reach the window through it. SwitchTab then calls
 * SetActive on all tabs, and the chosen one rebuilds its content in ActivateItems from the
 * purchase config, booster definitions, sales and reward controllers. Ordinary cards are hidden
 * and reused between rebuilds, while sale cards are destroyed and made again. Purchases start in
 * BuyItem, and the visit's reports go out when the window hides and is disabled.
 */
#include "cooking/ui/shop/shop_window.h"

#include <algorithm>

#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/shop/shop_advert_cards.h"
#include "cooking/ui/shop/shop_cards.h"
#include "cooking/ui/shop/shop_effects.h"
#include "cooking/ui/shop/shop_sale.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Spoons_Shop_Window_Tab);
REGISTER_COMPONENT(Boosters_Shop_Window_Tab);
REGISTER_COMPONENT(Bundles_Shop_Window_Tab);
REGISTER_COMPONENT(Free_Shop_Window_Tab);
REGISTER_COMPONENT(Tabs_Shop_Window);
REGISTER_COMPONENT(ShopWindow);

namespace {

/// The booster whose shop lesson scrolls the boosters tab to its card.
constexpr BoosterName TutorialBooster = BoosterName::NotOvercook;

std::string ShopTutorialName() { return "Shop_" + EnumName(TutorialBooster); }

bool IsShopTutorialActive() {
  const auto& tutorial = Controller_Tutorial::Instance();
  return tutorial && tutorial->IsTutorialActive() && tutorial->CurTutorialName() == ShopTutorialName();
}

void EmitTutorial(std::string_view name, std::string_view param) {
  if (const auto& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(name, param);
}

/// The purchases of a kind that the shop lists, in the config's order.
template <class Flag>
std::vector<std::string> Listed(Flag flag) {
  // The flag is a pointer to a bool-like member of the purchase, so one loop serves both the spoon
  // and the bundle packs. A purchase must carry the flag and be neither disabled, hidden nor meant
  // for play points.
  std::vector<std::string> names;
  for (const auto& purchase : Controller_Purchases::Instance()->GetPurchases()) {
    if (purchase.*flag && !purchase.IsDisabled && !purchase.IsForPlayPoints && !purchase.IsHidden)
      names.push_back(purchase.Name);
  }
  return names;
}

}  // namespace

// The tab base

void Tab_Shop_Window::Describe(Fields& f) {
  f("TabType", TabType);
  f("TabButton", _tabButton).Required();
  f("Scroll", _scroll).Required();
  f("SuperBundleParent", _superBundleParent).Required();
  f("ItemsParent", _itemsParent).Required();
  f("WindowTopPadding", _windowTopPadding);
  f("ShowAllBundles", _showAllBundles);
}

// Must run before the first SetActive, which overwrites the layout's top padding: the value set in
// the scene is saved here and could not be read back later. Click handlers are cleared first, so a
// second Init doesn't make one click select the tab twice.
void Tab_Shop_Window::Init(ShopWindow& owner) {
  _verticalLayout = _superBundleParent->GetObject().GetComponent<LayoutGroup>();
  if (_verticalLayout) _inspectorTopPadding = _verticalLayout->Padding.Top;
  _owner = &owner;
  _tabButton->OnClick.Clear();
  _tabButton->OnClick.Add(this, [this] { _owner->SelectTab(TabType); });
  static constexpr const char* Names[] = {"spoons", "boosters", "bundles", "free"};
  // The names follow the numeric order of ShopTabs, so a reordered enum needs this list reordered
  // too. The clamp keeps an out-of-range value inside the array.
  _statisticsName = Names[std::clamp(static_cast<int>(TabType), 0, 3)];
}

void Tab_Shop_Window::OnStart() {
  EventManager::Subscribe(this, &Tab_Shop_Window::OnSaleStart);
  EventManager::Subscribe(this, &Tab_Shop_Window::OnSaleEnd);
  EventManager::Subscribe(this, &Tab_Shop_Window::OnLanguageChange);
}

void Tab_Shop_Window::OnDestroy() {
  EventManager::Unsubscribe(this, &Tab_Shop_Window::OnSaleStart);
  EventManager::Unsubscribe(this, &Tab_Shop_Window::OnSaleEnd);
  EventManager::Unsubscribe(this, &Tab_Shop_Window::OnLanguageChange);
}

// The order matters. ActivateItems may set _hasSuperBundles, which picks the padding at the end:
// the scene's own value with super bundles, _windowTopPadding without them. The button of the
// active tab is disabled, so it can't be clicked again while its tab shows.
void Tab_Shop_Window::SetActive(bool active) {
  GetObject().SetActive(active);
  if (active) ActivateItems();
  _tabButton->SetInteractable(!active);
  if (active) _scroll->SetVerticalPosition(1);
  if (_verticalLayout)
    _verticalLayout->Padding.Top = _hasSuperBundles ? _inspectorTopPadding : static_cast<float>(_windowTopPadding);
}

// Gives the card for position `counter`. An index inside the list reuses that card. Otherwise a
// new card is made and appended, from `model` if there is one, else from the pristine copy, or
// from the first card when no copy was kept. With three cards, counters 0 to 2 reuse and 3 clones
// a fourth. A counter of -1 is always outside the list, which is how the sale cards force a new
// one. The result is empty when there is neither a model nor a card to copy, so callers check it.
template <class T>
Ref<T> Tab_Shop_Window::ActivateItem(std::vector<Ref<T>>& items, int counter, const Ref<Transform>& parent,
                                     const Ref<T>& model) {
  if (counter >= 0 && counter < static_cast<int>(items.size())) {
    const Ref<T>& card = items[counter];
    // Moving each reused card to the end, in the order of the calls, rebuilds the display order
    // and undoes the move that MoveUpLastPurchase made last time.
    card->GetTransform().SetAsLastSibling();
    card->GetObject().SetActive(true);
    return card;
  }
  Ref<T> card;
  if (!model) {
    if (items.empty()) return {};
    const Ref<T> first = _pristine ? _pristine->GetComponent<T>() : items.front();
    card = Instantiate(first, parent, Placement::KeepWorld);
    // The pristine copy is kept inactive, so its clone has to be switched on.
    card->GetObject().SetActive(true);
    card->GetTransform().SetAsLastSibling();
  } else {
    card = Instantiate(model, parent);
    card->GetObject().SetActive(true);
    TabType == ShopTabs::BundlesTab ? card->GetTransform().SetAsLastSibling()
                                    : card->GetTransform().SetAsFirstSibling();
  }
  items.push_back(card);
  return card;
}

// Copies the first card before any Setup has changed it, so later clones don't inherit another
// pack's content. It therefore has to be called ahead of the card loop in ActivateItems. Only the
// first call with a non-empty list makes the copy, which hangs hidden under the tab itself and is
// not in `items`.
template <class T>
void Tab_Shop_Window::KeepPristine(std::vector<Ref<T>>& items) {
  if (_pristine || items.empty()) return;
  _pristine = &Instantiate(items.front(), &GetTransform())->GetObject();
  _pristine->SetActive(false);
}

// Puts the last bought pack in front of the others. It goes to the lowest sibling index that the
// cards hold, not to 0, so other objects ahead of them under the same parent stay there. With
// cards at 2, 3 and 4 and the last purchase at 4, that card moves to 2 and the others shift down.
// Without a match nothing moves.
template <class T>
void Tab_Shop_Window::MoveUpLastPurchase(const std::vector<Ref<T>>& items, const std::string& lastPurchase) {
  if (items.empty()) return;
  int lowest = INT32_MAX;
  Ref<T> last;
  for (const Ref<T>& card : items) {
    lowest = std::min(lowest, card->GetTransform().SiblingIndex());
    if (card->GetPurchaseName() == lastPurchase) last = card;
  }
  if (last) last->GetTransform().SetSiblingIndex(lowest);
}

// Rebuilds the custom bundle cards from the running sales. A sale without a purchase, or whose
// purchase is unknown or of another kind, is skipped and doesn't count towards the single card
// shown when _showAllBundles is off.
void Tab_Shop_Window::ActivateCustomBundleItems() {
  for (const auto& card : _customBundleItems) card->GetObject().Destroy();
  _customBundleItems.clear();
  const auto* holder = _owner ? _owner->CustomBundleTemplates() : nullptr;
  for (const std::string& name : ShopSale::AvailableBundleSales()) {
    const ShopSale::BundleSale sale = ShopSale::BundleSaleOf(name);
    if (sale.Purchase.empty()) continue;
    const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByName(sale.Purchase, true);
    if (!purchase || !purchase->IsCustomBundlePack) continue;
    const auto* found = holder ? holder->GetTemplate(sale.Template) : nullptr;
    if (!found && holder) found = holder->GetTemplate("");
    if (!found) break;
    // A sale card is made afresh each time: the list was just emptied.
    if (const auto card = ActivateItem(_customBundleItems, -1, _superBundleParent, found->CustomBundle)) {
      card->Window = _owner;
      card->Setup(name);
      // Each card goes to the top, so with several sales the later ones stand above the earlier: A
      // then B shows as B, A.
      card->GetTransform().SetAsFirstSibling();
    }
    if (!_showAllBundles) break;
  }
}

void Tab_Shop_Window::ActivateSuperBundleItems() {
  // Reset before the loop, so a tab whose last super bundle sale has ended gets its padding
  // without super bundles back. SetActive reads the flag right after the rebuild.
  _hasSuperBundles = false;
  for (const auto& card : _superBundleItems) card->GetObject().Destroy();
  _superBundleItems.clear();
  const auto* holder = _owner ? _owner->SpecialBundleTemplates() : nullptr;
  for (const std::string& name : ShopSale::AvailableBundleSales()) {
    const ShopSale::BundleSale sale = ShopSale::BundleSaleOf(name);
    if (sale.Purchase.empty()) continue;
    const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByName(sale.Purchase, true);
    if (!purchase || !purchase->IsSuperBundlePack) continue;
    const auto* found = holder ? holder->GetTemplate(sale.Template) : nullptr;
    if (!found && holder) found = holder->GetTemplate("");
    if (!found) break;
    if (const auto card = ActivateItem(_superBundleItems, -1, _superBundleParent, found->Template)) {
      card->Window = _owner;
      card->Setup(name);
      _hasSuperBundles = true;
    }
    if (!_showAllBundles) break;
  }
}

// The card is hidden first, so each early return below leaves it hidden: feature off, placement
// not available, or no offerwall component on the object. The name is set before Setup is called.
void Tab_Shop_Window::ActivateOfferwallItem(const Ref<SceneObject>& item, std::string_view placement) {
  if (!item) return;
  item->SetActive(false);
  const auto& features = Controller_Defs::Instance()->Defs().Features;
  if (!features || !features->OfferwallReward || !Controller_Advertisement::Instance()->CheckPlacement(placement))
    return;
  const Ref<Offerwall_Shop_Window_Currency_Item> card = item->GetComponent<Offerwall_Shop_Window_Currency_Item>();
  if (!card) return;
  item->SetActive(true);
  card->OfferwallName = std::string(placement);
  card->Setup();
}

// Spoons

void Spoons_Shop_Window_Tab::Describe(Fields& f) {
  Tab_Shop_Window::Describe(f);
  f("Items", _items);
  f("OfferwallItem", _offerwallItem);
}

void Spoons_Shop_Window_Tab::ActivateItems() {
  KeepPristine(_items);
  ActivateCustomBundleItems();
  // All cards are hidden, then the loop switches on as many as there are packs. With five cards
  // and three packs the last two stay hidden, ready for a longer list.
  for (const auto& card : _items) card->GetObject().SetActive(false);
  ActivateOfferwallItem(_offerwallItem, Controller_Advertisement::OfferwallStoreWindowSpoonsTab);
  int counter = 0;
  for (const std::string& name : Listed(&PurchasesConfig::PurchaseInfo::IsSpoonsPack)) {
    if (const auto card = ActivateItem(_items, counter, _itemsParent, {})) {
      card->Window = _owner;
      card->Setup(name);
    }
    ++counter;
  }
  MoveUpLastPurchase(_items, Controller_Purchases::Instance()->LastSpoonsPackPurchase());
}

// Boosters

void Boosters_Shop_Window_Tab::Settings_Booster::Describe(Fields& f) {
  f("Booster", Booster);
  f("TooltipType", TooltipType);
  f("TitleLoc", TitleLoc);
  f("IsHaveOnIconText", IsHaveOnIconText);
}

void Boosters_Shop_Window_Tab::Describe(Fields& f) {
  Tab_Shop_Window::Describe(f);
  f("BoostersSettings", _boostersSettings);
  f("Items", _items);
}

void Boosters_Shop_Window_Tab::Init(ShopWindow& owner) {
  Tab_Shop_Window::Init(owner);
  _boosterSettings.Clear();
  // The lookup is rebuilt from the described list. If a booster is listed twice, the later entry
  // wins.
  for (const Settings_Booster& settings : _boostersSettings) _boosterSettings[settings.Booster] = settings;
}

// Only notes that the lesson needs scrolling. The base call has just set the scroll to the top,
// and ShopWindow::Show sets it to the bottom after this returns, so a scroll made here would be
// lost.
void Boosters_Shop_Window_Tab::SetActive(bool active) {
  Tab_Shop_Window::SetActive(active);
  _showTutorialBooster = IsShopTutorialActive();
}

void Boosters_Shop_Window_Tab::OnUpdate() {
  // The exchange clears the flag as it reads it, so the scroll happens once and the player can
  // move the list freely afterwards.
  if (!std::exchange(_showTutorialBooster, false)) return;
  SetScrollToBooster(TutorialBooster);
}

const Boosters_Shop_Window_Tab::Settings_Booster* Boosters_Shop_Window_Tab::GetSettings_Booster(
    BoosterName booster) const {
  return _boosterSettings.Find(booster);
}

// A booster can have several packs and so several cards; this returns the first one in the list.
Ref<Item_Shop_Window_Booster> Boosters_Shop_Window_Tab::GetItem_Booster(BoosterName booster) const {
  for (const auto& card : _items) {
    if (card->Booster() == booster) return card;
  }
  return {};
}

// Scrolls so that the card's anchor point sits in the middle of the view, as far as the ends of
// the list allow. Scroll position 1 is the top and 0 the bottom, while y grows more negative
// further down. With content height 1000, view height 400 and a card at y = -500, the clamp range
// is -800 to -200 and the result is (1000 - 200 - 500) / 600 = 0.5. A card at -50 is clamped to
// -200 and gives 1.
void Boosters_Shop_Window_Tab::SetScrollToBooster(BoosterName booster) {
  const auto card = GetItem_Booster(booster);
  if (!card) return;
  const float h = _scroll->GetTransform().LocalRect().height;
  const float H = _scroll->Content().LocalRect().height;
  // Content that fits the view needs no scrolling, and equal heights would divide by zero below.
  if (H <= h) return;
  const float y = std::clamp(card->GetTransform().AnchoredPosition().y, -(H - h / 2), -h / 2);
  _scroll->SetVerticalPosition((H - h / 2 + y) / (H - h));
}

void Boosters_Shop_Window_Tab::ActivateItems() {
  KeepPristine(_items);
  ActivateCustomBundleItems();
  for (const auto& card : _items) card->GetObject().SetActive(false);
  std::vector<std::pair<std::string, const BoosterInfo*>> boosters;
  for (const auto& [name, info] : Controller_Defs::Instance()->Defs().Boosters) boosters.emplace_back(name, &info);
  // The sort is stable, so boosters with the same ShopOrder keep the order of the definitions. It
  // sorts pointers to the definitions, not copies.
  std::ranges::stable_sort(boosters, {}, [](const auto& booster) { return booster.second->ShopOrder; });
  int counter = 0;
  for (const auto& [name, info] : boosters) {
    const auto booster = ParseEnum<BoosterName>(name);
    // A definition whose name is not in the BoosterName enum gets no card.
    if (!booster) continue;
    for (const auto& [packName, pack] : info->Packs) {
      if (!pack.AllowInShop) continue;
      if (const auto card = ActivateItem(_items, counter, _itemsParent, {})) {
        card->Window = _owner;
        card->ParentTab = this;
        card->Setup(packName, *booster);
      }
      // The counter runs on across boosters, one step per pack allowed in the shop: two packs of
      // the first booster take cards 0 and 1, and the next booster starts at 2.
      ++counter;
    }
  }
}

// Bundles

void Bundles_Shop_Window_Tab::Describe(Fields& f) {
  Tab_Shop_Window::Describe(f);
  f("Items", _items);
}

void Bundles_Shop_Window_Tab::ActivateItems() {
  KeepPristine(_items);
  ActivateCustomBundleItems();
  ActivateSuperBundleItems();
  for (const auto& card : _items) card->GetObject().SetActive(false);
  int counter = 0;
  for (const std::string& name : Listed(&PurchasesConfig::PurchaseInfo::IsBundlePack)) {
    if (const auto card = ActivateItem(_items, counter, _itemsParent, {})) {
      card->Window = _owner;
      card->Setup(name);
    }
    ++counter;
  }
  MoveUpLastPurchase(_items, Controller_Purchases::Instance()->LastBundlePackPurchase());
}

// Free

void Free_Shop_Window_Tab::Describe(Fields& f) {
  Tab_Shop_Window::Describe(f);
  f("OfferwallItem", _offerwallItem);
  f("RewardedVideoItem", _rewardedVideoItem);
  f("SpoonsRewardedVideoItem", _spoonsRewardedVideoItem);
  f("DailyRewardContainer", _dailyRewardItem);
  f("DailyRewardButton", _dailyRewardButton);
  f("AdventContainerTemplates", _adventContainerTemplates);
  f("ChestTicketRewardedItem", _chestTicketRewardedItem);
  f("EmptyText", _emptyText);
}

void Free_Shop_Window_Tab::Init(ShopWindow& owner) {
  Tab_Shop_Window::Init(owner);
  if (_dailyRewardButton) {
    _dailyRewardButton->OnClick.Clear();
    _dailyRewardButton->OnClick.Add(this, [this] { _owner->ShowDailyReward(); });
  }
}

// Starts by hiding the card, so a disallowed or unavailable video leaves nothing on screen. A
// shown card moves to the end, which makes the order of the calls in ActivateItems the order on
// screen.
void Free_Shop_Window_Tab::ActivateVideoItem(const Ref<SceneObject>& item, bool allowed) {
  if (!item) return;
  item->SetActive(false);
  const Ref<Ad_Shop_Window_Rewarded> card = item->GetComponent<Ad_Shop_Window_Rewarded>();
  if (!allowed || !card || !card->CheckAvailability()) return;
  item->GetTransform().SetAsLastSibling();
  item->SetActive(true);
  card->ParentTab = this;
  card->Setup();
}

// The advent calendar takes precedence over the daily reward: while the event is active the daily
// card stays hidden even if a reward waits. UpdateEmpty comes last because it reads the state that
// the steps before it leave behind.
void Free_Shop_Window_Tab::ActivateItems() {
  const auto& features = Controller_Defs::Instance()->Defs().Features;
  ActivateVideoItem(_spoonsRewardedVideoItem, features && features->RewaredVideoSpoons);
  ActivateVideoItem(_rewardedVideoItem, features && features->RewaredVideoCoins);
  ActivateVideoItem(_chestTicketRewardedItem, features && features->RewardedVideoChestTickets);
  ActivateOfferwallItem(_offerwallItem, Controller_Advertisement::OfferwallStoreWindowCurrencyTab);
  const bool advent = Controller_Advent_Calendar::Instance()->IsEventActive();
  ActivateAdventCalendar(advent);
  if (_dailyRewardItem) {
    // Our daily card is only a claim, so it shows while a reward waits.
    _dailyRewardItem->SetActive(!advent && Controller_Daily_Rewards::Instance()->IsAvailableRewards());
    if (_dailyRewardItem->IsActiveSelf()) _dailyRewardItem->GetTransform().SetAsFirstSibling();
  }
  UpdateEmpty();
}

void Free_Shop_Window_Tab::ActivateAdventCalendar(bool active) {
  // The old view is destroyed before `active` is checked, so a calendar whose event has ended
  // disappears at the next rebuild. The list holds one view at most.
  for (const Ref<SceneObject>& view : _adventCalendars) {
    if (view) view->Destroy();
  }
  _adventCalendars.clear();
  if (!active || !_adventContainerTemplates || !_superBundleParent) return;
  const Ref<SceneObject> model =
      _adventContainerTemplates->GetTemplate(Controller_Advent_Calendar::Instance()->CurrentDecorations());
  if (!model) return;
  const Ref<SceneObject> view = Instantiate(model, _superBundleParent);
  view->SetActive(true);
  view->GetTransform().SetAsFirstSibling();
  _adventCalendars.push_back(view);
}

// Shows the text when no card of the tab is on. An item that the scene doesn't set counts as not
// shown. It must be called again whenever one of these cards is switched, as ApplyDailyReward
// does.
void Free_Shop_Window_Tab::UpdateEmpty() {
  if (!_emptyText) return;
  const auto shown = [](const Ref<SceneObject>& item) { return item && item->IsActiveSelf(); };
  _emptyText->SetActive(!shown(_dailyRewardItem) && _adventCalendars.empty() && !shown(_rewardedVideoItem) &&
                        !shown(_spoonsRewardedVideoItem) && !shown(_chestTicketRewardedItem) && !shown(_offerwallItem));
}

void Free_Shop_Window_Tab::ApplyDailyReward() {
  if (_dailyRewardItem) _dailyRewardItem->SetActive(false);
  UpdateEmpty();
}

// The tab bar

void Tabs_Shop_Window::TabPresenter::Describe(Fields& f) {
  f("Type", Type);
  f("Image", Image).Required();
}

void Tabs_Shop_Window::Describe(Fields& f) {
  f("TabPresenters", _tabPresenters);
  f("ActiveTabImage", _activeTabImage).Required();
  f("InactiveTabImage", _inactiveTabImage).Required();
}

void Tabs_Shop_Window::UpdateTabs(ShopTabs selectedTab) {
  for (const TabPresenter& presenter : _tabPresenters)
    presenter.Image->SetSprite(presenter.Type == selectedTab ? _activeTabImage : _inactiveTabImage);
}

// The window

void ShopWindow::Describe(Fields& f) {
  f("Tabs", _tabList);
  f("TabPresenter", _tabPresenter);
  f("Tooltip", _tooltip);
  f("Anim_Loading", _animLoading);
  f("SpecialBundleTemplates", _specialBundleTemplates);
  f("CustomBundleTemplates", _customBundleTemplates);
}

// A missing tooltip is logged but doesn't stop the setup; the methods that use it check for it.
// Tabs are stored by the name of their type, so of two tabs with the same type GetTab finds the
// later.
void ShopWindow::OnWake() {
  if (!_tooltip) Log::TraceError(1001, "ShopWindow. Wrong description!");
  for (const Ref<Tab_Shop_Window>& tab : _tabList) {
    tab->Init(*this);
    _tabs[EnumName(tab->TabType)] = tab;
  }
}

void ShopWindow::OnEnable() {
  EventManager::Subscribe(this, &ShopWindow::OnPurchaseFail);
  EventManager::Subscribe(this, &ShopWindow::OnWindowAppear);
  EventManager::Subscribe(this, &ShopWindow::OnWindowShow);
  EventManager::Subscribe(this, &ShopWindow::OnWindowHide);
}

void ShopWindow::OnDisable() {
  EventManager::Unsubscribe(this, &ShopWindow::OnPurchaseFail);
  EventManager::Unsubscribe(this, &ShopWindow::OnWindowAppear);
  EventManager::Unsubscribe(this, &ShopWindow::OnWindowShow);
  EventManager::Unsubscribe(this, &ShopWindow::OnWindowHide);
  // The exchange makes the close report go out once per Show, and not when the window is disabled
  // without having been shown. The report concerns the tab open at that moment; the free tab has
  // none of its own.
  if (std::exchange(_shown, false)) {
    if (Tab_Shop_Window* tab = GetTab(_currentTabType)) {
      auto& statistics = *Controller_Statistics::Instance();
      if (tab->TabType == ShopTabs::SpoonsTab) statistics.CloseBankWindow(tab->IsMadePurchase);
      if (tab->TabType == ShopTabs::BoostersTab) statistics.CloseShopWindow(tab->IsMadePurchase);
      if (tab->TabType == ShopTabs::BundlesTab) statistics.CloseBundlesWindow(tab->IsMadePurchase);
      tab->IsMadePurchase = false;
    }
  }
  // Lets OnUpdate emit the placement again the next time the window opens.
  _placementEmitted = false;
}

// Waits until the queue of acquired purchases is empty, then emits the placement once. BuyItem
// also sets the flag, so a purchase started before that moment suppresses the placement until the
// window is disabled.
void ShopWindow::OnUpdate() {
  if (_placementEmitted || !Controller_Purchases::Instance()->IsEmptyAcquireQueue()) return;
  Controller_Statistics::Instance()->EmitPlacement("store_open");
  _placementEmitted = true;
}

// SwitchTab has to come before the tutorial scroll, since activating a tab moves its list to the
// top. During the lesson the list then starts at the bottom, and the boosters tab scrolls to the
// lesson's card at its next update.
void ShopWindow::Show(ShopTabs tab, const std::string& from) {
  _fromLoc = from;
  _shown = true;
  Controller().Show();
  HideAnim_Loading();
  SwitchTab(tab);
  EventManager::Fire(ShopWindow_Opened{});
  if (IsShopTutorialActive()) {
    if (Tab_Shop_Window* shown = GetTab(tab)) shown->Scroll()->SetVerticalPosition(0);
  }
}

// Shared by Show and SelectTab. It reports nothing itself, so opening the shop on a tab sends
// neither the tutorial event nor ShopWindow_TabChanged, while picking a tab sends both.
void ShopWindow::SwitchTab(ShopTabs tab) {
  for (const Ref<Tab_Shop_Window>& each : _tabList) each->SetActive(each->TabType == tab);
  _currentTabType = tab;
  if (_tabPresenter) _tabPresenter->UpdateTabs(tab);
}

void ShopWindow::SelectTab(ShopTabs tab) {
  SwitchTab(tab);
  EmitTutorial("select_shop_tab", EnumName(tab));
  EventManager::Fire(ShopWindow_TabChanged{tab});
}

// Null when the window has no tab of this type, so callers check the result.
Tab_Shop_Window* ShopWindow::GetTab(ShopTabs tab) const {
  const Ref<Tab_Shop_Window>* found = _tabs.Find(EnumName(tab));
  return found ? found->Get() : nullptr;
}

// Starts a purchase by its config name; an unknown name does nothing. The connection is checked
// before canStart is acted on, so an offline player sees the no-connection window even when the
// purchase could not have started.
void ShopWindow::BuyItem(const std::string& purchaseName) {
  auto& purchases = *Controller_Purchases::Instance();
  const auto* purchase = purchases.GetPurchaseByName(purchaseName, true);
  if (!purchase) return;
  const bool canStart = purchases.CanStartPurchase(purchase->ProductId);
  if (!Controller_Download::Instance()->CheckConnection()) {
    Starter_Common::AbstractInstance()->OpenNoConnectionWindow();
    return;
  }
  if (!canStart) return;
  ShowAnim_Loading();
  _placementEmitted = true;
  purchases.StartPurchase(purchase->ProductId);
}

void ShopWindow::ShowAnim_Loading() {
  if (_animLoading) _animLoading->SetActive(true);
}

void ShopWindow::HideAnim_Loading() {
  if (_animLoading) _animLoading->SetActive(false);
}

bool ShopWindow::IsLoading() const { return _animLoading && _animLoading->IsActiveSelf(); }

void ShopWindow::ShowBoosterTooltip(TooltipTypes type, BoosterName booster, const std::string& boosterPackName,
                                    Action<> onBuyButtonClick) {
  // While a tooltip is already showing the request is ignored, and its buy action is dropped.
  // ShowTooltip differs: it sets up the visible tooltip anew.
  if (!_tooltip || _tooltip->GetObject().IsActiveSelf()) return;
  _tooltip->GetObject().SetActive(true);
  _tooltip->InitBoosterTooltip(type, booster, boosterPackName, std::move(onBuyButtonClick));
}

void ShopWindow::ShowTooltip(TooltipTypes type) {
  if (!_tooltip) return;
  _tooltip->GetObject().SetActive(true);
  _tooltip->Init(type);
}

// Shows the combined reward but doesn't grant it: ApplyDailyReward runs through the callback given
// to the reward window. The reward is copied into the lambda because the local optional ends with
// this method.
void ShopWindow::ShowDailyReward() {
  const auto reward = Controller_Daily_Rewards::Instance()->CombineAvailableRewards();
  if (!reward) return;
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>([this, reward = *reward](Window_Small_Reward& window) {
    window.Show(reward, {this, [this] { ApplyDailyReward(); }});
  });
}

// Grants the reward first, then tells every tab, so the free tab can hide its claim card without a
// full rebuild.
void ShopWindow::ApplyDailyReward() {
  Controller_Daily_Rewards::Instance()->ApplyCombineReward();
  for (const Ref<Tab_Shop_Window>& tab : _tabList) tab->ApplyDailyReward();
}

// Marks the tab for the report in OnDisable, which passes the mark on and clears it.
void ShopWindow::MarkPurchase(ShopTabs tab) {
  if (Tab_Shop_Window* shown = GetTab(tab)) shown->IsMadePurchase = true;
}

// Clears the purchase name after sending, so the next report doesn't repeat it.
void ShopWindow::SendCloseReport() {
  const Tab_Shop_Window* tab = GetTab(_currentTabType);
  Controller_Statistics::Instance()->ShopWindowCloseEvent(tab ? tab->StatisticsName() : "", _fromLoc,
                                                          _statisticPurchaseInfoName);
  _statisticPurchaseInfoName.clear();
}

// One report carries one purchase, so an earlier one is sent before its name is replaced. Buying
// A, then B, then closing gives a report for A at the second purchase and one for B at the close.
// A visit without purchases sends a single report with an empty name.
void ShopWindow::ShopPurchaseMade(const std::string& name) {
  if (!_statisticPurchaseInfoName.empty()) SendCloseReport();
  _statisticPurchaseInfoName = name;
}

void ShopWindow::ShopPurchaseMade(const ProductId& id) { ShopPurchaseMade(id.Id); }

void ShopWindow::OnWindowAppear(const Window_Appear& e) {
  if (IsOwn(e.Window)) EmitTutorial("show_window", "shop_window");
}

void ShopWindow::OnWindowShow(const Window_Show& e) {
  if (IsOwn(e.Window)) EmitTutorial("show_window_complete", "shop_window");
}

void ShopWindow::OnWindowHide(const Window_Hide& e) {
  // The event also arrives for other windows; without this check their closing would send the
  // shop's report.
  if (!IsOwn(e.Window)) return;
  Controller_Statistics::Instance()->EmitPlacement("iapstore_close");
  SendCloseReport();
  if (_tooltip) _tooltip->Hide();
}
