/*
 * Runs the city map's node for a region's endless level and the panel that counts down its wait.
 * Controller_Grind holds the real state: its events carry changes to the node, which shows them
 * through SetState, and ticks to the panel, which refreshes its texts and buttons. Paying or
 * watching an advert only asks the controller to unlock; the node changes when the controller's
 * event comes back. A tap on the node is answered according to the state last shown.
 */
#include "cooking/map/grind_level.h"

#include "base/fields.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Panel_Grind_Timer);
REGISTER_COMPONENT(GrindLevel);

// The wait

void Panel_Base_Restore::Describe(Fields& f) {
  f("RestoreText", RestoreText);
  f("TimerText", TimerText);
  f("AdButton", AdButton);
  f("RestoreButton", RestoreButton);
  f("Audio", Audio);
}

void Panel_Base_Restore::OnWake() {
  if (AdButton) AdButton->OnClick.Add(this, &Panel_Base_Restore::PlayAd);
  if (RestoreButton) RestoreButton->OnClick.Add(this, [this] { Restore(); });
  // Takes the present answer as the starting point, so that only a later change rings.
  _adButtonEnabled = ShowAdAvailable();
}

void Panel_Base_Restore::OpenPanel() {
  UpdateButtonsState();
  SetActive(true);
}

void Panel_Base_Restore::UpdateRestoreText(const std::string& text) {
  if (!RestoreText) return;
  // The ring is tied to the text refresh and remembers the last answer, so each switch rings once.
  // With Audio left Unknown nothing is played or remembered.
  if (const bool available = ShowAdAvailable(); Audio != AudioEvent::Unknown && available != _adButtonEnabled) {
    Sound::Play(Audio);
    _adButtonEnabled = available;
  }
  RestoreText->SetText(text);
}

void Panel_Base_Restore::UpdateTimerText(const std::string& text) const {
  if (TimerText) TimerText->SetText(text);
}

void Panel_Base_Restore::UpdateButtonsState() const {
  const bool ad = ShowAdAvailable();
  if (AdButton) AdButton->SetActive(ad);
  // The two buttons exclude each other: paying is offered only while no advert can be shown.
  if (RestoreButton) RestoreButton->SetActive(!ad);
}

bool Panel_Base_Restore::ShowAdAvailable() const {
  return Controller_Advertisement::Instance()->CanShowAd(CooldownAd());
}

void Panel_Base_Restore::PlayAd() {
  Controller_Advertisement::Instance()->PlayVideoAd(CooldownAd(),
                                                    {this, [this](bool completed) { OnAdFinish(completed); }});
}

void Panel_Grind_Timer::OnWake() {
  // The base must come first: it wires the buttons and records the advert state that the first
  // text refresh compares with.
  Panel_Base_Restore::OnWake();
  EventManager::Subscribe(this, &Panel_Grind_Timer::OnTimerChange);
  EventManager::Subscribe<Settings_LanguageChange>(this, &Panel_Grind_Timer::RefreshRestoreText);
  RefreshRestoreText();
}

void Panel_Grind_Timer::OnDestroy() {
  EventManager::Unsubscribe(this, &Panel_Grind_Timer::OnTimerChange);
  EventManager::Unsubscribe<Settings_LanguageChange>(this, &Panel_Grind_Timer::RefreshRestoreText);
}

std::string Panel_Grind_Timer::City() {
  const IMapHandler* map = MapHandler::Active();
  return map ? map->CurCityName() : std::string();
}

bool Panel_Grind_Timer::ShowAdAvailable() const {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  // The advert is offered only when the timer is down to the limit: with a limit of 30, 29.5
  // minutes pass and 30.5 do not.
  const bool inTime = defs && _totalMinutes <= defs->Defs().Grind.SpeedUpTime;
  return Panel_Base_Restore::ShowAdAvailable() && inTime;
}

void Panel_Grind_Timer::OnTimerChange(const Grind_TimerChange& e) {
  if (e.CityName != City()) return;
  // The price sentence changes only with the minutes; the countdown with every tick.
  if (const int minutes = e.Timer.Span.Minutes(); minutes != _lastTimeMinutes) {
    // The -1 it starts with makes the first tick fill in the price.
    _lastTimeMinutes = minutes;
    RefreshRestoreText();
  }
  UpdateTimerText(e.Timer.Pretty());
  UpdateButtonsState();
  _totalMinutes = e.Timer.Span.TotalMinutes();
}

void Panel_Grind_Timer::RefreshRestoreText() {
  const std::string city = City();
  if (city.empty()) return;
  UpdateRestoreText(
      Controller_Locale::TransFormat(RestoreTimeLocKey, Controller_Grind::Instance()->GetUnlockPrice(city).Real));
}

void Panel_Grind_Timer::Restore() {
  Sound::Play(AudioEvent::MenuClick);
  const std::string city = City();
  if (city.empty()) return;
  const PriceInfo price = Controller_Grind::Instance()->GetUnlockPrice(city);
  if (Controller_Balance::Instance()->IsEnough(price)) return Controller_Grind::Instance()->BuyCityUnlock(city);
  // Short of spoons, the player is sent to buy them, with the whole price passed on, not the
  // missing part.
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) starter->BuySpoons(price.Real);
}

