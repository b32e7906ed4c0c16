#include "cooking/map/world/event_map_animations.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/level.h"
#include "cooking/map/world/map_ambient.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Anim_Bus_Come);
REGISTER_COMPONENT(Finish_Swf_Anim_On_Event);
REGISTER_COMPONENT(Lose_Crowd_Escape_On);
REGISTER_COMPONENT(Chip);

// The bus

void Anim_Bus_Come::Describe(Fields& f) {
  f("Animation", Animation).Required();
  f("StartPoint", StartPoint).Required();
  f("EndPoint", EndPoint).Required();
}

void Anim_Bus_Come::OnWake() { EventManager::Subscribe(this, &Anim_Bus_Come::OnFirstEnter); }

void Anim_Bus_Come::OnDestroy() {
  EventManager::Unsubscribe(this, &Anim_Bus_Come::OnFirstEnter);
  Helper_Tween::ResetSequence(_seq, true);
}

void Anim_Bus_Come::OnFirstEnter(const ExtraMap_MapFirstOpen&) {
  Animation->Play();
  Transform& bus = Animation->GetTransform();
  bus.SetPosition(StartPoint->Position());
  _seq = Helper_Tween::ReplaceSequence(this, _seq).Append(Tween::LocalMove(bus, EndPoint->LocalPosition(), 1.1f));
}

// The end of an event

void Finish_Swf_Anim_On_Event::Describe(Fields& f) {
  f("SwfController", SwfController);
  f("OpenItems", OpenItems);
  f("CloseItems", CloseItems);
}

void Finish_Swf_Anim_On_Event::OnWake() {
  EventManager::Subscribe(this, &Finish_Swf_Anim_On_Event::OnEventComplete);
  EventManager::Subscribe(this, &Finish_Swf_Anim_On_Event::PlayAnim);
}

void Finish_Swf_Anim_On_Event::OnDestroy() {
  EventManager::Unsubscribe(this, &Finish_Swf_Anim_On_Event::OnEventComplete);
  EventManager::Unsubscribe(this, &Finish_Swf_Anim_On_Event::PlayAnim);
}

void Finish_Swf_Anim_On_Event::PlayAnim(const Window_Hide& e) {
  if (!e.Window || e.Window->Type != WindowType::Window_Event_End || !_eventCompleted) return;
  if (SwfController) {
    SwfController->Rewind();
    SwfController->Play(true);
  }
  for (const Ref<SceneObject>& item : OpenItems)
    if (item) item->SetActive(true);
  for (const Ref<SceneObject>& item : CloseItems)
    if (item) item->SetActive(false);
}

// The crowd

void Lose_Crowd_Escape_On::Describe(Fields& f) { f("CrowdAnims", CrowdAnims); }

void Lose_Crowd_Escape_On::OnWake() { EventManager::Subscribe(this, &Lose_Crowd_Escape_On::OnLevelLose); }

void Lose_Crowd_Escape_On::OnDestroy() { EventManager::Unsubscribe(this, &Lose_Crowd_Escape_On::OnLevelLose); }

void Lose_Crowd_Escape_On::OnLevelLose(const ExtraMap_LevelLose& e) {
  if (!e.LevelId.IsCustomLevel()) return;
  const int last = std::min(e.LevelId.LevelIndex(), static_cast<int>(CrowdAnims.size()) - 1);
  for (int i = 0; i <= last; ++i)
    if (CrowdAnims[i]) CrowdAnims[i]->Play();
}

// A level's chip

void Chip::OnWake() {
  _level = GetComponentInParent<Level>();
  if (const Ref<Animation_Local_Move> move = GetComponent<Animation_Local_Move>()) move->SetEnabled(false);
}

void Chip::OnEnable() { EventManager::Subscribe(this, &Chip::OnEffectFinish); }

void Chip::OnDisable() { EventManager::Unsubscribe(this, &Chip::OnEffectFinish); }

bool Chip::IsVisible() const {
  if (!_level) return false;
  const LevelId id = _level->GetLevelId();
  return id.IsExists() && Handler_Level::GetLevelProgressState(id) != LevelProgressState::Completed;
}

void Chip::CheckVisibleState() {
  GetObject().SetActive(IsVisible());
  if (const Ref<Animation_Local_Move> move = GetComponent<Animation_Local_Move>()) move->SetEnabled(true);
}
