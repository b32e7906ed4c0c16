/*
 * Offers the boosters that could still save a lost kitchen and turns the player's answer into a
 * use, a purchase, a rewarded video or a decline. Show stores the offer, the window's own appear
 * event clears _inited, and the next OnUpdate runs Init, which picks the rows and a first
 * selection. The three ways that end in a booster set _boosterUsed before they hide the window,
 * because OnWindowHide reads that flag to decide whether the level is lost after all. The kitchen
 * is paused in this window's name until it hides or is disabled.
 */
#include "cooking/kitchen/ui/window_lose_use_booster.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/map/cheats.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/social/friends_selection.h"
#include "economy/adverts/ads_controller.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "events/booster_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(Window_Lose_Use_Booster);

namespace {

bool Contains(const std::vector<BoosterName>& list, BoosterName booster) {
  return std::ranges::find(list, booster) != list.end();
}

Controller_Boosters& Stock() { return *Controller_Boosters::Instance(); }
bool HasTimer() { return Starter_Kitchen::Instance() && Starter_Kitchen::Instance()->IsCurSubLevelWithTimer(); }

// Both must hold: a running streak whose level is another one does not change how a decline ends.
bool IsMarathonAtStake() {
  const Controller_Marathon& marathon = *Controller_Marathon::Instance();
  return marathon.IsEventActive() && marathon.IsLevelCorrect(Controller_Level::Instance()->CurLevelId());
}

}  // namespace

void Window_Lose_Use_Booster::Describe(Fields& f) {
  f("Setups", Setups);
  f("Action", Action);
  f("Choose", Choose);
  f("UseInvalid", UseInvalid);
  // The two required buttons are dereferenced without a test in OnWake and Init. The other
  // references are tested before use, so a layout may leave them out.
  f("UseButton", UseButton).Required();
  f("ShowVideoButton", ShowVideoButton).Required();
  f("TitleIcon", TitleIcon);
  f("UseActionId", UseActionId);
  f("BuyActionId", BuyActionId);
  f("ButtonSpoons", ButtonSpoons);
  f("ConfirmText", ConfirmText);
  f("BoosterPrice", BoosterPrice);
  f("UseTextObj", UseTextObj);
}

void Window_Lose_Use_Booster::DescribeOperations(Operations& op) {
  op("OnUse", &Window_Lose_Use_Booster::OnUse);
  op("OnShowVideo", &Window_Lose_Use_Booster::OnShowVideo);
}

void Window_Lose_Use_Booster::OnWake() {
  UseButton->OnClick.Add(this, &Window_Lose_Use_Booster::OnUse);
  ShowVideoButton->OnClick.Add(this, &Window_Lose_Use_Booster::OnShowVideo);
  for (const Info_Booster_Window& setup : Setups) {
    if (!setup.SelectButton) continue;
    // The handler captures the booster by value, so it does not depend on the loop's variable. A
    // setup without a button cannot be tapped, but Init can still select it.
    const BoosterName booster = setup.Type;
    setup.SelectButton->OnClick.Add(this, [this, booster] { OnSelect(booster); });
  }
}

void Window_Lose_Use_Booster::OnEnable() {
  EventManager::Subscribe(this, &Window_Lose_Use_Booster::OnBoosterCountChange);
  EventManager::Subscribe(this, &Window_Lose_Use_Booster::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Lose_Use_Booster::OnWindowHide);
}

void Window_Lose_Use_Booster::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Lose_Use_Booster::OnBoosterCountChange);
  EventManager::Unsubscribe(this, &Window_Lose_Use_Booster::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Lose_Use_Booster::OnWindowHide);
  // Covers a window that is disabled without a hide event, which would otherwise keep the kitchen
  // paused. The instance is tested because the pause controller may already be gone at that point.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
  _inited = false;
}

// With no delay the kitchen is paused at once. With a positive delay this window lets it run on,
// and the pause comes from OnWindowAppear. The offer is stored first, since Init reads it once the
// window is up.
void Window_Lose_Use_Booster::Show(std::vector<BoosterName> boosters, float delay, LoseType loseType,
                                   LevelLimit::Types limitType) {
  _boosters = std::move(boosters);
  _loseType = loseType;
  _limitType = limitType;
  if (delay <= 0) Controller_Pause::Instance()->PauseBy(this);
  Controller().DelayedShow(delay);
}

