#pragma once

#include "base/singleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

/// A component that exists once and outlasts the scenes. A later copy destroys its own object.
template <class T>
class Singleton_Immortal : public Component {
 public:
  /// Empty until one has woken.
  static const Ref<T>& Instance() { return Global<Slot>().Instance; }

 protected:
  /// Runs on waking, and a frame after each scene load.
  virtual void AfterLevelStarted() = 0;

  // An override calls these.
  void OnWake() override {
    if (Instance()) {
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
