#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class Scene;

/// A named node of a scene: a transform, and the components that give it looks and behaviour.
class SceneObject final : public Object, public ComponentLookup<SceneObject> {
 public:
  /// A new active object under `parent`, or a root of the active scene.
  static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = {});
  /// The first active object of the open scenes with that name, or whose path ends in "Parent/Name".
  static Ref<SceneObject> Find(std::string_view name);
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  /// How many objects exist, loaded templates left out.
  static int Count();
  /// Changes whenever any object or component is added, removed, moved in the tree, or switched on or off.
  static uint64_t HierarchyStamp();

  /// Use `Create`.
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// The names from the root down, joined by "/".
  std::string Path() const;
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  /// 0 to 31; cameras and hit tests choose by it. See layers.h.
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  /// Lets templates treat objects and components alike.
  SceneObject& GetObject() const { return const_cast<SceneObject&>(*this); }
  Transform& GetTransform() const { return *_transform; }
  Scene& GetScene() const;
  /// True for the objects of a loaded template: they never wake, and serve to be instantiated.
  bool IsTemplate() const;
  /// Makes this a root that survives scene loads.
  void KeepAcrossScenes();

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  /// In the order added, the transform first.
  const std::vector<Ref<Component>>& Components() const { return _components; }
  /// On an active object the component wakes before this returns.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    Ref<T> component = MakeRef<T>(std::forward<Args>(args)...);
    Attach(*component);
    return component;
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  /// Adds a component that was made and prepared elsewhere.
  void Attach(Component& component);

  /// Calls the operation on every component that has it; false when none has.
  bool Call(std::string_view operation, std::string_view argument = {});

  /// Destroys it with its descendants at the end of the frame, or of the frame in which `delay` runs out.
  void Destroy(float delay = 0);
  void DestroyNow();
  /// Destroys the children at the end of the frame.
  void DestroyChildren();
  /// Raised while it is destroyed, woken or not.
  Signal<>& Destroying();
  /// Cancelled when it is destroyed.
  CancellationToken DestroyToken() { return _transform->DestroyToken(); }

 private:
  friend class Lifecycle;
  friend class Transform;

  std::string _name;
  std::string _tag;
  Ref<Transform> _transform;
  Ref<Scene> _scene;  // Set on roots only.
  std::vector<Ref<Component>> _components;
  std::unique_ptr<Signal<>> _destroying;
  uint8_t _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _dying = false;
  bool _held = false;
};
