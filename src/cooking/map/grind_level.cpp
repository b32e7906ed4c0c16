#include "cooking/map/grind_level.h"

#include "base/fields.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_map.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Panel_Grind_Timer);
REGISTER_COMPONENT(GrindLevel);

void Panel_Grind_Timer::Describe(Fields& f) { f("TimerText", _timerText); }

void Panel_Grind_Timer::OnWake() { EventManager::Subscribe(this, &Panel_Grind_Timer::OnTimerChange); }
void Panel_Grind_Timer::OnDestroy() { EventManager::Unsubscribe(this, &Panel_Grind_Timer::OnTimerChange); }

void Panel_Grind_Timer::OnTimerChange(const Grind_TimerChange& e) {
  const IMapHandler* map = MapHandler::Active();
  if (_timerText && map && e.CityName == map->CurCityName()) _timerText->SetText(e.Timer.Pretty());
}

void GrindLevel::Describe(Fields& f) {
  f("Button", _button);
  f("ActiveItem", _activeItem);
  f("Root", _root);
  f("RegionIndex", _regionIndex);
  f("TimerPanel", _timerPanel);
}

const LevelId& GrindLevel::GetLevelId() {
  const std::string& city = Controller_Map::Instance()->CurCityName();
  if (!_levelId.IsExists() && !city.empty()) _levelId = LevelId(::RegionId(city, _regionIndex), 0, LevelType::Grind);
  return _levelId;
}

Vector3 GrindLevel::Center() const { return (_root ? *_root : GetTransform()).Position(); }

void GrindLevel::TryInit() {
  if (std::exchange(_isInited, true)) return;
  _regionId = {Controller_Map::Instance()->CurCityName(), _regionIndex};
  if (!Controller_Grind::Instance()->HasGrindLevel(_regionId)) GetObject().SetActive(false);
  if (_button) _button->OnClick.Add(this, &GrindLevel::OnClick);
}

void GrindLevel::OnStart() {
  Holder_Instances::OnStart();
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
    SetState(GrindLevelState::Locked);
    return GetObject().SetActive(false);
  }
  Apply(grind.IsGrindLevelUnlocked(_regionId), grind.IsGrindCityReady(_regionId.CityName()));
}

void GrindLevel::Apply(bool unlocked, bool ready) {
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
    _button->SetInteractable(_curState != GrindLevelState::Locked);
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
  if (!cafe->IsBundlesDownloaded()) return cafe->PointAtDownload();
  switch (_curState) {
    case GrindLevelState::Wait: starter->ShowWindow_Level_Timer(_regionId); break;
    case GrindLevelState::Available: {
      const LevelId level = Controller_Grind::Instance()->GetLevelId(_regionId);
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