bool Window_Lose_Use_Booster::ContainsSecondChanceBooster() const {
  return Contains(_boosters, BoosterName::SecondChance);
}

// Events of other windows arrive here too, hence the ownership test. Clearing _inited makes the
// next update rebuild the rows, so a window shown again does not keep the state of its last offer.
void Window_Lose_Use_Booster::OnWindowAppear(const Window_Appear& e) {
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->PauseBy(this);
  _inited = false;
}

void Window_Lose_Use_Booster::OnUpdate() {
  // The flag starts as true, so updates do nothing until an appearance or a disable has cleared
  // it.
  if (_inited) return;
  Init();
  // Comes after Init, so the rows and the selection are in place when the tutorial is tried. It is
  // tried just for a loss by limits.
  if (_loseType == LoseType::Limits) Controller_Tutorial::Instance()->TryBeginTutorial("UseSecondChanceBooster", 0);
  _inited = true;
}

// Resets what the last offer left behind, then chooses rows, fills them and selects one.
// SelectBooster must come after the rows are chosen, because it looks the booster up among them.
void Window_Lose_Use_Booster::Init() {
  _boosterUsed = false;
  ShowVideoButton->SetActive(false);
  _selectedBooster.reset();
  for (const Info_Booster_Window& setup : Setups) {
    if (setup.SelectionObject) setup.SelectionObject->SetActive(false);
  }
  // The row list is rebuilt while a level is active; otherwise the former list stays.
  if (Controller_Level::Instance()->IsLevelActive()) {
    _activeBoosters.clear();
    for (const Info_Booster_Window& setup : Setups) {
      const bool offered = Contains(_boosters, setup.Type);
      if (setup.Element) setup.Element->SetActive(offered);
      // Rows are kept as pointers into Setups, so Setups must not grow, shrink or be reordered
      // while they are held. They follow the order of Setups, not that of the offer.
      if (offered) _activeBoosters.push_back(&setup);
    }
  }
  UpdateRows();
  // A friend booster is preselected when one is in stock. Otherwise the first other booster of the
  // offer is taken: for {Friend, SecondChance} with no friend booster owned, that is SecondChance.
  // An offer of an unowned Friend alone selects nothing, and OnUse then returns early.
  const bool friendOwned = Contains(_boosters, BoosterName::Friend) && Stock().HasBooster(BoosterName::Friend);
  if (friendOwned) return SelectBooster(BoosterName::Friend);
  const auto first = std::ranges::find_if(_boosters, [](BoosterName b) { return b != BoosterName::Friend; });
  if (first != _boosters.end()) SelectBooster(*first);
}

// Rewrites the rows from the current stock: owned, to be asked of friends, or to be bought. It
// runs from Init and again when the count of an offered booster changes, and it leaves the
// selection as it is.
void Window_Lose_Use_Booster::UpdateRows() {
  if (ConfirmText) ConfirmText->SetActive(true);
  int spoons = 0;
  for (const Info_Booster_Window* row : _activeBoosters) {
    if (row->Element) {
      row->Element->GetTransform().SetLocalPosition({0, 0, 0});
      // A list of rows puts them back in their places, or two offered rows would sit on each other.
      if (const Ref<Transform>& list = row->Element->GetTransform().Parent()) {
        if (const Ref<LayoutController> layout = list->GetObject().GetComponent<LayoutController>()) layout->SetDirty();
      }
    }
    const BoosterName booster = row->Type;
    if (Stock().HasBooster(booster)) {
      row->InitBoosterAsAvailable(booster);
    } else if (booster == BoosterName::Friend) {
      row->InitBoosterAsSocial();
    } else {
      const int price = Controller_Boosters::GetOneBoosterPrice(booster).Real;
      row->InitBoosterAsPurchasable(price);
      spoons += price;
      // Reached just for a booster that is not in stock, so an owned second chance does not bring
      // up the video button.
      CanShowVideoAdButtonForBooster(booster);
    }
    if (row->Tooltip) {
      const std::string key = booster != BoosterName::Friend ? row->BoosterId
                              : HasTimer()                   ? "KitchenUI.Window_Lose_Use_Booster.Boosters.FriendTime"
                                           : "KitchenUI.Window_Lose_Use_Booster.Boosters.FriendVisitor";
      row->Tooltip->SetText(Controller_Locale::Trans(key));
    }
    if (booster == BoosterName::Friend) row->UpdateBoosterAsSocial();
  }
  // The sum equals the price of the one row here, or 0 if that booster is owned or is an unowned
  // Friend. With several rows the sum is not used and the button gets no price.
  if (_activeBoosters.size() == 1) UpdateConfirmButton(_activeBoosters.front()->Type, spoons);
}

