#pragma once

#include <string>
#include <typeinfo>

#include "base/object.h"

class Component;
class SceneObject;

/// Names a window by the class of its own component.
class WindowClass {
 public:
  template <class T>
  static WindowClass Of() {
    return WindowClass(typeid(T));
  }
  explicit WindowClass(const std::type_info& type) : _type(&type) {}

  const std::type_info& Type() const { return *_type; }
  /// Without a namespace: the key of the registration table.
  std::string Name() const;
  /// The object's component of exactly this class, if any.
  Ref<Component> FindOn(const SceneObject& object) const;
  bool operator==(const WindowClass& other) const { return *_type == *other._type; }

 private:
  const std::type_info* _type;
};

/// A cached window that depends on the scene around it.
struct IWindowSceneSetup {
  virtual ~IWindowSceneSetup() = default;
  virtual void ReloadWindow() = 0;
};
