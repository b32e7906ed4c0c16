#pragma once

#include <functional>
#include <string>

#include "engine/injection/container.h"
#include "engine/scene/instantiate.h"

/// Adds bindings to the context on the same object. Installers run in component order, before anything wakes.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

/// Binds the other components of its object, as themselves and their interfaces, in the context above.
/// With an `Id` they answer to that id only, and so does the transform.
class Injectable final : public Component {
 public:
  void Describe(Fields& f) override { f("Id", Id); }

  std::string Id;
};

/// Gives an object and its descendants a container of their own, which ends with the object.
class ObjectContext : public Component {
 public:
  ~ObjectContext() override;

  /// Empty until the object has been injected.
  const Ref<Container>& GetContainer() const { return _container; }

 protected:
  void OnDestroy() override;

 private:
  friend class ContextBuilder;

  Ref<Container> _container;
};

/// Gives the whole scene a container under the project's, and its services their start-up, tick and disposal calls.
/// Put it on the scene's first root, so that the services start before the other components do.
class SceneContext final : public ObjectContext {
 private:
  void OnStart() override;
};

namespace Injection {

using Install = std::function<void(Container&, SceneObject& root)>;

/// The container of the nearest context above, of the object's scene, of the active scene, or else the project's.
/// A plain `Instantiate` injects from this one.
Container& ContainerOf(const SceneObject& object);

/// Injects the components of `root` and its descendants, active or not. A failure is logged and the rest go on.
void InjectTree(Container& container, SceneObject& root);

/// Gives `root` a context under `parent`, lets `install` bind in it, and injects the tree from there.
void InstallContext(Container& parent, SceneObject& root, const Install& install);

/// Instantiates and injects from `container`, wherever the copy goes.
template <class T>
Ref<T> Instantiate(Container& container, const Ref<T>& original, const Ref<Transform>& parent = {}) {
  return InstantiateWith(original, parent, [&](SceneObject& copy) { InjectTree(container, copy); });
}

/// Instantiates with a child of `container` that belongs to the copy.
template <class T>
Ref<T> InstantiateWithContext(Container& container, const Ref<T>& original, const Ref<Transform>& parent,
                              const Install& install) {
  return InstantiateWith(original, parent, [&](SceneObject& copy) { InstallContext(container, copy, install); });
}

}  // namespace Injection
