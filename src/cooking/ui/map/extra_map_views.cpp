/*
 * Draws the entry of an event map and takes the player there. A container calls Init on its
 * View_Extra_Map, then SetState and UpdateProgress as availability changes, while the view follows
 * the timer and language events by itself. Go runs a tap through its checks in order and stops at
 * the first one that fails or takes the tap over. The view and Container_Extra_Map hold their
 * subscriptions from OnStart to OnDestroy, and each Subscribe needs its matching Unsubscribe. The
 * back button tells listeners before it asks the active map to leave.
 */
#include "cooking/ui/map/extra_map_views.h"

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/animation/small_animations.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/window_events/window_event_start.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "ids/notice_message_types.h"

REGISTER_COMPONENT(View_Extra_Map);
REGISTER_COMPONENT(Container_Extra_Map);
REGISTER_COMPONENT(Button_Extra_Map_Back);

namespace {

/// The event maps with a scene of their own have their entry in the city map's bar while they run.
bool IsOffered(LevelType type) {
  return MapHandler::IsCustomMapAvailable(type) && MapHandler::LevelType() == LevelType::Normal;
}

// The condition is handed over as a function, so it is worked out when asked and not while these
// statics are being built.
const CityMapIconEntry LargeFTIcon{UIIconType::LargeFT, [] { return IsOffered(LevelType::LargeFT); }};
const CityMapIconEntry FoodCourtIcon{UIIconType::FoodCourt, [] { return IsOffered(LevelType::FoodCourt); }};
const CityMapIconEntry DinerIcon{UIIconType::Diner, [] { return IsOffered(LevelType::Diner); }};

}  // namespace

// The view

void View_Extra_Map::Describe(Fields& f) {
  f("MainButton", MainButton);
  f("GoButton", GoButton);
  f("Progress", Progress);
  f("TimerText", TimerText);
  f("Animation", Animation);
  f("NewEventEffect", NewEventEffect);
}

void View_Extra_Map::OnStart() {
  if (GoButton) GoButton->OnClick.Add(this, &View_Extra_Map::Go);
  EventManager::Subscribe(this, &View_Extra_Map::OnTimerChange);
  EventManager::Subscribe<Settings_LanguageChange>(this, &View_Extra_Map::OnLanguageChange);
  if (TimerText) TimerText->SetText("");
  // A container may call Init before this OnStart runs; the mark it has set by then must not be
  // hidden again.
  if (NewEventEffect && !_inited) NewEventEffect->SetActive(false);
}

void View_Extra_Map::OnDestroy() {
  EventManager::Unsubscribe(this, &View_Extra_Map::OnTimerChange);
  EventManager::Unsubscribe<Settings_LanguageChange>(this, &View_Extra_Map::OnLanguageChange);
}

bool View_Extra_Map::IsNew() const {
  const ICustomMapHandler* handler = MapHandler::GetCustomMapHandler(_levelType);
  return handler && !handler->IsEventAppeared();
}

void View_Extra_Map::Init(::LevelType levelType, Action<> onMain, bool onMissTap) {
  _levelType = levelType;
  _onMain = std::move(onMain);
  if (MainButton) {
    // Init may come more than once, so the old handler goes first and one tap calls OnMain once.
    MainButton->OnClick.Remove(this, &View_Extra_Map::OnMain);
    MainButton->OnClick.Add(this, &View_Extra_Map::OnMain);
  }
  // _onMain is read here because onMain has been moved from.
  if (Animation) Animation->Init(onMissTap ? _onMain : Action<>());
  if (NewEventEffect) NewEventEffect->SetActive(IsNew());
  _inited = true;
}

void View_Extra_Map::SetState(int state, bool force) {
  if (Animation) Animation->SetState(state != 0, force);
}

void View_Extra_Map::UpdateProgress(float progress) {
  if (Progress) Progress->SetFillAmount(progress);
  // Asked again with each update, so the mark goes once the handler reports the event as appeared.
  if (NewEventEffect) NewEventEffect->SetActive(IsNew());
}

void View_Extra_Map::OnTimerChange(const ExtraMap_TimerChange& e) {
  if (e.LevelType != _levelType) return;
  const int minutes = static_cast<int>(e.Timer.Span.Minutes());
  // Ticks that carry the minute number already drawn end here, so the text is not set again for
  // each one.
  if (minutes == _lastEventMinutes) return;
  if (MapHandler::IsCustomMapAvailable(_levelType) && e.IsAvailable) {
    _lastEventMinutes = minutes;
    _lastTime = e.Timer;
    if (TimerText) TimerText->SetText(e.Timer.PrettyShortWithDays());
  } else {
    // A blank holds no minutes: the time is drawn again as soon as it counts, and a new language does not bring
    // back the time it stopped at.
    _lastEventMinutes = -1;
    if (TimerText) TimerText->SetText("");
  }
}

