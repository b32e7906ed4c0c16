#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/cancellation.h"
#include "base/object.h"
#include "base/signal.h"
#include "base/task.h"

class SceneObject;
class Transform;

enum class SceneMode { Single, Additive };

/// A set of root objects that are loaded and unloaded together.
class Scene final : public Object {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  const std::vector<Ref<Transform>>& Roots() const { return _roots; }
  /// Cancelled when the scene is unloaded.
  CancellationToken UnloadToken() const { return _unloading.Token(); }
  /// Raised once its objects are gone.
  Signal<>& Unloaded() { return _unloaded; }

 private:
  friend class Scenes;
  friend class Transform;

  std::string _name;
  std::vector<Ref<Transform>> _roots;
  CancellationSource _unloading;
  Signal<> _unloaded;
};

/// A scene on its way in. `co_await *operation` waits until it is active.
class SceneLoadOperation final : public Object {
 public:
  /// Where a load stands once it has only its activation left.
  static constexpr float ReadyProgress = 0.9f;

  /// Builds the scene's objects, which stay asleep until it is activated.
  SceneLoadOperation(std::string name, SceneMode mode);
  ~SceneLoadOperation() override;

  const std::string& SceneName() const { return _name; }
  float Progress() const { return _progress; }
  bool IsDone() const { return _progress >= 1; }
  bool IsActivationAllowed() const { return _allowed; }
  /// While false, the load stops at exactly `ReadyProgress`.
  void AllowActivation(bool allowed = true) { _allowed = allowed; }
  Signal<>& Completed() { return _completed; }
  Task<> ToTask() const { return _done.ToTask(); }

 private:
  friend class Scenes;

  std::string _name;
  SceneMode _mode;
  Ref<SceneObject> _holder;
  CompletionSource<> _done;
  float _progress = 0;
  bool _allowed = true;
  Signal<> _completed;
};

/// The open scenes. The scene "Name" is the file Name.scene.xml, wherever under the content root it lies.
class Scenes {
 public:
  /// Where new roots go: the scene last loaded singly.
  static Scene& Active();
  static void SetActive(Scene& scene);
  /// In the order they were opened, which is also hierarchy order; the persistent scene is last.
  static const std::vector<Ref<Scene>>& Open();
  /// Holds the roots that survive loads.
  static Scene& Persistent();
  static Ref<Scene> Find(std::string_view name);
  static bool Exists(std::string_view name);

  /// A single load swaps scenes at the start of the next frame; an additive one is done on return.
  /// An unknown name or a faulty file throws here.
  static void Load(std::string_view name, SceneMode mode = SceneMode::Single);
  /// Ready a frame later, and activated the frame after unless held.
  static Ref<SceneLoadOperation> LoadAsync(std::string_view name, SceneMode mode = SceneMode::Single);
  /// Swaps before returning. For start-up and tests: the caller must not be part of a scene that closes.
  static void LoadNow(std::string_view name, SceneMode mode = SceneMode::Single);
  /// Opens a scene without objects.
  static Scene& OpenEmpty(std::string name, SceneMode mode = SceneMode::Single);
  static void Unload(Scene& scene);
  /// Destroys every object, the persistent ones too.
  static void UnloadAll();

  /// Raised after the scene's objects woke and before they start.
  static Signal<Scene&, SceneMode>& Loaded();

 private:
  friend class FrameLoop;

  static void AdvanceLoads();
  static void Activate(SceneLoadOperation& load);
};
