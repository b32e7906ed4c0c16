#pragma once

#include "base/console.h"
#include "engine/scene/scene_object.h"

inline SceneObject* ParentOf(const SceneObject& object) {
  const Ref<Transform>& parent = object.GetTransform().Parent();
  return parent ? &parent->GetObject() : nullptr;
}

/// Calls `visit` with each running component of the object that is a `T`. What one throws is logged.
template <class T, class F>
void ForEachEnabled(const SceneObject& object, F visit) {
  // By index: a handler may add or remove components.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    Component* component = object.Components()[i].Get();
    T* handler = component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
    if (handler) Guarded([&] { visit(*handler); });
  }
}

/// The nearest object at or above `from` with a running `T` that `takes` accepts.
template <class T, class F>
SceneObject* FindHandler(SceneObject* from, F takes) {
  for (; from; from = ParentOf(*from)) {
    bool taken = false;
    ForEachEnabled<T>(*from, [&](T& handler) { taken = taken || takes(handler); });
    if (taken) break;
  }
  return from;
}
