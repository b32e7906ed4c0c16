#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/function_ref.h"
#include "engine/scene/scene_object.h"

/// The engine's own side of objects: it decides when each hook of a component runs. Game code has no use for it.
class Lifecycle {
 public:
  enum class Tick : uint8_t { Fixed, Update, Late };

  /// A root outside every scene. Nothing under it wakes until it is placed and released.
  static Ref<SceneObject> CreateDetached(std::string name);
  /// Puts a held tree under `parent`, or else among the roots of `scene`, with its local values.
  static void Place(SceneObject& root, const Ref<Transform>& parent, Scene* scene);
  static void Hold(SceneObject& root) { root._held = true; }
  /// Lets placed trees wake, together.
  static void Release(std::span<const Ref<SceneObject>> roots);
  /// Ends a tree without calling any hook.
  static void Discard(SceneObject& root);

  /// Brings the inherited active flags under `root` up to date, and runs the hooks that follow from them.
  static void Refresh(SceneObject& root);
  static void Refresh(Component& component);

  static void DestroyNow(std::span<const Ref<SceneObject>> roots);
  static void DestroyNow(Component& component);
  /// `target` is an object or a component.
  static void DestroyLater(Object& target, float delay);

  static void RunStarts();
  static void Run(Tick tick);
  static void RunDestroys();

  static void TellPause(bool paused);
  static void TellFocus(bool focused);
  static void TellQuit();
  /// Calls a hook on the woken components of one object.
  static void Tell(const SceneObject& object, void (Component::*hook)());

  static void TouchHierarchy();
  static constexpr uint8_t BitOf(Tick tick) { return static_cast<uint8_t>(1 << static_cast<int>(tick)); }

 private:
  using Components = std::vector<Ref<Component>>;

  static bool ShouldRun(const Component& component);
  static bool IsHeld(const SceneObject& object);
  static void UpdateFlags(SceneObject& object, bool parentActive, Components* affected);
  static void Deliver(const Components& affected);
  static void Wake(Component& component);
  static void Switch(Component& component);
  static void Enlist(Component& component);
  static void End(Component& component);
  static void MarkDying(SceneObject& object, std::vector<Ref<SceneObject>>& dying);
  static void Broadcast(FunctionRef<void(Component&)> hook);
};
