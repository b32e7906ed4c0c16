/*
 * Sells energy and the energy booster in small popups, and handles the button that leads to them.
 * Showing the energy popup first rolls over the day's counts, then picks an advert offer by what
 * the player has paid, fills the cells with their buttons off and turns the buttons on after a
 * short wait. While it is shown, each update compares the energy state with the one last drawn and
 * redraws on a change. A purchase runs as a coroutine that notes how the popup was left, hides it
 * and then shows the rewards. The booster and event board popups follow the same order, rollover
 * before offer, on top of a shared single-offer base.
 */
#include "lobby/shop/views/buy_energy_popup.h"

#include <algorithm>
#include <tuple>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/shop/views/shop_popup.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(BuyEnergyPopup);
REGISTER_COMPONENT(BuyEnergyBoosterPopup);
REGISTER_COMPONENT(BuyEventBoardPopup);
REGISTER_COMPONENT(EnergyBoosterChargeTimeText);
REGISTER_COMPONENT(BuyEnergyButton);

namespace {

constexpr const char* EnergyKey = "Energy_0";
constexpr const char* BoosterKey = "EnergyBooster_0";
/// The bar and its figure count to a normal bar, whatever the maximum is now.
constexpr int BarEnergy = 100;
constexpr float ButtonDelay = 0.5f;

void Click() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
}

// Leaves the cell untouched when it is null or the key has no shop data, which is why later code
// asks `HasData` first. The button stays off until `EnableLater` turns it on.
void Fill(const Ref<ShopItemView>& cell, std::string_view key) {
  const auto data = cell ? DataShop::GetData(key) : std::nullopt;
  if (!data) return;
  cell->SetView(*data);
  cell->SetButtonEnable(false);
}

// Minutes are not split into hours: 3700 seconds read 61:40. The seconds are padded to two digits,
// so 125 gives 2:05.
std::string TimeString(int seconds, bool unlimited) {
  const std::string prefix = AppUtils::TermFormat(unlimited ? "InfiniteEnerge_Tips_01" : "UINotification_EnergyAdd");
  return Format(unlimited ? "{0}: {1}:{2:00}" : "{0}{1}:{2:00}", prefix, seconds / 60, seconds % 60);
}

}  // namespace

void BuyEnergyPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  // The two required cells are used without null checks in the rest of the class; the fields below
  // them are optional and tested before use.
  f("shopItem2", _energyItem).Required();
  f("shopItemAds", _advertItem).Required();
  f("shopBannerItem", _bannerItem);
  f("goShop", _goShop);
  f("AdTimerText", _adTimerText);
  f("TimerText", _timerText);
  f("BarText", _barText);
  f("barSlider", _bar);
}

void BuyEnergyPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("OnPurchaseButtonClicked", &BuyEnergyPopup::OnPurchaseButtonClicked);
  op("OnAdWatchButtonClicked", &BuyEnergyPopup::OnAdWatchButtonClicked);
}

void BuyEnergyPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  // Cleared first so that a repeated injection doesn't list the offers twice. The entries keep the
  // order of the shop data, and `Prepare` relies on it when it takes the first match.
  _energyDatas.clear();
  for (BaseShopData& data : DataShop::GetAllShopDatas()) {
    if (data.TabID == "EnergySpecial") _energyDatas.push_back(std::move(data));
  }
  // The entry with a payment amount of 0 serves players who have not paid. Without one, the key
  // keeps its default from the header.
  const auto free = std::ranges::find(_energyDatas, 0, &BaseShopData::PaymentAmount);
  if (free != _energyDatas.end()) _adsTargetKeyNonPay = free->Key;
}

void BuyEnergyPopup::DailyRollover(const std::string& tab, bool limitedToo) {
  if (const auto& user = UserData::Instance()) user->Shop->RollOverDailyTab(tab, limitedToo);
}

void BuyEnergyPopup::OnStartShow() {
  BasePopup::OnStartShow();
  Prepare();
}

void BuyEnergyPopup::Reset() { Prepare(); }

