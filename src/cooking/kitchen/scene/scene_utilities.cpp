/*
 * Small, independent scene components that share no state: they place a transform, stop particles
 * during a pause, hide an object once its level is completed, hold an action, or pass a flag to a
 * food placer. Describe exposes their fields by name, and the work is started by scene callbacks,
 * a pause event or a named operation.
 */
#include "cooking/kitchen/scene/scene_utilities.h"

#include "base/fields.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/map/level.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Transform_Setup);
REGISTER_COMPONENT(Pause_Stop_Particles_On);
REGISTER_COMPONENT(Finish_Deactivate_On_Level);
REGISTER_COMPONENT(Enable_Action_On);
REGISTER_COMPONENT(Disable_Action_On);
REGISTER_COMPONENT(Helper_Food_Placer);

// ---- Transform_Setup ----

void Transform_Setup::Describe(Fields& f) {
  f("Transform", Transform);
  f("TargetPosition", TargetPosition);
  f("InvokeOnAwake", InvokeOnAwake);
  f("InvokeOnStart", InvokeOnStart);
  f("Local", Local);
}

void Transform_Setup::DescribeOperations(Operations& op) { op("Setup", &Transform_Setup::Setup); }

bool Transform_Setup::CheckDescription() const {
  if (Transform) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Transform_Setup. Wrong description!");
  return false;
}

void Transform_Setup::OnWake() {
  if (InvokeOnAwake) Setup();
}

void Transform_Setup::OnStart() {
  // With both flags set, Setup runs on waking and again here. It assigns a position rather than
  // adding an offset, so the repeat does not shift the target further.
  if (InvokeOnStart) Setup();
}

void Transform_Setup::Setup() {
  if (!CheckDescription()) return;
  if (Local) {
    // Only x and y count in this mode: a target of (10, 20, 5) gives the anchored position (10,
    // 20). The other branch uses all three as a world position.
    Transform->SetAnchoredPosition({TargetPosition.x, TargetPosition.y});
  } else {
    Transform->SetPosition(TargetPosition);
  }
}

// ---- Pause_Stop_Particles_On ----

void Pause_Stop_Particles_On::Describe(Fields& f) { f("ParticleSystem", _particleSystem); }

void Pause_Stop_Particles_On::OnEnable() {
  // An assigned system takes precedence; the one on this object is only a fallback.
  if (!_particleSystem) _particleSystem = GetComponent<ParticleSystem>();
  EventManager::Subscribe(this, &Pause_Stop_Particles_On::OnPauseChanged);
}

// Mirrors OnEnable, so pause changes are heard only while the component is enabled.
void Pause_Stop_Particles_On::OnDisable() { EventManager::Unsubscribe(this, &Pause_Stop_Particles_On::OnPauseChanged); }

void Pause_Stop_Particles_On::OnPauseChanged(const Pause_OnPauseChanged& e) {
  if (!_particleSystem) return;
  if (e.IsPaused) {
    _particleSystem->Stop();
  } else if (_particleSystem->IsStopped()) {
    _particleSystem->Play();
  }
}

// ---- Finish_Deactivate_On_Level ----

void Finish_Deactivate_On_Level::Describe(Fields& f) { f("Level", Level); }

void Finish_Deactivate_On_Level::OnWake() {
  // With no level assigned the object stays active. Progress is read only on waking, so completing
  // the level later does not hide it at that moment.
  GetObject().SetActive(!Level || Level->GetProgressState() != LevelProgressState::Completed);
}

// ---- the actions on switching ----

void Enable_Action_On::Describe(Fields& f) { f("Action", Action); }
void Disable_Action_On::Describe(Fields& f) { f("Action", Action); }

// ---- Helper_Food_Placer ----

void Helper_Food_Placer::Describe(Fields& f) { f("FoodPlacer", FoodPlacer); }

void Helper_Food_Placer::DescribeOperations(Operations& op) { op("SetAutoPlace", &Helper_Food_Placer::SetAutoPlace); }

void Helper_Food_Placer::SetAutoPlace(bool active) {
  if (FoodPlacer) FoodPlacer->AutoPlace = active;
}

// ---- Naming_Objects_For ----

void Naming_Objects_For::Describe(Fields& f) {
  f("City_World_Map", City_World_Map);
  f("Counter_City_Achievement", Counter_City_Achievement);
  f("CityNames", CityNames);
}
