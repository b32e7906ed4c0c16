#pragma once

#include <string>
#include <utility>

#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/instantiate.h"

/// Bases for components that exist once and are found, made or loaded on first use.
namespace Framework {

/// Found among the active objects of the open scenes.
template <class T>
class Singleton : public Component {
 public:
  static Ref<T> Instance() {
    if (!IsValid()) SetInstance(FindComponent<T>());
    return Registered();
  }
  static void SetInstance(Ref<T> instance) { Registered() = std::move(instance); }
  /// Never searches.
  static bool IsValid() { return static_cast<bool>(Registered()); }

 protected:
  static Ref<T>& Registered() { return Global<Slot>().instance; }
  /// Nothing is made while the objects are being torn down.
  static bool IsWanted() { return !Application::IsQuitting() && !Instance(); }
  static std::string FullName() { return Strings::Replace(::TypeName(typeid(T)), "::", "."); }

 private:
  struct Slot {
    Ref<T> instance;
  };
};

/// Made on a new object when none is found.
template <class T>
class AutoCreateSingleton : public Singleton<T> {
  using Base = Singleton<T>;

 public:
  static Ref<T> Instance() {
    Create();
    return Base::Instance();
  }
  static void Create() {
    if (Base::IsWanted()) Base::SetInstance(SceneObject::Create(Base::FullName())->template AddComponent<T>());
  }
};

/// Instantiated from the template that is named after its type, if there is one, when none is found.
template <class T>
class AutoLoadSingleton : public Singleton<T> {
  using Base = Singleton<T>;

 public:
  static Ref<T> Instance() {
    Create();
    return Base::Instance();
  }
  static void Create() {
    const Ref<T> original = Base::IsWanted() ? Resources::Load<T>(Base::FullName()) : nullptr;
    if (const Ref<T> copy = original ? Instantiate(original) : nullptr) {
      copy->GetObject().SetName(Base::FullName());
      Base::SetInstance(copy);
    }
  }
};

/// Adds to a singleton that it survives scene loads, and that another one fails to wake while it is registered.
template <class Base>
class Managed : public Base {
 protected:
  void OnWake() override {
    if (Base::IsValid() && Base::Registered().Body() != this) throw InvalidOperationException("Duplicated manager");
    this->GetObject().KeepAcrossScenes();
  }
};

template <class T>
using Manager = Managed<Singleton<T>>;
template <class T>
using AutoCreateManager = Managed<AutoCreateSingleton<T>>;
template <class T>
using AutoLoadManager = Managed<AutoLoadSingleton<T>>;

}  // namespace Framework
