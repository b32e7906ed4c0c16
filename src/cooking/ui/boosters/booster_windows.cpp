/*
 * Fills and runs the windows that sell, lock and present boosters, and the entry that shows one
 * booster inside a window. A window's Show fills in the texts and then opens it through its
 * controller. The buying, sale and hint windows also remember the booster or pack they were given,
 * and their later handlers look everything up again from that, so Show or Init has to come before
 * any click. Both kinds of purchase run the same way: compare price with balance, offer the
 * missing spoons, ask for confirmation, then buy and record.
 */
#include "cooking/ui/boosters/booster_windows.h"

#include <limits>

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/searcher_recommendation.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_in_game_sale.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/ui/common_windows/spoon_shortfall.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/user_view.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

namespace {

/// The count of a pack that the buying window leaves out.
constexpr int NotForSale = std::numeric_limits<int>::max();

// Dereferences the instance unchecked, so call it only while the controller exists.
Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }

// Call it only after the purchase has succeeded. The pack statistic is sent every time, while the
// level's own stats change only when a kitchen with stats exists and a level is running, so a
// purchase made on the map leaves them alone.
void RecordPurchase(BoosterName booster, const BoosterPackInfo& pack) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen && kitchen->CurLevelStats && Controller_Level::Instance()->IsLevelActive()) {
    kitchen->CurLevelStats->CollectBooster(booster, pack.Count);
    kitchen->CurLevelStats->SpentReal += pack.Price.Real;
  }
  Controller_Statistics::Instance()->GetSinglePackBoosts(EnumName(booster), pack.Count);
}

// Null for an unknown name, after logging it; every caller has to check.
const InGameSaleConfig::SalePackInfo* FindSalePack(const std::string& name) {
  const auto* pack = Controller_In_Game_Sale::Instance()->GetPackInfo(name);
  if (!pack) Log::TraceErrorFormat(Tag_Cooking_Log::Defs, "Cannot find booster sale pack {0}", name);
  return pack;
}

}  // namespace

REGISTER_COMPONENT(Window_Buy_Booster);
REGISTER_COMPONENT(Window_Booster_Lock);
REGISTER_COMPONENT(Window_Booster_Sale_Pack);
REGISTER_COMPONENT(Window_Booster_Hint);

void Info_Booster_Window::Describe(Fields& f) {
  f("Type", Type);
  f("TitleId", TitleId);
  f("BoosterId", BoosterId);
  f("Element", Element);
  f("CountObject", CountObject);
  f("CountText", CountText);
  f("PriceObject", PriceObject);
  f("PriceText", PriceText);
  f("SelectButton", SelectButton);
  f("SelectionObject", SelectionObject);
  f("ChefAvatar", ChefAvatar);
  f("UserView", UserView);
  f("Tooltip", Tooltip);
}

// ChefAvatar, UserView and Tooltip are left out of the check, so an entry can pass without them.
bool Info_Booster_Window::CheckDescription() const {
  return !TitleId.empty() && !BoosterId.empty() && Element && CountObject && CountText && PriceObject && PriceText &&
         SelectButton && SelectionObject;
}

// This and the next two methods each set both CountObject and PriceObject, so an entry can move
// from one state to another without a reset. A stock of 3 reads "x3".
void Info_Booster_Window::InitBoosterAsAvailable(BoosterName booster) const {
  CountObject->SetActive(true);
  CountText->SetText(Format("x{0}", Boosters().GetBoosterCount(booster)));
  PriceObject->SetActive(false);
}

void Info_Booster_Window::InitBoosterAsPurchasable(int spoons) const {
  CountObject->SetActive(false);
  // With the price on the buttons the entry hides its own, though the text below is filled either
  // way.
  PriceObject->SetActive(!Features::SpoonPriceIntoButtons());
  PriceText->SetText(ToText(spoons));
}

void Info_Booster_Window::InitBoosterAsSocial() const {
  CountObject->SetActive(false);
  PriceObject->SetActive(false);
}

