/*
 * Drives three bakery windows: one buys the next level, one asks before a batch goes into a stock
 * that is short of room, and one cuts the wait for a batch in return for spoons or an advert. They
 * keep hardly any state and read level, price, capacity and timers from Controller_Factory each
 * time they draw. A press that costs spoons checks Controller_Balance first and, when it falls
 * short, turns to MapStarter to buy more. The upgrade window redraws itself on events, while the
 * other two are filled by their own Show before it opens them.
 */
#include "cooking/ui/map_windows/window_factory.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "events/progress_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Factory_Upgrade);
REGISTER_COMPONENT(Window_Factory_Almost_Full);
REGISTER_COMPONENT(Window_Reset_Cake_Timer);

namespace {

// Dereferenced without a check, so the controller must exist before a window here draws or handles
// a press.
Controller_Factory& Bakery() { return *Controller_Factory::Instance(); }

// On a map the starter shows the notice; elsewhere the window manager opens it directly. The text
// is captured by value, so the callback does not depend on this function's local.
void ShowAdNotice() {
  if (!Controller_Locale::Instance())
    return Log::TraceError(Tag_Cooking_Log::Ads,
                           "Window_Reset_Cake_Timer.OnAdFinish Controller_Locale.Instance is null");
  const std::string text = Controller_Locale::Trans("MapUI.Window_Reset_Cake_Timer.WatchAd");
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) return starter->ShowNotification_Ad(text);
  Manager_Window::Instance().ShowWindow<Notification_Ad>([text](Notification_Ad& window) { window.Init(text); });
}

// With no map starter the request is dropped.
void BuySpoons(int spoons) {
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) starter->BuySpoons(spoons);
}

}  // namespace

// The upgrade

void Window_Factory_Upgrade::Describe(Fields& f) {
  f("CostText", CostText).Required();
  f("AmountText", AmountText).Required();
  f("CakeCountText", CakeCountText).Required();
  f("DiffText", DiffText).Required();
  f("CakeTimeText", CakeTimeText).Required();
  f("Stars", Stars);
  f("BestIcon", BestIcon);
  f("UpgradeButton", UpgradeButton).Required();
  f("LevelObjs", LevelObjs);
  f("LevelPointer", LevelPointer);
  f("LevelProgress", LevelProgress);
  f("NextObjs", NextObjs);
}

void Window_Factory_Upgrade::DescribeOperations(Operations& op) {
  op("OnUpgradePressed", &Window_Factory_Upgrade::OnUpgradePressed);
}

void Window_Factory_Upgrade::OnWake() {
  // Read once, before SetupBar adds its offset to it; reading it again after a set-up would make
  // the offsets pile up.
  if (LevelPointer) _pointerRestY = LevelPointer->GetTransform().LocalPosition().y;
  EventManager::Subscribe(this, &Window_Factory_Upgrade::OnWindowAppear);
  // Init takes no event argument to deduce the type from, so the event is named explicitly. Every
  // upgrade thus redraws the window, even one made elsewhere.
  EventManager::Subscribe<Factory_Upgrade>(this, &Window_Factory_Upgrade::Init);
}

void Window_Factory_Upgrade::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Factory_Upgrade::OnWindowAppear);
  EventManager::Unsubscribe<Factory_Upgrade>(this, &Window_Factory_Upgrade::Init);
}

void Window_Factory_Upgrade::OnWindowAppear(const Window_Appear& e) {
  if (IsOwn(e.Window)) Init();
}