void BuyEnergyPopup::OnStartHide() {
  BasePopup::OnStartHide();
  // Reports only if the advert could be bought when the popup was prepared. `Buy` sets
  // `_buttonType` before it hides the popup, so a purchase is not reported as a cancel.
  if (!_advertShown) return;
  const auto shop = ShopController::Instance();
  const auto energy = DataShop::GetData(EnergyKey);
  AnalyticsController::LogEvent_LOBBY_AD_BUTTON_EXPOSED(_buttonType,
                                                        shop && energy ? static_cast<int>(shop->GetCost(*energy)) : 0);
}

void BuyEnergyPopup::Prepare() {
  const auto& user = UserData::Instance();
  const auto shop = ShopController::Instance();
  if (!user || !shop) return;
  // Leaving without a purchase counts as a cancel, so the choice from an earlier showing must not
  // linger.
  _buttonType = AnalyticsController::AdsButtonType::Cancel;
  if (!user->Shop->IsPayUser) {
    _adsTargetKey = _adsTargetKeyNonPay;
  } else {
    const int paid = user->PurchaseData->TotalUSD;
    // Takes the first offer whose amount reaches what was paid, then the first with any positive
    // amount, then the free one. With amounts 0, 10 and 50, a payer of 20 gets the 50 offer; a
    // payer of 80 matches none and gets the 10 offer. If the list is empty, the previous key
    // stays.
    auto chosen = std::ranges::find_if(_energyDatas, [&](const BaseShopData& d) { return d.PaymentAmount >= paid; });
    if (chosen == _energyDatas.end()) {
      chosen = std::ranges::find_if(_energyDatas, [](const BaseShopData& d) { return d.PaymentAmount > 0; });
    }
    if (chosen == _energyDatas.end()) chosen = std::ranges::find(_energyDatas, 0, &BaseShopData::PaymentAmount);
    if (chosen != _energyDatas.end()) _adsTargetKey = chosen->Key;
  }
  const auto advert = DataShop::GetData(_adsTargetKey);
  // The advert's tab rolls over here only if its offer refreshes by time and lists hour 0. Both
  // rollovers come before the cells are filled and the purchase check is made, so these work with
  // the new day's counts.
  if (advert && advert->Has(SaleType::TimeRefresh) &&
      std::ranges::find(advert->RefreshHours, 0) != advert->RefreshHours.end()) {
    DailyRollover(advert->TabID, true);
  }
  if (const auto energy = DataShop::GetData(EnergyKey)) DailyRollover(energy->TabID, false);
  Fill(_energyItem, EnergyKey);
  Fill(_advertItem, _adsTargetKey);
  _advertShown = advert && shop->IsPurchasable(*advert);
  _advertItem->SetButton(_advertShown);
  if (_bannerItem) {
    const auto booster = DataShop::GetData(BoosterKey);
    // The booster's banner is hidden while the booster is sold out and cooling down.
    const bool shown = booster && !user->Shop->CheckLimitedPurchase(BoosterKey, booster->LimitedInfo_Cooltime) &&
                       IContentPossible::PossibleShopSale();
    _bannerItem->SetActive(shown);
    if (_goShop) _goShop->SetActive(shown);
    if (shown) Fill(_bannerItem, BoosterKey);
  }
  // An amount of -1 matches no ordinary reading, so the next `OnUpdate` redraws even if the energy
  // is the same as at the last showing.
  _shown = {-1, false, false, -1};
  ShowEnergy();
  _enabling = EnableLater();
}

Task<> BuyEnergyPopup::EnableLater() {
  co_await Wait::Seconds(ButtonDelay);
  _energyItem->SetButtonEnable(true);
  _advertItem->SetButtonEnable(true);
  if (_bannerItem) _bannerItem->SetButtonEnable(true);
}

void BuyEnergyPopup::ShowEnergy() {
  const auto energy = EnergyController::Instance();
  if (!energy) return;
  const int amount = energy->Energy().Value();
  // The cast keeps the fraction: 40 energy fills 0.4 of the bar, where integer division would give
  // 0. With 150 the bar stops at 1 while the text reads "150 / 100".
  if (_bar) _bar->SetValueSilently(std::min(1.0f, static_cast<float>(amount) / BarEnergy));
  if (_barText) _barText->SetText(Format("{0} / {1}", amount, BarEnergy));
  if (!_timerText) return;
  const bool unlimited = energy->EnergyInfinite().Value();
  // Above a raised maximum the bar is full yet energy still comes, so the wait wins over the full tip.
  if (unlimited || energy->PossibleChargeEnergy().Value()) {
    _timerText->SetText(TimeString(TimerSeconds(*energy), unlimited));
  } else if (amount >= BarEnergy) {
    _timerText->SetText(AppUtils::TermFormat("GuildErrorMessage_MaxEnergy"));
  }
}