void Window_Lose_Use_Booster::CanShowVideoAdButtonForBooster(BoosterName booster) {
  if (booster != BoosterName::SecondChance) return;
  // Recorded before the ad check, so the chance counts even when no video is ready.
  Controller_Statistics::Instance()->RvSecondChancePossibleCollect(Controller_Level::Instance()->CurSubLevelId());
  if (Controller_Advertisement::Instance()->CanShowRewardAd()) ShowVideoButton->SetActive(true);
}

void Window_Lose_Use_Booster::OnBoosterCountChange(const Booster_CountChange& e) {
  if (Contains(_boosters, e.BoosterName)) UpdateRows();
}

// Returns null for a booster that is not among the current rows. The projection reads Type through
// the stored pointers.
const Info_Booster_Window* Window_Lose_Use_Booster::Row(BoosterName booster) const {
  const auto row = std::ranges::find(_activeBoosters, booster, &Info_Booster_Window::Type);
  return row == _activeBoosters.end() ? nullptr : *row;
}

// An unowned friend booster cannot be bought, so a tap on it opens the friends list instead of
// selecting the row. Any other tap goes to SelectBooster.
void Window_Lose_Use_Booster::OnSelect(BoosterName booster) {
  Sound::Play(AudioEvent::MenuClick);
  if (booster != BoosterName::Friend || Stock().HasBooster(booster)) return SelectBooster(booster);
  if (!Features::Social_Booster()) return;
  // Tracked before the connection test, so a tap made offline is counted as well.
  TrackUserSelection(UsageText(BoosterName::Friend));
  Starter_Common& starter = *Starter_Common::AbstractInstance();
  if (!Controller_Download::Instance()->IsConnected()) return starter.OpenNoConnectionWindow();
  starter.ShowWindow_Friends(MessageType::Remind,
                             {this, [](const Callback_Selection& result) {
                                // A missing or empty selection means nobody was picked, and
                                // nothing is sent.
                                if (!result.Selection || result.Selection->empty()) return;
                                Controller_Message& messages = *Controller_Message::Instance();
                                // Readiness is tested here as well, because the connection may
                                // have dropped while the friends list was open.
                                if (!messages.IsReadyToUse())
                                  return Starter_Common::AbstractInstance()->OpenNoConnectionWindow();
                                messages.OnFriendsSelectedForRemind(*result.Selection);
                              }});
}

// A booster without a row clears the selection. In that case row is null, matches no active entry,
// and the loop switches off all the selection marks.
void Window_Lose_Use_Booster::SelectBooster(BoosterName booster) {
  const Info_Booster_Window* row = Row(booster);
  _selectedBooster = row ? std::optional(booster) : std::nullopt;
  for (const Info_Booster_Window* active : _activeBoosters) {
    if (active->SelectionObject) active->SelectionObject->SetActive(active == row);
  }
  if (row && Action) {
    const std::string& key = Stock().HasBooster(booster) ? UseActionId : BuyActionId;
    // An empty key leaves the present text in place.
    if (!key.empty()) Action->SetText(Controller_Locale::Trans(key));
  }
  Controller_Tutorial::Instance()->EmitEvent("select_booster", EnumName(booster));
}

void Window_Lose_Use_Booster::OnUse() {
  Sound::Play(AudioEvent::MenuClick);
  if (!_selectedBooster) return;
  // Stock is read at the tap, not taken from the row's look, so a booster gained while the window
  // is open is used rather than bought.
  if (Stock().HasBooster(*_selectedBooster)) return UseBooster(*_selectedBooster);
  BuyBooster(*_selectedBooster);
}

