/*
 * Keeps a list of named handles and, once a frame, drops those whose objects are gone and lists
 * the names of the rest. `Add` fills the list, and `OnUpdate` is what turns it into `Alive`, so a
 * new entry shows there from the next update. Scene loads run apart from this: they start a
 * routine that asks the device to take back free memory.
 */
#include "debug/gui/checker_reference.h"

#include "base/format.h"
#include "base/singleton.h"
#include "base/task.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/log/log.h"
#include "platform/device.h"

REGISTER_COMPONENT(Checker_Reference);

namespace {

struct CheckerSlot {
  Ref<Checker_Reference> Instance;
};

}  // namespace

// Should the holder ever be destroyed, the next call makes a new one with an empty list.
Checker_Reference& Checker_Reference::Instance() {
  Ref<Checker_Reference>& instance = Global<CheckerSlot>().Instance;
  if (!instance) {
    const Ref<SceneObject> holder = SceneObject::Create("[Checker_Reference]");
    holder->KeepAcrossScenes();
    instance = holder->AddComponent<Checker_Reference>();
  }
  return *instance;
}

void Checker_Reference::Add(const Component& component) {
  Add(Format("{0} ({1})", component.TypeName(), Utility_Cooking_Scene::PathTo(component.GetObject())), component);
}

void Checker_Reference::Add(std::string name, const Object& object) {
  _refs.push_back({std::move(name), ObjectHandle(&object)});
}

void Checker_Reference::OnStart() {
  if (&Instance() != this) {
    Log::TraceError(LogTag::Utils, "Multiple Checker_References on scene!");
    DestroyObject();
    return;
  }
  GetObject().KeepAcrossScenes();
}

void Checker_Reference::OnEnable() { Scenes::Loaded().Add(this, &Checker_Reference::OnSceneLoaded); }

void Checker_Reference::OnDisable() { Scenes::Loaded().Remove(this, &Checker_Reference::OnSceneLoaded); }

// A loading scene is only passed through, so the clean-up waits for the scene after it.
void Checker_Reference::OnSceneLoaded(Scene&, SceneMode) {
  if (!Utility_Cooking_Scene::IsLoadingScene()) StartRoutine(CleanUp());
}

Task<> Checker_Reference::CleanUp() {
  // Destroyed objects are collected between frames; what they held goes back to the system after that.
  co_await Wait::NextFrame();
  Device::Current().ReturnFreeMemory();
  co_await Wait::NextFrame();
}

void Checker_Reference::OnUpdate() {
  Alive.clear();
  // Erasing moves the next entry into slot `i`, so `i` advances only past a live one: with live,
  // gone, live, the third is checked at index 1.
  for (size_t i = 0; i < _refs.size();) {
    if (_refs[i].Ref) {
      Alive.push_back(_refs[i].Name);
      ++i;
    } else {
      _refs.erase(_refs.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}