void View_Extra_Map::OnLanguageChange() {
  if (TimerText && _lastEventMinutes >= 0) TimerText->SetText(_lastTime.PrettyShortWithDays());
}

void View_Extra_Map::Go() {
  const Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(_levelType);
  if (!handler || handler->IsMapActive()) return;
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!Controller_Time::Instance()->IsAvailable()) {
    if (const Ref<Starter_Common>& current = Starter_Common::AbstractInstance()) current->OpenNoConnectionWindow();
    return;
  }
  // The return does not depend on starter: an outdated config stops the trip even when there is no
  // MapStarter to show the notice.
  if (MapHandler::IsConfigOutdated(_levelType)) {
    if (starter) starter->OpenWindow_Notice(NoticeMessageTypes::config_outdated);
    return;
  }
  // When a start window takes the tap, the trip is not started from here.
  if (EventStartWindows::TryShowFor(_levelType)) return;
  // Both arms of the conditional must have one type, hence the cast to void. Without a MapStarter
  // the request goes straight to MapHandler.
  starter ? starter->TryGoToCustomMap(_levelType) : void(MapHandler::TryGoToCustomMap(_levelType));
}

// The container

void Container_Extra_Map::Describe(Fields& f) {
  f("LevelType", LevelType);
  f("Small", Small);
  f("ShowOnAnyMap", ShowOnAnyMap);
  f("CheckingCityName", CheckingCityName);
}

void Container_Extra_Map::OnStart() {
  EventManager::Subscribe(this, &Container_Extra_Map::OnActiveChange);
  EventManager::Subscribe<Connection_Change>(this, &Container_Extra_Map::Refresh);
  EventManager::Subscribe<Controller_Time_AvailabilityChanged>(this, &Container_Extra_Map::Refresh);
  if (Small) {
    // Comes before Refresh, whose UpdateProgress needs the level type to find the right handler.
    Small->Init(LevelType, {this, &Container_Extra_Map::Select}, false);
    Small->SetState(0, true);
  }
  Refresh();
}

void Container_Extra_Map::Select() {
  if (Small) Small->SetState(1, false);
}

void Container_Extra_Map::OnDestroy() {
  EventManager::Unsubscribe(this, &Container_Extra_Map::OnActiveChange);
  EventManager::Unsubscribe<Connection_Change>(this, &Container_Extra_Map::Refresh);
  EventManager::Unsubscribe<Controller_Time_AvailabilityChanged>(this, &Container_Extra_Map::Refresh);
}

void Container_Extra_Map::OnActiveChange(const ExtraMap_EventActiveChange& e) {
  if (e.LevelType == LevelType) Refresh();
}

bool Container_Extra_Map::IsForThisCity() const {
  // Only ExtraContent is bound to a city: its entry shows when the handler's current city equals
  // CheckingCityName, and stays hidden without a handler.
  if (LevelType != ::LevelType::ExtraContent) return true;
  const Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(LevelType);
  return handler && handler->CurCityName() == CheckingCityName;
}

void Container_Extra_Map::Refresh() {
  const bool available = MapHandler::IsCustomMapAvailable(LevelType);
  const bool here = MapHandler::LevelType() == ::LevelType::Normal || ShowOnAnyMap;
  if (Small) {
    // Only the view is switched here; the container's own object is left as it is.
    Small->GetObject().SetActive(available && here && IsForThisCity());
    if (available) Small->UpdateProgress(MapHandler::GetCustomMapProgress(LevelType));
  }
  Select();
  EventManager::Fire(Map_IconLoad{});
}

// The back button

void Button_Extra_Map_Back::OnEnable() {
  if (!_button) _button = GetComponent<Button>();
  // Paired with the Remove in OnDisable, so switching the button off and on leaves a single
  // handler.
  if (_button) _button->OnClick.Add(this, &Button_Extra_Map_Back::Close);
}

void Button_Extra_Map_Back::OnDisable() {
  if (_button) _button->OnClick.Remove(this, &Button_Extra_Map_Back::Close);
}

void Button_Extra_Map_Back::Close() {
  IMapHandler* map = MapHandler::Active();
  if (!map) return;
  EventManager::Fire(ExtraMap_GoBack{});
  map->GoBack();
}