void Window_Lose_Use_Booster::UseBooster(BoosterName booster) {
  if (!Controller_Boosters::HasBoosterInfo(booster) || !Stock().HasBooster(booster)) return;
  // Must come before the booster is spent: UsageText reads the stock, and with the last one gone
  // the same choice would be reported as "buy_" instead of "use_".
  TrackUserSelection(UsageText(booster));
  _boosterUsed = true;
  Controller().Hide();
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->UseBoosterOnLose(booster);
}

void Window_Lose_Use_Booster::BuyBooster(BoosterName booster) {
  if (!Controller_Boosters::HasBoosterInfo(booster)) return;
  // Records the wish to buy before the balance is checked, so a purchase that fails for lack of
  // spoons is in the statistics too.
  TrackUserSelection(UsageText(booster));
  const PriceInfo price = Controller_Boosters::GetOneBoosterPrice(booster);
  if (!Controller_Balance::Instance()->IsEnough(price)) {
    // The spoon offer opens just when spoons are what is short, and asks for the difference: a
    // price of 30 with 12 in hand asks for 18. The booster window is not hidden here, so the
    // player can try again.
    if (Controller_Balance::Instance()->GetReal() < price.Real) {
      // The lobby's spoon offer cannot open over a kitchen; the cooking shop's can.
      Starter_Common::AbstractInstance()->BuySpoons(price.Real - Controller_Balance::Instance()->GetReal());
    }
    return;
  }
  // Nothing is bought until the player confirms. The price is captured by value because the
  // callback may run after this method has returned. If TryBuyOneBooster fails, Bought is not
  // called and the offer stays unused.
  Starter_Common::AbstractInstance()->ConfirmGems(price.Real, {this, [this, booster, price] {
                                                                 if (Stock().TryBuyOneBooster(booster))
                                                                   Bought(booster, price);
                                                               }});
}

void Window_Lose_Use_Booster::Bought(BoosterName booster, const PriceInfo& price) {
  _boosterUsed = true;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // The level's statistics take in the purchase before the booster is put to use: one collected,
  // and its price added to the spoons spent.
  if (kitchen && kitchen->CurStats()) {
    kitchen->CurStats()->CollectBooster(booster, 1);
    kitchen->CurStats()->SpentReal += price.Real;
  }
  Controller().Hide();
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->UseBoosterOnLose(booster);
}

void Window_Lose_Use_Booster::OnShowVideo() {
  Sound::Play(AudioEvent::MenuClick);
  // The click handler does not wait for the video; the coroutine carries on by itself and calls
  // OnVideoShown if the ad reports success.
  WatchSecondChance().Forget();
}

Task<> Window_Lose_Use_Booster::WatchSecondChance() {
  // Closed early or none ready: the button stays.
  if (co_await AdsController::AsyncShowRewardAd(AnalyticsController::RewardAdsType::RVSecondChance)) OnVideoShown(true);
}

void Window_Lose_Use_Booster::OnVideoShown(bool completed) {
  if (!completed) return;
  // Must come before AddBooster. With none owned this reports "buy_"; after the addition the count
  // would be 1 and the text "use_".
  TrackUserSelection(UsageText(BoosterName::SecondChance));
  // The reward passes through the stock, so the kitchen is asked to use it in the same way as an
  // owned or bought booster.
  Stock().AddBooster(BoosterName::SecondChance, 1);
  _boosterUsed = true;
  ShowVideoButton->SetActive(false);
  Controller_Statistics::Instance()->RvSecondChanceSpend(Controller_Level::Instance()->CurSubLevelId());
  Controller().Hide();
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->UseBoosterOnLose(BoosterName::SecondChance);
}

// Switches the button between a plain label and a price. An owned booster gives 0 spoons and so
// keeps the plain label, as does a switched-off price feature.
void Window_Lose_Use_Booster::UpdateConfirmButton(BoosterName booster, int spoons) {
  const bool show = spoons > 0 && Features::SpoonPriceIntoButtons();
  if (ButtonSpoons) ButtonSpoons->SetActive(show);
  // Cleared first, so the mark from an earlier unaffordable price does not stay once the price is
  // gone or can be paid.
  if (UseInvalid) UseInvalid->SetActive(false);
  if (show && BoosterPrice) {
    BoosterPrice->SetText(std::to_string(spoons));
    const bool affordable = Controller_Balance::Instance()->IsEnough(Controller_Boosters::GetOneBoosterPrice(booster));
    BoosterPrice->SetColor(affordable ? Color::FromBytes(0xf6, 0xf9, 0xfc) : Color::FromBytes(0xf0, 0x42, 0x42));
    BoosterPrice->SetShadowColor(affordable ? Color::FromBytes(0x30, 0x71, 0x1c) : Color::FromBytes(0x72, 0x19, 0x19));
    if (UseInvalid) UseInvalid->SetActive(!affordable);
  }
  if (ConfirmText) ConfirmText->SetActive(!show);
  if (UseTextObj) UseTextObj->SetActive(!show);
  if (Action) Action->SetActive(show);
}

