#pragma once

#include "base/singleton.h"
#include "engine/scene/scene_object.h"

/// A component that scenes place and that exists once: the first to wake survives scene loads, and later copies
/// destroy their objects. An override of `OnWake` calls this one first.
template <class T>
class MonoSingleton : public Component {
 public:
  /// Empty until one has woken.
  static const Ref<T>& Instance() { return Global<Slot>().instance; }

 protected:
  void OnWake() override {
    if (Instance()) return GetObject().DestroyNow();
    GetObject().KeepAcrossScenes();
    Global<Slot>().instance = static_cast<T*>(this);
  }

 private:
  struct Slot {
    Ref<T> instance;
  };
};