// Fills the window in two parts: first the next batch, price and baking time, which a locked
// bakery shows too, then what needs a level already owned. It can be called again at any time, as
// each call sets both the shown and the hidden state of the parts it reaches.
void Window_Factory_Upgrade::Init() {
  Controller_Factory& bakery = Bakery();
  const bool best = bakery.IsMaxLevel();
  if (BestIcon) BestIcon->GetObject().SetActive(best);
  if (Stars) Stars->SetActive(best);
  const int next = bakery.NextLevelCakesIncome();
  CakeCountText->SetText(ToText(next));
  // With 8 cakes now and 12 at the next level this reads "+4". At the top level there is nothing
  // to gain, so the line is hidden below.
  DiffText->SetText(Format("+{0}", next - bakery.CakesIncome()));
  DiffText->GetObject().SetActive(!best);
  for (const Ref<SceneObject>& part : NextObjs) {
    if (part) part->SetActive(!best);
  }
  if (!best) CostText->SetText(ToText(bakery.UpgradePrice().Real));
  const TimeSpan period = bakery.GetCakesTime().Span;
  // The format has places for hours and minutes only, so days are folded into hours: 1 day, 2
  // hours and 30 minutes give 26 and 30.
  const std::string time =
      Controller_Locale::TransFormat("Common.TimeShort", period.Days() * 24 + period.Hours(), period.Minutes());
  CakeTimeText->SetText(Controller_Locale::TransFormat(CakeTimeLocaleFmt, time));

  // A locked bakery stops here, leaving the level pictures, current batch, button and bar as they
  // were.
  if (bakery.IsLocked()) return;
  for (const Ref<SceneObject>& level : LevelObjs) {
    if (level) level->SetActive(false);
  }
  if (!LevelObjs.empty()) {
    // The negative case is cut to 0 before the cast, since a negative number cast to size_t would
    // become huge and pick the last picture. A level past the list does show the last one: level 7
    // of 4 pictures gives index 3.
    const size_t index = std::clamp<size_t>(static_cast<size_t>(std::max(0, bakery.Level())), 0, LevelObjs.size() - 1);
    if (LevelObjs[index]) LevelObjs[index]->SetActive(true);
  }
  AmountText->SetText(ToText(bakery.CakesIncome()));
  UpgradeButton->SetActive(!best);
  SetupBar(bakery.Level(), bakery.MaxLevel());
}

// Levels count from 0, so the bar has maxLevel + 1 equal steps and level 0 already fills one. With
// maxLevel 3 a step is 0.25: level 1 fills 0.5 and puts the pointer half a step lower, at 0.375 of
// the height. At level 3 the bar is full and the pointer sits two thirds of a step below the top,
// at about 0.83.
void Window_Factory_Upgrade::SetupBar(int level, int maxLevel) {
  if (!LevelProgress || LevelProgress->Type() != ImageType::Filled) return;
  const float step = std::clamp(1.f / static_cast<float>(maxLevel + 1), 0.f, 1.f);
  const float fill = step * static_cast<float>(level + 1);
  LevelProgress->SetFillAmount(fill);
  if (!LevelPointer) return;
  // The pointer is placed from its rest at the foot of the bar, so that it does not wander on each set-up.
  const float offset = level >= maxLevel ? 2 * step / 3 : step / 2;
  const float height = Layout::Measure(LevelProgress->GetTransform(), Axis::Vertical).Preferred;
  Transform& pointer = LevelPointer->GetTransform();
  const Vector3 at = pointer.LocalPosition();
  pointer.SetLocalPosition({at.x, _pointerRestY + (fill - offset) * height, 0});
}

void Window_Factory_Upgrade::OnUpgradePressed() {
  Sound::Play(AudioEvent::MenuClick);
  Controller_Factory& bakery = Bakery();
  const PriceInfo price = bakery.UpgradePrice();
  Controller_Balance& balance = *Controller_Balance::Instance();
  if (balance.IsEnough(price)) {
    // The upgrade is wrapped in an action so that the same steps can run after the starter's
    // confirmation or, with no starter, at once.
    Action<> upgrade{this, [this] {
                       Bakery().TryUpdate(Controller_Map::Instance()->CurCityName());
                       Controller().Hide();
                     }};
    if (const Ref<Starter_Common> starter = Starter_Common::AbstractInstance())
      return starter->ConfirmGems(price.Real, upgrade);
    return upgrade();
  }
  // Only the shortfall is asked for: a price of 50 with 30 in hand asks for 20.
  if (balance.GetReal() < price.Real) BuySpoons(price.Real - balance.GetReal());
}