// Needs ChefAvatar and UserView to be set, which CheckDescription does not demand. The friend
// already selected wins; if there is none, SelectInfo picks one. A chef lights the avatar, any
// other helper the user view, and with no friends both are off.
void Info_Booster_Window::UpdateBoosterAsSocial() const {
  Controller_Social_Boost& friends = *Controller_Social_Boost::Instance();
  const SocialBoostInfo* helper = nullptr;
  if (friends.Count() > 0) helper = friends.GetSelectedInfo() ? friends.GetSelectedInfo() : friends.SelectInfo();
  ChefAvatar->SetActive(helper && helper->IsChef);
  UserView->SetState(helper && !helper->IsChef, helper ? helper->UserId : "");
}

// Buying

void Window_Buy_Booster::Describe(Fields& f) {
  f("Setups", _setups);
  f("Title", _title).Required();
  f("PriceText", _priceText).Required();
  f("ButtonBuyText", _buttonBuyText).Required();
  f("ButtonPriceText", _buttonPriceText).Required();
  f("BuyCountText", _buyCountText).Required();
  f("BalanceText", _balanceText).Required();
  f("ButtonSpoons", _buttonSpoons).Required();
}

void Window_Buy_Booster::DescribeOperations(Operations& op) {
  op("OnBuyClick", &Window_Buy_Booster::OnBuyClick);
  op("OnAddSpoonsClick", &Window_Buy_Booster::OnAddSpoonsClick);
}

void Window_Buy_Booster::OnWake() {
  // The event type is spelled out because UpdateBalance takes no parameter from which it could be
  // deduced.
  EventManager::Subscribe<Balance_Change>(this, &Window_Buy_Booster::UpdateBalance);
  EventManager::Subscribe(this, &Window_Buy_Booster::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Buy_Booster::OnWindowHide);
}

void Window_Buy_Booster::OnDestroy() {
  EventManager::Unsubscribe<Balance_Change>(this, &Window_Buy_Booster::UpdateBalance);
  EventManager::Unsubscribe(this, &Window_Buy_Booster::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Buy_Booster::OnWindowHide);
  // A window destroyed while still open would otherwise leave its pause in force.
  ReleasePause();
}

void Window_Buy_Booster::OnWindowAppear(const Window_Appear& e) {
  // The event comes for other windows too, so only this window's own appearance may pause the
  // game. The pause is held under this pointer and must be released with the same one.
  if (IsOwn(e.Window)) Controller_Pause::Instance()->PauseBy(this);
}

void Window_Buy_Booster::OnWindowHide(const Window_Hide& e) {
  if (IsOwn(e.Window)) ReleasePause();
}

void Window_Buy_Booster::ReleasePause() const {
  // Runs on hiding and again on destruction, when the pause controller may already be gone.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

// The order matters: FindBoosterPackName reads _booster, and UpdateBoosterInfo reads both _booster
// and _boosterPack.
void Window_Buy_Booster::Show(BoosterName booster) {
  _booster = booster;
  _boosterPack = FindBoosterPackName();
  for (const Info_Booster_Window& setup : _setups) {
    setup.Element->SetActive(setup.Type == booster);
    if (setup.Type == booster) _title->SetText(Controller_Locale::Trans(setup.TitleId));
  }
  const bool isPriceOnButton = Features::SpoonPriceIntoButtons();
  _buttonPriceText->SetActive(!isPriceOnButton);
  _buttonBuyText->SetActive(isPriceOnButton);
  _buttonSpoons->SetActive(isPriceOnButton);
  UpdateBoosterInfo();
  UpdateBalance();
  Controller().Show();
}

// Gives the last pack in the order of Packs that is for sale. With counts 3, 10 and NotForSale,
// the pack of 10 is chosen. The name is empty when the booster has no info or no pack for sale.
std::string Window_Buy_Booster::FindBoosterPackName() const {
  std::string last;
  if (const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(_booster)) {
    for (const auto& [name, pack] : info->Packs) {
      if (pack.Count != NotForSale) last = name;
    }
  }
  return last;
}

void Window_Buy_Booster::UpdateBoosterInfo() const {
  const BoosterPackInfo* pack = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPack);
  if (!pack) return;
  const std::string buy = Controller_Locale::Trans("CommonUI.Window_Buy_Booster.Buy");
  // Both labels get the same word, since Show leaves just one of them active.
  _buttonBuyText->SetText(buy);
  _buttonPriceText->SetText(buy);
  _priceText->SetText(ToText(pack->Price.Real));
  _buyCountText->SetText(Format("+{0}", pack->Count));
}