int BuyEnergyPopup::TimerSeconds(const EnergyController& energy) {
  if (energy.EnergyInfinite().Value()) return static_cast<int>(energy.GetLefthuoli_wuqiongTime().TotalSeconds());
  // The remaining time is scaled by the speed factor, so 90 seconds at a factor of 0.5 show as 45.
  // A factor of 0 or less counts as 1, which keeps the wait from dropping to zero or below.
  // Fractions of a second are cut off.
  const float factor = energy.SpeedUp().Value();
  return static_cast<int>(energy.LeftChargeTime().TotalSeconds() * (factor > 0 ? factor : 1));
}

void BuyEnergyPopup::OnUpdate() {
  const auto energy = EnergyController::Instance();
  if (!energy || !IsShown()) return;
  // Unlimited energy counts down over a full bar too, so its seconds are part of what is shown.
  const std::tuple shown{energy->Energy().Value(), energy->EnergyInfinite().Value(),
                         energy->PossibleChargeEnergy().Value(), TimerSeconds(*energy)};
  if (shown != _shown) {
    _shown = shown;
    ShowEnergy();
  }
  if (!_adTimerText || !_advertItem->HasData()) return;
  const auto shop = ShopController::Instance();
  const auto& user = UserData::Instance();
  const BaseShopData& offer = _advertItem->GetShopData();
  const auto record = user ? user->Shop->GetShopItemLocal(offer.Key) : nullptr;
  if (shop && shop->IsPurchasable(offer)) {
    // A missing count means nothing was used yet: an allowance of 5 with 2 used leaves 3.
    const int used = record ? record->LimitedPurchaseCount.value_or(0) : 0;
    _adTimerText->SetText(Format("Residue: {0}", offer.LimitedInfo_PurchaseCount - used));
  } else if (record) {
    // The wait runs from the last purchase plus the cool-down hours, and is held at 0 once that
    // moment has passed. With 3725 seconds left the text is 01:02:05.
    const TimeSpan left = record->LatestPurchaseTime().AddHours(offer.LimitedInfo_Cooltime) - AppUtils::GetGameTime();
    const int total = std::max(0, static_cast<int>(left.TotalSeconds()));
    _adTimerText->SetText(Format("{0:00}:{1:00}:{2:00}", total / 3600 % 24, total / 60 % 60, total % 60));
  }
}

void BuyEnergyPopup::OnPurchaseButtonClicked() { Buy(_energyItem).Forget(); }
void BuyEnergyPopup::OnAdWatchButtonClicked() { Buy(_advertItem).Forget(); }

Task<> BuyEnergyPopup::Buy(Ref<ShopItemView> cell) {
  _getItem = cell;
  Click();
  const auto shop = ShopController::Instance();
  if (!shop || !cell->HasData()) co_return;
  // A copy, because the cell may be given other data while the purchase is awaited, and the
  // rewards must be those of the offer that was bought.
  const BaseShopData offer = cell->GetShopData();
  if (!co_await shop->TryPurchase(offer, ViewDB::BuyEnergy)) co_return;
  _buttonType =
      cell == _advertItem ? AnalyticsController::AdsButtonType::AD_Watch : AnalyticsController::AdsButtonType::Jewel;
  // Turned off again so that no second purchase starts while the popup is closing.
  _energyItem->SetButtonEnable(false);
  _advertItem->SetButtonEnable(false);
  const auto rewards = UIEventHandleManage::UnifyRewradInfo(offer.ItemKey, offer.ItemCount);
  Hide();
  if (const auto popup = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward))
    popup->Init(rewards, "reward_title");
}

