#pragma once

#include "base/function_ref.h"
#include "engine/scene/scene_object.h"

/// Where a copy goes.
enum class Placement { KeepLocal, KeepWorld };

namespace instantiation {

/// Copies the object of `original` and gives the copy's counterpart of `original`, an object or a component.
/// `prepare` sees the finished copy in its place before it wakes. Empty `original` throws.
Object& Copy(Object* original, const Ref<Transform>& parent, Placement placement,
             FunctionRef<void(SceneObject&)> prepare);
/// Runs the injection hook.
void Inject(SceneObject& root);

template <class T>
Object* ObjectOf(const Ref<T>& original) {
  return original ? dynamic_cast<Object*>(original.Get()) : nullptr;
}

}  // namespace instantiation

/// Like `Instantiate`, but `prepare` takes the place of injection: it sees the copy in its place, before it wakes.
template <class T>
Ref<T> InstantiateWith(const Ref<T>& original, const Ref<Transform>& parent, FunctionRef<void(SceneObject&)> prepare,
                       Placement placement = Placement::KeepLocal) {
  return dynamic_cast<T*>(&instantiation::Copy(instantiation::ObjectOf(original), parent, placement, prepare));
}

/// Copies a template or a live object with its descendants and their described fields. References inside it point
/// into the copy. The copy is injected and, if active, awake on return. Given a component, it gives that one's copy.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = {},
                   Placement placement = Placement::KeepLocal) {
  return InstantiateWith(original, parent, [](SceneObject& copy) { instantiation::Inject(copy); }, placement);
}

/// Puts the copy at a world position before it wakes.
template <class T>
Ref<T> InstantiateAt(const Ref<T>& original, Vector3 position, const Ref<Transform>& parent = {}) {
  return InstantiateWith(original, parent, [&](SceneObject& copy) {
    copy.GetTransform().SetPosition(position);
    instantiation::Inject(copy);
  });
}

/// How the injection layer hears of new objects, once their fields are set and before they wake. There is one.
struct InjectionHook {
  InjectionHook(void (*sceneLoaded)(Scene&), void (*instantiated)(SceneObject& root));

  static void RunFor(Scene& scene);
};