void Window_Buy_Booster::UpdateBalance() const {
  _balanceText->SetText(ToText(Controller_Balance::Instance()->GetReal()));
}

void Window_Buy_Booster::OnBuyClick() {
  const BoosterPackInfo* pack = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPack);
  // The booster's shop lesson gives its pack away, so its price, not the pack's, decides.
  const PriceInfo price = Controller_Boosters::GetBoosterPackPrice(_booster, _boosterPack);
  // A shortage first goes to OfferMissingSpoons; when that returns true the window stays open
  // behind the offer. An unknown pack, or a shortage it does not take up, closes the window.
  if (!pack || !Controller_Balance::Instance()->IsEnough(price)) {
    if (pack && OfferMissingSpoons(price)) return;
    return Controller().Hide();
  }
  Starter_Common::AbstractInstance()->ConfirmGems(
      price.Real, {this, [this] {
                     // The confirmation may be answered later, so the pack is found again by name
                     // instead of keeping the pointer from above. Only a successful purchase is
                     // recorded, but the window closes either way.
                     const BoosterPackInfo* bought = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPack);
                     if (bought && Boosters().TryBuyBoosterPack(_booster, _boosterPack))
                       RecordPurchase(_booster, *bought);
                     Controller().Hide();
                   }});
}

// Passes on the price together with whether the balance already covers it. Without a starter the
// tap does nothing.
void Window_Buy_Booster::OnAddSpoonsClick() {
  const PriceInfo price = Controller_Boosters::GetBoosterPackPrice(_booster, _boosterPack);
  if (const auto& starter = Starter_Common::AbstractInstance())
    starter->BuySpoons(price.Real, Controller_Balance::Instance()->IsEnough(price));
}

// Locked

void Window_Booster_Lock::Item_Booster::Describe(Fields& f) {
  f("Booster", Booster);
  f("Item", Item).Required();
}

void Window_Booster_Lock::Describe(Fields& f) {
  f("Items", _items);
  f("Description", _description).Required();
  f("DescLocaleKey", _descLocaleKey).Required();
}

void Window_Booster_Lock::Show(BoosterName booster) {
  for (const Item_Booster& item : _items) item.Item->SetActive(item.Booster == booster);
  const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(booster);
  // MinLevel counts from zero and the text from one, so 4 is shown as 5. A booster without info is
  // shown as opening at 1.
  _description->SetText(Controller_Locale::TransFormat(_descLocaleKey, (info ? info->MinLevel : 0) + 1));
  Controller().Show();
}

void Window_Booster_Lock::OnFindButton() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  // Off the map there is no level to point at, so the tap only closes the window.
  if (!Controller_Map::Instance()->IsMapActive()) return;
  Searcher_Recommendation::ShowLevelWithRecommendation();
  Manager_Window::Instance().TryToHideByBackgroundClick();
}

// On sale

void Window_Booster_Sale_Pack::Describe(Fields& f) {
  f("BuyButtonText", _buyButtonText).Required();
  f("ExtraValueText", _extraValueText).Required();
  f("Discount", _discount).Required();
  f("PrizeSetup", _prizeSetup);
}

void Window_Booster_Sale_Pack::Show(const std::string& packName) {
  _pack = packName;
  // The name is captured by value because packName is a reference that need not outlive Show,
  // while the callback runs at closing. The sale controller is checked because it may be gone by
  // then.
  Controller().SetHidingCallBack([packName](Controller_Window&) {
    if (const auto& sale = Controller_In_Game_Sale::Instance()) sale->ApplyPackShow(packName);
  });
  if (const auto* pack = FindSalePack(_pack)) {
    _discount->SetActive(pack->IsSale);
    _extraValueText->SetText(
        Controller_Locale::TransFormat("CommonUI.Window_Booster_Sale_Pack.ExtraValue", pack->SalePercent));
    _buyButtonText->SetText(Controller_Locale::TransFormat("CommonUI.Window_Booster_Sale_Pack.Buy", pack->Real));
    // The prize view is optional, unlike the other parts.
    if (_prizeSetup) _prizeSetup->TryInit(pack->Reward, 0);
  }
  Controller().Show();
}