// The prefix follows the stock at the moment of the call: a count of 2 gives "use_", a count of 0
// gives "buy_", or "poke_or_invite_" for Friend. Callers must therefore ask before they change the
// stock.
std::string Window_Lose_Use_Booster::UsageText(BoosterName booster) const {
  const char* usage = Stock().GetBoosterCount(booster) >= 1 ? "use_"
                      : booster == BoosterName::Friend      ? "poke_or_invite_"
                                                            : "buy_";
  return usage + EnumName(booster);
}

// Reports the choice together with what stood beside it. With the social feature on and a Friend
// row, left is Friend and right is the last other row. Without them, left is the first row and
// right stays empty. Rows Friend and SecondChance, neither owned, give a "poke_or_invite_" text on
// the left and a "buy_" text on the right.
void Window_Lose_Use_Booster::TrackUserSelection(const std::string& selection) const {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const char* kind = kitchen && kitchen->IsCurSubLevelWithTimer() ? "time" : "customers";
  std::string left, right;
  if (Features::Social_Booster() && Row(BoosterName::Friend)) {
    left = UsageText(BoosterName::Friend);
    const auto other =
        std::ranges::find_if(_activeBoosters.rbegin(), _activeBoosters.rend(),
                             [](const Info_Booster_Window* row) { return row->Type != BoosterName::Friend; });
    if (other != _activeBoosters.rend()) right = UsageText((*other)->Type);
  } else if (!_activeBoosters.empty()) {
    left = UsageText(_activeBoosters.front()->Type);
  }
  Controller_Statistics::Instance()->LoseSelectBooster(kind, selection, left, right);
}

// Names the offer by its first two boosters at most; a third would not appear. Unless a booster
// was used, the declined event name is sent in place of a selection.
void Window_Lose_Use_Booster::SendOfferStatistics() const {
  if (_boosters.empty()) return;
  std::string offer = "context_booster_" + EnumName(_boosters[0]);
  if (_boosters.size() >= 2) offer += "_" + EnumName(_boosters[1]);
  const std::string selected = _boosterUsed && _selectedBooster
                                   ? EnumName(*_selectedBooster)
                                   : std::string(Controller_Statistics::ContextOfferDeclinedEventName);
  Controller_Statistics::Instance()->ContextOfferWindowHide(offer, selected);
}

void Window_Lose_Use_Booster::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  SendOfferStatistics();
  if (!_boosterUsed) BoosterNotUsed();
  // Released last, so the decline path above runs while this window still holds the kitchen
  // paused.
  Controller_Pause::Instance()->UnpauseBy(this);
}

// A decline ends the level at once unless something more than the level may be lost. One true
// condition is enough to hand over to the kitchen's decline path instead.
void Window_Lose_Use_Booster::BoosterNotUsed() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return;
  const LevelId& level = Controller_Level::Instance()->CurLevelId();
  const bool warn = Window_Leave_Tournament::CanShowWindow(false) || Window_Leave_Happy_Chef::CanShowWindow() ||
                    IsMarathonAtStake() || level.IsExtraContentLevel() || level.IsLargeFTLevel() ||
                    level.IsExtraMapLevel();
  if (warn) return kitchen->LoseExtraLevelByBoosterDecline(false);
  // Reached just when no warning is due. The empty selection stands for a decline.
  TrackUserSelection({});
  kitchen->FinishLevel();
}

void Window_Lose_Use_Booster::ForceUse() {
  // Acts like a tap on the use button, so it too needs a selection and starts a purchase when the
  // booster is not in stock.
  if (Cheats::IsEnabled()) OnUse();
}
