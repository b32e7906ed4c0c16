#pragma once

#include <memory>

#include "base/exception.h"
#include "base/singleton.h"
#include "engine/scene/scene_object.h"

/// The one `T` of the game, made on first use: `class Loader : public SingleInstance<Loader>`. Given an interface
/// first, `SingleInstance<ILoader, Loader>` hands the `Loader` out as an `ILoader`.
template <class IT, class T = IT>
class SingleInstance {
 public:
  static IT& Instance() { return *Global<Slot>().Instance; }
  static void RecreateInstance() { Global<Slot>().Instance = std::make_unique<T>(); }

 protected:
  SingleInstance() = default;

 private:
  struct Slot {
    std::unique_ptr<IT> Instance = std::make_unique<T>();
  };
};

/// The one `T` component of the game: found in the open scenes, or else made on an object named "[T]". It survives
/// scene loads; if it is destroyed, the next use makes another. It is handed out as an `IT`.
template <class T, class IT = T>
class Behaviour_Single : public Component {
 public:
  static IT& Instance() {
    Ref<T>& instance = Global<Slot>().Instance;
    if (!instance) instance = FindComponent<T>();
    return instance ? *instance : Create();
  }
  static bool HasInstance() { return static_cast<bool>(Global<Slot>().Instance); }

 protected:
  static T& Create() {
    const Ref<T> created = SceneObject::Create("[" + ::TypeName(typeid(T)) + "]")->AddComponent<T>();
    Global<Slot>().Instance = created;
    static_cast<Behaviour_Single&>(*created).Init();
    return *created;
  }

  /// Only for an instance that made itself, not for one placed in a scene.
  virtual void Init() {}
  /// An override calls this.
  void OnWake() override { GetObject().KeepAcrossScenes(); }

 private:
  struct Slot {
    Ref<T> Instance;
  };
};
