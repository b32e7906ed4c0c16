#pragma once

#include <string_view>

#include "base/task.h"
#include "engine/content/data_asset.h"
#include "engine/scene/scene_object.h"

/// Templates and data assets by their path under the content root, without the extension: "lobby/props/door".
/// Each is loaded once and shared. A template is a tree of objects that never wake: instantiate it, don't change it.
class Resources {
 public:
  /// T is `SceneObject`, a component of the template's root, or a data asset. Empty when there is no such file or it
  /// holds no T; a faulty file throws `ContentError`.
  template <class T = SceneObject>
  static Ref<T> Load(std::string_view path) {
    return As<T>(LoadAny(path));
  }

  /// As `Load`, but it throws instead of giving nothing.
  template <class T = SceneObject>
  static Ref<T> Get(std::string_view path) {
    Ref<T> found = Load<T>(path);
    if (!found) ThrowMissing(path, typeid(T));
    return found;
  }

  /// Gives the result in the next frame.
  template <class T = SceneObject>
  static Task<Ref<T>> LoadAsync(std::string path) {
    co_await Wait::NextFrame();
    co_return Load<T>(path);
  }

  static bool Exists(std::string_view path);

  /// The asset itself if it is a T, or else the T on a template's root.
  template <class T>
  static Ref<T> As(Object* asset) {
    if (T* direct = dynamic_cast<T*>(asset)) return direct;
    auto* object = dynamic_cast<SceneObject*>(asset);
    return object ? object->GetComponent<T>() : Ref<T>();
  }

 private:
  friend class Bundle;

  static Object* LoadAny(std::string_view path);
  [[noreturn]] static void ThrowMissing(std::string_view path, const std::type_info& type);
};
