#pragma once

#include "base/singleton.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

/// A component that exists once and outlasts the scenes. A later copy destroys its own object.
template <class T>
class Singleton_Immortal : public Component {
 public:
  /// The one that woke first; once that is gone, whichever copy is active now.
  static const Ref<T>& Instance() {
    Ref<T>& instance = Global<Slot>().Instance;
    if (!instance) instance = FindComponent<T>();
    return instance;
  }

 protected:
  /// Runs on waking, and a frame after each scene load.
  virtual void AfterLevelStarted() = 0;

  // An override calls these.
  void OnWake() override {
    if (Instance() && Instance() != static_cast<T*>(this)) {
      SetEnabled(false);
      return DestroyObject();
    }
    Global<Slot>().Instance = static_cast<T*>(this);
    GetObject().KeepAcrossScenes();
    AfterLevelStarted();
  }
  void OnEnable() override { Scenes::Loaded().Add(this, &Singleton_Immortal::OnSceneLoaded); }
  void OnDisable() override { Scenes::Loaded().Remove(this, &Singleton_Immortal::OnSceneLoaded); }

 private:
  struct Slot {
    Ref<T> Instance;
  };

  void OnSceneLoaded(Scene&, SceneMode) { StartRoutine(RestartNextFrame()); }
  Task<> RestartNextFrame() {
    co_await Wait::NextFrame();
    AfterLevelStarted();
  }
};