void Panel_Grind_Timer::OnAdFinish(bool completed) {
  // An advert broken off unlocks nothing and shows no notice.
  if (!completed) return;
  Controller_Grind::Instance()->UnlockByAd(City());
  const std::string text = Controller_Locale::Trans(AdWatchLocKey);
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) return starter->ShowNotification_Ad(text);
  // Without a map starter the window manager shows the notice; the lambda holds its own copy of
  // the text.
  Manager_Window::Instance().ShowWindow<Notification_Ad>([text](Notification_Ad& window) { window.Init(text); });
}

// The node

void GrindLevel::Describe(Fields& f) {
  f("Button", _button);
  f("ActiveItem", _activeItem);
  f("Root", _root);
  f("RegionIndex", _regionIndex);
  f("TimerPanel", _timerPanel);
}

// Built on the first call that finds a city, and kept from then on; until then the caller gets an
// id that does not exist and may ask again.
const LevelId& GrindLevel::GetLevelId() {
  const std::string& city = Controller_Map::Instance()->CurCityName();
  if (!_levelId.IsExists() && !city.empty()) _levelId = LevelId(::RegionId(city, _regionIndex), 0, LevelType::Grind);
  return _levelId;
}

Vector3 GrindLevel::Center() const { return (_root ? *_root : GetTransform()).Position(); }

// Runs once, from whichever of OnStart, OnClick or an outside caller comes first. Wire must have
// been called by then, because the region is fixed and the tap bound only here.
void GrindLevel::TryInit() {
  if (std::exchange(_isInited, true)) return;
  _regionId = {Controller_Map::Instance()->CurCityName(), _regionIndex};
  if (!Controller_Grind::Instance()->HasGrindLevel(_regionId)) GetObject().SetActive(false);
  if (_button) _button->OnClick.Add(this, &GrindLevel::OnClick);
}

void GrindLevel::OnStart() {
  Holder_Instances::OnStart();
  if (!_timerPanel) Log::TraceError(Tag_Cooking_Log::CityMap, "GrindLevel. Wrong description!");
  TryInit();
  if (Controller_Grind::Instance()->IsEnabled() && !std::exchange(_subscribed, true))
    EventManager::Subscribe(this, &GrindLevel::OnGrindStateChange);
  SetupState();
}

void GrindLevel::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &GrindLevel::OnGrindStateChange);
  Holder_Instances::OnDestroy();
}

void GrindLevel::SetupState() {
  const Controller_Grind& grind = *Controller_Grind::Instance();
  if (!grind.IsEnabled()) {
    // Set before hiding, so that State() answers Locked rather than None.
    SetState(GrindLevelState::Locked);
    return GetObject().SetActive(false);
  }
  Apply(grind.IsGrindLevelUnlocked(_regionId), grind.IsGrindCityReady(_regionId.CityName()));
}

void GrindLevel::Apply(bool unlocked, bool ready) {
  // The lock outweighs the timer: not unlocked but ready gives Locked, unlocked but not ready
  // gives Wait.
  SetState(!unlocked ? GrindLevelState::Locked : ready ? GrindLevelState::Available : GrindLevelState::Wait);
}

void GrindLevel::OnGrindStateChange(const Grind_StateChange& e) {
  if (e.RegionId == _regionId) Apply(e.IsLevelUnlocked, e.IsLevelReady);
}

void GrindLevel::SetState(GrindLevelState state) {
  // Only a repeat of the state shown is skipped: comparing with the one before it would drop a real change.
  if (state == _curState) return;
  _prevState = std::exchange(_curState, state);
  ShowState();
}

void GrindLevel::ShowState() {
  if (_curState == GrindLevelState::None) return;
  const bool highlighted = _curState == GrindLevelState::Available;
  if (_timerPanel) _curState == GrindLevelState::Wait ? _timerPanel->OpenPanel() : _timerPanel->ClosePanel();
  if (_button) {
    // A waiting node stays tappable, since its tap opens the timer window.
    _button->SetInteractable(_curState != GrindLevelState::Locked);
    // Outside Available the picture is black at 1% opacity, gone to the eye while the graphic
    // itself stays in place.
    if (const Ref<Graphic> graphic = _button->TargetGraphic())
      graphic->SetColor(highlighted ? Color::White() : Color{0, 0, 0, 0.01f});
  }
  if (_activeItem) _activeItem->SetActive(highlighted);
}

void GrindLevel::OnClick() {
  TryInit();
  const Ref<MapStarter>& starter = MapStarter::Instance();
  const Ref<Cafe> cafe = MapStarter::FindCafeForRegion(_regionId);
  if (!starter || !cafe) return;
  // Nothing opens before the cafe's bundles are there; the tap points at the download instead.
  if (!cafe->IsBundlesDownloaded()) return cafe->PointAtDownload();
  switch (_curState) {
    case GrindLevelState::Wait: starter->ShowWindow_Level_Timer(_regionId); break;
    case GrindLevelState::Available: {
      // The level to play comes from the controller; the node's own GetLevelId only identifies the
      // node.
      const LevelId level = Controller_Grind::Instance()->GetLevelId(_regionId);
      // With 0 lives a level that costs none still opens; one that costs a life leads to the lives
      // window.
      if (Controller_Lives::Instance()->Lives() < 1 && Handler_Level::CanLoseLive(level)) {
        starter->OpenWindow_Lives();
      } else {
        starter->OpenPlayWindow(level);
      }
      break;
    }
    default: break;
  }
}