void BuyEnergyBoosterPopup::Describe(Fields& f) {
  OneOfferPopup::Describe(f);
  f("text_BeforeCharge", _before);
  f("text_AfterCharge", _after);
}

void BuyEnergyBoosterPopup::OnStartShow() {
  OneOfferPopup::OnStartShow();
  // Rolled over before the offer is set, leaving the limited count alone.
  if (const auto booster = DataShop::GetData(BoosterKey)) BuyEnergyPopup::DailyRollover(booster->TabID, false);
  Offer(BoosterKey);
  if (_before) _before->SetText(Format("{0}m", EnergyController::DefaultChargeMinute));
  if (_after) _after->SetText(Format("{0}m", EnergyController::BoosterChargeMinute));
}

std::string BuyEnergyBoosterPopup::BuyFrom() const { return ViewDB::BuyEnergyBooster; }

void BuyEnergyBoosterPopup::OnBought(const BaseShopData& offer) {
  if (const auto events = LobbyEventController::Instance()) {
    // Without a purchase button the effect starts from the zero position.
    const auto& button = GetItem()->GetPurchaseButton();
    events->ShowEventPointAddFX(offer.LobbyEventPoint, offer.InAppKey,
                                button ? button->GetTransform().Position() : Vector3{},
                                AnalyticsController::EventPointEarnedCategory::Shop);
  }
}

void BuyEventBoardPopup::OnStartShow() {
  OneOfferPopup::OnStartShow();
  Prepare();
}

void BuyEventBoardPopup::Reset() { Prepare(); }

// Runs on showing and on `Reset`. It calls the shop record directly because `DailyRollover` has no
// way to ask for every item.
void BuyEventBoardPopup::Prepare() {
  // Every count of the tab starts again with the day, whatever its items' sale types say.
  if (const auto& user = UserData::Instance()) {
    if (const auto energy = DataShop::GetData(EnergyKey)) user->Shop->RollOverDailyTab(energy->TabID, false, true);
  }
  Offer(EnergyKey);
}

std::string BuyEventBoardPopup::BuyFrom() const { return ViewDB::BuyEventBoard; }

void EnergyBoosterChargeTimeText::Describe(Fields& f) { f("isBefore", _isBefore); }

void EnergyBoosterChargeTimeText::OnEnable() {
  if (const auto text = GetComponent<Text>()) {
    text->SetText(
        Format("{0}m", _isBefore ? EnergyController::DefaultChargeMinute : EnergyController::BoosterChargeMinute));
  }
}

void BuyEnergyButton::Describe(Fields&) {}

void BuyEnergyButton::DescribeOperations(Operations& op) { op("OnClick", &BuyEnergyButton::OnClick); }

void BuyEnergyButton::OnClick() {
  const auto dialogue = FullDialogueView::Instance();
  // The tap is dropped before the click sound while this point of the dialogue is on screen.
  if (dialogue && dialogue->IsShown() && dialogue->CheckCurrentDialogue(300, 2)) return;
  Click();
  // With the shop already open, the tap only moves it to the energy section; no popup opens and
  // the tap is not added to the daily data.
  if (UIViewController::CheckView(ViewDB::Shop)) {
    if (const auto shop = UIViewController::CheckView<ShopPopup>(ViewDB::Shop))
      shop->JumpToData(DataShop::Energy, 0.5f);
    return;
  }
  if (UIViewController::CheckView(ViewDB::BuyEnergy)) return;
  if (const auto& user = UserData::Instance()) {
    if (ScreenController::Instance()->ScreenState().Value() == ScreenState::Lobby) {
      user->AppEventData->AddLobbyDailyData(LobbyHUDButtonCategory::Energy);
    } else {
      user->AppEventData->AddMissionGameDailyData(MissiongameButtonCategory::Energy);
    }
  }
  // Has to come before `ShowView`, or the new popup would be hidden along with the others.
  if (const auto views = UIViewController::Instance()) views->HideAll();
  // A local event's board sells its energy in a popup of its own.
  const bool eventBoard = ButtonMoveToMissionGame::IsLocalEvent(MergeBoardController::OpenBoard());
  UIViewController::ShowView(eventBoard ? ViewDB::BuyEventBoard : ViewDB::BuyEnergy);
}