// Almost full

void Window_Factory_Almost_Full::Describe(Fields& f) {
  f("CollectButton", CollectButton).Required();
  f("CollectButtonText", CollectButtonText).Required();
  f("CakeText", CakeText).Required();
  f("Description_0", Description_0).Required();
  f("Description_1", Description_1).Required();
  f("Title", Title);
  f("Progress", Progress);
  f("ProgressParent", ProgressParent);
  f("HavePlaceWindow", HavePlaceWindow).Required();
  f("FullWindow", FullWindow).Required();
}

// A count of 0 takes the last form, together with 5 and above. The last digit is not looked at, so
// 21 takes that form too.
const char* Window_Factory_Almost_Full::PluralKey(int count) {
  if (count == 1) return CakesSingular;
  return count >= 2 && count <= 4 ? CakesPlural0 : CakesPlural1;
}

// The share is squeezed into the range above MinProgress, so an empty stock still shows a sliver.
// For 50 of 200 the share is 0.25 and the result 0.08 + 0.92 * 0.25 = 0.31. A fullest of 0 counts
// as an empty share, which avoids dividing by zero.
float Window_Factory_Almost_Full::Fill(int stock, int fullest) {
  const float share = fullest > 0 ? std::clamp(static_cast<float>(stock) / static_cast<float>(fullest), 0.f, 1.f) : 0.f;
  return MinProgress + (1 - MinProgress) * share;
}

// Keeps the action for OnCollect and does not run it; closing the window any other way leaves the
// batch alone.
void Window_Factory_Almost_Full::Show(Action<> collect) {
  _collect = std::move(collect);
  Controller_Factory& bakery = Bakery();
  const int free = bakery.FreeSpace();
  const int stock = Holder_Booster::GetCurrentCount(BoosterName::Cakes);
  const int capacity = bakery.Capacity();
  CakeText->SetText(Controller_Locale::TransFormat(CakeCountText, stock, capacity));
  CollectButtonText->SetText(Controller_Locale::TransFormat(CollectBtnText, free));
  Description_0->SetText(
      Controller_Locale::TransFormat(Description0Text, capacity, free, Controller_Locale::Trans(PluralKey(free))));
  Description_1->SetText(Controller_Locale::TransFormat(Description1Text, capacity));
  if (Title) Title->SetText(Controller_Locale::Trans(free == 0 ? FullTitleText : TitleText));
  FullWindow->SetActive(free == 0);
  HavePlaceWindow->SetActive(free > 0);
  CollectButton->SetActive(free > 0);
  if (Progress && Progress->Type() == ImageType::Filled) {
    // The bar is measured against the last level's capacity, not the current one, so a full shelf
    // at a low level does not fill it.
    const auto& levels = Controller_Defs::Instance()->Defs().Factory.Levels;
    Progress->SetFillAmount(Fill(stock, levels.empty() ? 0 : levels.back().Capacity));
  }
  Controller().Show();
}

void Window_Factory_Almost_Full::OnCollect() {
  Controller().Hide();
  // The member is emptied before the call, so a second press finds nothing to run, and an action
  // that opens this window again can store a new one without losing it.
  if (Action<> collect = std::exchange(_collect, {})) collect();
}

// The wait

void Window_Reset_Cake_Timer::Describe(Fields& f) {
  f("TimerText", TimerText).Required();
  f("DescriptionText", DescriptionText).Required();
  f("AdDescriptionText", AdDescriptionText);
  f("RestoreButton", RestoreButton).Required();
  f("PlayAdButton", PlayAdButton);
  f("LevelImage", LevelImage);
  f("LevelSprites", LevelSprites);
}

void Window_Reset_Cake_Timer::DescribeOperations(Operations& op) {
  op("OnTryRestore", &Window_Reset_Cake_Timer::OnTryRestore);
  op("OnPlayAd", &Window_Reset_Cake_Timer::OnPlayAd);
}