void Window_Booster_Sale_Pack::OnBuyClick() {
  const auto* pack = FindSalePack(_pack);
  if (!pack) return Controller().Hide();
  // True means the shortage has been dealt with, so the window stays as it is and no confirmation
  // is asked for.
  if (OfferMissingSpoons(pack->Price())) return;
  // A no leaves the offer open, as it was.
  const auto buy = [this] {
    const auto* pack = FindSalePack(_pack);
    // The pack is looked up anew at the moment of the answer. If it has gone or the purchase
    // fails, the window still closes, but nothing is recorded or collected.
    const bool isBought = pack && Controller_In_Game_Sale::Instance()->TryBuyPack(_pack);
    Controller().Hide();
    if (!isBought) return;
    Controller_Statistics::Instance()->BuyBoosterSalePack(_pack, pack->Real, pack->Reward);
    Manager_Window::Instance().TryToHideByBackgroundClick();
    Helper_Collect::Instance().AddInGameSaleReward(
        pack->Reward, Info_Immortality_Purchases::GetImmortalityFromBoosters(pack->Reward.Boosters));
  };
  Starter_Common::AbstractInstance()->ConfirmGems(pack->Price().Real, {this, buy});
}

// Just opened

void Window_Booster_Hint::Describe(Fields& f) {
  f("DescriptionText", _descriptionText).Required();
  f("UnlockText", _unlockText).Required();
  f("ClaimText", _claimText).Required();
  f("BoosterImages", _boosterImages);
}

void Window_Booster_Hint::Init(BoosterName booster) {
  _booster = booster;
  // The gift hangs on hiding, not on a button, so Claim needs no operation of its own. _booster
  // must be set by then.
  Controller().SetHidingCallBack({this, [this](Controller_Window&) { Claim(); }});
  _descriptionText->SetText(Controller_Locale::Trans("MapUI.Window_Booster_Hint.Description." + EnumName(booster)));
  // The index counts from zero, so a global index of 9 is shown as level 10.
  _unlockText->SetText(Controller_Locale::TransFormat("MapUI.Window_Booster_Hint.UnlockDescription",
                                                      Controller_Boosters::GetUnlockLevel(booster).GlobalIndex() + 1));
  _claimText->SetText(Controller_Locale::Trans("MapUI.Window_Booster_Hint.ClaimButton"));

  const Sprite sprite = Controller_Sprite_Setup::Instance()->GetBoosterSprite(booster, true);
  for (const Ref<Image>& image : _boosterImages) {
    image->SetSprite(sprite);
    // An image without a sprite is switched off instead of being drawn empty.
    image->SetEnabled(static_cast<bool>(sprite));
  }
}

void Window_Booster_Hint::Show(BoosterName booster) {
  Init(booster);
  Controller().Show();
}

void Window_Booster_Hint::Claim() {
  Sound::Play(AudioEvent::MenuClick);
  // The gift goes in before the count is read for the statistic: a stock of 0 and a gift of 3
  // report 3. The statistic is sent only if TryOpenBooster succeeds, while the gift is added
  // regardless.
  Boosters().AddBooster(_booster, Controller_Boosters::GetBoosterNpcCount(_booster));
  if (Boosters().TryOpenBooster(_booster))
    Controller_Statistics::Instance()->GetTutorialBoosts(_booster, Boosters().GetBoosterCount(_booster));
  Helper_Collect::Instance().AddBoosterRewardFromWindow(_booster, GetTransform().Position().XY());
  // Fired last, so listeners find the gift in stock and already passed to the collect helper.
  EventManager::Fire(UnboxingEffect_Finish{});
}
