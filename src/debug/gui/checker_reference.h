#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"

/// Hunts leaks: objects registered here are held without keeping them, and `Alive` names those still there at the
/// last frame. After each scene load, the memory that nothing uses is given back first, so that what the last scene
/// left behind shows. Nothing in the game registers objects; a developer does, while looking for a leak.
class Checker_Reference final : public Component {
 public:
  /// Made on first use, on an object that survives scene loads.
  static Checker_Reference& Instance();

  /// Under "{type} ({path})".
  void Add(const Component& component);
  /// The same object may come more than once.
  void Add(std::string name, const Object& object);
  void Clear() { _refs.clear(); }

  std::vector<std::string> Alive;

 private:
  struct ReferenceHolder {
    std::string Name;
    /// Scene objects and components go with their scene whatever refers to them, so this keeps nothing alive.
    ObjectHandle Ref;
  };

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnSceneLoaded(Scene& scene, SceneMode mode);
  Task<> CleanUp();

  std::vector<ReferenceHolder> _refs;
};
