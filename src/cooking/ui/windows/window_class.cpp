/*
 * Derives a window's table key from its type and finds its component on an object.
 */
#include "cooking/ui/windows/window_class.h"

#include "base/exception.h"
#include "engine/scene/scene_object.h"

std::string WindowClass::Name() const {
  const std::string fullName = TypeName(*_type);
  // Without a ':' `rfind` gives `npos`, and adding 1 wraps to 0, keeping the whole name.
  return fullName.substr(fullName.rfind(':') + 1);
}

Ref<Component> WindowClass::FindOn(const SceneObject& object) const {
  for (const Ref<Component>& component : object.Components()) {
    const Component* candidate = component.Get();
    // `typeid` compares the dynamic type, so a subclass doesn't match.
    if (candidate && typeid(*candidate) == *_type) return component;
  }
  return {};
}