// The timer is followed only while the window is enabled; Show writes the first text itself rather
// than wait for an event.
void Window_Reset_Cake_Timer::OnEnable() { EventManager::Subscribe(this, &Window_Reset_Cake_Timer::OnTimerChange); }

void Window_Reset_Cake_Timer::OnDisable() { EventManager::Unsubscribe(this, &Window_Reset_Cake_Timer::OnTimerChange); }

void Window_Reset_Cake_Timer::Show() {
  WriteTexts();
  TimerText->SetText(Bakery().CakesTimer().PrettyShort());
  if (LevelImage && !LevelSprites.empty()) {
    const size_t index =
        std::clamp<size_t>(static_cast<size_t>(std::max(0, Bakery().Level())), 0, LevelSprites.size() - 1);
    LevelImage->SetSprite(LevelSprites[index]);
  }
  Controller().Show();
}

// The advert is offered only when its controller exists, a clip can be shown and the bakery allows
// the speed-up. The timer handler calls this again, so the offer and the price keep up with the
// bakery while the window stays open.
void Window_Reset_Cake_Timer::WriteTexts() {
  Controller_Factory& bakery = Bakery();
  DescriptionText->SetText(
      Controller_Locale::TransFormat("MapUI.Window_Reset_Cake_Timer.Description", bakery.RestoreCakesPrice().Real));
  const bool ad = Controller_Advertisement::Instance() &&
                  Controller_Advertisement::Instance()->CanShowAd("cupcake_cooldown") && bakery.CanSpeedUpCakesForAd();
  if (ad && AdDescriptionText) AdDescriptionText->SetText(AdSpeedUpText(bakery.CakeSpeedUpTime()));
  if (PlayAdButton) PlayAdButton->SetActive(ad);
}

// Whole-number division drops the rest: 150 minutes are announced as 2 hours.
std::string Window_Reset_Cake_Timer::AdSpeedUpText(int minutes) {
  return Controller_Locale::TransFormat("MapUI.Window_Reset_Cake_Timer.AdSpeedUp", minutes / 60);
}

// Hours and minutes only: the clock is written once a minute, so seconds would stand still.
void Window_Reset_Cake_Timer::OnTimerChange(const Factory_TimerChange& e) {
  // The field starts at -1, which no minute of a running countdown equals, so the first event gets
  // written.
  if (const int minutes = e.Timer.Span.Minutes(); minutes != _lastTimeMinutes) {
    _lastTimeMinutes = minutes;
    TimerText->SetText(e.Timer.PrettyShort());
    WriteTexts();
  }
}

void Window_Reset_Cake_Timer::OnTryRestore() {
  Sound::Play(AudioEvent::MenuClick);
  const PriceInfo price = Bakery().RestoreCakesPrice();
  if (!Controller_Balance::Instance()->IsEnough(price)) return BuySpoons(price.Real);
  Bakery().TryBuyRestoreCakes();
  Controller().Hide();
}

void Window_Reset_Cake_Timer::OnPlayAd() {
  if (PlayAdButton) PlayAdButton->SetActive(false);
  Controller_Advertisement::Instance()->PlayVideoAd("cupcake_cooldown",
                                                    {this, [this](bool completed) { OnAdFinish(completed); }});
}

void Window_Reset_Cake_Timer::OnAdFinish(bool completed) {
  Controller().Hide();
  if (!completed) return;
  // Read before the speed-up shortens the wait, so the statistics get the time that was left when
  // the advert ended.
  const int minutes = Bakery().CakesRemainingTime();
  // Asked again because the bakery's state may have changed while the clip played.
  if (Bakery().CanSpeedUpCakesForAd()) {
    Bakery().SpeedUpRestore(Bakery().CakeSpeedUpTime());
    Controller_Statistics::Instance()->RewardVideoSpeedUpCake(minutes);
  }
  ShowAdNotice();
}
