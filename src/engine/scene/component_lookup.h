#pragma once

#include <vector>

#include "base/object.h"

class Component;
class SceneObject;

/// Whether a search also looks at objects that are switched off, and under them.
enum class Inactive { Skip, Include };

namespace lookup {

enum class Scope { Self, Parents, Children, Everywhere };
using Cast = void* (*)(Component*);

template <class T>
void* CastTo(Component* component) {
  return dynamic_cast<T*>(component);
}

void* First(const SceneObject* from, Scope scope, Inactive inactive, Cast cast);
std::vector<void*> All(const SceneObject* from, Scope scope, Inactive inactive, Cast cast);

template <class T>
Ref<T> First(const SceneObject* from, Scope scope, Inactive inactive) {
  return static_cast<T*>(First(from, scope, inactive, &CastTo<T>));
}

template <class T>
std::vector<Ref<T>> All(const SceneObject* from, Scope scope, Inactive inactive) {
  std::vector<Ref<T>> found;
  for (void* each : All(from, scope, inactive, &CastTo<T>)) found.emplace_back(static_cast<T*>(each));
  return found;
}

}  // namespace lookup

/// The searches that objects and components share. T may be a base class or an interface; results come in
/// hierarchy order, and "InChildren" and "InParent" begin with the object itself, active or not.
template <class Self>
class ComponentLookup {
 public:
  template <class T>
  Ref<T> GetComponent() const {
    return lookup::First<T>(From(), lookup::Scope::Self, Inactive::Include);
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return lookup::First<T>(From(), lookup::Scope::Children, inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Include) const {
    return lookup::First<T>(From(), lookup::Scope::Parents, inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return lookup::All<T>(From(), lookup::Scope::Self, Inactive::Include);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return lookup::All<T>(From(), lookup::Scope::Children, inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Include) const {
    return lookup::All<T>(From(), lookup::Scope::Parents, inactive);
  }

 private:
  const SceneObject* From() const { return &static_cast<const Self*>(this)->GetObject(); }
};

/// The first T on an object of any open scene.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
  return lookup::First<T>(nullptr, lookup::Scope::Everywhere, inactive);
}

template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
  return lookup::All<T>(nullptr, lookup::Scope::Everywhere, inactive);
}
